// Feeds arbitrary PTZ position and info answers to the D-Link camera's readers.
#include "devices/cameras/DLinkAnswers.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::string body(reinterpret_cast<const char *>(data), size);
    int32_t pan = 0;
    int32_t tilt = 0;
    int32_t zoom = 0;
    TkDevice::parseDLinkPtzPosition(body.c_str(), &pan, &tilt, &zoom);
    TkDevice::parseDLinkPtzAbilities(body.c_str());
    return 0;
}
