#include "devices/cameras/OnvifMetadataStreamParser.h"

#include "devices/model/DeviceXml.h"

namespace TkDevice
{

namespace
{

// Made once: the attribute lookups of every item would otherwise copy them.
const TkCore::String &nameAttribute()
{
    static const TkCore::String name("Name");
    return name;
}

const TkCore::String &valueAttribute()
{
    static const TkCore::String value("Value");
    return value;
}

} // namespace

void OnvifMetadataStreamParser::startElement(const TkCore::String &, const TkCore::String &,
                                             const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    if (qName == "tt:Source") {
        m_section = SectionSource;
    } else if (qName == "tt:Data") {
        m_section = SectionData;
    } else if (qName == "tt:SimpleItem") {
        if (m_section == SectionNone)
            return;
        TkCore::String name = attributes.value(nameAttribute());
        TkCore::String value = attributes.value(valueAttribute());
        if (name.isNull())
            name = "";
        if (value.isNull())
            value = "";
        (m_section == SectionData ? m_dataItems : m_sourceItems)[name] = value;
    } else if (qName == "wsnt:NotificationMessage") {
        // Every notification stands alone: nothing of the previous one may
        // turn into a topic, line or state of this one.
        m_topic = "";
        m_sourceItems.clear();
        m_dataItems.clear();
        m_section = SectionNone;
    }
}

void OnvifMetadataStreamParser::endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName)
{
    if (qName == "wsnt:Topic")
        m_topic = m_text;
    else if (qName == "wsnt:NotificationMessage")
        handleNotification(m_topic, m_sourceItems, m_dataItems);
    else if (qName == "tt:Data" || qName == "tt:Source")
        m_section = SectionNone;
}

void OnvifMetadataStreamParser::characters(const TkCore::String &text)
{
    m_text = text;
}

void OnvifMetadataStreamParser::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

void OnvifMetadataStreamParser::handleNotification(const TkCore::String &, const Items &, const Items &) {}

bool OnvifMetadataStreamParser::parse(const TkCore::String &document)
{
    return parseXmlDocument(document, this);
}

} // namespace TkDevice
