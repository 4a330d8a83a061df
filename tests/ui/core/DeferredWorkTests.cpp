// The manager's put-off work: queued notifications in order, a sender that
// goes away, and controls whose destructors schedule further controls.
#include "ui/core/DeferredWork.h"
#include "tests/support/TestControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veneer;
using namespace windowtest;

namespace {

TNotifyUI Notification(const wchar_t* type, CControlUI* sender)
{
    TNotifyUI msg = {};
    msg.type = type;
    msg.sender = sender;
    return msg;
}

TEST(NotifyQueueTest, PopsInOrderAndForgetsSendersThatGoAway)
{
    TestControl first(L"first");
    TestControl second(L"second");
    CNotifyQueue queue;
    ASSERT_TRUE(queue.Push(Notification(L"click", &first)));
    ASSERT_TRUE(queue.Push(Notification(L"timer", &second)));
    ASSERT_TRUE(queue.Push(Notification(L"setfocus", &first)));
    queue.ForgetSender(&first);

    std::vector<std::wstring> seen;
    TNotifyUI msg;
    while (queue.Pop(msg)) {
        seen.push_back(std::wstring(msg.type.GetData()) + L":" + (msg.sender ? msg.sender->GetName().GetData() : L"-"));
        // Pushing while the queue is worked off, as a listener's message
        // box would, lands behind what is there.
        if (seen.size() == 1) queue.Push(Notification(L"late", &second));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"click:-", L"timer:second", L"setfocus:-", L"late:second"}), seen);
    EXPECT_TRUE(queue.IsEmpty());
}

// Schedules another control when it goes.
class SchedulingControl : public TestControl
{
public:
    SchedulingControl(const wchar_t* name, CDelayedCleanup& cleanup, std::vector<std::wstring>& deleted,
                      bool scheduleMore)
        : TestControl(name),
          m_cleanup(cleanup),
          m_deleted(deleted),
          m_scheduleMore(scheduleMore)
    {}
    ~SchedulingControl() override
    {
        m_deleted.push_back(GetName().GetData());
        if (m_scheduleMore) m_cleanup.Add(new SchedulingControl(L"child", m_cleanup, m_deleted, false));
    }

private:
    CDelayedCleanup& m_cleanup;
    std::vector<std::wstring>& m_deleted;
    bool m_scheduleMore;
};

TEST(DelayedCleanupTest, DeletesWhatTheDeletedScheduleInTheSamePass)
{
    std::vector<std::wstring> deleted;
    {
        CDelayedCleanup cleanup;
        cleanup.Add(new SchedulingControl(L"a", cleanup, deleted, true));
        cleanup.Add(new SchedulingControl(L"b", cleanup, deleted, false));
        cleanup.DeleteAll();
        EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"child"}), deleted);
        cleanup.Add(new SchedulingControl(L"left", cleanup, deleted, false));
    }
    // What is still held goes with the owner.
    EXPECT_EQ(L"left", deleted.back());
}

} // namespace
