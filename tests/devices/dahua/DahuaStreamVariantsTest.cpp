// The variants of a Dahua or Imou stream: main and sub-stream (the subtype)
// on every channel, the channel staying as configured.

#include "devices/cameras/ImouCamera.h"
#include "devices/dahua/DahuaCamera.h"
#include "devices/dahua/DahuaVideoEncoder.h"
#include "support/devices/StreamVariantTable.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace TkDevice;
using TvTest::variantText;
using TvTest::videoContext;

namespace DahuaVariants
{

// Four video inputs and two alarm outputs as the loader stores them, with its fixed profiles.
const char kFourInputs[] = "device.channels.available=true\ndevice.channels.count=6\n"
                           "device.channels[0].id=1\ndevice.channels[0].name=Gate\ndevice.channels[0].type=video\n"
                           "device.channels[1].id=2\ndevice.channels[1].name=Yard\ndevice.channels[1].type=video\n"
                           "device.channels[2].id=3\ndevice.channels[2].name=Hall\ndevice.channels[2].type=video\n"
                           "device.channels[3].id=4\ndevice.channels[3].name=Dock\ndevice.channels[3].type=video\n"
                           "device.channels[4].id=O1\ndevice.channels[4].type=ioport\n"
                           "device.channels[5].id=O2\ndevice.channels[5].type=ioport\n"
                           "device.profiles.available=true\ndevice.profiles.count=2\n"
                           "device.profiles[0].id=0\ndevice.profiles[0].name=Main\n"
                           "device.profiles[1].id=1\ndevice.profiles[1].name=Sub\n";

// The Imou camera's built-in description.
const char kImouDefaults[] = "device.profiles.available=true\ndevice.profiles.count=2\n"
                             "device.profiles[0].id=0\ndevice.profiles[0].name=Main\n"
                             "device.profiles[1].id=1\ndevice.profiles[1].name=Sub\n";

// Selects the device class that deviceOf() builds for a table row.
enum Kind { Camera, Encoder, Imou };

// Rows fill these fields by position, and several neighbours share the type const char *, so
// swapping two of them would compile and mix up the values. A null channel or codec stands for a
// context without one.
struct Case {
    const char *what;
    Kind kind;
    const char *tree;
    const char *channel;
    const char *codec;
    const char *expected;
};

// The context's own subtype comes first, then the sub-stream if it is not already the one in use.
// With codec "0" that gives 0 and 1, and with codec "1" it gives 1 alone. Without a codec the
// first entry is "-", and 0 is not listed beside it, because such a context already plays subtype
// 0. Codec "2" is not among the profiles 0 and 1, so the result is empty.
const Case kCases[] = {
    {"camera on channel 3, main", Camera, kFourInputs, "3", "0", "0 ? ?, 1 ? ?"},
    {"camera on channel 3, codec-less", Camera, kFourInputs, "3", nullptr, "- ? ?, 1 ? ?"},
    {"camera on channel 3, sub", Camera, kFourInputs, "3", "1", "1 ? ?"},
    {"encoder on channel 4", Encoder, kFourInputs, "4", "0", "0 ? ?, 1 ? ?"},
    {"a subtype the device does not list", Camera, kFourInputs, "3", "2", ""},
    {"Imou, codec-less", Imou, kImouDefaults, nullptr, nullptr, "- ? ?, 1 ? ?"},
    {"Imou on a second channel", Imou, kImouDefaults, "2", "0", "0 ? ?, 1 ? ?"},
};

// The switch has no default, so a compiler can warn when a new Kind is not handled. Imou leaves
// the switch and reaches the final return, which also gives the function a result on every path.
std::unique_ptr<Device> deviceOf(Kind kind, const char *tree)
{
    switch (kind) {
    case Camera:
        return TvTest::deviceWithTree<DahuaCamera>(tree);
    case Encoder:
        return TvTest::deviceWithTree<DahuaVideoEncoder>(tree);
    case Imou:
        break;
    }
    return TvTest::deviceWithTree<ImouCamera>(tree);
}

TEST(DahuaStreamVariants, MainAndSubOnEveryChannel)
{
    for (const Case &c : kCases) {
        // Adds the row's description to a failure message. The check below is an EXPECT, so the
        // remaining rows still run after a mismatch.
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Device> device = deviceOf(c.kind, c.tree);
        const DeviceContext context = videoContext(c.channel, c.codec, IAccessProtocol::Rtsp);
        EXPECT_EQ(variantText(device->streamVariants(&context)), c.expected);
    }
}

TEST(DahuaStreamVariants, TheSubtypeChangesAndTheChannelStays)
{
    const std::unique_ptr<Device> camera = deviceOf(Camera, kFourInputs);
    // The context has no codec, so its variants are "-" and 1, and index 1 below is the
    // sub-stream.
    const DeviceContext configured = videoContext("3", nullptr, IAccessProtocol::Rtsp);
    const StreamVariantList variants = camera->streamVariants(&configured);
    // The size is asserted because variants[1] would be out of range in a shorter list.
    ASSERT_EQ(variants.size(), 2u);
    // The variant is applied to a clone, which leaves `configured` as it was for the last check.
    // The unique_ptr takes ownership of the clone.
    std::unique_ptr<DeviceContext> copy(configured.clone());
    camera->applyStreamVariant(copy.get(), variants[1]);
    const TkCore::StreamUrl url = camera->streamUrl(copy.get());
    EXPECT_EQ(std::string(url.path().c_str()), "/cam/realmonitor");
    // The channel must still be 3 after the variant is applied, while the subtype moves to 1.
    EXPECT_EQ(std::string(url.queryItemValue("channel").c_str()), "3");
    EXPECT_EQ(std::string(url.queryItemValue("subtype").c_str()), "1");
    // The untouched context still yields subtype 0, which shows that the change stayed in the copy
    // and that a missing codec means the main stream.
    EXPECT_EQ(std::string(camera->streamUrl(&configured).queryItemValue("subtype").c_str()), "0");
}

} // namespace DahuaVariants
