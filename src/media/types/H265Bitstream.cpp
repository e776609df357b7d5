/*
 * Reads the fields of H.265 parameter sets and slice segment headers from an H265BitReader that
 * stands just past the NAL unit header, and derives the sizes and reference picture values that
 * follow from them. Fields must be read strictly in coded order, because one wrong width shifts
 * everything after it. The reader's failure state is sticky, so several reads can share one
 * failed() test, but a count is tested before it sizes an array. The VPS, SPS, PPS and slice
 * parsers fill a local struct and move it to the output after the last check, so a failed parse
 * leaves the output untouched. Slice headers depend on an SPS and PPS parsed earlier, and a good
 * one may write its own short-term set into the spare last slot of that SPS.
 */
#include "media/types/H265Bitstream.h"

#include "toolkit/core/Log.h"

namespace H265Bitstream
{

namespace
{

namespace L = H265Limits;

// Transform block sizes with scaling lists: 0 is 4x4, 1 is 8x8, 2 is 16x16 and 3 is 32x32.
constexpr uint32_t SizeIds = 4;
// Matrices 0 to 2 are for intra blocks of Y, Cb and Cr, 3 to 5 for inter blocks in the same order.
constexpr uint32_t MatrixIds = 6;

// Table 7-6: default 8x8 lists (also up-sampled for 16x16 and 32x32), i = 0 to 63.
constexpr int32_t DefaultIntra[64] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 17, 16, 17, 16, 17, 18,
                                      17, 18, 18, 17, 18, 21, 19, 20, 21, 20, 19, 21, 24, 22, 22, 24,
                                      24, 22, 22, 24, 25, 25, 27, 30, 27, 25, 25, 29, 31, 35, 35, 31,
                                      29, 36, 41, 44, 41, 36, 47, 54, 54, 47, 65, 70, 65, 88, 88, 115};
// The H265ScalingListData constructor takes this table for matrices 3 to 5 and DefaultIntra for 0
// to 2.
constexpr int32_t DefaultInter[64] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 17, 17, 17, 17, 17, 18,
                                      18, 18, 18, 18, 18, 20, 20, 20, 20, 20, 20, 20, 24, 24, 24, 24,
                                      24, 24, 24, 24, 25, 25, 25, 25, 25, 25, 25, 28, 28, 28, 28, 28,
                                      28, 33, 33, 33, 33, 33, 41, 41, 41, 41, 54, 54, 54, 71, 71, 91};

// One profile description, the general one or a sub-layer's.
struct Profile {
    // The part common to both levels of profile_tier_level(). parseProfileTierLevel copies it into
    // the general fields or into entry i of the sub-layer lists, so the bit layout is coded once,
    // in readProfile.
    uint8_t space = 0, tier = 0, idc = 0;
    uint8_t compat[32] = {};
    uint8_t progressive = 0, interlaced = 0, nonPacked = 0, frameOnly = 0;
    uint8_t max12 = 0, max10 = 0, max8 = 0, max422 = 0, max420 = 0, maxMono = 0, intra = 0, onePicture = 0,
            lowerBitRate = 0, max14 = 0, inbld = 0;

    // A stream belongs to profile x when it names x itself or sets the compatibility flag for x. x
    // indexes compat, so it must be 0 to 31.
    bool is(int x) const { return idc == x || compat[x] != 0; }
    bool isAnyOf(std::initializer_list<int> xs) const
    {
        for (int x : xs)
            if (is(x))
                return true;
        return false;
    }
};

// Narrows a one-bit read to the byte type of the flag fields. Past the unit's end it gives 0, and
// the reader remembers the overrun.
uint8_t bit(H265BitReader &r)
{
    return uint8_t(r.readBit());
}

// Consumes 88 bits whichever branch is taken: 8 for space, tier and idc, 32 compatibility flags, 4
// source flags, 43 that depend on the profile, and 1 last bit. The level that follows is found
// only if each branch keeps to its 43.
Profile readProfile(H265BitReader &r)
{
    Profile p;
    p.space = uint8_t(r.readBits(2));
    p.tier = bit(r);
    p.idc = uint8_t(r.readBits(5));
    for (uint8_t &f : p.compat)
        f = bit(r);
    p.progressive = bit(r);
    p.interlaced = bit(r);
    p.nonPacked = bit(r);
    p.frameOnly = bit(r);
    // Must come after the idc and all compatibility flags are read, since they decide what the
    // next 43 bits mean.
    if (p.isAnyOf({4, 5, 6, 7, 8, 9, 10, 11})) {
        p.max12 = bit(r);
        p.max10 = bit(r);
        p.max8 = bit(r);
        p.max422 = bit(r);
        p.max420 = bit(r);
        p.maxMono = bit(r);
        p.intra = bit(r);
        p.onePicture = bit(r);
        p.lowerBitRate = bit(r);
        // Nine flags are read by now, so 34 bits of the 43 remain: one flag and 33 reserved bits
        // here, or 34 reserved bits below. readBits accepts counts above 32 when, as here, the
        // value is thrown away.
        if (p.isAnyOf({5, 9, 10, 11})) {
            p.max14 = bit(r);
            r.readBits(33);
        } else {
            r.readBits(34);
        }
    } else if (p.is(2)) {
        // Profile 2 has a single flag inside the 43 bits: 7 + 1 + 35.
        r.readBits(7);
        p.onePicture = bit(r);
        r.readBits(35);
    } else {
        r.readBits(43);
    }
    // The bit is present for all profiles but has a meaning for these alone; in the other case it
    // is still consumed to keep the 88-bit total.
    if (p.isAnyOf({1, 2, 3, 4, 5, 9, 11}))
        p.inbld = bit(r);
    else
        r.readBits(1);
    return p;
}

// Reads the three ordering lists of a VPS or SPS; lower sub-layers that are
// not coded take the values of the highest one.
void readOrdering(H265BitReader &r, uint8_t present, uint32_t maxSubLayersMinus1, TkCore::Vector<uint32_t> &buffering,
                  TkCore::Vector<uint32_t> &reorder, TkCore::Vector<uint32_t> &latency)
{
    // The count is at most 8, because both callers pass a three-bit field that they have already
    // checked against MaxSubLayersMinus1.
    const uint32_t n = maxSubLayersMinus1 + 1;
    buffering.resize(n);
    reorder.resize(n);
    latency.resize(n);
    // Without the present flag a single triple is coded, and it belongs to the highest sub-layer.
    // With maxSubLayersMinus1 = 2 the loop then runs for i = 2 alone, and the copy below fills
    // entries 0 and 1.
    for (uint32_t i = present ? 0 : maxSubLayersMinus1; i <= maxSubLayersMinus1; ++i) {
        buffering[int(i)] = r.readUE();
        reorder[int(i)] = r.readUE();
        latency[int(i)] = r.readUE();
    }
    if (!present) {
        for (uint32_t i = 0; i < maxSubLayersMinus1; ++i) {
            buffering[int(i)] = buffering[int(maxSubLayersMinus1)];
            reorder[int(i)] = reorder[int(maxSubLayersMinus1)];
            latency[int(i)] = latency[int(maxSubLayersMinus1)];
        }
    }
}

// Equations 7-61 and 7-62: the pictures of an inter-predicted set from its reference set.
bool deriveInterPredicted(H265ShortTermRefPicSet &set, const H265ShortTermRefPicSet &ref)
{
    // The signed shift of picture order count between the two sets. Sign 1 with
    // abs_delta_rps_minus1 0 gives (1 - 2) * (0 + 1) = -1.
    const int32_t deltaRps = (1 - 2 * int32_t(set.delta_rps_sign)) * (int32_t(set.abs_delta_rps_minus1) + 1);
    // The flags of the set are indexed over the reference set's pictures: its negative ones first
    // from 0, its positive ones from refNeg, and at refAll the picture the reference set belongs
    // to, whose distance is deltaRps itself.
    const int32_t refNeg = int32_t(ref.NumNegativePics), refPos = int32_t(ref.NumPositivePics);
    const int32_t refAll = int32_t(ref.NumDeltaPocs);
    // The results are built aside, so set receives its lists only once the combined size is known
    // to be within the limit.
    TkCore::Vector<int32_t> s0, u0, s1, u1;
    auto add = [](TkCore::Vector<int32_t> &poc, TkCore::Vector<int32_t> &used, int32_t d, uint8_t u) {
        poc.append(d);
        used.append(u);
    };
    // The negative list must come out nearest picture first. Shifted positives lie closest to
    // zero, farthest original first, then deltaRps, then the shifted negatives. For a reference
    // set with S0 = {-1, -3}, S1 = {2} and deltaRps = -1, with all pictures kept, S0 becomes {-1,
    // -2, -4}.
    for (int32_t j = refPos - 1; j >= 0; --j) {
        const int32_t dPoc = ref.DeltaPocS1[j] + deltaRps;
        if (dPoc < 0 && set.use_delta_flag[refNeg + j])
            add(s0, u0, dPoc, set.used_by_curr_pic_flag[refNeg + j]);
    }
    if (deltaRps < 0 && set.use_delta_flag[refAll])
        add(s0, u0, deltaRps, set.used_by_curr_pic_flag[refAll]);
    for (int32_t j = 0; j < refNeg; ++j) {
        const int32_t dPoc = ref.DeltaPocS0[j] + deltaRps;
        if (dPoc < 0 && set.use_delta_flag[j])
            add(s0, u0, dPoc, set.used_by_curr_pic_flag[j]);
    }
    // The mirror image for the positive list. In the same example the shifted S0 entries are
    // negative and deltaRps is too, so only 2 - 1 = 1 is left and S1 becomes {1}. A distance of
    // exactly 0 would be the current picture and enters neither list.
    for (int32_t j = refNeg - 1; j >= 0; --j) {
        const int32_t dPoc = ref.DeltaPocS0[j] + deltaRps;
        if (dPoc > 0 && set.use_delta_flag[j])
            add(s1, u1, dPoc, set.used_by_curr_pic_flag[j]);
    }
    if (deltaRps > 0 && set.use_delta_flag[refAll])
        add(s1, u1, deltaRps, set.used_by_curr_pic_flag[refAll]);
    for (int32_t j = 0; j < refPos; ++j) {
        const int32_t dPoc = ref.DeltaPocS1[j] + deltaRps;
        if (dPoc > 0 && set.use_delta_flag[refNeg + j])
            add(s1, u1, dPoc, set.used_by_curr_pic_flag[refNeg + j]);
    }
    // Prediction can add one picture to those of the reference set, so a reference set within the
    // limit does not ensure a result within it.
    if (s0.size() + s1.size() > L::MaxDpbPics)
        return false;
    set.NumNegativePics = s0.size();
    set.NumPositivePics = s1.size();
    set.DeltaPocS0 = std::move(s0);
    set.UsedByCurrPicS0 = std::move(u0);
    set.DeltaPocS1 = std::move(s1);
    set.UsedByCurrPicS1 = std::move(u1);
    set.NumDeltaPocs = set.NumNegativePics + set.NumPositivePics;
    return true;
}

bool readShortTermRefPicSet(H265BitReader &r, uint32_t stRpsIdx, const H265SeqParameterSet &sps,
                            H265ShortTermRefPicSet &set)
{
    // The first set has no earlier one to be predicted from, so its flag is not coded.
    if (stRpsIdx != 0)
        set.inter_ref_pic_set_prediction_flag = bit(r);
    if (set.inter_ref_pic_set_prediction_flag) {
        // An index equal to the number of SPS sets means that the set is coded in a slice header.
        // Only there may the reference set be chosen freely; a set inside the SPS is predicted
        // from the one just before it.
        if (stRpsIdx == sps.num_short_term_ref_pic_sets)
            set.delta_idx_minus1 = r.readUE();
        set.delta_rps_sign = bit(r);
        set.abs_delta_rps_minus1 = r.readUE();
        // delta_idx_minus1 must stay below stRpsIdx or the subtraction below would wrap. The size
        // test keeps the reference index inside the array, which must therefore have been sized
        // before its sets are parsed.
        if (r.failed() || set.delta_idx_minus1 >= stRpsIdx || set.abs_delta_rps_minus1 > L::MaxAbsDeltaRpsMinus1 ||
            stRpsIdx > sps.short_term_ref_pic_sets.size())
            return false;
        // With stRpsIdx 3 and delta_idx_minus1 0 this is set 2, the one before.
        set.RefRpsIdx = stRpsIdx - (set.delta_idx_minus1 + 1);
        const H265ShortTermRefPicSet &ref = sps.short_term_ref_pic_sets[int(set.RefRpsIdx)];
        const uint32_t n = ref.NumDeltaPocs;
        if (n > L::MaxDpbPics)
            return false;
        // One entry more than the reference set has pictures, for the picture that set belongs to.
        set.used_by_curr_pic_flag.resize(n + 1);
        set.use_delta_flag.resize(n + 1);
        for (uint32_t j = 0; j <= n; ++j) {
            set.used_by_curr_pic_flag[int(j)] = bit(r);
            // A picture used by the current one is kept by implication, so use_delta_flag is coded
            // only when the used flag is 0. A picture with both flags 0 is dropped from the
            // derived set.
            set.use_delta_flag[int(j)] = set.used_by_curr_pic_flag[int(j)] ? 1 : bit(r);
        }
        return !r.failed() && deriveInterPredicted(set, ref);
    }
    set.num_negative_pics = r.readUE();
    set.num_positive_pics = r.readUE();
    // The second limit is written as a subtraction so that a huge coded count cannot wrap a sum;
    // the first test ensures that the subtraction itself does not go below zero.
    if (r.failed() || set.num_negative_pics > L::MaxDpbPics ||
        set.num_positive_pics > L::MaxDpbPics - set.num_negative_pics)
        return false;
    set.delta_poc_s0_minus1.resize(set.num_negative_pics);
    set.used_by_curr_pic_s0_flag.resize(set.num_negative_pics);
    set.DeltaPocS0.resize(set.num_negative_pics);
    set.UsedByCurrPicS0.resize(set.num_negative_pics);
    for (int i = 0; i < int(set.num_negative_pics); ++i) {
        const uint32_t delta = r.readUE();
        // Tested before the value is narrowed to a signed type, and it also keeps the running sums
        // below small.
        if (delta > L::MaxDeltaPocMinus1)
            return false;
        set.delta_poc_s0_minus1[i] = int32_t(delta);
        set.used_by_curr_pic_s0_flag[i] = bit(r);
    }
    set.delta_poc_s1_minus1.resize(set.num_positive_pics);
    set.used_by_curr_pic_s1_flag.resize(set.num_positive_pics);
    set.DeltaPocS1.resize(set.num_positive_pics);
    set.UsedByCurrPicS1.resize(set.num_positive_pics);
    for (int i = 0; i < int(set.num_positive_pics); ++i) {
        const uint32_t delta = r.readUE();
        if (delta > L::MaxDeltaPocMinus1)
            return false;
        set.delta_poc_s1_minus1[i] = int32_t(delta);
        set.used_by_curr_pic_s1_flag[i] = bit(r);
    }
    set.NumNegativePics = set.num_negative_pics;
    set.NumPositivePics = set.num_positive_pics;
    // The coded values are gaps between neighbours, so each distance builds on the one before.
    // Gaps-minus-1 of {0, 1} give S0 = {-1, -3}; a single 1 in the positive list gives S1 = {2}.
    for (int i = 0; i < int(set.num_negative_pics); ++i) {
        set.UsedByCurrPicS0[i] = set.used_by_curr_pic_s0_flag[i];
        set.DeltaPocS0[i] = (i == 0 ? 0 : set.DeltaPocS0[i - 1]) - (set.delta_poc_s0_minus1[i] + 1);
    }
    for (int i = 0; i < int(set.num_positive_pics); ++i) {
        set.UsedByCurrPicS1[i] = set.used_by_curr_pic_s1_flag[i];
        set.DeltaPocS1[i] = (i == 0 ? 0 : set.DeltaPocS1[i - 1]) + (set.delta_poc_s1_minus1[i] + 1);
    }
    set.NumDeltaPocs = set.NumNegativePics + set.NumPositivePics;
    return !r.failed();
}

bool readScalingListData(H265BitReader &r, H265ScalingListData &d)
{
    // The coded elements are sized for all matrix ids even though only 0 and 3 are coded for
    // 32x32. ScalingList and the DC values were sized, and filled with defaults, by the
    // constructor of d.
    d.scaling_list_pred_mode_flag.resize(SizeIds);
    d.scaling_list_pred_matrix_id_delta.resize(SizeIds);
    d.scaling_list_delta_coef.resize(SizeIds);
    for (uint32_t sizeId = 0; sizeId < SizeIds; ++sizeId) {
        const int s = int(sizeId);
        d.scaling_list_pred_mode_flag[s].resize(MatrixIds);
        d.scaling_list_pred_matrix_id_delta[s].resize(MatrixIds);
        d.scaling_list_delta_coef[s].resize(MatrixIds);
        // For 32x32 only the luma matrices are coded, ids 0 and 3, so both the loop and the
        // reference distance count in threes.
        const uint32_t step = sizeId == 3 ? 3 : 1;
        for (uint32_t matrixId = 0; matrixId < MatrixIds; matrixId += step) {
            const int m = int(matrixId);
            d.scaling_list_pred_mode_flag[s][m] = bit(r);
            // Flag 0 means that no coefficients follow, just a distance back to an earlier matrix
            // of the same size.
            if (!d.scaling_list_pred_mode_flag[s][m]) {
                const uint32_t delta = r.readUE();
                // The bound keeps the reference at or above matrix 0. For 32x32 and matrixId 3 it
                // is 3 / 3 = 1, and delta 1 names matrix 3 - 1 * 3 = 0.
                if (r.failed() || delta > matrixId / step)
                    return false;
                d.scaling_list_pred_matrix_id_delta[s][m] = delta;
                // Delta 0 keeps the default list; otherwise the list (and DC
                // value) of the matrix it names is copied.
                if (delta != 0) {
                    const int ref = int(matrixId - delta * step);
                    d.ScalingList[s][m] = d.ScalingList[s][ref];
                    // DC values exist for 16x16 and 32x32 only, so their first index is sizeId -
                    // 2.
                    if (sizeId > 1)
                        d.scaling_list_dc_coef_minus8[s - 2][m] = d.scaling_list_dc_coef_minus8[s - 2][ref];
                }
                continue;
            }
            // Larger blocks still code 64 values, which are up-sampled from an 8x8 list.
            const uint32_t coefNum = sizeId == 0 ? 16 : 64;
            // Start of the running prediction. A first delta of 8 therefore gives a first
            // coefficient of 16.
            int32_t nextCoef = 8;
            if (sizeId > 1) {
                const int32_t dc = r.readSE();
                if (dc < L::MinScalingListDcMinus8 || dc > L::MaxScalingListDcMinus8)
                    return false;
                d.scaling_list_dc_coef_minus8[s - 2][m] = dc;
                // When a DC value is coded, the first coefficient is predicted from it instead of
                // from 8.
                nextCoef = dc + 8;
            }
            d.scaling_list_delta_coef[s][m].resize(coefNum);
            for (int i = 0; i < int(coefNum); ++i) {
                const int32_t delta = r.readSE();
                if (delta < L::MinScalingListDelta || delta > L::MaxScalingListDelta)
                    return false;
                d.scaling_list_delta_coef[s][m][i] = delta;
                // Coefficients wrap modulo 256. Adding 256 first keeps the remainder from going
                // negative: 8 with a delta of -16 gives 248 and not -8.
                nextCoef = (nextCoef + delta + 256) % 256;
                d.ScalingList[s][m][i] = nextCoef;
            }
        }
    }
    return !r.failed();
}

} // namespace

// Gives a plain result without a status. Reads past the end yield zeros and set the reader's flag,
// so the caller must test failed() before it relies on the result.
H265ProfileTierLevel parseProfileTierLevel(H265BitReader &r, bool profilePresentFlag, uint8_t maxNumSubLayersMinus1)
{
    H265ProfileTierLevel p;
    if (profilePresentFlag) {
        const Profile g = readProfile(r);
        p.general_profile_space = g.space;
        p.general_tier_flag = g.tier;
        p.general_profile_idc = g.idc;
        for (int j = 0; j < 32; ++j)
            p.general_profile_compatibility_flag[j] = g.compat[j];
        p.general_progressive_source_flag = g.progressive;
        p.general_interlaced_source_flag = g.interlaced;
        p.general_non_packed_constraint_flag = g.nonPacked;
        p.general_frame_only_constraint_flag = g.frameOnly;
        p.general_max_12bit_constraint_flag = g.max12;
        p.general_max_10bit_constraint_flag = g.max10;
        p.general_max_8bit_constraint_flag = g.max8;
        p.general_max_422chroma_constraint_flag = g.max422;
        p.general_max_420chroma_constraint_flag = g.max420;
        p.general_max_monochrome_constraint_flag = g.maxMono;
        p.general_intra_constraint_flag = g.intra;
        p.general_one_picture_only_constraint_flag = g.onePicture;
        p.general_lower_bit_rate_constraint_flag = g.lowerBitRate;
        p.general_max_14bit_constraint_flag = g.max14;
        p.general_inbld_flag = g.inbld;
    }
    // The level is outside the profile block and is coded even when profilePresentFlag is false.
    p.general_level_idc = uint8_t(r.readBits(8));
    // Three bits in the stream: at most 7 sub-layers above the first.
    const uint32_t n = maxNumSubLayersMinus1 > 7 ? 7 : maxNumSubLayersMinus1;
    p.sub_layer_profile_present_flag.resize(n);
    p.sub_layer_level_present_flag.resize(n);
    // All flag pairs come first, and only then the profiles and levels they announce, so the two
    // loops cannot be merged.
    for (int i = 0; i < int(n); ++i) {
        p.sub_layer_profile_present_flag[i] = bit(r);
        p.sub_layer_level_present_flag[i] = bit(r);
    }
    // With sub-layers present the pairs are padded to eight. For n = 2 two pairs are read and six
    // skipped, 16 bits in all; for n = 0 the stream has neither pairs nor padding.
    if (n > 0)
        for (uint32_t i = n; i < 8; ++i)
            r.readBits(2);
    // The listed members share one vector type, which the braced list of pointers requires. The
    // compatibility flags are a vector of vectors and are sized apart.
    for (auto *list : {&p.sub_layer_profile_space, &p.sub_layer_tier_flag, &p.sub_layer_profile_idc,
                       &p.sub_layer_progressive_source_flag, &p.sub_layer_interlaced_source_flag,
                       &p.sub_layer_non_packed_constraint_flag, &p.sub_layer_frame_only_constraint_flag,
                       &p.sub_layer_max_12bit_constraint_flag, &p.sub_layer_max_10bit_constraint_flag,
                       &p.sub_layer_max_8bit_constraint_flag, &p.sub_layer_max_422chroma_constraint_flag,
                       &p.sub_layer_max_420chroma_constraint_flag, &p.sub_layer_max_monochrome_constraint_flag,
                       &p.sub_layer_intra_constraint_flag, &p.sub_layer_one_picture_only_constraint_flag,
                       &p.sub_layer_lower_bit_rate_constraint_flag, &p.sub_layer_max_14bit_constraint_flag,
                       &p.sub_layer_inbld_flag, &p.sub_layer_level_idc})
        list->resize(n);
    p.sub_layer_profile_compatibility_flag.resize(n);
    for (int i = 0; i < int(n); ++i) {
        p.sub_layer_profile_compatibility_flag[i].resize(32);
        // Profile and level of a sub-layer are present independently of each other, and their bits
        // are interleaved per sub-layer, hence the two tests inside one loop.
        if (p.sub_layer_profile_present_flag[i]) {
            const Profile s = readProfile(r);
            p.sub_layer_profile_space[i] = s.space;
            p.sub_layer_tier_flag[i] = s.tier;
            p.sub_layer_profile_idc[i] = s.idc;
            for (int j = 0; j < 32; ++j)
                p.sub_layer_profile_compatibility_flag[i][j] = s.compat[j];
            p.sub_layer_progressive_source_flag[i] = s.progressive;
            p.sub_layer_interlaced_source_flag[i] = s.interlaced;
            p.sub_layer_non_packed_constraint_flag[i] = s.nonPacked;
            p.sub_layer_frame_only_constraint_flag[i] = s.frameOnly;
            p.sub_layer_max_12bit_constraint_flag[i] = s.max12;
            p.sub_layer_max_10bit_constraint_flag[i] = s.max10;
            p.sub_layer_max_8bit_constraint_flag[i] = s.max8;
            p.sub_layer_max_422chroma_constraint_flag[i] = s.max422;
            p.sub_layer_max_420chroma_constraint_flag[i] = s.max420;
            p.sub_layer_max_monochrome_constraint_flag[i] = s.maxMono;
            p.sub_layer_intra_constraint_flag[i] = s.intra;
            p.sub_layer_one_picture_only_constraint_flag[i] = s.onePicture;
            p.sub_layer_lower_bit_rate_constraint_flag[i] = s.lowerBitRate;
            p.sub_layer_max_14bit_constraint_flag[i] = s.max14;
            p.sub_layer_inbld_flag[i] = s.inbld;
        }
        if (p.sub_layer_level_present_flag[i])
            p.sub_layer_level_idc[i] = uint8_t(r.readBits(8));
    }
    return p;
}

// The set for index stRpsIdx of sps. Sets with a lower index must already be stored there, as one
// of them may serve as the reference. After a failure the result is an empty set, ok is false if
// given, and the reader stands wherever reading stopped.
H265ShortTermRefPicSet parseShortTermRefPicSet(H265BitReader &reader, uint32_t stRpsIdx, const H265SeqParameterSet &sps,
                                               bool *ok)
{
    H265ShortTermRefPicSet set;
    const bool good = readShortTermRefPicSet(reader, stRpsIdx, sps, set);
    if (ok)
        *ok = good;
    return good ? set : H265ShortTermRefPicSet();
}

// Used for both the SPS and the PPS. A failed read may have overwritten some lists, so a fresh
// object with the default lists is returned instead of the partly filled one.
H265ScalingListData parseScalingListData(H265BitReader &reader, bool *ok)
{
    H265ScalingListData data;
    const bool good = readScalingListData(reader, data);
    if (ok)
        *ok = good;
    return good ? data : H265ScalingListData();
}

bool parseVideoParameterSet(H265BitReader &r, H265VideoParameterSet &out)
{
    // Elements a unit does not code take the standard's inferred values, not
    // those of an earlier unit.
    H265VideoParameterSet vps;
    vps.vps_video_parameter_set_id = uint8_t(r.readBits(4));
    vps.vps_base_layer_internal_flag = bit(r);
    vps.vps_base_layer_available_flag = bit(r);
    vps.vps_max_layers_minus1 = uint8_t(r.readBits(6));
    vps.vps_max_sub_layers_minus1 = uint8_t(r.readBits(3));
    vps.vps_temporal_id_nesting_flag = bit(r);
    // Reserved bits, which have to be consumed to reach the profile.
    r.readBits(16);
    // The three-bit field can hold 7, which is above the range. It is refused before it becomes a
    // list length in the two calls that follow.
    if (vps.vps_max_sub_layers_minus1 > L::MaxSubLayersMinus1)
        return false;
    vps.profile_tier_level = parseProfileTierLevel(r, true, vps.vps_max_sub_layers_minus1);
    vps.vps_sub_layer_ordering_info_present_flag = bit(r);
    readOrdering(r, vps.vps_sub_layer_ordering_info_present_flag, vps.vps_max_sub_layers_minus1,
                 vps.vps_max_dec_pic_buffering_minus1, vps.vps_max_num_reorder_pics,
                 vps.vps_max_latency_increase_plus1);
    vps.vps_max_layer_id = uint8_t(r.readBits(6));
    vps.vps_num_layer_sets_minus1 = r.readUE();
    // Both values size the flag table below, so this test has to come before the resize; a failed
    // readUE gives 0xFFFFFFFF, and adding 1 to that would wrap to 0.
    if (r.failed() || vps.vps_max_layer_id > L::MaxLayerId || vps.vps_num_layer_sets_minus1 > L::MaxNumLayerSetsMinus1)
        return false;
    vps.layer_id_included_flag.resize(vps.vps_num_layer_sets_minus1 + 1);
    // Layer set 0 is not coded, so reading starts at 1 and entry 0 stays without flags.
    for (int i = 1; i <= int(vps.vps_num_layer_sets_minus1); ++i) {
        vps.layer_id_included_flag[i].resize(vps.vps_max_layer_id + 1u);
        for (int j = 0; j <= vps.vps_max_layer_id; ++j)
            vps.layer_id_included_flag[i][j] = bit(r);
    }
    vps.vps_timing_info_present_flag = bit(r);
    if (vps.vps_timing_info_present_flag) {
        vps.vps_num_units_in_tick = r.readBits(32);
        vps.vps_time_scale = r.readBits(32);
        vps.vps_poc_proportional_to_timing_flag = bit(r);
        if (vps.vps_poc_proportional_to_timing_flag)
            vps.vps_num_ticks_poc_diff_one_minus1 = r.readUE();
        vps.vps_num_hrd_parameters = r.readUE();
        // Bounds the two lists below by the number of layer sets, which was itself checked above.
        if (r.failed() || vps.vps_num_hrd_parameters > vps.vps_num_layer_sets_minus1 + 1)
            return false;
        vps.hrd_layer_set_idx.resize(vps.vps_num_hrd_parameters);
        vps.cprms_present_flag.resize(vps.vps_num_hrd_parameters);
        // The HRD structures are not read, and the pairs after them cannot
        // be found: only the first pair is.
        if (vps.vps_num_hrd_parameters > 0) {
            vps.hrd_layer_set_idx[0] = r.readUE();
            vps.cprms_present_flag[0] = 1;
        }
    }
    // Catches an overrun in the reads since the last test; until here out still holds its earlier
    // content.
    if (r.failed())
        return false;
    out = std::move(vps);
    return true;
}

namespace
{
// chroma_format_idc up to log2_max_pic_order_cnt_lsb_minus4, with the picture size they give.
bool readPictureFormat(H265BitReader &r, H265SeqParameterSet &sps)
{
    // The caller read chroma_format_idc just before. A failed read there gives a value far above
    // the limit, so it is refused here too.
    if (sps.chroma_format_idc > L::MaxChromaFormatIdc)
        return false;
    // Only 4:4:4 can be coded as three separate planes, so the flag exists for that format alone.
    if (sps.chroma_format_idc == 3)
        sps.separate_colour_plane_flag = bit(r);
    sps.pic_width_in_luma_samples = r.readUE();
    sps.pic_height_in_luma_samples = r.readUE();
    sps.conformance_window_flag = bit(r);
    if (sps.conformance_window_flag) {
        sps.conf_win_left_offset = r.readUE();
        sps.conf_win_right_offset = r.readUE();
        sps.conf_win_top_offset = r.readUE();
        sps.conf_win_bottom_offset = r.readUE();
    }
    sps.bit_depth_luma_minus8 = r.readUE();
    sps.bit_depth_chroma_minus8 = r.readUE();
    sps.log2_max_pic_order_cnt_lsb_minus4 = r.readUE();
    // One test serves all reads above, since an overrun or a malformed code stays recorded in the
    // reader. The bound on log2_max_pic_order_cnt_lsb_minus4 matters later, as that field sets the
    // bit width of order count values in the SPS and in slice headers.
    if (r.failed() || sps.pic_width_in_luma_samples == 0 || sps.pic_height_in_luma_samples == 0 ||
        sps.pic_width_in_luma_samples > L::MaxPictureDimension ||
        sps.pic_height_in_luma_samples > L::MaxPictureDimension || sps.bit_depth_luma_minus8 > L::MaxBitDepthMinus8 ||
        sps.bit_depth_chroma_minus8 > L::MaxBitDepthMinus8 ||
        sps.log2_max_pic_order_cnt_lsb_minus4 > L::MaxLog2MaxPicOrderCntLsbMinus4)
        return false;
    // The window must leave a picture (offsets are in chroma units).
    if (pictureSize(sps).isNull())
        return false;
    return true;
}

// The coding and transform block sizes and depths.
bool readBlockSizes(H265BitReader &r, H265SeqParameterSet &sps)
{
    sps.log2_min_luma_coding_block_size_minus3 = r.readUE();
    sps.log2_diff_max_min_luma_coding_block_size = r.readUE();
    sps.log2_min_luma_transform_block_size_minus2 = r.readUE();
    sps.log2_diff_max_min_luma_transform_block_size = r.readUE();
    sps.max_transform_hierarchy_depth_inter = r.readUE();
    sps.max_transform_hierarchy_depth_intra = r.readUE();
    // The sums are made in 64 bits because the coded values have not been checked yet and could
    // wrap in 32. Coded 0 and 3 give a smallest coding block of 2^3 = 8 and a coding tree block of
    // 2^6 = 64.
    const uint64_t minCbLog2 = uint64_t(sps.log2_min_luma_coding_block_size_minus3) + 3;
    const uint64_t ctbLog2 = minCbLog2 + sps.log2_diff_max_min_luma_coding_block_size;
    const uint64_t minTbLog2 = uint64_t(sps.log2_min_luma_transform_block_size_minus2) + 2;
    const uint64_t maxTbLog2 = minTbLog2 + sps.log2_diff_max_min_luma_transform_block_size;
    // The order of the tests counts: once minTbLog2 is known to be below minCbLog2, and so below
    // ctbLog2, the differences in the last two cannot wrap. With ctbLog2 6 and minTbLog2 2 the
    // hierarchy depths may be 0 to 4.
    if (r.failed() || ctbLog2 < L::MinCtbLog2SizeY || ctbLog2 > L::MaxCtbLog2SizeY || minTbLog2 >= minCbLog2 ||
        maxTbLog2 > L::MaxTransformLog2Size || maxTbLog2 > ctbLog2 ||
        sps.max_transform_hierarchy_depth_inter > ctbLog2 - minTbLog2 ||
        sps.max_transform_hierarchy_depth_intra > ctbLog2 - minTbLog2)
        return false;
    return true;
}

// The scaling list, AMP, SAO and PCM tools.
bool readCodingTools(H265BitReader &r, H265SeqParameterSet &sps)
{
    sps.scaling_list_enabled_flag = bit(r);
    if (sps.scaling_list_enabled_flag) {
        sps.sps_scaling_list_data_present_flag = bit(r);
        // Enabled without data means the default lists, which scaling_list_data already holds from
        // its construction.
        if (sps.sps_scaling_list_data_present_flag) {
            bool ok = false;
            sps.scaling_list_data = parseScalingListData(r, &ok);
            if (!ok)
                return false;
        }
    }
    sps.amp_enabled_flag = bit(r);
    sps.sample_adaptive_offset_enabled_flag = bit(r);
    sps.pcm_enabled_flag = bit(r);
    if (sps.pcm_enabled_flag) {
        sps.pcm_sample_bit_depth_luma_minus1 = uint8_t(r.readBits(4));
        sps.pcm_sample_bit_depth_chroma_minus1 = uint8_t(r.readBits(4));
        sps.log2_min_pcm_luma_coding_block_size_minus3 = r.readUE();
        sps.log2_diff_max_min_pcm_luma_coding_block_size = r.readUE();
        sps.pcm_loop_filter_disabled_flag = bit(r);
    }
    // Reads past the end in this step are not tested here; the next step and the end of
    // parseSeqParameterSet see the reader's flag.
    return true;
}

// The short-term reference picture sets and the long-term pictures of the SPS.
bool readReferencePictureSets(H265BitReader &r, H265SeqParameterSet &sps)
{
    sps.num_short_term_ref_pic_sets = r.readUE();
    if (r.failed() || sps.num_short_term_ref_pic_sets > L::MaxShortTermRefPicSets)
        return false;
    // One slot more than the SPS has sets. The last one is for a set coded in a slice header,
    // which parseSliceSegmentHeader stores at index num_short_term_ref_pic_sets. Sizing comes
    // before the loop because a set may refer back to those already stored.
    sps.short_term_ref_pic_sets.resize(sps.num_short_term_ref_pic_sets + 1);
    for (uint32_t j = 0; j < sps.num_short_term_ref_pic_sets; ++j) {
        bool ok = false;
        H265ShortTermRefPicSet set = parseShortTermRefPicSet(r, j, sps, &ok);
        if (!ok)
            return false;
        sps.short_term_ref_pic_sets[int(j)] = std::move(set);
    }
    sps.long_term_ref_pics_present_flag = bit(r);
    if (sps.long_term_ref_pics_present_flag) {
        sps.num_long_term_ref_pics_sps = r.readUE();
        if (r.failed() || sps.num_long_term_ref_pics_sps > L::MaxLongTermRefPicsSps)
            return false;
        sps.lt_ref_pic_poc_lsb_sps.resize(sps.num_long_term_ref_pics_sps);
        sps.used_by_curr_pic_lt_sps_flag.resize(sps.num_long_term_ref_pics_sps);
        for (int i = 0; i < int(sps.num_long_term_ref_pics_sps); ++i) {
            // The field is as wide as the order count bits in a slice header:
            // log2_max_pic_order_cnt_lsb_minus4 = 4 means 8 bits. readPictureFormat has to run
            // first to supply that width.
            sps.lt_ref_pic_poc_lsb_sps[i] = r.readBits(uint8_t(sps.log2_max_pic_order_cnt_lsb_minus4 + 4));
            sps.used_by_curr_pic_lt_sps_flag[i] = bit(r);
        }
    }
    return true;
}

// The sizes derived from the coded ones, in blocks and samples.
void deriveSizes(H265SeqParameterSet &sps)
{
    // Expects values that passed readPictureFormat and readBlockSizes; unchecked ones could make
    // the shifts below undefined.
    const uint64_t minCbLog2 = uint64_t(sps.log2_min_luma_coding_block_size_minus3) + 3;
    const uint64_t ctbLog2 = minCbLog2 + sps.log2_diff_max_min_luma_coding_block_size;
    sps.MinCbLog2SizeY = int32_t(minCbLog2);
    sps.CtbLog2SizeY = int32_t(ctbLog2);
    sps.MinCbSizeY = 1 << sps.MinCbLog2SizeY;
    sps.CtbSizeY = 1 << sps.CtbLog2SizeY;
    // For 1280x720 with 8x8 smallest coding blocks this gives 160 x 90 = 14400 blocks.
    sps.PicWidthInMinCbsY = int32_t(sps.pic_width_in_luma_samples / uint32_t(sps.MinCbSizeY));
    sps.PicHeightInMinCbsY = int32_t(sps.pic_height_in_luma_samples / uint32_t(sps.MinCbSizeY));
    // Rounded up, because a tree block that sticks out over the right or bottom edge is still
    // coded. 1280x720 with 64x64 tree blocks is 20 x 12 = 240 of them, although 720 / 64 is 11.25.
    sps.PicWidthInCtbsY = ceilDiv(int32_t(sps.pic_width_in_luma_samples), sps.CtbSizeY);
    sps.PicHeightInCtbsY = ceilDiv(int32_t(sps.pic_height_in_luma_samples), sps.CtbSizeY);
    sps.PicSizeInMinCbsY = sps.PicWidthInMinCbsY * sps.PicHeightInMinCbsY;
    sps.PicSizeInCtbsY = sps.PicWidthInCtbsY * sps.PicHeightInCtbsY;
    sps.PicSizeInSamplesY = int32_t(sps.pic_width_in_luma_samples * sps.pic_height_in_luma_samples);
}
} // namespace

// Each step relies on values that earlier ones checked, so their order is both the coded order and
// the order of dependence. Reading ends with the strong intra smoothing flag; what an SPS carries
// after it is not looked at.
bool parseSeqParameterSet(H265BitReader &r, H265SeqParameterSet &out)
{
    H265SeqParameterSet sps;
    sps.sps_video_parameter_set_id = uint8_t(r.readBits(4));
    sps.sps_max_sub_layers_minus1 = uint8_t(r.readBits(3));
    sps.sps_temporal_id_nesting_flag = bit(r);
    if (sps.sps_max_sub_layers_minus1 > L::MaxSubLayersMinus1)
        return false;
    sps.profile_tier_level = parseProfileTierLevel(r, true, sps.sps_max_sub_layers_minus1);
    sps.sps_seq_parameter_set_id = r.readUE();
    sps.chroma_format_idc = r.readUE();
    if (sps.sps_seq_parameter_set_id > L::MaxSpsId || !readPictureFormat(r, sps))
        return false;
    sps.sps_sub_layer_ordering_info_present_flag = bit(r);
    readOrdering(r, sps.sps_sub_layer_ordering_info_present_flag, sps.sps_max_sub_layers_minus1,
                 sps.sps_max_dec_pic_buffering_minus1, sps.sps_max_num_reorder_pics,
                 sps.sps_max_latency_increase_plus1);
    // The short-circuit stops at the first step that fails, so a later step does not run on values
    // an earlier one refused.
    if (!readBlockSizes(r, sps) || !readCodingTools(r, sps) || !readReferencePictureSets(r, sps))
        return false;
    sps.sps_temporal_mvp_enabled_flag = bit(r);
    sps.strong_intra_smoothing_enabled_flag = bit(r);
    if (r.failed())
        return false;
    // Only after the final failure test, so no size is derived from the zeros of an overrun.
    deriveSizes(sps);
    out = std::move(sps);
    return true;
}

// Needs no SPS. The PPS stores just the id of the one it refers to, and nothing here compares its
// values with that SPS.
bool parsePicParameterSet(H265BitReader &r, H265PicParameterSet &out)
{
    H265PicParameterSet pps;
    pps.pps_pic_parameter_set_id = r.readUE();
    pps.pps_seq_parameter_set_id = r.readUE();
    pps.dependent_slice_segments_enabled_flag = bit(r);
    pps.output_flag_present_flag = bit(r);
    pps.num_extra_slice_header_bits = uint8_t(r.readBits(3));
    pps.sign_data_hiding_enabled_flag = bit(r);
    pps.cabac_init_present_flag = bit(r);
    pps.num_ref_idx_l0_default_active_minus1 = r.readUE();
    pps.num_ref_idx_l1_default_active_minus1 = r.readUE();
    pps.init_qp_minus26 = r.readSE();
    pps.constrained_intra_pred_flag = bit(r);
    pps.transform_skip_enabled_flag = bit(r);
    pps.cu_qp_delta_enabled_flag = bit(r);
    if (pps.cu_qp_delta_enabled_flag)
        pps.diff_cu_qp_delta_depth = r.readUE();
    pps.pps_cb_qp_offset = r.readSE();
    pps.pps_cr_qp_offset = r.readSE();
    pps.pps_slice_chroma_qp_offsets_present_flag = bit(r);
    pps.weighted_pred_flag = bit(r);
    pps.weighted_bipred_flag = bit(r);
    pps.transquant_bypass_enabled_flag = bit(r);
    pps.tiles_enabled_flag = bit(r);
    pps.entropy_coding_sync_enabled_flag = bit(r);
    // Fields read with bit() or readBits cannot be out of range by themselves, but an overrun
    // would have filled them with zeros, so failed() is tested along with the ids and counts.
    if (r.failed() || pps.pps_pic_parameter_set_id > L::MaxPpsId || pps.pps_seq_parameter_set_id > L::MaxSpsId ||
        pps.num_ref_idx_l0_default_active_minus1 > L::MaxRefIdxActiveMinus1 ||
        pps.num_ref_idx_l1_default_active_minus1 > L::MaxRefIdxActiveMinus1)
        return false;
    if (pps.tiles_enabled_flag) {
        pps.num_tile_columns_minus1 = r.readUE();
        pps.num_tile_rows_minus1 = r.readUE();
        // Below the largest picture's width and height in the smallest coding tree blocks.
        constexpr uint32_t maxTiles = L::MaxPictureDimension >> L::MinCtbLog2SizeY;
        // The limits also bound the two width and height lists below, which are sized from these
        // counts.
        if (r.failed() || pps.num_tile_columns_minus1 >= maxTiles || pps.num_tile_rows_minus1 >= maxTiles)
            return false;
        pps.uniform_spacing_flag = bit(r);
        if (!pps.uniform_spacing_flag) {
            // Only the sizes of all columns but the last are coded, since the last takes what
            // remains of the picture; three columns have two coded widths. The rows work the same
            // way.
            pps.column_width_minus1.resize(pps.num_tile_columns_minus1);
            for (int i = 0; i < int(pps.num_tile_columns_minus1); ++i)
                pps.column_width_minus1[i] = r.readUE();
            pps.row_height_minus1.resize(pps.num_tile_rows_minus1);
            for (int i = 0; i < int(pps.num_tile_rows_minus1); ++i)
                pps.row_height_minus1[i] = r.readUE();
        }
        pps.loop_filter_across_tiles_enabled_flag = bit(r);
    }
    pps.pps_loop_filter_across_slices_enabled_flag = bit(r);
    pps.deblocking_filter_control_present_flag = bit(r);
    if (pps.deblocking_filter_control_present_flag) {
        pps.deblocking_filter_override_enabled_flag = bit(r);
        pps.pps_deblocking_filter_disabled_flag = bit(r);
        // The two offsets are coded only while the filter is on.
        if (!pps.pps_deblocking_filter_disabled_flag) {
            pps.pps_beta_offset_div2 = r.readSE();
            pps.pps_tc_offset_div2 = r.readSE();
        }
    }
    pps.pps_scaling_list_data_present_flag = bit(r);
    if (pps.pps_scaling_list_data_present_flag) {
        bool ok = false;
        pps.scaling_list_data = parseScalingListData(r, &ok);
        if (!ok)
            return false;
    }
    pps.lists_modification_present_flag = bit(r);
    pps.log2_parallel_merge_level_minus2 = r.readUE();
    pps.slice_segment_header_extension_present_flag = bit(r);
    // The range tests are done by now; this one covers the reads after the tile counts.
    if (r.failed())
        return false;
    out = std::move(pps);
    return true;
}

namespace
{

// Fills PocLsbLt and UsedByCurrPicLt and counts NumPicTotalCurr with the
// short-term set in use (none for an IDR picture).
void deriveLongTerm(H265Slice &slice, const H265SeqParameterSet &sps, const H265ShortTermRefPicSet *set)
{
    // Both counts are 0 when the header carried no long-term part, and the lists then become
    // empty.
    const uint32_t n = slice.num_long_term_sps + slice.num_long_term_pics;
    slice.PocLsbLt.resize(n);
    slice.UsedByCurrPicLt.resize(n);
    uint32_t total = 0;
    // The extra size tests keep the loop inside the coded lists even if a slice reaches
    // deriveLongTermRefPics with counts and lists that do not match.
    for (int i = 0; i < int(n) && i < int(slice.lt_idx_sps.size()) && i < int(slice.poc_lsb_lt.size()); ++i) {
        // Entries picked from the SPS come first, explicitly coded ones after them. The former
        // hold an index into the SPS lists, the latter their own order count bits and used flag.
        if (uint32_t(i) < slice.num_long_term_sps) {
            const uint32_t idx = slice.lt_idx_sps[i];
            // An index outside the SPS lists gives order count bits 0 and an unused picture
            // instead of a read past the end.
            const bool known = idx < sps.lt_ref_pic_poc_lsb_sps.size() && idx < sps.used_by_curr_pic_lt_sps_flag.size();
            slice.PocLsbLt[i] = known ? sps.lt_ref_pic_poc_lsb_sps[int(idx)] : 0;
            slice.UsedByCurrPicLt[i] = known ? sps.used_by_curr_pic_lt_sps_flag[int(idx)] : 0;
        } else {
            slice.PocLsbLt[i] = slice.poc_lsb_lt[i];
            slice.UsedByCurrPicLt[i] = slice.used_by_curr_pic_lt_flag[i];
        }
        if (slice.UsedByCurrPicLt[i])
            ++total;
    }
    // NumPicTotalCurr adds up the pictures that the current one may reference: with two used
    // negatives, one used positive and one used long-term picture it is 4. It sets the width of
    // the list entries in skipRefPicListsModification.
    if (set) {
        for (int i = 0; i < int(set->NumNegativePics) && i < int(set->UsedByCurrPicS0.size()); ++i)
            if (set->UsedByCurrPicS0[i])
                ++total;
        for (int i = 0; i < int(set->NumPositivePics) && i < int(set->UsedByCurrPicS1.size()); ++i)
            if (set->UsedByCurrPicS1[i])
                ++total;
    }
    slice.NumPicTotalCurr = total;
}

// The result points into sps, so it must not be kept across a change of that SPS's sets. Null
// stands for an index without a set.
const H265ShortTermRefPicSet *storedSet(const H265SeqParameterSet &sps, uint32_t index)
{
    return index < sps.short_term_ref_pic_sets.size() ? &sps.short_term_ref_pic_sets[int(index)] : nullptr;
}

// ref_pic_lists_modification(): read past, so that the elements after it are right.
void skipRefPicListsModification(H265BitReader &r, const H265Slice &slice)
{
    // Just wide enough to number the candidates: 5 pictures take 3 bits. The caller skips this
    // whole element when there are fewer than two.
    const uint8_t width = ceilLog2(slice.NumPicTotalCurr);
    if (r.readBit())
        for (uint32_t i = 0; i <= slice.num_ref_idx_l0_active_minus1; ++i)
            r.readBits(width);
    // Slice type 0 is B. The short-circuit matters, because for a P slice the second flag is not
    // in the stream and must not be read.
    if (slice.slice_type == 0 && r.readBit())
        for (uint32_t i = 0; i <= slice.num_ref_idx_l1_active_minus1; ++i)
            r.readBits(width);
}

// pred_weight_table(): read past. In a single-layer stream no reference
// picture shares the current picture's order count, so every flag is coded.
void skipPredWeightTable(H265BitReader &r, const H265Slice &slice, uint32_t chromaArrayType)
{
    // The weight denominators are dropped, but they have variable length, so they must be decoded
    // to find where they end. The chroma one is absent without chroma.
    r.readUE();
    if (chromaArrayType != 0)
        r.readSE();
    auto list = [&](uint32_t activeMinus1) {
        // All luma flags of a list come before its chroma flags, and those before any weight. The
        // flags are therefore kept as bit masks, with bit i for entry i.
        const uint32_t n = activeMinus1 + 1;
        uint32_t lumaFlags = 0, chromaFlags = 0;
        for (uint32_t i = 0; i < n; ++i)
            lumaFlags |= r.readBit() << i;
        if (chromaArrayType != 0)
            for (uint32_t i = 0; i < n; ++i)
                chromaFlags |= r.readBit() << i;
        for (uint32_t i = 0; i < n && !r.failed(); ++i) {
            if (lumaFlags & (1u << i)) {
                // A weight and an offset for luma; the chroma loop below reads the same pair for
                // Cb and Cr, four values.
                r.readSE();
                r.readSE();
            }
            if (chromaFlags & (1u << i))
                for (int j = 0; j < 4; ++j)
                    r.readSE();
        }
    };
    list(slice.num_ref_idx_l0_active_minus1);
    if (slice.slice_type == 0)
        list(slice.num_ref_idx_l1_active_minus1);
}

} // namespace

// Derives the long-term values of a parsed slice again. A set of the slice's own is found as well,
// because parseSliceSegmentHeader stored it in sps at the index that CurrRpsIdx then holds. The
// reader is not used.
void deriveLongTermRefPics(H265BitReader &, H265Slice &slice, const H265SeqParameterSet &sps)
{
    deriveLongTerm(slice, sps, storedSet(sps, slice.CurrRpsIdx));
}

namespace
{
// What the steps of one slice segment header share while they read it.
struct SliceHeaderReading {
    H265BitReader &r;
    H265Slice slice;
    // Not const, because a header that parses completely stores its own set here. Until then the
    // steps only read from it.
    H265SeqParameterSet &sps;
    const H265PicParameterSet &pps;
    const uint32_t type;
    const bool idr;
    // Doubles as the index of the spare slot that takes a slice's own set.
    const uint32_t numSets;
    const uint8_t pocLsbBits;
    // Held here and not written to the SPS straight away, so that a header that fails later leaves
    // the SPS as it was.
    H265ShortTermRefPicSet ownSet;
    bool hasOwnSet = false;
    // Stays false for an IDR picture and for a dependent slice segment, whose headers have no
    // short-term part; CurrRpsIdx is then set to numSets.
    bool shortTermRead = false;

    // NAL unit types 19 and 20 are the two IDR types.
    SliceHeaderReading(H265BitReader &reader, const H265NalUnitHeader &header, H265SeqParameterSet &s,
                       const H265PicParameterSet &p)
        : r(reader), sps(s), pps(p), type(header.nal_unit_type), idr(type == 19 || type == 20),
          numSets(s.num_short_term_ref_pic_sets), pocLsbBits(uint8_t(s.log2_max_pic_order_cnt_lsb_minus4 + 4))
    {
    }

    // The short-term set the slice uses: its own, the SPS's chosen one, or none for an IDR picture.
    const H265ShortTermRefPicSet *setInUse() const
    {
        if (idr)
            return nullptr;
        // While the header is being read the own set is not in sps yet, so looking it up by
        // CurrRpsIdx would find an older one in that slot.
        return hasOwnSet ? &ownSet : storedSet(sps, slice.CurrRpsIdx);
    }
};

// first_slice_segment_in_pic_flag up to slice_segment_address.
bool readSegmentAddress(SliceHeaderReading &h)
{
    H265BitReader &r = h.r;
    H265Slice &slice = h.slice;
    slice.first_slice_segment_in_pic_flag = bit(r);
    // Types 16 to 23 are the random access pictures, whose headers alone carry this flag.
    if (h.type >= 16 && h.type <= 23)
        slice.no_output_of_prior_pics_flag = bit(r);
    // The id is stored but not compared with the PPS passed in, so the caller has to select the
    // matching PPS and SPS beforehand.
    slice.slice_pic_parameter_set_id = r.readUE();
    if (r.failed() || slice.slice_pic_parameter_set_id > L::MaxPpsId)
        return false;
    if (!slice.first_slice_segment_in_pic_flag) {
        if (h.pps.dependent_slice_segments_enabled_flag)
            slice.dependent_slice_segment_flag = bit(r);
        // The address has just enough bits for the tree blocks of the picture. With 240 of them it
        // takes 8 bits, which could also spell 240 to 255, so the range is tested below.
        slice.slice_segment_address = r.readBits(ceilLog2(uint32_t(h.sps.PicSizeInCtbsY)));
        if (h.sps.PicSizeInCtbsY > 0 && slice.slice_segment_address >= uint32_t(h.sps.PicSizeInCtbsY))
            return false;
    }
    return true;
}

// The extra header bits, slice_type, pic_output_flag and colour_plane_id.
bool readSliceType(SliceHeaderReading &h)
{
    H265BitReader &r = h.r;
    H265Slice &slice = h.slice;
    // The PPS tells how many bits stand here; their meaning is not needed, but slice_type follows
    // them.
    r.readBits(h.pps.num_extra_slice_header_bits);
    slice.slice_type = r.readUE();
    // 0 is B, 1 is P and 2 is I.
    if (r.failed() || slice.slice_type > L::MaxSliceType)
        return false;
    if (h.pps.output_flag_present_flag)
        slice.pic_output_flag = bit(r);
    if (h.sps.separate_colour_plane_flag)
        slice.colour_plane_id = uint8_t(r.readBits(2));
    return true;
}

// slice_pic_order_cnt_lsb and the short-term reference picture set: the slice's own or one of the SPS's.
bool readShortTermRefPics(SliceHeaderReading &h)
{
    H265BitReader &r = h.r;
    H265Slice &slice = h.slice;
    slice.slice_pic_order_cnt_lsb = r.readBits(h.pocLsbBits);
    slice.short_term_ref_pic_set_sps_flag = bit(r);
    // Taken after the flag, so shortTermRefPicSetBits counts only the set or its index. bitsLeft()
    // leaves out emulation-prevention bytes, so the difference is in bits of syntax and not of the
    // raw unit.
    const int64_t before = r.bitsLeft();
    if (!slice.short_term_ref_pic_set_sps_flag) {
        bool ok = false;
        h.ownSet = parseShortTermRefPicSet(r, h.numSets, h.sps, &ok);
        if (!ok)
            return false;
        h.hasOwnSet = true;
    } else {
        // With a single SPS set there is nothing to choose and the index is not coded. Eight sets
        // take 3 bits, and shortTermRefPicSetBits is then 3.
        if (h.numSets >= 2)
            slice.short_term_ref_pic_set_idx = uint8_t(r.readBits(ceilLog2(h.numSets)));
        // Also refuses a slice that asks for an SPS set when the SPS has none, as 0 >= 0 holds.
        if (slice.short_term_ref_pic_set_idx >= h.numSets)
            return false;
    }
    slice.CurrRpsIdx = uint8_t(slice.short_term_ref_pic_set_sps_flag ? slice.short_term_ref_pic_set_idx : h.numSets);
    h.shortTermRead = true;
    slice.shortTermRefPicSetBits = before - r.bitsLeft();
    return true;
}

// num_long_term_sps, num_long_term_pics and the long-term entries.
bool readLongTermRefPics(SliceHeaderReading &h)
{
    H265BitReader &r = h.r;
    H265Slice &slice = h.slice;
    const H265SeqParameterSet &sps = h.sps;
    const int64_t longBefore = r.bitsLeft();
    if (sps.num_long_term_ref_pics_sps > 0)
        slice.num_long_term_sps = r.readUE();
    slice.num_long_term_pics = r.readUE();
    // Both counts are bounded before they are added and used as list lengths.
    if (r.failed() || slice.num_long_term_sps > sps.num_long_term_ref_pics_sps ||
        slice.num_long_term_pics > L::MaxLongTermPics)
        return false;
    const uint32_t n = slice.num_long_term_sps + slice.num_long_term_pics;
    // All lists have one entry per long-term picture, whichever way it is coded, so one index fits
    // all of them.
    slice.lt_idx_sps.resize(n);
    slice.poc_lsb_lt.resize(n);
    slice.used_by_curr_pic_lt_flag.resize(n);
    slice.delta_poc_msb_present_flag.resize(n);
    slice.delta_poc_msb_cycle_lt.resize(n);
    slice.DeltaPocMsbCycleLt.resize(n);
    for (int i = 0; i < int(n); ++i) {
        if (uint32_t(i) < slice.num_long_term_sps) {
            // With one candidate in the SPS the index is left out of the stream.
            if (sps.num_long_term_ref_pics_sps > 1)
                slice.lt_idx_sps[i] = r.readBits(ceilLog2(sps.num_long_term_ref_pics_sps));
            // The width is rounded up to whole bits: 5 candidates take 3 bits, which can also
            // spell 5 to 7.
            if (slice.lt_idx_sps[i] >= sps.num_long_term_ref_pics_sps)
                return false;
        } else {
            slice.poc_lsb_lt[i] = r.readBits(h.pocLsbBits);
            slice.used_by_curr_pic_lt_flag[i] = bit(r);
        }
        slice.delta_poc_msb_present_flag[i] = bit(r);
        if (slice.delta_poc_msb_present_flag[i])
            slice.delta_poc_msb_cycle_lt[i] = r.readUE();
    }
    slice.longTermRefPicSetBits = longBefore - r.bitsLeft();
    return true;
}

// The picture order count and reference picture part of a non-IDR picture, with its temporal MVP flag.
bool readReferencePictures(SliceHeaderReading &h)
{
    // An IDR picture refers to no other, so its header has none of these fields and shortTermRead
    // stays false.
    if (h.idr)
        return true;
    if (!readShortTermRefPics(h))
        return false;
    if (h.sps.long_term_ref_pics_present_flag && !readLongTermRefPics(h))
        return false;
    // Coded after the long-term part; readInterPrediction later uses it to decide whether a
    // collocated picture is named.
    if (h.sps.sps_temporal_mvp_enabled_flag)
        h.slice.slice_temporal_mvp_enabled_flag = bit(h.r);
    return true;
}

// slice_sao_luma_flag and slice_sao_chroma_flag.
void readSampleAdaptiveOffsetFlags(SliceHeaderReading &h)
{
    if (!h.sps.sample_adaptive_offset_enabled_flag)
        return;
    h.slice.slice_sao_luma_flag = bit(h.r);
    // Separately coded planes are each treated as monochrome, so no chroma flag is present for
    // them even though chroma_format_idc is 3.
    const uint32_t chromaArrayType = h.sps.separate_colour_plane_flag ? 0 : h.sps.chroma_format_idc;
    if (chromaArrayType != 0)
        h.slice.slice_sao_chroma_flag = bit(h.r);
}

// The reference index counts, list modification, collocated picture, weights and merge candidates of a P or B slice.
bool readInterPrediction(SliceHeaderReading &h)
{
    H265BitReader &r = h.r;
    H265Slice &slice = h.slice;
    const H265PicParameterSet &pps = h.pps;
    const bool p = slice.slice_type == 1, b = slice.slice_type == 0;
    if (!p && !b)
        return true;
    slice.num_ref_idx_active_override_flag = bit(r);
    if (slice.num_ref_idx_active_override_flag) {
        slice.num_ref_idx_l0_active_minus1 = r.readUE();
        if (b)
            slice.num_ref_idx_l1_active_minus1 = r.readUE();
    } else {
        // Without an override the counts come from the PPS. The number of list entries, the
        // weights and the collocated index below all depend on them.
        slice.num_ref_idx_l0_active_minus1 = pps.num_ref_idx_l0_default_active_minus1;
        if (b)
            slice.num_ref_idx_l1_active_minus1 = pps.num_ref_idx_l1_default_active_minus1;
    }
    // The counts become loop lengths and bit positions in the skip functions, so they are checked
    // before those run.
    if (r.failed() || slice.num_ref_idx_l0_active_minus1 > L::MaxRefIdxActiveMinus1 ||
        slice.num_ref_idx_l1_active_minus1 > L::MaxRefIdxActiveMinus1)
        return false;
    if (pps.lists_modification_present_flag) {
        if (!h.shortTermRead)
            slice.CurrRpsIdx = uint8_t(h.numSets);
        // NumPicTotalCurr is needed in the middle of the header, as it decides whether the list
        // modification is present and how wide its entries are. This relies on the short-term and
        // long-term parts having been read already.
        deriveLongTerm(slice, h.sps, h.setInUse());
        if (slice.NumPicTotalCurr > 1)
            skipRefPicListsModification(r, slice);
    }
    if (b)
        slice.mvd_l1_zero_flag = bit(r);
    if (pps.cabac_init_present_flag)
        slice.cabac_init_flag = bit(r);
    if (slice.slice_temporal_mvp_enabled_flag) {
        // A P slice has only list 0, so the choice is implied and no bit is read.
        slice.collocated_from_l0_flag = b ? bit(r) : 1;
        // The index is coded only when the chosen list has more than one entry.
        if ((slice.collocated_from_l0_flag && slice.num_ref_idx_l0_active_minus1 > 0) ||
            (!slice.collocated_from_l0_flag && slice.num_ref_idx_l1_active_minus1 > 0))
            slice.collocated_ref_idx = r.readUE();
    }
    if ((pps.weighted_pred_flag && p) || (pps.weighted_bipred_flag && b))
        skipPredWeightTable(r, slice, h.sps.separate_colour_plane_flag ? 0 : h.sps.chroma_format_idc);
    slice.five_minus_max_num_merge_cand = r.readUE();
    return true;
}

// slice_qp_delta, the chroma offsets, the deblocking filter and the loop filter across slices.
void readQuantisationAndFilters(SliceHeaderReading &h)
{
    H265BitReader &r = h.r;
    H265Slice &slice = h.slice;
    const H265PicParameterSet &pps = h.pps;
    slice.slice_qp_delta = r.readSE();
    if (pps.pps_slice_chroma_qp_offsets_present_flag) {
        slice.slice_cb_qp_offset = r.readSE();
        slice.slice_cr_qp_offset = r.readSE();
    }
    // The override flag depends on the PPS allowing it, and the slice's own filter fields depend
    // on the override flag.
    if (pps.deblocking_filter_override_enabled_flag)
        slice.deblocking_filter_override_flag = bit(r);
    if (slice.deblocking_filter_override_flag) {
        slice.slice_deblocking_filter_disabled_flag = bit(r);
        if (!slice.slice_deblocking_filter_disabled_flag) {
            slice.slice_beta_offset_div2 = r.readSE();
            slice.slice_tc_offset_div2 = r.readSE();
        }
    } else {
        slice.slice_deblocking_filter_disabled_flag = pps.pps_deblocking_filter_disabled_flag;
    }
    // The flag is present only if some loop filter works on the slice. The SAO flags and the
    // deblocking state must therefore be settled before this line.
    if (pps.pps_loop_filter_across_slices_enabled_flag &&
        (slice.slice_sao_luma_flag || slice.slice_sao_chroma_flag || !slice.slice_deblocking_filter_disabled_flag))
        slice.slice_loop_filter_across_slices_enabled_flag = bit(r);
}

// num_entry_point_offsets, offset_len_minus1 and the entry point offsets.
bool readEntryPoints(SliceHeaderReading &h)
{
    H265BitReader &r = h.r;
    H265Slice &slice = h.slice;
    const H265PicParameterSet &pps = h.pps;
    if (!pps.tiles_enabled_flag && !pps.entropy_coding_sync_enabled_flag)
        return true;
    slice.num_entry_point_offsets = r.readUE();
    // At most one entry point per tile, per row of coding tree blocks, or per row of each tile column.
    const int64_t columns = int64_t(pps.num_tile_columns_minus1) + 1, rows = int64_t(pps.num_tile_rows_minus1) + 1;
    const int64_t height = h.sps.PicHeightInCtbsY;
    int64_t most = 0;
    // For a picture of 20 x 12 tree blocks the limit is 23 with two tile columns and row
    // synchronisation, 3 with 2 x 2 tiles alone, and 11 with row synchronisation alone. It is one
    // less than the number of parts because the first starts right after the header.
    if (pps.tiles_enabled_flag && pps.entropy_coding_sync_enabled_flag)
        most = columns * height - 1;
    else if (pps.tiles_enabled_flag)
        most = columns * rows - 1;
    else
        most = height - 1;
    // This test bounds the resize below by the picture's real layout. If the SPS has no derived
    // height, most can be negative, and it then counts as 0.
    if (r.failed() || int64_t(slice.num_entry_point_offsets) > (most > 0 ? most : 0))
        return false;
    if (slice.num_entry_point_offsets > 0) {
        slice.offset_len_minus1 = r.readUE();
        // offset_len_minus1 + 1 is the width of each offset, so it is checked before it is
        // narrowed to a byte.
        if (r.failed() || slice.offset_len_minus1 > L::MaxOffsetLenMinus1)
            return false;
        slice.entry_point_offset_minus1.resize(slice.num_entry_point_offsets);
        for (int i = 0; i < int(slice.num_entry_point_offsets); ++i)
            slice.entry_point_offset_minus1[i] = r.readBits(uint8_t(slice.offset_len_minus1 + 1));
    }
    return true;
}

// CurrRpsIdx, DeltaPocMsbCycleLt and the long-term values derived from the header's own fields.
void deriveHeaderValues(SliceHeaderReading &h)
{
    H265Slice &slice = h.slice;
    if (!h.shortTermRead)
        slice.CurrRpsIdx = uint8_t(h.numSets);
    const uint32_t n = slice.num_long_term_sps + slice.num_long_term_pics;
    for (int i = 0; i < int(n); ++i) {
        // The coded cycles are differences within each group, and the sum starts again at the
        // first explicitly coded picture. Cycles 1, 2, 1 with two SPS entries give 1, 3, 1.
        const bool restart = i == 0 || uint32_t(i) == slice.num_long_term_sps;
        slice.DeltaPocMsbCycleLt[i] = slice.delta_poc_msb_cycle_lt[i] + (restart ? 0 : slice.DeltaPocMsbCycleLt[i - 1]);
    }
    // Done for all slices, since the call in readInterPrediction happens only if the PPS allows
    // list modification. It must come before the own set is moved away.
    deriveLongTerm(slice, h.sps, h.setInUse());
}
} // namespace

// The steps run in the order of the syntax, and each stores what later ones depend on in h. On
// failure neither out nor sps has been changed.
bool parseSliceSegmentHeader(H265BitReader &r, H265Slice &out, const H265NalUnitHeader &header,
                             H265SeqParameterSet &sps, const H265PicParameterSet &pps)
{
    SliceHeaderReading h(r, header, sps, pps);
    if (!readSegmentAddress(h))
        return false;
    // A dependent segment carries only its address and entry points; by the standard the remaining
    // fields are those of the independent segment before it. They are not copied here and keep
    // their defaults in out.
    if (!h.slice.dependent_slice_segment_flag) {
        if (!readSliceType(h) || !readReferencePictures(h))
            return false;
        readSampleAdaptiveOffsetFlags(h);
        if (!readInterPrediction(h))
            return false;
        readQuantisationAndFilters(h);
    }
    if (!readEntryPoints(h))
        return false;
    deriveHeaderValues(h);
    // Some steps return without a status, so this is where an overrun in them is noticed.
    if (r.failed())
        return false;
    // Puts the slice's own set where CurrRpsIdx points, replacing that of an earlier slice. It
    // relies on the spare slot that readReferencePictureSets added to the SPS.
    if (h.hasOwnSet)
        sps.short_term_ref_pic_sets[int(h.numSets)] = std::move(h.ownSet);
    out = std::move(h.slice);
    return true;
}

// The smallest k for which 2^k is at least n: 0 for n = 0 and 1, 3 for 5, 8 for 240. The 64-bit
// shift keeps the comparison right for n above 2^31, where the result is 32.
uint8_t ceilLog2(uint32_t n)
{
    uint8_t k = 0;
    while (k < 32 && (uint64_t(1) << k) < n)
        ++k;
    return k;
}

TkCore::Size pictureSize(const H265SeqParameterSet &sps)
{
    // SubWidthC and SubHeightC of Table 6-1: 2 and 2 for 4:2:0, 2 and 1 for
    // 4:2:2, 1 and 1 for monochrome, 4:4:4 and separate planes.
    const bool planes = sps.chroma_format_idc == 0 || sps.chroma_format_idc == 3 || sps.separate_colour_plane_flag;
    const uint64_t subWidthC = planes ? 1 : 2;
    const uint64_t subHeightC = planes || sps.chroma_format_idc == 2 ? 1 : 2;
    // Summed in 64 bits, so large offsets cannot wrap and slip past the test below. In 4:2:0,
    // 1920x1088 with a bottom offset of 4 loses 2 * 4 = 8 rows and becomes 1920x1080.
    const uint64_t cutX = subWidthC * (uint64_t(sps.conf_win_left_offset) + sps.conf_win_right_offset);
    const uint64_t cutY = subHeightC * (uint64_t(sps.conf_win_top_offset) + sps.conf_win_bottom_offset);
    // A window that would leave no samples gives an empty size, which readPictureFormat takes as a
    // bad SPS.
    if (cutX >= sps.pic_width_in_luma_samples || cutY >= sps.pic_height_in_luma_samples)
        return TkCore::Size();
    return TkCore::Size(int32_t(sps.pic_width_in_luma_samples - cutX), int32_t(sps.pic_height_in_luma_samples - cutY));
}

} // namespace H265Bitstream

// Fills in the default lists, so an object is usable as it stands when the stream codes no scaling
// data, and prediction with delta 0 in readScalingListData can simply leave a list alone.
H265ScalingListData::H265ScalingListData()
{
    // Index 0 is for 16x16 and index 1 for 32x32. The stored 8 stands for a DC value of 16.
    scaling_list_dc_coef_minus8.resize(2);
    for (int i = 0; i < 2; ++i) {
        scaling_list_dc_coef_minus8[i].resize(6);
        for (int m = 0; m < 6; ++m)
            scaling_list_dc_coef_minus8[i][m] = 8;
    }
    ScalingList.resize(4);
    for (int s = 0; s < 4; ++s) {
        ScalingList[s].resize(6);
        for (int m = 0; m < 6; ++m) {
            // The 4x4 lists have 16 entries and are flat at 16; the other sizes start from the
            // 64-entry default tables.
            const int n = s == 0 ? 16 : 64;
            ScalingList[s][m].resize(unsigned(n));
            for (int i = 0; i < n; ++i)
                ScalingList[s][m][i] =
                    s == 0 ? 16 : (m < 3 ? H265Bitstream::DefaultIntra[i] : H265Bitstream::DefaultInter[i]);
        }
    }
}
