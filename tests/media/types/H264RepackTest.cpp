#include "media/types/FrameBuffer.h"
#include "media/types/H264Utils.h"
#include "support/LogCapture.h"
#include "toolkit/core/ByteBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Writes syntax elements bit by bit, as an encoder would.
class BitWriter
{
public:
    void bits(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bit((value >> i) & 1);
    }
    void ue(uint32_t value)
    {
        const uint64_t v = uint64_t(value) + 1;
        int len = 0;
        while ((v >> len) > 1)
            ++len;
        bits(0, len);
        bits(uint32_t(v), len + 1);
    }
    void bit(uint32_t b)
    {
        if (m_used % 8 == 0)
            m_bytes.push_back(0);
        if (b)
            m_bytes.back() |= uint8_t(0x80 >> (m_used % 8));
        ++m_used;
    }
    // Trailing bits, then emulation prevention as the byte stream needs it.
    Bytes finish()
    {
        bit(1);
        Bytes out;
        int zeros = 0;
        for (uint8_t b : m_bytes) {
            if (zeros >= 2 && b <= 3) {
                out.push_back(3);
                zeros = 0;
            }
            out.push_back(b);
            zeros = b == 0 ? zeros + 1 : 0;
        }
        return out;
    }

private:
    Bytes m_bytes;
    int m_used = 0;
};

struct SpsFields {
    uint32_t profile = 66;
    uint32_t chroma = 1;
    uint32_t widthMbs = 20;
    uint32_t heightMapUnits = 15;
    bool frameMbsOnly = true;
    uint32_t cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
    uint32_t frameNumBits = 0;
};

Bytes makeSps(const SpsFields &f)
{
    BitWriter w;
    w.bits(0x67, 8);
    w.bits(f.profile, 8);
    w.bits(0, 8);
    w.bits(40, 8);
    w.ue(0);
    if (f.profile == 100) {
        w.ue(f.chroma);
        if (f.chroma == 3)
            w.bit(0);
        w.ue(0);
        w.ue(0);
        w.bit(0);
        w.bit(0);
    }
    w.ue(f.frameNumBits);
    w.ue(0); // pic_order_cnt_type
    w.ue(0);
    w.ue(1);
    w.bit(0);
    w.ue(f.widthMbs - 1);
    w.ue(f.heightMapUnits - 1);
    w.bit(f.frameMbsOnly);
    if (!f.frameMbsOnly)
        w.bit(0);
    w.bit(1);
    const bool crop = f.cropLeft || f.cropRight || f.cropTop || f.cropBottom;
    w.bit(crop);
    if (crop) {
        w.ue(f.cropLeft);
        w.ue(f.cropRight);
        w.ue(f.cropTop);
        w.ue(f.cropBottom);
    }
    w.bit(0);
    return w.finish();
}

Bytes slice(uint8_t header, uint32_t firstMb)
{
    BitWriter w;
    w.bits(header, 8);
    w.ue(firstMb);
    w.ue(header == 0x65 ? 7 : 5);
    w.bits(0xABCD, 16);
    return w.finish();
}

const Bytes Pps = {0x68, 0xCE, 0x38, 0x80};
const Bytes Sei = {0x06, 0x05, 0x01, 0xAA, 0x80};
const Bytes Aud = {0x09, 0xF0};

Bytes annexB(std::initializer_list<Bytes> units)
{
    Bytes out;
    for (const Bytes &u : units) {
        out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), u.begin(), u.end());
    }
    return out;
}

struct Repacker {
    H264RepackFrame repack;
    std::vector<Bytes> frames;
    void push(const Bytes &unit)
    {
        repack.pushNalUnit(unit.data(), uint32_t(unit.size()), H264NalUnitMetaInfos());
        if (repack.hasFrame()) {
            std::unique_ptr<TkCore::ByteBuffer> b(repack.takeFrame());
            frames.emplace_back(b->data(), b->data() + b->size());
        }
    }
    void pushAll(std::initializer_list<Bytes> units)
    {
        for (const Bytes &u : units)
            push(u);
    }
};

bool isKey(const Bytes &frame)
{
    return H264Utils::isKeyFrameData(frame.data(), frame.size());
}

TEST(H264Readers, ExpGolombAndFixedBits)
{
    struct Case {
        uint8_t byte;
        bool isSigned;
        int32_t value;
        uint32_t advance;
    } cases[] = {
        {0x38, false, 6, 5},                      // 00111
        {0x28, true, -2, 5},                      // 00101
        {0x20, true, 2, 5},                       // 00100
        {0x80, false, 0, 1}, {0x00, false, 0, 9}, // only zeros up to the end: no read past it
    };
    for (const Case &c : cases) {
        const uint8_t data[1] = {c.byte};
        uint32_t pos = 0;
        const int32_t v = c.isSigned ? H264Utils::readSE(data, 1, pos) : int32_t(H264Utils::readUE(data, 1, pos));
        EXPECT_EQ(v, c.value) << int(c.byte);
        EXPECT_EQ(pos, c.advance) << int(c.byte);
    }
    const uint8_t bytes[2] = {0xA5, 0x0F};
    uint32_t pos = 4;
    EXPECT_EQ(H264Utils::readBits(8, bytes, 2, pos), 0x50u);
    EXPECT_EQ(pos, 12u);
    EXPECT_EQ(H264Utils::readBits(0, bytes, 2, pos), 0u);
    EXPECT_EQ(H264Utils::readBits(8, bytes, 2, pos), 0xF0u); // bits past the end read as zero
}

TEST(H264Readers, SliceTypesAndFuHeader)
{
    const std::pair<uint32_t, H264SliceType> types[] = {{0, H264SliceP}, {2, H264SliceI},  {4, H264SliceSI},
                                                        {7, H264SliceI}, {9, H264SliceSI}, {10, H264SliceNone}};
    for (const auto &t : types)
        EXPECT_EQ(H264Utils::sliceType(t.first), t.second) << t.first;

    const uint8_t fu[2] = {0xFC, 0xA5};
    H264FuHeader h;
    H264Utils::parseFuHeader(fu, 2, h);
    EXPECT_TRUE(h.forbiddenBit);
    EXPECT_EQ(h.nri, 3);
    EXPECT_EQ(h.nalType, 28);
    EXPECT_EQ(h.start, 0x80);
    EXPECT_EQ(h.end, 0);
    EXPECT_EQ(h.reserved, 0x20);
    EXPECT_EQ(h.fuType, 5);
}

TEST(H264Sps, PictureSizeFollowsCropUnitsOfTheStandard)
{
    struct Case {
        const char *name;
        SpsFields fields;
        int width, height;
    } cases[] = {
        {"1080p", {66, 1, 120, 68, true, 0, 0, 0, 4}, 1920, 1080},
        // Field coding doubles the vertical crop unit: 1088 - 2 x 2 x 2.
        {"1080i", {66, 1, 120, 34, false, 0, 0, 0, 2}, 1920, 1080},
        {"4:4:4 crops single samples", {100, 3, 41, 31, true, 0, 15, 0, 15}, 641, 481},
        {"4:2:2 crops lines singly", {100, 2, 20, 15, true, 1, 1, 0, 3}, 316, 237},
        {"no cropping", {66, 1, 20, 15, true}, 320, 240},
    };
    for (const Case &c : cases) {
        const Bytes sps = makeSps(c.fields);
        H264SeqParameterSet parsed;
        H264Utils::parseSeqParameterSet(sps.data(), sps.size(), parsed);
        EXPECT_EQ(H264Utils::pictureSize(parsed), TkCore::Size(c.width, c.height)) << c.name;

        Repacker r;
        r.push(sps);
        EXPECT_EQ(r.repack.size(), TkCore::Size(c.width, c.height)) << c.name;
    }
}

TEST(H264Sps, EmulationPreventionBytesAreRemovedBeforeReading)
{
    // Level 0 and an id that begins with eight zero bits: three zero bytes in a row, escaped.
    BitWriter w;
    w.bits(0x67, 8);
    w.bits(66, 8);
    w.bits(0, 8);
    w.bits(0, 8); // level_idc 0
    w.bits(0, 8); // eight leading zeros of a long ue
    w.bits(1, 1);
    w.bits(0, 8);
    w.ue(0);
    w.ue(0);
    w.ue(0);
    w.ue(1);
    w.bit(0);
    w.ue(19);
    w.ue(14);
    w.bit(1);
    w.bit(1);
    w.bit(0);
    w.bit(0);
    const Bytes escaped = w.finish();
    ASSERT_NE(std::find(escaped.begin(), escaped.end(), 3), escaped.end());
    H264SeqParameterSet parsed;
    H264Utils::parseSeqParameterSet(escaped.data(), escaped.size(), parsed);
    EXPECT_EQ(parsed.seq_parameter_set_id, 255u);
    EXPECT_EQ(H264Utils::pictureSize(parsed), TkCore::Size(320, 240));
}

TEST(H264Repack, PicturesEndAtTheNextPictureOrANonSliceUnit)
{
    const Bytes sps = makeSps({});
    const Bytes idr = slice(0x65, 0);
    const Bytes p0 = slice(0x41, 0);
    const Bytes p1 = slice(0x41, 5);

    Repacker r;
    r.pushAll({sps, Pps, idr});
    EXPECT_TRUE(r.frames.empty());
    r.push(p0);
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0], annexB({sps, Pps, idr}));
    EXPECT_TRUE(isKey(r.frames[0]));
    // A second slice of the same picture closes nothing.
    r.push(p1);
    EXPECT_EQ(r.frames.size(), 1u);
    // A delimiter closes at once and appears in no frame.
    r.push(Aud);
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[1], annexB({p0, p1}));
    EXPECT_FALSE(isKey(r.frames[1]));
    // SEI is stored and heads every later frame.
    r.pushAll({Sei, sps, Pps, idr, p0});
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[2], annexB({sps, Pps, Sei, idr}));
    r.push(slice(0x41, 0));
    ASSERT_EQ(r.frames.size(), 4u);
    EXPECT_EQ(r.frames[3], annexB({Sei, p0}));
}

TEST(H264Repack, IdrBeforeParameterSetsHasNoEmptyUnits)
{
    const Bytes idr = slice(0x65, 0);
    Repacker r;
    r.pushAll({idr, slice(0x41, 0)});
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0], annexB({idr}));
    EXPECT_FALSE(isKey(r.frames[0]));
}

TEST(H264Repack, OversizedParameterSetsAreRefusedAndLogged)
{
    struct Case {
        uint8_t header;
        const char *line;
    } cases[] = {{0x67, "[H264::Utils] Size too big for SPS: 256"},
                 {0x68, "[H264::Utils] Size too big for PPS: 256"},
                 {0x06, "[H264::Utils] Size too big for SEI: 256"}};
    const Bytes sps = makeSps({});
    for (const Case &c : cases) {
        TvTest::LogCapture log;
        Repacker r;
        r.push(sps);
        Bytes big(256, 0x11);
        big[0] = c.header;
        r.push(big);
        EXPECT_TRUE(log.contains(c.line, TkCore::LogLevelError)) << c.line;
        EXPECT_EQ(r.repack.size(), TkCore::Size(320, 240));
        r.pushAll({Pps, slice(0x65, 0), slice(0x41, 0)});
        ASSERT_EQ(r.frames.size(), 1u);
        EXPECT_TRUE(isKey(r.frames[0])) << "the old SPS stays in force";
    }
}

} // namespace
