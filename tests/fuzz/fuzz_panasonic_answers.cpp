// Feeds arbitrary answers to the Panasonic driver: the info and PTZ settings of
// the property loader, then the preset map read of a preset save (answers as
// in fuzz_device_answers.h).
#include "devices/cameras/PanasonicCamera.h"
#include "devices/cameras/PanasonicProtocol.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    FuzzSupport::AnswerConnector connector(data, size);
    TkDevice::PanasonicCamera camera;
    TkDevice::PanasonicProtocol protocol(&camera);
    TkDevice::DeviceProperties properties;
    protocol.loadProperties(&properties,
                            TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0));
    protocol.ptzSavePreset(nullptr, TkCore::String("p"));
    return 0;
}
