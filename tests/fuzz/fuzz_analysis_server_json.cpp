// The JSON answers of the analysis servers: the Foxstream system information
// and the SafeZone stream list. Input: one answer body.
#include "devices/io/FoxstreamAnalysisServer.h"
#include "devices/io/SafeZoneAnalysisServer.h"
#include "fuzz_support.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/JsonReader.h"

#include <cstdint>

// One body goes through both handlers, whichever server it resembles, so each also meets documents
// shaped for the other. Separate blocks destroy the first reader, source and handler before the
// second set is built, and no parse state carries over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    const TkCore::String body(reinterpret_cast<const char *>(data), int(size), TkCore::String::EncodingUtf8);
    {
        TkCore::Properties properties;
        TkDevice::FoxboxSystemInfosHandler handler(&properties);
        TkCore::JSONInputSource source(body);
        TkCore::JSONReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        reader.parse(&source);
    }
    {
        TkDevice::JSONGetListVideoStreamsPropertiesHandler handler;
        TkCore::JSONInputSource source(body);
        TkCore::JSONReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        reader.parse(&source);
        // The stream list must stay within 256 entries however many the answer names; a longer one
        // traps and is reported as a crash.
        if (handler.streams().size() > 256)
            __builtin_trap();
    }
    return 0;
}
