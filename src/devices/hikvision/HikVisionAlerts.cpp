#include "devices/hikvision/HikVisionAlerts.h"

#include "devices/model/DeviceXml.h"

#include "devices/hikvision/HikVisionAnswers.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/system/JsonReader.h"
#include "toolkit/system/URLTools.h"

#include <iterator>

namespace TkDevice
{

namespace
{

using T = DeviceEventType;

const HikVisionAlertWord kAlertWords[] = {
    {"VMD", 10010001},
    {"motionDetection", 10010001},
    {"tamperalarm", 10030001},
    {"shelteralarm", 10030001},
    {"facedetection", 10060001},
    {"fielddetection", 10070003},
    {"defocus", 10030003},
    {"defocusdetection", 10030003},
    {"audioDetection", 13010001},
    {"scenechangedetection", 10030002},
    {"linedetection", 10070001},
    {"regionentrance", 10070002},
    {"regionexiting", 10070002},
    {"loitering", 10070004},
    {"group", 10060002},
    {"parking", 10020002},
    {"unattendedbaggage", 10040001},
    {"attendedbaggage", 10040002},
    {"peopledetection", 10060002},
    {"ANPR", 10020001},
    {"fireDetection", 10050002},
    {"PIR", 11010001},
    {"faceDetect", 10060001},
    {"IO", 12010001},
    {"TMA", 19010001},
    {"TMPA", 19010002},
    {"videoloss", 0},
    {"roi", 0},
    {"intelliTrace", 0},
    {"audioexception", 0},
    {"rapidmove", 0},
    {"storagedetection", 0},
    {"behavior", 0},
    {"faceCapture", 0},
    {"faceSnap", 0},
    {"vehicleDetection", 0},
    {"shipsDetection", 0},
    {"targetCapture", 0},
    {"humanRecognition", 0},
    {"alarmResult", 0},
    {"faceContrast", 0},
    {"framesPeopleCounting", 0},
    {"hide", 0},
    {"audioLoss", 0},
    {"cameraAngleAnormaly", 0},
    {"violentMotion", 0},
    {"trial", 0},
    {"humanEnter", 0},
    {"operateOverTime", 0},
    {"stickUp", 0},
    {"installScanner", 0},
    {"temperature", 0},
    {"temperatureDetection", 0},
    {"peopleCounting", 0},
    {"personQueueDetection", 0},
    {"heatmap", 0},
    {"mixedTargetDetection", 0},
    {"MTD_face", 0},
    {"MTD_human", 0},
    {"MTD_vehicle", 0},
    {"MTD_nonMotor", 0},
    {"faceSnapModeling", 0},
    {"HVTVehicleDetection", 0},
    {"PictureCaptureComparision", 0},
    {"smokeDetection", 0},
};

const DeviceEventType::Type kStatefulTypes[] = {10010001, 10030002, 10030003, 10070001, 10070002, 10070003,
                                                11010001, 12010001, 12010002, 19010001, 19010002};

constexpr DeviceEventType::Type kDigitalInputOn = 12010001;
constexpr DeviceEventType::Type kDigitalInputOff = 12010002;
constexpr DeviceEventType::Type kLicensePlateType = 10020001;
constexpr DeviceEventType::Type kFaceDetectionType = 10060001;
constexpr int kInstantStep = 5;
constexpr int kStartedStep = 1;
constexpr int kStoppedStep = 4;

int wholeNumber(const TkCore::String &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : -1;
}

bool isBlank(const TkCore::String &text)
{
    for (const char *p = text.isNull() ? "" : text.c_str(); *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    return true;
}

} // namespace

const HikVisionAlertWord *hikVisionAlertWords(int *count)
{
    if (count)
        *count = static_cast<int>(std::size(kAlertWords));
    return kAlertWords;
}

DeviceEventType::Type hikVisionAlertType(const TkCore::String &word)
{
    for (const HikVisionAlertWord &row : kAlertWords)
        if (word.equalsIgnoreCase(TkCore::String(row.word)))
            return row.type;
    return T::None;
}

bool isHikVisionStatefulType(DeviceEventType::Type type)
{
    for (DeviceEventType::Type stateful : kStatefulTypes)
        if (stateful == type)
            return true;
    return false;
}

// XML alerts.

void HikVisionEventNotificationAlertHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                          const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    m_text = TkCore::String();
    if (hikVisionNameIs(qName, "DetectionRegionEntry") || hikVisionNameIs(qName, "RegionCoordinates"))
        m_point = TkCore::Point(0, 0);
}

void HikVisionEventNotificationAlertHandler::characters(const TkCore::String &text)
{
    m_text = text;
}

void HikVisionEventNotificationAlertHandler::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

void HikVisionEventNotificationAlertHandler::endElement(const TkCore::String &, const TkCore::String &,
                                                        const TkCore::String &qName)
{
    const bool plate = m_type == kLicensePlateType;
    if (hikVisionNameIs(qName, "channelID")) {
        m_channelId = m_text;
    } else if (hikVisionNameIs(qName, "inputIOPortID")) {
        m_inputPortId = m_text;
        const DeviceContext *ctx = context();
        if (ctx && ctx->type() == "event") {
            const TkCore::String channel = ctx->channelId();
            const char first = channel.isEmpty() ? '\0' : channel.c_str()[0];
            if (first == 'I' || first == 'i' || first == 'O' || first == 'o') {
                const std::string id = std::string(1, (first == 'I' || first == 'i') ? 'I' : 'O') +
                                       (m_text.isNull() ? "" : m_text.c_str());
                m_inputPortId = TkCore::String(id.c_str(), static_cast<int>(id.size()), TkCore::String::EncodingUtf8);
            }
        }
    } else if (hikVisionNameIs(qName, "eventType")) {
        const DeviceEventType::Type type = hikVisionAlertType(m_text);
        if (type != T::None)
            m_type = type;
    } else if (hikVisionNameIs(qName, "eventState")) {
        m_active = m_text == "active";
        if (!m_active && m_type == kDigitalInputOn)
            m_type = kDigitalInputOff;
    } else if (hikVisionNameIs(qName, "regionID")) {
        const std::string id = std::string("Region") + (m_text.isNull() ? "" : m_text.c_str());
        m_itemId = TkCore::String(id.c_str(), static_cast<int>(id.size()), TkCore::String::EncodingUtf8);
    } else if (hikVisionNameIs(qName, "positionX")) {
        m_point.x = wholeNumber(m_text);
    } else if (hikVisionNameIs(qName, "positionY")) {
        m_point.y = wholeNumber(m_text);
    } else if (hikVisionNameIs(qName, "licensePlate")) {
        m_plateNumber = TkCore::unescapeXmlEntities(m_text);
    } else if (hikVisionNameIs(qName, "X")) {
        if (plate)
            m_plateArea.x = wholeNumber(m_text);
    } else if (hikVisionNameIs(qName, "Y")) {
        if (plate)
            m_plateArea.y = wholeNumber(m_text);
    } else if (hikVisionNameIs(qName, "width")) {
        if (plate)
            m_plateArea.width = wholeNumber(m_text);
    } else if (hikVisionNameIs(qName, "height")) {
        if (plate)
            m_plateArea.height = wholeNumber(m_text);
    } else if (hikVisionNameIs(qName, "thermometryUnit")) {
        m_thermometryUnit = m_text;
    } else if (hikVisionNameIs(qName, "currTemperature")) {
        m_temperatureText = m_text;
    } else if (hikVisionNameIs(qName, "MaximumTemperaturePoint")) {
        // A real number, as the JSON alerts give it; -1 for a non-number.
        bool ok = false;
        const double value = m_temperatureText.toDouble(&ok);
        const int unit =
            m_thermometryUnit == "celsius" ? TkCore::Temperature::UnitCelsius : TkCore::Temperature::UnitFahrenheit;
        m_measured.setTemperature(TkCore::Temperature(ok ? static_cast<float>(value) : -1.0f, unit));
        m_measured.setPoint(m_point);
        m_measured.setFrameSize(TkCore::Size(HikVisionAlertFrame, HikVisionAlertFrame));
    } else if (hikVisionNameIs(qName, "EventNotificationAlert")) {
        emitEvent();
    }
}

void HikVisionEventNotificationAlertHandler::emitEvent()
{
    if (m_type == T::None)
        return;
    auto *event = new DeviceEvent(m_type);
    const bool stateful = isHikVisionStatefulType(m_type);
    if (stateful)
        event->setDurationMs(HikVisionStatefulDurationMs);
    if (m_type == kLicensePlateType)
        event->setTime(TkCore::TimevalNow());
    if (!m_measured.isNull())
        event->setTemperature(m_measured);
    event->setStep(!stateful ? kInstantStep : (m_active ? kStartedStep : kStoppedStep));
    event->setChannelId((m_type == kDigitalInputOn || m_type == kDigitalInputOff) ? m_inputPortId : m_channelId);
    event->setProvider(DeviceEventProvider::HikVision);
    event->setItemId(m_itemId);
    if (m_type == kLicensePlateType)
        event->setLicensePlate(TkCore::LicensePlate(TkCore::Size(HikVisionAlertFrame, HikVisionAlertFrame),
                                                    TkCore::Rect(), m_plateArea, m_plateNumber));
    if (!addEvent(event))
        delete event;
}

// JSON alerts.

void HikVisionEventNotificationAlertJSONHandler::startObject(const TkCore::String &name)
{
    m_objectName = name;
}

void HikVisionEventNotificationAlertJSONHandler::endObject(const TkCore::String &)
{
    m_objectName = TkCore::String();
}

void HikVisionEventNotificationAlertJSONHandler::keyValue(const TkCore::String &key, const TkCore::String &value)
{
    if (hikVisionNameIs(key, "eventType")) {
        if (value == "FaceTemperatureMeasurementEvent" || value == "faceCapture")
            m_type = kFaceDetectionType;
    }
    if (hikVisionNameIs(key, "thermometryUnit"))
        m_temperature.setUnit(value == "celsius" ? TkCore::Temperature::UnitCelsius
                                                 : TkCore::Temperature::UnitFahrenheit);
    if (hikVisionNameIs(key, "currTemperature")) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        m_temperature.setValue(ok ? static_cast<float>(v) : 0.0f);
    }
    if (hikVisionNameIs(key, "isAbnomalTemperature"))
        m_abnormal = TkCore::Boolean(value == "true");
    if (hikVisionNameIs(key, "mask"))
        m_mask = TkCore::Boolean(value == "yes");
    if (hikVisionNameIs(key, "value") && m_objectName == "mask")
        m_mask = TkCore::Boolean(value == "yes");
}

void HikVisionEventNotificationAlertJSONHandler::endDocument()
{
    if (m_type == T::None)
        return;
    auto *event = new DeviceEvent(m_type);
    event->setProvider(DeviceEventProvider::HikVision);
    event->setDurationMs(HikVisionJsonDurationMs);
    event->setStep(kInstantStep);
    if (!m_temperature.isNull()) {
        TkCore::VideoTemperature measured;
        measured.setTemperature(m_temperature);
        event->setTemperature(measured);
    }
    event->setAbnormalTemperature(m_abnormal);
    event->setMaskWorn(m_mask);
    if (!addEvent(event))
        delete event;
}

void HikVisionEventNotificationAlertJSONHandler::fatalError(const TkCore::JSONParseException &exception)
{
    TkCore::JSONDefaultHandler::fatalError(exception);
    m_failed = true;
}

// The stream handler.

int HikVisionDeviceEventHandler::processEventStream(const TkCore::String &piece, const TkCore::String &kind)
{
    if (isBlank(piece))
        return 1;
    if (kind == "JSON") {
        HikVisionEventNotificationAlertJSONHandler parser(m_context);
        parser.setEventList(&m_events);
        TkCore::JSONInputSource source(piece);
        TkCore::JSONReader reader;
        reader.setContentHandler(&parser);
        reader.setErrorHandler(&parser);
        return reader.parse(&source) ? 1 : 0;
    }
    HikVisionEventNotificationAlertHandler parser(m_context);
    parser.setEventList(&m_events);
    return parseXmlDocument(piece, &parser) ? 1 : 0;
}

IDeviceEventStreamHandler *HikVisionProtocol::createEventStreamHandler(const DeviceContext *context)
{
    return new HikVisionDeviceEventHandler(context);
}

} // namespace TkDevice
