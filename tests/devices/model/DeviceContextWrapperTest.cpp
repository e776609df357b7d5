// The device context wrapper: forwarders that need a device and a context,
// the few that need only the device, output switching with the context's
// permission and default duration, port kinds by context type, event groups.

#include "DeviceFixtures.h"

#include "devices/model/DeviceContextWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;
using TvTest::FixtureCamera;

namespace
{

std::string wrapText(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "<null>";
}

// A device over a fixture tree that records the context-taking calls the
// wrapper makes, with the context it received.
class MockDevice : public FixtureCamera
{
public:
    using FixtureCamera::FixtureCamera;

    std::vector<std::string> calls;
    std::vector<const DeviceContext *> contexts;

    void note(const std::string &call, const DeviceContext *context)
    {
        calls.push_back(call);
        contexts.push_back(context);
    }

    TkCore::String channelIdOfType(const TkCore::String &type) const override
    {
        const_cast<MockDevice *>(this)->note("channelIdOfType " + wrapText(type), nullptr);
        return FixtureCamera::channelIdOfType(type);
    }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override
    {
        note("streamUrl", context);
        TkCore::StreamUrl url;
        url.setScheme("rtsp");
        url.setHost("127.0.0.1");
        return url;
    }
    int presetNameEncoding() const override
    {
        const_cast<MockDevice *>(this)->note("presetNameEncoding", nullptr);
        return TkCore::String::EncodingAscii;
    }
    bool isIOInput(const DeviceContext *context) const override
    {
        const_cast<MockDevice *>(this)->note("isIOInput", context);
        return true;
    }
    bool isIOOutput(const DeviceContext *context) const override
    {
        const_cast<MockDevice *>(this)->note("isIOOutput", context);
        return true;
    }
    bool isDoor(const DeviceContext *context) const override
    {
        const_cast<MockDevice *>(this)->note("isDoor", context);
        return true;
    }
    bool activateIOOutput(const DeviceContext *context, int duration) override
    {
        note("activateIOOutput " + std::to_string(duration), context);
        return true;
    }
    bool deactivateIOOutput(const DeviceContext *context, int duration) override
    {
        note("deactivateIOOutput " + std::to_string(duration), context);
        return true;
    }
    bool canCreateVirtualEventType() const override
    {
        const_cast<MockDevice *>(this)->note("canCreateVirtualEventType", nullptr);
        return FixtureCamera::canCreateVirtualEventType();
    }
    TkCore::Vector<TkCore::String> objectTypes() const override
    {
        const_cast<MockDevice *>(this)->note("objectTypes", nullptr);
        return FixtureCamera::objectTypes();
    }
    bool hasVideoCapability(const DeviceContext *context, int capability) const override
    {
        const_cast<MockDevice *>(this)->note("hasVideoCapability " + std::to_string(capability), context);
        return FixtureCamera::hasVideoCapability(context, capability);
    }
};

class TestWrapper : public IDeviceContextWrapper
{
public:
    Device *device() const override { return m_device; }
    DeviceContext *context() const override { return m_context; }

    Device *m_device = nullptr;
    DeviceContext *m_context = nullptr;
};

} // namespace

TEST(DeviceContextWrapperTest, ForwardersReachTheDeviceWithTheContext)
{
    TvTest::ProtocolScript script;
    FixtureCamera camera(TvTest::kPtzCameraTree, &script);
    DeviceContext front;
    front.setChannelId("1");
    TestWrapper wrapper;
    wrapper.m_device = &camera;
    wrapper.m_context = &front;

    // Readers answer what the device answers for the context.
    EXPECT_EQ(wrapper.hasStreamSelector(0), camera.hasStreamSelector(&front, 0));
    EXPECT_TRUE(wrapper.hasVideoCapability(Device::VideoCapabilityOpticalPtz));
    EXPECT_TRUE(wrapper.ptzCapabilities(Device::PtzMovePoint));
    EXPECT_FALSE(wrapper.ptzCapabilities(Device::PtzAreaZoom));
    EXPECT_TRUE(wrapper.isOverviewAvailable());
    EXPECT_EQ(wrapText(wrapper.overviewUrl().path()), wrapText(camera.overviewUrl(&front).path()));
    std::unique_ptr<IVideoPresetList> presets(wrapper.ptzPresets());
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->size(), 3u);
    std::unique_ptr<IVideoGuardTourList> tours(wrapper.guardTours());
    ASSERT_NE(tours, nullptr);
    EXPECT_EQ(tours->size(), 2u);
    EXPECT_EQ(wrapper.presetNameEncoding(), 3);

    // Commands arrive at the protocol with the wrapper's context and the
    // caller's arguments.
    const struct {
        std::function<bool()> command;
        const char *expected;
    } cases[] = {
        {[&] { return wrapper.ptzMove(0.1f, 0.2f); }, "ptzMove ctx=1 0.1 0.2"},
        {[&] { return wrapper.ptzMoveRelative(0, 0, 20); }, "ptzMoveRelative ctx=1 0 0 20"},
        {[&] { return wrapper.ptzAreaZoom(-0.5f, -0.5f, 0.5f, 0.5f); }, "ptzAreaZoom ctx=1 -0.5 -0.5 0.5 0.5"},
        {[&] { return wrapper.ptzContinuousStart(1, 2, 3); }, "ptzContinuousStart ctx=1 1 2 3"},
        {[&] { return wrapper.ptzContinuousStop(); }, "ptzContinuousStop ctx=1"},
        {[&] { return wrapper.ptzGotoPreset("Gate"); }, "ptzGotoPreset ctx=1 Gate"},
        {[&] { return wrapper.ptzSavePreset("New"); }, "ptzSavePreset ctx=1 New"},
        {[&] { return wrapper.ptzDeletePreset("2"); }, "ptzDeletePreset ctx=1 2"},
        {[&] { return wrapper.startGuardTour("t1"); }, "startGuardTour ctx=1 t1"},
        {[&] { return wrapper.stopGuardTour("t1"); }, "stopGuardTour ctx=1 t1"},
        {[&] { return wrapper.playAudioPreset(IAudioPreset("bark")); }, "playAudioPreset ctx=1 bark"},
        {[&] { return wrapper.doorAccess(); }, "doorAccess ctx=1"},
        {[&] { return wrapper.doorLock(); }, "doorLock ctx=1"},
        {[&] { return wrapper.doorUnlock(); }, "doorUnlock ctx=1"},
    };
    for (const auto &k : cases) {
        EXPECT_TRUE(k.command()) << k.expected;
        EXPECT_EQ(script.lastCall(), k.expected);
    }
    int32_t mode = 0, door = 0, lock = 0;
    EXPECT_TRUE(wrapper.doorState(&mode, &door, &lock));
    EXPECT_EQ(mode, 3);
    std::unique_ptr<IDeviceEventStreamHandler> handler(wrapper.createEventStreamHandler());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->context(), &front);
}

TEST(DeviceContextWrapperTest, MissingContextAnswersEmptyWithoutCallingTheDevice)
{
    TvTest::ProtocolScript script;
    MockDevice device(TvTest::kServerTree, &script);
    TestWrapper wrapper;
    wrapper.m_device = &device;

    EXPECT_FALSE(wrapper.ptzMove(0.f, 0.f));
    EXPECT_FALSE(wrapper.hasVideoCapability(0));
    EXPECT_FALSE(wrapper.hasStreamSelector(0));
    EXPECT_FALSE(wrapper.doorModes(1));
    EXPECT_FALSE(wrapper.ptzCapabilities(1));
    EXPECT_FALSE(wrapper.hasAudioCapability(1));
    EXPECT_FALSE(wrapper.isOverviewAvailable());
    EXPECT_TRUE(wrapper.overviewUrl().host().isNull());
    EXPECT_EQ(wrapper.ptzPresets(), nullptr);
    EXPECT_EQ(wrapper.guardTours(), nullptr);
    EXPECT_EQ(wrapper.audioPresets(), nullptr);
    EXPECT_TRUE(wrapper.audioPreset("bark").id().isNull());
    EXPECT_EQ(wrapper.presetNameEncoding(), 0) << "the context is required even though not passed";
    EXPECT_FALSE(wrapper.isIOPort());
    EXPECT_FALSE(wrapper.activateIOOutput(5));
    EXPECT_FALSE(wrapper.isInputPort());
    EXPECT_FALSE(wrapper.isEventsAvailable());
    EXPECT_FALSE(wrapper.eventAccess(0, "vmd"));
    EXPECT_FALSE(wrapper.supportsEventType(DeviceEventType::MotionDetection, TkCore::String()));
    EXPECT_FALSE(wrapper.hasChannelEventTypes(false));
    EXPECT_EQ(wrapper.eventGroups(""), nullptr);
    EXPECT_EQ(wrapper.eventProviders(), nullptr);
    EXPECT_EQ(wrapper.createEventStreamHandler(), nullptr);
    EXPECT_EQ(wrapper.events(false), nullptr);
    EXPECT_FALSE(wrapper.canCreateVirtualEventType());
    EXPECT_FALSE(wrapper.isObjectRecognitionAvailable());
    EXPECT_FALSE(wrapper.isColorRecognitionAvailable());
    EXPECT_EQ(wrapper.objectTypes().size(), 0u);
    EXPECT_EQ(wrapper.recognitionColors().size(), 0u);
    DeviceEventTypeList untouched;
    untouched.append(DeviceEventType::Intrusion);
    wrapper.supportedEventTypes(untouched, TkCore::String());
    wrapper.channelEventTypes(untouched, false);
    wrapper.channelEventTypeFlags(untouched);
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(script.calls.empty());

    // These need only the device; streamUrl passes the null context on.
    EXPECT_EQ(wrapText(wrapper.channelIdOfType("audio")), "mic1");
    EXPECT_EQ(wrapText(wrapper.streamUrl().scheme()), "rtsp");
    ASSERT_EQ(device.calls, (std::vector<std::string>{"channelIdOfType audio", "streamUrl"}));
    EXPECT_EQ(device.contexts.back(), nullptr);
    EXPECT_TRUE(wrapper.loadProperties(DeviceProperties::AllSections, DevicePropertiesLoadOptions::FlagReload));
    EXPECT_EQ(script.loads.load(), 1) << "loaded from the device itself";
    EXPECT_EQ(wrapText(device.brand()), "FromDevice");
}

TEST(DeviceContextWrapperTest, MissingDeviceAnswersEmpty)
{
    DeviceContext context;
    TestWrapper wrapper;
    wrapper.m_context = &context;
    EXPECT_FALSE(wrapper.loadProperties(DeviceProperties::AllSections, 0));
    EXPECT_TRUE(wrapper.channelIdOfType("video").isNull());
    EXPECT_TRUE(wrapper.streamUrl().host().isNull());
    EXPECT_FALSE(wrapper.ptzMove(0.f, 0.f));
    EXPECT_EQ(wrapper.presetNameEncoding(), 0);
    EXPECT_TRUE(wrapper.eventGroup("vmd").id().isNull());
}

TEST(DeviceContextWrapperTest, OutputSwitchingUsesTheContextsPermissionAndDefault)
{
    MockDevice device(TvTest::kPtzCameraTree);
    DeviceContext out;
    out.setChannelId("out1");
    out.setType("ioport");
    out.setActivateOutputEnabled(true);
    out.setActivateOutputDuration(3000);
    out.setDeactivateOutputEnabled(true);
    out.setDeactivateOutputDuration(-1);
    TestWrapper wrapper;
    wrapper.m_device = &device;
    wrapper.m_context = &out;

    EXPECT_TRUE(wrapper.activateIOOutput(-5));
    EXPECT_TRUE(wrapper.activateIOOutput(250));
    EXPECT_TRUE(wrapper.activateIOOutput(0));
    EXPECT_TRUE(wrapper.deactivateIOOutput(-2));
    EXPECT_EQ(device.calls, (std::vector<std::string>{"activateIOOutput 3000", "activateIOOutput 250",
                                                      "activateIOOutput 0", "deactivateIOOutput -1"}));
    EXPECT_EQ(device.contexts.front(), &out);

    device.calls.clear();
    out.setActivateOutputEnabled(false);
    out.setDeactivateOutputEnabled(false);
    EXPECT_FALSE(wrapper.activateIOOutput(100));
    EXPECT_FALSE(wrapper.deactivateIOOutput(100));
    EXPECT_TRUE(device.calls.empty());

    // The permissions the device reads from its tree.
    EXPECT_FALSE(wrapper.canActivateIOOutput());
    EXPECT_TRUE(wrapper.canOverrideIOOutputDuration());
    EXPECT_FALSE(wrapper.canDeactivateIOOutput());
}

TEST(DeviceContextWrapperTest, PortKindsAskTheDeviceOnlyForFittingContextTypes)
{
    MockDevice device(TvTest::kPtzCameraTree);
    DeviceContext context;
    context.setChannelId("in1");
    TestWrapper wrapper;
    wrapper.m_device = &device;
    wrapper.m_context = &context;
    const struct {
        const char *type;
        bool input, output, door;
    } cases[] = {
        {"ioport", true, true, true},
        {"event", true, false, false},
        {"video", false, false, false},
    };
    for (const auto &c : cases) {
        context.setType(c.type);
        device.calls.clear();
        EXPECT_EQ(wrapper.isInputPort(), c.input) << c.type;
        EXPECT_EQ(wrapper.isOutputPort(), c.output) << c.type;
        EXPECT_EQ(wrapper.isDoor(), c.door) << c.type;
        EXPECT_EQ(device.calls.size(), static_cast<size_t>(c.input + c.output + c.door)) << c.type;
    }
}

TEST(DeviceContextWrapperTest, DoorModesAndIOPortOfTheDevice)
{
    FixtureCamera camera(TvTest::kPtzCameraTree);
    DeviceContext door;
    door.setChannelId("door1");
    door.setType("ioport");
    TestWrapper wrapper;
    wrapper.m_device = &camera;
    wrapper.m_context = &door;
    EXPECT_TRUE(wrapper.doorModes(Device::DoorUnlock));
    EXPECT_FALSE(wrapper.doorModes(8));
    EXPECT_TRUE(wrapper.isIOPort());
    EXPECT_FALSE(wrapper.doorAccess()) << "no protocol object";
}

TEST(DeviceContextWrapperTest, EventRowsAndTheAnalyticsWithoutContext)
{
    MockDevice server(TvTest::kServerTree);
    DeviceContext cam1;
    cam1.setChannelId("cam1");
    TestWrapper wrapper;
    wrapper.m_device = &server;
    wrapper.m_context = &cam1;

    EXPECT_TRUE(wrapper.isEventsAvailable());
    EXPECT_TRUE(wrapper.eventAccess(Device::EventAccessVideoStream, "vmd"));
    EXPECT_TRUE(wrapper.supportsEventType(DeviceEventType::VideoTampering, "vmd"));
    DeviceEventTypeList types;
    wrapper.supportedEventTypes(types, "vmd");
    EXPECT_EQ(types.size(), 2u);
    DeviceEventTypeList channel;
    wrapper.channelEventTypes(channel, true);
    EXPECT_EQ(channel.size(), 2u);
    EXPECT_TRUE(wrapper.hasChannelEventTypes(true));
    DeviceEventTypeList flags;
    wrapper.channelEventTypeFlags(flags);
    EXPECT_TRUE(flags.contains(DeviceEventType::LineCrossing));
    std::unique_ptr<TkCore::Vector<DeviceEventGroup>> audio(wrapper.eventGroups("audio"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->size(), 1u);
    std::unique_ptr<TkCore::Vector<DeviceEventProvider::Type>> providers(wrapper.eventProviders());
    ASSERT_NE(providers, nullptr);
    EXPECT_EQ(providers->size(), 3u);
    std::unique_ptr<TkCore::Vector<DeviceEvent>> events(wrapper.events(true));
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->size(), 2u);

    EXPECT_TRUE(wrapper.canCreateVirtualEventType());
    EXPECT_TRUE(wrapper.isObjectRecognitionAvailable());
    EXPECT_TRUE(wrapper.isColorRecognitionAvailable());
    EXPECT_EQ(wrapper.objectTypes().size(), 3u);
    EXPECT_EQ(wrapper.recognitionColors().size(), 2u);
    const std::vector<std::string> analytics(server.calls.begin(), server.calls.end());
    EXPECT_EQ(analytics, (std::vector<std::string>{"canCreateVirtualEventType", "objectTypes"}));

    // A channel without event keys of its own: none at channel level, but the
    // device level answers.
    DeviceContext cam2;
    cam2.setChannelId("cam2");
    wrapper.m_context = &cam2;
    EXPECT_FALSE(wrapper.hasChannelEventTypes(false));
}

TEST(DeviceContextWrapperTest, EventGroupTakesTheLastGroupWithTheId)
{
    FixtureCamera server(TvTest::kServerTree);
    DeviceContext context;
    TestWrapper wrapper;
    wrapper.m_device = &server;
    wrapper.m_context = &context;
    const DeviceEventGroup vmd = wrapper.eventGroup("vmd");
    EXPECT_EQ(wrapText(vmd.name()), "Second motion group");
    EXPECT_EQ(vmd.provider(), DeviceEventProvider::HikVision);
    const DeviceEventGroup sound = wrapper.eventGroup("sound");
    EXPECT_EQ(sound.accessPort(), 8443);
    const DeviceEventGroup none = wrapper.eventGroup("nope");
    EXPECT_TRUE(none.id().isEmpty());
    EXPECT_EQ(wrapText(none.channelType()), "video");
    EXPECT_EQ(none.accessPort(), -1);
}

TEST(DeviceContextWrapperTest, OverridesOfTheDeviceAreUsed)
{
    MockDevice device(TvTest::kPtzCameraTree);
    DeviceContext context;
    context.setChannelId("1");
    TestWrapper wrapper;
    wrapper.m_device = &device;
    wrapper.m_context = &context;
    EXPECT_EQ(wrapper.presetNameEncoding(), TkCore::String::EncodingAscii);
    EXPECT_TRUE(wrapper.hasVideoCapability(Device::VideoCapabilityFrameRate));
    ASSERT_EQ(device.calls, (std::vector<std::string>{"presetNameEncoding", "hasVideoCapability 0"}));
    EXPECT_EQ(device.contexts.back(), &context);
}

TEST(DeviceContextWrapperTest, SubclassReplacesOverridableRows)
{
    class Configured : public TestWrapper
    {
    public:
        bool hasStreamSelector(int kind) const override { return kind == 7; }
    };
    FixtureCamera camera(TvTest::kPtzCameraTree);
    DeviceContext context;
    Configured wrapper;
    wrapper.m_device = &camera;
    wrapper.m_context = &context;
    IDeviceContextWrapper &base = wrapper;
    EXPECT_TRUE(base.hasStreamSelector(7));
    EXPECT_FALSE(base.hasStreamSelector(0));
}
