#include "ui/core/InputRouter.h"

#include "ui/base/ModuleFunction.h"
#include "ui/base/UiGeometry.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/ControlEvent.h"
#include "ui/core/PaintManagerUI.h"

#include <cstddef>
#include <cwchar>
#include <cwctype>
#include <new>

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
// The key-state word's Alt bit; the lower bits are the mouse messages' MK_
// values.
constexpr WORD kKeyStateAlt = 0x20;

struct FindShortcutData
{
    wint_t ch;
    bool pickNext;
};

LPARAM LParamFromPoint(POINT pt)
{
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

POINT ClientPointFromScreen(HWND hWnd, LPARAM lParam)
{
    POINT pt = CPoint(lParam);
    ::ScreenToClient(hWnd, &pt);
    return pt;
}

// The key-state word of keyboard, wheel and cursor events.
WORD MapKeyState()
{
    WORD state = 0;
    if (::GetKeyState(VK_LBUTTON) < 0) state |= MK_LBUTTON;
    if (::GetKeyState(VK_RBUTTON) < 0) state |= MK_RBUTTON;
    if (::GetKeyState(VK_SHIFT) < 0) state |= MK_SHIFT;
    if (::GetKeyState(VK_CONTROL) < 0) state |= MK_CONTROL;
    if (::GetKeyState(VK_MENU) < 0) state |= kKeyStateAlt;
    return state;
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

// A label never takes the shortcut itself: it hands it to the next control
// found after it.
CControlUI* FindControlFromShortcut(CControlUI* pThis, void* pData)
{
    if (!pThis->IsVisible()) return nullptr;
    FindShortcutData* data = static_cast<FindShortcutData*>(pData);
    if (data->ch == std::towupper(pThis->GetShortcut())) data->pickNext = true;
    if (std::wcsstr(pThis->GetClass(), L"LabelUI")) return nullptr;
    return data->pickNext ? pThis : nullptr;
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
        const auto initCommonControlsEx =
            ModuleFunction<decltype(&::InitCommonControlsEx)>(module, "InitCommonControlsEx");
        INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_BAR_CLASSES};
        return initCommonControlsEx && initCommonControlsEx(&classes);
    }();
    return loaded;
}

} // namespace

CInputRouter::~CInputRouter()
{
    Free();
}

HWND CInputRouter::Window() const
{
    return m_manager.GetPaintWindow();
}

bool CInputRouter::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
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

// Tab moves the focus, Alt plus a character activates the control with that
// shortcut, and the focus control sees every system key.
bool CInputRouter::PreTranslateKey(UINT uMsg, WPARAM wParam)
{
    switch (uMsg) {
    case WM_KEYDOWN:
        if (wParam != VK_TAB) return false;
        m_manager.SetNextTabControl(::GetKeyState(VK_SHIFT) >= 0);
        return true;
    case WM_SYSCHAR:
        return HandleSysChar(static_cast<wchar_t>(wParam));
    case WM_SYSKEYDOWN:
        if (CControlUI* pFocus = m_manager.GetFocus()) {
            TEventUI event = MakeEvent(EVENT_SYSKEY, nullptr, m_ptLastMousePos);
            event.key = static_cast<wchar_t>(wParam);
            event.keyState = MapKeyState();
            pFocus->Event(event);
        }
        return false;
    default:
        return false;
    }
}

void CInputRouter::Forget(CControlUI* pControl)
{
    if (pControl == m_pEventKey) m_pEventKey = nullptr;
    if (pControl == m_pEventHover) m_pEventHover = nullptr;
    if (pControl == m_pEventClick) m_pEventClick = nullptr;
    KillTimers(pControl);
}

void CInputRouter::ForgetControls()
{
    m_pEventKey = nullptr;
    m_pEventHover = nullptr;
    m_pEventClick = nullptr;
}

void CInputRouter::Free()
{
    RemoveAllTimers();
    if (m_hwndTooltip && ::IsWindow(m_hwndTooltip)) ::DestroyWindow(m_hwndTooltip);
    m_hwndTooltip = nullptr;
}

// A control of another manager (the tree of a hosted window) is not ours to
// feed with events.
CControlUI* CInputRouter::FindOwnControl(POINT pt) const
{
    CControlUI* pControl = m_manager.FindControl(pt);
    return pControl && pControl->GetManager() == &m_manager ? pControl : nullptr;
}

void CInputRouter::HandleMouseMove(LPARAM lParam)
{
    if (!m_bMouseTracking) TrackMouse();
    const POINT pt = CPoint(lParam);
    m_ptLastMousePos = pt;
    CControlUI* pNew = m_manager.FindControl(pt);
    if (pNew && pNew->GetManager() != &m_manager) return;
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
void CInputRouter::TrackMouse()
{
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_HOVER | TME_LEAVE;
    tme.hwndTrack = Window();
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
void CInputRouter::HandleMouseLeave()
{
    DeactivateToolTip();
    if (m_bMouseTracking || m_pEventHover) ::SendMessageW(Window(), WM_MOUSEMOVE, 0, static_cast<LPARAM>(-1));
    m_bMouseTracking = false;
}

bool CInputRouter::HandleMouseHover(LPARAM lParam, LRESULT& lRes)
{
    m_bMouseTracking = false;
    const POINT pt = CPoint(lParam);
    CControlUI* pControl = m_manager.FindControl(pt);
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
void CInputRouter::ShowToolTip(CControlUI* pControl, const wchar_t* pstrToolTip)
{
    const HWND hWnd = Window();
    m_ToolTip = TOOLINFOW{};
    m_ToolTip.cbSize = kToolInfoSize;
    m_ToolTip.uFlags = TTF_IDISHWND;
    m_ToolTip.hwnd = hWnd;
    m_ToolTip.uId = reinterpret_cast<UINT_PTR>(hWnd);
    m_ToolTip.hinst = CPaintManagerUI::GetInstance();
    m_ToolTip.lpszText = const_cast<wchar_t*>(pstrToolTip);
    m_ToolTip.rect = pControl->GetPos();
    if (!m_hwndTooltip && LoadTooltipClass()) {
        m_hwndTooltip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWnd, nullptr,
                                          CPaintManagerUI::GetInstance(), nullptr);
        if (m_hwndTooltip) ::SendMessageW(m_hwndTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_ToolTip));
    }
    if (m_hwndTooltip) {
        ::SendMessageW(m_hwndTooltip, TTM_SETMAXTIPWIDTH, 0,
                       m_manager.GetDpiScale().Scale(pControl->GetToolTipWidth()));
        ::SendMessageW(m_hwndTooltip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&m_ToolTip));
        ::SendMessageW(m_hwndTooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_ToolTip));
    }
    m_ToolTip.lpszText = nullptr;
}

void CInputRouter::DeactivateToolTip()
{
    if (m_hwndTooltip) ::SendMessageW(m_hwndTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_ToolTip));
}

// Every press takes the keyboard focus from a native child (a hosted
// browser) back to the paint window.
CControlUI* CInputRouter::BeginPress(LPARAM lParam)
{
    ::SetFocus(Window());
    m_ptLastMousePos = CPoint(lParam);
    return FindOwnControl(m_ptLastMousePos);
}

void CInputRouter::HandleLeftButtonDown(WPARAM wParam, LPARAM lParam)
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
void CInputRouter::HandleLeftButtonUp(WPARAM wParam, LPARAM lParam)
{
    m_ptLastMousePos = CPoint(lParam);
    if (m_pEventClick || m_bMouseCapture) ReleaseCapture();
    if (!m_pEventClick) return;
    TEventUI event = ButtonEvent(EVENT_BUTTONUP, m_pEventClick, m_ptLastMousePos, wParam, lParam);
    m_pEventClick->Event(event);
    m_pEventClick = nullptr;
}

void CInputRouter::HandleDoubleClick(WPARAM wParam, LPARAM lParam)
{
    CControlUI* pControl = BeginPress(lParam);
    if (!pControl) return;
    SetCapture();
    TEventUI event = MakeEvent(EVENT_DBLCLICK, pControl, m_ptLastMousePos);
    event.keyState = LOWORD(wParam);
    pControl->Event(event);
    m_pEventClick = pControl;
}

void CInputRouter::HandleRightButtonDown(WPARAM wParam, LPARAM lParam)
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
void CInputRouter::HandleContextMenu(WPARAM wParam, LPARAM lParam)
{
    m_ptLastMousePos = ClientPointFromScreen(Window(), lParam);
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
void CInputRouter::HandleMouseWheel(WPARAM wParam, LPARAM lParam)
{
    m_ptLastMousePos = ClientPointFromScreen(Window(), lParam);
    CControlUI* pControl = FindOwnControl(m_ptLastMousePos);
    if (!pControl) return;
    TEventUI event = MakeEvent(EVENT_SCROLLWHEEL, pControl);
    event.wParam = GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : 0;
    event.lParam = lParam;
    event.keyState = MapKeyState();
    pControl->Event(event);
    ::SendMessageW(Window(), WM_MOUSEMOVE, 0, LParamFromPoint(m_ptLastMousePos));
}

// A captured mouse keeps the cursor its press set.
bool CInputRouter::HandleSetCursor(WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    if (LOWORD(lParam) != HTCLIENT) return false;
    if (m_bMouseCapture) {
        lRes = kCursorSet;
        return true;
    }
    POINT pt = {};
    ::GetCursorPos(&pt);
    ::ScreenToClient(Window(), &pt);
    CControlUI* pControl = m_manager.FindControl(pt);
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
void CInputRouter::HandleKey(UINT uMsg, WPARAM wParam)
{
    const int type = uMsg == WM_KEYDOWN ? EVENT_KEYDOWN : uMsg == WM_KEYUP ? EVENT_KEYUP : EVENT_CHAR;
    CControlUI* pTarget = type == EVENT_KEYUP ? m_pEventKey : m_manager.GetFocus();
    if (pTarget) {
        TEventUI event = MakeEvent(type, nullptr, m_ptLastMousePos);
        event.key = static_cast<wchar_t>(wParam);
        event.keyState = MapKeyState();
        pTarget->Event(event);
    }
    if (type == EVENT_KEYDOWN) m_pEventKey = m_manager.GetFocus();
    if (type == EVENT_KEYUP) m_pEventKey = nullptr;
}

// Alt plus a character: the topmost enabled control with that shortcut takes
// the focus and is activated.
bool CInputRouter::HandleSysChar(wchar_t ch)
{
    CControlUI* pRoot = m_manager.GetRoot();
    if (!pRoot) return false;
    FindShortcutData data = {std::towupper(ch), false};
    CControlUI* pControl =
        pRoot->FindControl(FindControlFromShortcut, &data, FIND_ENABLED | FIND_ME_FIRST | FIND_TOP_FIRST);
    if (!pControl) return false;
    pControl->SetFocus();
    pControl->Activate();
    return true;
}

// The pressed and hovered controls get their closing events, so that none
// stays drawn pressed or hot; if the close is refused, the next move starts
// afresh.
void CInputRouter::HandleClose()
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
    m_manager.SetFocus(nullptr);
    HWND hWndOwner = ::GetWindow(Window(), GW_OWNER);
    if (hWndOwner) ::SetFocus(hWndOwner);
}

void CInputRouter::SetCapture()
{
    ::SetCapture(Window());
    m_bMouseCapture = true;
}

void CInputRouter::ReleaseCapture()
{
    const HWND hWnd = Window();
    if (hWnd && ::GetCapture() == hWnd) ::ReleaseCapture();
    m_bMouseCapture = false;
}

// A record is found whether it runs or has been killed; the caller decides.
CInputRouter::TimerRecord* CInputRouter::FindTimer(CControlUI* pControl, UINT nTimerID)
{
    const HWND hWnd = Window();
    for (TimerRecord& timer : m_timers) {
        if (timer.pSender == pControl && timer.hWnd == hWnd && timer.nLocalID == nTimerID) return &timer;
    }
    return nullptr;
}

// Without a window there is nothing to run the timer on, and a null
// control could not receive it.
bool CInputRouter::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse)
{
    const HWND hWnd = Window();
    if (!hWnd || !pControl) return false;
    if (TimerRecord* pTimer = FindTimer(pControl, nTimerID)) {
        if (!pTimer->bKilled) return false;
        if (::SetTimer(hWnd, pTimer->uWinTimer, uElapse, nullptr) == 0) return false;
        pTimer->bKilled = false;
        return true;
    }
    m_uTimerID = (m_uTimerID + 1) % kTimerIdCount;
    if (::SetTimer(hWnd, m_uTimerID, uElapse, nullptr) == 0) return false;
    try {
        m_timers.push_back(TimerRecord{pControl, nTimerID, hWnd, m_uTimerID, false});
    } catch (const std::bad_alloc&) {
        ::KillTimer(hWnd, m_uTimerID);
        return false;
    }
    return true;
}

bool CInputRouter::KillTimer(CControlUI* pControl, UINT nTimerID)
{
    TimerRecord* pTimer = FindTimer(pControl, nTimerID);
    if (!pTimer || pTimer->bKilled) return false;
    if (::IsWindow(pTimer->hWnd)) ::KillTimer(pTimer->hWnd, pTimer->uWinTimer);
    pTimer->bKilled = true;
    return true;
}

void CInputRouter::KillTimers(CControlUI* pControl)
{
    const HWND hWnd = Window();
    for (size_t i = m_timers.size(); i-- > 0;) {
        const TimerRecord& timer = m_timers[i];
        if (timer.pSender != pControl || timer.hWnd != hWnd) continue;
        if (!timer.bKilled) ::KillTimer(timer.hWnd, timer.uWinTimer);
        m_timers.erase(m_timers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CInputRouter::RemoveAllTimers()
{
    for (const TimerRecord& timer : m_timers) {
        if (!timer.bKilled && ::IsWindow(timer.hWnd)) ::KillTimer(timer.hWnd, timer.uWinTimer);
    }
    m_timers.clear();
}

// The handler may kill timers and so remove records: the walk ends with the
// one delivery.
void CInputRouter::HandleTimer(WPARAM wParam)
{
    const HWND hWnd = Window();
    for (const TimerRecord& timer : m_timers) {
        if (timer.hWnd != hWnd || timer.uWinTimer != LOWORD(wParam) || timer.bKilled) continue;
        CControlUI* pSender = timer.pSender;
        TEventUI event = MakeEvent(EVENT_TIMER, pSender);
        event.wParam = timer.nLocalID;
        pSender->Event(event);
        return;
    }
}

} // namespace Veneer
