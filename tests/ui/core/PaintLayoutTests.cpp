// The layout pass that runs before painting: the first full layout and its
// "windowinit", incremental placement, resizing, the deferred initial focus,
// and a further paint when a layout is asked for while painting.
#include "tests/support/TestListeners.h"
#include "tests/ui/core/PaintTestSupport.h"

using namespace Veneer;
using namespace painttest;

namespace {

// The probes top and rest record each placement, paint and event they get, while the notifier
// records what the manager sends. Tests of later behaviour spend the first Repaint() on the full
// layout, so that their counts start from one placement.
class PaintLayoutTest : public PaintTreeTest
{
protected:
    void SetUp() override
    {
        PaintTreeTest::SetUp();
        // Added before a test paints, so the "windowinit" of the first layout cannot be missed.
        Manager().AddNotifier(&notifier);
    }

    // The received list is not cleared in these tests, so this is a running total since SetUp(),
    // not a count per paint.
    int WindowInits() const
    {
        int count = 0;
        for (const TNotifyUI& msg : notifier.received) count += msg.type == L"windowinit" ? 1 : 0;
        return count;
    }

    // Declared before the notifier, whose initialiser takes it: members are built in declaration
    // order and destroyed in reverse, so the log outlives its writer.
    windowtest::CallLog log;
    windowtest::LoggingNotifier notifier{"n", log};
};

TEST_F(PaintLayoutTest, FirstPaintLaysOutTheWholeTreeAndAnnouncesWindowInitOnce)
{
    window.Repaint();
    ASSERT_EQ(1u, rest->placed.size());
    EXPECT_TRUE(SameRect(top->GetPos(), RECT{0, 0, kWidth, kTopHeight}));
    EXPECT_TRUE(SameRect(rest->GetPos(), RECT{0, kTopHeight, kWidth, kHeight}));
    ASSERT_EQ(1, WindowInits());
    // Taking entry 0 also demands that nothing is announced before "windowinit".
    const TNotifyUI& init = notifier.received[0];
    EXPECT_EQ(root, init.sender);
    EXPECT_EQ(0u, init.wParam);
    EXPECT_EQ(0, init.lParam);

    root->NeedUpdate();
    window.Repaint();
    // Drains the queue so that a second "windowinit" delivered late would still be counted.
    windowtest::PumpMessages();
    EXPECT_EQ(2u, rest->placed.size());
    EXPECT_EQ(1, WindowInits());
}

// A minimised window has no client area: the pending layout is dropped, and
// only a later request for one, on a window with a client area, brings it
// and "windowinit" back.
TEST_F(PaintLayoutTest, APaintWithAnEmptyClientAreaKeepsWindowInitPending)
{
    // Only the reported client area becomes empty here; the nullptr call below ends that, before
    // the next paint.
    SetEmptyClientWindow(Hwnd());
    window.Repaint();
    SetEmptyClientWindow(nullptr);
    EXPECT_TRUE(top->placed.empty());
    EXPECT_EQ(0, WindowInits());

    // Having a client area again is not enough, since the paint above already used up the request.
    window.Repaint();
    EXPECT_TRUE(top->placed.empty());
    EXPECT_EQ(0, WindowInits());

    root->NeedUpdate();
    window.Repaint();
    EXPECT_EQ(1u, top->placed.size());
    EXPECT_EQ(1, WindowInits());
}

TEST_F(PaintLayoutTest, LaterLayoutsPlaceOnlyTheControlsThatAskAtTheirOwnPosition)
{
    window.Repaint();
    const RECT restPos = rest->GetPos();
    rest->NeedUpdate();
    window.Repaint();
    // Still the one placement from the first paint: top did not ask, so the second layout passed
    // it by.
    EXPECT_EQ(1u, top->placed.size());
    ASSERT_EQ(2u, rest->placed.size());
    EXPECT_TRUE(SameRect(rest->placed[1], restPos));
}

// The loop over controls that want a new place must end even when placing
// a control leaves it asking again.
TEST_F(PaintLayoutTest, AControlThatKeepsAskingIsPlacedOncePerPaint)
{
    window.Repaint();
    // Every placement sets the request again. A loop that ran until no control asked would hang
    // here; the expected total is 2, one placement from each Repaint().
    rest->onPlace = [](PaintProbe& probe) { probe.NeedUpdate(); };
    rest->NeedUpdate();
    window.Repaint();
    EXPECT_EQ(2u, rest->placed.size());
}

TEST_F(PaintLayoutTest, AfterAResizeTheFirstPaintLaysOutAtTheNewSize)
{
    window.Repaint();
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, 300, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.Repaint();
    EXPECT_TRUE(SameRect(root->GetPos(), RECT{0, 0, 300, 220}));
    EXPECT_TRUE(SameRect(rest->GetPos(), RECT{0, kTopHeight, 300, 220}));
    // The resize may cause paints of its own, so only the last one is compared, once the list is
    // known not to be empty.
    ASSERT_FALSE(rest->painted.empty());
    EXPECT_TRUE(SameRect(rest->painted.back(), RECT{0, 0, 300, 220}));
}

TEST_F(PaintLayoutTest, AResizeTellsTheFocusControl)
{
    window.Repaint();
    Manager().SetFocus(top);
    ASSERT_EQ(top, Manager().GetFocus());
    // Drops the events of gaining the focus, leaving the resize as the only source of the one
    // expected below.
    top->events.clear();
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, 260, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // No paint or message pump is needed in between: SetWindowPos sends its size messages before
    // it returns.
    ASSERT_EQ(1u, top->events.size());
    EXPECT_EQ(EVENT_WINDOWSIZE, top->events[0]);
    EXPECT_TRUE(rest->events.empty());
}

TEST_F(PaintLayoutTest, ForwardTabBeforeTheFirstLayoutLandsOnTheFirstTabStopAtThePaint)
{
    PaintProbe* stop = new PaintProbe(L"stop", true);
    root->Add(stop);
    // True although no control has the focus yet: the request is kept, and the layout in the
    // coming paint carries it out.
    EXPECT_TRUE(Manager().SetNextTabControl(true));
    EXPECT_EQ(nullptr, Manager().GetFocus());
    window.Repaint();
    EXPECT_EQ(stop, Manager().GetFocus());
    EXPECT_FALSE(stop->placed.empty());
}

// Asking for a layout while painting must not be lost: the whole client
// area is painted once more.
TEST_F(PaintLayoutTest, AnUpdateAskedForWhilePaintingBringsAnotherFullPaint)
{
    window.Repaint();
    top->painted.clear();
    // Lets only the first paint ask. Without the flag each paint would bring the next, and
    // PumpMessages() might never find the queue empty.
    bool asked = false;
    top->onPaint = [&](PaintProbe& probe) {
        if (asked) return;
        asked = true;
        probe.GetManager()->NeedUpdate();
    };
    // Much smaller than the client area, so the requested paint and the follow-up can be told
    // apart by their rectangles.
    const RECT corner = {0, 0, 10, 10};
    ::InvalidateRect(Hwnd(), &corner, FALSE);
    ::UpdateWindow(Hwnd());
    windowtest::PumpMessages();
    ASSERT_EQ(2u, top->painted.size());
    EXPECT_TRUE(SameRect(top->painted[0], corner));
    // A probe records the area being painted, not its own position, which is why top reports the
    // full window height here.
    EXPECT_TRUE(SameRect(top->painted[1], RECT{0, 0, kWidth, kHeight}));
}

TEST_F(PaintLayoutTest, OnlyTheUpdateRectangleIsRepainted)
{
    window.Repaint();
    rest->painted.clear();
    const RECT part = {20, 40, 90, 70};
    ::InvalidateRect(Hwnd(), &part, FALSE);
    ::UpdateWindow(Hwnd());
    ASSERT_EQ(1u, rest->painted.size());
    EXPECT_TRUE(SameRect(rest->painted[0], part));
}

TEST_F(PaintLayoutTest, PostPaintControlsRunAfterTheTreeInListOrder)
{
    std::vector<const char*> order;
    top->onPaint = [&](PaintProbe&) { order.push_back("top paint"); };
    rest->onPaint = [&](PaintProbe&) { order.push_back("rest paint"); };
    rest->onPostPaint = [&](PaintProbe&) { order.push_back("rest post"); };
    top->onPostPaint = [&](PaintProbe&) { order.push_back("top post"); };
    // Listed in the reverse of tree order, so the expected result can come only from the list.
    Manager().AddPostPaint(rest);
    Manager().AddPostPaint(top);
    window.Repaint();
    const std::vector<const char*> expected = {"top paint", "rest paint", "rest post", "top post"};
    ASSERT_EQ(expected.size(), order.size());
    // Compares text, because equal string literals need not share one address.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_STREQ(expected[i], order[i]);
}

TEST_F(PaintLayoutTest, APostPaintControlTakenOffTheListWhilePaintingIsNotCalled)
{
    Manager().AddPostPaint(rest);
    Manager().AddPostPaint(top);
    // Runs while the list is being worked through, before top has had its turn, so the removal
    // must take effect within the same paint.
    rest->onPostPaint = [&](PaintProbe& probe) { probe.GetManager()->RemovePostPaint(top); };
    window.Repaint();
    EXPECT_EQ(1u, rest->postPainted.size());
    EXPECT_TRUE(top->postPainted.empty());
}

TEST(PaintMessages, WithoutARootAPaintValidatesTheWindow)
{
    PaintWindow window;
    ASSERT_NE(nullptr, window.Open(120, 80));
    window.Repaint();
    RECT rcUpdate = {};
    // GetUpdateRect returns FALSE once nothing is left to paint. An area left invalid would make
    // Windows produce WM_PAINT again and again.
    EXPECT_FALSE(::GetUpdateRect(window.GetHWND(), &rcUpdate, FALSE));
}

TEST(PaintMessages, EraseBackgroundIsAnsweredWithoutErasing)
{
    PaintWindow window;
    ASSERT_NE(nullptr, window.Open(120, 80));
    HDC hdc = ::GetDC(window.GetHWND());
    // A result of 1 tells Windows that the background is dealt with, so it does not ask for it
    // again at the next BeginPaint.
    EXPECT_EQ(1, ::SendMessageW(window.GetHWND(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0));
    ::ReleaseDC(window.GetHWND(), hdc);
}

} // namespace
