#include "media/types/MxPEGUtils.h"

#include "media/types/JPEGMarkers.h"
#include "media/types/PacketBuffer.h"
#include "toolkit/core/Log.h"

#include <cstring>

using namespace JPEGMarkers;

namespace
{

// Offsets from a segment's marker.
constexpr size_t SosCountOffset = 4;
constexpr size_t ComKeyMarkOffset = 6;
constexpr size_t ComMxpegMarkOffset = 4;
constexpr size_t AudioHeader32Offset = 4;
constexpr size_t AudioHeader64Offset = 8;
constexpr size_t AudioPayloadOffset = 16;
// Segment length minus the bytes that are not payload.
constexpr int32_t AudioOverhead = 21;

const char keyMark[] = "M1IMG";
const char mxpegMark[] = {'M', 'X', 'M', '\0'};

bool invalidMxpeg()
{
    TkCore::logError("[Demux::MxPEG] Invalid MxPEG frame");
    return false;
}

// Scan of the entropy-coded data after an SOS header at pos; returns where the
// walk goes on: past the EOI, or where it stood when no 0xFF is left.
size_t skipScan(const uint8_t *data, size_t size, size_t pos)
{
    const size_t ns = data[pos + SosCountOffset];
    size_t p = pos + 7 + 2 * ns;
    if (p >= size)
        return size;
    for (;;) {
        const void *ff = std::memchr(data + p, 0xFF, size - p);
        if (!ff)
            return p;
        p = size_t(static_cast<const uint8_t *>(ff) - data) + 1;
        if (p < size && data[p] == EOI)
            return p + 1;
        if (p >= size)
            return p;
    }
}

} // namespace

bool MxPEGUtils::parseFrame(PacketBuffer &packet, MxPEGFrameInfos &infos)
{
    const uint8_t *data = packet.data();
    const size_t size = packet.size() > 0 ? size_t(packet.size()) : 0;

    infos = MxPEGFrameInfos();
    infos.audioOffset = uint32_t(size);
    bool result = false;

    if (!data || size < 2 || data[0] != 0xFF || data[1] != SOI) {
        TkCore::logError("[Demux::MxPEG] Data is not a MxPEG frame");
        return false;
    }
    size_t pos = 2;
    for (;;) {
        const size_t rest = size - pos;
        if (rest == 0)
            return pos == 2 ? invalidMxpeg() : result;
        if (rest == 1)
            return data[pos] == 0x00 ? true : invalidMxpeg();
        if (data[pos] != 0xFF)
            return invalidMxpeg();
        if (!skipFill(data, size, pos))
            return invalidMxpeg();

        const uint8_t code = data[pos + 1];
        if (code == SOS) {
            if (!result)
                return false;
            if (pos + SosCountOffset >= size)
                return invalidMxpeg();
            pos = skipScan(data, size, pos);
            continue;
        }

        const size_t segment = segmentSize(data, size, pos);
        if (segment == 0)
            return invalidMxpeg();
        const size_t afterCode = size - pos - 2;
        switch (code) {
        case SOF0:
            if (segment < SofMinSize)
                return invalidMxpeg();
            packet.setFrameSize(
                TkCore::Size(read16(data + pos + SofWidthOffset), read16(data + pos + SofHeightOffset)));
            break;
        case APP13:
            if (result) {
                if (segment < AudioPayloadOffset)
                    return invalidMxpeg();
                std::memcpy(&infos.audioHeader32, data + pos + AudioHeader32Offset, sizeof infos.audioHeader32);
                std::memcpy(&infos.audioHeader64, data + pos + AudioHeader64Offset, sizeof infos.audioHeader64);
                infos.audioSize = int32_t(read16(data + pos + 2)) - AudioOverhead;
                infos.audioData = data + pos + AudioPayloadOffset;
                infos.audioOffset = uint32_t(pos + AudioPayloadOffset);
            }
            return result;
        case COM:
            if (afterCode >= 9 && std::memcmp(data + pos + ComKeyMarkOffset, keyMark, 5) == 0) {
                result = true;
                infos.keyFrame = true;
            } else if (!result && afterCode >= 6 &&
                       std::memcmp(data + pos + ComMxpegMarkOffset, mxpegMark, sizeof mxpegMark) == 0) {
                result = true;
            }
            break;
        default:
            break;
        }
        pos += segment;
    }
}
