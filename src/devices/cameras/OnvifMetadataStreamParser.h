#pragma once
// Reader of ONVIF metadata notifications: each completed wsnt:NotificationMessage
// is handed over as its topic and the SimpleItems of its tt:Source and tt:Data.
// Element names are matched as written, prefixes included.

#include "toolkit/core/Map.h"
#include "toolkit/core/String.h"
#include "toolkit/system/XmlHandler.h"

namespace TkDevice
{

class OnvifMetadataStreamParser : public TkCore::XmlDefaultHandler
{
public:
    using Items = TkCore::Map<TkCore::String, TkCore::String>;

    static constexpr int SectionNone = 0;
    static constexpr int SectionSource = 1;
    static constexpr int SectionData = 2;

    OnvifMetadataStreamParser() = default;
    ~OnvifMetadataStreamParser() override = default;

    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &prefix, const TkCore::String &localName,
                    const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override;
    void fatalError(const TkCore::XmlParseException &exception) override;

    // Once per completed notification; empty here.
    virtual void handleNotification(const TkCore::String &topic, const Items &sourceItems, const Items &dataItems);

    bool hasFailed() const { return m_failed; }

    // Parses one document with this parser; false on a fatal error.
    bool parse(const TkCore::String &document);

private:
    TkCore::String m_text;
    bool m_failed = false;
    int m_section = SectionNone;
    TkCore::String m_topic;
    Items m_sourceItems;
    Items m_dataItems;
};

} // namespace TkDevice
