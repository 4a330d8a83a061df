// The paint manager's input operations, which its input router carries out,
// and the option groups, which their own home keeps.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

namespace Veneer {

// Thin forwarding layer: each call goes straight to the input router or to the option group
// registry, and nothing is stored here. The manager's message handler feeds the same router, but
// only after its filters and its own and paint handling have passed on a message. The destructor
// deletes the control tree before it empties either helper, since control destructors call back
// into the manager.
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
    // Without a timer id the call concerns the control as a whole.
    m_input.KillTimers(pControl);
}

void CPaintManagerUI::RemoveAllTimers()
{
    m_input.RemoveAllTimers();
}

bool CPaintManagerUI::AddOptionGroup(const wchar_t* pStrGroupName, CControlUI* pControl)
{
    return m_optionGroups.Add(pStrGroupName, pControl);
}

CStdPtrArray* CPaintManagerUI::GetOptionGroup(const wchar_t* pStrGroupName)
{
    return m_optionGroups.Find(pStrGroupName);
}

void CPaintManagerUI::RemoveOptionGroup(const wchar_t* pStrGroupName, CControlUI* pControl)
{
    m_optionGroups.Remove(pStrGroupName, pControl);
}

void CPaintManagerUI::RemoveAllOptionGroups()
{
    m_optionGroups.RemoveAll();
}

} // namespace Veneer
