// The event searches against two fake recording servers and a scripted file
// analysis: the queries the servers see, what reaches the handler and when,
// failures, and stops.

#include "services/workers/SearchWorkers.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/AnalyticsItem.h"
#include "records/CashEventListParser.h"
#include "records/CashTicket.h"
#include "records/SearchEvent.h"
#include "records/SearchEventHandler.h"
#include "services/workers/FileAnalysis.h"
#include "support/NoCookieJarLeft.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/QtMessageCapture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <optional>

namespace SearchWorkersTestCases
{

// Once the program's cases ran, its working folder holds no cookie jar.
::testing::Environment *const searchWorkersJarCheck =
    ::testing::AddGlobalTestEnvironment(new TvTest::NoCookieJarLeft());

using ModelTest::Items;
using ModelTest::serverItems;

// The range used by most tests is one hour, 3600 seconds. The generated answers count their event
// times up from kBegin.
constexpr qint64 kBegin = 1600000000;
constexpr qint64 kEnd = 1600003600;
constexpr const char kEventsPath[] = "/service/list_recording_events";
constexpr const char kCashPath[] = "/service/cash/list_events";
constexpr const char kAnalyticsPath[] = "/service/analytics";

// UTC keeps the dates, and so the expected queries, independent of the time zone of the machine.
QDateTime at(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// Returns the first match. An absent key gives nullopt, which differs from a key with an empty
// value such as merge_stream, and the tests check both situations.
std::optional<std::string> valueOf(const Items &items, const std::string &key)
{
    for (const auto &item : items) {
        if (item.first == key)
            return item.second;
    }
    return std::nullopt;
}

// Keeps the order of the query and any repeated key, so a test can check the order of the items
// without their values.
std::vector<std::string> keysOf(const Items &items)
{
    std::vector<std::string> keys;
    for (const auto &item : items)
        keys.push_back(item.first);
    return keys;
}

// What a search hands over, from the job's thread; onEvent runs outside the lock.
class RecordingHandler : public ISearchEventHandler
{
public:
    void onProgress(unsigned min, unsigned max, unsigned value) override
    {
        // Written as minimum, maximum, value: the second step of 40 reads "progress 0 40 2".
        record(QStringLiteral("progress %1 %2 %3").arg(min).arg(max).arg(value));
    }
    void onSearchStarted() override { record(QStringLiteral("start")); }
    void onSearchFinished() override { record(QStringLiteral("finish")); }
    void onSearchEvent(const QSharedPointer<SearchEvent> &event) override
    {
        {
            // One lock covers both lists, so a reader finds as many "event" entries as results.
            const QMutexLocker locker(&mutex);
            results.append(event);
            calls.append(QStringLiteral("event"));
        }
        // The lock is already released here. QMutex is not recursive by default, so a callback
        // that reads callList() or resultList() would otherwise block itself.
        if (onEvent)
            onEvent(event);
    }
    void clearSearchEvents() override {}

    // Returns a copy made under the lock, so the test can go through it while a search may still
    // add calls.
    QStringList callList() const
    {
        const QMutexLocker locker(&mutex);
        return calls;
    }
    QList<QSharedPointer<SearchEvent>> resultList() const
    {
        const QMutexLocker locker(&mutex);
        return results;
    }
    // Runs in the thread that delivers the event and is read without the lock, so a test sets it
    // before it starts the search.
    std::function<void(const QSharedPointer<SearchEvent> &)> onEvent;

private:
    void record(const QString &call)
    {
        const QMutexLocker locker(&mutex);
        calls.append(call);
    }
    // Mutable, because the const readers have to lock it too.
    mutable QMutex mutex;
    QStringList calls;
    QList<QSharedPointer<SearchEvent>> results;
};

// The file analysis as the search sees it: each call is recorded and reports one motion event.
struct ScriptedAnalysis {
    // The criteria are stored by value: the analyzer receives them as a pointer, and the tests
    // read them after the search has ended.
    struct Call {
        QSharedPointer<NamedStreamDevice> stream;
        MetadataSearchCriteria criteria;
    };
    QList<Call> calls() const
    {
        const QMutexLocker locker(&mutex);
        return made;
    }
    // The returned function keeps a pointer to this object, which therefore must outlive its use
    // as the installed analyzer. The fixture puts the earlier analyzer back in TearDown(), before
    // its members are destroyed.
    FileAnalysis::Analyzer analyzer()
    {
        return [this](const QSharedPointer<NamedStreamDevice> &stream, const MetadataSearchCriteria *criteria,
                      IRecordingEventHandler *handler, QStoppable *) {
            {
                const QMutexLocker locker(&mutex);
                made.append({stream, *criteria});
            }
            QSharedPointer<RecordingEvent> event = RecordingEvent::create(0);
            event->setType(RecordingEvent::TypeMotion);
            // The event is handed over before the result is returned, so an analysis set to fail
            // still delivers its event.
            if (handler)
                handler->onRecordingEvent(event);
            return succeed;
        };
    }
    // Read at each call and not when analyzer() is called, so a test can change it after SetUp()
    // has installed the function.
    bool succeed = true;
    mutable QMutex mutex;
    // A test with several cases clears this between them, so that calls() holds the calls of one
    // case.
    QList<Call> made;
};

// The recording-event answer of count events, every one a line.
QByteArray recordingEventsAnswer(int count, int streamId)
{
    // Ids run from 1, and times move on by one second per event. The first event has id 1 and
    // lasts from 1600000000,250000 to 1600000005,0, with a comma between seconds and fraction.
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("<recording_event id=\"%1\" stream_id=\"%2\" first_frame_time=\"%3,250000\" "
                              "last_frame_time=\"%4,0\" type=\"2\" origin_stream_id=\"0\" overview_stream_id=\"0\" "
                              "provider_type=\"axis\" subtype=\"0\" data=\"\" source=\"camera\"/>\n")
                   .arg(i + 1)
                   .arg(streamId)
                   .arg(kBegin + i)
                   .arg(kBegin + i + 5)
                   .toUtf8();
    out += "</recording_events>\n";
    return out;
}

// Offsets 10 and 20 become "[10,20]", and an empty list becomes "[]".
std::string cutsJson(const QList<qsizetype> &cuts)
{
    std::string json = "[";
    for (qsizetype i = 0; i < cuts.size(); ++i)
        json += (i ? "," : "") + std::to_string(cuts.at(i));
    return json + "]";
}

// A chunked answer cut at the given offsets, delayMs between chunks; with a
// gate, the last chunk waits until the test releases it.
std::string chunkedRoute(const char *path, const QByteArray &body, const QList<qsizetype> &cuts, int delayMs,
                         const std::string &gate = std::string())
{
    // The body and the gate go through quoted() because they may hold quotes and line ends. The
    // path is inserted as it is, so it must not need escaping. Without a gate the key is left out.
    return std::string("{\"path\":\"") + path +
           "\",\"status\":200,\"headers\":{\"Content-Type\":\"application/xml\"},\"body\":" +
           DeviceTest::DevicePeer::quoted(body.toStdString()) + ",\"chunked\":true,\"cuts\":" + cutsJson(cuts) +
           ",\"chunk_delay_ms\":" + std::to_string(delayMs) +
           (gate.empty() ? std::string() : ",\"gate\":" + DeviceTest::DevicePeer::quoted(gate)) + "}";
}

// Gives one cut fewer than pieces, since the end of the body closes the last piece. A length of
// 100 in 4 pieces gives 25, 50 and 75; other lengths are rounded down.
QList<qsizetype> evenCuts(qsizetype length, int pieces)
{
    QList<qsizetype> cuts;
    for (int i = 1; i < pieces; ++i)
        cuts.append(length * i / pieces);
    return cuts;
}

// Each test gets two recording servers, a camera and a file stream, with a scripted function in
// place of the file analysis. The helpers searchEvents(), searchCash() and searchShapes() build a
// worker with the fixture's handler, error and stop flag, run it and return the outcome. The tests
// then compare what the servers logged, what the analysis was given and what the handler recorded.
class SearchWorkers : public ModelTest::ModelControllerTest
{
protected:
    static void SetUpTestSuite()
    {
        ModelTest::ModelControllerTest::SetUpTestSuite();
        // The second server is started once for the whole suite. The result is kept in
        // secondStarted, so that SetUp() can fail a test at its start when the server is not
        // running.
        second = new DeviceTest::DevicePeer();
        DeviceTest::DevicePeer::Options options;
        options.user = ModelTest::kUser;
        options.password = TvTest::Secrets::ServerPassword;
        options.fixtures = {"model_controller.json"};
        secondStarted = second->start(options);
    }
    static void TearDownTestSuite()
    {
        delete second;
        second = nullptr;
        ModelTest::ModelControllerTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        ASSERT_TRUE(secondStarted);
        // Removes the requests and routes of the test before. The base fixture's server is a
        // separate one.
        ASSERT_TRUE(second->reset());
        // The analyzer is global, so the earlier one is saved before the scripted one replaces it.
        previousAnalyzer = FileAnalysis::analyzer();
        FileAnalysis::setAnalyzer(analysis.analyzer());
        // Index 0 of server A is channel 11 and index 1 is channel 12. Server B has channel 3
        // alone. The device ids 5 and 6 let a test tell whose event arrived.
        serverA = serverWithStreams(peer->port(), 5, {"11", "12"});
        serverB = serverWithStreams(second->port(), 6, {"3"});
        // The camera is neither a recording server nor a file. Tests select it to show that such a
        // stream is left out of a search.
        camera = NamedDevice::create();
        camera->setId(7);
        camera->setCategory(NamedDevice::CategoryCamera);
        camera->addStream(NamedStreamDevice::create(camera));
        file = ModelController::createFileStream(QStringLiteral("/tmp/recording.mkv"));
        installDevices({serverA, serverB, camera, file->getNamedDevice()});
    }
    void TearDown() override
    {
        // Comes first because the scripted function points into the analysis member of this
        // fixture.
        FileAnalysis::setAnalyzer(previousAnalyzer);
        file.reset();
        serverA.reset();
        serverB.reset();
        camera.reset();
        ModelTest::ModelControllerTest::TearDown();
    }

    // The channel ids are taken as text, so a test can also give one that is not a number.
    static QSharedPointer<NamedDevice> serverWithStreams(int port, int id, const QStringList &channels)
    {
        QSharedPointer<NamedDevice> device = ModelTest::makeServer(port, false, id);
        for (const QString &channel : channels) {
            QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
            stream->getDeviceContext()->setChannelId(TkCore::String(channel.toLatin1().constData()));
            device->addStream(stream);
        }
        return device;
    }
    static QSharedPointer<NamedStreamDevice> streamOf(const QSharedPointer<NamedDevice> &device, int index)
    {
        return device->getStreams()->at(index);
    }
    // Keeps the given order and passes on duplicates and null entries, which the test of the
    // selection relies on.
    static QSharedPointer<NamedStreamDeviceList> selection(const QList<QSharedPointer<NamedStreamDevice>> &streams)
    {
        QSharedPointer<NamedStreamDeviceList> list = NamedStreamDeviceList::create();
        for (const QSharedPointer<NamedStreamDevice> &stream : streams)
            list->append(stream);
        return list;
    }
    // One entry per logged request, in the order of the server's log, so the size of the result is
    // the number of requests.
    static std::vector<Items> itemsTo(DeviceTest::DevicePeer *server, const char *path)
    {
        std::vector<Items> out;
        for (const DeviceTest::LoggedRequest &request : server->requestsTo(path))
            out.push_back(serverItems(request.query));
        return out;
    }

    struct Outcome {
        bool status = true;
        QString message;
    };
    // The text is read from the fixture's error, so the worker must have been built with &error. A
    // test that runs several workers clears the message itself between them.
    Outcome run(QWorkerObjectWithStatusError *worker)
    {
        QWorkerThread::execWorker(worker, true);
        return {worker->status(), error.message()};
    }
    // A recorded-event search over the streams, filled by fill.
    Outcome searchEvents(const QList<QSharedPointer<NamedStreamDevice>> &streams,
                         const std::function<void(RecordingEventSearchWorker &)> &fill = {})
    {
        RecordingEventSearchWorker worker(&stoppable, &error);
        worker.setSearchEventHandler(&handler);
        // The last argument is the merge gap. It shows up as merge_sec in the server's query and
        // as mergeGap in the criteria of the file analysis.
        worker.setTimeRange(at(kBegin), at(kEnd), 40);
        worker.setStreams(selection(streams));
        worker.setEventTypes(RecordingEventSearchWorker::MotionEventType);
        // Runs after the defaults, so a test can replace the range, the event types or other
        // settings before the search starts.
        if (fill)
            fill(worker);
        return run(&worker);
    }
    // With type 0 and a null query the request has no type_event and no query item.
    Outcome searchCash(const QList<QSharedPointer<NamedStreamDevice>> &streams, int type = 0,
                       const QString &query = QString())
    {
        CashEventSearchWorker worker(&stoppable, &error);
        worker.setSearchEventHandler(&handler);
        worker.setTimeRange(at(kBegin), at(kEnd));
        worker.setStreams(selection(streams));
        worker.setFilter(type, query);
        return run(&worker);
    }
    Outcome searchShapes(const QString &types = QString(), const QString &colors = QString())
    {
        AnalyticsSearchWorker worker(&stoppable, &error);
        worker.setSearchEventHandler(&handler);
        worker.setTimeRange(at(kBegin), at(kEnd));
        // The stream at index 1 is channel 12, so the expected requests carry stream_id 12.
        worker.setStream(streamOf(serverA, 1));
        worker.setObjectFilter(types, colors);
        return run(&worker);
    }
    // At the first result, a stop as the GUI thread asks it (through the notifier, in its own thread).
    void stopAtFirstResult()
    {
        handler.onEvent = [this](const QSharedPointer<SearchEvent> &) {
            // The exchange lets the first result alone post the stop, even if more results arrive
            // before it takes effect. The queued call runs in the notifier's thread, while this
            // function runs where the event is delivered.
            if (!stopAsked.exchange(true))
                QMetaObject::invokeMethod(stoppable.notifier(), "setMustStop", Qt::QueuedConnection);
        };
    }

    // Static because the suite's set-up and tear-down are static; the two functions create and
    // delete it.
    static DeviceTest::DevicePeer *second;
    static bool secondStarted;
    QStoppable stoppable;
    QError error;
    RecordingHandler handler;
    ScriptedAnalysis analysis;
    // Atomic because the handler's callback sets it from the thread of the job.
    std::atomic<bool> stopAsked{false};
    QSharedPointer<NamedDevice> serverA;
    QSharedPointer<NamedDevice> serverB;
    QSharedPointer<NamedDevice> camera;
    QSharedPointer<NamedStreamDevice> file;

private:
    FileAnalysis::Analyzer previousAnalyzer;
};

DeviceTest::DevicePeer *SearchWorkers::second = nullptr;
bool SearchWorkers::secondStarted = false;

} // namespace SearchWorkersTestCases
using namespace SearchWorkersTestCases;

// --- Recorded events ---

TEST_F(SearchWorkers, RangeAndAreaChecksAskNothing)
{
    // One set bit makes the area count as chosen. An area without a set bit is not refused for two
    // streams, as a later test shows.
    TkCore::Block8 area(64);
    area.setBit(3, true);
    const struct {
        const char *name;
        std::function<void(RecordingEventSearchWorker &)> fill;
        QString message;
    } cases[] = {
        {"null start", [](RecordingEventSearchWorker &w) { w.setTimeRange(QDateTime(), at(kEnd), 0); },
         QStringLiteral("The date range must be valid.")},
        {"null end", [](RecordingEventSearchWorker &w) { w.setTimeRange(at(kBegin), QDateTime(), 0); },
         QStringLiteral("The date range must be valid.")},
        {"area over two streams", [&](RecordingEventSearchWorker &w) { w.setArea(area, true, 0); },
         QStringLiteral("Area search must be done over only one stream.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The error is shared by the cases, so a text left from the case before could otherwise
        // satisfy the next one.
        error.setMessage(QString());
        // One server stream and one file stream already make two for the area check. The same
        // selection gives the range cases something to ask if the check did not stop them.
        const Outcome outcome = searchEvents({streamOf(serverA, 0), file}, c.fill);
        EXPECT_FALSE(outcome.status);
        EXPECT_EQ(outcome.message, c.message);
    }
    // The refusal comes before the search starts: not even "start" reaches the handler.
    EXPECT_TRUE(handler.callList().isEmpty());
    EXPECT_TRUE(peer->requestsTo(kEventsPath).empty());
    EXPECT_TRUE(analysis.calls().isEmpty());
}

TEST_F(SearchWorkers, OneRequestPerServerWithItsStreamsInSelectionOrder)
{
    // The streams of server A stand on both sides of the one of server B. They still go out in one
    // request, as "12,11", in the order of the selection.
    const Outcome outcome = searchEvents({streamOf(serverA, 1), streamOf(serverB, 0), streamOf(serverA, 0)});
    EXPECT_TRUE(outcome.status);
    const std::vector<Items> first = itemsTo(peer, kEventsPath);
    const std::vector<Items> other = itemsTo(second, kEventsPath);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(valueOf(first[0], "stream_id"), "12,11");
    EXPECT_EQ(valueOf(other[0], "stream_id"), "3");
    // The end carries 999999 microseconds, so events within the last second of the range are
    // included. The list also fixes the order of the items.
    const Items expected = {{"stream_id", "12,11"},
                            {"date_begin", "1600000000,000000"},
                            {"date_end", "1600003600,999999"},
                            {"merge_sec", "40"},
                            {"merge_stream", ""},
                            {"type_event", "2"},
                            {"linker_stream", "true"}};
    EXPECT_EQ(first[0], expected);
    // Both servers' events, start first and finish last.
    const QStringList calls = handler.callList();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), QStringLiteral("start"));
    EXPECT_EQ(calls.last(), QStringLiteral("finish"));
    // Two events come from the fixture data of each server.
    EXPECT_EQ(handler.resultList().size(), 4);
    EXPECT_TRUE(analysis.calls().isEmpty());
}

TEST_F(SearchWorkers, QueryItemsAndFileCriteriaOfEachSearchMode)
{
    // present lists items that must be in the query with these values, and absent lists keys that
    // must be missing from it. fileMerge is the gap given to the file analysis; it can stay 40
    // where merge_sec is missing from the query.
    const struct {
        const char *name;
        std::function<void(RecordingEventSearchWorker &)> fill;
        Items present;
        std::vector<std::string> absent;
        int fileMerge;
    } cases[] = {
        {"plate reading",
         [](RecordingEventSearchWorker &w) {
             w.setEventTypes(128);
             w.setLicensePlate(1, 2, QStringLiteral("AB-12 3"));
         },
         {{"type_event", "128"},
          {"licenseplate_numbers", "AB-12 3"},
          {"licenseplate_mode", "1"},
          {"licenseplate_tolerance", "2"}},
         {"merge_sec", "native_event_mode", "virtual_event_code", "person_mode"},
         0},
        {"motion",
         [](RecordingEventSearchWorker &) {},
         {{"type_event", "2"}, {"merge_sec", "40"}},
         {"licenseplate_numbers", "native_event_mode", "virtual_event_code", "person_mode", "source_id"},
         40},
        {"external events with face filters",
         [](RecordingEventSearchWorker &w) {
             // The two types are combined as bits: 4194304 | 2 is 4194306, the value expected in
             // the query.
             w.setEventTypes(4194304 | 2);
             w.setNativeEventMode(true);
             // The separators in this text would split the query if they were sent raw. Reading
             // the value back whole shows that it was encoded.
             w.setSourceId(QStringLiteral("door&1=a"));
             w.setTemperatureAbnormal(true);
             w.setMaskPresent(false);
             w.setPersonMode(2);
             w.setPersonName(QStringLiteral("Zoé + Max"));
         },
         {{"type_event", "4194306"},
          {"source_id", "door&1=a"},
          {"native_event_mode", "2"},
          {"temperature_abnormal", "true"},
          {"mask_present", "false"},
          {"person_mode", "2"},
          {"person_name", "Zoé + Max"}},
         {"merge_sec", "virtual_event_code"},
         40},
        {"bookmarks",
         [](RecordingEventSearchWorker &w) {
             w.setEventTypes(262144);
             w.setVirtualEventCode(5);
             w.setVirtualEventText(QStringLiteral("key #2"));
         },
         {{"type_event", "262144"}, {"virtual_event_code", "5"}, {"virtual_event_textdata", "key #2"}},
         {"merge_sec", "person_mode", "temperature_abnormal", "mask_present"},
         40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are cleared for each case, so that exactly one request and one analysis
        // call belong to it.
        ASSERT_TRUE(peer->reset());
        analysis.made.clear();
        EXPECT_TRUE(searchEvents({streamOf(serverA, 0), file}, c.fill).status);
        const std::vector<Items> requests = itemsTo(peer, kEventsPath);
        ASSERT_EQ(requests.size(), 1u);
        for (const auto &item : c.present)
            EXPECT_EQ(valueOf(requests[0], item.first), item.second) << item.first;
        // Compares with has_value(), because an item sent with an empty value would still be an
        // unwanted item.
        for (const std::string &key : c.absent)
            EXPECT_FALSE(valueOf(requests[0], key).has_value()) << key;
        EXPECT_EQ(valueOf(requests[0], "merge_stream"), "");
        EXPECT_EQ(valueOf(requests[0], "linker_stream"), "true");
        const QList<ScriptedAnalysis::Call> calls = analysis.calls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].stream, file);
        EXPECT_EQ(calls[0].criteria.mergeGap, c.fileMerge);
        // The file analysis gets the same range as the server: the first second from its start,
        // the last one up to 999999 microseconds.
        EXPECT_EQ(calls[0].criteria.begin, TkCore::Timeval(kBegin, 0));
        EXPECT_EQ(calls[0].criteria.end, TkCore::Timeval(kEnd, 999999));
    }
}

TEST_F(SearchWorkers, AreaSearchAsksTheOneStreamsServer)
{
    TkCore::Block8 area(64);
    // The mask is sent as hexadecimal text with bit 0 as the highest bit of the first byte. 64
    // blocks take 16 digits, and bit 0 alone gives 8000000000000000.
    area.setBit(0, true);
    const Outcome outcome =
        searchEvents({streamOf(serverA, 1)}, [&](RecordingEventSearchWorker &w) { w.setArea(area, true, 7); });
    EXPECT_TRUE(outcome.status);
    const std::vector<Items> requests = itemsTo(peer, kEventsPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(valueOf(requests[0], "stream_id"), "12");
    EXPECT_EQ(valueOf(requests[0], "blocks_count"), "64");
    EXPECT_EQ(valueOf(requests[0], "blocks"), "8000000000000000");
    EXPECT_EQ(valueOf(requests[0], "duration_min"), "7");
    // Server B has no selected stream and gets no request.
    EXPECT_TRUE(second->requestsTo(kEventsPath).empty());
}

TEST_F(SearchWorkers, AreaSearchWithoutAnAreaAsksNoServerButAnalysesFiles)
{
    const Outcome outcome = searchEvents({streamOf(serverA, 0), file},
                                         [](RecordingEventSearchWorker &w) { w.setArea(TkCore::Block8(64), true, 0); });
    EXPECT_TRUE(outcome.status);
    // Without a set bit the server is skipped, but the file is still analysed and the search
    // succeeds. The single event comes from the scripted analysis.
    EXPECT_TRUE(peer->requestsTo(kEventsPath).empty());
    ASSERT_EQ(analysis.calls().size(), 1);
    EXPECT_EQ(handler.callList(), QStringList({"start", "event", "finish"}));
}

TEST_F(SearchWorkers, ServersFirstThenFilesAllToTheOneHandler)
{
    // The file is selected first, yet its event is expected last: the order of the selection does
    // not decide between servers and files.
    const Outcome outcome = searchEvents({file, streamOf(serverA, 0)});
    EXPECT_TRUE(outcome.status);
    const QList<QSharedPointer<SearchEvent>> results = handler.resultList();
    ASSERT_EQ(results.size(), 3);
    // The fixture's two events of the server, then the file's.
    EXPECT_EQ(results[0]->getRecordingEvent()->getDeviceId(), 5);
    EXPECT_EQ(results[1]->getRecordingEvent()->getDeviceId(), 5);
    // Device id 0 marks the event made by the scripted analysis, since the servers of the fixture
    // have the ids 5 and 6.
    EXPECT_EQ(results[2]->getRecordingEvent()->getDeviceId(), 0);
    EXPECT_EQ(handler.getStreams()->size(), 2);
}

TEST_F(SearchWorkers, NoServerAndNoFileOnlyStartsAndFinishes)
{
    const Outcome outcome = searchEvents({streamOf(camera, 0)});
    EXPECT_TRUE(outcome.status);
    // A selection with nothing to search is a success, and the handler still sees the start and
    // the finish.
    EXPECT_EQ(handler.callList(), QStringList({"start", "finish"}));
    EXPECT_TRUE(peer->log().empty());
    EXPECT_TRUE(analysis.calls().isEmpty());
}

TEST_F(SearchWorkers, OneFailingServerAmongThreeLeavesTheOthersSearched)
{
    // The unreachable server stands between the two working ones, so the request to server B shows
    // that the search goes on after the failure.
    QSharedPointer<NamedDevice> closed = serverWithStreams(ModelTest::closedPort(), 8, {"4"});
    installDevices({serverA, closed, serverB});
    const Outcome outcome = searchEvents({streamOf(serverA, 0), streamOf(closed, 0), streamOf(serverB, 0)});
    EXPECT_FALSE(outcome.status);
    // The failure shows in the status alone; no text is set, and the events of the other servers
    // are kept.
    EXPECT_EQ(outcome.message, QString());
    EXPECT_EQ(peer->requestsTo(kEventsPath).size(), 1u);
    EXPECT_EQ(second->requestsTo(kEventsPath).size(), 1u);
    EXPECT_EQ(handler.resultList().size(), 4);
    EXPECT_EQ(handler.callList().last(), QStringLiteral("finish"));
}

TEST_F(SearchWorkers, FailingFileAnalysisFailsTheSearch)
{
    // Takes effect although the analyzer is already installed, because the function reads the flag
    // when it is called.
    analysis.succeed = false;
    const Outcome outcome = searchEvents({file});
    EXPECT_FALSE(outcome.status);
    EXPECT_EQ(outcome.message, QString());
    // A failed analysis still ends with "finish", unlike a stop during the search.
    EXPECT_EQ(handler.callList().last(), QStringLiteral("finish"));
}

TEST_F(SearchWorkers, StopDuringADownloadAsksNoFurtherServerOrFileAndDoesNotFinish)
{
    // The first server's answer comes in two pieces; the stop comes with its first result.
    const QByteArray body = recordingEventsAnswer(50, 11);
    // A single cut after a quarter of the body, with the rest held behind a gate that this test
    // does not open. The download cannot complete, so the stop has to end it.
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, body, {body.size() / 4}, 0, "held")));
    stopAtFirstResult();
    const Outcome outcome = searchEvents({streamOf(serverA, 0), streamOf(serverB, 0), file});
    EXPECT_FALSE(outcome.status);
    EXPECT_TRUE(stoppable.mustStop());
    // Some events of the first quarter may arrive before the queued stop is handled, so an upper
    // bound is checked and not an exact number.
    EXPECT_LT(handler.resultList().size(), 50);
    EXPECT_TRUE(second->requestsTo(kEventsPath).empty());
    EXPECT_TRUE(analysis.calls().isEmpty());
    // A stopped search of recorded events does not report its finish, whereas the cash and shape
    // searches do.
    EXPECT_FALSE(handler.callList().contains(QStringLiteral("finish")));
}

TEST_F(SearchWorkers, StopBeforeTheSearchAsksNothing)
{
    // The flag is set before the worker runs. The status stays true because no download or
    // analysis was begun that could fail.
    stoppable.setMustStop();
    const Outcome outcome = searchEvents({streamOf(serverA, 0), file});
    EXPECT_TRUE(outcome.status);
    EXPECT_TRUE(peer->log().empty());
    EXPECT_TRUE(analysis.calls().isEmpty());
    EXPECT_EQ(handler.callList(), QStringList({"start"}));
}

TEST_F(SearchWorkers, ResultsReachTheHandlerWhileTheAnswerStillArrives)
{
    // A thousand events in ten pieces, 200 ms apart, with the last piece held back until the first
    // event has arrived.
    const QByteArray body = recordingEventsAnswer(1000, 11);
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, body, evenCuts(body.size(), 10), 200, "last")));
    // -1 means that no event has arrived yet. Atomic, because the callback may write it in another
    // thread than the one that reads it.
    std::atomic<int> chunksAtFirst{-1};
    handler.onEvent = [&](const QSharedPointer<SearchEvent> &) {
        if (chunksAtFirst.load() < 0) {
            const std::vector<DeviceTest::LoggedRequest> requests = peer->requestsTo(kEventsPath);
            // An empty log gives 99, which fails the upper bound below and does not pass as an
            // early delivery.
            chunksAtFirst = requests.empty() ? 99 : requests.back().chunksSent;
            // Opens the gate from within the first event. If results were handed over only after
            // the complete answer, the last piece would stay held and the search could not
            // succeed.
            peer->release("last");
        }
    };
    const Outcome outcome = searchEvents({streamOf(serverA, 0)});
    EXPECT_TRUE(outcome.status);
    const QList<QSharedPointer<SearchEvent>> results = handler.resultList();
    ASSERT_EQ(results.size(), 1000);
    EXPECT_EQ(results.first()->getRecordingEvent()->getId(), 1u);
    EXPECT_EQ(results.last()->getRecordingEvent()->getId(), 1000u);
    EXPECT_GE(chunksAtFirst.load(), 0);
    // Fewer than ten pieces sent at the first event means that the answer was still arriving.
    EXPECT_LT(chunksAtFirst.load(), 10);
}

// --- Cash-register events ---

namespace SearchWorkersTestCases
{

// Tickets with lines, texts split by entities and CDATA.
QByteArray cashAnswer(int count)
{
    // The texts mix plain characters, an entity and CDATA, so a reader gets them in several parts.
    // For the first ticket they join to "Ticket & <1> end", "soap & water 1" and "bread 1".
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cash_events>\n");
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("<cash_event type_event=\"3\" id=\"%1\" stream_id=\"11\"><title>Ticket &amp; "
                              "<![CDATA[<%1>]]> end</title><time_event>%2,5</time_event>"
                              "<ticket_line id=\"1\"><definition>soap &amp; <![CDATA[water]]> %1</definition>"
                              "<total_price>1.5</total_price></ticket_line>"
                              "<ticket_line id=\"2\"><definition>bread %1</definition></ticket_line>"
                              "<total_price>9.5</total_price></cash_event>\n")
                   .arg(i + 1)
                   .arg(kBegin + i)
                   .toUtf8();
    out += "</cash_events>\n";
    return out;
}

// Joins id, type, title and the text of each line, so that a lost, doubled or shortened part
// changes the result. An event that is not a ticket, or one without lines, gives the first three
// fields alone. Prices and times are not compared.
QString fingerprint(const QSharedPointer<CashEvent> &event)
{
    QString text = QStringLiteral("%1|%2|%3").arg(event->getId()).arg(event->getType()).arg(event->getTitle());
    if (const auto ticket = event.dynamicCast<CashTicket>()) {
        if (ticket->getTicketLines()) {
            for (const QSharedPointer<CashTicketLine> &line : *ticket->getTicketLines())
                text += QLatin1Char('|') + line->getDefinition();
        }
    }
    return text;
}

} // namespace SearchWorkersTestCases

TEST_F(SearchWorkers, CashRequestListsStreamsInTheServersOrder)
{
    // Channel 12 is selected before 11, but the query lists "11,12". The cash search follows the
    // order of the server's own streams, whereas the recorded-event search keeps the selection's.
    // The camera adds nothing.
    const Outcome outcome = searchCash({streamOf(serverA, 1), streamOf(serverA, 0), streamOf(camera, 0)});
    EXPECT_TRUE(outcome.status);
    const std::vector<Items> requests = itemsTo(peer, kCashPath);
    ASSERT_EQ(requests.size(), 1u);
    // The whole list is compared, so it also shows that the default type and query add no items.
    const Items expected = {{"detail", "0"},
                            {"stream_id", "11,12"},
                            {"date_begin", "1600000000,000000"},
                            {"date_end", "1600003600,999999"}};
    EXPECT_EQ(requests[0], expected);
    EXPECT_EQ(handler.resultList().size(), 2);
    EXPECT_EQ(handler.callList().first(), QStringLiteral("start"));
    EXPECT_EQ(handler.callList().last(), QStringLiteral("finish"));
}

TEST_F(SearchWorkers, CashTypeAndQueryComeLast)
{
    EXPECT_TRUE(searchCash({streamOf(serverA, 0)}, 3, QStringLiteral("a&b=c #d")).status);
    const std::vector<Items> requests = itemsTo(peer, kCashPath);
    ASSERT_EQ(requests.size(), 1u);
    // Checks the order of the keys: the two optional items stand behind the four fixed ones.
    EXPECT_EQ(keysOf(requests[0]),
              std::vector<std::string>({"detail", "stream_id", "date_begin", "date_end", "type_event", "query"}));
    EXPECT_EQ(valueOf(requests[0], "type_event"), "3");
    EXPECT_EQ(valueOf(requests[0], "query"), "a&b=c #d");
}

TEST_F(SearchWorkers, CashAnswerCutInsideLinesAndTextsBringsEveryEventOnceAndWhole)
{
    const QByteArray body = cashAnswer(20);
    QList<qsizetype> cuts;
    // Goes through the ticket lines and collects offsets that fall inside markup or text. The loop
    // has no condition of its own and ends when indexOf() returns -1.
    for (qsizetype from = 0;;) {
        const qsizetype line = body.indexOf("<ticket_line", from);
        if (line < 0)
            break;
        cuts.append(line + 5);                        // inside a tag name
        cuts.append(body.indexOf("water", line) + 2); // inside CDATA
        cuts.append(body.indexOf("&amp;", line) + 2); // inside an entity
        // One past the match, so the next search finds the following line and not the same one.
        from = line + 1;
    }
    ASSERT_TRUE(peer->route(chunkedRoute(kCashPath, body, cuts, 0)));

    // The same answer read whole.
    const QSharedPointer<CashEventList> whole = CashEventList::create();
    // The expected events come from the same parser reading the body in one piece. The test thus
    // compares the cut answer with the whole one and needs no list of values written by hand.
    CashEventListParser parser(serverA);
    parser.setCashEventList(whole);
    QXmlStreamReader reader(body);
    ASSERT_TRUE(parser.parse(&reader));
    ASSERT_EQ(whole->size(), 20);

    EXPECT_TRUE(searchCash({streamOf(serverA, 0)}).status);
    const QList<QSharedPointer<SearchEvent>> results = handler.resultList();
    // The sizes must agree before the loop reads both lists with the same index.
    ASSERT_EQ(results.size(), whole->size());
    for (qsizetype i = 0; i < results.size(); ++i) {
        ASSERT_TRUE(results[i]->getCashEvent());
        EXPECT_EQ(fingerprint(results[i]->getCashEvent()), fingerprint(whole->at(i)));
    }
}

TEST_F(SearchWorkers, CashServerErrorFailsTheSearchAndKeepsOtherEvents)
{
    // Server B refuses, while server A keeps its default answer of two events, which is the number
    // expected below.
    ASSERT_TRUE(second->answer(kCashPath, 500, "broken"));
    const Outcome outcome = searchCash({streamOf(serverA, 0), streamOf(serverB, 0)});
    EXPECT_FALSE(outcome.status);
    EXPECT_EQ(outcome.message, QString());
    EXPECT_EQ(handler.resultList().size(), 2);
    EXPECT_EQ(handler.callList().last(), QStringLiteral("finish"));
}

TEST_F(SearchWorkers, CashStopAsksNoFurtherServerAndStillFinishes)
{
    // The flag set while the first answer is read (the operator's stop, before its notifier fires).
    handler.onEvent = [this](const QSharedPointer<SearchEvent> &) { stoppable.setMustStop(); };
    const Outcome outcome = searchCash({streamOf(serverA, 0), streamOf(serverB, 0)});
    // The flag set directly lets the running answer be read to its end, so the status stays true.
    // A stop through the notifier breaks the download and gives false, as the other stop tests
    // show.
    EXPECT_TRUE(outcome.status);
    EXPECT_TRUE(second->requestsTo(kCashPath).empty());
    EXPECT_EQ(handler.callList().last(), QStringLiteral("finish"));
}

TEST_F(SearchWorkers, CashWithoutRecordingServerStartsAndFinishes)
{
    // The file is selected besides the camera: neither leads to a request of the cash search.
    EXPECT_TRUE(searchCash({streamOf(camera, 0), file}).status);
    EXPECT_EQ(handler.callList(), QStringList({"start", "finish"}));
    EXPECT_TRUE(peer->log().empty());
}

TEST_F(SearchWorkers, EveryWorkerRefusesAnInvalidRangeWithoutTouchingTheHandler)
{
    // Built by hand, because searchCash() and searchShapes() set a valid range themselves.
    CashEventSearchWorker cash(&stoppable, &error);
    cash.setSearchEventHandler(&handler);
    cash.setTimeRange(at(kBegin), QDateTime());
    cash.setStreams(selection({streamOf(serverA, 0)}));
    EXPECT_FALSE(run(&cash).status);
    EXPECT_EQ(error.message(), QStringLiteral("The date range must be valid."));

    // Without this the text left by the cash worker would satisfy the same check for the shape
    // worker.
    error.setMessage(QString());
    AnalyticsSearchWorker shapes(&stoppable, &error);
    shapes.setSearchEventHandler(&handler);
    shapes.setTimeRange(QDateTime(), at(kEnd));
    shapes.setStream(streamOf(serverA, 0));
    EXPECT_FALSE(run(&shapes).status);
    EXPECT_EQ(error.message(), QStringLiteral("The date range must be valid."));

    EXPECT_TRUE(handler.callList().isEmpty());
    EXPECT_TRUE(peer->log().empty());
}

// --- Shape search ---

namespace SearchWorkersTestCases
{

// Starts with a progress line of value 0, then writes an item and a progress line for each count.
// With a count of 40 that makes 40 items and 41 progress lines, the last one "40 of 40".
QByteArray analyticsAnswer(int count)
{
    QByteArray out(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<answer>\n<progress min=\"0\" max=\"100\" value=\"0\"/>\n");
    for (int i = 0; i < count; ++i) {
        out += QStringLiteral("<item type=\"car\" starttime=\"%1,250000\" endtime=\"%2,0\"/>\n")
                   .arg(kBegin + i)
                   .arg(kBegin + i + 2)
                   .toUtf8();
        out += QStringLiteral("<progress min=\"0\" max=\"%1\" value=\"%2\"/>\n").arg(count).arg(i + 1).toUtf8();
    }
    out += "</answer>\n";
    return out;
}

} // namespace SearchWorkersTestCases

TEST_F(SearchWorkers, ShapeRequestItemsInOrder)
{
    // An answer without items is a success, which keeps this test about the request alone.
    const std::string empty = "<?xml version=\"1.0\"?><answer/>";
    ASSERT_TRUE(peer->answer(kAnalyticsPath, 200, empty));
    EXPECT_TRUE(searchShapes().status);
    std::vector<Items> requests = itemsTo(peer, kAnalyticsPath);
    ASSERT_EQ(requests.size(), 1u);
    // The items without a filter. object_types and object_colors are missing here, not sent empty.
    const Items plain = {{"stream_id", "12"},
                         {"type", "object_detection"},
                         {"starttime", "1600000000,000000"},
                         {"endtime", "1600003600,999999"},
                         {"progress", "on"},
                         {"framerate", "6/s"},
                         {"on_motion", "true"}};
    EXPECT_EQ(requests[0], plain);

    // The reset removes the first request from the log, and the answer with it, so the answer is
    // set again.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer(kAnalyticsPath, 200, empty));
    // Free texts are encoded in full: the server reads back exactly what was chosen.
    EXPECT_TRUE(searchShapes(QStringLiteral("car&bus=1+2"), QStringLiteral("red #3;blue")).status);
    requests = itemsTo(peer, kAnalyticsPath);
    ASSERT_EQ(requests.size(), 1u);
    // Raw, as a server that reads "+" as a space sees it.
    const std::string raw = peer->requestsTo(kAnalyticsPath).at(0).query;
    // In the raw query "&" is %26, "=" is %3D, "+" is %2B, a space is %20 and "#" is %23. The
    // semicolon between the colours is sent as it is.
    EXPECT_NE(raw.find("object_types=car%26bus%3D1%2B2&object_colors=red%20%233;blue"), std::string::npos) << raw;
    Items filtered = plain;
    // Index 4 lies between endtime and progress, so the filters are expected right after the
    // range.
    filtered.insert(filtered.begin() + 4, {{"object_types", "car&bus=1+2"}, {"object_colors", "red #3;blue"}});
    EXPECT_EQ(requests[0], filtered);
}

TEST_F(SearchWorkers, ShapeItemsAndProgressReachTheHandlerDuringTheDownload)
{
    const QByteArray body = analyticsAnswer(40);
    // Eight pieces with the last one held. The first event opens the gate, so the search can
    // succeed only if items are handed over during the download.
    ASSERT_TRUE(peer->route(chunkedRoute(kAnalyticsPath, body, evenCuts(body.size(), 8), 100, "last")));
    std::atomic<int> chunksAtFirst{-1};
    handler.onEvent = [&](const QSharedPointer<SearchEvent> &) {
        if (chunksAtFirst.load() < 0) {
            const std::vector<DeviceTest::LoggedRequest> requests = peer->requestsTo(kAnalyticsPath);
            chunksAtFirst = requests.empty() ? 99 : requests.back().chunksSent;
            peer->release("last");
        }
    };
    QtMessageCapture capture;
    EXPECT_TRUE(searchShapes().status);
    const QStringList calls = handler.callList();
    // The start and the finish, 40 items and 41 progress lines make 83 calls.
    ASSERT_EQ(calls.size(), 2 + 40 + 41);
    EXPECT_EQ(calls[0], QStringLiteral("start"));
    EXPECT_EQ(calls[1], QStringLiteral("progress 0 100 0"));
    // Each item arrives before the progress line that follows it in the answer, so the order of
    // the document is kept.
    EXPECT_EQ(calls[2], QStringLiteral("event"));
    EXPECT_EQ(calls[3], QStringLiteral("progress 0 40 1"));
    EXPECT_EQ(calls.last(), QStringLiteral("finish"));
    EXPECT_EQ(handler.resultList().size(), 40);
    ASSERT_TRUE(handler.resultList().first()->getAnalyticsItem());
    EXPECT_GE(chunksAtFirst.load(), 0);
    // Fewer than the eight pieces had been sent when the first item reached the handler.
    EXPECT_LT(chunksAtFirst.load(), 8);
    ASSERT_EQ(handler.getStreams()->size(), 1);
    // The request's log line hides the server's password.
    bool logged = false;
    for (const auto &message : capture.messages()) {
        EXPECT_FALSE(message.second.contains(QString::fromLatin1(TvTest::Secrets::ServerPassword)));
        logged = logged || message.second.startsWith(QStringLiteral("[Model] Downloading the file : "));
    }
    EXPECT_TRUE(logged);
}

TEST_F(SearchWorkers, ShapeStopDuringTheDownloadFailsAndFinishes)
{
    const QByteArray body = analyticsAnswer(40);
    // As in the stop test of the recorded events, the gate stays closed, so only the stop can end
    // the download in good time.
    ASSERT_TRUE(peer->route(chunkedRoute(kAnalyticsPath, body, {body.size() / 4}, 0, "held")));
    stopAtFirstResult();
    QtMessageCapture capture;
    const Outcome outcome = searchShapes();
    EXPECT_FALSE(outcome.status);
    EXPECT_EQ(outcome.message, QString());
    EXPECT_LT(handler.resultList().size(), 40);
    // Here the finish is reported although the stop makes the status false.
    EXPECT_EQ(handler.callList().last(), QStringLiteral("finish"));
    // The stop was asked for: no critical line.
    EXPECT_EQ(capture.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 0);
    // A stop asked for by the caller is logged once as a debug line, so it can be told from a real
    // download failure.
    EXPECT_EQ(capture.count(QtDebugMsg, QStringLiteral("[Model] The download was stopped by its caller")), 1);
}

TEST_F(SearchWorkers, ShapeServerErrorFailsAndFinishes)
{
    ASSERT_TRUE(peer->answer(kAnalyticsPath, 404, "no"));
    const Outcome outcome = searchShapes();
    EXPECT_FALSE(outcome.status);
    // A refusing server changes the status, but the handler still gets a matching start and
    // finish.
    EXPECT_EQ(handler.callList(), QStringList({"start", "finish"}));
}

TEST_F(SearchWorkers, ShapeRequestFollowsTheServersEntryOfTheHttpPolicy)
{
    const std::string body = "<?xml version=\"1.0\"?><answer><item type=\"car\" starttime=\"1600000001,0\"/></answer>";
    ASSERT_TRUE(peer->route("{\"path\":\"/service/analytics\",\"auth\":\"basic\",\"status\":200,\"headers\":"
                            "{\"Content-Type\":\"application/xml\"},\"body\":" +
                            DeviceTest::DevicePeer::quoted(body) + "}"));
    // Basic credentials go over plain HTTP only where the policy allows it for this server.
    EXPECT_FALSE(searchShapes().status);
    EXPECT_TRUE(handler.resultList().isEmpty());
    // The same route and the same search follow. The policy is the one thing that changed, so the
    // event that now arrives is due to it.
    allowBasic(true);
    EXPECT_TRUE(searchShapes().status);
    EXPECT_EQ(handler.resultList().size(), 1);
}

TEST_F(SearchWorkers, ShapeRequestHasTheTimeOutsOfSearchCalls)
{
    ASSERT_TRUE(peer->route("{\"path\":\"/service/analytics\",\"delay_ms\":1500,\"status\":200,\"body\":\"<a/>\"}"));
    // The answer is delayed by 1500 ms, well beyond the 300 ms set here. The search must therefore
    // give up before the answer arrives.
    ModelController::setCallTimeouts(300, 300);
    EXPECT_FALSE(searchShapes().status);
    EXPECT_EQ(handler.callList(), QStringList({"start", "finish"}));
}

TEST_F(SearchWorkers, SelectedStreamsGiveDistinctServersAndLocalFiles)
{
    // The selection holds a camera, a null entry and one stream twice. What remains is server B,
    // then server A, in the order of their first appearance, and the one file.
    QSharedPointer<NamedStreamDeviceList> streams =
        selection({streamOf(serverB, 0), streamOf(camera, 0), QSharedPointer<NamedStreamDevice>(), file,
                   streamOf(serverA, 1), streamOf(serverB, 0), streamOf(serverA, 0)});
    RecordingEventSearchWorker events(&stoppable, &error);
    events.setStreams(streams);
    ASSERT_EQ(events.servers()->size(), 2);
    EXPECT_EQ(events.servers()->at(0), serverB);
    EXPECT_EQ(events.servers()->at(1), serverA);
    ASSERT_EQ(events.fileStreams()->size(), 1);
    EXPECT_EQ(events.fileStreams()->at(0), file);

    CashEventSearchWorker cash(&stoppable, &error);
    cash.setStreams(streams);
    ASSERT_EQ(cash.servers()->size(), 2);
    EXPECT_EQ(cash.servers()->at(0), serverB);

    // A null list empties both results, so nothing is left of the selection before.
    events.setStreams(QSharedPointer<NamedStreamDeviceList>());
    EXPECT_TRUE(events.servers()->isEmpty());
    EXPECT_TRUE(events.fileStreams()->isEmpty());
}

TEST_F(SearchWorkers, FileAnalysisRangeKeepsTimesAfter2038)
{
    // 2040-01-01 to 2040-01-02: beyond a 32-bit seconds field.
    constexpr qint64 begin = 2208988800;
    // One day later, 2209075200. Both ends lie above 2147483647, the largest signed 32-bit number,
    // so a field of that kind could not hold them.
    constexpr qint64 end = begin + 86400;
    // Built by hand because searchEvents() would set the usual range first.
    RecordingEventSearchWorker worker(&stoppable, &error);
    worker.setSearchEventHandler(&handler);
    worker.setTimeRange(at(begin), at(end), 40);
    worker.setStreams(selection({file}));
    worker.setEventTypes(RecordingEventSearchWorker::MotionEventType);
    EXPECT_TRUE(run(&worker).status);
    const QList<ScriptedAnalysis::Call> calls = analysis.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].criteria.begin, TkCore::Timeval(begin, 0));
    EXPECT_EQ(calls[0].criteria.end, TkCore::Timeval(end, 999999));
    EXPECT_EQ(calls[0].criteria.mergeGap, 40);
}

TEST_F(SearchWorkers, StopDuringAFileAnalysisAnalysesNoFurtherFile)
{
    QSharedPointer<NamedStreamDevice> otherFile = ModelController::createFileStream(QStringLiteral("/tmp/other.mkv"));
    // The second file has to be installed with the other devices, because SetUp() knows only the
    // first one.
    installDevices({serverA, serverB, camera, file->getNamedDevice(), otherFile->getNamedDevice()});
    QStoppable *seen = nullptr;
    int analysed = 0;
    // Replaces the scripted analysis for this test and captures local variables by reference.
    // TearDown() puts the earlier analyzer back before another test runs.
    FileAnalysis::setAnalyzer([&](const QSharedPointer<NamedStreamDevice> &, const MetadataSearchCriteria *,
                                  IRecordingEventHandler *, QStoppable *stop) {
        ++analysed;
        seen = stop;
        // The analysis reads the flag at every frame and ends early, as after an operator's stop.
        stop->setMustStop();
        return false;
    });
    const Outcome outcome = searchEvents({file, otherFile});
    EXPECT_FALSE(outcome.status);
    // Two files were selected; the flag set during the first one keeps the second from being
    // analysed.
    EXPECT_EQ(analysed, 1);
    // The analysis is given the stop flag of the search itself, so a stop asked for on the
    // worker's flag is seen inside the analysis.
    EXPECT_EQ(seen, &stoppable);
    // After this stop the handler gets no "finish", as with a stop during a server's download.
    EXPECT_EQ(handler.callList(), QStringList({"start"}));
}

TEST_F(SearchWorkers, ChannelIdThatIsNoNumberIsAskedAsMinusOne)
{
    QSharedPointer<NamedDevice> odd = serverWithStreams(peer->port(), 9, {"cam-a"});
    installDevices({odd});
    EXPECT_TRUE(searchEvents({streamOf(odd, 0)}).status);
    EXPECT_TRUE(searchCash({streamOf(odd, 0)}).status);
    const std::vector<Items> events = itemsTo(peer, kEventsPath);
    const std::vector<Items> cash = itemsTo(peer, kCashPath);
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(cash.size(), 1u);
    // "cam-a" is no number and counts as -1. Written as an unsigned 32-bit number, -1 is
    // 4294967295.
    EXPECT_EQ(valueOf(events[0], "stream_id"), "4294967295");
    EXPECT_EQ(valueOf(cash[0], "stream_id"), "4294967295");
}

TEST_F(SearchWorkers, ShapeSearchWithoutHandlerStillDownloads)
{
    ASSERT_TRUE(peer->answer(kAnalyticsPath, 200,
                             "<?xml version=\"1.0\"?><answer><progress min=\"0\" max=\"1\" "
                             "value=\"1\"/><item type=\"car\" starttime=\"1600000001,0\"/></answer>"));
    // Neither a stop flag nor a handler is given. The answer holds both a progress line and an
    // item, so both ways to a missing handler are used.
    AnalyticsSearchWorker worker(nullptr, &error);
    worker.setTimeRange(at(kBegin), at(kEnd));
    worker.setStream(streamOf(serverA, 0));
    EXPECT_TRUE(run(&worker).status);
    EXPECT_EQ(peer->requestsTo(kAnalyticsPath).size(), 1u);
}
