// The paint manager's own message handling: message filters, the queue of
// asynchronous notifications, delayed cleanup on WM_APP + 1, reflected
// messages, attaching trees, its destruction and plug-in loading.
#include "tests/support/TestControls.h"
#include "tests/support/TestListeners.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Veneer;
using namespace windowtest;

namespace {

// A number the manager has no answer of its own for, so the result depends on the filters alone.
// The next number up is used the same way and must stay free as well.
const UINT kUnanswered = WM_USER + 40;

// A control that reports its own deletion.
class DyingControl : public TestControl
{
public:
    // The flag is held by reference and written in the destructor, so it must outlive the control,
    // even when the manager deletes that late. The tests bring about the deletion before their
    // flag goes out of scope.
    DyingControl(const wchar_t* name, bool& deleted)
        : TestControl(name),
          m_deleted(deleted)
    {}
    ~DyingControl() { m_deleted = true; }

private:
    bool& m_deleted;
};

class ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_window.CreateAt(nullptr));
        // Clears what creating the window left in the queue, so a later look at the queue finds
        // only what the test caused.
        PumpMessages();
    }

    // Calls the manager directly, without the window procedure, and returns whether it answered.
    // Presetting lRes to -1 makes an untouched result visible.
    bool Handle(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        lRes = -1;
        return m_window.pm.MessageHandler(uMsg, wParam, lParam, lRes);
    }

    CPaintManagerUI& Pm() { return m_window.pm; }

    CallLog m_log;
    ManagedWindow m_window;
    LRESULT lRes = 0;
};

TEST(ManagerWithoutWindowTest, AnswersNothingAndAsksNoFilter)
{
    CPaintManagerUI pm;
    CallLog log;
    // Would answer with 5 if it were asked. The unchanged -1 and the empty log show that a manager
    // without a window returns before it reaches its filters.
    LoggingFilter filter("filter", log, true, 5);
    pm.AddMessageFilter(&filter);
    LRESULT lRes = -1;
    EXPECT_FALSE(pm.MessageHandler(WM_COMMAND, 0, 0, lRes));
    EXPECT_EQ(-1, lRes);
    EXPECT_TRUE(log.empty());
}

TEST_F(ManagerTest, FirstFilterThatHandlesAnswersWithItsResult)
{
    LoggingFilter passing("passing", m_log, false, 1);
    LoggingFilter handling("handling", m_log, true, 42);
    // Would also answer, with 3, so its absence from the log proves that asking stops at the first
    // filter that handles the message.
    LoggingFilter never("never", m_log, true, 3);
    Pm().AddMessageFilter(&passing);
    Pm().AddMessageFilter(&handling);
    Pm().AddMessageFilter(&never);
    EXPECT_TRUE(Handle(kUnanswered));
    EXPECT_EQ(42, lRes);
    EXPECT_EQ((CallLog{"passing", "handling"}), m_log);

    // Both answering filters have to go: with only the first one removed, the other would take
    // over. The passing filter that stays leaves the message unanswered.
    Pm().RemoveMessageFilter(&handling);
    Pm().RemoveMessageFilter(&never);
    EXPECT_FALSE(Handle(kUnanswered));
}

// ---- Notifications -------------------------------------------------------------

TEST_F(ManagerTest, SynchronousNotificationReachesTheSenderFirstWithTimeAndMouse)
{
    LoggingNotifier notifier("notifier", m_log);
    Pm().AddNotifier(&notifier);
    TestContainer* root = new TestContainer(L"root");
    TestControl* sender = root->Add(new TestControl(L"sender"));
    ASSERT_TRUE(Pm().AttachDialog(root));
    // CDelegate needs an object and a member function, which this supplies. It writes to the same
    // log as the notifier, so one comparison shows the order of the two.
    struct SenderProbe
    {
        CallLog* log;
        bool OnNotify(void*)
        {
            log->push_back("sender");
            return true;
        }
    } probe{&m_log};
    sender->OnNotify += CDelegate<SenderProbe, SenderProbe>(&probe, &SenderProbe::OnNotify);
    // Drops whatever attaching the tree has logged.
    m_log.clear();

    // Without the fifth argument the call is synchronous, so the log is complete as soon as it
    // returns.
    Pm().SendNotify(sender, L"click", 3, 4);
    EXPECT_EQ((CallLog{"sender", "notifier:click"}), m_log);
    const TNotifyUI& msg = notifier.received.back();
    EXPECT_EQ(sender, msg.sender);
    EXPECT_EQ(3u, msg.wParam);
    EXPECT_EQ(4, msg.lParam);
    EXPECT_NE(0u, msg.timestamp);
    // No mouse message has gone through this manager yet, so the position is still -1, -1.
    EXPECT_EQ(-1, msg.mousePos.x);
    EXPECT_EQ(-1, msg.mousePos.y);
    EXPECT_TRUE(msg.virtualWnd.IsEmpty());
}

TEST_F(ManagerTest, NotificationsCarryTheVirtualWindowOnceOneIsUsed)
{
    LoggingNotifier notifier("notifier", m_log);
    Pm().AddNotifier(&notifier);
    TestContainer* root = new TestContainer(L"root");
    TestControl* sender = root->Add(new TestControl(L"sender"));
    ASSERT_TRUE(Pm().AttachDialog(root));
    // Set on the root while the notification comes from its child, so the name has to be found
    // through the sender's ancestors.
    root->SetVirtualWnd(L"page");

    Pm().SendNotify(sender, L"click");
    // Without a sender there is no control to take a virtual window from, so the field stays empty
    // although one is in use.
    Pm().SendNotify(nullptr, L"orphan");
    EXPECT_STREQ(L"page", notifier.received[0].virtualWnd);
    EXPECT_TRUE(notifier.received[1].virtualWnd.IsEmpty());
}

TEST_F(ManagerTest, QueuedNotificationsWaitForTheStartOfTheNextMessage)
{
    LoggingNotifier notifier("notifier", m_log);
    LoggingFilter filter("filter", m_log);
    Pm().AddNotifier(&notifier);
    Pm().AddMessageFilter(&filter);

    // The last argument, true, queues the notification instead of delivering it.
    Pm().SendNotify(nullptr, L"first", 0, 0, true);
    Pm().SendNotify(nullptr, L"second", 0, 0, true);
    EXPECT_TRUE(m_log.empty());
    Handle(kUnanswered);
    // Both come ahead of the filter's entry and in the order they were queued: the queue is
    // emptied before the message itself is looked at.
    EXPECT_EQ((CallLog{"notifier:first", "notifier:second", "filter"}), m_log);
    m_log.clear();
    // A second message brings only the filter's entry, so each queued notification is delivered
    // once.
    Handle(kUnanswered);
    EXPECT_EQ(CallLog{"filter"}, m_log);
}

struct QueueCase
{
    const char* name;
    bool filterAnswers;
    // The log of both messages together, with "next" marking the border between them.
    CallLog expected;
};

class QueuedDuringMessageTest : public ManagerTest, public ::testing::WithParamInterface<QueueCase>
{};

// Queued while a message is handled: delivered at its end when it is left
// unanswered, else at the start of the next one.
TEST_P(QueuedDuringMessageTest, DeliveredAtTheEndOnlyWhenUnanswered)
{
    LoggingNotifier notifier("notifier", m_log);
    LoggingFilter filter("filter", m_log, GetParam().filterAnswers);
    filter.action = [&] {
        // The filter sees both messages, so the check limits the queueing to the first. It relies
        // on the filter noting a message before it runs its action.
        if (filter.messages.back() == kUnanswered) Pm().SendNotify(nullptr, L"queued", 0, 0, true);
    };
    Pm().AddNotifier(&notifier);
    Pm().AddMessageFilter(&filter);

    Handle(kUnanswered);
    m_log.push_back("next");
    Handle(kUnanswered + 1);
    EXPECT_EQ(GetParam().expected, m_log);
}

// Left unanswered, the first message runs to its end and delivers there, before "next". Answered,
// it returns with the filter's result, and the notification waits until the second message starts,
// ahead of that message's filter call.
const QueueCase kQueueCases[] = {
    {"Unanswered", false, {"filter", "notifier:queued", "next", "filter"}},
    {"Answered", true, {"filter", "next", "notifier:queued", "filter"}},
};

// The case name becomes part of the test name, so googletest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, QueuedDuringMessageTest, ::testing::ValuesIn(kQueueCases),
                         [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, QueuedNotificationOfADeletedSenderArrivesWithoutSender)
{
    LoggingNotifier notifier("notifier", m_log);
    Pm().AddNotifier(&notifier);
    TestContainer* root = new TestContainer(L"root");
    ASSERT_TRUE(Pm().AttachDialog(root));
    TestControl* sender = new TestControl(L"sender");
    // Makes the sender known to the manager without adding it to the root's children, which leaves
    // the test free to delete it below.
    ASSERT_TRUE(Pm().InitControls(sender, root));
    Pm().SendNotify(sender, L"late", 0, 0, true);
    // The queued entry still names this control. Its deletion has to clear the sender there, or
    // the notifier would receive a dangling pointer.
    delete sender;

    Handle(kUnanswered);
    // The notification itself is not dropped; only its sender becomes null.
    ASSERT_EQ(1u, notifier.received.size());
    EXPECT_EQ(nullptr, notifier.received[0].sender);
}

// ---- Deferred deletion -----------------------------------------------------------

TEST_F(ManagerTest, DelayedCleanupDetachesAtOnceAndDeletesOnWmApp1)
{
    bool deleted = false;
    TestContainer* root = new TestContainer(L"root");
    DyingControl* doomed = root->Add(new DyingControl(L"doomed", deleted));
    ASSERT_TRUE(Pm().AttachDialog(root));

    // As a container removes a child while one of its handlers may run.
    root->Remove(doomed);
    Pm().AddDelayedCleanup(doomed);
    // The manager stays set, so a handler of the control that is still running can go on using it,
    // while the parent link is already gone.
    EXPECT_EQ(&Pm(), doomed->GetManager());
    EXPECT_EQ(nullptr, doomed->GetParent());
    EXPECT_FALSE(deleted);
    ASSERT_TRUE(HasQueuedMessage(WM_APP + 1));

    // Handled directly rather than pumped, which shows the return value: the cleanup is done, yet
    // the message is reported as unanswered.
    EXPECT_FALSE(Handle(WM_APP + 1));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, Pm().FindControl(L"doomed"));
}

// The new tree may be attached from a handler of the old one, which must
// stay alive until that handler has returned.
TEST_F(ManagerTest, ReplacedTreeLivesUntilWmApp1)
{
    bool oldDeleted = false;
    TestContainer* oldRoot = new TestContainer(L"old");
    // Owned by the old root, so its flag also tells when the whole old tree goes.
    TestControl* focused = oldRoot->Add(new DyingControl(L"focused", oldDeleted));
    ASSERT_TRUE(Pm().AttachDialog(oldRoot));
    focused->SetFocus();
    ASSERT_EQ(focused, Pm().GetFocus());

    TestContainer* newRoot = new TestContainer(L"new");
    newRoot->Add(new TestControl(L"fresh"));
    ASSERT_TRUE(Pm().AttachDialog(newRoot));
    EXPECT_EQ(newRoot, Pm().GetRoot());
    EXPECT_EQ(nullptr, Pm().GetFocus());
    // Reading the old control after the switch is valid only because its tree has not been deleted
    // yet; the pump below ends that.
    EXPECT_EQ(EVENT_KILLFOCUS, focused->events.back().type);
    EXPECT_FALSE(oldDeleted);
    // The new names can be found at once, before the old tree is gone.
    EXPECT_NE(nullptr, Pm().FindControl(L"fresh"));

    // Dispatches the posted WM_APP + 1, on which the old tree is deleted.
    PumpMessages();
    EXPECT_TRUE(oldDeleted);
    EXPECT_EQ(nullptr, Pm().FindControl(L"focused"));
    EXPECT_EQ(newRoot, Pm().GetRoot());
}

TEST_F(ManagerTest, AttachingNothingFails)
{
    // Null is refused by both calls, and the manager is left without a root.
    EXPECT_FALSE(Pm().AttachDialog(nullptr));
    EXPECT_FALSE(Pm().InitControls(nullptr));
    EXPECT_EQ(nullptr, Pm().GetRoot());
}

TEST(ManagerLifetimeTest, DestructorDeletesTreeAndWaitingControlsAndLeavesThePreTranslation)
{
    // A plain host window, declared outside the block below, so that it outlives the manager and
    // can still be named in a message afterwards.
    RecordingWindow window;
    ASSERT_NE(nullptr, window.Create(nullptr, L"host", WS_POPUP, 0, 0, 0, 50, 50, nullptr));
    CallLog log;
    LoggingFilter consume("consume", log, true);
    bool rootDeleted = false;
    bool waitingDeleted = false;
    {
        CPaintManagerUI pm;
        pm.Init(window);
        pm.AddPreMessageFilter(&consume);
        EXPECT_NE(nullptr, pm.GetPaintDC());
        EXPECT_EQ(window.GetHWND(), pm.GetPaintWindow());
        ASSERT_TRUE(pm.AttachDialog(new DyingControl(L"root", rootDeleted)));
        pm.AddDelayedCleanup(new DyingControl(L"waiting", waitingDeleted));
        // Still undelivered when the block ends, so the destructor runs with an entry in the queue
        // as well as a waiting control.
        pm.SendNotify(nullptr, L"queued", 0, 0, true);
        const MSG msg = {window, WM_KEYUP, 'A', 0, 0, {0, 0}};
        // TranslateMessage is static and picks the manager by the window in the message. The
        // consuming filter makes it return true.
        EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&msg));
    }
    EXPECT_TRUE(rootDeleted);
    EXPECT_TRUE(waitingDeleted);
    const MSG msg = {window, WM_KEYUP, 'A', 0, 0, {0, 0}};
    // The same message finds no manager now. With the log compared below, this shows that the
    // filter was asked once, before the destructor ran.
    EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&msg));
    EXPECT_EQ(CallLog{"consume"}, log);
    // Takes out the WM_APP + 1 posted by AddDelayedCleanup(), as no manager is left to act on it.
    MSG cleanup = {};
    ::PeekMessageW(&cleanup, window, WM_APP + 1, WM_APP + 1, PM_REMOVE);
}

// ---- Reflected messages -------------------------------------------------------

const LRESULT kChildAnswer = 77;

// A native child that answers reflected messages.
class ReflectTarget : public RecordingWindow
{
public:
    ReflectTarget()
        : RecordingWindow(L"VeneerTestReflect")
    {}
    // The base runs first so that the message is recorded; its result is then replaced for numbers
    // in the reflected range, which starts at 0x2000.
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lRes = RecordingWindow::HandleMessage(uMsg, wParam, lParam);
        return uMsg >= 0x2000 ? kChildAnswer : lRes;
    }
};

struct ReflectCase
{
    const char* name;
    UINT message;
    // Whether lParam leads to the child window. Without it lParam is 0.
    bool withChild;
    bool answered;
};

class ReflectTest : public ManagerTest, public ::testing::WithParamInterface<ReflectCase>
{};

TEST_P(ReflectTest, ChildReceivesItsNotificationUnderTheReflectedNumber)
{
    const ReflectCase& c = GetParam();
    ReflectTarget child;
    ASSERT_NE(nullptr, child.Create(m_window, L"", WS_CHILD, 0, 0, 0, 10, 10, nullptr));
    NMHDR header = {child, 1, 0};
    LPARAM lParam = 0;
    if (c.withChild) {
        // WM_NOTIFY names its sender inside the NMHDR that lParam points to, while the other
        // messages carry the child's handle in lParam itself.
        lParam = c.message == WM_NOTIFY ? reinterpret_cast<LPARAM>(&header) : reinterpret_cast<LPARAM>(child.GetHWND());
    }
    // Forgets the messages of the window's creation, so the comparison below sees only the
    // reflected one.
    child.messages.clear();

    EXPECT_EQ(c.answered, Handle(c.message, 1, lParam));
    if (c.withChild) {
        EXPECT_EQ(kChildAnswer, lRes);
        // Exactly one message may arrive, with 0x2000 added: WM_COMMAND, 0x0111, reaches the child
        // as 0x2111.
        EXPECT_EQ(std::vector<UINT>{c.message + 0x2000}, child.messages);
    } else {
        EXPECT_EQ(-1, lRes);
        EXPECT_TRUE(child.messages.empty());
    }
}

// The last two cases differ on purpose in their answer: WM_COMMAND without a child goes
// unanswered, while WM_NOTIFY without a header counts as answered, though lRes stays untouched.
const ReflectCase kReflectCases[] = {
    {"Command", WM_COMMAND, true, true},
    {"ColorEdit", WM_CTLCOLOREDIT, true, true},
    {"ColorStatic", WM_CTLCOLORSTATIC, true, true},
    {"Notify", WM_NOTIFY, true, true},
    {"CommandWithoutChild", WM_COMMAND, false, false},
    {"NotifyWithoutHeader", WM_NOTIFY, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReflectTest, ::testing::ValuesIn(kReflectCases),
                         [](const ::testing::TestParamInfo<ReflectCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Plug-ins --------------------------------------------------------------------

std::wstring BesideThisProgram(const wchar_t* file)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    // Adding 1 keeps the backslash: in "C:\t\a.exe" the last one is at 4, so five characters,
    // "C:\t\", remain. With no backslash at all, npos + 1 wraps to 0 and only the file name is
    // left.
    return dir.substr(0, dir.find_last_of(L'\\') + 1) + file;
}

TEST(PluginTest, LoadsACreateControlExportOnce)
{
    const std::wstring plugin = BesideThisProgram(L"window_test_plugin.dll");
    CStdPtrArray* plugins = CPaintManagerUI::GetPlugins();
    // The list is static and shared by the whole process, so the tests compare with its size
    // beforehand and not with a fixed number.
    const int before = plugins->GetSize();

    ASSERT_TRUE(CPaintManagerUI::LoadPlugin(plugin.c_str()));
    ASSERT_EQ(before + 1, plugins->GetSize());
    const HMODULE module = ::GetModuleHandleW(plugin.c_str());
    // The list holds the address of the export itself, and a new entry goes to the end, at the
    // index that was the size before.
    EXPECT_EQ(reinterpret_cast<void*>(::GetProcAddress(module, "CreateControl")), plugins->GetAt(before));
    // Calls the plug-in through the stored pointer, as proof that the entry can be used; it
    // returns null for this class name.
    EXPECT_EQ(nullptr, reinterpret_cast<LPCREATECONTROL>(plugins->GetAt(before))(L"Anything"));

    // Loading again succeeds but must not add a second entry, or the same function would be in the
    // list twice.
    EXPECT_TRUE(CPaintManagerUI::LoadPlugin(plugin.c_str()));
    EXPECT_EQ(before + 1, plugins->GetSize());
}

struct BadPluginCase
{
    const char* name;
    const wchar_t* module;
};

class BadPluginTest : public ::testing::TestWithParam<BadPluginCase>
{};

TEST_P(BadPluginTest, FailsAndAddsNothing)
{
    const int before = CPaintManagerUI::GetPlugins()->GetSize();
    EXPECT_FALSE(CPaintManagerUI::LoadPlugin(GetParam().module));
    EXPECT_EQ(before, CPaintManagerUI::GetPlugins()->GetSize());
}

// Each case fails at a later step: no name to load, a name that no module has, and a module that
// loads but lacks the export.
const BadPluginCase kBadPluginCases[] = {
    {"NoName", nullptr},
    {"MissingModule", L"veneer_no_such_plugin.dll"},
    {"NoCreateControlExport", L"kernel32.dll"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadPluginTest, ::testing::ValuesIn(kBadPluginCases),
                         [](const ::testing::TestParamInfo<BadPluginCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
