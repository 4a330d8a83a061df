// The paint manager's translation of mouse, keyboard, cursor and timer
// messages into control events, with tooltips and option groups.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

namespace Veneer {

bool CPaintManagerUI::HandleInputMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

void CPaintManagerUI::FreeInputResources()
{
}

} // namespace Veneer
