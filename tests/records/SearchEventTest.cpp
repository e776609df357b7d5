// Search results: the questions answered for each wrapped kind, picture keys,
// id texts and the time orders.
#include "records/SearchEvent.h"
#include "records/CashTicket.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

QSharedPointer<RecordingEvent> resultEvent()
{
    QSharedPointer<RecordingEvent> e = RecordingEvent::create(3);
    e->setId(44);
    e->setRemoteStreamId(12);
    e->setOriginStreamId(6);
    e->setOverviewStreamId(9);
    e->setProviderType(109);
    e->setType(0x80);
    e->setSubtype(-2);
    e->setFirstFrameTime(TkCore::Timeval(90, 5));
    e->setLastFrameTime(TkCore::Timeval(92, 500005));
    e->setSource(QStringLiteral("gate"));
    return e;
}

QSharedPointer<AnalyticsItem> resultItem()
{
    QSharedPointer<AnalyticsItem> item(new AnalyticsItem());
    item->deviceId = 4;
    item->remoteStreamId = 13;
    item->type = QStringLiteral("person");
    item->startTime = TkCore::Timeval(100, 500000);
    item->endTime = TkCore::Timeval(200, 0);
    return item;
}

QSharedPointer<CashEvent> cashTicket()
{
    QSharedPointer<CashTicket> t = CashTicket::create();
    t->setDeviceId(5);
    t->addRemoteStreamId(21);
    t->addRemoteStreamId(22);
    t->setTimeEvent(timeval{300, 7});
    return t;
}

TEST(SearchEventQuestions, RecordingEvent)
{
    const auto r = SearchEvent::create(resultEvent());
    EXPECT_FALSE(r->getRecordingEvent().isNull());
    EXPECT_TRUE(r->getAnalyticsItem().isNull());
    EXPECT_TRUE(r->getCashEvent().isNull());
    EXPECT_EQ(r->getDeviceId(), 3);
    EXPECT_EQ(r->getRemoteStreamId(), 12u);
    EXPECT_EQ(r->getImageStreamId(), 9u);
    EXPECT_EQ(r->getBeginTime(), TkCore::Timeval(90, 5));
    EXPECT_EQ(r->getEndTime(), TkCore::Timeval(92, 500005));
    EXPECT_EQ(r->getDuration(), 2500);
    EXPECT_EQ(r->getBeginOffset(), 0);
}

TEST(SearchEventQuestions, AnalyticsItemIsOneInstant)
{
    const auto r = SearchEvent::create(resultItem());
    EXPECT_EQ(r->getDeviceId(), 4);
    EXPECT_EQ(r->getRemoteStreamId(), 13u);
    EXPECT_EQ(r->getImageStreamId(), 13u);
    EXPECT_EQ(r->getBeginTime(), TkCore::Timeval(100, 500000));
    EXPECT_EQ(r->getEndTime(), r->getBeginTime());
    EXPECT_EQ(r->getDuration(), 0);
    EXPECT_EQ(r->getBeginOffset(), 0);
}

TEST(SearchEventQuestions, CashEventUsesItsFirstStream)
{
    const auto r = SearchEvent::create(cashTicket());
    EXPECT_EQ(r->getDeviceId(), 5);
    EXPECT_EQ(r->getRemoteStreamId(), 21u);
    EXPECT_EQ(r->getImageStreamId(), 21u);
    EXPECT_EQ(r->getBeginTime(), TkCore::Timeval(300, 7));
    EXPECT_EQ(r->getEndTime(), TkCore::Timeval(300, 7));
    EXPECT_EQ(r->getDuration(), 0);
    EXPECT_EQ(r->getBeginOffset(), 15);
    EXPECT_EQ(SearchEvent::create(QSharedPointer<CashEvent>(CashOrder::create()))->getRemoteStreamId(), 0u);
}

TEST(SearchEventQuestions, EmptyWrapperAnswersZeros)
{
    const auto r = SearchEvent::create(QSharedPointer<RecordingEvent>());
    EXPECT_EQ(r->getDeviceId(), 0);
    EXPECT_EQ(r->getRemoteStreamId(), 0u);
    EXPECT_EQ(r->getImageStreamId(), 0u);
    EXPECT_TRUE(r->getBeginTime().isNull());
    EXPECT_TRUE(r->getEndTime().isNull());
    EXPECT_EQ(r->getDuration(), 0);
    EXPECT_EQ(r->getBeginOffset(), 0);
    EXPECT_EQ(r->getIdText(), QString());
}

TEST(SearchEventQuestions, ImageStreamFallsBackToTheRemoteStream)
{
    QSharedPointer<RecordingEvent> e = RecordingEvent::create(1);
    e->setRemoteStreamId(7);
    EXPECT_EQ(SearchEvent::create(e)->getImageStreamId(), 7u);
    e->setOverviewStreamId(9);
    EXPECT_EQ(SearchEvent::create(e)->getImageStreamId(), 9u);
}

TEST(SearchEventQuestions, BeginOffsetOnlyForTickets)
{
    for (const QSharedPointer<CashEvent> &e :
         {QSharedPointer<CashEvent>(CashDrawerOpen::create()), QSharedPointer<CashEvent>(CashTicketCancel::create()),
          QSharedPointer<CashEvent>(CashOrder::create())})
        EXPECT_EQ(SearchEvent::create(e)->getBeginOffset(), 0) << e->getType();
}

TEST(SearchEventPictureKey, SizeJoinsOnlyWhenNotNegative)
{
    QSharedPointer<RecordingEvent> e = RecordingEvent::create(3);
    e->setRemoteStreamId(12);
    e->setFirstFrameTime(TkCore::Timeval(90, 5));
    const auto r = SearchEvent::create(e);
    EXPECT_EQ(r->getPictureKey(QSize()), QStringLiteral("3-12-90,000005"));
    EXPECT_EQ(r->getPictureKey(QSize(160, 120)), QStringLiteral("3-12-90,000005-160x120"));
    EXPECT_EQ(r->getPictureKey(QSize(-1, 120)), QStringLiteral("3-12-90,000005"));
    EXPECT_EQ(r->getPictureKey(QSize(0, 0)), QStringLiteral("3-12-90,000005-0x0"));
    const auto unset = SearchEvent::create(RecordingEvent::create(-1));
    EXPECT_EQ(unset->getPictureKey(QSize()), QStringLiteral("4294967295-0-"));
}

TEST(SearchEventIdText, RecordingEventWithAndWithoutServerId)
{
    const QSharedPointer<RecordingEvent> e = resultEvent();
    EXPECT_EQ(SearchEvent::create(e)->getIdText(), QStringLiteral("RE-3-44-128--2-12-109-6-90,000005-gate"));
    e->setId(0);
    EXPECT_EQ(SearchEvent::create(e)->getIdText(), QStringLiteral("RE-3-0-128--2-12-109-6-90,000005-92,500005-gate"));
    const QSharedPointer<RecordingEvent> wide = RecordingEvent::create(-1);
    wide->setId(4294967295u);
    wide->setRemoteStreamId(4294967295u);
    wide->setFirstFrameTime(TkCore::Timeval(5000000000LL, 0));
    EXPECT_EQ(SearchEvent::create(wide)->getIdText(),
              QStringLiteral("RE-4294967295-4294967295-2-0-4294967295-0-0-5000000000,000000-"));
}

TEST(SearchEventIdText, OverviewDataAndMeasuresTakeNoPart)
{
    const QSharedPointer<RecordingEvent> a = resultEvent();
    const QSharedPointer<RecordingEvent> b = resultEvent();
    b->setOverviewStreamId(77);
    b->setData(QStringLiteral("other"));
    b->setTemperature(TkCore::Temperature(36.5f, TkCore::Temperature::UnitCelsius));
    b->setFaceMask(TkCore::Boolean(true));
    b->setLastFrameTime(TkCore::Timeval(999, 0));
    EXPECT_EQ(SearchEvent::create(a)->getIdText(), SearchEvent::create(b)->getIdText());
    b->setId(0);
    a->setId(0);
    EXPECT_NE(SearchEvent::create(a)->getIdText(), SearchEvent::create(b)->getIdText());
}

TEST(SearchEventIdText, AnalyticsItem)
{
    EXPECT_EQ(SearchEvent::create(resultItem())->getIdText(), QStringLiteral("AI-4-13-person-100,500000-200,000000"));
}

TEST(SearchEventIdText, CashEventMicrosecondsWithoutLeadingZeros)
{
    EXPECT_EQ(SearchEvent::create(cashTicket())->getIdText(), QStringLiteral("CE-5-3-21-300,7"));
    QSharedPointer<CashDrawerOpen> open = CashDrawerOpen::create();
    open->setDeviceId(-1);
    open->setTimeEvent(timeval{5000000000, 0});
    EXPECT_EQ(SearchEvent::create(QSharedPointer<CashEvent>(open))->getIdText(),
              QStringLiteral("CE-4294967295-2--5000000000,0"));
}

QSharedPointer<SearchEvent> resultAt(int64_t sec, int64_t usec, uint32_t id)
{
    QSharedPointer<RecordingEvent> e = RecordingEvent::create(1);
    e->setId(id);
    e->setFirstFrameTime(TkCore::Timeval(sec, usec));
    return SearchEvent::create(e);
}

TEST(SearchEventOrder, EarlierAndLaterByBeginTime)
{
    const auto early = resultAt(100, 999999, 1);
    const auto late = resultAt(101, 0, 2);
    EXPECT_TRUE(SearchEvent::earlierThan(early, late));
    EXPECT_FALSE(SearchEvent::earlierThan(late, early));
    EXPECT_TRUE(SearchEvent::laterThan(late, early));
    EXPECT_FALSE(SearchEvent::laterThan(early, late));
    const auto twin = resultAt(101, 0, 3);
    EXPECT_FALSE(SearchEvent::earlierThan(late, twin));
    EXPECT_FALSE(SearchEvent::laterThan(late, twin));
}

TEST(SearchEventOrder, EmptyPointersGoLastWithoutACrash)
{
    QList<QSharedPointer<SearchEvent>> list{{}, resultAt(20, 0, 2), {}, resultAt(10, 0, 1)};
    std::stable_sort(list.begin(), list.end(), &SearchEvent::earlierThan);
    EXPECT_EQ(list[0]->getRecordingEvent()->getId(), 1u);
    EXPECT_EQ(list[1]->getRecordingEvent()->getId(), 2u);
    EXPECT_TRUE(list[2].isNull());
    std::stable_sort(list.begin(), list.end(), &SearchEvent::laterThan);
    EXPECT_EQ(list[0]->getRecordingEvent()->getId(), 2u);
    EXPECT_TRUE(list[3].isNull());
    EXPECT_TRUE(SearchEvent::createList()->isEmpty());
}

} // namespace
