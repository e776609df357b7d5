// Play state, current cell and grid services of the media item manager.
#include "gui/media/QMediaItemManager.h"

#include "app/events/StreamEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/MediaPreferences.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/WindowGroup.h"
#include "services/threads/ServerSyncThread.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "support/TkQtConversions.h"

#include <QListWidget>
#include <QMutexLocker>

#include <algorithm>

namespace
{

// Main window play state shown while grid 0 is paused.
constexpr int PausedPlayState = 2;
constexpr int LowestQualityProfile = 3;
constexpr int HighestQualityProfile = 2;
// Image quality that setStreamProfileMode applies together with profile mode 3.
constexpr int LowestQuality = 15;

// The cell positions of a grid in ascending order: the order of its table.
QList<int> cellPositions(const QMediaGridViewController::ControllerTable &table)
{
    QList<int> positions = table.keys();
    std::sort(positions.begin(), positions.end());
    return positions;
}

// Differ when the texts differ or when exactly one of them is null.
bool fileReferenceChanged(const TkCore::String &last, const TkCore::String &current)
{
    if (last.isNull() != current.isNull())
        return true;
    return last != current;
}

} // namespace

// Construction --------------------------------------------------------------

void QMediaItemManager::init(QWindowMain *window)
{
    mainWindow = window;
    // The control view may be null from here on, so the methods below test it before use.
    streamCtrlView = window ? window->getStreamCtrlView() : nullptr;
    if (streamCtrlView)
        streamCtrlView->setVolumeEnabled(soundEnabled.load());
    if (window && window->getMediaGridView() && !mainGrid) {
        mainGrid = new QMediaGridViewController(window->getMediaGridView(), window);
        grids.insert(MainGrid, mainGrid);
    }
    // The search panel's player gets its own grid number, so its cells can be stopped and replayed
    // without touching the main grid.
    if (window && window->getSearchPanelView() && window->getSearchPanelView()->getEventPlayerGridView() &&
        !searchPlayerGrid) {
        searchPlayerGrid = new QMediaGridViewController(window->getSearchPanelView()->getEventPlayerGridView(), window);
        grids.insert(SearchPlayerGrid, searchPlayerGrid);
    }
    QTimeBar *timeBar = streamCtrlView ? streamCtrlView->getTimeBar() : nullptr;
    if (timeBar)
        connect(timeBar, &QTimeBar::displayChanged, this, &QMediaItemManager::scheduleSynchronizationForDisplay,
                Qt::UniqueConnection);
    connect(&cycleTimer, &QTimer::timeout, this, qOverload<>(&QMediaItemManager::playNextCycleItem),
            Qt::UniqueConnection);
    connect(&errorMessageTimer, &QTimer::timeout, this, &QMediaItemManager::clearErrorInfoMessage,
            Qt::UniqueConnection);
    connect(&plateLockTimer, &QTimer::timeout, this, &QMediaItemManager::unlockPlateOverview, Qt::UniqueConnection);
    // Both timers end a temporary state, an error text or a plate lock, and must fire once per
    // start.
    errorMessageTimer.setSingleShot(true);
    plateLockTimer.setSingleShot(true);

    // Without preferences the current mode is applied again, so its effect on the quality still
    // takes place.
    int mode = profileMode;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        mode = preferences->getStreamProfileMode();
        preferences->unlock();
    }
    // Called after the preferences are unlocked; it works on the copied value.
    setStreamProfileMode(mode);

    if (timeBar)
        timeBar->setAutoFollowCursor(true);
    if (!registeredServices) {
        QApplicationGUIManagers::setMediaPlaybackServices(this);
        registeredServices = true;
    }
}

// Play-state flags ----------------------------------------------------------

bool QMediaItemManager::isLiveMode() const
{
    return live.load();
}

void QMediaItemManager::setLiveMode(bool value)
{
    live.store(value);
}

// Stores the flag and swaps the icon; it starts or stops no stream. The button shows what a click
// would do next: pause while playing, play while paused.
void QMediaItemManager::setPlaying(bool value)
{
    playing.store(value);
    if (streamCtrlView) {
        if (value)
            streamCtrlView->setPauseIcon();
        else
            streamCtrlView->setPlayIcon();
    }
}

bool QMediaItemManager::isBackward() const
{
    return backward;
}

// Choosing a direction drops any speed factor, so play in the new direction starts without one.
void QMediaItemManager::setDirection(bool value)
{
    speedFactor = 0;
    backward = value;
    if (streamCtrlView)
        streamCtrlView->setPlayForward(!value);
}

// Computes the factor and direction but replays nothing itself. Playing forward from factor 0,
// repeated calls give 2, 4, 8 and so on until MaxSpeedFactor is reached.
void QMediaItemManager::speedUp(bool towardsBackward)
{
    if (towardsBackward == backward) {
        if (speedFactor <= 0)
            speedFactor = 2;
        else if (speedFactor < MaxSpeedFactor)
            speedFactor *= 2;
        return;
    }
    // Changing direction does not carry the old factor over: from forward at 8, a backward request
    // gives factor 1, and the next backward one gives 2.
    backward = towardsBackward;
    speedFactor = towardsBackward ? 1 : 2;
}

int QMediaItemManager::getSpeedFactor() const
{
    return speedFactor;
}

bool QMediaItemManager::isCycleRunning() const
{
    return cycleRunning;
}

void QMediaItemManager::setCycleRunning(bool running)
{
    cycleRunning = running;
}

bool QMediaItemManager::isFilePlayback() const
{
    return fileMode;
}

void QMediaItemManager::setFilePlayback(bool value)
{
    fileMode = value;
    // The password and the signature state belong to the file being played, so they are dropped
    // when file playback ends.
    if (!value) {
        filePassword.clear();
        clearFileSignature();
    }
}

QString QMediaItemManager::getFilePassword() const
{
    return filePassword;
}

void QMediaItemManager::setFilePassword(const QString &password)
{
    filePassword = password;
}

int QMediaItemManager::getStreamProfileMode() const
{
    return profileMode;
}

// Mode 3 also writes the image quality: it becomes 15. Other modes leave the quality as it stands.
void QMediaItemManager::setStreamProfileMode(int mode)
{
    profileMode = mode;
    if (mode == LowestQualityProfile)
        quality = LowestQuality;
}

int QMediaItemManager::getImageQuality() const
{
    return quality;
}

void QMediaItemManager::setImageQuality(int value)
{
    quality = value;
}

// Time of the picture the control view shows, used to resume a recorded play where it stands.
// Without a control view a default-constructed time is returned.
QPlayStreamsTime QMediaItemManager::currentImageTime() const
{
    QPlayStreamsTime time;
    if (streamCtrlView) {
        // The microseconds pass through a local int because the view fills them in by reference.
        int microseconds = 0;
        streamCtrlView->getCurrentImageTime(time.seconds, microseconds);
        time.microseconds = microseconds;
    }
    return time;
}

// The new state is stored and shown first, then the main grid is stopped and played again with it.
void QMediaItemManager::toggleVolume()
{
    const bool enabled = !soundEnabled.load();
    soundEnabled.store(enabled);
    if (streamCtrlView)
        streamCtrlView->setVolumeEnabled(enabled);
    replayStreams();
}

// Pausing stops the main grid but keeps its contents, so the last pictures stay. Resuming plays
// again, for a recorded play from the time of the picture shown.
void QMediaItemManager::togglePause()
{
    // First: the play below configures its streams with the factor.
    speedFactor = 0;
    if (playing.load()) {
        setPlaying(false);
        stopGrid(KeepContents, nullptr, MainGrid);
        // When windows share the time bar, a pause applies to the detached windows too, and their
        // grids are stopped in ascending order.
        if (MediaPreferences::readTimeBarCommon()) {
            QList<int> windowGrids = windows.keys();
            std::sort(windowGrids.begin(), windowGrids.end());
            for (int grid : std::as_const(windowGrids))
                stopGrid(KeepContents, nullptr, grid);
        }
        if (mainWindow)
            mainWindow->setPlayState(PausedPlayState);
    } else {
        QPlayStreamsParams request(false, false);
        // The flag must be set before playStreams: other code here reads a false value as a
        // request for one picture only.
        setPlaying(true);
        // Live play gets no start time; it resumes with the present picture and not where it was
        // paused.
        if (!live.load())
            request.setStartTime(currentImageTime());
        playStreams(request);
    }
}

// Restarts the main grid in its present state: same time for a recorded play, one picture if
// paused, and marked as part of the cycle if one runs.
void QMediaItemManager::replayStreams()
{
    stopGrid(KeepContents, nullptr, MainGrid);
    QPlayStreamsParams request(false, false);
    request.setNewStreams(false);
    if (!live.load())
        request.setStartTime(currentImageTime());
    if (!playing.load())
        request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    // Marks the request as coming from the cycle while one is running.
    if (cycleRunning)
        request.setFromCycle(true);
    playStreams(request);
}

// Applies a change of the adaptive preference to live grids with as few restarts as possible: per
// grid it collects the cells whose stream would differ, stops those and replays.
void QMediaItemManager::applyAdaptivePreference()
{
    // A recorded play sizes its streams by the cell whatever the preference.
    if (!live.load() || fileMode) {
        replayStreams();
        return;
    }
    const bool adaptive = adaptivePreference();
    QList<int> ids = grids.keys();
    // Grids are handled in ascending number, since the hash has no order of its own.
    std::sort(ids.begin(), ids.end());
    for (int id : std::as_const(ids)) {
        QMediaGridViewController *controller = grids.value(id);
        if (!controller)
            continue;
        QPlayStreamsParams request(false, false);
        request.setNewStreams(false);
        request.setGridIdentifier(id);
        applyPlayState(request);
        if (cycleRunning && id == MainGrid)
            request.setFromCycle(true);
        // Both tables are copies, so the loop works on a fixed state. A grid without an entry
        // gives an empty hash, and with the preference off none of its cells then changes.
        const QHash<int, PlayedCellStream> played = playedCellStreams.value(id);
        const QMediaGridViewController::ControllerTable table = controller->getMediaViewControllers();
        QList<int> positions = table.keys();
        std::sort(positions.begin(), positions.end());
        CellList changing;
        for (int position : std::as_const(positions)) {
            QAbstractMediaViewController *cell = table.value(position).data();
            const QSharedPointer<MediaItemAtomic> item =
                cell ? cell->getMediaItem() : QSharedPointer<MediaItemAtomic>();
            // A cell without a stream playing (hidden, stopped) chooses when it plays next.
            if (!item || !item->stream || !cell->hasAcquisition() || isRecordingServerStream(item->stream))
                continue;
            bool changes = false;
            if (adaptive) {
                changes = cellStreamChanges(cell, request, false, false);
            } else {
                // Turned off: a cell on another variant goes back to its configured stream.
                const auto it = played.constFind(position);
                // The record counts only if it is for the stream the cell shows now; an entry left
                // from another stream at this position is ignored.
                changes = it != played.cend() && it->streamId == item->stream->getId() && it->adapted;
            }
            if (changes)
                changing.append(cell);
        }
        // A grid where nothing changes is neither stopped nor replayed, so its pictures run on
        // without a break.
        if (changing.isEmpty())
            continue;
        // The third argument is true only when the preference was turned off. The stop must come
        // before the replay, which gives the stopped cells their new stream.
        stopCells(changing, id, !adaptive);
        replayGrid(request);
    }
}

// Differs from keepReplayTiming: for a recorded play the start time is overwritten even if the
// request already has one.
void QMediaItemManager::applyPlayState(QPlayStreamsParams &request)
{
    if (!live.load())
        request.setStartTime(currentImageTime());
    if (!playing.load())
        request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    if (backward)
        request.setBackward(true);
}

bool QMediaItemManager::isSmartStreamEnabled(const QSharedPointer<NamedStreamDevice> &stream) const
{
    // A camera reached directly plays one stream whatever the cell's size,
    // unless the preference lets it choose among its variants.
    return mayFollowCellSize(stream, true);
}

// Returns a copy made while the mutex is held. What it holds is the file reference last passed to
// updateContentInfos, not that method's signature argument.
TkCore::String QMediaItemManager::getFileSignature() const
{
    QMutexLocker locker(&fileSignatureMutex);
    return fileSignature;
}

// After this the stored reference is null, so the next non-null reference counts as changed, even
// for the same file.
void QMediaItemManager::clearFileSignature()
{
    QMutexLocker locker(&fileSignatureMutex);
    fileSignature = TkCore::String();
}

// Messages, locks and timers -------------------------------------------------

void QMediaItemManager::showErrorInfoMessage(const QString &text)
{
    if (errorMessageShown)
        return;
    errorMessageShown = true;
    if (streamCtrlView)
        streamCtrlView->setErrorText(text);
    errorMessageTimer.setSingleShot(true);
    errorMessageTimer.start(errorMessageMs);
}

// Runs on the timeout and can also be called earlier; stopping the timer keeps a pending timeout
// from firing afterwards.
void QMediaItemManager::clearErrorInfoMessage()
{
    errorMessageTimer.stop();
    errorMessageShown = false;
    if (streamCtrlView)
        streamCtrlView->setErrorText(QString());
}

// Locks for plateLockMs. A call while already locked returns early, so repeated calls do not
// extend the lock: it ends the set time after the first one.
void QMediaItemManager::lockPlateOverview()
{
    {
        // The mutex covers the flag alone and is released before the timer is started.
        QMutexLocker locker(&plateOverviewMutex);
        if (plateOverviewLocked)
            return;
        plateOverviewLocked = true;
    }
    plateLockTimer.setSingleShot(true);
    plateLockTimer.start(plateLockMs);
}

void QMediaItemManager::unlockPlateOverview()
{
    QMutexLocker locker(&plateOverviewMutex);
    plateOverviewLocked = false;
}

void QMediaItemManager::startMediaInfosTimer()
{
    mediaItemInfosTimer.start();
}

void QMediaItemManager::stopMediaInfosTimer()
{
    mediaItemInfosTimer.stop();
}

// A timer already running keeps its old interval; new values count from the next message or lock.
void QMediaItemManager::setMessageIntervals(int errorMs, int plateMs)
{
    errorMessageMs = errorMs;
    plateLockMs = plateMs;
}

void QMediaItemManager::onTimerMediaItemInfosTimeout()
{
    for (QMediaGridViewController *grid : std::as_const(grids)) {
        // Grids are given the timer's nominal interval, not a measured time.
        if (grid)
            grid->updateMediaInfos(mediaItemInfosTimer.interval());
    }
}

// Lookups by grid number -------------------------------------------------------

QMediaGridViewController *QMediaItemManager::getGridController(int grid) const
{
    return grids.value(grid, nullptr);
}

// Names what is on screen by its largest unit: a running cycle first, then a window group with
// open windows, then the last history entry of the main grid. If none applies the identifier is
// empty.
QMediaItemsIdentifier QMediaItemManager::getShownItemsIdentifier() const
{
    QMediaItemsIdentifier shown;
    if (cycle) {
        shown.addCycle(int(cycle->getId()));
    } else if (windowGroup && !windows.isEmpty()) {
        shown.addWindowGroup(int(windowGroup->getId()));
    } else if (const QMediaGridViewController *grid = getGridController(MainGrid)) {
        // The history outlives the items, so an emptied grid must not report its last entry.
        if (grid->getMediaItemCount() > 0 && !grid->getHistory().isEmpty())
            shown = grid->getHistory().last();
    }
    return shown;
}

// Both -1 and a number whose grid is gone lead to the main grid.
QMediaGridViewController *QMediaItemManager::getCurrentGridController() const
{
    const int id = currentGridId == -1 ? MainGrid : currentGridId;
    if (grids.contains(id))
        return grids.value(id);
    return grids.value(MainGrid, nullptr);
}

// For a known grid this is the live table, so changes made by the caller take effect in the grid.
QHash<int, QSharedPointer<QAbstractMediaViewController>> &QMediaItemManager::getMediaViewControllers(int grid)
{
    if (QMediaGridViewController *controller = getGridController(grid))
        return controller->getMediaViewControllers();
    // An unknown grid has no cells; what a caller puts in this table reaches no grid.
    noCells.clear();
    return noCells;
}

QSharedPointer<QAbstractMediaViewController> QMediaItemManager::getCurrentViewController(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->getCurrentViewController() : nullptr;
}

QSharedPointer<NamedStreamDevice> QMediaItemManager::getCurrentNamedStreamDevice(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->getCurrentNamedStreamDevice() : nullptr;
}

QSharedPointer<MediaItemAtomicList> QMediaItemManager::getMediaItems(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->getMediaItems() : nullptr;
}

QSharedPointer<MediaItemAtomicList> QMediaItemManager::getDisplayedMediaItems(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->getDisplayedMediaItems() : nullptr;
}

QSharedPointer<MediaItemAtomicList> QMediaItemManager::copyMediaItems(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller ? controller->copyMediaItems() : nullptr;
}

bool QMediaItemManager::areAllCellsVisible(int grid) const
{
    QMediaGridViewController *controller = getGridController(grid);
    return controller && controller->areAllCellsVisible();
}

void QMediaItemManager::setGridPatternId(int grid, int patternId)
{
    if (QMediaGridViewController *controller = getGridController(grid))
        controller->setPatternId(patternId);
}

// Finds the grid and position holding the cell by comparing pointers. For a null or unknown cell
// it returns the main grid with position 0, so a non-null result does not prove that the cell
// belongs there.
QMediaGridViewController *QMediaItemManager::findGridOfViewController(QAbstractMediaViewController *cell,
                                                                      int *position) const
{
    if (cell) {
        for (auto grid = grids.cbegin(); grid != grids.cend(); ++grid) {
            if (!grid.value())
                continue;
            const QMediaGridViewController::ControllerTable &table = grid.value()->getMediaViewControllers();
            for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
                if (entry.value().data() == cell) {
                    if (position)
                        *position = entry.key();
                    return grid.value();
                }
            }
        }
    }
    if (position)
        *position = 0;
    return getGridController(MainGrid);
}

// Because of the fallback in findGridOfViewController, a null or unknown cell gives the main
// grid's count.
int QMediaItemManager::getMediaItemCountOfView(QAbstractMediaViewController *cell) const
{
    QMediaGridViewController *grid = findGridOfViewController(cell, nullptr);
    return grid ? grid->getDisplayedMediaItemCount() : 0;
}

// Cell commands --------------------------------------------------------------

void QMediaItemManager::refreshGrid(int grid)
{
    if (QMediaGridViewController *controller = getGridController(grid))
        controller->refreshVideoOutputs();
}

void QMediaItemManager::toggleExcludeCurrentFromTimeBar(int grid)
{
    QMediaGridViewController *controller = getGridController(grid);
    if (!controller)
        return;
    controller->toggleExcludeSelectedFromTimeBar();
    updateTimeBarExclusions(MainGrid);
}

void QMediaItemManager::toggleExcludeCurrentFromTimeBar()
{
    toggleExcludeCurrentFromTimeBar(MainGrid);
}

// Splits the grid's stream cells into excluded and included ones, then passes the first list to
// the event search and the second to the synchronisation thread.
void QMediaItemManager::updateTimeBarExclusions(int grid)
{
    QSharedPointer<MediaItemAtomicList> excluded = MediaItemAtomicList::create();
    QSharedPointer<MediaItemAtomicList> included = MediaItemAtomicList::create();
    if (QMediaGridViewController *controller = getGridController(grid)) {
        const QMediaGridViewController::ControllerTable &table = controller->getMediaViewControllers();
        for (int position : cellPositions(table)) {
            const QSharedPointer<QAbstractMediaViewController> &cell = table.value(position);
            // Cells that show no stream, such as maps, fail the cast and land in neither list.
            auto *streamCell = dynamic_cast<QStreamViewController *>(cell.data());
            if (!streamCell)
                continue;
            QAbstractMediaView *view = streamCell->getMediaView();
            // A hidden cell counts as excluded: with one of four stream cells shown alone, three
            // are excluded, and the fourth as well if the user took it out of the time bar.
            const bool isExcluded = !view || !view->isVisible() || streamCell->isExcludedFromTimeBar();
            (isExcluded ? excluded : included)->addStream(streamCell->getNamedStreamDevice());
        }
    }
    if (ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices()) {
        bool changed = false;
        search->setExcludedStreams(excluded, &changed);
        // The search restarts only if the excluded set really differs.
        if (changed)
            search->scheduleStartEventSearch(0);
    }
    if (syncThread) {
        // The thread gets its list even before it has started; a synchronisation is scheduled only
        // once it runs.
        syncThread->setMediaItems(included);
        if (syncThreadStarted)
            syncThread->scheduleSynchronization();
    }
}

// Switches digital zoom off on the actions view. With fewer than two items it stays as it is.
void QMediaItemManager::disableZoomForm()
{
    const QSharedPointer<MediaItemAtomicList> items = getMediaItems(MainGrid);
    if (!items || items->size() < 2)
        return;
    // Set on the PTZ panel's view, as the selection of a device sets it.
    if (streamCtrlView && streamCtrlView->getActionsView())
        streamCtrlView->getActionsView()->setDigitalZoomEnabled(false);
}

// Meant to run as a slot: the deselected view is the signal's sender. Called directly, the cast
// gives null.
void QMediaItemManager::onDeselectMediaItemView()
{
    disableZoomForm();
    restartCellsForSound(qobject_cast<QAbstractMediaView *>(sender()));
    if (ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices()) {
        bool changed = false;
        search->deselectStream(&changed);
        if (changed)
            search->scheduleStartEventSearch(0);
    }
}

// Acts on the main grid's current cell and only if that cell shows a stream.
void QMediaItemManager::forceVideoTransformation(int mode)
{
    const QSharedPointer<QAbstractMediaViewController> cell = getCurrentViewController(MainGrid);
    if (!cell || cell->getViewType() != StreamViewType)
        return;
    if (auto *streamCell = dynamic_cast<QStreamViewController *>(cell.data()))
        streamCell->forceVideoTransformation(mode);
}

// Takes a cell apart in order: view out of the grid, item released, table entry removed, the
// caller's pointer reset. A null grid skips the grid steps; a null cell makes the call do nothing.
void QMediaItemManager::releaseCell(QMediaGridViewController *grid, int position,
                                    QSharedPointer<QAbstractMediaViewController> &cell)
{
    if (!cell)
        return;
    // Fetched first because it is still needed after the cell has been reset.
    QAbstractMediaView *view = cell->getMediaView();
    if (view && grid)
        grid->removeMediaView(view);
    cell->releaseMediaItem();
    if (grid)
        grid->removeMediaViewController(position);
    cell.reset();
    if (view) {
        view->hide();
        // Later: the view may be the sender of the signal being handled.
        view->deleteLater();
    }
}

// The cycle stops even when nothing is to be selected. On the early returns found is not written,
// so the caller must initialise it.
void QMediaItemManager::selectSearchEventAtDate(const QDateTime &date, int n, bool select, bool *found)
{
    Q_UNUSED(n);
    stopCycle();
    if (!select)
        return;
    ISearchModeServices *modes = QApplicationGUIManagers::getSearchModeServices();
    const int mode = modes ? modes->getSearchMode() : ISearchModeServices::ModeNone;
    // Without search services the mode counts as none; neither that nor the heat map mode has an
    // event to select.
    if (mode == ISearchModeServices::ModeNone || mode == ISearchModeServices::ModeHeatMap)
        return;
    if (ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices())
        search->selectEventAt(date, found);
}

// Adds the item by id. A stream takes precedence over a map, a map is stored with its current
// position, and a null or empty item adds nothing.
void QMediaItemManager::appendToIdentifier(QMediaItemsIdentifier &identifier,
                                           const QSharedPointer<MediaItemAtomic> &item)
{
    if (!item)
        return;
    if (item->stream)
        identifier.addStream(int(item->stream->getId()));
    else if (item->mapImage)
        identifier.addMapImage(int(item->mapImage->getId()), item->mapImage->getCurrentPosition());
}

// Detached windows and destination ----------------------------------------------

int QMediaItemManager::takeNextWindowIndex()
{
    return nextWindowIndex++;
}

QSharedPointer<QMediaItemWindowController>
QMediaItemManager::getWindowControllerForView(QAbstractMediaViewController *cell) const
{
    if (!cell)
        return nullptr;
    // The windows are keyed by grid number; a cell whose grid is not in a detached window gives
    // null.
    return windows.value(cell->getGridIndex());
}

// Asks which window a play should go to and returns its grid number, or -1 if the user cancels or
// selects nothing. Callers must test for -1 before using the result.
int QMediaItemManager::chooseDestinationGrid(int current, QWidget *parent)
{
    // Without detached windows there is no choice to offer, so no dialog opens.
    if (windows.isEmpty())
        return current;
    QItemSelectionDialog dialog(parent);
    dialog.setCheckable(false);
    dialog.setText(tr("Select the destination window:"));
    // Every entry carries its grid number as value, so the result does not depend on the row or
    // the translated text.
    dialog.addItem(tr("Current window"), current);
    dialog.addItem(tr("Main window"), MainGrid);
    QList<int> windowGrids = windows.keys();
    std::sort(windowGrids.begin(), windowGrids.end());
    for (int grid : std::as_const(windowGrids))
        dialog.addItem(tr("Window #%0").arg(grid), grid);
    // Preselects the current window, so confirming at once keeps the destination.
    dialog.listWidget()->setCurrentRow(0);
    if (!presenter->execSelection(dialog))
        return -1;
    const QList<QVariant> selected = dialog.selectedValues();
    if (selected.isEmpty()) {
        presenter->showCritical(parent, TsHelper::getErrorDialogTitle(), tr("No destication has been selected"));
        return -1;
    }
    return selected.constFirst().toInt();
}

// Synchronisation and content information -----------------------------------------

void QMediaItemManager::scheduleSynchronization()
{
    if (syncThreadStarted && syncThread)
        syncThread->scheduleSynchronization();
}

// Turning updates on also schedules a synchronisation at once, provided the thread has started.
void QMediaItemManager::setSynchronizationUpdateEnabled(bool enabled)
{
    if (!syncThread)
        return;
    syncThread->setEnabled(enabled);
    if (enabled && syncThreadStarted)
        syncThread->scheduleSynchronization();
}

// Reports the content being played to the control bar and starts a signature check when the file
// changes. Calls repeating the same reference still send the content event, with contentChanged
// false.
void QMediaItemManager::updateContentInfos(QObject *source, const TkCore::Timeval &time1, const TkCore::Timeval &time2,
                                           const TkCore::Timeval &time3, const TkCore::String &text1,
                                           const TkCore::String &text2, const TkCore::String &fileReference,
                                           const TkCore::String &signature, int value)
{
    // Compared and stored under one lock: two handler threads of files played
    // at once must not both see the same change, and the stop path empties it.
    bool changed = false;
    {
        // The lock ends with this block, so no event is posted while the mutex is held.
        QMutexLocker locker(&fileSignatureMutex);
        changed = fileReferenceChanged(fileSignature, fileReference);
        fileSignature = fileReference;
    }
    QObject *controlBar = getStreamCtrlViewControllerReceiver();
    if (changed) {
        // Without a file reference or a signature there is nothing to verify, so the bar is told
        // so directly.
        if (fileReference.isEmpty() || signature.isEmpty()) {
            if (controlBar)
                postHandedOverEvent(
                    controlBar, new QStreamUpdateSignatureStateEvent(QStreamUpdateSignatureStateEvent::NoSignature));
        } else if (const QSharedPointer<TaskThread> fastTask = getFastTaskThread()) {
            // The check is left to the task thread, so the calling thread does not wait for it. It
            // is posted even if there is no control bar.
            postHandedOverEvent(fastTask.data(), new QStreamCheckSignatureEvent(fileReference, signature));
        }
    }
    if (!controlBar)
        return;
    // Allocated after the null check, so no event is left without a receiver; from the post on it
    // is no longer touched here.
    auto *event = new QStreamUpdateContentInfosEvent();
    event->view = source;
    event->begin = time1;
    event->end = time2;
    event->duration = time3;
    event->name = text1;
    event->detail = text2;
    event->contentChanged = changed;
    event->mode = value;
    postHandedOverEvent(controlBar, event);
}
