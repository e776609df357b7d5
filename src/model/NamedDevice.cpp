/*
 * Joins the stored data of a configured device to the driver object that does the actual work.
 * Requests about streams and programs go to the two child lists, while requests about properties,
 * channels, access and audio go to the driver and fall back to a neutral result when there is
 * none. Copying a device shares its driver and child lists, so changes made through one copy reach
 * the others. The list class searches across devices and takes the object graph apart at the end.
 */
#include "model/NamedDevice.h"

#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

#include "support/TkQtConversions.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"

#include <memory>

// Both child lists exist from the start, because the methods below dereference them without a null
// test.
NamedDevice::NamedDevice() : m_programs(NamedProgramDeviceList::create()), m_streams(NamedStreamDeviceList::create()) {}

// The members first take their defaults, with null child lists, and the assignment then fills them
// in. The base class part is not copied.
NamedDevice::NamedDevice(const NamedDevice &other) : AbstractModel()
{
    *this = other;
}

NamedDevice &NamedDevice::operator=(const NamedDevice &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_uuid = other.m_uuid;
    m_category = other.m_category;
    m_subCategory = other.m_subCategory;
    m_productId = other.m_productId;
    m_device = other.m_device;
    // Shares the list object itself: a stream added to the copy also appears in the original. The
    // same holds for the programs.
    m_streams = other.m_streams;
    m_programs = other.m_programs;
    m_serviceId = other.m_serviceId;
    m_serviceRemoteId = other.m_serviceRemoteId;
    m_hasPosition = other.m_hasPosition;
    m_latitude = other.m_latitude;
    m_longitude = other.m_longitude;
    return *this;
}

NamedDevice::~NamedDevice() = default;

QSharedPointer<NamedDevice> NamedDevice::create()
{
    return QSharedPointer<NamedDevice>(new NamedDevice());
}

QSharedPointer<NamedDevice> NamedDevice::clone() const
{
    return QSharedPointer<NamedDevice>(new NamedDevice(*this));
}

// A null argument leaves this device unchanged. Otherwise its own child lists and driver are let
// go in favour of the other device's.
void NamedDevice::copyFrom(const QSharedPointer<NamedDevice> &other)
{
    if (other)
        *this = *other;
}

void NamedDevice::addStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    m_streams->append(stream);
}

void NamedDevice::addProgram(const QSharedPointer<NamedProgramDevice> &program)
{
    m_programs->append(program);
}

QSharedPointer<NamedStreamDevice> NamedDevice::getStreamById(uint32_t id) const
{
    return m_streams->getById(id);
}

QSharedPointer<NamedProgramDevice> NamedDevice::getProgramById(uint32_t id) const
{
    return m_programs->getById(id);
}

QSharedPointer<NamedStreamDevice> NamedDevice::getImportedStreamByChannelId(const TkCore::String &channelId) const
{
    return m_streams->getImportedByChannelId(channelId);
}

int NamedDevice::removeStreamById(uint32_t id)
{
    return m_streams->removeById(id);
}

int NamedDevice::removeProgramById(uint32_t id)
{
    return m_programs->removeById(id);
}

void NamedDevice::clearStreams()
{
    // Empties the list in place instead of replacing it, so copies of this device that share the
    // list see it empty as well.
    m_streams->clear();
}

void NamedDevice::clearPrograms()
{
    m_programs->clear();
}

bool NamedDevice::loadDeviceInfos(const TkDevice::DevicePropertiesLoadOptions &options)
{
    // The local pointer keeps the driver alive until the load has finished, even if setDevice is
    // called in the meantime. A false result can mean either that there is no driver or that
    // loading failed.
    const QSharedPointer<TkDevice::Device> device = m_device;
    if (!device)
        return false;
    TkCore::logDebug("[Model] Loading device infos: #%d", static_cast<int>(m_id));
    const bool result = device->loadProperties(options, false);
    TkCore::logDebug("[Model] Loaded device infos: #%d (res=%d)", static_cast<int>(m_id), result ? 1 : 0);
    return result;
}

TkDevice::DeviceProperties NamedDevice::getDeviceProperties() const
{
    // Without a driver the caller gets default-constructed properties, not an error.
    if (!m_device)
        return TkDevice::DeviceProperties();
    return m_device->properties();
}

void NamedDevice::setDeviceProperties(const TkDevice::DeviceProperties &properties)
{
    // Without a driver the values are dropped; they are not stored for a driver set later.
    if (m_device)
        m_device->setProperties(properties);
}

void NamedDevice::setProperty(const QString &key, const QString &value)
{
    if (m_device)
        m_device->setProperty(tkStringFromUtf8(key), tkStringFromUtf8(value));
}

QSharedPointer<TkDevice::DeviceContext> NamedDevice::createDeviceContext() const
{
    if (!m_device)
        return {};
    // The driver hands out a raw pointer, and the shared pointer returned below takes over
    // deleting it. A null context becomes a null shared pointer.
    TkDevice::DeviceContext *context = m_device->createContext();
    if (!context)
        return {};
    return QSharedPointer<TkDevice::DeviceContext>(context);
}

TkDevice::DeviceChannelList *NamedDevice::getChannels() const
{
    // Null without a driver. The caller owns the returned list, just as hasAudioOutput takes
    // ownership of the result of this same driver call.
    return m_device ? m_device->channels(TkDevice::Device::ChannelKindAll) : nullptr;
}

TkDevice::DeviceProgramList *NamedDevice::getDevicePrograms() const
{
    return m_device ? m_device->programs() : nullptr;
}

int NamedDevice::executeQuery(TkCore::HttpRequest *request, TkCore::HttpResponse *response)
{
    // The -1 tells that no query was sent; the response is left untouched.
    if (!m_device)
        return -1;
    return m_device->executeQuery(request, response);
}

QUrl NamedDevice::getAccessUrl(bool loopback) const
{
    QUrl url;
    // Without a driver there is nothing to address: empty, as for a class without access settings.
    if (!m_device || !m_device->hasAccessSettings())
        return url;
    // The loopback flag selects protocol, host and port together, so they must be changed as a
    // set. User name and password are the same for both variants, and no path is set.
    const int protocol = loopback ? m_device->accessProtocolLoopback() : m_device->accessProtocol();
    url.setScheme(qStringFromTkString(IAccessProtocol::name(protocol)));
    url.setUserName(qStringFromTkString(m_device->accessUsername()));
    url.setPassword(qStringFromTkString(m_device->accessPassword()));
    url.setHost(qStringFromTkString(loopback ? m_device->accessHostnameLoopback() : m_device->accessHostname()));
    url.setPort(loopback ? m_device->accessPortLoopback() : m_device->accessPort());
    return url;
}

bool NamedDevice::hasAudioOutput() const
{
    // Tested before the driver, so a speaker counts as an output even when it has no driver.
    if (m_category == CategorySpeaker)
        return true;
    if (!m_device || !m_device->isAudioAvailable())
        return false;
    // The unique_ptr frees the channel list on every way out, including the early return inside
    // the loop.
    const std::unique_ptr<TkDevice::DeviceChannelList> channels(m_device->channels(TkDevice::Device::ChannelKindAll));
    if (!channels)
        return false;
    for (const TkDevice::DeviceChannel &channel : *channels) {
        if (!(channel.type() == "audio"))
            continue;
        // A new context for each channel keeps settings of the previous one out of the query. The
        // first audio channel with output capability settles the answer.
        TkDevice::DeviceContext context;
        context.setChannelId(channel.id());
        if (m_device->hasAudioCapability(&context, TkDevice::Device::AudioCapabilityOutput))
            return true;
    }
    return false;
}

QSharedPointer<NamedDeviceList> NamedDeviceList::clone() const
{
    // The devices in the new list are new objects, and null entries stay null so that positions
    // match.
    QSharedPointer<NamedDeviceList> list = create();
    for (const QSharedPointer<NamedDevice> &device : *this)
        list->Base::append(device ? device->clone() : QSharedPointer<NamedDevice>());
    return list;
}

void NamedDeviceList::clearAll()
{
    // Children go before the devices: a stream holds its device strongly, so clearing only this
    // list would leave the two keeping each other alive.
    for (const QSharedPointer<NamedDevice> &device : *this) {
        if (device) {
            device->clearStreams();
            device->clearPrograms();
        }
    }
    clear();
}

QSharedPointer<NamedDeviceList> NamedDeviceList::getByServiceId(uint32_t serviceId) const
{
    // The result holds the same device objects, not copies, and is an empty list rather than null
    // when nothing matches. A service id starts at 0, so asking for 0 also returns devices for
    // which none was set.
    QSharedPointer<NamedDeviceList> list = create();
    for (const QSharedPointer<NamedDevice> &device : *this) {
        if (device && device->getServiceId() == serviceId)
            list->Base::append(device);
    }
    return list;
}

QSharedPointer<NamedDevice> NamedDeviceList::getByAccessInput(const char *accessInput) const
{
    // An empty input is refused here, so it cannot match a device whose own input is empty.
    if (!accessInput || !*accessInput)
        return {};
    for (const QSharedPointer<NamedDevice> &device : *this) {
        if (!device)
            continue;
        // Held locally so that the driver outlives the reference taken from it below.
        const QSharedPointer<TkDevice::Device> driver = device->getDevice();
        if (!driver)
            continue;
        const TkCore::String &input = driver->accessInput();
        if (!input.isEmpty() && input == TkCore::String(accessInput))
            return device;
    }
    return {};
}

QSharedPointer<NamedStreamDevice> NamedDeviceList::getStreamById(uint32_t id) const
{
    for (const QSharedPointer<NamedDevice> &device : *this) {
        if (!device)
            continue;
        // The search follows list order and stops at the first device that knows the id, so stream
        // ids should be unique across devices for a clear answer.
        if (QSharedPointer<NamedStreamDevice> stream = device->getStreamById(id))
            return stream;
    }
    return {};
}

QSharedPointer<NamedProgramDevice> NamedDeviceList::getProgramById(uint32_t id) const
{
    for (const QSharedPointer<NamedDevice> &device : *this) {
        if (!device)
            continue;
        // Programs are looked up apart from streams, so a program and a stream may carry the same
        // number.
        if (QSharedPointer<NamedProgramDevice> program = device->getProgramById(id))
            return program;
    }
    return {};
}
