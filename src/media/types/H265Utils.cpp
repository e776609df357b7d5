#include "media/types/H265Utils.h"

#include "media/types/AnnexB.h"
#include "media/types/FrameBuffer.h"

namespace H265Utils
{

namespace
{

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
    bool sawVps = false, sawSps = false, sawPps = false;
    return AnnexB::isKeyFrameWalk(data, size, 2, [&](const uint8_t *header) {
        const uint8_t b0 = header[0], b1 = header[1];
        const int type = (b0 >> 1) & 0x3F;
        const int layerId = ((b0 & 1) << 5) | (b1 >> 3);
        const bool validHeader = (b0 & 0x80) == 0 && (b1 & 0x07) != 0;
        if (!validHeader || layerId != 0)
            return AnnexB::Verdict::Next;
        switch (type) {
        case NalIdrWRadl:
        case NalIdrNLp:
            return AnnexB::Verdict::Key;
        case NalBlaWLp:
        case NalBlaWRadl:
        case NalBlaNLp:
        case NalCraNut:
            return sawVps && sawSps && sawPps ? AnnexB::Verdict::Key : AnnexB::Verdict::NotKey;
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
                return AnnexB::Verdict::NotKey;
            break;
        }
        return AnnexB::Verdict::Next;
    });
}

} // namespace H265Utils
