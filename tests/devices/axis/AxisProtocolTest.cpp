// Axis protocol operations: IO outputs, media clips, audio formats, the
// transmission request (sent by the HTTP audio sender), event contexts and
// readers.

#include "AxisPeerFixture.h"
#include "acquisition/audio/LibCURLAudioOutputModule.h"
#include "devices/axis/AxisEvents.h"
#include "devices/axis/AxisLimits.h"
#include "media/types/AudioParameters.h"
#include "media/types/FrameBuffer.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace TkDevice;
using namespace AxisTest;

class AxisProtocolOperations : public AxisPeerTest
{
protected:
    // The protocol object belongs to the camera, which the fixture builds anew for each test, so
    // the pointer is neither deleted nor kept. It is null if the camera's protocol is of another
    // type.
    AxisProtocol *protocol() { return dynamic_cast<AxisProtocol *>(camera->deviceProtocol()); }
};

TEST_F(AxisProtocolOperations, IOOutputActionsAndMediaClips)
{
    // In the action value "/" switches the output on and "%5C", an encoded backslash, switches it
    // off. A positive duration adds the time and the opposite sign: channel 2 on for 3000 gives
    // 2:/3000%5C, channel 1 off for 500 gives 1:%5C500/. Zero or a negative duration leaves the
    // second half out. A channel that is not a number is sent as -1, and without a context the
    // request goes out with no query at all.
    const struct {
        const char *what;
        const char *channel; // null: no context
        bool activate;
        int duration;
        const char *query;
    } cases[] = {
        {"activate", "2", true, 0, "action=2:/"},
        {"activate for a while", "2", true, 3000, "action=2:/3000%5C"},
        {"deactivate", "1", false, 0, "action=1:%5C"},
        {"deactivate for a while", "1", false, 500, "action=1:%5C500/"},
        {"negative duration", "3", true, -1, "action=3:/"},
        {"channel that is not a number", "out", false, 0, "action=-1:%5C"},
        {"no context", nullptr, true, 10, ""},
    };
    ASSERT_TRUE(serve("/axis-cgi/io/port.cgi", 200));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the log, so requests() below holds just this case's request; the route is then
        // served again.
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(serve("/axis-cgi/io/port.cgi", 200));
        DeviceContext context;
        if (c.channel)
            context.setChannelId(c.channel);
        const DeviceContext *x = c.channel ? &context : nullptr;
        EXPECT_TRUE(c.activate ? protocol()->activateIOOutput(x, c.duration)
                               : protocol()->deactivateIOOutput(x, c.duration));
        // An empty query in the table means that no "?" is expected either. The Digest challenge
        // is filtered out by requests(), which is why one entry is enough.
        EXPECT_EQ(requests(), std::vector<std::string>{"/axis-cgi/io/port.cgi" +
                                                       (*c.query ? "?" + std::string(c.query) : std::string())});
    }
    EXPECT_EQ(textOf(AxisProtocol::ioActionValue(7, true, 5)), "7:/5%5C"); // three characters, not a backslash

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(serve("/axis-cgi/io/port.cgi", 204));
    DeviceContext context;
    context.setChannelId("1");
    // 204 counts as a failure here, unlike the preset and guard tour commands, which take it as
    // success.
    EXPECT_FALSE(protocol()->activateIOOutput(&context, 0)) << "200 only";

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(serve("/axis-cgi/mediaclip.cgi", 200));
    EXPECT_TRUE(protocol()->playAudioPreset(nullptr, IAudioPreset(TkCore::String("3"))));
    EXPECT_EQ(requests(), std::vector<std::string>{"/axis-cgi/mediaclip.cgi?action=play&clip=3"});
    // No reset in between: the later route for the same path replaces the 200 one. This call also
    // goes through the camera instead of straight to the protocol.
    ASSERT_TRUE(serve("/axis-cgi/mediaclip.cgi", 404));
    EXPECT_FALSE(camera->playAudioPreset(nullptr, IAudioPreset(TkCore::String("4"))));
}

// Needs no peer: the requests are built and inspected but not sent, so the host name does not have
// to resolve.
TEST(AxisProtocol, AudioFormatsAndTheTransmissionRequest)
{
    AxisCamera camera(0);
    camera.setAccessHostname("cam.example");
    AxisProtocol protocol(&camera, AxisProtocol::KindSpeaker);
    // The caller owns the returned list. An unsupported format gives a null pointer and not an
    // empty list, as the last check of this group shows.
    std::unique_ptr<TkCore::Vector<TkAudio::AudioParameters>> pcmu(protocol.audioOutputParameters(nullptr, 458752));
    ASSERT_NE(pcmu, nullptr);
    ASSERT_EQ(pcmu->count(), 1u);
    EXPECT_EQ(pcmu->at(0).format(), 0);
    EXPECT_EQ(pcmu->at(0).bitRate(), 64000);
    EXPECT_EQ(pcmu->at(0).sampleRate(), 8000);
    EXPECT_EQ(pcmu->at(0).channelCount(), 1);
    std::unique_ptr<TkCore::Vector<TkAudio::AudioParameters>> g726(protocol.audioOutputParameters(nullptr, 4522016));
    ASSERT_NE(g726, nullptr);
    // This entry carries a bit rate but no format, so hasFormat() has to be asked before format()
    // is relied on.
    EXPECT_FALSE(g726->at(0).hasFormat());
    EXPECT_EQ(g726->at(0).bitRate(), 32000);
    EXPECT_EQ(protocol.audioOutputParameters(nullptr, 393216), nullptr); // audio/pcma

    // A format without a content type still yields a request: 393216 has no output parameters
    // above, yet sendAudioOutput builds the same POST target for it and just leaves the
    // Content-Type header out.
    const struct {
        int format;
        const char *contentType; // null: none
    } requests[] = {{458752, "audio/basic"}, {4522016, "audio/G726-32"}, {393216, nullptr}};
    for (const auto &r : requests) {
        SCOPED_TRACE(r.format);
        std::unique_ptr<IAudioRequest> request(protocol.sendAudioOutput(nullptr, r.format));
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->mode(), IAudioRequest::ModeContinuous);
        EXPECT_EQ(request->request().method(), 1);
        EXPECT_EQ(textOf(request->request().url().toString()), "http://cam.example/axis-cgi/audio/transmit.cgi");
        EXPECT_EQ(textOf(request->request().headers().value("Connection")), "Keep-Alive");
        const TkCore::String type = request->request().headers().value("Content-Type");
        if (r.contentType)
            EXPECT_EQ(textOf(type), r.contentType);
        else
            EXPECT_TRUE(type.isEmpty());
        // The audio goes out as one raw body, so there is no header to put before each piece.
        EXPECT_TRUE(request->partHeader().isEmpty());
    }
}

TEST(AxisProtocol, EventContextsAndReaders)
{
    AxisCamera camera(0);
    std::unique_ptr<DeviceContext> context(
        camera.deviceProtocol()->createEventContext(DeviceEventType::ShockDetection));
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->eventTypes().size(), 1u);
    EXPECT_TRUE(context->eventTypes().contains(DeviceEventType::ShockDetection));

    // The event group id selects the provider without regard to case. Group ids other than the two
    // special ones fall back to 100, and so does a missing context.
    const struct {
        const char *group; // null: no context
        int provider;
    } readers[] = {{"AxisPerimeterDefender", 1000}, {"axisperimeterdefender", 1000},
                   {"SAFEZONEEDGE", 1001},          {"Axis", 100},
                   {"PortMonitoring", 100},         {nullptr, 100}};
    for (const auto &r : readers) {
        DeviceContext c;
        if (r.group)
            c.setEventGroupId(r.group);
        std::unique_ptr<IDeviceEventStreamHandler> handler(camera.createEventStreamHandler(r.group ? &c : nullptr));
        // Borrowed from handler, which keeps ownership until the end of the round.
        auto *axis = dynamic_cast<AxisDeviceEventHandler *>(handler.get());
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->provider(), r.provider) << (r.group ? r.group : "no context");
    }
}

TEST_F(AxisProtocolOperations, TransmitIsOnePostWithARawBody)
{
    // Written without "auth", so no challenge comes first and exactly one POST is expected in the
    // log.
    ASSERT_TRUE(peer->route("{\"path\":\"/axis-cgi/audio/transmit.cgi\",\"method\":\"POST\",\"status\":200}"));
    IAudioRequest *request = camera->sendAudioOutput(nullptr, AxisAudio::FormatPcmu);
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(peer->log().empty()) << "building the request sends nothing";
    LibCURLAudioOutputModule module(nullptr);
    std::unique_ptr<LibCURLAudioOutputModuleContext> sender(
        static_cast<LibCURLAudioOutputModuleContext *>(module.createContext(new IAudioOutputModuleParams(request))));
    ASSERT_NE(sender, nullptr);
    // Different lengths and fill bytes make a lost, swapped or repeated buffer visible in the
    // joined body.
    const std::string payloads[] = {std::string(160, '\x7f'), std::string(320, '\x11')};
    for (const std::string &payload : payloads) {
        FrameBuffer buffer(DataType::audio(DataType::AudioPCMU), int32_t(payload.size()));
        buffer.append(payload.data(), payload.size());
        ASSERT_TRUE(sender->sendBuffer(&buffer));
    }
    // The body has no end of its own: the device reads it until the sender stops.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Stopping ends the open POST, which lets the peer finish reading it.
    sender->stop();
    std::vector<DeviceTest::LoggedRequest> posts;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The peer logs the request on its own time, so the log is polled for up to ten seconds. The
    // loop leaves early once there is a single POST with the full 160 + 320 = 480 bytes; after a
    // timeout the assertions below report what did arrive.
    while (std::chrono::steady_clock::now() < end) {
        posts = peer->requestsTo("/axis-cgi/audio/transmit.cgi");
        if (posts.size() == 1 && posts[0].body.size() >= 480)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(posts.size(), 1u);
    const DeviceTest::LoggedRequest &post = posts[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.query, "");
    EXPECT_EQ(post.header("Content-Type"), "audio/basic");
    EXPECT_EQ(post.header("Connection"), "Keep-Alive");
    // The body equals the two payloads end to end: nothing is put before, between or after them.
    EXPECT_EQ(post.body, payloads[0] + payloads[1]);
    EXPECT_TRUE(post.parts.empty());
}
