// MPEG4-GENERIC payloads (RFC 3640) from a peer, under AU header layouts taken
// from the input's first bytes (as an fmtp line would give them).
#include "fuzz_rtsp_depay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    TvRtsp::Mpeg4GenericConfig c;
    c.sizeLength = data[1] % 33;
    c.indexLength = data[2] % 33;
    c.indexDeltaLength = data[2] / 8 % 33;
    c.ctsDeltaLength = data[3] & 0x10 ? data[3] % 17 : 0;
    c.dtsDeltaLength = data[3] & 0x20 ? data[3] % 13 : 0;
    c.randomAccessIndication = data[3] & 0x40;
    c.streamStateIndication = data[3] & 0x80 ? 3 : 0;
    c.auxiliaryDataSizeLength = data[4] & 1 ? data[4] % 33 : 0;
    c.constantSize = data[4] & 2 ? data[4] : 0;
    TvRtsp::Mpeg4GenericFramer framer(c);
    fuzzFramer(framer, data[0] & 1 ? data : data + 4, data[0] & 1 ? size : size - 4);
    return 0;
}
