// The control tree a document yields: classes by name, plug-ins and the
// callback, nesting, default attribute lists, and what happens to controls
// that cannot be placed.
#include "tests/ui/skin/BuilderTestSupport.h"

#include "ui/core/PaintManagerUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Veneer;
using namespace buildertest;

namespace {

class BuilderTreeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The tree has to go before the count is read; as a member, root would otherwise live
        // until the fixture is destroyed, after this check.
        root.reset();
        EXPECT_EQ(0, LiveProbes()) << "a control was lost or deleted twice";
    }

    // Without a parent the caller owns the result and normally puts it into root. With a parent
    // the result is already a child of it, so root must hold the parent instead.
    CControlUI* Build(const wchar_t* xml, CPaintManagerUI* pm = nullptr, CControlUI* parent = nullptr)
    {
        CDialogBuilder builder;
        return builder.Create(xml, nullptr, &callback, pm, parent);
    }

    ProbeCallback callback;
    std::unique_ptr<CControlUI> root;
};

// ---- Class names -----------------------------------------------------------

struct ClassCase
{
    const wchar_t* element;
    // Compared with GetClass() of the control that was built, not with the element name.
    const wchar_t* controlClass; // null: no control
};

const ClassCase kClassCases[] = {
    {L"Control", L"ControlUI"},
    {L"Container", L"ContainerUI"},
    {L"VerticalLayout", L"VerticalLayoutUI"},
    {L"HorizontalLayout", L"HorizontalLayoutUI"},
    {L"Label", L"LabelUI"},
    {L"Button", L"ButtonUI"},
    {L"ActiveX", L"ActiveXUI"},
    {L"WebBrowser", L"WebBrowserUI"},
    // Case and length must match exactly.
    {L"button", nullptr},
    {L"BUTTON", nullptr},
    {L"Buttons", nullptr},
    {L"Contro", nullptr},
    {L"ControlUI", nullptr},
    // Classes the toolkit does not provide are unknown names.
    {L"List", nullptr},
    {L"Edit", nullptr},
    {L"TreeNode", nullptr},
    {L"TabLayout", nullptr},
};

// BuilderTreeTest is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class BuilderClassTest : public BuilderTreeTest, public ::testing::WithParamInterface<ClassCase>
{};

TEST_P(BuilderClassTest, ElementNameSelectsTheClass)
{
    const ClassCase& c = GetParam();
    const std::wstring xml = std::wstring(L"<Window><") + c.element + L" name=\"made\"/></Window>";
    root.reset(Build(xml.c_str()));
    if (!c.controlClass) {
        // With no other element in the document, an unknown name leaves Create without any control
        // to return.
        EXPECT_EQ(nullptr, root);
        // Only a name the toolkit does not know reaches the callback.
        ASSERT_EQ(1u, callback.requested.size());
        EXPECT_EQ(c.element, callback.requested[0]);
        return;
    }
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(c.controlClass, root->GetClass());
    EXPECT_STREQ(L"made", root->GetName());
    EXPECT_TRUE(callback.requested.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, BuilderClassTest, ::testing::ValuesIn(kClassCases));

TEST_F(BuilderTreeTest, UnknownElementIsSkippedWithItsSubtree)
{
    root.reset(Build(L"<Window><Box name=\"box\"><Mystery><Probe name=\"inner\"/></Mystery>"
                     L"<Probe name=\"after\"/></Box></Window>"));
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(std::vector<std::wstring>{L"after"}, ChildNames(root.get()));
    // A single Probe request, the one for "after", proves that the subtree of Mystery was passed
    // over without even asking for "inner".
    EXPECT_EQ((std::vector<std::wstring>{L"Box", L"Mystery", L"Probe"}), callback.requested);
}

TEST_F(BuilderTreeTest, WithoutCallbackUnknownNamesYieldNothing)
{
    CDialogBuilder builder;
    EXPECT_EQ(nullptr, builder.Create(L"<Window><Probe/></Window>"));
}

// ---- Plug-ins ----------------------------------------------------------------

std::vector<std::wstring> g_pluginRequests;

CControlUI* DecliningPlugin(const wchar_t* pstrType)
{
    // The prefix tells the two plug-ins apart in the shared log, which makes their order visible.
    g_pluginRequests.push_back(std::wstring(L"declining:") + pstrType);
    return nullptr;
}

CControlUI* WidgetPlugin(const wchar_t* pstrType)
{
    g_pluginRequests.push_back(std::wstring(L"widget:") + pstrType);
    if (std::wstring(pstrType) != L"Widget") return nullptr;
    ProbeControl* pProbe = new ProbeControl;
    pProbe->SetUserData(L"from plug-in");
    return pProbe;
}

class BuilderPluginTest : public BuilderTreeTest
{
protected:
    void SetUp() override
    {
        g_pluginRequests.clear();
        // The plug-in list is reached through a static call and outlives the test, so its size is
        // kept to restore it later.
        m_before = CPaintManagerUI::GetPlugins()->GetSize();
        // The list stores void*, so the function pointers are cast. The declining plug-in goes
        // first: its null answer must lead to the next one instead of ending the search.
        CPaintManagerUI::GetPlugins()->Add(reinterpret_cast<void*>(&DecliningPlugin));
        CPaintManagerUI::GetPlugins()->Add(reinterpret_cast<void*>(&WidgetPlugin));
    }

    void TearDown() override
    {
        // Removing from the end down to the old size takes away just what SetUp added and leaves
        // earlier entries at their places.
        CStdPtrArray* pPlugins = CPaintManagerUI::GetPlugins();
        while (pPlugins->GetSize() > m_before) pPlugins->Remove(pPlugins->GetSize() - 1);
        BuilderTreeTest::TearDown();
    }

private:
    int m_before = 0;
};

TEST_F(BuilderPluginTest, PluginsAreAskedInOrderBeforeTheCallback)
{
    root.reset(Build(L"<Window><Box><Widget name=\"w\"/><Probe name=\"p\"/></Box></Window>"));
    ASSERT_NE(nullptr, root);
    CControlUI* pWidget = ChildAt(root.get(), 0);
    EXPECT_STREQ(L"from plug-in", pWidget->GetUserData());
    // Both plug-ins decline Box and Probe, so each of these names is logged twice here and then
    // once by the callback. The second plug-in makes Widget, and the callback never hears of it.
    EXPECT_EQ((std::vector<std::wstring>{L"declining:Box", L"widget:Box", L"declining:Widget", L"widget:Widget",
                                         L"declining:Probe", L"widget:Probe"}),
              g_pluginRequests);
    // The callback is only asked for what no plug-in made.
    EXPECT_EQ((std::vector<std::wstring>{L"Box", L"Probe"}), callback.requested);
}

TEST_F(BuilderPluginTest, TheToolkitsOwnClassesNeverReachThePlugins)
{
    root.reset(Build(L"<Window><Control/></Window>"));
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(g_pluginRequests.empty());
}

TEST(BuilderPluginLibraryTest, ALoadedLibraryMakesTheClassesItKnows)
{
    wchar_t szProgram[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetModuleFileNameW(nullptr, szProgram, MAX_PATH));
    std::wstring library(szProgram);
    // The library is expected beside the test program. Adding 1 keeps the separator in the path;
    // if there were none, npos + 1 wraps to 0 and the bare file name remains.
    library = library.substr(0, library.find_last_of(L"\\/") + 1) + L"builder_test_plugin.dll";
    ASSERT_TRUE(CPaintManagerUI::LoadPlugin(library.c_str()));
    // This callback answers null to everything, so it cannot be the source of the control; the
    // user data then identifies the library as its maker.
    NoClasses none;
    std::unique_ptr<CControlUI> root(
        CDialogBuilder().Create(L"<Window><Plugged name=\"p\"/></Window>", nullptr, &none));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"plug-in library", root->GetUserData());
    EXPECT_STREQ(L"p", root->GetName());
}

// ---- Nesting and the result -------------------------------------------------

TEST_F(BuilderTreeTest, ElementsNestAsControlsAndTheRootElementIsNoControl)
{
    root.reset(Build(L"<Box name=\"outer\"><Box name=\"a\"><Probe name=\"x\"/><Box name=\"b\">"
                     L"<Probe name=\"y\"/></Box></Box></Box>"));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"a", root->GetName());
    EXPECT_EQ((std::vector<std::wstring>{L"x", L"b"}), ChildNames(root.get()));
    CControlUI* pB = ChildAt(root.get(), 1);
    EXPECT_EQ(std::vector<std::wstring>{L"y"}, ChildNames(pB));
    // The four are a, x, b and y. The root element is a Box too, but it yields no control, so
    // "outer" is not counted.
    EXPECT_EQ(4, LiveProbes());
}

TEST_F(BuilderTreeTest, OnlyTheFirstTopLevelControlIsReturnedAndTheOthersAreNotKept)
{
    root.reset(Build(L"<Window><Probe name=\"first\"/><Box name=\"second\"><Probe/></Box>"
                     L"<Probe name=\"third\"/></Window>"));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"first", root->GetName());
    // Counted while root is still held: "second", its child and "third" must be gone by the time
    // Create returns, not merely at teardown.
    EXPECT_EQ(1, LiveProbes());
}

TEST_F(BuilderTreeTest, TopLevelControlsGoToAGivenParent)
{
    ProbeBox* pParent = new ProbeBox;
    // The parent is owned here and deletes the built controls with itself. Wrapping pFirst as well
    // would delete it twice.
    root.reset(pParent);
    CControlUI* pFirst = Build(L"<Window><Probe name=\"one\"/><Probe name=\"two\"/></Window>", nullptr, pParent);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_STREQ(L"one", pFirst->GetName());
    EXPECT_EQ((std::vector<std::wstring>{L"one", L"two"}), ChildNames(pParent));
}

TEST_F(BuilderTreeTest, ChildrenOfAControlThatHoldsNoneAreDropped)
{
    root.reset(Build(L"<Window><Probe name=\"leaf\"><Probe name=\"c1\"/><Box name=\"c2\"><Probe/></Box>"
                     L"</Probe></Window>"));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"leaf", root->GetName());
    // ProbeControl does not answer to IContainer, so c1, c2 and the Probe within c2 have nowhere
    // to go and must all have been deleted.
    EXPECT_EQ(1, LiveProbes());
}

TEST_F(BuilderTreeTest, ARefusedChildIsDeletedAndTheNextOnesAreStillOffered)
{
    root.reset(Build(L"<Window><RefusingBox><Probe name=\"a\"/><Probe name=\"b\"/><Probe name=\"c\"/>"
                     L"</RefusingBox></Window>"));
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(std::vector<std::wstring>{L"a"}, ChildNames(root.get()));
    // The box with its capacity of 1 and "a" make two; "b" and "c" were built, refused and
    // deleted.
    EXPECT_EQ(2, LiveProbes());
    // One request for the box and three for the probes: the refusal of "b" did not stop the
    // builder from making "c".
    EXPECT_EQ(4u, callback.requested.size());
}

TEST_F(BuilderTreeTest, ResourceElementsBelowTheRootAreNeitherControlsNorResources)
{
    // This manager dies at the end of the body while root lives until TearDown, so the controls
    // must not depend on it any longer. The next test checks that they are detached.
    CPaintManagerUI pm;
    root.reset(Build(L"<Window><Box><Font name=\"Arial\"/><Default name=\"Probe\" value=\"text=&quot;x&quot;\"/>"
                     L"<Image name=\"none.png\"/><Probe name=\"p\"/></Box></Window>",
                     &pm));
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(std::vector<std::wstring>{L"p"}, ChildNames(root.get()));
    EXPECT_EQ((std::vector<std::wstring>{L"Box", L"Probe"}), callback.requested);
    EXPECT_EQ(0u, pm.GetCustomFontCount());
    EXPECT_EQ(nullptr, pm.GetDefaultAttributeList(L"Probe"));
}

// ---- Attributes ----------------------------------------------------------------

TEST_F(BuilderTreeTest, TheDefaultListComesFirstWithTheManagerAttachedThenTheTreeIsDetached)
{
    CPaintManagerUI pm;
    root.reset(Build(L"<Window><Default name=\"Probe\" value=\"text=&quot;from list&quot; tooltip=&quot;tip&quot;\"/>"
                     L"<Box><Probe name=\"p\" text=\"own\" unknown=\"kept\"/></Box></Window>",
                     &pm));
    ASSERT_NE(nullptr, root);
    // The cast holds because the callback makes a ProbeControl for the name "Probe".
    auto* pProbe = static_cast<ProbeControl*>(ChildAt(root.get(), 0));
    // Two entries from the list, then the element's three in document order. "text" arrives twice,
    // and the later call is what lets the element's own value win.
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"text", L"from list"}, {L"tooltip", L"tip"}, {L"name", L"p"}, {L"text", L"own"}, {L"unknown", L"kept"}};
    ASSERT_EQ(expected.size(), pProbe->attributes.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, pProbe->attributes[i].name) << i;
        EXPECT_EQ(expected[i].second, pProbe->attributes[i].value) << i;
        EXPECT_TRUE(pProbe->attributes[i].managerAttached) << i;
    }
    EXPECT_STREQ(L"own", pProbe->GetText());
    EXPECT_STREQ(L"tip", pProbe->GetToolTip());
    // Every recorded call saw a manager, yet none is left after Create: it is attached just for
    // the time the attributes are set.
    EXPECT_EQ(nullptr, root->GetManager());
    EXPECT_EQ(nullptr, pProbe->GetManager());
}

TEST_F(BuilderTreeTest, WithoutManagerOnlyTheElementsOwnAttributesApply)
{
    root.reset(
        Build(L"<Window><Default name=\"Probe\" value=\"text=&quot;x&quot;\"/><Probe a=\"1\" b=\"2\"/></Window>"));
    ASSERT_NE(nullptr, root);
    const auto& calls = static_cast<ProbeControl*>(root.get())->attributes;
    // The list would have added a "text" call in front of these two; with no manager to hold it,
    // the Default element has no effect, and it is not taken for the root control either.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(L"a", calls[0].name);
    EXPECT_EQ(L"b", calls[1].name);
    EXPECT_FALSE(calls[0].managerAttached);
}

TEST_F(BuilderTreeTest, AButtonsOwnAttributesWinOverItsDefaultList)
{
    CPaintManagerUI pm;
    root.reset(Build(L"<Window><Default name=\"Button\" value=\"text=&quot;list&quot; tooltip=&quot;tip&quot;\"/>"
                     L"<Button text=\"own\"/></Window>",
                     &pm));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"own", root->GetText());
    // The list's tooltip survives, so the element's attributes override single values instead of
    // replacing the list.
    EXPECT_STREQ(L"tip", root->GetToolTip());
}

TEST_F(BuilderTreeTest, ADefaultListBelongsToOneClassName)
{
    CPaintManagerUI pm;
    root.reset(Build(L"<Window><Default name=\"Box\" value=\"text=&quot;box&quot;\"/>"
                     L"<Box><Probe name=\"p\"/></Box></Window>",
                     &pm));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"box", root->GetText());
    CControlUI* pProbe = ChildAt(root.get(), 0);
    // The list for Box reaches the box itself but is not inherited by the Probe inside it.
    EXPECT_STREQ(L"", pProbe->GetText());
}

// ---- Size --------------------------------------------------------------------

TEST_F(BuilderTreeTest, ThousandsOfControlsAreAllBuilt)
{
    std::wstring xml = L"<Window><Box>";
    // Each round adds two children to the outer box and a third control one level deeper. That
    // gives 3000 * 2 = 6000 direct children and 1 + 3000 * 3 = 9001 controls in all.
    for (int i = 0; i < 3000; ++i) xml += L"<Probe text=\"leaf\"/><Box><Probe/></Box>";
    xml += L"</Box></Window>";
    root.reset(Build(xml.c_str()));
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(6000u, ChildNames(root.get()).size());
    EXPECT_EQ(1 + 3000 * 3, LiveProbes());
}

TEST_F(BuilderTreeTest, NestingBeyondTheBoundIsLeftOut)
{
    const int depth = 20000;
    std::wstring xml = L"<Window>";
    for (int i = 0; i < depth; ++i) xml += L"<Box>";
    for (int i = 0; i < depth; ++i) xml += L"</Box>";
    xml += L"</Window>";
    root.reset(Build(xml.c_str()));
    ASSERT_NE(nullptr, root);
    int levels = 1;
    // Starts at 1 for the root control and adds one per box that has a child, ending at the
    // innermost box, which is empty.
    for (CControlUI* p = root.get(); ChildNames(p).size() == 1; ++levels) p = ChildAt(p, 0);
    EXPECT_EQ(static_cast<int>(CDialogBuilder::MAX_ELEMENT_DEPTH), levels);
    // Equal counts mean that no box was built beyond the bound and lost. The bound also limits how
    // deep the nested ProbeBox destructors go when root is freed.
    EXPECT_EQ(levels, LiveProbes());
}

} // namespace
