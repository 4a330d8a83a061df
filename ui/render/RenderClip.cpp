/*
 * Keeps a device context's clip box as a region, intersects the clipping with a new one, and holds
 * both handles until Release restores the first and deletes both.
 */
#include "ui/render/RenderClip.h"

#include "ui/base/GdiObjects.h"

namespace Veneer {

CRenderClip::~CRenderClip()
{
    Release();
}

void CRenderClip::Release()
{
    // SelectClipRgn works on a copy, so the handles are still owned here and need deleting.
    if (hDC != nullptr && hOldRgn != nullptr) SelectClipRgn(hDC, hOldRgn);
    if (hOldRgn != nullptr) DeleteObject(hOldRgn);
    if (hRgn != nullptr) DeleteObject(hRgn);
    hDC = nullptr;
    hRgn = nullptr;
    hOldRgn = nullptr;
}

void CRenderClip::Generate(HDC hDC, const RECT& rc, HRGN clipRegion, CRenderClip& clip)
{
    // Comes before GetClipBox, or a reused clip would save its own narrowed box as the old one.
    clip.Release();
    RECT box = {};
    GetClipBox(hDC, &box);
    clip.hOldRgn = CreateRectRgnIndirect(&box);
    // Ownership of clipRegion passes to clip.
    clip.hRgn = clipRegion;
    ExtSelectClipRgn(hDC, clip.hRgn, RGN_AND);
    clip.hDC = hDC;
    clip.rcItem = rc;
}

void CRenderClip::GenerateClip(HDC hDC, RECT rc, CRenderClip& clip)
{
    Generate(hDC, rc, CreateRectRgnIndirect(&rc), clip);
}

void CRenderClip::GenerateRoundClip(HDC hDC, RECT rc, RECT rcItem, int width, int height, CRenderClip& clip)
{
    HRGN region = CreateRectRgnIndirect(&rc);
    const CRgn rounded(CreateRoundRectRgn(rcItem.left, rcItem.top, rcItem.right + 1, rcItem.bottom + 1, width, height));
    // Without a rounded region the clip stays the plain rectangle rc.
    if (region != nullptr && rounded) CombineRgn(region, region, rounded.Get(), RGN_AND);
    Generate(hDC, rc, region, clip);
}

void CRenderClip::UseOldClipBegin(HDC hDC, CRenderClip& clip)
{
    SelectClipRgn(hDC, clip.hOldRgn);
}

void CRenderClip::UseOldClipEnd(HDC hDC, CRenderClip& clip)
{
    SelectClipRgn(hDC, clip.hRgn);
}

} // namespace Veneer
