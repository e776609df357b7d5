#pragma once
// Audio format codes a device can decode, as the audio transmission names
// them, and their MIME types as device descriptions list them. The codes are
// the media layer's audio data-type codes (kept equal by a test).

#include "toolkit/core/String.h"

#include <cstdint>

namespace TkDevice
{

class AudioFormat
{
public:
    static constexpr uint32_t PCMA = 0x00060000;
    static constexpr uint32_t PCMU = 0x00070000;
    static constexpr uint32_t G726_24 = 0x00450000 + 24;
    static constexpr uint32_t G726_32 = 0x00450000 + 32;
    static constexpr uint32_t AAC = 0xA1060000;

    // "audio/pcma" and the like, case ignored, anything after the subtype
    // allowed; 0 for any other text.
    static uint32_t fromMimeType(const TkCore::String &mime);
};

} // namespace TkDevice
