// Decryption of encrypted export packets: the first byte chooses the packet's
// data type, the rest are its bytes.
#include "acquisition/frames/FrameHandler.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size - 1 > size_t(INT_MAX))
        return 0;
    static const DataType types[] = {DataType::video(DataType::VideoCustom), DataType::audio(DataType::AudioCustom),
                                     DataType::data(DataType::DataCustom), DataType::video(DataType::VideoH264)};
    // An exact-size heap copy, so that any over-read is caught.
    const std::vector<uint8_t> bytes(data + 1, data + size);
    PacketBuffer packet(PacketBuffer::wrap, PacketType(1), int32_t(bytes.size()), bytes.data());
    packet.setDataType(types[data[0] % 4]);
    EncryptionParams params(EncryptionParams::Encrypted, 1);
    params.fixedKey = 0x0123456789ABCDEFull;
    PacketBuffer *clear = nullptr;
    if (FrameHandler::decryptPacket(&packet, params, &clear))
        delete clear;
    return 0;
}
