// A button's reaction to mouse and keyboard events: when it sends "click"
// and "menu", which state bits it keeps, and what it passes to its parent.
#include "tests/ui/controls/LabelButtonFixture.h"

#include <ostream>
#include <string>
#include <vector>

using namespace Veneer;
using namespace labeltest;

namespace {

// Feeds hand-built events straight into a button and compares three results: the notifications the
// notifier received, the state bits, and the events that reached the root. Two tables drive
// parameterised tests, one of mouse steps with an expected click count and final state, one of
// keys with the keyboard switched on or off. The other tests cover disabling, hover, context menu,
// activation, focus, cursor and control flags. The order of events matters, because a release
// counts only after a press on the button and state bits carry over from one event to the next.
struct TStep
{
    int type;
    POINT pt;
};

struct TClickCase
{
    const char* name;
    std::vector<TStep> steps;
    int clicks;
    // Compared once, after the last step; the states in between are not checked.
    UINT stateAfter;
};

// Pushed and captured are separate bits. A press inside sets both, dragging out clears only
// STATE_PUSHED, and the place of the release decides about the click. That is why "held outside"
// ends with STATE_CAPTURED alone, while coming back in before the release still gives one click.
// No row sends EVENT_MOUSEENTER, so STATE_HOT is absent from every expected state.
const TClickCase kClickCases[] = {
    {"press and release inside", {{EVENT_BUTTONDOWN, kInside}, {EVENT_BUTTONUP, kInside}}, 1, 0},
    {"release outside", {{EVENT_BUTTONDOWN, kInside}, {EVENT_MOUSEMOVE, kOutside}, {EVENT_BUTTONUP, kOutside}}, 0, 0},
    {"out and back in",
     {{EVENT_BUTTONDOWN, kInside}, {EVENT_MOUSEMOVE, kOutside}, {EVENT_MOUSEMOVE, kInside}, {EVENT_BUTTONUP, kInside}},
     1,
     0},
    {"double click counts as a press",
     {{EVENT_BUTTONDOWN, kInside}, {EVENT_BUTTONUP, kInside}, {EVENT_DBLCLICK, kInside}, {EVENT_BUTTONUP, kInside}},
     2,
     0},
    {"press outside", {{EVENT_BUTTONDOWN, kOutside}, {EVENT_BUTTONUP, kInside}}, 0, 0},
    {"release without press", {{EVENT_BUTTONUP, kInside}}, 0, 0},
    {"held inside", {{EVENT_BUTTONDOWN, kInside}}, 0, STATE_PUSHED | STATE_CAPTURED},
    {"held outside", {{EVENT_BUTTONDOWN, kInside}, {EVENT_MOUSEMOVE, kOutside}}, 0, STATE_CAPTURED},
    {"moving without a press", {{EVENT_MOUSEMOVE, kInside}}, 0, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TClickCase.
void PrintTo(const TClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonClickTest : public LabelButtonTest, public ::testing::WithParamInterface<TClickCase>
{};

TEST_P(ButtonClickTest, SendsClickOnlyForPressAndReleaseInside)
{
    ProbeButton* button = Attach(new ProbeButton);
    for (const TStep& step : GetParam().steps) {
        TEventUI event = Event(step.type, step.pt);
        button->Event(event);
    }
    EXPECT_EQ(Count(L"click"), GetParam().clicks);
    EXPECT_EQ(button->State(), GetParam().stateAfter);
    // Every notification is checked, not just the clicks, so an extra one with another sender or a
    // non-zero parameter fails as well.
    for (const TNotifyUI& msg : notifier->received) {
        EXPECT_EQ(msg.sender, button);
        EXPECT_EQ(msg.wParam, 0u);
        EXPECT_EQ(msg.lParam, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Flows, ButtonClickTest, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<TClickCase>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "release outside" becomes "release_outside".
                             for (const char* p = info.param.name; *p; ++p) name += (*p == ' ') ? '_' : *p;
                             return name;
                         });

struct TKeyCase
{
    const char* name;
    wchar_t key;
    bool keyboard;
    int clicks;
    bool reachesParent;
};

// Switching the keyboard off does not swallow the key: VK_RETURN then gives no click and goes on
// to the parent, just as a plain letter does with the keyboard on.
const TKeyCase kKeyCases[] = {
    {"Return", VK_RETURN, true, 1, false},
    {"Space", VK_SPACE, true, 1, false},
    {"OtherKey", L'A', true, 0, true},
    {"ReturnWithoutKeyboard", VK_RETURN, false, 0, true},
    {"SpaceWithoutKeyboard", VK_SPACE, false, 0, true},
};

void PrintTo(const TKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonKeyTest : public LabelButtonTest, public ::testing::WithParamInterface<TKeyCase>
{};

TEST_P(ButtonKeyTest, SpaceAndReturnActivateAtKeyDown)
{
    CButtonUI* button = Attach(new CButtonUI);
    button->SetKeyboardEnabled(GetParam().keyboard);
    // No key-up is ever sent, so a click can only come from the key-down.
    TEventUI event = Event(EVENT_KEYDOWN, kInside, GetParam().key);
    button->Event(event);
    EXPECT_EQ(Count(L"click"), GetParam().clicks);
    EXPECT_EQ(root->events.size(), GetParam().reachesParent ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<TKeyCase>& info) { return std::string(info.param.name); });

TEST_F(LabelButtonTest, DisabledButtonIgnoresTheMouseAndCannotBeActivated)
{
    ProbeButton* button = Attach(new ProbeButton);
    button->SetEnabled(false);
    for (int type : {EVENT_MOUSEENTER, EVENT_BUTTONDOWN, EVENT_BUTTONUP}) {
        TEventUI event = Event(type, kInside);
        button->Event(event);
    }
    EXPECT_EQ(button->State(), 0u);
    // Activate is called directly and has to refuse by itself; ignoring the mouse would not be
    // enough.
    EXPECT_FALSE(button->Activate());
    EXPECT_EQ(Count(L"click"), 0);
}

TEST_F(LabelButtonTest, DisablingClearsHotAndPushed)
{
    ProbeButton* button = Attach(new ProbeButton);
    for (int type : {EVENT_MOUSEENTER, EVENT_BUTTONDOWN}) {
        TEventUI event = Event(type, kInside);
        button->Event(event);
    }
    // Fatal on failure, because the zero after disabling means nothing unless all three bits were
    // set before.
    ASSERT_EQ(button->State(), STATE_HOT | STATE_PUSHED | STATE_CAPTURED);
    button->SetEnabled(false);
    // Capture is dropped too, so the release below must not complete the earlier press.
    EXPECT_EQ(button->State(), 0u);
    TEventUI up = Event(EVENT_BUTTONUP, kInside);
    button->Event(up);
    EXPECT_EQ(Count(L"click"), 0);
}

TEST_F(LabelButtonTest, HotFollowsEnterAndLeaveWhichStillReachTheParent)
{
    ProbeButton* button = Attach(new ProbeButton);
    TEventUI enter = Event(EVENT_MOUSEENTER, kInside);
    button->Event(enter);
    EXPECT_EQ(button->State(), STATE_HOT);
    TEventUI leave = Event(EVENT_MOUSELEAVE, kOutside);
    button->Event(leave);
    EXPECT_EQ(button->State(), 0u);
    // Guards the two index accesses that follow.
    ASSERT_EQ(root->events.size(), 2u);
    EXPECT_EQ(root->events[0].type, EVENT_MOUSEENTER);
    EXPECT_EQ(root->events[1].type, EVENT_MOUSELEAVE);
}

TEST_F(LabelButtonTest, MouseDisabledButtonPassesMouseEventsToItsParent)
{
    ProbeButton* button = Attach(new ProbeButton);
    // The button stays enabled. Only its mouse handling is off, so all three events go up and none
    // of them touches the state bits.
    button->SetMouseEnabled(false);
    for (int type : {EVENT_MOUSEENTER, EVENT_BUTTONDOWN, EVENT_BUTTONUP}) {
        TEventUI event = Event(type, kInside);
        button->Event(event);
    }
    EXPECT_EQ(button->State(), 0u);
    EXPECT_EQ(Count(L"click"), 0);
    EXPECT_EQ(root->events.size(), 3u);
}

TEST_F(LabelButtonTest, ContextMenuSendsMenuOnlyWhenUsed)
{
    CButtonUI* button = Attach(new CButtonUI);
    TEventUI event = Event(EVENT_CONTEXTMENU, kInside);
    // Two different non-zero values, so that swapped or dropped parameters show up in the
    // notification.
    event.wParam = 7;
    event.lParam = 9;
    button->Event(event);
    EXPECT_EQ(Count(L"menu"), 0);
    // Without the menu attribute the event is still consumed: nothing is sent, and nothing goes to
    // the parent either.
    EXPECT_TRUE(root->events.empty());

    button->SetAttribute(L"menu", L"true");
    button->Event(event);
    ASSERT_EQ(Count(L"menu"), 1);
    EXPECT_EQ(notifier->received[0].sender, button);
    EXPECT_EQ(notifier->received[0].wParam, 7u);
    EXPECT_EQ(notifier->received[0].lParam, 9);
}

TEST_F(LabelButtonTest, ActivateSendsClickUnlessHidden)
{
    CButtonUI* button = Attach(new CButtonUI);
    EXPECT_TRUE(button->Activate());
    EXPECT_EQ(Count(L"click"), 1);
    button->SetVisible(false);
    EXPECT_FALSE(button->Activate());
    EXPECT_EQ(Count(L"click"), 1);
}

TEST(ButtonWithoutManager, ActivatesAndClicksWithoutNotifying)
{
    ProbeButton button;
    // The press is tested against the button's rectangle, so it needs one before the events
    // arrive.
    button.SetPos(kItem);
    TEventUI down = {};
    down.type = EVENT_BUTTONDOWN;
    down.mousePos = kInside;
    button.Event(down);
    TEventUI up = down;
    up.type = EVENT_BUTTONUP;
    button.Event(up);
    EXPECT_EQ(button.State(), 0u);
    EXPECT_TRUE(button.Activate());
}

TEST_F(LabelButtonTest, FocusEventsSetTheFocusedFlag)
{
    CButtonUI* button = Attach(new CButtonUI);
    TEventUI focus = Event(EVENT_SETFOCUS);
    button->Event(focus);
    EXPECT_TRUE(button->IsFocused());
    TEventUI kill = Event(EVENT_KILLFOCUS);
    button->Event(kill);
    EXPECT_FALSE(button->IsFocused());
    // Focus events end at the button, unlike enter and leave, which are passed on.
    EXPECT_TRUE(root->events.empty());
}

TEST_F(LabelButtonTest, SetCursorShowsTheHand)
{
    CButtonUI* button = Attach(new CButtonUI);
    TEventUI event = Event(EVENT_SETCURSOR, kInside);
    button->Event(event);
    // LoadCursorW gives the same shared handle for a system cursor each time, so comparing handles
    // identifies the hand.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    EXPECT_TRUE(root->events.empty());
}

struct TFlagsCase
{
    bool enabled;
    bool keyboard;
    UINT flags;
};

TEST(ButtonControlFlags, TabStopFollowsKeyboardAndCursorFollowsEnabled)
{
    // Each setting controls its own bit, so all four combinations are listed. A disabled button
    // with the keyboard on keeps its tab stop and loses only the cursor flag.
    const TFlagsCase cases[] = {
        {true, true, CONTROLFLAG_TABSTOP | CONTROLFLAG_SETCURSOR},
        {true, false, CONTROLFLAG_SETCURSOR},
        {false, true, CONTROLFLAG_TABSTOP},
        {false, false, 0},
    };
    for (const TFlagsCase& c : cases) {
        CButtonUI button;
        button.SetEnabled(c.enabled);
        button.SetKeyboardEnabled(c.keyboard);
        // The two booleans print as digits: a failure for enabled without keyboard ends in 10.
        EXPECT_EQ(button.GetControlFlags(), c.flags) << c.enabled << c.keyboard;
    }
}

} // namespace
