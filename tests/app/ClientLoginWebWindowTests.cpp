#include "tests/app/ClientTestSupport.h"

#include "app/ClientSettings.h"
#include "app/GameWindow.h"
#include "app/LoginWebWindow.h"
#include "app/TailBlock.h"
#include "app/TrayIcon.h"

#include <gtest/gtest.h>

using namespace Velmora;
using namespace clienttest;
using Veneer::CControlUI;
using Veneer::CUiString;
using Veneer::CWebBrowserUI;
using Veneer::WindowImplBase;

namespace {

// A login web window of its own, without a login window, as the login
// window creates it.
class LoginWebWindowTest : public testing::Test
{
protected:
    void SetUp() override { m_pWeb = new CMircroClientWebFrame; }
    // Once created, the window deletes itself when it is destroyed.
    void TearDown() override
    {
        if (!m_hWeb) delete m_pWeb;
        else if (::IsWindow(m_hWeb)) ::DestroyWindow(m_hWeb);
        Pump(0);
    }

    void Create()
    {
        m_hWeb = m_pWeb->Create(nullptr, L"TamoWindow", kPopupStyle, 0, 0, 0, 0, 0, nullptr);
        ASSERT_NE(m_hWeb, nullptr);
    }
    // Created and placed as the login window does with the shipped settings.
    void CreatePlaced()
    {
        const RECT& web = GetClientSettings().loginWebRect;
        m_pWeb->MoveWithLogin(web.left, web.top, web.right, web.bottom);
        Create();
        m_pWeb->MoveWithLogin(0, 0, 1024, 545);
        Pump(100);
    }

    CMircroClientWebFrame* m_pWeb = nullptr;
    HWND m_hWeb = nullptr;
};

TEST_F(LoginWebWindowTest, IsAColourKeyedPopupWithoutTaskbarButton)
{
    Create();
    const LONG style = ::GetWindowLongW(m_hWeb, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_CLIPCHILDREN, 0);
    EXPECT_EQ(style & (WS_POPUP | WS_CLIPSIBLINGS), WS_POPUP | WS_CLIPSIBLINGS);
    const LONG exStyle = ::GetWindowLongW(m_hWeb, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & ((WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME | 0x00CF0000) & ~WS_EX_LAYERED), 0);
    EXPECT_NE(exStyle & WS_EX_LAYERED, 0);
    COLORREF key = 0;
    BYTE alpha = 1;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(m_hWeb, &key, &alpha, &flags));
    EXPECT_EQ(key, 0x00FF00u);
    EXPECT_EQ(flags & LWA_COLORKEY, static_cast<DWORD>(LWA_COLORKEY));
}

TEST_F(LoginWebWindowTest, LoadsTheLoginPageFromTheTailBlock)
{
    CreatePlaced();
    auto* pBrowser = static_cast<CWebBrowserUI*>(FindControl(m_pWeb, L"WebBrowser"));
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_STREQ(pBrowser->GetHomePage(), L"http://127.0.0.1:8470/login");
    EXPECT_TRUE(pBrowser->IsVisible());
}

struct MoveCase
{
    const char* what;
    RECT first;    // the loginWebRect setting
    RECT login;    // the login window's screen rectangle afterwards
    RECT expected; // where the web window lands
};

class MoveWithLoginTest : public LoginWebWindowTest, public testing::WithParamInterface<MoveCase>
{};

TEST_P(MoveWithLoginTest, FirstCallRecordsTheOffsetLaterCallsFollowTheLogin)
{
    const MoveCase& c = GetParam();
    // Before its native window exists nothing can move.
    EXPECT_FALSE(m_pWeb->MoveWithLogin(c.first.left, c.first.top, c.first.right, c.first.bottom));
    Create();
    EXPECT_TRUE(m_pWeb->MoveWithLogin(c.login.left, c.login.top, c.login.right, c.login.bottom));
    RECT placed = {};
    ::GetWindowRect(m_hWeb, &placed);
    EXPECT_TRUE(::EqualRect(&placed, &c.expected))
        << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
    EXPECT_TRUE(::IsWindowVisible(m_hWeb));
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, MoveWithLoginTest,
    testing::Values(MoveCase{"shipped", {292, 139, 862, 489}, {100, 200, 1124, 745}, {392, 339, 962, 689}},
                    MoveCase{"negative", {-10, -20, 90, 30}, {100, 200, 1124, 745}, {90, 180, 190, 230}},
                    MoveCase{"only x", {5, 0, 25, 10}, {100, 200, 1124, 745}, {105, 200, 125, 210}},
                    // (0, 0) reads as "not recorded": every call records again, so the
                    // window takes the login window's own place and size.
                    MoveCase{"zero", {0, 0, 570, 350}, {100, 200, 1124, 745}, {100, 200, 1124, 745}}),
    [](const testing::TestParamInfo<MoveCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

HWND GameWindow()
{
    return FindThreadWindow(L"korvane", L"korvane");
}

// The shell answers a change to an icon only while the icon is there.
bool TrayIconShown(HWND hGame)
{
    NOTIFYICONDATAW data = MakeTrayRecord(hGame, nullptr, GetClientSettings().clientName);
    data.uFlags = NIF_TIP;
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

CUiString GamePage(HWND hGame)
{
    auto* pBrowser = static_cast<CWebBrowserUI*>(FindControl(WindowObject(hGame), L"WebBrowser"));
    return pBrowser ? CUiString(pBrowser->GetHomePage()) : CUiString(L"<no browser>");
}

struct HandOverCase
{
    const wchar_t* url;
    const wchar_t* gamePage;
};

class HandOverTest : public LoginWebWindowTest, public testing::WithParamInterface<HandOverCase>
{};

TEST_P(HandOverTest, OpensTheGameMaximisedAndHidesTheLoginWindows)
{
    CreatePlaced();
    ASSERT_TRUE(::IsWindowVisible(m_hWeb));
    EXPECT_EQ(Navigate(m_pWeb, GetParam().url), VARIANT_TRUE);
    const HWND hGame = GameWindow();
    ASSERT_NE(hGame, nullptr);
    EXPECT_STREQ(GamePage(hGame), GetParam().gamePage);
    EXPECT_EQ(::GetWindow(hGame, GW_OWNER), nullptr);
    EXPECT_TRUE(::IsZoomed(hGame));
    EXPECT_FALSE(::IsWindowVisible(m_hWeb));
    EXPECT_TRUE(TrayIconShown(hGame));

    // The login page is still loaded: a second game navigation reuses the
    // game window and keeps its page.
    ::ShowWindow(hGame, SW_RESTORE);
    EXPECT_EQ(Navigate(m_pWeb, L"http://other.invalid/?client=pc"), VARIANT_TRUE);
    EXPECT_EQ(CountThreadWindows(L"korvane", L"korvane"), 1);
    EXPECT_EQ(GameWindow(), hGame);
    EXPECT_STREQ(GamePage(hGame), GetParam().gamePage);
    EXPECT_TRUE(::IsZoomed(hGame));

    // The game window goes with this window.
    ::DestroyWindow(m_hWeb);
    Pump(0);
    EXPECT_FALSE(::IsWindow(hGame));
    EXPECT_FALSE(TrayIconShown(hGame));
}

INSTANTIATE_TEST_SUITE_P(
    Urls, HandOverTest,
    testing::Values(HandOverCase{L"http://game.invalid/play?client=pc", L"http://game.invalid/play?client=pc"},
                    HandOverCase{L"jump:http://game.invalid/play?client=pc", L"http://game.invalid/play?client=pc"},
                    HandOverCase{L"https://game.invalid/play?client=pc", L"https://game.invalid/play?client=pc"},
                    HandOverCase{L"x https://a.invalid/?client=pc&next=http://b.invalid/", L"http://b.invalid/"},
                    HandOverCase{L"https://a.invalid/?client=pc&next=http://b.invalid/",
                                 L"https://a.invalid/?client=pc&next=http://b.invalid/"},
                    HandOverCase{L"client=pc", L"client=pc"}));

TEST_F(LoginWebWindowTest, LeavesOtherNavigationsAlone)
{
    CreatePlaced();
    const wchar_t* urls[] = {L"http://game.invalid/play?client=mobile", L"http://game.invalid/?CLIENT=PC",
                             L"about:blank", L""};
    for (const wchar_t* url : urls) {
        EXPECT_EQ(Navigate(m_pWeb, url), VARIANT_FALSE) << url;
    }
    EXPECT_EQ(GameWindow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(m_hWeb));
}

// Puts a keyword in place for one test and the shipped one back after it.
class KeywordOverride
{
public:
    explicit KeywordOverride(const wchar_t* keyword)
        : m_saved(GetClientSettings().playGamekeyWord)
    {
        GetClientSettings().playGamekeyWord = keyword;
    }
    ~KeywordOverride() { GetClientSettings().playGamekeyWord = m_saved; }

private:
    CUiString m_saved;
};

// Even the login page's own navigation contains the empty keyword: it is
// handed over as soon as the browser starts it.
TEST_F(LoginWebWindowTest, AnEmptyKeywordTakesEveryNavigation)
{
    KeywordOverride keyword(L"");
    CreatePlaced();
    const HWND hGame = GameWindow();
    ASSERT_NE(hGame, nullptr);
    CUiString loginPage;
    ASSERT_TRUE(ReadTailBlockItem(kLoginPageItem, loginPage));
    EXPECT_STREQ(GamePage(hGame), loginPage);
    EXPECT_FALSE(::IsWindowVisible(m_hWeb));
    EXPECT_EQ(Navigate(m_pWeb, L"about:blank"), VARIANT_TRUE);
    EXPECT_EQ(CountThreadWindows(L"korvane", L"korvane"), 1);
}

TEST_F(LoginWebWindowTest, TheBrowsersOwnNavigationHandsOver)
{
    CreatePlaced();
    auto* pBrowser = static_cast<CWebBrowserUI*>(FindControl(m_pWeb, L"WebBrowser"));
    ASSERT_NE(pBrowser, nullptr);
    for (int attempt = 0; attempt < 100 && !pBrowser->GetWebBrowser2(); ++attempt) Pump(50);
    ASSERT_NE(pBrowser->GetWebBrowser2(), nullptr);
    EXPECT_EQ(GameWindow(), nullptr);
    pBrowser->Navigate2(L"http://127.0.0.1:8470/play?client=pc");
    Pump(200);
    const HWND hGame = GameWindow();
    ASSERT_NE(hGame, nullptr);
    EXPECT_STREQ(GamePage(hGame), L"http://127.0.0.1:8470/play?client=pc");
    EXPECT_FALSE(::IsWindowVisible(m_hWeb));
}

// A skin that gives the browser's name to a control of another kind.
template <class Window> class MisnamedBrowserSkin : public Window
{
public:
    CUiString GetSkinFile() override
    {
        return CUiString(L"<Window size=\"200,100\"><Label name=\"WebBrowser\" text=\"no page\"/></Window>");
    }
};

// Neither window may take that control for a browser: each opens without a
// page instead of crashing.
TEST(MisnamedBrowser, BothWindowsOpenWithoutAPage)
{
    auto* pWeb = new MisnamedBrowserSkin<CMircroClientWebFrame>;
    const HWND hWeb = pWeb->Create(nullptr, L"TamoWindow", kPopupStyle, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(hWeb, nullptr);
    auto* pGame = new MisnamedBrowserSkin<CMircroClientPlayFrame>;
    pGame->SetPlayUrl(L"about:blank");
    const HWND hGame = pGame->Create(nullptr, L"korvane", kGameStyle, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(hGame, nullptr);
    Pump(100);
    for (WindowImplBase* pWindow : {static_cast<WindowImplBase*>(pWeb), static_cast<WindowImplBase*>(pGame)}) {
        const CControlUI* pControl = FindControl(pWindow, L"WebBrowser");
        ASSERT_NE(pControl, nullptr);
        EXPECT_STREQ(pControl->GetText(), L"no page");
    }
    ::DestroyWindow(hGame);
    ::DestroyWindow(hWeb);
    Pump(0);
}

} // namespace
