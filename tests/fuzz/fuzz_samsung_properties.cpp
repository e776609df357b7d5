// Feeds arbitrary answers to the Samsung property walk: device information,
// video sources, profiles, event sources and applications (answers as in
// fuzz_device_answers.h).
#include "devices/cameras/SamsungCamera.h"
#include "devices/cameras/SamsungProtocol.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::walkDeviceProperties<TkDevice::SamsungCamera, TkDevice::SamsungProtocol>(data, size);
}
