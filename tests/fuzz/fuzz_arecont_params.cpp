// Feeds arbitrary answers to the Arecont property loader: the identity
// parameters and the channel mask (answers as in fuzz_device_answers.h).
#include "devices/cameras/ArecontCamera.h"
#include "devices/cameras/ArecontProtocol.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::walkDeviceProperties<TkDevice::ArecontCamera, TkDevice::ArecontProtocol>(data, size);
}
