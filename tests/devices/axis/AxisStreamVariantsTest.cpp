// The variants of an Axis stream: one smaller size of the channel's list and
// aspect, asked for in the request, over the stream profile's own size too.

#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisVideoEncoder.h"
#include "support/devices/StreamVariantTable.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace TkDevice;
using TvTest::variantText;
using TvTest::videoContext;

namespace AxisVariants
{

// A null value and an empty one both come back as "", so a comparison with "" can't tell them
// apart.
std::string text(const TkCore::String &s)
{
    return s.isNull() ? std::string() : std::string(s.c_str());
}

// A 16:9 view area and a 4:3 one, with their resolution lists and two stream
// profiles, as the parameter loader stores them.
const char kTwoViewAreas[] =
    "device.channels.available=true\ndevice.channels.count=2\n"
    "device.channels[0].id=1\ndevice.channels[0].name=View Area 1\ndevice.channels[0].type=video\n"
    "device.channels[0].videosource=0\ndevice.channels[0].resolution=1920x1080\n"
    "device.channels[1].id=2\ndevice.channels[1].name=View Area 2\ndevice.channels[1].type=video\n"
    "device.channels[1].videosource=1\ndevice.channels[1].resolution=1280x960\n"
    "device.videoencoder.channels[0].resolutions.count=8\n"
    "device.videoencoder.channels[0].resolutions[0].id=1920x1080\n"
    "device.videoencoder.channels[0].resolutions[0].resolution=1920x1080\n"
    "device.videoencoder.channels[0].resolutions[1].id=1280x720\n"
    "device.videoencoder.channels[0].resolutions[1].resolution=1280x720\n"
    "device.videoencoder.channels[0].resolutions[2].id=800x450\n"
    "device.videoencoder.channels[0].resolutions[2].resolution=800x450\n"
    "device.videoencoder.channels[0].resolutions[3].id=640x480\n"
    "device.videoencoder.channels[0].resolutions[3].resolution=640x480\n"
    "device.videoencoder.channels[0].resolutions[4].id=480x270\n"
    "device.videoencoder.channels[0].resolutions[4].resolution=480x270\n"
    "device.videoencoder.channels[0].resolutions[5].id=640x360\n"
    "device.videoencoder.channels[0].resolutions[5].resolution=640x360\n"
    "device.videoencoder.channels[0].resolutions[6].id=320x240\n"
    "device.videoencoder.channels[0].resolutions[6].resolution=320x240\n"
    "device.videoencoder.channels[0].resolutions[7].id=320x180\n"
    "device.videoencoder.channels[0].resolutions[7].resolution=320x180\n"
    "device.videoencoder.channels[1].resolutions.count=4\n"
    "device.videoencoder.channels[1].resolutions[0].id=1280x960\n"
    "device.videoencoder.channels[1].resolutions[0].resolution=1280x960\n"
    "device.videoencoder.channels[1].resolutions[1].id=800x600\n"
    "device.videoencoder.channels[1].resolutions[1].resolution=800x600\n"
    "device.videoencoder.channels[1].resolutions[2].id=640x360\n"
    "device.videoencoder.channels[1].resolutions[2].resolution=640x360\n"
    "device.videoencoder.channels[1].resolutions[3].id=VGA\n"
    "device.videoencoder.channels[1].resolutions[3].resolution=640x480\n"
    "device.profiles.available=true\ndevice.profiles.count=2\n"
    "device.profiles[0].id=Quality\ndevice.profiles[0].name=Quality\ndevice.profiles[0].stream.count=1\n"
    "device.profiles[0].stream[0].uri.pathqs=videocodec=h264&resolution=1920x1080&fps=25\n"
    "device.profiles[1].id=Balanced\ndevice.profiles[1].name=Balanced\ndevice.profiles[1].stream.count=1\n"
    "device.profiles[1].stream[0].uri.pathqs=videocodec=h264&compression=30\n";

// A camera read before the per-channel lists existed: the device's list only, by names.
const char kDeviceWideNames[] = "device.videoencoder.resolutions.count=4\n"
                                "device.videoencoder.resolutions[0].id=4CIF\n"
                                "device.videoencoder.resolutions[0].name=704x576 (4CIF)\n"
                                "device.videoencoder.resolutions[1].id=2CIF\n"
                                "device.videoencoder.resolutions[1].name=704x288 (2CIF)\n"
                                "device.videoencoder.resolutions[2].id=CIF\n"
                                "device.videoencoder.resolutions[2].name=352x288 (CIF)\n"
                                "device.videoencoder.resolutions[3].id=QCIF\n"
                                "device.videoencoder.resolutions[3].name=176x144 (QCIF)\n";

// One row of the table test: what it sets up and the variants it must give. The null pointers in a
// row mean "not given", not an error.
struct Case {
    const char *what;
    // Picks the driver class: AxisVideoEncoder when true, AxisCamera when false.
    bool encoder;
    const char *tree;
    const char *channel;
    // In these rows it carries the id of a stream profile from the tree, such as Quality, not a
    // codec name.
    const char *codec;
    // Null leaves the context without a size of its own, so the size must come from the profile or
    // the channel.
    const char *resolution;
    // Variants are joined by ", ", the configured stream first. Each shows the profile or "-", the
    // size, the codec or "?", and then the request item if the variant adds one. An empty text
    // means no variants at all.
    const char *expected;
};

// The pick depends on size and aspect, not on the place in the list. For channel 1, 1280x720,
// 800x450, 640x360, 480x270 and 320x180 all share 16:9 below 1920x1080, and 640x360 is expected
// although 480x270 is listed before it. For channel 2 the 16:9 entry 640x360 is passed over for
// 640x480, and the request carries that entry's id, VGA, not its size. In the list by names,
// 704x288 has another aspect, so CIF follows 704x576.
const Case kCases[] = {
    {"16:9 area, codec-less", false, kTwoViewAreas, "1", nullptr, nullptr,
     "- 1920x1080 ?, - 640x360 ? resolution=640x360"},
    {"4:3 area", false, kTwoViewAreas, "2", nullptr, nullptr, "- 1280x960 ?, - 640x480 ? resolution=VGA"},
    {"a profile carrying its size", false, kTwoViewAreas, "1", "Quality", nullptr,
     "Quality 1920x1080 h264, Quality 640x360 h264 resolution=640x360"},
    {"a profile without a size", false, kTwoViewAreas, "2", "Balanced", nullptr,
     "Balanced 1280x960 h264, Balanced 640x480 h264 resolution=VGA"},
    {"the stream's own size", false, kTwoViewAreas, "1", nullptr, "800x450",
     "- 800x450 ?, - 640x360 ? resolution=640x360"},
    {"nothing below a small configured size", false, kTwoViewAreas, "1", nullptr, "320x180", "- 320x180 ?"},
    {"the device's list by names", false, kDeviceWideNames, nullptr, nullptr, nullptr,
     "- 704x576 ?, - 352x288 ? resolution=CIF"},
    {"no list", false, "device.channels.count=1\ndevice.channels[0].id=1\n", "1", nullptr, nullptr, ""},
    {"encoder input 2", true, kTwoViewAreas, "2", nullptr, nullptr, "- 1280x960 ?, - 640x480 ? resolution=VGA"},
};

TEST(AxisStreamVariants, OneSizeOfTheChannelsListAndAspect)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        // Held by the base class so that one check serves both drivers; the "encoder input 2" row
        // expects the same text as the camera's "4:3 area" row.
        std::unique_ptr<Device> device;
        if (c.encoder)
            device = TvTest::deviceWithTree<AxisVideoEncoder>(c.tree);
        else
            device = TvTest::deviceWithTree<AxisCamera>(c.tree);
        DeviceContext context = videoContext(c.channel, c.codec, IAccessProtocol::Rtsp);
        // The stream's own size replaces the channel's as the starting point: 800x450 still leads
        // to 640x360, while 320x180 has nothing smaller in the list and stays alone.
        if (c.resolution)
            context.setResolution(IVideoResolution(c.resolution));
        EXPECT_EQ(variantText(device->streamVariants(&context)), c.expected);
    }
}

TEST(AxisStreamVariants, TheVariantsSizeReplacesTheProfilesInTheCopysRequest)
{
    const auto camera = TvTest::deviceWithTree<AxisCamera>(kTwoViewAreas);
    for (const char *profile : {"Quality", "Balanced"}) {
        SCOPED_TRACE(profile);
        const DeviceContext configured = videoContext("1", profile, IAccessProtocol::Rtsp);
        const StreamVariantList variants = camera->streamVariants(&configured);
        // This must stop the test on a mismatch, because variants[1] is read below. Entry 0 is the
        // configured stream and entry 1 the smaller one.
        ASSERT_EQ(variants.size(), 2u);
        // The variant is applied to a clone, which the test owns, so that the configured context
        // can be checked for changes afterwards.
        std::unique_ptr<DeviceContext> copy(configured.clone());
        camera->applyStreamVariant(copy.get(), variants[1]);
        const TkCore::StreamUrl url = camera->streamUrl(copy.get());
        // Quality already has resolution=1920x1080 in its query, so the variant must replace that
        // item; Balanced has none, so the item must be added. The codec still comes from the
        // profile and the camera number from the channel.
        EXPECT_EQ(text(url.queryItemValue("resolution")), "640x360");
        EXPECT_EQ(text(url.queryItemValue("videocodec")), "h264");
        EXPECT_EQ(text(url.queryItemValue("camera")), "1");
        const TkCore::StreamUrl original = camera->streamUrl(&configured);
        // The untouched context still gives the profile's own request: 1920x1080 for Quality, and
        // no size for Balanced.
        EXPECT_EQ(text(original.queryItemValue("resolution")), std::string(profile) == "Quality" ? "1920x1080" : "");
        // Applying the variant must leave neither a size nor the override mark on the context the
        // clone was made from.
        EXPECT_TRUE(configured.resolution().isNull());
        EXPECT_FALSE(configured.resolutionOverProfile());
    }
}

} // namespace AxisVariants
