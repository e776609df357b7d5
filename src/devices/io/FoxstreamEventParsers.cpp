#include "devices/io/FoxstreamEventParsers.h"

#include "devices/model/DeviceXml.h"

#include "devices/io/AnalysisServerLimits.h"
#include "devices/io/AnalysisServerText.h"
#include "devices/model/DeviceEventType.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/URLTools.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace TkDevice
{

namespace FoxstreamNumbers
{

int64_t readSeconds(const TkCore::String &text)
{
    if (text.isEmpty())
        return 0;
    errno = 0;
    // strtoll clamps to its range by itself.
    return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 0));
}

int32_t readLong(const TkCore::String &text)
{
    const int64_t value = readSeconds(text);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace FoxstreamNumbers

void FoxstreamConfigParserHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    if (qName != "camera")
        return;
    const int number =
        attributes.index("camid") < 0 ? -1 : FoxstreamNumbers::readLong(attributes.value(TkCore::String("camid")));
    if (number == -1)
        return;
    if (m_channels.size() >= static_cast<unsigned>(AnalysisServerLimits::MaxChannels)) {
        if (!m_capLogged)
            TkCore::logWarning("[Foxstream::ConfigParserHandler] Camera list cut at %d cameras",
                               AnalysisServerLimits::MaxChannels);
        m_capLogged = true;
        return;
    }
    // Names are shown to the user: decoded here, the reader leaves entities.
    const TkCore::String name = attributes.index("name") < 0
                                    ? TkCore::String("")
                                    : TkCore::unescapeXmlEntities(attributes.value(TkCore::String("name")));
    m_channels.append(number, name);
}

void FoxstreamConfigParserHandler::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::logError("[Foxstream::ConfigParserHandler] Error during parsing in line %d and column %d: %s",
                     exception.lineNumber(), exception.columnNumber(),
                     AnalysisServerText::orEmpty(exception.message()));
}

FoxstreamAlarmParserHandler::~FoxstreamAlarmParserHandler()
{
    delete m_pending;
}

DeviceEvent *FoxstreamAlarmParserHandler::takeEvent()
{
    DeviceEvent *event = m_pending;
    m_pending = nullptr;
    return event;
}

void FoxstreamAlarmParserHandler::startElement(const TkCore::String &, const TkCore::String &,
                                               const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    if (qName != "fox")
        return;
    if (attributes.index("camid") >= 0)
        m_camid = attributes.value(TkCore::String("camid"));
    const TkCore::String mode = attributes.value(TkCore::String("mode"));
    const TkCore::String subtype = attributes.value(TkCore::String("subtype"));
    TkCore::Timeval time;
    if (attributes.index("timestamp") >= 0)
        time.set(FoxstreamNumbers::readSeconds(attributes.value(TkCore::String("timestamp"))), 0);

    DeviceEventType::Type type = DeviceEventType::None;
    int step = 5;
    if (subtype == "intrusion") {
        type = DeviceEventType::Intrusion;
        if (mode == "on")
            step = 1;
        else if (mode == "off")
            step = 4;
    } else if (subtype == "static_object") {
        type = DeviceEventType::StaticObject;
        if (mode == "appeared")
            step = 1;
        else if (mode == "on")
            step = 2;
        else if (mode == "gone")
            step = 4;
    } else if (subtype == "registration_plate") {
        type = DeviceEventType::LicensePlate;
    } else {
        return;
    }
    delete m_pending;
    m_pending = new DeviceEvent(type);
    m_pending->setTime(time);
    m_pending->setChannelId(m_camid);
    m_pending->setDurationMs(AnalysisServerLimits::FoxstreamAlarmDurationMs);
    m_pending->setStep(step);
}

FoxstreamDeviceEventStreamHandler::FoxstreamDeviceEventStreamHandler(const DeviceContext *context)
    : IDeviceEventStreamHandler(nullptr), m_channelId(context ? context->channelId() : TkCore::String(""))
{
}

int FoxstreamDeviceEventStreamHandler::processEventStream(const TkCore::String &piece, const TkCore::String &)
{
    FoxstreamAlarmParserHandler parser;
    if (!parseXmlDocument(piece, &parser))
        return 0;
    DeviceEvent *event = parser.takeEvent();
    if (!event)
        return 0;
    // Camera numbers are compared as the server wrote them ("01" is not "1").
    if (event->channelId() != m_channelId) {
        delete event;
        return 0;
    }
    event->setProvider(DeviceEventProvider::Foxstream);
    m_events.append(event);
    return 1;
}

} // namespace TkDevice
