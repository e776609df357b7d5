/*
 * Turns RTP packets whose payload carries MPEG-4 access units (AUs) into frames. A bounds-checked
 * bit reader decodes the optional AU headers, whose field widths come from the stream's
 * configuration, and the auxiliary section is skipped. The remaining bytes are then either several
 * whole AUs, emitted at once, or a piece of one AU collected in m_au across calls. Because m_au
 * and m_auSize carry over from packet to packet, packets must arrive in order, with lossBefore
 * telling of gaps.
 */
#include "media/access/rtsp/PayloadFormats.h"

#include "toolkit/core/Log.h"

namespace TvRtsp
{

namespace
{
// Reads big-endian bit fields of at most 32 bits; reading past the end sets the failure flag.
class BitReader
{
public:
    BitReader(const uint8_t *data, size_t bits) : m_data(data), m_bits(bits) {}
    uint32_t read(unsigned n)
    {
        uint32_t v = 0;
        // The comparison uses the bits left, so a large n cannot overflow a sum. A failed read
        // moves to the end and yields 0, which lets callers read several fields and test failed()
        // once.
        if (n > m_bits - std::min(m_bits, m_pos)) {
            m_failed = true;
            m_pos = m_bits;
            return 0;
        }
        for (unsigned i = 0; i < n; ++i, ++m_pos)
            v = (v << 1) | ((m_data[m_pos >> 3] >> (7 - (m_pos & 7))) & 1);
        return v;
    }
    size_t position() const { return m_pos; }
    bool failed() const { return m_failed; }

private:
    const uint8_t *m_data;
    size_t m_bits;
    size_t m_pos = 0;
    bool m_failed = false;
};
} // namespace

void Mpeg4GenericFramer::processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                                       std::vector<PendingFrame> &out)
{
    const Mpeg4GenericConfig &c = m_config;
    if (lossBefore) {
        if (m_au.inProgress())
            m_au.damage();
        else
            m_au.noteLoss();
    }
    // Gives up the packet together with any partly collected AU, and records the gap as a loss.
    auto bad = [&] {
        m_au.drop();
        m_au.noteLoss();
    };
    size_t pos = 0;
    std::vector<uint32_t> sizes;
    bool haveHeaders = c.sizeLength || c.indexLength || c.indexDeltaLength || c.ctsDeltaLength || c.dtsDeltaLength ||
                       c.randomAccessIndication || c.streamStateIndication;
    if (haveHeaders) {
        if (size < 2)
            return bad();
        size_t headerBits = size_t(payload[0] << 8 | payload[1]);
        // The header length counts bits and is padded to a byte: 20 bits take 3 bytes, so the data
        // starts at offset 5.
        size_t headerBytes = (headerBits + 7) / 8;
        if (headerBytes > size - 2)
            return bad();
        BitReader r(payload + 2, headerBits);
        while (r.position() < headerBits) {
            size_t before = r.position();
            uint32_t auSize = c.sizeLength ? r.read(c.sizeLength) : c.constantSize;
            // The first header has an index and later ones a delta, possibly of different widths.
            // The value is discarded; AUs keep their order in the packet.
            r.read(sizes.empty() ? c.indexLength : c.indexDeltaLength);
            if (c.ctsDeltaLength && r.read(1))
                r.read(c.ctsDeltaLength);
            if (c.dtsDeltaLength && r.read(1))
                r.read(c.dtsDeltaLength);
            if (c.randomAccessIndication)
                r.read(1);
            r.read(c.streamStateIndication);
            // A configuration whose fields take no bits here would otherwise loop forever.
            if (r.failed() || r.position() == before)
                break;
            sizes.push_back(auSize);
        }
        if (r.failed() || sizes.empty())
            return bad();
        pos = 2 + headerBytes;
    }
    if (c.auxiliaryDataSizeLength) {
        BitReader r(payload + pos, (size - pos) * 8);
        uint32_t auxBits = r.read(c.auxiliaryDataSizeLength);
        // The size field and its data are padded together: an 8-bit field announcing 12 bits skips
        // 3 bytes.
        size_t skip = (size_t(c.auxiliaryDataSizeLength) + auxBits + 7) / 8;
        if (r.failed() || skip > size - pos)
            return bad();
        pos += skip;
    }
    const uint8_t *data = payload + pos;
    size_t n = size - pos;

    if (!haveHeaders) {
        // No AU headers: the packets up to the marker bit hold one AU.
        if (!m_au.inProgress() || m_au.timestamp() != header.timestamp) {
            m_au.drop();
            m_au.begin(header.timestamp);
            // The lost packet may have held the start of this AU.
            if (lossBefore)
                m_au.damage();
        }
        m_au.append(data, n, frameLimit(), out);
        if (header.marker)
            m_au.finish(out);
        return;
    }
    // Later fragments of one AU repeat its whole size in their single header.
    if (sizes.size() == 1 && m_au.inProgress() && m_au.timestamp() == header.timestamp && sizes[0] == m_auSize) {
        if (m_au.accepting() && m_au.size() + n > m_auSize)
            m_au.damage();
        m_au.append(data, n, frameLimit(), out);
        if (m_au.accepting() && m_au.size() == m_auSize)
            m_au.finish(out);
        else if (header.marker) {
            // The marker ends the AU although fewer bytes than announced have arrived.
            m_au.damage();
            m_au.finish(out);
        }
        return;
    }
    m_au.drop(); // a fragmented AU that never ended
    // A single AU larger than the data is a first fragment, such as 400 bytes of 1000.
    if (sizes.size() == 1 && sizes[0] > n) {
        m_au.begin(header.timestamp);
        m_auSize = sizes[0];
        m_au.append(data, n, frameLimit(), out);
        if (header.marker) {
            m_au.damage();
            m_au.finish(out);
        }
        return;
    }
    uint32_t timestamp = header.timestamp;
    for (uint32_t auSize : sizes) {
        if (auSize > n) {
            m_au.noteLoss();
            return;
        }
        if (auSize)
            m_au.emitWhole(data, auSize, timestamp, out);
        data += auSize;
        n -= auSize;
        // Only the first AU has the packet's timestamp: with a duration of 1024, 5000 is followed
        // by 6024. An empty AU still advances it.
        timestamp += c.constantDuration;
    }
}

} // namespace TvRtsp
