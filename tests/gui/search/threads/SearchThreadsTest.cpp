// The search across threads, on the real manager and its handler without the
// main window: a recording-event worker downloads from the fake recording
// server in its thread and hands every result to the handler there, which
// posts lists to the manager; the GUI thread, nested in execWorker, merges
// them into the result model as they come. The stop flag is set from the GUI
// thread while the worker reads it.

#include "app/events/SearchEvents.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventHandler.h"
#include "gui/search/QSearchEventManager.h"
#include "model/NamedStreamDevice.h"
#include "records/SearchEvent.h"
#include "services/workers/SearchWorkers.h"
#include "support/NoCookieJarLeft.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/QWorkerThread.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// Once the program's cases ran, its working folder holds no cookie jar.
::testing::Environment *const searchThreadsJarCheck =
    ::testing::AddGlobalTestEnvironment(new TvTest::NoCookieJarLeft());

constexpr qint64 kBegin = 1772359200;
constexpr const char kEventsPath[] = "/service/list_recording_events";

// count motion events of channel "11", one second apart.
QByteArray eventsAnswer(int count)
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("<recording_event id=\"%1\" stream_id=\"11\" first_frame_time=\"%2,0\" "
                              "last_frame_time=\"%3,0\" type=\"2\" origin_stream_id=\"0\" overview_stream_id=\"0\" "
                              "provider_type=\"axis\" subtype=\"0\" data=\"\" source=\"camera\"/>\n")
                   .arg(7001 + i)
                   .arg(kBegin + i)
                   .arg(kBegin + i + 1)
                   .toUtf8();
    out += "</recording_events>\n";
    return out;
}

std::string chunkedRoute(const QByteArray &body, int pieces, int delayMs)
{
    std::string cuts = "[";
    for (int i = 1; i < pieces; ++i)
        cuts += (i > 1 ? "," : "") + std::to_string(body.size() * i / pieces);
    cuts += "]";
    return std::string("{\"path\":\"") + kEventsPath +
           "\",\"status\":200,\"headers\":{\"Content-Type\":\"application/xml\"},\"body\":" +
           DeviceTest::DevicePeer::quoted(body.toStdString()) + ",\"chunked\":true,\"cuts\":" + cuts +
           ",\"chunk_delay_ms\":" + std::to_string(delayMs) + "}";
}

// Counts the lists reaching the manager; onList runs (queued, in the GUI
// thread) after the list numbered 'at' was delivered.
class ListWatch : public QObject
{
public:
    int lists = 0;
    int finals = 0;
    int at = 1;
    std::function<void()> onList;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (int(event->type()) == QUserEvent::SearchEventList) {
            ++lists;
            if (static_cast<QSearchEventListEvent *>(event)->isFinished())
                ++finals;
            if (lists == at && onList)
                QMetaObject::invokeMethod(
                    this, [this] { onList(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

class SearchThreads : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
        stream->setId(111);
        stream->setName(QStringLiteral("Stream 11"));
        stream->setType(NamedStreamDevice::TypeVideo);
        stream->getDeviceContext()->setChannelId(TkCore::String("11"));
        stream->setImported(true);
        server->addStream(stream);
        streams = NamedStreamDeviceList::create();
        streams->append(stream);
        search.init(nullptr, &model);
        search.installEventFilter(&watch);
    }
    void TearDown() override
    {
        search.removeEventFilter(&watch);
        streams.reset();
        ModelTest::ModelControllerTest::TearDown();
    }
    // One motion search over the two hours, run as the manager runs it.
    bool runSearch(QError *error)
    {
        search.getStopControl().resetMustStop();
        auto *worker = new RecordingEventSearchWorker(&search.getStopControl(), error);
        worker->setSearchEventHandler(search.getHandler());
        worker->setTimeRange(QDateTime::fromSecsSinceEpoch(kBegin), QDateTime::fromSecsSinceEpoch(kBegin + 7200), 7);
        worker->setStreams(streams);
        worker->setEventTypes(RecordingEventSearchWorker::MotionEventType);
        QWorkerThread::execWorker(worker, false);
        const bool ok = worker->status();
        delete worker;
        QCoreApplication::sendPostedEvents();
        return ok;
    }
    QList<QSearchEventItem *> rows() const
    {
        QList<QSearchEventItem *> out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << dynamic_cast<QSearchEventItem *>(model.item(row));
        return out;
    }

    QStandardItemModel model;
    QSearchEventManager search;
    ListWatch watch;
    QSharedPointer<NamedStreamDeviceList> streams;
};

TEST_F(SearchThreads, TheWorkersResultsReachTheModelWhileItDownloadsAndASecondRunKeepsEveryItem)
{
    ASSERT_TRUE(peer->route(chunkedRoute(eventsAnswer(600), 6, 100)));
    QError error;
    ASSERT_TRUE(runSearch(&error)) << error.message().toStdString();
    EXPECT_GE(watch.lists, 2);
    EXPECT_EQ(watch.finals, 1);
    const QList<QSearchEventItem *> first = rows();
    ASSERT_EQ(first.size(), 600);
    for (int row = 0; row < first.size(); ++row) {
        ASSERT_TRUE(first[row]);
        ASSERT_EQ(first[row]->getSearchEvent()->getBeginTime().seconds(), kBegin + row);
    }
    // The handler starts a list of its own for the next run while the GUI
    // thread still holds those of the first.
    const SearchEventSharedList kept = search.getResultList();
    ASSERT_TRUE(peer->route(chunkedRoute(eventsAnswer(600), 6, 50)));
    ASSERT_TRUE(runSearch(&error)) << error.message().toStdString();
    EXPECT_EQ(watch.finals, 2);
    EXPECT_EQ(kept->size(), 600);
    EXPECT_NE(search.getResultList(), kept);
    EXPECT_EQ(rows(), first);
}

TEST_F(SearchThreads, TheStopFlagSetFromTheGuiThreadEndsTheDownloadKeepingWhatArrived)
{
    ASSERT_TRUE(peer->route(chunkedRoute(eventsAnswer(2000), 20, 200)));
    watch.onList = [this] { QMetaObject::invokeMethod(search.getStopControl().notifier(), "setMustStop"); };
    QError error;
    runSearch(&error);
    EXPECT_TRUE(search.getStopControl().mustStop());
    const auto requests = peer->requestsTo(kEventsPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_LT(requests[0].chunksSent, 20);
    const int kept = model.rowCount();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 2000);
    // Every event of the run came before execWorker returned: nothing later.
    const int lists = watch.lists;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(watch.lists, lists);
    EXPECT_EQ(model.rowCount(), kept);
}

TEST_F(SearchThreads, ResultsPostedByAnotherThreadAfterTheModelWasClearedAreMergedIntoTheEmptyModel)
{
    ASSERT_TRUE(peer->route(chunkedRoute(eventsAnswer(300), 3, 100)));
    // The model emptied by the GUI thread after the first list, as a mode switch does.
    watch.onList = [this] { search.clearResults(); };
    QError error;
    ASSERT_TRUE(runSearch(&error)) << error.message().toStdString();
    // Not a run of the manager's own: its lists are not stale, the final one refills the model.
    EXPECT_EQ(model.rowCount(), 300);
}

} // namespace
