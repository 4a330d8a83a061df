/*
 * Answers the browser control's questions about how a hosted page should look and behave. Most
 * answers are fixed: context menus are suppressed, while keys, URLs, drag data and registry
 * settings are left to the browser. Only GetHostInfo depends on the two flags taken by the
 * constructor, and only Exec hands its work on, to ExecDocHostCommand. Lifetime is by COM
 * reference counting, and the last Release deletes the object.
 */
#include "ui/controls/DocHostUIHandler.h"

#include "ui/controls/WebBrowserDocument.h"

namespace Veneer {

CDocHostUIHandler::CDocHostUIHandler(bool bBorder, bool bScrollBar)
    : m_dwRef(1),
      m_bBorder(bBorder),
      m_bScrollBar(bScrollBar)
{}

STDMETHODIMP CDocHostUIHandler::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    // IUnknown is inherited through both bases, so it must be answered through one fixed base: COM
    // compares IUnknown pointers to decide whether two interfaces belong to the same object.
    if (riid == IID_IUnknown || riid == IID_IDocHostUIHandler || riid == __uuidof(IDocHostUIHandler2)) {
        *ppvObject = static_cast<IDocHostUIHandler2*>(this);
    } else if (riid == IID_IOleCommandTarget) {
        *ppvObject = static_cast<IOleCommandTarget*>(this);
    } else {
        return E_NOINTERFACE;
    }
    // The caller receives a reference of its own and must release it. The E_NOINTERFACE path
    // returns earlier, with a null pointer and the count unchanged.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CDocHostUIHandler::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_dwRef));
}

STDMETHODIMP_(ULONG) CDocHostUIHandler::Release()
{
    // The new count is kept in a local because m_dwRef no longer exists once the object has
    // deleted itself.
    const LONG count = InterlockedDecrement(&m_dwRef);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

// S_OK: the menu counts as shown, so the browser shows none.
STDMETHODIMP CDocHostUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    return S_OK;
}

STDMETHODIMP CDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    if (!pInfo) return E_INVALIDARG;
    pInfo->cbSize = sizeof(DOCHOSTUIINFO);
    // Flags are added to those already in the structure, not assigned over them. With bBorder
    // false and bScrollBar true, the theme and no-3D-border flags are added and scrolling stays as
    // it was.
    pInfo->dwFlags |= DOCHOSTUIFLAG_THEME;
    if (!m_bBorder) pInfo->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER;
    if (!m_bScrollBar) pInfo->dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
    return S_OK;
}

STDMETHODIMP CDocHostUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                       IOleInPlaceUIWindow*)
{
    // S_FALSE tells the browser that the host showed no menus or toolbars of its own.
    return S_FALSE;
}

STDMETHODIMP CDocHostUIHandler::HideUI()
{
    return S_OK;
}

STDMETHODIMP CDocHostUIHandler::UpdateUI()
{
    return S_OK;
}

STDMETHODIMP CDocHostUIHandler::EnableModeless(BOOL)
{
    return S_OK;
}

STDMETHODIMP CDocHostUIHandler::OnDocWindowActivate(BOOL)
{
    return S_OK;
}

STDMETHODIMP CDocHostUIHandler::OnFrameWindowActivate(BOOL)
{
    return S_OK;
}

STDMETHODIMP CDocHostUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return S_OK;
}

STDMETHODIMP CDocHostUIHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    // S_FALSE means the host did not consume the key, so the browser goes on to process it.
    return S_FALSE;
}

// The browser's own registry settings apply.
STDMETHODIMP CDocHostUIHandler::GetOptionKeyPath(LPOLESTR* pchKey, DWORD)
{
    if (pchKey) *pchKey = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CDocHostUIHandler::GetOverrideKeyPath(LPOLESTR* pchKey, DWORD)
{
    if (pchKey) *pchKey = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CDocHostUIHandler::GetDropTarget(IDropTarget*, IDropTarget** ppDropTarget)
{
    if (ppDropTarget) *ppDropTarget = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CDocHostUIHandler::GetExternal(IDispatch** ppDispatch)
{
    // With no dispatch object given, scripts in the page get no host object through
    // window.external.
    if (ppDispatch) *ppDispatch = nullptr;
    return E_NOTIMPL;
}

// S_FALSE: the URL is not translated.
STDMETHODIMP CDocHostUIHandler::TranslateUrl(DWORD, OLECHAR*, OLECHAR** ppchURLOut)
{
    if (ppchURLOut) *ppchURLOut = nullptr;
    return S_FALSE;
}

STDMETHODIMP CDocHostUIHandler::FilterDataObject(IDataObject*, IDataObject** ppDORet)
{
    // The out pointer is cleared and S_FALSE reports that the data object was not replaced, so the
    // original stays in use.
    if (ppDORet) *ppDORet = nullptr;
    return S_FALSE;
}

STDMETHODIMP CDocHostUIHandler::QueryStatus(const GUID*, ULONG, OLECMD[], OLECMDTEXT*)
{
    return OLECMDERR_E_NOTSUPPORTED;
}

STDMETHODIMP CDocHostUIHandler::Exec(const GUID* pguidCmdGroup, DWORD nCmdID, DWORD, VARIANTARG* pvaIn,
                                     VARIANTARG* pvaOut)
{
    // The execution option is dropped; group, command and both arguments decide the result.
    return ExecDocHostCommand(pguidCmdGroup, nCmdID, pvaIn, pvaOut);
}

} // namespace Veneer
