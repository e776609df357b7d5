#include "devices/cameras/LGCamera.h"

#include "devices/cameras/LGProtocol.h"
#include "devices/model/DeviceContext.h"

namespace TkDevice
{

namespace
{

const char kLGDefaults[] = "########################################\n"
                           "# LG camera default configuration\n"
                           "########################################\n"
                           "\n"
                           "device.global.product.brand=LG\n"
                           "device.global.webinterface.available=true\n"
                           "device.global.webinterface.port=80\n"
                           "\n"
                           "device.profiles.available=true\n"
                           "device.profiles.count=3\n"
                           "device.profiles[0].id=0\n"
                           "device.profiles[0].name=Profile 1\n"
                           "device.profiles[1].id=1\n"
                           "device.profiles[1].name=Profile 2\n"
                           "device.profiles[2].id=2\n"
                           "device.profiles[2].name=Profile 3\n"
                           "\n"
                           "device.streaming.networkprotocols.count=1\n"
                           "device.streaming.networkprotocols[0].name=rtsp\n"
                           "device.streaming.networkprotocols[0].enabled=true\n"
                           "device.streaming.networkprotocols[0].port=554\n";

} // namespace

const char *LGCamera::defaultText()
{
    return kLGDefaults;
}

bool LGCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kLGDefaults, sizeof(kLGDefaults) - 1, properties);
}

DeviceProtocol *LGCamera::createProtocol()
{
    return new LGProtocol(this);
}

TkCore::StreamUrl LGCamera::streamUrl(const DeviceContext *context)
{
    TkCore::StreamUrl url = baseStreamUrl(context);
    const TkCore::String stream = context && !context->codec().isEmpty() ? context->codec() : TkCore::String("1");
    url.setPath("/video" + stream + "+audio1");
    return url;
}

} // namespace TkDevice
