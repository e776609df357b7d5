// H.264 payloads (RFC 6184) from a peer.
#include "fuzz_rtsp_depay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TvRtsp::H264Framer framer;
    fuzzFramer(framer, data, size);
    return 0;
}
