#pragma once
// Stacks its children top to bottom, sharing the height between children of
// fixed height and those that take what is left. Its top or bottom edge can
// be a band that the user drags to resize the layout.
#include "ui/controls/ContainerUI.h"

namespace Veneer {

class CBoxSeparator;

class UILIB_API CVerticalLayoutUI : public CContainerUI
{
public:
    CVerticalLayoutUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(const wchar_t* pstrName) override;
    UINT GetControlFlags() const override;

    // Positive: a band of that height along the bottom edge; negative: along
    // the top edge; 0: none.
    void SetSepHeight(int iHeight);
    int GetSepHeight() const;
    // Immediate: the layout follows the mouse while dragging; otherwise a
    // translucent bar shows the new edge until the button is released.
    void SetSepImmMode(bool bImmediately);
    bool IsSepImmMode() const;
    // The band, at the rectangle being dragged to when bUseNew is set and a
    // drag is in progress, else at the item rectangle.
    RECT GetThumbRect(bool bUseNew = false) const;

    void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;
    void SetPos(RECT rc) override;
    void DoPostPaint(HDC hDC, const RECT& rcPaint) override;
    void DoEvent(TEventUI& event) override;

protected:
    int m_iSepHeight;
    UINT m_uButtonState;
    POINT m_ptLastMouse;
    RECT m_rcNewPos;
    bool m_bImmMode;

private:
    CBoxSeparator Separator();
};

} // namespace Veneer
