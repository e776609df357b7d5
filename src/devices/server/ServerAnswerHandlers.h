#pragma once
// Readers of the recording server's XML answers: features, stream list, PTZ
// capacity, presets, guard tours and door state. Each is built on the stack
// for one parse, writes what it reads into a property set (or its fields),
// and is both content and error handler of the XmlReader.
//
// The handlers that keep a text clear it at every start tag, so an element
// written empty reads empty rather than the text of the element before it.

#include "devices/model/DeviceProperties.h"
#include "toolkit/system/XmlHandler.h"

#include <cstdint>

namespace TkDevice
{

namespace ServerAnswerLimits
{
// Entries of one list answer (streams, presets, guard tours) that are read;
// the rest are ignored, so a huge answer cannot grow the description without bound.
constexpr int MaxListEntries = DeviceProperties::MaxListCount;
} // namespace ServerAnswerLimits

// What every answer handler shares: the failed flag set by a fatal error.
class ServerAnswerHandler : public TkCore::XmlDefaultHandler
{
public:
    void fatalError(const TkCore::XmlParseException &exception) override;
    bool failed() const { return m_failed; }

protected:
    bool m_failed = false;
};

// "/service/features": the API version of each service area, hexadecimal.
class ServerGetFeaturesHandler : public ServerAnswerHandler
{
public:
    explicit ServerGetFeaturesHandler(DeviceProperties *properties) : m_properties(properties) {}
    void startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &,
                      const TkCore::XmlAttributes &) override;
    void endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override { m_text = text; }

private:
    DeviceProperties *m_properties;
    TkCore::String m_text;
};

// "/service/list_streams": one channel per stream element.
class ServerGetListStreamsHandler : public ServerAnswerHandler
{
public:
    explicit ServerGetListStreamsHandler(DeviceProperties *properties) : m_properties(properties) {}
    void startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName) override;

private:
    DeviceProperties *m_properties;
    int m_streamIndex = -1;
};

// "/service/ptz_control?action=status": the capabilities of one PTZ channel.
class ServerGetPTZCapacityHandler : public ServerAnswerHandler
{
public:
    ServerGetPTZCapacityHandler(int channel, DeviceProperties *properties)
        : m_properties(properties), m_channel(channel)
    {
    }
    void startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &,
                      const TkCore::XmlAttributes &) override;
    void endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override { m_text = text; }

private:
    void grant(const char *subKey);
    void grantToAbsoluteAxes(const char *mode);

    DeviceProperties *m_properties;
    int m_channel;
    TkCore::String m_text;
};

// "/service/ptz_control?action=list_presets".
class ServerGetPTZPresetsHandler : public ServerAnswerHandler
{
public:
    ServerGetPTZPresetsHandler(int channel, DeviceProperties *properties) : m_properties(properties), m_channel(channel)
    {
    }
    void startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override { m_text = text; }

private:
    DeviceProperties *m_properties;
    int m_channel;
    int m_presetIndex = -1;
    TkCore::String m_text;
};

// "/service/guard_tour_control?action=list_guard_tour".
class ServerGetPTZGuardToursHandler : public ServerAnswerHandler
{
public:
    ServerGetPTZGuardToursHandler(int channel, DeviceProperties *properties)
        : m_properties(properties), m_channel(channel)
    {
    }
    void startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override { m_text = text; }

private:
    DeviceProperties *m_properties;
    int m_channel;
    int m_tourIndex = -1;
    TkCore::String m_text;
};

// "/service/device/door_control?action=status": mode, door and lock states,
// passed on unchanged; -1 for a value that is not a decimal number.
class ServerGetDoorStateHandler : public ServerAnswerHandler
{
public:
    void startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &,
                      const TkCore::XmlAttributes &) override;
    void endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override { m_text = text; }

    int32_t mode() const { return m_mode; }
    int32_t door() const { return m_door; }
    int32_t lock() const { return m_lock; }

private:
    TkCore::String m_text;
    int32_t m_mode = 0;
    int32_t m_door = 0;
    int32_t m_lock = 0;
};

// Parses text (taken as UTF-8) with handler as content and error handler;
// true when no fatal error occurred.
bool parseServerAnswer(const char *text, uint32_t length, TkCore::XmlDefaultHandler *handler);

} // namespace TkDevice
