// The non-client side of a skinned window: it has no frame of its own, so
// dragging, resizing, maximising and the window's outline are answered here
// from the paint manager's window attributes.
#include "ui/skin/WindowImplBase.h"

#include "ui/base/GdiObjects.h"
#include "ui/base/UiGeometry.h"
#include "ui/controls/ControlUI.h"

#include <cwchar>

namespace Veneer {

namespace {

// Controls of these classes take the mouse even inside the caption band.
bool TakesCaptionClicks(const wchar_t* pstrClass)
{
    if (!pstrClass) return false;
    return _wcsicmp(pstrClass, L"ButtonUI") == 0 || _wcsicmp(pstrClass, L"OptionUI") == 0 ||
           _wcsicmp(pstrClass, L"TextUI") == 0;
}

MONITORINFO NearestMonitorInfo(HWND hWnd)
{
    MONITORINFO oMonitor = {};
    oMonitor.cbSize = sizeof(oMonitor);
    ::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &oMonitor);
    return oMonitor;
}

// The comparisons are strict, so that a size box of 0 on a side leaves no
// resizing border there.
LRESULT SizeBoxHit(const RECT& rcClient, const RECT& rcSizeBox, POINT pt)
{
    const bool bLeft = pt.x < rcClient.left + rcSizeBox.left;
    const bool bRight = pt.x > rcClient.right - rcSizeBox.right;
    if (pt.y < rcClient.top + rcSizeBox.top) return bLeft ? HTTOPLEFT : bRight ? HTTOPRIGHT : HTTOP;
    if (pt.y > rcClient.bottom - rcSizeBox.bottom) return bLeft ? HTBOTTOMLEFT : bRight ? HTBOTTOMRIGHT : HTBOTTOM;
    if (bLeft) return HTLEFT;
    if (bRight) return HTRIGHT;
    return HTNOWHERE;
}

} // namespace

// Deactivation may always proceed; a minimised window keeps the system's
// handling, which draws its taskbar state.
LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (::IsIconic(m_hWnd)) {
        bHandled = FALSE;
        return 0;
    }
    return wParam == FALSE ? TRUE : FALSE;
}

// No non-client area at all. A maximised window keeps its origin but is cut
// to the work area, so that it does not cover the taskbar.
LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (!::IsZoomed(m_hWnd) || lParam == 0) return 0;
    RECT* pRect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    const RECT rcWork = NearestMonitorInfo(m_hWnd).rcWork;
    pRect->right = pRect->left + (rcWork.right - rcWork.left);
    pRect->bottom = pRect->top + (rcWork.bottom - rcWork.top);
    return WVR_REDRAW;
}

LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    return 0;
}

// Empty caption space, labels and layout boxes drag the window; buttons in
// the caption stay clickable, and a point where no control is found is
// client area.
LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    POINT pt = CPoint(lParam);
    ::ScreenToClient(m_hWnd, &pt);
    RECT rcClient = {};
    ::GetClientRect(m_hWnd, &rcClient);

    const CDpiScale& scale = m_pm.GetDpiScale();
    if (!::IsZoomed(m_hWnd)) {
        const LRESULT hit = SizeBoxHit(rcClient, scale.Scale(m_pm.GetSizeBox()), pt);
        if (hit != HTNOWHERE) return hit;
    }

    const RECT rcCaption = scale.Scale(m_pm.GetCaptionRect());
    if (pt.x >= rcClient.left + rcCaption.left && pt.x < rcClient.right - rcCaption.right && pt.y >= rcCaption.top &&
        pt.y < rcCaption.bottom) {
        const CControlUI* pControl = m_pm.FindControl(pt);
        if (pControl && !TakesCaptionClicks(pControl->GetClass())) return HTCAPTION;
    }
    return HTCLIENT;
}

// The work area is given relative to its monitor, as the system expects.
// Left unhandled, so that the manager's own limits apply next.
LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    bHandled = FALSE;
    if (lParam == 0) return 0;
    const MONITORINFO oMonitor = NearestMonitorInfo(m_hWnd);
    RECT rcWork = oMonitor.rcWork;
    ::OffsetRect(&rcWork, -oMonitor.rcMonitor.left, -oMonitor.rcMonitor.top);
    MINMAXINFO* lpMMI = reinterpret_cast<MINMAXINFO*>(lParam);
    lpMMI->ptMaxPosition.x = rcWork.left;
    lpMMI->ptMaxPosition.y = rcWork.top;
    lpMMI->ptMaxTrackSize.x = rcWork.right - rcWork.left;
    lpMMI->ptMaxTrackSize.y = rcWork.bottom - rcWork.top;
    const SIZE szMin = m_pm.GetDpiScale().Scale(m_pm.GetMinInfo());
    lpMMI->ptMinTrackSize.x = szMin.cx;
    lpMMI->ptMinTrackSize.y = szMin.cy;
    return 0;
}

// Left unhandled, so that the manager resizes its tree next.
LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    if (!::IsIconic(m_hWnd)) ApplyRoundCorner();
    return 0;
}

// The tree stays as it is (the game's page lives in it): fonts are made
// again at the new scale, pictures are drawn at it from the next paint on,
// and the tree is laid out again in the rectangle the system suggests.
LRESULT WindowImplBase::OnDpiChanged(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    m_pm.SetDpi(HIWORD(wParam));
    if (lParam != 0) {
        const RECT& rc = *reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!::IsIconic(m_hWnd)) ApplyRoundCorner();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return 0;
}

// The region becomes the window's once SetWindowRgn accepts it; until then
// it is ours to delete.
void WindowImplBase::ApplyRoundCorner()
{
    const SIZE szRoundCorner = m_pm.GetDpiScale().Scale(m_pm.GetRoundCorner());
    if (szRoundCorner.cx == 0 && szRoundCorner.cy == 0) return;
    RECT rcWnd = {};
    ::GetWindowRect(m_hWnd, &rcWnd);
    ::OffsetRect(&rcWnd, -rcWnd.left, -rcWnd.top);
    rcWnd.right++;
    rcWnd.bottom++;
    CRgn region(
        ::CreateRoundRectRgn(rcWnd.left, rcWnd.top, rcWnd.right, rcWnd.bottom, szRoundCorner.cx, szRoundCorner.cy));
    if (region && ::SetWindowRgn(m_hWnd, region.Get(), TRUE)) region.Detach();
}

// The low four bits of the command are the system's own.
LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
        return 0;
    }
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

} // namespace Veneer
