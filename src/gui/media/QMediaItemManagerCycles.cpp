// Cycles of the media item manager: one running in the main grid, stepped by
// its timer and the operator's shortcuts, and the cycles of detached windows.
#include "gui/media/QMediaItemManager.h"

#include "model/CycleStreamDevice.h"

void QMediaItemManager::startCycle(const QSharedPointer<CycleStreamDevice> &newCycle)
{
    Q_UNUSED(newCycle);
}

void QMediaItemManager::stopCycle() {}

void QMediaItemManager::playNextCycleItem() {}

void QMediaItemManager::playNextCycleItem(QMediaItemWindowController *window)
{
    Q_UNUSED(window);
}

void QMediaItemManager::playPreviousCycleItem() {}

const CycleStreamDeviceItem *QMediaItemManager::cycleItemAt(const QSharedPointer<CycleStreamDevice> &entries,
                                                            int position)
{
    if (!entries || entries->getItems().isEmpty())
        return nullptr;
    if (position < 1 || position > entries->getItems().size())
        position = 1;
    return &entries->getItems()[position - 1];
}

bool QMediaItemManager::playCycleItem(const CycleStreamDeviceItem *item, int grid, const QPlayStreamsParams &request,
                                      QString *error)
{
    Q_UNUSED(item);
    Q_UNUSED(grid);
    Q_UNUSED(request);
    Q_UNUSED(error);
    return false;
}
