/*
 * Checks the logging calls, from formatting up to swapping the handler under load. A LogCapture
 * receives the lines as level and text, so the tests can compare what a handler is given. The
 * handler is one setting for the whole process, and tests that install their own depend on it
 * being put back. The last two tests use several threads to show that replacing a handler waits
 * until calls already inside it have ended.
 */
#include "support/LogCapture.h"
#include "toolkit/core/Log.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using TvTest::LogCapture;

TEST(Log, OrdinaryCallsCutAt255LongVariantsWhole)
{
    LogCapture cap;
    std::string msg(300, 'a');
    TkCore::logInfo("%s", msg.c_str());
    TkCore::logDebugLong("%s", msg.c_str());
    TkCore::logDebugAlloc("%s", msg.c_str());
    std::string huge(10000, 'b');
    TkCore::logDebugAlloc("%s", huge.c_str());
    // This variant has a larger but still fixed limit: 10000 characters come out as 4095, while
    // the allocating variant passes them whole.
    TkCore::logDebugLong("%s", huge.c_str());
    auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_EQ(lines[0].text, std::string(255, 'a'));
    EXPECT_EQ(lines[1].text, msg);
    EXPECT_EQ(lines[1].level, 4);
    EXPECT_EQ(lines[2].text, msg);
    EXPECT_EQ(lines[3].text, huge);
    EXPECT_EQ(lines[4].text.size(), 4095u);
}

TEST(Log, LevelsReachHandlerAsGiven)
{
    LogCapture cap;
    TkCore::logFatal("f");
    TkCore::logError("e");
    TkCore::logWarning("w");
    TkCore::logInfo("i");
    TkCore::logDebug("d");
    // Levels outside 0 to 4 are neither clamped nor dropped here; what to do with them is left to
    // the handler.
    TkCore::log(7, "seven %d", 7);
    TkCore::log(-1, "minus");
    auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 7u);
    int expected[] = {0, 1, 2, 3, 4, 7, -1};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(lines[i].level, expected[i]) << i;
    EXPECT_EQ(lines[5].text, "seven 7");
}

TEST(Log, ConsoleHandlerFormats)
{
    struct Row {
        int level;
        const char *expected;
    } rows[] = {
        {0, "FATAL:   x\n"}, {1, "ERROR:   x\n"}, {2, "WARNING: x\n"}, {3, "INFO:    x\n"},
        {4, "DEBUG:   x\n"}, {5, ""},            {-1, ""},            {7, ""},
    };
    for (const auto &r : rows) {
        testing::internal::CaptureStderr();
        TkCore::consoleLogHandler(r.level, "x");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), r.expected) << r.level;
    }
}

TEST(Log, NullHandlerSilences)
{
    LogCapture cap;
    TkCore::logInfo("one");
    TkCore::setLogHandler(nullptr);
    // A format needing arguments it was not given is never looked at.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-security"
    TkCore::logInfo("%s %s %s");
    TkCore::logDebugAlloc("%s %n");
#pragma GCC diagnostic pop
    EXPECT_EQ(cap.lines().size(), 1u);
}

TEST(Log, NumbersAreWrittenInTheCLocale)
{
    const char *previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    std::string saved = previous ? previous : "C";
    ASSERT_TRUE(std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        << "fr_FR.UTF-8 not installed (scripts/install-deps.sh makes it)";
    LogCapture cap;
    TkCore::logInfo("%.2f", 1.5);
    TkCore::logDebugAlloc("%.1f", 2.5);
    // Restored before the checks, so a failing ASSERT cannot leave the rest of the run in the
    // French locale, where 1.5 would print as "1,50".
    std::setlocale(LC_ALL, saved.c_str());
    auto texts = cap.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "1.50");
    EXPECT_EQ(texts[1], "2.5");
}

namespace
{
// A handler that holds its caller until released, and says when that call ended.
struct HeldCall {
    // Guards the two flags and the order list, which the test, logger and replacer threads share.
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    std::vector<std::string> order;
};
// A handler is a plain function pointer without a context argument, so it reaches its state
// through this global.
HeldCall *g_held = nullptr;

void holdingHandler(int, const char *)
{
    std::unique_lock<std::mutex> lock(g_held->mutex);
    g_held->entered = true;
    g_held->changed.notify_all();
    // Waiting gives up the mutex, so the test can set released meanwhile. The condition is checked
    // again after each wake-up, as entered is announced on the same variable.
    g_held->changed.wait(lock, [] { return g_held->released; });
    g_held->order.push_back("call ended");
}

void quietHandler(int, const char *) {}
} // namespace

// Whatever a handler writes into may go once it is replaced, while another
// thread is still inside it.
TEST(Log, ReplacingTheHandlerReturnsAfterTheCallsOtherThreadsMakeInIt)
{
    LogCapture restore;
    HeldCall held;
    g_held = &held;
    TkCore::setLogHandler(&holdingHandler);
    std::thread logger([] { TkCore::logInfo("held"); });
    {
        std::unique_lock<std::mutex> lock(held.mutex);
        // The replacer may start only once the logger is inside the handler; otherwise the swap
        // could come first and there would be no call to wait for.
        held.changed.wait(lock, [&] { return held.entered; });
    }
    std::thread replacer([&] {
        // Called without holding the mutex, because the handler needs it to finish and both would
        // wait for each other forever.
        TkCore::setLogHandler(&quietHandler);
        std::lock_guard<std::mutex> lock(held.mutex);
        held.order.push_back("replaced");
    });
    // Room for a replacement that does not wait to return first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    {
        std::lock_guard<std::mutex> lock(held.mutex);
        held.released = true;
    }
    held.changed.notify_all();
    logger.join();
    replacer.join();
    // If the swap returned early, "replaced" would be recorded during the pause, ahead of "call
    // ended".
    EXPECT_EQ(held.order, (std::vector<std::string>{"call ended", "replaced"}));
    // The pointer would dangle once held goes out of scope; both threads are joined by now.
    g_held = nullptr;
}

// A capture made and dropped again and again while other threads log through
// it: none of them writes into a capture that went (the sanitizer build sees it).
TEST(Log, CapturesComeAndGoWhileOtherThreadsLog)
{
    const TkCore::LogHandler previous = TkCore::logHandler();
    // Gives the loggers a handler that ignores everything outside the lifetime of a capture.
    TkCore::setLogHandler(&quietHandler);
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int i = 0; i < 3; ++i)
        loggers.emplace_back([&] {
            while (!stop.load())
                TkCore::logDebug("busy");
        });
    int seen = 0;
    for (int round = 0; round < 100; ++round) {
        auto capture = std::make_unique<LogCapture>();
        // Waits for at least one line, so each capture is known to be in use by the loggers before
        // it is destroyed.
        while (capture->lines().empty())
            std::this_thread::yield();
        ++seen;
        // Destroys the capture while the loggers keep running, which is the moment under test.
        capture.reset();
    }
    stop.store(true);
    for (std::thread &logger : loggers)
        logger.join();
    // Comes after the joins, so the earlier handler gets none of the "busy" lines.
    TkCore::setLogHandler(previous);
    EXPECT_EQ(seen, 100);
}
