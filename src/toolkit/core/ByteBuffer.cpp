#include "toolkit/core/ByteBuffer.h"

#include "toolkit/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

namespace TkCore
{

namespace
{
constexpr uint64_t MaxCapacity = UINT32_MAX;
}

ByteBuffer::ByteBuffer() = default;

ByteBuffer::ByteBuffer(uint32_t initialSize) : m_initialSize(initialSize)
{
    if (initialSize != 0)
        growTo(initialSize);
}

ByteBuffer::ByteBuffer(const void *bytes, uint32_t size) : m_initialSize(size)
{
    if (size == 0 || !bytes)
        return;
    if (growTo(size)) {
        std::memcpy(m_data, bytes, size);
        m_length = size;
    }
}

ByteBuffer::ByteBuffer(TakeOver, void *block, uint32_t size) : m_initialSize(size)
{
    if (size == 0 || !block)
        return;
    m_data = static_cast<unsigned char *>(block);
    m_length = size;
    m_capacity = size;
}

ByteBuffer::ByteBuffer(const ByteBuffer &other)
    : m_initialSize(other.m_initialSize), m_growthStep(other.m_growthStep), m_position(other.m_position)
{
    if (other.m_capacity != 0 && growTo(other.m_capacity)) {
        std::memcpy(m_data, other.m_data, other.m_capacity);
        m_length = other.m_length;
    }
}

ByteBuffer::ByteBuffer(ByteBuffer &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_length(std::exchange(other.m_length, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_initialSize(other.m_initialSize),
      m_growthStep(other.m_growthStep), m_position(std::exchange(other.m_position, 0))
{
}

ByteBuffer &ByteBuffer::operator=(const ByteBuffer &other)
{
    if (this == &other)
        return *this;
    freeBlock();
    m_length = 0;
    m_initialSize = other.m_initialSize;
    m_growthStep = other.m_growthStep;
    m_position = other.m_position;
    if (other.m_capacity != 0 && growTo(other.m_capacity)) {
        std::memcpy(m_data, other.m_data, other.m_capacity);
        m_length = other.m_length;
    }
    return *this;
}

ByteBuffer &ByteBuffer::operator=(ByteBuffer &&other) noexcept
{
    if (this == &other)
        return *this;
    freeBlock();
    m_data = std::exchange(other.m_data, nullptr);
    m_length = std::exchange(other.m_length, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_initialSize = other.m_initialSize;
    m_growthStep = other.m_growthStep;
    m_position = std::exchange(other.m_position, 0);
    return *this;
}

ByteBuffer::~ByteBuffer()
{
    freeBlock();
}

void ByteBuffer::clear()
{
    m_length = 0;
}

void ByteBuffer::release()
{
    m_length = 0;
    freeBlock();
}

unsigned char *ByteBuffer::detach()
{
    unsigned char *block = m_data;
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
    return block;
}

void ByteBuffer::freeBlock()
{
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
}

// Reallocates to newCapacity bytes; the new bytes start as 0 so that nothing
// uninitialised is ever handed out. On failure the buffer stays as it was.
bool ByteBuffer::growTo(uint64_t newCapacity)
{
    if (newCapacity > MaxCapacity) {
        logError("[ByteBuffer] Buffer would exceed %u bytes", static_cast<unsigned>(MaxCapacity));
        return false;
    }
    void *block = std::realloc(m_data, static_cast<std::size_t>(newCapacity));
    if (!block) {
        logError("[ByteBuffer] Cannot allocate %llu bytes", static_cast<unsigned long long>(newCapacity));
        return false;
    }
    m_data = static_cast<unsigned char *>(block);
    if (newCapacity > m_capacity)
        std::memset(m_data + m_capacity, 0, static_cast<std::size_t>(newCapacity - m_capacity));
    m_capacity = static_cast<uint32_t>(newCapacity);
    return true;
}

// Bytes taken from this buffer's own block move with it when it is reallocated.
std::ptrdiff_t ByteBuffer::offsetInBlock(const void *bytes) const
{
    const auto *p = static_cast<const unsigned char *>(bytes);
    if (!m_data || std::less<const unsigned char *>()(p, m_data) ||
        !std::less<const unsigned char *>()(p, m_data + m_capacity))
        return -1;
    return p - m_data;
}

void ByteBuffer::append(const ByteBuffer &other)
{
    if (other.m_length == 0 || !other.m_data)
        return;
    appendBytes(other.m_data, other.m_length);
}

void ByteBuffer::append(const unsigned char *bytes, uint32_t count)
{
    appendBytes(bytes, count);
}

void ByteBuffer::appendBytes(const void *bytes, uint32_t count)
{
    if (count == 0 || !bytes)
        return;
    const uint64_t needed = uint64_t(m_length) + count;
    const std::ptrdiff_t inside = offsetInBlock(bytes);
    if (m_capacity < needed) {
        const uint64_t grow = count > m_growthStep ? count : m_growthStep;
        if (!growTo(uint64_t(m_length) + grow))
            return;
    }
    std::memmove(m_data + m_length, inside >= 0 ? m_data + inside : bytes, count);
    m_length = static_cast<uint32_t>(needed);
}

void ByteBuffer::appendByte(unsigned char byte)
{
    if (m_capacity < uint64_t(m_length) + 1) {
        const uint64_t grow = m_growthStep != 0 ? m_growthStep : 1;
        if (!growTo(uint64_t(m_length) + grow))
            return;
    }
    m_data[m_length++] = byte;
}

void ByteBuffer::write(const ByteBuffer &other)
{
    if (other.m_length == 0 || !other.m_data)
        return;
    writeBytes(other.m_data, other.m_length);
}

void ByteBuffer::write(const unsigned char *bytes, uint32_t count)
{
    writeBytes(bytes, count);
}

void ByteBuffer::writeBytes(const void *bytes, uint32_t count)
{
    if (count == 0 || !bytes)
        return;
    const uint64_t end = uint64_t(m_position) + count;
    const std::ptrdiff_t inside = offsetInBlock(bytes);
    if (m_capacity < end) {
        const uint64_t grow = count > m_growthStep ? count : m_growthStep;
        uint64_t newCapacity = uint64_t(m_position) + grow;
        // Odd sizes are rounded up to even; the extra byte is 0.
        if (newCapacity % 2 != 0)
            ++newCapacity;
        if (!growTo(newCapacity))
            return;
    }
    std::memmove(m_data + m_position, inside >= 0 ? m_data + inside : bytes, count);
    m_position = static_cast<uint32_t>(end);
    if (m_position > m_length)
        m_length = m_position;
}

void ByteBuffer::writeByte(unsigned char byte)
{
    writeBytes(&byte, 1);
}

bool ByteBuffer::read(void *destination, uint32_t count)
{
    if (uint64_t(m_position) + count > m_length)
        return false;
    if (count != 0 && destination)
        std::memcpy(destination, m_data + m_position, count);
    m_position += count;
    return true;
}

} // namespace TkCore
