// The recording server's features answer. Input: one answer body.
#include "fuzz_server_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::fuzzServerAnswer<TkDevice::ServerGetFeaturesHandler>(data, size, "device.global.api.");
}
