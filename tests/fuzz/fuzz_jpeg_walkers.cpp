// JPEG size and MxPEG frame walks over arbitrary bytes.
#include "media/types/FrameBuffer.h"
#include "media/types/JPEGUtils.h"
#include "media/types/MxPEGUtils.h"
#include "media/types/PacketBuffer.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(INT_MAX))
        return 0;
    // An exact-size heap copy, so that any over-read is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    const int32_t length = int32_t(size);

    FrameBuffer frame(FrameBuffer::wrap, DataType::video(fourcc("JPEG")), length, bytes.data());
    TkCore::Size jpegSize;
    JPEGUtils::size(frame, jpegSize);

    PacketBuffer packet(PacketBuffer::wrap, PacketType::MxPEG, length, bytes.data());
    MxPEGFrameInfos infos;
    if (MxPEGUtils::parseFrame(packet, infos) && infos.audioData && infos.audioSize > 0) {
        // The audio block must lie inside the packet.
        const uint8_t *end = infos.audioData + infos.audioSize;
        if (infos.audioData < bytes.data() || end > bytes.data() + size)
            __builtin_trap();
    }
    return 0;
}
