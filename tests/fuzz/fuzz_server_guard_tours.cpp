// The recording server's guard-tour list. Input: one answer body.
#include "fuzz_server_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::fuzzServerAnswer<TkDevice::ServerGetPTZGuardToursHandler>(
        data, size, "device.ptz.channels[1].guardtours", 1);
}
