// Feeds arbitrary answers to the D-Link property loader: the info answer, the
// stream information (with its fallback path) and the preset list (answers as
// in fuzz_device_answers.h).
#include "devices/cameras/DLinkCamera.h"
#include "devices/cameras/DLinkProtocol.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    FuzzSupport::AnswerConnector connector(data, size);
    TkDevice::DLinkCamera camera;
    TkDevice::DLinkProtocol protocol(&camera);
    TkDevice::DeviceProperties properties;
    protocol.loadProperties(&properties,
                            TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0));
    return 0;
}
