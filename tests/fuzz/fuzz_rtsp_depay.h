#pragma once
// Shared driver of the depayloader fuzz targets: the input is a run of
// payloads, each preceded by a flags byte (bit 0 marker, bit 1 loss before it,
// bit 2 new time stamp) and a 16-bit length.
#include "media/access/rtsp/PayloadFormats.h"

#include <cstddef>
#include <cstdint>

inline void fuzzFramer(TvRtsp::PayloadFramer &framer, const uint8_t *data, size_t size)
{
    using namespace TvRtsp;
    // A small limit now and then, so that the oversize path runs too.
    if (size > 0 && (data[0] & 1))
        framer.setFrameLimit(64 + data[0]);
    size_t pos = 1;
    uint32_t timestamp = 0;
    uint16_t sequence = 0;
    std::vector<PendingFrame> frames;
    while (pos + 3 <= size) {
        uint8_t flags = data[pos];
        size_t len = size_t(data[pos + 1]) << 8 | data[pos + 2];
        pos += 3;
        if (len > size - pos)
            len = size - pos;
        RtpHeader h;
        h.marker = flags & 1;
        if (flags & 4)
            timestamp += 3000;
        h.timestamp = timestamp;
        h.sequence = sequence++;
        h.payloadSize = len;
        framer.processPacket(h, data + pos, len, flags & 2, frames);
        pos += len;
        if (frames.size() > 64)
            frames.clear();
    }
}
