/*
 * Checks that the trace helper turns window messages into readable text and that the wait cursor
 * lasts exactly as long as its object.
 */
#include "ui/base/UiTrace.h"
#include "ui/core/WaitCursor.h"

#include <gtest/gtest.h>

namespace {

struct MessageCase
{
    UINT message;
    const wchar_t* text;
};

class TraceMessageName : public testing::TestWithParam<MessageCase>
{};

TEST_P(TraceMessageName, NamesCommonMessagesAndNumbersTheRest)
{
    const MessageCase c = GetParam();
    EXPECT_STREQ(c.text, Veneer::UI__TraceMsg(c.message));
}

// Unnamed messages appear as hexadecimal with at least four digits: WM_USER + 1 is padded to
// 0x0401, while 0xC0DE5 keeps all five.
INSTANTIATE_TEST_SUITE_P(Messages, TraceMessageName,
                         testing::Values(MessageCase{WM_PAINT, L"WM_PAINT"},
                                         MessageCase{WM_LBUTTONDOWN, L"WM_LBUTTONDOWN"},
                                         MessageCase{WM_MOUSEMOVE, L"WM_MOUSEMOVE"},
                                         MessageCase{WM_NCHITTEST, L"WM_NCHITTEST"}, MessageCase{0x1234, L"0x1234"},
                                         MessageCase{WM_USER + 1, L"0x0401"}, MessageCase{0xC0DE5, L"0xC0DE5"}));

TEST(WaitCursor, ShowsTheWaitCursorForItsScope)
{
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    {
        // The constructor sets the cursor and the destructor restores the earlier one, so the
        // inner braces decide when the arrow returns.
        Veneer::CWaitCursor wait;
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_WAIT), ::GetCursor());
    }
    EXPECT_EQ(arrow, ::GetCursor());
}

} // namespace
