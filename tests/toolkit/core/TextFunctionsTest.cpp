#include "toolkit/core/TextFunctions.h"
#include "FrenchLocale.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct FreeDeleter {
    void operator()(void *p) const { TkCore::memFree(p); }
};
using Text = std::unique_ptr<char, FreeDeleter>;

std::string textOf(const char *p)
{
    return p ? "'" + std::string(p) + "'" : std::string("<null>");
}

} // namespace

// An empty format is one of the cases.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
TEST(TextFunctions, NewTexts)
{
    const std::string padded = std::string(299, '0') + "7";
    struct Row {
        const char *what;
        std::function<char *()> make;
        const char *expected;
    } rows[] = {
        {"copy 3", [] { return TkCore::strCopyN("abcdef", 3); }, "abc"},
        {"copy 10", [] { return TkCore::strCopyN("abcdef", 10); }, "abcdef"},
        {"copy -1", [] { return TkCore::strCopyN("abcdef", -1); }, "abcdef"},
        {"copy 0", [] { return TkCore::strCopyN("abcdef", 0); }, ""},
        {"copy empty", [] { return TkCore::strCopyN("", 4); }, ""},
        {"copy null", [] { return TkCore::strCopyN(nullptr, 4); }, nullptr},
        {"concat", [] { return TkCore::strConcat("a", "", "bc", "d", nullptr); }, "abcd"},
        {"concat one", [] { return TkCore::strConcat("a", nullptr); }, "a"},
        {"concat null first", [] { return TkCore::strConcat(nullptr, "x", nullptr); }, nullptr},
        {"escape", [] { return TkCore::strEscape("a;b", ";,", '#'); }, "a#;b"},
        {"escape every", [] { return TkCore::strEscape(";,x,", ";,", '\\'); }, "\\;\\,x\\,"},
        {"escape empty", [] { return TkCore::strEscape("", ";", '#'); }, ""},
        {"escape null", [] { return TkCore::strEscape(nullptr, ";", '#'); }, nullptr},
        {"format", [] { return TkCore::strFormat("%s=%d", "k", 12); }, "k=12"},
        {"format empty argument", [] { return TkCore::strFormat("%s", ""); }, nullptr},
        {"format empty", [] { return TkCore::strFormat(""); }, nullptr},
        {"format long", [] { return TkCore::strFormat("%0300d", 7); }, padded.c_str()},
        {"trimmed copy", [] { return TkCore::strTrimmedCopy(" \t a b \r\n"); }, "a b"},
        {"trimmed blanks", [] { return TkCore::strTrimmedCopy(" \t \t"); }, ""},
        {"trimmed null", [] { return TkCore::strTrimmedCopy(nullptr); }, nullptr},
    };
    for (const auto &r : rows) {
        Text t(r.make());
        EXPECT_EQ(textOf(t.get()), textOf(r.expected)) << r.what;
    }
}

#pragma GCC diagnostic pop

TEST(TextFunctions, FormatWritesAPointInAnyLocale)
{
    FrenchLocale french;
    ASSERT_TRUE(french.active());
    Text t(TkCore::strFormat("%.2f|%g", 1.5, 0.25));
    EXPECT_EQ(textOf(t.get()), "'1.50|0.25'");
    // The caller's own formatting still follows its locale afterwards.
    char probe[8];
    std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
}

TEST(TextFunctions, InPlaceEdits)
{
    struct Row {
        const char *what;
        const char *in;
        std::function<void(char *)> edit;
        const char *out;
    } rows[] = {
        {"replace 3", "a.b.c", [](char *t) { TkCore::strReplaceChar(t, 3, '.', '_'); }, "a_b.c"},
        {"replace all", "a.b.c", [](char *t) { TkCore::strReplaceChar(t, -1, '.', '_'); }, "a_b_c"},
        {"replace past end", "a.b", [](char *t) { TkCore::strReplaceChar(t, 50, '.', '_'); }, "a_b"},
        {"trim", "  x y\t\n", [](char *t) { TkCore::strTrim(t); }, "x y"},
        {"trim empty", "", [](char *t) { TkCore::strTrim(t); }, ""},
        {"trim blanks", " \v\f ", [](char *t) { TkCore::strTrim(t); }, ""},
        {"remove spaces", " a b\tc ", [](char *t) { TkCore::strRemoveSpaces(t); }, "ab\tc"},
    };
    for (const auto &r : rows) {
        std::vector<char> buffer(r.in, r.in + std::strlen(r.in) + 1);
        r.edit(buffer.data());
        EXPECT_STREQ(buffer.data(), r.out) << r.what;
    }
    // Null texts are ignored.
    TkCore::strTrim(nullptr);
    TkCore::strRemoveSpaces(nullptr);
    TkCore::strReplaceChar(nullptr, -1, 'a', 'b');
}

TEST(TextFunctions, SearchAndCount)
{
    const char *ct = "Content-Type";
    EXPECT_EQ(TkCore::strFindNoCase(ct, "type"), ct + 8);
    EXPECT_EQ(TkCore::strFindNoCase(ct, "CONTENT"), ct);
    EXPECT_EQ(TkCore::strFindNoCase(ct, ""), ct);
    EXPECT_EQ(TkCore::strFindNoCase(ct, "types"), nullptr);
    EXPECT_EQ(TkCore::strFindNoCase(nullptr, "a"), nullptr);
    EXPECT_EQ(TkCore::strFindNoCase(ct, nullptr), nullptr);
    EXPECT_EQ(TkCore::strCountChar("a,b,,c", ','), 3);
    EXPECT_EQ(TkCore::strCountChar("abc", 'x'), 0);
    EXPECT_EQ(TkCore::strCountChar(nullptr, 'x'), 0);
}

TEST(TextFunctions, TokeniserSkipsEmptyTokens)
{
    struct Row {
        const char *text;
        const char *delimiters;
        std::vector<std::string> tokens;
    } rows[] = {
        {"a,,b,", ",", {"a", "b"}},
        {",,", ",", {}},
        {"", ",", {}},
        {"one", ",", {"one"}},
        {"k=v; x=y", "; =", {"k", "v", "x", "y"}},
    };
    for (const auto &r : rows) {
        std::vector<char> buffer(r.text, r.text + std::strlen(r.text) + 1);
        std::vector<std::string> tokens;
        char *next = nullptr;
        for (char *t = TkCore::strtokR(buffer.data(), r.delimiters, &next); t;
             t = TkCore::strtokR(nullptr, r.delimiters, &next))
            tokens.push_back(t);
        EXPECT_EQ(tokens, r.tokens) << r.text;
        // Once exhausted it stays exhausted.
        EXPECT_EQ(TkCore::strtokR(nullptr, r.delimiters, &next), nullptr) << r.text;
    }
    char *unset = nullptr;
    EXPECT_EQ(TkCore::strtokR(nullptr, ",", &unset), nullptr);
}

TEST(TextFunctions, WideText)
{
    std::unique_ptr<wchar_t, FreeDeleter> w(TkCore::strToWide("abc"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::wstring(w.get()), L"abc");
    EXPECT_EQ(TkCore::strToWide(nullptr), nullptr);
}

TEST(TextFunctions, FilesByUtf8Path)
{
    TvTest::TempDir dir;
    const std::string name = dir.write("\xc3\xa9t\xc3\xa9 \xe6\x96\x87\xe4\xbb\xb6.txt", std::string("h\0llo", 5));
    const std::string empty = dir.write("empty", "");

    FILE *f = nullptr;
    ASSERT_EQ(TkCore::fopenWide(&f, name.c_str(), "rb"), 0);
    ASSERT_NE(f, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof(buffer), f), 5u);
    std::fclose(f);
    EXPECT_EQ(std::string(buffer, 5), std::string("h\0llo", 5));

    f = reinterpret_cast<FILE *>(0x1);
    EXPECT_EQ(TkCore::fopenWide(&f, dir.file("missing").c_str(), "rb"), -1);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(TkCore::fsopenWide(nullptr, name.c_str(), "rb", 0), -1);
    ASSERT_EQ(TkCore::fsopenWide(&f, dir.file("new \xc3\xa9.log").c_str(), "ab", 0x20), 0);
    std::fputs("x", f);
    std::fclose(f);

    struct Row {
        std::string path;
        bool exists;
        int32_t size;
        int read; // readFile's result
    } rows[] = {
        {name, true, 5, 5},
        {empty, true, 0, 0},
        {dir.file("new \xc3\xa9.log"), true, 1, 1},
        {dir.path(), true, -1, -1}, // a folder: size not checked
        {dir.file("missing"), false, 0, -1},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(TkCore::fileExists(r.path.c_str()), r.exists) << r.path;
        if (r.size >= 0) {
            EXPECT_EQ(TkCore::fileSize(r.path.c_str()), r.size) << r.path;
        }
        char *out = reinterpret_cast<char *>(0x1);
        int n = TkCore::readFile(r.path.c_str(), &out);
        EXPECT_EQ(n, r.read) << r.path;
        if (n < 0) {
            EXPECT_EQ(out, reinterpret_cast<char *>(0x1)) << r.path;
            continue;
        }
        Text block(out);
        EXPECT_EQ(block.get()[n], '\0');
    }
    EXPECT_EQ(TkCore::readFile(name.c_str(), nullptr), -1);
    EXPECT_FALSE(TkCore::fileExists(nullptr));
    EXPECT_EQ(TkCore::fileSize(nullptr), 0);
}

TEST(TextFunctions, Numbers)
{
    struct Rounding {
        double x;
        double halfUp;
        float halfAway;
    } rows[] = {{2.5, 3.0, 3.0f}, {-2.5, -2.0, -3.0f}, {1.49, 1.0, 1.0f}, {-0.4, 0.0, 0.0f}, {0.0, 0.0, 0.0f}};
    for (const auto &r : rows) {
        EXPECT_EQ(TkCore::nearestHalfUp(r.x), r.halfUp) << r.x;
        EXPECT_EQ(TkCore::nearestHalfAway(static_cast<float>(r.x)), r.halfAway) << r.x;
    }
    EXPECT_TRUE(TkCore::fuzzyEqual(1.0f, 1.0f + 1e-8f));
    EXPECT_FALSE(TkCore::fuzzyEqual(1.0f, 1.0f + 1e-6f));
    EXPECT_TRUE(TkCore::fuzzyEqual(0.1 + 0.2, 0.30000000000000004));
    EXPECT_FALSE(TkCore::fuzzyEqual(1.0, 1.0 + 1e-15));

    struct Distance {
        int x1, y1, x2, y2;
        double expected;
    } distances[] = {
        {0, 0, 3, 4, 5.0},
        {-3, -4, 0, 0, 5.0},
        {0, 0, 0, 0, 0.0},
        // Far apart: the squares do not fit 32 bits and are still exact.
        {-2000000000, 0, 2000000000, 0, 4000000000.0},
        {0, 0, 60000, 80000, 100000.0},
    };
    for (const auto &d : distances)
        EXPECT_DOUBLE_EQ(TkCore::distance(d.x1, d.y1, d.x2, d.y2), d.expected) << d.x1 << "," << d.y1;
}

TEST(TextFunctions, BeepOnlyLogsAtDebugLevel)
{
    TvTest::LogCapture cap;
    TkCore::beep(0, 880, 200);
    auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, TkCore::LogLevelDebug);
    EXPECT_NE(lines[0].text.find("880"), std::string::npos);
}
