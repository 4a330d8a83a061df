/*
 * Keeps the cursor that SetCursor returns and restores it on destruction.
 */
#include "ui/core/WaitCursor.h"

namespace Veneer {

CWaitCursor::CWaitCursor()
    : m_hOrigCursor(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)))
{}

CWaitCursor::~CWaitCursor()
{
    ::SetCursor(m_hOrigCursor);
}

} // namespace Veneer
