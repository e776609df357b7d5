/*
 * Converts single media units between clear and encrypted form, in both directions. Encryption
 * puts a small header before the cipher text that preserves the clear type code, and decryption
 * reads that code back to restore the type. Both build the whole result first and store it through
 * the output pointer only on success, so on failure the caller's pointer is left as it was.
 */
#include "acquisition/frames/MediaEncryption.h"

#include "support/QCryptoHelper.h"
#include "toolkit/core/Log.h"

#include <cstdlib>
#include <cstring>

namespace
{
uint32_t readLe32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t readLe16(const uint8_t *p)
{
    return uint16_t(p[0] | p[1] << 8);
}
void writeLe32(QByteArray &out, uint32_t v)
{
    // Lowest byte first whatever the host's byte order: 0x12345678 is appended as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}
void writeLe16(QByteArray &out, uint16_t v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
// Audio codes keep their format tag in the upper half; that half is the 16-bit code of the header.
uint16_t audioHeaderCode(uint32_t code)
{
    // A code of 0x00550000 is stored as 0x0055; the lower half is dropped and comes back as zero.
    return uint16_t(code >> 16);
}
uint32_t audioCodeFromHeader(uint16_t value)
{
    return uint32_t(value) << 16;
}
} // namespace

namespace MediaEncryption
{

bool decryptPacket(const PacketBuffer *packet, const EncryptionParams &params, PacketBuffer **output)
{
    if (!packet || !output)
        return false;
    const DataType type = packet->dataType();
    const uint8_t *bytes = packet->data();
    const int32_t size = packet->size();
    // Holds the packet's own type unless a header supplies a clear code; a custom data unit has
    // none and keeps its custom type.
    DataType clearType = type;
    int32_t offset = 0;
    if (type.isCustom()) {
        // Four bytes for the leading integer plus the code: 4 + 4 for video, 4 + 2 for audio, 4 +
        // 0 for data. Packets that are not custom are taken as cipher text from their first byte.
        offset = type.isVideo() ? 8 : type.isAudio() ? 6 : 4;
        if (size < offset || !bytes) {
            TkCore::logError("[FrameHandler] Encrypted packet too short: %d bytes", size);
            return false;
        }
        if (type.isVideo())
            clearType = DataType::video(readLe32(bytes + 4));
        else if (type.isAudio())
            clearType = DataType::audio(audioCodeFromHeader(readLe16(bytes + 4)));
    }
    const QByteArray cipher(reinterpret_cast<const char *>(bytes) + offset, bytes ? size - offset : 0);
    QByteArray clear;
    if (!QCryptoHelper::decrypt(cipher, params, clear)) {
        TkCore::logError("[FrameHandler] Cannot decrypt packet");
        return false;
    }
    // An empty clear text leaves the block null with size 0, which still counts as success.
    void *block = nullptr;
    if (!clear.isEmpty()) {
        block = std::malloc(size_t(clear.size()));
        if (!block)
            return false;
        std::memcpy(block, clear.constData(), size_t(clear.size()));
    }
    // The new packet adopts the block, so it is not freed here. The fields copied below lie
    // outside the cipher text and would be lost without the copying.
    auto *result = new PacketBuffer(PacketBuffer::adopt, packet->packetType(), int32_t(clear.size()), block);
    result->setDataType(clearType);
    result->setTimestamp(packet->timestamp());
    result->setPresentationTime(packet->presentationTime());
    result->setMetadataTime(packet->metadataTime());
    result->setFrameSize(packet->frameSize());
    result->setBlocks(packet->blocks());
    result->setText(packet->text());
    result->setLicensePlates(packet->licensePlates());
    result->setRecognizedObjects(packet->recognizedObjects());
    result->setGhostFrame(packet->isGhostFrame());
    result->setAccessUnitEnd(packet->isAccessUnitEnd());
    result->setPoints(packet->points());
    *output = result;
    return true;
}

bool encryptBuffer(const FrameBuffer *buffer, const EncryptionParams &params, FrameBuffer **output)
{
    if (!buffer || !output)
        return false;
    const QByteArray clear(reinterpret_cast<const char *>(buffer->data()), buffer->data() ? buffer->size() : 0);
    QByteArray cipher;
    if (!QCryptoHelper::encrypt(clear, params, cipher)) {
        TkCore::logError("[FrameHandler] Cannot encrypt buffer");
        return false;
    }
    const DataType type = buffer->dataType();
    QByteArray bytes;
    writeLe32(bytes, 1);
    DataType encryptedType;
    if (type.kind() == DataType::Video) {
        encryptedType = DataType::video(DataType::VideoCustom);
        writeLe32(bytes, type.code());
    } else if (type.kind() == DataType::Audio) {
        encryptedType = DataType::audio(DataType::AudioCustom);
        // Decryption finds the audio cipher text at offset 6, so the code must take exactly two
        // bytes.
        writeLe16(bytes, audioHeaderCode(type.code()));
    } else {
        // Data units carry no code, the way readers take them: cipher text from offset 4.
        encryptedType = DataType::data(DataType::DataCustom);
    }
    bytes.append(cipher);
    void *block = std::malloc(size_t(bytes.size()));
    if (!block)
        return false;
    std::memcpy(block, bytes.constData(), size_t(bytes.size()));
    auto *result = new FrameBuffer(FrameBuffer::adopt, encryptedType, int32_t(bytes.size()), block);
    result->setKeyFrame(buffer->flags() & FrameBuffer::FlagKeyFrame);
    result->setFromVideoStream(buffer->isFromVideoStream());
    result->setTimestamp(buffer->timestamp());
    *output = result;
    return true;
}

} // namespace MediaEncryption
