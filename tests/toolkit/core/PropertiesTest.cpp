#include "toolkit/core/Properties.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using TkCore::Properties;
using TkCore::PropertiesLoadParams;
using TkCore::String;

namespace
{

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairsOf(const Properties &p)
{
    Pairs out;
    for (const auto &pair : p)
        out.emplace_back(std::string(pair.first.c_str(), pair.first.length()),
                         std::string(pair.second.c_str() ? pair.second.c_str() : "", pair.second.length()));
    return out;
}

PropertiesLoadParams options(char separator, bool multiLine, bool percent)
{
    PropertiesLoadParams params(separator);
    params.multiLineValues = multiLine;
    params.percentDecoding = percent;
    return params;
}

// Accepts only keys starting with "net." when bit 1 of the filter is set.
class FilteredProperties : public Properties
{
public:
    bool acceptKey(int filter, const String &key) const override { return (filter & 1) == 0 || key.startsWith("net."); }
};

} // namespace

TEST(Properties, LoadTextForms)
{
    struct Row {
        const char *what;
        std::string text;
        PropertiesLoadParams params;
        Pairs expected;
    };
    const PropertiesLoadParams plain;
    const Row rows[] = {
        {"comments, bare keys, separator first, spaces kept, CR LF",
         "a=1\nb\n#c=3\n=x\n  d = 4 \r\n",
         plain,
         {{"  d ", " 4 "}, {"=x", ""}, {"a", "1"}, {"b", ""}}},
        {"last duplicate wins", "a=1\na=2", plain, {{"a", "2"}}},
        {"only the first separator ends the key", "k=v=w", plain, {{"k", "v=w"}}},
        {"hash inside a key or value", "k#=v#\n #x=y", plain, {{" #x", "y"}, {"k#", "v#"}}},
        {"CR never counted: runs start at the first byte", "a\rb=c\rd\r\n", plain, {{"a\r", "c\r"}}},
        {"CR LF and LF give the same pairs", "x=1\r\ny=2\r\n", plain, {{"x", "1"}, {"y", "2"}}},
        {"empty key dropped", "\n\r\n\n=\n", plain, {{"=", ""}}},
        {"zero byte cuts key and value", std::string("a\0b=c\0d\ne=f", 11), plain, {{"a", "c"}, {"e", "f"}}},
        {"colon separator", "Content-Length: 42", PropertiesLoadParams(':'), {{"Content-Length", " 42"}}},
        {"multi-line values", "a=1\n2\n\n3\nb=4", options('=', true, false), {{"a", "1\n2\n\n3"}, {"b", "4"}}},
        {"multi-line before any pair", "x\na=1", options('=', true, false), {{"a", "1"}}},
        {"multi-line keeps CR", "a=1\r\n2\r\n", options('=', true, false), {{"a", "1\r\n2\r"}}},
        {"multi-line over comment", "a=1\n#c\n2", options('=', true, false), {{"a", "1\n#c\n2"}}},
        {"percent decoding",
         "a=50%25\nb=x%3Dy\nc=100%\nd=%4\ne=%41%zz\nf=%0a",
         options('=', false, true),
         {{"a", "50%"}, {"b", "x=y"}, {"c", "100%"}, {"d", "%4"}, {"e", "A"}, {"f", "\n"}}},
        {"keys never decoded", "%41=%41", options('=', false, true), {{"%41", "A"}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Properties p;
        EXPECT_TRUE(p.load(row.text.data(), int(row.text.size()), String::EncodingUtf8, row.params));
        EXPECT_EQ(pairsOf(p), row.expected);
        if (!p.isEmpty()) {
            EXPECT_EQ(p.begin()->first.encoding(), String::EncodingUtf8);
        }
        // Loading the same text again changes nothing.
        p.load(row.text.data(), int(row.text.size()), String::EncodingUtf8, row.params);
        EXPECT_EQ(pairsOf(p), row.expected);
    }
}

TEST(Properties, LoadVariantsAndFilters)
{
    Properties p;
    EXPECT_TRUE(p.loadFromText(nullptr));
    EXPECT_TRUE(p.load(nullptr, 5, 1));
    EXPECT_TRUE(p.load("a=1", -3, 1));
    EXPECT_TRUE(p.isEmpty());

    EXPECT_TRUE(p.loadFromText("a=1\nb=2"));
    EXPECT_TRUE(p.load("c=3xyz", 3, 1)); // the length ends the text
    EXPECT_TRUE(p.loadFromString(String("d;4", String::EncodingLatin1), PropertiesLoadParams(';')));
    EXPECT_EQ(pairsOf(p), (Pairs{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}));
    EXPECT_EQ(p.find("d")->second.encoding(), String::EncodingLatin1);

    FilteredProperties filtered;
    filtered.load("net.ip=1\nother=2", 16, 1, String::EncodingAscii);
    EXPECT_EQ(pairsOf(filtered), (Pairs{{"net.ip", "1"}}));
    filtered.load("net.ip=1\nother=2", 16, 0, String::EncodingAscii);
    EXPECT_EQ(pairsOf(filtered), (Pairs{{"net.ip", "1"}, {"other", "2"}}));
}

TEST(Properties, TypedValues)
{
    Properties p;
    p.loadFromText("int=42\nbad=12abc\nneg=-7\nempty=\nbool=true\nBool=True\none=1\n"
                   "comma=1,5\npoint=2.25\nword=abc\nzero=0\n");
    struct IntRow {
        const char *key;
        int32_t expected;
    };
    const IntRow ints[] = {{"int", 42}, {"bad", -1}, {"neg", -7}, {"empty", 9}, {"absent", 9}, {"word", -1}};
    for (const IntRow &row : ints)
        EXPECT_EQ(p.getInt(row.key, 9), row.expected) << row.key;

    struct BoolRow {
        const char *key;
        bool defaultValue, expected;
    };
    const BoolRow bools[] = {{"bool", false, true}, {"Bool", true, false},  {"one", true, false},
                             {"empty", true, true}, {"absent", true, true}, {"absent", false, false}};
    for (const BoolRow &row : bools)
        EXPECT_EQ(p.getBool(row.key, row.defaultValue), row.expected) << row.key;

    EXPECT_DOUBLE_EQ(p.getDouble("comma", 0), 1.5);
    EXPECT_DOUBLE_EQ(p.getDouble("point", 0), 2.25);
    EXPECT_DOUBLE_EQ(p.getDouble("word", 3), 0.0);
    EXPECT_DOUBLE_EQ(p.getDouble("absent", 3), 3.0);

    EXPECT_TRUE(p.isPositiveInt("int"));
    EXPECT_FALSE(p.isPositiveInt("neg"));
    EXPECT_FALSE(p.isPositiveInt("zero"));
    EXPECT_FALSE(p.isPositiveInt("bad"));
    EXPECT_FALSE(p.isPositiveInt("absent"));
    EXPECT_EQ(p.getString("word"), "abc");
    EXPECT_EQ(p.getString("empty", "dflt"), "dflt");

    Properties s;
    s.setInt("i", -2147483647 - 1);
    s.setUInt("u", 4294967295u);
    s.setLong("l", -5);
    s.setULong("ul", 7);
    s.setInt64("i64", -9223372036854775807LL - 1);
    s.setUInt64("u64", 18446744073709551615ULL);
    s.setBool("b", false);
    s.setChar("c", 'Z');
    s.setDouble("d1", 0.5);
    s.setDouble("d2", 1e20);
    s.setString("str", "text");
    s.setString("str", String("over", String::EncodingUtf8)); // replaces, encoding 1
    EXPECT_EQ(pairsOf(s), (Pairs{{"b", "false"},
                                 {"c", "Z"},
                                 {"d1", "0.5"},
                                 {"d2", "1e+20"},
                                 {"i", "-2147483648"},
                                 {"i64", "-9223372036854775808"},
                                 {"l", "-5"},
                                 {"str", "over"},
                                 {"u", "4294967295"},
                                 {"u64", "18446744073709551615"},
                                 {"ul", "7"}}));
    EXPECT_EQ(s.find("str")->second.encoding(), String::EncodingAscii);
}

TEST(Properties, TextFormRoundTrip)
{
    Properties p;
    EXPECT_TRUE(p.toText(true).isNull());
    p.setString("b", "2");
    p.setString("a", "x=y\n");
    EXPECT_EQ(std::string(p.toText(true).c_str()), "a=x%3Dy%0A\nb=2\n");
    EXPECT_EQ(std::string(p.toText(false).c_str()), "a=x=y\n\nb=2\n");
    EXPECT_EQ(p.toText(true).encoding(), String::EncodingAscii);

    p.setString("c", "50%\r\n=");
    Properties back;
    PropertiesLoadParams decode;
    decode.percentDecoding = true;
    back.loadFromString(p.toText(true), decode);
    EXPECT_EQ(pairsOf(back), pairsOf(p));

    struct Row {
        const char *plain, *encoded;
    };
    const Row rows[] = {{"", ""}, {"abc", "abc"}, {"%=\r\n", "%25%3D%0D%0A"}, {"a b#:", "a b#:"}};
    for (const Row &row : rows) {
        EXPECT_EQ(Properties::percentEncoded(row.plain), row.encoded);
        EXPECT_EQ(Properties::percentDecoded(row.encoded), row.plain);
    }
    EXPECT_TRUE(Properties::percentEncoded(String()).isNull());
    EXPECT_EQ(Properties::percentDecoded("ab%00cd"), "ab");
    EXPECT_EQ(Properties::percentEncoded(String("=", String::EncodingUtf8)).encoding(), String::EncodingUtf8);
    for (int c = 0; c < 256; ++c) {
        const bool expected = c == '\n' || c == '\r' || c == '%' || c == '=';
        EXPECT_EQ(Properties::needsPercentEncoding(char(c)), expected) << c;
    }
}

TEST(Properties, KeySetsIgnoreCase)
{
    Properties p;
    p.loadFromText("device.events.count=2\nDevice.Events[0].type=x\ndevice.name=cam\nother.NAME=y\n");
    const Properties events = p.subset("DEVICE.EVENTS");
    EXPECT_EQ(pairsOf(events), (Pairs{{"Device.Events[0].type", "x"}, {"device.events.count", "2"}}));

    Properties copy(p);
    copy.removeKeysStartingWith("DEVICE.events");
    EXPECT_EQ(pairsOf(copy), (Pairs{{"device.name", "cam"}, {"other.NAME", "y"}}));
    copy.removeKeysEndingWith(".name");
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(p.size(), 4u); // the source keeps its pairs

    Properties extra;
    extra.loadFromText("device.name=new\nz=1\n");
    p.merge(extra);
    p.merge(p);
    EXPECT_EQ(p.getString("device.name"), "new");
    EXPECT_EQ(p.size(), 5u);
}

TEST(Properties, DumpMasksCredentials)
{
    Properties p;
    p.loadFromText("device.user=admin\ndevice.password=hunter2\nsettings.ftp.Passwd=pw\n"
                   "api.secretToken=s3\nlicense.KEY=abc\nempty.password=\n");
    p.setString(std::string(300, 'k').c_str(), "v");
    TvTest::LogCapture capture;
    p.dump();
    const std::vector<std::string> expected = {
        "api.secretToken=********", "device.password=********", "device.user=admin",           "empty.password=",
        std::string(255, 'k'),      "license.KEY=********",     "settings.ftp.Passwd=********"};
    EXPECT_EQ(capture.texts(), expected);
    for (const auto &line : capture.lines())
        EXPECT_EQ(line.level, 4);
}
