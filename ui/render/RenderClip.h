#pragma once
// Narrows a device context's clipping to one control while it paints, and
// gives the previous clipping back when it goes out of scope.
#include "ui/base/UiBase.h"

namespace Veneer {

class UILIB_API CRenderClip
{
public:
    CRenderClip() = default;
    // Selects the old region back into the device context and deletes both
    // regions.
    ~CRenderClip();
    CRenderClip(const CRenderClip&) = delete;
    CRenderClip& operator=(const CRenderClip&) = delete;

    // Intersects hDC's clipping with rc. The old region is the clip box
    // before that: a rectangle, whatever shape the clipping had.
    static void GenerateClip(HDC hDC, RECT rc, CRenderClip& clip);
    // The same with rc further cut to the rounded rectangle of rcItem (right
    // and bottom edges included) with width x height corner ellipses.
    static void GenerateRoundClip(HDC hDC, RECT rc, RECT rcItem, int width, int height, CRenderClip& clip);
    // Paint outside the clip for a while: Begin selects the old region as
    // the whole clipping, End selects the clip region again.
    static void UseOldClipBegin(HDC hDC, CRenderClip& clip);
    static void UseOldClipEnd(HDC hDC, CRenderClip& clip);

    RECT rcItem = {};
    HDC hDC = nullptr;
    HRGN hRgn = nullptr;
    HRGN hOldRgn = nullptr;

private:
    // Gives back a previous clip before the object is generated again.
    void Release();
    static void Generate(HDC hDC, const RECT& rc, HRGN clipRegion, CRenderClip& clip);
};

} // namespace Veneer
