// Colour fills, gradients, lines and rectangle outlines.
#include "ui/render/RenderEngine.h"

#include "ui/render/ArgbColor.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/Msimg32Functions.h"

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

void FillSolid(HDC dc, const RECT& rc, COLORREF color)
{
    const COLORREF oldColor = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    SetBkColor(dc, oldColor);
}

// Bands of solid colour when GradientFill is not available: 2, 4, ... 64
// of them as steps grows, counted from the second colour's edge.
void FillGradientBands(HDC dc, const RECT& area, DWORD first, DWORD second, bool vertical, int steps)
{
    int shift = 1;
    for (int threshold = 4; shift < 6 && steps >= threshold; threshold *= 2)
        ++shift;
    const int bands = 1 << shift;
    const long long size = vertical ? area.bottom - area.top : area.right - area.left;
    for (int i = 0; i < bands; ++i) {
        auto mix = [&](BYTE a, BYTE b) { return static_cast<BYTE>((b * (bands - i) + a * i) >> shift); };
        const LONG from = static_cast<LONG>((size * i) >> shift);
        const LONG to = static_cast<LONG>((size * (i + 1)) >> shift);
        if (from == to)
            continue;
        const RECT band = vertical ? RECT{area.left, area.bottom - to, area.right, area.bottom - from}
                                   : RECT{area.right - to, area.top, area.right - from, area.bottom};
        HBRUSH brush = CreateSolidBrush(RGB(mix(ArgbRed(first), ArgbRed(second)),
                                            mix(ArgbGreen(first), ArgbGreen(second)),
                                            mix(ArgbBlue(first), ArgbBlue(second))));
        if (brush == nullptr)
            continue;
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
}

// An opaque vertex; GradientFill takes 16-bit channels.
TRIVERTEX Vertex(LONG x, LONG y, DWORD color)
{
    return TRIVERTEX{x, y, static_cast<COLOR16>(ArgbRed(color) << 8), static_cast<COLOR16>(ArgbGreen(color) << 8),
                     static_cast<COLOR16>(ArgbBlue(color) << 8), 0xFF00};
}

void FillGradient(HDC dc, const RECT& area, DWORD first, DWORD second, bool vertical, int steps)
{
    const GRADIENTFILLPROC gradientFill = GetMsimg32Functions().gradientFill;
    if (gradientFill == nullptr) {
        FillGradientBands(dc, area, first, second, vertical, steps);
        return;
    }
    TRIVERTEX vertices[2] = {Vertex(area.left, area.top, first), Vertex(area.right, area.bottom, second)};
    GRADIENT_RECT rect = {0, 1};
    gradientFill(dc, vertices, 2, &rect, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// Draws an outline with a pen of its own and no fill.
template <class Shape>
void DrawOutline(HDC dc, int width, DWORD color, Shape&& shape)
{
    HPEN pen = CreatePen(PS_INSIDEFRAME, width, ArgbToColorRef(color));
    if (pen == nullptr)
        return;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    shape();
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

} // namespace

void CRenderEngine::DrawColor(HDC dc, const RECT& rc, DWORD color)
{
    const BYTE alpha = ArgbAlpha(color);
    if (alpha == 0)
        return;
    if (alpha == 255) {
        FillSolid(dc, rc, ArgbToColorRef(color));
        return;
    }
    DWORD* pixel = nullptr;
    HBITMAP bitmap = CreateTopDownDib(1, 1, &pixel);
    if (bitmap == nullptr)
        return;
    *pixel = Premultiplied(color);
    const RECT source = {0, 0, 1, 1};
    const RECT noCorner = {};
    DrawImage(dc, bitmap, rc, rc, source, noCorner, true, 255, false, false, false);
    DeleteObject(bitmap);
}

void CRenderEngine::DrawGradient(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical, int steps)
{
    const int alpha = (ArgbAlpha(first) + ArgbAlpha(second)) / 2;
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (alpha == 0 || width <= 0 || height <= 0)
        return;
    if (alpha == 255) {
        FillGradient(dc, rc, first, second, vertical, steps);
        return;
    }
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (bitmap == nullptr)
        return;
    {
        const CBitmapDc memory(dc, bitmap);
        if (memory.Get() != nullptr) {
            FillGradient(memory.Get(), RECT{0, 0, width, height}, first, second, vertical, steps);
            // The gradient itself is opaque: only the constant opacity
            // applies, whatever alpha bytes the fill left behind.
            const BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
            BlendBits(dc, rc.left, rc.top, width, height, memory.Get(), 0, 0, width, height, blend);
        }
    }
    DeleteObject(bitmap);
}

void CRenderEngine::DrawLine(HDC dc, const RECT& rc, int width, DWORD color, int style)
{
    const LOGPEN logPen = {static_cast<UINT>(style), POINT{width, 0}, ArgbToColorRef(color)};
    HPEN pen = CreatePenIndirect(&logPen);
    if (pen == nullptr)
        return;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, rc.left, rc.top, nullptr);
    LineTo(dc, rc.right, rc.bottom);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void CRenderEngine::DrawRect(HDC dc, const RECT& rc, int width, DWORD color)
{
    DrawOutline(dc, width, color, [&] { Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom); });
}

void CRenderEngine::DrawRoundRect(HDC dc, const RECT& rc, int width, int ellipseWidth, int ellipseHeight,
                                  DWORD color)
{
    DrawOutline(dc, width, color,
                [&] { RoundRect(dc, rc.left, rc.top, rc.right, rc.bottom, ellipseWidth, ellipseHeight); });
}

} // namespace Veneer
