// The parser steps through ASCII on its own and crosses plain runs in
// blocks: it must find the same names, values and section ends as stepping
// with CharNextW and classifying with iswalnum would, whatever characters
// surround them, and its block search must stop at the first wanted unit
// without reading past the text's last aligned block.
#include "ui/resource/Markup.h"
#include "ui/resource/TextScan.h"

#include "tests/support/GuardedBuffer.h"
#include "tests/support/MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <random>
#include <string>

using namespace Veneer;
using markuptest::LastError;

namespace {

// Where an element name starting at text ends, stepping as CharNextW steps
// and classifying as the runtime does.
size_t ReferenceNameLength(const wchar_t* text)
{
    const wchar_t* end = text;
    while (*end == L'_' || *end == L':' || std::iswalnum(*end)) end = ::CharNextW(end);
    return static_cast<size_t>(end - text);
}

TEST(MarkupStep, EveryAsciiCharacterIsClassifiedAsTheRuntimeDoes)
{
    for (wchar_t ch = 1; ch < 128; ++ch) {
        const std::wstring name = std::wstring(L"a") + ch + L"b";
        const size_t length = ReferenceNameLength(name.c_str());
        if (length != name.size()) continue;
        CMarkup markup;
        ASSERT_TRUE(markup.Load((L"<" + name + L"/>").c_str())) << int(ch) << ": " << LastError(markup);
        EXPECT_EQ(name, markup.GetRoot().GetName()) << int(ch);
    }
}

// Names that mix ASCII with letters of other scripts, digits, signs and
// combining marks (which CharNextW may carry along with the character
// before them).
TEST(MarkupStep, NamesEndWhereCharNextAndIswalnumEndThem)
{
    const wchar_t* const names[] = {
        L"caf\u00e9", L"e\u0301t\u00e9", L"\u6309\u94ae1", L"x\u0301\u0302y", L"a\u00d7b",           L"\u0663\u0664",
        L"n\u20d0m",  L"a:b_c",          L"\u00aa\u00ba",  L"a\u00b2",        L"\u0410\u0431\u0432", L"a\u200bb",
    };
    for (const wchar_t* name : names) {
        const std::wstring text = std::wstring(L"<") + name + L" k=\"v\"/>";
        const size_t expected = ReferenceNameLength(name);
        CMarkup markup;
        const bool loaded = markup.Load(text.c_str());
        if (expected == 0) {
            EXPECT_FALSE(loaded) << "name " << testing::PrintToString(std::wstring(name));
            continue;
        }
        if (expected == std::wcslen(name)) {
            ASSERT_TRUE(loaded) << LastError(markup);
            EXPECT_EQ(std::wstring(name), markup.GetRoot().GetName());
            EXPECT_STREQ(L"v", markup.GetRoot().GetAttributeValue(L"k"));
        } else {
            // The rest of the name is read as an attribute without "=".
            EXPECT_FALSE(loaded);
            EXPECT_EQ(L"Error while parsing attributes", LastError(markup));
        }
    }
}

struct ValueCase
{
    const wchar_t* written;
    const wchar_t* decoded;
    bool preserveWhitespace;
};

// Values long enough to be crossed in blocks, with what ends a run (an
// entity, a collapsing space, the closing quote) at every distance from a
// block's edge, and characters that are not ASCII around them.
TEST(MarkupStep, ValuesDecodeAlikeWhereverTheirStopsFall)
{
    const ValueCase cases[] = {
        {L"\u6e38\u620f&amp;\u0301x", L"\u6e38\u620f&\u0301x", true},
        {L"a  b\u0301  c", L"a b\u0301 c", false},
        {L"a \t\nb", L"a \t\nb", true},
        {L"&lt;\u00e9&gt;&quot;&apos;&amp", L"<\u00e9>\"'&amp", true},
        {L"x&#65;y", L"x&#65;y", true},
    };
    for (const ValueCase& c : cases) {
        for (size_t pad = 0; pad < 24; ++pad) {
            const std::wstring lead(pad, L'p');
            const std::wstring text = L"<a v=\"" + lead + c.written + L"\">" + lead + c.written + L"</a>";
            CMarkup markup;
            markup.SetPreserveWhitespace(c.preserveWhitespace);
            ASSERT_TRUE(markup.Load(text.c_str())) << LastError(markup);
            const std::wstring expected = lead + c.decoded;
            EXPECT_EQ(expected, markup.GetRoot().GetAttributeValue(L"v")) << "pad " << pad;
            EXPECT_EQ(expected, markup.GetRoot().GetValue()) << "pad " << pad;
        }
    }
}

// A section ends at the first "->" or "?>" from its opening character on
// (so "<?>" is a whole section), even when a lone ">" comes first.
TEST(MarkupStep, SectionsEndAtTheirOwnCloseWhereverItFalls)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* rest; // what follows the section
    } sections[] = {
        {L"<!-->", L"<r/>"},     {L"<!-- > -- ->", L"<r/>"}, {L"<?>", L"<r/>"},
        {L"<? ? > ?>", L"<r/>"}, {L"<!-x>->", L"<r/>"},      {L"<?>?>", L"?><r/>"},
    };
    for (const auto& section : sections) {
        for (size_t pad = 0; pad < 20; ++pad) {
            const std::wstring text = std::wstring(pad, L' ') + section.text + L"<r/>";
            CMarkup markup;
            const bool loaded = markup.Load(text.c_str());
            if (std::wstring(section.rest) == L"<r/>") {
                ASSERT_TRUE(loaded) << testing::PrintToString(text) << LastError(markup);
                EXPECT_STREQ(L"r", markup.GetRoot().GetName());
            } else {
                EXPECT_FALSE(loaded);
                EXPECT_EQ(L"Expected start tag", LastError(markup));
                EXPECT_EQ(std::wstring(section.rest), markuptest::LastLocation(markup));
            }
        }
    }
}

// UTF-8 is decoded into a buffer sized for its bytes: the text's length is
// what the decoding gave, fewer units than bytes when the text is not ASCII.
TEST(MarkupStep, TextLengthIsTheDecodedLength)
{
    const std::wstring text = L"<\u7a97 \u6807=\"\u6e38\u620f\"/>";
    const std::string bytes = markuptest::Utf8(text);
    CMarkup markup;
    ASSERT_TRUE(markup.LoadFromMem(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned long>(bytes.size())))
        << LastError(markup);
    EXPECT_EQ(text.size(), markup.GetTextLength());
}

// A text of fewer units than half its bytes gives the rest of its buffer
// back before it is parsed; the elements then outgrow their first
// reservation, and every name, value and link must come through both moves.
TEST(MarkupStep, ShortenedTextKeepsEveryElement)
{
    const std::wstring value = L"\u6e38\u620f\u6e38\u620f\u6e38\u620f\u6e38\u620f";
    std::wstring text = L"<\u7a97>";
    const int children = 600;
    for (int i = 0; i < children; ++i) text += L"<\u6309 \u540d=\"" + value + L"\"/>";
    text += L"</\u7a97>";
    const std::string bytes = markuptest::Utf8(text);
    ASSERT_LT(text.size(), bytes.size() / 2);
    CMarkup markup;
    ASSERT_TRUE(markup.LoadFromMem(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned long>(bytes.size())))
        << LastError(markup);
    EXPECT_EQ(text.size(), markup.GetTextLength());
    int seen = 0;
    for (CMarkupNode node = markup.GetRoot().GetChild(); node.IsValid(); node = node.GetSibling(), ++seen) {
        ASSERT_STREQ(L"\u6309", node.GetName());
        ASSERT_EQ(value, node.GetAttributeValue(L"\u540d"));
        ASSERT_STREQ(L"\u7a97", node.GetParent().GetName());
    }
    EXPECT_EQ(children, seen);
}

// A random text of plain units and wanted ones, searched from every start,
// aligned every way and ending right before a no-access page.
TEST(TextScanFuzz, FindsTheFirstWantedUnitAndReadsNoFurther)
{
    std::mt19937 random(20261215u);
    const wchar_t alphabet[] = {L'a', L'b', L' ', L'"', L'&', L'<', L'\u6e38', L'\u0301', L'\xffff'};
    for (int round = 0; round < 300; ++round) {
        const size_t length = random() % 80;
        std::wstring text;
        for (size_t i = 0; i < length; ++i) text += random() % 4 == 0 ? alphabet[random() % 9] : L'x';
        const wchar_t a = alphabet[random() % 9], b = alphabet[random() % 9], c = alphabet[random() % 9];
        testsupport::GuardedBuffer buffer((length + 1) * sizeof(wchar_t));
        const auto* placed =
            reinterpret_cast<const wchar_t*>(buffer.Place(text.c_str(), (length + 1) * sizeof(wchar_t)));
        for (size_t start = 0; start <= length; ++start) {
            size_t expected = start;
            while (expected < length && text[expected] != a && text[expected] != b && text[expected] != c) ++expected;
            ASSERT_EQ(placed + expected, FindFirstOf(placed + start, a, b, c))
                << "round " << round << ", start " << start;
        }
    }
}

// Identifier runs of every length next to every kind of unit that ends them
// (signs, whitespace, non-ASCII letters and marks, the terminator), from
// every start and ending right before a no-access page.
TEST(TextScanFuzz, SkipsAsciiIdentifiersAndReadsNoFurther)
{
    std::mt19937 random(20261216u);
    const wchar_t alphabet[] = {L'a',  L'Z', L'0',      L'9',      L'_',      L':',      L'@',
                                L'[',  L'`', L'{',      L'/',      L'-',      L'=',      L' ',
                                L'\t', L'"', L'\u00e9', L'\u0301', L'\u6e38', L'\xff41', L'\x8030'};
    const size_t kinds = sizeof(alphabet) / sizeof(alphabet[0]);
    for (int round = 0; round < 300; ++round) {
        const size_t length = random() % 80;
        std::wstring text;
        for (size_t i = 0; i < length; ++i) text += random() % 3 == 0 ? alphabet[random() % kinds] : L'x';
        testsupport::GuardedBuffer buffer((length + 1) * sizeof(wchar_t));
        const auto* placed =
            reinterpret_cast<const wchar_t*>(buffer.Place(text.c_str(), (length + 1) * sizeof(wchar_t)));
        for (size_t start = 0; start <= length; ++start) {
            size_t expected = start;
            while (expected < length && (text[expected] < 128 && (text[expected] == L'_' || text[expected] == L':' ||
                                                                  std::iswalnum(text[expected]))))
                ++expected;
            ASSERT_EQ(placed + expected, SkipAsciiIdentifier(placed + start))
                << "round " << round << ", start " << start;
        }
    }
}

} // namespace
