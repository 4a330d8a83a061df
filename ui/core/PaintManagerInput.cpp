// The paint manager's translation of mouse, keyboard, cursor and timer
// messages into control events, with tooltips, mouse capture, control
// timers and option groups.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

#include <cstddef>
#include <new>
#include <vector>

namespace Veneer {

namespace {

// Hover time before the tooltip window exists to report its own delay.
constexpr DWORD kDefaultHoverTime = 400;
// Native timer ids cycle through 0 .. kTimerIdCount - 1.
constexpr UINT kTimerIdCount = 255;
// The tool record without its trailing reserved field, which tooltip
// windows of the common controls before version 6 refuse; measured so that
// both pointer sizes get their own length.
constexpr UINT kToolInfoSize = offsetof(TTTOOLINFOW, lParam) + sizeof(LPARAM);
static_assert(sizeof(void*) != 4 || kToolInfoSize == 44, "the 32-bit tool record is 44 bytes");
// The result that tells the system a cursor has been set.
constexpr LRESULT kCursorSet = TRUE;

POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LPARAM LParamFromPoint(POINT pt)
{
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

POINT ClientPointFromScreen(HWND hWnd, LPARAM lParam)
{
    POINT pt = PointFromLParam(lParam);
    ::ScreenToClient(hWnd, &pt);
    return pt;
}

// The common controls hold the tooltip class. Loading them took most of the
// client's start-up before its first window, for tooltips alone, so they are
// loaded when the first tooltip is shown; the executable does not import
// them. The manifest still chooses which version loads.
bool LoadTooltipClass()
{
    static const bool loaded = [] {
        HMODULE module = ::LoadLibraryW(L"comctl32.dll");
        if (!module) return false;
        const auto initCommonControlsEx = reinterpret_cast<decltype(&::InitCommonControlsEx)>(
            reinterpret_cast<void*>(::GetProcAddress(module, "InitCommonControlsEx")));
        INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_BAR_CLASSES};
        return initCommonControlsEx && initCommonControlsEx(&classes);
    }();
    return loaded;
}

TEventUI MakeEvent(int type, CControlUI* pSender, POINT pt)
{
    TEventUI event = {};
    event.type = type;
    event.sender = pSender;
    event.timestamp = ::GetTickCount();
    event.mousePos = pt;
    return event;
}

// Button events carry the message's own key state and parameters.
TEventUI ButtonEvent(int type, CControlUI* pSender, POINT pt, WPARAM wParam, LPARAM lParam)
{
    TEventUI event = MakeEvent(type, pSender, pt);
    event.keyState = LOWORD(wParam);
    event.wParam = wParam;
    event.lParam = lParam;
    return event;
}

} // namespace

struct CPaintManagerUI::TimerRecord
{
    CControlUI* pSender;
    UINT nLocalID;
    HWND hWnd;
    UINT uWinTimer;
    bool bKilled;
};

// Messages answered here end the manager's handling; the others go on to
// default processing.
bool CPaintManagerUI::HandleInputMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    switch (uMsg) {
    case WM_MOUSEMOVE:
        HandleMouseMove(lParam);
        return false;
    case WM_MOUSELEAVE:
        HandleMouseLeave();
        return false;
    case WM_MOUSEHOVER:
        return HandleMouseHover(lParam, lRes);
    case WM_LBUTTONDOWN:
        HandleLeftButtonDown(wParam, lParam);
        return false;
    case WM_LBUTTONUP:
        HandleLeftButtonUp(wParam, lParam);
        return false;
    case WM_LBUTTONDBLCLK:
        HandleDoubleClick(wParam, lParam);
        return false;
    case WM_RBUTTONDOWN:
        HandleRightButtonDown(wParam, lParam);
        return false;
    case WM_CONTEXTMENU:
        HandleContextMenu(wParam, lParam);
        return false;
    case WM_MOUSEWHEEL:
        HandleMouseWheel(wParam, lParam);
        return false;
    case WM_SETCURSOR:
        return HandleSetCursor(wParam, lParam, lRes);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        HandleKey(uMsg, wParam);
        return false;
    case WM_TIMER:
        HandleTimer(wParam);
        return false;
    case WM_CLOSE:
        HandleClose();
        return false;
    default:
        return false;
    }
}

void CPaintManagerUI::FreeInputResources()
{
    RemoveAllTimers();
    RemoveAllOptionGroups();
    if (m_hwndTooltip && ::IsWindow(m_hwndTooltip)) ::DestroyWindow(m_hwndTooltip);
    m_hwndTooltip = nullptr;
}

// A control of another manager (the tree of a hosted window) is not ours to
// feed with events.
CControlUI* CPaintManagerUI::FindOwnControl(POINT pt) const
{
    CControlUI* pControl = FindControl(pt);
    return pControl && pControl->GetManager() == this ? pControl : nullptr;
}

void CPaintManagerUI::HandleMouseMove(LPARAM lParam)
{
    if (!m_bMouseTracking) TrackMouse();
    const POINT pt = PointFromLParam(lParam);
    m_ptLastMousePos = pt;
    CControlUI* pNew = FindControl(pt);
    if (pNew && pNew->GetManager() != this) return;
    if (pNew != m_pEventHover && m_pEventHover) {
        TEventUI event = MakeEvent(EVENT_MOUSELEAVE, m_pEventHover, pt);
        m_pEventHover->Event(event);
        m_pEventHover = nullptr;
        DeactivateToolTip();
    }
    if (pNew && pNew != m_pEventHover) {
        TEventUI event = MakeEvent(EVENT_MOUSEENTER, pNew, pt);
        pNew->Event(event);
        m_pEventHover = pNew;
    }
    // A pressed control follows the mouse wherever it goes.
    CControlUI* pTarget = m_pEventClick ? m_pEventClick : pNew;
    if (!pTarget) return;
    TEventUI event = MakeEvent(EVENT_MOUSEMOVE, pTarget, pt);
    pTarget->Event(event);
}

// The system reports one hover and one leave per request: the request is
// renewed by the first move after each report.
void CPaintManagerUI::TrackMouse()
{
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_HOVER | TME_LEAVE;
    tme.hwndTrack = m_hWndPaint;
    tme.dwHoverTime = m_hwndTooltip
                          ? static_cast<DWORD>(::SendMessageW(m_hwndTooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0))
                          : kDefaultHoverTime;
    ::TrackMouseEvent(&tme);
    m_bMouseTracking = true;
}

// A move to (-1, -1) finds no control, so the hover control is told that
// the mouse left it. The system keeps reporting the leave after a hover
// report, which has cleared the tracking flag: a mouse that rested on a
// control and then left the window in one jump must not leave it hot.
void CPaintManagerUI::HandleMouseLeave()
{
    DeactivateToolTip();
    if (m_bMouseTracking || m_pEventHover) ::SendMessageW(m_hWndPaint, WM_MOUSEMOVE, 0, static_cast<LPARAM>(-1));
    m_bMouseTracking = false;
}

bool CPaintManagerUI::HandleMouseHover(LPARAM lParam, LRESULT& lRes)
{
    m_bMouseTracking = false;
    const POINT pt = PointFromLParam(lParam);
    CControlUI* pControl = FindControl(pt);
    if (!pControl) return false;
    if (m_pEventHover) {
        TEventUI event = MakeEvent(EVENT_MOUSEHOVER, m_pEventHover, pt);
        m_pEventHover->Event(event);
    }
    const CUiString sToolTip = pControl->GetToolTip();
    if (!sToolTip.IsEmpty()) ShowToolTip(pControl, sToolTip);
    lRes = 0;
    return true;
}

// The tooltip window copies the text when the record is set, so the record
// never keeps a pointer to it.
void CPaintManagerUI::ShowToolTip(CControlUI* pControl, const CUiString& sToolTip)
{
    m_ToolTip = TOOLINFOW{};
    m_ToolTip.cbSize = kToolInfoSize;
    m_ToolTip.uFlags = TTF_IDISHWND;
    m_ToolTip.hwnd = m_hWndPaint;
    m_ToolTip.uId = reinterpret_cast<UINT_PTR>(m_hWndPaint);
    m_ToolTip.hinst = m_hInstance;
    m_ToolTip.lpszText = const_cast<wchar_t*>(sToolTip.GetData());
    m_ToolTip.rect = pControl->GetPos();
    if (!m_hwndTooltip && LoadTooltipClass()) {
        m_hwndTooltip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWndPaint,
                                          nullptr, m_hInstance, nullptr);
        if (m_hwndTooltip) ::SendMessageW(m_hwndTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_ToolTip));
    }
    if (m_hwndTooltip) {
        ::SendMessageW(m_hwndTooltip, TTM_SETMAXTIPWIDTH, 0, pControl->GetToolTipWidth());
        ::SendMessageW(m_hwndTooltip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&m_ToolTip));
        ::SendMessageW(m_hwndTooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_ToolTip));
    }
    m_ToolTip.lpszText = nullptr;
}

void CPaintManagerUI::DeactivateToolTip()
{
    if (m_hwndTooltip) ::SendMessageW(m_hwndTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_ToolTip));
}

HWND CPaintManagerUI::GetTooltipWindow() const
{
    return m_hwndTooltip;
}

// Every press takes the keyboard focus from a native child (a hosted
// browser) back to the paint window.
CControlUI* CPaintManagerUI::BeginPress(LPARAM lParam)
{
    ::SetFocus(m_hWndPaint);
    m_ptLastMousePos = PointFromLParam(lParam);
    return FindOwnControl(m_ptLastMousePos);
}

void CPaintManagerUI::HandleLeftButtonDown(WPARAM wParam, LPARAM lParam)
{
    CControlUI* pControl = BeginPress(lParam);
    if (!pControl) return;
    m_pEventClick = pControl;
    pControl->SetFocus();
    SetCapture();
    TEventUI event = ButtonEvent(EVENT_BUTTONDOWN, pControl, m_ptLastMousePos, wParam, lParam);
    pControl->Event(event);
}

// The capture is released even when the pressed control has gone away
// meanwhile (a new tree attached by its own handler), or the window would
// keep every mouse message of the desktop.
void CPaintManagerUI::HandleLeftButtonUp(WPARAM wParam, LPARAM lParam)
{
    m_ptLastMousePos = PointFromLParam(lParam);
    if (m_pEventClick || m_bMouseCapture) ReleaseCapture();
    if (!m_pEventClick) return;
    TEventUI event = ButtonEvent(EVENT_BUTTONUP, m_pEventClick, m_ptLastMousePos, wParam, lParam);
    m_pEventClick->Event(event);
    m_pEventClick = nullptr;
}

void CPaintManagerUI::HandleDoubleClick(WPARAM wParam, LPARAM lParam)
{
    CControlUI* pControl = BeginPress(lParam);
    if (!pControl) return;
    SetCapture();
    TEventUI event = MakeEvent(EVENT_DBLCLICK, pControl, m_ptLastMousePos);
    event.keyState = LOWORD(wParam);
    pControl->Event(event);
    m_pEventClick = pControl;
}

void CPaintManagerUI::HandleRightButtonDown(WPARAM wParam, LPARAM lParam)
{
    CControlUI* pControl = BeginPress(lParam);
    if (!pControl) return;
    pControl->SetFocus();
    SetCapture();
    TEventUI event = ButtonEvent(EVENT_RBUTTONDOWN, pControl, m_ptLastMousePos, wParam, lParam);
    pControl->Event(event);
    m_pEventClick = pControl;
}

// Default processing of the right button's release produces this message,
// which ends the press begun by WM_RBUTTONDOWN.
void CPaintManagerUI::HandleContextMenu(WPARAM wParam, LPARAM lParam)
{
    m_ptLastMousePos = ClientPointFromScreen(m_hWndPaint, lParam);
    if (m_pEventClick || m_bMouseCapture) ReleaseCapture();
    if (!m_pEventClick) return;
    TEventUI event = MakeEvent(EVENT_CONTEXTMENU, m_pEventClick, m_ptLastMousePos);
    event.keyState = LOWORD(wParam);
    event.lParam = reinterpret_cast<LPARAM>(m_pEventClick);
    m_pEventClick->Event(event);
    m_pEventClick = nullptr;
}

// The move afterwards lets the hover state follow content that scrolled
// under the mouse.
void CPaintManagerUI::HandleMouseWheel(WPARAM wParam, LPARAM lParam)
{
    m_ptLastMousePos = ClientPointFromScreen(m_hWndPaint, lParam);
    CControlUI* pControl = FindOwnControl(m_ptLastMousePos);
    if (!pControl) return;
    TEventUI event = MakeEvent(EVENT_SCROLLWHEEL, pControl, POINT{});
    event.wParam = GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : 0;
    event.lParam = lParam;
    event.keyState = MapKeyState();
    pControl->Event(event);
    ::SendMessageW(m_hWndPaint, WM_MOUSEMOVE, 0, LParamFromPoint(m_ptLastMousePos));
}

// A captured mouse keeps the cursor its press set.
bool CPaintManagerUI::HandleSetCursor(WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    if (LOWORD(lParam) != HTCLIENT) return false;
    if (m_bMouseCapture) {
        lRes = kCursorSet;
        return true;
    }
    POINT pt = {};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWndPaint, &pt);
    CControlUI* pControl = FindControl(pt);
    if (!pControl || (pControl->GetControlFlags() & CONTROLFLAG_SETCURSOR) == 0) return false;
    TEventUI event = MakeEvent(EVENT_SETCURSOR, nullptr, pt);
    event.keyState = MapKeyState();
    event.wParam = wParam;
    event.lParam = lParam;
    pControl->Event(event);
    lRes = kCursorSet;
    return true;
}

// The key-up goes to the control that saw the key go down, even when the
// focus has moved in between.
void CPaintManagerUI::HandleKey(UINT uMsg, WPARAM wParam)
{
    const int type = uMsg == WM_KEYDOWN ? EVENT_KEYDOWN : uMsg == WM_KEYUP ? EVENT_KEYUP : EVENT_CHAR;
    CControlUI* pTarget = type == EVENT_KEYUP ? m_pEventKey : m_pFocus;
    if (pTarget) {
        TEventUI event = MakeEvent(type, nullptr, m_ptLastMousePos);
        event.key = static_cast<wchar_t>(wParam);
        event.keyState = MapKeyState();
        pTarget->Event(event);
    }
    if (type == EVENT_KEYDOWN) m_pEventKey = m_pFocus;
    if (type == EVENT_KEYUP) m_pEventKey = nullptr;
}

// The pressed and hovered controls get their closing events, so that none
// stays drawn pressed or hot; if the close is refused, the next move starts
// afresh.
void CPaintManagerUI::HandleClose()
{
    if (m_pEventHover) {
        TEventUI event = MakeEvent(EVENT_MOUSELEAVE, m_pEventHover, m_ptLastMousePos);
        m_pEventHover->Event(event);
        m_pEventHover = nullptr;
    }
    if (m_pEventClick) {
        TEventUI event = MakeEvent(EVENT_BUTTONUP, m_pEventClick, m_ptLastMousePos);
        m_pEventClick->Event(event);
        m_pEventClick = nullptr;
    }
    if (m_bMouseCapture) ReleaseCapture();
    SetFocus(nullptr);
    HWND hWndOwner = ::GetWindow(m_hWndPaint, GW_OWNER);
    if (hWndOwner) ::SetFocus(hWndOwner);
}

void CPaintManagerUI::SetCapture()
{
    ::SetCapture(m_hWndPaint);
    m_bMouseCapture = true;
}

// Only the paint window's own capture is released: another window of the
// thread may hold one of its own.
void CPaintManagerUI::ReleaseCapture()
{
    if (m_hWndPaint && ::GetCapture() == m_hWndPaint) ::ReleaseCapture();
    m_bMouseCapture = false;
}

bool CPaintManagerUI::IsCaptured() const
{
    return m_bMouseCapture;
}

// A record is found whether it runs or has been killed; the caller decides.
CPaintManagerUI::TimerRecord* CPaintManagerUI::FindTimer(CControlUI* pControl, UINT nTimerID) const
{
    for (int i = 0; i < m_aTimers.GetSize(); ++i) {
        TimerRecord* pTimer = static_cast<TimerRecord*>(m_aTimers[i]);
        if (pTimer->pSender == pControl && pTimer->hWnd == m_hWndPaint && pTimer->nLocalID == nTimerID) {
            return pTimer;
        }
    }
    return nullptr;
}

// Without a window there is nothing to run the timer on, and a null
// control could not receive it.
bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse)
{
    if (!m_hWndPaint || !pControl) return false;
    if (TimerRecord* pTimer = FindTimer(pControl, nTimerID)) {
        if (!pTimer->bKilled) return false;
        if (::SetTimer(m_hWndPaint, pTimer->uWinTimer, uElapse, nullptr) == 0) return false;
        pTimer->bKilled = false;
        return true;
    }
    m_uTimerID = (m_uTimerID + 1) % kTimerIdCount;
    if (::SetTimer(m_hWndPaint, m_uTimerID, uElapse, nullptr) == 0) return false;
    TimerRecord* pTimer = new (std::nothrow) TimerRecord{pControl, nTimerID, m_hWndPaint, m_uTimerID, false};
    if (pTimer && m_aTimers.Add(pTimer)) return true;
    delete pTimer;
    ::KillTimer(m_hWndPaint, m_uTimerID);
    return false;
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID)
{
    TimerRecord* pTimer = FindTimer(pControl, nTimerID);
    if (!pTimer || pTimer->bKilled) return false;
    if (::IsWindow(pTimer->hWnd)) ::KillTimer(pTimer->hWnd, pTimer->uWinTimer);
    pTimer->bKilled = true;
    return true;
}

void CPaintManagerUI::KillTimer(CControlUI* pControl)
{
    for (int i = m_aTimers.GetSize() - 1; i >= 0; --i) {
        TimerRecord* pTimer = static_cast<TimerRecord*>(m_aTimers[i]);
        if (pTimer->pSender != pControl || pTimer->hWnd != m_hWndPaint) continue;
        if (!pTimer->bKilled) ::KillTimer(pTimer->hWnd, pTimer->uWinTimer);
        delete pTimer;
        m_aTimers.Remove(i);
    }
}

void CPaintManagerUI::RemoveAllTimers()
{
    for (int i = 0; i < m_aTimers.GetSize(); ++i) {
        TimerRecord* pTimer = static_cast<TimerRecord*>(m_aTimers[i]);
        if (!pTimer->bKilled && ::IsWindow(pTimer->hWnd)) ::KillTimer(pTimer->hWnd, pTimer->uWinTimer);
        delete pTimer;
    }
    m_aTimers.Empty();
}

// The handler may kill timers and so delete records: the walk ends with
// the one delivery.
void CPaintManagerUI::HandleTimer(WPARAM wParam)
{
    for (int i = 0; i < m_aTimers.GetSize(); ++i) {
        const TimerRecord* pTimer = static_cast<const TimerRecord*>(m_aTimers[i]);
        if (pTimer->hWnd != m_hWndPaint || pTimer->uWinTimer != LOWORD(wParam) || pTimer->bKilled) continue;
        TEventUI event = MakeEvent(EVENT_TIMER, pTimer->pSender, POINT{});
        event.wParam = pTimer->nLocalID;
        pTimer->pSender->Event(event);
        return;
    }
}

// A control joins a group once; the group is made when its first member
// joins.
bool CPaintManagerUI::AddOptionGroup(const wchar_t* pStrGroupName, CControlUI* pControl)
{
    if (!pStrGroupName || !pControl) return false;
    if (CStdPtrArray* pGroup = GetOptionGroup(pStrGroupName)) {
        if (pGroup->Find(pControl) >= 0) return false;
        return pGroup->Add(pControl);
    }
    CStdPtrArray* pGroup = new (std::nothrow) CStdPtrArray(6);
    if (pGroup && pGroup->Add(pControl) && m_mOptionGroup.Insert(pStrGroupName, pGroup)) return true;
    delete pGroup;
    return false;
}

CStdPtrArray* CPaintManagerUI::GetOptionGroup(const wchar_t* pStrGroupName)
{
    if (!pStrGroupName) return nullptr;
    return static_cast<CStdPtrArray*>(m_mOptionGroup.Find(pStrGroupName));
}

void CPaintManagerUI::RemoveOptionGroup(const wchar_t* pStrGroupName, CControlUI* pControl)
{
    CStdPtrArray* pGroup = GetOptionGroup(pStrGroupName);
    if (!pGroup) return;
    pGroup->Remove(pGroup->Find(pControl));
    if (!pGroup->IsEmpty()) return;
    delete pGroup;
    m_mOptionGroup.Remove(pStrGroupName);
}

void CPaintManagerUI::RemoveAllOptionGroups()
{
    for (int i = 0; i < m_mOptionGroup.GetSize(); ++i) {
        delete static_cast<CStdPtrArray*>(m_mOptionGroup.Find(m_mOptionGroup.GetAt(i), false));
    }
    m_mOptionGroup.RemoveAll();
}

// Names are collected first: removing an emptied group reorders the map.
void CPaintManagerUI::RemoveFromOptionGroups(CControlUI* pControl)
{
    std::vector<CUiString> names;
    for (int i = 0; i < m_mOptionGroup.GetSize(); ++i) {
        const wchar_t* name = m_mOptionGroup.GetAt(i);
        if (static_cast<CStdPtrArray*>(m_mOptionGroup.Find(name, false))->Find(pControl) >= 0) names.push_back(name);
    }
    for (const CUiString& name : names) RemoveOptionGroup(name, pControl);
}

} // namespace Veneer
