/*
 * Stacks child controls vertically and lets one edge serve as a draggable band. SetPos() places
 * the children through StackBoxChildren() and passes the height they need to the scroll bar. The
 * drag state lives in this class, while a short-lived CBoxSeparator built around it handles the
 * events, the painting and the mode change. With a separator height of 0, events go straight to
 * the container.
 */
#include "ui/controls/VerticalLayoutUI.h"

#include "ui/controls/BoxLayout.h"
#include "ui/base/AttributeValue.h"

namespace Veneer {

CVerticalLayoutUI::CVerticalLayoutUI()
    : m_iSepHeight(0),
      m_uButtonState(0),
      m_ptLastMouse(),
      m_rcNewPos(),
      m_bImmMode(false)
{}

const wchar_t* CVerticalLayoutUI::GetClass() const
{
    return L"VerticalLayoutUI";
}

void* CVerticalLayoutUI::GetInterface(const wchar_t* pstrName)
{
    if (AttributeValue::Is(pstrName, L"VerticalLayout")) return this;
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
    Separator().SetImmMode(bImmediately);
}

bool CVerticalLayoutUI::IsSepImmMode() const
{
    return m_bImmMode;
}

void CVerticalLayoutUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (AttributeValue::Is(pstrName, L"sepheight")) {
        SetSepHeight(AttributeValue::ReadInt(pstrValue));
    } else if (AttributeValue::Is(pstrName, L"sepimm")) {
        SetSepImmMode(AttributeValue::ReadBool(pstrValue));
    } else {
        CContainerUI::SetAttribute(pstrName, pstrValue);
    }
}

void CVerticalLayoutUI::SetPos(RECT rc)
{
    // This goes past CContainerUI to the basic control, since the children are placed below. The
    // position must be set before the inner rectangle is taken from it.
    CControlUI::SetPos(rc);
    const RECT rcInner = InnerRect();
    const LONG needed = StackBoxChildren(*this, rcInner, m_iChildPadding, CBoxAxis::Vertical(),
                                         [this](int iIndex) { SetFloatPos(iIndex); });
    ProcessScrollBar(rcInner, 0, needed);
}

RECT CVerticalLayoutUI::GetThumbRect(bool bUseNew) const
{
    return BoxThumbRect(CBoxAxis::Vertical(), GetDpiScale().Scale(m_iSepHeight),
                        bUseNew && (m_uButtonState & STATE_CAPTURED) ? m_rcNewPos : m_rcItem);
}

void CVerticalLayoutUI::DoPostPaint(HDC hDC, const RECT&)
{
    Separator().DoPostPaint(hDC);
}

void CVerticalLayoutUI::DoEvent(TEventUI& event)
{
    // An event the separator handles ends here and does not reach the container.
    if (m_iSepHeight != 0 && Separator().HandleEvent(event)) return;
    CContainerUI::DoEvent(event);
}

CBoxSeparator CVerticalLayoutUI::Separator()
{
    // The values are matched to the fields by position, so their order must follow
    // TBoxSeparatorFields. The separator itself is new on each call and cannot carry anything from
    // one event to the next.
    const TBoxSeparatorFields fields{m_iSepHeight, m_uButtonState, m_ptLastMouse, m_rcNewPos,
                                     m_bImmMode,   m_rcItem,       m_cxyFixed};
    return CBoxSeparator(*this, CBoxAxis::Vertical(), fields);
}

} // namespace Veneer
