#include "devices/dahua/DahuaProtocol.h"
#include "devices/model/AnswerText.h"
#include "devices/model/DeviceEventType.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace TkDevice
{

namespace
{

// The capability keys a PTZ head gets, device-wide or under its channel.
const char *const kPtzCapabilities[] = {"available",     "pan.relative",    "pan.absolute",    "pan.continuous",
                                        "tilt.relative", "tilt.absolute",   "tilt.continuous", "zoom.relative",
                                        "zoom.absolute", "zoom.continuous", "presets",         "guardtours",
                                        "areazoom",      "movepoint"};

struct FixedKey {
    const char *key;
    const char *value;
};
const FixedKey kStreamingKeys[] = {
    {"device.profiles[0].id", "0"},
    {"device.profiles[0].name", "Main"},
    {"device.profiles[1].id", "1"},
    {"device.profiles[1].name", "Sub"},
    {"device.streaming.networkprotocols.count", "3"},
    {"device.streaming.networkprotocols[0].name", "rtsp"},
    {"device.streaming.networkprotocols[0].port", "554"},
    {"device.streaming.networkprotocols[0].enabled", "true"},
    {"device.streaming.networkprotocols[1].name", "http"},
    {"device.streaming.networkprotocols[1].port", "80"},
    {"device.streaming.networkprotocols[1].enabled", "true"},
    {"device.streaming.networkprotocols[2].name", "https"},
    {"device.streaming.networkprotocols[2].port", "443"},
    {"device.streaming.networkprotocols[2].enabled", "true"},
};

// Advertised event codes; the first matching row wins.
struct CapabilityRow {
    const char *code;
    DeviceEventType::Type type; // 0: recognised and ignored
};
constexpr DeviceEventType::Type kAlarmPair = -1;
const CapabilityRow kCapabilityRows[] = {
    {"VideoMotion", DeviceEventType::MotionDetection},
    {"SmartMotionHuman", DeviceEventType::MotionDetection},
    {"SmartMotionVehicle", DeviceEventType::MotionDetection},
    {"VideoBlind", DeviceEventType::VideoTampering},
    {"AlarmLocal", kAlarmPair},
    {"AlarmOutput", kAlarmPair},
    {"CrossLineDetection", DeviceEventType::LineCrossing},
    {"CrossRegionDetection", DeviceEventType::AreaCrossing},
    {"LeftDetection", DeviceEventType::StaticObject},
    {"TakenAwayDetection", DeviceEventType::MissingObjectDetection},
    {"VideoAbnormalDetection", DeviceEventType::GlobalSceneChange},
    {"FaceDetection", DeviceEventType::FaceDetection},
    {"FaceRecognition", DeviceEventType::FaceRecognition},
    {"AudioMutation", DeviceEventType::AudioDetection},
    {"VideoUnFocus", DeviceEventType::DefocusDetection},
    {"WanderDetection", DeviceEventType::Raiding},
    {"RioterDetection", DeviceEventType::PeopleGathering},
    {"CrowdDetection", DeviceEventType::PeopleGathering},
    {"ParkingDetection", DeviceEventType::ParkingDetection},
    {"FireWarning", DeviceEventType::FireDetection},
};

DeviceEventType::Type capabilityType(const TkCore::String &code)
{
    for (const CapabilityRow &row : kCapabilityRows)
        if (code == row.code)
            return row.type;
    return DeviceEventType::None;
}

TkCore::String indexedKey(const char *pattern, int index)
{
    return TkCore::String::format(pattern, index);
}

TkCore::String indexedKey(const char *pattern, int index, int index2)
{
    return TkCore::String::format(pattern, index, index2);
}

// The number in a key's first brackets, saturated; false when the brackets
// hold anything but digits or are missing.
bool firstIndex(const TkCore::String &key, uint64_t *value)
{
    const char *text = key.c_str();
    const char *open = text ? std::strchr(text, '[') : nullptr;
    if (!open)
        return false;
    const char *p = open + 1;
    uint64_t v = 0;
    bool digits = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        digits = true;
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        v = v > (UINT64_MAX - digit) / 10 ? UINT64_MAX : v * 10 + digit;
    }
    if (!digits || *p != ']')
        return false;
    *value = v;
    return true;
}

void writeEventGroup(DeviceProperties *properties, int group, const char *id, const char *channelType)
{
    properties->setIndexedString("device.events.groups[%d].id", group, id);
    properties->setIndexedString("device.events.groups[%d].name", group, "Dahua");
    properties->setIndexedValue("device.events.groups[%d].provider", group,
                                DeviceEvent::providerName(DeviceEventProvider::Dahua));
    properties->setIndexedString("device.events.groups[%d].channel.type", group, channelType);
    properties->setIndexedString("device.events.groups[%d].source", group, "eventstream");
    properties->setIndexedInt("device.events.groups[%d].access.port", group, 80);
    properties->setIndexedString("device.events.groups[%d].access.protocol", group, "http");
}

} // namespace

bool DahuaProtocol::executeText(const TkCore::Url &url, char **answer)
{
    if (!m_device)
        return false;
    return m_device->executeUrlTextExpect(url, answer, OkStatus);
}

bool DahuaProtocol::requestTable(const TkCore::Url &url, const char *path, const char *action, const char *name,
                                 int encoding, TkCore::Properties *answer)
{
    TkCore::Url request(url);
    request.setPath(path);
    request.appendQueryItem("action", action);
    if (name)
        request.appendQueryItem("name", name);
    AnswerText body;
    const bool ok = executeText(request, body.out());
    if (ok && body.get())
        answer->loadFromText(body.get(), encoding);
    return ok;
}

std::vector<const DahuaProtocol::Entry *> DahuaProtocol::tableOrder(const TkCore::Properties &answer)
{
    struct Ranked {
        bool indexed;
        uint64_t index;
        const Entry *entry;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(answer.size());
    for (const Entry &entry : answer) {
        Ranked r{false, 0, &entry};
        r.indexed = firstIndex(entry.first, &r.index);
        ranked.push_back(r);
    }
    // The map already holds byte order, so a stable sort on the number keeps
    // it among keys of one number and among keys without one.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.indexed != b.indexed)
            return !a.indexed;
        return a.index < b.index;
    });
    std::vector<const Entry *> out;
    out.reserve(ranked.size());
    for (const Ranked &r : ranked)
        out.push_back(r.entry);
    return out;
}

bool DahuaProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties || !m_device)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Dahua");
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");

    bool success = false;
    int videoChannels = 0;
    if (loadSystemInfo(base, properties) && loadNetwork(base, properties)) {
        int channelIndex = 0;
        loadChannelTitles(base, properties, &channelIndex);
        videoChannels = channelIndex;
        loadAlarmOutputs(base, properties, &channelIndex);
        loadAlarmInputs(base, properties, &channelIndex);
        success = true;
    }

    properties->setProfileCount(2);
    for (const FixedKey &key : kStreamingKeys)
        properties->setString(key.key, key.value);

    if (!success)
        return false;
    bool ptzFound = false;
    if (!loadPtz(base, videoChannels, properties, &ptzFound) && !ptzFound)
        loadPtzProtocolList(base, videoChannels, properties, &ptzFound);
    if (ptzFound) {
        if (!loadPtzPresets(base, videoChannels, properties))
            return false;
        if (!loadPtzTours(base, videoChannels, properties))
            return false;
    }
    loadEventCapabilities(base, properties);
    return true;
}

bool DahuaProtocol::loadSystemInfo(const TkCore::Url &url, DeviceProperties *properties)
{
    TkCore::Properties answer;
    if (!requestTable(url, MagicBoxPath, "getSystemInfo", nullptr, TkCore::String::EncodingAscii, &answer))
        return false;
    const FixedKey rows[] = {{"deviceType", "device.global.product.model"},
                             {"serialNumber", "device.global.product.serialnumber"},
                             {"hardwareVersion", "device.global.firmware.version"}};
    for (const FixedKey &row : rows) {
        const auto it = answer.find(row.key);
        if (it != answer.end() && !it->second.isEmpty())
            properties->setString(row.value, it->second);
    }
    return true;
}

bool DahuaProtocol::loadNetwork(const TkCore::Url &url, DeviceProperties *properties)
{
    TkCore::Properties answer;
    if (!requestTable(url, ConfigManagerPath, "getConfig", "Network", TkCore::String::EncodingAscii, &answer))
        return false;
    const auto it = answer.find("table.Network.eth0.PhysicalAddress");
    if (it != answer.end() && !it->second.isEmpty())
        properties->setString("device.global.network.macaddress", it->second);
    return true;
}

bool DahuaProtocol::loadChannelTitles(const TkCore::Url &url, DeviceProperties *properties, int *channelIndex)
{
    TkCore::Properties answer;
    if (!requestTable(url, ConfigManagerPath, "getConfig", "ChannelTitle", TkCore::String::EncodingAscii, &answer))
        return false;
    for (const Entry *entry : tableOrder(answer)) {
        if (!entry->first.endsWith(".Name") || *channelIndex >= DeviceProperties::MaxListCount)
            continue;
        const int n = *channelIndex;
        properties->setIndexedValue("device.channels[%d].id", n, TkCore::String::number(n + 1));
        properties->setIndexedValue("device.channels[%d].name", n, entry->second);
        properties->setIndexedString("device.channels[%d].type", n, "video");
        properties->setIndexedString("device.overview.channels[%d].available", n, "true");
        properties->setIndexedValue("device.overview.channels[%d].url", n,
                                    TkCore::String::format("/cgi-bin/snapshot.cgi?%d", n));
        *channelIndex = n + 1;
    }
    return true;
}

bool DahuaProtocol::loadAlarmOutputs(const TkCore::Url &url, DeviceProperties *properties, int *channelIndex)
{
    TkCore::Properties answer;
    if (!requestTable(url, ConfigManagerPath, "getConfig", "AlarmOut", TkCore::String::EncodingAscii, &answer))
        return false;
    int k = 0;
    for (const Entry *entry : tableOrder(answer)) {
        if (!entry->first.endsWith(".Name") || *channelIndex >= DeviceProperties::MaxListCount)
            continue;
        const int n = *channelIndex;
        properties->setIndexedValue("device.channels[%d].id", n, TkCore::String::format("O%d", k));
        properties->setIndexedValue("device.channels[%d].name", n, entry->second);
        properties->setIndexedString("device.channels[%d].type", n, "ioport");
        properties->setIndexedString("device.ioport.channels[%d].type", n, "output");
        properties->setIndexedString("device.ioport.channels[%d].activate", n, "true");
        properties->setIndexedString("device.ioport.channels[%d].deactivate", n, "true");
        properties->setIndexedString("device.ioport.channels[%d].durationoverride", n, "false");
        ++k;
        *channelIndex = n + 1;
    }
    return true;
}

bool DahuaProtocol::loadAlarmInputs(const TkCore::Url &url, DeviceProperties *properties, int *channelIndex)
{
    TkCore::Properties answer;
    const bool ok = requestTable(url, ConfigManagerPath, "getConfig", "Alarm", TkCore::String::EncodingAscii, &answer);
    if (ok) {
        int k = 0;
        bool enabled = false;
        for (const Entry *entry : tableOrder(answer)) {
            if (entry->first.endsWith(".Enable")) {
                enabled = entry->second == "true";
                continue;
            }
            if (!entry->first.endsWith(".Name") || !enabled || *channelIndex >= DeviceProperties::MaxListCount)
                continue;
            const int n = *channelIndex;
            properties->setIndexedValue("device.channels[%d].id", n, TkCore::String::format("I%d", k));
            properties->setIndexedValue("device.channels[%d].name", n, entry->second);
            properties->setIndexedString("device.channels[%d].type", n, "ioport");
            properties->setIndexedString("device.ioport.channels[%d].type", n, "input");
            properties->setIndexedString("device.ioport.channels[%d].activate", n, "false");
            properties->setIndexedString("device.ioport.channels[%d].deactivate", n, "false");
            ++k;
            *channelIndex = n + 1;
        }
    }
    properties->setChannelCount(*channelIndex);
    return ok;
}

TkCore::String DahuaProtocol::ioPortIndex(const TkCore::String &channelId)
{
    if (channelId.startsWith("I") || channelId.startsWith("O"))
        return channelId.midFrom(1);
    return channelId;
}

void DahuaProtocol::writePtzKeys(DeviceProperties *properties, int channel) const
{
    for (const char *capability : kPtzCapabilities) {
        if (m_perChannelPtz)
            properties->setString(TkCore::String::format("device.ptz.channels[%d].%s", channel, capability), "true");
        else
            properties->setString(TkCore::String("device.ptz.") + capability, "true");
    }
}

bool DahuaProtocol::loadPtz(const TkCore::Url &url, int videoChannels, DeviceProperties *properties, bool *ptzFound)
{
    TkCore::Properties answer;
    if (!requestTable(url, ConfigManagerPath, "getConfig", "Ptz", TkCore::String::EncodingAscii, &answer))
        return false;
    for (int c = 0; c < videoChannels; ++c) {
        const TkCore::String value = answer.getString(indexedKey("table.Ptz[%d].ProtocolName", c));
        if (value.isEmpty() || value == "NONE")
            continue;
        *ptzFound = true;
        writePtzKeys(properties, c);
        if (!m_perChannelPtz)
            break;
    }
    return true;
}

bool DahuaProtocol::loadPtzProtocolList(const TkCore::Url &url, int videoChannels, DeviceProperties *properties,
                                        bool *ptzFound)
{
    TkCore::Properties answer;
    if (!requestTable(url, PtzPath, "getProtocolList", nullptr, TkCore::String::EncodingAscii, &answer))
        return false;
    for (int c = 0; c < videoChannels; ++c) {
        // The device spells the key so.
        const auto it = answer.find(indexedKey("table.Ptz[%d].ProcotolName", c));
        if (it != answer.end() && it->second == "NONE")
            continue;
        *ptzFound = true;
        writePtzKeys(properties, c);
        if (!m_perChannelPtz)
            break;
    }
    return true;
}

bool DahuaProtocol::loadEnabledList(const TkCore::Url &url, int videoChannels, DeviceProperties *properties,
                                    const char *table, const char *list)
{
    TkCore::Properties answer;
    if (!requestTable(url, ConfigManagerPath, "getConfig", table, TkCore::String::EncodingUtf8, &answer))
        return false;
    const TkCore::String enablePattern = TkCore::String("table.") + table + "[%d][%d].Enable";
    const TkCore::String namePattern = TkCore::String("table.") + table + "[%d][%d].Name";
    const TkCore::String idKey = TkCore::String("device.ptz.channels[%d].") + list + "[%d].id";
    const TkCore::String nameKey = TkCore::String("device.ptz.channels[%d].") + list + "[%d].name";
    const TkCore::String countKey = TkCore::String("device.ptz.channels[%d].") + list + ".count";
    for (int c = 0; c < videoChannels; ++c) {
        int count = 0;
        for (int j = 1; j <= MaxTableEntries; ++j) {
            const auto enable = answer.find(indexedKey(enablePattern.c_str(), c, j - 1));
            if (enable == answer.end() || enable->second != "true")
                continue;
            const auto name = answer.find(indexedKey(namePattern.c_str(), c, j - 1));
            TkCore::String text =
                name != answer.end() ? name->second : TkCore::String("", TkCore::String::EncodingUtf8);
            properties->setIndexedValue(idKey.c_str(), c, count, TkCore::String::number(j));
            // Stored as is: setString would tag the name ASCII.
            (*properties)[indexedKey(nameKey.c_str(), c, count)] = text;
            ++count;
        }
        properties->setIndexedInt(countKey.c_str(), c, count);
    }
    return true;
}

bool DahuaProtocol::loadPtzPresets(const TkCore::Url &url, int videoChannels, DeviceProperties *properties)
{
    return loadEnabledList(url, videoChannels, properties, "PtzPreset", "presets");
}

bool DahuaProtocol::loadPtzTours(const TkCore::Url &url, int videoChannels, DeviceProperties *properties)
{
    return loadEnabledList(url, videoChannels, properties, "PtzTour", "guardtours");
}

bool DahuaProtocol::loadEventCapabilities(const TkCore::Url &url, DeviceProperties *properties)
{
    TkCore::Properties answer;
    if (!requestTable(url, EventManagerPath, "getExposureEvents", nullptr, TkCore::String::EncodingAscii, &answer))
        return false;
    const int entries = static_cast<int>(std::min<size_t>(answer.size(), DeviceProperties::MaxListCount));
    int e = 0;
    int j = 0;
    bool alarm = false;
    for (int i = 0; i < entries; ++i) {
        const TkCore::String code = answer.getString(indexedKey("events[%d]", i));
        if (code.isEmpty())
            continue;
        const DeviceEventType::Type type = capabilityType(code);
        if (type == DeviceEventType::None)
            continue;
        if (type == kAlarmPair) {
            if (alarm)
                continue;
            alarm = true;
            properties->setIndexedValue("device.events[%d].type", e,
                                        DeviceEventType::name(DeviceEventType::DigitalInputActivating));
            properties->setIndexedValue("device.events[%d].type", e + 1,
                                        DeviceEventType::name(DeviceEventType::DigitalInputDeactivating));
            e += 2;
            continue;
        }
        const TkCore::String name = DeviceEventType::name(type);
        properties->setIndexedValue("device.events[%d].type", e, name);
        properties->setIndexedValue("device.events.groups[%d].items[%d].type", 0, j, name);
        ++e;
        ++j;
    }
    properties->setString("device.events.available", e > 0 ? "true" : "false");
    int groups = 0;
    if (j > 0) {
        writeEventGroup(properties, groups, "DahuaEventManager", "video");
        properties->setIndexedInt("device.events.groups[%d].items.count", groups, j);
        ++groups;
    }
    if (alarm) {
        writeEventGroup(properties, groups, "DahuaAlarm", "ioport");
        properties->setIndexedValue("device.events.groups[%d].items[%d].type", groups, 0,
                                    DeviceEventType::name(DeviceEventType::DigitalInputActivating));
        properties->setIndexedValue("device.events.groups[%d].items[%d].type", groups, 1,
                                    DeviceEventType::name(DeviceEventType::DigitalInputDeactivating));
        properties->setIndexedInt("device.events.groups[%d].items.count", groups, 2);
        ++groups;
    }
    properties->setInt("device.events.count", e);
    properties->setInt("device.events.groups.count", groups);
    return true;
}

} // namespace TkDevice
