// The page's zoom follows the window's scale: what the control asks of the
// browser when a document has loaded and when the scale changes, and that
// an unscaled window asks nothing.
#include "tests/ui/controls/WebBrowserTestSupport.h"

#include <algorithm>

using namespace Veneer;
using namespace browsertest;

namespace {

const DISPID kDocumentComplete = 259;

class BrowserZoomTest : public FakeBrowserTest
{
protected:
    void CompleteDocument()
    {
        VARIANT url = Text(L"http://game.test/");
        EXPECT_EQ(Fire(kDocumentComplete, {Dispatch(&browser), ByRef(&url)}), S_OK);
        VariantClear(&url);
    }
    // The window's scale changes and its tree is laid out again.
    void Rescale(UINT dpi)
    {
        window.pm.SetDpi(dpi);
        LayOut();
    }
    std::vector<std::wstring> Zooms() const
    {
        std::vector<std::wstring> zooms;
        std::copy_if(browser.calls.begin(), browser.calls.end(), std::back_inserter(zooms),
                     [](const std::wstring& call) { return call.compare(0, 7, L"ExecWB ") == 0; });
        return zooms;
    }
};

// Optical zoom (63), without asking the player (2), in percent.
std::wstring ZoomTo(int percent)
{
    return L"ExecWB 63 2 I4:" + std::to_wstring(percent);
}

TEST_F(BrowserZoomTest, LoadedPageTakesTheWindowsScale)
{
    const struct
    {
        UINT dpi;
        std::vector<std::wstring> zooms;
    } cases[] = {
        {96, {}},
        {120, {ZoomTo(125)}},
        {144, {ZoomTo(150)}},
        {192, {ZoomTo(200)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        browser.calls.clear();
        window.pm.SetDpi(c.dpi);
        CompleteDocument();
        EXPECT_EQ(Zooms(), c.zooms);
    }
}

TEST_F(BrowserZoomTest, NothingIsZoomedBeforeADocumentHasLoaded)
{
    Rescale(144);
    EXPECT_TRUE(Zooms().empty());
    CompleteDocument();
    EXPECT_EQ(Zooms(), std::vector<std::wstring>{ZoomTo(150)});
}

// Back at 100 % the page is zoomed back once; layouts at an unchanged scale
// send nothing more.
TEST_F(BrowserZoomTest, AScaleChangeZoomsTheLoadedPageAgain)
{
    CompleteDocument();
    EXPECT_TRUE(Zooms().empty());
    Rescale(144);
    Rescale(144);
    Rescale(192);
    Rescale(96);
    Rescale(96);
    const std::vector<std::wstring> expected = {ZoomTo(150), ZoomTo(200), ZoomTo(100)};
    EXPECT_EQ(Zooms(), expected);
}

// A page loaded after another keeps the scale's zoom, whatever the browser
// does with the zoom it had.
TEST_F(BrowserZoomTest, EveryLoadedPageOfAScaledWindowIsZoomed)
{
    window.pm.SetDpi(144);
    CompleteDocument();
    CompleteDocument();
    const std::vector<std::wstring> expected = {ZoomTo(150), ZoomTo(150)};
    EXPECT_EQ(Zooms(), expected);
}

} // namespace
