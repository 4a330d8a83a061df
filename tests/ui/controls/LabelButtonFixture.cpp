/*
 * Builds a real window around a root container for each test, and offers helpers that paint a
 * control, make up events and count notifications. The notifier registered during set-up collects
 * what the manager sends, and the count is taken from that list.
 */
#include "tests/ui/controls/LabelButtonFixture.h"

using namespace Veneer;

namespace labeltest {

void LabelButtonTest::SetUp()
{
    ASSERT_NE(window.CreateAt(nullptr), nullptr);
    root = new windowtest::TestContainer(L"root");
    ASSERT_TRUE(window.pm.AttachDialog(root));
    root->Place(0, 0, 200, 60);
    notifier = std::make_unique<windowtest::LoggingNotifier>("notify", log);
    window.pm.AddNotifier(notifier.get());
}

void LabelButtonTest::TearDown()
{
    // The window is declared before the notifier and so outlives it; without this the manager
    // would keep a pointer to a destroyed object.
    window.pm.RemoveNotifier(notifier.get());
}

void LabelButtonTest::AddSolidImage(const wchar_t* name, uint32_t color)
{
    ASSERT_NE(window.pm.AddImage(name, drawingtest::MakeSolidBitmap(40, 20, color), 40, 20, false), nullptr);
}

void LabelButtonTest::Paint(CControlUI& control)
{
    canvas.Fill(0xFFFFFFFF);
    const RECT rcAll = {0, 0, canvas.Width(), canvas.Height()};
    control.DoPaint(canvas.Dc(), rcAll);
}

TEventUI LabelButtonTest::Event(int type, POINT pt, wchar_t key) const
{
    TEventUI event = {};
    event.type = type;
    event.mousePos = pt;
    event.key = key;
    event.timestamp = ::GetTickCount();
    return event;
}

int LabelButtonTest::Count(const wchar_t* type) const
{
    int n = 0;
    for (const TNotifyUI& msg : notifier->received)
        if (msg.type == type) ++n;
    return n;
}

} // namespace labeltest
