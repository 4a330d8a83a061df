// The child list of a container: adding, moving and removing children,
// who destroys them and when, visibility passed down, searches, and the
// container's attributes.
#include "ui/controls/ContainerUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "ui/core/PaintManagerUI.h"

#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Veneer;

namespace {

// Reports its own destruction through a flag the test owns.
class DestroyProbe : public CControlUI
{
public:
    // Clears the flag at once, so a true seen later can only come from the destructor. The flag
    // has to outlive the probe, because the destructor writes through this pointer.
    explicit DestroyProbe(bool* pDestroyed)
        : m_pDestroyed(pDestroyed)
    {
        *m_pDestroyed = false;
    }
    ~DestroyProbe() override { *m_pDestroyed = true; }

private:
    bool* m_pDestroyed;
};

// Answers to the interface the list controls give their items.
class ListItemProbe : public CControlUI
{
public:
    // Only the exact name is answered here and the rest goes to the base, so the probe still works
    // as an ordinary control. FindSelectable tells list items from plain controls by this answer.
    void* GetInterface(const wchar_t* pstrName) override
    {
        if (std::wcscmp(pstrName, L"ListItem") == 0) return this;
        return CControlUI::GetInterface(pstrName);
    }
};

// The control comes from new without an owner. A container that accepts it takes it over; after a
// refused add it would still belong to the caller.
CControlUI* Named(const wchar_t* pstrName)
{
    auto* pControl = new CControlUI;
    pControl->SetName(pstrName);
    return pControl;
}

// ---- List operations ---------------------------------------------------------

class ContainerListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the children are added, so that each Add has a manager to pass on.
        container.SetManager(&pm, nullptr, false);
        for (const wchar_t* pstrName : {L"a", L"b", L"c"}) ASSERT_TRUE(container.Add(Named(pstrName)));
    }

    // The names are single letters, so the whole order compares as one string, such as "bca" after
    // a has moved to the end.
    std::wstring Order()
    {
        std::wstring order;
        for (int i = 0; i < container.GetCount(); ++i) order += container.GetItemAt(i)->GetName().GetData();
        return order;
    }

    // Declared before the container and so destroyed after it, which keeps the manager alive while
    // the container goes down.
    CPaintManagerUI pm;
    CContainerUI container;
};

TEST_F(ContainerListTest, AddAttachesTheChildToTheManagerAndThisContainer)
{
    CControlUI* pChild = container.GetItemAt(1);
    EXPECT_EQ(pChild->GetManager(), &pm);
    EXPECT_EQ(pChild->GetParent(), &container);
    EXPECT_EQ(pm.FindControl(L"b"), pChild);
    EXPECT_EQ(container.GetItemIndex(pChild), 1);
}

TEST_F(ContainerListTest, IndexesOutsideTheListFindNothing)
{
    EXPECT_EQ(container.GetItemAt(-1), nullptr);
    // Three children have the indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(container.GetItemAt(3), nullptr);
    CControlUI stranger;
    EXPECT_EQ(container.GetItemIndex(&stranger), -1);
    EXPECT_EQ(container.GetItemIndex(nullptr), -1);
}

struct ListEditCase
{
    const char* label;
    // Returns what the edited call itself returned, so that the result and the resulting order can
    // be compared separately.
    std::function<bool(CContainerUI&)> edit;
    bool result;
    // Given for refused edits too, where it has to be the untouched "abc".
    std::wstring order;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const ListEditCase& c, std::ostream* os)
{
    *os << c.label;
}

// Works only on a container that has a manager; without one FindSubControl gives null.
CControlUI* ItemNamed(CContainerUI& c, const wchar_t* pstrName)
{
    return c.FindSubControl(pstrName);
}

// AddAt accepts an index equal to the count, so 3 puts x behind c. SetItemIndex takes only places
// that exist, so 3 is refused when the last place is 2. The index of a move is the child's final
// place: a to 2 gives "bca", c to 0 gives "cab". The out of range row joins two calls with ||, so
// the second one runs only because the first is refused.
const ListEditCase kListEditCases[] = {
    {"AddNull", [](CContainerUI& c) { return c.Add(nullptr); }, false, L"abc"},
    {"AddAtFront", [](CContainerUI& c) { return c.AddAt(Named(L"x"), 0); }, true, L"xabc"},
    {"AddAtEnd", [](CContainerUI& c) { return c.AddAt(Named(L"x"), 3); }, true, L"abcx"},
    {"AddAtNull", [](CContainerUI& c) { return c.AddAt(nullptr, 0); }, false, L"abc"},
    {"MoveFirstToLast", [](CContainerUI& c) { return c.SetItemIndex(ItemNamed(c, L"a"), 2); }, true, L"bca"},
    {"MoveLastToFirst", [](CContainerUI& c) { return c.SetItemIndex(ItemNamed(c, L"c"), 0); }, true, L"cab"},
    {"MoveToItsOwnPlace", [](CContainerUI& c) { return c.SetItemIndex(ItemNamed(c, L"b"), 1); }, true, L"abc"},
    {"MoveBeyondTheEndKeepsThePlace", [](CContainerUI& c) { return c.SetItemIndex(ItemNamed(c, L"a"), 3); }, false,
     L"abc"},
    {"MoveToNegativeKeepsThePlace", [](CContainerUI& c) { return c.SetItemIndex(ItemNamed(c, L"b"), -1); }, false,
     L"abc"},
    {"MoveAStranger",
     [](CContainerUI& c) {
         // Lives on the stack, so the container must not take it over.
         CControlUI stranger;
         return c.SetItemIndex(&stranger, 0);
     },
     false, L"abc"},
    {"RemoveMiddle", [](CContainerUI& c) { return c.Remove(ItemNamed(c, L"b")); }, true, L"ac"},
    {"RemoveNull", [](CContainerUI& c) { return c.Remove(nullptr); }, false, L"abc"},
    {"RemoveAtLast", [](CContainerUI& c) { return c.RemoveAt(2); }, true, L"ab"},
    {"RemoveAtOutOfRange", [](CContainerUI& c) { return c.RemoveAt(3) || c.RemoveAt(-1); }, false, L"abc"},
};

class ContainerListEditTest : public ContainerListTest, public ::testing::WithParamInterface<ListEditCase>
{};

TEST_P(ContainerListEditTest, ChangesTheOrderAsAsked)
{
    // This manager has no window, so there is no message after which a delayed clean-up could run.
    // Removed children are deleted inside the call instead.
    container.SetDelayedDestroy(false);
    EXPECT_EQ(GetParam().edit(container), GetParam().result);
    EXPECT_EQ(Order(), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContainerListEditTest, ::testing::ValuesIn(kListEditCases),
                         [](const ::testing::TestParamInfo<ListEditCase>& info) { return info.param.label; });

// A refused index leaves the child as the caller's: not in the list and not
// attached here.
TEST_F(ContainerListTest, RefusedAddAtLeavesTheChildAlone)
{
    CControlUI child;
    // Index 3 would still append, so 4 is the lowest index that is too high.
    EXPECT_FALSE(container.AddAt(&child, 4));
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetManager(), nullptr);
    EXPECT_EQ(container.GetCount(), 3);
}

TEST_F(ContainerListTest, ListChangesAskForALayout)
{
    // The layout pass clears the request left by the adds in SetUp; otherwise the true further
    // down would prove nothing.
    container.SetPos(RECT{0, 0, 10, 10});
    ASSERT_FALSE(container.IsUpdateNeeded());
    container.Add(Named(L"d"));
    EXPECT_TRUE(container.IsUpdateNeeded());
    // Clears the flag again, so that the removal is tested apart from the add.
    container.SetPos(RECT{0, 0, 10, 10});
    container.SetDelayedDestroy(false);
    container.RemoveAt(0);
    EXPECT_TRUE(container.IsUpdateNeeded());
}

// ---- Destruction ---------------------------------------------------------------

// Removal through a manager that has a window, so that the delayed clean-up
// really runs after the current message.
class ContainerDestroyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fatal on failure: without a window no message arrives and the delayed clean-up would not
        // run.
        ASSERT_NE(window.CreateAt(nullptr), nullptr);
        container = new CContainerUI;
        ASSERT_TRUE(window.pm.AttachDialog(container));
        child = new DestroyProbe(&destroyed);
        ASSERT_TRUE(container->Add(child));
    }

    // Declared first: the window's manager deletes the tree, and with it the
    // probe that writes here, when the window goes.
    bool destroyed = false;
    windowtest::ManagedWindow window;
    // Belongs to the manager once attached, so the tests do not delete it.
    CContainerUI* container = nullptr;
    // Belongs to the container until it is removed. A test that switches auto-destroy off before
    // removing it has to delete it.
    DestroyProbe* child = nullptr;
};

TEST_F(ContainerDestroyTest, DelayedDestroyWaitsForTheManagersCleanup)
{
    ASSERT_TRUE(container->Remove(child));
    // The child is already out of the list but still alive, so code further up the call stack may
    // go on using it until the message is finished.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(container->GetCount(), 0);
    windowtest::PumpMessages();
    EXPECT_TRUE(destroyed);
}

TEST_F(ContainerDestroyTest, WithoutDelayTheChildGoesInsideRemove)
{
    container->SetDelayedDestroy(false);
    ASSERT_TRUE(container->RemoveAt(0));
    // The child pointer dangles from here on; only the flag, which the fixture holds, can still be
    // read.
    EXPECT_TRUE(destroyed);
}

TEST_F(ContainerDestroyTest, WithoutAutoDestroyRemoveOnlyUnlinks)
{
    container->SetAutoDestroy(false);
    ASSERT_TRUE(container->Remove(child));
    // Gives a clean-up queued by mistake the chance to run, so the false below really means that
    // the child was left alone.
    windowtest::PumpMessages();
    EXPECT_FALSE(destroyed);
    // With auto-destroy off the removal hands the child back to the caller.
    delete child;
    EXPECT_TRUE(destroyed);
}

TEST_F(ContainerDestroyTest, RemoveAllHandsEveryChildToTheCleanup)
{
    bool secondDestroyed = false;
    container->Add(new DestroyProbe(&secondDestroyed));
    container->RemoveAll();
    EXPECT_EQ(container->GetCount(), 0);
    // The list is empty at once, while the children live on until the messages are pumped.
    EXPECT_FALSE(destroyed);
    windowtest::PumpMessages();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(secondDestroyed);
}

TEST_F(ContainerDestroyTest, RemoveAllWithoutAutoDestroyKeepsTheChildren)
{
    container->SetAutoDestroy(false);
    container->RemoveAll();
    windowtest::PumpMessages();
    EXPECT_FALSE(destroyed);
    // RemoveAll obeys the auto-destroy setting as well, so the child belongs to the test now and
    // would leak without this.
    delete child;
}

// The container's own destruction does not wait for the manager.
TEST_F(ContainerDestroyTest, DestroyingTheContainerDestroysTheChildrenAtOnce)
{
    auto* pInner = new CContainerUI;
    bool innerChildDestroyed = false;
    pInner->Add(new DestroyProbe(&innerChildDestroyed));
    container->Add(pInner);
    // Set on the outer container only. The inner one keeps its default delay, yet its child has to
    // be gone when Remove returns, without any pumping.
    container->SetDelayedDestroy(false);
    container->Remove(pInner);
    EXPECT_TRUE(innerChildDestroyed);
    // The other child of the outer container stays, so only the removed branch was destroyed.
    EXPECT_FALSE(destroyed);
}

// ---- Visibility ----------------------------------------------------------------

class ContainerVisibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        outer.SetManager(&pm, nullptr, false);
        // The inner container is filled before it joins the outer one, so the outer Add has to
        // pass the manager down a whole branch.
        inner = new CContainerUI;
        leaf = new CControlUI;
        hiddenLeaf = new CControlUI;
        // Hidden by its own flag from the start, independent of anything a parent passes down
        // later.
        hiddenLeaf->SetVisible(false);
        inner->Add(leaf);
        inner->Add(hiddenLeaf);
        outer.Add(inner);
    }

    CPaintManagerUI pm;
    // Declared before the tree, so that it outlives the tree it is given.
    CPaintManagerUI other;
    // Owns the inner container, which owns both leaves, so the raw pointers below are valid as
    // long as this member lives.
    CContainerUI outer;
    CContainerUI* inner = nullptr;
    CControlUI* leaf = nullptr;
    CControlUI* hiddenLeaf = nullptr;
};

// A control has its own visible flag and a second one passed down from its parents, and it is
// visible only when both allow it. Showing the outer container restores the second flag and leaves
// the first alone.
TEST_F(ContainerVisibilityTest, HidingHidesEveryDescendantAndShowingRestoresThem)
{
    outer.SetVisible(false);
    EXPECT_FALSE(inner->IsVisible());
    EXPECT_FALSE(leaf->IsVisible());
    outer.SetVisible(true);
    EXPECT_TRUE(inner->IsVisible());
    EXPECT_TRUE(leaf->IsVisible());
    EXPECT_FALSE(hiddenLeaf->IsVisible()) << "its own flag stays off";
}

TEST_F(ContainerVisibilityTest, AShownChildOfAHiddenContainerStaysHidden)
{
    // Hidden by its own flag first, so hiding and showing the outer container must not bring it
    // back.
    inner->SetVisible(false);
    outer.SetVisible(false);
    outer.SetVisible(true);
    EXPECT_FALSE(inner->IsVisible());
    EXPECT_FALSE(leaf->IsVisible());
    // The leaf's own flag was on all the time, so showing its parent is enough.
    inner->SetVisible(true);
    EXPECT_TRUE(leaf->IsVisible());
}

TEST_F(ContainerVisibilityTest, ChildrenAddedToAHiddenContainerAreHidden)
{
    outer.SetVisible(false);
    auto* pLate = new CControlUI;
    // The hidden state is taken over while being added. The child's own flag stays on, which is
    // why showing the container later brings it up.
    outer.Add(pLate);
    EXPECT_FALSE(pLate->IsVisible());
    outer.SetVisible(true);
    EXPECT_TRUE(pLate->IsVisible());
}

TEST_F(ContainerVisibilityTest, AttachingPassesTheManagerToEveryDescendant)
{
    // Replaces the manager throughout the tree. The null parent applies to the outer container
    // alone; the links below it stay as they were.
    outer.SetManager(&other, nullptr, false);
    EXPECT_EQ(leaf->GetManager(), &other);
    EXPECT_EQ(leaf->GetParent(), inner);
    EXPECT_EQ(inner->GetParent(), &outer);
}

// ---- Searches ------------------------------------------------------------------

CControlUI* AcceptAll(CControlUI* pThis, void*)
{
    return pThis;
}

// Two overlapping children in a plain container with an inset, and one
// floating child that covers the inset margin.
class ContainerSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        container.SetManager(&pm, nullptr, false);
        // The container covers 0 to 100, which leaves 10 to 90 as the inner rectangle. The points
        // {5, 5} and {95, 95} of the search cases therefore lie in the margin.
        container.SetInset(RECT{10, 10, 10, 10});
        // Added first and so lowest: children later in the list lie above it.
        container.Add(bottom = Named(L"bottom"));
        container.Add(top = Named(L"top"));
        floating = Named(L"floating");
        floating->SetFloat(true);
        floating->SetFixedXY(SIZE{0, 0});
        floating->SetFixedWidth(20);
        floating->SetFixedHeight(20);
        container.Add(floating);
        // Has to come before top is placed by hand, because this layout pass positions the
        // children and would overwrite that rectangle.
        container.SetPos(RECT{0, 0, 100, 100});
        // Covers the inset margins, as a child may that is placed there.
        top->SetPos(RECT{0, 0, 100, 100});
    }

    // The point travels as the callback's data, and the hit test reads it from there. Its address
    // is needed only while the call runs.
    CControlUI* Hit(POINT pt, UINT uFlags) { return container.FindControl(AcceptAll, &pt, uFlags); }

    CPaintManagerUI pm;
    CContainerUI container;
    CControlUI* bottom = nullptr;
    CControlUI* top = nullptr;
    CControlUI* floating = nullptr;
};

struct SearchCase
{
    const char* label;
    POINT pt;
    UINT flags;
    const wchar_t* expected; // null: nothing
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.label;
}

// The point {50, 50} lies in bottom and top but outside the floating child, which ends at 20.
// FIND_TOP_FIRST searches from the end of the list, and FIND_ME_FIRST lets the container answer
// before its children. At {95, 95} top covers the point, yet the container answers because a plain
// child counts only within the inner rectangle; the floating child is exempt from that at {5, 5}.
// Without FIND_HITTEST the point is ignored.
const SearchCase kSearchCases[] = {
    {"PointSearchFindsTheTopmost", {50, 50}, FIND_VISIBLE | FIND_HITTEST | FIND_TOP_FIRST, L"top"},
    {"ListOrderFindsTheFirst", {50, 50}, FIND_VISIBLE | FIND_HITTEST, L"bottom"},
    {"MeFirstFindsTheContainer", {50, 50}, FIND_VISIBLE | FIND_HITTEST | FIND_TOP_FIRST | FIND_ME_FIRST, L"box"},
    {"InsetMarginHidesNonFloatingChildren", {95, 95}, FIND_VISIBLE | FIND_HITTEST | FIND_TOP_FIRST, L"box"},
    {"InsetMarginShowsFloatingChildren", {5, 5}, FIND_VISIBLE | FIND_HITTEST | FIND_TOP_FIRST, L"floating"},
    {"OutsideFindsNothing", {150, 50}, FIND_VISIBLE | FIND_HITTEST | FIND_TOP_FIRST, nullptr},
    {"WithoutHitTestTheFirstChildAnswers", {0, 0}, 0, L"bottom"},
    {"WithoutHitTestMeFirstAnswersFirst", {0, 0}, FIND_ME_FIRST, L"box"},
};

class ContainerSearchCaseTest : public ContainerSearchTest, public ::testing::WithParamInterface<SearchCase>
{};

TEST_P(ContainerSearchCaseTest, FindsTheExpectedControl)
{
    container.SetName(L"box");
    CControlUI* pFound = Hit(GetParam().pt, GetParam().flags);
    if (!GetParam().expected) {
        EXPECT_EQ(pFound, nullptr);
        return;
    }
    ASSERT_NE(pFound, nullptr);
    EXPECT_STREQ(pFound->GetName().GetData(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContainerSearchCaseTest, ::testing::ValuesIn(kSearchCases),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.label; });

TEST_F(ContainerSearchTest, MouseChildOffStopsAtTheContainer)
{
    container.SetAttribute(L"mousechild", L"false");
    // Although top covers this point, the search goes no deeper than the container.
    EXPECT_EQ(pm.FindSubControlByPoint(&container, POINT{50, 50}), &container);
    container.SetAttribute(L"mousechild", L"true");
    EXPECT_EQ(pm.FindSubControlByPoint(&container, POINT{50, 50}), top);
}

TEST_F(ContainerSearchTest, HiddenOrDisabledContainersAreSkippedWhenAsked)
{
    container.SetEnabled(false);
    EXPECT_EQ(Hit(POINT{50, 50}, FIND_ENABLED | FIND_HITTEST), nullptr);
    // The filters work only when their flag is given: the container is still disabled here, but
    // the search does not ask about that.
    EXPECT_NE(Hit(POINT{50, 50}, FIND_HITTEST), nullptr);
    container.SetVisible(false);
    EXPECT_EQ(Hit(POINT{50, 50}, FIND_VISIBLE | FIND_HITTEST), nullptr);
}

TEST_F(ContainerSearchTest, NamedDescendantsAreReadAndWritten)
{
    auto* pInner = new CContainerUI;
    // Sits two levels below the searched container, so looking at direct children only would not
    // find it.
    pInner->Add(Named(L"deep"));
    container.Add(pInner);
    EXPECT_TRUE(container.SetSubControlText(L"deep", L"hello"));
    // Names are compared without regard to case.
    EXPECT_STREQ(container.GetSubControlText(L"DEEP").GetData(), L"hello");
    EXPECT_TRUE(container.SetSubControlUserData(L"deep", L"data"));
    EXPECT_STREQ(container.GetSubControlUserData(L"deep").GetData(), L"data");
    EXPECT_TRUE(container.SetSubControlFixedHeight(L"deep", 12));
    EXPECT_EQ(container.GetSubControlFixedHeight(L"deep"), 12);
    EXPECT_TRUE(container.SetSubControlFixedWdith(L"deep", 34));
    EXPECT_EQ(container.GetSubControlFixedWdith(L"deep"), 34);
}

TEST_F(ContainerSearchTest, MissingDescendantsGiveTheDefaults)
{
    EXPECT_EQ(container.FindSubControl(L"none"), nullptr);
    EXPECT_STREQ(container.GetSubControlText(L"none").GetData(), L"");
    EXPECT_STREQ(container.GetSubControlUserData(L"none").GetData(), L"");
    // A missing control gives -1, which differs from a fixed height of 0. Text and user data have
    // no such mark: an empty string can also come from a control that exists.
    EXPECT_EQ(container.GetSubControlFixedHeight(L"none"), -1);
    EXPECT_EQ(container.GetSubControlFixedWdith(L"none"), -1);
    EXPECT_FALSE(container.SetSubControlText(L"none", L"x"));
    EXPECT_FALSE(container.SetSubControlUserData(L"none", L"x"));
    EXPECT_FALSE(container.SetSubControlFixedHeight(L"none", 1));
    EXPECT_FALSE(container.SetSubControlFixedWdith(L"none", 1));
}

TEST(ContainerWithoutManagerTest, SubControlSearchesFindNothing)
{
    CContainerUI container;
    container.Add(Named(L"a"));
    // The child is in the list, but searches by name go through the manager, and there is none.
    EXPECT_EQ(container.FindSubControl(L"a"), nullptr);
    EXPECT_EQ(container.GetSubControlFixedHeight(L"a"), -1);
}

// ---- Selectable items ------------------------------------------------------------

struct SelectableCase
{
    const char* label;
    // Clamped to the list before the search: -7 starts at 0 and finds 1 going forward, 99 starts
    // at 5 and finds 4 going back.
    int start;
    // Applies to the first pass only. A backward search that finds nothing starts again from 0
    // going forward, while a forward search that finds nothing gives up with -1.
    bool forward;
    int expected;
};

void PrintTo(const SelectableCase& c, std::ostream* os)
{
    *os << c.label;
}

// Items: 0 plain, 1 list item, 2 disabled list item, 3 hidden list item,
// 4 list item, 5 plain.
const SelectableCase kSelectableCases[] = {
    {"ForwardFromTheStart", 0, true, 1},
    {"ForwardSkipsDisabledAndHidden", 2, true, 4},
    {"ForwardPastTheLastFindsNone", 5, true, -1},
    {"BackwardSkipsDisabledAndHidden", 3, false, 1},
    {"BackwardFindingNoneSearchesForwardFromZero", 0, false, 1},
    {"IndexBelowZeroIsClamped", -7, true, 1},
    {"IndexBeyondTheEndIsClamped", 99, false, 4},
};

class FindSelectableTest : public ::testing::TestWithParam<SelectableCase>
{};

TEST_P(FindSelectableTest, FindsTheNearestUsableListItem)
{
    CContainerUI container;
    // The order of the adds and the two index accesses have to match the item list noted above the
    // table.
    container.Add(new CControlUI);
    container.Add(new ListItemProbe);
    container.Add(new ListItemProbe);
    container.GetItemAt(2)->SetEnabled(false);
    container.Add(new ListItemProbe);
    container.GetItemAt(3)->SetVisible(false);
    container.Add(new ListItemProbe);
    container.Add(new CControlUI);
    EXPECT_EQ(container.FindSelectable(GetParam().start, GetParam().forward), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindSelectableTest, ::testing::ValuesIn(kSelectableCases),
                         [](const ::testing::TestParamInfo<SelectableCase>& info) { return info.param.label; });

TEST(FindSelectableEmptyTest, NoChildrenNoItem)
{
    CContainerUI container;
    // With no children there is no valid index to clamp to, so both directions have to give -1
    // without touching an item.
    EXPECT_EQ(container.FindSelectable(0, true), -1);
    EXPECT_EQ(container.FindSelectable(0, false), -1);
}

// ---- Attributes and interfaces ---------------------------------------------------

TEST(ContainerAttributeTest, ContainerAttributesAreRead)
{
    CContainerUI container;
    container.SetAttribute(L"inset", L"1,2,3,4");
    container.SetAttribute(L"childpadding", L"7");
    container.SetAttribute(L"mousechild", L"False");
    container.SetAttribute(L"width", L"55");
    const RECT rcInset = container.GetInset();
    EXPECT_EQ(rcInset.left, 1);
    EXPECT_EQ(rcInset.top, 2);
    EXPECT_EQ(rcInset.right, 3);
    EXPECT_EQ(rcInset.bottom, 4);
    EXPECT_EQ(container.GetChildPadding(), 7);
    EXPECT_FALSE(container.IsMouseChildEnabled()) << "only the exact text true is true";
    EXPECT_EQ(container.GetFixedWidth(), 55) << "other names go to the control base";
}

TEST(ContainerAttributeTest, ShortInsetLeavesTheRestZero)
{
    CContainerUI container;
    // The numbers fill left, top, right and bottom in turn, so a single one sets only the left
    // side.
    container.SetAttribute(L"inset", L"5");
    const RECT rcInset = container.GetInset();
    EXPECT_EQ(rcInset.left, 5);
    EXPECT_EQ(rcInset.right, 0);
    // A null value counts as no numbers and clears the 5 instead of keeping it.
    container.SetAttribute(L"inset", nullptr);
    EXPECT_EQ(container.GetInset().left, 0);
}

// Scroll bars do not exist in this toolkit build: requests for them only ask
// for a layout, and every scroll position stays 0.
TEST(ContainerScrollTest, ScrollRequestsLeaveTheChildrenWhereTheyAre)
{
    CPaintManagerUI pm;
    CVerticalLayoutUI layout;
    layout.SetManager(&pm, nullptr, false);
    auto* pChild = new CControlUI;
    // Higher than the layout's 300, so 200 lie beyond its bottom edge and the scroll range of 0 is
    // not just the result of everything fitting.
    pChild->SetFixedHeight(500);
    layout.Add(pChild);
    // Clears the layout request left by the add, so the one seen below comes from the scroll bar
    // attributes.
    layout.SetPos(RECT{0, 0, 100, 300});
    layout.SetAttribute(L"vscrollbar", L"true");
    layout.SetAttribute(L"hscrollbarstyle", L"width=\"10\"");
    EXPECT_TRUE(layout.IsUpdateNeeded());
    EXPECT_EQ(layout.GetVerticalScrollBar(), nullptr);
    EXPECT_EQ(layout.GetHorizontalScrollBar(), nullptr);
    layout.SetPos(RECT{0, 0, 100, 300});
    // A copy, because GetPos returns a reference that would follow later changes and make the
    // comparison below meaningless.
    const RECT rcBefore = pChild->GetPos();
    layout.LineDown();
    layout.PageDown();
    layout.EndDown();
    layout.LineRight();
    layout.EndRight();
    EXPECT_EQ(layout.GetScrollPos().cx, 0);
    EXPECT_EQ(layout.GetScrollPos().cy, 0);
    EXPECT_EQ(layout.GetScrollRange().cy, 0);
    EXPECT_TRUE(::EqualRect(&rcBefore, &pChild->GetPos()));
    EXPECT_EQ(rcBefore.right, 100) << "no bar takes width from the inner rectangle";
}

struct InterfaceCase
{
    const char* label;
    // Builds a new control for each test, which then owns it.
    std::function<CControlUI*()> make;
    const wchar_t* className;
    const wchar_t* ownInterface;
};

void PrintTo(const InterfaceCase& c, std::ostream* os)
{
    *os << c.label;
}

const InterfaceCase kInterfaceCases[] = {
    {"Container", [] { return static_cast<CControlUI*>(new CContainerUI); }, L"ContainerUI", L"Container"},
    {"VerticalLayout", [] { return static_cast<CControlUI*>(new CVerticalLayoutUI); }, L"VerticalLayoutUI",
     L"VerticalLayout"},
};

class ContainerInterfaceTest : public ::testing::TestWithParam<InterfaceCase>
{};

TEST_P(ContainerInterfaceTest, AnswersItsNames)
{
    // Deletes the control through its base pointer, which the virtual destructor of CControlUI
    // allows.
    std::unique_ptr<CControlUI> control(GetParam().make());
    EXPECT_STREQ(control->GetClass(), GetParam().className);
    EXPECT_EQ(control->GetInterface(GetParam().ownInterface), control.get());
    EXPECT_EQ(control->GetInterface(L"Control"), control.get());
    // GetInterface returns a void pointer, so the cast has to name the exact type that was put in.
    // The address may differ from the control's own, as it can point to another base, so it is
    // used here and not compared.
    auto* pItems = static_cast<IContainerUI*>(control->GetInterface(L"IContainer"));
    ASSERT_NE(pItems, nullptr);
    EXPECT_TRUE(pItems->Add(new CControlUI));
    EXPECT_EQ(pItems->GetCount(), 1);
    EXPECT_EQ(control->GetInterface(L"Unknown"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContainerInterfaceTest, ::testing::ValuesIn(kInterfaceCases),
                         [](const ::testing::TestParamInfo<InterfaceCase>& info) { return info.param.label; });

// ---- Events ----------------------------------------------------------------------

class EventRecorder : public CControlUI
{
public:
    // Records the event and does not call the base, so nothing is passed on any further.
    void DoEvent(TEventUI& event) override { types.push_back(event.type); }
    std::vector<int> types;
};

TEST(ContainerEventTest, MouseEventsOfAMouseDisabledContainerGoToTheParent)
{
    // Declared before the container, so the parent pointer given to it is valid for the
    // container's whole life.
    EventRecorder parent;
    CContainerUI container;
    // A parent without a manager shows that forwarding needs only the parent link.
    container.SetManager(nullptr, &parent, false);
    container.SetMouseEnabled(false);
    TEventUI event = {};
    event.type = EVENT_BUTTONDOWN;
    container.DoEvent(event);
    event.type = EVENT_SETFOCUS;
    container.DoEvent(event);
    // Just the button press arrives. The focus event is not a mouse event, so the container
    // handles it itself even with the mouse switched off.
    ASSERT_EQ(parent.types.size(), 1u);
    EXPECT_EQ(parent.types[0], EVENT_BUTTONDOWN);
    EXPECT_TRUE(container.IsFocused());
    event.type = EVENT_KILLFOCUS;
    container.DoEvent(event);
    EXPECT_FALSE(container.IsFocused());
}

} // namespace
