#include "toolkit/core/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

using TkCore::String;

namespace
{

constexpr int kAscii = String::EncodingAscii;
constexpr int kLatin1 = String::EncodingLatin1;
constexpr int kUtf8 = String::EncodingUtf8;

// Null is shown as <null> so that a null and an empty result differ in messages.
std::string show(const String &s)
{
    return s.isNull() ? std::string("<null>") : "'" + std::string(s.c_str()) + "'";
}

std::string expect(const char *text)
{
    return text ? "'" + std::string(text) + "'" : std::string("<null>");
}

struct DerivedRow {
    const char *what;
    std::function<String()> make;
    const char *expected; // nullptr: a null String
    int encoding;
};

void checkRows(const std::vector<DerivedRow> &rows)
{
    for (const auto &r : rows) {
        String s = r.make();
        EXPECT_EQ(show(s), expect(r.expected)) << r.what;
        EXPECT_EQ(s.encoding(), r.encoding) << r.what;
        EXPECT_EQ(s.length(), r.expected ? static_cast<int>(std::strlen(r.expected)) : 0) << r.what;
    }
}

} // namespace

TEST(String, NullAndEmptyAreDistinctStates)
{
    struct Row {
        const char *what;
        String s;
        bool null;
        const char *text;
        int encoding;
    } rows[] = {
        {"default", String(), true, nullptr, kAscii},
        {"encoding only", String(kUtf8), true, nullptr, kUtf8},
        {"empty raw text", String(""), false, "", kAscii},
        {"null raw text", String(static_cast<const char *>(nullptr), kLatin1), true, nullptr, kLatin1},
        {"one character", String('x', kLatin1), false, "x", kLatin1},
        {"zero character", String('\0'), false, "", kAscii},
        {"bounded", String("abcdef", 3, kUtf8), false, "abc", kUtf8},
        {"bounded past terminator", String("ab", 10, kAscii), false, "ab", kAscii},
        {"bounded negative", String("abcdef", -1, kAscii), false, "abcdef", kAscii},
        {"bounded zero", String("abc", 0, kAscii), false, "", kAscii},
        {"bounded null", String(nullptr, 4, kAscii), true, nullptr, kAscii},
        {"fromLatin1", String::fromLatin1("\xe9t\xe9"), false, "\xe9t\xe9", kLatin1},
        {"fromUtf8 null", String::fromUtf8(nullptr), true, nullptr, kUtf8},
        {"fromAscii", String::fromAscii("a"), false, "a", kAscii},
        {"adopt", String::adopt(strdup("heap"), kUtf8), false, "heap", kUtf8},
        {"adopt null", String::adopt(nullptr, kLatin1), true, nullptr, kLatin1},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(r.s.isNull(), r.null) << r.what;
        EXPECT_TRUE(r.null || r.s.c_str() != nullptr) << r.what;
        EXPECT_EQ(r.s.isEmpty(), r.text == nullptr || r.text[0] == '\0') << r.what;
        EXPECT_EQ(show(r.s), expect(r.text)) << r.what;
        EXPECT_EQ(r.s.encoding(), r.encoding) << r.what;
    }
}

TEST(String, DerivedCopies)
{
    const String abc("abc");
    const String latin("a.b.c", kLatin1);
    const String null;
    const String nullLatin(kLatin1);
    checkRows({
        {"left 5", [&] { return abc.left(5); }, "abc", kAscii},
        {"left -1", [&] { return abc.left(-1); }, "abc", kAscii},
        {"left 0", [&] { return abc.left(0); }, "", kAscii},
        {"left 2", [&] { return abc.left(2); }, "ab", kAscii},
        {"right 1", [&] { return abc.right(1); }, "c", kAscii},
        {"right 0", [&] { return abc.right(0); }, "", kAscii},
        {"right 9", [&] { return abc.right(9); }, "abc", kAscii},
        {"midFrom 3", [&] { return abc.midFrom(3); }, "", kAscii},
        {"midFrom 4", [&] { return abc.midFrom(4); }, "abc", kAscii},
        {"midFrom 0", [&] { return abc.midFrom(0); }, "abc", kAscii},
        {"midFrom 1", [&] { return abc.midFrom(1); }, "bc", kAscii},
        {"chopped 1", [&] { return abc.chopped(1); }, "ab", kAscii},
        {"chopped 3", [&] { return abc.chopped(3); }, "", kAscii},
        {"chopped 4", [&] { return abc.chopped(4); }, "abc", kAscii},
        {"mid 1,5", [&] { return abc.mid(1, 5); }, nullptr, kAscii},
        {"mid 1,-1", [&] { return abc.mid(1, -1); }, "bc", kAscii},
        {"mid 0,2", [&] { return abc.mid(0, 2); }, "ab", kAscii},
        {"mid 3,-1", [&] { return abc.mid(3, -1); }, "", kAscii},
        {"mid outside", [&] { return abc.mid(4, 1); }, nullptr, kAscii},
        {"mid negative position", [&] { return abc.mid(-1, 1); }, nullptr, kAscii},
        {"mid of empty", [&] { return String("").mid(0, 0); }, nullptr, kAscii},
        {"left of null", [&] { return nullLatin.left(2); }, nullptr, kLatin1},
        {"right of null", [&] { return nullLatin.right(2); }, nullptr, kLatin1},
        {"midFrom of null", [&] { return nullLatin.midFrom(1); }, nullptr, kLatin1},
        {"chopped of null", [&] { return nullLatin.chopped(1); }, nullptr, kLatin1},
        {"mid of null", [&] { return nullLatin.mid(0, -1); }, nullptr, kLatin1},
        {"unquoted", [] { return String("\"x\"", kUtf8).unquoted('"'); }, "x", kUtf8},
        {"unquoted two quotes", [] { return String("\"\"").unquoted('"'); }, "", kAscii},
        {"unquoted one quote", [] { return String("\"").unquoted('"'); }, "\"", kAscii},
        {"unquoted half", [] { return String("\"x").unquoted('"'); }, "\"x", kAscii},
        {"replace pattern", [&] { return latin.replace(".", "::"); }, "a::b::c", kAscii},
        {"replace absent", [] { return String("abc", kLatin1).replace("x", "y"); }, "abc", kLatin1},
        {"replace no rescan", [] { return String("aaaa").replace("aa", "a"); }, "aa", kAscii},
        {"replace growing", [] { return String("aba").replace("a", "aa"); }, "aabaa", kAscii},
        {"replace empty pattern", [&] { return latin.replace("", "x"); }, "a.b.c", kLatin1},
        {"replace null replacement", [&] { return latin.replace(".", nullptr); }, "abc", kAscii},
        {"replace in null", [&] { return nullLatin.replace("a", "b"); }, nullptr, kAscii},
        {"replace char", [&] { return latin.replace('.', '_'); }, "a_b_c", kLatin1},
        {"replace char by zero", [&] { return latin.replace('.', '\0'); }, "a", kLatin1},
        {"toUpper", [] { return String("aBc1\xe9z", kLatin1).toUpper(); }, "ABC1\xe9Z", kAscii},
        {"grouped mac", [] { return String("0011AABBCCDD").grouped(":", 2); }, "00:11:AA:BB:CC:DD", kAscii},
        {"grouped uneven", [] { return String("abcde", kUtf8).grouped('-', 2); }, "ab-cd-e", kAscii},
        {"grouped size 0", [] { return String("abcde").grouped(":", 0); }, "abcde", kAscii},
        {"separated", [] { return String("a1b2").separated(':', 1); }, "a:1:b:2", kAscii},
        {"grouped empty", [] { return String("").grouped(":", 2); }, nullptr, kAscii},
        {"grouped null", [&] { return nullLatin.grouped(":", 2); }, nullptr, kAscii},
        {"trimmed empty", [] { return String("").trimmed(); }, "", kAscii},
        {"trimmed blanks", [] { return String(" \t\r\n\v\f ").trimmed(); }, "", kAscii},
        {"trimmed inner kept", [] { return String("  a b \n", kUtf8).trimmed(); }, "a b", kUtf8},
        {"trimmed null", [&] { return nullLatin.trimmed(); }, nullptr, kLatin1},
        {"toHex", [] { return String("a\xff\x01", kUtf8).toHex(); }, "61FF01", kAscii},
        {"toHex empty", [] { return String("").toHex(); }, nullptr, kAscii},
        {"percentEscaped", [] { return String("a b%\x01\x1f\x7f\x80\xff").percentEscaped(); }, "a b%%01%1F\x7f%80%FF",
         kAscii},
        {"percentEscaped null", [&] { return null.percentEscaped(); }, nullptr, kAscii},
        {"between", [] { return String("<a>x</a><a>y</a>", kUtf8).between("<a>", "</a>"); }, "x", kAscii},
        {"between end before start", [] { return String("]x[y]").between("[", "]"); }, "y", kAscii},
        {"between missing end", [] { return String("<a>x").between("<a>", "</a>"); }, nullptr, kAscii},
        {"between null marker", [] { return String("<a>x").between(nullptr, "x"); }, nullptr, kAscii},
        {"between of null", [&] { return null.between("<", ">"); }, "", kAscii},
        {"withoutPrefixSuffix", [] { return String("[abc]", kUtf8).withoutPrefixSuffix("[", "]"); }, "abc", kUtf8},
        {"withoutPrefixSuffix unchecked", [] { return String("xabcy").withoutPrefixSuffix("[", "]"); }, "abc", kAscii},
        {"withoutPrefixSuffix too short", [] { return String("ab", kUtf8).withoutPrefixSuffix("a", "b"); }, "", kAscii},
        {"withoutPrefixSuffix nulls", [] { return String("ab", kUtf8).withoutPrefixSuffix(String(), String()); }, "ab",
         kUtf8},
        {"midBetween of null", [&] { return null.midBetween("a", "b"); }, "", kAscii},
        {"filled", [] { return String::filled(3, 'z'); }, "zzz", kAscii},
        {"filled 0", [] { return String::filled(0, 'z'); }, "", kAscii},
        {"filled negative", [] { return String::filled(-2, 'z'); }, "", kAscii},
        {"fill keeps encoding",
         [] {
             String s("old", kUtf8);
             s.fill(2, '-');
             return s;
         },
         "--", kUtf8},
    });
}

TEST(String, ConcatenationKeepsTheRightEncoding)
{
    const String x3("x", kUtf8);
    const String x2("x", kLatin1);
    const String null;
    const String nullLatin(kLatin1);
    checkRows({
        {"text + null", [&] { return x3 + null; }, "x", kUtf8},
        {"null + text", [&] { return null + x2; }, "x", kLatin1},
        {"text + text", [&] { return x3 + x2; }, "xx", kUtf8},
        {"null + null", [&] { return nullLatin + null; }, nullptr, kAscii},
        {"String + raw", [&] { return x2 + "y"; }, "xy", kLatin1},
        {"null String + raw", [&] { return nullLatin + "y"; }, "y", kAscii},
        {"String + null raw", [&] { return x2 + static_cast<const char *>(nullptr); }, "x", kLatin1},
        {"null String + null raw", [&] { return nullLatin + static_cast<const char *>(nullptr); }, nullptr, kAscii},
        {"raw + String", [&] { return "y" + x3; }, "yx", kUtf8},
        {"raw + null String", [&] { return "y" + nullLatin; }, "y", kAscii},
        {"null raw + String", [&] { return static_cast<const char *>(nullptr) + x3; }, nullptr, kUtf8},
        {"append to null copies",
         [] {
             String s(kLatin1);
             s.append(String("abc", kUtf8));
             return s;
         },
         "abc", kLatin1},
        {"append null changes nothing",
         [] {
             String s;
             s.append(static_cast<const char *>(nullptr));
             s += String();
             return s;
         },
         nullptr, kAscii},
        {"append empty to null",
         [] {
             String s;
             s += "";
             return s;
         },
         "", kAscii},
        {"append characters",
         [] {
             String s;
             s += 'a';
             s.append('b');
             return s;
         },
         "ab", kAscii},
    });
}

TEST(String, SelfReferenceIsSafe)
{
    String s("abc", kUtf8);
    s += s;
    EXPECT_EQ(show(s), "'abcabc'");
    s.append(s.c_str() + 3);
    EXPECT_EQ(show(s), "'abcabcabc'");
    const String &alias = s;
    s = alias;
    EXPECT_EQ(show(s), "'abcabcabc'");
    EXPECT_EQ(s.encoding(), kUtf8);
    s = s.c_str() + 6;
    EXPECT_EQ(show(s), "'abc'");
    EXPECT_EQ(s.encoding(), kAscii);
    s.setEncoding(kLatin1);
    s.assign(s.c_str() + 1, 1);
    EXPECT_EQ(show(s), "'b'");
    EXPECT_EQ(s.encoding(), kLatin1);
    s.sprintf("%s-%s", s.c_str(), s.c_str());
    EXPECT_EQ(show(s), "'b-b'");
    EXPECT_EQ(s.encoding(), kAscii);
    s.assign(nullptr, 3);
    EXPECT_TRUE(s.isNull());
    String moved(std::move(s));
    EXPECT_TRUE(moved.isNull());
    String t("t");
    moved = std::move(t);
    EXPECT_EQ(show(moved), "'t'");
}

TEST(String, AtCountsFromEitherEnd)
{
    String s("abc");
    struct Row {
        int position;
        char expected;
    } rows[] = {{0, 'a'}, {2, 'c'}, {-1, 'c'}, {-3, 'a'}, {3, '\0'}, {-4, '\0'}};
    for (const auto &r : rows)
        EXPECT_EQ(s.at(r.position), r.expected) << r.position;
    EXPECT_EQ(String().at(0), '\0');
}

TEST(String, SearchAndPrefixTests)
{
    const String ct("Content-Type");
    const String null;
    struct Row {
        const char *what;
        int actual;
        int expected;
    } rows[] = {
        {"indexOf exact", ct.indexOf("Type"), 8},
        {"indexOf case counts", ct.indexOf("type"), -1},
        {"indexOf folded", ct.indexOf("type", true), 8},
        {"indexOf String", ct.indexOf(String("-")), 7},
        {"indexOf empty", ct.indexOf(""), 0},
        {"indexOf longer", ct.indexOf("Content-Type-X", true), -1},
        {"indexOf null pattern", ct.indexOf(static_cast<const char *>(nullptr)), -1},
        {"indexOf in null", null.indexOf("a"), -1},
        {"contains", ct.contains("tent"), 1},
        {"contains folded", ct.contains("CONTENT", true), 1},
        {"contains char", ct.contains('-'), 1},
        {"contains char folded", ct.contains('t', false) && ct.contains('C', true), 1},
        {"contains empty", ct.contains(""), 1},
        {"contains in empty", String("").contains(""), 1},
        {"contains in null", null.contains(""), 0},
        {"contains null pattern", ct.contains(String()), 0},
        {"startsWith folded", String("AbC").startsWith("ab"), 1},
        {"startsWith String", String("AbC").startsWith(String("ABC")), 1},
        {"startsWith longer", String("AbC").startsWith("abcd"), 0},
        {"startsWith empty", String("AbC").startsWith(""), 1},
        {"startsWith null prefix", String("AbC").startsWith(static_cast<const char *>(nullptr)), 0},
        {"startsWith on null", null.startsWith(""), 0},
        {"endsWith folded", String("file.JPG").endsWith(".jpg"), 1},
        {"endsWith longer", String("jpg").endsWith(".jpg"), 0},
        {"endsWith null", String("jpg").endsWith(String()), 0},
        {"endsWith on null", null.endsWith("x"), 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.actual, r.expected) << r.what;
}

TEST(String, ComparisonIsTotalWithNullFirst)
{
    const char *const none = nullptr;
    struct Row {
        String a, b;
        bool equal, equalNoCase;
        int order;
    } rows[] = {
        {String(), String(kUtf8), true, true, 0},
        {String(), String(""), false, false, -1},
        {String(""), String("a"), false, false, -1},
        {String("AbC"), String("abc"), false, true, -1},
        {String("abc"), String("abc", kLatin1), true, true, 0},
        {String("ab"), String("abc"), false, false, -1},
        {String("a"), String("\xff"), false, false, -1},
        {String("b"), String(), false, false, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(show(r.a) + " vs " + show(r.b));
        EXPECT_EQ(r.a == r.b, r.equal);
        EXPECT_EQ(r.a != r.b, !r.equal);
        EXPECT_EQ(r.a.equalsIgnoreCase(r.b), r.equalNoCase);
        EXPECT_EQ(r.a.equalsIgnoreCase(r.b.c_str()), r.equalNoCase);
        EXPECT_EQ(r.a == r.b.c_str(), r.equal);
        EXPECT_EQ(r.a.compare(r.b), r.order);
        EXPECT_EQ(r.a < r.b, r.order < 0);
        EXPECT_EQ(r.a <= r.b, r.order <= 0);
        EXPECT_EQ(r.a > r.b, r.order > 0);
        EXPECT_EQ(r.a >= r.b, r.order >= 0);
        EXPECT_EQ(r.b.compare(r.a), -r.order);
    }
    EXPECT_TRUE(String() == none);
    EXPECT_FALSE(String("") == none);
    EXPECT_TRUE(String("ab") != "abc");

    // As map keys: null, then empty, then byte order.
    std::vector<String> keys = {String("b"), String(), String("\x80"), String(""), String("a"), String("B")};
    std::map<String, int> map;
    for (size_t i = 0; i < keys.size(); ++i)
        map[keys[i]] = static_cast<int>(i);
    std::vector<std::string> order;
    for (const auto &kv : map)
        order.push_back(show(kv.first));
    EXPECT_EQ(order, (std::vector<std::string>{"<null>", "''", "'B'", "'a'", "'b'", "'\x80'"}));
    EXPECT_EQ(map[String()], 1);
}

TEST(String, EditDistanceAndSimilarity)
{
    struct Row {
        const char *a, *b;
        unsigned distance;
    } rows[] = {
        {"kitten", "mitts", 3}, {"", "abc", 3},      {"abc", "abc", 0},       {"ABC", "abc", 3},
        {nullptr, "ab", 2},     {"flaw", "lawn", 2}, {"AB12CD", "AB12CE", 1},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(String::editDistance(r.a, r.b), r.distance) << expect(r.a) << " " << expect(r.b);
        EXPECT_EQ(String::editDistance(r.b, r.a), r.distance) << expect(r.a) << " " << expect(r.b);
    }
    EXPECT_TRUE(String("kitten").isSimilar(String("mitts"), 3));
    EXPECT_FALSE(String("kitten").isSimilar(String("mitts"), 2));
    EXPECT_FALSE(String().isSimilar(String(), 10));
    EXPECT_FALSE(String("a").isSimilar(String(), 10));
}

TEST(String, EncodingNames)
{
    struct Row {
        const char *name;
        int tag;
    } rows[] = {{"ascii", 1}, {"latin1", 2}, {"utf8", 3}, {"UTF8", 0}, {"utf-8", 0}, {"", 0}, {nullptr, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(String::encodingFromName(String(r.name)), r.tag) << expect(r.name);
    const char *names[] = {"unknown", "ascii", "latin1", "utf8", "unknown"};
    for (int tag = 0; tag <= 4; ++tag) {
        EXPECT_EQ(show(String::encodingName(tag)), expect(names[tag]));
        EXPECT_EQ(String::encodingName(tag).encoding(), kAscii);
    }
    String s("abc", kUtf8);
    s.setEncoding(42);
    EXPECT_EQ(s.encoding(), 42);
    EXPECT_EQ(show(s.left(1)), "'a'");
    EXPECT_EQ(s.left(1).encoding(), 42);
}

TEST(String, TrimInPlace)
{
    struct Row {
        const char *in, *out;
    } rows[] = {{"  a b\t", "a b"}, {"\r\n", ""}, {"", ""}, {"x", "x"}, {nullptr, nullptr}};
    for (const auto &r : rows) {
        String s(r.in, kLatin1);
        s.trim();
        EXPECT_EQ(show(s), expect(r.out));
        EXPECT_EQ(s.encoding(), kLatin1);
        s += "!";
        EXPECT_EQ(show(s), r.out ? expect((std::string(r.out) + "!").c_str()) : "'!'");
    }
}

TEST(String, LongAppendsKeepEveryByte)
{
    std::string chunk(1460, '\0');
    for (size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>('a' + i % 26);
    String s;
    std::string expected;
    while (expected.size() < (1u << 20)) {
        s.append(chunk.c_str());
        s += 'z';
        expected += chunk;
        expected += 'z';
    }
    ASSERT_EQ(s.length(), static_cast<int>(expected.size()));
    EXPECT_TRUE(s == expected.c_str());
    String copy(s);
    EXPECT_TRUE(copy == s);
}

// Numbers are written and read the same way whatever the process locale is.
class StringNumbers : public testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << GetParam();
        if (std::string(GetParam()) != "C") {
            char probe[16];
            std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
            ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_P(StringNumbers, IntegerParsingKeeps32BitSemantics)
{
    enum Kind { Int, UInt, Long, ULong, LongLong, ULongLong };
    struct Row {
        Kind kind;
        const char *text;
        int base;
        const char *value;
        bool ok;
    } rows[] = {
        {Int, "42 ", 10, "-1", false},
        {Int, " 42", 10, "42", true},
        {Int, "\t\n+7", 10, "7", true},
        {Int, "", 10, "-1", false},
        {Int, nullptr, 10, "-1", false},
        {Int, "-", 10, "-1", false},
        {Int, " ", 10, "-1", false},
        {Int, "1.5", 10, "-1", false},
        {Int, "12a", 10, "-1", false},
        {Int, "ff", 16, "255", true},
        {Int, "0x1A", 16, "26", true},
        {Int, "-0X10", 16, "-16", true},
        {Int, "0x", 16, "-1", false},
        {Int, "0x1A", 10, "-1", false},
        {Int, "2147483647", 10, "2147483647", true},
        {Int, "2147483648", 10, "2147483647", true},
        {Int, "-2147483648", 10, "-2147483648", true},
        {Int, "-2147483649", 10, "-2147483648", true},
        {Int, "99999999999999999999999999", 10, "2147483647", true},
        {Int, "010", 0, "8", true},
        {UInt, "", 10, "0", false},
        {UInt, "-1", 10, "4294967295", true},
        {UInt, "4294967295", 10, "4294967295", true},
        {UInt, "4294967296", 10, "4294967295", true},
        {UInt, "-4294967296", 10, "4294967295", true},
        {UInt, "FFFFFFFF", 16, "4294967295", true},
        {UInt, "x", 10, "0", false},
        {Long, "3000000000", 10, "2147483647", true},
        {Long, "-3000000000", 10, "-2147483648", true},
        {Long, "12 ", 10, "0", false},
        {ULong, "4294967296", 10, "4294967295", true},
        {ULong, "-2", 10, "4294967294", true},
        {LongLong, "9223372036854775807", 10, "9223372036854775807", true},
        {LongLong, "9223372036854775808", 10, "9223372036854775807", true},
        {LongLong, "-9223372036854775808", 10, "-9223372036854775808", true},
        {LongLong, "-99999999999999999999", 10, "-9223372036854775808", true},
        {LongLong, "3000000000", 10, "3000000000", true},
        {LongLong, "junk", 10, "0", false},
        {ULongLong, "18446744073709551615", 10, "18446744073709551615", true},
        {ULongLong, "18446744073709551616", 10, "18446744073709551615", true},
        {ULongLong, "-1", 10, "18446744073709551615", true},
        {ULongLong, "0x", 16, "0", false},
    };
    for (const auto &r : rows) {
        String s(r.text);
        bool ok = !r.ok;
        std::string value;
        switch (r.kind) {
        case Int:
            value = std::to_string(s.toInt(&ok, r.base));
            break;
        case UInt:
            value = std::to_string(s.toUInt(&ok, r.base));
            break;
        case Long:
            value = std::to_string(s.toLong(&ok, r.base));
            break;
        case ULong:
            value = std::to_string(s.toULong(&ok, r.base));
            break;
        case LongLong:
            value = std::to_string(s.toLongLong(&ok, r.base));
            break;
        case ULongLong:
            value = std::to_string(s.toULongLong(&ok, r.base));
            break;
        }
        EXPECT_EQ(value, r.value) << "kind " << r.kind << " " << expect(r.text) << " base " << r.base;
        EXPECT_EQ(ok, r.ok) << "kind " << r.kind << " " << expect(r.text) << " base " << r.base;
    }
    // The flag is optional.
    EXPECT_EQ(String("5").toInt(), 5);
}

TEST_P(StringNumbers, DoubleParsingAcceptsCommaAndPoint)
{
    struct Row {
        const char *text;
        bool plain;
        double value;
        bool ok;
    } rows[] = {
        {"1,5", false, 1.5, true},    {"1.5", false, 1.5, true},    {"1,234.5", false, 0.0, false},
        {"", false, 0.0, false},      {nullptr, false, 0.0, false}, {" 2.25", false, 2.25, true},
        {"2.25 ", false, 0.0, false}, {"-0,5", false, -0.5, true},  {"1e3", false, 1000.0, true},
        {"abc", false, 0.0, false},   {"1,5", true, 0.0, false},    {"1.5", true, 1.5, true},
        {"-7", true, -7.0, true},     {"7.", true, 7.0, true},      {".", true, 0.0, false},
    };
    for (const auto &r : rows) {
        String s(r.text);
        bool ok = !r.ok;
        double v = r.plain ? s.toDoublePlain(&ok) : s.toDouble(&ok);
        EXPECT_EQ(v, r.value) << expect(r.text) << (r.plain ? " plain" : "");
        EXPECT_EQ(ok, r.ok) << expect(r.text) << (r.plain ? " plain" : "");
    }
}

TEST_P(StringNumbers, NumbersAndFormatsUseAPoint)
{
    struct Row {
        const char *what;
        String actual;
        const char *expected;
    } rows[] = {
        {"int min", String::number(std::numeric_limits<int>::min()), "-2147483648"},
        {"unsigned max", String::number(std::numeric_limits<unsigned>::max()), "4294967295"},
        {"long", String::number(-5L), "-5"},
        {"unsigned long", String::number(7UL), "7"},
        {"int64 min", String::number(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"uint64 max", String::number(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {"long long", String::number(-12LL), "-12"},
        {"0.5 precision 2", String::number(0.5, 2), "0.50"},
        {"0.5 general", String::number(0.5, -1), "0.5"},
        {"0.5 default", String::number(0.5), "0.5"},
        {"general large", String::number(1234567.0), "1.23457e+06"},
        {"general small", String::number(0.0001), "0.0001"},
        {"general whole", String::number(100.0), "100"},
        {"precision 0", String::number(2.5, 0), "2"},
        {"negative", String::number(-1.75, 1), "-1.8"},
        {"format", String::format("%d-%s-%.2f", 3, "x", 1.5), "3-x-1.50"},
        {"format empty", String::format("%s", ""), nullptr},
        {"sprintf", String().sprintf("%g", 0.25), "0.25"},
        {"sprintf empty", String("old").sprintf("%s", ""), nullptr},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(show(r.actual), expect(r.expected)) << r.what;
        EXPECT_EQ(r.actual.encoding(), kAscii) << r.what;
    }
}

TEST_P(StringNumbers, DoubleTextIsNeverCut)
{
    // Beyond 29 characters the whole text is still written.
    String big = String::number(1e300, 2);
    ASSERT_EQ(big.length(), 304);
    EXPECT_TRUE(big.startsWith("1000000000000000052504760255204420248704468"));
    EXPECT_TRUE(big.endsWith(".00"));
    String tiny = String::number(-1e-300, 310);
    EXPECT_EQ(tiny.length(), 313);
    EXPECT_TRUE(tiny.startsWith("-0.000"));
    EXPECT_EQ(String::number(std::numeric_limits<double>::max(), 0).length(), 309);
    // A huge precision is bounded instead of exhausting memory.
    EXPECT_LT(String::number(1.0, 1 << 30).length(), 10000);
    EXPECT_EQ(show(String::number(std::numeric_limits<double>::infinity())), "'inf'");
}

INSTANTIATE_TEST_SUITE_P(Locales, StringNumbers, testing::Values("C", "fr_FR.UTF-8"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param) == "C" ? std::string("C") : std::string("French");
                         });

TEST(String, NullStringIsSafeEverywhere)
{
    const String n(kLatin1);
    EXPECT_EQ(n.length(), 0);
    EXPECT_EQ(n.c_str(), nullptr);
    EXPECT_TRUE(n.isEmpty());
    EXPECT_TRUE(n.toUpper().isNull());
    EXPECT_TRUE(n.toHex().isNull());
    EXPECT_TRUE(n.unquoted('"').isNull());
    EXPECT_TRUE(n.replace('a', 'b').isNull());
    EXPECT_FALSE(n.contains('a'));
    EXPECT_FALSE(n.equalsIgnoreCase("a"));
    EXPECT_TRUE(n.equalsIgnoreCase(static_cast<const char *>(nullptr)));
    EXPECT_EQ(n.toDouble(), 0.0);
    EXPECT_EQ(n.toULongLong(), 0u);
    EXPECT_EQ(n.split(',').size(), 0u);
    String m(n);
    m.trim();
    EXPECT_TRUE(m.isNull());
    m = n;
    EXPECT_TRUE(m.isNull());
    EXPECT_EQ(m.encoding(), kLatin1);
    m = static_cast<const char *>(nullptr);
    EXPECT_TRUE(m.isNull());
    EXPECT_EQ(m.encoding(), kAscii);
}
