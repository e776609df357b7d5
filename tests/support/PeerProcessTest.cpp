#include "support/Peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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
