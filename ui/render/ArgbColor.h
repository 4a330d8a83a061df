#pragma once
// The toolkit's 0xAARRGGBB colours, taken apart for GDI.
#include "ui/base/UiBase.h"

namespace Veneer {

inline BYTE ArgbAlpha(DWORD color)
{
    return static_cast<BYTE>(color >> 24);
}

inline BYTE ArgbRed(DWORD color)
{
    return static_cast<BYTE>(color >> 16);
}

inline BYTE ArgbGreen(DWORD color)
{
    return static_cast<BYTE>(color >> 8);
}

inline BYTE ArgbBlue(DWORD color)
{
    return static_cast<BYTE>(color);
}

// RGB(red, green, blue); the alpha byte is dropped.
inline COLORREF ArgbToColorRef(DWORD color)
{
    return RGB(ArgbRed(color), ArgbGreen(color), ArgbBlue(color));
}

} // namespace Veneer
