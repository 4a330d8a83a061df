#pragma once
// The one configuration of stb_image used by the toolkit: images are decoded
// from memory blocks only, and failures need no reason texts. Skins hold
// PNG, JPEG, BMP and GIF pictures; the decoder's other readers are left out,
// so that a picture in any other format is refused at its first bytes
// instead of reaching code that skins never need.
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
// The decoder's own bound on either side, the same as the toolkit's
// (kMaxImageSide in ImageDecoder.h); the toolkit checks it, and its bound on
// the pixel count, before decoding starts.
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
