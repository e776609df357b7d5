// RFC 2435 JPEG payloads from a peer; the size may come from the description.
#include "fuzz_rtsp_depay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    bool sdpSize = size > 0 && (data[0] & 2);
    TvRtsp::JpegFramer framer(sdpSize ? 4096 : 0, sdpSize ? 2160 : 0);
    fuzzFramer(framer, data, size);
    return 0;
}
