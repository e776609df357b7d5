#pragma once
// The search panel against the fake recording server, shown: the real window,
// holders and media item manager, the fake's server with two imported streams
// (channels "11" and "12") played from the fake, local time in UTC. The
// playback and cash-selection tests drive it as the operator does.

#include "SearchCashRoutes.h"
#include "SearchResults.h"
#include "app/paths/ProgramDeviceList.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchEventListView.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/Preferences.h"
#include "records/CashEvent.h"
#include "records/SearchEvent.h"
#include "services/threads/ServiceIntervals.h"
#include "support/app/AppGlobalsGuard.h"
#include "views/WindowMainSupport.h"

#include <QAbstractProxyModel>
#include <QDeadlineTimer>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <ctime>
#include <functional>
#include <string>

namespace SearchPeerTest
{

// 2026-03-01 10:00:00 UTC, the time bar's begin.
inline constexpr qint64 kBegin = 1772359200;
inline constexpr const char kEventsPath[] = "/service/list_recording_events";
inline constexpr const char kVideoPath[] = "/stream/video.mjpeg";
using SearchCashRoutes::kCash;
using SearchCashRoutes::kCashListPath;
using SearchCashRoutes::kCashShowPath;

inline bool waitUntil(const std::function<bool()> &condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class SearchPeerBench : public ModelTest::ModelControllerTest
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
        for (const auto &[id, channel] : {std::pair{111u, "11"}, std::pair{112u, "12"}}) {
            QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
            stream->setId(id);
            stream->setName(QStringLiteral("Stream %1").arg(QLatin1String(channel)));
            stream->setType(NamedStreamDevice::TypeVideo);
            stream->getDeviceContext()->setChannelId(TkCore::String(channel));
            stream->getDeviceContext()->setAccessProtocol(1);
            stream->getDeviceContext()->setAccessPort(peer->port());
            stream->setImported(true);
            server->addStream(stream);
        }
        installDevices({server});
        savedDevices = getNamedDeviceList();
        QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
        devices->append(server);
        setNamedDeviceList(devices);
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
        QTimeBar *timeBar = window->getStreamCtrlView()->getTimeBar();
        timeBar->setAutoFollowCursor(false);
        timeBar->showRange(QDateTime::fromSecsSinceEpoch(kBegin), QDateTime::fromSecsSinceEpoch(kBegin + 7200));
        search->setClock([] { return qint64(1) << 40; });
        window->resize(1024, 768);
        window->show();
        window->setViewMode(ViewMode::Video);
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
    // The cash-register answers of the fake (SearchCashRoutes.h).
    void serveCashEvents()
    {
        ASSERT_TRUE(peer->answer(kCashListPath, 200, SearchCashRoutes::listAnswer(kBegin)));
        for (const std::string &route : SearchCashRoutes::detailRoutes())
            ASSERT_TRUE(peer->route(route));
    }
    // The result row of a cash event id.
    int cashRow(int id) const
    {
        for (int row = 0; row < results->rowCount(); ++row) {
            auto *item = dynamic_cast<QSearchEventItem *>(results->item(row));
            if (item && item->getSearchEvent() && item->getSearchEvent()->getCashEvent() &&
                int(item->getSearchEvent()->getCashEvent()->getId()) == id)
                return row;
        }
        return -1;
    }

    // What the last step left queued, a scheduled search start included.
    void drain()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        search->getDelayTimer().stop();
        if (search->isStartPending())
            QMetaObject::invokeMethod(search, "onScheduledDelayTimeout");
        QCoreApplication::sendPostedEvents();
    }
    // The mode and the server's first stream, then one search whose answer is the fake's.
    void searchInMode(int mode)
    {
        modes->setSearchMode(mode);
        drain();
        bool changed = false;
        search->selectStream(server->getStreams()->at(0), &changed);
        drain();
        search->startEventSearch();
        drain();
    }
    // Selects a result row in the shown result view as a click would: its current index.
    void selectRow(int row)
    {
        QTreeView *tree = view->getEventListView()->getTreeView();
        auto *proxy = qobject_cast<QAbstractProxyModel *>(tree->model());
        ASSERT_NE(proxy, nullptr);
        const QModelIndex index = proxy->mapFromSource(results->index(row, 0));
        ASSERT_TRUE(index.isValid());
        tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    // Clicks a result row in a result view as the operator does: press, then release.
    void clickRow(QAbstractItemView *shown, int row)
    {
        ASSERT_GE(row, 0);
        auto *proxy = qobject_cast<QAbstractProxyModel *>(shown->model());
        ASSERT_NE(proxy, nullptr);
        const QModelIndex index = proxy->mapFromSource(results->index(row, 0));
        ASSERT_TRUE(index.isValid());
        shown->scrollTo(index);
        const QPoint at = shown->visualRect(index).center();
        QTest::mousePress(shown->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(shown->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void clearSelection()
    {
        QTreeView *tree = view->getEventListView()->getTreeView();
        tree->selectionModel()->clear();
    }

    TvTest::AppGlobalsGuard globals;
    int previousSyncMs = 0;
    QSharedPointer<NamedDeviceList> savedDevices;
    QSharedPointer<Preferences> preferences;
    std::unique_ptr<QApplicationGUIModels> models;
    std::unique_ptr<QWindowMain> window;
    QSearchEventManager *search = nullptr;
    QSearchModeManager *modes = nullptr;
    QSearchPanelViewController *panel = nullptr;
    QSearchPanelView *view = nullptr;
    QStandardItemModel *results = nullptr;
};

} // namespace SearchPeerTest
