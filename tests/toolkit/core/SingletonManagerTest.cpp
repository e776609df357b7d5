#include "toolkit/core/SingletonManager.h"
#include "support/Peer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::mutex g_mutex;
std::vector<int> g_calls;

void record(int n)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.push_back(n);
}

void destroy1()
{
    record(1);
}
void destroy2()
{
    record(2);
}
void destroy3()
{
    record(3);
}
void destroyLate()
{
    record(99);
}
void destroy2Registering()
{
    record(2);
    SingletonManager::registerDestroyFunction(destroyLate);
}

std::atomic<int> g_counted{0};
void destroyCounted()
{
    ++g_counted;
}

// The calls made for this test's own functions, in order.
std::vector<int> runAll()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_calls.clear();
    }
    SingletonManager::destroyAll();
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_calls;
}

} // namespace

TEST(SingletonManager, DestroysLastRegisteredFirstAtExit)
{
    struct Row {
        const char *mode;
        std::string output;
    };
    const Row rows[] = {
        {"three", "main done\ndestroy 3\ndestroy 2\ndestroy 1\n"},
        {"none", "main done\n"},
        {"twice", "main done\ndestroy 1\ndestroy 1\n"},
        // A function registered while destroying runs next, and nothing is skipped.
        {"nested", "main done\ndestroy 3\ndestroy 2\nlate\ndestroy 1\n"},
    };
    for (const Row &row : rows) {
        std::string output;
        const int status = TvTest::runCommand(TvTest::shellQuote(TV_SINGLETON_HELPER) + " " + row.mode, &output);
        EXPECT_EQ(status, 0) << row.mode;
        EXPECT_EQ(output, row.output) << row.mode;
    }
}

TEST(SingletonManager, DestroyAllEmptiesTheList)
{
    SingletonManager::registerDestroyFunction(destroy1);
    SingletonManager::registerDestroyFunction(destroy2);
    SingletonManager::registerDestroyFunction(destroy3);
    EXPECT_EQ(runAll(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(SingletonManager::count(), 0u);
    EXPECT_TRUE(runAll().empty());

    SingletonManager::registerDestroyFunction(destroy1);
    SingletonManager::registerDestroyFunction(destroy2Registering);
    SingletonManager::registerDestroyFunction(destroy3);
    EXPECT_EQ(runAll(), (std::vector<int>{3, 2, 99, 1}));
    EXPECT_EQ(&SingletonManager::instance(), &SingletonManager::instance());
}

TEST(SingletonManager, ConcurrentRegistrationLosesNothing)
{
    g_counted = 0;
    constexpr int Threads = 8;
    constexpr int PerThread = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < PerThread; ++i)
                SingletonManager::registerDestroyFunction(destroyCounted);
        });
    }
    for (auto &thread : threads)
        thread.join();
    SingletonManager::destroyAll();
    EXPECT_EQ(g_counted.load(), Threads * PerThread);
}
