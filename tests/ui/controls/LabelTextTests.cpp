// Where a label's text lands for each alignment and padding, in which
// colour, and how the manager's default colours fill in.
#include "tests/ui/controls/LabelButtonFixture.h"

#include <cstdlib>
#include <cwchar>
#include <ostream>
#include <string>

using namespace Veneer;
using namespace labeltest;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
// Rounding of a centred position.
constexpr int kRounding = 2;

// The blank that a line of text leaves inside its own box (the extent GDI
// measures for it), as this machine draws it. The machine substitutes one
// of its fonts for the skin's; their side bearings and capital heights
// differ by several pixels, and some draw narrower than they measure.
struct TInkGaps
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

TInkGaps MeasureInkGaps(HFONT font, const wchar_t* text)
{
    drawingtest::Canvas line(200, 60);
    ::SetBkMode(line.Dc(), TRANSPARENT);
    ::SetTextColor(line.Dc(), RGB(0, 0, 0));
    HGDIOBJ old = ::SelectObject(line.Dc(), font);
    SIZE extent = {};
    ::GetTextExtentPoint32W(line.Dc(), text, static_cast<int>(wcslen(text)), &extent);
    RECT box = {0, 0, extent.cx, extent.cy};
    ::DrawTextW(line.Dc(), text, -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(line.Dc(), old);
    const RECT ink = line.InkBounds(kWhite);
    return {ink.left, ink.top, extent.cx - ink.right, extent.cy - ink.bottom};
}

enum class Horizontal { Left, Center, Right };
enum class Vertical { Top, Center, Bottom };

struct TPlacementCase
{
    const wchar_t* attributes;
    Horizontal horizontal;
    Vertical vertical;
};

const TPlacementCase kPlacementCases[] = {
    {L"", Horizontal::Left, Vertical::Center},
    {L"align=\"center\"", Horizontal::Center, Vertical::Center},
    {L"align=\"right\"", Horizontal::Right, Vertical::Top},
    {L"align=\"left top\"", Horizontal::Left, Vertical::Top},
    {L"align=\"bottom\"", Horizontal::Left, Vertical::Bottom},
    {L"align=\"right bottom\"", Horizontal::Right, Vertical::Bottom},
    {L"textpadding=\"30,6,20,4\"", Horizontal::Left, Vertical::Center},
    {L"textpadding=\"30,6,20,4\" align=\"right\"", Horizontal::Right, Vertical::Top},
    {L"textpadding=\"30,6,20,4\" align=\"bottom\"", Horizontal::Left, Vertical::Bottom},
};

void PrintTo(const TPlacementCase& c, std::ostream* os)
{
    std::string text;
    for (const wchar_t* p = c.attributes; *p; ++p) text += static_cast<char>(*p);
    *os << "'" << text << "'";
}

class LabelPlacementTest : public LabelButtonTest, public ::testing::WithParamInterface<TPlacementCase>
{};

TEST_P(LabelPlacementTest, InkSitsWhereTheAlignmentPutsItInsideThePaddedArea)
{
    CLabelUI* label = Attach(new CLabelUI);
    label->ApplyAttributeList(L"text=\"HHHH\" textcolor=\"#FF000000\"");
    label->ApplyAttributeList(GetParam().attributes);
    const RECT pad = label->GetTextPadding();
    const RECT area = {kItem.left + pad.left, kItem.top + pad.top, kItem.right - pad.right, kItem.bottom - pad.bottom};
    Paint(*label);
    const RECT ink = canvas.InkBounds(kWhite);
    ASSERT_LT(ink.left, ink.right) << "no ink";
    EXPECT_GE(ink.left, area.left);
    EXPECT_LE(ink.right, area.right);
    EXPECT_GE(ink.top, area.top);
    EXPECT_LE(ink.bottom, area.bottom);

    // One line of capitals: never taller than the font.
    const TFontInfo* font = window.pm.GetFontInfo(-1);
    const int lineHeight = font->metrics.tmHeight;
    EXPECT_LE(ink.bottom - ink.top, lineHeight);

    // Aligned to an edge, the line's box touches it: the ink keeps the
    // blank the font leaves inside the box there, give or take a pixel.
    const TInkGaps gaps = MeasureInkGaps(font->hFont, L"HHHH");
    switch (GetParam().horizontal) {
    case Horizontal::Left:
        EXPECT_LE(ink.left - area.left, gaps.left + 1);
        break;
    case Horizontal::Right:
        EXPECT_LE(area.right - ink.right, gaps.right + 1);
        break;
    case Horizontal::Center:
        EXPECT_LE(std::abs((ink.left + ink.right) - (area.left + area.right)),
                  std::abs(gaps.left - gaps.right) + kRounding);
        break;
    }
    switch (GetParam().vertical) {
    case Vertical::Top:
        EXPECT_LE(ink.top - area.top, gaps.top + 1);
        break;
    case Vertical::Bottom:
        EXPECT_LE(area.bottom - ink.bottom, gaps.bottom + 1);
        break;
    case Vertical::Center:
        EXPECT_LE(std::abs((ink.top + ink.bottom) - (area.top + area.bottom)),
                  std::abs(gaps.top - gaps.bottom) + kRounding);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelPlacementTest, ::testing::ValuesIn(kPlacementCases));

// The label adds DT_SINGLELINE whatever its style: a text with word
// breaks stays on one line.
TEST_F(LabelButtonTest, LabelTextStaysOnOneLine)
{
    CLabelUI* label = Attach(new CLabelUI);
    label->ApplyAttributeList(L"text=\"HH HH HH HH HH HH HH HH HH HH HH HH HH HH HH\" textcolor=\"#FF000000\"");
    label->SetTextStyle(DT_WORDBREAK | DT_TOP);
    Paint(*label);
    const RECT ink = canvas.InkBounds(kWhite);
    EXPECT_LE(ink.bottom - ink.top, window.pm.GetFontInfo(-1)->metrics.tmHeight);
    EXPECT_LE(ink.right, kItem.right);
}

TEST_F(LabelButtonTest, EmptyTextDrawsNothing)
{
    CLabelUI* label = Attach(new CLabelUI);
    Paint(*label);
    EXPECT_EQ(canvas.CountNot(RECT{0, 0, canvas.Width(), canvas.Height()}, kWhite), 0);
}

TEST_F(LabelButtonTest, ZeroColoursTakeTheManagersDefaultsAtTheFirstPaint)
{
    window.pm.SetDefaultFontColor(0xFF123456);
    window.pm.SetDefaultDisabledColor(0xFF654321);
    CLabelUI* label = Attach(new CLabelUI);
    CLabelUI* kept = Attach(new CLabelUI);
    kept->SetAttribute(L"textcolor", L"#00FFFBF0");
    EXPECT_EQ(label->GetTextColor(), 0u);
    Paint(*label);
    Paint(*kept);
    EXPECT_EQ(label->GetTextColor(), 0xFF123456u);
    EXPECT_EQ(label->GetDisabledTextColor(), 0xFF654321u);
    EXPECT_EQ(kept->GetTextColor(), 0x00FFFBF0u);
}

int CountNear(const drawingtest::Canvas& canvas, uint32_t color)
{
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (drawingtest::NearRgb(canvas.At(x, y), color, 12)) ++n;
    return n;
}

TEST_F(LabelButtonTest, DisabledLabelUsesTheDisabledColour)
{
    CLabelUI* label = Attach(new CLabelUI);
    label->ApplyAttributeList(L"text=\"MMMM\" textcolor=\"#FF0000C0\" disabledtextcolor=\"#FFC00000\"");
    Paint(*label);
    EXPECT_GT(CountNear(canvas, 0xFF0000C0), 0);
    EXPECT_EQ(CountNear(canvas, 0xFFC00000), 0);
    label->SetEnabled(false);
    Paint(*label);
    EXPECT_EQ(CountNear(canvas, 0xFF0000C0), 0);
    EXPECT_GT(CountNear(canvas, 0xFFC00000), 0);
}

// Markup is read as markup only when asked for: its colour tag then
// colours the text, otherwise the tag is drawn as text in the label's
// colour.
TEST_F(LabelButtonTest, ShowHtmlDrawsMarkup)
{
    CLabelUI* label = Attach(new CLabelUI);
    label->ApplyAttributeList(L"text=\"{c #FF00A000}MMMM{/c}\" textcolor=\"#FF0000C0\"");
    Paint(*label);
    const RECT plain = canvas.InkBounds(kWhite);
    EXPECT_EQ(CountNear(canvas, 0xFF00A000), 0);
    EXPECT_GT(CountNear(canvas, 0xFF0000C0), 0);

    label->SetShowHtml(true);
    Paint(*label);
    const RECT markup = canvas.InkBounds(kWhite);
    EXPECT_GT(CountNear(canvas, 0xFF00A000), 0);
    EXPECT_EQ(CountNear(canvas, 0xFF0000C0), 0);
    EXPECT_LT(markup.right - markup.left, plain.right - plain.left);
    EXPECT_GE(markup.left, kItem.left);
    EXPECT_LE(markup.right, kItem.right);
}

} // namespace
