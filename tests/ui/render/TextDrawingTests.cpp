// Plain text in a paint manager's fonts: where it lands, its colour, the
// ampersand, and measuring.
#include "tests/support/DrawingTestSupport.h"

#include <gtest/gtest.h>

using namespace Veneer;
using namespace drawingtest;

namespace {

// Draws short strings through CRenderEngine into an off-screen Canvas and judges the result by
// bounds, colour and measured size instead of exact glyph shapes. The fixture's Measure supplies
// the expected extents, so drawing and measuring are held to agree with each other. DrawText takes
// its rectangle by reference: with DT_CALCRECT it writes the text's size there and leaves the
// pixels alone, without it the ink is looked for on the canvas. Ink is whatever differs from
// kWhite, the colour of an untouched canvas.
const uint32_t kWhite = 0xFFFFFFFF;

class TextTest : public ::testing::Test
{
protected:
    // A 1x1 canvas is enough, because only its device context is needed to measure. The default of
    // -1 selects the manager's default font, the same one the DrawText calls below get by passing
    // -1.
    SIZE Measure(const wchar_t* text, int font = -1)
    {
        Canvas scratch(1, 1);
        return CRenderEngine::GetTextSize(scratch.Dc(), &manager, text, font, 0);
    }

    CPaintManagerUI manager;
};

TEST_F(TextTest, DrawsInsideTheRectangleInTheGivenColour)
{
    Canvas canvas(120, 40);
    RECT rc = {10, 5, 110, 35};
    CRenderEngine::DrawText(canvas.Dc(), &manager, rc, L"Hello", 0xFF0000FF, -1, DT_SINGLELINE);
    const RECT ink = canvas.InkBounds(kWhite);
    ASSERT_FALSE(IsRectEmpty(&ink));
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.right, 10 + Measure(L"Hello").cx);
    // Every inked pixel is the text colour or a shade between it and the
    // background: blue never falls below red or green.
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            const uint32_t pixel = canvas.At(x, y);
            // Compares blue with red. A half-covered pixel such as 0x8080FF passes with 0xFF
            // against 0x80, while a reddish fringe such as 0xFF8080 would fail.
            ASSERT_GE(pixel & 0xFF, (pixel >> 16) & 0xFF) << Hex(pixel);
        }
    }
    const RECT all = {0, 0, 120, 40};
    // GDI text output can leave the alpha byte at zero, so full-strength blue is counted with
    // either alpha value.
    EXPECT_GT(canvas.CountEqual(all, 0xFF0000FF) + canvas.CountEqual(all, 0x000000FF), 0);
}

// "&" is text, never the prefix of an underlined accelerator.
TEST_F(TextTest, ShowsTheAmpersand)
{
    Canvas canvas(200, 40);
    RECT withAmpersand = {0, 0, 200, 40};
    CRenderEngine::DrawText(canvas.Dc(), &manager, withAmpersand, L"A&B", 0xFF000000, -1, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(Measure(L"A&B").cx, withAmpersand.right);
    EXPECT_GT(Measure(L"A&B").cx, Measure(L"AB").cx);
    const RECT all = {0, 0, 200, 40};
    EXPECT_EQ(0, canvas.CountNot(all, kWhite));
}

TEST_F(TextTest, MeasuringNeedsTextAndManager)
{
    Canvas canvas(10, 10);
    const SIZE none = CRenderEngine::GetTextSize(canvas.Dc(), nullptr, L"text", -1, 0);
    EXPECT_EQ(0, none.cx);
    EXPECT_EQ(0, none.cy);
    const SIZE noText = CRenderEngine::GetTextSize(canvas.Dc(), &manager, nullptr, -1, 0);
    EXPECT_EQ(0, noText.cx);
    RECT rc = {0, 0, 10, 10};
    CRenderEngine::DrawText(canvas.Dc(), nullptr, rc, L"text", 0xFF000000, -1, 0);
    CRenderEngine::DrawText(canvas.Dc(), &manager, rc, nullptr, 0xFF000000, -1, 0);
    EXPECT_EQ(0, canvas.CountNot(rc, kWhite));
    // These show that the zeros above come from the missing argument and not from a measurement
    // that gives zero for everything.
    EXPECT_GT(Measure(L"text").cx, 0);
    EXPECT_GT(Measure(L"text").cy, 0);
}

struct AlignCase
{
    UINT style;
    int expectedLeft; // where the text's box starts in a 200-wide rectangle at 0
};

TEST_F(TextTest, AlignsByTheMeasuredWidth)
{
    const SIZE size = Measure(L"Mid");
    // If the text were 30 wide, its box would start at 0, at (200 - 30) / 2 = 85, and at 170.
    const AlignCase cases[] = {{DT_LEFT, 0}, {DT_CENTER, (200 - size.cx) / 2}, {DT_RIGHT, 200 - size.cx}};
    for (const AlignCase& c : cases) {
        Canvas canvas(200, 30);
        RECT rc = {0, 0, 200, 30};
        CRenderEngine::DrawText(canvas.Dc(), &manager, rc, L"Mid", 0xFF000000, -1, DT_SINGLELINE | c.style);
        const RECT ink = canvas.InkBounds(kWhite);
        // One pixel of slack on both sides allows for glyph overhang and rounding; the half-width
        // check below catches text that is mostly clipped away.
        EXPECT_GE(ink.left, c.expectedLeft - 1) << c.style;
        EXPECT_LE(ink.right, c.expectedLeft + size.cx + 1) << c.style;
        EXPECT_GE(ink.right - ink.left, size.cx / 2) << c.style;
    }
}

TEST_F(TextTest, UsesTheManagersFontNumber)
{
    ASSERT_NE(nullptr, manager.AddFont(L"Tahoma", 40, false, false, false));
    const SIZE big = Measure(L"Tall", 0);
    const SIZE normal = Measure(L"Tall", -1);
    EXPECT_GT(big.cy, 2 * normal.cy);
    // An index the manager does not know is its default font.
    EXPECT_EQ(normal.cx, Measure(L"Tall", 7).cx);
    Canvas canvas(300, 60);
    RECT rc = {0, 0, 300, 60};
    CRenderEngine::DrawText(canvas.Dc(), &manager, rc, L"Tall", 0xFF000000, 0, DT_SINGLELINE | DT_CALCRECT);
    // The rectangle starts at 0,0, so its right and bottom edges are the width and height
    // themselves.
    EXPECT_EQ(big.cx, rc.right);
    EXPECT_EQ(big.cy, rc.bottom);
}

} // namespace
