#include "devices/cameras/VivotekCamera.h"

#include "devices/cameras/VivotekProtocol.h"
#include "toolkit/system/HttpConnector.h"

namespace TkDevice
{

namespace
{

const char kVivotekDefaults[] = "#######################################\n"
                                "# Vivotek camera default configuration\n"
                                "#######################################\n"
                                "\n"
                                "device.global.product.brand=Vivotek\n"
                                "device.global.webinterface.available=true\n"
                                "device.global.webinterface.port=80\n"
                                "\n"
                                "device.profiles.available=true\n"
                                "device.profiles.count=2\n"
                                "device.profiles[0].id=1\n"
                                "device.profiles[0].name=Stream 1\n"
                                "device.profiles[1].id=2\n"
                                "device.profiles[1].name=Stream 2\n"
                                "\n"
                                "device.streaming.networkprotocols.count=2\n"
                                "device.streaming.networkprotocols[0].name=rtsp\n"
                                "device.streaming.networkprotocols[0].enabled=true\n"
                                "device.streaming.networkprotocols[0].port=554\n"
                                "device.streaming.networkprotocols[1].name=http\n"
                                "device.streaming.networkprotocols[1].enabled=true\n"
                                "device.streaming.networkprotocols[1].port=80\n";

int vivotekCodecNumber(const TkCore::String &codec)
{
    bool ok = false;
    const int value = codec.toInt(&ok, 10);
    return ok ? value : -1;
}

} // namespace

const char *VivotekCamera::defaultText()
{
    return kVivotekDefaults;
}

bool VivotekCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kVivotekDefaults, sizeof(kVivotekDefaults) - 1, properties);
}

DeviceProtocol *VivotekCamera::createProtocol()
{
    return new VivotekProtocol(this);
}

TkCore::StreamUrl VivotekCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (!context)
        return url;
    const TkCore::String codec = context->codec();
    const int n = vivotekCodecNumber(codec);
    const int protocol = context->accessProtocol();
    if (protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https) {
        url.setPath(codec.isEmpty() || n < 2 ? TkCore::String("/video.mjpg")
                                             : TkCore::String::format("/video%s.mjpg", codec.c_str()));
    } else if (protocol == IAccessProtocol::Rtsp) {
        if (codec.isEmpty() || n < 1) {
            url.setPath("/live.sdp");
        } else {
            const DeviceProperties stored = properties();
            const auto found = stored.find(TkCore::String::format("device.profiles[%d].stream[0].uri.pathqs", n - 1));
            if (found != stored.end())
                url.setPath(TkCore::String::format("/%s", found->second.c_str() ? found->second.c_str() : ""));
            else if (n == 1)
                url.setPath("/live.sdp");
            else
                url.setPath(TkCore::String::format("/live%s.sdp", codec.c_str()));
        }
    }
    return url;
}

} // namespace TkDevice
