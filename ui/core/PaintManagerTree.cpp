// The paint manager's control tree: attaching a tree, the name table, the
// references dropped when a control goes away, the searches, and the
// requests for repainting and layout.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

#include <cwchar>

namespace Veneer {

namespace {

struct FindClassData
{
    const wchar_t* pstrClass;
    // The single search yields the match this count reaches at zero.
    int remaining;
    // The collecting search appends every match here.
    CStdPtrArray* found;
};

bool IsOfClass(CControlUI* pControl, const wchar_t* pstrClass)
{
    return std::wcscmp(pstrClass, L"*") == 0 || std::wcscmp(pControl->GetClass(), pstrClass) == 0;
}

} // namespace

// The old tree may be running one of its own handlers right now, so it is
// only scheduled for deletion.
bool CPaintManagerUI::AttachDialog(CControlUI* pControl)
{
    SetFocus(nullptr);
    m_input.ForgetControls();
    if (m_pRoot) {
        m_paint.postPaint.Clear();
        AddDelayedCleanup(m_pRoot);
    }
    m_pRoot = pControl;
    m_paint.updateNeeded = true;
    m_paint.firstLayout = true;
    m_paint.focusNeeded = true;
    return InitControls(pControl, nullptr);
}

bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent)
{
    if (!pControl) return false;
    pControl->SetManager(this, pParent ? pParent : pControl->GetParent(), true);
    m_index.AddSubtree(pControl);
    return true;
}

void CPaintManagerUI::ReapObjects(CControlUI* pControl)
{
    if (!pControl) return;
    m_input.Forget(pControl);
    if (pControl == m_pFocus) m_pFocus = nullptr;
    m_optionGroups.RemoveMember(pControl);
    m_index.Forget(pControl);
    m_asyncNotify.ForgetSender(pControl);
    m_paint.postPaint.RemoveAll(pControl);
}

CControlUI* CPaintManagerUI::FindControl(const wchar_t* pstrName)
{
    return m_index.Find(pstrName);
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const
{
    return FindSubControlByPoint(nullptr, pt);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent, const wchar_t* pstrName) const
{
    CControlUI* pStart = pParent ? pParent : m_pRoot;
    if (!pStart || !pstrName) return nullptr;
    return pStart->FindControl(FindControlFromName, const_cast<wchar_t*>(pstrName), 0);
}

// The topmost control wins: later siblings are painted over earlier ones.
CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* pParent, POINT pt) const
{
    CControlUI* pStart = pParent ? pParent : m_pRoot;
    if (!pStart) return nullptr;
    return pStart->FindControl(FindControlFromPoint, &pt, FIND_VISIBLE | FIND_HITTEST | FIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByClass(CControlUI* pParent, const wchar_t* pstrClass, int iIndex)
{
    CControlUI* pStart = pParent ? pParent : m_pRoot;
    if (!pStart || !pstrClass || iIndex < 0) return nullptr;
    FindClassData data = {pstrClass, iIndex, nullptr};
    return pStart->FindControl(FindControlFromClass, &data, 0);
}

CStdPtrArray* CPaintManagerUI::FindSubControlsByClass(CControlUI* pParent, const wchar_t* pstrClass)
{
    CStdPtrArray& found = m_index.Found();
    found.Empty();
    CControlUI* pStart = pParent ? pParent : m_pRoot;
    if (pStart && pstrClass) {
        FindClassData data = {pstrClass, 0, &found};
        pStart->FindControl(FindControlsFromClass, &data, 0);
    }
    return &found;
}

CStdPtrArray* CPaintManagerUI::GetSubControlsByClass()
{
    return &m_index.Found();
}

CControlUI* CPaintManagerUI::FindControlFromName(CControlUI* pThis, void* pData)
{
    const CUiString name = pThis->GetName();
    if (name.IsEmpty()) return nullptr;
    return name.CompareNoCase(static_cast<const wchar_t*>(pData)) == 0 ? pThis : nullptr;
}

CControlUI* CPaintManagerUI::FindControlFromPoint(CControlUI* pThis, void* pData)
{
    return ::PtInRect(&pThis->GetPos(), *static_cast<const POINT*>(pData)) ? pThis : nullptr;
}

CControlUI* CPaintManagerUI::FindControlFromClass(CControlUI* pThis, void* pData)
{
    FindClassData* data = static_cast<FindClassData*>(pData);
    if (!IsOfClass(pThis, data->pstrClass)) return nullptr;
    return data->remaining-- == 0 ? pThis : nullptr;
}

// Collects instead of yielding, so that the walk visits the whole subtree.
CControlUI* CPaintManagerUI::FindControlsFromClass(CControlUI* pThis, void* pData)
{
    const FindClassData* data = static_cast<const FindClassData*>(pData);
    if (IsOfClass(pThis, data->pstrClass)) data->found->Add(pThis);
    return nullptr;
}

// A manager without a window has nothing to repaint; InvalidateRect with no
// window would repaint every window on the desktop.
void CPaintManagerUI::Invalidate(RECT& rcItem)
{
    if (m_hWndPaint) ::InvalidateRect(m_hWndPaint, &rcItem, FALSE);
}

void CPaintManagerUI::NeedUpdate()
{
    m_paint.updateNeeded = true;
}

bool CPaintManagerUI::AddPostPaint(CControlUI* pControl)
{
    return m_paint.postPaint.Add(pControl);
}

bool CPaintManagerUI::RemovePostPaint(CControlUI* pControl)
{
    return m_paint.postPaint.Remove(pControl);
}

bool CPaintManagerUI::SetPostPaintIndex(CControlUI* pControl, int iIndex)
{
    return m_paint.postPaint.SetIndex(pControl, iIndex);
}

int CPaintManagerUI::GetPostPaintCount() const
{
    return m_paint.postPaint.GetCount();
}

} // namespace Veneer
