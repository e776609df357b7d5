// The search-event handler: what it posts, when, and what it lets through.

#include "SearchResults.h"
#include "gui/search/QSearchEventHandler.h"

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

// Feeds the handler results, progress and start or finish calls by hand and checks the exact
// sequence of events it posts. The receiver records the posts in order, and take() hands them over
// for checking by index. The handler's clock is replaced by a field of the fixture, so posting
// intervals are tested without waiting and depend only on how far a test moves that field.
class SearchHandler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        handler.setReceiver(&receiver);
        // The lambda reads nowMs at the moment of each call, so adding to the field is enough to
        // move the handler's time.
        handler.setClock([this] { return nowMs; });
    }
    // Declared before the handler, so it is destroyed after it and the pointer given to
    // setReceiver stays valid for the handler's whole life.
    PostedSearchEvents receiver;
    QSearchEventHandler handler;
    qint64 nowMs = 1000;
};

TEST_F(SearchHandler, ASearchWithoutResultsPostsStartedAnEmptyFinalListAndFinished)
{
    handler.onSearchStarted();
    handler.onSearchFinished();
    const auto posted = receiver.take();
    // Asserted rather than expected, because the lines below index into the list and a shorter one
    // would be read out of range.
    ASSERT_EQ(posted.size(), 3);
    EXPECT_EQ(posted[0].type, QUserEvent::SearchEventProgress);
    EXPECT_EQ(posted[0].state, 1);
    EXPECT_EQ(posted[1].type, QUserEvent::SearchEventList);
    ASSERT_TRUE(posted[1].list);
    EXPECT_TRUE(posted[1].list->isEmpty());
    EXPECT_TRUE(posted[1].final);
    EXPECT_EQ(posted[2].state, 3);
}

TEST_F(SearchHandler, TheFirstResultGoesAtOnceLaterOnesAtMostEvery200msAndEveryListIsANewObject)
{
    handler.onSearchStarted();
    const auto a = recording(1, 100, 110);
    const auto b = recording(2, 120, 130);
    const auto c = recording(3, 140, 150);
    handler.onRecordingEvent(a->getRecordingEvent());
    nowMs += 100;
    // At 1100 ms, 100 ms after the first list, this result is only collected. The next, at 1200
    // ms, is also held back, and both first appear in the final list of three.
    handler.onRecordingEvent(b->getRecordingEvent());
    nowMs += 100; // 200 ms since the first post: not more than 200
    handler.onRecordingEvent(c->getRecordingEvent());
    handler.onSearchFinished();
    const auto posted = receiver.take();
    ASSERT_EQ(posted.size(), 4);
    ASSERT_EQ(posted[1].type, QUserEvent::SearchEventList);
    EXPECT_FALSE(posted[1].final);
    ASSERT_EQ(posted[1].list->size(), 1);
    EXPECT_EQ(posted[1].list->at(0)->getRecordingEvent(), a->getRecordingEvent());
    EXPECT_TRUE(posted[2].final);
    ASSERT_EQ(posted[2].list->size(), 3);
    // New list objects sharing the same results.
    EXPECT_NE(posted[1].list.data(), posted[2].list.data());
    EXPECT_EQ(posted[1].list->at(0), posted[2].list->at(0));
    EXPECT_EQ(posted[3].state, 3);

    // Past 200 ms a partial list goes again.
    handler.onSearchStarted();
    // The clock still reads 1200, just 200 ms after the partial list of the first search, yet this
    // result goes out at once: a new start also restarts the interval.
    handler.onRecordingEvent(a->getRecordingEvent());
    nowMs += 201;
    handler.onRecordingEvent(b->getRecordingEvent());
    const auto again = receiver.take();
    ASSERT_EQ(again.size(), 3);
    EXPECT_EQ(again[1].list->size(), 1);
    EXPECT_EQ(again[2].list->size(), 2);
}

TEST_F(SearchHandler, MinimumDurationCountsWholeSecondsAndDropsEndsBeforeBegins)
{
    struct Case {
        const char *name;
        int minimum;
        QSharedPointer<SearchEvent> result;
        bool accepted;
    };
    // Recordings take begin seconds, begin microseconds, end seconds, end microseconds. 100.500000
    // to 105.499999 lasts 4.999999 s, which counts as 4 and fails a minimum of 5. An end one
    // microsecond before the begin fails even at minimum 0, while a cash event passes there and
    // fails at 1, as a length of zero would.
    const Case cases[] = {
        {"4 s 999 999 us under 5", 5, recording(1, 100, 500000, 105, 499999), false},
        {"exactly 5 s", 5, recording(2, 100, 500000, 105, 500000), true},
        {"end before begin", 0, recording(3, 100, 0, 99, 999999), false},
        {"zero length", 0, recording(4, 100, 7, 100, 7), true},
        {"cash at minimum 0", 0, cash(5, 100), true},
        {"cash at minimum 1", 1, cash(6, 100), false},
        {"null", 0, QSharedPointer<SearchEvent>(), false},
    };
    for (const Case &c : cases) {
        handler.setMinimumDuration(c.minimum);
        EXPECT_EQ(handler.acceptSearchEvent(c.result), c.accepted) << c.name;
    }
    // Dropped results are never posted.
    handler.setMinimumDuration(5);
    handler.onSearchStarted();
    handler.onRecordingEvent(cases[0].result->getRecordingEvent());
    handler.onSearchFinished();
    const auto posted = receiver.take();
    // The dropped result causes no partial list, so the sequence is the same as for a search
    // without results.
    ASSERT_EQ(posted.size(), 3);
    EXPECT_TRUE(posted[1].list->isEmpty());
}

TEST_F(SearchHandler, ClearingBeforeAnyStartIsHarmlessAndProgressPassesUnsigned)
{
    handler.clearSearchEvents();
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so a passage through int
    // would change it.
    handler.onProgress(0, 4000000000u, 1);
    const auto posted = receiver.take();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].state, 2);
    EXPECT_EQ(posted[0].max, 4000000000u);
    EXPECT_EQ(posted[0].value, 1u);
}

} // namespace
