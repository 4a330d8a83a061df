// Snapshots of a control's painting.
#include "ui/render/RenderEngine.h"

#include "ui/controls/ControlUI.h"
#include "ui/core/PaintManagerUI.h"

namespace Veneer {
namespace {

// The control paints in client coordinates, so the working bitmap reaches
// from the origin to rc's bottom-right corner.
bool HasSnapshotSize(const RECT& rc)
{
    const long long width = static_cast<long long>(rc.right) - rc.left;
    const long long height = static_cast<long long>(rc.bottom) - rc.top;
    return width > 0 && height > 0 && rc.right > 0 && rc.bottom > 0 && width <= 0x7FFFFFFF &&
           height <= 0x7FFFFFFF;
}

HBITMAP CreateBottomUpDib(HDC compatible, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(compatible, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// The painted area of paintDc's bitmap, copied into a new DIB section.
HBITMAP CopyToDib(HDC compatible, HDC paintDc, const RECT& rc)
{
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    HBITMAP dib = CreateBottomUpDib(compatible, width, height);
    if (dib == nullptr)
        return nullptr;
    HDC dibDc = CreateCompatibleDC(compatible);
    if (dibDc == nullptr) {
        DeleteObject(dib);
        return nullptr;
    }
    HGDIOBJ oldBitmap = SelectObject(dibDc, dib);
    BitBlt(dibDc, 0, 0, width, height, paintDc, rc.left, rc.top, SRCCOPY);
    GdiFlush();
    SelectObject(dibDc, oldBitmap);
    DeleteDC(dibDc);
    return dib;
}

} // namespace

HBITMAP CRenderEngine::GenerateBitmap(CPaintManagerUI* manager, CControlUI* control, RECT rc)
{
    if (manager == nullptr || control == nullptr || !HasSnapshotSize(rc))
        return nullptr;
    HDC paintDc = manager->GetPaintDC();
    if (paintDc == nullptr)
        return nullptr;
    HDC memoryDc = CreateCompatibleDC(paintDc);
    HBITMAP memoryBitmap = CreateCompatibleBitmap(paintDc, rc.right, rc.bottom);
    HBITMAP dib = nullptr;
    if (memoryDc != nullptr && memoryBitmap != nullptr) {
        HGDIOBJ oldBitmap = SelectObject(memoryDc, memoryBitmap);
        control->DoPaint(memoryDc, rc);
        dib = CopyToDib(paintDc, memoryDc, rc);
        SelectObject(memoryDc, oldBitmap);
    }
    if (memoryBitmap != nullptr)
        DeleteObject(memoryBitmap);
    if (memoryDc != nullptr)
        DeleteDC(memoryDc);
    return dib;
}

} // namespace Veneer
