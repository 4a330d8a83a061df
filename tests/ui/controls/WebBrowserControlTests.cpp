// The control's own operations: identity, attributes, home page and
// handler, navigation before and after creation, creation variants and
// failures, the document's window, the dispatch helpers, and release.
#include "tests/ui/controls/WebBrowserTestSupport.h"

using namespace Veneer;
using namespace browsertest;

namespace {

// Class id of a control that has not been given another. Tests that need the double override it
// through the "clsid" attribute or CreateControl.
const CLSID kClsidWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

TEST(WebBrowserControlTest, IdentityAndDefaults)
{
    CWebBrowserUI control;
    EXPECT_STREQ(control.GetClass(), L"WebBrowserUI");
    EXPECT_EQ(control.GetInterface(L"WebBrowser"), static_cast<void*>(&control));
    // The cast goes through CActiveXUI first because a void pointer keeps no type: the address has
    // to be that of the base part, which need not equal the address of the whole object.
    EXPECT_EQ(control.GetInterface(L"ActiveX"), static_cast<void*>(static_cast<CActiveXUI*>(&control)));
    EXPECT_EQ(control.GetInterface(L"Button"), nullptr);
    EXPECT_EQ(control.GetClisd(), kClsidWebBrowser);
    EXPECT_STREQ(control.GetHomePage(), L"");
    // Auto navigation starts off here, whereas CWebBrowser2UI starts with it on.
    EXPECT_FALSE(control.IsAutoNavigation());
    EXPECT_EQ(control.GetWebBrowser2(), nullptr);
}

struct AttributeCase
{
    const char* what;
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* homePage;
    bool autoNavigation;
    // Belongs to the hosting base class. Checking it shows that an attribute the browser control
    // does not handle itself still reaches its base.
    bool delayCreate;
};

class WebBrowserAttributeTest : public ::testing::TestWithParam<AttributeCase>
{};

// All three fields are compared after one attribute, so a row also shows what the attribute must
// leave unchanged.
TEST_P(WebBrowserAttributeTest, AttributeSetsItsField)
{
    CWebBrowserUI control;
    control.SetAttribute(GetParam().name, GetParam().value);
    EXPECT_STREQ(control.GetHomePage(), GetParam().homePage);
    EXPECT_EQ(control.IsAutoNavigation(), GetParam().autoNavigation);
    EXPECT_EQ(control.IsDelayCreate(), GetParam().delayCreate);
}

// Auto navigation goes on for the exact text "true", while "TRUE" and "1" leave it off. Attribute
// names are case sensitive too: "HomePage" is not "homepage" and stores nothing. The percent signs
// in the first row must come back as they are, which fails if the value is ever used as a format
// string.
INSTANTIATE_TEST_SUITE_P(
    Attributes, WebBrowserAttributeTest,
    ::testing::Values(AttributeCase{"HomePage", L"homepage", L"http://a.test/?q=%s%d", L"http://a.test/?q=%s%d", false,
                                    true},
                      AttributeCase{"AutoNaviTrue", L"autonavi", L"true", L"", true, true},
                      AttributeCase{"AutoNaviUpperCase", L"autonavi", L"TRUE", L"", false, true},
                      AttributeCase{"AutoNaviOne", L"autonavi", L"1", L"", false, true},
                      AttributeCase{"HostAttribute", L"delaycreate", L"false", L"", false, false},
                      AttributeCase{"CaseMatters", L"HomePage", L"http://a.test/", L"", false, true}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.what); });

// The long URL has 14 + 65536 = 65550 characters, more than a 16-bit length can count, so a fixed
// buffer or a short length field would cut it. Null is accepted and clears the page.
TEST(WebBrowserControlTest, HomePageKeepsAnyLengthAndAnyText)
{
    CWebBrowserUI control;
    const std::wstring longUrl = L"http://a.test/" + std::wstring(65536, L'x');
    control.SetHomePage(longUrl.c_str());
    EXPECT_EQ(std::wstring(control.GetHomePage()), longUrl);
    control.SetHomePage(L"100%s %d %n");
    EXPECT_STREQ(control.GetHomePage(), L"100%s %d %n");
    control.SetHomePage(nullptr);
    EXPECT_STREQ(control.GetHomePage(), L"");
}

// The recorded event shows that the call still arrives at the first handler, so passing null is no
// way to detach one.
TEST(WebBrowserControlTest, NullHandlerKeepsThePreviousOne)
{
    TestWebBrowser control;
    RecordingHandler handler;
    handler.overrides = true;
    control.SetWebBrowserEventHandler(&handler);
    control.SetWebBrowserEventHandler(nullptr);
    EXPECT_EQ(control.UIHandler()->ShowContextMenu(0, nullptr, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(handler.events.size(), 1u);
}

// The home page is set so that the missing browser, and not a missing URL, is what stops the
// calls. None of them may create the browser as a side effect.
TEST(WebBrowserControlTest, NavigationBeforeCreationDoesNothing)
{
    TestWebBrowser control;
    control.SetHomePage(L"http://a.test/");
    control.Navigate2(L"http://a.test/");
    control.NavigateUrl(L"http://a.test/");
    control.NavigateHomePage();
    control.Refresh();
    control.Refresh2(3);
    control.GoBack();
    control.GoForward();
    EXPECT_EQ(control.GetWebBrowser2(), nullptr);
    EXPECT_EQ(control.GetHtmlWindow(), nullptr);
    EXPECT_EQ(control.References(), 0u);
}

// ---- With the browser double ---------------------------------------------------------

using WebBrowserNavigationTest = FakeBrowserTest;

// The fixture has already created the browser, so its log is cleared before the calls under test.
// NavigateUrl and NavigateHomePage go through the browser's Navigate, Navigate2 through the newer
// method. The refresh level must arrive as a 32-bit integer, logged as "I4:3".
TEST_F(WebBrowserNavigationTest, OperationsReachTheBrowserWithPlainArguments)
{
    browser.calls.clear();
    control->Navigate2(L"http://a.test/2");
    control->NavigateUrl(L"http://a.test/1");
    control->NavigateHomePage();
    control->Refresh();
    control->Refresh2(3);
    control->GoBack();
    control->GoForward();
    const std::vector<std::wstring> expected = {L"Navigate2 http://a.test/2",
                                                L"Navigate http://a.test/1",
                                                L"Navigate http://home.test/",
                                                L"Refresh",
                                                L"Refresh2 I4:3",
                                                L"GoBack",
                                                L"GoForward"};
    EXPECT_EQ(browser.calls, expected);
}

TEST_F(WebBrowserNavigationTest, MissingOrEmptyUrlsAreNotNavigated)
{
    browser.calls.clear();
    control->Navigate2(nullptr);
    control->Navigate2(L"");
    control->NavigateUrl(nullptr);
    control->NavigateUrl(L"");
    // The fixture comes with a home page, so it has to be emptied before NavigateHomePage can show
    // that it does nothing.
    control->SetHomePage(L"");
    control->NavigateHomePage();
    EXPECT_TRUE(browser.calls.empty());
}

// The control neither checks nor formats a URL: judging it is left to the browser. The text "not a
// url %s" therefore arrives with its percent sign intact.
TEST_F(WebBrowserNavigationTest, LongAndOddUrlsGoThroughUnchanged)
{
    browser.calls.clear();
    const std::wstring longUrl = L"http://a.test/" + std::wstring(65536, L'y');
    control->Navigate2(longUrl.c_str());
    control->NavigateUrl(L"not a url %s");
    ASSERT_EQ(browser.calls.size(), 2u);
    EXPECT_EQ(browser.calls[0], L"Navigate2 " + longUrl);
    EXPECT_EQ(browser.calls[1], L"Navigate not a url %s");
}

// The control keeps a reference to the last window it handed out, besides the one the caller must
// release. After the first call the count is 1 + 1 = 2. The second call drops the kept reference,
// takes a new one and adds another for the caller, which gives 3. The document itself is not held
// on to.
TEST_F(WebBrowserNavigationTest, HtmlWindowComesFromTheDocumentWithANewReference)
{
    IDispatch* pWindow = control->GetHtmlWindow();
    ASSERT_EQ(pWindow, static_cast<IDispatch*>(static_cast<IHTMLWindow2*>(&browser.document.window)));
    EXPECT_EQ(browser.document.window.refs, 2) << "the caller's and the control's";
    IDispatch* pAgain = control->GetHtmlWindow();
    EXPECT_EQ(pAgain, pWindow);
    EXPECT_EQ(browser.document.window.refs, 3) << "the earlier lookup is let go";
    pWindow->Release();
    pAgain->Release();
    EXPECT_EQ(browser.document.refs, 0);
}

// Two ways to have no window: a document that is not HTML, and no document at all. The reference
// check covers the first path, where a document was obtained and must be let go although the
// lookup failed.
TEST_F(WebBrowserNavigationTest, HtmlWindowIsNullWithoutAnHtmlDocument)
{
    browser.document.isHtmlDocument = false;
    EXPECT_EQ(control->GetHtmlWindow(), nullptr);
    browser.hasDocument = false;
    EXPECT_EQ(control->GetHtmlWindow(), nullptr);
    EXPECT_EQ(browser.document.refs, 0);
}

// The second release finds the cookie already 0 and does not unsubscribe again, so one "Unadvise
// 7" is logged. Unlike CWebBrowser2UI after its release, this control still returns its browser
// pointer.
TEST_F(WebBrowserNavigationTest, ReleaseUnsubscribesOnceAndKeepsTheBrowserForTheDestructor)
{
    browser.calls.clear();
    control->ReleaseBrowser();
    control->ReleaseBrowser();
    EXPECT_EQ(browser.calls, std::vector<std::wstring>{L"Unadvise 7"});
    EXPECT_EQ(control->Cookie(), 0u);
    EXPECT_EQ(control->References(), 0u);
    EXPECT_NE(control->GetWebBrowser2(), nullptr);
}

// Creating again ends the old subscription before anything else. Without that first step the old
// connection would stay open once its cookie is overwritten by the new one.
TEST_F(WebBrowserNavigationTest, SecondCreationLetsGoOfTheFirstBrowser)
{
    browser.calls.clear();
    ASSERT_TRUE(control->Create());
    const std::vector<std::wstring> expected = {L"Unadvise 7", L"Navigate2 about:blank", L"Navigate2 http://home.test/",
                                                L"Advise"};
    EXPECT_EQ(browser.calls, expected);
    EXPECT_NE(control->Cookie(), 0u);
    WatchSite();
}

struct CreationCase
{
    const char* what;
    // Given as attribute text, since the test configures the control the way a layout file would.
    const wchar_t* autoNavi;
    const wchar_t* homePage;
    // Whether the double offers a connection point. Without one the control cannot subscribe and
    // its cookie stays 0.
    bool connectable;
    std::vector<std::wstring> calls;
};

class WebBrowserCreationTest : public BrowserWindowTest, public ::testing::WithParamInterface<CreationCase>
{
protected:
    void TearDown() override
    {
        // The base class has to take down the window and the control first, because the reference
        // count is meaningful just after that.
        BrowserWindowTest::TearDown();
        EXPECT_EQ(browser.refs, 0);
    }

    // A member of the derived fixture is destroyed before the members of its base, so the control
    // must have released the double by the end of TearDown.
    FakeBrowser browser;
};

TEST_P(WebBrowserCreationTest, FirstLayoutCreatesAndNavigatesAsConfigured)
{
    // A failed assertion inside Open returns from Open alone. The wrapper makes the test stop as
    // well, instead of going on with a null control.
    ASSERT_NO_FATAL_FAILURE(Open(false));
    browser.hasConnectionPoint = GetParam().connectable;
    control->SetAttribute(L"clsid", ClsidText(kClsidFakeBrowser).c_str());
    control->SetAttribute(L"autonavi", GetParam().autoNavi);
    control->SetAttribute(L"homepage", GetParam().homePage);
    // Setting the attributes, the class id included, must not create the browser yet. That waits
    // for the layout on the next line.
    EXPECT_TRUE(browser.calls.empty());
    LayOut();
    EXPECT_NE(control->GetWebBrowser2(), nullptr);
    EXPECT_EQ(browser.calls, GetParam().calls);
    EXPECT_EQ(control->Cookie() != 0, GetParam().connectable);
}

// This control navigates first and subscribes afterwards, the reverse of CWebBrowser2UI. The blank
// page is loaded just as a step before a home page, so "NoHomePage" logs the subscription alone. A
// missing connection point does not hold back the navigation.
INSTANTIATE_TEST_SUITE_P(
    Configurations, WebBrowserCreationTest,
    ::testing::Values(CreationCase{"AutoNavigation",
                                   L"true",
                                   L"http://h.test/",
                                   true,
                                   {L"Navigate2 about:blank", L"Navigate2 http://h.test/", L"Advise"}},
                      CreationCase{"NoAutoNavigation", L"false", L"http://h.test/", true, {L"Advise"}},
                      CreationCase{"NoHomePage", L"true", L"", true, {L"Advise"}},
                      CreationCase{"NoConnectionPoint",
                                   L"true",
                                   L"http://h.test/",
                                   false,
                                   {L"Navigate2 about:blank", L"Navigate2 http://h.test/"}}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.what); });

class WebBrowserFailedCreationTest : public BrowserWindowTest
{};

TEST_F(WebBrowserFailedCreationTest, UnknownClassLeavesAnEmptyControl)
{
    ASSERT_NO_FATAL_FAILURE(Open(false));
    const CLSID kNowhere = {0x0badc0de, 0x1234, 0x4321, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07}};
    // Succeeds although no such class is registered, because creation is put off until the layout.
    // The failure shows up there, and can be seen just by the missing browser.
    ASSERT_TRUE(control->CreateControl(kNowhere));
    // Gives the failed creation a navigation it would have to carry out, so the test also covers
    // the path that must skip it.
    control->SetAutoNavigation(true);
    control->SetHomePage(L"http://h.test/");
    LayOut();
    EXPECT_EQ(control->GetWebBrowser2(), nullptr);
    EXPECT_EQ(control->Cookie(), 0u);
    control->Navigate2(L"http://h.test/");
    control->Refresh2(3);
    EXPECT_EQ(control->GetHtmlWindow(), nullptr);
}

// ---- Dispatch helpers ----------------------------------------------------------------

// An object with the members "value" (1) and "run" (2) that records how it
// is invoked.
class RecordingDispatch : public IDispatch
{
public:
    // Hands out the object without counting, because it lives on the test's stack and the test
    // outlasts all uses of it.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IDispatch) return E_NOINTERFACE;
        *ppv = this;
        return S_OK;
    }
    // Fixed counts: no call to Release can delete the object or report that it is gone.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        lastIid = riid;
        lastLcid = lcid;
        // Just single-name lookups are answered. A caller that also asked for argument names would
        // get an error.
        if (count != 1) return E_INVALIDARG;
        if (wcscmp(names[0], L"value") == 0) {
            ids[0] = 1;
        } else if (wcscmp(names[0], L"run") == 0) {
            ids[0] = 2;
        } else {
            // A failed lookup sets the id as well as the error code, as the dispatch rules require
            // for a name that is not known.
            ids[0] = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        }
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override
    {
        lastId = id;
        lastFlags = flags;
        // The parameter block is read without a null check, so the helpers must pass one even when
        // there are no arguments.
        lastArgs = params->cArgs;
        lastNamed = params->cNamedArgs;
        lastNamedId = params->cNamedArgs ? params->rgdispidNamedArgs[0] : 0;
        lastArgv = params->rgvarg;
        // A fixed result that the tests look for to prove the caller's variant was filled in.
        // Callers may pass null when they want no result.
        if (result) *result = Long(42);
        return S_OK;
    }

    IID lastIid = {};
    LCID lastLcid = 0;
    DISPID lastId = 0;
    WORD lastFlags = 0;
    // The starting value 99 is a count no test passes, which separates "not invoked" from "invoked
    // with 0 arguments".
    UINT lastArgs = 99;
    UINT lastNamed = 99;
    DISPID lastNamedId = 0;
    // Points into the caller's arguments. The tests compare the address and do not read through
    // it, so it need not stay valid.
    VARIANT* lastArgv = nullptr;
};

// A lookup that fails, a null object and a null name all give -1, the value of DISPID_UNKNOWN. The
// interface id has to be IID_NULL because the parameter is reserved.
TEST(WebBrowserDispatchTest, FindIdAsksForOneNameInTheSystemLocale)
{
    RecordingDispatch object;
    EXPECT_EQ(CWebBrowserUI::FindId(&object, L"run"), 2);
    EXPECT_EQ(object.lastIid, IID_NULL);
    EXPECT_EQ(object.lastLcid, static_cast<LCID>(LOCALE_SYSTEM_DEFAULT));
    EXPECT_EQ(CWebBrowserUI::FindId(&object, L"missing"), -1);
    EXPECT_EQ(CWebBrowserUI::FindId(nullptr, L"run"), -1);
    EXPECT_EQ(CWebBrowserUI::FindId(&object, nullptr), -1);
}

// The argument count must be 0, not the untouched 99, which shows that the property was read
// through an invocation with an empty parameter block.
TEST(WebBrowserDispatchTest, GetPropertyReadsWithoutArguments)
{
    RecordingDispatch object;
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(CWebBrowserUI::GetProperty(&object, L"value", &value), S_OK);
    EXPECT_EQ(object.lastId, 1);
    EXPECT_EQ(object.lastFlags, DISPATCH_PROPERTYGET);
    EXPECT_EQ(object.lastArgs, 0u);
    EXPECT_EQ(value.lVal, 42);
}

// Standard dispatch implementations refuse a put whose value is not named
// DISPID_PROPERTYPUT.
TEST(WebBrowserDispatchTest, SetPropertyPassesTheValueAsTheNamedPutArgument)
{
    RecordingDispatch object;
    VARIANT value = Long(7);
    EXPECT_EQ(CWebBrowserUI::SetProperty(&object, L"value", &value), S_OK);
    EXPECT_EQ(object.lastFlags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(object.lastArgs, 1u);
    EXPECT_EQ(object.lastNamed, 1u);
    EXPECT_EQ(object.lastNamedId, DISPID_PROPERTYPUT);
    // The caller's own variant is passed on, not a copy, so it must stay alive for the length of
    // the call.
    EXPECT_EQ(object.lastArgv, &value);
    // The member exists here, so it is the null value itself that is refused, with a code
    // different from that for an unknown member.
    EXPECT_EQ(CWebBrowserUI::SetProperty(&object, L"value", nullptr), E_POINTER);
}

// The array is handed over in place and not reordered. A dispatch call lists its arguments last to
// first, so callers have to fill the array in that order themselves.
TEST(WebBrowserDispatchTest, InvokeMethodPassesTheArgumentsPositionally)
{
    RecordingDispatch object;
    VARIANT args[2] = {Long(1), Long(2)};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(CWebBrowserUI::InvokeMethod(&object, L"run", &result, args, 2), S_OK);
    EXPECT_EQ(object.lastId, 2);
    EXPECT_EQ(object.lastFlags, DISPATCH_METHOD);
    EXPECT_EQ(object.lastArgs, 2u);
    EXPECT_EQ(object.lastNamed, 0u);
    EXPECT_EQ(object.lastArgv, args);
    EXPECT_EQ(result.lVal, 42);
    // Null arguments are fine with a count of 0. The two calls after this one show what is
    // refused: a count without an array, and a negative count, which would turn into a huge
    // unsigned one.
    EXPECT_EQ(CWebBrowserUI::InvokeMethod(&object, L"run", nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(CWebBrowserUI::InvokeMethod(&object, L"run", nullptr, nullptr, 1), E_INVALIDARG);
    EXPECT_EQ(CWebBrowserUI::InvokeMethod(&object, L"run", nullptr, args, -1), E_INVALIDARG);
}

// The helpers look up the name first and give E_FAIL if that yields no id. A null object takes the
// same path, because its lookup gives -1 as well.
TEST(WebBrowserDispatchTest, UnknownMembersFailBeforeInvoking)
{
    RecordingDispatch object;
    VARIANT value = Long(7);
    EXPECT_EQ(CWebBrowserUI::GetProperty(&object, L"missing", &value), E_FAIL);
    EXPECT_EQ(CWebBrowserUI::SetProperty(&object, L"missing", &value), E_FAIL);
    EXPECT_EQ(CWebBrowserUI::InvokeMethod(&object, L"missing", nullptr, nullptr, 0), E_FAIL);
    EXPECT_EQ(CWebBrowserUI::GetProperty(nullptr, L"value", &value), E_FAIL);
    EXPECT_EQ(object.lastArgs, 99u) << "nothing was invoked";
}

} // namespace
