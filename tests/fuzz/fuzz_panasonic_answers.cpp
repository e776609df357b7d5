// Feeds arbitrary answers to the Panasonic driver: the info and PTZ settings of
// the property loader, then the preset map read of a preset save (answers as
// in fuzz_device_answers.h).
#include "devices/cameras/PanasonicCamera.h"
#include "devices/cameras/PanasonicProtocol.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::walkDeviceProperties<TkDevice::PanasonicCamera, TkDevice::PanasonicProtocol>(
        data, size,
        [](TkDevice::PanasonicProtocol &protocol) { protocol.ptzSavePreset(nullptr, TkCore::String("p")); });
}
