// The RTSP text formats: the reader of the server's byte stream, Transport,
// Session, URLs, Digest and Basic credentials, trace redaction.
#include "media/access/rtsp/RtspText.h"
#include "media/access/rtsp/Authenticator.h"

#include <gtest/gtest.h>

using namespace TvRtsp;

namespace
{

struct ReadItem {
    bool frame;
    int code;         // messages
    std::string data; // frame bytes or message body
};

std::vector<ReadItem> readAll(RtspStreamReader &reader, bool *error = nullptr)
{
    std::vector<ReadItem> items;
    RtspMessage m;
    InterleavedFrame f;
    for (;;) {
        auto e = reader.next(m, f);
        if (e == RtspStreamReader::Event::None)
            break;
        if (e == RtspStreamReader::Event::Error) {
            if (error)
                *error = true;
            break;
        }
        if (e == RtspStreamReader::Event::Frame)
            items.push_back({true, f.channel, f.data});
        else
            items.push_back({false, m.statusCode, m.body});
    }
    return items;
}

std::string frame(uint8_t channel, const std::string &data)
{
    std::string s = "$";
    s += char(channel);
    s += char(data.size() >> 8);
    s += char(data.size() & 0xFF);
    return s + data;
}

const std::string kSdpAnswer =
    "RTSP/1.0 200 OK\r\nCSeq: 2\r\nContent-Type: application/sdp\r\nContent-Length: 5\r\n\r\n"
    "v=0\r\n";

TEST(RtspStreamReader, SameItemsWhateverThePieceSize)
{
    const std::string stream = frame(0, "abc") + "RTSP/1.0 200 OK\r\nCSeq: 1\r\n\r\n" +
                               frame(1, std::string(300, 'x')) + kSdpAnswer + frame(2, "$$$") + "\r\n" +
                               "RTSP/1.0 461 Unsupported transport\nCSeq: 3\n\n";
    for (size_t piece : {size_t(1), size_t(2), size_t(7), size_t(64), stream.size()}) {
        SCOPED_TRACE(piece);
        RtspStreamReader reader;
        std::vector<ReadItem> items;
        for (size_t i = 0; i < stream.size(); i += piece) {
            reader.feed(stream.data() + i, std::min(piece, stream.size() - i));
            for (auto &it : readAll(reader))
                items.push_back(it);
        }
        ASSERT_EQ(items.size(), 6u);
        EXPECT_TRUE(items[0].frame);
        EXPECT_EQ(items[0].data, "abc");
        EXPECT_EQ(items[1].code, 200);
        EXPECT_EQ(items[2].data.size(), 300u);
        EXPECT_EQ(items[2].code, 1);
        EXPECT_EQ(items[3].data, "v=0\r\n");
        EXPECT_EQ(items[4].data, "$$$");
        EXPECT_EQ(items[5].code, 461);
        EXPECT_EQ(reader.buffered(), 0u);
    }
}

TEST(RtspStreamReader, FrameBetweenHeaderLinesOfAnAnswer)
{
    RtspStreamReader reader;
    const std::string stream = std::string("RTSP/1.0 200 OK\r\nCSeq: 5\r\n") + frame(0, "rtp") + "Session: 12\r\n\r\n";
    reader.feed(stream.data(), stream.size());
    RtspMessage m;
    InterleavedFrame f;
    ASSERT_EQ(reader.next(m, f), RtspStreamReader::Event::Frame);
    EXPECT_EQ(f.data, "rtp");
    ASSERT_EQ(reader.next(m, f), RtspStreamReader::Event::Message);
    EXPECT_EQ(m.cseq().value_or(0), 5u);
    ASSERT_NE(m.header("session"), nullptr);
    EXPECT_EQ(*m.header("session"), "12");
}

TEST(RtspStreamReader, BadStreamsStopReading)
{
    struct Case {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"huge Content-Length", "RTSP/1.0 200 OK\r\nCSeq: 1\r\nContent-Length: 99999999999\r\n\r\n"},
        {"Content-Length above the cap",
         "RTSP/1.0 200 OK\r\nContent-Length: " + std::to_string(MaxBodySize + 1) + "\r\n\r\n"},
        {"negative Content-Length", "RTSP/1.0 200 OK\r\nContent-Length: -5\r\n\r\n"},
        {"header block without end", "RTSP/1.0 200 OK\r\n" + std::string(MaxHeaderBlockSize, 'a')},
        {"garbage status", "RTSP/1.0 abc OK\r\n\r\n"},
        {"no start line", "hello world\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RtspStreamReader reader;
        reader.feed(c.bytes.data(), c.bytes.size());
        bool error = false;
        auto items = readAll(reader, &error);
        EXPECT_TRUE(error);
        EXPECT_TRUE(items.empty());
    }
}

TEST(RtspMessage, AnswerWithoutCSeqHasNone)
{
    RtspMessage m;
    std::string error;
    ASSERT_TRUE(parseMessageHead("RTSP/1.0 200 OK\r\nServer: x\r\n folded\r\n\r\n", m, error));
    EXPECT_FALSE(m.cseq().has_value());
    EXPECT_EQ(*m.header("SERVER"), "x folded");
}

TEST(Transport, Parsing)
{
    struct Case {
        const char *text;
        bool ok;
        bool tcp = false;
        int a = -1, b = -1; // interleaved or server ports
        int ssrc = -1;      // -1 none
    } cases[] = {
        {"RTP/AVP;unicast;client_port=5000-5001;server_port=6970-6971;ssrc=1A2B3C4D", true, false, 6970, 6971,
         0x1A2B3C4D},
        {"RTP/AVP/UDP;unicast;client_port=5000-5001;server_port=7000", true, false, 7000, 7001, -1},
        {"RTP/AVP/TCP;unicast;interleaved=2-3", true, true, 2, 3, -1},
        {"RTP/AVP/TCP;interleaved=4", true, true, 4, 5, -1},
        {"rtp/avp/tcp;unicast;interleaved=0-1;mode=\"PLAY\"", true, true, 0, 1, -1},
        {"RTP/AVP;unicast;server_port=70000-70001", false},
        {"RTP/AVP;unicast;server_port=abc", false},
        {"RTP/AVP/TCP;interleaved=300-301", false},
        {"RTP/AVP;ssrc=123456789", false},
        {"RAW/RAW/UDP;unicast", false},
        {"RTP/AVP/SCTP", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        auto t = parseTransport(c.text);
        ASSERT_EQ(t.has_value(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(t->tcp, c.tcp);
        EXPECT_EQ(c.tcp ? t->interleavedRtp : t->serverRtpPort, c.a);
        EXPECT_EQ(c.tcp ? t->interleavedRtcp : t->serverRtcpPort, c.b);
        EXPECT_EQ(t->ssrc.has_value(), c.ssrc != -1);
        if (c.ssrc != -1) {
            EXPECT_EQ(*t->ssrc, uint32_t(c.ssrc));
        }
    }
}

TEST(SessionHeader, IdAndTimeout)
{
    auto s = parseSessionHeader("47112344;timeout=60");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->id, "47112344");
    EXPECT_EQ(s->timeoutSeconds, 60);
    EXPECT_FALSE(parseSessionHeader(";timeout=5"));
    EXPECT_EQ(parseSessionHeader("abc; timeout=x")->timeoutSeconds, 0);
}

TEST(RtspUrl, Parsing)
{
    struct Case {
        const char *url;
        bool ok;
        const char *host = "";
        int port = 0;
        const char *path = "", *user = "", *password = "", *stripped = "";
    } cases[] = {
        {"rtsp://cam.local/h264", true, "cam.local", 554, "/h264", "", "", "rtsp://cam.local/h264"},
        {"rtsp://admin:p%40ss:w@10.0.0.2:8554/a/b?x=1", true, "10.0.0.2", 8554, "/a/b?x=1", "admin", "p@ss:w",
         "rtsp://10.0.0.2:8554/a/b?x=1"},
        {"RTSP://[::1]:1554", true, "::1", 1554, "", "", "", "RTSP://[::1]:1554"},
        {"rtsp://u@h/p@q", true, "h", 554, "/p@q", "u", "", "rtsp://h/p@q"},
        {"http://h/x", false},
        {"rtsp://h:0/x", false},
        {"rtsp://h:99999/x", false},
        {"rtsp:///x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        auto u = parseRtspUrl(c.url);
        ASSERT_EQ(u.has_value(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(u->host, c.host);
        EXPECT_EQ(u->port, c.port);
        EXPECT_EQ(u->path, c.path);
        EXPECT_EQ(u->user, c.user);
        EXPECT_EQ(u->password, c.password);
        EXPECT_EQ(stripUserInfo(c.url), c.stripped);
    }
}

// Credentials in a URL: "%xx" is one byte (NUL too); '+' and a '%' without two hex digits stay as they are.
TEST(RtspUrl, UserInformationPercentDecoding)
{
    const struct {
        const char *encoded;
        std::string decoded;
    } cases[] = {
        {"a+b", "a+b"},
        {"p%zz%4", "p%zz%4"},
        {"%41%2b%25", "A+%"},
        {"%%41", "%A"},
        {"50%", "50%"},
        {"%4", "%4"},
        {"x%00y", std::string("x\0y", 3)},
        {"%C3%A4", "\xC3\xA4"},
        {"%g1%1g", "%g1%1g"},
        {"+%2B+", "+++"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.encoded);
        const auto url = parseRtspUrl(std::string("rtsp://") + c.encoded + ":" + c.encoded + "@h/x");
        ASSERT_TRUE(url);
        EXPECT_EQ(url->user, c.decoded);
        EXPECT_EQ(url->password, c.decoded);
    }
}

TEST(Digest, Rfc2617Example)
{
    // RFC 2617 3.5
    Authenticator auth("Mufasa", "Circle Of Life");
    ASSERT_TRUE(auth.takeChallenge("Digest realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
                                   "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", "
                                   "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\""));
    auth.setClientNonce("0a4f113b");
    EXPECT_EQ(auth.digestResponse("GET", "/dir/index.html", "auth", "00000001", "0a4f113b"),
              "6629fae49393a05397450978507c4ef1");
    std::string header = auth.authorization("GET", "/dir/index.html");
    EXPECT_NE(header.find("response=\"6629fae49393a05397450978507c4ef1\""), std::string::npos) << header;
    EXPECT_NE(header.find("qop=auth, nc=00000001, cnonce=\"0a4f113b\""), std::string::npos) << header;
    EXPECT_NE(header.find("opaque=\"5ccc069c403ebaf9f0171e9517f40e41\""), std::string::npos) << header;
    // The nonce count goes up with each use of the same nonce.
    EXPECT_NE(auth.authorization("GET", "/dir/index.html").find("nc=00000002"), std::string::npos);
}

TEST(Digest, Rfc2069FormAndMd5)
{
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    Authenticator auth("Mufasa", "Circle Of Life");
    ASSERT_TRUE(
        auth.takeChallenge("Digest realm=\"testrealm@host.com\", nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\""));
    // RFC 2069: MD5(HA1:nonce:HA2)
    std::string ha1 = md5Hex("Mufasa:testrealm@host.com:Circle Of Life");
    std::string ha2 = md5Hex("DESCRIBE:rtsp://h/x");
    std::string header = auth.authorization("DESCRIBE", "rtsp://h/x");
    EXPECT_NE(header.find("response=\"" + md5Hex(ha1 + ":dcd98b7102dd2f0e8b11d0f600bfb0c093:" + ha2) + "\""),
              std::string::npos);
    EXPECT_EQ(header.find("qop"), std::string::npos);
    // The same challenge once more means the credentials were refused.
    EXPECT_FALSE(
        auth.takeChallenge("Digest realm=\"testrealm@host.com\", nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\""));
}

TEST(Basic, HeaderAndRefusedChallenges)
{
    Authenticator auth("Aladdin", "open sesame");
    EXPECT_EQ(auth.authorization("OPTIONS", "rtsp://h/"), "");
    ASSERT_TRUE(auth.takeChallenge("Basic realm=\"cam\""));
    EXPECT_EQ(auth.authorization("OPTIONS", "rtsp://h/"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_FALSE(auth.takeChallenge("Basic realm=\"cam\""));
    for (const char *bad : {"Negotiate abc", "Digest realm=\"r\"", "Digest realm=\"r\", nonce=\"n\", algorithm=SHA-256",
                            "Digest realm=\"r\", nonce=\"n\", qop=\"auth-int\""}) {
        Authenticator a("u", "p");
        EXPECT_FALSE(a.takeChallenge(bad)) << bad;
    }
}

TEST(Trace, AuthorizationIsRedacted)
{
    std::string text =
        "DESCRIBE rtsp://h/x RTSP/1.0\r\nCSeq: 2\r\nAuthorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
        "authorization: Digest username=\"u\", response=\"abc\"\r\n\r\n";
    std::string out = redactAuthorization(text);
    EXPECT_EQ(out.find("QWxhZGRp"), std::string::npos);
    EXPECT_EQ(out.find("response="), std::string::npos);
    EXPECT_NE(out.find("CSeq: 2\r\n"), std::string::npos);
    EXPECT_EQ(out.size() - out.find("\r\n\r\n"), 4u);
}

TEST(Base64, SPropParameterSets)
{
    auto records = parseSPropParameterSets("Z0LAHtkDxWhAAAADAEAAAAwDxYuS,aMuMsg==,!!bad,");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(uint8_t(records[0][0]), 0x67);
    EXPECT_EQ(records[1], std::string("\x68\xcb\x8c\xb2", 4));
    EXPECT_EQ(base64Encode("any carnal pleas"), "YW55IGNhcm5hbCBwbGVhcw==");
    EXPECT_EQ(base64Decode("YW55IGNhcm5hbCBwbGVhcw==").value(), "any carnal pleas");
}

} // namespace
