// End to end: the event stream read through the feeder, the server reached
// under the HTTP security policy, and live video from a server created by
// category, described by the server and acquired by an acquisition thread.

#include "ServerPeerFixture.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "devices/server/ModelController.h"
#include "support/Certificates.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/EventStreamFeeder.h"
#include "support/media/MediaClips.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <fstream>

using namespace ServerTest;

namespace
{

class ServerStreams : public ServerPeerTest
{
};

} // namespace

TEST_F(ServerStreams, EventStreamPartsBecomeEventsInOrderAndABrokenPartIsRefused)
{
    TkDevice::DeviceContext context;
    context.setType("event");
    std::unique_ptr<TkDevice::IDeviceEventStreamHandler> handler(server->createEventStreamHandler(&context));
    ASSERT_NE(handler, nullptr);
    DeviceTest::EventStreamFeeder feeder(handler.get());
    feeder.start(server->streamUrl(&context));
    ASSERT_TRUE(feeder.waitForParts(5, 10000)) << feeder.parts().size() << " parts";
    feeder.stop();

    const auto parts = feeder.parts();
    const std::pair<const char *, bool> expectedParts[] = {
        {"XML", true}, {"XML", true}, {"XML", false}, {"JSON", false}, {"XML", true}};
    ASSERT_EQ(parts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(parts[i].kind, expectedParts[i].first) << i;
        EXPECT_EQ(parts[i].accepted, expectedParts[i].second) << i;
    }
    const auto events = feeder.events();
    const std::pair<const char *, const char *> expectedEvents[] = {
        {"motiondetection", "11"}, {"linecrossing", "12"}, {"intrusion", ""}, {"digitalinputactivating", "30"}};
    ASSERT_EQ(events.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].type(), TkDevice::DeviceEventType::fromName(expectedEvents[i].first)) << i;
        EXPECT_EQ(textOf(events[i].channelId()), expectedEvents[i].second) << i;
    }
    EXPECT_EQ(events[0].time().seconds(), 1600000000);
    EXPECT_EQ(events[0].step(), 1);
    EXPECT_EQ(textOf(events[3].overviewData()), "in1");
    const auto requests = peer->requestsTo("/stream/events");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "") << "the event stream carries no query";
}

// The device's requests take the server's entry of the security policy.
class ServerPolicy : public AcqTest::ModuleConnectorTest
{
protected:
    static bool loads(TkDevice::Server &server)
    {
        TkDevice::DeviceProperties properties;
        TkDevice::DevicePropertiesLoadOptions options(TkDevice::DeviceProperties::AllSections, 0);
        return server.loadPropertiesFromDevice(&properties, options) &&
               properties.value("device.channels.count") == "2";
    }
};

TEST_F(ServerPolicy, SelfSignedServerIsReachedOnlyThroughItsKeyPin)
{
    TvTest::TempDir dir;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "server"));
    DeviceTest::DevicePeer peer;
    DeviceTest::DevicePeer::Options options;
    options.certificate = dir.file("server.pem");
    options.key = dir.file("server.key");
    options.fixtures = {"recording_server.json"};
    ASSERT_TRUE(peer.start(options));
    TkDevice::Server server;
    server.setAccessProtocol(IAccessProtocol::Https);
    server.setAccessHostname("127.0.0.1");
    server.setAccessPort(peer.port());

    EXPECT_FALSE(loads(server)) << "an unknown certificate is refused";
    EXPECT_TRUE(peer.log().empty() || peer.requestsTo("/service/list_streams").empty());

    const std::string pin = TvTest::publicKeyPin(dir.file("server.pem"));
    ASSERT_FALSE(pin.empty());
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey("127.0.0.1", peer.port(), pin.c_str()));
    EXPECT_TRUE(loads(server));
    EXPECT_EQ(peer.requestsTo("/service/list_streams").size(), 1u);
}

TEST_F(ServerPolicy, BasicOnlyServerOnPlainHttpNeedsTheAllowance)
{
    const char *user = "operator";
    DeviceTest::DevicePeer peer;
    DeviceTest::DevicePeer::Options options;
    options.user = user;
    options.password = TvTest::Secrets::DevicePassword;
    ASSERT_TRUE(peer.start(options));
    ASSERT_TRUE(peer.route("{\"path\":\"/service/device/door_control\",\"auth\":\"basic\",\"body\":\"ok\"}"));
    ASSERT_TRUE(peer.route("{\"path\":\"/service/device/ioport_control\",\"auth\":\"digest\",\"body\":\"ok\"}"));
    TkDevice::Server server;
    server.setAccessHostname("127.0.0.1");
    server.setAccessPort(peer.port());
    server.setAccessUsername(user);
    server.setAccessPassword(TvTest::Secrets::DevicePassword);
    TkDevice::DeviceContext context;
    context.setChannelId("21");

    EXPECT_TRUE(server.activateIOOutput(&context, 100)) << "other methods need no allowance";
    EXPECT_FALSE(server.doorAccess(&context)) << "no Basic credentials in clear without the allowance";
    for (const auto &request : peer.requestsTo("/service/device/door_control"))
        EXPECT_NE(request.header("Authorization").rfind("Basic ", 0), 0u) << request.header("Authorization");

    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port(), true));
    EXPECT_TRUE(server.doorAccess(&context));
}

TEST_F(ServerStreams, MainRoadLiveVideoFromAServerCreatedByCategory)
{
    // JPEGs made now, served as the server's multipart stream with its per-frame headers.
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("320x240", 10));
    ASSERT_GE(pictures.size(), 10u);
    TvTest::TempDir dir;
    std::string parts;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string file = dir.file("frame" + std::to_string(i) + ".jpg");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
        parts += std::string(i ? "," : "") + "{\"headers\":{\"Content-Type\":\"image/jpeg\",\"X-FrameTime\":" +
                 "\"%FRAMETIME%\"},\"body_file\":" + DeviceTest::DevicePeer::quoted(file) + ",\"delay_ms\":40}";
    }
    ASSERT_TRUE(peer->route("{\"path\":\"/stream/video.mjpeg\",\"multipart\":{\"boundary\":\"videoframe\","
                            "\"repeat\":true,\"parts\":[" +
                            parts + "]}}"));

    ModelController::setSupportedFormats({"jpeg"}, {});
    const QSharedPointer<TkDevice::Device> device = ModelController::createDevice(ModelController::CategoryServer, 0);
    ModelController::setSupportedFormats({}, {});
    ASSERT_FALSE(device.isNull());
    device->setAccessHostname("127.0.0.1");
    device->setAccessPort(peer->port());
    ASSERT_TRUE(device->loadProperties(
        TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0), false));
    const TkDevice::DeviceProperties loaded = device->properties();
    EXPECT_EQ(textOf(loaded.value("device.properties.loaded")), "true");
    EXPECT_EQ(textOf(loaded.value("device.channels[0].id")), "11");

    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setChannelId(loaded.value("device.channels[0].id"));
    auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
    const bool got = AcqTest::playUntilMediaFrames(device, context, 41, QStringLiteral("server"), listener, 15);
    ASSERT_TRUE(got) << listener->mediaCount() << " frames";
    for (const AcqTest::Received &frame : listener->frames())
        if (frame.status == Frame::StatusValid) {
            EXPECT_EQ(frame.identifier, StreamIdentifier(41, 1));
            EXPECT_FALSE(frame.frameTime.isNull());
        }
    const auto requests = peer->requestsTo("/stream/video.mjpeg");
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "id=11&supported_video_format=jpeg;");
}
