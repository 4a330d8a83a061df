#pragma once
// Where the pieces of a picture go when a source rectangle is drawn into a
// destination as nine parts: four corners of fixed size, four edges
// stretched along their length, and a middle that is stretched or tiled.
#include "ui/base/UiBase.h"

namespace Veneer {

struct TImagePartsLayout
{
    RECT dest;
    RECT source; // in bitmap pixels
    RECT corner; // left and right widths, top and bottom heights
    bool hole;   // leave the middle out
    bool xtiled;
    bool ytiled;
    // Tiles that miss this area (the one being repainted) are not even
    // visited: a tiny tile over a huge destination stays cheap.
    RECT visible = {-0x7FFFFFFF - 1, -0x7FFFFFFF - 1, 0x7FFFFFFF, 0x7FFFFFFF};
};

namespace imageparts {

inline long long Min(long long a, long long b)
{
    return a < b ? a : b;
}

inline LONG ToLong(long long value)
{
    const long long low = -0x7FFFFFFFLL - 1;
    const long long high = 0x7FFFFFFFLL;
    return static_cast<LONG>(value < low ? low : Min(value, high));
}

// Positive, and small enough for the int sizes that blits take.
inline bool HasDrawableSize(const RECT& rc)
{
    const long long width = static_cast<long long>(rc.right) - rc.left;
    const long long height = static_cast<long long>(rc.bottom) - rc.top;
    return width > 0 && height > 0 && width <= 0x7FFFFFFF && height <= 0x7FFFFFFF;
}

inline RECT Rect(long long left, long long top, long long right, long long bottom)
{
    return RECT{ToLong(left), ToLong(top), ToLong(right), ToLong(bottom)};
}

// The span of tile starts, in one direction, whose tiles reach into
// [from, to): from the tile that holds from (or the first) to before to.
struct TTileSpan
{
    long long first;
    long long end;
};

inline TTileSpan VisibleTiles(long long start, long long end, long long step, long long from, long long to)
{
    const long long first = from > start ? start + (from - start) / step * step : start;
    return TTileSpan{first, Min(end, to)};
}

// Tiles never scale: each takes the source size, the last column and row
// cut (in destination and source alike) where the middle ends. An untiled
// direction spans the whole middle and stretches.
template <class DrawPart>
void ForEachMiddlePart(const RECT& middle, const RECT& visible, long long sourceX, long long sourceY,
                       long long tileWidth, long long tileHeight, bool xtiled, bool ytiled, DrawPart&& draw)
{
    const long long stepX = xtiled ? tileWidth : static_cast<long long>(middle.right) - middle.left;
    const long long stepY = ytiled ? tileHeight : static_cast<long long>(middle.bottom) - middle.top;
    const TTileSpan rows = VisibleTiles(middle.top, middle.bottom, stepY, visible.top, visible.bottom);
    const TTileSpan columns = VisibleTiles(middle.left, middle.right, stepX, visible.left, visible.right);
    for (long long top = rows.first; top < rows.end; top += stepY) {
        const long long height = Min(stepY, middle.bottom - top);
        const long long sourceHeight = ytiled ? height : tileHeight;
        for (long long left = columns.first; left < columns.end; left += stepX) {
            const long long width = Min(stepX, middle.right - left);
            const long long sourceWidth = xtiled ? width : tileWidth;
            draw(Rect(left, top, left + width, top + height),
                 Rect(sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight));
        }
    }
}

} // namespace imageparts

// Calls draw(destRect, sourceRect) for each part in drawing order: the
// middle (one call, or one per visible tile), then left-top, top, right-top,
// left, right, left-bottom, bottom, right-bottom. Parts whose destination or
// source would be empty or inverted (corners larger than the picture or the
// destination) are left out rather than drawn mirrored, and so are parts too
// large for a blit.
template <class DrawPart> void ForEachImagePart(const TImagePartsLayout& layout, DrawPart&& draw)
{
    using imageparts::Rect;
    // 64-bit sums: skin-given rectangles may hold any int.
    const RECT& d = layout.dest;
    const RECT& s = layout.source;
    // A negative corner would push parts out of the destination.
    const RECT k = {layout.corner.left > 0 ? layout.corner.left : 0, layout.corner.top > 0 ? layout.corner.top : 0,
                    layout.corner.right > 0 ? layout.corner.right : 0,
                    layout.corner.bottom > 0 ? layout.corner.bottom : 0};
    const long long middleWidth = static_cast<long long>(s.right) - s.left - k.left - k.right;
    const long long middleHeight = static_cast<long long>(s.bottom) - s.top - k.top - k.bottom;
    auto emit = [&draw](const RECT& destPart, const RECT& sourcePart) {
        if (imageparts::HasDrawableSize(destPart) && imageparts::HasDrawableSize(sourcePart))
            draw(destPart, sourcePart);
    };
    const long long innerLeft = static_cast<long long>(d.left) + k.left;
    const long long innerTop = static_cast<long long>(d.top) + k.top;
    const long long innerRight = static_cast<long long>(d.right) - k.right;
    const long long innerBottom = static_cast<long long>(d.bottom) - k.bottom;
    const long long sourceInnerLeft = static_cast<long long>(s.left) + k.left;
    const long long sourceInnerTop = static_cast<long long>(s.top) + k.top;
    const long long sourceRightEdge = static_cast<long long>(s.right) - k.right;
    const long long sourceBottomEdge = static_cast<long long>(s.bottom) - k.bottom;

    if (!layout.hole && middleWidth > 0 && middleHeight > 0 && innerRight > innerLeft && innerBottom > innerTop)
        imageparts::ForEachMiddlePart(Rect(innerLeft, innerTop, innerRight, innerBottom), layout.visible,
                                      sourceInnerLeft, sourceInnerTop, middleWidth, middleHeight, layout.xtiled,
                                      layout.ytiled, emit);
    if (k.left > 0 && k.top > 0)
        emit(Rect(d.left, d.top, innerLeft, innerTop), Rect(s.left, s.top, sourceInnerLeft, sourceInnerTop));
    if (k.top > 0)
        emit(Rect(innerLeft, d.top, innerRight, innerTop),
             Rect(sourceInnerLeft, s.top, sourceInnerLeft + middleWidth, sourceInnerTop));
    if (k.right > 0 && k.top > 0)
        emit(Rect(innerRight, d.top, d.right, innerTop), Rect(sourceRightEdge, s.top, s.right, sourceInnerTop));
    if (k.left > 0)
        emit(Rect(d.left, innerTop, innerLeft, innerBottom),
             Rect(s.left, sourceInnerTop, sourceInnerLeft, sourceInnerTop + middleHeight));
    if (k.right > 0)
        emit(Rect(innerRight, innerTop, d.right, innerBottom),
             Rect(sourceRightEdge, sourceInnerTop, s.right, sourceInnerTop + middleHeight));
    if (k.left > 0 && k.bottom > 0)
        emit(Rect(d.left, innerBottom, innerLeft, d.bottom), Rect(s.left, sourceBottomEdge, sourceInnerLeft, s.bottom));
    if (k.bottom > 0)
        emit(Rect(innerLeft, innerBottom, innerRight, d.bottom),
             Rect(sourceInnerLeft, sourceBottomEdge, sourceInnerLeft + middleWidth, s.bottom));
    if (k.right > 0 && k.bottom > 0)
        emit(Rect(innerRight, innerBottom, d.right, d.bottom),
             Rect(sourceRightEdge, sourceBottomEdge, s.right, s.bottom));
}

} // namespace Veneer
