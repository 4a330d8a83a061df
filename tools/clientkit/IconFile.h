#pragma once
// Icons in their two forms: an .ico file (a directory of images with the
// images' offsets) and the executable's resources (a group resource whose
// directory names each image by the id of its own icon resource).
#include <cstdint>
#include <string>
#include <vector>

namespace clientkit {

struct IconImage
{
    int width = 0; // 1 to 256
    int height = 0;
    std::uint8_t colours = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::vector<unsigned char> data; // a BITMAPINFOHEADER DIB or a PNG file

    bool IsPng() const;
    // True when the image carries an alpha channel: a 32-bit DIB whose
    // alpha bytes are not all zero, or a PNG with alpha.
    bool HasAlpha() const;
    // The image's own size as its data gives it, false when the data is
    // neither a readable DIB header nor a PNG header.
    bool DataSize(int& width, int& height) const;
};

// False, with the reason, when the bytes are not an .ico file.
bool ReadIconFile(const std::vector<unsigned char>& bytes, std::vector<IconImage>& images, std::wstring& reason);
std::vector<unsigned char> WriteIconFile(const std::vector<IconImage>& images);

// A group resource's directory entries, each with its icon resource's id.
struct IconGroupEntry
{
    IconImage image; // without data
    std::uint32_t bytes = 0;
    std::uint16_t id = 0;
};

bool ReadIconGroup(const std::vector<unsigned char>& resource, std::vector<IconGroupEntry>& entries);
// The group resource for images whose icon resources get ids.
std::vector<unsigned char> WriteIconGroup(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids);

} // namespace clientkit
