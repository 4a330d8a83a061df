// The paint manager's notifications: immediate delivery and the queue of
// notifications sent asynchronously.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

#include <new>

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
    TNotifyUI* pCopy = new (std::nothrow) TNotifyUI(Msg);
    if (pCopy && !m_aAsyncNotify.Add(pCopy)) delete pCopy;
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
    m_aNotifiers.CallEach([&Msg](INotifyUI* pNotifier) { pNotifier->Notify(Msg); });
}

// Entries are taken off before delivery: a listener may handle messages of
// its own (a message box) and so drain the queue re-entrantly.
void CPaintManagerUI::DeliverQueuedNotifications()
{
    while (!m_aAsyncNotify.IsEmpty()) {
        TNotifyUI* pMsg = static_cast<TNotifyUI*>(m_aAsyncNotify[0]);
        m_aAsyncNotify.Remove(0);
        DeliverNotify(*pMsg);
        delete pMsg;
    }
}

} // namespace Veneer
