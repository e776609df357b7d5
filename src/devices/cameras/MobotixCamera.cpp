#include "devices/cameras/MobotixCamera.h"

#include "devices/cameras/MobotixProtocol.h"

namespace TkDevice
{

namespace
{

const char kMobotixDefaults[] = "#######################################\n"
                                "# Mobotix camera default configuration\n"
                                "#######################################\n"
                                "\n"
                                "device.global.product.brand=Mobotix\n"
                                "device.global.webinterface.available=true\n"
                                "device.global.webinterface.port=80\n"
                                "\n"
                                "device.profiles.available=true\n"
                                "device.profiles.count=2\n"
                                "device.profiles[0].id=1\n"
                                "device.profiles[0].label=MJPEG\n"
                                "device.profiles[0].videoencoder.encoding=JPEG\n"
                                "device.profiles[1].id=2\n"
                                "device.profiles[1].label=MxPEG\n"
                                "device.profiles[1].videoencoder.encoding=MxPEG\n"
                                "\n"
                                "device.streaming.networkprotocols.count=2\n"
                                "device.streaming.networkprotocols[0].name=http\n"
                                "device.streaming.networkprotocols[0].enabled=true\n"
                                "device.streaming.networkprotocols[0].port=80\n"
                                "device.streaming.networkprotocols[1].name=rtsp\n"
                                "device.streaming.networkprotocols[1].enabled=true\n"
                                "device.streaming.networkprotocols[1].port=554\n"
                                "\n"
                                "device.videoencoder.framerates.available=true\n"
                                "device.videoencoder.framerates.count=16\n"
                                "device.videoencoder.framerates[0].freq=1/s\n"
                                "device.videoencoder.framerates[1].freq=2/s\n"
                                "device.videoencoder.framerates[2].freq=3/s\n"
                                "device.videoencoder.framerates[3].freq=4/s\n"
                                "device.videoencoder.framerates[4].freq=5/s\n"
                                "device.videoencoder.framerates[5].freq=6/s\n"
                                "device.videoencoder.framerates[6].freq=7/s\n"
                                "device.videoencoder.framerates[7].freq=8/s\n"
                                "device.videoencoder.framerates[8].freq=9/s\n"
                                "device.videoencoder.framerates[9].freq=10/s\n"
                                "device.videoencoder.framerates[10].freq=12/s\n"
                                "device.videoencoder.framerates[11].freq=15/s\n"
                                "device.videoencoder.framerates[12].freq=18/s\n"
                                "device.videoencoder.framerates[13].freq=20/s\n"
                                "device.videoencoder.framerates[14].freq=24/s\n"
                                "device.videoencoder.framerates[15].freq=30/s\n";

static_assert(sizeof(kMobotixDefaults) - 1 == MobotixCamera::DefaultTextSize, "Mobotix default text layout");

// Camera names and their numbers, in number order.
const char *const kMobotixCameraNames[] = {"right", "left", "both", "auto"};

} // namespace

const char *MobotixCamera::defaultText()
{
    return kMobotixDefaults;
}

bool MobotixCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kMobotixDefaults, DefaultTextSize, properties);
}

DeviceProtocol *MobotixCamera::createProtocol()
{
    return new MobotixProtocol(this);
}

TkCore::StreamUrl MobotixCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);

    TkCore::String name = context ? context->channelId() : TkCore::String();
    TkCore::String number;
    for (int i = 0; i < 4; ++i) {
        const TkCore::String index = TkCore::String::number(i);
        if (name == kMobotixCameraNames[i]) {
            number = index;
            break;
        }
        if (name == index) {
            number = index;
            name = kMobotixCameraNames[i];
            break;
        }
    }

    const TkCore::String codec = context ? context->codec() : TkCore::String();
    if (url.scheme() == "rtsp") {
        if (!context)
            return url;
        if (codec == "3") {
            url.setPath("/mobotix.h264");
        } else {
            TkCore::String path;
            if (!number.isEmpty()) {
                path.append("/stream");
                path.append(number);
            }
            path.append(codec == "2" ? "/mobotix.mxg" : "/mobotix.mjpeg");
            url.setPath(path);
        }
        return url;
    }

    url.setPath("/control/faststream.jpg");
    url.addQueryItem("needlength", "");
    if (!context)
        return url;
    if (codec == "1") {
        url.addQueryItem("stream", "full");
    } else if (codec == "2") {
        url.addQueryItem("stream", "MxPEG");
        url.addQueryItem("iframerefresh", "4");
    } else {
        url.addQueryItem("iframerefresh", "4");
    }
    const IVideoFrameRate &rate = context->frameRate();
    url.addQueryItem("fps",
                     rate.isNull() ? TkCore::String("0") : TkCore::String::number(static_cast<int>(rate.perSecond())));
    if (context->frameCount() != 0)
        url.addQueryItem("framecount", TkCore::String::number(static_cast<unsigned>(context->frameCount())));
    const bool sized = !context->resolution().isNull();
    if (sized)
        url.addQueryItem("size", context->resolution().name());
    if (!name.isEmpty()) {
        url.addQueryItem("camera", name);
        url.addQueryItem("preview", "");
    } else if (sized) {
        url.addQueryItem("preview", "");
    }
    return url;
}

} // namespace TkDevice
