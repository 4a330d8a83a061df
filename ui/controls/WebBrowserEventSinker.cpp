/*
 * Connects a reference-counted sink to one browser and reacts to three of its events. Invoke
 * checks the arguments and passes them on: a finished navigation gives the frame's document a UI
 * handler, and a completed document has its body restyled and is then reported to the owner's
 * window. A navigation error is only remembered and goes out with the next report. The border and
 * scroll bar settings are shared by the UI handler and the restyling. Advise comes first, and
 * Unadvise must run before the owner goes away, since the owner is held as a plain pointer.
 */
#include "ui/controls/WebBrowserEventSinker.h"

#include "ui/controls/ControlUI.h"
#include "ui/controls/DocHostUIHandler.h"
#include "ui/controls/WebBrowserDocument.h"
#include "ui/controls/WebBrowserEventArgs.h"
#include "ui/core/PaintManagerUI.h"

#include <mshtml.h>
#include <mshtmhst.h>

#include <utility>
#include <vector>

namespace Veneer {

namespace {

const DISPID kNavigateComplete2 = 252;
const DISPID kDocumentComplete = 259;
const DISPID kNavigateError = 271;

} // namespace

WebBrowserEventSinker::WebBrowserEventSinker(CControlUI* pOwner)
    : m_dwRef(1),
      m_pOwner(pOwner),
      m_dwCookie(0),
      m_bBorder(false),
      m_bScrollBar(false),
      m_bNavigateError(false)
{}

// The setting is read when a page navigates and again when it completes, so a change reaches pages
// loaded afterwards, not the one on show.
void WebBrowserEventSinker::SetBorder(bool bBorder)
{
    m_bBorder = bBorder;
}

void WebBrowserEventSinker::SetScrollBar(bool bScrollBar)
{
    m_bScrollBar = bScrollBar;
}

bool WebBrowserEventSinker::Advise(IWebBrowser2* pBrowser)
{
    // A second call while connected is refused, because m_dwCookie can hold the cookie of one
    // connection only.
    if (!pBrowser || m_connectionPoint) return false;
    CComPtr<IConnectionPointContainer> container;
    pBrowser->QueryInterface(IID_IConnectionPointContainer, container.OutVoid());
    if (!container) return false;
    CComPtr<IConnectionPoint> point;
    point.Received(container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Out()));
    if (!point) return false;
    if (FAILED(point->Advise(static_cast<IDispatch*>(this), &m_dwCookie))) {
        m_dwCookie = 0;
        return false;
    }
    m_connectionPoint = std::move(point);
    return true;
}

void WebBrowserEventSinker::Unadvise()
{
    // Cleared even when there is no connection, so that NotifyComplete finds no manager for a late
    // event.
    m_pOwner = nullptr;
    // Taken out first: ending the connection may call back into us.
    const CComPtr<IConnectionPoint> point = std::move(m_connectionPoint);
    if (!point) return;
    // This gives up the connection's reference to this object. The caller needs one of its own
    // across the call, as m_dwCookie is still written afterwards.
    point->Unadvise(m_dwCookie);
    m_dwCookie = 0;
}

STDMETHODIMP WebBrowserEventSinker::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != DIID_DWebBrowserEvents2) return E_NOINTERFACE;
    *ppvObject = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) WebBrowserEventSinker::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_dwRef));
}

STDMETHODIMP_(ULONG) WebBrowserEventSinker::Release()
{
    const LONG count = InterlockedDecrement(&m_dwRef);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP WebBrowserEventSinker::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo) *pctinfo = 0;
    return E_NOTIMPL;
}

STDMETHODIMP WebBrowserEventSinker::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP WebBrowserEventSinker::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP WebBrowserEventSinker::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD, DISPPARAMS* pDispParams,
                                           VARIANT*, EXCEPINFO*, UINT*)
{
    if (riid != IID_NULL) return E_INVALIDARG;
    switch (dispIdMember) {
    case kNavigateComplete2:
        // Event arguments arrive last first: of the two here, index 1 is the frame and index 0 the
        // URL.
        if (!HasEventArgs(pDispParams, 2)) return DISP_E_BADPARAMCOUNT;
        OnNavigateComplete2(EventDispatchArg(*pDispParams, 1));
        return S_OK;
    case kDocumentComplete:
        if (!HasEventArgs(pDispParams, 2)) return DISP_E_BADPARAMCOUNT;
        OnDocumentComplete(EventDispatchArg(*pDispParams, 1), EventBstrArg(*pDispParams, 0));
        return S_OK;
    case kNavigateError:
        // Kept until the next completed page other than about:blank: NotifyComplete sends it as 1,
        // and OnDocumentComplete then clears it.
        m_bNavigateError = true;
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

void WebBrowserEventSinker::OnNavigateComplete2(IDispatch* pFrame)
{
    const CComPtr<IDispatch> document = BrowserDocument(pFrame);
    if (!document) return;
    CComPtr<ICustomDoc> customDoc;
    document->QueryInterface(__uuidof(ICustomDoc), customDoc.OutVoid());
    if (!customDoc) return;
    // The handler is made with one reference, ours.
    const auto handler = CComPtr<CDocHostUIHandler>::Attach(new CDocHostUIHandler(m_bBorder, m_bScrollBar));
    customDoc->SetUIHandler(handler.Get());
}

void WebBrowserEventSinker::OnDocumentComplete(IDispatch* pFrame, BSTR bstrUrl)
{
    RestyleBody(pFrame);
    // The blank page is restyled but not reported, and a pending error flag stays set for the page
    // after it.
    if (bstrUrl && wcscmp(bstrUrl, L"about:blank") == 0) return;
    NotifyComplete(bstrUrl);
    m_bNavigateError = false;
}

void WebBrowserEventSinker::RestyleBody(IDispatch* pFrame)
{
    const CComPtr<IHTMLElement> body = DocumentBody(BrowserDocument(pFrame).Get());
    if (!body) return;
    CComPtr<IHTMLBodyElement> bodyElement;
    body->QueryInterface(IID_IHTMLBodyElement, bodyElement.OutVoid());
    if (!bodyElement) return;
    CComPtr<IHTMLStyle> style;
    style.Received(body->get_style(style.Out()));
    if (!m_bBorder && style) SetStyleText(style.Get(), &IHTMLStyle::put_border, L"none");
    if (!m_bScrollBar) {
        SetBodyScroll(bodyElement.Get(), L"no");
        if (style) SetStyleText(style.Get(), &IHTMLStyle::put_overflow, L"hidden");
    }
}

// The owner's window gets the URL as 8-bit text, valid during the
// notification only.
void WebBrowserEventSinker::NotifyComplete(BSTR bstrUrl)
{
    CPaintManagerUI* pManager = m_pOwner ? m_pOwner->GetManager() : nullptr;
    if (!pManager) return;
    const wchar_t* url = bstrUrl ? bstrUrl : L"";
    // The length of -1 makes the size include the terminator: L"abc" gives 4. A failed conversion
    // gives 0, and a single zero byte then stands for an empty text.
    const int size = WideCharToMultiByte(CP_ACP, 0, url, -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> text(size > 0 ? size : 1, '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, url, -1, text.data(), size, nullptr, nullptr);
    pManager->SendNotify(m_pOwner, L"HTML_COMPLETE", reinterpret_cast<WPARAM>(text.data()), m_bNavigateError ? 1 : 0);
}

} // namespace Veneer
