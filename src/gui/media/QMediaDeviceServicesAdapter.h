/*
 * Declares a forwarding object that implements the device services interface on top of a borrowed
 * manager, adding no state beyond that pointer.
 */
#pragma once
// The media item manager as the PTZ manager and the panels reach it, for the
// holder's IMediaDeviceServices.

#include "gui/stream/controllers/IMediaDeviceServices.h"

class QMediaItemManager;

class QMediaDeviceServicesAdapter : public IMediaDeviceServices
{
public:
    // The pointer is stored unchecked and each method uses it unchecked, so it must not be null.
    explicit QMediaDeviceServicesAdapter(QMediaItemManager *manager) : m_manager(manager) {}

    bool isLiveMode() const override;
    bool isPlaying() const override;
    QSharedPointer<QAbstractMediaViewController> getCurrentViewController(int grid) const override;
    QSharedPointer<NamedStreamDevice> getCurrentNamedStreamDevice(int grid) const override;
    void showErrorInfoMessage(const QString &text) override;
    QWidget *getMainGridWidget() const override;
    void stopCycle() override;
    bool accessDoor(int streamId) override;
    bool lockDoor(int streamId) override;
    bool unlockDoor(int streamId) override;
    bool queryDoorState(int streamId, int *mode, int *door, int *lock) override;
    void activateOutputPort(int streamId, int duration) override;
    void deactivateOutputPort(int streamId, int duration) override;

private:
    // Borrowed and not deleted here: the manager has to outlive the calls made through this
    // adapter.
    QMediaItemManager *m_manager;
};
