// One byte string through the H.265 NAL stream: unit by unit, with the picture
// order count of every slice, then whole as one buffer.
#include "fuzz_support.h"
#include "media/types/H265Stream.h"
#include "toolkit/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    if (size > 1024 * 1024)
        return 0;
    H265Stream stream;
    const TkCore::Vector<NALData> units = stream.splitNalUnits(data, uint32_t(size));
    for (const NALData &unit : units) {
        stream.processData(unit.data, unit.size);
        if (stream.slices().size() > 0)
            stream.computePictureOrderCount();
    }
    stream.processData(data, uint32_t(size));
    if (stream.slices().size() > 0)
        stream.computePictureOrderCount();
    stream.size();
    return 0;
}
