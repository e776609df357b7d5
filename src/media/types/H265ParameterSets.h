/*
 * Holds the range limits and plain records that carry a parsed H.265 stream from the bit parsers
 * to the code that derives picture order counts and picture sizes. Data builds up from parameter
 * set to slice: the SPS gives the field widths and candidate reference sets a slice header is read
 * with, and the PPS gives the switches that decide which slice elements are present. Members start
 * at fixed defaults, so a record can be copied or read before a unit has been parsed. Lists that
 * share an index describe the same item and must be resized together.
 */
#pragma once
// Records of the H.265 syntax structures that the stream parses: parameter
// sets, reference picture sets, scaling lists and slice segment headers.
// Fields carry the standard's syntax element names, derived fields its
// variable names. Records are plain values that own their lists.

#include "toolkit/core/Vector.h"

#include <cstdint>

// Ranges the standard gives the counts and sizes that size lists, index
// tables or drive shifts. A unit outside them is dropped.
namespace H265Limits
{
// The three-bit field can also code 7, so the range needs a check of its own; the limit allows
// seven temporal sub-layers.
constexpr uint32_t MaxSubLayersMinus1 = 6;
constexpr uint32_t MaxVpsId = 15;
constexpr uint32_t MaxSpsId = 15;
constexpr uint32_t MaxPpsId = 63;
// The six-bit field can also hold 63, which the standard reserves.
constexpr uint32_t MaxLayerId = 62;
// Bounds the outer list of layer_id_included_flag, which has one row of layer flags per layer set.
constexpr uint32_t MaxNumLayerSetsMinus1 = 1023;
constexpr uint32_t MaxChromaFormatIdc = 3;
// Gives sample depths of 8 to 16 bits.
constexpr uint32_t MaxBitDepthMinus8 = 8;
// With 4 added, the low part of the order count has at most 16 bits, so the shift in
// computePictureOrderCount gives no more than 1 << 16 = 65536.
constexpr uint32_t MaxLog2MaxPicOrderCntLsbMinus4 = 12;
// Coding tree blocks of 16 to 64 luma samples, coding blocks from 8.
constexpr uint32_t MinCtbLog2SizeY = 4;
constexpr uint32_t MaxCtbLog2SizeY = 6;
constexpr uint32_t MaxTransformLog2Size = 5;
// Largest width or height the highest level allows: Sqrt(MaxLumaPs x 8).
constexpr uint32_t MaxPictureDimension = 16888;
// Counts the sets an SPS lists itself. The slice's own set comes on top, so the list can reach 65
// entries, and its last index, 64, still fits the uint8_t CurrRpsIdx.
constexpr uint32_t MaxShortTermRefPicSets = 64;
// MaxDpbSize: no set holds more pictures than the buffer.
constexpr uint32_t MaxDpbPics = 16;
// One coded step spans at most 32768 pictures; 16 such steps add up to 524288, far inside an
// int32_t.
constexpr uint32_t MaxDeltaPocMinus1 = 32767;
constexpr uint32_t MaxAbsDeltaRpsMinus1 = 32767;
constexpr uint32_t MaxLongTermRefPicsSps = 32;
constexpr uint32_t MaxLongTermPics = 32;
constexpr uint32_t MaxRefIdxActiveMinus1 = 14;
constexpr uint32_t MaxSliceType = 2;
// An entry point offset is at most 32 bits wide, so it fits the uint32_t list that stores it.
constexpr uint32_t MaxOffsetLenMinus1 = 31;
// Coefficients are summed modulo 256, so a signed byte of delta reaches every value from every
// other: 250 with a delta of 10 becomes 4.
constexpr int32_t MinScalingListDelta = -128;
constexpr int32_t MaxScalingListDelta = 127;
// With 8 added, the DC value runs from 1 to 255 and so is never 0.
constexpr int32_t MinScalingListDcMinus8 = -7;
constexpr int32_t MaxScalingListDcMinus8 = 247;
} // namespace H265Limits

// The general_ fields describe the whole stream, that is its highest sub-layer. The sub_layer_
// lists are parallel and indexed by sub-layer, for the lower ones.
struct H265ProfileTierLevel {
    uint8_t general_profile_space = 0;
    uint8_t general_tier_flag = 0;
    uint8_t general_profile_idc = 0;
    // Entry j declares conformance to profile j, so a stream may be decodable by a profile other
    // than its general_profile_idc.
    uint8_t general_profile_compatibility_flag[32] = {};
    uint8_t general_progressive_source_flag = 0;
    uint8_t general_interlaced_source_flag = 0;
    uint8_t general_non_packed_constraint_flag = 0;
    uint8_t general_frame_only_constraint_flag = 0;
    uint8_t general_max_12bit_constraint_flag = 0;
    uint8_t general_max_10bit_constraint_flag = 0;
    uint8_t general_max_8bit_constraint_flag = 0;
    uint8_t general_max_422chroma_constraint_flag = 0;
    uint8_t general_max_420chroma_constraint_flag = 0;
    uint8_t general_max_monochrome_constraint_flag = 0;
    uint8_t general_intra_constraint_flag = 0;
    uint8_t general_one_picture_only_constraint_flag = 0;
    uint8_t general_lower_bit_rate_constraint_flag = 0;
    uint8_t general_max_14bit_constraint_flag = 0;
    uint8_t general_inbld_flag = 0;
    // Thirty times the level number: level 4.1 is stored as 123.
    uint8_t general_level_idc = 0;
    // Entry i of this list and the next tells whether sub-layer i codes its own profile or level;
    // test it before relying on the matching entries below.
    TkCore::Vector<uint8_t> sub_layer_profile_present_flag;
    TkCore::Vector<uint8_t> sub_layer_level_present_flag;
    TkCore::Vector<uint8_t> sub_layer_profile_space;
    TkCore::Vector<uint8_t> sub_layer_tier_flag;
    TkCore::Vector<uint8_t> sub_layer_profile_idc;
    TkCore::Vector<TkCore::Vector<uint8_t>> sub_layer_profile_compatibility_flag;
    TkCore::Vector<uint8_t> sub_layer_progressive_source_flag;
    TkCore::Vector<uint8_t> sub_layer_interlaced_source_flag;
    TkCore::Vector<uint8_t> sub_layer_non_packed_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_frame_only_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_max_12bit_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_max_10bit_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_max_8bit_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_max_422chroma_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_max_420chroma_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_max_monochrome_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_intra_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_one_picture_only_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_lower_bit_rate_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_max_14bit_constraint_flag;
    TkCore::Vector<uint8_t> sub_layer_inbld_flag;
    TkCore::Vector<uint8_t> sub_layer_level_idc;
};

// Parallel lists with one entry per coded picture buffer specification, cpb_cnt_minus1 + 1 of them
// for the sub-layer. The du lists apply to decoding units and belong to sub-picture operation
// only.
struct H265SubLayerHrdParameters {
    TkCore::Vector<uint32_t> bit_rate_value_minus1;
    TkCore::Vector<uint32_t> cpb_size_value_minus1;
    TkCore::Vector<uint32_t> cpb_size_du_value_minus1;
    TkCore::Vector<uint32_t> bit_rate_du_value_minus1;
    TkCore::Vector<uint8_t> cbr_flag;
};

// Held for completeness; no parser fills it.
struct H265HrdParameters {
    uint8_t nal_hrd_parameters_present_flag = 0;
    uint8_t vcl_hrd_parameters_present_flag = 0;
    uint8_t sub_pic_hrd_params_present_flag = 0;
    uint8_t tick_divisor_minus2 = 0;
    uint8_t du_cpb_removal_delay_increment_length_minus1 = 0;
    uint8_t sub_pic_cpb_params_in_pic_timing_sei_flag = 0;
    uint8_t dpb_output_delay_du_length_minus1 = 0;
    // Shift applied on top of a fixed 6 for bit rates: a bit_rate_value_minus1 of 15624 with scale
    // 0 means 15625 << 6 = 1000000 bits per second.
    uint8_t bit_rate_scale = 0;
    uint8_t cpb_size_scale = 0;
    uint8_t cpb_size_du_scale = 0;
    uint8_t initial_cpb_removal_delay_length_minus1 = 0;
    uint8_t au_cpb_removal_delay_length_minus1 = 0;
    uint8_t dpb_output_delay_length_minus1 = 0;
    // From here on the lists are indexed by temporal sub-layer.
    TkCore::Vector<uint8_t> fixed_pic_rate_general_flag;
    TkCore::Vector<uint8_t> fixed_pic_rate_within_cvs_flag;
    TkCore::Vector<uint32_t> elemental_duration_in_tc_minus1;
    TkCore::Vector<uint8_t> low_delay_hrd_flag;
    TkCore::Vector<uint32_t> cpb_cnt_minus1;
    TkCore::Vector<H265SubLayerHrdParameters> nal_sub_layer_hrd_parameters;
    TkCore::Vector<H265SubLayerHrdParameters> vcl_sub_layer_hrd_parameters;
};

// Holds a set twice: as coded, in the lower-case fields, and as derived, in the capitalised ones.
// Only the derived fields are meaningful for both explicit and inter-predicted sets, so users such
// as computePictureOrderCount read those. S0 lists pictures before the current one in output
// order, S1 those after it.
struct H265ShortTermRefPicSet {
    uint8_t inter_ref_pic_set_prediction_flag = 0;
    // Counts back from the set being coded: 0 selects the set just before it.
    uint32_t delta_idx_minus1 = 0;
    // Sign and magnitude form one shift of the reference set's deltas: sign 1 with
    // abs_delta_rps_minus1 of 0 is a shift of -1.
    uint8_t delta_rps_sign = 0;
    uint32_t abs_delta_rps_minus1 = 0;
    // Inter-predicted sets only; a use_delta_flag that is not coded is 1.
    TkCore::Vector<uint8_t> used_by_curr_pic_flag;
    TkCore::Vector<uint8_t> use_delta_flag;
    uint32_t num_negative_pics = 0;
    uint32_t num_positive_pics = 0;
    // Each entry is the distance from the previous one, less 1. Values 0 and 1 give DeltaPocS0 of
    // -1 and then -1 - 2 = -3.
    TkCore::Vector<int32_t> delta_poc_s0_minus1;
    TkCore::Vector<uint8_t> used_by_curr_pic_s0_flag;
    TkCore::Vector<int32_t> delta_poc_s1_minus1;
    TkCore::Vector<uint8_t> used_by_curr_pic_s1_flag;
    uint32_t RefRpsIdx = 0;
    uint32_t NumNegativePics = 0;
    TkCore::Vector<int32_t> DeltaPocS0;
    // An entry of 0 marks a picture that is only kept for later pictures; it ends up in PocStFoll.
    TkCore::Vector<int32_t> UsedByCurrPicS0;
    uint32_t NumPositivePics = 0;
    TkCore::Vector<int32_t> DeltaPocS1;
    TkCore::Vector<int32_t> UsedByCurrPicS1;
    // Sum of NumNegativePics and NumPositivePics. A set predicted from this one codes one flag
    // pair for each of these plus one more, so a wrong sum would shift the bits read after it.
    uint32_t NumDeltaPocs = 0;
};

// The outer list index is the transform size and the next the matrix; delta and coefficient lists
// add a third level for the position.
struct H265ScalingListData {
    // The standard's default lists (flat 16 for 4x4, Table 7-6 for the larger
    // sizes) and DC values 8 + 8.
    H265ScalingListData();

    // A flag of 0 means the list is copied from a reference list, or from the defaults when the
    // matrix delta is 0, and has no coded deltas.
    TkCore::Vector<TkCore::Vector<uint8_t>> scaling_list_pred_mode_flag;
    TkCore::Vector<TkCore::Vector<uint32_t>> scaling_list_pred_matrix_id_delta;
    TkCore::Vector<TkCore::Vector<int32_t>> scaling_list_dc_coef_minus8;
    TkCore::Vector<TkCore::Vector<TkCore::Vector<int32_t>>> scaling_list_delta_coef;
    TkCore::Vector<TkCore::Vector<TkCore::Vector<int32_t>>> ScalingList;
};

struct H265VideoParameterSet {
    uint8_t vps_video_parameter_set_id = 0;
    uint8_t vps_base_layer_internal_flag = 0;
    uint8_t vps_base_layer_available_flag = 0;
    uint8_t vps_max_layers_minus1 = 0;
    uint8_t vps_max_sub_layers_minus1 = 0;
    uint8_t vps_temporal_id_nesting_flag = 0;
    H265ProfileTierLevel profile_tier_level;
    uint8_t vps_sub_layer_ordering_info_present_flag = 0;
    // These three lists are indexed by sub-layer. With the present flag at 0 only one set of
    // values is coded, and it applies to all sub-layers.
    TkCore::Vector<uint32_t> vps_max_dec_pic_buffering_minus1;
    TkCore::Vector<uint32_t> vps_max_num_reorder_pics;
    // 0 means no latency limit; other values are the limit plus 1.
    TkCore::Vector<uint32_t> vps_max_latency_increase_plus1;
    uint8_t vps_max_layer_id = 0;
    uint32_t vps_num_layer_sets_minus1 = 0;
    // Entry [i][j] tells whether layer j belongs to layer set i. Set 0 is not coded, as it is the
    // base layer alone.
    TkCore::Vector<TkCore::Vector<uint8_t>> layer_id_included_flag;
    uint8_t vps_timing_info_present_flag = 0;
    // Picture timing is a fraction: 1001 units in a time scale of 60000 make 59.94 ticks per
    // second.
    uint32_t vps_num_units_in_tick = 0;
    uint32_t vps_time_scale = 0;
    uint8_t vps_poc_proportional_to_timing_flag = 0;
    uint32_t vps_num_ticks_poc_diff_one_minus1 = 0;
    uint32_t vps_num_hrd_parameters = 0;
    TkCore::Vector<uint32_t> hrd_layer_set_idx;
    TkCore::Vector<uint8_t> cprms_present_flag;
    TkCore::Vector<H265HrdParameters> hrd_parameters;
};

// Slice headers are read against this record, so it must be the SPS their PPS refers to. Replacing
// it also replaces the reference sets that earlier slices index through CurrRpsIdx.
struct H265SeqParameterSet {
    // One default short-term set: the slot for a set that a slice codes itself.
    H265SeqParameterSet() { short_term_ref_pic_sets.resize(1); }

    uint8_t sps_video_parameter_set_id = 0;
    uint8_t sps_max_sub_layers_minus1 = 0;
    uint8_t sps_temporal_id_nesting_flag = 0;
    H265ProfileTierLevel profile_tier_level;
    uint32_t sps_seq_parameter_set_id = 0;
    uint32_t chroma_format_idc = 0;
    // Coded only for chroma_format_idc 3; when set, the three planes are coded apart and each
    // slice carries a colour_plane_id.
    uint8_t separate_colour_plane_flag = 0;
    uint32_t pic_width_in_luma_samples = 0;
    uint32_t pic_height_in_luma_samples = 0;
    uint8_t conformance_window_flag = 0;
    // Window offsets count chroma units, not luma samples. In 4:2:0 a bottom offset of 4 removes 8
    // rows, turning a coded height of 1088 into 1080.
    uint32_t conf_win_left_offset = 0;
    uint32_t conf_win_right_offset = 0;
    uint32_t conf_win_top_offset = 0;
    uint32_t conf_win_bottom_offset = 0;
    uint32_t bit_depth_luma_minus8 = 0;
    uint32_t bit_depth_chroma_minus8 = 0;
    uint32_t log2_max_pic_order_cnt_lsb_minus4 = 0;
    uint8_t sps_sub_layer_ordering_info_present_flag = 0;
    TkCore::Vector<uint32_t> sps_max_dec_pic_buffering_minus1;
    TkCore::Vector<uint32_t> sps_max_num_reorder_pics;
    TkCore::Vector<uint32_t> sps_max_latency_increase_plus1;
    uint32_t log2_min_luma_coding_block_size_minus3 = 0;
    // Added to the minimum size to get the tree block: a minimum of 0 + 3 and a difference of 3
    // give CtbLog2SizeY 6, hence 64 samples.
    uint32_t log2_diff_max_min_luma_coding_block_size = 0;
    uint32_t log2_min_luma_transform_block_size_minus2 = 0;
    uint32_t log2_diff_max_min_luma_transform_block_size = 0;
    uint32_t max_transform_hierarchy_depth_inter = 0;
    uint32_t max_transform_hierarchy_depth_intra = 0;
    uint8_t scaling_list_enabled_flag = 0;
    // 0 while scaling lists are enabled selects the default lists, not flat scaling.
    uint8_t sps_scaling_list_data_present_flag = 0;
    H265ScalingListData scaling_list_data;
    uint8_t amp_enabled_flag = 0;
    uint8_t sample_adaptive_offset_enabled_flag = 0;
    uint8_t pcm_enabled_flag = 0;
    uint8_t pcm_sample_bit_depth_luma_minus1 = 0;
    uint8_t pcm_sample_bit_depth_chroma_minus1 = 0;
    uint32_t log2_min_pcm_luma_coding_block_size_minus3 = 0;
    uint32_t log2_diff_max_min_pcm_luma_coding_block_size = 0;
    uint8_t pcm_loop_filter_disabled_flag = 0;
    uint32_t num_short_term_ref_pic_sets = 0;
    // num_short_term_ref_pic_sets + 1 entries: the last is the slice's own set.
    TkCore::Vector<H265ShortTermRefPicSet> short_term_ref_pic_sets;
    uint8_t long_term_ref_pics_present_flag = 0;
    uint32_t num_long_term_ref_pics_sps = 0;
    // Candidates a slice can pick through lt_idx_sps instead of coding the low bits itself; both
    // lists have num_long_term_ref_pics_sps entries.
    TkCore::Vector<uint32_t> lt_ref_pic_poc_lsb_sps;
    TkCore::Vector<uint8_t> used_by_curr_pic_lt_sps_flag;
    uint8_t sps_temporal_mvp_enabled_flag = 0;
    uint8_t strong_intra_smoothing_enabled_flag = 0;
    // Derived at the end of every parse; 0 before the first.
    int32_t MinCbLog2SizeY = 0;
    int32_t CtbLog2SizeY = 0;
    int32_t MinCbSizeY = 0;
    int32_t CtbSizeY = 0;
    int32_t PicWidthInMinCbsY = 0;
    // Partial blocks at the right and bottom edges count as whole ones: 1920x1080 with 64-sample
    // blocks is 30 by 17, so PicSizeInCtbsY is 510.
    int32_t PicWidthInCtbsY = 0;
    int32_t PicHeightInMinCbsY = 0;
    int32_t PicHeightInCtbsY = 0;
    int32_t PicSizeInMinCbsY = 0;
    int32_t PicSizeInCtbsY = 0;
    // Even the largest dimensions allowed, 16888 x 16888 = 285204544, fit an int32_t.
    int32_t PicSizeInSamplesY = 0;
};

// Several flags here decide whether an element exists in the slice header at all. Reading a slice
// with the wrong PPS therefore misplaces every bit after the first difference.
struct H265PicParameterSet {
    uint32_t pps_pic_parameter_set_id = 0;
    uint32_t pps_seq_parameter_set_id = 0;
    uint8_t dependent_slice_segments_enabled_flag = 0;
    uint8_t output_flag_present_flag = 0;
    uint8_t num_extra_slice_header_bits = 0;
    uint8_t sign_data_hiding_enabled_flag = 0;
    uint8_t cabac_init_present_flag = 0;
    // Used by a slice whose num_ref_idx_active_override_flag is 0.
    uint32_t num_ref_idx_l0_default_active_minus1 = 0;
    uint32_t num_ref_idx_l1_default_active_minus1 = 0;
    // Signed, since the initial QP can lie below 26: -2 here and a slice_qp_delta of 3 give 26 - 2
    // + 3 = 27.
    int32_t init_qp_minus26 = 0;
    uint8_t constrained_intra_pred_flag = 0;
    uint8_t transform_skip_enabled_flag = 0;
    uint8_t cu_qp_delta_enabled_flag = 0;
    uint32_t diff_cu_qp_delta_depth = 0;
    int32_t pps_cb_qp_offset = 0;
    int32_t pps_cr_qp_offset = 0;
    uint8_t pps_slice_chroma_qp_offsets_present_flag = 0;
    uint8_t weighted_pred_flag = 0;
    uint8_t weighted_bipred_flag = 0;
    uint8_t transquant_bypass_enabled_flag = 0;
    uint8_t tiles_enabled_flag = 0;
    uint8_t entropy_coding_sync_enabled_flag = 0;
    uint32_t num_tile_columns_minus1 = 0;
    uint32_t num_tile_rows_minus1 = 0;
    // Starts at 1, the value the standard infers without tiles; the two lists below are coded only
    // when it is 0.
    uint8_t uniform_spacing_flag = 1;
    // The last column is not listed and takes what remains: in a picture 30 blocks wide, entries 9
    // and 9 make columns of 10, 10 and 10.
    TkCore::Vector<uint32_t> column_width_minus1;
    TkCore::Vector<uint32_t> row_height_minus1;
    uint8_t loop_filter_across_tiles_enabled_flag = 1;
    uint8_t pps_loop_filter_across_slices_enabled_flag = 0;
    uint8_t deblocking_filter_control_present_flag = 0;
    uint8_t deblocking_filter_override_enabled_flag = 0;
    uint8_t pps_deblocking_filter_disabled_flag = 0;
    // Stored halved, like the tc offset: a value of -3 stands for an offset of -6.
    int32_t pps_beta_offset_div2 = 0;
    int32_t pps_tc_offset_div2 = 0;
    uint8_t pps_scaling_list_data_present_flag = 0;
    H265ScalingListData scaling_list_data;
    uint8_t lists_modification_present_flag = 0;
    uint32_t log2_parallel_merge_level_minus2 = 0;
    uint8_t slice_segment_header_extension_present_flag = 0;
};

// One slice segment header. The syntax fields come first, followed by the derived reference
// picture values that computePictureOrderCount uses.
struct H265Slice {
    uint8_t first_slice_segment_in_pic_flag = 0;
    uint8_t no_output_of_prior_pics_flag = 0;
    uint32_t slice_pic_parameter_set_id = 0;
    uint8_t dependent_slice_segment_flag = 0;
    // Counted in coding tree blocks; it stays 0 for the first segment of a picture, which does not
    // code it.
    uint32_t slice_segment_address = 0;
    // 0 B, 1 P, 2 I; 3 when no type was read.
    uint32_t slice_type = 3;
    // 1 is the inferred value when the PPS has no output flag in its slice headers.
    uint8_t pic_output_flag = 1;
    uint8_t colour_plane_id = 0;
    uint32_t slice_pic_order_cnt_lsb = 0;
    uint8_t short_term_ref_pic_set_sps_flag = 0;
    uint8_t short_term_ref_pic_set_idx = 0;
    uint32_t num_long_term_sps = 0;
    uint32_t num_long_term_pics = 0;
    // Covers the first num_long_term_sps long-term pictures, taken from the SPS candidates; the
    // num_long_term_pics after them code their own low bits in poc_lsb_lt.
    TkCore::Vector<uint32_t> lt_idx_sps;
    TkCore::Vector<uint32_t> poc_lsb_lt;
    TkCore::Vector<uint8_t> used_by_curr_pic_lt_flag;
    TkCore::Vector<uint8_t> delta_poc_msb_present_flag;
    // Coded as differences between neighbouring entries. DeltaPocMsbCycleLt holds the running
    // sums, which restart at the first picture not taken from the SPS: 1 and 2 become 1 and 3.
    TkCore::Vector<uint32_t> delta_poc_msb_cycle_lt;
    uint8_t slice_temporal_mvp_enabled_flag = 0;
    uint8_t slice_sao_luma_flag = 0;
    uint8_t slice_sao_chroma_flag = 0;
    uint8_t num_ref_idx_active_override_flag = 0;
    uint32_t num_ref_idx_l0_active_minus1 = 0;
    uint32_t num_ref_idx_l1_active_minus1 = 0;
    uint8_t mvd_l1_zero_flag = 0;
    uint8_t cabac_init_flag = 0;
    uint8_t collocated_from_l0_flag = 0;
    uint32_t collocated_ref_idx = 0;
    // A value of 2 leaves 5 - 2 = 3 merge candidates.
    uint32_t five_minus_max_num_merge_cand = 0;
    int32_t slice_qp_delta = 0;
    int32_t slice_cb_qp_offset = 0;
    int32_t slice_cr_qp_offset = 0;
    int32_t slice_act_y_qp_offset = 0;
    int32_t slice_act_cb_qp_offset = 0;
    int32_t slice_act_cr_qp_offset = 0;
    uint8_t deblocking_filter_override_flag = 0;
    uint8_t slice_deblocking_filter_disabled_flag = 0;
    int32_t slice_beta_offset_div2 = 0;
    int32_t slice_tc_offset_div2 = 0;
    uint32_t slice_loop_filter_across_slices_enabled_flag = 0;
    uint32_t num_entry_point_offsets = 0;
    uint32_t offset_len_minus1 = 0;
    TkCore::Vector<uint32_t> entry_point_offset_minus1;
    uint32_t slice_segment_header_extension_length = 0;
    TkCore::Vector<uint8_t> slice_segment_header_extension_data_byte;
    // Index of the set in use: the coded index, or num_short_term_ref_pic_sets when the slice
    // codes its own set in the spare last slot.
    uint8_t CurrRpsIdx = 0;
    uint32_t NumPicTotalCurr = 0;
    TkCore::Vector<uint32_t> PocLsbLt;
    TkCore::Vector<uint32_t> UsedByCurrPicLt;
    TkCore::Vector<uint32_t> DeltaPocMsbCycleLt;
    int64_t shortTermRefPicSetBits = 0;
    int64_t longTermRefPicSetBits = 0;
};
