// Default attribute lists, default colours and the parent resource manager.
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Veneer;

namespace {

// A second list for the same class is ignored, neither replacing nor extending the first, so the
// count stays 1.
TEST(DefaultAttributeListTest, TheFirstListOfAClassWins)
{
    CPaintManagerUI pm;
    pm.AddDefaultAttributeList(L"Button", L"height=\"30\"");
    pm.AddDefaultAttributeList(L"Button", L"height=\"99\"");
    EXPECT_STREQ(L"height=\"30\"", pm.GetDefaultAttributeList(L"Button"));
    EXPECT_EQ(nullptr, pm.GetDefaultAttributeList(L"button")) << "class names are case-sensitive";
    EXPECT_EQ(1, pm.GetDefaultAttribultes().GetSize());
}

TEST(DefaultAttributeListTest, TheManagerKeepsItsOwnCopy)
{
    CPaintManagerUI pm;
    std::wstring list(200, L'x');
    pm.AddDefaultAttributeList(L"Label", list.c_str());
    // The same length fits the string's existing buffer, so the characters are overwritten in
    // place. A manager that had kept only the pointer would now read y's.
    list.assign(200, L'y');
    EXPECT_EQ(std::wstring(200, L'x'), pm.GetDefaultAttributeList(L"Label"));
}

TEST(DefaultAttributeListTest, RemovalDeletesEntries)
{
    CPaintManagerUI pm;
    pm.AddDefaultAttributeList(L"Button", L"a=\"1\"");
    pm.AddDefaultAttributeList(L"Label", L"b=\"2\"");
    // An empty list is still an entry: it reads back as an empty string, whereas a class without a
    // list gives null.
    pm.AddDefaultAttributeList(L"Option", L"");

    EXPECT_TRUE(pm.RemoveDefaultAttributeList(L"Button"));
    // The result tells whether an entry was deleted, so a repeated removal and a null name both
    // give false.
    EXPECT_FALSE(pm.RemoveDefaultAttributeList(L"Button"));
    EXPECT_FALSE(pm.RemoveDefaultAttributeList(nullptr));
    EXPECT_EQ(nullptr, pm.GetDefaultAttributeList(L"Button"));
    EXPECT_STREQ(L"", pm.GetDefaultAttributeList(L"Option"));

    pm.AddDefaultAttributeList(L"Button", L"c=\"3\"");
    EXPECT_STREQ(L"c=\"3\"", pm.GetDefaultAttributeList(L"Button")) << "a removed class takes a new list";

    pm.RemoveAllDefaultAttributeList();
    EXPECT_EQ(0, pm.GetDefaultAttribultes().GetSize());
    EXPECT_EQ(nullptr, pm.GetDefaultAttributeList(L"Label"));
}

// A null class name or a null list adds no entry, and looking up a null name gives null.
TEST(DefaultAttributeListTest, NullArgumentsStoreNothing)
{
    CPaintManagerUI pm;
    pm.AddDefaultAttributeList(nullptr, L"a=\"1\"");
    pm.AddDefaultAttributeList(L"Button", nullptr);
    EXPECT_EQ(0, pm.GetDefaultAttribultes().GetSize());
    EXPECT_EQ(nullptr, pm.GetDefaultAttributeList(nullptr));
}

// A lookup tries the child's own lists first and then the parent's; a class known to neither gives
// null.
TEST(DefaultAttributeListTest, TheOwnListIsPreferredOverTheParents)
{
    CPaintManagerUI parent;
    CPaintManagerUI child;
    parent.AddDefaultAttributeList(L"Button", L"parent");
    parent.AddDefaultAttributeList(L"Label", L"parent label");
    child.AddDefaultAttributeList(L"Button", L"child");
    ASSERT_TRUE(child.UseParentResource(&parent));

    EXPECT_STREQ(L"child", child.GetDefaultAttributeList(L"Button"));
    EXPECT_STREQ(L"parent label", child.GetDefaultAttributeList(L"Label"));
    EXPECT_EQ(nullptr, child.GetDefaultAttributeList(L"Option"));
    // Removal works on the child's own lists only, so the borrowed one is not found. The count of
    // 1 shows that looking it up did not copy it into the child.
    EXPECT_FALSE(child.RemoveDefaultAttributeList(L"Label"));
    EXPECT_EQ(1, child.GetDefaultAttribultes().GetSize());
}

// Pointers to a colour's setter and getter, so that one loop can run the same checks on every
// colour and name the failing one.
struct ColorAccessors
{
    const char* name;
    void (CPaintManagerUI::*set)(DWORD);
    DWORD (CPaintManagerUI::*get)() const;
    DWORD initial;
};

const ColorAccessors kColors[] = {
    {"disabled", &CPaintManagerUI::SetDefaultDisabledColor, &CPaintManagerUI::GetDefaultDisabledColor, 0xFFA7A6AA},
    {"font", &CPaintManagerUI::SetDefaultFontColor, &CPaintManagerUI::GetDefaultFontColor, 0xFF000000},
    {"link", &CPaintManagerUI::SetDefaultLinkFontColor, &CPaintManagerUI::GetDefaultLinkFontColor, 0xFF0000FF},
    {"link hover", &CPaintManagerUI::SetDefaultLinkHoverFontColor, &CPaintManagerUI::GetDefaultLinkHoverFontColor,
     0xFFD3215F},
    {"selected", &CPaintManagerUI::SetDefaultSelectedBkColor, &CPaintManagerUI::GetDefaultSelectedBkColor, 0xFFBAE4FF},
};

TEST(DefaultColorTest, InitialValuesAndStorage)
{
    CPaintManagerUI pm;
    for (const ColorAccessors& c : kColors) {
        // Each initial value is read after the earlier colours were changed, so a setter that also
        // touched a later colour would be caught here.
        EXPECT_EQ(c.initial, (pm.*c.get)()) << c.name;
        (pm.*c.set)(0x80123456);
        EXPECT_EQ(0x80123456u, (pm.*c.get)()) << c.name;
    }
}

// With a parent, even a colour set on the child reads as the parent's; the
// child's own value returns when it is detached.
TEST(DefaultColorTest, AParentsColoursReplaceTheOwn)
{
    // Declared from the top of the chain down, so the managers are destroyed in reverse and no
    // borrower outlives its parent.
    CPaintManagerUI grandparent;
    CPaintManagerUI parent;
    CPaintManagerUI child;
    ASSERT_TRUE(parent.UseParentResource(&grandparent));
    for (const ColorAccessors& c : kColors) {
        (grandparent.*c.set)(0xFF111111);
        (parent.*c.set)(0xFF222222);
        (child.*c.set)(0xFF333333);
    }
    ASSERT_TRUE(child.UseParentResource(&parent));
    // The value comes from the top of the chain: the parent's own 0xFF222222 is hidden by the
    // grandparent's 0xFF111111, just as the child's 0xFF333333 is.
    for (const ColorAccessors& c : kColors) EXPECT_EQ(0xFF111111u, (child.*c.get)()) << c.name;

    // Null detaches the child and counts as success.
    ASSERT_TRUE(child.UseParentResource(nullptr));
    EXPECT_EQ(nullptr, child.GetParentResource());
    for (const ColorAccessors& c : kColors) EXPECT_EQ(0xFF333333u, (child.*c.get)()) << c.name;
}

TEST(ParentResourceTest, CyclesAreRefused)
{
    CPaintManagerUI a;
    CPaintManagerUI b;
    CPaintManagerUI c;
    EXPECT_FALSE(a.UseParentResource(&a));
    EXPECT_EQ(nullptr, a.GetParentResource());

    // The chain is now a to b to c. Making a the parent of c or of b would close a ring, and a
    // lookup that climbs from parent to parent would never reach an end.
    ASSERT_TRUE(a.UseParentResource(&b));
    ASSERT_TRUE(b.UseParentResource(&c));
    EXPECT_FALSE(c.UseParentResource(&a)) << "c would be its own grandparent";
    EXPECT_FALSE(b.UseParentResource(&a));
    // A refused call leaves the previous parent in place: none for c, and still c for b.
    EXPECT_EQ(nullptr, c.GetParentResource());
    EXPECT_EQ(&c, b.GetParentResource());

    // Here a moves from b to c directly; c has no parent, so the chain still ends there.
    EXPECT_TRUE(a.UseParentResource(&c)) << "skipping a generation makes no cycle";
    EXPECT_EQ(&c, a.GetParentResource());
}

// A parent that goes away first must not leave its live borrowers pointing
// at freed resources.
TEST(ParentResourceTest, ADestroyedParentIsForgottenByLiveManagers)
{
    // The child has a real window and outlives the parent, which is destroyed at the end of the
    // inner block while still lending its resources.
    windowtest::ManagedWindow child;
    ASSERT_NE(nullptr, child.CreateAt(nullptr));
    child.pm.SetDefaultFontColor(0xFF010203);
    {
        CPaintManagerUI parent;
        parent.SetDefaultFontColor(0xFFABCDEF);
        ASSERT_TRUE(child.pm.UseParentResource(&parent));
        EXPECT_EQ(0xFFABCDEFu, child.pm.GetDefaultFontColor());
    }
    EXPECT_EQ(nullptr, child.pm.GetParentResource());
    // The child's own colour was kept while the parent's replaced it, so it can return.
    EXPECT_EQ(0xFF010203u, child.pm.GetDefaultFontColor());
    // The default font must also be usable after the parent's resources are gone.
    EXPECT_NE(nullptr, child.pm.GetDefaultFontInfo()->hFont);
}

} // namespace
