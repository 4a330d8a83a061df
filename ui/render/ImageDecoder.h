#pragma once
// Turns the bytes of an image file into the toolkit's picture form; the
// part of image loading that does not care where the bytes came from.
#include <cstddef>
#include "ui/render/ImageInfo.h"

namespace Veneer {

// The largest picture decoded: at most this many pixels on either side and
// in all. A picture's header is read before anything is decoded, so that a
// damaged or hostile one claiming huge dimensions is refused at once,
// instead of costing seconds and up to gigabytes before its data runs
// short. 16384 pixels is more than any screen a skin is drawn on, and 16 Mi
// pixels (64 MiB as a bitmap) more than any skin picture needs.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 16LL * 1024 * 1024;

// Decodes a PNG, JPEG, BMP or GIF picture (the first frame of an animated
// GIF) into a top-down 32-bit premultiplied DIB section. Opaque pixels equal
// to mask (0xAARRGGBB) become transparent. Null when the bytes are not a
// picture of those formats, claim more than the bounds above, or the bitmap
// cannot be created; the caller keeps the bytes.
TImageInfo* DecodeImage(const void* data, size_t size, DWORD mask);

} // namespace Veneer
