// Mouse routing: hover tracking, presses and the pressed control, leaving
// the window, the wheel, the cursor, tooltips and closing the window.
#include "tests/ui/core/InputTestSupport.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

using namespace Veneer;
using namespace windowtest;

namespace {

// Drives a paint manager with mouse messages sent to a real window and checks which control
// receives which event, in what order and with what fields. MouseTest builds the tree that many of
// the tests share: two controls of the window's own manager and one that is handed to a second
// manager. Controls append their events to m_log and notifications show up in m_calls, so a test
// clears these before the step it wants to look at. Table-driven fixtures pair a case struct with
// one test body. Tooltip, cursor and closing tests also ask Windows itself about visibility,
// capture and keyboard focus.
const RECT kRectA = {10, 10, 60, 40};
const RECT kRectB = {70, 10, 120, 40};
// Inside the window but outside the root: no control at all.
const POINT kNowhere = {150, 120};
const POINT kInA = {20, 20};
const POINT kInB = {80, 20};
const POINT kAlsoInB = {90, 30};
// Over a control that belongs to another manager.
const POINT kInForeign = {20, 70};

class MouseTest : public InputWindowTest
{
protected:
    // The foreign control changes manager only after Attach, and m_root stays its parent. It
    // therefore remains in the tree that Pm() searches while belonging to m_other, which is the
    // situation the kInForeign cases need.
    void SetUp() override
    {
        InputWindowTest::SetUp();
        a = Add("a", kRectA);
        b = Add("b", kRectB);
        foreign = Add("foreign", RECT{10, 60, 60, 90});
        Attach();
        foreign->SetManager(&m_other, m_root, false);
    }

    // Gives the foreign control back before the base class cleans up. m_other is a member of this
    // derived fixture and is destroyed before the members of InputWindowTest, so no control in the
    // tree may still refer to it by then.
    void TearDown() override
    {
        foreign->SetManager(&Pm(), m_root, false);
        InputWindowTest::TearDown();
    }

    void MoveTo(POINT pt) { Move(pt.x, pt.y); }

    CPaintManagerUI m_other;
    InputControl* a = nullptr;
    InputControl* b = nullptr;
    InputControl* foreign = nullptr;
};

// ---- Hover tracking ------------------------------------------------------------

struct MoveCase
{
    const char* name;
    // Must hold at least one point, because the test reads moves.back() for the final position.
    std::vector<POINT> moves;
    EventSequence expected;
};

class MoveTest : public MouseTest, public ::testing::WithParamInterface<MoveCase>
{};

// Compares the whole log, so an extra or missing event fails as well as a wrong order. The stored
// mouse position must follow the last move even where no control is hit: after FromAToNothing it
// is (150, 120).
TEST_P(MoveTest, LeaveBeforeEnterBeforeMove)
{
    for (POINT pt : GetParam().moves) MoveTo(pt);
    EXPECT_EQ(GetParam().expected, Sequence(m_log));
    EXPECT_EQ(GetParam().moves.back().x, Pm().GetMousePos().x);
    EXPECT_EQ(GetParam().moves.back().y, Pm().GetMousePos().y);
}

const MoveCase kMoveCases[] = {
    {"IntoA", {kInA}, {{"a", EVENT_MOUSEENTER}, {"a", EVENT_MOUSEMOVE}}},
    {"FromAToB",
     {kInA, kInB},
     {{"a", EVENT_MOUSEENTER},
      {"a", EVENT_MOUSEMOVE},
      {"a", EVENT_MOUSELEAVE},
      {"b", EVENT_MOUSEENTER},
      {"b", EVENT_MOUSEMOVE}}},
    {"InsideB", {kInB, kAlsoInB}, {{"b", EVENT_MOUSEENTER}, {"b", EVENT_MOUSEMOVE}, {"b", EVENT_MOUSEMOVE}}},
    {"FromAToNothing", {kInA, kNowhere}, {{"a", EVENT_MOUSEENTER}, {"a", EVENT_MOUSEMOVE}, {"a", EVENT_MOUSELEAVE}}},
    // The hover control stays: the other manager's control is not ours.
    {"FromAOntoAForeignControl", {kInA, kInForeign}, {{"a", EVENT_MOUSEENTER}, {"a", EVENT_MOUSEMOVE}}},
    {"BackIntoA",
     {kInA, kNowhere, kInA},
     {{"a", EVENT_MOUSEENTER},
      {"a", EVENT_MOUSEMOVE},
      {"a", EVENT_MOUSELEAVE},
      {"a", EVENT_MOUSEENTER},
      {"a", EVENT_MOUSEMOVE}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MoveTest, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The two moves log five events: enter and move on A, then leave on A, enter and move on B. Each
// one names its receiver as the sender, the leave included.
TEST_F(MouseTest, MouseEventsNameTheirControlAndPosition)
{
    MoveTo(kInA);
    MoveTo(kInB);
    ASSERT_EQ(5u, m_log.size());
    for (const LoggedEvent& entry : m_log) {
        const CControlUI* expected = entry.control == "a" ? a : b;
        EXPECT_EQ(expected, entry.event.sender);
        EXPECT_EQ(0, entry.event.keyState);
    }
    // Entry 2 is the leave sent to A, and it already carries the new position in B, (80, 20), not
    // the last one inside A.
    EXPECT_EQ(kInB.x, m_log[2].event.mousePos.x);
    EXPECT_EQ(kInB.y, m_log[2].event.mousePos.y);
    // Positions left of and above the window keep their sign.
    Move(-5, -7);
    // Coordinates travel as 16-bit halves of lParam. The low half for -5 is 0xFFFB, which would
    // come out as 65531 if it were read as unsigned.
    EXPECT_EQ(-5, Pm().GetMousePos().x);
    EXPECT_EQ(-7, Pm().GetMousePos().y);
}

// WM_MOUSELEAVE brings no position of its own, so both the event and the stored position are
// expected to be (-1, -1).
TEST_F(MouseTest, LeavingTheWindowSendsLeaveAtMinusOne)
{
    MoveTo(kInA);
    m_log.clear();
    Send(WM_MOUSELEAVE);
    ASSERT_EQ((EventSequence{{"a", EVENT_MOUSELEAVE}}), Sequence(m_log));
    EXPECT_EQ(-1, m_log[0].event.mousePos.x);
    EXPECT_EQ(-1, m_log[0].event.mousePos.y);
    EXPECT_EQ(-1, Pm().GetMousePos().x);

    // Nothing is left to leave until the mouse comes back.
    Send(WM_MOUSELEAVE);
    EXPECT_EQ(1u, m_log.size());
    MoveTo(kInA);
    // The log was not cleared after the first leave, so that entry still heads the sequence. A
    // fresh enter follows it, which shows that the hover state was really dropped.
    EXPECT_EQ((EventSequence{{"a", EVENT_MOUSELEAVE}, {"a", EVENT_MOUSEENTER}, {"a", EVENT_MOUSEMOVE}}),
              Sequence(m_log));
}

TEST_F(MouseTest, LeavingRightAfterAHoverReportEndsTheHoverAndItsTooltip)
{
    a->SetToolTip(L"tip");
    MoveTo(kInA);
    Send(WM_MOUSEHOVER, 0, ClientPoint(kInA.x, kInA.y));
    // The tooltip has to be visible here, otherwise the check that it is hidden after the leave
    // would pass without proving anything.
    ASSERT_TRUE(::IsWindowVisible(Pm().GetTooltipWindow()));
    m_log.clear();
    Send(WM_MOUSELEAVE);
    EXPECT_EQ((EventSequence{{"a", EVENT_MOUSELEAVE}}), Sequence(m_log));
    EXPECT_FALSE(::IsWindowVisible(Pm().GetTooltipWindow()));
}

// ---- Presses ----------------------------------------------------------------------

// Pressed on A, dragged over B and released there: A keeps the moves.
TEST_F(MouseTest, PressedControlReceivesMovesAndTheReleaseWherever)
{
    MoveTo(kInA);
    m_log.clear();
    LeftDown(kInA.x, kInA.y);
    EXPECT_TRUE(Pm().IsCaptured());
    EXPECT_EQ(Hwnd(), ::GetCapture());
    EXPECT_EQ(a, Pm().GetFocus());
    MoveTo(kInB);
    MoveTo(kAlsoInB);
    MoveTo(kNowhere);
    LeftUp(kNowhere.x, kNowhere.y);

    // Hover and press are tracked separately. Moving from A to B sends leave to A and enter to B,
    // yet the move itself goes to the pressed A. The second move inside B changes no hover and
    // yields one move on A, and going to nowhere adds the leave on B. The focus event comes before
    // the button event.
    EXPECT_EQ((EventSequence{{"a", EVENT_SETFOCUS},
                             {"a", EVENT_BUTTONDOWN},
                             {"a", EVENT_MOUSELEAVE},
                             {"b", EVENT_MOUSEENTER},
                             {"a", EVENT_MOUSEMOVE},
                             {"a", EVENT_MOUSEMOVE},
                             {"b", EVENT_MOUSELEAVE},
                             {"a", EVENT_MOUSEMOVE},
                             {"a", EVENT_BUTTONUP}}),
              Sequence(m_log));
    EXPECT_FALSE(Pm().IsCaptured());
    EXPECT_EQ(nullptr, ::GetCapture());
    m_log.clear();
    // The drag ended over nothing, so B is entered anew, and with the press over it now gets the
    // move itself.
    MoveTo(kInB);
    EXPECT_EQ((EventSequence{{"b", EVENT_MOUSEENTER}, {"b", EVENT_MOUSEMOVE}}), Sequence(m_log));
}

struct PressCase
{
    const char* name;
    UINT down;
    int downEvent;
    // The press moves the control focus.
    bool focuses;
    // The press event carries the message's wParam and lParam.
    bool carriesParams;
    // The message that ends the press and the event it sends.
    UINT release;
    int releaseEvent;
};

class PressTest : public MouseTest, public ::testing::WithParamInterface<PressCase>
{};

// B holds the focus first, so that a press that moves the focus can be told from one that doesn't.
// The release happens over B, which shows that the pressed control gets it and not the one under
// the mouse.
TEST_P(PressTest, PressCapturesAndTheReleaseGoesToThePressedControl)
{
    const PressCase& c = GetParam();
    b->SetFocus();
    m_log.clear();
    const WPARAM keys = MK_LBUTTON | MK_SHIFT;
    const LPARAM at = ClientPoint(kInA.x, kInA.y);
    Send(c.down, keys, at);

    EXPECT_EQ(c.focuses ? static_cast<CControlUI*>(a) : b, Pm().GetFocus());
    EXPECT_TRUE(Pm().IsCaptured());
    ASSERT_FALSE(m_log.empty());
    // The press is the last entry, since a focus change is logged before it: for Left the log is
    // killfocus on B, setfocus on A, buttondown on A.
    const TEventUI& press = m_log.back().event;
    EXPECT_EQ("a", m_log.back().control);
    EXPECT_EQ(c.downEvent, press.type);
    EXPECT_EQ(a, press.sender);
    EXPECT_EQ(keys, press.keyState);
    EXPECT_EQ(kInA.x, press.mousePos.x);
    // The double click reports zero for both parameters, though its keyState and position are
    // filled in like those of the other presses.
    EXPECT_EQ(c.carriesParams ? keys : 0, press.wParam);
    EXPECT_EQ(c.carriesParams ? at : 0, press.lParam);

    m_log.clear();
    const POINT screen = ToScreen(kInB.x, kInB.y);
    // WM_CONTEXTMENU carries screen coordinates and button-up messages carry client coordinates.
    // Both must leave the same client position, that of kInB, in the manager.
    Send(c.release, 0, c.release == WM_CONTEXTMENU ? ClientPoint(screen.x, screen.y) : ClientPoint(kInB.x, kInB.y));
    ASSERT_EQ((EventSequence{{"a", c.releaseEvent}}), Sequence(m_log));
    EXPECT_EQ(a, m_log[0].event.sender);
    EXPECT_EQ(kInB.x, Pm().GetMousePos().x);
    EXPECT_EQ(kInB.y, Pm().GetMousePos().y);
    if (c.release == WM_CONTEXTMENU) {
        // A context menu event hands over the pressed control in lParam instead of the message's
        // own value.
        EXPECT_EQ(reinterpret_cast<LPARAM>(a), m_log[0].event.lParam);
    }
    EXPECT_FALSE(Pm().IsCaptured());

    // The press is over: the next release reaches nobody.
    m_log.clear();
    Send(c.release, 0, ClientPoint(kInB.x, kInB.y));
    EXPECT_TRUE(m_log.empty());
}

const PressCase kPressCases[] = {
    {"Left", WM_LBUTTONDOWN, EVENT_BUTTONDOWN, true, true, WM_LBUTTONUP, EVENT_BUTTONUP},
    {"Double", WM_LBUTTONDBLCLK, EVENT_DBLCLICK, false, false, WM_LBUTTONUP, EVENT_BUTTONUP},
    {"Right", WM_RBUTTONDOWN, EVENT_RBUTTONDOWN, true, true, WM_CONTEXTMENU, EVENT_CONTEXTMENU},
};

INSTANTIATE_TEST_SUITE_P(Cases, PressTest, ::testing::ValuesIn(kPressCases),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

class NoTargetPressTest : public MouseTest, public ::testing::WithParamInterface<POINT>
{};

// Runs with a point over no control and one over the foreign control. No event, capture or focus
// change may follow any of the three press messages, but the mouse position is still updated.
TEST_P(NoTargetPressTest, PressOverNoOwnControlChangesNothing)
{
    a->SetFocus();
    m_log.clear();
    for (UINT uMsg : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN}) {
        Send(uMsg, MK_LBUTTON, ClientPoint(GetParam().x, GetParam().y));
    }
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(Pm().IsCaptured());
    EXPECT_EQ(a, Pm().GetFocus());
    EXPECT_EQ(GetParam().x, Pm().GetMousePos().x);
}

INSTANTIATE_TEST_SUITE_P(Points, NoTargetPressTest, ::testing::Values(kNowhere, kInForeign));

// A button's way of telling a click from a press dragged off it.
class ClickingControl : public InputControl
{
public:
    using InputControl::InputControl;

    // The release reaches the pressed control wherever it happens, so the position has to decide.
    // PtInRect counts the left and top edges as inside but not the right and bottom ones: in
    // kRectA, x = 10 clicks and x = 60 does not. The event then goes on to the base class, so it
    // is still handled there.
    void DoEvent(TEventUI& event) override
    {
        if (event.type == EVENT_BUTTONUP && ::PtInRect(&GetPos(), event.mousePos)) {
            m_pManager->SendNotify(this, L"click");
        }
        InputControl::DoEvent(event);
    }
};

struct ClickCase
{
    const char* name;
    POINT release;
    bool clicked;
};

class ClickTest : public InputWindowTest, public ::testing::WithParamInterface<ClickCase>
{};

TEST_P(ClickTest, ReleaseInsideThePressedControlClicksIt)
{
    ClickingControl* button = m_root->Add(new ClickingControl("button", m_log));
    button->Place(kRectA.left, kRectA.top, kRectA.right, kRectA.bottom);
    Add("b", kRectB);
    Attach();

    LeftDown(kInA.x, kInA.y);
    Move(GetParam().release.x, GetParam().release.y);
    LeftUp(GetParam().release.x, GetParam().release.y);
    // A release inside must produce exactly one click notification; two would fail the case just
    // as none would.
    EXPECT_EQ(GetParam().clicked, std::count(m_calls.begin(), m_calls.end(), "n:click") == 1);
    if (GetParam().clicked) {
        EXPECT_EQ(button, m_notifier.received.back().sender);
    }
}

// The inside case releases at (30, 30) although the press was at (20, 20), so a small drag within
// the control still counts as a click.
const ClickCase kClickCases[] = {
    {"ReleasedInside", {30, 30}, true},
    {"ReleasedOverAnotherControl", kInB, false},
    {"ReleasedOutsideTheWindow", {-20, 300}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClickTest, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// ---- Wheel -------------------------------------------------------------------------

struct WheelCase
{
    const char* name;
    short delta;
    WPARAM expected;
};

class WheelTest : public MouseTest, public ::testing::WithParamInterface<WheelCase>
{};

// The move that follows lets the hover state catch up with the mouse.
TEST_P(WheelTest, TowardsTheUserIsOne)
{
    // Wheel messages carry screen coordinates, unlike the other mouse messages used here, so the
    // client point is converted before it is packed.
    const POINT screen = ToScreen(kInA.x, kInA.y);
    const LPARAM lParam = ClientPoint(screen.x, screen.y);
    // The delta sits in the high word of wParam. The cast to WORD keeps its bit pattern: -120
    // becomes 0xFF88, which the receiver has to read as signed again.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(GetParam().delta)), lParam);

    ASSERT_EQ((EventSequence{{"a", EVENT_SCROLLWHEEL}, {"a", EVENT_MOUSEENTER}, {"a", EVENT_MOUSEMOVE}}),
              Sequence(m_log));
    const TEventUI& wheel = m_log[0].event;
    EXPECT_EQ(GetParam().expected, wheel.wParam);
    // The wheel event passes the message's lParam on unchanged, still in screen coordinates, while
    // the move after it reports the client position.
    EXPECT_EQ(lParam, wheel.lParam);
    EXPECT_EQ(a, wheel.sender);
    EXPECT_EQ(kInA.x, m_log[2].event.mousePos.x);
    EXPECT_EQ(kInA.y, m_log[2].event.mousePos.y);
}

// The sign alone decides the result. A delta of -1 counts as towards the user although it is far
// less than one notch of 120; dividing by WHEEL_DELTA first would turn it into 0.
const WheelCase kWheelCases[] = {
    {"TowardsTheUser", -WHEEL_DELTA, 1},
    {"AwayFromTheUser", WHEEL_DELTA, 0},
    {"SmallestStepTowards", -1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, WheelTest, ::testing::ValuesIn(kWheelCases),
                         [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

// The log must stay empty altogether, so neither the wheel event nor the enter and move that
// follow it over an own control may appear.
TEST_F(MouseTest, WheelOverNoOwnControlSendsNothing)
{
    for (POINT pt : {kNowhere, kInForeign}) {
        const POINT screen = ToScreen(pt.x, pt.y);
        Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), ClientPoint(screen.x, screen.y));
    }
    EXPECT_TRUE(m_log.empty());
}

// ---- Cursor ------------------------------------------------------------------------

struct CursorCase
{
    const char* name;
    UINT flags;
    WORD hitTest;
    bool captured;
    bool answered;
};

class CursorTest : public InputWindowTest, public ::testing::WithParamInterface<CursorCase>
{};

// The manager reads the real cursor position, so the cursor is put there.
TEST_P(CursorTest, OnlyControlsThatAskGetCursorEvents)
{
    const CursorCase& c = GetParam();
    Add("a", kRectA, c.flags);
    Attach();
    const POINT screen = ToScreen(kInA.x, kInA.y);
    ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
    POINT cursor = {};
    ASSERT_TRUE(::GetCursorPos(&cursor));
    // Windows keeps the cursor within the screen, so a window placed partly outside it could leave
    // the cursor elsewhere. The test stops here then, as the hit test would look at another point.
    ASSERT_EQ(screen.x, cursor.x);
    if (c.captured) Pm().SetCapture();

    // WM_SETCURSOR has the hit-test code in the low word and the mouse message that caused it in
    // the high word.
    const LPARAM lParam = MAKELPARAM(c.hitTest, WM_MOUSEMOVE);
    EXPECT_EQ(c.answered, Answered(WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), lParam));
    // Answered and delivered are different things: while the manager holds the capture the message
    // is answered, so the cursor stays as it is, but no control hears of it.
    const bool delivered = c.answered && !c.captured;
    ASSERT_EQ(delivered ? 1u : 0u, m_log.size());
    if (delivered) {
        const TEventUI& event = m_log[0].event;
        EXPECT_EQ(EVENT_SETCURSOR, event.type);
        EXPECT_EQ(nullptr, event.sender);
        EXPECT_EQ(kInA.x, event.mousePos.x);
        EXPECT_EQ(kInA.y, event.mousePos.y);
        EXPECT_EQ(reinterpret_cast<WPARAM>(Hwnd()), event.wParam);
        EXPECT_EQ(lParam, event.lParam);
    }
    Pm().ReleaseCapture();
}

const CursorCase kCursorCases[] = {
    {"AskingControl", CONTROLFLAG_SETCURSOR, HTCLIENT, false, true},
    {"OtherControl", CONTROLFLAG_TABSTOP, HTCLIENT, false, false},
    {"OutsideTheClientArea", CONTROLFLAG_SETCURSOR, HTCAPTION, false, false},
    {"CapturedKeepsTheCursor", CONTROLFLAG_SETCURSOR, HTCLIENT, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

// ---- Tooltips ----------------------------------------------------------------------

std::wstring ToolText(HWND hwndTooltip, HWND hwndTool)
{
    wchar_t text[256] = {};
    TTTOOLINFOW info = {};
    // The V2 size leaves out the last member of the structure, which older versions of the common
    // controls reject. It works whether or not the test program asks for version 6.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = hwndTool;
    // A tooltip finds a tool by the pair of hwnd and uId. Both are the paint window here, so the
    // lookup succeeds only if the manager registered its tool in the same way.
    info.uId = reinterpret_cast<UINT_PTR>(hwndTool);
    // The message copies the text here without being told the buffer size, so tips in these tests
    // must stay below 256 characters.
    info.lpszText = text;
    if (!::SendMessageW(hwndTooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) return L"<no tool>";
    return text;
}

TEST_F(MouseTest, ControlWithoutTooltipShowsNone)
{
    MoveTo(kInA);
    EXPECT_TRUE(Answered(WM_MOUSEHOVER, 0, ClientPoint(kInA.x, kInA.y)));
    // The hover event is still delivered and answered, but the tooltip window is created only once
    // a control has a text to show.
    EXPECT_EQ(nullptr, Pm().GetTooltipWindow());
    EXPECT_EQ(EVENT_MOUSEHOVER, m_log.back().type);
    EXPECT_EQ(a, m_log.back().event.sender);
}

TEST_F(MouseTest, HoverOverNoControlIsNotAnswered)
{
    EXPECT_FALSE(Answered(WM_MOUSEHOVER, 0, ClientPoint(kNowhere.x, kNowhere.y)));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MouseTest, HoverShowsTheControlsTooltipInOneWindowOwnedByThePaintWindow)
{
    a->SetToolTip(L"first<n>line");
    a->SetToolTipWidth(150);
    b->SetToolTip(L"second");
    MoveTo(kInA);
    Send(WM_MOUSEHOVER, 0, ClientPoint(kInA.x, kInA.y));

    const HWND hwndTooltip = Pm().GetTooltipWindow();
    ASSERT_NE(nullptr, hwndTooltip);
    wchar_t className[64] = {};
    ::GetClassNameW(hwndTooltip, className, 64);
    EXPECT_STREQ(TOOLTIPS_CLASSW, className);
    EXPECT_EQ(Hwnd(), ::GetWindow(hwndTooltip, GW_OWNER));
    EXPECT_EQ(150, ::SendMessageW(hwndTooltip, TTM_GETMAXTIPWIDTH, 0, 0));
    // The markup <n> in the tooltip text arrives in the window as a carriage return and a line
    // feed.
    EXPECT_EQ(L"first\r\nline", ToolText(hwndTooltip, Hwnd()));
    EXPECT_TRUE(::IsWindowVisible(hwndTooltip));

    // Leaving the control hides its tooltip.
    MoveTo(kInB);
    EXPECT_FALSE(::IsWindowVisible(hwndTooltip));
    Send(WM_MOUSEHOVER, 0, ClientPoint(kInB.x, kInB.y));
    // The same window serves B with a new text. B never set a width, so 300 is the default and
    // shows that the 150 of A did not stick.
    EXPECT_EQ(hwndTooltip, Pm().GetTooltipWindow());
    EXPECT_EQ(L"second", ToolText(hwndTooltip, Hwnd()));
    EXPECT_EQ(300, ::SendMessageW(hwndTooltip, TTM_GETMAXTIPWIDTH, 0, 0));
}

// The system keeps a hover request only while the mouse is over the window,
// so the window is shown and the cursor put on it.
TEST_F(MouseTest, HoverIsAskedForAfterTheTooltipsInitialDelay)
{
    ::ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
    const POINT screen = ToScreen(kInA.x, kInA.y);
    ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
    PumpMessages();
    // TME_QUERY fills the structure with the tracking request now in force instead of making one.
    // A result of 0 means that no hover is pending for this window.
    const auto pendingHoverTime = [this]() -> DWORD {
        TRACKMOUSEEVENT query = {sizeof(query), TME_QUERY, nullptr, 0};
        if (!::TrackMouseEvent(&query) || query.hwndTrack != Hwnd()) return 0;
        return (query.dwFlags & TME_HOVER) != 0 ? query.dwHoverTime : 0;
    };

    MoveTo(kInA);
    // No tooltip window exists yet, so the delay can't come from one and the manager falls back to
    // 400 ms.
    EXPECT_EQ(400u, pendingHoverTime());
    a->SetToolTip(L"tip");
    Send(WM_MOUSEHOVER, 0, ClientPoint(kInA.x, kInA.y));
    const HWND hwndTooltip = Pm().GetTooltipWindow();
    ASSERT_NE(nullptr, hwndTooltip);
    ::SendMessageW(hwndTooltip, TTM_SETDELAYTIME, TTDT_INITIAL, 250);
    // The delay is read when a hover is requested, so a new move is needed before the changed
    // value of 250 shows up.
    MoveTo(kInA);
    EXPECT_EQ(250u, pendingHoverTime());
}

TEST(TooltipLifetimeTest, TheManagerDestroysItsTooltipWindow)
{
    RecordingWindow owner;
    ASSERT_NE(nullptr, owner.Create(nullptr, L"owner", WS_POPUP, 0, 0, 0, 100, 100, nullptr));
    // Held by pointer so that the manager can end while the owner window lives on. Destroying the
    // owner would take the owned tooltip along and hide whether the manager had done it.
    auto pm = std::make_unique<CPaintManagerUI>();
    pm->Init(owner.GetHWND());
    TestControl* root = new TestControl(L"root");
    root->Place(0, 0, 100, 100);
    root->SetToolTip(L"tip");
    ASSERT_TRUE(pm->AttachDialog(root));
    LRESULT lRes = 0;
    ASSERT_TRUE(pm->MessageHandler(WM_MOUSEHOVER, 0, ClientPoint(5, 5), lRes));
    const HWND hwndTooltip = pm->GetTooltipWindow();
    ASSERT_TRUE(::IsWindow(hwndTooltip));

    pm.reset();
    EXPECT_FALSE(::IsWindow(hwndTooltip));
    EXPECT_TRUE(::IsWindow(owner.GetHWND()));
}

// ---- Closing -----------------------------------------------------------------------

// Nothing stays hot, pressed or focused in a window that goes away.
TEST_F(MouseTest, CloseEndsHoverPressAndFocus)
{
    // The press at A comes without a move to it, so B is still hovered while A is pressed and
    // focused. That lets the test tell the receiver of the leave from the receiver of the release.
    MoveTo(kInB);
    LeftDown(kInA.x, kInA.y);
    ASSERT_EQ(a, Pm().GetFocus());
    m_log.clear();
    m_calls.clear();

    // The message is left unanswered, so that the normal closing can go on after the manager has
    // cleaned up. The leave and the release both carry the last mouse position, the one of the
    // press.
    EXPECT_FALSE(Answered(WM_CLOSE));
    EXPECT_EQ((EventSequence{{"b", EVENT_MOUSELEAVE}, {"a", EVENT_BUTTONUP}, {"a", EVENT_KILLFOCUS}}), Sequence(m_log));
    EXPECT_EQ(kInA.x, m_log[0].event.mousePos.x);
    EXPECT_EQ(kInA.x, m_log[1].event.mousePos.x);
    EXPECT_EQ(0u, m_log[1].event.wParam);
    EXPECT_EQ(CallLog{"n:killfocus"}, m_calls);
    EXPECT_EQ(nullptr, Pm().GetFocus());
    EXPECT_FALSE(Pm().IsCaptured());

    // A close that was refused leaves a window that starts afresh.
    m_log.clear();
    MoveTo(kInB);
    LeftUp(kInB.x, kInB.y);
    // B is entered again because its hover was ended, and the button-up sends nothing because no
    // press is left.
    EXPECT_EQ((EventSequence{{"b", EVENT_MOUSEENTER}, {"b", EVENT_MOUSEMOVE}}), Sequence(m_log));
}

TEST(CloseOwnerTest, ClosingAnOwnedWindowGivesTheOwnerTheKeyboardFocus)
{
    RecordingWindow owner;
    ASSERT_NE(nullptr, owner.Create(nullptr, L"owner", WS_POPUP, 0, 0, 0, 100, 100, nullptr));
    ManagedWindow popup;
    ASSERT_NE(nullptr, popup.CreateAt(owner.GetHWND()));
    ::SetFocus(popup.GetHWND());
    ASSERT_EQ(popup.GetHWND(), ::GetFocus());

    LRESULT lRes = 0;
    // Calling the handler directly keeps the default processing of WM_CLOSE out of it, so the
    // popup is not destroyed and the focus change can only come from the manager.
    EXPECT_FALSE(popup.pm.MessageHandler(WM_CLOSE, 0, 0, lRes));
    EXPECT_EQ(owner.GetHWND(), ::GetFocus());
}

} // namespace
