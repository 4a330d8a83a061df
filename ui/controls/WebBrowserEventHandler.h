#pragma once
// What a browser control reports to the window that owns it: navigation
// events and the requests of the hosted document. Every operation has a
// harmless default, so an owner overrides only what it cares about.
#include "ui/base/UiBase.h"

#include <ole2.h>
#include <exdisp.h>
#include <mshtmhst.h>
#include <urlmon.h>

namespace Veneer {

class UILIB_API CWebBrowserEventHandler
{
public:
    // The VARIANT and VARIANT_BOOL pointers are those of the event's own
    // arguments: writing through them answers the browser, e.g. storing
    // VARIANT_TRUE through pCancel stops the navigation.
    virtual void BeforeNavigate2(IDispatch* pDisp, VARIANT*& url, VARIANT*& Flags, VARIANT*& TargetFrameName,
                                 VARIANT*& PostData, VARIANT*& Headers, VARIANT_BOOL*& Cancel);
    virtual void NavigateError(IDispatch* pDisp, VARIANT*& url, VARIANT*& TargetFrameName, VARIANT*& StatusCode,
                               VARIANT_BOOL*& Cancel);
    virtual void NavigateComplete2(IDispatch* pDisp, VARIANT*& url, const wchar_t* pstrControlName);
    virtual void ProgressChange(LONG nProgress, LONG nProgressMax);
    virtual void NewWindow3(IDispatch** pDisp, VARIANT_BOOL*& Cancel, DWORD dwFlags, BSTR bstrUrlContext, BSTR bstrUrl);
    virtual void CommandStateChange(long Command, VARIANT_BOOL Enable);

    // The document host's requests, answered as IDocHostUIHandler would.
    virtual HRESULT ShowContextMenu(DWORD dwID, POINT* pptPosition, IUnknown* pCommandTarget,
                                    IDispatch* pDispatchObjectHit);
    virtual HRESULT GetHostInfo(DOCHOSTUIINFO* pInfo);
    virtual HRESULT ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget,
                           IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDoc);
    virtual HRESULT HideUI();
    virtual HRESULT UpdateUI();
    virtual HRESULT EnableModeless(BOOL fEnable);
    virtual HRESULT OnDocWindowActivate(BOOL fActivate);
    virtual HRESULT OnFrameWindowActivate(BOOL fActivate);
    virtual HRESULT ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fFrameWindow);
    virtual HRESULT TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID);
    virtual HRESULT GetOptionKeyPath(LPOLESTR* pchKey, DWORD dwReserved);
    virtual HRESULT GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget);
    virtual HRESULT GetExternal(IDispatch** ppDispatch);
    virtual HRESULT TranslateUrl(DWORD dwTranslate, OLECHAR* pchURLIn, OLECHAR** ppchURLOut);
    virtual HRESULT FilterDataObject(IDataObject* pDO, IDataObject** ppDORet);
    virtual HRESULT Download(IMoniker* pmk, IBindCtx* pbc, DWORD dwBindVerb, LONG grfBINDF, BINDINFO* pBindInfo,
                             LPCOLESTR pszHeaders, LPCOLESTR pszRedir, UINT uiCP);
};

} // namespace Veneer
