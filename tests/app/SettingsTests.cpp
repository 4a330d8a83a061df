/*
 * Pins down how settings documents and their number lists end up in a ClientSettings record. The
 * tests begin with ParseRect and ParseSize on bare texts, then send whole documents through
 * CMarkup and ReadSettings, and finally set fields by name with SetSetting. Most use a record of
 * their own; the last looks at the process-wide one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/ClientSettings.h"
#include "tests/support/RectAssertions.h"

using namespace Velmora;
using testsupport::SameRect;
using Veneer::CMarkup;

namespace {

// Returns a fresh record, so a field the document does not set shows its default. EXPECT is used
// because gtest's fatal assertions cannot stand in a function that returns a value.
ClientSettings ReadDocument(const wchar_t* xml)
{
    CMarkup doc(xml);
    ClientSettings settings;
    EXPECT_TRUE(ReadSettings(doc, settings));
    return settings;
}

struct RectCase
{
    const wchar_t* value;
    RECT expected;
};

class ParseRectTest : public testing::TestWithParam<RectCase>
{};

TEST_P(ParseRectTest, ReadsFourNumbersWithOneSeparatorEach)
{
    // Starting from -7 shows that all four fields are written, even for an empty text.
    RECT r{-7, -7, -7, -7};
    ParseRect(GetParam().value, r);
    EXPECT_TRUE(SameRect(r, GetParam().expected));
}

// Blanks and a sign may precede a number, and values outside the range of LONG are clamped to its
// ends. In "a,5,6,7" the first number is 0 and 'a' is skipped, the second is 0 and the comma is
// skipped, so 5 and 6 become right and bottom and the 7 is never read.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseRectTest,
    testing::Values(RectCase{L"292,139,862,489", {292, 139, 862, 489}}, RectCase{L"1,2;3x4", {1, 2, 3, 4}},
                    RectCase{L" 5, -6,+7,\t8", {5, -6, 7, 8}},
                    RectCase{L"1,,3,4", {1, 0, 3, 4}},  // an empty number consumes nothing
                    RectCase{L"a,5,6,7", {0, 0, 5, 6}}, // 'a' reads as 0 and is then skipped as the separator
                    RectCase{L"7", {7, 0, 0, 0}},       // missing numbers read as 0, never past the end
                    RectCase{L"1,2", {1, 2, 0, 0}}, RectCase{L"", {0, 0, 0, 0}}, RectCase{L"-", {0, 0, 0, 0}},
                    RectCase{L"99999999999,-99999999999,2147483647,-2147483648",
                             {LONG_MAX, LONG_MIN, LONG_MAX, LONG_MIN}}));

TEST(ParseSize, SkipsExactlyOneCharacterBetweenNumbers)
{
    // In "5 , 6" the blank after the 5 is the one skipped character; the second number then starts
    // at the comma and reads as 0. A null text gives zeros as well.
    struct Case
    {
        const wchar_t* value;
        LONG cx, cy;
    } cases[] = {
        {L"1024,545", 1024, 545}, {L"5 , 6", 5, 0}, {L"12", 12, 0}, {L"", 0, 0}, {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SIZE s{-1, -1};
        ParseSize(c.value, s);
        EXPECT_EQ(c.cx, s.cx) << (c.value ? c.value : L"(null)");
        EXPECT_EQ(c.cy, s.cy) << (c.value ? c.value : L"(null)");
    }
}

TEST(ReadSettings, ShippedResourceGivesTheLoginGeometry)
{
    CMarkup doc;
    LoadXmlResource(doc, kSettingsResourceId);
    ASSERT_TRUE(doc.IsValid());
    ClientSettings s;
    ASSERT_TRUE(ReadSettings(doc, s));

    EXPECT_EQ(1024, s.loginFrameSize.cx);
    EXPECT_EQ(545, s.loginFrameSize.cy);
    EXPECT_TRUE(SameRect(s.loginWebRect, RECT{292, 139, 862, 489}));
    // The four numbers are edges, not a position and a size: 862 - 292 = 570 wide and 489 - 139 =
    // 350 high.
    EXPECT_EQ(570, s.loginWebRect.right - s.loginWebRect.left);
    EXPECT_EQ(350, s.loginWebRect.bottom - s.loginWebRect.top);
    EXPECT_TRUE(SameRect(s.miniRect, RECT{827, 86, 852, 111}));
    EXPECT_TRUE(SameRect(s.closeRect, RECT{857, 86, 882, 111}));
    EXPECT_STREQ(L"client=pc", s.playGamekeyWord);
    EXPECT_STREQ(L"Velmora", s.clientName);
    // Position 0 means that the address begins with the scheme; Find would give another index if
    // it came later or were missing.
    EXPECT_EQ(0, s.loginURL.Find(L"http://"));
}

TEST(ReadSettings, MissingOrMalformedResourceLeavesTheDocumentEmpty)
{
    // Starts out with a loaded document, so the failed load has to empty it rather than leave the
    // old content in place.
    CMarkup doc(L"<x/>");
    LoadXmlResource(doc, 9999);
    EXPECT_FALSE(doc.IsValid());
    LoadXmlResource(doc, 106);
    EXPECT_FALSE(doc.IsValid());

    ClientSettings s;
    // Filled beforehand to show that a refused document leaves the record as it was.
    s.clientName = L"unchanged";
    EXPECT_FALSE(ReadSettings(doc, s));
    EXPECT_STREQ(L"unchanged", s.clientName);
}

TEST(ReadSettings, OnlyAFirstAttributeNamedExactlyValueCounts)
{
    // The root's name does not matter. "Value" differs in case, a "value" behind another attribute
    // is not looked for, and of two the first one counts, hence 1,2,3,4.
    const ClientSettings s = ReadDocument(L"<anyRoot>"
                                          L"<clientName Value=\"wrong case\"/>"
                                          L"<playGamekeyWord id=\"1\" value=\"second attribute\"/>"
                                          L"<loginURL/>"
                                          L"<miniRect value=\"1,2,3,4\" value=\"5,6,7,8\"/>"
                                          L"</anyRoot>");
    EXPECT_TRUE(s.clientName.IsEmpty());
    EXPECT_TRUE(s.playGamekeyWord.IsEmpty());
    EXPECT_TRUE(s.loginURL.IsEmpty());
    EXPECT_TRUE(SameRect(s.miniRect, RECT{1, 2, 3, 4}));
}

TEST(ReadSettings, LastOccurrenceWinsAndNestedElementsAreNotVisited)
{
    // Only the root's direct children are read, so the closeRect inside the group keeps its zeros.
    // An unknown name is passed over without making the read fail.
    const ClientSettings s = ReadDocument(L"<microClient>"
                                          L"<clientName value=\"first\"/>"
                                          L"<clientName value=\"second\"/>"
                                          L"<group value=\"x\"><closeRect value=\"1,1,1,1\"/></group>"
                                          L"<unknownSetting value=\"ignored\"/>"
                                          L"</microClient>");
    EXPECT_STREQ(L"second", s.clientName);
    EXPECT_TRUE(SameRect(s.closeRect, RECT{0, 0, 0, 0}));
}

TEST(SetSetting, NamesAreCaseSensitive)
{
    ClientSettings s;
    // A name that differs only in case is ignored silently, so the fields keep their defaults.
    SetSetting(s, L"ClientName", L"x");
    SetSetting(s, L"loginframesize", L"1,2");
    EXPECT_TRUE(s.clientName.IsEmpty());
    EXPECT_EQ(0, s.loginFrameSize.cx);
    SetSetting(s, L"loginFrameSize", L"3,4");
    EXPECT_EQ(3, s.loginFrameSize.cx);
    EXPECT_EQ(4, s.loginFrameSize.cy);
}

TEST(GetClientSettings, IsOneRecordThatStartsEmpty)
{
    // The checks for emptiness hold only while nothing in this process has filled the shared
    // record before this test runs.
    ClientSettings& s = GetClientSettings();
    EXPECT_EQ(&s, &GetClientSettings());
    EXPECT_TRUE(s.clientName.IsEmpty());
    EXPECT_TRUE(SameRect(s.loginWebRect, RECT{0, 0, 0, 0}));
}

} // namespace
