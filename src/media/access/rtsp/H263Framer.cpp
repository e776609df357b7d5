#include "media/access/rtsp/PayloadFormats.h"

namespace TvRtsp
{

void H263Framer::processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                               std::vector<PendingFrame> &out)
{
    if (lossBefore) {
        if (m_picture.inProgress())
            m_picture.damage();
        else
            m_picture.noteLoss();
    }
    // Payload header: 5 reserved bits, P, V, 6 bits of extra picture header length, 3 bits to ignore of it.
    if (size < 2) {
        m_picture.damage();
        return;
    }
    bool startCode = payload[0] & 0x04;
    bool vrc = payload[0] & 0x02;
    size_t extraHeader = size_t((payload[0] & 0x01) << 5 | payload[1] >> 3);
    size_t skip = 2 + (vrc ? 1 : 0) + extraHeader; // the extra header repeats the picture header: not needed here
    if (skip > size) {
        m_picture.damage();
        return;
    }
    const uint8_t *data = payload + skip;
    size_t n = size - skip;
    // A picture start code is 0000 0000 0000 0000 1000 00: its first two bytes are left out when P is set.
    bool pictureStart = startCode && n >= 1 && (data[0] & 0xFC) == 0x80;
    if (m_picture.inProgress() && (header.timestamp != m_picture.timestamp() || pictureStart))
        m_picture.drop(); // the previous picture's last packet never came
    if (!m_picture.inProgress()) {
        m_picture.begin(header.timestamp);
        if (!pictureStart)
            m_picture.damage(); // its start is missing
    }
    if (startCode) {
        static const uint8_t zeros[2] = {0, 0};
        m_picture.append(zeros, 2, frameLimit(), out);
    }
    m_picture.append(data, n, frameLimit(), out);
    if (header.marker)
        m_picture.finish(out);
}

} // namespace TvRtsp
