// Buttons driven by real window messages through the paint manager, and a
// label sized by a real layout.
#include "tests/ui/controls/LabelButtonFixture.h"
#include "ui/controls/HorizontalLayoutUI.h"
#include "ui/controls/VerticalLayoutUI.h"

using namespace Veneer;
using namespace labeltest;

namespace {

// Sends real window messages, lets the paint manager turn them into button events, and checks the
// button's state and click count. SendMessageW returns only after the window has handled the
// message, so a check can follow its Send directly without a message loop. Each ButtonMessageTest
// starts with one freshly attached ProbeButton. The last test uses the plain fixture with nested
// layouts to check the height a label takes.
class ButtonMessageTest : public LabelButtonTest
{
protected:
    void SetUp() override
    {
        LabelButtonTest::SetUp();
        button = Attach(new ProbeButton);
    }

    // Mouse messages carry x in the low word of lParam and y in the high word.
    void Send(UINT uMsg, POINT pt, WPARAM wParam = 0)
    {
        ::SendMessageW(window.GetHWND(), uMsg, wParam, MAKELPARAM(pt.x, pt.y));
    }

    ProbeButton* button = nullptr;
};

TEST_F(ButtonMessageTest, PressAndReleaseInsideClickOnce)
{
    Send(WM_MOUSEMOVE, kInside);
    EXPECT_EQ(button->State(), STATE_HOT);
    Send(WM_LBUTTONDOWN, kInside, MK_LBUTTON);
    EXPECT_EQ(button->State(), STATE_HOT | STATE_PUSHED | STATE_CAPTURED);
    Send(WM_LBUTTONUP, kInside);
    EXPECT_EQ(Count(L"click"), 1);
    // The pointer is still inside, so the hot bit outlives the release.
    EXPECT_EQ(button->State(), STATE_HOT);
}

TEST_F(ButtonMessageTest, ReleaseOutsideDoesNotClick)
{
    Send(WM_MOUSEMOVE, kInside);
    Send(WM_LBUTTONDOWN, kInside, MK_LBUTTON);
    Send(WM_MOUSEMOVE, kOutside, MK_LBUTTON);
    // Masked, so the test leaves open whether the hot bit stays while the pointer is outside.
    EXPECT_EQ(button->State() & STATE_PUSHED, 0u);
    Send(WM_LBUTTONUP, kOutside);
    EXPECT_EQ(Count(L"click"), 0);
    EXPECT_EQ(button->State() & (STATE_PUSHED | STATE_CAPTURED), 0u);
}

TEST_F(ButtonMessageTest, DoubleClickCountsAsASecondPress)
{
    Send(WM_MOUSEMOVE, kInside);
    Send(WM_LBUTTONDOWN, kInside, MK_LBUTTON);
    Send(WM_LBUTTONUP, kInside);
    // Windows sends this in place of the second WM_LBUTTONDOWN, so it has to count as a press of
    // its own.
    Send(WM_LBUTTONDBLCLK, kInside, MK_LBUTTON);
    Send(WM_LBUTTONUP, kInside);
    EXPECT_EQ(Count(L"click"), 2);
}

TEST_F(ButtonMessageTest, ReturnOnTheFocusedButtonClicks)
{
    window.pm.SetFocus(button);
    ASSERT_TRUE(button->IsFocused());
    ::SendMessageW(window.GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Count(L"click"), 1);
}

TEST_F(LabelButtonTest, LabelInAVerticalLayoutIsAsHighAsItsFontPlusFour)
{
    CVerticalLayoutUI* column = Attach(new CVerticalLayoutUI);
    CHorizontalLayoutUI* row = new CHorizontalLayoutUI;
    CLabelUI* label = new CLabelUI;
    CButtonUI* button = new CButtonUI;
    column->Add(label);
    column->Add(row);
    row->Add(button);
    column->SetPos(RECT{0, 0, 200, 150});
    const int fontHeight = window.pm.GetFontInfo(-1)->metrics.tmHeight;
    // With a tmHeight of 16, for example, the label is 20 high, although the column offers 150.
    EXPECT_EQ(label->GetHeight(), fontHeight + 4);
    EXPECT_EQ(label->GetWidth(), 200);
    EXPECT_EQ(button->GetHeight(), row->GetHeight());
}

} // namespace
