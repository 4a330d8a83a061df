/*
 * Checks the rectangle, size and point types that wrap the Windows structures, comparing each
 * result field by field. Rectangles are changed in place, so several tests apply one call after
 * another and expect each result to build on the last. Points are also built from a packed message
 * parameter, where each 16-bit half carries a sign.
 */
#include "ui/base/UiGeometry.h"

#include <gtest/gtest.h>

using Veneer::CPoint;
using Veneer::CSize;
using Veneer::CUiRect;

namespace {

void ExpectRect(const RECT& expected, const RECT& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

struct CombineCase
{
    RECT self;
    RECT other;
    RECT joined;
    RECT united;
};

class RectCombine : public testing::TestWithParam<CombineCase>
{};

// Both calls start from the same rectangle, so a case shows where they part: Join takes the
// smallest left and top and the largest right and bottom even from an empty rectangle, while Union
// ignores one without area.
TEST_P(RectCombine, JoinTakesEveryRectangleUnionSkipsEmptyOnes)
{
    const CombineCase c = GetParam();
    CUiRect joined(c.self);
    joined.Join(c.other);
    ExpectRect(c.joined, joined);
    CUiRect united(c.self);
    united.Union(CUiRect(c.other));
    ExpectRect(c.united, united);
}

// In the fourth case {30, 30, 30, 40} has no width: Join still stretches to {10, 10, 30, 40}, but
// Union stays at {10, 10, 20, 20}.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RectCombine,
    testing::Values(CombineCase{{10, 10, 20, 20}, {0, 0, 0, 0}, {0, 0, 20, 20}, {10, 10, 20, 20}},
                    CombineCase{{10, 10, 20, 20}, {15, 5, 30, 12}, {10, 5, 30, 20}, {10, 5, 30, 20}},
                    CombineCase{{0, 0, 0, 0}, {5, 5, 8, 9}, {0, 0, 8, 9}, {5, 5, 8, 9}},
                    CombineCase{{10, 10, 20, 20}, {30, 30, 30, 40}, {10, 10, 30, 40}, {10, 10, 20, 20}},
                    CombineCase{{-5, -5, 5, 5}, {1, 1, 2, 2}, {-5, -5, 5, 5}, {-5, -5, 5, 5}}));

TEST(Rect, ConstructionAndSize)
{
    const CUiRect zero;
    EXPECT_TRUE(zero.IsNull());
    const CUiRect r(3, 4, 13, 24);
    EXPECT_EQ(10, r.GetWidth());
    EXPECT_EQ(20, r.GetHeight());
    EXPECT_FALSE(r.IsNull());
    const RECT native = {1, 2, 3, 4};
    ExpectRect(native, CUiRect(native));
    CUiRect cleared(r);
    cleared.Empty();
    EXPECT_TRUE(cleared.IsNull());
    // Null means that all four edges are zero. This rectangle has no area, yet it is not null
    // because its bottom is 1.
    EXPECT_FALSE(CUiRect(0, 0, 0, 1).IsNull());
}

TEST(Rect, MovesAndResizes)
{
    CUiRect r(10, 20, 30, 60);
    r.ResetOffset();
    ExpectRect({0, 0, 20, 40}, r);
    r.Offset(5, -5);
    ExpectRect({5, -5, 25, 35}, r);
    // Inflate moves each edge outwards, so the width grows by twice the amount: 5 - 2 = 3 on the
    // left and 25 + 2 = 27 on the right.
    r.Inflate(2, 3);
    ExpectRect({3, -8, 27, 38}, r);
    r.Deflate(3, 1);
    ExpectRect({6, -7, 24, 37}, r);
}

TEST(Rect, NormalizeOrdersEachAxis)
{
    CUiRect both(30, 40, 10, 20);
    both.Normalize();
    ExpectRect({10, 20, 30, 40}, both);
    // Only left and right are swapped here; top and bottom are already in order and must stay.
    CUiRect horizontal(30, 20, 10, 40);
    horizontal.Normalize();
    ExpectRect({10, 20, 30, 40}, horizontal);
}

TEST(Size, Construction)
{
    const CSize zero;
    EXPECT_EQ(0, zero.cx);
    EXPECT_EQ(0, zero.cy);
    const CSize fromRect(RECT{10, 20, 15, 60});
    EXPECT_EQ(5, fromRect.cx);
    EXPECT_EQ(40, fromRect.cy);
    const SIZE native = {7, -8};
    const CSize copy(native);
    EXPECT_EQ(7, copy.cx);
    EXPECT_EQ(-8, copy.cy);
    EXPECT_EQ(3, CSize(3, 4).cx);
    EXPECT_EQ(4, CSize(3, 4).cy);
}

struct LParamCase
{
    LPARAM lParam;
    LONG x;
    LONG y;
};

class PointFromLParam : public testing::TestWithParam<LParamCase>
{};

TEST_P(PointFromLParam, SignExtendsEachHalf)
{
    const LParamCase c = GetParam();
    const CPoint p(c.lParam);
    EXPECT_EQ(c.x, p.x);
    EXPECT_EQ(c.y, p.y);
}

// The low half is x and the high half is y. 0xFFF6 must be read as -10, not 65526, as happens on
// monitors left of or above the primary one.
INSTANTIATE_TEST_SUITE_P(Positions, PointFromLParam,
                         testing::Values(LParamCase{MAKELPARAM(0x0010, 0xFFFF), 16, -1},
                                         LParamCase{MAKELPARAM(0xFFF6, 0x0020), -10, 32},
                                         LParamCase{MAKELPARAM(0x7FFF, 0x8000), 32767, -32768}, LParamCase{0, 0, 0}));

TEST(Point, Construction)
{
    const CPoint zero;
    EXPECT_EQ(0, zero.x);
    EXPECT_EQ(0, zero.y);
    const CPoint p(-3, 9);
    EXPECT_EQ(-3, p.x);
    EXPECT_EQ(9, p.y);
    // These values do not fit in 16 bits, so a copy that went through the packed form would lose
    // them.
    const POINT native = {100000, -100000};
    const CPoint copy(native);
    EXPECT_EQ(100000, copy.x);
    EXPECT_EQ(-100000, copy.y);
}

} // namespace
