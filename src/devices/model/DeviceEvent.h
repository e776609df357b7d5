#pragma once
// Event records as the drivers' event-stream parsers produce them, the list
// that carries them to the stream's reader, the event groups a device declares
// and the record of one joystick change.

#include "devices/model/DeviceEventType.h"
#include "toolkit/core/Boolean.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/PointList.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/String.h"
#include "toolkit/core/StringList.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/core/Vector.h"
#include "toolkit/core/VideoTransformation.h"

#include <cstdint>

namespace TkDevice
{

class DeviceEvent
{
public:
    DeviceEvent() = default;
    explicit DeviceEvent(DeviceEventType::Type type) : m_type(type) {}
    DeviceEvent(const DeviceEvent &) = default;
    DeviceEvent &operator=(const DeviceEvent &) = default;
    virtual ~DeviceEvent() = default;

    DeviceEventType::Type type() const { return m_type; }
    int32_t objectId() const { return m_objectId; }
    void setObjectId(int32_t id) { m_objectId = id; }
    DeviceEventProvider::Type provider() const { return m_provider; }
    void setProvider(DeviceEventProvider::Type provider) { m_provider = provider; }
    const TkCore::String &channelId() const { return m_channelId; }
    void setChannelId(const TkCore::String &id) { m_channelId = id; }
    const TkCore::Timeval &time() const { return m_time; }
    void setTime(const TkCore::Timeval &time) { m_time = time; }
    // 1 started, 2 going on, 4 ended, 5 instantaneous.
    int32_t step() const { return m_step; }
    void setStep(int32_t step) { m_step = step; }
    const TkCore::String &itemId() const { return m_itemId; }
    void setItemId(const TkCore::String &id) { m_itemId = id; }
    int32_t durationMs() const { return m_durationMs; }
    void setDurationMs(int32_t ms) { m_durationMs = ms; }
    const TkCore::LicensePlate &licensePlate() const { return m_licensePlate; }
    void setLicensePlate(const TkCore::LicensePlate &plate) { m_licensePlate = plate; }
    const TkCore::RecognizedObject &recognizedObject() const { return m_recognizedObject; }
    void setRecognizedObject(const TkCore::RecognizedObject &object) { m_recognizedObject = object; }
    const TkCore::VideoTemperature &temperature() const { return m_temperature; }
    void setTemperature(const TkCore::VideoTemperature &temperature) { m_temperature = temperature; }
    const TkCore::Boolean &abnormalTemperature() const { return m_abnormalTemperature; }
    void setAbnormalTemperature(const TkCore::Boolean &value) { m_abnormalTemperature = value; }
    const TkCore::Boolean &maskWorn() const { return m_maskWorn; }
    void setMaskWorn(const TkCore::Boolean &value) { m_maskWorn = value; }
    int32_t subtype() const { return m_subtype; }
    void setSubtype(int32_t subtype) { m_subtype = subtype; }
    int32_t code() const { return m_code; }
    void setCode(int32_t code) { m_code = code; }
    const TkCore::String &label() const { return m_label; }
    void setLabel(const TkCore::String &label) { m_label = label; }
    const TkCore::String &overviewDataType() const { return m_overviewDataType; }
    void setOverviewDataType(const TkCore::String &type) { m_overviewDataType = type; }
    const TkCore::String &overviewData() const { return m_overviewData; }
    void setOverviewData(const TkCore::String &data) { m_overviewData = data; }

    // Provider codes and their texts; empty for codes outside the table.
    static TkCore::String providerName(DeviceEventProvider::Type provider);
    // Exact comparison; 0 for any other text.
    static DeviceEventProvider::Type providerFromName(const TkCore::String &name);
    static TkCore::String providerDisplayName(DeviceEventProvider::Type provider);

private:
    DeviceEventType::Type m_type = DeviceEventType::None;
    int32_t m_objectId = -1;
    DeviceEventProvider::Type m_provider = DeviceEventProvider::Unknown;
    TkCore::String m_channelId;
    TkCore::Timeval m_time;
    int32_t m_step = 5;
    TkCore::String m_itemId;
    int32_t m_durationMs = 0;
    TkCore::RegionList m_regions;
    TkCore::LicensePlate m_licensePlate;
    TkCore::RecognizedObject m_recognizedObject;
    TkCore::VideoTemperature m_temperature;
    TkCore::Boolean m_abnormalTemperature;
    TkCore::Boolean m_maskWorn;
    int32_t m_subtype = 0;
    int32_t m_code = 0;
    TkCore::String m_label;
    TkCore::String m_overviewDataType;
    TkCore::String m_overviewData;
};

// Event pointers in arrival order. The list does not own its events: whoever
// takes them out deletes them (or calls deleteAll).
class DeviceEventList : public TkCore::Vector<DeviceEvent *>
{
public:
    DeviceEventList() = default;
    ~DeviceEventList() override = default;

    void deleteAll();
    bool containsType(DeviceEventType::Type type) const;
};

class DeviceEventGroup
{
public:
    DeviceEventGroup() = default;
    DeviceEventGroup(const DeviceEventGroup &) = default;
    DeviceEventGroup &operator=(const DeviceEventGroup &) = default;
    virtual ~DeviceEventGroup() = default;

    // How the group's events arrive.
    static constexpr int AccessVideoStream = 0;
    static constexpr int AccessEventStream = 1;
    static constexpr int AccessHttpService = 2;

    TkCore::String id() const { return m_id; }
    void setId(const TkCore::String &id) { m_id = id; }
    TkCore::String name() const { return m_name; }
    void setName(const TkCore::String &name) { m_name = name; }
    TkCore::String channelType() const { return m_channelType; }
    void setChannelType(const TkCore::String &type) { m_channelType = type; }
    const TkCore::StringList &channelIds() const { return m_channelIds; }
    TkCore::StringList &channelIds() { return m_channelIds; }
    void setChannelIds(const TkCore::StringList &ids) { m_channelIds = ids; }
    DeviceEventProvider::Type provider() const { return m_provider; }
    void setProvider(DeviceEventProvider::Type provider) { m_provider = provider; }
    int32_t access() const { return m_access; }
    void setAccess(int32_t access) { m_access = access; }
    // "videostream" 0, "eventstream" 1, "httpservice" 2, anything else 0.
    void setAccessName(const TkCore::String &name);
    int32_t accessProtocol() const { return m_accessProtocol; }
    void setAccessProtocol(int32_t protocol) { m_accessProtocol = protocol; }
    bool hasAccessProtocol() const { return m_accessProtocol != -1; }
    TkCore::String accessProtocolName() const;
    void setAccessProtocolName(const TkCore::String &name);
    int32_t accessPort() const { return m_accessPort; }
    void setAccessPort(int32_t port) { m_accessPort = port; }
    const DeviceEventTypeList &eventTypes() const { return m_eventTypes; }
    DeviceEventTypeList &eventTypes() { return m_eventTypes; }
    void setEventTypes(const DeviceEventTypeList &types) { m_eventTypes = types; }

private:
    TkCore::String m_id;
    TkCore::String m_name;
    TkCore::String m_channelType = "video";
    TkCore::StringList m_channelIds;
    DeviceEventProvider::Type m_provider = DeviceEventProvider::Unknown;
    int32_t m_access = AccessVideoStream;
    int32_t m_accessProtocol = -1;
    int32_t m_accessPort = -1;
    DeviceEventTypeList m_eventTypes;
};

// One change of a joystick's state.
class JoystickEventRecord
{
public:
    JoystickEventRecord() = default;

    // Kinds.
    static constexpr int16_t KindNone = 0;
    static constexpr int16_t KindButton = 1;
    static constexpr int16_t KindAxis = 2;

    int32_t reserved = 0;
    int16_t value = 0;
    int16_t kind = 0;
    int16_t index = 0;
};

} // namespace TkDevice
