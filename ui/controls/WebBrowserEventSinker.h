#pragma once
// CWebBrowser2UI's subscriber to the browser's DWebBrowserEvents2: it gives
// every navigated frame a CDocHostUIHandler, restyles loaded pages, and
// tells the owner's window "HTML_COMPLETE" when a page has loaded.
#include "ui/base/ComPtr.h"
#include "ui/base/UiBase.h"

#include <ole2.h>
#include <exdisp.h>

namespace Veneer {

class CControlUI;

class UILIB_API WebBrowserEventSinker : public IDispatch
{
public:
    // The object starts with one reference, its creator's.
    explicit WebBrowserEventSinker(CControlUI* pOwner);

    void SetBorder(bool bBorder);
    void SetScrollBar(bool bScrollBar);

    // Subscribes to the browser's events; false when the browser has no
    // connection point for them. One subscription at a time.
    bool Advise(IWebBrowser2* pBrowser);
    // Ends the subscription and forgets the owner: events that still arrive
    // are not reported.
    void Unadvise();

    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;

    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
    STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHOD(Invoke)
    (DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
     EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

private:
    // Deleted through Release only.
    virtual ~WebBrowserEventSinker() = default;

    void OnNavigateComplete2(IDispatch* pFrame);
    void OnDocumentComplete(IDispatch* pFrame, BSTR bstrUrl);
    void RestyleBody(IDispatch* pFrame);
    void NotifyComplete(BSTR bstrUrl);

    LONG m_dwRef;
    CControlUI* m_pOwner;
    CComPtr<IConnectionPoint> m_connectionPoint;
    DWORD m_dwCookie;
    bool m_bBorder;
    bool m_bScrollBar;
    bool m_bNavigateError;
};

} // namespace Veneer
