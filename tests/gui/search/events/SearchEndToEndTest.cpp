// Searches against the fake recording server: the results reaching the model
// while the answer downloads, a cancelled search, and the deletion of a
// bookmark. The window and the holders are the real ones; a second recording
// server with one stream stands beside the fake's, and the tests that need it
// have grid 0 playing the fake's two streams (recorded video from its replay
// route, whose log is the evidence of what each play asked for).

#include "SearchResults.h"
#include "StoredServers.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"
#include "gui/search/QSearchEventHandler.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchEventListView.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/MediaItemAtomic.h"
#include "model/Preferences.h"
#include "records/CashEvent.h"
#include "records/RecordingEvent.h"
#include "services/threads/ServiceIntervals.h"
#include "support/NoCookieJarLeft.h"
#include "support/QError.h"
#include "support/TempDir.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/gui/ModalBoxFixture.h"
#include "support/media/MediaClips.h"
#include "views/WindowMainSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace SearchTest;

namespace
{

// Once the program's cases ran, its working folder holds no cookie jar.
::testing::Environment *const searchEventsJarCheck = ::testing::AddGlobalTestEnvironment(new TvTest::NoCookieJarLeft());

constexpr qint64 kBegin = 1772359200;
constexpr const char kEventsPath[] = "/service/list_recording_events";
constexpr const char kRemovePath[] = "/service/events/remove";
constexpr int kSecondServerId = 6;
constexpr const char kPicturePath[] = "/stream/image.jpg";

bool waitUntil(const std::function<bool()> &condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// count events of one stream, a line each, one second apart.
QByteArray eventsAnswer(int count, const char *channel, int type = 2)
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("<recording_event id=\"%1\" stream_id=\"%2\" first_frame_time=\"%3,0\" "
                              "last_frame_time=\"%4,0\" type=\"%5\" origin_stream_id=\"0\" overview_stream_id=\"0\" "
                              "provider_type=\"axis\" subtype=\"0\" data=\"\" source=\"camera\"/>\n")
                   .arg(4101 + i)
                   .arg(QLatin1String(channel))
                   .arg(kBegin + i)
                   .arg(kBegin + i + 1)
                   .arg(type)
                   .toUtf8();
    out += "</recording_events>\n";
    return out;
}

std::string chunkedRoute(const char *path, const QByteArray &body, int pieces, int delayMs)
{
    std::string cuts = "[";
    for (int i = 1; i < pieces; ++i)
        cuts += (i > 1 ? "," : "") + std::to_string(body.size() * i / pieces);
    cuts += "]";
    return std::string("{\"path\":\"") + path +
           "\",\"status\":200,\"headers\":{\"Content-Type\":\"application/xml\"},\"body\":" +
           DeviceTest::DevicePeer::quoted(body.toStdString()) + ",\"chunked\":true,\"cuts\":" + cuts +
           ",\"chunk_delay_ms\":" + std::to_string(delayMs) + "}";
}

std::string cutRoute(const char *path, const QByteArray &body, const QList<qsizetype> &cutsAt, int delayMs)
{
    std::string cuts = "[";
    for (qsizetype i = 0; i < cutsAt.size(); ++i)
        cuts += (i ? "," : "") + std::to_string(cutsAt[i]);
    cuts += "]";
    return std::string("{\"path\":\"") + path +
           "\",\"status\":200,\"headers\":{\"Content-Type\":\"application/xml\"},\"body\":" +
           DeviceTest::DevicePeer::quoted(body.toStdString()) + ",\"chunked\":true,\"cuts\":" + cuts +
           ",\"chunk_delay_ms\":" + std::to_string(delayMs) + "}";
}

// Counts the result lists the manager receives.
class ListCounter : public QObject
{
public:
    int lists = 0;
    std::function<void()> onFirst;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (int(event->type()) == QUserEvent::SearchEventList) {
            ++lists;
            if (lists == 1 && onFirst)
                QMetaObject::invokeMethod(
                    this, [this] { onFirst(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

class SearchEndToEnd : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        qputenv("TZ", "UTC");
        tzset();
        ModelTest::ModelControllerTest::SetUp();
        previousSyncMs = ServiceIntervals::serverSyncMs();
        ServiceIntervals::setServerSyncMs(3600000);
        ASSERT_TRUE(peer->answer("/service/list_recordings", 200, "<?xml version=\"1.0\"?><recordings/>"));
        serverWithStreams();
        if (HasFatalFailure())
            return;
        preferences = Preferences::create();
        setPreferences(preferences);
        setFastTaskThread({});
        models = std::make_unique<QApplicationGUIModels>();
        window = WindowMainTest::makeWindow(models.get());
        ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), models.get()));
        ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
        search = QApplicationGUIManagers::getSearchEventManager();
        modes = QApplicationGUIManagers::getSearchModeManager();
        panel = QApplicationGUIControllers::getSearchPanelViewController();
        view = window->getSearchPanelView();
        results = models->getSearchResultsModel();
        timeBar = window->getStreamCtrlView()->getTimeBar();
        timeBar->setAutoFollowCursor(false);
        timeBar->showRange(QDateTime::fromSecsSinceEpoch(kBegin), QDateTime::fromSecsSinceEpoch(kBegin + 7200));
        search->setClock([] { return qint64(1) << 40; });
        drain();
    }
    void TearDown() override
    {
        if (search)
            search->setClock({});
        if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager())
            items->stopAllGrids();
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
        models.reset();
        setNamedDeviceList(savedDevices);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ServiceIntervals::setServerSyncMs(previousSyncMs);
        ModelTest::ModelControllerTest::TearDown();
        qunsetenv("TZ");
        tzset();
    }
    // An imported video stream of owner, played from the fake.
    QSharedPointer<NamedStreamDevice> addStream(const QSharedPointer<NamedDevice> &owner, uint32_t id,
                                                const char *channel)
    {
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(owner);
        stream->setId(id);
        stream->setName(QStringLiteral("Stream %1").arg(QLatin1String(channel)));
        stream->setType(NamedStreamDevice::TypeVideo);
        stream->getDeviceContext()->setChannelId(TkCore::String(channel));
        stream->getDeviceContext()->setAccessProtocol(1);
        stream->getDeviceContext()->setAccessPort(peer->port());
        stream->setImported(true);
        owner->addStream(stream);
        return stream;
    }
    // The fake's server with channels "11" and "12", and a second server with
    // one stream, stored in the local database and loaded back from it.
    void serverWithStreams()
    {
        addStream(server, 111, "11");
        addStream(server, 112, "12");
        second = ModelTest::makeServer(peer->port(), false, kSecondServerId);
        second->setName(QStringLiteral("Second recorder"));
        addStream(second, 211, "21");
        stored = std::make_unique<SearchTest::StoredServers>(QString::fromStdString(dir.file("config")));
        ASSERT_TRUE(stored->isOpen());
        ASSERT_TRUE(stored->store({server, second}));
        const QSharedPointer<NamedDeviceList> made = NamedDeviceList::create();
        made->append(server);
        made->append(second);
        made->clearAll();
        const QSharedPointer<NamedDeviceList> loaded = stored->load();
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->size(), 2);
        server = loaded->getById(ModelTest::kServerId);
        second = loaded->getById(kSecondServerId);
        ASSERT_TRUE(server && second);
        ASSERT_EQ(server->getStreams()->size(), 2);
        ASSERT_EQ(second->getStreams()->size(), 1);
        installDevices({server, second});
        savedDevices = getNamedDeviceList();
        QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
        devices->append(server);
        devices->append(second);
        setNamedDeviceList(devices);
    }
    // Recorded video whose every frame carries the time asked for, over and over.
    void serveReplay()
    {
        const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("160x120", 3));
        ASSERT_GE(pictures.size(), 3u);
        std::string frames;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const std::string file = dir.file("frame" + std::to_string(i) + ".jpg");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
            frames += std::string(i ? "," : "") + DeviceTest::DevicePeer::quoted(file);
        }
        ASSERT_TRUE(peer->route("{\"path\":\"/stream/video.mjpeg\",\"replay\":{\"frames\":[" + frames +
                                "],\"frame_ms\":40,\"step_us\":0}}"));
    }
    // Grid 0 plays the fake server's two streams from the range's begin, as the
    // media list starts them; true once the fake has both requests.
    bool playGridZero()
    {
        serveReplay();
        window->resize(1024, 768);
        window->show();
        window->setViewMode(ViewMode::Video);
        window->getApplicationActions()->getActionViewMediaList()->setChecked(false);
        auto items = MediaItemAtomicList::create();
        for (int i = 0; i < server->getStreams()->size(); ++i)
            items->addStream(server->getStreams()->at(i));
        QPlayStreamsParams request(true, false);
        request.setStartTime(QPlayStreamsTime{kBegin, 0});
        const size_t before = peer->replays().size();
        QApplicationGUIManagers::getMediaItemManager()->playMediaItems(items, request);
        return waitUntil([&] { return peer->replays().size() >= before + 2; });
    }
    void drain()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        search->getDelayTimer().stop();
        if (search->isStartPending())
            QMetaObject::invokeMethod(search, "onScheduledDelayTimeout");
        QCoreApplication::sendPostedEvents();
    }
    // The search restricted to the server's first stream.
    void selectFirstStream()
    {
        bool changed = false;
        search->selectStream(server->getStreams()->at(0), &changed);
        ASSERT_TRUE(changed);
    }

    TvTest::AppGlobalsGuard globals;
    TvTest::TempDir dir;
    std::unique_ptr<SearchTest::StoredServers> stored;
    int previousSyncMs = 0;
    QSharedPointer<NamedDevice> second;
    QSharedPointer<NamedDeviceList> savedDevices;
    QSharedPointer<Preferences> preferences;
    std::unique_ptr<QApplicationGUIModels> models;
    std::unique_ptr<QWindowMain> window;
    QSearchEventManager *search = nullptr;
    QSearchModeManager *modes = nullptr;
    QSearchPanelViewController *panel = nullptr;
    QSearchPanelView *view = nullptr;
    QStandardItemModel *results = nullptr;
    QTimeBar *timeBar = nullptr;
};

TEST_F(SearchEndToEnd, ADoubtRemovalSearchFillsTheModelWhileItDownloads)
{
    modes->setSearchMode(2);
    drain();
    selectFirstStream();
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, eventsAnswer(1000, "11"), 10, 200)));
    ListCounter counter;
    int rowsAtFirstList = -1;
    int chunksAtFirstList = -1;
    counter.onFirst = [&] {
        rowsAtFirstList = results->rowCount();
        const auto requests = peer->requestsTo(kEventsPath);
        chunksAtFirstList = requests.empty() ? -1 : requests.back().chunksSent;
    };
    search->installEventFilter(&counter);
    QError error;
    search->startEventSearch(&error);
    search->removeEventFilter(&counter);
    EXPECT_EQ(error.message(), QString());
    ASSERT_EQ(peer->requestsTo(kEventsPath).size(), 1u);
    // The first row before the answer's second chunk.
    EXPECT_GE(rowsAtFirstList, 1);
    EXPECT_GE(chunksAtFirstList, 1);
    EXPECT_LT(chunksAtFirstList, 10);
    // Partial lists at most about five a second over two seconds, and the final one.
    EXPECT_GE(counter.lists, 2);
    EXPECT_LE(counter.lists, 16);
    ASSERT_EQ(results->rowCount(), 1000);
    for (int row = 1; row < results->rowCount(); ++row) {
        auto *previous = dynamic_cast<QSearchEventItem *>(results->item(row - 1));
        auto *item = dynamic_cast<QSearchEventItem *>(results->item(row));
        ASSERT_TRUE(previous && item);
        ASSERT_LE(previous->getSearchEvent()->getBeginTime().seconds(),
                  item->getSearchEvent()->getBeginTime().seconds());
    }
    EXPECT_EQ(results->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_EQ(view->getEventCountLabel()->text(),
              QStringLiteral("1000 events from 03/01/2026 10:00:00 to 03/01/2026 10:16:40"));
    EXPECT_EQ(timeBar->getInfoText(), QString());
    EXPECT_FALSE(search->isSearching());
    EXPECT_TRUE(view->getCancelSearchButton()->isHidden());
    // The control bar draws the ranges of the final list.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(timeBar->getEventRanges().isEmpty());

    // The same search again: every row keeps its item, nothing removed or inserted.
    QList<QStandardItem *> items;
    for (int row = 0; row < results->rowCount(); ++row)
        items << results->item(row);
    QSignalSpy inserted(results, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(results, &QAbstractItemModel::rowsRemoved);
    search->startEventSearch();
    ASSERT_EQ(results->rowCount(), 1000);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    for (int row = 0; row < results->rowCount(); ++row)
        ASSERT_EQ(results->item(row), items[row]);
}

TEST_F(SearchEndToEnd, TheCancelButtonEndsTheSearchKeepingWhatArrived)
{
    TvTest::ModalBoxFixture boxes;
    modes->setSearchMode(2);
    drain();
    selectFirstStream();
    // The filter choices rebuilt for the selection schedule a start: run it now.
    drain();
    const size_t before = peer->requestsTo(kEventsPath).size();
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, eventsAnswer(2000, "11"), 20, 500)));
    ListCounter counter;
    counter.onFirst = [&] { view->getCancelSearchButton()->click(); };
    search->installEventFilter(&counter);
    QError error;
    search->startEventSearch(&error);
    search->removeEventFilter(&counter);
    EXPECT_EQ(error.message(), QString());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(search->isSearching());
    EXPECT_TRUE(view->getCancelSearchButton()->isHidden());
    // The answer was cut off: the fake sent only part of its chunks before the client left.
    const auto requests = peer->requestsTo(kEventsPath);
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_LT(requests.back().chunksSent, 20);
    const int rows = results->rowCount();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 2000);
    QTest::qWait(200);
    EXPECT_EQ(results->rowCount(), rows);
}

TEST_F(SearchEndToEnd, TypingAPlateDuringAPlateSearchEndsItAndSearchesAgainWithThePlate)
{
    modes->setSearchMode(4);
    drain();
    selectFirstStream();
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, eventsAnswer(2000, "11", 128), 20, 500)));
    ListCounter counter;
    counter.onFirst = [&] { view->getLicensePlateEdit()->setText(QStringLiteral("AB123")); };
    search->installEventFilter(&counter);
    search->startEventSearch();
    search->removeEventFilter(&counter);
    ASSERT_EQ(peer->requestsTo(kEventsPath).size(), 1u);
    EXPECT_LT(peer->requestsTo(kEventsPath).back().chunksSent, 20);
    EXPECT_FALSE(search->isSearching());
    // The next search starts from the event loop, with the new plate.
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, eventsAnswer(1, "11", 128), 1, 0)));
    QCoreApplication::sendPostedEvents();
    const auto requests = peer->requestsTo(kEventsPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query.find("AB123"), std::string::npos);
    EXPECT_NE(requests[1].query.find("AB123"), std::string::npos) << requests[1].query;
    // Never two at once: the client closed the first answer before it sent the second request.
    ASSERT_GE(requests[0].endedMs, requests[0].receivedMs);
    ASSERT_GE(requests[1].receivedMs, 0);
    EXPECT_GE(requests[1].receivedMs, requests[0].endedMs);
}

// Watches the progress reports reaching the manager.
class ProgressWatch : public QObject
{
public:
    std::function<void(uint32_t value)> onProgress;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (int(event->type()) == QUserEvent::SearchEventProgress) {
            auto *progress = static_cast<QSearchEventProgressEvent *>(event);
            if (progress->state == QSearchEventProgressEvent::Progress && onProgress)
                onProgress(uint32_t(progress->current));
        }
        return false;
    }
};

TEST_F(SearchEndToEnd, AShapeSearchShowsItsProgressWithTheTimeLeft)
{
    modes->setSearchMode(6);
    drain();
    selectFirstStream();
    QByteArray body(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<answer>\n<progress min=\"0\" max=\"100\" value=\"0\"/>\n");
    QList<qsizetype> cuts;
    for (int step = 1; step <= 3; ++step) {
        cuts << body.size();
        body +=
            QStringLiteral("<item type=\"car\" starttime=\"%1,0\" endtime=\"%1,0\"/>\n").arg(kBegin + step).toUtf8();
        body += QStringLiteral("<progress min=\"0\" max=\"100\" value=\"%1\"/>\n").arg(step * 25).toUtf8();
    }
    body += "</answer>\n";
    ASSERT_TRUE(peer->route(cutRoute("/service/analytics", body, cuts, 300)));
    qint64 now = qint64(1) << 40;
    search->setClock([&now] { return now; });
    QString textAt25;
    int valueAt25 = -1;
    ProgressWatch watch;
    watch.onProgress = [&](uint32_t value) {
        if (value != 25)
            return;
        // Ten seconds into the search.
        now += 10000;
        QMetaObject::invokeMethod(
            &watch,
            [&] {
                textAt25 = view->getSearchProgressBar()->format();
                valueAt25 = view->getSearchProgressBar()->value();
            },
            Qt::QueuedConnection);
    };
    search->installEventFilter(&watch);
    QError error;
    search->startEventSearch(&error);
    search->removeEventFilter(&watch);
    EXPECT_EQ(error.message(), QString());
    EXPECT_EQ(valueAt25, 25);
    EXPECT_EQ(textAt25, QStringLiteral("1 events (25.00% - 00:00:10 => 00:00:30)"));
    EXPECT_EQ(results->rowCount(), 3);
}

TEST_F(SearchEndToEnd, DeletingASelectedBookmarkAsksTheServerAndSearchesAgain)
{
    modes->setSearchMode(8);
    drain();
    selectFirstStream();
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, eventsAnswer(2, "11", 0x40000), 1, 0)));
    search->startEventSearch();
    drain();
    ASSERT_EQ(results->rowCount(), 2);
    panel->selectSourceIndex(results->index(1, 0), false, nullptr);
    const auto selected = panel->getSelectedEvent();
    ASSERT_TRUE(selected && selected->getRecordingEvent());
    view->getDeleteVirtualEventButton()->setEnabled(true);
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, eventsAnswer(1, "11", 0x40000), 1, 0)));
    view->getDeleteVirtualEventButton()->click();
    const auto removals = peer->requestsTo(kRemovePath);
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_NE(removals[0].query.find(std::to_string(selected->getRecordingEvent()->getId())), std::string::npos)
        << removals[0].query;
    // The search it schedules no longer finds the row.
    QCoreApplication::sendPostedEvents();
    drain();
    EXPECT_EQ(results->rowCount(), 1);
}

TEST_F(SearchEndToEnd, AnAutomaticRestartDuringASearchReachesTheFakeOnlyAfterTheFirstAnswerEnded)
{
    ASSERT_TRUE(playGridZero());
    modes->setSearchMode(2);
    drain();
    selectFirstStream();
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, eventsAnswer(500, "11"), 5, 200)));
    ListCounter counter;
    // Two automatic triggers while the first search downloads.
    counter.onFirst = [&] {
        search->scheduleStartEventSearch(0);
        search->scheduleStartEventSearch(500);
    };
    const size_t before = peer->requestsTo(kEventsPath).size();
    search->installEventFilter(&counter);
    search->startEventSearch();
    search->removeEventFilter(&counter);
    // The first search ended with its whole answer; the restart runs from the event loop.
    ASSERT_EQ(peer->requestsTo(kEventsPath).size(), before + 1);
    EXPECT_EQ(peer->requestsTo(kEventsPath)[before].chunksSent, 5);
    ASSERT_TRUE(
        waitUntil([&] { return peer->requestsTo(kEventsPath).size() >= before + 2 && !search->isSearching(); }));
    // The log: every request (the start-up's too) reached the fake after the answer before it had ended.
    const auto requests = peer->requestsTo(kEventsPath);
    ASSERT_EQ(requests.size(), before + 2);
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(requests[i].receivedMs, 0);
        ASSERT_GE(requests[i].endedMs, requests[i].receivedMs);
        if (i > 0)
            EXPECT_GE(requests[i].receivedMs, requests[i - 1].endedMs);
    }
    EXPECT_EQ(results->rowCount(), 500);
}

// A recorded event of the fake's server on a channel, beginning at begin.
QSharedPointer<SearchEvent> eventOn(int device, uint32_t channel, qint64 begin)
{
    auto event = RecordingEvent::create(device);
    event->setId(channel * 1000 + 1);
    event->setType(RecordingEvent::TypeMotion);
    event->setRemoteStreamId(channel);
    event->setFirstFrameTime(TkCore::Timeval(begin, 0));
    event->setLastFrameTime(TkCore::Timeval(begin + 5, 0));
    return SearchEvent::create(event);
}

TEST_F(SearchEndToEnd, PlayingAResultReplaysTheGridAtItsBeginOnlyForAStreamItShows)
{
    ASSERT_TRUE(playGridZero());
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    struct Case {
        const char *name;
        int device;
        uint32_t channel;
        bool replayed;
    };
    const Case cases[] = {
        {"the second stream of grid 0", ModelTest::kServerId, 12, true},
        {"the second server's stream, not shown", kSecondServerId, 21, false},
        {"an unknown channel", ModelTest::kServerId, 99, false},
        {"an unknown device", 999, 11, false},
        {"the first stream of grid 0", ModelTest::kServerId, 11, true},
    };
    // Each case its own time: a replay asked by a case that should ask none shows in the next.
    qint64 begin = kBegin;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = peer->replays().size();
        begin += 100;
        search->playSearchEvent(eventOn(c.device, c.channel, begin));
        if (!c.replayed) {
            // Nothing asked of the fake: the grid plays on where it was.
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(peer->replays().size(), before);
            continue;
        }
        // The grid restarts at the event's begin, paused on one image.
        ASSERT_TRUE(waitUntil([&] { return peer->replays().size() >= before + 2; }));
        const auto replays = peer->replays();
        for (size_t i = before; i < replays.size(); ++i) {
            EXPECT_FALSE(replays[i].live);
            EXPECT_EQ(replays[i].seconds, begin);
            EXPECT_EQ(replays[i].microseconds, 0);
            EXPECT_EQ(replays[i].frameCount, 1);
        }
        EXPECT_FALSE(items->isLiveMode());
    }
}

TEST_F(SearchEndToEnd, OnlySwitchingToOrFromTheHeatMapModeReplaysGridZero)
{
    ASSERT_TRUE(playGridZero());
    modes->setSearchMode(2);
    drain();
    struct Step {
        int mode;
        bool replays;
    };
    // A refresh asks nothing of the fake; a replay asks once per stream.
    const Step steps[] = {{3, false}, {7, true}, {2, true}, {1, false}, {7, true}, {0, true}, {5, false}};
    size_t expected = peer->replays().size();
    for (const Step &step : steps) {
        SCOPED_TRACE(step.mode);
        const size_t before = peer->replays().size();
        modes->setSearchMode(step.mode);
        drain();
        if (step.replays) {
            expected = before + 2;
            ASSERT_TRUE(waitUntil([&] { return peer->replays().size() >= expected; }));
        }
        EXPECT_EQ(peer->replays().size(), expected);
    }
    // A later replay counts what came before it: no refresh asked anything on the way.
    modes->setSearchMode(7);
    drain();
    ASSERT_TRUE(waitUntil([&] { return peer->replays().size() >= expected + 2; }));
    EXPECT_EQ(peer->replays().size(), expected + 2);
}

TEST_F(SearchEndToEnd, OverviewThumbnailsAreAskedOnlyAfterTheSearchAndHalfASecondOfStillness)
{
    // The list of pictures, shown and painted; real time for the thumbnail timer.
    window->resize(1024, 768);
    window->show();
    window->setViewMode(ViewMode::Video);
    modes->setSearchMode(2);
    drain();
    view->getOverviewAction()->trigger();
    selectFirstStream();
    QListView *list = view->getEventListView()->getListView();
    ASSERT_TRUE(list->isVisible());
    // Chunks further apart than the thumbnail timer: the list is still between them.
    ASSERT_TRUE(peer->route(chunkedRoute(kEventsPath, eventsAnswer(300, "11"), 3, 800)));
    const size_t picturesBefore = peer->requestsTo(kPicturePath).size();
    // Every list reaching the manager is painted at once, the list scrolled to its top.
    ListCounter counter;
    int paints = 0;
    std::function<void()> paint = [&] {
        list->scrollToTop();
        list->viewport()->repaint();
        ++paints;
        if (search->isSearching())
            QMetaObject::invokeMethod(&counter, paint, Qt::QueuedConnection);
    };
    counter.onFirst = paint;
    search->installEventFilter(&counter);
    QError error;
    search->startEventSearch(&error);
    search->removeEventFilter(&counter);
    EXPECT_EQ(error.message(), QString());
    ASSERT_EQ(results->rowCount(), 300);
    EXPECT_GE(paints, 1);
    EXPECT_EQ(peer->requestsTo(kPicturePath).size(), picturesBefore);

    // The list still: the timer lets the pictures come, every one asked answered before the scroll.
    ASSERT_TRUE(waitUntil([&] {
        list->viewport()->repaint();
        return peer->requestsTo(kPicturePath).size() > picturesBefore &&
               !panel->getIconCache()->isDownloadingPrefix(QString());
    }));
    // A scroll: nothing asked for the rows coming into sight until the list has been still for 500 ms.
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);
    const size_t beforeScroll = peer->requestsTo(kPicturePath).size();
    const qint64 scrolledAt = QDateTime::currentMSecsSinceEpoch();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_FALSE(panel->getListProxy()->areDownloadsEnabled());
    list->viewport()->repaint();
    ASSERT_TRUE(waitUntil([&] {
        list->viewport()->repaint();
        return peer->requestsTo(kPicturePath).size() > beforeScroll;
    }));
    const auto pictures = peer->requestsTo(kPicturePath);
    for (size_t i = beforeScroll; i < pictures.size(); ++i)
        EXPECT_GE(pictures[i].receivedMs, scrolledAt + 500) << pictures[i].query;
}

// What the panel's filters hand the search worker, as the fake receives it: one
// row per mode, each filter set to a value of its own so that two filters
// swapped on the way show.
TEST_F(SearchEndToEnd, EachModesFiltersReachTheServerEachInItsOwnItem)
{
    ASSERT_TRUE(peer->answer(kEventsPath, 200, eventsAnswer(0, "11").toStdString(), "application/xml"));
    ASSERT_TRUE(
        peer->answer("/service/cash/list_events", 200, "<?xml version=\"1.0\"?><cash_events/>", "application/xml"));
    const auto choose = [](QComboBox *box, const QVariant &data, const QString &text) {
        int row = box->findData(data);
        if (row < 0) {
            // The choice a device would offer.
            box->addItem(text, data);
            row = box->count() - 1;
        }
        box->setCurrentIndex(row);
    };
    const TkCore::Block8 area("0f80");
    struct Case {
        const char *name;
        int mode;
        const char *path;
        std::function<void()> setFilters;
        std::map<std::string, std::string> items;
    };
    const std::vector<Case> cases = {
        {"area",
         1,
         kEventsPath,
         [&] {
             bool changed = false;
             search->setArea(area, &changed);
             choose(view->getMinimalDurationBox(), QStringLiteral("5"), QStringLiteral("5 seconds"));
         },
         {{"stream_id", "11"}, {"type_event", "2"}, {"blocks_count", "16"}, {"blocks", "0F80"}, {"duration_min", "5"}}},
        {"cash register",
         3,
         "/service/cash/list_events",
         [&] {
             choose(view->getCashEventTypeBox(), CashEvent::TypeTicket, QStringLiteral("Ticket"));
             view->getCashEventQueryEdit()->setText(QStringLiteral("sold 7"));
         },
         {{"stream_id", "11"}, {"type_event", "3"}, {"query", "sold 7"}}},
        {"licence plate with tolerance",
         4,
         kEventsPath,
         [&] {
             choose(view->getLicensePlateToleranceBox(), 2, QStringLiteral("No more than 2 char"));
             view->getLicensePlateEdit()->setText(QStringLiteral("AB123"));
         },
         {{"type_event", "128"},
          {"licenseplate_numbers", "AB123"},
          {"licenseplate_mode", "1"},
          {"licenseplate_tolerance", "2"}}},
        {"external events",
         5,
         kEventsPath,
         [&] {
             choose(view->getNativeEventTypeBox(), RecordingEvent::TypeFaceRecognition,
                    QStringLiteral("Face recognition"));
             view->getNativeEventSourceEdit()->setText(QStringLiteral("door 3"));
             choose(view->getNativeEventFaceModeBox(), 1, QStringLiteral("Temperature abnormal"));
             choose(view->getPersonModeBox(), 2, QStringLiteral("Person unknown"));
             view->getPersonNameEdit()->setText(QStringLiteral("Ann"));
         },
         {{"type_event", std::to_string(RecordingEvent::TypeFaceRecognition)},
          {"source_id", "door 3"},
          {"native_event_mode", "2"},
          {"temperature_abnormal", "true"},
          {"person_mode", "2"},
          {"person_name", "Ann"}}},
        {"bookmarks",
         8,
         kEventsPath,
         [&] {
             choose(view->getVirtualEventTypeBox(), 42, QStringLiteral("Lunch"));
             view->getVirtualEventQueryEdit()->setText(QStringLiteral("late"));
         },
         {{"type_event", std::to_string(QSearchEventManager::BookmarkEventType)},
          {"virtual_event_code", "42"},
          {"virtual_event_textdata", "late"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modes->setSearchMode(c.mode);
        drain();
        selectFirstStream();
        drain();
        c.setFilters();
        drain();
        const size_t before = peer->requestsTo(c.path).size();
        QError error;
        search->startEventSearch(&error);
        EXPECT_EQ(error.message(), QString());
        const auto requests = peer->requestsTo(c.path);
        ASSERT_EQ(requests.size(), before + 1);
        const QUrlQuery query(QString::fromStdString(requests.back().query));
        for (const auto &[name, value] : c.items)
            EXPECT_EQ(query.queryItemValue(QString::fromStdString(name), QUrl::FullyDecoded).toStdString(), value)
                << name << " in " << requests.back().query;
        bool changed = false;
        search->deselectStreamAndArea(&changed);
        drain();
    }
}

// An answer the client stops at its cap (here a tag left open for longer than
// a tag may run) keeps what arrived, and the panel says the results are
// incomplete rather than showing them as the whole answer; the next whole
// answer is shown as whole again.
TEST_F(SearchEndToEnd, AnAnswerStoppedAtItsCapIsShownAsIncomplete)
{
    modes->setSearchMode(2);
    drain();
    selectFirstStream();
    drain();
    QByteArray body = eventsAnswer(3, "11");
    body.chop(qsizetype(std::strlen("</recording_events>\n")));
    body += "<recording_event id=\"9\" data=\"";
    const std::string file = dir.file("capped.xml");
    {
        std::ofstream out(file, std::ios::binary);
        out.write(body.constData(), std::streamsize(body.size()));
        const std::string filler(1 << 20, 'x');
        for (int i = 0; i < 65; ++i)
            out.write(filler.data(), std::streamsize(filler.size()));
    }
    ASSERT_TRUE(peer->route(std::string("{\"path\":\"") + kEventsPath +
                            "\",\"status\":200,\"headers\":{\"Content-Type\":\"application/xml\"},\"body_file\":" +
                            DeviceTest::DevicePeer::quoted(file) + "}"));
    search->startEventSearch();
    EXPECT_EQ(results->rowCount(), 3);
    const QString text = view->getEventCountLabel()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("3 events from "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("incomplete"))) << text.toStdString();

    // A live result joins the cut list: the count line is written again and
    // still says the list is incomplete.
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    ASSERT_NE(items, nullptr);
    const bool wasLive = items->isLiveMode();
    items->setLiveMode(true);
    const auto live = [&](int id) {
        auto event = CashDrawerOpen::create();
        event->setId(id);
        event->setTimeEvent(timeval{time_t(kBegin + 3000 + id), 0});
        QSearchEventLiveEvent arrived(SearchTest::listOf({SearchEvent::create(event)}));
        QCoreApplication::sendEvent(search, &arrived);
    };
    live(1);
    ASSERT_EQ(results->rowCount(), 4);
    EXPECT_TRUE(view->getEventCountLabel()->text().startsWith(QStringLiteral("4 events from ")));
    EXPECT_TRUE(view->getEventCountLabel()->text().contains(QStringLiteral("incomplete")))
        << view->getEventCountLabel()->text().toStdString();

    ASSERT_TRUE(peer->answer(kEventsPath, 200, eventsAnswer(2, "11").toStdString(), "application/xml"));
    search->startEventSearch();
    EXPECT_EQ(results->rowCount(), 2);
    EXPECT_FALSE(view->getEventCountLabel()->text().contains(QStringLiteral("incomplete")));
    // Live results on a whole answer are whole too.
    live(2);
    ASSERT_EQ(results->rowCount(), 3);
    EXPECT_FALSE(view->getEventCountLabel()->text().contains(QStringLiteral("incomplete")));
    items->setLiveMode(wasLive);
}

} // namespace
