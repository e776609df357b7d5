// The SafeZone metadata document (root NODE), with and without a target list
// for its events. Input: one document.
#include "devices/io/SafeZoneEventParser.h"
#include "fuzz_support.h"
#include "toolkit/core/Log.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    const TkCore::String document(reinterpret_cast<const char *>(data), int(size), TkCore::String::EncodingUtf8);
    {
        TkDevice::DeviceEventList events;
        TkDevice::SafeZoneEventParserHandler parser(129);
        parser.setEventList(&events);
        parser.parseDocument(document);
        events.deleteAll();
    }
    {
        // Without a list every event must be released by the parser.
        TkDevice::SafeZoneEventParserHandler parser(129);
        parser.parseDocument(document);
    }
    return 0;
}
