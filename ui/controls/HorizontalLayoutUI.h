#pragma once
// Stacks its children left to right, sharing the width between children of
// fixed width and those that take what is left. Its left or right edge can
// be a band that the user drags to resize the layout.
#include "ui/controls/ContainerUI.h"

namespace Veneer {

class CBoxSeparator;

class UILIB_API CHorizontalLayoutUI : public CContainerUI
{
public:
    CHorizontalLayoutUI();

    const wchar_t* GetClass() const override;
    void* GetInterface(const wchar_t* pstrName) override;
    UINT GetControlFlags() const override;

    // Positive: a band of that width along the right edge; negative: along
    // the left edge; 0: none.
    void SetSepWidth(int iWidth);
    int GetSepWidth() const;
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
    int m_iSepWidth;
    UINT m_uButtonState;
    POINT m_ptLastMouse;
    RECT m_rcNewPos;
    bool m_bImmMode;

private:
    CBoxSeparator Separator();
};

} // namespace Veneer
