// The count of continuous PTZ moves posted and not yet handled.

#include "services/threads/PtzPendingRequests.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Drives the pending-move counter from one thread and then from several: each post raises the
// count, each take lowers it, and a take answers true just when no newer post is left. Three posts
// followed by three takes give false, false, true.
TEST(PtzPendingRequests, OnlyTheLastOfSeveralPostedIsTheLatest)
{
    PtzPendingRequests counter;
    EXPECT_FALSE(counter.isLatestRequest());
    for (int i = 0; i < 3; ++i)
        counter.requestPosted();
    std::vector<bool> latest;
    for (int i = 0; i < 3; ++i)
        latest.push_back(counter.takeRequest());
    EXPECT_EQ(latest, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(counter.count(), 0);
}

TEST(PtzPendingRequests, DoneNeverGoesBelowZero)
{
    // Both requestDone() and takeRequest() run on an empty counter here. Had either gone to -1,
    // the next post would bring the count to 0 and isLatestRequest() would be false.
    PtzPendingRequests counter;
    counter.requestDone();
    EXPECT_FALSE(counter.takeRequest());
    EXPECT_EQ(counter.count(), 0);
    counter.requestPosted();
    EXPECT_TRUE(counter.isLatestRequest());
    counter.requestDone();
    EXPECT_EQ(counter.count(), 0);
}

TEST(PtzPendingRequests, PostersAndTheHandlerOfManyThreadsBalance)
{
    PtzPendingRequests counter;
    constexpr int Threads = 4;
    constexpr int PerThread = 2000;
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < PerThread; ++i)
                counter.requestPosted();
        });
    // The posts have to be complete before the first take. A take that ran between two posts could
    // find itself the latest, and more than one of the 8000 would answer true.
    for (std::thread &poster : posters)
        poster.join();
    int latest = 0;
    for (int i = 0; i < Threads * PerThread; ++i)
        latest += counter.takeRequest() ? 1 : 0;
    EXPECT_EQ(latest, 1);
    EXPECT_EQ(counter.count(), 0);
}
