// Colour fills, gradients, lines and rectangle outlines.
#include "ui/render/RenderEngine.h"

#include "ui/base/GdiObjects.h"
#include "ui/render/ArgbColor.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/ImageParts.h"
#include "ui/render/Msimg32Functions.h"
#include "ui/render/VisibleArea.h"

#include <algorithm>
#include <cmath>

namespace Veneer {
namespace {

// Blending takes premultiplied pixels, so a translucent colour is stored
// that way.
DWORD Premultiplied(DWORD color)
{
    const DWORD alpha = ArgbAlpha(color);
    auto scale = [alpha](DWORD channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale(ArgbRed(color)) << 16 | scale(ArgbGreen(color)) << 8 | scale(ArgbBlue(color));
}

// rc cut to what dc shows; false when nothing of it does. A fill cut this
// way fills the same pixels.
bool CutFill(HDC dc, const RECT& rc, RECT& shownPart)
{
    RECT shown;
    return GetVisibleArea(dc, rc, shown) && IntersectRect(&shownPart, &rc, &shown) != FALSE;
}

void FillSolid(HDC dc, const RECT& rc, COLORREF color)
{
    RECT shownPart;
    if (!CutFill(dc, rc, shownPart)) return;
    const COLORREF oldColor = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &shownPart, nullptr, 0, nullptr);
    SetBkColor(dc, oldColor);
}

// Bands of solid colour when GradientFill is not available: 2, 4, ... 64
// of them as steps grows, counted from the second colour's edge.
void FillGradientBands(HDC dc, const RECT& area, DWORD first, DWORD second, bool vertical, int steps)
{
    int shift = 1;
    for (int threshold = 4; shift < 6 && steps >= threshold; threshold *= 2) ++shift;
    const int bands = 1 << shift;
    const long long size = vertical ? area.bottom - area.top : area.right - area.left;
    for (int i = 0; i < bands; ++i) {
        auto mix = [&](BYTE a, BYTE b) { return static_cast<BYTE>((b * (bands - i) + a * i) >> shift); };
        const LONG from = static_cast<LONG>((size * i) >> shift);
        const LONG to = static_cast<LONG>((size * (i + 1)) >> shift);
        if (from == to) continue;
        const RECT whole = vertical ? RECT{area.left, area.bottom - to, area.right, area.bottom - from}
                                    : RECT{area.right - to, area.top, area.right - from, area.bottom};
        RECT band;
        if (!CutFill(dc, whole, band)) continue;
        const CBrush brush(
            CreateSolidBrush(RGB(mix(ArgbRed(first), ArgbRed(second)), mix(ArgbGreen(first), ArgbGreen(second)),
                                 mix(ArgbBlue(first), ArgbBlue(second)))));
        if (brush) FillRect(dc, &band, brush.Get());
    }
}

// An opaque vertex; GradientFill takes 16-bit channels.
TRIVERTEX Vertex(LONG x, LONG y, DWORD color)
{
    return TRIVERTEX{x,
                     y,
                     static_cast<COLOR16>(ArgbRed(color) << 8),
                     static_cast<COLOR16>(ArgbGreen(color) << 8),
                     static_cast<COLOR16>(ArgbBlue(color) << 8),
                     0xFF00};
}

// The vertex colour at at, between a vertex at from and one at to.
TRIVERTEX VertexBetween(const TRIVERTEX& from, const TRIVERTEX& to, long long fromAt, long long toAt, LONG x, LONG y,
                        long long at)
{
    const double t = static_cast<double>(at - fromAt) / static_cast<double>(toAt - fromAt);
    auto mix = [t](COLOR16 a, COLOR16 b) { return static_cast<COLOR16>(std::lround(a + (b - a) * t)); };
    return TRIVERTEX{x, y, mix(from.Red, to.Red), mix(from.Green, to.Green), mix(from.Blue, to.Blue), 0xFF00};
}

void FillGradient(HDC dc, const RECT& area, DWORD first, DWORD second, bool vertical, int steps)
{
    const GRADIENTFILLPROC gradientFill = GetMsimg32Functions().gradientFill;
    if (gradientFill == nullptr) {
        FillGradientBands(dc, area, first, second, vertical, steps);
        return;
    }
    RECT shown;
    if (!GetVisibleArea(dc, area, shown)) return;
    TRIVERTEX vertices[2] = {Vertex(area.left, area.top, first), Vertex(area.right, area.bottom, second)};
    // Across the gradient every row or column is the same, so a cut there
    // changes no pixel; along it, only a gradient too long to be seen is
    // cut, its end colours taken where the cut falls.
    RECT target = area;
    if (vertical) {
        target.left = std::max(area.left, shown.left);
        target.right = std::min(area.right, shown.right);
    } else {
        target.top = std::max(area.top, shown.top);
        target.bottom = std::min(area.bottom, shown.bottom);
    }
    const long long from = vertical ? area.top : area.left;
    const long long to = vertical ? area.bottom : area.right;
    const long long shownFrom = std::max(from, static_cast<long long>(vertical ? shown.top : shown.left));
    const long long shownTo = std::min(to, static_cast<long long>(vertical ? shown.bottom : shown.right));
    if (target.right <= target.left || target.bottom <= target.top || shownTo <= shownFrom) return;
    if (to - from > kMaxUncutStretch) {
        const TRIVERTEX start = vertices[0];
        const TRIVERTEX end = vertices[1];
        (vertical ? target.top : target.left) = static_cast<LONG>(shownFrom);
        (vertical ? target.bottom : target.right) = static_cast<LONG>(shownTo);
        vertices[0] = VertexBetween(start, end, from, to, target.left, target.top, shownFrom);
        vertices[1] = VertexBetween(start, end, from, to, target.right, target.bottom, shownTo);
    }
    vertices[0].x = target.left;
    vertices[0].y = target.top;
    vertices[1].x = target.right;
    vertices[1].y = target.bottom;
    GRADIENT_RECT rect = {0, 1};
    gradientFill(dc, vertices, 2, &rect, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// rc with every edge that lies further than margin outside what dc shows
// moved in to that distance: the edge is out of sight either way, and what
// shows of the others is drawn the same.
RECT NearShown(HDC dc, const RECT& rc, long long margin)
{
    RECT shown;
    if (rc.right < rc.left || rc.bottom < rc.top || !GetVisibleArea(dc, rc, shown)) return rc;
    auto bound = [](long long value) { return std::min(std::max(value, -0x40000000LL), 0x40000000LL); };
    const long long reach = std::min(std::max(margin, 0LL), 0x10000000LL);
    return RECT{static_cast<LONG>(std::max<long long>(rc.left, bound(shown.left - reach))),
                static_cast<LONG>(std::max<long long>(rc.top, bound(shown.top - reach))),
                static_cast<LONG>(std::min<long long>(rc.right, bound(shown.right + reach))),
                static_cast<LONG>(std::min<long long>(rc.bottom, bound(shown.bottom + reach)))};
}

// The part of the line from (x0, y0) to (x1, y1) within area, cut where it
// crosses the edges; false when none of it is.
bool CutLine(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom)
{
    double enter = 0.0;
    double leave = 1.0;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double edges[4][2] = {{-dx, x0 - left}, {dx, right - x0}, {-dy, y0 - top}, {dy, bottom - y0}};
    for (const auto& edge : edges) {
        if (edge[0] == 0.0) {
            if (edge[1] < 0.0) return false;
            continue;
        }
        const double t = edge[1] / edge[0];
        if (edge[0] < 0.0) enter = std::max(enter, t);
        else leave = std::min(leave, t);
    }
    if (enter > leave) return false;
    x1 = x0 + dx * leave;
    y1 = y0 + dy * leave;
    x0 += dx * enter;
    y0 += dy * enter;
    return true;
}

// The ends of the line from (rc.left, rc.top) to (rc.right, rc.bottom) as
// GDI is handed it: as they are while both lie within kMaxUncutStretch of
// what dc shows (GDI clips the line exactly), else cut a pen's width
// outside what shows. False when none of it can show.
bool LineInReach(HDC dc, const RECT& rc, int width, POINT& from, POINT& to)
{
    from = POINT{rc.left, rc.top};
    to = POINT{rc.right, rc.bottom};
    RECT shown = {};
    const int clip = GetClipBox(dc, &shown);
    if (clip == ERROR) return true;
    if (clip == NULLREGION) return false;
    auto inReach = [&shown](const POINT& p) {
        return p.x >= shown.left - kMaxUncutStretch && p.x <= shown.right + kMaxUncutStretch &&
               p.y >= shown.top - kMaxUncutStretch && p.y <= shown.bottom + kMaxUncutStretch;
    };
    if (inReach(from) && inReach(to)) return true;
    const double margin = 2.0 + std::abs(static_cast<double>(width));
    double x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    if (!CutLine(x0, y0, x1, y1, shown.left - margin, shown.top - margin, shown.right + margin, shown.bottom + margin))
        return false;
    from = POINT{static_cast<LONG>(std::lround(x0)), static_cast<LONG>(std::lround(y0))};
    to = POINT{static_cast<LONG>(std::lround(x1)), static_cast<LONG>(std::lround(y1))};
    return true;
}

// Draws an outline with a pen of its own and no fill.
template <class Shape> void DrawOutline(HDC dc, int width, DWORD color, Shape&& shape)
{
    const CPen pen(CreatePen(PS_INSIDEFRAME, width, ArgbToColorRef(color)));
    if (!pen) return;
    const CSelectObject selectPen(dc, pen.Get());
    const CSelectObject selectBrush(dc, GetStockObject(NULL_BRUSH));
    shape();
}

} // namespace

void CRenderEngine::DrawColor(HDC dc, const RECT& rc, DWORD color)
{
    const BYTE alpha = ArgbAlpha(color);
    if (alpha == 0) return;
    if (alpha == 255) {
        FillSolid(dc, rc, ArgbToColorRef(color));
        return;
    }
    DWORD* pixel = nullptr;
    const CBitmap bitmap(CreateTopDownDib(1, 1, &pixel));
    if (!bitmap) return;
    *pixel = Premultiplied(color);
    const RECT source = {0, 0, 1, 1};
    const RECT noCorner = {};
    DrawImage(dc, bitmap.Get(), rc, rc, source, noCorner, true, 255, false, false, false);
}

void CRenderEngine::DrawGradient(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical, int steps)
{
    const int alpha = (ArgbAlpha(first) + ArgbAlpha(second)) / 2;
    if (alpha == 0 || rc.right <= rc.left || rc.bottom <= rc.top) return;
    if (alpha == 255) {
        FillGradient(dc, rc, first, second, vertical, steps);
        return;
    }
    // The gradient is laid out whole but kept only where dc shows it.
    RECT shownPart;
    if (!CutFill(dc, rc, shownPart)) return;
    const int shownWidth = shownPart.right - shownPart.left;
    const int shownHeight = shownPart.bottom - shownPart.top;
    const CBitmap bitmap(CreateCompatibleBitmap(dc, shownWidth, shownHeight));
    if (!bitmap) return;
    const CBitmapDc memory(dc, bitmap.Get());
    if (memory.Get() == nullptr) return;
    const RECT area = imageparts::Rect(
        static_cast<long long>(rc.left) - shownPart.left, static_cast<long long>(rc.top) - shownPart.top,
        static_cast<long long>(rc.right) - shownPart.left, static_cast<long long>(rc.bottom) - shownPart.top);
    FillGradient(memory.Get(), area, first, second, vertical, steps);
    // The gradient itself is opaque: only the constant opacity applies,
    // whatever alpha bytes the fill left behind.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
    BlendBits(dc, shownPart.left, shownPart.top, shownWidth, shownHeight, memory.Get(), 0, 0, shownWidth, shownHeight,
              blend);
}

void CRenderEngine::DrawLine(HDC dc, const RECT& rc, int width, DWORD color, int style)
{
    POINT from;
    POINT to;
    if (!LineInReach(dc, rc, width, from, to)) return;
    const LOGPEN logPen = {static_cast<UINT>(style), POINT{width, 0}, ArgbToColorRef(color)};
    const CPen pen(CreatePenIndirect(&logPen));
    if (!pen) return;
    const CSelectObject selectPen(dc, pen.Get());
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void CRenderEngine::DrawRect(HDC dc, const RECT& rc, int width, DWORD color)
{
    const RECT inReach = NearShown(dc, rc, 2LL + std::abs(static_cast<long long>(width)));
    DrawOutline(dc, width, color, [&] { Rectangle(dc, inReach.left, inReach.top, inReach.right, inReach.bottom); });
}

void CRenderEngine::DrawRoundRect(HDC dc, const RECT& rc, int width, int ellipseWidth, int ellipseHeight, DWORD color)
{
    // The corners' arcs stay out of sight with the edges they join.
    const RECT inReach = NearShown(
        dc, rc,
        2LL + std::abs(static_cast<long long>(width)) +
            std::max(std::abs(static_cast<long long>(ellipseWidth)), std::abs(static_cast<long long>(ellipseHeight))));
    DrawOutline(dc, width, color, [&] {
        RoundRect(dc, inReach.left, inReach.top, inReach.right, inReach.bottom, ellipseWidth, ellipseHeight);
    });
}

} // namespace Veneer
