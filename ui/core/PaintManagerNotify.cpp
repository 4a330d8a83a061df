// The paint manager's notifications: immediate delivery and the queue of
// notifications sent asynchronously.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

namespace Veneer {

void CPaintManagerUI::SendNotify(TNotifyUI& Msg, bool bAsync)
{
    Msg.timestamp = ::GetTickCount();
    Msg.mousePos = m_input.MousePos();
    if (m_bUsedVirtualWnd) Msg.virtualWnd = Msg.sender ? Msg.sender->GetVirtualWnd() : CUiString();
    if (!bAsync) {
        DeliverNotify(Msg);
        return;
    }
    m_asyncNotify.Push(Msg);
}

void CPaintManagerUI::SendNotify(CControlUI* pControl, const wchar_t* pstrMessage, WPARAM wParam, LPARAM lParam,
                                 bool bAsync)
{
    TNotifyUI Msg;
    Msg.type = pstrMessage;
    Msg.sender = pControl;
    Msg.timestamp = 0;
    Msg.mousePos = POINT{};
    Msg.wParam = wParam;
    Msg.lParam = lParam;
    SendNotify(Msg, bAsync);
}

void CPaintManagerUI::UsedVirtualWnd(bool bUsed)
{
    m_bUsedVirtualWnd = bUsed;
}

void CPaintManagerUI::DeliverNotify(TNotifyUI& Msg)
{
    if (Msg.sender && Msg.sender->OnNotify) Msg.sender->OnNotify(&Msg);
    m_listeners.notifiers.CallEach([&Msg](INotifyUI* pNotifier) { pNotifier->Notify(Msg); });
}

// Entries are taken off before delivery: a listener may handle messages of
// its own (a message box) and so drain the queue re-entrantly.
void CPaintManagerUI::DeliverQueuedNotifications()
{
    TNotifyUI msg;
    while (m_asyncNotify.Pop(msg)) DeliverNotify(msg);
}

} // namespace Veneer
