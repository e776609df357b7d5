// Detached windows of the media item manager: the window groups that open
// them, their replays with a common time bar, the windows' full-screen and
// geometry commands, the close of one window and of all of them, and the
// reload of the main grid.
#include "gui/media/QMediaItemManager.h"

#include "app/texts/TsHelper.h"
#include "devices/server/ModelController.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/MediaPreferences.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemWindowController.h"
#include "gui/stream/QStreamCtrlView.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/WindowGroup.h"
#include "toolkit/core/Log.h"

#include <QAction>

#include <algorithm>

namespace
{

// Wraps one stream as a list of media items, so that it takes the same startPlay() path as the
// items of a mosaic.
QSharedPointer<MediaItemAtomicList> oneStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();
    streams->append(stream);
    return MediaItemAtomicList::createFromStreams(streams);
}

// Built at the first use and then shared by all managers that have no presenter of their own set.
QWindowGroupPresenter &defaultWindowGroupPresenter()
{
    static QWindowGroupPresenter presenter;
    return presenter;
}

} // namespace

// Only the pointer is kept, so the presenter has to live as long as it is set. Null brings back
// the default one.
void QMediaItemManager::setWindowGroupPresenter(QWindowGroupPresenter *newPresenter)
{
    windowGroupPresenter = newPresenter;
}

// Applies to windows opened from now on, as openWindow() hands the values over once; windows
// already open keep theirs.
void QMediaItemManager::setWindowIntervals(int placementMs, int saveMs)
{
    windowPlacementMs = placementMs;
    windowSaveMs = saveMs;
}

// Files the new window and its grid controller under the same number, which is returned. Both
// tables have to stay in step: the closing methods look up one and take the entry out of the
// other.
int QMediaItemManager::openWindow(const QSharedPointer<WindowGroupItem> &item)
{
    QSharedPointer<QMediaItemWindowController> window = QMediaItemWindowController::create(mainWindow, item, this);
    window->setIntervals(windowPlacementMs, windowSaveMs);
    const int grid = window->getGridIndex();
    // The table holds a plain pointer, so whoever takes the entry out also deletes the controller.
    grids.insert(grid, new QMediaGridViewController(window->getWindow()->getMediaGridView(), mainWindow));
    windows.insert(grid, window);
    return grid;
}

// Replays a window whose size has changed. A window without a grid content is left alone.
void QMediaItemManager::replayWindow(QMediaItemWindowController *window)
{
    if (!window)
        return;
    const int grid = window->getGridIndex();
    const QSharedPointer<MediaItemAtomicList> items = getMediaItems(grid);
    if (!items)
        return;
    QPlayStreamsParams request(false, true);
    request.setGridIdentifier(grid);
    request.setNewStreams(false);
    // Dragging the size is an automatic trigger for the stream policy; a
    // window maximised or made full screen is the operator's choice and
    // decides at once.
    const QWidget *widget = window->getWindow();
    // True for a window at an ordinary size, and also when there is no widget to ask. A maximised
    // window gives false.
    const bool automatic = !(widget && (widget->isMaximized() || widget->isFullScreen()));
    // Only the cells whose stream follows the new size restart (a recording
    // server's stream sized by the cell, a camera whose variant changes).
    stopCells(cellsWhoseStreamChanges(grid, request, automatic, true), grid);
    // The same flag chose the cells stopped just before, so the replay's mode has to follow it
    // too: Resize for a dragged size, KeepAcquisitions for the operator's choice.
    replayGridWith(request, automatic ? Resize : KeepAcquisitions);
}

// Sends one request to every open window, in ascending grid number. The items are built anew from
// each window's group entry and not read from its grid.
void QMediaItemManager::replayWindows(const QPlayStreamsParams &request)
{
    QList<int> ids = windows.keys();
    std::sort(ids.begin(), ids.end());
    for (int grid : std::as_const(ids)) {
        const QSharedPointer<QMediaItemWindowController> window = windows.value(grid);
        const QSharedPointer<WindowGroupItem> entry = window ? window->getWindowGroupItem() : nullptr;
        if (!entry)
            continue;
        // Copied for each window, because the grid identifier differs and the caller's request
        // must stay unchanged.
        QPlayStreamsParams copy(request);
        copy.setGridIdentifier(grid);
        QSharedPointer<MediaItemAtomicList> items;
        if (entry->getStream()) {
            items = oneStream(entry->getStream());
        } else if (entry->getMosaic()) {
            // The window's grid already exists here, so its pattern is set directly before the
            // play. playWindowEntry() has to send it with the request instead.
            setGridPatternId(grid, entry->getMosaic()->getPatternId());
            items = ModelController::mosaicMediaItems(entry->getMosaic());
        } else if (entry->getCycle()) {
            // The entry the window shows: its place in the rank-sorted entries.
            const CycleStreamDeviceItem *shown = cycleItemAt(entry->getCycle(), window->getCycleRank());
            // When the cycle has no entry at the window's place, the items stay null and the
            // window is not replayed.
            if (shown && shown->getItemType() == CycleStreamDeviceItem::ItemTypeStream) {
                items = oneStream(shown->getStream());
            } else if (shown && shown->getItemType() == CycleStreamDeviceItem::ItemTypeMosaic) {
                setGridPatternId(grid, shown->getMosaic()->getPatternId());
                items = ModelController::mosaicMediaItems(shown->getMosaic());
            }
        }
        // A map window shows no time: it is not replayed.
        if (items)
            startPlay(items, copy, 0);
    }
}

// Opens a group's entries by rank. With a common time bar the first entry goes to the main grid
// and the others to windows: three entries give one main grid play and two windows. Without it all
// three get a window.
void QMediaItemManager::playWindowGroup(const QSharedPointer<WindowGroup> &group)
{
    QString error;
    setGridPatternId(MainGrid, 0);
    windowGroup = group;
    bool common = false;
    if (!group || group->getItems().isEmpty()) {
        error = tr("Window group has no item.");
    } else {
        if (!windows.isEmpty()) {
            // Asked only when windows are open. A refusal leaves them as they are and starts none
            // of the new entries.
            QWindowGroupPresenter &ask = windowGroupPresenter ? *windowGroupPresenter : defaultWindowGroupPresenter();
            if (!ask.confirmCloseWindows(tr("Close displayed windows"),
                                         tr("Starting new multi screens view will close all previously displayed "
                                            "windows.\n Do you want to continue?")))
                return;
            // Has to come before the first new entry, because it closes every window found in the
            // table.
            stopWindowGroup();
        }
        WindowGroupItemList entries = group->getItems();
        // Sorts a copy, so the group keeps its own order. Being stable, it leaves entries of equal
        // rank as listed: ranks 2, 1, 1 play as the two entries of rank 1 in list order, then the
        // one of rank 2.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const QSharedPointer<WindowGroupItem> &a, const QSharedPointer<WindowGroupItem> &b) {
                             return WindowGroupItem::rankLessThan(a, b);
                         });
        common = MediaPreferences::readTimeBarCommon();
        bool first = true;
        for (const QSharedPointer<WindowGroupItem> &entry : std::as_const(entries)) {
            // Skipped before the first flag is cleared, so the main grid goes to the first entry
            // that is really there.
            if (!entry)
                continue;
            if (first && common) {
                playMainGridEntry(entry);
            } else {
                QString text;
                // A failing entry does not stop the loop. The others still open, and the last
                // error text is the one shown at the end.
                if (!playWindowEntry(entry, &text))
                    error = text;
            }
            first = false;
        }
    }
    if (!error.isEmpty()) {
        TkCore::logWarning("[GUI] Window group: %s", qPrintable(error));
        presenter->showCritical(mainWindow, TsHelper::getErrorDialogTitle(), error);
    } else if (common && mainWindow && mainWindow->getApplicationActions()) {
        // Reached only when no entry failed and the time bar is common. The action may be missing,
        // so it is tested before use.
        if (QAction *mediaList = mainWindow->getApplicationActions()->getActionViewMediaList())
            mediaList->setChecked(false);
    }
}

// Plays an entry in the main grid, with no window and no error result. An entry with none of the
// four contents starts nothing.
void QMediaItemManager::playMainGridEntry(const QSharedPointer<WindowGroupItem> &entry)
{
    QPlayStreamsParams request(true, false);
    if (entry->getStream()) {
        // A single stream needs the pattern put back to 0, since a mosaic played earlier may have
        // left its own. The mosaic branch sends its pattern with the request.
        setGridPatternId(MainGrid, 0);
        startPlay(oneStream(entry->getStream()), request, 0);
    } else if (entry->getMosaic()) {
        request.setPatternId(entry->getMosaic()->getPatternId());
        startPlay(ModelController::mosaicMediaItems(entry->getMosaic()), request, 0);
    } else if (entry->getCycle()) {
        startCycle(entry->getCycle());
    } else if (entry->getMapImage()) {
        playMapImage(entry->getMapImage());
    }
}

// Plays an entry in a window of its own. The request carries the entry and an identifier of what
// it shows. The error text is written only when the result is false, and in those cases no play
// was started.
bool QMediaItemManager::playWindowEntry(const QSharedPointer<WindowGroupItem> &entry, QString *error)
{
    QPlayStreamsParams request(true, false);
    request.setWindowGroupItem(true, entry);
    QMediaItemsIdentifier identifier;
    if (entry->getStream()) {
        identifier.addStream(int(entry->getStream()->getId()));
        request.setMediaItemsIdentifier(identifier);
        startPlay(oneStream(entry->getStream()), request, 0);
        return true;
    }
    if (const QSharedPointer<MosaicMedia> &mosaic = entry->getMosaic()) {
        request.setPatternId(mosaic->getPatternId());
        identifier.addMosaic(int(mosaic->getId()), mosaic->getMapPositions());
        request.setMediaItemsIdentifier(identifier);
        startPlay(ModelController::mosaicMediaItems(mosaic), request, 0);
        return true;
    }
    if (const QSharedPointer<CycleStreamDevice> &entryCycle = entry->getCycle()) {
        // Places in a cycle count from 1, so this is the first entry. Only that one is played
        // here, while the identifier names the whole cycle.
        const CycleStreamDeviceItem *firstItem = cycleItemAt(entryCycle, 1);
        if (!firstItem) {
            *error = tr("Cycle has no item.");
            return false;
        }
        request.setFromCycle(true);
        identifier.addCycle(int(entryCycle->getId()));
        request.setMediaItemsIdentifier(identifier);
        if (firstItem->getItemType() == CycleStreamDeviceItem::ItemTypeStream) {
            startPlay(oneStream(firstItem->getStream()), request, 0);
            return true;
        }
        if (firstItem->getItemType() == CycleStreamDeviceItem::ItemTypeMosaic) {
            // The window's grid exists only once the play opens it.
            request.setPatternId(firstItem->getMosaic()->getPatternId());
            startPlay(ModelController::mosaicMediaItems(firstItem->getMosaic()), request, 0);
            return true;
        }
        *error = tr("Unknown type item in cycle.");
        return false;
    }
    // The last kind of content tested. The map goes into a list of its own, and its identifier
    // carries the current position as well as the number.
    if (const QSharedPointer<MapImage> &map = entry->getMapImage()) {
        auto items = MediaItemAtomicList::create();
        items->addMapImage(map);
        identifier.addMapImage(int(map->getId()), map->getCurrentPosition());
        request.setMediaItemsIdentifier(identifier);
        startPlay(items, request, 0);
        return true;
    }
    *error = tr("An item in window group is unknown.");
    return false;
}

// Closes all windows of the group. The numbers are copied first, because the loop removes entries
// from the table it would otherwise be walking.
void QMediaItemManager::stopWindowGroup()
{
    QList<int> ids = windows.keys();
    std::sort(ids.begin(), ids.end());
    for (int grid : std::as_const(ids)) {
        // This reference keeps the window alive once its table entry is removed, so that it can
        // still be closed below.
        const QSharedPointer<QMediaItemWindowController> window = windows.value(grid);
        stopGrid(KeepContents, nullptr, grid);
        // Out of the manager first: the window's close handler then only saves its place.
        windows.remove(grid);
        QMediaGridViewController *controller = grids.take(grid);
        if (window)
            window->close();
        // Deleted only after the window has closed, and its cells are cleared before it. The grid
        // is already out of the table, so no lookup finds the controller meanwhile.
        if (controller) {
            controller->clearMediaViewControllers();
            delete controller;
        }
    }
}

// Releases a single window that is being closed. When stopWindowGroup() closes it, the number has
// already left the table and this returns at once, so the grid is not stopped or freed twice.
void QMediaItemManager::releaseClosedWindow(int grid)
{
    const QSharedPointer<QMediaItemWindowController> window = windows.value(grid);
    if (!window)
        return;
    // Stopped while the grid is still in the table, since stopGrid() is given only its number.
    stopGrid(KeepContents, nullptr, grid);
    windows.remove(grid);
    if (QMediaGridViewController *controller = grids.take(grid)) {
        // The current grid must not go on naming one that was just taken out, so it falls back to
        // the main grid.
        if (currentGridId == grid)
            currentGridId = MainGrid;
        // Still inside the window's close event: its cells go after it.
        controller->deleteLater();
    }
}

// Frees the window grids without stopping their plays here and without calling close() on the
// windows.
void QMediaItemManager::deleteWindows()
{
    // Every window grid, also one whose window already left the table.
    QList<int> ids = grids.keys();
    // A copy of the keys, so taking grids out inside the loop does not disturb it.
    for (int grid : std::as_const(ids)) {
        // Numbers below the first window grid, the main grid among them, are not windows and stay.
        if (grid < FirstWindowGrid)
            continue;
        if (QMediaGridViewController *controller = grids.take(grid)) {
            controller->clearMediaViewControllers();
            delete controller;
        }
    }
    // Comes last: the manager's references to the windows are dropped only after their grid
    // controllers are deleted.
    windows.clear();
}

// Goes by ascending grid number, so the windows change in the same order on every call.
void QMediaItemManager::setWindowsFullScreen(bool fullScreen)
{
    QList<int> ids = windows.keys();
    std::sort(ids.begin(), ids.end());
    for (int grid : std::as_const(ids))
        if (const QSharedPointer<QMediaItemWindowController> window = windows.value(grid))
            window->setFullScreen(fullScreen);
}

// Has each window apply its geometry again, in the same ascending order.
void QMediaItemManager::restoreWindowsGeometry()
{
    QList<int> ids = windows.keys();
    std::sort(ids.begin(), ids.end());
    for (int grid : std::as_const(ids))
        if (const QSharedPointer<QMediaItemWindowController> window = windows.value(grid))
            window->applyGeometry(false, false);
}

// Stops the main grid and plays its present items again in the state the manager is in: direction,
// live or replay, playing or paused, cycle or not. Window grids are not touched, and in file mode
// nothing happens.
void QMediaItemManager::reloadStreams()
{
    if (fileMode)
        return;
    stopGrid(KeepContents | KeepSizeIndependent | KeepCycle, nullptr, MainGrid);
    QPlayStreamsParams request(false, false);
    request.setBackward(backward);
    // A replay goes on from the time of the current image; live play gets no start time. A replay
    // paused at 10:15:00 is thus asked for one image at 10:15:00.
    if (!live.load())
        request.setStartTime(currentImageTime());
    if (!playing.load())
        request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    // Marks the play as part of the running cycle, which the stop above was told to keep.
    if (cycleRunning)
        request.setFromCycle(true);
    QPlayStreamsParams copy(request);
    // These are the items the grid already has, so they are not announced as new streams.
    copy.setNewStreams(false);
    copy.setFileMode(fileMode);
    copy.setFilePassword(filePassword);
    // A main grid without items is only stopped; there is nothing to start again.
    if (const QSharedPointer<MediaItemAtomicList> items = getMediaItems(MainGrid))
        startPlay(items, copy, KeepAcquisitions);
}
