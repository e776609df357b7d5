#pragma once
// The recording server's event stream: each part is an XML document whose
// event elements become device events.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/system/XmlHandler.h"

namespace TkDevice
{

// Reads one document into the target list. Element names are compared
// without regard to case, type names exactly.
class ServerEventsParserHandler : public IDeviceEventListParserHandler, public TkCore::XmlDefaultHandler
{
public:
    explicit ServerEventsParserHandler(const DeviceContext *context) : IDeviceEventListParserHandler(context) {}

    void startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName,
                      const TkCore::XmlAttributes &) override;
    void endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override { m_text = text; }
    void fatalError(const TkCore::XmlParseException &exception) override;
    bool failed() const { return m_failed; }

private:
    enum class Section { None, Event, Overview };

    bool m_failed = false;
    TkCore::String m_text;
    Section m_section = Section::None;
    DeviceEventType::Type m_type = 0;
    int32_t m_step = 0;
    TkCore::String m_streamId;
    TkCore::Timeval m_time;
    TkCore::String m_dataType;
    TkCore::String m_data;
};

class ServerDeviceEventHandler : public IDeviceEventStreamHandler
{
public:
    explicit ServerDeviceEventHandler(const DeviceContext *context) : IDeviceEventStreamHandler(context) {}
    // Only "XML" parts are read; non-zero when the document was read to its end.
    int processEventStream(const TkCore::String &piece, const TkCore::String &format) override;
};

} // namespace TkDevice
