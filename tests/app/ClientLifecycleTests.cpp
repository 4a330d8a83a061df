/*
 * Drives the client's windows from login to exit in one pass: the login window opens, a navigation
 * in its web window brings up the maximised game window, and one confirmed exit takes all three
 * down.
 */
#include "tests/app/ClientTestSupport.h"

#include "app/ClientStartup.h"
#include "app/GameWindow.h"
#include "app/LoginWebWindow.h"
#include "app/LoginWindow.h"

#include <gtest/gtest.h>

using namespace Velmora;
using namespace clienttest;

namespace {

// The whole life of the process-wide login window, as start-up creates it:
// the game opens over it, and yes to the exit question ends everything.
TEST(ClientLifecycle, YesToTheExitQuestionClosesEveryWindowAndEndsTheClient)
{
    CMicroClientLogin* pLogin = GetLoginWindow();
    ASSERT_NE(pLogin, nullptr);
    const HWND hLogin = pLogin->Create(nullptr, L"Velmora", kPopupStyle, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(hLogin, nullptr);
    pLogin->CenterWindow();
    ::ShowWindow(hLogin, SW_SHOWNORMAL);
    Pump(100);
    // The result is dropped, so that the check at the end reads the quit code of this exit alone.
    TakeQuitCode();

    const HWND hWeb = FindThreadWindow(L"korvane", L"TamoWindow", hLogin);
    auto* pWeb = dynamic_cast<CMircroClientWebFrame*>(WindowObject(hWeb));
    ASSERT_NE(pWeb, nullptr);
    EXPECT_EQ(Navigate(pWeb, L"http://game.invalid/play?client=pc"), VARIANT_TRUE);
    const HWND hGame = FindThreadWindow(L"korvane", L"korvane");
    auto* pGame = dynamic_cast<CMircroClientPlayFrame*>(WindowObject(hGame));
    ASSERT_NE(pGame, nullptr);
    EXPECT_FALSE(::IsWindowVisible(hLogin));
    EXPECT_FALSE(::IsWindowVisible(hWeb));
    EXPECT_TRUE(::IsZoomed(hGame));

    // Must exist before ConfirmExit is called, because a message box runs its own loop and holds
    // that call until it is answered.
    MessageBoxAnswerer answerer(IDYES);
    pGame->ConfirmExit();
    ASSERT_TRUE(answerer.Finish());
    EXPECT_EQ(answerer.owner, hGame);
    ASSERT_TRUE(PumpUntilGone(hLogin));
    EXPECT_FALSE(::IsWindow(hWeb));
    EXPECT_FALSE(::IsWindow(hGame));
    EXPECT_EQ(TakeQuitCode(), 0);
    EXPECT_EQ(GetLoginWindow(), nullptr);
}

} // namespace
