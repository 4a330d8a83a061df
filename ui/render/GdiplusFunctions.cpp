/*
 * Finds the flat functions in gdiplus.dll by name, puts them in one static table and starts GDI+.
 * Control runs from StartGdiplus through LoadAndStart to the lookups, which stop at the first name
 * not found. A failure at any step gives null, so callers never get a partly filled table.
 */
#include "ui/render/GdiplusFunctions.h"

#include "ui/base/ModuleFunction.h"

namespace Veneer {
namespace {

template <typename Function> bool LookUp(HMODULE module, const char* name, Function& function)
{
    function = ModuleFunction<Function>(module, name);
    return function != nullptr;
}

bool LookUpAll(HMODULE module, TGdiplusFunctions& f)
{
    return LookUp(module, "GdipCreateFromHDC", f.createFromHDC) &&
           LookUp(module, "GdipDeleteGraphics", f.deleteGraphics) &&
           LookUp(module, "GdipSetTextRenderingHint", f.setTextRenderingHint) &&
           LookUp(module, "GdipCreateFontFromDC", f.createFontFromDC) &&
           LookUp(module, "GdipCreateFontFromLogfontW", f.createFontFromLogfontW) &&
           LookUp(module, "GdipDeleteFont", f.deleteFont) &&
           LookUp(module, "GdipCreateStringFormat", f.createStringFormat) &&
           LookUp(module, "GdipSetStringFormatAlign", f.setStringFormatAlign) &&
           LookUp(module, "GdipSetStringFormatLineAlign", f.setStringFormatLineAlign) &&
           LookUp(module, "GdipDeleteStringFormat", f.deleteStringFormat) &&
           LookUp(module, "GdipCreateLineBrush", f.createLineBrush) &&
           LookUp(module, "GdipDeleteBrush", f.deleteBrush) && LookUp(module, "GdipDrawString", f.drawString);
}

// GdiplusStartup is looked up and called only after the table is full, so GDI+ is not started when
// a drawing function is missing.
const TGdiplusFunctions* LoadAndStart()
{
    // Static because the returned pointer must outlive this call.
    static TGdiplusFunctions functions;
    HMODULE module = ::LoadLibraryW(L"gdiplus.dll");
    if (!module || !LookUpAll(module, functions)) return nullptr;
    decltype(&Gdiplus::GdiplusStartup) startup = nullptr;
    if (!LookUp(module, "GdiplusStartup", startup)) return nullptr;
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    if (startup(&token, &input, nullptr) != Gdiplus::Ok) return nullptr;
    return &functions;
}

} // namespace

const TGdiplusFunctions* StartGdiplus()
{
    // The language runs this initialiser once, even when threads arrive together, and a null
    // result is kept like any other.
    static const TGdiplusFunctions* const started = LoadAndStart();
    return started;
}

} // namespace Veneer
