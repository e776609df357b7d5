// HikVision property loader against the fake device: device information
// decides, the other answers fill in what they can; the fake camera of the
// play tests; and the IO output trigger.

#include "HikVisionPeerFixture.h"
#include "devices/hikvision/HikVisionAnswers.h"
#include "support/devices/HikVisionFakeCamera.h"

#include <algorithm>

using namespace TkDevice;
using namespace HikVisionTest;

namespace
{

const char *const kDeviceInfo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DeviceInfo><deviceName>Gate</deviceName><MODEL>DS-2CD</MODEL>"
    "<serialNumber>SN1</serialNumber><firmwareVersion>V5.7</firmwareVersion>"
    "<firmwareReleasedDate>build 230101</firmwareReleasedDate><macAddress>aa:bb:cc:dd:ee:ff</macAddress></DeviceInfo>";
const char *const kOneInput =
    "<VideoInputChannelList><VideoInputChannel><id>1</id><name>Caf\xc3\xa9 &amp; bar</name></VideoInputChannel>"
    "</VideoInputChannelList>";
const char *const kTwoInputs =
    "<VideoInputChannelList><VideoInputChannel><id>1</id><name>A</name></VideoInputChannel>"
    "<VideoInputChannel><id>2</id><name>B</name></VideoInputChannel></VideoInputChannelList>";
const char *const kTwoStreams =
    "<StreamingChannelList><StreamingChannel><id>101</id><channelName>Main</channelName>"
    "<Video><videoInputChannelID>1</videoInputChannelID><videoCodecType>H.264</videoCodecType>"
    "<videoResolutionWidth>1920</videoResolutionWidth><videoResolutionHeight>1080</videoResolutionHeight></Video>"
    "<Audio><audioInputChannelID>1</audioInputChannelID><audioCompressionType>G.711ulaw</audioCompressionType>"
    "</Audio></StreamingChannel><StreamingChannel><id>102</id><channelName>Sub</channelName>"
    "<Video><videoResolutionWidth>640</videoResolutionWidth></Video></StreamingChannel>"
    "<StreamingChannel><id>103</id><Video><videoResolutionHeight>240</videoResolutionHeight></Video>"
    "</StreamingChannel></StreamingChannelList>";
const char *const kIOPorts =
    "<IOPortList><IOInputPort><id>1</id><name>Door</name></IOInputPort><IOOutputPort><id>1</id><name>Siren</name>"
    "<pulseDuration>1000</pulseDuration></IOOutputPort><IOOutputPort><id>2</id><name>Lamp</name>"
    "<pulseDuration>x</pulseDuration></IOOutputPort><ioinputport><id>9</id></ioinputport></IOPortList>";

class HikVisionLoader : public HikVisionPeerTest
{
protected:
    bool load(DeviceProperties *properties)
    {
        auto *protocol = dynamic_cast<HikVisionProtocol *>(camera->deviceProtocol());
        EXPECT_NE(protocol, nullptr);
        return protocol &&
               protocol->loadProperties(properties, DevicePropertiesLoadOptions(DeviceProperties::AllSections, 0));
    }
    std::string get(const DeviceProperties &p, const char *key) { return textOf(p.getString(key)); }
};

} // namespace

TEST_F(HikVisionLoader, DeviceInfoDecides)
{
    ASSERT_TRUE(peer->answer("/ISAPI/System/deviceinfo", 401, "<denied/>"));
    DeviceProperties p;
    EXPECT_FALSE(load(&p));
    EXPECT_EQ(p.size(), 3u);
    EXPECT_EQ(get(p, "device.global.product.brand"), "HikVision");
    // A 401 may be asked again with credentials; nothing else is asked.
    for (const std::string &path : requestPaths())
        EXPECT_EQ(path, "/ISAPI/System/deviceinfo");

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/ISAPI/System/deviceinfo", 200, "<DeviceInfo><model>X</model><broken"));
    DeviceProperties broken;
    EXPECT_FALSE(load(&broken));
    EXPECT_EQ(get(broken, "device.global.product.model"), "X");
    EXPECT_EQ(peer->log().size(), 1u);
}

TEST_F(HikVisionLoader, WholeLoadInOrder)
{
    ASSERT_TRUE(peer->answer("/ISAPI/System/deviceinfo", 200, kDeviceInfo));
    ASSERT_TRUE(peer->answer("/ISAPI/System/Video/inputs", 200, kOneInput));
    ASSERT_TRUE(peer->answer("/ISAPI/Streaming/channels", 200, kTwoStreams));
    ASSERT_TRUE(peer->answer("/ISAPI/System/IO", 200, kIOPorts));
    DeviceProperties p;
    EXPECT_TRUE(load(&p));
    EXPECT_EQ(get(p, "device.global.product.model"), "DS-2CD");
    EXPECT_EQ(get(p, "device.global.product.serialnumber"), "SN1");
    EXPECT_EQ(get(p, "device.global.firmware.version"), "V5.7");
    EXPECT_EQ(get(p, "device.global.firmware.date"), "build 230101");
    EXPECT_EQ(get(p, "device.global.network.macaddress"), "aa:bb:cc:dd:ee:ff");
    EXPECT_EQ(get(p, "device.channels[0].name"), "Caf\xc3\xa9 & bar");
    EXPECT_EQ(get(p, "device.overview.channels[0].url"), "/ISAPI/Streaming/channels/0/picture");
    // Three streaming channels, then Main and Sub for the single input.
    EXPECT_EQ(p.getInt("device.profiles.count", -1), 5);
    EXPECT_EQ(get(p, "device.profiles[0].videoencoder.resolution"), "1920x1080");
    EXPECT_EQ(get(p, "device.profiles[0].videoencoder.encoding"), "H.264");
    EXPECT_EQ(get(p, "device.profiles[0].audioencoder.encoding"), "G.711ulaw");
    EXPECT_EQ(get(p, "device.profiles[0].channel"), "1");
    EXPECT_EQ(get(p, "device.profiles[0].audiosource"), "1");
    EXPECT_FALSE(p.contains("device.profiles[1].videoencoder.resolution"));
    // The width of channel 102 is not carried into channel 103.
    EXPECT_EQ(get(p, "device.profiles[2].videoencoder.resolution"), "x240");
    EXPECT_EQ(get(p, "device.profiles[3].name"), "Main");
    EXPECT_EQ(get(p, "device.profiles[3].id"), "1");
    EXPECT_EQ(get(p, "device.profiles[4].name"), "Sub");
    // IO ports after the video channel; the lower-case input is no port.
    EXPECT_EQ(p.getInt("device.channels.count", -1), 4);
    EXPECT_EQ(get(p, "device.channels[1].id"), "I1");
    EXPECT_EQ(get(p, "device.ioport.channels[1].type"), "input");
    EXPECT_EQ(get(p, "device.ioport.channels[1].activate"), "false");
    EXPECT_FALSE(p.contains("device.ioport.channels[1].durationoverride"));
    EXPECT_EQ(get(p, "device.channels[2].id"), "O1");
    EXPECT_EQ(get(p, "device.channels[2].type"), "ioport");
    EXPECT_EQ(get(p, "device.ioport.channels[2].activate"), "true");
    EXPECT_EQ(get(p, "device.ioport.channels[2].deactivate"), "true");
    EXPECT_EQ(get(p, "device.ioport.channels[2].durationoverride"), "false");
    EXPECT_EQ(p.getInt("device.ioport.channels[2].activate.duration", -1), 1000);
    EXPECT_EQ(p.getInt("device.ioport.channels[2].deactivate.duration", -1), 1000);
    EXPECT_EQ(get(p, "device.channels[3].id"), "O2");
    EXPECT_FALSE(p.contains("device.ioport.channels[3].activate.duration"));
    EXPECT_EQ(p.getInt("device.streaming.networkprotocols.count", -1), 4);
    EXPECT_EQ(get(p, "device.streaming.networkprotocols[3].port"), "443");
    // The input gives the IO event group.
    EXPECT_EQ(get(p, "device.events.groups[0].id"), "IOPortAlert");
    const std::vector<std::string> expected = {
        "/ISAPI/System/deviceinfo",       "/ISAPI/System/Video/inputs", "/ISAPI/Streaming/channels",
        "/ISAPI/PTZCtrl/channels",        "/ISAPI/System/IO",           "/ISAPI/System/capabilities",
        "/ISAPI/Event/capabilities",      "/ISAPI/Smart/capabilities",  "/ISAPI/WLAlarm/capabilities",
        "/ISAPI/Intelligent/capabilities"};
    EXPECT_EQ(requestPaths(), expected);
}

TEST_F(HikVisionLoader, ProfilesAndPortsByChannelCount)
{
    struct {
        const char *inputs; // null: the request fails
        const char *streams;
        int profiles;
        const char *profile0;
        int firstPort;
    } const cases[] = {
        {kOneInput, nullptr, 2, "Main", 1},
        {kTwoInputs, kTwoStreams, 3, "Main", 2},
        {nullptr, nullptr, -1, "(null)", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profiles);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/ISAPI/System/deviceinfo", 200, kDeviceInfo));
        if (c.inputs) {
            ASSERT_TRUE(peer->answer("/ISAPI/System/Video/inputs", 200, c.inputs));
        }
        if (c.streams) {
            ASSERT_TRUE(peer->answer("/ISAPI/Streaming/channels", 200, c.streams));
        }
        ASSERT_TRUE(peer->answer("/ISAPI/System/IO", 200, kIOPorts));
        DeviceProperties p;
        EXPECT_TRUE(load(&p));
        EXPECT_EQ(p.getInt("device.profiles.count", -1), c.profiles);
        EXPECT_EQ(get(p, "device.profiles[0].name"), c.profile0);
        EXPECT_EQ(get(p, ("device.channels[" + std::to_string(c.firstPort) + "].id").c_str()), "I1");
        EXPECT_EQ(p.getInt("device.channels.count", -1), c.firstPort + 3);
    }
}

namespace
{

// Whether an "--alias PATH=MOUNT" of the RTSP peer's options serves path.
bool served(const std::vector<std::string> &rtspPeerOptions, const std::string &path)
{
    return std::find_if(rtspPeerOptions.begin(), rtspPeerOptions.end(), [&](const std::string &option) {
               return option.rfind(path + "=", 0) == 0;
           }) != rtspPeerOptions.end();
}

} // namespace

// The fake camera of the play tests: two profiles per input, each with its
// size, encoding and input, whose RTSP paths the RTSP peer's options serve.
TEST_F(HikVisionLoader, TheFakeCameraGivesAMainAndASubProfilePerInputWithTheirSizes)
{
    struct {
        DeviceTest::HikVisionCameraShape shape;
        int profiles; // with "Main" and "Sub" after the streaming channels of a one-input camera
    } const cases[] = {
        {{}, 4},
        {{2, 2560, 1440, 704, 576, "H.265"}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shape.inputs);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(DeviceTest::addHikVisionCameraRoutes(*peer, c.shape));
        DeviceProperties p;
        ASSERT_TRUE(load(&p));
        EXPECT_EQ(p.getInt("device.channels.count", -1), c.shape.inputs);
        EXPECT_EQ(p.getInt("device.profiles.count", -1), c.profiles);
        const std::vector<std::string> options = DeviceTest::hikVisionRtspPeerOptions(c.shape.inputs);
        for (int input = 1; input <= c.shape.inputs; ++input) {
            for (int stream = 1; stream <= 2; ++stream) {
                SCOPED_TRACE(stream);
                const int index = (input - 1) * 2 + stream - 1;
                const auto key = [index](const char *rest) {
                    return "device.profiles[" + std::to_string(index) + "]" + rest;
                };
                const std::string id = DeviceTest::hikVisionChannelId(input, stream);
                EXPECT_EQ(get(p, key(".id").c_str()), id);
                EXPECT_EQ(get(p, key(".channel").c_str()), std::to_string(input));
                EXPECT_EQ(get(p, key(".videoencoder.encoding").c_str()), c.shape.encoding);
                EXPECT_EQ(get(p, key(".videoencoder.resolution").c_str()),
                          stream == 1 ? std::to_string(c.shape.mainWidth) + "x" + std::to_string(c.shape.mainHeight)
                                      : std::to_string(c.shape.subWidth) + "x" + std::to_string(c.shape.subHeight));
                EXPECT_FALSE(p.contains(key(".audioencoder.encoding").c_str()));

                // The profile played over RTSP asks for a path the RTSP peer serves.
                DeviceContext context;
                context.setType("video");
                context.setCodec(id.c_str());
                context.setAccessProtocol(3);
                const std::string path = textOf(camera->streamUrl(&context).path());
                EXPECT_TRUE(served(options, path)) << path;
            }
        }
        if (c.shape.inputs == 1) {
            EXPECT_EQ(get(p, "device.profiles[2].name"), "Main");
            EXPECT_EQ(get(p, "device.profiles[3].name"), "Sub");
        }
        for (const char *codec : {"1", "2", ""}) {
            DeviceContext context;
            context.setType("video");
            context.setCodec(codec);
            context.setAccessProtocol(3);
            EXPECT_TRUE(served(options, textOf(camera->streamUrl(&context).path()))) << codec;
        }
    }
}

TEST(HikVisionLoaderAnswers, VideoInputsOverviewOnlyWithAName)
{
    DeviceProperties p;
    HikVisionSystemVideoInputsHandler handler(&p);
    const std::string xml = "<videoinputchannellist><VIDEOINPUTCHANNEL><ID>1</ID></VIDEOINPUTCHANNEL>"
                            "<VideoInputChannel><id>2</id><name>B</name></VideoInputChannel></videoinputchannellist>";
    ASSERT_TRUE(parseHikVisionAnswer(xml.c_str(), static_cast<uint32_t>(xml.size()), &handler));
    EXPECT_EQ(p.getInt("device.channels.count", -1), 2);
    EXPECT_EQ(textOf(p.getString("device.channels.available")), "true");
    EXPECT_EQ(textOf(p.getString("device.channels[0].id")), "1");
    EXPECT_FALSE(p.contains("device.overview.channels[0].url"));
    EXPECT_EQ(textOf(p.getString("device.overview.channels[1].url")), "/ISAPI/Streaming/channels/1/picture");
    EXPECT_EQ(textOf(p.getString("device.channels[1].type")), "video");
}

namespace
{

class HikVisionIOOutputs : public HikVisionPeerTest
{
};

} // namespace

TEST_F(HikVisionIOOutputs, TriggerHighAndLow)
{
    struct {
        const char *channelId;
        bool activate;
        int duration;
        const char *path;
        const char *state;
    } const cases[] = {
        {"O2", true, 0, "/ISAPI/System/IO/outputs/2/trigger", "high"},
        {"O2", false, -5, "/ISAPI/System/IO/outputs/2/trigger", "low"},
        {"O17", true, 5000, "/ISAPI/System/IO/outputs/17/trigger", "high"},
        {"O", true, 0, "/ISAPI/System/IO/outputs//trigger", "high"},
        {"", false, 0, "/ISAPI/System/IO/outputs//trigger", "low"},
        // A port id cannot leave its segment.
        {"O../../../System/reboot", true, 0, "/ISAPI/System/IO/outputs/..%2F..%2F..%2FSystem%2Freboot/trigger", "high"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channelId);
        ASSERT_TRUE(peer->reset());
        const bool answered = std::string(c.path).find("//") == std::string::npos;
        ASSERT_TRUE(peer->answer(c.path, answered ? 200 : 404, "<ResponseStatus/>"));
        DeviceContext context;
        context.setType("ioport");
        if (*c.channelId)
            context.setChannelId(c.channelId);
        const bool result = c.activate ? camera->activateIOOutput(&context, c.duration)
                                       : camera->deactivateIOOutput(&context, c.duration);
        EXPECT_EQ(result, answered);
        const auto log = peer->log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, "PUT");
        EXPECT_EQ(log[0].path, c.path);
        EXPECT_EQ(log[0].body, std::string("<IOPortData xmlns=\"http://www.hikvision.com/ver20/XMLSchema\">"
                                           "<outputState>") +
                                   c.state + "</outputState></IOPortData>");
        EXPECT_NE(log[0].header("Content-Type"), "application/xml");
    }
    EXPECT_FALSE(camera->activateIOOutput(nullptr, 0));
}
