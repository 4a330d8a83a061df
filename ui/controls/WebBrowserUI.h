#pragma once
// The Internet Explorer WebBrowser control as a toolkit control. Besides
// navigation it is the browser's event sink and the document's host: its UI
// handler, command target and service provider, all reported to one
// owner-supplied CWebBrowserEventHandler.
#include "ui/base/ComPtr.h"
#include "ui/controls/ActiveXUI.h"
#include "ui/controls/WebBrowserEventHandler.h"
#include "ui/core/UiListeners.h"
#include "ui/base/UiString.h"

#include <downloadmgr.h>
#include <exdisp.h>
#include <mshtml.h>
#include <mshtmhst.h>

namespace Veneer {

class UILIB_API CWebBrowserUI : public CActiveXUI,
                                public IDocHostUIHandler,
                                public IServiceProvider,
                                public IOleCommandTarget,
                                public IDispatch,
                                public ITranslateAccelerator,
                                public IDownloadManager
{
public:
    CWebBrowserUI();
    ~CWebBrowserUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(const wchar_t* pstrName) override;
    void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;
    // A new scale of the window reaches the loaded page as its zoom.
    void SetPos(RECT rc) override;

    void SetHomePage(const wchar_t* lpszUrl);
    const wchar_t* GetHomePage() const;
    void SetAutoNavigation(bool bAuto = true);
    bool IsAutoNavigation() const;
    // A null handler keeps the one already set.
    void SetWebBrowserEventHandler(CWebBrowserEventHandler* pEventHandler);

    void Navigate2(const wchar_t* lpszUrl);
    void NavigateUrl(const wchar_t* lpszUrl);
    void NavigateHomePage();
    void Refresh();
    void Refresh2(int Level);
    void GoBack();
    void GoForward();

    IWebBrowser2* GetWebBrowser2() const;
    // The document's window with a new reference, or null without one.
    IDispatch* GetHtmlWindow();

    static DISPID FindId(IDispatch* pObj, const wchar_t* pstrName);
    static HRESULT GetProperty(IDispatch* pObj, const wchar_t* pstrName, VARIANT* pValue);
    static HRESULT SetProperty(IDispatch* pObj, const wchar_t* pstrName, VARIANT* pValue);
    static HRESULT InvokeMethod(IDispatch* pObj, const wchar_t* pstrName, VARIANT* pVarResult, VARIANT* ps, int cArgs);

    // IUnknown, shared by every COM face of the control. The count never
    // deletes: the control tree owns the control.
    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;

    // IDispatch: the browser's events.
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
    STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHOD(Invoke)
    (DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
     EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    // IDocHostUIHandler
    STDMETHOD(ShowContextMenu)
    (DWORD dwID, POINT* pptPosition, IUnknown* pCommandTarget, IDispatch* pDispatchObjectHit) override;
    STDMETHOD(GetHostInfo)(DOCHOSTUIINFO* pInfo) override;
    STDMETHOD(ShowUI)
    (DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
     IOleInPlaceUIWindow* pDoc) override;
    STDMETHOD(HideUI)() override;
    STDMETHOD(UpdateUI)() override;
    STDMETHOD(EnableModeless)(BOOL fEnable) override;
    STDMETHOD(OnDocWindowActivate)(BOOL fActivate) override;
    STDMETHOD(OnFrameWindowActivate)(BOOL fActivate) override;
    STDMETHOD(ResizeBorder)(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fFrameWindow) override;
    STDMETHOD(TranslateAccelerator)(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
    STDMETHOD(GetOptionKeyPath)(LPOLESTR* pchKey, DWORD dwReserved) override;
    STDMETHOD(GetDropTarget)(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
    STDMETHOD(GetExternal)(IDispatch** ppDispatch) override;
    STDMETHOD(TranslateUrl)(DWORD dwTranslate, OLECHAR* pchURLIn, OLECHAR** ppchURLOut) override;
    STDMETHOD(FilterDataObject)(IDataObject* pDO, IDataObject** ppDORet) override;

    // IServiceProvider
    STDMETHOD(QueryService)(REFGUID guidService, REFIID riid, void** ppvObject) override;

    // IOleCommandTarget: script errors are swallowed, nothing else is known.
    STDMETHOD(QueryStatus)(const GUID* pguidCmdGroup, ULONG cCmds, OLECMD prgCmds[], OLECMDTEXT* pCmdText) override;
    STDMETHOD(Exec)
    (const GUID* pguidCmdGroup, DWORD nCmdID, DWORD nCmdexecopt, VARIANTARG* pvaIn, VARIANTARG* pvaOut) override;

    // ITranslateAccelerator: keys for the page while it has the focus.
    LRESULT TranslateAccelerator(MSG* pMsg) override;

    // IDownloadManager, handed out by QueryService.
    virtual HRESULT STDMETHODCALLTYPE Download(IMoniker* pmk, IBindCtx* pbc, DWORD dwBindVerb, LONG grfBINDF,
                                               BINDINFO* pBindInfo, LPCOLESTR pszHeaders, LPCOLESTR pszRedir,
                                               UINT uiCP) override;

protected:
    void ReleaseControl() override;
    bool DoCreateControl() override;

    HRESULT RegisterEventHandler(bool bAdvise);

    CComPtr<IWebBrowser2> m_webBrowser2;
    CComPtr<IHTMLWindow2> m_htmlWnd2;
    LONG m_dwRef;
    DWORD m_dwCookie;
    CUiString m_sHomePage;
    bool m_bAutoNavigate;
    CWebBrowserEventHandler* m_pWebBrowserEventHandler;

private:
    void DropEarlierBrowser();
    HRESULT OnEvent(DISPID dispIdMember, DISPPARAMS* pDispParams, VARIANT* pVarResult);
    void InstallUIHandler();
    void RestyleDocumentBody();
    bool HasKeyboardFocus() const;
    void ZoomToScale();

    // The zoom the loaded page was last given, in percent; 100 while no
    // page has been zoomed, which leaves an unscaled window's pages alone.
    int m_nZoomPercent = 100;
    bool m_bDocumentLoaded = false;
};

} // namespace Veneer
