// The recording server's door-state answer. Input: one answer body.
#include "devices/server/ServerAnswerHandlers.h"
#include "fuzz_server_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    if (size > FuzzSupport::MaxServerAnswerBytes)
        return -1;
    TkDevice::ServerGetDoorStateHandler handler;
    const bool parsed = TkDevice::parseServerAnswer(reinterpret_cast<const char *>(data), uint32_t(size), &handler);
    if (parsed == handler.failed())
        __builtin_trap();
    // Values are clamped to 32 bits, never wrapped.
    volatile int64_t sum = int64_t(handler.mode()) + handler.door() + handler.lock();
    (void)sum;
    return 0;
}
