// The search-event handler wraps every result it is given into one
// SearchEvent, offers it to its filter and hands on what the filter accepts.

#include "records/SearchEventHandler.h"
#include "model/NamedStreamDevice.h"
#include "records/SearchEvent.h"

#include <QWeakPointer>

#include <gtest/gtest.h>

namespace SearchEventHandlerTestCases
{

// Handler whose filter answers what the test sets in accept. The filter is asked first, and
// onSearchEvent gets the wrapper only after a yes, so kept stays empty when accept is false.
class KeepingHandler : public ISearchEventHandler
{
public:
    void onProgress(unsigned, unsigned, unsigned) override {}
    void onSearchStarted() override {}
    void onSearchFinished() override {}
    void onSearchEvent(const QSharedPointer<SearchEvent> &event) override { kept.append(event); }
    bool acceptSearchEvent(const QSharedPointer<SearchEvent> &event) override
    {
        offered = event;
        return accept;
    }
    void clearSearchEvents() override { kept.clear(); }

    bool accept = true;
    // Weak on purpose: it remembers the last wrapper offered without keeping it alive, and so
    // reads null once a refused wrapper is freed.
    QWeakPointer<SearchEvent> offered;
    // Strong references, so accepted wrappers live on after the call that delivered them.
    QList<QSharedPointer<SearchEvent>> kept;
};

} // namespace SearchEventHandlerTestCases
using namespace SearchEventHandlerTestCases;

// The three results enter through three different interfaces of one object and must arrive in the
// order of the calls.
TEST(SearchEventHandler, EachKindOfResultReachesTheHandlerOnceWrappedAroundTheSameRecord)
{
    KeepingHandler handler;
    const QSharedPointer<RecordingEvent> recording = RecordingEvent::create(1);
    const QSharedPointer<CashEvent> cash = CashDrawerOpen::create();
    const QSharedPointer<AnalyticsItem> item(new AnalyticsItem());
    // Through each result interface, as the parsers and the file analysis hold the handler.
    static_cast<IRecordingEventHandler &>(handler).onRecordingEvent(recording);
    static_cast<ICashEventHandler &>(handler).onCashEvent(cash);
    static_cast<IAnalyticsItemHandler &>(handler).onAnalyticsItem(item);

    // Stops here on a wrong count, since at(0) to at(2) below need three entries.
    ASSERT_EQ(handler.kept.size(), 3);
    EXPECT_EQ(handler.kept.at(0)->getRecordingEvent(), recording);
    EXPECT_EQ(handler.kept.at(1)->getCashEvent(), cash);
    EXPECT_EQ(handler.kept.at(2)->getAnalyticsItem(), item);
    // A wrapper holds one kind of record; its getters for the other kinds give null.
    EXPECT_FALSE(handler.kept.at(0)->getCashEvent());
    EXPECT_FALSE(handler.kept.at(1)->getAnalyticsItem());
    EXPECT_FALSE(handler.kept.at(2)->getRecordingEvent());
}

TEST(SearchEventHandler, RefusedResultIsFreedAndTheRecordStaysWithItsOwner)
{
    // Gives the record to a refusing handler: the wrapper is freed at once, the
    // record is alive with its owner and nothing else holds it.
    const auto refuse = [](auto record, auto give) {
        KeepingHandler handler;
        handler.accept = false;
        // Type is the element type that QSharedPointer publishes, which lets one lambda watch all
        // three kinds of record.
        const QWeakPointer<typename decltype(record)::Type> weak = record;
        give(handler, record);
        EXPECT_TRUE(handler.kept.isEmpty());
        EXPECT_TRUE(handler.offered.isNull());
        EXPECT_FALSE(weak.isNull());
        // The callers pass a temporary, so this parameter is the one owner left. If the reset did
        // not destroy the record, the handler would still be holding a reference to it.
        record.reset();
        EXPECT_TRUE(weak.isNull());
    };
    {
        SCOPED_TRACE("recording event");
        refuse(RecordingEvent::create(1),
               [](ISearchEventHandler &h, const QSharedPointer<RecordingEvent> &r) { h.onRecordingEvent(r); });
    }
    {
        SCOPED_TRACE("cash event");
        // Converted to the base type first, so that auto deduces QSharedPointer<CashEvent>, the
        // type the delivering lambda takes.
        refuse(QSharedPointer<CashEvent>(CashDrawerOpen::create()),
               [](ISearchEventHandler &h, const QSharedPointer<CashEvent> &r) { h.onCashEvent(r); });
    }
    {
        SCOPED_TRACE("analytics item");
        refuse(QSharedPointer<AnalyticsItem>(new AnalyticsItem()),
               [](ISearchEventHandler &h, const QSharedPointer<AnalyticsItem> &r) { h.onAnalyticsItem(r); });
    }
}

// The recording, cash and analytics interfaces count separately: two increments on the first leave
// the cash count at 0.
TEST(SearchEventHandler, CountersStartAtZero)
{
    KeepingHandler handler;
    // getCount comes from more than one base of the handler, so the cast is needed to say which
    // one is meant.
    EXPECT_EQ(static_cast<IRecordingEventHandler &>(handler).getCount(), 0);
    EXPECT_EQ(static_cast<ICashEventHandler &>(handler).getCount(), 0);
    EXPECT_EQ(static_cast<IAnalyticsItemHandler &>(handler).getCount(), 0);
    EXPECT_TRUE(handler.getStreams().isNull());
    // Results handed in do not count: the parsers count what they deliver.
    handler.onRecordingEvent(RecordingEvent::create(2));
    EXPECT_EQ(static_cast<IRecordingEventHandler &>(handler).getCount(), 0);
    // incrementCount returns a pointer to the counter's interface, so calls can be chained.
    static_cast<IRecordingEventHandler &>(handler).incrementCount()->incrementCount();
    EXPECT_EQ(static_cast<IRecordingEventHandler &>(handler).getCount(), 2);
    EXPECT_EQ(static_cast<ICashEventHandler &>(handler).getCount(), 0);
}

TEST(SearchEventHandler, BaseFilterAcceptsEverything)
{
    // Leaves acceptSearchEvent as the base class has it, so the count shows what the default
    // filter lets through: three records in, three events out.
    class PlainHandler : public ISearchEventHandler
    {
    public:
        void onProgress(unsigned, unsigned, unsigned) override {}
        void onSearchStarted() override {}
        void onSearchFinished() override {}
        void onSearchEvent(const QSharedPointer<SearchEvent> &) override { ++count; }
        void clearSearchEvents() override {}
        int count = 0;
    } handler;
    for (int i = 0; i < 3; ++i)
        handler.onRecordingEvent(RecordingEvent::create(i));
    // An empty record is no result.
    handler.onRecordingEvent(QSharedPointer<RecordingEvent>());
    EXPECT_EQ(handler.count, 3);
}

// The weak pointer tells who owns the list. After first.reset() the handler alone keeps it alive,
// and setting the second list has to drop that last reference.
TEST(SearchEventHandler, SecondStreamListReleasesTheFirst)
{
    KeepingHandler handler;
    QSharedPointer<NamedStreamDeviceList> first = NamedStreamDeviceList::create();
    const QWeakPointer<NamedStreamDeviceList> firstWeak = first;
    const QSharedPointer<NamedStreamDeviceList> second = NamedStreamDeviceList::create();
    handler.setStreams(first);
    first.reset();
    EXPECT_FALSE(firstWeak.isNull());
    handler.setStreams(second);
    EXPECT_TRUE(firstWeak.isNull());
    EXPECT_EQ(handler.getStreams(), second);
}
