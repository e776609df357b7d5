#include "devices/cameras/BoschCamera.h"

#include "devices/cameras/BoschProtocol.h"
#include "toolkit/system/HttpConnector.h"

#include <string>

namespace TkDevice
{

namespace
{

const char kBoschDefaults[] = "#######################################\n"
                              "# Bosch camera default configuration\n"
                              "#######################################\n"
                              "\n"
                              "device.global.product.brand=Bosch\n"
                              "device.global.webinterface.available=true\n"
                              "device.global.webinterface.port=80\n"
                              "\n"
                              "device.profiles.available=true\n"
                              "device.profiles.count=3\n"
                              "device.profiles[0].id=0\n"
                              "device.profiles[0].name=JPEG\n"
                              "device.profiles[0].videoencoder.encoding=JPEG\n"
                              "device.profiles[1].id=3\n"
                              "device.profiles[1].name=H263\n"
                              "device.profiles[1].videoencoder.encoding=H263\n"
                              "device.profiles[2].id=4\n"
                              "device.profiles[2].name=H264\n"
                              "device.profiles[2].videoencoder.encoding=H264\n"
                              "\n"
                              "device.streaming.networkprotocols.count=2\n"
                              "device.streaming.networkprotocols[0].name=rtsp\n"
                              "device.streaming.networkprotocols[0].enabled=true\n"
                              "device.streaming.networkprotocols[0].port=554\n"
                              "device.streaming.networkprotocols[1].name=jpeg+http\n"
                              "device.streaming.networkprotocols[1].enabled=true\n"
                              "device.streaming.networkprotocols[1].port=80\n";

} // namespace

const char *BoschCamera::defaultText()
{
    return kBoschDefaults;
}

bool BoschCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kBoschDefaults, sizeof(kBoschDefaults) - 1, properties);
}

DeviceProtocol *BoschCamera::createProtocol()
{
    return new BoschProtocol(this);
}

TkCore::StreamUrl BoschCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (!context)
        return url;
    const int protocol = context->accessProtocol();
    if (protocol == IAccessProtocol::Rtsp) {
        url.setPath("/rtsp_tunnel");
        const TkCore::String codec = context->codec();
        if (!codec.isEmpty()) {
            // A profile id is the H.26x mode alone ("4") or an instance and the mode ("s2-4").
            const std::string text = codec.c_str();
            const size_t dash = text.find('-');
            if (dash == std::string::npos) {
                url.addQueryItem("inst", "1");
                url.addQueryItem("h26x", codec);
            } else {
                const std::string instance = dash > 0 ? text.substr(1, dash - 1) : std::string();
                const size_t end = text.find('-', dash + 1);
                const std::string mode =
                    text.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
                url.addQueryItem("inst", instance.c_str());
                url.addQueryItem("h26x", mode.c_str());
            }
        }
    } else if (protocol == IAccessProtocol::JpegHttp) {
        url.setPath("/snap.jpg");
        url.addQueryItem("JpegSize", "XL");
    }
    return url;
}

StreamVariantList BoschCamera::streamVariants(const DeviceContext *context) const
{
    // Only the RTSP request names the stream, and never the channel: the
    // second instance of the same mode ("s2-4" beside "4") serves any channel.
    // A codec-less stream is the camera's first H.264 one.
    if (!context || context->accessProtocol() != IAccessProtocol::Rtsp)
        return {};
    ProfileVariantRules rules;
    rules.defaultSelector = "4";
    rules.unnamedOnEveryChannel = true;
    return profileVariants(context, rules);
}

} // namespace TkDevice
