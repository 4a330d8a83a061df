#include "ui/base/ListenerList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Veneer::CListenerList;

namespace {

// A listener that records its calls in a shared log and then runs whatever
// the test gave it to do while it is being called.
struct Listener
{
    Listener(char n, std::string* l)
        : name(n),
          log(l)
    {}

    char name;
    std::string* log;
    std::function<void()> whenCalled;
    bool stop = false;

    bool Call()
    {
        *log += name;
        if (whenCalled) whenCalled();
        return stop;
    }
};

class ListenerListTest : public testing::Test
{
protected:
    std::string Walk()
    {
        log.clear();
        list.CallEach([](Listener* l) { l->Call(); });
        return log;
    }

    std::string log;
    Listener a{'a', &log};
    Listener b{'b', &log};
    Listener c{'c', &log};
    CListenerList<Listener> list;
};

TEST_F(ListenerListTest, CallsInRegistrationOrderAndKeepsDuplicates)
{
    list.Add(&b);
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ("bab", Walk());
    EXPECT_EQ(3, list.GetSize());
}

TEST_F(ListenerListTest, RemoveTakesTheFirstEqualEntryOnly)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ("ba", Walk());
    EXPECT_FALSE(list.Remove(&c));
    EXPECT_FALSE(list.Remove(nullptr));
}

TEST_F(ListenerListTest, RefusesANullListener)
{
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_EQ(0, list.GetSize());
}

TEST_F(ListenerListTest, OneRemovedDuringTheWalkIsNotCalledAnyMore)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    a.whenCalled = [this] { list.Remove(&b); };
    EXPECT_EQ("ac", Walk());
    EXPECT_EQ("ac", Walk());
}

TEST_F(ListenerListTest, OneRemovingItselfLeavesTheOthersCalled)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    b.whenCalled = [this] { list.Remove(&b); };
    EXPECT_EQ("abc", Walk());
    EXPECT_EQ("ac", Walk());
}

TEST_F(ListenerListTest, OneAddedDuringTheWalkIsCalledFromTheNextWalkOn)
{
    list.Add(&a);
    a.whenCalled = [this] {
        list.Add(&c);
        a.whenCalled = nullptr;
    };
    EXPECT_EQ("a", Walk());
    EXPECT_EQ("ac", Walk());
}

// A duplicate that stays registered keeps being called for each of its
// entries in the walk that started with both.
TEST_F(ListenerListTest, OneOfTwoEqualEntriesRemovedMeanwhileStillCallsTheOther)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&b);
    a.whenCalled = [this] {
        list.Remove(&b);
        a.whenCalled = nullptr;
    };
    EXPECT_EQ("abb", Walk());
    EXPECT_EQ("ab", Walk());
}

TEST_F(ListenerListTest, AWalkStartedByAListenerSeesTheListAsItIsThen)
{
    list.Add(&a);
    list.Add(&b);
    int depth = 0;
    a.whenCalled = [&] {
        if (depth++ > 0) return;
        list.Remove(&b);
        list.Add(&c);
        list.CallEach([](Listener* l) { l->Call(); });
    };
    // The outer walk: a, then the inner walk (a c), then the outer walk
    // skips b, removed, and leaves c, added after it started.
    EXPECT_EQ("aac", Walk());
}

TEST_F(ListenerListTest, CallUntilStopsAtTheFirstListenerThatAnswersTrue)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    b.stop = true;
    EXPECT_TRUE(list.CallUntil([](Listener* l) { return l->Call(); }));
    EXPECT_EQ("ab", log);
    b.stop = false;
    log.clear();
    EXPECT_FALSE(list.CallUntil([](Listener* l) { return l->Call(); }));
    EXPECT_EQ("abc", log);
}

TEST_F(ListenerListTest, ContainsAnswersForTheLiveList)
{
    list.Add(&a);
    EXPECT_TRUE(list.Contains(&a));
    EXPECT_FALSE(list.Contains(&b));
    list.Remove(&a);
    EXPECT_FALSE(list.Contains(&a));
}

} // namespace
