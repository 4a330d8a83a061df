// What painting puts out: the update-rectangle outline of ordinary windows,
// WM_PRINTCLIENT into a caller's device context with native children, and
// the pixels a layered window hands to UpdateLayeredWindow, with and
// without a window shadow.
#include "tests/ui/core/PaintTestSupport.h"
#include "ui/render/BitmapDc.h"

using namespace Veneer;
using namespace painttest;

namespace {

// RGB() puts red into the lowest byte, so this is 0x0000DC. The DWORD pixels and ARGB colours
// further down hold red in bits 16 to 23 instead, so the two forms must not be mixed.
constexpr COLORREF kOutlineColor = RGB(220, 0, 0);

// ---- The update-rectangle outline

class UpdateOutlineTest : public PaintTreeTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The parameter goes to the base constructor, so the kind of window is settled before SetUp()
    // runs; true means layered.
    UpdateOutlineTest()
        : PaintTreeTest(GetParam())
    {}
};

TEST_P(UpdateOutlineTest, OutlinesEachRepaintedAreaOfAnOrdinaryWindowOnly)
{
    const bool layered = GetParam();
    Manager().SetBackgroundTransparent(layered);
    Manager().SetShowUpdateRect(true);
    window.Repaint();
    // Forgets the outline of the first full paint, so the one call expected below belongs to the
    // small area.
    Outlines().clear();
    const RECT part = {20, 40, 90, 70};
    ::InvalidateRect(Hwnd(), &part, FALSE);
    ::UpdateWindow(Hwnd());
    if (layered) {
        EXPECT_TRUE(Outlines().empty());
        // Leaves before the checks that index the list, which is empty for a layered window.
        return;
    }
    ASSERT_EQ(1u, Outlines().size());
    const OutlineCall& call = Outlines()[0];
    EXPECT_TRUE(SameRect(call.rc, part));
    // The pen's description was copied during the call; the handle itself is already dead, as the
    // last check requires.
    EXPECT_EQ(kOutlineColor, call.logPen.lopnColor);
    EXPECT_EQ(1, call.logPen.lopnWidth.x);
    EXPECT_EQ(static_cast<UINT>(PS_SOLID), call.logPen.lopnStyle);
    EXPECT_TRUE(call.nullBrush);
    // GetObjectType returns 0 for a handle that no longer exists, so this holds only if the pen
    // has been deleted.
    EXPECT_EQ(0u, ::GetObjectType(call.pen)) << "the pen outlives the paint";
}

INSTANTIATE_TEST_SUITE_P(Ways, UpdateOutlineTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Layered" : "Ordinary";
});

// ---- The first paint

// The first layout invalidates every control it places. Left for later,
// that would paint the whole window a second time as soon as it shows.
class FirstPaintTest : public PaintTreeTest, public ::testing::WithParamInterface<bool>
{
protected:
    FirstPaintTest()
        : PaintTreeTest(GetParam())
    {}
};

TEST_P(FirstPaintTest, LeavesNothingToPaintAgain)
{
    const bool layered = GetParam();
    Manager().SetBackgroundTransparent(layered);
    window.Repaint();
    ASSERT_EQ(1u, top->placed.size()) << "the first paint lays the tree out";
    RECT rcLeft = {};
    // FALSE means that no area is invalid. Anything the layout invalidated must therefore be
    // covered by the same paint.
    EXPECT_FALSE(::GetUpdateRect(Hwnd(), &rcLeft, FALSE))
        << "left to paint: " << rcLeft.left << "," << rcLeft.top << "," << rcLeft.right << "," << rcLeft.bottom;
    ::UpdateWindow(Hwnd());
    // UpdateWindow sends WM_PAINT only if some area is invalid, so a leftover would raise this
    // count to 2.
    EXPECT_EQ(1u, top->painted.size());
    EXPECT_EQ(layered ? 1u : 0u, LayeredPushes().size());
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstPaintTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Layered" : "Ordinary";
});

TEST_F(PaintTreeTest, NoOutlineUnlessAskedFor)
{
    // The same first paint as above without SetShowUpdateRect(), which shows that the outline is
    // off by default.
    window.Repaint();
    EXPECT_TRUE(Outlines().empty());
}

// ---- WM_PRINTCLIENT

// A DIB section of the window's size to print into.
class PrintTarget
{
public:
    PrintTarget(int width, int height)
        : m_width(width),
          m_bitmap(CreateTopDownDib(width, height, &m_bits)),
          m_dc(nullptr, m_bitmap)
    {}
    ~PrintTarget() { ::DeleteObject(m_bitmap); }
    // A copy would delete the same bitmap a second time.
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    HDC Dc() const { return m_dc.Get(); }
    // Returns the colour as 0xRRGGBB. GDI may batch its drawing, so it is flushed before the bits
    // are read straight from memory. Rows run from the top, so (5, 100) is at index 100 * width +
    // 5; the mask drops the top byte, which is not part of the colour.
    DWORD Rgb(int x, int y) const
    {
        ::GdiFlush();
        return m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] & 0xFFFFFF;
    }

private:
    int m_width;
    // Must stay declared before the bitmap. Members are initialised in declaration order, and
    // creating the bitmap fills this pointer in; placed after it, the nullptr here would wipe the
    // address out again.
    DWORD* m_bits = nullptr;
    HBITMAP m_bitmap;
    CBitmapDc m_dc;
};

// A native child that fills itself green when printed and records how.
struct PrintedChild
{
    static constexpr DWORD kGreen = 0x00FF00;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        // WM_PRINT passes the device context in wParam and the PRF_ flags in lParam. Other
        // messages get the default treatment.
        if (uMsg != WM_PRINT) return ::DefWindowProcW(hwnd, uMsg, wParam, lParam);
        HDC hdc = reinterpret_cast<HDC>(wParam);
        flags = lParam;
        ::GetWindowOrgEx(hdc, &origin);
        RECT rc = {};
        ::GetClientRect(hwnd, &rc);
        HBRUSH brush = ::CreateSolidBrush(RGB(0, 255, 0));
        ::FillRect(hdc, &rc, brush);
        ::DeleteObject(brush);
        return 0;
    }
    static HWND Create(HWND parent, int x, int y, int cx, int cy)
    {
        // A static initialiser runs once per process, so the class is registered for the first
        // child and reused for later ones.
        static const ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &Proc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"VeneerTestPrintedChild";
            return ::RegisterClassW(&wc);
        }();
        (void)atom;
        // The record is static, because the window procedure has no object to write to. Resetting
        // it for each new child keeps one test's values out of the next; flags of 0 then mean "not
        // printed".
        flags = 0;
        origin = POINT{-1, -1};
        return ::CreateWindowExW(0, L"VeneerTestPrintedChild", L"", WS_CHILD | WS_VISIBLE, x, y, cx, cy, parent,
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    static LPARAM flags;
    static POINT origin;
};

LPARAM PrintedChild::flags = 0;
POINT PrintedChild::origin = {};

class PrintClientTest : public PaintTreeTest
{
protected:
    void SetUp() override
    {
        PaintTreeTest::SetUp();
        // Opaque ARGB colours, red above blue, which are read back as 0xFF0000 and 0x0000FF once
        // the alpha byte is masked off.
        top->SetBkColor(0xFFFF0000);
        rest->SetBkColor(0xFF0000FF);
        // Lays the tree out first, since the tests go on to print without another paint.
        window.Repaint();
        // Covers x from 100 to 139 and y from 60 to 89, entirely over the blue control.
        child = PrintedChild::Create(Hwnd(), 100, 60, 40, 30);
        ASSERT_NE(nullptr, child);
    }

    HWND child = nullptr;
};

TEST_F(PrintClientTest, PaintsTheTreeIntoTheGivenContext)
{
    PrintTarget target(kWidth, kHeight);
    ::SendMessageW(Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()), PRF_CLIENT);
    EXPECT_EQ(0xFF0000u, target.Rgb(5, 5));
    EXPECT_EQ(0x0000FFu, target.Rgb(5, 100));
    // This point lies within the child's rectangle, so blue here shows that the child was left
    // out.
    EXPECT_EQ(0x0000FFu, target.Rgb(110, 70)) << "children only with PRF_CHILDREN";
    EXPECT_EQ(0, PrintedChild::flags);
}

TEST_F(PrintClientTest, WithChildrenPrintsEachNativeChildAtItsPlace)
{
    PrintTarget target(kWidth, kHeight);
    ::SendMessageW(Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()), PRF_CLIENT | PRF_CHILDREN);
    // The child gets the caller's flags with PRF_NONCLIENT added, so that its borders would be
    // printed too.
    EXPECT_EQ(PRF_CLIENT | PRF_CHILDREN | PRF_NONCLIENT, PrintedChild::flags);
    // A window origin of -100 maps the child's own x of 0 to 0 - (-100) = 100 in the target, so
    // the child can draw as if it were at 0, 0.
    EXPECT_EQ(-100, PrintedChild::origin.x);
    EXPECT_EQ(-60, PrintedChild::origin.y);
    EXPECT_EQ(PrintedChild::kGreen, target.Rgb(100, 60));
    // The child's last pixel: 100 + 40 - 1 = 139 and 60 + 30 - 1 = 89. One column further on, the
    // tree must show again.
    EXPECT_EQ(PrintedChild::kGreen, target.Rgb(139, 89));
    EXPECT_EQ(0x0000FFu, target.Rgb(99, 60));
    EXPECT_EQ(0x0000FFu, target.Rgb(140, 89));
    POINT origin = {-1, -1};
    ::GetWindowOrgEx(target.Dc(), &origin);
    EXPECT_EQ(0, origin.x) << "the context's state is restored";
    EXPECT_EQ(0, origin.y);
}

// ---- Layered windows

DWORD Premultiply(DWORD argb)
{
    const DWORD a = argb >> 24;
    // Scales one colour channel by alpha and drops the fraction. For 0x80FF8040 alpha is 128: red
    // 255 gives 128, green 128 gives 64 and blue 64 gives 32, so the result is 0x80804020.
    const auto channel = [&](int shift) { return (((argb >> shift) & 0xFF) * a / 255) << shift; };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

bool Near(DWORD expected, DWORD actual)
{
    // Compares all four bytes, alpha included, and allows each to be off by one, as drawing code
    // may round where Premultiply() cuts off. Signed values are needed for the differences in both
    // directions.
    for (int shift = 0; shift < 32; shift += 8) {
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        if (e - a > 1 || a - e > 1) return false;
    }
    return true;
}

class LayeredPaintTest : public PaintTreeTest
{
protected:
    static constexpr DWORD kTranslucent = 0x80FF8040;

    LayeredPaintTest()
        : PaintTreeTest(true)
    {}

    void SetUp() override
    {
        PaintTreeTest::SetUp();
        Manager().SetBackgroundTransparent(true);
        top->SetBkColor(kTranslucent);
    }

    const LayeredPush& LastPush()
    {
        window.Repaint();
        EXPECT_FALSE(LayeredPushes().empty());
        // A fatal assertion cannot be used in a function that returns a value, so after the failed
        // check an empty entry is added to keep back() valid. The returned reference points into
        // the list and should not be used after a further paint.
        if (LayeredPushes().empty()) LayeredPushes().emplace_back();
        return LayeredPushes().back();
    }
};

TEST_F(LayeredPaintTest, HandsTheWholeClientAreaToUpdateLayeredWindow)
{
    const LayeredPush& push = LastPush();
    EXPECT_NE(0, ::GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    RECT rcWindow = {};
    ::GetWindowRect(Hwnd(), &rcWindow);
    EXPECT_EQ(Hwnd(), push.hwnd);
    EXPECT_TRUE(push.screenDcNull);
    EXPECT_EQ(rcWindow.left, push.dest.x);
    EXPECT_EQ(rcWindow.top, push.dest.y);
    EXPECT_EQ(kWidth, push.size.cx);
    EXPECT_EQ(kHeight, push.size.cy);
    EXPECT_EQ(0, push.source.x);
    EXPECT_EQ(0, push.source.y);
    EXPECT_EQ(0u, push.key);
    // With a constant alpha of 255 the window as a whole is not faded; only the alpha of each
    // pixel counts.
    EXPECT_EQ(AC_SRC_OVER, push.blend.BlendOp);
    EXPECT_EQ(255, push.blend.SourceConstantAlpha);
    EXPECT_EQ(AC_SRC_ALPHA, push.blend.AlphaFormat);
    EXPECT_EQ(static_cast<DWORD>(ULW_ALPHA), push.flags);
    EXPECT_EQ(kWidth, push.dibWidth);
    EXPECT_EQ(kHeight, push.dibHeight) << "32-bit rows bottom-up";
}

TEST_F(LayeredPaintTest, DrawnPixelsCarryPremultipliedAlphaAndTheRestStaysTransparent)
{
    const LayeredPush& push = LastPush();
    // Checked first, because the lookups below index into these pixels.
    ASSERT_EQ(static_cast<size_t>(kWidth) * kHeight, push.pixels.size());
    const DWORD expected = Premultiply(kTranslucent);
    // Includes the last row of top, while the second set starts one row lower, so a picture
    // shifted by a single row would fail.
    for (const POINT pt : {POINT{0, 0}, POINT{kWidth - 1, kTopHeight - 1}, POINT{100, 10}}) {
        EXPECT_TRUE(Near(expected, push.At(pt.x, pt.y)))
            << pt.x << "," << pt.y << ": " << std::hex << push.At(pt.x, pt.y);
    }
    // The lower control has no background colour here, so its pixels must be zero in alpha as well
    // as in colour.
    for (const POINT pt : {POINT{0, kTopHeight}, POINT{kWidth - 1, kHeight - 1}, POINT{100, 100}}) {
        EXPECT_EQ(0u, push.At(pt.x, pt.y)) << pt.x << "," << pt.y;
    }
}

// Every paint draws the whole window, whatever area was invalidated.
TEST_F(LayeredPaintTest, EveryPaintRedrawsTheWholeTree)
{
    window.Repaint();
    top->painted.clear();
    // Lies wholly below top, so top is painted again only because the complete window is redrawn.
    const RECT part = {150, 100, 160, 110};
    ::InvalidateRect(Hwnd(), &part, FALSE);
    ::UpdateWindow(Hwnd());
    ASSERT_EQ(1u, top->painted.size());
    EXPECT_TRUE(SameRect(top->painted[0], RECT{0, 0, kWidth, kHeight}));
    ASSERT_FALSE(LayeredPushes().empty());
    EXPECT_TRUE(Near(Premultiply(kTranslucent), LayeredPushes().back().At(5, 5)));
}

// Paints that follow closely share one background; a window left still
// gives it back, and its next paint still pushes the whole picture.
TEST_F(LayeredPaintTest, KeepsTheBackgroundBetweenPaintsAndGivesItBackWhenStill)
{
    window.Repaint();
    window.Repaint();
    ASSERT_EQ(2u, LayeredPushes().size());
    // Only the handle is kept, not the picture, so its later release can be observed from outside.
    const HGDIOBJ kept = LayeredPushes()[0].bitmap;
    EXPECT_EQ(kept, LayeredPushes()[1].bitmap);
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(kept));
    const DWORD start = ::GetTickCount();
    // Ends as soon as the handle is dead, or after five seconds. The unsigned subtraction stays
    // right even if the tick count wraps round in between.
    while (::GetObjectType(kept) != 0 && ::GetTickCount() - start < 5000) {
        // Sleeping alone would hold up the window's messages, so the queue is emptied on each
        // round.
        windowtest::PumpMessages();
        ::Sleep(20);
    }
    EXPECT_EQ(0u, ::GetObjectType(kept)) << "still kept after five seconds";
    window.Repaint();
    ASSERT_EQ(3u, LayeredPushes().size());
    // The background had to be made anew for this paint, so both a drawn and an empty pixel are
    // checked again.
    EXPECT_TRUE(Near(Premultiply(kTranslucent), LayeredPushes().back().At(5, 5)));
    EXPECT_EQ(0u, LayeredPushes().back().At(100, 100));
}

TEST_F(LayeredPaintTest, PostPaintControlsAreNotUsed)
{
    Manager().AddPostPaint(top);
    window.Repaint();
    // Differs from an ordinary window, where listed controls are called after the tree has been
    // painted.
    EXPECT_TRUE(top->postPainted.empty());
}

// ---- Window shadow

// A 30 x 30 shadow picture, premultiplied translucent black; the corners
// are 10 x 10.
constexpr DWORD kShadowPixel = 0x40000000;
constexpr int kShadowSize = 30;
// Leaves a middle part of 30 - 2 * 10 = 10 pixels between the corners on each side.
constexpr int kCorner = 10;

class ShadowPaintTest : public LayeredPaintTest
{
protected:
    void SetUp() override
    {
        LayeredPaintTest::SetUp();
        DWORD* bits = nullptr;
        HBITMAP shadow = CreateTopDownDib(kShadowSize, kShadowSize, &bits);
        ASSERT_NE(nullptr, shadow);
        // Filled before the bitmap is handed to the manager. One uniform value means that
        // stretching a piece cannot change its pixels, so the frame can be compared exactly.
        std::fill(bits, bits + kShadowSize * kShadowSize, kShadowPixel);
        ASSERT_NE(nullptr, Manager().AddImage(L"shadow", shadow, kShadowSize, kShadowSize, true));
        Manager().SetHasWindowShadow(true);
        Manager().SetWindowShadowImage(L"shadow");
        Manager().SetTopleftShadowRect(0, 0, kCorner, kCorner);
        // The last two arguments are a size, not an edge: the piece starts at x = 30 - 10 = 20 and
        // is 10 wide.
        Manager().SetToprightShadowRect(kShadowSize - kCorner, 0, kCorner, kCorner);
        Manager().SetBottomleftShadowRect(0, kShadowSize - kCorner, kCorner, kCorner);
        Manager().SetBottomrightShadowRect(kShadowSize - kCorner, kShadowSize - kCorner, kCorner, kCorner);
        // Comes after the four corners, because the strips between them are worked out from those.
        Manager().CalMiddleShadowRect();
    }
};

TEST_F(ShadowPaintTest, FramesTheWindowAndPaintsTheTreeInsideTheFrame)
{
    const LayeredPush& push = LastPush();
    // The frame takes the corner size, 10 pixels, off each side of the client area.
    const RECT inside = {kCorner, kCorner, kWidth - kCorner, kHeight - kCorner};
    ASSERT_FALSE(rest->painted.empty());
    EXPECT_TRUE(SameRect(rest->painted.back(), inside));
    // The four corners and a point on each of the four edges, so every piece of the frame is
    // sampled.
    for (const POINT pt : {POINT{0, 0}, POINT{kWidth / 2, 3}, POINT{kWidth - 1, 0}, POINT{2, kHeight / 2},
                           POINT{kWidth - 1, kHeight / 2}, POINT{0, kHeight - 1}, POINT{kWidth / 2, kHeight - 1},
                           POINT{kWidth - 1, kHeight - 1}}) {
        EXPECT_EQ(kShadowPixel, push.At(pt.x, pt.y)) << pt.x << "," << pt.y;
    }
    // The last row inside the frame. Zero shows that the shadow's middle is not drawn beneath the
    // tree.
    EXPECT_EQ(0u, push.At(kWidth / 2, kHeight - kCorner - 1)) << "inside the frame, untouched";
    EXPECT_TRUE(Near(Premultiply(kTranslucent), push.At(kWidth / 2, kTopHeight - 1)));
}

// The tree is clipped to the frame: the top probe's first rows are shadow.
TEST_F(ShadowPaintTest, TheTreeDoesNotPaintOverTheFrame)
{
    const LayeredPush& push = LastPush();
    // Row 9 is the last of the frame and row 10 the first of the tree, so an error of one pixel in
    // the clipping shows here.
    EXPECT_EQ(kShadowPixel, push.At(kWidth / 2, kCorner - 1));
    EXPECT_TRUE(Near(Premultiply(kTranslucent), push.At(kWidth / 2, kCorner)));
}

} // namespace
