#include "media/types/H265BitReader.h"

H265BitReader::H265BitReader(const uint8_t *data, uint32_t byteLength)
    : m_data(data), m_byteLength(data ? byteLength : 0), m_bitsLeft(int64_t(data ? byteLength : 0) * 8)
{
}

uint32_t H265BitReader::nextBit()
{
    const uint32_t byte = m_bitPos / 8;
    if (byte >= m_byteLength) {
        // Stay put: the position must not wrap on a long run of reads.
        m_overrun = true;
        return 0;
    }
    const uint32_t bit = (m_data[byte] >> (7 - m_bitPos % 8)) & 1;
    ++m_bitPos;
    const uint32_t next = m_bitPos / 8;
    // 00 00 03: the 03 was inserted by the encoder and is no data. Bytes 0 to 2
    // are never dropped.
    if (m_bitPos > 23 && m_bitPos % 8 == 0 && next < m_byteLength && m_data[next - 2] == 0 && m_data[next - 1] == 0 &&
        m_data[next] == 3)
        m_bitPos += 8;
    return bit;
}

uint32_t H265BitReader::readBit()
{
    const uint32_t bit = nextBit();
    --m_bitsLeft;
    return bit;
}

uint32_t H265BitReader::readBits(uint8_t n)
{
    uint32_t value = 0;
    for (uint8_t i = 0; i < n; ++i)
        value = (value << 1) | nextBit();
    m_bitsLeft -= n;
    return value;
}

uint32_t H265BitReader::readUE()
{
    uint32_t leadingZeroBits = 0;
    while (readBit() == 0) {
        if (m_overrun)
            return UeTooLong;
        if (++leadingZeroBits > MaxLeadingZeroBits) {
            m_badCode = true;
            return UeTooLong;
        }
    }
    const uint32_t rest = readBits(uint8_t(leadingZeroBits));
    return uint32_t((uint64_t(1) << leadingZeroBits) - 1 + rest);
}

int32_t H265BitReader::readSE()
{
    const uint32_t k = readUE();
    if (k == 0)
        return 0;
    // k is at most 2^32 - 2, so both halves fit 32 signed bits.
    if (k & 1)
        return int32_t((uint64_t(k) + 1) / 2);
    return -int32_t(k / 2);
}

uint32_t H265BitReader::peekBit() const
{
    H265BitReader copy = *this;
    return copy.readBit();
}

bool H265BitReader::moreRbspData() const
{
    if (m_bitsLeft <= 0 || m_bitPos / 8 >= m_byteLength)
        return false;
    H265BitReader copy = *this;
    if (copy.readBit() == 0)
        return true;
    // That 1 is the stop bit only when nothing but zeros follows it.
    while (copy.m_bitsLeft > 0 && !copy.m_overrun)
        if (copy.readBit() == 1 && !copy.m_overrun)
            return true;
    return false;
}

namespace H265Bitstream
{

void parseNalUnitHeader(H265BitReader &reader, H265NalUnitHeader &header)
{
    header.forbidden_zero_bit = uint8_t(reader.readBits(1));
    header.nal_unit_type = reader.readBits(6);
    header.nuh_layer_id = uint8_t(reader.readBits(6));
    header.nuh_temporal_id_plus1 = uint8_t(reader.readBits(3));
}

int32_t ceilDiv(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    return int32_t((int64_t(a) + b - 1) / b);
}

} // namespace H265Bitstream
