/*
 * Checks how the H.265 parser reads the SPS, PPS and VPS and the scaling list and profile
 * structures inside them. Units are built bit by bit from short field descriptions and given to a
 * new H265Stream, whose stored sets are compared with values worked out by hand. One test reads
 * streams encoded by ffmpeg instead, so it does not depend on the bit writer. The structure tests
 * run H265Bitstream directly on an H265BitReader, where the reader's position can be checked too.
 * Refused input must show in the result and leave the SPS stored before it in place.
 */
#include "H265TestBits.h"
#include "media/types/H265Bitstream.h"
#include "media/types/H265Stream.h"
#include "support/LogCapture.h"
#include "support/Peer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using namespace H265TestBits;

// Parses one unit (header included) of the given kind into a new stream.
struct Parsed {
    // The unit may be a temporary, as in Parsed(pps(tiles)), so whatever a test reads afterwards
    // has to be held by this stream.
    H265Stream stream;
    bool ok = false;
    explicit Parsed(const Bytes &unit) { ok = stream.processNalUnit(unit.data(), uint32_t(unit.size())); }
};

// Encodes one picture per size and passes the whole stream through processData, so that VPS, SPS
// and PPS have all been read when the checks start. The encoder settings fix the other values; a
// different preset or pixel format would change them.
TEST(H265ParameterSets, SpsOfLibx265StreamsMatchTheEncoder)
{
    // Values as the encoder wrote them (checked against trace_headers).
    struct Case {
        // In the 322x242 case the coded size is the next multiple of 8, 328x248. The window
        // offsets of 3 count chroma samples, which are 2 luma samples wide and high in 4:2:0: 328
        // - 3 * 2 = 322 and 248 - 3 * 2 = 242. Sizes in coding tree blocks round up: 328 / 64
        // gives 6 and 248 / 64 gives 4, so 24 in all.
        const char *size;
        uint32_t codedWidth, codedHeight;
        uint32_t right, bottom;
        TkCore::Size picture;
        int32_t widthInCtbs, heightInCtbs, sizeInCtbs;
        int32_t widthInMinCbs, heightInMinCbs;
    } cases[] = {
        {"320x240", 320, 240, 0, 0, {320, 240}, 5, 4, 20, 40, 30},
        {"1920x1080", 1920, 1080, 0, 0, {1920, 1080}, 30, 17, 510, 240, 135},
        // Not a multiple of the coding block: coded larger, with a window.
        {"322x242", 328, 248, 3, 3, {322, 242}, 6, 4, 24, 41, 31},
    };
    for (const Case &c : cases) {
        const std::string stream = TvTest::makeWithFfmpeg(std::string("-f lavfi -i testsrc=size=") + c.size +
                                                              ":rate=25 -frames:v 1 -c:v libx265 -x265-params "
                                                              "log-level=none -pix_fmt yuv420p -f hevc",
                                                          "hevc");
        // No output from ffmpeg ends the test here; the parser would otherwise be compared against
        // nothing.
        ASSERT_FALSE(stream.empty()) << c.size;
        H265Stream parser;
        ASSERT_TRUE(parser.processData(reinterpret_cast<const uint8_t *>(stream.data()), uint32_t(stream.size())))
            << c.size;
        const H265SeqParameterSet &sps = parser.seqParameterSet();
        EXPECT_EQ(sps.profile_tier_level.general_profile_idc, 1) << c.size;
        EXPECT_EQ(sps.chroma_format_idc, 1u);
        EXPECT_EQ(sps.pic_width_in_luma_samples, c.codedWidth) << c.size;
        EXPECT_EQ(sps.pic_height_in_luma_samples, c.codedHeight) << c.size;
        EXPECT_EQ(sps.conf_win_right_offset, c.right) << c.size;
        EXPECT_EQ(sps.conf_win_bottom_offset, c.bottom) << c.size;
        EXPECT_EQ(parser.size(), c.picture) << c.size;
        // 4 + 4 makes the order count's low part 8 bits wide, so it wraps at 256.
        EXPECT_EQ(sps.log2_max_pic_order_cnt_lsb_minus4, 4u);
        ASSERT_EQ(sps.sps_max_dec_pic_buffering_minus1.size(), 1u);
        EXPECT_EQ(sps.sps_max_dec_pic_buffering_minus1[0], 4u);
        // The three log2 values give the block sizes checked below: 1 << (0 + 3) = 8 for the
        // smallest coding block and 8 << 3 = 64 for the coding tree block.
        EXPECT_EQ(sps.log2_min_luma_coding_block_size_minus3, 0u);
        EXPECT_EQ(sps.log2_diff_max_min_luma_coding_block_size, 3u);
        EXPECT_EQ(sps.log2_diff_max_min_luma_transform_block_size, 3u);
        EXPECT_EQ(sps.sample_adaptive_offset_enabled_flag, 1);
        EXPECT_EQ(sps.scaling_list_enabled_flag, 0);
        EXPECT_EQ(sps.num_short_term_ref_pic_sets, 0u);
        // The SPS codes no set, yet the list has one entry: the place for a set that a slice
        // header brings itself.
        EXPECT_EQ(sps.short_term_ref_pic_sets.size(), 1u);
        EXPECT_EQ(sps.long_term_ref_pics_present_flag, 0);
        EXPECT_EQ(sps.sps_temporal_mvp_enabled_flag, 1);
        EXPECT_EQ(sps.strong_intra_smoothing_enabled_flag, 1);
        EXPECT_EQ(sps.MinCbSizeY, 8);
        EXPECT_EQ(sps.CtbSizeY, 64);
        EXPECT_EQ(sps.PicWidthInCtbsY, c.widthInCtbs) << c.size;
        EXPECT_EQ(sps.PicHeightInCtbsY, c.heightInCtbs) << c.size;
        EXPECT_EQ(sps.PicSizeInCtbsY, c.sizeInCtbs) << c.size;
        EXPECT_EQ(sps.PicWidthInMinCbsY, c.widthInMinCbs) << c.size;
        EXPECT_EQ(sps.PicHeightInMinCbsY, c.heightInMinCbs) << c.size;
        // Counts the coded picture, window included, so the 322x242 case expects 328 * 248 = 81344
        // and not 322 * 242.
        EXPECT_EQ(sps.PicSizeInSamplesY, int32_t(c.codedWidth * c.codedHeight));
        // x265 codes wavefronts and weighted prediction in its PPS.
        EXPECT_EQ(parser.picParameterSet().entropy_coding_sync_enabled_flag, 1);
        EXPECT_EQ(parser.picParameterSet().weighted_pred_flag, 1);
        EXPECT_EQ(parser.videoParameterSet().vps_max_sub_layers_minus1, 0);
    }
}

TEST(H265ParameterSets, PictureSizeAppliesTheConformanceWindowInChromaUnits)
{
    // Window offsets are scaled by the chroma subsampling: by 2 both ways in 4:2:0, by 2 across
    // and 1 down in 4:2:2, and by 1 in 4:4:4 and monochrome. For all sides in 4:2:0 that is 1920 -
    // 2 * (1 + 2) = 1914 and 1088 - 2 * (3 + 1) = 1080.
    struct Case {
        const char *name;
        uint32_t chroma, width, height, left, right, top, bottom;
        TkCore::Size size;
    } cases[] = {
        {"4:2:0, 1088 lines less 4 x 2", 1, 1920, 1088, 0, 0, 0, 4, {1920, 1080}},
        {"4:2:0, all sides", 1, 1920, 1088, 1, 2, 3, 1, {1914, 1080}},
        {"4:2:2 counts lines singly", 2, 1920, 1088, 0, 0, 0, 4, {1920, 1084}},
        {"4:4:4 counts samples singly", 3, 1920, 1088, 4, 4, 0, 8, {1912, 1080}},
        {"monochrome", 0, 640, 480, 2, 0, 0, 0, {638, 480}},
    };
    for (const Case &c : cases) {
        Sps p;
        p.chromaFormatIdc = c.chroma;
        p.width = c.width;
        p.height = c.height;
        p.window = true;
        p.left = c.left, p.right = c.right, p.top = c.top, p.bottom = c.bottom;
        Parsed parsed(sps(p));
        ASSERT_TRUE(parsed.ok) << c.name;
        EXPECT_EQ(parsed.stream.size(), c.size) << c.name;
    }
    // A stream that has seen no SPS reports an empty size instead of an undefined one.
    EXPECT_EQ(H265Stream().size(), TkCore::Size(0, 0));
}

TEST(H265ParameterSets, SpsWithoutWindowAfterOneWithAWindowHasNone)
{
    // Uncoded elements take the standard's inferred values, not the last unit's.
    H265Stream stream;
    // The two SPS differ in size as well as in the window, so the checks can tell a replaced set
    // from one that was only partly overwritten.
    Sps windowed;
    windowed.height = 1088;
    windowed.window = true;
    windowed.bottom = 4;
    Sps plain;
    plain.height = 720;
    plain.width = 1280;
    // Order matters: the windowed SPS has to be stored first, or there would be no old offset that
    // could leak into the second one.
    for (const Bytes &unit : {sps(windowed), sps(plain)})
        ASSERT_TRUE(stream.processNalUnit(unit.data(), uint32_t(unit.size())));
    EXPECT_EQ(stream.size(), TkCore::Size(1280, 720));
    EXPECT_EQ(stream.seqParameterSet().conf_win_bottom_offset, 0u);
}

TEST(H265ParameterSets, DerivedSizesOf1080p)
{
    // A default Sps describes 1920x1080 with coding blocks of 8 to 64. Height 1080 is 135 whole
    // blocks of 8, but 16.875 tree blocks of 64, which round up to 17. The products follow: 240 *
    // 135 = 32400 and 30 * 17 = 510.
    Parsed parsed(sps(Sps{}));
    ASSERT_TRUE(parsed.ok);
    const H265SeqParameterSet &s = parsed.stream.seqParameterSet();
    EXPECT_EQ(s.MinCbSizeY, 8);
    EXPECT_EQ(s.CtbSizeY, 64);
    EXPECT_EQ(s.PicWidthInMinCbsY, 240);
    EXPECT_EQ(s.PicHeightInMinCbsY, 135);
    EXPECT_EQ(s.PicWidthInCtbsY, 30);
    EXPECT_EQ(s.PicHeightInCtbsY, 17);
    EXPECT_EQ(s.PicSizeInMinCbsY, 32400);
    EXPECT_EQ(s.PicSizeInCtbsY, 510);
    EXPECT_EQ(s.PicSizeInSamplesY, 2073600);
}

TEST(H265ParameterSets, BadOrCutSpsIsDroppedAndTheStoredOneKept)
{
    // Captures the log over all the cases; the check after the loop needs the message only once
    // and does not tell which case wrote it.
    TvTest::LogCapture log;
    struct Case {
        const char *name;
        Sps sps;
    } cases[] = {
        {"cut in the middle",
         [] {
             Sps p;
             // Ends the unit early, so the reader runs out of bits while fields are still due.
             p.cutBits = 120;
             return p;
         }()},
        {"window as large as the picture",
         [] {
             Sps p;
             p.window = true;
             // 540 offsets of two lines each remove all 1080 lines, and nothing of the picture
             // would be left.
             p.bottom = 540;
             return p;
         }()},
        {"65 short-term sets",
         [] {
             Sps p;
             // The standard allows at most 64 sets in an SPS, so 65 is the first count to refuse.
             p.numSetsOverride = 65;
             return p;
         }()},
        {"coding tree block of 128",
         [] {
             Sps p;
             // 8 << 4 = 128, while the largest coding tree block of the standard is 64.
             p.diffMaxMinCb = 4;
             return p;
         }()},
        {"width 0",
         [] {
             Sps p;
             p.width = 0;
             return p;
         }()},
        {"wider than any level",
         [] {
             Sps p;
             // 16896 is a multiple of 8, so the width can't be refused for not fitting the coding
             // blocks; only its size is wrong.
             p.width = 16896;
             return p;
         }()},
        {"17 pictures in a set",
         [] {
             Sps p;
             RefPicSet set;
             // A set may hold 16 pictures at most. The 17 entries are well formed one by one, with
             // deltas -1 to -17, so it is their number that has to be refused.
             for (int i = 0; i < 17; ++i)
                 set.negative.push_back({0, true});
             p.sets = {set};
             return p;
         }()},
        {"delta beyond 2^15",
         [] {
             Sps p;
             RefPicSet set;
             // The value is coded less 1 and may reach 32767, so 32768 is the first one out of
             // range.
             set.negative = {{32768, true}};
             p.sets = {set};
             return p;
         }()},
    };
    for (const Case &c : cases) {
        H265Stream stream;
        // The good SPS has a size of its own, 1280x720. The bad ones keep at least one default
        // dimension of 1920x1080, so a value taken over from them would change size().
        Sps good;
        good.width = 1280;
        good.height = 720;
        const Bytes first = sps(good), bad = sps(c.sps);
        ASSERT_TRUE(stream.processNalUnit(first.data(), uint32_t(first.size())));
        EXPECT_FALSE(stream.processNalUnit(bad.data(), uint32_t(bad.size()))) << c.name;
        EXPECT_EQ(stream.size(), TkCore::Size(1280, 720)) << c.name;
        // Looks for leftovers in the set list: had a refused SPS with one set been stored, the
        // list would hold two entries.
        EXPECT_EQ(stream.seqParameterSet().short_term_ref_pic_sets.size(), 1u) << c.name;
    }
    EXPECT_TRUE(log.contains("[H265::Stream] Unreadable SPS dropped"));
}

TEST(H265ParameterSets, ShortTermListHasTheSlotForTheSlicesOwnSet)
{
    // The slot exists even before an SPS has been read.
    EXPECT_EQ(H265SeqParameterSet().short_term_ref_pic_sets.size(), 1u);
    Sps p;
    // Each entry is a delta less 1, counted from the entry before it, and the flag for use by the
    // current picture. {0, 1} therefore means -1 and then -1 - 2 = -3.
    p.sets.resize(3);
    p.sets[0].negative = {{0, true}};
    p.sets[1].negative = {{0, true}, {1, false}};
    p.sets[2].negative = {{0, true}, {1, true}};
    p.sets[2].positive = {{0, true}};
    Parsed parsed(sps(p));
    ASSERT_TRUE(parsed.ok);
    const auto &sets = parsed.stream.seqParameterSet().short_term_ref_pic_sets;
    // Three coded sets and the slot behind them.
    ASSERT_EQ(sets.size(), 4u);
    const H265ShortTermRefPicSet &s = sets[2];
    ASSERT_EQ(s.NumNegativePics, 2u);
    EXPECT_EQ(s.DeltaPocS0[0], -1);
    EXPECT_EQ(s.DeltaPocS0[1], -3);
    ASSERT_EQ(s.NumPositivePics, 1u);
    EXPECT_EQ(s.DeltaPocS1[0], 1);
    EXPECT_EQ(s.NumDeltaPocs, 3u);
    EXPECT_EQ(sets[1].UsedByCurrPicS0[1], 0);
    // The first set has none before it to be predicted from, so the flag is not coded for it and
    // has to read as 0.
    EXPECT_EQ(sets[0].inter_ref_pic_set_prediction_flag, 0);
}

TEST(H265ParameterSets, InterPredictedSetsFollowTheStandardDerivation)
{
    // Set 0: -1, -3 | +1. Set 1 from set 0 with deltaRps -1: the entry that
    // lands on delta 0 (+1 - 1) is no picture, the one not kept is dropped.
    // Set 2 from set 1 with deltaRps +1 reads exactly NumDeltaPocs(1) + 1 flags.
    Sps p;
    // Set 2 is predicted from set 1, itself a predicted set, so an error in deriving set 1 carries
    // over into set 2.
    p.sets.resize(3);
    p.sets[0].negative = {{0, true}, {1, true}};
    p.sets[0].positive = {{0, true}};
    p.sets[1].inter = true;
    // The sign flag makes the delta negative: (1 - 2 * 1) * (0 + 1) = -1. Without it, as in set 2,
    // the same formula gives +1.
    p.sets[1].sign = true;
    p.sets[1].absMinus1 = 0;
    // Entries: S0[0] = -1, S0[1] = -3, S1[0] = +1, and the reference picture itself.
    p.sets[1].flags = {{false, false}, {true, true}, {true, true}, {false, true}};
    p.sets[2].inter = true;
    p.sets[2].sign = false;
    p.sets[2].absMinus1 = 0;
    // The entries of set 1 are -1, -4 and the reference picture itself. Moved by +1 they become 0,
    // which is left out, -3 and +1, so one picture lies before and one after.
    p.sets[2].flags = {{true, true}, {true, true}, {true, true}};
    // This flag is coded behind the sets, so reading one bit too many or too few in them would
    // shift it.
    p.strongIntra = true;
    Parsed parsed(sps(p));
    ASSERT_TRUE(parsed.ok);
    const auto &sets = parsed.stream.seqParameterSet().short_term_ref_pic_sets;
    struct Expect {
        std::vector<int32_t> s0, used0, s1, used1;
    } expected[] = {
        {{-1, -3}, {1, 1}, {1}, {1}},
        {{-1, -4}, {0, 1}, {}, {}},
        {{-3}, {1}, {1}, {1}},
    };
    for (int i = 0; i < 3; ++i) {
        const H265ShortTermRefPicSet &s = sets[i];
        const Expect &e = expected[i];
        // The counts must match before the loops below index the delta and flag arrays by them.
        ASSERT_EQ(s.NumNegativePics, e.s0.size()) << i;
        ASSERT_EQ(s.NumPositivePics, e.s1.size()) << i;
        for (size_t j = 0; j < e.s0.size(); ++j) {
            EXPECT_EQ(s.DeltaPocS0[int(j)], e.s0[j]) << i << "/" << j;
            EXPECT_EQ(s.UsedByCurrPicS0[int(j)], e.used0[j]) << i << "/" << j;
        }
        for (size_t j = 0; j < e.s1.size(); ++j) {
            EXPECT_EQ(s.DeltaPocS1[int(j)], e.s1[j]) << i << "/" << j;
            EXPECT_EQ(s.UsedByCurrPicS1[int(j)], e.used1[j]) << i << "/" << j;
        }
        EXPECT_EQ(s.NumDeltaPocs, e.s0.size() + e.s1.size()) << i;
    }
    // Inside an SPS the distance to the reference set is not coded, so it is the set just before.
    EXPECT_EQ(sets[1].RefRpsIdx, 0u);
    EXPECT_EQ(sets[2].RefRpsIdx, 1u);
    // Not coded: inferred 1.
    EXPECT_EQ(sets[1].use_delta_flag[1], 1);
    // The parse stayed aligned to the end of the unit.
    EXPECT_EQ(parsed.stream.seqParameterSet().strong_intra_smoothing_enabled_flag, 1);
}

TEST(H265ParameterSets, ScalingListsDefaultsCopiesAndCodedLists)
{
    // The default lists are flat 16 for 4x4. For larger sizes they end in 115 for the intra
    // matrices, 0 to 2, and in 91 for the inter ones, 3 to 5. DC values are stored less 8 and only
    // from 16x16 up, so index 1 means 32x32.
    const H265ScalingListData defaults;
    EXPECT_EQ(defaults.ScalingList[0][4][15], 16);
    EXPECT_EQ(defaults.ScalingList[1][0][63], 115);
    EXPECT_EQ(defaults.ScalingList[3][5][63], 91);
    EXPECT_EQ(defaults.scaling_list_dc_coef_minus8[1][3], 8);

    // sizeId 0: matrix 0 coded (first delta 8, then 0s), matrix 1 copied from
    // matrix 0, the rest default; sizeId 1 and 2 all default; sizeId 3
    // matrix 0 coded with DC 20, matrix 3 copied from it.
    Writer w;
    // A set flag announces coded deltas. They add up from a start value of 8: 8 + 8 = 16 for the
    // first coefficient, 16 + 4 = 20 for the second, and the zeros keep 20 to the end.
    w.flag(true);
    w.se(8);
    for (int i = 1; i < 16; ++i)
        w.se(i == 1 ? 4 : 0);
    // A clear flag is followed by a distance back to the matrix to copy; 0 stands for the default
    // list.
    w.flag(false).ue(1);
    for (int m = 2; m < 6; ++m)
        w.flag(false).ue(0);
    for (int s = 1; s < 3; ++s)
        for (int m = 0; m < 6; ++m)
            w.flag(false).ue(0);
    // From 16x16 up the DC value comes first and is also the start value for the deltas: 12 + 8 =
    // 20, and the first delta of 2 makes 22.
    w.flag(true).se(12);
    for (int i = 0; i < 64; ++i)
        w.se(i == 0 ? 2 : 0);
    // Only matrices 0 and 3 are coded for 32x32, so a distance of 1 steps back by three, from 3 to
    // 0.
    w.flag(false).ue(1);
    const Bytes bytes = w.unit();
    H265BitReader reader(bytes.data(), uint32_t(bytes.size()));
    bool ok = false;
    const H265ScalingListData d = H265Bitstream::parseScalingListData(reader, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(d.ScalingList[0][0][0], 16);
    EXPECT_EQ(d.ScalingList[0][0][1], 20);
    EXPECT_EQ(d.ScalingList[0][0][15], 20);
    EXPECT_EQ(d.ScalingList[0][1][1], 20);
    EXPECT_EQ(d.ScalingList[0][2][1], 16);
    EXPECT_EQ(d.scaling_list_dc_coef_minus8[1][0], 12);
    EXPECT_EQ(d.ScalingList[3][0][0], 22);
    EXPECT_EQ(d.ScalingList[3][3][0], 22);
    // Copying a matrix has to take its DC value along with the coefficients.
    EXPECT_EQ(d.scaling_list_dc_coef_minus8[1][3], 12);
    EXPECT_EQ(d.ScalingList[1][0][63], 115);
    EXPECT_EQ(d.scaling_list_pred_matrix_id_delta[0][1], 1u);

    // A reference to a matrix that does not exist.
    Writer bad;
    // Matrix 0 with a distance of 1 would refer to matrix -1.
    bad.flag(false).ue(1);
    const Bytes badBytes = bad.unit();
    H265BitReader badReader(badBytes.data(), uint32_t(badBytes.size()));
    // ok is still true from the parse above, so the parser itself has to clear it.
    H265Bitstream::parseScalingListData(badReader, &ok);
    EXPECT_FALSE(ok);
}

TEST(H265ParameterSets, ProfileTierLevelBitCounts)
{
    // The general part takes 88 bits of profile and 8 of level. Each sub-layer adds 2 presence
    // flags, then 88 bits for a profile and 8 for a level if present.
    struct Case {
        const char *name;
        uint8_t subLayers;
        std::vector<std::pair<bool, bool>> present; // profile, level per sub-layer
        int bits;
    } cases[] = {
        {"no sub-layers", 0, {}, 96},
        {"two sub-layers without fields", 2, {{false, false}, {false, false}}, 96 + 4 + 12},
        {"a sub-layer level only", 1, {{false, true}}, 96 + 2 + 14 + 8},
        {"a sub-layer profile and level", 1, {{true, true}}, 96 + 2 + 14 + 88 + 8},
    };
    for (const Case &c : cases) {
        Writer w;
        mainProfile(w);
        for (auto [p, l] : c.present)
            w.flag(p).flag(l);
        // With any sub-layer present, 2 reserved bits fill each unused place up to eight: two
        // sub-layers leave 6 places, 12 bits.
        if (c.subLayers > 0)
            for (int i = c.subLayers; i < 8; ++i)
                w.u(0, 2);
        // The fields come after the presence flags of all sub-layers, hence a second loop over the
        // same list.
        for (auto [p, l] : c.present) {
            if (p) {
                w.u(0, 2).u(0, 1).u(1, 5).u(0, 32).u(0, 4).u(0, 43).u(0, 1);
            }
            if (l)
                w.u(93, 8);
        }
        // A marker behind the structure: it reads back whole only if the parser stopped at exactly
        // the right bit.
        w.u(0xA5, 8);
        const Bytes bytes = w.unit();
        H265BitReader reader(bytes.data(), uint32_t(bytes.size()));
        const H265ProfileTierLevel ptl = H265Bitstream::parseProfileTierLevel(reader, true, c.subLayers);
        // Counted without the emulation-prevention bytes the zero runs bring.
        EXPECT_EQ(int(int64_t(bytes.size()) * 8 - reader.bitsLeft()), c.bits) << c.name;
        EXPECT_EQ(reader.readBits(8), 0xA5u) << c.name;
        EXPECT_EQ(ptl.general_level_idc, 120) << c.name;
        EXPECT_EQ(ptl.sub_layer_level_idc.size(), c.subLayers);
        if (!c.present.empty() && c.present[0].second) {
            EXPECT_EQ(ptl.sub_layer_level_idc[0], 93);
        }
    }
    // Profile 2 (Main 10): one_picture_only sits after 7 reserved bits.
    Writer w;
    // The 7, 1 and 35 bits fill the same 43 bits that the cases above write as one run of zeros.
    w.u(0, 2).u(0, 1).u(2, 5).u(0, 32).u(0, 4).u(0, 7).flag(true).u(0, 35).u(1, 1).u(60, 8);
    const Bytes bytes = w.unit();
    H265BitReader reader(bytes.data(), uint32_t(bytes.size()));
    const H265ProfileTierLevel ptl = H265Bitstream::parseProfileTierLevel(reader, true, 0);
    EXPECT_EQ(ptl.general_one_picture_only_constraint_flag, 1);
    EXPECT_EQ(ptl.general_inbld_flag, 1);
    EXPECT_EQ(ptl.general_level_idc, 60);
}

TEST(H265ParameterSets, PpsAndVpsDefaultsAndBounds)
{
    // Each Parsed starts with an empty stream, so these PPS are read with no SPS to check them
    // against. Without tiles, the two tile flags are not coded and must read as 1.
    Parsed plain(pps(Pps{}));
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.stream.picParameterSet().uniform_spacing_flag, 1);
    EXPECT_EQ(plain.stream.picParameterSet().loop_filter_across_tiles_enabled_flag, 1);
    EXPECT_EQ(plain.stream.picParameterSet().column_width_minus1.size(), 0u);

    Pps tiles;
    tiles.tiles = true;
    tiles.tileColumnsMinus1 = 3;
    tiles.tileRowsMinus1 = 2;
    Parsed tiled(pps(tiles));
    ASSERT_TRUE(tiled.ok);
    EXPECT_EQ(tiled.stream.picParameterSet().num_tile_columns_minus1, 3u);
    // The rest of the PPS stays valid, so the column count alone makes the difference to the unit
    // accepted above.
    tiles.tileColumnsMinus1 = 5000;
    EXPECT_FALSE(Parsed(pps(tiles)).ok);

    // VPS: one layer set, no timing.
    Writer v(32);
    v.u(0, 4).u(1, 1).u(1, 1).u(0, 6).u(0, 3).u(1, 1).u(0xFFFF, 16);
    mainProfile(v);
    v.flag(true).ue(4).ue(0).ue(0).u(0, 6).ue(0).flag(false).flag(false);
    Parsed vps(v.unit());
    ASSERT_TRUE(vps.ok);
    EXPECT_EQ(vps.stream.videoParameterSet().layer_id_included_flag.size(), 1u);
    // Layer set 0 is implied by the standard and carries no flags, so its entry exists but is
    // empty.
    EXPECT_EQ(vps.stream.videoParameterSet().layer_id_included_flag[0].size(), 0u);
    EXPECT_EQ(vps.stream.videoParameterSet().vps_max_dec_pic_buffering_minus1[0], 4u);

    // 2000 layer sets are beyond the standard's 1024.
    Writer big(32);
    big.u(0, 4).u(1, 1).u(1, 1).u(0, 6).u(0, 3).u(1, 1).u(0xFFFF, 16);
    mainProfile(big);
    // The count is coded less 1, hence 1999.
    big.flag(true).ue(4).ue(0).ue(0).u(62, 6).ue(1999).flag(false);
    EXPECT_FALSE(Parsed(big.unit()).ok);
}

TEST(H265ParameterSets, CeilLog2Widths)
{
    // Gives the width of fields that hold a value below n: 510 tree blocks need 9 bits, and 513 is
    // the first to need 10. For 0 and 1 nothing has to be coded. The last case needs 32 bits,
    // where a power of two no longer fits in 32 bits.
    struct Case {
        uint32_t n;
        uint8_t bits;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {510, 9}, {512, 9}, {513, 10}, {0xFFFFFFFF, 32}};
    for (const Case &c : cases)
        EXPECT_EQ(H265Bitstream::ceilLog2(c.n), c.bits) << c.n;
}

} // namespace
