/*
 * Keeps heap-allocated attribute lists by class name; the map stores bare pointers, so this class
 * frees each list itself, and text returned by Find lasts only until its entry is removed.
 */
#include "ui/core/DefaultAttributes.h"

#include "ui/base/UiString.h"

#include <new>

namespace Veneer {

void CDefaultAttributes::Add(const wchar_t* pStrControlName, const wchar_t* pStrControlAttrList)
{
    if (!pStrControlName || !pStrControlAttrList) return;
    if (m_lists.Find(pStrControlName, false)) return;
    CUiString* pList = new (std::nothrow) CUiString(pStrControlAttrList);
    // A list the map did not take has no other owner.
    if (pList && !m_lists.Insert(pStrControlName, pList)) delete pList;
}

const wchar_t* CDefaultAttributes::Find(const wchar_t* pStrControlName)
{
    if (!pStrControlName) return nullptr;
    const CUiString* pList = static_cast<CUiString*>(m_lists.Find(pStrControlName));
    return pList ? pList->GetData() : nullptr;
}

bool CDefaultAttributes::Remove(const wchar_t* pStrControlName)
{
    if (!pStrControlName) return false;
    CUiString* pList = static_cast<CUiString*>(m_lists.Find(pStrControlName, false));
    if (!pList) return false;
    // Freed here because the map holds it only as an untyped pointer.
    delete pList;
    return m_lists.Remove(pStrControlName);
}

void CDefaultAttributes::RemoveAll()
{
    ReleaseValues<CUiString>(m_lists, [](CUiString* pList) { delete pList; });
}

} // namespace Veneer
