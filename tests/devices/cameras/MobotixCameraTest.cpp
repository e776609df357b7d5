#include "devices/cameras/MobotixCamera.h"
#include "devices/cameras/MobotixImageControl.h"
#include "devices/model/DeviceContext.h"

#include <gtest/gtest.h>

#include "support/TestText.h"

#include <cstring>
#include <map>
#include <string>

using namespace TkDevice;

namespace
{

std::map<std::string, std::string> imageControlKeys(const char *body)
{
    DeviceProperties properties;
    readMobotixImageControl(body, &properties);
    std::map<std::string, std::string> keys;
    for (const auto &entry : properties)
        keys[entry.first.c_str()] = entry.second.c_str() ? entry.second.c_str() : "";
    return keys;
}

} // namespace

TEST(MobotixCameraText, LayoutAndByteCount)
{
    const std::string text = MobotixCamera::defaultText();
    EXPECT_EQ(text.size(), 1608u);
    EXPECT_EQ(text.rfind(std::string(39, '#') + "\n# Mobotix camera default configuration\n" + std::string(39, '#') +
                             "\n\ndevice.global.product.brand=Mobotix\n",
                         0),
              0u);
    EXPECT_NE(text.find("\ndevice.profiles[1].label=MxPEG\n"), std::string::npos);
    EXPECT_EQ(text.find(".name=MJPEG"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 46), "\ndevice.videoencoder.framerates[15].freq=30/s\n");
}

TEST(MobotixCameraStreamUrl, RtspAndHttpRules)
{
    struct Case {
        const char *name;
        bool withContext;
        int accessProtocol;
        const char *channel;
        const char *codec;
        int fps;
        int frameCount;
        const char *resolution;
        const char *expected;
    };
    const Case cases[] = {
        {"rtsp right mxpeg", true, 3, "right", "2", 0, 0, nullptr, "rtsp://cam/stream0/mobotix.mxg"},
        {"rtsp 1 mjpeg", true, 3, "1", "1", 0, 0, nullptr, "rtsp://cam/stream1/mobotix.mjpeg"},
        {"rtsp h264", true, 3, "left", "3", 0, 0, nullptr, "rtsp://cam/mobotix.h264"},
        {"rtsp bare", true, 3, nullptr, "", 0, 0, nullptr, "rtsp://cam/mobotix.mjpeg"},
        {"rtsp other camera", true, 3, "front", "1", 0, 0, nullptr, "rtsp://cam/mobotix.mjpeg"},
        {"http full right", true, 1, "0", "1", 0, 0, nullptr,
         "http://cam/control/faststream.jpg?needlength&stream=full&fps=0&camera=right&preview"},
        {"http mxpeg sized", true, 1, nullptr, "2", 10, 5, "VGA",
         "http://cam/control/"
         "faststream.jpg?needlength&stream=MxPEG&iframerefresh=4&fps=10&framecount=5&size=VGA&preview"},
        {"http default", true, 1, nullptr, "", 0, 0, nullptr,
         "http://cam/control/faststream.jpg?needlength&iframerefresh=4&fps=0"},
        {"http device protocol", true, -1, "both", "7", 0, 0, nullptr,
         "http://cam/control/faststream.jpg?needlength&iframerefresh=4&fps=0&camera=both&preview"},
        {"http no context", false, -1, nullptr, "", 0, 0, nullptr, "http://cam/control/faststream.jpg?needlength"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MobotixCamera camera;
        camera.setAccessHostname("cam");
        camera.setAccessPort(80);
        DeviceContext context;
        context.setType("video");
        context.setAccessProtocol(c.accessProtocol);
        context.setCodec(c.codec);
        if (c.channel)
            context.addChannelId(c.channel);
        if (c.fps)
            context.frameRate() = IVideoFrameRate(c.fps);
        context.setFrameCount(c.frameCount);
        if (c.resolution)
            context.setResolution(IVideoResolution(c.resolution));
        EXPECT_EQ(TvTest::str(camera.streamUrl(c.withContext ? &context : nullptr).toString()), c.expected);
    }
    MobotixCamera camera;
    camera.setAccessHostname("cam");
    camera.setAccessProtocol(3);
    camera.setAccessPort(8554);
    EXPECT_EQ(TvTest::str(camera.streamUrl(nullptr).toString()), "rtsp://cam:8554/");
    DeviceContext event;
    event.setType("event");
    EXPECT_TRUE(camera.streamUrl(&event).toString().isEmpty());
}

TEST(MobotixImageControlReader, ListsPerKey)
{
    struct Case {
        const char *body;
        std::map<std::string, std::string> keys;
    };
    const Case cases[] = {
        {"size=VGA#VGA,CIF,customize\n",
         {{"device.videoencoder.resolutions[0].id", "VGA"},
          {"device.videoencoder.resolutions[0].resolution", "VGA"},
          {"device.videoencoder.resolutions[1].id", "CIF"},
          {"device.videoencoder.resolutions[1].resolution", "CIF"},
          {"device.videoencoder.resolutions[2].id", "customize"},
          {"device.videoencoder.resolutions.available", "true"},
          {"device.videoencoder.resolutions.count", "2"}}},
        {"size=VGA#VGA,customize,CIF\n",
         {{"device.videoencoder.resolutions[0].id", "VGA"},
          {"device.videoencoder.resolutions[0].resolution", "VGA"},
          {"device.videoencoder.resolutions[1].id", "customize"},
          {"device.videoencoder.resolutions[2].id", "CIF"},
          {"device.videoencoder.resolutions[2].resolution", "CIF"},
          {"device.videoencoder.resolutions.available", "true"},
          {"device.videoencoder.resolutions.count", "2"}}},
        {"framerate100=100#0,100,250,1500\n",
         {{"device.videoencoder.framerates[0].id", "100"},
          {"device.videoencoder.framerates[0].freq", "1/s"},
          {"device.videoencoder.framerates[1].id", "250"},
          {"device.videoencoder.framerates[1].freq", "2/s"},
          {"device.videoencoder.framerates[2].id", "1500"},
          {"device.videoencoder.framerates[2].freq", "15/s"},
          {"device.videoencoder.framerates.available", "true"},
          {"device.videoencoder.framerates.count", "3"}}},
        {"rotate=0#0,90,180,270\n",
         {{"device.videoencoder.rotations[0].id", "90"},
          {"device.videoencoder.rotations[1].id", "180"},
          {"device.videoencoder.rotations[2].id", "270"},
          {"device.videoencoder.rotations.available", "true"},
          {"device.videoencoder.rotations.count", "3"}}},
        {"camera=right#right , left,,\n",
         {{"device.channels.available", "true"},
          {"device.channels.count", "2"},
          {"device.channels[0].id", "right"},
          {"device.channels[0].type", "video"},
          {"device.channels[1].id", "left"},
          {"device.channels[1].type", "video"},
          {"device.overview.channels[0].available", "true"},
          {"device.overview.channels[0].url", "/record/current.jpg"},
          {"device.overview.channels[1].available", "true"},
          {"device.overview.channels[1].url", "/record/current.jpg"}}},
        // A repeated key writes again from index 0.
        {"rotate=a#90,180\nrotate=b#45\n",
         {{"device.videoencoder.rotations[0].id", "45"},
          {"device.videoencoder.rotations[1].id", "180"},
          {"device.videoencoder.rotations.available", "true"},
          {"device.videoencoder.rotations.count", "1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        auto keys = imageControlKeys(c.body);
        EXPECT_EQ(keys, c.keys);
    }
}

// Lines shorter than the search start, or without "#", started the list search past their end.
TEST(MobotixImageControlReader, ShortLinesAndLinesWithoutHashAreSkipped)
{
    EXPECT_TRUE(imageControlKeys("size=\nrotate=\nsize=VGA,CIF\nother=1#2\n\n\n").empty());
    // "size=#" is six bytes: the "#" lies before the search start, so the line has no list.
    EXPECT_TRUE(imageControlKeys("size=#VGA\n").empty());
}
