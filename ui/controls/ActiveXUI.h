#pragma once
// A control that hosts one ActiveX control inside its item rectangle. The
// hosted object is created from a module of its own or from its registered
// class, activated in place, and then either draws into the toolkit's device
// context and takes its input through a message filter (windowless) or lives
// in a child window of its own (windowed).
#include "ui/base/UiBase.h"
#include "ui/core/UiListeners.h"
#include "ui/base/UiString.h"
#include "ui/controls/ControlUI.h"

#include <ole2.h>

namespace Veneer {

class CActiveXCtrl;

class UILIB_API CActiveXUI : public CControlUI, public IMessageFilterUI
{
    friend class CActiveXCtrl;
    friend class CActiveXWnd;

public:
    CActiveXUI();
    ~CActiveXUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(const wchar_t* pstrName) override;

    HWND GetHostWindow() const;

    bool IsDelayCreate() const;
    // Turning the delay off creates a pending control at once.
    void SetDelayCreate(bool bDelayCreate = true);

    // A class id in braces, else a ProgID; at most 99 characters are read.
    bool CreateControl(const wchar_t* pstrCLSID);
    // Stores the class id for the next creation; true for any class id but
    // the all-zero one, whatever an immediate creation gave.
    bool CreateControl(const CLSID& clsid);
    // E_PENDING while no object exists.
    HRESULT GetControl(const IID& iid, void** ppRet);
    CLSID GetClisd() const;
    CUiString GetModuleName() const;
    // A module whose DllGetClassObject is asked before the registered class.
    void SetModuleName(const wchar_t* pstrText);

    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    // The first positioning creates a delayed control.
    void SetPos(RECT rc) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

    void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;

    // The input of a windowless control, registered while it is in-place
    // active.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

protected:
    virtual void ReleaseControl();
    virtual bool DoCreateControl();

    // Client site, initialisation, notification and in-place activation
    // of a newly created object.
    HRESULT ActivateObject(DWORD dwMiscStatus, IOleClientSite* pClientSite);
    void ShowHostWindow();
    // The point of a mouse message in the paint window's client area.
    POINT MessagePoint(UINT uMsg, LPARAM lParam) const;
    bool IsHit(UINT uMsg, LPARAM lParam) const;

    CLSID m_clsid;
    CUiString m_sModuleName;
    bool m_bCreated;
    bool m_bDelayCreate;
    IOleObject* m_pUnk;
    CActiveXCtrl* m_pControl;
    HWND m_hwndHost;
};

} // namespace Veneer
