// How the box layouts share their inner rectangle among their children, and
// where floating children go.
#include "ui/controls/ContainerUI.h"
#include "ui/controls/HorizontalLayoutUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "ui/core/PaintManagerUI.h"

#include "tests/support/RectAssertions.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace Veneer;
using testsupport::SameRect;

namespace {

// Lays out containers without a window and compares the children's rectangles with tables worked
// out by hand. A case is turned into a layout and its children, one SetPos call on the layout
// places them, and the rectangles are read back straight away. The box cases cover the flow along
// one axis, with sizes named "main" along that axis and "cross" across it, so that the same plan
// type serves both layouts. The later tests cover floating children, which are placed by offset,
// and relative ones, which also depend on the parent's previous size, so there the order of the
// SetPos calls matters.
enum Axis { kVertical, kHorizontal };

// main: the fixed size along the layout's direction (0: shares the rest);
// cross: the fixed size across it.
struct ChildPlan
{
    // A zero here makes the child automatic: it gets a share of what the fixed children leave.
    int main;
    // Zero lets the child fill the inner rectangle across the axis, less its own padding.
    int cross;
    // The limits apply along the axis, to fixed and automatic sizes alike. If they contradict each
    // other, the maximum wins: a fixed 50 with minimum 60 and maximum 40 comes out as 40.
    int minMain;
    int maxMain;
    RECT padding;
    bool visible;
    // In the coordinates of the layout's own position, not relative to its corner.
    RECT expected;
};

// The starting point for a plan; the With helpers below change one property at a time.
ChildPlan Fixed(int main, RECT expected)
{
    // The initialisers follow the field order of ChildPlan. The maximum of 9999 is above the
    // lengths in the table, so it acts as no limit.
    return ChildPlan{main, 0, 0, 9999, RECT{}, true, expected};
}

ChildPlan Auto(RECT expected)
{
    return Fixed(0, expected);
}

struct BoxCase
{
    // Also becomes the test name, so it must be unique in its table and made of letters and
    // digits.
    const char* label;
    Axis axis;
    RECT pos;
    RECT inset;
    int childPadding;
    std::vector<ChildPlan> children;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.label;
}

// Takes the plan by value and returns the changed copy, so these helpers can be nested in whatever
// order reads best.
ChildPlan WithPadding(ChildPlan plan, RECT padding)
{
    plan.padding = padding;
    return plan;
}

ChildPlan WithLimits(ChildPlan plan, int minMain, int maxMain)
{
    plan.minMain = minMain;
    plan.maxMain = maxMain;
    return plan;
}

ChildPlan WithCross(ChildPlan plan, int cross)
{
    plan.cross = cross;
    return plan;
}

// The child still takes up an index in the layout, which keeps plans and children in step, but it
// gets neither space nor a child padding.
ChildPlan Hidden(ChildPlan plan)
{
    plan.visible = false;
    return plan;
}

const RECT kNoInset = {0, 0, 0, 0};
// A hidden child is not placed, so it still has the empty rectangle it was created with.
const RECT kUntouched = {0, 0, 0, 0};

// Child padding is counted once per visible child, the last included. In
// VerticalInsetAndChildPadding the inner height is 212 - 26 = 186; less 30 and 40 fixed and 3 * 4
// padding, 104 is left for the automatic child, from 60 to 164. Shares are settled in order: two
// automatic children in 101 get 50 and then the remaining 51. A minimum met early shrinks the
// later share (80, then 20), but one met last overflows (50, then 80, ending at 130).
const BoxCase kBoxCases[] = {
    {"VerticalFixedAutoFixed",
     kVertical,
     {0, 0, 330, 523},
     kNoInset,
     0,
     {Fixed(32, {0, 0, 330, 32}), Auto({0, 32, 330, 521}), Fixed(2, {0, 521, 330, 523})}},
    {"VerticalLastAutoTakesTheRoundingRest",
     kVertical,
     {0, 0, 40, 101},
     kNoInset,
     0,
     {Auto({0, 0, 40, 50}), Auto({0, 50, 40, 101})}},
    {"VerticalMinimumFirstLeavesTheRestToTheLast",
     kVertical,
     {0, 0, 40, 100},
     kNoInset,
     0,
     {WithLimits(Auto({0, 0, 40, 80}), 80, 9999), Auto({0, 80, 40, 100})}},
    {"VerticalMinimumLastOverflows",
     kVertical,
     {0, 0, 40, 100},
     kNoInset,
     0,
     {Auto({0, 0, 40, 50}), WithLimits(Auto({0, 50, 40, 130}), 80, 9999)}},
    {"VerticalMaximumBoundsAnAutoChild",
     kVertical,
     {0, 0, 40, 100},
     kNoInset,
     0,
     {WithLimits(Auto({0, 0, 40, 30}), 0, 30), Auto({0, 30, 40, 100})}},
    {"VerticalMaximumWinsOverMinimum",
     kVertical,
     {0, 0, 40, 100},
     kNoInset,
     0,
     {WithLimits(Fixed(50, {0, 0, 40, 40}), 60, 40), Auto({0, 40, 40, 100})}},
    {"VerticalPaddingLeavesAGapAtTheEnd",
     kVertical,
     {0, 0, 40, 100},
     kNoInset,
     0,
     {WithPadding(Fixed(10, {0, 5, 40, 20}), {0, 5, 0, 5}), Auto({0, 20, 40, 90})}},
    {"VerticalInsetAndChildPadding",
     kVertical,
     {10, 20, 110, 220},
     {5, 6, 7, 8},
     4,
     {Fixed(30, {15, 26, 103, 56}), Auto({15, 60, 103, 164}), Fixed(40, {15, 168, 103, 208})}},
    {"VerticalInvisibleChildTakesNoSpace",
     kVertical,
     {0, 0, 40, 100},
     kNoInset,
     3,
     {Fixed(20, {0, 0, 40, 20}), Hidden(Fixed(30, kUntouched)), Auto({0, 23, 40, 97})}},
    {"VerticalWidthFromFixedWidthOrPadding",
     kVertical,
     {0, 0, 100, 100},
     kNoInset,
     0,
     {WithPadding(WithCross(Fixed(10, {3, 0, 53, 10}), 50), {3, 0, 4, 0}),
      WithPadding(Fixed(10, {3, 10, 96, 20}), {3, 0, 4, 0})}},
    {"VerticalSharesNeverGoNegative",
     kVertical,
     {0, 0, 40, 100},
     kNoInset,
     0,
     {Fixed(80, {0, 0, 40, 80}), Fixed(50, {0, 80, 40, 130}), Auto({0, 130, 40, 130})}},
    {"HorizontalTitleBarPart",
     kHorizontal,
     {0, 0, 330, 32},
     kNoInset,
     0,
     {Fixed(10, {0, 0, 10, 32}), Fixed(16, {10, 0, 26, 32}), Auto({26, 0, 326, 32}), Fixed(4, {326, 0, 330, 32})}},
    {"HorizontalFiveButtonsAndAHiddenOne",
     kHorizontal,
     {0, 0, 135, 32},
     kNoInset,
     0,
     {WithCross(Fixed(27, {0, 0, 27, 27}), 27), WithCross(Fixed(27, {27, 0, 54, 27}), 27),
      WithCross(Fixed(27, {54, 0, 81, 27}), 27), WithCross(Fixed(27, {81, 0, 108, 27}), 27),
      WithCross(Fixed(27, {108, 0, 135, 27}), 27), Hidden(WithCross(Fixed(27, kUntouched), 27))}},
    {"HorizontalLastAutoTakesTheRoundingRest",
     kHorizontal,
     {0, 0, 101, 20},
     kNoInset,
     0,
     {Auto({0, 0, 50, 20}), Auto({50, 0, 101, 20})}},
    {"HorizontalRightPaddingInsideTheRectangle",
     kHorizontal,
     {0, 0, 100, 20},
     kNoInset,
     0,
     {WithPadding(Fixed(10, {5, 0, 20, 20}), {5, 0, 5, 0}), Auto({20, 0, 90, 20})}},
    {"HorizontalHeightFromFixedHeightOrPadding",
     kHorizontal,
     {0, 0, 100, 40},
     kNoInset,
     0,
     {WithPadding(WithCross(Fixed(10, {0, 2, 10, 22}), 20), {0, 2, 0, 3}),
      WithPadding(Fixed(10, {10, 2, 20, 37}), {0, 2, 0, 3})}},
    {"HorizontalInsetAndChildPadding",
     kHorizontal,
     {10, 20, 210, 60},
     {5, 6, 7, 8},
     4,
     {Fixed(30, {15, 26, 45, 52}), Auto({49, 26, 155, 52}), Fixed(40, {159, 26, 199, 52})}},
    {"HorizontalMinimumAndMaximum",
     kHorizontal,
     {0, 0, 100, 20},
     kNoInset,
     0,
     {WithLimits(Auto({0, 0, 70, 20}), 70, 9999), WithLimits(Auto({70, 0, 80, 20}), 0, 10)}},
};

// The manager is a fixture member and the layout a local of the test body, so the layout is
// destroyed while its manager still exists.
class BoxLayoutTest : public ::testing::TestWithParam<BoxCase>
{
protected:
    // A manager without a window: children are placed exactly as on screen.
    CPaintManagerUI pm;
};

std::unique_ptr<CContainerUI> MakeLayout(Axis axis)
{
    if (axis == kVertical) return std::make_unique<CVerticalLayoutUI>();
    return std::make_unique<CHorizontalLayoutUI>();
}

// Maps main and cross to height and width for a vertical layout and the other way round for a
// horizontal one. The caller passes the new control on to a layout with Add and does not delete
// it.
CControlUI* MakeChild(Axis axis, const ChildPlan& plan)
{
    auto* pChild = new CControlUI;
    pChild->SetPadding(plan.padding);
    if (axis == kVertical) {
        pChild->SetFixedHeight(plan.main);
        pChild->SetFixedWidth(plan.cross);
        pChild->SetMinHeight(plan.minMain);
        pChild->SetMaxHeight(plan.maxMain);
    } else {
        pChild->SetFixedWidth(plan.main);
        pChild->SetFixedHeight(plan.cross);
        pChild->SetMinWidth(plan.minMain);
        pChild->SetMaxWidth(plan.maxMain);
    }
    pChild->SetVisible(plan.visible);
    return pChild;
}

TEST_P(BoxLayoutTest, PlacesEveryChild)
{
    const BoxCase& c = GetParam();
    std::unique_ptr<CContainerUI> layout = MakeLayout(c.axis);
    layout->SetManager(&pm, nullptr, false);
    layout->SetInset(c.inset);
    layout->SetChildPadding(c.childPadding);
    // An assertion that ends the test, because the loop below relies on child i having been built
    // from plan i.
    for (const ChildPlan& plan : c.children) ASSERT_TRUE(layout->Add(MakeChild(c.axis, plan)));

    // This call does the whole layout; no paint or message is needed before the positions are
    // read.
    layout->SetPos(c.pos);

    for (size_t i = 0; i < c.children.size(); ++i) {
        EXPECT_TRUE(SameRect(layout->GetItemAt(static_cast<int>(i))->GetPos(), c.children[i].expected))
            << "child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxLayoutTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.label; });

// With no children and no manager, SetPos has nothing to share out and just stores the rectangle.
TEST(BoxLayoutEmptyTest, EmptyLayoutsOnlyTakeTheirPlace)
{
    CVerticalLayoutUI vertical;
    CHorizontalLayoutUI horizontal;
    vertical.SetPos(RECT{1, 2, 3, 4});
    horizontal.SetPos(RECT{5, 6, 7, 8});
    EXPECT_TRUE(SameRect(vertical.GetPos(), RECT{1, 2, 3, 4}));
    EXPECT_TRUE(SameRect(horizontal.GetPos(), RECT{5, 6, 7, 8}));
}

// A plain container gives every non-floating child the whole inner
// rectangle, so the children overlap.
TEST(PlainContainerLayoutTest, ChildrenOverlapInTheInnerRectangle)
{
    // Declared before the container, so that it is destroyed after it.
    CPaintManagerUI pm;
    CContainerUI container;
    container.SetManager(&pm, nullptr, false);
    container.SetInset(RECT{1, 2, 3, 4});
    auto* pFirst = new CControlUI;
    auto* pSecond = new CControlUI;
    // The fixed height has no effect here: both children get the inner rectangle, 50 - 3 = 47 wide
    // to the right edge and 60 - 4 = 56 to the bottom.
    pSecond->SetFixedHeight(10);
    container.Add(pFirst);
    container.Add(pSecond);
    container.SetPos(RECT{0, 0, 50, 60});
    EXPECT_TRUE(SameRect(pFirst->GetPos(), RECT{1, 2, 47, 56}));
    EXPECT_TRUE(SameRect(pSecond->GetPos(), RECT{1, 2, 47, 56}));
}

// ---- Floating children ---------------------------------------------------

struct FloatCase
{
    const char* label;
    // A value of zero or more is an offset from the parent's left or top edge; a negative one puts
    // the child's right or bottom edge that far inside the parent's opposite edge.
    SIZE fixedXY;
    SIZE size;
    RECT expected;
};

void PrintTo(const FloatCase& c, std::ostream* os)
{
    *os << c.label;
}

// The parent is 400 by 300. AnchoredRight with x = -30 and width 28 ends at 400 - 30 = 370 and so
// starts at 342; AnchoredBottom with y = -10 and height 20 runs from 270 to 290.
const FloatCase kFloatCases[] = {
    {"FromTheTopLeft", {10, 20}, {28, 20}, {10, 20, 38, 40}},
    {"AnchoredRight", {-30, 5}, {28, 20}, {342, 5, 370, 25}},
    {"AnchoredBottom", {5, -10}, {20, 20}, {5, 270, 25, 290}},
    {"AnchoredBottomRight", {-2, -3}, {10, 10}, {388, 287, 398, 297}},
};

class FloatingChildTest : public ::testing::TestWithParam<FloatCase>
{
protected:
    CPaintManagerUI pm;
};

// Every kind of container places floating children the same way, outside
// the flow of the others.
TEST_P(FloatingChildTest, PlacedByFixedOffsetInEveryContainer)
{
    for (Axis axis : {kVertical, kHorizontal}) {
        std::unique_ptr<CContainerUI> layout = MakeLayout(axis);
        layout->SetManager(&pm, nullptr, false);
        // The inset narrows the flow child to 7..393 by 7..293 but does not shift the floating
        // one, whose offset counts from the outer rectangle.
        layout->SetInset(RECT{7, 7, 7, 7});
        auto* pFlow = new CControlUI;
        auto* pFloat = new CControlUI;
        pFloat->SetFloat(true);
        pFloat->SetFixedXY(GetParam().fixedXY);
        pFloat->SetFixedWidth(GetParam().size.cx);
        pFloat->SetFixedHeight(GetParam().size.cy);
        // Added ahead of the flow child on purpose for the check below: if it took any space, the
        // flow child would not start at 7.
        layout->Add(pFloat);
        layout->Add(pFlow);
        layout->SetPos(RECT{0, 0, 400, 300});
        EXPECT_TRUE(SameRect(pFloat->GetPos(), GetParam().expected)) << layout->GetClass();
        EXPECT_TRUE(SameRect(pFlow->GetPos(), RECT{7, 7, 393, 293})) << layout->GetClass();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatingChildTest, ::testing::ValuesIn(kFloatCases),
                         [](const ::testing::TestParamInfo<FloatCase>& info) { return info.param.label; });

// The anchor is worked out anew at each placement: at width 500 the right edge is 500 - 30 = 470
// and the left edge 470 - 28 = 442.
TEST(FloatingChildTest, AnchoredChildFollowsTheEdgeWhenTheParentGrows)
{
    CPaintManagerUI pm;
    CContainerUI container;
    container.SetManager(&pm, nullptr, false);
    auto* pButton = new CControlUI;
    pButton->SetFloat(true);
    pButton->SetFixedXY(SIZE{-30, 5});
    pButton->SetFixedWidth(28);
    pButton->SetFixedHeight(20);
    container.Add(pButton);
    container.SetPos(RECT{0, 0, 400, 300});
    container.SetPos(RECT{0, 0, 500, 300});
    EXPECT_TRUE(SameRect(pButton->GetPos(), RECT{442, 5, 470, 25}));
}

// ---- Relative positions --------------------------------------------------

struct RelativeCase
{
    const char* label;
    // Used for moving and for growing, in both directions.
    int percent;
    RECT grownTo;
    RECT expected;
};

void PrintTo(const RelativeCase& c, std::ostream* os)
{
    *os << c.label;
}

// The child starts as 10,10 to 30,30 in a parent of 200 by 100. Growth by 40 at 100 percent moves
// it to 50 and makes it 20 + 40 = 60 wide, ending at 110. Growth by 3 at 50 percent is 1.5, cut to
// 1, which gives 11 to 32. Shrinking by 20 moves it to -10 and leaves it no width.
const RelativeCase kRelativeCases[] = {
    {"FullPercentFollowsTheGrowth", 100, {0, 0, 240, 140}, {50, 50, 110, 110}},
    {"HalfOfThreePixelsIsOne", 50, {0, 0, 203, 103}, {11, 11, 32, 32}},
    {"ZeroPercentStaysPut", 0, {0, 0, 240, 140}, {10, 10, 30, 30}},
    {"ShrinkingMovesBack", 100, {0, 0, 180, 80}, {-10, -10, -10, -10}},
};

class RelativeChildTest : public ::testing::TestWithParam<RelativeCase>
{
protected:
    CPaintManagerUI pm;
};

TEST_P(RelativeChildTest, MovesAndGrowsWithTheParent)
{
    const RelativeCase& c = GetParam();
    CContainerUI container;
    container.SetManager(&pm, nullptr, false);
    auto* pChild = new CControlUI;
    pChild->SetFloat(true);
    pChild->SetFixedXY(SIZE{10, 10});
    pChild->SetFixedWidth(20);
    pChild->SetFixedHeight(20);
    // The first pair is the percentage of the parent's growth by which the child moves, the second
    // the percentage by which it grows.
    pChild->SetRelativePos(SIZE{c.percent, c.percent}, SIZE{c.percent, c.percent});
    container.Add(pChild);

    // There is no earlier parent size to compare with yet, so this call uses the fixed offset and
    // size and records 200 by 100 as the base for the next one.
    container.SetPos(RECT{0, 0, 200, 100});
    EXPECT_TRUE(SameRect(pChild->GetPos(), RECT{10, 10, 30, 30})) << "first placement only records the size";
    EXPECT_EQ(pChild->GetRelativePos().szParent.cx, 200);

    container.SetPos(c.grownTo);
    EXPECT_TRUE(SameRect(pChild->GetPos(), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativeChildTest, ::testing::ValuesIn(kRelativeCases),
                         [](const ::testing::TestParamInfo<RelativeCase>& info) { return info.param.label; });

// Each placement applies only the change since the previous one.
TEST(RelativeChildSequenceTest, LaterPlacementsApplyOnlyTheNewChange)
{
    CPaintManagerUI pm;
    CContainerUI container;
    container.SetManager(&pm, nullptr, false);
    auto* pChild = new CControlUI;
    pChild->SetFloat(true);
    pChild->SetFixedXY(SIZE{10, 10});
    pChild->SetFixedWidth(20);
    pChild->SetFixedHeight(20);
    // Moves sideways only and grows downwards only, so that the two effects can be told apart in
    // the results.
    pChild->SetRelativePos(SIZE{100, 0}, SIZE{0, 100});
    container.Add(pChild);
    container.SetPos(RECT{0, 0, 200, 100});
    container.SetPos(RECT{0, 0, 240, 120});
    // The same size again is a change of zero; if the change were taken from the first placement,
    // the child would move twice.
    container.SetPos(RECT{0, 0, 240, 120});
    EXPECT_TRUE(SameRect(pChild->GetPos(), RECT{50, 10, 70, 50}));
    // Growth by 10 in both directions, added to the last result: left 50 becomes 60 and height 40
    // becomes 50.
    container.SetPos(RECT{0, 0, 250, 130});
    EXPECT_TRUE(SameRect(pChild->GetPos(), RECT{60, 10, 80, 60}));
}

TEST(RelativeChildSequenceTest, HugePercentagesDoNotOverflow)
{
    CPaintManagerUI pm;
    CContainerUI container;
    container.SetManager(&pm, nullptr, false);
    auto* pChild = new CControlUI;
    pChild->SetFloat(true);
    pChild->SetFixedWidth(20);
    pChild->SetFixedHeight(20);
    pChild->SetRelativePos(SIZE{2000000000, 0}, SIZE{0, 0});
    container.Add(pChild);
    container.SetPos(RECT{0, 0, 100, 100});
    container.SetPos(RECT{0, 0, 101, 100});
    // No offset was set, so left starts at 0 and equals the move alone: 1 pixel of growth *
    // 2000000000 / 100 = 20000000.
    EXPECT_EQ(pChild->GetPos().left, 20000000);
}

// ---- Many children ---------------------------------------------------------

TEST(ManyChildrenTest, TwentyThousandChildrenAreLaidOutInOrder)
{
    constexpr int kCount = 20000;
    CPaintManagerUI pm;
    CVerticalLayoutUI layout;
    layout.SetManager(&pm, nullptr, false);
    for (int i = 0; i < kCount; ++i) {
        auto* pChild = new CControlUI;
        pChild->SetFixedHeight(2);
        layout.Add(pChild);
    }
    // The children need 40000 pixels and get 100. Fixed heights are kept, so the last child still
    // starts at 2 * 19999 = 39998, far below the layout.
    layout.SetPos(RECT{0, 0, 10, 100});
    EXPECT_EQ(layout.GetItemAt(kCount - 1)->GetPos().top, 2 * (kCount - 1));
    POINT pt = {5, 2 * (kCount - 1)};
    // Laid out again at full height, so that the point looked up next lies inside the layout as
    // well as inside its last child.
    layout.SetPos(RECT{0, 0, 10, 2 * kCount});
    EXPECT_EQ(pm.FindSubControlByPoint(&layout, pt), layout.GetItemAt(kCount - 1));
    // Makes RemoveAll destroy the children itself instead of putting that off.
    layout.SetDelayedDestroy(false);
    layout.RemoveAll();
    EXPECT_EQ(layout.GetCount(), 0);
}

} // namespace
