#include "ui/render/VisibleArea.h"

#include <algorithm>
#include <cmath>

namespace Veneer {
namespace {

// One axis of a blit in 64 bits: rectangles from skins may hold any int.
struct TSpan
{
    long long dest;
    long long destEnd;
    long long source;
    long long sourceEnd;
};

bool CutSpan(TSpan& span, long long from, long long to)
{
    if (span.dest >= to || span.destEnd <= from) return false;
    if (span.dest >= from && span.destEnd <= to) return true;
    const long long destLength = span.destEnd - span.dest;
    const long long sourceLength = span.sourceEnd - span.source;
    const long long first = std::max(span.dest, from);
    const long long end = std::min(span.destEnd, to);
    if (destLength == sourceLength) {
        span.source += first - span.dest;
        span.sourceEnd = span.source + (end - first);
        span.dest = first;
        span.destEnd = end;
        return true;
    }
    if (sourceLength == 1) {
        span.dest = first;
        span.destEnd = end;
        return true;
    }
    if (destLength <= kMaxUncutStretch || sourceLength <= 0) return true;
    // The source pixels that land in [first, end), placed where the whole
    // stretch puts them; when even that reaches far out of sight (a pixel
    // stretched over more than the bound), they are stretched over what
    // shows instead.
    const double scale = static_cast<double>(destLength) / static_cast<double>(sourceLength);
    const long long sourceFirst =
        std::max(0LL, static_cast<long long>(std::floor(static_cast<double>(first - span.dest) / scale)));
    const long long sourceEnd =
        std::min(sourceLength, static_cast<long long>(std::ceil(static_cast<double>(end - span.dest) / scale)));
    long long dest = span.dest + static_cast<long long>(std::floor(static_cast<double>(sourceFirst) * scale));
    long long destEnd =
        std::min(span.destEnd, span.dest + static_cast<long long>(std::ceil(static_cast<double>(sourceEnd) * scale)));
    if (destEnd - dest > kMaxUncutStretch) {
        dest = first;
        destEnd = end;
    }
    span.dest = dest;
    span.destEnd = destEnd;
    span.sourceEnd = span.source + sourceEnd;
    span.source += sourceFirst;
    return span.destEnd > span.dest && span.sourceEnd > span.source;
}

} // namespace

bool GetVisibleArea(HDC dc, const RECT& fallback, RECT& visible)
{
    RECT clip = {};
    switch (GetClipBox(dc, &clip)) {
    case NULLREGION:
        return false;
    case ERROR:
        visible = fallback;
        return !IsRectEmpty(&visible);
    default:
        visible = clip;
        return !IsRectEmpty(&visible);
    }
}

bool CutBlit(RECT& dest, RECT& source, const RECT& visible)
{
    TSpan x = {dest.left, dest.right, source.left, source.right};
    TSpan y = {dest.top, dest.bottom, source.top, source.bottom};
    if (!CutSpan(x, visible.left, visible.right) || !CutSpan(y, visible.top, visible.bottom)) return false;
    // Every cut value lies between the int values it came from.
    dest = RECT{static_cast<LONG>(x.dest), static_cast<LONG>(y.dest), static_cast<LONG>(x.destEnd),
                static_cast<LONG>(y.destEnd)};
    source = RECT{static_cast<LONG>(x.source), static_cast<LONG>(y.source), static_cast<LONG>(x.sourceEnd),
                  static_cast<LONG>(y.sourceEnd)};
    return true;
}

} // namespace Veneer
