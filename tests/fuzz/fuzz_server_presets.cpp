// The recording server's preset list. Input: one answer body.
#include "fuzz_server_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzSupport::fuzzServerAnswer<TkDevice::ServerGetPTZPresetsHandler>(data, size,
                                                                               "device.ptz.channels[0].presets", 0);
}
