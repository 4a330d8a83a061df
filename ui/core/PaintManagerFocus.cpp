// The paint manager's keyboard focus among the controls and its movement
// with the Tab key.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"
#include "ui/core/ControlEvent.h"

namespace Veneer {

namespace {

// Tab stops are reached in tree order, a container before its children.
constexpr UINT kTabSearchFlags = FIND_VISIBLE | FIND_ENABLED | FIND_ME_FIRST;

struct FindTabData
{
    CControlUI* pStart;
    CControlUI* pLast;
    bool bForward;
    bool bNextIsIt;
};

} // namespace

CControlUI* CPaintManagerUI::GetFocus() const
{
    return m_pFocus;
}

// The handlers of the focus events may take controls away; the manager
// reaps them, so the focus control is read again after every call out.
void CPaintManagerUI::SetFocus(CControlUI* pControl)
{
    if (m_hWndPaint && ::GetFocus() != m_hWndPaint && pControl != m_pFocus) ::SetFocus(m_hWndPaint);
    if (pControl == m_pFocus) return;
    KillFocusControl(pControl);
    if (!pControl) return;
    if (pControl->GetManager() != this || !pControl->IsVisible() || !pControl->IsEnabled()) return;
    m_pFocus = pControl;
    TEventUI event = MakeEvent(EVENT_SETFOCUS, pControl);
    m_pFocus->Event(event);
    if (m_pFocus) SendNotify(m_pFocus, L"setfocus");
}

void CPaintManagerUI::KillFocusControl(CControlUI* pNewFocus)
{
    if (!m_pFocus) return;
    TEventUI event = MakeEvent(EVENT_KILLFOCUS, pNewFocus);
    m_pFocus->Event(event);
    if (m_pFocus) SendNotify(m_pFocus, L"killfocus");
    m_pFocus = nullptr;
}

// The tab stop before pControl becomes the focus control without being
// told, so that the move made after the next layout lands on pControl.
void CPaintManagerUI::SetFocusNeeded(CControlUI* pControl)
{
    if (m_hWndPaint) ::SetFocus(m_hWndPaint);
    if (!pControl) return;
    KillFocusControl(pControl);
    if (!m_pRoot) return;
    FindTabData data = {pControl, nullptr, false, false};
    m_pFocus = m_pRoot->FindControl(FindControlFromTab, &data, kTabSearchFlags);
    m_paint.focusNeeded = true;
    m_pRoot->NeedUpdate();
}

// Before the first layout the move is left to the next paint, which lays
// the tree out first.
bool CPaintManagerUI::SetNextTabControl(bool bForward)
{
    if (m_paint.updateNeeded && bForward) {
        m_paint.focusNeeded = true;
        if (m_hWndPaint) ::InvalidateRect(m_hWndPaint, nullptr, FALSE);
        return true;
    }
    FindTabData data = {m_pFocus, nullptr, bForward, false};
    CControlUI* pControl = m_pRoot ? m_pRoot->FindControl(FindControlFromTab, &data, kTabSearchFlags) : nullptr;
    if (!pControl) {
        if (bForward) {
            FindTabData fromStart = {nullptr, nullptr, true, false};
            pControl = m_pRoot ? m_pRoot->FindControl(FindControlFromTab, &fromStart, kTabSearchFlags) : nullptr;
        } else {
            pControl = data.pLast;
        }
    }
    if (pControl) SetFocus(pControl);
    m_paint.focusNeeded = false;
    return true;
}

// Backwards, the answer is the tab stop seen just before the start; when the
// start is the first one, the walk goes on and ends with the last tab stop
// in data->pLast, for the caller to wrap around to.
CControlUI* CPaintManagerUI::FindControlFromTab(CControlUI* pThis, void* pData)
{
    FindTabData* data = static_cast<FindTabData*>(pData);
    if (pThis == data->pStart) {
        if (!data->bForward) return data->pLast;
        data->bNextIsIt = true;
        return nullptr;
    }
    if ((pThis->GetControlFlags() & CONTROLFLAG_TABSTOP) == 0) return nullptr;
    data->pLast = pThis;
    return data->bNextIsIt || !data->pStart ? pThis : nullptr;
}

POINT CPaintManagerUI::GetMousePos() const
{
    return m_input.MousePos();
}

} // namespace Veneer
