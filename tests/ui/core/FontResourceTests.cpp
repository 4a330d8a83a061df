// Fonts of a paint manager: the font rule, the numbered custom list, metrics
// computed on first use, and the fallbacks to the default font and to the
// parent resource manager.
#include "tests/support/ResourceTestSupport.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace Veneer;
using restest::FontHeightOf;

namespace {

// Reads back the values a font was created with, not the face the system finally picks for it. The
// structure is zeroed first, so a failed GetObjectW yields height 0 and an empty face name instead
// of stack garbage.
LOGFONTW LogFontOf(HFONT hFont)
{
    LOGFONTW lf = {};
    ::GetObjectW(hFont, sizeof(lf), &lf);
    return lf;
}

// The baseline the expectations are built on. It is read at run time because weight, height and
// face of the stock GUI font depend on the system.
LOGFONTW StockLogFont()
{
    return LogFontOf(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

// Measures a font independently of the manager, on the screen's device context. The previous font
// is selected back before the context is released, so the measured font is not left selected and
// its owner can still delete it.
TEXTMETRICW MetricsOf(HFONT hFont)
{
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    return tm;
}

// The arguments of AddFont in their order, so one value can drive creation, record check and
// lookup. The lookup test further down reuses it with a null name.
struct FontCase
{
    const wchar_t* name;
    int size;
    bool bold;
    bool underline;
    bool italic;
};

// Runs the rule below once for each FontCase in the suite that follows.
class FontRuleTest : public ::testing::TestWithParam<FontCase>
{};

// The created font carries the request as a character height on top of the
// stock GUI font; bold adds to the stock weight.
TEST_P(FontRuleTest, AddFontCreatesFromStockFontAndRecordsTheRequest)
{
    const FontCase& c = GetParam();
    CPaintManagerUI pm;
    HFONT hFont = pm.AddFont(c.name, c.size, c.bold, c.underline, c.italic);
    ASSERT_NE(nullptr, hFont);

    const LOGFONTW stock = StockLogFont();
    const LOGFONTW lf = LogFontOf(hFont);
    // A negative lfHeight asks for a character height, a positive one for a cell height. Size 12
    // gives -12 here because no dpi was set on this manager; at 144 dpi the same request gives
    // -18.
    EXPECT_EQ(-c.size, lf.lfHeight);
    EXPECT_EQ(c.bold ? stock.lfWeight + 700 : stock.lfWeight, lf.lfWeight);
    EXPECT_EQ(c.underline ? 1 : 0, lf.lfUnderline);
    EXPECT_EQ(c.italic ? 1 : 0, lf.lfItalic);
    EXPECT_EQ(DEFAULT_CHARSET, lf.lfCharSet);
    // LF_FACESIZE is 32 and counts the terminator, so at most 31 characters of the name reach the
    // font.
    EXPECT_EQ(std::wstring(c.name).substr(0, LF_FACESIZE - 1), lf.lfFaceName);

    // The manager starts with an empty custom list, so the first font added sits at index 0.
    const TFontInfo* pInfo = pm.GetFontInfo(0);
    ASSERT_NE(nullptr, pInfo);
    EXPECT_EQ(hFont, pInfo->hFont);
    EXPECT_STREQ(c.name, pInfo->faceName);
    EXPECT_EQ(c.size, pInfo->size);
    EXPECT_EQ(c.bold, pInfo->bold);
    EXPECT_EQ(c.underline, pInfo->underline);
    EXPECT_EQ(c.italic, pInfo->italic);
    // The lookup has to go by the recorded request: for the overlong name the font itself holds
    // only the cut face name, yet the full name must still find it.
    EXPECT_EQ(hFont, pm.GetFont(c.name, c.size, c.bold, c.underline, c.italic));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FontRuleTest,
    ::testing::Values(FontCase{L"Tahoma", 12, false, false, false}, FontCase{L"Tahoma", 12, true, false, false},
                      FontCase{L"Arial", 20, false, true, false}, FontCase{L"Arial", 9, false, false, true},
                      FontCase{L"\u5fae\u8f6f\u96c5\u9ed1", 14, true, true, true},
                      // Longer than a LOGFONTW face name: cut there, kept whole in the record.
                      FontCase{L"A face name that is longer than thirty-one characters", 16, false, false, false}));

TEST(DefaultFontTest, ComesFromTheStockGuiFont)
{
    CPaintManagerUI pm;
    const LOGFONTW stock = StockLogFont();
    const TFontInfo* pInfo = pm.GetDefaultFontInfo();
    ASSERT_NE(nullptr, pInfo->hFont);
    EXPECT_STREQ(stock.lfFaceName, pInfo->faceName);
    // The stock height is expected to be negative, a character height, so negating it gives the
    // positive size the record uses: -11 becomes 11.
    EXPECT_EQ(-stock.lfHeight, pInfo->size);
    EXPECT_EQ(stock.lfWeight >= FW_BOLD, pInfo->bold);
    EXPECT_FALSE(pInfo->underline);
    EXPECT_FALSE(pInfo->italic);
    EXPECT_EQ(DEFAULT_CHARSET, LogFontOf(pInfo->hFont).lfCharSet);
}

// The override is a static member that a manager reads while it is constructed. It is emptied
// before any check runs, which shows that the second manager had already taken the name, and keeps
// the setting from leaking into managers built by later tests.
TEST(DefaultFontTest, FaceNameOverrideAppliesToManagersConstructedAfterwards)
{
    CPaintManagerUI before;
    CPaintManagerUI::m_pStrDefaultFontName = L"Tahoma";
    CPaintManagerUI after;
    CPaintManagerUI::m_pStrDefaultFontName.Empty();

    EXPECT_STREQ(L"Tahoma", after.GetDefaultFontInfo()->faceName);
    EXPECT_STREQ(L"Tahoma", LogFontOf(after.GetDefaultFontInfo()->hFont).lfFaceName);
    EXPECT_STREQ(StockLogFont().lfFaceName, before.GetDefaultFontInfo()->faceName);
}

TEST(DefaultFontTest, SetDefaultFontReplacesTheFontAndComputesMetricsWithAWindow)
{
    windowtest::ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    // The handle is copied now because the default record shows the new font after SetDefaultFont.
    HFONT hOld = window.pm.GetDefaultFontInfo()->hFont;

    window.pm.SetDefaultFont(L"Arial", 30, true, false, true);
    const TFontInfo* pInfo = window.pm.GetDefaultFontInfo();
    EXPECT_NE(hOld, pInfo->hFont);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which is how these
    // tests see that a font was deleted.
    EXPECT_EQ(0u, ::GetObjectType(hOld)) << "the previous default font is deleted";
    EXPECT_STREQ(L"Arial", pInfo->faceName);
    EXPECT_EQ(30, pInfo->size);
    EXPECT_TRUE(pInfo->bold);
    EXPECT_TRUE(pInfo->italic);
    // This manager has a window and with it a paint device context, so the metrics are filled in
    // by the time the record is handed out.
    EXPECT_EQ(MetricsOf(pInfo->hFont).tmHeight, pInfo->metrics.tmHeight);
    EXPECT_EQ(0u, window.pm.GetCustomFontCount()) << "the default font is not a custom font";
}

// A null name is refused before the old font is given up: the handle stays the same and still
// names a live object.
TEST(DefaultFontTest, SetDefaultFontWithoutNameChangesNothing)
{
    CPaintManagerUI pm;
    HFONT hOld = pm.GetDefaultFontInfo()->hFont;
    pm.SetDefaultFont(nullptr, 30, true, false, false);
    EXPECT_EQ(hOld, pm.GetDefaultFontInfo()->hFont);
    EXPECT_NE(0u, ::GetObjectType(hOld));
}

// Metrics need the paint device context: a manager without a window leaves
// them at zero, one with a window fills them when a record is asked for.
TEST(FontMetricsTest, ComputedOnFirstUseWithThePaintDeviceContext)
{
    CPaintManagerUI windowless;
    windowless.AddFont(L"Arial", 18, false, false, false);
    EXPECT_EQ(0, windowless.GetFontInfo(0)->metrics.tmHeight);
    EXPECT_EQ(0, windowless.GetDefaultFontInfo()->metrics.tmHeight);

    windowtest::ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    // The two fonts differ in weight and size, so metrics measured with the wrong font selected
    // would show up in the comparisons below.
    HFONT hFont = window.pm.AddFont(L"Arial", 18, true, false, false);
    HFONT hOther = window.pm.AddFont(L"Arial", 40, false, false, false);
    const TFontInfo* pInfo = window.pm.GetFontInfo(0);
    EXPECT_EQ(MetricsOf(hFont).tmHeight, pInfo->metrics.tmHeight);
    EXPECT_EQ(MetricsOf(hFont).tmWeight, pInfo->metrics.tmWeight);
    EXPECT_EQ(MetricsOf(hOther).tmHeight, window.pm.GetFontInfo(hOther)->metrics.tmHeight);
    // The first record is read again after the second one was looked up, so a record pointer has
    // to outlast later lookups.
    EXPECT_GT(window.pm.GetFontInfo(hOther)->metrics.tmHeight, pInfo->metrics.tmHeight);
    EXPECT_EQ(MetricsOf(window.pm.GetDefaultFontInfo()->hFont).tmHeight,
              window.pm.GetDefaultFontInfo()->metrics.tmHeight);
    // The device context keeps no font of the list selected.
    EXPECT_NE(hFont, ::GetCurrentObject(window.pm.GetPaintDC(), OBJ_FONT));
    // A font that is still selected into a device context cannot be deleted properly, so one left
    // behind here would get in the way when the list deletes its fonts.
    EXPECT_NE(hOther, ::GetCurrentObject(window.pm.GetPaintDC(), OBJ_FONT));
}

// Each test gets a new fixture and so a new manager. The handles in fonts line up with the list
// indices only until a test inserts or removes something.
class FontListTest : public ::testing::Test
{
protected:
    // Sizes 10, 11, 12 at indices 0, 1, 2.
    void SetUp() override
    {
        for (int size = 10; size <= 12; ++size) fonts[size - 10] = pm.AddFont(L"Arial", size, false, false, false);
    }

    // Sizes serve as labels for the entries. An index outside the list would answer with the
    // default font's size, so callers keep to valid indices.
    int SizeAt(int index) { return pm.GetFontInfo(index)->size; }

    CPaintManagerUI pm;
    HFONT fonts[3] = {};
};

// The rows build on one another. Any index from 0 to the current count is accepted: 4 is refused
// while the list holds three fonts, 5 appends once the insertions at 0 and 2 have made it five,
// and 7 is refused at six.
TEST_F(FontListTest, InsertionFollowsTheListRules)
{
    struct Case
    {
        int index;
        bool accepted;
    };
    const Case cases[] = {{-1, false}, {4, false}, {0, true}, {2, true}, {5, true}, {7, false}};
    for (const Case& c : cases) {
        const DWORD count = pm.GetCustomFontCount();
        // The size records the index asked for, 100 + index, so the final order can be read from
        // the sizes alone.
        HFONT hFont = pm.AddFontAt(c.index, L"Tahoma", 100 + c.index, false, false, false);
        EXPECT_EQ(c.accepted, hFont != nullptr) << "index " << c.index;
        EXPECT_EQ(count + (c.accepted ? 1 : 0), pm.GetCustomFontCount()) << "index " << c.index;
        if (c.accepted) {
            EXPECT_EQ(c.index, pm.GetFontIndex(hFont));
        }
    }
    // 100, 10, 102, 11, 12, 105
    const int expected[] = {100, 10, 102, 11, 12, 105};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], SizeAt(i)) << "index " << i;
}

// Removing index 0 moves the size 11 font from index 1 to 0. The list is then emptied step by
// step, with refused removals in between that must leave the count alone.
TEST_F(FontListTest, RemovalShiftsLaterIndicesAndDeletesTheFont)
{
    EXPECT_TRUE(pm.RemoveFontAt(0));
    EXPECT_EQ(0u, ::GetObjectType(fonts[0]));
    EXPECT_EQ(0, pm.GetFontIndex(fonts[1]));
    EXPECT_EQ(11, SizeAt(0));

    EXPECT_TRUE(pm.RemoveFont(fonts[2]));
    EXPECT_EQ(0u, ::GetObjectType(fonts[2]));
    EXPECT_EQ(1u, pm.GetCustomFontCount());

    EXPECT_FALSE(pm.RemoveFont(fonts[2]));
    EXPECT_FALSE(pm.RemoveFont(nullptr));
    // One font is left, so index 1 is the first position past the end.
    EXPECT_FALSE(pm.RemoveFontAt(1));
    EXPECT_FALSE(pm.RemoveFontAt(-1));
    EXPECT_EQ(1u, pm.GetCustomFontCount());

    pm.RemoveAllFonts();
    EXPECT_EQ(0u, pm.GetCustomFontCount());
    EXPECT_EQ(0u, ::GetObjectType(fonts[1]));
}

// With three fonts, 3 is the first index past the end. The fallback returns the very record of the
// default font, not a copy of it.
TEST_F(FontListTest, IndicesOutsideTheListMeanTheDefaultFont)
{
    HFONT hDefault = pm.GetDefaultFontInfo()->hFont;
    for (int index : {-1, 3, 1000}) {
        EXPECT_EQ(hDefault, pm.GetFont(index)) << "index " << index;
        EXPECT_EQ(pm.GetDefaultFontInfo(), pm.GetFontInfo(index)) << "index " << index;
    }
    EXPECT_EQ(fonts[2], pm.GetFont(2));
    // A handle the list does not know is answered with the default record as well.
    EXPECT_EQ(pm.GetDefaultFontInfo(), pm.GetFontInfo(static_cast<HFONT>(::GetStockObject(SYSTEM_FONT))));
}

// Each failing row changes one field of the matching request, Arial 11 without styles, so a
// comparison that skipped a field would be caught. The name comparison is case-sensitive.
TEST_F(FontListTest, LookupByRequestMatchesNameCaseAndEveryStyle)
{
    struct Case
    {
        FontCase request;
        int index;
    };
    const Case cases[] = {
        {{L"Arial", 11, false, false, false}, 1},  {{L"arial", 11, false, false, false}, -1},
        {{L"Arial", 13, false, false, false}, -1}, {{L"Arial", 11, true, false, false}, -1},
        {{L"Arial", 11, false, true, false}, -1},  {{L"Arial", 11, false, false, true}, -1},
        {{nullptr, 11, false, false, false}, -1},
    };
    for (const Case& c : cases) {
        const FontCase& r = c.request;
        const wchar_t* label = r.name ? r.name : L"(null)";
        EXPECT_EQ(c.index, pm.GetFontIndex(r.name, r.size, r.bold, r.underline, r.italic)) << label;
        EXPECT_EQ(c.index >= 0, pm.FindFont(r.name, r.size, r.bold, r.underline, r.italic)) << label;
        // Unlike a lookup by index, a request without a match gives null and not the default font,
        // so a caller can tell that the font has yet to be added.
        EXPECT_EQ(c.index >= 0 ? fonts[c.index] : nullptr, pm.GetFont(r.name, r.size, r.bold, r.underline, r.italic))
            << label;
    }
    EXPECT_EQ(2, pm.GetFontIndex(fonts[2]));
    EXPECT_TRUE(pm.FindFont(fonts[2]));
    EXPECT_FALSE(pm.FindFont(static_cast<HFONT>(::GetStockObject(SYSTEM_FONT))));
}

// Both ways of adding refuse a null name, and the count shows that no empty record is left behind.
TEST(FontListFailureTest, NullNameRecordsNothing)
{
    CPaintManagerUI pm;
    EXPECT_EQ(nullptr, pm.AddFont(nullptr, 12, false, false, false));
    EXPECT_EQ(nullptr, pm.AddFontAt(0, nullptr, 12, false, false, false));
    EXPECT_EQ(0u, pm.GetCustomFontCount());
}

// A child answers what it lacks from its parent, except for positions in its
// own list.
TEST(FontParentTest, LookupsFallBackToTheParent)
{
    CPaintManagerUI parent;
    CPaintManagerUI child;
    HFONT hParentFont = parent.AddFont(L"Arial", 21, false, false, false);
    HFONT hChildFont = child.AddFont(L"Tahoma", 9, false, false, false);
    parent.SetDefaultFont(L"Arial", 33, false, false, false);
    // The link is set after both lists are filled; everything below depends on it, so a failure
    // ends the test here.
    ASSERT_TRUE(child.UseParentResource(&parent));

    EXPECT_EQ(parent.GetDefaultFontInfo(), child.GetDefaultFontInfo());
    EXPECT_EQ(parent.GetDefaultFontInfo()->hFont, child.GetFont(-1));
    // Index 1 lies outside the child's list of one. It leads to the parent's default font and is
    // not looked up as a position in the parent's list.
    EXPECT_EQ(parent.GetDefaultFontInfo()->hFont, child.GetFont(1));
    EXPECT_EQ(hChildFont, child.GetFont(0));

    EXPECT_EQ(hParentFont, child.GetFont(L"Arial", 21, false, false, false));
    // The index functions answer for the child's own list only, so they give -1 for a font that
    // GetFont and FindFont do find through the parent. An index taken from the parent would mean a
    // different font in the child.
    EXPECT_EQ(-1, child.GetFontIndex(L"Arial", 21, false, false, false));
    EXPECT_EQ(-1, child.GetFontIndex(hParentFont));
    EXPECT_TRUE(child.FindFont(hParentFont));
    EXPECT_TRUE(child.FindFont(L"Arial", 21, false, false, false));
    // Lookups reach the parent, removal does not: a child must not delete a font the parent still
    // hands out.
    EXPECT_FALSE(child.RemoveFont(hParentFont));

    EXPECT_EQ(parent.GetFontInfo(hParentFont), child.GetFontInfo(hParentFont));
    EXPECT_EQ(child.GetFontInfo(0), child.GetFontInfo(hChildFont));
    EXPECT_EQ(parent.GetDefaultFontInfo(), child.GetFontInfo(static_cast<HFONT>(nullptr)));

    // The fallback runs one way; the parent knows nothing of its child's fonts.
    EXPECT_FALSE(parent.FindFont(hChildFont));
    EXPECT_EQ(nullptr, parent.GetFont(L"Tahoma", 9, false, false, false));
}

// The handles are declared outside the inner block so they can still be examined once the manager
// is gone.
TEST(FontLifetimeTest, DestructorDeletesEveryFont)
{
    HFONT hDefault = nullptr;
    HFONT hCustom = nullptr;
    {
        CPaintManagerUI pm;
        hDefault = pm.GetDefaultFontInfo()->hFont;
        hCustom = pm.AddFont(L"Arial", 12, false, false, false);
        ASSERT_NE(0u, ::GetObjectType(hDefault));
    }
    EXPECT_EQ(0u, ::GetObjectType(hDefault));
    EXPECT_EQ(0u, ::GetObjectType(hCustom));
}

// A window's fonts follow its scale: the index controls refer to stays, and
// the lookup by what was asked for still finds the font.
TEST(FontScaleTest, TheManagersFontsAreMadeAtItsScale)
{
    CPaintManagerUI pm;
    ASSERT_NE(nullptr, pm.AddFont(L"Arial", 12, false, false, false));
    // Heights are 12 * dpi / 96: 18, 24 and 12 again. The return to 96 shows that each font is
    // made from the requested size and not from the previous font, which would add up rounding.
    // The font is fetched anew each time, since its handle may change with the scale.
    for (const auto& [dpi, height] : {std::pair<UINT, LONG>{144, -18}, {192, -24}, {96, -12}}) {
        pm.SetDpi(dpi);
        EXPECT_EQ(height, FontHeightOf(pm.GetFont(0))) << dpi;
        EXPECT_EQ(0, pm.GetFontIndex(L"Arial", 12, false, false, false)) << dpi;
        EXPECT_EQ(pm.GetFont(0), pm.GetFont(L"Arial", 12, false, false, false)) << dpi;
    }
}

} // namespace
