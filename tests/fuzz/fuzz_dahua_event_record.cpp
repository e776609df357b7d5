// Feeds arbitrary parts to the Dahua event stream handler: the record split,
// the code table and the data JSON reader.
#include "devices/dahua/DahuaEvents.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    TkDevice::DahuaDeviceEventHandler handler(nullptr);
    const TkCore::String part(reinterpret_cast<const char *>(data), static_cast<int>(size),
                              TkCore::String::EncodingUtf8);
    handler.processEventStream(part, "");
    TkDevice::DeviceEventList events;
    handler.takeEvents(events);
    for (TkDevice::DeviceEvent *event : events)
        delete event;
    return 0;
}
