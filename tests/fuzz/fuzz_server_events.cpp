// The recording server's event-stream handler. Input: one document of the
// stream, handed in twice to one handler (as consecutive parts are).
#include "devices/server/ServerEventHandler.h"
#include "fuzz_server_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    if (size > FuzzSupport::MaxServerAnswerBytes)
        return -1;
    const TkCore::String document(reinterpret_cast<const char *>(data), int(size), TkCore::String::EncodingUtf8);
    TkDevice::ServerDeviceEventHandler handler(nullptr);
    handler.processEventStream(document, "XML");
    handler.processEventStream(document, "XML");
    TkDevice::DeviceEventList events;
    handler.takeEvents(events);
    for (TkDevice::DeviceEvent *event : events)
        if (event->type() == 0)
            __builtin_trap();
    events.deleteAll();
    return 0;
}
