// The non-client behaviour of a skinned window: hit testing, the frame's
// size, activation, tracking limits and rounded corners.
#include "tests/support/RectAssertions.h"
#include "tests/support/WindowTestSupport.h"
#include "tests/ui/skin/WindowBaseTestSupport.h"

#include "ui/controls/ControlUI.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace Veneer;
using testsupport::SameRect;

namespace windowtest {
namespace {

// Falls back to the nearest monitor, so a window lying outside every screen still gets an answer.
// The structure's size must be set before the call, or the system refuses to fill it.
MONITORINFO MonitorOf(HWND hWnd)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info);
    return info;
}

// The frame skin: 400 x 300, size box 4,4,6,6, caption band y < 98 holding
// a label (x 0-99), a button (100-139), a text (140-179), an option
// (180-219) and an empty control (220-399).
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so tests may take the
        // window for granted.
        ASSERT_TRUE(window.CreatePopup());
        ::SetWindowPos(window, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        window.LayOut();
    }

    // The window still exists here; as a member it is destroyed with the fixture, after TearDown.
    void TearDown() override { PumpMessages(); }

    // Takes client coordinates, but the message carries screen coordinates. The window is placed
    // away from the screen's origin so that a mix-up of the two shows: with no frame around the
    // client area, client point 3,3 is sent as 33,23.
    LRESULT HitAt(int x, int y)
    {
        POINT pt = {x, y};
        ::ClientToScreen(window, &pt);
        return ::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    }

    // The window has a new size afterwards, so the tree is laid out again before a point is
    // tested.
    void Maximise()
    {
        ::ShowWindow(window, SW_MAXIMIZE);
        PumpMessages();
        window.LayOut();
    }

    // Each test gets a new fixture and with it a new window, so a changed size box or caption does
    // not reach the next test.
    SkinWindow window{UILIB_RES_RESOURCE, L"201"};
};

struct HitCase
{
    const char* label;
    // Client coordinates at 96 DPI; ScaledHitTest converts them before use.
    int x;
    int y;
    LRESULT hit;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c)
{
    return os << c.label;
}

class HitTest : public FrameTest, public ::testing::WithParamInterface<HitCase>
{};

TEST_P(HitTest, AnswersSizeBoxCaptionOrClient)
{
    const HitCase& c = GetParam();
    // The table counts from the right and bottom edges of a 400 x 300 client area, so its points
    // mean nothing at another size.
    RECT rcClient = {};
    ::GetClientRect(window, &rcClient);
    ASSERT_EQ(400, rcClient.right);
    ASSERT_EQ(300, rcClient.bottom);
    EXPECT_EQ(c.hit, HitAt(c.x, c.y));
}

// The points sit on both sides of each limit. The left border takes x 0-3, so 4 is already inside;
// on the right it starts beyond 400 - 6 = 394, so 394 is inside and 395 is border. The bottom
// works likewise around 294. The border is decided before the caption and its controls: 3,50
// answers left although the label lies there, and 120,3 answers top above the button.
const HitCase kHitCases[] = {
    {"top left corner", 3, 3, HTTOPLEFT},
    {"top edge", 200, 3, HTTOP},
    {"top right corner", 395, 3, HTTOPRIGHT},
    {"left edge", 3, 150, HTLEFT},
    {"inside the left edge", 4, 150, HTCLIENT},
    {"right edge", 395, 150, HTRIGHT},
    {"inside the right edge", 394, 150, HTCLIENT},
    {"bottom left corner", 3, 295, HTBOTTOMLEFT},
    {"bottom edge", 200, 295, HTBOTTOM},
    {"inside the bottom edge", 200, 294, HTCLIENT},
    {"bottom right corner", 395, 295, HTBOTTOMRIGHT},
    {"left edge beside the caption", 3, 50, HTLEFT},
    {"top edge above a button", 120, 3, HTTOP},
    {"label in the caption", 50, 50, HTCAPTION},
    {"inside the top edge", 50, 4, HTCAPTION},
    {"button in the caption", 120, 50, HTCLIENT},
    {"text in the caption, class in other case", 160, 50, HTCLIENT},
    {"option in the caption", 200, 50, HTCLIENT},
    {"empty control in the caption", 300, 50, HTCAPTION},
    {"last caption row", 300, 97, HTCAPTION},
    {"first row below the caption", 300, 98, HTCLIENT},
    {"body", 300, 200, HTCLIENT},
};

INSTANTIATE_TEST_SUITE_P(Points, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return CaseName(info.param.label); });

// The same points on the same window at a larger scale: the window, its
// tree, size box and caption band all grow alike, so every point of the
// table, scaled, answers as it did.
class ScaledHitTest : public FrameTest, public ::testing::WithParamInterface<std::tuple<HitCase, UINT>>
{
protected:
    void SetUp() override
    {
        // The base creates the window and its manager, so it must run before the scale is set.
        FrameTest::SetUp();
        window.Manager().SetDpi(std::get<1>(GetParam()));
        // 600 x 450 at 144 DPI and 800 x 600 at 192. The window has to grow with the scale, or the
        // points near the right and bottom edges would miss the borders.
        const SIZE size = Scale().Scale(SIZE{400, 300});
        ::SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        window.LayOut();
    }

    // Refers to the manager's own scale, so it follows the SetDpi call made in SetUp.
    const CDpiScale& Scale() { return window.Manager().GetDpiScale(); }
};

TEST_P(ScaledHitTest, AnswersAsTheUnscaledWindowDoes)
{
    const HitCase& c = std::get<0>(GetParam());
    // At 144 DPI the point 394,150 becomes 591,225. The right border of 6 becomes 9 and starts
    // beyond 600 - 9 = 591, so the point is still just inside.
    const POINT pt = Scale().Scale(POINT{c.x, c.y});
    EXPECT_EQ(c.hit, HitAt(pt.x, pt.y)) << "at " << pt.x << "," << pt.y;
    // The manager keeps handing out the skin's unscaled numbers at every scale. A caller that
    // needs pixels has to scale them itself.
    EXPECT_EQ(120, window.Manager().GetMinInfo().cx);
    EXPECT_EQ(98, window.Manager().GetCaptionRect().bottom);
    EXPECT_EQ(4, window.Manager().GetSizeBox().left);
}

INSTANTIATE_TEST_SUITE_P(Points, ScaledHitTest,
                         ::testing::Combine(::testing::ValuesIn(kHitCases), ::testing::Values(144u, 192u)),
                         [](const ::testing::TestParamInfo<std::tuple<HitCase, UINT>>& info) {
                             // Each label occurs once per scale, so the DPI is added to keep the
                             // test names unique.
                             return CaseName(std::get<0>(info.param).label) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Wine cannot move a window between screens of different scales, so the
// system's message is sent as it would come: the window takes the
// suggested rectangle and lays the same tree out at the new scale.
TEST_F(FrameTest, AScaleChangeRelaysTheSameTreeInTheSuggestedRectangle)
{
    // Both pointers are kept over all scale changes; finding the same objects later proves that
    // the tree was laid out anew and not rebuilt.
    CControlUI* const root = window.Manager().GetRoot();
    CControlUI* const button = window.Find(L"capbtn");
    ASSERT_NE(nullptr, button);
    // Goes up twice and then back to 96, so shrinking is covered too. Expected values are computed
    // from the unscaled numbers each time, so a rounding error carried from one step to the next
    // would show.
    for (const UINT dpi : {144u, 192u, 96u}) {
        const CDpiScale scale(dpi);
        const SIZE size = scale.Scale(SIZE{400, 300});
        // At 144 DPI this is 50,40,650,490.
        RECT suggested = {50, 40, 50 + size.cx, 40 + size.cy};
        // The message carries the horizontal and vertical DPI in the two halves of wParam and the
        // suggested window rectangle in lParam.
        EXPECT_EQ(0, ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested)));
        ::UpdateWindow(window);
        RECT rcWindow = {};
        ::GetWindowRect(window, &rcWindow);
        EXPECT_TRUE(SameRect(rcWindow, suggested)) << dpi;
        EXPECT_EQ(dpi, window.Manager().GetDpiScale().Dpi());
        EXPECT_EQ(root, window.Manager().GetRoot());
        EXPECT_EQ(button, window.Find(L"capbtn"));
        // The button's 100,0,140,98 becomes 150,0,210,147 at 144 DPI.
        EXPECT_TRUE(SameRect(button->GetPos(), scale.Scale(RECT{100, 0, 140, 98}))) << dpi;
        const POINT onButton = scale.Scale(POINT{120, 50});
        EXPECT_EQ(HTCLIENT, HitAt(onButton.x, onButton.y)) << dpi;
        // The label's last caption row, so a band that did not grow with the window would answer
        // client here.
        const POINT onLabel = scale.Scale(POINT{50, 97});
        EXPECT_EQ(HTCAPTION, HitAt(onLabel.x, onLabel.y)) << dpi;
    }
}

TEST_F(FrameTest, CaptionInsetsLimitTheBandSideways)
{
    // Left and right are insets from the window's sides, while bottom is the depth of the band.
    // With a width of 400 the band runs from x 20 up to, but not including, 400 - 30 = 370.
    RECT rcCaption = {20, 0, 30, 98};
    window.Manager().SetCaptionRect(rcCaption);
    EXPECT_EQ(HTCLIENT, HitAt(19, 50));
    EXPECT_EQ(HTCAPTION, HitAt(20, 50));
    EXPECT_EQ(HTCAPTION, HitAt(369, 50));
    EXPECT_EQ(HTCLIENT, HitAt(370, 50));
}

TEST_F(FrameTest, CaptionWithoutAControlUnderThePointIsClientArea)
{
    // A caption band reaching below the tree's bottom.
    RECT rcCaption = {0, 0, 0, 1000};
    window.Manager().SetCaptionRect(rcCaption);
    // Shortens only the root. Both points are inside the band, but y 149 still hits a control and
    // y 200 hits none, so only the first counts as caption.
    window.Manager().GetRoot()->SetPos(RECT{0, 0, 400, 150});
    EXPECT_EQ(HTCAPTION, HitAt(300, 149));
    EXPECT_EQ(HTCLIENT, HitAt(300, 200));
}

TEST_F(FrameTest, ZeroSizeBoxGivesNoResizingBorder)
{
    // With no border the outermost pixels fall through to the caption and client checks.
    window.Manager().SetSizeBox(RECT{0, 0, 0, 0});
    EXPECT_EQ(HTCAPTION, HitAt(0, 0));
    EXPECT_EQ(HTCLIENT, HitAt(399, 299));
    EXPECT_EQ(HTCLIENT, HitAt(0, 150));
}

TEST_F(FrameTest, MaximisedWindowHasNoResizingBorder)
{
    Maximise();
    ASSERT_TRUE(::IsZoomed(window));
    RECT rcClient = {};
    ::GetClientRect(window, &rcClient);
    // The skin's size box is still set, and these points one pixel from the edge would lie in the
    // border of a restored window.
    EXPECT_EQ(HTCAPTION, HitAt(1, 1));
    EXPECT_EQ(HTCAPTION, HitAt(rcClient.right - 1, 50));
    EXPECT_EQ(HTCLIENT, HitAt(rcClient.right - 1, rcClient.bottom - 1));
    EXPECT_EQ(HTCLIENT, HitAt(1, rcClient.bottom / 2));
}

// ---- Frame size and activation --------------------------------------------

TEST_F(FrameTest, RestoredWindowHasNoNonClientArea)
{
    // With wParam FALSE the message carries a plain rectangle, with TRUE an NCCALCSIZE_PARAMS
    // whose first rectangle is the proposed window. Both forms must come back unchanged with a
    // result of 0, which makes the client area fill the whole window.
    RECT rc = {10, 20, 110, 220};
    EXPECT_EQ(0, ::SendMessageW(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_TRUE(SameRect(rc, RECT{10, 20, 110, 220}));
    NCCALCSIZE_PARAMS params = {};
    params.rgrc[0] = RECT{5, 6, 7, 8};
    EXPECT_EQ(0, ::SendMessageW(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)));
    EXPECT_TRUE(SameRect(params.rgrc[0], RECT{5, 6, 7, 8}));
}

TEST_F(FrameTest, MaximisedWindowIsCutToTheWorkArea)
{
    Maximise();
    const RECT rcWork = MonitorOf(window).rcWork;
    const LONG workWidth = rcWork.right - rcWork.left;
    const LONG workHeight = rcWork.bottom - rcWork.top;
    // The origin is kept and only the size is replaced. For a work area of 1920 x 1040 the result
    // would be -4,-3,1916,1037.
    RECT rc = {-4, -3, 3000, 3000};
    EXPECT_EQ(WVR_REDRAW, ::SendMessageW(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_TRUE(SameRect(rc, RECT{-4, -3, -4 + workWidth, -3 + workHeight}));
    NCCALCSIZE_PARAMS params = {};
    // A rectangle of 3 x 1 comes out at the full work area size as well, so the size is set and
    // not merely limited.
    params.rgrc[0] = RECT{7, 9, 10, 10};
    EXPECT_EQ(WVR_REDRAW, ::SendMessageW(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)));
    EXPECT_TRUE(SameRect(params.rgrc[0], RECT{7, 9, 7 + workWidth, 9 + workHeight}));
    // Without a rectangle the message is answered with 0 even while maximised.
    EXPECT_EQ(0, ::SendMessageW(window, WM_NCCALCSIZE, FALSE, 0));
    // Checks the real window too, not only the messages sent by hand.
    RECT rcClient = {};
    ::GetClientRect(window, &rcClient);
    EXPECT_EQ(workWidth, rcClient.right);
    EXPECT_EQ(workHeight, rcClient.bottom);
}

TEST_F(FrameTest, ActivationAnswersItselfUnlessMinimised)
{
    // The answer is the opposite of wParam. TRUE for a deactivation lets the change go on, while
    // the system ignores the answer to an activation.
    EXPECT_EQ(TRUE, ::SendMessageW(window, WM_NCACTIVATE, FALSE, 0));
    EXPECT_EQ(FALSE, ::SendMessageW(window, WM_NCACTIVATE, TRUE, 0));
    ::ShowWindow(window, SW_MINIMIZE);
    PumpMessages();
    ASSERT_TRUE(::IsIconic(window));
    // Default processing lets activation proceed.
    EXPECT_EQ(TRUE, ::SendMessageW(window, WM_NCACTIVATE, TRUE, 0));
}

// ---- Tracking limits ------------------------------------------------------

struct LimitsCase
{
    const char* label;
    SIZE minInfo;
    // The limit given to the manager; zero sets none. The size expected in the answer is kept
    // apart from it, because without a limit that is the work area's.
    SIZE maxInfo;
    // Zero for the work area's size.
    SIZE maxTrack;
};

std::ostream& operator<<(std::ostream& os, const LimitsCase& c)
{
    return os << c.label;
}

class TrackingLimitsTest : public FrameTest, public ::testing::WithParamInterface<LimitsCase>
{};

TEST_P(TrackingLimitsTest, WorkAreaAndManagerLimits)
{
    const LimitsCase& c = GetParam();
    window.Manager().SetMinInfo(c.minInfo.cx, c.minInfo.cy);
    window.Manager().SetMaxInfo(c.maxInfo.cx, c.maxInfo.cy);
    const MONITORINFO monitor = MonitorOf(window);
    MINMAXINFO info = {};
    // Starting values that no limit yields. In the "no minimum" case a zero shows that the window
    // wrote the field, which a record left at zero could not.
    info.ptMinTrackSize = POINT{-7, -7};
    info.ptMaxTrackSize = POINT{-7, -7};
    ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));

    // The maximised position is relative to the monitor, not to the desktop: a bar of 40 pixels
    // along the top of the screen gives 0,40.
    EXPECT_EQ(monitor.rcWork.left - monitor.rcMonitor.left, info.ptMaxPosition.x);
    EXPECT_EQ(monitor.rcWork.top - monitor.rcMonitor.top, info.ptMaxPosition.y);
    const LONG maxX = c.maxTrack.cx ? c.maxTrack.cx : monitor.rcWork.right - monitor.rcWork.left;
    const LONG maxY = c.maxTrack.cy ? c.maxTrack.cy : monitor.rcWork.bottom - monitor.rcWork.top;
    EXPECT_EQ(maxX, info.ptMaxTrackSize.x);
    EXPECT_EQ(maxY, info.ptMaxTrackSize.y);
    EXPECT_EQ(window.Manager().GetMinInfo().cx, info.ptMinTrackSize.x);
    EXPECT_EQ(window.Manager().GetMinInfo().cy, info.ptMinTrackSize.y);
}

const LimitsCase kLimitsCases[] = {
    {"minimum from the skin", {120, 80}, {0, 0}, {0, 0}},
    {"no minimum", {0, 0}, {0, 0}, {0, 0}},
    {"maximum replaces the work area", {120, 80}, {500, 400}, {500, 400}},
};

INSTANTIATE_TEST_SUITE_P(Limits, TrackingLimitsTest, ::testing::ValuesIn(kLimitsCases),
                         [](const ::testing::TestParamInfo<LimitsCase>& info) { return CaseName(info.param.label); });

TEST_F(FrameTest, TrackingLimitsScaleWithTheWindow)
{
    window.Manager().SetMinInfo(120, 80);
    // The odd height gives 601.5 at 144 DPI, so the window has to round exactly as CDpiScale does.
    window.Manager().SetMaxInfo(500, 401);
    for (const UINT dpi : {96u, 144u, 192u}) {
        // Only the manager's scale changes here; the window keeps its size, as the limits do not
        // depend on it.
        window.Manager().SetDpi(dpi);
        const CDpiScale scale(dpi);
        MINMAXINFO info = {};
        ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(scale.Scale(120), info.ptMinTrackSize.x) << dpi;
        EXPECT_EQ(scale.Scale(80), info.ptMinTrackSize.y) << dpi;
        EXPECT_EQ(scale.Scale(500), info.ptMaxTrackSize.x) << dpi;
        EXPECT_EQ(scale.Scale(401), info.ptMaxTrackSize.y) << dpi;
    }
}

TEST_F(FrameTest, SkinMinimumReachesTheManager)
{
    // Nothing in the test sets these numbers, so they can only come from the skin. ScaledHitTest
    // relies on the same 120.
    EXPECT_EQ(120, window.Manager().GetMinInfo().cx);
    EXPECT_EQ(80, window.Manager().GetMinInfo().cy);
}

TEST_F(FrameTest, MinMaxInfoWithoutARecordIsIgnored)
{
    // A null record must neither be written to nor end the window.
    EXPECT_EQ(0, ::SendMessageW(window, WM_GETMINMAXINFO, 0, 0));
    EXPECT_TRUE(::IsWindow(window));
}

// ---- Rounded corners ------------------------------------------------------

// The window's region, or null when it has none.
HRGN WindowRegion(HWND hWnd)
{
    // GetWindowRgn copies into a region that must already exist. On success the caller owns the
    // copy and has to delete it; on failure it is deleted here.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(hWnd, hRgn) == ERROR) {
        ::DeleteObject(hRgn);
        return nullptr;
    }
    return hRgn;
}

// Some systems hand the region back cut to the window rectangle, so both
// sides are compared inside a window of the given size. The rounded
// rectangle reaches one pixel beyond the window on the right and bottom,
// which shows in the shape of those corners.
bool RegionEquals(HRGN hRgn, int width, int height, int right, int bottom, int cx, int cy)
{
    const HRGN hWindow = ::CreateRectRgn(0, 0, width, height);
    // CombineRgn needs an existing region as its target. Using a separate one leaves the caller's
    // region as it was, so it can be compared several times.
    const HRGN hActual = ::CreateRectRgn(0, 0, 0, 0);
    const HRGN hExpected = ::CreateRoundRectRgn(0, 0, right, bottom, cx, cy);
    ::CombineRgn(hActual, hRgn, hWindow, RGN_AND);
    ::CombineRgn(hExpected, hExpected, hWindow, RGN_AND);
    // Stored before the regions are deleted, since the comparison needs their handles.
    const bool equal = ::EqualRgn(hActual, hExpected) != FALSE;
    ::DeleteObject(hWindow);
    ::DeleteObject(hActual);
    ::DeleteObject(hExpected);
    return equal;
}

// The windows here are locals of the tests and are gone before TearDown runs, so it handles what
// their destruction left in the queue.
class RoundCornerTest : public ::testing::Test
{
protected:
    void TearDown() override { PumpMessages(); }
};

TEST_F(RoundCornerTest, RoundCornerGivesTheWindowARoundedRegionOnePixelLarger)
{
    SkinWindow window(UILIB_RES_RESOURCE, L"202");
    ASSERT_TRUE(window.CreatePopup());
    ::SetWindowPos(window, nullptr, 0, 0, 637, 523, SWP_NOMOVE | SWP_NOZORDER);
    const HRGN hRgn = WindowRegion(window);
    ASSERT_NE(nullptr, hRgn);
    // The region of a 637 x 523 window is built to 638 x 524. The two refusals after it show that
    // the comparison notices one missing pixel and another corner size; without them a comparison
    // that accepts everything would pass.
    EXPECT_TRUE(RegionEquals(hRgn, 637, 523, 638, 524, 5, 5));
    EXPECT_FALSE(RegionEquals(hRgn, 637, 523, 637, 523, 5, 5));
    EXPECT_FALSE(RegionEquals(hRgn, 637, 523, 638, 524, 9, 9));
    ::DeleteObject(hRgn);
}

TEST_F(RoundCornerTest, RegionFollowsTheSize)
{
    SkinWindow window(UILIB_RES_RESOURCE, L"202");
    ASSERT_TRUE(window.CreatePopup());
    ::SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    // SetWindowPos returns after the window has handled its size messages, so the region can be
    // read at once.
    const HRGN hRgn = WindowRegion(window);
    ASSERT_NE(nullptr, hRgn);
    EXPECT_TRUE(RegionEquals(hRgn, 300, 200, 301, 201, 5, 5));
    ::DeleteObject(hRgn);
}

TEST_F(RoundCornerTest, SquareCornersLeaveTheWindowRectangular)
{
    SkinWindow window(UILIB_RES_RESOURCE, L"203");
    ASSERT_TRUE(window.CreatePopup());
    ::SetWindowPos(window, nullptr, 0, 0, 637, 523, SWP_NOMOVE | SWP_NOZORDER);
    // Null also means that there is no handle to delete.
    EXPECT_EQ(nullptr, WindowRegion(window));
}

TEST_F(RoundCornerTest, MinimisedWindowGetsNoNewRegion)
{
    SkinWindow window(UILIB_RES_RESOURCE, L"203");
    ASSERT_TRUE(window.CreatePopup());
    // The skin has square corners, so rounding is switched on by hand, and no region exists before
    // the window is minimised.
    window.Manager().SetRoundCorner(5, 5);
    ::ShowWindow(window, SW_MINIMIZE);
    PumpMessages();
    ASSERT_TRUE(::IsIconic(window));
    ::SendMessageW(window, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(nullptr, WindowRegion(window));
    ::ShowWindow(window, SW_RESTORE);
    PumpMessages();
    // A region after restoring shows that the corner setting was in force all along, so its
    // absence before was due to the minimised state.
    const HRGN hRgn = WindowRegion(window);
    EXPECT_NE(nullptr, hRgn);
    // The expectation above does not stop the test, so the handle may be null here.
    if (hRgn) ::DeleteObject(hRgn);
}

} // namespace
} // namespace windowtest
