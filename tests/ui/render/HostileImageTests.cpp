// Pictures made to cost: formats skins never use, and headers claiming
// dimensions far beyond the toolkit's bounds. Each is refused within a time
// limit; pictures at the bounds still decode.
#include "tests/support/TimeLimit.h"
#include "tests/ui/render/ImageTestSupport.h"
#include "tools/png/PngFile.h"
#include "ui/render/ImageDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using namespace Veneer;
using namespace imagetest;

namespace {

std::string LittleEndian32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string BigEndian32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[3 - i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// A 24-bit BMP header claiming width x height, padded with zeros to size
// bytes.
std::string BmpClaiming(uint32_t width, uint32_t height, size_t size)
{
    std::string bytes = "BM" + LittleEndian32(static_cast<uint32_t>(size)) + LittleEndian32(0) + LittleEndian32(54) +
                        LittleEndian32(40) + LittleEndian32(width) + LittleEndian32(height) +
                        std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
    bytes.resize(size, '\0');
    return bytes;
}

// Decodes under a time limit; the picture is expected to be refused.
void ExpectRefusedAtOnce(const std::string& what, const std::string& bytes)
{
    SCOPED_TRACE(what);
    TImageInfo* image = nullptr;
    testsupport::RunWithinTimeLimit(std::chrono::seconds(2), what,
                                    [&] { image = DecodeImage(bytes.data(), bytes.size(), 0); });
    EXPECT_EQ(nullptr, image);
    CRenderEngine::FreeImage(image);
}

// A Radiance picture whose run-length scan line ends early: its reader
// read zero-length runs for ever.
TEST(HostilePicture, ATruncatedRadianceScanLineIsRefused)
{
    const std::string hdr =
        std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 8\n") + std::string("\x02\x02\x00\x08", 4);
    ASSERT_EQ(49u, hdr.size());
    ExpectRefusedAtOnce("truncated Radiance scan line", hdr);
}

// Formats skins never hold are refused at their first bytes, even whole.
TEST(HostilePicture, FormatsOtherThanPngJpegBmpAndGifAreRefused)
{
    const std::string rgbe = std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n") + "\x80\x40\x20\x81";
    ExpectRefusedAtOnce("Radiance", rgbe);
    ExpectRefusedAtOnce("PPM", std::string("P6\n1 1\n255\n\xff\x00\x00", 14));
    ExpectRefusedAtOnce("grey PGM", std::string("P5\n2 1\n255\n\x10\x20", 13));
    // An uncompressed true-colour TGA of one pixel.
    ExpectRefusedAtOnce("TGA", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x01\0\x18\0\x10\x20\x30", 21));
}

// 3.7 KB claiming 7,667,753 x 42 pixels: refused before anything is
// decoded, where the decoder once allocated over a gigabyte and read for
// seconds before finding the data short.
TEST(HostilePicture, ABmpClaimingHugeDimensionsIsRefusedBeforeDecoding)
{
    ExpectRefusedAtOnce("BMP of 7667753 x 42", BmpClaiming(7667753, 42, 3700));
    ExpectRefusedAtOnce("BMP of 16385 x 1", BmpClaiming(kMaxImageSide + 1, 1, 3700));
    ExpectRefusedAtOnce("BMP of 4097 x 4097", BmpClaiming(4097, 4097, 3700));
}

class BoundedPicture : public ::testing::Test
{
protected:
    // A PNG of width x height written by the project's PNG writer.
    std::string Png(int width, int height)
    {
        const std::wstring path = DataPath(L"bounded.png");
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF204060);
        EXPECT_TRUE(pngfile::WritePng(path, width, height, pixels));
        return ReadFileBytes(path);
    }
};

TEST_F(BoundedPicture, PicturesAtTheSideBoundDecode)
{
    for (const auto& size : {std::make_pair(kMaxImageSide, 1), std::make_pair(1, kMaxImageSide)}) {
        const std::string png = Png(size.first, size.second);
        TImageInfo* image = DecodeImage(png.data(), png.size(), 0);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(size.first, image->nX);
        EXPECT_EQ(size.second, image->nY);
        CRenderEngine::FreeImage(image);
    }
}

// The same picture with its header claiming one more column, or a square
// beyond the pixel bound, is refused.
TEST_F(BoundedPicture, HeadersClaimingMoreAreRefused)
{
    std::string png = Png(kMaxImageSide, 1);
    // IHDR's width and height follow the signature, length and type.
    ExpectRefusedAtOnce("PNG of 16385 x 1", png.replace(16, 4, BigEndian32(kMaxImageSide + 1)));
    png.replace(16, 8, BigEndian32(4097) + BigEndian32(4097));
    ExpectRefusedAtOnce("PNG of 4097 x 4097", png);
}

} // namespace
