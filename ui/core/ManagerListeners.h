#pragma once
// Who listens to a paint manager, each list in registration order.
#include "ui/base/ListenerList.h"
#include "ui/core/UiListeners.h"

namespace Veneer {

struct TManagerListeners
{
    CListenerList<INotifyUI> notifiers;
    // Asked before a message is dispatched, through the process-wide chain.
    CListenerList<IMessageFilterUI> preMessageFilters;
    // Asked first when the window's messages reach the manager.
    CListenerList<IMessageFilterUI> messageFilters;
    CListenerList<ITranslateAccelerator> accelerators;
};

} // namespace Veneer
