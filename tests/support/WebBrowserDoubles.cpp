/*
 * These COM objects play a web browser for tests: they log the calls they get as text and answer
 * from public flags a test sets. Constructing a FakeBrowser publishes it in g_pBrowser, where the
 * class factory finds it when a control asks for an instance. The control can then set its client
 * site, activate through DoVerb and subscribe through FindConnectionPoint and Advise. After that
 * Fire delivers events to the stored sink, and get_Document leads on to the body, style, window
 * and event object. These are members inside the browser, so it must outlive every pointer it
 * hands out.
 */
#include "tests/support/WebBrowserDoubles.h"

#include <algorithm>

namespace browsertest {

const CLSID kClsidFakeBrowser = {0x5eb1a7e0, 0x77d2, 0x4c1b, {0x9a, 0x31, 0x6d, 0x0e, 0x52, 0x17, 0xc4, 0x08}};

namespace {

// Not a counted reference. It is null while no test has a browser, and CreateInstance then fails
// with E_FAIL.
FakeBrowser* g_pBrowser = nullptr;

// Hands out the browser of the running test, so that the controls create
// it through CoCreateInstance like any registered class.
class BrowserFactory : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
        *ppv = this;
        return S_OK;
    }
    // The factory is a static object, so the count is a constant that never reaches zero and
    // nothing is deleted.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (pOuter) return CLASS_E_NOAGGREGATION;
        if (!g_pBrowser) return E_FAIL;
        // Nothing new is created: each call adds a reference to the same browser, so two controls
        // in one test share its call log and its single event sink.
        return g_pBrowser->QueryInterface(riid, ppv);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

BrowserFactory g_factory;

// A null BSTR becomes "(null)", so that a log entry can tell it from an empty string. Taking the
// length from SysStringLen keeps embedded null characters.
std::wstring TextOf(BSTR text)
{
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring(L"(null)");
}

// Follows the COM rule for out parameters: the caller gets a reference of its own to release, and
// a null object gives a null result with E_FAIL. Callers name T explicitly because the object's
// type and the interface type differ, which would defeat deduction.
template <class T> HRESULT HandOut(T* pObject, T** ppOut)
{
    if (!ppOut) return E_POINTER;
    *ppOut = pObject;
    if (pObject) pObject->AddRef();
    return pObject ? S_OK : E_FAIL;
}

} // namespace

void UseFakeBrowser(FakeBrowser* pBrowser)
{
    g_pBrowser = pBrowser;
}

IClassFactory* FakeBrowserFactory()
{
    return &g_factory;
}

// ---- Style, body, event object, window ---------------------------------------------

STDMETHODIMP FakeStyle::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_IHTMLStyle) return E_NOINTERFACE;
    *ppv = static_cast<IHTMLStyle*>(this);
    AddRef();
    return S_OK;
}

// The three setters append "name=value" to one list, so a test sees the order across properties:
// setting overflow to "hidden" adds "overflow=hidden".
STDMETHODIMP FakeStyle::put_overflow(BSTR v)
{
    writes.push_back(L"overflow=" + TextOf(v));
    return S_OK;
}

STDMETHODIMP FakeStyle::put_border(BSTR v)
{
    writes.push_back(L"border=" + TextOf(v));
    return S_OK;
}

STDMETHODIMP FakeStyle::put_borderStyle(BSTR v)
{
    writes.push_back(L"borderStyle=" + TextOf(v));
    return S_OK;
}

STDMETHODIMP FakeBody::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Two base classes each bring an IUnknown, and COM identity needs the same pointer for every
    // IUnknown query, so that one is always taken from the IHTMLElement side. Clearing
    // isBodyElement hides only IHTMLBodyElement.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IHTMLElement) {
        *ppv = static_cast<IHTMLElement*>(this);
    } else if (riid == IID_IHTMLBodyElement && isBodyElement) {
        *ppv = static_cast<IHTMLBodyElement*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP FakeBody::get_style(IHTMLStyle** p)
{
    return HandOut<IHTMLStyle>(hasStyle ? &style : nullptr, p);
}

STDMETHODIMP FakeBody::put_scroll(BSTR v)
{
    scroll = TextOf(v);
    return S_OK;
}

STDMETHODIMP FakeEventObj::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_IHTMLEventObj) return E_NOINTERFACE;
    *ppv = static_cast<IHTMLEventObj*>(this);
    AddRef();
    return S_OK;
}

namespace {

// A property's position plus one is its DISPID. GetIDsOfNames and Invoke both depend on this, and
// the upper bound of 5 in Invoke must follow the length of the list.
const wchar_t* const kEventProperties[] = {L"errorLine", L"errorCharacter", L"errorCode", L"errorMessage", L"errorUrl"};

} // namespace

STDMETHODIMP FakeEventObj::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (count != 1 || !names || !ids) return E_INVALIDARG;
    // The comparison is case-sensitive, so "errorline" is unknown.
    const auto found = std::find_if(std::begin(kEventProperties), std::end(kEventProperties),
                                    [&](const wchar_t* name) { return wcscmp(name, names[0]) == 0; });
    if (found == std::end(kEventProperties)) return DISP_E_UNKNOWNNAME;
    // Ids start at 1 because 0 is DISPID_VALUE, the default property. "errorCode" at index 2 gets
    // id 3, and Invoke(3) looks up index 2 again.
    ids[0] = static_cast<DISPID>(found - std::begin(kEventProperties)) + 1;
    return S_OK;
}

STDMETHODIMP FakeEventObj::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                  UINT*)
{
    if (id < 1 || id > 5) return DISP_E_MEMBERNOTFOUND;
    // The flags must be exactly a property get; one combined with DISPATCH_METHOD is refused.
    if (flags != DISPATCH_PROPERTYGET || !params || params->cArgs != 0 || !result) return DISP_E_BADPARAMCOUNT;
    // Logged only after the checks, so a refused call leaves no entry.
    reads.push_back(kEventProperties[id - 1]);
    // A text value, so that a reader that forgets to clear it leaks.
    *result = Text(L"value");
    return S_OK;
}

STDMETHODIMP FakeHtmlWindow::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // IHTMLWindow2 derives from IHTMLFramesCollection2, so one pointer answers for both.
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_IHTMLWindow2 &&
        riid != IID_IHTMLFramesCollection2) {
        return E_NOINTERFACE;
    }
    *ppv = static_cast<IHTMLWindow2*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP FakeHtmlWindow::get_event(IHTMLEventObj** p)
{
    return HandOut<IHTMLEventObj>(&event, p);
}

// ---- Document --------------------------------------------------------------------

FakeDocument::~FakeDocument()
{
    // Balances the AddRef of SetUIHandler when the handler was never replaced or cleared.
    DropUIHandler();
}

STDMETHODIMP FakeDocument::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // isHtmlDocument and isCustomDoc each hide only their own interfaces; IUnknown and IDispatch
    // are answered whatever they say.
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        *ppv = static_cast<IHTMLDocument2*>(this);
    } else if ((riid == IID_IHTMLDocument2 || riid == IID_IHTMLDocument) && isHtmlDocument) {
        *ppv = static_cast<IHTMLDocument2*>(this);
    } else if (riid == __uuidof(ICustomDoc) && isCustomDoc) {
        *ppv = static_cast<ICustomDoc*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP FakeDocument::get_body(IHTMLElement** p)
{
    return HandOut<IHTMLElement>(hasBody ? &body : nullptr, p);
}

STDMETHODIMP FakeDocument::get_parentWindow(IHTMLWindow2** p)
{
    return HandOut<IHTMLWindow2>(&window, p);
}

STDMETHODIMP FakeDocument::get_title(BSTR* p)
{
    if (!p) return E_POINTER;
    *p = ::SysAllocString(title.c_str());
    // An empty title still yields a non-null BSTR, so null here means that the allocation failed.
    // The caller frees the string.
    return *p ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP FakeDocument::SetUIHandler(IDocHostUIHandler* pUIHandler)
{
    // Calls that clear the handler with null count too.
    ++uiHandlerSets;
    // The new handler is referenced before the old one is released; otherwise setting the same
    // handler again could drop its last reference.
    if (pUIHandler) pUIHandler->AddRef();
    DropUIHandler();
    uiHandler = pUIHandler;
    return S_OK;
}

void FakeDocument::DropUIHandler()
{
    if (uiHandler) uiHandler->Release();
    uiHandler = nullptr;
}

// ---- Connection point ------------------------------------------------------------

STDMETHODIMP FakeConnectionPoint::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IConnectionPoint) return E_NOINTERFACE;
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP FakeConnectionPoint::GetConnectionInterface(IID* pIID)
{
    if (!pIID) return E_POINTER;
    *pIID = DIID_DWebBrowserEvents2;
    return S_OK;
}

STDMETHODIMP FakeConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    return HandOut<IConnectionPointContainer>(&m_browser, ppCPC);
}

STDMETHODIMP FakeConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (!pUnkSink || !pdwCookie) return E_POINTER;
    // There is room for one sink; a second Advise fails until Unadvise frees the place.
    if (sink) return CONNECT_E_ADVISELIMIT;
    IDispatch* pDispatch = nullptr;
    // Fire calls Invoke, so the sink must offer IDispatch. The reference gained here is kept in
    // sink until Unadvise releases it.
    if (FAILED(pUnkSink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch)))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    sink = pDispatch;
    *pdwCookie = 7;
    m_browser.calls.push_back(L"Advise");
    return S_OK;
}

STDMETHODIMP FakeConnectionPoint::Unadvise(DWORD dwCookie)
{
    // Logged before the check, unlike Advise, which logs only success. Unadvise(0) therefore
    // leaves "Unadvise 0" although it returns CONNECT_E_NOCONNECTION.
    m_browser.calls.push_back(L"Unadvise " + std::to_wstring(dwCookie));
    if (dwCookie != 7 || !sink) return CONNECT_E_NOCONNECTION;
    sink->Release();
    sink = nullptr;
    return S_OK;
}

STDMETHODIMP FakeConnectionPoint::EnumConnections(IEnumConnections**)
{
    return E_NOTIMPL;
}

// ---- Browser ---------------------------------------------------------------------

FakeBrowser::FakeBrowser()
    : connectionPoint(*this)
{
    UseFakeBrowser(this);
}

FakeBrowser::~FakeBrowser()
{
    // Clears the registration whichever browser holds it, so the lifetimes of two browsers must
    // not overlap.
    UseFakeBrowser(nullptr);
}

STDMETHODIMP FakeBrowser::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Several bases carry IUnknown; it is always answered through IWebBrowser2 to keep one
    // identity for the object.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IWebBrowser2 || riid == IID_IWebBrowserApp ||
        riid == IID_IWebBrowser) {
        *ppv = static_cast<IWebBrowser2*>(this);
    } else if (riid == IID_IOleObject) {
        *ppv = static_cast<IOleObject*>(this);
    } else if (riid == IID_IOleControl) {
        *ppv = static_cast<IOleControl*>(this);
    } else if (riid == IID_IOleInPlaceObject || riid == IID_IOleWindow) {
        *ppv = static_cast<IOleInPlaceObject*>(this);
    } else if (riid == IID_IOleInPlaceActiveObject) {
        *ppv = static_cast<IOleInPlaceActiveObject*>(this);
    } else if (riid == IID_IConnectionPointContainer && hasConnectionPoint) {
        *ppv = static_cast<IConnectionPointContainer*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// Fails with E_UNEXPECTED when nothing is subscribed. The arguments are shallow copies and are not
// cleared here, so a BSTR made by Text still belongs to the test.
HRESULT FakeBrowser::Fire(DISPID id, std::vector<VARIANT> args, VARIANT* result)
{
    if (!connectionPoint.sink) return E_UNEXPECTED;
    // Automation expects the last argument first: {disp, url} arrives with url in rgvarg[0] and
    // disp in rgvarg[1].
    std::reverse(args.begin(), args.end());
    DISPPARAMS params = {args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    return connectionPoint.sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, nullptr,
                                        nullptr);
}

STDMETHODIMP FakeBrowser::Navigate(BSTR URL, VARIANT* a, VARIANT* b, VARIANT* c, VARIANT* d)
{
    const bool noOptions = !a && !b && !c && !d;
    // The suffix tells whether an option pointer was passed at all; even a pointer to an empty
    // VARIANT counts.
    calls.push_back(L"Navigate " + TextOf(URL) + (noOptions ? L"" : L" +options"));
    return S_OK;
}

STDMETHODIMP FakeBrowser::Navigate2(VARIANT* URL, VARIANT* a, VARIANT* b, VARIANT* c, VARIANT* d)
{
    const bool noOptions = !a && !b && !c && !d;
    calls.push_back(L"Navigate2 " + Describe(URL) + (noOptions ? L"" : L" +options"));
    return S_OK;
}

STDMETHODIMP FakeBrowser::Refresh()
{
    calls.push_back(L"Refresh");
    return S_OK;
}

STDMETHODIMP FakeBrowser::Refresh2(VARIANT* Level)
{
    // A VT_I4 level of 3 is logged as "Refresh2 I4:3", a null pointer as "Refresh2 (none)".
    calls.push_back(L"Refresh2 " + Describe(Level));
    return S_OK;
}

STDMETHODIMP FakeBrowser::ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT*)
{
    // Command 6 with option 0 and no input gives "ExecWB 6 0 (none)". The output argument is left
    // untouched.
    calls.push_back(L"ExecWB " + std::to_wstring(cmdID) + L" " + std::to_wstring(cmdexecopt) + L" " +
                    Describe(pvaIn));
    return S_OK;
}

STDMETHODIMP FakeBrowser::GoBack()
{
    calls.push_back(L"GoBack");
    return S_OK;
}

STDMETHODIMP FakeBrowser::GoForward()
{
    calls.push_back(L"GoForward");
    return S_OK;
}

STDMETHODIMP FakeBrowser::get_Document(IDispatch** ppDisp)
{
    if (!ppDisp) return E_POINTER;
    // The pointer is nulled even when the configured result is a success, so a test can check that
    // a control looks at the pointer and not just at the HRESULT.
    if (!hasDocument) {
        *ppDisp = nullptr;
        return missingDocumentResult;
    }
    return HandOut<IDispatch>(static_cast<IHTMLDocument2*>(&document), ppDisp);
}

STDMETHODIMP FakeBrowser::SetClientSite(IOleClientSite* pClientSite)
{
    // Taking the new reference first keeps a site alive when it is set again.
    if (pClientSite) pClientSite->AddRef();
    if (clientSite) clientSite->Release();
    clientSite = pClientSite;
    return S_OK;
}

STDMETHODIMP FakeBrowser::GetClientSite(IOleClientSite** ppClientSite)
{
    return HandOut<IOleClientSite>(clientSite, ppClientSite);
}

STDMETHODIMP FakeBrowser::Close(DWORD)
{
    // Only ends in-place activation; the client site stays referenced until SetClientSite replaces
    // it.
    Deactivate();
    return S_OK;
}

// In-place activation the way a windowed control does it: the site creates
// the window that the browser would draw into.
STDMETHODIMP FakeBrowser::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND, LPCRECT)
{
    // Other verbs, and activation while already active, succeed without effect, so the site is not
    // told twice.
    if (iVerb != OLEIVERB_INPLACEACTIVATE || m_pInPlaceSite) return S_OK;
    if (!pActiveSite) return E_INVALIDARG;
    IOleInPlaceSite* pSite = nullptr;
    pActiveSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&pSite));
    if (!pSite) return E_NOINTERFACE;
    // CanInPlaceActivate refuses with S_FALSE, which is a success code, so it has to be compared
    // with S_OK.
    if (pSite->CanInPlaceActivate() != S_OK || FAILED(pSite->OnInPlaceActivate())) {
        pSite->Release();
        return E_FAIL;
    }
    // The reference from QueryInterface moves into the member, whose being non-null also marks the
    // browser as active.
    m_pInPlaceSite = pSite;
    return S_OK;
}

STDMETHODIMP FakeBrowser::GetMiscStatus(DWORD, DWORD* pdwStatus)
{
    if (!pdwStatus) return E_POINTER;
    *pdwStatus = OLEMISC_SETCLIENTSITEFIRST;
    return S_OK;
}

STDMETHODIMP FakeBrowser::GetWindow(HWND* phwnd)
{
    if (!phwnd) return E_POINTER;
    *phwnd = nullptr;
    // The browser has no window of its own and reports the site's, so this fails before activation
    // and after deactivation.
    return m_pInPlaceSite ? m_pInPlaceSite->GetWindow(phwnd) : E_FAIL;
}

STDMETHODIMP FakeBrowser::InPlaceDeactivate()
{
    Deactivate();
    return S_OK;
}

STDMETHODIMP FakeBrowser::TranslateAccelerator(LPMSG lpmsg)
{
    // A null message is logged as 0. acceleratorResult then lets a test choose whether the key
    // counts as handled.
    acceleratorMessages.push_back(lpmsg ? lpmsg->message : 0);
    return acceleratorResult;
}

STDMETHODIMP FakeBrowser::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    if (!ppCP) return E_POINTER;
    *ppCP = nullptr;
    if (riid != DIID_DWebBrowserEvents2) return CONNECT_E_NOCONNECTION;
    return HandOut<IConnectionPoint>(&connectionPoint, ppCP);
}

// Shared by Close and InPlaceDeactivate; calling it when inactive does nothing.
void FakeBrowser::Deactivate()
{
    if (!m_pInPlaceSite) return;
    IOleInPlaceSite* pSite = m_pInPlaceSite;
    // Cleared before the site is notified, so that a site calling back into InPlaceDeactivate
    // finds nothing left to do. The local pointer keeps the reference until the notification
    // returns.
    m_pInPlaceSite = nullptr;
    pSite->OnInPlaceDeactivate();
    pSite->Release();
}

// ---- Arguments -------------------------------------------------------------------

VARIANT ByRef(VARIANT* pTarget)
{
    VARIANT v;
    v.vt = VT_VARIANT | VT_BYREF;
    v.pvarVal = pTarget;
    return v;
}

VARIANT ByRef(VARIANT_BOOL* pTarget)
{
    VARIANT v;
    v.vt = VT_BOOL | VT_BYREF;
    v.pboolVal = pTarget;
    return v;
}

VARIANT ByRef(IDispatch** pTarget)
{
    VARIANT v;
    v.vt = VT_DISPATCH | VT_BYREF;
    v.ppdispVal = pTarget;
    return v;
}

VARIANT Dispatch(IDispatch* pDisp)
{
    VARIANT v;
    v.vt = VT_DISPATCH;
    // No reference is added, so this VARIANT must not be passed to VariantClear, which would
    // release one it never took.
    v.pdispVal = pDisp;
    return v;
}

VARIANT Long(LONG value)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT Bool(bool value)
{
    VARIANT v;
    v.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the bool cannot simply be assigned.
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT Text(const wchar_t* text)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

std::wstring ClsidText(const CLSID& clsid)
{
    // A GUID in braces takes 38 characters and a terminator, so 64 is enough.
    wchar_t text[64] = {};
    ::StringFromGUID2(clsid, text, 64);
    return text;
}

// Only BSTR and VT_I4 show their values; other types show the type number, so Bool(true) and
// Bool(false) both give "vt=11".
std::wstring Describe(const VARIANT* pValue)
{
    if (!pValue) return L"(none)";
    if (pValue->vt == VT_BSTR) return TextOf(pValue->bstrVal);
    if (pValue->vt == VT_I4) return L"I4:" + std::to_wstring(pValue->lVal);
    return L"vt=" + std::to_wstring(pValue->vt);
}

} // namespace browsertest
