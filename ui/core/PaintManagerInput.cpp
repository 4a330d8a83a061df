// The paint manager's input operations, which its input router carries out,
// and the option groups.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

#include <new>
#include <vector>

namespace Veneer {

HWND CPaintManagerUI::GetTooltipWindow() const
{
    return m_input.TooltipWindow();
}

void CPaintManagerUI::SetCapture()
{
    m_input.SetCapture();
}

void CPaintManagerUI::ReleaseCapture()
{
    m_input.ReleaseCapture();
}

bool CPaintManagerUI::IsCaptured() const
{
    return m_input.IsCaptured();
}

bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse)
{
    return m_input.SetTimer(pControl, nTimerID, uElapse);
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID)
{
    return m_input.KillTimer(pControl, nTimerID);
}

void CPaintManagerUI::KillTimer(CControlUI* pControl)
{
    m_input.KillTimers(pControl);
}

void CPaintManagerUI::RemoveAllTimers()
{
    m_input.RemoveAllTimers();
}

// A control joins a group once; the group is made when its first member
// joins.
bool CPaintManagerUI::AddOptionGroup(const wchar_t* pStrGroupName, CControlUI* pControl)
{
    if (!pStrGroupName || !pControl) return false;
    if (CStdPtrArray* pGroup = GetOptionGroup(pStrGroupName)) {
        if (pGroup->Find(pControl) >= 0) return false;
        return pGroup->Add(pControl);
    }
    CStdPtrArray* pGroup = new (std::nothrow) CStdPtrArray(6);
    if (pGroup && pGroup->Add(pControl) && m_mOptionGroup.Insert(pStrGroupName, pGroup)) return true;
    delete pGroup;
    return false;
}

CStdPtrArray* CPaintManagerUI::GetOptionGroup(const wchar_t* pStrGroupName)
{
    if (!pStrGroupName) return nullptr;
    return static_cast<CStdPtrArray*>(m_mOptionGroup.Find(pStrGroupName));
}

void CPaintManagerUI::RemoveOptionGroup(const wchar_t* pStrGroupName, CControlUI* pControl)
{
    CStdPtrArray* pGroup = GetOptionGroup(pStrGroupName);
    if (!pGroup) return;
    pGroup->Remove(pGroup->Find(pControl));
    if (!pGroup->IsEmpty()) return;
    delete pGroup;
    m_mOptionGroup.Remove(pStrGroupName);
}

void CPaintManagerUI::RemoveAllOptionGroups()
{
    for (int i = 0; i < m_mOptionGroup.GetSize(); ++i) {
        delete static_cast<CStdPtrArray*>(m_mOptionGroup.Find(m_mOptionGroup.GetAt(i), false));
    }
    m_mOptionGroup.RemoveAll();
}

// Names are collected first: removing an emptied group reorders the map.
void CPaintManagerUI::RemoveFromOptionGroups(CControlUI* pControl)
{
    std::vector<CUiString> names;
    for (int i = 0; i < m_mOptionGroup.GetSize(); ++i) {
        const wchar_t* name = m_mOptionGroup.GetAt(i);
        if (static_cast<CStdPtrArray*>(m_mOptionGroup.Find(name, false))->Find(pControl) >= 0) names.push_back(name);
    }
    for (const CUiString& name : names) RemoveOptionGroup(name, pControl);
}

} // namespace Veneer
