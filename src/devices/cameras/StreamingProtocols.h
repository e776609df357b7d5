#pragma once
// The streaming protocols that most camera drivers report: RTSP on port 554
// and the driver's HTTP stream on port 80, both enabled.

#include "devices/model/DeviceProperties.h"

namespace TkDevice
{

inline void setRtspAndHttpProtocols(DeviceProperties *properties, const char *httpName = "http")
{
    properties->setInt("device.streaming.networkprotocols.count", 2);
    properties->setString("device.streaming.networkprotocols[0].name", "rtsp");
    properties->setString("device.streaming.networkprotocols[0].port", "554");
    properties->setString("device.streaming.networkprotocols[0].enabled", "true");
    properties->setString("device.streaming.networkprotocols[1].name", httpName);
    properties->setString("device.streaming.networkprotocols[1].port", "80");
    properties->setString("device.streaming.networkprotocols[1].enabled", "true");
}

} // namespace TkDevice
