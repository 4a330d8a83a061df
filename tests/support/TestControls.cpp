/*
 * Implements a recording leaf control and a container built on top of it. The container passes
 * manager, visibility and searches down to its children, while the leaf part logs events and then
 * lets CControlUI handle them.
 */
#include "tests/support/TestControls.h"

using namespace Veneer;

namespace windowtest {

// The class name is kept as a pointer, so the string must outlive the control; a literal does.
TestControl::TestControl(const wchar_t* pstrName, const wchar_t* pstrClass, UINT uFlags)
    : m_pstrClass(pstrClass),
      m_uFlags(uFlags)
{
    SetName(pstrName);
}

bool TestControl::Activate()
{
    ++activations;
    return CControlUI::Activate();
}

void TestControl::DoEvent(TEventUI& event)
{
    // The copy is taken before the base class handles the event, so it shows the event as it
    // arrived.
    events.push_back(event);
    CControlUI::DoEvent(event);
}

void TestControl::Place(int left, int top, int right, int bottom)
{
    // Sets the rectangle directly, without going through any layout.
    m_rcItem = RECT{left, top, right, bottom};
}

TestContainer::TestContainer(const wchar_t* pstrName, const wchar_t* pstrClass)
    : TestControl(pstrName, pstrClass)
{}

TestContainer::~TestContainer()
{
    for (CControlUI* pChild : m_children) delete pChild;
}

void TestContainer::Remove(CControlUI* pChild)
{
    // A child that is not in the list is ignored. The removed child keeps its manager and parent
    // pointers, and the caller must now delete it.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
}

void TestContainer::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    for (CControlUI* pChild : m_children) pChild->SetManager(pManager, this, bInit);
    CControlUI::SetManager(pManager, pParent, bInit);
}

void TestContainer::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) return;
    CControlUI::SetVisible(bVisible);
    // IsVisible is read after the base class has updated its state, so children receive the
    // container's resulting visibility rather than the raw argument.
    for (CControlUI* pChild : m_children) pChild->SetInternVisible(IsVisible());
}

void TestContainer::SetInternVisible(bool bVisible)
{
    CControlUI::SetInternVisible(bVisible);
    for (CControlUI* pChild : m_children) pChild->SetInternVisible(IsVisible());
}

CControlUI* TestContainer::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags)
{
    if ((uFlags & FIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
    if ((uFlags & FIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
    // pData is read as a POINT only under FIND_HITTEST. A point outside the container rules out
    // its children too.
    if ((uFlags & FIND_HITTEST) != 0 && !::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData))) return nullptr;
    if ((uFlags & FIND_ME_FIRST) != 0) {
        if (CControlUI* pFound = CControlUI::FindControl(Proc, pData, uFlags)) return pFound;
    }
    const bool topFirst = (uFlags & FIND_TOP_FIRST) != 0;
    const int count = static_cast<int>(m_children.size());
    for (int n = 0; n < count; ++n) {
        // With three children, FIND_TOP_FIRST visits 2, 1, 0, so the last one added is asked
        // first.
        CControlUI* pChild = m_children[topFirst ? count - 1 - n : n];
        if (CControlUI* pFound = pChild->FindControl(Proc, pData, uFlags)) return pFound;
    }
    // Under FIND_ME_FIRST the container was already asked above, so it is not asked again.
    if ((uFlags & FIND_ME_FIRST) == 0) return CControlUI::FindControl(Proc, pData, uFlags);
    return nullptr;
}

} // namespace windowtest
