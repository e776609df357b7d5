// Event queries of a device: availability, group access, supported and
// per-channel event types, groups, providers, virtual events and the
// event-stream reader.

#include "DeviceFixtures.h"

#include "devices/model/Device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;
using TvTest::FixtureCamera;

namespace
{

using Types = std::vector<DeviceEventType::Type>;

Types typesOf(const DeviceEventTypeList &list)
{
    Types out;
    for (DeviceEventType::Type type : list)
        out.push_back(type);
    return out;
}

std::vector<std::string> idsOf(const TkCore::StringList &list)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < list.size(); ++i)
        out.push_back(list.at(static_cast<int>(i)).c_str() ? list.at(static_cast<int>(i)).c_str() : "<null>");
    return out;
}

std::unique_ptr<DeviceContext> eventContext(const char *channelId, const char *type = "video")
{
    auto context = std::make_unique<DeviceContext>();
    context->setChannelId(channelId);
    context->setType(type);
    return context;
}

constexpr DeviceEventType::Type kMotion = DeviceEventType::MotionDetection;
constexpr DeviceEventType::Type kLine = DeviceEventType::LineCrossing;
constexpr DeviceEventType::Type kVirtual = DeviceEventType::VirtualEvent;

} // namespace

TEST(DeviceEventsTest, AvailabilityAndGroupAccess)
{
    const FixtureCamera server(TvTest::kServerTree);
    EXPECT_TRUE(server.isEventsAvailable(nullptr));
    EXPECT_FALSE(FixtureCamera(TvTest::kPtzCameraTree).isEventsAvailable(nullptr));
    const struct {
        int kind;
        const char *group;
        bool expected;
    } cases[] = {
        {0, "vmd", true},   {1, "vmd", false},     {1, "io", false}, // "push" is no "eventstream"
        {2, "sound", true}, {0, "missing", false}, {3, "vmd", false}, {-1, "vmd", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(server.eventAccess(nullptr, c.kind, c.group), c.expected) << c.kind << " " << c.group;
}

TEST(DeviceEventsTest, SupportedTypesByGroupOrDeviceLevel)
{
    const FixtureCamera server(TvTest::kServerTree);
    const struct {
        DeviceEventType::Type type;
        TkCore::String group;
        bool expected;
    } cases[] = {
        {kMotion, TkCore::String(), true},
        {DeviceEventType::VideoTampering, TkCore::String(), false},
        {DeviceEventType::VideoTampering, "vmd", true},
        {DeviceEventType::VideoTampering, "nogroup", false}, // falls back to the device level
        {kLine, "nogroup", true},
        {kLine, "vmd", false},
        {DeviceEventType::AudioDetection, "sound", true},
        {DeviceEventType::None, TkCore::String(), false},
        {12345, TkCore::String(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(server.supportsEventType(nullptr, c.type, c.group), c.expected)
            << c.type << " " << (c.group.c_str() ? c.group.c_str() : "<null>");

    DeviceEventTypeList types;
    types.append(DeviceEventType::Intrusion);
    server.supportedEventTypes(nullptr, types, TkCore::String());
    EXPECT_EQ(typesOf(types), (Types{DeviceEventType::Intrusion, kMotion, kLine, kVirtual}));
    DeviceEventTypeList io;
    server.supportedEventTypes(nullptr, io, "io");
    EXPECT_EQ(typesOf(io), (Types{DeviceEventType::DigitalInputActivating}));
}

TEST(DeviceEventsTest, ChannelEventTypesWithFallbacks)
{
    const FixtureCamera server(TvTest::kServerTree);
    const auto cam1 = eventContext("cam1");
    const auto cam2 = eventContext("cam2");
    const auto mic = eventContext("mic1", "audio");
    const struct {
        const DeviceContext *context;
        bool enabledOnly;
        Types expected;
    } cases[] = {
        {cam1.get(), false, Types{kMotion, kLine, 0}}, // "foo" gives 0, an empty type is skipped
        {cam1.get(), true, Types{kMotion, 0}},
        {cam2.get(), false, Types{}}, // a groups count of 0 does not fall back
        {mic.get(), false, Types{kMotion, kLine, kVirtual, kVirtual, kVirtual, kVirtual, 0}},
        {mic.get(), true, Types{kMotion, kVirtual, kVirtual, kVirtual, kVirtual, 0}},
        {nullptr, true, Types{kMotion, kVirtual, kVirtual, kVirtual, kVirtual, 0}},
    };
    for (const auto &c : cases) {
        DeviceEventTypeList types;
        server.channelEventTypes(c.context, types, c.enabledOnly);
        EXPECT_EQ(typesOf(types), c.expected)
            << (c.context ? c.context->channelId().c_str() : "none") << " enabledOnly " << c.enabledOnly;
    }
}

TEST(DeviceEventsTest, ChannelEventTypeFlagsNeedTheContextsChannelAndType)
{
    const FixtureCamera server(TvTest::kServerTree);
    const auto cam1 = eventContext("cam1");
    DeviceEventTypeList flags;
    flags.append(kVirtual);
    server.channelEventTypeFlags(cam1.get(), flags);
    EXPECT_EQ(typesOf(flags), (Types{kVirtual, kLine, DeviceEventType::Intrusion}));

    const auto wrongType = eventContext("cam1", "audio");
    DeviceEventTypeList none;
    server.channelEventTypeFlags(wrongType.get(), none);
    server.channelEventTypeFlags(nullptr, none);
    EXPECT_TRUE(typesOf(none).empty());
}

TEST(DeviceEventsTest, EventGroupsWithTheirFields)
{
    const FixtureCamera server(TvTest::kServerTree);
    std::unique_ptr<TkCore::Vector<DeviceEventGroup>> groups(server.eventGroups(nullptr, ""));
    ASSERT_EQ(groups->size(), 4u);

    const DeviceEventGroup &vmd = groups->at(0);
    EXPECT_STREQ(vmd.id().c_str(), "vmd");
    EXPECT_STREQ(vmd.name().c_str(), "Video motion");
    EXPECT_STREQ(vmd.channelType().c_str(), "video");
    EXPECT_EQ(vmd.provider(), DeviceEventProvider::Axis);
    EXPECT_EQ(vmd.access(), DeviceEventGroup::AccessVideoStream);
    EXPECT_EQ(vmd.accessProtocol(), -1);
    EXPECT_EQ(vmd.accessPort(), -1);
    EXPECT_EQ(idsOf(vmd.channelIds()), (std::vector<std::string>{"cam1", "cam2"}));
    EXPECT_EQ(typesOf(vmd.eventTypes()), (Types{kMotion, DeviceEventType::VideoTampering}));

    const DeviceEventGroup &io = groups->at(1);
    EXPECT_EQ(io.access(), DeviceEventGroup::AccessEventStream) << "\"push\" is an event stream here";
    EXPECT_EQ(io.accessProtocol(), 1);
    EXPECT_EQ(io.accessPort(), -1) << "\"80x\" is no port";
    EXPECT_EQ(idsOf(io.channelIds()), (std::vector<std::string>{"in7"}));
    EXPECT_EQ(typesOf(io.eventTypes()), (Types{DeviceEventType::DigitalInputActivating, 0}));

    const DeviceEventGroup &sound = groups->at(2);
    EXPECT_EQ(sound.access(), DeviceEventGroup::AccessHttpService);
    EXPECT_EQ(sound.accessProtocol(), 2);
    EXPECT_EQ(sound.accessPort(), 8443);
    EXPECT_EQ(idsOf(sound.channelIds()), (std::vector<std::string>{"mic1"}));

    const DeviceEventGroup &second = groups->at(3);
    EXPECT_STREQ(second.channelType().c_str(), "video");
    EXPECT_EQ(second.access(), DeviceEventGroup::AccessVideoStream) << "no source key keeps 0";
    EXPECT_EQ(second.provider(), DeviceEventProvider::HikVision);
    EXPECT_TRUE(second.channelIds().isEmpty());

    DeviceEventGroup push;
    push.setAccessName("push");
    EXPECT_EQ(push.access(), DeviceEventGroup::AccessVideoStream);
}

TEST(DeviceEventsTest, EventGroupsFilteredByChannelType)
{
    const FixtureCamera server(TvTest::kServerTree);
    std::unique_ptr<TkCore::Vector<DeviceEventGroup>> audio(server.eventGroups(nullptr, "audio"));
    ASSERT_EQ(audio->size(), 1u);
    EXPECT_STREQ(audio->at(0).id().c_str(), "sound");
    std::unique_ptr<TkCore::Vector<DeviceEventGroup>> video(server.eventGroups(nullptr, "video"));
    EXPECT_EQ(video->size(), 2u) << "a group without a channel type is a video group";
    std::unique_ptr<TkCore::Vector<DeviceEventGroup>> none(FixtureCamera("").eventGroups(nullptr, ""));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->size(), 0u);
}

TEST(DeviceEventsTest, ProvidersOncePerNamingGroup)
{
    const FixtureCamera server(TvTest::kServerTree);
    std::unique_ptr<TkCore::Vector<DeviceEventProvider::Type>> providers(server.eventProviders(nullptr));
    ASSERT_EQ(providers->size(), 3u);
    EXPECT_EQ(providers->at(0), DeviceEventProvider::Axis);
    EXPECT_EQ(providers->at(1), DeviceEventProvider::Axis);
    EXPECT_EQ(providers->at(2), DeviceEventProvider::HikVision);
}

TEST(DeviceEventsTest, VirtualEventsByFlagsAndEnabled)
{
    const FixtureCamera server(TvTest::kServerTree);
    std::unique_ptr<TkCore::Vector<DeviceEvent>> all(server.events(nullptr, false));
    ASSERT_EQ(all->size(), 3u) << "flags 2 is skipped, flags 1 and 3 are listed";
    const DeviceEvent &panic = all->at(0);
    EXPECT_EQ(panic.type(), kVirtual);
    EXPECT_EQ(panic.subtype(), 4);
    EXPECT_EQ(panic.code(), 12);
    EXPECT_STREQ(panic.label().c_str(), "Panic button");
    EXPECT_STREQ(all->at(1).label().c_str(), "No enabled flag");
    EXPECT_EQ(all->at(2).subtype(), 0) << "a subtype that is no number is not set";

    std::unique_ptr<TkCore::Vector<DeviceEvent>> enabled(server.events(nullptr, true));
    ASSERT_EQ(enabled->size(), 2u) << "a definition without an enabled flag is left out";
    EXPECT_STREQ(enabled->at(0).label().c_str(), "Panic button");

    const FixtureCamera flags("device.events.count=4\n"
                              "device.events[0].type=virtualevent\n"
                              "device.events[1].type=virtualevent\ndevice.events[1].flags=-1\n"
                              "device.events[2].type=virtualevent\ndevice.events[2].flags=1\n"
                              "device.events[3].type=VirtualEvent\ndevice.events[3].flags=1\n");
    std::unique_ptr<TkCore::Vector<DeviceEvent>> listed(flags.events(nullptr, false));
    EXPECT_EQ(listed->size(), 1u);
}

TEST(DeviceEventsTest, EventStreamReaderFromTheProtocol)
{
    TvTest::ProtocolScript script;
    FixtureCamera server(TvTest::kServerTree, &script);
    const auto cam1 = eventContext("cam1", "event");
    std::unique_ptr<IDeviceEventStreamHandler> handler(server.createEventStreamHandler(cam1.get()));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->context(), cam1.get());
    EXPECT_EQ(script.lastCall(), "createEventStreamHandler ctx=cam1");

    FixtureCamera noProtocol(TvTest::kServerTree);
    EXPECT_EQ(noProtocol.createEventStreamHandler(cam1.get()), nullptr);
}
