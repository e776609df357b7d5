// Feeds arbitrary blocks of IO port monitor lines to the Axis reader's line parser.
#include "devices/axis/AxisEvents.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    TkDevice::DeviceEventList events;
    TkDevice::AxisDeviceEventHandler::parseIOLines(
        TkCore::String(reinterpret_cast<const char *>(data), static_cast<int>(size), TkCore::String::EncodingAscii),
        &events);
    for (TkDevice::DeviceEvent *event : events)
        delete event;
    return 0;
}
