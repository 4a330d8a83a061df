#include "ui/skin/NotifyPump.h"

#include "ui/controls/ControlUI.h"

namespace Veneer {

const UI_MSGMAP CNotifyPump::messageMap = {&CNotifyPump::_GetBaseMessageMap, &CNotifyPump::_messageEntries[0]};

const UI_MSGMAP_ENTRY CNotifyPump::_messageEntries[] = {
    {L"", L"", MSGSIG_END, UI_PMSG()},
};

const UI_MSGMAP* CNotifyPump::_GetBaseMessageMap()
{
    return nullptr;
}

const UI_MSGMAP* CNotifyPump::GetMessageMap() const
{
    return &CNotifyPump::messageMap;
}

bool CNotifyPump::AddVirtualWnd(CUiString strName, CNotifyPump* pObject)
{
    if (!pObject) return false;
    return m_VirtualWndMap.Insert(strName, pObject);
}

bool CNotifyPump::RemoveVirtualWnd(CUiString strName)
{
    return m_VirtualWndMap.Remove(strName);
}

// The table is walked by index, which a reordering lookup would disturb;
// a handler that ran ends the walk before the table can have changed.
void CNotifyPump::NotifyPump(TNotifyUI& msg)
{
    if (!msg.virtualWnd.IsEmpty()) {
        for (int i = 0; i < m_VirtualWndMap.GetSize(); ++i) {
            const wchar_t* key = m_VirtualWndMap.GetAt(i);
            if (!key || msg.virtualWnd.CompareNoCase(key) != 0) continue;
            CNotifyPump* pObject = static_cast<CNotifyPump*>(m_VirtualWndMap.Find(key, false));
            if (pObject && pObject->LoopDispatch(msg)) return;
        }
    }
    LoopDispatch(msg);
}

// The first map of the chain that has an entry for the notification
// decides; maps further up are not asked even when its entry cannot run.
bool CNotifyPump::LoopDispatch(TNotifyUI& msg)
{
    for (const UI_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->getBaseMap ? pMap->getBaseMap() : nullptr) {
        const UI_MSGMAP_ENTRY* pEntry = FindEntry(pMap, msg);
        if (!pEntry) continue;
        return CallHandler(*pEntry, msg);
    }
    return false;
}

// An entry without a function, or with a sig this pump does not know, runs
// nothing.
bool CNotifyPump::CallHandler(const UI_MSGMAP_ENTRY& entry, TNotifyUI& msg)
{
    if (entry.sig == MSGSIG_WPARAM_LPARAM && entry.handler.pfnWParamLParam) {
        (this->*entry.handler.pfnWParamLParam)(msg.wParam, msg.lParam);
        return true;
    }
    if (entry.sig == MSGSIG_NOTIFY && entry.handler.pfnNotify) {
        (this->*entry.handler.pfnNotify)(msg);
        return true;
    }
    return false;
}

// An entry for the sender's own name wins at once; among the entries for
// every control the last one counts.
const UI_MSGMAP_ENTRY* CNotifyPump::FindEntry(const UI_MSGMAP* pMap, const TNotifyUI& msg)
{
    if (!pMap->entries) return nullptr;
    const CUiString senderName = msg.sender ? msg.sender->GetName() : CUiString();
    const UI_MSGMAP_ENTRY* pGeneral = nullptr;
    for (const UI_MSGMAP_ENTRY* pEntry = pMap->entries; pEntry->sig != MSGSIG_END; ++pEntry) {
        if (pEntry->msgType != msg.type) continue;
        if (pEntry->ctrlName.IsEmpty()) {
            pGeneral = pEntry;
        } else if (msg.sender && pEntry->ctrlName == senderName) {
            return pEntry;
        }
    }
    return pGeneral;
}

} // namespace Veneer
