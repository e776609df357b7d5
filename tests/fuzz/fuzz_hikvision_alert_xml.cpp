// Feeds arbitrary parts to the HikVision alert stream handler as XML parts,
// with and without an event context.
#include "devices/hikvision/HikVisionAlerts.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 262144)
        return 0;
    TkDevice::DeviceContext context;
    context.setType("event");
    context.setChannelId((data[0] & 1) ? "I1" : "O1");
    TkDevice::HikVisionDeviceEventHandler handler((data[0] & 2) ? &context : nullptr);
    const TkCore::String part(reinterpret_cast<const char *>(data) + 1, static_cast<int>(size - 1),
                              TkCore::String::EncodingUtf8);
    handler.processEventStream(part, "XML");
    TkDevice::DeviceEventList events;
    handler.takeEvents(events);
    for (TkDevice::DeviceEvent *event : events)
        delete event;
    return 0;
}
