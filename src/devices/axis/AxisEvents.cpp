#include "devices/axis/AxisEvents.h"

#include "devices/model/DeviceXml.h"

#include "devices/io/SafeZoneEventParser.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/URLTools.h"

#include <cstdint>
#include <limits>

namespace TkDevice
{

namespace
{

constexpr int kStepStarted = 1;
constexpr int kStepStopped = 4;
constexpr int kStepInstant = 5;

struct ExactTopic {
    const char *topic;
    DeviceEventType::Type type;
};
// Whole-text matches; the event is instant until its data item says otherwise.
const ExactTopic kExactTopics[] = {
    {"tns1:VideoSource/tnsaxis:Tampering", DeviceEventType::VideoTampering},
    {"tns1:VideoSource/GlobalSceneChange/ImagingService", DeviceEventType::GlobalSceneChange},
    {"tns1:Device/tnsaxis:Tampering/ShockDetected", DeviceEventType::ShockDetection},
};
// Prefix matches (ASCII case ignored); these begin stopped, with an empty shape.
const ExactTopic kPrefixTopics[] = {
    {"tnsaxis:CameraApplicationPlatform/VMD/Camera1ProfileANY", DeviceEventType::MotionDetection},
    {"tnsaxis:CameraApplicationPlatform/MotionGuard/Camera1ProfileANY", DeviceEventType::MotionDetection},
    {"tnsaxis:CameraApplicationPlatform/ObjectAnalytics/Device1ScenarioANY", DeviceEventType::ObjectRecognition},
};

struct ObjectTypeRow {
    const char *text;
    int code;
};
const ObjectTypeRow kObjectTypes[] = {
    {"Human", 2 << 24}, {"Animal", 3 << 24},       {"Face", 5 << 24},  {"Vehicle", 4 << 24},
    {"Other", 1 << 24}, {"LicensePlate", 6 << 24}, {"Group", 7 << 24},
};

bool isMotionOrObject(DeviceEventType::Type type)
{
    return type == DeviceEventType::MotionDetection || type == DeviceEventType::ObjectRecognition;
}

} // namespace

// The reader.

int AxisDeviceEventHandler::processEventStream(const TkCore::String &piece, const TkCore::String &)
{
    if (piece.startsWith("<NODE")) {
        SafeZoneEventParserHandler parser(m_provider);
        parser.setEventList(&m_events);
        return parser.parseDocument(piece) ? 1 : 0;
    }
    if (piece.startsWith("<?xml")) {
        AxisDeviceEventParserHandler parser;
        parser.setEventList(&m_events);
        return parser.parseDocument(piece) ? 1 : 0;
    }
    parseIOLines(piece, &m_events);
    return 1;
}

TkCore::String AxisDeviceEventHandler::ioChannelOfPort(const TkCore::String &portName)
{
    if (portName.startsWith("IO")) {
        // Every digit after "IO" is the port number: IO10 is the eleventh port.
        const char *digits = portName.c_str() + 2;
        if (!*digits)
            return TkCore::String();
        int64_t port = 0;
        for (const char *c = digits; *c; ++c) {
            if (*c < '0' || *c > '9')
                return TkCore::String();
            const int digit = *c - '0';
            if (port > (std::numeric_limits<int64_t>::max() - 1 - digit) / 10)
                return TkCore::String();
            port = port * 10 + digit;
        }
        return TkCore::String::number(static_cast<long long>(port + 1));
    }
    // A number followed by a port-type letter.
    return portName.chopped(1);
}

void AxisDeviceEventHandler::parseIOLines(const TkCore::String &piece, DeviceEventList *list)
{
    const TkCore::StringList lines = piece.split('\n');
    for (int i = 0; i < static_cast<int>(lines.count()); ++i) {
        const TkCore::String &line = lines.at(i);
        if (!line.contains(':'))
            continue;
        const TkCore::StringList fields = line.split(':');
        if (fields.count() < 2)
            continue;
        const TkCore::String &state = fields.at(1);
        DeviceEventType::Type type = DeviceEventType::None;
        if (state.at(0) == '/')
            type = DeviceEventType::DigitalInputActivating;
        else if (state.at(0) == '\\')
            type = DeviceEventType::DigitalInputDeactivating;
        else
            continue;
        const TkCore::String channel = ioChannelOfPort(fields.at(0));
        if (channel.isNull())
            continue;
        auto *event = new DeviceEvent(type);
        event->setStep(kStepInstant);
        event->setProvider(DeviceEventProvider::Axis);
        event->setChannelId(channel);
        list->append(event);
    }
}

// The event service parser.

AxisDeviceEventParserHandler::~AxisDeviceEventParserHandler()
{
    delete m_current;
}

bool AxisDeviceEventParserHandler::parseDocument(const TkCore::String &document)
{
    return parseXmlDocument(document, this);
}

int AxisDeviceEventParserHandler::objectTypeOf(const TkCore::String &text)
{
    for (const ObjectTypeRow &row : kObjectTypes)
        if (text == row.text)
            return row.code;
    return 0;
}

void AxisDeviceEventParserHandler::replaceCurrent(DeviceEvent *event)
{
    delete m_current;
    m_current = event;
}

void AxisDeviceEventParserHandler::characters(const TkCore::String &text)
{
    m_text = text;
}

void AxisDeviceEventParserHandler::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

void AxisDeviceEventParserHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    if (qName == "tt:Object") {
        auto *event = new DeviceEvent(DeviceEventType::MotionDetection);
        event->setStep(kStepStarted);
        if (attributes.index("ObjectId") >= 0)
            event->setObjectId(attributes.value(TkCore::String("ObjectId")).toInt(nullptr, 10));
        replaceCurrent(event);
    }
    if (!m_current)
        return;
    if (qName == "tt:Polygon") {
        m_points = TkCore::StaticPointFList();
    } else if (qName == "tt:Point") {
        const double x = attributes.index("x") >= 0 ? attributes.value(TkCore::String("x")).toDouble() : 0.0;
        const double y = attributes.index("y") >= 0 ? attributes.value(TkCore::String("y")).toDouble() : 0.0;
        m_points.append(x, y);
    } else if (qName == "tt:SimpleItem") {
        if (attributes.index("Name") < 0 || attributes.index("Value") < 0)
            return;
        const TkCore::String name = attributes.value(TkCore::String("Name"));
        const TkCore::String value = attributes.value(TkCore::String("Value"));
        const DeviceEventType::Type type = m_current->type();
        if (type == DeviceEventType::VideoTampering && name.equalsIgnoreCase("tampering")) {
            m_current->setStep(value == "1" ? kStepInstant : kStepStopped);
        } else if (type == DeviceEventType::GlobalSceneChange && name.equalsIgnoreCase("State")) {
            m_current->setStep(value == "1" ? kStepInstant : kStepStopped);
        } else if (isMotionOrObject(type) && name.equalsIgnoreCase("svgframe")) {
            m_current->setStep(kStepStarted);
            applySvgFrame(value);
        } else if (isMotionOrObject(type) && name.equalsIgnoreCase("active")) {
            m_current->setStep(value == "1" ? kStepStarted : kStepStopped);
        }
    }
}

void AxisDeviceEventParserHandler::applySvgFrame(const TkCore::String &value)
{
    // The XML reader hands attribute values as they stand: the picture is
    // escaped once inside the attribute and decoded here, "&amp;" last.
    SVGFrameParserHandler svg;
    if (svg.parseDocument(TkCore::unescapeXmlEntities(value))) {
        TkCore::RecognizedObject object = m_current->recognizedObject();
        const TkCore::StaticPointFList points = svg.points();
        object.setPointFList(points);
        m_current->setRecognizedObject(object);
        if (points.count() == 0)
            m_current->setStep(kStepStopped);
    } else {
        m_current->setStep(kStepStopped);
    }
}

void AxisDeviceEventParserHandler::endElement(const TkCore::String &, const TkCore::String &,
                                              const TkCore::String &qName)
{
    if (qName == "wsnt:Topic" && !m_text.isEmpty()) {
        DeviceEvent *event = nullptr;
        for (const ExactTopic &row : kExactTopics) {
            if (m_text == row.topic) {
                event = new DeviceEvent(row.type);
                event->setStep(kStepInstant);
                break;
            }
        }
        for (const ExactTopic &row : kPrefixTopics) {
            if (event)
                break;
            if (m_text.startsWith(row.topic)) {
                event = new DeviceEvent(row.type);
                event->setStep(kStepStopped);
                TkCore::RecognizedObject object;
                object.setPointFList(TkCore::StaticPointFList());
                event->setRecognizedObject(object);
            }
        }
        // A new topic ends the pending event whether it matches or not, so
        // that the items of a notification not asked for rewrite nothing.
        replaceCurrent(event);
        if (!event && !m_text.endsWith("xinternal_data"))
            TkCore::logDebug("[AxisDeviceEventParserHandler] Unknown topic value of native event: %s", m_text.c_str());
    }
    if (!m_current)
        return;
    if (qName == "tt:Type") {
        if (m_current->type() == DeviceEventType::MotionDetection) {
            TkCore::RecognizedObject object = m_current->recognizedObject();
            object.setObjectType(objectTypeOf(m_text));
            m_current->setRecognizedObject(object);
        }
    } else if (qName == "tt:Polygon") {
        if (m_current->type() == DeviceEventType::MotionDetection) {
            TkCore::RecognizedObject object = m_current->recognizedObject();
            object.setPointFList(m_points);
            m_current->setRecognizedObject(object);
        }
    } else if (qName == "tt:Object" || qName == "tt:Event") {
        m_current->setProvider(DeviceEventProvider::Axis);
        DeviceEvent *done = m_current;
        m_current = nullptr;
        if (!addEvent(done))
            delete done;
    }
}

// The SVG outline parser.

bool SVGFrameParserHandler::parseDocument(const TkCore::String &document)
{
    return parseXmlDocument(document, this);
}

void SVGFrameParserHandler::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

void SVGFrameParserHandler::startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName,
                                         const TkCore::XmlAttributes &attributes)
{
    if (qName != "polygon" || attributes.index("points") < 0)
        return;
    TkCore::StaticPointFList polygon;
    polygon.fromString(attributes.value(TkCore::String("points")), ' ', ',');
    m_points.append(polygon);
}

} // namespace TkDevice
