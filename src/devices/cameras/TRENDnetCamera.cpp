#include "devices/cameras/TRENDnetCamera.h"

#include "devices/cameras/DLinkProtocol.h"
#include "devices/hikvision/HikVisionProtocol.h"

#include <strings.h>

namespace TkDevice
{

namespace
{

const char kTRENDnetDefaults[] = "#######################################\n"
                                 "# TRENDnet camera default configuration\n"
                                 "#######################################\n"
                                 "\n"
                                 "device.global.product.brand=TRENDnet\n"
                                 "device.global.webinterface.available=true\n"
                                 "device.global.webinterface.port=80\n"
                                 "\n"
                                 "device.profiles.available=true\n"
                                 "device.profiles.count=2\n"
                                 "device.profiles[0].id=1\n"
                                 "device.profiles[0].name=Main\n"
                                 "device.profiles[1].id=2\n"
                                 "device.profiles[1].name=Sub\n"
                                 "\n"
                                 "device.streaming.networkprotocols.count=2\n"
                                 "device.streaming.networkprotocols[0].name=rtsp\n"
                                 "device.streaming.networkprotocols[0].enabled=true\n"
                                 "device.streaming.networkprotocols[0].port=554\n"
                                 "device.streaming.networkprotocols[1].name=hikvision\n"
                                 "device.streaming.networkprotocols[1].enabled=true\n"
                                 "device.streaming.networkprotocols[1].port=8000\n";

static_assert(sizeof(kTRENDnetDefaults) - 1 == TRENDnetCamera::DefaultTextSize, "TRENDnet default text layout");

const char kTVIP572[] = "TVIP572";

} // namespace

const char *TRENDnetCamera::defaultText()
{
    return kTRENDnetDefaults;
}

bool TRENDnetCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kTRENDnetDefaults, DefaultTextSize, properties);
}

DeviceProtocol *TRENDnetCamera::createProtocol()
{
    if (m_model == ModelTVIP572)
        return new DLinkProtocol(this);
    return new HikVisionProtocol(this, 0);
}

int TRENDnetCamera::profileStream(const DeviceProfile &profile) const
{
    return m_model == ModelTVIP572 ? ProfileStreamUnknown : HikVisionProtocol::profileStream(profile);
}

const char *TRENDnetCamera::modelName(int model)
{
    return model == ModelTVIP572 ? kTVIP572 : nullptr;
}

int TRENDnetCamera::modelFromName(const char *name)
{
    return name && strcasecmp(name, kTVIP572) == 0 ? ModelTVIP572 : 0;
}

} // namespace TkDevice
