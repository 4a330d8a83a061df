/*
 * Checks which name the game window puts in its title label when its browser reports completed
 * navigations. The suite creates one game window whose browser is a double, registered as a COM
 * class so that the skin creates it. All tests share that window, so SetUp puts the label and the
 * double's document back to a known state. A test then shapes the document, fires the event
 * through CompleteNavigation and reads the label back through Title.
 */
#include "tests/app/ClientTestSupport.h"
#include "tests/support/WebBrowserDoubles.h"

#include "app/ClientSettings.h"
#include "app/GameWindow.h"

#include <exdispid.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Velmora;
using namespace clienttest;
using namespace browsertest;
using Veneer::CControlUI;
using Veneer::CWebBrowserUI;

namespace {

// The class id the shipped skin gives its "WebBrowser" control.
const wchar_t kSkinBrowserClass[] = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";
const wchar_t kPlayUrl[] = L"http://game.test/play";

// A game window of its own whose browser is the double: while the suite
// runs, the double's factory stands in for the system browser's class, so
// that the window creates it from the shipped skin like the real one.
class GameTitleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The double must exist and its factory be registered before the window is created,
        // because the skin looks the class up by its id.
        s_browser.emplace();
        CLSID clsid = {};
        ASSERT_EQ(::CLSIDFromString(kSkinBrowserClass, &clsid), S_OK);
        ASSERT_EQ(
            ::CoRegisterClassObject(clsid, FakeBrowserFactory(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &s_cookie),
            S_OK);
        s_pGame = new CMircroClientPlayFrame;
        s_pGame->SetPlayUrl(kPlayUrl);
        s_hGame = s_pGame->Create(nullptr, L"korvane", kGameStyle, 0, 0, 0, 0, 0, nullptr);
        ASSERT_NE(s_hGame, nullptr);
        // Recorded here because SetUp clears the label before each test, after which the window's
        // own initial text could no longer be seen.
        s_initialTitle = Title();
        // The wait below lasts at most 250 rounds of 20 ms, about 5 seconds; if the browser never
        // appears, SetUp's check reports it.
        ASSERT_NE(Browser(), nullptr);
        // The skin delays the browser's creation to the first layout.
        for (int round = 0; round < 250 && !Browser()->GetWebBrowser2(); ++round) Pump(20);
    }
    static void TearDownTestSuite()
    {
        // The document would otherwise release the control's UI handler
        // after the window has deleted the control.
        if (s_browser) s_browser->document.DropUIHandler();
        if (::IsWindow(s_hGame)) ::DestroyWindow(s_hGame);
        // Lets the messages left over from the destruction run while the double and its
        // registration still exist.
        Pump(0);
        if (s_cookie) ::CoRevokeClassObject(s_cookie);
        s_cookie = 0;
        if (s_browser) {
            // The count has to be read before the reset below destroys the double.
            EXPECT_EQ(s_browser->refs, 0) << "the window kept a reference to its browser";
        }
        s_browser.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(::IsWindow(s_hGame));
        ASSERT_NE(Label(), nullptr);
        ASSERT_NE(Browser(), nullptr);
        // The cast picks the double's IWebBrowser2 base, so that both sides compare the same
        // interface address.
        ASSERT_EQ(Browser()->GetWebBrowser2(), static_cast<IWebBrowser2*>(&s_browser.value()))
            << "the double was not created";
        Label()->SetText(L"");
        s_browser->hasDocument = true;
        s_browser->missingDocumentResult = E_FAIL;
        s_browser->document.isHtmlDocument = true;
        s_browser->document.title = L"Some game";
    }

    static CWebBrowserUI* Browser() { return static_cast<CWebBrowserUI*>(FindControl(s_pGame, L"WebBrowser")); }
    static CControlUI* Label() { return FindControl(s_pGame, L"titelLabel"); }
    static std::wstring Title() { return Label() ? Label()->GetText().GetData() : L"(no label)"; }

    // Reports a completed navigation through the control's subscription,
    // the way the browser does.
    static void CompleteNavigation(const wchar_t* url)
    {
        // The event carries the address by reference, so the variant has to live until Fire
        // returns and is cleared only then.
        VARIANT target = Text(url);
        EXPECT_EQ(s_browser->Fire(DISPID_NAVIGATECOMPLETE2, {Dispatch(&s_browser.value()), ByRef(&target)}), S_OK);
        ::VariantClear(&target);
    }

    // Optional so that the double is built in suite set-up and destroyed in tear-down, rather than
    // with the program's other statics.
    static std::optional<FakeBrowser> s_browser;
    static DWORD s_cookie;
    static CMircroClientPlayFrame* s_pGame;
    static HWND s_hGame;
    static std::wstring s_initialTitle;
};

std::optional<FakeBrowser> GameTitleTest::s_browser;
DWORD GameTitleTest::s_cookie = 0;
CMircroClientPlayFrame* GameTitleTest::s_pGame = nullptr;
HWND GameTitleTest::s_hGame = nullptr;
std::wstring GameTitleTest::s_initialTitle;

TEST_F(GameTitleTest, TheWindowOpensThePlayPageInTheDoubleWithAnEmptyTitle)
{
    // Compares the recorded title, not the current one, which SetUp has already emptied.
    EXPECT_EQ(s_initialTitle, L"");
    EXPECT_THAT(s_browser->calls, testing::Contains(std::wstring(L"Navigate2 ") + kPlayUrl));
}

TEST_F(GameTitleTest, OnlyATitledHtmlDocumentNamesTheGame)
{
    // Each row after the first spoils one condition. The page's title only decides whether a name
    // appears: "Some game" leads to "Velmora", not to itself. The row reported as success shows
    // that a good result code without a document must not count.
    const struct
    {
        const char* what;
        bool hasDocument;
        HRESULT missingDocumentResult;
        bool isHtmlDocument;
        const wchar_t* title;
        const wchar_t* expected;
    } cases[] = {
        {"titled document", true, E_FAIL, true, L"Some game", L"Velmora"},
        {"untitled document", true, E_FAIL, true, L"", L""},
        {"the document cannot be read", false, E_FAIL, true, L"Some game", L""},
        {"no document, reported as success", false, S_OK, true, L"Some game", L""},
        {"a document that is not HTML", true, E_FAIL, false, L"Some game", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A name once set stays through later navigations, so without this the first row's
        // "Velmora" would carry over into the rows that expect an empty label.
        Label()->SetText(L"");
        s_browser->hasDocument = c.hasDocument;
        s_browser->missingDocumentResult = c.missingDocumentResult;
        s_browser->document.isHtmlDocument = c.isHtmlDocument;
        s_browser->document.title = c.title;
        CompleteNavigation(kPlayUrl);
        EXPECT_EQ(Title(), c.expected);
        EXPECT_EQ(s_browser->document.refs, 0) << "a reference to the document was kept";
    }
}

TEST_F(GameTitleTest, TheNameStaysThroughLaterUntitledNavigations)
{
    CompleteNavigation(kPlayUrl);
    ASSERT_EQ(Title(), L"Velmora");

    // An untitled document and, further down, a missing one must both leave the name standing
    // rather than clear it.
    s_browser->document.title = L"";
    CompleteNavigation(L"http://game.test/frame");
    EXPECT_EQ(Title(), L"Velmora");

    s_browser->hasDocument = false;
    CompleteNavigation(L"about:blank");
    EXPECT_EQ(Title(), L"Velmora");
}

TEST_F(GameTitleTest, AGameTitleSettingNamesTheGameInstead)
{
    // The record is shared by the whole process, so the title is emptied again straight after the
    // navigation. The label keeps the text it was given, which is why it can be checked
    // afterwards.
    GetClientSettings().gameTitle = L"Tidewatch Online";
    CompleteNavigation(kPlayUrl);
    GetClientSettings().gameTitle.Empty();
    EXPECT_EQ(Title(), L"Tidewatch Online");
}

} // namespace
