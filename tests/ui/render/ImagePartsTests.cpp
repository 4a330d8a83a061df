// Nine-part geometry: which destination and source rectangles a picture is
// cut into for corners, edges, holes and tiles.
#include "ui/render/ImageParts.h"

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

using namespace Veneer;

namespace {

// One call of the ForEachImagePart callback, recorded so that whole sequences of calls can be
// compared and printed.
struct Part
{
    RECT dest;
    RECT source;
    // RECT has no operator== of its own, so all eight coordinates are compared through EqualRect;
    // comparing two vectors of parts relies on this operator.
    bool operator==(const Part& other) const
    {
        return EqualRect(&dest, &other.dest) && EqualRect(&source, &other.source);
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Part.
// Without it a failed comparison would show raw bytes instead of "(dest)<-(source)".
void PrintTo(const Part& part, std::ostream* out)
{
    const RECT& d = part.dest;
    const RECT& s = part.source;
    *out << "(" << d.left << "," << d.top << "," << d.right << "," << d.bottom << ")<-(" << s.left << "," << s.top
         << "," << s.right << "," << s.bottom << ")";
}

struct PartsCase
{
    const char* title;
    // The table rows leave the trailing visible member out, which makes it an empty rectangle;
    // Collect replaces it before the layout is used.
    TImagePartsLayout layout;
    // Listed in the order the callback must receive them, since the vectors are compared element
    // by element. An empty list means that the callback must not run at all.
    std::vector<Part> parts;
};

void PrintTo(const PartsCase& c, std::ostream* out)
{
    *out << c.title;
}

// The lowest LONG is written as a subtraction because the literal 0x80000000 is unsigned and would
// be a narrowing error inside these braces.
const RECT kEverywhere = {-0x7FFFFFFF - 1, -0x7FFFFFFF - 1, 0x7FFFFFFF, 0x7FFFFFFF};

// The parts of a layout, all of it visible.
std::vector<Part> Collect(const TImagePartsLayout& layout)
{
    TImagePartsLayout everything = layout;
    everything.visible = kEverywhere;
    std::vector<Part> parts;
    // Parts are appended as they arrive, so the result keeps the drawing order as well as the
    // geometry.
    ForEachImagePart(everything, [&](const RECT& dest, const RECT& source) { parts.push_back(Part{dest, source}); });
    return parts;
}

// Each layout reads destination, source, corner sizes (left, top, right, bottom), then the hole,
// xtiled and ytiled flags. In the nine-part row the middle's source runs from 10 to 100 - 10 = 90
// across and from 32 to 80 - 10 = 70 down, while its destination ends at 637 - 10 = 627 and 523 -
// 10 = 513. Where corners are wider than the destination they keep their size and overlap: 5 + 5
// over 6 pixels gives 0-5 and 1-6. In the last row the width is 4294967295, more than a signed
// 32-bit size can hold, so no part is expected.
const std::vector<PartsCase> kCases = {
    {"no corners: one stretched middle",
     {{0, 0, 100, 50}, {0, 0, 10, 5}, {}, false, false, false},
     {{{0, 0, 100, 50}, {0, 0, 10, 5}}}},
    {"a frame of a strip at its natural size",
     {{5, 5, 32, 32}, {27, 0, 54, 27}, {}, false, false, false},
     {{{5, 5, 32, 32}, {27, 0, 54, 27}}}},
    // The skin's window background: 10-pixel sides, 32-pixel top, 10-pixel
    // bottom kept, the rest stretched; drawing order middle first.
    {"nine parts in drawing order",
     {{0, 0, 637, 523}, {0, 0, 100, 80}, {10, 32, 10, 10}, false, false, false},
     {{{10, 32, 627, 513}, {10, 32, 90, 70}},
      {{0, 0, 10, 32}, {0, 0, 10, 32}},
      {{10, 0, 627, 32}, {10, 0, 90, 32}},
      {{627, 0, 637, 32}, {90, 0, 100, 32}},
      {{0, 32, 10, 513}, {0, 32, 10, 70}},
      {{627, 32, 637, 513}, {90, 32, 100, 70}},
      {{0, 513, 10, 523}, {0, 70, 10, 80}},
      {{10, 513, 627, 523}, {10, 70, 90, 80}},
      {{627, 513, 637, 523}, {90, 70, 100, 80}}}},
    {"corners of a source inside the bitmap",
     {{0, 0, 20, 20}, {4, 2, 10, 8}, {1, 1, 1, 1}, true, false, false},
     {{{0, 0, 1, 1}, {4, 2, 5, 3}},
      {{1, 0, 19, 1}, {5, 2, 9, 3}},
      {{19, 0, 20, 1}, {9, 2, 10, 3}},
      {{0, 1, 1, 19}, {4, 3, 5, 7}},
      {{19, 1, 20, 19}, {9, 3, 10, 7}},
      {{0, 19, 1, 20}, {4, 7, 5, 8}},
      {{1, 19, 19, 20}, {5, 7, 9, 8}},
      {{19, 19, 20, 20}, {9, 7, 10, 8}}}},
    {"top and left only: no corner needs both",
     {{0, 0, 20, 20}, {0, 0, 10, 10}, {3, 0, 0, 4}, false, false, false},
     {{{3, 0, 20, 16}, {3, 0, 10, 6}},
      {{0, 0, 3, 16}, {0, 0, 3, 6}},
      {{0, 16, 3, 20}, {0, 6, 3, 10}},
      {{3, 16, 20, 20}, {3, 6, 10, 10}}}},
    {"hole leaves the middle out",
     {{0, 0, 30, 30}, {0, 0, 9, 9}, {3, 3, 3, 3}, true, false, false},
     {{{0, 0, 3, 3}, {0, 0, 3, 3}},
      {{3, 0, 27, 3}, {3, 0, 6, 3}},
      {{27, 0, 30, 3}, {6, 0, 9, 3}},
      {{0, 3, 3, 27}, {0, 3, 3, 6}},
      {{27, 3, 30, 27}, {6, 3, 9, 6}},
      {{0, 27, 3, 30}, {0, 6, 3, 9}},
      {{3, 27, 27, 30}, {3, 6, 6, 9}},
      {{27, 27, 30, 30}, {6, 6, 9, 9}}}},
    {"hole without corners draws nothing", {{0, 0, 30, 30}, {0, 0, 9, 9}, {}, true, false, false}, {}},
    // A 30-pixel middle over 100 pixels: four columns, the last 10 wide.
    {"xtiled: columns of full height, stretched vertically",
     {{0, 0, 100, 40}, {0, 0, 30, 8}, {}, false, true, false},
     {{{0, 0, 30, 40}, {0, 0, 30, 8}},
      {{30, 0, 60, 40}, {0, 0, 30, 8}},
      {{60, 0, 90, 40}, {0, 0, 30, 8}},
      {{90, 0, 100, 40}, {0, 0, 10, 8}}}},
    {"ytiled: rows of full width, stretched horizontally",
     {{0, 0, 40, 25}, {0, 0, 8, 10}, {}, false, false, true},
     {{{0, 0, 40, 10}, {0, 0, 8, 10}}, {{0, 10, 40, 20}, {0, 0, 8, 10}}, {{0, 20, 40, 25}, {0, 0, 8, 5}}}},
    {"both tiled: unscaled tiles, the last column and row cut",
     {{10, 10, 25, 17}, {0, 0, 6, 4}, {}, false, true, true},
     {{{10, 10, 16, 14}, {0, 0, 6, 4}},
      {{16, 10, 22, 14}, {0, 0, 6, 4}},
      {{22, 10, 25, 14}, {0, 0, 3, 4}},
      {{10, 14, 16, 17}, {0, 0, 6, 3}},
      {{16, 14, 22, 17}, {0, 0, 6, 3}},
      {{22, 14, 25, 17}, {0, 0, 3, 3}}}},
    {"tiles come from the middle of a cornered source",
     {{0, 0, 14, 6}, {0, 0, 6, 6}, {2, 2, 2, 2}, false, true, true},
     {{{2, 2, 4, 4}, {2, 2, 4, 4}},
      {{4, 2, 6, 4}, {2, 2, 4, 4}},
      {{6, 2, 8, 4}, {2, 2, 4, 4}},
      {{8, 2, 10, 4}, {2, 2, 4, 4}},
      {{10, 2, 12, 4}, {2, 2, 4, 4}},
      {{0, 0, 2, 2}, {0, 0, 2, 2}},
      {{2, 0, 12, 2}, {2, 0, 4, 2}},
      {{12, 0, 14, 2}, {4, 0, 6, 2}},
      {{0, 2, 2, 4}, {0, 2, 2, 4}},
      {{12, 2, 14, 4}, {4, 2, 6, 4}},
      {{0, 4, 2, 6}, {0, 4, 2, 6}},
      {{2, 4, 12, 6}, {2, 4, 4, 6}},
      {{12, 4, 14, 6}, {4, 4, 6, 6}}}},
    // Corners that meet leave no middle or edges between them; nothing is
    // drawn mirrored.
    {"corners filling the whole source",
     {{0, 0, 10, 10}, {0, 0, 4, 4}, {2, 2, 2, 2}, false, false, false},
     {{{0, 0, 2, 2}, {0, 0, 2, 2}},
      {{8, 0, 10, 2}, {2, 0, 4, 2}},
      {{0, 8, 2, 10}, {0, 2, 2, 4}},
      {{8, 8, 10, 10}, {2, 2, 4, 4}}}},
    {"corners wider than the destination",
     {{0, 0, 6, 20}, {0, 0, 20, 20}, {5, 0, 5, 0}, false, false, false},
     {{{0, 0, 5, 20}, {0, 0, 5, 20}}, {{1, 0, 6, 20}, {15, 0, 20, 20}}}},
    {"negative corners count as none",
     {{0, 0, 20, 20}, {0, 0, 10, 10}, {-3, 0, 2, -1}, false, false, false},
     {{{0, 0, 18, 20}, {0, 0, 8, 10}}, {{18, 0, 20, 20}, {8, 0, 10, 10}}}},
    {"an empty destination", {{5, 5, 5, 9}, {0, 0, 4, 4}, {}, false, false, false}, {}},
    {"an inverted source", {{0, 0, 9, 9}, {4, 4, 0, 0}, {}, false, true, true}, {}},
    {"a destination too wide for a blit",
     {{-0x7FFFFFFF - 1, 0, 0x7FFFFFFF, 5}, {0, 0, 4, 4}, {}, false, false, false},
     {}},
};

// Empty because everything a test needs comes in through its parameter.
class ImagePartsTest : public ::testing::TestWithParam<PartsCase>
{};

TEST_P(ImagePartsTest, CutsThePictureAsExpected)
{
    EXPECT_EQ(GetParam().parts, Collect(GetParam().layout));
}

// Generated tests are numbered by their row in the table, so inserting a row in the middle shifts
// the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Layouts, ImagePartsTest, ::testing::ValuesIn(kCases));

// Tiling a large area with small tiles covers it exactly once.
TEST(ImagePartsCoverage, TilesCoverTheMiddleWithoutGapsOrOverlap)
{
    // The area is 247 x 124. With 7 x 5 tiles that is 35 whole columns plus 2 pixels and 24 whole
    // rows plus 4, so tiles cut on the right, at the bottom and in both directions all occur.
    const TImagePartsLayout layout = {{3, 7, 250, 131}, {0, 0, 7, 5}, {}, false, true, true, kEverywhere};
    std::vector<int> hits(247 * 124, 0);
    ForEachImagePart(layout, [&](const RECT& dest, const RECT& source) {
        // Equal sizes mean unscaled tiles: a tile cut at the edge must have its source cut by the
        // same amount.
        EXPECT_EQ(dest.right - dest.left, source.right - source.left);
        EXPECT_EQ(dest.bottom - dest.top, source.bottom - source.top);
        for (LONG y = dest.top; y < dest.bottom; ++y) {
            // Taking off the destination's corner (3, 7) gives a row-by-row index: pixel (3, 7) is
            // counter 0, and (249, 130) is 123 * 247 + 246 = 30627, the last one.
            for (LONG x = dest.left; x < dest.right; ++x) ++hits[(y - 7) * 247 + (x - 3)];
        }
    });
    // A 0 here is a gap and a 2 an overlap.
    for (int count : hits) ASSERT_EQ(1, count);
}

// Only the tiles that reach into the visible area are visited, however
// large the destination: they still sit on the grid that starts at the
// destination's corner.
TEST(ImagePartsCoverage, VisitsOnlyTheTilesThatShow)
{
    // The destination is 2147483747 pixels wide, which overflows a LONG, and holds over 700
    // million columns. The test therefore depends on the first visible tile being computed rather
    // than reached by stepping through the grid.
    const TImagePartsLayout layout = {
        {-0x7FFFFFFF, -0x7FFFFFFF, 100, 100}, {0, 0, 3, 2}, {}, false, true, true, {10, 20, 17, 25}};
    std::vector<Part> parts;
    ForEachImagePart(layout, [&](const RECT& dest, const RECT& source) { parts.push_back(Part{dest, source}); });
    // Columns start at -2147483647 + 3k: ..., 8, 11, 14; rows at
    // -2147483647 + 2k: ..., 19, 21, 23.
    ASSERT_EQ(9u, parts.size());
    // The first tile begins at (8, 19), before the visible corner (10, 20): tiles that show in
    // part are passed on whole, not cut to the visible area.
    EXPECT_EQ((Part{{8, 19, 11, 21}, {0, 0, 3, 2}}), parts.front());
    // Right and bottom are exclusive, so the tile ending at (17, 25) is the last, and a column
    // starting at 17 would not show.
    EXPECT_EQ((Part{{14, 23, 17, 25}, {0, 0, 3, 2}}), parts.back());
}

TEST(ImagePartsCoverage, NothingVisibleVisitsNoTile)
{
    // The two areas share their rows but not their columns, so the horizontal range alone must
    // rule out every tile.
    const TImagePartsLayout layout = {{0, 0, 100, 100}, {0, 0, 3, 2}, {}, false, true, true, {200, 0, 300, 100}};
    int visited = 0;
    ForEachImagePart(layout, [&](const RECT&, const RECT&) { ++visited; });
    EXPECT_EQ(0, visited);
}

} // namespace
