// Window attributes of the paint manager on real windows: initial size,
// tracking limits, opacity through a layered window, the stored geometry,
// the shadow pieces and the process-wide colour adjustment.
#include "tests/support/ResourceTestSupport.h"
#include "tests/support/TestControls.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace Veneer;

namespace {

// Gives the outer size, frame included. If the call fails the rectangle stays zero and so does the
// size.
SIZE WindowSize(HWND hWnd)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Compares edge by edge, so a failure shows which edge differs and the label tells which rectangle
// it belongs to.
void ExpectRect(const RECT& expected, const RECT& actual, const char* what)
{
    EXPECT_EQ(expected.left, actual.left) << what;
    EXPECT_EQ(expected.top, actual.top) << what;
    EXPECT_EQ(expected.right, actual.right) << what;
    EXPECT_EQ(expected.bottom, actual.bottom) << what;
}

TEST(InitSizeTest, ResizesTheWindowUntilATreeIsAttached)
{
    windowtest::ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    RECT before = {};
    ::GetWindowRect(window.GetHWND(), &before);

    window.pm.SetInitSize(320, 240);
    EXPECT_EQ(320, WindowSize(window.GetHWND()).cx);
    EXPECT_EQ(240, WindowSize(window.GetHWND()).cy);
    RECT after = {};
    ::GetWindowRect(window.GetHWND(), &after);
    EXPECT_EQ(before.left, after.left) << "the window is not moved";
    EXPECT_EQ(before.top, after.top);

    window.pm.AttachDialog(new windowtest::TestControl(L"root"));
    // With a tree attached the new size is only stored: the getter returns 500 x 400 while the
    // window keeps its width of 320.
    window.pm.SetInitSize(500, 400);
    EXPECT_EQ(500, window.pm.GetInitSize().cx);
    EXPECT_EQ(400, window.pm.GetInitSize().cy);
    EXPECT_EQ(320, WindowSize(window.GetHWND()).cx);
}

// Without a window there is nothing to resize, yet the size must read back; it starts at zero.
TEST(InitSizeTest, WithoutAWindowOnlyStores)
{
    CPaintManagerUI pm;
    EXPECT_EQ(0, pm.GetInitSize().cx);
    pm.SetInitSize(10, 20);
    EXPECT_EQ(10, pm.GetInitSize().cx);
    EXPECT_EQ(20, pm.GetInitSize().cy);
}

// The limits given to the manager and the tracking sizes expected in the message afterwards.
struct LimitCase
{
    SIZE minInfo;
    SIZE maxInfo;
    POINT expectedMin;
    POINT expectedMax;
};

class TrackingLimitTest : public ::testing::TestWithParam<LimitCase>
{};

// The system's values stand wherever a limit is zero or negative; the
// message is left to default processing.
TEST_P(TrackingLimitTest, PositiveLimitsReplaceTheSystemsValues)
{
    const LimitCase& c = GetParam();
    windowtest::ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    window.pm.SetMinInfo(c.minInfo.cx, c.minInfo.cy);
    window.pm.SetMaxInfo(c.maxInfo.cx, c.maxInfo.cy);

    // Stands in for the values the system would supply. All differ from one another, so a value
    // that was kept or written to the wrong field can be recognised.
    MINMAXINFO info = {};
    info.ptMinTrackSize = POINT{11, 12};
    info.ptMaxTrackSize = POINT{3000, 2000};
    info.ptMaxSize = POINT{1234, 567};
    LRESULT lRes = 0;
    EXPECT_FALSE(window.pm.MessageHandler(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), lRes));
    EXPECT_EQ(c.expectedMin.x, info.ptMinTrackSize.x);
    EXPECT_EQ(c.expectedMin.y, info.ptMinTrackSize.y);
    EXPECT_EQ(c.expectedMax.x, info.ptMaxTrackSize.x);
    EXPECT_EQ(c.expectedMax.y, info.ptMaxTrackSize.y);
    EXPECT_EQ(1234, info.ptMaxSize.x) << "only the tracking sizes change";
}

// Width and height are decided separately. In the third case the minimum {300, 0} over the
// system's {11, 12} gives {300, 12}, and the maximum {0, 600} over {3000, 2000} gives {3000, 600}.
// The last case does the same with negative limits.
INSTANTIATE_TEST_SUITE_P(Limits, TrackingLimitTest,
                         ::testing::Values(LimitCase{{0, 0}, {0, 0}, {11, 12}, {3000, 2000}},
                                           LimitCase{{300, 200}, {800, 600}, {300, 200}, {800, 600}},
                                           LimitCase{{300, 0}, {0, 600}, {300, 12}, {3000, 600}},
                                           LimitCase{{-5, 40}, {900, -1}, {11, 40}, {900, 2000}}));

TEST(TrackingLimitTest, ANullMessageParameterIsIgnored)
{
    windowtest::ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    // A limit is set so that the handler has a value to write, though the message carries no
    // structure to write it to.
    window.pm.SetMinInfo(300, 200);
    LRESULT lRes = 0;
    EXPECT_FALSE(window.pm.MessageHandler(WM_GETMINMAXINFO, 0, 0, lRes));
}

// Resizing a sizable window goes through the limits.
TEST(TrackingLimitTest, ResizingTheWindowStaysWithinTheLimits)
{
    windowtest::ManagedWindow window;
    // The style includes a sizing frame, for which Windows asks for the tracking limits whenever
    // the size changes. The limits apply to the outer size: 50 x 50 becomes 300 x 200, and 2000 x
    // 1500 becomes 640 x 480.
    ASSERT_NE(nullptr, window.CreateAt(nullptr, WS_OVERLAPPEDWINDOW));
    window.pm.SetMinInfo(300, 200);
    window.pm.SetMaxInfo(640, 480);
    HWND hWnd = window.GetHWND();

    ::SetWindowPos(hWnd, nullptr, 0, 0, 50, 50, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(300, WindowSize(hWnd).cx);
    EXPECT_EQ(200, WindowSize(hWnd).cy);
    ::SetWindowPos(hWnd, nullptr, 0, 0, 2000, 1500, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(640, WindowSize(hWnd).cx);
    EXPECT_EQ(480, WindowSize(hWnd).cy);
}

// The opacity asked for, the value kept after clamping to 0..255, and whether the window ends up
// with the layered style.
struct OpacityCase
{
    int requested;
    int stored;
    bool layered;
};

class OpacityTest : public ::testing::TestWithParam<OpacityCase>
{};

TEST_P(OpacityTest, SetTransparentClampsAndSwitchesTheLayeredStyle)
{
    const OpacityCase& c = GetParam();
    windowtest::ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr, WS_POPUP | WS_VISIBLE));
    HWND hWnd = window.GetHWND();
    // Starts from a translucent window, so each case is a change of value, and the cases that
    // expect no layered style have to see it removed.
    window.pm.SetTransparent(200);

    window.pm.SetTransparent(c.requested);
    EXPECT_EQ(c.stored, window.pm.GetTransparent());
    const bool layered = (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(c.layered, layered);
    // A window without the layered style has no alpha to query, so the check ends here.
    if (!layered) return;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(hWnd, nullptr, &alpha, &flags));
    EXPECT_EQ(c.stored, alpha);
    // Only the alpha bit is compared; other flags do not matter here.
    EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), flags & LWA_ALPHA);
}

// The style follows the requested value, not the clamped one. Both 255 and 300 are stored as 255,
// but only 255 keeps the window layered; likewise 0 keeps the style and -5, stored as 0, drops it.
INSTANTIATE_TEST_SUITE_P(Values, OpacityTest,
                         ::testing::Values(OpacityCase{128, 128, true}, OpacityCase{0, 0, true},
                                           OpacityCase{255, 255, true}, OpacityCase{300, 255, false},
                                           OpacityCase{-5, 0, false}));

// Clamping does not depend on a window: 1000 is stored as 255, which is also the initial value.
TEST(OpacityTest, WithoutAWindowOnlyStores)
{
    CPaintManagerUI pm;
    EXPECT_EQ(255, pm.GetTransparent());
    pm.SetTransparent(64);
    EXPECT_EQ(64, pm.GetTransparent());
    pm.SetTransparent(1000);
    EXPECT_EQ(255, pm.GetTransparent());
}

// Checks the initial state first, then sets differing numbers within each attribute so that
// swapped fields would show.
TEST(StoredAttributeTest, GeometryAndFlagsReadBackAsSet)
{
    CPaintManagerUI pm;
    EXPECT_FALSE(pm.IsShowUpdateRect());
    EXPECT_FALSE(pm.IsAlphaBackground());
    EXPECT_FALSE(pm.HasWindowShadow());
    ExpectRect(RECT{0, 0, 0, 0}, pm.GetSizeBox(), "size box");
    ExpectRect(RECT{0, 0, 0, 0}, pm.GetCaptionRect(), "caption");
    EXPECT_EQ(0, pm.GetRoundCorner().cx);
    EXPECT_EQ(0, pm.GetMinInfo().cx);
    EXPECT_EQ(0, pm.GetMaxInfo().cy);

    pm.SetSizeBox(RECT{4, 5, 6, 7});
    pm.SetCaptionRect(RECT{0, 0, 0, 32});
    pm.SetRoundCorner(5, 6);
    pm.SetMinInfo(100, 80);
    pm.SetMaxInfo(1000, 800);
    pm.SetShowUpdateRect(true);
    pm.SetBackgroundTransparent(true);
    pm.SetHasWindowShadow(true);
    pm.SetWindowShadowImage(L"shadow.png");

    ExpectRect(RECT{4, 5, 6, 7}, pm.GetSizeBox(), "size box");
    ExpectRect(RECT{0, 0, 0, 32}, pm.GetCaptionRect(), "caption");
    EXPECT_EQ(5, pm.GetRoundCorner().cx);
    EXPECT_EQ(6, pm.GetRoundCorner().cy);
    EXPECT_EQ(100, pm.GetMinInfo().cx);
    EXPECT_EQ(80, pm.GetMinInfo().cy);
    EXPECT_EQ(1000, pm.GetMaxInfo().cx);
    EXPECT_EQ(800, pm.GetMaxInfo().cy);
    EXPECT_TRUE(pm.IsShowUpdateRect());
    EXPECT_TRUE(pm.IsAlphaBackground());
    EXPECT_TRUE(pm.HasWindowShadow());
    EXPECT_STREQ(L"shadow.png", pm.GetWindowShadowImage());
    // A null name clears the image, and the getter then returns an empty string, not null.
    pm.SetWindowShadowImage(nullptr);
    EXPECT_STREQ(L"", pm.GetWindowShadowImage());
}

// The caption rectangle is read back by reference: the window base's hit
// test sees the stored values.
TEST(StoredAttributeTest, SizeBoxAndCaptionAreTheStoredRectangles)
{
    CPaintManagerUI pm;
    // Writes through the returned references and reads again, which would fail if the getters
    // returned copies.
    pm.GetCaptionRect().bottom = 40;
    pm.GetSizeBox().left = 3;
    EXPECT_EQ(40, pm.GetCaptionRect().bottom);
    EXPECT_EQ(3, pm.GetSizeBox().left);
}

// A nine-piece shadow image of 100 x 80 with corners of 10 x 12, 14 x 12,
// 10 x 16 and 14 x 16.
TEST(WindowShadowTest, CornersAreStoredAndEdgesDerivedFromThem)
{
    CPaintManagerUI pm;
    // The setters take x, y, width and height, but the rectangles are stored as edges: x 86 with
    // width 14 gives a right edge of 100.
    pm.SetTopleftShadowRect(0, 0, 10, 12);
    pm.SetToprightShadowRect(86, 0, 14, 12);
    pm.SetBottomleftShadowRect(0, 64, 10, 16);
    pm.SetBottomrightShadowRect(86, 64, 14, 16);
    // Must follow the four setters, because the edge pieces are computed from the corners.
    pm.CalMiddleShadowRect();

    const TWindowShadowInfo& info = pm.GetWindowShadowInfo();
    ExpectRect(RECT{0, 0, 10, 12}, info.rcTopLeft, "top-left");
    ExpectRect(RECT{86, 0, 100, 12}, info.rcTopRight, "top-right");
    ExpectRect(RECT{0, 64, 10, 80}, info.rcBottomLeft, "bottom-left");
    ExpectRect(RECT{86, 64, 100, 80}, info.rcBottomRight, "bottom-right");
    // Each edge piece fills the gap between two corners. The top one runs from the right of the
    // top-left corner, 10, to the left of the top-right one, 86; the left one runs from 12 down to
    // 64.
    ExpectRect(RECT{10, 0, 86, 12}, info.rcTop, "top");
    ExpectRect(RECT{10, 64, 86, 80}, info.rcBottom, "bottom");
    ExpectRect(RECT{0, 12, 10, 64}, info.rcLeft, "left");
    ExpectRect(RECT{86, 12, 100, 64}, info.rcRight, "right");
}

class HslTest : public ::testing::Test
{
protected:
    // The adjustment is shared by the whole process, so the initial values are put back for the
    // tests that follow.
    void TearDown() override { CPaintManagerUI::SetHSL(true, 180, 100, 100); }

    static void ExpectHsl(short h, short s, short l)
    {
        // Starts at -1, which lies outside every range, so an output that was not written is
        // noticed.
        short H = -1, S = -1, L = -1;
        CPaintManagerUI::GetHSL(&H, &S, &L);
        EXPECT_EQ(h, H);
        EXPECT_EQ(s, S);
        EXPECT_EQ(l, L);
    }
};

TEST_F(HslTest, ValuesAreClampedToTheirRanges)
{
    // These are the initial values, and they hold here only if earlier tests have restored them.
    ExpectHsl(180, 100, 100);
    struct Case
    {
        short h, s, l;
        short storedH, storedS, storedL;
    };
    // Hue is limited to 0..360, saturation and lightness to 0..200: {400, -5, 250} is stored as
    // {360, 0, 200}. The values are stored even though the first argument is false.
    const Case cases[] = {
        {400, -5, 250, 360, 0, 200},
        {-1, 201, 0, 0, 200, 0},
        {360, 200, 200, 360, 200, 200},
        {90, 50, 150, 90, 50, 150},
    };
    for (const Case& c : cases) {
        CPaintManagerUI::SetHSL(false, c.h, c.s, c.l);
        ExpectHsl(c.storedH, c.storedS, c.storedL);
    }
    // Each output pointer may be null.
    CPaintManagerUI::GetHSL(nullptr, nullptr, nullptr);
}

// A visible window with an attached tree and a red bitmap among the resources, for watching how a
// changed adjustment affects both.
class HslWindowTest : public restest::ResourceDirTest
{
protected:
    void SetUp() override
    {
        ResourceDirTest::SetUp();
        WriteResourceFile(L"red.bmp", restest::SolidBmp(3, 2, 0xFF0000));
        ASSERT_NE(nullptr, window.CreateAt(nullptr, WS_POPUP | WS_VISIBLE));
        windowtest::TestControl* root = new windowtest::TestControl(L"root");
        root->Place(0, 0, 50, 40);
        window.pm.AttachDialog(root);
        // Handles the messages left over from creating the window and attaching the tree before a
        // test starts.
        windowtest::PumpMessages();
    }

    void TearDown() override
    {
        // Restores the process-wide values before the base class cleans up.
        CPaintManagerUI::SetHSL(true, 180, 100, 100);
        ResourceDirTest::TearDown();
    }

    // Clears any outstanding update region first, so a region found afterwards was caused by
    // SetHSL. No messages are handled in between, so the repaint is still pending when it is
    // queried.
    bool RepaintPendingAfter(short h, short s, short l)
    {
        ::ValidateRect(window.GetHWND(), nullptr);
        CPaintManagerUI::SetHSL(true, h, s, l);
        RECT rc = {};
        return ::GetUpdateRect(window.GetHWND(), &rc, FALSE) != FALSE;
    }

    windowtest::ManagedWindow window;
};

// The adjustment is applied when controls paint; cached pictures are left as
// they were decoded and the windows are repainted.
TEST_F(HslWindowTest, AChangeRepaintsLiveWindowsAndLeavesCachedImages)
{
    const TImageInfo* pImage = window.pm.AddImage(L"red.bmp");
    ASSERT_NE(nullptr, pImage);
    // Kept for comparison: after the change the cache must return the same entry with the same
    // bitmap, and its pixel must still be plain opaque red.
    HBITMAP hBitmap = pImage->hBitmap;

    EXPECT_TRUE(RepaintPendingAfter(20, 150, 80));
    EXPECT_EQ(pImage, window.pm.GetImage(L"red.bmp"));
    EXPECT_EQ(hBitmap, pImage->hBitmap);
    EXPECT_EQ(0xFFFF0000u, restest::TopLeftPixel(*pImage));

    EXPECT_FALSE(RepaintPendingAfter(20, 150, 80)) << "unchanged values do nothing";
    // A hue of 400 is stored as 360, which differs from 20 and so repaints. Asking for 360 next
    // matches the stored value and does nothing, so the comparison is made after clamping.
    EXPECT_TRUE(RepaintPendingAfter(400, 150, 80));
    EXPECT_FALSE(RepaintPendingAfter(360, 150, 80)) << "the clamped hue is the stored one";
}

} // namespace
