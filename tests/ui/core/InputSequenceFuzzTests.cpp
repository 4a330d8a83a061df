// Seeded random streams of input messages, with handlers that replace the
// tree, hide controls and start and stop timers while the manager routes
// their events: the manager must never touch a control that has gone.
#include "tests/ui/core/InputTestSupport.h"

#include <cstdint>
#include <random>

using namespace Veneer;
using namespace windowtest;

namespace {

const UINT kMessages[] = {WM_MOUSEMOVE,     WM_MOUSELEAVE,  WM_MOUSEHOVER,  WM_LBUTTONDOWN, WM_LBUTTONUP,
                          WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_CONTEXTMENU, WM_MOUSEWHEEL,  WM_KEYDOWN,
                          WM_KEYUP,         WM_CHAR,        WM_TIMER,       WM_SETCURSOR,   WM_APP + 1};

class SequenceFuzzTest : public InputWindowTest, public ::testing::WithParamInterface<uint32_t>
{
protected:
    // Only std::mt19937's own output is used, so a seed means the same
    // stream everywhere.
    uint32_t Below(uint32_t n) { return m_random() % n; }

    // Mostly points on and around the controls, now and then any value.
    LPARAM RandomPoint()
    {
        if (Below(8) == 0) return static_cast<LPARAM>(static_cast<int32_t>(m_random()));
        return ClientPoint(static_cast<int>(Below(260)) - 30, static_cast<int>(Below(180)) - 30);
    }

    // Three overlapping controls whose handlers act on the manager.
    TestContainer* BuildTree(TestContainer* root)
    {
        const RECT places[] = {{10, 10, 80, 60}, {50, 30, 130, 90}, {100, 5, 190, 70}};
        const char* names[] = {"x", "y", "z"};
        m_current.clear();
        for (int i = 0; i < 3; ++i) {
            InputControl* pControl = root->Add(new InputControl(names[i], m_log, CONTROLFLAG_TABSTOP));
            pControl->Place(places[i].left, places[i].top, places[i].right, places[i].bottom);
            pControl->SetToolTip(i == 0 ? L"" : L"tip");
            pControl->onEvent = [this, pControl](TEventUI& event) { Act(pControl, event); };
            m_current.push_back(pControl);
        }
        return root;
    }

    void Act(InputControl* pControl, const TEventUI& event)
    {
        switch (Below(10)) {
        case 0:
            if (event.type == EVENT_BUTTONDOWN || event.type == EVENT_BUTTONUP) {
                TestContainer* fresh = new TestContainer(L"fresh");
                fresh->Place(0, 0, 200, 100);
                Pm().AttachDialog(BuildTree(fresh));
            }
            break;
        case 1:
            Pm().SetTimer(pControl, Below(3), USER_TIMER_MAXIMUM);
            break;
        case 2:
            Pm().KillTimer(pControl, Below(3));
            break;
        case 3:
            Pm().KillTimer(pControl);
            break;
        case 4:
            pControl->SetVisible(false);
            break;
        case 5:
            Pm().SendNotify(pControl, L"queued", 0, 0, true);
            break;
        default:
            break;
        }
    }

    std::mt19937 m_random{GetParam()};
    // The controls of the attached tree.
    std::vector<InputControl*> m_current;
};

TEST_P(SequenceFuzzTest, RoutesEveryMessageSafely)
{
    BuildTree(m_root);
    Attach();
    for (int i = 0; i < 3000; ++i) {
        // Hidden controls get no events: every so often they come back.
        if (i % 50 == 0) {
            for (InputControl* pControl : m_current) pControl->SetVisible(true);
        }
        const UINT uMsg = kMessages[Below(sizeof(kMessages) / sizeof(kMessages[0]))];
        const WPARAM wParam = uMsg == WM_TIMER ? Below(100) : static_cast<WPARAM>(m_random());
        const LPARAM lParam = uMsg == WM_SETCURSOR ? MAKELPARAM(HTCLIENT, WM_MOUSEMOVE) : RandomPoint();
        Send(uMsg, wParam, lParam);
        CControlUI* pFocus = Pm().GetFocus();
        ASSERT_TRUE(pFocus == nullptr || (pFocus->GetManager() == &Pm() && pFocus->IsVisible())) << i;
    }
    Send(WM_LBUTTONUP, 0, ClientPoint(0, 0));
    EXPECT_FALSE(Pm().IsCaptured());
    EXPECT_NE(Hwnd(), ::GetCapture());
}

INSTANTIATE_TEST_SUITE_P(Seeds, SequenceFuzzTest, ::testing::Values(1u, 2u, 3u, 20261215u));

} // namespace
