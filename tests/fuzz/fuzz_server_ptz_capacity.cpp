// The recording server's PTZ capacity answer. Input: one answer body.
#include "fuzz_server_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::fuzzServerAnswer<TkDevice::ServerGetPTZCapacityHandler>(data, size, "device.ptz.channels[2].",
                                                                                2);
}
