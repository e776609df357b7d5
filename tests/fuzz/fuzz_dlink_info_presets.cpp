// Feeds arbitrary answers to the D-Link property loader: the info answer, the
// stream information (with its fallback path) and the preset list (answers as
// in fuzz_device_answers.h).
#include "devices/cameras/DLinkCamera.h"
#include "devices/cameras/DLinkProtocol.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::walkDeviceProperties<TkDevice::DLinkCamera, TkDevice::DLinkProtocol>(data, size);
}
