#pragma once
// A control that owns an ordered list of children: it attaches them to the
// paint manager, places, paints and hit-tests them and passes its
// visibility on to them. A plain container gives every non-floating child
// its whole inner rectangle, so they overlap; the box layouts derive from it.
#include "ui/controls/ControlUI.h"
#include "ui/base/StdArrays.h"

namespace Veneer {

// The scroll bar control is not part of this toolkit build: containers
// never have scroll bars, and the accessors below answer null.
class CScrollBarUI;

// The list operations of a container, as the skin builder and other code
// reach them through GetInterface(L"IContainer").
class UILIB_API IContainerUI
{
public:
    virtual CControlUI* GetItemAt(int iIndex) = 0;
    virtual int GetItemIndex(CControlUI* pControl) = 0;
    virtual bool SetItemIndex(CControlUI* pControl, int iIndex) = 0;
    virtual int GetCount() = 0;
    virtual bool Add(CControlUI* pControl) = 0;
    virtual bool AddAt(CControlUI* pControl, int iIndex) = 0;
    virtual bool Remove(CControlUI* pControl) = 0;
    virtual bool RemoveAt(int iIndex) = 0;
    virtual void RemoveAll() = 0;

protected:
    // Containers are deleted as controls, never through this interface.
    ~IContainerUI() = default;
};

class UILIB_API CContainerUI : public CControlUI, public IContainerUI
{
public:
    CContainerUI();
    ~CContainerUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(const wchar_t* pstrName) override;

    CControlUI* GetItemAt(int iIndex) override;
    int GetItemIndex(CControlUI* pControl) override;
    // iIndex counts the positions after the control has been taken out.
    bool SetItemIndex(CControlUI* pControl, int iIndex) override;
    int GetCount() override;
    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    // With auto destroy on, a removed child is deleted: after the current
    // message when delayed destroy is on and there is a manager, else at once.
    bool Remove(CControlUI* pControl) override;
    bool RemoveAt(int iIndex) override;
    void RemoveAll() override;

    void DoEvent(TEventUI& event) override;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void SetPos(RECT rc) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;
    // Children are attached (and initialised) before the container itself.
    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) override;

    // Inner margins: left, top, right, bottom.
    virtual RECT GetInset() const;
    virtual void SetInset(RECT rcInset);
    // The gap between consecutive children of the box layouts.
    virtual int GetChildPadding() const;
    virtual void SetChildPadding(int iPadding);
    virtual bool IsAutoDestroy() const;
    virtual void SetAutoDestroy(bool bAuto);
    virtual bool IsDelayedDestroy() const;
    virtual void SetDelayedDestroy(bool bDelayed);
    // Off: hit tests stop at the container and never return a child.
    virtual bool IsMouseChildEnabled() const;
    virtual void SetMouseChildEnabled(bool bEnable = true);

    // The index of the nearest visible, enabled list item from iIndex on in
    // the given direction; -1 when there is none.
    virtual int FindSelectable(int iIndex, bool bForward = true);

    // Scrolling, in pixels: cx horizontal, cy vertical. Without scroll bars
    // the position and the range are always 0.
    virtual SIZE GetScrollPos() const;
    virtual SIZE GetScrollRange() const;
    virtual void SetScrollPos(SIZE szPos);
    virtual void LineUp();
    virtual void LineDown();
    virtual void PageUp();
    virtual void PageDown();
    virtual void HomeUp();
    virtual void EndDown();
    virtual void LineLeft();
    virtual void LineRight();
    virtual void PageLeft();
    virtual void PageRight();
    virtual void HomeLeft();
    virtual void EndRight();
    virtual void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false);
    virtual CScrollBarUI* GetVerticalScrollBar() const;
    virtual CScrollBarUI* GetHorizontalScrollBar() const;

    // The first descendant of that name (case-insensitive); null without a
    // manager.
    CControlUI* FindSubControl(const wchar_t* pstrSubControlName);
    // The getters answer "" or -1 and the setters false when no descendant
    // has that name.
    CUiString GetSubControlText(const wchar_t* pstrSubControlName);
    bool SetSubControlText(const wchar_t* pstrSubControlName, const wchar_t* pstrText);
    CUiString GetSubControlUserData(const wchar_t* pstrSubControlName);
    bool SetSubControlUserData(const wchar_t* pstrSubControlName, const wchar_t* pstrText);
    int GetSubControlFixedHeight(const wchar_t* pstrSubControlName);
    bool SetSubControlFixedHeight(const wchar_t* pstrSubControlName, int cy);
    int GetSubControlFixedWdith(const wchar_t* pstrSubControlName);
    bool SetSubControlFixedWdith(const wchar_t* pstrSubControlName, int cx);

protected:
    // Places a visible floating child by its fixed XY, size and relative
    // position within the container's item rectangle.
    virtual void SetFloatPos(int iIndex);
    // Called at the end of every layout with the inner rectangle and the
    // space the children need.
    virtual void ProcessScrollBar(RECT rc, int cxRequired, int cyRequired);

    // The item rectangle less the inset.
    RECT InnerRect() const;

    CStdPtrArray m_items;
    RECT m_rcInset;
    int m_iChildPadding;
    bool m_bAutoDestroy;
    bool m_bDelayedDestroy;
    bool m_bMouseChildEnabled;

private:
    void AttachChild(CControlUI* pControl);
    // Hands a removed child to the delayed clean-up or deletes it.
    void DestroyChild(CControlUI* pControl);
    void PassVisibilityOn();
    void PaintFloatingChildren(HDC hDC, const RECT& rcPaint);
    int VerticalLineStep();
    void ScrollBy(int cx, int cy);
};

} // namespace Veneer
