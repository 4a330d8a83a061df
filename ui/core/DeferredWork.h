#pragma once
// Work a paint manager puts off until the message it is handling is done:
// notifications sent asynchronously, and controls to delete. Both may be
// added to while they are being worked off (a listener shows a message box,
// a destructor schedules another control), so entries are taken off before
// they are acted on.
#include "ui/core/UiEvents.h"

#include <deque>
#include <vector>

namespace Veneer {

class CControlUI;

class CNotifyQueue
{
public:
    // Keeps a copy; false when there is no memory for it.
    bool Push(const TNotifyUI& msg);
    // The oldest entry, taken off the queue; false when it is empty.
    bool Pop(TNotifyUI& msg);
    // A queued notification of a control that goes away arrives without a
    // sender.
    void ForgetSender(CControlUI* pControl);
    bool IsEmpty() const { return m_queue.empty(); }

private:
    std::deque<TNotifyUI> m_queue;
};

// Owns the controls it holds until DeleteAll.
class CDelayedCleanup
{
public:
    CDelayedCleanup() = default;
    CDelayedCleanup(const CDelayedCleanup&) = delete;
    CDelayedCleanup& operator=(const CDelayedCleanup&) = delete;
    ~CDelayedCleanup() { DeleteAll(); }

    bool Add(CControlUI* pControl);
    // Also deletes what the deleted controls' destructors add.
    void DeleteAll();

private:
    std::vector<CControlUI*> m_controls;
};

} // namespace Veneer
