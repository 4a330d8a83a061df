/*
 * Checks a map from wide strings to untyped pointers, mainly through the order in which it lists
 * its keys. GetAt walks the buckets from the highest to the lowest and each chain from its head,
 * so the list collected by Keys shows which keys share a chain and which of them was inserted or
 * found last. The expected orders rest on a hash that starts at the last code unit and takes hash
 * * 33 + unit: "ab" gives 98 * 33 + 97 = 3331, bucket 3 of 16. Changing the hash or the default
 * bucket count therefore changes the expected lists.
 */
#include "ui/base/StdStringPtrMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Veneer::CStdStringPtrMap;

namespace {

void* Value(int n)
{
    // The + 8 keeps even Value(0) apart from the null that Find and Set return for a missing key;
    // Value(1) is 24.
    return reinterpret_cast<void*>(static_cast<INT_PTR>(n) * 16 + 8);
}

std::vector<std::wstring> Keys(const CStdStringPtrMap& map)
{
    std::vector<std::wstring> keys;
    // GetAt returns null past the last item, which ends the loop; an empty key is still a valid
    // pointer and does not.
    for (int i = 0; const wchar_t* key = map.GetAt(i); ++i) keys.push_back(key);
    return keys;
}

TEST(StringPtrMap, RaisesSmallBucketCountsTo16)
{
    // "a" and "q" hash to 97 and 113: one chain with 16 buckets, two with 17.
    CStdStringPtrMap small(5);
    small.Insert(L"a", Value(1));
    small.Insert(L"q", Value(2));
    EXPECT_EQ((std::vector<std::wstring>{L"q", L"a"}), Keys(small));
    // Five buckets would also list q before a (97 % 5 = 2, 113 % 5 = 3), so it is the move to the
    // head made by Find that proves a shared chain.
    small.Find(L"a");
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"q"}), Keys(small));
    CStdStringPtrMap larger(17);
    larger.Insert(L"a", Value(1));
    larger.Insert(L"q", Value(2));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"q"}), Keys(larger));
}

TEST(StringPtrMap, EnumeratesFromTheHighestBucketDown)
{
    // Buckets of 83 with the hash taken from the last code unit to the
    // first: caption 81, bkimage 75, ba 62, windowinit 43, a 14, ab 11,
    // hotimage 10, normalimage 9 (whose hash exceeds 2^31).
    CStdStringPtrMap map;
    const wchar_t* inserted[] = {L"a",       L"ab",          L"ba",       L"caption",
                                 L"bkimage", L"normalimage", L"hotimage", L"windowinit"};
    for (const wchar_t* key : inserted) ASSERT_TRUE(map.Insert(key, Value(1)));
    EXPECT_EQ(8, map.GetSize());
    EXPECT_EQ((std::vector<std::wstring>{L"caption", L"bkimage", L"ba", L"windowinit", L"a", L"ab", L"hotimage",
                                         L"normalimage"}),
              Keys(map));
    EXPECT_STREQ(L"ba", map[2]);
    EXPECT_EQ(nullptr, map.GetAt(8));
    EXPECT_EQ(nullptr, map.GetAt(-1));
}

class StringPtrMapChain : public testing::Test
{
protected:
    // With 16 buckets "ab" (3331) and "ba" (3299) share chain 3, and
    // "caption" shares chain 14 with "hotimage".
    void SetUp() override
    {
        map.Resize(16);
        map.Insert(L"ab", Value(1));
        map.Insert(L"ba", Value(2));
        map.Insert(L"caption", Value(3));
    }

    CStdStringPtrMap map;
};

TEST_F(StringPtrMapChain, NewItemsEnterAtTheHead)
{
    EXPECT_EQ((std::vector<std::wstring>{L"caption", L"ba", L"ab"}), Keys(map));
}

TEST_F(StringPtrMapChain, FindWithOptimizeMovesTheItemToTheHead)
{
    // Passing false looks up without reordering. The default moves ab ahead of ba but leaves
    // caption first, since its bucket is higher.
    EXPECT_EQ(Value(1), map.Find(L"ab", false));
    EXPECT_EQ((std::vector<std::wstring>{L"caption", L"ba", L"ab"}), Keys(map));
    EXPECT_EQ(Value(1), map.Find(L"ab"));
    EXPECT_EQ((std::vector<std::wstring>{L"caption", L"ab", L"ba"}), Keys(map));
    EXPECT_EQ(Value(2), map.Find(L"ba"));
    EXPECT_EQ(Value(1), map.Find(L"ab"));
    EXPECT_EQ(Value(3), map.Find(L"caption"));
    EXPECT_EQ(nullptr, map.Find(L"AB"));
    EXPECT_EQ(nullptr, map.Find(L"hotimage"));
}

TEST_F(StringPtrMapChain, InsertKeepsAnExistingValue)
{
    EXPECT_FALSE(map.Insert(L"ab", Value(9)));
    EXPECT_EQ(Value(1), map.Find(L"ab"));
    EXPECT_EQ(3, map.GetSize());
}

TEST_F(StringPtrMapChain, SetReplacesAndReturnsThePreviousValue)
{
    EXPECT_EQ(Value(1), map.Set(L"ab", Value(9)));
    EXPECT_EQ(Value(9), map.Find(L"ab"));
    EXPECT_EQ(nullptr, map.Set(L"hotimage", Value(4)));
    EXPECT_EQ(Value(4), map.Find(L"hotimage"));
    EXPECT_EQ(4, map.GetSize());
}

TEST_F(StringPtrMapChain, RemoveUnlinksFromAnyPlaceInTheChain)
{
    map.Insert(L"hotimage", Value(4));
    // Caption sits behind hotimage in chain 14, while ba heads chain 3, so unlinking is tried both
    // behind another item and at the head.
    EXPECT_TRUE(map.Remove(L"caption"));
    EXPECT_TRUE(map.Remove(L"ba"));
    EXPECT_FALSE(map.Remove(L"ba"));
    EXPECT_EQ(2, map.GetSize());
    EXPECT_EQ((std::vector<std::wstring>{L"hotimage", L"ab"}), Keys(map));
    EXPECT_EQ(Value(1), map.Find(L"ab"));
    EXPECT_EQ(nullptr, map.Find(L"ba"));
    EXPECT_EQ(nullptr, map.Find(L"caption"));
    EXPECT_TRUE(map.Insert(L"caption", Value(5)));
    EXPECT_EQ(Value(5), map.Find(L"caption"));
}

TEST_F(StringPtrMapChain, RemoveAllKeepsTheBuckets)
{
    map.RemoveAll();
    EXPECT_EQ(0, map.GetSize());
    EXPECT_EQ(nullptr, map.GetAt(0));
    EXPECT_TRUE(map.Insert(L"ab", Value(1)));
    EXPECT_TRUE(map.Insert(L"ba", Value(2)));
    EXPECT_EQ((std::vector<std::wstring>{L"ba", L"ab"}), Keys(map));
}

TEST(StringPtrMap, WithoutBucketsStoresNothing)
{
    CStdStringPtrMap map;
    map.Insert(L"a", Value(1));
    map.Resize(-4);
    EXPECT_EQ(0, map.GetSize());
    EXPECT_FALSE(map.Insert(L"a", Value(1)));
    // Set hands back the value it was given when it cannot store it, unlike the null it returns
    // for a newly added key.
    EXPECT_EQ(Value(2), map.Set(L"a", Value(2)));
    EXPECT_EQ(nullptr, map.Find(L"a"));
    EXPECT_FALSE(map.Remove(L"a"));
    EXPECT_EQ(nullptr, map.GetAt(0));
    map.Resize(16);
    EXPECT_TRUE(map.Insert(L"a", Value(1)));
}

TEST(StringPtrMap, KeysAreCopiedAndCompareExactly)
{
    CStdStringPtrMap map;
    wchar_t key[] = L"Name";
    map.Insert(key, Value(1));
    key[0] = L'X';
    EXPECT_EQ(Value(1), map.Find(L"Name"));
    EXPECT_EQ(nullptr, map.Find(L"name"));
    EXPECT_STREQ(L"Name", map.GetAt(0));
    EXPECT_TRUE(map.Insert(L"", Value(2)));
    EXPECT_EQ(Value(2), map.Find(L""));
    // A null key is looked up as the empty key inserted above.
    EXPECT_EQ(Value(2), map.Find(nullptr));
}

} // namespace
