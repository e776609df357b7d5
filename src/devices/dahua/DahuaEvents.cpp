#include "devices/dahua/DahuaEvents.h"
#include "devices/dahua/DahuaProtocol.h"
#include "toolkit/system/JsonReader.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace TkDevice
{

namespace
{

// Objects beyond this many in one data value are not kept: only the first
// reaches the event.
constexpr size_t kMaxObjects = 1024;

struct CodeRow {
    const char *code;
    const char *action; // null: any action
    DeviceEventType::Type type;
};
const CodeRow kCodeRows[] = {
    {"VideoMotion", nullptr, DeviceEventType::MotionDetection},
    {"VideoBlind", nullptr, DeviceEventType::VideoTampering},
    {"AlarmLocal", "Start", DeviceEventType::DigitalInputActivating},
    {"AlarmLocal", "Stop", DeviceEventType::DigitalInputDeactivating},
    {"CrossLineDetection", nullptr, DeviceEventType::LineCrossing},
    {"CrossRegionDetection", nullptr, DeviceEventType::AreaCrossing},
    {"LeftDetection", nullptr, DeviceEventType::StaticObject},
    {"TakenAwayDetection", nullptr, DeviceEventType::MissingObjectDetection},
    {"VideoAbnormalDetection", nullptr, DeviceEventType::GlobalSceneChange},
    {"FaceDetection", nullptr, DeviceEventType::FaceDetection},
    {"FaceRecognition", nullptr, DeviceEventType::FaceRecognition},
    {"AudioMutation", nullptr, DeviceEventType::AudioDetection},
    {"VideoUnFocus", nullptr, DeviceEventType::DefocusDetection},
    {"WanderDetection", nullptr, DeviceEventType::Raiding},
    {"RioterDetection", nullptr, DeviceEventType::PeopleGathering},
    {"ParkingDetection", nullptr, DeviceEventType::ParkingDetection},
    {"AlarmOutput", "Start", DeviceEventType::DigitalInputActivating},
    {"AlarmOutput", "Stop", DeviceEventType::DigitalInputDeactivating},
    {"CrowdDetection", nullptr, DeviceEventType::PeopleGathering},
    {"FireWarning", nullptr, DeviceEventType::FireDetection},
};

int32_t clampToInt(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// "0" none, "1" false, "2" true; anything else leaves the flag as it was.
void readFlag(const TkCore::String &value, TkCore::Boolean *flag)
{
    if (value == "0")
        *flag = TkCore::Boolean();
    else if (value == "1")
        *flag = TkCore::Boolean(false);
    else if (value == "2")
        *flag = TkCore::Boolean(true);
}

// The four read fields of a record as pieces of its text; null pointers for
// fields that are absent.
struct RecordView {
    std::string_view code{nullptr, 0};
    std::string_view action{nullptr, 0};
    std::string_view index{nullptr, 0};
    std::string_view data{nullptr, 0};
};

// Stores one field [begin, end) of a record: pieces between '=' runs, the
// first the key and the second the value.
void readField(const char *begin, const char *end, RecordView *record)
{
    const char *p = begin;
    while (p < end && *p == '=')
        ++p;
    const char *keyEnd = p;
    while (keyEnd < end && *keyEnd != '=')
        ++keyEnd;
    const std::string_view key(p, static_cast<size_t>(keyEnd - p));
    std::string_view *target = nullptr;
    if (key == "Code")
        target = &record->code;
    else if (key == "action")
        target = &record->action;
    else if (key == "index")
        target = &record->index;
    else if (key == "data")
        target = &record->data;
    if (!target)
        return;
    const char *value = keyEnd;
    while (value < end && *value == '=')
        ++value;
    const char *valueEnd = value;
    while (valueEnd < end && *valueEnd != '=')
        ++valueEnd;
    // A key without a value piece reads as an empty, present value.
    *target = std::string_view(value, static_cast<size_t>(valueEnd - value));
}

RecordView scanRecord(const char *p, size_t length)
{
    RecordView record;
    if (!p)
        return record;
    const char *end = p + length;
    while (p < end) {
        if (end - p >= 5 && std::memcmp(p, "data=", 5) == 0) {
            record.data = std::string_view(p + 5, static_cast<size_t>(end - p - 5));
            break;
        }
        const char *fieldEnd = static_cast<const char *>(std::memchr(p, ';', static_cast<size_t>(end - p)));
        if (!fieldEnd)
            fieldEnd = end;
        if (fieldEnd > p)
            readField(p, fieldEnd, &record);
        p = fieldEnd < end ? fieldEnd + 1 : end;
    }
    return record;
}

TkCore::String viewText(std::string_view view, int encoding)
{
    if (!view.data())
        return TkCore::String();
    return TkCore::String(view.data(), static_cast<int>(view.size()), encoding);
}

DeviceEventType::Type viewEventType(std::string_view code, std::string_view action)
{
    for (const CodeRow &row : kCodeRows) {
        if (code != row.code)
            continue;
        if (row.action && action != row.action)
            continue;
        return row.type;
    }
    return DeviceEventType::None;
}

// A whole decimal number of 0 to INT32_MAX.
bool channelNumber(std::string_view text, int64_t *value)
{
    const TkCore::String number(text.data(), static_cast<int>(text.size()), TkCore::String::EncodingAscii);
    bool ok = false;
    const int64_t v = number.toLongLong(&ok, 10);
    if (!ok || v < 0 || v > INT32_MAX)
        return false;
    *value = v;
    return true;
}

} // namespace

DahuaEventRecord parseDahuaEventRecord(const TkCore::String &text)
{
    const RecordView view = scanRecord(text.c_str(), static_cast<size_t>(text.length()));
    DahuaEventRecord record;
    record.code = viewText(view.code, text.encoding());
    record.action = viewText(view.action, text.encoding());
    record.index = viewText(view.index, text.encoding());
    record.data = viewText(view.data, text.encoding());
    return record;
}

DeviceEventType::Type dahuaEventType(const TkCore::String &code, const TkCore::String &action)
{
    return viewEventType(code.isNull() ? std::string_view() : std::string_view(code.c_str(), code.length()),
                         action.isNull() ? std::string_view() : std::string_view(action.c_str(), action.length()));
}

void DahuaDeviceEventDataHandler::startObject(const TkCore::String &name)
{
    m_openObjects.push(name.isNull() ? TkCore::String("") : name);
}

void DahuaDeviceEventDataHandler::endObject(const TkCore::String &name)
{
    if ((name == "Object" || name == "Objects") && m_objects.size() < kMaxObjects) {
        TkCore::RecognizedObject object;
        object.setId(m_objectId);
        if (m_objectType == "Human")
            object.setObjectType(DahuaObjectHuman);
        else if (m_objectType == "Vehicle")
            object.setObjectType(DahuaObjectVehicle);
        else if (m_objectType == "HumanFace")
            object.setObjectType(DahuaObjectFace);
        else
            object.setObjectType(DahuaObjectOther);
        object.setRect(m_box, TkCore::Size(DahuaObjectFrame, DahuaObjectFrame));
        if (!m_groupId.isEmpty()) {
            object.setGroupId(m_groupId);
            object.setGroupName(m_groupName);
        }
        if (m_objectType == "HumanFace") {
            object.setPersonName(m_personName);
            object.setPersonId(m_personId);
            object.setPersonAge(m_personAge);
            object.setPersonSex(m_personSex);
            object.setPersonHasGlass(m_glass);
            object.setPersonHasMask(m_mask);
            object.setPersonHasBeard(m_beard);
        }
        m_objects.append(object);
    }
    if (!m_openObjects.isEmpty())
        m_openObjects.pop();
}

void DahuaDeviceEventDataHandler::keyValue(const TkCore::String &key, const TkCore::String &value)
{
    if (key.equalsIgnoreCase("Name"))
        m_itemName = value;
    else if (key.equalsIgnoreCase("ObjectID"))
        m_objectId = value;
    else if (key.equalsIgnoreCase("ObjectType"))
        m_objectType = value;
    if (m_openObjects.isEmpty() || m_openObjects.top() != "Person")
        return;
    if (key.equalsIgnoreCase("GroupName")) {
        m_groupName = value;
    } else if (key.equalsIgnoreCase("GroupID")) {
        m_groupId = value;
    } else if (key.equalsIgnoreCase("PersonID")) {
        m_personId = value;
    } else if (key.equalsIgnoreCase("Name")) {
        m_personName = value;
    } else if (key.equalsIgnoreCase("Age")) {
        m_personAge = value;
    } else if (key.equalsIgnoreCase("Sex")) {
        if (value == "Male" || value == "Man")
            m_personSex = TkCore::RecognizedObject::SexMale;
        else if (value == "Female" || value == "Woman")
            m_personSex = TkCore::RecognizedObject::SexFemale;
        else
            m_personSex = TkCore::RecognizedObject::SexNotGiven;
    } else if (key.equalsIgnoreCase("Glass")) {
        readFlag(value, &m_glass);
    } else if (key.equalsIgnoreCase("Mask")) {
        readFlag(value, &m_mask);
    } else if (key.equalsIgnoreCase("Beard")) {
        readFlag(value, &m_beard);
    }
}

void DahuaDeviceEventDataHandler::arrayValue(int index, const TkCore::String &name, const TkCore::String &value)
{
    if (!name.equalsIgnoreCase("BoundingBox"))
        return;
    const int32_t v = value.toInt(nullptr, 10);
    // Right and bottom are inclusive; a box read from the device may reach
    // any int, so the sides are computed wide and clamped.
    switch (index) {
    case 0:
        m_box.x = v;
        break;
    case 1:
        m_box.y = v;
        break;
    case 2:
        m_box.width = clampToInt(int64_t(v) - m_box.x + 1);
        break;
    case 3:
        m_box.height = clampToInt(int64_t(v) - m_box.y + 1);
        break;
    default:
        break;
    }
}

void DahuaDeviceEventDataHandler::fatalError(const TkCore::JSONParseException &exception)
{
    TkCore::JSONDefaultHandler::fatalError(exception);
}

int DahuaDeviceEventHandler::processEventStream(const TkCore::String &piece, const TkCore::String &)
{
    if (piece == "Heartbeat")
        return 1;
    const RecordView record = scanRecord(piece.c_str(), static_cast<size_t>(piece.length()));
    if (record.code.empty() || record.action.empty())
        return 1;
    const DeviceEventType::Type type = viewEventType(record.code, record.action);
    if (type == DeviceEventType::None)
        return 1;
    auto *event = new DeviceEvent(type);
    if (type == DeviceEventType::FaceRecognition) {
        TkCore::TimevalNow now;
        now.subMsecs(DahuaFaceRecognitionDelayMs);
        event->setTime(now);
    }
    if (!record.index.empty()) {
        if (record.code == "AlarmLocal" || record.code == "AlarmOutput") {
            TkCore::String id(record.code == "AlarmLocal" ? "I" : "O");
            id.append(viewText(record.index, piece.encoding()));
            event->setChannelId(id);
        } else if (int64_t index = 0; channelNumber(record.index, &index)) {
            event->setChannelId(TkCore::String::number(static_cast<long long>(index + 1)));
        }
    }
    if (type == DeviceEventType::DigitalInputActivating || type == DeviceEventType::DigitalInputDeactivating)
        event->setStep(5);
    else if (record.action == "Start")
        event->setStep(1);
    else if (record.action == "Stop")
        event->setStep(4);
    else
        event->setStep(5);
    event->setProvider(DeviceEventProvider::Dahua);
    if (!record.data.empty()) {
        const TkCore::String data = viewText(record.data, piece.encoding());
        DahuaDeviceEventDataHandler handler;
        TkCore::JSONInputSource source(data);
        TkCore::JSONReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        if (!reader.parse(&source)) {
            delete event;
            return 1;
        }
        event->setItemId(handler.itemName());
        if (handler.objects().size() > 0)
            event->setRecognizedObject(handler.objects()[0]);
    }
    m_events.append(event);
    return 1;
}

IDeviceEventStreamHandler *DahuaProtocol::createEventStreamHandler(const DeviceContext *context)
{
    return new DahuaDeviceEventHandler(context);
}

} // namespace TkDevice
