#include "toolkit/system/Thread.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{

// Runs once, reports its kernel id, and stays alive until released so the
// test can look at it from outside.
class ParkedThread : public TkThreading::Thread
{
public:
    explicit ParkedThread(const char *name) : Thread(name) {}
    void run() override
    {
        tid.store(static_cast<int>(gettid()));
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runs.fetch_add(1);
    }
    std::atomic<int> tid{0};
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
};

class QuickThread : public TkThreading::Thread
{
public:
    QuickThread() : Thread("quick") {}
    void run() override { ran.fetch_add(1); }
    std::atomic<int> ran{0};
};

template <typename Pred> bool eventually(Pred pred)
{
    for (int i = 0; i < 10000 && !pred(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

std::string comm(int tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

TEST(Thread, RunsSubclassBodyOnceAndWaitSeesItsEnd)
{
    QuickThread t;
    ASSERT_TRUE(t.start());
    EXPECT_TRUE(t.wait());
    EXPECT_EQ(t.ran.load(), 1);
    EXPECT_NE(t.threadId(), 0u);
    EXPECT_TRUE(t.wait()) << "a second wait on an ended thread";
}

TEST(Thread, WaitBeforeStartFailsAtOnce)
{
    QuickThread t;
    EXPECT_FALSE(t.wait());
    EXPECT_EQ(t.ran.load(), 0);
}

TEST(Thread, NameIsVisibleToTheSystemCutTo15Bytes)
{
    struct Row {
        const char *given;
        const char *seen;
    };
    const Row rows[] = {
        {"disco", "disco"},
        {"WSDiscovery-eth0-239", "WSDiscovery-eth"},
        {"exactly15bytes!", "exactly15bytes!"},
    };
    for (const Row &row : rows) {
        ParkedThread t("placeholder");
        EXPECT_STREQ(t.setName(row.given), row.given);
        ASSERT_TRUE(t.start());
        ASSERT_TRUE(eventually([&] { return t.tid.load() != 0; }));
        EXPECT_EQ(comm(t.tid.load()), row.seen) << row.given;
        t.release.store(true);
        EXPECT_TRUE(t.wait());
        EXPECT_EQ(t.runs.load(), 1);
    }
}

TEST(Thread, NamingHandlerRegistersOnceAndLogsOnce)
{
    TkThreading::removeThreadNamingHandler();
    TvTest::LogCapture log;
    EXPECT_EQ(TkThreading::installThreadNamingHandler(), 1);
    EXPECT_EQ(TkThreading::installThreadNamingHandler(), 1);
    EXPECT_TRUE(TkThreading::threadNamingHandlerInstalled());
    EXPECT_EQ(log.count("[Thread] Adding VEH exception handler", TkCore::LogLevelDebug), 1);

    TkThreading::removeThreadNamingHandler();
    TkThreading::removeThreadNamingHandler();
    EXPECT_FALSE(TkThreading::threadNamingHandlerInstalled());
    EXPECT_EQ(log.count("[Thread] Removing VEH exception handler", TkCore::LogLevelDebug), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Thread, NamingExceptionHandlerAnswersOnlyTheNamingCode)
{
    const TkThreading::ExceptionRecord naming{0x406D1388};
    const TkThreading::ExceptionRecord other{0xC0000005};
    EXPECT_EQ(TkThreading::threadNamingExceptionHandler(&naming), -1);
    EXPECT_EQ(TkThreading::threadNamingExceptionHandler(&other), 0);
    EXPECT_EQ(TkThreading::threadNamingExceptionHandler(nullptr), 0);
}
