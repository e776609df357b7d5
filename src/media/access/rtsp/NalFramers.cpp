#include "media/access/rtsp/PayloadFormats.h"

#include "toolkit/core/Log.h"

namespace TvRtsp
{

namespace
{
uint16_t be16(const uint8_t *p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

// Aggregation units: a 16-bit size before each NAL unit, with skip bytes
// (decoding order differences, time stamp offsets) before each size after the first.
// False when a size runs past the packet; the units before it are kept.
template <typename Emit> bool splitUnits(const uint8_t *p, size_t size, size_t skipBeforeLater, Emit emit)
{
    size_t pos = 0;
    bool first = true;
    while (pos < size) {
        if (!first)
            pos += skipBeforeLater;
        first = false;
        if (pos + 2 > size)
            return false;
        size_t n = be16(p + pos);
        pos += 2;
        if (n == 0 || n > size - pos)
            return false;
        emit(p + pos, n);
        pos += n;
    }
    return true;
}

// One fragment of a NAL unit (H.264 FU-A and FU-B, H.265 FU). The first one restores the unit's header
// (nalHeader, of headerSize bytes) and its data starts skip bytes into the payload; a fragment without its
// start, or of another time stamp than the unit in progress, damages the unit so that it is dropped whole.
void fragment(FrameAssembly &nal, const RtpHeader &header, const uint8_t *payload, size_t size, size_t skip, bool start,
              bool end, const uint8_t *nalHeader, size_t headerSize, size_t limit, std::vector<PendingFrame> &out)
{
    if (start) {
        if (size < skip) {
            nal.drop();
            nal.noteLoss();
            return;
        }
        nal.begin(header.timestamp);
        nal.append(nalHeader, headerSize, limit, out);
    } else if (!nal.inProgress() || nal.timestamp() != header.timestamp) {
        if (nal.inProgress())
            nal.drop();
        if (!end) {
            nal.begin(header.timestamp);
            nal.damage();
        } else {
            nal.noteLoss();
        }
        return;
    }
    nal.append(payload + skip, size - skip, limit, out);
    if (end)
        nal.finish(out);
}
} // namespace

void H264Framer::aggregate(const RtpHeader &header, const uint8_t *p, size_t size, bool withDon,
                           std::vector<PendingFrame> &out)
{
    if (withDon) {
        if (size < 2) {
            m_nal.noteLoss();
            return;
        }
        p += 2;
        size -= 2;
    }
    bool whole =
        splitUnits(p, size, 0, [&](const uint8_t *nal, size_t n) { m_nal.emitWhole(nal, n, header.timestamp, out); });
    if (!whole)
        m_nal.noteLoss();
}

void H264Framer::processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                               std::vector<PendingFrame> &out)
{
    if (lossBefore) {
        m_nal.noteLoss();
        if (m_nal.inProgress())
            m_nal.damage(); // fragments of the NAL unit in progress are missing
    }
    if (size < 1) {
        m_nal.noteLoss();
        return;
    }
    uint8_t type = payload[0] & 0x1F;
    if (type >= 1 && type <= 23) {
        m_nal.drop(); // a fragmented unit never ended
        m_nal.emitWhole(payload, size, header.timestamp, out);
        return;
    }
    switch (type) {
    case 24: // STAP-A
    case 25: // STAP-B: decoding order number first
        m_nal.drop();
        aggregate(header, payload + 1, size - 1, type == 25, out);
        return;
    case 28:   // FU-A
    case 29: { // FU-B: decoding order number in the first fragment
        if (size < 2) {
            m_nal.damage();
            return;
        }
        const uint8_t fu = payload[1];
        const bool start = fu & 0x80;
        const uint8_t nalHeader = uint8_t((payload[0] & 0xE0) | (fu & 0x1F));
        fragment(m_nal, header, payload, size, start && type == 29 ? 4 : 2, start, fu & 0x40, &nalHeader, 1,
                 frameLimit(), out);
        return;
    }
    default: // 0, 30, 31 reserved; 26, 27 (MTAP) only in interleaved sessions, which cameras do not use
        if (!m_warned) {
            m_warned = true;
            TkCore::logWarning("[RTSP] H.264 packets of type %u dropped", unsigned(type));
        }
        m_nal.drop();
        m_nal.noteLoss();
        return;
    }
}

void H265Framer::processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                               std::vector<PendingFrame> &out)
{
    if (lossBefore) {
        m_nal.noteLoss();
        if (m_nal.inProgress())
            m_nal.damage();
    }
    if (size < 3) {
        m_nal.noteLoss();
        return;
    }
    uint8_t type = (payload[0] >> 1) & 0x3F;
    const size_t donl = m_donl ? 2 : 0;
    if (type < 48) {
        // A single NAL unit: its header, then the decoding order number when the stream has them.
        m_nal.drop();
        if (size < 2 + donl + 1) {
            m_nal.noteLoss();
            return;
        }
        if (!donl) {
            m_nal.emitWhole(payload, size, header.timestamp, out);
            return;
        }
        std::vector<uint8_t> nal;
        nal.reserve(size - donl);
        nal.insert(nal.end(), payload, payload + 2);
        nal.insert(nal.end(), payload + 2 + donl, payload + size);
        m_nal.emitWhole(nal.data(), nal.size(), header.timestamp, out);
        return;
    }
    if (type == 48) { // aggregation packet
        m_nal.drop();
        if (size < 2 + donl) {
            m_nal.noteLoss();
            return;
        }
        bool whole = splitUnits(payload + 2 + donl, size - 2 - donl, m_donl ? 1 : 0,
                                [&](const uint8_t *nal, size_t n) { m_nal.emitWhole(nal, n, header.timestamp, out); });
        if (!whole)
            m_nal.noteLoss();
        return;
    }
    if (type == 49) { // fragmentation unit
        const uint8_t fu = payload[2];
        const bool start = fu & 0x80;
        const uint8_t nalHeader[2] = {uint8_t((payload[0] & 0x81) | ((fu & 0x3F) << 1)), payload[1]};
        fragment(m_nal, header, payload, size, start ? 3 + donl : 3, start, fu & 0x40, nalHeader, 2, frameLimit(), out);
        return;
    }
    // 50 (PACI) and the reserved types
    if (!m_warned) {
        m_warned = true;
        TkCore::logWarning("[RTSP] H.265 packets of type %u dropped", unsigned(type));
    }
    m_nal.drop();
    m_nal.noteLoss();
}

} // namespace TvRtsp
