#include "devices/model/DeviceProperties.h"

#include "devices/model/DeviceEvent.h"

#include <cstring>
#include <iterator>
#include <strings.h>

namespace TkDevice
{

namespace
{

struct SectionPrefixes {
    int32_t bit;
    const char *accepted[2];
    const char *cleared[2];
};

constexpr SectionPrefixes kSections[] = {
    {0x1, {"device.global", "device.properties"}, {"device.global", "device.properties"}},
    {0x2, {"device.videosources", nullptr}, {"device.videosources", nullptr}},
    {0x4, {"device.audiosources", nullptr}, {"device.audiosources", nullptr}},
    {0x10, {"device.channels", nullptr}, {"device.channels", nullptr}},
    {0x20, {"device.profiles", nullptr}, {"device.profiles", nullptr}},
    {0x40, {"device.streaming", nullptr}, {"device.streaming", nullptr}},
    {0x80, {"device.videoencoder", nullptr}, {"device.videoencoder", nullptr}},
    {0x100, {"device.ptz", nullptr}, {"device.ptz", nullptr}},
    {0x200, {"device.doorcontrol", "device.ioport"}, {"device.doorcontrol", "device.ioport"}},
    {0x400, {"device.audio", nullptr}, {"device.audio", nullptr}},
    {0x800, {"device.events", nullptr}, {"device.events", nullptr}},
    {0x1000, {"device.networkprotocols", "device.networkinterfaces"}, {"device.networkinterfaces", nullptr}},
    {0x2000, {"device.programs", nullptr}, {"device.programs", nullptr}},
    {0x4000, {"device.overview", nullptr}, {"device.overview", nullptr}},
};

bool startsWithIgnoreCase(const TkCore::String &key, const char *prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (key.isNull() || static_cast<std::size_t>(key.length()) < n)
        return false;
    return strncasecmp(key.c_str(), prefix, n) == 0;
}

TkCore::String indexedKey(const char *pattern, int index)
{
    return TkCore::String::format(pattern, index);
}

TkCore::String indexedKey(const char *pattern, int index, int index2)
{
    return TkCore::String::format(pattern, index, index2);
}

const char *const kPtz = "device.ptz";
const char *const kAudio = "device.audio";
const char *const kIOPort = "device.ioport";

} // namespace

bool DeviceProperties::acceptKey(int sections, const TkCore::String &key) const
{
    for (const SectionPrefixes &section : kSections) {
        if ((sections & section.bit) == 0)
            continue;
        for (const char *prefix : section.accepted)
            if (prefix && startsWithIgnoreCase(key, prefix))
                return true;
    }
    return false;
}

void DeviceProperties::clearSections(int sections)
{
    if (sections == AllSections) {
        clear();
        return;
    }
    for (const SectionPrefixes &section : kSections) {
        if ((sections & section.bit) == 0)
            continue;
        for (auto it = begin(); it != end();) {
            bool match = false;
            for (const char *prefix : section.cleared)
                if (prefix && startsWithIgnoreCase(it->first, prefix))
                    match = true;
            it = match ? remove(it) : std::next(it);
        }
    }
}

static void setCount(DeviceProperties &tree, const char *family, int count)
{
    tree.setString(TkCore::String::format("%s.available", family), count != 0 ? "true" : "false");
    tree.setInt(TkCore::String::format("%s.count", family), count);
}

void DeviceProperties::setChannelCount(int count)
{
    setCount(*this, "device.channels", count);
}

void DeviceProperties::setProfileCount(int count)
{
    setCount(*this, "device.profiles", count);
}

void DeviceProperties::setFrameRateCount(int count)
{
    setCount(*this, "device.videoencoder.framerates", count);
}

void DeviceProperties::setRotationCount(int count)
{
    setCount(*this, "device.videoencoder.rotations", count);
}

void DeviceProperties::setResolutionCount(int count)
{
    setCount(*this, "device.videoencoder.resolutions", count);
}

void DeviceProperties::setIndexedInt(const char *pattern, int index, int value)
{
    setInt(indexedKey(pattern, index), value);
}

void DeviceProperties::setIndexedInt(const char *pattern, int index, int index2, int value)
{
    setInt(indexedKey(pattern, index, index2), value);
}

void DeviceProperties::setIndexedString(const char *pattern, int index, const char *value)
{
    setString(indexedKey(pattern, index), value);
}

void DeviceProperties::setIndexedBool(const char *pattern, int index, bool value)
{
    setString(indexedKey(pattern, index), value ? "true" : "false");
}

void DeviceProperties::setIndexedValue(const char *pattern, int index, const TkCore::String &value)
{
    setString(indexedKey(pattern, index), value);
}

void DeviceProperties::setIndexedValue(const char *pattern, int index, int index2, const TkCore::String &value)
{
    setString(indexedKey(pattern, index, index2), value);
}

bool DeviceProperties::isTrue(const TkCore::String &key) const
{
    return valueEquals(key, "true");
}

TkCore::String DeviceProperties::value(const TkCore::String &key, const TkCore::String &defaultValue) const
{
    auto it = find(key);
    return it == end() ? defaultValue : it->second;
}

bool DeviceProperties::valueEquals(const TkCore::String &key, const TkCore::String &expected) const
{
    auto it = find(key);
    return it != end() && it->second == expected;
}

int DeviceProperties::listCount(const TkCore::String &key) const
{
    const int n = getInt(key, 0);
    if (n < 0)
        return 0;
    return n > MaxListCount ? MaxListCount : n;
}

int DeviceProperties::channelIndex(const TkCore::String &channelId, const TkCore::String &type) const
{
    const int n = listCount("device.channels.count");
    for (int i = 0; i < n; ++i) {
        // A missing id reads as empty, so a context without an id finds it.
        const TkCore::String id = value(indexedKey("device.channels[%d].id", i));
        if (id != channelId && !(id.isEmpty() && channelId.isEmpty()))
            continue;
        if (type.isEmpty() || valueEquals(indexedKey("device.channels[%d].type", i), type))
            return i;
    }
    return -1;
}

int DeviceProperties::profileIndex(const TkCore::String &profileId) const
{
    const int n = listCount("device.profiles.count");
    for (int i = 0; i < n; ++i)
        if (value(indexedKey("device.profiles[%d].id", i)) == profileId)
            return i;
    return -1;
}

int DeviceProperties::eventGroupIndex(const TkCore::String &groupId) const
{
    const int n = listCount("device.events.groups.count");
    for (int i = 0; i < n; ++i)
        if (value(indexedKey("device.events.groups[%d].id", i)) == groupId)
            return i;
    return -1;
}

TkCore::String DeviceProperties::sectionKey(const char *section, const TkCore::String &subKey, int index) const
{
    if (index == -1)
        return TkCore::String::format("%s.%s", section, subKey.c_str() ? subKey.c_str() : "");
    return TkCore::String::format("%s.channels[%d].%s", section, index, subKey.c_str() ? subKey.c_str() : "");
}

int DeviceProperties::sectionChannelIndex(const char *section, const TkCore::String &subKey, int index,
                                          bool preferAudioChannel) const
{
    if (index != -1 && contains(sectionKey(section, subKey, index)))
        return index;
    if (contains(sectionKey(section, subKey, -1)))
        return -1;
    if (index != -1)
        return -1;
    int candidate = 0;
    if (preferAudioChannel) {
        const int n = listCount("device.channels.count");
        for (int i = 0; i < n; ++i)
            if (valueEquals(indexedKey("device.channels[%d].type", i), "audio")) {
                candidate = i;
                break;
            }
    }
    return contains(sectionKey(section, subKey, candidate)) ? candidate : -1;
}

TkCore::String DeviceProperties::sectionValue(const char *section, const TkCore::String &subKey, int index,
                                              bool resolve, const TkCore::String &defaultValue,
                                              bool preferAudioChannel) const
{
    if (resolve)
        index = sectionChannelIndex(section, subKey, index, preferAudioChannel);
    return value(sectionKey(section, subKey, index), defaultValue);
}

int DeviceProperties::sectionInt(const char *section, const TkCore::String &subKey, int index, bool resolve,
                                 int defaultValue, bool preferAudioChannel) const
{
    if (resolve)
        index = sectionChannelIndex(section, subKey, index, preferAudioChannel);
    return getInt(sectionKey(section, subKey, index), defaultValue);
}

bool DeviceProperties::sectionValueEquals(const char *section, const TkCore::String &subKey,
                                          const TkCore::String &expected, int index, bool resolve,
                                          bool preferAudioChannel) const
{
    if (resolve)
        index = sectionChannelIndex(section, subKey, index, preferAudioChannel);
    return valueEquals(sectionKey(section, subKey, index), expected);
}

int DeviceProperties::ptzChannelIndex(const TkCore::String &subKey, int index) const
{
    return sectionChannelIndex(kPtz, subKey, index, false);
}

TkCore::String DeviceProperties::ptzValue(const TkCore::String &subKey, int index, bool resolve,
                                          const TkCore::String &defaultValue) const
{
    return sectionValue(kPtz, subKey, index, resolve, defaultValue);
}

int DeviceProperties::ptzInt(const TkCore::String &subKey, int index, bool resolve, int defaultValue) const
{
    return sectionInt(kPtz, subKey, index, resolve, defaultValue);
}

bool DeviceProperties::ptzValueEquals(const TkCore::String &subKey, const TkCore::String &expected, int index,
                                      bool resolve) const
{
    return sectionValueEquals(kPtz, subKey, expected, index, resolve, false);
}

bool DeviceProperties::ptzIsTrue(const TkCore::String &subKey, int index, bool resolve) const
{
    return ptzValueEquals(subKey, "true", index, resolve);
}

int DeviceProperties::audioChannelIndex(const TkCore::String &subKey, int index) const
{
    return sectionChannelIndex(kAudio, subKey, index, false);
}

TkCore::String DeviceProperties::audioValue(const TkCore::String &subKey, int index, bool resolve,
                                            const TkCore::String &defaultValue) const
{
    return sectionValue(kAudio, subKey, index, resolve, defaultValue);
}

int DeviceProperties::audioInt(const TkCore::String &subKey, int index, bool resolve, int defaultValue) const
{
    return sectionInt(kAudio, subKey, index, resolve, defaultValue);
}

bool DeviceProperties::audioValueEquals(const TkCore::String &subKey, const TkCore::String &expected, int index,
                                        bool resolve) const
{
    return sectionValueEquals(kAudio, subKey, expected, index, resolve, true);
}

bool DeviceProperties::audioIsTrue(const TkCore::String &subKey, int index, bool resolve) const
{
    return audioValueEquals(subKey, "true", index, resolve);
}

TkCore::String DeviceProperties::ioPortValue(const TkCore::String &subKey, int index, bool resolve,
                                             const TkCore::String &defaultValue) const
{
    return sectionValue(kIOPort, subKey, index, resolve, defaultValue);
}

TkCore::String DeviceProperties::ioPortValue(const TkCore::String &subKey, int index,
                                             const TkCore::String &defaultValue) const
{
    return sectionValue(kIOPort, subKey, index, true, defaultValue);
}

bool DeviceProperties::ioPortValueEquals(const TkCore::String &subKey, const TkCore::String &expected, int index,
                                         bool resolve) const
{
    return sectionValueEquals(kIOPort, subKey, expected, index, resolve, false);
}

bool DeviceProperties::ioPortIsTrue(const TkCore::String &subKey, int index, bool resolve) const
{
    return ioPortValueEquals(subKey, "true", index, resolve);
}

bool DeviceProperties::isInputPort(int index) const
{
    return ioPortValue("type", index, TkCore::String("")) == "input";
}

bool DeviceProperties::isOutputPort(int index) const
{
    return ioPortValue("type", index, TkCore::String("")) == "output";
}

bool DeviceProperties::isDoorPort(int index) const
{
    return ioPortValue("type", index, TkCore::String("")) == "door";
}

bool DeviceProperties::eventsValueEquals(const TkCore::String &subKey, const TkCore::String &expected) const
{
    return valueEquals(sectionKey("device.events", subKey, -1), expected);
}

bool DeviceProperties::eventsIsTrue(const TkCore::String &subKey) const
{
    return eventsValueEquals(subKey, "true");
}

bool DeviceProperties::programsValueEquals(const TkCore::String &subKey, const TkCore::String &expected) const
{
    return valueEquals(sectionKey("device.programs", subKey, -1), expected);
}

TkCore::String DeviceProperties::eventGroupValue(const TkCore::String &subKey, int groupIndex,
                                                 const TkCore::String &defaultValue) const
{
    const TkCore::String key =
        TkCore::String::format("device.events.groups[%d].%s", groupIndex, subKey.c_str() ? subKey.c_str() : "");
    return value(key, defaultValue);
}

bool DeviceProperties::eventGroupValueEquals(const TkCore::String &subKey, const TkCore::String &expected,
                                             int groupIndex) const
{
    return eventGroupValue(subKey, groupIndex, TkCore::String()) == expected;
}

bool DeviceProperties::isVideoStreamEventGroup(int groupIndex) const
{
    return eventGroupValueEquals("source", "videostream", groupIndex);
}

bool DeviceProperties::eventGroupHasType(const TkCore::String &typeName, int groupIndex) const
{
    const int n = listCount(indexedKey("device.events.groups[%d].items.count", groupIndex));
    for (int i = 0; i < n; ++i)
        if (valueEquals(indexedKey("device.events.groups[%d].items[%d].type", groupIndex, i), typeName))
            return true;
    return false;
}

bool DeviceProperties::hasEventType(const TkCore::String &typeName, int groupIndex) const
{
    if (groupIndex >= 0)
        return eventGroupHasType(typeName, groupIndex);
    const int n = listCount("device.events.count");
    for (int i = 0; i < n; ++i)
        if (valueEquals(indexedKey("device.events[%d].type", i), typeName))
            return true;
    return false;
}

void DeviceProperties::eventGroupTypes(int groupIndex, DeviceEventTypeList &types) const
{
    const int n = listCount(indexedKey("device.events.groups[%d].items.count", groupIndex));
    for (int i = 0; i < n; ++i)
        types.append(DeviceEventType::fromName(
            value(indexedKey("device.events.groups[%d].items[%d].type", groupIndex, i), TkCore::String(""))));
}

bool DeviceProperties::eventProviders(TkCore::Vector<DeviceEventProvider::Type> &providers) const
{
    const int n = listCount("device.events.groups.count");
    for (int i = 0; i < n; ++i) {
        auto it = find(indexedKey("device.events.groups[%d].provider", i));
        if (it == end())
            continue;
        const DeviceEventProvider::Type provider = DeviceEvent::providerFromName(it->second);
        bool known = false;
        for (unsigned k = 0; k < providers.size() && !known; ++k)
            known = providers.at(static_cast<int>(k)) == provider;
        if (!known)
            providers.append(provider);
    }
    return true;
}

bool DeviceProperties::eventGroupChannelIds(int groupIndex, TkCore::StringList &ids) const
{
    const int n = listCount(indexedKey("device.events.groups[%d].channels.count", groupIndex));
    if (n >= 1) {
        for (int i = 0; i < n; ++i)
            ids.append(value(indexedKey("device.events.groups[%d].channels[%d].id", groupIndex, i)));
        return true;
    }
    const TkCore::String type = value(indexedKey("device.events.groups[%d].channel.type", groupIndex));
    const int channels = listCount("device.channels.count");
    for (int i = 0; i < channels; ++i)
        if (value(indexedKey("device.channels[%d].type", i)) == type)
            ids.append(value(indexedKey("device.channels[%d].id", i)));
    return true;
}

} // namespace TkDevice
