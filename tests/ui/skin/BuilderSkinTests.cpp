// The client's own skin documents, built the way the skinned windows build
// them: from the skin directory, onto a manager with a window, attached.
#include "tests/support/WindowTestSupport.h"
#include "tests/ui/skin/BuilderTestSupport.h"

#include "ui/core/PaintManagerUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veneer;
using namespace buildertest;

namespace {

// The client's skins use only the builder's own classes: the window's
// callback is never asked.
class BrowserCallback : public IDialogBuilderCallback
{
public:
    // Records the class name and creates nothing. An empty list after a build therefore shows that
    // no element of the document was passed on to the callback.
    CControlUI* CreateControl(const wchar_t* pstrClass) override
    {
        requested.push_back(pstrClass);
        return nullptr;
    }

    std::vector<std::wstring> requested;
};

// A control's name as FindControl takes it, with the class name its GetClass must return.
struct NamedControl
{
    const wchar_t* name;
    const wchar_t* controlClass;
};

// Prepares the resource directory and a window with its manager, then lets each test build one
// document and query the manager. The resource settings are static members of the manager class,
// so they outlive a test and have to be set and cleared around it.
class BuilderSkinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears an archive that an earlier test may have set, as documents would otherwise be
        // looked up in it and not in the skin directory.
        CPaintManagerUI::SetResourceZip(L"", false);
        CPaintManagerUI::SetResourcePath(L"" SKIN_DIR);
        // Without a window the test body is pointless; a fatal failure in SetUp makes gtest skip
        // it.
        ASSERT_NE(nullptr, window.CreateAt(nullptr));
    }

    // Runs before the fixture's members are destroyed, so the window still exists while the path
    // is reset.
    void TearDown() override { CPaintManagerUI::SetResourcePath(L""); }

    // The builder is gone when this returns, but the tree stays. After AttachDialog the tests use
    // the returned pointer only to look at the root and never delete it. A failed build returns
    // null and attaches nothing.
    CControlUI* BuildAndAttach(const wchar_t* file)
    {
        CDialogBuilder builder;
        CControlUI* pRoot = builder.Create(file, nullptr, &callback, &window.pm);
        if (pRoot) window.pm.AttachDialog(pRoot);
        return pRoot;
    }

    void ExpectControls(const std::vector<NamedControl>& expected)
    {
        for (const NamedControl& c : expected) {
            CControlUI* pControl = window.pm.FindControl(c.name);
            // Stops before the lines below would use a null pointer; the names after a missing one
            // are then not checked.
            ASSERT_NE(nullptr, pControl) << c.name;
            EXPECT_STREQ(c.controlClass, pControl->GetClass()) << c.name;
            // Attaching must have reached this control too, not only the root.
            EXPECT_EQ(&window.pm, pControl->GetManager()) << c.name;
        }
    }

    BrowserCallback callback;
    windowtest::ManagedWindow window;
};

TEST_F(BuilderSkinTest, LoginWindow)
{
    CControlUI* pRoot = BuildAndAttach(L"login.xml");
    ASSERT_NE(nullptr, pRoot);
    EXPECT_STREQ(L"ContainerUI", pRoot->GetClass());
    EXPECT_STREQ(L"ContainerUI1", pRoot->GetName());
    // These lookups go through the manager, so they also show that attaching made the names of
    // nested controls known to it.
    ExpectControls({{L"VerticalLayoutUI1", L"VerticalLayoutUI"}, {L"minbtn", L"ButtonUI"}, {L"closebtn", L"ButtonUI"}});
    EXPECT_TRUE(window.pm.FindControl(L"minbtn")->IsFloat());
    EXPECT_TRUE(window.pm.IsAlphaBackground());
    // Window attributes and fonts are settings of the manager, not of a control, so they are read
    // back from there.
    EXPECT_EQ(1u, window.pm.GetCustomFontCount());
    EXPECT_TRUE(callback.requested.empty());
}

TEST_F(BuilderSkinTest, LoginWebWindow)
{
    CControlUI* pRoot = BuildAndAttach(L"loginWebWnd.xml");
    ASSERT_NE(nullptr, pRoot);
    EXPECT_STREQ(L"VerticalLayoutUI", pRoot->GetClass());
    ExpectControls({{L"WebBrowser", L"WebBrowserUI"}});
    // The browser has to be a direct child of the root, with no layout in between.
    EXPECT_EQ(pRoot, window.pm.FindControl(L"WebBrowser")->GetParent());
    const RECT& caption = window.pm.GetCaptionRect();
    EXPECT_EQ(98, caption.bottom);
    EXPECT_TRUE(callback.requested.empty());
}

TEST_F(BuilderSkinTest, GameWindow)
{
    CControlUI* pRoot = BuildAndAttach(L"playGameWindow.xml");
    ASSERT_NE(nullptr, pRoot);
    EXPECT_STREQ(L"ContainerUI", pRoot->GetClass());
    // Only the names listed here are checked; further controls in the document would not fail the
    // test.
    ExpectControls({{L"logo", L"VerticalLayoutUI"},
                    {L"titelLabel", L"LabelUI"},
                    {L"kefubtn", L"ButtonUI"},
                    {L"refreshbtn", L"ButtonUI"},
                    {L"minbtn", L"ButtonUI"},
                    {L"restorebtn", L"ButtonUI"},
                    {L"maxbtn", L"ButtonUI"},
                    {L"closebtn", L"ButtonUI"},
                    {L"WebBrowser", L"WebBrowserUI"}});
    // Being hidden does not keep a control from being found by name.
    EXPECT_FALSE(window.pm.FindControl(L"maxbtn")->IsVisible());
    // Text outside ASCII shows that the file was decoded properly on its way into an attribute.
    EXPECT_STREQ(L"\u5BA2\u670D", window.pm.FindControl(L"kefubtn")->GetToolTip());
    EXPECT_EQ(637, window.pm.GetInitSize().cx);
    EXPECT_EQ(523, window.pm.GetInitSize().cy);
    const RECT& sizeBox = window.pm.GetSizeBox();
    EXPECT_EQ(4, sizeBox.left);
    EXPECT_EQ(6, sizeBox.bottom);
    EXPECT_EQ(98, window.pm.GetCaptionRect().bottom);
    EXPECT_EQ(5, window.pm.GetRoundCorner().cx);
    ASSERT_EQ(1u, window.pm.GetCustomFontCount());
    // With a single custom font registered, index 0 means that a lookup by these properties hits
    // that very entry.
    EXPECT_EQ(0, window.pm.GetFontIndex(L"\u65B0\u5B8B\u4F53", 15, true, false, false));
}

} // namespace
