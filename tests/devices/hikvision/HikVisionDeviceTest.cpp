// HikVision device classes: their built-in descriptions, stream URLs and the
// ISAPI request against the fake device on 127.0.0.1.

#include "HikVisionPeerFixture.h"
#include "devices/hikvision/HikVisionCamera.h"
#include "devices/hikvision/HikVisionDefaults.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "devices/hikvision/HikVisionVideoEncoder.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "support/HttpPolicyFixture.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace TkDevice;
using HikVisionTest::textOf;

namespace
{

// The properties lines of the description: "key=value" per key, groups
// apart by one blank line after the three comment lines.
std::string expectedText(bool encoder)
{
    std::string t =
        std::string(39, '#') + "\n# HikVision camera default configuration\n" + std::string(39, '#') + "\n\n";
    t += "device.global.product.brand=HikVision\ndevice.global.webinterface.available=true\n"
         "device.global.webinterface.port=80\n\n";
    if (encoder) {
        t += "device.channels.available=true\ndevice.channels.count=16\n";
        for (int i = 0; i < 16; ++i)
            t += "device.channels[" + std::to_string(i) + "].id=" + std::to_string(i + 1) + "\ndevice.channels[" +
                 std::to_string(i) + "].name=Channel " + std::to_string(i + 1) + "\ndevice.channels[" +
                 std::to_string(i) + "].type=video\n";
        t += "\n";
    }
    t += "device.profiles.available=true\ndevice.profiles.count=2\ndevice.profiles[0].id=1\n"
         "device.profiles[0].name=Main\ndevice.profiles[1].id=2\ndevice.profiles[1].name=Sub\n\n";
    const char *names[] = {"rtsp", "http", "hikvision", "https"};
    const char *ports[] = {"554", "80", "8000", "443"};
    const int n = encoder ? 3 : 4;
    t += "device.streaming.networkprotocols.count=" + std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) {
        const std::string k = "device.streaming.networkprotocols[" + std::to_string(i) + "]";
        t += k + ".name=" + names[i] + "\n" + k + ".enabled=true\n" + k + ".port=" + ports[i] + "\n";
    }
    return t;
}

} // namespace

TEST(HikVisionDefaults, TextsAreExactAndLoadTheirKeys)
{
    uint32_t cameraLength = 0;
    uint32_t encoderLength = 0;
    const char *camera = hikVisionCameraDefaultText(&cameraLength);
    const char *encoder = hikVisionEncoderDefaultText(&encoderLength);
    EXPECT_EQ(cameraLength, 1019u);
    EXPECT_EQ(encoderLength, 2372u);
    EXPECT_EQ(std::string(camera, cameraLength), expectedText(false));
    EXPECT_EQ(std::string(encoder, encoderLength), expectedText(true));

    HikVisionCamera cam;
    DeviceProperties camProps;
    ASSERT_TRUE(cam.loadDefaultConfiguration(DeviceProperties::AllSections, &camProps));
    EXPECT_EQ(textOf(camProps.getString("device.global.product.brand")), "HikVision");
    EXPECT_EQ(camProps.getInt("device.streaming.networkprotocols.count", -1), 4);
    EXPECT_EQ(textOf(camProps.getString("device.streaming.networkprotocols[3].port")), "443");
    EXPECT_EQ(textOf(camProps.getString("device.profiles[1].name")), "Sub");
    for (const auto &entry : camProps)
        EXPECT_NE(textOf(entry.first).rfind("device.channels", 0), 0u) << textOf(entry.first);

    HikVisionVideoEncoder enc;
    DeviceProperties encProps;
    ASSERT_TRUE(enc.loadDefaultConfiguration(DeviceProperties::AllSections, &encProps));
    EXPECT_EQ(encProps.getInt("device.channels.count", -1), 16);
    for (int i = 0; i < 16; ++i) {
        const std::string k = "device.channels[" + std::to_string(i) + "]";
        EXPECT_EQ(encProps.getInt(TkCore::String((k + ".id").c_str()), -1), i + 1);
        EXPECT_EQ(textOf(encProps.getString(TkCore::String((k + ".name").c_str()))),
                  "Channel " + std::to_string(i + 1));
        EXPECT_EQ(textOf(encProps.getString(TkCore::String((k + ".type").c_str()))), "video");
    }
    EXPECT_EQ(encProps.getInt("device.streaming.networkprotocols.count", -1), 3);
    EXPECT_FALSE(encProps.contains("device.streaming.networkprotocols[3].name"));
}

TEST(HikVisionDevices, FactoryMakesBothClassesWithTheirProtocol)
{
    registerDeviceClasses();
    DeviceFactory::initialize(DeviceFactory::instance());
    constexpr uint32_t kHikVisionProduct = 109u << 20; // brand 109, no model
    struct {
        Device *(*create)(uint32_t);
        int encoderFlag;
    } const cases[] = {{DeviceFactory::createCamera, 0}, {DeviceFactory::createVideoEncoder, 1}};
    for (const auto &c : cases) {
        std::unique_ptr<Device> device(c.create(kHikVisionProduct));
        ASSERT_NE(device, nullptr);
        EXPECT_STREQ(device->brandName(), "HikVision");
        auto *protocol = dynamic_cast<HikVisionProtocol *>(device->deviceProtocol());
        ASSERT_NE(protocol, nullptr);
        EXPECT_EQ(protocol->videoEncoderFlag(), c.encoderFlag);
        EXPECT_EQ(protocol->device(), device.get());
        std::unique_ptr<Device> copy(device->clone());
        EXPECT_STREQ(copy->brandName(), "HikVision");
        auto *copyProtocol = dynamic_cast<HikVisionProtocol *>(copy->deviceProtocol());
        ASSERT_NE(copyProtocol, nullptr);
        EXPECT_EQ(copyProtocol->device(), copy.get());
    }
    DeviceFactory::dispose(DeviceFactory::instance());
    DeviceClassRegistry::clear();
}

// A streaming channel's identifier says which stream of its input it is; the one-input camera's "Main" and
// "Sub" profiles and any other identifier say nothing, and no other brand tells.
TEST(HikVisionDevices, AStreamingChannelsIdentifierSaysWhichStreamItIs)
{
    const struct {
        const char *id; // null: no identifier
        int stream;
    } cases[] = {
        {"101", Device::ProfileStreamMain},    {"102", Device::ProfileStreamSub},
        {"103", Device::ProfileStreamThird},   {"201", Device::ProfileStreamMain},
        {"1602", Device::ProfileStreamSub},    {"104", Device::ProfileStreamUnknown},
        {"100", Device::ProfileStreamUnknown}, {"1", Device::ProfileStreamUnknown},
        {"2", Device::ProfileStreamUnknown},   {"main", Device::ProfileStreamUnknown},
        {"", Device::ProfileStreamUnknown},    {nullptr, Device::ProfileStreamUnknown},
    };
    HikVisionCamera camera;
    HikVisionVideoEncoder encoder;
    registerDeviceClasses();
    DeviceFactory::initialize(DeviceFactory::instance());
    std::unique_ptr<Device> other(DeviceFactory::createCamera(0x7D00000));
    ASSERT_NE(other, nullptr);
    for (const auto &c : cases) {
        const DeviceProfile profile(c.id ? TkCore::String(c.id) : TkCore::String());
        EXPECT_EQ(camera.profileStream(profile), c.stream) << (c.id ? c.id : "null");
        EXPECT_EQ(encoder.profileStream(profile), c.stream) << (c.id ? c.id : "null");
        EXPECT_EQ(other->profileStream(profile), Device::ProfileStreamUnknown) << (c.id ? c.id : "null");
    }
    DeviceFactory::dispose(DeviceFactory::instance());
    DeviceClassRegistry::clear();
}

TEST(HikVisionStreamUrls, CameraPathFollowsContext)
{
    struct {
        const char *type;
        const char *codec; // null: no codec text
        int contextAccess;
        int deviceAccess;
        const char *scheme;
        const char *path;
    } const cases[] = {
        {"video", "101", 3, -1, nullptr, "/Streaming/channels/101"},
        {"video", "101", 1, -1, nullptr, "/Streaming/channels/101/preview"},
        {"video", "101", 2, -1, nullptr, "/Streaming/channels/101/preview"},
        {"video", nullptr, 3, -1, nullptr, "/Streaming/channels/1"},
        {"video", "", 1, -1, nullptr, "/Streaming/channels/1/preview"},
        {"video", "101", -1, -1, nullptr, ""},
        {"video", "101", 0, -1, nullptr, ""},
        {"video", "101", 4, -1, nullptr, ""},
        {"audio", "102", 3, -1, nullptr, "/Streaming/channels/102"},
        {"event", nullptr, -1, 2, "https", "/ISAPI/Event/notification/alertStream"},
        {"event", nullptr, -1, 1, "http", "/ISAPI/Event/notification/alertStream"},
        {"event", nullptr, -1, 3, "http", "/ISAPI/Event/notification/alertStream"},
        {"event", nullptr, -1, -1, "http", "/ISAPI/Event/notification/alertStream"},
        // Ids are one path segment whatever they hold.
        {"video", "1/../../System/reboot", 3, -1, nullptr, "/Streaming/channels/1%2F..%2F..%2FSystem%2Freboot"},
        {"video", "..", 1, -1, nullptr, "/Streaming/channels/%2E%2E/preview"},
        {"video", "a b?c#d", 3, -1, nullptr, "/Streaming/channels/a%20b%3Fc%23d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.codec ? c.codec : "(null)") + " " +
                     std::to_string(c.contextAccess) + " " + std::to_string(c.deviceAccess));
        HikVisionCamera camera;
        camera.setAccessHostname("127.0.0.1");
        camera.setAccessPort(8080);
        camera.setAccessProtocol(c.deviceAccess);
        DeviceContext context;
        context.setType(c.type);
        if (c.codec)
            context.setCodec(c.codec);
        context.setAccessProtocol(c.contextAccess);
        const TkCore::StreamUrl url = camera.streamUrl(&context);
        EXPECT_EQ(textOf(url.path()), c.path);
        EXPECT_EQ(textOf(url.host()), "127.0.0.1");
        if (c.scheme) {
            EXPECT_EQ(textOf(url.scheme()), c.scheme);
        }
    }
    HikVisionCamera camera;
    EXPECT_TRUE(camera.streamUrl(nullptr).host().isEmpty());
}

TEST(HikVisionStreamUrls, EncoderOnlyForVideo)
{
    struct {
        const char *type;
        const char *codec;
        const char *path; // null: empty URL
    } const cases[] = {
        {"video", nullptr, "/ISAPI/Streaming/channels/1"},
        {"video", "2", "/ISAPI/Streaming/channels/2"},
        {"audio", "2", nullptr},
        {"ioport", "2", nullptr},
        {"event", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.codec ? c.codec : "(null)"));
        HikVisionVideoEncoder encoder;
        encoder.setAccessHostname("127.0.0.1");
        encoder.setAccessPort(8080);
        DeviceContext context;
        context.setType(c.type);
        if (c.codec)
            context.setCodec(c.codec);
        context.setAccessProtocol(3);
        const TkCore::StreamUrl url = encoder.streamUrl(&context);
        if (!c.path) {
            EXPECT_TRUE(url.host().isEmpty());
            EXPECT_TRUE(url.path().isEmpty());
        } else {
            EXPECT_EQ(textOf(url.path()), c.path);
            EXPECT_EQ(textOf(url.host()), "127.0.0.1");
        }
    }
    HikVisionVideoEncoder encoder;
    encoder.setAccessHostname("127.0.0.1");
    EXPECT_TRUE(encoder.streamUrl(nullptr).host().isEmpty());
}

TEST(HikVisionPathSegment, OrdinaryIdsStayAndOthersAreOneSegment)
{
    const std::pair<const char *, const char *> cases[] = {
        {"101", "101"},         {"preset_1-a.b~", "preset_1-a.b~"},
        {"a b", "a%20b"},       {"a+b", "a%2Bb"},
        {"../x", "..%2Fx"},     {".", "%2E"},
        {"..", "%2E%2E"},       {"<&>", "%3C%26%3E"},
        {"\xc3\xa9", "%C3%A9"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textOf(HikVisionProtocol::pathSegment(c.first)), c.second) << c.first;
}

namespace
{

// Stops through the virtual start: the recorded arguments show the path taken.
class RecordingHikVisionProtocol : public HikVisionProtocol
{
public:
    using HikVisionProtocol::HikVisionProtocol;
    bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom) override
    {
        ++calls;
        lastContext = context;
        args[0] = pan;
        args[1] = tilt;
        args[2] = zoom;
        return result;
    }
    int calls = 0;
    const DeviceContext *lastContext = nullptr;
    int args[3] = {-1, -1, -1};
    bool result = true;
};

} // namespace

TEST(HikVisionPtzStop, ContinuousStopIsStartWithZeroSpeeds)
{
    HikVisionCamera camera;
    RecordingHikVisionProtocol protocol(&camera, 0);
    DeviceContext context;
    for (bool result : {true, false}) {
        protocol.result = result;
        EXPECT_EQ(protocol.ptzContinuousStop(&context), result);
    }
    EXPECT_EQ(protocol.calls, 2);
    EXPECT_EQ(protocol.lastContext, &context);
    EXPECT_EQ(protocol.args[0], 0);
    EXPECT_EQ(protocol.args[1], 0);
    EXPECT_EQ(protocol.args[2], 0);
}

namespace
{

class HikVisionRequest : public HikVisionTest::HikVisionPeerTest
{
protected:
    TkCore::Url urlOf(const char *path) const
    {
        TkCore::Url url;
        url.setScheme("http");
        url.setHost("127.0.0.1");
        url.setPort(peer->port());
        url.setPath(path);
        return url;
    }
    HikVisionProtocol *protocol() { return dynamic_cast<HikVisionProtocol *>(camera->deviceProtocol()); }
};

} // namespace

TEST_F(HikVisionRequest, ContentTypeOnlyWithABodyAndAnswersOnEveryStatus)
{
    ASSERT_NE(protocol(), nullptr);
    ASSERT_TRUE(peer->answer("/ISAPI/ok", 200, "<ok/>"));
    ASSERT_TRUE(peer->answer("/ISAPI/denied", 401, "<denied/>"));
    ASSERT_TRUE(peer->answer("/ISAPI/missing", 404, "<missing/>"));
    const std::string body = "<PTZData><pan>10</pan></PTZData>";
    struct {
        const char *path;
        int method;
        const char *body;
        bool result;
        const char *answer;
        const char *methodName;
    } const cases[] = {
        {"/ISAPI/ok", TkCore::HttpRequest::MethodGet, nullptr, true, "<ok/>", "GET"},
        {"/ISAPI/ok", TkCore::HttpRequest::MethodPut, body.c_str(), true, "<ok/>", "PUT"},
        {"/ISAPI/ok", TkCore::HttpRequest::MethodDelete, nullptr, true, "<ok/>", "DELETE"},
        {"/ISAPI/denied", TkCore::HttpRequest::MethodGet, nullptr, false, "<denied/>", "GET"},
        {"/ISAPI/missing", TkCore::HttpRequest::MethodPost, body.c_str(), false, "<missing/>", "POST"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.methodName) + " " + c.path);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/ISAPI/ok", 200, "<ok/>"));
        ASSERT_TRUE(peer->answer("/ISAPI/denied", 401, "<denied/>"));
        ASSERT_TRUE(peer->answer("/ISAPI/missing", 404, "<missing/>"));
        char *answer = nullptr;
        EXPECT_EQ(protocol()->executeIsapiRequest(urlOf(c.path), &answer, c.method, c.body,
                                                  c.body ? static_cast<int>(std::strlen(c.body)) : 0),
                  c.result);
        ASSERT_NE(answer, nullptr);
        EXPECT_STREQ(answer, c.answer);
        std::free(answer);
        // A 401 may be asked again with credentials: every attempt is alike.
        const auto requests = peer->requestsTo(c.path);
        ASSERT_FALSE(requests.empty());
        for (const auto &request : requests) {
            EXPECT_EQ(request.method, c.methodName);
            if (c.body) {
                EXPECT_EQ(request.header("Content-Type"), "application/xml");
                EXPECT_EQ(request.body, c.body);
            } else {
                EXPECT_FALSE(request.hasHeader("Content-Type"));
                EXPECT_TRUE(request.body.empty());
            }
        }
    }
}
