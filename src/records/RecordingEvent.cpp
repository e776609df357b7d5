#include "records/RecordingEvent.h"

#include "devices/model/DeviceEventType.h"
#include "records/RecordTimes.h"

namespace
{

using TkDevice::DeviceEventType;

constexpr RecordingEvent::TypeRow kRecordingEventTypes[RecordingEvent::TypeTableSize] = {
    {0x2, DeviceEventType::MotionDetection},
    {0x4, DeviceEventType::Intrusion},
    {0x8, DeviceEventType::Raiding},
    {0x10, DeviceEventType::StaticObject},
    {0x20, DeviceEventType::LineCrossing},
    {0x40, DeviceEventType::AreaCrossing},
    {0x80, DeviceEventType::LicensePlate},
    {0x200, DeviceEventType::DigitalInputActivating},
    {0x400, DeviceEventType::DigitalInputDeactivating},
    {0x800, DeviceEventType::VirtualInput},
    {0x1000, DeviceEventType::VirtualInputDeactivating},
    {0x2000, DeviceEventType::VideoTampering},
    {0x4000, DeviceEventType::GlobalSceneChange},
    {0x8000, DeviceEventType::ShockDetection},
    {0x10000, DeviceEventType::PirMotionDetection},
    {0x20000, DeviceEventType::None},
    {0x40000, DeviceEventType::VirtualEvent},
    {0x100000, DeviceEventType::DefocusDetection},
    {0x200000, DeviceEventType::FogDetection},
    {0x400000, DeviceEventType::FaceDetection},
    {0x800000, DeviceEventType::AudioDetection},
    {0x1000000, DeviceEventType::PeopleGathering},
    {0x2000000, DeviceEventType::ParkingDetection},
    {0x4000000, DeviceEventType::MissingObjectDetection},
    {0x8000000, DeviceEventType::FireDetection},
    {0x10000000, DeviceEventType::TemperatureAlarm},
    {0x20000000, DeviceEventType::TemperaturePreAlarm},
    {0x40000000, DeviceEventType::FaceRecognition},
};

// PIR motion sits with the motion kinds; objects are not offered.
constexpr int kRecordingEventFilterTypes[RecordingEvent::FilterTypeCount] = {
    0x2,      0x4,      0x8,       0x10,      0x20,      0x40,      0x10000,    0x80,       0x200,
    0x400,    0x800,    0x1000,    0x2000,    0x4000,    0x8000,    0x40000,    0x100000,   0x200000,
    0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000, 0x8000000, 0x10000000, 0x20000000, 0x40000000,
};

} // namespace

RecordingEvent::RecordingEvent(int deviceId) : deviceId(deviceId) {}

RecordingEvent::~RecordingEvent() = default;

QSharedPointer<RecordingEvent> RecordingEvent::create(int deviceId)
{
    return QSharedPointer<RecordingEvent>(new RecordingEvent(deviceId));
}

bool RecordingEvent::operator<(const RecordingEvent &other) const
{
    return RecordTimes::compare(firstFrameTime, other.firstFrameTime) < 0;
}

bool RecordingEvent::greaterThan(const QSharedPointer<RecordingEvent> &a, const QSharedPointer<RecordingEvent> &b)
{
    if (!a)
        return false;
    if (!b)
        return true;
    return RecordTimes::compare(a->firstFrameTime, b->firstFrameTime) > 0;
}

const int *RecordingEvent::getEventTypes(int &count)
{
    count = FilterTypeCount;
    return kRecordingEventFilterTypes;
}

const RecordingEvent::TypeRow *RecordingEvent::getTypeTable(int &count)
{
    count = TypeTableSize;
    return kRecordingEventTypes;
}

int RecordingEvent::typeFromDeviceEventType(int deviceEventType)
{
    if (deviceEventType == DeviceEventType::None)
        return 0;
    for (const TypeRow &row : kRecordingEventTypes) {
        if (row.deviceEventType == deviceEventType)
            return row.bit;
    }
    return 0;
}

RecordingEventList::~RecordingEventList() = default;

QSharedPointer<RecordingEventList> RecordingEventList::create()
{
    return QSharedPointer<RecordingEventList>(new RecordingEventList());
}
