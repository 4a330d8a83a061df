#pragma once
// The GDI+ flat functions that effect text draws with, found in gdiplus.dll
// when the first effect text is drawn: a client that draws none never loads
// GDI+, and one that does pays for it then rather than at start-up.
#include "ui/base/UiBase.h"

#include <objbase.h> // types the GDI+ headers expect from the full <windows.h>
#include <gdiplus.h>

namespace Veneer {

struct TGdiplusFunctions
{
    decltype(&Gdiplus::DllExports::GdipCreateFromHDC) createFromHDC = nullptr;
    decltype(&Gdiplus::DllExports::GdipDeleteGraphics) deleteGraphics = nullptr;
    decltype(&Gdiplus::DllExports::GdipSetTextRenderingHint) setTextRenderingHint = nullptr;
    decltype(&Gdiplus::DllExports::GdipCreateFontFromDC) createFontFromDC = nullptr;
    decltype(&Gdiplus::DllExports::GdipCreateFontFromLogfontW) createFontFromLogfontW = nullptr;
    decltype(&Gdiplus::DllExports::GdipDeleteFont) deleteFont = nullptr;
    decltype(&Gdiplus::DllExports::GdipCreateStringFormat) createStringFormat = nullptr;
    decltype(&Gdiplus::DllExports::GdipSetStringFormatAlign) setStringFormatAlign = nullptr;
    decltype(&Gdiplus::DllExports::GdipSetStringFormatLineAlign) setStringFormatLineAlign = nullptr;
    decltype(&Gdiplus::DllExports::GdipDeleteStringFormat) deleteStringFormat = nullptr;
    decltype(&Gdiplus::DllExports::GdipCreateLineBrush) createLineBrush = nullptr;
    decltype(&Gdiplus::DllExports::GdipDeleteBrush) deleteBrush = nullptr;
    decltype(&Gdiplus::DllExports::GdipDrawString) drawString = nullptr;
};

// GDI+ loaded and started on the first call, once per process; null, on
// this call and every later one, when gdiplus.dll, one of the functions or
// the start is missing. Started GDI+ stays so until the process ends:
// shutting it down is not safe once the process has begun to exit.
const TGdiplusFunctions* StartGdiplus();

} // namespace Veneer
