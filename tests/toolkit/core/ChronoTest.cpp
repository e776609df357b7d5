#include "toolkit/core/Chrono.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace TkCore;

namespace
{

int64_t g_now = 0;
int64_t fakeClock()
{
    return g_now;
}

// Drives every stopwatch from a clock the test sets.
class ChronoClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_now = 1000;
        setChronoClock(&fakeClock);
    }
    void TearDown() override { setChronoClock(nullptr); }
};

} // namespace

TEST_F(ChronoClockTest, AccumulatesRunsAndReportsMisuse)
{
    TvTest::LogCapture log;
    Chrono chrono;
    EXPECT_EQ(chrono.elapsed(), 0);
    chrono.stop();
    EXPECT_EQ(log.count("[Chrono] stop called when not started", TkCore::LogLevelError), 1);
    EXPECT_EQ(chrono.elapsed(), 0);

    chrono.start();
    g_now += 100;
    EXPECT_EQ(chrono.elapsed(), 100);
    chrono.start(); // keeps the first start time
    EXPECT_EQ(log.count("[Chrono] start called when already started", TkCore::LogLevelError), 1);
    g_now += 20;
    chrono.stop();
    EXPECT_EQ(chrono.elapsed(), 120);
    g_now += 500;
    chrono.start();
    g_now += 30;
    chrono.stop();
    EXPECT_EQ(chrono.elapsed(), 150);
    chrono.reset();
    EXPECT_EQ(chrono.elapsed(), 0);
}

TEST_F(ChronoClockTest, StartsAtClockZero)
{
    g_now = 0; // a running stopwatch is not told apart by its start time
    Chrono chrono;
    chrono.start();
    g_now = 40;
    chrono.stop();
    EXPECT_EQ(chrono.elapsed(), 40);
}

TEST_F(ChronoClockTest, NestedUpdatersCountFromTheOuterStart)
{
    TvTest::LogCapture log;
    Chrono chrono;
    {
        ChronoUpdater outer(chrono);
        g_now += 10;
        {
            ChronoUpdater inner(chrono);
            g_now += 5;
        }
        g_now += 7;
    }
    EXPECT_EQ(chrono.elapsed(), 15);
    EXPECT_EQ(log.count("[Chrono] start called when already started"), 1);
    EXPECT_EQ(log.count("[Chrono] stop called when not started"), 1);
}

TEST_F(ChronoClockTest, PerfMeasureLogsRecordedSlotsAndRefusesOverflow)
{
    TvTest::LogCapture log;
    PerfMeasure perf(3);
    perf.start();
    g_now += 12;
    EXPECT_TRUE(perf.step("decode"));
    g_now += 5;
    EXPECT_TRUE(perf.step(nullptr));
    EXPECT_TRUE(perf.step(nullptr)); // no time passed since the last step
    EXPECT_FALSE(perf.step("extra"));
    EXPECT_EQ(perf.lastStep(), 2);
    EXPECT_EQ(perf.elapsed(), 17);
    log.clear();
    perf.logSteps();
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"[Performance] decode: 12 ms (+12 ms)", "[Performance] 1: 17 ms (+5 ms)",
                                        "[Performance] 2: 17 ms (+0 ms)"}));

    PerfMeasure sparse(3);
    sparse.start();
    sparse.step("decode");
    sparse.step(nullptr); // within the first millisecond: time 0, not logged
    log.clear();
    sparse.logSteps();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"[Performance] decode: 0 ms (+0 ms)"}));

    PerfMeasure none(0);
    EXPECT_FALSE(none.step("x"));
}

TEST(ChronoRealClock, MeasuresAWaitOnTheMonotonicClock)
{
    Chrono chrono;
    chrono.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    chrono.stop();
    EXPECT_GE(chrono.elapsed(), 99);
    EXPECT_LT(chrono.elapsed(), 5000);
}
