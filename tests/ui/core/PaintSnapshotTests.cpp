// Snapshots of a control's painting (CRenderEngine::GenerateBitmap), and the
// picture context that image drawing shares between calls.
#include "tests/ui/core/PaintTestSupport.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/RenderEngine.h"

using namespace Veneer;
using namespace painttest;

namespace {

// The top byte is alpha. Checks on a snapshot compare only the low three bytes, so expected values
// are masked to 0x336699.
constexpr DWORD kColor = 0xFF336699;

// Owns the bitmap handle and deletes it at the end of the test. Copying is disabled because two
// copies would delete the same handle. A null handle is accepted, so a test can wrap the result
// first and assert on it afterwards.
struct Snapshot
{
    explicit Snapshot(HBITMAP handle)
        : bitmap(handle)
    {}
    ~Snapshot()
    {
        if (bitmap) ::DeleteObject(bitmap);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    DIBSECTION Info() const
    {
        // Zeroed first because GetObject fills the whole structure only for a DIB section; for
        // another kind of bitmap the header fields stay 0.
        DIBSECTION dib = {};
        ::GetObjectW(bitmap, sizeof(dib), &dib);
        return dib;
    }
    // Colour bytes at (x, y) counted from the top row.
    DWORD Rgb(int x, int y) const
    {
        const DIBSECTION dib = Info();
        // A positive height means the last row comes first in memory. With 30 rows, y = 0 reads
        // row 29 and y = 29 reads row 0.
        const LONG row = dib.dsBmih.biHeight > 0 ? dib.dsBmih.biHeight - 1 - y : y;
        const DWORD* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
        // Each pixel is one DWORD, so rows have no padding and the width serves as the stride. The
        // mask drops the alpha byte.
        return bits[static_cast<size_t>(row) * static_cast<size_t>(dib.dsBm.bmWidth) + static_cast<size_t>(x)] &
               0xFFFFFF;
    }

    HBITMAP bitmap;
};

class GenerateBitmapTest : public ::testing::Test
{
protected:
    // The control covers 50 x 30 pixels at (10, 20), well inside the 120 x 90 window.
    void SetUp() override
    {
        ASSERT_NE(nullptr, window.Open(120, 90));
        control.SetBkColor(kColor);
        control.SetPos(RECT{10, 20, 60, 50});
    }

    PaintWindow window;
    PaintProbe control;
};

TEST_F(GenerateBitmapTest, HoldsWhatTheControlPaintsInsideTheRectangle)
{
    const RECT rc = {10, 20, 60, 50};
    Snapshot snapshot(CRenderEngine::GenerateBitmap(&window.pm, &control, rc));
    ASSERT_NE(nullptr, snapshot.bitmap);
    const DIBSECTION dib = snapshot.Info();
    EXPECT_EQ(50, dib.dsBmih.biWidth);
    EXPECT_EQ(30, dib.dsBmih.biHeight) << "rows bottom-up";
    EXPECT_EQ(32, dib.dsBmih.biBitCount);
    ASSERT_NE(nullptr, dib.dsBm.bmBits);
    // These points count from the snapshot's own corner: (0, 0) is client (10, 20), and (49, 29)
    // is the last pixel of the 50 x 30 area.
    for (const POINT pt : {POINT{0, 0}, POINT{49, 0}, POINT{0, 29}, POINT{49, 29}, POINT{25, 15}})
        EXPECT_EQ(kColor & 0xFFFFFF, snapshot.Rgb(pt.x, pt.y)) << pt.x << "," << pt.y;
    // The control is painted exactly once and receives the rectangle in client coordinates, not
    // shifted to the bitmap's origin.
    ASSERT_EQ(1u, control.painted.size());
    EXPECT_TRUE(SameRect(control.painted[0], rc));
}

// The rectangle is in the window's client coordinates: a part of the
// control lands where it lies inside it.
TEST_F(GenerateBitmapTest, ARectangleLargerThanTheControlKeepsItsPlace)
{
    Snapshot snapshot(CRenderEngine::GenerateBitmap(&window.pm, &control, RECT{0, 0, 80, 60}));
    ASSERT_NE(nullptr, snapshot.bitmap);
    // Right and bottom edges are exclusive, so the control's first pixel is (10, 20) and its last
    // is (59, 49). With the rectangle starting at the origin, snapshot and client coordinates
    // agree.
    EXPECT_EQ(kColor & 0xFFFFFF, snapshot.Rgb(10, 20));
    EXPECT_EQ(kColor & 0xFFFFFF, snapshot.Rgb(59, 49));
}

struct RefusedCase
{
    const char* name;
    bool withManager;
    bool withControl;
    RECT rc;
};

// Each row spoils one condition and keeps the others valid. In the last one the width is
// 0x7FFFFFFF + 0x7FFFFFFF = 4294967294, which does not fit a signed 32-bit integer.
const RefusedCase kRefused[] = {
    {"NoManager", false, true, {0, 0, 20, 20}},
    {"NoControl", true, false, {0, 0, 20, 20}},
    {"EmptyWidth", true, true, {10, 0, 10, 20}},
    {"Inverted", true, true, {20, 20, 10, 10}},
    {"BeyondTheOrigin", true, true, {-30, -30, -10, -10}},
    {"TooLarge", true, true, {-0x7FFFFFFF, 0, 0x7FFFFFFF, 10}},
};

// Reuses the open window and the placed control, so a refusal can come only from the row's own
// values. WithParamInterface adds the parameter without a second ::testing::Test base.
class GenerateBitmapRefusalTest : public GenerateBitmapTest, public ::testing::WithParamInterface<RefusedCase>
{};

TEST_P(GenerateBitmapRefusalTest, GivesNull)
{
    const RefusedCase& c = GetParam();
    EXPECT_EQ(nullptr, CRenderEngine::GenerateBitmap(c.withManager ? &window.pm : nullptr,
                                                     c.withControl ? &control : nullptr, c.rc));
}

INSTANTIATE_TEST_SUITE_P(Cases, GenerateBitmapRefusalTest, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Both pointers and the rectangle are valid here; what the manager lacks is a window to paint for.
TEST(GenerateBitmapWithoutWindow, GivesNullForAManagerWithoutAPaintContext)
{
    CPaintManagerUI manager;
    PaintProbe control;
    control.SetPos(RECT{0, 0, 10, 10});
    EXPECT_EQ(nullptr, CRenderEngine::GenerateBitmap(&manager, &control, RECT{0, 0, 10, 10}));
}

// ---- The shared picture context

struct OwnedDib
{
    // Fills every pixel with one value. The fill is skipped if no pixel memory was returned.
    OwnedDib(int width, int height, DWORD pixel)
    {
        DWORD* bits = nullptr;
        handle = CreateTopDownDib(width, height, &bits);
        if (bits) std::fill(bits, bits + width * height, pixel);
    }
    ~OwnedDib() { ::DeleteObject(handle); }
    OwnedDib(const OwnedDib&) = delete;
    OwnedDib& operator=(const OwnedDib&) = delete;
    HBITMAP handle;
};

// An 8 x 8 white bitmap with a context to draw into it. The bitmap must be declared before the
// context: it is created first for the context to use, and destroyed last, after the context has
// gone.
struct DibCanvas
{
    DibCanvas()
        : dib(8, 8, 0xFFFFFFFF),
          dc(nullptr, dib.handle)
    {}
    // GDI may batch drawing calls, so they are flushed before the memory is read directly. Rows
    // run top-down and are 8 pixels wide: (3, 3) is element 27.
    DWORD At(int x, int y)
    {
        ::GdiFlush();
        DIBSECTION info = {};
        ::GetObjectW(dib.handle, sizeof(info), &info);
        return static_cast<const DWORD*>(info.dsBm.bmBits)[y * 8 + x];
    }
    OwnedDib dib;
    CBitmapDc dc;
};

const RECT kWhole = {0, 0, 8, 8};
const RECT kNoCorner = {};

// Source and destination are both 8 x 8, so the picture is drawn without scaling.
void DrawOpaque(HDC dc, HBITMAP picture)
{
    CRenderEngine::DrawImage(dc, picture, kWhole, kWhole, kWhole, kNoCorner, false, 255, false, false, false);
}

// A picture must be free again after each call: the cache deletes it, and
// other code selects it into contexts of its own.
TEST(PictureContext, LetsGoOfThePictureAfterEachCall)
{
    DibCanvas canvas;
    OwnedDib picture(8, 8, 0xFF102030);
    DrawOpaque(canvas.dc.Get(), picture.handle);
    EXPECT_EQ(0xFF102030u, canvas.At(3, 3));
    // GDI lets a bitmap be selected into only one memory context at a time, so a second context
    // for the picture proves that DrawImage has released it.
    const CBitmapDc elsewhere(nullptr, picture.handle);
    EXPECT_NE(nullptr, elsewhere.Get()) << "the picture is still selected";
}

TEST(PictureContext, APictureHeldElsewhereDrawsNothingAndTheNextOneStillDraws)
{
    DibCanvas canvas;
    OwnedDib held(8, 8, 0xFF0000FF);
    OwnedDib free(8, 8, 0xFF00FF00);
    {
        // Keeps the picture selected for the length of this block. The draw then has to leave the
        // canvas white, and the later draw shows that the failed selection did not spoil the
        // shared context.
        const CBitmapDc holder(nullptr, held.handle);
        DrawOpaque(canvas.dc.Get(), held.handle);
        EXPECT_EQ(0xFFFFFFFFu, canvas.At(3, 3));
    }
    DrawOpaque(canvas.dc.Get(), free.handle);
    EXPECT_EQ(0xFF00FF00u, canvas.At(3, 3));
}

TEST(PictureContext, ScaledAndBlendedDrawingsLeaveTheStretchModeAsItWas)
{
    DibCanvas canvas;
    // Half-transparent red with the colour already multiplied by alpha. At 4 x 4 it must be
    // enlarged to fill the 8 x 8 canvas.
    OwnedDib picture(4, 4, 0x80400000);
    ::SetStretchBltMode(canvas.dc.Get(), COLORONCOLOR);
    const RECT source = {0, 0, 4, 4};
    CRenderEngine::DrawImage(canvas.dc.Get(), picture.handle, kWhole, kWhole, source, kNoCorner, false, 255, false,
                             false, false);
    CRenderEngine::DrawImage(canvas.dc.Get(), picture.handle, kWhole, kWhole, source, kNoCorner, true, 255, false,
                             false, false);
    DrawOpaque(canvas.dc.Get(), picture.handle);
    // COLORONCOLOR is not the default mode of a context, so a mode reset to the default would be
    // noticed as well as one left changed by scaling.
    EXPECT_EQ(COLORONCOLOR, ::GetStretchBltMode(canvas.dc.Get()));
}

} // namespace
