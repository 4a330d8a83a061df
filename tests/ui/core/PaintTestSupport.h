#pragma once
// Doubles for the painting tests: a leaf control that records how it is
// placed and painted, a window driven by a paint manager, and redirections
// of a few GDI/USER32 imports of this program, so that a test can see what
// the toolkit pushed to a layered window, which outlines it drew, and can
// make one window report an empty client area.
#include "tests/support/RectAssertions.h"
#include "tests/support/WindowTestSupport.h"
#include "ui/controls/ControlUI.h"
#include "ui/controls/VerticalLayoutUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace painttest {

using testsupport::SameRect;

class PaintProbe : public Veneer::CControlUI
{
public:
    explicit PaintProbe(const wchar_t* pstrName = L"", bool bTabStop = false);

    UINT GetControlFlags() const override;
    void SetPos(RECT rc) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void DoPostPaint(HDC hDC, const RECT& rcPaint) override;
    void DoEvent(Veneer::TEventUI& event) override;

    std::vector<RECT> placed;
    std::vector<RECT> painted;
    std::vector<RECT> postPainted;
    std::vector<int> events;
    // Run inside SetPos, DoPaint or DoPostPaint, after the recording.
    std::function<void(PaintProbe&)> onPlace;
    std::function<void(PaintProbe&)> onPaint;
    std::function<void(PaintProbe&)> onPostPaint;

private:
    bool m_bTabStop;
};

// A visible window whose messages go through its paint manager. Layered
// windows must be top-level; the others are children of one host window
// that lives as long as the program, since under Wine destroying a visible
// top-level window waits two seconds for the display.
class PaintWindow : public windowtest::ManagedWindow
{
public:
    // Client size width x height at (40, 40) of the screen or the host.
    HWND Open(int width, int height, bool topLevel = false);
    // Invalidates the whole client area and lets WM_PAINT run.
    void Repaint();
};

// A 200 x 150 window whose root is a vertical box holding a probe 30 pixels
// high over a probe that takes the rest; nothing is laid out or painted yet.
class PaintTreeTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;
    static constexpr int kTopHeight = 30;

    explicit PaintTreeTest(bool topLevel = false)
        : m_topLevel(topLevel)
    {}
    void SetUp() override;
    void TearDown() override;
    HWND Hwnd() const { return window.GetHWND(); }
    Veneer::CPaintManagerUI& Manager() { return window.pm; }

    PaintWindow window;
    Veneer::CVerticalLayoutUI* root = nullptr;
    PaintProbe* top = nullptr;
    PaintProbe* rest = nullptr;

private:
    bool m_topLevel;
};

// One UpdateLayeredWindow call: its arguments and a copy of the pixels of
// the 32-bit DIB section selected into the source DC, in memory order.
struct LayeredPush
{
    HWND hwnd = nullptr;
    bool screenDcNull = false;
    POINT dest = {};
    SIZE size = {};
    POINT source = {};
    COLORREF key = 0;
    BLENDFUNCTION blend = {};
    DWORD flags = 0;
    HGDIOBJ bitmap = nullptr; // the source DC's bitmap
    LONG dibWidth = 0;
    LONG dibHeight = 0; // positive: rows bottom-up
    std::vector<DWORD> pixels;

    // The pixel at client (x, y), whichever way the rows run.
    DWORD At(int x, int y) const;
};

// One Rectangle call with the pen and brush selected at the time.
struct OutlineCall
{
    HDC hdc = nullptr;
    RECT rc = {};
    HPEN pen = nullptr;
    LOGPEN logPen = {};
    bool nullBrush = false;
};

void InstallHooks();
std::vector<LayeredPush>& LayeredPushes();
std::vector<OutlineCall>& Outlines();
// GetClientRect answers an empty rectangle for this window (null: none).
void SetEmptyClientWindow(HWND hwnd);
// Clears the records and the empty-client window.
void ResetHooks();

} // namespace painttest
