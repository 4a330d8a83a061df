#pragma once
// Turns the bytes of an image file into the toolkit's picture form; the
// part of image loading that does not care where the bytes came from.
#include <cstddef>
#include "ui/render/ImageInfo.h"

namespace Veneer {

// Decodes any format the decoder reads (PNG, JPEG, BMP, GIF, ...) into a
// top-down 32-bit premultiplied DIB section. Opaque pixels equal to mask
// (0xAARRGGBB) become transparent. Null when the bytes are not a decodable
// image or the bitmap cannot be created; the caller keeps the bytes.
TImageInfo* DecodeImage(const void* data, size_t size, DWORD mask);

} // namespace Veneer
