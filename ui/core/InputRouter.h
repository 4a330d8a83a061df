#pragma once
// Where a paint window's mouse, keyboard, cursor and timer messages go: the
// control under the mouse, the pressed one, the focus control, the control
// whose timer fired.
#include "ui/base/UiBase.h"

#include <commctrl.h>

#include <vector>

namespace Veneer {

class CControlUI;
class CPaintManagerUI;

// The input state of one paint manager: the hovered, pressed and key-down
// controls, the last mouse position, the mouse capture, the tooltip and the
// control timers. It reaches the window, the tree and the focus through the
// manager's public operations.
class CInputRouter
{
public:
    explicit CInputRouter(CPaintManagerUI& manager)
        : m_manager(manager)
    {}
    CInputRouter(const CInputRouter&) = delete;
    CInputRouter& operator=(const CInputRouter&) = delete;
    ~CInputRouter();

    // Messages answered here end the manager's handling (true, with the
    // result in lRes); the others go on to default processing.
    bool HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    // Keys seen before translation; true when the key is consumed.
    bool PreTranslateKey(UINT uMsg, WPARAM wParam);

    // Client coordinates; (-1, -1) before the first mouse message.
    POINT MousePos() const { return m_ptLastMousePos; }
    // Forgets the control as hovered, pressed and key-down control, and
    // stops its timers.
    void Forget(CControlUI* pControl);
    // Forgets the hovered, pressed and key-down controls of a whole tree.
    void ForgetControls();

    void SetCapture();
    // Only the paint window's own capture is released: another window of
    // the thread may hold one of its own.
    void ReleaseCapture();
    bool IsCaptured() const { return m_bMouseCapture; }
    // Created on first use; null before.
    HWND TooltipWindow() const { return m_hwndTooltip; }

    bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
    bool KillTimer(CControlUI* pControl, UINT nTimerID);
    void KillTimers(CControlUI* pControl);
    void RemoveAllTimers();
    // Stops every timer and destroys the tooltip window.
    void Free();

private:
    struct TimerRecord
    {
        CControlUI* pSender;
        UINT nLocalID;
        HWND hWnd;
        UINT uWinTimer;
        bool bKilled;
    };

    HWND Window() const;
    CControlUI* FindOwnControl(POINT pt) const;
    void HandleMouseMove(LPARAM lParam);
    void TrackMouse();
    void HandleMouseLeave();
    bool HandleMouseHover(LPARAM lParam, LRESULT& lRes);
    void ShowToolTip(CControlUI* pControl, const wchar_t* pstrToolTip);
    void DeactivateToolTip();
    CControlUI* BeginPress(LPARAM lParam);
    void HandleLeftButtonDown(WPARAM wParam, LPARAM lParam);
    void HandleLeftButtonUp(WPARAM wParam, LPARAM lParam);
    void HandleDoubleClick(WPARAM wParam, LPARAM lParam);
    void HandleRightButtonDown(WPARAM wParam, LPARAM lParam);
    void HandleContextMenu(WPARAM wParam, LPARAM lParam);
    void HandleMouseWheel(WPARAM wParam, LPARAM lParam);
    bool HandleSetCursor(WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    void HandleKey(UINT uMsg, WPARAM wParam);
    bool HandleSysChar(wchar_t ch);
    void HandleClose();
    TimerRecord* FindTimer(CControlUI* pControl, UINT nTimerID);
    void HandleTimer(WPARAM wParam);

    CPaintManagerUI& m_manager;
    CControlUI* m_pEventHover = nullptr;
    CControlUI* m_pEventClick = nullptr;
    CControlUI* m_pEventKey = nullptr;
    POINT m_ptLastMousePos = {-1, -1};
    bool m_bMouseTracking = false;
    bool m_bMouseCapture = false;
    HWND m_hwndTooltip = nullptr;
    TOOLINFOW m_ToolTip = {};
    std::vector<TimerRecord> m_timers;
    UINT m_uTimerID = 0x1000;
};

} // namespace Veneer
