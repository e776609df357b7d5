/*
 * Checks a singly walked list that owns its items and can call a release function on each value
 * before deleting it. Copies are deep and take over the release function too. The release tests
 * log events into the shared g_events, which has to be cleared before each part that compares it.
 * Clearing goes from the last item to the first, and the closing test shows that it copes with a
 * million items.
 */
#include "toolkit/core/LinkedList.h"
#include "toolkit/core/String.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using TkCore::LinkedList;

namespace
{

// Follows first() and next() by hand, so the links themselves are tested and not only the
// iterators behind range-for.
template <typename T> std::vector<T> walk(const LinkedList<T> &list)
{
    std::vector<T> out;
    for (auto *item = list.first(); item; item = item->next())
        out.push_back(item->value());
    return out;
}

// Records the order of release calls and item deletions.
std::vector<std::string> g_events;

struct Probe {
    int id = 0;
    bool live = false; // only the copy held by an item reports its deletion
    Probe(int i) : id(i) {}
    // Leaves live at false, so temporaries and copied lists are destroyed without adding a
    // "delete" event.
    Probe(const Probe &other) : id(other.id) {}
    ~Probe()
    {
        if (live)
            g_events.push_back("delete " + std::to_string(id));
    }
    bool operator==(const Probe &other) const { return id == other.id; }
};

// Takes its argument by value, yet the copy is not live, so only the "release" event is recorded
// when it goes away.
void releaseProbe(Probe probe)
{
    g_events.push_back("release " + std::to_string(probe.id));
}

struct Spot {
    int x, y;
    bool operator==(const Spot &) const = default;
};

} // namespace

TEST(LinkedList, AppendWalkCountContains)
{
    LinkedList<TkCore::String> list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_FALSE(list.contains("a"));
    list.clear();
    EXPECT_EQ(list.count(), 0);

    list.append("a");
    list.append("b");
    list.append("c");
    list.append("b");
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(walk(list), (std::vector<TkCore::String>{"a", "b", "c", "b"}));
    auto *last = list.first();
    while (last->next())
        last = last->next();
    EXPECT_EQ(last->value(), "b");
    EXPECT_TRUE(list.contains("b"));
    EXPECT_FALSE(list.contains("d"));
    EXPECT_FALSE(list.contains(TkCore::String()));

    int n = 0;
    // Goes through begin() and end(); four one-letter strings add up to 4.
    for (const auto &s : list)
        n += s.length();
    EXPECT_EQ(n, 4);
}

TEST(LinkedList, CopyAndAssignmentAreDeep)
{
    LinkedList<int> three;
    for (int v : {1, 2, 3})
        three.append(v);
    LinkedList<int> one;
    one.append(9);
    one = three;
    EXPECT_EQ(one.count(), 3);
    EXPECT_EQ(walk(one), (std::vector<int>{1, 2, 3}));
    // Appending to the target must leave the source at three items, which shows that no items are
    // shared.
    one.append(4);
    EXPECT_EQ(walk(three), (std::vector<int>{1, 2, 3}));

    const auto &same = one;
    one = same; // self-assignment leaves the list unchanged
    EXPECT_EQ(walk(one), (std::vector<int>{1, 2, 3, 4}));
    const LinkedList<int> &alias = one;
    one = alias;
    EXPECT_EQ(one.count(), 4);

    // Lists of lists copy every inner list.
    LinkedList<LinkedList<Spot>> outer;
    LinkedList<Spot> inner;
    inner.append({1, 1});
    outer.append(inner);
    LinkedList<LinkedList<Spot>> copy(outer);
    // The inner list grows in the copy alone: the outer original still holds one Spot while the
    // copy has two.
    copy.first()->value().append({2, 2});
    EXPECT_EQ(outer.first()->value().count(), 1);
    EXPECT_EQ(copy.first()->value().count(), 2);
    EXPECT_EQ(copy.count(), 1);
}

TEST(LinkedList, ClearReleasesLastFirstEachBeforeItsDeletion)
{
    g_events.clear();
    {
        LinkedList<Probe> list(releaseProbe);
        for (int i = 1; i <= 3; ++i)
            list.append(Probe(i));
        // The flag is set on the stored values, after append() has made its copies, because
        // copying would reset it.
        for (auto *item = list.first(); item; item = item->next())
            item->value().live = true;
        // Its items are copies and therefore not live, so destroying this list later logs releases
        // but no deletions.
        LinkedList<Probe> copy(list);
        EXPECT_EQ(copy.releaseFunction(), &releaseProbe);
        list.clear();
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(list.first(), nullptr);
        const std::vector<std::string> expected = {"release 3", "delete 3",  "release 2",
                                                   "delete 2",  "release 1", "delete 1"};
        EXPECT_EQ(g_events, expected);
        // At the closing brace copy is destroyed first, and list is already empty, so the events
        // that follow come from copy alone.
        g_events.clear();
    }
    // The copy took over the release function and runs it on destruction.
    EXPECT_EQ(g_events, (std::vector<std::string>{"release 3", "release 2", "release 1"}));

    // Without a release function clearing only frees; the list stays usable.
    LinkedList<int> plain;
    plain.append(1);
    plain.clear();
    plain.append(2);
    EXPECT_EQ(walk(plain), std::vector<int>{2});
}

TEST(LinkedList, MillionItemsClearWithoutRecursion)
{
    // Deleting each item from the destructor of the one before would nest a million calls and
    // could exhaust the stack, so the items have to be freed in a loop.
    LinkedList<int> list;
    for (int i = 0; i < 1000000; ++i)
        list.append(i);
    EXPECT_EQ(list.count(), 1000000);
    list.clear();
    EXPECT_EQ(list.count(), 0);

    // The destructor takes the same path.
    auto *big = new LinkedList<std::pair<int, int>>;
    for (int i = 0; i < 1000000; ++i)
        big->append({i, i});
    delete big;
}
