// The paint manager's layout pass and painting, the ordinary offscreen way
// and the layered way with its window shadow.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

namespace Veneer {

bool CPaintManagerUI::HandlePaintMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

void CPaintManagerUI::FreePaintBuffers()
{
}

} // namespace Veneer
