/*
 * Lays children out along the horizontal axis and lets the user drag a separator band. The work
 * itself is in helpers shared through CBoxAxis: StackBoxChildren places the children, BoxThumbRect
 * computes the band and CBoxSeparator handles painting and dragging. This class supplies the axis
 * and holds the drag state between calls.
 */
#include "ui/controls/HorizontalLayoutUI.h"

#include "ui/controls/BoxLayout.h"
#include "ui/base/AttributeValue.h"

namespace Veneer {

CHorizontalLayoutUI::CHorizontalLayoutUI()
    : m_iSepWidth(0),
      m_uButtonState(0),
      m_ptLastMouse(),
      m_rcNewPos(),
      m_bImmMode(false)
{}

const wchar_t* CHorizontalLayoutUI::GetClass() const
{
    return L"HorizontalLayoutUI";
}

void* CHorizontalLayoutUI::GetInterface(const wchar_t* pstrName)
{
    if (AttributeValue::Is(pstrName, L"HorizontalLayout")) return this;
    return CContainerUI::GetInterface(pstrName);
}

// The paint manager offers the set-cursor event only to controls that ask.
UINT CHorizontalLayoutUI::GetControlFlags() const
{
    // A disabled layout, or one without a band, does not ask for the event. Negative widths count
    // as a band too.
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
    // Goes through the separator instead of writing m_bImmMode directly, so the mode change is
    // handled in one place.
    Separator().SetImmMode(bImmediately);
}

bool CHorizontalLayoutUI::IsSepImmMode() const
{
    return m_bImmMode;
}

void CHorizontalLayoutUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (AttributeValue::Is(pstrName, L"sepwidth")) {
        SetSepWidth(AttributeValue::ReadInt(pstrValue));
    } else if (AttributeValue::Is(pstrName, L"sepimm")) {
        SetSepImmMode(AttributeValue::ReadBool(pstrValue));
    } else {
        CContainerUI::SetAttribute(pstrName, pstrValue);
    }
}

void CHorizontalLayoutUI::SetPos(RECT rc)
{
    // The base control's SetPos runs first, because the inner rectangle is taken from the layout's
    // own position. The container's SetPos is not called; children are placed below.
    CControlUI::SetPos(rc);
    const RECT rcInner = InnerRect();
    // Returns the width the children need, which the scroll bar step then uses. The lambda lets
    // the shared routine hand a child back, by index, to SetFloatPos.
    const LONG needed = StackBoxChildren(*this, rcInner, m_iChildPadding, CBoxAxis::Horizontal(),
                                         [this](int iIndex) { SetFloatPos(iIndex); });
    ProcessScrollBar(rcInner, needed, 0);
}

RECT CHorizontalLayoutUI::GetThumbRect(bool bUseNew) const
{
    // The width is stored unscaled and scaled on each call, so the band follows the current DPI.
    // Asking for the new rectangle outside a drag still gives the item rectangle.
    return BoxThumbRect(CBoxAxis::Horizontal(), GetDpiScale().Scale(m_iSepWidth),
                        bUseNew && (m_uButtonState & STATE_CAPTURED) ? m_rcNewPos : m_rcItem);
}

void CHorizontalLayoutUI::DoPostPaint(HDC hDC, const RECT&)
{
    Separator().DoPostPaint(hDC);
}

void CHorizontalLayoutUI::DoEvent(TEventUI& event)
{
    // The separator sees each event first, and one it handles does not reach the container. With
    // no band, everything goes straight to the container.
    if (m_iSepWidth != 0 && Separator().HandleEvent(event)) return;
    CContainerUI::DoEvent(event);
}

CBoxSeparator CHorizontalLayoutUI::Separator()
{
    // Values are matched by position, so their order must follow the declaration of
    // TBoxSeparatorFields. The separator is a temporary built for each call, so drag state has to
    // live in this layout's members to last from one mouse event to the next.
    const TBoxSeparatorFields fields{m_iSepWidth, m_uButtonState, m_ptLastMouse, m_rcNewPos,
                                     m_bImmMode,  m_rcItem,       m_cxyFixed};
    return CBoxSeparator(*this, CBoxAxis::Horizontal(), fields);
}

} // namespace Veneer
