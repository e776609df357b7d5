/*
 * Encrypts frame buffers, carries the result over into packets and decrypts those again, comparing
 * types, bytes and metadata with what went in. An encrypted unit is a short header followed by
 * cipher text, and its custom data type tells the decrypting side that a header is there. The
 * helpers at the top supply one key for both directions and build the packets. The remaining tests
 * cover refused input, packets without a header and the metadata that must survive decryption.
 */
#include "acquisition/frames/MediaEncryption.h"

#include "support/QCryptoHelper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

// Both directions must use the same key, so each test takes its parameters from here.
EncryptionParams keyParams()
{
    EncryptionParams params(EncryptionParams::Encrypted, 1);
    params.fixedKey = 0x0123456789ABCDEFull;
    return params;
}

std::unique_ptr<PacketBuffer> packetOf(const DataType &type, const std::string &bytes)
{
    auto packet = std::make_unique<PacketBuffer>(PacketType(1), 0);
    // PacketBuffer takes the size first and the data second, the reverse of FrameBuffer's
    // append().
    packet->append(bytes.size(), bytes.data());
    packet->setDataType(type);
    return packet;
}

// Built from pointer and size because cipher text and headers hold zero bytes, at which a plain C
// string would end.
std::string bytesOf(const uint8_t *data, int32_t size)
{
    return std::string(reinterpret_cast<const char *>(data), size_t(size));
}

TEST(MediaEncryption, RoundTripRestoresTypeAndBytes)
{
    // The header column is the offset of the cipher text. Each header opens with the same 4 bytes;
    // video adds 4 more (8), audio adds 2 (6) and data adds none (4).
    const struct {
        const char *name;
        DataType type;
        size_t header;
        DataType encrypted;
    } cases[] = {
        {"h264", DataType::video(DataType::VideoH264), 8, DataType::video(DataType::VideoCustom)},
        {"jpeg", DataType::video(DataType::VideoJPEG), 8, DataType::video(DataType::VideoCustom)},
        {"pcmu", DataType::audio(DataType::AudioPCMU), 6, DataType::audio(DataType::AudioCustom)},
        {"aac", DataType::audio(DataType::AudioAAC), 6, DataType::audio(DataType::AudioCustom)},
        // Data units keep the encrypted type: their header is the integer 1 only.
        {"json", DataType::data(DataType::DataJSON), 4, DataType::data(DataType::DataCustom)},
    };
    const EncryptionParams params = keyParams();
    const std::string clear = "frame bytes \x01\x02\x03 that must come back unchanged";
    for (const auto &c : cases) {
        FrameBuffer buffer(FrameBuffer::Wrap(), c.type, int32_t(clear.size()), clear.data());
        buffer.setKeyFrame(true);
        buffer.setFromVideoStream(true);
        buffer.setTimestamp(TkCore::Timeval(1700000000, 250000));
        FrameBuffer *encrypted = nullptr;
        ASSERT_TRUE(MediaEncryption::encryptBuffer(&buffer, params, &encrypted)) << c.name;
        // The caller owns the buffer returned through the pointer, so it is wrapped at once and
        // freed even when a later assertion leaves the test.
        std::unique_ptr<FrameBuffer> ownedEncrypted(encrypted);
        EXPECT_TRUE(encrypted->dataType() == c.encrypted) << c.name;
        EXPECT_TRUE(encrypted->isKeyFrame() && encrypted->isFromVideoStream()) << c.name;
        EXPECT_TRUE(encrypted->timestamp() == buffer.timestamp()) << c.name;
        const std::string stored = bytesOf(encrypted->data(), encrypted->size());
        // Guards the substr() calls below, which throw when the offset lies beyond the end.
        ASSERT_GT(stored.size(), c.header) << c.name;
        // The integer 1 with its low byte first. The length is given because the literal holds
        // zeros.
        EXPECT_EQ(stored.substr(0, 4), std::string("\x01\0\0\0", 4)) << c.name;
        // The cipher text starts right after the header.
        const std::string tail = stored.substr(c.header);
        // Decrypting the tail alone proves the header length: one byte too many or too few would
        // not give back the clear text.
        QByteArray fromTail;
        ASSERT_TRUE(QCryptoHelper::decrypt(QByteArray(tail.data(), int(tail.size())), params, fromTail)) << c.name;
        EXPECT_EQ(fromTail.toStdString(), clear) << c.name;

        auto packet = packetOf(encrypted->dataType(), stored);
        // Differs from the buffer's time on purpose: the decrypted packet must take its time from
        // the packet, not from the frame that was encrypted.
        packet->setTimestamp(TkCore::Timeval(5, 6));
        packet->setFrameSize(TkCore::Size(640, 480));
        PacketBuffer *decrypted = nullptr;
        ASSERT_TRUE(MediaEncryption::decryptPacket(packet.get(), params, &decrypted)) << c.name;
        std::unique_ptr<PacketBuffer> ownedDecrypted(decrypted);
        EXPECT_EQ(bytesOf(decrypted->data(), decrypted->size()), clear) << c.name;
        // Video and audio get their first type back, while a data header has no room for it, so
        // JSON comes back as DataCustom.
        EXPECT_TRUE(decrypted->dataType() == (c.type.isData() ? c.encrypted : c.type)) << c.name;
        EXPECT_TRUE(decrypted->timestamp() == packet->timestamp()) << c.name;
        EXPECT_TRUE(decrypted->frameSize() == TkCore::Size(640, 480)) << c.name;
    }
}

TEST(MediaEncryption, RefusedInputs)
{
    const EncryptionParams params = keyParams();
    // The first three are one byte short of their headers: 7 of 8, 5 of 6 and 3 of 4. The last has
    // no custom type, so its bytes go to the cipher as they are and fail there.
    const struct {
        const char *name;
        DataType type;
        std::string bytes;
    } cases[] = {
        {"video shorter than its header", DataType::video(DataType::VideoCustom), std::string("\x01\0\0\0H26", 7)},
        {"audio shorter than its header", DataType::audio(DataType::AudioCustom), std::string("\x01\0\0\0\x07", 5)},
        {"data shorter than its header", DataType::data(DataType::DataCustom), std::string("\x01\0\0", 3)},
        {"not a cipher text", DataType::video(DataType::VideoH264), std::string("plain bytes")},
    };
    for (const auto &c : cases) {
        auto packet = packetOf(c.type, c.bytes);
        PacketBuffer *out = nullptr;
        EXPECT_FALSE(MediaEncryption::decryptPacket(packet.get(), params, &out)) << c.name;
        // A refused packet leaves the caller's pointer null, so there is nothing to free.
        EXPECT_EQ(out, nullptr) << c.name;
    }
    PacketBuffer *packetOut = nullptr;
    FrameBuffer *bufferOut = nullptr;
    EXPECT_FALSE(MediaEncryption::decryptPacket(nullptr, params, &packetOut));
    auto packet = packetOf(DataType::video(DataType::VideoH264), "x");
    EXPECT_FALSE(MediaEncryption::decryptPacket(packet.get(), params, nullptr));
    EXPECT_FALSE(MediaEncryption::encryptBuffer(nullptr, params, &bufferOut));
    FrameBuffer buffer(FrameBuffer::Wrap(), DataType::video(DataType::VideoH264), 1, "x");
    EXPECT_FALSE(MediaEncryption::encryptBuffer(&buffer, params, nullptr));
    // Parameters that say NotEncrypted are refused rather than answered with a plain copy.
    EXPECT_FALSE(
        MediaEncryption::encryptBuffer(&buffer, EncryptionParams(EncryptionParams::NotEncrypted, 1), &bufferOut));
    EXPECT_EQ(bufferOut, nullptr);
}

// Only the custom types announce a header. This packet is typed H264, so all of its bytes are
// cipher text and its type stays as it was.
TEST(MediaEncryption, PacketOfAnotherTypeIsDecryptedWhole)
{
    const EncryptionParams params = keyParams();
    QByteArray cipher;
    ASSERT_TRUE(QCryptoHelper::encrypt(QByteArray("whole packet"), params, cipher));
    auto packet = packetOf(DataType::video(DataType::VideoH264), cipher.toStdString());
    PacketBuffer *out = nullptr;
    ASSERT_TRUE(MediaEncryption::decryptPacket(packet.get(), params, &out));
    std::unique_ptr<PacketBuffer> owned(out);
    EXPECT_EQ(bytesOf(out->data(), out->size()), "whole packet");
    EXPECT_TRUE(out->dataType() == DataType::video(DataType::VideoH264));
}

TEST(MediaEncryption, DecryptedPacketKeepsTheMetadataOfThePacket)
{
    const EncryptionParams params = keyParams();
    FrameBuffer buffer(FrameBuffer::Wrap(), DataType::video(DataType::VideoH264), 5, "clear");
    FrameBuffer *encrypted = nullptr;
    ASSERT_TRUE(MediaEncryption::encryptBuffer(&buffer, params, &encrypted));
    std::unique_ptr<FrameBuffer> ownedEncrypted(encrypted);
    auto packet = packetOf(encrypted->dataType(), bytesOf(encrypted->data(), encrypted->size()));
    // These values are set on the packet after encryption, so none of them can come from the
    // encrypted bytes. Each differs from the others, which would show two fields being swapped.
    packet->setPresentationTime(TkCore::Timeval(7, 8));
    packet->setMetadataTime(TkCore::Timeval(9, 10));
    packet->setText(TkCore::String("crop_left"));
    packet->setGhostFrame(true);
    packet->setAccessUnitEnd(true);
    TkCore::StaticPointList points(2);
    points.setPoint(1, 30, 40);
    packet->setPoints(points);
    PacketBuffer *out = nullptr;
    ASSERT_TRUE(MediaEncryption::decryptPacket(packet.get(), params, &out));
    std::unique_ptr<PacketBuffer> owned(out);
    EXPECT_TRUE(out->packetType() == packet->packetType());
    EXPECT_TRUE(out->presentationTime() == TkCore::Timeval(7, 8));
    EXPECT_TRUE(out->metadataTime() == TkCore::Timeval(9, 10));
    EXPECT_STREQ(out->text().c_str(), "crop_left");
    EXPECT_TRUE(out->isGhostFrame());
    EXPECT_TRUE(out->isAccessUnitEnd());
    // The count is asserted first because the next lines read the point at index 1.
    ASSERT_EQ(out->points().count(), 2);
    EXPECT_EQ(out->points().x(1), 30);
    EXPECT_EQ(out->points().y(1), 40);
}

} // namespace
