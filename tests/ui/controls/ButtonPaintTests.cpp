// Which picture and which text colour a button shows in each state, and how
// a picture that fails to draw is given up.
#include "tests/ui/controls/LabelButtonFixture.h"

#include <ostream>
#include <string>

using namespace Veneer;
using namespace labeltest;
using drawingtest::NearRgb;

namespace {

// Puts a button into one state, paints it into a canvas and compares pixels with the colour
// expected for that state. Each picture is a solid image in a colour of its own, so one pixel at
// each of three spots tells which picture was drawn there. One table covers the pictures and their
// fallbacks, another the text colours; both set the state before painting. Further tests check
// that a picture which cannot be drawn is emptied, and what the state bits are after a paint.
constexpr uint32_t kNormal = 0xFFFF0000;
constexpr uint32_t kHot = 0xFF00FF00;
constexpr uint32_t kPushed = 0xFF0000FF;
constexpr uint32_t kFocused = 0xFFFFFF00;
constexpr uint32_t kDisabled = 0xFF808080;
constexpr uint32_t kFore = 0xFF00FFFF;
constexpr uint32_t kHotFore = 0xFFFF00FF;
// Has to match the text given to hotbkcolor in Give, because this colour is an attribute value and
// not a registered image.
constexpr uint32_t kHotBk = 0xFF102030;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Pictures given to a case.
enum : unsigned {
    // Each picture has a bit of its own, so a case can combine them with | and Give can test them
    // one by one.
    NORMAL = 1,
    HOT = 2,
    PUSHED = 4,
    FOCUSED = 8,
    DISABLED = 16,
    FORE = 32,
    HOTFORE = 64,
    HOTBK = 128,
    // Leaves out the focused and disabled pictures, so that cases using it show the fall back to
    // the normal one.
    SKIN = NORMAL | HOT | PUSHED | FORE,
    ALL = SKIN | FOCUSED | DISABLED,
};

// The order matters: the values index the types arrays in Show and in the text colour test, so a
// new value needs an entry in both.
enum class Look { Idle, Hot, Pushed, Focused, Disabled };

// The middle of the button, and the spots where the two fore pictures land
// (their dest keys are relative to the button).
constexpr POINT kMiddle = {100, 30};
// The two spots are 12 apart in x, like the left edges of the two dest rectangles (0 and 12). Each
// therefore lies in its own picture and outside the other, which is 10 wide.
constexpr POINT kHotForeSpot = {25, 15};
constexpr POINT kForeSpot = {37, 15};

struct TImageCase
{
    const char* name;
    unsigned pictures;
    Look look;
    uint32_t middle;
    // Equals middle in the cases where no hot fore picture is drawn, because the background shows
    // there.
    uint32_t hotForeSpot;
    uint32_t foreSpot;
};

// A hot button uses its hot image first, then the hot colour, then the normal picture. With the
// hot colour alone no fore picture is visible: all three spots are kHotBk. A hot fore picture
// takes the place of the fore picture instead of joining it, so kForeSpot then shows kHot.
const TImageCase kImageCases[] = {
    {"idle", ALL, Look::Idle, kNormal, kNormal, kFore},
    {"hot", SKIN, Look::Hot, kHot, kHot, kFore},
    {"pushed", SKIN, Look::Pushed, kPushed, kPushed, kFore},
    {"focused_without_focused_image", SKIN, Look::Focused, kNormal, kNormal, kFore},
    {"focused", ALL, Look::Focused, kFocused, kFocused, kFore},
    {"disabled", ALL, Look::Disabled, kDisabled, kDisabled, kFore},
    {"disabled_without_disabled_image", SKIN, Look::Disabled, kNormal, kNormal, kFore},
    {"pushed_without_pushed_image", NORMAL | FORE, Look::Pushed, kNormal, kNormal, kFore},
    {"hot_fore_replaces_fore", SKIN | HOTFORE, Look::Hot, kHot, kHotFore, kHot},
    {"hot_colour_alone", NORMAL | FORE | HOTBK, Look::Hot, kHotBk, kHotBk, kHotBk},
    {"hot_without_hot_look", NORMAL | FORE, Look::Hot, kNormal, kNormal, kFore},
    {"hot_image_before_hot_colour", SKIN | HOTBK, Look::Hot, kHot, kHot, kFore},
    {"no_pictures", 0, Look::Hot, kWhite, kWhite, kWhite},
};

void PrintTo(const TImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonImageTest : public LabelButtonTest, public ::testing::WithParamInterface<TImageCase>
{
protected:
    void SetUp() override
    {
        // All seven images are registered for every case; what the button uses is decided by Give
        // alone.
        LabelButtonTest::SetUp();
        AddSolidImage(L"normal", kNormal);
        AddSolidImage(L"hot", kHot);
        AddSolidImage(L"pushed", kPushed);
        AddSolidImage(L"focused", kFocused);
        AddSolidImage(L"disabled", kDisabled);
        AddSolidImage(L"fore", kFore);
        AddSolidImage(L"hotfore", kHotFore);
    }

    // Attributes whose bit is missing are not touched, so the button's fallbacks apply. NORMAL |
    // FORE is 33 and sets just normalimage and foreimage.
    void Give(CButtonUI& button, unsigned pictures)
    {
        const struct
        {
            unsigned bit;
            const wchar_t* name;
            const wchar_t* value;
        } attributes[] = {
            {NORMAL, L"normalimage", L"normal"},
            {HOT, L"hotimage", L"hot"},
            {PUSHED, L"pushedimage", L"pushed"},
            {FOCUSED, L"focusedimage", L"focused"},
            {DISABLED, L"disabledimage", L"disabled"},
            {FORE, L"foreimage", L"file='fore' dest='12,0,22,10'"},
            {HOTFORE, L"hotforeimage", L"file='hotfore' dest='0,0,10,10'"},
            {HOTBK, L"hotbkcolor", L"#FF102030"},
        };
        for (const auto& a : attributes)
            if (pictures & a.bit) button.SetAttribute(a.name, a.value);
    }

    void Show(CButtonUI& button, Look look)
    {
        // Indexed by Look. Idle and Disabled hold 0, meaning no event: Idle needs none and
        // Disabled goes through SetEnabled. Pushed sends a press without an enter event, so the
        // hot bit plays no part in it.
        const int types[] = {0, EVENT_MOUSEENTER, EVENT_BUTTONDOWN, EVENT_SETFOCUS, 0};
        if (look == Look::Disabled) button.SetEnabled(false);
        if (types[static_cast<int>(look)] == 0) return;
        TEventUI event = Event(types[static_cast<int>(look)], kInside);
        button.Event(event);
    }
};

TEST_P(ButtonImageTest, DrawsThePictureOfItsState)
{
    const TImageCase& c = GetParam();
    CButtonUI* button = Attach(new CButtonUI);
    Give(*button, c.pictures);
    Show(*button, c.look);
    Paint(*button);
    EXPECT_TRUE(NearRgb(canvas.At(kMiddle.x, kMiddle.y), c.middle))
        << drawingtest::Hex(canvas.At(kMiddle.x, kMiddle.y));
    EXPECT_TRUE(NearRgb(canvas.At(kHotForeSpot.x, kHotForeSpot.y), c.hotForeSpot))
        << drawingtest::Hex(canvas.At(kHotForeSpot.x, kHotForeSpot.y));
    EXPECT_TRUE(NearRgb(canvas.At(kForeSpot.x, kForeSpot.y), c.foreSpot))
        << drawingtest::Hex(canvas.At(kForeSpot.x, kForeSpot.y));
    // Catches a dest rectangle that is not shifted by the button's position: '0,0,10,10' would
    // then land in this strip at the left edge.
    EXPECT_EQ(canvas.CountNot(RECT{0, 0, kItem.left, canvas.Height()}, kWhite), 0) << "drawn outside the button";
}

INSTANTIATE_TEST_SUITE_P(States, ButtonImageTest, ::testing::ValuesIn(kImageCases),
                         [](const ::testing::TestParamInfo<TImageCase>& info) { return std::string(info.param.name); });

// Without a manager no picture can be drawn: each one the paint tries is
// given up, the others are kept until they are tried.
TEST(ButtonImageFailure, APictureThatFailsIsEmptiedOnceTried)
{
    ProbeButton button;
    button.SetPos(kItem);
    button.SetNormalImage(L"normal");
    button.SetPushedImage(L"pushed");
    button.SetHotImage(L"hot");
    button.SetForeImage(L"fore");
    drawingtest::Canvas canvas(200, 60);
    TEventUI down = {};
    down.type = EVENT_BUTTONDOWN;
    down.mousePos = kInside;
    button.Event(down);
    // The button is pushed, so this paint tries the pushed and fore pictures and empties those
    // two. The normal picture is not tried while a pushed one is named.
    button.PaintStatusImage(canvas.Dc());
    EXPECT_STREQ(button.GetPushedImage(), L"");
    EXPECT_STREQ(button.GetForeImage(), L"");
    EXPECT_STREQ(button.GetNormalImage(), L"normal");
    EXPECT_STREQ(button.GetHotImage(), L"hot");

    // The broken pushed picture now falls back to the normal one.
    button.PaintStatusImage(canvas.Dc());
    EXPECT_STREQ(button.GetNormalImage(), L"");
    // No enter event was sent, so the hot picture has still not been tried.
    EXPECT_STREQ(button.GetHotImage(), L"hot");
}

TEST_F(LabelButtonTest, PaintingRefreshesFocusedAndDisabledBits)
{
    ProbeButton* button = Attach(new ProbeButton);
    TEventUI focus = Event(EVENT_SETFOCUS);
    button->Event(focus);
    // The bits are read only after a paint at each stage; the test makes no claim about their
    // value between the event and the paint.
    Paint(*button);
    EXPECT_EQ(button->State(), STATE_FOCUSED);
    TEventUI kill = Event(EVENT_KILLFOCUS);
    button->Event(kill);
    Paint(*button);
    EXPECT_EQ(button->State(), 0u);
    button->SetEnabled(false);
    Paint(*button);
    // An exact comparison, so no other bit may remain beside the disabled one.
    EXPECT_EQ(button->State(), STATE_DISABLED);
}

struct TTextColorCase
{
    const char* name;
    Look look;
    uint32_t expected;
};

// These colours have to match the attribute strings in the text tests. They lie far apart compared
// with the tolerance of 12 in CountInk, so one is not taken for another.
constexpr uint32_t kText = 0xFF0000C0;
constexpr uint32_t kDisabledText = 0xFF909090;
constexpr uint32_t kHotText = 0xFF00A000;
constexpr uint32_t kPushedText = 0xFFC00000;
constexpr uint32_t kFocusedText = 0xFFC000C0;

const TTextColorCase kTextColorCases[] = {
    {"idle", Look::Idle, kText},
    {"hot", Look::Hot, kHotText},
    {"pushed", Look::Pushed, kPushedText},
    {"focused", Look::Focused, kFocusedText},
    {"disabled", Look::Disabled, kDisabledText},
};

void PrintTo(const TTextColorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonTextTest : public LabelButtonTest, public ::testing::WithParamInterface<TTextColorCase>
{};

// Counts the button's text pixels close to color.
int CountInk(const drawingtest::Canvas& canvas, uint32_t color)
{
    // Pixels at glyph edges that blend too far into the background are not counted. The result is
    // thus not the full size of the text, and the tests ask only for more than 0 or exactly 0.
    int n = 0;
    for (int y = kItem.top; y < kItem.bottom; ++y)
        for (int x = kItem.left; x < kItem.right; ++x)
            if (NearRgb(canvas.At(x, y), color, 12)) ++n;
    return n;
}

TEST_P(ButtonTextTest, DrawsTheTextInTheColourOfItsState)
{
    const TTextColorCase& c = GetParam();
    CButtonUI* button = Attach(new CButtonUI);
    // All five colours are set in every case, so a wrong choice shows up as ink in another colour
    // and not merely as missing ink.
    button->ApplyAttributeList(L"text=\"MMMM\" textcolor=\"#FF0000C0\" disabledtextcolor=\"#FF909090\" "
                               L"hottextcolor=\"#FF00A000\" pushedtextcolor=\"#FFC00000\" "
                               L"focusedtextcolor=\"#FFC000C0\"");
    const int types[] = {0, EVENT_MOUSEENTER, EVENT_BUTTONDOWN, EVENT_SETFOCUS, 0};
    if (c.look == Look::Disabled) button->SetEnabled(false);
    if (types[static_cast<int>(c.look)] != 0) {
        TEventUI event = Event(types[static_cast<int>(c.look)], kInside);
        button->Event(event);
    }
    Paint(*button);
    EXPECT_GT(CountInk(canvas, c.expected), 0);
    for (uint32_t other : {kText, kDisabledText, kHotText, kPushedText, kFocusedText}) {
        if (other != c.expected) {
            EXPECT_EQ(CountInk(canvas, other), 0) << drawingtest::Hex(other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, ButtonTextTest, ::testing::ValuesIn(kTextColorCases),
                         [](const ::testing::TestParamInfo<TTextColorCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LabelButtonTest, PushedTextColourWinsOverHot)
{
    CButtonUI* button = Attach(new CButtonUI);
    button->ApplyAttributeList(L"text=\"MMMM\" hottextcolor=\"#FF00A000\" pushedtextcolor=\"#FFC00000\"");
    // Sets the hot and pushed bits together, which no case of the table does.
    for (int type : {EVENT_MOUSEENTER, EVENT_BUTTONDOWN}) {
        TEventUI event = Event(type, kInside);
        button->Event(event);
    }
    Paint(*button);
    EXPECT_GT(CountInk(canvas, kPushedText), 0);
    EXPECT_EQ(CountInk(canvas, kHotText), 0);
}

// The button keeps its style as it is: with word breaks and no single line
// a long text wraps onto more lines than a label would ever draw.
TEST_F(LabelButtonTest, ButtonTextFollowsItsStyleUnchanged)
{
    CButtonUI* button = Attach(new CButtonUI);
    button->SetAttribute(L"text", L"MM MM MM MM MM MM MM MM MM MM MM MM MM");
    button->SetAttribute(L"textcolor", L"#FF000000");
    button->SetTextStyle(DT_WORDBREAK | DT_CENTER | DT_TOP);
    Paint(*button);
    const RECT ink = canvas.InkBounds(kWhite);
    // One line of ink is no higher than the font: with a tmHeight of 16 the ink has to span more
    // than 18 pixels, which takes a second line.
    EXPECT_GT(ink.bottom - ink.top, window.pm.GetFontInfo(-1)->metrics.tmHeight + 2);
}

} // namespace
