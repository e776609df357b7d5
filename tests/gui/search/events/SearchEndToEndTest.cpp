// Searches against the fake recording server: the results reaching the model
// while the answer downloads, a cancelled search, and the deletion of a
// bookmark. The window and the holders are the real ones.

#include "SearchResults.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventHandler.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/Preferences.h"
#include "support/QError.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/gui/ModalBoxFixture.h"
#include "views/WindowMainSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

constexpr qint64 kBegin = 1772359200;
constexpr const char kEventsPath[] = "/service/list_recording_events";
constexpr const char kRemovePath[] = "/service/events/remove";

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
        serverWithStreams();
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
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
        models.reset();
        setNamedDeviceList(savedDevices);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::ModelControllerTest::TearDown();
        qunsetenv("TZ");
        tzset();
    }
    void serverWithStreams()
    {
        for (const char *channel : {"11", "12"}) {
            QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
            stream->getDeviceContext()->setChannelId(TkCore::String(channel));
            server->addStream(stream);
        }
        installDevices({server});
        savedDevices = getNamedDeviceList();
        QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
        devices->append(server);
        setNamedDeviceList(devices);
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
    QElapsedTimer elapsed;
    elapsed.start();
    QError error;
    search->startEventSearch(&error);
    search->removeEventFilter(&counter);
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(error.message(), QString());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(search->isSearching());
    EXPECT_TRUE(view->getCancelSearchButton()->isHidden());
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

} // namespace
