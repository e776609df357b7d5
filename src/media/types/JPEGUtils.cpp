#include "media/types/JPEGUtils.h"

#include "media/types/FrameBuffer.h"
#include "media/types/JPEGMarkers.h"
#include "toolkit/core/Log.h"

using namespace JPEGMarkers;

namespace
{

bool invalid()
{
    TkCore::logError("[JPEGUtils] Invalid JPEG frame");
    return false;
}

} // namespace

bool JPEGUtils::size(const FrameBuffer &frame, TkCore::Size &size)
{
    return JPEGUtils::size(frame.data(), frame.size() > 0 ? size_t(frame.size()) : 0, size);
}

bool JPEGUtils::size(const uint8_t *data, size_t length, TkCore::Size &size)
{
    if (!data || length < 2 || data[0] != 0xFF || data[1] != SOI) {
        TkCore::logError("[JPEGUtils] Data is not a JPEG frame");
        return false;
    }
    size_t pos = 2;
    if (length - pos < 2 || data[pos] != 0xFF)
        return invalid();
    for (;;) {
        if (!skipFill(data, length, pos))
            return invalid();
        const size_t segment = segmentSize(data, length, pos);
        if (segment == 0)
            return invalid();
        if (data[pos + 1] == SOF0) {
            if (segment < SofMinSize)
                return invalid();
            size.setSize(read16(data + pos + SofWidthOffset), read16(data + pos + SofHeightOffset));
            return true;
        }
        pos += segment;
        const size_t rest = length - pos;
        if (rest == 0)
            return false;
        if (rest == 1 || data[pos] != 0xFF)
            return invalid();
    }
}
