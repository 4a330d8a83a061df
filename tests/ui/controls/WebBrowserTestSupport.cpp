/*
 * Runs a browser control inside a real window and turns what it reports into text lines and saved
 * pointers that tests can compare. A global environment first starts OLE and registers the test
 * double's class, so a control given that class id gets the double. Each fixture then opens the
 * window, sets up the control and lays it out, which creates the browser. Teardown goes the other
 * way: the control is removed, messages are pumped, and only then are the reference counts
 * checked.
 */
#include "tests/ui/controls/WebBrowserTestSupport.h"

using namespace Veneer;

namespace browsertest {

namespace {

// The thread is a single-threaded apartment with OLE, as in the client,
// and knows the double's class.
class BrowserEnvironment : public ::testing::Environment
{
public:
    // OLE has to be running before the class object can be registered. The cookie is kept for the
    // revocation in TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_EQ(::CoRegisterClassObject(kClsidFakeBrowser, FakeBrowserFactory(), CLSCTX_INPROC_SERVER,
                                          REGCLS_MULTIPLEUSE, &m_cookie),
                  S_OK);
    }
    void TearDown() override
    {
        ::CoRevokeClassObject(m_cookie);
        ::OleUninitialize();
    }

private:
    DWORD m_cookie = 0;
};

::testing::Environment* const g_browserEnvironment = ::testing::AddGlobalTestEnvironment(new BrowserEnvironment);

// A null string gets a text of its own, so that a record can tell it from an empty one. It reads
// up to the terminator, never a BSTR's length prefix, so plain wide strings may be passed as well.
std::wstring TextOf(BSTR text)
{
    return text ? std::wstring(text) : std::wstring(L"(null)");
}

} // namespace

// Keeps the pointers themselves, not copies, so a test can check that the very same arguments came
// through; what they point to may be gone after the event. Without cancel the flag is left as the
// caller set it.
void RecordingHandler::BeforeNavigate2(IDispatch* pDisp, VARIANT*& url, VARIANT*& Flags, VARIANT*&, VARIANT*&,
                                       VARIANT*&, VARIANT_BOOL*& Cancel)
{
    events.push_back(L"BeforeNavigate2 " + Describe(url));
    lastDispatch = pDisp;
    lastUrl = url;
    lastFlags = Flags;
    lastCancel = Cancel;
    if (cancel) *Cancel = VARIANT_TRUE;
}

void RecordingHandler::NavigateError(IDispatch* pDisp, VARIANT*& url, VARIANT*& TargetFrameName, VARIANT*& StatusCode,
                                     VARIANT_BOOL*& Cancel)
{
    events.push_back(L"NavigateError " + Describe(url) + L" " + Describe(TargetFrameName) + L" " +
                     Describe(StatusCode));
    lastDispatch = pDisp;
    lastUrl = url;
    lastCancel = Cancel;
    if (cancel) *Cancel = VARIANT_TRUE;
}

void RecordingHandler::NavigateComplete2(IDispatch* pDisp, VARIANT*& url, const wchar_t* pstrControlName)
{
    events.push_back(L"NavigateComplete2 " + Describe(url) + L" " + pstrControlName);
    lastDispatch = pDisp;
    lastUrl = url;
}

void RecordingHandler::ProgressChange(LONG nProgress, LONG nProgressMax)
{
    events.push_back(L"ProgressChange " + std::to_wstring(nProgress) + L" " + std::to_wstring(nProgressMax));
}

// Only the address of the slot for the new window's dispatch is kept; nothing is written into it.
void RecordingHandler::NewWindow3(IDispatch** pDisp, VARIANT_BOOL*& Cancel, DWORD dwFlags, BSTR bstrUrlContext,
                                  BSTR bstrUrl)
{
    events.push_back(L"NewWindow3 " + std::to_wstring(dwFlags) + L" " + TextOf(bstrUrlContext) + L" " +
                     TextOf(bstrUrl));
    lastWindowSlot = pDisp;
    lastCancel = Cancel;
    if (cancel) *Cancel = VARIANT_TRUE;
}

void RecordingHandler::CommandStateChange(long Command, VARIANT_BOOL Enable)
{
    events.push_back(L"CommandStateChange " + std::to_wstring(Command) + L" " + std::to_wstring(Enable));
}

// S_FALSE under overrides is the mark by which a test sees that this answer got back to the
// browser; otherwise the base class decides.
HRESULT RecordingHandler::ShowContextMenu(DWORD dwID, POINT* pt, IUnknown* target, IDispatch* hit)
{
    events.push_back(L"ShowContextMenu " + std::to_wstring(dwID));
    return overrides ? S_FALSE : CWebBrowserEventHandler::ShowContextMenu(dwID, pt, target, hit);
}

HRESULT RecordingHandler::ShowUI(DWORD dwID, IOleInPlaceActiveObject* a, IOleCommandTarget* b, IOleInPlaceFrame* c,
                                 IOleInPlaceUIWindow* d)
{
    events.push_back(L"ShowUI " + std::to_wstring(dwID));
    return overrides ? S_OK : CWebBrowserEventHandler::ShowUI(dwID, a, b, c, d);
}

HRESULT RecordingHandler::TranslateUrl(DWORD dwTranslate, OLECHAR* pchURLIn, OLECHAR** ppchURLOut)
{
    events.push_back(L"TranslateUrl " + TextOf(pchURLIn));
    return overrides ? S_FALSE : CWebBrowserEventHandler::TranslateUrl(dwTranslate, pchURLIn, ppchURLOut);
}

HRESULT RecordingHandler::Download(IMoniker* pmk, IBindCtx* pbc, DWORD dwBindVerb, LONG grfBINDF, BINDINFO* pBindInfo,
                                   LPCOLESTR pszHeaders, LPCOLESTR pszRedir, UINT uiCP)
{
    // The cast only satisfies TextOf's parameter type; the headers are read, not changed.
    events.push_back(L"Download " + std::to_wstring(dwBindVerb) + L" " + TextOf(const_cast<BSTR>(pszHeaders)) + L" " +
                     std::to_wstring(uiCP));
    if (overrides) return E_ABORT;
    return CWebBrowserEventHandler::Download(pmk, pbc, dwBindVerb, grfBINDF, pBindInfo, pszHeaders, pszRedir, uiCP);
}

// Release returns the count that is left, which is the one before the AddRef: with two holders it
// goes to 3 and answers 2.
ULONG TestWebBrowser::References()
{
    AddRef();
    return Release();
}

void BrowserWindowTest::SetUp()
{
    notifier = std::make_unique<windowtest::LoggingNotifier>("notify", log);
}

// The visibility chosen here also decides how LayOut works. Ownership passes down step by step:
// the root to the window's manager, the control to the root.
void BrowserWindowTest::Open(bool bVisible)
{
    const DWORD dwStyle = WS_POPUP | (bVisible ? WS_VISIBLE : 0);
    ASSERT_NE(window.Create(nullptr, L"browser", dwStyle, 0, 10, 10, 300, 200, nullptr), nullptr);
    root = new CVerticalLayoutUI;
    ASSERT_TRUE(window.pm.AttachDialog(root));
    control = new TestWebBrowser;
    control->SetName(L"browser");
    ASSERT_TRUE(root->Add(control));
    window.pm.AddNotifier(notifier.get());
}

// The notifier is taken off while the window still exists. Messages are pumped after the removal
// so that anything it posted has run before the site's count is compared with 1, the test's own
// reference.
void BrowserWindowTest::TearDown()
{
    if (root) window.pm.RemoveNotifier(notifier.get());
    RemoveControl();
    windowtest::PumpMessages();
    EXPECT_EQ(outerSite.refs, 1) << "a site outlived its control";
}

void BrowserWindowTest::LayOut()
{
    // UpdateWindow sends the paint message directly, so the layout is done when the call returns.
    if (::IsWindowVisible(window.GetHWND())) {
        ::InvalidateRect(window.GetHWND(), nullptr, FALSE);
        ::UpdateWindow(window.GetHWND());
    } else {
        // A hidden window gets no paint, so the root is positioned by hand at the size Open gave
        // the window.
        root->SetPos(RECT{0, 0, 300, 200});
    }
}

// Removing the control deletes it, so the pointer is cleared; TearDown can then call this again
// after a test has done so.
void BrowserWindowTest::RemoveControl()
{
    if (control && root) root->Remove(control);
    control = nullptr;
}

// Hands outerSite to the control's site, whose hold on it then shows in outerSite.refs. The site
// exists only after the browser was created, so lay out first.
void BrowserWindowTest::WatchSite()
{
    ASSERT_NE(control->Site(), nullptr);
    static_cast<IObjectWithSite*>(control->Site())->SetSite(&outerSite);
}

// The class id leads to the double registered by BrowserEnvironment. Everything is set before
// LayOut, because that call creates the browser, and the site can be watched only after it.
void FakeBrowserTest::SetUp()
{
    BrowserWindowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(false));
    control->SetAttribute(L"clsid", ClsidText(kClsidFakeBrowser).c_str());
    control->SetAttribute(L"autonavi", L"true");
    control->SetAttribute(L"delaycreate", L"true");
    control->SetHomePage(L"http://home.test/");
    control->SetWebBrowserEventHandler(&handler);
    LayOut();
    ASSERT_NE(control->GetWebBrowser2(), nullptr) << "the double was not created";
    WatchSite();
}

// The base class removes the control first; the checks then find what it failed to give back. The
// double is a member of the fixture and is still alive here.
void FakeBrowserTest::TearDown()
{
    // The document would otherwise release a handler that is gone.
    browser.document.DropUIHandler();
    BrowserWindowTest::TearDown();
    EXPECT_EQ(browser.refs, 0) << "the control kept a reference to its browser";
    EXPECT_EQ(browser.clientSite, nullptr);
    EXPECT_EQ(browser.connectionPoint.sink, nullptr);
}

} // namespace browsertest
