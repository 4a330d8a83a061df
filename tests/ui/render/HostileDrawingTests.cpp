// Pictures and primitives far larger than anything that can be seen (a
// skin may place a control 2^31 pixels high): GDI and AlphaBlend are handed
// only what the device context shows, and what shows is drawn as it always
// was, whole repaints and partial ones alike.
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/TimeLimit.h"
#include "ui/render/RenderClip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Veneer;
using namespace drawingtest;

namespace {

const uint32_t kWhite = 0xFFFFFFFF;
const RECT kNoCorner = {};
const LONG kHuge = 0x7FFFFFFF;
// Destinations up to 2^31 - 1 wide are drawn (wider ones not at all).
const LONG kHalf = 0x3FFFFFFF;

// AlphaBlend that records every destination it is handed, and blends only
// those that lie within the device context's clip box.
std::vector<RECT> g_blends;

BOOL WINAPI RecordingAlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                                int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    const RECT rc = {x, y, static_cast<LONG>(static_cast<long long>(x) + width),
                     static_cast<LONG>(static_cast<long long>(y) + height)};
    g_blends.push_back(rc);
    RECT clip = {};
    GetClipBox(dest, &clip);
    if (rc.left < clip.left || rc.top < clip.top || rc.right > clip.right || rc.bottom > clip.bottom) return FALSE;
    return ScopedMsimg32::System().alphaBlend(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                                              sourceHeight, blend);
}

class HostileDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The paint manager loads msimg32.dll; the system's functions come
        // from that copy.
        ASSERT_NE(nullptr, ScopedMsimg32::System().alphaBlend);
        g_blends.clear();
    }

    // Every blend so far lay within rc.
    void ExpectBlendsWithin(const RECT& rc)
    {
        EXPECT_FALSE(g_blends.empty());
        for (const RECT& blend : g_blends) {
            EXPECT_TRUE(blend.left >= rc.left && blend.top >= rc.top && blend.right <= rc.right &&
                        blend.bottom <= rc.bottom)
                << blend.left << "," << blend.top << "," << blend.right << "," << blend.bottom;
        }
    }

    CPaintManagerUI manager;
};

struct HugeCase
{
    const char* name;
    RECT dest;
    RECT corner;
};

// A uniform translucent picture shows the same colour wherever it lands, so
// what shows of a huge destination is known.
const HugeCase kHugeCases[] = {
    {"2^31 - 1 high", {0, 0, 30, kHuge}, kNoCorner},
    {"reaching far up and down", {0, -kHalf, 30, kHalf}, kNoCorner},
    {"2^31 - 1 wide", {0, 0, kHuge, 20}, kNoCorner},
    {"huge both ways with corners", {-kHalf, -kHalf, kHalf, kHalf}, {2, 2, 2, 2}},
};

TEST_F(HostileDrawing, AlphaBlendIsHandedOnlyWhatShows)
{
    const ScopedMsimg32 recording(TMsimg32Functions{&RecordingAlphaBlend, nullptr});
    const HBITMAP bitmap = MakeSolidBitmap(6, 6, Premultiply(0x80FF0000));
    for (const HugeCase& c : kHugeCases) {
        SCOPED_TRACE(c.name);
        g_blends.clear();
        Canvas canvas(30, 20);
        const RECT all = {0, 0, 30, 20};
        CRenderEngine::DrawImage(canvas.Dc(), bitmap, c.dest, all, RECT{0, 0, 6, 6}, c.corner, true, 255, false, false,
                                 false);
        ExpectBlendsWithin(all);
        EXPECT_EQ(0, canvas.CountNot(all, canvas.At(15, 10)));
        EXPECT_TRUE(NearRgb(0xFFFF7F7F, canvas.At(15, 10), 2)) << Hex(canvas.At(15, 10));
    }
    DeleteObject(bitmap);
}

// Through the system's own AlphaBlend, which crashed inside GDI when handed
// a destination about 2^31 pixels high.
TEST_F(HostileDrawing, AControlTwoToTheThirtyOnePixelsHighDrawsItsBackground)
{
    const ScopedMsimg32 system(ScopedMsimg32::System());
    ASSERT_NE(nullptr, manager.AddImage(L"dot", MakeSolidBitmap(10, 10, Premultiply(0x80FF0000)), 10, 10, true));
    for (const HugeCase& c : kHugeCases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(30, 20);
        const RECT all = {0, 0, 30, 20};
        testsupport::RunWithinTimeLimit(std::chrono::seconds(10), c.name, [&] {
            CRenderEngine::DrawImageString(canvas.Dc(), &manager, c.dest, all, L"dot", nullptr);
        });
        EXPECT_EQ(0, canvas.CountNot(all, canvas.At(15, 10)));
        EXPECT_TRUE(NearRgb(0xFFFF7F7F, canvas.At(15, 10), 2)) << Hex(canvas.At(15, 10));
    }
}

// The built-in blend works on what shows, not on a bitmap of the whole
// destination (which could not even be made).
TEST_F(HostileDrawing, TheBuiltInBlendDrawsWhatShowsOfAHugeDestination)
{
    const ScopedMsimg32 none(ScopedMsimg32::None());
    const HBITMAP bitmap = MakeSolidBitmap(6, 6, Premultiply(0x80FF0000));
    Canvas canvas(30, 20);
    const RECT all = {0, 0, 30, 20};
    CRenderEngine::DrawImage(canvas.Dc(), bitmap, RECT{0, 0, 30, kHuge}, all, RECT{0, 0, 6, 6}, kNoCorner, true, 255,
                             false, false, false);
    EXPECT_EQ(0, canvas.CountNot(all, canvas.At(15, 10)));
    EXPECT_TRUE(NearRgb(0xFFFF7F7F, canvas.At(15, 10), 2)) << Hex(canvas.At(15, 10));
    DeleteObject(bitmap);
}

// Colour fills and gradients over huge rectangles: what shows is filled
// (a translucent gradient once needed a bitmap of the whole rectangle and
// drew nothing).
TEST_F(HostileDrawing, HugeFillsAndGradientsFillWhatShows)
{
    const RECT huge = {-kHalf, -kHalf, kHalf, kHalf};
    const RECT all = {0, 0, 30, 20};
    for (const bool system : {true, false}) {
        SCOPED_TRACE(system ? "msimg32" : "built-in");
        const ScopedMsimg32 functions(system ? ScopedMsimg32::System() : ScopedMsimg32::None());
        // GDI's own fills leave the alpha bytes 0.
        Canvas solid(30, 20);
        CRenderEngine::DrawColor(solid.Dc(), huge, 0xFF102030);
        EXPECT_EQ(0, solid.CountNot(all, 0x00102030));
        Canvas translucent(30, 20);
        CRenderEngine::DrawColor(translucent.Dc(), huge, 0x80FF0000);
        EXPECT_TRUE(NearRgb(0xFFFF7F7F, translucent.At(29, 19), 2)) << Hex(translucent.At(29, 19));
        for (const bool vertical : {true, false}) {
            Canvas gradient(30, 20);
            CRenderEngine::DrawGradient(gradient.Dc(), huge, 0x80FF0000, 0x80FF0000, vertical, 64);
            EXPECT_EQ(0, gradient.CountNot(all, gradient.At(0, 0)));
            EXPECT_TRUE(NearRgb(0xFFFF7F7F, gradient.At(0, 0), 2)) << Hex(gradient.At(0, 0));
        }
    }
}

// Outlines and lines reaching far out of sight draw what shows of them as
// one within sight does.
TEST_F(HostileDrawing, HugeOutlinesAndLinesDrawWhatShows)
{
    const RECT all = {0, 0, 30, 20};
    Canvas rect(30, 20);
    CRenderEngine::DrawRect(rect.Dc(), RECT{5, 4, kHuge, kHuge}, 2, 0xFF000000);
    Canvas expected(30, 20);
    CRenderEngine::DrawRect(expected.Dc(), RECT{5, 4, 100, 100}, 2, 0xFF000000);
    Canvas round(30, 20);
    CRenderEngine::DrawRoundRect(round.Dc(), RECT{-kHuge, 4, 25, kHuge}, 1, 6, 6, 0xFF000000);
    Canvas expectedRound(30, 20);
    CRenderEngine::DrawRoundRect(expectedRound.Dc(), RECT{-100, 4, 25, 100}, 1, 6, 6, 0xFF000000);
    Canvas line(30, 20);
    CRenderEngine::DrawLine(line.Dc(), RECT{-kHuge, 10, kHuge, 10}, 1, 0xFF000000, PS_SOLID);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(Hex(expected.At(x, y)), Hex(rect.At(x, y))) << x << "," << y;
            ASSERT_EQ(Hex(expectedRound.At(x, y)), Hex(round.At(x, y))) << x << "," << y;
            ASSERT_EQ(Hex(y == 10 ? 0x000000 : 0xFFFFFF), Hex(line.At(x, y) & 0xFFFFFF)) << x << "," << y;
        }
    }
    EXPECT_NE(0, rect.CountNot(all, kWhite));
}

// A stretched nine-part picture with alpha repainted in a small clipped
// area gives the pixels a whole repaint gives there, through AlphaBlend and
// the built-in blend. (GDI's halftone stretch of opaque pictures gives
// other pixels when clipped by itself, cut or not.)
TEST_F(HostileDrawing, APartialRepaintDrawsWhatTheWholeOneDraws)
{
    std::vector<uint32_t> pixels(13 * 11);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000 | static_cast<uint32_t>(i * 0x9E3779B1u >> 8);
    const HBITMAP bitmap = MakeBitmap(13, 11, pixels);
    const RECT dest = {1, 2, 97, 71};
    const RECT source = {0, 0, 13, 11};
    const RECT corner = {3, 2, 4, 3};
    const RECT clips[] = {{10, 10, 30, 25}, {0, 0, 7, 80}, {50, 60, 100, 80}, {33, 0, 34, 80}};
    for (const bool system : {true, false}) {
        const ScopedMsimg32 functions(system ? ScopedMsimg32::System() : ScopedMsimg32::None());
        Canvas whole(100, 80);
        CRenderEngine::DrawImage(whole.Dc(), bitmap, dest, dest, source, corner, true, 200, false, false, false);
        for (const RECT& rc : clips) {
            SCOPED_TRACE(std::string(system ? "msimg32 " : "built-in ") + std::to_string(rc.left) + "," +
                         std::to_string(rc.top));
            Canvas part(100, 80);
            {
                CRenderClip clip;
                CRenderClip::GenerateClip(part.Dc(), rc, clip);
                CRenderEngine::DrawImage(part.Dc(), bitmap, dest, rc, source, corner, true, 200, false, false, false);
            }
            for (int y = rc.top; y < rc.bottom; ++y) {
                for (int x = rc.left; x < rc.right; ++x)
                    ASSERT_EQ(Hex(whole.At(x, y)), Hex(part.At(x, y))) << x << "," << y;
            }
        }
    }
    DeleteObject(bitmap);
}

} // namespace
