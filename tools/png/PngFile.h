#pragma once
// Writes pictures as PNG files: what the tests draw, and the skin previews
// of skinshot.
#include <cstdint>
#include <string>
#include <vector>

namespace pngfile {

// pixels are 0xAARRGGBB values with straight (not premultiplied) alpha,
// rows top first. False when the file cannot be written.
bool WritePng(const std::wstring& path, int width, int height, const std::vector<uint32_t>& pixels);

} // namespace pngfile
