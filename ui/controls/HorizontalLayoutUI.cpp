#include "ui/controls/HorizontalLayoutUI.h"

#include "ui/core/PaintManagerUI.h"
#include "ui/render/RenderEngine.h"

#include <algorithm>
#include <cwchar>

namespace Veneer {

namespace {

// A missing value reads like an empty one.
const wchar_t* Text(const wchar_t* pstrValue)
{
    return pstrValue ? pstrValue : L"";
}

bool ReadBool(const wchar_t* pstrValue)
{
    return std::wcscmp(Text(pstrValue), L"true") == 0;
}

int ReadInt(const wchar_t* pstrValue)
{
    return static_cast<int>(std::wcstol(Text(pstrValue), nullptr, 10));
}

// The minimum first, so that the maximum wins when the two conflict.
LONG ClampWidth(const CControlUI* pControl, LONG cx)
{
    cx = std::max<LONG>(cx, pControl->GetMinWidth());
    return std::min<LONG>(cx, pControl->GetMaxWidth());
}

LONG ClampHeight(const CControlUI* pControl, LONG cy)
{
    cy = std::max<LONG>(cy, pControl->GetMinHeight());
    return std::min<LONG>(cy, pControl->GetMaxHeight());
}

bool InFlow(const CControlUI* pControl)
{
    return pControl->IsVisible() && !pControl->IsFloat();
}

// What the first pass learns: how many children take part, how many of
// them share the width that is left, and the width the others need.
struct TRowEstimate
{
    int estimated = 0;
    int adjustables = 0;
    LONG fixedTotal = 0;
};

TRowEstimate EstimateRow(CContainerUI& layout, SIZE szAvailable)
{
    TRowEstimate est;
    for (int i = 0; i < layout.GetCount(); ++i) {
        CControlUI* pControl = layout.GetItemAt(i);
        if (!InFlow(pControl)) continue;
        SIZE sz = pControl->EstimateSize(szAvailable);
        if (sz.cx == 0) {
            ++est.adjustables;
        } else {
            sz.cx = ClampWidth(pControl, sz.cx);
        }
        const RECT rcPadding = pControl->GetPadding();
        est.fixedTotal += sz.cx + rcPadding.left + rcPadding.right;
        ++est.estimated;
    }
    if (est.estimated > 0) est.fixedTotal += (est.estimated - 1) * layout.GetChildPadding();
    return est;
}

bool IsCaptured(UINT uState)
{
    return (uState & STATE_CAPTURED) != 0;
}

} // namespace

CHorizontalLayoutUI::CHorizontalLayoutUI()
    : m_iSepWidth(0),
      m_uButtonState(0),
      m_ptLastMouse(),
      m_rcNewPos(),
      m_bImmMode(false)
{
}

const wchar_t* CHorizontalLayoutUI::GetClass() const
{
    return L"HorizontalLayoutUI";
}

void* CHorizontalLayoutUI::GetInterface(const wchar_t* pstrName)
{
    if (pstrName && std::wcscmp(pstrName, L"HorizontalLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

// The paint manager offers the set-cursor event only to controls that ask.
UINT CHorizontalLayoutUI::GetControlFlags() const
{
    return IsEnabled() && m_iSepWidth != 0 ? CONTROLFLAG_SETCURSOR : 0;
}

void CHorizontalLayoutUI::SetSepWidth(int iWidth)
{
    m_iSepWidth = iWidth;
}

int CHorizontalLayoutUI::GetSepWidth() const
{
    return m_iSepWidth;
}

void CHorizontalLayoutUI::SetSepImmMode(bool bImmediately)
{
    if (m_bImmMode == bImmediately) return;
    if (IsCaptured(m_uButtonState) && !m_bImmMode && m_pManager) m_pManager->RemovePostPaint(this);
    m_bImmMode = bImmediately;
}

bool CHorizontalLayoutUI::IsSepImmMode() const
{
    return m_bImmMode;
}

void CHorizontalLayoutUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName && std::wcscmp(pstrName, L"sepwidth") == 0) {
        SetSepWidth(ReadInt(pstrValue));
    } else if (pstrName && std::wcscmp(pstrName, L"sepimm") == 0) {
        SetSepImmMode(ReadBool(pstrValue));
    } else {
        CContainerUI::SetAttribute(pstrName, pstrValue);
    }
}

// Children of width 0 share what the fixed ones leave; the last of them
// also takes what rounding and clamping leave over. A child without a fixed
// height takes the whole inner height.
void CHorizontalLayoutUI::SetPos(RECT rc)
{
    CControlUI::SetPos(rc);
    const RECT rcInner = InnerRect();
    if (m_items.IsEmpty()) {
        ProcessScrollBar(rcInner, 0, 0);
        return;
    }

    const SIZE szAvailable = {rcInner.right - rcInner.left, rcInner.bottom - rcInner.top};
    const TRowEstimate est = EstimateRow(*this, szAvailable);
    const LONG share = est.adjustables > 0 ? std::max<LONG>(0, (szAvailable.cx - est.fixedTotal) / est.adjustables) : 0;

    SIZE szRemaining = szAvailable;
    LONG x = rcInner.left;
    LONG fixedLeft = est.fixedTotal;
    int adjustablesSeen = 0;
    LONG needed = 0;
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* pControl = GetItemAt(i);
        if (!pControl->IsVisible()) continue;
        if (pControl->IsFloat()) {
            SetFloatPos(i);
            continue;
        }
        const RECT rcPadding = pControl->GetPadding();
        szRemaining.cx -= rcPadding.left;
        SIZE sz = pControl->EstimateSize(szRemaining);
        if (sz.cx == 0) {
            ++adjustablesSeen;
            sz.cx = share;
            if (adjustablesSeen == est.adjustables) {
                sz.cx = std::max<LONG>(0, szRemaining.cx - rcPadding.right - fixedLeft);
            }
            sz.cx = ClampWidth(pControl, sz.cx);
        } else {
            sz.cx = ClampWidth(pControl, sz.cx);
            fixedLeft -= sz.cx;
        }

        sz.cy = pControl->GetFixedHeight();
        if (sz.cy == 0) sz.cy = rcInner.bottom - rcInner.top - rcPadding.top - rcPadding.bottom;
        sz.cy = ClampHeight(pControl, std::max<LONG>(0, sz.cy));

        const LONG top = rcInner.top + rcPadding.top;
        pControl->SetPos(RECT{x + rcPadding.left, top, x + sz.cx + rcPadding.left + rcPadding.right, top + sz.cy});

        x += sz.cx + m_iChildPadding + rcPadding.left + rcPadding.right;
        needed += sz.cx + rcPadding.left + rcPadding.right;
        szRemaining.cx -= sz.cx + m_iChildPadding + rcPadding.right;
    }
    if (est.estimated > 0) needed += (est.estimated - 1) * m_iChildPadding;
    ProcessScrollBar(rcInner, needed, 0);
}

RECT CHorizontalLayoutUI::GetThumbRect(bool bUseNew) const
{
    const RECT rc = bUseNew && IsCaptured(m_uButtonState) ? m_rcNewPos : m_rcItem;
    if (m_iSepWidth >= 0) return RECT{rc.right - m_iSepWidth, rc.top, rc.right, rc.bottom};
    return RECT{rc.left, rc.top, rc.left - m_iSepWidth, rc.bottom};
}

// The bar that shows where the edge will be until the button is released.
void CHorizontalLayoutUI::DoPostPaint(HDC hDC, const RECT&)
{
    if (!IsCaptured(m_uButtonState) || m_bImmMode) return;
    CRenderEngine::DrawColor(hDC, GetThumbRect(true), 0xAA000000);
}

void CHorizontalLayoutUI::DoEvent(TEventUI& event)
{
    if (m_iSepWidth != 0 && HandleSeparatorEvent(event)) return;
    CContainerUI::DoEvent(event);
}

bool CHorizontalLayoutUI::HandleSeparatorEvent(const TEventUI& event)
{
    const bool bCaptured = IsCaptured(m_uButtonState);
    switch (event.type) {
    case EVENT_BUTTONDOWN:
        if (!IsEnabled() || !InThumb(event.mousePos)) return false;
        m_uButtonState |= STATE_CAPTURED;
        m_ptLastMouse = event.mousePos;
        m_rcNewPos = m_rcItem;
        if (!m_bImmMode && m_pManager) m_pManager->AddPostPaint(this);
        return true;
    case EVENT_BUTTONUP:
        if (!bCaptured) return false;
        m_uButtonState &= ~STATE_CAPTURED;
        m_rcItem = m_rcNewPos;
        if (!m_bImmMode && m_pManager) m_pManager->RemovePostPaint(this);
        NeedParentUpdate();
        return true;
    case EVENT_MOUSEMOVE:
        if (!bCaptured) return false;
        DragTo(event.mousePos);
        return true;
    case EVENT_SETCURSOR:
        if (!IsEnabled() || !InThumb(event.mousePos)) return false;
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return true;
    default:
        return false;
    }
}

bool CHorizontalLayoutUI::InThumb(POINT pt) const
{
    const RECT rcThumb = GetThumbRect(false);
    return ::PtInRect(&rcThumb, pt) != FALSE;
}

// The moving edge follows the mouse only while the mouse is on the side it
// moves to, so that an edge stopped by a limit waits for the mouse to come
// back before it moves again.
void CHorizontalLayoutUI::DragTo(POINT pt)
{
    const LONG d = pt.x - m_ptLastMouse.x;
    m_ptLastMouse = pt;
    RECT rc = m_rcNewPos;
    if (m_iSepWidth >= 0) {
        if ((d > 0 && pt.x < m_rcNewPos.right - m_iSepWidth) || (d < 0 && pt.x > m_rcNewPos.right)) return;
        rc.right += d;
    } else {
        if ((d > 0 && pt.x < m_rcNewPos.left) || (d < 0 && pt.x > m_rcNewPos.left - m_iSepWidth)) return;
        rc.left += d;
    }
    if (!LimitWidth(rc)) return;

    RECT rcInvalidate = GetThumbRect(true);
    m_rcNewPos = rc;
    m_cxyFixed.cx = rc.right - rc.left;
    if (m_bImmMode) {
        m_rcItem = m_rcNewPos;
        NeedParentUpdate();
        return;
    }
    const RECT rcNewThumb = GetThumbRect(true);
    const RECT rcItemThumb = GetThumbRect(false);
    ::UnionRect(&rcInvalidate, &rcInvalidate, &rcNewThumb);
    ::UnionRect(&rcInvalidate, &rcInvalidate, &rcItemThumb);
    if (m_pManager) m_pManager->Invalidate(rcInvalidate);
}

// False when the drag is already at the limit it would cross.
bool CHorizontalLayoutUI::LimitWidth(RECT& rc) const
{
    const LONG current = m_rcNewPos.right - m_rcNewPos.left;
    if (rc.right - rc.left <= GetMinWidth()) {
        if (current <= GetMinWidth()) return false;
        SetMovingEdge(rc, GetMinWidth());
    }
    if (rc.right - rc.left >= GetMaxWidth()) {
        if (current >= GetMaxWidth()) return false;
        SetMovingEdge(rc, GetMaxWidth());
    }
    return true;
}

void CHorizontalLayoutUI::SetMovingEdge(RECT& rc, LONG width) const
{
    if (m_iSepWidth >= 0) {
        rc.right = rc.left + width;
    } else {
        rc.left = rc.right - width;
    }
}

} // namespace Veneer
