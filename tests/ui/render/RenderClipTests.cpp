// CRenderClip: drawing limited to a rectangle or a rounded rectangle, the
// way out to the old clip and back, and the clip box restored at the end.
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/RectAssertions.h"
#include "ui/render/RenderClip.h"

#include <gtest/gtest.h>

using namespace Veneer;
using namespace drawingtest;
using testsupport::SameRect;

namespace {

const uint32_t kWhite = 0xFFFFFFFF;
const uint32_t kBlack = 0xFF000000;

void FillAll(const Canvas& canvas)
{
    const RECT all = {0, 0, canvas.Width(), canvas.Height()};
    FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The pixels FillAll reached, as the smallest rectangle around them.
RECT Reached(Canvas& canvas)
{
    FillAll(canvas);
    const RECT reached = canvas.InkBounds(kWhite);
    canvas.Fill(kWhite);
    return reached;
}

TEST(RenderClip, LimitsDrawingToTheRectangleWhileItLives)
{
    Canvas canvas(20, 20);
    const RECT rc = {5, 6, 12, 15};
    {
        CRenderClip clip;
        CRenderClip::GenerateClip(canvas.Dc(), rc, clip);
        EXPECT_TRUE(SameRect(clip.rcItem, rc));
        EXPECT_EQ(canvas.Dc(), clip.hDC);
        EXPECT_TRUE(SameRect(Reached(canvas), rc));
    }
    EXPECT_TRUE(SameRect(Reached(canvas), RECT{0, 0, 20, 20}));
}

TEST(RenderClip, NarrowsAnExistingClipAndRestoresItsBox)
{
    Canvas canvas(20, 20);
    IntersectClipRect(canvas.Dc(), 0, 0, 8, 9);
    {
        CRenderClip clip;
        CRenderClip::GenerateClip(canvas.Dc(), RECT{5, 5, 15, 15}, clip);
        EXPECT_TRUE(SameRect(Reached(canvas), RECT{5, 5, 8, 9}));
        {
            // A nested clip, as a container's inner area inside its own.
            CRenderClip inner;
            CRenderClip::GenerateClip(canvas.Dc(), RECT{6, 0, 20, 7}, inner);
            EXPECT_TRUE(SameRect(Reached(canvas), RECT{6, 5, 8, 7}));
        }
        EXPECT_TRUE(SameRect(Reached(canvas), RECT{5, 5, 8, 9}));
    }
    EXPECT_TRUE(SameRect(Reached(canvas), RECT{0, 0, 8, 9}));
}

TEST(RenderClip, UseOldClipLetsAPaintGoOutsideForAWhile)
{
    Canvas canvas(20, 20);
    CRenderClip outer;
    CRenderClip::GenerateClip(canvas.Dc(), RECT{2, 2, 18, 18}, outer);
    CRenderClip inner;
    CRenderClip::GenerateClip(canvas.Dc(), RECT{5, 5, 10, 10}, inner);
    CRenderClip::UseOldClipBegin(canvas.Dc(), inner);
    EXPECT_TRUE(SameRect(Reached(canvas), RECT{2, 2, 18, 18}));
    CRenderClip::UseOldClipEnd(canvas.Dc(), inner);
    EXPECT_TRUE(SameRect(Reached(canvas), RECT{5, 5, 10, 10}));
}

// GDI's rounded regions leave out their last column and row, which the
// extra pixel on the item's right and bottom gives back: the clip covers
// the item rectangle exactly, less the rounded corners.
TEST(RenderClip, RoundClipCutsTheCorners)
{
    Canvas canvas(40, 30);
    CRenderClip clip;
    CRenderClip::GenerateRoundClip(canvas.Dc(), RECT{0, 0, 40, 30}, RECT{0, 0, 40, 30}, 16, 16, clip);
    FillAll(canvas);
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(0, 0)));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(39, 0)));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(0, 29)));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(39, 29)));
    EXPECT_TRUE(NearRgb(kBlack, canvas.At(20, 0), 0));
    EXPECT_TRUE(NearRgb(kBlack, canvas.At(39, 15), 0));
    EXPECT_TRUE(NearRgb(kBlack, canvas.At(20, 29), 0));
    EXPECT_TRUE(NearRgb(kBlack, canvas.At(0, 15), 0));
    EXPECT_TRUE(NearRgb(kBlack, canvas.At(20, 15), 0));
    canvas.SavePng(L"round_clip.png");
}

TEST(RenderClip, RoundClipStaysWithinTheRectangle)
{
    Canvas canvas(40, 30);
    CRenderClip clip;
    CRenderClip::GenerateRoundClip(canvas.Dc(), RECT{10, 0, 40, 30}, RECT{0, 0, 40, 30}, 16, 16, clip);
    EXPECT_TRUE(SameRect(Reached(canvas), RECT{10, 0, 40, 30}));
}

TEST(RenderClip, AnUnusedClipChangesNothing)
{
    Canvas canvas(10, 10);
    {
        CRenderClip clip;
    }
    EXPECT_TRUE(SameRect(Reached(canvas), RECT{0, 0, 10, 10}));
}

} // namespace
