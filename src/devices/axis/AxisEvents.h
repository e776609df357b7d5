#pragma once
// Reading of Axis event streams: the reader that tells the three forms of a
// piece apart (event service documents, camera application documents, IO
// port monitor lines), the event service parser and the SVG outline parser.

#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/PointList.h"
#include "toolkit/core/String.h"
#include "toolkit/system/XmlHandler.h"

namespace TkDevice
{

class AxisDeviceEventHandler : public IDeviceEventStreamHandler
{
public:
    // provider: what the application documents' events carry (100, 1000 or 1001).
    explicit AxisDeviceEventHandler(int provider) : IDeviceEventStreamHandler(nullptr), m_provider(provider) {}
    ~AxisDeviceEventHandler() override = default;

    int processEventStream(const TkCore::String &piece, const TkCore::String &format) override;
    int provider() const { return m_provider; }

    // The events of a block of IO port monitor lines, appended to list.
    static void parseIOLines(const TkCore::String &piece, DeviceEventList *list);
    // The channel id of an IO port name; null when the name gives none.
    static TkCore::String ioChannelOfPort(const TkCore::String &portName);

private:
    int m_provider;
};

class AxisDeviceEventParserHandler : public IDeviceEventListParserHandler, public TkCore::XmlDefaultHandler
{
public:
    AxisDeviceEventParserHandler() : IDeviceEventListParserHandler(nullptr) {}
    ~AxisDeviceEventParserHandler() override;

    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &prefix, const TkCore::String &localName,
                    const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override;
    void fatalError(const TkCore::XmlParseException &exception) override;

    bool failed() const { return m_failed; }
    // Runs one document through a fresh reader with this parser.
    bool parseDocument(const TkCore::String &document);

    // The object type code of a tt:Type text, 0 for any other text.
    static int objectTypeOf(const TkCore::String &text);

private:
    void replaceCurrent(DeviceEvent *event);
    void applySvgFrame(const TkCore::String &value);

    TkCore::String m_text;
    bool m_failed = false;
    TkCore::StaticPointFList m_points;
    DeviceEvent *m_current = nullptr;
};

class SVGFrameParserHandler : public TkCore::XmlDefaultHandler
{
public:
    SVGFrameParserHandler() = default;
    ~SVGFrameParserHandler() override = default;

    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &) override {}
    void characters(const TkCore::String &text) override { m_text = text; }
    void fatalError(const TkCore::XmlParseException &exception) override;

    TkCore::StaticPointFList points() const { return m_points; }
    bool failed() const { return m_failed; }
    bool parseDocument(const TkCore::String &document);

private:
    TkCore::String m_text;
    bool m_failed = false;
    TkCore::StaticPointFList m_points;
};

} // namespace TkDevice
