#include "toolkit/core/StringList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using TkCore::String;
using TkCore::StringList;

namespace
{

// Elements as texts, a null element shown as <null>.
std::vector<std::string> texts(const StringList &list)
{
    std::vector<std::string> out;
    for (const String &s : list)
        out.push_back(s.isNull() ? "<null>" : s.c_str());
    return out;
}

StringList listOf(std::initializer_list<const char *> items)
{
    StringList list;
    for (const char *item : items)
        list.append(String(item));
    return list;
}

} // namespace

TEST(StringList, SplitRunsOfSeparatorsCountAsOne)
{
    struct Row {
        const char *text;
        const char *delimiters;
        std::vector<std::string> fields;
    } rows[] = {
        {"a;b;;c", ";", {"a", "b", "c"}},
        {";;", ";", {}},
        {"abc", ";", {"abc"}},
        {",a,,b,", ",", {"a", "b"}},
        {"a, b", ", ", {"a", "b"}},
        {"", ";", {}},
        {"a;b", "", {"a;b"}},
        {"a;b", nullptr, {"a;b"}},
        {nullptr, ";", {}},
    };
    for (const auto &r : rows) {
        String source(r.text, String::EncodingLatin1);
        StringList list = source.split(r.delimiters);
        EXPECT_EQ(texts(list), r.fields) << (r.text ? r.text : "<null>");
        for (const String &field : list)
            EXPECT_EQ(field.encoding(), String::EncodingLatin1);
        // The source is not cut.
        if (r.text) {
            EXPECT_STREQ(source.c_str(), r.text);
        }
    }
    EXPECT_EQ(texts(String("a:b").split(':')), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(texts(String("a:b-c").split(String(":-"))), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(StringList, JoinSkipsSeparatorsUntilThereIsText)
{
    struct Row {
        std::vector<const char *> items;
        const char *separator;
        const char *expected; // nullptr: a null String
    } rows[] = {
        {{"", "a", "b"}, "-", "a-b"},
        {{}, "-", nullptr},
        {{"a", nullptr, "b"}, ",", "a,,b"},
        {{"a", ""}, ",", "a,"},
        {{nullptr, nullptr}, ",", nullptr},
        {{nullptr, "a"}, ",", "a"},
        {{"a", "b"}, nullptr, "ab"},
        {{"a", "b"}, "", "ab"},
        {{"x"}, "::", "x"},
    };
    for (const auto &r : rows) {
        StringList list;
        for (const char *item : r.items)
            list.append(String(item, String::EncodingUtf8));
        String joined = list.join(String(r.separator));
        if (r.expected) {
            EXPECT_STREQ(joined.c_str(), r.expected);
        } else {
            EXPECT_TRUE(joined.isNull()) << joined.c_str();
        }
        EXPECT_EQ(joined.encoding(), String::EncodingAscii);
    }
}

TEST(StringList, MidCountsNegativeStartFromTheEnd)
{
    const StringList list = listOf({"a", "b", "c"});
    struct Row {
        int start;
        std::vector<std::string> expected;
    } rows[] = {
        {0, {"a", "b", "c"}}, {1, {"b", "c"}}, {-1, {"c"}}, {-3, {"a", "b", "c"}}, {-4, {}}, {3, {}}, {9, {}},
    };
    for (const auto &r : rows)
        EXPECT_EQ(texts(list.mid(r.start)), r.expected) << r.start;
    EXPECT_TRUE(texts(StringList().mid(0)).empty());
}

TEST(StringList, ContainsAndSimilarity)
{
    StringList list = listOf({"Abc", nullptr, "AB12CE", "AB12CD"});
    struct Row {
        const char *text;
        bool contains;
        unsigned maxDistance;
        bool similar;
        const char *found; // nullptr: a null String
    } rows[] = {
        {"Abc", true, 0, true, "Abc"},       {"abc", false, 0, false, nullptr},
        {"abc", false, 1, true, "Abc"},      {"AB12CD", true, 1, true, "AB12CE"}, // list order, not the best match
        {"AB12CD", true, 0, true, "AB12CD"}, {nullptr, true, 100, false, nullptr},
        {"", false, 3, true, "Abc"},         {"zzzzzz", false, 2, false, nullptr},
    };
    for (const auto &r : rows) {
        String text(r.text);
        SCOPED_TRACE(r.text ? r.text : "<null>");
        EXPECT_EQ(list.contains(text), r.contains);
        EXPECT_EQ(list.containsSimilar(text, r.maxDistance), r.similar);
        String found = list.findSimilar(text, r.maxDistance);
        if (r.found) {
            EXPECT_STREQ(found.c_str(), r.found);
        } else {
            EXPECT_TRUE(found.isNull());
            EXPECT_EQ(found.encoding(), String::EncodingAscii);
        }
    }
    EXPECT_FALSE(StringList().contains(String()));
    StringList utf;
    utf.append(String("x", String::EncodingUtf8));
    EXPECT_EQ(utf.findSimilar(String("x"), 0).encoding(), String::EncodingUtf8);
}

TEST(StringList, CopiesAndBaseDestruction)
{
    StringList list = listOf({"a", nullptr, "c"});
    StringList copy(list);
    copy[0] = "changed";
    const StringList &alias = copy;
    copy = alias; // self-assignment keeps the contents
    EXPECT_EQ(texts(list), (std::vector<std::string>{"a", "<null>", "c"}));
    EXPECT_EQ(texts(copy), (std::vector<std::string>{"changed", "<null>", "c"}));
    // Destroyed through the base: the sanitizer build checks that every String goes.
    std::unique_ptr<TkCore::Vector<String>> base(new StringList(copy));
    EXPECT_EQ(base->size(), 3u);
    base.reset();
}
