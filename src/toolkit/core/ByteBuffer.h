#pragma once
// Growable byte buffer: appended to at its end, written at a cursor and read
// from the cursor like a stream. The block comes from the malloc family.

#include <cstddef>
#include <cstdint>

namespace TkCore
{

class ByteBuffer
{
public:
    // Tag of the constructor that takes over a malloc'd block without copying it.
    struct TakeOver {
    };
    static constexpr TakeOver takeOver{};

    ByteBuffer();
    // A block of initialSize bytes (none for 0), length 0.
    explicit ByteBuffer(uint32_t initialSize);
    // A copy of the bytes; length and capacity equal size.
    ByteBuffer(const void *bytes, uint32_t size);
    // Takes over block (malloc'd); with size 0 the block is ignored and left to the caller.
    ByteBuffer(TakeOver, void *block, uint32_t size);
    ByteBuffer(const ByteBuffer &other);
    ByteBuffer(ByteBuffer &&other) noexcept;
    ByteBuffer &operator=(const ByteBuffer &other);
    ByteBuffer &operator=(ByteBuffer &&other) noexcept;
    virtual ~ByteBuffer();

    // Length 0; the block and the position stay.
    void clear();
    // Length 0 and the block freed.
    void release();
    // Hands the block to the caller (who frees it) and forgets it.
    unsigned char *detach();

    unsigned char *data() { return m_data; }
    const unsigned char *data() const { return m_data; }
    const unsigned char *constData() const { return m_data; }
    char *charData() { return reinterpret_cast<char *>(m_data); }
    const char *constCharData() const { return reinterpret_cast<const char *>(m_data); }

    uint32_t size() const { return m_length; }
    uint32_t length() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }
    uint32_t capacity() const { return m_capacity; }
    uint32_t initialSize() const { return m_initialSize; }
    uint32_t growthStep() const { return m_growthStep; }
    void setGrowthStep(uint32_t step) { m_growthStep = step; }

    // No checks: 0 <= index < capacity is the caller's business.
    unsigned char byteAt(uint32_t index) const { return m_data[index]; }
    unsigned char *dataAt(uint32_t index) { return m_data + index; }
    const unsigned char *dataAt(uint32_t index) const { return m_data + index; }

    // Adds bytes after the length; the position does not move.
    void append(const ByteBuffer &other);
    void append(const unsigned char *bytes, uint32_t count);
    void append(const char *bytes, uint32_t count) { appendBytes(bytes, count); }
    void appendBytes(const void *bytes, uint32_t count);
    void appendByte(unsigned char byte);

    // Writes at the position and moves it past the bytes; the length follows the position.
    void write(const ByteBuffer &other);
    void write(const unsigned char *bytes, uint32_t count);
    void write(const char *bytes, uint32_t count) { writeBytes(bytes, count); }
    void writeBytes(const void *bytes, uint32_t count);
    void writeByte(unsigned char byte);

    // Copies count bytes from the position when they lie within the length; else false.
    bool read(void *destination, uint32_t count);

    uint32_t readPosition() const { return m_position; }
    void setReadPosition(uint32_t position) { m_position = position; }
    void skip(int count) { m_position += static_cast<uint32_t>(count); }
    void rewind() { m_position = 0; }
    void seekToEnd() { m_position = m_length; }

private:
    bool growTo(uint64_t newCapacity);
    std::ptrdiff_t offsetInBlock(const void *bytes) const;
    void freeBlock();

    unsigned char *m_data = nullptr;
    uint32_t m_length = 0;
    uint32_t m_capacity = 0;
    uint32_t m_initialSize = 0;
    uint32_t m_growthStep = 0;
    uint32_t m_position = 0;
};

} // namespace TkCore
