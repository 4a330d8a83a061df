/*
 * Gives passive answers to browser events and to the calls a browser makes to its document host.
 * The event methods are empty and leave their arguments alone, so a cancel flag keeps the value it
 * arrived with. The host methods steer the browser through their return codes and keep no state
 * between calls.
 */
#include "ui/controls/WebBrowserEventHandler.h"

namespace Veneer {

void CWebBrowserEventHandler::BeforeNavigate2(IDispatch*, VARIANT*&, VARIANT*&, VARIANT*&, VARIANT*&, VARIANT*&,
                                              VARIANT_BOOL*&)
{}

void CWebBrowserEventHandler::NavigateError(IDispatch*, VARIANT*&, VARIANT*&, VARIANT*&, VARIANT_BOOL*&)
{}

void CWebBrowserEventHandler::NavigateComplete2(IDispatch*, VARIANT*&, const wchar_t*)
{}

void CWebBrowserEventHandler::ProgressChange(LONG, LONG)
{}

void CWebBrowserEventHandler::NewWindow3(IDispatch**, VARIANT_BOOL*&, DWORD, BSTR, BSTR)
{}

void CWebBrowserEventHandler::CommandStateChange(long, VARIANT_BOOL)
{}

// S_OK tells the browser that the menu was handled, so none is shown.
HRESULT CWebBrowserEventHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    // The flag is added to those already there, so the caller must have initialised the structure.
    if (pInfo) pInfo->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER;
    return S_OK;
}

HRESULT CWebBrowserEventHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                        IOleInPlaceUIWindow*)
{
    // S_FALSE says that the host shows no interface of its own, which leaves menus and toolbars to
    // the browser.
    return S_FALSE;
}

HRESULT CWebBrowserEventHandler::HideUI()
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::UpdateUI()
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::EnableModeless(BOOL)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::OnDocWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::OnFrameWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    // S_FALSE leaves the key to the browser; S_OK would claim it as handled, and the page would
    // not get it.
    return S_FALSE;
}

// The browser reads the key after a success, so it must not find garbage
// there: a null key means its own default.
HRESULT CWebBrowserEventHandler::GetOptionKeyPath(LPOLESTR* pchKey, DWORD)
{
    if (pchKey) *pchKey = nullptr;
    return S_OK;
}

HRESULT CWebBrowserEventHandler::GetDropTarget(IDropTarget*, IDropTarget**)
{
    // Declining lets the browser keep its own drop target.
    return E_NOTIMPL;
}

HRESULT CWebBrowserEventHandler::GetExternal(IDispatch** ppDispatch)
{
    // Scripts get no host object through window.external. The pointer is cleared although the call
    // fails, so the caller never holds an unset one.
    if (ppDispatch) *ppDispatch = nullptr;
    return E_NOTIMPL;
}

// A null result means "unchanged" to the browser.
HRESULT CWebBrowserEventHandler::TranslateUrl(DWORD, OLECHAR*, OLECHAR** ppchURLOut)
{
    if (ppchURLOut) *ppchURLOut = nullptr;
    return S_OK;
}

HRESULT CWebBrowserEventHandler::FilterDataObject(IDataObject*, IDataObject** ppDORet)
{
    // The null says that there is no replacement object, and keeps the caller from reading an
    // unset pointer after S_OK.
    if (ppDORet) *ppDORet = nullptr;
    return S_OK;
}

HRESULT CWebBrowserEventHandler::Download(IMoniker*, IBindCtx*, DWORD, LONG, BINDINFO*, LPCOLESTR, LPCOLESTR, UINT)
{
    return S_OK;
}

} // namespace Veneer
