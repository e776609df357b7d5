#include "services/threads/DeviceManagerThread.h"

#include "app/events/JoystickEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceEvent.h"
#include "media/modules/ModulesController.h"
#include "services/threads/ServiceIntervals.h"
#include "support/QEventHandOver.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QMutexLocker>
#include <QTimer>

namespace
{

constexpr int32_t JoystickDeviceType = 4;
constexpr int32_t JoystickProtocol = 4;
constexpr int32_t QuietDiscovery = DeviceDiscoveryQuiet;
constexpr unsigned long IdleSleepMs = 1;
// Where the Linux joystick interface adds and removes its jsN nodes.
const char *const InputDeviceFolder = "/dev/input";

} // namespace

DeviceManagerDeviceList::~DeviceManagerDeviceList() = default;

QSharedPointer<TkDevice::Device> DeviceManagerDeviceList::findByJoystickId(int32_t id) const
{
    for (const QSharedPointer<TkDevice::Device> &device : *this)
        if (device && device->joystickId() == id)
            return device;
    return {};
}

DeviceManagerThread::DeviceManagerThread(QObject *parent) : QThread(parent)
{
    refreshTimer = new QTimer();
    loopTimer = new QTimer();
    refreshTimer->moveToThread(this);
    loopTimer->moveToThread(this);
    // A parent keeps this object in its own thread: only a free object moves into itself.
    if (!parent)
        moveToThread(this);
}

DeviceManagerThread::~DeviceManagerThread()
{
    {
        QMutexLocker locker(&mutex);
        currentList.clear();
    }
    context.reset();
    delete refreshTimer;
    delete loopTimer;
}

void DeviceManagerThread::exit(int code)
{
    stopFlag = true;
    QThread::exit(code);
    // Wakes a polling loop that waits for a joystick: an event pending keeps it from sleeping again.
    QCoreApplication::postEvent(loopTimer, new QEvent(QEvent::None));
}

void DeviceManagerThread::run()
{
    qInfo("[DeviceManagerThread] Starting device manager service thread");
    stopFlag = false;
    updateDevicesList();
    refreshTimer->setInterval(ServiceIntervals::deviceRefreshMs());
    refreshTimer->setSingleShot(false);
    loopTimer->setInterval(ServiceIntervals::deviceLoopStartMs());
    loopTimer->setSingleShot(true);
    connect(refreshTimer, &QTimer::timeout, this, &DeviceManagerThread::updateDevicesList, Qt::DirectConnection);
    connect(loopTimer, &QTimer::timeout, this, &DeviceManagerThread::deviceEventLoop, Qt::DirectConnection);
    // A joystick plugged in is listed at once, not at the next refresh.
    std::unique_ptr<QFileSystemWatcher> watcher;
    if (QDir(QString::fromLatin1(InputDeviceFolder)).exists()) {
        watcher = std::make_unique<QFileSystemWatcher>(QStringList{QString::fromLatin1(InputDeviceFolder)});
        connect(watcher.get(), &QFileSystemWatcher::directoryChanged, this, &DeviceManagerThread::updateDevicesList,
                Qt::DirectConnection);
    }
    loopTimer->start();
    refreshTimer->start();
    // exit() may have come before the loop existed; QThread::exit then had nothing to end.
    if (!stopFlag.load())
        exec();
    refreshTimer->stop();
    loopTimer->stop();
    disconnect(refreshTimer, nullptr, this, nullptr);
    disconnect(loopTimer, nullptr, this, nullptr);
}

void DeviceManagerThread::updateDevicesList()
{
    QMutexLocker locker(&mutex);
    const qsizetype before = currentList.size();
    if (!context) {
        ModulesController *modules = ModulesController::instance();
        context.reset(modules ? modules->createDeviceContext(JoystickDeviceType, JoystickProtocol) : nullptr);
        if (context)
            context->setHandler(this);
    }
    newList.clear();
    if (context)
        context->startDiscovery(QuietDiscovery);
    currentList = newList;
    newList.clear();
    const qsizetype after = currentList.size();
    if (after > before)
        qInfo("[DeviceManagerThread] New device detected : %d devices connected", static_cast<int>(after));
    else if (after < before)
        qInfo("[DeviceManagerThread] Disconnected device detected : %d devices connected", static_cast<int>(after));
}

bool DeviceManagerThread::deviceFound(IDeviceModuleContext *, IDeviceModuleDevice *record)
{
    QSharedPointer<TkDevice::Device> device(record ? record->takeDevice() : nullptr);
    if (!device)
        return false;
    // The known object keeps its state (last axis values) across refreshes.
    const QSharedPointer<TkDevice::Device> known = currentList.findByJoystickId(device->joystickId());
    newList.append(known ? known : device);
    return true;
}

QJoystickEvent *DeviceManagerThread::makeEvent(const TkDevice::JoystickEventRecord &record,
                                               const TkDevice::Device &device)
{
    if (record.kind != TkDevice::JoystickEventRecord::KindButton &&
        record.kind != TkDevice::JoystickEventRecord::KindAxis)
        return nullptr;
    auto *event = new QJoystickEvent(record);
    event->deviceName = device.accessInput();
    // An axis record with a negative number matches no axis: no position.
    if (event->kind == QJoystickEvent::Button || event->axis < 0)
        return event;
    const int16_t x = static_cast<int16_t>(device.joystickAxisX());
    const int16_t y = static_cast<int16_t>(device.joystickAxisY());
    const int16_t z = static_cast<int16_t>(device.joystickAxisZ());
    event->x = event->axis == 0 ? record.value : x;
    event->y = event->axis == 1 ? record.value : y;
    event->z = event->axis == 2 ? record.value : z;
    return event;
}

DeviceManagerDeviceList DeviceManagerThread::devices() const
{
    QMutexLocker locker(&mutex);
    return currentList;
}

void DeviceManagerThread::deviceEventLoop()
{
    pollingBegun = true;
    while (!stopFlag.load()) {
        // The refresh and other queued calls run here, without the mutex held.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (stopFlag.load())
            break;
        bool active = false;
        bool listed = false;
        {
            QMutexLocker locker(&mutex);
            for (const QSharedPointer<TkDevice::Device> &device : std::as_const(currentList)) {
                if (!device || !device->isJoystick())
                    continue;
                listed = true;
                TkDevice::JoystickEventRecord record;
                if (!device->readJoystickEvent(&record))
                    continue;
                active = true;
                if (QJoystickEvent *event = makeEvent(record, *device)) {
                    if (QObject *receiver = getJoystickManagerReceiver())
                        postHandedOverEvent(receiver, event);
                    else
                        delete event;
                }
            }
        }
        if (!listed) {
            // No joystick: sleep until the next refresh, a folder change, a queued call or the exit.
            if (!stopFlag.load())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } else if (!active) {
            QThread::msleep(IdleSleepMs);
        }
    }
}
