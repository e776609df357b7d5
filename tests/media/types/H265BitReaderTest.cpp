#include "media/types/H265BitReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Packs a string of '0' and '1' (other characters ignored) into bytes, padded with zeros.
Bytes bits(const std::string &text)
{
    Bytes out;
    int n = 0;
    for (char c : text) {
        if (c != '0' && c != '1')
            continue;
        if (n % 8 == 0)
            out.push_back(0);
        if (c == '1')
            out.back() |= uint8_t(0x80 >> (n % 8));
        ++n;
    }
    return out;
}

TEST(H265BitReader, EmulationPreventionByteIsDroppedOnlyAfterTwoZeroBytes)
{
    struct Case {
        const char *name;
        Bytes unit;
        std::vector<std::pair<uint8_t, uint32_t>> reads; // width, value
        int64_t bitsLeftAfter;
        bool failed;
    } cases[] = {
        {"00 00 03 dropped",
         {0x40, 0x01, 0x0C, 0x00, 0x00, 0x03, 0x01},
         {{16, 0x4001}, {8, 0x0C}, {16, 0}, {8, 0x01}},
         8,
         false},
        {"00 03 is data",
         {0x40, 0x01, 0x0C, 0x00, 0x03, 0x01},
         {{16, 0x4001}, {8, 0x0C}, {8, 0}, {8, 0x03}, {8, 0x01}},
         0,
         false},
        {"two escapes in a row",
         {0x40, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x03, 0x02},
         {{16, 0x4001}, {32, 0}, {8, 0x02}},
         16,
         false},
        {"escape right after the header stays", {0x00, 0x00, 0x03, 0x01}, {{16, 0}, {8, 0x03}, {8, 0x01}}, 0, false},
        {"read past the end", {0x40, 0x01, 0xFF}, {{16, 0x4001}, {16, 0xFF00}}, -8, true},
        {"reads above 32 bits keep the last 32", {0x12, 0x34, 0x56, 0x78, 0x9A}, {{40, 0x3456789A}}, 0, false},
        {"zero-bit read", {0xFF}, {{0, 0}, {1, 1}}, 7, false},
    };
    for (const Case &c : cases) {
        H265BitReader reader(c.unit.data(), uint32_t(c.unit.size()));
        for (auto [width, value] : c.reads)
            EXPECT_EQ(reader.readBits(width), value) << c.name << " width " << int(width);
        EXPECT_EQ(reader.bitsLeft(), c.bitsLeftAfter) << c.name;
        EXPECT_EQ(reader.failed(), c.failed) << c.name;
    }
}

TEST(H265BitReader, ExpGolombCodes)
{
    struct Case {
        const char *code;
        uint32_t ue;
        int32_t se;
    } cases[] = {
        {"1", 0, 0},
        {"010", 1, 1},
        {"011", 2, -1},
        {"00100", 3, 2},
        {"00101", 4, -2},
        {"0001000", 7, 4},
        // 31 leading zeros: the largest value 32 bits hold.
        {"0000000000000000000000000000000 1 1111111111111111111111111111111", 0xFFFFFFFEu, -2147483647},
        {"0000000000000000000000000000000 1 1111111111111111111111111111110", 0xFFFFFFFDu, 2147483647},
    };
    for (const Case &c : cases) {
        Bytes unit = bits(c.code);
        H265BitReader ue(unit.data(), uint32_t(unit.size()));
        EXPECT_EQ(ue.readUE(), c.ue) << c.code;
        EXPECT_FALSE(ue.failed()) << c.code;
        H265BitReader se(unit.data(), uint32_t(unit.size()));
        EXPECT_EQ(se.readSE(), c.se) << c.code;
    }
}

TEST(H265BitReader, OverlongOrUnfinishedCodeFailsInsteadOfCountingOn)
{
    const Bytes overlong = bits("00000000000000000000000000000000 1 0");
    H265BitReader a(overlong.data(), uint32_t(overlong.size()));
    EXPECT_EQ(a.readUE(), H265BitReader::UeTooLong);
    EXPECT_TRUE(a.failed());
    EXPECT_FALSE(a.overrun());

    // A unit that ends in zero bytes: the count stops at the end.
    const Bytes zeros(4096, 0);
    H265BitReader b(zeros.data(), uint32_t(zeros.size()));
    EXPECT_EQ(b.readUE(), H265BitReader::UeTooLong);
    EXPECT_TRUE(b.failed());

    const Bytes cut = bits("0001 0");
    H265BitReader c(cut.data(), 1);
    c.readBits(5);
    c.readUE();
    EXPECT_TRUE(c.overrun());
}

TEST(H265BitReader, MoreRbspDataLooksForTheStopBitAndLeavesTheReaderAlone)
{
    struct Case {
        Bytes unit;
        int skip;
        bool more;
    } cases[] = {
        {{0x40, 0x01, 0x80}, 16, false},       {{0x40, 0x01, 0xC0}, 16, true},       {{0x40, 0x01, 0x40}, 16, true},
        {{0x40, 0x01, 0x80, 0x00}, 16, false}, {{0x40, 0x01, 0x80, 0x01}, 16, true}, {{0x40, 0x01}, 16, false},
    };
    for (const Case &c : cases) {
        H265BitReader reader(c.unit.data(), uint32_t(c.unit.size()));
        reader.readBits(uint8_t(c.skip));
        const uint32_t pos = reader.bitPos();
        const int64_t left = reader.bitsLeft();
        EXPECT_EQ(reader.moreRbspData(), c.more) << int(c.unit.back());
        EXPECT_EQ(reader.bitPos(), pos);
        EXPECT_EQ(reader.bitsLeft(), left);
    }
    const Bytes one = {0x80};
    H265BitReader peek(one.data(), 1);
    EXPECT_EQ(peek.peekBit(), 1u);
    EXPECT_EQ(peek.bitPos(), 0u);
}

TEST(H265BitReader, NalUnitHeaderFields)
{
    struct Case {
        Bytes unit;
        uint32_t type;
        uint8_t layer;
        uint8_t tid;
        uint8_t forbidden;
    } cases[] = {
        {{0x40, 0x01}, 32, 0, 1, 0}, {{0x42, 0x01}, 33, 0, 1, 0}, {{0x44, 0x01}, 34, 0, 1, 0},
        {{0x26, 0x01}, 19, 0, 1, 0}, {{0x01, 0x0A}, 0, 33, 2, 0}, {{0xC0, 0x01}, 32, 0, 1, 1},
    };
    for (const Case &c : cases) {
        H265BitReader reader(c.unit.data(), uint32_t(c.unit.size()));
        H265NalUnitHeader header;
        EXPECT_EQ(header.nal_unit_type, 255u);
        H265Bitstream::parseNalUnitHeader(reader, header);
        EXPECT_EQ(header.nal_unit_type, c.type);
        EXPECT_EQ(header.nuh_layer_id, c.layer);
        EXPECT_EQ(header.nuh_temporal_id_plus1, c.tid);
        EXPECT_EQ(header.forbidden_zero_bit, c.forbidden);
        EXPECT_EQ(reader.bitPos(), 16u);
    }
}

TEST(H265BitReader, CeilDivAndSliceSegmentTypes)
{
    EXPECT_EQ(H265Bitstream::ceilDiv(1080, 64), 17);
    EXPECT_EQ(H265Bitstream::ceilDiv(1920, 64), 30);
    EXPECT_EQ(H265Bitstream::ceilDiv(64, 64), 1);
    EXPECT_EQ(H265Bitstream::ceilDiv(5, 0), 0);
    for (uint32_t t = 0; t < 64; ++t) {
        const bool slice = t <= 9 || (t >= 16 && t <= 20);
        EXPECT_EQ(H265NalUnitHeader::isSliceSegment(t), slice) << t;
    }
}

} // namespace
