#pragma once
// A tree's controls by name, and the result of the last collecting search
// (which the interface hands out by address, so it lives here).
#include "ui/base/StdArrays.h"
#include "ui/base/StdStringPtrMap.h"

namespace Veneer {

class CControlUI;

class CControlIndex
{
public:
    // Every named control of the subtree; of equal names the last in
    // search order wins.
    void AddSubtree(CControlUI* pRoot);
    // The control's name leaves the table when the entry is the control's.
    void Forget(CControlUI* pControl);
    CControlUI* Find(const wchar_t* pstrName);
    void Clear() { m_names.RemoveAll(); }

    CStdPtrArray& Found() { return m_found; }

private:
    static CControlUI* AddName(CControlUI* pThis, void* pData);

    CStdStringPtrMap m_names;
    CStdPtrArray m_found;
};

} // namespace Veneer
