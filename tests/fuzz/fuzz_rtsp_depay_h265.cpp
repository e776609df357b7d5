// H.265 payloads (RFC 7798) from a peer, with and without decoding order numbers.
#include "fuzz_rtsp_depay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TvRtsp::H265Framer framer(size > 0 && (data[0] & 2));
    fuzzFramer(framer, data, size);
    return 0;
}
