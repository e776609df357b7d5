#pragma once
// Jobs on devices that neither the GUI nor a task thread may wait for:
// switching an IO output, listing the computer's joysticks, and fetching a
// stream's overview picture.

#include "media/modules/IDeviceModule.h"
#include "support/QWorkerThread.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class NamedDeviceList;
class NamedStreamDevice;

class IOPortControlWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    // A negative duration lets the port's context choose its default.
    IOPortControlWorker(const QSharedPointer<NamedStreamDevice> &port, bool activate, int duration, QError *error);
    ~IOPortControlWorker() override;

protected:
    void work() override;

private:
    QSharedPointer<NamedStreamDevice> port;
    bool activate;
    int duration;
};

class JoystickDeviceDiscoveryWorker : public QWorkerObjectWithStatusError, public IDeviceModuleHandler
{
    Q_OBJECT

public:
    // The generic joystick product: brand 3001, model 0.
    static constexpr uint32_t JoystickProductId = 0xBB900000u;
    static constexpr int JoystickCategory = 7;
    static constexpr int32_t JoystickDeviceType = 4;
    static constexpr int32_t JoystickProtocol = 4;

    // joysticks receives one device per joystick found, in discovery order.
    JoystickDeviceDiscoveryWorker(QError *error, const QSharedPointer<NamedDeviceList> &joysticks);
    ~JoystickDeviceDiscoveryWorker() override;

    bool deviceFound(IDeviceModuleContext *context, IDeviceModuleDevice *device) override;

protected:
    void work() override;

private:
    QSharedPointer<NamedDeviceList> joysticks;
};

class DownloadOverviewWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    // stopNotifier (may be null): a QStoppableNotifier whose aboutToStop() aborts the download.
    DownloadOverviewWorker(const QSharedPointer<NamedStreamDevice> &stream, QObject *stopNotifier, QError *error);
    ~DownloadOverviewWorker() override;

    // The stored picture's path, after a successful run.
    QString overviewPath() const { return picturePath; }

protected:
    void work() override;

private:
    QObject *stopNotifier;
    QSharedPointer<NamedStreamDevice> stream;
    QByteArray picture;
    QString picturePath;
};
