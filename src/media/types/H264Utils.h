#pragma once
// H.264 helpers: key-frame tests, bit readers and record parsers without
// state (safe on any thread), and the access-unit assembler used by the
// H.264 depacketizer.

#include "toolkit/core/Geometry.h"
#include "toolkit/core/Timeval.h"

#include <cstddef>
#include <cstdint>

class FrameBuffer;

namespace TkCore
{
class ByteBuffer;
}

namespace H264Utils
{

enum NalUnitType : uint8_t {
    NalSlice = 1,
    NalSliceDataPartitionA = 2,
    NalSliceDataPartitionB = 3,
    NalSliceDataPartitionC = 4,
    NalSliceIdr = 5,
    NalSei = 6,
    NalSps = 7,
    NalPps = 8,
    NalAccessUnitDelimiter = 9,
    NalEndOfSequence = 10,
    NalEndOfStream = 11,
    NalFillerData = 12,
    NalSpsExtension = 13,
    NalAuxiliarySlice = 19,
};

// A frame is key when a decoder can start from it: an SPS comes before an IDR
// slice. Units in front of the first slice (delimiters, SEI, parameter sets)
// are passed over; three- and four-byte start codes are accepted; the frame
// must begin with a start code.
bool isKeyFrame(const FrameBuffer &frame);
bool isKeyFrameData(const uint8_t *data, size_t size);

// Ranges the standard gives the SPS fields; a value outside makes a bad SPS.
namespace SpsLimits
{
constexpr uint32_t MaxSeqParameterSetId = 31;
constexpr uint32_t MaxChromaFormatIdc = 3;
constexpr uint32_t MaxBitDepthMinus8 = 6;
constexpr int32_t MinDeltaScale = -128;
constexpr int32_t MaxDeltaScale = 127;
constexpr uint32_t MaxLog2Minus4 = 12;
constexpr uint32_t MaxPicOrderCntType = 2;
// Offsets are 32-bit signed values other than the most negative one.
constexpr int32_t MinPicOrderCntOffset = -2147483647;
constexpr uint32_t MaxRefFramesInPicOrderCntCycle = 255;
// MaxDpbFrames of the largest level.
constexpr uint32_t MaxNumRefFrames = 16;
} // namespace SpsLimits

} // namespace H264Utils

// Syntax elements of a sequence parameter set, up to the crop offsets.
struct H264SeqParameterSet {
    uint8_t profile_idc = 0;
    uint8_t constraint_set0_flag = 0;
    uint8_t constraint_set1_flag = 0;
    uint8_t constraint_set2_flag = 0;
    uint8_t constraint_set3_flag = 0;
    uint8_t constraint_set4_flag = 0;
    uint8_t reserved_zero_3bits = 0;
    uint8_t level_idc = 0;
    uint32_t seq_parameter_set_id = 0;
    // Read only for the high profiles; chroma 4:2:0 when absent.
    uint32_t chroma_format_idc = 1;
    uint8_t separate_colour_plane_flag = 0;
    uint32_t bit_depth_luma_minus8 = 0;
    uint32_t bit_depth_chroma_minus8 = 0;
    uint8_t qpprime_y_zero_transform_bypass_flag = 0;
    uint8_t seq_scaling_matrix_present_flag = 0;
    uint8_t seq_scaling_list_present_flag[12] = {};
    uint32_t log2_max_frame_num_minus4 = 0;
    uint32_t pic_order_cnt_type = 0;
    uint32_t log2_max_pic_order_cnt_lsb_minus4 = 0;
    uint8_t delta_pic_order_always_zero_flag = 0;
    int32_t offset_for_non_ref_pic = 0;
    int32_t offset_for_top_to_bottom_field = 0;
    uint32_t num_ref_frames_in_pic_order_cnt_cycle = 0;
    int32_t offset_for_ref_frame = 0;
    uint32_t max_num_ref_frames = 0;
    uint8_t gaps_in_frame_num_value_allowed_flag = 0;
    uint32_t pic_width_in_mbs_minus1 = 0;
    uint32_t pic_height_in_map_units_minus1 = 0;
    uint8_t frame_mbs_only_flag = 0;
    uint8_t mb_adaptive_frame_field_flag = 0;
    uint8_t direct_8x8_inference_flag = 0;
    uint8_t frame_cropping_flag = 0;
    // Wider than a byte: large crops are legal (whole macroblock rows).
    uint32_t frame_crop_left_offset = 0;
    uint32_t frame_crop_right_offset = 0;
    uint32_t frame_crop_top_offset = 0;
    uint32_t frame_crop_bottom_offset = 0;
};

// RTP fragmentation-unit indicator and header (RFC 6184); S, E and R stay in place.
struct H264FuHeader {
    bool forbiddenBit = false;
    int32_t nri = 0;
    int32_t nalType = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t reserved = 0;
    int32_t fuType = 0;
};

enum H264SliceType : int32_t {
    H264SliceNone = 0,
    H264SliceP = 1,
    H264SliceB = 2,
    H264SliceI = 3,
    H264SliceSP = 4,
    H264SliceSI = 5,
};

namespace H264Utils
{

// An Exp-Golomb code whose value does not fit 32 bits reads as these, which no
// syntax element allows.
constexpr uint32_t UeTooLong = 0xFFFFFFFFu;
constexpr int32_t SeTooLong = INT32_MIN;

// Readers address bits from the first byte (the NAL header byte); bits past
// size read as zero, so no reader leaves the unit.
void parseFuHeader(const uint8_t *data, size_t size, H264FuHeader &header);
uint32_t readUE(const uint8_t *data, size_t size, uint32_t &position);
int32_t readSE(const uint8_t *data, size_t size, uint32_t &position);
uint32_t readBits(uint8_t count, const uint8_t *data, size_t size, uint32_t &position);
// Emulation-prevention bytes are removed before the fields are read. False
// for a bad SPS (a field outside its range; badField then names it), whose
// fields are not to be used.
bool parseSeqParameterSet(const uint8_t *data, size_t size, H264SeqParameterSet &sps, const char **badField = nullptr);
// Picture size in luma samples after cropping; 0x0 for an unusable SPS.
TkCore::Size pictureSize(const H264SeqParameterSet &sps);
bool isFirstSliceOfPicture(const uint8_t *data, size_t size, bool &first);
H264SliceType sliceType(uint32_t sliceType);
// SEI payload types by their number.
constexpr int SeiBufferingPeriod = 0;
constexpr int SeiRecoveryPoint = 6;
constexpr int SeiMasteringDisplayColour = 137;
constexpr int SeiContentLightLevel = 144;
constexpr int SeiAlternativeTransfer = 147;
constexpr int SeiPayloadTypeMax = 1 << 16;
// The type of an SEI unit's first message; -1 when the unit ends first.
int seiPayloadType(const uint8_t *nal, size_t size);
// Messages an encoder sends as a matter of course, which no decoder needs.
bool isOrdinarySeiPayload(int type);
// Copies data without emulation-prevention bytes into out (room for size
// bytes); returns the number of bytes written.
size_t removeEmulationPrevention(const uint8_t *data, size_t size, uint8_t *out);

} // namespace H264Utils

class H264NalUnitMetaInfos
{
public:
    H264NalUnitMetaInfos() = default;
    H264NalUnitMetaInfos(const H264NalUnitMetaInfos &) = default;
    H264NalUnitMetaInfos &operator=(const H264NalUnitMetaInfos &) = default;
    virtual ~H264NalUnitMetaInfos() = default;

    void setPresentationTime(const TkCore::Timeval &time) { presentationTime = time; }
    void setMetadataTime(const TkCore::Timeval &time) { metadataTime = time; }

    TkCore::Timeval presentationTime;
    TkCore::Timeval metadataTime;
};

// Rebuilds whole Annex B pictures from NAL units: decides where a picture
// ends, keeps the last SPS, PPS and SEI and puts them in front of the
// pictures that need them, and reads the picture size from the SPS.
class H264RepackFrame
{
public:
    // Units and stored parameter sets above these sizes are refused.
    static constexpr uint32_t MaxParameterSetSize = 255;
    static constexpr uint32_t MaxFrameBytes = 64u * 1024 * 1024;
    enum Option : int32_t { OptionParameterSetsBeforeSlices = 0x1 };

    H264RepackFrame();
    H264RepackFrame(const H264RepackFrame &) = delete;
    H264RepackFrame &operator=(const H264RepackFrame &) = delete;
    virtual ~H264RepackFrame();

    void setOptions(int32_t options) { m_options = options; }
    int32_t options() const { return m_options; }

    void pushNalUnit(const uint8_t *nal, uint32_t length, const H264NalUnitMetaInfos &infos);
    void appendNalUnit(const uint8_t *nal, uint32_t length, bool withParameterSets, const H264NalUnitMetaInfos &infos);
    void openFrame(const H264NalUnitMetaInfos &infos);
    void closeFrame(bool close);
    // The access unit ended: the picture in progress, if one began, is complete.
    void endPicture();

    bool hasFrame() const { return m_completed != nullptr; }
    // The caller owns the result; null when there is no frame at all.
    TkCore::ByteBuffer *takeFrame();
    TkCore::Timeval presentationTime() const;
    TkCore::Timeval metadataTime() const;
    TkCore::Size size() const { return m_size; }
    uint32_t maxFrameSize() const { return m_maxFrameSize; }
    bool pictureInProgress() const { return m_pictureInProgress; }
    bool parameterSetsChanged() const { return m_parameterSetsChanged; }

private:
    void appendUnit(const uint8_t *bytes, uint32_t length);
    void closeCurrentPicture();

    int32_t m_options = 0;
    uint8_t m_sps[256] = {};
    int32_t m_spsSize = 0;
    uint8_t m_pps[256] = {};
    int32_t m_ppsSize = 0;
    uint8_t m_sei[256] = {};
    int32_t m_seiSize = 0;
    bool m_parameterSetsChanged = false;
    bool m_pictureInProgress = false;
    uint32_t m_maxFrameSize = 0;
    H264NalUnitMetaInfos m_currentTimes;
    TkCore::ByteBuffer *m_current = nullptr;
    H264NalUnitMetaInfos m_completedTimes;
    TkCore::ByteBuffer *m_completed = nullptr;
    TkCore::Size m_size;
    // A unit that would pass MaxFrameBytes is dropped with the rest of its picture.
    bool m_overflowLogged = false;
    // One line per run of bad SPS units, not one per key frame.
    bool m_badSpsLogged = false;
};
