// How a control paints itself: five overridable steps inside the area being
// painted, and the appearance settings they read.
#include "ui/controls/ControlUI.h"

#include "ui/core/PaintManagerUI.h"
#include "ui/render/RenderClip.h"
#include "ui/render/RenderEngine.h"

namespace Veneer {

// Runs the paint steps from the bottom layer to the top, so each one draws over those before it
// and the border ends up above the text. m_rcPaint is set first because the steps and DrawImage
// read it.
void CControlUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    // When the item and the dirty area do not overlap, nothing is drawn and m_rcPaint is left
    // empty.
    if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;

    // Declared outside the if so that it lives until all the steps have run; inside the block it
    // would be destroyed before the first of them.
    CRenderClip roundClip;
    const bool bRound = m_cxyBorderRound.cx > 0 || m_cxyBorderRound.cy > 0;
    if (bRound) {
        // The rounding is stored in logical units while m_rcItem is in device pixels, so it is
        // scaled before the two are combined.
        const SIZE round = GetDpiScale().Scale(m_cxyBorderRound);
        CRenderClip::GenerateRoundClip(hDC, m_rcPaint, m_rcItem, round.cx, round.cy, roundClip);
    }
    PaintBkColor(hDC);
    PaintBkImage(hDC);
    PaintStatusImage(hDC);
    PaintText(hDC);
    PaintBorder(hDC);
}

// An opaque colour covers whatever lies below, so only the painted part is
// filled; a translucent one blends the whole item in one piece.
void CControlUI::PaintBkColor(HDC hDC)
{
    // Zero means no background at all. The second and third colours are then ignored too, since
    // each is looked at only when the one before it is set.
    if (m_dwBackColor == 0) return;
    const DWORD dwColor = GetAdjustColor(m_dwBackColor);
    if (m_dwBackColor2 == 0) {
        // The comparison holds exactly when the alpha byte is 0xFF: 0xFF102030 fills only
        // m_rcPaint, 0x80102030 the whole item. It tests the colour as it was set, not the
        // adjusted one.
        CRenderEngine::DrawColor(hDC, m_dwBackColor >= 0xFF000000 ? m_rcPaint : m_rcItem, dwColor);
        return;
    }
    const DWORD dwColor2 = GetAdjustColor(m_dwBackColor2);
    if (m_dwBackColor3 == 0) {
        CRenderEngine::DrawGradient(hDC, m_rcItem, dwColor, dwColor2, true, 16);
        return;
    }
    RECT rcUpper = m_rcItem;
    // Both halves share this row value, so they neither overlap nor leave a gap. With a top of 10
    // and a bottom of 41 the middle is 25: the upper part gets 15 rows and the lower 16. The
    // second colour ends one half and starts the other, which keeps the transition continuous.
    rcUpper.bottom = (m_rcItem.top + m_rcItem.bottom) / 2;
    RECT rcLower = m_rcItem;
    rcLower.top = rcUpper.bottom;
    CRenderEngine::DrawGradient(hDC, rcUpper, dwColor, dwColor2, true, 8);
    CRenderEngine::DrawGradient(hDC, rcLower, dwColor2, GetAdjustColor(m_dwBackColor3), true, 8);
}

// A picture that cannot be drawn is forgotten: it costs one attempt only.
void CControlUI::PaintBkImage(HDC hDC)
{
    if (m_sBkImage.IsEmpty()) return;
    // Once the name is emptied, setting the same picture again counts as a change in SetBkImage
    // and leads to a new attempt.
    if (!DrawImage(hDC, m_sBkImage)) m_sBkImage.Empty();
}

// Empty in the base. An override draws above the background picture and below the text.
void CControlUI::PaintStatusImage(HDC)
{}

void CControlUI::PaintText(HDC)
{}

// Picks one kind of border, in this order: rounded, focus rectangle, separate sides, plain
// rectangle. Conditions test the logical sizes, drawing uses the scaled ones.
void CControlUI::PaintBorder(HDC hDC)
{
    if (m_dwBorderColor == 0 && m_dwFocusBorderColor == 0) return;
    const bool bFocusColor = IsFocused() && m_dwFocusBorderColor != 0;
    const CDpiScale& scale = GetDpiScale();
    const int nBorderSize = scale.Scale(m_nBorderSize);
    // Rounding on one axis is enough. A rounded border with a uniform width wins over side widths,
    // focused or not.
    if (m_nBorderSize > 0 && (m_cxyBorderRound.cx > 0 || m_cxyBorderRound.cy > 0)) {
        const DWORD dwColor = GetAdjustColor(bFocusColor ? m_dwFocusBorderColor : m_dwBorderColor);
        const SIZE round = scale.Scale(m_cxyBorderRound);
        CRenderEngine::DrawRoundRect(hDC, m_rcItem, nBorderSize, round.cx, round.cy, dwColor);
        return;
    }
    // A focused control shows a full rectangle even when side widths are set. Without a uniform
    // width it falls through to the side borders.
    if (bFocusColor && m_nBorderSize > 0) {
        CRenderEngine::DrawRect(hDC, m_rcItem, nBorderSize, GetAdjustColor(m_dwFocusBorderColor));
        return;
    }
    // One positive side is enough to replace the uniform border; sides at 0 then get no line.
    if (m_rcBorderSize.left > 0 || m_rcBorderSize.top > 0 || m_rcBorderSize.right > 0 || m_rcBorderSize.bottom > 0) {
        PaintSideBorders(hDC);
        return;
    }
    if (m_nBorderSize > 0) CRenderEngine::DrawRect(hDC, m_rcItem, nBorderSize, GetAdjustColor(m_dwBorderColor));
}

// Each side's line runs along its edge: the item collapsed onto that edge.
void CControlUI::PaintSideBorders(HDC hDC)
{
    // The sides use the ordinary border colour, also while the control has the focus.
    const DWORD dwColor = GetAdjustColor(m_dwBorderColor);
    const RECT rcBorderSize = GetDpiScale().Scale(m_rcBorderSize);
    if (m_rcBorderSize.left > 0) {
        RECT rc = m_rcItem;
        // For an item of 10,20,110,60 this leaves 10,20,10,60, a vertical line on the left edge.
        rc.right = rc.left;
        CRenderEngine::DrawLine(hDC, rc, rcBorderSize.left, dwColor, m_nBorderStyle);
    }
    if (m_rcBorderSize.top > 0) {
        RECT rc = m_rcItem;
        rc.bottom = rc.top;
        CRenderEngine::DrawLine(hDC, rc, rcBorderSize.top, dwColor, m_nBorderStyle);
    }
    if (m_rcBorderSize.right > 0) {
        RECT rc = m_rcItem;
        rc.left = rc.right;
        CRenderEngine::DrawLine(hDC, rc, rcBorderSize.right, dwColor, m_nBorderStyle);
    }
    if (m_rcBorderSize.bottom > 0) {
        RECT rc = m_rcItem;
        rc.top = rc.bottom;
        CRenderEngine::DrawLine(hDC, rc, rcBorderSize.bottom, dwColor, m_nBorderStyle);
    }
}

void CControlUI::DoPostPaint(HDC, const RECT&)
{}

// The picture is placed by m_rcItem and limited by m_rcPaint. DoPaint refreshes the latter, so
// this belongs inside the paint steps.
bool CControlUI::DrawImage(HDC hDC, const wchar_t* pStrImage, const wchar_t* pStrModify)
{
    return CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, m_rcPaint, pStrImage, pStrModify);
}

DWORD CControlUI::GetAdjustColor(DWORD dwColor) const
{
    if (!m_bColorHSL) return dwColor;
    short H = 0;
    short S = 0;
    short L = 0;
    // Called on the class and not through m_pManager, so it also works for a control that has no
    // manager.
    CPaintManagerUI::GetHSL(&H, &S, &L);
    return CRenderEngine::AdjustColor(dwColor, H, S, L);
}

DWORD CControlUI::GetBkColor() const
{
    return m_dwBackColor;
}

// Stores the colour unadjusted; the HSL shift is applied at each paint. An unchanged colour causes
// no repaint.
void CControlUI::SetBkColor(DWORD dwBackColor)
{
    if (m_dwBackColor == dwBackColor) return;
    m_dwBackColor = dwBackColor;
    Invalidate();
}

DWORD CControlUI::GetBkColor2() const
{
    return m_dwBackColor2;
}

void CControlUI::SetBkColor2(DWORD dwBackColor)
{
    if (m_dwBackColor2 == dwBackColor) return;
    m_dwBackColor2 = dwBackColor;
    Invalidate();
}

DWORD CControlUI::GetBkColor3() const
{
    return m_dwBackColor3;
}

void CControlUI::SetBkColor3(DWORD dwBackColor)
{
    if (m_dwBackColor3 == dwBackColor) return;
    m_dwBackColor3 = dwBackColor;
    Invalidate();
}

const wchar_t* CControlUI::GetBkImage() const
{
    return m_sBkImage;
}

// Null is compared as an empty name, so clearing an already empty picture does not repaint.
void CControlUI::SetBkImage(const wchar_t* pStrImage)
{
    if (m_sBkImage == (pStrImage ? pStrImage : L"")) return;
    m_sBkImage = pStrImage;
    Invalidate();
}

DWORD CControlUI::GetBorderColor() const
{
    return m_dwBorderColor;
}

void CControlUI::SetBorderColor(DWORD dwBorderColor)
{
    if (m_dwBorderColor == dwBorderColor) return;
    m_dwBorderColor = dwBorderColor;
    Invalidate();
}

DWORD CControlUI::GetFocusBorderColor() const
{
    return m_dwFocusBorderColor;
}

void CControlUI::SetFocusBorderColor(DWORD dwBorderColor)
{
    if (m_dwFocusBorderColor == dwBorderColor) return;
    m_dwFocusBorderColor = dwBorderColor;
    Invalidate();
}

bool CControlUI::IsColorHSL() const
{
    return m_bColorHSL;
}

void CControlUI::SetColorHSL(bool bColorHSL)
{
    if (m_bColorHSL == bColorHSL) return;
    m_bColorHSL = bColorHSL;
    Invalidate();
}

int CControlUI::GetBorderSize() const
{
    return m_nBorderSize;
}

// Changes the uniform width only and leaves the side widths alone. It asks for a repaint, not for
// a new layout.
void CControlUI::SetBorderSize(int nSize)
{
    if (m_nBorderSize == nSize) return;
    m_nBorderSize = nSize;
    Invalidate();
}

void CControlUI::SetBorderSize(RECT rc)
{
    m_rcBorderSize = rc;
    Invalidate();
}

int CControlUI::GetLeftBorderSize() const
{
    return m_rcBorderSize.left;
}

void CControlUI::SetLeftBorderSize(int nSize)
{
    m_rcBorderSize.left = nSize;
    Invalidate();
}

int CControlUI::GetTopBorderSize() const
{
    return m_rcBorderSize.top;
}

void CControlUI::SetTopBorderSize(int nSize)
{
    m_rcBorderSize.top = nSize;
    Invalidate();
}

int CControlUI::GetRightBorderSize() const
{
    return m_rcBorderSize.right;
}

void CControlUI::SetRightBorderSize(int nSize)
{
    m_rcBorderSize.right = nSize;
    Invalidate();
}

int CControlUI::GetBottomBorderSize() const
{
    return m_rcBorderSize.bottom;
}

void CControlUI::SetBottomBorderSize(int nSize)
{
    m_rcBorderSize.bottom = nSize;
    Invalidate();
}

SIZE CControlUI::GetBorderRound() const
{
    return m_cxyBorderRound;
}

// The rounding shapes more than the border: DoPaint also builds the clip for all its steps from
// it.
void CControlUI::SetBorderRound(SIZE cxyRound)
{
    m_cxyBorderRound = cxyRound;
    Invalidate();
}

int CControlUI::GetBorderStyle() const
{
    return m_nBorderStyle;
}

// The style reaches only the lines of PaintSideBorders; rounded and rectangular borders are drawn
// without it.
void CControlUI::SetBorderStyle(int nStyle)
{
    m_nBorderStyle = nStyle;
    Invalidate();
}

} // namespace Veneer
