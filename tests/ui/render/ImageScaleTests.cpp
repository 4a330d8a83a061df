// Pictures drawn at a window's scale: a nine-part picture at 150 % and
// 200 % against the 100 % render scaled the same way, transparent edges
// that stay clean, and the resampling itself. What is drawn is written to
// drawing_output to be looked at.
#include "tests/support/DrawingTestSupport.h"
#include "ui/base/GdiObjects.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/ImageResample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Veneer;
using namespace drawingtest;

namespace {

struct ScaleCanvas
{
    explicit ScaleCanvas(UINT dpi, int width, int height, uint32_t fill)
        : scale(dpi),
          canvas(scale.Scale(width), scale.Scale(height), fill)
    {
        manager.SetDpi(dpi);
    }

    bool Draw(const wchar_t* descriptor)
    {
        const RECT item = {0, 0, canvas.Width(), canvas.Height()};
        return CRenderEngine::DrawImageString(canvas.Dc(), &manager, item, item, descriptor, nullptr);
    }

    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) pixels.push_back(canvas.At(x, y));
        }
        return pixels;
    }

    CDpiScale scale;
    Canvas canvas;
    CPaintManagerUI manager;
};

// The pixels of source resampled to width x height, top row first; empty
// when no bitmap came back.
std::vector<uint32_t> Resampled(HBITMAP source, int width, int height)
{
    const CBitmap resampled(ResamplePremultiplied(source, width, height, true));
    DIBSECTION section = {};
    if (!resampled || ::GetObjectW(resampled.Get(), sizeof(section), &section) != static_cast<int>(sizeof(section)))
        return {};
    if (section.dsBm.bmWidth != width || std::abs(section.dsBm.bmHeight) != height) return {};
    const auto* bits = static_cast<const uint32_t*>(section.dsBm.bmBits);
    return std::vector<uint32_t>(bits, bits + static_cast<size_t>(width) * height);
}

int LargestChannelDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest =
            std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

class SkinPictureScaleTest : public ::testing::TestWithParam<UINT>
{
protected:
    void SetUp() override { CPaintManagerUI::SetResourcePath(L"" SKIN_DIR); }
    void TearDown() override { CPaintManagerUI::SetResourcePath(L""); }

    ScopedMsimg32 blend{ScopedMsimg32::System()};
};

// The scaled render and the unscaled one resampled to the same size differ
// only by filtering: in the corners, kept at their scaled size, and along
// the stretched middle.
TEST_P(SkinPictureScaleTest, NinePartMatchesTheUnscaledRenderScaled)
{
    constexpr int kWidth = 160;
    constexpr int kHeight = 120;
    const wchar_t* const descriptor = L"file='PlayGameBg.png' corner='4,32,4,4' mask='0xffff00ff'";
    ScaleCanvas unscaled(96, kWidth, kHeight, 0xFF808080);
    ASSERT_TRUE(unscaled.Draw(descriptor));
    ScaleCanvas scaled(GetParam(), kWidth, kHeight, 0xFF808080);
    ASSERT_TRUE(scaled.Draw(descriptor));
    const std::wstring name = L"scaled_nine_part_" + std::to_wstring(scaled.scale.Percent());
    scaled.canvas.SavePng(name + L".png");

    const int width = scaled.canvas.Width();
    const int height = scaled.canvas.Height();
    const CBitmap source(MakeBitmap(kWidth, kHeight, unscaled.Pixels()));
    const std::vector<uint32_t> reference = Resampled(source.Get(), width, height);
    ASSERT_EQ(static_cast<size_t>(width) * height, reference.size());

    std::vector<uint32_t> opaque = reference;
    for (uint32_t& pixel : opaque) pixel |= 0xFF000000;
    WritePng(OutputDir() + L"/" + name + L"_reference.png", width, height, opaque);
    const std::vector<uint32_t> actual = scaled.Pixels();
    int distant = 0;
    long long total = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        const int difference = LargestChannelDifference(actual[i], reference[i]);
        total += difference;
        if (difference > 48) ++distant;
    }
    std::printf("%d%%: mean difference %.2f, %d of %zu pixels differ by more than 48\n", scaled.scale.Percent(),
                static_cast<double>(total) / static_cast<double>(actual.size()), distant, actual.size());
    EXPECT_LT(total / static_cast<long long>(actual.size()), 2) << "mean difference";
    EXPECT_LT(distant * 100, static_cast<int>(actual.size())) << distant << " pixels far off";
}

INSTANTIATE_TEST_SUITE_P(Scales, SkinPictureScaleTest, ::testing::Values(144u, 192u));

// A white opaque square on transparency, drawn scaled over white: averaging
// with the transparent pixels around it must not bring in their black.
TEST(PictureScaleTest, TransparentEdgesStayClean)
{
    constexpr int kSize = 12;
    std::vector<uint32_t> pixels(kSize * kSize, 0);
    for (int y = 3; y < 9; ++y) {
        for (int x = 3; x < 9; ++x) pixels[y * kSize + x] = 0xFFFFFFFF;
    }
    for (const UINT dpi : {120u, 144u, 168u, 192u}) {
        ScaleCanvas scaled(dpi, 40, 40, 0xFFFFFFFF);
        ASSERT_NE(nullptr, scaled.manager.AddImage(L"square", MakeBitmap(kSize, kSize, pixels), kSize, kSize, true));
        ASSERT_TRUE(scaled.Draw(L"file='square' dest='4,4,16,16'"));
        for (int y = 0; y < scaled.canvas.Height(); ++y) {
            for (int x = 0; x < scaled.canvas.Width(); ++x) {
                ASSERT_TRUE(Near(scaled.canvas.At(x, y), 0xFFFFFFFF, 2)) << dpi << " at " << x << "," << y;
            }
        }

        // Over black the square shows, and its edge pixels are grey only as
        // far as they are partly covered: never darker than their coverage.
        scaled.canvas.Fill(0xFF000000);
        ASSERT_TRUE(scaled.Draw(L"file='square' dest='4,4,16,16'"));
        const RECT square = scaled.scale.Scale(RECT{7, 7, 13, 13});
        const RECT inside = {square.left + 1, square.top + 1, square.right - 1, square.bottom - 1};
        EXPECT_EQ(0, scaled.canvas.CountNot(inside, 0xFFFFFFFF)) << dpi;
        for (int x = 0; x < scaled.canvas.Width(); ++x) {
            const uint32_t pixel = scaled.canvas.At(x, (square.top + square.bottom) / 2);
            EXPECT_TRUE(NearRgb(pixel, (pixel & 0xFF) * 0x010101u | 0xFF000000u, 0)) << dpi << " " << Hex(pixel);
        }
    }
}

// Red above blue, in the bitmap kinds a caller may register with AddImage:
// the decoder's top-down DIB section, a bottom-up one, and a device bitmap.
HBITMAP RedOverBlue(const char* kind, int width, int height)
{
    const std::string which(kind);
    HBITMAP bitmap = nullptr;
    if (which == "device") {
        const CWindowDc screen(nullptr);
        bitmap = ::CreateCompatibleBitmap(screen.Get(), width, height);
    } else {
        DWORD* bits = nullptr;
        bitmap =
            which == "bottom-up" ? CreateBottomUpDib(width, height, &bits) : CreateTopDownDib(width, height, &bits);
    }
    if (bitmap == nullptr) return nullptr;
    const CDc dc = CDc::CompatibleWith(nullptr);
    CSelectObject select(dc.Get(), bitmap);
    const RECT top = {0, 0, width, height / 2};
    const RECT bottom = {0, height / 2, width, height};
    ::FillRect(dc.Get(), &top, CBrush(::CreateSolidBrush(RGB(255, 0, 0))).Get());
    ::FillRect(dc.Get(), &bottom, CBrush(::CreateSolidBrush(RGB(0, 0, 255))).Get());
    return bitmap;
}

// Whatever way a registered picture is stored, it is drawn at the window's
// scale the right way up and whole: not turned over, not cut to its
// scaled source rectangle.
TEST(PictureScaleTest, RegisteredBitmapsOfEveryKindScaleWholeAndUpright)
{
    for (const char* kind : {"top-down", "bottom-up", "device"}) {
        ScaleCanvas scaled(192, 40, 40, 0xFFFFFFFF);
        HBITMAP bitmap = RedOverBlue(kind, 10, 10);
        ASSERT_NE(nullptr, bitmap) << kind;
        ASSERT_NE(nullptr, scaled.manager.AddImage(L"flag", bitmap, 10, 10, false)) << kind;
        ASSERT_TRUE(scaled.Draw(L"file='flag' dest='0,0,20,20'")) << kind;
        // 40 x 40 device pixels: red rows 0-19, blue rows 20-39.
        EXPECT_TRUE(NearRgb(scaled.canvas.At(20, 2), 0xFFFF0000, 8)) << kind << " " << Hex(scaled.canvas.At(20, 2));
        EXPECT_TRUE(NearRgb(scaled.canvas.At(20, 37), 0xFF0000FF, 8)) << kind << " " << Hex(scaled.canvas.At(20, 37));
        EXPECT_TRUE(NearRgb(scaled.canvas.At(37, 37), 0xFF0000FF, 8)) << kind << " " << Hex(scaled.canvas.At(37, 37));
        EXPECT_TRUE(NearRgb(scaled.canvas.At(60, 60), 0xFFFFFFFF, 0)) << kind << " drew beyond its place";

        // The source rectangle is the picture's: its red half, stretched.
        scaled.canvas.Fill(0xFFFFFFFF);
        ASSERT_TRUE(scaled.Draw(L"file='flag' source='0,0,10,5' dest='0,0,20,20'")) << kind;
        // (Its last rows blend into the blue below them, as filtering does.)
        EXPECT_TRUE(NearRgb(scaled.canvas.At(20, 30), 0xFFFF0000, 8)) << kind << " " << Hex(scaled.canvas.At(20, 30));
    }
}

struct ResampleCase
{
    const char* label;
    int width;
    int height;
};

// A picture of one premultiplied colour stays that colour at every size,
// growing or shrinking.
TEST(PictureResampleTest, OneColourStaysOneColour)
{
    const uint32_t colour = Premultiply(0x80FF8040);
    const ResampleCase cases[] = {{"grows", 15, 9}, {"shrinks", 4, 3}, {"one pixel", 1, 1}, {"mixed", 20, 2}};
    const CBitmap source(MakeSolidBitmap(10, 6, colour));
    for (const ResampleCase& c : cases) {
        const std::vector<uint32_t> pixels = Resampled(source.Get(), c.width, c.height);
        ASSERT_EQ(static_cast<size_t>(c.width) * c.height, pixels.size()) << c.label;
        for (const uint32_t pixel : pixels) ASSERT_TRUE(Near(colour, pixel, 1)) << c.label << " " << Hex(pixel);
    }
}

// Halving averages each 2 x 2 block exactly.
TEST(PictureResampleTest, HalvingAveragesBlocks)
{
    const std::vector<uint32_t> pixels = {0xFF000000, 0xFFFFFFFF, 0x00000000, 0xFF204060,
                                          0xFF000000, 0xFFFFFFFF, 0x00000000, 0xFF204060};
    const CBitmap source(MakeBitmap(4, 2, pixels));
    const std::vector<uint32_t> halved = Resampled(source.Get(), 2, 1);
    ASSERT_EQ(2u, halved.size());
    EXPECT_EQ(0xFF808080u, halved[0]) << Hex(halved[0]);
    EXPECT_EQ(0x80102030u, halved[1]) << Hex(halved[1]);
}

} // namespace
