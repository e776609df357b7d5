/*
 * Builds the XML answers of a fake camera from a shape and wraps them as JSON routes for the
 * device peer. The same input and stream numbers run through the video inputs, the streaming
 * channels and the RTSP aliases, so a driver can follow an id from one to the next. Stream 1 is
 * the main stream and stream 2 the sub stream throughout.
 */
#include "support/devices/HikVisionFakeCamera.h"

#include <cstdio>

namespace DeviceTest
{

namespace
{

// Starts with a space because it is appended straight after an element's name.
const char *const kSchema = " version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"";

// Pads to at least two digits: 3 gives "03", 12 gives "12", and a longer number is kept whole.
std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string cameraName(int input)
{
    return "Camera " + twoDigits(input);
}

// Quoting the body as a JSON string escapes the XML's own quotes and line breaks, which would
// otherwise break the route.
std::string xmlRoute(const std::string &path, const std::string &body)
{
    return "{\"path\":" + DevicePeer::quoted(path) +
           ",\"status\":200,\"headers\":{\"Content-Type\":\"application/xml\"},\"body\":" + DevicePeer::quoted(body) +
           "}";
}

std::string deviceInfo()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceInfo") + kSchema +
           "><deviceName>IP CAMERA</deviceName><deviceID>3f5a0c1e-0000-4000-8000-000000000001</deviceID>"
           "<model>DS-TEST</model><serialNumber>DS-TEST0000000000</serialNumber><macAddress>02:00:00:00:00:01"
           "</macAddress><firmwareVersion>V5.5.0</firmwareVersion><firmwareReleasedDate>build 200101"
           "</firmwareReleasedDate><deviceType>IPCamera</deviceType></DeviceInfo>\n";
}

// Inputs count from 1, and an input's id and port are the same number. With no inputs the list
// element is present but empty.
std::string videoInputs(int inputs)
{
    std::string out = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VideoInputChannelList") + kSchema + ">";
    for (int input = 1; input <= inputs; ++input) {
        out += std::string("<VideoInputChannel") + kSchema + "><id>" + std::to_string(input) + "</id><inputPort>" +
               std::to_string(input) + "</inputPort><videoInputEnabled>true</videoInputEnabled><name>" +
               cameraName(input) + "</name><videoFormat>PAL</videoFormat></VideoInputChannel>";
    }
    return out + "</VideoInputChannelList>\n";
}

// Describes one stream of one input. The channel's own id joins both numbers, while
// videoInputChannelID names the input alone: input 1, stream 2 has id 102 and input 1.
std::string streamingChannel(int input, int stream, int width, int height, const std::string &encoding, bool audio)
{
    const std::string in = std::to_string(input);
    std::string out = std::string("<StreamingChannel") + kSchema + "><id>" + hikVisionChannelId(input, stream) +
                      "</id><channelName>" + cameraName(input) +
                      "</channelName><enabled>true</enabled><Transport><maxPacketSize>1000</maxPacketSize>"
                      "<ControlProtocolList><ControlProtocol><streamingTransport>RTSP</streamingTransport>"
                      "</ControlProtocol></ControlProtocolList></Transport><Video><enabled>true</enabled>"
                      "<videoInputChannelID>" +
                      in + "</videoInputChannelID><videoCodecType>" + encoding +
                      "</videoCodecType><videoScanType>progressive</videoScanType><videoResolutionWidth>" +
                      std::to_string(width) + "</videoResolutionWidth><videoResolutionHeight>" +
                      std::to_string(height) +
                      "</videoResolutionHeight><videoQualityControlType>VBR</videoQualityControlType>"
                      "<maxFrameRate>2500</maxFrameRate><GovLength>25</GovLength></Video>";
    // Without audio the whole element is left out rather than marked as disabled.
    if (audio) {
        out += "<Audio><enabled>true</enabled><audioInputChannelID>" + in +
               "</audioInputChannelID><audioCompressionType>G.711ulaw</audioCompressionType></Audio>";
    }
    return out + "</StreamingChannel>";
}

// Lists the main and then the sub stream of each input, so two inputs give 101, 102, 201 and 202.
// Size and audio differ by stream, but the encoding is common to both.
std::string streamingChannels(const HikVisionCameraShape &shape)
{
    std::string out = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StreamingChannelList") + kSchema + ">";
    for (int input = 1; input <= shape.inputs; ++input) {
        out += streamingChannel(input, 1, shape.mainWidth, shape.mainHeight, shape.encoding, shape.mainAudio);
        out += streamingChannel(input, 2, shape.subWidth, shape.subHeight, shape.encoding, shape.subAudio);
    }
    return out + "</StreamingChannelList>\n";
}

} // namespace

// The last two digits are the stream and those before them the input: (1, 2) gives "102" and (12,
// 1) gives "1201". This holds for streams below 100. The channel list and the RTSP aliases both
// use it, so a change here reaches both.
std::string hikVisionChannelId(int input, int stream)
{
    return std::to_string(input) + twoDigits(stream);
}

std::vector<std::string> hikVisionCameraRoutes(const HikVisionCameraShape &shape)
{
    return {xmlRoute("/ISAPI/System/deviceinfo", deviceInfo()),
            xmlRoute("/ISAPI/System/Video/inputs", videoInputs(shape.inputs)),
            xmlRoute("/ISAPI/Streaming/channels", streamingChannels(shape))};
}

// Stops at the first route the peer refuses; those added before it stay until the peer is reset.
// Each route goes in front of the existing ones.
bool addHikVisionCameraRoutes(DevicePeer &peer, const HikVisionCameraShape &shape)
{
    for (const std::string &route : hikVisionCameraRoutes(shape)) {
        if (!peer.route(route))
            return false;
    }
    return true;
}

std::vector<std::string> hikVisionRtspPeerOptions(int inputs, const std::string &mainMount, const std::string &subMount)
{
    // Each alias takes two arguments, the flag and "path=mount". These first two name the streams
    // by plain number, without an input, and are there even when inputs is 0.
    std::vector<std::string> options = {"--alias", "/Streaming/channels/1=" + mainMount, "--alias",
                                        "/Streaming/channels/2=" + subMount};
    for (int input = 1; input <= inputs; ++input) {
        // For one input this adds 101 for the main mount and 102 for the sub mount, making eight
        // strings with the four above.
        for (const int stream : {1, 2}) {
            options.push_back("--alias");
            options.push_back("/Streaming/channels/" + hikVisionChannelId(input, stream) + "=" +
                              (stream == 1 ? mainMount : subMount));
        }
    }
    return options;
}

} // namespace DeviceTest
