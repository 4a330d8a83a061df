#include "ui/render/ImageDecoder.h"

#include <climits>
#include <memory>
#include <new>
#include "ui/base/GdiObjects.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/RenderEngine.h"
#include "ui/render/StbImage.h"

namespace Veneer {
namespace {

struct StbPixelsDeleter
{
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using StbPixels = std::unique_ptr<stbi_uc, StbPixelsDeleter>;

struct DecodedPixels
{
    StbPixels rgba; // 4 bytes per pixel, red first, rows top to bottom
    int width = 0;
    int height = 0;
};

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide, "the decoder's bound is the toolkit's");
// The byte count of the bitmap must fit the header's 32-bit size field and
// the signed arithmetic of the GDI calls that later address it.
static_assert(kMaxImagePixels <= INT_MAX / 4, "a bounded picture's bytes fit an int");

bool IsWithinBounds(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<long long>(width) * height <= kMaxImagePixels;
}

DecodedPixels DecodeRgba(const void* data, size_t size)
{
    DecodedPixels decoded;
    if (data == nullptr || size == 0 || size > INT_MAX) return decoded;
    // The header alone tells the dimensions the picture claims.
    int channelsInFile = 0;
    if (!stbi_info_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &decoded.width,
                               &decoded.height, &channelsInFile) ||
        !IsWithinBounds(decoded.width, decoded.height))
        return decoded;
    decoded.rgba.reset(stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &decoded.width,
                                             &decoded.height, &channelsInFile, 4));
    return decoded;
}

// One pass from straight RGBA to premultiplied BGRA; true when the result
// needs blending (a pixel not fully opaque, or one the mask removed).
bool ConvertPixels(const stbi_uc* rgba, size_t count, DWORD mask, BYTE* bgra)
{
    bool needsBlending = false;
    for (size_t i = 0; i < count; ++i, rgba += 4, bgra += 4) {
        unsigned red = rgba[0], green = rgba[1], blue = rgba[2];
        const unsigned alpha = rgba[3];
        if (alpha != 255) {
            red = red * alpha / 255;
            green = green * alpha / 255;
            blue = blue * alpha / 255;
            needsBlending = true;
        }
        const DWORD pixel = alpha << 24 | red << 16 | green << 8 | blue;
        if (pixel == mask) {
            red = green = blue = 0;
            bgra[3] = 0;
            needsBlending = true;
        } else {
            bgra[3] = static_cast<BYTE>(alpha);
        }
        bgra[0] = static_cast<BYTE>(blue);
        bgra[1] = static_cast<BYTE>(green);
        bgra[2] = static_cast<BYTE>(red);
    }
    return needsBlending;
}

} // namespace

TImageInfo* DecodeImage(const void* data, size_t size, DWORD mask)
{
    const DecodedPixels decoded = DecodeRgba(data, size);
    if (!decoded.rgba || !IsWithinBounds(decoded.width, decoded.height)) return nullptr;
    DWORD* bits = nullptr;
    CBitmap bitmap(CreateTopDownDib(decoded.width, decoded.height, &bits));
    if (!bitmap) return nullptr;
    auto* image = bits != nullptr ? new (std::nothrow) TImageInfo : nullptr;
    if (image == nullptr) return nullptr;
    const size_t pixelCount = static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height);
    image->hBitmap = bitmap.Detach();
    image->nX = decoded.width;
    image->nY = decoded.height;
    image->alphaChannel = ConvertPixels(decoded.rgba.get(), pixelCount, mask, reinterpret_cast<BYTE*>(bits));
    return image;
}

// Beside the decoder, which makes most pictures: a program that only decodes
// and frees them then needs nothing of the icon conversion, nor GDI+.
void CRenderEngine::FreeImage(const TImageInfo* image)
{
    if (image == nullptr) return;
    if (image->hBitmap != nullptr) DeleteObject(image->hBitmap);
    delete image;
}

} // namespace Veneer
