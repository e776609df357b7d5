// The variants of a HikVision stream: the streaming channels of its input as
// the loader stores them, and the streaming channel a copy of the context asks
// for once a variant is applied.

#include "devices/hikvision/HikVisionCamera.h"
#include "devices/hikvision/HikVisionVideoEncoder.h"
#include "support/devices/StreamVariantTable.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace TkDevice;
using TvTest::variantText;
using TvTest::videoContext;

namespace HikVisionVariants
{

// Two video inputs, each with streaming channels x01 and x02.
const char kTwoInputs[] = "device.channels.available=true\ndevice.channels.count=2\n"
                          "device.channels[0].id=1\ndevice.channels[0].name=Camera 01\n"
                          "device.channels[0].type=video\n"
                          "device.channels[1].id=2\ndevice.channels[1].name=Camera 02\n"
                          "device.channels[1].type=video\n"
                          "device.profiles.available=true\ndevice.profiles.count=4\n"
                          "device.profiles[0].id=101\ndevice.profiles[0].name=Camera 01\n"
                          "device.profiles[0].channel=1\ndevice.profiles[0].videoencoder.encoding=H.264\n"
                          "device.profiles[0].videoencoder.resolution=1920x1080\n"
                          "device.profiles[1].id=102\ndevice.profiles[1].name=Camera 01\n"
                          "device.profiles[1].channel=1\ndevice.profiles[1].videoencoder.encoding=H.264\n"
                          "device.profiles[1].videoencoder.resolution=640x360\n"
                          "device.profiles[2].id=201\ndevice.profiles[2].name=Camera 02\n"
                          "device.profiles[2].channel=2\ndevice.profiles[2].videoencoder.encoding=H.265\n"
                          "device.profiles[2].videoencoder.resolution=2560x1440\n"
                          "device.profiles[3].id=202\ndevice.profiles[3].name=Camera 02\n"
                          "device.profiles[3].channel=2\ndevice.profiles[3].videoencoder.encoding=H.265\n"
                          "device.profiles[3].videoencoder.resolution=704x576\n";

// One input: the loader adds "1 Main" and "2 Sub" after the streaming channels.
const char kOneInput[] = "device.channels.available=true\ndevice.channels.count=1\n"
                         "device.channels[0].id=1\ndevice.channels[0].name=Camera 01\n"
                         "device.channels[0].type=video\n"
                         "device.profiles.available=true\ndevice.profiles.count=4\n"
                         "device.profiles[0].id=101\ndevice.profiles[0].name=Camera 01\n"
                         "device.profiles[0].channel=1\ndevice.profiles[0].videoencoder.encoding=H.264\n"
                         "device.profiles[0].videoencoder.resolution=1920x1080\n"
                         "device.profiles[1].id=102\ndevice.profiles[1].name=Camera 01\n"
                         "device.profiles[1].channel=1\ndevice.profiles[1].videoencoder.encoding=H.264\n"
                         "device.profiles[1].videoencoder.resolution=640x360\n"
                         "device.profiles[2].id=1\ndevice.profiles[2].name=Main\n"
                         "device.profiles[3].id=2\ndevice.profiles[3].name=Sub\n";

// One input whose streaming channels did not answer: only "1 Main" and "2 Sub".
const char kFailedChannels[] = "device.channels.available=true\ndevice.channels.count=1\n"
                               "device.channels[0].id=1\ndevice.channels[0].name=Camera 01\n"
                               "device.channels[0].type=video\n"
                               "device.profiles.available=true\ndevice.profiles.count=2\n"
                               "device.profiles[0].id=1\ndevice.profiles[0].name=Main\n"
                               "device.profiles[1].id=2\ndevice.profiles[1].name=Sub\n";

// The camera's built-in description, before any load.
const char kDefaults[] = "device.profiles.available=true\ndevice.profiles.count=2\n"
                         "device.profiles[0].id=1\ndevice.profiles[0].name=Main\n"
                         "device.profiles[1].id=2\ndevice.profiles[1].name=Sub\n";

// Used by the table and by the clone test below. A value of -1 in the same place stands for a
// context without an access protocol.
constexpr int kRtsp = IAccessProtocol::Rtsp;

// One row is a device tree, a configured stream and the text its variants must give. The tree goes
// to deviceWithTree(), and channel, codec and access go unchanged to videoContext(), so a new
// situation needs a new row and no new code.
struct Case {
    const char *what;
    const char *tree;
    // Id of the video input; nullptr goes with the built-in description, whose tree lists no
    // inputs.
    const char *channel;
    // Id of the configured streaming channel, or nullptr for a stream without a codec. The first
    // variant is then printed with "-" where its id would be.
    const char *codec;
    int access;
    // The variants in order, as id, resolution and encoding. A "?" stands where the tree has no
    // value, and an empty string means that no variants are offered.
    const char *expected;
};

// The configured stream comes first, then those listed after it for the same input: 101 gives 101
// and 102, but 102 gives itself alone. Asking for 201 on input 1 gives nothing, because 201
// belongs to input 2. Id 1 depends on the tree: next to real streaming channels (kOneInput) it has
// no variants, while in kFailedChannels, where Main and Sub are all there is, it gives 1 and 2.
const Case kCases[] = {
    {"input 1 main", kTwoInputs, "1", "101", kRtsp, "101 1920x1080 H.264, 102 640x360 H.264"},
    {"input 2 main", kTwoInputs, "2", "201", kRtsp, "201 2560x1440 H.265, 202 704x576 H.265"},
    {"over HTTP the preview path names the channel too", kTwoInputs, "2", "201", IAccessProtocol::Http,
     "201 2560x1440 H.265, 202 704x576 H.265"},
    {"nothing above a configured sub-stream", kTwoInputs, "1", "102", kRtsp, "102 640x360 H.264"},
    {"a codec-less stream", kTwoInputs, "1", nullptr, kRtsp, "- 1920x1080 H.264, 102 640x360 H.264"},
    {"another input's streaming channel", kTwoInputs, "1", "201", kRtsp, ""},
    {"no access protocol: the request names no streaming channel", kTwoInputs, "1", "101", -1, ""},
    {"one input: the streaming channels, not Main and Sub", kOneInput, "1", "101", kRtsp,
     "101 1920x1080 H.264, 102 640x360 H.264"},
    {"one input configured on Main", kOneInput, "1", "1", kRtsp, ""},
    {"after a failed load", kFailedChannels, "1", "1", kRtsp, "1 ? ?, 2 ? ?"},
    {"after a failed load, codec-less", kFailedChannels, "1", nullptr, kRtsp, "- ? ?, 2 ? ?"},
    {"the built-in description", kDefaults, nullptr, nullptr, kRtsp, "- ? ?, 2 ? ?"},
};

// A new camera is built for each row, so a result cannot depend on a tree loaded by an earlier
// row.
TEST(HikVisionStreamVariants, StreamingChannelsOfTheInput)
{
    for (const Case &c : kCases) {
        // A failed EXPECT does not end the loop, so the trace has to tell which row it came from.
        SCOPED_TRACE(c.what);
        const auto camera = TvTest::deviceWithTree<HikVisionCamera>(c.tree);
        const DeviceContext context = videoContext(c.channel, c.codec, c.access);
        // Comparing the list as one string also catches a wrong order or an extra variant.
        EXPECT_EQ(variantText(camera->streamVariants(&context)), c.expected);
    }
}

// The encoder must read the tree as the camera does: input 2 with codec 201 has the same expected
// text as the camera's "input 2 main" row. The second half covers a tree that cannot link a
// profile to an input, where the answer has to be empty and not a guess.
TEST(HikVisionStreamVariants, EncoderWithLoadedOrBuiltInChannels)
{
    const auto loaded = TvTest::deviceWithTree<HikVisionVideoEncoder>(kTwoInputs);
    const DeviceContext second = videoContext("2", "201");
    EXPECT_EQ(variantText(loaded->streamVariants(&second)), "201 2560x1440 H.265, 202 704x576 H.265");
    // Sixteen channels and profiles that name none: which input they serve is not known.
    HikVisionVideoEncoder builtIn;
    DeviceProperties tree;
    // Has to stop the test on failure: with nothing loaded, the empty result expected at the end
    // would prove nothing.
    ASSERT_TRUE(builtIn.loadDefaultConfiguration(DeviceProperties::AllSections, &tree));
    // The defaults were written to the local tree, so they are handed to the encoder before it is
    // asked for variants.
    builtIn.setProperties(tree);
    // Input 3 is one of the sixteen, so the empty answer does not come from an input that is out
    // of range.
    const DeviceContext third = videoContext("3", "1");
    EXPECT_TRUE(builtIn.streamVariants(&third).empty());
}

// Follows the way a variant is meant to be played: list the variants, clone the context, apply one
// to the clone, then ask for the URL of both contexts.
TEST(HikVisionStreamVariants, TheCopyPlaysTheVariantAndTheStreamStaysConfigured)
{
    auto camera = TvTest::deviceWithTree<HikVisionCamera>(kTwoInputs);
    // The protocol is needed here: as the table shows, the same input and codec without one give
    // an empty list.
    DeviceContext configured = videoContext("1", "101", kRtsp);
    const StreamVariantList variants = camera->streamVariants(&configured);
    // Element 1 is read below, so a shorter list must end the test here.
    ASSERT_EQ(variants.size(), 2u);
    // The clone belongs to the caller; the unique_ptr deletes it on every way out of the test.
    std::unique_ptr<DeviceContext> copy(configured.clone());
    // Element 0 is the configured 101 and element 1 is 102, so applying element 1 must visibly
    // change the copy.
    camera->applyStreamVariant(copy.get(), variants[1]);
    EXPECT_EQ(std::string(camera->streamUrl(copy.get()).path().c_str()), "/Streaming/channels/102");
    // Read after the variant was applied: a clone that shared its state with the original would
    // show 102 here.
    EXPECT_EQ(std::string(configured.codec().c_str()), "101");
    EXPECT_EQ(std::string(camera->streamUrl(&configured).path().c_str()), "/Streaming/channels/101");
    // A variant selects another stream of the same device, so the host must not differ.
    EXPECT_EQ(camera->streamUrl(copy.get()).host(), camera->streamUrl(&configured).host());
}

} // namespace HikVisionVariants
