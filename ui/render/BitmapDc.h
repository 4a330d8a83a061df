#pragma once
// Scratch bitmaps for drawing steps that need pixels of their own.
#include "ui/base/GdiObjects.h"

namespace Veneer {

// A 32-bit top-down DIB section (blue, green, red, alpha per pixel); *bits
// receives its pixels, top row first. Null when width or height is not
// positive or the section cannot be created.
HBITMAP CreateTopDownDib(int width, int height, DWORD** bits);
// The same with the bottom row first, the order of the pixels that callers
// reading a snapshot's or a layered window's bits expect.
HBITMAP CreateBottomUpDib(int width, int height, DWORD** bits);

// A memory device context, compatible with another one, with a bitmap
// selected for its lifetime; the bitmap stays the caller's.
class CBitmapDc
{
public:
    CBitmapDc(HDC compatible, HBITMAP bitmap);

    // Null when the context could not be created or the bitmap selected.
    HDC Get() const { return m_dc.Get(); }

private:
    // The context outlives the selection, which gives its stock bitmap back.
    CDc m_dc;
    CSelectObject m_bitmap;
};

} // namespace Veneer
