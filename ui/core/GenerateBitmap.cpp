// Snapshots of a control's painting.
#include "ui/render/RenderEngine.h"

#include "ui/base/GdiObjects.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/BitmapDc.h"

namespace Veneer {
namespace {

// The control paints in client coordinates, so the working bitmap reaches
// from the origin to rc's bottom-right corner.
bool HasSnapshotSize(const RECT& rc)
{
    const long long width = static_cast<long long>(rc.right) - rc.left;
    const long long height = static_cast<long long>(rc.bottom) - rc.top;
    return width > 0 && height > 0 && rc.right > 0 && rc.bottom > 0 && width <= 0x7FFFFFFF && height <= 0x7FFFFFFF;
}

// The painted area of paintDc's bitmap, copied into a new DIB section.
HBITMAP CopyToDib(HDC compatible, HDC paintDc, const RECT& rc)
{
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    DWORD* bits = nullptr;
    CBitmap dib(CreateBottomUpDib(width, height, &bits));
    if (!dib) return nullptr;
    CBitmapDc dibDc(compatible, dib.Get());
    if (dibDc.Get() == nullptr) return nullptr;
    BitBlt(dibDc.Get(), 0, 0, width, height, paintDc, rc.left, rc.top, SRCCOPY);
    GdiFlush();
    return dib.Detach();
}

} // namespace

HBITMAP CRenderEngine::GenerateBitmap(CPaintManagerUI* manager, CControlUI* control, RECT rc)
{
    if (manager == nullptr || control == nullptr || !HasSnapshotSize(rc)) return nullptr;
    HDC paintDc = manager->GetPaintDC();
    if (paintDc == nullptr) return nullptr;
    CBitmap memoryBitmap(CreateCompatibleBitmap(paintDc, rc.right, rc.bottom));
    if (!memoryBitmap) return nullptr;
    CBitmapDc memoryDc(paintDc, memoryBitmap.Get());
    if (memoryDc.Get() == nullptr) return nullptr;
    control->DoPaint(memoryDc.Get(), rc);
    return CopyToDib(paintDc, memoryDc.Get(), rc);
}

} // namespace Veneer
