// Feeds arbitrary pieces to the Axis event-stream reader: event service
// documents (the first byte picks the reader's provider and the start), the
// application documents and IO lines alike.
#include "devices/axis/AxisEvents.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 262144)
        return 0;
    static const int kProviders[] = {100, 1000, 1001, 100};
    TkDevice::AxisDeviceEventHandler handler(kProviders[data[0] & 3]);
    std::string piece((data[0] & 4) ? "<?xml version=\"1.0\"?>" : "");
    piece.append(reinterpret_cast<const char *>(data) + 1, size - 1);
    handler.processEventStream(
        TkCore::String(piece.data(), static_cast<int>(piece.size()), TkCore::String::EncodingUtf8), "XML");
    TkDevice::DeviceEventList events;
    handler.takeEvents(events);
    for (TkDevice::DeviceEvent *event : events)
        delete event;
    return 0;
}
