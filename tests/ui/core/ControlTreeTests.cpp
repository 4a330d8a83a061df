// The control tree as the paint manager sees it: the name table, the
// searches by name, class and point with the control's search flags, the
// focus, and the parts of the control base they rest on (visibility, event
// routing, event sources).
#include "tests/support/TestControls.h"
#include "tests/support/TestListeners.h"

#include "ui/core/PaintManagerUI.h"

#include <gtest/gtest.h>

#include <string>

using namespace Veneer;
using namespace windowtest;

namespace {

// Search order without flags (children before their container):
// ok, cancel, title, hidden, panel, off, deaf, (unnamed), root.
class SearchTreeTest : public ::testing::Test
{
protected:
    // Builds the tree in a fixed order, because later siblings win hit tests and the index cases
    // count matches in search order. Adding, moving or reordering a control here shifts the
    // expected values in the class and point tables.
    void SetUp() override
    {
        root = new TestContainer(L"root");
        root->Place(0, 0, 300, 300);
        ok = Add(root, new TestControl(L"Ok", L"ButtonUI"), 10, 10, 100, 50);
        panel = Add(root, new TestContainer(L"panel"), 0, 100, 300, 300);
        // Overlaps title in x 50 to 100 and y 110 to 150, so a point such as (70, 120) lies in
        // both and shows which sibling wins.
        cancel = Add(panel, new TestControl(L"cancel", L"ButtonUI"), 10, 110, 100, 150);
        title = Add(panel, new TestControl(L"title", L"LabelUI"), 50, 110, 250, 200);
        // Covers the whole panel and is its last child, so it would take the panel's hits if the
        // search did not pass over invisible controls.
        hidden = Add(panel, new TestControl(L"hidden", L"ButtonUI"), 0, 100, 300, 300);
        off = Add(root, new TestControl(L"off", L"ButtonUI"), 200, 10, 290, 50);
        deaf = Add(root, new TestControl(L"deaf", L"TextUI"), 110, 10, 190, 50);
        unnamed = Add(root, new TestControl(L"", L"TextUI"), 0, 60, 300, 90);
        // The tree is handed to the manager here, and the fixture never deletes it. The state
        // changes below come after the attach, so they act on controls that are already bound.
        ASSERT_TRUE(pm.AttachDialog(root));
        hidden->SetVisible(false);
        off->SetEnabled(false);
        deaf->SetMouseEnabled(false);
    }

    // Returns the child under its own type, so the fixture can keep typed pointers. The rectangle
    // is in the same coordinates as the parent's, not relative to it: cancel at y 110 lies inside
    // the panel that starts at y 100.
    template <class T> static T* Add(TestContainer* parent, T* child, int l, int t, int r, int b)
    {
        child->Place(l, t, r, b);
        return parent->Add(child);
    }

    // Turns a name from a case table into a control through the exact, case-sensitive name table.
    // A null name gives null, which the searches take as "start at the root" when it stands for
    // the parent and the tests take as "nothing found" when it is the expectation.
    CControlUI* ByName(const wchar_t* name) { return name ? pm.FindControl(name) : nullptr; }

    CPaintManagerUI pm;
    TestContainer* root = nullptr;
    TestControl* ok = nullptr;
    TestContainer* panel = nullptr;
    TestControl* cancel = nullptr;
    TestControl* title = nullptr;
    TestControl* hidden = nullptr;
    TestControl* off = nullptr;
    TestControl* deaf = nullptr;
    TestControl* unnamed = nullptr;
};

TEST_F(SearchTreeTest, AttachingBindsEveryControlToTheManagerAndItsParent)
{
    EXPECT_EQ(root, pm.GetRoot());
    EXPECT_EQ(nullptr, root->GetParent());
    EXPECT_EQ(&pm, cancel->GetManager());
    EXPECT_EQ(panel, cancel->GetParent());
    EXPECT_EQ(root, panel->GetParent());
}

struct NameCase
{
    // Becomes part of the test's name through the generator lambda, so it has to be unique in its
    // table and may hold only letters, digits and underscores.
    const char* name;
    const wchar_t* parent;
    const wchar_t* asked;
    // True asks the manager's name table, where parent plays no part; false walks the subtree
    // under parent, or the whole tree when parent is null.
    bool exact;
    // Name of the control found, or null.
    const wchar_t* found;
};

class NameSearchTest : public SearchTreeTest, public ::testing::WithParamInterface<NameCase>
{};

TEST_P(NameSearchTest, FindsByName)
{
    const NameCase& c = GetParam();
    CControlUI* found = c.exact ? pm.FindControl(c.asked) : pm.FindSubControlByName(ByName(c.parent), c.asked);
    EXPECT_EQ(ByName(c.found), found);
    // ByName also gives null for a name that is not in the table, so a misspelt expectation would
    // equal a failed search. This check keeps such a row from passing.
    if (c.found) {
        EXPECT_NE(nullptr, found);
    }
}

// The two ways differ in case: "ok" misses the table entry "Ok", while "oK" finds it in the
// subtree walk. An empty name matches in neither, although the tree holds a control whose name is
// empty.
const NameCase kNameCases[] = {
    {"TableIsExact", nullptr, L"Ok", true, L"Ok"},
    {"TableIsCaseSensitive", nullptr, L"ok", true, nullptr},
    {"SubtreeIgnoresCase", nullptr, L"oK", false, L"Ok"},
    {"TableHoldsInvisible", nullptr, L"hidden", true, L"hidden"},
    {"SubtreeFindsDisabled", nullptr, L"OFF", false, L"off"},
    {"SubtreeFindsTheRootItself", nullptr, L"ROOT", false, L"root"},
    {"OnlyInsideTheParent", L"panel", L"ok", false, nullptr},
    {"InsideTheParent", L"panel", L"Cancel", false, L"cancel"},
    {"EmptyNameInTable", nullptr, L"", true, nullptr},
    {"UnnamedNeverMatch", nullptr, L"", false, nullptr},
    {"NoName", nullptr, nullptr, false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, NameSearchTest, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct ClassCase
{
    const char* name;
    const wchar_t* parent;
    const wchar_t* cls;
    // Counts from zero among the matching controls only, not among the controls visited.
    int index;
    const wchar_t* found;
};

class ClassSearchTest : public SearchTreeTest, public ::testing::WithParamInterface<ClassCase>
{};

TEST_P(ClassSearchTest, YieldsTheMatchOfThatIndexInSearchOrder)
{
    const ClassCase& c = GetParam();
    CControlUI* found = pm.FindSubControlByClass(ByName(c.parent), c.cls, c.index);
    EXPECT_EQ(ByName(c.found), found);
}

// In search order the buttons are Ok 0, cancel 1, hidden 2 and off 3, so index 4 finds nothing.
// Under panel the count starts afresh, with cancel 0 and hidden 1. The class "*" matches any
// control: panel follows its own three children and Ok, which makes it index 4, and root comes
// last at 8. Visibility and enabling do not filter here.
const ClassCase kClassCases[] = {
    {"FirstButton", nullptr, L"ButtonUI", 0, L"Ok"},
    {"SecondButton", nullptr, L"ButtonUI", 1, L"cancel"},
    {"InvisibleButton", nullptr, L"ButtonUI", 2, L"hidden"},
    {"DisabledButton", nullptr, L"ButtonUI", 3, L"off"},
    {"TooFewButtons", nullptr, L"ButtonUI", 4, nullptr},
    {"InsideParent", L"panel", L"ButtonUI", 1, L"hidden"},
    {"AnyClass", nullptr, L"*", 4, L"panel"},
    {"AnyClassLast", nullptr, L"*", 8, L"root"},
    {"AnyClassTooFew", nullptr, L"*", 9, nullptr},
    {"ClassIsCaseSensitive", nullptr, L"buttonui", 0, nullptr},
    {"NegativeIndex", nullptr, L"ButtonUI", -1, nullptr},
    {"NoClass", nullptr, nullptr, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClassSearchTest, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

TEST_F(SearchTreeTest, CollectingSearchListsAllMatchesInSearchOrder)
{
    CStdPtrArray* found = pm.FindSubControlsByClass(nullptr, L"ButtonUI");
    ASSERT_EQ(4, found->GetSize());
    EXPECT_EQ(ok, found->GetAt(0));
    EXPECT_EQ(cancel, found->GetAt(1));
    EXPECT_EQ(hidden, found->GetAt(2));
    EXPECT_EQ(off, found->GetAt(3));
    // The result is the manager's own array, not a copy for the caller. A later collecting search
    // replaces its contents, so read what is needed before searching again.
    EXPECT_EQ(found, pm.GetSubControlsByClass());

    // The search includes the control it starts from, which is why panel is found in its own
    // subtree.
    found = pm.FindSubControlsByClass(panel, L"TestContainerUI");
    ASSERT_EQ(1, found->GetSize());
    EXPECT_EQ(panel, found->GetAt(0));
    EXPECT_EQ(0, pm.FindSubControlsByClass(nullptr, L"NoSuchUI")->GetSize());
    // A search without matches leaves the shared array empty instead of keeping the previous
    // result.
    EXPECT_EQ(0, pm.GetSubControlsByClass()->GetSize());
}

struct PointCase
{
    const char* name;
    const wchar_t* parent;
    POINT pt;
    const wchar_t* found;
};

class PointSearchTest : public SearchTreeTest, public ::testing::WithParamInterface<PointCase>
{};

TEST_P(PointSearchTest, TopmostVisibleMouseEnabledControlUnderThePoint)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(ByName(c.found), pm.FindSubControlByPoint(ByName(c.parent), c.pt));
    // The lookup by point alone covers the whole tree, so it can be compared only when the case
    // names no parent.
    if (!c.parent) {
        EXPECT_EQ(ByName(c.found), pm.FindControl(c.pt));
    }
}

// Rectangles exclude their right edge: Ok spans x 10 to 100, so (100, 20) falls through to root. A
// control that is invisible or takes no mouse input also yields to what lies behind it, whereas a
// disabled one is still hit. With panel as parent, (20, 20) finds nothing because panel starts at
// y 100.
const PointCase kPointCases[] = {
    {"Leaf", nullptr, {20, 20}, L"Ok"},
    {"LaterSiblingWins", nullptr, {70, 120}, L"title"},
    {"EarlierSiblingAlone", nullptr, {20, 120}, L"cancel"},
    {"DisabledIsHit", nullptr, {250, 30}, L"off"},
    {"MouseDisabledLeavesTheContainer", nullptr, {150, 30}, L"root"},
    {"InvisibleLeavesTheContainer", nullptr, {20, 250}, L"panel"},
    {"RightEdgeIsOutside", nullptr, {100, 20}, L"root"},
    {"Outside", nullptr, {400, 400}, nullptr},
    {"OutsideTheParent", L"panel", {20, 20}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, PointSearchTest, ::testing::ValuesIn(kPointCases),
                         [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST(EmptyManagerSearchTest, SearchesWithoutARootFindNothing)
{
    CPaintManagerUI pm;
    EXPECT_EQ(nullptr, pm.FindControl(L"any"));
    EXPECT_EQ(nullptr, pm.FindControl(POINT{1, 1}));
    EXPECT_EQ(nullptr, pm.FindSubControlByName(nullptr, L"any"));
    EXPECT_EQ(nullptr, pm.FindSubControlByClass(nullptr, L"*", 0));
    // The collecting search returns an empty array here, not null, so callers can ask for its size
    // without a check.
    EXPECT_EQ(0, pm.FindSubControlsByClass(nullptr, L"*")->GetSize());
}

// Of equal names the last in search order holds the entry; a control that
// goes away takes only its own entry with it.
TEST(NameTableTest, LastOfEqualNamesWinsAndReapingRemovesOnlyTheOwnEntry)
{
    CPaintManagerUI pm;
    TestContainer* root = new TestContainer(L"root");
    TestControl* first = root->Add(new TestControl(L"dup"));
    TestControl* second = root->Add(new TestControl(L"dup"));
    ASSERT_TRUE(pm.AttachDialog(root));
    EXPECT_EQ(second, pm.FindControl(L"dup"));

    TestControl* loose = new TestControl(L"dup");
    // Binds the control to the manager and enters its name with root as its parent, but does not
    // put it among root's children. The test therefore still owns it and deletes it below.
    ASSERT_TRUE(pm.InitControls(loose, root));
    EXPECT_EQ(loose, pm.FindControl(L"dup"));
    // The entry for "dup" belongs to loose by now, so reaping first must leave it in place.
    pm.ReapObjects(first);
    EXPECT_EQ(loose, pm.FindControl(L"dup"));
    delete loose;
    // The table does not fall back to an older control of the same name. Once loose is gone the
    // name is unknown there, although second is still in the tree, where the subtree search below
    // finds it.
    EXPECT_EQ(nullptr, pm.FindControl(L"dup"));
    EXPECT_NE(nullptr, pm.FindSubControlByName(nullptr, L"dup"));
}

// ---- The control's own search filter ----------------------------------------

struct FilterCase
{
    const char* name;
    // The case rows fill these by position, in this order. internVisible stands for the visibility
    // passed down from the parent, apart from the control's own.
    bool visible, internVisible, enabled, mouse;
    POINT pt;
    UINT flags;
    bool found;
};

class ControlFilterTest : public ::testing::TestWithParam<FilterCase>
{};

// Accepts any control it is called with, so the outcome of the search depends on the flags alone.
CControlUI* YieldItself(CControlUI* pThis, void*)
{
    return pThis;
}

TEST_P(ControlFilterTest, PassesOnlyWhatTheFlagsAllow)
{
    const FilterCase& c = GetParam();
    TestControl control(L"c");
    control.Place(10, 10, 50, 50);
    control.SetVisible(c.visible);
    control.SetInternVisible(c.internVisible);
    control.SetEnabled(c.enabled);
    control.SetMouseEnabled(c.mouse);
    // The search takes the point as a plain void pointer, which the const case cannot supply,
    // hence the copy.
    POINT pt = c.pt;
    EXPECT_EQ(c.found ? &control : nullptr, control.FindControl(YieldItself, &pt, c.flags));
}

// Measured against the control's rectangle of 10 to 50 both ways: (20, 20) is inside, and (60, 20)
// is past the right edge.
const POINT kInside = {20, 20};
const POINT kOutside = {60, 20};

// A property counts only when its flag is given. Mouse input is checked together with
// FIND_HITTEST, so a mouse-disabled control still passes FIND_VISIBLE | FIND_ENABLED. The two
// order flags filter nothing, and even a point outside passes with them.
const FilterCase kFilterCases[] = {
    {"NoFlags", true, true, true, true, kInside, 0, true},
    {"InvisibleWithoutFlag", false, true, true, true, kInside, 0, true},
    {"InvisibleFiltered", false, true, true, true, kInside, FIND_VISIBLE, false},
    {"ParentHiddenFiltered", true, false, true, true, kInside, FIND_VISIBLE, false},
    {"DisabledFiltered", true, true, false, true, kInside, FIND_ENABLED, false},
    {"DisabledStillVisible", true, true, false, true, kInside, FIND_VISIBLE, true},
    {"HitInside", true, true, true, true, kInside, FIND_HITTEST, true},
    {"HitOutside", true, true, true, true, kOutside, FIND_HITTEST, false},
    {"OutsideWithoutHitTest", true, true, true, true, kOutside, FIND_VISIBLE, true},
    {"MouseDisabledNotHit", true, true, true, false, kInside, FIND_HITTEST, false},
    {"MouseDisabledVisible", true, true, true, false, kInside, FIND_VISIBLE | FIND_ENABLED, true},
    {"OrderFlagsOnly", true, true, true, true, kOutside, FIND_TOP_FIRST | FIND_ME_FIRST, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ControlFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// ---- Focus --------------------------------------------------------------------

class FocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = new TestContainer(L"root");
        a = root->Add(new TestControl(L"a"));
        b = root->Add(new TestControl(L"b"));
        ASSERT_TRUE(pm.AttachDialog(root));
        pm.AddNotifier(&notifier);
    }

    CPaintManagerUI pm;
    CallLog log;
    // Is given log in its initialiser, so log has to stay declared before it.
    LoggingNotifier notifier{"n", log};
    TestContainer* root = nullptr;
    TestControl* a = nullptr;
    TestControl* b = nullptr;
};

TEST_F(FocusTest, MovingTheFocusTellsBothControlsAndTheListeners)
{
    a->SetFocus();
    b->SetFocus();
    EXPECT_EQ(b, pm.GetFocus());
    EXPECT_FALSE(a->IsFocused());
    EXPECT_TRUE(b->IsFocused());
    // The first entry is a gaining the focus. Moving on to b then reports the loss before the
    // gain.
    EXPECT_EQ((CallLog{"n:setfocus", "n:killfocus", "n:setfocus"}), log);
    ASSERT_EQ(2u, a->events.size());
    EXPECT_EQ(EVENT_SETFOCUS, a->events[0].type);
    EXPECT_EQ(EVENT_KILLFOCUS, a->events[1].type);
    // The kill event names the control that takes the focus, while the notification checked next
    // names the one that lost it.
    EXPECT_EQ(b, a->events[1].sender);
    EXPECT_EQ(a, notifier.received[1].sender);
    // The focus events do not bubble to the container.
    EXPECT_TRUE(root->events.empty());
}

struct RefusedFocusCase
{
    const char* name;
    bool visible;
    bool enabled;
    // Binds the control to another manager before the focus is asked for.
    bool foreign;
};

class RefusedFocusTest : public FocusTest, public ::testing::WithParamInterface<RefusedFocusCase>
{};

// The old focus control has already let the focus go.
TEST_P(RefusedFocusTest, LeavesNoControlFocused)
{
    const RefusedFocusCase& c = GetParam();
    CPaintManagerUI other;
    b->SetVisible(c.visible);
    b->SetEnabled(c.enabled);
    // The last argument leaves out initialisation; only the binding to the manager changes.
    if (c.foreign) b->SetManager(&other, root, false);
    a->SetFocus();
    // Drops the entry from focusing a, so that the log holds only what the refused request causes.
    log.clear();

    pm.SetFocus(b);
    EXPECT_EQ(nullptr, pm.GetFocus());
    // The missing setfocus entry matters as much as the killfocus: the old control loses the focus
    // although the new one never gets it.
    EXPECT_EQ(CallLog{"n:killfocus"}, log);
    EXPECT_FALSE(b->IsFocused());
    // The other manager is local and dies at the end of this test, before the fixture's tree.
    // Without this, b would be left with a pointer to a destroyed manager.
    b->SetManager(&pm, root, false);
}

// Only one condition is broken per row, so a failing row points to the check that went wrong.
const RefusedFocusCase kRefusedFocusCases[] = {
    {"Invisible", false, true, false},
    {"Disabled", true, false, false},
    {"OtherManager", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFocusTest, ::testing::ValuesIn(kRefusedFocusCases),
                         [](const ::testing::TestParamInfo<RefusedFocusCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FocusTest, HidingTheFocusControlOrItsContainerDropsTheFocus)
{
    a->SetFocus();
    a->SetVisible(false);
    EXPECT_EQ(nullptr, pm.GetFocus());
    EXPECT_FALSE(a->IsFocused());

    b->SetFocus();
    // Hiding the container is enough: b itself is never hidden, yet it reports itself invisible
    // and gives up the focus.
    root->SetVisible(false);
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(nullptr, pm.GetFocus());
}

TEST_F(FocusTest, DeletedFocusControlIsForgotten)
{
    TestControl* loose = new TestControl(L"loose");
    // As loose is bound but not a child of root, the test can delete it directly. Its destruction
    // has to clear both places where the manager knows it, the focus and the name table.
    ASSERT_TRUE(pm.InitControls(loose, root));
    loose->SetFocus();
    ASSERT_EQ(loose, pm.GetFocus());
    delete loose;
    EXPECT_EQ(nullptr, pm.GetFocus());
    EXPECT_EQ(nullptr, pm.FindControl(L"loose"));
}

// ---- Control base ----------------------------------------------------------------

TEST(ControlBaseTest, IdentityAndDefaults)
{
    CControlUI control;
    EXPECT_STREQ(L"ControlUI", control.GetClass());
    EXPECT_EQ(&control, control.GetInterface(L"Control"));
    EXPECT_EQ(nullptr, control.GetInterface(L"Button"));
    EXPECT_EQ(0u, control.GetControlFlags());
    EXPECT_TRUE(control.IsVisible());
    EXPECT_TRUE(control.IsEnabled());
    EXPECT_TRUE(control.IsUpdateNeeded());
    EXPECT_TRUE(control.Activate());
    control.SetEnabled(false);
    EXPECT_FALSE(control.Activate());
}

// Global because the handler is a plain function and has no object to count in. A test that uses
// it must reset it first.
int g_initCount = 0;

bool CountInit(void*)
{
    ++g_initCount;
    return true;
}

TEST(ControlBaseTest, AttachingWithAParentInitialisesTheControl)
{
    CPaintManagerUI pm;
    TestContainer parent;
    TestControl child;
    child.OnInit += CountInit;
    g_initCount = 0;
    // Initialisation needs both a parent and the last argument set. The first two calls each lack
    // one of them and leave the count at 0; the third has both and raises it to 1.
    child.SetManager(&pm, nullptr, true);
    EXPECT_EQ(0, g_initCount);
    child.SetManager(&pm, &parent, false);
    EXPECT_EQ(0, g_initCount);
    child.SetManager(&pm, &parent, true);
    EXPECT_EQ(1, g_initCount);
    // Unbinds the control so that its destructor runs without a manager.
    child.SetManager(nullptr, nullptr, false);
}

bool Refuse(void*)
{
    return false;
}

TEST(ControlBaseTest, EventHandlersCanKeepAnEventFromTheControl)
{
    TestControl control;
    TEventUI event = {};
    event.type = EVENT_KEYDOWN;
    // With no handler attached the event reaches the control, which records it. Once Refuse is
    // attached, its false return stops the next one, so the count stays at 1.
    control.Event(event);
    EXPECT_EQ(1u, control.events.size());
    control.OnEvent += Refuse;
    control.Event(event);
    EXPECT_EQ(1u, control.events.size());
}

struct BubbleCase
{
    const char* name;
    int type;
    bool menuUsed;
    bool bubbles;
    // Null means that listeners must hear nothing at all; otherwise exactly this one notification
    // is expected.
    const char* notification;
};

class EventRoutingTest : public ::testing::TestWithParam<BubbleCase>
{};

TEST_P(EventRoutingTest, UnhandledEventsGoToTheParent)
{
    const BubbleCase& c = GetParam();
    CPaintManagerUI pm;
    CallLog log;
    LoggingNotifier notifier("n", log);
    pm.AddNotifier(&notifier);
    TestContainer* root = new TestContainer(L"root");
    TestControl* child = root->Add(new TestControl(L"child"));
    ASSERT_TRUE(pm.AttachDialog(root));
    child->SetContextMenuUsed(c.menuUsed);

    TEventUI event = {};
    event.type = c.type;
    // An arbitrary marker that shows the notification carries the event's own parameter.
    event.wParam = 5;
    child->Event(event);
    EXPECT_EQ(c.bubbles ? 1u : 0u, root->events.size());
    if (c.notification) {
        // Has to be fatal, since the lines below index the first entry.
        ASSERT_EQ(1u, notifier.received.size());
        EXPECT_EQ(std::string("n:") + c.notification, log[0]);
        EXPECT_EQ(child, notifier.received[0].sender);
        EXPECT_EQ(5u, notifier.received[0].wParam);
    } else {
        EXPECT_TRUE(log.empty());
    }
}

// An event either goes up to the parent or ends at the control. The timer and a context menu in
// use end there and become notifications, a context menu not in use bubbles, and the cursor event
// ends without telling anyone.
const BubbleCase kBubbleCases[] = {
    {"KeyDown", EVENT_KEYDOWN, false, true, nullptr},
    {"MouseMove", EVENT_MOUSEMOVE, false, true, nullptr},
    {"Timer", EVENT_TIMER, false, false, "timer"},
    {"ContextMenuUsed", EVENT_CONTEXTMENU, true, false, "menu"},
    {"ContextMenuUnused", EVENT_CONTEXTMENU, false, true, nullptr},
    {"SetCursor", EVENT_SETCURSOR, false, false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, EventRoutingTest, ::testing::ValuesIn(kBubbleCases),
                         [](const ::testing::TestParamInfo<BubbleCase>& info) { return std::string(info.param.name); });

TEST(ControlBaseTest, VirtualWindowComesFromTheNearestAncestor)
{
    TestContainer outer;
    TestContainer* inner = outer.Add(new TestContainer);
    TestControl* leaf = inner->Add(new TestControl);
    EXPECT_TRUE(leaf->GetVirtualWnd().IsEmpty());
    outer.SetVirtualWnd(L"outer");
    EXPECT_STREQ(L"outer", leaf->GetVirtualWnd());
    // The leaf stores no name of its own, so a value set on a nearer ancestor takes effect at
    // once, ahead of the one on outer.
    inner->SetVirtualWnd(L"inner");
    EXPECT_STREQ(L"inner", leaf->GetVirtualWnd());
}

// ---- Event sources ----------------------------------------------------------------

CallLog g_sourceLog;

bool LogA(void*)
{
    g_sourceLog.push_back("A");
    return true;
}

// Its false return ends the call chain, so handlers added after it are not reached.
bool LogBAndStop(void*)
{
    g_sourceLog.push_back("B");
    return false;
}

// Both members have the same signature, so delegates to them differ only in the function they
// point to.
struct Receiver
{
    int first = 0;
    int second = 0;
    bool First(void*)
    {
        ++first;
        return true;
    }
    bool Second(void*)
    {
        ++second;
        return true;
    }
};

TEST(EventSourceTest, EmptySourceIsFalseAndLetsEverythingPass)
{
    CEventSource source;
    EXPECT_FALSE(static_cast<bool>(source));
    // Calling an empty source yields true, so an event without handlers is not held back.
    EXPECT_TRUE(source(nullptr));
}

TEST(EventSourceTest, CallsInOrderUntilOneReturnsFalse)
{
    CEventSource source;
    source += LogA;
    source += LogBAndStop;
    // Adding a handler that is already there has no effect. After LogBAndStop is removed, the next
    // call logs a single "A", not two.
    source += LogA;
    g_sourceLog.clear();
    EXPECT_TRUE(static_cast<bool>(source));
    EXPECT_FALSE(source(nullptr));
    EXPECT_EQ((CallLog{"A", "B"}), g_sourceLog);

    source -= LogBAndStop;
    g_sourceLog.clear();
    EXPECT_TRUE(source(nullptr));
    EXPECT_EQ(CallLog{"A"}, g_sourceLog);
    source -= LogA;
    // Removing a handler that is no longer there is harmless. The first removal has already
    // emptied the source.
    source -= LogA;
    EXPECT_FALSE(static_cast<bool>(source));
}

// Member delegates are equal only for the same object and the same member
// function, however the compiler represents member function pointers.
TEST(EventSourceTest, MemberDelegatesCompareObjectAndFunction)
{
    Receiver one;
    Receiver two;
    CEventSource source;
    source += CDelegate<Receiver, Receiver>(&one, &Receiver::First);
    // The same object and function again, so it is not added twice: one call below raises
    // one.first to 1, not 2.
    source += CDelegate<Receiver, Receiver>(&one, &Receiver::First);
    source += CDelegate<Receiver, Receiver>(&one, &Receiver::Second);
    source += CDelegate<Receiver, Receiver>(&two, &Receiver::First);
    EXPECT_TRUE(source(nullptr));
    EXPECT_EQ(1, one.first);
    EXPECT_EQ(1, one.second);
    EXPECT_EQ(1, two.first);

    // Must take out only this delegate. The next call raises one.first to 2 while one.second stays
    // at 1.
    source -= CDelegate<Receiver, Receiver>(&one, &Receiver::Second);
    source(nullptr);
    EXPECT_EQ(2, one.first);
    EXPECT_EQ(1, one.second);
    typedef CDelegate<Receiver, Receiver> ReceiverDelegate;
    EXPECT_FALSE(ReceiverDelegate(&one, &Receiver::First).Equals(ReceiverDelegate(&one, &Receiver::Second)));
    EXPECT_TRUE(CDelegateStatic(LogA).Equals(CDelegateStatic(LogA)));
    EXPECT_FALSE(CDelegateStatic(LogA).Equals(CDelegateStatic(LogBAndStop)));
}

} // namespace
