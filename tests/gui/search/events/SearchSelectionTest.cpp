// What the selection of results does outside the list: the event player's
// error state, the time bar moved to a selected result, the live cash list
// handed to the control bar, the server synchronisation ended by a cancel,
// and the alarm kept across new searches.

#include "SearchBench.h"
#include "SearchRunSupport.h"
#include "app/events/ServerEvents.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/media/QAlarmSound.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamView.h"
#include "support/gui/ModalBoxFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

class CountingSound : public IAlarmSound
{
public:
    CountingSound(const QString &file, QStringList *log) : file(file), log(log) {}
    QString fileName() const override { return file; }
    void play() override { *log << file; }
    QString file;
    QStringList *log;
};

// Counts the server synchronisation's end notices that reach the media item manager.
class SyncEndCounter : public QObject
{
public:
    int ends = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (int(event->type()) == QUserEvent::ServerSyncProgress &&
            static_cast<QServerSyncProgressEvent *>(event)->state == QServerSyncProgressEvent::DownloadFinished)
            ++ends;
        return false;
    }
};

class SearchSelection : public SearchBench
{
};

TEST_F(SearchSelection, ClearingTheSelectionPutsTheEventPlayerInItsErrorState)
{
    buildBench();
    QMediaGridView *player = view->getEventPlayerGridView();
    ASSERT_NE(player, nullptr);
    // No cell in the player: only the selection goes.
    ASSERT_EQ(player->getCellCount(), 0);
    panel->clearSelection();
    // A first cell that is no stream view is skipped: the stream view after it is left alone.
    auto *map = new QMapImageView(0, player);
    auto *stream = new QStreamView(player);
    ASSERT_TRUE(stream->requestCanvasKind(CanvasKindQPainter, true));
    player->addMediaView(map);
    player->addMediaView(stream);
    auto *canvas = qobject_cast<QDefaultImageCanvas *>(stream->getImageCanvas()->canvasWidget());
    ASSERT_NE(canvas, nullptr) << "the event player draws with QPainter";
    QSignalSpy errors(canvas, &QDefaultImageCanvas::errorIssued);
    panel->clearSelection();
    EXPECT_EQ(errors.count(), 0);
    player->removeMediaView(map);
    delete map;
    ASSERT_EQ(player->getFirstMediaView(), stream);

    postList({recording(1, T, T + 10), recording(2, T + 20, T + 30)}, true);
    panel->selectSourceIndex(results->index(0, 0), false, nullptr);
    errors.clear();
    panel->clearSelection();
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(panel->getSelectedEvent(), nullptr);
    // A final list without the selected row: the selection goes, the player shows its error.
    panel->selectSourceIndex(results->index(1, 0), false, nullptr);
    errors.clear();
    postList({recording(1, T, T + 10)}, true);
    EXPECT_EQ(panel->getSelectedEvent(), nullptr);
    EXPECT_GE(errors.count(), 1);
    // A partial list keeping the selected row leaves the player alone.
    panel->selectSourceIndex(results->index(0, 0), false, nullptr);
    errors.clear();
    postList({recording(1, T, T + 10), recording(3, T + 40, T + 50)}, false);
    EXPECT_EQ(errors.count(), 0);
    ASSERT_NE(panel->getSelectedEvent(), nullptr);
    EXPECT_EQ(panel->getSelectedEvent()->getIdText(), recording(1, T, T + 10)->getIdText());
}

TEST_F(SearchSelection, SelectingAtADateTakesTheEarlierCoveringRowAndStopsFollowingThePresent)
{
    buildBench();
    TvTest::ModalBoxFixture boxes;
    // The play request goes to the manager's grid 0, not to the media list's selection.
    window->getApplicationActions()->getActionViewMediaList()->setChecked(false);
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    const auto early = recording(1, T + 100, T + 300);
    const auto late = recording(2, T + 200, T + 400);
    const auto apart = recording(3, T + 1000, T + 1100);
    postList({late, apart, early}, true);
    ASSERT_EQ(results->rowCount(), 3);

    struct Case {
        const char *name;
        qint64 at;
        bool found;
        QSharedPointer<SearchEvent> selected;
    };
    const Case cases[] = {
        {"covered by two rows: the earlier", T + 250, true, early},
        {"covered by the later only", T + 350, true, late},
        {"on a begin", T + 1000, true, apart},
        {"on an end", T + 1100, true, apart},
        {"covered by none", T + 500, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel->clearSelection();
        items->setLiveMode(true);
        timeBar->setAutoFollowCursor(true);
        bool found = !c.found;
        search->selectEventAt(QDateTime::fromSecsSinceEpoch(c.at), &found);
        EXPECT_EQ(found, c.found);
        const QSharedPointer<SearchEvent> selected = panel->getSelectedEvent();
        EXPECT_EQ(selected ? selected->getIdText() : QString(), c.selected ? c.selected->getIdText() : QString());
        // A found row moves the time bar to its (past) begin: no longer live, no longer following.
        EXPECT_EQ(timeBar->isAutoFollowCursor(), !c.found);
        EXPECT_EQ(items->isLiveMode(), !c.found);
    }
    timeBar->setAutoFollowCursor(false);
    items->setLiveMode(false);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SearchSelection, LiveCashResultsReachTheControlBar)
{
    buildBench();
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    items->setLiveMode(true);
    QSearchEventLiveEvent first(cash(1, T + 10));
    deliver(&first);
    QCoreApplication::sendPostedEvents(bar);
    EXPECT_EQ(bar->getEventRanges().size(), 1);
    // A dropped result refreshes nothing: the bar keeps what it drew.
    bool changed = false;
    search->setCashEventType(CashEvent::TypeDrawerOpen, &changed);
    QSearchEventLiveEvent dropped(cash(2, T + 20, false));
    deliver(&dropped);
    QCoreApplication::sendPostedEvents(bar);
    EXPECT_EQ(bar->getEventRanges().size(), 1);
    EXPECT_EQ(results->rowCount(), 1);
    items->setLiveMode(false);
}

TEST_F(SearchSelection, CancellingASearchEndsTheServerSynchronisationNotice)
{
    buildBench();
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    SyncEndCounter counter;
    items->installEventFilter(&counter);
    // Nothing runs: a cancel does nothing.
    search->cancelEventSearch();
    QCoreApplication::sendPostedEvents(items);
    EXPECT_EQ(counter.ends, 0);
    int during = -1;
    const bool ran = runInsideSearch(search, modes, [&] {
        search->cancelEventSearch();
        QCoreApplication::sendPostedEvents(items);
        during = counter.ends;
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(during, 1);
    items->removeEventFilter(&counter);
}

TEST_F(SearchSelection, TheFirstSearchAfterAModeSwitchOrNewStreamsNeverSoundsAndTheAlarmIsKept)
{
    buildBench();
    QStringList played;
    int made = 0;
    search->setAlarmSoundFactory([&](const QString &file) {
        ++made;
        return new CountingSound(file, &played);
    });
    window->getApplicationActions()->getActionSoundAlerts()->setChecked(true);
    preferences->setAlarmSoundMode(0);
    const auto a = recording(1, T, T + 10);
    const auto b = recording(2, T + 20, T + 30);
    const auto c = recording(3, T + 40, T + 50);
    const auto d = recording(4, T + 60, T + 70);
    auto secondSearch = [&] {
        search->startEventSearch();
        settle();
        ASSERT_GE(search->getSearchCount(), 2);
    };
    modes->setSearchMode(2);
    settle();
    secondSearch();
    postList({a, b}, true);
    ASSERT_EQ(played.size(), 1);

    // Another mode: its first search is silent, the next one sounds with the same alarm.
    modes->setSearchMode(3);
    settle();
    ASSERT_EQ(search->getSearchCount(), 1);
    postList({a, b, c}, true);
    EXPECT_EQ(played.size(), 1);
    secondSearch();
    postList({a, b, c, d}, true);
    EXPECT_EQ(played.size(), 2);

    // New streams: the same.
    search->refreshSearchStreams();
    EXPECT_EQ(search->getSearchCount(), 0);
    // The new streams rebuild the filter choices, which schedule the first search.
    settle();
    ASSERT_EQ(search->getSearchCount(), 1);
    postList({a, b, c, d, recording(5, T + 80, T + 90)}, true);
    EXPECT_EQ(played.size(), 2);
    secondSearch();
    postList({a, b, c, d, recording(5, T + 80, T + 90), recording(6, T + 95, T + 99)}, true);
    EXPECT_EQ(played.size(), 3);
    EXPECT_EQ(made, 1);
    ASSERT_NE(search->getAlarmSound(), nullptr);
    EXPECT_TRUE(search->getAlarmSound()->fileName().endsWith(QStringLiteral("/01_Alarm_01.wav")));
}

} // namespace
