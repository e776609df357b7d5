#pragma once
// Watches the joysticks attached to the computer: lists them again at every
// refresh and polls the listed ones, posting each button press or axis
// movement to the joystick manager as a QJoystickEvent.

#include "media/modules/IDeviceModule.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QThread>

#include <atomic>
#include <memory>

class QJoystickEvent;
class QTimer;

namespace TkDevice
{
class Device;
class JoystickEventRecord;
} // namespace TkDevice

class DeviceManagerDeviceList : public QList<QSharedPointer<TkDevice::Device>>
{
public:
    virtual ~DeviceManagerDeviceList();
    QSharedPointer<TkDevice::Device> findByJoystickId(int32_t id) const;
};

class DeviceManagerThread : public QThread, public IDeviceModuleHandler
{
    Q_OBJECT

public:
    explicit DeviceManagerThread(QObject *parent = nullptr);
    ~DeviceManagerThread() override;

    // Sets the stop flag first, so that a running polling loop ends, then ends the event loop.
    void exit(int code);

    bool deviceFound(IDeviceModuleContext *context, IDeviceModuleDevice *device) override;

    // The event a record of the device gives; null for a record of no kind.
    static QJoystickEvent *makeEvent(const TkDevice::JoystickEventRecord &record, const TkDevice::Device &device);

    // The devices polled now (a copy).
    DeviceManagerDeviceList devices() const;
    // Whether the polling loop has begun (for tests).
    bool pollingStarted() const { return pollingBegun.load(); }

public Q_SLOTS:
    void updateDevicesList();
    void deviceEventLoop();

protected:
    void run() override;

private:
    DeviceManagerDeviceList currentList;
    DeviceManagerDeviceList newList;
    QTimer *refreshTimer = nullptr;
    QTimer *loopTimer = nullptr;
    mutable QMutex mutex;
    // Set from the thread that stops this one, read by the polling loop.
    std::atomic<bool> stopFlag{false};
    std::atomic<bool> pollingBegun{false};
    std::unique_ptr<IDeviceModuleContext> context;
};
