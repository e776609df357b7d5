#pragma once
// A HikVision camera as the fake device peer plays it: the ISAPI answers of
// its device information, video inputs and streaming channels (a main and a
// sub-stream per input, channels 101 and 102 for input 1, 201 and 202 for
// input 2 ...), and the RTSP peer's options that serve those channels.

#include "support/devices/DevicePeer.h"

#include <string>
#include <vector>

namespace DeviceTest
{

struct HikVisionCameraShape {
    int inputs = 1;
    int mainWidth = 1920;
    int mainHeight = 1080;
    int subWidth = 640;
    int subHeight = 360;
    std::string encoding = "H.264";
    // An Audio element (G.711ulaw) in the main or the sub-stream's channel.
    bool mainAudio = false;
    bool subAudio = false;
};

// The streaming channel id of an input (from 1) and a stream (1 main, 2 sub): "101", "102", "201" ...
std::string hikVisionChannelId(int input, int stream);

// The routes (JSON, for DevicePeer::route) answering "/ISAPI/System/deviceinfo", "/ISAPI/System/Video/inputs"
// and "/ISAPI/Streaming/channels" as such a camera does.
std::vector<std::string> hikVisionCameraRoutes(const HikVisionCameraShape &shape = HikVisionCameraShape());

// Adds those routes to a started peer (again after each reset); false when the peer refuses one.
bool addHikVisionCameraRoutes(DevicePeer &peer, const HikVisionCameraShape &shape = HikVisionCameraShape());

// The options of tests/peers/rtsp_peer.py that serve every input's "/Streaming/channels/k01" from mainMount and
// "/Streaming/channels/k02" from subMount (one encoding each, however many inputs), and "/Streaming/channels/1" and
// "/2" (a stream configured without a channel, and the "Main" and "Sub" profiles of a one-input camera) from them too.
std::vector<std::string> hikVisionRtspPeerOptions(int inputs, const std::string &mainMount = "/h264hd",
                                                  const std::string &subMount = "/h264sub");

} // namespace DeviceTest
