// Notifications queued by event handlers, and trees replaced from inside
// their own handlers.
#include "tests/ui/core/InputTestSupport.h"

#include <algorithm>

using namespace Veneer;
using namespace windowtest;

namespace {

// Checks what an event handler may do to the manager while a message is still being handled: queue
// a notification, or attach another tree. The tests hang a lambda on a control's onEvent, send
// mouse messages to trigger it, and look at the state both straight after the message and after a
// later one or a pump of the queue. The difference between the two moments is what matters, since
// queued notifications and the deletion of the old tree are both put off.
const POINT kInA = {20, 20};

struct QueuedCase
{
    const char* name;
    UINT uMsg;
    int queueingEvent;
    // Left unanswered, the message delivers the queue once more at its end.
    bool deliveredAtOnce;
};

class QueuedFromHandlerTest : public InputWindowTest, public ::testing::WithParamInterface<QueuedCase>
{};

TEST_P(QueuedFromHandlerTest, ArrivesAtTheEndOrWithTheNextMessage)
{
    const QueuedCase& c = GetParam();
    InputControl* a = Add("a", RECT{10, 10, 60, 40});
    Attach();
    Move(kInA.x, kInA.y);
    // Set after the move, so the events of entering the control don't pass through it. The last
    // argument of SendNotify asks for queueing.
    a->onEvent = [&](TEventUI& event) {
        if (event.type == c.queueingEvent) Pm().SendNotify(a, L"later", 7, 8, true);
    };
    m_calls.clear();

    Send(c.uMsg, 0, ClientPoint(kInA.x, kInA.y));
    EXPECT_EQ(c.deliveredAtOnce ? 1 : 0, std::count(m_calls.begin(), m_calls.end(), "n:later"));
    // WM_NULL does nothing by itself but gives the manager a message with which to deliver the
    // queue. The count must be one in both cases, so a notification that has already arrived may
    // not come again.
    Send(WM_NULL);
    ASSERT_EQ(1, std::count(m_calls.begin(), m_calls.end(), "n:later"));
    EXPECT_EQ(a, m_notifier.received.back().sender);
    EXPECT_EQ(7u, m_notifier.received.back().wParam);
    EXPECT_EQ(8, m_notifier.received.back().lParam);
}

const QueuedCase kQueuedCases[] = {
    {"UnansweredPress", WM_LBUTTONDOWN, EVENT_BUTTONDOWN, true},
    {"AnsweredHover", WM_MOUSEHOVER, EVENT_MOUSEHOVER, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, QueuedFromHandlerTest, ::testing::ValuesIn(kQueuedCases),
                         [](const ::testing::TestParamInfo<QueuedCase>& info) { return std::string(info.param.name); });

// A control that reports its own deletion.
class DyingControl : public InputControl
{
public:
    // Keeps a reference to the flag, which therefore has to outlive the control; the test declares
    // it before the tree gets the button.
    DyingControl(const char* name, EventLog& log, bool& deleted)
        : InputControl(name, log),
          m_deleted(deleted)
    {}
    ~DyingControl() { m_deleted = true; }

private:
    bool& m_deleted;
};

struct ReplaceCase
{
    const char* name;
    int replacingEvent;
};

class ReplaceFromHandlerTest : public InputWindowTest, public ::testing::WithParamInterface<ReplaceCase>
{};

// The old tree is still running the handler, so it lives until WM_APP + 1;
// the capture of the press goes with the release all the same.
TEST_P(ReplaceFromHandlerTest, OldTreeLivesUntilWmApp1)
{
    bool deleted = false;
    DyingControl* button = m_root->Add(new DyingControl("button", m_log, deleted));
    button->Place(10, 10, 60, 40);
    Attach();
    TestContainer* fresh = new TestContainer(L"fresh");
    fresh->Place(0, 0, 200, 100);
    // Lies at the same place as the old button, so the same click point hits it once the trees
    // have been exchanged.
    InputControl* next = fresh->Add(new InputControl("next", m_log));
    next->Place(10, 10, 60, 40);
    button->onEvent = [&](TEventUI& event) {
        if (event.type == GetParam().replacingEvent) Pm().AttachDialog(fresh);
    };

    LeftDown(kInA.x, kInA.y);
    LeftUp(kInA.x, kInA.y);
    // Both messages have returned, yet the old button must still exist: its deletion waits for the
    // posted message, which runs only when the queue is pumped.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(fresh, Pm().GetRoot());
    EXPECT_FALSE(Pm().IsCaptured());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(HasQueuedMessage(WM_APP + 1));

    PumpMessages();
    EXPECT_TRUE(deleted);
    m_log.clear();
    LeftDown(kInA.x, kInA.y);
    LeftUp(kInA.x, kInA.y);
    // The new control gets a complete press and release, so nothing of the old press or focus has
    // been carried over.
    EXPECT_EQ((EventSequence{{"next", EVENT_SETFOCUS}, {"next", EVENT_BUTTONDOWN}, {"next", EVENT_BUTTONUP}}),
              Sequence(m_log));
}

// With OnPress the tree changes while the button is down, so the release arrives when the new tree
// is already in place; with OnRelease both events belong to the old one.
const ReplaceCase kReplaceCases[] = {
    {"OnRelease", EVENT_BUTTONUP},
    {"OnPress", EVENT_BUTTONDOWN},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFromHandlerTest, ::testing::ValuesIn(kReplaceCases),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
