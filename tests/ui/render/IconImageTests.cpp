// Icons converted to pictures that keep their transparency: drawn over any
// background they look as the system draws the icon itself.
#include "tests/ui/render/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Veneer;
using namespace imagetest;

namespace {

const int kWidth = 16;
const int kHeight = 12;

// Rows of a 1-bit mask are padded to 16 bits.
const int kMaskStride = (kWidth + 15) / 16 * 2;

// An icon whose colour pixels are given as 0xAARRGGBB (straight alpha, as
// icons store them) for the left and the right half. maskRight marks the
// right half transparent in the AND mask, which is what an icon without an
// alpha channel is transparent by.
HICON MakeIcon(uint32_t leftHalf, uint32_t rightHalf, bool maskRight = false)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    ICONINFO icon = {};
    icon.fIcon = TRUE;
    icon.hbmColor = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = x < kWidth / 2 ? leftHalf : rightHalf;
    std::vector<BYTE> mask(static_cast<size_t>(kMaskStride) * kHeight, 0);
    if (maskRight) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = kWidth / 2; x < kWidth; ++x)
                mask[y * kMaskStride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
    icon.hbmMask = CreateBitmap(kWidth, kHeight, 1, 1, mask.data());
    HICON result = CreateIconIndirect(&icon);
    DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
    return result;
}

// A monochrome icon: the AND mask above the XOR mask in one bitmap; the
// left half is white, the right half transparent.
HICON MakeMonochromeIcon()
{
    std::vector<BYTE> masks(static_cast<size_t>(kMaskStride) * kHeight * 2, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            if (x >= kWidth / 2) masks[y * kMaskStride + x / 8] |= bit;
            else masks[(kHeight + y) * kMaskStride + x / 8] |= bit;
        }
    }
    ICONINFO icon = {};
    icon.fIcon = TRUE;
    icon.hbmMask = CreateBitmap(kWidth, kHeight * 2, 1, 1, masks.data());
    HICON result = CreateIconIndirect(&icon);
    DeleteObject(icon.hbmMask);
    return result;
}

// A 32-bit top-down surface filled with one colour, to draw on.
class Surface
{
public:
    explicit Surface(uint32_t colour)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_pixels = static_cast<uint32_t*>(bits);
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
        std::fill(m_pixels, m_pixels + kWidth * kHeight, colour);
    }
    ~Surface()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC Dc() const { return m_dc; }
    uint32_t At(int x, int y) const
    {
        GdiFlush();
        return m_pixels[y * kWidth + x] & 0xFFFFFF;
    }

private:
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_pixels = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

int ChannelDistance(uint32_t a, uint32_t b)
{
    int distance = 0;
    for (int shift = 0; shift < 24; shift += 8)
        distance =
            std::max(distance, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return distance;
}

struct IconCase
{
    const char* what;
    HICON (*make)();
    bool translucent;
};

const IconCase kIcons[] = {
    {"opaque 32-bit", [] { return MakeIcon(0xFF112233, 0xFFC08040); }, false},
    {"alpha channel", [] { return MakeIcon(0x80FF0000, 0x00FFFFFF); }, true},
    {"soft alpha edge", [] { return MakeIcon(0x40206080, 0xC0F0E0D0); }, true},
    {"mask without alpha", [] { return MakeIcon(0x00336699, 0x00000000, true); }, true},
    {"monochrome", MakeMonochromeIcon, true},
};

TEST(IconImage, GivesAPictureOfTheIconsSize)
{
    for (const IconCase& c : kIcons) {
        SCOPED_TRACE(c.what);
        HICON icon = c.make();
        ASSERT_NE(icon, nullptr);
        const ImagePtr image(CRenderEngine::LoadImageFromHICON(icon));
        DestroyIcon(icon);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->nX, kWidth);
        EXPECT_EQ(image->nY, kHeight);
        EXPECT_EQ(image->alphaChannel, c.translucent);
        EXPECT_TRUE(image->sResType.IsEmpty());
        EXPECT_EQ(image->dwMask, 0u);
        EXPECT_EQ(ReadPixels(*image).size(), static_cast<size_t>(kWidth * kHeight));
    }
}

// Premultiplied: a red at half opacity keeps half its red, a transparent
// pixel keeps nothing, and an opaque one is as the icon has it.
TEST(IconImage, KeepsTheAlphaChannelPremultiplied)
{
    HICON icon = MakeIcon(0x80FF0000, 0x00FFFFFF);
    const ImagePtr image(CRenderEngine::LoadImageFromHICON(icon));
    DestroyIcon(icon);
    ASSERT_NE(image, nullptr);
    const std::vector<uint32_t> pixels = ReadPixels(*image);
    ASSERT_FALSE(pixels.empty());
    EXPECT_NEAR(static_cast<int>(pixels.front() >> 24), 0x80, 2);
    EXPECT_NEAR(static_cast<int>(pixels.front() >> 16 & 0xFF), 0x80, 2);
    EXPECT_EQ(pixels.front() & 0xFFFF, 0u);
    EXPECT_EQ(pixels.back(), 0u);

    icon = MakeIcon(0xFF112233, 0xFFC08040);
    const ImagePtr opaque(CRenderEngine::LoadImageFromHICON(icon));
    DestroyIcon(icon);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(ReadPixels(*opaque).front(), 0xFF112233u);
}

// The picture drawn as the toolkit draws it looks as the icon drawn by the
// system over the same background, on dark and light ground alike.
TEST(IconImage, DrawsAsTheSystemDrawsTheIcon)
{
    const RECT all = {0, 0, kWidth, kHeight};
    for (const IconCase& c : kIcons) {
        for (uint32_t background : {0x204060u, 0xF0E8D0u, 0x000000u}) {
            SCOPED_TRACE(testing::Message() << c.what << " over " << std::hex << background);
            HICON icon = c.make();
            const ImagePtr image(CRenderEngine::LoadImageFromHICON(icon));
            ASSERT_NE(image, nullptr);
            Surface drawn(background);
            CRenderEngine::DrawImage(drawn.Dc(), image->hBitmap, all, all, all, RECT{}, image->alphaChannel, 255, false,
                                     false, false);
            Surface system(background);
            ASSERT_TRUE(DrawIconEx(system.Dc(), 0, 0, icon, kWidth, kHeight, 0, nullptr, DI_NORMAL));
            DestroyIcon(icon);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_LE(ChannelDistance(drawn.At(x, y), system.At(x, y)), 2)
                        << x << "," << y << ": " << std::hex << drawn.At(x, y) << " " << system.At(x, y);
            }
        }
    }
}

TEST(IconImage, NoIconGivesNull)
{
    EXPECT_EQ(CRenderEngine::LoadImageFromHICON(nullptr), nullptr);
    HICON icon = MakeIcon(0xFF000000, 0xFF000000);
    DestroyIcon(icon);
    EXPECT_EQ(CRenderEngine::LoadImageFromHICON(icon), nullptr);
}

TEST(IconImage, FreeImageDeletesTheBitmap)
{
    HICON icon = MakeIcon(0xFF010203, 0xFF010203);
    TImageInfo* image = CRenderEngine::LoadImageFromHICON(icon);
    DestroyIcon(icon);
    ASSERT_NE(image, nullptr);
    const HBITMAP bitmap = image->hBitmap;
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    CRenderEngine::FreeImage(image);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
}

// Nothing of the two drawings the conversion makes is left behind.
TEST(IconImage, LeavesNoBitmapsBehind)
{
    HICON icon = MakeIcon(0x80FF0000, 0xFF00FF00);
    CRenderEngine::FreeImage(CRenderEngine::LoadImageFromHICON(icon));
    const leakprobe::Snapshot before = CountLive();
    for (int i = 0; i < 20; ++i) CRenderEngine::FreeImage(CRenderEngine::LoadImageFromHICON(icon));
    const leakprobe::Snapshot after = CountLive();
    DestroyIcon(icon);
    EXPECT_EQ(after.dibSections, before.dibSections);
    EXPECT_EQ(after.heapBlocks, before.heapBlocks);
}

} // namespace
