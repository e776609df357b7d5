#include "devices/cameras/AvigilonCamera.h"
#include "devices/cameras/AvigilonProtocol.h"
#include "devices/cameras/AvigilonVideoEncoder.h"

namespace TkDevice
{

namespace
{

const char kAvigilonCameraDefaults[] = "#######################################\n"
                                       "# Avigilon camera default configuration\n"
                                       "#######################################\n"
                                       "\n"
                                       "device.global.product.brand=Avigilon\n"
                                       "device.global.webinterface.available=true\n"
                                       "device.global.webinterface.port=80\n"
                                       "\n"
                                       "device.profiles.available=true\n"
                                       "device.profiles.count=2\n"
                                       "device.profiles[0].id=0\n"
                                       "device.profiles[0].name=Main\n"
                                       "device.profiles[1].id=1\n"
                                       "device.profiles[1].name=Sub\n"
                                       "\n"
                                       "device.streaming.networkprotocols.count=2\n"
                                       "device.streaming.networkprotocols[0].name=rtsp\n"
                                       "device.streaming.networkprotocols[0].enabled=true\n"
                                       "device.streaming.networkprotocols[0].port=554\n"
                                       "device.streaming.networkprotocols[1].name=http\n"
                                       "device.streaming.networkprotocols[1].enabled=true\n"
                                       "device.streaming.networkprotocols[1].port=80\n";

const char kAvigilonEncoderDefaults[] = "#######################################\n"
                                        "# Avigilon camera default configuration\n"
                                        "#######################################\n"
                                        "\n"
                                        "device.global.product.brand=Avigilon\n"
                                        "device.global.webinterface.available=true\n"
                                        "device.global.webinterface.port=80\n"
                                        "\n"
                                        "device.channels.available=true\n"
                                        "device.channels.count=4\n"
                                        "device.channels[0].id=0\n"
                                        "device.channels[0].type=video\n"
                                        "device.channels[1].id=1\n"
                                        "device.channels[1].type=video\n"
                                        "device.channels[2].id=2\n"
                                        "device.channels[2].type=video\n"
                                        "device.channels[3].id=3\n"
                                        "device.channels[3].type=video\n"
                                        "\n"
                                        "device.streaming.networkprotocols.count=2\n"
                                        "device.streaming.networkprotocols[0].name=rtsp\n"
                                        "device.streaming.networkprotocols[0].enabled=true\n"
                                        "device.streaming.networkprotocols[0].port=554\n"
                                        "device.streaming.networkprotocols[1].name=http\n"
                                        "device.streaming.networkprotocols[1].enabled=true\n"
                                        "device.streaming.networkprotocols[1].port=80\n";

} // namespace

const char *AvigilonCamera::defaultText()
{
    return kAvigilonCameraDefaults;
}

bool AvigilonCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kAvigilonCameraDefaults, sizeof(kAvigilonCameraDefaults) - 1,
                                        properties);
}

DeviceProtocol *AvigilonCamera::createProtocol()
{
    return new AvigilonProtocol(this);
}

TkCore::StreamUrl AvigilonCamera::streamUrl(const DeviceContext *context)
{
    return AvigilonProtocol::buildStreamUrl(this, context, false);
}

const char *AvigilonVideoEncoder::defaultText()
{
    return kAvigilonEncoderDefaults;
}

bool AvigilonVideoEncoder::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kAvigilonEncoderDefaults, sizeof(kAvigilonEncoderDefaults) - 1,
                                        properties);
}

DeviceProtocol *AvigilonVideoEncoder::createProtocol()
{
    return new AvigilonProtocol(this);
}

TkCore::StreamUrl AvigilonVideoEncoder::streamUrl(const DeviceContext *context)
{
    return AvigilonProtocol::buildStreamUrl(this, context, true);
}

} // namespace TkDevice
