#include "toolkit/system/JsonReader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TkCore::JSONInputSource;
using TkCore::JSONParseException;
using TkCore::JSONReader;
using TkCore::String;

namespace
{

std::string show(const String &s)
{
    return s.isNull() ? "null" : "'" + std::string(s.c_str()) + "'";
}

class RecordingHandler : public TkCore::JSONDefaultHandler
{
public:
    std::vector<std::string> lines;

    void startDocument() override { lines.push_back("startDocument"); }
    void endDocument() override { lines.push_back("endDocument"); }
    void startArray(const String &name) override { lines.push_back("startArray " + show(name)); }
    void endArray(const String &name) override { lines.push_back("endArray " + show(name)); }
    void startObject(const String &name) override { lines.push_back("startObject " + show(name)); }
    void endObject(const String &name) override { lines.push_back("endObject " + show(name)); }
    void keyValue(const String &key, const String &value) override
    {
        EXPECT_EQ(value.encoding(), String::EncodingAscii);
        lines.push_back("keyValue " + show(key) + " " + show(value));
    }
    void arrayValue(int index, const String &name, const String &value) override
    {
        lines.push_back("arrayValue " + std::to_string(index) + " " + show(name) + " " + show(value));
    }
    void fatalError(const JSONParseException &e) override
    {
        lines.push_back("fatal " + std::to_string(e.lineNumber()) + ":" + std::to_string(e.columnNumber()) + " " +
                        std::string(e.message().c_str()));
    }
};

struct ParseResult {
    bool ok;
    std::vector<std::string> lines;
};

ParseResult parseText(const std::string &text)
{
    String body(text.c_str(), String::EncodingUtf8);
    JSONInputSource source(body);
    RecordingHandler handler;
    JSONReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    bool ok = reader.parse(&source);
    return {ok, handler.lines};
}

// The lines between startDocument and the end, for rows that only care about the middle.
std::vector<std::string> wrap(std::vector<std::string> middle, bool ended = true)
{
    middle.insert(middle.begin(), "startDocument");
    if (ended)
        middle.push_back("endDocument");
    return middle;
}

} // namespace

TEST(JSONReader, TextsGiveTheirCallbacks)
{
    struct Row {
        const char *name;
        std::string text;
        bool ok;
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {
        {"string and bare members", R"({"version":"1.2","port":80})", true,
         wrap({"startObject null", "keyValue 'version' '1.2'", "keyValue 'port' '80'", "endObject null"})},
        {"nested object", R"({"a":{"b":"c"}})", true,
         wrap({"startObject null", "startObject 'a'", "keyValue 'b' 'c'", "endObject 'a'", "endObject null"})},
        {"array of objects", R"({"list":[{"x":"1"},{"x":"2"}]})", true,
         wrap({"startObject null", "startArray 'list'", "startObject null", "keyValue 'x' '1'", "endObject null",
               "startObject null", "keyValue 'x' '2'", "endObject null", "endArray 'list'", "endObject null"})},
        {"numbers and strings in an array", R"({"n":[1,"two",3]})", true,
         wrap({"startObject null", "startArray 'n'", "arrayValue 0 'n' '1'", "arrayValue 1 'n' 'two'",
               "arrayValue 2 'n' '3'", "endArray 'n'", "endObject null"})},
        {"arrays in an array", R"({"m":[[1,2],[3]]})", true,
         wrap({"startObject null", "startArray 'm'", "startArray 'm'", "arrayValue 0 'm' '1'", "arrayValue 1 'm' '2'",
               "endArray 'm'", "startArray 'm'", "arrayValue 0 'm' '3'", "endArray 'm'", "endArray 'm'",
               "endObject null"})},
        {"decimal, negative and literal elements", R"({"d":[1.5, -2, true, false, null, -1.25e-3 ]})", true,
         wrap({"startObject null", "startArray 'd'", "arrayValue 0 'd' '1.5'", "arrayValue 1 'd' '-2'",
               "arrayValue 2 'd' 'true'", "arrayValue 3 'd' 'false'", "arrayValue 4 'd' 'null'",
               "arrayValue 5 'd' '-1.25e-3'", "endArray 'd'", "endObject null"})},
        {"no colon, white space inside a bare value", R"({"a" true, "b": t r u e})", true,
         wrap({"startObject null", "keyValue 'a' 'true'", "keyValue 'b' 'true'", "endObject null"})},
        {"missing value before '}'", R"({"a":})", true,
         wrap({"startObject null", "keyValue 'a' null", "endObject null"})},
        {"empty key and empty string", R"({"":1,"e":""})", true,
         wrap({"startObject null", "keyValue '' '1'", "keyValue 'e' ''", "endObject null"})},
        {"escaped quote inside a string", R"({"s":"x\"y","k\"":"z"})", true,
         wrap({"startObject null", "keyValue 's' 'x\"y'", "keyValue 'k\"' 'z'", "endObject null"})},
        {"standard escapes", R"({"e":"a\\b\/c\n\t\r\b\f|\u00e9\u20AC\ud83d\ude00"})", true,
         wrap({"startObject null", "keyValue 'e' 'a\\b/c\n\t\r\b\f|\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80'",
               "endObject null"})},
        {"odd escapes", R"({"e":"\x|\u12|\ud800x|\udc00|\u0000"})", true,
         wrap({"startObject null", "keyValue 'e' '\\x|\\u12|\xEF\xBF\xBDx|\xEF\xBF\xBD|\xEF\xBF\xBD'",
               "endObject null"})},
        {"escaped strings in an array", R"(["a\"b", "\u0041"])", true,
         wrap({"startArray null", "arrayValue 0 null 'a\"b'", "arrayValue 1 null 'A'", "endArray null"})},
        {"top-level array", "[1,2]", true,
         wrap({"startArray null", "arrayValue 0 null '1'", "arrayValue 1 null '2'", "endArray null"})},
        {"commas are not required", R"({,"a":1,,"b":2,})", true,
         wrap({"startObject null", "keyValue 'a' '1'", "keyValue 'b' '2'", "endObject null"})},
        {"empty text", "", true, wrap({})},
        {"two objects", "{} \n {}", true,
         wrap({"startObject null", "endObject null", "startObject null", "endObject null"})},
        {"byte-order mark", "\xEF\xBB\xBF{}", false, wrap({"fatal 1:2 expecting attribute starting with \""}, false)},
        {"bare top-level value", "42", false, wrap({"fatal 1:2 expecting attribute starting with \""}, false)},
        {"stray byte in an object", R"({"s":"x\\"y"})", false,
         wrap({"startObject null", "keyValue 's' 'x\\'", "fatal 1:12 start tag is empty"}, false)},
        {"'}' inside an array", R"({"a":[1}])", false,
         wrap({"startObject null", "startArray 'a'", "arrayValue 0 'a' '1'",
               "fatal 1:9 expecting attribute starting with \""},
              false)},
        {"cut array", R"({"n":[1,2)", false,
         wrap({"startObject null", "startArray 'n'", "arrayValue 0 'n' '1'", "arrayValue 1 'n' '2'",
               "fatal 1:11 Unexpected end of file"},
              false)},
        {"cut object", R"({"a":1)", false, wrap({"startObject null", "fatal 1:8 Unexpected end of file"}, false)},
        {"cut key", R"({"ab)", false, wrap({"startObject null", "fatal 1:6 Unexpected end of file"}, false)},
        {"cut string value", R"({"a":"x)", false,
         wrap({"startObject null", "fatal 1:9 Unexpected end of file"}, false)},
        {"cut escape", "{\"a\":\"x\\", false, wrap({"startObject null", "fatal 1:10 Unexpected end of file"}, false)},
        {"cut after a nested object", "{\"a\":{}\n", false,
         wrap({"startObject null", "startObject 'a'", "endObject 'a'", "fatal 2:2 Unexpected end of file"}, false)},
    };
    for (const Row &row : rows) {
        ParseResult result = parseText(row.text);
        EXPECT_EQ(result.ok, row.ok) << row.name;
        EXPECT_EQ(result.lines, row.lines) << row.name;
    }
}

TEST(JSONReader, NestingDepthIsLimited)
{
    struct Row {
        const char *name;
        std::string text;
        bool ok;
    };
    const std::vector<Row> rows = {
        {"512 arrays", std::string(512, '[') + std::string(512, ']'), true},
        {"513 arrays", std::string(513, '[') + std::string(513, ']'), false},
        {"100000 open arrays", std::string(100000, '['), false},
        {"100000 nested members",
         [] {
             std::string s;
             for (int i = 0; i < 100000; ++i)
                 s += "{\"a\":";
             return s;
         }(),
         false},
        {"mixed, 512 deep",
         [] {
             std::string s;
             for (int i = 0; i < 256; ++i)
                 s += "{\"a\":[";
             for (int i = 0; i < 256; ++i)
                 s += "]}";
             return s;
         }(),
         true},
    };
    for (const Row &row : rows) {
        String body(row.text.c_str(), String::EncodingAscii);
        JSONInputSource source(body);
        TkCore::JSONDefaultHandler handler;
        JSONReader reader;
        reader.setContentHandler(&handler);
        EXPECT_EQ(reader.parse(&source), row.ok) << row.name;
        EXPECT_EQ(reader.lastMessage().isEmpty(), row.ok) << row.name;
    }
}

TEST(JSONReader, FailedReaderFailsEveryLaterParse)
{
    String bad("x"), good("{}");
    JSONInputSource badSource(bad), goodSource(good);
    RecordingHandler handler;
    JSONReader reader;
    reader.setContentHandler(&handler);
    EXPECT_FALSE(reader.parse(&badSource));
    EXPECT_EQ(std::string(reader.lastMessage().c_str()), "expecting attribute starting with \"");
    handler.lines.clear();
    EXPECT_FALSE(reader.parse(&goodSource));
    EXPECT_EQ(handler.lines, std::vector<std::string>{"startDocument"});
}

TEST(JSONReader, MissingSourceOrText)
{
    RecordingHandler handler;
    JSONReader reader;
    reader.setContentHandler(&handler);
    EXPECT_FALSE(reader.parse(nullptr));
    EXPECT_TRUE(handler.lines.empty());
    JSONInputSource noText;
    EXPECT_TRUE(reader.parse(&noText));
    EXPECT_EQ(handler.lines, (std::vector<std::string>{"startDocument", "endDocument"}));
}

TEST(JSONReader, InputSourceStepsBackAndStopsAtTheEnd)
{
    String text("a\nb");
    JSONInputSource source(text);
    EXPECT_EQ(source.next(), 'a');
    EXPECT_EQ(source.next(), '\n');
    EXPECT_EQ(source.lineNumber(), 2);
    EXPECT_EQ(source.columnNumber(), 1);
    EXPECT_EQ(source.next(), 'b');
    EXPECT_EQ(source.next(), '\0');
    EXPECT_EQ(source.next(), '\0');
    EXPECT_EQ(source.position(), 3);
    EXPECT_EQ(source.previous(), '\0');
    EXPECT_EQ(source.previous(), 'b');
    EXPECT_EQ(source.next(), 'b');
    source.reset();
    EXPECT_EQ(source.next(), 'a');
}

TEST(JSONObjectHandler, GathersMembersFlat)
{
    struct Row {
        const char *name;
        std::string text;
        bool ok;
        std::vector<std::pair<std::string, std::string>> values; // null shown as "null"
        bool error;
    };
    const std::vector<Row> rows = {
        {"nested member replaces", R"({"version":"1.2","sub":{"version":"2.0"}})", true, {{"version", "'2.0'"}}, false},
        {"arrays add nothing", R"({"flag":true,"list":["a","b"]})", true, {{"flag", "'true'"}}, false},
        {"keys differ by case", R"({"Key":"1","key":"2"})", true, {{"Key", "'1'"}, {"key", "'2'"}}, false},
        {"empty key", R"({"":"1","a":})", true, {{"", "'1'"}, {"a", "null"}}, false},
        {"error flag", "x", false, {}, true},
        {"cut text keeps what was read", R"({"a":"1","b":)", false, {{"a", "'1'"}}, true},
    };
    for (const Row &row : rows) {
        TvTest::LogCapture capture;
        String body(row.text.c_str());
        JSONInputSource source(body);
        TkCore::JSONObjectHandler handler;
        JSONReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        EXPECT_EQ(reader.parse(&source), row.ok) << row.name;
        EXPECT_EQ(handler.hasError(), row.error) << row.name;
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto &entry : handler.values())
            got.emplace_back(entry.first.c_str(), show(entry.second));
        EXPECT_EQ(got, row.values) << row.name;
    }
}

TEST(JSONObjectHandler, ErrorsAreLoggedAndFlagged)
{
    TvTest::LogCapture capture;
    String body("[1]x");
    JSONInputSource source(body);
    TkCore::JSONObjectHandler handler;
    JSONReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    EXPECT_FALSE(reader.parse(&source));
    EXPECT_TRUE(handler.hasError());
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, TkCore::LogLevelError);
    EXPECT_EQ(lines[0].text,
              "[JSONParser::DefaultHandler] Fatal error (line: 1, column: 5) : expecting attribute starting with \"");

    // error() flags as well; warning() only logs.
    TkCore::JSONObjectHandler other;
    other.warning(JSONParseException(2, 1, "w"));
    EXPECT_FALSE(other.hasError());
    other.error(JSONParseException(3, 4, "e"));
    EXPECT_TRUE(other.hasError());
    lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].level, TkCore::LogLevelWarning);
    EXPECT_EQ(lines[1].text, "[JSONParser::DefaultHandler] Warning (line: 1, column: 2) : w");
    EXPECT_EQ(lines[2].text, "[JSONParser::DefaultHandler] Error (line: 4, column: 3) : e");
}

TEST(JSONObjectHandler, SecondParseAddsToTheFirst)
{
    String first(R"({"a":"1","b":"2"})"), second(R"({"b":"3","c":"4"})");
    JSONInputSource s1(first), s2(second);
    TkCore::JSONObjectHandler handler;
    JSONReader r1, r2;
    r1.setContentHandler(&handler);
    r2.setContentHandler(&handler);
    ASSERT_TRUE(r1.parse(&s1));
    ASSERT_TRUE(r2.parse(&s2));
    EXPECT_EQ(handler.values().size(), 3u);
    EXPECT_EQ(std::string(handler.values()["b"].c_str()), "3");
}
