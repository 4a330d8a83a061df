#pragma once
// Named groups of option controls, of which one at a time is selected. A
// group exists while it has members; it owns its member list, not the
// controls.
#include "ui/base/StdArrays.h"
#include "ui/base/StdStringPtrMap.h"

namespace Veneer {

class CControlUI;

class COptionGroups
{
public:
    COptionGroups() = default;
    COptionGroups(const COptionGroups&) = delete;
    COptionGroups& operator=(const COptionGroups&) = delete;
    ~COptionGroups() { RemoveAll(); }

    // A control joins a group once; the group is made when its first
    // member joins.
    bool Add(const wchar_t* pStrGroupName, CControlUI* pControl);
    CStdPtrArray* Find(const wchar_t* pStrGroupName);
    // An emptied group goes.
    void Remove(const wchar_t* pStrGroupName, CControlUI* pControl);
    // From every group it belongs to.
    void RemoveMember(CControlUI* pControl);
    void RemoveAll();

private:
    CStdStringPtrMap m_groups; // group name to CStdPtrArray*
};

} // namespace Veneer
