// The variants of the brand cameras' streams: Samsung and Hanwha profiles,
// Bosch stream instances, and the main and sub paths of the brands that
// carry no protocol of their own.

#include "devices/cameras/ACTiCamera.h"
#include "devices/cameras/AMTKCamera.h"
#include "devices/cameras/BoschCamera.h"
#include "devices/cameras/HanwhaCamera.h"
#include "devices/cameras/HuntCamera.h"
#include "devices/cameras/MilesightCamera.h"
#include "devices/cameras/ReolinkCamera.h"
#include "devices/cameras/SamsungCamera.h"
#include "devices/cameras/TruVisionCamera.h"
#include "devices/cameras/UniviewCamera.h"
#include "devices/cameras/ZavioCamera.h"
#include "support/devices/StreamVariantTable.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace TkDevice;
using TvTest::variantText;
using TvTest::videoContext;

namespace CameraVariants
{

constexpr int kRtsp = IAccessProtocol::Rtsp;
constexpr int kHttp = IAccessProtocol::Http;

std::string text(const TkCore::String &s)
{
    return s.isNull() ? std::string() : std::string(s.c_str());
}

// One channel (Samsung numbers channels from 0) and its profiles as the loader stores them.
const char kSamsungOneChannel[] = "device.channels.available=true\ndevice.channels.count=1\n"
                                  "device.channels[0].id=0\ndevice.channels[0].type=video\n"
                                  "device.profiles.available=true\ndevice.profiles.count=4\n"
                                  "device.profiles[0].id=1\ndevice.profiles[0].name=MJPEG\n"
                                  "device.profiles[0].videoencoder.encoding=MJPEG\n"
                                  "device.profiles[0].videoencoder.resolution=1920x1080\n"
                                  "device.profiles[1].id=2\ndevice.profiles[1].name=H.264\n"
                                  "device.profiles[1].videoencoder.encoding=H264\n"
                                  "device.profiles[1].videoencoder.resolution=1920x1080\n"
                                  "device.profiles[2].id=3\ndevice.profiles[2].name=MOBILE\n"
                                  "device.profiles[2].videoencoder.encoding=H264\n"
                                  "device.profiles[2].videoencoder.resolution=640x360\n"
                                  "device.profiles[3].id=4\ndevice.profiles[3].name=RECORD\n"
                                  "device.profiles[3].videoencoder.encoding=H264\n"
                                  "device.profiles[3].videoencoder.resolution=1280x720\n";

// Two channels: the profiles of both, none saying its channel.
const char kSamsungTwoChannels[] = "device.channels.available=true\ndevice.channels.count=2\n"
                                   "device.channels[0].id=0\ndevice.channels[0].type=video\n"
                                   "device.channels[1].id=1\ndevice.channels[1].type=video\n"
                                   "device.profiles.available=true\ndevice.profiles.count=4\n"
                                   "device.profiles[0].id=1\ndevice.profiles[0].videoencoder.encoding=H264\n"
                                   "device.profiles[0].videoencoder.resolution=1920x1080\n"
                                   "device.profiles[1].id=2\ndevice.profiles[1].videoencoder.encoding=H264\n"
                                   "device.profiles[1].videoencoder.resolution=640x360\n"
                                   "device.profiles[2].id=1\ndevice.profiles[2].videoencoder.encoding=H264\n"
                                   "device.profiles[2].videoencoder.resolution=2560x1440\n"
                                   "device.profiles[3].id=2\ndevice.profiles[3].videoencoder.encoding=H264\n"
                                   "device.profiles[3].videoencoder.resolution=800x448\n";

// As the Bosch loader stores them.
const char kBoschOneChannel[] = "device.channels.available=true\ndevice.channels.count=1\ndevice.channels[0].id=1\n"
                                "device.profiles.available=true\ndevice.profiles.count=4\n"
                                "device.profiles[0].id=0\ndevice.profiles[0].name=Main (JPEG)\n"
                                "device.profiles[0].videoencoder.encoding=JPEG\n"
                                "device.profiles[1].id=4\ndevice.profiles[1].name=Main (H264)\n"
                                "device.profiles[1].videoencoder.encoding=H264\n"
                                "device.profiles[2].id=s2-0\ndevice.profiles[2].name=Sub (JPEG)\n"
                                "device.profiles[2].videoencoder.encoding=JPEG\n"
                                "device.profiles[3].id=s2-4\ndevice.profiles[3].name=Sub (H264)\n"
                                "device.profiles[3].videoencoder.encoding=H264\n";
const char kBoschTwoChannels[] = "device.channels.available=true\ndevice.channels.count=2\n"
                                 "device.channels[0].id=1\ndevice.channels[1].id=2\n"
                                 "device.profiles.available=true\ndevice.profiles.count=4\n"
                                 "device.profiles[0].id=0\ndevice.profiles[0].videoencoder.encoding=JPEG\n"
                                 "device.profiles[1].id=4\ndevice.profiles[1].videoencoder.encoding=H264\n"
                                 "device.profiles[2].id=s2-0\ndevice.profiles[2].videoencoder.encoding=JPEG\n"
                                 "device.profiles[3].id=s2-4\ndevice.profiles[3].videoencoder.encoding=H264\n";

struct Case {
    const char *what;
    std::function<std::unique_ptr<Device>()> device;
    const char *channel;
    const char *codec;
    int access;
    const char *expected;
};

template <typename D> std::function<std::unique_ptr<Device>()> withTree(const char *tree)
{
    return [tree] { return std::unique_ptr<Device>(TvTest::deviceWithTree<D>(tree)); };
}

// The brand's built-in description: these brands store nothing else.
template <typename D> std::function<std::unique_ptr<Device>()> builtIn()
{
    return [] {
        auto device = std::make_unique<D>();
        DeviceProperties tree;
        device->loadDefaultConfiguration(DeviceProperties::AllSections, &tree);
        device->setProperties(tree);
        return std::unique_ptr<Device>(std::move(device));
    };
}

void expectCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Device> device = c.device();
        const DeviceContext context = videoContext(c.channel, c.codec, c.access);
        EXPECT_EQ(variantText(device->streamVariants(&context)), c.expected);
    }
}

TEST(CameraStreamVariants, SamsungAndHanwhaProfiles)
{
    expectCases({
        {"H.264 main", withTree<SamsungCamera>(kSamsungOneChannel), "0", "2", kRtsp,
         "2 1920x1080 H264, 4 1280x720 H264, 3 640x360 H264"},
        {"over HTTP", withTree<HanwhaCamera>(kSamsungOneChannel), "0", "2", kHttp,
         "2 1920x1080 H264, 4 1280x720 H264, 3 640x360 H264"},
        {"a codec-less stream plays the MJPEG profile 1", withTree<SamsungCamera>(kSamsungOneChannel), "0", nullptr,
         kRtsp, "- 1920x1080 MJPEG"},
        {"nothing above a configured sub-stream", withTree<HanwhaCamera>(kSamsungOneChannel), "0", "3", kRtsp,
         "3 640x360 H264"},
        {"no access protocol: the request names no profile", withTree<SamsungCamera>(kSamsungOneChannel), "0", "2", -1,
         ""},
        {"two channels", withTree<SamsungCamera>(kSamsungTwoChannels), "1", "1", kRtsp, ""},
    });
}

TEST(CameraStreamVariants, BoschSecondInstance)
{
    expectCases({
        {"H.264 main", withTree<BoschCamera>(kBoschOneChannel), "1", "4", kRtsp, "4 ? H264, s2-4 ? H264"},
        {"codec-less", withTree<BoschCamera>(kBoschOneChannel), "1", nullptr, kRtsp, "- ? H264, s2-4 ? H264"},
        {"JPEG main", withTree<BoschCamera>(kBoschOneChannel), "1", "0", kRtsp, "0 ? JPEG, s2-0 ? JPEG"},
        {"configured on the sub-stream", withTree<BoschCamera>(kBoschOneChannel), "1", "s2-4", kRtsp, "s2-4 ? H264"},
        {"second channel", withTree<BoschCamera>(kBoschTwoChannels), "2", "4", kRtsp, "4 ? H264, s2-4 ? H264"},
        {"JPEG over HTTP names no stream", withTree<BoschCamera>(kBoschOneChannel), "1", "4", IAccessProtocol::JpegHttp,
         ""},
    });
}

TEST(CameraStreamVariants, MainAndSubPathsOfTheBrandsWithoutProtocol)
{
    expectCases({
        {"Milesight main", builtIn<MilesightCamera>(), nullptr, "0", kRtsp, "0 ? ?, 1 ? ?"},
        {"Milesight codec-less plays its sub-stream", builtIn<MilesightCamera>(), nullptr, nullptr, kRtsp, "- ? ?"},
        {"TruVision main", builtIn<TruVisionCamera>(), nullptr, "1", kRtsp, "1 ? ?, 2 ? ?"},
        {"Reolink codec-less", builtIn<ReolinkCamera>(), nullptr, nullptr, kRtsp, "- ? ?, 1 ? ?"},
        {"Uniview over RTSP", builtIn<UniviewCamera>(), nullptr, "1", kRtsp, "1 ? ?, 2 ? ?, 3 ? ?"},
        {"Uniview over HTTP", builtIn<UniviewCamera>(), nullptr, "1", kHttp, ""},
        {"Zavio codec-less", builtIn<ZavioCamera>(), nullptr, nullptr, kRtsp, "- ? ?, 2 ? ?, 3 ? ?"},
        {"Hunt over RTSP", builtIn<HuntCamera>(), nullptr, "1", kRtsp, "1 ? ?, 2 ? ?"},
        {"Hunt over HTTP", builtIn<HuntCamera>(), nullptr, "1", kHttp, ""},
        {"AMTK's numbered profiles", builtIn<AMTKCamera>(), nullptr, "1", kRtsp, ""},
        {"ACTi has no profiles", builtIn<ACTiCamera>(), nullptr, nullptr, kRtsp, ""},
    });
}

TEST(CameraStreamVariants, TheCopysRequestNamesTheVariant)
{
    const std::unique_ptr<Device> bosch = withTree<BoschCamera>(kBoschOneChannel)();
    const DeviceContext configured = videoContext("1", "4", kRtsp);
    StreamVariantList variants = bosch->streamVariants(&configured);
    ASSERT_EQ(variants.size(), 2u);
    std::unique_ptr<DeviceContext> copy(configured.clone());
    bosch->applyStreamVariant(copy.get(), variants[1]);
    EXPECT_EQ(text(bosch->streamUrl(copy.get()).queryItemValue("inst")), "2");
    EXPECT_EQ(text(bosch->streamUrl(copy.get()).queryItemValue("h26x")), "4");
    EXPECT_EQ(text(bosch->streamUrl(&configured).queryItemValue("inst")), "1");

    const std::unique_ptr<Device> samsung = withTree<SamsungCamera>(kSamsungOneChannel)();
    const DeviceContext main = videoContext("0", "2", kRtsp);
    variants = samsung->streamVariants(&main);
    ASSERT_EQ(variants.size(), 3u);
    copy.reset(main.clone());
    samsung->applyStreamVariant(copy.get(), variants[2]);
    EXPECT_EQ(text(samsung->streamUrl(copy.get()).path()), "/onvif/profile3/media.smp");
    EXPECT_EQ(text(samsung->streamUrl(&main).path()), "/onvif/profile2/media.smp");
}

} // namespace CameraVariants
