#pragma once
// Input tests drive a managed window with real messages and read what each
// control received, in order, from one shared log.
#include "tests/support/TestControls.h"
#include "tests/support/TestListeners.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace windowtest {

// One delivery: which control, and what it got.
struct LoggedEvent
{
    std::string control;
    int type;
    Veneer::TEventUI event;
};

typedef std::vector<LoggedEvent> EventLog;

// A leaf that logs every event it receives, and may act on it before the
// base class does.
class InputControl : public TestControl
{
public:
    InputControl(const char* name, EventLog& log, UINT uFlags = 0);

    void DoEvent(Veneer::TEventUI& event) override;

    std::function<void(Veneer::TEventUI&)> onEvent;

private:
    std::string m_name;
    EventLog& m_log;
};

// (control, event type) pairs, the form the expectations are written in.
typedef std::vector<std::pair<std::string, int>> EventSequence;
EventSequence Sequence(const EventLog& log);

LPARAM ClientPoint(int x, int y);

// Pumps until done() holds or the bound passes; the bound only keeps a
// broken build from hanging, it is no measure of speed.
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs = 5000);

// A visible-less managed window at (10, 10), 200 x 150, whose root spans
// (0, 0, 200, 100); controls are placed in client coordinates.
class InputWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    InputControl* Add(const char* name, RECT rc, UINT uFlags = 0);
    void Attach();

    // Messages sent to the window as the system would send them.
    LRESULT Send(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    void Move(int x, int y);
    void LeftDown(int x, int y, WPARAM keys = MK_LBUTTON);
    void LeftUp(int x, int y);
    // Screen coordinates of a client point.
    POINT ToScreen(int x, int y);
    // The manager's own verdict, which default processing would hide.
    bool Answered(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

    Veneer::CPaintManagerUI& Pm() { return m_window.pm; }
    HWND Hwnd() { return m_window.GetHWND(); }

    ManagedWindow m_window;
    TestContainer* m_root = new TestContainer(L"root");
    EventLog m_log;
    CallLog m_calls;
    LoggingNotifier m_notifier{"n", m_calls};

private:
    bool m_attached = false;
};

} // namespace windowtest
