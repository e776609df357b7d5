/*
 * Builds H.264 units bit by bit and checks how they are read and regrouped into frames. BitWriter,
 * makeSps() and slice() produce input with known field values; annexB() joins units into the bytes
 * a frame should hold. The reader tests go from single codes up to whole sequence parameter sets,
 * with picture sizes and range checks. The repacking tests push units one at a time through
 * Repacker, which collects a finished frame and its time at once, so a test can tell which unit
 * closed a picture.
 */
#include "media/types/FrameBuffer.h"
#include "media/types/H264Utils.h"
#include "support/LogCapture.h"
#include "toolkit/core/ByteBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Writes syntax elements bit by bit, as an encoder would.
class BitWriter
{
public:
    // Writes the highest of the count bits first, as H.264 does. A count of 0 writes nothing,
    // which ue() relies on for the value 0.
    void bits(uint64_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bit(uint32_t(value >> i) & 1);
    }
    // Wider than any field so that out-of-range codes can be written too.
    void ue(uint64_t value)
    {
        // Exp-Golomb: value + 1 in binary, with one zero in front for each bit after its first. 5
        // becomes 6, binary 110, so two zeros and 110 give 00110; 0 becomes the single bit 1.
        const uint64_t v = value + 1;
        int len = 0;
        while ((v >> len) > 1)
            ++len;
        bits(0, len);
        bits(v, len + 1);
    }
    // Signed values alternate: 1, -1, 2, -2 become 1, 2, 3, 4, and 0 stays 0.
    void se(int64_t value) { ue(value > 0 ? uint64_t(2 * value - 1) : uint64_t(-2 * value)); }
    void bit(uint32_t b)
    {
        // A new byte starts as zero, so only one bits need setting, and an unfinished byte is
        // already padded with zeros.
        if (m_used % 8 == 0)
            m_bytes.push_back(0);
        if (b)
            m_bytes.back() |= uint8_t(0x80 >> (m_used % 8));
        ++m_used;
    }
    // The bits as written, without trailing bits or escapes.
    const Bytes &rbsp() const { return m_bytes; }
    // Trailing bits, then emulation prevention as the byte stream needs it.
    Bytes finish()
    {
        // Adds the stop bit to the stored bytes, so call finish() once, at the end; the zeros
        // after the bit are the padding of the last byte.
        bit(1);
        Bytes out;
        int zeros = 0;
        for (uint8_t b : m_bytes) {
            // After two zero bytes, a byte of 3 or less gets a 3 put before it, or it could look
            // like a start code: 00 00 01 becomes 00 00 03 01. The count starts afresh after the
            // 3, so four zeros become 00 00 03 00 00.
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

// The defaults describe a valid 320 x 240 picture: 20 by 15 macroblocks of 16 samples. Tests
// change only the fields they are about. Some give the first members by position, so keep the
// order of the members.
struct SpsFields {
    uint32_t profile = 66;
    // Like the depths and scaling lists, written only for profile 100.
    uint64_t chroma = 1;
    uint32_t widthMbs = 20;
    uint32_t heightMapUnits = 15;
    bool frameMbsOnly = true;
    uint32_t cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
    uint64_t frameNumBits = 0;
    // Fields below are written as given, in or out of their ranges.
    uint64_t id = 0;
    uint64_t lumaDepth = 0, chromaDepth = 0;
    // Deltas of the scaling lists by list number; no matrix when empty. A
    // list without deltas is absent.
    std::vector<std::vector<int64_t>> scalingLists = {};
    uint64_t pocType = 0;
    uint64_t pocLsbBits = 0;
    int64_t offsetNonRef = 0, offsetTopBottom = 0;
    std::vector<int64_t> refFrameOffsets = {};
    // The cycle length written; refFrameOffsets.size() when unset.
    int64_t cycleLength = -1;
    uint64_t maxRefFrames = 1;
};

// Writes the fields in the order of the H.264 syntax, where one value decides which fields follow.
// A bit too many or too few shifts the later ones, so the picture size, which comes near the end,
// tells whether a reader kept in step.
Bytes makeSps(const SpsFields &f)
{
    BitWriter w;
    w.bits(0x67, 8);
    w.bits(f.profile, 8);
    // Constraint flags, all clear, and then level 4.0.
    w.bits(0, 8);
    w.bits(40, 8);
    w.ue(f.id);
    if (f.profile == 100) {
        w.ue(f.chroma);
        if (f.chroma == 3)
            w.bit(0);
        w.ue(f.lumaDepth);
        w.ue(f.chromaDepth);
        w.bit(0);
        w.bit(!f.scalingLists.empty());
        // The number of present flags depends on the chroma format, not on how many lists a test
        // gives: 12 for 4:4:4, otherwise 8. Lists not given are written as absent.
        const size_t lists = f.scalingLists.empty() ? 0 : f.chroma == 3 ? 12 : 8;
        for (size_t i = 0; i < lists; ++i) {
            const bool present = i < f.scalingLists.size() && !f.scalingLists[i].empty();
            w.bit(present);
            for (int64_t delta : present ? f.scalingLists[i] : std::vector<int64_t>())
                w.se(delta);
        }
    }
    w.ue(f.frameNumBits);
    w.ue(f.pocType);
    if (f.pocType == 0) {
        w.ue(f.pocLsbBits);
    } else if (f.pocType == 1) {
        w.bit(0);
        w.se(f.offsetNonRef);
        w.se(f.offsetTopBottom);
        // cycleLength lets a test claim a length that no offsets follow.
        w.ue(f.cycleLength < 0 ? f.refFrameOffsets.size() : uint64_t(f.cycleLength));
        for (int64_t offset : f.refFrameOffsets)
            w.se(offset);
    }
    w.ue(f.maxRefFrames);
    w.bit(0);
    w.ue(f.widthMbs - 1);
    w.ue(f.heightMapUnits - 1);
    w.bit(f.frameMbsOnly);
    // The flag for macroblock-adaptive coding exists only when fields are allowed.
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

// Makes just enough of a slice for the repacker: header, first macroblock and slice type. 0x65 is
// an IDR slice, written as type 7 (I); other headers get 5 (P). The 16 bits after that are
// arbitrary.
Bytes slice(uint8_t header, uint32_t firstMb)
{
    BitWriter w;
    w.bits(header, 8);
    w.ue(firstMb);
    w.ue(header == 0x65 ? 7 : 5);
    w.bits(0xABCD, 16);
    return w.finish();
}

// The low five bits of the first byte are the unit type: 8 for a picture parameter set, 6 for SEI,
// 9 for a delimiter.
const Bytes Pps = {0x68, 0xCE, 0x38, 0x80};
const Bytes Sei = {0x06, 0x05, 0x01, 0xAA, 0x80};
const Bytes Aud = {0x09, 0xF0};

// Frames are compared byte for byte with this, so the repacker must put the four-byte start code
// before each unit, not the three-byte one.
Bytes annexB(std::initializer_list<Bytes> units)
{
    Bytes out;
    for (const Bytes &u : units) {
        out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), u.begin(), u.end());
    }
    return out;
}

// Each unit comes in a packet of its own, whose presentation time is its
// count (from 1) in microseconds.
struct Repacker {
    H264RepackFrame repack;
    std::vector<Bytes> frames;
    std::vector<TkCore::Timeval> times;
    int64_t units = 0;
    void push(const Bytes &unit)
    {
        H264NalUnitMetaInfos infos;
        // Counts before it stamps, so the first unit has time 1. Marks and flushes are not units
        // and do not count.
        infos.setPresentationTime(TkCore::Timeval(0, ++units));
        repack.pushNalUnit(unit.data(), uint32_t(unit.size()), infos);
        // Collects after each unit, before another one can close a further frame.
        take();
    }
    // As the packetizer does at a flush.
    void flush()
    {
        repack.closeFrame(true);
        take();
    }
    void take()
    {
        if (repack.hasFrame()) {
            times.push_back(repack.presentationTime());
            // takeFrame() gives up ownership, so the pointer must be held here to be freed.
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
    // In the first row 00111 has two zeros, then 111 = 7, and 7 - 1 = 6. In the signed rows 00101
    // is code 4, which stands for -2, and 00100 is code 3, which stands for 2. With only zeros the
    // position ends at 9, one past the eight bits, and the value is 0.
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
    // From bit 4 on, the eight bits are the 5 of 0xA5 and the 0 of 0x0F. The last read finds only
    // the F, and zeros fill its lower half.
    uint32_t pos = 4;
    EXPECT_EQ(H264Utils::readBits(8, bytes, 2, pos), 0x50u);
    EXPECT_EQ(pos, 12u);
    EXPECT_EQ(H264Utils::readBits(0, bytes, 2, pos), 0u);
    EXPECT_EQ(H264Utils::readBits(8, bytes, 2, pos), 0xF0u); // bits past the end read as zero
}

TEST(H264Readers, CodesTooLongFor32BitsReadAsNoValidValue)
{
    // A code is readable while value + 1 fits 32 bits, so 0xFFFFFFFE is the largest. Signed values
    // map onto the same codes: 2^31 - 1 becomes 2^32 - 3 and its negative 2^32 - 2, which both
    // fit, but 2^31 becomes 2^32 - 1, one too many. Hence -2^31 is refused as well, although
    // int32_t could hold it.
    struct Case {
        const char *name;
        bool isSigned;
        int64_t written; // ue code value when unsigned, se value when signed
        int64_t read;
    } cases[] = {
        {"largest ue", false, 0xFFFFFFFE, 0xFFFFFFFE},
        // A value of 2^32 + 1 used to wrap round to 0.
        {"ue 2^32", false, int64_t(1) << 32, H264Utils::UeTooLong},
        {"ue 2^32 + 1", false, (int64_t(1) << 32) + 1, H264Utils::UeTooLong},
        {"ue of 33 zero bits", false, int64_t(1) << 33, H264Utils::UeTooLong},
        {"largest se", true, 2147483647, 2147483647},
        {"smallest se", true, -2147483647, -2147483647},
        {"se 2^31", true, int64_t(1) << 31, H264Utils::SeTooLong},
        {"se -2^31", true, -(int64_t(1) << 31), H264Utils::SeTooLong},
    };
    for (const Case &c : cases) {
        BitWriter w;
        if (c.isSigned)
            w.se(c.written);
        else
            w.ue(uint64_t(c.written));
        // Bits after the code, so that a reader that takes too many picks up ones instead of the
        // zeros it gets past the end.
        w.bits(0xFFFF, 16);
        // The readers work on bits without escapes, so the bytes are taken as written and not from
        // finish().
        const Bytes &bytes = w.rbsp();
        uint32_t pos = 0;
        const int64_t v = c.isSigned ? int64_t(H264Utils::readSE(bytes.data(), bytes.size(), pos))
                                     : int64_t(H264Utils::readUE(bytes.data(), bytes.size(), pos));
        EXPECT_EQ(v, c.read) << c.name;
    }
}

TEST(H264Readers, SliceTypesAndFuHeader)
{
    // Types 5 to 9 mean the same as 0 to 4, so 7 reads like 2 and 9 like 4; 10 is no type.
    const std::pair<uint32_t, H264SliceType> types[] = {{0, H264SliceP}, {2, H264SliceI},  {4, H264SliceSI},
                                                        {7, H264SliceI}, {9, H264SliceSI}, {10, H264SliceNone}};
    for (const auto &t : types)
        EXPECT_EQ(H264Utils::sliceType(t.first), t.second) << t.first;

    // 0xFC is 1 11 11100: forbidden bit, nri 3, type 28. 0xA5 is 1 0 1 00101: start set, end
    // clear, reserved set, type 5. Start, end and reserved keep their bit positions, hence 0x80
    // and 0x20 and not 1.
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
    // The fields are given by position: profile, chroma, width in macroblocks, height in map
    // units, frames only, then the crops left, right, top and bottom. 1080p is 68 x 16 = 1088
    // lines less 4 x 2. 4:4:4 crops by one sample, 656 - 15 = 641; 4:2:2 crops by two across and
    // one down, 320 - 2 x 2 = 316 and 240 - 3 = 237.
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

        // The repacker must report the same size as soon as it has the parameter set, before any
        // slice.
        Repacker r;
        r.push(sps);
        EXPECT_EQ(r.repack.size(), TkCore::Size(c.width, c.height)) << c.name;
    }
}

TEST(H264Sps, EmulationPreventionBytesAreRemovedBeforeReading)
{
    // A large offset is a long run of zero bits: escaped in the byte stream.
    const Bytes escaped = makeSps({.pocType = 1, .offsetNonRef = 1 << 29});
    const Bytes escape = {0, 0, 3};
    // Makes sure the input does contain an escape; without one the test would show nothing.
    ASSERT_NE(std::search(escaped.begin(), escaped.end(), escape.begin(), escape.end()), escaped.end());
    H264SeqParameterSet parsed;
    ASSERT_TRUE(H264Utils::parseSeqParameterSet(escaped.data(), escaped.size(), parsed));
    EXPECT_EQ(parsed.offset_for_non_ref_pic, 1 << 29);
    EXPECT_EQ(H264Utils::pictureSize(parsed), TkCore::Size(320, 240));
}

TEST(H264Sps, FieldsOutOfTheirRangesMakeABadSps)
{
    constexpr int64_t Max32 = 2147483647;
    // Many rows pair the last value allowed with the first one refused. Some fields are stored
    // less an offset, so lumaDepth 6 means 14 bits and frameNumBits 12 means 16. A scaling list
    // starts from scale 8 and works modulo 256: 127 gives 135 and 121 more gives 256, which is 0
    // and ends the list; -128 gives 136 and 120 more ends it too.
    struct Case {
        const char *name;
        SpsFields fields;
        const char *badField; // null: in range
    } cases[] = {
        {"id 31", {.id = 31}, nullptr},
        {"id 32", {.id = 32}, "seq_parameter_set_id"},
        {"id of a code too long", {.id = uint64_t(1) << 33}, "seq_parameter_set_id"},
        {"chroma 3", {.profile = 100, .chroma = 3}, nullptr},
        {"chroma 4", {.profile = 100, .chroma = 4}, "chroma_format_idc"},
        {"luma depth 14", {.profile = 100, .lumaDepth = 6}, nullptr},
        {"luma depth 15", {.profile = 100, .lumaDepth = 7}, "bit_depth_luma_minus8"},
        {"chroma depth 15", {.profile = 100, .chromaDepth = 7}, "bit_depth_chroma_minus8"},
        // Each list ends where the next scale comes back to 0.
        {"delta scales at the edges", {.profile = 100, .scalingLists = {{127, 121}, {}, {-128, 120}}}, nullptr},
        {"delta scale 128", {.profile = 100, .scalingLists = {{128}}}, "delta_scale"},
        {"delta scale -129", {.profile = 100, .scalingLists = {{}, {}, {}, {}, {}, {}, {-129}}}, "delta_scale"},
        // Far out of range, these overflowed the scale sum.
        {"delta scale 2^31 - 1", {.profile = 100, .scalingLists = {{Max32}}}, "delta_scale"},
        {"delta scale of a code too long", {.profile = 100, .scalingLists = {{int64_t(1) << 40}}}, "delta_scale"},
        {"frame number bits 16", {.frameNumBits = 12}, nullptr},
        {"frame number bits 17", {.frameNumBits = 13}, "log2_max_frame_num_minus4"},
        {"order count type 2", {.pocType = 2}, nullptr},
        {"order count type 3", {.pocType = 3}, "pic_order_cnt_type"},
        {"order count bits 16", {.pocLsbBits = 12}, nullptr},
        {"order count bits 17", {.pocLsbBits = 13}, "log2_max_pic_order_cnt_lsb_minus4"},
        {"offsets at the edges",
         {.pocType = 1, .offsetNonRef = -Max32, .offsetTopBottom = Max32, .refFrameOffsets = {Max32, -Max32}},
         nullptr},
        {"offset for non-reference 2^31", {.pocType = 1, .offsetNonRef = Max32 + 1}, "offset_for_non_ref_pic"},
        {"offset for non-reference -2^31", {.pocType = 1, .offsetNonRef = -Max32 - 1}, "offset_for_non_ref_pic"},
        {"offset top to bottom 2^31", {.pocType = 1, .offsetTopBottom = Max32 + 1}, "offset_for_top_to_bottom_field"},
        {"offset for a reference frame -2^31",
         {.pocType = 1, .refFrameOffsets = {1, -Max32 - 1}},
         "offset_for_ref_frame"},
        {"255 frames in the cycle", {.pocType = 1, .refFrameOffsets = std::vector<int64_t>(255, -3)}, nullptr},
        {"256 frames in the cycle",
         {.pocType = 1, .refFrameOffsets = std::vector<int64_t>(256, -3)},
         "num_ref_frames_in_pic_order_cnt_cycle"},
        {"cycle length 2^32 - 2", {.pocType = 1, .cycleLength = 0xFFFFFFFE}, "num_ref_frames_in_pic_order_cnt_cycle"},
        {"16 reference frames", {.maxRefFrames = 16}, nullptr},
        {"17 reference frames", {.maxRefFrames = 17}, "max_num_ref_frames"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes sps = makeSps(c.fields);
        H264SeqParameterSet parsed;
        // Not null at the start, so that a good set has to write null itself.
        const char *badField = "unset";
        EXPECT_EQ(H264Utils::parseSeqParameterSet(sps.data(), sps.size(), parsed, &badField), c.badField == nullptr);
        if (c.badField) {
            EXPECT_STREQ(badField, c.badField);
        } else {
            EXPECT_EQ(badField, nullptr);
            // The size is read after the fields under test, so it is right only if each of them
            // took its exact number of bits.
            EXPECT_EQ(H264Utils::pictureSize(parsed), TkCore::Size(320, 240));
        }
    }
}

TEST(H264Sps, SpsThatOverflowedTheScalingWalkIsBad)
{
    // Found by fuzzing (signed overflow in the scaling-list walk); kept in the corpora too.
    const Bytes sps = {0x67, 0x64, 0x00, 0xff, 0x0b, 0xd0, 0x03, 0x00, 0x70, 0x60, 0x00, 0x00, 0xff, 0xff, 0x64, 0x00,
                       0x00, 0x03, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x52, 0xff, 0xff, 0xff, 0x00, 0x20, 0x00,
                       0x00, 0xff, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x52, 0xff, 0xff, 0xff, 0xff,
                       0xff, 0xfd, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00,
                       0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x20, 0x00, 0x00, 0x5b, 0x41, 0xb2, 0x08, 0xf6, 0xb5, 0x00};
    H264SeqParameterSet parsed;
    EXPECT_FALSE(H264Utils::parseSeqParameterSet(sps.data(), sps.size(), parsed));
    Repacker r;
    r.push(sps);
    EXPECT_TRUE(r.repack.size().isNull());
}

TEST(H264Sps, AllTwelveScalingListsOf444AreWalked)
{
    // 4:4:4 has four more lists; reading only eight took their bits for the later fields.
    std::vector<std::vector<int64_t>> lists(12);
    // Lists 0 to 5 stay absent. A delta of -8 brings the starting scale of 8 to 0 at once, so each
    // of these lists takes one code.
    for (size_t i = 6; i < 12; ++i)
        lists[i] = {-8}; // the default list
    const Bytes sps =
        makeSps({.profile = 100, .chroma = 3, .widthMbs = 80, .heightMapUnits = 45, .scalingLists = lists});
    H264SeqParameterSet parsed;
    ASSERT_TRUE(H264Utils::parseSeqParameterSet(sps.data(), sps.size(), parsed));
    // The flag of the last list shows that the walk reached all twelve, the size that reading
    // stayed in step behind them.
    EXPECT_EQ(parsed.seq_scaling_list_present_flag[11], 1);
    EXPECT_EQ(H264Utils::pictureSize(parsed), TkCore::Size(1280, 720));
}

TEST(H264Sps, CropOffsetsAboveOneByteAreKept)
{
    // Offsets were cut to eight bits: 300 read as 44.
    const Bytes sps = makeSps({.widthMbs = 120, .heightMapUnits = 68, .cropRight = 400, .cropBottom = 300});
    H264SeqParameterSet parsed;
    ASSERT_TRUE(H264Utils::parseSeqParameterSet(sps.data(), sps.size(), parsed));
    EXPECT_EQ(parsed.frame_crop_bottom_offset, 300u);
    // In 4:2:0 a crop unit is two samples both ways, which leaves 1120 x 488.
    EXPECT_EQ(H264Utils::pictureSize(parsed), TkCore::Size(1920 - 2 * 400, 1088 - 2 * 300));
    // Crops that leave nothing of the picture make it unusable.
    const Bytes all = makeSps({.widthMbs = 120, .heightMapUnits = 68, .cropLeft = 480, .cropRight = 480});
    // The set itself parses, since each field is in range; 480 + 480 units of two samples are the
    // whole 1920, so only the size is null.
    ASSERT_TRUE(H264Utils::parseSeqParameterSet(all.data(), all.size(), parsed));
    EXPECT_TRUE(H264Utils::pictureSize(parsed).isNull());
}

TEST(H264Repack, PicturesEndAtTheNextPictureOrANonSliceUnit)
{
    const Bytes sps = makeSps({});
    const Bytes idr = slice(0x65, 0);
    const Bytes p0 = slice(0x41, 0);
    const Bytes p1 = slice(0x41, 5);

    Repacker r;
    // Nothing comes out yet: the repacker learns that a picture is complete only from what follows
    // it, be it a unit, a mark or a flush.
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
    // p0 closed this frame. The stored units go in a set order, parameter sets before SEI, though
    // the SEI came first.
    EXPECT_EQ(r.frames[2], annexB({sps, Pps, Sei, idr}));
    r.push(slice(0x41, 0));
    ASSERT_EQ(r.frames.size(), 4u);
    // A non-IDR picture gets the stored SEI but no parameter sets.
    EXPECT_EQ(r.frames[3], annexB({Sei, p0}));
}

// Where pictures end, for the layouts senders use. Parameter sets may sit
// between the slices of one picture (senders that repeat them before every
// slice): they end nothing, and the next slice tells whether a picture began
// (first_mb_in_slice 0). An SEI must come before a picture's first slice, so
// one after a slice still ends the picture. Filler data, end of sequence or
// stream, a sequence parameter set extension and auxiliary slices begin no
// picture: they stay with the picture in progress, and with none they are left
// out. A frame takes the time of the packet of its first slice.
TEST(H264Repack, OnePictureAFrameWhateverUnitsSitBetweenItsSlices)
{
    struct Frame {
        Bytes bytes;
        bool key;
        int64_t time; // the count of the unit whose packet's time the frame takes
    };
    struct Case {
        const char *name;
        std::vector<Bytes> units;
        std::vector<Frame> frames; // in order, the last ones by the flush
        // How many frames are out before the flush; the flush closes the picture still open, if
        // there is one.
        size_t beforeFlush;
    };
    const Bytes sps = makeSps({});
    const auto idr = [](uint32_t firstMb) { return slice(0x65, firstMb); };
    const auto p = [](uint32_t firstMb) { return slice(0x41, firstMb); };
    // Not a unit: the packet of the unit before ends its access unit (the RTP marker bit).
    const Bytes End;
    const Bytes Filler = {0x0C, 0xFF, 0xFF, 0x80}, EndOfSequence = {0x0A}, EndOfStream = {0x0B};
    const Bytes SpsExtension = {0x0D, 0xC0}, Auxiliary = {0x33, 0x88, 0x80};
    // In the first case idr(0) is the seventh unit, so its frame has time 7. The parameter sets
    // seen again before idr(40) do not appear twice: the frame carries the stored ones once, at
    // its head. The delimiter that follows closes the frame, and the last picture waits for the
    // flush, so two of three are out before it. An End does not count as a unit, which is why
    // times after it go on without a gap.
    const Case cases[] = {
        {"two slices, parameter sets before each, delimiters",
         {Aud, sps,  Pps,   Sei, sps, Pps, idr(0), sps, Pps, idr(40),
          Aud, p(0), p(40), Aud, sps, Pps, idr(0), sps, Pps, idr(40)},
         {{annexB({sps, Pps, Sei, idr(0), idr(40)}), true, 7},
          {annexB({Sei, p(0), p(40)}), false, 12},
          {annexB({sps, Pps, Sei, idr(0), idr(40)}), true, 17}},
         2},
        {"four slices, parameter sets before each, delimiters",
         {Aud, sps, Pps, idr(0), sps, Pps, idr(20), sps, Pps, idr(40), sps, Pps, idr(60), Aud, p(0), p(20), p(40),
          p(60)},
         {{annexB({sps, Pps, idr(0), idr(20), idr(40), idr(60)}), true, 4},
          {annexB({p(0), p(20), p(40), p(60)}), false, 15}},
         1},
        {"two slices, parameter sets before each, no delimiters",
         {sps, Pps, idr(0), sps, Pps, idr(40), p(0), p(40), sps, Pps, idr(0), sps, Pps, idr(40)},
         {{annexB({sps, Pps, idr(0), idr(40)}), true, 3},
          {annexB({p(0), p(40)}), false, 7},
          {annexB({sps, Pps, idr(0), idr(40)}), true, 11}},
         2},
        {"four slices, parameter sets before each, no delimiters",
         {sps,     Pps,  idr(0), sps,   Pps,   idr(20), sps, Pps,    idr(40), sps, Pps,
          idr(60), p(0), p(20),  p(40), p(60), sps,     Pps, idr(0), sps,     Pps, idr(20)},
         {{annexB({sps, Pps, idr(0), idr(20), idr(40), idr(60)}), true, 3},
          {annexB({p(0), p(20), p(40), p(60)}), false, 13},
          {annexB({sps, Pps, idr(0), idr(20)}), true, 19}},
         2},
        {"parameter sets before each slice, the last marked",
         {sps, Pps, idr(0), sps, Pps, idr(40), End, sps, Pps, idr(0), sps, Pps, idr(40), End, p(0), p(40), End},
         {{annexB({sps, Pps, idr(0), idr(40)}), true, 3},
          {annexB({sps, Pps, idr(0), idr(40)}), true, 9},
          {annexB({p(0), p(40)}), false, 13}},
         3},
        {"parameter sets only before a picture's first slice",
         {sps, Pps, idr(0), idr(40), p(0), p(40), sps, Pps, idr(0), idr(40), p(0)},
         {{annexB({sps, Pps, idr(0), idr(40)}), true, 3},
          {annexB({p(0), p(40)}), false, 5},
          {annexB({sps, Pps, idr(0), idr(40)}), true, 9},
          {annexB({p(0)}), false, 11}},
         3},
        {"an SEI before the first slice",
         {Sei, sps, Pps, idr(0), idr(40), p(0)},
         {{annexB({sps, Pps, Sei, idr(0), idr(40)}), true, 4}, {annexB({Sei, p(0)}), false, 6}},
         1},
        {"an SEI after a slice ends the picture",
         {sps, Pps, idr(0), Sei, idr(40)},
         {{annexB({sps, Pps, idr(0)}), true, 3}, {annexB({sps, Pps, Sei, idr(40)}), true, 5}},
         1},
        // Nothing tells the picture ended: the second slice joins the one before.
        {"a lost first slice, without marks or delimiters",
         {sps, Pps, idr(0), idr(40), p(0), p(40), sps, Pps, idr(40), p(0)},
         {{annexB({sps, Pps, idr(0), idr(40)}), true, 3},
          {annexB({p(0), p(40), idr(40)}), false, 5},
          {annexB({p(0)}), false, 10}},
         2},
        {"a lost first slice after a delimiter",
         {Aud, sps, Pps, idr(0), idr(40), Aud, p(0), p(40), Aud, sps, Pps, idr(40), Aud, p(0)},
         {{annexB({sps, Pps, idr(0), idr(40)}), true, 4},
          {annexB({p(0), p(40)}), false, 7},
          {annexB({sps, Pps, idr(40)}), true, 12},
          {annexB({p(0)}), false, 14}},
         3},
        // The rest of the picture is one frame all the same, ended by its mark.
        {"a lost first slice, marked",
         {sps, Pps, idr(0), idr(40), End, p(40), End, p(0), p(40), End, sps, Pps, idr(40), End, p(0), End},
         {{annexB({sps, Pps, idr(0), idr(40)}), true, 3},
          {annexB({p(40)}), false, 5},
          {annexB({p(0), p(40)}), false, 6},
          {annexB({sps, Pps, idr(40)}), true, 10},
          {annexB({p(0)}), false, 11}},
         5},
        {"filler after the last slice, marked, delimiters",
         {Aud, Sei, sps, Pps, idr(0), idr(40), Filler, End, Aud, Sei, p(0), p(40), Filler, End, Aud, p(0), End},
         {{annexB({sps, Pps, Sei, idr(0), idr(40), Filler}), true, 5},
          {annexB({Sei, p(0), p(40), Filler}), false, 10},
          {annexB({Sei, p(0)}), false, 14}},
         3},
        {"filler after the last slice, marked, no delimiters",
         {sps, Pps, idr(0), idr(40), Filler, End, p(0), p(40), Filler, End, p(0), End},
         {{annexB({sps, Pps, idr(0), idr(40), Filler}), true, 3},
          {annexB({p(0), p(40), Filler}), false, 6},
          {annexB({p(0)}), false, 9}},
         3},
        // Filler after a delimiter has no picture to join.
        {"filler after the last slice, unmarked, delimiters",
         {Aud, sps, Pps, idr(0), idr(40), Filler, Aud, Filler, p(0), p(40), Filler, Aud, p(0)},
         {{annexB({sps, Pps, idr(0), idr(40), Filler}), true, 4},
          {annexB({p(0), p(40), Filler}), false, 9},
          {annexB({p(0)}), false, 13}},
         2},
        {"filler after the last slice, unmarked, no delimiters",
         {sps, Pps, idr(0), idr(40), Filler, p(0), p(40), Filler, sps, Pps, idr(0)},
         {{annexB({sps, Pps, idr(0), idr(40), Filler}), true, 3},
          {annexB({p(0), p(40), Filler}), false, 6},
          {annexB({sps, Pps, idr(0)}), true, 11}},
         2},
        {"filler between two slices",
         {sps, Pps, idr(0), Filler, idr(40), p(0), Filler, p(40), End},
         {{annexB({sps, Pps, idr(0), Filler, idr(40)}), true, 3}, {annexB({p(0), Filler, p(40)}), false, 6}},
         2},
        {"filler before any picture and after pictures their marks closed",
         {Filler, sps, Pps, idr(0), idr(40), End, Filler, p(0), p(40), End, Filler, Aud, Filler, p(0)},
         {{annexB({sps, Pps, idr(0), idr(40)}), true, 4},
          {annexB({p(0), p(40)}), false, 7},
          {annexB({p(0)}), false, 12}},
         2},
        {"end of sequence or stream after a slice",
         {sps, Pps, idr(0), idr(40), EndOfSequence, sps, Pps, idr(0), EndOfSequence, End, p(0), EndOfStream},
         {{annexB({sps, Pps, idr(0), idr(40), EndOfSequence}), true, 3},
          {annexB({sps, Pps, idr(0), EndOfSequence}), true, 8},
          {annexB({p(0), EndOfStream}), false, 10}},
         2},
        {"auxiliary slices after a picture, sequence parameter set extensions between pictures",
         {sps, SpsExtension, Pps, idr(0), idr(40), Auxiliary, p(0), Auxiliary, End, SpsExtension, p(0)},
         {{annexB({sps, Pps, idr(0), idr(40), Auxiliary}), true, 4},
          {annexB({p(0), Auxiliary}), false, 7},
          {annexB({p(0)}), false, 10}},
         2},
        // Unmarked (a sender whose marks are no longer trusted): the next picture's first slice ends it.
        {"a lost first slice, then the next picture",
         {sps, Pps, idr(0), idr(40), End, p(40), p(0), p(40)},
         {{annexB({sps, Pps, idr(0), idr(40)}), true, 3},
          {annexB({p(40)}), false, 5},
          {annexB({p(0), p(40)}), false, 6}},
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Repacker r;
        for (const Bytes &u : c.units) {
            // An empty unit is the End mark. endPicture() may close a frame, which must be
            // collected here, as push() does that only for real units.
            if (u.empty()) {
                r.repack.endPicture();
                r.take();
            } else {
                r.push(u);
            }
        }
        EXPECT_EQ(r.frames.size(), c.beforeFlush);
        r.flush();
        EXPECT_EQ(r.frames.size(), c.frames.size());
        // The size check above does not stop the test, so the loop must stay within the shorter
        // list.
        for (size_t i = 0; i < std::min(c.frames.size(), r.frames.size()); ++i) {
            EXPECT_EQ(r.frames[i], c.frames[i].bytes) << "frame " << i;
            EXPECT_EQ(isKey(r.frames[i]), c.frames[i].key) << "frame " << i;
            EXPECT_EQ(r.times[i], TkCore::Timeval(0, c.frames[i].time)) << "frame " << i;
        }
    }
}

TEST(H264Repack, IdrBeforeParameterSetsHasNoEmptyUnits)
{
    const Bytes idr = slice(0x65, 0);
    Repacker r;
    // With no parameter sets stored, the frame is the bare slice, with no start codes for units
    // that are not there.
    r.pushAll({idr, slice(0x41, 0)});
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0], annexB({idr}));
    // An IDR slice alone does not make key frame data; the frames with parameter sets in front of
    // it do.
    EXPECT_FALSE(isKey(r.frames[0]));
}

TEST(H264Repack, BadSpsTellsNoSizeAndIsLoggedOncePerRun)
{
    const Bytes good = makeSps({});
    const Bytes bad = makeSps({.maxRefFrames = 17});
    const char *line = "[H264::Utils] Bad SPS: max_num_ref_frames out of range";
    TvTest::LogCapture log;
    Repacker r;
    r.push(good);
    EXPECT_EQ(r.repack.size(), TkCore::Size(320, 240));
    // Two bad sets in a row make one run and one log line. The bad set also withdraws the size
    // that the good one gave.
    r.pushAll({bad, bad});
    EXPECT_TRUE(r.repack.size().isNull());
    EXPECT_EQ(log.count(line, TkCore::LogLevelError), 1);
    // Still passed on to the decoder in front of the next IDR picture.
    r.pushAll({Pps, slice(0x65, 0), slice(0x41, 0)});
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0], annexB({bad, Pps, slice(0x65, 0)}));
    // The good set ends the run, so the next bad one is logged again.
    r.pushAll({good, bad});
    EXPECT_EQ(log.count(line, TkCore::LogLevelError), 2);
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
        // 256 bytes is already too long. In the SEI row the 0x11 after the header is also its
        // message type, an unknown one, so the line comes at error level.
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

// Long SEI messages of the kinds encoders send every session (x264 writes its
// settings in a user-data message of about 640 bytes) are skipped quietly;
// only an unknown or unreadable one is an error. The stored SEI stays.
TEST(H264Repack, OversizedOrdinarySeiIsSkippedAtDebugLevel)
{
    struct Case {
        const char *name;
        // The bytes after the unit header that give the message type; 0xFF adds 255 and goes on,
        // so 0xFF 0x05 is type 260.
        Bytes payloadHeader;
        int level;
    } cases[] = {{"user data unregistered", {0x05}, TkCore::LogLevelDebug},
                 {"buffering period", {0x00}, TkCore::LogLevelDebug},
                 {"picture timing", {0x01}, TkCore::LogLevelDebug},
                 {"recovery point", {0x06}, TkCore::LogLevelDebug},
                 {"mastering display", {0x89}, TkCore::LogLevelDebug},
                 {"content light level", {0x90}, TkCore::LogLevelDebug},
                 {"unknown kind", {0x11}, TkCore::LogLevelError},
                 {"unknown kind past 255", {0xFF, 0x05}, TkCore::LogLevelError},
                 {"unreadable type", {}, TkCore::LogLevelError}};
    const std::string line = "[H264::Utils] Size too big for SEI: 638";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::LogCapture log;
        Repacker r;
        // With no type given the unit is filled with 0xFF, so the type never ends and cannot be
        // read.
        Bytes big(638, c.payloadHeader.empty() ? 0xFF : 0x41);
        big[0] = 0x06;
        std::copy(c.payloadHeader.begin(), c.payloadHeader.end(), big.begin() + 1);
        r.pushAll({Sei, big, makeSps({}), Pps, slice(0x65, 0), slice(0x41, 0)});
        EXPECT_EQ(log.count(line), 1);
        // One line in all and one at this level: together they rule out a second line at another
        // level.
        EXPECT_EQ(log.count(line, c.level), 1);
        ASSERT_EQ(r.frames.size(), 1u);
        EXPECT_EQ(r.frames[0], annexB({makeSps({}), Pps, Sei, slice(0x65, 0)})) << "the earlier SEI stays";
    }
}

} // namespace
