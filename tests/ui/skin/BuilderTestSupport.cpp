/*
 * Controls and a callback that leave evidence of what the builder did with them. Constructors and
 * destructors of both probe classes move one shared counter, so a test can compare the controls
 * alive with the tree it holds. ProbeCallback turns three names into probes and logs each request,
 * including those it answers with null. ProbeBox deletes its children with itself, so freeing a
 * root brings the counter down for the whole tree, while ChildAt and ChildNames read a tree
 * through the container interface alone.
 */
#include "tests/ui/skin/BuilderTestSupport.h"

#include <cwchar>

using namespace Veneer;

namespace buildertest {

namespace {

int g_liveProbes = 0;

} // namespace

int LiveProbes()
{
    return g_liveProbes;
}

ProbeControl::ProbeControl()
{
    ++g_liveProbes;
}

ProbeControl::~ProbeControl()
{
    --g_liveProbes;
}

void ProbeControl::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    // The manager is looked up during the call, so the record tells whether it was attached at
    // that moment, not afterwards.
    attributes.push_back(AttributeCall{pstrName, pstrValue, GetManager() != nullptr});
    CControlUI::SetAttribute(pstrName, pstrValue);
}

ProbeBox::ProbeBox(int capacity)
    : m_capacity(capacity)
{
    ++g_liveProbes;
}

ProbeBox::~ProbeBox()
{
    RemoveAll();
    --g_liveProbes;
}

void* ProbeBox::GetInterface(const wchar_t* pstrName)
{
    // The cast must come before the conversion to void*, because the IContainerUI base sits at
    // another address than the object; callers cast back to exactly IContainerUI*.
    if (std::wcscmp(pstrName, L"IContainer") == 0) return static_cast<IContainerUI*>(this);
    return CControlUI::GetInterface(pstrName);
}

void ProbeBox::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    managers.push_back(pManager);
    for (CControlUI* pItem : m_items) pItem->SetManager(pManager, this, bInit);
    CControlUI::SetManager(pManager, pParent, bInit);
}

CControlUI* ProbeBox::GetItemAt(int iIndex)
{
    return iIndex >= 0 && iIndex < GetCount() ? m_items[static_cast<size_t>(iIndex)] : nullptr;
}

int ProbeBox::GetItemIndex(CControlUI* pControl)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == pControl) return static_cast<int>(i);
    }
    return -1;
}

bool ProbeBox::SetItemIndex(CControlUI*, int)
{
    return false;
}

int ProbeBox::GetCount()
{
    return static_cast<int>(m_items.size());
}

bool ProbeBox::Add(CControlUI* pControl)
{
    return AddAt(pControl, GetCount());
}

bool ProbeBox::AddAt(CControlUI* pControl, int iIndex)
{
    // An index equal to the count appends. On false the box has not taken the control, which stays
    // with the caller.
    if (!pControl || iIndex < 0 || iIndex > GetCount()) return false;
    if (m_capacity >= 0 && GetCount() >= m_capacity) return false;
    m_items.insert(m_items.begin() + iIndex, pControl);
    return true;
}

bool ProbeBox::Remove(CControlUI* pControl)
{
    // An unknown control gives -1, which GetItemAt turns into null, so RemoveAt returns false.
    return RemoveAt(GetItemIndex(pControl));
}

bool ProbeBox::RemoveAt(int iIndex)
{
    CControlUI* pItem = GetItemAt(iIndex);
    if (!pItem) return false;
    m_items.erase(m_items.begin() + iIndex);
    delete pItem;
    return true;
}

void ProbeBox::RemoveAll()
{
    for (CControlUI* pItem : m_items) delete pItem;
    m_items.clear();
}

CControlUI* ProbeCallback::CreateControl(const wchar_t* pstrClass)
{
    requested.push_back(pstrClass);
    if (std::wcscmp(pstrClass, L"Probe") == 0) return new ProbeControl;
    if (std::wcscmp(pstrClass, L"Box") == 0) return new ProbeBox;
    if (std::wcscmp(pstrClass, L"RefusingBox") == 0) return new ProbeBox(1);
    return nullptr;
}

CControlUI* ChildAt(CControlUI* pContainer, int iIndex)
{
    auto* pItems = static_cast<IContainerUI*>(pContainer->GetInterface(L"IContainer"));
    return pItems ? pItems->GetItemAt(iIndex) : nullptr;
}

std::vector<std::wstring> ChildNames(CControlUI* pContainer)
{
    std::vector<std::wstring> names;
    auto* pItems = static_cast<IContainerUI*>(pContainer->GetInterface(L"IContainer"));
    if (!pItems) return names;
    for (int i = 0; i < pItems->GetCount(); ++i) names.push_back(pItems->GetItemAt(i)->GetName().GetData());
    return names;
}

} // namespace buildertest
