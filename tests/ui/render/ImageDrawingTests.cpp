// Drawing bitmaps: the copy and blend paths, nine parts, tiles, holes and
// fades, limited to the paint rectangle, through msimg32's AlphaBlend and
// through the built-in blend alike.
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/LeakProbe.h"

#include <gtest/gtest.h>

#include <random>

using namespace Veneer;
using namespace drawingtest;

namespace {

// Draws small generated bitmaps onto a canvas through CRenderEngine::DrawImage and compares the
// pixels with colours computed independently. Fixtures derived from BothPaths run each of their
// tests twice, once with the system blend functions and once with the built-in ones, and the
// BuiltInBlend tests set the two results side by side. Exact comparisons are used where pixels are
// copied or replaced, and tolerant ones where blending rounds or stretching may lose the alpha
// byte. The last tests cover refused rectangles, the lookup of the system functions and null
// arguments.
const uint32_t kWhite = 0xFFFFFFFF;
// With no corners the whole destination is the middle part, so the picture is drawn as one piece.
const RECT kNoCorner = {};

// Nine regions of a 6 x 6 picture, 2 x 2 each, in reading order.
const uint32_t kRegionColors[9] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF,
                                   0xFFFF00FF, 0xFF800000, 0xFF008000, 0xFF000080};

// Integer division by 2 maps each pixel to its region: (5, 3) gives row 1, column 2, index 5. The
// caller owns the bitmap.
HBITMAP MakeRegionBitmap()
{
    std::vector<uint32_t> pixels(36);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) pixels[y * 6 + x] = kRegionColors[(y / 2) * 3 + x / 2];
    }
    return MakeBitmap(6, 6, pixels);
}

// The region colour expected at (x, y) of a 30 x 20 destination at (0, 0)
// drawn from the region picture with 2-pixel corners.
uint32_t RegionAt(int x, int y)
{
    // The limits are the 2-pixel corners measured from each side: 30 - 2 = 28 and 20 - 2 = 18. The
    // point (15, 10) is in column 1 and row 1, so it has colour 4, the middle.
    const int column = x < 2 ? 0 : (x < 28 ? 1 : 2);
    const int row = y < 2 ? 0 : (y < 18 ? 1 : 2);
    return kRegionColors[row * 3 + column];
}

// Owns one GDI bitmap and deletes it at the end of the scope, also when an ASSERT leaves the test
// early. Copying is forbidden because two holders would delete the same handle. The bitmap must no
// longer be selected into a device context by then, or DeleteObject fails.
struct BitmapHolder
{
    explicit BitmapHolder(HBITMAP bitmap)
        : handle(bitmap)
    {}
    ~BitmapHolder() { DeleteObject(handle); }
    BitmapHolder(const BitmapHolder&) = delete;
    BitmapHolder& operator=(const BitmapHolder&) = delete;
    HBITMAP handle;
};

// ---- Copying: pictures without alpha and without fade.

TEST(OpaqueImage, AtItsOwnSizeCopiesOnlyThePaintArea)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 10; ++y) {
        // Red holds x and green holds y, so every pixel is unique and a shift by one in either
        // direction is caught.
        for (int x = 0; x < 20; ++x) pixels.push_back(0xFF000000 | x << 16 | y << 8 | 0x55);
    }
    BitmapHolder bitmap(MakeBitmap(20, 10, pixels));
    Canvas canvas(40, 30);
    // Destination and source both measure 17 x 8, so no scaling is involved.
    const RECT dest = {5, 5, 22, 13};
    const RECT source = {3, 2, 20, 10};
    const RECT paint = {10, 7, 30, 30};
    CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, dest, paint, source, kNoCorner, false, 255, false, false,
                             false);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The intersection of dest and paint: x from 10 to 21 and y from 7 to 12.
            const bool inside = x >= 10 && x < 22 && y >= 7 && y < 13;
            // Undoes the destination offset and adds the source offset. Canvas (10, 7) comes from
            // picture (8, 4), which shows that cutting to the paint area must move the source
            // start as well.
            const uint32_t expected = inside ? pixels[(y - 5 + 2) * 20 + (x - 5 + 3)] : kWhite;
            ASSERT_EQ(Hex(expected), Hex(canvas.At(x, y))) << x << "," << y;
        }
    }
}

// Base fixture that picks the blend functions. GoogleTest builds a new fixture for each test, and
// the choice is a member, so it is in place before the test body starts and lasts until the
// fixture is destroyed.
class BothPaths : public ::testing::TestWithParam<bool>
{
protected:
    // true: the built-in blend and gradient bands; false: msimg32.
    ScopedMsimg32 functions{GetParam() ? ScopedMsimg32::None() : ScopedMsimg32::System()};
};

// GoogleTest accepts only letters, digits and underscores in these suffixes, and they must differ
// within a suite.
std::string PathName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "BuiltIn" : "Msimg32";
}

class NinePartImage : public BothPaths
{};

// Corners keep their size, edges stretch along their length, the middle in
// both directions; blending an opaque picture gives the same colours. (A
// halftone stretch does not keep the alpha byte: pictures for layered
// windows are always blended.)
TEST_P(NinePartImage, KeepsCornersAndStretchesTheRest)
{
    // The 6 x 6 picture grows to 30 x 20 with 2-pixel corners, so the 2 x 2 middle stretches to 26
    // x 16. Each region has a single colour, so any pixel that is off means a part was placed or
    // sampled across a border.
    BitmapHolder bitmap(MakeRegionBitmap());
    for (const bool alpha : {false, true}) {
        Canvas canvas(30, 20);
        const RECT dest = {0, 0, 30, 20};
        const RECT source = {0, 0, 6, 6};
        const RECT corner = {2, 2, 2, 2};
        CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, dest, dest, source, corner, alpha, 255, false, false,
                                 false);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x)
                ASSERT_TRUE(NearRgb(RegionAt(x, y), canvas.At(x, y), 0))
                    << "alpha " << alpha << " at " << x << "," << y << ": " << Hex(canvas.At(x, y));
        }
        // Only the blended run must also deliver the right alpha byte, so the exact comparison is
        // limited to it. The file name depends on the path, which keeps the two runs from
        // overwriting each other's picture.
        if (alpha) {
            EXPECT_EQ(Hex(RegionAt(15, 10)), Hex(canvas.At(15, 10)));
            canvas.SavePng(GetParam() ? L"nine_part_builtin.png" : L"nine_part_msimg32.png");
        }
    }
}

TEST_P(NinePartImage, HoleLeavesTheMiddleUntouched)
{
    BitmapHolder bitmap(MakeRegionBitmap());
    Canvas canvas(30, 20);
    const RECT dest = {0, 0, 30, 20};
    const RECT source = {0, 0, 6, 6};
    const RECT corner = {2, 2, 2, 2};
    CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, dest, dest, source, corner, true, 255, true, false, false);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            // The middle is what remains inside the 2-pixel borders, x from 2 to 27 and y from 2
            // to 17. It must keep the canvas background while the eight parts around it are drawn.
            const bool middle = x >= 2 && x < 28 && y >= 2 && y < 18;
            ASSERT_EQ(Hex(middle ? kWhite : RegionAt(x, y)), Hex(canvas.At(x, y))) << x << "," << y;
        }
    }
}

// A part is drawn whole once it meets the paint rectangle, and not at all
// otherwise.
TEST_P(NinePartImage, DrawsOnlyThePartsThatMeetThePaintArea)
{
    BitmapHolder bitmap(MakeRegionBitmap());
    for (const bool alpha : {false, true}) {
        Canvas canvas(30, 20);
        const RECT dest = {0, 0, 30, 20};
        const RECT source = {0, 0, 6, 6};
        const RECT corner = {2, 2, 2, 2};
        // One pixel is enough to select the top left corner. All four of its pixels are expected,
        // three of them outside the paint rectangle, and none of the other eight parts.
        const RECT paint = {0, 0, 1, 1};
        CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, dest, paint, source, corner, alpha, 255, false, false,
                                 false);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                const bool leftTop = x < 2 && y < 2;
                ASSERT_EQ(Hex(leftTop ? kRegionColors[0] : kWhite), Hex(canvas.At(x, y))) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, NinePartImage, ::testing::Bool(), PathName);

class TiledImage : public BothPaths
{};

// Tiles repeat the middle unscaled; the last column and row are cut.
TEST_P(TiledImage, RepeatsTheMiddleInBothDirections)
{
    const std::vector<uint32_t> pattern = {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC, 0xFFDDEEFF, 0xFF102030};
    BitmapHolder bitmap(MakeBitmap(3, 2, pattern));
    for (const bool alpha : {false, true}) {
        Canvas canvas(16, 9);
        // The area is 10 x 5 and the tile 3 x 2: three full columns plus one pixel, two full rows
        // plus one line. It starts at (1, 1), so tiling that began at the canvas origin would be
        // out of step.
        const RECT dest = {1, 1, 11, 6};
        const RECT source = {0, 0, 3, 2};
        CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, dest, dest, source, kNoCorner, alpha, 255, false, true,
                                 true);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool inside = x >= 1 && x < 11 && y >= 1 && y < 6;
                // Subtracting 1 makes the position relative to the destination. At (10, 5) this
                // gives row 4 % 2 = 0 and column 9 % 3 = 0, the first colour again in the cut
                // corner tile.
                const uint32_t expected = inside ? pattern[((y - 1) % 2) * 3 + (x - 1) % 3] : kWhite;
                ASSERT_EQ(Hex(expected), Hex(canvas.At(x, y))) << "alpha " << alpha << " at " << x << "," << y;
            }
        }
    }
}

// xtiled alone: columns of the source's width, each stretched to the full
// height of the destination.
TEST_P(TiledImage, TilesAcrossAndStretchesDown)
{
    // A single row of three colours: across 10 pixels it repeats three times and starts a fourth,
    // while each pixel is stretched down over 7 rows. Only RGB is compared because of that
    // stretch.
    const std::vector<uint32_t> pattern = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    BitmapHolder bitmap(MakeBitmap(3, 1, pattern));
    Canvas canvas(10, 7);
    const RECT dest = {0, 0, 10, 7};
    const RECT source = {0, 0, 3, 1};
    CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, dest, dest, source, kNoCorner, false, 255, false, true, false);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_TRUE(NearRgb(pattern[x % 3], canvas.At(x, y), 0)) << x << "," << y << ": " << Hex(canvas.At(x, y));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, TiledImage, ::testing::Bool(), PathName);

// ---- Blending.

class AlphaImage : public BothPaths
{};

// Premultiplied source over the destination: s + d * (255 - a) / 255.
TEST_P(AlphaImage, BlendsPremultipliedPixels)
{
    // Half, zero, full, quarter and three-quarter opacity in one row. Zero must leave the
    // background and full must replace it.
    const std::vector<uint32_t> pixels = {Premultiply(0x80FF0000), 0x00000000, 0xFF0000FF, Premultiply(0x4000FF00),
                                          Premultiply(0xC0204060)};
    BitmapHolder bitmap(MakeBitmap(5, 1, pixels));
    Canvas canvas(5, 1, 0xFF808080);
    const RECT rc = {0, 0, 5, 1};
    CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, rc, rc, rc, kNoCorner, true, 255, false, false, false);
    // Worked for the first pixel: red is 128 + 128 * 127 / 255, about 192 or 0xC0, and green and
    // blue are 0 + 64, or 0x40. In the last one, red is 24 + 32 = 56, or 0x38.
    const uint32_t expected[5] = {0xFFC04040, 0xFF808080, 0xFF0000FF, 0xFF60A060, 0xFF385068};
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(Near(expected[x], canvas.At(x, 0))) << x << ": " << Hex(canvas.At(x, 0));
}

// fade on an opaque picture blends it with constant opacity.
TEST_P(AlphaImage, FadesAnOpaquePicture)
{
    BitmapHolder bitmap(MakeSolidBitmap(4, 4, 0xFFFFFFFF));
    Canvas canvas(8, 8, 0xFF000000);
    const RECT dest = {0, 0, 8, 8};
    const RECT source = {0, 0, 4, 4};
    CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, dest, dest, source, kNoCorner, false, 128, false, false,
                             false);
    // White at fade 128 over black gives 255 * 128 / 255 = 128, or 0x80. Opposite corners are
    // checked because the picture is also stretched to twice its size.
    EXPECT_TRUE(Near(0xFF808080, canvas.At(0, 0))) << Hex(canvas.At(0, 0));
    EXPECT_TRUE(Near(0xFF808080, canvas.At(7, 7))) << Hex(canvas.At(7, 7));
}

// Fade and per-pixel alpha multiply.
TEST_P(AlphaImage, CombinesFadeWithPixelAlpha)
{
    BitmapHolder bitmap(MakeSolidBitmap(2, 2, Premultiply(0x80FFFFFF)));
    Canvas canvas(2, 2, 0xFF000000);
    const RECT rc = {0, 0, 2, 2};
    CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, rc, rc, rc, kNoCorner, true, 128, false, false, false);
    // Premultiplied white at alpha 0x80 is 128; the fade scales it to 128 * 128 / 255, about 64 or
    // 0x40. The background adds nothing because it is black.
    EXPECT_TRUE(Near(0xFF404040, canvas.At(1, 1))) << Hex(canvas.At(1, 1));
}

// A picture flagged opaque is blended by its fade alone, whatever its alpha
// bytes say (an icon converted without alpha, say).
TEST_P(AlphaImage, IgnoresAlphaBytesOfAnOpaquePicture)
{
    BitmapHolder bitmap(MakeSolidBitmap(2, 2, 0x00FFFFFF));
    Canvas canvas(2, 2, 0xFF000000);
    const RECT rc = {0, 0, 2, 2};
    CRenderEngine::DrawImage(canvas.Dc(), bitmap.handle, rc, rc, rc, kNoCorner, false, 128, false, false, false);
    EXPECT_TRUE(NearRgb(0xFF808080, canvas.At(0, 0))) << Hex(canvas.At(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Paths, AlphaImage, ::testing::Bool(), PathName);

// The built-in blend gives what AlphaBlend gives, pixel for pixel, for
// every alpha and fade on a varied background.
TEST(BuiltInBlend, MatchesAlphaBlend)
{
    // The fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::vector<uint32_t> pixels(32 * 32);
    // AlphaBlend expects premultiplied colours, where no channel exceeds alpha; raw random values
    // would break that rule.
    for (uint32_t& pixel : pixels) pixel = Premultiply(static_cast<uint32_t>(random()));
    BitmapHolder bitmap(MakeBitmap(32, 32, pixels));
    std::vector<uint32_t> background(32 * 32);
    for (uint32_t& pixel : background) pixel = static_cast<uint32_t>(random()) | 0xFF000000;
    const RECT rc = {0, 0, 32, 32};
    for (const BYTE fade : {255, 200, 77, 1}) {
        Canvas system(32, 32);
        Canvas builtIn(32, 32);
        // Both canvases get the same opaque background by a plain copy, so any later difference
        // comes from the blend alone.
        for (Canvas* canvas : {&system, &builtIn}) {
            BitmapHolder back(MakeBitmap(32, 32, background));
            const RECT all = {0, 0, 32, 32};
            CRenderEngine::DrawImage(canvas->Dc(), back.handle, all, all, all, kNoCorner, false, 255, false, false,
                                     false);
        }
        {
            // The inner blocks limit each override to one draw, so the system functions are no
            // longer forced when the built-in path is chosen.
            ScopedMsimg32 path(ScopedMsimg32::System());
            CRenderEngine::DrawImage(system.Dc(), bitmap.handle, rc, rc, rc, kNoCorner, true, fade, false, false,
                                     false);
        }
        {
            ScopedMsimg32 path(ScopedMsimg32::None());
            CRenderEngine::DrawImage(builtIn.Dc(), bitmap.handle, rc, rc, rc, kNoCorner, true, fade, false, false,
                                     false);
        }
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                ASSERT_TRUE(Near(system.At(x, y), builtIn.At(x, y)))
                    << "fade " << int(fade) << " at " << x << "," << y << ": " << Hex(system.At(x, y)) << " vs "
                    << Hex(builtIn.At(x, y));
        }
        // One fade is enough for comparing the two results by eye.
        if (fade == 200) {
            system.SavePng(L"blend_msimg32.png");
            builtIn.SavePng(L"blend_builtin.png");
        }
    }
}

TEST(BuiltInBlend, StretchesLikeAlphaBlendOverUniformAreas)
{
    // One uniform colour makes the result independent of how each path samples while stretching 3
    // x 3 to 38 x 27, so only blending and placement are compared.
    BitmapHolder bitmap(MakeSolidBitmap(3, 3, Premultiply(0x80204080)));
    const RECT dest = {2, 3, 40, 30};
    const RECT source = {0, 0, 3, 3};
    Canvas system(48, 32);
    Canvas builtIn(48, 32);
    {
        ScopedMsimg32 path(ScopedMsimg32::System());
        CRenderEngine::DrawImage(system.Dc(), bitmap.handle, dest, dest, source, kNoCorner, true, 255, false, false,
                                 false);
    }
    {
        ScopedMsimg32 path(ScopedMsimg32::None());
        CRenderEngine::DrawImage(builtIn.Dc(), bitmap.handle, dest, dest, source, kNoCorner, true, 255, false, false,
                                 false);
    }
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) ASSERT_TRUE(Near(system.At(x, y), builtIn.At(x, y))) << x << "," << y;
    }
    // Column 1 lies just left of the destination and must stay untouched. At column 2 the
    // premultiplied colour (16, 32, 64) is added to 255 * 127 / 255 = 127, giving 143, 159 and
    // 191, or 0x8F9FBF.
    EXPECT_EQ(Hex(kWhite), Hex(builtIn.At(1, 3)));
    EXPECT_TRUE(Near(0xFF8F9FBF, builtIn.At(2, 3))) << Hex(builtIn.At(2, 3));
}

TEST(BuiltInBlend, RefusesEmptyRectanglesAndLeavesNoBitmaps)
{
    BitmapHolder bitmap(MakeSolidBitmap(4, 4, 0x80808080));
    Canvas canvas(4, 4);
    HDC source = CreateCompatibleDC(canvas.Dc());
    HGDIOBJ old = SelectObject(source, bitmap.handle);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Taken after the canvas, bitmap and device context exist, so the later count shows only what
    // the blend calls leave behind.
    const leakprobe::Snapshot before = leakprobe::Take();
    // A zero destination width and a negative source height must both be refused, and the canvas
    // must still be white afterwards.
    EXPECT_FALSE(BuiltInAlphaBlend(canvas.Dc(), 0, 0, 0, 4, source, 0, 0, 4, 4, blend));
    EXPECT_FALSE(BuiltInAlphaBlend(canvas.Dc(), 0, 0, 4, 4, source, 0, 0, 4, -1, blend));
    EXPECT_EQ(Hex(kWhite), Hex(canvas.At(0, 0)));
    EXPECT_TRUE(BuiltInAlphaBlend(canvas.Dc(), 0, 0, 4, 4, source, 0, 0, 4, 4, blend));
    // Half-transparent white over white stays white: 128 + 255 * 127 / 255 = 255. A rounding error
    // of one step is allowed.
    EXPECT_TRUE(Near(0xFFFFFFFF, canvas.At(0, 0), 1)) << Hex(canvas.At(0, 0));
    EXPECT_EQ(before.dibSections, leakprobe::Take().dibSections);
    // The bitmap has to be deselected before its holder deletes it, because GDI does not delete a
    // bitmap that is selected into a device context.
    SelectObject(source, old);
    DeleteDC(source);
}

// AlphaBlend is taken from the msimg32.dll that a paint manager loaded.
TEST(Msimg32Lookup, FindsTheLoadedModulesExports)
{
    const CPaintManagerUI manager;
    // GetModuleHandleW finds a module without loading it, so this succeeds only if msimg32.dll is
    // already in the process. The manager must therefore be constructed first.
    HMODULE module = GetModuleHandleW(L"msimg32.dll");
    ASSERT_NE(nullptr, module);
    const TMsimg32Functions functions = LookUpMsimg32Functions();
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "AlphaBlend")),
              reinterpret_cast<void*>(functions.alphaBlend));
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "GradientFill")),
              reinterpret_cast<void*>(functions.gradientFill));
}

TEST(DrawImage, IgnoresANullBitmapOrDeviceContext)
{
    Canvas canvas(4, 4);
    const RECT rc = {0, 0, 4, 4};
    CRenderEngine::DrawImage(canvas.Dc(), nullptr, rc, rc, rc, kNoCorner, true, 255, false, false, false);
    BitmapHolder bitmap(MakeSolidBitmap(4, 4, 0xFF000000));
    CRenderEngine::DrawImage(nullptr, bitmap.handle, rc, rc, rc, kNoCorner, true, 255, false, false, false);
    // The bitmap is opaque black, so a draw that reached the canvas would be counted here.
    EXPECT_EQ(0, canvas.CountNot(rc, kWhite));
}

} // namespace
