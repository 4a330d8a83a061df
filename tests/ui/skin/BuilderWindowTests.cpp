// What the root element and its resource children give the paint manager:
// window attributes (only for a "Window" root on a manager with a window),
// fonts, images and default attribute lists.
#include "tests/support/ResourceTestSupport.h"
#include "tests/support/WindowTestSupport.h"
#include "tests/ui/skin/BuilderTestSupport.h"

#include "ui/core/PaintManagerUI.h"
#include "ui/render/FontSize.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Veneer;
using namespace buildertest;

namespace {

// RECT and SIZE are plain structs without a comparison. Name lookup from inside gtest's templates
// would not find operators declared in this unnamed namespace, so compare in this file and hand
// the bool to EXPECT_TRUE; EXPECT_EQ on two rectangles does not compile.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

// ---- Window attributes -------------------------------------------------------

struct WindowCase
{
    // Pasted unchanged into the start tag of Window, so it must be complete attribute text with
    // its quotes.
    const wchar_t* attributes;
    // Gets the manager after the build and returns whether the value arrived; a row that expects
    // no effect negates its getter.
    std::function<bool(CPaintManagerUI&)> holds;
};

const WindowCase kWindowCases[] = {
    {L"size=\"637,523\"",
     [](CPaintManagerUI& pm) {
         return pm.GetInitSize() == SIZE{637, 523};
     }},
    {L"sizebox=\"4,4,6,6\"",
     [](CPaintManagerUI& pm) {
         return pm.GetSizeBox() == RECT{4, 4, 6, 6};
     }},
    {L"caption=\"0,0,0,98\"",
     [](CPaintManagerUI& pm) {
         return pm.GetCaptionRect() == RECT{0, 0, 0, 98};
     }},
    {L"roundcorner=\"5,5\"",
     [](CPaintManagerUI& pm) {
         return pm.GetRoundCorner() == SIZE{5, 5};
     }},
    {L"mininfo=\"300,200\"",
     [](CPaintManagerUI& pm) {
         return pm.GetMinInfo() == SIZE{300, 200};
     }},
    {L"maxinfo=\"1600,1200\"",
     [](CPaintManagerUI& pm) {
         return pm.GetMaxInfo() == SIZE{1600, 1200};
     }},
    {L"showdirty=\"true\"", [](CPaintManagerUI& pm) { return pm.IsShowUpdateRect(); }},
    {L"bktrans=\"true\"", [](CPaintManagerUI& pm) { return pm.IsAlphaBackground(); }},
    {L"alpha=\"128\"", [](CPaintManagerUI& pm) { return pm.GetTransparent() == 128; }},
    {L"shadow=\"true\"", [](CPaintManagerUI& pm) { return pm.HasWindowShadow(); }},
    {L"shadowimage=\"file='shadow.png'\"",
     [](CPaintManagerUI& pm) { return pm.GetWindowShadowImage() == L"file='shadow.png'"; }},
    {L"disabledfontcolor=\"#FF112233\"",
     [](CPaintManagerUI& pm) { return pm.GetDefaultDisabledColor() == 0xFF112233; }},
    {L"defaultfontcolor=\"FF445566\"", [](CPaintManagerUI& pm) { return pm.GetDefaultFontColor() == 0xFF445566; }},
    {L"linkfontcolor=\"#80FF0000\"", [](CPaintManagerUI& pm) { return pm.GetDefaultLinkFontColor() == 0x80FF0000; }},
    {L"linkhoverfontcolor=\"#FF00FF00\"",
     [](CPaintManagerUI& pm) { return pm.GetDefaultLinkHoverFontColor() == 0xFF00FF00; }},
    {L"selectedcolor=\"#FF0000FF\"", [](CPaintManagerUI& pm) { return pm.GetDefaultSelectedBkColor() == 0xFF0000FF; }},
    // Value forms: any single separator, missing numbers are 0, booleans are
    // exactly "true", other text reads as 0.
    {L"caption=\"1;2 3x4\"",
     [](CPaintManagerUI& pm) {
         // One character of whatever kind is skipped between numbers: the semicolon, the space and
         // the x each part two of them, giving 1, 2, 3, 4.
         return pm.GetCaptionRect() == RECT{1, 2, 3, 4};
     }},
    {L"caption=\"1,,3,4\"",
     [](CPaintManagerUI& pm) {
         // Nothing stands between the two commas, so the second number is 0, and the second comma
         // still serves as the separator before 3. The later values therefore keep their places.
         return pm.GetCaptionRect() == RECT{1, 0, 3, 4};
     }},
    {L"sizebox=\"7\"",
     [](CPaintManagerUI& pm) {
         // One number fills the left side alone; the other three read as 0 and do not repeat the
         // 7.
         return pm.GetSizeBox() == RECT{7, 0, 0, 0};
     }},
    {L"roundcorner=\"\"",
     [](CPaintManagerUI& pm) {
         return pm.GetRoundCorner() == SIZE{0, 0};
     }},
    {L"roundcorner=\"wide\"",
     [](CPaintManagerUI& pm) {
         return pm.GetRoundCorner() == SIZE{0, 0};
     }},
    {L"bktrans=\"TRUE\"", [](CPaintManagerUI& pm) { return !pm.IsAlphaBackground(); }},
    {L"showdirty=\"1\"", [](CPaintManagerUI& pm) { return !pm.IsShowUpdateRect(); }},
    {L"defaultfontcolor=\"#\"", [](CPaintManagerUI& pm) { return pm.GetDefaultFontColor() == 0; }},
    // Unknown and wrongly cased names change nothing.
    {L"Size=\"10,10\" title=\"x\"",
     [](CPaintManagerUI& pm) {
         // "Size" with a capital is not "size", so the initial size stays at zero instead of
         // becoming 10 by 10.
         return pm.GetInitSize() == SIZE{0, 0};
     }},
    // Applied in document order: a later attribute wins.
    {L"caption=\"1,1,1,1\" caption=\"2,2,2,2\"",
     [](CPaintManagerUI& pm) {
         // Strict XML forbids the same attribute twice in one tag; the parser behind the builder
         // accepts it and passes on both, in order.
         return pm.GetCaptionRect() == RECT{2, 2, 2, 2};
     }},
};

class BuilderWindowTest : public ::testing::TestWithParam<WindowCase>
{
protected:
    // Window attributes are applied only if the manager has a window, so it must exist before a
    // test builds. A fatal failure in SetUp makes gtest skip the test body.
    void SetUp() override { ASSERT_NE(nullptr, window.CreateAt(nullptr)); }

    windowtest::ManagedWindow window;
};

TEST_P(BuilderWindowTest, RootAttributeReachesTheManager)
{
    const std::wstring xml = std::wstring(L"<Window ") + GetParam().attributes + L"><Control/></Window>";
    // Declared in the body, root is destroyed before the fixture's window and the manager in it.
    std::unique_ptr<CControlUI> root(CDialogBuilder().Create(xml.c_str(), nullptr, nullptr, &window.pm));
    ASSERT_NE(nullptr, root);
    // The attribute text is added to the message because the predicate itself reports no more than
    // false.
    EXPECT_TRUE(GetParam().holds(window.pm)) << GetParam().attributes;
}

INSTANTIATE_TEST_SUITE_P(Attributes, BuilderWindowTest, ::testing::ValuesIn(kWindowCases));

// The same set-up without a parameter, so that these tests run once and not once per table row.
class BuilderWindowOnceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, window.CreateAt(nullptr)); }

    windowtest::ManagedWindow window;
};

TEST_F(BuilderWindowOnceTest, InitialSizeResizesTheWindow)
{
    std::unique_ptr<CControlUI> root(
        CDialogBuilder().Create(L"<Window size=\"321,123\"><Control/></Window>", nullptr, nullptr, &window.pm));
    RECT rc = {};
    ::GetWindowRect(window.GetHWND(), &rc);
    // GetWindowRect measures the whole window with its frame, so "size" is the outer size and not
    // that of the client area.
    EXPECT_EQ(321, rc.right - rc.left);
    EXPECT_EQ(123, rc.bottom - rc.top);
}

TEST_F(BuilderWindowOnceTest, ShadowCornersYieldTheEdgePieces)
{
    std::unique_ptr<CControlUI> root(CDialogBuilder().Create(
        L"<Window shadow=\"true\" shadowtopleft=\"0,0,10,12\" shadowtopright=\"50,0,10,12\""
        L" shadowbottomleft=\"0,40,10,12\" shadowbottomright=\"50,40,10,12\"><Control/></Window>",
        nullptr, nullptr, &window.pm));
    const TWindowShadowInfo& info = window.pm.GetWindowShadowInfo();
    EXPECT_TRUE(info.rcTopLeft == (RECT{0, 0, 10, 12}));
    // The attributes give left, top, width and height, while the manager keeps edges:
    // "50,40,10,12" becomes right 50 + 10 = 60 and bottom 40 + 12 = 52.
    EXPECT_TRUE(info.rcBottomRight == (RECT{50, 40, 60, 52}));
    // The top piece fills the gap between the upper corners, from the right edge of the left one
    // at 10 to the left edge of the right one at 50, and is as high as they are, 12.
    EXPECT_TRUE(info.rcTop == (RECT{10, 0, 50, 12}));
    // Likewise downwards: from the bottom of the upper left corner at 12 to the top of the lower
    // left one at 40, with their width of 10.
    EXPECT_TRUE(info.rcLeft == (RECT{0, 12, 10, 40}));
}

TEST_F(BuilderWindowOnceTest, OnlyARootNamedWindowSetsWindowAttributes)
{
    std::unique_ptr<CControlUI> root(CDialogBuilder().Create(
        L"<Skin caption=\"0,0,0,30\"><Font name=\"Arial\"/><Control/></Skin>", nullptr, nullptr, &window.pm));
    ASSERT_NE(nullptr, root);
    // The caption is ignored because the root is called Skin, yet its Font child below still
    // counts: resources do not depend on the name of the root.
    EXPECT_TRUE(window.pm.GetCaptionRect() == (RECT{0, 0, 0, 0}));
    EXPECT_EQ(1u, window.pm.GetCustomFontCount());
}

// Added only once its attributes are set, a control joins a live tree with
// its name known to the manager.
TEST_F(BuilderWindowOnceTest, ControlsBuiltIntoAnAttachedContainerJoinItsManager)
{
    CContainerUI* pRoot = new CContainerUI;
    ASSERT_TRUE(window.pm.AttachDialog(pRoot));
    ProbeCallback callback;
    // The result is already a child of pRoot, so it is kept as a plain pointer and not in a
    // unique_ptr as in the other tests.
    CControlUI* pLate = CDialogBuilder().Create(
        L"<Window><Probe name=\"late\"/><Container name=\"box\"><Probe name=\"inner\"/></Container></Window>", nullptr,
        &callback, &window.pm, pRoot);
    ASSERT_NE(nullptr, pLate);
    // Finding the control by name shows that the name was set before the parent took it in.
    EXPECT_EQ(pLate, window.pm.FindControl(L"late"));
    EXPECT_EQ(pRoot, pLate->GetParent());
    EXPECT_EQ(&window.pm, pLate->GetManager());
    // "inner" was put into "box" as part of the same build, so this checks that joining the live
    // tree also reaches controls below the top level.
    CControlUI* pInner = window.pm.FindControl(L"inner");
    ASSERT_NE(nullptr, pInner);
    EXPECT_EQ(&window.pm, pInner->GetManager());
    EXPECT_EQ(window.pm.FindControl(L"box"), pInner->GetParent());
}

TEST(BuilderWindowlessTest, WithoutAWindowResourcesAreAddedButWindowAttributesAreNot)
{
    // A manager that was never given a window. It is declared before root, so the controls are
    // destroyed first.
    CPaintManagerUI pm;
    std::unique_ptr<CControlUI> root(
        CDialogBuilder().Create(L"<Window caption=\"0,0,0,30\" defaultfontcolor=\"#FF123456\"><Font name=\"Arial\"/>"
                                L"<Default name=\"Control\" value=\"text=&quot;d&quot;\"/><Control/></Window>",
                                nullptr, nullptr, &pm));
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(pm.GetCaptionRect() == (RECT{0, 0, 0, 0}));
    // The test does not fix what the default colour is, only that the value from the document did
    // not replace it.
    EXPECT_NE(0xFF123456u, pm.GetDefaultFontColor());
    EXPECT_EQ(1u, pm.GetCustomFontCount());
    // The text comes from the Default element, so default lists are both stored and applied
    // without a window.
    EXPECT_STREQ(L"d", root->GetText());
}

// ---- Fonts -------------------------------------------------------------------

struct FontCase
{
    const wchar_t* element;
    const wchar_t* face; // null: no font added
    // The size expected after parsing and cutting to the bound, which may differ from the number
    // in the element.
    int size;
    bool bold, underline, italic;
};

// A missing size gives 12, but a size that is no number gives 0, so the two cases must not be
// merged. The flags accept exactly "true": "True", "yes" and "1" all leave them off. Without a
// name, or with an empty one, no font is added whatever else the element says.
const FontCase kFontCases[] = {
    {L"<Font name=\"Arial\"/>", L"Arial", 12, false, false, false},
    {L"<Font name=\"Arial\" size=\"20\" bold=\"true\" underline=\"true\" italic=\"true\"/>", L"Arial", 20, true, true,
     true},
    {L"<Font name=\"\u65B0\u5B8B\u4F53\" size=\"15\" bold=\"true\"/>", L"\u65B0\u5B8B\u4F53", 15, true, false, false},
    {L"<Font name=\"Arial\" bold=\"True\" italic=\"yes\" underline=\"1\"/>", L"Arial", 12, false, false, false},
    {L"<Font name=\"Arial\" size=\"big\"/>", L"Arial", 0, false, false, false},
    // Sizes beyond the bound, either way, are cut to it.
    {L"<Font name=\"Arial\" size=\"65535\"/>", L"Arial", kMaxFontSize, false, false, false},
    {L"<Font name=\"Arial\" size=\"-65535\"/>", L"Arial", -kMaxFontSize, false, false, false},
    {L"<Font size=\"20\" bold=\"true\"/>", nullptr, 0, false, false, false},
    {L"<Font name=\"\"/>", nullptr, 0, false, false, false},
};

class BuilderFontTest : public ::testing::TestWithParam<FontCase>
{};

TEST_P(BuilderFontTest, FontElementAddsAFont)
{
    const FontCase& c = GetParam();
    CPaintManagerUI pm;
    const std::wstring xml = std::wstring(L"<Window>") + c.element + L"<Control/></Window>";
    std::unique_ptr<CControlUI> root(CDialogBuilder().Create(xml.c_str(), nullptr, nullptr, &pm));
    if (!c.face) {
        // The font is refused, but the rest of the document is still processed; root frees
        // whatever was built.
        EXPECT_EQ(0u, pm.GetCustomFontCount());
        return;
    }
    ASSERT_EQ(1u, pm.GetCustomFontCount());
    // The lookup needs face, size and all three flags to agree. As the count is known to be 1,
    // index 0 means that the element gave exactly this font.
    EXPECT_EQ(0, pm.GetFontIndex(c.face, c.size, c.bold, c.underline, c.italic));
}

INSTANTIATE_TEST_SUITE_P(Elements, BuilderFontTest, ::testing::ValuesIn(kFontCases));

TEST(BuilderFontOrderTest, FontsAreNumberedInDocumentOrderAndDefaultAlsoSetsTheDefaultFont)
{
    CPaintManagerUI pm;
    // The second Font stands behind the Control on purpose: resource children are read wherever
    // they appear below the root, not just ahead of the first control.
    std::unique_ptr<CControlUI> root(CDialogBuilder().Create(
        L"<Window><Font name=\"Arial\" size=\"10\"/><Control/><Font name=\"Tahoma\" size=\"14\" default=\"true\"/>"
        L"</Window>",
        nullptr, nullptr, &pm));
    EXPECT_EQ(0, pm.GetFontIndex(L"Arial", 10, false, false, false));
    // Being the default does not move the font forward; it keeps index 1, its place in the
    // document.
    EXPECT_EQ(1, pm.GetFontIndex(L"Tahoma", 14, false, false, false));
    EXPECT_STREQ(L"Tahoma", pm.GetDefaultFontInfo()->faceName.GetData());
    EXPECT_EQ(14, pm.GetDefaultFontInfo()->size);
}

// ---- Images and default lists -------------------------------------------------

class BuilderImageTest : public restest::ResourceDirTest
{};

TEST_F(BuilderImageTest, ImageElementsLoadIntoTheCacheAtOnce)
{
    WriteResourceFile(L"a.bmp", restest::SolidBmp(2, 2, 0xFF00FF));
    WriteResourceFile(L"b.bmp", restest::SolidBmp(3, 1, 0x00FF00));
    CPaintManagerUI pm;
    // The masks come in two forms, with a leading # in capitals and bare in lower case. The
    // elements without a name or without an existing file sit in between and must not keep the
    // others from loading.
    std::unique_ptr<CControlUI> root(CDialogBuilder().Create(
        L"<Window><Image name=\"a.bmp\" mask=\"#FFFF00FF\"/><Image name=\"b.bmp\" mask=\"ff00ff00\"/>"
        L"<Image name=\"3\" restype=\"PNG\"/><Image mask=\"#FF000000\"/><Image name=\"absent.bmp\"/>"
        L"<Control/></Window>",
        nullptr, nullptr, &pm));
    // Already decoded: removing the files does not matter any more.
    DeleteResourceFile(L"a.bmp");
    DeleteResourceFile(L"b.bmp");
    const TImageInfo* pA = pm.GetImage(L"a.bmp");
    ASSERT_NE(nullptr, pA);
    EXPECT_EQ(0xFFFF00FFu, pA->dwMask);
    // The picture is filled with the colour of its mask, so a pixel value of 0, fully transparent,
    // proves that the mask was applied while decoding.
    EXPECT_EQ(0u, restest::TopLeftPixel(*pA));
    const TImageInfo* pB = pm.GetImage(L"b.bmp");
    ASSERT_NE(nullptr, pB);
    EXPECT_EQ(0xFF00FF00u, pB->dwMask);
    // a.bmp is 2 wide and this one 3, so the width confirms that the entry holds the right
    // picture.
    EXPECT_EQ(3, pB->nX);
    // The entry is found under the name alone; the resource type is not part of the key but is
    // stored with the image.
    const TImageInfo* pTyped = pm.GetImage(L"3");
    ASSERT_NE(nullptr, pTyped);
    EXPECT_STREQ(L"PNG", pTyped->sResType.GetData());
    EXPECT_EQ(41, pTyped->nX);
    EXPECT_EQ(nullptr, pm.GetImage(L"absent.bmp"));
}

TEST(BuilderDefaultTest, DefaultElementsRegisterListsAndTheFirstForAClassWins)
{
    CPaintManagerUI pm;
    std::unique_ptr<CControlUI> root(
        CDialogBuilder().Create(L"<Window><Default name=\"Button\" value=\"a=&quot;1&quot;\"/><Default name=\"Button\" "
                                L"value=\"a=&quot;2&quot;\"/>"
                                L"<Default value=\"a=&quot;3&quot;\"/><Default name=\"Label\"/><Control/></Window>",
                                nullptr, nullptr, &pm));
    ASSERT_NE(nullptr, pm.GetDefaultAttributeList(L"Button"));
    // The parser has already turned &quot; into plain quotes, so the stored list reads a="1". The
    // second list for Button was dropped, neither replacing nor extending the first.
    EXPECT_STREQ(L"a=\"1\"", pm.GetDefaultAttributeList(L"Button"));
    // An element without a value gives the class an empty list.
    EXPECT_STREQ(L"", pm.GetDefaultAttributeList(L"Label"));
    // A Default element without a name registers nothing, not even under the empty name, so a=3 is
    // found nowhere.
    EXPECT_EQ(nullptr, pm.GetDefaultAttributeList(L""));
}

} // namespace
