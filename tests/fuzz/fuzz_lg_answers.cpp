// Feeds arbitrary answers to the LG property loader: identity, profile aliases
// and each profile's encoder settings (answers as in fuzz_device_answers.h).
#include "devices/cameras/LGCamera.h"
#include "devices/cameras/LGProtocol.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::walkDeviceProperties<TkDevice::LGCamera, TkDevice::LGProtocol>(data, size);
}
