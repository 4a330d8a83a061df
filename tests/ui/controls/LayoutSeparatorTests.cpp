// Dragging the separator band of a box layout: immediately, or with a bar
// that shows the new edge until the button is released.
#include "ui/controls/ContainerUI.h"
#include "ui/controls/HorizontalLayoutUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "ui/core/PaintManagerUI.h"

#include "tests/support/DrawingTestSupport.h"
#include "tests/support/RectAssertions.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

using namespace Veneer;
using testsupport::SameRect;

namespace {

// Drives the separator band of a vertical or horizontal layout with hand-made mouse events and
// checks the rectangle, the fixed size and the manager's post-paint list. Separator hides which
// layout is under test, and the fixture puts it into a container on a real window. A press in the
// band starts a drag, moves change the size, and the release ends it. In immediate mode the layout
// follows each accepted move; in deferred mode it keeps its rectangle until the release and is on
// the post-paint list meanwhile, to draw a bar at the new edge.
enum Axis { kVertical, kHorizontal };

const RECT kLayoutPos = {0, 0, 100, 100};

// Both layouts behind one face, so that the cases run on either.
class Separator
{
public:
    // The sign of the size picks the edge: 4 is a band at the bottom or right, -4 one at the top
    // or left. One of the two typed pointers is set and the other stays null, which the methods
    // below use to tell the axis. The layout is not deleted here; whoever calls Layout() must give
    // it an owner.
    Separator(Axis axis, int size, bool immediate)
    {
        if (axis == kVertical) {
            m_pVertical = new CVerticalLayoutUI;
            m_pVertical->SetSepHeight(size);
            m_pVertical->SetSepImmMode(immediate);
            m_pLayout = m_pVertical;
        } else {
            m_pHorizontal = new CHorizontalLayoutUI;
            m_pHorizontal->SetSepWidth(size);
            m_pHorizontal->SetSepImmMode(immediate);
            m_pLayout = m_pHorizontal;
        }
    }

    CContainerUI* Layout() const { return m_pLayout; }
    // With true, the band at the edge being dragged to; with false, the band of the layout's
    // present rectangle. Outside a drag the two are equal.
    RECT Thumb(bool bUseNew) const
    {
        return m_pVertical ? m_pVertical->GetThumbRect(bUseNew) : m_pHorizontal->GetThumbRect(bUseNew);
    }
    void SetImmediate(bool bImmediate)
    {
        if (m_pVertical) {
            m_pVertical->SetSepImmMode(bImmediate);
        } else {
            m_pHorizontal->SetSepImmMode(bImmediate);
        }
    }
    // The fixed size along the axis, which a drag updates so that later layout passes keep the new
    // size.
    int FixedMain() const { return m_pVertical ? m_pLayout->GetFixedHeight() : m_pLayout->GetFixedWidth(); }

    // Calls the layout's Event directly, so the point is not hit-tested by the manager and may lie
    // outside the layout, as it does during a drag.
    void Send(int type, POINT pt)
    {
        TEventUI event = {};
        event.type = type;
        event.mousePos = pt;
        event.sender = m_pLayout;
        m_pLayout->Event(event);
    }

private:
    CContainerUI* m_pLayout = nullptr;
    CVerticalLayoutUI* m_pVertical = nullptr;
    CHorizontalLayoutUI* m_pHorizontal = nullptr;
};

// The layout sits in a plain container on a real window, so that repaints
// and the post-paint list work as on screen.
class SeparatorTest : public ::testing::Test
{
protected:
    // A void method and not the constructor, because the ASSERT macros return from the function
    // they are in.
    void Build(Axis axis, int size, bool immediate)
    {
        ASSERT_NE(window.CreateAt(nullptr), nullptr);
        root = new CContainerUI;
        ASSERT_TRUE(window.pm.AttachDialog(root));
        sep = std::make_unique<Separator>(axis, size, immediate);
        root->Add(sep->Layout());
        root->SetPos(RECT{0, 0, 200, 200});
        // Must come after the root is placed: a plain container gives its child the whole inner
        // rectangle, which would be 200 by 200 here.
        sep->Layout()->SetPos(kLayoutPos);
    }

    windowtest::ManagedWindow window;
    CContainerUI* root = nullptr;
    std::unique_ptr<Separator> sep;
};

struct DragCase
{
    const char* label;
    Axis axis;
    int size;
    POINT down;
    POINT move;
    RECT expected; // the layout's rectangle after the button is released
    // Whether the press lands in the band and so starts a drag.
    bool captures;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.label;
}

// With size 4 the bottom band covers 96 to 100, so a press at 98 catches it, and moving to 118
// takes the edge 20 down to 120. With -4 the band covers 0 to 4 and the top edge moves: 2 to -8
// puts it at -10, while the bottom stays at 100.
const DragCase kDragCases[] = {
    {"BottomEdgeDown", kVertical, 4, {50, 98}, {50, 118}, {0, 0, 100, 120}, true},
    {"BottomEdgeUp", kVertical, 4, {50, 98}, {50, 78}, {0, 0, 100, 80}, true},
    {"TopEdgeUp", kVertical, -4, {50, 2}, {50, -8}, {0, -10, 100, 100}, true},
    {"OutsideTheBandNothingMoves", kVertical, 4, {50, 50}, {50, 70}, {0, 0, 100, 100}, false},
    {"RightEdgeRight", kHorizontal, 4, {98, 50}, {128, 50}, {0, 0, 130, 100}, true},
    {"LeftEdgeRight", kHorizontal, -4, {2, 50}, {22, 50}, {20, 0, 100, 100}, true},
    {"OutsideTheSideBandNothingMoves", kHorizontal, -4, {50, 50}, {70, 50}, {0, 0, 100, 100}, false},
};

class SeparatorDragTest : public SeparatorTest, public ::testing::WithParamInterface<std::tuple<DragCase, bool>>
{};

TEST_P(SeparatorDragTest, ReleaseCommitsTheNewRectangle)
{
    const DragCase& c = std::get<0>(GetParam());
    const bool immediate = std::get<1>(GetParam());
    Build(c.axis, c.size, immediate);

    sep->Send(EVENT_BUTTONDOWN, c.down);
    // Only a deferred drag needs the bar, so only that one registers with the manager, already on
    // the press.
    EXPECT_EQ(window.pm.GetPostPaintCount(), c.captures && !immediate ? 1 : 0);
    sep->Send(EVENT_MOUSEMOVE, c.move);
    if (c.captures) {
        const RECT rcNew = sep->Thumb(true);
        const RECT rcOld = sep->Thumb(false);
        // A deferred drag moves the new band away while the present one stays with the unchanged
        // rectangle.
        EXPECT_EQ(::EqualRect(&rcNew, &rcOld) != FALSE, immediate) << "the band follows at once only when immediate";
        EXPECT_TRUE(SameRect(sep->Layout()->GetPos(), immediate ? c.expected : kLayoutPos));
        const RECT& rcExpected = c.expected;
        // The fixed size changes with the move in both modes: BottomEdgeDown reads 120 even while
        // a deferred layout is still 100 high.
        EXPECT_EQ(sep->FixedMain(),
                  c.axis == kVertical ? rcExpected.bottom - rcExpected.top : rcExpected.right - rcExpected.left);
    }
    // Clears the update request left by the drag so far, so that the one made by the release can
    // be seen. It also stretches the layout over the root, which is why its rectangle is put back
    // next.
    root->SetPos(RECT{0, 0, 200, 200});
    sep->Layout()->SetPos(immediate && c.captures ? c.expected : kLayoutPos);
    ASSERT_FALSE(root->IsUpdateNeeded());

    // The release commits a deferred rectangle, leaves the post-paint list and asks for a new
    // layout. Without a drag it does none of this.
    sep->Send(EVENT_BUTTONUP, c.move);
    EXPECT_TRUE(SameRect(sep->Layout()->GetPos(), c.expected));
    EXPECT_EQ(window.pm.GetPostPaintCount(), 0);
    EXPECT_EQ(root->IsUpdateNeeded(), c.captures);

    sep->Send(EVENT_MOUSEMOVE, POINT{c.move.x + 5, c.move.y + 5});
    EXPECT_TRUE(SameRect(sep->Layout()->GetPos(), c.expected)) << "released: moves do nothing";
}

// Seven cases in two modes make 14 tests; the suffix keeps the names unique, as each label occurs
// twice.
INSTANTIATE_TEST_SUITE_P(Cases, SeparatorDragTest,
                         ::testing::Combine(::testing::ValuesIn(kDragCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<DragCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    (std::get<1>(info.param) ? "Immediate" : "Deferred");
                         });

// A limit stops the edge; the edge moves again only once the mouse is back
// on the side the edge moves to.
TEST_F(SeparatorTest, MinimumAndMaximumStopTheEdge)
{
    Build(kVertical, 4, true);
    CContainerUI* layout = sep->Layout();
    layout->SetMinHeight(90);
    layout->SetMaxHeight(110);
    layout->SetPos(kLayoutPos);

    sep->Send(EVENT_BUTTONDOWN, POINT{50, 98});
    // 20 up from the press would make the height 80, so it is set to the minimum of 90.
    sep->Send(EVENT_MOUSEMOVE, POINT{50, 78});
    EXPECT_TRUE(SameRect(layout->GetPos(), RECT{0, 0, 100, 90})) << "set to the minimum";
    sep->Send(EVENT_MOUSEMOVE, POINT{50, 60});
    EXPECT_TRUE(SameRect(layout->GetPos(), RECT{0, 0, 100, 90})) << "already at the minimum";
    // The mouse moves down by 10, but it is still above the edge at 90, so the edge waits for it.
    sep->Send(EVENT_MOUSEMOVE, POINT{50, 70});
    EXPECT_TRUE(SameRect(layout->GetPos(), RECT{0, 0, 100, 90})) << "mouse still above the band";
    // Steps count between moves, not from the press at 98: coming from 70 the mouse goes down 25,
    // which would make 115, so the maximum cuts it to 110.
    sep->Send(EVENT_MOUSEMOVE, POINT{50, 95});
    EXPECT_TRUE(SameRect(layout->GetPos(), RECT{0, 0, 100, 110})) << "back in the band, up to the maximum";
    sep->Send(EVENT_MOUSEMOVE, POINT{50, 140});
    EXPECT_TRUE(SameRect(layout->GetPos(), RECT{0, 0, 100, 110})) << "already at the maximum";
    sep->Send(EVENT_BUTTONUP, POINT{50, 140});
    EXPECT_EQ(layout->GetFixedHeight(), 110);
}

TEST_F(SeparatorTest, SwitchingToImmediateDuringADragLeavesThePostPaintList)
{
    Build(kHorizontal, 4, false);
    sep->Send(EVENT_BUTTONDOWN, POINT{98, 50});
    ASSERT_EQ(window.pm.GetPostPaintCount(), 1);
    // Ends the deferred drawing but not the drag: the next move goes on from the press at 98 and
    // resizes the layout at once.
    sep->SetImmediate(true);
    EXPECT_EQ(window.pm.GetPostPaintCount(), 0);
    sep->Send(EVENT_MOUSEMOVE, POINT{108, 50});
    EXPECT_TRUE(SameRect(sep->Layout()->GetPos(), RECT{0, 0, 110, 100}));
}

TEST_F(SeparatorTest, DestroyingTheLayoutDuringADragLeavesThePostPaintList)
{
    Build(kVertical, 4, false);
    sep->Send(EVENT_BUTTONDOWN, POINT{50, 98});
    ASSERT_EQ(window.pm.GetPostPaintCount(), 1);
    // Without this the layout could outlive RemoveAll, and the check would not see its
    // destruction. After RemoveAll the pointer inside sep is dangling, so sep must not be used
    // again.
    root->SetDelayedDestroy(false);
    root->RemoveAll();
    EXPECT_EQ(window.pm.GetPostPaintCount(), 0);
}

// The press is ignored while disabled, so the move that follows finds no drag to continue.
TEST_F(SeparatorTest, DisabledLayoutDoesNotStartADrag)
{
    Build(kVertical, 4, true);
    sep->Layout()->SetEnabled(false);
    sep->Send(EVENT_BUTTONDOWN, POINT{50, 98});
    sep->Send(EVENT_MOUSEMOVE, POINT{50, 120});
    EXPECT_TRUE(SameRect(sep->Layout()->GetPos(), kLayoutPos));
}

struct CursorCase
{
    const char* label;
    Axis axis;
    POINT pt;
    LPCWSTR cursor;
};

void PrintTo(const CursorCase& c, std::ostream* os)
{
    *os << c.label;
}

const CursorCase kCursorCases[] = {
    {"VerticalBand", kVertical, {50, 98}, IDC_SIZENS},
    {"VerticalElsewhere", kVertical, {50, 50}, IDC_ARROW},
    {"HorizontalBand", kHorizontal, {98, 50}, IDC_SIZEWE},
    {"HorizontalElsewhere", kHorizontal, {50, 50}, IDC_ARROW},
};

class SeparatorCursorTest : public SeparatorTest, public ::testing::WithParamInterface<CursorCase>
{};

TEST_P(SeparatorCursorTest, SizingCursorOnlyOverTheBand)
{
    Build(GetParam().axis, 4, false);
    ::SetCursor(nullptr);
    // The cursor was cleared just before, so the one read back must have been set by this event.
    sep->Send(EVENT_SETCURSOR, GetParam().pt);
    // Loading a system cursor gives a shared handle, so the same cursor compares equal by handle.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, GetParam().cursor));
}

INSTANTIATE_TEST_SUITE_P(Cases, SeparatorCursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return info.param.label; });

// The bar drawn after the tree: translucent black over the new band.
TEST_F(SeparatorTest, DeferredDragDrawsTheBarAtTheNewEdge)
{
    Build(kVertical, 4, false);
    sep->Send(EVENT_BUTTONDOWN, POINT{50, 98});
    // Moves the edge from 100 to 110, so the new band covers 106 to 110.
    sep->Send(EVENT_MOUSEMOVE, POINT{50, 108});
    drawingtest::Canvas canvas(120, 120, 0xFFFFFFFF);
    const RECT rcAll = {0, 0, 120, 120};
    // Called directly on a canvas in place of the manager's pass after the tree is painted.
    sep->Layout()->DoPostPaint(canvas.Dc(), rcAll);
    // Black over white leaves 0x55 = 85 of 255, one third of the white, so the bar covers with
    // about two thirds opacity.
    EXPECT_TRUE(drawingtest::NearRgb(canvas.At(50, 108), 0xFF555555, 2)) << drawingtest::Hex(canvas.At(50, 108));
    EXPECT_EQ(canvas.At(50, 98), 0xFFFFFFFFu) << "the old band is not drawn";
    // The first sample below the band, at 111, shows that the bar ends at the new edge.
    EXPECT_EQ(canvas.At(50, 111), 0xFFFFFFFFu);
}

// In immediate mode the layout itself shows the new edge, so a press in the band leaves the canvas
// white.
TEST_F(SeparatorTest, NoBarWithoutADragOrInImmediateMode)
{
    Build(kHorizontal, 4, true);
    sep->Send(EVENT_BUTTONDOWN, POINT{98, 50});
    drawingtest::Canvas canvas(120, 120, 0xFFFFFFFF);
    const RECT rcAll = {0, 0, 120, 120};
    sep->Layout()->DoPostPaint(canvas.Dc(), rcAll);
    const RECT rcEmpty = canvas.InkBounds(0xFFFFFFFF);
    EXPECT_TRUE(::IsRectEmpty(&rcEmpty));
}

// ---- Bands, flags and attributes -------------------------------------------------

struct ThumbCase
{
    const char* label;
    Axis axis;
    int size;
    RECT expected;
};

void PrintTo(const ThumbCase& c, std::ostream* os)
{
    *os << c.label;
}

// The band is measured inwards from its edge: 100 - 4 = 96. The axes differ when it is larger than
// the layout: a size of 200 is cut to the layout's top or bottom edge when vertical, but reaches
// left to 100 - 200 = -100 when horizontal.
const ThumbCase kThumbCases[] = {
    {"Bottom", kVertical, 4, {0, 96, 100, 100}},
    {"Top", kVertical, -4, {0, 0, 100, 4}},
    {"TallerThanTheLayoutIsClamped", kVertical, 200, {0, 0, 100, 100}},
    {"TopTallerThanTheLayoutIsClamped", kVertical, -200, {0, 0, 100, 100}},
    {"Right", kHorizontal, 4, {96, 0, 100, 100}},
    {"Left", kHorizontal, -4, {0, 0, 4, 100}},
    {"WiderThanTheLayoutIsNotClamped", kHorizontal, 200, {-100, 0, 100, 100}},
};

class ThumbRectTest : public ::testing::TestWithParam<ThumbCase>
{};

TEST_P(ThumbRectTest, BandAlongTheEdge)
{
    Separator sep(GetParam().axis, GetParam().size, false);
    // There is no root here to take the layout, so this pointer owns it; sep just refers to it.
    std::unique_ptr<CContainerUI> owner(sep.Layout());
    owner->SetPos(kLayoutPos);
    EXPECT_TRUE(SameRect(sep.Thumb(false), GetParam().expected));
    EXPECT_TRUE(SameRect(sep.Thumb(true), GetParam().expected)) << "no drag: the item rectangle";
}

INSTANTIATE_TEST_SUITE_P(Cases, ThumbRectTest, ::testing::ValuesIn(kThumbCases),
                         [](const ::testing::TestParamInfo<ThumbCase>& info) { return info.param.label; });

// The flag asks for cursor events, which the layout needs while it has a band that can be dragged.
// It goes away when the control is disabled, though the separator size stays.
TEST(SeparatorFlagsTest, SetCursorFlagOnlyWithAnEnabledSeparator)
{
    CVerticalLayoutUI vertical;
    CHorizontalLayoutUI horizontal;
    EXPECT_EQ(vertical.GetControlFlags(), 0u);
    EXPECT_EQ(horizontal.GetControlFlags(), 0u);
    // The sign must survive parsing, since it chooses the edge.
    vertical.SetAttribute(L"sepheight", L"-3");
    horizontal.SetAttribute(L"sepwidth", L"5");
    EXPECT_EQ(vertical.GetSepHeight(), -3);
    EXPECT_EQ(horizontal.GetSepWidth(), 5);
    EXPECT_EQ(vertical.GetControlFlags(), CONTROLFLAG_SETCURSOR);
    EXPECT_EQ(horizontal.GetControlFlags(), CONTROLFLAG_SETCURSOR);
    vertical.SetEnabled(false);
    EXPECT_EQ(vertical.GetControlFlags(), 0u);
}

TEST(SeparatorAttributeTest, ImmediateModeAndContainerAttributes)
{
    CVerticalLayoutUI vertical;
    CHorizontalLayoutUI horizontal;
    vertical.SetAttribute(L"sepimm", L"true");
    horizontal.SetAttribute(L"sepimm", L"true");
    EXPECT_TRUE(vertical.IsSepImmMode());
    EXPECT_TRUE(horizontal.IsSepImmMode());
    // The value "1" does not count as true, and it turns the mode off again.
    horizontal.SetAttribute(L"sepimm", L"1");
    EXPECT_FALSE(horizontal.IsSepImmMode());
    // Attributes that belong to the container must still reach it through the layouts' own
    // SetAttribute.
    vertical.SetAttribute(L"childpadding", L"6");
    horizontal.SetAttribute(L"inset", L"1,1,1,1");
    EXPECT_EQ(vertical.GetChildPadding(), 6);
    EXPECT_EQ(horizontal.GetInset().bottom, 1);
    EXPECT_STREQ(horizontal.GetClass(), L"HorizontalLayoutUI");
    // The interface name has no "UI" at the end, unlike the class name above.
    EXPECT_EQ(horizontal.GetInterface(L"HorizontalLayout"), &horizontal);
    EXPECT_NE(horizontal.GetInterface(L"IContainer"), nullptr);
}

// Without a separator every event is the container's.
TEST(SeparatorOffTest, ButtonDownAtTheEdgeIsNotADrag)
{
    // Neither a manager nor a separator size is set, so there is no band at all.
    CVerticalLayoutUI layout;
    layout.SetPos(kLayoutPos);
    TEventUI event = {};
    event.type = EVENT_BUTTONDOWN;
    // One pixel from the bottom edge, where a band of size 4 would have caught the press.
    event.mousePos = POINT{50, 99};
    layout.Event(event);
    event.type = EVENT_MOUSEMOVE;
    event.mousePos = POINT{50, 130};
    layout.Event(event);
    EXPECT_TRUE(SameRect(layout.GetPos(), kLayoutPos));
}

} // namespace
