#include "toolkit/system/HttpSimpleMultipartParser.h"

#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using TkCore::HttpSimpleMultipartParser;

namespace
{

std::string shown(const char *bytes, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c >= 0x7f)
            out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        else
            out += static_cast<char>(c);
    }
    return out;
}

// Writes every hook call into a log, and keeps the part bodies.
class Recorder : public HttpSimpleMultipartParser
{
public:
    std::vector<std::string> calls;
    std::vector<std::string> parts;
    bool refuse = false;

protected:
    void onHttpHeaderLine(const char *line, int length) override
    {
        calls.push_back(line ? "http " + shown(line, static_cast<size_t>(length)) : std::string("http end"));
    }
    void onBoundary(const char *boundary) override { calls.push_back(std::string("boundary ") + boundary); }
    void onPartHeaderLine(const char *line, int length) override
    {
        EXPECT_EQ(line[length], '\0');
        calls.push_back("header " + shown(line, static_cast<size_t>(length)));
    }
    bool onPartData(unsigned char *block, int length) override
    {
        const std::string body(reinterpret_cast<char *>(block), static_cast<size_t>(length));
        std::free(block);
        parts.push_back(body);
        calls.push_back("data " + std::to_string(length) + " " + shown(body.data(), std::min<size_t>(body.size(), 24)));
        return !refuse;
    }
    void onEnd() override { calls.push_back("end"); }
};

struct Outcome {
    std::vector<std::string> calls;
    std::vector<std::string> parts;
    std::vector<int> results; // non-zero results, in order
};

// Feeds bytes in pieces whose sizes come from cut(): whole, byte by byte, random.
template <typename Cut> Outcome feed(const std::string &bytes, bool expectHeader, Cut cut, uint32_t maxPart = 0)
{
    Recorder parser;
    parser.setExpectHttpHeader(expectHeader);
    if (maxPart)
        parser.setMaxPartSize(maxPart);
    Outcome run;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t n = std::min(cut(), bytes.size() - pos);
        const int rc = parser.appendData(bytes.data() + pos, static_cast<uint32_t>(n));
        if (rc != 0)
            run.results.push_back(rc);
        pos += n;
    }
    run.calls = parser.calls;
    run.parts = parser.parts;
    return run;
}

Outcome feedWhole(const std::string &bytes, bool expectHeader = true, uint32_t maxPart = 0)
{
    const size_t all = bytes.size();
    return feed(
        bytes, expectHeader, [all] { return all; }, maxPart);
}

std::string jpegLike(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (char &c : s)
        c = static_cast<char>(random() & 0xff);
    s[0] = '\xff';
    s[1] = '\xd8';
    s[n - 2] = '\xff';
    s[n - 1] = '\xd9';
    return s;
}

} // namespace

TEST(Multipart, TypicalStreamGivesItsHookCalls)
{
    const std::string picture = jpegLike(5120, 1);
    std::string stream = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n\r\n";
    for (int i = 0; i < 2; ++i)
        stream += "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: 5120\r\n\r\n" + picture + "\r\n";
    stream += "--frame--\r\n";
    const Outcome run = feedWhole(stream);
    const std::string data = "data 5120 " + shown(picture.data(), 24);
    const std::vector<std::string> expected = {
        "http Content-Type: multipart/x-mixed-replace; boundary=frame\\r\\n",
        "http end",
        "boundary frame",
        "header Content-Type: image/jpeg\\r\\n",
        "header Content-Length: 5120\\r\\n",
        data,
        "header Content-Type: image/jpeg\\r\\n",
        "header Content-Length: 5120\\r\\n",
        data,
        "end",
    };
    EXPECT_EQ(run.calls, expected);
    EXPECT_TRUE(run.results.empty());
    ASSERT_EQ(run.parts.size(), 2u);
    EXPECT_EQ(run.parts[0], picture);
}

TEST(Multipart, SameHookCallsWhateverThePieceSizes)
{
    // Counted parts with each line end after the content, parts ended by
    // their boundary line (with and without a line break before it), an empty
    // part and the final boundary.
    std::string s =
        "HTTP/1.1 200 OK\r\nServer: cam\r\nContent-Type: multipart/x-mixed-replace;boundary=--myboundary\r\n\r\n";
    s += "preamble line\r\n";
    s += "----myboundary\r\nContent-Length: 300\r\nX-FrameTime: 12,5\r\n\r\n" + jpegLike(300, 2) + "\r\n";
    s += "----myboundary\r\nContent-Length: 7\r\n\r\n--abc\r\n\n";
    s += "----myboundary\r\nContent-Length: 5\r\n\r\nhello\r";
    s += "----myboundary\r\nContent-Type: image/jpeg\r\n\r\n" + jpegLike(2000, 3) + "\r\n";
    s += "----myboundary\r\n\r\nline one\nline two\r\n\r\n";
    s += "----myboundary\r\nContent-Type: text/plain\r\n\r\ntail-without-break----myboundary\r\n";
    s += "\r\n\r\n";
    s += "----myboundary\r\n\r\n";
    s += "----myboundary\r\nContent-Length: 4\r\n\r\nlast\n";
    s += "----myboundary--\r\nafter the end\r\n--junk\r\n";

    const Outcome whole = feedWhole(s);
    EXPECT_TRUE(whole.results.empty());
    ASSERT_EQ(whole.parts.size(), 9u);
    EXPECT_EQ(whole.parts[1], "--abc\r\n") << "counted content that begins with \"--\"";
    EXPECT_EQ(whole.parts[2], "hello");
    EXPECT_EQ(whole.parts[3], jpegLike(2000, 3)) << "the line end before the boundary line is not data";
    EXPECT_EQ(whole.parts[4], "line one\nline two\r\n");
    EXPECT_EQ(whole.parts[5], "tail-without-break");
    EXPECT_EQ(whole.parts[6], "") << "an empty line ends an empty header block";
    EXPECT_EQ(whole.parts[7], "");
    EXPECT_EQ(whole.parts[8], "last");
    EXPECT_EQ(whole.calls.back(), "end");

    const Outcome bytes = feed(s, true, [] { return size_t(1); });
    EXPECT_EQ(bytes.calls, whole.calls);
    EXPECT_EQ(bytes.parts, whole.parts);
    EXPECT_TRUE(bytes.results.empty());
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<size_t> size(1, seed % 2 ? 17 : 700);
        const Outcome split = feed(s, true, [&] { return size(random); });
        EXPECT_EQ(split.calls, whole.calls) << "seed " << seed;
        EXPECT_TRUE(split.results.empty()) << "seed " << seed;
    }
}

TEST(Multipart, ResultCodes)
{
    const std::string ok = "HTTP/1.0 200 OK\r\n";
    struct Row {
        const char *what;
        std::string bytes;
        bool expectHeader;
        int result;
        size_t parts;
    };
    const Row rows[] = {
        {"ICY", "ICY 200 OK\r\n", true, 16, 0},
        {"short", "HTT\n", true, 16, 0},
        {"401", "HTTP/1.1 401 Unauthorized\r\n", true, 18, 0},
        {"short status", "HTTP/1.1 20\n", true, 18, 0},
        {"lower-case http", "http/1.1 200 OK\r\n\r\n--f\r\n\r\nx\r\n--f--\r\n", true, 0, 1},
        {"text/html", ok + "Content-Type: text/html\r\n", true, 35, 0},
        {"no blank", ok + "Content-Type:multipart/x-mixed-replace\r\n", true, 35, 0},
        {"charset first", ok + "Content-Type: multipart/mixed; charset=x; boundary=y\r\n", true, 34, 0},
        {"no parameters", ok + "content-type: Multipart/x-mixed-replace\r\n\r\n--f\r\n\r\nx\r\n--f--\r\n", true, 0, 1},
        {"short parameter", ok + "Content-Type: multipart/x; a=b\r\n\r\n--f\r\n\r\nx\r\n--f--\r\n", true, 0, 1},
        {"foreign boundary", ok + "\r\n--frame\r\nContent-Length: 3\r\n\r\nabc\r\n--other\r\n", true, 64, 1},
        {"no HTTP header", "--frame\r\n\r\nabc\r\n--frame--\r\n", false, 0, 1},
        {"huge Content-Length",
         "--f\r\nContent-Length: 99999999999\r\n\r\n" + std::string(3000, 'z') +
             "\r\n--f\r\nContent-Length: 2\r\n\r\nok\r\n--f--\r\n",
         false, 67, 1},
        {"part without end",
         "--f\r\n\r\n" + std::string(5000, 'z') + "\n" + std::string(9000, '\n') + "--f\r\n\r\nok\r\n--f--\r\n", false,
         67, 1},
        {"long header line", "--f\r\nX-Long: " + std::string(70000, 'a') + "\r\n\r\nok\r\n--f--\r\n", false, 68, 1},
        {"long junk before boundary", std::string(70000, 'j') + "\r\n--f\r\n\r\nok\r\n--f--\r\n", false, 0, 1},
    };
    for (const Row &row : rows) {
        const Outcome run = feedWhole(row.bytes, row.expectHeader, 4096);
        EXPECT_EQ(run.results.empty() ? 0 : run.results.front(), row.result) << row.what;
        EXPECT_EQ(run.parts.size(), row.parts) << row.what;
        if (row.parts > 0 && row.result >= 67) {
            EXPECT_EQ(run.parts.back(), "ok") << row.what << ": parsing goes on at the next part";
        }
    }
}

TEST(Multipart, RefusedPartDataStopsTheCall)
{
    Recorder parser;
    parser.setExpectHttpHeader(false);
    parser.refuse = true;
    const std::string s = "--f\r\nContent-Length: 2\r\n\r\nab\r\n--f\r\n\r\n";
    EXPECT_EQ(parser.appendData(s.data(), static_cast<uint32_t>(s.size())),
              HttpSimpleMultipartParser::ResultPartRefused);
    EXPECT_EQ(parser.parts, std::vector<std::string>{"ab"}) << "the part was handed over first";
}

TEST(Multipart, InvalidBoundaryIsLoggedWithPeerBytesEscaped)
{
    TvTest::LogCapture log;
    Recorder parser;
    parser.setExpectHttpHeader(false);
    const std::string s = std::string("--frame\r\nContent-Length: 1\r\n\r\nx\r\n--oth\x1b[2Jer\r\n");
    EXPECT_EQ(parser.appendData(s.data(), static_cast<uint32_t>(s.size())), 64);
    EXPECT_TRUE(
        log.contains("[HttpSimpleMultipartParser] Invalid boundary: --oth\\x1b[2Jer\\x0d\\x0a", TkCore::LogLevelError))
        << (log.texts().empty() ? "" : log.texts().front());
    EXPECT_FALSE(log.contains("\x1b"));
}

TEST(Multipart, JpegStreamingBoundarySkipsOneEmptyLineBeforeTheHeaders)
{
    struct Row {
        const char *boundaryLine;
        std::vector<std::string> parts;
    };
    const Row rows[] = {
        {"----JpegStreaming...x", {"abc"}},
        {"----JpegStreamingx", {"Content-Length: 3\r\n\r\nabc"}},
    };
    for (const Row &row : rows) {
        const std::string b = row.boundaryLine;
        const std::string s = b + "\r\n\r\nContent-Length: 3\r\n\r\nabc\r\n" + b + "--\r\n";
        const Outcome run = feedWhole(s, false);
        EXPECT_EQ(run.parts, row.parts) << b;
        EXPECT_TRUE(run.results.empty());
    }
}

TEST(Multipart, HeaderLinesReachTheHookWholeEvenWithANulByte)
{
    const std::string s = std::string("--f\r\nX-A: a\0b\r\n\r\nxy\r\n--f--\r\n", 29);
    const Outcome run = feedWhole(s, false);
    ASSERT_GE(run.calls.size(), 2u);
    EXPECT_EQ(run.calls[1], "header X-A: a\\x00b\\r\\n");
}

TEST(Multipart, ResetStartsOverExpectingTheHttpHeader)
{
    Recorder parser;
    parser.setExpectHttpHeader(false);
    const std::string s = "--f\r\n";
    parser.appendData(s.data(), static_cast<uint32_t>(s.size()));
    EXPECT_STREQ(parser.boundary(), "f");
    EXPECT_STREQ(parser.boundaryLine(), "--f\r\n");
    parser.reset();
    EXPECT_EQ(parser.boundary(), nullptr);
    EXPECT_TRUE(parser.expectHttpHeader());
    EXPECT_EQ(parser.appendData(s.data(), static_cast<uint32_t>(s.size())), 16);
}

TEST(Multipart, FfmpegMotionJpegStreamGivesWholeJpegParts)
{
    TvTest::TempDir dir;
    const std::string out = dir.file("stream.mjpeg");
    const int rc = TvTest::runFfmpeg("-f lavfi -i testsrc2=size=320x240:rate=10 -frames:v 10 "
                                      "-c:v mjpeg -f mpjpeg -y '" +
                                      out + "'");
    ASSERT_EQ(rc, 0);
    const std::string body = TvTest::readFile(out);
    ASSERT_FALSE(body.empty());
    const std::string http = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=ffmpeg\r\n\r\n";
    struct Row {
        std::string bytes;
        bool expectHeader;
    };
    const Row rows[] = {{body, false}, {http + body, true}};
    for (const Row &row : rows) {
        for (size_t chunk : {size_t(1460), size_t(65536), row.bytes.size()}) {
            const Outcome run = feed(row.bytes, row.expectHeader, [chunk] { return chunk; });
            EXPECT_TRUE(run.results.empty());
            ASSERT_EQ(run.parts.size(), 10u) << "chunk " << chunk;
            for (const std::string &part : run.parts) {
                ASSERT_GE(part.size(), 4u);
                EXPECT_EQ(part.substr(0, 2), "\xff\xd8");
                EXPECT_EQ(part.substr(part.size() - 2), "\xff\xd9");
            }
        }
    }
}
