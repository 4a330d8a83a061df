// The paint manager's layout pass and painting, the ordinary offscreen way
// and the layered way with its window shadow.
#include "ui/core/PaintManagerUI.h"

#include "ui/base/GdiObjects.h"
#include "ui/base/UiGeometry.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/ControlEvent.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/RenderEngine.h"

#include <cstring>
#include <cwchar>

namespace Veneer {

namespace {

constexpr COLORREF kUpdateRectColor = RGB(220, 0, 0);
constexpr size_t kShadowStringLength = 512;
// A layered window's background (4 bytes a pixel, 2 MiB for the login
// window) is kept for paints that follow one another, as on hover and
// while dragging, and given back once the window has not been painted for
// this long. Far above the control timers' ids.
constexpr UINT_PTR kReleaseBackgroundTimer = 0x7E570000;
constexpr UINT kReleaseBackgroundDelayMs = 1000;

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
        FreeBackground();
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
    if (m_bUpdateNeeded) {
        m_bUpdateNeeded = false;
        if (!::IsRectEmpty(&rcClient) && m_pRoot) {
            if (m_pRoot->IsUpdateNeeded()) {
                m_pRoot->SetPos(rcClient);
                FreeOffscreen();
                FreeBackground();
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
            if (m_bFirstLayout) {
                m_bFirstLayout = false;
                SendNotify(m_pRoot, L"windowinit", 0, 0, false);
            }
        }
    }
    if (m_bFocusNeeded) SetNextTabControl(true);
}

void CPaintManagerUI::PaintOrdinary(const RECT& rcUpdate)
{
    CUiRect rcClient;
    ::GetClientRect(m_hWndPaint, &rcClient);
    LayoutPass(rcClient);

    if (!m_dcOffscreen) m_dcOffscreen = CDc::CompatibleWith(m_hDcPaint);
    if (!m_bmpOffscreen && !::IsRectEmpty(&rcClient))
        m_bmpOffscreen.Reset(::CreateCompatibleBitmap(m_hDcPaint, rcClient.GetWidth(), rcClient.GetHeight()));

    PAINTSTRUCT ps = {};
    ::BeginPaint(m_hWndPaint, &ps);
    if (m_dcOffscreen && m_bmpOffscreen && m_pRoot) {
        const HDC hDC = m_dcOffscreen.Get();
        CSelectObject selectBitmap(hDC, m_bmpOffscreen.Get());
        {
            CSaveDc saved(hDC);
            m_pRoot->DoPaint(hDC, ps.rcPaint);
            // A control may leave the list while it paints: the others still
            // run, the one that left does not.
            const CStdPtrArray postPaint(m_aPostPaintControls);
            for (int i = 0; i < postPaint.GetSize(); ++i) {
                CControlUI* pControl = static_cast<CControlUI*>(postPaint[i]);
                if (m_aPostPaintControls.Find(pControl) < 0) continue;
                pControl->DoPostPaint(hDC, ps.rcPaint);
            }
        }
        const CUiRect rcPaint(ps.rcPaint);
        ::BitBlt(ps.hdc, rcPaint.left, rcPaint.top, rcPaint.GetWidth(), rcPaint.GetHeight(), hDC, rcPaint.left,
                 rcPaint.top, SRCCOPY);
    }
    if (m_window.showUpdateRect) DrawUpdateRect(ps.hdc, rcUpdate);
    ::EndPaint(m_hWndPaint, &ps);

    if (m_bUpdateNeeded) ::InvalidateRect(m_hWndPaint, nullptr, FALSE);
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

    if (PrepareBackground(rcClient) && m_pRoot) {
        RECT rcTree = rcClient;
        if (m_window.shadow) DrawWindowShadow(rcTree);
        m_pRoot->DoPaint(m_dcBackground.Get(), rcTree);

        RECT rcWindow = {};
        ::GetWindowRect(m_hWndPaint, &rcWindow);
        POINT ptDest = {rcWindow.left, rcWindow.top};
        SIZE szWindow = {rcClient.GetWidth(), rcClient.GetHeight()};
        POINT ptSource = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::UpdateLayeredWindow(m_hWndPaint, nullptr, &ptDest, &szWindow, m_dcBackground.Get(), &ptSource, 0, &blend,
                              ULW_ALPHA);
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
        CRenderEngine::DrawImageString(m_dcBackground.Get(), this, rcItem, rcItem, buffer, nullptr);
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

void CPaintManagerUI::FreeOffscreen()
{
    m_dcOffscreen.Reset();
    m_bmpOffscreen.Reset();
}

// The context goes first: a bitmap cannot be deleted while it is selected.
// A new DIB costs the system as much again as pushing it: the background is
// kept while the client size stays and paints follow one another, and
// cleared to transparent black on every paint, as a new one would start.
bool CPaintManagerUI::PrepareBackground(const RECT& rcClient)
{
    const CUiRect rc(rcClient);
    DIBSECTION dib = {};
    if (m_bmpBackground && ::GetObjectW(m_bmpBackground.Get(), sizeof(dib), &dib) == sizeof(dib) &&
        dib.dsBm.bmWidth == rc.GetWidth() && dib.dsBm.bmHeight == rc.GetHeight() && dib.dsBm.bmBits) {
        ::GdiFlush();
        std::memset(dib.dsBm.bmBits, 0, static_cast<size_t>(dib.dsBm.bmWidthBytes) * dib.dsBm.bmHeight);
        return true;
    }
    FreeBackground();
    // The layered window's pixels, all zero (fully transparent) until
    // something is drawn. The bitmap stays selected until the context goes.
    m_dcBackground = CDc::CompatibleWith(m_hDcPaint);
    DWORD* pBits = nullptr;
    m_bmpBackground.Reset(CreateBottomUpDib(rc.GetWidth(), rc.GetHeight(), &pBits));
    if (!m_dcBackground || !m_bmpBackground) return false;
    ::SelectObject(m_dcBackground.Get(), m_bmpBackground.Get());
    return true;
}

void CPaintManagerUI::FreeBackground()
{
    m_dcBackground.Reset();
    m_bmpBackground.Reset();
}

void CPaintManagerUI::FreePaintBuffers()
{
    FreeOffscreen();
    FreeBackground();
}

} // namespace Veneer
