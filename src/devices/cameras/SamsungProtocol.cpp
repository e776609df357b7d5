#include "devices/cameras/SamsungProtocol.h"

#include "devices/cameras/SamsungEvents.h"
#include "devices/cameras/StreamingProtocols.h"
#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/StringList.h"
#include "toolkit/system/HttpConnector.h"

#include <cstdlib>

namespace TkDevice
{

namespace
{

struct SamsungEventSource {
    const char *key;
    DeviceEventType::Type types[2];
    const char *items[2];
};

const SamsungEventSource kSamsungEventSources[] = {
    {"EventSource.AudioDetection.EventAction", {DeviceEventType::AudioDetection, 0}, {"audiodetection", nullptr}},
    {"EventSource.DefocusDetection.EventAction", {DeviceEventType::DefocusDetection, 0}, {"defocusdetection", nullptr}},
    {"EventSource.FaceDetection.EventAction", {DeviceEventType::FaceDetection, 0}, {"facedetection", nullptr}},
    {"EventSource.FogDetection.EventAction", {DeviceEventType::FogDetection, 0}, {"fogdetection", nullptr}},
    {"EventSource.MotionDetection.EventAction", {DeviceEventType::MotionDetection, 0}, {"motiondetection", nullptr}},
    {"EventSource.TamperingDetection.EventAction", {DeviceEventType::VideoTampering, 0}, {"videotampering", nullptr}},
    {"EventSource.VideoAnalysis.EventAction",
     {DeviceEventType::LineCrossing, DeviceEventType::AreaCrossing},
     {"linecrossing", "areacrossing"}},
};

void appendOnce(DeviceEventTypeList &types, DeviceEventType::Type type)
{
    if (!types.contains(type))
        types.append(type);
}

} // namespace

TkCore::StreamUrl SamsungProtocol::buildStreamUrl(Device *device, const DeviceContext *context)
{
    // The profile and the access protocol are the context's: without one there is no stream.
    if (!context || !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = device->baseStreamUrl(context);
    const TkCore::String profile = context->codec().isEmpty() ? TkCore::String("1") : context->codec();
    switch (context->accessProtocol()) {
    case IAccessProtocol::Http:
    case IAccessProtocol::Https:
        url.setPath("/stw-cgi/video.cgi");
        url.addQueryItem("msubmenu", "stream");
        url.addQueryItem("action", "view");
        url.addQueryItem("Profile", profile);
        break;
    case IAccessProtocol::Rtsp:
        url.setPath(TkCore::String::format("/onvif/profile%s/media.smp", profile.c_str()));
        break;
    default:
        break;
    }
    return url;
}

bool SamsungProtocol::request(const TkCore::Url &base, const char *path, const char *submenu,
                              TkCore::Properties *answer)
{
    TkCore::Url url(base);
    url.setPath(path);
    url.addQueryItem("msubmenu", submenu);
    url.addQueryItem("action", "view");
    AnswerText body;
    const int status = m_device->executeUrlText(url, body.out());
    const bool ok = status == 200;
    if (ok && body.get())
        answer->loadFromText(body.get());
    return ok;
}

namespace
{
// The brand, model, serial number, firmware and MAC address of the device information.
void readDeviceInfo(const TkCore::Properties &info, DeviceProperties *properties)
{
    if (info.getString("WebURL") == TkCore::String(kHanwhaWebUrl))
        properties->setString("device.global.product.brand", "Hanwha");
    const char *const keys[][2] = {{"Model", "device.global.product.model"},
                                   {"SerialNumber", "device.global.product.serialnumber"},
                                   {"FirmwareVersion", "device.global.firmware.version"},
                                   {"BuildDate", "device.global.firmware.date"},
                                   {"ConnectedMACAddress", "device.global.network.macaddress"}};
    for (const auto &key : keys) {
        const TkCore::String value = info.getString(key[0]);
        if (!value.isEmpty())
            properties->setString(key[1], value);
    }
}

// One video channel per source number, in the answer's order.
void readVideoSources(const TkCore::Properties &sources, DeviceProperties *properties)
{
    int previous = -1;
    int count = 0;
    for (const auto &entry : sources) {
        const TkCore::StringList parts = entry.first.split('.');
        if (parts.size() < 3)
            continue;
        const int channel = parts[1].toInt();
        if (channel == previous)
            continue;
        if (count >= DeviceProperties::MaxListCount) {
            TkCore::logWarning("[SamsungProtocol] More than %d video sources; only %d read",
                               DeviceProperties::MaxListCount, DeviceProperties::MaxListCount);
            break;
        }
        previous = channel;
        properties->setIndexedInt("device.channels[%d].id", count, channel);
        properties->setIndexedString("device.channels[%d].type", count, "video");
        properties->setIndexedString("device.overview.channels[%d].available", count, "true");
        properties->setIndexedString("device.overview.channels[%d].url", count, "/cgi-bin/video.cgi?msubmenu=jpg");
        ++count;
    }
    properties->setChannelCount(count);
}

// One profile per profile number, with its name and encoder settings.
void readVideoProfiles(const TkCore::Properties &profiles, DeviceProperties *properties)
{
    int previous = -1;
    int index = -1;
    const char *const endings[][2] = {{".Name", "device.profiles[%d].name"},
                                      {".EncodingType", "device.profiles[%d].videoencoder.encoding"},
                                      {".Resolution", "device.profiles[%d].videoencoder.resolution"},
                                      {".FrameRate", "device.profiles[%d].videoencoder.framerate"}};
    for (const auto &entry : profiles) {
        const TkCore::StringList parts = entry.first.split('.');
        if (parts.size() < 5)
            continue;
        const int profile = parts[3].toInt();
        if (profile != previous) {
            if (index + 1 >= DeviceProperties::MaxListCount) {
                TkCore::logWarning("[SamsungProtocol] More than %d video profiles; only %d read",
                                   DeviceProperties::MaxListCount, DeviceProperties::MaxListCount);
                break;
            }
            previous = profile;
            ++index;
            properties->setIndexedInt("device.profiles[%d].id", index, profile);
        }
        for (const auto &ending : endings) {
            if (entry.first.endsWith(ending[0])) {
                properties->setIndexedValue(ending[1], index, entry.second);
                break;
            }
        }
    }
    properties->setProfileCount(index + 1);
}

// The event sources the device offers, as the "default" event group; groups counts the groups written.
void readEventSources(const TkCore::Properties &eventSources, DeviceProperties *properties, int &groups,
                      DeviceEventTypeList &types)
{
    int item = -1;
    for (const auto &entry : eventSources) {
        for (const SamsungEventSource &source : kSamsungEventSources) {
            if (entry.first != TkCore::String(source.key))
                continue;
            for (int i = 0; i < 2 && source.items[i]; ++i) {
                appendOnce(types, source.types[i]);
                ++item;
                properties->setIndexedValue("device.events.groups[%d].items[%d].type", groups, item,
                                            TkCore::String(source.items[i]));
            }
            break;
        }
    }
    if (item < 0)
        return;
    properties->setIndexedInt("device.events.groups[%d].items.count", groups, item + 1);
    properties->setIndexedString("device.events.groups[%d].id", groups, "default");
    properties->setIndexedString("device.events.groups[%d].name", groups, "Samsung");
    properties->setIndexedString("device.events.groups[%d].provider", groups, "samsung");
    properties->setIndexedString("device.events.groups[%d].channel.type", groups, "video");
    properties->setIndexedString("device.events.groups[%d].source", groups, "videostream");
    ++groups;
}

// The plate reading application, when installed, as an event group of its own.
void readInstalledApps(const TkCore::Properties &apps, DeviceProperties *properties, int &groups,
                       DeviceEventTypeList &types)
{
    if (!apps.contains(TkCore::String("NumberOkEdgeHanwha.InstalledDate")))
        return;
    properties->setIndexedString("device.events.groups[%d].id", groups, "numberok");
    properties->setIndexedString("device.events.groups[%d].name", groups, "NumberOK");
    properties->setIndexedString("device.events.groups[%d].provider", groups, "numberok");
    properties->setIndexedString("device.events.groups[%d].channel.type", groups, "video");
    properties->setIndexedString("device.events.groups[%d].source", groups, "httpservice");
    properties->setIndexedInt("device.events.groups[%d].items.count", groups, 1);
    properties->setIndexedString("device.events.groups[%d].items[0].type", groups, "licenseplate");
    appendOnce(types, DeviceEventType::LicensePlate);
    ++groups;
}

void writeEventList(int groups, const DeviceEventTypeList &types, DeviceProperties *properties)
{
    if (groups < 1)
        return;
    properties->setInt("device.events.groups.count", groups);
    properties->setString("device.events.available", "true");
    properties->setInt("device.events.count", static_cast<int>(types.size()));
    int index = 0;
    for (const DeviceEventType::Type type : types)
        properties->setIndexedValue("device.events[%d].type", index++, DeviceEventType::name(type));
}

void writeStreamingProtocols(DeviceProperties *properties)
{
    setRtspAndHttpProtocols(properties);
}
} // namespace

bool SamsungProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Samsung");
    bool any = false;

    TkCore::Properties info;
    if (request(base, "/stw-cgi/system.cgi", "deviceinfo", &info)) {
        any = true;
        readDeviceInfo(info, properties);
    }
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");

    TkCore::Properties sources;
    if (request(base, "/stw-cgi/media.cgi", "videosource", &sources)) {
        any = true;
        readVideoSources(sources, properties);
    }
    TkCore::Properties profiles;
    if (request(base, "/stw-cgi/media.cgi", "videoprofile", &profiles)) {
        any = true;
        readVideoProfiles(profiles, properties);
    }

    int groups = 0;
    DeviceEventTypeList types;
    TkCore::Properties eventSources;
    if (request(base, "/stw-cgi/eventsources.cgi", "sourceoptions", &eventSources)) {
        any = true;
        readEventSources(eventSources, properties, groups, types);
    }
    TkCore::Properties apps;
    if (request(base, "/stw-cgi/opensdk.cgi", "apps", &apps)) {
        any = true;
        readInstalledApps(apps, properties, groups, types);
    }
    writeEventList(groups, types, properties);
    writeStreamingProtocols(properties);
    return any;
}

IDeviceEventStreamHandler *SamsungProtocol::createEventStreamHandler(const DeviceContext *)
{
    return new SamsungDeviceEventHandler(nullptr);
}

} // namespace TkDevice
