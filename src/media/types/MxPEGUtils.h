#pragma once
// MxPEG frames: JPEG pictures whose comment segments mark them as MxPEG and
// which may carry an audio block in an APP13 segment.

#include <cstdint>

class PacketBuffer;

struct MxPEGFrameInfos {
    // A COM "M1IMG" mark was met: a full image.
    bool keyFrame = false;
    // Offset of the audio payload in the packet; the packet length without audio.
    uint32_t audioOffset = 0;
    // Header bytes of the audio block, as stored.
    uint32_t audioHeader32 = 0;
    uint64_t audioHeader64 = 0;
    // Segment length minus 21 (negative for a shorter segment); 0 without audio.
    int32_t audioSize = 0;
    // First payload byte inside the packet data; null without audio.
    const uint8_t *audioData = nullptr;
};

class MxPEGUtils
{
public:
    // True when the packet is an MxPEG frame; fills infos, and sets the
    // packet's frame size from every SOF0 segment passed, whatever the result.
    static bool parseFrame(PacketBuffer &packet, MxPEGFrameInfos &infos);
};
