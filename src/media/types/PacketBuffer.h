#pragma once
// One piece of a container or transport stream as a demultiplexer hands it
// on: its bytes and everything the container told about them. The bytes are
// owned (a TkCore::ByteBuffer) or external (lent by the creator, never freed,
// and winning over owned bytes in every read).

#include "media/types/DataType.h"
#include "media/types/PacketType.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/PointList.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/core/Vector.h"

#include <cstddef>
#include <cstdint>

class PacketBuffer
{
public:
    // Tags telling the adopting and wrapping constructors apart.
    struct Adopt {
    };
    struct Wrap {
    };
    static constexpr Adopt adopt{};
    static constexpr Wrap wrap{};

    explicit PacketBuffer(const PacketType &type);
    // An owned, empty buffer with capacity bytes reserved (none for 0).
    PacketBuffer(const PacketType &type, int32_t capacity);
    // Takes over a malloc'd block of size bytes (freed at once when size is 0).
    PacketBuffer(Adopt, const PacketType &type, int32_t size, void *block);
    // Points to bytes that must outlive the packet.
    PacketBuffer(Wrap, const PacketType &type, int32_t size, const void *bytes);
    PacketBuffer(const PacketBuffer &) = delete;
    PacketBuffer &operator=(const PacketBuffer &) = delete;
    virtual ~PacketBuffer();

    int32_t size() const;
    const uint8_t *data() const;

    // Makes every byte the packet's own (external bytes are copied first), then
    // appends. Refused (false, logged) when the result would pass INT_MAX
    // bytes or memory runs out.
    bool append(size_t length, const void *bytes);
    // The bytes as a malloc'd block for the caller to free: a copy of external
    // bytes, or the owned block itself, which the packet then forgets. Null
    // without bytes.
    uint8_t *takeData();

    PacketType packetType() const { return m_packetType; }
    void setPacketType(const PacketType &type) { m_packetType = type; }
    const TkCore::Timeval &timestamp() const { return m_timestamp; }
    void setTimestamp(const TkCore::Timeval &time) { m_timestamp = time; }
    int32_t spare() const { return m_spare; }
    void setSpare(int32_t value) { m_spare = value; }
    const DataType &dataType() const { return m_dataType; }
    void setDataType(const DataType &type) { m_dataType = type; }
    const TkCore::Timeval &presentationTime() const { return m_presentationTime; }
    void setPresentationTime(const TkCore::Timeval &time) { m_presentationTime = time; }
    const TkCore::Timeval &metadataTime() const { return m_metadataTime; }
    void setMetadataTime(const TkCore::Timeval &time) { m_metadataTime = time; }
    TkCore::Size frameSize() const { return m_frameSize; }
    void setFrameSize(const TkCore::Size &size) { m_frameSize = size; }
    const TkCore::Block8 &blocks() const { return m_blocks; }
    void setBlocks(const TkCore::Block8 &blocks) { m_blocks = blocks; }
    // The grid adopts the malloc'd bit array.
    void setBlockBits(int bitCount, unsigned char *bits) { m_blocks.setData(bitCount, bits); }
    TkCore::String text() const { return m_text; }
    void setText(const TkCore::String &text) { m_text = text; }
    TkCore::StaticPointList points() const { return m_points; }
    void setPoints(const TkCore::StaticPointList &points) { m_points = points; }
    TkCore::Vector<TkCore::LicensePlate> licensePlates() const { return m_licensePlates; }
    void setLicensePlates(const TkCore::Vector<TkCore::LicensePlate> &plates) { m_licensePlates = plates; }
    TkCore::Vector<TkCore::RecognizedObject> recognizedObjects() const { return m_recognizedObjects; }
    void setRecognizedObjects(const TkCore::Vector<TkCore::RecognizedObject> &objects)
    {
        m_recognizedObjects = objects;
    }
    bool isGhostFrame() const { return m_ghostFrame; }
    void setGhostFrame(bool ghost) { m_ghostFrame = ghost; }
    // The packet ends an access unit: a depacketizer delivers the picture at once rather than when the next
    // one begins. Left clear by sources that do not know.
    bool isAccessUnitEnd() const { return m_accessUnitEnd; }
    void setAccessUnitEnd(bool end) { m_accessUnitEnd = end; }

private:
    PacketType m_packetType;
    TkCore::Timeval m_timestamp;
    int32_t m_spare = 0;
    DataType m_dataType;
    TkCore::Timeval m_presentationTime;
    TkCore::Timeval m_metadataTime;
    TkCore::Size m_frameSize;
    TkCore::Block8 m_blocks;
    TkCore::String m_text;
    TkCore::Vector<TkCore::LicensePlate> m_licensePlates;
    TkCore::Vector<TkCore::RecognizedObject> m_recognizedObjects;
    bool m_ghostFrame = false;
    bool m_accessUnitEnd = false;
    TkCore::ByteBuffer *m_owned = nullptr;
    const uint8_t *m_external = nullptr;
    int32_t m_externalSize = 0;
    TkCore::StaticPointList m_points;
};
