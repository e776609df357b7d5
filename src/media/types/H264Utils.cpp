#include "media/types/H264Utils.h"

#include "media/types/AnnexB.h"
#include "media/types/FrameBuffer.h"

namespace H264Utils
{

namespace
{
// Start code and one header byte.
constexpr size_t MinKeyFrameSize = 5;
} // namespace

bool isKeyFrame(const FrameBuffer &frame)
{
    if (frame.size() <= 0)
        return false;
    return isKeyFrameData(frame.data(), size_t(frame.size()));
}

bool isKeyFrameData(const uint8_t *data, size_t size)
{
    if (!data || size < MinKeyFrameSize)
        return false;
    size_t pos = AnnexB::firstUnit(data, size);
    if (pos == 0)
        return false;
    bool sawSps = false;
    while (pos < size) {
        switch (data[pos] & 0x1F) {
        case NalSlice:
        case NalSliceDataPartitionA:
        case NalSliceDataPartitionB:
        case NalSliceDataPartitionC:
            return false;
        case NalSliceIdr:
            return sawSps;
        case NalSps:
            sawSps = true;
            break;
        default:
            break;
        }
        pos = AnnexB::nextUnit(data, size, pos + 1);
    }
    return false;
}

} // namespace H264Utils
