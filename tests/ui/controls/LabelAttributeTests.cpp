// The skin attributes of the label and the button, the label's text in and
// out of the effect mode, its size estimate and its effect settings.
#include "tests/ui/controls/LabelButtonFixture.h"

#include <functional>

using namespace Veneer;
using namespace labeltest;

namespace {

// One attribute as a skin would write it, and the check to run afterwards. A name may appear in
// several rows with different values.
struct TAttributeCase
{
    // Matched with regard to case: the row for "NormalImage" expects the normal image to stay
    // empty.
    const wchar_t* name;
    // The rows fix the parsing rules. A colour is hexadecimal, bare or after "#" or "0x", but a
    // space in front makes it 0. "true" switches a flag on and "TRUE" does not. A rendering hint
    // of 7 or -1 reads back as 0.
    const wchar_t* value;
    // Gets a button on which only this attribute was set, so whatever else it reads is a default.
    std::function<void(CButtonUI&)> check;
};

// Every attribute is given to a button, so that the button's own names and
// the label's it passes on are read through the same path a skin takes.
const TAttributeCase kAttributeCases[] = {
    {L"font", L"3", [](CButtonUI& b) { EXPECT_EQ(b.GetFont(), 3); }},
    {L"textcolor", L"#00FFFBF0", [](CButtonUI& b) { EXPECT_EQ(b.GetTextColor(), 0x00FFFBF0u); }},
    {L"textcolor", L"FF112233", [](CButtonUI& b) { EXPECT_EQ(b.GetTextColor(), 0xFF112233u); }},
    {L"textcolor", L"0xFF000000", [](CButtonUI& b) { EXPECT_EQ(b.GetTextColor(), 0xFF000000u); }},
    {L"textcolor", L" #FF112233", [](CButtonUI& b) { EXPECT_EQ(b.GetTextColor(), 0u); }},
    {L"disabledtextcolor", L"#FFA0A0A0", [](CButtonUI& b) { EXPECT_EQ(b.GetDisabledTextColor(), 0xFFA0A0A0u); }},
    {L"textpadding", L"1,2,3,4",
     [](CButtonUI& b) {
         // Four different numbers, so that a swapped side would show; the order is left, top,
         // right, bottom.
         const RECT rc = b.GetTextPadding();
         EXPECT_EQ(rc.left, 1);
         EXPECT_EQ(rc.top, 2);
         EXPECT_EQ(rc.right, 3);
         EXPECT_EQ(rc.bottom, 4);
     }},
    {L"textpadding", L"5 6",
     [](CButtonUI& b) {
         // A space separates numbers as well as a comma does. Two numbers fill left and top, and
         // the other sides come out as 0.
         const RECT rc = b.GetTextPadding();
         EXPECT_EQ(rc.left, 5);
         EXPECT_EQ(rc.top, 6);
         EXPECT_EQ(rc.right, 0);
         EXPECT_EQ(rc.bottom, 0);
     }},
    {L"showhtml", L"true", [](CButtonUI& b) { EXPECT_TRUE(b.IsShowHtml()); }},
    {L"showhtml", L"TRUE", [](CButtonUI& b) { EXPECT_FALSE(b.IsShowHtml()); }},
    {L"enabledeffect", L"true", [](CButtonUI& b) { EXPECT_TRUE(b.GetEnabledEffect()); }},
    {L"enabledstroke", L"true", [](CButtonUI& b) { EXPECT_TRUE(b.GetEnabledStroke()); }},
    {L"enabledshadow", L"true", [](CButtonUI& b) { EXPECT_TRUE(b.GetEnabledShadow()); }},
    {L"rhaa", L"4", [](CButtonUI& b) { EXPECT_EQ(b.GetTextRenderingHintAntiAlias(), 4); }},
    {L"rhaa", L"7", [](CButtonUI& b) { EXPECT_EQ(b.GetTextRenderingHintAntiAlias(), 0); }},
    {L"rhaa", L"-1", [](CButtonUI& b) { EXPECT_EQ(b.GetTextRenderingHintAntiAlias(), 0); }},
    {L"transshadow", L"11", [](CButtonUI& b) { EXPECT_EQ(b.GetTransShadow(), 11); }},
    {L"transshadow1", L"12", [](CButtonUI& b) { EXPECT_EQ(b.GetTransShadow1(), 12); }},
    {L"transtext", L"13", [](CButtonUI& b) { EXPECT_EQ(b.GetTransText(), 13); }},
    {L"transtext1", L"14", [](CButtonUI& b) { EXPECT_EQ(b.GetTransText1(), 14); }},
    {L"transstroke", L"15", [](CButtonUI& b) { EXPECT_EQ(b.GetTransStroke(), 15); }},
    {L"gradientangle", L"16", [](CButtonUI& b) { EXPECT_EQ(b.GetGradientAngle(), 16); }},
    {L"gradientlength", L"17", [](CButtonUI& b) { EXPECT_EQ(b.GetGradientLength(), 17); }},
    {L"shadowoffset", L"3,45",
     [](CButtonUI& b) {
         // The value is the offset, then the angle. The angle picks only the signs, so 3 at 45
         // gives exactly -3 and -3, not the 2.1 that a sine would give.
         EXPECT_EQ(b.GetShadowOffset().X, -3.0f);
         EXPECT_EQ(b.GetShadowOffset().Y, -3.0f);
     }},
    {L"textcolor1", L"#FF010203", [](CButtonUI& b) { EXPECT_EQ(b.GetTextColor1(), 0xFF010203u); }},
    {L"textshadowcolora", L"#FF040506", [](CButtonUI& b) { EXPECT_EQ(b.GetTextShadowColorA(), 0xFF040506u); }},
    {L"textshadowcolorb", L"#FF070809", [](CButtonUI& b) { EXPECT_EQ(b.GetTextShadowColorB(), 0xFF070809u); }},
    {L"strokecolor", L"#FF0A0B0C", [](CButtonUI& b) { EXPECT_EQ(b.GetStrokeColor(), 0xFF0A0B0Cu); }},
    {L"normalimage", L"a.png", [](CButtonUI& b) { EXPECT_STREQ(b.GetNormalImage(), L"a.png"); }},
    {L"hotimage", L"file='b.png' source='27,0,54,27'",
     [](CButtonUI& b) { EXPECT_STREQ(b.GetHotImage(), L"file='b.png' source='27,0,54,27'"); }},
    {L"pushedimage", L"c.png", [](CButtonUI& b) { EXPECT_STREQ(b.GetPushedImage(), L"c.png"); }},
    {L"focusedimage", L"d.png", [](CButtonUI& b) { EXPECT_STREQ(b.GetFocusedImage(), L"d.png"); }},
    {L"disabledimage", L"e.png", [](CButtonUI& b) { EXPECT_STREQ(b.GetDisabledImage(), L"e.png"); }},
    {L"foreimage", L"f.png", [](CButtonUI& b) { EXPECT_STREQ(b.GetForeImage(), L"f.png"); }},
    {L"hotforeimage", L"g.png", [](CButtonUI& b) { EXPECT_STREQ(b.GetHotForeImage(), L"g.png"); }},
    {L"hotbkcolor", L"#FF111111", [](CButtonUI& b) { EXPECT_EQ(b.GetHotBkColor(), 0xFF111111u); }},
    {L"hottextcolor", L"#FF222222", [](CButtonUI& b) { EXPECT_EQ(b.GetHotTextColor(), 0xFF222222u); }},
    {L"pushedtextcolor", L"#FF333333", [](CButtonUI& b) { EXPECT_EQ(b.GetPushedTextColor(), 0xFF333333u); }},
    {L"focusedtextcolor", L"#FF444444", [](CButtonUI& b) { EXPECT_EQ(b.GetFocusedTextColor(), 0xFF444444u); }},
    {L"NormalImage", L"x.png", [](CButtonUI& b) { EXPECT_STREQ(b.GetNormalImage(), L""); }},
    {L"text", L"caption", [](CButtonUI& b) { EXPECT_STREQ(b.GetText(), L"caption"); }},
};

TEST(LabelAttributes, EachNameReachesItsSetter)
{
    for (const TAttributeCase& c : kAttributeCases) {
        // Rows can share a name, so the index identifies the one that failed. The subtraction
        // works only because c is a reference into the array; with a copy it would be meaningless.
        SCOPED_TRACE(::testing::Message() << "attribute index " << (&c - kAttributeCases));
        // A new button for each row keeps one attribute from hiding the effect of another.
        CButtonUI button;
        button.SetAttribute(c.name, c.value);
        c.check(button);
    }
}

TEST(LabelAttributes, NullNamesAndValuesAreHarmless)
{
    CButtonUI button;
    // A null value must not crash a setter, whatever type it parses: a colour reads as 0, an image
    // as an empty string and a padding as 0.
    button.SetAttribute(L"textcolor", nullptr);
    EXPECT_EQ(button.GetTextColor(), 0u);
    button.SetAttribute(L"normalimage", nullptr);
    EXPECT_STREQ(button.GetNormalImage(), L"");
    button.SetAttribute(L"textpadding", nullptr);
    EXPECT_EQ(button.GetTextPadding().left, 0);
}

struct TAlignCase
{
    bool button;
    const wchar_t* value;
    // The complete style expected, not just the bits that the word changes.
    UINT style;
};

// Rows start from the default style: DT_VCENTER for a label, and DT_CENTER, DT_VCENTER and
// DT_SINGLELINE for a button. DT_LEFT and DT_TOP are 0, so they show up only as cleared bits. On a
// button "left" clears all three flags and leaves 0, while "bottom" only swaps DT_VCENTER for
// DT_BOTTOM. Words combine, as in "right bottom"; "vcenter" also centres horizontally; an unknown
// word such as "middle" changes nothing.
const TAlignCase kAlignCases[] = {
    {false, L"left", DT_LEFT},
    {false, L"center", DT_CENTER | DT_VCENTER},
    {false, L"right", DT_RIGHT},
    {false, L"top", DT_SINGLELINE},
    {false, L"vcenter", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    {false, L"bottom", DT_BOTTOM | DT_SINGLELINE},
    {false, L"right bottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE},
    {false, L"left top", DT_SINGLELINE},
    {false, L"middle", DT_VCENTER},
    {true, L"center", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    {true, L"left", DT_LEFT},
    {true, L"right", DT_RIGHT},
    {true, L"bottom", DT_CENTER | DT_BOTTOM | DT_SINGLELINE},
};

TEST(LabelAttributes, AlignWordsChangeTheTextStyle)
{
    for (const TAlignCase& c : kAlignCases) {
        CLabelUI label;
        CButtonUI button;
        // Both operands are lvalues, so this refers to the button itself through its base class
        // and copies nothing.
        CLabelUI& target = c.button ? button : label;
        target.SetAttribute(L"align", c.value);
        EXPECT_EQ(target.GetTextStyle(), c.style)
            << (c.button ? "button " : "label ") << ::testing::PrintToString(c.value);
    }
}

TEST(LabelAttributes, EndEllipsisSetsAndClearsItsFlagOnly)
{
    CButtonUI button;
    button.SetAttribute(L"endellipsis", L"true");
    // The DT_ constants are ints; the cast keeps the comparison with the unsigned style free of a
    // signedness mismatch.
    EXPECT_EQ(button.GetTextStyle(), static_cast<UINT>(DT_END_ELLIPSIS | DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    button.SetAttribute(L"endellipsis", L"false");
    EXPECT_EQ(button.GetTextStyle(), static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
}

TEST(LabelDefaults, MatchTheirDocumentedValues)
{
    CLabelUI label;
    EXPECT_EQ(label.GetTextStyle(), static_cast<UINT>(DT_VCENTER));
    // Not the index of an added font: the height tests below show that such a label is measured
    // with GetFontInfo(-1).
    EXPECT_EQ(label.GetFont(), -1);
    EXPECT_EQ(label.GetTextColor(), 0u);
    EXPECT_EQ(label.GetTransShadow(), 60);
    EXPECT_EQ(label.GetTransShadow1(), 60);
    EXPECT_EQ(label.GetTransText(), 168);
    EXPECT_EQ(label.GetTransText1(), 168);
    EXPECT_EQ(label.GetTransStroke(), 255);
    EXPECT_EQ(label.GetTextColor1(), 0xFFFFFFFFu);
    EXPECT_EQ(label.GetTextShadowColorA(), 0xFF000000u);
    EXPECT_EQ(label.GetTextShadowColorB(), 0xFFFFFFFFu);
    EXPECT_STREQ(label.GetClass(), L"LabelUI");
    // The interface name is "Label", while the class name is "LabelUI". A name the control does
    // not answer to gives nullptr.
    EXPECT_EQ(label.GetInterface(L"Label"), &label);
    EXPECT_EQ(label.GetInterface(L"Button"), nullptr);

    CButtonUI button;
    EXPECT_EQ(button.GetTextStyle(), static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    EXPECT_STREQ(button.GetClass(), L"ButtonUI");
    EXPECT_EQ(button.GetInterface(L"Button"), &button);
    // A button answers to its base's name too, with its address as a CLabelUI.
    EXPECT_EQ(button.GetInterface(L"Label"), static_cast<CLabelUI*>(&button));
}

// The mode at the moment of the call decides where a text goes.
TEST(LabelText, EffectModeHoldsItsOwnText)
{
    CLabelUI label;
    label.SetText(L"plain");
    // Turning the mode on shows a separate text, which starts empty; "plain" is kept aside and
    // comes back once the mode is off.
    label.SetAttribute(L"enabledeffect", L"true");
    EXPECT_STREQ(label.GetText(), L"");
    label.SetAttribute(L"text", L"effect");
    EXPECT_STREQ(label.GetText(), L"effect");
    label.SetEnabledEffect(false);
    EXPECT_STREQ(label.GetText(), L"plain");
    label.SetEnabledEffect(true);
    // Null counts as an empty text, and here it replaces "effect" because the mode is on again.
    label.SetText(nullptr);
    EXPECT_STREQ(label.GetText(), L"");
}

struct TShadowCase
{
    int offset;
    // In degrees, from -180 to 180. From 0 up, x is minus the offset; below 0 it is plus the
    // offset, except 0 at -180. y is minus the offset from -45 to 90 in these rows, plus at 135
    // and 180 and at -135 and -180, and 0 at -90. A negative offset flips both signs.
    int angle;
    float x;
    float y;
};

// x follows the vertical part of the angle and y the horizontal part.
const TShadowCase kShadowCases[] = {
    {2, 0, -2, -2}, {2, 45, -2, -2}, {2, 90, -2, -2}, {2, 135, -2, 2}, {2, 180, -2, 2}, {2, -45, 2, -2},
    {2, -90, 2, 0}, {2, -135, 2, 2}, {2, -180, 0, 2}, {2, 181, 0, 0},  {2, -181, 0, 0}, {-3, 45, 3, 3},
};

TEST(LabelShadowOffset, AngleDecidesTheSigns)
{
    for (const TShadowCase& c : kShadowCases) {
        // A new label starts at offset 0, which is why the rows for 181 and -181 expect 0, 0.
        CLabelUI label;
        label.SetShadowOffset(c.offset, c.angle);
        EXPECT_EQ(label.GetShadowOffset().X, c.x) << c.offset << " at " << c.angle;
        EXPECT_EQ(label.GetShadowOffset().Y, c.y) << c.offset << " at " << c.angle;
        EXPECT_EQ(label.GetShadowOffset().Width, 0.0f);
        EXPECT_EQ(label.GetShadowOffset().Height, 0.0f);
    }
}

TEST(LabelShadowOffset, DoesNotDependOnWhereTheLabelSits)
{
    CLabelUI label;
    // The position is far from the origin, so any part of it leaking into the offset would show
    // against the -2, 2 of the same row in the table.
    label.SetPos(RECT{100, 200, 150, 230});
    label.SetShadowOffset(2, 135);
    EXPECT_EQ(label.GetShadowOffset().X, -2.0f);
    EXPECT_EQ(label.GetShadowOffset().Y, 2.0f);
}

TEST(LabelShadowOffset, OutOfRangeAngleKeepsThePreviousOffset)
{
    CLabelUI label;
    label.SetShadowOffset(4, 45);
    // 200 is past 180, so the whole call is ignored: X stays at -4 and the 9 is not taken.
    label.SetShadowOffset(9, 200);
    EXPECT_EQ(label.GetShadowOffset().X, -4.0f);
}

TEST_F(LabelButtonTest, HeightEstimateIsTheFontHeightPlusAMargin)
{
    const int fontHeight = window.pm.GetFontInfo(-1)->metrics.tmHeight;
    ASSERT_GT(fontHeight, 0);
    // Attaching gives the controls a manager, and with it a font to measure; the root then owns
    // them, so nothing is deleted here.
    CLabelUI* label = Attach(new CLabelUI);
    CButtonUI* button = Attach(new CButtonUI);
    label->SetFixedWidth(70);
    const SIZE available = {500, 500};
    // A fixed width is returned as it is. The button has none and reports 0, however much room is
    // available.
    EXPECT_EQ(label->EstimateSize(available).cx, 70);
    EXPECT_EQ(label->EstimateSize(available).cy, fontHeight + 4);
    EXPECT_EQ(button->EstimateSize(available).cx, 0);
    EXPECT_EQ(button->EstimateSize(available).cy, fontHeight + 8);

    label->SetFixedHeight(33);
    // A fixed height replaces the font's height and the margin alike.
    EXPECT_EQ(label->EstimateSize(available).cy, 33);
}

TEST_F(LabelButtonTest, HeightEstimateUsesTheLabelsFont)
{
    // Read before the font is added: the count so far is the index the new font will get.
    const int index = window.pm.GetCustomFontCount();
    ASSERT_NE(window.pm.AddFont(L"Tahoma", 40, false, false, false), nullptr);
    CLabelUI* label = Attach(new CLabelUI);
    label->SetFont(index);
    EXPECT_EQ(label->EstimateSize(SIZE{0, 0}).cy, window.pm.GetFontInfo(index)->metrics.tmHeight + 4);
    // Guards the check above, which would also pass if both sides had fallen back to the default
    // font.
    EXPECT_GT(label->EstimateSize(SIZE{0, 0}).cy, window.pm.GetFontInfo(-1)->metrics.tmHeight + 4);
}

TEST(LabelWithoutManager, EstimatesOnlyTheMargin)
{
    CLabelUI label;
    CButtonUI button;
    // Without a manager there is no font to measure, so its height counts as 0 and only the
    // margins of 4 and 8 remain.
    EXPECT_EQ(label.EstimateSize(SIZE{10, 10}).cy, 4);
    EXPECT_EQ(button.EstimateSize(SIZE{10, 10}).cy, 8);
}

} // namespace
