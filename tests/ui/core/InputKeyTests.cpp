// Keys and the control focus: key events for the focus and key controls,
// Tab through the pre-translation chain, and the focus asked for at the
// next paint.
#include "tests/ui/core/InputTestSupport.h"

using namespace Veneer;
using namespace windowtest;

namespace {

class KeyTest : public InputWindowTest
{
protected:
    void SetUp() override
    {
        InputWindowTest::SetUp();
        a = Add("a", RECT{10, 10, 60, 40}, CONTROLFLAG_TABSTOP);
        b = Add("b", RECT{70, 10, 120, 40}, CONTROLFLAG_TABSTOP);
        Add("plain", RECT{10, 50, 60, 80});
        c = Add("c", RECT{70, 50, 120, 80}, CONTROLFLAG_TABSTOP);
        Attach();
    }

    void TearDown() override
    {
        SetShift(false);
        InputWindowTest::TearDown();
    }

    static void SetShift(bool down)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    // Posted and pumped, so that the key passes the pre-translation chain
    // the way the message loop passes it.
    void PressKey(WPARAM vk)
    {
        ::PostMessageW(Hwnd(), WM_KEYDOWN, vk, 1);
        PumpMessages();
    }

    // The first paint lays the tree out and gives the first tab stop the
    // focus; Tab moves forward only after it.
    void PaintOnce()
    {
        ::ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
        ::UpdateWindow(Hwnd());
        PumpMessages();
    }

    std::string FocusName()
    {
        CControlUI* pFocus = Pm().GetFocus();
        if (!pFocus) return "(none)";
        const CUiString name = pFocus->GetName();
        return std::string(name.GetData(), name.GetData() + name.GetLength());
    }

    InputControl* a = nullptr;
    InputControl* b = nullptr;
    InputControl* c = nullptr;
};

TEST_F(KeyTest, KeysGoToTheFocusAndTheKeyUpToWhereTheKeyWentDown)
{
    Move(15, 15);
    a->SetFocus();
    m_log.clear();
    Send(WM_KEYDOWN, 'X', 1);
    b->SetFocus();
    Send(WM_CHAR, L'x', 1);
    Send(WM_KEYUP, 'X', 1);

    EXPECT_EQ((EventSequence{{"a", EVENT_KEYDOWN},
                             {"a", EVENT_KILLFOCUS},
                             {"b", EVENT_SETFOCUS},
                             {"b", EVENT_CHAR},
                             {"a", EVENT_KEYUP}}),
              Sequence(m_log));
    for (size_t i : {0u, 3u, 4u}) {
        const TEventUI& event = m_log[i].event;
        EXPECT_EQ(i == 3 ? L'x' : L'X', event.key) << i;
        EXPECT_EQ(15, event.mousePos.x) << i;
        EXPECT_EQ(nullptr, event.sender) << i;
        EXPECT_EQ(0u, event.wParam) << i;
    }

    // The key-up has been delivered: a second one reaches nobody.
    m_log.clear();
    Send(WM_KEYUP, 'X', 1);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(KeyTest, WithoutAFocusControlKeysReachNobody)
{
    for (UINT uMsg : {WM_KEYDOWN, WM_CHAR, WM_KEYUP}) EXPECT_FALSE(Answered(uMsg, 'X', 1));
    EXPECT_TRUE(m_log.empty());
}

// Shift+Tab moves at once, laid out or not.
TEST_F(KeyTest, TabMovesBeforeTheFocusControlSeesTheKey)
{
    b->SetFocus();
    m_log.clear();
    SetShift(true);
    PressKey(VK_TAB);
    EXPECT_EQ("a", FocusName());
    EXPECT_EQ((EventSequence{{"b", EVENT_KILLFOCUS}, {"a", EVENT_SETFOCUS}}), Sequence(m_log));
}

struct TabCase
{
    const char* name;
    const wchar_t* start;
    bool shift;
    const char* expected;
};

class TabTest : public KeyTest, public ::testing::WithParamInterface<TabCase>
{};

TEST_P(TabTest, TabStopsWrapAround)
{
    PaintOnce();
    const TabCase& tc = GetParam();
    Pm().SetFocus(*tc.start ? Pm().FindControl(tc.start) : nullptr);
    SetShift(tc.shift);
    PressKey(VK_TAB);
    EXPECT_EQ(tc.expected, FocusName());
}

const TabCase kTabCases[] = {
    {"ForwardFromLastToFirst", L"c", false, "a"},
    {"ForwardSkipsWhatIsNoTabStop", L"b", false, "c"},
    {"BackwardFromFirstToLast", L"a", true, "c"},
    {"ForwardWithoutFocus", L"", false, "a"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TabTest, ::testing::ValuesIn(kTabCases),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// The tab stop before the wanted control holds the focus, untold, until the
// paint moves it on.
TEST_F(KeyTest, FocusNeededLandsOnTheControlAtTheNextPaint)
{
    PaintOnce();
    a->SetFocus();
    m_log.clear();
    m_calls.clear();

    Pm().SetFocusNeeded(c);
    EXPECT_EQ("b", FocusName());
    EXPECT_EQ((EventSequence{{"a", EVENT_KILLFOCUS}}), Sequence(m_log));
    EXPECT_EQ(c, m_log[0].event.sender);
    EXPECT_EQ(CallLog{"n:killfocus"}, m_calls);

    PaintOnce();
    EXPECT_EQ("c", FocusName());
    EXPECT_EQ(c, m_log.back().event.sender);
    EXPECT_EQ(EVENT_SETFOCUS, m_log.back().type);
}

TEST_F(KeyTest, FocusNeededForTheFirstTabStopStartsFromNothing)
{
    b->SetFocus();
    Pm().SetFocusNeeded(a);
    EXPECT_EQ(nullptr, Pm().GetFocus());
    PaintOnce();
    EXPECT_EQ("a", FocusName());
}

TEST_F(KeyTest, FocusNeededForNothingLeavesTheFocus)
{
    b->SetFocus();
    m_log.clear();
    Pm().SetFocusNeeded(nullptr);
    EXPECT_EQ(b, Pm().GetFocus());
    EXPECT_TRUE(m_log.empty());
}

TEST(FocusNeededWithoutTreeTest, OnlyTakesTheFocusAway)
{
    CPaintManagerUI pm;
    TestControl loose(L"loose");
    pm.SetFocusNeeded(&loose);
    EXPECT_EQ(nullptr, pm.GetFocus());
    EXPECT_TRUE(loose.events.empty());
}

} // namespace
