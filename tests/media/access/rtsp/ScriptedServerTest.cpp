// The client against a small scripted server of the test's own: answers a
// camera may give that GStreamer does not (no CSeq, huge bodies, redirects,
// requests from the server, broken Transport, a close mid-answer).
#include "media/access/rtsp/RtspClient.h"
#include "support/HttpPolicyFixture.h"
#include "support/Peer.h"
#include "support/media/RtspAddresses.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace TvRtsp;

namespace
{

// Answers the n-th request with replies[n] ("{CSEQ}" becomes the request's CSeq;
// "" closes the connection, a reply ending in "{CLOSE}" closes it after sending, "{NONE}" sends
// nothing and keeps it). Keeps every request it read. After acknowledgeLate() the server acknowledges what
// the client sends as late as its system lets it (a camera busy streaming does not answer each packet);
// stream() sends the client some interleaved data, which it leaves unread while its loop does not run.
class ScriptedServer
{
public:
    explicit ScriptedServer(std::vector<std::string> replies) : m_replies(std::move(replies))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listen, 4);
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~ScriptedServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    std::vector<std::string> requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    std::string received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_all;
    }
    int port = 0;

private:
    void run()
    {
        int conn = -1;
        std::string buffer;
        size_t next = 0;
        while (!m_stop) {
            if (conn >= 0 && m_streamAsked && !m_streamed) {
                // Eight RTP packets of 1000 bytes on channel 0, written at once.
                std::string packets;
                for (int i = 0; i < 8; ++i)
                    packets += std::string("$\x00\x03\xe8", 4) + std::string(1000, '\x80');
                ::send(conn, packets.data(), packets.size(), MSG_NOSIGNAL);
                lateAcks(conn);
                m_streamed = true;
            }
            pollfd p{conn >= 0 ? conn : m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            if (conn < 0) {
                conn = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                buffer.clear();
                continue;
            }
            char chunk[4096];
            ssize_t n = ::recv(conn, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(conn);
                conn = -1;
                m_closedByClient = true;
                continue;
            }
            if (m_lateAcks)
                lateAcks(conn);
            buffer.append(chunk, size_t(n));
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_all.append(chunk, size_t(n));
            }
            size_t end;
            while ((end = buffer.find("\r\n\r\n")) != std::string::npos) {
                std::string request = buffer.substr(0, end + 4);
                buffer.erase(0, end + 4);
                if (request.rfind("RTSP/1.0", 0) == 0)
                    continue; // the client's answer to a request of ours
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_requests.push_back(request);
                }
                std::string reply = next < m_replies.size() ? m_replies[next] : "";
                ++next;
                size_t c = request.find("CSeq: ");
                std::string cseq = c == std::string::npos ? "0" : request.substr(c + 6, request.find('\r', c) - c - 6);
                for (size_t pos; (pos = reply.find("{CSEQ}")) != std::string::npos;)
                    reply.replace(pos, 6, cseq);
                if (reply == "{NONE}")
                    continue;
                bool closeAfter = reply.size() >= 7 && reply.compare(reply.size() - 7, 7, "{CLOSE}") == 0;
                if (closeAfter)
                    reply.resize(reply.size() - 7);
                if (!reply.empty())
                    ::send(conn, reply.data(), reply.size(), MSG_NOSIGNAL);
                if (reply.empty() || closeAfter) {
                    ::close(conn);
                    conn = -1;
                    break;
                }
            }
        }
        if (conn >= 0)
            ::close(conn);
    }

    // Delayed acknowledgements, set again after each read (the system may leave that mode on its own).
    static void lateAcks(int conn)
    {
        int off = 0;
        ::setsockopt(conn, IPPROTO_TCP, TCP_QUICKACK, &off, sizeof off);
    }

public:
    // True once the client closed the connection it had open.
    bool closedByClient() const { return m_closedByClient; }
    void acknowledgeLate() { m_lateAcks = true; }
    void stream() { m_streamAsked = true; }
    bool streamed() const { return m_streamed; }

private:
    std::vector<std::string> m_replies;
    int m_listen = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closedByClient{false};
    std::atomic<bool> m_lateAcks{false};
    std::atomic<bool> m_streamAsked{false};
    std::atomic<bool> m_streamed{false};
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::string m_all;
};

// Keeps the trace the client writes.
class TraceEnvironment : public UsageEnvironment
{
public:
    using UsageEnvironment::UsageEnvironment;
    std::string text;
    UsageEnvironment &operator<<(const char *t) override
    {
        text += t ? t : "(NULL)";
        return *this;
    }
};

struct Outcome {
    int code = 0;
    std::string text;
    bool done = false;
};

struct ClientFixture : HttpTest::PolicyTest {
    TaskScheduler scheduler;
    TraceEnvironment env{scheduler};
    std::atomic<char> watch{0};

    RTSPClient::responseHandler record(Outcome &out)
    {
        return [this, &out](RTSPClient *, int code, const std::string &text) {
            out = Outcome{code, text, true};
            watch = 1;
        };
    }
    void runUntilDone(Outcome &out, int timeoutMs = 3000)
    {
        TaskToken t = scheduler.scheduleDelayedTask(int64_t(timeoutMs) * 1000, [this] { watch = 1; });
        while (!out.done && watch == 0)
            scheduler.doEventLoop(&watch);
        scheduler.unscheduleDelayedTask(t);
        watch = 0;
    }
};

TEST_F(ClientFixture, OddAnswers)
{
    struct Case {
        const char *name;
        std::vector<std::string> replies;
        int code;           // expected result code; 1 for any negative
        const char *result; // expected text part, or ""
    } cases[] = {
        {"answer without CSeq goes to the oldest request",
         {"RTSP/1.0 200 OK\r\nPublic: OPTIONS, PLAY\r\n\r\n"},
         200,
         "OPTIONS, PLAY"},
        {"frames and a server request before the answer",
         {std::string("$\x01\x00\x03", 4) + "xyzGET_PARAMETER rtsp://h/ RTSP/1.0\r\nCSeq: 77\r\n\r\n" +
          "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\n" + std::string("$\x00\x00\x01", 4) + "zPublic: X\r\n\r\n"},
         200,
         "X"},
        {"huge Content-Length", {"RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nContent-Length: 4000000000\r\n\r\n"}, 1, ""},
        {"closed mid-answer", {"RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nContent-Le{CLOSE}"}, 1, ""},
        {"error status", {"RTSP/1.0 404 Stream Not Found\r\nCSeq: {CSEQ}\r\n\r\n"}, 404, "404 Stream Not Found"},
        {"answer to another request is ignored",
         {"RTSP/1.0 200 OK\r\nCSeq: 999\r\n\r\nRTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nPublic: Y\r\n\r\n"},
         200,
         "Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server(c.replies);
        RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam", 1);
        Outcome out;
        client.sendOptionsCommand(record(out));
        runUntilDone(out);
        ASSERT_TRUE(out.done);
        if (c.code == 1)
            EXPECT_LT(out.code, 0) << out.text;
        else
            EXPECT_EQ(out.code, c.code);
        if (*c.result) {
            EXPECT_EQ(out.text, c.result);
        }
        if (std::string(c.name).find("server request") != std::string::npos) {
            const std::string reply = "RTSP/1.0 501 Not Implemented\r\nCSeq: 77\r\n";
            for (int i = 0; i < 100 && server.received().find(reply) == std::string::npos; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_NE(server.received().find(reply), std::string::npos);
        }
    }
}

TEST_F(ClientFixture, RedirectFollowedToTheNewServer)
{
    ScriptedServer target({"RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nContent-Base: rtsp://127.0.0.1/base/\r\n"
                           "Content-Length: 5\r\n\r\nv=0\r\n"});
    std::string moved = "rtsp://127.0.0.1:" + std::to_string(target.port) + "/moved";
    ScriptedServer first({"RTSP/1.0 302 Moved\r\nCSeq: {CSEQ}\r\nLocation: " + moved + "\r\n\r\n"});
    RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(first.port) + "/cam");
    Outcome out;
    client.sendDescribeCommand(record(out));
    runUntilDone(out);
    EXPECT_EQ(out.code, 200);
    EXPECT_EQ(out.text, "v=0\r\n");
    EXPECT_EQ(client.url(), moved);
    EXPECT_EQ(client.baseUrl(), "rtsp://127.0.0.1/base/");
    ASSERT_EQ(target.requests().size(), 1u);
    EXPECT_EQ(target.requests()[0].rfind("DESCRIBE " + moved + " RTSP/1.0\r\n", 0), 0u);
}

TEST_F(ClientFixture, BasicCredentialsSentButNeverTraced)
{
    ScriptedServer server({"RTSP/1.0 401 Unauthorized\r\nCSeq: {CSEQ}\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n\r\n",
                           "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\n\r\n"});
    TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", server.port, true);
    RTSPClient client(env, "rtsp://user:pa%3Ass@127.0.0.1:" + std::to_string(server.port) + "/cam", 1);
    Outcome out;
    client.sendOptionsCommand(record(out));
    runUntilDone(out);
    EXPECT_EQ(out.code, 200);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].find("Authorization"), std::string::npos);
    std::string expected = "Authorization: Basic " + base64Encode("user:pa:ss") + "\r\n";
    EXPECT_NE(requests[1].find(expected), std::string::npos) << requests[1];
    EXPECT_NE(requests[1].find("User-Agent: TvRtsp/1.0\r\n"), std::string::npos);
    for (const std::string &r : requests)
        EXPECT_EQ(r.find("user:"), std::string::npos);
    EXPECT_NE(env.text.find("Authorization: <redacted>"), std::string::npos);
    EXPECT_EQ(env.text.find(base64Encode("user:pa:ss")), std::string::npos);
}

TEST_F(ClientFixture, SetupAnswersWithBadTransportOrSessionFail)
{
    struct Case {
        const char *name;
        std::string reply;
        bool ok;
    } cases[] = {
        {"good",
         "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: AB12;timeout=30\r\n"
         "Transport: RTP/AVP;unicast;client_port=1-2;server_port=6000-6001;ssrc=0000BEEF\r\n\r\n",
         true},
        {"malformed Transport", "RTP/1.0", false},
        {"no Transport", "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: AB12\r\n\r\n", false},
        {"TCP answer to a UDP request",
         "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: AB12\r\n"
         "Transport: RTP/AVP/TCP;interleaved=0-1\r\n\r\n",
         false},
        {"bad ports",
         "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: AB12\r\n"
         "Transport: RTP/AVP;unicast;server_port=99999-100000\r\n\r\n",
         false},
        {"no Session", "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nTransport: RTP/AVP;unicast;server_port=6000-6001\r\n\r\n",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string reply = c.reply == "RTP/1.0" ? "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: AB12\r\n"
                                                   "Transport: RTP/AVP;server_port=6000-x\r\n\r\n"
                                                 : c.reply;
        ScriptedServer server({reply});
        auto session = MediaSession::createNew(env, "v=0\ns=t\nm=audio 0 RTP/AVP 0\na=control:track1\n");
        ASSERT_TRUE(session);
        MediaSubsession &sub = *session->subsessions()[0];
        ASSERT_TRUE(sub.initiate());
        RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam");
        Outcome out;
        client.sendSetupCommand(sub, record(out));
        runUntilDone(out);
        ASSERT_TRUE(out.done);
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(
            requests[0].rfind("SETUP rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam/track1 RTSP/1.0", 0), 0u);
        EXPECT_NE(requests[0].find("Transport: RTP/AVP;unicast;client_port=" + std::to_string(sub.clientPortNum()) +
                                   "-" + std::to_string(sub.clientPortNum() + 1)),
                  std::string::npos);
        if (c.ok) {
            EXPECT_EQ(out.code, 200);
            EXPECT_EQ(client.sessionId(), "AB12");
            EXPECT_EQ(client.sessionTimeoutParameter(), 30u);
            EXPECT_EQ(sub.serverPortNum(), 6000);
            EXPECT_TRUE(sub.rtpSource()->isOwnSource(0xBEEF));
        } else {
            EXPECT_LT(out.code, 0) << out.text;
        }
    }
}

// Anyone may send to a session's UDP ports: RTP and RTCP are taken only from the server's host and from the host
// its Transport answer names as the source (a numeric address), and from no one before that answer.
TEST_F(ClientFixture, UdpMediaIsTakenOnlyFromTheServerOrTheSourceItNames)
{
    struct Case {
        const char *name;
        std::string transport;
        bool secondHostTaken; // 127.0.0.2, the server being 127.0.0.1
    } cases[] = {
        {"no source", "RTP/AVP;unicast;client_port=1-2;server_port=6000-6001", false},
        {"source named", "RTP/AVP;unicast;client_port=1-2;server_port=6000-6001;source=127.0.0.2", true},
        {"source named by a host name", "RTP/AVP;unicast;client_port=1-2;server_port=6000-6001;source=cam.invalid",
         false},
        {"multicast from the source named",
         "RTP/AVP;multicast;destination=239.255.12.34;port=5000-5001;ttl=1;source=127.0.0.2", true},
    };
    auto sendFrom = [](const char *host, uint16_t port, const std::vector<uint8_t> &bytes) {
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, host, &a.sin_addr);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0) << host;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        EXPECT_EQ(::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr *>(&a), sizeof a),
                  ssize_t(bytes.size()));
        ::close(fd);
    };
    auto rtp = [](uint32_t ssrc) {
        std::vector<uint8_t> p = {0x80, 0x80, 0, 1, 0, 0, 0, 0};
        for (int shift = 24; shift >= 0; shift -= 8)
            p.push_back(uint8_t(ssrc >> shift));
        p.insert(p.end(), 160, 0xFF);
        return p;
    };
    auto bye = [](uint32_t ssrc) {
        return std::vector<uint8_t>{
            0x81, 203, 0, 1, uint8_t(ssrc >> 24), uint8_t(ssrc >> 16), uint8_t(ssrc >> 8), uint8_t(ssrc)};
    };
    auto pump = [this] {
        TaskToken t = scheduler.scheduleDelayedTask(50000, [this] { watch = 1; });
        scheduler.doEventLoop(&watch);
        scheduler.unscheduleDelayedTask(t);
        watch = 0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server(
            {"RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: AB12\r\nTransport: " + c.transport + "\r\n\r\n"});
        auto session = MediaSession::createNew(env, "v=0\ns=t\nm=audio 0 RTP/AVP 0\na=control:track1\n");
        ASSERT_TRUE(session);
        MediaSubsession &sub = *session->subsessions()[0];
        ASSERT_TRUE(sub.initiate());
        const uint16_t port = sub.clientPortNum();
        int byes = 0;
        sub.rtcpInstance()->setByeHandler([&byes] { ++byes; });
        sendFrom("127.0.0.1", port, rtp(0x1111));
        pump();
        EXPECT_FALSE(sub.rtpSource()->haveReceivedPackets());

        RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam");
        Outcome out;
        client.sendSetupCommand(sub, record(out));
        runUntilDone(out);
        ASSERT_EQ(out.code, 200) << out.text;
        sendFrom("127.0.0.2", port, rtp(0x2222));
        pump();
        sendFrom("127.0.0.1", port, rtp(0x3333));
        pump();
        // The first packet taken decides the SSRC followed; the other one is a stray stream.
        EXPECT_EQ(sub.rtpSource()->lastReceivedSSRC(), c.secondHostTaken ? 0x2222u : 0x3333u);
        const uint32_t followed = sub.rtpSource()->lastReceivedSSRC();
        sendFrom("127.0.0.2", port + 1, bye(followed));
        pump();
        EXPECT_EQ(byes, c.secondHostTaken ? 1 : 0);
        sendFrom("127.0.0.1", port + 1, bye(followed));
        pump();
        EXPECT_EQ(byes, 1);
    }
}

TEST_F(ClientFixture, PlayRangesAndSynchronousTeardown)
{
    ScriptedServer server({"RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: S1\r\n"
                           "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n\r\n",
                           "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\n\r\n", "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\n\r\n",
                           "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\n\r\n"});
    auto session = MediaSession::createNew(env, "v=0\na=control:rtsp://127.0.0.1/agg\nm=audio 0 RTP/AVP 8\n"
                                                "a=control:rtsp://127.0.0.1/agg/a\n");
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->subsessions()[0]->initiate());
    RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam");
    Outcome out;
    client.sendSetupCommand(*session->subsessions()[0], record(out), false, true);
    runUntilDone(out);
    EXPECT_EQ(out.code, 200);
    EXPECT_TRUE(session->subsessions()[0]->streamsOverTcp());
    out = Outcome();
    client.sendPlayCommand(*session, record(out), 0.0, -1.0, 1.0f);
    runUntilDone(out);
    out = Outcome();
    client.sendPlayCommand(*session, record(out), "20261214T063000Z", "20261214T064000Z");
    runUntilDone(out);
    client.sendTeardownCommand(*session, nullptr);
    // Written before the call returned: the server sees it without the loop running.
    for (int i = 0; i < 100 && server.requests().size() < 4; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_NE(requests[0].find("interleaved=0-1"), std::string::npos);
    EXPECT_EQ(requests[1].rfind("PLAY rtsp://127.0.0.1/agg RTSP/1.0\r\n", 0), 0u);
    EXPECT_NE(requests[1].find("Range: npt=0.000-\r\n"), std::string::npos);
    EXPECT_NE(requests[1].find("Session: S1\r\n"), std::string::npos);
    EXPECT_EQ(requests[1].find("Scale:"), std::string::npos);
    EXPECT_NE(requests[2].find("Range: clock=20261214T063000Z-20261214T064000Z\r\n"), std::string::npos);
    EXPECT_EQ(requests[3].rfind("TEARDOWN rtsp://127.0.0.1/agg RTSP/1.0\r\n", 0), 0u);
    EXPECT_NE(requests[3].find("Session: S1\r\n"), std::string::npos);
}

// A TEARDOWN written while the server has not yet acknowledged the client's last small write (a receiver
// report, say) waits in the system; a connection closed with stream data still unread is reset, and what
// waited is dropped: the camera keeps the session. The TEARDOWN leaves before the connection goes.
TEST_F(ClientFixture, ATeardownReachesTheServerThoughTheConnectionClosesWithStreamDataUnread)
{
    ScriptedServer server({"RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: S1\r\n"
                           "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n\r\n",
                           "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\n\r\n", "{NONE}"});
    auto session = MediaSession::createNew(env, "v=0\na=control:rtsp://127.0.0.1/agg\nm=video 0 RTP/AVP 96\n"
                                                "a=rtpmap:96 H264/90000\na=control:rtsp://127.0.0.1/agg/v\n");
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->subsessions()[0]->initiate());
    {
        RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam");
        Outcome out;
        client.sendSetupCommand(*session->subsessions()[0], record(out), false, true);
        runUntilDone(out);
        ASSERT_EQ(out.code, 200);
        out = Outcome();
        client.sendPlayCommand(*session, record(out), 0.0, -1.0, 1.0f);
        runUntilDone(out);
        ASSERT_EQ(out.code, 200);
        server.acknowledgeLate();
        // Receiver reports on the RTCP channel: one the server reads, then the stream comes, then one more
        // with the TEARDOWN right behind it; the client goes.
        const uint8_t report[8] = {0x80, 0xc9, 0x00, 0x01, 0x12, 0x34, 0x56, 0x78};
        const size_t before = server.received().size();
        ASSERT_TRUE(client.sendInterleaved(1, report, sizeof report));
        for (int i = 0; i < 1000 && server.received().size() < before + 4 + sizeof report; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.stream();
        for (int i = 0; i < 1000 && !server.streamed(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(server.streamed());
        ASSERT_TRUE(client.sendInterleaved(1, report, sizeof report));
        client.sendTeardownCommand(*session, nullptr);
    }
    for (int i = 0; i < 1000 && !server.closedByClient(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(server.closedByClient());
    const std::string received = server.received();
    EXPECT_NE(received.find("TEARDOWN rtsp://127.0.0.1/agg RTSP/1.0\r\n"), std::string::npos)
        << server.requests().size() << " requests, " << received.size() << " bytes received";
}

TEST_F(ClientFixture, ConnectionRefused)
{
    int port = TvTest::freeTcpPort();
    RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(port) + "/cam");
    Outcome out;
    client.sendOptionsCommand(record(out));
    runUntilDone(out);
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.code, -ECONNREFUSED);
    EXPECT_FALSE(out.text.empty());
}

TEST_F(ClientFixture, ConnectTimesOutWhenTheServerDoesNotAccept)
{
    TvTest::FullListener full;
    ASSERT_GT(full.port, 0);
    RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(full.port) + "/cam");
    // The request's answer time is not shorter: the connection's own limit still ends the wait, with its text.
    client.setConnectTimeoutMs(300);
    client.setResponseTimeoutMs(300);
    Outcome out;
    int64_t started = monotonicMicros();
    client.sendOptionsCommand(record(out));
    runUntilDone(out, 3000);
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.code, -ETIMEDOUT) << out.text;
    EXPECT_EQ(out.text, "Connection to 127.0.0.1:" + std::to_string(full.port) + " timed out");
    EXPECT_LT(monotonicMicros() - started, 2000000);
}

// The addresses of the server's host name are tried in turn within the connection time limit: one that refuses,
// or that does not accept within its share of the time, gives way to the next; when media go over UDP the IPv4
// ones come first. The connection opened again after the server closed one tries them anew.
TEST_F(ClientFixture, EachAddressOfTheHostIsTriedInTurn)
{
    enum Kind { Server, Refusing, Refusing6, NotAccepting, Silent6 };
    struct Case {
        const char *name;
        std::vector<Kind> addresses;
        bool preferIpv4;
        int code; // of each of the two requests
    };
    const Case cases[] = {
        {"a single address", {Server}, false, 200},
        {"nothing listens at the first", {Refusing, Server}, false, 200},
        {"nothing listens at the first, an IPv6 one", {Refusing6, Server}, false, 200},
        {"the first does not accept", {NotAccepting, Server}, false, 200},
        {"IPv4 first when asked", {Silent6, Server}, true, 200},
        {"every one refuses", {Refusing6, Refusing}, false, -ECONNREFUSED},
        {"none found", {}, false, -RTSPClient::HostNotFoundError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nPublic: OPTIONS\r\n\r\n";
        // The first connection is closed after its answer.
        ScriptedServer server({answer + "{CLOSE}", answer});
        TvTest::FullListener full;
        TvTest::SilentListener silent6(AF_INET6);
        ASSERT_GT(full.port, 0);
        ASSERT_GT(silent6.port, 0);
        std::vector<TvTest::ListResolver::Entry> entries;
        for (Kind k : c.addresses)
            switch (k) {
            case Server:
                entries.push_back({"127.0.0.1", server.port});
                break;
            case Refusing:
                entries.push_back({"127.0.0.1", TvTest::closedLoopbackPort(AF_INET)});
                break;
            case Refusing6:
                entries.push_back({"::1", TvTest::closedLoopbackPort(AF_INET6)});
                break;
            case NotAccepting:
                entries.push_back({"127.0.0.1", full.port});
                break;
            case Silent6:
                entries.push_back({"::1", silent6.port});
                break;
            }
        auto resolver = std::make_shared<TvTest::ListResolver>(entries);
        RTSPClient client(env, "rtsp://camera.test:554/cam");
        client.setResolver(resolver);
        client.setPreferIpv4(c.preferIpv4);
        client.setConnectTimeoutMs(2000);
        client.setResponseTimeoutMs(4000);
        for (int request = 0; request < 2; ++request) {
            SCOPED_TRACE(request);
            Outcome out;
            client.sendOptionsCommand(record(out));
            runUntilDone(out, 8000);
            ASSERT_TRUE(out.done);
            EXPECT_EQ(out.code, c.code) << out.text;
            if (c.code < 0)
                EXPECT_FALSE(out.text.empty());
            // The server's close is seen before the next request.
            for (int i = 0; request == 0 && i < 300 && client.isConnected(); ++i)
                scheduler.singleStep(10000);
            EXPECT_FALSE(client.isConnected() && request == 0);
        }
        EXPECT_EQ(resolver->names(), std::vector<std::string>(2, "camera.test"));
        EXPECT_FALSE(silent6.connectionCame());
    }
}

// A request left without its whole answer ends the connection when the response time-out has passed on the
// scheduler's clock, whatever the server sent: nothing, a body shorter than its Content-Length, or a frame
// header whose length swallows the answer after it.
TEST(ResponseTimeout, UnansweredRequestFailsAfterTenSecondsOnTheSchedulersClock)
{
    struct Case {
        const char *name;
        std::string reply;
    } cases[] = {
        {"silent server", "{NONE}"},
        {"body shorter than its Content-Length",
         "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nContent-Length: 500\r\n\r\nv=0\r\n"},
        {"stray frame header before the answer",
         std::string("$\x00\xff\xff", 4) + "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nPublic: OPTIONS\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int64_t nowUs = 5000000000;
        TaskScheduler scheduler;
        scheduler.setClock([&nowUs] { return nowUs; });
        UsageEnvironment env(scheduler);
        ScriptedServer server({c.reply});
        Outcome out;
        {
            RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam");
            EXPECT_EQ(client.responseTimeoutMs(), RTSPClient::DefaultResponseTimeoutMs);
            client.sendOptionsCommand([&out](RTSPClient *, int code, const std::string &text) {
                out = Outcome{code, text, true};
            });
            // The server's bytes arrive while the clock stands still: nothing completes.
            for (int i = 0; i < 30 && server.requests().empty(); ++i)
                scheduler.singleStep(10000);
            for (int i = 0; i < 10; ++i)
                scheduler.singleStep(10000);
            ASSERT_EQ(server.requests().size(), 1u);
            EXPECT_FALSE(out.done);
            nowUs += int64_t(RTSPClient::DefaultResponseTimeoutMs) * 1000 - 1;
            scheduler.singleStep(0);
            EXPECT_FALSE(out.done);
            nowUs += 1;
            scheduler.singleStep(0);
            ASSERT_TRUE(out.done);
            EXPECT_EQ(out.code, -ETIMEDOUT);
            EXPECT_EQ(out.text, "No answer to OPTIONS within 10000 ms");
            EXPECT_FALSE(client.isConnected());
        }
        for (int i = 0; i < 100 && !server.closedByClient(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(server.closedByClient());
    }
}

// Each request has its own time: a later request answered in time keeps the connection until the first one's
// time has passed; an answered request never times out.
TEST(ResponseTimeout, AnsweredRequestsStopTheTimer)
{
    int64_t nowUs = 5000000000;
    TaskScheduler scheduler;
    scheduler.setClock([&nowUs] { return nowUs; });
    UsageEnvironment env(scheduler);
    ScriptedServer server({"RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\n\r\n", "{NONE}"});
    RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam");
    client.setResponseTimeoutMs(300);
    std::vector<int> codes;
    auto record = [&codes](RTSPClient *, int code, const std::string &) { codes.push_back(code); };
    client.sendOptionsCommand(record);
    for (int i = 0; i < 300 && codes.empty(); ++i)
        scheduler.singleStep(10000);
    ASSERT_EQ(codes, std::vector<int>{200});
    nowUs += 200000;
    client.sendOptionsCommand(record);
    for (int i = 0; i < 30 && server.requests().size() < 2; ++i)
        scheduler.singleStep(10000);
    nowUs += 299000; // past the first request's time, not the second's
    scheduler.singleStep(0);
    EXPECT_EQ(codes, std::vector<int>{200});
    EXPECT_TRUE(client.isConnected());
    nowUs += 1000;
    scheduler.singleStep(0);
    EXPECT_EQ(codes, (std::vector<int>{200, -ETIMEDOUT}));
}

// Once a session is set up, a keep-alive (OPTIONS or GET_PARAMETER) left unanswered fails alone: the connection,
// which here carries the session's stream, stays and takes the next requests. Any other request left unanswered
// still ends it.
TEST(ResponseTimeout, UnansweredKeepAliveOfASessionFailsAloneAndTheConnectionStays)
{
    int64_t nowUs = 5000000000;
    TaskScheduler scheduler;
    scheduler.setClock([&nowUs] { return nowUs; });
    UsageEnvironment env(scheduler);
    const std::string ok = "RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\n\r\n";
    ScriptedServer server({"RTSP/1.0 200 OK\r\nCSeq: {CSEQ}\r\nSession: S1\r\n"
                           "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n\r\n",
                           "{NONE}", "{NONE}", ok, "{NONE}"});
    auto session = MediaSession::createNew(env, "v=0\nm=video 0 RTP/AVP 26\na=control:track1\n");
    ASSERT_TRUE(session);
    MediaSubsession &sub = *session->subsessions()[0];
    ASSERT_TRUE(sub.initiate());
    RTSPClient client(env, "rtsp://127.0.0.1:" + std::to_string(server.port) + "/cam");
    client.setResponseTimeoutMs(300);
    std::vector<int> codes;
    std::vector<std::string> texts;
    auto record = [&](RTSPClient *, int code, const std::string &text) {
        codes.push_back(code);
        texts.push_back(text);
    };
    auto answered = [&](size_t requests) {
        for (int i = 0; i < 300 && server.requests().size() < requests; ++i)
            scheduler.singleStep(10000);
        for (int i = 0; i < 10; ++i)
            scheduler.singleStep(10000);
    };
    client.sendSetupCommand(sub, record, false, true);
    answered(1);
    ASSERT_EQ(codes, std::vector<int>{200});
    ASSERT_TRUE(sub.streamsOverTcp());

    client.sendOptionsCommand(record);
    answered(2);
    nowUs += 300000;
    scheduler.singleStep(0);
    EXPECT_EQ(codes, (std::vector<int>{200, -ETIMEDOUT}));
    EXPECT_EQ(texts.back(), "No answer to OPTIONS within 300 ms");
    EXPECT_TRUE(client.isConnected());

    client.sendGetParameterCommand(*session, record);
    answered(3);
    nowUs += 300000;
    scheduler.singleStep(0);
    EXPECT_EQ(codes, (std::vector<int>{200, -ETIMEDOUT, -ETIMEDOUT}));
    EXPECT_EQ(texts.back(), "No answer to GET_PARAMETER within 300 ms");
    EXPECT_TRUE(client.isConnected());
    EXPECT_TRUE(sub.streamsOverTcp());

    client.sendOptionsCommand(record);
    answered(4);
    EXPECT_EQ(codes, (std::vector<int>{200, -ETIMEDOUT, -ETIMEDOUT, 200}));
    EXPECT_FALSE(server.closedByClient());

    client.sendPlayCommand(*session, record);
    answered(5);
    nowUs += 300000;
    scheduler.singleStep(0);
    EXPECT_EQ(codes, (std::vector<int>{200, -ETIMEDOUT, -ETIMEDOUT, 200, -ETIMEDOUT}));
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(sub.streamsOverTcp());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 5u);
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_NE(requests[i].find("Session: S1\r\n"), std::string::npos) << requests[i];
}

} // namespace
