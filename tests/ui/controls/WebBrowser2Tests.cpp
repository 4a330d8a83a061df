// The self-contained browser control: its attributes, creation with its
// own event sink, the UI handler it gives every navigated document, the
// restyling of loaded pages and the "HTML_COMPLETE" notification.
#include "tests/ui/controls/WebBrowserTestSupport.h"

#include "ui/controls/DocHostUIHandler.h"
#include "ui/controls/WebBrowser2UI.h"
#include "ui/core/UiEvents.h"

using namespace Veneer;
using namespace browsertest;

namespace {

// Class id that a fresh control reports, and that it must still report after a "clsid" attribute.
// The window tests below bypass it by calling CreateControl with the double's class id.
const CLSID kClsidWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// Dispatch ids of the browser's events. The tests fire them by number at the control's sink, so
// they have to match the ids the real browser sends.
const DISPID kNavigateComplete2 = 252;
const DISPID kDocumentComplete = 259;
const DISPID kNavigateError = 271;

// Makes ReleaseControl callable from a test, so that the end of the subscription can be observed
// while the control and its window still exist.
class TestWebBrowser2 : public CWebBrowser2UI
{
public:
    void ReleaseBrowser() { ReleaseControl(); }
};

TEST(WebBrowser2ControlTest, IdentityAndDefaults)
{
    CWebBrowser2UI control;
    EXPECT_STREQ(control.GetClass(), L"WebBrowser2UI");
    EXPECT_EQ(control.GetInterface(L"WebBrowser2"), static_cast<void*>(&control));
    EXPECT_EQ(control.GetInterface(L"WebBrowser"), nullptr);
    EXPECT_EQ(control.GetClisd(), kClsidWebBrowser);
    EXPECT_STREQ(control.GetUrl(), L"");
    EXPECT_TRUE(control.IsAutoNavigation());
    EXPECT_TRUE(control.IsAutoSink());
    EXPECT_FALSE(control.HasBorder());
    EXPECT_FALSE(control.HasScrollBar());
}

struct Attribute2Case
{
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // just letters, digits or underscores.
    const char* what;
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* url;
    bool autoNavigation;
    bool autoSink;
    bool border;
    bool scrollBar;
};

class WebBrowser2AttributeTest : public ::testing::TestWithParam<Attribute2Case>
{};

// One attribute is set on a fresh control and then all the fields are compared, so a row also
// proves that the attribute leaves the other fields at their defaults.
TEST_P(WebBrowser2AttributeTest, AttributeSetsItsField)
{
    CWebBrowser2UI control;
    control.SetAttribute(GetParam().name, GetParam().value);
    EXPECT_STREQ(control.GetUrl(), GetParam().url);
    EXPECT_EQ(control.IsAutoNavigation(), GetParam().autoNavigation);
    EXPECT_EQ(control.IsAutoSink(), GetParam().autoSink);
    EXPECT_EQ(control.HasBorder(), GetParam().border);
    EXPECT_EQ(control.HasScrollBar(), GetParam().scrollBar);
    // The class id and the module name are the same for all rows. This is what makes the rows
    // "ClassIdIgnored" and "ModuleIgnored" meaningful: the attribute is accepted without effect.
    EXPECT_EQ(control.GetClisd(), kClsidWebBrowser);
    EXPECT_TRUE(control.GetModuleName().IsEmpty());
}

// The defaults are navigation and sink on, border and scroll bar off, and a row departs from them
// in one field at most. "AutoSinkOff" passes "no" rather than "false", so the sink goes off for
// that text too.
INSTANTIATE_TEST_SUITE_P(
    Attributes, WebBrowser2AttributeTest,
    ::testing::Values(Attribute2Case{"Url", L"url", L"http://u.test/", L"http://u.test/", true, true, false, false},
                      Attribute2Case{"AutoNaviOff", L"autonavi", L"false", L"", false, true, false, false},
                      Attribute2Case{"AutoSinkOff", L"autosink", L"no", L"", true, false, false, false},
                      Attribute2Case{"Border", L"boder", L"true", L"", true, true, true, false},
                      Attribute2Case{"ScrollBar", L"scrollbar", L"true", L"", true, true, false, true},
                      Attribute2Case{"ClassIdIgnored", L"clsid", L"{0BADC0DE-1234-4321-8000-000000000007}", L"", true,
                                     true, false, false},
                      Attribute2Case{"ModuleIgnored", L"modulename", L"x.dll", L"", true, true, false, false}),
    [](const ::testing::TestParamInfo<Attribute2Case>& info) { return std::string(info.param.what); });

// ---- The document host it installs ---------------------------------------------------

struct HostInfoCase
{
    const char* what;
    bool border;
    bool scrollBar;
    // Just the flags that depend on the two switches. The dialog and theme flags are expected in
    // all rows and are added in the test body.
    DWORD flags;
};

class DocHostInfoTest : public ::testing::TestWithParam<HostInfoCase>
{};

TEST_P(DocHostInfoTest, FlagsFollowTheSwitches)
{
    // The handler is counted and starts with one reference, owned by the test. The last Release
    // must therefore return 0, which also shows that GetHostInfo keeps no reference.
    CDocHostUIHandler* pHandler = new CDocHostUIHandler(GetParam().border, GetParam().scrollBar);
    DOCHOSTUIINFO info = {};
    // A flag set beforehand shows that GetHostInfo adds its flags to those already in the
    // structure instead of overwriting them.
    info.dwFlags = DOCHOSTUIFLAG_DIALOG;
    EXPECT_EQ(pHandler->GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.cbSize, sizeof(DOCHOSTUIINFO));
    EXPECT_EQ(info.dwFlags, DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_THEME | GetParam().flags);
    EXPECT_EQ(pHandler->GetHostInfo(nullptr), E_INVALIDARG);
    EXPECT_EQ(pHandler->Release(), 0u);
}

// The flags are negative: a switch that is off contributes one. With both off the result holds
// NO3DBORDER and SCROLL_NO, with both on it holds neither, hence the 0 in the last row.
INSTANTIATE_TEST_SUITE_P(
    Switches, DocHostInfoTest,
    ::testing::Values(HostInfoCase{"Neither", false, false, DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO},
                      HostInfoCase{"Border", true, false, DOCHOSTUIFLAG_SCROLL_NO},
                      HostInfoCase{"ScrollBar", false, true, DOCHOSTUIFLAG_NO3DBORDER},
                      HostInfoCase{"Both", true, true, 0}),
    [](const ::testing::TestParamInfo<HostInfoCase>& info) { return std::string(info.param.what); });

// Asks one handler object for its other interfaces and then checks the answers the browser relies
// on. The output pointers start out non-null so that the checks can tell a cleared pointer from an
// untouched one.
TEST(DocHostUIHandlerTest, FacesAndAnswers)
{
    CDocHostUIHandler* pHandler = new CDocHostUIHandler(false, false);
    IDocHostUIHandler2* pHandler2 = nullptr;
    ASSERT_EQ(pHandler->QueryInterface(__uuidof(IDocHostUIHandler2), reinterpret_cast<void**>(&pHandler2)), S_OK);
    IOleCommandTarget* pTarget = nullptr;
    ASSERT_EQ(pHandler->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&pTarget)), S_OK);
    void* pOther = pHandler;
    EXPECT_EQ(pHandler->QueryInterface(IID_IDispatch, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);

    // S_OK tells the browser that the host has dealt with the menu, so it does not show its own.
    EXPECT_EQ(pHandler->ShowContextMenu(0, nullptr, nullptr, nullptr), S_OK) << "no menu";
    LPOLESTR key = reinterpret_cast<LPOLESTR>(pHandler);
    pHandler2->GetOverrideKeyPath(&key, 0);
    EXPECT_EQ(key, nullptr);
    OLECHAR* url = reinterpret_cast<OLECHAR*>(pHandler);
    // S_FALSE means the URL was not translated. The output must still be null, because the browser
    // would otherwise take it for a replacement URL.
    EXPECT_EQ(pHandler->TranslateUrl(0, const_cast<OLECHAR*>(L"http://a.test/"), &url), S_FALSE);
    EXPECT_EQ(url, nullptr);

    // A script error arrives as a command whose input variant carries the document as an IUnknown.
    // The handler has to find its way from there to the window and its event object.
    FakeDocument document;
    VARIANT in;
    in.vt = VT_UNKNOWN;
    in.punkVal = static_cast<IHTMLDocument2*>(&document);
    VARIANT out;
    VariantInit(&out);
    const GUID kCgidDocHostCommandHandler = {
        0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};
    EXPECT_EQ(pTarget->Exec(&kCgidDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, &in, &out), S_OK);
    // VARIANT_TRUE in the output asks the browser to go on running scripts on the page after the
    // error.
    EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    EXPECT_EQ(document.window.event.reads.size(), 5u);
    // A different command id in the same group is refused, so the browser falls back to its own
    // handling.
    EXPECT_EQ(pTarget->Exec(&kCgidDocHostCommandHandler, OLECMDID_PRINT, 0, &in, &out), OLECMDERR_E_NOTSUPPORTED);

    // Both successful queries added a reference, so both are returned before the final Release.
    // Reaching 0 there also shows that the refused IDispatch query added none.
    pTarget->Release();
    pHandler2->Release();
    EXPECT_EQ(pHandler->Release(), 0u);
}

// ---- In a window, with the browser double ------------------------------------------------

// A hidden window whose layout holds one TestWebBrowser2 set to create the
// double at the first layout; "HTML_COMPLETE" notifications are recorded
// with their URL text.
class WebBrowser2WindowTest : public ::testing::Test
{
protected:
    // CreateControl just registers the class here. The browser itself is made by the first LayOut,
    // which leaves a test free to change settings between SetUp and that call.
    void SetUp() override
    {
        ASSERT_NE(window.Create(nullptr, L"browser2", WS_POPUP, 0, 10, 10, 300, 200, nullptr), nullptr);
        root = new CVerticalLayoutUI;
        ASSERT_TRUE(window.pm.AttachDialog(root));
        control = new TestWebBrowser2;
        ASSERT_TRUE(root->Add(control));
        ASSERT_TRUE(control->CreateControl(kClsidFakeBrowser));
        notifier = std::make_unique<windowtest::LoggingNotifier>("notify", log);
        notifier->action = [this](TNotifyUI& msg) {
            if (msg.type != L"HTML_COMPLETE") return;
            completions.push_back(std::string(reinterpret_cast<const char*>(msg.wParam)) + " " +
                                  std::to_string(msg.lParam));
            EXPECT_EQ(msg.sender, control);
        };
        window.pm.AddNotifier(notifier.get());
    }

    // The reference checks come last, after the document has dropped its handler, the control has
    // left the layout and pending messages have run. The control is null if SetUp stopped before
    // making it, since TearDown runs even then.
    void TearDown() override
    {
        window.pm.RemoveNotifier(notifier.get());
        browser.document.DropUIHandler();
        if (control) root->Remove(control);
        windowtest::PumpMessages();
        EXPECT_EQ(browser.refs, 0) << "the control kept a reference to its browser";
        EXPECT_EQ(browser.connectionPoint.sink, nullptr);
    }

    // The first call creates the browser, so settings that affect creation must be made before it.
    void LayOut() { root->SetPos(RECT{0, 0, 300, 200}); }

    // Fires the event as for a top-level page: the frame argument is the browser itself and the
    // URL is passed by reference. The text stays owned here and is freed after the sink has
    // returned.
    HRESULT Complete(const wchar_t* url)
    {
        VARIANT text = Text(url);
        const HRESULT hr = browser.Fire(kDocumentComplete, {Dispatch(&browser), ByRef(&text)});
        VariantClear(&text);
        return hr;
    }

    // Declared before the window so that it is destroyed after it. Anything in the window that
    // still refers to the double can then let go of a living object.
    FakeBrowser browser;
    windowtest::ManagedWindow window;
    CVerticalLayoutUI* root = nullptr;
    TestWebBrowser2* control = nullptr;
    windowtest::CallLog log;
    std::unique_ptr<windowtest::LoggingNotifier> notifier;
    std::vector<std::string> completions;
};

struct Creation2Case
{
    const char* what;
    bool autoSink;
    bool autoNavigation;
    const wchar_t* url;
    // The full log of calls the double receives, compared in order, so an extra or reordered call
    // fails the test as well.
    std::vector<std::wstring> calls;
};

class WebBrowser2CreationTest : public WebBrowser2WindowTest, public ::testing::WithParamInterface<Creation2Case>
{};

// The three settings are applied before LayOut because creation reads them. Changing them
// afterwards would not alter the log.
TEST_P(WebBrowser2CreationTest, FirstLayoutCreatesSubscribesAndNavigatesAsConfigured)
{
    control->SetAutoSink(GetParam().autoSink);
    control->SetAutoNavigation(GetParam().autoNavigation);
    control->SetUrl(GetParam().url);
    LayOut();
    EXPECT_NE(control->GetWebBrowser2(), nullptr);
    EXPECT_EQ(browser.calls, GetParam().calls);
}

// The sink is connected before the first navigation, so events of that navigation can be received.
// The blank page appears in the rows where sink and auto navigation are both on, even without a
// URL, while the configured page needs auto navigation and a non-empty URL.
INSTANTIATE_TEST_SUITE_P(
    Configurations, WebBrowser2CreationTest,
    ::testing::Values(Creation2Case{"Defaults",
                                    true,
                                    true,
                                    L"http://u.test/",
                                    {L"Advise", L"Navigate2 about:blank", L"Navigate2 http://u.test/"}},
                      Creation2Case{"NoSink", false, true, L"http://u.test/", {L"Navigate2 http://u.test/"}},
                      Creation2Case{"NoNavigation", true, false, L"http://u.test/", {L"Advise"}},
                      Creation2Case{"NoUrl", true, true, L"", {L"Advise", L"Navigate2 about:blank"}}),
    [](const ::testing::TestParamInfo<Creation2Case>& info) { return std::string(info.param.what); });

// Null selects the stored URL, an empty string does not. Of the four calls the first finds nothing
// stored and the third passes empty text, so just two navigations are logged. The log is cleared
// first because creation has already written to it.
TEST_F(WebBrowser2WindowTest, Navigate2UsesTheStoredUrlForNull)
{
    LayOut();
    browser.calls.clear();
    control->Navigate2();
    control->SetUrl(L"http://u.test/stored");
    control->Navigate2();
    control->Navigate2(L"");
    control->Navigate2(L"http://u.test/given");
    const std::vector<std::wstring> expected = {L"Navigate2 http://u.test/stored", L"Navigate2 http://u.test/given"};
    EXPECT_EQ(browser.calls, expected);
}

TEST_F(WebBrowser2WindowTest, EveryNavigatedDocumentGetsItsOwnUIHandler)
{
    LayOut();
    VARIANT url = Text(L"http://u.test/");
    EXPECT_EQ(browser.Fire(kNavigateComplete2, {Dispatch(&browser), ByRef(&url)}), S_OK);
    // Borrowed from the document double without a new reference, so it is used before the second
    // event, which installs another handler.
    IDocHostUIHandler* pFirst = browser.document.uiHandler;
    ASSERT_NE(pFirst, nullptr);
    DOCHOSTUIINFO info = {};
    EXPECT_EQ(pFirst->GetHostInfo(&info), S_OK);
    // The structure starts zeroed, so these are exactly the handler's own flags. They match the
    // control's defaults, with border and scroll bar both off.
    EXPECT_EQ(info.dwFlags,
              static_cast<DWORD>(DOCHOSTUIFLAG_THEME | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO));
    EXPECT_EQ(browser.Fire(kNavigateComplete2, {Dispatch(&browser), ByRef(&url)}), S_OK);
    EXPECT_EQ(browser.document.uiHandlerSets, 2);
    VariantClear(&url);
}

// The blank page completes without a notification. The navigation error marks just the next
// completion: "missing" is announced with 1, and "again" is back to 0 because the mark was used
// up.
TEST_F(WebBrowser2WindowTest, LoadedPageIsAnnouncedWithItsUrlAndErrorState)
{
    LayOut();
    EXPECT_EQ(Complete(L"about:blank"), S_OK);
    EXPECT_EQ(Complete(L"http://u.test/page"), S_OK);
    // The status code is the fourth argument. The first three are plain numbers in place of frame,
    // URL and target name, so the handler must cope with types it does not expect there.
    EXPECT_EQ(browser.Fire(kNavigateError, {Long(0), Long(0), Long(0), Long(404), Bool(false)}), S_OK);
    EXPECT_EQ(Complete(L"http://u.test/missing"), S_OK);
    EXPECT_EQ(Complete(L"http://u.test/again"), S_OK);
    const std::vector<std::string> expected = {"http://u.test/page 0", "http://u.test/missing 1",
                                               "http://u.test/again 0"};
    EXPECT_EQ(completions, expected);
}

// A URL argument that is not text gives an empty string, recorded as " 0" after the separator. An
// event with too few arguments is refused and announces nothing, so one entry remains.
TEST_F(WebBrowser2WindowTest, LoadedPageWithoutAUrlIsAnnouncedWithEmptyText)
{
    LayOut();
    EXPECT_EQ(browser.Fire(kDocumentComplete, {Dispatch(&browser), Long(3)}), S_OK);
    EXPECT_EQ(browser.Fire(kDocumentComplete, {Long(3)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(completions, std::vector<std::string>{" 0"});
}

struct Restyle2Case
{
    const char* what;
    bool border;
    bool scrollBar;
    const wchar_t* scroll;
    std::vector<std::wstring> styleWrites;
};

class WebBrowser2RestyleTest : public WebBrowser2WindowTest, public ::testing::WithParamInterface<Restyle2Case>
{};

// The switches are set before the page completes, because the restyling happens in response to
// that event. The final reference check shows that the body is let go afterwards.
TEST_P(WebBrowser2RestyleTest, LoadedPageLosesWhatIsSwitchedOff)
{
    control->SetBorder(GetParam().border);
    control->SetScrollBar(GetParam().scrollBar);
    LayOut();
    EXPECT_EQ(Complete(L"http://u.test/"), S_OK);
    EXPECT_EQ(browser.document.body.scroll, GetParam().scroll);
    EXPECT_EQ(browser.document.body.style.writes, GetParam().styleWrites);
    EXPECT_EQ(browser.document.body.refs, 0);
}

// Border off writes one style. Scroll bar off writes both the body's scroll attribute and the
// overflow style. An empty scroll text means the attribute was left alone, as in the last two
// rows.
INSTANTIATE_TEST_SUITE_P(
    Switches, WebBrowser2RestyleTest,
    ::testing::Values(Restyle2Case{"Neither", false, false, L"no", {L"border=none", L"overflow=hidden"}},
                      Restyle2Case{"Border", true, false, L"no", {L"overflow=hidden"}},
                      Restyle2Case{"ScrollBar", false, true, L"", {L"border=none"}},
                      Restyle2Case{"Both", true, true, L"", {}}),
    [](const ::testing::TestParamInfo<Restyle2Case>& info) { return std::string(info.param.what); });

// After the release the control reports no browser and the double has no sink, so a late event
// fails at the double and never becomes a notification. TearDown then has to cope with a control
// that is already released.
TEST_F(WebBrowser2WindowTest, ReleaseEndsTheSubscription)
{
    LayOut();
    control->ReleaseBrowser();
    EXPECT_EQ(control->GetWebBrowser2(), nullptr);
    EXPECT_EQ(browser.connectionPoint.sink, nullptr);
    EXPECT_EQ(Complete(L"http://u.test/late"), E_UNEXPECTED) << "nobody listens";
    EXPECT_TRUE(completions.empty());
}

} // namespace
