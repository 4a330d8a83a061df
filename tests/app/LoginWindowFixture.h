#pragma once
// The login window as the client tests open it: one of the test's own,
// created, centred and shown the way start-up does, with the login web
// window its first paint opens.
#include "tests/app/ClientTestSupport.h"

#include "app/LoginWindow.h"

#include <gtest/gtest.h>

namespace clienttest {

// A login window of its own: going away, it leaves the process-wide login
// window that start-up hands out alone.
class StandaloneLogin : public Velmora::CMicroClientLogin
{
public:
    void OnFinalMessage(HWND hWnd) override
    {
        WindowImplBase::OnFinalMessage(hWnd);
        delete this;
    }
};

// A test may close the window itself: tear-down destroys only what is left.
// m_hWeb stays null when the first paint opened no login web window; the
// tests that need one assert it.
class LoginWindowFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pLogin = new StandaloneLogin;
        m_hLogin = m_pLogin->Create(nullptr, L"Velmora", kPopupStyle, 0, 0, 0, 0, 0, nullptr);
        ASSERT_NE(m_hLogin, nullptr);
        m_pLogin->CenterWindow();
        ::ShowWindow(m_hLogin, SW_SHOWNORMAL);
        Pump(100);
        m_hWeb = FindThreadWindow(L"korvane", L"TamoWindow", m_hLogin);
        TakeQuitCode();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hLogin)) ::DestroyWindow(m_hLogin);
        Pump(0);
        TakeQuitCode();
    }

    StandaloneLogin* m_pLogin = nullptr;
    HWND m_hLogin = nullptr;
    HWND m_hWeb = nullptr;
};

} // namespace clienttest
