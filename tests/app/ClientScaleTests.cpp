// The client's own lengths at the screen's scale: the login window's size,
// the login web window's place and size over it, before and after a change
// of scale, and the game window's first size. The settings stay logical.
// Run in the unscaled prefix and, with VELMORA_TEST_DPI naming the scale,
// in the scaled ones (scripts/with-wine.sh --dpi).
#include "tests/app/ClientTestSupport.h"
#include "tests/app/LoginWindowFixture.h"
#include "tests/support/RectAssertions.h"

#include "app/ClientSettings.h"
#include "app/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Velmora;
using namespace clienttest;
using testsupport::SameRect;
using testsupport::Text;
using Veneer::CControlUI;
using Veneer::CDpiScale;

namespace {

// The scale the prefix was set up with; 96 when none is named.
UINT PrefixDpi()
{
    const char* text = std::getenv("VELMORA_TEST_DPI");
    return text && *text ? static_cast<UINT>(std::atoi(text)) : CDpiScale::kLogicalDpi;
}

// Where the login web window belongs over a login window at (left, top), at
// the given scale: the shipped settings' rectangle, scaled, from its corner.
RECT WebPlace(const RECT& login, const CDpiScale& scale)
{
    const RECT web = scale.Scale(GetClientSettings().loginWebRect);
    return RECT{login.left + web.left, login.top + web.top, login.left + web.right, login.top + web.bottom};
}

class LoginWindowScaleTest : public LoginWindowFixture
{
protected:
    void SetUp() override
    {
        LoginWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(m_hWeb, nullptr);
    }

    static RECT WindowRect(HWND hWnd)
    {
        RECT rc = {};
        ::GetWindowRect(hWnd, &rc);
        return rc;
    }
    // What Windows sends when the window's screen changes scale: the new
    // dots per inch and a suggested rectangle, here the window's own.
    static void SendDpiChanged(HWND hWnd, UINT dpi, RECT suggested)
    {
        ::SendMessageW(hWnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
};

TEST_F(LoginWindowScaleTest, SizesItselfAndItsWebWindowAtTheScreensScale)
{
    const CDpiScale& scale = PaintManagerOf(m_pLogin).GetDpiScale();
    ASSERT_EQ(scale.Dpi(), PrefixDpi()) << "the prefix does not report the scale it was set up with";
    RECT client = {};
    ::GetClientRect(m_hLogin, &client);
    EXPECT_EQ(client.right, scale.Scale(1024));
    EXPECT_EQ(client.bottom, scale.Scale(545));

    const RECT expected = WebPlace(WindowRect(m_hLogin), scale);
    const RECT web = WindowRect(m_hWeb);
    EXPECT_TRUE(SameRect(web, expected));
    EXPECT_EQ(PaintManagerOf(WindowObject(m_hWeb)).GetDpiScale(), scale);
}

// The paint manager scales the caption and the buttons' places as it lays
// out: the client gives them as the settings have them.
TEST_F(LoginWindowScaleTest, GivesTheCaptionAndButtonsTheSettingsLogicalPlaces)
{
    EXPECT_EQ(PaintManagerOf(m_pLogin).GetCaptionRect().bottom, 1024);
    const struct
    {
        const wchar_t* name;
        RECT place;
    } cases[] = {{L"minbtn", GetClientSettings().miniRect}, {L"closebtn", GetClientSettings().closeRect}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        CControlUI* pButton = FindControl(m_pLogin, c.name);
        ASSERT_NE(pButton, nullptr);
        EXPECT_TRUE(pButton->IsFloat());
        EXPECT_EQ(pButton->GetFixedXY().cx, c.place.left);
        EXPECT_EQ(pButton->GetFixedXY().cy, c.place.top);
        EXPECT_EQ(pButton->GetFixedWidth(), c.place.right - c.place.left);
        EXPECT_EQ(pButton->GetFixedHeight(), c.place.bottom - c.place.top);
    }
}

// Moved to a screen of another scale, the login window takes the suggested
// rectangle (the window base's part) and the web window its place and size
// at the new scale, its page zoom with it; and back.
TEST_F(LoginWindowScaleTest, WebWindowFollowsTheLoginWindowToAnotherScale)
{
    for (UINT dpi : {144u, 192u, 120u, PrefixDpi()}) {
        SCOPED_TRACE(dpi);
        SendDpiChanged(m_hLogin, dpi, WindowRect(m_hLogin));
        const RECT expected = WebPlace(WindowRect(m_hLogin), CDpiScale(dpi));
        const RECT web = WindowRect(m_hWeb);
        EXPECT_TRUE(SameRect(web, expected));
        EXPECT_EQ(PaintManagerOf(WindowObject(m_hWeb)).GetDpiScale().Dpi(), dpi);
        EXPECT_TRUE(::IsWindowVisible(m_hWeb));
    }
}

// The web window's own screen may report the change first: whatever it is
// offered, it stays over the login window.
TEST_F(LoginWindowScaleTest, WebWindowKeepsItsPlaceWhenItsOwnScaleChanges)
{
    const RECT expected = WindowRect(m_hWeb);
    SendDpiChanged(m_hWeb, 192, RECT{5, 6, 70, 80});
    const RECT web = WindowRect(m_hWeb);
    EXPECT_TRUE(SameRect(web, expected));
}

TEST(GameWindowScaleTest, OpensAtItsSizeAtTheScreensScaleAndCentres)
{
    auto* pGame = new CMircroClientPlayFrame;
    pGame->SetPlayUrl(L"about:blank");
    const HWND hGame = pGame->Create(nullptr, L"korvane", kGameStyle, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(hGame, nullptr);
    pGame->CenterWindow();
    Pump(100);
    const CDpiScale& scale = PaintManagerOf(pGame).GetDpiScale();
    EXPECT_EQ(scale.Dpi(), PrefixDpi());
    RECT client = {};
    ::GetClientRect(hGame, &client);
    EXPECT_EQ(client.right, scale.Scale(1286));
    EXPECT_EQ(client.bottom, scale.Scale(768));

    // Centred in the work area, as far as the window fits in it.
    RECT window = {}, work = {};
    ::GetWindowRect(hGame, &window);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (window.right - window.left <= work.right - work.left) {
        EXPECT_LE(std::abs((window.left - work.left) - (work.right - window.right)), 1) << Text(window);
    }
    ::ShowWindow(hGame, SW_MAXIMIZE);
    Pump(100);
    EXPECT_TRUE(::IsZoomed(hGame));
    ::DestroyWindow(hGame);
    Pump(0);
}

} // namespace
