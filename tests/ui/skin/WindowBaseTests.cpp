// Creation, message dispatch, the key filter, the standard buttons and the
// end of a skinned window.
#include "tests/ui/skin/WindowBaseTestSupport.h"
#include "tests/support/TestListeners.h"
#include "tests/support/WindowTestSupport.h"

#include "ui/controls/ControlUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Veneer;

namespace windowtest {
namespace {

// Gives each test its own window on skin 201, not yet created, so that a test can set its fields
// first. TearDown runs before the window member is destroyed and empties the queue, so that
// messages a test left posted do not reach the next one.
class WindowBaseTest : public ::testing::Test
{
protected:
    void TearDown() override { PumpMessages(); }

    void Click(const wchar_t* pstrName)
    {
        CControlUI* pControl = window.Find(pstrName);
        // A failed ASSERT leaves only Click, not the test that called it; the test goes on with
        // the failure recorded.
        ASSERT_NE(nullptr, pControl) << "no control named " << std::string(pstrName, pstrName + wcslen(pstrName));
        // Goes in as a notification from the manager, so no mouse input, focus or layout is
        // needed.
        window.Manager().SendNotify(pControl, L"click");
    }

    SkinWindow window{UILIB_RES_RESOURCE, L"201"};
};

TEST_F(WindowBaseTest, CreationStripsTheCaptionAndLeavesNoFrame)
{
    SkinWindow framed(UILIB_RES_RESOURCE, L"203");
    // Asks for a caption, a sizing frame and 300 by 200, so that the checks below can tell what
    // the base changed: the caption goes, the sizing style stays and the skin's size wins.
    ASSERT_TRUE(framed.Create(nullptr, L"framed", WS_OVERLAPPEDWINDOW, 0, 10, 10, 300, 200, nullptr));
    const LONG style = ::GetWindowLongW(framed, GWL_STYLE);
    EXPECT_EQ(0, style & WS_CAPTION);
    EXPECT_EQ(WS_CLIPSIBLINGS | WS_CLIPCHILDREN, style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(WS_THICKFRAME, style & WS_THICKFRAME);
    RECT rcWindow = {};
    RECT rcClient = {};
    ::GetWindowRect(framed, &rcWindow);
    ::GetClientRect(framed, &rcClient);
    // Equal window and client sizes show that no frame takes up room, although WS_THICKFRAME is
    // still set.
    EXPECT_EQ(rcWindow.right - rcWindow.left, rcClient.right);
    EXPECT_EQ(rcWindow.bottom - rcWindow.top, rcClient.bottom);
    // The skin's size="200,100".
    EXPECT_EQ(200, rcClient.right);
    EXPECT_EQ(100, rcClient.bottom);
}

TEST_F(WindowBaseTest, CreationBuildsAttachesAndThenInitialisesOnce)
{
    ASSERT_TRUE(window.CreatePopup());
    EXPECT_EQ(1, window.initCalls);
    // Recorded inside InitWindow itself, so it proves the order: the tree was attached before
    // InitWindow ran.
    EXPECT_TRUE(window.rootAtInit);
    ASSERT_NE(nullptr, window.Manager().GetRoot());
    EXPECT_EQ(CUiString(L"root"), window.Manager().GetRoot()->GetName());
    EXPECT_EQ(window.GetHWND(), window.Manager().GetPaintWindow());
    EXPECT_EQ(UINT(CS_DBLCLKS), window.GetClassStyle());
    // Read back from the registered window class, so the style must have reached Windows and not
    // just the getter.
    EXPECT_EQ(UINT(CS_DBLCLKS), UINT(::GetClassLongPtrW(window, GCL_STYLE)));
    // Classes of the window's own come through its builder callback.
    ASSERT_NE(nullptr, window.Find(L"captext"));
    EXPECT_STREQ(L"textui", window.Find(L"captext")->GetClass());
}

// The skin is attached before the first paint, whose layout pass announces
// it; later paints do not announce it again.
TEST_F(WindowBaseTest, WindowInitIsAnnouncedOnceWhateverThePainting)
{
    CallLog log;
    LoggingNotifier notifier("window", log);
    // Created hidden, so that the notifier is in place before the first paint can announce
    // anything.
    ASSERT_TRUE(window.CreatePopup(false));
    window.Manager().AddNotifier(&notifier);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    // Three forced repaints, then a change of size that brings another layout: five chances to
    // announce, counting the first showing, and one announcement expected.
    for (int paint = 0; paint < 3; ++paint) {
        ::InvalidateRect(window, nullptr, FALSE);
        ::UpdateWindow(window);
        PumpMessages();
    }
    ::SetWindowPos(window, nullptr, 0, 0, 350, 250, SWP_NOMOVE | SWP_NOZORDER);
    ::UpdateWindow(window);
    PumpMessages();
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "window:windowinit"));
    // The notifier is a local and the window outlives it, so it has to be taken out before the
    // test returns.
    window.Manager().RemoveNotifier(&notifier);
}

TEST_F(WindowBaseTest, ResourcePathIsTheSkinFolderBesideTheProgram)
{
    // Set before creation, which is when the base asks for the folder. The expected path ends in a
    // backslash that the folder name itself does not have.
    window.skinFolder = L"skins\\main";
    ASSERT_TRUE(window.CreatePopup(false));
    EXPECT_EQ(CPaintManagerUI::GetInstancePath() + L"skins\\main\\", CPaintManagerUI::GetResourcePath());
}

TEST_F(WindowBaseTest, BaseBuildsNoControlsOfItsOwn)
{
    // The qualified call goes past SkinWindow's override, which would build a control for
    // TestText, and reaches the base's own answer. No window is created for this.
    struct PlainWindow : SkinWindow
    {
        PlainWindow()
            : SkinWindow(UILIB_RES_RESOURCE, L"203")
        {}
        CControlUI* BaseCreateControl(const wchar_t* pstrClass) { return WindowImplBase::CreateControl(pstrClass); }
    } plain;
    EXPECT_EQ(nullptr, plain.BaseCreateControl(L"Button"));
    EXPECT_EQ(nullptr, plain.BaseCreateControl(L"TestText"));
}

// ---- Dispatch order -------------------------------------------------------

const UINT kProbeMessage = WM_APP + 7;

// Each layer a message can reach writes its name, and answers with its own
// result when it handles the message: its own handler (WM_CHAR) 11,
// HandleCustomMessage 22, the paint manager (through a message filter) 33,
// default processing 44.
class LayeredWindow : public SkinWindow
{
public:
    LayeredWindow()
        : SkinWindow(UILIB_RES_RESOURCE, L"203")
    {}

    // Limits the log to the two messages under test; others that Windows sends to the window pass
    // through unlogged.
    static bool Probed(UINT uMsg) { return uMsg == WM_CHAR || uMsg == kProbeMessage; }

    // Reached by WM_CHAR alone. kProbeMessage has no handler of its own, so its way starts at
    // HandleCustomMessage.
    LRESULT OnChar(UINT, WPARAM, LPARAM, BOOL& bHandled) override { return Answer("own", ownHandles, 11, bHandled); }

    LRESULT HandleCustomMessage(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled) override
    {
        // Everything but the probes must be marked unhandled, or this layer would swallow the
        // messages the window needs to work.
        if (!Probed(uMsg)) {
            bHandled = FALSE;
            return 0;
        }
        return Answer("custom", customHandles, 22, bHandled);
    }

    // Default processing is the previous window procedure.
    void HookDefaultProcessing()
    {
        // A window procedure has no object to log into, so the log goes through a static pointer.
        // It serves one window at a time: the last one hooked.
        s_pLog = &log;
        m_OldWndProc = DefaultLayer;
    }

    class ManagerLayer : public IMessageFilterUI
    {
    public:
        explicit ManagerLayer(LayeredWindow& window)
            : m_window(window)
        {}

        LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override
        {
            if (!Probed(uMsg)) return 0;
            m_window.log.push_back("manager");
            bHandled = m_window.managerHandles;
            // Returned even when managerHandles is false, to show that the result of a layer that
            // did not handle the message is dropped: the "default last" case expects 44, not 33.
            return 33;
        }

    private:
        LayeredWindow& m_window;
    };

    bool ownHandles = false;
    bool customHandles = false;
    bool managerHandles = false;
    std::vector<std::string> log;

private:
    LRESULT Answer(const char* layer, bool handles, LRESULT result, BOOL& bHandled)
    {
        // Each layer must be entered with bHandled set, whatever the layer before it left there.
        // If it is not, the entry reads "custom entered unhandled" and no longer matches the
        // expected list.
        log.push_back(bHandled ? layer : std::string(layer) + " entered unhandled");
        bHandled = handles ? TRUE : FALSE;
        return handles ? result : 0;
    }

    static LRESULT CALLBACK DefaultLayer(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        // Other messages still need real default processing, since this function stands in for the
        // whole previous procedure.
        if (!Probed(uMsg)) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
        s_pLog->push_back("default");
        return 44;
    }

    static std::vector<std::string>* s_pLog;
};

std::vector<std::string>* LayeredWindow::s_pLog = nullptr;

// One row: which layers are set to handle the message, which are expected to be asked, in order,
// and whose result must come back.
struct LayerCase
{
    const char* label;
    UINT message;
    bool own;
    bool custom;
    bool manager;
    std::vector<std::string> layers;
    LRESULT result;
};

// Lets gtest print the label, not the raw bytes of the case, when a test fails.
std::ostream& operator<<(std::ostream& os, const LayerCase& c)
{
    return os << c.label;
}

class DispatchOrderTest : public ::testing::TestWithParam<LayerCase>
{};

TEST_P(DispatchOrderTest, LayersAreAskedInOrderUntilOneHandles)
{
    const LayerCase& c = GetParam();
    LayeredWindow window;
    LayeredWindow::ManagerLayer managerLayer(window);
    ASSERT_TRUE(window.CreatePopup(false));
    window.Manager().AddMessageFilter(&managerLayer);
    // Done after CreatePopup, so that creation itself runs with the usual procedure.
    window.HookDefaultProcessing();
    window.ownHandles = c.own;
    window.customHandles = c.custom;
    window.managerHandles = c.manager;

    // SendMessageW returns only after dispatch is over, so the result and the log are complete
    // here without pumping.
    EXPECT_EQ(c.result, ::SendMessageW(window, c.message, 'a', 0));
    EXPECT_EQ(c.layers, window.log);
    // managerLayer is destroyed before window, being declared after it, so the manager must let go
    // of it first.
    window.Manager().RemoveMessageFilter(&managerLayer);
}

// In "custom after own", OnChar logs "own" and declines, then HandleCustomMessage logs "custom"
// and answers 22; the manager flag is set too, yet that layer must not show up. In "no own
// handler: custom" the own flag is set but has no effect, because kProbeMessage never gets to
// OnChar.
const LayerCase kLayerCases[] = {
    {"own handler", WM_CHAR, true, true, true, {"own"}, 11},
    {"custom after own", WM_CHAR, false, true, true, {"own", "custom"}, 22},
    {"manager after custom", WM_CHAR, false, false, true, {"own", "custom", "manager"}, 33},
    {"default last", WM_CHAR, false, false, false, {"own", "custom", "manager", "default"}, 44},
    {"no own handler: custom", kProbeMessage, true, true, true, {"custom"}, 22},
    {"no own handler: manager", kProbeMessage, false, false, true, {"custom", "manager"}, 33},
    {"no own handler: default", kProbeMessage, false, false, false, {"custom", "manager", "default"}, 44},
};

// gtest accepts only letters, digits and underscores in these names and wants them unique, so
// labels must still differ after CaseName.
INSTANTIATE_TEST_SUITE_P(Layers, DispatchOrderTest, ::testing::ValuesIn(kLayerCases),
                         [](const ::testing::TestParamInfo<LayerCase>& info) { return CaseName(info.param.label); });

TEST_F(WindowBaseTest, BackgroundErasingAndNonClientPaintingAreSwallowed)
{
    ASSERT_TRUE(window.CreatePopup(false));
    // The answer 1 tells Windows that the background is already erased, so it does not fill it
    // before the paint.
    EXPECT_EQ(1, ::SendMessageW(window, WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(0, ::SendMessageW(window, WM_NCPAINT, 1, 0));
}

// ---- Keys -----------------------------------------------------------------

struct KeyCase
{
    const char* label;
    WPARAM key;
    std::vector<WPARAM> closeCodes;
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c)
{
    return os << c.label;
}

class KeyFilterTest : public ::testing::TestWithParam<KeyCase>
{};

// The filter runs in the message loop's pre-translation, and the key goes
// on to the window either way.
TEST_P(KeyFilterTest, EscapeClosesWithCodeOneAndTheKeyStillArrives)
{
    const KeyCase& c = GetParam();
    SkinWindow window(UILIB_RES_RESOURCE, L"203");
    ASSERT_TRUE(window.CreatePopup());
    PumpMessages();
    ::PostMessageW(window, WM_KEYDOWN, c.key, 0);
    // The key was posted, not sent: only messages taken from the queue pass the loop's
    // pre-translation, where the filter sits.
    PumpMessages();
    // SkinWindow swallows the close, so after Escape the window is still there to be examined.
    EXPECT_EQ(c.closeCodes, window.closeCodes);
    // Exactly one entry: a key eaten by the filter would leave none, and one delivered twice would
    // leave two.
    EXPECT_EQ(std::vector<WPARAM>{c.key}, window.keysDown);
}

const KeyCase kKeyCases[] = {
    {"escape", VK_ESCAPE, {1}},
    {"return", VK_RETURN, {}},
    {"other key", 'A', {}},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyFilterTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return CaseName(info.param.label); });

TEST_F(WindowBaseTest, DefaultKeyResponseAnswersEscapeOnly)
{
    ASSERT_TRUE(window.CreatePopup(false));
    EXPECT_EQ(0, window.ResponseDefaultKeyEvent(VK_RETURN));
    EXPECT_EQ(0, window.ResponseDefaultKeyEvent(VK_SPACE));
    // The queue is examined without pumping, because ResponseDefaultKeyEvent posts WM_CLOSE and
    // does not send it.
    EXPECT_FALSE(HasQueuedMessage(WM_CLOSE));
    EXPECT_EQ(1, window.ResponseDefaultKeyEvent(VK_ESCAPE));
    EXPECT_TRUE(HasQueuedMessage(WM_CLOSE));
}

TEST_F(WindowBaseTest, KeyFilterOnlyLooksAtKeyDown)
{
    ASSERT_TRUE(window.CreatePopup(false));
    bool bHandled = false;
    // One press of Escape also brings a WM_CHAR with the same value, 27, and a WM_KEYUP. Reacting
    // to those as well would ask for the close several times.
    EXPECT_EQ(0, window.MessageHandler(WM_KEYUP, VK_ESCAPE, 0, bHandled));
    EXPECT_EQ(0, window.MessageHandler(WM_CHAR, VK_ESCAPE, 0, bHandled));
    EXPECT_FALSE(HasQueuedMessage(WM_CLOSE));
    EXPECT_EQ(1, window.MessageHandler(WM_KEYDOWN, VK_ESCAPE, 0, bHandled));
    // The filter answers 1 but leaves the message unhandled, which is why the key still arrives at
    // the window.
    EXPECT_FALSE(bHandled);
}

// ---- Standard buttons -----------------------------------------------------

struct ButtonCase
{
    const wchar_t* name;
    std::vector<WPARAM> closeCodes;
    std::vector<WPARAM> sysCommands;
};

std::ostream& operator<<(std::ostream& os, const ButtonCase& c)
{
    return os << std::string(c.name, c.name + wcslen(c.name));
}

// TestWithParam has a Test base of its own, which would make two together with the fixture's;
// WithParamInterface adds just the parameter.
class StandardButtonTest : public WindowBaseTest, public ::testing::WithParamInterface<ButtonCase>
{};

// "click" reaches OnClick through the window's notification map, whatever
// the derived window does with it.
TEST_P(StandardButtonTest, ClickOfAStandardButtonActsOnTheWindow)
{
    const ButtonCase& c = GetParam();
    // The commands are recorded and stopped, so that the window is not really minimised or
    // maximised during the test.
    window.holdSysCommands = true;
    ASSERT_TRUE(window.CreatePopup());
    PumpMessages();
    Click(c.name);
    // Lets closes and commands that were posted arrive before the vectors are compared.
    PumpMessages();
    EXPECT_EQ(std::vector<std::wstring>{c.name}, window.clicks);
    EXPECT_EQ(c.closeCodes, window.closeCodes);
    EXPECT_EQ(c.sysCommands, window.sysCommands);
}

// Names are matched with their case: "CloseBtn" is recorded as a click, like any other control,
// but closes nothing. A close from the button carries code 1.
const ButtonCase kButtonCases[] = {
    {L"closebtn", {1}, {}},
    {L"CloseBtn", {}, {}},
    {L"minbtn", {}, {SC_MINIMIZE}},
    {L"maxbtn", {}, {SC_MAXIMIZE}},
    {L"restorebtn", {}, {SC_RESTORE}},
    {L"otherbtn", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Buttons, StandardButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return CaseName(info.param.name); });

TEST_F(WindowBaseTest, ClickWithoutSenderDoesNothing)
{
    ASSERT_TRUE(window.CreatePopup(false));
    TNotifyUI msg = {};
    msg.type = L"click";
    window.Notify(msg);
    PumpMessages();
    // The empty name shows that the click did get to OnClick, which passes it on to the base with
    // a null sender.
    EXPECT_EQ(std::vector<std::wstring>{L""}, window.clicks);
    EXPECT_TRUE(window.closeCodes.empty());
}

TEST_F(WindowBaseTest, ClosingFromTheSystemMenuSendsCloseWithCodeZero)
{
    ASSERT_TRUE(window.CreatePopup(false));
    EXPECT_EQ(0, ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0));
    // Code 0 tells the system menu's close from the 1 of the close button and Escape. The window
    // survives it, as closeForReal is off, and can take the second command.
    EXPECT_EQ(std::vector<WPARAM>{0}, window.closeCodes);
    // The low four bits belong to the system.
    ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE | 0x3, 0);
    // SC_CLOSE | 0x3 is 0xF063, which equals SC_CLOSE, 0xF060, only with the low four bits masked
    // off. The outer parentheses keep the macro from splitting its argument at the comma.
    EXPECT_EQ((std::vector<WPARAM>{0, 0}), window.closeCodes);
}

TEST_F(WindowBaseTest, OtherSystemCommandsGetDefaultProcessing)
{
    // holdSysCommands is left off here, so the command goes through the base and really minimises
    // the window.
    ASSERT_TRUE(window.CreatePopup());
    ::SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpMessages();
    EXPECT_TRUE(::IsIconic(window));
    EXPECT_TRUE(window.closeCodes.empty());
}

TEST_F(WindowBaseTest, MaximiseAndRestoreButtonsResizeTheWindow)
{
    ASSERT_TRUE(window.CreatePopup());
    PumpMessages();
    Click(L"maxbtn");
    PumpMessages();
    EXPECT_TRUE(::IsZoomed(window));
    Click(L"restorebtn");
    PumpMessages();
    EXPECT_FALSE(::IsZoomed(window));
    RECT rcClient = {};
    ::GetClientRect(window, &rcClient);
    // Restoring must bring back the size from before the maximising, not just clear the zoomed
    // state.
    EXPECT_EQ(400, rcClient.right);
    EXPECT_EQ(300, rcClient.bottom);
}

TEST_F(WindowBaseTest, CloseButtonDestroysTheWindowWhenCloseIsNotHeld)
{
    window.closeForReal = true;
    ASSERT_TRUE(window.CreatePopup());
    // Kept apart, as the check needs the old handle after the window is gone.
    const HWND hWnd = window;
    Click(L"closebtn");
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hWnd));
}

// ---- The end of a window --------------------------------------------------

TEST_F(WindowBaseTest, FinalMessageDetachesTheWindowFromItsManager)
{
    ASSERT_TRUE(window.CreatePopup(false));
    // Looked up while the window exists. The manager and its tree belong to the object, not to the
    // window handle, so the control can still be used after DestroyWindow.
    CControlUI* pOther = window.Find(L"otherbtn");
    ASSERT_NE(nullptr, pOther);
    ::DestroyWindow(window);
    window.Manager().SendNotify(pOther, L"click");
    // A manager that still had the window as its listener would have added "otherbtn" here.
    EXPECT_TRUE(window.clicks.empty());
}

// The way the client's windows end: the object deletes itself, and with it
// the paint manager and the tree, on the final message.
TEST_F(WindowBaseTest, WindowThatDeletesItselfOnItsFinalMessage)
{
    struct SelfDeleting : SkinWindow
    {
        explicit SelfDeleting(bool& bDeleted)
            : SkinWindow(UILIB_RES_RESOURCE, L"201"),
              m_bDeleted(bDeleted)
        {}
        ~SelfDeleting() { m_bDeleted = true; }
        void OnFinalMessage(HWND hWnd) override
        {
            // The base needs the object for its own cleanup, so it runs first; after the delete no
            // member may be touched.
            SkinWindow::OnFinalMessage(hWnd);
            delete this;
        }
        // Refers to the test's local, which outlives the object and so can report its end.
        bool& m_bDeleted;
    };
    bool bDeleted = false;
    SelfDeleting* pWindow = new SelfDeleting(bDeleted);
    // Escape makes the filter post WM_CLOSE, OnClose lets it through, default processing destroys
    // the window, and the final message deletes the object. Without this flag the chain would stop
    // at OnClose.
    pWindow->closeForReal = true;
    ASSERT_TRUE(pWindow->CreatePopup());
    PumpMessages();
    ::PostMessageW(*pWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    // pWindow no longer points to anything by now; only the flag may be read.
    EXPECT_TRUE(bDeleted);
}

} // namespace
} // namespace windowtest
