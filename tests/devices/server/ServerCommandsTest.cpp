// PTZ, guard-tour, door, IO, audio and program commands as the fake server sees them.

#include "ServerPeerFixture.h"
#include "acquisition/audio/LibCURLAudioOutputModule.h"
#include "devices/model/AudioFormats.h"
#include "devices/server/ServerProtocol.h"
#include "media/types/AudioParameters.h"
#include "media/types/FrameBuffer.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace ServerTest;
using TkDevice::DeviceContext;

namespace
{

class ServerCommands : public ServerPeerTest
{
protected:
    TkDevice::ServerProtocol *protocol() { return dynamic_cast<TkDevice::ServerProtocol *>(server->deviceProtocol()); }
    DeviceContext context(const char *channel)
    {
        DeviceContext c;
        c.setChannelId(channel);
        return c;
    }
};

struct CommandCase {
    const char *name;
    std::function<bool(TkDevice::Server &, TkDevice::ServerProtocol &, const DeviceContext &)> run;
    const char *expected; // "path?query"
};

} // namespace

TEST_F(ServerCommands, PtzAndGuardTourQueries)
{
    const CommandCase cases[] = {
        {"Move", [](auto &s, auto &, const auto &c) { return s.ptzMove(&c, 0.25f, -0.5f); },
         "/service/ptz_control?id=11&action=move&x=0.25&y=-0.5"},
        {"MoveRelative", [](auto &s, auto &, const auto &c) { return s.ptzMoveRelative(&c, 3, -2, 0); },
         "/service/ptz_control?id=11&action=move_rel&p=3&t=-2&z=0"},
        {"AreaZoomSixDigits",
         [](auto &s, auto &, const auto &c) { return s.ptzAreaZoom(&c, 0.1234567f, 0.00001f, 0.5f, 1.0f); },
         "/service/ptz_control?id=11&action=move_area&x1=0.123457&y1=1e-05&x2=0.5&y2=1"},
        {"ContinuousZeroSpeeds", [](auto &s, auto &, const auto &c) { return s.ptzContinuousStart(&c, 0, 0, 0); },
         "/service/ptz_control?id=11&action=move_continuous_start&p_speed=0&t_speed=0&z_speed=0"},
        {"ContinuousStop", [](auto &s, auto &, const auto &c) { return s.ptzContinuousStop(&c); },
         "/service/ptz_control?id=11&action=move_continuous_stop"},
        {"GotoEmptyPresetHasNoName", [](auto &s, auto &, const auto &c) { return s.ptzGotoPreset(&c, ""); },
         "/service/ptz_control?id=11&action=move_preset"},
        {"PresetNameEncodedOnce", [](auto &s, auto &, const auto &c) { return s.ptzGotoPreset(&c, "Gate 2"); },
         "/service/ptz_control?id=11&action=move_preset&name=Gate+2"},
        {"PresetNameUtf8", [](auto &s, auto &, const auto &c) { return s.ptzSavePreset(&c, "\xC3\xA9&x"); },
         "/service/ptz_control?id=11&action=save_preset&name=%c3%a9%26x"},
        {"DeletePreset", [](auto &s, auto &, const auto &c) { return s.ptzDeletePreset(&c, "a%b"); },
         "/service/ptz_control?id=11&action=del_preset&name=a%25b"},
        {"StartGuardTour", [](auto &s, auto &, const auto &c) { return s.startGuardTour(&c, "Night"); },
         "/service/guard_tour_control?id=11&action=start&name=Night"},
        {"StopGuardTour", [](auto &s, auto &, const auto &c) { return s.stopGuardTour(&c, ""); },
         "/service/guard_tour_control?id=11&action=stop"},
    };
    const DeviceContext c = context("11");
    for (const CommandCase &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(peer->reset());
        EXPECT_TRUE(row.run(*server, *protocol(), c));
        EXPECT_EQ(requestLines(), std::vector<std::string>{row.expected});
        EXPECT_FALSE(peer->log().at(0).hasHeader("X-Server-APIMethodVersion"));
    }

    ASSERT_TRUE(peer->reset());
    const DeviceContext empty;
    EXPECT_TRUE(server->ptzContinuousStop(&empty));
    EXPECT_EQ(requestLines(), std::vector<std::string>{"/service/ptz_control?id&action=move_continuous_stop"});
    for (int status : {204, 302, 500}) {
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/service/ptz_control", status, "", "text/plain"));
        EXPECT_FALSE(server->ptzContinuousStop(&c)) << status;
    }
}

TEST_F(ServerCommands, DoorIoAudioPresetAndProgramQueries)
{
    const CommandCase cases[] = {
        {"DoorAccess", [](auto &, auto &p, const auto &c) { return p.doorAccess(&c); },
         "/service/device/door_control?id=21&action=access"},
        {"DoorLock", [](auto &, auto &p, const auto &c) { return p.doorLock(&c); },
         "/service/device/door_control?id=21&action=lock"},
        {"DoorUnlock", [](auto &, auto &p, const auto &c) { return p.doorUnlock(&c); },
         "/service/device/door_control?id=21&action=unlock"},
        {"ActivateWithDuration", [](auto &, auto &p, const auto &c) { return p.activateIOOutput(&c, 5000); },
         "/service/device/ioport_control?id=21&action=activate&duration=5000"},
        {"ActivateNegativeDurationOmitted", [](auto &, auto &p, const auto &c) { return p.activateIOOutput(&c, -1); },
         "/service/device/ioport_control?id=21&action=activate"},
        {"DeactivateZeroDurationSent", [](auto &, auto &p, const auto &c) { return p.deactivateIOOutput(&c, 0); },
         "/service/device/ioport_control?id=21&action=deactivate&duration=0"},
        {"AudioPresetIdEncoded",
         [](auto &, auto &p, const auto &c) { return p.playAudioPreset(&c, TkDevice::IAudioPreset("Chime 1")); },
         "/service/audio_control?id=21&action=play_preset&name=Chime+1"},
        {"AudioPresetWithoutId",
         [](auto &, auto &p, const auto &c) { return p.playAudioPreset(&c, TkDevice::IAudioPreset("")); },
         "/service/audio_control?id=21&action=play_preset"},
        {"TriggerProgram", [](auto &, auto &p, const auto &) { return p.triggerProgram("12"); },
         "/service/program/trigger?id=12"},
        {"ProgramIdCannotSplitTheQuery", [](auto &, auto &p, const auto &) { return p.activateProgram("12&x=1"); },
         "/service/program/change_activation_state?id=12%26x=1&action=activate"},
        {"DeactivateProgram", [](auto &, auto &p, const auto &) { return p.deactivateProgram("3"); },
         "/service/program/change_activation_state?id=3&action=deactivate"},
        {"DeviceForwardsToTheProtocol", [](auto &s, auto &, const auto &) { return s.triggerProgram("4"); },
         "/service/program/trigger?id=4"},
    };
    const DeviceContext c = context("21");
    for (const CommandCase &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(peer->reset());
        EXPECT_TRUE(row.run(*server, *protocol(), c));
        EXPECT_EQ(requestLines(), std::vector<std::string>{row.expected});
        EXPECT_FALSE(peer->log().at(0).hasHeader("X-Server-APIMethodVersion"));
    }
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/device/door_control", 204, "", "text/plain"));
    EXPECT_FALSE(protocol()->doorAccess(&c));
}

TEST_F(ServerCommands, DoorStateIsReadFromItsAnswer)
{
    const DeviceContext c = context("21");
    int32_t mode = 9, door = 9, lock = 9;
    EXPECT_TRUE(server->doorState(&c, &mode, &door, &lock));
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(door, 1);
    EXPECT_EQ(lock, 1);

    ASSERT_TRUE(peer->answer("/service/device/door_control", 200, "<door_status><mode>3</mo", "application/xml",
                             "id=21&action=status"));
    mode = door = lock = 9;
    EXPECT_FALSE(server->doorState(&c, &mode, &door, &lock));
    EXPECT_EQ(mode, 9) << "outputs untouched on a broken answer";
    EXPECT_EQ(lock, 9);
    ASSERT_TRUE(peer->answer("/service/device/door_control", 404, "", "text/plain", "id=21&action=status"));
    EXPECT_FALSE(server->doorState(&c, &mode, &door, &lock));
}

TEST_F(ServerCommands, AudioOutputIsMuLawOnly)
{
    std::unique_ptr<TkCore::Vector<TkAudio::AudioParameters>> mulaw(
        server->audioOutputParameters(nullptr, int(TkDevice::AudioFormat::PCMU)));
    ASSERT_NE(mulaw, nullptr);
    ASSERT_EQ(mulaw->size(), 1u);
    EXPECT_EQ(mulaw->at(0).bitRate(), 64000);
    EXPECT_EQ(mulaw->at(0).sampleRate(), 8000);
    EXPECT_EQ(mulaw->at(0).channelCount(), 1);
    EXPECT_EQ(server->audioOutputParameters(nullptr, int(TkDevice::AudioFormat::PCMA)), nullptr);

    std::unique_ptr<TkDevice::IAudioRequest> request(
        server->sendAudioOutput(nullptr, int(TkDevice::AudioFormat::PCMU)));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(textOf(request->request().url().toString(TkCore::Url::PathAndQuery)), "/stream/audio_output");
    EXPECT_EQ(request->request().method(), TkCore::HttpRequest::MethodPost);
    EXPECT_EQ(request->mode(), TkDevice::IAudioRequest::ModeParts);
    EXPECT_EQ(textOf(request->partHeader()), "Content-Type: audio/pcmu");
    EXPECT_TRUE(peer->log().empty()) << "building the request sends nothing";
}

TEST_F(ServerCommands, AudioPostReachesTheServerAsNumberedParts)
{
    const DeviceContext c = context("31");
    TkDevice::IAudioRequest *request = server->sendAudioOutput(&c, int(TkDevice::AudioFormat::PCMU));
    ASSERT_NE(request, nullptr);
    LibCURLAudioOutputModule module(nullptr);
    std::unique_ptr<LibCURLAudioOutputModuleContext> sender(
        static_cast<LibCURLAudioOutputModuleContext *>(module.createContext(new IAudioOutputModuleParams(request))));
    ASSERT_NE(sender, nullptr);
    const std::string payloads[] = {std::string(160, '\x7f'), std::string(320, '\x11'), std::string(80, '\xff')};
    for (const std::string &payload : payloads) {
        FrameBuffer buffer(DataType::audio(DataType::AudioPCMU), int32_t(payload.size()));
        buffer.append(payload.data(), payload.size());
        ASSERT_TRUE(sender->sendBuffer(&buffer));
    }
    std::vector<DeviceTest::LoggedRequest> posts;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        posts = peer->requestsTo("/stream/audio_output");
        if (posts.size() == 1 && posts[0].parts.size() >= 3)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    sender->stop();
    ASSERT_EQ(posts.size(), 1u);
    const DeviceTest::LoggedRequest &post = posts[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.query, "id=31");
    EXPECT_EQ(post.header("Content-Type"),
              "multipart/form-data; boundary=--Boundary-D7969B69-53F2-4646-A289-7D24435D508F");
    EXPECT_EQ(post.header("Expect"), "100-continue");
    ASSERT_EQ(post.parts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(post.parts[i].header("Content-Type"), "audio/pcmu");
        EXPECT_EQ(post.parts[i].header("X-PacketNumber"), std::to_string(i + 1));
        EXPECT_EQ(post.parts[i].length, int(payloads[i].size()));
        EXPECT_EQ(post.parts[i].body, payloads[i]);
    }
}
