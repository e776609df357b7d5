// H.264 and H.265 key-frame tests over arbitrary bytes.
#include "media/types/H264Utils.h"
#include "media/types/H265Utils.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact-size heap copy, so that any over-read is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    H264Utils::isKeyFrameData(bytes.data(), bytes.size());
    H265Utils::isKeyFrameData(bytes.data(), bytes.size());
    return 0;
}
