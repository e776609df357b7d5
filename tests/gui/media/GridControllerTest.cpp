// The grid controller on the real grid widget: forwarders, the cell table with
// the current cell and stream, clearing, the played and displayed lists, and
// the history with the map positions it carries.
#include "MediaTestSupport.h"

#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/controllers/QStreamViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

#include <memory>
#include <vector>

using MediaTest::JournalCell;
using MediaTest::PlainCell;

namespace
{

// Matches what getViewType() returns for a cell built from a stream item, so a test can check that
// it really holds a stream cell.
constexpr int StreamType = 1;
constexpr int MapType = 2;

// GoogleTest builds a new fixture for each TEST_F, so a test starts with no cells, no history and
// an empty journal. Loops over cases inside one test share the fixture and have to empty it
// themselves.
class GridController : public ::testing::Test
{
protected:
    // A cell of the view type at the position, its widget in the grid.
    QSharedPointer<JournalCell> addCell(int position, int viewType = MapType)
    {
        // The widget is created without a parent and handed to the grid. deleteMediaViews()
        // disposes of it later, whereas after removeMediaView() the caller has to delete it.
        auto *view = new PlainCell(viewType);
        controller.addMediaView(view);
        // The name prefixes what the cell writes to the journal: position 1 gives "c1", hence
        // entries such as "c1:releaseMediaItem".
        auto cell = QSharedPointer<JournalCell>::create(view, QStringLiteral("c%1").arg(position), &journal);
        cell->setGridViewController(&controller);
        // The table keeps a strong reference, so a test may ignore the returned pointer. The table
        // is then the sole owner and dropping the entry deletes the cell.
        controller.setMediaViewController(position, cell);
        return cell;
    }
    // A real stream cell at the position.
    QSharedPointer<QAbstractMediaViewController> addStreamCell(int position,
                                                               const QSharedPointer<NamedStreamDevice> &stream)
    {
        // Goes through the helper's factory rather than a test double, so the current stream is
        // read from a real stream cell whose item wraps the given stream.
        auto item = MediaItemAtomic::create(stream);
        QAbstractMediaView *view = QMediaViewHelper::createMediaView(item, &grid);
        controller.addMediaView(view);
        auto cell = QMediaViewHelper::createMediaViewController(item, view, &controller, &window, false);
        QMediaViewHelper::bindStreamViewController(cell, item, {}, QString());
        controller.setMediaViewController(position, cell);
        return cell;
    }

    // Outlives the grid controller, whose destruction deletes the cells that write to it.
    QStringList journal;
    // Declared before the grid and the controller because the controller is constructed with
    // pointers to both. Members are destroyed in reverse order, so the controller goes first while
    // its grid and window still exist.
    QMainWindow window;
    QMediaGridView grid{0};
    QMediaGridViewController controller{&grid, &window};
};

TEST_F(GridController, ForwardsToTheGridWidget)
{
    // The number 12 differs from the fixture grid's 0, which shows that the index comes from the
    // widget passed in and not from a shared default.
    QMediaGridView detached(12);
    QMediaGridViewController detachedController(&detached, &window);
    EXPECT_EQ(detachedController.getGridIndex(), 12);
    EXPECT_EQ(controller.getGridIndex(), 0);
    EXPECT_EQ(controller.getMediaGridView(), &grid);
    // The cell's own way to its grid's number.
    auto cell = addCell(0);
    EXPECT_EQ(cell->getGridIndex(), 0);

    // Qt reports a child widget as visible only when its ancestors are shown too, so the grid has
    // to be on screen before the visibility checks below can hold.
    grid.resize(800, 600);
    grid.show();
    // This widget gets no controller in the cell table. The count of 2 below therefore shows that
    // getCellCount() counts widgets, not table entries.
    auto *second = new PlainCell(MapType);
    controller.addMediaView(second);
    EXPECT_EQ(controller.getCellCount(), 2);
    controller.setGridDescription(false, QMediaGridViewDescription());
    QApplication::processEvents();
    EXPECT_TRUE(controller.areAllCellsVisible());

    // Showing one cell hides the other, so the check on all cells turns false while this one stays
    // visible.
    controller.showSingleCell(second);
    EXPECT_FALSE(controller.areAllCellsVisible());
    EXPECT_TRUE(second->isVisible());
    controller.showAllCells();
    EXPECT_TRUE(controller.areAllCellsVisible());

    controller.updateMediaInfos(1000);
    EXPECT_EQ(second->lastElapsed, 1000);

    // A QPointer becomes null when its object is destroyed. Finding it still set after the removal
    // proves that the grid let go of the widget without deleting it, which leaves the delete to
    // this test.
    QPointer<PlainCell> kept(second);
    controller.removeMediaView(second);
    EXPECT_EQ(controller.getCellCount(), 1);
    ASSERT_TRUE(kept);
    delete second;

    QPointer<QAbstractMediaView> first(cell->getMediaView());
    // The cell count drops at once, but the widget may still be waiting for its deferred deletion.
    // The pointer is therefore checked after the flush.
    controller.deleteMediaViews();
    EXPECT_EQ(controller.getCellCount(), 0);
    MediaTest::flushDeferredDeletes();
    EXPECT_FALSE(first);
}

// A selection decides the current cell. Without one, a lone cell stands in for it, but several
// cells give none.
TEST_F(GridController, CurrentCellIsTheOnlyCellOrTheSelectedOne)
{
    struct Case {
        const char *what;
        std::vector<int> positions;
        int selected; // index into positions, -1 none
        int expected; // position, -1 none
    };
    // The lone cell at position 3 gives no current cell: being alone is not enough, it must also
    // sit at position 0. In the last case index 2 picks the cell at position 2, which is then
    // expected back.
    const std::vector<Case> cases = {
        {"empty grid", {}, -1, -1},
        {"one unselected cell", {0}, -1, 0},
        {"one selected cell", {0}, 0, 0},
        {"one cell not at position 0", {3}, -1, -1},
        {"four cells, none selected", {0, 1, 2, 3}, -1, -1},
        {"four cells, the third selected", {0, 1, 2, 3}, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QSharedPointer<JournalCell>> cells;
        for (int position : c.positions)
            cells.push_back(addCell(position));
        if (c.selected >= 0)
            grid.selectMediaView(cells.at(size_t(c.selected))->getMediaView());
        const QSharedPointer<QAbstractMediaViewController> current = controller.getCurrentViewController();
        if (c.expected < 0)
            EXPECT_TRUE(current.isNull());
        else
            EXPECT_EQ(current, controller.getMediaViewController(c.expected));
        // No stream cell here: never a stream.
        EXPECT_TRUE(controller.getCurrentNamedStreamDevice().isNull());
        // Both calls are needed between cases: clearing the table leaves the widgets in the grid,
        // and a leftover widget would make the next case's single cell one of two.
        controller.clearMediaViewControllers();
        controller.deleteMediaViews();
    }
}

TEST_F(GridController, CurrentStreamComesOnlyFromAStreamCell)
{
    // The two streams differ in device id, stream id and name, and the checks compare the shared
    // pointers, so a mix-up between cells cannot pass.
    const auto streamA = MediaTest::makeStream(1, 11, QStringLiteral("A"));
    const auto streamB = MediaTest::makeStream(2, 12, QStringLiteral("B"));

    // One stream cell, not selected: its stream.
    auto only = addStreamCell(0, streamA);
    ASSERT_EQ(only->getViewType(), StreamType);
    // Confirms that nothing is selected, so the two checks that follow exercise the lone-cell rule
    // and not a selection.
    EXPECT_FALSE(only->getMediaView()->isSelected());
    EXPECT_EQ(controller.getCurrentViewController(), only);
    EXPECT_EQ(controller.getCurrentNamedStreamDevice(), streamA);

    // Four cells, none selected: no cell, no stream.
    addStreamCell(1, streamB);
    auto map = addCell(2, MapType);
    addCell(3, MapType);
    EXPECT_TRUE(controller.getCurrentViewController().isNull());
    EXPECT_TRUE(controller.getCurrentNamedStreamDevice().isNull());

    // A selected map cell is the current cell but gives no stream.
    grid.selectMediaView(map->getMediaView());
    EXPECT_EQ(controller.getCurrentViewController(), map);
    EXPECT_TRUE(controller.getCurrentNamedStreamDevice().isNull());

    // A selected stream cell gives its stream.
    grid.selectMediaView(controller.getMediaViewController(1)->getMediaView());
    // Position 1 holds stream B. Getting it here also shows that the new selection took over from
    // the map cell selected just before.
    EXPECT_EQ(controller.getCurrentNamedStreamDevice(), streamB);

    // A single map cell gives no stream.
    controller.clearMediaViewControllers();
    controller.deleteMediaViews();
    addCell(0, MapType);
    EXPECT_FALSE(controller.getCurrentViewController().isNull());
    EXPECT_TRUE(controller.getCurrentNamedStreamDevice().isNull());
    controller.clearMediaViewControllers();
    controller.deleteMediaViews();
    MediaTest::flushDeferredDeletes();
}

TEST_F(GridController, CellTableStoresReplacesAndRemovesByPosition)
{
    auto first = addCell(0);
    // The weak pointer watches the cell without keeping it alive. It is still set after the local
    // reference is dropped, which proves that the table owns the cell.
    QWeakPointer<JournalCell> firstWeak = first;
    first.reset();
    ASSERT_FALSE(firstWeak.isNull());
    // Replacing the entry releases the previous controller.
    auto replacement = QSharedPointer<JournalCell>::create(nullptr, QStringLiteral("r0"), &journal);
    controller.setMediaViewController(0, replacement);
    EXPECT_TRUE(firstWeak.isNull());
    EXPECT_EQ(controller.getMediaViewController(0), replacement);
    EXPECT_TRUE(controller.getMediaViewController(5).isNull());
    // The return value is the number of entries removed: 0 for the unused position 5, then 1 for
    // position 0.
    EXPECT_EQ(controller.removeMediaViewController(5), 0);
    EXPECT_EQ(controller.removeMediaViewController(0), 1);
    EXPECT_TRUE(controller.getMediaViewControllers().isEmpty());
    controller.deleteMediaViews();
}

TEST_F(GridController, ClearingReleasesThenDetachesEveryCellAndLeavesTheWidgets)
{
    // An empty grid: nothing happens.
    controller.clearMediaViewControllers();
    EXPECT_TRUE(journal.isEmpty());

    // This reference keeps c0 alive through the clearing so that its state can be inspected
    // afterwards. The result of the next addCell is dropped, leaving c1 to the table alone.
    auto held = addCell(0);
    addCell(1);
    grid.selectMediaView(held->getMediaView());
    // The cell needs an item beforehand, otherwise the null check after the clearing would prove
    // nothing.
    held->setMediaItem(MediaItemAtomic::create(MediaTest::makeMap(3, MapImage::TypeImage)));
    // Drops whatever the preparation wrote, so that the journal holds just the calls made by the
    // clearing.
    journal.clear();
    controller.clearMediaViewControllers();

    EXPECT_TRUE(controller.getMediaViewControllers().isEmpty());
    EXPECT_TRUE(controller.getCurrentViewController().isNull());
    // The widgets stay until deleteMediaViews.
    EXPECT_EQ(controller.getCellCount(), 2);
    EXPECT_TRUE(held->getMediaItem().isNull());
    // Each cell is released, then detached; the one nobody else holds is
    // deleted once the table is empty, after every cell was handled.
    ASSERT_EQ(journal.size(), 5) << journal.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : {QStringLiteral("c0"), QStringLiteral("c1")}) {
        const auto release = journal.indexOf(name + QStringLiteral(":releaseMediaItem"));
        const auto detach = journal.indexOf(name + QStringLiteral(":detachStreamHandler"));
        // indexOf gives -1 for a missing entry. Without this check a missing release would make
        // the next line expect the detach at -1 + 1 = 0, which could match by chance.
        ASSERT_GE(release, 0);
        // Requires the two calls of a cell to be adjacent but leaves open which cell is handled
        // first.
        EXPECT_EQ(detach, release + 1);
    }
    EXPECT_EQ(journal.last(), QStringLiteral("c1:deleted"));
    controller.deleteMediaViews();
}

TEST_F(GridController, RefreshAndTimeBarExclusionReachTheirCells)
{
    addCell(0);
    auto b = addCell(1);
    controller.refreshVideoOutputs();
    // Sorting makes the comparison independent of the order in which the cells are visited.
    journal.sort();
    EXPECT_EQ(journal, QStringList({"c0:updateVideoOutput", "c1:updateVideoOutput"}));
    journal.clear();
    // With two cells and none selected there is no target, so the call must reach neither of them.
    controller.toggleExcludeSelectedFromTimeBar();
    EXPECT_TRUE(journal.isEmpty());
    grid.selectMediaView(b->getMediaView());
    controller.toggleExcludeSelectedFromTimeBar();
    EXPECT_EQ(journal, QStringList({"c1:toggleExcludedFromTimeBar"}));
    controller.clearMediaViewControllers();
    controller.deleteMediaViews();
}

TEST_F(GridController, MediaListsCountZeroWithoutAListAndCopiesAreNeverNull)
{
    EXPECT_EQ(controller.getMediaItemCount(), 0);
    EXPECT_EQ(controller.getDisplayedMediaItemCount(), 0);
    // Even with no list set the copy is an empty list and not null, so a caller can use it without
    // a check.
    const QSharedPointer<MediaItemAtomicList> none = controller.copyMediaItems();
    ASSERT_FALSE(none.isNull());
    EXPECT_TRUE(none->isEmpty());

    auto played = MediaItemAtomicList::create();
    played->addStream(MediaTest::makeStream(1, 11, QStringLiteral("A")));
    played->addMapImage(MediaTest::makeMap(4, MapImage::TypeImage));
    controller.setMediaItems(played);
    EXPECT_EQ(controller.getMediaItems(), played);
    EXPECT_EQ(controller.getMediaItemCount(), 2);

    const QSharedPointer<MediaItemAtomicList> copy = controller.copyMediaItems();
    // The list object must be a new one, while the pointer comparisons below require its items to
    // be the very same objects.
    ASSERT_NE(copy, played);
    ASSERT_EQ(copy->size(), 2);
    // Same atoms, same order; the copy changes without touching the grid.
    EXPECT_EQ(copy->at(0), played->at(0));
    EXPECT_EQ(copy->at(1), played->at(1));
    copy->removeFirst();
    EXPECT_EQ(controller.getMediaItemCount(), 2);

    auto displayed = MediaItemAtomicList::create();
    // Holds one of the two played items, so a count of 1 cannot come from the played list.
    displayed->append(played->at(0));
    controller.setDisplayedMediaItems(displayed);
    EXPECT_EQ(controller.getDisplayedMediaItemCount(), 1);
    // Takes the played list away altogether: the getter gives null afterwards, and the count
    // treats that as 0.
    controller.clearMediaItems();
    EXPECT_TRUE(controller.getMediaItems().isNull());
    EXPECT_EQ(controller.getMediaItemCount(), 0);

    controller.setPatternId(7);
    EXPECT_EQ(controller.getPatternId(), 7);
    controller.setPatternId(0);
    EXPECT_EQ(controller.getPatternId(), 0);
}

TEST_F(GridController, HistoryKeepsOneEntryPerChangeAndGoesBack)
{
    const auto id = [](const char *text) { return QMediaItemsIdentifier::fromString(QString::fromLatin1(text)); };
    // Operations: "+X" adds, "<" goes back (its result after "="), "0" clears.
    struct Step {
        const char *op;
        const char *result; // of a going back
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
        QStringList history;
    };
    // An entry is compared with the last one only, so D1, D2, D1 keeps all three. Going back drops
    // the last entry and returns the new last: from D1, D2 the first step gives D1 and the second
    // gives an empty identifier. D1 stays in the history after the first step, so replaying it
    // adds nothing. Equality ignores map positions, so adding a bare P9 after a positioned one
    // leaves the earlier entry with its position.
    const std::vector<Case> cases = {
        {"A, A", {{"+D1;", nullptr}, {"+D1;", nullptr}}, {"D1;"}},
        {"A, B, A", {{"+D1;", nullptr}, {"+D2;", nullptr}, {"+D1;", nullptr}}, {"D1;", "D2;", "D1;"}},
        {"empty identifier ignored", {{"+", nullptr}}, {}},
        {"back twice", {{"+D1;", nullptr}, {"+D2;", nullptr}, {"<", "D1;"}, {"<", ""}}, {}},
        {"back on empty", {{"<", ""}}, {}},
        {"replaying the result adds nothing",
         {{"+D1;", nullptr}, {"+M2;", nullptr}, {"<", "D1;"}, {"+D1;", nullptr}},
         {"D1;"}},
        {"same ids, other positions are equal",
         {{"+P9|idx=0:lat=1:long=2:zoom=3;", nullptr}, {"+P9;", nullptr}},
         {"P9|idx=0:lat=1:long=2:zoom=3;"}},
        {"clear", {{"+D1;", nullptr}, {"0", nullptr}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The controller is shared by all cases, so entries left by the previous one would
        // otherwise be counted here.
        controller.clearHistory();
        for (const Step &s : c.steps) {
            if (s.op[0] == '+') {
                // Skips the plus sign. The operation "+" alone leaves an empty text and so an
                // empty identifier, which the history must refuse.
                controller.addToHistory(id(s.op + 1));
            } else if (s.op[0] == '<') {
                EXPECT_EQ(controller.goBackInHistory().toString(), QString::fromLatin1(s.result));
            } else {
                controller.clearHistory();
            }
        }
        QStringList history;
        for (const QMediaItemsIdentifier &entry : controller.getHistory())
            history << entry.toString();
        EXPECT_EQ(history, c.history);
    }
}

TEST_F(GridController, MapPositionUpdateEditsTheFirstItemOfTheLastEntry)
{
    auto map = MediaTest::makeMap(9, MapImage::TypeGeographic);
    // 43.5 and 1.25 have exact binary representations, so the text compared below has no rounding
    // digits.
    map->setCurrentLatitude(43.5);
    map->setCurrentLongitude(1.25);
    map->setCurrentZoom(8);
    // A mosaic names the map of each position; an image-map item is the map itself.
    const QString moved = QStringLiteral("idx=9:lat=43.5:long=1.25:zoom=8");
    const QString movedHere = QStringLiteral("idx=0:lat=43.5:long=1.25:zoom=8");

    struct Case {
        const char *what;
        const char *last;
        QString expected;
    };
    // In the mosaic both idx=9 positions take the map's new values while idx=4 keeps its own. A
    // mosaic without positions gains none, unlike an image map. In the D5;P9 case the first item
    // is not a map, so the update stops there although the second names this very map.
    const std::vector<Case> cases = {
        {"image map with a position", "P9|idx=9:lat=1:long=2:zoom=3;", "P9|" + movedHere + ";"},
        // Read without a position: one is set, no empty list indexed.
        {"image map without position", "P9;", "P9|" + movedHere + ";"},
        {"mosaic: only the positions of this map",
         "M3|idx=9:lat=1:long=2:zoom=3|idx=4:lat=5:long=6:zoom=7|idx=9:lat=0:long=0:zoom=1;",
         "M3|" + moved + "|idx=4:lat=5:long=6:zoom=7|" + moved + ";"},
        {"mosaic without positions", "M3;", "M3;"},
        {"other item types unchanged", "D5;P9|idx=0:lat=1:long=2:zoom=3;", "D5;P9|idx=0:lat=1:long=2:zoom=3;"},
        {"only the first item", "P9;P9;", "P9|" + movedHere + ";P9;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller.clearHistory();
        // An older entry lies underneath so that the checks can tell an edit of the last entry
        // from one that touches the whole history.
        controller.addToHistory(QMediaItemsIdentifier::fromString(QStringLiteral("D1;")));
        controller.addToHistory(QMediaItemsIdentifier::fromString(QString::fromLatin1(c.last)));
        const QMediaItemsIdentifier result = controller.updateHistoryMapPosition(map);
        EXPECT_EQ(result.toString(), c.expected);
        // Still two entries: the update rewrites the last one in place and does not append a new
        // one as a change of content would.
        ASSERT_EQ(controller.getHistory().size(), 2);
        EXPECT_EQ(controller.getHistory().last().toString(), c.expected);
        EXPECT_EQ(controller.getHistory().first().toString(), QStringLiteral("D1;"));
    }
}

TEST_F(GridController, MapPositionUpdateSetsAPositionOnAnImageMapItemReadWithoutOne)
{
    // "P9;" carries no position: the update adds one instead of indexing an empty list.
    auto map = MediaTest::makeMap(9, MapImage::TypeImage);
    map->setCurrentLatitude(1.5);
    map->setCurrentLongitude(-2.5);
    map->setCurrentZoom(4);
    controller.addToHistory(QMediaItemsIdentifier::fromString(QStringLiteral("P9;")));
    // Confirms the starting point, an item without positions. Had the parser supplied one, the
    // test would not reach the case it is for.
    ASSERT_TRUE(controller.getHistory().last().getItems().first().positions.isEmpty());
    const QMediaItemsIdentifier result = controller.updateHistoryMapPosition(map);
    ASSERT_EQ(result.getItems().size(), 1);
    // Stops the test before first() is called on a list that might be empty.
    ASSERT_EQ(result.getItems().first().positions.size(), 1);
    const MapImagePosition &position = result.getItems().first().positions.first();
    // The stored position carries the map's own id 9, although the text form expected for an
    // image-map item in the test above shows idx=0.
    EXPECT_EQ(position.id, 9);
    EXPECT_DOUBLE_EQ(position.latitude, 1.5);
    EXPECT_DOUBLE_EQ(position.longitude, -2.5);
    EXPECT_EQ(position.zoom, 4);
    // The returned identifier and the stored entry must both have the new position, so that going
    // back later finds it.
    EXPECT_EQ(controller.getHistory().last().getItems().first().positions.size(), 1);
}

TEST_F(GridController, MapPositionUpdateOnAnEmptyHistoryGivesNothing)
{
    auto map = MediaTest::makeMap(9, MapImage::TypeGeographic);
    // With no last entry to edit, the result is an empty identifier, and the update must not
    // create an entry of its own.
    EXPECT_TRUE(controller.updateHistoryMapPosition(map).isEmpty());
    EXPECT_TRUE(controller.getHistory().isEmpty());
}

} // namespace
