/*
 * Builds the stream URLs of the Axis device classes from a DeviceContext and the device's property
 * tree, and offers a smaller variant of a stream where the listed sizes allow one. streamUrl
 * starts from baseStreamUrl, picks a path by the kind of stream and then adds query items in an
 * order that matters, since a later item replaces an earlier one of the same name. The variant
 * functions read the same profile items to learn which size a request would really ask for. They
 * and the profile checks hold a PropertiesReadLocker while they use the tree. The rest connects
 * each class to its built-in description and its AxisProtocol object.
 */
#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisDefaults.h"
#include "devices/axis/AxisIONetworkModule.h"
#include "devices/axis/AxisLimits.h"
#include "devices/axis/AxisProtocol.h"
#include "devices/axis/AxisSpeaker.h"
#include "devices/axis/AxisVideoEncoder.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/Md5.h"

#include <string>
#include <utility>
#include <vector>

namespace TkDevice
{

namespace
{

// The accessProtocol() value that setEventStreamScheme treats as HTTPS.
constexpr int kHttpsAccess = 2;

// Compares plain ASCII ranges, so the locale has no influence and every byte of a multi-byte UTF-8
// character is encoded.
bool isUnreservedByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// A channel id as one path segment: anything but unreserved bytes is
// percent-encoded (a space as "%20"), and "." or ".." entirely, so an id
// cannot change the request's target.
TkCore::String pathSegment(const TkCore::String &text)
{
    static const char kHex[] = "0123456789ABCDEF";
    const std::string in = text.isNull() ? std::string() : std::string(text.c_str());
    const bool dots = in == "." || in == "..";
    std::string out;
    // The unsigned type matters: a negative char shifted right would index outside kHex. The id
    // "a/b" becomes "a%2Fb", since '/' is 0x2F, and ".." becomes "%2E%2E".
    for (unsigned char c : in) {
        if (isUnreservedByte(c) && !dots) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return TkCore::String(out.c_str());
}

// The event and IO streams are plain HTTP unless the device is reached over
// HTTPS: then they keep HTTPS and the device's own port, so that events and
// the applications' password never travel in clear.
void setEventStreamScheme(const Device &device, const DeviceContext *context, TkCore::StreamUrl *url)
{
    // Either sign of HTTPS is enough. The port is then taken from the device's own URL, because
    // the stream URL may carry the port of another scheme.
    if (url->scheme() == "https" || device.accessProtocol() == kHttpsAccess) {
        url->setScheme("https");
        url->setPort(device.url(context).port());
        return;
    }
    url->setScheme("http");
}

// rotation() counts quarter turns, so 1 gives 90 degrees and 3 gives 270; other values add no
// item. The context must not be null.
void addRotation(const DeviceContext *context, TkCore::StreamUrl *url)
{
    switch (context->rotation()) {
    case 1:
        url->addQueryItem("rotation", "90");
        break;
    case 2:
        url->addQueryItem("rotation", "180");
        break;
    case 3:
        url->addQueryItem("rotation", "270");
        break;
    default:
        break;
    }
}

void addResolution(const DeviceContext *context, TkCore::StreamUrl *url)
{
    if (!context->resolution().isNull())
        url->addQueryItem("resolution", TkCore::String(context->resolution().name()));
}

// The query string items of the stream profile a codec text names, in their
// order; none for a null codec or one that names no profile.
std::vector<std::pair<TkCore::String, TkCore::String>> profileItems(const DeviceProperties &properties,
                                                                    const TkCore::String &codec)
{
    std::vector<std::pair<TkCore::String, TkCore::String>> items;
    if (codec.isNull())
        return items;
    const int count = properties.getInt("device.profiles.count", 0);
    // The count comes from stored properties, so MaxListCount bounds the loop whatever number is
    // there.
    for (int i = 0; i < count && i < DeviceProperties::MaxListCount; ++i) {
        if (properties.value(TkCore::String::format("device.profiles[%d].id", i)) != codec)
            continue;
        const TkCore::String pathqs =
            properties.value(TkCore::String::format("device.profiles[%d].stream[0].uri.pathqs", i), "");
        // "resolution=640x360&videocodec=h264" gives two pairs in that order; a piece without '='
        // gets an empty value.
        const TkCore::StringList pieces = pathqs.split('&');
        for (int p = 0; p < static_cast<int>(pieces.count()); ++p) {
            const TkCore::StringList parts = pieces.at(p).split('=');
            if (parts.count() >= 2)
                items.emplace_back(parts.at(0), parts.at(1));
            else if (parts.count() == 1)
                items.emplace_back(parts.at(0), TkCore::String(""));
        }
        // The first profile with a matching id decides, even if it has no items.
        break;
    }
    return items;
}

// A null result means the profile has no such item, while an item without a value gives an empty
// text. applyAxisVariant relies on that difference.
TkCore::String profileItem(const DeviceProperties &properties, const TkCore::String &codec, const char *name)
{
    for (const auto &item : profileItems(properties, codec))
        if (item.first == name)
            return item.second;
    return TkCore::String();
}

// The stream profile named by the context's codec text: its query string
// items, in their order, over those set before.
void addProfileItems(const Device &device, const DeviceContext *context, TkCore::StreamUrl *url)
{
    if (context->codec().isNull())
        return;
    for (const auto &item : profileItems(device.properties(), context->codec()))
        url->addQueryItem(item.first, item.second);
}

// An Axis camera encodes what it is asked for: a size of its list that no
// stream profile uses starts one more encoder on it. So a small cell gets one
// variant, of the channel's aspect, and at most this wide.
constexpr int kVariantMaxWidth = 640;
// Relative to the configured aspect. Against 16:9, 640x352 has a ratio of about 1.023 and passes,
// while 640x480 has 0.75 and does not.
constexpr double kVariantAspectTolerance = 0.03;

// The id is what a request sends as its resolution; width and height serve to compare sizes.
struct ListedSize {
    TkCore::String id;
    int width = 0;
    int height = 0;
};

// The resolutions of the context's channel, else the device's.
std::vector<ListedSize> listedSizes(const DeviceProperties &p, int channel)
{
    TkCore::String prefix("device.videoencoder.resolutions");
    // The channel's own list replaces the device-wide one only when it has entries, so a channel
    // with an empty list still gets sizes.
    if (channel >= 0) {
        const TkCore::String own = TkCore::String::format("device.videoencoder.channels[%d].resolutions", channel);
        if (p.getInt(own + ".count", 0) > 0)
            prefix = own;
    }
    std::vector<ListedSize> sizes;
    const int count = p.listCount(prefix + ".count");
    for (int r = 0; r < count; ++r) {
        const TkCore::String entry = prefix + TkCore::String::format("[%d]", r);
        ListedSize size;
        size.id = p.value(entry + ".id");
        // Without an id there would be nothing to ask the camera for, so the entry is dropped even
        // if its size is known.
        if (size.id.isEmpty())
            continue;
        // The size the loader wrote, else the label ("704x576 (4CIF)"), else the id itself.
        if (streamVariantSize(p.value(entry + ".resolution"), &size.width, &size.height) ||
            streamVariantSize(p.value(entry + ".name"), &size.width, &size.height) ||
            streamVariantSize(size.id, &size.width, &size.height))
            sizes.push_back(size);
    }
    return sizes;
}

// profileInUrl: the request carries the stream profile's items (a camera, not an encoder).
StreamVariantList axisStreamVariants(const DeviceProperties &p, const DeviceContext *context, bool profileInUrl)
{
    // The caller must hold the properties read lock. The result is empty, or the configured stream
    // followed by at most one smaller one.
    if (!context || !context->isVideo())
        return {};
    int channel = p.channelIndex(context->channelId(), TkCore::String());
    // A context that names no channel is taken to mean the first one. An id that is given but
    // unknown keeps the negative index and so uses the device-wide sizes.
    if (channel < 0 && context->channelId().isEmpty() && p.listCount("device.channels.count") > 0)
        channel = 0;
    const std::vector<ListedSize> sizes = listedSizes(p, channel);
    if (sizes.empty())
        return {};

    // The configured size: the one the request asks for (a camera's stream
    // profile over the stream's own), the channel's, else the largest it sends.
    StreamVariant configured;
    // A null and an empty codec both become a null selector, shown under the name "default".
    configured.selector = context->codec().isEmpty() ? TkCore::String() : context->codec();
    configured.name = configured.selector.isNull() ? TkCore::String("default") : configured.selector;
    configured.encoding = profileItem(p, context->codec(), "videocodec");
    const IVideoResolution &own = context->resolution();
    const TkCore::String ownName = own.name() ? TkCore::String(own.name()) : TkCore::String();
    // References into configured, so the size lookups below write straight into the variant.
    int &width = configured.width;
    int &height = configured.height;
    const bool found =
        (profileInUrl && streamVariantSize(profileItem(p, context->codec(), "resolution"), &width, &height)) ||
        streamVariantSize(ownName, &width, &height) ||
        (channel >= 0 && streamVariantSize(p.value(TkCore::String::format("device.channels[%d].resolution", channel)),
                                           &width, &height));
    // Each larger size is stored through the references, which raises the value that the next size
    // has to beat.
    if (!found)
        for (const ListedSize &size : sizes)
            if (static_cast<long long>(size.width) * size.height > configured.pixels()) {
                width = size.width;
                height = size.height;
            }

    // With 1920x1080 configured and 1280x720, 640x480, 640x360 and 320x180 listed, the first is
    // too wide and the second has the wrong aspect. Both others fit, and 640x360 wins because it
    // has more pixels.
    const double aspect = static_cast<double>(configured.width) / configured.height;
    const ListedSize *best = nullptr;
    for (const ListedSize &size : sizes) {
        // Widened before multiplying, so that large sizes cannot overflow an int.
        const long long pixels = static_cast<long long>(size.width) * size.height;
        const double ratio = static_cast<double>(size.width) / size.height / aspect;
        if (size.width > kVariantMaxWidth || pixels >= configured.pixels() || ratio > 1 + kVariantAspectTolerance ||
            ratio < 1 - kVariantAspectTolerance)
            continue;
        if (!best || pixels > static_cast<long long>(best->width) * best->height)
            best = &size;
    }
    StreamVariantList list{configured};
    if (best) {
        // Copying keeps the selector and encoding, so the smaller variant still belongs to the
        // same profile. Only this variant gets a resolution here; configured is left without one.
        StreamVariant small = configured;
        small.name = best->id;
        small.width = best->width;
        small.height = best->height;
        small.resolution = best->id;
        list.push_back(small);
    }
    return list;
}

// The copy plays the variant's size even where its stream profile names one.
void applyAxisVariant(const DeviceProperties &p, DeviceContext *context, const StreamVariant &variant)
{
    // The configured variant carries no resolution, so choosing it leaves the context's flag
    // alone.
    if (!context || variant.resolution.isEmpty())
        return;
    // The flag is needed only when the profile names a size itself: streamUrl adds the profile's
    // items after the context's resolution, and they would otherwise replace it.
    if (!profileItem(p, context->codec(), "resolution").isNull())
        context->setResolutionOverProfile(true);
}

// A row applies when either event type is asked for; 0 in second means there is no second type.
struct TopicRow {
    DeviceEventType::Type first;
    DeviceEventType::Type second;
    const char *topic;
};

// Topics are sent in the order of the rows. One row may hold several topics already joined by '|'.
const TopicRow kTopicRows[] = {
    {DeviceEventType::GlobalSceneChange, 0, "onvif:VideoSource/GlobalSceneChange/ImagingService"},
    {DeviceEventType::VideoTampering, 0, "onvif:VideoSource/axis:Tampering"},
    {DeviceEventType::DigitalInputActivating, DeviceEventType::DigitalInputDeactivating,
     "onvif:Device/axis:IO/DigitalInput"},
    {DeviceEventType::VirtualInput, 0, "onvif:Device/axis:IO/VirtualInput"},
    {DeviceEventType::ShockDetection, 0, "onvif:Device/axis:Tampering/ShockDetected"},
    {DeviceEventType::MotionDetection, 0,
     "axis:CameraApplicationPlatform/VMD/.|axis:CameraApplicationPlatform/MotionGuard/."},
    {DeviceEventType::ObjectRecognition, 0, "axis:CameraApplicationPlatform/ObjectAnalytics/."},
};

void addEventTopics(const Device &device, const DeviceContext *context, TkCore::StreamUrl *url)
{
    const DeviceEventTypeList &types = context->eventTypes();
    const TkCore::String model = device.model();
    // These models get an "analytics" item for motion detection and no "eventtopic" at all,
    // whatever other types are asked for.
    if (model.startsWith("D20") && !model.contains(' ')) {
        if (types.contains(DeviceEventType::MotionDetection))
            url->addQueryItem("analytics", "polygon");
        return;
    }
    TkCore::String topics("");
    for (const TopicRow &row : kTopicRows) {
        // Testing row.second first keeps the 0 placeholder from being looked up as an event type.
        if (!types.contains(row.first) && !(row.second && types.contains(row.second)))
            continue;
        // The separator goes only between rows: VideoTampering with DigitalInputDeactivating gives
        // "onvif:VideoSource/axis:Tampering|onvif:Device/axis:IO/DigitalInput".
        if (!topics.isEmpty())
            topics.append('|');
        topics.append(row.topic);
    }
    if (!topics.isEmpty())
        url->addQueryItem("eventtopic", topics);
}

} // namespace

// Model families.

const char *AxisCamera::familyName(int family)
{
    // Unknown codes, 0 included, are turned away before the search, so a table row with such
    // family bits cannot lend them its name.
    if (!isKnownFamily(family))
        return nullptr;
    const ProductEntry *rows = nullptr;
    const int count = models(&rows);
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(productModelFamily(rows[i].productId)) == family)
            return rows[i].name;
    return nullptr;
}

int AxisCamera::familyFromName(const char *name)
{
    // A null name is answered before the table is read, and rows without a name are passed over in
    // the search.
    if (!name)
        return FamilyNone;
    const ProductEntry *rows = nullptr;
    const int count = models(&rows);
    for (int i = 0; i < count; ++i)
        if (rows[i].name && TkCore::String(rows[i].name).equalsIgnoreCase(name))
            return static_cast<int>(productModelFamily(rows[i].productId));
    return FamilyNone;
}

// Built-in descriptions and protocol objects.

bool AxisCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    uint32_t length = 0;
    const char *text = axisCameraDefaultText(&length);
    return loadDefaultConfigurationText(sections, text, length, properties);
}

bool AxisCamera::loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options)
{
    DeviceProtocol *protocol = deviceProtocol();
    // Without a protocol object the load reports failure and properties is not touched here.
    return protocol && protocol->loadProperties(properties, options);
}

DeviceProtocol *AxisCamera::createProtocol()
{
    return new AxisProtocol(this, AxisProtocol::KindCamera);
}

bool AxisVideoEncoder::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    uint32_t length = 0;
    const char *text = axisVideoEncoderDefaultText(&length);
    return loadDefaultConfigurationText(sections, text, length, properties);
}

DeviceProtocol *AxisVideoEncoder::createProtocol()
{
    return new AxisProtocol(this, AxisProtocol::KindVideoEncoder);
}

bool AxisSpeaker::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    uint32_t length = 0;
    const char *text = axisSpeakerDefaultText(&length);
    return loadDefaultConfigurationText(sections, text, length, properties);
}

bool AxisSpeaker::loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->loadProperties(properties, options);
}

DeviceProtocol *AxisSpeaker::createProtocol()
{
    return new AxisProtocol(this, AxisProtocol::KindSpeaker);
}

bool AxisIONetworkModule::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    uint32_t length = 0;
    const char *text = axisIONetworkModuleDefaultText(&length);
    return loadDefaultConfigurationText(sections, text, length, properties);
}

DeviceProtocol *AxisIONetworkModule::createProtocol()
{
    // The IO module uses the same protocol kind as AxisCamera.
    return new AxisProtocol(this, AxisProtocol::KindCamera);
}

// Stream URLs.

TkCore::StreamUrl AxisIONetworkModule::streamUrl(const DeviceContext *context)
{
    // The module has just one stream, its port events. Any other request, or one with events
    // switched off, gets an empty URL.
    if (!context || !context->isEvent() || !context->includeEvents())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    setEventStreamScheme(*this, context, &url);
    url.setPath(AxisPaths::IOPort);
    // Ports 1 and 2 are sent as "monitor=1,2".
    url.addQueryItem("monitor", context->channelIds().join(","));
    return url;
}

TkCore::StreamUrl AxisVideoEncoder::streamUrl(const DeviceContext *context)
{
    // A null context gives the bare base URL, while a context that is not for video gives an empty
    // one.
    if (!context)
        return baseStreamUrl(nullptr);
    if (!context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    const TkCore::String channel = context->channelId();
    // RTSP names the channel in a query item, but the MJPEG path contains it, so there the id has
    // to pass through pathSegment.
    if (url.scheme() == "rtsp") {
        url.setPath(AxisPaths::RtspMedia);
        if (!channel.isEmpty())
            url.addQueryItem("camera", channel);
    } else if (channel.isEmpty()) {
        url.setPath(AxisPaths::Mjpeg);
    } else {
        url.setPath(TkCore::String::format(AxisPaths::MjpegOfChannel, pathSegment(channel).c_str()));
    }
    addRotation(context, &url);
    addResolution(context, &url);
    return url;
}

TkCore::StreamUrl AxisCamera::streamUrl(const DeviceContext *context)
{
    TkCore::StreamUrl url = baseStreamUrl(context);
    const char *videoPath = url.scheme() == "rtsp" ? AxisPaths::RtspMedia : AxisPaths::Mjpeg;
    // Without a context there is no channel, size or profile to ask for, so any items from the
    // base URL are dropped as well.
    if (!context) {
        url.setPath(videoPath);
        url.clearQueryItems();
        return url;
    }
    const TkCore::String groupId = context->eventGroupId();
    // Tested before isEvent(), so a context that answers true to both is served as an IO port,
    // whatever its group id.
    if (context->isIOPort()) {
        setEventStreamScheme(*this, context, &url);
        url.setPath(AxisPaths::IOPort);
    } else if (context->isEvent()) {
        if (groupId == "AxisPerimeterDefender" || groupId == "SafeZoneEdge") {
            setEventStreamScheme(*this, context, &url);
            url.setPath(groupId == "SafeZoneEdge" ? AxisPaths::SafeZoneEdgeStream : AxisPaths::PerimeterDefenderStream);
            // The applications ask for this digest of the serial number; the
            // secret-item rule masks it wherever the URL is logged.
            url.addQueryItem("password", TkCore::md5Hex(serialNumber()));
        } else if (groupId == "PortMonitoring") {
            setEventStreamScheme(*this, context, &url);
            url.setPath(AxisPaths::IOPort);
        } else {
            TkCore::logError("[Axis] Unknown device event group id (%s) for axis camera",
                             groupId.isNull() ? "" : groupId.c_str());
        }
    } else {
        url.setPath(videoPath);
    }
    const IVideoFrameRate &rate = context->frameRate();
    // Fractions are cut off, not rounded: 12.5 frames per second is sent as "12". A null rate adds
    // no item.
    if (!rate.isNull())
        url.addQueryItem("fps", TkCore::String::number(TkCore::GeometryMath::toIntTrunc(rate.perSecond())));
    addRotation(context, &url);
    addResolution(context, &url);
    // Added after rotation and resolution, so the profile's values win: with 640x360 in the
    // context and 1920x1080 in the profile, the larger size is requested. When
    // resolutionOverProfile() is set, the next step puts 640x360 back.
    addProfileItems(*this, context, &url);
    if (context->resolutionOverProfile())
        addResolution(context, &url);
    // Comes after the profile items, so a "camera" item in a profile cannot switch the stream to
    // another channel.
    if (context->isVideo() && !context->channelId().isEmpty())
        url.addQueryItem("camera", context->channelId());
    // Video streams carry events alongside the picture, whereas a port monitoring stream has to
    // list the ports it watches.
    if (context->includeEvents()) {
        if (context->isVideo())
            url.addQueryItem("event", "on");
        else if (context->isEvent() && groupId == "PortMonitoring")
            url.addQueryItem("monitor", context->channelIds().join(","));
    }
    if (!context->eventTypes().isEmpty() && context->includeEvents() && context->isVideo())
        addEventTopics(*this, context, &url);
    return url;
}

// Stream variants.

StreamVariantList AxisCamera::streamVariants(const DeviceContext *context) const
{
    // Held for the whole calculation, because propertyTree() is read throughout it.
    PropertiesReadLocker locker(this);
    return axisStreamVariants(propertyTree(), context, true);
}

void AxisCamera::applyStreamVariant(DeviceContext *context, const StreamVariant &variant) const
{
    // Runs first, so applyAxisVariant looks up the profile of the codec that the context has after
    // this call.
    Camera::applyStreamVariant(context, variant);
    PropertiesReadLocker locker(this);
    applyAxisVariant(propertyTree(), context, variant);
}

// Whether the context names a stream profile the list read so far lacks, and
// whether that list was read from the camera (the loaded marker).
bool AxisCamera::lacksProfile(const DeviceContext *context, bool *read) const
{
    // Leaves *read untouched whenever the answer is false, so callers must initialise it. Only
    // video-type requests with a codec text can lack a profile.
    if (!context || context->codec().isEmpty() || context->isIOPort() || context->isEvent())
        return false;
    PropertiesReadLocker locker(this);
    const DeviceProperties &p = propertyTree();
    const int count = p.listCount("device.profiles.count");
    for (int i = 0; i < count; ++i)
        if (p.value(TkCore::String::format("device.profiles[%d].id", i)) == context->codec())
            return false;
    *read = p.contains("device.properties.loaded");
    return true;
}

bool AxisCamera::isProfileAwaited(const DeviceContext *context) const
{
    bool read = false;
    // The camera's list has not been read yet, so the profile may still turn up.
    return lacksProfile(context, &read) && !read;
}

bool AxisCamera::isProfileMissing(const DeviceContext *context) const
{
    bool read = false;
    // The list was read and does not contain the profile, so waiting for that read is over. For
    // the same properties this and isProfileAwaited are not both true.
    return lacksProfile(context, &read) && read;
}

StreamVariantList AxisVideoEncoder::streamVariants(const DeviceContext *context) const
{
    PropertiesReadLocker locker(this);
    // Passes false because the encoder's streamUrl adds no profile items: a size named in a
    // profile would not be the size its stream is asked for.
    return axisStreamVariants(propertyTree(), context, false);
}

} // namespace TkDevice
