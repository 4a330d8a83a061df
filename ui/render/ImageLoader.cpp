// The image-loading operations of CRenderEngine.
#include "ui/render/RenderEngine.h"

#include <algorithm>
#include <new>
#include <vector>
#include "ui/base/GdiObjects.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/ImageDecoder.h"
#include "ui/resource/ResourceLocation.h"

namespace Veneer {
namespace {

using Bytes = std::vector<unsigned char>;

// The bytes behind an image name: the executable resource when a type is
// given, else the resource directory file or the archive member; failing
// those, the name itself as a path. An id names nothing but a resource.
Bytes ReadImageBytes(STRINGorID bitmap, const wchar_t* type)
{
    Bytes bytes;
    const wchar_t* name = bitmap.m_lpstr;
    if (type != nullptr) ReadResourceBytes(CPaintManagerUI::GetResourceDll(), name, type, bytes);
    if (IS_INTRESOURCE(name)) return bytes;
    if (type == nullptr) CResourceLocation::Process().Read(name, bytes);
    if (bytes.empty()) ReadWholeFile(name, bytes);
    return bytes;
}

// The size an icon draws at: that of its colour bitmap, or for a monochrome
// icon the upper half of its mask, which holds both masks.
bool IconSize(HICON icon, SIZE& size)
{
    ICONINFO info = {};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return false;
    const CBitmap mask(info.hbmMask);
    const CBitmap colour(info.hbmColor);
    BITMAP bitmap = {};
    if (!GetObjectW(colour ? colour.Get() : mask.Get(), sizeof(bitmap), &bitmap)) return false;
    size = SIZE{bitmap.bmWidth, colour ? bitmap.bmHeight : bitmap.bmHeight / 2};
    return size.cx > 0 && size.cy > 0;
}

int Channel(DWORD pixel, int shift)
{
    return static_cast<int>(pixel >> shift & 0xFF);
}

// The icon drawn by the system over one background colour.
CBitmap DrawIconOver(HICON icon, const SIZE& size, DWORD background, DWORD** pixels)
{
    CBitmap bitmap(CreateTopDownDib(size.cx, size.cy, pixels));
    if (!bitmap) return CBitmap();
    std::fill(*pixels, *pixels + static_cast<size_t>(size.cx) * size.cy, background);
    const CBitmapDc dc(nullptr, bitmap.Get());
    if (dc.Get() == nullptr || !DrawIconEx(dc.Get(), 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL))
        return CBitmap();
    GdiFlush();
    return bitmap;
}

} // namespace

TImageInfo* CRenderEngine::LoadImage(STRINGorID bitmap, const wchar_t* type, DWORD mask)
{
    const Bytes bytes = ReadImageBytes(bitmap, type);
    if (bytes.empty()) return nullptr;
    return DecodeImage(bytes.data(), bytes.size(), mask);
}

// Drawn over black, the icon leaves its colours multiplied by its opacity,
// which is the premultiplied form; over white, the light that shows through
// tells the opacity itself. Whatever the icon keeps its transparency in (the
// alpha channel of a 32-bit icon, the mask of an older one), the system's
// own drawing has applied it.
TImageInfo* CRenderEngine::LoadImageFromHICON(HICON icon)
{
    SIZE size = {};
    if (!IconSize(icon, size)) return nullptr;
    DWORD* overBlack = nullptr;
    DWORD* overWhite = nullptr;
    CBitmap bitmap = DrawIconOver(icon, size, 0xFF000000, &overBlack);
    const CBitmap white = DrawIconOver(icon, size, 0xFFFFFFFF, &overWhite);
    if (!bitmap || !white) return nullptr;
    bool alpha = false;
    const size_t count = static_cast<size_t>(size.cx) * size.cy;
    for (size_t i = 0; i < count; ++i) {
        // The most light any channel lets through; an inverting pixel of an
        // old icon lets none and stays opaque.
        int through = 0;
        for (int shift = 0; shift < 24; shift += 8)
            through = std::max(through, Channel(overWhite[i], shift) - Channel(overBlack[i], shift));
        const int opacity = 255 - through;
        DWORD pixel = static_cast<DWORD>(opacity) << 24;
        for (int shift = 0; shift < 24; shift += 8)
            pixel |= static_cast<DWORD>(std::min(Channel(overBlack[i], shift), opacity)) << shift;
        overBlack[i] = pixel;
        alpha = alpha || opacity != 255;
    }
    auto* image = new (std::nothrow) TImageInfo;
    if (image == nullptr) return nullptr;
    image->hBitmap = bitmap.Detach();
    image->nX = size.cx;
    image->nY = size.cy;
    image->alphaChannel = alpha;
    return image;
}

} // namespace Veneer
