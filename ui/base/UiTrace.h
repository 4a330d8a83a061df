#pragma once
// Diagnostics hooks. Release builds keep the calls but trace nothing.
#include "ui/base/UiBase.h"

namespace Veneer {

UILIB_API void __cdecl UI__Trace(const wchar_t* format, ...);
// The name of a common window message ("WM_PAINT"), else its number as
// "0x%04X" in a static buffer that the next call overwrites.
UILIB_API const wchar_t* UI__TraceMsg(UINT message);

} // namespace Veneer
