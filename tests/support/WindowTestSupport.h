#pragma once
// Windows for the window framework tests: one that records what reaches its
// object, and one driven by a paint manager the way skinned windows are.
#include "ui/core/PaintManagerUI.h"
#include "ui/core/WindowWnd.h"

#include <vector>

namespace windowtest {

// Dispatches everything queued for this thread through the toolkit's
// pre-translation, without waiting; WM_QUIT is left in the queue.
void PumpMessages();

// Whether a message with this number waits in the thread's queue; it is
// left there.
bool HasQueuedMessage(UINT uMsg);

class RecordingWindow : public Veneer::CWindowWnd
{
public:
    explicit RecordingWindow(const wchar_t* pstrClassName = L"VeneerTestRecording");
    ~RecordingWindow();

    const wchar_t* GetWindowClassName() const override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;

    // Reads the previous window procedure, which tests compare with the
    // procedure of a base class or of a subclassed window.
    WNDPROC PreviousProc() const { return m_OldWndProc; }
    bool IsSubclassed() const { return m_bSubclassed; }

    std::vector<UINT> messages;
    HWND handleAtFirstMessage = nullptr;
    int finalCalls = 0;
    HWND finalArgument = nullptr;
    HWND handleAtFinal = nullptr;
    LONG_PTR userDataAtFinal = -1;
    LONG_PTR procAtFinal = 0;
    HANDLE propAtFinal = nullptr;
    size_t messagesBeforeFinal = 0;

private:
    const wchar_t* m_pstrClassName;
};

// A top-level window whose messages go through its paint manager first,
// bound at WM_CREATE.
// Both windows are destroyed with their objects, so that no window outlives
// the object it calls.
class ManagedWindow : public Veneer::CWindowWnd
{
public:
    ~ManagedWindow();

    const wchar_t* GetWindowClassName() const override { return L"VeneerTestManaged"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // Creates the window, hidden unless style says otherwise.
    HWND CreateAt(HWND hwndOwner, DWORD dwStyle = WS_POPUP);

    Veneer::CPaintManagerUI pm;
};

} // namespace windowtest
