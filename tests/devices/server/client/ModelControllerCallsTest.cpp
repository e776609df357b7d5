// Every server call's path and query items, results and log lines against the
// fake recording server.

#include "ModelControllerFixture.h"

#include "records/EventLog.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"
#include "support/QError.h"
#include "support/QtMessageCapture.h"

#include <QSize>

namespace ModelTest
{
namespace
{

class ModelControllerCalls : public ModelControllerTest
{
protected:
    std::string lastQuery(const std::string &path)
    {
        const std::vector<std::string> queries = queriesTo(path);
        return queries.empty() ? std::string("(no request)") : queries.back();
    }
};

TEST_F(ModelControllerCalls, RecordedEventSearchSendsEachFilterOnlyWhenSet)
{
    TkCore::Block8 someBlocks(16);
    someBlocks.setBit(0, true);
    someBlocks.setBit(15, true);
    const struct {
        const char *name;
        std::function<void(RecordingEventQuery &)> set;
        const char *query;
    } cases[] = {
        {"nothing set", [](RecordingEventQuery &) {}, ""},
        {"stream ids",
         [](RecordingEventQuery &q) {
             q.streamIds = {3, 5, 8};
         },
         "stream_id=3,5,8"},
        {"begin", [](RecordingEventQuery &q) { q.begin = TkCore::Timeval(12, 5); }, "date_begin=12,000005"},
        {"end beyond 2038", [](RecordingEventQuery &q) { q.end = TkCore::Timeval(5000000000LL, 0); },
         "date_end=5000000000,000000"},
        {"merge seconds", [](RecordingEventQuery &q) { q.mergeSeconds = 30; }, "merge_sec=30"},
        {"merge seconds negative", [](RecordingEventQuery &q) { q.mergeSeconds = -4; }, ""},
        {"merge streams", [](RecordingEventQuery &q) { q.mergeStreams = true; }, "merge_stream="},
        {"blocks", [&](RecordingEventQuery &q) { q.blocks = someBlocks; }, "blocks_count=16&blocks=8001"},
        {"blocks none set", [](RecordingEventQuery &q) { q.blocks = TkCore::Block8(16); }, ""},
        {"minimum duration", [](RecordingEventQuery &q) { q.durationMin = 4000000000u; }, "duration_min=4000000000"},
        {"motion", [](RecordingEventQuery &q) { q.eventTypes = 2; }, "type_event=2"},
        {"plates with empty numbers", [](RecordingEventQuery &q) { q.eventTypes = 128; },
         "type_event=128&licenseplate_numbers=&licenseplate_mode=0&licenseplate_tolerance=0"},
        {"plates",
         [](RecordingEventQuery &q) {
             q.eventTypes = 130;
             q.licensePlateNumbers = QStringLiteral("AB1");
             q.licensePlateMode = 2;
             q.licensePlateTolerance = 1;
         },
         "type_event=130&licenseplate_numbers=AB1&licenseplate_mode=2&licenseplate_tolerance=1"},
        {"plate numbers without the plate bit",
         [](RecordingEventQuery &q) {
             q.eventTypes = 4;
             q.licensePlateNumbers = QStringLiteral("AB1");
         },
         "type_event=4"},
        {"source", [](RecordingEventQuery &q) { q.sourceId = QStringLiteral("cam1"); }, "source_id=cam1"},
        {"native mode", [](RecordingEventQuery &q) { q.nativeEventMode = 3; }, "native_event_mode=3"},
        {"linker stream", [](RecordingEventQuery &q) { q.linkerStream = true; }, "linker_stream=true"},
        {"virtual code 0", [](RecordingEventQuery &q) { q.virtualEventCode = 0; }, "virtual_event_code=0"},
        {"virtual text", [](RecordingEventQuery &q) { q.virtualEventTextData = QStringLiteral("door"); },
         "virtual_event_textdata=door"},
        {"temperature false", [](RecordingEventQuery &q) { q.temperatureAbnormal = TkCore::Boolean(false); },
         "temperature_abnormal=false"},
        {"mask true", [](RecordingEventQuery &q) { q.maskPresent = TkCore::Boolean(true); }, "mask_present=true"},
        {"person mode 0", [](RecordingEventQuery &q) { q.personMode = 0; }, "person_mode=0"},
        {"person name", [](RecordingEventQuery &q) { q.personName = QStringLiteral("Ann"); }, "person_name=Ann"},
        {"everything in order",
         [&](RecordingEventQuery &q) {
             q.streamIds = {3, 5};
             q.begin = TkCore::Timeval(100, 1);
             q.end = TkCore::Timeval(200, 0);
             q.mergeSeconds = 5;
             q.mergeStreams = true;
             q.blocks = someBlocks;
             q.durationMin = 2;
             q.eventTypes = 128;
             q.sourceId = QStringLiteral("s");
             q.nativeEventMode = 1;
             q.linkerStream = true;
             q.virtualEventCode = 7;
             q.virtualEventTextData = QStringLiteral("t");
             q.temperatureAbnormal = TkCore::Boolean(true);
             q.maskPresent = TkCore::Boolean(false);
             q.personMode = 1;
             q.personName = QStringLiteral("p");
         },
         "stream_id=3,5&date_begin=100,000001&date_end=200,000000&merge_sec=5&merge_stream=&blocks_count=16&"
         "blocks=8001&duration_min=2&type_event=128&licenseplate_numbers=&licenseplate_mode=0&"
         "licenseplate_tolerance=0&source_id=s&native_event_mode=1&linker_stream=true&virtual_event_code=7&"
         "virtual_event_textdata=t&temperature_abnormal=true&mask_present=false&person_mode=1&person_name=p"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->reset());
        RecordingEventQuery query;
        c.set(query);
        RecordingCollector handler;
        EXPECT_TRUE(ModelController::getRecordingEvents(server, query, &handler, nullptr)) << c.name;
        EXPECT_EQ(lastQuery("/service/list_recording_events"), c.query) << c.name;
        EXPECT_EQ(handler.events.size(), 2) << c.name;
    }
}

TEST_F(ModelControllerCalls, RecordedEventSearchDeliversRecordsAndCountsThem)
{
    QtMessageCapture log;
    RecordingCollector handler;
    handler.incrementCount(); // a count left from an earlier search
    ASSERT_TRUE(ModelController::getRecordingEvents(server, RecordingEventQuery(), &handler, nullptr));
    ASSERT_EQ(handler.events.size(), 2);
    EXPECT_EQ(handler.getCount(), 2);
    EXPECT_EQ(handler.events[0]->getRemoteStreamId(), 11u);
    EXPECT_EQ(handler.events[0]->getDeviceId(), kServerId);
    EXPECT_EQ(handler.events[1]->getType(), 128);
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] Number of recording event retrieved is 2")), 1);

    ASSERT_TRUE(peer->answer("/service/list_recording_events", 200, "<recording_events/>"));
    RecordingCollector none;
    EXPECT_TRUE(ModelController::getRecordingEvents(server, RecordingEventQuery(), &none, nullptr));
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] No recording event retrieved")), 1);

    ASSERT_TRUE(peer->answer("/service/list_recording_events", 500, "down"));
    EXPECT_FALSE(ModelController::getRecordingEvents(server, RecordingEventQuery(), &none, nullptr));
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 1);
}

TEST_F(ModelControllerCalls, ListsRecordingsIntoTheCallersPointer)
{
    QtMessageCapture log;
    QSharedPointer<RecordingStreamDataList> list;
    ASSERT_TRUE(ModelController::getRecordings(server, &list, nullptr));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0)->getStreamId(), 11);
    EXPECT_EQ(list->at(1)->getStreamName(), QStringLiteral("Hall"));
    EXPECT_EQ(queriesTo("/service/list_recordings"), std::vector<std::string>{""});
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] Number of stream retrieved is 2")), 1);

    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, "<recordings/>"));
    QSharedPointer<RecordingStreamDataList> empty;
    EXPECT_TRUE(ModelController::getRecordings(server, &empty, nullptr));
    EXPECT_FALSE(empty);
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] No stream retrieved")), 1);

    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, "<recordings><recording stream_id=\"x\"/>"));
    EXPECT_FALSE(ModelController::getRecordings(server, &empty, nullptr));
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to parse the content")), 1);

    ASSERT_TRUE(peer->answer("/service/list_recordings", 404, "none"));
    QSharedPointer<RecordingStreamDataList> untouched = list;
    EXPECT_FALSE(ModelController::getRecordings(server, &untouched, nullptr));
    EXPECT_EQ(untouched, list);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 1);
}

TEST_F(ModelControllerCalls, ListsExportsAndShowsTheStatusOfAFailure)
{
    QtMessageCapture log;
    QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    ASSERT_TRUE(ModelController::getExports(server, list, nullptr));
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0)->getRemoteId(), 31u);
    EXPECT_EQ(list->at(0)->getLabel(), QStringLiteral("Night"));
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] Number of export retrieved is 2")), 1);

    ASSERT_TRUE(peer->answer("/service/list_exports", 404, "none"));
    EXPECT_FALSE(ModelController::getExports(server, list, nullptr));
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file (error=404)")), 1);
}

TEST_F(ModelControllerCalls, CreateExportItemsInOrder)
{
    const struct {
        const char *name;
        std::function<void(ModelController::CreateExportParams &)> set;
        const char *query;
    } cases[] = {
        {"defaults", [](ModelController::CreateExportParams &) {},
         "request_begin=0&request_end=0&label=&security_level=1&security_password="},
        {"three streams",
         [](ModelController::CreateExportParams &p) {
             p.streamIds = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
         },
         "stream_id=11&stream_id=12&stream_id=13&request_begin=0&request_end=0&label=&security_level=1&"
         "security_password="},
        {"everything",
         [](ModelController::CreateExportParams &p) {
             p.streamIds = {QStringLiteral("11")};
             p.beginTime = 1600000000;
             p.endTime = 1600000060;
             p.label = QStringLiteral("Gate");
             p.withLogo = true;
             p.withTimecode = true;
             p.frameRate = TkCore::Frequency(25, TkCore::Period::UnitSecond);
             p.videoCodec = QStringLiteral("h264");
             p.allowSound = true;
             p.securityLevel = 3;
         },
         "stream_id=11&request_begin=1600000000&request_end=1600000060&label=Gate&with_logo=&with_timecode=&"
         "frame_rate=25/s&video_codec=h264&allow_sound=&security_level=3&security_password="},
        {"times beyond 2038",
         [](ModelController::CreateExportParams &p) {
             p.beginTime = 5000000000LL;
             p.endTime = 5000000060LL;
         },
         "request_begin=5000000000&request_end=5000000060&label=&security_level=1&security_password="},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->reset());
        ModelController::CreateExportParams params;
        c.set(params);
        QSharedPointer<RecordingExportList> list = RecordingExportList::create();
        QError error;
        EXPECT_TRUE(ModelController::createExport(server, params, list, &error, nullptr)) << c.name;
        EXPECT_EQ(lastQuery("/service/create_export"), c.query) << c.name;
        EXPECT_EQ(list->size(), 1) << c.name;
        EXPECT_FALSE(error.hasError()) << c.name;
    }
}

TEST_F(ModelControllerCalls, CreateExportAppendsToTheCallersListAndReportsFullStorage)
{
    QtMessageCapture log;
    QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    ASSERT_TRUE(ModelController::getExports(server, list, nullptr));
    ASSERT_TRUE(ModelController::createExport(server, {}, list, nullptr, nullptr));
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ(list->at(2)->getRemoteId(), 33u);

    const struct {
        int status;
        const char *error;
    } failures[] = {
        {507, "Cannot create an export on the server: Insufficient storage."},
        {500, "left as it was"},
    };
    for (const auto &f : failures) {
        ASSERT_TRUE(peer->answer("/service/create_export", f.status, "no"));
        QError error;
        error.setMessage(QStringLiteral("left as it was"));
        EXPECT_FALSE(ModelController::createExport(server, {}, list, &error, nullptr)) << f.status;
        EXPECT_EQ(error.message(), QString::fromUtf8(f.error)) << f.status;
    }
    EXPECT_EQ(list->size(), 3);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 2);
}

TEST_F(ModelControllerCalls, EditAndDeleteExports)
{
    QtMessageCapture log;
    EXPECT_TRUE(ModelController::editExport(server, 31, QStringLiteral("Renamed"), nullptr));
    EXPECT_EQ(lastQuery("/service/edit_export"), "id=31&label=Renamed");
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to execute query")), 0);
    bool executedLogged = false;
    for (const auto &m : log.messages())
        executedLogged = executedLogged || m.second.startsWith(QStringLiteral("[Model] Executing the query : http"));
    EXPECT_TRUE(executedLogged);

    ASSERT_TRUE(peer->answer("/service/edit_export", 404, "no"));
    EXPECT_FALSE(ModelController::editExport(server, 31, QStringLiteral("x"), nullptr));
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to execute query")), 1);

    QList<uint> deleted;
    EXPECT_TRUE(ModelController::deleteExport(server, {31, 32}, &deleted, nullptr));
    EXPECT_EQ(lastQuery("/service/delete_export"), "id=31&id=32");
    EXPECT_EQ(deleted, (QList<uint>{31, 32}));
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] Number of export retrieved is 2")), 1);

    ASSERT_TRUE(peer->answer("/service/delete_export", 200, "<exports/>"));
    QList<uint> none;
    EXPECT_TRUE(ModelController::deleteExport(server, {}, &none, nullptr));
    EXPECT_EQ(lastQuery("/service/delete_export"), "");
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] No export retrieved")), 1);
}

TEST_F(ModelControllerCalls, EventLogPages)
{
    const struct {
        const char *name;
        EventsLogQuery query;
        const char *sent;
    } cases[] = {
        {"first page", EventsLogQuery(), ""},
        {"second page",
         [] {
             EventsLogQuery q;
             q.page = 2;
             return q;
         }(),
         "page=2"},
        {"everything",
         [] {
             EventsLogQuery q;
             q.page = 3;
             q.eventType = 5;
             q.userName = QStringLiteral("ann");
             q.begin = TkCore::Timeval(10, 0);
             q.end = TkCore::Timeval(20, 7);
             return q;
         }(),
         "page=3&event_type=5&event_username=ann&timeval_begin=10,000000&timeval_end=20,000007"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->reset());
        QSharedPointer<EventLogList> list = EventLogList::create();
        EXPECT_TRUE(ModelController::getEventsLog(server, c.query, list, nullptr)) << c.name;
        EXPECT_EQ(lastQuery("/service/events_log"), c.sent) << c.name;
        EXPECT_EQ(list->size(), 3) << c.name;
    }
    QtMessageCapture log;
    ASSERT_TRUE(peer->answer("/service/events_log", 200, "<events_log><event type=\"1\"/></events_log>"));
    QSharedPointer<EventLogList> list = EventLogList::create();
    EXPECT_FALSE(ModelController::getEventsLog(server, EventsLogQuery(), list, nullptr));
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to parse the content")), 1);
}

TEST_F(ModelControllerCalls, CashEventSearchAlwaysSendsDetail)
{
    QtMessageCapture log;
    CashCollector handler;
    ASSERT_TRUE(ModelController::getCashEvents(server, CashEventQuery(), &handler, nullptr));
    EXPECT_EQ(lastQuery("/service/cash/list_events"), "detail=0");
    ASSERT_EQ(handler.events.size(), 2);
    EXPECT_EQ(handler.getCount(), 2);
    EXPECT_EQ(handler.events[1]->getId(), 9);
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] Number of cash event retrieved is 2")), 1);

    CashEventQuery query;
    query.detail = 1;
    query.streamIds = {11, 12};
    query.begin = TkCore::Timeval(1, 2);
    query.end = TkCore::Timeval(3, 4);
    query.eventType = 3;
    query.query = QStringLiteral("soap");
    CashCollector second;
    ASSERT_TRUE(ModelController::getCashEvents(server, query, &second, nullptr));
    EXPECT_EQ(lastQuery("/service/cash/list_events"),
              "detail=1&stream_id=11,12&date_begin=1,000002&date_end=3,000004&type_event=3&query=soap");

    ASSERT_TRUE(peer->answer("/service/cash/list_events", 200, "<cash_events/>"));
    CashCollector none;
    EXPECT_TRUE(ModelController::getCashEvents(server, CashEventQuery(), &none, nullptr));
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] No cash event retrieved")), 1);
}

TEST_F(ModelControllerCalls, OneCashEventInDetail)
{
    QtMessageCapture log;
    QSharedPointer<CashEvent> event;
    ASSERT_TRUE(ModelController::getCashEvent(server, &event, 9, 3, nullptr));
    EXPECT_EQ(lastQuery("/service/cash/show_event"), "event_id=9&type_event=3");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->getId(), 9);
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] Cash event detail retrieved")), 1);

    ASSERT_TRUE(peer->answer("/service/cash/show_event", 200, "<cash_events/>"));
    const QSharedPointer<CashEvent> before = event;
    EXPECT_TRUE(ModelController::getCashEvent(server, &event, 10, 3, nullptr));
    EXPECT_EQ(event, before);
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] No cash event detail retrieved")), 1);
}

TEST_F(ModelControllerCalls, EventCommandsAndTheirRefusals)
{
    QError error;
    EXPECT_TRUE(ModelController::registerEvent(server, 4, 11, QString(), 12, 5, nullptr, &error));
    EXPECT_EQ(lastQuery("/service/events/register_event"),
              "interface=virtualevent&code=4&stream_id=11&data=&eventtime=12,5");
    EXPECT_TRUE(ModelController::registerEvent(server, -1, 4000000000u, QStringLiteral("d"), 5000000000LL, 999999,
                                               nullptr, &error));
    EXPECT_EQ(lastQuery("/service/events/register_event"),
              "interface=virtualevent&code=-1&stream_id=4000000000&data=d&eventtime=5000000000,999999");
    EXPECT_TRUE(ModelController::removeEvent(server, 77, nullptr, &error));
    EXPECT_EQ(lastQuery("/service/events/remove"), "id=77");
    EXPECT_TRUE(ModelController::addVirtualEventType(server, QStringLiteral("Door"), nullptr, &error));
    EXPECT_EQ(lastQuery("/service/events/add_virtual_event_type"), "label=Door&flags=1");
    EXPECT_TRUE(ModelController::removeVirtualEventType(server, 6, nullptr, &error));
    EXPECT_EQ(lastQuery("/service/events/remove_virtual_event_type"), "code=6");
    EXPECT_FALSE(error.hasError());

    const QString denied = QStringLiteral("You do not have permissions to do this action.");
    const struct {
        int status;
        QString error;
    } refusals[] = {{403, denied}, {401, denied}, {404, QStringLiteral("before")}};
    for (const auto &r : refusals) {
        QtMessageCapture log;
        ASSERT_TRUE(peer->answer("/service/events/remove", r.status, "no"));
        QError refused;
        refused.setMessage(QStringLiteral("before"));
        EXPECT_FALSE(ModelController::removeEvent(server, 77, nullptr, &refused)) << r.status;
        EXPECT_EQ(refused.message(), r.error) << r.status;
        EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file (%1)").arg(r.status)), 1);
    }
}

TEST_F(ModelControllerCalls, OverviewOfAServerStreamAndItsSecondTry)
{
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
    stream->getDeviceContext()->setChannelId(TkCore::String("7"));
    ASSERT_TRUE(peer->answer("/overview/stream_7.jpg", 200, "big", "image/jpeg"));
    ASSERT_TRUE(peer->answer("/overview/stream_7_mini.jpg", 200, "small", "image/jpeg"));

    QByteArray picture;
    ASSERT_TRUE(ModelController::getDeviceStreamOverview(stream, &picture, nullptr, false));
    EXPECT_EQ(picture, QByteArray("big"));
    ASSERT_TRUE(ModelController::getDeviceStreamOverview(stream, &picture, nullptr, true));
    EXPECT_EQ(picture, QByteArray("small"));

    ASSERT_TRUE(peer->reset());
    QtMessageCapture log;
    picture = "kept";
    EXPECT_FALSE(ModelController::getDeviceStreamOverview(stream, &picture, nullptr, true));
    EXPECT_EQ(picture, QByteArray("kept"));
    const std::vector<std::string> expected{"/overview/stream_7_mini.jpg", "/overview/stream_7_mini.jpg"};
    std::vector<std::string> paths;
    for (const auto &request : peer->log())
        if (request.path.rfind("/overview/", 0) == 0)
            paths.push_back(request.path);
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 1);
}

TEST_F(ModelControllerCalls, OverviewChannelIdIsOneEncodedPathSegment)
{
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
    stream->getDeviceContext()->setChannelId(TkCore::String("../a/b?c"));
    ASSERT_TRUE(peer->answer("/overview/stream_..%2Fa%2Fb%3Fc.jpg", 200, "pic", "image/jpeg"));
    QByteArray picture;
    EXPECT_TRUE(ModelController::getDeviceStreamOverview(stream, &picture, nullptr, false));
    EXPECT_EQ(picture, QByteArray("pic"));
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"/service/version", "/overview/stream_..%2Fa%2Fb%3Fc.jpg"}));
}

TEST_F(ModelControllerCalls, OverviewOfAStreamWithoutOneSendsNothing)
{
    QSharedPointer<NamedDevice> camera = NamedDevice::create();
    camera->setCategory(NamedDevice::CategoryGenericStream);
    camera->setDevice(ModelController::createDevice(ModelController::CategoryGenericStream, 0));
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(camera);
    QByteArray picture("kept");
    EXPECT_TRUE(ModelController::getDeviceStreamOverview(stream, &picture, nullptr, false));
    EXPECT_EQ(picture, QByteArray("kept"));
    EXPECT_TRUE(peer->log().empty());

    QSharedPointer<NamedStreamDevice> orphan = NamedStreamDevice::create(QSharedPointer<NamedDevice>());
    EXPECT_FALSE(ModelController::getDeviceStreamOverview(orphan, &picture, nullptr, false));
}

TEST_F(ModelControllerCalls, StreamImageUrlOfASearchResult)
{
    QSharedPointer<RecordingEvent> event = RecordingEvent::create(kServerId);
    event->setRemoteStreamId(11);
    event->setFirstFrameTime(TkCore::Timeval(1600000000, 5));
    const QSharedPointer<SearchEvent> result = SearchEvent::create(event);
    const struct {
        QSize size;
        const char *query;
    } cases[] = {
        {QSize(-1, -1), "id=11&starttime=1600000000,000005"},
        {QSize(320, 240), "id=11&starttime=1600000000,000005&height=240&width=320"},
        {QSize(0, 0), "id=11&starttime=1600000000,000005&height=0&width=0"},
    };
    for (const auto &c : cases) {
        const QUrl url = ModelController::getStreamImage(result, c.size);
        EXPECT_EQ(url.path(), QStringLiteral("/stream/image.jpg"));
        EXPECT_EQ(url.query().toStdString(), c.query);
        EXPECT_EQ(url.port(), peer->port());
        EXPECT_EQ(url.userName(), QString::fromLatin1(kUser));
    }
    event->setOverviewStreamId(12);
    EXPECT_TRUE(ModelController::getStreamImage(result, QSize(-1, -1)).query().startsWith(QStringLiteral("id=12&")));

    QSharedPointer<RecordingEvent> foreign = RecordingEvent::create(kServerId + 1);
    foreign->setRemoteStreamId(3);
    const QUrl bare = ModelController::getStreamImage(SearchEvent::create(foreign), QSize(-1, -1));
    EXPECT_TRUE(bare.scheme().isEmpty());
    EXPECT_TRUE(bare.host().isEmpty());
    EXPECT_EQ(bare.path(), QStringLiteral("/stream/image.jpg"));
    EXPECT_TRUE(bare.query().startsWith(QStringLiteral("id=3&starttime=")));
}

} // namespace
} // namespace ModelTest
