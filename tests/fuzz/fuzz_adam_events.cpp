// Feeds an arbitrary polled document to the ADAM event handler, and to its
// parser without a target list.
#include "devices/io/AdvantechIONetworkModule.h"
#include "toolkit/system/XmlReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    TkDevice::DeviceChannelIdList ids;
    ids.append("DI0");
    ids.append("DI1");
    ids.append("DO0");
    const TkCore::String text(reinterpret_cast<const char *>(data), static_cast<int>(size),
                              TkCore::String::EncodingAscii);
    TkDevice::AdvantechDeviceEventHandler handler(ids);
    handler.processEventStream(text, TkCore::String("XML"));
    TkDevice::DeviceEventList events;
    // The events taken out belong to this function, so they are deleted before the next run;
    // otherwise each input would add to the leak.
    handler.takeEvents(events);
    events.deleteAll();

    // The same text is parsed again by a handler given only the channel ids, so events found in it
    // have no list to go to and must still be handled without a crash.
    TkDevice::AdvantechDeviceEventParserHandler orphan(ids);
    TkCore::XmlInputSource source(text);
    TkCore::XmlReader reader;
    reader.setContentHandler(&orphan);
    reader.setErrorHandler(&orphan);
    reader.parse(&source);
    return 0;
}
