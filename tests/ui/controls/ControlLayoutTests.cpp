// Where a control goes and what it asks to have laid out and repainted.
#include "ui/controls/ControlUI.h"
#include "ui/core/PaintManagerUI.h"

#include "tests/support/RectAssertions.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Veneer;
using testsupport::SameRect;

namespace {

// A parent and a child attached to a manager without a window, both laid
// out once so that neither waits for an update.
class SizeRuleTest : public ::testing::Test
{
protected:
    // The managers are attached first because SetPos clears a pending update only on a control
    // that has one. Afterwards both flags are false, and a true one must come from the change
    // under test.
    void SetUp() override
    {
        parent.SetManager(&pm, nullptr, false);
        child.SetManager(&pm, &parent, false);
        parent.SetPos(RECT{0, 0, 100, 100});
        child.SetPos(RECT{10, 10, 20, 20});
    }

    // Declared first so that it is destroyed last, after the two controls that were attached to
    // it.
    CPaintManagerUI pm;
    CControlUI parent;
    CControlUI child;
};

// change runs on the child. The two flags tell who must then be waiting for layout: the parent,
// the child itself, or neither.
struct SizeRuleCase
{
    const char* label;
    bool floating;
    std::function<void(CControlUI&)> change;
    bool parentUpdate;
    bool childUpdate;
};

// Size changes concern the parent, as it places the child, unless the child floats and lays itself
// out. A value that is negative or equal to the current one asks for nothing, and a colour change
// needs only a repaint.
const SizeRuleCase kSizeRuleCases[] = {
    {"FixedWidthAsksTheParent", false, [](CControlUI& c) { c.SetFixedWidth(30); }, true, false},
    {"NegativeWidthIsIgnored", false, [](CControlUI& c) { c.SetFixedWidth(-1); }, false, false},
    {"MaxWidthEqualToTheDefaultIsIgnored", false, [](CControlUI& c) { c.SetMaxWidth(9999); }, false, false},
    {"MinHeightAsksTheParent", false, [](CControlUI& c) { c.SetMinHeight(4); }, true, false},
    {"PaddingAsksTheParent", false,
     [](CControlUI& c) {
         c.SetPadding(RECT{1, 1, 1, 1});
     },
     true, false},
    {"FloatingControlLaysItselfOut", true, [](CControlUI& c) { c.SetFixedHeight(30); }, false, true},
    {"FloatingFixedXY", true,
     [](CControlUI& c) {
         c.SetFixedXY(SIZE{5, 5});
     },
     false, true},
    {"AppearanceOnlyInvalidates", false, [](CControlUI& c) { c.SetBkColor(0xFF00FF00); }, false, false},
    {"HidingAsksTheParent", false, [](CControlUI& c) { c.SetVisible(false); }, true, false},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SizeRuleTest.
class SizeChangeRuleTest : public SizeRuleTest, public ::testing::WithParamInterface<SizeRuleCase>
{};

TEST_P(SizeChangeRuleTest, RequestsTheRightLayout)
{
    if (GetParam().floating) {
        // Switching to floating may itself ask for layout. Setting both positions again,
        // unchanged, clears that, so the checks see only what change requests.
        child.SetFloat(true);
        parent.SetPos(parent.GetPos());
        child.SetPos(child.GetPos());
    }
    GetParam().change(child);
    EXPECT_EQ(parent.IsUpdateNeeded(), GetParam().parentUpdate);
    EXPECT_EQ(child.IsUpdateNeeded(), GetParam().childUpdate);
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeChangeRuleTest, ::testing::ValuesIn(kSizeRuleCases),
                         [](const ::testing::TestParamInfo<SizeRuleCase>& info) { return info.param.label; });

TEST_F(SizeRuleTest, HidingAHiddenControlAsksNothing)
{
    child.SetVisible(false);
    // Clears the request made by the first hiding, so the check below reflects the second call
    // alone.
    parent.SetPos(parent.GetPos());
    child.SetVisible(false);
    EXPECT_FALSE(parent.IsUpdateNeeded());
}

TEST(ControlPositionTest, InvertedRectanglesCollapse)
{
    CControlUI control;
    // The right edge 5 lies left of 10 and the bottom 8 above 20, so each is raised to the
    // opposite edge. The top left corner stays, and the width is 0 rather than -5.
    control.SetPos(RECT{10, 20, 5, 8});
    EXPECT_TRUE(SameRect(control.GetPos(), RECT{10, 20, 10, 20}));
    EXPECT_EQ(control.GetWidth(), 0);
    EXPECT_EQ(control.GetX(), 10);
    EXPECT_EQ(control.GetY(), 20);
}

// Global because the handler is a plain function with no object to count in. The test resets it
// before use.
int g_sizeCalls = 0;

bool CountSizeCall(void*)
{
    ++g_sizeCalls;
    return true;
}

TEST(ControlPositionTest, WithoutAManagerOnlyTheRectangleIsStored)
{
    CControlUI control;
    g_sizeCalls = 0;
    control.OnSize += CountSizeCall;
    // Without a manager the rectangle is stored, but the update stays pending and no size handler
    // runs.
    control.SetPos(RECT{1, 2, 3, 4});
    EXPECT_TRUE(SameRect(control.GetPos(), RECT{1, 2, 3, 4}));
    EXPECT_TRUE(control.IsUpdateNeeded());
    EXPECT_EQ(g_sizeCalls, 0);

    CPaintManagerUI pm;
    control.SetManager(&pm, nullptr, false);
    // The rectangle is the same as before, yet this call completes the layout and runs the
    // handler, so an unchanged position must not be skipped.
    control.SetPos(RECT{1, 2, 3, 4});
    EXPECT_FALSE(control.IsUpdateNeeded());
    EXPECT_EQ(g_sizeCalls, 1);
    // pm is declared after control and so destroyed before it. Detaching here keeps the control
    // from holding a pointer to a dead manager.
    control.SetManager(nullptr, nullptr, false);
}

// A floating control keeps the offset it was last placed at, measured from
// the edges its fixed XY is anchored to.
struct FloatCase
{
    const char* label;
    // For the result only the sign of each number counts: a negative one measures from the
    // parent's right or bottom edge, zero or more from the left or top.
    SIZE anchor;
    RECT placed;
    SIZE expectedXY;
};

// The parent is (100,100,300,200). LeftTop gives 130 - 100 = 30 and 120 - 100 = 20, replacing the
// 5s. RightBottom gives 280 - 300 = -20 and 190 - 200 = -10. RightTop mixes both: 290 - 300 = -10
// across and 110 - 100 = 10 down.
const FloatCase kFloatCases[] = {
    {"LeftTop", {5, 5}, {130, 120, 160, 140}, {30, 20}},
    {"RightBottom", {-20, -10}, {250, 160, 280, 190}, {-20, -10}},
    {"RightTop", {-1, 0}, {200, 110, 290, 130}, {-10, 10}},
};

class FloatPositionTest : public ::testing::TestWithParam<FloatCase>
{};

TEST_P(FloatPositionTest, RemembersTheOffsetFromTheAnchoredEdges)
{
    CPaintManagerUI pm;
    CControlUI parent;
    CControlUI child;
    parent.SetManager(&pm, nullptr, false);
    child.SetManager(&pm, &parent, false);
    parent.SetPos(RECT{100, 100, 300, 200});
    child.SetFloat(true);
    child.SetFixedXY(GetParam().anchor);
    // The anchor must be set before this call, which reads its signs and then overwrites it. The
    // placed size becomes the fixed size as well.
    child.SetPos(GetParam().placed);
    EXPECT_EQ(child.GetFixedXY().cx, GetParam().expectedXY.cx);
    EXPECT_EQ(child.GetFixedXY().cy, GetParam().expectedXY.cy);
    EXPECT_EQ(child.GetFixedWidth(), GetParam().placed.right - GetParam().placed.left);
    EXPECT_EQ(child.GetFixedHeight(), GetParam().placed.bottom - GetParam().placed.top);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatPositionTest, ::testing::ValuesIn(kFloatCases),
                         [](const ::testing::TestParamInfo<FloatCase>& info) { return info.param.label; });

// The size handlers run once per SetPos, and not again when a handler moves
// the control itself.
TEST(ControlPositionTest, SizeHandlersAreNotReentered)
{
    CPaintManagerUI pm;
    struct Mover
    {
        CControlUI control;
        int calls = 0;
        bool OnSize(void*)
        {
            ++calls;
            // Calls SetPos from inside the handler that SetPos runs. If that ran the handlers
            // again, the two would call each other without end.
            control.SetPos(RECT{0, 0, 50, 50});
            return true;
        }
    } mover;
    mover.control.SetManager(&pm, nullptr, false);
    mover.control.OnSize += CDelegate<Mover, Mover>(&mover, &Mover::OnSize);
    mover.control.SetPos(RECT{0, 0, 10, 10});
    EXPECT_EQ(mover.calls, 1);
}

// Repainting covers the old and the new place, cut to what the parent
// shows.
TEST(ControlRepaintTest, MovingRepaintsOldAndNewPlaceInsideTheParent)
{
    // Needs a real window, because the update region checked below is kept by Windows.
    windowtest::ManagedWindow window;
    HWND hwnd = window.CreateAt(nullptr, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(hwnd, nullptr);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    CControlUI parent;
    CControlUI child;
    parent.SetManager(&window.pm, nullptr, false);
    child.SetManager(&window.pm, &parent, false);
    parent.SetPos(RECT{0, 0, 200, 200});
    child.SetPos(RECT{10, 10, 40, 40});
    // Handles what is queued; the validation after it then empties the update region, so only the
    // next move can fill it.
    windowtest::PumpMessages();
    ::ValidateRect(hwnd, nullptr);

    child.SetPos(RECT{150, 150, 260, 180});
    RECT rcUpdate = {};
    ASSERT_TRUE(::GetUpdateRect(hwnd, &rcUpdate, FALSE));
    // The old place is (10,10,40,40). The new one is cut at the parent's right edge, from 260 to
    // 200. GetUpdateRect reports the box around both: (10,10,200,180).
    EXPECT_TRUE(SameRect(rcUpdate, RECT{10, 10, 200, 180}));

    // This move still repaints the old place inside the parent, so the region is emptied again
    // afterwards.
    child.SetPos(RECT{250, 250, 260, 260});
    ::ValidateRect(hwnd, nullptr);
    // Old and new place now both lie beyond the parent's edge at 200, so nothing is left to
    // repaint and GetUpdateRect returns FALSE.
    child.SetPos(RECT{270, 270, 280, 280});
    EXPECT_FALSE(::GetUpdateRect(hwnd, &rcUpdate, FALSE));
}

} // namespace
