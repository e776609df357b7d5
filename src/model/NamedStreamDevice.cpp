/*
 * Implements the stream model, which joins a device with the request context used to reach one of
 * its channels. create() takes the context from the device, and the overrides of the wrapper hand
 * both out so that inherited operations can work on them. Copying shares the context, while
 * clone() gives the copy a context of its own and passes its change signals back. The list methods
 * search by channel, where the first channel id of a context is the one that counts.
 */
#include "model/NamedStreamDevice.h"

#include "model/NamedDevice.h"

#include "devices/model/Device.h"
#include "toolkit/core/VideoTransformation.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace
{
// Stream type texts of the device channels and the context.
constexpr const char *kStreamTypeTexts[] = {"video", "audio", "ioport"};
// setImageParams() looks for these keys, while getImageParams() writes them inside its own
// literals; a changed key must be changed in both places.
constexpr const char kImageParamMode[] = "mode";
constexpr const char kImageParamLocation[] = "location";
// What a context without channel ids reports as its channel.
const TkCore::String kEmptyChannelId("");
} // namespace

NamedStreamDevice::NamedStreamDevice(const QSharedPointer<NamedDevice> &namedDevice) : m_namedDevice(namedDevice) {}

// The AbstractModel part starts fresh, so signal connections of the source do not carry over. The
// context is shared at this point; clone() replaces it afterwards.
NamedStreamDevice::NamedStreamDevice(const NamedStreamDevice &other)
    : AbstractModel(), TkDevice::IDeviceContextWrapper(other)
{
    assignFields(other);
}

NamedStreamDevice &NamedStreamDevice::operator=(const NamedStreamDevice &other)
{
    if (this != &other)
        assignFields(other);
    return *this;
}

NamedStreamDevice::~NamedStreamDevice() = default;

// The one list of copied members, used by the copy constructor and the assignment. A new member
// must be added here or copies will silently keep its default or old value.
void NamedStreamDevice::assignFields(const NamedStreamDevice &other)
{
    m_id = other.m_id;
    m_name = other.m_name;
    m_type = other.m_type;
    // The atomics cannot be copied as members, so each is loaded and stored alone. The two image
    // values are therefore not taken as one snapshot if another thread sets them meanwhile.
    m_imageMode = other.m_imageMode.load();
    m_imageLocation = other.m_imageLocation.load();
    m_kept = other.m_kept;
    m_imported = other.m_imported;
    m_capacityPtz = other.m_capacityPtz;
    // Copies the pointer, not the context: a change made through one stream's context shows in the
    // other.
    m_context = other.m_context;
    m_namedDevice = other.m_namedDevice;
    m_hasPosition = other.m_hasPosition;
    m_latitude = other.m_latitude;
    m_longitude = other.m_longitude;
    m_direction = other.m_direction;
    m_angle = other.m_angle;
    m_radius = other.m_radius;
}

// The static local makes the registration run once; later calls return the same id.
int NamedStreamDevice::registerMetaType()
{
    static const int id = qRegisterMetaType<NamedStreamDeviceSharedPtr>("NamedStreamDeviceSharedPtr");
    return id;
}

// Without a device the stream has type TypeNone and a null context, and the methods that need a
// context must cope with that.
QSharedPointer<NamedStreamDevice> NamedStreamDevice::create(const QSharedPointer<NamedDevice> &namedDevice)
{
    registerMetaType();
    QSharedPointer<NamedStreamDevice> stream(new NamedStreamDevice(namedDevice));
    if (namedDevice) {
        // Streams start as video, except on a recording server, where the type stays TypeNone
        // until it is set.
        if (namedDevice->getCategory() != NamedDevice::CategoryRecordingServer)
            stream->m_type = TypeVideo;
        stream->m_context = namedDevice->createDeviceContext();
    }
    return stream;
}

QSharedPointer<NamedStreamDevice> NamedStreamDevice::clone() const
{
    QSharedPointer<NamedStreamDevice> copy(new NamedStreamDevice(*this));
    // Swaps the context shared by the copy constructor for a separate one, so request settings can
    // be changed on the clone without touching this stream.
    copy->m_context = m_context ? QSharedPointer<TkDevice::DeviceContext>(m_context->clone())
                                : QSharedPointer<TkDevice::DeviceContext>();
    // Direct: loaded streams keep the affinity of the loader's finished worker
    // thread, where a queued relay would never be delivered.
    QObject::connect(copy.data(), &AbstractModel::dataChanged, const_cast<NamedStreamDevice *>(this),
                     &AbstractModel::dataChanged, Qt::DirectConnection);
    // Qt drops the relay when either object is destroyed, so the clone may outlive this stream.
    return copy;
}

// Unlike clone(), this shares the context with the source and sets up no signal relay. A null
// source changes nothing.
void NamedStreamDevice::copyFrom(const QSharedPointer<NamedStreamDevice> &other)
{
    if (other)
        *this = *other;
}

// The texts stand in the order of the type constants, shifted by one because 0 is TypeNone:
// "Audio" matches index 1 and gives TypeAudio, 2. A text that matches none leaves TypeNone, not
// the former type.
void NamedStreamDevice::setTypeFromString(const TkCore::String &type)
{
    m_type = TypeNone;
    for (int i = 0; i < 3; ++i) {
        if (type.equalsIgnoreCase(kStreamTypeTexts[i])) {
            m_type = i + 1;
            return;
        }
    }
}

// Writes a pair only for a value that has a name, and ends each with ";". With a lens named X and
// no position name the result is "mode=X;".
QString NamedStreamDevice::getImageParams() const
{
    QString params;
    if (const char *lens = TkCore::ImageViewPoint::lensName(m_imageMode))
        params += QStringLiteral("mode=%1;").arg(QString::fromLatin1(lens));
    if (const char *position = TkCore::ImageViewPoint::positionName(m_imageLocation))
        params += QStringLiteral("location=%1;").arg(QString::fromLatin1(position));
    return params;
}

// Reads what getImageParams() writes: "mode=X;location=Y;" splits into two pairs and an empty last
// part, which is skipped. A key that is not in the text leaves its value unchanged, and unknown
// keys are passed over. Key names are case-sensitive.
void NamedStreamDevice::setImageParams(const QString &params)
{
    const QStringList parts = params.split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char('='), Qt::KeepEmptyParts, Qt::CaseSensitive);
        // A key without "=" carries no value and is ignored.
        if (pieces.size() < 2)
            continue;
        const QByteArray value = pieces.at(1).toLatin1();
        if (pieces.at(0) == QLatin1String(kImageParamMode))
            m_imageMode = TkCore::ImageViewPoint::lensFromName(value.constData());
        else if (pieces.at(0) == QLatin1String(kImageParamLocation))
            m_imageLocation = TkCore::ImageViewPoint::positionFromName(value.constData());
    }
}

// True as soon as one of quality, resolution or start time is set in the context.
bool NamedStreamDevice::hasRequestOptions() const
{
    if (!m_context)
        return false;
    return m_context->quality() != 0 || !m_context->resolution().isNull() || !m_context->startTime().isNull();
}

bool NamedStreamDevice::isLocalFile() const
{
    return m_namedDevice && m_context && m_namedDevice->getCategory() == NamedDevice::CategoryGenericStream &&
           m_context->accessProtocol() == 0;
}

// Borrowed pointer; the named device holds the driver's shared pointer.
TkDevice::Device *NamedStreamDevice::device() const
{
    return m_namedDevice ? m_namedDevice->getDevice().data() : nullptr;
}

TkDevice::DeviceContext *NamedStreamDevice::context() const
{
    return m_context.data();
}

bool NamedStreamDevice::hasStreamSelector(int kind) const
{
    return TkDevice::IDeviceContextWrapper::hasStreamSelector(kind);
}

// For optical PTZ a stored yes or no wins: CapacityPtzNo gives false without asking the device.
// CapacityPtzAsk, and every other capability, goes on to the wrapper.
bool NamedStreamDevice::hasVideoCapability(int capability) const
{
    if (capability == TkDevice::Device::VideoCapabilityOpticalPtz && m_capacityPtz != CapacityPtzAsk)
        return m_capacityPtz == CapacityPtzYes;
    return TkDevice::IDeviceContextWrapper::hasVideoCapability(capability);
}

// Null entries stay null, so positions match the source list.
QSharedPointer<NamedStreamDeviceList> NamedStreamDeviceList::clone() const
{
    QSharedPointer<NamedStreamDeviceList> list = create();
    for (const QSharedPointer<NamedStreamDevice> &stream : *this)
        list->Base::append(stream ? stream->clone() : QSharedPointer<NamedStreamDevice>());
    return list;
}

void NamedStreamDeviceList::setKept(bool kept)
{
    for (const QSharedPointer<NamedStreamDevice> &stream : *this) {
        if (stream)
            stream->setKept(kept);
    }
}

void NamedStreamDeviceList::setImported(bool imported)
{
    for (const QSharedPointer<NamedStreamDevice> &stream : *this) {
        if (stream)
            stream->setImported(imported);
    }
}

namespace
{
// Compares in place: the channel id and context copies cost an allocation per
// stream, which made a walk over a large configuration slow.
bool streamOnChannel(const QSharedPointer<NamedStreamDevice> &stream, const TkCore::String &channelId)
{
    if (!stream)
        return false;
    const TkDevice::DeviceContext *context = stream->context();
    if (!context)
        return false;
    const TkDevice::DeviceChannelIdList &ids = context->channelIds();
    if (ids.isEmpty())
        return channelId == kEmptyChannelId;
    return ids.at(0) == channelId;
}

// std::unique drops only neighbours that are equal, so the sort has to come first: 5, 3, 5 becomes
// 3, 5, 5 and then 3, 5.
std::vector<uint32_t> distinctSortedIds(const NamedStreamDeviceList &list)
{
    std::vector<uint32_t> ids;
    for (const QSharedPointer<NamedStreamDevice> &stream : list) {
        if (stream)
            ids.push_back(stream->getId());
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
} // namespace

// Compares device objects by address. A null namedDevice matches streams that have no device.
bool NamedStreamDeviceList::containsChannel(const QSharedPointer<NamedDevice> &namedDevice,
                                            const TkCore::String &channelId) const
{
    for (const QSharedPointer<NamedStreamDevice> &stream : *this) {
        if (stream && stream->getNamedDevice().data() == namedDevice.data() && streamOnChannel(stream, channelId))
            return true;
    }
    return false;
}

// Compares the device id instead of the object, so it also finds streams bound to another object
// of the same device.
bool NamedStreamDeviceList::containsDeviceChannel(uint32_t deviceId, const TkCore::String &channelId) const
{
    for (const QSharedPointer<NamedStreamDevice> &stream : *this) {
        if (stream && stream->getNamedDevice() && stream->getNamedDevice()->getId() == deviceId &&
            streamOnChannel(stream, channelId))
            return true;
    }
    return false;
}

// The first imported stream in list order wins when several share the channel.
QSharedPointer<NamedStreamDevice> NamedStreamDeviceList::getImportedByChannelId(const TkCore::String &channelId) const
{
    for (const QSharedPointer<NamedStreamDevice> &stream : *this) {
        if (stream && stream->isImported() && streamOnChannel(stream, channelId))
            return stream;
    }
    return {};
}

std::map<TkCore::String, QSharedPointer<NamedStreamDevice>> NamedStreamDeviceList::importedByChannelId() const
{
    std::map<TkCore::String, QSharedPointer<NamedStreamDevice>> streams;
    for (const QSharedPointer<NamedStreamDevice> &stream : *this) {
        const TkDevice::DeviceContext *context = stream && stream->isImported() ? stream->context() : nullptr;
        if (!context)
            continue;
        const TkDevice::DeviceChannelIdList &ids = context->channelIds();
        // emplace() does not overwrite, so the first stream of a channel stays in the map.
        streams.emplace(ids.isEmpty() ? kEmptyChannelId : ids.at(0), stream);
    }
    return streams;
}

// Order and repeated ids do not matter: 5, 3, 5 equals 3, 5. A null list is never the same, not
// even as an empty one.
bool NamedStreamDeviceList::hasSameIds(const QSharedPointer<NamedStreamDeviceList> &other) const
{
    if (!other)
        return false;
    return distinctSortedIds(*this) == distinctSortedIds(*other);
}

// The result shares its elements with this list.
QSharedPointer<NamedStreamDeviceList> NamedStreamDeviceList::getByType(int type) const
{
    QSharedPointer<NamedStreamDeviceList> list = create();
    for (const QSharedPointer<NamedStreamDevice> &stream : *this) {
        if (stream && stream->getType() == type)
            list->Base::append(stream);
    }
    return list;
}

// Needs no null test of its own, since streamOnChannel() turns down null streams.
QSharedPointer<NamedStreamDeviceList> NamedStreamDeviceList::getByChannelId(const TkCore::String &channelId) const
{
    QSharedPointer<NamedStreamDeviceList> list = create();
    for (const QSharedPointer<NamedStreamDevice> &stream : *this) {
        if (streamOnChannel(stream, channelId))
            list->Base::append(stream);
    }
    return list;
}
