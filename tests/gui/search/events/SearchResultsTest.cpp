// The results in the GUI thread: merging lists into the model, the kept
// selection, the summary, the progress text and the live cash results.

#include "SearchBench.h"
#include "SearchRunSupport.h"

#include "app/paths/AppPaths.h"
#include "gui/media/QAlarmSound.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventProxies.h"
#include "gui/search/views/QSearchEventListView.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using namespace SearchTest;

namespace
{

// A sound that only counts.
class RecordedSound : public IAlarmSound
{
public:
    // The log is borrowed, not owned: it must outlive the sound. Each play appends the file name,
    // so the log's size counts the plays and its entries tell which file was played.
    RecordedSound(const QString &file, QStringList *log) : file(file), log(log) {}
    QString fileName() const override { return file; }
    void play() override { *log << file; }
    QString file;
    QStringList *log;
};

// Fixture with a model tester attached and the alarm sounds replaced, so nothing is audible and
// plays can be counted.
class SearchResults : public SearchBench
{
protected:
    // Call this first in a test that uses the model: the bench has to be built before the tester
    // and the factory can be attached to its objects.
    void buildResults()
    {
        buildBench();
        // The tester checks the model's signals and indexes at every change. In Warning mode it
        // logs a broken rule instead of failing the test.
        tester = std::make_unique<QAbstractItemModelTester>(results,
                                                            QAbstractItemModelTester::FailureReportingMode::Warning);
        search->setAlarmSoundFactory([this](const QString &file) {
            // Counts the objects made, while played counts the plays. The two differ when one
            // sound object is used again.
            ++soundsMade;
            return new RecordedSound(file, &played);
        });
    }
    std::unique_ptr<QAbstractItemModelTester> tester;
    QStringList played;
    int soundsMade = 0;
};

TEST_F(SearchResults, MergesUpdateRowsInPlaceInsertNewOnesAndRemoveVanishedOnesInFinalLists)
{
    buildResults();
    const auto x = recording(1, T + 10, T + 20);
    const auto y = recording(2, T + 30, T + 40);
    const auto z = recording(3, T + 20, T + 25);
    QSignalSpy removed(results, &QAbstractItemModel::rowsRemoved);
    // Given as y, x but shown by begin time: x at T + 10 becomes row 0 and y at T + 30 row 1.
    postList({y, x}, false);
    ASSERT_EQ(results->rowCount(), 2);
    QStandardItem *rowX = results->item(0);
    QStandardItem *rowY = results->item(1);
    EXPECT_EQ(rowX->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // The same results in new objects: the rows keep their items.
    const auto x2 = recording(1, T + 10, T + 20);
    // z begins at T + 20, between x and y, so it must land in row 1 and push y's item to row 2
    // without replacing it.
    postList({x2, z, y}, true);
    ASSERT_EQ(results->rowCount(), 3);
    EXPECT_EQ(results->item(0), rowX);
    // The kept item now holds the new object x2, not x: the row is updated in place, not skipped.
    EXPECT_EQ(rowEvent(0), x2);
    EXPECT_EQ(rowEvent(1), z);
    EXPECT_EQ(results->item(2), rowY);
    EXPECT_EQ(removed.count(), 0);

    // A final list without y removes its row.
    postList({x2, z}, true);
    EXPECT_EQ(rowIds(), (QStringList{x2->getIdText(), z->getIdText()}));
    // An empty final list empties the model.
    postList({}, true);
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_EQ(view->getEventCountLabel()->text(), QStringLiteral("0 events"));
}

TEST_F(SearchResults, OfSeveralListsOfTheHandlerWaitingForTheGuiOnlyTheNewestIsMerged)
{
    buildResults();
    struct Case {
        const char *name;
        bool finishes;
    };
    for (const Case &c : {Case{"partial lists only", false}, Case{"partial lists then the final one", true}}) {
        SCOPED_TRACE(c.name);
        // Empties the model between the cases, so the second one can insert rows 0 to 2 again.
        search->clearResults();
        // A hand-moved clock: the handler sees the time pass without the test waiting.
        qint64 nowMs = 1000;
        QSearchEventHandler handler(search);
        handler.setClock([&nowMs] { return nowMs; });
        handler.onSearchStarted();
        // One list posted per result, the GUI busy meanwhile.
        for (uint32_t id = 1; id <= 3; ++id) {
            handler.onSearchEvent(recording(id, T + 10 * id, T + 10 * id + 5));
            // One millisecond past the posting interval, so the next result is due to be posted at
            // once instead of being held back.
            nowMs += QSearchEventHandler::PostIntervalMs + 1;
        }
        if (c.finishes)
            handler.onSearchFinished();
        // Created after the lists are posted but before they are delivered, so it sees every
        // insertion they cause.
        QSignalSpy inserted(results, &QAbstractItemModel::rowsInserted);
        QCoreApplication::sendPostedEvents(search);
        ASSERT_EQ(inserted.count(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last row: one block 0 to 2 holds the
        // three results. Merging each list in turn would have given several insertions.
        EXPECT_EQ(inserted[0][1].toInt(), 0);
        EXPECT_EQ(inserted[0][2].toInt(), 2);
        EXPECT_EQ(results->rowCount(), 3);
    }
}

// Two results that begin at the same instant need a second sort key. Without one, the order of the
// incoming list would decide, and rows would move or be replaced at each merge.
TEST_F(SearchResults, EqualBeginTimesKeepOneOrderSoNoRowIsReplacedOrDuplicated)
{
    buildResults();
    const auto a = recording(1, T + 10, T + 20);
    const auto b = recording(2, T + 10, T + 30);
    postList({a, b}, true);
    ASSERT_EQ(results->rowCount(), 2);
    QStandardItem *first = results->item(0);
    QStandardItem *second = results->item(1);
    // Selects b's row, so the merge below must also keep a selection that sits on one of the tied
    // rows.
    panel->selectSourceIndex(results->index(1, 0), false, nullptr);
    const auto selected = panel->getSelectedEvent();
    ASSERT_TRUE(selected);
    QSignalSpy inserted(results, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(results, &QAbstractItemModel::rowsRemoved);
    // The same two results in the opposite order: nothing may be inserted or removed, and both
    // items stay where they are.
    postList({b, a}, true);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(results->item(0), first);
    EXPECT_EQ(results->item(1), second);
    ASSERT_TRUE(panel->getSelectedEvent());
    EXPECT_EQ(panel->getSelectedEvent()->getIdText(), selected->getIdText());

    // Rows by begin time to the microsecond, equal instants by id text, the
    // list given in any order.
    QList<QSharedPointer<SearchEvent>> mixed;
    // The remainder by 3 gives the second and odd ids add 500 microseconds. Ids 40, 1, 7 and 25
    // share second T + 21: 40 comes first with 0 microseconds, while 1, 7 and 25 tie at 500 and
    // are ordered by id text.
    for (uint32_t id : {12u, 3u, 25u, 7u, 40u, 18u, 1u, 33u})
        mixed << recording(id, T + 20 + id % 3, (id % 2) * 500, T + 60, 0);
    QList<QSharedPointer<SearchEvent>> expected = mixed;
    // The manager's own comparison gives the expected order, so the rows must agree with the rule
    // that the merge sorts by.
    std::sort(expected.begin(), expected.end(), &QSearchEventManager::resultBefore);
    QStringList expectedIds;
    for (const auto &result : std::as_const(expected))
        expectedIds << result->getIdText();
    for (int turn = 0; turn < 3; ++turn) {
        // Moves the first three results to the end, so each turn posts the eight results in an
        // order not used before.
        std::rotate(mixed.begin(), mixed.begin() + 3, mixed.end());
        postList(mixed, true);
        EXPECT_EQ(rowIds(), expectedIds) << turn;
    }
}

TEST_F(SearchResults, ResultsInterleavedBetweenManyRowsReachTheModelAsOneBlockAndOneReordering)
{
    buildResults();
    // 200 rows at even seconds, one of them selected.
    QList<QSharedPointer<SearchEvent>> earlier;
    // Result i has id i + 1 and begins at T + 2i, so row number and list index agree: row 120 is
    // earlier[120], at T + 240.
    for (uint32_t i = 0; i < 200; ++i)
        earlier << recording(i + 1, T + 2 * i, T + 2 * i + 1);
    postList(earlier, false);
    ASSERT_EQ(results->rowCount(), 200);
    // Remembers which item stands for which result, to prove below that the surviving rows keep
    // their items.
    QHash<QString, QStandardItem *> itemOf;
    for (int row = 0; row < results->rowCount(); ++row)
        itemOf.insert(rowEvent(row)->getIdText(), results->item(row));
    panel->selectSourceIndex(results->index(120, 0), false, nullptr);
    ASSERT_EQ(panel->getSelectedEvent(), earlier[120]);

    // A new result at every odd second, every fifth earlier one gone, given
    // in no particular order.
    QList<QSharedPointer<SearchEvent>> later;
    QStringList expected;
    for (uint32_t i = 0; i < 200; ++i) {
        // Drops indexes 3, 8, 13 and so on, 40 of the 200. Index 120 stays because 120 % 5 is 0,
        // so the selected row survives. With the 200 new results the list holds 360.
        if (i % 5 != 3) {
            later << earlier[int(i)];
            expected << earlier[int(i)]->getIdText();
        }
        later << recording(1000 + i, T + 2 * i + 1, T + 2 * i + 2);
        // Built in begin order, the even second before the odd one, so this is the order the rows
        // must show.
        expected << later.last()->getIdText();
    }
    // Newest first, the reverse of the row order, so the merge cannot lean on the order of the
    // list it gets.
    std::reverse(later.begin(), later.end());
    QSignalSpy inserted(results, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(results, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reordered(results, &QAbstractItemModel::layoutChanged);
    postList(later, false);
    // The 200 new rows lie between old ones and the 40 vanished ones are scattered, yet each kind
    // of change reaches the model's listeners once. Signals per row would make every attached view
    // and proxy work hundreds of times.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(reordered.count(), 1);
    EXPECT_EQ(rowIds(), expected);
    for (int row = 0; row < results->rowCount(); ++row)
        if (itemOf.contains(rowIds()[row]))
            EXPECT_EQ(results->item(row), itemOf.value(rowIds()[row])) << "row " << row << " got a new item";
    ASSERT_TRUE(panel->getSelectedEvent());
    // Compared by id text, which stays the same when a merge puts a new object for the same result
    // into the row.
    EXPECT_EQ(panel->getSelectedEvent()->getIdText(), earlier[120]->getIdText());

    // The final list without the selected result and the first 50 rows.
    QList<QSharedPointer<SearchEvent>> last = later.mid(0, later.size() - 50);
    // The selected result is not among those 50: 216 of the 360 results come before it. It has to
    // be taken out separately to test that the selection is cleared.
    last.removeAll(earlier[120]);
    expected = expected.mid(50);
    expected.removeAll(earlier[120]->getIdText());
    postList(last, true);
    EXPECT_EQ(rowIds(), expected);
    EXPECT_FALSE(panel->getSelectedEvent());
}

// The same kind of merge seen in the details list: its proxy takes the new
// rows in with the model's reordering, one layout change that sorts them with
// the others once; newest first, the selected row still selected and current,
// and later small lists still placed row by row.
TEST_F(SearchResults, AReorderingMergeReachesTheListAsOneLayoutChangeKeepingTheSelectedRow)
{
    buildResults();
    // The details view has to be showing, and its pending work done, before its list and proxy are
    // examined.
    view->getDetailsViewAction()->trigger();
    settle();
    QSearchEventListListView *listView = view->getEventListView()->getListView();
    QSearchEventListViewProxyModel *list = panel->getListProxy();
    ASSERT_EQ(listView->model(), list);
    // Goes from a proxy row to the model's item, since the two orders differ. A row without a
    // result item gives -1, which matches no expected time.
    const auto beginAt = [&](int row) {
        auto *item = dynamic_cast<QSearchEventItem *>(results->itemFromIndex(list->mapToSource(list->index(row, 0))));
        return item ? item->getBeginTime().seconds() : qint64(-1);
    };
    const auto idOf = [&](const QModelIndex &index) {
        auto *item = dynamic_cast<QSearchEventItem *>(results->itemFromIndex(list->mapToSource(index)));
        return item ? item->getSearchEvent()->getIdText() : QString();
    };
    QList<QSharedPointer<SearchEvent>> gathered;
    for (uint32_t i = 0; i < 200; ++i)
        gathered << recording(i + 1, T + 2 * i, T + 2 * i + 1);
    postList(gathered, false);
    const QString selectedId = gathered[120]->getIdText();
    panel->selectSourceIndex(results->index(120, 0), false, nullptr);
    // NoUpdate moves the current index without touching the selection, so the current row and the
    // selected result can be checked separately.
    listView->selectionModel()->setCurrentIndex(list->mapFromSource(results->index(120, 0)),
                                                QItemSelectionModel::NoUpdate);
    ASSERT_EQ(idOf(listView->currentIndex()), selectedId);
    ASSERT_EQ(panel->getSelectedEvent(), gathered[120]);

    // Adds a result at every odd second after the 200 even ones, so the new rows interleave with
    // those already in the list.
    for (uint32_t i = 0; i < 200; ++i)
        gathered << recording(1000 + i, T + 2 * i + 1, T + 2 * i + 2);
    std::reverse(gathered.begin(), gathered.end());
    QSignalSpy layouts(list, &QAbstractItemModel::layoutChanged);
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    postList(gathered, false);
    // The proxy must take in the 200 new rows as part of the layout change. An insertion signal
    // here would mean that they were placed separately.
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_EQ(list->rowCount(), 400);
    for (int row = 0; row < 400; ++row)
        ASSERT_EQ(beginAt(row), T + 399 - row) << row;
    ASSERT_TRUE(panel->getSelectedEvent());
    EXPECT_EQ(panel->getSelectedEvent()->getIdText(), selectedId);
    EXPECT_EQ(idOf(listView->currentIndex()), selectedId);

    // Work still queued after the merge must not add the same rows a second time.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(list->rowCount(), 400);
    // A single result later than the rest: it becomes row 0 of 401 and moves the former first row,
    // T + 399, to row 1.
    gathered << recording(5000, T + 1000, T + 1001);
    postList(gathered, false);
    ASSERT_EQ(list->rowCount(), 401);
    EXPECT_EQ(beginAt(0), T + 1000);
    EXPECT_EQ(beginAt(1), T + 399);
    // The current index must follow its result when a row is inserted above it.
    EXPECT_EQ(idOf(listView->currentIndex()), selectedId);
}

TEST_F(SearchResults, TheSelectionIsFoundAgainInFinalListsAndLostOnlyWhenItsRowGoes)
{
    buildResults();
    const auto x = recording(1, T + 10, T + 20);
    const auto y = recording(2, T + 30, T + 40);
    const auto z = recording(3, T + 50, T + 60);
    postList({x, y, z}, true);
    panel->selectSourceIndex(results->index(1, 0), false, nullptr);
    ASSERT_EQ(panel->getSelectedEvent(), y);
    // Found again.
    postList({x, y, z}, true);
    ASSERT_TRUE(panel->getSelectedEvent());
    EXPECT_EQ(panel->getSelectedEvent()->getIdText(), y->getIdText());
    // A partial list that keeps the selected row leaves the selection.
    postList({x}, false);
    EXPECT_TRUE(panel->getSelectedEvent());
    // A partial list that removes it clears it.
    postList({z}, false);
    EXPECT_FALSE(panel->getSelectedEvent());
    // Gone from a final list: cleared.
    postList({x, y}, true);
    // The rows are x and y again, so row 0 is x, the one that the next list leaves out.
    panel->selectSourceIndex(results->index(0, 0), false, nullptr);
    postList({y}, true);
    EXPECT_FALSE(panel->getSelectedEvent());
}

TEST_F(SearchResults, TheListUpdatingFlagIsSetOnlyWhileTheModelChanges)
{
    buildResults();
    QList<bool> seen;
    // The slot runs inside the model's signal, so it reads the flag in the middle of the merge and
    // not after it.
    QObject::connect(results, &QAbstractItemModel::rowsInserted, [&] { seen << panel->isListUpdating(); });
    postList({recording(1, T + 10, T + 20), recording(2, T + 30, T + 40)}, true);
    // Without this check the loop below would pass on an empty list, that is, if no insertion had
    // been seen.
    ASSERT_FALSE(seen.isEmpty());
    for (bool flag : seen)
        EXPECT_TRUE(flag);
    EXPECT_FALSE(panel->isListUpdating());
}

TEST_F(SearchResults, TheSummaryGivesTheFirstBeginAndTheLastEndInLocalTime)
{
    buildResults();
    // The last end is T + 3600, from the second result, although the third begins later and ends
    // at T + 70. The summary must look for the greatest end and not take that of the last row.
    postList({recording(1, T, T + 100), recording(2, T + 50, T + 3600), recording(3, T + 60, T + 70)}, true);
    EXPECT_EQ(view->getEventCountLabel()->text(),
              QStringLiteral("3 events from 03/01/2026 10:00:00 to 03/01/2026 11:00:00"));
    // With no events the times are left out, whatever values are passed.
    EXPECT_EQ(QSearchEventManager::summaryText(0, T, T), QStringLiteral("0 events"));
    // Past 2038.
    EXPECT_EQ(QSearchEventManager::localTimeText(4102444800LL), QStringLiteral("01/01/2100 00:00:00"));
}

// Covers the inputs where the plain formula fails: an empty or reversed range, a value outside it,
// and no progress yet to estimate the remaining time from.
TEST_F(SearchResults, ProgressIsDefinedForEveryInput)
{
    struct Case {
        const char *name;
        uint32_t min, max, value;
        qint64 elapsed;
        int percent;
        qint64 remaining;
    };
    // In the first case 25 of 100 took 10 s, so the other 75 need 30 s. In the last, one step of
    // four billion in 10 s would leave about 40 billion seconds, which is capped at
    // MaxRemainingSeconds.
    const Case cases[] = {
        {"a quarter after 10 s", 0, 100, 25, 10, 25, 30},
        {"max equals min", 50, 50, 60, 10, 0, 0},
        {"max below min", 100, 50, 120, 10, 0, 0},
        {"value above max", 0, 100, 250, 10, 100, 0},
        {"value at min", 7, 100, 7, 10, 0, 0},
        {"one step of four billion", 0, 4000000000u, 1, 10, 0, QSearchEventManager::MaxRemainingSeconds},
    };
    for (const Case &c : cases) {
        const auto p = QSearchEventManager::computeProgress(c.min, c.max, c.value, c.elapsed);
        EXPECT_EQ(p.percent, c.percent) << c.name;
        EXPECT_EQ(p.remaining, c.remaining) << c.name;
        // The fraction must stay within 0 and 1 also where the value lies above the maximum or the
        // range is reversed.
        EXPECT_GE(p.fraction, 0.0) << c.name;
        EXPECT_LE(p.fraction, 1.0) << c.name;
    }
}

TEST_F(SearchResults, TheProgressTextCountsTheEventsAndTheTimes)
{
    buildResults();
    // The text counts the rows of the model, so two results have to be there before the progress
    // arrives.
    postList({recording(1, T, T + 10), recording(2, T + 20, T + 30)}, false);
    // The search started at clock 0 of this bench's clock: 10 s later.
    search->setClock([] { return qint64(10000); });
    // 25 of 100 after 10 s: 25.00% done and 30 s to go, the times on both sides of the arrow.
    QSearchEventProgressEvent progress(0, 100, 25);
    deliver(&progress);
    EXPECT_EQ(view->getSearchProgressBar()->value(), 25);
    EXPECT_EQ(view->getSearchProgressBar()->format(), QStringLiteral("2 events (25.00% - 00:00:10 => 00:00:30)"));
    QSearchEventProgressEvent started(QSearchEventProgressEvent::Started);
    deliver(&started);
    EXPECT_EQ(timeBar->getInfoText(), QStringLiteral("Downloading data..."));
    QSearchEventProgressEvent finished(QSearchEventProgressEvent::Finished);
    deliver(&finished);
    EXPECT_EQ(timeBar->getInfoText(), QString());
}

TEST_F(SearchResults, ResultsOfASearchClearedWhileItRunsNeverComeBack)
{
    buildResults();
    const bool ran = runInsideSearch(search, modes, [&] {
        // Mode 0 clears the results while the worker still runs. The partial list, the progress
        // and the final list that follow stand for what that worker still sends, and none of it
        // may show.
        modes->setSearchMode(0);
        postList({recording(1, T, T + 10)}, false);
        QSearchEventProgressEvent progress(0, 100, 50);
        deliver(&progress);
        postList({recording(1, T, T + 10)}, true);
    });
    // Proves that the steps above were really run inside a search. Otherwise the empty model below
    // would prove nothing.
    ASSERT_TRUE(ran);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_TRUE(bar->getEventRanges().isEmpty());
    // The run's end cleared the notice.
    EXPECT_EQ(timeBar->getInfoText(), QString());
}

TEST_F(SearchResults, TheAlarmSoundsForANewLatestResultExceptOnTheFirstSearch)
{
    buildResults();
    QAction *sound = window->getApplicationActions()->getActionSoundAlerts();
    sound->setChecked(true);
    preferences->setAlarmSoundMode(0);
    // By begin time the order is a (T), early (T + 5), b (T + 20), c (T + 40). Whether the alarm
    // sounds depends on which of them is last and new.
    const auto a = recording(1, T, T + 10);
    const auto b = recording(2, T + 20, T + 30);
    const auto c = recording(3, T + 40, T + 50);
    const auto early = recording(4, T + 5, T + 6);
    // Count 1: the first search after clearing never sounds.
    modes->setSearchMode(2);
    settle();
    ASSERT_EQ(search->getSearchCount(), 1);
    // Both results are new here, but the search count is still 1, so nothing is played.
    postList({a, b}, true);
    EXPECT_TRUE(played.isEmpty());
    // A second search (its empty final list empties the model).
    search->startEventSearch();
    settle();
    ASSERT_GE(search->getSearchCount(), 2);
    // The model was emptied by the second search, so b is a new latest result again and sounds
    // once, not once per result.
    postList({a, b}, true);
    ASSERT_EQ(played.size(), 1);
    EXPECT_TRUE(played[0].endsWith(QStringLiteral("/01_Alarm_01.wav")));
    // The program's own default sound, not a file of that name in the configuration's sound folder.
    EXPECT_EQ(played[0], getDefaultAlarmSoundFilePath());
    // Nothing new: nothing.
    postList({a, b}, true);
    EXPECT_EQ(played.size(), 1);
    // Only an earlier result is new: nothing.
    postList({a, early, b}, true);
    EXPECT_EQ(played.size(), 1);
    postList({a, early, b, c}, true);
    EXPECT_EQ(played.size(), 2);
    // The same file: the same sound object.
    EXPECT_EQ(soundsMade, 1);
    // Another sound mode: an empty name.
    preferences->setAlarmSoundMode(2);
    // Result 6 begins at T + 80, after c, so it is a new latest one. The changed file name makes
    // the factory run a second time.
    postList({a, early, b, c, recording(6, T + 80, T + 90)}, true);
    ASSERT_EQ(played.size(), 3);
    EXPECT_EQ(played[2], QString());
    EXPECT_EQ(soundsMade, 2);
    // Mode 1: the chosen file of the sound folder.
    preferences->setAlarmSoundMode(1);
    preferences->setAlarmSoundFilename(QStringLiteral("custom.wav"));
    // Result 6 is a new object with a known id and does not count as new. Result 7 at T + 95 is
    // what sets off the sound.
    postList({a, early, b, c, recording(6, T + 80, T + 90), recording(7, T + 95, T + 99)}, true);
    ASSERT_EQ(played.size(), 4);
    EXPECT_TRUE(played[3].endsWith(QStringLiteral("/custom.wav")));
    // Unchecked: never.
    sound->setChecked(false);
    // Result 8 would be a new latest one, so the unchecked action is what keeps it silent.
    postList({a, recording(8, T + 100, T + 110)}, true);
    EXPECT_EQ(played.size(), 4);
}

TEST_F(SearchResults, LiveCashResultsAreAppendedInLiveModeOnlyAndFilteredByType)
{
    buildResults();
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    // The live mode is set explicitly, so the test does not depend on the state that the item
    // manager starts in.
    items->setLiveMode(false);
    QSearchEventLiveEvent ignored(cash(1, T + 10));
    deliver(&ignored);
    EXPECT_EQ(results->rowCount(), 0);

    items->setLiveMode(true);
    // The null entry must be skipped: the list has two entries but adds one row.
    auto list = listOf({cash(1, T + 10), QSharedPointer<SearchEvent>()});
    QSearchEventLiveEvent live(list);
    deliver(&live);
    ASSERT_EQ(results->rowCount(), 1);
    // Nothing was selected by hand: the live result that was added becomes the selection.
    ASSERT_TRUE(panel->getSelectedEvent());
    EXPECT_EQ(panel->getSelectedEvent()->getIdText(), cash(1, T + 10)->getIdText());

    bool changed = false;
    search->setCashEventType(CashEvent::TypeDrawerOpen, &changed);
    // A seller change while the filter asks for drawer openings: it is dropped and the row count
    // stays 1. The drawer opening after it passes and makes 2.
    QSearchEventLiveEvent other(cash(2, T + 20, false));
    deliver(&other);
    EXPECT_EQ(results->rowCount(), 1);
    QSearchEventLiveEvent same(cash(3, T + 30, true));
    deliver(&same);
    EXPECT_EQ(results->rowCount(), 2);
}

} // namespace
