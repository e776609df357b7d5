#include "media/modules/demux/VmsFileDemux.h"

#include "media/types/PacketBuffer.h"
#include "toolkit/core/BytesTool.h"
#include "toolkit/core/Log.h"

#include <cstdlib>
#include <cstring>

namespace
{

constexpr uint32_t DumpBytes = 48;

bool mayStartHeader(uint8_t byte)
{
    return byte >= 0xE0 && byte <= 0xE3;
}

uint32_t readBigEndian32(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

} // namespace

VMSFileDemuxModuleContext::VMSFileDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags)
    : IDemuxModuleContext(module, containerType, flags)
{
}

VMSFileDemuxModuleContext::~VMSFileDemuxModuleContext()
{
    delete m_buffer;
}

void VMSFileDemuxModuleContext::dropBuffer()
{
    if (m_buffer)
        m_buffer->clear();
}

void VMSFileDemuxModuleContext::startScanning(bool dropping)
{
    m_dropping = dropping;
    m_state = Scanning;
    m_needed = 1;
    if (dropping)
        dropBuffer();
}

// Looks for the next possible header start from pos, keeping what comes before it unless dropping.
void VMSFileDemuxModuleContext::scanForHeader(const uint8_t *data, uint32_t length, uint32_t &pos)
{
    const uint8_t *start = data + pos;
    const uint32_t available = length - pos;
    uint32_t take = available;
    bool found = false;
    for (uint32_t i = 0; i < available; ++i) {
        if (mayStartHeader(start[i])) {
            take = i + 1;
            found = true;
            break;
        }
    }
    if (!m_buffer)
        m_buffer = new TkCore::ByteBuffer();
    if (m_dropping) {
        // Only a candidate header start is worth keeping.
        if (found) {
            m_buffer->clear();
            m_buffer->appendByte(start[take - 1]);
        }
    } else {
        if (uint64_t(held()) + take > uint64_t(m_maxRecordSize) + HeaderSize) {
            TkCore::logError("[VMSFileDemux] Record without header after %u bytes: dropped until the next "
                             "header",
                             m_maxRecordSize);
            startScanning(true);
            return;
        }
        m_buffer->appendBytes(start, take);
    }
    pos += take;
    if (found) {
        m_state = CandidateHeader;
        m_needed = held() + HeaderSize - 1;
    }
}

// A header found while scanning: what was held before it is a record's payload.
bool VMSFileDemuxModuleContext::takeScannedPayload(const uint8_t *bytes, const TkCore::Timeval &packetTime)
{
    bool ok = true;
    uint8_t header[HeaderSize];
    const uint32_t payload = held() - HeaderSize;
    std::memcpy(header, bytes + payload, HeaderSize);
    if (!m_dropping && payload > 0)
        ok = deliver(payload, packetTime);
    dropBuffer();
    m_buffer->appendBytes(header, HeaderSize);
    m_dropping = false;
    m_needed = HeaderSize;
    m_state = Header;
    return ok;
}

// A candidate header is taken when it reads as one of this file's; else scanning goes on from the next candidate.
void VMSFileDemuxModuleContext::checkCandidateHeader(const uint8_t *bytes)
{
    const uint32_t c = held() - HeaderSize;
    const bool sameSet = !m_identifierKnown || std::memcmp(bytes + c + 6, m_recordIdentifier, 3) == 0;
    if (bytes[c + 1] == 1 && sameSet) {
        m_state = ScannedPayload;
        return;
    }
    uint32_t next = 0;
    for (uint32_t q = c + 1; q < c + HeaderSize; ++q) {
        if (mayStartHeader(bytes[q])) {
            next = q;
            break;
        }
    }
    if (next != 0) {
        m_needed = next + HeaderSize;
    } else {
        // Scanning goes on from the end.
        m_state = Scanning;
        m_needed = 1;
        if (m_dropping)
            dropBuffer();
    }
}

bool VMSFileDemuxModuleContext::feed(const uint8_t *data, uint32_t length, const TkCore::Timeval &packetTime)
{
    bool result = true;
    uint32_t pos = 0;
    while (result) {
        if (m_state == Scanning) {
            if (pos >= length)
                break;
            scanForHeader(data, length, pos);
            continue;
        }
        if (held() < m_needed) {
            if (pos >= length)
                break;
            const uint32_t missing = m_needed - held();
            const uint32_t take = missing < length - pos ? missing : length - pos;
            if (!m_buffer)
                m_buffer = new TkCore::ByteBuffer();
            m_buffer->appendBytes(data + pos, take);
            pos += take;
            if (held() < m_needed)
                break;
        }
        const uint8_t *bytes = m_buffer ? m_buffer->data() : nullptr;
        switch (m_state) {
        case HeaderStart:
            if (bytes[0] == 0xFF) {
                // Padding between records.
                dropBuffer();
            } else {
                m_streamIndex = bytes[0] & 0x0F;
                m_needed = HeaderSize;
                m_state = Header;
            }
            break;
        case Header:
            readHeader();
            break;
        case Payload: {
            const uint32_t size = held();
            m_state = HeaderStart;
            m_needed = 1;
            if (size > 0)
                result = deliver(size, packetTime);
            dropBuffer();
            break;
        }
        case ScannedPayload:
            result = takeScannedPayload(bytes, packetTime);
            break;
        case CandidateHeader:
            checkCandidateHeader(bytes);
            break;
        default:
            startScanning(true);
            break;
        }
    }
    return result;
}

void VMSFileDemuxModuleContext::readHeader()
{
    const uint8_t *bytes = m_buffer->data();
    const uint32_t length = readBigEndian32(bytes + 2);
    m_streamIndex = bytes[0] & 0x0F;
    if (length != 0 && (length < LengthCounted || length - LengthCounted > m_maxRecordSize)) {
        // Not a header after all, or one that cannot be trusted: its identifier is not taken.
        TkCore::logWarning("[VMSFileDemux] Damaged record header (length %u): scanning for the next header", length);
        // The real header may begin inside these 48 bytes.
        uint8_t rest[HeaderSize];
        uint32_t kept = 0;
        for (uint32_t q = 1; q < HeaderSize; ++q) {
            if (mayStartHeader(bytes[q])) {
                kept = HeaderSize - q;
                std::memcpy(rest, bytes + q, kept);
                break;
            }
        }
        startScanning(true);
        if (kept > 0) {
            m_buffer->appendBytes(rest, kept);
            m_state = CandidateHeader;
            m_needed = HeaderSize;
        }
        return;
    }
    m_recordLength = length;
    std::memcpy(m_recordIdentifier, bytes + 6, 3);
    m_identifierKnown = true;
    dropBuffer();
    m_dropping = false;
    if (length != 0) {
        m_needed = length - LengthCounted;
        m_state = Payload;
    } else {
        // The payload runs up to the next header.
        m_needed = 1;
        m_state = Scanning;
    }
}

bool VMSFileDemuxModuleContext::deliver(uint32_t payloadSize, const TkCore::Timeval &packetTime)
{
    const uint8_t *bytes = m_buffer->data();
    if (payloadSize >= 4 && bytes[0] != 0 && bytes[1] != 0 && bytes[2] != 0 && bytes[3] != 1) {
        // Not an Annex B start: show where the record went wrong.
        const uint32_t n = payloadSize < DumpBytes ? payloadSize : DumpBytes;
        TkCore::BytesTool::dumpHex(bytes, n);
        TkCore::BytesTool::dumpHex(bytes + payloadSize - n, n);
    }
    auto *packet = new PacketBuffer(PacketBuffer::adopt, PacketType(PacketType::WholeFrame), int32_t(payloadSize),
                                    m_buffer->detach());
    packet->setTimestamp(packetTime);
    packet->setDataType(DataType::video(DataType::VideoH264));
    const bool result = notifyPacket(m_streamIndex, packet);
    delete packet;
    return result;
}

VMSFileDemuxModule::VMSFileDemuxModule(TkThreading::IModuleThreading *threading)
    : IDemuxModule("vms-file-demuxer", threading)
{
}

VMSFileDemuxModule::~VMSFileDemuxModule() = default;

IDemuxModuleContext *VMSFileDemuxModule::createContext(int32_t containerType, int32_t flags)
{
    return new VMSFileDemuxModuleContext(this, containerType, flags);
}

bool VMSFileDemuxModule::supports(int32_t containerType) const
{
    return containerType == ContainerType::VMSFile;
}

bool VMSFileDemuxModule::demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *,
                               IModuleDataInfos *infos)
{
    auto *c = dynamic_cast<VMSFileDemuxModuleContext *>(context);
    if (!c || (!data && length > 0)) {
        TkCore::logError("[VMSFileDemux] No vms-file context or no bytes");
        return false;
    }
    if (length == 0)
        return true;
    return c->feed(data, length, infos ? infos->packetTime : TkCore::Timeval());
}
