#pragma once
// A window's scale: its dots per inch over the 96 that skins, settings and
// pictures are authored for. Lengths a publisher writes are logical; what a
// window lays out, paints and hit-tests with is device pixels, Scale() of
// them. At 96 every operation is the identity, so a window on an unscaled
// screen draws exactly as it always has.
#include "ui/base/UiBase.h"

namespace Veneer {

class CDpiScale
{
public:
    static constexpr UINT kLogicalDpi = 96;

    CDpiScale() = default;
    explicit CDpiScale(UINT dpi)
        : m_dpi(dpi != 0 ? dpi : kLogicalDpi)
    {}

    UINT Dpi() const { return m_dpi; }
    bool IsIdentity() const { return m_dpi == kLogicalDpi; }
    // Percent of the logical size: 100, 125, 150, 200...
    int Percent() const { return ::MulDiv(100, static_cast<int>(m_dpi), kLogicalDpi); }

    // Rounded to the nearest pixel, halves away from zero, so that a length
    // and its negation scale alike.
    // The identity is exact for every value, also where MulDiv overflows.
    int Scale(int logical) const
    {
        return IsIdentity() ? logical : ::MulDiv(logical, static_cast<int>(m_dpi), kLogicalDpi);
    }
    int Unscale(int device) const
    {
        return IsIdentity() ? device : ::MulDiv(device, kLogicalDpi, static_cast<int>(m_dpi));
    }
    SIZE Scale(SIZE logical) const { return SIZE{Scale(logical.cx), Scale(logical.cy)}; }
    POINT Scale(POINT logical) const { return POINT{Scale(logical.x), Scale(logical.y)}; }
    RECT Scale(const RECT& logical) const
    {
        return RECT{Scale(logical.left), Scale(logical.top), Scale(logical.right), Scale(logical.bottom)};
    }

    // The screen's scale for a window: its own on systems that give windows
    // their monitor's, else the system's.
    static CDpiScale ForWindow(HWND hWnd);

    bool operator==(const CDpiScale& other) const { return m_dpi == other.m_dpi; }
    bool operator!=(const CDpiScale& other) const { return m_dpi != other.m_dpi; }

private:
    UINT m_dpi = kLogicalDpi;
};

} // namespace Veneer
