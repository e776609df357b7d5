// Reading one answer of the Foxstream protocol from a socket: until its root
// element ends, the peer closes, the time-out passes or the cap is reached.
// The peer is a listening socket of the test on 127.0.0.1.
#include "devices/io/FoxstreamAnalysisServer.h"
#include "support/LogCapture.h"
#include "toolkit/system/Socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace TkDevice;

namespace
{

// Accepts one client and sends each piece after its pause, then closes or keeps the connection open.
class PiecesPeer
{
public:
    // A pause counts from the end of the previous send, so pauses of 0, 50 and 50 put the third
    // piece about 100 ms after the first.
    struct Piece {
        int pauseMs;
        std::string bytes;
    };
    // The socket is already listening when the constructor returns, so a client may connect before
    // the thread reaches accept. holdMs counts only when closeAtEnd is false.
    PiecesPeer(std::vector<Piece> pieces, bool closeAtEnd, int holdMs = 0)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, so the system picks a free one, which getsockname then
        // reads back for port().
        bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        listen(m_listener, 1);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, pieces = std::move(pieces), closeAtEnd, holdMs] {
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            for (const Piece &piece : pieces) {
                std::this_thread::sleep_for(std::chrono::milliseconds(piece.pauseMs));
                // MSG_NOSIGNAL keeps a reader that has already hung up, as after a time-out, from
                // ending the test process with SIGPIPE.
                send(client, piece.bytes.data(), piece.bytes.size(), MSG_NOSIGNAL);
            }
            if (!closeAtEnd)
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            close(client);
        });
    }
    ~PiecesPeer()
    {
        // The thread uses m_listener in accept, so it is joined before the socket is closed. A
        // test must therefore connect once, and it waits here for the rest of the hold.
        m_thread.join();
        close(m_listener);
    }
    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

// Expects rather than asserts the connection, because ASSERT_TRUE cannot be used in a function
// that returns a value.
std::string readFrom(PiecesPeer &peer, int timeoutMs, int64_t maxBytes, bool *ok)
{
    TkNetwork::TcpSocket socket;
    EXPECT_TRUE(socket.connect("127.0.0.1", peer.port()));
    TkCore::String answer;
    *ok = FoxstreamAnswers::readAnswer(socket, &answer, timeoutMs, maxBytes);
    return answer.c_str() ? std::string(answer.c_str(), size_t(answer.length())) : std::string();
}

TEST(FoxstreamAnswerRead, AnswerInSeveralWritesIsReadWhole)
{
    const std::string first = R"(<fox type="config"><camera camid="1"/>)";
    // The quoted '>' must not count as the end of a tag, and the root's end tag is cut between
    // "</f" and "ox>", so it is found only across two reads.
    const std::string second = R"(<camera camid="2" name="a>b"/></f)";
    const std::string third = "ox>";
    // Bytes after the root stay for the next answer.
    PiecesPeer peer({{0, first}, {50, second}, {50, third + "<fox type=\"next\"/>"}}, false, 300);
    bool ok = false;
    EXPECT_EQ(readFrom(peer, 2000, 1 << 20, &ok), first + second + third);
    EXPECT_TRUE(ok);
}

TEST(FoxstreamAnswerRead, PeerClosingEndsTheAnswerWithWhatCame)
{
    PiecesPeer peer({{0, "<fox type=\"config\"><camera camid=\"1\"/>"}}, true);
    TvTest::LogCapture log;
    bool ok = false;
    EXPECT_EQ(readFrom(peer, 2000, 1 << 20, &ok), "<fox type=\"config\"><camera camid=\"1\"/>");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(log.contains("ended incomplete"));
}

TEST(FoxstreamAnswerRead, NothingBeforeTheCloseIsAnEmptyAnswer)
{
    PiecesPeer peer({}, true);
    bool ok = false;
    EXPECT_EQ(readFrom(peer, 2000, 1 << 20, &ok), "");
    EXPECT_TRUE(ok);
}

// Real timing: an answer that never completes ends at the time-out, with a warning.
TEST(FoxstreamAnswerRead, IncompleteAnswerEndsAtTheTimeOut)
{
    // The second piece comes after about 100 ms and the peer holds the connection until about 1600
    // ms, well past the 400 ms time-out.
    PiecesPeer peer({{0, "<fox type=\"config\">"}, {100, "<camera camid=\"1\"/>"}}, false, 1500);
    TvTest::LogCapture log;
    bool ok = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(readFrom(peer, 400, 1 << 20, &ok), "<fox type=\"config\"><camera camid=\"1\"/>");
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(ok);
    // The lower bound leaves 50 ms of slack under the time-out. The upper one lies before the
    // peer's close, so a pass shows that the time-out ended the read.
    EXPECT_GE(elapsed, 350);
    EXPECT_LT(elapsed, 1400);
    EXPECT_TRUE(log.contains("[FoxstreamAnalysisServer] Answer of 127.0.0.1 ended incomplete"));
}

TEST(FoxstreamAnswerRead, AnswerPassingTheCapFails)
{
    std::string big = "<fox type=\"config\">";
    // The root tag has 19 bytes, ten cameras have 19 each and ninety have 20, so 2009 bytes come
    // against a cap of 1000.
    for (int i = 0; i < 100; ++i)
        big += "<camera camid=\"" + std::to_string(i) + "\"/>";
    PiecesPeer peer({{0, big}}, false, 300);
    TvTest::LogCapture log;
    // Starts as true, so that the false below must have come from the reader.
    bool ok = true;
    readFrom(peer, 2000, 1000, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains("[FoxstreamAnalysisServer] Answer of 127.0.0.1 passed 1000 bytes"));
}

} // namespace
