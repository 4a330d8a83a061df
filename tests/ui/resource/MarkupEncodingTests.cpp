// Decoding of markup bytes: UTF-8 with and without a byte-order mark,
// UTF-16 in both byte orders, the ANSI code page, and input that is cut
// short or lacks what its encoding needs. Inputs end at a no-access page, so
// any read past them faults.
#include "ui/resource/Markup.h"

#include "tests/support/GuardedBuffer.h"
#include "tests/support/MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veneer;
using markuptest::LastError;
using markuptest::LastLocation;
using markuptest::Utf16;
using markuptest::Utf8;

namespace {

// Chinese names and values, a Latin-1 letter and a character outside the
// basic plane (a surrogate pair in UTF-16).
const std::wstring kDocument = L"<\u7a97\u53e3 \u6807\u9898=\"\u6e38\u620f \u00e9\">\u503c &amp; \U0001F600"
                               L"<\u6309\u94ae/></\u7a97\u53e3>";

// Place puts the bytes against the no-access page, and the extra byte of capacity keeps the
// request above zero for an empty input. The buffer is destroyed on return, so a caller that then
// reads the tree also checks that the markup kept its own copy of the text.
bool LoadGuarded(CMarkup& markup, const std::string& bytes, int encoding)
{
    testsupport::GuardedBuffer buffer(bytes.size() + 1);
    const unsigned char* data = buffer.Place(bytes.data(), bytes.size());
    return markup.LoadFromMem(data, static_cast<unsigned long>(bytes.size()), encoding);
}

// The ASSERT leaves only this helper when the root is invalid, which avoids reading names through
// an empty node; the calling test carries on.
void ExpectDocument(const CMarkup& markup)
{
    CMarkupNode root = markup.GetRoot();
    ASSERT_TRUE(root.IsValid());
    EXPECT_STREQ(L"\u7a97\u53e3", root.GetName());
    EXPECT_STREQ(L"\u6e38\u620f \u00e9", root.GetAttributeValue(L"\u6807\u9898"));
    // Covers two things at once: the written &amp; comes back as a single character, and the
    // character outside the basic plane survives as its surrogate pair.
    EXPECT_STREQ(L"\u503c & \U0001F600", root.GetValue());
    EXPECT_STREQ(L"\u6309\u94ae", root.GetChild().GetName());
}

struct EncodingCase
{
    const char* name;
    std::string bytes;
    int encoding;
};

class MarkupEncoding : public testing::TestWithParam<EncodingCase>
{};

TEST_P(MarkupEncoding, DecodesTheSameTree)
{
    CMarkup markup;
    ASSERT_TRUE(LoadGuarded(markup, GetParam().bytes, GetParam().encoding)) << LastError(markup);
    ExpectDocument(markup);
}

// Both UTF-16 rows pass the same constant, because the byte order is taken from the mark that
// Utf16 writes in front. The last row passes 7, which must be handled like UTF-16 and not be
// rejected.
INSTANTIATE_TEST_SUITE_P(
    All, MarkupEncoding,
    testing::Values(EncodingCase{"Utf8", Utf8(kDocument), MARKUP_ENCODING_UTF8},
                    EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF" + Utf8(kDocument), MARKUP_ENCODING_UTF8},
                    EncodingCase{"Utf16LittleEndian", Utf16(kDocument, false), MARKUP_ENCODING_UTF16},
                    EncodingCase{"Utf16BigEndian", Utf16(kDocument, true), MARKUP_ENCODING_UTF16},
                    EncodingCase{"AnyOtherNumberIsUtf16", Utf16(kDocument, true), 7}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST(MarkupUtf16, CallersBytesAreOnlyRead)
{
    // Big-endian input has to be byte-swapped for the parser. Comparing the block with this copy
    // afterwards would expose a swap done in the caller's memory.
    const std::string original = Utf16(kDocument, true);
    // Odd start: the block need not be aligned for wchar_t.
    std::vector<unsigned char> block(original.size() + 1);
    std::copy(original.begin(), original.end(), block.begin() + 1);
    CMarkup markup;
    ASSERT_TRUE(
        markup.LoadFromMem(block.data() + 1, static_cast<unsigned long>(original.size()), MARKUP_ENCODING_UTF16));
    ExpectDocument(markup);
    EXPECT_EQ(original, std::string(block.begin() + 1, block.end()));
}

class MarkupUtf16WithoutMark : public testing::TestWithParam<std::string>
{};

TEST_P(MarkupUtf16WithoutMark, Fails)
{
    // The markup starts with a loaded document, so the IsValid check at the end shows that a
    // failed load discards the earlier tree. The location is empty because no parsing took place.
    CMarkup markup(L"<previous/>");
    EXPECT_FALSE(LoadGuarded(markup, GetParam(), MARKUP_ENCODING_UTF16));
    EXPECT_EQ(L"Missing UTF-16 byte-order mark", LastError(markup));
    EXPECT_EQ(L"", LastLocation(markup));
    EXPECT_FALSE(markup.IsValid());
}

// A single 0xFF or 0xFE is only half a mark, and a UTF-8 mark does not count as one. The fourth
// input needs its explicit length of 8, since a string built from the bare literal would stop at
// the first NUL and hold just "<".
INSTANTIATE_TEST_SUITE_P(Inputs, MarkupUtf16WithoutMark,
                         testing::Values(std::string(), std::string("\xFF"), std::string("\xFE"),
                                         std::string("<\0a\0/\0>\0", 8), std::string("\xEF\xBB\xBF<a/>")));

TEST(MarkupUtf16, NullBlockHasNoMark)
{
    CMarkup markup;
    // The size claims 16 bytes, so the null pointer has to be noticed before the size is relied
    // on.
    EXPECT_FALSE(markup.LoadFromMem(nullptr, 16, MARKUP_ENCODING_UTF16));
    EXPECT_EQ(L"Missing UTF-16 byte-order mark", LastError(markup));
}

TEST(MarkupUtf16, MarkAloneIsAnEmptyDocument)
{
    CMarkup markup;
    EXPECT_TRUE(LoadGuarded(markup, "\xFE\xFF", MARKUP_ENCODING_UTF16));
    // IsValid tells that a load succeeded, not that there is an element: here it is true while the
    // root is not valid.
    EXPECT_TRUE(markup.IsValid());
    EXPECT_FALSE(markup.GetRoot().IsValid());
}

// A stray last byte is not a code unit and is left out.
TEST(MarkupUtf16, OddSizeDropsTheStrayByte)
{
    CMarkup markup;
    EXPECT_TRUE(LoadGuarded(markup, Utf16(L"<a>v</a>", false) + "<", MARKUP_ENCODING_UTF16));
    EXPECT_STREQ(L"v", markup.GetRoot().GetValue());

    std::string cut = Utf16(L"<a v=\"1\"/>", true);
    // The ten characters and the mark take 22 bytes, and 17 remain. Without the mark that is 15
    // bytes, seven whole units and one stray byte, so the text ends after the 1 and the closing
    // quote is gone.
    cut.resize(cut.size() - 5);
    EXPECT_FALSE(LoadGuarded(markup, cut, MARKUP_ENCODING_UTF16));
    EXPECT_EQ(L"Error while parsing attribute string", LastError(markup));
}

TEST(MarkupUtf8, TruncatedSequenceInsideTagFails)
{
    std::string bytes = Utf8(L"<a v=\"\u4e2d\"/>");
    // The character is the bytes E4 B8 AD. Keeping two of them also cuts off the closing quote, so
    // the attribute never ends.
    bytes.resize(bytes.find('\xE4') + 2);
    CMarkup markup;
    EXPECT_FALSE(LoadGuarded(markup, bytes, MARKUP_ENCODING_UTF8));
    EXPECT_EQ(L"Error while parsing attribute string", LastError(markup));
}

TEST(MarkupUtf8, TruncatedSequenceAtTheEndBecomesAReplacementCharacter)
{
    std::string bytes = Utf8(L"<a>x\u4e2d");
    bytes.pop_back();
    CMarkup markup;
    ASSERT_TRUE(LoadGuarded(markup, bytes, MARKUP_ENCODING_UTF8)) << LastError(markup);
    std::wstring value = markup.GetRoot().GetValue();
    // Guards the indexing below. The number of replacement characters for a cut sequence is left
    // open: one or more will do, as long as nothing else follows the x.
    ASSERT_GE(value.size(), 2u);
    EXPECT_EQ(L'x', value[0]);
    EXPECT_EQ(std::wstring(value.size() - 1, L'\uFFFD'), value.substr(1));
}

TEST(MarkupUtf8, MarkAloneAndNullBlockAreEmptyDocuments)
{
    CMarkup markup;
    EXPECT_TRUE(LoadGuarded(markup, "\xEF\xBB\xBF", MARKUP_ENCODING_UTF8));
    EXPECT_FALSE(markup.GetRoot().IsValid());
    // Unlike UTF-16, which fails for want of a mark, UTF-8 treats a null block as an empty
    // document, whatever size is given.
    EXPECT_TRUE(markup.LoadFromMem(nullptr, 16, MARKUP_ENCODING_UTF8));
    EXPECT_FALSE(markup.GetRoot().IsValid());
}

TEST(MarkupUtf8, TextEndsAtTheFirstNul)
{
    CMarkup markup;
    // The length is 4 + 1 + 2 = 7, so the NUL and the unfinished "<b" are really passed in.
    // Parsing that tail would fail the load or add a sibling.
    ASSERT_TRUE(LoadGuarded(markup, std::string("<a/>\0<b", 7), MARKUP_ENCODING_UTF8));
    EXPECT_FALSE(markup.GetRoot().HasSiblings());
}

TEST(MarkupAnsi, UsesTheAnsiCodePage)
{
    const char bytes[] = "<a v=\"caf\xE9\">\xE9</a>";
    // What 0xE9 means depends on the machine's code page, so the expected text comes from the
    // system's own conversion. The zeroed array keeps the result terminated, because a conversion
    // with an explicit length adds no terminator.
    wchar_t e[4] = {};
    MultiByteToWideChar(CP_ACP, 0, "\xE9", 1, e, 4);
    CMarkup markup;
    ASSERT_TRUE(LoadGuarded(markup, bytes, MARKUP_ENCODING_ANSI)) << LastError(markup);
    EXPECT_EQ(std::wstring(L"caf") + e, markup.GetRoot().GetAttributeValue(L"v"));
    EXPECT_EQ(std::wstring(e), markup.GetRoot().GetValue());
}

TEST(MarkupAnsi, ByteOrderMarkIsNotSkipped)
{
    CMarkup markup;
    // The three mark bytes decode to ordinary characters in this encoding, so the text does not
    // begin with "<".
    EXPECT_FALSE(LoadGuarded(markup, "\xEF\xBB\xBF<a/>", MARKUP_ENCODING_ANSI));
    EXPECT_EQ(L"Expected start tag", LastError(markup));
}

} // namespace
