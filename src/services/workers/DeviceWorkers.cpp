#include "services/workers/DeviceWorkers.h"

#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "media/modules/ModulesController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/workers/ServiceHooks.h"
#include "support/QError.h"

#include <memory>

IOPortControlWorker::IOPortControlWorker(const QSharedPointer<NamedStreamDevice> &port, bool activate, int duration,
                                         QError *error)
    : QWorkerObjectWithStatusError(error), port(port), activate(activate), duration(duration)
{
}

IOPortControlWorker::~IOPortControlWorker() = default;

void IOPortControlWorker::work()
{
    if (port && port->isOutputPort()) {
        const bool done = activate ? port->activateIOOutput(duration) : port->deactivateIOOutput(duration);
        if (done) {
            setStatus(true);
            return;
        }
    }
    if (error)
        error->setMessage(activate ? tr("Cannot activate this port.") : tr("Cannot deactivate this port."));
    setStatus(false);
}

JoystickDeviceDiscoveryWorker::JoystickDeviceDiscoveryWorker(QError *error,
                                                             const QSharedPointer<NamedDeviceList> &joysticks)
    : QWorkerObjectWithStatusError(error), joysticks(joysticks)
{
}

JoystickDeviceDiscoveryWorker::~JoystickDeviceDiscoveryWorker() = default;

void JoystickDeviceDiscoveryWorker::work()
{
    setStatus(false);
    ModulesController *modules = ModulesController::instance();
    std::unique_ptr<IDeviceModuleContext> context(
        modules ? modules->createDeviceContext(JoystickDeviceType, JoystickProtocol) : nullptr);
    if (!context) {
        if (error)
            error->setMessage(tr("Unable to retrieve joysticks"));
        return;
    }
    context->setHandler(this);
    context->startDiscovery(0);
    setStatus(true);
}

bool JoystickDeviceDiscoveryWorker::deviceFound(IDeviceModuleContext *, IDeviceModuleDevice *record)
{
    std::unique_ptr<TkDevice::Device> device(record ? record->takeDevice() : nullptr);
    if (!device)
        return false;
    if (!device->isJoystick() || !joysticks)
        return true;
    QSharedPointer<NamedDevice> named = NamedDevice::create();
    named->setCategory(JoystickCategory);
    named->setProductId(JoystickProductId);
    named->setDevice(QSharedPointer<TkDevice::Device>(device.release()));
    joysticks->append(named);
    return true;
}

DownloadOverviewWorker::DownloadOverviewWorker(const QSharedPointer<NamedStreamDevice> &stream, QObject *stopNotifier,
                                               QError *error)
    : QWorkerObjectWithStatusError(error), stopNotifier(stopNotifier), stream(stream)
{
}

DownloadOverviewWorker::~DownloadOverviewWorker() = default;

void DownloadOverviewWorker::work()
{
    if (!stream) {
        if (error)
            error->setMessage(tr("Unable to get the stream"));
        setStatus(false);
        return;
    }
    if (!ModelController::getDeviceStreamOverview(stream, &picture, stopNotifier, false)) {
        if (error)
            error->setMessage(tr("Error to download the file. Check the server connection."));
        setStatus(false);
        return;
    }
    setStatus(ServiceHooks::saveOverviewPicture(stream, picture, true, error, &picturePath));
}
