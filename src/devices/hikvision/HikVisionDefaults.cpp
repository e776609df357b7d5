#include "devices/hikvision/HikVisionDefaults.h"

namespace TkDevice
{

namespace
{

const char kCameraDefaultConfiguration[] = "#######################################\n"
                                           "# HikVision camera default configuration\n"
                                           "#######################################\n"
                                           "\n"
                                           "device.global.product.brand=HikVision\n"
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
                                           "device.streaming.networkprotocols.count=4\n"
                                           "device.streaming.networkprotocols[0].name=rtsp\n"
                                           "device.streaming.networkprotocols[0].enabled=true\n"
                                           "device.streaming.networkprotocols[0].port=554\n"
                                           "device.streaming.networkprotocols[1].name=http\n"
                                           "device.streaming.networkprotocols[1].enabled=true\n"
                                           "device.streaming.networkprotocols[1].port=80\n"
                                           "device.streaming.networkprotocols[2].name=hikvision\n"
                                           "device.streaming.networkprotocols[2].enabled=true\n"
                                           "device.streaming.networkprotocols[2].port=8000\n"
                                           "device.streaming.networkprotocols[3].name=https\n"
                                           "device.streaming.networkprotocols[3].enabled=true\n"
                                           "device.streaming.networkprotocols[3].port=443\n";

const char kEncoderDefaultConfiguration[] = "#######################################\n"
                                            "# HikVision camera default configuration\n"
                                            "#######################################\n"
                                            "\n"
                                            "device.global.product.brand=HikVision\n"
                                            "device.global.webinterface.available=true\n"
                                            "device.global.webinterface.port=80\n"
                                            "\n"
                                            "device.channels.available=true\n"
                                            "device.channels.count=16\n"
                                            "device.channels[0].id=1\n"
                                            "device.channels[0].name=Channel 1\n"
                                            "device.channels[0].type=video\n"
                                            "device.channels[1].id=2\n"
                                            "device.channels[1].name=Channel 2\n"
                                            "device.channels[1].type=video\n"
                                            "device.channels[2].id=3\n"
                                            "device.channels[2].name=Channel 3\n"
                                            "device.channels[2].type=video\n"
                                            "device.channels[3].id=4\n"
                                            "device.channels[3].name=Channel 4\n"
                                            "device.channels[3].type=video\n"
                                            "device.channels[4].id=5\n"
                                            "device.channels[4].name=Channel 5\n"
                                            "device.channels[4].type=video\n"
                                            "device.channels[5].id=6\n"
                                            "device.channels[5].name=Channel 6\n"
                                            "device.channels[5].type=video\n"
                                            "device.channels[6].id=7\n"
                                            "device.channels[6].name=Channel 7\n"
                                            "device.channels[6].type=video\n"
                                            "device.channels[7].id=8\n"
                                            "device.channels[7].name=Channel 8\n"
                                            "device.channels[7].type=video\n"
                                            "device.channels[8].id=9\n"
                                            "device.channels[8].name=Channel 9\n"
                                            "device.channels[8].type=video\n"
                                            "device.channels[9].id=10\n"
                                            "device.channels[9].name=Channel 10\n"
                                            "device.channels[9].type=video\n"
                                            "device.channels[10].id=11\n"
                                            "device.channels[10].name=Channel 11\n"
                                            "device.channels[10].type=video\n"
                                            "device.channels[11].id=12\n"
                                            "device.channels[11].name=Channel 12\n"
                                            "device.channels[11].type=video\n"
                                            "device.channels[12].id=13\n"
                                            "device.channels[12].name=Channel 13\n"
                                            "device.channels[12].type=video\n"
                                            "device.channels[13].id=14\n"
                                            "device.channels[13].name=Channel 14\n"
                                            "device.channels[13].type=video\n"
                                            "device.channels[14].id=15\n"
                                            "device.channels[14].name=Channel 15\n"
                                            "device.channels[14].type=video\n"
                                            "device.channels[15].id=16\n"
                                            "device.channels[15].name=Channel 16\n"
                                            "device.channels[15].type=video\n"
                                            "\n"
                                            "device.profiles.available=true\n"
                                            "device.profiles.count=2\n"
                                            "device.profiles[0].id=1\n"
                                            "device.profiles[0].name=Main\n"
                                            "device.profiles[1].id=2\n"
                                            "device.profiles[1].name=Sub\n"
                                            "\n"
                                            "device.streaming.networkprotocols.count=3\n"
                                            "device.streaming.networkprotocols[0].name=rtsp\n"
                                            "device.streaming.networkprotocols[0].enabled=true\n"
                                            "device.streaming.networkprotocols[0].port=554\n"
                                            "device.streaming.networkprotocols[1].name=http\n"
                                            "device.streaming.networkprotocols[1].enabled=true\n"
                                            "device.streaming.networkprotocols[1].port=80\n"
                                            "device.streaming.networkprotocols[2].name=hikvision\n"
                                            "device.streaming.networkprotocols[2].enabled=true\n"
                                            "device.streaming.networkprotocols[2].port=8000\n";

} // namespace

const char *hikVisionCameraDefaultText(uint32_t *length)
{
    if (length)
        *length = sizeof(kCameraDefaultConfiguration) - 1;
    return kCameraDefaultConfiguration;
}

const char *hikVisionEncoderDefaultText(uint32_t *length)
{
    if (length)
        *length = sizeof(kEncoderDefaultConfiguration) - 1;
    return kEncoderDefaultConfiguration;
}

} // namespace TkDevice
