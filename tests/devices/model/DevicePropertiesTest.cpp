#include "devices/model/DeviceProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "support/TestText.h"

using namespace TkDevice;

namespace
{

using TvTest::str;

DeviceProperties treeOf(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    DeviceProperties tree;
    for (const auto &p : pairs)
        tree.setString(p.first, p.second);
    return tree;
}

} // namespace

TEST(DevicePropertiesTest, SectionFilter)
{
    const DeviceProperties tree;
    struct {
        int sections;
        const char *key;
        bool accepted;
    } const cases[] = {
        {0, "device.global.product.brand", false},
        {0x7FF7, "device.global.product.brand", true},
        {0x1, "device.properties.loaded", true},
        {0x100, "DEVICE.PTZ.available", true},
        {0x400, "device.audiosources.count", true},
        {0x4, "device.audiosources.count", true},
        {0x4, "device.audio.available", false},
        {0x200, "device.doorcontrol.x", true},
        {0x200, "device.ioport.channels[0].type", true},
        {0x1000, "device.networkprotocols.onvif.available", true},
        {0x1000, "device.networkinterfaces.count", true},
        {0x7FF7, "device.analytics.colorrecognition.available", false},
        {0x7FFF, "device.export.security.level", false},
        {0x8, "device.global.uuid", false},
        {0x10, "device.chan", false},
        {0x2000, "device.programs.count", true},
        {0x4000, "device.overview.url", true},
        {0x800, "device.events.count", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tree.acceptKey(c.sections, c.key), c.accepted) << std::hex << c.sections << " " << c.key;
}

TEST(DevicePropertiesTest, ClearSections)
{
    const DeviceProperties full = treeOf({{"device.global.product.brand", "Axis"},
                                          {"device.properties.loaded", "true"},
                                          {"device.analytics.colorrecognition.available", "true"},
                                          {"device.networkprotocols.onvif.available", "true"},
                                          {"device.networkinterfaces.count", "1"},
                                          {"device.ptz.available", "true"},
                                          {"device.audiosources.count", "1"},
                                          {"device.audio.available", "true"}});
    struct {
        int sections;
        std::vector<std::string> kept;
    } const cases[] = {
        {0x7FF7, {}},
        {0x7FFF, {"device.analytics.colorrecognition.available", "device.networkprotocols.onvif.available"}},
        {0x1000,
         {"device.analytics.colorrecognition.available", "device.audio.available", "device.audiosources.count",
          "device.global.product.brand", "device.networkprotocols.onvif.available", "device.properties.loaded",
          "device.ptz.available"}},
        {0x400,
         {"device.analytics.colorrecognition.available", "device.global.product.brand",
          "device.networkinterfaces.count", "device.networkprotocols.onvif.available", "device.properties.loaded",
          "device.ptz.available"}},
    };
    for (const auto &c : cases) {
        DeviceProperties tree = full;
        tree.clearSections(c.sections);
        std::vector<std::string> kept;
        for (const auto &pair : tree)
            kept.push_back(pair.first.c_str());
        EXPECT_EQ(kept, c.kept) << std::hex << c.sections;
    }
}

TEST(DevicePropertiesTest, PtzChannelResolution)
{
    const DeviceProperties tree = treeOf({{"device.ptz.presets", "true"}, {"device.ptz.channels[1].presets", "false"}});
    EXPECT_FALSE(tree.ptzIsTrue("presets", 1, true));
    EXPECT_TRUE(tree.ptzIsTrue("presets", 0, true));
    EXPECT_TRUE(tree.ptzIsTrue("presets", -1, false));
    EXPECT_EQ(tree.ptzChannelIndex("presets", 1), 1);
    EXPECT_EQ(tree.ptzChannelIndex("presets", 0), -1);

    const DeviceProperties channelOnly = treeOf({{"device.ptz.channels[0].presets", "true"}});
    EXPECT_TRUE(channelOnly.ptzIsTrue("presets", -1, true));
    EXPECT_FALSE(channelOnly.ptzIsTrue("presets", 3, true));
    EXPECT_FALSE(channelOnly.ptzIsTrue("presets", -1, false));

    const DeviceProperties limits =
        treeOf({{"device.ptz.pan.max", "abc"}, {"device.ptz.tilt.max", ""}, {"device.ptz.zoom.min", "5"}});
    EXPECT_EQ(limits.ptzInt("pan.max", -1, false, 100), -1); // not a number
    EXPECT_EQ(limits.ptzInt("tilt.max", -1, false, 100), 100);
    EXPECT_EQ(limits.ptzInt("zoom.min", -1, false, 0), 5);
    EXPECT_EQ(limits.ptzInt("pan.min", -1, false, 0), 0);
    EXPECT_EQ(str(limits.ptzValue("tilt.max", -1, false, "dflt")), ""); // an empty value is a value
}

TEST(DevicePropertiesTest, AudioPrefersTheFirstAudioChannel)
{
    const DeviceProperties tree = treeOf({{"device.channels.count", "2"},
                                          {"device.channels[0].type", "video"},
                                          {"device.channels[1].type", "audio"},
                                          {"device.audio.channels[1].output", "true"}});
    EXPECT_TRUE(tree.audioIsTrue("output", -1, true));
    EXPECT_EQ(str(tree.audioValue("output", -1, true, "none")), "none");
    EXPECT_EQ(tree.audioChannelIndex("output", -1), -1);
}

TEST(DevicePropertiesTest, IOPortKinds)
{
    const DeviceProperties tree = treeOf({{"device.ioport.channels[0].type", "input"},
                                          {"device.ioport.channels[1].type", "output"},
                                          {"device.ioport.type", "door"}});
    EXPECT_TRUE(tree.isInputPort(0));
    EXPECT_TRUE(tree.isOutputPort(1));
    EXPECT_TRUE(tree.isDoorPort(2)); // no channel key: the section-level key applies
    EXPECT_TRUE(tree.isDoorPort(-1));
    EXPECT_EQ(str(tree.ioPortValue("name", 0, "x")), "x");
}

TEST(DevicePropertiesTest, CountSettersAndIndexedSetters)
{
    DeviceProperties tree;
    tree.setChannelCount(0);
    EXPECT_EQ(str(tree.value("device.channels.available")), "false");
    EXPECT_EQ(str(tree.value("device.channels.count")), "0");
    tree.setChannelCount(-1);
    EXPECT_EQ(str(tree.value("device.channels.available")), "true");
    EXPECT_EQ(str(tree.value("device.channels.count")), "-1");
    tree.setResolutionCount(3);
    EXPECT_EQ(str(tree.value("device.videoencoder.resolutions.available")), "true");
    EXPECT_EQ(str(tree.value("device.videoencoder.resolutions.count")), "3");

    tree.setIndexedInt("device.channels[%d].x", 2, 7);
    tree.setIndexedBool("device.channels[%d].y", 1, false);
    tree.setIndexedValue("device.ptz.channels[%d].presets[%d].id", 1, 4, "p");
    EXPECT_EQ(str(tree.value("device.channels[2].x")), "7");
    EXPECT_EQ(str(tree.value("device.channels[1].y")), "false");
    EXPECT_EQ(str(tree.value("device.ptz.channels[1].presets[4].id")), "p");
    EXPECT_FALSE(tree.isTrue("device.channels[1].y"));
}

TEST(DevicePropertiesTest, TypedChannelIndexes)
{
    const DeviceProperties tree = treeOf({{"device.channels.count", "3"},
                                          {"device.channels[0].id", "1"},
                                          {"device.channels[0].type", "ioport"},
                                          {"device.channels[1].id", "1"},
                                          {"device.channels[1].type", "video"},
                                          {"device.channels[2].id", "2"},
                                          {"device.profiles.count", "1"},
                                          {"device.profiles[0].id", "main"}});
    EXPECT_EQ(tree.channelIndex("1", ""), 0);
    EXPECT_EQ(tree.channelIndex("1", "video"), 1);
    EXPECT_EQ(tree.channelIndex("2", "video"), -1);
    EXPECT_EQ(tree.channelIndex("9", ""), -1);
    EXPECT_EQ(tree.profileIndex("main"), 0);
    EXPECT_EQ(tree.profileIndex("sub"), -1);
}

TEST(DevicePropertiesTest, EventGroups)
{
    const DeviceProperties tree = treeOf({{"device.channels.count", "3"},
                                          {"device.channels[0].id", "a"},
                                          {"device.channels[1].id", "b"},
                                          {"device.channels[1].type", "video"},
                                          {"device.channels[2].id", "c"},
                                          {"device.events.count", "1"},
                                          {"device.events[0].type", "intrusion"},
                                          {"device.events.groups.count", "3"},
                                          {"device.events.groups[0].id", "g0"},
                                          {"device.events.groups[0].source", "videostream"},
                                          {"device.events.groups[0].provider", "axis"},
                                          {"device.events.groups[0].items.count", "3"},
                                          {"device.events.groups[0].items[0].type", "linecrossing"},
                                          {"device.events.groups[0].items[2].type", "bogus"},
                                          {"device.events.groups[1].id", "g1"},
                                          {"device.events.groups[1].provider", "axis"},
                                          {"device.events.groups[1].channel.type", "video"},
                                          {"device.events.groups[2].id", "g2"},
                                          {"device.events.groups[2].provider", "dahua"},
                                          {"device.events.groups[2].channels.count", "2"},
                                          {"device.events.groups[2].channels[1].id", "z"}});
    EXPECT_EQ(tree.eventGroupIndex("g1"), 1);
    EXPECT_TRUE(tree.isVideoStreamEventGroup(0));
    EXPECT_FALSE(tree.isVideoStreamEventGroup(1));
    EXPECT_TRUE(tree.hasEventType("linecrossing", 0));
    EXPECT_FALSE(tree.hasEventType("intrusion", 0));
    EXPECT_TRUE(tree.hasEventType("intrusion", -1));

    DeviceEventTypeList types;
    tree.eventGroupTypes(0, types);
    EXPECT_EQ(std::vector<DeviceEventType::Type>(types.begin(), types.end()),
              (std::vector<DeviceEventType::Type>{10070001, 0, 0}));

    TkCore::Vector<DeviceEventProvider::Type> providers;
    EXPECT_TRUE(tree.eventProviders(providers));
    ASSERT_EQ(providers.size(), 2u);
    EXPECT_EQ(providers.at(0), 100);
    EXPECT_EQ(providers.at(1), 115);

    struct {
        int group;
        std::vector<std::string> ids;
    } const channelCases[] = {
        {0, {"a", "c"}},      // neither list nor type: the untyped channels
        {1, {"b"}},           // by type
        {2, {"<null>", "z"}}, // explicit list, absent entry gives a null id
    };
    for (const auto &c : channelCases) {
        TkCore::StringList ids;
        EXPECT_TRUE(tree.eventGroupChannelIds(c.group, ids));
        std::vector<std::string> got;
        for (unsigned i = 0; i < ids.size(); ++i)
            got.push_back(str(ids.at(static_cast<int>(i))));
        EXPECT_EQ(got, c.ids) << c.group;
    }
}

TEST(DevicePropertiesTest, HugeCountsFromADeviceAreBounded)
{
    const DeviceProperties tree = treeOf({{"device.channels.count", "2000000000"},
                                          {"device.events.groups.count", "1"},
                                          {"device.events.groups[0].channels.count", "2000000000"}});
    EXPECT_EQ(tree.channelIndex("x", ""), -1);
    TkCore::StringList ids;
    tree.eventGroupChannelIds(0, ids);
    EXPECT_EQ(ids.size(), static_cast<unsigned>(DeviceProperties::MaxListCount));
}

TEST(DevicePropertiesLoadOptionsTest, Fields)
{
    DevicePropertiesLoadOptions options(0x7FF7, 1);
    EXPECT_EQ(options.sections(), 0x7FF7);
    EXPECT_EQ(options.flags(), 1);
    EXPECT_EQ(str(options.streamId()), "");
    options.setStreamId("s1");
    EXPECT_EQ(str(options.streamId()), "s1");
}
