/*
 * Checks the login window against the shipped settings and through clicks, keys and moves. The
 * fixture tests share the login window and web window of LoginWindowFixture, find controls by name
 * and hand click notifications straight to OnClick, without mouse input. Where an effect arrives
 * through the message queue, Pump runs before the window states are read. The last two tests need
 * no fixture: one makes its own login window to watch the order of start-up, the other calls
 * PlaceFloatButton on bare controls.
 */
#include "tests/app/ClientTestSupport.h"
#include "tests/app/LoginWindowFixture.h"

#include "app/LoginWindow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Velmora;
using namespace clienttest;
using Veneer::CControlUI;
using Veneer::TNotifyUI;

namespace {

// EnumChildWindows passes lParam through untouched, so it carries the address of the caller's
// vector; returning TRUE keeps the enumeration going to the last child.
BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

class LoginWindowTest : public LoginWindowFixture
{
protected:
    CControlUI* Control(const wchar_t* name) { return FindControl(m_pLogin, name); }
    void Click(const wchar_t* name)
    {
        TNotifyUI msg = ClickFrom(Control(name));
        m_pLogin->OnClick(msg);
    }
};

TEST_F(LoginWindowTest, TakesItsSizeAndCaptionFromTheSettings)
{
    RECT client = {};
    ::GetClientRect(m_hLogin, &client);
    EXPECT_EQ(client.right, 1024);
    EXPECT_EQ(client.bottom, 545);
    // The caption band reaches the width's number below the top: the whole
    // face drags the window.
    const RECT& caption = PaintManagerOf(m_pLogin).GetCaptionRect();
    EXPECT_EQ(caption.left, 0);
    EXPECT_EQ(caption.top, 0);
    EXPECT_EQ(caption.right, 0);
    EXPECT_EQ(caption.bottom, 1024);
}

TEST_F(LoginWindowTest, PlacesBothButtonsFromTheSettings)
{
    const struct
    {
        const wchar_t* name;
        RECT expected;
    } cases[] = {
        {L"minbtn", {827, 86, 852, 111}},
        {L"closebtn", {857, 86, 882, 111}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        CControlUI* pButton = Control(c.name);
        ASSERT_NE(pButton, nullptr);
        EXPECT_TRUE(pButton->IsFloat());
        EXPECT_EQ(pButton->GetFixedXY().cx, c.expected.left);
        EXPECT_EQ(pButton->GetFixedXY().cy, c.expected.top);
        EXPECT_EQ(pButton->GetFixedWidth(), 25);
        EXPECT_EQ(pButton->GetFixedHeight(), 25);
        // The fixed values above are the settings' logical ones, while GetPos is the place after
        // layout, which the paint manager scales; one table serves for both only at 96 dots per
        // inch.
        const RECT& pos = pButton->GetPos();
        EXPECT_TRUE(::EqualRect(&pos, &c.expected))
            << pos.left << "," << pos.top << "," << pos.right << "," << pos.bottom;
    }
}

TEST_F(LoginWindowTest, KeepsTheLoginWebWindowOverItsFace)
{
    ASSERT_NE(m_hWeb, nullptr);
    const POINT corners[] = {{0, 0}, {40, 50}, {-100, 30}};
    for (const POINT& corner : corners) {
        SCOPED_TRACE(testing::Message() << corner.x << "," << corner.y);
        ::SetWindowPos(m_hLogin, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // SetWindowPos sends its move messages before it returns, so the web window must already
        // be in place without a Pump. For the corner (-100, 30) it starts at -100 + 292 = 192 and
        // 30 + 139 = 169.
        RECT web = {};
        ::GetWindowRect(m_hWeb, &web);
        EXPECT_EQ(web.left, corner.x + 292);
        EXPECT_EQ(web.top, corner.y + 139);
        EXPECT_EQ(web.right - web.left, 570);
        EXPECT_EQ(web.bottom - web.top, 350);
        EXPECT_TRUE(::IsWindowVisible(m_hWeb));
    }
}

// Keys reach the window's focused control: none of them may work a button.
TEST_F(LoginWindowTest, IgnoresEscapeReturnAndSpace)
{
    // Return comes a second time after Tab, in case Tab has moved the focus to a button.
    for (WPARAM key : {VK_ESCAPE, VK_RETURN, VK_SPACE, VK_TAB, VK_RETURN}) {
        // Covers the method by itself; the posted messages below take the whole path through the
        // message loop.
        EXPECT_EQ(m_pLogin->ResponseDefaultKeyEvent(key), 0);
        ::PostMessageW(m_hLogin, WM_KEYDOWN, key, 0);
        ::PostMessageW(m_hLogin, WM_KEYUP, key, 0);
        Pump(100);
        EXPECT_TRUE(::IsWindow(m_hLogin)) << key;
        EXPECT_TRUE(::IsWindow(m_hWeb)) << key;
        EXPECT_FALSE(::IsIconic(m_hLogin)) << key;
    }
}

// The keyboard is in the login page at start and after a drag of the login
// window: Escape and Return there, or in the login web window itself, leave
// the page in place.
TEST_F(LoginWindowTest, LoginWebWindowKeepsItsPageOnEscapeAndReturn)
{
    ASSERT_NE(m_hWeb, nullptr);
    // The list is taken once, before any key is sent. EnumChildWindows also descends into the
    // children's own children, so windows nested deeper get the keys too.
    std::vector<HWND> targets = {m_hWeb};
    ::EnumChildWindows(m_hWeb, CollectWindow, reinterpret_cast<LPARAM>(&targets));
    for (HWND hTarget : targets) {
        for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
            SCOPED_TRACE(testing::Message() << hTarget << " " << key);
            ::PostMessageW(hTarget, WM_KEYDOWN, key, 0);
            ::PostMessageW(hTarget, WM_KEYUP, key, 0);
            Pump(100);
            // Stops here if the window is gone, since the other targets are its children and would
            // have gone with it.
            ASSERT_TRUE(::IsWindow(m_hWeb));
            EXPECT_TRUE(::IsWindowVisible(m_hWeb));
            EXPECT_TRUE(::IsWindow(m_hLogin));
        }
    }
}

TEST_F(LoginWindowTest, MinimiseButtonMinimisesTheWindow)
{
    Click(L"minbtn");
    Pump(100);
    EXPECT_TRUE(::IsIconic(m_hLogin));
    ::ShowWindow(m_hLogin, SW_RESTORE);
    Pump(100);
    EXPECT_TRUE(::IsWindowVisible(m_hWeb));
}

TEST_F(LoginWindowTest, CloseButtonEndsTheClientWithExitCodeZero)
{
    Click(L"closebtn");
    ASSERT_TRUE(PumpUntilGone(m_hLogin));
    EXPECT_FALSE(::IsWindow(m_hWeb));
    EXPECT_EQ(TakeQuitCode(), 0);
}

TEST_F(LoginWindowTest, OtherClicksDoNothing)
{
    TNotifyUI msg = ClickFrom(Control(L"VerticalLayoutUI1"));
    ASSERT_NE(msg.sender, nullptr);
    m_pLogin->OnClick(msg);
    Pump(100);
    EXPECT_TRUE(::IsWindowVisible(m_hLogin));
    EXPECT_FALSE(::IsIconic(m_hLogin));
}

// The login picture reaches the screen before the login web window, and so
// before its browser, is made; the web window then opens in its place.
TEST(LoginWindowStart, OpensTheLoginWebWindowAfterItsFirstPaint)
{
    StandaloneLogin* pLogin = new StandaloneLogin;
    const HWND hLogin = pLogin->Create(nullptr, L"Velmora", kPopupStyle, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(hLogin, nullptr);
    pLogin->CenterWindow();
    ::ShowWindow(hLogin, SW_SHOWNORMAL);
    EXPECT_EQ(FindThreadWindow(L"korvane", L"TamoWindow", hLogin), nullptr) << "before the first paint";
    ::UpdateWindow(hLogin);
    // UpdateWindow paints by calling the window procedure directly, past the message queue, so the
    // web window may open only once Pump runs the queue.
    EXPECT_EQ(FindThreadWindow(L"korvane", L"TamoWindow", hLogin), nullptr) << "during the first paint";
    Pump(100);
    const HWND hWeb = FindThreadWindow(L"korvane", L"TamoWindow", hLogin);
    ASSERT_NE(hWeb, nullptr);
    RECT login = {};
    RECT web = {};
    ::GetWindowRect(hLogin, &login);
    ::GetWindowRect(hWeb, &web);
    EXPECT_EQ(web.left, login.left + 292);
    EXPECT_EQ(web.top, login.top + 139);
    EXPECT_EQ(web.right - web.left, 570);
    EXPECT_EQ(web.bottom - web.top, 350);
    EXPECT_TRUE(::IsWindowVisible(hWeb));
    ::DestroyWindow(hLogin);
    Pump(0);
    // Takes away any quit code this window left, so that a later test does not read it.
    TakeQuitCode();
}

TEST(PlaceFloatButton, RefusesNoControlAndFloatsAnyOther)
{
    EXPECT_FALSE(PlaceFloatButton(nullptr, 1, 2, 3, 4));
    // Starts from both states, as the control must float either way; the negative offset and the
    // zero height are kept as given, not clamped.
    for (bool floating : {false, true}) {
        CControlUI control;
        control.SetFloat(floating);
        EXPECT_TRUE(PlaceFloatButton(&control, 7, -8, 30, 0));
        EXPECT_TRUE(control.IsFloat());
        EXPECT_EQ(control.GetFixedXY().cx, 7);
        EXPECT_EQ(control.GetFixedXY().cy, -8);
        EXPECT_EQ(control.GetFixedWidth(), 30);
        EXPECT_EQ(control.GetFixedHeight(), 0);
    }
}

} // namespace
