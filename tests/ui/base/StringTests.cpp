/*
 * Tests a wide string class that keeps texts of up to 62 characters inside the object and puts
 * longer ones in a heap block. The storage tests write a text, read it back and ask
 * UsesLocalBuffer and HeapCapacity where it landed, since assigning, appending and replacing can
 * move it either way. Several tests pass the string's own buffer as the argument, which requires
 * the source to be read before that buffer is given up or overwritten. Comparing, searching,
 * slicing and replacing run over tables whose rows hold the input and the expected result.
 */
#include "ui/base/UiString.h"

#include <gtest/gtest.h>

#include <climits>
#include <malloc.h>
#include <string>

using Veneer::CUiString;

namespace {

std::wstring Repeat(wchar_t ch, int count)
{
    return std::wstring(static_cast<size_t>(count), ch);
}

bool UsesLocalBuffer(const CUiString& s)
{
    // GetData points into the object itself while the text is local, so an address within its
    // sizeof bytes means that no heap block is in use.
    const char* data = reinterpret_cast<const char*>(s.GetData());
    const char* object = reinterpret_cast<const char*>(&s);
    return data >= object && data < object + sizeof(s);
}

// Characters the heap block was (re)allocated for.
size_t HeapCapacity(const CUiString& s)
{
    // _msize counts bytes and accepts only a heap pointer, so a caller must know that the text is
    // not local.
    return _msize(const_cast<wchar_t*>(s.GetData())) / sizeof(wchar_t);
}

struct StorageCase
{
    // Characters without the terminator; 62 and 63 in the table are the two sides of the limit.
    int length;
    bool local;
};

class StringStorage : public testing::TestWithParam<StorageCase>
{};

TEST_P(StringStorage, ShortTextsStayLocalLongOnesGetAnExactHeapBlock)
{
    const StorageCase c = GetParam();
    const std::wstring text = Repeat(L'x', c.length);
    CUiString s(text.c_str());
    EXPECT_EQ(c.length, s.GetLength());
    EXPECT_EQ(text, s.GetData());
    EXPECT_EQ(c.local, UsesLocalBuffer(s));
    if (!c.local) {
        EXPECT_EQ(static_cast<size_t>(c.length + 1), HeapCapacity(s));
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, StringStorage,
                         testing::Values(StorageCase{0, true}, StorageCase{1, true}, StorageCase{62, true},
                                         StorageCase{63, false}, StorageCase{64, false}, StorageCase{1000, false}));

TEST(StringStorage, ReturnsToTheLocalBufferWhenAShortTextIsAssigned)
{
    CUiString s(Repeat(L'a', 63).c_str());
    ASSERT_FALSE(UsesLocalBuffer(s));
    s = L"0123456789";
    EXPECT_TRUE(UsesLocalBuffer(s));
    EXPECT_STREQ(L"0123456789", s);
}

TEST(StringStorage, KeepsTheHeapBlockForAShorterLongText)
{
    CUiString s(Repeat(L'a', 100).c_str());
    const wchar_t* block = s.GetData();
    // 70 characters need 71 units, which the block of 101 already holds, so neither its address
    // nor its size may change.
    s = Repeat(L'b', 70).c_str();
    EXPECT_EQ(block, s.GetData());
    EXPECT_EQ(101u, HeapCapacity(s));
    EXPECT_EQ(Repeat(L'b', 70), s.GetData());
}

TEST(StringStorage, AssignCopiesOnlyTheGivenLength)
{
    CUiString s(L"abcdef", 3);
    EXPECT_STREQ(L"abc", s);
    s.Assign(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    // A negative length means the whole text up to its terminator.
    s.Assign(L"xyz", -5);
    EXPECT_STREQ(L"xyz", s);
}

TEST(StringStorage, AssignFromItsOwnHeapTextIntoTheLocalBuffer)
{
    CUiString s((L"head-" + Repeat(L't', 70)).c_str());
    // The text has 5 + 70 = 75 characters, so 15 are left from position 60. They fit the local
    // buffer but lie in the heap block being given up, and must be copied out first.
    s = s.GetData() + 60;
    EXPECT_EQ(Repeat(L't', 15), s.GetData());
    EXPECT_TRUE(UsesLocalBuffer(s));
}

TEST(StringStorage, CopiesAreIndependent)
{
    for (int length : {5, 80}) {
        CUiString original(Repeat(L'o', length).c_str());
        CUiString copy(original);
        copy.SetAt(0, L'c');
        EXPECT_EQ(L'o', original[0]);
        EXPECT_EQ(L'c', copy[0]);
        EXPECT_EQ(UsesLocalBuffer(original), UsesLocalBuffer(copy));
    }
}

TEST(StringAppend, AppendingToA62CharacterTextMovesToAHeapBlockOf64)
{
    CUiString s(Repeat(L'a', 62).c_str());
    ASSERT_TRUE(UsesLocalBuffer(s));
    s += L"b";
    EXPECT_FALSE(UsesLocalBuffer(s));
    EXPECT_EQ(64u, HeapCapacity(s));
    EXPECT_EQ(Repeat(L'a', 62) + L"b", s.GetData());
}

TEST(StringAppend, GrowsTheHeapBlockToTheNewLength)
{
    CUiString s(Repeat(L'a', 70).c_str());
    s += Repeat(L'b', 30).c_str();
    EXPECT_EQ(101u, HeapCapacity(s));
    EXPECT_EQ(Repeat(L'a', 70) + Repeat(L'b', 30), s.GetData());
}

TEST(StringAppend, AppendingItselfOnTheHeap)
{
    const std::wstring half = Repeat(L'h', 40) + L"|" + Repeat(L'k', 40);
    CUiString s(half.c_str());
    // Growing from 81 to 162 characters may move the block that is also the source, so a pointer
    // taken before the growth would go stale.
    s += s;
    EXPECT_EQ(half + half, s.GetData());
}

TEST(StringAppend, AHeapTextCutShortReturnsToTheLocalBuffer)
{
    CUiString s(Repeat(L'a', 80).c_str());
    s.SetAt(5, L'\0');
    // The append measures the text up to its first null, so the 80 characters count as 5 and the
    // result of 7 fits the local buffer.
    s += L"bc";
    EXPECT_STREQ(L"aaaaabc", s);
    EXPECT_TRUE(UsesLocalBuffer(s));
}

TEST(StringAppend, OperatorsForCharactersAndNullPointers)
{
    CUiString s(L"ab");
    s += L'c';
    // The casts choose between the wide and the narrow overload. Appending null changes nothing,
    // while assigning null further down empties the string.
    s += static_cast<const wchar_t*>(nullptr);
    s += static_cast<const char*>(nullptr);
    EXPECT_STREQ(L"abc", s);
    EXPECT_STREQ(L"abc", s + static_cast<const wchar_t*>(nullptr));
    EXPECT_STREQ(L"abcde", s + L"de");
    EXPECT_STREQ(L"abcabc", s + s);
    EXPECT_STREQ(L"abc", s);
    s = L'z';
    EXPECT_STREQ(L"z", s);
    s = static_cast<const wchar_t*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(L"q", CUiString(L'q'));
}

struct CompareCase
{
    const wchar_t* a;
    const wchar_t* b;
    int sign;
    int signNoCase;
};

class StringCompare : public testing::TestWithParam<CompareCase>
{};

int Sign(int value)
{
    // Reduces a result to -1, 0 or 1, so that the cases do not depend on its size: 5 gives 1 - 0
    // and -5 gives 0 - 1.
    return (value > 0) - (value < 0);
}

TEST_P(StringCompare, OrdinalAndAsciiFolded)
{
    const CompareCase c = GetParam();
    const CUiString s(c.a);
    EXPECT_EQ(c.sign, Sign(s.Compare(c.b)));
    EXPECT_EQ(c.signNoCase, Sign(s.CompareNoCase(c.b)));
    // The operators follow the ordinal comparison, so "Button" and "button" are unequal here
    // although CompareNoCase gives 0.
    EXPECT_EQ(c.sign == 0, s == c.b);
    EXPECT_EQ(c.sign != 0, s != c.b);
    EXPECT_EQ(c.sign < 0, s < c.b);
    EXPECT_EQ(c.sign <= 0, s <= c.b);
    EXPECT_EQ(c.sign > 0, s > c.b);
    EXPECT_EQ(c.sign >= 0, s >= c.b);
}

// "[" (0x5B) is above A (0x41) but below a (0x61), so its sign under CompareNoCase shows that
// folding goes to lower case. 0xFF01 must count as greater than a, which a signed 16-bit
// comparison would reverse. A null text compares as an empty one.
INSTANTIATE_TEST_SUITE_P(Pairs, StringCompare,
                         testing::Values(CompareCase{L"abc", L"abc", 0, 0}, CompareCase{L"abc", L"abd", -1, -1},
                                         CompareCase{L"abc", L"ab", 1, 1}, CompareCase{L"", L"a", -1, -1},
                                         CompareCase{L"Button", L"button", -1, 0}, CompareCase{L"[", L"A", 1, -1},
                                         CompareCase{L"\x00C4", L"\x00E4", -1, -1}, CompareCase{L"\xFF01", L"a", 1, 1},
                                         CompareCase{L"", nullptr, 0, 0}));

TEST(StringCase, MapsAsciiLettersOnly)
{
    // The bracket comes right after Z in ASCII, so a range check one too wide would change it. The
    // two letters outside ASCII must stay as they are in both directions.
    CUiString s(L"Ab\x00E4\x00C4z[");
    s.MakeUpper();
    EXPECT_STREQ(L"AB\x00E4\x00C4Z[", s);
    s.MakeLower();
    EXPECT_STREQ(L"ab\x00E4\x00C4z[", s);
}

struct FindCharCase
{
    const wchar_t* text;
    wchar_t ch;
    int start;
    int expected;
};

class StringFindChar : public testing::TestWithParam<FindCharCase>
{};

TEST_P(StringFindChar, FromStart)
{
    const FindCharCase c = GetParam();
    EXPECT_EQ(c.expected, CUiString(c.text).Find(c.ch, c.start));
}

// A start below 0 or at the end or past it finds nothing rather than being clamped, and the
// terminator is no match for a null character. Looking for b from 2 in "abcabc" skips the one at 1
// and gives 4.
INSTANTIATE_TEST_SUITE_P(Cases, StringFindChar,
                         testing::Values(FindCharCase{L"abcabc", L'b', 0, 1}, FindCharCase{L"abcabc", L'b', 2, 4},
                                         FindCharCase{L"abcabc", L'c', 5, 5}, FindCharCase{L"abcabc", L'x', 0, -1},
                                         FindCharCase{L"abcx", L'x', 4, -1}, FindCharCase{L"abc", L'a', -1, -1},
                                         FindCharCase{L"abc", L'a', 9, -1}, FindCharCase{L"", L'a', 0, -1},
                                         FindCharCase{L"abc", L'\0', 0, -1}));

struct FindTextCase
{
    const wchar_t* text;
    const wchar_t* sub;
    int start;
    int expected;
};

class StringFindText : public testing::TestWithParam<FindTextCase>
{};

TEST_P(StringFindText, FromStart)
{
    const FindTextCase c = GetParam();
    EXPECT_EQ(c.expected, CUiString(c.text).Find(c.sub, c.start));
}

// An empty text is found at the start position itself, even at 3, the length of "abc"; a start of
// 4 is past the end and gives -1.
INSTANTIATE_TEST_SUITE_P(Cases, StringFindText,
                         testing::Values(FindTextCase{L"abcabc", L"ca", 0, 2}, FindTextCase{L"abcabc", L"bc", 2, 4},
                                         FindTextCase{L"abcx", L"x", 4, -1}, FindTextCase{L"abc", L"", 0, 0},
                                         FindTextCase{L"abc", L"", 3, 3}, FindTextCase{L"abc", L"b", 4, -1},
                                         FindTextCase{L"abc", L"b", -1, -1}, FindTextCase{L"abc", L"abcd", 0, -1},
                                         FindTextCase{L"", L"a", 0, -1}));

TEST(StringFind, ReverseFindReturnsTheLastOccurrence)
{
    EXPECT_EQ(4, CUiString(L"abcabc").ReverseFind(L'b'));
    EXPECT_EQ(0, CUiString(L"abc").ReverseFind(L'a'));
    EXPECT_EQ(-1, CUiString(L"abc").ReverseFind(L'x'));
    EXPECT_EQ(-1, CUiString(L"").ReverseFind(L'\0'));
}

enum class Slice { Left, Mid, Right };

// Left and Right read only a; b is the count for Mid, where -1 takes the rest of the text.
struct SliceCase
{
    Slice kind;
    const wchar_t* text;
    int a;
    int b;
    const wchar_t* expected;
};

class StringSlice : public testing::TestWithParam<SliceCase>
{};

TEST_P(StringSlice, ClampsToTheText)
{
    const SliceCase c = GetParam();
    const CUiString s(c.text);
    CUiString result;
    switch (c.kind) {
    case Slice::Left:
        result = s.Left(c.a);
        break;
    case Slice::Mid:
        result = s.Mid(c.a, c.b);
        break;
    case Slice::Right:
        result = s.Right(c.a);
        break;
    }
    EXPECT_STREQ(c.expected, result);
}

// A negative start becomes 0 without shortening the count, so -3 with 2 gives "ab". For start 2
// and INT_MAX, start + count would overflow an int, so the count has to be limited to the 4
// characters that are left.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringSlice,
    testing::Values(SliceCase{Slice::Mid, L"abcdef", 3, -1, L"def"}, SliceCase{Slice::Mid, L"abcdef", 4, 10, L"ef"},
                    SliceCase{Slice::Mid, L"abcdef", 1, 2, L"bc"}, SliceCase{Slice::Mid, L"abcdef", 6, -1, L""},
                    SliceCase{Slice::Mid, L"abcdef", 2, 0, L""}, SliceCase{Slice::Mid, L"abcdef", 9, -1, L""},
                    SliceCase{Slice::Mid, L"abcdef", -3, 2, L"ab"},
                    SliceCase{Slice::Mid, L"abcdef", 2, INT_MAX, L"cdef"},
                    SliceCase{Slice::Left, L"abcdef", 2, 0, L"ab"}, SliceCase{Slice::Left, L"abcdef", -2, 0, L""},
                    SliceCase{Slice::Left, L"abc", 10, 0, L"abc"}, SliceCase{Slice::Right, L"abcdef", 2, 0, L"ef"},
                    SliceCase{Slice::Right, L"abc", 10, 0, L"abc"}, SliceCase{Slice::Right, L"abc", -1, 0, L""}));

struct ReplaceCase
{
    const wchar_t* text;
    const wchar_t* from;
    const wchar_t* to;
    int count;
    const wchar_t* expected;
};

class StringReplace : public testing::TestWithParam<ReplaceCase>
{};

TEST_P(StringReplace, ReplacesLeftToRightWithoutRescanningInsertedText)
{
    const ReplaceCase c = GetParam();
    CUiString s(c.text);
    EXPECT_EQ(c.count, s.Replace(c.from, c.to));
    EXPECT_STREQ(c.expected, s);
}

// The search goes on behind each match, so "aaaa" holds two of "aa", not three. A null replacement
// deletes the match, and an empty or null search text matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringReplace,
    testing::Values(ReplaceCase{L"aXa", L"a", L"aa", 2, L"aaXaa"}, ReplaceCase{L"a,b,,c", L",", L";", 3, L"a;b;;c"},
                    ReplaceCase{L"aaaa", L"aa", L"b", 2, L"bb"}, ReplaceCase{L"abc", L"x", L"y", 0, L"abc"},
                    ReplaceCase{L"a-b", L"-", L"", 1, L"ab"}, ReplaceCase{L"a-b", L"-", nullptr, 1, L"ab"},
                    ReplaceCase{L"abc", L"", L"x", 0, L"abc"}, ReplaceCase{L"abc", nullptr, L"x", 0, L"abc"},
                    ReplaceCase{L"", L"a", L"b", 0, L""}));

TEST(StringReplace, TextsTakenFromTheStringItself)
{
    CUiString s(L"ab-ab");
    EXPECT_EQ(2, s.Replace(L"ab", s.GetData() + 3));
    EXPECT_STREQ(L"ab-ab", s);
    // The search text is "-ab" and the replacement the whole "ab-ab", which gives "ab" + "ab-ab".
    // Both lie in the buffer that Replace changes, so their characters must stay readable until
    // the result is built.
    EXPECT_EQ(1, s.Replace(s.GetData() + 2, s.GetData()));
    EXPECT_STREQ(L"abab-ab", s);
}

TEST(StringReplace, ResultsCrossingTheLocalLimit)
{
    CUiString s(Repeat(L'a', 40).c_str());
    EXPECT_EQ(40, s.Replace(L"a", L"bb"));
    EXPECT_EQ(Repeat(L'b', 80), s.GetData());
    EXPECT_FALSE(UsesLocalBuffer(s));
    // Halving the 80 characters to 40 brings the text below the limit again, so it has to leave
    // the heap block.
    EXPECT_EQ(40, s.Replace(L"bb", L"c"));
    EXPECT_EQ(Repeat(L'c', 40), s.GetData());
    EXPECT_TRUE(UsesLocalBuffer(s));
}

TEST(StringFormat, FormatsFloatsAndWideTexts)
{
    CUiString s;
    EXPECT_EQ(16, s.Format(L"%s=%.2f|%5.1f|%d", L"pi", 3.14159, 2.5, -7));
    EXPECT_STREQ(L"pi=3.14|  2.5|-7", s);
}

TEST(StringFormat, FormatsTextsOfAnyLength)
{
    const std::wstring body = Repeat(L'f', 500);
    CUiString s;
    EXPECT_EQ(503, s.Format(L"<%s>%c", body.c_str(), L'!'));
    EXPECT_EQ(L"<" + body + L">!", s.GetData());
    EXPECT_EQ(504u, HeapCapacity(s));
    EXPECT_EQ(0, s.Format(L""));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(StringFormat, SmallFormatUsesTheWindowsFormatter)
{
    CUiString s;
    EXPECT_EQ(13, s.SmallFormat(L"%s:%d:0x%04X", L"id", -12, 0xAB));
    EXPECT_STREQ(L"id:-12:0x00AB", s);
    EXPECT_TRUE(UsesLocalBuffer(s));
}

TEST(StringFormat, SmallFormatCutsLongOutputAt63Characters)
{
    const std::wstring body = Repeat(L'w', 100);
    CUiString s;
    // The return value is the length the full output would have, 1 + 100 + 1, and not the 63
    // characters stored, which GetLength gives.
    EXPECT_EQ(102, s.SmallFormat(L"[%s]", body.c_str()));
    EXPECT_EQ(L"[" + Repeat(L'w', 62), s.GetData());
    EXPECT_EQ(63, s.GetLength());
}

struct AnsiCase
{
    UINT codePage;
    const char* narrow;
    const wchar_t* wide;
};

TEST(StringAnsi, ConvertsFromTheAnsiCodePage)
{
    // The conversion follows the system's code page, so at most one row applies on a given
    // machine. Byte and character counts can differ: in the 936 row four bytes become two
    // characters.
    static const AnsiCase cases[] = {
        {1252, "caf\xE9 \x80", L"caf\x00E9 \x20AC"},
        {936, "\xD6\xD0\xCE\xC4", L"\x4E2D\x6587"},
        {65001, "caf\xC3\xA9 \xE4\xB8\xAD", L"caf\x00E9 \x4E2D"},
    };
    const UINT acp = ::GetACP();
    for (const AnsiCase& c : cases) {
        if (c.codePage != acp) continue;
        CUiString s;
        s = c.narrow;
        EXPECT_STREQ(c.wide, s);
        s += c.narrow;
        EXPECT_EQ(std::wstring(c.wide) + c.wide, s.GetData());
        return;
    }
    // Skipping instead of passing lets the report show that no conversion was checked.
    GTEST_SKIP() << "no case for ANSI code page " << acp;
}

TEST(StringAnsi, AsciiAndNullTexts)
{
    CUiString s(L"old");
    s = "plain";
    EXPECT_STREQ(L"plain", s);
    s += " text";
    EXPECT_STREQ(L"plain text", s);
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s = std::string(90, 'n').c_str();
    EXPECT_EQ(Repeat(L'n', 90), s.GetData());
    EXPECT_EQ(91u, HeapCapacity(s));
}

} // namespace
