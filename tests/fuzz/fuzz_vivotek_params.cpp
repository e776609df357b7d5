// Feeds arbitrary parameter lists to the Vivotek parameter mapping.
#include "devices/cameras/VivotekProtocol.h"

#include <cstdint>
#include <string>

// Loads the input as a property list and maps it onto device properties, whose values are dropped;
// inputs above 65536 bytes are skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::string body(reinterpret_cast<const char *>(data), size);
    TkCore::Properties parameters;
    // Loading stops at the first zero byte.
    parameters.loadFromText(body.c_str());
    TkDevice::DeviceProperties properties;
    TkDevice::mapVivotekParameters(parameters, &properties);
    return 0;
}
