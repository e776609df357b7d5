#include "media/types/PacketBuffer.h"

#include "toolkit/core/Log.h"

#include <climits>
#include <cstdlib>
#include <cstring>

PacketBuffer::PacketBuffer(const PacketType &type) : m_packetType(type) {}

PacketBuffer::PacketBuffer(const PacketType &type, int32_t capacity)
    : m_packetType(type), m_owned(new TkCore::ByteBuffer(capacity > 0 ? uint32_t(capacity) : 0))
{
}

PacketBuffer::PacketBuffer(Adopt, const PacketType &type, int32_t size, void *block) : m_packetType(type)
{
    if (size > 0 && block)
        m_owned = new TkCore::ByteBuffer(TkCore::ByteBuffer::takeOver, block, uint32_t(size));
    else
        std::free(block); // handed over all the same
}

PacketBuffer::PacketBuffer(Wrap, const PacketType &type, int32_t size, const void *bytes) : m_packetType(type)
{
    if (size > 0 && bytes) {
        m_external = static_cast<const uint8_t *>(bytes);
        m_externalSize = size;
    }
}

PacketBuffer::~PacketBuffer()
{
    delete m_owned;
}

int32_t PacketBuffer::size() const
{
    if (m_external)
        return m_externalSize;
    return m_owned ? int32_t(m_owned->size()) : 0;
}

const uint8_t *PacketBuffer::data() const
{
    if (m_external)
        return m_external;
    return m_owned ? m_owned->data() : nullptr;
}

bool PacketBuffer::append(size_t length, const void *bytes)
{
    const size_t current = size_t(size());
    if (length > size_t(INT_MAX) || current + length > size_t(INT_MAX)) {
        TkCore::logError("[PacketBuffer] Append of %zu bytes to %zu bytes refused", length, current);
        return false;
    }
    if (!m_owned)
        m_owned = new TkCore::ByteBuffer();
    if (m_external) {
        m_owned->appendBytes(m_external, uint32_t(m_externalSize));
        if (m_owned->size() != current) {
            TkCore::logError("[PacketBuffer] Cannot allocate %zu bytes", current);
            return false;
        }
        m_external = nullptr;
        m_externalSize = 0;
    }
    if (!bytes || length == 0)
        return true;
    m_owned->appendBytes(bytes, uint32_t(length));
    if (m_owned->size() != current + length) {
        TkCore::logError("[PacketBuffer] Cannot allocate %zu bytes", current + length);
        return false;
    }
    return true;
}

uint8_t *PacketBuffer::takeData()
{
    if (m_external) {
        uint8_t *copy = static_cast<uint8_t *>(std::malloc(size_t(m_externalSize)));
        if (copy)
            std::memcpy(copy, m_external, size_t(m_externalSize));
        return copy;
    }
    if (!m_owned || m_owned->size() == 0)
        return nullptr;
    return m_owned->detach();
}
