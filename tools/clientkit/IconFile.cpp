/*
 * Converts icons between .ico files, icon group resources and IconImage objects. Files and groups
 * share a six-byte header and the first twelve bytes of each directory entry, so ReadHeader,
 * ReadEntry and PutEntry serve both; only the end of an entry differs, a four-byte data offset in
 * a file and a two-byte resource id in a group. The directory is taken at its word when read. The
 * IconImage methods look into the image data itself, so a caller can compare the two.
 */
#include "tools/clientkit/IconFile.h"

#include <algorithm>
#include <cstring>

namespace clientkit {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kFileEntrySize = 16;
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint32_t kUncompressed = 0;
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Icon files and bitmap headers store the low byte first: 10 27 reads as 0x2710. No bounds are
// checked here, so the caller must know the bytes are there.
std::uint16_t Read16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Read32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(Read16(p)) | (static_cast<std::uint32_t>(Read16(p + 2)) << 16);
}

// PNG stores numbers with the high byte first, so 00 00 00 30 is 48.
std::uint32_t ReadBig32(const unsigned char* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

void Put16(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    Put16(out, static_cast<std::uint16_t>(value));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The directory entry's common part: width and height 0 stand for 256.
void ReadEntry(const unsigned char* p, IconImage& image)
{
    image.width = p[0] == 0 ? 256 : p[0];
    image.height = p[1] == 0 ? 256 : p[1];
    image.colours = p[2];
    image.planes = Read16(p + 4);
    image.bitCount = Read16(p + 6);
}

// Writes the twelve shared bytes only. The caller must add the offset or the id straight after, or
// all later entries shift.
void PutEntry(std::vector<unsigned char>& out, const IconImage& image, std::uint32_t bytes)
{
    out.push_back(static_cast<unsigned char>(image.width >= 256 ? 0 : image.width));
    out.push_back(static_cast<unsigned char>(image.height >= 256 ? 0 : image.height));
    out.push_back(image.colours);
    out.push_back(0);
    Put16(out, image.planes);
    Put16(out, image.bitCount);
    Put32(out, bytes);
}

bool ReadHeader(const std::vector<unsigned char>& bytes, std::size_t entrySize, std::size_t& count)
{
    if (bytes.size() < kHeaderSize || Read16(&bytes[0]) != 0 || Read16(&bytes[2]) != kIconType) return false;
    count = Read16(&bytes[4]);
    // Once this holds, the readers can walk all entries without further bounds checks. Three
    // images need 6 + 3 * 16 = 54 bytes in a file and 6 + 3 * 14 = 48 in a group.
    return count > 0 && bytes.size() >= kHeaderSize + count * entrySize;
}

} // namespace

bool IconImage::IsPng() const
{
    return data.size() >= sizeof kPngSignature && std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool IconImage::DataSize(int& dataWidth, int& dataHeight) const
{
    if (IsPng()) {
        // The first chunk follows the 8-byte signature: 4 bytes of length, the type at 12, then
        // width at 16 and height at 20, which makes 24 bytes the least needed.
        if (data.size() < 24 || std::memcmp(&data[12], "IHDR", 4) != 0) return false;
        dataWidth = static_cast<int>(ReadBig32(&data[16]));
        dataHeight = static_cast<int>(ReadBig32(&data[20]));
        return true;
    }
    // Otherwise the data is a bitmap without a file header, starting with its header's own size,
    // at least 40. A 48 by 48 image stores the height 96.
    if (data.size() < 40 || Read32(&data[0]) < 40) return false;
    dataWidth = static_cast<int>(Read32(&data[4]));
    // The height counts the colour image and the mask below it.
    dataHeight = static_cast<int>(Read32(&data[8])) / 2;
    return true;
}

bool IconImage::HasAlpha() const
{
    if (IsPng()) {
        if (data.size() < 26) return false;
        // The colour type follows width, height and bit depth, at byte 25. Type 4 is grey with
        // alpha, type 6 is colour with alpha.
        const unsigned char colourType = data[25];
        if (colourType == 4 || colourType == 6) return true;
        // A palette or grey image with a transparency chunk.
        static const char kTransparency[] = "tRNS";
        return std::search(data.begin(), data.end(), kTransparency, kTransparency + 4) != data.end();
    }
    int w = 0;
    int h = 0;
    if (!DataSize(w, h) || data.size() < 40 || Read16(&data[14]) != 32 || Read32(&data[16]) != kUncompressed) {
        return false;
    }
    const std::size_t header = Read32(&data[0]);
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (w <= 0 || h <= 0 || data.size() < header + pixels * 4) return false;
    // A 32-bit image may leave every fourth byte at zero, which would make it wholly transparent;
    // that counts as having no alpha. One non-zero byte is enough.
    for (std::size_t i = 0; i < pixels; ++i) {
        if (data[header + i * 4 + 3] != 0) return true;
    }
    return false;
}

bool ReadIconFile(const std::vector<unsigned char>& bytes, std::vector<IconImage>& images, std::wstring& reason)
{
    images.clear();
    std::size_t count = 0;
    if (!ReadHeader(bytes, kFileEntrySize, count)) {
        reason = L"it is not an icon file (no icon directory)";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = &bytes[kHeaderSize + i * kFileEntrySize];
        IconImage image;
        ReadEntry(entry, image);
        const std::uint32_t size = Read32(entry + 8);
        const std::uint32_t offset = Read32(entry + 12);
        // The offset is tested first so that the subtraction cannot wrap. In a 1000-byte file,
        // offset 900 with size 100 fits and size 101 does not. On failure the images read so far
        // stay in `images`, so the result must be tested.
        if (size == 0 || offset > bytes.size() || bytes.size() - offset < size) {
            reason = L"image " + std::to_wstring(i + 1) + L" lies outside the file";
            return false;
        }
        image.data.assign(bytes.begin() + offset, bytes.begin() + offset + size);
        images.push_back(std::move(image));
    }
    return true;
}

std::vector<unsigned char> WriteIconFile(const std::vector<IconImage>& images)
{
    std::vector<unsigned char> out;
    Put16(out, 0);
    Put16(out, kIconType);
    Put16(out, static_cast<std::uint16_t>(images.size()));
    // The data starts right after the directory, at byte 54 for three images. The offsets hold
    // only because the last loop appends the data in the same order.
    std::uint32_t offset = static_cast<std::uint32_t>(kHeaderSize + images.size() * kFileEntrySize);
    for (const IconImage& image : images) {
        PutEntry(out, image, static_cast<std::uint32_t>(image.data.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const IconImage& image : images) out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

// A group holds no pictures, so each entry's image data stays empty; `id` names the resource that
// has them and `bytes` gives its size.
bool ReadIconGroup(const std::vector<unsigned char>& resource, std::vector<IconGroupEntry>& entries)
{
    entries.clear();
    std::size_t count = 0;
    if (!ReadHeader(resource, kGroupEntrySize, count)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = &resource[kHeaderSize + i * kGroupEntrySize];
        IconGroupEntry entry;
        ReadEntry(p, entry.image);
        entry.bytes = Read32(p + 8);
        entry.id = Read16(p + 12);
        entries.push_back(entry);
    }
    return true;
}

// ids[i] belongs to images[i], so there must be at least as many ids as images.
std::vector<unsigned char> WriteIconGroup(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids)
{
    std::vector<unsigned char> out;
    Put16(out, 0);
    Put16(out, kIconType);
    Put16(out, static_cast<std::uint16_t>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        PutEntry(out, images[i], static_cast<std::uint32_t>(images[i].data.size()));
        Put16(out, ids[i]);
    }
    return out;
}

} // namespace clientkit
