// The no-data watch of HTTP transfers: a peer that sends nothing, or stops
// after the answer headers, is given up; a slow but living stream is not.

#include "HttpTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

using HttpTest::Access;
using HttpTest::Event;
using HttpTest::peerUrl;
using TkCore::HttpRequest;

namespace
{

constexpr int64_t Second = 1000000;

// The watch's decision on a test clock, without a transfer.
class NoDataWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        access.context->setClock([this] { return now; });
        access.context->beginAccess(false, false, false);
    }
    int progressAt(int64_t micros)
    {
        now = micros;
        return access.context->onProgress();
    }
    Access access;
    int64_t now = 1000 * Second;
};

TEST_F(NoDataWatchTest, DefaultIsThirtySecondsOfSilence)
{
    EXPECT_EQ(access.context->noDataTimeoutMs(), LibCURLModuleContext::DefaultNoDataTimeoutMs);
    EXPECT_EQ(LibCURLModuleContext::DefaultNoDataTimeoutMs, 30000);
    access.context->setNoDataTimeoutMs(0);
    EXPECT_EQ(access.context->noDataTimeoutMs(), 30000);
    const int64_t start = now;
    access.context->beginTransfer(true);
    EXPECT_EQ(progressAt(start + 30 * Second), 0);
    EXPECT_FALSE(access.context->noDataTimedOut());
    EXPECT_EQ(progressAt(start + 30 * Second + 1), 1);
    EXPECT_TRUE(access.context->noDataTimedOut());
    // The next transfer starts its own watch.
    access.context->beginTransfer(true);
    EXPECT_FALSE(access.context->noDataTimedOut());
    EXPECT_EQ(progressAt(now + 29 * Second), 0);
}

TEST_F(NoDataWatchTest, EveryHeaderLineOrBodyChunkRestartsTheWatch)
{
    access.context->setNoDataTimeoutMs(2000);
    access.context->beginTransfer(true);
    int64_t t = now;
    // Slow but living: a byte every 1.9 s for a long time is never cut.
    for (int i = 0; i < 50; ++i) {
        t += 1900000;
        ASSERT_EQ(progressAt(t), 0) << i;
        if (i == 0)
            access.context->onHeaderLine("HTTP/1.1 200 OK\r\n", 17);
        else
            access.context->onBodyChunk("x", 1);
    }
    EXPECT_EQ(progressAt(t + 2 * Second), 0);
    EXPECT_EQ(progressAt(t + 2 * Second + 1), 1);
}

TEST_F(NoDataWatchTest, PauseIsNotSilenceAndUnwatchedTransfersAreNeverCut)
{
    const int64_t base = now;
    access.context->setNoDataTimeoutMs(2000);
    access.context->beginTransfer(true);
    access.context->pause();
    EXPECT_EQ(progressAt(base), 0);
    ASSERT_TRUE(access.context->isPaused());
    EXPECT_EQ(progressAt(base + 600 * Second), 0);
    // The watch starts again where the pause ends.
    access.context->resume();
    EXPECT_EQ(progressAt(base + 601 * Second), 0);
    EXPECT_FALSE(access.context->isPaused());
    EXPECT_EQ(progressAt(base + 603 * Second), 0);
    EXPECT_EQ(progressAt(base + 603 * Second + 1), 1);

    access.context->beginTransfer(false);
    EXPECT_EQ(progressAt(base + 7200 * Second), 0);
    EXPECT_FALSE(access.context->noDataTimedOut());
}

// Real transfers against the HTTP peer, the watch shortened by its setting.
TEST(NoDataTransferTest, SilentPeersFailAsTimedOutAndLivingOnesRunToTheirEnd)
{
    ASSERT_GT(HttpTest::peerPort(), 0);
    struct Case {
        const char *name;
        std::string path;
        int requestTimeoutMs; // -1: stream mode
        int32_t result;
        bool timedOut;
    };
    const Case cases[] = {
        {"accepts and sends nothing", "/silent?ms=20000", -1, 2, true},
        {"stops after the headers", "/headers-only?ms=20000", -1, 2, true},
        {"request without time-out, no answer", "/silent?ms=20000", 0, 2, true},
        {"slow but living stream", "/trickle?ms=150&count=12", -1, 0, false},
        // Its own time-out bounds a request: a late answer within it is waited for.
        {"request with its own time-out", "/slow?ms=1500", 8000, 0, false},
    };
    const int64_t noDataMs = 600;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::LogCapture log;
        Access access;
        const TkCore::Url url = peerUrl(c.path);
        if (c.requestTimeoutMs >= 0)
            HttpTest::useConnectorMode(access, url, HttpRequest::MethodGet, c.requestTimeoutMs);
        access.context->setNoDataTimeoutMs(noDataMs);
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(access.start(url), c.result);
        const auto elapsed = std::chrono::steady_clock::now() - begin;
        const auto errors = access.recorder.ofKind(Event::Error);
        EXPECT_EQ(access.context->noDataTimedOut(), c.timedOut);
        // Told before the end notification: a held picture is flushed only at a normal end.
        EXPECT_EQ(access.context->endResult(), c.result);
        if (c.timedOut) {
            EXPECT_GE(elapsed, std::chrono::milliseconds(noDataMs));
            // libcurl calls back about once a second while nothing moves.
            EXPECT_LT(elapsed, std::chrono::seconds(10));
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].number, ModuleError::Timeout);
            const std::string line =
                "[Access::libcurl] No data from 127.0.0.1:" + std::to_string(HttpTest::peerPort()) + " for 600 ms";
            EXPECT_EQ(log.count(line), 1);
        } else {
            EXPECT_TRUE(errors.empty());
            EXPECT_FALSE(log.contains("No data from"));
        }
    }
}

} // namespace
