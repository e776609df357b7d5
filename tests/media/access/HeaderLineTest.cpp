// Reading answer header lines: status lines, headers, content types, and
// what the context announces and delivers from them.

#include "HttpTestSupport.h"
#include "media/access/HttpHeaderLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace HttpHeaderLine;
using HttpTest::Event;

namespace
{

// One row: the raw line, the kind kindOf must report and the number statusOf must read, with -1
// where no status can be read.
struct StatusCase {
    const char *line;
    Kind kind;
    int status;
};

TEST(HeaderLineTest, OnlyLinesBeginningWithAStatusPrefixAreStatusLines)
{
    // Kind and status are judged apart. "HTTP/1.1 20" is still an HttpStatus line although its
    // status is -1, because the prefix alone decides the kind. The prefix has to open the line and
    // its case does not matter, so a Via header that mentions HTTP/1.1 stays Other. A lone "\n"
    // closes the headers, a lone "\r" does not.
    const StatusCase cases[] = {
        {"HTTP/1.1 200 OK\r\n", Kind::HttpStatus, 200},
        {"http/1.0 401 Unauthorized\r\n", Kind::HttpStatus, 401},
        {"HTTP/2 404\r\n", Kind::HttpStatus, 404},
        {"RTSP/1.0 454 Session Not Found\r\n", Kind::RtspStatus, 454},
        {"Via: HTTP/1.1 proxy\r\n", Kind::Other, -1},
        {"X-Info: RTSP/1.0 200\r\n", Kind::Other, -1},
        {"HTTP/1.1 20", Kind::HttpStatus, -1}, // too short for the digits
        {"HTTP/1.1", Kind::HttpStatus, -1},    // no space
        {"HTTP/1.1 2x0 Odd\r\n", Kind::HttpStatus, -1},
        {"RTSP/1.0 2", Kind::RtspStatus, -1},
        {"\r\n", Kind::Closing, -1},
        {"\n", Kind::Closing, -1},
        {"\r", Kind::Other, -1},
        {"", Kind::Other, -1},
    };
    for (const StatusCase &c : cases) {
        const size_t n = std::strlen(c.line);
        // A copy of exactly n bytes, so that a read past the end is caught.
        std::string copy(c.line, n);
        EXPECT_EQ(kindOf(copy.data(), n), c.kind) << c.line;
        // statusOf gets the kind that kindOf has just computed, not the one in the row, so the two
        // are checked as the chain they form in use.
        EXPECT_EQ(statusOf(copy.data(), n, kindOf(copy.data(), n)), c.status) << c.line;
    }
}

TEST(HeaderLineTest, HeadersAreSplitAndTrimmed)
{
    // name and value count only in rows with ok set; the refused rows leave them empty.
    struct Case {
        const char *line;
        bool ok;
        const char *name;
        const char *value;
    };
    // The first colon separates, so "Time: 12:30:00" keeps "12:30:00" whole. A line needs its line
    // end, and a bare "\n" will do: "No-End: value" is refused for lacking one. An empty value is
    // accepted, an empty name is not.
    const Case cases[] = {
        {"Content-Length: 12\r\n", true, "Content-Length", "12"},
        {"  X-Spaced  :   spaced value  \r\n", true, "X-Spaced", "spaced value"},
        {"Via: HTTP/1.1 proxy\r\n", true, "Via", "HTTP/1.1 proxy"},
        {"Empty:\r\n", true, "Empty", ""},
        {"Lf-Only: yes\n", true, "Lf-Only", "yes"},
        {"Time: 12:30:00\r\n", true, "Time", "12:30:00"},
        {"No-End: value", false, "", ""},
        {": nameless\r\n", false, "", ""},
        {"no colon\r\n", false, "", ""},
    };
    for (const Case &c : cases) {
        // Fresh strings for each row, so that a value left by the row before cannot satisfy this
        // one.
        TkCore::String name, value;
        const size_t n = std::strlen(c.line);
        std::string copy(c.line, n);
        EXPECT_EQ(splitHeader(copy.data(), n, &name, &value), c.ok) << c.line;
        if (c.ok) {
            EXPECT_STREQ(name.c_str(), c.name);
            EXPECT_STREQ(value.c_str(), c.value);
        }
    }
}

TEST(HeaderLineTest, ContentTypeTable)
{
    // One header value, whether the mode repeats its requests, and the content type and data type
    // that must follow from the two.
    struct Case {
        const char *value;
        bool repeating;
        int type;
        DataType dataType;
    };
    // A default DataType stands for "no data type" in the rows; the check below turns it into
    // dataTypeKnown == false.
    const DataType none;
    // The same value can give another type depending on the mode: "text/xml" is 1 when repeating
    // and 2 when not, while "image/jpeg" is 1 either way. Parameters after the semicolon and
    // letter case do not change the choice.
    const Case cases[] = {
        {"multipart/x-mixed-replace; boundary=b", false, 3, none},
        {"Multipart/Mixed", true, 3, none},
        {"application/sdp", false, 5, none},
        {"image/jpeg", false, 1, DataType::video(DataType::VideoJPEG)},
        {"image/JPEG", true, 1, DataType::video(DataType::VideoJPEG)},
        {"video/ACVS", false, 3, none},
        {"video/h264", false, 3, none},
        {"text/xml", true, 1, DataType::data(DataType::DataTextXML)},
        {"text/plain; charset=utf-8", true, 1, DataType::data(DataType::DataText)},
        {"application/xml", true, 1, DataType::data(DataType::DataXML)},
        {"application/json", true, 1, DataType::data(DataType::DataJSON)},
        {"application/octet-stream", true, 1, none},
        {"text/xml", false, 2, none},
        {"application/json", false, 2, none},
        {"text/html", false, 2, none},
    };
    for (const Case &c : cases) {
        const ContentTypeChoice choice = classifyContentType(c.value, std::strlen(c.value), c.repeating);
        EXPECT_EQ(choice.contentType, c.type) << c.value << " repeating=" << c.repeating;
        // Checked in both directions, since type 1 alone does not imply a data type: a repeating
        // "application/octet-stream" has type 1 and no known data type.
        EXPECT_EQ(choice.dataTypeKnown, !c.dataType.isNull()) << c.value;
        if (choice.dataTypeKnown) {
            EXPECT_TRUE(choice.dataType == c.dataType) << c.value;
        }
    }
}

TEST(HeaderLineTest, ContentTypeLineIsReadWithinItsLength)
{
    const char *value = nullptr;
    size_t length = 0;
    std::string exact = "Content-Type:";
    ASSERT_TRUE(contentTypeValue(exact.data(), exact.size(), &value, &length));
    // The line ends right at the colon, so the header is recognised and its value has length 0.
    // The caller has to go by the length, not by a terminator.
    EXPECT_EQ(length, 0u);
    std::string line = "content-type: image/jpeg\r\n";
    ASSERT_TRUE(contentTypeValue(line.data(), line.size(), &value, &length));
    // The value starts directly behind the colon and runs to the end of the line: the leading
    // space and "\r\n" are still in it, and trimming is left to whoever uses it.
    EXPECT_EQ(std::string(value, length), " image/jpeg\r\n");
    std::string shortLine = "Content-Typ";
    // Eleven characters are fewer than the thirteen of "Content-Type:", so the comparison must
    // give up within the given size.
    EXPECT_FALSE(contentTypeValue(shortLine.data(), shortLine.size(), &value, &length));
}

TEST(HeaderLineTest, HostsBecomeSafeFileNames)
{
    // Slashes, backslashes and spaces each become one underscore, and so does a dot in first
    // place; later dots stay. "../../etc/passwd" thus turns into "_", ".", "_", "..",
    // "_etc_passwd". An empty host still gives a usable name, "_".
    const std::pair<const char *, const char *> cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"camera-1.example.org", "camera-1.example.org"},
        {"../../etc/passwd", "_._.._etc_passwd"},
        {".hidden", "_hidden"},
        {"a/b\\c d", "a_b_c_d"},
        {"", "_"},
    };
    for (const auto &[host, expected] : cases)
        EXPECT_STREQ(safeHostFileName(TkCore::String(host)).c_str(), expected) << host;
}

TEST(HeaderLineTest, SecretHeaderValuesAreMaskedForTheLog)
{
    // What stays readable depends on the header: a cookie keeps its text up to the first "=", an
    // authentication header keeps the scheme only if something follows it, so a lone "Bearer" is
    // masked too. The mask has eight stars whatever the length of the value. The whole header name
    // must match, which leaves X-Set-Cookie-Note alone.
    const std::pair<const char *, const char *> cases[] = {
        {"Set-Cookie: session=abc123; Path=/\r\n", "Set-Cookie: session=********"},
        {"set-cookie:sid=9\r\n", "set-cookie:sid=********"},
        {"Set-Cookie: opaque\r\n", "Set-Cookie: ********"},
        {"Cookie: a=1; b=2\r\n", "Cookie: a=********"},
        {"WWW-Authenticate: Digest realm=\"cam\", nonce=\"6a0c1f\", qop=\"auth\"\r\n",
         "WWW-Authenticate: Digest ********"},
        {"www-authenticate: Basic realm=\"cam\"\r\n", "www-authenticate: Basic ********"},
        {"Proxy-Authenticate: Negotiate YIIB\r\n", "Proxy-Authenticate: Negotiate ********"},
        {"WWW-Authenticate: Bearer\r\n", "WWW-Authenticate: ********"},
        {"Authorization: Basic dTpw\r\n", "Authorization: Basic ********"},
        {"Authentication-Info: nextnonce=\"77\"\r\n", "Authentication-Info: ********"},
        {"Set-Cookie : x=1\r\n", "Set-Cookie : x=********"},
        // Other lines as they are, without their line end.
        {"HTTP/1.1 401 Unauthorized\r\n", "HTTP/1.1 401 Unauthorized"},
        {"Content-Type: text/plain\r\n", "Content-Type: text/plain"},
        {"X-Set-Cookie-Note: visible\r\n", "X-Set-Cookie-Note: visible"},
        {"\r\n", ""},
        {"", ""},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(maskedForLog(line, std::strlen(line)), expected) << line;
    // Only the given length is read.
    const char cut[] = "Set-Cookie: a=1SECRET";
    // Fifteen characters reach just past "a=1". Seven end inside the header name, where there is
    // no value to mask, and a null pointer gives an empty text even with a length of 4.
    EXPECT_EQ(maskedForLog(cut, 15), "Set-Cookie: a=********");
    EXPECT_EQ(maskedForLog(cut, 7), "Set-Coo");
    EXPECT_EQ(maskedForLog(nullptr, 4), "");
}

// Lines fed to a context as libcurl would, without a transfer.
class ContextLinesTest : public ::testing::Test
{
protected:
    // Passes each line with its length and drops the result, so a test that needs to know whether
    // a line was accepted calls onHeaderLine itself.
    void feed(std::initializer_list<const char *> lines)
    {
        for (const char *line : lines)
            access.context->onHeaderLine(line, std::strlen(line));
    }
    // GoogleTest builds the fixture anew for each test, so every test starts with an unused
    // context and an empty recorder.
    HttpTest::Access access;
};

TEST_F(ContextLinesTest, StreamModeHoldsHeaderLinesUntilTheContentTypeIsKnown)
{
    access.context->beginAccess(false, false, false);
    // The first two lines arrive before the type is known and are held. The third releases them:
    // the announcement comes first, then the held lines as one block, then each further line as
    // its own data call, which makes five events.
    feed({"HTTP/1.1 200 OK\r\n", "Server: cam\r\n", "Content-Type: multipart/x-mixed-replace;boundary=b\r\n",
          "Cache-Control: no-cache\r\n", "\r\n"});
    const auto events = access.recorder.events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, Event::ContentType);
    EXPECT_EQ(events[0].number, 3);
    EXPECT_EQ(events[0].detail, "0");
    EXPECT_EQ(events[1].text, "HTTP/1.1 200 OK\r\nServer: cam\r\n");
    EXPECT_FALSE(events[1].infos.packetTime.isNull());
    EXPECT_EQ(events[2].text, "Content-Type: multipart/x-mixed-replace;boundary=b\r\n");
    EXPECT_EQ(events[3].text, "Cache-Control: no-cache\r\n");
    EXPECT_EQ(events[4].text, "\r\n");
    EXPECT_EQ(access.context->statusCode(), 200);
}

TEST_F(ContextLinesTest, RepeatingModesAnnounceOnceAndKeepTheDataType)
{
    struct Case {
        const char *type;
        DataType dataType;
    };
    const Case cases[] = {
        {"text/xml", DataType::data(DataType::DataTextXML)},
        {"text/plain", DataType::data(DataType::DataText)},
        {"application/xml", DataType::data(DataType::DataXML)},
        {"application/json", DataType::data(DataType::DataJSON)},
    };
    for (const Case &c : cases) {
        // A context of its own for each row, as the single announcement is counted per context.
        HttpTest::Access a;
        a.context->setLoopIntervalMs(0);
        a.context->beginAccess(false, true, false);
        const std::string line = std::string("Content-Type: ") + c.type + "\r\n";
        // Three answers pass through one context with no beginAccess between them; only the first
        // may announce the type.
        for (int request = 0; request < 3; ++request) {
            a.context->onHeaderLine("HTTP/1.1 200 OK\r\n", 17);
            a.context->onHeaderLine(line.data(), line.size());
            a.context->onHeaderLine("\r\n", 2);
        }
        const auto announced = a.recorder.ofKind(Event::ContentType);
        ASSERT_EQ(announced.size(), 1u) << c.type;
        EXPECT_EQ(announced[0].number, 1);
        // Read after the third answer, so this also shows that later answers do not reset the data
        // type.
        EXPECT_TRUE(a.context->dataType() == c.dataType) << c.type;
        EXPECT_EQ(a.context->announcedContentType(), 1);
        // Header lines are not data in the repeating modes.
        EXPECT_TRUE(a.recorder.ofKind(Event::Data).empty());
    }
}

TEST_F(ContextLinesTest, AnswerWithoutContentTypeIsAnnouncedAtTheEndOfItsHeaders)
{
    access.context->setRequestMode(true);
    TkCore::HttpResponse response;
    access.context->setResponse(&response);
    access.context->beginAccess(false, false, false);
    // With no Content-Type the announcement has to wait for the blank line, and the type is then
    // 2. The Via value contains "HTTP/1.1" and must not be read as a second status line, or the
    // 204 would be lost.
    feed({"HTTP/1.1 204 No Content\r\n", "Via: HTTP/1.1 proxy\r\n", "X-A:  1 \r\n", "\r\n"});
    const auto announced = access.recorder.ofKind(Event::ContentType);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].number, 2);
    EXPECT_EQ(response.statusCode(), 204);
    EXPECT_STREQ(response.headers().value(TkCore::String("Via")).c_str(), "HTTP/1.1 proxy");
    EXPECT_STREQ(response.headers().value(TkCore::String("X-A")).c_str(), "1");
    EXPECT_TRUE(access.recorder.ofKind(Event::Data).empty());
}

TEST_F(ContextLinesTest, OversizedHeaderBlockIsRefused)
{
    access.context->beginAccess(false, false, false);
    // Nothing here names a content type, so every line is held. Nine lines of 8 MiB plus 2 bytes
    // make 75,497,490 bytes, which has to stay above MaxPendingBytes for the refusal to occur.
    std::string big(8 << 20, 'a');
    big += "\r\n";
    size_t accepted = 0;
    for (int i = 0; i < 9; ++i)
        accepted = access.context->onHeaderLine(big.data(), big.size());
    // Only the result of the ninth call is left in accepted. libcurl treats a count other than the
    // one it passed as an error, so 0 ends a real transfer.
    EXPECT_EQ(accepted, 0u);
    EXPECT_LE(access.context->pendingBytes(), LibCURLModuleContext::MaxPendingBytes);
}

} // namespace
