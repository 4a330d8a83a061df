/*
 * Builds 32-bit DIB sections and selects bitmaps into memory contexts. Both creation functions
 * share one helper and differ only in row order, which the sign of the header's height selects.
 * CBitmapDc takes an existing bitmap, and a failed selection leaves it with a null context.
 */
#include "ui/render/BitmapDc.h"

namespace Veneer {

namespace {

HBITMAP CreateDib32(int width, int height, bool topDown, DWORD** bits)
{
    *bits = nullptr;
    // Checked before the negation below, where a negative height would turn a top-down request
    // bottom-up.
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A byte count too large for a DWORD leaves biSizeImage zero, which BI_RGB permits.
    if (static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) <= MAXDWORD / 4)
        info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    *bits = static_cast<DWORD*>(pixels);
    return bitmap;
}

} // namespace

HBITMAP CreateTopDownDib(int width, int height, DWORD** bits)
{
    return CreateDib32(width, height, true, bits);
}

HBITMAP CreateBottomUpDib(int width, int height, DWORD** bits)
{
    return CreateDib32(width, height, false, bits);
}

CBitmapDc::CBitmapDc(HDC compatible, HBITMAP bitmap)
    : m_dc(CDc::CompatibleWith(compatible)),
      m_bitmap(m_dc.Get(), bitmap)
{
    // A bitmap that cannot be selected (selected elsewhere, or not a bitmap)
    // must not leave the context drawing from its stock bitmap.
    if (!m_bitmap.Selected()) m_dc.Reset();
}

} // namespace Veneer
