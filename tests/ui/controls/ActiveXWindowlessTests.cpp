// A windowless object: it draws into the toolkit's device context, gets
// mouse messages only where it is solid (or while it holds the capture)
// and keys only while its control has the focus; reference counts of the
// object and of the site stay balanced.
#include "tests/support/DrawingTestSupport.h"
#include "tests/ui/controls/ActiveXTestSupport.h"

#include <vector>

using namespace Veneer;
using namespace activextest;

namespace {

// kItem is {20, 30, 120, 90}: the object is solid left of x = 70.
constexpr POINT kSolid = {40, 50};
// Inside the item's rectangle but right of x = 70, so it tells a hit test by the object from a
// plain rectangle check.
constexpr POINT kClear = {100, 50};
// Differs from the 0 returned for messages that are not forwarded, so a test can see that the
// object's own answer came back.
constexpr LRESULT kObjectResult = 0x5A5A;

LPARAM At(POINT pt)
{
    // MAKELPARAM keeps 16 bits of each coordinate, so -20 is stored as 0xFFEC. The receiver has to
    // read it back as a signed value.
    return MAKELPARAM(pt.x, pt.y);
}

class WindowlessTest : public ActiveXHostTest
{
protected:
    void SetUp() override
    {
        ActiveXHostTest::SetUp();
        UseTestObject(kClsidWindowless);
        control->SetPos(kItem);
        // A windowless object has no child window: its host is the paint window itself.
        ASSERT_EQ(control->GetHostWindow(), PaintWindow());
        // Set last, because the base SetUp resets the probe.
        CurrentProbe().messageResult = kObjectResult;
    }

    std::vector<UINT> Forwarded() const
    {
        const Probe& probe = CurrentProbe();
        return std::vector<UINT>(probe.messages, probe.messages + probe.messageCount);
    }

    // The control's filter alone, as the paint manager calls it.
    LRESULT Filter(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled)
    {
        // Cleared before the call, so a filter that leaves the flag alone counts as not having
        // handled the message.
        handled = false;
        return control->MessageHandler(uMsg, wParam, lParam, handled);
    }
};

TEST_F(WindowlessTest, PaintDrawsTheObjectAtTheItemRectangle)
{
    drawingtest::Canvas canvas(200, 150, 0xFFFFFFFF);
    control->DoPaint(canvas.Dc(), RECT{0, 0, 200, 150});
    EXPECT_EQ(CurrentProbe().draws, 1);
    EXPECT_TRUE(::EqualRect(&CurrentProbe().drawBounds, &kItem));
    // The mask leaves the top byte, alpha, out of the comparison.
    EXPECT_EQ(canvas.At(kSolid.x, kSolid.y) & 0x00FFFFFF, 0xFF0000u);
    EXPECT_EQ(canvas.At(10, 10), 0xFFFFFFFFu);
}

TEST_F(WindowlessTest, PaintOutsideTheItemDrawsNothing)
{
    drawingtest::Canvas canvas(200, 150, 0xFFFFFFFF);
    // The item ends at x = 120 and the area to paint starts at 130, so they do not overlap and the
    // object must not be asked to draw.
    control->DoPaint(canvas.Dc(), RECT{130, 0, 200, 150});
    EXPECT_EQ(CurrentProbe().draws, 0);
}

// Without a child window the object shares the paint window's coordinates, so it gets the item's
// rectangle with its offset instead of one that starts at 0,0.
TEST_F(WindowlessTest, ObjectRectanglesAreTheItemInWindowCoordinates)
{
    EXPECT_TRUE(::EqualRect(&CurrentProbe().posRect, &kItem));
    EXPECT_TRUE(::EqualRect(&CurrentProbe().clipRect, &kItem));
    const RECT rcMoved = {30, 40, 90, 100};
    control->SetPos(rcMoved);
    EXPECT_TRUE(::EqualRect(&CurrentProbe().posRect, &rcMoved));
}

struct FilterCase
{
    const char* what;
    UINT message;
    POINT pt;
    // Forwarded and handled are separate: WM_CONTEXTMENU and WM_HELP reach the object but stay
    // unhandled, so others can still act on them. Both are sent at kClear, which shows that they
    // skip the hit test.
    bool forwarded;
    bool handled;
};

class WindowlessFilterTest : public WindowlessTest, public ::testing::WithParamInterface<FilterCase>
{};

TEST_P(WindowlessFilterTest, FilterForwardsWhatTheObjectShouldSee)
{
    bool handled = false;
    const LRESULT lResult = Filter(GetParam().message, 0, At(GetParam().pt), handled);
    EXPECT_EQ(Forwarded().size(), GetParam().forwarded ? 1u : 0u);
    EXPECT_EQ(handled, GetParam().handled);
    // The object's result is returned for a forwarded message even when the message is reported as
    // unhandled.
    EXPECT_EQ(lResult, GetParam().forwarded ? kObjectResult : 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, WindowlessFilterTest,
                         ::testing::Values(FilterCase{"MoveOnSolidPart", WM_MOUSEMOVE, kSolid, true, true},
                                           FilterCase{"MoveOnClearPart", WM_MOUSEMOVE, kClear, false, false},
                                           FilterCase{"MoveOutside", WM_MOUSEMOVE, POINT{5, 5}, false, false},
                                           FilterCase{"ButtonDownOnSolidPart", WM_RBUTTONDOWN, kSolid, true, true},
                                           FilterCase{"KeyWithoutFocus", WM_KEYDOWN, kSolid, false, false},
                                           FilterCase{"ContextMenuGoesOnUnhandled", WM_CONTEXTMENU, kClear, true,
                                                      false},
                                           FilterCase{"HelpGoesOnUnhandled", WM_HELP, kClear, true, false},
                                           FilterCase{"OtherMessagesStayAway", WM_TIMER, kSolid, false, false}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.what); });

TEST_F(WindowlessTest, NegativeCoordinatesAreSigned)
{
    // The solid half runs from x = -50 to 0. Read as unsigned, -20 would be 65516, far outside the
    // item, and the message would be dropped.
    control->SetPos(RECT{-50, -50, 50, 50});
    bool handled = false;
    Filter(WM_MOUSEMOVE, 0, At(POINT{-20, -20}), handled);
    EXPECT_TRUE(handled) << "-20,-20 lies in the solid half of -50,-50 .. 50,50";
}

TEST_F(WindowlessTest, CursorQuestionUsesTheCursorPositionAndGoesOn)
{
    // The parameters of WM_SETCURSOR hold a window, a hit code and a message but no point. The
    // filter has to ask for the cursor position, so the test moves the real cursor.
    POINT pt = kSolid;
    ::ClientToScreen(PaintWindow(), &pt);
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    bool handled = true;
    Filter(WM_SETCURSOR, reinterpret_cast<WPARAM>(PaintWindow()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), handled);
    EXPECT_EQ(Forwarded(), std::vector<UINT>{WM_SETCURSOR});
    EXPECT_FALSE(handled);
    pt = kClear;
    ::ClientToScreen(PaintWindow(), &pt);
    ::SetCursorPos(pt.x, pt.y);
    Filter(WM_SETCURSOR, reinterpret_cast<WPARAM>(PaintWindow()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), handled);
    // Still 1: over the clear part the second question was not forwarded.
    EXPECT_EQ(Forwarded().size(), 1u);
}

TEST_F(WindowlessTest, WheelPointIsOnTheScreen)
{
    // Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates. The filter must
    // convert them to the window's before the hit test, or the result would depend on where the
    // window stands.
    POINT ptSolid = kSolid;
    ::ClientToScreen(PaintWindow(), &ptSolid);
    POINT ptClear = kClear;
    ::ClientToScreen(PaintWindow(), &ptClear);
    bool handled = false;
    Filter(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(ptClear), handled);
    EXPECT_TRUE(Forwarded().empty());
    Filter(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(ptSolid), handled);
    EXPECT_EQ(Forwarded(), std::vector<UINT>{WM_MOUSEWHEEL});
    EXPECT_TRUE(handled);
}

TEST_F(WindowlessTest, DisabledMouseKeepsMouseMessagesAway)
{
    control->SetMouseEnabled(false);
    bool handled = false;
    // The same point takes a press when the mouse is enabled, so the refusal comes from the switch
    // and not from the hit test.
    Filter(WM_LBUTTONDOWN, 0, At(kSolid), handled);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(Forwarded().empty());
}

// The object takes the capture and the focus on a press (see the module).
TEST_F(WindowlessTest, PressTakesCaptureAndFocusThroughTheWindow)
{
    // Sent to the real window, so the message takes the whole way through the paint manager to the
    // filter instead of calling the filter directly.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(kSolid));
    EXPECT_EQ(::GetCapture(), PaintWindow());
    EXPECT_TRUE(control->IsFocused());
    // Captured: the clear part reaches the object too.
    EXPECT_EQ(::SendMessageW(PaintWindow(), WM_MOUSEMOVE, MK_LBUTTON, At(kClear)), kObjectResult);
    Send(WM_KEYDOWN, VK_SPACE, 0);
    Send(WM_LBUTTONUP, 0, At(kClear));
    EXPECT_EQ(::GetCapture(), nullptr);
    Send(WM_MOUSEMOVE, 0, At(kClear));
    // Holds one WM_MOUSEMOVE although two were sent: the second came after the button went up and
    // the capture ended, when the clear part no longer reaches the object. WM_KEYDOWN is in the
    // list because the press gave the control the focus.
    const std::vector<UINT> expected = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_KEYDOWN, WM_LBUTTONUP};
    EXPECT_EQ(Forwarded(), expected);
}

TEST_F(WindowlessTest, ReferenceCountsWhileActive)
{
    // The control's object, the site's view object and its in-place object.
    EXPECT_EQ(CurrentProbe().objectRefs, 3);
    // The control, the object's client site, its in-place site and its
    // object-with-site.
    IOleClientSite* pSite = CurrentProbe().clientSite;
    ASSERT_NE(pSite, nullptr);
    // AddRef and Release return the new count, so the pair reads the 4 references without changing
    // them.
    EXPECT_EQ(pSite->AddRef(), 5u);
    EXPECT_EQ(pSite->Release(), 4u);
}

TEST_F(WindowlessTest, ReleaseLetsGoOfObjectAndSite)
{
    WatchSite();
    control->Release();
    EXPECT_EQ(CurrentProbe().siteRefsAfterRelease, 1u) << "only the control may hold the site when the object lets go";
    EXPECT_EQ(CurrentProbe().liveObjects, 0);
    EXPECT_EQ(outerSite.refs, 1);
    EXPECT_EQ(control->GetHostWindow(), nullptr);
    // Checks the order of the last three recorded calls, not just that they took place.
    EXPECT_EQ(Calls().substr(Calls().size() - 3), "wXc");
    bool handled = false;
    // The control itself still exists after the release, so its filter must cope with having no
    // object.
    EXPECT_EQ(Filter(WM_LBUTTONDOWN, 0, At(kSolid), handled), 0);
    EXPECT_FALSE(handled);
}

TEST_F(WindowlessTest, ReleasedControlIsNoLongerAFilter)
{
    // The press goes through the window, so this also covers the manager's list of filters, which
    // a direct call to the filter would bypass.
    control->Release();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(kSolid));
    EXPECT_TRUE(Forwarded().empty());
}

TEST_F(WindowlessTest, RecreatedControlIsListedOnce)
{
    IOleInPlaceSiteWindowless* pSite = control->Site();
    BOOL bNoRedraw = FALSE;
    // A second activation of the same object registers the filter again.
    ASSERT_EQ(pSite->OnInPlaceActivateEx(&bNoRedraw, ACTIVATE_WINDOWLESS), S_OK);
    // One release has to undo both registrations. An entry left in the manager's list would keep
    // calling a control that has let go of its object.
    control->Release();
    ResetProbe();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(kSolid));
    EXPECT_TRUE(Forwarded().empty());
}

TEST_F(WindowlessTest, DeletedControlLeavesNoFilterBehind)
{
    // Taken out of the root first, because the root owns its controls and would otherwise delete
    // this one again.
    root->Remove(control);
    delete control;
    // Tells TearDown that there is no control left to release.
    control = nullptr;
    windowtest::PumpMessages();
    EXPECT_EQ(CurrentProbe().liveObjects, 0);
    // A filter entry left in the manager would point to freed memory, and this press would call
    // through it.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(kSolid));
    EXPECT_TRUE(Forwarded().empty());
}

TEST_F(WindowlessTest, SiteDrawsAndInvalidatesThroughThePaintWindow)
{
    IOleInPlaceSiteWindowless* pSite = control->Site();
    HDC hDC = nullptr;
    ASSERT_EQ(pSite->GetDC(nullptr, OLEDC_PAINTBKGND, &hDC), S_OK);
    EXPECT_NE(hDC, nullptr);
    EXPECT_EQ(pSite->ReleaseDC(hDC), S_OK);
    EXPECT_EQ(pSite->GetDC(nullptr, 0, nullptr), E_POINTER);
    EXPECT_EQ(pSite->InvalidateRect(&kItem, FALSE), S_OK);
    HRGN hRgn = ::CreateRectRgnIndirect(&kItem);
    EXPECT_EQ(pSite->InvalidateRgn(hRgn, FALSE), S_OK);
    ::DeleteObject(hRgn);
    // Preset to -1 so that the 0 checked below must have been written by the call.
    LRESULT lResult = -1;
    EXPECT_EQ(pSite->OnDefWindowMessage(WM_NULL, 0, 0, &lResult), S_OK);
    EXPECT_EQ(lResult, 0);
    // Read after the invalidations above. No messages are pumped in between, so the one extra draw
    // shows that ShowObject paints at once and does not wait for WM_PAINT.
    const int drawsBefore = CurrentProbe().draws;
    EXPECT_EQ(control->Site()->ShowObject(), S_OK);
    EXPECT_EQ(CurrentProbe().draws, drawsBefore + 1);
    HWND hwnd = nullptr;
    EXPECT_EQ(pSite->GetWindow(&hwnd), S_OK);
    EXPECT_EQ(hwnd, PaintWindow());
}

TEST_F(WindowlessTest, SiteCaptureAndFocusFlags)
{
    IOleInPlaceSiteWindowless* pSite = control->Site();
    EXPECT_EQ(pSite->GetCapture(), S_FALSE);
    EXPECT_EQ(pSite->SetCapture(TRUE), S_OK);
    EXPECT_EQ(pSite->GetCapture(), S_OK);
    // The site's own answer and the system's capture have to change together, so both are checked
    // after each switch.
    EXPECT_EQ(::GetCapture(), PaintWindow());
    EXPECT_EQ(pSite->SetCapture(FALSE), S_OK);
    EXPECT_EQ(pSite->GetCapture(), S_FALSE);
    EXPECT_EQ(::GetCapture(), nullptr);

    EXPECT_EQ(pSite->GetFocus(), S_FALSE);
    EXPECT_EQ(pSite->SetFocus(TRUE), S_OK);
    EXPECT_EQ(pSite->GetFocus(), S_OK);
    // Taking the focus through the site makes the control the paint manager's focused control, not
    // just a flag in the site. OnFocus(FALSE) then clears the site's answer.
    EXPECT_EQ(window.pm.GetFocus(), control);
    IOleControlSite* pControlSite = control->Site();
    EXPECT_EQ(pControlSite->OnFocus(FALSE), S_OK);
    EXPECT_EQ(pSite->GetFocus(), S_FALSE);
}

} // namespace
