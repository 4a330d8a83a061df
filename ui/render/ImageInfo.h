#pragma once
// A decoded picture as every drawing operation takes it.
#include "ui/base/UiBase.h"
#include "ui/base/UiString.h"

namespace Veneer {

struct UILIB_API TImageInfo
{
    // 32-bit top-down DIB section, bytes blue, green, red, alpha, with the
    // colour channels premultiplied by alpha (the form AlphaBlend wants).
    HBITMAP hBitmap = nullptr;
    int nX = 0; // width in pixels
    int nY = 0; // height in pixels
    // Some pixel is not fully opaque (or was removed by the mask), so the
    // picture must be alpha-blended rather than copied.
    bool alphaChannel = false;
    // Executable-resource type the picture was loaded with; empty for files
    // and archive members.
    CUiString sResType;
    // Colour 0xAARRGGBB whose pixels were made transparent at load time.
    DWORD dwMask = 0;
};

} // namespace Veneer
