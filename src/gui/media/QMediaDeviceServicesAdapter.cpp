/*
 * Hands each call of the device services interface on to the media item manager, so that callers
 * holding the interface need not know the manager's type. Nothing is cached, locked or checked
 * here: results and failures are those of the manager's method of the same name. The main grid's
 * widget is the one answer put together on this side, from the grid controller that the manager
 * gives out.
 */
#include "gui/media/QMediaDeviceServicesAdapter.h"

#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QMediaGridView.h"
#include "model/NamedStreamDevice.h"

bool QMediaDeviceServicesAdapter::isLiveMode() const
{
    return m_manager->isLiveMode();
}

bool QMediaDeviceServicesAdapter::isPlaying() const
{
    return m_manager->isPlaying();
}

QSharedPointer<QAbstractMediaViewController> QMediaDeviceServicesAdapter::getCurrentViewController(int grid) const
{
    return m_manager->getCurrentViewController(grid);
}

QSharedPointer<NamedStreamDevice> QMediaDeviceServicesAdapter::getCurrentNamedStreamDevice(int grid) const
{
    return m_manager->getCurrentNamedStreamDevice(grid);
}

void QMediaDeviceServicesAdapter::showErrorInfoMessage(const QString &text)
{
    m_manager->showErrorInfoMessage(text);
}

QWidget *QMediaDeviceServicesAdapter::getMainGridWidget() const
{
    // Looked up again on each call, so no widget pointer is kept here. Without a main grid
    // controller the caller gets null and has to be ready for it.
    QMediaGridViewController *grid = m_manager->getGridController(QMediaItemManager::MainGrid);
    return grid ? grid->getMediaGridView() : nullptr;
}

void QMediaDeviceServicesAdapter::stopCycle()
{
    m_manager->stopCycle();
}

bool QMediaDeviceServicesAdapter::accessDoor(int streamId)
{
    return m_manager->accessDoor(streamId);
}

bool QMediaDeviceServicesAdapter::lockDoor(int streamId)
{
    return m_manager->lockDoor(streamId);
}

bool QMediaDeviceServicesAdapter::unlockDoor(int streamId)
{
    return m_manager->unlockDoor(streamId);
}

bool QMediaDeviceServicesAdapter::queryDoorState(int streamId, int *mode, int *door, int *lock)
{
    return m_manager->queryDoorState(streamId, mode, door, lock);
}

void QMediaDeviceServicesAdapter::activateOutputPort(int streamId, int duration)
{
    m_manager->activateOutputPort(streamId, duration);
}

void QMediaDeviceServicesAdapter::deactivateOutputPort(int streamId, int duration)
{
    m_manager->deactivateOutputPort(streamId, duration);
}
