#include "ui/controls/WebBrowserEventSinker.h"

#include "ui/controls/ControlUI.h"
#include "ui/controls/DocHostUIHandler.h"
#include "ui/controls/WebBrowserDocument.h"
#include "ui/controls/WebBrowserEventArgs.h"
#include "ui/core/PaintManagerUI.h"

#include <mshtml.h>
#include <mshtmhst.h>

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
      m_pConnectionPoint(nullptr),
      m_dwCookie(0),
      m_bBorder(false),
      m_bScrollBar(false),
      m_bNavigateError(false)
{
}

WebBrowserEventSinker::~WebBrowserEventSinker()
{
    if (m_pConnectionPoint) m_pConnectionPoint->Release();
}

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
    if (!pBrowser || m_pConnectionPoint) return false;
    IConnectionPointContainer* pContainer = nullptr;
    pBrowser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer));
    if (!pContainer) return false;
    IConnectionPoint* pPoint = nullptr;
    if (FAILED(pContainer->FindConnectionPoint(DIID_DWebBrowserEvents2, &pPoint))) pPoint = nullptr;
    pContainer->Release();
    if (!pPoint) return false;
    if (FAILED(pPoint->Advise(static_cast<IDispatch*>(this), &m_dwCookie))) {
        pPoint->Release();
        m_dwCookie = 0;
        return false;
    }
    m_pConnectionPoint = pPoint;
    return true;
}

void WebBrowserEventSinker::Unadvise()
{
    m_pOwner = nullptr;
    if (!m_pConnectionPoint) return;
    IConnectionPoint* pPoint = m_pConnectionPoint;
    m_pConnectionPoint = nullptr;
    pPoint->Unadvise(m_dwCookie);
    pPoint->Release();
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
        if (!HasEventArgs(pDispParams, 2)) return DISP_E_BADPARAMCOUNT;
        OnNavigateComplete2(EventDispatchArg(*pDispParams, 1));
        return S_OK;
    case kDocumentComplete:
        if (!HasEventArgs(pDispParams, 2)) return DISP_E_BADPARAMCOUNT;
        OnDocumentComplete(EventDispatchArg(*pDispParams, 1), EventBstrArg(*pDispParams, 0));
        return S_OK;
    case kNavigateError:
        m_bNavigateError = true;
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

void WebBrowserEventSinker::OnNavigateComplete2(IDispatch* pFrame)
{
    IDispatch* pDocument = BrowserDocument(pFrame);
    if (!pDocument) return;
    ICustomDoc* pCustomDoc = nullptr;
    pDocument->QueryInterface(__uuidof(ICustomDoc), reinterpret_cast<void**>(&pCustomDoc));
    pDocument->Release();
    if (!pCustomDoc) return;
    CDocHostUIHandler* pHandler = new CDocHostUIHandler(m_bBorder, m_bScrollBar);
    pCustomDoc->SetUIHandler(pHandler);
    pHandler->Release();
    pCustomDoc->Release();
}

void WebBrowserEventSinker::OnDocumentComplete(IDispatch* pFrame, BSTR bstrUrl)
{
    RestyleBody(pFrame);
    if (bstrUrl && wcscmp(bstrUrl, L"about:blank") == 0) return;
    NotifyComplete(bstrUrl);
    m_bNavigateError = false;
}

void WebBrowserEventSinker::RestyleBody(IDispatch* pFrame)
{
    IDispatch* pDocument = BrowserDocument(pFrame);
    IHTMLElement* pBody = DocumentBody(pDocument);
    if (pDocument) pDocument->Release();
    if (!pBody) return;
    IHTMLBodyElement* pBodyElement = nullptr;
    pBody->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&pBodyElement));
    if (pBodyElement) {
        IHTMLStyle* pStyle = nullptr;
        if (FAILED(pBody->get_style(&pStyle))) pStyle = nullptr;
        if (!m_bBorder && pStyle) SetStyleText(pStyle, &IHTMLStyle::put_border, L"none");
        if (!m_bScrollBar) {
            SetBodyScroll(pBodyElement, L"no");
            if (pStyle) SetStyleText(pStyle, &IHTMLStyle::put_overflow, L"hidden");
        }
        if (pStyle) pStyle->Release();
        pBodyElement->Release();
    }
    pBody->Release();
}

// The owner's window gets the URL as 8-bit text, valid during the
// notification only.
void WebBrowserEventSinker::NotifyComplete(BSTR bstrUrl)
{
    CPaintManagerUI* pManager = m_pOwner ? m_pOwner->GetManager() : nullptr;
    if (!pManager) return;
    const wchar_t* url = bstrUrl ? bstrUrl : L"";
    const int size = WideCharToMultiByte(CP_ACP, 0, url, -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> text(size > 0 ? size : 1, '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, url, -1, text.data(), size, nullptr, nullptr);
    pManager->SendNotify(m_pOwner, L"HTML_COMPLETE", reinterpret_cast<WPARAM>(text.data()),
                         m_bNavigateError ? 1 : 0);
}

} // namespace Veneer
