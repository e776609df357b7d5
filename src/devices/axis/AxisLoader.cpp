#include "devices/axis/AxisApplications.h"
#include "devices/axis/AxisLimits.h"
#include "devices/axis/AxisProtocol.h"
#include "devices/model/AnswerText.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/Properties.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace TkDevice
{

namespace
{

using Parameters = TkCore::Properties;
using TkCore::String;

constexpr int kLoaderOk = 200;

constexpr const char *kIdentityGroups = "Brand,Properties.Firmware,System,Properties.System,Network";
constexpr const char *kVideoSourceGroups = "ImageSource";
constexpr const char *kAudioSourceGroups = "AudioSource";
constexpr const char *kChannelGroups = "Properties.Image,Image,Audio,StreamProfile";
constexpr const char *kPtzGroups = ",Properties.PTZ,PTZ,Properties.GuardTour,GuardTour";
constexpr const char *kNetworkGroups = "Network.RTSP,System.BoaPort,HTTPS";
constexpr const char *kAudioGroups = "Properties.Audio,MediaClip,Audio";
constexpr const char *kIOGroups = "IOPort,Input,Output";
constexpr const char *kEventGroups = "Properties.API,Properties.Sensor,Properties.Motion,Properties.Tampering,"
                                     "Properties.Radar,AxisPerimeterDefender,SafeZoneEdge";

const char *const kFrameRates[] = {"1/s", "2/s",  "3/s",  "4/s",  "5/s",  "6/s",  "7/s",  "8/s",
                                   "9/s", "10/s", "12/s", "15/s", "18/s", "20/s", "24/s", "30/s"};
constexpr const char *kLoaderGuardTourPrefix = "root.GuardTour.G";

// The value of a key, the default when the key is absent (an empty stored
// value is kept).
String parameterValue(const Parameters &parameters, const String &key, const char *defaultValue = "")
{
    const auto it = parameters.find(key);
    return it == parameters.end() ? String(defaultValue) : it->second;
}

bool parameterEquals(const Parameters &parameters, const String &key, const char *text)
{
    const auto it = parameters.find(key);
    return it != parameters.end() && it->second == text;
}

bool parameterPresent(const Parameters &parameters, const String &key)
{
    return parameters.contains(key);
}

// A count read from the device, capped so that a wrong count cannot hold
// the device's lock for long.
int32_t cappedCount(const Parameters &parameters, const char *key, int32_t cap)
{
    const int32_t count = parameters.getInt(key, 0);
    if (count > cap) {
        TkCore::logWarning("[AxisProtocol] %s = %d is above %d; only %d read", key, count, cap, cap);
        return cap;
    }
    return count;
}

String fmt(const char *pattern, int index)
{
    return String::format(pattern, index);
}

String fmt(const char *pattern, int first, int second)
{
    return String::format(pattern, first, second);
}

// Copies a value when it is not empty.
void copyNonEmpty(DeviceProperties *properties, const String &key, const String &value)
{
    if (!value.isEmpty())
        properties->setString(key, value);
}

// Names the device writes in UTF-8 keep that tag (the text setters write ASCII).
void setUtf8(DeviceProperties *properties, const String &key, const String &value)
{
    String copy(value);
    copy.setEncoding(String::EncodingUtf8);
    (*properties)[key] = copy;
}

// Axis's MAC from a serial number: pairs of characters joined with ':'; an
// odd last character is dropped.
String macFromSerial(const String &serial)
{
    if (serial.contains(':'))
        return serial;
    String mac("");
    for (int i = 0; i + 1 < serial.length(); i += 2) {
        if (!mac.isEmpty())
            mac.append(':');
        mac.append(serial.at(i));
        mac.append(serial.at(i + 1));
    }
    return mac;
}

class Loader
{
public:
    Loader(Device *device, int kind, int sections, DeviceProperties *target)
        : m_device(device), m_kind(kind), m_sections(sections), m_target(target)
    {
    }

    bool run(const TkCore::Url &deviceUrl);

private:
    bool request(const char *groups);
    bool has(int bit) const { return (m_sections & bit) != 0; }
    bool ptzWanted() const { return has(DeviceProperties::SectionPtz) && m_kind == AxisProtocol::KindCamera; }

    void mapIdentity();
    void mapSources(const char *countKey, const char *namePattern, const char *targetPrefix, int32_t cap);
    void mapChannels();
    void mapChannelPtz(int configuration, int channel);
    void mapGlobalPtz();
    void mapPresets();
    void mapGuardTours();
    void mapNetwork();
    void mapAudio();
    void mapIOPorts();
    bool mapEvents();

    Device *m_device;
    int m_kind;
    int m_sections;
    DeviceProperties *m_target;
    TkCore::Url m_url;
    Parameters m_parameters;
    int64_t m_ioPortTotal = 0;
};

bool Loader::request(const char *groups)
{
    m_url.addQueryItem("group", groups);
    AnswerText answer;
    const bool ok = m_device->executeUrlTextExpect(m_url, answer.out(), kLoaderOk);
    bool loaded = true;
    if (ok && answer.get())
        loaded = m_parameters.load(answer.get(), static_cast<int>(std::strlen(answer.get())), String::EncodingAscii);
    return ok && loaded;
}

bool Loader::run(const TkCore::Url &deviceUrl)
{
    if (!has(DeviceProperties::SectionGlobal))
        return false;
    m_url = deviceUrl;
    m_url.setPath(AxisPaths::Parameters);
    m_url.addQueryItem("action", "list");

    if (!request(kIdentityGroups))
        return false;
    mapIdentity();
    if (has(DeviceProperties::SectionVideoSources)) {
        if (!request(kVideoSourceGroups))
            return false;
        mapSources("root.ImageSource.NbrOfSources", "root.ImageSource.I%d.Name", "device.videosources",
                   AxisLimits::MaxVideoSources);
    }
    if (has(DeviceProperties::SectionAudioSources)) {
        if (!request(kAudioSourceGroups))
            return false;
        mapSources("root.AudioSource.NbrOfSources", "root.AudioSource.A%d.Name", "device.audiosources",
                   AxisLimits::MaxAudioSources);
    }
    if (has(DeviceProperties::SectionChannels)) {
        const String groups =
            has(DeviceProperties::SectionPtz) ? String(kChannelGroups) + kPtzGroups : String(kChannelGroups);
        if (!request(groups.c_str()))
            return false;
        mapChannels();
    }
    if (has(DeviceProperties::SectionStreaming)) {
        if (!request(kNetworkGroups))
            return false;
        mapNetwork();
    }
    if (has(DeviceProperties::SectionAudio)) {
        if (!request(kAudioGroups))
            return false;
        mapAudio();
    }
    if (has(DeviceProperties::SectionIOPort)) {
        if (!request(kIOGroups))
            return false;
        mapIOPorts();
    }
    if (has(DeviceProperties::SectionEvents)) {
        if (!request(kEventGroups))
            return false;
        return mapEvents();
    }
    return true;
}

void Loader::mapIdentity()
{
    const Parameters &p = m_parameters;
    m_target->setString("device.global.product.brand", parameterValue(p, "root.Brand.Brand", "Axis"));
    copyNonEmpty(m_target, "device.global.product.model", parameterValue(p, "root.Brand.ProdNbr"));
    const String serial = parameterValue(p, "root.Properties.System.SerialNumber");
    copyNonEmpty(m_target, "device.global.product.serialnumber", serial);
    m_target->setString("device.global.webinterface.available", "true");
    m_target->setString("device.global.webinterface.port", parameterValue(p, "root.System.BoaPort", "80"));
    copyNonEmpty(m_target, "device.global.firmware.version", parameterValue(p, "root.Properties.Firmware.Version"));
    copyNonEmpty(m_target, "device.global.firmware.date", parameterValue(p, "root.Properties.Firmware.BuildDate"));
    const String mac = parameterValue(p, "root.Network.eth0.MACAddress");
    if (!mac.isEmpty())
        m_target->setString("device.global.network.macaddress", mac);
    else if (!serial.isEmpty())
        m_target->setString("device.global.network.macaddress", macFromSerial(serial));
}

void Loader::mapSources(const char *countKey, const char *namePattern, const char *targetPrefix, int32_t cap)
{
    const int32_t count = cappedCount(m_parameters, countKey, cap);
    m_target->setInt(String(targetPrefix) + ".count", count);
    const String idPattern = String(targetPrefix) + "[%d].id";
    const String namePatternOut = String(targetPrefix) + "[%d].name";
    for (int i = 0; i < count; ++i) {
        m_target->setIndexedInt(idPattern.c_str(), i, i);
        copyNonEmpty(m_target, fmt(namePatternOut.c_str(), i), parameterValue(m_parameters, fmt(namePattern, i)));
    }
}

void Loader::mapChannels()
{
    const Parameters &p = m_parameters;
    const int32_t configurations = cappedCount(p, "root.Image.NbrOfConfigs", AxisLimits::MaxImageConfigs);
    int n = 0;
    for (int i = 0; i < configurations; ++i) {
        if (parameterEquals(p, fmt("root.Image.I%d.Enabled", i), "no"))
            continue;
        const String source = parameterValue(p, fmt("root.Image.I%d.Source", i));
        bool numeric = false;
        const int32_t sourceNumber = source.toInt(&numeric, 10);
        const String id = numeric && sourceNumber >= 0 ? String::number(i + 1) : source;
        m_target->setString(fmt("device.channels[%d].id", n), id);
        copyNonEmpty(m_target, fmt("device.channels[%d].name", n), parameterValue(p, fmt("root.Image.I%d.Name", i)));
        m_target->setString(fmt("device.channels[%d].type", n), "video");
        copyNonEmpty(m_target, fmt("device.channels[%d].videosource", n), source);
        copyNonEmpty(m_target, fmt("device.channels[%d].framerate", n),
                     parameterValue(p, fmt("root.Image.I%d.Stream.FPS", i)));
        copyNonEmpty(m_target, fmt("device.channels[%d].resolution", n),
                     parameterValue(p, fmt("root.Image.I%d.Appearance.Resolution", i)));
        const String resolutions = parameterValue(p, fmt("root.Properties.Image.I%d.Resolution", i));
        if (!resolutions.isEmpty()) {
            const TkCore::StringList items = resolutions.split(',');
            m_target->setInt(fmt("device.videoencoder.channels[%d].resolutions.count", n),
                             static_cast<int>(items.count()));
            for (int r = 0; r < static_cast<int>(items.count()); ++r) {
                m_target->setString(fmt("device.videoencoder.channels[%d].resolutions[%d].id", n, r), items.at(r));
                m_target->setString(fmt("device.videoencoder.channels[%d].resolutions[%d].resolution", n, r),
                                    Device::resolutionSizeText(items.at(r)));
            }
        }
        const String rotations = parameterValue(p, fmt("root.Properties.Image.I%d.Rotation", i));
        if (!rotations.isEmpty()) {
            const TkCore::StringList items = rotations.split(',');
            m_target->setInt(fmt("device.videoencoder.channels[%d].rotations.count", n),
                             static_cast<int>(items.count()));
            for (int r = 0; r < static_cast<int>(items.count()); ++r)
                m_target->setString(fmt("device.videoencoder.channels[%d].rotations[%d].id", n, r), items.at(r));
        }
        if (ptzWanted())
            mapChannelPtz(i, n);
        m_target->setString(fmt("device.overview.channels[%d].available", n), "true");
        m_target->setString(fmt("device.overview.channels[%d].url", n), fmt("/jpg/%d/image.jpg", n));
        ++n;
    }
    m_target->setChannelCount(n);
    if (m_kind == AxisProtocol::KindCamera) {
        m_target->setFrameRateCount(16);
        for (int r = 0; r < 16; ++r)
            m_target->setIndexedString("device.videoencoder.framerates[%d].freq", r, kFrameRates[r]);
    }
    const String resolutions = parameterValue(p, "root.Properties.Image.Resolution");
    if (!resolutions.isEmpty()) {
        const TkCore::StringList items = resolutions.split(',');
        m_target->setResolutionCount(static_cast<int>(items.count()));
        for (int r = 0; r < static_cast<int>(items.count()); ++r) {
            m_target->setIndexedValue("device.videoencoder.resolutions[%d].id", r, items.at(r));
            m_target->setIndexedValue("device.videoencoder.resolutions[%d].resolution", r,
                                      Device::resolutionSizeText(items.at(r)));
        }
    }
    const String rotations = parameterValue(p, "root.Properties.Image.Rotation");
    if (!rotations.isEmpty()) {
        const TkCore::StringList items = rotations.split(',');
        m_target->setRotationCount(static_cast<int>(items.count()));
        for (int r = 0; r < static_cast<int>(items.count()); ++r)
            m_target->setIndexedValue("device.videoencoder.rotations[%d].id", r, items.at(r));
    }
    const int32_t groups = cappedCount(p, "root.StreamProfile.MaxGroups", AxisLimits::MaxStreamProfiles);
    int profiles = 0;
    for (int g = 0; g < groups; ++g) {
        const String name = parameterValue(p, fmt("root.StreamProfile.S%d.Name", g));
        if (name.isEmpty())
            continue;
        m_target->setString(fmt("device.profiles[%d].id", profiles), name);
        m_target->setString(fmt("device.profiles[%d].name", profiles), name);
        const String query = parameterValue(p, fmt("root.StreamProfile.S%d.Parameters", g));
        if (!query.isEmpty()) {
            m_target->setString(fmt("device.profiles[%d].stream[0].uri.pathqs", profiles), query);
            m_target->setInt(fmt("device.profiles[%d].stream.count", profiles), 1);
        }
        ++profiles;
    }
    if (profiles > 0) {
        m_target->setString("device.profiles.available", "true");
        m_target->setInt("device.profiles.count", profiles);
    }
    if (ptzWanted())
        mapGlobalPtz();
}

void Loader::mapChannelPtz(int configuration, int channel)
{
    static const struct {
        const char *parameter;
        const char *key;
    } kRows[] = {
        {"AbsolutePan", "pan.absolute"},   {"RelativePan", "pan.relative"},   {"ContinuousPan", "pan.continuous"},
        {"AbsoluteTilt", "tilt.absolute"}, {"RelativeTilt", "tilt.relative"}, {"ContinuousTilt", "tilt.continuous"},
        {"AbsoluteZoom", "zoom.absolute"}, {"RelativeZoom", "zoom.relative"}, {"ContinuousZoom", "zoom.continuous"},
        {"AreaZoom", "areazoom"},
    };
    for (const auto &row : kRows) {
        const String key = String::format("root.PTZ.Support.S%d.%s", configuration + 1, row.parameter);
        if (!parameterPresent(m_parameters, key))
            continue;
        m_target->setBool(String::format("device.ptz.channels[%d].%s", channel, row.key),
                          parameterEquals(m_parameters, key, "true"));
    }
    m_target->setString(fmt("device.ptz.channels[%d].movepoint", channel), "true");
}

void Loader::mapGlobalPtz()
{
    const Parameters &p = m_parameters;
    m_target->setBool("device.ptz.available", parameterEquals(p, "root.Properties.PTZ.PTZ", "yes"));
    m_target->setBool("device.ptz.digitalptz", parameterEquals(p, "root.Properties.PTZ.DigitalPTZ", "yes"));
    static const struct {
        const char *parameter;
        const char *key;
    } kLimits[] = {
        {"root.PTZ.Limit.L1.MinPan", "device.ptz.pan.min"},   {"root.PTZ.Limit.L1.MaxPan", "device.ptz.pan.max"},
        {"root.PTZ.Limit.L1.MinTilt", "device.ptz.tilt.min"}, {"root.PTZ.Limit.L1.MaxTilt", "device.ptz.tilt.max"},
        {"root.PTZ.Limit.L1.MinZoom", "device.ptz.zoom.min"}, {"root.PTZ.Limit.L1.MaxZoom", "device.ptz.zoom.max"},
    };
    for (const auto &row : kLimits)
        copyNonEmpty(m_target, row.key, parameterValue(p, row.parameter));
    mapPresets();
    mapGuardTours();
}

void Loader::mapPresets()
{
    const Parameters &p = m_parameters;
    int32_t cameras = p.getInt("root.PTZ.NbrOfCameras", -1);
    m_target->setBool("device.ptz.presets", cameras != 0);
    if (cameras > AxisLimits::MaxPtzCameras) {
        TkCore::logWarning("[AxisProtocol] root.PTZ.NbrOfCameras = %d is above %d; only %d read", cameras,
                           AxisLimits::MaxPtzCameras, AxisLimits::MaxPtzCameras);
        cameras = AxisLimits::MaxPtzCameras;
    }
    for (int j = 0; j < cameras; ++j) {
        const int32_t home = p.getInt(fmt("root.PTZ.Preset.P%d.HomePosition", j), -1);
        const String prefix = fmt("root.PTZ.Preset.P%d.Position.P", j);
        const Parameters subset = p.subset(prefix);
        int k = 0;
        for (const auto &entry : subset) {
            if (!entry.first.endsWith(".Name"))
                continue;
            setUtf8(m_target, fmt("device.ptz.channels[%d].presets[%d].id", j, k), entry.second);
            // The home preset is the one whose position number is the home
            // position, whatever place the key order gives it.
            bool numeric = false;
            const int32_t number = entry.first.midBetween(prefix, ".Name").toInt(&numeric, 10);
            if (numeric && home >= 0 && number == home)
                m_target->setString(fmt("device.ptz.channels[%d].presets[%d].home", j, k), "true");
            ++k;
        }
        m_target->setInt(fmt("device.ptz.channels[%d].presets.count", j), k);
    }
}

void Loader::mapGuardTours()
{
    const Parameters &p = m_parameters;
    m_target->setBool("device.ptz.guardtours", parameterEquals(p, "root.Properties.GuardTour.GuardTour", "yes"));
    const Parameters subset = p.subset(kLoaderGuardTourPrefix);
    int t = 0;
    for (const auto &entry : subset) {
        if (!entry.first.endsWith(".Name"))
            continue;
        const String id = entry.first.midBetween(kLoaderGuardTourPrefix, ".Name");
        m_target->setString(fmt("device.ptz.guardtours[%d].id", t), id);
        setUtf8(m_target, fmt("device.ptz.guardtours[%d].name", t), entry.second);
        if (parameterEquals(p, String(kLoaderGuardTourPrefix) + id + ".Running", "yes"))
            m_target->setString(fmt("device.ptz.guardtours[%d].running", t), "true");
        ++t;
    }
    m_target->setInt("device.ptz.guardtours.count", t);
}

void Loader::mapNetwork()
{
    const Parameters &p = m_parameters;
    m_target->setString("device.streaming.networkprotocols[0].name", "rtsp");
    m_target->setString("device.streaming.networkprotocols[0].port",
                        parameterValue(p, "root.Network.RTSP.Port", "554"));
    if (parameterEquals(p, "root.Network.RTSP.Enabled", "yes"))
        m_target->setString("device.streaming.networkprotocols[0].enabled", "true");
    m_target->setString("device.streaming.networkprotocols[1].name", "http");
    m_target->setString("device.streaming.networkprotocols[1].port", parameterValue(p, "root.System.BoaPort", "80"));
    m_target->setString("device.streaming.networkprotocols[1].enabled", "true");
    const bool https = parameterValue(p, "root.HTTPS.Enabled", "no") == "yes";
    if (https) {
        m_target->setString("device.streaming.networkprotocols[2].name", "https");
        m_target->setString("device.streaming.networkprotocols[2].port", parameterValue(p, "root.HTTPS.Port", "443"));
        m_target->setString("device.streaming.networkprotocols[2].enabled", "true");
    }
    m_target->setInt("device.streaming.networkprotocols.count", https ? 3 : 2);
}

void Loader::mapAudio()
{
    const Parameters &p = m_parameters;
    int m = m_target->getInt("device.channels.count", 0);
    const int32_t configurations = cappedCount(p, "root.Audio.NbrOfConfigs", AxisLimits::MaxAudioConfigs);
    const bool p8221 = m_target->value("device.global.product.model").equalsIgnoreCase("P8221");
    for (int i = 0; i < configurations; ++i) {
        if (parameterEquals(p, fmt("root.Audio.A%d.Enabled", i), "no"))
            continue;
        m_target->setInt(fmt("device.channels[%d].id", m), i + 1);
        copyNonEmpty(m_target, fmt("device.channels[%d].name", m), parameterValue(p, fmt("root.Audio.A%d.Name", i)));
        m_target->setString(fmt("device.channels[%d].type", m), "audio");
        const String source = parameterValue(p, fmt("root.Audio.A%d.Source", i));
        if (!source.isEmpty()) {
            m_target->setString(fmt("device.channels[%d].audiosource", m), source);
            const bool output =
                parameterEquals(p, String::format("root.Properties.Audio.Source.A%s.Output", source.c_str()), "yes") ||
                p8221;
            m_target->setBool(fmt("device.audio.channels[%d].output", m), output);
        }
        ++m;
    }
    m_target->setChannelCount(m);
    if (m_kind == AxisProtocol::KindVideoEncoder)
        return;
    m_target->setBool("device.audio.available", parameterEquals(p, "root.Properties.Audio.Audio", "yes"));
    m_target->setString("device.audio.outputprotocol", "http");
    const String formats = parameterValue(p, "root.Properties.Audio.Decoder.Format");
    if (!formats.isEmpty()) {
        const TkCore::StringList items = formats.split(',');
        m_target->setInt("device.audio.decoderformats.count", static_cast<int>(items.count()));
        for (int r = 0; r < static_cast<int>(items.count()); ++r) {
            const String &item = items.at(r);
            const String id = item == "g711" ? String("audio/pcmu") : item == "g726" ? String("audio/g726-32") : item;
            m_target->setIndexedValue("device.audio.decoderformats[%d].id", r, id);
        }
    }
    if (parameterPresent(p, "root.MediaClip.MaxGroups")) {
        const int32_t clips = cappedCount(p, "root.MediaClip.MaxGroups", AxisLimits::MaxMediaClips);
        m_target->setBool("device.audio.presets", clips > 0);
        if (clips > 0) {
            int q = 0;
            for (int k = 0; k < clips; ++k) {
                const String key = fmt("root.MediaClip.M%d.Name", k);
                if (!parameterPresent(p, key))
                    continue;
                setUtf8(m_target, fmt("device.audio.presets[%d].name", q), parameterValue(p, key));
                m_target->setInt(fmt("device.audio.presets[%d].id", q), k);
                ++q;
            }
            m_target->setInt("device.audio.presets.count", q);
        }
    }
}

void Loader::mapIOPorts()
{
    const Parameters &p = m_parameters;
    const int64_t base = m_target->getInt("device.channels.count", 0);
    // Summed in 64 bits: two counts near the int range must not wrap.
    int64_t ports = static_cast<int64_t>(p.getInt("root.Input.NbrOfInputs", 0)) +
                    static_cast<int64_t>(p.getInt("root.Output.NbrOfOutputs", 0));
    if (ports > AxisLimits::MaxIOPorts) {
        TkCore::logWarning("[AxisProtocol] %lld IO ports are above %lld; only %lld read", static_cast<long long>(ports),
                           static_cast<long long>(AxisLimits::MaxIOPorts),
                           static_cast<long long>(AxisLimits::MaxIOPorts));
        ports = AxisLimits::MaxIOPorts;
    }
    if (ports < 0)
        ports = 0;
    m_ioPortTotal = ports;
    m_target->setChannelCount(static_cast<int>(base + ports));
    for (int64_t port = 0; port < ports; ++port) {
        const int c = static_cast<int>(base + port);
        const int pi = static_cast<int>(port);
        m_target->setInt(fmt("device.channels[%d].id", c), pi + 1);
        const String direction = parameterValue(p, fmt("root.IOPort.I%d.Direction", pi));
        bool input = false;
        if (!direction.isEmpty()) {
            m_target->setString(fmt("device.ioport.channels[%d].type", c), direction);
            input = direction.equalsIgnoreCase("input");
        }
        m_target->setString(fmt("device.ioport.channels[%d].activate", c), "true");
        m_target->setString(fmt("device.ioport.channels[%d].deactivate", c), "true");
        m_target->setString(fmt("device.ioport.channels[%d].durationoverride", c), "true");
        const String name =
            parameterValue(p, fmt(input ? "root.IOPort.I%d.Input.Name" : "root.IOPort.I%d.Output.Name", pi));
        if (!name.isEmpty())
            setUtf8(m_target, fmt("device.channels[%d].name", c), name);
        m_target->setString(fmt("device.channels[%d].type", c), "ioport");
    }
}

bool Loader::mapEvents()
{
    const Parameters &p = m_parameters;
    bool available = m_ioPortTotal > 0;
    if (parameterEquals(p, "root.Properties.API.Metadata.Metadata", "yes")) {
        const TkCore::StringList version = parameterValue(p, "root.Properties.API.Metadata.Version").split('.');
        bool numeric = false;
        const int32_t major = version.count() > 0 ? version.at(0).toInt(&numeric, 10) : 0;
        available = numeric && major > 0;
    }
    m_target->setBool("device.events.available", available);

    TkCore::StringList types;
    if (parameterEquals(p, "root.Properties.Tampering.Tampering", "yes")) {
        types.append("videotampering");
        types.append("globalscenechange");
    }
    if (parameterEquals(p, "root.Properties.Motion.Motion", "yes") ||
        parameterEquals(p, "root.Properties.Radar.Radar", "yes"))
        types.append("motiondetection");
    if (parameterEquals(p, "root.Properties.Tampering.ShockDetection", "yes"))
        types.append("shockdetection");

    bool result = true;
    TkCore::Url listUrl(m_url);
    listUrl.clearQueryItems();
    listUrl.setPath(AxisPaths::Applications);
    AnswerText answer;
    if (m_device->executeUrlTextExpect(listUrl, answer.out(), kLoaderOk) && answer.get()) {
        AxisApplicationListHandler handler;
        result = handler.parse(String(answer.get()));
        if (result) {
            for (const AxisApplication &application : handler.applications()) {
                if (application.name() == "motionguard")
                    types.append("motiondetection");
                else if (application.name() == "objectanalytics")
                    types.append("objectrecognition");
            }
        }
    }

    int group = 0;
    auto writeGroup = [&](const char *id, const char *name, const char *channelType, const char *provider,
                          const char *source, bool access, const char *const *items, int itemCount) {
        m_target->setString(fmt("device.events.groups[%d].id", group), id);
        m_target->setString(fmt("device.events.groups[%d].name", group), name);
        m_target->setString(fmt("device.events.groups[%d].channel.type", group), channelType);
        m_target->setString(fmt("device.events.groups[%d].provider", group), provider);
        m_target->setString(fmt("device.events.groups[%d].source", group), source);
        if (access) {
            m_target->setInt(fmt("device.events.groups[%d].access.port", group), 80);
            m_target->setString(fmt("device.events.groups[%d].access.protocol", group), "http");
        }
        for (int i = 0; i < itemCount; ++i)
            m_target->setString(fmt("device.events.groups[%d].items[%d].type", group, i), items[i]);
        m_target->setInt(fmt("device.events.groups[%d].items.count", group), itemCount);
        ++group;
    };
    if (types.count() > 0) {
        std::vector<const char *> items;
        for (int i = 0; i < static_cast<int>(types.count()); ++i)
            items.push_back(types.at(i).c_str());
        writeGroup("Axis", "Axis", "video", "axis", "videostream", false, items.data(), types.count());
    }
    static const char *const kAnalytics[] = {"intrusion", "linecrossing", "areacrossing"};
    static const char *const kPorts[] = {"digitalinputactivating", "digitalinputdeactivating"};
    if (parameterPresent(p, "root.AXISPerimeterDefender.MetaDataStreamingListeningPort")) {
        for (const char *type : kAnalytics)
            types.append(type);
        writeGroup("AxisPerimeterDefender", "Axis Perimeter Defender", "video", "axis-perimeter-defender",
                   "eventstream", true, kAnalytics, 3);
    }
    if (parameterPresent(p, "root.SafeZoneEdge.MetaDataStreamingListeningPort")) {
        for (const char *type : kAnalytics)
            types.append(type);
        writeGroup("SafeZoneEdge", "Safe-Zone Edge", "video", "safezone-edge", "eventstream", true, kAnalytics, 3);
    }
    if (m_ioPortTotal > 0) {
        for (const char *type : kPorts)
            types.append(type);
        writeGroup("PortMonitoring", "Port Monitoring", "ioport", "axis", "eventstream", true, kPorts, 2);
    }
    m_target->setInt("device.events.groups.count", group);
    for (int e = 0; e < static_cast<int>(types.count()); ++e)
        m_target->setIndexedValue("device.events[%d].type", e, types.at(e));
    m_target->setInt("device.events.count", static_cast<int>(types.count()));
    return result;
}

} // namespace

bool AxisProtocol::loadParameterGroups(const TkCore::Url &deviceUrl, int sections, DeviceProperties *properties)
{
    if (!m_device || !properties)
        return false;
    Loader loader(m_device, m_deviceKind, sections, properties);
    return loader.run(deviceUrl);
}

} // namespace TkDevice
