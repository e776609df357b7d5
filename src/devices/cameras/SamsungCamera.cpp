#include "devices/cameras/SamsungCamera.h"
#include "devices/cameras/HanwhaCamera.h"
#include "devices/cameras/SamsungProtocol.h"
#include "toolkit/system/HttpConnector.h"

namespace TkDevice
{

namespace
{

const char kSamsungDefaults[] = "#######################################\n"
                                "# Samsung camera default configuration\n"
                                "#######################################\n"
                                "\n"
                                "device.global.product.brand=Samsung\n"
                                "device.global.webinterface.available=true\n"
                                "device.global.webinterface.port=80\n"
                                "\n"
                                "device.profiles.available=true\n"
                                "device.profiles.count=3\n"
                                "device.profiles[0].id=1\n"
                                "device.profiles[1].id=2\n"
                                "device.profiles[2].id=3\n"
                                "\n"
                                "device.streaming.networkprotocols.count=2\n"
                                "device.streaming.networkprotocols[0].name=rtsp\n"
                                "device.streaming.networkprotocols[0].enabled=true\n"
                                "device.streaming.networkprotocols[0].port=554\n"
                                "device.streaming.networkprotocols[1].name=http\n"
                                "device.streaming.networkprotocols[1].enabled=true\n"
                                "device.streaming.networkprotocols[1].port=80\n";

const char kHanwhaDefaults[] = "#######################################\n"
                               "# Hanwha camera default configuration\n"
                               "#######################################\n"
                               "\n"
                               "device.global.product.brand=Hanwha\n"
                               "device.global.webinterface.available=true\n"
                               "device.global.webinterface.port=80\n"
                               "\n"
                               "device.profiles.available=true\n"
                               "device.profiles.count=3\n"
                               "device.profiles[0].id=1\n"
                               "device.profiles[1].id=2\n"
                               "device.profiles[2].id=3\n"
                               "\n"
                               "device.streaming.networkprotocols.count=2\n"
                               "device.streaming.networkprotocols[0].name=rtsp\n"
                               "device.streaming.networkprotocols[0].enabled=true\n"
                               "device.streaming.networkprotocols[0].port=554\n"
                               "device.streaming.networkprotocols[1].name=http\n"
                               "device.streaming.networkprotocols[1].enabled=true\n"
                               "device.streaming.networkprotocols[1].port=80\n";

} // namespace

const char *SamsungCamera::defaultText()
{
    return kSamsungDefaults;
}

bool SamsungCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kSamsungDefaults, sizeof(kSamsungDefaults) - 1, properties);
}

DeviceProtocol *SamsungCamera::createProtocol()
{
    return new SamsungProtocol(this);
}

TkCore::StreamUrl SamsungCamera::streamUrl(const DeviceContext *context)
{
    return SamsungProtocol::buildStreamUrl(this, context);
}

const char *HanwhaCamera::defaultText()
{
    return kHanwhaDefaults;
}

bool HanwhaCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kHanwhaDefaults, sizeof(kHanwhaDefaults) - 1, properties);
}

DeviceProtocol *HanwhaCamera::createProtocol()
{
    return new SamsungProtocol(this);
}

TkCore::StreamUrl HanwhaCamera::streamUrl(const DeviceContext *context)
{
    return SamsungProtocol::buildStreamUrl(this, context);
}

namespace
{

// The profile number is the selector over HTTP(S) and RTSP; a codec-less
// stream plays profile 1. The request names no channel, so a camera of
// several channels (whose profiles do not say their channel) has none.
bool profileInRequest(const DeviceContext *context)
{
    const int access = context ? context->accessProtocol() : -1;
    return access == IAccessProtocol::Http || access == IAccessProtocol::Https || access == IAccessProtocol::Rtsp;
}

ProfileVariantRules profileRules()
{
    ProfileVariantRules rules;
    rules.defaultSelector = "1";
    return rules;
}

} // namespace

StreamVariantList SamsungCamera::streamVariants(const DeviceContext *context) const
{
    return profileInRequest(context) ? profileVariants(context, profileRules()) : StreamVariantList();
}

StreamVariantList HanwhaCamera::streamVariants(const DeviceContext *context) const
{
    return profileInRequest(context) ? profileVariants(context, profileRules()) : StreamVariantList();
}

} // namespace TkDevice
