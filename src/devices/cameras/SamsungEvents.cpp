#include "devices/cameras/SamsungEvents.h"

#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceEventType.h"

#include <cstring>

namespace TkDevice
{

namespace
{

constexpr int kInstant = 0;
constexpr int kStartStop = 1;
constexpr int kAnalytics = 2;

struct SamsungTopic {
    const char *topic;
    DeviceEventType::Type type;
    int kind;
};

const SamsungTopic kSamsungTopics[] = {
    {"tns1:VideoSource/tnssamsung:TamperingDetection", DeviceEventType::VideoTampering, kInstant},
    {"tns1:VideoSource/tnssamsung:ShockDetection", DeviceEventType::ShockDetection, kInstant},
    {"tns1:VideoSource/tnssamsung:FaceDetection", DeviceEventType::FaceDetection, kInstant},
    {"tns1:VideoSource/ImageTooBlurry/ImagingService", DeviceEventType::DefocusDetection, kInstant},
    {"tns1:VideoSource/tnssamsung:DefocusDetection", DeviceEventType::DefocusDetection, kInstant},
    {"tns1:VideoSource/MotionAlarm", DeviceEventType::MotionDetection, kStartStop},
    {"tns1:VideoAnalytics/tnssamsung:MotionDetection", DeviceEventType::MotionDetection, kStartStop},
    {"tns1:AudioSource/tnssamsung:AudioDetection", DeviceEventType::AudioDetection, kStartStop},
    {"tns1:VideoAnalytics/tnssamsung:VideoAnalytics", 0, kAnalytics},
};

bool hasDuration(DeviceEventType::Type type)
{
    return type == DeviceEventType::MotionDetection || type == DeviceEventType::LineCrossing ||
           type == DeviceEventType::AreaCrossing || type == DeviceEventType::Intrusion;
}

} // namespace

TkCore::String SamsungDeviceEventParserHandler::itemValue(const Items &items, const char *key,
                                                          const TkCore::String &defaultValue)
{
    const auto found = items.find(TkCore::String(key));
    return found == items.end() ? defaultValue : found->second;
}

void SamsungDeviceEventParserHandler::handleNotification(const TkCore::String &topic, const Items &sourceItems,
                                                         const Items &dataItems)
{
    const SamsungTopic *entry = nullptr;
    for (const SamsungTopic &candidate : kSamsungTopics) {
        if (topic == candidate.topic) {
            entry = &candidate;
            break;
        }
    }
    if (!entry)
        return;

    DeviceEventType::Type type = entry->type;
    TkCore::String itemId;
    if (entry->kind == kAnalytics) {
        const TkCore::String line = itemValue(sourceItems, "Line", TkCore::String("0"));
        if (line != TkCore::String("0")) {
            type = DeviceEventType::LineCrossing;
            itemId = "Line" + line;
        } else {
            const TkCore::String area = itemValue(sourceItems, "Area", TkCore::String("0"));
            if (area == TkCore::String("0"))
                return;
            type = itemValue(dataItems, "Action", TkCore::String("")) == TkCore::String("Intrusion")
                       ? DeviceEventType::Intrusion
                       : DeviceEventType::AreaCrossing;
            itemId = "Area" + area;
        }
    }

    TkCore::String state = itemValue(dataItems, "State", TkCore::String());
    state = itemValue(dataItems, "state", state);
    const bool active = state == TkCore::String("true");
    if (entry->kind == kInstant && !active)
        return;

    auto *event = new DeviceEvent(type);
    event->setProvider(DeviceEventProvider::Samsung);
    if (!itemId.isNull())
        event->setItemId(itemId);
    event->setStep(entry->kind == kInstant ? 5 : (active ? 1 : 4));
    if (hasDuration(type))
        event->setDurationMs(kSamsungEventDurationMs);
    if (!addEvent(event))
        delete event;
}

int SamsungDeviceEventHandler::processEventStream(const TkCore::String &piece, const TkCore::String &)
{
    SamsungDeviceEventParserHandler parser(nullptr);
    parser.setEventList(&m_events);
    const TkCore::String text(piece);
    return parser.parse(text) ? 1 : 0;
}

} // namespace TkDevice
