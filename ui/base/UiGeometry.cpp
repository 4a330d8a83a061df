/*
 * Adds arithmetic on plain coordinates to the Windows structures, changing them in place. Edges
 * are stored as given, so a rectangle may be inverted, with a negative width or height, until
 * Normalize is called.
 */
#include "ui/base/UiGeometry.h"

namespace Veneer {

CUiRect::CUiRect()
{
    Empty();
}

CUiRect::CUiRect(const RECT& src)
{
    left = src.left;
    top = src.top;
    right = src.right;
    bottom = src.bottom;
}

CUiRect::CUiRect(int iLeft, int iTop, int iRight, int iBottom)
{
    left = iLeft;
    top = iTop;
    right = iRight;
    bottom = iBottom;
}

int CUiRect::GetWidth() const
{
    return right - left;
}

int CUiRect::GetHeight() const
{
    return bottom - top;
}

void CUiRect::Empty()
{
    left = top = right = bottom = 0;
}

// True only for four zeros: {5, 5, 5, 5} has no area either but is not null.
bool CUiRect::IsNull() const
{
    return left == 0 && top == 0 && right == 0 && bottom == 0;
}

// Takes the outermost of each edge, even from an empty rectangle: {10, 10, 20, 20} joined with {0,
// 0, 0, 0} becomes {0, 0, 20, 20}. Union ignores an empty rectangle and would leave the first one
// unchanged.
void CUiRect::Join(const RECT& rc)
{
    if (rc.left < left) left = rc.left;
    if (rc.top < top) top = rc.top;
    if (rc.right > right) right = rc.right;
    if (rc.bottom > bottom) bottom = rc.bottom;
}

void CUiRect::ResetOffset()
{
    ::OffsetRect(this, -left, -top);
}

void CUiRect::Normalize()
{
    if (right < left) {
        const LONG swap = left;
        left = right;
        right = swap;
    }
    if (bottom < top) {
        const LONG swap = top;
        top = bottom;
        bottom = swap;
    }
}

void CUiRect::Offset(int cx, int cy)
{
    ::OffsetRect(this, cx, cy);
}

void CUiRect::Inflate(int cx, int cy)
{
    ::InflateRect(this, cx, cy);
}

// Taking away more than half the size inverts the rectangle: a width of 10 deflated by 6 on each
// side becomes -2.
void CUiRect::Deflate(int cx, int cy)
{
    ::InflateRect(this, -cx, -cy);
}

void CUiRect::Union(const RECT& rc)
{
    const RECT self = *this;
    ::UnionRect(this, &self, &rc);
}

CSize::CSize()
{
    cx = cy = 0;
}

CSize::CSize(const SIZE& src)
{
    cx = src.cx;
    cy = src.cy;
}

CSize::CSize(int cxValue, int cyValue)
{
    cx = cxValue;
    cy = cyValue;
}

CSize::CSize(RECT rc)
{
    cx = rc.right - rc.left;
    cy = rc.bottom - rc.top;
}

CPoint::CPoint()
{
    x = y = 0;
}

CPoint::CPoint(const POINT& src)
{
    x = src.x;
    y = src.y;
}

CPoint::CPoint(int xValue, int yValue)
{
    x = xValue;
    y = yValue;
}

CPoint::CPoint(LPARAM lParam)
{
    // The cast to short restores the sign: a low word of 0xFFF6 means -10, not 65526. Such
    // positions occur on monitors left of or above the primary one.
    x = static_cast<short>(LOWORD(lParam));
    y = static_cast<short>(HIWORD(lParam));
}

} // namespace Veneer
