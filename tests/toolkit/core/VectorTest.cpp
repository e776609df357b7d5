#include "toolkit/core/Vector.h"
#include "toolkit/core/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using TkCore::Vector;

namespace
{

// Counts live instances so that tests can see which elements a vector destroys.
struct Tracked {
    static int alive;
    int value = 0;
    Tracked() { ++alive; }
    Tracked(int v) : value(v) { ++alive; }
    Tracked(const Tracked &other) : value(other.value) { ++alive; }
    Tracked &operator=(const Tracked &other) = default;
    ~Tracked() { --alive; }
};
int Tracked::alive = 0;

struct Pointee {
    static int alive;
    Pointee() { ++alive; }
    ~Pointee() { --alive; }
};
int Pointee::alive = 0;

struct NamedStrings : Vector<TkCore::String> {
    ~NamedStrings() override { ++destroyed; }
    static int destroyed;
};
int NamedStrings::destroyed = 0;

} // namespace

TEST(Vector, AppendDoublesCapacityOnlyWhenFull)
{
    // size after append -> capacity
    const std::vector<std::pair<int, unsigned>> rows = {{1, 1}, {2, 2},  {3, 4},   {4, 4},  {5, 8},
                                                        {8, 8}, {9, 16}, {17, 32}, {33, 64}};
    Vector<int> v;
    EXPECT_EQ(v.capacity(), 0u);
    int appended = 0;
    for (const auto &[size, capacity] : rows) {
        while (appended < size)
            v.append(appended++);
        EXPECT_EQ(v.size(), unsigned(size));
        EXPECT_EQ(v.capacity(), capacity) << "after " << size << " appends";
    }
    for (int i = 0; i < appended; ++i)
        EXPECT_EQ(v[i], i);
}

TEST(Vector, AppendOfOwnElementDuringGrowth)
{
    Vector<TkCore::String> v;
    v.append("first");
    for (int i = 0; i < 6; ++i)
        v.append(v[0]);
    ASSERT_EQ(v.size(), 7u);
    for (const auto &s : v)
        EXPECT_EQ(s, "first");
}

TEST(Vector, ResizeGrowthAndShrink)
{
    struct Row {
        unsigned before; // elements appended first
        unsigned resizeTo;
        unsigned capacity; // expected afterwards
    };
    const Row rows[] = {
        {0, 0, 0},   // equal counts change nothing
        {0, 5, 5},   // 0 + max(0, 5)
        {3, 5, 6},   // room 1 of 4 is short: 3 + max(3, 2)
        {4, 5, 8},   // 4 + max(4, 1)
        {4, 20, 20}, // 4 + max(4, 16)
        {5, 7, 8},   // room enough: no reallocation
        {5, 2, 8},   // shrinking keeps the allocation
        {5, 0, 8},
    };
    for (const Row &row : rows) {
        Vector<int> v;
        for (unsigned i = 0; i < row.before; ++i)
            v.append(int(i) + 100);
        v.resize(row.resizeTo);
        SCOPED_TRACE(testing::Message() << row.before << " -> " << row.resizeTo);
        ASSERT_EQ(v.size(), row.resizeTo);
        EXPECT_EQ(v.capacity(), row.capacity);
        for (unsigned i = 0; i < row.resizeTo; ++i)
            EXPECT_EQ(v[int(i)], i < row.before ? int(i) + 100 : 0);
    }

    Vector<unsigned char> bytes;
    bytes.append(7);
    bytes.resize(4);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[3], 0);
    Vector<TkCore::String> strings;
    strings.resize(2);
    EXPECT_TRUE(strings[1].isNull());
}

TEST(Vector, CopiesAreExactAndIndependent)
{
    Vector<int> empty;
    Vector<int> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.size(), 0u);
    EXPECT_EQ(emptyCopy.capacity(), 0u);
    EXPECT_EQ(emptyCopy.data(), nullptr);

    Vector<int> v;
    for (int i = 0; i < 5; ++i)
        v.append(i);
    Vector<int> copy(v);
    EXPECT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy.capacity(), 5u); // a copy's capacity equals its size
    copy[0] = 42;
    EXPECT_EQ(v[0], 0);

    Vector<int> assigned;
    assigned.append(9);
    assigned = v;
    EXPECT_TRUE(std::equal(assigned.begin(), assigned.end(), v.begin(), v.end()));
    const auto &same = assigned;
    assigned = same; // self-assignment leaves it unchanged
    EXPECT_EQ(assigned.size(), 5u);
    EXPECT_EQ(assigned[4], 4);

    // Nested vectors copy deeply.
    Vector<Vector<int>> outer;
    outer.resize(2);
    outer[1].append(1);
    Vector<Vector<int>> outerCopy(outer);
    outerCopy[1][0] = 2;
    outerCopy[1].append(3);
    outerCopy[0].append(4);
    EXPECT_EQ(outer[1].size(), 1u);
    EXPECT_EQ(outer[1][0], 1);
    EXPECT_EQ(outer[0].size(), 0u);
}

TEST(Vector, RemoveKeepsOrder)
{
    Vector<TkCore::String> v;
    v.append("a");
    v.append("b");
    v.append("c");
    v.remove(0);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], "b");
    EXPECT_EQ(v.at(1), "c");
    v.remove(1);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], "b");
    EXPECT_EQ(v.capacity(), 4u);
}

TEST(Vector, ElementLifetimes)
{
    Tracked::alive = 0;
    {
        Vector<Tracked> v;
        for (int i = 0; i < 10; ++i)
            v.append(Tracked(i));
        EXPECT_EQ(Tracked::alive, 10);
        v.remove(3);
        EXPECT_EQ(Tracked::alive, 9);
        v.resize(4);
        EXPECT_EQ(Tracked::alive, 4);
        v.clear();
        EXPECT_EQ(Tracked::alive, 0);
        v.append(Tracked(1));
        Vector<Tracked> copy(v);
        copy = v;
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 0);

    // Pointer elements are never deleted by the vector.
    Pointee::alive = 0;
    std::vector<Pointee *> owned;
    {
        Vector<Pointee *> pointers;
        for (int i = 0; i < 3; ++i) {
            owned.push_back(new Pointee);
            pointers.append(owned.back());
        }
        pointers.clear();
        pointers.append(owned[0]);
    }
    EXPECT_EQ(Pointee::alive, 3);
    for (Pointee *p : owned)
        delete p;

    // Destroyed through the base type, a named subclass runs its own destructor too.
    NamedStrings::destroyed = 0;
    Vector<TkCore::String> *base = new NamedStrings;
    base->append("x");
    delete base;
    EXPECT_EQ(NamedStrings::destroyed, 1);
}

TEST(Vector, WorksWithStandardAlgorithms)
{
    Vector<int> v;
    for (int x : {5, 1, 4, 2, 3})
        v.append(x);
    Vector<int> sorted(v);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted[2], 3); // the median
    EXPECT_EQ(v[0], 5);
    EXPECT_NE(std::find(v.begin(), v.end(), 4), v.end());

    Vector<bool> flags;
    flags.resize(40);
    flags[33] = true;
    EXPECT_TRUE(flags.at(33));
    EXPECT_FALSE(flags.at(32));
}
