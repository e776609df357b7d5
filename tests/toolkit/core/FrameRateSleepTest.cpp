/*
 * Checks a frame pacer whose period is held as whole seconds plus leftover microseconds. The
 * period tests read both parts back after setting a rate or a length. The sleep tests swap in a
 * fake clock and a recording sleep function, call start(), move the fake time on and compare the
 * milliseconds that sleep() asks for. The last test uses the real clock, where only a lower bound
 * on the time slept can be checked.
 */
#include "toolkit/core/FrameRateSleep.h"

#include "support/TestNames.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using TkCore::FrameRateSleep;

namespace
{

struct PeriodCase {
    int rate;
    int32_t seconds;
    int32_t microseconds;
};

class FrameRatePeriod : public ::testing::TestWithParam<PeriodCase>
{
};

TEST_P(FrameRatePeriod, IntegerPeriodOfRate)
{
    FrameRateSleep pacer;
    pacer.setFrameRate(GetParam().rate);
    EXPECT_EQ(pacer.periodSeconds(), GetParam().seconds);
    EXPECT_EQ(pacer.periodMicroseconds(), GetParam().microseconds);
}

// The division truncates: 1,000,000 / 24 gives 41666. Rate 0 yields the same one-second period as
// rate 1. The rate forms the test name, so each row needs a different one.
INSTANTIATE_TEST_SUITE_P(Rates, FrameRatePeriod,
                         ::testing::Values(PeriodCase{1, 1, 0}, PeriodCase{24, 0, 41666}, PeriodCase{25, 0, 40000},
                                           PeriodCase{3, 0, 333333}, PeriodCase{0, 1, 0}),
                         [](const auto &info) { return "fps" + std::to_string(info.param.rate); });

TEST(FrameRateSleep, PeriodsLongerThanASecondAreKept)
{
    struct Case {
        int64_t us;
        int32_t seconds;
        int32_t microseconds;
    };
    // A period of 0 becomes 1000 microseconds, and INT64_MAX saturates at INT32_MAX seconds with
    // no remainder.
    for (const Case c :
         {Case{1'500'000, 1, 500'000}, Case{41'666, 0, 41'666}, Case{0, 0, 1000}, Case{INT64_MAX, INT32_MAX, 0}}) {
        FrameRateSleep pacer;
        pacer.setPeriodMicroseconds(c.us);
        EXPECT_EQ(pacer.periodSeconds(), c.seconds) << c.us;
        EXPECT_EQ(pacer.periodMicroseconds(), c.microseconds) << c.us;
    }
}

TEST(FrameRateSleep, DefaultPeriodIs24PerSecond)
{
    FrameRateSleep pacer;
    EXPECT_EQ(pacer.periodSeconds(), 0);
    EXPECT_EQ(pacer.periodMicroseconds(), 41666);
}

struct SleepCase {
    const char *what;
    int rate; // 0 keeps the default period
    int64_t elapsedUs;
    // A wait is two calls, the whole seconds first and then the remaining milliseconds; the list
    // is empty when no time is left.
    std::vector<int64_t> sleeps; // milliseconds of each sleep call
};

class FrameRateRemainder : public ::testing::TestWithParam<SleepCase>
{
};

TEST_P(FrameRateRemainder, SleepsTheRestOfThePeriodAtMostOnePeriod)
{
    const SleepCase &c = GetParam();
    int64_t now = 5'000'000'123;
    std::vector<int64_t> sleeps;
    FrameRateSleep pacer;
    // Both lambdas capture by reference, so the later change to now is what the pacer reads in
    // sleep().
    pacer.setClock([&] { return now; }, [&](int64_t ms) { sleeps.push_back(ms); });
    if (c.rate)
        pacer.setFrameRate(c.rate);
    pacer.start();
    now += c.elapsedUs;
    pacer.sleep();
    EXPECT_EQ(sleeps, c.sleeps) << c.what;
}

// At 25 fps, 15,500 of 40,000 microseconds leave 24,500, cut to 24 ms. A clock 3 s behind the
// start would leave 3.04 s, but the wait is capped at one period, 40 ms.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRateRemainder,
                         ::testing::Values(SleepCase{"default right after start", 0, 0, {0, 41}},
                                           SleepCase{"25 fps right after start", 25, 0, {0, 40}},
                                           SleepCase{"25 fps after 15.5 ms", 25, 15'500, {0, 24}},
                                           SleepCase{"25 fps after 50 ms", 25, 50'000, {}},
                                           SleepCase{"exactly one period", 25, 40'000, {}},
                                           SleepCase{"1 fps right after start", 1, 0, {1000, 0}},
                                           SleepCase{"1 fps after 0.25 s", 1, 250'000, {0, 750}},
                                           SleepCase{"clock behind the start", 25, -3'000'000, {0, 40}}),
                         [](const auto &info) { return TvTest::testName(info.param.what); });

TEST(FrameRateSleep, PacesOnTheRealClock)
{
    FrameRateSleep pacer;
    pacer.setFrameRate(25);
    pacer.start();
    const auto begin = std::chrono::steady_clock::now();
    pacer.sleep();
    const auto slept = std::chrono::steady_clock::now() - begin;
    // The bound is below the 40 ms period because begin is read after start() and the remainder is
    // cut to whole milliseconds.
    EXPECT_GE(slept, std::chrono::milliseconds(35));

    // A loop already late on the real clock asks for no sleep at all (how long the
    // call itself takes is up to the machine).
    std::vector<int64_t> sleeps;
    pacer.setClock({}, [&](int64_t ms) { sleeps.push_back(ms); });
    pacer.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pacer.sleep();
    EXPECT_EQ(sleeps, std::vector<int64_t>{});
}

} // namespace
