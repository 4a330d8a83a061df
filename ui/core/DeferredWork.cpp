/*
 * Queues notifications and doomed controls in arrival order, turning a failed allocation into
 * false, so a control refused by Add still belongs to the caller.
 */
#include "ui/core/DeferredWork.h"

#include "ui/controls/ControlUI.h"

#include <new>
#include <utility>

namespace Veneer {

bool CNotifyQueue::Push(const TNotifyUI& msg)
{
    try {
        m_queue.push_back(msg);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CNotifyQueue::Pop(TNotifyUI& msg)
{
    if (m_queue.empty()) return false;
    msg = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

void CNotifyQueue::ForgetSender(CControlUI* pControl)
{
    for (TNotifyUI& msg : m_queue) {
        if (msg.sender == pControl) msg.sender = nullptr;
    }
}

bool CDelayedCleanup::Add(CControlUI* pControl)
{
    try {
        m_controls.push_back(pControl);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CDelayedCleanup::DeleteAll()
{
    while (!m_controls.empty()) {
        CControlUI* pControl = m_controls.front();
        // Taken off before the delete, because the destructor may call Add and so change the
        // vector; the loop then picks up the newcomer.
        m_controls.erase(m_controls.begin());
        delete pControl;
    }
}

} // namespace Veneer
