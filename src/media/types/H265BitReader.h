#pragma once
// Bit reader over one H.265 NAL unit in place: emulation-prevention bytes are
// passed over while reading, so no unescaped copy is made. Reads never leave
// the unit: a read past its end gives zero bits and sets the overrun flag, and
// an Exp-Golomb code longer than 32 bits marks the unit as malformed.

#include <cstdint>

class H265BitReader
{
public:
    // ue(v) of a code with more than 31 leading zero bits; no element allows it.
    static constexpr uint32_t UeTooLong = 0xFFFFFFFFu;
    static constexpr uint32_t MaxLeadingZeroBits = 31;

    H265BitReader(const uint8_t *data, uint32_t byteLength);

    uint32_t readBit();
    // For n above 32 only the last 32 bits remain.
    uint32_t readBits(uint8_t n);
    uint32_t readUE();
    int32_t readSE();
    uint32_t peekBit() const;
    // The more_rbsp_data() test; the reader is left as it was.
    bool moreRbspData() const;

    // Past the unit's end, or a malformed code: what was read is not to be used.
    bool failed() const { return m_overrun || m_badCode; }
    bool overrun() const { return m_overrun; }
    int64_t bitsLeft() const { return m_bitsLeft; }
    uint32_t bitPos() const { return m_bitPos; }

private:
    uint32_t nextBit();

    const uint8_t *m_data;
    uint32_t m_byteLength;
    // 8 x the unit's length at set-up, less one per bit delivered; skipped
    // emulation-prevention bytes are not counted.
    int64_t m_bitsLeft;
    // Index of the next bit from bit 7 of the first byte, skipped bytes included.
    uint32_t m_bitPos = 0;
    bool m_overrun = false;
    bool m_badCode = false;
};

// The two-byte NAL unit header.
struct H265NalUnitHeader {
    uint8_t forbidden_zero_bit = 0;
    // 255 until a header was read.
    uint32_t nal_unit_type = 255;
    uint8_t nuh_layer_id = 0;
    uint8_t nuh_temporal_id_plus1 = 0;

    // Slice segment types that the stream parses: 0..9 and 16..20 (not CRA_NUT
    // and not the reserved IRAP types).
    static bool isSliceSegment(uint32_t nalUnitType)
    {
        return nalUnitType <= 9 || (nalUnitType >= 16 && nalUnitType <= 20);
    }
    bool isSliceSegment() const { return isSliceSegment(nal_unit_type); }
};

namespace H265Bitstream
{

void parseNalUnitHeader(H265BitReader &reader, H265NalUnitHeader &header);
// (a + b - 1) / b; 0 for b = 0.
int32_t ceilDiv(int32_t a, int32_t b);

} // namespace H265Bitstream
