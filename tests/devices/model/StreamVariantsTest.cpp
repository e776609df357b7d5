// The variants of a configured stream read from the device's profiles: which
// profiles belong to the context's channel, their ranking by size, and the
// configured selector as the ceiling.

#include "DeviceFixtures.h"

#include "devices/model/Device.h"
#include "devices/model/StreamVariants.h"
#include "support/devices/StreamVariantTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace TkDevice;
using TvTest::FixtureCamera;
using TvTest::variantText;
using TvTest::videoContext;

namespace ProfileVariants
{

// Two inputs, each with a main and a sub-stream; channel 2 lists its sub first.
const char kTwoInputs[] = "device.channels.count=2\n"
                          "device.channels[0].id=1\ndevice.channels[0].type=video\n"
                          "device.channels[1].id=2\ndevice.channels[1].type=video\n"
                          "device.profiles.count=5\n"
                          "device.profiles[0].id=101\ndevice.profiles[0].channel=1\n"
                          "device.profiles[0].videoencoder.encoding=H.264\n"
                          "device.profiles[0].videoencoder.resolution=1920x1080\n"
                          "device.profiles[1].id=102\ndevice.profiles[1].channel=1\n"
                          "device.profiles[1].videoencoder.encoding=H.264\n"
                          "device.profiles[1].videoencoder.resolution=640x360\n"
                          "device.profiles[2].id=202\ndevice.profiles[2].channel=2\n"
                          "device.profiles[2].videoencoder.encoding=H.264\n"
                          "device.profiles[2].videoencoder.resolution=704x576\n"
                          "device.profiles[3].id=201\ndevice.profiles[3].channel=2\n"
                          "device.profiles[3].videoencoder.encoding=H.264\n"
                          "device.profiles[3].videoencoder.resolution=2560x1440\n"
                          "device.profiles[4].id=1\ndevice.profiles[4].name=Main\n";

// One channel, profiles without a channel, sizes partly unknown and named.
const char kOneChannel[] = "device.channels.count=1\ndevice.channels[0].id=1\n"
                           "device.profiles.count=5\n"
                           "device.profiles[0].id=A\ndevice.profiles[0].videoencoder.encoding=H264\n"
                           "device.profiles[1].id=B\ndevice.profiles[1].videoencoder.encoding=h.264\n"
                           "device.profiles[1].videoencoder.resolution=CIF\n"
                           "device.profiles[2].id=C\ndevice.profiles[2].videoencoder.encoding=JPEG\n"
                           "device.profiles[2].videoencoder.resolution=320x240\n"
                           "device.profiles[3].id=D\ndevice.profiles[3].videoencoder.encoding=H264\n"
                           "device.profiles[3].videoencoder.resolution=1280\xC3\x97"
                           "720\n"
                           "device.profiles[4].id=E\n";

// Several channels, but no profile says which it belongs to.
const char kUnnamedOfMany[] = "device.channels.count=2\n"
                              "device.channels[0].id=1\ndevice.channels[1].id=2\n"
                              "device.profiles.count=2\n"
                              "device.profiles[0].id=1\ndevice.profiles[1].id=2\n";

struct Case {
    const char *what;
    const char *tree;
    const char *channel;
    const char *codec;
    const char *type;
    const char *expected;
};

const Case kCases[] = {
    {"main of input 1, ranked by size", kTwoInputs, "1", "101", "video", "101 1920x1080 H.264, 102 640x360 H.264"},
    {"input 2 listed sub first", kTwoInputs, "2", "201", "video", "201 2560x1440 H.264, 202 704x576 H.264"},
    {"nothing above a configured sub-stream", kTwoInputs, "1", "102", "video", "102 640x360 H.264"},
    {"a codec-less stream is the channel's largest", kTwoInputs, "2", nullptr, "video",
     "- 2560x1440 H.264, 202 704x576 H.264"},
    {"an empty codec as a null one", kTwoInputs, "1", "", "video", "- 1920x1080 H.264, 102 640x360 H.264"},
    {"a selector the channel does not list", kTwoInputs, "1", "201", "video", ""},
    {"the profile without a channel is left out", kTwoInputs, "1", "1", "video", ""},
    {"an audio context has none", kTwoInputs, "1", "101", "audio", ""},
    {"unknown sizes keep their places, another encoding is left out", kOneChannel, "1", nullptr, "video",
     "- ? H264, D 1280x720 H264, B 352x240 h.264, E ? ?"},
    {"a stream without a channel id on the only channel", kOneChannel, nullptr, "D", "video",
     "D 1280x720 H264, B 352x240 h.264, E ? ?"},
    {"which channel an unnamed profile serves is not known", kUnnamedOfMany, "1", "1", "video", ""},
};

TEST(StreamVariants, ProfilesOfTheContextsChannelRankedUnderTheConfiguredOne)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        const FixtureCamera camera(c.tree);
        DeviceContext context = videoContext(c.channel, c.codec);
        context.setType(c.type);
        EXPECT_EQ(variantText(camera.streamVariants(&context)), c.expected);
    }
    const FixtureCamera camera(kTwoInputs);
    EXPECT_TRUE(camera.streamVariants(nullptr).empty());
}

TEST(StreamVariants, SizesAsTheDriversWriteThem)
{
    const struct {
        const char *text;
        int width;
        int height;
    } rows[] = {{"1920x1080", 1920, 1080},
                {"VGA", 640, 480},
                {"2048\xC3\x97"
                 "1536",
                 2048, 1536},
                {"", 0, 0},
                {"auto", 0, 0},
                {"0x0", 0, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        int width = -1;
        int height = -1;
        EXPECT_EQ(streamVariantSize(row.text, &width, &height), row.width > 0);
        EXPECT_EQ(width, row.width);
        EXPECT_EQ(height, row.height);
    }
}

TEST(StreamVariants, AVariantIsAppliedToACopyOnly)
{
    const FixtureCamera camera(kTwoInputs);
    DeviceContext configured = videoContext("1", "101", 3);
    const StreamVariantList variants = camera.streamVariants(&configured);
    ASSERT_EQ(variants.size(), 2u);
    std::unique_ptr<DeviceContext> copy(configured.clone());
    camera.applyStreamVariant(copy.get(), variants[1]);
    EXPECT_EQ(std::string(copy->codec().c_str()), "102");
    EXPECT_EQ(std::string(configured.codec().c_str()), "101");
    EXPECT_TRUE(copy->resolution().isNull());
    // The configured entry gives the configured stream back.
    camera.applyStreamVariant(copy.get(), variants[0]);
    EXPECT_TRUE(*copy == configured);
}

} // namespace ProfileVariants
