#include "ui/controls/VerticalLayoutUI.h"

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
LONG ClampHeight(const CControlUI* pControl, LONG cy)
{
    cy = std::max<LONG>(cy, pControl->GetMinHeight());
    return std::min<LONG>(cy, pControl->GetMaxHeight());
}

LONG ClampWidth(const CControlUI* pControl, LONG cx)
{
    cx = std::max<LONG>(cx, pControl->GetMinWidth());
    return std::min<LONG>(cx, pControl->GetMaxWidth());
}

bool InFlow(const CControlUI* pControl)
{
    return pControl->IsVisible() && !pControl->IsFloat();
}

// What the first pass learns: how many children take part, how many of
// them share the height that is left, and the height the others need.
struct TColumnEstimate
{
    int estimated = 0;
    int adjustables = 0;
    LONG fixedTotal = 0;
};

TColumnEstimate EstimateColumn(CContainerUI& layout, SIZE szAvailable)
{
    TColumnEstimate est;
    for (int i = 0; i < layout.GetCount(); ++i) {
        CControlUI* pControl = layout.GetItemAt(i);
        if (!InFlow(pControl)) continue;
        SIZE sz = pControl->EstimateSize(szAvailable);
        if (sz.cy == 0) {
            ++est.adjustables;
        } else {
            sz.cy = ClampHeight(pControl, sz.cy);
        }
        const RECT rcPadding = pControl->GetPadding();
        est.fixedTotal += sz.cy + rcPadding.top + rcPadding.bottom;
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

CVerticalLayoutUI::CVerticalLayoutUI()
    : m_iSepHeight(0),
      m_uButtonState(0),
      m_ptLastMouse(),
      m_rcNewPos(),
      m_bImmMode(false)
{
}

const wchar_t* CVerticalLayoutUI::GetClass() const
{
    return L"VerticalLayoutUI";
}

void* CVerticalLayoutUI::GetInterface(const wchar_t* pstrName)
{
    if (pstrName && std::wcscmp(pstrName, L"VerticalLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

// The paint manager offers the set-cursor event only to controls that ask.
UINT CVerticalLayoutUI::GetControlFlags() const
{
    return IsEnabled() && m_iSepHeight != 0 ? CONTROLFLAG_SETCURSOR : 0;
}

void CVerticalLayoutUI::SetSepHeight(int iHeight)
{
    m_iSepHeight = iHeight;
}

int CVerticalLayoutUI::GetSepHeight() const
{
    return m_iSepHeight;
}

void CVerticalLayoutUI::SetSepImmMode(bool bImmediately)
{
    if (m_bImmMode == bImmediately) return;
    if (IsCaptured(m_uButtonState) && !m_bImmMode && m_pManager) m_pManager->RemovePostPaint(this);
    m_bImmMode = bImmediately;
}

bool CVerticalLayoutUI::IsSepImmMode() const
{
    return m_bImmMode;
}

void CVerticalLayoutUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName && std::wcscmp(pstrName, L"sepheight") == 0) {
        SetSepHeight(ReadInt(pstrValue));
    } else if (pstrName && std::wcscmp(pstrName, L"sepimm") == 0) {
        SetSepImmMode(ReadBool(pstrValue));
    } else {
        CContainerUI::SetAttribute(pstrName, pstrValue);
    }
}

// Children of height 0 share what the fixed ones leave; the last of them
// also takes what rounding and clamping leave over.
void CVerticalLayoutUI::SetPos(RECT rc)
{
    CControlUI::SetPos(rc);
    const RECT rcInner = InnerRect();
    if (m_items.IsEmpty()) {
        ProcessScrollBar(rcInner, 0, 0);
        return;
    }

    const SIZE szAvailable = {rcInner.right - rcInner.left, rcInner.bottom - rcInner.top};
    const TColumnEstimate est = EstimateColumn(*this, szAvailable);
    const LONG share = est.adjustables > 0 ? std::max<LONG>(0, (szAvailable.cy - est.fixedTotal) / est.adjustables) : 0;

    SIZE szRemaining = szAvailable;
    LONG y = rcInner.top;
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
        szRemaining.cy -= rcPadding.top;
        SIZE sz = pControl->EstimateSize(szRemaining);
        if (sz.cy == 0) {
            ++adjustablesSeen;
            sz.cy = share;
            if (adjustablesSeen == est.adjustables) {
                sz.cy = std::max<LONG>(0, szRemaining.cy - rcPadding.bottom - fixedLeft);
            }
            sz.cy = ClampHeight(pControl, sz.cy);
        } else {
            sz.cy = ClampHeight(pControl, sz.cy);
            fixedLeft -= sz.cy;
        }

        sz.cx = pControl->GetFixedWidth();
        if (sz.cx == 0) sz.cx = szAvailable.cx - rcPadding.left - rcPadding.right;
        sz.cx = ClampWidth(pControl, std::max<LONG>(0, sz.cx));

        const LONG left = rcInner.left + rcPadding.left;
        pControl->SetPos(RECT{left, y + rcPadding.top, left + sz.cx, y + rcPadding.top + sz.cy + rcPadding.bottom});

        y += sz.cy + m_iChildPadding + rcPadding.top + rcPadding.bottom;
        needed += sz.cy + rcPadding.top + rcPadding.bottom;
        szRemaining.cy -= sz.cy + m_iChildPadding + rcPadding.bottom;
    }
    if (est.estimated > 0) needed += (est.estimated - 1) * m_iChildPadding;
    ProcessScrollBar(rcInner, 0, needed);
}

RECT CVerticalLayoutUI::GetThumbRect(bool bUseNew) const
{
    const RECT rc = bUseNew && IsCaptured(m_uButtonState) ? m_rcNewPos : m_rcItem;
    if (m_iSepHeight >= 0) {
        return RECT{rc.left, std::max<LONG>(rc.bottom - m_iSepHeight, rc.top), rc.right, rc.bottom};
    }
    return RECT{rc.left, rc.top, rc.right, std::min<LONG>(rc.top - m_iSepHeight, rc.bottom)};
}

// The bar that shows where the edge will be until the button is released.
void CVerticalLayoutUI::DoPostPaint(HDC hDC, const RECT&)
{
    if (!IsCaptured(m_uButtonState) || m_bImmMode) return;
    CRenderEngine::DrawColor(hDC, GetThumbRect(true), 0xAA000000);
}

void CVerticalLayoutUI::DoEvent(TEventUI& event)
{
    if (m_iSepHeight != 0 && HandleSeparatorEvent(event)) return;
    CContainerUI::DoEvent(event);
}

bool CVerticalLayoutUI::HandleSeparatorEvent(const TEventUI& event)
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
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
        return true;
    default:
        return false;
    }
}

bool CVerticalLayoutUI::InThumb(POINT pt) const
{
    const RECT rcThumb = GetThumbRect(false);
    return ::PtInRect(&rcThumb, pt) != FALSE;
}

// The moving edge follows the mouse only while the mouse is on the side it
// moves to, so that an edge stopped by a limit waits for the mouse to come
// back before it moves again.
void CVerticalLayoutUI::DragTo(POINT pt)
{
    const LONG d = pt.y - m_ptLastMouse.y;
    m_ptLastMouse = pt;
    RECT rc = m_rcNewPos;
    if (m_iSepHeight >= 0) {
        if ((d > 0 && pt.y < m_rcNewPos.bottom - m_iSepHeight) || (d < 0 && pt.y > m_rcNewPos.bottom)) return;
        rc.bottom += d;
    } else {
        if ((d > 0 && pt.y < m_rcNewPos.top) || (d < 0 && pt.y > m_rcNewPos.top - m_iSepHeight)) return;
        rc.top += d;
    }
    if (!LimitHeight(rc)) return;

    RECT rcInvalidate = GetThumbRect(true);
    m_rcNewPos = rc;
    m_cxyFixed.cy = rc.bottom - rc.top;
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
bool CVerticalLayoutUI::LimitHeight(RECT& rc) const
{
    const LONG current = m_rcNewPos.bottom - m_rcNewPos.top;
    if (rc.bottom - rc.top <= GetMinHeight()) {
        if (current <= GetMinHeight()) return false;
        SetMovingEdge(rc, GetMinHeight());
    }
    if (rc.bottom - rc.top >= GetMaxHeight()) {
        if (current >= GetMaxHeight()) return false;
        SetMovingEdge(rc, GetMaxHeight());
    }
    return true;
}

void CVerticalLayoutUI::SetMovingEdge(RECT& rc, LONG height) const
{
    if (m_iSepHeight >= 0) {
        rc.bottom = rc.top + height;
    } else {
        rc.top = rc.bottom - height;
    }
}

} // namespace Veneer
