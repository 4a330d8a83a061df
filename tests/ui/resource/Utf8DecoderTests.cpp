// The decoder against the system's conversion, which defines its results:
// well-formed text of every sequence length and at every place relative to
// the sixteen-byte blocks, and the ill-formed stretches the system replaces.
#include "ui/resource/Utf8Decoder.h"

#include "tests/support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace Veneer;

namespace {

// Gives the reference text the decoder is held to: the whole input goes through one system call,
// with flags of zero, so ill-formed bytes are replaced instead of making the call fail.
std::wstring SystemConversion(const std::string& bytes)
{
    // The system call treats a source length of zero as an error, so empty text is answered before
    // it.
    if (bytes.empty()) return std::wstring();
    // One unit per byte is room enough: sequences of one to three bytes give one unit, four bytes
    // give a surrogate pair, and a replaced byte gives at most one U+FFFD.
    std::wstring out(bytes.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0],
                                             static_cast<int>(out.size()));
    // A failed call returns 0 and yields an empty string, which then differs from whatever the
    // decoder made of the bytes.
    out.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return out;
}

// Decodes bytes that end at a no-access page into units that end at one, so
// that a read or a write past either faults.
std::wstring Decoded(const std::string& bytes)
{
    // The extra byte keeps the buffer's size above zero when the text is empty.
    testsupport::GuardedBuffer input(bytes.size() + 1);
    testsupport::GuardedBuffer output(bytes.size() * sizeof(wchar_t) + 2);
    const unsigned char* data = input.Place(bytes.data(), bytes.size());
    // Tail is asked for one unit per input byte and no more, so a decoder that needs more room
    // than that faults here.
    wchar_t* out = reinterpret_cast<wchar_t*>(output.Tail(bytes.size() * sizeof(wchar_t)));
    size_t length = 0;
    EXPECT_TRUE(DecodeUtf8(data, bytes.size(), out, length));
    EXPECT_LE(length, bytes.size());
    return std::wstring(out, length);
}

// One input for the shared test body; the name also becomes the last part of the test's name, so
// it must be unique within its suite.
struct DecodeCase
{
    const char* name;
    std::string bytes;
    std::wstring expected; // empty: only compared with the system
};

class Utf8DecodeTest : public testing::TestWithParam<DecodeCase>
{};

TEST_P(Utf8DecodeTest, GivesWhatTheSystemGives)
{
    const DecodeCase& c = GetParam();
    const std::wstring decoded = Decoded(c.bytes);
    EXPECT_EQ(SystemConversion(c.bytes), decoded);
    // The literal is a second check, independent of the system call. The Empty case skips it, and
    // the comparison above already covers it.
    if (!c.expected.empty()) {
        EXPECT_EQ(c.expected, decoded);
    }
}

// The literals sit at the edges of each length: C2 80 is U+0080 and DF BF is U+07FF, the first and
// last two-byte characters. With fifteen x's in front, E6 is at offset 15 and its trail bytes at
// 16 and 17, in the next block. Text holding a NUL is given with its length, since a plain literal
// would stop there. A literal is split before "b" because a hex escape would take that letter as a
// digit.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, Utf8DecodeTest,
    testing::Values(DecodeCase{"Empty", "", L""}, DecodeCase{"Ascii", "<a b=\"c\"/>", L"<a b=\"c\"/>"},
                    DecodeCase{"AsciiControlsAndNul", std::string("\x01\t\0\x7F", 4), std::wstring(L"\x01\t\0\x7F", 4)},
                    DecodeCase{"TwoBytes", "\xC2\x80 \xDF\xBF", L"\u0080 \u07FF"},
                    DecodeCase{"ThreeBytes", "\xE0\xA0\x80\xEF\xBF\xBD\xE6\x96\xB0", L"\u0800\uFFFD\u65B0"},
                    DecodeCase{"JustBelowAndAboveTheSurrogates", "\xED\x9F\xBF\xEE\x80\x80", L"\uD7FF\uE000"},
                    DecodeCase{"FourBytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", L"\xD800\xDC00\xDBFF\xDFFF"},
                    DecodeCase{"ByteOrderMarkInside", std::string("a\xEF\xBB\xBF") + "b", L"a\uFEFFb"},
                    // Non-ASCII at each place of a block, and a block boundary inside
                    // a sequence.
                    DecodeCase{"SequenceAtTheFifteenthByte",
                               std::string(15, 'x') + "\xE6\x96\xB0" + std::string(20, 'y'),
                               std::wstring(15, L'x') + L"\u65B0" + std::wstring(20, L'y')},
                    DecodeCase{"SequenceAtTheSixteenthByte", std::string(16, 'x') + "\xC3\xA9" + std::string(15, 'y'),
                               std::wstring(16, L'x') + L"\u00E9" + std::wstring(15, L'y')},
                    DecodeCase{"SequenceEndingTheText", std::string(31, 'x') + "\xF0\x9F\x98\x80",
                               std::wstring(31, L'x') + L"\xD83D\xDE00"},
                    DecodeCase{"LongAsciiThenChinese", std::string(100, 'q') + "\xE5\xAE\xA2\xE6\x9C\x8D",
                               std::wstring(100, L'q') + L"\u5BA2\u670D"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// No literals here: how many U+FFFD a broken stretch gives is left to the system. The truncated
// cases differ in what is left: E7 with one byte after it is too short for its three, while F0 9F
// followed by "nn" has all four bytes, so only a check of the trail bytes can reject it.
INSTANTIATE_TEST_SUITE_P(
    IllFormed, Utf8DecodeTest,
    testing::Values(DecodeCase{"StrayTrailByte", std::string("a\x80") + "b", L""},
                    DecodeCase{"OverlongTwoBytes", "\xC0\x80\xC1\xBF", L""},
                    DecodeCase{"OverlongThreeBytes", "\xE0\x80\x80 \xE0\x9F\xBF", L""},
                    DecodeCase{"OverlongFourBytes", "\xF0\x80\x80\x80 \xF0\x8F\xBF\xBF", L""},
                    DecodeCase{"EncodedSurrogates", "\xED\xA0\x80\xED\xBF\xBF", L""},
                    DecodeCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80 \xF5\x80\x80\x80", L""},
                    DecodeCase{"BytesThatNeverLead", "\xF8\x88\x80\x80\x80 \xFE \xFF", L""},
                    DecodeCase{"TruncatedBeforeAscii", "\xE4\xB8<a>\xF0\x9F\x98 \xC3", L""},
                    DecodeCase{"TruncatedAtTheEnd", std::string(20, 'x') + "\xE4\xB8", L""},
                    DecodeCase{"TruncatedOneByteBeforeTheEnd", std::string(20, 'x') + "\xE7n", L""},
                    DecodeCase{"TruncatedTwoBytesBeforeTheEnd", "\xF0\x9Fnn", L""},
                    DecodeCase{"WellFormedAroundIllFormed", "\xE6\x96\xB0\x80\xE6\x96\xB0\xC3\xE6\x96\xB0", L""},
                    DecodeCase{"IllFormedAfterALongAsciiRun", std::string(40, 'z') + "\xC3\x28" + std::string(40, 'z'),
                               L""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

} // namespace
