// Icons converted through GDI+: opaque pictures composed over black.
#include "tests/render/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <gdiplus.h>

using namespace Veneer;
using namespace imagetest;

namespace {

// Width and height differ, so a swap of the two would fail the size checks.
const int kWidth = 16;
const int kHeight = 12;

// GDI+ runs for the suite, as a label control keeps it running in the client.
class IconImageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&s_token, &input, nullptr), Gdiplus::Ok);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_token); }

    // An alpha icon whose colour pixels are given as 0xAARRGGBB (straight
    // alpha, as icons store them), all marked opaque in the AND mask.
    static HICON MakeIcon(uint32_t leftHalf, uint32_t rightHalf)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        // The negative height makes the rows top-down, so row y starts at pixels[y * kWidth].
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        ICONINFO icon = {};
        icon.fIcon = TRUE;
        icon.hbmColor = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<uint32_t*>(bits);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[y * kWidth + x] = x < kWidth / 2 ? leftHalf : rightHalf;
        // A zero AND bit means the pixel is drawn. CreateBitmap reads word-aligned rows, here 2
        // bytes each or 24 in all, which the 72 zero bytes more than cover.
        const std::vector<BYTE> opaque(static_cast<size_t>(kWidth / 8 + 1) * kHeight * 2, 0);
        icon.hbmMask = CreateBitmap(kWidth, kHeight, 1, 1, opaque.data());
        HICON result = CreateIconIndirect(&icon);
        // CreateIconIndirect copies both bitmaps, so they are deleted here; the caller owns the
        // icon and must call DestroyIcon.
        DeleteObject(icon.hbmColor);
        DeleteObject(icon.hbmMask);
        return result;
    }

    // The converted bitmap read back as 32-bit top-down rows.
    static std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        HDC dc = GetDC(nullptr);
        // The negative height asks for top-down rows whichever way the bitmap stores them. A
        // failed GetDIBits returns 0 rows, which the caller sees as an empty vector.
        const int rows = GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        return rows == height ? pixels : std::vector<uint32_t>();
    }

    // Static because suite setup and teardown are: startup fills the token and shutdown hands it
    // back.
    static ULONG_PTR s_token;
};

ULONG_PTR IconImageTest::s_token = 0;

TEST_F(IconImageTest, GivesAnOpaqueBitmapOfTheIconsSize)
{
    HICON icon = MakeIcon(0xFF112233, 0xFFC08040);
    ASSERT_NE(icon, nullptr);
    const ImagePtr image(CRenderEngine::LoadImageFromHICON(icon));
    // The icon goes before the image is examined, so the checks also show that the image does not
    // depend on it.
    DestroyIcon(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->nX, kWidth);
    EXPECT_EQ(image->nY, kHeight);
    EXPECT_FALSE(image->alphaChannel);
    EXPECT_TRUE(image->sResType.IsEmpty());
    EXPECT_EQ(image->dwMask, 0u);
    const std::vector<uint32_t> pixels = BitmapPixels(image->hBitmap, kWidth, kHeight);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
    // The first pixel comes from the left half, the last from the right; the mask drops the top
    // byte, leaving the colour.
    EXPECT_EQ(pixels.front() & 0xFFFFFF, 0x112233u);
    EXPECT_EQ(pixels.back() & 0xFFFFFF, 0xC08040u);
}

TEST_F(IconImageTest, ComposesTranslucentPixelsOverBlack)
{
    HICON icon = MakeIcon(0x80FF0000, 0x00FFFFFF);
    ASSERT_NE(icon, nullptr);
    const ImagePtr image(CRenderEngine::LoadImageFromHICON(icon));
    DestroyIcon(icon);
    ASSERT_NE(image, nullptr);
    const std::vector<uint32_t> pixels = BitmapPixels(image->hBitmap, kWidth, kHeight);
    ASSERT_FALSE(pixels.empty());
    // Over black a channel becomes value * alpha / 255: 0xFF * 0x80 / 255 is 0x80, with 1 allowed
    // for rounding.
    EXPECT_NEAR(static_cast<int>(pixels.front() >> 16 & 0xFF), 0x80, 1);
    EXPECT_EQ(pixels.front() & 0xFFFF, 0u);
    // White at alpha 0 adds nothing, so black remains.
    EXPECT_EQ(pixels.back() & 0xFFFFFF, 0u);
}

TEST_F(IconImageTest, NoIconGivesNull)
{
    EXPECT_EQ(CRenderEngine::LoadImageFromHICON(nullptr), nullptr);
    // A destroyed handle is not null yet no longer names an icon, so this covers a second way to
    // fail.
    HICON icon = MakeIcon(0xFF000000, 0xFF000000);
    DestroyIcon(icon);
    EXPECT_EQ(CRenderEngine::LoadImageFromHICON(icon), nullptr);
}

TEST_F(IconImageTest, FreeImageDeletesTheBitmap)
{
    HICON icon = MakeIcon(0xFF010203, 0xFF010203);
    TImageInfo* image = CRenderEngine::LoadImageFromHICON(icon);
    DestroyIcon(icon);
    ASSERT_NE(image, nullptr);
    // Copied out so that the handle can still be queried after image is given up.
    const HBITMAP bitmap = image->hBitmap;
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    CRenderEngine::FreeImage(image);
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(bitmap), 0u);
}

} // namespace
