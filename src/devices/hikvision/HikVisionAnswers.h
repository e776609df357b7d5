#pragma once
// Readers of the HikVision ISAPI answers that fill a device's description.

#include "devices/model/DeviceProperties.h"
#include "toolkit/system/XmlHandler.h"

#include <cstdint>

namespace TkDevice
{

namespace HikVisionLimits
{
// PTZ channels read from a device, as the Axis driver reads PTZ cameras: each
// costs two requests made under the device's property lock.
constexpr int MaxPtzChannels = 64;
} // namespace HikVisionLimits

// PTZ position units of the device.
namespace HikVisionPtzRange
{
constexpr int PanMin = 0;
constexpr int PanMax = 3600;
constexpr int TiltMin = -900;
constexpr int TiltMax = 2700;
constexpr int ZoomMin = 0;
constexpr int ZoomMax = 1000;
} // namespace HikVisionPtzRange

// Base of the answer handlers: the text of the last element, trimmed,
// emptied at each start tag; a fatal error marks the parse failed.
class HikVisionAnswerHandler : public TkCore::XmlDefaultHandler
{
public:
    void characters(const TkCore::String &text) override;
    void fatalError(const TkCore::XmlParseException &exception) override;
    bool failed() const { return m_failed; }

protected:
    void clearText() { m_text = TkCore::String(); }
    // The text with its XML entities decoded, for names shown to people.
    TkCore::String decodedText() const;

    TkCore::String m_text;
    bool m_failed = false;
};

// Whether an element or value name is the expected one, ignoring case (the
// cameras' firmware versions differ in case).
bool hikVisionNameIs(const TkCore::String &name, const char *expected);

// Parses an answer (UTF-8) with handler; true when the document was well formed.
bool parseHikVisionAnswer(const char *text, uint32_t length, TkCore::XmlDefaultHandler *handler);

// "/ISAPI/PTZCtrl/channels": the PTZ abilities of each channel.
class HikVisionPTZCtrlChannelsHandler : public HikVisionAnswerHandler
{
public:
    HikVisionPTZCtrlChannelsHandler(bool videoEncoder, DeviceProperties *properties)
        : m_videoEncoder(videoEncoder), m_properties(properties)
    {
    }
    void startElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName) override;
    // Index of the last channel seen, -1 for none.
    int channelIndex() const { return m_channelIndex; }

private:
    void writeAxis(const char *axis, int min, int max);
    bool m_videoEncoder;
    DeviceProperties *m_properties;
    bool m_inChannel = false;
    int m_channelIndex = -1;
    bool m_ptz = false;
    bool m_capLogged = false;
};

// "/ISAPI/PTZCtrl/channels/N/presets" and ".../patrols": one channel's list.
class HikVisionPTZCtrlListHandler : public HikVisionAnswerHandler
{
public:
    void startElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName) override;
    int itemIndex() const { return m_itemIndex; }

protected:
    HikVisionPTZCtrlListHandler(int channelIndex, DeviceProperties *properties, const char *itemElement,
                                const char *nameElement, const char *listElement, const char *keyName)
        : m_channelIndex(channelIndex), m_properties(properties), m_itemElement(itemElement),
          m_nameElement(nameElement), m_listElement(listElement), m_keyName(keyName)
    {
    }

private:
    int m_channelIndex;
    DeviceProperties *m_properties;
    const char *m_itemElement;
    const char *m_nameElement;
    const char *m_listElement;
    const char *m_keyName;
    bool m_inItem = false;
    int m_itemIndex = -1;
};

class HikVisionPTZCtrlChannelsPresetsHandler : public HikVisionPTZCtrlListHandler
{
public:
    HikVisionPTZCtrlChannelsPresetsHandler(int channelIndex, DeviceProperties *properties)
        : HikVisionPTZCtrlListHandler(channelIndex, properties, "PTZPreset", "presetName", "PTZPresetList", "presets")
    {
    }
};

class HikVisionPTZCtrlChannelsPatrolsHandler : public HikVisionPTZCtrlListHandler
{
public:
    HikVisionPTZCtrlChannelsPatrolsHandler(int channelIndex, DeviceProperties *properties)
        : HikVisionPTZCtrlListHandler(channelIndex, properties, "PTZPatrol", "patrolName", "PTZPatrolList",
                                      "guardtours")
    {
    }
};

// The PTZ status answer, read line by line with exact-case tags: a value not
// found leaves its output untouched.
void readHikVisionPtzStatus(const char *text, int *azimuth, int *elevation, int *absoluteZoom);

} // namespace TkDevice

namespace TkCore
{
class StringList;
}

namespace TkDevice
{

// A capability document: the event types its "true" flags name, added to a
// list (not owned) without repeats. Section names match exactly, flags
// without case; one level of section nesting is remembered.
class HikVisionCapabilitiesHandler : public HikVisionAnswerHandler
{
public:
    explicit HikVisionCapabilitiesHandler(TkCore::StringList *types) : m_types(types) {}
    void startElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName) override;

private:
    void addType(const char *type);
    TkCore::StringList *m_types;
    TkCore::String m_parentSection;
    TkCore::String m_section;
};

// The flag table: (section, flag) -> up to two event type names.
struct HikVisionCapabilityFlag {
    const char *section;
    const char *flag;
    const char *type;
    const char *secondType; // null for most flags
};
// The table's rows and their number in *count.
const HikVisionCapabilityFlag *hikVisionCapabilityFlags(int *count);

} // namespace TkDevice

namespace TkDevice
{

// "/ISAPI/System/deviceinfo": model, serial number, firmware, MAC address.
class HikVisionSystemDeviceInfoHandler : public HikVisionAnswerHandler
{
public:
    explicit HikVisionSystemDeviceInfoHandler(DeviceProperties *properties) : m_properties(properties) {}
    void startElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName) override;

private:
    DeviceProperties *m_properties;
};

// "/ISAPI/System/Video/inputs": the video channels and their pictures.
class HikVisionSystemVideoInputsHandler : public HikVisionAnswerHandler
{
public:
    explicit HikVisionSystemVideoInputsHandler(DeviceProperties *properties) : m_properties(properties) {}
    void startElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName) override;

private:
    DeviceProperties *m_properties;
    bool m_inChannel = false;
    int m_channelIndex = -1;
};

// "/ISAPI/Streaming/channels": one profile per streaming channel.
class HikVisionStreamingChannelsHandler : public HikVisionAnswerHandler
{
public:
    explicit HikVisionStreamingChannelsHandler(DeviceProperties *properties) : m_properties(properties) {}
    void startElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName) override;

private:
    DeviceProperties *m_properties;
    bool m_inChannel = false;
    int m_profileIndex = -1;
    TkCore::String m_pendingWidth;
};

// "/ISAPI/System/IO": inputs and outputs appended after the channels already
// there, with ids "I…" and "O…". Names match exactly.
class HikVisionIOPortChannelsHandler : public HikVisionAnswerHandler
{
public:
    explicit HikVisionIOPortChannelsHandler(DeviceProperties *properties);
    void startElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &uri, const TkCore::String &localName, const TkCore::String &qName) override;

private:
    DeviceProperties *m_properties;
    TkCore::String m_portId;
    TkCore::String m_portName;
    int m_pulseDuration = 0;
    int m_portCount = 0;
    int m_firstIndex = 0;
};

} // namespace TkDevice
