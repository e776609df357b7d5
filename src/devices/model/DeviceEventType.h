#pragma once
// Event types of devices: 32-bit codes, a family number times 10000 plus an
// index within the family; 0 means no type. Names are what property trees and
// server answers carry; codes are what filters and records hold.

#include "toolkit/core/List.h"
#include "toolkit/core/String.h"

#include <cstdint>

namespace TkDevice
{

class DeviceEventType
{
public:
    using Type = int32_t;
    static constexpr Type None = 0;
    static constexpr Type MotionDetection = 10010001;
    static constexpr Type LicensePlate = 10020001;
    static constexpr Type ParkingDetection = 10020002;
    static constexpr Type VideoTampering = 10030001;
    static constexpr Type GlobalSceneChange = 10030002;
    static constexpr Type DefocusDetection = 10030003;
    static constexpr Type StaticObject = 10040001;
    static constexpr Type MissingObjectDetection = 10040002;
    static constexpr Type ObjectRecognition = 10040003;
    static constexpr Type FogDetection = 10050001;
    static constexpr Type FireDetection = 10050002;
    static constexpr Type FaceDetection = 10060001;
    static constexpr Type PeopleGathering = 10060002;
    static constexpr Type FaceRecognition = 10060003;
    static constexpr Type LineCrossing = 10070001;
    static constexpr Type AreaCrossing = 10070002;
    static constexpr Type Intrusion = 10070003;
    static constexpr Type Raiding = 10070004;
    static constexpr Type PirMotionDetection = 11010001;
    static constexpr Type ShockDetection = 11020001;
    static constexpr Type DigitalInputActivating = 12010001;
    static constexpr Type DigitalInputDeactivating = 12010002;
    static constexpr Type VirtualInput = 12020001;
    static constexpr Type VirtualInputDeactivating = 12020002;
    static constexpr Type AudioDetection = 13010001;
    static constexpr Type VirtualEvent = 16010001;
    static constexpr Type TemperatureAlarm = 19010001;
    static constexpr Type TemperaturePreAlarm = 19010002;

    static constexpr int CatalogueSize = 28;

    // The type at a catalogue position (0..27), 0 outside.
    static Type atCatalogue(int position);
    // Empty text for a code outside the catalogue.
    static TkCore::String name(Type type);
    // Exact, case-sensitive; 0 for any other text.
    static Type fromName(const TkCore::String &name);
    // The type's bit in the 32-bit type mask, 0 when it has none.
    static uint32_t maskBit(Type type);
};

class DeviceEventProvider
{
public:
    using Type = int32_t;
    static constexpr Type Unknown = 0;
    static constexpr Type NoName = 1;
    static constexpr Type OurOrganization = 2;
    static constexpr Type Axis = 100;
    static constexpr Type HikVision = 109;
    static constexpr Type Samsung = 111;
    static constexpr Type Dahua = 115;
    static constexpr Type Foxstream = 118;
    static constexpr Type SafeZone = 129;
    static constexpr Type Advantech = 131;
    static constexpr Type GCEElectronics = 132;
    static constexpr Type AxisPerimeterDefender = 1000;
    static constexpr Type SafeZoneEdge = 1001;
    static constexpr Type NumberOK = 1002;
};

// Ordered list of event-type codes; keeps insertion order and duplicates.
class DeviceEventTypeList : public TkCore::List<DeviceEventType::Type>
{
public:
    DeviceEventTypeList() = default;
    DeviceEventTypeList(const DeviceEventTypeList &) = default;
    DeviceEventTypeList &operator=(const DeviceEventTypeList &) = default;
    ~DeviceEventTypeList() override = default;

    bool operator==(const DeviceEventTypeList &other) const;
    bool operator!=(const DeviceEventTypeList &other) const { return !(*this == other); }
    bool contains(DeviceEventType::Type type) const;

    // The 28 codes in catalogue order.
    void appendAll();
    // Names joined with ","; a code without a name adds an empty piece.
    TkCore::String toString() const;
    TkCore::String toNumberString() const;
    // Appends the known names of a ","-separated text.
    void fromString(const TkCore::String &text);
    uint32_t toMask() const;
    // Appends, in catalogue order, the types whose bit is set.
    void fromMask(uint32_t mask);
    // Of equal values only the last occurrence stays.
    void removeDuplicates();
};

} // namespace TkDevice
