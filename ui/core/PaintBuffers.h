#pragma once
// A window's painting buffers: the ordinary way's offscreen bitmap, kept
// between paints, and the layered way's 32-bit background, kept while paints
// follow one another and given back when the window is still. Both are
// thrown away when the window's size changes.
#include "ui/base/GdiObjects.h"

namespace Veneer {

class CPaintBuffers
{
public:
    // A context and bitmap compatible with the window's, of the client
    // size; false when either cannot be had. The bitmap is selected only
    // while a paint draws into it.
    bool PrepareOffscreen(HDC paintDc, const RECT& rcClient);
    HDC OffscreenDc() const { return m_dcOffscreen.Get(); }
    HBITMAP OffscreenBitmap() const { return m_bmpOffscreen.Get(); }

    // The background, selected into its context for good, cleared to
    // transparent black; made anew when there is none of the client size.
    bool PrepareBackground(HDC paintDc, const RECT& rcClient);
    HDC BackgroundDc() const { return m_dcBackground.Get(); }
    bool HasBackground() const { return static_cast<bool>(m_bmpBackground); }

    void FreeOffscreen();
    void FreeBackground();
    void Free()
    {
        FreeOffscreen();
        FreeBackground();
    }

private:
    // The contexts are declared last so that they go first: a bitmap
    // cannot be deleted while it is selected.
    CBitmap m_bmpOffscreen;
    CBitmap m_bmpBackground;
    CDc m_dcOffscreen;
    CDc m_dcBackground;
};

} // namespace Veneer
