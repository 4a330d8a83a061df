// The system's WebBrowser control (Wine's, without an HTML engine here):
// created at the first layout, it is asked for the home page, reports
// BeforeNavigate2 to the handler, obeys a cancel, takes the navigation
// operations, and leaves nothing alive once the control is gone.
#include "tests/ui/controls/WebBrowserTestSupport.h"

using namespace Veneer;
using namespace browsertest;

namespace {

// A loopback address keeps the navigations on this machine; the tests compare reported URLs and
// never look at page content.
const wchar_t* const kHomePage = L"http://127.0.0.1:1/x";

class SystemBrowserTest : public BrowserWindowTest
{
protected:
    // The window is opened visible, so LayOut goes through a real paint. All attributes and the
    // handler are set while no browser exists yet, so the first navigation can already reach the
    // handler.
    void SetUp() override
    {
        BrowserWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(true));
        control->SetAttribute(L"clsid", L"{8856F961-340A-11D0-A96B-00C04FD705A2}");
        control->SetAttribute(L"autonavi", L"true");
        control->SetAttribute(L"delaycreate", L"true");
        control->SetHomePage(kHomePage);
        control->SetWebBrowserEventHandler(&handler);
    }

    // Compares whole lines in the form RecordingHandler writes them. The list keeps earlier
    // events, so a test that navigates again needs a URL it has not used before.
    bool SawNavigationTo(const std::wstring& url) const
    {
        for (const std::wstring& line : handler.events) {
            if (line == L"BeforeNavigate2 " + url) return true;
        }
        return false;
    }

    // Needs a created browser, so callers assert GetWebBrowser2 first. The returned string belongs
    // to the caller and is freed once copied; a failure or a null string reads as empty.
    std::wstring LocationUrl() const
    {
        BSTR url = nullptr;
        if (FAILED(control->GetWebBrowser2()->get_LocationURL(&url)) || !url) return L"";
        std::wstring text(url);
        SysFreeString(url);
        return text;
    }
};

TEST_F(SystemBrowserTest, NothingIsCreatedBeforeTheFirstLayout)
{
    EXPECT_EQ(control->GetWebBrowser2(), nullptr);
    EXPECT_EQ(control->GetHostWindow(), nullptr);
}

TEST_F(SystemBrowserTest, FirstLayoutCreatesTheBrowserAndOpensTheHomePage)
{
    LayOut();
    ASSERT_NE(control->GetWebBrowser2(), nullptr);
    EXPECT_TRUE(::IsWindow(control->GetHostWindow()));
    EXPECT_NE(control->Cookie(), 0u) << "events are not subscribed";
    ASSERT_TRUE(PumpUntil([&] { return SawNavigationTo(kHomePage); }));
    EXPECT_NE(handler.lastDispatch, nullptr) << "the navigating frame";
    // The result is dropped on purpose: the comparison below repeats the check and prints the
    // actual URL when it fails.
    PumpUntil([&] { return LocationUrl() == kHomePage; });
    EXPECT_EQ(LocationUrl(), kHomePage);
}

TEST_F(SystemBrowserTest, HandlerThatCancelsStopsTheNavigation)
{
    // Must be set before the layout, which creates the browser and starts the navigation.
    handler.cancel = true;
    LayOut();
    ASSERT_NE(control->GetWebBrowser2(), nullptr);
    // The handler records the event before it sets the cancel flag, so a refused navigation shows
    // up here too.
    ASSERT_TRUE(PumpUntil([&] { return SawNavigationTo(kHomePage); }));
    // Time for a navigation that went on to show up.
    PumpUntil([&] { return LocationUrl() == kHomePage; });
    EXPECT_EQ(LocationUrl(), L"about:blank");
}

TEST_F(SystemBrowserTest, NavigationOperationsReachTheBrowser)
{
    LayOut();
    ASSERT_NE(control->GetWebBrowser2(), nullptr);
    // Nothing is asserted on these four calls; they must return and leave the browser able to
    // navigate below.
    control->Refresh2(3);
    control->Refresh();
    control->GoBack();
    control->GoForward();
    control->Navigate2(L"http://127.0.0.1:1/second");
    EXPECT_TRUE(PumpUntil([&] { return SawNavigationTo(L"http://127.0.0.1:1/second"); }));
    control->NavigateUrl(L"http://127.0.0.1:1/third");
    EXPECT_TRUE(PumpUntil([&] { return SawNavigationTo(L"http://127.0.0.1:1/third"); }));
    // Text that is no URL, an empty string and one of 32768 characters: the calls and the message
    // pump after them only have to come through.
    control->Navigate2(L"not a url at all");
    control->Navigate2(L"");
    control->NavigateUrl(std::wstring(32768, L'a').c_str());
    windowtest::PumpMessages();
}

TEST_F(SystemBrowserTest, NoHtmlWindowWithoutADocument)
{
    LayOut();
    ASSERT_NE(control->GetWebBrowser2(), nullptr);
    // The call's result is ignored, so this null is what a failed get_Document leaves to be
    // tested.
    IDispatch* pDocument = nullptr;
    control->GetWebBrowser2()->get_Document(&pDocument);
    if (pDocument) {
        pDocument->Release();
        GTEST_SKIP() << "this browser has an HTML engine";
    }
    EXPECT_EQ(control->GetHtmlWindow(), nullptr);
}

TEST_F(SystemBrowserTest, ReleaseEndsTheSubscriptionAndRemovalFreesTheSite)
{
    LayOut();
    ASSERT_NE(control->GetWebBrowser2(), nullptr);
    WatchSite();
    EXPECT_GT(control->References(), 0u) << "the browser holds the event sink";
    // Released apart from the removal, while the control still exists, so that its cookie and
    // count can be read; RemoveControl then clears the pointer.
    control->ReleaseBrowser();
    EXPECT_EQ(control->Cookie(), 0u);
    EXPECT_EQ(control->References(), 0u) << "the browser still holds a face of the control";
    RemoveControl();
    windowtest::PumpMessages();
    EXPECT_EQ(outerSite.refs, 1) << "the site outlived its control";
}

} // namespace
