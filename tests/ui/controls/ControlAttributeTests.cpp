// The attribute vocabulary every control understands, and attribute lists.
#include "ui/controls/ControlUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Veneer;

namespace {

// One row of the table: the attributes are set on a new control, then check looks at the result.
// The label becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
struct AttributeCase
{
    const char* label;
    // A list of pairs rather than a map, because order counts and a name may occur twice, as in
    // the bordersize cases.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> attributes;
    std::function<void(const CControlUI&)> check;
};

void ExpectSize(SIZE actual, LONG cx, LONG cy)
{
    EXPECT_EQ(actual.cx, cx);
    EXPECT_EQ(actual.cy, cy);
}

const AttributeCase kAttributeCases[] = {
    {"PosFromTheLeftEdge",
     {{L"pos", L"10,5,40,25"}},
     [](const CControlUI& c) {
         // The numbers are left, top, right and bottom, so the size is a difference: 40 - 10 = 30
         // wide and 25 - 5 = 20 high.
         ExpectSize(c.GetFixedXY(), 10, 5);
         EXPECT_EQ(c.GetFixedWidth(), 30);
         EXPECT_EQ(c.GetFixedHeight(), 20);
     }},
    {"NegativePosAnchorsToTheRightEdge",
     {{L"pos", L"-30,5,-2,25"}},
     [](const CControlUI& c) {
         // With a negative left, the stored x is the right number, -2, measured from the parent's
         // right edge. The width is still right minus left: -2 - (-30) = 28. The top is not
         // negative, so y stays 5.
         ExpectSize(c.GetFixedXY(), -2, 5);
         EXPECT_EQ(c.GetFixedWidth(), 28);
         EXPECT_EQ(c.GetFixedHeight(), 20);
     }},
    {"LaterWidthWinsOverPos",
     {{L"pos", L"0,0,0,0"}, {L"width", L"8"}},
     [](const CControlUI& c) {
         // Attributes take effect in the order given: pos sets the width to 0, then width replaces
         // it with 8 and leaves the height alone.
         ExpectSize(c.GetFixedXY(), 0, 0);
         EXPECT_EQ(c.GetFixedWidth(), 8);
         EXPECT_EQ(c.GetFixedHeight(), 0);
     }},
    {"ShortPosLeavesMissingNumbersZero",
     {{L"pos", L"3,4"}},
     [](const CControlUI& c) {
         // The missing right counts as 0, which would make the width 0 - 3 = -3. A negative width
         // is ignored, so it stays 0.
         ExpectSize(c.GetFixedXY(), 3, 4);
         EXPECT_EQ(c.GetFixedWidth(), 0);
     }},
    {"AnySeparatorBetweenNumbers",
     {{L"padding", L"1;2 3x4"}},
     [](const CControlUI& c) {
         // Any single character may stand between two numbers. They are read as left, top, right,
         // bottom.
         const RECT rc = c.GetPadding();
         EXPECT_EQ(rc.left, 1);
         EXPECT_EQ(rc.top, 2);
         EXPECT_EQ(rc.right, 3);
         EXPECT_EQ(rc.bottom, 4);
     }},
    {"RelativePos",
     {{L"relativepos", L"50,0,100,25"}},
     [](const CControlUI& c) {
         // The order is move x, move y, zoom x, zoom y, all in percent.
         const TRelativePosUI pos = c.GetRelativePos();
         EXPECT_TRUE(pos.bRelative);
         EXPECT_EQ(pos.nMoveXPercent, 50);
         EXPECT_EQ(pos.nMoveYPercent, 0);
         EXPECT_EQ(pos.nZoomXPercent, 100);
         EXPECT_EQ(pos.nZoomYPercent, 25);
     }},
    {"SingleBorderSizeClearsSideSizes",
     {{L"bordersize", L"1,0,1,0"}, {L"bordersize", L"2"}},
     [](const CControlUI& c) {
         // A single number sets the common size and resets the sides that the earlier list had set
         // to 1.
         EXPECT_EQ(c.GetBorderSize(), 2);
         EXPECT_EQ(c.GetLeftBorderSize(), 0);
         EXPECT_EQ(c.GetRightBorderSize(), 0);
     }},
    {"BorderSizeListSetsSidesOnly",
     {{L"bordersize", L"3"}, {L"bordersize", L"1,0,1,0"}},
     [](const CControlUI& c) {
         // The reverse does not hold: a list of four leaves the common size of 3 in place.
         EXPECT_EQ(c.GetBorderSize(), 3);
         EXPECT_EQ(c.GetLeftBorderSize(), 1);
         EXPECT_EQ(c.GetTopBorderSize(), 0);
         EXPECT_EQ(c.GetRightBorderSize(), 1);
         EXPECT_EQ(c.GetBottomBorderSize(), 0);
     }},
    {"BackColourSkipsLeadingBlanks",
     {{L"bkcolor", L" \t#FF102030"}},
     [](const CControlUI& c) { EXPECT_EQ(c.GetBkColor(), 0xFF102030u); }},
    {"BorderColourDoesNotSkipBlanks",
     {{L"bordercolor", L" #FF102030"}},
     [](const CControlUI& c) { EXPECT_EQ(c.GetBorderColor(), 0u); }},
    {"ColourFormsAllReadAlike",
     {{L"bkcolor1", L"FF000001"}, {L"bkcolor2", L"0xFF000002"}, {L"bkcolor3", L"#FF000003"}},
     [](const CControlUI& c) {
         // bkcolor1 is read back through GetBkColor, the same value that bkcolor sets. The digits
         // may stand alone or follow 0x or #.
         EXPECT_EQ(c.GetBkColor(), 0xFF000001u);
         EXPECT_EQ(c.GetBkColor2(), 0xFF000002u);
         EXPECT_EQ(c.GetBkColor3(), 0xFF000003u);
     }},
    {"NonHexadecimalColourIsZero",
     {{L"focusbordercolor", L"#zz"}},
     [](const CControlUI& c) { EXPECT_EQ(c.GetFocusBorderColor(), 0u); }},
    {"OnlyExactTrueIsTrue",
     {{L"visible", L"True"}, {L"mouse", L"1"}, {L"colorhsl", L"true"}},
     [](const CControlUI& c) {
         // Any value other than lower-case "true" switches the flag off rather than being ignored:
         // "True" hides a control that starts out visible.
         EXPECT_FALSE(c.IsVisible());
         EXPECT_FALSE(c.IsMouseEnabled());
         EXPECT_TRUE(c.IsColorHSL());
     }},
    {"ToolTipLineBreaks",
     {{L"tooltip", L"line1<n>line2<n>"}},
     [](const CControlUI& c) { EXPECT_STREQ(c.GetToolTip().GetData(), L"line1\r\nline2\r\n"); }},
    {"ShortcutIsTheFirstCharacter",
     {{L"shortcut", L"xyz"}, {L"menu", L"true"}},
     [](const CControlUI& c) {
         // The rest of the string, "yz", is dropped.
         EXPECT_EQ(c.GetShortcut(), L'x');
         EXPECT_TRUE(c.IsContextMenuUsed());
     }},
    {"TextNameAndUserData",
     {{L"name", L"btn"}, {L"text", L"Hello"}, {L"userdata", L"u"}},
     [](const CControlUI& c) {
         EXPECT_STREQ(c.GetName().GetData(), L"btn");
         EXPECT_STREQ(c.GetText().GetData(), L"Hello");
         EXPECT_STREQ(c.GetUserData().GetData(), L"u");
     }},
    {"SizeLimitsAndRound",
     {{L"minwidth", L"5"}, {L"maxheight", L"70"}, {L"borderround", L"6,4"}, {L"borderstyle", L"2"}},
     [](const CControlUI& c) {
         EXPECT_EQ(c.GetMinWidth(), 5);
         EXPECT_EQ(c.GetMaxHeight(), 70);
         ExpectSize(c.GetBorderRound(), 6, 4);
         EXPECT_EQ(c.GetBorderStyle(), 2);
     }},
    {"NegativeSizesAreIgnored",
     {{L"width", L"-4"}, {L"minheight", L"-1"}},
     [](const CControlUI& c) {
         // Both values keep the 0 that a new control starts with.
         EXPECT_EQ(c.GetFixedWidth(), 0);
         EXPECT_EQ(c.GetMinHeight(), 0);
     }},
    {"NamesAreCaseSensitiveAndUnknownOnesIgnored",
     {{L"Width", L"9"}, {L"nosuch", L"1"}, {L"", L""}},
     [](const CControlUI& c) { EXPECT_EQ(c.GetFixedWidth(), 0); }},
    {"FloatAndDisabled",
     {{L"float", L"true"}, {L"enabled", L"false"}, {L"keyboard", L"false"}},
     [](const CControlUI& c) {
         EXPECT_TRUE(c.IsFloat());
         EXPECT_FALSE(c.IsEnabled());
         EXPECT_FALSE(c.IsKeyboardEnabled());
     }},
};

class AttributeTest : public ::testing::TestWithParam<AttributeCase>
{};

// Each case gets its own control, so nothing carries over from one row to the next.
TEST_P(AttributeTest, SetsWhatTheAttributeNames)
{
    CControlUI control;
    for (const auto& attribute : GetParam().attributes) control.SetAttribute(attribute.first, attribute.second);
    GetParam().check(control);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttributeTest, ::testing::ValuesIn(kAttributeCases),
                         [](const ::testing::TestParamInfo<AttributeCase>& info) { return info.param.label; });

// text and width are the expected results. An empty text or a width of 0 is also what an untouched
// control reports, so these stand for a pair that was not applied.
struct ListCase
{
    const char* label;
    const wchar_t* list;
    const wchar_t* text;
    int width;
};

// The accepted form is name="value" with exactly one blank between pairs. Reading stops at the
// first break, but pairs already read stay applied: with two blanks, text becomes "a" and width is
// never reached. A pair that is itself broken has no effect, and neither has anything after it.
const ListCase kListCases[] = {
    {"TwoPairs", L"text=\"a\" width=\"3\"", L"a", 3},
    {"TwoBlanksEndTheList", L"text=\"a\"  width=\"3\"", L"a", 0},
    {"NoBlankEndsTheList", L"text=\"a\"width=\"3\"", L"a", 0},
    {"MissingQuoteAppliesNothing", L"text=a width=\"3\"", L"", 0},
    {"UnclosedValueAppliesNothing", L"text=\"a", L"", 0},
    {"MissingEqualsAppliesNothing", L"text", L"", 0},
    {"EmptyValue", L"text=\"\" width=\"7\"", L"", 7},
    {"TrailingBlankIsHarmless", L"width=\"5\" ", L"", 5},
    {"Empty", L"", L"", 0},
};

class AttributeListTest : public ::testing::TestWithParam<ListCase>
{};

TEST_P(AttributeListTest, AppliesPairsUntilTheFormBreaks)
{
    CControlUI control;
    // The control returns itself even when the list is malformed, so the return value does not
    // tell whether every pair was applied.
    EXPECT_EQ(control.ApplyAttributeList(GetParam().list), &control);
    EXPECT_STREQ(control.GetText().GetData(), GetParam().text);
    EXPECT_EQ(control.GetFixedWidth(), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttributeListTest, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.label; });

// A null pointer must be accepted too, and the call still returns the control.
TEST(AttributeListTest, NullListChangesNothing)
{
    CControlUI control;
    EXPECT_EQ(control.ApplyAttributeList(nullptr), &control);
}

} // namespace
