/*
 * Maps each group name to a heap-allocated list of control pointers. Add creates the list with its
 * first member and Remove deletes it with its last, so lookups don't meet an empty group.
 * RemoveMember finds a control's groups by scanning them all, then leaves each through Remove.
 */
#include "ui/core/OptionGroups.h"

#include "ui/base/UiString.h"

#include <new>
#include <vector>

namespace Veneer {

bool COptionGroups::Add(const wchar_t* pStrGroupName, CControlUI* pControl)
{
    if (!pStrGroupName || !pControl) return false;
    if (CStdPtrArray* pGroup = Find(pStrGroupName)) {
        // A second join returns false and adds no entry, so one Remove takes the control out.
        if (pGroup->Find(pControl) >= 0) return false;
        return pGroup->Add(pControl);
    }
    CStdPtrArray* pGroup = new (std::nothrow) CStdPtrArray(6);
    // The list enters the map already holding its member; if a step fails, it is still owned here
    // and deleted below.
    if (pGroup && pGroup->Add(pControl) && m_groups.Insert(pStrGroupName, pGroup)) return true;
    delete pGroup;
    return false;
}

CStdPtrArray* COptionGroups::Find(const wchar_t* pStrGroupName)
{
    if (!pStrGroupName) return nullptr;
    return static_cast<CStdPtrArray*>(m_groups.Find(pStrGroupName));
}

void COptionGroups::Remove(const wchar_t* pStrGroupName, CControlUI* pControl)
{
    CStdPtrArray* pGroup = Find(pStrGroupName);
    if (!pGroup) return;
    pGroup->Remove(pGroup->Find(pControl));
    if (!pGroup->IsEmpty()) return;
    // With members A and B, removing A returns above; removing B gets here, and the map entry must
    // go too, or Find would return a freed list.
    delete pGroup;
    m_groups.Remove(pStrGroupName);
}

// Names are collected first: removing an emptied group reorders the map.
void COptionGroups::RemoveMember(CControlUI* pControl)
{
    std::vector<CUiString> names;
    for (int i = 0; i < m_groups.GetSize(); ++i) {
        const wchar_t* name = m_groups.GetAt(i);
        if (static_cast<CStdPtrArray*>(m_groups.Find(name, false))->Find(pControl) >= 0) names.push_back(name);
    }
    for (const CUiString& name : names) Remove(name, pControl);
}

void COptionGroups::RemoveAll()
{
    ReleaseValues<CStdPtrArray>(m_groups, [](CStdPtrArray* pGroup) { delete pGroup; });
}

} // namespace Veneer
