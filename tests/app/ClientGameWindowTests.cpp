/*
 * Drives a live game window through its click handler and through window messages, then reads the
 * result back from its controls and from the system. The window tests share one window, created
 * before the first of them and destroyed after the last, so SetUp brings it back to its normal
 * shown state each time. Tests that ask it to close must answer No, or the later ones would have
 * no window. The address check and the tray record are tested as plain functions without a window.
 */
#include "tests/app/ClientTestSupport.h"

#include "app/ClientSettings.h"
#include "app/GameWindow.h"
#include "app/TrayIcon.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velmora;
using namespace clienttest;
using Veneer::CControlUI;
using Veneer::CUiString;
using Veneer::CWebBrowserUI;
using Veneer::TNotifyUI;

namespace {

// One game window for the whole suite, created as the hand-over creates it
// but on a page that needs no network.
class GameWindowTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pGame = new CMircroClientPlayFrame;
        // The address is set before the window is created; the first test expects to find it as
        // the browser control's home page.
        s_pGame->SetPlayUrl(L"about:blank");
        // Position and size are passed as zero, yet the client area is expected to be 1286 by 768,
        // so the size does not come from this call.
        s_hGame = s_pGame->Create(nullptr, L"korvane", kGameStyle, 0, 0, 0, 0, 0, nullptr);
        Pump(100);
    }
    static void TearDownTestSuite()
    {
        if (::IsWindow(s_hGame)) ::DestroyWindow(s_hGame);
        Pump(0);
    }
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so once the window is gone the remaining
        // tests fail here instead of working on a dead handle.
        ASSERT_TRUE(::IsWindow(s_hGame));
        ::ShowWindow(s_hGame, SW_SHOWNORMAL);
    }

    static CControlUI* Control(const wchar_t* name) { return FindControl(s_pGame, name); }
    // Calls the window's click handler directly with a notification built for the control. No
    // mouse input is involved, so a button can be clicked even while it is hidden or the window is
    // minimised.
    static void Click(const wchar_t* name)
    {
        TNotifyUI msg = ClickFrom(Control(name));
        s_pGame->OnClick(msg);
    }

    static CMircroClientPlayFrame* s_pGame;
    static HWND s_hGame;
};

CMircroClientPlayFrame* GameWindowTest::s_pGame = nullptr;
HWND GameWindowTest::s_hGame = nullptr;

TEST_F(GameWindowTest, IsBuiltFromItsSkinWithTheLogoAndThePlayPage)
{
    RECT client = {};
    ::GetClientRect(s_hGame, &client);
    EXPECT_EQ(client.right, 1286);
    EXPECT_EQ(client.bottom, 768);
    // Without WS_THICKFRAME the window has no sizing border for the user to drag.
    EXPECT_EQ(::GetWindowLongW(s_hGame, GWL_STYLE) & WS_THICKFRAME, 0);

    // The cast does not check the type, but a missing control stays null through it and is caught
    // by the next line.
    auto* pBrowser = static_cast<CWebBrowserUI*>(Control(L"WebBrowser"));
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_STREQ(pBrowser->GetHomePage(), L"about:blank");
    EXPECT_TRUE(pBrowser->IsVisible());

    const Veneer::TImageInfo* pLogo = PaintManagerOf(s_pGame).GetImage(L"Logo.png");
    ASSERT_NE(pLogo, nullptr);
    EXPECT_NE(pLogo->hBitmap, nullptr);
    // The logo is expected in the system's small icon size, which depends on the display scaling,
    // so no fixed number can stand here.
    EXPECT_EQ(pLogo->nX, ::GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(pLogo->nY, ::GetSystemMetrics(SM_CYSMICON));
    ASSERT_NE(Control(L"logo"), nullptr);
    EXPECT_STREQ(Control(L"logo")->GetBkImage(), L"Logo.png");
}

// The logo is drawn as its control draws its background; over the title
// bar's colours it looks as the client's icon drawn by the system there, with
// no box around the shield.
TEST_F(GameWindowTest, LogoKeepsTheIconsTransparency)
{
    const int width = ::GetSystemMetrics(SM_CXSMICON);
    const int height = ::GetSystemMetrics(SM_CYSMICON);
    // The icon comes from the running executable, so the test program must have resource 103
    // linked in.
    HICON hIcon = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(103), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    ASSERT_NE(hIcon, nullptr);
    const RECT all = {0, 0, width, height};
    int transparent = 0;
    // A dark, a middle and a light ground: a wrongly blended edge or an opaque box may blend in
    // with one of them, but hardly with all three.
    for (uint32_t background : {0x1B1830u, 0x6A4A2Au, 0xF0E8D0u}) {
        SCOPED_TRACE(testing::Message() << std::hex << background);
        PixelSurface logo(width, height, background);
        EXPECT_TRUE(Veneer::CRenderEngine::DrawImageString(logo.Dc(), &PaintManagerOf(s_pGame), all, all, L"Logo.png",
                                                           nullptr));
        PixelSurface icon(width, height, background);
        ASSERT_TRUE(::DrawIconEx(icon.Dc(), 0, 0, hIcon, width, height, 0, nullptr, DI_NORMAL));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The two drawing paths may round their blending differently, so a small distance
                // is allowed.
                ASSERT_LE(ChannelDistance(logo.At(x, y), icon.At(x, y)), 2) << x << "," << y;
                // Counts untouched pixels over all three grounds. Without this count, two equally
                // opaque squares would pass the comparison.
                if (logo.At(x, y) == background) ++transparent;
            }
        }
    }
    ::DestroyIcon(hIcon);
    // The shield does not fill its square: the ground shows at its corners.
    EXPECT_GT(transparent, 0);
}

TEST_F(GameWindowTest, TitleStaysEmptyWithoutATitledDocument)
{
    ASSERT_NE(Control(L"titelLabel"), nullptr);
    EXPECT_EQ(Control(L"titelLabel")->GetText(), L"");
    // A zeroed VARIANT is VT_EMPTY, and the browser pointer is null as well, so the handler gets
    // neither an address nor a document to take a title from.
    VARIANT url = {};
    VARIANT* pUrl = &url;
    s_pGame->NavigateComplete2(nullptr, pUrl, L"WebBrowser");
    EXPECT_EQ(Control(L"titelLabel")->GetText(), L"");
}

TEST_F(GameWindowTest, RestoreAndMaximiseButtonsSwap)
{
    CControlUI* pRestore = Control(L"restorebtn");
    CControlUI* pMax = Control(L"maxbtn");
    ASSERT_NE(pRestore, nullptr);
    ASSERT_NE(pMax, nullptr);
    ::ShowWindow(s_hGame, SW_SHOWMAXIMIZED);
    // The window was maximised by the system call and not by its button, so the buttons have to
    // follow the window's state and not just their own clicks.
    EXPECT_TRUE(pRestore->IsVisible());
    EXPECT_FALSE(pMax->IsVisible());

    Click(L"restorebtn");
    EXPECT_FALSE(::IsZoomed(s_hGame));
    EXPECT_FALSE(pRestore->IsVisible());
    EXPECT_TRUE(pMax->IsVisible());

    Click(L"maxbtn");
    EXPECT_TRUE(::IsZoomed(s_hGame));
    EXPECT_TRUE(pRestore->IsVisible());
    EXPECT_FALSE(pMax->IsVisible());
}

// Keys reach the window's focused control: none of them may work a button
// (with the focus walked to "minbtn", Return would minimise).
TEST_F(GameWindowTest, KeysWorkNoButton)
{
    Pump(100);
    // Two tabs come first so that the focus, if it could move, would have left its starting place
    // before Return and Space try to press something.
    for (WPARAM key : {VK_TAB, VK_TAB, VK_RETURN, VK_SPACE, VK_ESCAPE}) {
        // Each key is tried in two ways: by asking the handler directly, and by posting it so that
        // it passes through the message queue as a typed key does.
        EXPECT_EQ(s_pGame->ResponseDefaultKeyEvent(key), 0);
        ::PostMessageW(s_hGame, WM_KEYDOWN, key, 0);
        ::PostMessageW(s_hGame, WM_KEYUP, key, 0);
        Pump(50);
        EXPECT_FALSE(::IsIconic(s_hGame)) << key;
        EXPECT_TRUE(::IsWindowVisible(s_hGame)) << key;
    }
}

TEST_F(GameWindowTest, MinimiseButtonMinimises)
{
    Click(L"minbtn");
    EXPECT_TRUE(::IsIconic(s_hGame));
}

// A left click or double click on the tray icon and the menu's show command
// bring the window back from wherever it went, at the size it had, in
// front; other tray messages leave it.
TEST_F(GameWindowTest, TrayClicksAndTheShowCommandBringTheWindowBack)
{
    // For the tray messages wParam is the icon's ID, 0 as in the tray record, and lParam is the
    // mouse message. The two rows that do not bring the window back guard against reacting to
    // every tray message.
    const struct
    {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool bringsBack;
    } ways[] = {
        {"tray click", kTrayCallbackMessage, 0, WM_LBUTTONDOWN, true},
        {"tray double click", kTrayCallbackMessage, 0, WM_LBUTTONDBLCLK, true},
        {"show command", WM_COMMAND, 40006, 0, true},
        {"pointer over the tray icon", kTrayCallbackMessage, 0, WM_MOUSEMOVE, false},
        {"tray button up", kTrayCallbackMessage, 0, WM_LBUTTONUP, false},
    };
    // The maximised rows catch a handler that always restores to normal size. The last row catches
    // one that only shows the window, which would leave it minimised.
    const struct
    {
        const char* what;
        int shownAs;
        bool minimised;
        bool hidden;
    } states[] = {
        {"hidden", SW_SHOWNORMAL, false, true},
        {"minimised", SW_SHOWNORMAL, true, false},
        {"minimised from maximised", SW_SHOWMAXIMIZED, true, false},
        {"hidden while minimised", SW_SHOWMAXIMIZED, true, true},
    };
    for (const auto& way : ways) {
        for (const auto& state : states) {
            SCOPED_TRACE(testing::Message() << way.what << ", " << state.what);
            ::ShowWindow(s_hGame, state.shownAs);
            // Taken before the window is minimised or hidden, since a minimised window no longer
            // reports its real rectangle.
            RECT shown = {};
            ::GetWindowRect(s_hGame, &shown);
            if (state.minimised) ::ShowWindow(s_hGame, SW_MINIMIZE);
            if (state.hidden) ::ShowWindow(s_hGame, SW_HIDE);
            // Asked of the system and not taken from the table, because a window that is only
            // minimised still counts as visible.
            const bool wasVisible = ::IsWindowVisible(s_hGame) != FALSE;
            const bool wasIconic = ::IsIconic(s_hGame) != FALSE;
            const LRESULT result = ::SendMessageW(s_hGame, way.message, way.wParam, way.lParam);
            // Only the tray callback has a fixed return value here; the result of the menu command
            // is not checked.
            if (way.message == kTrayCallbackMessage) {
                EXPECT_EQ(result, 1);
            }
            if (!way.bringsBack) {
                EXPECT_EQ(::IsWindowVisible(s_hGame) != FALSE, wasVisible);
                EXPECT_EQ(::IsIconic(s_hGame) != FALSE, wasIconic);
                // The window may stay hidden or minimised here; the ShowWindow at the start of the
                // next round puts it right.
                continue;
            }
            EXPECT_TRUE(::IsWindowVisible(s_hGame));
            EXPECT_FALSE(::IsIconic(s_hGame));
            EXPECT_EQ(::IsZoomed(s_hGame) != FALSE, state.shownAs == SW_SHOWMAXIMIZED);
            RECT back = {};
            ::GetWindowRect(s_hGame, &back);
            EXPECT_TRUE(::EqualRect(&back, &shown));
            EXPECT_EQ(::GetForegroundWindow(), s_hGame);
        }
    }
}

TEST_F(GameWindowTest, EveryWayOfClosingAsksAndNoKeepsTheWindow)
{
    // Message 0 marks the row that goes through the close button instead of a window message.
    const struct
    {
        const char* what;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"close message", WM_CLOSE, 0},
        {"system menu close", WM_SYSCOMMAND, SC_CLOSE},
        {"tray menu quit", WM_COMMAND, 40007},
        {"close button", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must exist before the close is triggered: SendMessageW and Click return only after the
        // handler is done, so nothing later in this loop could answer a box that is still open.
        MessageBoxAnswerer answerer(IDNO);
        if (c.message) ::SendMessageW(s_hGame, c.message, c.wParam, 0);
        else Click(L"closebtn");
        ASSERT_TRUE(answerer.Finish());
        EXPECT_EQ(answerer.text, L"正在游戏是否退出？");
        EXPECT_EQ(answerer.caption, L"提示");
        EXPECT_EQ(answerer.owner, s_hGame);
        // Gives a close that was merely posted time to take effect before the window is checked.
        Pump(50);
        EXPECT_TRUE(::IsWindowVisible(s_hGame));
    }
}

TEST_F(GameWindowTest, TrayMenuHoldsShowAndQuit)
{
    HMENU hMenu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(105));
    ASSERT_NE(hMenu, nullptr);
    // LoadMenuW returns the menu bar, and the tray's popup is its first entry.
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    ASSERT_NE(hPopup, nullptr);
    ASSERT_EQ(::GetMenuItemCount(hPopup), 2);
    // The IDs are the commands the tests above send as WM_COMMAND: 40006 shows the window and
    // 40007 asks to quit. The order matters too, since the items are read by position.
    const struct
    {
        UINT id;
        const wchar_t* text;
    } items[] = {{40006, L"显示游戏界面"}, {40007, L"退出游戏"}};
    for (int i = 0; i < 2; ++i) {
        wchar_t text[32] = {};
        ::GetMenuStringW(hPopup, i, text, 32, MF_BYPOSITION);
        EXPECT_EQ(::GetMenuItemID(hPopup, i), items[i].id);
        EXPECT_STREQ(text, items[i].text);
    }
    ::DestroyMenu(hMenu);
}

TEST(CustomerServiceAddress, OnlyWebAddressesAreOpened)
{
    const struct
    {
        const wchar_t* url;
        bool opened;
    } cases[] = {
        {L"http://127.0.0.1:8470/service", true},
        {L"https://service.invalid/", true},
        {L"HTTPS://SERVICE.INVALID/", true},
        {L"http://", true},
        {L"", false},
        {L"http:/x", false},
        {L"https:", false},
        {L"file:///C:/windows/notepad.exe", false},
        {L"C:\\windows\\notepad.exe", false},
        {L"notepad", false},
        {L" http://service.invalid/", false},
        {L"mailto:help@service.invalid", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(CUiString(c.url)), c.opened) << c.url;
}

TEST(TrayRecord, CarriesTheCallbackIconAndTip)
{
    // szTip has room for 128 characters with its terminator, so the 200 given here must be cut to
    // 127.
    const std::wstring longTip(200, L'x');
    const struct
    {
        const wchar_t* tip;
        UINT flags;
        std::wstring expectedTip;
    } cases[] = {
        {L"Velmora", NIF_MESSAGE | NIF_ICON | NIF_TIP, L"Velmora"},
        {L"", NIF_MESSAGE | NIF_ICON | NIF_TIP, L""},
        {nullptr, NIF_MESSAGE | NIF_ICON, L""},
        {longTip.c_str(), NIF_MESSAGE | NIF_ICON | NIF_TIP, std::wstring(127, L'x')},
    };
    // Made-up handles are enough, because the record is only filled and compared, not handed to
    // the shell.
    const HWND hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    const HICON hIcon = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x5678));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedTip.size());
        const NOTIFYICONDATAW data = MakeTrayRecord(hWnd, hIcon, c.tip);
        EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAW));
        EXPECT_EQ(data.hWnd, hWnd);
        EXPECT_EQ(data.uID, 0u);
        // A null tip must leave out NIF_TIP.
        EXPECT_EQ(data.uFlags, c.flags);
        // 0x401 is WM_USER + 1. It is written as a number so that a change to the constant in the
        // client is noticed here.
        EXPECT_EQ(data.uCallbackMessage, 0x401u);
        EXPECT_EQ(data.hIcon, hIcon);
        EXPECT_EQ(std::wstring(data.szTip), c.expectedTip);
    }
}

} // namespace
