/*
 * Answers questions about a device from a tree of text properties and forwards commands to a
 * protocol object. Property getters take the read lock, look up keys such as
 * "device.channels[0].id" and return copies or new lists; setters take the write lock. Commands go
 * through deviceProtocol(), which creates the protocol on first use and keeps it until the
 * destructor; without one they answer false, null or an empty URL. Methods that walk a virtual
 * list hold no lock, because the list method takes its own. Helpers such as
 * channelIndexOfContext() expect the caller to hold the lock already.
 */
#include "devices/model/Device.h"

#include "devices/model/AudioFormats.h"
#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"

#include <initializer_list>
#include <strings.h>

namespace TkDevice
{

// Locks on construction and unlocks in the destructor, so every return path of a method releases
// the lock. One locker held for a whole method lets it read related keys, such as a count and its
// entries, from the same state of the tree. Only a pointer to the lock is kept, so the device must
// outlive the locker.
Device::PropertiesReadLocker::PropertiesReadLocker(const Device *device) : m_lock(&device->m_lock)
{
    m_lock->lockForRead();
}

Device::PropertiesReadLocker::~PropertiesReadLocker()
{
    m_lock->unlock();
}

// Needs a non-const Device, so a const method cannot take it through its own this. A method that
// holds a read locker has to end it first, because a write lock waits for the readers to leave,
// its own thread included.
Device::PropertiesWriteLocker::PropertiesWriteLocker(Device *device) : m_lock(&device->m_lock)
{
    m_lock->lockForWrite();
}

Device::PropertiesWriteLocker::~PropertiesWriteLocker()
{
    m_lock->unlock();
}

Device::Device() = default;

// The protocol object is deliberately not among the copied members. The destructor deletes it, so
// two devices sharing one would free it twice; the copy gets its own through deviceProtocol(). The
// lock and the mutex are not copied either.
Device::Device(const Device &other)
    : m_accessProtocol(other.m_accessProtocol), m_accessHostname(other.m_accessHostname),
      m_accessPort(other.m_accessPort), m_accessProtocolLoopback(other.m_accessProtocolLoopback),
      m_accessHostnameLoopback(other.m_accessHostnameLoopback), m_accessPortLoopback(other.m_accessPortLoopback),
      m_accessUsername(other.m_accessUsername), m_accessPassword(other.m_accessPassword), m_apiKey(other.m_apiKey),
      m_accessInput(other.m_accessInput), m_lastAccessAddress(other.m_lastAccessAddress.load()),
      m_joystickId(other.m_joystickId), m_keyboardId(other.m_keyboardId),
      m_discoveryInterface(other.m_discoveryInterface)
{
    // The source may be loading in another thread: copy its tree under its lock.
    PropertiesReadLocker locker(&other);
    // Assigned in the body and not in the initialiser list, because the locker on the source has
    // to exist first.
    m_properties = other.m_properties;
}

Device::~Device()
{
    // The device owns its protocol. Deleting null does nothing, so a device that never needed one
    // takes the same path.
    delete m_protocol;
}

// The common path of setBrand(), setModel() and setMacAddress(). It takes the write lock itself,
// so it must not be called while a locker of this device is held.
void Device::setProperty(const TkCore::String &key, const TkCore::String &value)
{
    PropertiesWriteLocker locker(this);
    // Stored with its own tag: a UTF-8 value must read back as UTF-8, not as ASCII bytes.
    m_properties[key] = value;
}

void Device::setAccessInput(const char *text)
{
    // This text is a member outside the property tree, so the property lock does not cover it. The
    // encoding is tagged after the assignment so that the tag belongs to the new text.
    m_accessInput = text;
    m_accessInput.setEncoding(TkCore::String::EncodingAscii);
}

bool Device::hasLoopbackAccess() const
{
    // Both parts are needed: a loopback host name with port 0 counts as no loopback access.
    return !m_accessHostnameLoopback.isEmpty() && m_accessPortLoopback > 0;
}

bool Device::useApiKey() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getBool("device.global.api.key.use", false);
}

DeviceProperties Device::properties() const
{
    PropertiesReadLocker locker(this);
    // The returned copy is made before the locker is destroyed, so it is one consistent state. The
    // caller can read it without locking, and later changes to the device do not reach it.
    return m_properties;
}

void Device::setProperties(const DeviceProperties &properties)
{
    PropertiesWriteLocker locker(this);
    // Replaces the whole tree: an entry that the new one lacks is gone afterwards, not kept from
    // the old one.
    m_properties = properties;
}

void Device::dumpProperties() const
{
    PropertiesReadLocker locker(this);
    m_properties.dump();
}

void Device::clearPropertySections(int sections)
{
    // Changes the tree without taking a lock, unlike setProperties(), so it belongs inside a write
    // locker held by the caller.
    m_properties.clearSections(sections);
}

// Turns a context into the index of its channel in the property keys, with -1 for no context. It
// takes no lock: callers hold the read lock around this call and around the lookups that use the
// index, because an index found in one tree may not fit the next.
int Device::channelIndexOfContext(const DeviceContext *context, const TkCore::String &type) const
{
    if (!context)
        return -1;
    return m_properties.channelIndex(context->channelId(), type);
}

DeviceProtocol *Device::deviceProtocol()
{
    // A small lock of its own: two threads must not both create (and one leak)
    // the protocol, and the property lock may be held for a whole load.
    std::lock_guard<std::recursive_mutex> guard(m_protocolMutex);
    // A null from createProtocol() is not remembered as an answer, so the next call tries again.
    if (!m_protocol)
        m_protocol = createProtocol();
    // The pointer stays owned by the device, so callers must not delete it, nor use it after the
    // device is gone.
    return m_protocol;
}

// A plain Device has no protocol, so its properties can be read but its commands do nothing.
DeviceProtocol *Device::createProtocol()
{
    return nullptr;
}

// Identity -----------------------------------------------------------------

void Device::setBrand(const TkCore::String &brand)
{
    setProperty("device.global.product.brand", brand);
}

TkCore::String Device::brand() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getString("device.global.product.brand");
}

void Device::setModel(const TkCore::String &model)
{
    setProperty("device.global.product.model", model);
}

TkCore::String Device::model() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getString("device.global.product.model");
}

TkCore::String Device::serialNumber() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getString("device.global.product.serialnumber");
}

bool Device::isWebInterfaceAvailable() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.global.webinterface.available");
}

TkCore::String Device::firmwareVersion() const
{
    PropertiesReadLocker locker(this);
    const TkCore::String version = m_properties.value("device.global.firmware.version", "");
    const TkCore::String date = m_properties.value("device.global.firmware.date", "");
    // Brackets appear only when both parts are known: version "5.4" and date "May" give "5.4
    // (May)", while the version alone gives "5.4" and the date alone gives "May".
    if (date.isEmpty())
        return version;
    if (version.isEmpty())
        return date;
    return TkCore::String::format("%s (%s)", version.c_str(), date.c_str());
}

TkCore::String Device::macAddress() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getString("device.global.network.macaddress");
}

void Device::setUuid(const TkCore::String &uuid)
{
    PropertiesWriteLocker locker(this);
    m_properties.setString("device.global.uuid", uuid);
}

TkCore::String Device::uuid() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getString("device.global.uuid");
}

bool Device::isPositionAvailable() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.global.position.available");
}

double Device::latitude() const
{
    PropertiesReadLocker locker(this);
    // -1.0 is the answer when no latitude is stored, but it is also a possible latitude.
    // isPositionAvailable() has to be asked first; the same goes for longitude().
    return m_properties.getDouble("device.global.position.latitude", -1.0);
}

double Device::longitude() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getDouble("device.global.position.longitude", -1.0);
}

// Media description ------------------------------------------------------------

bool Device::hasStreamSelector(const DeviceContext *, int kind) const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    // Either sign is enough, so a description with just the flag or just a positive count still
    // offers the choice.
    if (kind == StreamSelectorChannels)
        return p.isTrue("device.channels.available") || p.isPositiveInt("device.channels.count");
    if (kind == StreamSelectorProfiles)
        return p.isTrue("device.profiles.available") || p.isPositiveInt("device.profiles.count");
    // A kind other than these two offers no selection.
    return false;
}

DeviceVideoSourceList *Device::videoSources() const
{
    PropertiesReadLocker locker(this);
    // The caller owns the list and deletes it. It is never null: a device without video sources
    // gives an empty list.
    auto *list = new DeviceVideoSourceList();
    const int count = m_properties.listCount("device.videosources.count");
    for (int i = 0; i < count; ++i) {
        DeviceVideoSource source(m_properties.value(TkCore::String::format("device.videosources[%d].id", i)));
        source.setName(m_properties.value(TkCore::String::format("device.videosources[%d].name", i)));
        list->append(source);
    }
    return list;
}

// Builds the channels whose type matches kind, in the order of the tree. Filtering drops entries,
// so a position in the result is not the index in the property keys unless kind is ChannelKindAll:
// with the types video, ioport and audio, asking for audio puts the channel with key index 2 at
// position 0. The caller deletes the list.
DeviceChannelList *Device::channels(int kind) const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    auto *list = new DeviceChannelList();
    const int count = p.listCount("device.channels.count");
    for (int i = 0; i < count; ++i) {
        // Puts the index of this entry into a key: with i = 2, "device.channels[%d].id" becomes
        // "device.channels[2].id".
        auto key = [i](const char *pattern) { return TkCore::String::format(pattern, i); };
        TkCore::String type = p.value(key("device.channels[%d].type"));
        // Comes before the filter, so that a channel without a type is found as video, and before
        // the constructor, which would store the empty type as it is.
        if (type.isEmpty())
            type = "video";
        // A channel with a type other than these three texts shows up only under ChannelKindAll.
        const bool taken = kind == ChannelKindAll || (kind == ChannelKindVideo && type == "video") ||
                           (kind == ChannelKindAudio && type == "audio") ||
                           (kind == ChannelKindIOPort && type == "ioport");
        if (!taken)
            continue;
        DeviceChannel channel(p.value(key("device.channels[%d].id")), p.value(key("device.channels[%d].name")), type);
        // Without this flag the coordinates are not even read, and the channel keeps its initial
        // zeros. With it, a value missing from the tree becomes -1, so the two cases stay apart.
        if (p.isTrue(key("device.channels[%d].position.available"))) {
            channel.setPositionAvailable(true);
            channel.setLatitude(p.getDouble(key("device.channels[%d].position.latitude"), -1.0));
            channel.setLongitude(p.getDouble(key("device.channels[%d].position.longitude"), -1.0));
            channel.setDirection(static_cast<float>(p.getDouble(key("device.channels[%d].position.direction"), -1.0)));
            channel.setAngle(static_cast<float>(p.getDouble(key("device.channels[%d].position.angle"), -1.0)));
            channel.setRadius(static_cast<float>(p.getDouble(key("device.channels[%d].position.radius"), -1.0)));
        }
        channel.setVideoSource(p.value(key("device.channels[%d].videosource")));
        list->append(channel);
    }
    return list;
}

// Nothing in a plain Device ties a profile to a stream number, so the profile passed in is not
// looked at.
int Device::profileStream(const DeviceProfile &) const
{
    return ProfileStreamUnknown;
}

bool Device::isProfileAwaited(const DeviceContext *) const
{
    return false;
}

bool Device::isProfileMissing(const DeviceContext *) const
{
    return false;
}

DeviceProfileList *Device::profiles() const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    auto *list = new DeviceProfileList();
    const int count = p.listCount("device.profiles.count");
    for (int i = 0; i < count; ++i) {
        auto key = [i](const char *pattern) { return TkCore::String::format(pattern, i); };
        DeviceProfile profile(p.value(key("device.profiles[%d].id")));
        profile.setName(p.value(key("device.profiles[%d].name")));
        profile.setVideoEncoding(p.value(key("device.profiles[%d].videoencoder.encoding")));
        profile.setResolution(p.value(key("device.profiles[%d].videoencoder.resolution")));
        // Only the first stream describes the profile's URL.
        if (p.getInt(key("device.profiles[%d].stream.count"), 0) > 0) {
            // Asking contains() first leaves the field at its initial value when the key is
            // missing: an empty protocol here, and -1 for the port below.
            const TkCore::String protocolKey = key("device.profiles[%d].stream[0].url.protocol");
            if (p.contains(protocolKey))
                profile.setProtocol(p.value(protocolKey));
            const TkCore::String portKey = key("device.profiles[%d].stream[0].url.port");
            if (p.contains(portKey))
                profile.setPort(p.getInt(portKey, -1));
            profile.setPathQs(p.value(key("device.profiles[%d].stream[0].uri.pathqs")));
        }
        profile.setVideoSource(p.value(key("device.profiles[%d].videosource")));
        profile.setChannel(p.value(key("device.profiles[%d].channel")));
        list->append(profile);
    }
    return list;
}

StreamVariantList Device::streamVariants(const DeviceContext *context) const
{
    // Uses the rules as they are by default. A class whose profiles need other rules can call
    // profileVariants() with its own.
    return profileVariants(context, ProfileVariantRules());
}

StreamVariantList Device::profileVariants(const DeviceContext *context, const ProfileVariantRules &rules) const
{
    PropertiesReadLocker locker(this);
    // The tree stays locked while the variants are worked out, so the profiles cannot change
    // halfway. The result is returned by value and needs no lock.
    return profileStreamVariants(m_properties, context, rules);
}

// The device stays unchanged; it is the context that receives the choice. The variant's selector
// is stored as the codec of the context.
void Device::applyStreamVariant(DeviceContext *context, const StreamVariant &variant) const
{
    if (!context)
        return;
    context->setCodec(variant.selector);
    // A variant without a resolution leaves the one already in the context, while the codec above
    // is replaced in either case.
    if (!variant.resolution.isEmpty())
        context->setResolution(IVideoResolution(variant.resolution.c_str()));
}

DeviceProgramList *Device::programs() const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    auto *list = new DeviceProgramList();
    const int count = p.listCount("device.programs.count");
    for (int i = 0; i < count; ++i) {
        auto key = [i](const char *pattern) { return TkCore::String::format(pattern, i); };
        // Digits only: a sign or anything else gives no event type.
        const TkCore::String eventText = p.value(key("device.programs[%d].event"));
        // The first character is tested apart because a number parser may accept a leading sign or
        // blank: "12" goes on to toUInt(), while "-1" and an empty text are refused here.
        bool ok = !eventText.isEmpty() && eventText.c_str()[0] >= '0' && eventText.c_str()[0] <= '9';
        // toUInt() reports through the same ok, so a text that starts with a digit can still fail;
        // ok is therefore tested again when the event type is chosen, and a failure gives None.
        const uint32_t event = ok ? eventText.toUInt(&ok, 10) : 0;
        DeviceProgram program(p.value(key("device.programs[%d].id")), p.value(key("device.programs[%d].name")),
                              ok ? static_cast<DeviceEventType::Type>(event) : DeviceEventType::None);
        program.setEnabled(p.getBool(key("device.programs[%d].enabled"), false));
        program.setTriggerable(p.getBool(key("device.programs[%d].action.trigger"), false));
        program.setActivationStateChangeable(p.getBool(key("device.programs[%d].action.activationstatechange"), false));
        list->append(program);
    }
    return list;
}

bool Device::hasAccessSettings() const
{
    return false;
}

bool Device::hasAccessOption(int) const
{
    return false;
}

int Device::streamingProtocolCount() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getInt("device.streaming.networkprotocols.count", 0);
}

bool Device::supportsStreamingProtocol(int protocol) const
{
    // An unknown number has no name and matches no entry (not even a nameless one).
    const TkCore::String name = IAccessProtocol::name(protocol);
    if (name.isEmpty())
        return false;
    // The lock is taken only now because the name comes from a fixed table, not from the tree.
    PropertiesReadLocker locker(this);
    const int count = m_properties.listCount("device.streaming.networkprotocols.count");
    for (int i = 0; i < count; ++i)
        if (m_properties.valueEquals(TkCore::String::format("device.streaming.networkprotocols[%d].name", i), name))
            return true;
    return false;
}

int Device::reportedStreamingPort(int protocol) const
{
    const TkCore::String name = IAccessProtocol::name(protocol);
    if (name.isEmpty())
        return -1;
    PropertiesReadLocker locker(this);
    const int count = m_properties.listCount("device.streaming.networkprotocols.count");
    for (int i = 0; i < count; ++i) {
        if (!m_properties.valueEquals(TkCore::String::format("device.streaming.networkprotocols[%d].name", i), name))
            continue;
        const int port =
            m_properties.getInt(TkCore::String::format("device.streaming.networkprotocols[%d].port", i), -1);
        // The first entry with the right name decides. If its port lies outside 1 to 65535, for
        // example 0 or 70000, the answer is -1 and no later entry is tried.
        return port >= 1 && port <= 65535 ? port : -1;
    }
    return -1;
}

TkCore::StreamUrl Device::streamUrl(const DeviceContext *context)
{
    DeviceProtocol *protocol = deviceProtocol();
    // Without a protocol the caller gets a default-built URL, so the result has to be checked
    // before it is opened.
    return protocol ? protocol->streamUrl(context) : TkCore::StreamUrl();
}

bool Device::isPresent()
{
    return false;
}

bool Device::hasVideo() const
{
    return false;
}

bool Device::hasVideoCapability(const DeviceContext *context, int capability) const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    switch (capability) {
    case VideoCapabilityFrameRate:
        // Frame rates, rotations and resolutions are described for the device as a whole, so the
        // context plays no part in these three cases.
        return p.isPositiveInt("device.videoencoder.framerates.count");
    case VideoCapabilityRotation:
        return p.isPositiveInt("device.videoencoder.rotations.count");
    case VideoCapabilityResolution:
        return p.isPositiveInt("device.videoencoder.resolutions.count");
    case VideoCapabilityOpticalPtz: {
        // Optical means that PTZ is available and not marked as digital. Both flags are asked for
        // the same channel, and a device that does not report digitalptz as true counts as
        // optical.
        const int n = channelIndexOfContext(context, TkCore::String());
        return p.ptzIsTrue("available", n, true) && !p.ptzIsTrue("digitalptz", n, true);
    }
    default:
        return false;
    }
}

// Gives the id of the first channel with exactly this type. No locker is held, because channels()
// takes the lock itself.
TkCore::String Device::channelIdOfType(const TkCore::String &type) const
{
    // Through the virtual list so that a class's own channels are used.
    DeviceChannelList *all = channels(ChannelKindAll);
    // Starts as an empty text, so that finding no channel gives "" and not null.
    TkCore::String id("");
    // The list of this class is never null, but channels() is virtual, so a null from another
    // version is allowed for.
    if (all)
        for (unsigned i = 0; i < all->size(); ++i)
            if (all->at(static_cast<int>(i)).type() == type) {
                id = all->at(static_cast<int>(i)).id();
                break;
            }
    // The list belongs to this method. The id was copied out of it and stays valid after the
    // delete.
    delete all;
    return id;
}

IVideoFrameRateList *Device::frameRates() const
{
    PropertiesReadLocker locker(this);
    auto *list = new IVideoFrameRateList();
    const int count = m_properties.listCount("device.videoencoder.framerates.count");
    for (int i = 0; i < count; ++i) {
        // An entry that does not parse is kept, as a null frame rate.
        const TkCore::String text =
            m_properties.value(TkCore::String::format("device.videoencoder.framerates[%d].freq", i));
        list->append(TkCore::Frequency::parse(text.c_str()));
    }
    return list;
}

IVideoResolutionList *Device::resolutions() const
{
    PropertiesReadLocker locker(this);
    auto *list = new IVideoResolutionList();
    const int count = m_properties.listCount("device.videoencoder.resolutions.count");
    for (int i = 0; i < count; ++i) {
        const TkCore::String id =
            m_properties.value(TkCore::String::format("device.videoencoder.resolutions[%d].id", i));
        const TkCore::String name =
            m_properties.value(TkCore::String::format("device.videoencoder.resolutions[%d].name", i));
        // Empty texts are passed on as null pointers, so that the list can tell "not given" from a
        // real id or name.
        list->append(id.isEmpty() ? nullptr : id.c_str(), name.isEmpty() ? nullptr : name.c_str());
    }
    return list;
}

IVideoCodecList *Device::codecs() const
{
    PropertiesReadLocker locker(this);
    auto *list = new IVideoCodecList();
    // The keys use the singular "codec".
    const int count = m_properties.listCount("device.videoencoder.codec.count");
    for (int i = 0; i < count; ++i)
        list->append(m_properties.value(TkCore::String::format("device.videoencoder.codec[%d].id", i)),
                     m_properties.value(TkCore::String::format("device.videoencoder.codec[%d].name", i)));
    return list;
}

TkCore::String Device::viewpointMode(const DeviceContext *context) const
{
    PropertiesReadLocker locker(this);
    const int n = channelIndexOfContext(context, "video");
    // Without a video channel the answer is "". Unlike isOverviewAvailable(), this has no
    // device-wide entry to fall back on; viewpointLocation() works the same way.
    if (n == -1)
        return TkCore::String("");
    return m_properties.value(TkCore::String::format("device.channels[%d].image.viewpoint.mode", n), "");
}

TkCore::String Device::viewpointLocation(const DeviceContext *context) const
{
    PropertiesReadLocker locker(this);
    const int n = channelIndexOfContext(context, "video");
    if (n == -1)
        return TkCore::String("");
    return m_properties.value(TkCore::String::format("device.channels[%d].image.viewpoint.location", n), "");
}

bool Device::isOverviewAvailable(const DeviceContext *context) const
{
    PropertiesReadLocker locker(this);
    const int n = channelIndexOfContext(context, "video");
    // Without a video channel the device-wide flag answers. With one, only the channel's own flag
    // counts, so a true device-wide flag does not help a channel that has no entry.
    if (n == -1)
        return m_properties.getBool("device.overview.available", false);
    return m_properties.getBool(TkCore::String::format("device.overview.channels[%d].available", n), false);
}

bool Device::isAudioAvailable() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.audio.available");
}

bool Device::hasAudioCapability(const DeviceContext *context, int capability) const
{
    PropertiesReadLocker locker(this);
    // The channel is looked up as an audio one here, whereas supportsAudioOutputProtocol() looks
    // it up without a type.
    const int n = channelIndexOfContext(context, "audio");
    if (capability == AudioCapabilityOutput)
        return m_properties.audioIsTrue("output", n, true);
    if (capability == AudioCapabilityPresets)
        return m_properties.audioIsTrue("presets", n, true);
    return false;
}

bool Device::supportsAudioOutputProtocol(const DeviceContext *context, int protocol) const
{
    PropertiesReadLocker locker(this);
    // HTTP is the only output protocol recognised here; any other number is refused before the
    // tree is asked.
    if (protocol != AudioOutputProtocolHttp)
        return false;
    const int n = channelIndexOfContext(context, TkCore::String());
    return m_properties.audioValueEquals("outputprotocol", "http", n, true);
}

TkCore::Vector<int> *Device::audioDecoderFormats(const DeviceContext *) const
{
    PropertiesReadLocker locker(this);
    const int count = m_properties.listCount("device.audio.decoderformats.count");
    // Created only when the first known format turns up, so the result is either null or a list
    // with at least one entry.
    TkCore::Vector<int> *formats = nullptr;
    for (int i = 0; i < count; ++i) {
        const TkCore::String mime = m_properties.value(TkCore::String::format("device.audio.decoderformats[%d].id", i));
        if (mime.isEmpty())
            continue;
        const uint32_t code = AudioFormat::fromMimeType(mime);
        // 0 means that the MIME type is not one the program knows. Such entries are left out and
        // the others keep their order.
        if (code == 0)
            continue;
        if (!formats)
            formats = new TkCore::Vector<int>();
        formats->append(static_cast<int>(code));
    }
    // Null, not empty, when the device decodes nothing we know.
    return formats;
}

bool Device::hasAudioDecoderFormat(const DeviceContext *context, int format) const
{
    TkCore::Vector<int> *formats = audioDecoderFormats(context);
    bool found = false;
    if (formats)
        for (unsigned i = 0; i < formats->size() && !found; ++i)
            found = formats->at(static_cast<int>(i)) == format;
    // Deleting null does nothing, so the case without any known format needs no test of its own.
    delete formats;
    return found;
}

// Null can simply mean that the device has no protocol, so callers must test the result. The same
// goes for sendAudioOutput().
TkCore::Vector<TkAudio::AudioParameters> *Device::audioOutputParameters(const DeviceContext *context, int format)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol ? protocol->audioOutputParameters(context, format) : nullptr;
}

IAudioRequest *Device::sendAudioOutput(const DeviceContext *context, int format)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol ? protocol->sendAudioOutput(context, format) : nullptr;
}

namespace
{

// Reads one entry list ("presets", "guardtours") of a channel-scoped section:
// the channel's own list when it has one, else the section-level one (or,
// without a channel, that of channel 0). Calls add(id, name, index, m).
template <typename Add>
void readSectionList(const DeviceProperties &p, const char *section, const char *list, int channel, Add add)
{
    const TkCore::String countKey = TkCore::String::format("%s.count", list);
    // Decides whose list is read, judged by where the count key is found. The lookups below use m
    // and not channel, so that the count, the ids and the names come from the same list.
    const int m = p.sectionChannelIndex(section, countKey, channel, false);
    int count = p.sectionInt(section, countKey, m, false, 0);
    // Both limits keep a wrong count from steering the loop: -5 gives no entries, and a number
    // above MaxListCount stops there.
    if (count < 0)
        count = 0;
    if (count > DeviceProperties::MaxListCount)
        count = DeviceProperties::MaxListCount;
    for (int i = 0; i < count; ++i) {
        // A missing id or name gives an empty text and the entry is still passed on, so the
        // callback sees each index below the count.
        const TkCore::String id =
            p.sectionValue(section, TkCore::String::format("%s[%d].id", list, i), m, false, TkCore::String());
        const TkCore::String name =
            p.sectionValue(section, TkCore::String::format("%s[%d].name", list, i), m, false, TkCore::String());
        // The index and m go along so that the callback can read further keys of the same entry,
        // as guardTours() does; the preset lists ignore them.
        add(id, name, i, m);
    }
}

} // namespace

IAudioPresetList *Device::audioPresets(const DeviceContext *context) const
{
    auto *list = new IAudioPresetList();
    PropertiesReadLocker locker(this);
    const int n = channelIndexOfContext(context, TkCore::String());
    // The callback runs while the read lock is held, so it may fill the list but must not call a
    // setter of this device, which would wait for that lock.
    readSectionList(m_properties, "device.audio", "presets", n,
                    [list](const TkCore::String &id, const TkCore::String &name, int, int) {
                        IAudioPreset preset(id);
                        if (!name.isEmpty())
                            preset.setName(name);
                        list->append(preset);
                    });
    return list;
}

IAudioPreset Device::audioPreset(const DeviceContext *context, const TkCore::String &id) const
{
    // Through the virtual list so that a class's own clips are searched.
    IAudioPresetList *list = audioPresets(context);
    // Stays without an id when nothing matches, which is how the caller recognises a miss. A match
    // is copied into it, so the result does not depend on the list deleted below.
    IAudioPreset found;
    if (list)
        for (unsigned i = 0; i < list->size(); ++i)
            if (list->at(static_cast<int>(i)).id() == id) {
                found = list->at(static_cast<int>(i));
                break;
            }
    delete list;
    return found;
}

bool Device::playAudioPreset(const DeviceContext *context, const IAudioPreset &preset)
{
    // Without a protocol the && skips the call, so false covers both "no protocol" and "the
    // protocol said no". The commands further down follow the same pattern. None of them holds the
    // property lock, which leaves the protocol free to use the getters and setters of the device.
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->playAudioPreset(context, preset);
}

// PTZ ------------------------------------------------------------------------

bool Device::ptzCapabilities(const DeviceContext *context, int capability) const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    const int n = channelIndexOfContext(context, TkCore::String());
    // True as soon as one key reads true for the channel. It refers to the locked tree, so it is
    // valid only inside this method.
    auto any = [&p, n](std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            if (p.ptzIsTrue(key, n, true))
                return true;
        return false;
    };
    switch (capability) {
    // Pan, tilt and zoom each count as present if the axis has any kind of movement, while
    // PtzRelativeMove and PtzContinuousMove ask for one kind of movement on any axis. A device
    // with only "pan.relative" therefore has PtzPan and PtzRelativeMove, but neither PtzTilt nor
    // PtzContinuousMove.
    case PtzPan:
        return any({"pan.absolute", "pan.relative", "pan.continuous"});
    case PtzTilt:
        return any({"tilt.absolute", "tilt.relative", "tilt.continuous"});
    case PtzZoom:
        return any({"zoom.absolute", "zoom.relative", "zoom.continuous"});
    case PtzPresets:
        return any({"presets"});
    case PtzGuardTours:
        return any({"guardtours"});
    case PtzRelativeMove:
        return any({"pan.relative", "tilt.relative", "zoom.relative"});
    case PtzMovePoint:
        return any({"movepoint"});
    case PtzAreaZoom:
        return any({"areazoom"});
    case PtzContinuousMove:
        return any({"pan.continuous", "tilt.continuous", "zoom.continuous"});
    // This entry holds a text and not a flag; only the mode "timer" gives true.
    case PtzContinuousTimer:
        return p.ptzValueEquals("continuous.mode", "timer", n, true);
    default:
        return false;
    }
}

// Each pointer may be null when the caller does not need that limit, and its variable is then left
// alone. The limits are read with channel index -1, so they do not depend on a context.
void Device::ptzLimits(int32_t *panMin, int32_t *panMax, int32_t *tiltMin, int32_t *tiltMax, int32_t *zoomMin,
                       int32_t *zoomMax) const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    // Each limit has its own default, and together they give 0 to 100. With only "pan.min" stored
    // as -180, pan runs from -180 to 100.
    if (panMin)
        *panMin = p.ptzInt("pan.min", -1, false, 0);
    if (panMax)
        *panMax = p.ptzInt("pan.max", -1, false, 100);
    if (tiltMin)
        *tiltMin = p.ptzInt("tilt.min", -1, false, 0);
    if (tiltMax)
        *tiltMax = p.ptzInt("tilt.max", -1, false, 100);
    if (zoomMin)
        *zoomMin = p.ptzInt("zoom.min", -1, false, 0);
    if (zoomMax)
        *zoomMax = p.ptzInt("zoom.max", -1, false, 100);
}

IVideoPresetList *Device::ptzPresets(const DeviceContext *context) const
{
    auto *list = new IVideoPresetList();
    PropertiesReadLocker locker(this);
    const int n = channelIndexOfContext(context, TkCore::String());
    // The same walk as in audioPresets(), over the PTZ section: the order and the choice between
    // channel and section come from readSectionList().
    readSectionList(m_properties, "device.ptz", "presets", n,
                    [list](const TkCore::String &id, const TkCore::String &name, int, int) {
                        IVideoPreset preset(id);
                        if (!name.isEmpty())
                            preset.setName(name);
                        list->append(preset);
                    });
    return list;
}

bool Device::ptzMove(const DeviceContext *context, float x, float y)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->ptzMove(context, x, y);
}

bool Device::ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->ptzMoveRelative(context, pan, tilt, zoom);
}

bool Device::ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->ptzAreaZoom(context, x1, y1, x2, y2);
}

bool Device::ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->ptzContinuousStart(context, pan, tilt, zoom);
}

bool Device::ptzContinuousStop(const DeviceContext *context)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->ptzContinuousStop(context);
}

int Device::presetNameEncoding() const
{
    // UTF-8 can carry any character in a preset name. The value concerns only the names, not the
    // ids.
    return TkCore::String::EncodingUtf8;
}

bool Device::ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->ptzGotoPreset(context, preset);
}

bool Device::ptzSavePreset(const DeviceContext *context, const TkCore::String &preset)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->ptzSavePreset(context, preset);
}

bool Device::ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->ptzDeletePreset(context, preset);
}

IVideoGuardTourList *Device::guardTours(const DeviceContext *context) const
{
    auto *list = new IVideoGuardTourList();
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    const int n = channelIndexOfContext(context, TkCore::String());
    // The tree is captured as well as the list, because the running state of a tour is one more
    // key beside its id and name.
    readSectionList(p, "device.ptz", "guardtours", n,
                    [list, &p](const TkCore::String &id, const TkCore::String &name, int i, int m) {
                        IVideoGuardTour tour(id);
                        if (!name.isEmpty())
                            tour.setName(name);
                        // Reads with m, the place the list was taken from, and not with n: when
                        // the tours come from the section itself, their flags are stored there
                        // too. The value is compared as text, so anything but "true" means not
                        // running.
                        tour.setRunning(
                            p.ptzValueEquals(TkCore::String::format("guardtours[%d].running", i), "true", m, false));
                        list->append(tour);
                    });
    return list;
}

bool Device::startGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->startGuardTour(context, tour);
}

bool Device::stopGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->stopGuardTour(context, tour);
}

// Input devices --------------------------------------------------------------

bool Device::isJoystick() const
{
    return false;
}

bool Device::hasJoystickFeature(int) const
{
    return false;
}

// A plain Device has no events to read. The record is left untouched, so its content means
// something only after true.
bool Device::readJoystickEvent(JoystickEventRecord *)
{
    return false;
}

int Device::joystickButtonCount() const
{
    return 0;
}

int Device::joystickAxisCount() const
{
    return 0;
}

// 0 does not prove that there is an axis 0: it is also the answer of a device without any.
// isJoystick() or joystickAxisCount() has to be asked before the axis numbers are used.
int Device::joystickAxisX() const
{
    return 0;
}

int Device::joystickAxisY() const
{
    return 0;
}

int Device::joystickAxisZ() const
{
    return 0;
}

bool Device::isKeyboard() const
{
    return false;
}

// Network description --------------------------------------------------------

namespace
{

// The ".available" keys of the network protocols, by number; null outside.
const char *networkProtocolKey(int protocol)
{
    // The setter and the getter both take their key from here, so they cannot drift apart. A
    // protocol added to this table also needs a number between NetworkProtocolOnvif and
    // NetworkProtocolZeroconf, because applyNetworkConfiguration() walks exactly that range.
    switch (protocol) {
    case Device::NetworkProtocolOnvif:
        return "device.networkprotocols.onvif.available";
    case Device::NetworkProtocolWsDiscovery:
        return "device.networkprotocols.wsdiscovery.available";
    case Device::NetworkProtocolMdns:
        return "device.networkprotocols.mdns.available";
    case Device::NetworkProtocolZeroconf:
        return "device.networkprotocols.zeroconf.available";
    default:
        return nullptr;
    }
}

// The index comes first in the key although it is the second argument: ("ipv4.enabled", 1) gives
// "device.networkinterfaces[1].ipv4.enabled".
TkCore::String interfaceKey(const char *subKey, int index)
{
    return TkCore::String::format("device.networkinterfaces[%d].%s", index, subKey);
}

} // namespace

bool Device::hasNetworkInterfaces() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getInt("device.networkinterfaces.count", 0) > 0;
}

void Device::setNetworkProtocolAvailable(int protocol)
{
    const char *key = networkProtocolKey(protocol);
    if (!key)
        return;
    PropertiesWriteLocker locker(this);
    // Only "true" is ever written, so this method can switch a protocol on but not off. An unknown
    // number has already returned without a change.
    m_properties.setString(key, "true");
}

bool Device::isNetworkProtocolAvailable(int protocol) const
{
    const char *key = networkProtocolKey(protocol);
    if (!key)
        return false;
    PropertiesReadLocker locker(this);
    return m_properties.isTrue(key);
}

// Holds no locker of its own and relies on getters and setters that each lock one device briefly.
// If both devices were locked at once, two threads completing them from each other could wait for
// each other forever.
void Device::applyNetworkConfiguration(const Device *other)
{
    if (!other || other == this)
        return;
    // Completes only what this description lacks; one device locked at a time.
    for (int protocol = NetworkProtocolOnvif; protocol <= NetworkProtocolZeroconf; ++protocol)
        if (other->isNetworkProtocolAvailable(protocol))
            setNetworkProtocolAvailable(protocol);
    // A value already present here wins, even when the other device has a different one. An empty
    // value of the other device is not written, so no empty entry appears in this tree. The steps
    // below follow the same rule.
    if (ipv4ManualAddress(0).isEmpty()) {
        const TkCore::String address = other->ipv4ManualAddress(0);
        if (!address.isEmpty())
            setIpv4ManualAddress(address, 0);
    }
    if (ipv4LinkLocalAddress(0).isEmpty()) {
        const TkCore::String address = other->ipv4LinkLocalAddress(0);
        if (!address.isEmpty())
            setIpv4LinkLocalAddress(address, 0);
    }
    if (macAddress().isEmpty()) {
        const TkCore::String mac = other->macAddress();
        if (!mac.isEmpty())
            setMacAddress(mac);
    }
    if (brand().isEmpty()) {
        const TkCore::String otherBrand = other->brand();
        if (!otherBrand.isEmpty())
            setBrand(otherBrand);
    }
    if (model().isEmpty()) {
        const TkCore::String otherModel = other->model();
        if (!otherModel.isEmpty())
            setModel(otherModel);
    }
}

bool Device::isSameDevice(const Device *other) const
{
    if (!other)
        return false;
    const TkCore::String address = other->ipv4Address(0);
    const TkCore::String mac = other->macAddress();
    // Two descriptions that name no address and no MAC say nothing about
    // being one device.
    if (address.isEmpty() && mac.isEmpty())
        return false;
    // Both parts have to agree, and a part that is empty on one side must be empty on the other.
    // If the other device has an address but no MAC, this one needs the same address and no MAC
    // either. The false asks for a comparison that respects case.
    return hasIpv4Address(address) && hasMacAddress(mac, false);
}

int Device::interfaceCount() const
{
    PropertiesReadLocker locker(this);
    return m_properties.getInt("device.networkinterfaces.count", 0);
}

void Device::setInterfaceEnabled(bool enabled, int index)
{
    PropertiesWriteLocker locker(this);
    // Flags are kept as the texts "true" and "false", the form in which the matching getter reads
    // them back.
    m_properties.setString(interfaceKey("enabled", index), enabled ? "true" : "false");
}

bool Device::isInterfaceEnabled(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue(interfaceKey("enabled", index));
}

TkCore::String Device::interfaceId(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.value(interfaceKey("id", index), "");
}

TkCore::String Device::interfaceName(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.value(interfaceKey("name", index), "");
}

TkCore::String Device::interfaceHwAddress(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.value(interfaceKey("hwaddress", index), "");
}

void Device::setIpv4Enabled(bool enabled, int index)
{
    PropertiesWriteLocker locker(this);
    m_properties.setString(interfaceKey("ipv4.enabled", index), enabled ? "true" : "false");
}

bool Device::isIpv4Enabled(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue(interfaceKey("ipv4.enabled", index));
}

void Device::setIpv4ManualAddress(const TkCore::String &address, int index)
{
    PropertiesWriteLocker locker(this);
    m_properties.setString(interfaceKey("ipv4.manual.addr", index), address);
}

TkCore::String Device::ipv4ManualAddress(int index) const
{
    PropertiesReadLocker locker(this);
    // A missing entry gives "", and ipv4Address() relies on that to move on to the link-local
    // address.
    return m_properties.value(interfaceKey("ipv4.manual.addr", index), "");
}

void Device::setIpv4ManualPrefixLength(int length, int index)
{
    PropertiesWriteLocker locker(this);
    m_properties.setInt(interfaceKey("ipv4.manual.prefixlength", index), length);
}

int Device::ipv4ManualPrefixLength(int index) const
{
    PropertiesReadLocker locker(this);
    // Manual, link-local and DHCP addresses each have a default prefix length of their own, used
    // when the tree holds none. The length says nothing about whether an address is stored.
    return m_properties.getInt(interfaceKey("ipv4.manual.prefixlength", index), DefaultManualPrefixLength);
}

void Device::setIpv4LinkLocalAddress(const TkCore::String &address, int index)
{
    PropertiesWriteLocker locker(this);
    m_properties.setString(interfaceKey("ipv4.linklocal.addr", index), address);
}

TkCore::String Device::ipv4LinkLocalAddress(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.value(interfaceKey("ipv4.linklocal.addr", index), "");
}

int Device::ipv4LinkLocalPrefixLength(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.getInt(interfaceKey("ipv4.linklocal.prefixlength", index), DefaultLinkLocalPrefixLength);
}

TkCore::String Device::ipv4DhcpAddress(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.value(interfaceKey("ipv4.fromdhcp.addr", index), "");
}

int Device::ipv4DhcpPrefixLength(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.getInt(interfaceKey("ipv4.fromdhcp.prefixlength", index), DefaultDhcpPrefixLength);
}

// The key "ipv4.fromdhcp" is a flag and at the same time the parent of ".addr" and
// ".prefixlength". Setting it stores no address, so ipv4DhcpAddress() can still be empty
// afterwards.
void Device::setIpv4FromDhcp(bool fromDhcp, int index)
{
    PropertiesWriteLocker locker(this);
    m_properties.setString(interfaceKey("ipv4.fromdhcp", index), fromDhcp ? "true" : "false");
}

bool Device::isIpv4FromDhcp(int index) const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue(interfaceKey("ipv4.fromdhcp", index));
}

TkCore::String Device::ipv4Address(int index) const
{
    // With the DHCP flag set, the DHCP address is returned even when it is empty, and a stored
    // manual address is not considered. No locker is held, because each getter takes the lock
    // itself.
    if (isIpv4FromDhcp(index))
        return ipv4DhcpAddress(index);
    const TkCore::String manual = ipv4ManualAddress(index);
    // Without DHCP a manual address comes before the link-local one, which is used only when no
    // manual address is stored.
    return manual.isEmpty() ? ipv4LinkLocalAddress(index) : manual;
}

bool Device::hasIpv4Address(const TkCore::String &address) const
{
    const TkCore::String own = ipv4Address(0);
    // The second test lets two absent addresses match, whether each is null or just empty.
    // isSameDevice() needs this for devices known only by their MAC.
    return own == address || (own.isEmpty() && address.isEmpty());
}

bool Device::hasMacAddress(const TkCore::String &address, bool ignoreCase) const
{
    const TkCore::String own = macAddress();
    // Handles absent values first: missing on both sides is a match, missing on one side is not.
    // The comparison below then sees two real texts.
    if (own.isEmpty() || address.isEmpty())
        return own.isEmpty() && address.isEmpty();
    return ignoreCase ? own.equalsIgnoreCase(address) : own == address;
}

// The address is kept in two places: macAddress() reads the first, interfaceHwAddress(0) the
// second. Writing only one of them would let the two getters disagree about the first interface.
void Device::setMacAddress(const TkCore::String &address)
{
    setProperty("device.global.network.macaddress", address);
    setProperty("device.networkinterfaces[0].hwaddress", address);
}

// Kept in a member and not in the tree, so setProperties() does not erase it and the property lock
// does not cover it.
void Device::setDiscoveryInterface(const TkCore::String &name)
{
    m_discoveryInterface = name;
}

TkCore::String Device::discoveryInterface() const
{
    return m_discoveryInterface;
}

bool Device::isOnvifAvailable() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.networkprotocols.onvif.available");
}

int Device::onvifPort() const
{
    PropertiesReadLocker locker(this);
    // 80, the usual HTTP port, is the answer when the device reports none.
    return m_properties.getInt("device.networkprotocols.onvif.port", 80);
}

// The key part is "profile" followed by the letter s, in line with "profilec" and "profileg"
// below. It has nothing to do with the list under "device.profiles".
bool Device::isOnvifProfileSCompliant() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.networkprotocols.onvif.profiles.compliant");
}

bool Device::isOnvifProfileCCompliant() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.networkprotocols.onvif.profilec.compliant");
}

bool Device::isOnvifProfileGCompliant() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.networkprotocols.onvif.profileg.compliant");
}

bool Device::isOnvifProfileQCompliant() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.networkprotocols.onvif.profileq.compliant");
}

bool Device::isOnvifProfileACompliant() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.networkprotocols.onvif.profilea.compliant");
}

// IO ports and doors -----------------------------------------------------------

namespace
{

// The "device.ioport" flag of a door mode; null for a value outside the table.
const char *doorModeKey(int mode)
{
    // These texts are parts of property keys, not display names, so changing one would cut
    // doorModes() off from the stored flag. A new door mode needs a case here; without it the null
    // makes doorModes() answer false.
    switch (mode) {
    case Device::DoorAccess:
        return "access";
    case Device::DoorAccessTimingOverride:
        return "accesstimingoverride";
    case Device::DoorLock:
        return "lock";
    case Device::DoorUnlock:
        return "unlock";
    case Device::DoorBlock:
        return "block";
    case Device::DoorDoubleLock:
        return "doublelock";
    case Device::DoorLockDown:
        return "lockdown";
    case Device::DoorLockOpen:
        return "lockopen";
    case Device::DoorLockMonitor:
        return "lockmonitor";
    case Device::DoorDoubleLockMonitor:
        return "doublelockmonitor";
    case Device::DoorAlarm:
        return "alarm";
    case Device::DoorTamper:
        return "tamper";
    case Device::DoorFault:
        return "fault";
    default:
        return nullptr;
    }
}

} // namespace

bool Device::isIOPort() const
{
    // Through the virtual list so that a class's own channels are used.
    DeviceChannelList *all = channels(ChannelKindAll);
    // One port is enough, so the loop stops at the first. No locker is held, because channels()
    // takes its own.
    bool found = false;
    if (all)
        for (unsigned i = 0; i < all->size() && !found; ++i)
            found = all->at(static_cast<int>(i)).type() == "ioport";
    delete all;
    return found;
}

bool Device::isIOInput(const DeviceContext *context) const
{
    PropertiesReadLocker locker(this);
    // The context has to name a channel of type "ioport"; for a null context the index passed on
    // is -1. isIOOutput() and isDoor() look the channel up in the same way.
    return m_properties.isInputPort(channelIndexOfContext(context, "ioport"));
}

bool Device::isIOOutput(const DeviceContext *context) const
{
    PropertiesReadLocker locker(this);
    return m_properties.isOutputPort(channelIndexOfContext(context, "ioport"));
}

bool Device::isDoor(const DeviceContext *context) const
{
    PropertiesReadLocker locker(this);
    return m_properties.isDoorPort(channelIndexOfContext(context, "ioport"));
}

// Despite the plural it answers for one mode at a time. The number is not a mask, so a caller that
// wants the whole set asks once for each mode.
bool Device::doorModes(const DeviceContext *context, int mode) const
{
    const char *key = doorModeKey(mode);
    if (!key)
        return false;
    PropertiesReadLocker locker(this);
    return m_properties.ioPortIsTrue(key, channelIndexOfContext(context, TkCore::String()), true);
}

// Shared by the three permission questions about an output. The default "true" means that a device
// which says nothing can be operated; a stored "false", but also "no" or "1", forbids.
bool Device::ioOutputPermission(const DeviceContext *context, const char *subKey) const
{
    // Only an explicit value other than "true" forbids.
    PropertiesReadLocker locker(this);
    return m_properties.ioPortValue(subKey, channelIndexOfContext(context, TkCore::String()), true, "true") == "true";
}

// The three pointers are handed to the protocol as they are. Without a protocol nothing is written
// through them, so their targets may be read only after true.
bool Device::doorState(const DeviceContext *context, int32_t *mode, int32_t *door, int32_t *lock)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->doorState(context, mode, door, lock);
}

bool Device::doorAccess(const DeviceContext *context)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->doorAccess(context);
}

bool Device::doorLock(const DeviceContext *context)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->doorLock(context);
}

bool Device::doorUnlock(const DeviceContext *context)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->doorUnlock(context);
}

bool Device::canOverrideIOOutputDuration(const DeviceContext *context) const
{
    return ioOutputPermission(context, "durationoverride");
}

bool Device::canActivateIOOutput(const DeviceContext *context) const
{
    return ioOutputPermission(context, "activate");
}

// Sends the command without asking canActivateIOOutput(), so a caller that respects the permission
// tests it first. The duration has its own permission, canOverrideIOOutputDuration().
bool Device::activateIOOutput(const DeviceContext *context, int duration)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->activateIOOutput(context, duration);
}

bool Device::canDeactivateIOOutput(const DeviceContext *context) const
{
    return ioOutputPermission(context, "deactivate");
}

bool Device::deactivateIOOutput(const DeviceContext *context, int duration)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->deactivateIOOutput(context, duration);
}

// Events -----------------------------------------------------------------------

bool Device::isEventsAvailable(const DeviceContext *) const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.events.available");
}

bool Device::eventAccess(const DeviceContext *, int kind, const TkCore::String &groupId) const
{
    // Still null only in the default case, which returns, so the comparison at the end always has
    // a text.
    const char *source = nullptr;
    switch (kind) {
    case EventAccessVideoStream:
        source = "videostream";
        break;
    case EventAccessEventStream:
        source = "eventstream";
        break;
    case EventAccessHttpService:
        source = "httpservice";
        break;
    default:
        return false;
    }
    PropertiesReadLocker locker(this);
    const int group = m_properties.eventGroupIndex(groupId);
    if (group == -1)
        return false;
    // A group without a source reads as "" and matches none of the three. eventGroups() is more
    // generous and takes a source it does not know for an event stream.
    return m_properties.eventGroupValue("source", group, "") == source;
}

bool Device::supportsEventType(const DeviceContext *, DeviceEventType::Type type, const TkCore::String &groupId) const
{
    // A code outside the catalogue has no name and is supported nowhere.
    const TkCore::String name = DeviceEventType::name(type);
    if (name.isEmpty())
        return false;
    PropertiesReadLocker locker(this);
    // A null groupId names no group and is passed on as -1, while an empty but non-null one is
    // still looked up. supportedEventTypes() makes the same distinction.
    const int group = groupId.isNull() ? -1 : m_properties.eventGroupIndex(groupId);
    return m_properties.hasEventType(name, group);
}

void Device::supportedEventTypes(const DeviceContext *, DeviceEventTypeList &types, const TkCore::String &groupId) const
{
    PropertiesReadLocker locker(this);
    const int group = groupId.isNull() ? -1 : m_properties.eventGroupIndex(groupId);
    DeviceEventTypeList all;
    // Every type supplied here is tested against the tree, instead of reading the tree and
    // translating its names, so a name the program does not know cannot get into the result.
    // Matches are appended, and whatever the caller's list already held stays.
    all.appendAll();
    for (DeviceEventType::Type type : all)
        if (m_properties.hasEventType(DeviceEventType::name(type), group))
            types.append(type);
}

void Device::channelEventTypes(const DeviceContext *context, DeviceEventTypeList &types, bool enabledOnly) const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    // An item is delivered unless enabledOnly and its flag reads false; a
    // missing flag counts as enabled.
    auto addItem = [&p, &types, enabledOnly](const TkCore::String &typeKey, const TkCore::String &enabledKey) {
        const TkCore::String name = p.value(typeKey, "");
        if (name.isEmpty())
            return;
        if (enabledOnly && !p.getBool(enabledKey, true))
            return;
        types.append(DeviceEventType::fromName(name));
    };
    const int n = channelIndexOfContext(context, TkCore::String());
    // The key is built even when n is -1, but it is used only after the test for that on the next
    // line.
    const TkCore::String groupsKey = TkCore::String::format("device.events.channels[%d].groups.count", n);
    // A channel that has a groups count of its own, even 0, hides the device-wide list. The return
    // at the end of this block keeps the two from being mixed.
    if (n != -1 && p.contains(groupsKey)) {
        const int groups = p.listCount(groupsKey);
        for (int g = 0; g < groups; ++g) {
            const int items =
                p.listCount(TkCore::String::format("device.events.channels[%d].groups[%d].items.count", n, g));
            for (int k = 0; k < items; ++k)
                addItem(TkCore::String::format("device.events.channels[%d].groups[%d].items[%d].type", n, g, k),
                        TkCore::String::format("device.events.channels[%d].groups[%d].items[%d].enabled", n, g, k));
        }
        return;
    }
    // Reached when the context names no known channel or its channel has no groups entry. The
    // device-wide list is flat, so one index is enough.
    const int count = p.listCount("device.events.count");
    for (int i = 0; i < count; ++i)
        addItem(TkCore::String::format("device.events[%d].type", i),
                TkCore::String::format("device.events[%d].enabled", i));
}

void Device::channelEventTypeFlags(const DeviceContext *context, DeviceEventTypeList &types) const
{
    if (!context)
        return;
    PropertiesReadLocker locker(this);
    // Looks for a channel of the context's own type, whereas channelEventTypes() looks without
    // one. If there is none, the caller's list stays as it was; there is no device-wide fallback.
    const int n = channelIndexOfContext(context, context->type());
    if (n == -1)
        return;
    // In this form the name of the type is part of the key and the value is a flag, so there is no
    // list to count. The catalogue supplies the names to try, and CatalogueSize bounds the
    // positions.
    for (int position = 0; position < DeviceEventType::CatalogueSize; ++position) {
        const DeviceEventType::Type type = DeviceEventType::atCatalogue(position);
        const TkCore::String key =
            TkCore::String::format("device.events.channels[%d].%s", n, DeviceEventType::name(type).c_str());
        if (m_properties.isTrue(key))
            types.append(type);
    }
}

TkCore::Vector<DeviceEventGroup> *Device::eventGroups(const DeviceContext *, const TkCore::String &channelType) const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    auto *groups = new TkCore::Vector<DeviceEventGroup>();
    const int count = p.listCount("device.events.groups.count");
    for (int i = 0; i < count; ++i) {
        DeviceEventGroup group;
        // Copies the text of a sub-key and tells whether the key exists. When it does not, the
        // target keeps the text of an earlier field, so the text may be used only after true.
        auto field = [&p, i](const char *subKey, TkCore::String *out) {
            auto it = p.find(TkCore::String::format("device.events.groups[%d].%s", i, subKey));
            if (it == p.end())
                return false;
            *out = it->second;
            return true;
        };
        TkCore::String text;
        // Each field is set only when its key exists, so an absent one keeps the default of
        // DeviceEventGroup and does not become an empty text or 0.
        if (field("id", &text))
            group.setId(text);
        if (field("name", &text))
            group.setName(text);
        if (field("channel.type", &text))
            group.setChannelType(text);
        if (field("provider", &text))
            group.setProvider(DeviceEvent::providerFromName(text));
        if (field("source", &text)) {
            // Unlike setAccessName, any other source text is an event stream.
            if (text == "videostream")
                group.setAccess(DeviceEventGroup::AccessVideoStream);
            else if (text == "httpservice")
                group.setAccess(DeviceEventGroup::AccessHttpService);
            else
                group.setAccess(DeviceEventGroup::AccessEventStream);
        }
        if (field("access.protocol", &text))
            group.setAccessProtocolName(text);
        if (field("access.port", &text))
            group.setAccessPort(text.toInt(nullptr, 10));
        p.eventGroupChannelIds(i, group.channelIds());
        p.eventGroupTypes(i, group.eventTypes());
        // An empty channelType keeps every group. With a filter some groups are dropped, so a
        // position in the result is then no longer the index in the property keys.
        if (!channelType.isEmpty() && group.channelType() != channelType)
            continue;
        groups->append(group);
    }
    return groups;
}

TkCore::Vector<DeviceEventProvider::Type> *Device::eventProviders(const DeviceContext *) const
{
    PropertiesReadLocker locker(this);
    auto *providers = new TkCore::Vector<DeviceEventProvider::Type>();
    // One entry per group that names a provider, repeats included.
    const int count = m_properties.listCount("device.events.groups.count");
    for (int i = 0; i < count; ++i) {
        // find() separates a missing provider from an empty one: only a group without the key is
        // left out. The result can therefore be shorter than the number of groups.
        auto it = m_properties.find(TkCore::String::format("device.events.groups[%d].provider", i));
        if (it != m_properties.end())
            providers->append(DeviceEvent::providerFromName(it->second));
    }
    return providers;
}

IDeviceEventStreamHandler *Device::createEventStreamHandler(const DeviceContext *context)
{
    DeviceProtocol *protocol = deviceProtocol();
    // Null covers a device without a protocol, so the caller checks it before starting to listen.
    return protocol ? protocol->createEventStreamHandler(context) : nullptr;
}

TkCore::Vector<DeviceEvent> *Device::events(const DeviceContext *, bool enabledOnly) const
{
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = m_properties;
    auto *events = new TkCore::Vector<DeviceEvent>();
    const int count = p.listCount("device.events.count");
    for (int i = 0; i < count; ++i) {
        auto key = [i](const char *pattern) { return TkCore::String::format(pattern, i); };
        // This is the same "device.events" list that channelEventTypes() falls back on, but only
        // entries of the virtual type become events here.
        if (!p.valueEquals(key("device.events[%d].type"), DeviceEventType::name(DeviceEventType::VirtualEvent)))
            continue;
        // Here a missing enabled flag excludes the definition.
        if (enabledOnly && !p.getBool(key("device.events[%d].enabled"), false))
            continue;
        DeviceEvent event(DeviceEventType::VirtualEvent);
        // -1 stands for "not stored" and leaves the subtype as the event was built; a stored -1
        // has the same effect. The code below is treated alike.
        const int subtype = p.getInt(key("device.events[%d].subtype"), -1);
        if (subtype != -1)
            event.setSubtype(subtype);
        const int code = p.getInt(key("device.events[%d].code"), -1);
        if (code != -1)
            event.setCode(code);
        const TkCore::String label = p.value(key("device.events[%d].label"));
        if (!label.isEmpty())
            event.setLabel(label);
        // Only a definition with the defined bit is returned. Missing flags read as -1, a number
        // with all bits set that would pass the bit test, so negative values have to be excluded
        // first.
        const int flags = p.getInt(key("device.events[%d].flags"), -1);
        if (flags >= 0 && (flags & VirtualEventFlagDefined) != 0)
            events->append(event);
    }
    return events;
}

// Analytics --------------------------------------------------------------------

bool Device::canCreateVirtualEventType() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.events.virtualeventtype.capacities.create");
}

bool Device::isObjectRecognitionAvailable() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.analytics.objectrecognition.available");
}

namespace
{

// The ids of a list whose missing entries are skipped.
TkCore::Vector<TkCore::String> presentIds(const DeviceProperties &p, const char *countKey, const char *idPattern)
{
    TkCore::Vector<TkCore::String> ids;
    const int count = p.listCount(countKey);
    for (int i = 0; i < count; ++i) {
        // Only an entry without an id key is skipped, so positions can shift: if entries 0 and 2
        // of 3 have an id, the result holds two ids and entry 2 stands at position 1.
        auto it = p.find(TkCore::String::format(idPattern, i));
        if (it != p.end())
            ids.append(it->second);
    }
    return ids;
}

} // namespace

// Returned by value, unlike the lists above, so the caller has nothing to delete and no null to
// test.
TkCore::Vector<TkCore::String> Device::objectTypes() const
{
    PropertiesReadLocker locker(this);
    return presentIds(m_properties, "device.analytics.objectrecognition.objecttypes.count",
                      "device.analytics.objectrecognition.objecttypes[%d].id");
}

bool Device::isColorRecognitionAvailable() const
{
    PropertiesReadLocker locker(this);
    return m_properties.isTrue("device.analytics.colorrecognition.available");
}

TkCore::Vector<TkCore::String> Device::recognitionColors() const
{
    PropertiesReadLocker locker(this);
    // The list is read without asking isColorRecognitionAvailable(), so stored colors are returned
    // even when that flag is not true. objectTypes() behaves the same way with its own flag.
    return presentIds(m_properties, "device.analytics.colorrecognition.colors.count",
                      "device.analytics.colorrecognition.colors[%d].id");
}

// Programs ---------------------------------------------------------------------

bool Device::triggerProgram(const TkCore::String &programId)
{
    // isTriggerable() of the program is not consulted here; a caller that wants to respect it
    // checks the entry from programs() before it calls.
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->triggerProgram(programId);
}

// Whether the state may be changed is told by isActivationStateChangeable(), which neither this
// method nor deactivateProgram() tests. The stored enabled flag is not updated here either, so
// programs() goes on giving the value in the tree.
bool Device::activateProgram(const TkCore::String &programId)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->activateProgram(programId);
}

bool Device::deactivateProgram(const TkCore::String &programId)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->deactivateProgram(programId);
}

} // namespace TkDevice
