#pragma once
// Shows the hourglass for the lifetime of a scope.
#include "ui/base/UiBase.h"

namespace Veneer {

class UILIB_API CWaitCursor
{
public:
    CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor();

private:
    HCURSOR m_hOrigCursor;
};

} // namespace Veneer
