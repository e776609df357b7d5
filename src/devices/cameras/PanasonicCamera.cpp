#include "devices/cameras/PanasonicCamera.h"

#include "devices/cameras/PanasonicProtocol.h"
#include "devices/model/DeviceContext.h"
#include "toolkit/system/HttpConnector.h"

namespace TkDevice
{

namespace
{

const char kPanasonicDefaults[] = "########################################\n"
                                  "# Panasonic camera default configuration\n"
                                  "########################################\n"
                                  "\n"
                                  "device.global.product.brand=Panasonic\n"
                                  "device.global.webinterface.available=true\n"
                                  "device.global.webinterface.port=80\n"
                                  "\n"
                                  "device.profiles.available=true\n"
                                  "device.profiles.count=4\n"
                                  "device.profiles[0].id=0\n"
                                  "device.profiles[0].name=Stream 1\n"
                                  "device.profiles[0].videoencoder.encoding=H.264\n"
                                  "device.profiles[1].id=1\n"
                                  "device.profiles[1].name=Stream 2\n"
                                  "device.profiles[1].videoencoder.encoding=H.264\n"
                                  "device.profiles[2].id=2\n"
                                  "device.profiles[2].name=Stream 3\n"
                                  "device.profiles[2].videoencoder.encoding=H.264\n"
                                  "device.profiles[3].id=3\n"
                                  "device.profiles[3].name=Stream 4\n"
                                  "device.profiles[3].videoencoder.encoding=H.264\n"
                                  "\n"
                                  "device.streaming.networkprotocols.count=2\n"
                                  "device.streaming.networkprotocols[0].name=rtsp\n"
                                  "device.streaming.networkprotocols[0].enabled=true\n"
                                  "device.streaming.networkprotocols[0].port=554\n"
                                  "device.streaming.networkprotocols[1].name=http\n"
                                  "device.streaming.networkprotocols[1].enabled=true\n"
                                  "device.streaming.networkprotocols[1].port=80\n"
                                  "\n"
                                  "device.videoencoder.resolutions.available=true\n"
                                  "device.videoencoder.resolutions.count=4\n"
                                  "device.videoencoder.resolutions[0].id=1280x1024\n"
                                  "device.videoencoder.resolutions[1].id=640x480\n"
                                  "device.videoencoder.resolutions[2].id=320x240\n"
                                  "device.videoencoder.resolutions[3].id=160x120\n";

} // namespace

const char *PanasonicCamera::defaultText()
{
    return kPanasonicDefaults;
}

bool PanasonicCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kPanasonicDefaults, sizeof(kPanasonicDefaults) - 1, properties);
}

DeviceProtocol *PanasonicCamera::createProtocol()
{
    return new PanasonicProtocol(this);
}

TkCore::StreamUrl PanasonicCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (!context)
        return url;
    const TkCore::String &codec = context->codec();
    const TkCore::String channel = context->channelId();
    const IVideoResolution &resolution = context->resolution();
    switch (context->accessProtocol()) {
    case IAccessProtocol::Http:
    case IAccessProtocol::Https:
        url.setPath("/nphMotionJpeg");
        if (channel.isEmpty()) {
            if (!resolution.isNull()) {
                url.addQueryItem("Resolution", resolution.name());
                url.addQueryItem("Quality", "Standard");
            }
        } else {
            url.addQueryItem("ch", channel);
            if (!resolution.isNull())
                url.addQueryItem("resolution", resolution.name());
        }
        break;
    case IAccessProtocol::Rtsp:
        if (channel.isEmpty()) {
            url.setPath(codec.isEmpty() ? TkCore::String("/mediainput/h264")
                                        : TkCore::String::format("/mediainput/h264/stream_%s", codec.c_str()));
        } else {
            const int stream = codec.isEmpty() ? 0 : codec.toInt();
            url.setPath("/ONVIF/MediaInput");
            url.addQueryItem("profile2", TkCore::String::format("def_profile%d", stream + 2 * channel.toInt() + 1));
        }
        break;
    default:
        break;
    }
    return url;
}

} // namespace TkDevice
