// Text with inline markup: the tokens, then each tag drawn and compared
// with the same text written run by run with GDI, links and their
// rectangles, line breaking, alignment, measuring and clipping.
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/TimeLimit.h"
#include "ui/core/FontInfo.h"
#include "ui/render/FontSize.h"
#include "ui/render/HtmlMarkup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <iostream>
#include <string>

using namespace Veneer;
using namespace drawingtest;

namespace {

// Checks inline markup at two levels: the tokens read from a string, then what DrawHtmlText
// paints, measures and reports for whole texts. The token tests take one string each and look at
// its first token. The drawing tests share a fixture that holds a paint manager, its default font
// and that font's line height, and they compare the result with plain GDI output or with widths
// measured by GDI. Expected sizes are therefore worked out at run time from the same fonts, not
// written down as pixel numbers. Link rectangles and texts come back through arrays whose capacity
// goes in and whose used count comes out in the same variable.
const uint32_t kWhite = 0xFFFFFFFF;

// ---- Tokens

struct TokenCase
{
    // The reader starts at the first character and only one token is read, so anything after it is
    // there to show where the token stops.
    const wchar_t* text;
    bool raw;
    HtmlTokenKind kind;
    // Compared for OpenTag and CloseTag rows only; the 0 in the other rows is a filler.
    wchar_t tag;
    const wchar_t* tokenText; // Text and Space: the characters; OpenTag: the arguments
    // Characters consumed, counted from the start of text. It can exceed what the token holds: the
    // link row with two spaces before its address and one after yields 8 characters of argument
    // but ends at 14, past the spaces and the closing bracket.
    int nextOffset;
};

// For messages: printable ASCII kept, anything else as "?".
std::string Narrow(const wchar_t* text)
{
    // Each wide character adds exactly one narrow one, so positions in a message still match
    // offsets in the original text.
    std::string narrow;
    for (const wchar_t* p = text; *p != 0; ++p) narrow += *p < 128 && *p >= 32 ? static_cast<char>(*p) : '?';
    return narrow;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TokenCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const TokenCase& c, std::ostream* out)
{
    *out << '"' << Narrow(c.text) << '"' << (c.raw ? " raw" : "");
}

// Either kind of bracket may open a tag and either may close it, so the rows mix them on purpose.
// In the colour row the argument starts at offset 3 and is 9 characters long, and the closing
// bracket at 12 makes the next offset 13. A tag that never closes is text, and that text still
// ends at the space, hence length 2 for the unclosed link.
const TokenCase kTokenCases[] = {
    {L"plain text", false, HtmlTokenKind::Text, 0, L"plain", 5},
    {L" x", false, HtmlTokenKind::Space, 0, L" ", 1},
    {L"\nx", false, HtmlTokenKind::LineFeed, 0, L"", 1},
    {L"\r\n", false, HtmlTokenKind::Return, 0, L"", 1},
    {L"", false, HtmlTokenKind::End, 0, L"", 0},
    {L"<b>x", false, HtmlTokenKind::OpenTag, L'b', L"", 3},
    {L"{b}x", false, HtmlTokenKind::OpenTag, L'b', L"", 3},
    {L"<b}x", false, HtmlTokenKind::OpenTag, L'b', L"", 3},
    {L"{c #FFFF0000>x", false, HtmlTokenKind::OpenTag, L'c', L"#FFFF0000", 13},
    {L"<a  http://x >y", false, HtmlTokenKind::OpenTag, L'a', L"http://x", 14},
    {L"<i >", false, HtmlTokenKind::OpenTag, L'i', L"", 4},
    {L"</b>x", false, HtmlTokenKind::CloseTag, L'b', L"", 4},
    {L"{/c>", false, HtmlTokenKind::CloseTag, L'c', L"", 4},
    // Escapes write the bracket between the other two.
    {L"<{>x", false, HtmlTokenKind::Text, 0, L"{", 3},
    {L"<}>", false, HtmlTokenKind::Text, 0, L"}", 3},
    {L"{<}", false, HtmlTokenKind::Text, 0, L"<", 3},
    {L"{>}", false, HtmlTokenKind::Text, 0, L">", 3},
    // Not markup: written as text.
    {L"<B>x", false, HtmlTokenKind::Text, 0, L"<B>x", 4},
    {L"<ab>", false, HtmlTokenKind::Text, 0, L"<ab>", 4},
    {L"<a x", false, HtmlTokenKind::Text, 0, L"<a", 2},
    {L"< b>", false, HtmlTokenKind::Text, 0, L"<", 1},
    {L"</>", false, HtmlTokenKind::Text, 0, L"</>", 3},
    {L"</bb>", false, HtmlTokenKind::Text, 0, L"</bb>", 5},
    {L"a{", false, HtmlTokenKind::Text, 0, L"a{", 2},
    {L"ab<b>", false, HtmlTokenKind::Text, 0, L"ab", 2},
    {L"ab{/b}", false, HtmlTokenKind::Text, 0, L"ab", 2},
    {L"x<{>", false, HtmlTokenKind::Text, 0, L"x", 1},
    {L"\u4E2D\u6587<b>", false, HtmlTokenKind::Text, 0, L"\u4E2D\u6587", 2},
    // Raw text knows only its end marker.
    {L"<b>x y", true, HtmlTokenKind::Text, 0, L"<b>x", 4},
    {L"<{>", true, HtmlTokenKind::Text, 0, L"<{>", 3},
    {L"</r>x", true, HtmlTokenKind::CloseTag, L'r', L"", 4},
    {L"{/r}", true, HtmlTokenKind::CloseTag, L'r', L"", 4},
    {L"a</r>", true, HtmlTokenKind::Text, 0, L"a", 1},
    {L"<x</r}", true, HtmlTokenKind::Text, 0, L"<x</r}", 6},
};

class TokenTest : public ::testing::TestWithParam<TokenCase>
{};

TEST_P(TokenTest, ReadsTheToken)
{
    const TokenCase& c = GetParam();
    // The token's text and next are pointers into c.text, which is why the offset below can be had
    // by plain subtraction.
    const THtmlToken token = ReadHtmlToken(c.text, c.raw);
    EXPECT_EQ(static_cast<int>(c.kind), static_cast<int>(token.kind));
    EXPECT_EQ(c.nextOffset, token.next - c.text);
    if (c.kind == HtmlTokenKind::OpenTag || c.kind == HtmlTokenKind::CloseTag) {
        EXPECT_EQ(c.tag, token.tag);
    }
    // The token's text is not zero-terminated at its end, so it is compared through its length.
    // LineFeed, Return, End and CloseTag rows carry an empty tokenText that is not looked at.
    if (c.kind == HtmlTokenKind::Text || c.kind == HtmlTokenKind::Space || c.kind == HtmlTokenKind::OpenTag) {
        EXPECT_EQ(std::wstring(c.tokenText), std::wstring(token.text, static_cast<size_t>(token.length)));
    }
}

// Makes one test per row of the table; a new row needs nothing else to be run.
INSTANTIATE_TEST_SUITE_P(Markup, TokenTest, ::testing::ValuesIn(kTokenCases));

// ---- Drawing

struct TextRun
{
    const wchar_t* text;
    HFONT font;
    // A GDI colour keeps red in the lowest byte, while the markup and DrawHtmlText take alpha,
    // red, green and blue from the highest byte down. The markup's FFFF0000 is therefore RGB(255,
    // 0, 0) here.
    COLORREF color;
};

class HtmlTextTest : public ::testing::Test
{
protected:
    // The default font is read from the manager rather than chosen here, so face, size and
    // lineHeight describe whatever font unmarked text is drawn in.
    void SetUp() override
    {
        const TFontInfo* info = manager.GetDefaultFontInfo();
        normal = info->hFont;
        face = info->faceName;
        size = info->size;
        lineHeight = FontHeight(normal);
    }

    // The rectangle is a copy, so what DrawHtmlText does to it is lost here; tests that need the
    // changed rectangle call the engine directly or use Calc. Capacity goes in through count, and
    // the same variable returns the number of links recorded. With the defaults there are no
    // arrays and no room, so no link is recorded.
    int Draw(Canvas& canvas, RECT rc, const wchar_t* text, unsigned style = 0, DWORD color = 0xFF000000,
             RECT* rects = nullptr, CUiString* texts = nullptr, int capacity = 0)
    {
        int count = capacity;
        CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, rc, text, color, rects, texts, count, style);
        return count;
    }

    // With DT_CALCRECT the engine writes the extent into rc, which is returned. Nothing is
    // painted, so a canvas of 4 x 4 pixels serves for a text of any size.
    RECT Calc(const wchar_t* text, RECT rc, unsigned style = 0)
    {
        Canvas scratch(4, 4);
        int count = 0;
        CRenderEngine::DrawHtmlText(scratch.Dc(), &manager, rc, text, 0xFF000000, nullptr, nullptr, count,
                                    style | DT_CALCRECT);
        return rc;
    }

    // Height a font gives a line: cell height plus external leading. Every expected line position
    // in these tests rests on this sum, so it has to match what the layout uses. Measuring on a
    // scratch canvas leaves the font selected in the tested canvas alone.
    LONG FontHeight(HFONT font)
    {
        Canvas scratch(1, 1);
        SelectObject(scratch.Dc(), font);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(scratch.Dc(), &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    // Measures the string in one piece; a null font stands for the default one. Tests add the
    // widths of separate words and spaces where the layout also advances token by token.
    LONG Width(const wchar_t* text, HFONT font = nullptr)
    {
        Canvas scratch(1, 1);
        SelectObject(scratch.Dc(), font != nullptr ? font : normal);
        SIZE extent = {};
        GetTextExtentPoint32W(scratch.Dc(), text, static_cast<int>(wcslen(text)), &extent);
        return extent.cx;
    }

    // Asks the manager first and adds a font only when GetFont returns null. The font stays
    // registered afterwards, so a later FindFont for the same style succeeds whether or not any
    // markup asked for it.
    HFONT Variant(bool bold, bool underline, bool italic)
    {
        HFONT font = manager.GetFont(face, size, bold, underline, italic);
        return font != nullptr ? font : manager.AddFont(face, size, bold, underline, italic);
    }

    // What the layout should produce: runs side by side from (x, top), each
    // standing on the bottom of a line lineHigh pixels high.
    void DrawRuns(Canvas& canvas, LONG x, LONG top, LONG lineHigh, std::initializer_list<TextRun> runs)
    {
        // Opaque text would fill the cell behind each run and could wipe out the part of the
        // previous run that leans into it, as italics do.
        SetBkMode(canvas.Dc(), TRANSPARENT);
        for (const TextRun& run : runs) {
            SelectObject(canvas.Dc(), run.font);
            SetTextColor(canvas.Dc(), run.color);
            const int length = static_cast<int>(wcslen(run.text));
            TextOutW(canvas.Dc(), x, top + lineHigh - FontHeight(run.font), run.text, length);
            SIZE extent = {};
            // Measures with the font selected in the canvas, so this has to come after the
            // SelectObject of the same run. Both x and the canvas state carry over to the next
            // run.
            GetTextExtentPoint32W(canvas.Dc(), run.text, length, &extent);
            x += extent.cx;
        }
    }

    // Draws text and the expected runs on two canvases and compares them.
    void ExpectSameAs(const wchar_t* text, std::initializer_list<TextRun> runs, unsigned style = 0)
    {
        // The drawing rectangle begins at (4, 3), and DrawRuns below has to be given the same
        // origin.
        Canvas drawn(300, 60);
        Canvas expected(300, 60);
        Draw(drawn, RECT{4, 3, 300, 60}, text, style);
        LONG high = 0;
        // The line is as high as its tallest run. All runs are laid on this single line, so the
        // helper suits only texts that do not break.
        for (const TextRun& run : runs) high = FontHeight(run.font) > high ? FontHeight(run.font) : high;
        DrawRuns(expected, 4, 3, high, runs);
        const RECT all = {0, 0, 300, 60};
        // Guards against a comparison of two blank canvases, which would pass without showing
        // anything.
        ASSERT_GT(expected.CountNot(all, kWhite), 0);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 300; ++x) ASSERT_EQ(Hex(expected.At(x, y)), Hex(drawn.At(x, y))) << x << "," << y;
        }
    }

    CPaintManagerUI manager;
    // Handle taken from the manager's font information, so it is not deleted here and is usable
    // only while manager lives.
    HFONT normal = nullptr;
    CUiString face;
    int size = 0;
    // Unit for the expected heights and line positions of text in the default font.
    LONG lineHeight = 0;
};

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// The space is a token of its own, so the expected side writes it as a separate run. Writing the
// sentence in one call could place the second word differently.
TEST_F(HtmlTextTest, PlainTextIsWrittenRunByRun)
{
    ExpectSameAs(L"Hello there", {{L"Hello", normal, kBlack}, {L" ", normal, kBlack}, {L"there", normal, kBlack}});
}

TEST_F(HtmlTextTest, BoldInBraceForm)
{
    HFONT bold = Variant(true, false, false);
    ExpectSameAs(L"a{b}word{/b}", {{L"a", normal, kBlack}, {L"word", bold, kBlack}});
    EXPECT_TRUE(manager.FindFont(face, size, true, false, false));
}

TEST_F(HtmlTextTest, ColourTag)
{
    // The first text writes the colour with a leading number sign and the second without it; both
    // forms have to be read alike. After the closing tag the colour returns to the one before.
    ExpectSameAs(L"x<c #FFFF0000>red</c>y", {{L"x", normal, kBlack}, {L"red", normal, kRed}, {L"y", normal, kBlack}});
    ExpectSameAs(L"{c FF00FF00}g{/c}", {{L"g", normal, RGB(0, 255, 0)}});
}

TEST_F(HtmlTextTest, EscapesWriteBrackets)
{
    ExpectSameAs(L"<{>", {{L"{", normal, kBlack}});
    // Each escape ends the text before it and forms a run of its own, so two letters and three
    // brackets around them become six runs with the last bracket.
    ExpectSameAs(L"a<}>b{<}c{>}", {{L"a", normal, kBlack},
                                   {L"}", normal, kBlack},
                                   {L"b", normal, kBlack},
                                   {L"<", normal, kBlack},
                                   {L"c", normal, kBlack},
                                   {L">", normal, kBlack}});
}

TEST_F(HtmlTextTest, RawTextWritesTags)
{
    // Inside raw text the bold tags are plain characters and make one run in the default font. The
    // raw part is opened with one kind of bracket and closed with the other.
    ExpectSameAs(L"<r><b>x</b>{/r}y", {{L"<b>x</b>", normal, kBlack}, {L"y", normal, kBlack}});
}

TEST_F(HtmlTextTest, UnderlineAndItalicVariants)
{
    HFONT underline = Variant(false, true, false);
    HFONT italic = Variant(false, false, true);
    // The tag i means italic when it has no argument. With an argument it names a picture, which
    // the picture tests further down rely on.
    ExpectSameAs(L"<u>u</u><i>i</i>n", {{L"u", underline, kBlack}, {L"i", italic, kBlack}, {L"n", normal, kBlack}});
}

// A style already in force is pushed again, so each closing tag pops what
// its own opening tag pushed.
TEST_F(HtmlTextTest, NestedStylesCloseInOrder)
{
    HFONT bold = Variant(true, false, false);
    HFONT underline = Variant(false, true, false);
    // If the inner opening tag pushed nothing because bold is already on, the first closing tag
    // would end the outer bold and y would come out in the default font.
    ExpectSameAs(L"<b><b>x</b>y</b>z", {{L"x", bold, kBlack}, {L"y", bold, kBlack}, {L"z", normal, kBlack}});
    ExpectSameAs(L"<u><u>x</u>y</u>z", {{L"x", underline, kBlack}, {L"y", underline, kBlack}, {L"z", normal, kBlack}});
}

TEST_F(HtmlTextTest, FontTagByNumberOrByFace)
{
    // The first font added to this manager, which is why the tag below can refer to it by number
    // 0. Adding another font before it would shift that number.
    HFONT big = manager.AddFont(face, 30, false, false, false);
    ASSERT_NE(nullptr, big);
    ExpectSameAs(L"a<f 0>B</f>c", {{L"a", normal, kBlack}, {L"B", big, kBlack}, {L"c", normal, kBlack}});
    // The line holds only the large font, and measuring starts at 0, so the bottom equals that
    // font's height.
    EXPECT_EQ(FontHeight(big), Calc(L"<f 0>B</f>", RECT{0, 0, 300, 100}).bottom);

    const std::wstring faceTag = L"<f " + std::wstring(face.GetData()) + L" 24 Bold ITALIC>x</f>";
    // Measuring is enough to make the manager register the font a tag names. The style words are
    // matched whatever their case, as the mixed spelling in the tag shows.
    Calc(faceTag.c_str(), RECT{0, 0, 300, 100});
    EXPECT_TRUE(manager.FindFont(face, 24, true, false, true));
    // A face without a size gets size 10, not the size of the default font.
    const std::wstring defaultSize = L"<f " + std::wstring(face.GetData()) + L">x</f>";
    Calc(defaultSize.c_str(), RECT{0, 0, 300, 100});
    EXPECT_TRUE(manager.FindFont(face, 10, false, false, false));
}

// Sizes beyond the bound, either way, are cut to it: a 65535-pixel font
// took seconds to draw.
TEST_F(HtmlTextTest, FontTagSizesAreBounded)
{
    // 99999999999 does not fit in 32 bits, so the bound has to hold even where the number itself
    // would overflow. 255 and 256 are expected unchanged, which also means that kMaxFontSize may
    // not drop below 256 without changing this table.
    const struct
    {
        const wchar_t* size;
        int bounded;
    } cases[] = {{L"65535", kMaxFontSize}, {L"99999999999", kMaxFontSize}, {L"256", 256}, {L"255", 255}};
    for (const auto& c : cases) {
        const std::wstring tag = L"<f " + std::wstring(face.GetData()) + L" " + c.size + L">Wide text</f>";
        Canvas canvas(300, 300);
        testsupport::RunWithinTimeLimit(std::chrono::seconds(5), "font tag", [&] {
            Draw(canvas, RECT{0, 0, 300, 300}, tag.c_str());
        });
        EXPECT_TRUE(manager.FindFont(face, c.bounded, false, false, false)) << c.size;
    }
    // The size as written must not be registered either: the cut has to happen before the font is
    // made, not after.
    EXPECT_FALSE(manager.FindFont(face, 65535, false, false, false));
}

TEST_F(HtmlTextTest, XTagMovesRight)
{
    Canvas drawn(100, 30);
    Canvas expected(100, 30);
    Draw(drawn, RECT{0, 0, 100, 30}, L"<x 20>a");
    DrawRuns(expected, 20, 0, lineHeight, {{L"a", normal, kBlack}});
    // Only the bounds of the ink are compared, which is enough to show where the letter starts.
    const RECT want = expected.InkBounds(kWhite);
    const RECT got = drawn.InkBounds(kWhite);
    EXPECT_TRUE(EqualRect(&want, &got));
}

TEST_F(HtmlTextTest, SelectionHasTheSelectedBackground)
{
    manager.SetDefaultSelectedBkColor(0xFF3366CC);
    Canvas canvas(100, 30);
    Draw(canvas, RECT{0, 0, 100, 30}, L"a<s>sel</s>b");
    // GDI fills may leave the alpha byte 0, so the colour is counted both with alpha 0 and with
    // alpha FF. A single pixel cannot match both, so the sum counts nothing twice.
    auto selected = [&canvas](const RECT& area) {
        return canvas.CountEqual(area, 0x003366CC) + canvas.CountEqual(area, 0xFF3366CC);
    };
    const LONG start = Width(L"a");
    const LONG end = start + Width(L"sel");
    // The letters cover part of the background, so more than half of the area is asked for and not
    // all of it.
    EXPECT_GT(selected(RECT{start, 0, end, lineHeight}), (end - start) * lineHeight / 2);
    EXPECT_EQ(0, selected(RECT{0, 0, start, 30}));
    EXPECT_EQ(0, selected(RECT{end, 0, 100, 30}));
}

// ---- Lines

struct HeightCase
{
    const wchar_t* text;
    unsigned style;
    int lines; // expected height in default lines
    int extra; // plus pixels
};

TEST_F(HtmlTextTest, LineBreaksAndParagraphs)
{
    // Expected height is lines times lineHeight plus extra, so a paragraph with 5 pixels of
    // spacing followed by more text is 2 lines plus 5. A carriage return with a line feed counts
    // as one break. The y rows have 0 lines because the tag sets the line height outright: 40
    // raises it and 2 makes it lower than the text.
    const HeightCase cases[] = {
        {L"one", 0, 1, 0},         {L"a<n>b", 0, 2, 0},  {L"a{n}b", DT_SINGLELINE, 1, 0}, {L"a\nb", 0, 2, 0},
        {L"a\r\nb\r\nc", 0, 3, 0}, {L"a\n\nb", 0, 3, 0}, {L"<p 5>a</p>b", 0, 2, 5},       {L"a<p>b</p>c", 0, 3, 0},
        {L"<y 40>a", 0, 0, 40},    {L"a<y 2>", 0, 0, 2},
    };
    for (const HeightCase& c : cases) {
        const RECT measured = Calc(c.text, RECT{0, 0, 300, 10}, c.style);
        EXPECT_EQ(c.lines * lineHeight + c.extra, measured.bottom) << Narrow(c.text);
    }
}

// The pixel amounts of the x, y and p tags are logical, like the rest of a
// skin; the stock default font already follows the system, so the text
// itself measures alike.
TEST_F(HtmlTextTest, TagPixelAmountsScaleWithTheWindow)
{
    // 192 is twice the base of 96 dots per inch, so 40 becomes 80, 2 becomes 4, 5 becomes 10 and
    // 20 becomes 40.
    manager.SetDpi(192);
    EXPECT_EQ(80, Calc(L"<y 40>a", RECT{0, 0, 300, 10}).bottom);
    EXPECT_EQ(4, Calc(L"a<y 2>", RECT{0, 0, 300, 10}).bottom);
    EXPECT_EQ(2 * lineHeight + 10, Calc(L"<p 5>a</p>b", RECT{0, 0, 300, 10}).bottom);
    EXPECT_EQ(40 + Width(L"a"), Calc(L"<x 20>a", RECT{0, 0, 300, 10}, DT_SINGLELINE).right);
    // 144 is one and a half times 96, so 20 becomes 30. The amount is scaled from the number in
    // the tag, not from the result at the earlier setting.
    manager.SetDpi(144);
    EXPECT_EQ(30 + Width(L"a"), Calc(L"<x 20>a", RECT{0, 0, 300, 10}, DT_SINGLELINE).right);
}

TEST_F(HtmlTextTest, CalcRectReportsTheExtent)
{
    // Only right and bottom follow the text; left and top stay as given, so the expected edges are
    // the origin plus the extent.
    const RECT wide = Calc(L"Hello", RECT{10, 20, 500, 30});
    EXPECT_EQ(10 + Width(L"Hello"), wide.right);
    EXPECT_EQ(20 + lineHeight, wide.bottom);
    EXPECT_EQ(10, wide.left);
    EXPECT_EQ(20, wide.top);
    // Cut where the line is full.
    const RECT narrow = Calc(L"Hello", RECT{0, 0, 12, 30}, DT_SINGLELINE);
    EXPECT_GT(narrow.right, 0);
    EXPECT_LE(narrow.right, 12);
    EXPECT_EQ(lineHeight, narrow.bottom);
    // Measuring draws nothing.
    Canvas canvas(100, 30);
    // The engine is called directly because Calc measures on a canvas of its own, which cannot be
    // inspected afterwards.
    int count = 0;
    RECT rc = {0, 0, 100, 30};
    CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, rc, L"Hello", 0xFF000000, nullptr, nullptr, count, DT_CALCRECT);
    EXPECT_EQ(0, canvas.CountNot(RECT{0, 0, 100, 30}, kWhite));
}

TEST_F(HtmlTextTest, LongRunsWrapByCharacterOrByWord)
{
    // Room for the first word, the space and one letter of the second word. Breaking by word moves
    // all of bbb to the next line and gives two link entries. Breaking by character leaves one b
    // behind and gives three, since the second link then has a piece on each line.
    const LONG width = Width(L"aaa b") + 1;
    RECT rects[4] = {};
    CUiString texts[4];
    Canvas canvas(200, 100);
    EXPECT_EQ(2, Draw(canvas, RECT{0, 0, width, 100}, L"<a 1>aaa</a> <a 2>bbb</a>", DT_WORDBREAK, 0xFF000000, rects,
                      texts, 4));
    EXPECT_EQ(0, rects[1].left);
    EXPECT_EQ(Width(L"bbb", Variant(false, true, false)), rects[1].right);
    EXPECT_EQ(lineHeight, rects[1].top);
    EXPECT_EQ(2 * lineHeight, rects[1].bottom);
    // Without word breaking the second word is split.
    EXPECT_EQ(3, Draw(canvas, RECT{0, 0, width, 100}, L"<a 1>aaa</a> <a 2>bbb</a>", 0, 0xFF000000, rects, texts, 4));
    // Entry 2 is the rest of the split link, so it repeats that link's text and lies one line
    // lower than entry 1.
    EXPECT_STREQ(L"2", texts[2]);
    EXPECT_EQ(0, rects[1].top);
    EXPECT_EQ(lineHeight, rects[2].top);
    // A word longer than the line is cut even when breaking by word.
    EXPECT_EQ(2 * lineHeight, Calc(L"aaaaaaaaaa", RECT{0, 0, Width(L"aaaaaa"), 100}, DT_WORDBREAK).bottom);
    // A break after a non-letter inside a run.
    EXPECT_EQ(2 * lineHeight, Calc(L"aaa,bbb", RECT{0, 0, Width(L"aaa,bb"), 100}, DT_WORDBREAK).bottom);
}

// Every line takes at least one character, so a rectangle narrower than
// any character still ends.
TEST_F(HtmlTextTest, ANarrowRectangleTakesOneCharacterPerLine)
{
    EXPECT_EQ(4 * lineHeight, Calc(L"WWWW", RECT{0, 0, 1, 10}).bottom);
    EXPECT_EQ(4 * lineHeight, Calc(L"WWWW", RECT{0, 0, 1, 10}, DT_WORDBREAK).bottom);
    // With an ellipsis the number of lines is left open here; the point is that the layout ends
    // and takes at least one line.
    EXPECT_GE(Calc(L"WWWW", RECT{0, 0, 1, 10}, DT_END_ELLIPSIS).bottom, lineHeight);
}

TEST_F(HtmlTextTest, EllipsisReplacesTheLastTwoCharactersThatFit)
{
    const wchar_t* text = L"abcdefghij";
    // One pixel short of six letters, so the sixth cannot fit. If GDI reports that five do, the
    // text shown is abc followed by the three dots.
    const LONG width = Width(L"abcdef") - 1;
    Canvas scratch(1, 1);
    SelectObject(scratch.Dc(), normal);
    int fit = 0;
    SIZE extent = {};
    GetTextExtentExPointW(scratch.Dc(), text, 10, width, &fit, nullptr, &extent);
    // Two characters are taken off fit below; a smaller value would leave nothing to show or turn
    // negative in the cast.
    ASSERT_GT(fit, 2);
    const std::wstring shown(text, static_cast<size_t>(fit - 2));
    Canvas drawn(200, 30);
    Canvas expected(200, 30);
    Draw(drawn, RECT{0, 0, width, 30}, text, DT_SINGLELINE | DT_END_ELLIPSIS);
    DrawRuns(expected, 0, 0, lineHeight, {{shown.c_str(), normal, kBlack}});
    SelectObject(expected.Dc(), normal);
    TextOutW(expected.Dc(), Width(shown.c_str()), 0, L"...", 3);
    const RECT clip = {0, 0, width, 30};
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            POINT point = {x, y};
            // The dots may reach past the right edge. The expected canvas was written without
            // clipping, so pixels outside the rectangle are taken as white instead of read from
            // it.
            const uint32_t want = PtInRect(&clip, point) ? expected.At(x, y) : kWhite;
            ASSERT_EQ(Hex(want), Hex(drawn.At(x, y))) << x << "," << y;
        }
    }
}

// ---- Links

TEST_F(HtmlTextTest, LinksReportTheirTextAndRectangle)
{
    RECT rects[4] = {};
    CUiString texts[4];
    Canvas canvas(300, 40);
    EXPECT_EQ(1, Draw(canvas, RECT{5, 2, 300, 40}, L"see <a http://x>here</a> now", 0, 0xFF000000, rects, texts, 4));
    EXPECT_STREQ(L"http://x", texts[0]);
    // The link starts after the rectangle's own left edge of 5 and the widths of the word and the
    // space before it, measured apart as they are laid out. Its right edge uses the underlined
    // font, since links are drawn in that.
    const LONG left = 5 + Width(L"see") + Width(L" ");
    EXPECT_EQ(left, rects[0].left);
    EXPECT_EQ(2, rects[0].top);
    EXPECT_EQ(left + Width(L"here", Variant(false, true, false)), rects[0].right);
    EXPECT_EQ(2 + lineHeight, rects[0].bottom);
}

TEST_F(HtmlTextTest, LinksAreDrawnUnderlinedInTheLinkColour)
{
    manager.SetDefaultLinkFontColor(0xFF0000FF);
    HFONT underline = Variant(false, true, false);
    ExpectSameAs(L"<a x>go</a>!", {{L"go", underline, RGB(0, 0, 255)}, {L"!", normal, kBlack}});
}

TEST_F(HtmlTextTest, TheLinkUnderTheMouseAtTheLastPaintTakesTheHoverColour)
{
    manager.SetDefaultLinkFontColor(0xFF0000FF);
    manager.SetDefaultLinkHoverFontColor(0xFFFF0000);
    // The mouse position comes from the manager, so the entry below is built around whatever point
    // it reports.
    const POINT mouse = manager.GetMousePos();
    for (const bool sameText : {true, false}) {
        // The arrays are input as well as output: they hold the links of the previous paint. Entry
        // 0 is made to surround the mouse, and its text either matches the link about to be drawn
        // or does not. Only a match in both place and text may give the hover colour.
        RECT rects[2] = {{mouse.x - 2, mouse.y - 2, mouse.x + 2, mouse.y + 2}, {}};
        CUiString texts[2] = {sameText ? L"home" : L"away", L""};
        Canvas canvas(100, 30);
        EXPECT_EQ(1, Draw(canvas, RECT{0, 0, 100, 30}, L"<a home>link</a>", 0, 0xFF000000, rects, texts, 2));
        const RECT all = {0, 0, 100, 30};
        const int red = canvas.CountEqual(all, 0xFFFF0000) + canvas.CountEqual(all, 0x00FF0000);
        const int blue = canvas.CountEqual(all, 0xFF0000FF) + canvas.CountEqual(all, 0x000000FF);
        EXPECT_EQ(sameText, red > 0) << red;
        EXPECT_EQ(sameText, blue == 0) << blue;
    }
}

TEST_F(HtmlTextTest, ALinkAcrossLinesGetsAnEntryPerLine)
{
    RECT rects[3] = {};
    CUiString texts[3];
    Canvas canvas(200, 100);
    const LONG width = Width(L"aaa ") + 2;
    EXPECT_EQ(2, Draw(canvas, RECT{0, 0, width, 100}, L"<a L>aaa bbb</a>", DT_WORDBREAK, 0xFF000000, rects, texts, 3));
    EXPECT_STREQ(L"L", texts[0]);
    EXPECT_STREQ(L"L", texts[1]);
    HFONT underline = Variant(false, true, false);
    // The space at which the line breaks still belongs to the link, so the first rectangle
    // includes its width.
    EXPECT_EQ(Width(L"aaa", underline) + Width(L" ", underline), rects[0].right);
    EXPECT_EQ(0, rects[1].left);
    EXPECT_EQ(lineHeight, rects[1].top);
    EXPECT_EQ(Width(L"bbb", underline), rects[1].right);
    EXPECT_EQ(2 * lineHeight, rects[1].bottom);
}

TEST_F(HtmlTextTest, LinksBeyondTheEntriesGivenAreNotRecorded)
{
    RECT rects[1] = {};
    CUiString texts[1];
    Canvas canvas(200, 30);
    EXPECT_EQ(1, Draw(canvas, RECT{0, 0, 200, 30}, L"<a 1>x</a> <a 2>y</a>", 0, 0xFF000000, rects, texts, 1));
    EXPECT_STREQ(L"1", texts[0]);
    // With no arrays and a capacity of 0 the link is drawn but not reported.
    EXPECT_EQ(0, Draw(canvas, RECT{0, 0, 200, 30}, L"<a 1>x</a>"));
}

// ---- Pictures

class HtmlImageTest : public HtmlTextTest
{
protected:
    void SetUp() override
    {
        // Has to run first, because the tall picture below is sized from lineHeight.
        HtmlTextTest::SetUp();
        std::vector<uint32_t> frames;
        // One row of three frames, each 10 x 10: red, green and blue from left to right, so the
        // colour at a point tells which frame was drawn.
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 30; ++x) frames.push_back(x < 10 ? 0xFFFF0000 : (x < 20 ? 0xFF00FF00 : 0xFF0000FF));
        }
        ASSERT_NE(nullptr, manager.AddImage(L"frames", MakeBitmap(30, 10, frames), 30, 10, false));
        ASSERT_NE(nullptr,
                  manager.AddImage(L"tall", MakeSolidBitmap(5, 3 * lineHeight, 0xFF808080), 5, 3 * lineHeight, false));
    }
};

struct FrameCase
{
    const wchar_t* text;
    uint32_t color;
};

TEST_F(HtmlImageTest, DrawsTheChosenFrame)
{
    // The first number is how many frames the picture is split into and the second is the frame to
    // show, counted from 0. With 3 and 1 the 30-pixel picture is cut into frames of 10 and the
    // green one is drawn.
    const FrameCase cases[] = {
        {L"<i frames 3 1>", 0xFF00FF00},  {L"<i frames 3>", 0xFFFF0000},
        {L"<i frames 3 5>", 0xFFFF0000}, // an index out of range is 0
        {L"<i frames 3 -1>", 0xFFFF0000}, {L"<i file='frames' 3 2>", 0xFF0000FF},
        {L"{i frames 0 0}", 0xFFFF0000}, // count below 1 is 1: the whole picture
    };
    for (const FrameCase& c : cases) {
        Canvas canvas(60, 40);
        Draw(canvas, RECT{0, 0, 60, 40}, c.text);
        EXPECT_EQ(Hex(c.color), Hex(canvas.At(1, 1))) << std::string(c.text, c.text + wcslen(c.text));
        // The one row written with a brace is the one that draws the whole picture. Another row
        // starting with a brace would be checked as a whole picture too.
        const bool whole = c.text[0] == L'{';
        // x = 15 lies beyond a single frame of 10 pixels, so it stays white unless the whole
        // picture is drawn, where it falls in the green frame.
        EXPECT_EQ(Hex(whole ? 0xFF00FF00 : kWhite), Hex(canvas.At(15, 5)));
    }
}

TEST_F(HtmlImageTest, PicturesShapeTheLine)
{
    // A picture lower than the line is centred in it.
    Canvas canvas(100, 60);
    Draw(canvas, RECT{0, 0, 100, 60}, L"<i tall>ab<i frames 3 1>");
    const LONG tall = 3 * lineHeight;
    EXPECT_EQ(Hex(0xFF808080), Hex(canvas.At(2, tall - 1)));
    // The tall picture is 5 pixels wide and the two letters follow it, so the small frame starts
    // here.
    const LONG x = 5 + Width(L"ab");
    const LONG top = (tall - 10) / 2;
    EXPECT_EQ(Hex(0xFF00FF00), Hex(canvas.At(x, top)));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(x, top - 1)));
    EXPECT_EQ(tall, Calc(L"<i tall>ab<i frames 3 1>", RECT{0, 0, 100, 60}).bottom);
    // A picture that does not fit goes to the next line.
    EXPECT_EQ(20, Calc(L"<i frames 3><i frames 3><i frames 3>", RECT{0, 0, 25, 60}).bottom);
    // Missing pictures take no room.
    EXPECT_EQ(0, Calc(L"<i nothing.png>", RECT{0, 0, 25, 60}).bottom);
    EXPECT_EQ(Width(L"a"), Calc(L"<i nothing.png>a", RECT{0, 0, 25, 60}).right);
}

// ---- Alignment, clipping, bad input

TEST_F(HtmlTextTest, ASingleCentredLineNarrowsTheRectangle)
{
    Canvas canvas(200, 40);
    RECT rc = {0, 0, 200, 40};
    int count = 0;
    // Called directly because the narrowed rectangle is the result under test. A text 20 wide in
    // 200 pixels would give left = 90 and right = 110.
    CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, rc, L"Hi", 0xFF000000, nullptr, nullptr, count,
                                DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const LONG width = Width(L"Hi");
    EXPECT_EQ((200 - width) / 2, rc.left);
    EXPECT_EQ(rc.left + width, rc.right);
    EXPECT_EQ((40 - lineHeight) / 2, rc.top);
    EXPECT_EQ(rc.top + lineHeight, rc.bottom);
    const RECT ink = canvas.InkBounds(kWhite);
    EXPECT_GE(ink.left, rc.left);
    EXPECT_LE(ink.right, rc.right);

    RECT right = {0, 0, 200, 40};
    CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, right, L"Hi", 0xFF000000, nullptr, nullptr, count,
                                DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    EXPECT_EQ(200 - width, right.left);
    EXPECT_EQ(40 - lineHeight, right.top);
}

TEST_F(HtmlTextTest, CentredLinesAreEachCentred)
{
    Canvas canvas(200, 60);
    Draw(canvas, RECT{0, 0, 200, 60}, L"aa\nbbbbbb", DT_CENTER);
    // The array literals decay to pointers in make_pair, so both pairs have the same type and can
    // share one list. The number is the line's index from the top.
    for (const auto& line : {std::make_pair(0, L"aa"), std::make_pair(1, L"bbbbbb")}) {
        const LONG width = Width(line.second);
        const LONG top = line.first * lineHeight;
        Canvas part(200, 60);
        // Copies one line to a blank canvas at the same height, so that the ink bounds are those
        // of this line alone and not of both together.
        BitBlt(part.Dc(), 0, top, 200, lineHeight, canvas.Dc(), 0, top, SRCCOPY);
        const RECT ink = part.InkBounds(kWhite);
        EXPECT_GE(ink.left, (200 - width) / 2) << line.first;
        EXPECT_LE(ink.right, (200 - width) / 2 + width + 1) << line.first;
    }
    // Without this the ink of the centred lines would be counted in the bounds below.
    canvas.Fill(kWhite);
    Draw(canvas, RECT{0, 0, 200, 60}, L"aa", DT_RIGHT);
    EXPECT_LE(canvas.InkBounds(kWhite).right, 200);
    EXPECT_GE(canvas.InkBounds(kWhite).left, 200 - Width(L"aa"));
}

TEST_F(HtmlTextTest, DrawsOnlyInsideTheRectangleAndRestoresTheClip)
{
    Canvas canvas(100, 40);
    // A rounded region differs from its bounding box, so a clip restored merely as a rectangle
    // would fail the comparison at the end.
    HRGN round = CreateRoundRectRgn(0, 0, 90, 40, 10, 10);
    SelectClipRgn(canvas.Dc(), round);
    // The first W starts 5 pixels before the right edge and is cut there.
    Draw(canvas, RECT{10, 5, 30, 12}, L"<x 15>WWWW", DT_SINGLELINE);
    const RECT ink = canvas.InkBounds(kWhite);
    // The x tag moves the start from 10 to 25, which leaves 5 pixels before the right edge at 30.
    EXPECT_GE(ink.left, 25);
    EXPECT_EQ(30, ink.right);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 12);
    HRGN after = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn needs an existing region to copy into. It returns 1 when a clip region is set and
    // 0 when there is none.
    ASSERT_EQ(1, GetClipRgn(canvas.Dc(), after));
    EXPECT_TRUE(EqualRgn(round, after));
    DeleteObject(after);
    DeleteObject(round);

    // A context that had no clip region has to have none afterwards; one that merely covers the
    // whole surface would still count as a change.
    Canvas unclipped(10, 10);
    Draw(unclipped, RECT{0, 0, 5, 5}, L"x");
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, GetClipRgn(unclipped.Dc(), none));
    DeleteObject(none);
}

// Lines that start below the rectangle are not laid out when drawing.
TEST_F(HtmlTextTest, StopsBelowTheRectangle)
{
    RECT rects[3] = {};
    CUiString texts[3];
    Canvas canvas(100, 100);
    // The rectangle is exactly one line high, so the links on the second and third lines are
    // neither drawn nor reported.
    EXPECT_EQ(1, Draw(canvas, RECT{0, 0, 100, lineHeight}, L"<a 1>x</a><n><a 2>y</a><n><a 3>z</a>", 0, 0xFF000000,
                      rects, texts, 3));
    int count = 3;
    RECT rc = {0, 0, 100, lineHeight};
    CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, rc, L"<a 1>x</a><n><a 2>y</a><n><a 3>z</a>", 0xFF000000, rects,
                                texts, count, DT_CALCRECT);
    // Measuring has to see the whole text to find its height, so it goes past the bottom and
    // reports all three links.
    EXPECT_EQ(3, count);
}

TEST_F(HtmlTextTest, NothingForNullTextManagerOrEmptyRectangle)
{
    Canvas canvas(50, 30);
    RECT rects[2] = {};
    CUiString texts[2];
    const RECT all = {0, 0, 50, 30};
    int count = 2;
    RECT rc = {0, 0, 50, 30};
    CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, rc, nullptr, 0xFF000000, rects, texts, count, 0);
    EXPECT_EQ(0, count);
    // Each call writes its result into count, so the capacity is set again to show that the next 0
    // comes from the call itself.
    count = 2;
    CRenderEngine::DrawHtmlText(canvas.Dc(), nullptr, rc, L"<a x>x</a>", 0xFF000000, rects, texts, count, 0);
    EXPECT_EQ(0, count);
    count = 2;
    // Left equals right, so the rectangle has height but no width.
    RECT empty = {10, 10, 10, 30};
    CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, empty, L"<a x>x</a>", 0xFF000000, rects, texts, count, 0);
    EXPECT_EQ(0, count);
    // Has to come before the last draw, which does write text on this canvas.
    EXPECT_EQ(0, canvas.CountNot(all, kWhite));
    // Unbalanced and stray tags do no harm.
    EXPECT_EQ(0, Draw(canvas, rc, L"</b></b></c></f></a></p></s><b><u><i>x{c #1"));
}

TEST_F(HtmlImageTest, ARichSample)
{
    Canvas canvas(320, 90, 0xFFF4F4F4);
    RECT rects[4] = {};
    CUiString texts[4];
    const std::wstring text = L"Welcome to <b>Velmora</b>! <c #FFCC0000>Red</c>, <u>under</u>, <i>italic</i>, "
                              L"<a home>a link</a> and <s>selected</s> text.<n><f " +
                              std::wstring(face.GetData()) +
                              L" 20 bold>Big</f> <i frames 3 1> <c #FF008000>{b}green bold{/b}</c> <x 10>"
                              L"<r><raw></r> <{> <}> \u4E2D\u6587\u6587\u5B57";
    // A link that wraps is reported once per line, so the number depends on the font's widths and
    // only a minimum is asked for.
    EXPECT_GE(Draw(canvas, RECT{4, 4, 316, 86}, text.c_str(), DT_WORDBREAK, 0xFF202020, rects, texts, 4), 1);
    // The saved picture is for looking at; no assertion here compares its pixels.
    canvas.SavePng(L"html_sample.png");
}

} // namespace
