/*
 * Checks how a device fills its property tree, from its built-in default text or from a protocol,
 * and what remains in the tree when the reading fails. A TestCamera built with a ProtocolScript
 * asks that script, whose succeed flag sets the outcome and whose loads counter shows how often it
 * was asked; one built without a script has only its defaults. The key device.properties.loaded
 * links the calls: once it is present, a load with flags 0 no longer asks the device. Each test
 * therefore depends on the order of its loads, because an earlier success changes what a later
 * call does.
 */
#include "TestDevices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include "support/TestText.h"

using namespace TkDevice;
using TvTest::ProtocolScript;
using TvTest::TestCamera;

namespace
{

// Keys come out in alphabetical order, not in the order they were set, so the expected lists in
// the tests have to be written that way.
std::vector<std::string> keysOf(const DeviceProperties &tree)
{
    std::vector<std::string> keys;
    for (const auto &pair : tree)
        keys.push_back(pair.first.c_str());
    return keys;
}

using TvTest::str;

} // namespace

// The section mask decides which default keys reach the tree: 0x1 lets the global keys through,
// and 0x110 the channel and PTZ keys. A mask of 0 gives an empty tree and still counts as success.
TEST(DeviceLoadingTest, DefaultConfigurationTextThroughTheSectionFilter)
{
    TestCamera device;
    struct {
        int sections;
        std::vector<std::string> keys;
    } const cases[] = {
        {0x1, {"device.global.product.brand", "device.global.webinterface.available"}},
        {0x110, {"device.channels.count", "device.channels[0].id", "device.ptz.available"}},
        {0x0, {}},
    };
    for (const auto &c : cases) {
        DeviceProperties tree;
        EXPECT_TRUE(device.loadDefaultConfiguration(c.sections, &tree));
        EXPECT_EQ(keysOf(tree), c.keys) << std::hex << c.sections;
    }

    // The length decides, not a terminating zero.
    DeviceProperties partial;
    const char text[] = "device.global.uuid=abcdef\ndevice.global.product.model=M";
    // "device.global.uuid=" takes 19 characters, so a length of 22 leaves exactly "abc" of the
    // value. The model on the next line lies beyond the limit and must not be read.
    EXPECT_TRUE(device.loadDefaultConfigurationText(0x7FF7, text, 22, &partial));
    EXPECT_EQ(str(partial.value("device.global.uuid")), "abc");
    EXPECT_FALSE(partial.contains("device.global.product.model"));
}

TEST(DeviceLoadingTest, ClassWithoutProtocolCountsAsLoadedFromItsDefaults)
{
    TestCamera device;
    // Not among the defaults, so its absence from the list below shows that the load replaced the
    // tree instead of adding to it.
    device.setProperty("device.analytics.colorrecognition.available", "true");
    EXPECT_TRUE(device.loadProperties(DevicePropertiesLoadOptions(0x7FF7, 0), false));
    const DeviceProperties tree = device.properties();
    EXPECT_EQ(keysOf(tree),
              (std::vector<std::string>{"device.channels.count", "device.channels[0].id", "device.global.product.brand",
                                        "device.global.webinterface.available", "device.properties.loaded",
                                        "device.properties.loaded.date", "device.ptz.available"}));
    EXPECT_EQ(str(tree.value("device.properties.loaded")), "true");
    // The value changes with every run, so only a lower bound is checked. The fallback of 0 makes
    // a missing date fail.
    EXPECT_GT(tree.getInt("device.properties.loaded.date", 0), 1600000000);
}

TEST(DeviceLoadingTest, SuccessfulReadingReplacesTheTree)
{
    ProtocolScript script;
    TestCamera device(&script);
    // Set beforehand to show that a successful reading discards older keys.
    device.setProperty("device.audio.available", "true");
    EXPECT_TRUE(device.loadProperties(DevicePropertiesLoadOptions(0x1, 0), false));
    const DeviceProperties tree = device.properties();
    EXPECT_EQ(keysOf(tree), (std::vector<std::string>{"device.global.product.brand", "device.properties.loaded",
                                                      "device.properties.loaded.date", "device.ptz.available"}));
    EXPECT_EQ(str(tree.value("device.global.product.brand")), "FromDevice");
    EXPECT_EQ(script.loads.load(), 1);

    // Loaded: flags 0 asks nothing, flags 1 reads again, sections 0 never reads.
    EXPECT_TRUE(device.loadProperties(DevicePropertiesLoadOptions(0x7FF7, 0), false));
    EXPECT_EQ(script.loads.load(), 1);
    EXPECT_TRUE(device.loadProperties(DevicePropertiesLoadOptions(0, 1), false));
    EXPECT_EQ(script.loads.load(), 1);
    EXPECT_TRUE(device.loadProperties(DevicePropertiesLoadOptions(0x7FF7, 1), false));
    EXPECT_EQ(script.loads.load(), 2);
}

// Defaults replace only the requested sections. With 0x1 the brand goes back to "Test" and the web
// interface key is added, while the PTZ key lies outside the mask and keeps "kept".
TEST(DeviceLoadingTest, FailedReadingOnANeverLoadedDeviceGivesTheDefaultsOfTheRequestedSections)
{
    ProtocolScript script;
    script.succeed = false;
    TestCamera device(&script);
    device.setProperty("device.ptz.available", "kept");
    device.setProperty("device.global.product.brand", "replaced");
    EXPECT_FALSE(device.loadProperties(DevicePropertiesLoadOptions(0x1, 0), false));
    const DeviceProperties tree = device.properties();
    EXPECT_EQ(keysOf(tree), (std::vector<std::string>{"device.global.product.brand",
                                                      "device.global.webinterface.available", "device.ptz.available"}));
    EXPECT_EQ(str(tree.value("device.global.product.brand")), "Test");
    EXPECT_EQ(str(tree.value("device.ptz.available")), "kept");
    // No marker: the next call tries the device again.
    EXPECT_FALSE(device.loadProperties(DevicePropertiesLoadOptions(0x1, 0), false));
    EXPECT_EQ(script.loads.load(), 2);
    // Offline loads the defaults and succeeds without asking the device.
    EXPECT_TRUE(device.loadProperties(DevicePropertiesLoadOptions(0x1, 0), true));
    EXPECT_EQ(script.loads.load(), 2);
}

TEST(DeviceLoadingTest, FailedReadingOnALoadedDeviceLeavesTheTree)
{
    ProtocolScript script;
    TestCamera device(&script);
    // This success sets the marker that the rest of the test needs; without it the failure would
    // bring in the defaults.
    ASSERT_TRUE(device.loadProperties(DevicePropertiesLoadOptions(0x7FF7, 0), false));
    const DeviceProperties before = device.properties();
    script.succeed = false;
    // Flags 1 force a new reading despite the marker. When it fails, the brand must stay
    // "FromDevice" and not fall back to the default "Test".
    EXPECT_FALSE(device.loadProperties(DevicePropertiesLoadOptions(0x7FF7, 1), false));
    EXPECT_EQ(keysOf(device.properties()), keysOf(before));
    EXPECT_EQ(str(device.properties().value("device.global.product.brand")), "FromDevice");
}

TEST(DeviceLoadingTest, PropertySectionsForDiscoveredDevices)
{
    TestCamera device;
    EXPECT_TRUE(device.loadPropertySections(0x7FF7));
    // The five default keys, without the two that loadProperties adds, so a later loadProperties
    // still treats the device as not loaded.
    EXPECT_EQ(keysOf(device.properties()).size(), 5u);
    EXPECT_FALSE(device.properties().contains("device.properties.loaded"));

    TestCamera loaded;
    loaded.setProperty("device.properties.loaded", "false"); // presence counts
    EXPECT_TRUE(loaded.loadPropertySections(0x7FF7));
    // The marker blocks the defaults, yet the call reports success.
    EXPECT_EQ(keysOf(loaded.properties()), (std::vector<std::string>{"device.properties.loaded"}));
}
