#pragma once
// The root of every element of a skinned window: where it sits in the tree
// and on the window, its size constraints, colours, border and background,
// whether it can be seen, reached and focused, how it is found, painted and
// how it receives events. Every skin attribute that is common to all
// controls is read here.
#include "ui/base/UiBase.h"
#include "ui/core/UiEvents.h"
#include "ui/base/UiString.h"
#include "ui/controls/EventSource.h"
#include "ui/core/DpiScale.h"

namespace Veneer {

class CPaintManagerUI;

// Filters of a FindControl walk.
constexpr UINT FIND_VISIBLE = 0x00000001;
constexpr UINT FIND_ENABLED = 0x00000002;
constexpr UINT FIND_HITTEST = 0x00000004;
constexpr UINT FIND_TOP_FIRST = 0x00000008;
constexpr UINT FIND_ME_FIRST = 0x80000000;

// Bits of GetControlFlags.
constexpr UINT CONTROLFLAG_TABSTOP = 0x00000001;
constexpr UINT CONTROLFLAG_SETCURSOR = 0x00000002;

// State bits of the controls that draw per-state pictures.
constexpr UINT STATE_FOCUSED = 0x00000001;
constexpr UINT STATE_DISABLED = 0x00000004;
constexpr UINT STATE_HOT = 0x00000008;
constexpr UINT STATE_PUSHED = 0x00000010;
constexpr UINT STATE_CAPTURED = 0x00000040;

// Relative placement of a floating control: how far it moves and grows, in
// percent of the change of its parent's size since referenceSize.
struct TRelativePosUI
{
    bool bRelative;
    SIZE szParent;
    int nMoveXPercent;
    int nMoveYPercent;
    int nZoomXPercent;
    int nZoomYPercent;
};

class CControlUI;
// Called for every control a FindControl walk visits; a control ends the
// walk with that result, null lets it go on.
typedef CControlUI* (*FINDCONTROLPROC)(CControlUI* pControl, void* pData);

class UILIB_API CControlUI
{
public:
    CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;
    virtual ~CControlUI();

    virtual CUiString GetName() const;
    virtual void SetName(const wchar_t* pstrName);
    virtual const wchar_t* GetClass() const;
    virtual void* GetInterface(const wchar_t* pstrName);
    virtual UINT GetControlFlags() const;

    virtual bool Activate();
    virtual CPaintManagerUI* GetManager() const;
    virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true);
    virtual CControlUI* GetParent() const;

    virtual CUiString GetText() const;
    virtual void SetText(const wchar_t* pstrText);

    virtual const RECT& GetPos() const;
    virtual void SetPos(RECT rc);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual int GetX() const;
    virtual int GetY() const;
    // Outer margins the box layouts keep around the control.
    virtual RECT GetPadding() const;
    virtual void SetPadding(RECT rcPadding);
    // A floating control's offset from its parent; a negative value anchors
    // it to the right or bottom edge.
    virtual SIZE GetFixedXY() const;
    virtual void SetFixedXY(SIZE szXY);
    // 0 means the layout decides.
    virtual int GetFixedWidth() const;
    virtual void SetFixedWidth(int cx);
    virtual int GetFixedHeight() const;
    virtual void SetFixedHeight(int cy);
    virtual int GetMinWidth() const;
    virtual void SetMinWidth(int cx);
    virtual int GetMaxWidth() const;
    virtual void SetMaxWidth(int cx);
    virtual int GetMinHeight() const;
    virtual void SetMinHeight(int cy);
    virtual int GetMaxHeight() const;
    virtual void SetMaxHeight(int cy);
    virtual void SetRelativePos(SIZE szMove, SIZE szZoom);
    virtual void SetRelativeParentSize(SIZE sz);
    virtual TRelativePosUI GetRelativePos() const;
    virtual bool IsRelativePos() const;

    virtual CUiString GetToolTip() const;
    // "<n>" in the text stands for a line break.
    virtual void SetToolTip(const wchar_t* pstrText);
    virtual void SetToolTipWidth(int nWidth);
    virtual int GetToolTipWidth() const;

    virtual wchar_t GetShortcut() const;
    virtual void SetShortcut(wchar_t ch);
    virtual bool IsContextMenuUsed() const;
    virtual void SetContextMenuUsed(bool bMenuUsed);
    virtual const CUiString& GetUserData() const;
    virtual void SetUserData(const wchar_t* pstrText);
    virtual UINT_PTR GetTag() const;
    virtual void SetTag(UINT_PTR pTag);

    // Visible only when the own switch is on and no ancestor is hidden.
    virtual bool IsVisible() const;
    virtual void SetVisible(bool bVisible = true);
    virtual void SetInternVisible(bool bVisible = true);
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool bEnable = true);
    virtual bool IsMouseEnabled() const;
    virtual void SetMouseEnabled(bool bEnable = true);
    virtual bool IsKeyboardEnabled() const;
    virtual void SetKeyboardEnabled(bool bEnable = true);
    virtual bool IsFocused() const;
    virtual void SetFocus();
    virtual bool IsFloat() const;
    virtual void SetFloat(bool bFloat = true);

    // Visits this control when it passes the filters in uFlags; pData is a
    // POINT* when uFlags holds FIND_HITTEST.
    virtual CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags);

    virtual void Init();
    virtual void DoInit();

    // The event handlers first; DoEvent only when they all return true.
    virtual void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);

    virtual void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue);

    // The fixed size; the layouts offer the available size.
    virtual SIZE EstimateSize(SIZE szAvailable);

    virtual void DoPaint(HDC hDC, const RECT& rcPaint);
    virtual void PaintBkColor(HDC hDC);
    virtual void PaintBkImage(HDC hDC);
    virtual void PaintStatusImage(HDC hDC);
    virtual void PaintText(HDC hDC);
    virtual void PaintBorder(HDC hDC);
    // Runs after the whole tree has been painted, for controls registered
    // with the manager's post-paint list.
    virtual void DoPostPaint(HDC hDC, const RECT& rcPaint);

    // Pairs written as name="value", separated by single blanks; the first
    // pair that breaks the form ends the list.
    CControlUI* ApplyAttributeList(const wchar_t* pstrList);

    // An image descriptor drawn relative to the control and limited to the
    // area being painted; modify overrides keys of the first.
    bool DrawImage(HDC hDC, const wchar_t* pStrImage, const wchar_t* pStrModify = nullptr);
    // The colour through the window's hue, saturation and lightness when the
    // control asks for it.
    DWORD GetAdjustColor(DWORD dwColor) const;
    // The owning window's scale; the identity while the control has no
    // manager. Lengths the control was given stay logical and are scaled
    // with it where they are laid out, painted or hit-tested.
    const CDpiScale& GetDpiScale() const;

    void Invalidate();
    bool IsUpdateNeeded() const;
    void NeedUpdate();
    void NeedParentUpdate();

    // The own name when set, else the nearest ancestor's.
    CUiString GetVirtualWnd() const;
    void SetVirtualWnd(const wchar_t* pstrValue);

    DWORD GetBkColor() const;
    void SetBkColor(DWORD dwBackColor);
    DWORD GetBkColor2() const;
    void SetBkColor2(DWORD dwBackColor);
    DWORD GetBkColor3() const;
    void SetBkColor3(DWORD dwBackColor);
    const wchar_t* GetBkImage() const;
    void SetBkImage(const wchar_t* pStrImage);
    DWORD GetBorderColor() const;
    void SetBorderColor(DWORD dwBorderColor);
    DWORD GetFocusBorderColor() const;
    void SetFocusBorderColor(DWORD dwBorderColor);
    bool IsColorHSL() const;
    void SetColorHSL(bool bColorHSL);
    int GetBorderSize() const;
    void SetBorderSize(int nSize);
    // Per-side widths: left, top, right, bottom.
    void SetBorderSize(RECT rc);
    int GetLeftBorderSize() const;
    void SetLeftBorderSize(int nSize);
    int GetTopBorderSize() const;
    void SetTopBorderSize(int nSize);
    int GetRightBorderSize() const;
    void SetRightBorderSize(int nSize);
    int GetBottomBorderSize() const;
    void SetBottomBorderSize(int nSize);
    SIZE GetBorderRound() const;
    void SetBorderRound(SIZE cxyRound);
    int GetBorderStyle() const;
    void SetBorderStyle(int nStyle);

public:
    CEventSource OnInit;
    CEventSource OnDestroy;
    CEventSource OnSize;
    CEventSource OnEvent;
    CEventSource OnNotify;

protected:
    // Floating controls lay themselves out; others ask their container.
    void NeedSizeUpdate();
    void PaintSideBorders(HDC hDC);
    bool ClipToAncestors(RECT& rc) const;

    CPaintManagerUI* m_pManager;
    CControlUI* m_pParent;
    CUiString m_sVirtualWnd;
    CUiString m_sName;
    bool m_bUpdateNeeded;
    bool m_bMenuUsed;
    RECT m_rcItem;
    RECT m_rcPadding;
    SIZE m_cXY;
    SIZE m_cxyFixed;
    SIZE m_cxyMin;
    SIZE m_cxyMax;
    bool m_bVisible;
    bool m_bInternVisible;
    bool m_bEnabled;
    bool m_bMouseEnabled;
    bool m_bKeyboardEnabled;
    bool m_bFocused;
    bool m_bFloat;
    bool m_bSetPos;
    TRelativePosUI m_tRelativePos;

    CUiString m_sText;
    CUiString m_sToolTip;
    wchar_t m_chShortcut;
    CUiString m_sUserData;
    UINT_PTR m_pTag;

    DWORD m_dwBackColor;
    DWORD m_dwBackColor2;
    DWORD m_dwBackColor3;
    CUiString m_sBkImage;
    CUiString m_sForeImage;
    DWORD m_dwBorderColor;
    DWORD m_dwFocusBorderColor;
    bool m_bColorHSL;
    int m_nBorderSize;
    int m_nBorderStyle;
    int m_nTooltipWidth;
    SIZE m_cxyBorderRound;
    RECT m_rcPaint;
    RECT m_rcBorderSize;
};

} // namespace Veneer
