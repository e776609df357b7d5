#include "toolkit/core/List.h"
#include "toolkit/core/Map.h"
#include "toolkit/core/Queue.h"
#include "toolkit/core/Stack.h"
#include "toolkit/core/String.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using TkCore::String;

namespace
{

struct Frame {
    static int alive;
    int id;
    explicit Frame(int i) : id(i) { ++alive; }
    ~Frame() { --alive; }
};
int Frame::alive = 0;

std::vector<String> keysOf(const TkCore::Map<String, String> &map)
{
    std::vector<String> keys;
    for (const auto &pair : map)
        keys.push_back(pair.first);
    return keys;
}

} // namespace

TEST(Map, WalksInByteOrderWithNullKeyFirst)
{
    TkCore::Map<String, String> map;
    map["b"] = "2";
    map["A"] = "1";
    map["a"] = "3";
    map[""] = "empty";
    map[String()] = "null";
    const std::vector<String> keys = keysOf(map);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_TRUE(keys[0].isNull());
    EXPECT_FALSE(keys[1].isNull());
    EXPECT_TRUE(keys[1].isEmpty());
    EXPECT_EQ(keys[2], "A");
    EXPECT_EQ(keys[3], "a");
    EXPECT_EQ(keys[4], "b");
    EXPECT_EQ(map[String()], "null");
    EXPECT_EQ(map[""], "empty");
    // Bytes compare unsigned.
    map["\xC3\xA9"] = "e-acute";
    EXPECT_EQ(keysOf(map).back(), "\xC3\xA9");
}

TEST(Map, IndexAddsFindDoesNot)
{
    TkCore::Map<String, String> map;
    map["k"] = "v";
    map["k"] = "w"; // replaces
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.find("absent"), map.end());
    EXPECT_EQ(map.size(), 1u);
    EXPECT_TRUE(map["absent"].isNull()); // reading through [] adds a value without text
    EXPECT_EQ(map.size(), 2u);
    ASSERT_NE(map.find("k"), map.end());
    EXPECT_EQ(map.find("k")->second, "w");

    TkCore::Map<String, int> counts;
    EXPECT_EQ(counts["x"], 0);
    counts["x"] += 2;
    TkCore::Map<String, int> copy(counts);
    copy["x"] = 5;
    EXPECT_EQ(counts["x"], 2);

    // Removing during a walk continues with the next larger key.
    for (const char *k : {"a", "b", "c", "d"})
        counts[k] = 1;
    for (auto it = counts.begin(); it != counts.end();)
        it = (it->first == "b" || it->first == "d") ? counts.remove(it) : std::next(it);
    std::vector<String> left;
    for (const auto &pair : counts)
        left.push_back(pair.first);
    EXPECT_EQ(left, (std::vector<String>{"a", "c", "x"}));
}

TEST(List, RemoveDuringWalkAndAssignment)
{
    TkCore::List<int> list;
    for (int i = 0; i < 5; ++i)
        list.append(i);
    std::vector<int> visited;
    for (auto it = list.begin(); it != list.end();) {
        visited.push_back(*it);
        it = list.remove(it);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(list.isEmpty());

    // Assignment replaces contents whatever the sizes.
    struct Row {
        std::vector<int> target, source;
    };
    const Row rows[] = {{{1, 2, 3}, {7}}, {{1}, {7, 8, 9}}, {{}, {4}}, {{5, 6}, {}}};
    for (const Row &row : rows) {
        TkCore::List<int> target, source;
        for (int v : row.target)
            target.append(v);
        for (int v : row.source)
            source.append(v);
        target = source;
        EXPECT_EQ(std::vector<int>(target.begin(), target.end()), row.source);
    }

    // Pointer elements survive the list.
    Frame::alive = 0;
    std::vector<std::unique_ptr<Frame>> frames;
    {
        TkCore::List<Frame *> pointers;
        for (int i = 0; i < 3; ++i) {
            frames.push_back(std::make_unique<Frame>(i));
            pointers.append(frames.back().get());
        }
        TkCore::List<Frame *> copy(pointers);
        copy.clear();
    }
    EXPECT_EQ(Frame::alive, 3);
}

TEST(QueueStack, FifoAndLifoOrder)
{
    Frame::alive = 0;
    std::vector<std::unique_ptr<Frame>> frames;
    TkCore::Queue<Frame *> queue;
    TkCore::Stack<Frame *> stack;
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_TRUE(stack.isEmpty());
    for (int i = 0; i < 1000; ++i) {
        frames.push_back(std::make_unique<Frame>(i));
        queue.enqueue(frames.back().get());
        stack.push(frames.back().get());
    }
    std::vector<int> fromQueue, fromStack;
    while (!queue.isEmpty()) {
        fromQueue.push_back(queue.head()->id);
        queue.dequeue();
    }
    while (!stack.isEmpty()) {
        fromStack.push_back(stack.top()->id);
        stack.pop();
    }
    ASSERT_EQ(fromQueue.size(), 1000u);
    ASSERT_EQ(fromStack.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(fromQueue[i], i);
        EXPECT_EQ(fromStack[i], 999 - i);
    }
    EXPECT_EQ(Frame::alive, 1000); // neither container deleted a frame

    // Stable references at the ends: the element under top() stays where it is.
    TkCore::Stack<String> names;
    names.push("outer");
    String &outer = names.top();
    for (int i = 0; i < 10000; ++i)
        names.push("inner");
    for (int i = 0; i < 10000; ++i)
        names.pop();
    EXPECT_EQ(&names.top(), &outer);
    names.top() = "renamed";
    EXPECT_EQ(outer, "renamed");
}
