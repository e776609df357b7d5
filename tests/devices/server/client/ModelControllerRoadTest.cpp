// The main road of a recording server's calls, streamed searches, slow
// answers and cancellation from a worker's stop flag or a progress dialog.

#include "ModelControllerFixture.h"

#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/QtMessageCapture.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <thread>

// What the export calls see of a QProgressDialog.
class FakeProgressDialog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool wasCanceled READ wasCanceled)
public:
    bool wasCanceled() const { return canceledOnce; }
    void cancel()
    {
        canceledOnce = true;
        Q_EMIT canceled();
    }
    void finish(int result) { Q_EMIT finished(result); }

Q_SIGNALS:
    void canceled();
    void finished(int result);

private:
    bool canceledOnce = false;
};

namespace ModelTest
{
namespace
{

using ModelControllerRoad = ModelControllerTest;

QByteArray recordingEvents(int count)
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("<recording_event id=\"%1\" stream_id=\"%2\" first_frame_time=\"%3,250000\" "
                              "last_frame_time=\"%4,0\" type=\"2\" origin_stream_id=\"0\" overview_stream_id=\"0\" "
                              "provider_type=\"axis\" subtype=\"0\" data=\"\" source=\"camera\"/>\n")
                   .arg(i + 1)
                   .arg(11 + i % 2)
                   .arg(1600000000 + i)
                   .arg(1600000005 + i)
                   .toUtf8();
    out += "</recording_events>\n";
    return out;
}

bool waitForRequest(const DeviceTest::DevicePeer &peer, const std::string &path)
{
    for (int i = 0; i < 500; ++i) {
        if (!peer.requestsTo(path).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(ModelControllerRoad, ConfiguredServerListsExportsAndStreamsASearch)
{
    QSharedPointer<RecordingStreamDataList> recordings;
    ASSERT_TRUE(ModelController::getRecordings(server, &recordings, nullptr));
    ASSERT_TRUE(recordings);
    EXPECT_EQ(recordings->size(), 2);

    ModelController::CreateExportParams params;
    params.streamIds = {QStringLiteral("11")};
    params.beginTime = 1600000000;
    params.endTime = 1600000060;
    params.label = QStringLiteral("New");
    QSharedPointer<RecordingExportList> exports = RecordingExportList::create();
    QError error;
    ASSERT_TRUE(ModelController::createExport(server, params, exports, &error, nullptr));
    ASSERT_EQ(exports->size(), 1);
    EXPECT_EQ(exports->at(0)->getRemoteId(), 33u);

    RecordingEventQuery query;
    query.streamIds = {11, 12};
    query.eventTypes = 2;
    RecordingCollector handler;
    ASSERT_TRUE(ModelController::getRecordingEvents(server, query, &handler, nullptr));
    ASSERT_EQ(handler.events.size(), 2);
    EXPECT_EQ(handler.events[0]->getDeviceId(), kServerId);
    EXPECT_EQ(handler.events[0]->getFirstFrameTime().toString(), TkCore::String("1600000000,250000"));
}

TEST_F(ModelControllerRoad, StreamedSearchHandsRecordsOverBeforeTheAnswerEnds)
{
    const QByteArray body = recordingEvents(1000);
    const int chunk = static_cast<int>((body.size() + 9) / 10);
    ASSERT_TRUE(peer->route(
        "{\"path\":\"/service/list_recording_events\",\"chunked\":true,\"chunk_size\":" + std::to_string(chunk) +
        ",\"chunk_delay_ms\":200,\"headers\":{\"Content-Type\":" + "\"application/xml\"},\"body\":" +
        DeviceTest::DevicePeer::quoted(std::string(body.constData(), size_t(body.size()))) + "}"));
    RecordingCollector handler;
    int chunksAtFirstRecord = -1;
    handler.onFirst = [&] {
        const std::vector<DeviceTest::LoggedRequest> requests = peer->requestsTo("/service/list_recording_events");
        chunksAtFirstRecord = requests.empty() ? -1 : requests.back().chunksSent;
    };
    ASSERT_TRUE(ModelController::getRecordingEvents(server, RecordingEventQuery(), &handler, nullptr));
    EXPECT_EQ(handler.events.size(), 1000);
    EXPECT_EQ(handler.getCount(), 1000);
    EXPECT_GE(chunksAtFirstRecord, 1);
    EXPECT_LT(chunksAtFirstRecord, 10);
    EXPECT_EQ(peer->requestsTo("/service/list_recording_events").back().chunksSent, 10);
}

TEST_F(ModelControllerRoad, SearchThatThinksLongerThanTheDownloadersDefaultStillAnswers)
{
    ASSERT_GT(35000, 30000);
    ASSERT_TRUE(ModelController::getServerVersion(server));
    ASSERT_TRUE(
        peer->route("{\"path\":\"/service/list_recording_events\",\"delay_ms\":35000,\"headers\":{\"Content-Type\":"
                    "\"application/xml\"},\"body\":" +
                    DeviceTest::DevicePeer::quoted(recordingEvents(3).toStdString()) + "}"));
    RecordingCollector handler;
    EXPECT_TRUE(ModelController::getRecordingEvents(server, RecordingEventQuery(), &handler, nullptr));
    EXPECT_EQ(handler.events.size(), 3);
}

TEST_F(ModelControllerRoad, WorkerCallStoppedFromTheMainThreadReturnsAtOnce)
{
    ASSERT_TRUE(ModelController::getServerVersion(server));
    ASSERT_TRUE(peer->route("{\"path\":\"/service/list_recording_events\",\"stall\":true}"));
    QtMessageCapture log;
    QStoppable stoppable;
    RecordingCollector handler;
    std::atomic<int> result{-1};
    QThread *worker = QThread::create([&] {
        result =
            ModelController::getRecordingEvents(server, RecordingEventQuery(), &handler, stoppable.notifier()) ? 1 : 0;
    });
    worker->start();
    ASSERT_TRUE(waitForRequest(*peer, "/service/list_recording_events"));
    QElapsedTimer stopped;
    stopped.start();
    qobject_cast<QStoppableNotifier *>(stoppable.notifier())->setMustStop();
    ASSERT_TRUE(worker->wait(20000));
    delete worker;
    EXPECT_EQ(result.load(), 0);
    // The stall lasts a minute: only the stop can have ended the call.
    EXPECT_LT(stopped.elapsed(), 5000);
    EXPECT_TRUE(handler.events.isEmpty());
    // A stop is the caller's choice, not a fault: no critical line.
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 0);
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] The download was stopped by its caller")), 1);
}

TEST_F(ModelControllerRoad, ProgressDialogCancelsAnExportInTheGuiThread)
{
    ASSERT_TRUE(ModelController::getServerVersion(server));
    ASSERT_TRUE(peer->route("{\"path\":\"/service/create_export\",\"stall\":true}"));
    ASSERT_TRUE(peer->route("{\"path\":\"/service/delete_export\",\"stall\":true}"));
    ASSERT_TRUE(peer->route("{\"path\":\"/service/edit_export\",\"stall\":true}"));
    const struct {
        const char *name;
        const char *path;
        bool byCancel;
    } cases[] = {
        {"create, canceled", "/service/create_export", true},
        {"delete, finished", "/service/delete_export", false},
        {"edit, canceled", "/service/edit_export", true},
    };
    for (const auto &c : cases) {
        FakeProgressDialog dialog;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (peer->requestsTo(c.path).size() > 0) {
                watch.stop();
                c.byCancel ? dialog.cancel() : dialog.finish(0);
            }
        });
        watch.start();
        QElapsedTimer elapsed;
        elapsed.start();
        bool ok = true;
        QSharedPointer<RecordingExportList> list = RecordingExportList::create();
        QList<uint> ids;
        if (std::string(c.path) == "/service/create_export")
            ok = ModelController::createExport(server, {}, list, nullptr, &dialog);
        else if (std::string(c.path) == "/service/delete_export")
            ok = ModelController::deleteExport(server, {1}, &ids, &dialog);
        else
            ok = ModelController::editExport(server, 1, QStringLiteral("x"), &dialog);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_LT(elapsed.elapsed(), 20000) << c.name;
        EXPECT_TRUE(list->isEmpty()) << c.name;
    }
}

TEST_F(ModelControllerRoad, ReloadOfTheDeviceListDuringACallKeepsTheCalledServer)
{
    QSharedPointer<NamedDeviceList> reloaded = NamedDeviceList::create();
    reloaded->append(makeServer(peer->port()));
    const QWeakPointer<NamedDevice> called = reloaded->first();
    ModelController *controller = ModelController::instance();
    controller->setDevices(reloaded);
    reloaded.reset();
    ASSERT_TRUE(ModelController::getServerVersion(called.toStrongRef()));
    ASSERT_TRUE(peer->route("{\"path\":\"/service/list_recordings\",\"delay_ms\":400,\"headers\":"
                            "{\"Content-Type\":\"application/xml\"},\"body\":\"<recordings><recording "
                            "stream_id=\\\"11\\\" datetime_begin=\\\"1\\\" datetime_end=\\\"2\\\"/></recordings>\"}"));
    // The model lists are reloaded while the call waits in its event loop.
    QTimer::singleShot(100, [controller] { controller->setDevices(NamedDeviceList::create()); });
    QSharedPointer<RecordingStreamDataList> list;
    // The argument is a reference into the list that the reload drops; the
    // answer is parsed with the device after the reload.
    EXPECT_TRUE(ModelController::getRecordings(controller->devices()->first(), &list, nullptr));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1);
    controller->lock();
    EXPECT_TRUE(controller->devices()->isEmpty());
    controller->unlock();
    list.reset();
    EXPECT_TRUE(called.isNull());
}

TEST_F(ModelControllerRoad, CallStoppedBeforeItsRequestSendsNothing)
{
    ASSERT_TRUE(ModelController::getServerVersion(server));
    ASSERT_TRUE(peer->reset());
    QStoppable stoppable;
    stoppable.setMustStop();
    QObject *notifier = stoppable.notifier();
    QSharedPointer<RecordingStreamDataList> recordings;
    QSharedPointer<RecordingExportList> exports = RecordingExportList::create();
    RecordingCollector handler;
    CashCollector cash;
    QError error;
    EXPECT_FALSE(ModelController::getRecordings(server, &recordings, notifier));
    EXPECT_FALSE(ModelController::getExports(server, exports, notifier));
    EXPECT_FALSE(ModelController::getRecordingEvents(server, RecordingEventQuery(), &handler, notifier));
    EXPECT_FALSE(ModelController::getCashEvents(server, CashEventQuery(), &cash, notifier));
    EXPECT_FALSE(ModelController::removeEvent(server, 3, notifier, &error));

    FakeProgressDialog dialog;
    dialog.cancel();
    EXPECT_FALSE(ModelController::createExport(server, {}, exports, &error, &dialog));

    EXPECT_TRUE(peer->log().empty());
    EXPECT_FALSE(recordings);
    EXPECT_TRUE(exports->isEmpty());
    EXPECT_FALSE(error.hasError());

    // A notifier without a flag cannot tell: the call is made.
    QStoppableNotifier bare(nullptr);
    EXPECT_TRUE(ModelController::getRecordings(server, &recordings, &bare));
}

} // namespace
} // namespace ModelTest

#include "ModelControllerRoadTest.moc"
