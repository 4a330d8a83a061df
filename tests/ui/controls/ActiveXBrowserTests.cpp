// The platform's WebBrowser control in a real layout: created at the first
// layout pass, activated in a child window at the control's rectangle,
// moved and hidden with the control, and gone with its site on release.
#include "tests/ui/controls/ActiveXTestSupport.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "ui/core/PaintManagerUI.h"

#include <exdisp.h>

using namespace Veneer;
using namespace activextest;

namespace {

constexpr const wchar_t* kWebBrowserClsid = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";

// The window's own switch; the test windows stay hidden, and so would
// every child window's visibility.
bool HasVisibleStyle(HWND hwnd)
{
    return (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// GetWindowRect answers in screen coordinates. The rectangle is mapped as its two corner points
// into the parent's client area, in which the control's own position is given.
RECT WindowRectInParent(HWND hwnd)
{
    RECT rc = {};
    ::GetWindowRect(hwnd, &rc);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

RECT ClientRectOf(HWND hwnd)
{
    RECT rc = {};
    ::GetClientRect(hwnd, &rc);
    return rc;
}

class BrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body but not TearDown, which is why browser
        // starts as null and is checked there.
        ASSERT_NE(window.CreateAt(nullptr, WS_POPUP | WS_VISIBLE), nullptr);
        auto* root = new CVerticalLayoutUI;
        browser = new ProbedActiveX;
        root->Add(browser);
        // The position holds left, top, right and bottom, so the control is 100 by 60. The delayed
        // creation leaves the object to the layout pass, so a test can still query or change the
        // control before it.
        browser->ApplyAttributeList((std::wstring(L"float=\"true\" pos=\"20,30,120,90\" clsid=\"") + kWebBrowserClsid +
                                     L"\" delaycreate=\"true\"")
                                        .c_str());
        ASSERT_TRUE(window.pm.AttachDialog(root));
    }

    void TearDown() override
    {
        if (browser != nullptr) browser->Release();
        windowtest::PumpMessages();
        // The remaining 1 is the fixture's own reference; a site that was given outerSite and
        // lives on would still hold another.
        EXPECT_EQ(outerSite.refs, 1) << "a site outlived its control";
    }

    // The layout pass of a real paint.
    void Layout()
    {
        ::InvalidateRect(window.GetHWND(), nullptr, FALSE);
        ::UpdateWindow(window.GetHWND());
        windowtest::PumpMessages();
    }

    void WatchSite()
    {
        // The site exists only once a layout has created the control, so Layout has to run first.
        // A failed assertion leaves just this helper, not the calling test.
        ASSERT_NE(browser->Site(), nullptr);
        static_cast<IObjectWithSite*>(browser->Site())->SetSite(&outerSite);
    }

    HWND BrowserWindow() const { return ::GetWindow(browser->GetHostWindow(), GW_CHILD); }

    windowtest::ManagedWindow window;
    ProbedActiveX* browser = nullptr;
    CountingUnknown outerSite;
};

TEST_F(BrowserTest, CreatedAtTheFirstLayoutInAChildWindow)
{
    IWebBrowser2* pWeb = nullptr;
    EXPECT_EQ(browser->GetControl(IID_IWebBrowser2, reinterpret_cast<void**>(&pWeb)), E_PENDING);
    EXPECT_EQ(browser->GetHostWindow(), nullptr);
    Layout();
    ASSERT_EQ(browser->GetControl(IID_IWebBrowser2, reinterpret_cast<void**>(&pWeb)), S_OK);
    pWeb->Release();
    const HWND host = browser->GetHostWindow();
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host, window.GetHWND()) << "the WebBrowser activates windowed";
    EXPECT_EQ(::GetParent(host), window.GetHWND());
    const RECT rcItem = {20, 30, 120, 90};
    EXPECT_TRUE(::EqualRect(&browser->GetPos(), &rcItem));
    // The child window is compared in its parent's coordinates and the browser's window in its own
    // client coordinates, hence 20,30,120,90 against 0,0,100,60.
    const RECT rcHost = WindowRectInParent(host);
    EXPECT_TRUE(::EqualRect(&rcHost, &rcItem));
    ASSERT_NE(BrowserWindow(), nullptr) << "the browser's own window lives in the child window";
    const RECT rcBrowser = ClientRectOf(BrowserWindow());
    const RECT rcClient = {0, 0, 100, 60};
    EXPECT_TRUE(::EqualRect(&rcBrowser, &rcClient));
}

TEST_F(BrowserTest, FollowsMovesAndHiding)
{
    Layout();
    const HWND host = browser->GetHostWindow();
    ASSERT_NE(host, nullptr);
    browser->SetAttribute(L"pos", L"40,10,180,130");
    // A floating control is placed by its parent's layout.
    browser->NeedParentUpdate();
    Layout();
    const RECT rcMoved = {40, 10, 180, 130};
    const RECT rcHost = WindowRectInParent(host);
    EXPECT_TRUE(::EqualRect(&rcHost, &rcMoved));
    ASSERT_NE(BrowserWindow(), nullptr);
    // 180 - 40 = 140 and 130 - 10 = 120: the browser's window must be resized along with the child
    // window that holds it.
    const RECT rcBrowser = ClientRectOf(BrowserWindow());
    const RECT rcClient = {0, 0, 140, 120};
    EXPECT_TRUE(::EqualRect(&rcBrowser, &rcClient));

    // No layout pass follows, so hiding and showing must reach the window at once.
    browser->SetVisible(false);
    EXPECT_FALSE(HasVisibleStyle(host));
    browser->SetVisible(true);
    EXPECT_TRUE(HasVisibleStyle(host));
}

TEST_F(BrowserTest, ReleaseLeavesNoSiteAndNoWindow)
{
    Layout();
    WatchSite();
    const HWND host = browser->GetHostWindow();
    // TearDown releases once more, so Release must bear a control that has already let go of its
    // object.
    browser->Release();
    windowtest::PumpMessages();
    EXPECT_FALSE(::IsWindow(host));
    EXPECT_EQ(outerSite.refs, 1);
}

TEST_F(BrowserTest, DestroyingTheControlLeavesNoSite)
{
    Layout();
    WatchSite();
    const HWND host = browser->GetHostWindow();
    // Replacing the root destroys the old tree with the browser in it, so the pointer is cleared
    // to keep TearDown from using it.
    window.pm.AttachDialog(new CVerticalLayoutUI);
    browser = nullptr;
    windowtest::PumpMessages();
    EXPECT_FALSE(::IsWindow(host));
    EXPECT_EQ(outerSite.refs, 1);
}

TEST_F(BrowserTest, ProgIdCreatesTheSameControl)
{
    // SetUp has already stored a class id; as nothing has been created yet, the ProgID can still
    // replace it.
    browser->SetAttribute(L"clsid", L"Shell.Explorer.2");
    Layout();
    IWebBrowser2* pWeb = nullptr;
    ASSERT_EQ(browser->GetControl(IID_IWebBrowser2, reinterpret_cast<void**>(&pWeb)), S_OK);
    pWeb->Release();
}

} // namespace
