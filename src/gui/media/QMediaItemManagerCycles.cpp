// Cycles of the media item manager: one running in the main grid, stepped by
// its timer and the operator's shortcuts, and the cycles of detached windows.
//
// The manager keeps the place of the entry shown (1 for the first entry in
// rank order), not its rank: stepping by rank skipped every entry whose rank
// was not the next number (ranks 1, 2, 5 never showed 5).
#include "gui/media/QMediaItemManager.h"

#include "app/texts/TsHelper.h"
#include "devices/server/ModelController.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemWindowController.h"
#include "model/CycleStreamDevice.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

// A cycle step's request: from a cycle, never a new selection.
QPlayStreamsParams cycleRequest(int grid, bool step)
{
    QPlayStreamsParams request(false, true);
    request.setGridIdentifier(grid);
    request.setCycleStep(step);
    return request;
}

} // namespace

bool QMediaItemManager::isVideoViewShown() const
{
    return !mainWindow || mainWindow->isVideoViewMode();
}

int QMediaItemManager::cycleIntervalMs() const
{
    int delay = cycle ? cycle->getDelay() : CycleStreamDevice::DefaultDelay;
    // The configuration keeps negative delays; a timer cannot run backwards.
    if (delay <= 0)
        delay = CycleStreamDevice::DefaultDelay;
    // 64 bits: a delay read from a file may be longer than the timer can wait.
    return int(std::min<int64_t>(int64_t(delay) * cycleDelayUnitMs, std::numeric_limits<int>::max()));
}

void QMediaItemManager::armCycleTimer()
{
    cycleTimer.setSingleShot(true);
    cycleTimer.start(cycleIntervalMs());
}

void QMediaItemManager::showCycleError(const QString &text)
{
    qWarning("[GUI] Cycle: %s", qPrintable(text));
    presenter->showCritical(mainWindow, TsHelper::getErrorDialogTitle(), text);
}

void QMediaItemManager::haltCycle(const QString &text)
{
    // Also when a shortcut failed while the timer was armed: the cycle halts
    // on its last good entry until a shortcut plays one.
    cycleTimer.stop();
    showCycleError(text);
}

void QMediaItemManager::startCycle(const QSharedPointer<CycleStreamDevice> &newCycle)
{
    if (cycle)
        stopCycle();
    setGridPatternId(MainGrid, 0);
    if (!newCycle) {
        qWarning("[GUI] Cycle: no cycle to start");
        return;
    }
    // A copy: later changes of the configuration do not reach the running cycle.
    cycle = newCycle->clone();
    cycleRank = 1;
    QString error;
    bool played = false;
    if (cycle->getItems().isEmpty()) {
        error = tr("Cycle has no item.");
    } else {
        setLiveMode(true);
        played = playCycleItem(cycleItemAt(cycle, cycleRank), MainGrid, cycleRequest(MainGrid, false), &error);
    }
    if (!played) {
        cycleRunning = false;
        showCycleError(error);
        return;
    }
    armCycleTimer();
    cycleRunning = true;
}

void QMediaItemManager::stopCycle()
{
    if (!isVideoViewShown() || !cycle)
        return;
    cycleTimer.stop();
    cycle.reset();
    cycleRunning = false;
}

void QMediaItemManager::playNextCycleItem()
{
    setGridPatternId(MainGrid, 0);
    if (!cycle)
        return;
    if (isVideoViewShown()) {
        int position = cycleRank + 1;
        if (position > cycle->getItems().size())
            position = 1;
        cycleRank = int16_t(position);
        QString error;
        if (!playCycleItem(cycleItemAt(cycle, position), MainGrid, cycleRequest(MainGrid, true), &error)) {
            haltCycle(error);
            return;
        }
    }
    // Outside the video view nothing changes, but the cycle waits step by step.
    armCycleTimer();
}

void QMediaItemManager::playPreviousCycleItem()
{
    setGridPatternId(MainGrid, 0);
    if (!cycle)
        return;
    if (isVideoViewShown()) {
        const int count = int(cycle->getItems().size());
        int position = cycleRank - 1;
        if (cycleRank <= 1 || position < 1)
            position = count;
        cycleRank = int16_t(position);
        QString error;
        if (!playCycleItem(cycleItemAt(cycle, position), MainGrid, cycleRequest(MainGrid, false), &error)) {
            haltCycle(error);
            return;
        }
    }
    // The next automatic step comes a full delay later.
    armCycleTimer();
}

void QMediaItemManager::playNextCycleItem(QMediaItemWindowController *window)
{
    if (!window)
        return;
    const int grid = window->getGridIndex();
    if (getGridController(grid))
        setGridPatternId(grid, 0);
    const QSharedPointer<WindowGroupItem> entry = window->getWindowGroupItem();
    const QSharedPointer<CycleStreamDevice> windowCycle = entry ? entry->getCycle() : nullptr;
    if (!windowCycle)
        return;
    int position = window->getCycleRank() + 1;
    if (position > int(windowCycle->getItems().size()))
        position = 1;
    QString error;
    if (!playCycleItem(cycleItemAt(windowCycle, position), grid, cycleRequest(grid, true), &error)) {
        window->haltCycle();
        showCycleError(error);
        return;
    }
    window->setCycleRank(position);
}

const CycleStreamDeviceItem *QMediaItemManager::cycleItemAt(const QSharedPointer<CycleStreamDevice> &entries,
                                                            int position)
{
    if (!entries || entries->getItems().isEmpty())
        return nullptr;
    return &entries->getItemAtPosition(position);
}

bool QMediaItemManager::playCycleItem(const CycleStreamDeviceItem *item, int grid, const QPlayStreamsParams &request,
                                      QString *error)
{
    QString text;
    if (!item) {
        text = tr("Cycle has no item.");
    } else if (item->getItemType() == CycleStreamDeviceItem::ItemTypeStream) {
        QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();
        streams->append(item->getStream());
        startPlay(MediaItemAtomicList::createFromStreams(streams), request, 0);
        return true;
    } else if (item->getItemType() == CycleStreamDeviceItem::ItemTypeMosaic) {
        const QSharedPointer<MosaicMedia> &mosaic = item->getMosaic();
        setGridPatternId(grid, mosaic->getPatternId());
        startPlay(ModelController::mosaicMediaItems(mosaic), request, 0);
        return true;
    } else {
        text = tr("Unknown type item in cycle.");
    }
    if (error)
        *error = text;
    return false;
}
