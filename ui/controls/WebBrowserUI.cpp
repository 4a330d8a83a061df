/*
 * Hosts the system's web browser as a control of a window and stands between it and an optional
 * event handler. DoCreateControl builds the browser, may open the home page and subscribes to the
 * events; these arrive at Invoke, and OnEvent unpacks them for the handler. A finished navigation
 * makes this object the UI host of the document, and a completed document loses its scroll bars
 * and border and is zoomed to the window's scale. Host requests such as menus and shortcuts go on
 * to the handler, or get a fixed answer without one. COM references are counted but never delete
 * the control.
 */
#include "ui/controls/WebBrowserUI.h"

#include "ui/controls/WebBrowserDocument.h"
#include "ui/controls/WebBrowserEventArgs.h"
#include "ui/core/PaintManagerUI.h"

namespace Veneer {

namespace {

const CLSID kWebBrowserClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

// DWebBrowserEvents2 and the ambient property the browser asks its host.
const DISPID kStatusTextChange = 102;
const DISPID kCommandStateChange = 105;
const DISPID kBeforeNavigate2 = 250;
const DISPID kNavigateComplete2 = 252;
const DISPID kDocumentComplete = 259;
const DISPID kNavigateError = 271;
const DISPID kNewWindow3 = 273;
const DISPID kAmbientDownloadControl = -5512;
// Together 0x30, which OnEvent hands to the browser as the whole answer: kinds of content without
// a bit here, such as background sounds, are not enabled.
const LONG kDownloadImagesAndVideos = 0x10 | 0x20;

const LCID kSystemLocale = 2048;

// Looks the name up on every call, so nothing about pObj is cached. A name the object does not
// know, like a null pObj, ends as E_FAIL before anything is invoked.
HRESULT InvokeById(IDispatch* pObj, const wchar_t* pstrName, WORD wFlags, DISPPARAMS* params, VARIANT* pResult)
{
    const DISPID id = CWebBrowserUI::FindId(pObj, pstrName);
    if (id == -1) return E_FAIL;
    return pObj->Invoke(id, IID_NULL, kSystemLocale, wFlags, params, pResult, nullptr, nullptr);
}

} // namespace

CWebBrowserUI::CWebBrowserUI()
    : m_dwRef(0),
      m_dwCookie(0),
      m_bAutoNavigate(false),
      m_pWebBrowserEventHandler(nullptr)
{
    m_clsid = kWebBrowserClsid;
}

CWebBrowserUI::~CWebBrowserUI()
{
    // Inside a destructor the call reaches this class's own version, which ends the event
    // connection before the base class is torn down.
    ReleaseControl();
}

const wchar_t* CWebBrowserUI::GetClass() const
{
    return L"WebBrowserUI";
}

void* CWebBrowserUI::GetInterface(const wchar_t* pstrName)
{
    // The cast matters: the result travels as void*, and with several base classes the address has
    // to be the one a CWebBrowserUI* expects when the caller casts it back.
    if (pstrName && wcscmp(pstrName, L"WebBrowser") == 0) return static_cast<CWebBrowserUI*>(this);
    return CActiveXUI::GetInterface(pstrName);
}

void CWebBrowserUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (wcscmp(pstrName, L"homepage") == 0) {
        m_sHomePage = pstrValue;
    } else if (wcscmp(pstrName, L"autonavi") == 0) {
        // Only the exact text "true" turns it on; "TRUE" or "1" turns it off.
        SetAutoNavigation(wcscmp(pstrValue, L"true") == 0);
    } else {
        CActiveXUI::SetAttribute(pstrName, pstrValue);
    }
}

void CWebBrowserUI::SetHomePage(const wchar_t* lpszUrl)
{
    // The URL goes in as an argument, not as the format, so that an escape such as %20 in it stays
    // as written.
    m_sHomePage.Format(L"%s", lpszUrl ? lpszUrl : L"");
}

const wchar_t* CWebBrowserUI::GetHomePage() const
{
    return m_sHomePage.GetData();
}

void CWebBrowserUI::SetAutoNavigation(bool bAuto)
{
    m_bAutoNavigate = bAuto;
}

bool CWebBrowserUI::IsAutoNavigation() const
{
    return m_bAutoNavigate;
}

void CWebBrowserUI::SetWebBrowserEventHandler(CWebBrowserEventHandler* pEventHandler)
{
    // Null is ignored, so a handler stays until another replaces it. It is held as a plain pointer
    // and has to outlive its use here.
    if (pEventHandler) m_pWebBrowserEventHandler = pEventHandler;
}

// An empty text is no URL: the browser would take it for a blank page.
void CWebBrowserUI::Navigate2(const wchar_t* lpszUrl)
{
    if (!lpszUrl || !*lpszUrl || !m_webBrowser2) return;
    VARIANT url;
    url.vt = VT_BSTR;
    // The browser takes the URL as a VARIANT. Its string remains ours during the call, and
    // VariantClear frees it afterwards.
    url.bstrVal = SysAllocString(lpszUrl);
    if (!url.bstrVal) return;
    m_webBrowser2->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
    VariantClear(&url);
}

void CWebBrowserUI::NavigateUrl(const wchar_t* lpszUrl)
{
    if (!lpszUrl || !*lpszUrl || !m_webBrowser2) return;
    BSTR url = SysAllocString(lpszUrl);
    if (!url) return;
    m_webBrowser2->Navigate(url, nullptr, nullptr, nullptr, nullptr);
    SysFreeString(url);
}

void CWebBrowserUI::NavigateHomePage()
{
    if (!m_sHomePage.IsEmpty()) NavigateUrl(m_sHomePage);
}

void CWebBrowserUI::Refresh()
{
    if (m_webBrowser2) m_webBrowser2->Refresh();
}

void CWebBrowserUI::Refresh2(int Level)
{
    if (!m_webBrowser2) return;
    VARIANT level;
    level.vt = VT_I4;
    level.lVal = Level;
    m_webBrowser2->Refresh2(&level);
}

void CWebBrowserUI::GoBack()
{
    if (m_webBrowser2) m_webBrowser2->GoBack();
}

void CWebBrowserUI::GoForward()
{
    if (m_webBrowser2) m_webBrowser2->GoForward();
}

IWebBrowser2* CWebBrowserUI::GetWebBrowser2() const
{
    return m_webBrowser2.Get();
}

// Goes from the browser through its document to the window object. The reference returned belongs
// to the caller, who has to release it. Null means that a step on the way failed, for instance
// because there is no document yet.
IDispatch* CWebBrowserUI::GetHtmlWindow()
{
    if (!m_webBrowser2) return nullptr;
    CComPtr<IDispatch> docDisp;
    if (FAILED(m_webBrowser2->get_Document(docDisp.Out())) || !docDisp) return nullptr;
    CComPtr<IHTMLDocument2> doc;
    const HRESULT hr = docDisp->QueryInterface(IID_IHTMLDocument2, doc.OutVoid());
    if (FAILED(hr) || !doc) return nullptr;

    // The field keeps the latest window only; an earlier one is let go.
    doc->get_parentWindow(m_htmlWnd2.Out());
    if (!m_htmlWnd2) return nullptr;

    IDispatch* pWindow = nullptr;
    if (FAILED(m_htmlWnd2->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pWindow)))) return nullptr;
    return pWindow;
}

DISPID CWebBrowserUI::FindId(IDispatch* pObj, const wchar_t* pstrName)
{
    if (!pObj || !pstrName) return -1;
    DISPID id = -1;
    // GetIDsOfNames asks for a non-const name but only reads it, which is what makes the cast
    // acceptable.
    LPOLESTR name = const_cast<LPOLESTR>(pstrName);
    if (FAILED(pObj->GetIDsOfNames(IID_NULL, &name, 1, kSystemLocale, &id))) return -1;
    return id;
}

// A string or object read this way belongs to the caller, who has to clear pValue afterwards.
HRESULT CWebBrowserUI::GetProperty(IDispatch* pObj, const wchar_t* pstrName, VARIANT* pValue)
{
    DISPPARAMS params = {nullptr, nullptr, 0, 0};
    return InvokeById(pObj, pstrName, DISPATCH_PROPERTYGET, &params, pValue);
}

HRESULT CWebBrowserUI::SetProperty(IDispatch* pObj, const wchar_t* pstrName, VARIANT* pValue)
{
    // A property put names its one argument DISPID_PROPERTYPUT, or the
    // object may refuse it; the value is the only positional argument.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {pValue, &named, 1, 1};
    if (!pValue) return E_POINTER;
    return InvokeById(pObj, pstrName, DISPATCH_PROPERTYPUT, &params, nullptr);
}

// The arguments in ps are passed on as they lie, and IDispatch expects the last one first: for a
// call with the arguments 1, 2 the array holds 2 at index 0 and 1 at index 1. They stay the
// caller's to clear.
HRESULT CWebBrowserUI::InvokeMethod(IDispatch* pObj, const wchar_t* pstrName, VARIANT* pVarResult, VARIANT* ps,
                                    int cArgs)
{
    if (cArgs < 0 || (cArgs > 0 && !ps)) return E_INVALIDARG;
    DISPPARAMS params = {ps, nullptr, static_cast<UINT>(cArgs), 0};
    return InvokeById(pObj, pstrName, DISPATCH_METHOD, &params, pVarResult);
}

bool CWebBrowserUI::DoCreateControl()
{
    // Has to come before the base class creates anything: the old connection can be ended only
    // while the old browser object is still held.
    DropEarlierBrowser();
    if (!CActiveXUI::DoCreateControl()) return false;
    // Through this registration key messages reach TranslateAccelerator(MSG*); ReleaseControl
    // takes it back.
    if (m_pManager) m_pManager->AddTranslateAccelerator(this);
    // Needed before the home page is opened, because Navigate2 does nothing while m_webBrowser2 is
    // empty.
    GetControl(IID_IWebBrowser2, m_webBrowser2.OutVoid());
    if (m_bAutoNavigate && !m_sHomePage.IsEmpty()) {
        Navigate2(L"about:blank");
        Navigate2(m_sHomePage);
    }
    RegisterEventHandler(true);
    return true;
}

// ReleaseControl keeps the object for the destructor, so a second creation
// has to let go of the first browser itself.
void CWebBrowserUI::DropEarlierBrowser()
{
    if (!m_pUnk) return;
    // The order counts. The event connection is ended through the object still held, then our own
    // interface pointer goes, and the base class lets go of the object last.
    ReleaseControl();
    m_webBrowser2.Reset();
    CActiveXUI::ReleaseControl();
}

// Undoes what DoCreateControl set up around the browser but leaves m_webBrowser2 filled. It may
// run again, or without a browser: RegisterEventHandler then fails or finds no cookie, and its
// result is not used.
void CWebBrowserUI::ReleaseControl()
{
    m_bCreated = false;
    if (m_pManager) m_pManager->RemoveTranslateAccelerator(this);
    RegisterEventHandler(false);
}

// Connects or disconnects, looking the connection point up afresh each time instead of keeping it.
// A cookie of 0 stands for "not connected", so repeating a call in either direction changes
// nothing and returns the success of the lookup.
HRESULT CWebBrowserUI::RegisterEventHandler(bool bAdvise)
{
    CComPtr<IWebBrowser2> browser;
    HRESULT hr = GetControl(IID_IWebBrowser2, browser.OutVoid());
    if (FAILED(hr) || !browser) return FAILED(hr) ? hr : E_NOINTERFACE;
    CComPtr<IConnectionPointContainer> container;
    hr = browser->QueryInterface(IID_IConnectionPointContainer, container.OutVoid());
    if (FAILED(hr) || !container) return FAILED(hr) ? hr : E_NOINTERFACE;
    CComPtr<IConnectionPoint> point;
    hr = container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Out());
    if (FAILED(hr) || !point) return FAILED(hr) ? hr : E_NOINTERFACE;

    if (bAdvise) {
        // Advising twice would leave the first connection without a cookie
        // to end it with.
        if (m_dwCookie == 0) hr = point->Advise(static_cast<IDispatch*>(this), &m_dwCookie);
    } else if (m_dwCookie != 0) {
        hr = point->Unadvise(m_dwCookie);
        m_dwCookie = 0;
    }
    return hr;
}

// ---- IUnknown ----------------------------------------------------------------

STDMETHODIMP CWebBrowserUI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    // Several bases derive from IUnknown, but COM identifies an object by its IUnknown pointer,
    // which has to be the same for every request. One fixed base, IDocHostUIHandler, therefore
    // provides it.
    if (riid == IID_IUnknown || riid == IID_IDocHostUIHandler) {
        *ppvObject = static_cast<IDocHostUIHandler*>(this);
    } else if (riid == IID_IDispatch) {
        *ppvObject = static_cast<IDispatch*>(this);
    } else if (riid == IID_IServiceProvider) {
        *ppvObject = static_cast<IServiceProvider*>(this);
    } else if (riid == IID_IOleCommandTarget) {
        *ppvObject = static_cast<IOleCommandTarget*>(this);
    } else if (riid == __uuidof(IDownloadManager)) {
        *ppvObject = static_cast<IDownloadManager*>(this);
    }
    if (!*ppvObject) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CWebBrowserUI::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_dwRef));
}

STDMETHODIMP_(ULONG) CWebBrowserUI::Release()
{
    // Reaching 0 deletes nothing, so a COM reference does not keep the control alive. That is why
    // the event connection has to be ended before the control is destroyed.
    return static_cast<ULONG>(InterlockedDecrement(&m_dwRef));
}

// ---- IDispatch: the browser's events -------------------------------------------

STDMETHODIMP CWebBrowserUI::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo) *pctinfo = 0;
    return E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD, DISPPARAMS* pDispParams,
                                   VARIANT* pVarResult, EXCEPINFO*, UINT*)
{
    if (riid != IID_NULL) return E_INVALIDARG;
    return OnEvent(dispIdMember, pDispParams, pVarResult);
}

// Arguments lie in rgvarg last first, so the highest index is the event's first argument. Their
// number is checked before the handler, so a call with too few fails even when no handler is set.
HRESULT CWebBrowserUI::OnEvent(DISPID dispIdMember, DISPPARAMS* pDispParams, VARIANT* pVarResult)
{
    CWebBrowserEventHandler* pHandler = m_pWebBrowserEventHandler;
    // Declared outside the switch so that a pointer to it stays valid while the handler runs.
    // Nothing reads it afterwards.
    VARIANT_BOOL spareCancel = VARIANT_FALSE;
    switch (dispIdMember) {
    case kStatusTextChange:
        return S_OK;
    case kCommandStateChange: {
        if (!HasEventArgs(pDispParams, 2)) return DISP_E_BADPARAMCOUNT;
        if (!pHandler) return S_OK;
        const VARIANT command = EventNumberArg(*pDispParams, 1, VT_I4);
        const VARIANT enable = EventNumberArg(*pDispParams, 0, VT_BOOL);
        // An argument that does not come back in the type asked for is reported as 0 or
        // VARIANT_FALSE instead of failing the event.
        pHandler->CommandStateChange(command.vt == VT_I4 ? command.lVal : 0,
                                     enable.vt == VT_BOOL ? enable.boolVal : VARIANT_FALSE);
        return S_OK;
    }
    case kBeforeNavigate2: {
        if (!HasEventArgs(pDispParams, 7)) return DISP_E_BADPARAMCOUNT;
        if (!pHandler) return S_OK;
        DISPPARAMS& p = *pDispParams;
        // The indexes run against the handler's parameter order: of seven arguments, 6 is the
        // object that navigates, 5 the URL, and so on down to 0, the cancel flag.
        VARIANT* url = EventVariantRefArg(p, 5);
        VARIANT* flags = EventVariantRefArg(p, 4);
        VARIANT* frame = EventVariantRefArg(p, 3);
        VARIANT* postData = EventVariantRefArg(p, 2);
        VARIANT* headers = EventVariantRefArg(p, 1);
        VARIANT_BOOL* cancel = EventBoolRefArg(p, 0, &spareCancel);
        pHandler->BeforeNavigate2(EventDispatchArg(p, 6), url, flags, frame, postData, headers, cancel);
        return S_OK;
    }
    case kNavigateComplete2: {
        // Stands before the checks because the document needs its UI host whether or not a handler
        // is set. The host belongs to the document, not to the browser, so it is installed again
        // after each navigation.
        InstallUIHandler();
        if (!HasEventArgs(pDispParams, 2)) return DISP_E_BADPARAMCOUNT;
        if (!pHandler) return S_OK;
        VARIANT* url = EventVariantRefArg(*pDispParams, 0);
        // The local keeps the text behind GetData valid until the handler returns.
        const CUiString sName = GetName();
        pHandler->NavigateComplete2(EventDispatchArg(*pDispParams, 1), url, sName.GetData());
        return S_OK;
    }
    case kDocumentComplete:
        RestyleDocumentBody();
        // From here on SetPos may zoom too; until a first document has completed it leaves the
        // zoom alone.
        m_bDocumentLoaded = true;
        ZoomToScale();
        return S_OK;
    case kNavigateError: {
        if (!HasEventArgs(pDispParams, 5)) return DISP_E_BADPARAMCOUNT;
        if (!pHandler) return S_OK;
        DISPPARAMS& p = *pDispParams;
        VARIANT* url = EventVariantRefArg(p, 3);
        VARIANT* frame = EventVariantRefArg(p, 2);
        VARIANT* status = EventVariantRefArg(p, 1);
        VARIANT_BOOL* cancel = EventBoolRefArg(p, 0, &spareCancel);
        pHandler->NavigateError(EventDispatchArg(p, 4), url, frame, status, cancel);
        return S_OK;
    }
    case kNewWindow3: {
        if (!HasEventArgs(pDispParams, 5)) return DISP_E_BADPARAMCOUNT;
        if (!pHandler) return S_OK;
        DISPPARAMS& p = *pDispParams;
        // A window handed out through the spare slot is let go with it.
        CComPtr<IDispatch> spareWindow;
        // The event's own slot is used only if the argument really is a by-reference object
        // pointer and not null. A window the handler stores there goes back to the browser.
        IDispatch** ppWindow = p.rgvarg[4].vt == (VT_DISPATCH | VT_BYREF) && p.rgvarg[4].ppdispVal
                                   ? p.rgvarg[4].ppdispVal
                                   : spareWindow.Out();
        VARIANT_BOOL* cancel = EventBoolRefArg(p, 3, &spareCancel);
        const VARIANT flags = EventNumberArg(p, 2, VT_UI4);
        pHandler->NewWindow3(ppWindow, cancel, flags.vt == VT_UI4 ? flags.ulVal : 0, EventBstrArg(p, 1),
                             EventBstrArg(p, 0));
        return S_OK;
    }
    case kAmbientDownloadControl:
        if (pVarResult) {
            // The result slot may hold anything on entry, so it is initialised and not cleared:
            // clearing could free a string or object that was never there.
            VariantInit(pVarResult);
            pVarResult->vt = VT_I4;
            pVarResult->lVal = kDownloadImagesAndVideos;
        }
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

// Takes the document of the browser itself, not that of the frame named in the event. A document
// without ICustomDoc is left with the browser's own behaviour.
void CWebBrowserUI::InstallUIHandler()
{
    if (!m_webBrowser2) return;
    CComPtr<IDispatch> docDisp;
    if (FAILED(m_webBrowser2->get_Document(docDisp.Out())) || !docDisp) return;
    CComPtr<ICustomDoc> customDoc;
    if (SUCCEEDED(docDisp->QueryInterface(__uuidof(ICustomDoc), customDoc.OutVoid())) && customDoc)
        customDoc->SetUIHandler(static_cast<IDocHostUIHandler*>(this));
}

void CWebBrowserUI::SetPos(RECT rc)
{
    CActiveXUI::SetPos(rc);
    // Zooms only when the scale has changed, not on each move: going from 100 to 150 percent calls
    // ZoomToScale, which records 150, and later moves at 150 do nothing.
    if (m_bDocumentLoaded && GetDpiScale().Percent() != m_nZoomPercent) ZoomToScale();
}

// Pages are laid out in CSS pixels of 96 to the inch: zoomed by the window's
// scale, a page fits the rectangle it was made for, as the window's own
// drawing does. A page that follows the scale of an earlier one is zoomed
// again, since the browser may keep or drop a zoom across navigations.
void CWebBrowserUI::ZoomToScale()
{
    const int percent = GetDpiScale().Percent();
    // At 100 percent nothing is sent unless another zoom went before. After 150 the field still
    // holds 150, so a return to 100 is sent. At 150 each completed page is zoomed again although
    // the two numbers match.
    if (!m_webBrowser2 || (percent == 100 && m_nZoomPercent == 100)) return;
    VARIANT zoom;
    ::VariantInit(&zoom);
    zoom.vt = VT_I4;
    zoom.lVal = percent;
    m_webBrowser2->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &zoom, nullptr);
    m_nZoomPercent = percent;
}

// Pages show in a fixed rectangle of the window: scroll bars and borders
// would only show the seams.
void CWebBrowserUI::RestyleDocumentBody()
{
    if (!m_webBrowser2) return;
    CComPtr<IDispatch> document;
    document.Received(m_webBrowser2->get_Document(document.Out()));
    const CComPtr<IHTMLElement> body = DocumentBody(document.Get());
    if (!body) return;

    CComPtr<IHTMLBodyElement> bodyElement;
    body->QueryInterface(IID_IHTMLBodyElement, bodyElement.OutVoid());
    // Scrolling is turned off in two ways, by the body's scroll attribute here and by its overflow
    // style below. Either one is applied even if the interface for the other is missing.
    if (bodyElement) SetBodyScroll(bodyElement.Get(), L"no");
    CComPtr<IHTMLStyle> style;
    style.Received(body->get_style(style.Out()));
    if (style) {
        SetStyleText(style.Get(), &IHTMLStyle::put_overflow, L"hidden");
        SetStyleText(style.Get(), &IHTMLStyle::put_border, L"none");
        SetStyleText(style.Get(), &IHTMLStyle::put_borderStyle, L"none");
    }
}

// ---- IDocHostUIHandler ---------------------------------------------------------

STDMETHODIMP CWebBrowserUI::ShowContextMenu(DWORD dwID, POINT* pptPosition, IUnknown* pCommandTarget,
                                            IDispatch* pDispatchObjectHit)
{
    // S_OK tells the browser that the host has dealt with the menu, so without a handler no
    // context menu appears.
    if (!m_pWebBrowserEventHandler) return S_OK;
    return m_pWebBrowserEventHandler->ShowContextMenu(dwID, pptPosition, pCommandTarget, pDispatchObjectHit);
}

STDMETHODIMP CWebBrowserUI::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    if (!pInfo) return E_INVALIDARG;
    pInfo->cbSize = sizeof(DOCHOSTUIINFO);
    // The page's zoom comes from this host alone (ZoomToScale), not from
    // the system's scale as well.
    pInfo->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_DPI_AWARE;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

STDMETHODIMP CWebBrowserUI::ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                   IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                   IOleInPlaceUIWindow* pDoc)
{
    // Here too S_OK means that the host shows its own interface, so the browser adds no menus or
    // toolbars of its own.
    if (!m_pWebBrowserEventHandler) return S_OK;
    return m_pWebBrowserEventHandler->ShowUI(dwID, pActiveObject, pCommandTarget, pFrame, pDoc);
}

STDMETHODIMP CWebBrowserUI::HideUI()
{
    return m_pWebBrowserEventHandler ? m_pWebBrowserEventHandler->HideUI() : S_OK;
}

STDMETHODIMP CWebBrowserUI::UpdateUI()
{
    return m_pWebBrowserEventHandler ? m_pWebBrowserEventHandler->UpdateUI() : S_OK;
}

STDMETHODIMP CWebBrowserUI::EnableModeless(BOOL fEnable)
{
    return m_pWebBrowserEventHandler ? m_pWebBrowserEventHandler->EnableModeless(fEnable) : S_OK;
}

STDMETHODIMP CWebBrowserUI::OnDocWindowActivate(BOOL fActivate)
{
    return m_pWebBrowserEventHandler ? m_pWebBrowserEventHandler->OnDocWindowActivate(fActivate) : S_OK;
}

STDMETHODIMP CWebBrowserUI::OnFrameWindowActivate(BOOL fActivate)
{
    return m_pWebBrowserEventHandler ? m_pWebBrowserEventHandler->OnFrameWindowActivate(fActivate) : E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fFrameWindow)
{
    if (!m_pWebBrowserEventHandler) return E_NOTIMPL;
    return m_pWebBrowserEventHandler->ResizeBorder(prcBorder, pUIWindow, fFrameWindow);
}

STDMETHODIMP CWebBrowserUI::TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID)
{
    // S_FALSE leaves the key to the browser, which then treats it in its usual way.
    if (!m_pWebBrowserEventHandler) return S_FALSE;
    return m_pWebBrowserEventHandler->TranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID);
}

STDMETHODIMP CWebBrowserUI::GetOptionKeyPath(LPOLESTR* pchKey, DWORD dwReserved)
{
    if (!m_pWebBrowserEventHandler) return E_NOTIMPL;
    return m_pWebBrowserEventHandler->GetOptionKeyPath(pchKey, dwReserved);
}

STDMETHODIMP CWebBrowserUI::GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget)
{
    if (!m_pWebBrowserEventHandler) return S_FALSE;
    return m_pWebBrowserEventHandler->GetDropTarget(pDropTarget, ppDropTarget);
}

STDMETHODIMP CWebBrowserUI::GetExternal(IDispatch** ppDispatch)
{
    if (!m_pWebBrowserEventHandler) return S_FALSE;
    return m_pWebBrowserEventHandler->GetExternal(ppDispatch);
}

STDMETHODIMP CWebBrowserUI::TranslateUrl(DWORD dwTranslate, OLECHAR* pchURLIn, OLECHAR** ppchURLOut)
{
    if (m_pWebBrowserEventHandler) return m_pWebBrowserEventHandler->TranslateUrl(dwTranslate, pchURLIn, ppchURLOut);
    // Cleared so that a caller who looks at the result in spite of E_NOTIMPL finds no leftover
    // pointer. FilterDataObject does the same.
    if (ppchURLOut) *ppchURLOut = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::FilterDataObject(IDataObject* pDO, IDataObject** ppDORet)
{
    if (m_pWebBrowserEventHandler) return m_pWebBrowserEventHandler->FilterDataObject(pDO, ppDORet);
    if (ppDORet) *ppDORet = nullptr;
    return E_NOTIMPL;
}

// ---- IServiceProvider, IDownloadManager ----------------------------------------

STDMETHODIMP CWebBrowserUI::QueryService(REFGUID guidService, REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    // The browser looks for a download manager through its host's services. Both the service and
    // the interface have to be IDownloadManager; any other pair is refused.
    if (guidService != __uuidof(IDownloadManager) || riid != __uuidof(IDownloadManager)) return E_NOINTERFACE;
    *ppvObject = static_cast<IDownloadManager*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP CWebBrowserUI::Download(IMoniker* pmk, IBindCtx* pbc, DWORD dwBindVerb, LONG grfBINDF, BINDINFO* pBindInfo,
                                     LPCOLESTR pszHeaders, LPCOLESTR pszRedir, UINT uiCP)
{
    // Without a handler the request is answered as dealt with, and nothing is fetched here.
    if (!m_pWebBrowserEventHandler) return S_OK;
    return m_pWebBrowserEventHandler->Download(pmk, pbc, dwBindVerb, grfBINDF, pBindInfo, pszHeaders, pszRedir, uiCP);
}

// ---- IOleCommandTarget ---------------------------------------------------------

STDMETHODIMP CWebBrowserUI::QueryStatus(const GUID*, ULONG, OLECMD[], OLECMDTEXT*)
{
    return OLECMDERR_E_NOTSUPPORTED;
}

STDMETHODIMP CWebBrowserUI::Exec(const GUID* pguidCmdGroup, DWORD nCmdID, DWORD, VARIANTARG* pvaIn, VARIANTARG* pvaOut)
{
    return ExecDocHostCommand(pguidCmdGroup, nCmdID, pvaIn, pvaOut);
}

// ---- ITranslateAccelerator -----------------------------------------------------

LRESULT CWebBrowserUI::TranslateAccelerator(MSG* pMsg)
{
    // Only keyboard messages go further. S_FALSE stands for a message that was not used here.
    if (!pMsg || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return S_FALSE;
    if (!m_webBrowser2) return E_NOTIMPL;
    // The registration is with the window's manager, so keys meant for other controls can arrive
    // too. Without this test the browser could take them.
    if (!HasKeyboardFocus()) return S_FALSE;
    CComPtr<IOleInPlaceActiveObject> active;
    if (FAILED(m_webBrowser2->QueryInterface(IID_IOleInPlaceActiveObject, active.OutVoid())) || !active) return S_FALSE;
    return active->TranslateAccelerator(pMsg);
}

bool CWebBrowserUI::HasKeyboardFocus() const
{
    if (!m_hwndHost) return false;
    // The focus usually sits in a window nested inside the host window, so the search climbs from
    // the focused window through its parents until it meets m_hwndHost. GetFocus returns null when
    // no window of this thread has the focus, and the answer is then false.
    for (HWND hWnd = ::GetFocus(); hWnd; hWnd = ::GetParent(hWnd)) {
        if (hWnd == m_hwndHost) return true;
    }
    return false;
}

} // namespace Veneer
