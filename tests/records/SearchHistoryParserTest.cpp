#include "ParserFixtures.h"
#include "RecordsFixtures.h"

#include "app/paths/ProgramDeviceList.h"
#include "model/MediaItemAtomic.h"
#include "records/SearchEvent.h"
#include "records/SearchEventHistory.h"
#include "records/SearchEventHistoryParser.h"

#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Sets a program device list with streams 21 and 22, restored afterwards.
class SearchHistoryReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = getNamedDeviceList();
        auto devices = QSharedPointer<NamedDeviceList>::create();
        auto device = RecordsTest::deviceWithId(2);
        for (uint32_t id : {21u, 22u}) {
            auto stream = NamedStreamDevice::create(device);
            stream->setId(id);
            device->addStream(stream);
        }
        devices->append(device);
        setNamedDeviceList(devices);
        configured = device;
    }
    void TearDown() override
    {
        setNamedDeviceList(saved);
        // A device and its streams point at each other.
        configured->clearStreams();
    }

    static bool read(const QByteArray &document, QSharedPointer<SearchEventHistory> &history)
    {
        SearchEventHistoryParser parser;
        QXmlStreamReader reader(document);
        const bool ok = parser.parse(&reader);
        history = parser.getSearchEventHistory();
        return ok;
    }

    QSharedPointer<NamedDeviceList> saved;
    QSharedPointer<NamedDevice> configured;
};

const char kFullHistory[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<search_event_history>
  <search_mode>3</search_mode>
  <search_area>0f80</search_area>
  <search_shape_filter></search_shape_filter>
  <search_shape_color_filter>red</search_shape_color_filter>
  <time_bar_begin>2024-03-01T10:00:00</time_bar_begin>
  <time_bar_end>2024-03-01T11:00:00</time_bar_end>
  <current_time>2024-03-01T10:30:00</current_time>
  <media_items>21;99;22</media_items>
  <search_events>
    <recording_event remote_id="4" device_id="2" remote_stream_id="21" remote_origin_stream_id="1" first_frame_time="5000000000,000001" last_frame_time="5000000001,000000"/>
    <cash_event cash_event_id="8" title="T &amp; &lt;q&gt; &quot;" time_event="100,000250" device_id="2" list_remote_stream_id="21,22" type_event="3"/>
    <analytics_item event_type="car" device_id="2" remote_stream_id="3" start_time="7,000001" end_time="8,000002" data="d"/>
  </search_events>
</search_event_history>
)";

TEST_F(SearchHistoryReader, FullDocumentGivesEveryField)
{
    QSharedPointer<SearchEventHistory> history;
    ASSERT_TRUE(read(kFullHistory, history));
    EXPECT_EQ(history->getSearchMode(), 3);
    char *hex = history->getArea().toHex();
    EXPECT_STRCASEEQ(hex, "0f80");
    std::free(hex);
    EXPECT_TRUE(history->getShapeFilter().isEmpty());
    EXPECT_EQ(history->getShapeColorFilter(), QStringLiteral("red"));
    EXPECT_EQ(history->getTimeBarBegin(), QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    EXPECT_EQ(history->getTimeBarEnd(), QDateTime(QDate(2024, 3, 1), QTime(11, 0)));
    EXPECT_EQ(history->getCurrentTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 30)));
    ASSERT_TRUE(history->getMediaItems());
    ASSERT_EQ(history->getMediaItems()->size(), 2);
    EXPECT_EQ(history->getMediaItems()->at(0)->stream->getId(), 21u);
    EXPECT_EQ(history->getMediaItems()->at(1)->stream->getId(), 22u);
    const auto events = history->getSearchEvents();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 3);
    const auto rec = events->at(0)->getRecordingEvent();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->getId(), 4u);
    EXPECT_EQ(rec->getFirstFrameTime().seconds(), 5000000000LL);
    const auto cash = events->at(1)->getCashEvent();
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->getType(), 3);
    EXPECT_EQ(cash->getTitle(), QStringLiteral("T & <q> \""));
    EXPECT_EQ(cash->getTimeEvent().tv_usec, 250);
    EXPECT_EQ(cash->getRemoteStreamIds(), (QList<int>{21, 22}));
    const auto item = events->at(2)->getAnalyticsItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->remoteStreamId, 3u);
    EXPECT_EQ(item->endTime.microseconds(), 2);
}

struct HistoryFailure {
    const char *name;
    const char *from; // a piece of the full document, replaced by `to`
    const char *to;
    const char *logLine; // nullptr: false without a line
};

const HistoryFailure kHistoryFailures[] = {
    {"emptyMediaItemId", "<media_items>21;99;22</media_items>", "<media_items>21;;22</media_items>",
     "[SearchEventHistoryParserHandler] Media item id () is not a valid value"},
    {"cashTypeZero", R"(type_event="3")", R"(type_event="0")",
     "[SearchEventHistoryParserHandler] Invalid cash event type"},
    {"cashTypeEleven", R"(type_event="3")", R"(type_event="11")",
     "[SearchEventHistoryParserHandler] Invalid cash event type"},
    {"cashTypeWord", R"(type_event="3")", R"(type_event="x")", "[SearchEventHistoryParserHandler] Invalid type event"},
    {"cashStreamsEmpty", R"(list_remote_stream_id="21,22")", R"(list_remote_stream_id="")",
     "[SearchEventHistoryParserHandler] Invalid list remote stream id"},
    {"cashId", R"(cash_event_id="8")", R"(cash_event_id="")",
     "[SearchEventHistoryParserHandler] Invalid cash event id"},
    {"cashTime", R"(time_event="100,000250")", R"(time_event="100")",
     "[SearchEventHistoryParserHandler] Invalid time event"},
    {"cashDevice", R"(device_id="2" list_remote)", R"(device_id="" list_remote)", nullptr},
    {"lastFrameEmpty", R"(last_frame_time="5000000001,000000")", R"(last_frame_time="")", nullptr},
    {"firstFrameEmpty", R"(first_frame_time="5000000000,000001")", R"(first_frame_time="")",
     "[SearchEventHistoryParserHandler] Invalid first frame time"},
    {"timeBarEndNotIso", "<time_bar_end>2024-03-01T11:00:00</time_bar_end>", "<time_bar_end>tomorrow</time_bar_end>",
     nullptr},
    {"modeWord", "<search_mode>3</search_mode>", "<search_mode>x</search_mode>", nullptr},
};

TEST_F(SearchHistoryReader, RefusedSettingsAndResultsEndTheReadingWithFalse)
{
    for (const HistoryFailure &c : kHistoryFailures) {
        QtMessageCapture log;
        QByteArray document(kFullHistory);
        ASSERT_TRUE(document.contains(c.from)) << c.name;
        document.replace(c.from, c.to);
        QSharedPointer<SearchEventHistory> history;
        EXPECT_FALSE(read(document, history)) << c.name;
        int lines = 0;
        for (const auto &m : log.messages())
            lines += (m.first == QtCriticalMsg || m.first == QtWarningMsg) ? 1 : 0;
        if (c.logLine) {
            EXPECT_EQ(lines, 1) << c.name;
            EXPECT_TRUE(log.count(QtCriticalMsg, QString::fromLatin1(c.logLine)) +
                            log.count(QtWarningMsg, QString::fromLatin1(c.logLine)) ==
                        1)
                << c.name;
        } else {
            EXPECT_EQ(lines, 0) << c.name;
        }
        if (QByteArray(c.name) == "timeBarEndNotIso") {
            // Settings read before it stay.
            EXPECT_EQ(history->getSearchMode(), 3);
            EXPECT_TRUE(history->getTimeBarBegin().isValid());
            EXPECT_FALSE(history->getTimeBarEnd().isValid());
        }
    }
}

TEST_F(SearchHistoryReader, ResultsBeforeSearchEventsAreIgnored)
{
    QSharedPointer<SearchEventHistory> history;
    ASSERT_TRUE(read("<h><recording_event remote_id=\"x\"/><search_events><analytics_item device_id=\"1\" "
                     "remote_stream_id=\"2\"/></search_events></h>",
                     history));
    ASSERT_TRUE(history->getSearchEvents());
    EXPECT_EQ(history->getSearchEvents()->size(), 1);
}

TEST_F(SearchHistoryReader, BadAreaTextsReadNothingOutsideTheText)
{
    for (const char *area : {"abc", "zz", "0g", "f", ""}) {
        QSharedPointer<SearchEventHistory> history;
        EXPECT_TRUE(read(QByteArray("<h><search_area>") + area + "</search_area></h>", history)) << area;
    }
}

// The program wrote empty time-bar elements for unset times and then could not read its own file.
TEST_F(SearchHistoryReader, HistoryWrittenByTheProgramReadsBack)
{
    auto written = SearchEventHistory::create();
    written->setSearchMode(5);
    written->setArea("00ff10");
    written->setShapeFilter(QStringLiteral("a & <b> \"c\""));
    written->setShapeColorFilter(QStringLiteral("blue & green"));
    written->setTimeBarBegin(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
    written->setTimeBarEnd(QDateTime(QDate(2030, 1, 2), QTime(4, 4, 5)));
    written->setCurrentTime(QDateTime(QDate(2030, 1, 2), QTime(3, 30, 0)));
    auto streams = NamedStreamDeviceList::create();
    streams->append(getNamedDeviceList()->getStreamById(22));
    written->setMediaItems(MediaItemAtomicList::createFromStreams(streams));
    auto events = SearchEvent::createList();
    auto rec = RecordingEvent::create(2);
    rec->setId(9);
    rec->setRemoteStreamId(22);
    rec->setOriginStreamId(3);
    rec->setFirstFrameTime(TkCore::Timeval(5000000000LL, 7));
    rec->setLastFrameTime(TkCore::Timeval(5000000002LL, 8));
    events->append(SearchEvent::create(rec));
    auto cash = CashOrder::create();
    cash->setId(11);
    cash->setDeviceId(2);
    cash->setTitle(QStringLiteral("x & <y> \"z\""));
    cash->setTimeEvent(timeval{1700000000, 12});
    cash->addRemoteStreamId(4);
    cash->addRemoteStreamId(5);
    events->append(SearchEvent::create(QSharedPointer<CashEvent>(cash)));
    QSharedPointer<AnalyticsItem> item(new AnalyticsItem());
    item->deviceId = 2;
    item->remoteStreamId = 6;
    item->type = QStringLiteral("person & \"bag\"");
    item->startTime = TkCore::Timeval(1800000000, 5);
    item->data = QStringLiteral("<d>");
    events->append(SearchEvent::create(item));
    written->setSearchEvents(events);

    const QByteArray file = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + written->toXml().toUtf8();
    QSharedPointer<SearchEventHistory> history;
    ASSERT_TRUE(read(file, history));
    EXPECT_EQ(history->getSearchMode(), 5);
    char *hex = history->getArea().toHex();
    EXPECT_STRCASEEQ(hex, "00ff10");
    std::free(hex);
    EXPECT_EQ(history->getShapeFilter(), written->getShapeFilter());
    EXPECT_EQ(history->getShapeColorFilter(), written->getShapeColorFilter());
    EXPECT_EQ(history->getTimeBarBegin(), written->getTimeBarBegin());
    EXPECT_EQ(history->getTimeBarEnd(), written->getTimeBarEnd());
    EXPECT_EQ(history->getCurrentTime(), written->getCurrentTime());
    ASSERT_EQ(history->getMediaItems()->size(), 1);
    EXPECT_EQ(history->getMediaItems()->at(0)->stream->getId(), 22u);
    const auto results = history->getSearchEvents();
    ASSERT_EQ(results->size(), 3);
    const auto r = results->at(0)->getRecordingEvent();
    EXPECT_EQ(r->getId(), 9u);
    EXPECT_EQ(r->getDeviceId(), 2);
    EXPECT_EQ(r->getRemoteStreamId(), 22u);
    EXPECT_EQ(r->getOriginStreamId(), 3u);
    EXPECT_EQ(r->getFirstFrameTime(), rec->getFirstFrameTime());
    EXPECT_EQ(r->getLastFrameTime(), rec->getLastFrameTime());
    const auto c = results->at(1)->getCashEvent();
    EXPECT_EQ(c->getType(), CashEvent::TypeOrder);
    EXPECT_EQ(c->getId(), 11);
    EXPECT_EQ(c->getTitle(), cash->getTitle());
    EXPECT_EQ(c->getTimeEvent().tv_sec, 1700000000);
    EXPECT_EQ(c->getTimeEvent().tv_usec, 12);
    EXPECT_EQ(c->getRemoteStreamIds(), (QList<int>{4, 5}));
    const auto a = results->at(2)->getAnalyticsItem();
    EXPECT_EQ(a->type, item->type);
    EXPECT_EQ(a->data, item->data);
    EXPECT_EQ(a->remoteStreamId, 6u);
    EXPECT_EQ(a->startTime, item->startTime);

    // Unset time-bar times are written as empty elements and read back unset.
    written->setTimeBarBegin(QDateTime());
    written->setTimeBarEnd(QDateTime());
    written->setCurrentTime(QDateTime());
    QSharedPointer<SearchEventHistory> again;
    ASSERT_TRUE(read(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + written->toXml().toUtf8(), again));
    EXPECT_FALSE(again->getTimeBarBegin().isValid());
    EXPECT_FALSE(again->getTimeBarEnd().isValid());
    EXPECT_FALSE(again->getCurrentTime().isValid());
}

} // namespace
