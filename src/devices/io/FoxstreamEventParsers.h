#pragma once
// What the device layer reads in a Foxstream server's `fox` texts: the camera
// list of the configuration answer, and the alarms of the event stream turned
// into device events for one channel.

#include "devices/model/ChannelTypes.h"
#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/String.h"
#include "toolkit/system/XmlHandler.h"

#include <cstdint>

namespace TkDevice
{

namespace FoxstreamNumbers
{
// A number in C notation (0x hexadecimal, leading 0 octal, else decimal), read
// up to the first character that does not fit; 0 when the text does not start
// with one. Camera numbers keep the server's 32-bit range (clamped), time
// stamps are 64-bit seconds.
int32_t readLong(const TkCore::String &text);
int64_t readSeconds(const TkCore::String &text);
} // namespace FoxstreamNumbers

// The `camera` elements of a configuration answer, at any depth, as video
// channels in document order.
class FoxstreamConfigParserHandler : public TkCore::XmlDefaultHandler
{
public:
    FoxstreamConfigParserHandler() = default;
    ~FoxstreamConfigParserHandler() override = default;

    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void fatalError(const TkCore::XmlParseException &exception) override;

    DeviceChannelList channels() const { return m_channels; }

private:
    DeviceChannelList m_channels;
    bool m_capLogged = false;
};

// One alarm message: the event of its last `fox` element with a known subtype.
class FoxstreamAlarmParserHandler : public TkCore::XmlDefaultHandler
{
public:
    FoxstreamAlarmParserHandler() = default;
    FoxstreamAlarmParserHandler(const FoxstreamAlarmParserHandler &) = delete;
    FoxstreamAlarmParserHandler &operator=(const FoxstreamAlarmParserHandler &) = delete;
    ~FoxstreamAlarmParserHandler() override;

    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;

    // The caller owns the event; null when the text gave none.
    DeviceEvent *takeEvent();

private:
    DeviceEvent *m_pending = nullptr;
    // Kept from one `fox` element to the next of the same text.
    TkCore::String m_camid;
};

// Reader of the alarm stream of one channel; keeps only that channel's events.
class FoxstreamDeviceEventStreamHandler : public IDeviceEventStreamHandler
{
public:
    explicit FoxstreamDeviceEventStreamHandler(const DeviceContext *context);
    ~FoxstreamDeviceEventStreamHandler() override = default;

    // One complete message; 1 when it gave an event of this channel (then last
    // in the list), 0 otherwise.
    int processEventStream(const TkCore::String &piece, const TkCore::String &format) override;

    const TkCore::String &channelId() const { return m_channelId; }

private:
    TkCore::String m_channelId;
};

} // namespace TkDevice
