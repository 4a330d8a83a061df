/*
 * Checks two growable arrays, one holding pointers and one holding copies of fixed-size values,
 * through their results and the size of their heap block. Both grow from 11 entries by doubling,
 * and a preallocated count replaces the 11. Positions out of range are refused with false or a
 * null pointer and leave the contents alone. The two differ on Empty: the pointer array gives its
 * block back, while the value array keeps it for reuse.
 */
#include "ui/base/StdArrays.h"

#include <gtest/gtest.h>

#include <malloc.h>

using Veneer::CStdPtrArray;
using Veneer::CStdValArray;

namespace {

// Makes distinct pointer values that are never null, even for 0: Item(0) is 8 and Item(2) is 40.
// They point at nothing, so they may be compared but not dereferenced.
void* Item(int n)
{
    return reinterpret_cast<void*>(static_cast<INT_PTR>(n) * 16 + 8);
}

// _msize reports the bytes of a block from the C runtime heap, so this works only while the array
// allocates there and has a block. Call it only when GetData is not null.
size_t PtrCapacity(const CStdPtrArray& a)
{
    return _msize(a.GetData()) / sizeof(void*);
}

struct GrowthCase
{
    int added;
    size_t capacity;
};

class PtrArrayGrowth : public testing::TestWithParam<GrowthCase>
{};

TEST_P(PtrArrayGrowth, DoublesFrom11AndKeepsAFreeEntry)
{
    const GrowthCase c = GetParam();
    CStdPtrArray a;
    for (int i = 0; i < c.added; ++i) ASSERT_TRUE(a.Add(Item(i)));
    EXPECT_EQ(c.added, a.GetSize());
    EXPECT_EQ(c.capacity, PtrCapacity(a));
    for (int i = 0; i < c.added; ++i) EXPECT_EQ(Item(i), a[i]);
}

// Growth happens as soon as an addition would fill the block. The 10th entry still leaves one of
// 11 free, but the 11th doubles the block to 22, the 22nd to 44 and the 44th to 88.
INSTANTIATE_TEST_SUITE_P(Counts, PtrArrayGrowth,
                         testing::Values(GrowthCase{1, 11}, GrowthCase{10, 11}, GrowthCase{11, 22}, GrowthCase{21, 22},
                                         GrowthCase{22, 44}, GrowthCase{44, 88}));

TEST(PtrArray, StartsUnallocated)
{
    CStdPtrArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(nullptr, a.GetData());
    EXPECT_EQ(nullptr, a.GetAt(0));
}

TEST(PtrArray, PreallocationSetsTheFirstCapacity)
{
    CStdPtrArray a(5);
    ASSERT_NE(nullptr, a.GetData());
    EXPECT_EQ(5u, PtrCapacity(a));
    for (int i = 0; i < 4; ++i) a.Add(Item(i));
    EXPECT_EQ(5u, PtrCapacity(a));
    // Four entries leave one of the five free; the fifth would fill the block, so it doubles to
    // 10. A negative count below acts like none and the first Add allocates 11.
    a.Add(Item(4));
    EXPECT_EQ(10u, PtrCapacity(a));
    CStdPtrArray negative(-3);
    EXPECT_EQ(nullptr, negative.GetData());
    EXPECT_TRUE(negative.Add(Item(0)));
    EXPECT_EQ(11u, PtrCapacity(negative));
}

struct InsertCase
{
    int index;
    bool ok;
    // Numbers to pass to Item, in the order expected afterwards. Refused cases list three, and the
    // unused fourth is not read.
    int expected[4];
};

class PtrArrayInsert : public testing::TestWithParam<InsertCase>
{};

TEST_P(PtrArrayInsert, AcceptsPositionsUpToTheCount)
{
    const InsertCase c = GetParam();
    CStdPtrArray a;
    a.Add(Item(1));
    a.Add(Item(2));
    a.Add(Item(3));
    EXPECT_EQ(c.ok, a.InsertAt(c.index, Item(9)));
    ASSERT_EQ(c.ok ? 4 : 3, a.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) EXPECT_EQ(Item(c.expected[i]), a.GetAt(i)) << i;
}

// Index 3 equals the count and appends; 4 and -1 lie outside and must leave the three entries as
// they were.
INSTANTIATE_TEST_SUITE_P(Positions, PtrArrayInsert,
                         testing::Values(InsertCase{0, true, {9, 1, 2, 3}}, InsertCase{1, true, {1, 9, 2, 3}},
                                         InsertCase{3, true, {1, 2, 3, 9}}, InsertCase{4, false, {1, 2, 3}},
                                         InsertCase{-1, false, {1, 2, 3}}));

TEST(PtrArray, InsertAtGrowsLikeAdd)
{
    CStdPtrArray a;
    EXPECT_TRUE(a.InsertAt(0, Item(0)));
    EXPECT_EQ(11u, PtrCapacity(a));
    // Each insertion at 0 pushes the earlier entries back, so the last one, 10, ends up first and
    // 0 ends up at index 10.
    for (int i = 1; i < 11; ++i) a.InsertAt(0, Item(i));
    EXPECT_EQ(22u, PtrCapacity(a));
    EXPECT_EQ(Item(10), a[0]);
    EXPECT_EQ(Item(0), a[10]);
}

TEST(PtrArray, SetRemoveAndFindCheckTheirIndex)
{
    CStdPtrArray a;
    for (int i = 0; i < 4; ++i) a.Add(Item(i));
    EXPECT_TRUE(a.SetAt(3, Item(7)));
    EXPECT_FALSE(a.SetAt(4, Item(7)));
    EXPECT_FALSE(a.SetAt(-1, Item(7)));
    EXPECT_FALSE(a.Remove(4));
    EXPECT_FALSE(a.Remove(-1));
    EXPECT_TRUE(a.Remove(1));
    ASSERT_EQ(3, a.GetSize());
    EXPECT_EQ(Item(0), a[0]);
    EXPECT_EQ(Item(2), a[1]);
    EXPECT_EQ(Item(7), a[2]);
    // Removing an entry closes the gap but does not shrink the block.
    EXPECT_EQ(11u, PtrCapacity(a));
    EXPECT_EQ(2, a.Find(Item(7)));
    EXPECT_EQ(-1, a.Find(Item(1)));
    EXPECT_EQ(nullptr, a.GetAt(3));
    EXPECT_EQ(nullptr, a.GetAt(-1));
}

TEST(PtrArray, FindReturnsTheFirstOfEqualEntries)
{
    CStdPtrArray a;
    a.Add(Item(1));
    a.Add(Item(2));
    a.Add(Item(2));
    EXPECT_EQ(1, a.Find(Item(2)));
    EXPECT_EQ(-1, a.Find(nullptr));
}

TEST(PtrArray, CopyAddsEachEntryInOrder)
{
    CStdPtrArray source;
    for (int i = 0; i < 12; ++i) source.Add(Item(i));
    const CStdPtrArray copy(source);
    ASSERT_EQ(12, copy.GetSize());
    EXPECT_NE(source.GetData(), copy.GetData());
    // The copy has grown by the same steps as the source: 12 entries give 22, not a block of
    // exactly 12.
    EXPECT_EQ(22u, PtrCapacity(copy));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Item(i), copy[i]);
}

TEST(PtrArray, ResizeDiscardsAndFillsWithNull)
{
    CStdPtrArray a;
    a.Add(Item(1));
    // Resize drops the old entry and allocates exactly three null ones with none spare, so the
    // next Add doubles to 6.
    a.Resize(3);
    ASSERT_EQ(3, a.GetSize());
    EXPECT_EQ(3u, PtrCapacity(a));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nullptr, a[i]);
    EXPECT_TRUE(a.Add(Item(5)));
    EXPECT_EQ(6u, PtrCapacity(a));
    a.Resize(-1);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(nullptr, a.GetData());
}

TEST(PtrArray, EmptyFreesTheEntries)
{
    CStdPtrArray a;
    a.Add(Item(1));
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(nullptr, a.GetData());
    EXPECT_TRUE(a.Add(Item(2)));
    // With the block gone, growth starts over at 11.
    EXPECT_EQ(11u, PtrCapacity(a));
}

struct Pair
{
    int a;
    short b;
};

TEST(ValArray, CopiesValuesInAndShiftsOnRemove)
{
    // The array knows its elements only by their size in bytes, so the stride must be
    // sizeof(Pair), padding included.
    CStdValArray values(sizeof(Pair), 0);
    for (int i = 0; i < 12; ++i) {
        const Pair p = {i, static_cast<short>(-i)};
        ASSERT_TRUE(values.Add(&p));
    }
    EXPECT_EQ(22u, _msize(values.GetData()) / sizeof(Pair));
    EXPECT_TRUE(values.Remove(0));
    // After the first removal 11 values are left, so index 11 is already one past the end. Value i
    // now holds what was stored as i + 1.
    EXPECT_FALSE(values.Remove(11));
    EXPECT_FALSE(values.Remove(-1));
    ASSERT_EQ(11, values.GetSize());
    for (int i = 0; i < 11; ++i) {
        const Pair* p = static_cast<const Pair*>(values.GetAt(i));
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(i + 1, p->a);
        EXPECT_EQ(-(i + 1), p->b);
        EXPECT_EQ(p, values[i]);
    }
    EXPECT_EQ(nullptr, values.GetAt(11));
    EXPECT_EQ(nullptr, values.GetAt(-1));
}

TEST(ValArray, EmptyKeepsTheBlock)
{
    CStdValArray values(sizeof(int), 4);
    void* block = values.GetData();
    ASSERT_NE(nullptr, block);
    const int v = 42;
    values.Add(&v);
    values.Empty();
    EXPECT_TRUE(values.IsEmpty());
    EXPECT_EQ(block, values.GetData());
    EXPECT_EQ(nullptr, values.GetAt(0));
}

TEST(ValArray, RejectsWhatItCannotStore)
{
    CStdValArray values(sizeof(int), 0);
    EXPECT_FALSE(values.Add(nullptr));
    EXPECT_TRUE(values.IsEmpty());
    // With an element size of zero nothing can be stored, even though room for four was asked for.
    CStdValArray sizeless(0, 4);
    const int v = 1;
    EXPECT_FALSE(sizeless.Add(&v));
    EXPECT_TRUE(sizeless.IsEmpty());
}

} // namespace
