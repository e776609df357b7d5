#pragma once
// The search bench: the real main window with the real holders (search
// panel, stream control bar and its time bar at a fixed two-hour range),
// the program's globals saved and put back, local time in UTC. The search
// clocks are the test's.

#include "MainHoldersSupport.h"
#include "SearchResults.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventHandler.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/widgets/timebar/QTimeBar.h"

#include <QDateTime>
#include <QStandardItemModel>

#include <cstdlib>
#include <ctime>

namespace SearchTest
{

// 2026-03-01 10:00:00 UTC.
inline constexpr qint64 RangeBegin = 1772359200;
inline constexpr qint64 RangeEnd = RangeBegin + 7200;
inline constexpr qint64 T = RangeBegin;

class SearchBench : public MainHoldersTest::HoldersFixture
{
protected:
    void SetUp() override
    {
        savedTz = qEnvironmentVariable("TZ");
        hadTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "UTC");
        tzset();
        HoldersFixture::SetUp();
    }
    void TearDown() override
    {
        if (search)
            search->setClock({});
        HoldersFixture::TearDown();
        if (hadTz)
            qputenv("TZ", savedTz.toLocal8Bit());
        else
            qunsetenv("TZ");
        tzset();
    }
    void buildBench()
    {
        build();
        search = QApplicationGUIManagers::getSearchEventManager();
        modes = QApplicationGUIManagers::getSearchModeManager();
        panel = QApplicationGUIControllers::getSearchPanelViewController();
        bar = QApplicationGUIControllers::getStreamCtrlViewController();
        view = window->getSearchPanelView();
        results = models->getSearchResultsModel();
        timeBar = window->getStreamCtrlView()->getTimeBar();
        timeBar->setAutoFollowCursor(false);
        timeBar->showRange(QDateTime::fromSecsSinceEpoch(RangeBegin), QDateTime::fromSecsSinceEpoch(RangeEnd));
        // Long after any play: no forced delay unless a test plays.
        search->setClock([this] { return clockMs; });
        search->getHandler()->setClock([this] { return clockMs; });
        settle();
    }
    // What the start-up and the last step left queued, a scheduled start included.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        search->getDelayTimer().stop();
        if (search->isStartPending())
            QMetaObject::invokeMethod(search, "onScheduledDelayTimeout");
        QCoreApplication::sendPostedEvents();
    }
    void deliver(QEvent *event) { QCoreApplication::sendEvent(search, event); }
    void postList(const QList<QSharedPointer<SearchEvent>> &items, bool final)
    {
        QSearchEventListEvent event(listOf(items), final);
        deliver(&event);
    }
    QSharedPointer<SearchEvent> rowEvent(int row) const
    {
        auto *item = dynamic_cast<QSearchEventItem *>(results->item(row));
        return item ? item->getSearchEvent() : nullptr;
    }
    QStringList rowIds() const
    {
        QStringList ids;
        for (int row = 0; row < results->rowCount(); ++row)
            ids << (rowEvent(row) ? rowEvent(row)->getIdText() : QStringLiteral("none"));
        return ids;
    }

    qint64 clockMs = qint64(1) << 40;
    QString savedTz;
    bool hadTz = false;
    QSearchEventManager *search = nullptr;
    QSearchModeManager *modes = nullptr;
    QSearchPanelViewController *panel = nullptr;
    QStreamCtrlViewController *bar = nullptr;
    QSearchPanelView *view = nullptr;
    QStandardItemModel *results = nullptr;
    QTimeBar *timeBar = nullptr;
};

} // namespace SearchTest
