/*
 * Feeds short documents to the callback-driven XML reader and compares the recorded callbacks with
 * expected sequences. A source wraps a String, the reader is given its handlers before parse(),
 * and a recording handler turns what it receives into lines of text plus lists of encoding tags.
 * Besides the callback order, the tests pin down which problems end a parse, where they are
 * reported, how a declared encoding relabels Strings, what the default handler logs, and how UTF-8
 * bytes become Latin-1.
 */
#include "toolkit/system/XmlReader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "support/TestText.h"

using TkCore::String;
using TkCore::XmlAttributes;
using TkCore::XmlInputSource;
using TkCore::XmlParseException;
using TkCore::XmlReader;

namespace
{

using TvTest::show;

// Turns every callback into one line; error lines leave out the position
// unless positions are asked for.
class RecordingHandler : public TkCore::XmlDefaultHandler
{
public:
    std::vector<std::string> lines;
    bool withPositions = false;
    // Encoding tags of every name and text handed over, and of attribute values.
    std::vector<int> nameTags;
    std::vector<int> valueTags;

    void startDocument() override { lines.push_back("startDocument"); }
    void endDocument() override { lines.push_back("endDocument"); }
    void startElement(const String &prefix, const String &localName, const String &qName,
                      const XmlAttributes &attributes) override
    {
        // Null parts print as (null), so an unprefixed element reads "start (null) a a" and cannot
        // be confused with one whose prefix is empty.
        std::string line = "start " + show(prefix) + " " + show(localName) + " " + show(qName);
        for (int i = 0; i < attributes.count(); ++i) {
            line += " [" + show(attributes.qName(i)) + "," + show(attributes.prefix(i)) + "," +
                    show(attributes.localName(i)) + "=" + show(attributes.value(i)) + "]";
            // Kept apart from the name tags because the two differ: under a UTF-8 declaration
            // names carry the UTF-8 tag while attribute values keep the ASCII one.
            valueTags.push_back(attributes.value(i).encoding());
        }
        // Start names and character texts add to this list, end names and comments do not, so <a
        // b="c">t</a> leaves exactly two entries.
        nameTags.push_back(qName.encoding());
        lines.push_back(line);
    }
    void endElement(const String &prefix, const String &localName, const String &qName) override
    {
        lines.push_back("end " + show(prefix) + " " + show(localName) + " " + show(qName));
    }
    void characters(const String &text) override
    {
        nameTags.push_back(text.encoding());
        lines.push_back("chars " + show(text));
    }
    void comment(const String &text) override { lines.push_back("comment " + show(text)); }
    void warning(const XmlParseException &e) override { lines.push_back("warning " + where(e) + show(e.message())); }
    void error(const XmlParseException &e) override { lines.push_back("error " + where(e) + show(e.message())); }
    void fatalError(const XmlParseException &e) override { lines.push_back("fatal " + where(e) + show(e.message())); }

private:
    // Gives line before column with a closing space, such as "3:7 ", or nothing, which lets most
    // tables ignore where a problem was found.
    std::string where(const XmlParseException &e) const
    {
        return withPositions ? std::to_string(e.lineNumber()) + ":" + std::to_string(e.columnNumber()) + " " : "";
    }
};

struct ParseResult {
    bool ok;
    std::vector<std::string> lines;
};

// Runs one parse with a fresh reader, since a failed reader would spoil the rows after it. The
// recorded lines are copied into the result because the handler ends with this call. The text
// passes through c_str(), so it would end at an embedded NUL.
ParseResult parseText(const std::string &text, bool lexical = true)
{
    String body(text.c_str(), TkCore::String::EncodingUtf8);
    XmlInputSource source(body);
    RecordingHandler handler;
    XmlReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    if (lexical)
        reader.setLexicalHandler(&handler);
    bool ok = reader.parse(&source);
    return {ok, handler.lines};
}

// Covers a declaration, a comment, a prefixed root, padded text and two self-closing tags. The
// line breaks between tags must give no character callbacks, and "  ready  " must arrive as
// "ready".
const char ExampleDocument[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!-- status -->\n"
                               "<tt:Root xmlns:tt=\"urn:x\">\n"
                               "<Item id=\"1\" name=\"a b\">  ready  </Item>\n"
                               "<Empty/>\n"
                               "<Flag on=\"true\"/>\n"
                               "</tt:Root>\n";

} // namespace

TEST(XmlReader, ExampleDocumentGivesTheCallbackSequence)
{
    for (bool lexical : {true, false}) {
        String body(ExampleDocument, String::EncodingAscii);
        XmlInputSource source(body);
        RecordingHandler handler;
        XmlReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        if (lexical)
            reader.setLexicalHandler(&handler);
        ASSERT_TRUE(reader.parse(&source));

        // A self-closing tag gives a start and an end line, just as a written pair does. The
        // namespace declaration is listed as an ordinary attribute of the root.
        std::vector<std::string> expected = {
            "startDocument",
            "start tt Root tt:Root [xmlns:tt,xmlns,tt=urn:x]",
            "start (null) Item Item [id,(null),(null)=1] [name,(null),(null)=a b]",
            "chars ready",
            "end (null) Item Item",
            "start (null) Empty Empty",
            "end (null) Empty Empty",
            "start (null) Flag Flag [on,(null),(null)=true]",
            "end (null) Flag Flag",
            "end tt Root tt:Root",
            "endDocument",
        };
        // Comments reach only a lexical handler.
        if (lexical)
            expected.insert(expected.begin() + 1, "comment status");
        // With a lexical handler the comment sits at index 1, after startDocument and before the
        // root, as it does in the text. Without one the rest of the sequence must be unchanged.
        EXPECT_EQ(handler.lines, expected) << "lexical " << lexical;
        // Version, encoding name and encoding tag are read back from the source, not the reader:
        // the parse stores there what the declaration said. The body was tagged ASCII, so the
        // UTF-8 tag can come from nowhere else.
        EXPECT_EQ(show(source.version()), "1.0");
        EXPECT_EQ(show(source.encodingName()), "UTF-8");
        EXPECT_EQ(source.encoding(), String::EncodingUtf8);
        // Names and texts carry the declared encoding, attribute values always tag 1.
        for (int tag : handler.nameTags)
            EXPECT_EQ(tag, String::EncodingUtf8);
        for (int tag : handler.valueTags)
            EXPECT_EQ(tag, String::EncodingAscii);
        EXPECT_FALSE(reader.hasFailed());
    }
}

TEST(XmlReader, DocumentsGiveTheirCallbacks)
{
    struct Row {
        const char *name;
        const char *text;
        bool ok;
        std::vector<std::string> lines;
    };
    // Tag balance plays no part in the result: an element left open or a stray </c> still gives
    // true. What fails is input that ends inside a construct, or text with no '<' after it, as in
    // "<a/> tail". Faulty attributes are reported and dropped before the element starts, so <a b
    // c=d e="1"/> gives two errors and then a start with e alone. Elements split names differently
    // from attributes: "a:b:c" gives a and b here, where an attribute would get null parts.
    const std::vector<Row> rows = {
        {"empty text", "", true, {"startDocument", "endDocument"}},
        {"white space only", " \t\r\n ", true, {"startDocument", "endDocument"}},
        {"lone '<' at the end", "<a><", true, {"startDocument", "start (null) a a", "endDocument"}},
        {"text after the last element",
         "<a/> tail",
         false,
         {"startDocument", "start (null) a a", "end (null) a a", "fatal Unexpected end of file"}},
        {"entity reference as written",
         "<a>x &amp; y</a>",
         true,
         {"startDocument", "start (null) a a", "chars x &amp; y", "end (null) a a", "endDocument"}},
        {"white space between tags",
         "<a> \n\t </a>",
         true,
         {"startDocument", "start (null) a a", "end (null) a a", "endDocument"}},
        {"inner white space kept",
         "<a>\n one\n two \n</a>",
         true,
         {"startDocument", "start (null) a a", "chars one\n two", "end (null) a a", "endDocument"}},
        {"two roots and a stray end tag",
         "<a></a><b/></c>",
         true,
         {"startDocument", "start (null) a a", "end (null) a a", "start (null) b b", "end (null) b b", "end (null) c c",
          "endDocument"}},
        {"single-quoted value",
         "<a b='1' c=\"it's\"/>",
         true,
         {"startDocument", "start (null) a a [b,(null),(null)=1] [c,(null),(null)=it's]", "end (null) a a",
          "endDocument"}},
        {"'>' inside quoted values",
         "<a b=\"x>y\" c='p>q'>t</a>",
         true,
         {"startDocument", "start (null) a a [b,(null),(null)=x>y] [c,(null),(null)=p>q]", "chars t", "end (null) a a",
          "endDocument"}},
        {"'=' runs in values kept",
         "<a v=\"YWI=\" w=\"a==b\" u=\"==\"/>",
         true,
         {"startDocument", "start (null) a a [v,(null),(null)=YWI=] [w,(null),(null)=a==b] [u,(null),(null)===]",
          "end (null) a a", "endDocument"}},
        {"white space inside a value kept",
         "<a v=\" x  y \"/>",
         true,
         {"startDocument", "start (null) a a [v,(null),(null)= x  y ]", "end (null) a a", "endDocument"}},
        {"attribute problems",
         "<a b c=d e=\"1\"/>",
         true,
         {"startDocument", "error Attribute has no value", "error Attribute value has no quote",
          "start (null) a a [e,(null),(null)=1]", "end (null) a a", "endDocument"}},
        {"empty start tag",
         "< >x</x>",
         true,
         {"startDocument", "error start tag is empty", "chars x", "end (null) x x", "endDocument"}},
        {"empty end tag",
         "<a></ >",
         true,
         {"startDocument", "start (null) a a", "error End tag is empty", "endDocument"}},
        {"names with several ':'",
         "<a:b:c/><:d/>",
         true,
         {"startDocument", "start a b a:b:c", "end a b a:b:c", "start (null) d :d", "end (null) d :d", "endDocument"}},
        {"DOCTYPE with an internal subset",
         "<!DOCTYPE a [<!ENTITY x \"y>\"> <!-- ] don't > -->]>\n<a>t</a>",
         true,
         {"startDocument", "start (null) a a", "chars t", "end (null) a a", "endDocument"}},
        {"DOCTYPE without a comment afterwards",
         "<!DOCTYPE html>\n<html><p>x</p></html>",
         true,
         {"startDocument", "start (null) html html", "start (null) p p", "chars x", "end (null) p p",
          "end (null) html html", "endDocument"}},
        {"CDATA section",
         "<a><![CDATA[ <b>&</b> ]]></a>",
         true,
         {"startDocument", "start (null) a a", "chars <b>&</b>", "end (null) a a", "endDocument"}},
        {"comment with a stray '--'",
         "<!-- a -- b --->",
         true,
         {"startDocument", "error Expected char '>' after two '-'", "error Expected char '>' after two '-'",
          "comment a --b", "endDocument"}},
        {"empty comment", "<!---->", true, {"startDocument", "endDocument"}},
        {"badly quoted declaration values",
         "<?xml version=1.0 encoding=UTF-8?><a/>",
         true,
         {"startDocument", "error Double quote not found at end of version value",
          "error Double quote not found at end of encoding value", "start (null) a a", "end (null) a a",
          "endDocument"}},
        {"cut inside a start tag", "<a b=\"1\"", false, {"startDocument", "fatal Unexpected end of file"}},
        {"cut inside a quoted value", "<a b=\"1>2</a>", false, {"startDocument", "fatal Unexpected end of file"}},
        {"cut inside an end tag",
         "<a></a",
         false,
         {"startDocument", "start (null) a a", "fatal Unexpected end of file"}},
        {"cut inside a comment", "<!-- x -", false, {"startDocument", "fatal Unexpected end of file"}},
        {"cut inside a CDATA section", "<![CDATA[x]]", false, {"startDocument", "fatal Unexpected end of file"}},
        {"cut inside a declaration",
         "<?xml version=\"1.0\"?",
         false,
         {"startDocument", "fatal Unexpected end of file"}},
        {"cut inside a DOCTYPE", "<!DOCTYPE a [ <a/>", false, {"startDocument", "fatal Unexpected end of file"}},
    };
    for (const Row &row : rows) {
        // Lexical reporting is left on, so the rows also see comments. An empty one gives no
        // callback, and a DOCTYPE leaves no line whatever its subset holds.
        ParseResult result = parseText(row.text);
        EXPECT_EQ(result.ok, row.ok) << row.name;
        EXPECT_EQ(result.lines, row.lines) << row.name;
    }
}

TEST(XmlReader, DeclaredEncodingLabelsLaterStrings)
{
    struct Row {
        const char *encoding;
        // The plain numbers are the encoding tags: 3 for UTF-8, 2 for Latin-1 and 1 for ASCII. The
        // first two names match in either case, and "windows-1252" ends up with tag 1.
        int tag;
    } rows[] = {{"UTF-8", 3}, {"utf-8", 3}, {"iso-8859-1", 2}, {"ISO-8859-1", 2}, {"windows-1252", 1}};
    for (const Row &row : rows) {
        // Single quotes and a line break between the two declaration values are used on purpose:
        // both must be accepted, as the double-quoted form on one line is.
        std::string text = std::string("<?xml version='1.0'\n encoding='") + row.encoding + "'?><a b=\"c\">t</a>";
        // The body starts with the UTF-8 tag, so the rows expecting 2 or 1 show that the
        // declaration overrides it.
        String body(text.c_str(), String::EncodingUtf8);
        XmlInputSource source(body);
        RecordingHandler handler;
        XmlReader reader;
        reader.setContentHandler(&handler);
        ASSERT_TRUE(reader.parse(&source)) << row.encoding;
        EXPECT_EQ(source.encoding(), row.tag) << row.encoding;
        // The name is kept exactly as written, although its case is ignored when the tag is
        // chosen.
        EXPECT_EQ(show(source.encodingName()), row.encoding);
        // One entry comes from the start of a and one from its text. The size is asserted first
        // because the indexing below would otherwise run past the vector.
        ASSERT_EQ(handler.nameTags.size(), 2u);
        EXPECT_EQ(handler.nameTags[0], row.tag);
        EXPECT_EQ(handler.nameTags[1], row.tag);
        ASSERT_EQ(handler.valueTags.size(), 1u);
        EXPECT_EQ(handler.valueTags[0], String::EncodingAscii);
    }
    // Without a declaration the source String's tag stays in force.
    String latin("<a>t</a>", String::EncodingLatin1);
    XmlInputSource source(latin);
    RecordingHandler handler;
    XmlReader reader;
    reader.setContentHandler(&handler);
    ASSERT_TRUE(reader.parse(&source));
    EXPECT_EQ(handler.nameTags, (std::vector<int>{2, 2}));
}

TEST(XmlReader, ProblemsCarryLineAndColumn)
{
    // Columns count from 1, and an error points one past the last character of its tag. In "  </
    // >" the '>' is in column 6, which gives 3:7; in "<c d/>" it is again in column 6, which gives
    // 4:7. The cut "<e" is reported at 5:4, two past the 'e' in column 2.
    String body("<a>\n<b>\n  </ >\n<c d/>\n<e", String::EncodingAscii);
    XmlInputSource source(body);
    RecordingHandler handler;
    handler.withPositions = true;
    XmlReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    // The two errors before it do not stop the parse; the input ending inside "<e" does. No
    // endDocument line follows a fatal error.
    EXPECT_FALSE(reader.parse(&source));
    std::vector<std::string> expected = {
        "startDocument",
        "start (null) a a",
        "start (null) b b",
        "error 3:7 End tag is empty",
        "error 4:7 Attribute has no value",
        "start (null) c c",
        "end (null) c c",
        "fatal 5:4 Unexpected end of file",
    };
    EXPECT_EQ(handler.lines, expected);
    EXPECT_EQ(show(reader.lastMessage()), "Unexpected end of file");
}

TEST(XmlReader, FailedReaderFailsEveryLaterParse)
{
    String bad("<a", String::EncodingAscii);
    String good("<a/>", String::EncodingAscii);
    XmlInputSource badSource(bad);
    XmlInputSource goodSource(good);
    RecordingHandler handler;
    XmlReader reader;
    reader.setContentHandler(&handler);
    EXPECT_FALSE(reader.parse(&badSource));
    // Drops the lines of the first parse, so that the comparison below sees the second one alone.
    handler.lines.clear();
    // The failure belongs to the reader and not to the source: "<a/>" is well formed, yet this
    // parse sends startDocument and then gives up. A new document after a failure needs a new
    // reader.
    EXPECT_FALSE(reader.parse(&goodSource));
    EXPECT_EQ(handler.lines, std::vector<std::string>{"startDocument"});
    // Without an error handler the problem is only recorded.
    EXPECT_EQ(show(reader.lastMessage()), "Unexpected end of file");
}

TEST(XmlReader, MissingSourceOrText)
{
    RecordingHandler handler;
    XmlReader reader;
    reader.setContentHandler(&handler);
    // A null source is refused before startDocument. It does not count as a lasting failure,
    // because the same reader parses successfully right after.
    EXPECT_FALSE(reader.parse(nullptr));
    EXPECT_TRUE(handler.lines.empty());

    // A source without text, or over a null String, acts like an empty document: both document
    // callbacks and a true result. The second of these parses also shows that a reader can be used
    // again after a success.
    XmlInputSource noText;
    EXPECT_TRUE(reader.parse(&noText));
    String nullText;
    XmlInputSource overNull(nullText);
    EXPECT_TRUE(reader.parse(&overNull));
    EXPECT_EQ(handler.lines,
              (std::vector<std::string>{"startDocument", "endDocument", "startDocument", "endDocument"}));
}

TEST(XmlReader, DefaultHandlerLogsProblems)
{
    TvTest::LogCapture capture;
    TkCore::XmlDefaultHandler handler;
    handler.warning(XmlParseException(2, 1, "Attribute is empty"));
    handler.error(XmlParseException(7, 3, "End tag is empty"));
    handler.fatalError(XmlParseException(4, 5, "Unexpected end of file"));
    // The 57 characters in front of the message and the 400 letters would make 457, so this line
    // has to be cut. The expected 255 is the length of the whole logged text, not of the message
    // alone.
    handler.error(XmlParseException(1, 1, String(std::string(400, 'm').c_str())));
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 4u);
    // Three severities map to two log levels: a fatal error is logged at the error level and
    // differs by its wording.
    EXPECT_EQ(lines[0].level, TkCore::LogLevelWarning);
    EXPECT_EQ(lines[0].text, "[XmlParser::DefaultHandler] Warning (line: 1, column: 2) : Attribute is empty");
    EXPECT_EQ(lines[1].level, TkCore::LogLevelError);
    EXPECT_EQ(lines[1].text, "[XmlParser::DefaultHandler] Error (line: 3, column: 7) : End tag is empty");
    EXPECT_EQ(lines[2].level, TkCore::LogLevelError);
    EXPECT_EQ(lines[2].text, "[XmlParser::DefaultHandler] Fatal error (line: 5, column: 4) : Unexpected end of file");
    EXPECT_EQ(lines[3].text.size(), 255u);
}

TEST(XmlReader, DefaultHandlerAsErrorHandlerOfAParse)
{
    TvTest::LogCapture capture;
    String body("<a>\n<b>\n  </ >", String::EncodingAscii);
    XmlInputSource source(body);
    TkCore::XmlDefaultHandler handler;
    XmlReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    // An empty end tag is a recoverable error, so the parse succeeds with a and b still open. The
    // same object is also the content handler, and its content callbacks add nothing to the log.
    EXPECT_TRUE(reader.parse(&source));
    EXPECT_EQ(capture.texts(),
              std::vector<std::string>{"[XmlParser::DefaultHandler] Error (line: 3, column: 7) : End tag is empty"});
}

TEST(XmlReader, Utf8ToLatin1)
{
    struct Row {
        const char *name;
        std::string in;
        std::string out;
    };
    // A sequence above 255 becomes one '_' whatever its length, and so does one cut short by the
    // terminator. C3 A9 gives (3 << 6) | 0x29 = 0xE9, which fits in a byte; the euro sign gives
    // 0x20AC, which does not. The four-byte literal is split before "b" because a hex escape would
    // take that letter as a further digit.
    const std::vector<Row> rows = {
        {"ASCII", "abc", "abc"},
        {"two-byte e acute", "\xC3\xA9", "\xE9"},
        {"U+0080", "x\xC2\x80y", "x\x80y"},
        {"euro sign above 255", "\xE2\x82\xAC", "_"},
        {"four-byte sequence",
         "a\xF0\x9F\x98\x80"
         "b",
         "a_b"},
        {"sequence cut by the terminator", "a\xC3", "a_"},
        {"three-byte sequence cut", "\xE2\x82", "_"},
        {"six-byte lead cut", "\xFD", "_"},
        {"empty", "", ""},
    };
    for (const Row &row : rows) {
        // An exact-size copy, so that a read past the terminator is caught by the sanitizer.
        std::unique_ptr<char[]> exact(new char[row.in.size() + 1]);
        // The extra byte copies the terminator, the sole end mark the converter gets.
        std::memcpy(exact.get(), row.in.c_str(), row.in.size() + 1);
        char *out = TkCore::utf8ToLatin1(exact.get());
        // Asserted because building a std::string from a null pointer is undefined.
        ASSERT_NE(out, nullptr) << row.name;
        EXPECT_EQ(std::string(out), row.out) << row.name;
        // The result belongs to the caller and is released with free, not delete. The comparison
        // above is an EXPECT, so a mismatch still reaches this line.
        std::free(out);
    }
    EXPECT_EQ(TkCore::utf8ToLatin1(nullptr), nullptr);
}
