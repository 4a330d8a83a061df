// A paint manager's font table on its own: records that keep their place in
// memory while the list around them changes, metrics that wait for a device
// context, and the fonts it deletes.
#include "tests/support/ResourceTestSupport.h"
#include "ui/core/FontTable.h"

#include <gtest/gtest.h>

using namespace Veneer;
using restest::FontHeightOf;
using restest::IsLiveGdiObject;

namespace {

class FontTableTest : public ::testing::Test
{
protected:
    HFONT Append(int size) { return table.Insert(table.Count(), L"Arial", size, false, false, false); }

    CFontTable table{L""};
};

// Controls keep the records they were handed; an insertion or removal
// elsewhere in the list must not move them.
TEST_F(FontTableTest, RecordsStayWhereTheyAreWhileTheListChanges)
{
    ASSERT_NE(nullptr, Append(12));
    ASSERT_NE(nullptr, Append(14));
    TFontInfo* p12 = table.At(0, nullptr);
    TFontInfo* p14 = table.At(1, nullptr);
    for (int i = 0; i < 40; ++i) ASSERT_NE(nullptr, table.Insert(0, L"Tahoma", 20 + i, true, false, false));
    ASSERT_TRUE(table.RemoveAt(0));
    EXPECT_EQ(p12, table.At(39, nullptr));
    EXPECT_EQ(p14, table.At(40, nullptr));
    EXPECT_EQ(12, p12->size);
    EXPECT_EQ(14, p14->size);
}

TEST_F(FontTableTest, MetricsWaitForADeviceContext)
{
    ASSERT_NE(nullptr, Append(16));
    EXPECT_EQ(0, table.At(0, nullptr)->metrics.tmHeight);
    EXPECT_EQ(0, table.Default(nullptr)->metrics.tmHeight);

    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    HGDIOBJ selected = ::GetCurrentObject(dc, OBJ_FONT);
    EXPECT_GT(table.At(0, dc)->metrics.tmHeight, 0);
    EXPECT_GT(table.Default(dc)->metrics.tmHeight, 0);
    EXPECT_EQ(selected, ::GetCurrentObject(dc, OBJ_FONT)) << "the context's own font goes back in";
    ::DeleteDC(dc);
}

TEST_F(FontTableTest, AFailedDefaultKeepsTheOldFont)
{
    HFONT old = table.Default(nullptr)->hFont;
    EXPECT_FALSE(table.SetDefault(nullptr, 12, false, false, false, nullptr));
    EXPECT_EQ(old, table.Default(nullptr)->hFont);
    EXPECT_TRUE(table.SetDefault(L"Arial", 12, false, false, false, nullptr));
    EXPECT_FALSE(IsLiveGdiObject(old));
}

TEST_F(FontTableTest, IndicesOutsideTheListFindNothing)
{
    ASSERT_NE(nullptr, Append(12));
    for (int index : {-1, 1, 1000}) {
        EXPECT_EQ(nullptr, table.At(index, nullptr)) << index;
        EXPECT_FALSE(table.RemoveAt(index)) << index;
        EXPECT_EQ(nullptr, table.Insert(index < 0 ? index : index + 1, L"Arial", 9, false, false, false)) << index;
    }
    EXPECT_EQ(1, table.Count());
    EXPECT_EQ(-1, table.IndexOf(static_cast<HFONT>(nullptr)));
    EXPECT_EQ(-1, table.IndexOf(nullptr, 12, false, false, false));
}

TEST(FontTableLifetimeTest, DeletesEveryFontItMade)
{
    HFONT fonts[3] = {};
    {
        CFontTable table(L"Tahoma");
        fonts[0] = table.Default(nullptr)->hFont;
        fonts[1] = table.Insert(0, L"Arial", 12, false, false, false);
        fonts[2] = table.Insert(1, L"Arial", 13, false, false, false);
        for (HFONT font : fonts) ASSERT_TRUE(IsLiveGdiObject(font));
        EXPECT_STREQ(L"Tahoma", table.Default(nullptr)->faceName);
    }
    for (HFONT font : fonts) EXPECT_FALSE(IsLiveGdiObject(font));
}

// A skin's font size is logical: the font is made at the scale, the record
// keeps the size it was asked for, and the old font goes.
TEST_F(FontTableTest, FontsAreMadeAgainAtEveryScale)
{
    ASSERT_TRUE(table.SetDefault(L"Arial", 14, false, false, false, nullptr));
    ASSERT_NE(nullptr, Append(12));
    TFontInfo* custom = table.At(0, nullptr);
    const struct
    {
        UINT dpi;
        LONG custom;
        LONG byDefault;
    } cases[] = {{144, -18, -21}, {192, -24, -28}, {120, -15, -18}, {96, -12, -14}};
    for (const auto& c : cases) {
        const HFONT old = custom->hFont;
        table.SetScale(CDpiScale(c.dpi));
        EXPECT_EQ(custom, table.At(0, nullptr));
        EXPECT_EQ(c.custom, FontHeightOf(custom->hFont)) << c.dpi;
        EXPECT_EQ(c.byDefault, FontHeightOf(table.Default(nullptr)->hFont)) << c.dpi;
        EXPECT_EQ(12, custom->size);
        EXPECT_EQ(14, table.Default(nullptr)->size);
        EXPECT_FALSE(IsLiveGdiObject(old)) << c.dpi;
        EXPECT_EQ(0, custom->metrics.tmHeight);
    }
}

TEST_F(FontTableTest, FontsAddedAtAScaleAreMadeAtIt)
{
    table.SetScale(CDpiScale(144));
    const HFONT font = Append(12);
    EXPECT_EQ(-18, FontHeightOf(font));
    EXPECT_EQ(0, table.IndexOf(L"Arial", 12, false, false, false));
    const HFONT sameScale = table.At(0, nullptr)->hFont;
    table.SetScale(CDpiScale(144));
    EXPECT_EQ(sameScale, table.At(0, nullptr)->hFont);
}

// The stock font already follows the system's scale.
TEST_F(FontTableTest, TheStockDefaultFontIsKept)
{
    const HFONT stock = table.Default(nullptr)->hFont;
    table.SetScale(CDpiScale(192));
    EXPECT_EQ(stock, table.Default(nullptr)->hFont);
}

} // namespace
