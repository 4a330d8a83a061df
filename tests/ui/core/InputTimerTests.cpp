// Control timers on native timers of the paint window, and option groups.
#include "tests/ui/core/InputTestSupport.h"

#include <algorithm>
#include <set>

using namespace Veneer;
using namespace windowtest;

namespace {

// Records the native id of every WM_TIMER and leaves it to the manager.
class TimerIdFilter : public IMessageFilterUI
{
public:
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool&) override
    {
        if (uMsg == WM_TIMER) ids.insert(static_cast<UINT>(wParam));
        return 0;
    }

    // A set, because a running timer may tick several times before a test looks.
    std::set<UINT> ids;
};

class TwoControlTest : public InputWindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp creates the window that Attach needs. Both controls are added before
        // attaching, so tests start with a complete tree.
        InputWindowTest::SetUp();
        a = Add("a", RECT{10, 10, 60, 40});
        b = Add("b", RECT{70, 10, 120, 40});
        Attach();
    }

    InputControl* a = nullptr;
    InputControl* b = nullptr;
};

class TimerTest : public TwoControlTest
{
protected:
    void SetUp() override
    {
        TwoControlTest::SetUp();
        Pm().AddMessageFilter(&m_filter);
    }

    // The control timer ids a control was handed, in order.
    std::vector<WPARAM> TimerEvents(const std::string& control) const
    {
        std::vector<WPARAM> ids;
        for (const LoggedEvent& entry : m_log) {
            // The event's wParam is the id given to SetTimer, not the native id of the WM_TIMER:
            // timer 5 running under native id 17 is listed as 5.
            if (entry.control == control && entry.type == EVENT_TIMER) ids.push_back(entry.event.wParam);
        }
        return ids;
    }

    // Delivers a WM_TIMER as if the native timer had fired.
    void Fire(UINT nativeId) { Send(WM_TIMER, nativeId); }

    // Waits for a real tick, in contrast to Fire. Ids seen earlier, including those sent by Fire,
    // are cleared first, so just a WM_TIMER that arrives while pumping counts. Returns false once
    // PumpUntil's default bound of 5000 ms has passed.
    bool NativeTimerRuns(UINT nativeId)
    {
        m_filter.ids.clear();
        return PumpUntil([&] { return m_filter.ids.count(nativeId) != 0; });
    }

    TimerIdFilter m_filter;
};

TEST_F(TimerTest, FirstTimerRunsUnderId17AndNotifiesTimer)
{
    ASSERT_TRUE(Pm().SetTimer(a, 5, 10));
    EXPECT_TRUE(NativeTimerRuns(17));
    ASSERT_FALSE(TimerEvents("a").empty());
    EXPECT_EQ(5u, TimerEvents("a").front());

    // The 10 ms timer may have ticked more than once while pumping, so both records start afresh.
    m_log.clear();
    m_notifier.received.clear();
    // Without an id the call forgets the control's timers altogether, so the next SetTimer takes
    // native id 18 instead of restarting 17.
    Pm().KillTimer(a);
    Fire(17);
    EXPECT_TRUE(m_log.empty());

    // USER_TIMER_MAXIMUM is about 24 days, which keeps the native timer quiet: the single event
    // below can come from Fire alone.
    ASSERT_TRUE(Pm().SetTimer(a, 5, USER_TIMER_MAXIMUM));
    Fire(18);
    ASSERT_EQ(1u, m_log.size());
    EXPECT_EQ(a, m_log[0].event.sender);
    EXPECT_EQ(5u, m_log[0].event.wParam);
    EXPECT_EQ(0, m_log[0].event.lParam);
    ASSERT_EQ(1u, m_notifier.received.size());
    const TNotifyUI& notify = m_notifier.received[0];
    EXPECT_STREQ(L"timer", notify.type.GetData());
    EXPECT_EQ(a, notify.sender);
    EXPECT_EQ(5u, notify.wParam);
    EXPECT_EQ(0, notify.lParam);
}

// Ids count on from 4096 modulo 255: 17 first, 254 for the 238th record,
// then 0.
TEST_F(TimerTest, NativeIdsCycleThroughZeroTo254)
{
    // Record n gets (4096 + n) % 255: 1 gives 17, 238 gives 4334 % 255 = 254, and 239 gives 4335 %
    // 255 = 0.
    for (UINT id = 1; id <= 239; ++id) ASSERT_TRUE(Pm().SetTimer(a, id, USER_TIMER_MAXIMUM)) << id;
    // Stops all but the last two, so Fire(17) reaches a stopped timer and adds nothing to the
    // expected list.
    for (UINT id = 1; id <= 237; ++id) ASSERT_TRUE(Pm().KillTimer(a, id)) << id;
    Fire(17);
    Fire(254);
    Fire(0);
    EXPECT_EQ((std::vector<WPARAM>{238, 239}), TimerEvents("a"));

    ASSERT_TRUE(Pm().KillTimer(a, 238));
    ASSERT_TRUE(Pm().KillTimer(a, 239));
    // Killing by id kept the records, so both timers restart under 254 and 0. The short interval
    // then shows that the system really runs a timer under id 0 as well.
    ASSERT_TRUE(Pm().SetTimer(a, 238, 10));
    ASSERT_TRUE(Pm().SetTimer(a, 239, 10));
    EXPECT_TRUE(NativeTimerRuns(254));
    EXPECT_TRUE(NativeTimerRuns(0));
}

TEST_F(TimerTest, KilledTimerSleepsUntilSetAgain)
{
    ASSERT_TRUE(Pm().SetTimer(a, 1, USER_TIMER_MAXIMUM));
    // Control and id together name a timer. The running pair (a, 1) is refused, while (b, 1) and
    // (a, 2) are new and take native ids 18 and 19.
    EXPECT_FALSE(Pm().SetTimer(a, 1, 10));
    EXPECT_TRUE(Pm().SetTimer(b, 1, USER_TIMER_MAXIMUM));
    EXPECT_TRUE(Pm().SetTimer(a, 2, USER_TIMER_MAXIMUM));

    EXPECT_TRUE(Pm().KillTimer(a, 1));
    // False both for a timer that is already stopped and for one that was not set.
    EXPECT_FALSE(Pm().KillTimer(a, 1));
    EXPECT_FALSE(Pm().KillTimer(a, 3));
    Fire(17);
    EXPECT_TRUE(m_log.empty());

    // Restarted under its old native id with the new interval.
    EXPECT_TRUE(Pm().SetTimer(a, 1, 10));
    EXPECT_TRUE(NativeTimerRuns(17));
    // Drops the real ticks. Nothing pumps messages after this, so the 10 ms timer cannot slip
    // entries in between the three sent ones.
    m_log.clear();
    Fire(17);
    Fire(18);
    Fire(19);
    EXPECT_EQ((EventSequence{{"a", EVENT_TIMER}, {"b", EVENT_TIMER}, {"a", EVENT_TIMER}}), Sequence(m_log));
}

TEST_F(TimerTest, ForgettingAControlsTimersKeepsTheOthers)
{
    ASSERT_TRUE(Pm().SetTimer(a, 1, USER_TIMER_MAXIMUM));
    ASSERT_TRUE(Pm().SetTimer(a, 2, USER_TIMER_MAXIMUM));
    ASSERT_TRUE(Pm().SetTimer(b, 1, USER_TIMER_MAXIMUM));
    ASSERT_TRUE(Pm().KillTimer(a, 2));

    // Timer 1 is running and timer 2 is stopped; both records go. The timer of b keeps native id
    // 19 although the records before it have disappeared.
    Pm().KillTimer(a);
    Fire(17);
    Fire(18);
    Fire(19);
    EXPECT_EQ((EventSequence{{"b", EVENT_TIMER}}), Sequence(m_log));
    EXPECT_FALSE(Pm().KillTimer(a, 1));

    // A forgotten timer is a new record with a new id.
    ASSERT_TRUE(Pm().SetTimer(a, 1, USER_TIMER_MAXIMUM));
    m_log.clear();
    Fire(20);
    EXPECT_EQ((EventSequence{{"a", EVENT_TIMER}}), Sequence(m_log));
}

TEST_F(TimerTest, RemovingAllTimersStopsEveryOne)
{
    ASSERT_TRUE(Pm().SetTimer(a, 1, 10));
    ASSERT_TRUE(Pm().SetTimer(b, 1, 10));
    ASSERT_TRUE(Pm().KillTimer(b, 1));
    // Covers a running timer of a and a stopped one of b; neither may answer afterwards.
    Pm().RemoveAllTimers();
    Fire(17);
    Fire(18);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(Pm().SetTimer(b, 1, USER_TIMER_MAXIMUM));
}

TEST_F(TimerTest, DeletedControlLeavesNoTimerBehind)
{
    ASSERT_TRUE(Pm().SetTimer(a, 1, 10));
    ASSERT_TRUE(Pm().SetTimer(b, 1, USER_TIMER_MAXIMUM));
    // Remove detaches the control without deleting it, which the next line does. The timer record
    // has to go with the control, otherwise Fire(17) would deliver to freed memory.
    m_root->Remove(a);
    delete a;
    Fire(17);
    Fire(18);
    EXPECT_EQ((EventSequence{{"b", EVENT_TIMER}}), Sequence(m_log));
}

// The handler forgets the timer that is being delivered.
TEST_F(TimerTest, HandlerMayKillItsOwnTimers)
{
    ASSERT_TRUE(Pm().SetTimer(a, 1, USER_TIMER_MAXIMUM));
    ASSERT_TRUE(Pm().SetTimer(a, 2, USER_TIMER_MAXIMUM));
    // Runs inside the delivery of timer 1 and drops both records of a, so the manager may not rely
    // on the current record after the handler returns. Fire(18) then finds nothing.
    a->onEvent = [&](TEventUI& event) {
        if (event.type == EVENT_TIMER) Pm().KillTimer(a);
    };
    Fire(17);
    Fire(18);
    EXPECT_EQ((std::vector<WPARAM>{1}), TimerEvents("a"));
}

// A refused timer uses up no id.
TEST_F(TimerTest, TimerOfNoControlIsRefused)
{
    EXPECT_FALSE(Pm().SetTimer(nullptr, 1, 10));
    // Had the refused call taken 17, this timer would run under 18 and Fire(17) would deliver
    // nothing.
    ASSERT_TRUE(Pm().SetTimer(a, 1, USER_TIMER_MAXIMUM));
    Fire(17);
    EXPECT_EQ((std::vector<WPARAM>{1}), TimerEvents("a"));
}

TEST(TimerWithoutWindowTest, NoWindowRunsNoTimer)
{
    CPaintManagerUI pm;
    TestControl control(L"c");
    EXPECT_FALSE(pm.SetTimer(&control, 1, 10));
    EXPECT_FALSE(pm.KillTimer(&control, 1));
    MSG msg = {};
    // The system call SetTimer accepts a null window and then starts a timer for the thread.
    // Peeking with a null window covers messages of that kind too.
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

// ---- Option groups -----------------------------------------------------------------

class OptionGroupTest : public TwoControlTest
{
protected:
    std::vector<CControlUI*> Members(const wchar_t* group)
    {
        std::vector<CControlUI*> members;
        CStdPtrArray* pGroup = Pm().GetOptionGroup(group);
        // A missing group reads as an empty list, so tests that care whether the group itself is
        // gone ask GetOptionGroup for null.
        if (!pGroup) return members;
        for (int i = 0; i < pGroup->GetSize(); ++i) members.push_back(static_cast<CControlUI*>(pGroup->GetAt(i)));
        return members;
    }
};

TEST_F(OptionGroupTest, MembersJoinOnceAndAnEmptiedGroupGoes)
{
    EXPECT_EQ(nullptr, Pm().GetOptionGroup(L"g"));
    EXPECT_TRUE(Pm().AddOptionGroup(L"g", a));
    // Joining twice is refused, yet a may belong to g and h at the same time. Group names are
    // case-sensitive, as the lookup of G shows.
    EXPECT_FALSE(Pm().AddOptionGroup(L"g", a));
    EXPECT_TRUE(Pm().AddOptionGroup(L"g", b));
    EXPECT_TRUE(Pm().AddOptionGroup(L"h", a));
    EXPECT_EQ((std::vector<CControlUI*>{a, b}), Members(L"g"));
    EXPECT_EQ(nullptr, Pm().GetOptionGroup(L"G"));

    Pm().RemoveOptionGroup(L"g", a);
    EXPECT_EQ((std::vector<CControlUI*>{b}), Members(L"g"));
    // a has already left and the group "missing" does not exist; both calls must leave b in place.
    // Removing b, the last member, then ends the group.
    Pm().RemoveOptionGroup(L"g", a);
    Pm().RemoveOptionGroup(L"missing", a);
    Pm().RemoveOptionGroup(L"g", b);
    EXPECT_EQ(nullptr, Pm().GetOptionGroup(L"g"));
    EXPECT_EQ((std::vector<CControlUI*>{a}), Members(L"h"));

    Pm().RemoveAllOptionGroups();
    EXPECT_EQ(nullptr, Pm().GetOptionGroup(L"h"));
}

TEST_F(OptionGroupTest, NoNameOrNoControlJoinsNothing)
{
    EXPECT_FALSE(Pm().AddOptionGroup(nullptr, a));
    EXPECT_FALSE(Pm().AddOptionGroup(L"g", nullptr));
    EXPECT_EQ(nullptr, Pm().GetOptionGroup(L"g"));
    EXPECT_EQ(nullptr, Pm().GetOptionGroup(nullptr));
}

TEST_F(OptionGroupTest, DeletedControlLeavesEveryGroup)
{
    ASSERT_TRUE(Pm().AddOptionGroup(L"only", a));
    ASSERT_TRUE(Pm().AddOptionGroup(L"shared", a));
    ASSERT_TRUE(Pm().AddOptionGroup(L"shared", b));
    m_root->Remove(a);
    delete a;
    // a was the sole member here, so its deletion ends the group, while "shared" lives on with b.
    EXPECT_EQ(nullptr, Pm().GetOptionGroup(L"only"));
    EXPECT_EQ((std::vector<CControlUI*>{b}), Members(L"shared"));
}

} // namespace
