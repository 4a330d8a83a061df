#pragma once
// Static drawing and image services shared by every control.
#include "ui/core/UiBase.h"
#include "ui/render/ImageInfo.h"
#include "ui/skin/StringOrId.h"

namespace Veneer {

class UILIB_API CRenderEngine {
public:
    CRenderEngine() = delete;

    // Image loading. <windows.h> maps LoadImage to LoadImageW, so the member
    // is LoadImageW in every translation unit, as its callers spell it.

    // Reads the bytes named by bitmap (an executable resource when type is
    // given, else the resource directory or skin archive, else the name as a
    // path) and decodes them; mask names an opaque colour (0xAARRGGBB) to be
    // made transparent. Null on any failure. Free with FreeImage.
    static TImageInfo* LoadImage(STRINGorID bitmap, const wchar_t* type = nullptr, DWORD mask = 0);
    // Converts an icon to an opaque bitmap composed over black. GDI+ must be
    // running. Null on failure.
    static TImageInfo* LoadImageFromHICON(HICON icon);
    // Deletes the bitmap (when set) and the record; null is ignored.
    static void FreeImage(const TImageInfo* image);
};

} // namespace Veneer
