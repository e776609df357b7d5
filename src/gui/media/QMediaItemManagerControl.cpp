#include "gui/media/QMediaItemManagerControl.h"

#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "model/MediaItemAtomic.h"

#include <algorithm>

QMediaItemManagerControl::QMediaItemManagerControl(QMediaItemManager *itemManager) : manager(itemManager) {}

QMediaItemManagerControl::~QMediaItemManagerControl() = default;

bool QMediaItemManagerControl::isLiveMode() const
{
    return manager ? manager->isLiveMode() : false;
}

void QMediaItemManagerControl::setLiveMode(bool live)
{
    if (manager)
        manager->setLiveMode(live);
}

bool QMediaItemManagerControl::isPlaying() const
{
    return manager ? manager->isPlaying() : false;
}

void QMediaItemManagerControl::setPlaying(bool playing)
{
    if (manager)
        manager->setPlaying(playing);
}

bool QMediaItemManagerControl::isBackward() const
{
    return manager ? manager->isBackward() : false;
}

void QMediaItemManagerControl::setDirection(bool backward)
{
    if (manager)
        manager->setDirection(backward);
}

void QMediaItemManagerControl::speedUp(bool backward)
{
    if (manager)
        manager->speedUp(backward);
}

int QMediaItemManagerControl::getSpeedFactor() const
{
    return manager ? manager->getSpeedFactor() : 0;
}

bool QMediaItemManagerControl::isFilePlayback() const
{
    return manager ? manager->isFilePlayback() : false;
}

bool QMediaItemManagerControl::isSoundEnabled() const
{
    return manager ? manager->isSoundEnabled() : false;
}

void QMediaItemManagerControl::toggleVolume()
{
    if (manager)
        manager->toggleVolume();
}

void QMediaItemManagerControl::togglePause()
{
    if (manager)
        manager->togglePause();
}

void QMediaItemManagerControl::applyPlayState(QPlayStreamsParams &request)
{
    if (manager)
        manager->applyPlayState(request);
}

int QMediaItemManagerControl::getStreamProfileMode() const
{
    return manager ? manager->getStreamProfileMode() : 0;
}

void QMediaItemManagerControl::setStreamProfileMode(int mode)
{
    if (manager)
        manager->setStreamProfileMode(mode);
}

int QMediaItemManagerControl::getImageQuality() const
{
    return manager ? manager->getImageQuality() : 0;
}

void QMediaItemManagerControl::setImageQuality(int quality)
{
    if (manager)
        manager->setImageQuality(quality);
}

void QMediaItemManagerControl::playStreams(const QPlayStreamsParams &request)
{
    if (manager)
        manager->playStreams(request);
}

void QMediaItemManagerControl::stopCycle()
{
    if (manager)
        manager->stopCycle();
}

void QMediaItemManagerControl::forceVideoTransformation(int mode)
{
    if (manager)
        manager->forceVideoTransformation(mode);
}

void QMediaItemManagerControl::selectSearchEventAtDate(const QDateTime &date, int microseconds, bool select,
                                                       bool *found)
{
    if (manager)
        manager->selectSearchEventAtDate(date, microseconds, select, found);
}

void QMediaItemManagerControl::toggleExcludeCurrentFromTimeBar(int grid)
{
    if (manager)
        manager->toggleExcludeCurrentFromTimeBar(grid);
}

QSharedPointer<MediaItemAtomicList> QMediaItemManagerControl::getDisplayedMediaItems(int grid) const
{
    return manager ? manager->getDisplayedMediaItems(grid) : QSharedPointer<MediaItemAtomicList>();
}

QSharedPointer<MediaItemAtomicList> QMediaItemManagerControl::copyMediaItems(int grid) const
{
    return manager ? manager->copyMediaItems(grid) : QSharedPointer<MediaItemAtomicList>();
}

QList<QSharedPointer<QAbstractMediaViewController>> QMediaItemManagerControl::getMediaViewControllers(int grid) const
{
    QList<QSharedPointer<QAbstractMediaViewController>> cells;
    QMediaGridViewController *controller = manager ? manager->getGridController(grid) : nullptr;
    if (!controller)
        return cells;
    const QMediaGridViewController::ControllerTable &table = controller->getMediaViewControllers();
    QList<int> positions = table.keys();
    std::sort(positions.begin(), positions.end());
    for (int position : std::as_const(positions))
        cells << table.value(position);
    return cells;
}
