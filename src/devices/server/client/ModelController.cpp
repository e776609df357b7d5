// The program's device list, the model operations and the base address of
// the server calls.

#include "devices/server/ModelController.h"

#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/VideoTypes.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/Http.h"

#include <QMutexLocker>

#include <atomic>
#include <memory>

namespace
{

std::atomic<int> g_connectTimeoutMs{ModelController::DefaultCallConnectTimeoutMs};
std::atomic<int> g_idleTimeoutMs{ModelController::DefaultCallIdleTimeoutMs};

} // namespace

ModelController::CreateExportParams::~CreateExportParams() = default;

ModelController::ModelController() = default;

ModelController::~ModelController() = default;

ModelController *ModelController::instance()
{
    static ModelController controller;
    return &controller;
}

void ModelController::lock()
{
    m_mutex.lock();
}

void ModelController::unlock()
{
    m_mutex.unlock();
}

QSharedPointer<NamedDevice> ModelController::lockedCopy(const QSharedPointer<NamedDevice> &device)
{
    if (!device)
        return device;
    ModelLockGuard guard;
    return device->clone();
}

QSharedPointer<NamedStreamDevice> ModelController::lockedCopy(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!stream)
        return stream;
    ModelLockGuard guard;
    const QSharedPointer<NamedStreamDevice> copy = stream->clone();
    if (const QSharedPointer<NamedDevice> &device = stream->getNamedDevice())
        copy->setNamedDevice(device->clone());
    return copy;
}

QSharedPointer<NamedDeviceList> &ModelController::devices()
{
    return m_devices;
}

void ModelController::setDevices(const QSharedPointer<NamedDeviceList> &list)
{
    QSharedPointer<NamedDeviceList> previous;
    {
        QMutexLocker locker(&m_mutex);
        previous = m_devices;
        m_devices = list;
    }
    // The old list goes outside the lock: its devices may take their own locks as they are destroyed.
    previous.reset();
}

QSharedPointer<NamedDevice> ModelController::findDevice(int id) const
{
    if (!m_devices)
        return {};
    for (const QSharedPointer<NamedDevice> &device : *m_devices)
        if (device && device->getId() == static_cast<uint32_t>(id))
            return device;
    return {};
}

unsigned ModelController::maxStreamId() const
{
    unsigned highest = 0;
    if (!m_devices)
        return highest;
    for (const QSharedPointer<NamedDevice> &device : *m_devices) {
        if (!device || !device->getStreams())
            continue;
        for (const QSharedPointer<NamedStreamDevice> &stream : *device->getStreams())
            if (stream && stream->getId() > highest)
                highest = stream->getId();
    }
    return highest;
}

QSharedPointer<NamedStreamDevice> ModelController::createFileStream(const QString &path)
{
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    device->setCategory(static_cast<int>(CategoryGenericStream));
    const QSharedPointer<TkDevice::Device> driver = createDevice(CategoryGenericStream, 0);
    if (driver)
        driver->setAccessHostname(TkCore::String(""));
    device->setDevice(driver);
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
    if (QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext()) {
        context->setAccessProtocol(0);
        context->setRequestUri(tkStringFromUtf8(path));
    }
    return stream;
}

QSharedPointer<MediaItemAtomicList> ModelController::mosaicMediaItems(const QSharedPointer<MosaicMedia> &mosaic)
{
    QSharedPointer<MediaItemAtomicList> items = MediaItemAtomicList::create();
    if (!mosaic)
        return items;
    for (const MosaicMediaItem &item : mosaic->getItems()) {
        if (item.getStream())
            items->addStream(item.getStream());
        if (item.getProgram())
            items->addProgram(item.getProgram());
        if (const QSharedPointer<MapImage> &map = item.getMapImage()) {
            items->addMapImage(map);
            items->addMapImageItems(map->getItems());
        }
    }
    return items;
}

QSharedPointer<DeviceAction> ModelController::findDeviceAction(const QSharedPointer<DeviceActionList> &actions,
                                                               const QString &eventId, const char *source)
{
    QSharedPointer<NamedDevice> sourceDevice;
    if (source) {
        ModelController *self = instance();
        QMutexLocker locker(&self->m_mutex);
        if (self->m_devices)
            sourceDevice = self->m_devices->getByAccessInput(source);
    }
    if (!actions)
        return {};
    for (const QSharedPointer<DeviceAction> &action : *actions) {
        if (!action || action->getEventId() != eventId)
            continue;
        if (!source)
            return action;
        if (sourceDevice && static_cast<uint32_t>(action->getDeviceId()) == sourceDevice->getId())
            return action;
    }
    return {};
}

bool ModelController::getServerVersion(const QSharedPointer<NamedDevice> &device)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    QUrl url = server->getAccessUrl(false);
    url.setPath(QStringLiteral("/service/version"));
    TkCore::HttpRequest request(tkUrlFromQUrl(url), TkCore::HttpRequest::MethodGet);
    TkCore::HttpResponse response;
    if (server->executeQuery(&request, &response) == 200)
        return true;
    qCritical("[Model] Error to retrieve server version");
    return false;
}

QUrl ModelController::getServerUrl(const QSharedPointer<NamedDevice> &device)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return QUrl();
    const QUrl primary = server->getAccessUrl(false);
    const QSharedPointer<TkDevice::Device> driver = server->getDevice();
    if (!driver)
        return primary;
    int mode = driver->lastAccessAddress();
    if (mode == TkDevice::Device::AccessAddressNone) {
        getServerVersion(server);
        mode = driver->lastAccessAddress();
    }
    if (mode == TkDevice::Device::AccessAddressPrimary)
        return primary;
    if (mode == TkDevice::Device::AccessAddressLoopback)
        return server->getAccessUrl(true);
    qCritical("[ModelController] Cannot determine connection mode for device, use normal url");
    return primary;
}

void ModelController::mergeDeviceCodecs(TkDevice::IVideoCodecList *codecs, const QSharedPointer<NamedDevice> &device,
                                        bool restrictToDevice)
{
    const QSharedPointer<TkDevice::Device> driver = device ? device->getDevice() : QSharedPointer<TkDevice::Device>();
    if (!codecs || !driver)
        return;
    const std::unique_ptr<TkDevice::IVideoCodecList> offered(driver->codecs());
    if (restrictToDevice) {
        for (int i = static_cast<int>(codecs->size()) - 1; i >= 0; --i)
            if (!offered || !offered->contains(codecs->at(i)))
                codecs->remove(i);
        return;
    }
    if (!offered)
        return;
    for (const TkDevice::IVideoCodec &codec : *offered)
        if (!codecs->contains(codec))
            codecs->append(codec.id(), codec.name());
}

void ModelController::setCallTimeouts(int connectMs, int idleMs)
{
    g_connectTimeoutMs.store(connectMs < 0 ? 0 : connectMs);
    g_idleTimeoutMs.store(idleMs < 0 ? 0 : idleMs);
}

int ModelController::callConnectTimeout()
{
    return g_connectTimeoutMs.load();
}

int ModelController::callIdleTimeout()
{
    return g_idleTimeoutMs.load();
}
