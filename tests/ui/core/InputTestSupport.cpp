/*
 * Drives a managed window with synchronous messages and records what its leaf controls receive. A
 * test adds controls to m_root and then calls Attach; from there Send and its wrappers go through
 * the window procedure and return after the routing is done, so m_log can be read at once. Until
 * Attach the fixture owns the tree, and TearDown deletes it just in that case.
 */
#include "tests/ui/core/InputTestSupport.h"

using namespace Veneer;

namespace windowtest {

namespace {

std::wstring Widen(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace

InputControl::InputControl(const char* name, EventLog& log, UINT uFlags)
    : TestControl(L"", L"InputControlUI", uFlags),
      m_name(name),
      m_log(log)
{
    SetName(Widen(name).c_str());
}

void InputControl::DoEvent(TEventUI& event)
{
    // Logged as a copy before onEvent runs, so the entry keeps the event as it arrived and
    // precedes any deliveries the handler causes.
    m_log.push_back(LoggedEvent{m_name, event.type, event});
    if (onEvent) onEvent(event);
    TestControl::DoEvent(event);
}

EventSequence Sequence(const EventLog& log)
{
    EventSequence sequence;
    for (const LoggedEvent& entry : log) sequence.emplace_back(entry.control, entry.type);
    return sequence;
}

LPARAM ClientPoint(int x, int y)
{
    // The casts keep the low 16 bits, so -30 travels as 0xFFE2 and reads as -30 again when taken
    // as a signed word.
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

bool PumpUntil(const std::function<bool()>& done, DWORD boundMs)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays right when the tick count wraps. The 50 ms wait below makes
        // done() run again even if no message arrives.
        if (::GetTickCount() - start > boundMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

void InputWindowTest::SetUp()
{
    ASSERT_NE(nullptr, m_window.CreateAt(nullptr));
    m_root->Place(0, 0, 200, 100);
    Pm().AddNotifier(&m_notifier);
}

void InputWindowTest::TearDown()
{
    if (!m_attached) delete m_root;
}

InputControl* InputWindowTest::Add(const char* name, RECT rc, UINT uFlags)
{
    InputControl* pControl = m_root->Add(new InputControl(name, m_log, uFlags));
    pControl->Place(rc.left, rc.top, rc.right, rc.bottom);
    return pControl;
}

void InputWindowTest::Attach()
{
    // Set before the call, so TearDown leaves the tree alone whatever AttachDialog returns.
    m_attached = true;
    ASSERT_TRUE(Pm().AttachDialog(m_root));
}

LRESULT InputWindowTest::Send(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(Hwnd(), uMsg, wParam, lParam);
}

void InputWindowTest::Move(int x, int y)
{
    Send(WM_MOUSEMOVE, 0, ClientPoint(x, y));
}

void InputWindowTest::LeftDown(int x, int y, WPARAM keys)
{
    Send(WM_LBUTTONDOWN, keys, ClientPoint(x, y));
}

void InputWindowTest::LeftUp(int x, int y)
{
    Send(WM_LBUTTONUP, 0, ClientPoint(x, y));
}

POINT InputWindowTest::ToScreen(int x, int y)
{
    POINT pt = {x, y};
    ::ClientToScreen(Hwnd(), &pt);
    return pt;
}

bool InputWindowTest::Answered(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lRes = 0;
    return Pm().MessageHandler(uMsg, wParam, lParam, lRes);
}

} // namespace windowtest
