#pragma once
// Samsung and Hanwha metadata events: ONVIF notifications mapped to device events.

#include "devices/cameras/OnvifMetadataStreamParser.h"
#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

// Length of the events of motion and the video analytics kinds.
inline constexpr int kSamsungEventDurationMs = 10000;

class SamsungDeviceEventParserHandler : public IDeviceEventListParserHandler, public OnvifMetadataStreamParser
{
public:
    explicit SamsungDeviceEventParserHandler(const DeviceContext *owner) : IDeviceEventListParserHandler(owner) {}
    ~SamsungDeviceEventParserHandler() override = default;

    void handleNotification(const TkCore::String &topic, const Items &sourceItems, const Items &dataItems) override;

    static TkCore::String itemValue(const Items &items, const char *key, const TkCore::String &defaultValue);
};

class SamsungDeviceEventHandler : public IDeviceEventStreamHandler
{
public:
    explicit SamsungDeviceEventHandler(const DeviceContext *owner) : IDeviceEventStreamHandler(owner) {}
    ~SamsungDeviceEventHandler() override = default;

    // One metadata document; true unless it broke off with a fatal error.
    int processEventStream(const TkCore::String &piece, const TkCore::String &format) override;
};

} // namespace TkDevice
