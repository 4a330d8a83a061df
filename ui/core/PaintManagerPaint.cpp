// The paint manager's layout pass and painting, the ordinary offscreen way
// and the layered way with its window shadow.
#include "ui/core/PaintManagerUI.h"

#include "ui/base/GdiObjects.h"
#include "ui/base/UiGeometry.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/ControlEvent.h"
#include "ui/render/RenderEngine.h"

#include <cwchar>

namespace Veneer {

namespace {

constexpr COLORREF kUpdateRectColor = RGB(220, 0, 0);
constexpr size_t kShadowStringLength = 512;
// A layered window's background (4 bytes a pixel, 2 MiB for the login
// window) is kept for paints that follow one another, as when the pointer
// runs over a row of buttons, and given back once the window has not been
// painted for a quarter of a second: a window at rest should not hold it,
// and making it anew costs less than a frame. Far above the control
// timers' ids.
constexpr UINT_PTR kReleaseBackgroundTimer = 0x7E570000;
constexpr UINT kReleaseBackgroundDelayMs = 250;

CControlUI* FindControlNeedingUpdate(CControlUI* pThis, void*)
{
    return pThis->IsUpdateNeeded() ? pThis : nullptr;
}

void DrawUpdateRect(HDC hDC, const RECT& rcUpdate)
{
    CPen pen(::CreatePen(PS_SOLID, 1, kUpdateRectColor));
    if (!pen) return;
    CSelectObject selectPen(hDC, pen.Get());
    CSelectObject selectBrush(hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hDC, rcUpdate.left, rcUpdate.top, rcUpdate.right, rcUpdate.bottom);
}

} // namespace

bool CPaintManagerUI::HandlePaintMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    switch (uMsg) {
    case WM_ERASEBKGND:
        lRes = 1;
        return true;
    case WM_PAINT: {
        RECT rcUpdate = {};
        lRes = 0;
        if (!::GetUpdateRect(m_hWndPaint, &rcUpdate, FALSE)) return true;
        if (!m_pRoot) {
            PAINTSTRUCT ps = {};
            ::BeginPaint(m_hWndPaint, &ps);
            ::EndPaint(m_hWndPaint, &ps);
            return true;
        }
        if (m_window.alphaBackground) PaintLayered();
        else PaintOrdinary(rcUpdate);
        return true;
    }
    case WM_PRINTCLIENT:
        if (m_pRoot) PrintClient(reinterpret_cast<HDC>(wParam), lParam);
        return false;
    case WM_TIMER:
        if (wParam != kReleaseBackgroundTimer) return false;
        ::KillTimer(m_hWndPaint, kReleaseBackgroundTimer);
        m_paint.buffers.FreeBackground();
        lRes = 0;
        return true;
    case WM_SIZE:
        if (m_pFocus) {
            TEventUI event = MakeEvent(EVENT_WINDOWSIZE, m_pFocus);
            m_pFocus->Event(event);
        }
        if (m_pRoot) m_pRoot->NeedUpdate();
        lRes = 0;
        return true;
    default:
        return false;
    }
}

// A full layout gives the root the client area and throws the buffers away,
// since their size may no longer fit; otherwise only the controls that asked
// for it are placed again, where they already are.
void CPaintManagerUI::LayoutPass(const RECT& rcClient)
{
    if (m_paint.updateNeeded) {
        m_paint.updateNeeded = false;
        if (!::IsRectEmpty(&rcClient) && m_pRoot) {
            if (m_pRoot->IsUpdateNeeded()) {
                m_pRoot->SetPos(rcClient);
                m_paint.buffers.Free();
            } else {
                // A control whose SetPos leaves it wanting another one would
                // otherwise be found again forever.
                CControlUI* pPrevious = nullptr;
                while (CControlUI* pControl =
                           m_pRoot->FindControl(FindControlNeedingUpdate, nullptr, FIND_VISIBLE | FIND_ME_FIRST)) {
                    if (pControl == pPrevious) break;
                    pControl->SetPos(pControl->GetPos());
                    pPrevious = pControl;
                }
            }
            if (m_paint.firstLayout) {
                m_paint.firstLayout = false;
                SendNotify(m_pRoot, L"windowinit", 0, 0, false);
            }
        }
    }
    if (m_paint.focusNeeded) SetNextTabControl(true);
}

void CPaintManagerUI::PaintOrdinary(const RECT& rcUpdate)
{
    CUiRect rcClient;
    ::GetClientRect(m_hWndPaint, &rcClient);
    LayoutPass(rcClient);

    const bool bBuffered = m_paint.buffers.PrepareOffscreen(m_hDcPaint, rcClient);

    PAINTSTRUCT ps = {};
    ::BeginPaint(m_hWndPaint, &ps);
    if (bBuffered && m_pRoot) {
        const HDC hDC = m_paint.buffers.OffscreenDc();
        CSelectObject selectBitmap(hDC, m_paint.buffers.OffscreenBitmap());
        {
            CSaveDc saved(hDC);
            m_pRoot->DoPaint(hDC, ps.rcPaint);
            m_paint.postPaint.PaintEach([&](CControlUI* pControl) { pControl->DoPostPaint(hDC, ps.rcPaint); });
        }
        const CUiRect rcPaint(ps.rcPaint);
        ::BitBlt(ps.hdc, rcPaint.left, rcPaint.top, rcPaint.GetWidth(), rcPaint.GetHeight(), hDC, rcPaint.left,
                 rcPaint.top, SRCCOPY);
    }
    if (m_window.showUpdateRect) DrawUpdateRect(ps.hdc, rcUpdate);
    ::EndPaint(m_hWndPaint, &ps);

    if (m_paint.updateNeeded) ::InvalidateRect(m_hWndPaint, nullptr, FALSE);
}

// Per-pixel alpha leaves no room for partial updates: the whole window is
// drawn anew and handed to the system on every paint.
void CPaintManagerUI::PaintLayered()
{
    const LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWndPaint, GWL_EXSTYLE);
    if ((exStyle & WS_EX_LAYERED) == 0) ::SetWindowLongPtrW(m_hWndPaint, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);

    // Laying out invalidates what moves: done before BeginPaint, which
    // validates all of it, the first paint is not followed by a second one
    // of the whole window for nothing.
    CUiRect rcClient;
    ::GetClientRect(m_hWndPaint, &rcClient);
    LayoutPass(rcClient);
    PAINTSTRUCT ps = {};
    ::BeginPaint(m_hWndPaint, &ps);

    if (m_paint.buffers.PrepareBackground(m_hDcPaint, rcClient) && m_pRoot) {
        const HDC hDC = m_paint.buffers.BackgroundDc();
        RECT rcTree = rcClient;
        if (m_window.shadow) DrawWindowShadow(rcTree);
        m_pRoot->DoPaint(hDC, rcTree);

        RECT rcWindow = {};
        ::GetWindowRect(m_hWndPaint, &rcWindow);
        POINT ptDest = {rcWindow.left, rcWindow.top};
        SIZE szWindow = {rcClient.GetWidth(), rcClient.GetHeight()};
        POINT ptSource = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::UpdateLayeredWindow(m_hWndPaint, nullptr, &ptDest, &szWindow, hDC, &ptSource, 0, &blend, ULW_ALPHA);
        ::SetTimer(m_hWndPaint, kReleaseBackgroundTimer, kReleaseBackgroundDelayMs, nullptr);
    }
    ::EndPaint(m_hWndPaint, &ps);
}

// Native child windows draw themselves into the same DC, moved to where
// they sit in the client area.
void CPaintManagerUI::PrintClient(HDC hDC, LPARAM lFlags)
{
    RECT rcClient = {};
    ::GetClientRect(m_hWndPaint, &rcClient);
    CSaveDc saved(hDC);
    m_pRoot->DoPaint(hDC, rcClient);
    if ((lFlags & PRF_CHILDREN) != 0) {
        for (HWND hWndChild = ::GetWindow(m_hWndPaint, GW_CHILD); hWndChild;
             hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
            RECT rcPos = {};
            ::GetWindowRect(hWndChild, &rcPos);
            ::MapWindowPoints(HWND_DESKTOP, m_hWndPaint, reinterpret_cast<LPPOINT>(&rcPos), 2);
            ::SetWindowOrgEx(hDC, -rcPos.left, -rcPos.top, nullptr);
            ::SendMessageW(hWndChild, WM_PRINT, reinterpret_cast<WPARAM>(hDC), lFlags | PRF_NONCLIENT);
        }
    }
}

// The pieces are placed in logical pixels, as their descriptors are read.
void CPaintManagerUI::DrawWindowShadow(RECT& rc)
{
    TWindowShadowInfo dest;
    RECT rcLogical = {0, 0, m_scale.Unscale(rc.right), m_scale.Unscale(rc.bottom)};
    CalRealShadowRect(rcLogical, dest);
    const RECT rcItem = rc;
    const struct
    {
        const RECT& source;
        RECT& dest;
    } pieces[] = {
        {m_window.shadowInfo.rcTopLeft, dest.rcTopLeft},   {m_window.shadowInfo.rcTop, dest.rcTop},
        {m_window.shadowInfo.rcTopRight, dest.rcTopRight}, {m_window.shadowInfo.rcLeft, dest.rcLeft},
        {m_window.shadowInfo.rcRight, dest.rcRight},       {m_window.shadowInfo.rcBottomLeft, dest.rcBottomLeft},
        {m_window.shadowInfo.rcBottom, dest.rcBottom},     {m_window.shadowInfo.rcBottomRight, dest.rcBottomRight},
    };
    wchar_t buffer[kShadowStringLength];
    for (const auto& piece : pieces) {
        RECT rcSource = piece.source;
        GenerateShadowRenderString(rcSource, piece.dest, buffer);
        CRenderEngine::DrawImageString(m_paint.buffers.BackgroundDc(), this, rcItem, rcItem, buffer, nullptr);
    }
    rc = m_scale.Scale(RECT{dest.rcTopLeft.right, dest.rcTopLeft.bottom, dest.rcTopRight.left, dest.rcLeft.bottom});
}

// The corners' source rectangles give their sizes through right and bottom,
// which holds for shadow images whose top-left piece starts at (0, 0).
void CPaintManagerUI::CalRealShadowRect(RECT& rc, TWindowShadowInfo& info)
{
    const RECT& tl = m_window.shadowInfo.rcTopLeft;
    const RECT& tr = m_window.shadowInfo.rcTopRight;
    const RECT& bl = m_window.shadowInfo.rcBottomLeft;
    const LONG w = rc.right;
    const LONG h = rc.bottom;
    const LONG rightEdge = w - (tr.right - tr.left);
    const LONG bottomEdge = h - (bl.bottom - bl.top);
    info.rcTopLeft = RECT{0, 0, tl.right, tl.bottom};
    info.rcTopRight = RECT{rightEdge, 0, w, tr.bottom};
    info.rcBottomLeft = RECT{0, bottomEdge, bl.right, h};
    info.rcBottomRight = RECT{rightEdge, bottomEdge, w, h};
    info.rcTop = RECT{tl.right, 0, rightEdge, tl.bottom};
    info.rcBottom = RECT{bl.right, bottomEdge, rightEdge, h};
    info.rcLeft = RECT{0, tl.bottom, tl.right, bottomEdge};
    info.rcRight = RECT{rightEdge, tr.bottom, w, bottomEdge};
}

// A descriptor that would not fit the buffer is left empty, which draws
// nothing, rather than cut off after a half-written rectangle.
void CPaintManagerUI::GenerateShadowRenderString(RECT& rcSource, RECT& rcDest, wchar_t* buffer)
{
    if (!buffer) return;
    const int written = std::swprintf(
        buffer, kShadowStringLength, L"file='%ls' dest='%u,%u,%u,%u' source='%u,%u,%u,%u'",
        m_window.shadowImage.GetData(), static_cast<unsigned>(rcDest.left), static_cast<unsigned>(rcDest.top),
        static_cast<unsigned>(rcDest.right), static_cast<unsigned>(rcDest.bottom), static_cast<unsigned>(rcSource.left),
        static_cast<unsigned>(rcSource.top), static_cast<unsigned>(rcSource.right),
        static_cast<unsigned>(rcSource.bottom));
    if (written < 0 || static_cast<size_t>(written) >= kShadowStringLength) buffer[0] = L'\0';
}

} // namespace Veneer
