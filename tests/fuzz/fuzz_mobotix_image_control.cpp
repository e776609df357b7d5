// Feeds arbitrary image-control answers to the Mobotix list reader.
#include "devices/cameras/MobotixImageControl.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::string body(reinterpret_cast<const char *>(data), size);
    TkDevice::DeviceProperties properties;
    TkDevice::readMobotixImageControl(body.c_str(), &properties);
    return 0;
}
