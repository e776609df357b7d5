#include "media/types/H265Utils.h"

#include "media/types/AnnexB.h"
#include "media/types/FrameBuffer.h"

namespace H265Utils
{

namespace
{

// Start code and the two header bytes.
constexpr size_t MinKeyFrameSize = 5;
constexpr int LastVclType = 31;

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
    bool sawVps = false, sawSps = false, sawPps = false;
    while (pos + 1 < size) {
        const uint8_t b0 = data[pos], b1 = data[pos + 1];
        const int type = (b0 >> 1) & 0x3F;
        const int layerId = ((b0 & 1) << 5) | (b1 >> 3);
        const bool validHeader = (b0 & 0x80) == 0 && (b1 & 0x07) != 0;
        if (validHeader && layerId == 0) {
            switch (type) {
            case NalIdrWRadl:
            case NalIdrNLp:
                return true;
            case NalBlaWLp:
            case NalBlaWRadl:
            case NalBlaNLp:
            case NalCraNut:
                return sawVps && sawSps && sawPps;
            case NalVps:
                sawVps = true;
                break;
            case NalSps:
                sawSps = true;
                break;
            case NalPps:
                sawPps = true;
                break;
            default:
                // Any other slice, reserved IRAP types included, cannot start decoding.
                if (type <= LastVclType)
                    return false;
                break;
            }
        }
        pos = AnnexB::nextUnit(data, size, pos + 1);
    }
    return false;
}

} // namespace H265Utils
