/*
 * Fills a name table by walking a control tree with a callback that returns null, so the search
 * never stops early.
 */
#include "ui/core/ControlIndex.h"

#include "ui/controls/ControlUI.h"

namespace Veneer {

void CControlIndex::AddSubtree(CControlUI* pRoot)
{
    if (pRoot) pRoot->FindControl(AddName, this, 0);
}

CControlUI* CControlIndex::AddName(CControlUI* pThis, void* pData)
{
    const CUiString name = pThis->GetName();
    if (!name.IsEmpty()) static_cast<CControlIndex*>(pData)->m_names.Set(name, pThis);
    return nullptr;
}

void CControlIndex::Forget(CControlUI* pControl)
{
    const CUiString name = pControl->GetName();
    // The name may since have gone to another control, whose entry must stay.
    if (!name.IsEmpty() && m_names.Find(name) == pControl) m_names.Remove(name);
}

CControlUI* CControlIndex::Find(const wchar_t* pstrName)
{
    if (!pstrName) return nullptr;
    return static_cast<CControlUI*>(m_names.Find(pstrName));
}

} // namespace Veneer
