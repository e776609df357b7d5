// PTZ capabilities, limits, presets, guard tours and audio clips read from
// the tree, and the PTZ commands forwarded to the protocol object.

#include "DeviceFixtures.h"

#include "devices/model/Device.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace TkDevice;
using TvTest::FixtureCamera;

namespace
{

std::string ptzText(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "<null>";
}

std::unique_ptr<DeviceContext> ptzContext(const char *channelId)
{
    auto context = std::make_unique<DeviceContext>();
    context->setChannelId(channelId);
    return context;
}

} // namespace

TEST(DevicePtzTest, CapabilityTablePerChannel)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto front = ptzContext("1");
    const auto rear = ptzContext("2");
    const auto mic = ptzContext("mic");
    const auto unknown = ptzContext("zz");
    const struct {
        const DeviceContext *context;
        int capability;
        bool expected;
    } cases[] = {
        {front.get(), Device::PtzPan, true},
        {front.get(), Device::PtzTilt, true},
        {front.get(), Device::PtzZoom, true},
        {front.get(), Device::PtzPresets, true},
        {front.get(), Device::PtzGuardTours, true},
        {front.get(), Device::PtzRelativeMove, true},
        {front.get(), Device::PtzMovePoint, true},
        {front.get(), Device::PtzAreaZoom, false},
        {front.get(), Device::PtzContinuousMove, true},
        {front.get(), Device::PtzContinuousTimer, true},
        {front.get(), 32, false},
        {front.get(), 0, false},
        {front.get(), 0x10000, false},
        {rear.get(), Device::PtzPan, false},
        {rear.get(), Device::PtzPresets, false},
        {rear.get(), Device::PtzContinuousTimer, true},
        {nullptr, Device::PtzPan, true},
        {nullptr, Device::PtzMovePoint, true},
        {mic.get(), Device::PtzPan, false},
        {unknown.get(), Device::PtzPan, true}, // no channel: channel 0 is the candidate
    };
    for (const auto &c : cases)
        EXPECT_EQ(camera.ptzCapabilities(c.context, c.capability), c.expected)
            << (c.context ? ptzText(c.context->channelId()) : "none") << " capability 0x" << std::hex << c.capability;
}

TEST(DevicePtzTest, CapabilityChannelResolution)
{
    const auto ch0 = ptzContext("a");
    const auto ch1 = ptzContext("b");
    const char *channels = "device.channels.count=2\ndevice.channels[0].id=a\ndevice.channels[1].id=b\n";
    const FixtureCamera ownKey((std::string(channels) + "device.ptz.channels[0].pan.relative=true\n").c_str());
    for (int capability : {Device::PtzPan, Device::PtzRelativeMove}) {
        EXPECT_TRUE(ownKey.ptzCapabilities(ch0.get(), capability));
        EXPECT_TRUE(ownKey.ptzCapabilities(nullptr, capability));
        EXPECT_FALSE(ownKey.ptzCapabilities(ch1.get(), capability));
    }
    const FixtureCamera sectionKey((std::string(channels) + "device.ptz.pan.absolute=true\n"
                                                            "device.ptz.channels[1].pan.absolute=false\n")
                                       .c_str());
    EXPECT_TRUE(sectionKey.ptzCapabilities(ch0.get(), Device::PtzPan));
    EXPECT_FALSE(sectionKey.ptzCapabilities(ch1.get(), Device::PtzPan));

    const FixtureCamera notTimer("device.ptz.continuous.mode=Timer\n");
    EXPECT_FALSE(notTimer.ptzCapabilities(nullptr, Device::PtzContinuousTimer));
}

TEST(DevicePtzTest, LimitsFromSectionKeysWithDefaults)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    int32_t v[6] = {7, 7, 7, 7, 7, 7};
    camera.ptzLimits(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    EXPECT_EQ(std::vector<int32_t>(v, v + 6), (std::vector<int32_t>{-180, 180, 0, 90, 0, -1})) << "\"wide\" is -1";

    const FixtureCamera empty("device.ptz.channels[0].pan.min=5\n");
    empty.ptzLimits(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    EXPECT_EQ(std::vector<int32_t>(v, v + 6), (std::vector<int32_t>{0, 100, 0, 100, 0, 100}));
    empty.ptzLimits(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST(DevicePtzTest, PresetsOfChannelOrDeviceWithMissingIds)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto front = ptzContext("1");
    std::unique_ptr<IVideoPresetList> own(camera.ptzPresets(front.get()));
    ASSERT_EQ(own->size(), 3u);
    EXPECT_EQ(ptzText(own->at(0).id()), "1");
    EXPECT_EQ(ptzText(own->at(0).name()), "Gate");
    EXPECT_EQ(ptzText(own->at(1).name()), "<null>") << "an empty name stays null";
    EXPECT_EQ(ptzText(own->at(1).displayName()), "2");
    EXPECT_EQ(ptzText(own->at(2).id()), "<null>") << "a missing id is kept as null";
    EXPECT_EQ(ptzText(own->at(2).name()), "Lost");

    const auto rear = ptzContext("2");
    for (const DeviceContext *context :
         {static_cast<const DeviceContext *>(nullptr), static_cast<const DeviceContext *>(rear.get())}) {
        std::unique_ptr<IVideoPresetList> device(camera.ptzPresets(context));
        ASSERT_EQ(device->size(), 1u);
        EXPECT_EQ(ptzText(device->at(0).displayName()), "Home");
    }

    // Without a device-level list, no context takes channel 0's.
    const FixtureCamera channelOnly("device.ptz.channels[0].presets.count=1\n"
                                    "device.ptz.channels[0].presets[0].id=p\n");
    std::unique_ptr<IVideoPresetList> list(channelOnly.ptzPresets(nullptr));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(ptzText(list->at(0).id()), "p");
    std::unique_ptr<IVideoPresetList> none(FixtureCamera("").ptzPresets(nullptr));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->size(), 0u);
}

TEST(DevicePtzTest, GuardToursWithExactRunningFlag)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto front = ptzContext("1");
    std::unique_ptr<IVideoGuardTourList> tours(camera.guardTours(front.get()));
    ASSERT_EQ(tours->size(), 2u);
    EXPECT_EQ(ptzText(tours->at(0).displayName()), "Night round");
    EXPECT_TRUE(tours->at(0).isRunning());
    EXPECT_EQ(ptzText(tours->at(1).displayName()), "t2");
    EXPECT_FALSE(tours->at(1).isRunning()) << "\"TRUE\" is not running";

    std::unique_ptr<IVideoGuardTourList> noContext(camera.guardTours(nullptr));
    EXPECT_EQ(noContext->size(), 2u) << "channel 0's tours when the device level has none";
    const auto rear = ptzContext("2");
    std::unique_ptr<IVideoGuardTourList> rearTours(camera.guardTours(rear.get()));
    EXPECT_EQ(rearTours->size(), 0u);
}

TEST(DevicePtzTest, AudioClipsOfTheAudioChannel)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto mic = ptzContext("mic");
    std::unique_ptr<IAudioPresetList> clips(camera.audioPresets(mic.get()));
    ASSERT_EQ(clips->size(), 2u);
    EXPECT_EQ(ptzText(clips->at(0).displayName()), "Dog barking");
    EXPECT_EQ(ptzText(clips->at(1).displayName()), "chime");
    std::unique_ptr<IAudioPresetList> none(camera.audioPresets(nullptr));
    EXPECT_EQ(none->size(), 0u) << "no context: channel 0, which has no clips";

    EXPECT_EQ(ptzText(camera.audioPreset(mic.get(), "bark").name()), "Dog barking");
    EXPECT_EQ(ptzText(camera.audioPreset(mic.get(), "chime").id()), "chime");
    EXPECT_EQ(ptzText(camera.audioPreset(mic.get(), "nope").id()), "<null>");
    EXPECT_EQ(ptzText(camera.audioPreset(mic.get(), "BARK").id()), "<null>");
}

TEST(DevicePtzTest, CommandsReachTheProtocolUnchanged)
{
    TvTest::ProtocolScript script;
    FixtureCamera camera(TvTest::kPtzCameraTree, &script);
    const auto front = ptzContext("1");
    const DeviceContext *c = front.get();
    const struct {
        std::function<bool()> command;
        const char *expected;
    } cases[] = {
        {[&] { return camera.ptzMove(c, 0.25f, -0.5f); }, "ptzMove ctx=1 0.25 -0.5"},
        {[&] { return camera.ptzMoveRelative(c, 0, 0, -20); }, "ptzMoveRelative ctx=1 0 0 -20"},
        {[&] { return camera.ptzAreaZoom(c, -0.5f, -0.25f, 0.75f, 0.5f); }, "ptzAreaZoom ctx=1 -0.5 -0.25 0.75 0.5"},
        {[&] { return camera.ptzContinuousStart(c, 3, -4, 0); }, "ptzContinuousStart ctx=1 3 -4 0"},
        {[&] { return camera.ptzContinuousStop(c); }, "ptzContinuousStop ctx=1"},
        {[&] { return camera.ptzGotoPreset(c, "Gate"); }, "ptzGotoPreset ctx=1 Gate"},
        {[&] { return camera.ptzSavePreset(c, ""); }, "ptzSavePreset ctx=1 "},
        {[&] { return camera.ptzDeletePreset(nullptr, "2"); }, "ptzDeletePreset 2"},
        {[&] { return camera.startGuardTour(c, "t1"); }, "startGuardTour ctx=1 t1"},
        {[&] { return camera.stopGuardTour(c, "t1"); }, "stopGuardTour ctx=1 t1"},
    };
    for (const auto &k : cases) {
        script.commandAnswer = true;
        EXPECT_TRUE(k.command()) << k.expected;
        EXPECT_EQ(script.lastCall(), k.expected);
        script.commandAnswer = false;
        EXPECT_FALSE(k.command()) << "the protocol's refusal comes back: " << k.expected;
    }
    EXPECT_EQ(camera.createCalls.load(), 1) << "the protocol object is created once";
}

TEST(DevicePtzTest, CommandsWithoutProtocolAskForItAgain)
{
    FixtureCamera camera(TvTest::kPtzCameraTree);
    EXPECT_FALSE(camera.ptzGotoPreset(nullptr, "1"));
    EXPECT_FALSE(camera.startGuardTour(nullptr, "t1"));
    EXPECT_FALSE(camera.ptzContinuousStop(nullptr));
    EXPECT_EQ(camera.createCalls.load(), 3);
    EXPECT_EQ(camera.presetNameEncoding(), TkCore::String::EncodingUtf8);
    EXPECT_EQ(camera.presetNameEncoding(), 3);
}
