// Feeds arbitrary ONVIF metadata documents to the Samsung event handler, one
// document per call, through the ONVIF notification parser.
#include "devices/cameras/SamsungEvents.h"
#include "devices/model/DeviceEvent.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    TkDevice::SamsungDeviceEventHandler handler(nullptr);
    const TkCore::String document(reinterpret_cast<const char *>(data), static_cast<int>(size),
                                  TkCore::String::EncodingUtf8);
    handler.processEventStream(document, "XML");
    TkDevice::DeviceEventList events;
    handler.takeEvents(events);
    for (TkDevice::DeviceEvent *event : events)
        delete event;
    return 0;
}
