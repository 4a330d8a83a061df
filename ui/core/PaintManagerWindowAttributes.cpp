// The window-level attributes a skin's Window element sets on the paint
// manager (size, limits, resize borders, caption, corners, opacity, layered
// background, shadow), the process-wide colour adjustment, and the tracking
// limits the manager applies to its window.
#include "ui/core/PaintManagerUI.h"

#include "ui/base/ModuleFunction.h"
#include "ui/controls/ControlUI.h"

#include <algorithm>

namespace Veneer {

namespace {

typedef BOOL(WINAPI* SetLayeredWindowAttributesProc)(HWND, COLORREF, BYTE, DWORD);

constexpr int kMaxOpacity = 255;
constexpr short kMaxHue = 360;
constexpr short kMaxSaturation = 200;
constexpr short kMaxLightness = 200;

// Looked up at run time so that a system without layered windows only loses
// the opacity.
SetLayeredWindowAttributesProc FindSetLayeredWindowAttributes()
{
    return ModuleFunction<SetLayeredWindowAttributesProc>(::GetModuleHandleW(L"User32.dll"),
                                                          "SetLayeredWindowAttributes");
}

RECT PieceRect(int x, int y, int cx, int cy)
{
    return RECT{x, y, x + cx, y + cy};
}

} // namespace

short CPaintManagerUI::m_H = 180;
short CPaintManagerUI::m_S = 100;
short CPaintManagerUI::m_L = 100;

// Once a tree is attached the window's size is the layout's business.
void CPaintManagerUI::SetInitSize(int cx, int cy)
{
    m_window.initSize = SIZE{cx, cy};
    if (m_hWndPaint && !m_pRoot) {
        ::SetWindowPos(m_hWndPaint, nullptr, 0, 0, m_scale.Scale(cx), m_scale.Scale(cy),
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

SIZE CPaintManagerUI::GetInitSize() const
{
    return m_window.initSize;
}

void CPaintManagerUI::SetMinInfo(int cx, int cy)
{
    m_window.minSize = SIZE{cx, cy};
}

SIZE CPaintManagerUI::GetMinInfo() const
{
    return m_window.minSize;
}

void CPaintManagerUI::SetMaxInfo(int cx, int cy)
{
    m_window.maxSize = SIZE{cx, cy};
}

SIZE CPaintManagerUI::GetMaxInfo() const
{
    return m_window.maxSize;
}

void CPaintManagerUI::SetSizeBox(const RECT& rcSizeBox)
{
    m_window.sizeBox = rcSizeBox;
}

RECT& CPaintManagerUI::GetSizeBox()
{
    return m_window.sizeBox;
}

void CPaintManagerUI::SetCaptionRect(const RECT& rcCaption)
{
    m_window.caption = rcCaption;
}

RECT& CPaintManagerUI::GetCaptionRect()
{
    return m_window.caption;
}

void CPaintManagerUI::SetRoundCorner(int cx, int cy)
{
    m_window.roundCorner = SIZE{cx, cy};
}

SIZE CPaintManagerUI::GetRoundCorner() const
{
    return m_window.roundCorner;
}

void CPaintManagerUI::SetShowUpdateRect(bool bShow)
{
    m_window.showUpdateRect = bShow;
}

bool CPaintManagerUI::IsShowUpdateRect() const
{
    return m_window.showUpdateRect;
}

void CPaintManagerUI::SetBackgroundTransparent(bool bTrans)
{
    m_window.alphaBackground = bTrans;
}

bool CPaintManagerUI::IsAlphaBackground() const
{
    return m_window.alphaBackground;
}

// A value outside 0..255 asks for no constant opacity: the layered style
// goes, and the stored value is the nearest limit.
void CPaintManagerUI::SetTransparent(int nOpacity)
{
    m_window.opacity = std::clamp(nOpacity, 0, kMaxOpacity);
    if (!m_hWndPaint) return;
    SetLayeredWindowAttributesProc setLayeredWindowAttributes = FindSetLayeredWindowAttributes();
    if (!setLayeredWindowAttributes) return;
    const bool bInRange = nOpacity >= 0 && nOpacity <= kMaxOpacity;
    const LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWndPaint, GWL_EXSTYLE);
    const LONG_PTR newExStyle =
        bInRange ? (exStyle | WS_EX_LAYERED) : (exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    if (newExStyle != exStyle) ::SetWindowLongPtrW(m_hWndPaint, GWL_EXSTYLE, newExStyle);
    setLayeredWindowAttributes(m_hWndPaint, 0, static_cast<BYTE>(m_window.opacity), LWA_ALPHA);
}

int CPaintManagerUI::GetTransparent() const
{
    return m_window.opacity;
}

void CPaintManagerUI::SetHasWindowShadow(bool bHasShadow)
{
    m_window.shadow = bHasShadow;
}

bool CPaintManagerUI::HasWindowShadow() const
{
    return m_window.shadow;
}

void CPaintManagerUI::SetWindowShadowImage(const wchar_t* pStrImage)
{
    m_window.shadowImage = pStrImage ? pStrImage : L"";
}

const CUiString& CPaintManagerUI::GetWindowShadowImage() const
{
    return m_window.shadowImage;
}

void CPaintManagerUI::SetTopleftShadowRect(int x, int y, int cx, int cy)
{
    m_window.shadowInfo.rcTopLeft = PieceRect(x, y, cx, cy);
}

void CPaintManagerUI::SetToprightShadowRect(int x, int y, int cx, int cy)
{
    m_window.shadowInfo.rcTopRight = PieceRect(x, y, cx, cy);
}

void CPaintManagerUI::SetBottomleftShadowRect(int x, int y, int cx, int cy)
{
    m_window.shadowInfo.rcBottomLeft = PieceRect(x, y, cx, cy);
}

void CPaintManagerUI::SetBottomrightShadowRect(int x, int y, int cx, int cy)
{
    m_window.shadowInfo.rcBottomRight = PieceRect(x, y, cx, cy);
}

// Each edge spans the gap between the two corners it joins, as thick as the
// corner it starts from.
void CPaintManagerUI::CalMiddleShadowRect()
{
    const RECT& tl = m_window.shadowInfo.rcTopLeft;
    const RECT& tr = m_window.shadowInfo.rcTopRight;
    const RECT& bl = m_window.shadowInfo.rcBottomLeft;
    const RECT& br = m_window.shadowInfo.rcBottomRight;
    m_window.shadowInfo.rcTop = RECT{tl.right, 0, tr.left, tl.bottom};
    m_window.shadowInfo.rcBottom = RECT{bl.right, bl.top, br.left, bl.bottom};
    m_window.shadowInfo.rcLeft = RECT{tl.left, tl.bottom, tl.right, bl.top};
    m_window.shadowInfo.rcRight = RECT{tr.left, tr.bottom, tr.right, br.top};
}

const TWindowShadowInfo& CPaintManagerUI::GetWindowShadowInfo() const
{
    return m_window.shadowInfo;
}

// Whether colour adjustment is used is each control's own setting; the flag
// is accepted for callers that pass it along.
void CPaintManagerUI::SetHSL(bool, short H, short S, short L)
{
    if (H == m_H && S == m_S && L == m_L) return;
    m_H = std::clamp<short>(H, 0, kMaxHue);
    m_S = std::clamp<short>(S, 0, kMaxSaturation);
    m_L = std::clamp<short>(L, 0, kMaxLightness);
    for (int i = 0; i < m_aPreMessages.GetSize(); ++i) {
        CControlUI* pRoot = static_cast<CPaintManagerUI*>(m_aPreMessages[i])->GetRoot();
        if (pRoot) pRoot->Invalidate();
    }
}

void CPaintManagerUI::GetHSL(short* H, short* S, short* L)
{
    if (H) *H = m_H;
    if (S) *S = m_S;
    if (L) *L = m_L;
}

// Zero or negative limits leave the system's values.
void CPaintManagerUI::ApplyTrackingLimits(MINMAXINFO* pInfo) const
{
    if (m_window.minSize.cx > 0) pInfo->ptMinTrackSize.x = m_scale.Scale(m_window.minSize.cx);
    if (m_window.minSize.cy > 0) pInfo->ptMinTrackSize.y = m_scale.Scale(m_window.minSize.cy);
    if (m_window.maxSize.cx > 0) pInfo->ptMaxTrackSize.x = m_scale.Scale(m_window.maxSize.cx);
    if (m_window.maxSize.cy > 0) pInfo->ptMaxTrackSize.y = m_scale.Scale(m_window.maxSize.cy);
}

} // namespace Veneer
