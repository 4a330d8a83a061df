// Plain text in a paint manager's fonts.
#include "ui/render/RenderEngine.h"

#include <cwchar>
#include "ui/base/GdiObjects.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/ArgbColor.h"

namespace Veneer {

// Both functions select one of the manager's fonts into the caller's device context before a
// single GDI call; the background mode and text colour they set are not put back.
void CRenderEngine::DrawText(HDC dc, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color, int font,
                             unsigned style)
{
    if (text == nullptr || manager == nullptr) return;
    SetBkMode(dc, TRANSPARENT);
    // COLORREF keeps red in its low byte, so opaque red 0xFFFF0000 must become 0x000000FF.
    SetTextColor(dc, ArgbToColorRef(color));
    const CSelectObject selectFont(dc, manager->GetFont(font));
    // "&" is text here, never an accelerator prefix.
    ::DrawTextW(dc, text, -1, &rc, style | DT_NOPREFIX);
}

SIZE CRenderEngine::GetTextSize(HDC dc, CPaintManagerUI* manager, const wchar_t* text, int font, unsigned)
{
    SIZE size = {};
    if (text == nullptr || manager == nullptr) return size;
    SetBkMode(dc, TRANSPARENT);
    const CSelectObject selectFont(dc, manager->GetFont(font));
    // Unlike DrawTextW given -1, this call needs an explicit count of UTF-16 units, terminator
    // excluded.
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    return size;
}

} // namespace Veneer
