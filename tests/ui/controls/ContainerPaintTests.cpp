// What a container paints: its own background, then its children clipped to
// the inner rectangle, floating children clipped only to the container.
#include "ui/controls/ContainerUI.h"
#include "ui/core/PaintManagerUI.h"

#include "tests/support/DrawingTestSupport.h"

#include <gtest/gtest.h>

using namespace Veneer;
using drawingtest::Canvas;
using drawingtest::Hex;

namespace {

// These values carry no alpha. Filled and the fixture OR in 0xFF000000 when they set a background,
// and RgbAt masks the top byte off again, so the two sides compare equal.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGray = 0x808080;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

// GDI's fills leave the alpha byte 0; the colour is what counts.
uint32_t RgbAt(const Canvas& canvas, int x, int y)
{
    return canvas.At(x, y) & 0x00FFFFFF;
}

// Right and bottom are excluded, as in GDI rectangles, so kInner holds exactly 80 * 80 pixels.
int CountRgb(const Canvas& canvas, const RECT& rc, uint32_t rgb)
{
    int count = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) count += RgbAt(canvas, x, y) == rgb ? 1 : 0;
    }
    return count;
}

// The control comes from plain new. Each caller passes it on to Add, and no test deletes it.
CControlUI* Filled(uint32_t rgb)
{
    auto* pControl = new CControlUI;
    pControl->SetBkColor(0xFF000000 | rgb);
    return pControl;
}

// A gray container at (10,10,110,110) with a 10-pixel inset on a white
// 120 x 120 canvas; its inner rectangle is (20,20,100,100).
class ContainerPaintTest : public ::testing::Test
{
protected:
    // The canvas starts opaque white, so a pixel that is still white was not painted. The
    // container has no position yet; Layout gives it one.
    ContainerPaintTest()
        : canvas(120, 120, 0xFFFFFFFF)
    {
        container.SetBkColor(0xFF000000 | kGray);
        container.SetInset(RECT{10, 10, 10, 10});
    }

    // Call this after the children are added, since it is the container's SetPos that places them.
    // A test that wants a child somewhere else calls the child's own SetPos afterwards, or this
    // call would place it again.
    void Layout() { container.SetPos(RECT{10, 10, 110, 110}); }
    void Paint(const RECT& rcPaint) { container.DoPaint(canvas.Dc(), rcPaint); }
    void PaintAll() { Paint(kAll); }

    // xy counts from the container's outer corner, not from the inner rectangle: {0, 0} with a
    // size of 30 x 30 lands on (10,10,40,40) and so covers part of the inset margin.
    CControlUI* AddFloating(uint32_t rgb, SIZE xy, SIZE size)
    {
        CControlUI* pControl = Filled(rgb);
        pControl->SetFloat(true);
        pControl->SetFixedXY(xy);
        pControl->SetFixedWidth(size.cx);
        pControl->SetFixedHeight(size.cy);
        container.Add(pControl);
        return pControl;
    }

    static constexpr RECT kAll = {0, 0, 120, 120};
    static constexpr RECT kInner = {20, 20, 100, 100};
    Canvas canvas;
    CContainerUI container;
};

// Before C++17 a static constexpr member needs this definition once its address or a reference to
// it is taken, as CountRgb and EqualRect do here. Without it the program may fail to link.
constexpr RECT ContainerPaintTest::kAll;
constexpr RECT ContainerPaintTest::kInner;

TEST_F(ContainerPaintTest, ChildIsClippedToTheInnerRectangle)
{
    CControlUI* pChild = Filled(kRed);
    container.Add(pChild);
    Layout();
    // Stretching the child over the whole canvas after Layout leaves only the clipping to hold it
    // back. The inner rectangle runs from 20 to 100 both ways, hence 80 * 80 red pixels. The same
    // count over kAll shows that none lie outside it.
    pChild->SetPos(RECT{0, 0, 120, 120});
    PaintAll();
    EXPECT_EQ(CountRgb(canvas, kInner, kRed), 80 * 80);
    EXPECT_EQ(CountRgb(canvas, kAll, kRed), 80 * 80) << "nothing outside the inner rectangle";
    EXPECT_EQ(RgbAt(canvas, 15, 15), kGray) << "the inset margin shows the container";
    EXPECT_EQ(RgbAt(canvas, 5, 5), kWhite);
}

// Both children are given the whole inner rectangle, so the one added last must hide the other
// completely.
TEST_F(ContainerPaintTest, LaterChildrenPaintOverEarlierOnes)
{
    container.Add(Filled(kRed));
    container.Add(Filled(kGreen));
    Layout();
    PaintAll();
    EXPECT_EQ(CountRgb(canvas, kInner, kGreen), 80 * 80);
}

TEST_F(ContainerPaintTest, InvisibleChildrenAreNotPainted)
{
    CControlUI* pChild = Filled(kRed);
    container.Add(pChild);
    Layout();
    // Hiding comes after Layout, so the child already has its rectangle and only its visibility
    // can keep red off the canvas.
    pChild->SetVisible(false);
    PaintAll();
    EXPECT_EQ(CountRgb(canvas, kAll, kRed), 0);
}

TEST_F(ContainerPaintTest, FloatingChildCoversTheInsetButNotBeyondTheContainer)
{
    container.Add(Filled(kRed));
    CControlUI* pFloat = AddFloating(kBlue, SIZE{0, 0}, SIZE{30, 30});
    Layout();
    // Still white here: layout alone draws nothing, so the blue seen below comes from PaintAll.
    EXPECT_EQ(RgbAt(canvas, 12, 12), kWhite);
    PaintAll();
    EXPECT_EQ(RgbAt(canvas, 12, 12), kBlue) << "inside the inset margin";
    EXPECT_EQ(RgbAt(canvas, 30, 30), kBlue) << "over the earlier child";
    EXPECT_EQ(RgbAt(canvas, 50, 50), kRed);

    // The floating child now sticks out past the container's corner at (10,10). Pixel (5,5) lies
    // in the part that is cut off and (12,12) in the part that remains.
    pFloat->SetPos(RECT{0, 0, 30, 30});
    // Wipes the first paint. Otherwise the blue left at (12,12) would satisfy the last check
    // without a second paint.
    canvas.Fill(0xFFFFFFFF);
    PaintAll();
    EXPECT_EQ(RgbAt(canvas, 5, 5), kWhite) << "clipped to the container";
    EXPECT_EQ(RgbAt(canvas, 12, 12), kBlue);
}

// A paint area inside the inset margin only reaches floating children.
TEST_F(ContainerPaintTest, PaintInTheMarginOnlyReachesFloatingChildren)
{
    CControlUI* pChild = Filled(kRed);
    container.Add(pChild);
    AddFloating(kBlue, SIZE{0, 0}, SIZE{5, 5});
    Layout();
    pChild->SetPos(RECT{0, 0, 120, 120});
    // This area ends at 20, just where the inner rectangle begins, so the two share no pixel and
    // the red child is skipped although it was stretched across the margin. The floating child
    // covers (10,10,15,15): (12,12) is blue, while (17,17) shows the container.
    Paint(RECT{10, 10, 20, 20});
    EXPECT_EQ(RgbAt(canvas, 12, 12), kBlue);
    EXPECT_EQ(RgbAt(canvas, 17, 17), kGray);
    EXPECT_EQ(CountRgb(canvas, kAll, kRed), 0);
    EXPECT_EQ(RgbAt(canvas, 50, 50), kWhite) << "outside the paint area";
}

TEST_F(ContainerPaintTest, NothingOutsideThePaintArea)
{
    container.Add(Filled(kRed));
    Layout();
    // Both white pixels belong to the container, (70,70) under the child and (105,105) in the
    // margin, so only the limit at 60 keeps them unpainted.
    Paint(RECT{0, 0, 60, 60});
    EXPECT_EQ(RgbAt(canvas, 50, 50), kRed);
    EXPECT_EQ(RgbAt(canvas, 70, 70), kWhite);
    EXPECT_EQ(RgbAt(canvas, 105, 105), kWhite);
}

TEST_F(ContainerPaintTest, PaintAreaMissingTheContainerPaintsNothing)
{
    container.Add(Filled(kRed));
    Layout();
    // The container ends at 110, so this area is on the canvas but touches no part of it.
    Paint(RECT{111, 111, 120, 120});
    const RECT rcInk = canvas.InkBounds(0xFFFFFFFF);
    EXPECT_TRUE(::IsRectEmpty(&rcInk));
}

// The device context's clipping is given back after painting.
TEST_F(ContainerPaintTest, ClippingIsRestoredAfterwards)
{
    container.Add(Filled(kRed));
    Layout();
    PaintAll();
    // A clip left behind by the container or a child would make this box smaller than the full
    // canvas.
    RECT rcClip = {};
    ::GetClipBox(canvas.Dc(), &rcClip);
    EXPECT_TRUE(::EqualRect(&rcClip, &kAll))
        << rcClip.left << "," << rcClip.top << "," << rcClip.right << "," << rcClip.bottom;
}

// Nested containers clip a grandchild to every ancestor's inner rectangle.
TEST_F(ContainerPaintTest, NestedContainersClipToEveryInnerRectangle)
{
    auto* pInner = new CContainerUI;
    pInner->SetInset(RECT{30, 0, 0, 0});
    CControlUI* pLeaf = Filled(kGreen);
    pInner->Add(pLeaf);
    container.Add(pInner);
    Layout();
    // The inner container fills (20,20,100,100), and its left inset of 30 leaves (50,20,100,100)
    // for the leaf, which is 50 * 80 pixels. Pixel (40,60) falls in that inset; the inner
    // container has no background colour, so the outer gray shows through.
    pLeaf->SetPos(RECT{0, 0, 120, 120});
    PaintAll();
    EXPECT_EQ(CountRgb(canvas, kAll, kGreen), 50 * 80) << Hex(canvas.At(60, 60));
    EXPECT_EQ(RgbAt(canvas, 60, 60), kGreen);
    EXPECT_EQ(RgbAt(canvas, 40, 60), kGray);
}

} // namespace
