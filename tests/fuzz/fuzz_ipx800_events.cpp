// Feeds arbitrary event-stream text to the IPX800 event handler.
#include "devices/io/GCEElectronicsIONetworkModule.h"

#include <cstdint>

// Runs one text through an event handler that knows three channel ids, then takes the events out
// and traps if one of them names a channel outside that list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    TkDevice::DeviceChannelIdList ids;
    ids.append("D01");
    ids.append("D02");
    ids.append("R01");
    TkDevice::GCEElectronicsDeviceEventHandler handler(ids);
    const TkCore::String text(reinterpret_cast<const char *>(data), static_cast<int>(size),
                              TkCore::String::EncodingAscii);
    handler.processEventStream(text, TkCore::String(""));
    TkDevice::DeviceEventList events;
    handler.takeEvents(events);
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const TkCore::String &id = events.at(i)->channelId();
        if (!(id == "D01" || id == "D02" || id == "R01"))
            __builtin_trap();
    }
    // The list holds plain pointers, so the events taken from the handler are freed here, after
    // the last look at their ids.
    events.deleteAll();
    return 0;
}
