// Decoding and pixel conversion: pictures with known pixels in every format
// and PNG variant the loader must read, damaged input, and freeing.
#include "tests/support/Mutator.h"
#include "tests/ui/render/ImageTestSupport.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <type_traits>

using namespace Veneer;
using namespace imagetest;

// <windows.h> renames LoadImage; callers elsewhere spell it LoadImageW.
static_assert(
    std::is_same<decltype(&CRenderEngine::LoadImageW), TImageInfo* (*)(STRINGorID, const wchar_t*, DWORD)>::value,
    "CRenderEngine::LoadImageW is the image loader");

namespace {

// Every picture is read by name from the generated directory, which is
// made the resource directory.
class GeneratedImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetResourceSettings();
        CPaintManagerUI::SetResourcePath(DataPath(L"generated").c_str());
    }
    void TearDown() override { ResetResourceSettings(); }
};

struct DecodeCase
{
    const wchar_t* file;
    DWORD mask;
    int width;
    int height;
    bool alpha;
    std::vector<uint32_t> pixels; // premultiplied 0xAARRGGBB, top row first
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << std::string(c.file, c.file + wcslen(c.file)) << " mask " << std::hex << c.mask;
}

// rgba8.png holds (R, G, B, A):
//   (200,100,50,128) (255,0,255,255) (10,20,30,255) (0,0,0,0)
//   (255,255,255,1)  (1,2,3,254)     (255,0,255,128) (77,66,55,255)
const DecodeCase kDecodeCases[] = {
    {L"rgba8.png",
     0,
     4,
     2,
     true,
     {0x80643219, 0xFFFF00FF, 0xFF0A141E, 0x00000000, 0x01010101, 0xFE000102, 0x80800080, 0xFF4D4237}},
    // The mask removes only the opaque magenta pixel...
    {L"rgba8.png",
     0xFFFF00FF,
     4,
     2,
     true,
     {0x80643219, 0x00000000, 0xFF0A141E, 0x00000000, 0x01010101, 0xFE000102, 0x80800080, 0xFF4D4237}},
    // ...and a translucent one only when written premultiplied.
    {L"rgba8.png",
     0x80800080,
     4,
     2,
     true,
     {0x80643219, 0xFFFF00FF, 0xFF0A141E, 0x00000000, 0x01010101, 0xFE000102, 0x00000000, 0xFF4D4237}},
    {L"rgb8.png", 0, 3, 1, false, {0xFFFF00FF, 0xFF000000, 0xFF0C2238}},
    {L"rgb8.png", 0xFFFF00FF, 3, 1, true, {0x00000000, 0xFF000000, 0xFF0C2238}},
    {L"rgb8.png", 0xFF000000, 3, 1, true, {0xFFFF00FF, 0x00000000, 0xFF0C2238}},
    // Without its alpha byte the mask matches no opaque pixel.
    {L"rgb8.png", 0x00FF00FF, 3, 1, false, {0xFFFF00FF, 0xFF000000, 0xFF0C2238}},
    // Palette (200,100,50) (255,0,255) (0,255,0) (9,9,9), tRNS 128 255 0.
    {L"palette_trns.png", 0, 4, 1, true, {0x80643219, 0xFFFF00FF, 0x00000000, 0xFF090909}},
    {L"grey8.png", 0, 3, 1, false, {0xFF000000, 0xFF808080, 0xFFFFFFFF}},
    {L"grey_alpha8.png", 0, 2, 1, true, {0x80323232, 0x00000000}},
    // tRNS makes grey 0x40 transparent.
    {L"grey_trns.png", 0, 2, 1, true, {0x00000000, 0xFF808080}},
    {L"grey1.png",
     0,
     9,
     1,
     false,
     {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
    {L"grey16.png", 0, 2, 1, false, {0xFF808080, 0xFFFFFFFF}},
    {L"rgba16.png", 0, 2, 1, true, {0x80643219, 0xFFFF00FF}},
    {L"rgba16.png", 0xFFFF00FF, 2, 1, true, {0x80643219, 0x00000000}},
    // Stored bottom-up in the file; rows come out top first.
    {L"bgr24.bmp", 0, 3, 2, false, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203, 0xFFFF00FF, 0xFFFAFBFC}},
    {L"binary_alpha.gif", 0, 4, 1, true, {0xFFFF0000, 0x00000000, 0xFF0000FF, 0xFF010203}},
};

class DecodeTest : public GeneratedImageTest, public ::testing::WithParamInterface<DecodeCase>
{};

TEST_P(DecodeTest, GivesPremultipliedTopDownPixels)
{
    const DecodeCase& c = GetParam();
    const ImagePtr image(CRenderEngine::LoadImage(c.file, nullptr, c.mask));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->nX, c.width);
    EXPECT_EQ(image->nY, c.height);
    EXPECT_EQ(image->alphaChannel, c.alpha);
    // The cache, not the loader, records how the picture was loaded.
    EXPECT_TRUE(image->sResType.IsEmpty());
    EXPECT_EQ(image->dwMask, 0u);
    EXPECT_EQ(ReadPixels(*image), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeTest, ::testing::ValuesIn(kDecodeCases));

// Top-down order shows in the pixels of the multi-row pictures above
// (bgr24.bmp is even stored bottom-up); GetObject drops the height's sign.
TEST_F(GeneratedImageTest, BitmapIsA32BitDibSection)
{
    const ImagePtr image(CRenderEngine::LoadImage(L"rgba8.png"));
    ASSERT_NE(image, nullptr);
    DIBSECTION dib = {};
    ASSERT_EQ(GetObjectW(image->hBitmap, sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
    EXPECT_EQ(dib.dsBmih.biWidth, 4);
    EXPECT_EQ(std::abs(dib.dsBmih.biHeight), 2);
    EXPECT_EQ(dib.dsBmih.biPlanes, 1);
    EXPECT_EQ(dib.dsBmih.biBitCount, 32);
    EXPECT_EQ(dib.dsBmih.biCompression, static_cast<DWORD>(BI_RGB));
}

TEST_F(GeneratedImageTest, JpegIsOpaqueWithCloseColours)
{
    const ImagePtr image(CRenderEngine::LoadImage(L"solid.jpg"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->nX, 16);
    EXPECT_EQ(image->nY, 8);
    EXPECT_FALSE(image->alphaChannel);
    const std::vector<uint32_t> pixels = ReadPixels(*image);
    ASSERT_EQ(pixels.size(), 16u * 8u);
    for (uint32_t pixel : pixels) {
        // Lossy: (40, 160, 220) comes back within a few steps.
        EXPECT_EQ(pixel >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), 40, 3);
        EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), 160, 3);
        EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 220, 3);
    }
}

// Each interlaced picture holds the same pixels as its plain twin.
class InterlaceTest : public GeneratedImageTest, public ::testing::WithParamInterface<const wchar_t*>
{};

TEST_P(InterlaceTest, MatchesThePlainEncoding)
{
    const std::wstring plain = std::wstring(GetParam()) + L".png";
    const std::wstring interlaced = std::wstring(GetParam()) + L"_interlaced.png";
    const ImagePtr expected(CRenderEngine::LoadImage(plain.c_str()));
    const ImagePtr actual(CRenderEngine::LoadImage(interlaced.c_str()));
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(actual->nX, expected->nX);
    EXPECT_EQ(actual->nY, expected->nY);
    EXPECT_EQ(actual->alphaChannel, expected->alphaChannel);
    const std::vector<uint32_t> pixels = ReadPixels(*actual);
    EXPECT_FALSE(pixels.empty());
    EXPECT_EQ(pixels, ReadPixels(*expected));
}

INSTANTIATE_TEST_SUITE_P(Variants, InterlaceTest,
                         ::testing::Values(L"pattern_rgba8", L"pattern_palette2", L"pattern_grey16"));

// ------------------------------------------------------------ damaged input

std::string Generated(const wchar_t* name)
{
    return ReadFileBytes(DataPath(std::wstring(L"generated/") + name));
}

std::string Patched(std::string bytes, size_t at, const std::string& replacement)
{
    return bytes.replace(at, replacement.size(), replacement);
}

struct DamageCase
{
    const char* what;
    std::string bytes;
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.what;
}

std::vector<DamageCase> DamageCases()
{
    const std::string png = Generated(L"rgba8.png");
    const std::string bmp = Generated(L"bgr24.bmp");
    const std::string jpeg = Generated(L"solid.jpg");
    return {
        {"empty", ""},
        {"not an image", "This is plain text, not a picture.\n"},
        {"PNG signature only", png.substr(0, 8)},
        {"PNG cut inside the header", png.substr(0, 20)},
        {"PNG cut inside the image data", png.substr(0, png.size() / 2)},
        {"PNG of width 0", Patched(png, 16, std::string(4, '\0'))},
        {"PNG of an unknown colour type", Patched(png, 25, "\x05")},
        {"PNG claiming more pixels than its data holds", Patched(png, 16, std::string("\0\0\x01\0", 4))},
        {"JPEG start marker only", jpeg.substr(0, 3)},
        {"JPEG cut after its headers", jpeg.substr(0, jpeg.size() / 4)},
        {"BMP cut inside its header", bmp.substr(0, 30)},
        // 1,000,000 x 1,000,000: too many bytes to address.
        {"BMP of an impossible size", Patched(bmp, 18, std::string("\x40\x42\x0F\0\x40\x42\x0F\0", 8))},
    };
}

class DamagedImageTest : public ::testing::TestWithParam<DamageCase>
{};

TEST_P(DamagedImageTest, GivesNullAndLeavesNothingBehind)
{
    const std::string& bytes = GetParam().bytes;
    const leakprobe::Snapshot before = CountLive();
    TImageInfo* image = DecodeImage(bytes.data(), bytes.size(), 0);
    const leakprobe::Snapshot after = CountLive();
    EXPECT_EQ(image, nullptr);
    CRenderEngine::FreeImage(image);
    EXPECT_EQ(after.heapBlocks, before.heapBlocks);
    EXPECT_EQ(after.dibSections, before.dibSections);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DamagedImageTest, ::testing::ValuesIn(DamageCases()));

TEST(DecodeImage, NullDataGivesNull)
{
    EXPECT_EQ(DecodeImage(nullptr, 100, 0), nullptr);
}

// Every load frees what it allocated on the way: a loaded picture holds one
// DIB section and one record, and FreeImage returns both.
TEST_F(GeneratedImageTest, LoadAndFreeLeaveNothingBehind)
{
    const leakprobe::Snapshot before = CountLive();
    TImageInfo* image = CRenderEngine::LoadImage(L"pattern_rgba8_interlaced.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(leakprobe::LiveDibSections(), before.dibSections + 1);
    const HBITMAP bitmap = image->hBitmap;
    CRenderEngine::FreeImage(image);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_TRUE(CountLive() == before);
}

TEST(LeakProbe, SeesAllocationsAndDibSections)
{
    const leakprobe::Snapshot before = CountLive();
    // volatile: the compiler may not drop an allocation that goes unused.
    void* volatile block = std::malloc(16);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_EQ(leakprobe::LiveHeapBlocks(), before.heapBlocks + 1);
    EXPECT_EQ(leakprobe::LiveDibSections(), before.dibSections + 1);
    std::free(block);
    DeleteObject(dib);
    EXPECT_TRUE(CountLive() == before);
}

// --------------------------------------------------------------- freeing

TEST(FreeImage, IgnoresNull)
{
    CRenderEngine::FreeImage(nullptr);
}

TEST(FreeImage, FreesARecordWithoutBitmap)
{
    const leakprobe::Snapshot before = CountLive();
    CRenderEngine::FreeImage(new TImageInfo);
    EXPECT_TRUE(CountLive() == before);
}

// --------------------------------------------------------------- fuzz

// Random damage to pictures of every format: a decode either fails or gives
// a picture of consistent size; nothing crashes and nothing is left behind.
TEST(ImageFuzz, DamagedBytesNeverCrashOrLeak)
{
    std::vector<std::string> seeds;
    for (const wchar_t* name :
         {L"rgba8.png", L"palette_trns.png", L"pattern_rgba8_interlaced.png", L"pattern_palette2_interlaced.png",
          L"rgba16.png", L"grey1.png", L"solid.jpg", L"bgr24.bmp", L"binary_alpha.gif"})
        seeds.push_back(Generated(name));
    const std::vector<std::string> tokens = {
        "\x89PNG\r\n\x1a\n", "IHDR",     "IDAT",     "IEND",     "PLTE",     "tRNS",   std::string("\0\0\0\0", 4),
        "\xFF\xFF\xFF\xFF",  "\xFF\xD8", "\xFF\xC0", "\xFF\xC4", "\xFF\xDA", "GIF89a", "BM"};
    // A fixed number of pictures rather than a time budget: some damaged
    // headers make the decoder allocate and clear very large outputs before
    // it finds the data short, so the rate varies too much with the load.
    constexpr int kPictures = 300;
    int decoded = 0;
    const int runs = testsupport::RunWithin(std::chrono::minutes(5), kPictures, 20240601, [&](uint32_t seed) {
        testsupport::Mutator mutator(seed, tokens);
        const std::string bytes = mutator.Mutate(seeds[seed % seeds.size()]);
        const leakprobe::Snapshot before = CountLive();
        TImageInfo* image = DecodeImage(bytes.data(), bytes.size(), 0xFFFF00FF);
        const bool consistent =
            image == nullptr ||
            (image->nX > 0 && image->nY > 0 && ReadPixels(*image).size() == static_cast<size_t>(image->nX) * image->nY);
        decoded += image != nullptr;
        CRenderEngine::FreeImage(image);
        const leakprobe::Snapshot after = CountLive();
        EXPECT_TRUE(consistent) << "seed " << seed;
        EXPECT_EQ(after.heapBlocks, before.heapBlocks) << "seed " << seed;
        EXPECT_EQ(after.dibSections, before.dibSections) << "seed " << seed;
        return consistent && after == before;
    });
    EXPECT_EQ(kPictures, runs);
    EXPECT_GT(decoded, 0);
    std::cout << runs << " damaged pictures, " << decoded << " of them still decodable\n";
}

} // namespace
