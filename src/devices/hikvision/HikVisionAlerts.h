#pragma once
// Readers of the HikVision alert stream: XML EventNotificationAlert parts,
// JSON face and temperature parts, and the handler that picks one per part.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Boolean.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/VideoTransformation.h"
#include "toolkit/system/JsonHandler.h"
#include "toolkit/system/XmlHandler.h"

namespace TkDevice
{

// One row of the vendor word table; type 0 for words that map to nothing.
struct HikVisionAlertWord {
    const char *word;
    DeviceEventType::Type type;
};
const HikVisionAlertWord *hikVisionAlertWords(int *count);
// The program type of a vendor word (case ignored), 0 for none.
DeviceEventType::Type hikVisionAlertType(const TkCore::String &word);
// Types that start and stop and so carry a duration and a step 1/4.
bool isHikVisionStatefulType(DeviceEventType::Type type);

constexpr int HikVisionAlertFrame = 1000;
constexpr int HikVisionStatefulDurationMs = 10000;
constexpr int HikVisionJsonDurationMs = 10000;

class HikVisionEventNotificationAlertHandler : public IDeviceEventListParserHandler, public TkCore::XmlDefaultHandler
{
public:
    explicit HikVisionEventNotificationAlertHandler(const DeviceContext *context)
        : IDeviceEventListParserHandler(context)
    {
    }
    ~HikVisionEventNotificationAlertHandler() override = default;

    void startElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override;
    void fatalError(const TkCore::XmlParseException &exception) override;
    bool failed() const { return m_failed; }

private:
    void emitEvent();

    bool m_failed = false;
    TkCore::String m_text;
    bool m_active = false;
    DeviceEventType::Type m_type = DeviceEventType::None;
    TkCore::String m_channelId;
    TkCore::String m_inputPortId;
    TkCore::String m_itemId;
    TkCore::String m_plateNumber;
    TkCore::Rect m_plateArea;
    TkCore::String m_thermometryUnit;
    TkCore::String m_temperatureText;
    TkCore::VideoTemperature m_measured;
    TkCore::Point m_point;
};

class HikVisionEventNotificationAlertJSONHandler : public IDeviceEventListParserHandler,
                                                   public TkCore::JSONDefaultHandler
{
public:
    explicit HikVisionEventNotificationAlertJSONHandler(const DeviceContext *context)
        : IDeviceEventListParserHandler(context)
    {
    }
    ~HikVisionEventNotificationAlertJSONHandler() override = default;

    void endDocument() override;
    void startObject(const TkCore::String &name) override;
    void endObject(const TkCore::String &name) override;
    void keyValue(const TkCore::String &key, const TkCore::String &value) override;
    void fatalError(const TkCore::JSONParseException &exception) override;
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
    TkCore::String m_objectName;
    DeviceEventType::Type m_type = DeviceEventType::None;
    TkCore::Temperature m_temperature;
    TkCore::Boolean m_abnormal = TkCore::Boolean(false);
    TkCore::Boolean m_mask = TkCore::Boolean(false);
};

class HikVisionDeviceEventHandler : public IDeviceEventStreamHandler
{
public:
    explicit HikVisionDeviceEventHandler(const DeviceContext *context) : IDeviceEventStreamHandler(context) {}
    // kind "JSON" (exactly) goes to the JSON reader, anything else to XML.
    // An empty or blank part is accepted without parsing.
    int processEventStream(const TkCore::String &piece, const TkCore::String &kind) override;
};

} // namespace TkDevice
