// Feeds arbitrary answers to the Mobotix property loader: the four identity
// texts, then the image-control lists (answers as in fuzz_device_answers.h).
#include "devices/cameras/MobotixCamera.h"
#include "devices/cameras/MobotixProtocol.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::walkDeviceProperties<TkDevice::MobotixCamera, TkDevice::MobotixProtocol>(data, size);
}
