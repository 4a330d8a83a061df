// Colour fills, gradients, lines, rectangle outlines and colour adjustment.
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/LeakProbe.h"

#include <gtest/gtest.h>

#include <set>

using namespace Veneer;
using namespace drawingtest;

namespace {

const uint32_t kWhite = 0xFFFFFFFF;

// Base of the fixtures whose tests must hold on both drawing paths. The member is built with the
// fixture, before the test body draws, and lasts until the fixture is destroyed.
class BothPaths : public ::testing::TestWithParam<bool>
{
protected:
    // true: the built-in blend and gradient bands; false: msimg32.
    ScopedMsimg32 functions{GetParam() ? ScopedMsimg32::None() : ScopedMsimg32::System()};
};

std::string PathName(const ::testing::TestParamInfo<bool>& info)
{
    // GoogleTest appends this to the test name, so the two values need different, purely
    // alphanumeric names.
    return info.param ? "BuiltIn" : "Msimg32";
}

// ---- DrawColor

struct ColorCase
{
    uint32_t color;
    uint32_t background;
    uint32_t expected; // colour channels; alpha is not checked
};

class DrawColorTest : public BothPaths
{};

// Compares every pixel of the canvas, so a fill that spills past an edge or misses a row fails as
// well as a wrong colour. Worked example: 0x40336699 over black scales each channel by 64/255, so
// 51, 102 and 153 become about 13, 26 and 38, which is 0x0D1A26.
TEST_P(DrawColorTest, FillsExactlyTheRectangleHonouringAlpha)
{
    const ColorCase cases[] = {
        {0x00FF0000, kWhite, kWhite},                                           // alpha 0 draws nothing
        {0x00FFFFFF, 0xFF000000, 0xFF000000}, {0xFF123456, kWhite, 0xFF123456}, // opaque: a plain fill
        {0x80000000, kWhite, 0xFF7F7F7F},                                       // half-transparent black
        {0x80FF0000, kWhite, 0xFFFF7F7F},                                       // translucent colours blend as such
        {0x40336699, 0xFF000000, 0xFF0D1A26}, {0x01FFFFFF, 0xFF000000, 0xFF010101},
    };
    for (const ColorCase& c : cases) {
        Canvas canvas(20, 10, c.background);
        const RECT rc = {3, 2, 17, 8};
        CRenderEngine::DrawColor(canvas.Dc(), rc, c.color);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Right and bottom are exclusive, as in GDI: columns 3 to 16 and rows 2 to 7 are
                // filled.
                const bool inside = x >= 3 && x < 17 && y >= 2 && y < 8;
                const uint32_t expected = inside ? c.expected : c.background;
                ASSERT_TRUE(NearRgb(expected, canvas.At(x, y)))
                    << Hex(c.color) << " at " << x << "," << y << ": " << Hex(canvas.At(x, y));
            }
        }
    }
}

// The temporary one-pixel bitmap of a translucent fill is not left behind.
TEST_P(DrawColorTest, LeavesNoBitmapBehind)
{
    Canvas canvas(8, 8);
    const RECT rc = {0, 0, 8, 8};
    // Taken after the canvas exists, so the canvas's own bitmap is in both counts and only what
    // DrawColor leaves can make them differ.
    const leakprobe::Snapshot before = leakprobe::Take();
    CRenderEngine::DrawColor(canvas.Dc(), rc, 0x80000000);
    EXPECT_EQ(before.dibSections, leakprobe::Take().dibSections);
}

// Bool() yields false and true, so each DrawColor test runs once per path.
INSTANTIATE_TEST_SUITE_P(Paths, DrawColorTest, ::testing::Bool(), PathName);

// ---- DrawGradient

class DrawGradientTest : public BothPaths
{};

TEST_P(DrawGradientTest, RunsFromTheFirstColourToTheSecond)
{
    for (const bool vertical : {true, false}) {
        Canvas canvas(64, 64);
        const RECT rc = {0, 0, 64, 64};
        CRenderEngine::DrawGradient(canvas.Dc(), rc, 0xFF000000, 0xFFFFFFFF, vertical, 64);
        const uint32_t first = canvas.At(0, 0);
        const uint32_t last = canvas.At(63, 63);
        // The tolerance covers the bands: with 64 of them the first colour's edge is still one
        // step short of pure black, 255 × 1 / 64 = 3.
        EXPECT_TRUE(NearRgb(0xFF000000, first, 8)) << Hex(first);
        EXPECT_TRUE(NearRgb(0xFFFFFFFF, last, 8)) << Hex(last);
        // Constant across, rising along.
        for (int along = 1; along < 64; ++along) {
            const uint32_t before = vertical ? canvas.At(10, along - 1) : canvas.At(along - 1, 10);
            const uint32_t here = vertical ? canvas.At(10, along) : canvas.At(along, 10);
            // Both end colours are grey, so the lowest channel stands for all three. Equal
            // neighbours are allowed; only a step back towards black fails.
            ASSERT_LE(before & 0xFF, here & 0xFF) << along;
            const uint32_t across = vertical ? canvas.At(50, along) : canvas.At(along, 50);
            ASSERT_EQ(Hex(here), Hex(across)) << along;
        }
        // Path and direction both go into the file name, so the four pictures don't overwrite each
        // other.
        if (GetParam()) canvas.SavePng(vertical ? L"gradient_bands_vertical.png" : L"gradient_bands_horizontal.png");
        else canvas.SavePng(vertical ? L"gradient_vertical.png" : L"gradient_horizontal.png");
    }
}

// Half the summed alphas: 0xFF000000 to 0x00FFFFFF is blended at 127.
TEST_P(DrawGradientTest, BlendsAtTheMeanAlpha)
{
    Canvas canvas(16, 64, 0xFF0000FF);
    const RECT rc = {0, 0, 16, 64};
    CRenderEngine::DrawGradient(canvas.Dc(), rc, 0xFF000000, 0x00FFFFFF, true, 64);
    // Top: black at 127 over blue; bottom: white at 127 over blue.
    EXPECT_TRUE(NearRgb(0xFF000080, canvas.At(5, 0), 8)) << Hex(canvas.At(5, 0));
    // Red and green rise from 0 to 127, while blue gets 127 from the white and keeps 128 of its
    // own, which adds up to 255.
    EXPECT_TRUE(NearRgb(0xFF7F7FFF, canvas.At(5, 63), 8)) << Hex(canvas.At(5, 63));
}

// The alphas 0 and 1 sum to 1, and halving that in integers gives 0, so even a sum above zero can
// draw nothing. The second call uses opaque colours on a rectangle of zero width, so only its
// emptiness can stop it. One count at the end covers both calls.
TEST_P(DrawGradientTest, DrawsNothingForZeroAlphaOrAnEmptyRectangle)
{
    Canvas canvas(8, 8);
    const RECT all = {0, 0, 8, 8};
    CRenderEngine::DrawGradient(canvas.Dc(), all, 0x00000000, 0x01000000, true, 16);
    const RECT empty = {4, 4, 4, 8};
    CRenderEngine::DrawGradient(canvas.Dc(), empty, 0xFF000000, 0xFF000000, true, 16);
    EXPECT_EQ(0, canvas.CountNot(all, kWhite));
}

INSTANTIATE_TEST_SUITE_P(Paths, DrawGradientTest, ::testing::Bool(), PathName);

// Without GradientFill: 2, 4, 8, 16, 32 or 64 bands, each per channel
// (second × (n - i) + first × i) / n counted from the second colour's edge.
TEST(GradientBands, NumberOfBandsFollowsSteps)
{
    ScopedMsimg32 path(ScopedMsimg32::None());
    const struct
    {
        // The step count is rounded down to a power of two and held between 2 and 64: 7 gives 4,
        // 31 gives 16, 0 gives 2 and 1000 gives 64.
        int steps;
        size_t bands;
    } cases[] = {{0, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {16, 16}, {31, 16}, {32, 32}, {64, 64}, {1000, 64}};
    for (const auto& c : cases) {
        // With 128 rows, even 64 bands get two rows each, so no band is lost to rounding and the
        // distinct colours equal the bands.
        Canvas canvas(4, 128);
        const RECT rc = {0, 0, 4, 128};
        CRenderEngine::DrawGradient(canvas.Dc(), rc, 0xFF000000, 0xFFFFFFFF, true, c.steps);
        std::set<uint32_t> colors;
        for (int y = 0; y < 128; ++y) colors.insert(canvas.At(1, y) & 0xFFFFFF);
        EXPECT_EQ(c.bands, colors.size()) << "steps " << c.steps;
    }
}

TEST(GradientBands, BandColoursAndPlaces)
{
    ScopedMsimg32 path(ScopedMsimg32::None());
    Canvas canvas(8, 4);
    const RECT rc = {0, 0, 8, 4};
    // Two bands across: the right half the second colour, the left half
    // the mix (second + first) / 2.
    CRenderEngine::DrawGradient(canvas.Dc(), rc, 0xFF204060, 0xFFA0C0E0, false, 2);
    // Columns 4 and 3 sit on either side of the boundary and pin its place. The mix is taken per
    // channel: (0xA0 + 0x20) / 2 = 0x60, (0xC0 + 0x40) / 2 = 0x80 and (0xE0 + 0x60) / 2 = 0xA0.
    EXPECT_EQ(0xA0C0E0u, canvas.At(7, 0) & 0xFFFFFF);
    EXPECT_EQ(0xA0C0E0u, canvas.At(4, 3) & 0xFFFFFF);
    EXPECT_EQ(0x6080A0u, canvas.At(3, 0) & 0xFFFFFF);
    EXPECT_EQ(0x6080A0u, canvas.At(0, 3) & 0xFFFFFF);
}

// ---- Lines and outlines

TEST(DrawLine, DrawsFromTopLeftToBottomRight)
{
    Canvas canvas(20, 20);
    const RECT rc = {2, 5, 15, 5};
    CRenderEngine::DrawLine(canvas.Dc(), rc, 1, 0xFF0000FF, PS_SOLID);
    for (int x = 0; x < 20; ++x) {
        // Column 15 stays white because a GDI line leaves out its end point.
        const bool onLine = x >= 2 && x < 15;
        // GDI writes a zero alpha byte, so pixels on the line must equal 0x000000FF exactly.
        // Elsewhere alpha is forced to 0xFF and only the colour counts.
        EXPECT_EQ(Hex(onLine ? 0x000000FF : kWhite), Hex(canvas.At(x, 5) | (onLine ? 0 : 0xFF000000))) << x;
    }
    const RECT above = {0, 0, 20, 5};
    EXPECT_EQ(0, canvas.CountNot(above, kWhite));
}

// The colour has alpha 0 yet the line must still appear, unlike in DrawColor, where alpha 0 draws
// nothing. A width of 3 is centred on the given column, so x = 10 covers columns 9 to 11.
TEST(DrawLine, TakesTheWidthAndDropsAlpha)
{
    Canvas canvas(20, 20);
    const RECT rc = {10, 2, 10, 18};
    CRenderEngine::DrawLine(canvas.Dc(), rc, 3, 0x00FF0000, PS_SOLID);
    EXPECT_EQ(0xFF0000u, canvas.At(9, 10) & 0xFFFFFF);
    EXPECT_EQ(0xFF0000u, canvas.At(10, 10) & 0xFFFFFF);
    EXPECT_EQ(0xFF0000u, canvas.At(11, 10) & 0xFFFFFF);
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(13, 10)));
}

TEST(DrawRect, DrawsTheOutlineInsideTheRectangle)
{
    Canvas canvas(20, 20);
    const RECT rc = {2, 3, 12, 15};
    CRenderEngine::DrawRect(canvas.Dc(), rc, 2, 0xFF00FF00);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 2 && x < 12 && y >= 3 && y < 15;
            // Two pixels inwards from each side: columns 2, 3, 10 and 11, and rows 3, 4, 13 and
            // 14. Everything within them must stay white.
            const bool frame = inside && (x < 4 || x >= 10 || y < 5 || y >= 13);
            ASSERT_EQ(frame ? 0x00FF00u : 0xFFFFFFu, canvas.At(x, y) & 0xFFFFFF) << x << "," << y;
        }
    }
    canvas.SavePng(L"rect_outline.png");
}

// The middle of each side is checked on the outermost row or column, so the outline must reach
// column 39 and row 29. The white centre shows that no brush filled the shape.
TEST(DrawRoundRect, RoundsTheCornersAndFillsNothing)
{
    Canvas canvas(40, 30);
    const RECT rc = {0, 0, 40, 30};
    CRenderEngine::DrawRoundRect(canvas.Dc(), rc, 1, 16, 16, 0xFFFF0000);
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(0, 0)));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(39, 29)));
    EXPECT_EQ(0xFF0000u, canvas.At(20, 0) & 0xFFFFFF);
    EXPECT_EQ(0xFF0000u, canvas.At(0, 15) & 0xFFFFFF);
    EXPECT_EQ(0xFF0000u, canvas.At(39, 15) & 0xFFFFFF);
    EXPECT_EQ(0xFF0000u, canvas.At(20, 29) & 0xFFFFFF);
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(20, 15)));
    canvas.SavePng(L"round_rect.png");
}

// The outline functions leave the device context's pen and brush as they
// found them.
TEST(DrawRect, RestoresPenAndBrush)
{
    Canvas canvas(10, 10);
    // The handles are taken before any drawing and compared after all three calls, so a pen or
    // brush left selected by one of them shows up as a different handle.
    HGDIOBJ pen = GetCurrentObject(canvas.Dc(), OBJ_PEN);
    HGDIOBJ brush = GetCurrentObject(canvas.Dc(), OBJ_BRUSH);
    const RECT rc = {0, 0, 10, 10};
    CRenderEngine::DrawRect(canvas.Dc(), rc, 1, 0xFF000000);
    CRenderEngine::DrawRoundRect(canvas.Dc(), rc, 1, 3, 3, 0xFF000000);
    CRenderEngine::DrawLine(canvas.Dc(), rc, 1, 0xFF000000, PS_DOT);
    EXPECT_EQ(pen, GetCurrentObject(canvas.Dc(), OBJ_PEN));
    EXPECT_EQ(brush, GetCurrentObject(canvas.Dc(), OBJ_BRUSH));
}

// ---- AdjustColor

struct AdjustCase
{
    uint32_t color;
    // Degrees offset by 180: 180 leaves the hue alone, 300 turns it by +120 and 60 by -120.
    short hue;
    // Saturation and lightness are percentages, with 100 as neutral.
    short saturation;
    short lightness;
    uint32_t expected;
};

// The grey results follow from lightness as the mean of the largest and smallest channel: 0xFF8000
// has (255 + 0) / 2, about 0x80, in every channel once saturation is 0. Doubling the lightness of
// 0x404040 gives 0x808080. For 0x202020 the saturation is already 0, so doubling it changes
// nothing.
TEST(AdjustColor, TurnsHueAndScalesSaturationAndLightness)
{
    const AdjustCase cases[] = {
        {0x12345678, 180, 100, 100, 0x12345678}, // neutral: unchanged
        {0xFFFF0000, 180, 100, 100, 0xFFFF0000},
        // The lowest byte is the first channel: +120 degrees moves each
        // channel's value one byte up.
        {0xFF0000FF, 300, 100, 100, 0xFF00FF00},
        {0xFF00FF00, 300, 100, 100, 0xFFFF0000},
        {0xFF0000FF, 60, 100, 100, 0xFFFF0000},
        {0xFF0000FF, 0, 100, 100, 0xFFFFFF00},   // -180: the complement
        {0x80FF8000, 180, 0, 100, 0x80808080},   // no saturation: grey, alpha kept
        {0xFF336699, 180, 100, 0, 0xFF000000},   // no lightness: black
        {0xFF404040, 180, 100, 200, 0xFF808080}, // lightness doubled
        {0xFF202020, 200, 200, 100, 0xFF202020}, // a grey has no hue to turn
    };
    for (const AdjustCase& c : cases) {
        const uint32_t adjusted = CRenderEngine::AdjustColor(c.color, c.hue, c.saturation, c.lightness);
        EXPECT_TRUE(Near(c.expected, adjusted))
            << Hex(c.color) << " (" << c.hue << "," << c.saturation << "," << c.lightness << ") gave " << Hex(adjusted);
    }
}

} // namespace
