#include "devices/cameras/ArecontCamera.h"

#include "devices/cameras/ArecontProtocol.h"
#include "devices/model/DeviceContext.h"
#include "toolkit/system/HttpConnector.h"

namespace TkDevice
{

namespace
{

// The model whose HTTP streams need an explicit picture window.
const char kArecontWindowModel[] = "8081";

const char kArecontDefaults[] = "#######################################\n"
                                "# Arecont camera default configuration\n"
                                "#######################################\n"
                                "\n"
                                "device.global.product.brand=Arecont\n"
                                "device.global.webinterface.available=true\n"
                                "device.global.webinterface.port=80\n"
                                "\n"
                                "device.profiles.available=true\n"
                                "device.profiles.count=4\n"
                                "device.profiles[0].id=1\n"
                                "device.profiles[1].id=2\n"
                                "device.profiles[2].id=3\n"
                                "device.profiles[3].id=4\n"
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
                                "device.videoencoder.resolutions.count=2\n"
                                "device.videoencoder.resolutions[0].id=full\n"
                                "device.videoencoder.resolutions[1].id=half\n";

} // namespace

const char *ArecontCamera::defaultText()
{
    return kArecontDefaults;
}

bool ArecontCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kArecontDefaults, sizeof(kArecontDefaults) - 1, properties);
}

DeviceProtocol *ArecontCamera::createProtocol()
{
    return new ArecontProtocol(this);
}

TkCore::StreamUrl ArecontCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (!context)
        return url;
    const TkCore::String &codec = context->codec();
    const int protocol = context->accessProtocol();
    if (protocol == IAccessProtocol::Rtsp)
        url.setPath(codec.isEmpty() ? TkCore::String("/h264.sdp") : "/ch" + codec + ".h264");
    else
        url.setPath(codec.isEmpty() ? TkCore::String("/mjpeg") : "/mjpeg" + codec);
    if (!context->resolution().isNull())
        url.addQueryItem("res", context->resolution().name());
    if ((protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https) &&
        model() == TkCore::String(kArecontWindowModel)) {
        url.addQueryItem("x0", "0");
        url.addQueryItem("y0", "0");
        url.addQueryItem("x1", "1600");
        url.addQueryItem("y1", "1200");
        url.addQueryItem("quality", "21");
    }
    return url;
}

} // namespace TkDevice
