/*
 * Checks which handler a notification reaches, first inside one pump's message map and then across
 * the virtual windows registered with it. The test pumps write their name and the handler's name
 * into one log owned by the fixture. A test builds a notification, hands it to LoopDispatch, which
 * searches only the pump's chain of maps, or to NotifyPump, which asks virtual windows of a
 * matching name before the pump itself. It then compares the whole log, so an extra handler run
 * fails a test as surely as a missing one.
 */
#include "ui/skin/NotifyPump.h"

#include "tests/support/TestControls.h"
#include "tests/ui/skin/WindowBaseTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veneer;
using windowtest::CaseName;
using windowtest::TestControl;

namespace {

typedef std::vector<std::string> CallLog;

// Every handler writes "<pump>:<handler>" into a log shared by the pumps of
// one test, so that a test sees which object ran which entry.
class LoggingPump : public CNotifyPump
{
public:
    // The log is held by reference and must outlive the pump. The fixture's member does, since the
    // pumps are locals of the test bodies.
    LoggingPump(const char* name, CallLog& log)
        : m_name(name),
          m_log(log)
    {}

protected:
    void Log(const std::string& what) { m_log.push_back(m_name + ":" + what); }

private:
    std::string m_name;
    CallLog& m_log;
};

class MapPump : public LoggingPump
{
public:
    using LoggingPump::LoggingPump;

    void OnAnyClick(TNotifyUI&) { Log("any click"); }
    void OnOkClick(TNotifyUI&) { Log("ok click"); }
    void OnLaterAnyClick(TNotifyUI&) { Log("later any click"); }
    void OnOkSetFocus(TNotifyUI&) { Log("ok setfocus"); }
    // LPARAM is signed, so -9 is logged with its minus sign.
    void OnTimer(WPARAM wParam, LPARAM lParam)
    {
        Log("timer " + std::to_string(wParam) + " " + std::to_string(lParam));
    }

    UI_DECLARE_MSGMAP()
};

// The order of the entries matters to the tests. The general click entry stands before the "ok"
// one to show that a named entry wins regardless of place, and a second general entry follows to
// show that the last one wins: a click of "other" logs "later any click", never "any click".
UI_BEGIN_MSGMAP(MapPump, CNotifyPump)
UI_MSGMAP_CLICK(L"", &MapPump::OnAnyClick)
UI_MSGMAP_CLICK(L"ok", &MapPump::OnOkClick)
UI_MSGMAP_CLICK(L"", &MapPump::OnLaterAnyClick)
UI_MSGMAP_NOTIFY(L"setfocus", L"ok", &MapPump::OnOkSetFocus)
UI_MSGMAP_WPARAM_LPARAM(L"timer", L"", &MapPump::OnTimer)
UI_END_MSGMAP()

// Answers clicks of one control itself and leaves the rest to MapPump's
// map; an entry of a signature no pump knows hides MapPump's "setfocus".
class DerivedPump : public MapPump
{
public:
    using MapPump::MapPump;

    void OnDerivedClick(TNotifyUI&) { Log("derived click"); }
    void OnUnknownSignature(TNotifyUI&) { Log("unknown signature"); }

    UI_DECLARE_MSGMAP()
};

UI_BEGIN_MSGMAP(DerivedPump, MapPump)
UI_MSGMAP_CLICK(L"derived", &DerivedPump::OnDerivedClick){
    // Written out by hand to give the entry a signature number of its own. The empty sender
    // matches "setfocus" from any control, so the search ends in this map before it gets to
    // MapPump's entry for "ok": LoopDispatch returns false and nothing is logged.
    L"setfocus", L"", 7, static_cast<UI_PMSG_NOTIFY>(&DerivedPump::OnUnknownSignature)},
    UI_END_MSGMAP()

    // A virtual window that answers clicks only.
    class ClickPump : public LoggingPump
{
public:
    using LoggingPump::LoggingPump;

    // Takes clicks from any sender. Every other type goes unanswered, which the routing tests need
    // to see a notification passed on.
    void OnClick(TNotifyUI&) { Log("click"); }

    UI_DECLARE_MSGMAP()
};

UI_BEGIN_MSGMAP(ClickPump, CNotifyPump)
UI_MSGMAP_CLICK(L"", &ClickPump::OnClick)
UI_END_MSGMAP()

struct DispatchCase
{
    // Also serves as the generated test name, so labels must differ within a table.
    const char* label;
    const wchar_t* type;
    // Null sends the notification without a sender.
    const wchar_t* sender;
    // The expected result of LoopDispatch, checked apart from the log.
    bool handled;
    // Empty when no handler runs.
    const char* call;
};

// Lets GoogleTest print the label of a failing case instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const DispatchCase& c)
{
    return os << c.label;
}

class NotifyPumpTest : public ::testing::Test
{
protected:
    // Builds a notification whose sender is a raw pointer to a control kept by the fixture, so the
    // message can be used until the test ends.
    TNotifyUI Notification(const wchar_t* type, const wchar_t* sender, const wchar_t* virtualWnd = L"")
    {
        TNotifyUI msg = {};
        msg.type = type;
        msg.virtualWnd = virtualWnd;
        if (sender) {
            // A growing vector moves the owning pointers, not the controls, so senders of earlier
            // notifications stay valid.
            m_senders.push_back(std::make_unique<TestControl>(sender));
            msg.sender = m_senders.back().get();
        }
        // Two different values, one of them negative, so that swapped parameters or a lost sign
        // show up in the "timer 7 -9" entry.
        msg.wParam = 7;
        msg.lParam = -9;
        return msg;
    }

    // An empty string gives an empty log, so unhandled cases also prove that no handler ran.
    CallLog Expect(const char* call) const { return *call ? CallLog{call} : CallLog{}; }

    CallLog log;

private:
    std::vector<std::unique_ptr<TestControl>> m_senders;
};

class MapLookupTest : public NotifyPumpTest, public ::testing::WithParamInterface<DispatchCase>
{};

TEST_P(MapLookupTest, RunsTheEntryThatMatchesTypeAndSender)
{
    const DispatchCase& c = GetParam();
    // The most derived pump is used so that a search can pass through the whole chain: a click of
    // "ok" finds nothing in DerivedPump's map and is answered by MapPump's.
    DerivedPump pump("pump", log);
    TNotifyUI msg = Notification(c.type, c.sender);
    EXPECT_EQ(c.handled, pump.LoopDispatch(msg));
    EXPECT_EQ(Expect(c.call), log);
}

const DispatchCase kLookupCases[] = {
    {"named entry wins over general ones", L"click", L"ok", true, "pump:ok click"},
    {"names compare exactly", L"click", L"OK", true, "pump:later any click"},
    {"last general entry wins", L"click", L"other", true, "pump:later any click"},
    {"no sender matches only general entries", L"click", nullptr, true, "pump:later any click"},
    {"types compare exactly", L"Click", L"ok", false, ""},
    {"empty type matches nothing", L"", L"ok", false, ""},
    {"wparam and lparam reach the handler", L"timer", L"any", true, "pump:timer 7 -9"},
    {"derived map is searched first", L"click", L"derived", true, "pump:derived click"},
    {"entry of unknown signature stops the search", L"setfocus", L"ok", false, ""},
    {"unmatched type falls through the whole chain", L"windowinit", L"ok", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Entries, MapLookupTest, ::testing::ValuesIn(kLookupCases),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) { return CaseName(info.param.label); });

TEST_F(NotifyPumpTest, BaseMapAnswersWhatTheDerivedMapLacks)
{
    // A plain MapPump has no hiding "setfocus" entry, so the same notification that DerivedPump
    // leaves unhandled is answered here.
    MapPump base("base", log);
    TNotifyUI msg = Notification(L"setfocus", L"ok");
    EXPECT_TRUE(base.LoopDispatch(msg));
    EXPECT_EQ(CallLog{"base:ok setfocus"}, log);
}

TEST_F(NotifyPumpTest, ThePumpItselfHasAnEmptyMapAtTheRootOfTheChain)
{
    CNotifyPump pump;
    ASSERT_EQ(&CNotifyPump::messageMap, pump.GetMessageMap());
    EXPECT_EQ(nullptr, CNotifyPump::messageMap.getBaseMap());
    // The end marker stands in the first place, so the map holds no entries.
    EXPECT_EQ(UINT(MSGSIG_END), CNotifyPump::messageMap.entries[0].sig);
    TNotifyUI msg = Notification(L"click", L"ok");
    EXPECT_FALSE(pump.LoopDispatch(msg));
}

TEST_F(NotifyPumpTest, MapsChainToTheirBaseClassMaps)
{
    DerivedPump pump("pump", log);
    const UI_MSGMAP* pMap = pump.GetMessageMap();
    ASSERT_EQ(&DerivedPump::messageMap, pMap);
    // Asserted, not just expected, because the next line follows this pointer.
    ASSERT_EQ(&MapPump::messageMap, pMap->getBaseMap());
    EXPECT_EQ(&CNotifyPump::messageMap, pMap->getBaseMap()->getBaseMap());
}

TEST_F(NotifyPumpTest, VirtualWindowNamesAreUniqueAndObjectsRequired)
{
    MapPump pump("main", log);
    ClickPump other("other", log);
    EXPECT_TRUE(pump.AddVirtualWnd(L"login", &other));
    EXPECT_FALSE(pump.AddVirtualWnd(L"login", &pump));
    EXPECT_FALSE(pump.AddVirtualWnd(L"game", nullptr));
    // One removal is enough to free the name, which shows that the refused second registration
    // left no entry behind.
    EXPECT_TRUE(pump.RemoveVirtualWnd(L"login"));
    EXPECT_FALSE(pump.RemoveVirtualWnd(L"login"));
    EXPECT_FALSE(pump.RemoveVirtualWnd(L"never"));
}

struct RoutingCase
{
    const char* label;
    const wchar_t* virtualWnd;
    const wchar_t* type;
    const char* call;
};

std::ostream& operator<<(std::ostream& os, const RoutingCase& c)
{
    return os << c.label;
}

class RoutingTest : public NotifyPumpTest, public ::testing::WithParamInterface<RoutingCase>
{};

TEST_P(RoutingTest, GoesToTheNamedVirtualWindowOrElseToThePumpItself)
{
    const RoutingCase& c = GetParam();
    // This pump could answer the click of "ok" itself, so the name in the log tells whether the
    // virtual window was preferred.
    MapPump pump("main", log);
    ClickPump login("login", log);
    ASSERT_TRUE(pump.AddVirtualWnd(L"Login", &login));
    TNotifyUI msg = Notification(c.type, L"ok", c.virtualWnd);
    pump.NotifyPump(msg);
    EXPECT_EQ(Expect(c.call), log);
}

const RoutingCase kRoutingCases[] = {
    {"named virtual window handles", L"Login", L"click", "login:click"},
    {"virtual window names ignore case", L"LOGIN", L"click", "login:click"},
    {"unhandled by the virtual window", L"login", L"setfocus", "main:ok setfocus"},
    {"unknown virtual window", L"settings", L"click", "main:ok click"},
    {"no virtual window", L"", L"click", "main:ok click"},
    {"nobody handles", L"login", L"windowinit", ""},
};

INSTANTIATE_TEST_SUITE_P(VirtualWindows, RoutingTest, ::testing::ValuesIn(kRoutingCases),
                         [](const ::testing::TestParamInfo<RoutingCase>& info) { return CaseName(info.param.label); });

TEST_F(NotifyPumpTest, RemovedVirtualWindowIsNoLongerAsked)
{
    MapPump pump("main", log);
    ClickPump login("login", log);
    ASSERT_TRUE(pump.AddVirtualWnd(L"login", &login));
    ASSERT_TRUE(pump.RemoveVirtualWnd(L"login"));
    // The notification still names the removed window and has to fall back to the main pump.
    TNotifyUI msg = Notification(L"click", L"ok", L"login");
    pump.NotifyPump(msg);
    EXPECT_EQ(CallLog{"main:ok click"}, log);
}

// Names that differ only in case are separate entries; the first of them
// that handles the notification ends the routing.
TEST_F(NotifyPumpTest, OnlyOneVirtualWindowOfMatchingNamesHandles)
{
    MapPump pump("main", log);
    ClickPump upper("upper", log);
    ClickPump lower("lower", log);
    ASSERT_TRUE(pump.AddVirtualWnd(L"LOGIN", &upper));
    ASSERT_TRUE(pump.AddVirtualWnd(L"login", &lower));
    TNotifyUI msg = Notification(L"click", L"ok", L"Login");
    pump.NotifyPump(msg);
    ASSERT_EQ(1u, log.size());
    // Either order of asking is accepted; only a second handler would be an error.
    EXPECT_TRUE(log[0] == "upper:click" || log[0] == "lower:click") << log[0];
}

// A virtual window that does not handle the notification passes it on to
// the next one of a matching name.
TEST_F(NotifyPumpTest, VirtualWindowsOfMatchingNamesAreAskedInTurn)
{
    // The main pump handles timers too, so the expected entry also shows that both virtual windows
    // are asked before it. The result is the same whichever of the two comes first, as the click
    // pump declines.
    MapPump pump("main", log);
    MapPump timers("timers", log);
    ClickPump clicks("clicks", log);
    ASSERT_TRUE(pump.AddVirtualWnd(L"Pane", &clicks));
    ASSERT_TRUE(pump.AddVirtualWnd(L"pane", &timers));
    TNotifyUI msg = Notification(L"timer", L"ok", L"PANE");
    pump.NotifyPump(msg);
    EXPECT_EQ(CallLog{"timers:timer 7 -9"}, log);
}

} // namespace
