#pragma once
// The SafeZone metadata document (root `NODE`): actors with their boxes, the
// analysis status and the alerts of its scenarios, one device event per alert.
// Also fed by camera drivers whose event stream carries SafeZone documents.

#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/Map.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/String.h"
#include "toolkit/system/XmlHandler.h"

#include <cstdint>

namespace TkDevice
{

namespace SafeZoneNumbers
{
// A whole decimal text, else -1 (out-of-range values clamp).
int32_t readInt(const TkCore::String &text);
} // namespace SafeZoneNumbers

class SafeZoneEventParserHandler : public IDeviceEventListParserHandler, public TkCore::XmlDefaultHandler
{
public:
    // Object types of the actors.
    static constexpr int ObjectTypePerson = 0x2000000;
    static constexpr int ObjectTypeCar = 0x4000000;
    static constexpr int ObjectTypeGroupOfPersons = 0x7000000;

    // Events get the provider code; setEventList must be called before parsing.
    explicit SafeZoneEventParserHandler(int provider);
    ~SafeZoneEventParserHandler() override = default;

    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &prefix, const TkCore::String &localName,
                    const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override;

    // Runs one document through a new reader with this parser; false on a fatal error.
    bool parseDocument(const TkCore::String &document);

private:
    void startAlert(const TkCore::XmlAttributes &attributes);
    void endActor();

    int m_provider;
    TkCore::String m_text;
    bool m_running = false;
    TkCore::Size m_frameSize;
    TkCore::Rect m_box;
    TkCore::String m_actorId;
    int m_actorType = 0;
    TkCore::Map<TkCore::String, TkCore::RecognizedObject> m_actors;
    bool m_capLogged = false;
};

// Reader of the "/getMetadataStream" documents of a SafeZone server.
class SafeZoneDeviceEventStreamHandler : public IDeviceEventStreamHandler
{
public:
    SafeZoneDeviceEventStreamHandler() : IDeviceEventStreamHandler(nullptr) {}
    ~SafeZoneDeviceEventStreamHandler() override = default;

    // One complete document; 1 unless it ended in a fatal error (events
    // appended before the error stay).
    int processEventStream(const TkCore::String &piece, const TkCore::String &format) override;
};

} // namespace TkDevice
