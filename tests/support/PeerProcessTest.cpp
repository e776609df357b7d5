#include "support/Peer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// A peer writes a line per request whether or not the test looks: far more
// than a pipe holds (100,000 bytes) must not stall it, and no line is lost.
TEST(PeerProcess, APeerThatWritesMoreThanAPipeHoldsWhileNobodyWaitsRunsOnAndKeepsEveryLine)
{
    TvTest::PeerProcess peer;
    ASSERT_TRUE(peer.start({"/bin/sh", "-c", "yes 'LINE x' | head -n 20000; echo 'DONE 1'"}));
    // It ends by itself once it has written everything, read or not.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (peer.running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(peer.running()) << "the peer stalled in its write: " << peer.lastLines();
    int lines = 0;
    while (lines < 20000 && peer.waitForLine("LINE ", 1000) == "x")
        ++lines;
    EXPECT_EQ(lines, 20000);
    EXPECT_EQ(peer.waitForLine("DONE ", 1000), "1") << peer.lastLines();
}

} // namespace

// A port told to a program that listens on it later: none the kernel hands out meanwhile (an outgoing connection's
// local port, a bind on port 0) can take it, and a listener on every address gets it.
TEST(FreePorts, APortForALaterListenerIsOutsideTheEphemeralRangeAndFreeOnEveryAddress)
{
    int low = 0;
    int high = 0;
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    range >> low >> high;
    ASSERT_GT(high, low);
    for (int i = 0; i < 20; ++i) {
        const int port = TvTest::freeListeningPort();
        ASSERT_GT(port, 0);
        EXPECT_TRUE(port < low || port > high) << port << " is in " << low << "-" << high;
        const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(s, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = htons(uint16_t(port));
        EXPECT_EQ(bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a), 0) << port << ": " << std::strerror(errno);
        EXPECT_EQ(listen(s, 1), 0);
        close(s);
    }
}
