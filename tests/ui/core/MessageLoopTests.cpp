// The message loop and the pre-translation chain: accelerator translators
// and pre-message filters, top-level windows against native children of
// owned popups, Tab and Alt shortcuts, WM_SYSKEYDOWN, and the listener
// registries.
#include "tests/support/TestControls.h"
#include "tests/support/TestListeners.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Veneer;
using namespace windowtest;

namespace {

MSG MessageTo(HWND hWnd, UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    // Zeroes the remaining fields too, so msg.time is 0 in every message built here.
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = uMsg;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

// Goes through the static entry point, which has to find the responsible managers from the window
// handle. True means the message was consumed and the loop would not dispatch it.
bool Translate(HWND hWnd, UINT uMsg, WPARAM wParam = 0)
{
    const MSG msg = MessageTo(hWnd, uMsg, wParam);
    return CPaintManagerUI::TranslateMessage(&msg);
}

// ---- Top-level windows ---------------------------------------------------------

struct PreTranslateCase
{
    const char* name;
    // The value each translator returns: 0 means it handled the key and ends the chain, 1 passes
    // it on.
    std::vector<LRESULT> translators;
    // Whether each pre-message filter claims the message; true ends the chain.
    std::vector<bool> filters;
    bool consumed;
    // The listeners that must be asked, in order. Those behind the consuming one are missing from
    // the list.
    CallLog expected;
};

class TopLevelPreTranslateTest : public ::testing::TestWithParam<PreTranslateCase>
{};

TEST_P(TopLevelPreTranslateTest, TranslatorsFirstThenPreFiltersInRegistrationOrder)
{
    const PreTranslateCase& c = GetParam();
    ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    CallLog log;
    // The listeners are registered by raw pointer. Holding them through unique_ptr keeps their
    // addresses stable when the vectors grow.
    std::vector<std::unique_ptr<LoggingTranslator>> translators;
    std::vector<std::unique_ptr<LoggingFilter>> filters;
    for (size_t i = 0; i < c.translators.size(); ++i) {
        const std::string name = "t" + std::to_string(i + 1);
        translators.emplace_back(new LoggingTranslator(name.c_str(), log, c.translators[i]));
        window.pm.AddTranslateAccelerator(translators.back().get());
    }
    for (size_t i = 0; i < c.filters.size(); ++i) {
        const std::string name = "f" + std::to_string(i + 1);
        filters.emplace_back(new LoggingFilter(name.c_str(), log, c.filters[i]));
        window.pm.AddPreMessageFilter(filters.back().get());
    }

    EXPECT_EQ(c.consumed, Translate(window, WM_KEYUP, 'A'));
    EXPECT_EQ(c.expected, log);
}

// In TranslatorConsumes t1 passes and t2 returns 0, so neither t3 nor f1 is asked. In
// FilterConsumes t1 passes, f1 declines and f2 claims the message, so f3 stays out of the log.
const PreTranslateCase kPreTranslateCases[] = {
    {"NoListeners", {}, {}, false, {}},
    {"TranslatorConsumes", {1, 0, 0}, {false}, true, {"t1", "t2"}},
    {"FilterConsumes", {1}, {false, true, false}, true, {"t1", "f1", "f2"}},
    {"NobodyConsumes", {1, 1}, {false, false}, false, {"t1", "t2", "f1", "f2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TopLevelPreTranslateTest, ::testing::ValuesIn(kPreTranslateCases),
                         [](const ::testing::TestParamInfo<PreTranslateCase>& info) {
                             // Becomes part of the test name, so gtest requires it to be unique
                             // and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(PreTranslateTest, MessageOfAnUnmanagedTopLevelWindowPassesUntouched)
{
    ManagedWindow first;
    ManagedWindow second;
    RecordingWindow stranger;
    ASSERT_NE(nullptr, first.CreateAt(nullptr));
    ASSERT_NE(nullptr, second.CreateAt(nullptr));
    ASSERT_NE(nullptr, stranger.Create(nullptr, L"stranger", WS_POPUP, 0, 0, 0, 50, 50, nullptr));
    CallLog log;
    // Both filters would claim any message they see, so a false result together with an empty log
    // shows that neither manager was asked about the stranger.
    LoggingFilter firstFilter("first", log, true);
    LoggingFilter secondFilter("second", log, true);
    first.pm.AddPreMessageFilter(&firstFilter);
    second.pm.AddPreMessageFilter(&secondFilter);

    EXPECT_FALSE(Translate(stranger, WM_KEYDOWN, 'A'));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Translate(second, WM_KEYDOWN, 'A'));
    EXPECT_EQ(CallLog{"second"}, log);
}

// ---- Native children of an owned popup ---------------------------------------

class ChildWindowPreTranslateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_owner.CreateAt(nullptr));
        // The owner has to exist first: its handle is passed here, and this order of creation also
        // makes the popup's manager the later one.
        ASSERT_NE(nullptr, m_popup.CreateAt(m_owner));
        // A plain STATIC control without a manager, so translation has to climb from it to the
        // popup and on to the popup's owner.
        m_child = ::CreateWindowExW(0, L"STATIC", L"child", WS_CHILD, 0, 0, 20, 20, m_popup, nullptr,
                                    CPaintManagerUI::GetInstance(), nullptr);
        ASSERT_NE(nullptr, m_child);
        m_owner.pm.AddPreMessageFilter(&m_ownerFilter);
        m_popup.pm.AddPreMessageFilter(&m_popupFilter);
    }

    CallLog m_log;
    ManagedWindow m_owner;
    ManagedWindow m_popup;
    HWND m_child = nullptr;
    // Both filters answer true. For a top-level window that would consume the message, so the
    // tests can tell that it does not for a child.
    LoggingFilter m_ownerFilter{"owner", m_log, true};
    LoggingFilter m_popupFilter{"popup", m_log, true};
};

// Both managers see the key, the popup's (registered last) first; neither
// can keep it from being dispatched.
TEST_F(ChildWindowPreTranslateTest, KeyReachesThePopupAndItsOwnerAndIsDispatched)
{
    EXPECT_FALSE(Translate(m_child, WM_KEYDOWN, 'A'));
    EXPECT_EQ((CallLog{"popup", "owner"}), m_log);
}

TEST_F(ChildWindowPreTranslateTest, AnAcceleratorOfTheOwnerConsumesTheKey)
{
    // Returns 0, meaning handled. The popup's manager is asked first and its filter cannot stop
    // the walk; then the owner's translator consumes the key before the owner's own filter gets a
    // turn.
    LoggingTranslator translator("ownerAccelerator", m_log, 0);
    m_owner.pm.AddTranslateAccelerator(&translator);
    EXPECT_TRUE(Translate(m_child, WM_KEYDOWN, 'A'));
    EXPECT_EQ((CallLog{"popup", "ownerAccelerator"}), m_log);
}

// ---- The loop --------------------------------------------------------------------

TEST(MessageLoopTest, DispatchesWhatThePreTranslationLeavesUntilQuit)
{
    const UINT kConsumed = WM_APP + 20;
    const UINT kDispatched = WM_APP + 21;
    ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    CallLog log;
    LoggingFilter preFilter("pre", log);
    // Decides anew for each message. This relies on the filter storing the message before it runs
    // action and reading handles afterwards.
    preFilter.action = [&] { preFilter.handles = preFilter.messages.back() == kConsumed; };
    LoggingFilter dispatchedLog("dispatched", log);
    window.pm.AddPreMessageFilter(&preFilter);
    window.pm.AddMessageFilter(&dispatchedLog);

    // All of this is queued before the loop starts. WM_QUIT is handed out after the posted
    // messages, so the loop sees both and then returns; without it the call would block.
    window.PostMessageW(kConsumed);
    window.PostMessageW(kDispatched);
    ::PostQuitMessage(0);
    CPaintManagerUI::MessageLoop();

    // The pre-filter sees both messages, the window's filter just the one that was left to
    // dispatch. WM_QUIT reaches neither, since it ends the loop.
    EXPECT_EQ((std::vector<UINT>{kConsumed, kDispatched}), preFilter.messages);
    EXPECT_EQ(std::vector<UINT>{kDispatched}, dispatchedLog.messages);
}

// ---- Keys handled before dispatch ---------------------------------------------

// A window with a tree: the root container holds the controls a test adds.
class TreeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_window.CreateAt(nullptr)); }

    // The key table belongs to the thread and outlives the window, so a Shift left down would turn
    // the Tab of a later test into a back tab.
    void TearDown() override { SetShift(false); }

    TestControl* Add(const wchar_t* name, const wchar_t* cls = L"ButtonUI", UINT flags = 0)
    {
        return m_root->Add(new TestControl(name, cls, flags));
    }

    void Attach() { ASSERT_TRUE(m_window.pm.AttachDialog(m_root)); }

    // Reads the whole table and changes one entry, which leaves the other keys as they were. The
    // high bit, 0x80, marks a key as down.
    static void SetShift(bool down)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    CPaintManagerUI& Pm() { return m_window.pm; }

    ManagedWindow m_window;
    // Attach hands the tree to the manager and the fixture does not delete it, so a test using
    // this fixture has to call Attach.
    TestContainer* m_root = new TestContainer(L"root");
};

// Until the tree has been laid out, a forward move waits for the next paint.
TEST_F(TreeWindowTest, TabBeforeTheFirstLayoutIsConsumedAndDeferred)
{
    TestControl* a = Add(L"a", L"ButtonUI", CONTROLFLAG_TABSTOP);
    Add(L"b", L"ButtonUI", CONTROLFLAG_TABSTOP);
    Attach();
    a->SetFocus();

    EXPECT_TRUE(Translate(m_window, WM_KEYDOWN, VK_TAB));
    // No messages are pumped here, so no paint has run and the deferred move is still pending.
    EXPECT_EQ(a, Pm().GetFocus());
}

struct BackTabCase
{
    // Name of the control that has the focus at first; an empty string means no control has it.
    const wchar_t* start;
    const wchar_t* expected;
};

class BackTabTest : public TreeWindowTest, public ::testing::WithParamInterface<BackTabCase>
{};

// Tab stops in tree order: a, b, (hidden), c, (disabled); e is no tab stop.
TEST_P(BackTabTest, ShiftTabMovesToThePreviousVisibleEnabledTabStop)
{
    Add(L"a", L"ButtonUI", CONTROLFLAG_TABSTOP);
    Add(L"b", L"ButtonUI", CONTROLFLAG_TABSTOP);
    Add(L"hidden", L"ButtonUI", CONTROLFLAG_TABSTOP)->SetVisible(false);
    Add(L"c", L"ButtonUI", CONTROLFLAG_TABSTOP);
    Add(L"disabled", L"ButtonUI", CONTROLFLAG_TABSTOP)->SetEnabled(false);
    Add(L"e", L"TextUI");
    Attach();
    // Focus is set by name through the manager, which also works for e although it is no tab stop.
    if (*GetParam().start) Pm().SetFocus(Pm().FindControl(GetParam().start));

    SetShift(true);
    // In contrast to the forward move, going back takes effect at once, without waiting for a
    // layout.
    EXPECT_TRUE(Translate(m_window, WM_KEYDOWN, VK_TAB));
    ASSERT_NE(nullptr, Pm().GetFocus());
    EXPECT_STREQ(GetParam().expected, Pm().GetFocus()->GetName());
}

// From b the move goes to a. From a it wraps to the end and passes the disabled control, giving c.
// From c it skips the hidden one and lands on b. From e it passes the disabled one to c. Without a
// focus it starts at a, the first tab stop.
INSTANTIATE_TEST_SUITE_P(Cases, BackTabTest,
                         ::testing::Values(BackTabCase{L"b", L"a"}, BackTabCase{L"a", L"c"}, BackTabCase{L"c", L"b"},
                                           BackTabCase{L"e", L"c"}, BackTabCase{L"", L"a"}));

struct ShortcutChild
{
    const wchar_t* name;
    const wchar_t* cls;
    // Stored in upper case by the cases below, while the typed letter is lower case; 0 stands for
    // no shortcut.
    wchar_t shortcut;
    bool visible;
    bool enabled;
};

struct ShortcutCase
{
    const char* name;
    std::vector<ShortcutChild> children;
    wchar_t typed;
    // Empty: nothing takes the key and it is dispatched.
    const wchar_t* expected;
};

class ShortcutTest : public TreeWindowTest, public ::testing::WithParamInterface<ShortcutCase>
{};

TEST_P(ShortcutTest, AltLetterFocusesAndActivatesTheTopmostMatch)
{
    const ShortcutCase& c = GetParam();
    for (const ShortcutChild& child : c.children) {
        TestControl* control = Add(child.name, child.cls);
        control->SetShortcut(child.shortcut);
        control->SetVisible(child.visible);
        control->SetEnabled(child.enabled);
    }
    Attach();

    // WM_SYSCHAR is the message that Alt with a letter produces.
    const bool consumed = Translate(m_window, WM_SYSCHAR, c.typed);
    EXPECT_EQ(*c.expected != L'\0', consumed);
    // An unmatched letter must leave the focus alone as well as the key.
    if (!consumed) {
        EXPECT_EQ(nullptr, Pm().GetFocus());
        return;
    }
    // The cast holds because Add creates each child as a TestControl.
    TestControl* expected = static_cast<TestControl*>(Pm().FindControl(c.expected));
    EXPECT_EQ(expected, Pm().GetFocus());
    // Exactly one activation: focusing the control and activating it must not count twice.
    EXPECT_EQ(1, expected->activations);
}

// The search runs from the last child back to the first. In LastChildFirst both children match and
// second wins; when second is disabled or invisible, first gets the key. In LabelPassesItOn the
// label itself takes neither focus nor activation but hands the key to target, the child before
// it, and not to other behind it.
const ShortcutCase kShortcutCases[] = {
    {"AnyLetterCase", {{L"a", L"ButtonUI", L'A', true, true}, {L"b", L"ButtonUI", L'B', true, true}}, L'b', L"b"},
    {"LastChildFirst",
     {{L"first", L"ButtonUI", L'S', true, true}, {L"second", L"ButtonUI", L'S', true, true}},
     L's',
     L"second"},
    {"DisabledSkipped",
     {{L"first", L"ButtonUI", L'S', true, true}, {L"second", L"ButtonUI", L'S', true, false}},
     L's',
     L"first"},
    {"InvisibleSkipped",
     {{L"first", L"ButtonUI", L'S', true, true}, {L"second", L"ButtonUI", L'S', false, true}},
     L's',
     L"first"},
    {"LabelPassesItOn",
     {{L"target", L"ButtonUI", 0, true, true},
      {L"label", L"LabelUI", L'L', true, true},
      {L"other", L"ButtonUI", 0, true, true}},
     L'l',
     L"target"},
    {"NoMatch", {{L"a", L"ButtonUI", L'A', true, true}}, L'z', L""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShortcutTest, ::testing::ValuesIn(kShortcutCases),
                         [](const ::testing::TestParamInfo<ShortcutCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TreeWindowTest, SysKeyDownGoesToTheFocusControlAndIsDispatched)
{
    TestControl* a = Add(L"a");
    Attach();
    // With no focus control there is nobody to tell, and the key is still left for dispatch.
    EXPECT_FALSE(Translate(m_window, WM_SYSKEYDOWN, VK_F10));
    a->SetFocus();
    // Drops whatever taking the focus has logged, so that the count below covers the key alone.
    a->events.clear();

    EXPECT_FALSE(Translate(m_window, WM_SYSKEYDOWN, VK_F10));
    ASSERT_EQ(1u, a->events.size());
    EXPECT_EQ(EVENT_SYSKEY, a->events[0].type);
    EXPECT_EQ(static_cast<wchar_t>(VK_F10), a->events[0].key);
    EXPECT_EQ(-1, a->events[0].mousePos.x);
    // MessageTo leaves msg.time at 0, so a timestamp other than 0 shows that it is not copied from
    // the message.
    EXPECT_NE(0u, a->events[0].timestamp);
}

// ---- Registries ----------------------------------------------------------------

TEST(RegistryTest, AddAppendsDuplicatesAndRemoveTakesTheFirstEqualEntry)
{
    CPaintManagerUI pm;
    CallLog log;
    LoggingNotifier a("a", log);
    LoggingNotifier b("b", log);
    EXPECT_TRUE(pm.AddNotifier(&a));
    EXPECT_TRUE(pm.AddNotifier(&b));
    // Registers a a second time; it is then called twice per notification, once at each of its
    // places.
    EXPECT_TRUE(pm.AddNotifier(&a));
    pm.SendNotify(nullptr, L"n");
    EXPECT_EQ((CallLog{"a:n", "b:n", "a:n"}), log);

    log.clear();
    // Removes the entry in front of b. The order b, a in the next log tells this apart from
    // removing the later entry.
    EXPECT_TRUE(pm.RemoveNotifier(&a));
    pm.SendNotify(nullptr, L"n");
    EXPECT_EQ((CallLog{"b:n", "a:n"}), log);

    EXPECT_TRUE(pm.RemoveNotifier(&a));
    // Both entries of a are gone by now, so a third removal finds nothing and reports false.
    EXPECT_FALSE(pm.RemoveNotifier(&a));
    EXPECT_FALSE(pm.RemovePreMessageFilter(nullptr));
    EXPECT_FALSE(pm.RemoveMessageFilter(nullptr));
    EXPECT_FALSE(pm.RemoveTranslateAccelerator(nullptr));
}

// A null listener would be called with the next message or notification.
TEST(RegistryTest, NullListenersAreRefused)
{
    CPaintManagerUI pm;
    EXPECT_FALSE(pm.AddNotifier(nullptr));
    EXPECT_FALSE(pm.AddPreMessageFilter(nullptr));
    EXPECT_FALSE(pm.AddMessageFilter(nullptr));
    EXPECT_FALSE(pm.AddTranslateAccelerator(nullptr));
    pm.SendNotify(nullptr, L"n");
    MSG msg = {};
    // With the null listeners refused, the lists are empty and each of these calls has to come
    // back without a handler.
    EXPECT_FALSE(pm.TranslateAcceleratorW(&msg));
    LRESULT lRes = 0;
    EXPECT_FALSE(pm.PreMessageHandler(WM_NULL, 0, 0, lRes));
}

// A listener removed by an earlier one is not called (it may be gone); one
// added meanwhile waits for the next notification; nobody is skipped.
TEST(RegistryTest, ListenersChangedDuringANotificationTakeEffectSafely)
{
    CPaintManagerUI pm;
    CallLog log;
    LoggingNotifier first("first", log);
    LoggingNotifier removed("removed", log);
    LoggingNotifier last("last", log);
    LoggingNotifier added("added", log);
    first.action = [&](TNotifyUI&) {
        // Acts on the first notification alone; received already holds the current one, so its
        // size is 1 then.
        if (first.received.size() != 1) return;
        pm.RemoveNotifier(&removed);
        pm.AddNotifier(&added);
        // Removes the running listener itself, which moves the later entries forward during the
        // walk. last must still be called in this round, and the next one finds last and added.
        pm.RemoveNotifier(&first);
    };
    pm.AddNotifier(&first);
    pm.AddNotifier(&removed);
    pm.AddNotifier(&last);

    pm.SendNotify(nullptr, L"one");
    EXPECT_EQ((CallLog{"first:one", "last:one"}), log);
    log.clear();
    pm.SendNotify(nullptr, L"two");
    EXPECT_EQ((CallLog{"last:two", "added:two"}), log);
}

TEST(RegistryTest, FiltersRemovingThemselvesDoNotHideTheNextOne)
{
    ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    CallLog log;
    LoggingFilter leavingPre("leavingPre", log);
    LoggingFilter stayingPre("stayingPre", log);
    LoggingFilter leaving("leaving", log);
    LoggingFilter staying("staying", log);
    // Each filter unregisters itself while its own list is being walked. A walk that simply went
    // on to the next index would pass over the filter that moved into the free place.
    leavingPre.action = [&] { window.pm.RemovePreMessageFilter(&leavingPre); };
    leaving.action = [&] { window.pm.RemoveMessageFilter(&leaving); };
    window.pm.AddPreMessageFilter(&leavingPre);
    window.pm.AddPreMessageFilter(&stayingPre);
    window.pm.AddMessageFilter(&leaving);
    window.pm.AddMessageFilter(&staying);

    // Runs the pre-message filters; the direct MessageHandler call below runs the message filters.
    // The two lists are separate, so each needs its own message.
    Translate(window, WM_KEYUP, 'A');
    LRESULT lRes = 0;
    window.pm.MessageHandler(WM_USER + 3, 0, 0, lRes);
    EXPECT_EQ((CallLog{"leavingPre", "stayingPre", "leaving", "staying"}), log);
}

} // namespace
