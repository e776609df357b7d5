/*
 * Drives the TCP, UDP and shared socket classes against real kernel sockets and checks return
 * values, lastError and captured log lines. For TCP, a Listener thread plays the peer: the test
 * body connects to the port it reports, while the handler works on the accepted descriptor and
 * shares results through locals captured by reference. Those locals must outlive the Listener,
 * whose destructor joins the thread. The UDP tests that bind fixed ports or create links do so
 * within a network namespace, which keeps their ports and routes apart from the host's.
 */
#include "toolkit/system/Socket.h"

#include "support/LogCapture.h"
#include "support/NetNamespace.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using TkNetwork::AbstractSocket;
using TkNetwork::TcpSocket;
using TkNetwork::UdpSocket;

namespace
{

// A listener on 127.0.0.1 that hands its first connection to a handler on a thread of its own.
class Listener
{
public:
    // The address is bound with port 0, so the kernel picks a free port and getsockname reads it
    // back for port(). With a null handler no thread starts and nothing is ever accepted, which
    // leaves connections waiting in the queue of length backlog. The thread holds its own copy of
    // the handler, but whatever that handler captured by reference stays the caller's to keep
    // alive.
    explicit Listener(std::function<void(int)> handler, int backlog = 4)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        listen(m_fd, backlog);
        socklen_t length = sizeof address;
        getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        if (handler)
            m_thread = std::thread([this, handler] {
                const int client = accept(m_fd, nullptr, nullptr);
                if (client >= 0) {
                    handler(client);
                    // Closing here means that a handler's return is also the end of the stream for
                    // the client, unless the handler changed the linger setting.
                    close(client);
                }
            });
    }
    // The order matters. The shutdown wakes a thread still blocked in accept when no client came,
    // the join then waits for a running handler to return by itself, and only after that is the
    // descriptor closed, so its number cannot be reused while the thread still needs it.
    ~Listener()
    {
        shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        close(m_fd);
    }
    int port() const { return m_port; }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
};

// Repeats send from the first unsent byte, because one call may take only part of the data. An
// error ends it silently, so a test notices a broken connection only by what its client side
// receives.
void sendAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would
        // end the test program.
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

std::string asString(const TkCore::ByteBuffer &buffer)
{
    // The length is passed along so that zero bytes inside the data survive. A null data pointer
    // is swapped for an empty literal before it reaches the constructor.
    return std::string(buffer.constCharData() ? buffer.constCharData() : "", buffer.length());
}

// Gets a port on which nobody listens: the kernel assigns a free one at bind, getsockname reads
// it, and the socket is closed without ever calling listen. A connect to it is therefore refused
// at once instead of timing out.
int closedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

TEST(TcpSocket, ConnectWriteAndRead)
{
    std::string received;
    Listener listener([&](int fd) {
        char request[5];
        // MSG_WAITALL holds the call until all five bytes are in, even if they arrive in pieces.
        // The request is stored before the answer goes out, so received is filled by the time the
        // client has read "world".
        if (recv(fd, request, sizeof request, MSG_WAITALL) == 5)
            received.assign(request, 5);
        sendAll(fd, "world");
    });
    TcpSocket socket;
    ASSERT_TRUE(socket.connect("127.0.0.1", listener.port()));
    EXPECT_EQ(socket.host(), TkCore::String("127.0.0.1"));
    EXPECT_EQ(socket.port(), listener.port());
    EXPECT_EQ(socket.write(TkCore::String("hello")), 5);
    // An empty write with a null pointer counts as a success of zero bytes, not as an error.
    EXPECT_EQ(socket.write(nullptr, 0), 0);
    ASSERT_TRUE(socket.waitForReadyRead());
    EXPECT_EQ(asString(socket.readAll()), "world");
    EXPECT_EQ(received, "hello");
}

// The log shows how the loop ended. With 100 bytes the first read comes back short of a full
// block, so no further read is tried and no warning appears. With 8192 bytes the block is full, so
// the loop has to ask again, and the warning of that second read proves it did. Both cases must
// still return the whole payload.
TEST(TcpSocket, ReadAllStopsAfterAShortBlock)
{
    // 8192 bytes exactly: the second read waits out the time-out and ends the loop.
    const struct {
        size_t size;
        bool expectTimeout;
    } cases[] = {{100, false}, {8192, true}};
    for (const auto &c : cases) {
        const std::string payload(c.size, 'p');
        std::atomic<bool> done{false};
        Listener listener([&](int fd) {
            // After sending, the handler keeps the connection open. If it returned, the client
            // would see the end of the stream, and the second read would finish without a
            // time-out.
            sendAll(fd, payload);
            while (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        TvTest::LogCapture log;
        TcpSocket socket;
        ASSERT_TRUE(socket.connect("127.0.0.1", listener.port()));
        socket.setTimeout(0, 300);
        ASSERT_TRUE(socket.waitForReadyRead());
        // Let the whole payload arrive before the first read.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(asString(socket.readAll()), payload) << c.size;
        EXPECT_EQ(log.contains("[TcpSocket] timeout for receiving for 127.0.0.1", TkCore::LogLevelWarning),
                  c.expectTimeout)
            << c.size;
        // Releases the handler's loop; the listener's destructor joins that thread at the end of
        // this pass and would otherwise wait for ever.
        done = true;
    }
}

// The peer accepts but stays silent, so both the read and waitForReadyRead run into the time-out.
// A TCP read reports that as 0 with a warning, whereas the UDP read tested further down gives a
// negative value.
TEST(TcpSocket, ReadTimeOutGivesZeroWithItsLine)
{
    std::atomic<bool> done{false};
    Listener listener([&](int) {
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    TcpSocket socket;
    ASSERT_TRUE(socket.connect("127.0.0.1", listener.port()));
    socket.setTimeout(0, 200);
    TvTest::LogCapture log;
    char buffer[16];
    EXPECT_EQ(socket.read(buffer, sizeof buffer), 0);
    EXPECT_TRUE(log.contains("[TcpSocket] timeout for receiving for 127.0.0.1", TkCore::LogLevelWarning));
    EXPECT_FALSE(socket.waitForReadyRead());
    done = true;
}

TEST(TcpSocket, WholeAnswersByLengthAndByTerminator)
{
    Listener listener([&](int fd) {
        // Dribbled out so that every read sees only part of the answer.
        const std::string answer = "HTTP/1.0 200 OK\r\nA: b\r\n\r\n0123456789tail";
        for (char c : answer) {
            sendAll(fd, std::string(1, c));
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    TcpSocket socket;
    ASSERT_TRUE(socket.connect("127.0.0.1", listener.port()));
    TkCore::ByteBuffer head;
    // The terminator is part of the result, and nothing behind it may be lost: the next call has
    // to start at the first digit of the body.
    ASSERT_TRUE(socket.readUntil(&head, "\r\n\r\n", 1024));
    EXPECT_EQ(asString(head), "HTTP/1.0 200 OK\r\nA: b\r\n\r\n");
    TkCore::ByteBuffer body;
    ASSERT_TRUE(socket.readExactly(&body, 10));
    EXPECT_EQ(asString(body), "0123456789");
    TkCore::ByteBuffer rest;
    // Only "tail" is left at this point. The limit of 3 is used up after "tai", so the call fails,
    // yet the bytes read so far remain in the buffer.
    EXPECT_FALSE(socket.readUntil(&rest, "\r\n", 3)) << "limit reached before the terminator";
    EXPECT_EQ(asString(rest), "tai");
    TkCore::ByteBuffer beyond;
    // One byte, "l", remains before the handler returns and its connection is closed. The end of
    // the stream must make the call fail instead of passing off a short answer as complete.
    EXPECT_FALSE(socket.readExactly(&beyond, 5)) << "the peer ends after one more byte";
}

TEST(TcpSocket, ConnectingToAClosedPortFailsWithItsLine)
{
    const int port = closedPort();
    TvTest::LogCapture log;
    TcpSocket socket;
    EXPECT_FALSE(socket.connect("127.0.0.1", port));
    EXPECT_EQ(socket.lastError(), ECONNREFUSED);
    // A failed connect leaves no open descriptor behind, while lastError still holds the reason.
    EXPECT_EQ(socket.handle(), -1);
    // 111 is ECONNREFUSED on Linux. The expected line has nothing between the equals sign and the
    // bracket.
    EXPECT_TRUE(log.contains("[TcpSocket] Failed for connecting to 127.0.0.1 (111 = )", TkCore::LogLevelWarning));
}

TEST(TcpSocket, UnknownHostFailsWithTheLookUpLine)
{
    TvTest::LogCapture log;
    TcpSocket socket;
    // The top-level name "invalid" is reserved and never resolves, so the failure does not depend
    // on the network. Two lines are expected: the look-up error of the base class and the warning
    // of the TCP class that could not go on.
    EXPECT_FALSE(socket.connect("no-such-host.invalid", 80));
    EXPECT_TRUE(log.contains("[AbstractSocket] Could get addr info on no-such-host.invalid", TkCore::LogLevelError));
    EXPECT_TRUE(log.contains("[TcpSocket] Failed for creating socket", TkCore::LogLevelWarning));
}

TEST(TcpSocket, ConnectGivesUpAfterItsTimeOut)
{
    // A listener whose accept queue is full drops new handshakes.
    Listener listener(nullptr, 0);
    std::vector<int> fillers;
    // Even a backlog of 0 lets a connection into the queue, so several clients are used to fill
    // it. They are non-blocking because those that find no room would otherwise hold up this loop.
    for (int i = 0; i < 4; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(listener.port()));
        ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        // The descriptors are kept open until the end of the test so that their places in the
        // queue stay taken.
        fillers.push_back(fd);
    }
    // Gives the loopback handshakes time to settle before the connect under test starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    TvTest::LogCapture log;
    TcpSocket socket;
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(socket.connect("127.0.0.1", listener.port()));
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(socket.lastError(), ETIMEDOUT);
    // The three extra seconds are slack for a busy machine. Without an upper bound, a connect left
    // to the kernel's own, much longer retry limit would pass as well.
    EXPECT_LT(took, std::chrono::seconds(TkNetwork::SocketDefaultTimeoutSeconds + 3));
    EXPECT_TRUE(log.contains("[TcpSocket] Failed for connecting to 127.0.0.1 (110 = )"));
    for (int fd : fillers)
        close(fd);
}

TEST(TcpSocket, WritingToAClosedPeerFailsWithoutSigpipe)
{
    // With the default SIGPIPE action a send without MSG_NOSIGNAL would end the test program.
    struct sigaction previous {
    };
    struct sigaction defaultAction {
    };
    defaultAction.sa_handler = SIG_DFL;
    // The old action is saved here and put back at the end, because signal actions belong to the
    // whole process and would carry over into later tests.
    sigaction(SIGPIPE, &defaultAction, &previous);
    {
        Listener listener([](int fd) {
            // Long enough for the client's connect to complete first.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Lingering with a time of zero makes the close that follows the handler send a reset
            // instead of an orderly end, so the client's writes fail and do not merely pile up at
            // a half-closed peer.
            linger hard{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        });
        TvTest::LogCapture log;
        TcpSocket socket;
        ASSERT_TRUE(socket.connect("127.0.0.1", listener.port()));
        // The handler closes after about 100 ms; waiting 300 ms lets the reset reach the client
        // before the first write.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string block(65536, 'w');
        int64_t result = 0;
        // The loop stops at the first negative result, and its limit of 50 blocks of 64 KiB keeps
        // the test finite if no write ever fails.
        for (int i = 0; i < 50 && result >= 0; ++i)
            result = socket.write(block.data(), static_cast<int64_t>(block.size()));
        EXPECT_EQ(result, -1);
        // Either code is right: ECONNRESET when the send itself picks up the pending reset, EPIPE
        // when the connection is already known to be gone.
        EXPECT_TRUE(socket.lastError() == EPIPE || socket.lastError() == ECONNRESET) << socket.lastError();
        EXPECT_TRUE(log.contains("[Tcpsocket] Failed for sending to 127.0.0.1 (code", TkCore::LogLevelError));
    }
    sigaction(SIGPIPE, &previous, nullptr);
}

// Has to be a real function although it does nothing. With SIG_IGN the signal would be discarded
// and would never interrupt a blocked send.
void ignoreSignal(int) {}

TEST(TcpSocket, InterruptedSendsAreCompleted)
{
    // Signals without SA_RESTART make send return short counts; write goes on.
    struct sigaction action {
    };
    struct sigaction previous {
    };
    action.sa_handler = ignoreSignal;
    sigaction(SIGUSR1, &action, &previous);

    // Eight MiB is far more than the socket buffers usually hold, so the write has to block again
    // and again while the reader drains them.
    std::string payload(8 * 1024 * 1024, '\0');
    // Fills the payload with a changing pattern, 0, 16, 32, 49 for the first four bytes, so that a
    // part lost, doubled or sent twice after an interruption shows up in the final comparison.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>((i * 131) >> 3);
    std::string received;
    // Held by pointer so that the test can destroy it, and thereby join the receiver, before it
    // looks at the received data.
    auto listener = std::make_unique<Listener>([&](int fd) {
        // A slow reader keeps the sender blocked, where the signals catch it.
        char block[32768];
        for (;;) {
            const ssize_t n = recv(fd, block, sizeof block, 0);
            if (n <= 0)
                break;
            received.append(block, static_cast<size_t>(n));
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    TcpSocket socket;
    ASSERT_TRUE(socket.connect("127.0.0.1", listener->port()));

    std::atomic<bool> writing{true};
    // Taken on the test's own thread, which is the one that calls write. pthread_kill then aims at
    // exactly that thread; a signal to the process could land on another one and interrupt
    // nothing.
    const pthread_t writer = pthread_self();
    std::thread interrupter([&] {
        while (writing) {
            pthread_kill(writer, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const int64_t written = socket.write(payload.data(), static_cast<int64_t>(payload.size()));
    // The interrupter is stopped and joined before the old SIGUSR1 action returns further down. A
    // late signal meeting the default action would end the program.
    writing = false;
    interrupter.join();
    // Closing gives the receiver its end of stream. Without it the recv loop would not finish, and
    // the join in the listener's destructor would block.
    socket.close();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(written, static_cast<int64_t>(payload.size()));
    // The listener's destructor waits for the receiver.
    listener.reset();
    EXPECT_EQ(received.size(), payload.size());
    EXPECT_TRUE(received == payload);
}

TEST(TcpSocket, ReopeningResolvesTheNewHost)
{
    TcpSocket socket;
    ASSERT_TRUE(socket.open("127.0.0.1", 1000, false));
    // The second open goes to the same object without a close in between. Both the address and the
    // destination must follow the new host, and no value of the first may linger.
    ASSERT_TRUE(socket.open("127.0.0.2", 2000, false));
    ASSERT_NE(socket.address(), nullptr);
    EXPECT_EQ(socket.address()->sin_addr.s_addr, inet_addr("127.0.0.2"));
    EXPECT_EQ(ntohs(socket.address()->sin_port), 2000);
    EXPECT_EQ(socket.destination()->sin_addr.s_addr, inet_addr("127.0.0.2"));
    // The list of resolved addresses still holds the first host beside the second.
    EXPECT_EQ(socket.resolvedAddresses().size(), 2u);
}

TEST(AbstractSocket, UnknownKindFailsWithoutAHandle)
{
    TvTest::LogCapture log;
    AbstractSocket socket(2);
    EXPECT_FALSE(socket.open("127.0.0.1", 80, false));
    EXPECT_EQ(socket.handle(), -1);
    EXPECT_TRUE(log.contains("[Socket] Unknown socket type", TkCore::LogLevelError));
}

// Bytes are printed in pairs, with two spaces after 16 bytes and a new line after 64. Thus 41 00
// 42 gives "4100 42", and from read position 1 it gives "0042 ", where the space after the full
// pair stays. With text, a newline comes first and the characters follow the hex part, wrapped at
// 64 too, with the zero byte shown as a space. Empty input leaves just the two newlines.
TEST(AbstractSocket, HexDump)
{
    const struct {
        std::string bytes;
        uint32_t readPosition;
        bool withText;
        std::string expected;
    } cases[] = {
        {std::string("A\0B", 3), 0, true, "\n4100 42\nA B"},
        {std::string("A\0B", 3), 0, false, "4100 42"},
        {std::string("A\0B", 3), 1, false, "0042 "},
        {std::string(17, 'a'), 0, false, "6161 6161 6161 6161 6161 6161 6161 6161  61"},
        {std::string(65, 'b'), 0, true,
         "\n" + std::string("6262 6262 6262 6262 6262 6262 6262 6262  ") + "6262 6262 6262 6262 6262 6262 6262 6262  " +
             "6262 6262 6262 6262 6262 6262 6262 6262  " + "6262 6262 6262 6262 6262 6262 6262 6262\n62\n" +
             std::string(64, 'b') + "\nb"},
        {"", 0, true, "\n\n"},
    };
    for (const auto &c : cases) {
        TkCore::ByteBuffer buffer(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        buffer.setReadPosition(c.readPosition);
        EXPECT_EQ(std::string(AbstractSocket::hexDump(buffer, c.withText).c_str()), c.expected);
        // Dumping is a pure look at the buffer and must not move its read position.
        EXPECT_EQ(buffer.readPosition(), c.readPosition);
    }
}

TEST(UdpSocket, WithoutAnAddressReadAndWriteFail)
{
    TvTest::LogCapture log;
    // The socket is never opened, so it has no address to send to or receive on. Both calls have
    // to fail with -1 and a line of their own.
    UdpSocket socket;
    char buffer[4] = {};
    EXPECT_EQ(socket.write(buffer, 4), -1);
    EXPECT_EQ(socket.read(buffer, 4), -1);
    EXPECT_TRUE(log.contains("[UdpSocket] Unable to write on socket - sockaddr structure is not defined"));
    EXPECT_TRUE(log.contains("[UdpSocket] Unable to read on socket - sockaddr structure is not defined"));
}

TEST(UdpSocket, BindModeTakesTheWildcardAddress)
{
    TV_REQUIRE_NET_NAMESPACE();
    TvTest::runInNetNamespace([] {
        const struct {
            const char *host;
            const char *destination;
        } cases[] = {{"127.0.0.1", "127.0.0.1"}, {"not-a-number", "0.0.0.0"}};
        for (const auto &c : cases) {
            UdpSocket socket;
            ASSERT_TRUE(socket.open(c.host, 40000, true)) << c.host;
            EXPECT_EQ(socket.address()->sin_addr.s_addr, htonl(INADDR_ANY));
            EXPECT_EQ(ntohs(socket.address()->sin_port), 40000);
            EXPECT_EQ(socket.destination()->sin_addr.s_addr, inet_addr(c.destination));
            ASSERT_TRUE(socket.bind());
            sockaddr_in bound{};
            socklen_t length = sizeof bound;
            // Asks the kernel what was really bound instead of relying on the fields of the
            // object.
            getsockname(socket.handle(), reinterpret_cast<sockaddr *>(&bound), &length);
            EXPECT_EQ(bound.sin_addr.s_addr, htonl(INADDR_ANY));
            EXPECT_EQ(ntohs(bound.sin_port), 40000);
            // Before anything has been received the sender reads as 0.0.0.0.
            EXPECT_EQ(socket.senderAddress(), TkCore::String("0.0.0.0"));
        }
    });
}

TEST(UdpSocket, DatagramRoundTripWithSender)
{
    TV_REQUIRE_NET_NAMESPACE();
    TvTest::runInNetNamespace([] {
        UdpSocket receiver;
        ASSERT_TRUE(receiver.open("127.0.0.1", 40001, true));
        ASSERT_TRUE(receiver.setReuseAddress());
        ASSERT_TRUE(receiver.bind());
        UdpSocket sender;
        ASSERT_TRUE(sender.open("127.0.0.1", 40001, false));
        EXPECT_EQ(sender.write(TkCore::String("datagram one")), 12);
        // Zero-filled, so the 12 bytes received are followed by a terminator and can be compared
        // as a C string.
        char buffer[64] = {};
        ASSERT_EQ(receiver.read(buffer, sizeof buffer), 12);
        EXPECT_STREQ(buffer, "datagram one");
        EXPECT_EQ(receiver.senderAddress(), TkCore::String("127.0.0.1"));

        // A second bind on the port fails, logs and closes the socket.
        TvTest::LogCapture log;
        // Linux lets two UDP sockets share a port only if both ask for address reuse. The receiver
        // did and this one does not, so its bind fails with EADDRINUSE, which is 98 in the log
        // line.
        UdpSocket clash;
        ASSERT_TRUE(clash.open("127.0.0.1", 40001, true));
        EXPECT_FALSE(clash.bind());
        EXPECT_EQ(clash.handle(), -1);
        EXPECT_EQ(clash.lastError(), EADDRINUSE);
        EXPECT_TRUE(log.contains("[UdpSocket] Failed for connecting to 127.0.0.1 (98 = )", TkCore::LogLevelWarning));

        receiver.setTimeout(0, 100);
        // Unlike a TCP read, which gives 0 here, a UDP read that times out returns a negative
        // value; an empty datagram is legal and could not be told apart otherwise.
        EXPECT_LT(receiver.read(buffer, sizeof buffer), 0);
        EXPECT_TRUE(log.contains("[UdpSocket] timeout for receiving for 127.0.0.1", TkCore::LogLevelWarning));
    });
}

// Both receivers share port 40002, so the port cannot keep the groups apart. By default Linux also
// hands a wildcard-bound socket the datagrams of groups that other sockets on the host have
// joined, and the check on the member that was not addressed guards against that.
TEST(UdpSocket, MulticastSocketsReceiveOnlyTheirOwnGroup)
{
    TV_REQUIRE_NET_NAMESPACE();
    TvTest::runInNetNamespace([] {
        ASSERT_TRUE(TvTest::shell("ip link add tvm0 type veth peer name tvm1"));
        ASSERT_TRUE(TvTest::shell("ip addr add 10.210.0.1/24 dev tvm0 && ip addr add 10.210.1.1/24 dev tvm1"));
        ASSERT_TRUE(TvTest::shell("ip link set tvm0 up && ip link set tvm1 up"));
        // One host route per group ties each group to its own interface.
        ASSERT_TRUE(TvTest::shell("ip route add 239.1.1.1/32 dev tvm0 && ip route add 239.1.1.2/32 dev tvm1"));

        TkNetwork::NetworkInterfaceList interfaces;
        TkNetwork::NetworkInterface first;
        first.setName("tvm0");
        first.setAddress("10.210.0.1");
        interfaces.append(first);
        TkNetwork::NetworkInterface second;
        second.setName("tvm1");
        second.setAddress("10.210.1.1");
        interfaces.append(second);

        const char *groups[] = {"239.1.1.1", "239.1.1.2"};
        std::unique_ptr<TkNetwork::UdpSocketList> members[2];
        for (int i = 0; i < 2; ++i) {
            // A list with a single entry yields a single socket, so members[i] stands for group i
            // on interface i.
            TkNetwork::NetworkInterfaceList one;
            one.append(interfaces[i]);
            members[i].reset(UdpSocket::openOnInterfaces(groups[i], 40002, one, true));
            ASSERT_EQ(members[i]->size(), 1u);
            UdpSocket *socket = members[i]->at(0);
            EXPECT_EQ(socket->networkInterface().name(), interfaces[i].name());
            // Needed on both sockets before bind, as the second one takes the same port.
            ASSERT_TRUE(socket->setReuseAddress());
            ASSERT_TRUE(socket->bind());
            ASSERT_TRUE(socket->joinMulticastGroup());
            // Half of the reads below are expected to get nothing; the time-out is what ends them.
            socket->setTimeout(0, 300);
        }
        for (int g = 0; g < 2; ++g) {
            UdpSocket sender;
            sender.setNetworkInterface(interfaces[g]);
            ASSERT_TRUE(sender.open(groups[g], 40002, false));
            const std::string text = std::string("to ") + groups[g];
            ASSERT_EQ(sender.write(text.data(), static_cast<int64_t>(text.size())), static_cast<int64_t>(text.size()));
            for (int m = 0; m < 2; ++m) {
                char buffer[64] = {};
                // One byte is held back so that the zero-filled buffer stays terminated when a
                // failure message prints it.
                const int64_t n = members[m]->at(0)->read(buffer, sizeof buffer - 1);
                if (m == g) {
                    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), text);
                    // The source address shows that the datagram left through the interface set on
                    // the sender.
                    EXPECT_EQ(members[m]->at(0)->senderAddress(), interfaces[g].address());
                } else {
                    EXPECT_LT(n, 0) << "member of " << groups[m] << " got " << buffer;
                }
            }
        }
        for (auto &list : members)
            list->deleteAll();
    });
}

TEST(UdpSocket, JoiningOnAnUnknownInterfaceFailsWithItsLine)
{
    TvTest::LogCapture log;
    UdpSocket socket;
    TkNetwork::NetworkInterface bogus;
    bogus.setAddress("not-an-address");
    // The interface address is no valid IPv4 address. Opening still succeeds; the bad value comes
    // to light only when the group is joined, and the log line names it.
    socket.setNetworkInterface(bogus);
    ASSERT_TRUE(socket.open("239.1.1.1", 40003, true));
    EXPECT_FALSE(socket.joinMulticastGroup());
    EXPECT_TRUE(log.contains("[Socket] Failed for setting socket on interface not-an-address", TkCore::LogLevelError));
}

TEST(UdpSocketList, OpenOnInterfacesMakesOneSocketPerInterface)
{
    TkNetwork::NetworkInterfaceList none;
    // An empty interface list still gives one socket, so callers need no special case for it.
    std::unique_ptr<TkNetwork::UdpSocketList> single(UdpSocket::openOnInterfaces("127.0.0.1", 40004, none, true));
    EXPECT_EQ(single->size(), 1u);
    single->deleteAll();

    TkNetwork::NetworkInterfaceList three;
    for (const char *name : {"a", "b", "c"}) {
        TkNetwork::NetworkInterface entry;
        entry.setName(name);
        three.append(entry);
    }
    // One socket per entry, in the order of the list. The names belong to no real interface and
    // nothing is bound, so the three sockets do not compete for the port.
    std::unique_ptr<TkNetwork::UdpSocketList> list(UdpSocket::openOnInterfaces("127.0.0.1", 40004, three, true));
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->at(2)->networkInterface().name(), TkCore::String("c"));
    list->deleteAll();
}

} // namespace
