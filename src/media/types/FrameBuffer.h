#pragma once
// The bytes of one compressed frame with its data type, time and flags.
// Bytes are owned (malloc'd by the buffer), adopted from the creator (released
// by a release function or free) or external (never released).

#include "media/types/DataType.h"
#include "toolkit/core/Timeval.h"

#include <cstddef>
#include <cstdint>

class FrameBuffer
{
public:
    using FreeFunction = void (*)(void *);

    enum Flag : uint32_t {
        FlagKeyFrame = 0x1,
        // Audio cut out of MxPEG pictures.
        FlagFromVideoStream = 0x2,
    };

    // Tags telling the adopting and wrapping constructors apart.
    struct Adopt {
    };
    struct Wrap {
    };
    static constexpr Adopt adopt{};
    static constexpr Wrap wrap{};

    // An owned block of capacity bytes (none for 0), size 0.
    FrameBuffer(const DataType &type, int32_t capacity, FreeFunction release = nullptr);
    // Takes over block; it goes to release (or free) at destruction, or at once for size 0.
    FrameBuffer(Adopt, const DataType &type, int32_t size, void *block, FreeFunction release = nullptr);
    // Points to bytes that stay the caller's.
    FrameBuffer(Wrap, const DataType &type, int32_t size, const void *bytes);
    // Duplicates the bytes into an owned block of exactly size bytes.
    FrameBuffer(const FrameBuffer &other);
    FrameBuffer &operator=(const FrameBuffer &) = delete;
    virtual ~FrameBuffer();

    const uint8_t *data() const { return m_external ? m_external : m_owned; }
    uint8_t *data() { return m_external ? const_cast<uint8_t *>(m_external) : m_owned; }
    int32_t size() const { return m_size; }
    int32_t capacity() const { return m_capacity; }
    int32_t initialSize() const { return m_initialSize; }
    bool hasExternalData() const { return m_external != nullptr; }

    // Copies bytes behind the current size, growing the owned block to exactly
    // what is needed. Refused (false, logged) for external data, for a result
    // above INT_MAX bytes and when memory runs out.
    bool append(const void *bytes, size_t length);

    const DataType &dataType() const { return m_dataType; }
    void setDataType(const DataType &type) { m_dataType = type; }
    const TkCore::Timeval &timestamp() const { return m_timestamp; }
    void setTimestamp(const TkCore::Timeval &time) { m_timestamp = time; }
    void setTimestamp(int32_t seconds, int32_t microseconds) { m_timestamp.set(seconds, microseconds); }

    uint32_t flags() const { return m_flags; }
    bool isIntraOnly() const { return m_dataType.isIntraOnly(); }
    // Intra-only data is always key, whatever the flag says.
    bool isKeyFrame() const { return isIntraOnly() || (m_flags & FlagKeyFrame); }
    void setKeyFrame(bool key) { setFlag(FlagKeyFrame, key); }
    bool isFromVideoStream() const { return m_flags & FlagFromVideoStream; }
    void setFromVideoStream(bool fromVideo) { setFlag(FlagFromVideoStream, fromVideo); }

private:
    void setFlag(uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    DataType m_dataType;
    TkCore::Timeval m_timestamp;
    uint32_t m_flags = 0;
    uint8_t *m_owned = nullptr;
    const uint8_t *m_external = nullptr;
    int32_t m_size = 0;
    int32_t m_capacity = 0;
    int32_t m_initialSize = 0;
    FreeFunction m_release = nullptr;
};
