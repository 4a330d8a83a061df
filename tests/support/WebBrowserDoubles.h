#pragma once
// A browser for the tests: an in-place object speaking IWebBrowser2 as far
// as the browser controls use it, raising DWebBrowserEvents2 through its
// connection point, with a document whose body, style, window and event
// object record what is done to them. Every object counts its references
// and is owned by the test, so that a test can check that nothing is left
// holding one.
#include "tests/support/WebBrowserStubs.h"

#include <mshtmhst.h>

#include <string>
#include <vector>

namespace browsertest {

// The class id of the double's own registration.
extern const CLSID kClsidFakeBrowser;

// IUnknown for a double with one main face; the count never deletes.
#define BROWSERTEST_UNKNOWN                                                                                            \
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;                                                     \
    STDMETHODIMP_(ULONG) AddRef() override                                                                             \
    {                                                                                                                  \
        return ++refs;                                                                                                 \
    }                                                                                                                  \
    STDMETHODIMP_(ULONG) Release() override                                                                            \
    {                                                                                                                  \
        return --refs;                                                                                                 \
    }

class FakeStyle : public StubHTMLStyle
{
public:
    BROWSERTEST_UNKNOWN
    STDMETHODIMP put_overflow(BSTR v) override;
    STDMETHODIMP put_border(BSTR v) override;
    STDMETHODIMP put_borderStyle(BSTR v) override;

    LONG refs = 0;
    std::vector<std::wstring> writes;
};

// The body element; it speaks IHTMLBodyElement only when asked to.
class FakeBody : public StubHTMLElement, public StubHTMLBodyElement
{
public:
    BROWSERTEST_UNKNOWN
    STDMETHODIMP get_style(IHTMLStyle** p) override;
    STDMETHODIMP put_scroll(BSTR v) override;

    LONG refs = 0;
    bool isBodyElement = true;
    bool hasStyle = true;
    std::wstring scroll;
    FakeStyle style;
};

// A script error's event object: its IDispatch answers the error
// properties by name and records the reads.
class FakeEventObj : public StubHTMLEventObj
{
public:
    BROWSERTEST_UNKNOWN
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) override;

    LONG refs = 0;
    std::vector<std::wstring> reads;
};

class FakeHtmlWindow : public StubHTMLWindow2
{
public:
    BROWSERTEST_UNKNOWN
    STDMETHODIMP get_event(IHTMLEventObj** p) override;

    LONG refs = 0;
    FakeEventObj event;
};

class FakeDocument : public StubHTMLDocument2, public ICustomDoc
{
public:
    ~FakeDocument();
    BROWSERTEST_UNKNOWN
    STDMETHODIMP get_body(IHTMLElement** p) override;
    STDMETHODIMP get_parentWindow(IHTMLWindow2** p) override;
    STDMETHODIMP get_title(BSTR* p) override;
    STDMETHODIMP SetUIHandler(IDocHostUIHandler* pUIHandler) override;

    // Lets go of the UI handler it was given.
    void DropUIHandler();

    LONG refs = 0;
    bool isHtmlDocument = true;
    bool isCustomDoc = true;
    bool hasBody = true;
    std::wstring title;
    IDocHostUIHandler* uiHandler = nullptr;
    int uiHandlerSets = 0;
    FakeBody body;
    FakeHtmlWindow window;
};

class FakeBrowser;

class FakeConnectionPoint : public IConnectionPoint
{
public:
    explicit FakeConnectionPoint(FakeBrowser& browser)
        : m_browser(browser)
    {}
    BROWSERTEST_UNKNOWN
    STDMETHODIMP GetConnectionInterface(IID* pIID) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
    STDMETHODIMP Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    STDMETHODIMP Unadvise(DWORD dwCookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** ppEnum) override;

    LONG refs = 0;
    IDispatch* sink = nullptr;

private:
    FakeBrowser& m_browser;
};

// The browser object. It activates in place windowed through the site, as
// the system's browser does, and records the calls the controls make.
class FakeBrowser : public StubWebBrowser2,
                    public IOleObject,
                    public IOleControl,
                    public IOleInPlaceObject,
                    public IOleInPlaceActiveObject,
                    public IConnectionPointContainer
{
public:
    FakeBrowser();
    ~FakeBrowser();
    BROWSERTEST_UNKNOWN

    // Raises one event; args are in the order of the event's declaration
    // and go out last-first, as the browser sends them.
    HRESULT Fire(DISPID id, std::vector<VARIANT> args, VARIANT* result = nullptr);

    // IWebBrowser2, as far as the controls use it.
    STDMETHODIMP Navigate(BSTR URL, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override;
    STDMETHODIMP Navigate2(VARIANT* URL, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override;
    STDMETHODIMP Refresh() override;
    STDMETHODIMP Refresh2(VARIANT* Level) override;
    STDMETHODIMP GoBack() override;
    STDMETHODIMP GoForward() override;
    STDMETHODIMP get_Document(IDispatch** ppDisp) override;
    // Recorded as "ExecWB <command> <option> <argument>".
    STDMETHODIMP ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut) override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* pClientSite) override;
    STDMETHODIMP GetClientSite(IOleClientSite** ppClientSite) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD dwSaveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND, LPCRECT) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdwStatus) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT, LPCRECT) override { return S_OK; }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(LPMSG lpmsg) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

    LONG refs = 0;
    // What the controls asked of the browser, in order ("Navigate2 <url>",
    // "Refresh2 <vt> <level>", "Advise", "Unadvise" ...).
    std::vector<std::wstring> calls;
    bool hasDocument = true;
    // What get_Document answers when there is no document: a failure, or a
    // success with a null document.
    HRESULT missingDocumentResult = E_FAIL;
    bool hasConnectionPoint = true;
    HRESULT acceleratorResult = S_OK;
    std::vector<UINT> acceleratorMessages;
    IOleClientSite* clientSite = nullptr;
    FakeConnectionPoint connectionPoint;
    FakeDocument document;

private:
    void Deactivate();

    IOleInPlaceSite* m_pInPlaceSite = nullptr;
};

// The one browser that the class factory hands out, for the running test.
void UseFakeBrowser(FakeBrowser* pBrowser);

// The class factory that creates the browser of the running test; a test
// program registers it under the class ids it wants the double to stand for.
IClassFactory* FakeBrowserFactory();

// Event argument builders: by-reference VARIANTs refer to the given
// storage, which the caller keeps alive while the event runs.
VARIANT ByRef(VARIANT* pTarget);
VARIANT ByRef(VARIANT_BOOL* pTarget);
VARIANT ByRef(IDispatch** pTarget);
VARIANT Dispatch(IDispatch* pDisp);
VARIANT Long(LONG value);
VARIANT Bool(bool value);
// A text VARIANT that the test frees with VariantClear.
VARIANT Text(const wchar_t* text);

// Text form of a class id in braces.
std::wstring ClsidText(const CLSID& clsid);

// Text of a VARIANT for messages and comparisons: a BSTR, else "vt=<n>".
std::wstring Describe(const VARIANT* pValue);

} // namespace browsertest
