// The label's effect mode: GDI+ text with a gradient fill, an outline and a
// drop shadow, checked by where its ink lands and in which colours.
#include "tests/ui/controls/LabelButtonFixture.h"

#include <cstdlib>

using namespace Veneer;
using namespace labeltest;
using drawingtest::NearRgb;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr RECT kWhole = {0, 0, 200, 60};

class LabelEffectTest : public LabelButtonTest
{
protected:
    void SetUp() override
    {
        LabelButtonTest::SetUp();
        m_font = window.pm.GetCustomFontCount();
        ASSERT_NE(window.pm.AddFont(L"Tahoma", 28, true, false, false), nullptr);
    }

    // An opaque effect label over the whole canvas, in a large font.
    CLabelUI* EffectLabel(const wchar_t* attributes)
    {
        CLabelUI* label = Attach(new CLabelUI);
        label->SetPos(kWhole);
        label->SetFont(m_font);
        label->ApplyAttributeList(L"enabledeffect=\"true\" text=\"HHHH\" textcolor=\"#FFC00000\" "
                                  L"transtext=\"255\" transtext1=\"255\" textpadding=\"20,0,0,0\"");
        label->ApplyAttributeList(attributes);
        return label;
    }

    int CountNear(uint32_t color, int tolerance = 24) const
    {
        int n = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (NearRgb(canvas.At(x, y), color, tolerance)) ++n;
        return n;
    }

    int m_font = 0;
};

TEST_F(LabelEffectTest, TextIsDrawnFromTheEffectTextInsideTheArea)
{
    CLabelUI* label = EffectLabel(L"");
    Paint(*label);
    const RECT ink = canvas.InkBounds(kWhite);
    ASSERT_LT(ink.left, ink.right) << "no ink";
    EXPECT_GE(ink.left, 20);
    EXPECT_GT(CountNear(0xFFC00000), 0);
    // Near alignment and centred lines.
    EXPECT_LE(ink.left, 30);
    EXPECT_LE(std::abs((ink.top + ink.bottom) - 60), 12);
}

TEST_F(LabelEffectTest, EmptyEffectTextDrawsNothing)
{
    CLabelUI* label = EffectLabel(L"");
    label->SetText(L"");
    Paint(*label);
    EXPECT_EQ(canvas.CountNot(kWhole, kWhite), 0);
}

// The control's own text plays no part while the mode is on.
TEST_F(LabelEffectTest, ControlTextIsNotDrawnInEffectMode)
{
    CLabelUI* label = Attach(new CLabelUI);
    label->ApplyAttributeList(L"text=\"HHHH\" enabledeffect=\"true\"");
    Paint(*label);
    EXPECT_EQ(canvas.CountNot(kWhole, kWhite), 0);
}

TEST_F(LabelEffectTest, DisabledLabelStillDrawsEffectText)
{
    CLabelUI* label = EffectLabel(L"");
    label->SetEnabled(false);
    Paint(*label);
    EXPECT_GT(CountNear(0xFFC00000), 0);
}

TEST_F(LabelEffectTest, OutlineWidensTheInkByAPixelOnEachSide)
{
    CLabelUI* label = EffectLabel(L"");
    Paint(*label);
    const RECT plain = canvas.InkBounds(kWhite);
    label->ApplyAttributeList(L"enabledstroke=\"true\" strokecolor=\"#FF0000C0\"");
    Paint(*label);
    const RECT outlined = canvas.InkBounds(kWhite);
    EXPECT_EQ(outlined.left, plain.left - 1);
    EXPECT_EQ(outlined.right, plain.right + 1);
    EXPECT_EQ(outlined.top, plain.top - 1);
    EXPECT_EQ(outlined.bottom, plain.bottom + 1);
    EXPECT_GT(CountNear(0xFF0000C0), 0);
}

TEST_F(LabelEffectTest, OutlineNeedsAColour)
{
    CLabelUI* label = EffectLabel(L"");
    Paint(*label);
    const RECT plain = canvas.InkBounds(kWhite);
    label->SetEnabledStroke(true);
    Paint(*label);
    const RECT outlined = canvas.InkBounds(kWhite);
    EXPECT_TRUE(::EqualRect(&plain, &outlined));
}

TEST_F(LabelEffectTest, ShadowIsDrawnAtTheOffset)
{
    CLabelUI* label = EffectLabel(L"");
    Paint(*label);
    const RECT plain = canvas.InkBounds(kWhite);
    label->ApplyAttributeList(L"enabledshadow=\"true\" textshadowcolora=\"#FF00A000\" transshadow=\"255\" "
                              L"transshadow1=\"255\" shadowoffset=\"5,135\"");
    Paint(*label);
    const RECT shadowed = canvas.InkBounds(kWhite);
    // x = -5 moves the shadow left, y = +5 moves it down.
    EXPECT_NEAR(shadowed.left, plain.left - 5, 1);
    EXPECT_NEAR(shadowed.bottom, plain.bottom + 5, 1);
    EXPECT_EQ(shadowed.right, plain.right);
    EXPECT_EQ(shadowed.top, plain.top);
    EXPECT_GT(CountNear(0xFF00A000), 0);
}

// A damaged skin can push the shadow billions of pixels away: it is left
// out and the text is still drawn.
TEST_F(LabelEffectTest, ShadowFarOutsideIsLeftOut)
{
    CLabelUI* label = EffectLabel(L"enabledshadow=\"true\" textshadowcolora=\"#FF00A000\" transshadow=\"255\" "
                                  L"transshadow1=\"255\" gradientlength=\"30000\" shadowoffset=\"2147483647,0\"");
    Paint(*label);
    EXPECT_EQ(CountNear(0xFF00A000), 0);
    EXPECT_GT(CountNear(0xFFC00000), 0);
}

TEST_F(LabelEffectTest, ShadowNeedsToBeEnabled)
{
    CLabelUI* label = EffectLabel(L"textshadowcolora=\"#FF00A000\" transshadow=\"255\" shadowoffset=\"5,135\"");
    Paint(*label);
    EXPECT_EQ(CountNear(0xFF00A000), 0);
}

// The text gradient runs down from y = 0 to the gradient length: the tops
// of the letters are nearer the first colour, their feet nearer the second.
TEST_F(LabelEffectTest, GradientRunsFromTheFirstColourToTheSecond)
{
    CLabelUI* label = EffectLabel(L"textcolor=\"#FFFF0000\" textcolor1=\"#FF0000FF\" gradientlength=\"60\"");
    Paint(*label);
    const RECT ink = canvas.InkBounds(kWhite);
    ASSERT_GT(ink.bottom - ink.top, 8);
    const auto redness = [&](int y) {
        long red = 0;
        long blue = 0;
        for (int x = ink.left; x < ink.right; ++x) {
            const uint32_t px = canvas.At(x, y);
            if (px == kWhite) continue;
            red += (px >> 16) & 0xFF;
            blue += px & 0xFF;
        }
        return red - blue;
    };
    EXPECT_GT(redness(ink.top + 2), redness(ink.bottom - 3));
}

TEST_F(LabelEffectTest, TranslucentTextLetsTheBackgroundThrough)
{
    CLabelUI* label = EffectLabel(L"textcolor=\"#FF000000\" transtext=\"128\" transtext1=\"128\"");
    Paint(*label);
    const RECT ink = canvas.InkBounds(kWhite);
    ASSERT_LT(ink.left, ink.right);
    EXPECT_EQ(CountNear(0xFF000000, 16), 0);
    EXPECT_GT(CountNear(0xFF808080, 16), 0);
}

TEST_F(LabelEffectTest, EveryRenderingHintDrawsText)
{
    for (int hint = 0; hint <= 5; ++hint) {
        CLabelUI* label = EffectLabel(L"");
        label->SetTextRenderingHintAntiAlias(hint);
        Paint(*label);
        EXPECT_GT(canvas.CountNot(kWhole, kWhite), 0) << "hint " << hint;
    }
}

// A zero-height area with no gradient length has no gradient to fill with.
TEST_F(LabelEffectTest, EmptyAreaDrawsNothing)
{
    CLabelUI* label = EffectLabel(L"");
    label->SetPos(RECT{20, 30, 180, 30});
    canvas.Fill(kWhite);
    label->PaintText(canvas.Dc());
    EXPECT_EQ(canvas.CountNot(kWhole, kWhite), 0);
}

} // namespace
