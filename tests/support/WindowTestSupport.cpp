/*
 * Provides message pumping and two self-destroying windows for the window framework tests. Loading
 * the program registers an environment that sets the toolkit's instance handle before any test
 * runs. RecordingWindow notes messages and its state at the final one, while ManagedWindow passes
 * messages to its paint manager first.
 */
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace Veneer;

namespace windowtest {

namespace {

// Every window of these tests is registered and created in this program.
class InstanceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr)); }
};

::testing::Environment* const g_instanceEnvironment = ::testing::AddGlobalTestEnvironment(new InstanceEnvironment);

} // namespace

void PumpMessages()
{
    MSG msg = {};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // Peeking before removing is what lets WM_QUIT stay queued for an outer loop.
        if (msg.message == WM_QUIT) return;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        if (CPaintManagerUI::TranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

bool HasQueuedMessage(UINT uMsg)
{
    MSG msg = {};
    return ::PeekMessageW(&msg, nullptr, uMsg, uMsg, PM_NOREMOVE) != FALSE;
}

RecordingWindow::RecordingWindow(const wchar_t* pstrClassName)
    : m_pstrClassName(pstrClassName)
{}

RecordingWindow::~RecordingWindow()
{
    // Destroyed here, while the overrides and the message list still exist to receive the closing
    // messages.
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

const wchar_t* RecordingWindow::GetWindowClassName() const
{
    return m_pstrClassName;
}

LRESULT RecordingWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The empty list marks the first message, showing whether m_hWnd was already set by then.
    if (messages.empty()) handleAtFirstMessage = m_hWnd;
    messages.push_back(uMsg);
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void RecordingWindow::OnFinalMessage(HWND hWnd)
{
    ++finalCalls;
    finalArgument = hWnd;
    handleAtFinal = m_hWnd;
    // Window data is read now because the handle is about to become invalid.
    userDataAtFinal = ::GetWindowLongPtrW(hWnd, GWLP_USERDATA);
    procAtFinal = ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
    propAtFinal = ::GetPropW(hWnd, L"WndX");
    messagesBeforeFinal = messages.size();
}

ManagedWindow::~ManagedWindow()
{
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

LRESULT ManagedWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Binding comes before MessageHandler, so the manager already has its window when it sees
    // WM_CREATE.
    if (uMsg == WM_CREATE) pm.Init(m_hWnd);
    LRESULT lRes = 0;
    if (pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

HWND ManagedWindow::CreateAt(HWND hwndOwner, DWORD dwStyle)
{
    return Create(hwndOwner, L"managed", dwStyle, 0, 10, 10, 200, 150, nullptr);
}

} // namespace windowtest
