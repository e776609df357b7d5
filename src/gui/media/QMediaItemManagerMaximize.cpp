// One cell of a grid shown alone (double click, the search panel's event,
// the previous and next shortcuts) and all cells shown again. A recording
// server's stream sized by the cell replays the grid for the new size; a
// camera cell restarts only when the stream it would play changes.

#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicPattern.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/QMediaItemsIdentifier.h"

#include <QList>

#include <algorithm>

namespace
{
constexpr int StreamCellType = 1;
constexpr int MapCellType = 2;
// The first two are values of the stored mini grid mode for which a dimension is read; the last
// one is the type a description gets before its mosaic pattern is set.
constexpr int ColumnsLayout = 1;
constexpr int RowsLayout = 2;
constexpr int PatternLayout = 4;

// Builds the mini mode layout from the preferences under their read lock. Without preferences the
// description stays as constructed.
QMediaGridViewDescription tinyModeDescription()
{
    QMediaGridViewDescription description;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        const int type = preferences->getModeMiniGridViewMode();
        description.setType(type);
        // The dimension that does not belong to the stored type goes in as 0: type 1 with 3
        // columns gives columns 3 and rows 0, type 2 with 3 rows gives columns 0 and rows 3.
        description.setColumns(type == ColumnsLayout ? preferences->getModeMiniGridViewColumns() : 0);
        description.setRows(type == RowsLayout ? preferences->getModeMiniGridViewRows() : 0);
        preferences->unlock();
    }
    return description;
}

// Returns null for a null cell, for a cell without an item and for an item without a stream such
// as a map, so callers can pass in whatever cell they hold.
QSharedPointer<NamedStreamDevice> streamOf(QAbstractMediaViewController *cell)
{
    const QSharedPointer<MediaItemAtomic> &item = cell ? cell->getMediaItem() : QSharedPointer<MediaItemAtomic>();
    return item ? item->stream : QSharedPointer<NamedStreamDevice>();
}

// The table is a hash and its keys come in no fixed order; sorting makes a search over the cells
// give the same result on every run.
QList<int> sortedPositions(const QMediaGridViewController::ControllerTable &table)
{
    QList<int> positions = table.keys();
    std::sort(positions.begin(), positions.end());
    return positions;
}
} // namespace

// Carries the current play state into a replay: the direction, the time for a recorded play and a
// single picture while paused.
void QMediaItemManager::keepReplayTiming(QPlayStreamsParams &copy) const
{
    copy.setBackward(backward);
    // A start time already in the request wins. Otherwise a recorded play resumes at the picture
    // the control bar shows; without a bar the time stays unset.
    if (!live.load() && !copy.hasStartTime()) {
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            copy.setStartTime(bar->getCurrentImageTime());
    }
    if (!playing.load())
        copy.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
}

// Builds the request that plays this one cell of the grid. The caller's request is copied, so it
// can still be used unchanged for another replay.
QPlayStreamsParams QMediaItemManager::maximizeReplayRequest(QAbstractMediaViewController *cell, int grid,
                                                            const QPlayStreamsParams &request) const
{
    QPlayStreamsParams copy(request);
    copy.setGridIdentifier(grid);
    keepReplayTiming(copy);
    QMediaItemsIdentifier identifier;
    const QSharedPointer<MediaItemAtomic> &item = cell ? cell->getMediaItem() : QSharedPointer<MediaItemAtomic>();
    if (item && item->stream)
        identifier.addStream(int(item->stream->getId()));
    else if (item && item->mapImage)
        // A map cell has no stream: the replay names the map where it stands now.
        identifier.addMapImage(int(item->mapImage->getId()), item->mapImage->getCurrentPosition());
    // Set even when the cell has neither stream nor map; the identifier is then empty.
    copy.setMediaItemsIdentifier(identifier);
    return copy;
}

// Shows the cell alone whatever is visible now; toggling back is left to toggleMaximizedCell. The
// lookup falls back to the main grid for a cell it does not find.
void QMediaItemManager::maximizeCell(QAbstractMediaViewController *cell, const QPlayStreamsParams &request)
{
    if (!cell)
        return;
    int position = 0;
    QMediaGridViewController *grid = findGridOfViewController(cell, &position);
    if (!grid)
        return;
    // With fewer than two items there is nothing to hide, so the layout stays and the grid's items
    // are just stopped and played again.
    if (grid->getMediaItemCount() < 2) {
        QPlayStreamsParams copy(request);
        copy.setNewStreams(false);
        copy.setGridIdentifier(grid->getGridIndex());
        stopGrid(KeepContents, nullptr, grid->getGridIndex());
        playStreams(copy);
        return;
    }
    showCellAlone(cell, grid, request);
}

// Resizes first and decides about streams afterwards, because the comparison and the replay depend
// on the cell's new size. Three paths follow: a server stream sized by the cell, live play and
// recorded play.
void QMediaItemManager::showCellAlone(QAbstractMediaViewController *cell, QMediaGridViewController *grid,
                                      const QPlayStreamsParams &request)
{
    const int gridId = grid->getGridIndex();
    const QMediaGridViewDescription tiny = tinyModeDescription();
    // Must stay ahead of the stream decisions below: earlier, they would be made for the cell's
    // old size.
    grid->showSingleCell(cell->getMediaView());
    if (mainWindow)
        mainWindow->updateMiniModeGeometry(1, tiny);

    // The server produces this stream for a given size, so it cannot be kept: the grid stops and
    // the cell alone is requested again.
    if (cell->getViewType() == StreamCellType && sizesServerStream(streamOf(cell))) {
        stopGrid(KeepContents, nullptr, gridId);
        replayGridAfterResize(maximizeReplayRequest(cell, gridId, request));
        return;
    }
    if (cell->getViewType() == MapCellType) {
        const QSharedPointer<MediaItemAtomic> &item = cell->getMediaItem();
        // The map goes into the grid's history with its present position, as the last history
        // entry is what getShownItemsIdentifier reports for the main grid.
        if (item && item->mapImage) {
            QMediaItemsIdentifier identifier;
            identifier.addMapImage(int(item->mapImage->getId()), item->mapImage->getCurrentPosition());
            grid->addToHistory(identifier);
        }
    }
    if (live.load()) {
        const QPlayStreamsParams replay = maximizeReplayRequest(cell, gridId, request);
        // Asked before anything stops, with the cell's new size.
        const bool changes = cell->getViewType() == StreamCellType && cell->hasAcquisition() &&
                             (hasFailedAcquisition(cell) || cellStreamChanges(cell, replay, false, true));
        // The cell's own grid: a cell of the search player or of a detached
        // window must not stop the main grid's streams. The hidden cells
        // stop; the cell shown alone keeps its stream unless it changes, and
        // then keeps its picture until the new stream's first key picture.
        if (changes)
            wall->holdCell(qobject_cast<QStreamViewController *>(cell));
        // With four live cells and no change, KeepVisible spares the one shown and the three
        // hidden ones stop. With a change that flag is left out, so all four stop and the replay
        // below starts the shown one.
        stopGrid(changes ? KeepContents : KeepContents | KeepVisible, nullptr, gridId);
        // A cell reached by the previous and next steps was hidden and lost
        // its stream: it gets a fresh one rather than staying black.
        if (!cell->hasAcquisition() && cell->getViewType() == StreamCellType)
            replayGrid(replay);
    } else {
        // A recorded play stops as a whole and restarts with this cell only, from the time
        // keepReplayTiming puts in the request.
        stopGrid(KeepContents, nullptr, gridId);
        replayGridAfterResize(maximizeReplayRequest(cell, gridId, request));
    }
    if (syncThreadStarted)
        scheduleSynchronization();
    // Mini mode has its own layout and takes precedence over a mosaic pattern.
    if (mainWindow && mainWindow->isMiniMode()) {
        grid->setGridDescription(true, tiny);
    } else if (grid->getPatternId() > 0) {
        // A pattern id may no longer resolve to a pattern; the grid's description is then left as
        // it is.
        if (const QSharedPointer<MosaicPattern> pattern = MosaicPattern::createById(grid->getPatternId())) {
            QMediaGridViewDescription description(PatternLayout);
            description.setPattern(pattern);
            grid->setGridDescription(false, description);
        }
    }
}

// Counterpart of showCellAlone. The cells are shown before any stream is compared, so that the
// cell that was alone is judged by its reduced size.
void QMediaItemManager::restoreAllCells(QAbstractMediaViewController *cell, QMediaGridViewController *grid,
                                        const QPlayStreamsParams &request)
{
    const int gridId = grid->getGridIndex();
    if (mainWindow)
        mainWindow->updateMiniModeGeometry(grid->getCellCount(), tinyModeDescription());
    grid->showAllCells();
    QPlayStreamsParams copy(request);
    copy.setNewStreams(false);
    copy.setGridIdentifier(gridId);
    keepReplayTiming(copy);
    // A stream sized by the server has to be asked for again at the smaller size, so the whole
    // grid is stopped and played.
    if (cell->getViewType() == StreamCellType && sizesServerStream(streamOf(cell))) {
        stopGrid(KeepContents, nullptr, gridId);
        playStreams(copy);
        return;
    }
    // The hidden cells start again; the cell that was alone keeps its stream
    // unless the one it would play for its new size differs.
    if (cell->getViewType() == StreamCellType && cell->hasAcquisition() &&
        (hasFailedAcquisition(cell) || cellStreamChanges(cell, copy, false, true)))
        stopCells({cell}, gridId);
    // Runs after the possible stopCells above, so a cell stopped because its stream changes is
    // started again together with the hidden ones.
    replayGrid(copy);
}

// With toggle set, a cell already alone brings the others back. Without it the cell is shown alone
// in either state.
void QMediaItemManager::toggleMaximizedCell(QAbstractMediaViewController *cell, bool toggle,
                                            const QPlayStreamsParams &request)
{
    if (!cell)
        return;
    int position = 0;
    QMediaGridViewController *grid = findGridOfViewController(cell, &position);
    if (!grid)
        return;
    if (grid->getMediaItemCount() < 2) {
        maximizeCell(cell, request);
        return;
    }
    if (grid->areAllCellsVisible() || !toggle)
        showCellAlone(cell, grid, request);
    else
        restoreAllCells(cell, grid, request);
}

// Looks in the main grid for the lowest position showing the stream. Streams are matched by id, so
// another object for the same device is found too; without a match nothing happens.
void QMediaItemManager::maximizeStreamCell(const QSharedPointer<NamedStreamDevice> &stream,
                                           const QPlayStreamsParams &request)
{
    QMediaGridViewController *grid = getGridController(MainGrid);
    if (!grid || !stream)
        return;
    const QMediaGridViewController::ControllerTable &table = grid->getMediaViewControllers();
    for (int position : sortedPositions(table)) {
        const QSharedPointer<QAbstractMediaViewController> &cell = table.value(position);
        if (!cell || cell->getViewType() != StreamCellType)
            continue;
        const QSharedPointer<NamedStreamDevice> shown = streamOf(cell.data());
        if (shown && shown->getId() == stream->getId()) {
            maximizeCell(cell.data(), request);
            return;
        }
    }
}

void QMediaItemManager::maximizePreviousCell(int grid)
{
    stepMaximizedCell(grid, false);
}

void QMediaItemManager::maximizeNextCell(int grid)
{
    stepMaximizedCell(grid, true);
}

// Moves the single view to the neighbouring cell, wrapping at both ends. It does nothing while all
// cells are visible, since there is no cell to step from.
void QMediaItemManager::stepMaximizedCell(int gridId, bool next)
{
    QMediaGridViewController *grid = getGridController(gridId);
    if (!grid || grid->getMediaItemCount() < 2 || grid->areAllCellsVisible())
        return;
    const QMediaGridViewController::ControllerTable &table = grid->getMediaViewControllers();
    const int size = int(table.size());
    int shown = -1;
    // Positions are walked from 0 to size - 1, and the first cell whose view is not hidden counts
    // as the one shown.
    for (int position = 0; position < size; ++position) {
        const QSharedPointer<QAbstractMediaViewController> cell = table.value(position);
        // The widget's own flag: the grid may sit in a window not shown yet.
        if (cell && cell->getMediaView() && !cell->getMediaView()->isHidden()) {
            shown = position;
            break;
        }
    }
    if (shown < 0)
        return;
    // With four cells, next from 3 gives 4 and wraps to 0; previous from 0 gives -1 and wraps to
    // 3.
    int target = next ? shown + 1 : shown - 1;
    if (target < 0)
        target = size - 1;
    if (target >= size)
        target = 0;
    const QSharedPointer<QAbstractMediaViewController> cell = table.value(target);
    // A position without a cell ends the step; it does not go on to the one after.
    if (!cell)
        return;
    QPlayStreamsParams request(false, false);
    if (cell->getViewType() == StreamCellType)
        request.setNewStreams(false);
    maximizeCell(cell.data(), request);
}
