#pragma once
// The root of every element of a skinned window: where it sits in the tree
// and on the window, whether it can be seen, reached and focused, how it is
// found, and how it receives events.
#include "ui/core/UiBase.h"
#include "ui/core/UiEvents.h"
#include "ui/core/UiString.h"
#include "ui/controls/EventSource.h"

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

    virtual const RECT& GetPos() const;

    virtual wchar_t GetShortcut() const;
    virtual void SetShortcut(wchar_t ch);
    virtual bool IsContextMenuUsed() const;
    virtual void SetContextMenuUsed(bool bMenuUsed);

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

    // Visits this control when it passes the filters in uFlags; pData is a
    // POINT* when uFlags holds FIND_HITTEST.
    virtual CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags);

    virtual void Init();
    virtual void DoInit();

    // The event handlers first; DoEvent only when they all return true.
    virtual void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);

    void Invalidate();
    bool IsUpdateNeeded() const;
    void NeedUpdate();
    void NeedParentUpdate();

    // The own name when set, else the nearest ancestor's.
    CUiString GetVirtualWnd() const;
    void SetVirtualWnd(const wchar_t* pstrValue);

public:
    CEventSource OnInit;
    CEventSource OnDestroy;
    CEventSource OnSize;
    CEventSource OnEvent;
    CEventSource OnNotify;

protected:
    CPaintManagerUI* m_pManager;
    CControlUI* m_pParent;
    CUiString m_sVirtualWnd;
    CUiString m_sName;
    bool m_bUpdateNeeded;
    bool m_bMenuUsed;
    RECT m_rcItem;
    bool m_bVisible;
    bool m_bInternVisible;
    bool m_bEnabled;
    bool m_bMouseEnabled;
    bool m_bKeyboardEnabled;
    bool m_bFocused;
    wchar_t m_chShortcut;
};

} // namespace Veneer
