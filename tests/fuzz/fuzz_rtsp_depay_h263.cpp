// H.263-1998 payloads (RFC 4629) from a peer.
#include "fuzz_rtsp_depay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TvRtsp::H263Framer framer;
    fuzzFramer(framer, data, size);
    return 0;
}
