#pragma once
// A device's property tree: an ordered map of "device." keys to text values,
// with its section filter, its lookups and the load options.

#include "devices/model/DeviceEventType.h"
#include "toolkit/core/Properties.h"
#include "toolkit/core/String.h"
#include "toolkit/core/StringList.h"
#include "toolkit/core/Vector.h"

#include <cstdint>

namespace TkDevice
{

class DeviceProperties : public TkCore::Properties
{
public:
    // Section bits.
    static constexpr int32_t SectionGlobal = 0x1;
    static constexpr int32_t SectionVideoSources = 0x2;
    static constexpr int32_t SectionAudioSources = 0x4;
    static constexpr int32_t SectionChannels = 0x10;
    static constexpr int32_t SectionProfiles = 0x20;
    static constexpr int32_t SectionStreaming = 0x40;
    static constexpr int32_t SectionVideoEncoder = 0x80;
    static constexpr int32_t SectionPtz = 0x100;
    static constexpr int32_t SectionIOPort = 0x200;
    static constexpr int32_t SectionAudio = 0x400;
    static constexpr int32_t SectionEvents = 0x800;
    static constexpr int32_t SectionNetwork = 0x1000;
    static constexpr int32_t SectionPrograms = 0x2000;
    static constexpr int32_t SectionOverview = 0x4000;
    static constexpr int32_t AllSections = 0x7FF7;

    // Lists read from a tree are walked at most this far, whatever count a
    // device or a stored tree claims.
    static constexpr int32_t MaxListCount = 65536;

    DeviceProperties() = default;
    DeviceProperties(const DeviceProperties &) = default;
    DeviceProperties &operator=(const DeviceProperties &) = default;
    ~DeviceProperties() override = default;

    // Keys under a prefix of a section whose bit is set, case ignored.
    bool acceptKey(int sections, const TkCore::String &key) const override;
    void clearSections(int sections);

    void setChannelCount(int count);
    void setProfileCount(int count);
    void setFrameRateCount(int count);
    void setRotationCount(int count);
    void setResolutionCount(int count);

    void setIndexedInt(const char *pattern, int index, int value);
    void setIndexedInt(const char *pattern, int index, int index2, int value);
    void setIndexedString(const char *pattern, int index, const char *value);
    void setIndexedBool(const char *pattern, int index, bool value);
    void setIndexedValue(const char *pattern, int index, const TkCore::String &value);
    void setIndexedValue(const char *pattern, int index, int index2, const TkCore::String &value);

    // Present and exactly "true".
    bool isTrue(const TkCore::String &key) const;
    // The stored value, also when empty; the default when absent.
    TkCore::String value(const TkCore::String &key, const TkCore::String &defaultValue = TkCore::String()) const;
    // Present and equal to expected.
    bool valueEquals(const TkCore::String &key, const TkCore::String &expected) const;

    int channelIndex(const TkCore::String &channelId, const TkCore::String &type) const;
    int profileIndex(const TkCore::String &profileId) const;
    int eventGroupIndex(const TkCore::String &groupId) const;

    // Channel-scoped sections ("device.ptz", "device.audio", "device.ioport").
    int sectionChannelIndex(const char *section, const TkCore::String &subKey, int index,
                            bool preferAudioChannel) const;
    TkCore::String sectionKey(const char *section, const TkCore::String &subKey, int index) const;
    TkCore::String sectionValue(const char *section, const TkCore::String &subKey, int index, bool resolve,
                                const TkCore::String &defaultValue, bool preferAudioChannel = false) const;
    int sectionInt(const char *section, const TkCore::String &subKey, int index, bool resolve, int defaultValue,
                   bool preferAudioChannel = false) const;
    bool sectionValueEquals(const char *section, const TkCore::String &subKey, const TkCore::String &expected,
                            int index, bool resolve, bool preferAudioChannel) const;

    int ptzChannelIndex(const TkCore::String &subKey, int index) const;
    TkCore::String ptzValue(const TkCore::String &subKey, int index, bool resolve,
                            const TkCore::String &defaultValue) const;
    int ptzInt(const TkCore::String &subKey, int index, bool resolve, int defaultValue) const;
    bool ptzValueEquals(const TkCore::String &subKey, const TkCore::String &expected, int index, bool resolve) const;
    bool ptzIsTrue(const TkCore::String &subKey, int index, bool resolve) const;

    int audioChannelIndex(const TkCore::String &subKey, int index) const;
    TkCore::String audioValue(const TkCore::String &subKey, int index, bool resolve,
                              const TkCore::String &defaultValue) const;
    int audioInt(const TkCore::String &subKey, int index, bool resolve, int defaultValue) const;
    bool audioValueEquals(const TkCore::String &subKey, const TkCore::String &expected, int index, bool resolve) const;
    bool audioIsTrue(const TkCore::String &subKey, int index, bool resolve) const;

    TkCore::String ioPortValue(const TkCore::String &subKey, int index, bool resolve,
                               const TkCore::String &defaultValue) const;
    TkCore::String ioPortValue(const TkCore::String &subKey, int index, const TkCore::String &defaultValue) const;
    bool ioPortValueEquals(const TkCore::String &subKey, const TkCore::String &expected, int index, bool resolve) const;
    bool ioPortIsTrue(const TkCore::String &subKey, int index, bool resolve) const;
    bool isInputPort(int index) const;
    bool isOutputPort(int index) const;
    bool isDoorPort(int index) const;

    bool eventsValueEquals(const TkCore::String &subKey, const TkCore::String &expected) const;
    bool eventsIsTrue(const TkCore::String &subKey) const;
    bool programsValueEquals(const TkCore::String &subKey, const TkCore::String &expected) const;

    TkCore::String eventGroupValue(const TkCore::String &subKey, int groupIndex,
                                   const TkCore::String &defaultValue) const;
    bool eventGroupValueEquals(const TkCore::String &subKey, const TkCore::String &expected, int groupIndex) const;
    bool isVideoStreamEventGroup(int groupIndex) const;
    bool eventGroupHasType(const TkCore::String &typeName, int groupIndex) const;
    bool hasEventType(const TkCore::String &typeName, int groupIndex) const;
    void eventGroupTypes(int groupIndex, DeviceEventTypeList &types) const;
    bool eventProviders(TkCore::Vector<DeviceEventProvider::Type> &providers) const;
    bool eventGroupChannelIds(int groupIndex, TkCore::StringList &ids) const;

    // A list count read with default 0 and kept within 0..MaxListCount.
    int listCount(const TkCore::String &key) const;
};

class DevicePropertiesLoadOptions
{
public:
    // Bit of flags: load again even when the tree is marked loaded.
    static constexpr int32_t FlagReload = 0x1;

    DevicePropertiesLoadOptions(int32_t sections, int32_t flags) : m_sections(sections), m_flags(flags) {}
    DevicePropertiesLoadOptions(const DevicePropertiesLoadOptions &) = default;
    DevicePropertiesLoadOptions &operator=(const DevicePropertiesLoadOptions &) = default;
    virtual ~DevicePropertiesLoadOptions() = default;

    const TkCore::String &streamId() const { return m_streamId; }
    void setStreamId(const TkCore::String &id) { m_streamId = id; }
    int32_t sections() const { return m_sections; }
    void setSections(int32_t sections) { m_sections = sections; }
    int32_t flags() const { return m_flags; }
    void setFlags(int32_t flags) { m_flags = flags; }

private:
    TkCore::String m_streamId = "";
    int32_t m_sections;
    int32_t m_flags;
};

} // namespace TkDevice
