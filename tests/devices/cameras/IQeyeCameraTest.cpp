#include "devices/cameras/IQeyeCamera.h"
#include "devices/model/ChannelTypes.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"

#include <gtest/gtest.h>

#include "support/TestText.h"
#include "toolkit/core/Period.h"

#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

constexpr uint32_t kIQeyeBrand = 102u << 20;

uint32_t iqeyeId(uint32_t family)
{
    return kIQeyeBrand + family * 2048u;
}

std::vector<std::string> resolutionNames(const IQeyeCamera &camera)
{
    std::unique_ptr<IVideoResolutionList> list(camera.resolutions());
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i)
        names.push_back(std::string((*list)[i].name()) + "|" + (*list)[i].label());
    return names;
}

std::vector<std::string> channelNames(const IQeyeCamera &camera)
{
    std::unique_ptr<DeviceChannelList> list(camera.channels(0));
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i)
        names.push_back(TvTest::str((*list)[i].id()) + "=" + TvTest::str((*list)[i].name()));
    return names;
}

} // namespace

TEST(IQeyeCameraFamily, FromIdentifierThroughTheFactory)
{
    registerDeviceClasses();
    DeviceFactory::initialize(DeviceFactory::instance());
    struct Case {
        uint32_t id;
        int family;
        const char *model;
    };
    const Case cases[] = {
        {iqeyeId(7), 7, "IQeye IQ8xx"},    {kIQeyeBrand, 0, "IQeye"},       {iqeyeId(17), 0, "IQeye"},
        {iqeyeId(15), 15, "IQeye IQ03xx"}, {iqeyeId(2), 2, "IQeye IQD4xx"}, {iqeyeId(3), 3, "IQeye IQ54xx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        std::unique_ptr<Device> device(DeviceFactory::createCamera(c.id));
        auto *camera = dynamic_cast<IQeyeCamera *>(device.get());
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->modelNumber(), c.family);
        EXPECT_EQ(TvTest::str(camera->model()), c.model);
        std::unique_ptr<Device> copy(camera->clone());
        auto *cloned = dynamic_cast<IQeyeCamera *>(copy.get());
        ASSERT_NE(cloned, nullptr);
        EXPECT_EQ(TvTest::str(cloned->model()), c.model);
        EXPECT_EQ(resolutionNames(*cloned), resolutionNames(*camera));
    }
    DeviceFactory::dispose(DeviceFactory::instance());
    DeviceClassRegistry::clear();
}

// The model table names families 2 and 3 the other way round from modelName: only the text differs.
TEST(IQeyeCameraFamily, ModelTableSwapsTheNamesOfFamiliesTwoAndThree)
{
    const ProductEntry *rows = nullptr;
    ASSERT_EQ(IQeyeCamera::modelTable(&rows), 17);
    EXPECT_EQ(rows[0].productId, kIQeyeBrand);
    EXPECT_EQ(rows[0].name, nullptr);
    const int order[] = {15, 1, 4, 3, 5, 10, 6, 7, 11, 2, 8, 9, 14, 12, 13, 16};
    for (int i = 1; i < 17; ++i) {
        const int family = order[i - 1];
        SCOPED_TRACE(family);
        EXPECT_EQ(rows[i].productId, iqeyeId(family));
        EXPECT_EQ(rows[i].models, nullptr);
        const std::string expected = family == 2 ? "IQ54xx" : family == 3 ? "IQD4xx" : IQeyeCamera::modelName(family);
        EXPECT_EQ(std::string(rows[i].name), expected);
    }
    EXPECT_STREQ(IQeyeCamera::modelName(2), "IQD4xx");
    EXPECT_STREQ(IQeyeCamera::modelName(3), "IQ54xx");
    EXPECT_EQ(IQeyeCamera::modelName(0), nullptr);
    EXPECT_EQ(IQeyeCamera::modelName(17), nullptr);
    EXPECT_EQ(IQeyeCamera::modelFromName("iq8XX"), 7);
    EXPECT_EQ(IQeyeCamera::modelFromName("IQ9xx"), 0);
    EXPECT_EQ(IQeyeCamera::modelFromName(nullptr), 0);
}

TEST(IQeyeCameraFamily, ResolutionsChannelsAndCapabilities)
{
    const std::vector<std::string> ratios = {"1|1:1", "2|1:2", "4|1:4", "8|1:8"};
    std::vector<std::string> all = ratios;
    for (const char *r : {"VGA|640x480 (VGA)", "QVGA|320x240 (QVGA)", "QQVGA|160x120 (QQVGA)", "QQQVGA|80x60 (QQQVGA)"})
        all.push_back(r);
    const std::vector<std::string> threeStreams = {"1=Stream 1", "2=Stream 2", "3=Stream 3"};
    struct Case {
        int family;
        std::vector<std::string> resolutions;
        std::vector<std::string> channels;
        bool frameRateCapability;
        bool resolutionCapability;
        bool channelSelector;
    };
    const Case cases[] = {
        {0, {}, {}, false, false, false},          {4, ratios, {}, true, true, false},
        {7, all, threeStreams, true, true, false}, {12, {}, {}, true, false, false},
        {13, {}, threeStreams, true, false, true}, {15, {}, {"1=MJPEG", "2=H.264"}, true, false, true},
        {16, {}, threeStreams, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        IQeyeCamera camera(c.family);
        EXPECT_EQ(resolutionNames(camera), c.resolutions);
        EXPECT_EQ(channelNames(camera), c.channels);
        EXPECT_EQ(camera.hasVideoCapability(nullptr, Device::VideoCapabilityFrameRate), c.frameRateCapability);
        EXPECT_EQ(camera.hasVideoCapability(nullptr, Device::VideoCapabilityResolution), c.resolutionCapability);
        EXPECT_FALSE(camera.hasVideoCapability(nullptr, Device::VideoCapabilityRotation));
        // No channel keys in the properties: only the family answers.
        EXPECT_EQ(camera.hasStreamSelector(nullptr, Device::StreamSelectorChannels), c.channelSelector);
    }
}

TEST(IQeyeCameraFamily, FrameRatesFallBackToTheStandardRates)
{
    IQeyeCamera camera(5);
    std::unique_ptr<IVideoFrameRateList> bare(camera.frameRates());
    ASSERT_EQ(bare->size(), 26u);
    EXPECT_EQ(bare->size(), IQeyeCamera::standardFrameRates().size());
    ASSERT_TRUE(camera.loadProperties(DevicePropertiesLoadOptions(DeviceProperties::AllSections, 0), true));
    std::unique_ptr<IVideoFrameRateList> loaded(camera.frameRates());
    ASSERT_EQ(loaded->size(), 26u);
    for (size_t i = 0; i < 26; ++i)
        EXPECT_EQ((*loaded)[i].toInteger(), IQeyeCamera::standardFrameRates()[i].toInteger()) << i;
}

TEST(IQeyeCameraStreamUrl, PathsPerFamily)
{
    struct Case {
        int family;
        int accessProtocol;
        const char *channel;
        int rate; // per second; 0: none
        int rateUnit;
        const char *resolution;
        const char *expected;
        int flags;
    };
    const int s = TkCore::Period::UnitSecond;
    const int m = TkCore::Period::UnitMinute;
    const int h = TkCore::Period::UnitHour;
    const Case cases[] = {
        {13, 3, "2", 0, s, nullptr, "rtsp://cam/rtsp/stream2", 0},
        {13, 3, "1", 0, s, nullptr, "rtsp://cam/rtsp/stream1", 0},
        {13, 3, "", 0, s, nullptr, "rtsp://cam/rtsp/stream1", 0},
        {13, 3, "x", 0, s, nullptr, "rtsp://cam/rtsp/stream1", 0},
        {7, 3, "3", 0, s, nullptr, "rtsp://cam/rtsp/stream3", 0},
        {15, 3, "2", 0, s, nullptr, "rtsp://cam/rtsp/now.jpg", 1},
        {15, 3, "1", 0, s, nullptr, "rtsp://cam/rtsp/now.mp4", 1},
        {0, 3, "2", 0, s, nullptr, "rtsp://cam/rtsp/stream1", 0},
        {5, 1, nullptr, 10, s, "QVGA", "http://cam/now.jpg?snap=spush0.1&ds=QVGA", 0},
        {5, -1, nullptr, 5, s, nullptr, "http://cam/now.jpg?snap=spush0.2", 0},
        {4, 1, nullptr, 1, s, "4", "http://cam/now.jpg?snap=spush1&ds=4", 0},
        {5, 1, nullptr, 2, m, nullptr, "http://cam/now.jpg?snap=spush30", 0},
        {5, 1, nullptr, 1, h, nullptr, "http://cam/now.jpg?snap=spush3600", 0},
        {1, 1, nullptr, 10, s, "VGA", "http://cam/now.jpg?snap=spush0.1", 0},
        {0, 1, nullptr, 10, s, "VGA", "http://cam/now.jpg?snap=spush", 0},
        {15, 2, "2", 0, s, nullptr, "https://cam/now.jpg?snap=spush", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        IQeyeCamera camera(c.family);
        camera.setAccessHostname("cam");
        camera.setAccessPort(80);
        DeviceContext context;
        context.setType("video");
        context.setAccessProtocol(c.accessProtocol);
        if (c.channel)
            context.addChannelId(c.channel);
        if (c.rate)
            context.frameRate() = IVideoFrameRate(c.rate, c.rateUnit);
        if (c.resolution)
            context.setResolution(IVideoResolution(c.resolution));
        const TkCore::StreamUrl url = camera.streamUrl(&context);
        EXPECT_EQ(TvTest::str(url.toString()), c.expected);
        EXPECT_EQ(url.flags(), c.flags);
    }
    IQeyeCamera camera(7);
    camera.setAccessHostname("cam");
    camera.setAccessPort(80);
    DeviceContext audio;
    audio.setType("audio");
    EXPECT_TRUE(camera.streamUrl(&audio).toString().isEmpty());
    EXPECT_EQ(TvTest::str(camera.streamUrl(nullptr).toString()), "http://cam/");
}
