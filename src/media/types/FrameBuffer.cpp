/*
 * Manages where the bytes of a frame live and who releases them. A constructor sets at most one of
 * m_owned and m_external, and a copy gets a block of its own even from wrapped bytes. append
 * writes behind m_size and replaces m_owned when it is too small. The destructor passes m_owned to
 * m_release, or to free when that is null, so the two members have to change together.
 */
#include "media/types/FrameBuffer.h"

#include "toolkit/core/Log.h"

#include <climits>
#include <cstdlib>
#include <cstring>

FrameBuffer::FrameBuffer(const DataType &type, int32_t capacity, FreeFunction release)
    : m_dataType(type), m_release(release)
{
    if (capacity > 0) {
        m_owned = static_cast<uint8_t *>(std::malloc(size_t(capacity)));
        // A failed allocation throws nothing: the buffer stays empty with capacity 0, which is how
        // the creator can notice it.
        if (!m_owned) {
            TkCore::logError("[FrameBuffer] Cannot allocate %d bytes", capacity);
            capacity = 0;
        }
    } else {
        capacity = 0;
    }
    m_capacity = capacity;
    m_initialSize = capacity;
}

FrameBuffer::FrameBuffer(Adopt, const DataType &type, int32_t size, void *block, FreeFunction release)
    : m_dataType(type), m_release(release)
{
    if (size > 0 && block) {
        m_owned = static_cast<uint8_t *>(block);
        m_size = m_capacity = m_initialSize = size;
    } else if (block) {
        // Handed over all the same: nobody else will release it.
        if (release)
            release(block);
        else
            std::free(block);
        m_release = nullptr;
    }
}

FrameBuffer::FrameBuffer(Wrap, const DataType &type, int32_t size, const void *bytes) : m_dataType(type)
{
    // With size 0 or null bytes this stays an ordinary empty buffer, so hasExternalData is false
    // and append can later give it a block.
    if (size > 0 && bytes) {
        m_external = static_cast<const uint8_t *>(bytes);
        m_size = m_capacity = m_initialSize = size;
    }
}

FrameBuffer::FrameBuffer(const FrameBuffer &other)
    : m_dataType(other.m_dataType), m_flags(other.m_flags), m_initialSize(other.m_initialSize)
{
    const uint8_t *from = other.data();
    if (from && other.m_size > 0) {
        // m_release stays null in the copy, because this block comes from malloc whatever releases
        // the source's.
        m_owned = static_cast<uint8_t *>(std::malloc(size_t(other.m_size)));
        if (m_owned) {
            std::memcpy(m_owned, from, size_t(other.m_size));
            m_size = m_capacity = other.m_size;
        } else {
            TkCore::logError("[FrameBuffer] Cannot allocate %d bytes", other.m_size);
        }
    }
}

FrameBuffer::~FrameBuffer()
{
    if (!m_owned)
        return;
    if (m_release)
        m_release(m_owned);
    else
        std::free(m_owned);
}

bool FrameBuffer::append(const void *bytes, size_t length)
{
    if (length == 0)
        return true;
    if (!bytes)
        return false;
    if (m_external) {
        TkCore::logError("[FrameBuffer] Cannot append to external data");
        return false;
    }
    // The sum can wrap, so the length is also tested alone: size 10 plus SIZE_MAX gives 9, which
    // would pass the second test.
    const size_t needed = size_t(m_size) + length;
    if (length > size_t(INT_MAX) || needed > size_t(INT_MAX)) {
        TkCore::logError("[FrameBuffer] Append of %zu bytes to %d bytes refused", length, m_size);
        return false;
    }
    // Growth is exact, so repeated appends past the capacity reallocate each time; a creator that
    // knows the final size does better to pass it as capacity.
    if (size_t(m_capacity) < needed) {
        uint8_t *grown;
        if (m_owned && !m_release) {
            grown = static_cast<uint8_t *>(std::realloc(m_owned, needed));
        } else {
            // A block from another allocator is never realloc'd: move it into
            // one of our own and give the old one back to its release function.
            grown = static_cast<uint8_t *>(std::malloc(needed));
            if (grown && m_owned) {
                std::memcpy(grown, m_owned, size_t(m_size));
                m_release(m_owned);
                m_release = nullptr;
            }
        }
        // A failed realloc leaves the old block intact, so m_owned is replaced after this test and
        // the buffer keeps its bytes.
        if (!grown) {
            TkCore::logError("[FrameBuffer] Cannot allocate %zu bytes", needed);
            return false;
        }
        m_owned = grown;
        m_capacity = int32_t(needed);
    }
    std::memcpy(m_owned + m_size, bytes, length);
    m_size = int32_t(needed);
    return true;
}
