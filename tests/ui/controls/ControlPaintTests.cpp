// The five paint steps of a plain control: background colours, background
// picture and border, drawn into a 32-bit canvas.
#include "ui/controls/ControlUI.h"
#include "ui/core/PaintManagerUI.h"

#include "tests/support/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Veneer;
using drawingtest::Canvas;
using drawingtest::Hex;
using drawingtest::Near;
using drawingtest::NearRgb;

namespace {

// Fully opaque, so a pixel that still equals it was not touched: a GDI fill would leave alpha 0
// even if it drew white.
constexpr uint32_t kWhite = 0xFFFFFFFF;
// RECT's right and bottom are exclusive, so the item covers pixels 10 to 49 each way. That puts
// (20, 20) and (40, 40) inside it, and (5, 5) and (55, 55) outside.
constexpr RECT kItem = {10, 10, 50, 50};

// GDI's fills and lines leave the alpha byte 0; the colour is what counts.
uint32_t Rgb(uint32_t pixel)
{
    return pixel & 0x00FFFFFF;
}

// A control that paints as a focused one would, without a manager.
class FocusableControl : public CControlUI
{
public:
    // Sets the flag directly, so no focus event is needed.
    void Focus(bool bFocused) { m_bFocused = bFocused; }
};

TEST(ControlBackgroundTest, OpaqueColourFillsOnlyThePaintedPart)
{
    Canvas canvas(64, 64, kWhite);
    CControlUI control;
    control.SetPos(kItem);
    control.SetBkColor(0xFFFF0000);
    // The paint area cuts the item down to pixels 10 to 29. So (20, 20) is filled, (40, 40) is in
    // the item but not in the area, and (5, 5) is in the area but not in the item.
    control.DoPaint(canvas.Dc(), RECT{0, 0, 30, 30});
    EXPECT_EQ(Rgb(canvas.At(20, 20)), 0xFF0000u);
    EXPECT_EQ(canvas.At(40, 40), kWhite);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
}

TEST(ControlBackgroundTest, TranslucentColourBlendsTheWholeItem)
{
    Canvas canvas(64, 64, 0xFF000000);
    CControlUI control;
    control.SetPos(kItem);
    control.SetBkColor(0x80FF0000);
    // Same paint area as in the opaque case, yet (40, 40) must be coloured too, because a blended
    // colour covers the whole item. Red 0xFF at alpha 0x80 over black gives 0x80; the tolerance of
    // 2 allows for rounding.
    control.DoPaint(canvas.Dc(), RECT{0, 0, 30, 30});
    EXPECT_TRUE(Near(canvas.At(20, 20), 0xFF800000, 2)) << Hex(canvas.At(20, 20));
    EXPECT_TRUE(Near(canvas.At(40, 40), 0xFF800000, 2)) << Hex(canvas.At(40, 40));
    EXPECT_EQ(canvas.At(55, 55), 0xFF000000u);
}

TEST(ControlBackgroundTest, NothingIsDrawnOutsideThePaintArea)
{
    Canvas canvas(64, 64, kWhite);
    CControlUI control;
    control.SetPos(kItem);
    control.SetBkColor(0xFF00FF00);
    // The area starts at (50, 50), where the item's exclusive edges end, so the two touch without
    // sharing a pixel.
    control.DoPaint(canvas.Dc(), RECT{50, 50, 60, 60});
    EXPECT_EQ(canvas.CountNot(RECT{0, 0, 64, 64}, kWhite), 0);
}

// Three colours: the upper half runs from the first to the second, the
// lower half from the second to the third.
TEST(ControlBackgroundTest, ThreeColourGradientSplitsAtTheMiddle)
{
    Canvas canvas(64, 64, kWhite);
    CControlUI control;
    control.SetPos(RECT{0, 0, 64, 64});
    control.SetBkColor(0xFFFF0000);
    control.SetBkColor2(0xFF00FF00);
    control.SetBkColor3(0xFF0000FF);
    // Each half has 32 rows, so a channel moves by about 8 per row. Rows 31 and 32 lie on either
    // side of the split and must both be near green; 40 allows for about five rows of error.
    control.DoPaint(canvas.Dc(), RECT{0, 0, 64, 64});
    EXPECT_TRUE(NearRgb(canvas.At(32, 0), 0xFF0000, 40)) << Hex(canvas.At(32, 0));
    EXPECT_TRUE(NearRgb(canvas.At(32, 31), 0x00FF00, 40)) << Hex(canvas.At(32, 31));
    EXPECT_TRUE(NearRgb(canvas.At(32, 32), 0x00FF00, 40)) << Hex(canvas.At(32, 32));
    EXPECT_TRUE(NearRgb(canvas.At(32, 63), 0x0000FF, 40)) << Hex(canvas.At(32, 63));
}

TEST(ControlBackgroundTest, PictureThatFailsIsForgottenOneThatDrawsIsKept)
{
    CPaintManagerUI pm;
    ASSERT_NE(pm.AddImage(L"solid", drawingtest::MakeSolidBitmap(40, 40, 0xFF0000FF), 40, 40, false), nullptr);
    Canvas canvas(64, 64, kWhite);
    CControlUI good;
    CControlUI bad;
    good.SetManager(&pm, nullptr, false);
    bad.SetManager(&pm, nullptr, false);
    good.SetPos(kItem);
    bad.SetPos(kItem);
    good.SetBkImage(L"solid");
    bad.SetBkImage(L"no-such-picture.png");
    // The failing control paints the whole item and the good one only up to 30, so a white (40,
    // 40) also shows that the failed picture drew nothing.
    bad.DoPaint(canvas.Dc(), kItem);
    good.DoPaint(canvas.Dc(), RECT{0, 0, 30, 30});
    EXPECT_STREQ(bad.GetBkImage(), L"");
    EXPECT_STREQ(good.GetBkImage(), L"solid");
    EXPECT_EQ(Rgb(canvas.At(20, 20)), 0x0000FFu);
    EXPECT_EQ(canvas.At(40, 40), kWhite);
    good.SetManager(nullptr, nullptr, false);
    bad.SetManager(nullptr, nullptr, false);
}

// A floating control about 2^31 pixels high: its translucent colour,
// alpha picture and border show where the canvas shows them (the picture
// once reached AlphaBlend with the whole height).
TEST(ControlBackgroundTest, AControlTwoToTheThirtyOnePixelsHighPaintsWhatShows)
{
    CPaintManagerUI pm;
    // The red is already multiplied by its alpha, as AlphaBlend expects: full red at half strength
    // is stored as 0x80.
    ASSERT_NE(pm.AddImage(L"half", drawingtest::MakeSolidBitmap(8, 8, 0x80800000), 8, 8, true), nullptr);
    // Both heights still fit a signed 32-bit int: 0x7FFFFFFF for the first, 0x7FFFFFFE for the
    // second, whose top edge lies far above the canvas.
    for (const RECT& item : {RECT{0, 0, 40, 0x7FFFFFFF}, RECT{0, -0x3FFFFFFF, 40, 0x3FFFFFFF}}) {
        Canvas canvas(64, 64, 0xFF000000);
        CControlUI control;
        control.SetManager(&pm, nullptr, false);
        control.SetFloat(true);
        control.SetPos(item);
        control.SetBkColor(0x800000FF);
        control.SetBkImage(L"half");
        control.SetBorderSize(2);
        control.SetBorderColor(0xFF00FF00);
        // At (20, 30) the blue comes to 0x80 over black; the picture then keeps 127/255 of that,
        // about 0x40, and adds 0x80 of red, hence 0x800040.
        control.DoPaint(canvas.Dc(), RECT{0, 0, 64, 64});
        EXPECT_STREQ(control.GetBkImage(), L"half");
        // Blue at half over black, then red at half over that.
        EXPECT_TRUE(NearRgb(canvas.At(20, 30), 0xFF800040, 2)) << Hex(canvas.At(20, 30));
        EXPECT_EQ(Rgb(canvas.At(0, 30)), 0x00FF00u) << Hex(canvas.At(0, 30));
        EXPECT_EQ(canvas.At(50, 30), 0xFF000000u);
        control.SetManager(nullptr, nullptr, false);
    }
}

// Which border rule applies, seen at the middle of the left and top edges.
struct BorderCase
{
    // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* label;
    std::function<void(FocusableControl&)> setUp;
    uint32_t leftEdge;
    uint32_t topEdge;
};

const BorderCase kBorderCases[] = {
    {"NoColoursNoBorder", [](FocusableControl& c) { c.SetBorderSize(2); }, kWhite, kWhite},
    {"PlainBorder",
     [](FocusableControl& c) {
         c.SetBorderSize(1);
         c.SetBorderColor(0xFF112233);
     },
     0xFF112233, 0xFF112233},
    {"FocusColourOnlyWhileFocused",
     [](FocusableControl& c) {
         c.SetBorderSize(1);
         c.SetBorderColor(0xFF112233);
         c.SetFocusBorderColor(0xFF445566);
         c.Focus(true);
     },
     0xFF445566, 0xFF445566},
    {"UnfocusedUsesTheBorderColour",
     [](FocusableControl& c) {
         // Focus is not called here, so the focus colour is set but must not show.
         c.SetBorderSize(1);
         c.SetBorderColor(0xFF112233);
         c.SetFocusBorderColor(0xFF445566);
     },
     0xFF112233, 0xFF112233},
    {"SideSizesDrawOnlyThoseSides",
     [](FocusableControl& c) {
         c.SetBorderColor(0xFF112233);
         c.SetLeftBorderSize(1);
     },
     0xFF112233, kWhite},
    {"SideSizesIgnoreTheFocusColour",
     [](FocusableControl& c) {
         // A size given for one side takes the plain border colour even while the control is
         // focused, unlike the single size above.
         c.SetBorderColor(0xFF112233);
         c.SetFocusBorderColor(0xFF445566);
         c.SetTopBorderSize(1);
         c.Focus(true);
     },
     kWhite, 0xFF112233},
};

class BorderRuleTest : public ::testing::TestWithParam<BorderCase>
{};

TEST_P(BorderRuleTest, DrawsTheEdgesTheRuleSays)
{
    Canvas canvas(64, 64, kWhite);
    FocusableControl control;
    control.SetPos(kItem);
    GetParam().setUp(control);
    control.DoPaint(canvas.Dc(), RECT{0, 0, 64, 64});
    // The expected colours carry alpha 0xFF and the drawn ones 0, so both go through Rgb before
    // they are compared.
    EXPECT_EQ(Rgb(canvas.At(kItem.left, 30)), Rgb(GetParam().leftEdge)) << Hex(canvas.At(kItem.left, 30));
    EXPECT_EQ(Rgb(canvas.At(30, kItem.top)), Rgb(GetParam().topEdge)) << Hex(canvas.At(30, kItem.top));
    EXPECT_EQ(canvas.At(30, 30), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Cases, BorderRuleTest, ::testing::ValuesIn(kBorderCases),
                         [](const ::testing::TestParamInfo<BorderCase>& info) { return info.param.label; });

// Round corners clip the background and the border leaves the corner
// pixel itself untouched.
TEST(BorderRuleTest, RoundBorderLeavesTheCornersOut)
{
    Canvas canvas(64, 64, kWhite);
    FocusableControl control;
    control.SetPos(kItem);
    control.SetBkColor(0xFF00FF00);
    control.SetBorderSize(1);
    control.SetBorderColor(0xFF112233);
    control.SetBorderRound(SIZE{12, 12});
    control.DoPaint(canvas.Dc(), RECT{0, 0, 64, 64});
    EXPECT_EQ(canvas.At(kItem.left, kItem.top), kWhite);
    EXPECT_EQ(Rgb(canvas.At(kItem.left, 30)), 0x112233u) << Hex(canvas.At(kItem.left, 30));
    EXPECT_EQ(Rgb(canvas.At(30, 30)), 0x00FF00u);
    // One pixel in from the corner is still outside the curve: even for a radius of 6, centred on
    // (16, 16), it is more than 6 away. Neither the background nor the border may reach it.
    EXPECT_EQ(canvas.At(kItem.left + 1, kItem.top + 1), kWhite);
}

TEST(ControlColourTest, HueAdjustmentOnlyWhenAsked)
{
    CControlUI control;
    // A static setting, shared by every manager in the process. It is on from here, yet the first
    // check expects red unchanged because the control has not opted in.
    CPaintManagerUI::SetHSL(true, 120, 100, 100);
    const DWORD red = 0xFFFF0000;
    EXPECT_EQ(control.GetAdjustColor(red), red);
    control.SetColorHSL(true);
    // The expected value comes from the engine's own function, so this checks the switch and the
    // arguments passed on, not the colour arithmetic.
    EXPECT_EQ(control.GetAdjustColor(red), CRenderEngine::AdjustColor(red, 120, 100, 100));
    // Switched off again so that later tests are not tinted. The checks above are EXPECTs, which
    // do not return early; an ASSERT that failed would skip this line.
    CPaintManagerUI::SetHSL(false, 180, 100, 100);
}

} // namespace
