// A tree laid out at 150 % and 200 % lands where the same tree at 100 %
// does with every length multiplied, is hit where it is drawn, and keeps
// the lengths it was given as they were written.
#include "ui/controls/HorizontalLayoutUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "ui/core/PaintManagerUI.h"

#include "tests/support/RectAssertions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Veneer;
using testsupport::SameRect;

namespace {

// Builds one tree of controls at different scales and compares the positions, the stored lengths
// and the hit tests. ScaledTree sets the scale, fills in lengths written for 100 percent, attaches
// the root to the manager and lays it out in this rectangle multiplied by the scale. The tests use
// the tree at 96 dpi as the reference and match controls by name, since two trees share no
// pointers. After a change of scale the root needs a new SetPos before its positions can be
// compared.
constexpr RECT kLogicalWindow = {0, 0, 400, 300};

// Every length is even, so that 150 % scales it without rounding and the
// whole layout is exactly the 100 % one multiplied.
class ScaledTree
{
public:
    explicit ScaledTree(UINT dpi)
    {
        // 96 dpi is 100 percent, so 144 is 150 percent and 192 is 200 percent.
        pm.SetDpi(dpi);
        root->SetInset(RECT{4, 6, 8, 10});
        root->SetChildPadding(4);
        header->SetFixedHeight(40);
        header->SetPadding(RECT{2, 2, 2, 2});
        header->SetChildPadding(6);
        header->SetInset(RECT{2, 0, 2, 0});
        Add(header, L"header");
        first->SetFixedWidth(50);
        Add(first, L"first", header);
        // Without a fixed width it takes what the header has left, which is more than 100 here, so
        // the scaled maximum decides its width and thereby where "last" starts.
        stretched->SetMinWidth(20);
        stretched->SetMaxWidth(100);
        Add(stretched, L"stretched", header);
        last->SetFixedWidth(30);
        last->SetPadding(RECT{4, 0, 0, 0});
        last->SetFixedHeight(24);
        Add(last, L"last", header);
        Add(body, L"body");
        footer->SetFixedHeight(20);
        footer->SetFixedWidth(200);
        // Below the fixed height of 20, so the footer is laid out 16 high and the maximum has to
        // scale too.
        footer->SetMaxHeight(16);
        Add(footer, L"footer");
        floating->SetFloat(true);
        floating->SetFixedXY(SIZE{20, 30});
        floating->SetFixedWidth(60);
        floating->SetFixedHeight(24);
        Add(floating, L"floating");
        anchored->SetFloat(true);
        anchored->SetFixedXY(SIZE{-40, -20});
        anchored->SetFixedWidth(32);
        anchored->SetFixedHeight(16);
        Add(anchored, L"anchored");
        pm.AttachDialog(root);
        // The caller scales the window rectangle, the layout scales the lengths inside it: at 144
        // dpi the root gets 600 by 450.
        root->SetPos(pm.GetDpiScale().Scale(kLogicalWindow));
    }

    // Returns copies keyed by name, which stay valid after the tree is gone.
    std::map<std::wstring, RECT> Positions() const
    {
        std::map<std::wstring, RECT> positions;
        const CControlUI* const controls[] = {header, first, stretched, last, body, footer, floating, anchored};
        for (const CControlUI* pControl : controls) {
            positions[pControl->GetName().GetData()] = pControl->GetPos();
        }
        return positions;
    }

    CPaintManagerUI pm;
    // No delete appears in this class: children are handed to their parents with Add, and the root
    // to the manager with AttachDialog.
    CVerticalLayoutUI* root = new CVerticalLayoutUI;
    CHorizontalLayoutUI* header = new CHorizontalLayoutUI;
    CControlUI* first = new CControlUI;
    CControlUI* stretched = new CControlUI;
    CControlUI* last = new CControlUI;
    CControlUI* body = new CControlUI;
    CControlUI* footer = new CControlUI;
    CControlUI* floating = new CControlUI;
    CControlUI* anchored = new CControlUI;

private:
    // A null parent stands for the root. The name set here is the key in Positions and what
    // FindControl looks up.
    void Add(CControlUI* pControl, const wchar_t* pstrName, CContainerUI* pParent = nullptr)
    {
        pControl->SetName(pstrName);
        (pParent ? pParent : root)->Add(pControl);
    }
};

class ScaledLayoutTest : public ::testing::TestWithParam<UINT>
{};

TEST_P(ScaledLayoutTest, EveryControlIsTheUnscaledOneMultiplied)
{
    // The reference tree is a temporary that ends with this statement; the map holds no pointers
    // into it.
    const std::map<std::wstring, RECT> logical = ScaledTree(96).Positions();
    const ScaledTree tree(GetParam());
    const CDpiScale& scale = tree.pm.GetDpiScale();
    for (const auto& [name, rc] : tree.Positions()) {
        EXPECT_TRUE(SameRect(rc, scale.Scale(logical.at(name)))) << std::string(name.begin(), name.end());
    }
}

// Scaling belongs to the layout pass, so the getters return what was set: the header reports 40
// even where it is laid out 60 high.
TEST_P(ScaledLayoutTest, ControlsKeepTheLengthsTheyWereGiven)
{
    const ScaledTree tree(GetParam());
    EXPECT_EQ(40, tree.header->GetFixedHeight());
    EXPECT_EQ(6, tree.header->GetChildPadding());
    EXPECT_EQ(4, tree.root->GetInset().left);
    EXPECT_EQ(100, tree.stretched->GetMaxWidth());
    EXPECT_EQ(4, tree.last->GetPadding().left);
    EXPECT_EQ(20, tree.floating->GetFixedXY().cx);
    EXPECT_EQ(30, tree.floating->GetFixedXY().cy);
    EXPECT_EQ(60, tree.floating->GetFixedWidth());
    EXPECT_EQ(-40, tree.anchored->GetFixedXY().cx);
    EXPECT_EQ(-20, tree.anchored->GetFixedXY().cy);
    EXPECT_EQ(16, tree.anchored->GetFixedHeight());
}

// A change of scale lays the same objects out again.
TEST_P(ScaledLayoutTest, ChangingTheScaleRelaysTheSameTree)
{
    ScaledTree tree(96);
    const std::map<std::wstring, RECT> logical = tree.Positions();
    CControlUI* const floating = tree.floating;
    tree.pm.SetDpi(GetParam());
    tree.root->SetPos(tree.pm.GetDpiScale().Scale(kLogicalWindow));
    // The same pointer as before shows that the controls were laid out again and not rebuilt.
    EXPECT_EQ(floating, tree.pm.FindControl(L"floating"));
    for (const auto& [name, rc] : tree.Positions()) {
        EXPECT_TRUE(SameRect(rc, tree.pm.GetDpiScale().Scale(logical.at(name))))
            << std::string(name.begin(), name.end());
    }
    // Going back must give the exact first positions, which would fail if scaled lengths were
    // written back into the controls.
    tree.pm.SetDpi(96);
    tree.root->SetPos(kLogicalWindow);
    for (const auto& [name, rc] : tree.Positions()) {
        EXPECT_TRUE(SameRect(rc, logical.at(name))) << std::string(name.begin(), name.end());
    }
}

// A point inside each control, just past its scaled top-left corner, finds
// it; the same point unscaled is outside the controls that moved.
TEST_P(ScaledLayoutTest, ControlsAreHitWhereTheyAreDrawn)
{
    const ScaledTree tree(GetParam());
    const CDpiScale& scale = tree.pm.GetDpiScale();
    const struct
    {
        // Given at 100 percent and scaled before the lookup. Some points lie on several controls:
        // 40,40 is on the header and on the floating control, which must win, while 180,40 is
        // below the 24 high "last" and so finds the header.
        POINT logical;
        const CControlUI* expected;
    } hits[] = {
        {{10, 10}, tree.first},      {{100, 20}, tree.stretched}, {{180, 20}, tree.last},
        {{200, 200}, tree.body},     {{30, 280}, tree.footer},    {{40, 40}, tree.floating},
        {{350, 270}, tree.anchored}, {{180, 40}, tree.header},    {{395, 290}, tree.root},
    };
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.expected, tree.pm.FindControl(scale.Scale(hit.logical))) << hit.logical.x << "," << hit.logical.y;
    }
    // The inner rectangle ends at 400 - 8 = 392, so x = 396 falls in the root's right inset, where
    // no child lies.
    EXPECT_EQ(tree.root, tree.pm.FindControl(POINT{scale.Scale(396), scale.Scale(150)}));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledLayoutTest, ::testing::Values(144u, 192u));

} // namespace
