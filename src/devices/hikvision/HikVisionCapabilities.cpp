#include "devices/hikvision/HikVisionAnswers.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "devices/model/AnswerText.h"
#include "devices/model/DeviceEvent.h"
#include "toolkit/core/StringList.h"
#include "toolkit/system/Http.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace TkDevice
{

namespace
{

const char *const kCapabilitySections[] = {"SysCap",     "EventCap",   "SmartCap", "WLAlarmCap",
                                           "IntelliCap", "ThermalCap", "DeviceCap"};

const HikVisionCapabilityFlag kCapabilityFlags[] = {
    {"SysCap", "isSupportMetadata", "licenseplate", nullptr},
    {"EventCap", "isSupportMotionDetection", "motiondetection", nullptr},
    {"EventCap", "isSupportTamperDetection", "videotampering", nullptr},
    {"EventCap", "isSupportFireDetection", "firedetection", nullptr},
    {"SmartCap", "isSupportFaceDetect", "facedetection", nullptr},
    {"SmartCap", "isSupportFieldDetection", "intrusion", nullptr},
    {"SmartCap", "isSupportDefocusDetection", "defocusdetection", nullptr},
    {"SmartCap", "isSupportAudioDetection", "audiodetection", nullptr},
    {"SmartCap", "isSupportSceneChangeDetection", "globalscenechange", nullptr},
    {"SmartCap", "isSupportLineDetection", "linecrossing", nullptr},
    {"SmartCap", "isSupportRegionEntrance", "areacrossing", nullptr},
    {"SmartCap", "isSupportRegionExiting", "areacrossing", nullptr},
    {"SmartCap", "isSupportLoitering", "raiding", nullptr},
    {"SmartCap", "isSupportGroup", "peoplegathering", nullptr},
    {"SmartCap", "isSupportPeopleDetection", "peoplegathering", nullptr},
    {"SmartCap", "isSupportParking", "parkingdetection", nullptr},
    {"SmartCap", "isSupportUnattendedBaggage", "staticobject", nullptr},
    {"SmartCap", "isSupportAttendedBaggage", "missingobjectdetection", nullptr},
    {"WLAlarmCap", "isSupportPIR", "pirmotiondetection", nullptr},
    {"IntelliCap", "isFaceSupport", "facedetection", nullptr},
    {"IntelliCap", "isLineDetectionSupport", "linecrossing", nullptr},
    {"IntelliCap", "isFieldDetectionSupport", "intrusion", nullptr},
    {"IntelliCap", "isRegionEntranceSupport", "areacrossing", nullptr},
    {"IntelliCap", "isRegionExitingSupport", "areacrossing", nullptr},
    {"IntelliCap", "isLoiteringSupport", "raiding", nullptr},
    {"IntelliCap", "isGroupSupport", "peoplegathering", nullptr},
    {"IntelliCap", "isParkingSupport", "parkingdetection", nullptr},
    {"IntelliCap", "isUnattendedBaggageSupport", "staticobject", nullptr},
    {"IntelliCap", "isAttendedBaggageSupport", "missingobjectdetection", nullptr},
    {"ThermalCap", "isSupportThermometry", "temperaturealarm", "temperatureprealarm"},
    {"DeviceCap", "isSupportFaceTemperatureMeasurementEvent", "facedetection", nullptr},
};

const char *const kAlertStreamDocuments[] = {"/ISAPI/System/capabilities", "/ISAPI/Event/capabilities",
                                             "/ISAPI/Smart/capabilities", "/ISAPI/WLAlarm/capabilities"};
const char *const kIntelligentDocument = "/ISAPI/Intelligent/capabilities";
constexpr int kEventAccessPort = 80;

bool isCapabilitySection(const TkCore::String &name)
{
    for (const char *section : kCapabilitySections)
        if (name == section)
            return true;
    return false;
}

uint32_t capabilityAnswerLength(const char *text)
{
    return text ? static_cast<uint32_t>(std::strlen(text)) : 0;
}

// Fetches and parses one document into types; the outcome of that document.
bool readCapabilityDocument(HikVisionProtocol *protocol, const TkCore::Url &baseUrl, const char *path,
                            TkCore::StringList *types)
{
    TkCore::Url url = baseUrl;
    url.setPathAndQuery(path);
    AnswerText answer;
    const bool fetched = protocol->executeIsapiRequest(url, answer.out(), TkCore::HttpRequest::MethodGet, nullptr, 0);
    bool parsed = false;
    if (fetched) {
        HikVisionCapabilitiesHandler handler(types);
        parsed = parseHikVisionAnswer(answer.get(), capabilityAnswerLength(answer.get()), &handler);
    }
    return fetched && parsed;
}

void writeEventGroup(const TkCore::Url &baseUrl, const char *id, const char *channelType,
                     const TkCore::StringList &types, int *counter, DeviceProperties *properties,
                     TkCore::StringList *deviceTypes)
{
    const int g = *counter;
    properties->setIndexedString("device.events.groups[%d].id", g, id);
    properties->setIndexedString("device.events.groups[%d].name", g, "HikVision");
    properties->setIndexedString("device.events.groups[%d].channel.type", g, channelType);
    properties->setIndexedValue("device.events.groups[%d].provider", g,
                                DeviceEvent::providerName(DeviceEventProvider::HikVision));
    properties->setIndexedString("device.events.groups[%d].source", g, "eventstream");
    properties->setIndexedInt("device.events.groups[%d].access.port", g, kEventAccessPort);
    properties->setIndexedValue("device.events.groups[%d].access.protocol", g,
                                baseUrl.scheme().isEmpty() ? TkCore::String("http") : baseUrl.scheme());
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
        if (!deviceTypes->contains(types.at(i)))
            deviceTypes->append(types.at(i));
        properties->setIndexedValue("device.events.groups[%d].items[%d].type", g, i, types.at(i));
    }
    properties->setIndexedInt("device.events.groups[%d].items.count", g, static_cast<int>(types.size()));
    ++*counter;
}

} // namespace

const HikVisionCapabilityFlag *hikVisionCapabilityFlags(int *count)
{
    if (count)
        *count = static_cast<int>(std::size(kCapabilityFlags));
    return kCapabilityFlags;
}

void HikVisionCapabilitiesHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    clearText();
    if (isCapabilitySection(qName)) {
        if (!m_section.isEmpty())
            m_parentSection = m_section;
        m_section = qName;
    }
}

void HikVisionCapabilitiesHandler::addType(const char *type)
{
    if (type && m_types && !m_types->contains(TkCore::String(type)))
        m_types->append(TkCore::String(type));
}

void HikVisionCapabilitiesHandler::endElement(const TkCore::String &, const TkCore::String &,
                                              const TkCore::String &qName)
{
    if (isCapabilitySection(qName)) {
        m_section = m_parentSection;
        m_parentSection = TkCore::String();
        return;
    }
    if (!(m_text == "true") || m_section.isEmpty())
        return;
    for (const HikVisionCapabilityFlag &row : kCapabilityFlags) {
        if (m_section == row.section && qName.equalsIgnoreCase(TkCore::String(row.flag))) {
            addType(row.type);
            addType(row.secondType);
        }
    }
}

bool HikVisionProtocol::getAlertStreamCapabilities(const TkCore::Url &baseUrl, int *counter,
                                                   DeviceProperties *properties, TkCore::StringList *deviceTypes)
{
    TkCore::StringList types;
    bool last = false;
    for (const char *path : kAlertStreamDocuments)
        last = readCapabilityDocument(this, baseUrl, path, &types);
    if (!types.isEmpty())
        writeEventGroup(baseUrl, "AlertStream", "video", types, counter, properties, deviceTypes);
    return last;
}

bool HikVisionProtocol::getIntelligentCapabilities(const TkCore::Url &baseUrl, int *counter,
                                                   DeviceProperties *properties, TkCore::StringList *deviceTypes)
{
    TkCore::StringList types;
    const bool result = readCapabilityDocument(this, baseUrl, kIntelligentDocument, &types);
    if (!types.isEmpty())
        writeEventGroup(baseUrl, "IntelliCap", "video", types, counter, properties, deviceTypes);
    return result;
}

bool HikVisionProtocol::getIOInputEventGroup(const TkCore::Url &baseUrl, int *counter, DeviceProperties *properties,
                                             TkCore::StringList *deviceTypes)
{
    int n = properties->getInt("device.channels.count", 0);
    if (n > DeviceProperties::MaxListCount)
        n = DeviceProperties::MaxListCount;
    bool hasInput = false;
    for (int i = 0; i < n && !hasInput; ++i) {
        const std::string index = std::to_string(i);
        hasInput = properties->getString(("device.channels[" + index + "].type").c_str(), "") == "ioport" &&
                   properties->getString(("device.ioport.channels[" + index + "].type").c_str(), "") == "input";
    }
    if (hasInput) {
        TkCore::StringList types;
        types.append(TkCore::String("digitalinputactivating"));
        types.append(TkCore::String("digitalinputdeactivating"));
        writeEventGroup(baseUrl, "IOPortAlert", "ioport", types, counter, properties, deviceTypes);
    }
    return true;
}

bool HikVisionProtocol::getEventCapabilities(const TkCore::Url &baseUrl, DeviceProperties *properties)
{
    if (!properties)
        return false;
    int counter = 0;
    TkCore::StringList deviceTypes;
    const bool alerts = getAlertStreamCapabilities(baseUrl, &counter, properties, &deviceTypes);
    const bool inputs = getIOInputEventGroup(baseUrl, &counter, properties, &deviceTypes);
    const bool intelligent = getIntelligentCapabilities(baseUrl, &counter, properties, &deviceTypes);
    properties->setInt("device.events.groups.count", counter);
    for (int i = 0; i < static_cast<int>(deviceTypes.size()); ++i)
        properties->setIndexedValue("device.events[%d].type", i, deviceTypes.at(i));
    properties->setInt("device.events.count", static_cast<int>(deviceTypes.size()));
    properties->setBool("device.events.available", !deviceTypes.isEmpty());
    return alerts || inputs || intelligent;
}

} // namespace TkDevice
