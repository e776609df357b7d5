// Documents of the recording server's event stream turned into device events.

#include "devices/server/ServerEventHandler.h"

#include "devices/model/DeviceXml.h"

namespace TkDevice
{

void ServerEventsParserHandler::startElement(const TkCore::String &, const TkCore::String &,
                                             const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    m_text = TkCore::String();
    if (qName.equalsIgnoreCase("event")) {
        // Each event starts clean, overview included: an event without one
        // must not carry the previous event's data.
        m_type = 0;
        m_step = 0;
        m_streamId = TkCore::String("");
        m_time = TkCore::Timeval();
        m_dataType = TkCore::String("");
        m_data = TkCore::String("");
        m_section = Section::Event;
    }
    if (m_section == Section::Event && qName.equalsIgnoreCase("overview"))
        m_section = Section::Overview;
}

void ServerEventsParserHandler::endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName)
{
    if (m_section == Section::Overview) {
        if (qName.equalsIgnoreCase("data"))
            m_data = m_text;
        else if (qName.equalsIgnoreCase("datatype"))
            m_dataType = m_text;
        else if (qName.equalsIgnoreCase("overview"))
            m_section = Section::Event;
        return;
    }
    if (m_section != Section::Event)
        return;
    if (qName.equalsIgnoreCase("type")) {
        m_type = DeviceEventType::fromName(m_text);
    } else if (qName.equalsIgnoreCase("step")) {
        bool ok = false;
        const int32_t step = m_text.toInt(&ok, 10);
        m_step = ok ? step : -1;
    } else if (qName.equalsIgnoreCase("time")) {
        // An empty element gives no time rather than the epoch.
        m_time = m_text.isEmpty() ? TkCore::Timeval() : TkCore::Timeval::parse(m_text);
    } else if (qName.equalsIgnoreCase("stream_id")) {
        m_streamId = m_text.isNull() ? TkCore::String("") : m_text;
    } else if (qName.equalsIgnoreCase("event")) {
        if (m_type != 0) {
            auto *event = new DeviceEvent(m_type);
            event->setStep(m_step);
            event->setTime(m_time);
            event->setChannelId(m_streamId);
            event->setOverviewDataType(m_dataType);
            event->setOverviewData(m_data);
            if (!addEvent(event))
                delete event;
        }
        m_section = Section::None;
    }
}

void ServerEventsParserHandler::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

int ServerDeviceEventHandler::processEventStream(const TkCore::String &piece, const TkCore::String &format)
{
    if (format != "XML")
        return 0;
    ServerEventsParserHandler parser(m_context);
    parser.setEventList(&m_events);
    return parseXmlDocument(piece, &parser) ? 1 : 0;
}

} // namespace TkDevice
