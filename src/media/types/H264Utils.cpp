/*
 * Reads H.264 NAL units and regroups them into whole frames. The H264Utils functions detect key
 * frames, read bit fields and turn a sequence parameter set into a picture size. H264RepackFrame
 * takes units one at a time through pushNalUnit, collects them behind start codes in m_current and
 * moves a finished picture to m_completed. A picture ends at a delimiter, at the first slice of
 * the next one, at a unit that cannot belong to it, or through endPicture. There is one completed
 * slot, so a frame has to be taken before the next one is finished.
 */
#include "media/types/H264Utils.h"

#include "media/types/AnnexB.h"
#include "media/types/FrameBuffer.h"

namespace H264Utils
{

bool isKeyFrame(const FrameBuffer &frame)
{
    if (frame.size() <= 0)
        return false;
    return isKeyFrameData(frame.data(), size_t(frame.size()));
}

bool isKeyFrameData(const uint8_t *data, size_t size)
{
    // An IDR slice counts as a key frame when an SPS came before it in the same data, since a
    // decoder starting here needs those parameters. The first slice met decides: SPS, PPS, IDR
    // gives Key, while an IDR without an SPS or another slice type in front gives NotKey.
    bool sawSps = false;
    return AnnexB::isKeyFrameWalk(data, size, 1, [&sawSps](const uint8_t *header) {
        switch (header[0] & 0x1F) {
        case NalSlice:
        case NalSliceDataPartitionA:
        case NalSliceDataPartitionB:
        case NalSliceDataPartitionC:
            return AnnexB::Verdict::NotKey;
        case NalSliceIdr:
            return sawSps ? AnnexB::Verdict::Key : AnnexB::Verdict::NotKey;
        case NalSps:
            sawSps = true;
            return AnnexB::Verdict::Next;
        default:
            return AnnexB::Verdict::Next;
        }
    });
}

} // namespace H264Utils

#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace H264Utils
{

namespace
{

// Written in front of each unit of a frame; its size also counts towards the frame limit in
// appendUnit.
constexpr uint8_t StartCode[4] = {0, 0, 0, 1};

// Position 0 is the highest bit of the first byte; position 10 is byte 1 shifted right by 5. Past
// the end, or with null data, the bit is 0, so the readers built on this need no bounds check of
// their own.
inline uint32_t bitAt(const uint8_t *data, size_t size, uint32_t position)
{
    const size_t byte = position / 8;
    if (!data || byte >= size)
        return 0;
    return (data[byte] >> (7 - position % 8)) & 1;
}

// Decides whether parseRbsp reads the chroma format, bit depth and scaling fields. SPS fields
// carry no tags, so the answer shifts everything behind them.
bool isHighProfile(uint8_t profile)
{
    switch (profile) {
    case 100:
    case 110:
    case 122:
    case 244:
    case 44:
    case 83:
    case 86:
    case 118:
        return true;
    default:
        return false;
    }
}

// Scaling lists carry nothing we need; they are walked to reach the later
// fields. False when a delta is out of range.
bool skipScalingList(const uint8_t *data, size_t size, uint32_t &pos, int count)
{
    // Each delta changes the running scale, and a scale of 0 ends the coded part. From 8, a delta
    // of -8 gives (8 - 8 + 256) % 256 = 0, and the remaining entries then take no bits.
    int32_t last = 8;
    int32_t next = 8;
    for (int j = 0; j < count; ++j) {
        if (next != 0) {
            const int32_t delta = readSE(data, size, pos);
            if (delta < SpsLimits::MinDeltaScale || delta > SpsLimits::MaxDeltaScale)
                return false;
            next = (last + delta + 256) % 256;
        }
        last = next == 0 ? last : next;
    }
    return true;
}

// Bits left to read; a reader that ran past the end stops walking loops.
inline bool exhausted(size_t size, uint32_t pos)
{
    // With 4 bytes, position 31 still lies inside and position 32 does not.
    return size_t(pos) / 8 >= size;
}

} // namespace

size_t removeEmulationPrevention(const uint8_t *data, size_t size, uint8_t *out)
{
    // An encoder puts a 3 behind two zero bytes so that no start code appears inside a unit.
    // Dropping it turns 00 00 03 01 into 00 00 01. The output can be as long as the input, so out
    // needs room for size bytes; the return value is the length written.
    size_t n = 0;
    int zeros = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        if (zeros >= 2 && b == 3) {
            // The run restarts behind a dropped byte, so in 00 00 03 03 the second 3 is kept as
            // data.
            zeros = 0;
            continue;
        }
        zeros = b == 0 ? zeros + 1 : 0;
        out[n++] = b;
    }
    return n;
}

void parseFuHeader(const uint8_t *data, size_t size, H264FuHeader &header)
{
    // Fewer than two bytes leave the header as the caller passed it.
    if (!data || size < 2)
        return;
    // The first byte is laid out like an ordinary NAL header; the second holds the start and end
    // marks and the type of the fragmented unit. 7C 85 gives nalType 28, start set, end clear and
    // fuType 5.
    header.forbiddenBit = (data[0] & 0x80) != 0;
    header.nri = (data[0] >> 5) & 0x03;
    header.nalType = data[0] & 0x1F;
    header.start = data[1] & 0x80;
    header.end = data[1] & 0x40;
    header.reserved = data[1] & 0x20;
    header.fuType = data[1] & 0x1F;
}

// Reads the highest bit first and advances position by count even past the end, where the bits are
// 0. With a count above 32 the first bits would be shifted out.
uint32_t readBits(uint8_t count, const uint8_t *data, size_t size, uint32_t &position)
{
    uint32_t value = 0;
    for (uint8_t i = 0; i < count; ++i)
        value = (value << 1) | bitAt(data, size, position++);
    return value;
}

// Reads an unsigned Exp-Golomb code: n zeros, a one, then n more bits, worth 2^n - 1 plus those
// bits. 00101 has two zeros and the rest 01, so it gives 4 - 1 + 1 = 4. If the data ends among the
// zeros the result is 0; a run of more than 32 zeros gives UeTooLong, which the callers' range
// checks are there to refuse.
uint32_t readUE(const uint8_t *data, size_t size, uint32_t &position)
{
    uint32_t zeros = 0;
    // Past the end every bit is 0: stop counting there.
    while (bitAt(data, size, position) == 0) {
        if (exhausted(size, position) || zeros >= 32) {
            position += 1;
            return zeros >= 32 ? UeTooLong : 0;
        }
        ++zeros;
        ++position;
    }
    ++position;
    const uint64_t rest =
        zeros == 32 ? (uint64_t(readBits(16, data, size, position)) << 16) | readBits(16, data, size, position)
                    : readBits(uint8_t(zeros), data, size, position);
    // Wrapping would turn a code too long for 32 bits into a small, plausible value.
    return uint32_t(std::min<uint64_t>((uint64_t(1) << zeros) - 1 + rest, UeTooLong));
}

// Signed values alternate around zero: the unsigned codes 1, 2, 3, 4 stand for 1, -1, 2, -2. The
// too-long marker is passed on as SeTooLong, and the odd case adds its 1 in 64 bits so that it
// cannot wrap.
int32_t readSE(const uint8_t *data, size_t size, uint32_t &position)
{
    const uint32_t k = readUE(data, size, position);
    if (k == 0)
        return 0;
    if (k & 1)
        return k == UeTooLong ? SeTooLong : int32_t((uint64_t(k) + 1) / 2);
    return -int32_t(k / 2);
}

namespace
{

// Null when every field is in range, else the name of the first one that is not.
const char *parseRbsp(const uint8_t *d, size_t n, H264SeqParameterSet &sps)
{
    // The data starts with the NAL header byte, followed by profile, constraint flags and level,
    // which is why the bit reader begins at bit 32. Fields this SPS does not carry mostly keep
    // what the struct held, so callers should pass a fresh one.
    if (n < 4)
        return "length";
    sps.profile_idc = d[1];
    sps.constraint_set0_flag = (d[2] >> 7) & 1;
    sps.constraint_set1_flag = (d[2] >> 6) & 1;
    sps.constraint_set2_flag = (d[2] >> 5) & 1;
    sps.constraint_set3_flag = (d[2] >> 4) & 1;
    sps.constraint_set4_flag = (d[2] >> 3) & 1;
    sps.reserved_zero_3bits = d[2] & 0x07;
    sps.level_idc = d[3];
    uint32_t pos = 32;
    sps.seq_parameter_set_id = readUE(d, n, pos);
    if (sps.seq_parameter_set_id > SpsLimits::MaxSeqParameterSetId)
        return "seq_parameter_set_id";
    if (isHighProfile(sps.profile_idc)) {
        sps.chroma_format_idc = readUE(d, n, pos);
        if (sps.chroma_format_idc > SpsLimits::MaxChromaFormatIdc)
            return "chroma_format_idc";
        if (sps.chroma_format_idc == 3)
            sps.separate_colour_plane_flag = uint8_t(readBits(1, d, n, pos));
        sps.bit_depth_luma_minus8 = readUE(d, n, pos);
        if (sps.bit_depth_luma_minus8 > SpsLimits::MaxBitDepthMinus8)
            return "bit_depth_luma_minus8";
        sps.bit_depth_chroma_minus8 = readUE(d, n, pos);
        if (sps.bit_depth_chroma_minus8 > SpsLimits::MaxBitDepthMinus8)
            return "bit_depth_chroma_minus8";
        sps.qpprime_y_zero_transform_bypass_flag = uint8_t(readBits(1, d, n, pos));
        sps.seq_scaling_matrix_present_flag = uint8_t(readBits(1, d, n, pos));
        if (sps.seq_scaling_matrix_present_flag) {
            // 4:4:4 adds 8x8 lists for both chroma planes.
            const int lists = sps.chroma_format_idc == 3 ? 12 : 8;
            // The first six lists have 16 entries and the later ones 64. A list whose flag is 0
            // takes no further bits.
            for (int i = 0; i < lists; ++i) {
                sps.seq_scaling_list_present_flag[i] = uint8_t(readBits(1, d, n, pos));
                if (sps.seq_scaling_list_present_flag[i] && !skipScalingList(d, n, pos, i < 6 ? 16 : 64))
                    return "delta_scale";
            }
        }
    }
    sps.log2_max_frame_num_minus4 = readUE(d, n, pos);
    if (sps.log2_max_frame_num_minus4 > SpsLimits::MaxLog2Minus4)
        return "log2_max_frame_num_minus4";
    sps.pic_order_cnt_type = readUE(d, n, pos);
    if (sps.pic_order_cnt_type > SpsLimits::MaxPicOrderCntType)
        return "pic_order_cnt_type";
    if (sps.pic_order_cnt_type == 0) {
        sps.log2_max_pic_order_cnt_lsb_minus4 = readUE(d, n, pos);
        if (sps.log2_max_pic_order_cnt_lsb_minus4 > SpsLimits::MaxLog2Minus4)
            return "log2_max_pic_order_cnt_lsb_minus4";
    } else if (sps.pic_order_cnt_type == 1) {
        sps.delta_pic_order_always_zero_flag = uint8_t(readBits(1, d, n, pos));
        sps.offset_for_non_ref_pic = readSE(d, n, pos);
        if (sps.offset_for_non_ref_pic < SpsLimits::MinPicOrderCntOffset)
            return "offset_for_non_ref_pic";
        sps.offset_for_top_to_bottom_field = readSE(d, n, pos);
        if (sps.offset_for_top_to_bottom_field < SpsLimits::MinPicOrderCntOffset)
            return "offset_for_top_to_bottom_field";
        sps.num_ref_frames_in_pic_order_cnt_cycle = readUE(d, n, pos);
        if (sps.num_ref_frames_in_pic_order_cnt_cycle > SpsLimits::MaxRefFramesInPicOrderCntCycle)
            return "num_ref_frames_in_pic_order_cnt_cycle";
        // The offsets are walked to reach the fields behind them, each overwriting the one before.
        // The loop also ends with the data, so a large count in a short SPS costs no idle rounds.
        for (uint32_t i = 0; i < sps.num_ref_frames_in_pic_order_cnt_cycle && !exhausted(n, pos); ++i) {
            sps.offset_for_ref_frame = readSE(d, n, pos);
            if (sps.offset_for_ref_frame < SpsLimits::MinPicOrderCntOffset)
                return "offset_for_ref_frame";
        }
    }
    sps.max_num_ref_frames = readUE(d, n, pos);
    if (sps.max_num_ref_frames > SpsLimits::MaxNumRefFrames)
        return "max_num_ref_frames";
    sps.gaps_in_frame_num_value_allowed_flag = uint8_t(readBits(1, d, n, pos));
    // Sizes and crops are bounded by pictureSize, where their sum is known.
    sps.pic_width_in_mbs_minus1 = readUE(d, n, pos);
    sps.pic_height_in_map_units_minus1 = readUE(d, n, pos);
    sps.frame_mbs_only_flag = uint8_t(readBits(1, d, n, pos));
    // This bit is present when frame_mbs_only_flag is 0; reading it in the other case would shift
    // the fields that follow.
    sps.mb_adaptive_frame_field_flag = sps.frame_mbs_only_flag ? 0 : uint8_t(readBits(1, d, n, pos));
    sps.direct_8x8_inference_flag = uint8_t(readBits(1, d, n, pos));
    sps.frame_cropping_flag = uint8_t(readBits(1, d, n, pos));
    if (sps.frame_cropping_flag) {
        sps.frame_crop_left_offset = readUE(d, n, pos);
        sps.frame_crop_right_offset = readUE(d, n, pos);
        sps.frame_crop_top_offset = readUE(d, n, pos);
        sps.frame_crop_bottom_offset = readUE(d, n, pos);
    } else {
        // Cleared so that a reused struct does not carry old crops into pictureSize.
        sps.frame_crop_left_offset = sps.frame_crop_right_offset = 0;
        sps.frame_crop_top_offset = sps.frame_crop_bottom_offset = 0;
    }
    return nullptr;
}

} // namespace

bool parseSeqParameterSet(const uint8_t *data, size_t size, H264SeqParameterSet &sps, const char **badField)
{
    const char *bad = "length";
    if (data && size > 0) {
        // Removal can shorten the data but not lengthen it, so the raw size is enough for the
        // copy.
        std::vector<uint8_t> rbsp(size);
        const size_t n = removeEmulationPrevention(data, size, rbsp.data());
        bad = parseRbsp(rbsp.data(), n, sps);
    }
    // Null on success, else a string literal the caller must not free. After a failure sps holds
    // what was read up to the bad field.
    if (badField)
        *badField = bad;
    return bad == nullptr;
}

TkCore::Size pictureSize(const H264SeqParameterSet &sps)
{
    // Crop units of the standard: chroma sample steps, doubled for fields.
    const bool monochromeArray = sps.chroma_format_idc == 0 || sps.separate_colour_plane_flag;
    // With 4:2:0 a crop offset counts steps of two luma samples in both directions; 4:2:2 does so
    // in width alone.
    const int64_t subWidth = (monochromeArray || sps.chroma_format_idc == 3) ? 1 : 2;
    const int64_t subHeight = (monochromeArray || sps.chroma_format_idc != 1) ? 1 : 2;
    // Without frame_mbs_only_flag a map unit covers two rows of macroblocks, so the height and the
    // vertical crop unit both double.
    const int64_t fieldFactor = 2 - (sps.frame_mbs_only_flag ? 1 : 0);
    // Worked in 64 bits, because the fields can be close to the 32-bit limit. For 1920x1080, a
    // width field of 119 gives 16 * 120 = 1920; a height field of 67 gives 16 * 68 = 1088, and a
    // bottom crop of 4 takes off 2 * 4, leaving 1080.
    const int64_t width = 16 * (int64_t(sps.pic_width_in_mbs_minus1) + 1) -
                          subWidth * (int64_t(sps.frame_crop_left_offset) + sps.frame_crop_right_offset);
    const int64_t height =
        16 * (int64_t(sps.pic_height_in_map_units_minus1) + 1) * fieldFactor -
        subHeight * fieldFactor * (int64_t(sps.frame_crop_top_offset) + sps.frame_crop_bottom_offset);
    // Larger than any level allows: the SPS is garbage.
    constexpr int64_t MaxSide = 1 << 16;
    // Crops larger than the picture bring a side to 0 or below; this gives the default Size, just
    // as an oversized picture does.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        return TkCore::Size();
    return TkCore::Size(int(width), int(height));
}

bool isFirstSliceOfPicture(const uint8_t *data, size_t size, bool &first)
{
    // Skips the header byte. The slice header then opens with the number of its first macroblock,
    // which is 0 for the slice that begins a picture.
    uint32_t pos = 8;
    first = readUE(data, size, pos) == 0;
    return first;
}

int seiPayloadType(const uint8_t *nal, size_t size)
{
    // After the header byte: 0xFF bytes adding 255 each, then the last byte.
    int type = 0;
    // The bytes 06 FF 05 give 255 + 5 = 260. The result is -1 when the data ends before a closing
    // byte, or when a run of 0xFF has passed the highest type.
    for (size_t i = 1; i < size; ++i) {
        type += nal[i];
        if (nal[i] != 0xFF)
            return type;
        if (type > SeiPayloadTypeMax)
            return -1;
    }
    return -1;
}

bool isOrdinarySeiPayload(int type)
{
    // Timing, pan-scan, filler, user data, recovery point, and the HDR
    // mastering, light level and transfer messages.
    return (type >= SeiBufferingPeriod && type <= SeiRecoveryPoint) || type == SeiMasteringDisplayColour ||
           type == SeiContentLightLevel || type == SeiAlternativeTransfer;
}

H264SliceType sliceType(uint32_t type)
{
    // Types 5 to 9 repeat 0 to 4, so 2 and 7 both give the value 3.
    if (type > 9)
        return H264SliceNone;
    return H264SliceType(type % 5 + 1);
}

} // namespace H264Utils

H264RepackFrame::H264RepackFrame() = default;

H264RepackFrame::~H264RepackFrame()
{
    // Frames nobody took still belong to this object; takeFrame clears the pointer of those it
    // hands out.
    delete m_current;
    delete m_completed;
}

void H264RepackFrame::openFrame(const H264NalUnitMetaInfos &infos)
{
    // The times of the unit that opens a frame stand for the whole frame, since later units return
    // here.
    if (m_current)
        return;
    m_current = new TkCore::ByteBuffer(std::min(m_maxFrameSize, MaxFrameBytes));
    m_currentTimes = infos;
}

void H264RepackFrame::closeFrame(bool close)
{
    if (!close)
        return;
    // An untaken completed frame is deleted here. With nothing open the slot even becomes null, so
    // closing twice in a row loses the frame. The times move along with the bytes.
    delete m_completed;
    m_completed = m_current;
    m_completedTimes = m_currentTimes;
    m_current = nullptr;
}

TkCore::ByteBuffer *H264RepackFrame::takeFrame()
{
    // The caller becomes the owner and must delete the frame. Without a completed frame this hands
    // out the one still being collected, which flushes the end of a stream but would split a
    // picture if called in the middle of it.
    TkCore::ByteBuffer *frame = m_completed;
    if (frame) {
        m_completed = nullptr;
    } else {
        frame = m_current;
        m_current = nullptr;
    }
    return frame;
}

TkCore::Timeval H264RepackFrame::presentationTime() const
{
    // Tells the time of the frame takeFrame would return next, so it has to be read before taking
    // that frame.
    return m_completed ? m_completedTimes.presentationTime : m_currentTimes.presentationTime;
}

TkCore::Timeval H264RepackFrame::metadataTime() const
{
    return m_completed ? m_completedTimes.metadataTime : m_currentTimes.metadataTime;
}

void H264RepackFrame::appendUnit(const uint8_t *bytes, uint32_t length)
{
    // Needs an open frame. The sum is made in 64 bits so that a large length cannot wrap, and a
    // frame of exactly MaxFrameBytes still fits. A unit beyond that is dropped whole, start code
    // included.
    if (uint64_t(m_current->size()) + sizeof(H264Utils::StartCode) + length > MaxFrameBytes) {
        if (!m_overflowLogged)
            TkCore::logError("[H264::Utils] Frame too big, unit dropped: %u bytes", length);
        m_overflowLogged = true;
        return;
    }
    m_current->appendBytes(H264Utils::StartCode, sizeof(H264Utils::StartCode));
    if (length > 0)
        m_current->appendBytes(bytes, length);
}

void H264RepackFrame::appendNalUnit(const uint8_t *nal, uint32_t length, bool withParameterSets,
                                    const H264NalUnitMetaInfos &infos)
{
    openFrame(infos);
    // Parameter sets and SEI go in front of a frame's first unit, in the order SPS, PPS, SEI; for
    // later units withParameterSets has no effect.
    if (m_current->isEmpty()) {
        // Missing parameter sets are left out rather than written as empty units.
        if (withParameterSets && m_spsSize > 0)
            appendUnit(m_sps, uint32_t(m_spsSize));
        if (withParameterSets && m_ppsSize > 0)
            appendUnit(m_pps, uint32_t(m_ppsSize));
        if (m_seiSize > 0)
            appendUnit(m_sei, uint32_t(m_seiSize));
    }
    appendUnit(nal, length);
}

void H264RepackFrame::closeCurrentPicture()
{
    closeFrame(true);
    m_pictureInProgress = false;
}

void H264RepackFrame::endPicture()
{
    // A second call without a slice in between does nothing, which keeps closeFrame from replacing
    // the completed frame with null.
    if (m_pictureInProgress)
        closeCurrentPicture();
}

void H264RepackFrame::pushNalUnit(const uint8_t *nal, uint32_t length, const H264NalUnitMetaInfos &infos)
{
    // An empty unit carries no header byte: nothing to place.
    if (!nal || length == 0)
        return;
    // The data must begin at the header byte, without a start code. The low five bits are the
    // type, so 0x65 gives 5, an IDR slice.
    const uint8_t type = nal[0] & 0x1F;
    // A delimiter stands in front of a new access unit, so what was collected is complete. The
    // delimiter itself is not written to a frame.
    if (type == H264Utils::NalAccessUnitDelimiter) {
        closeFrame(true);
        return;
    }
    // Parameter sets may sit between the slices of one picture (some senders
    // repeat them before every slice): only the next slice tells whether the
    // picture ended. They are stored, not appended, either way.
    // Filler, the ends of a sequence or stream, a sequence parameter set
    // extension and auxiliary slices begin no access unit either: they belong
    // to the picture in progress.
    const bool trailsPicture = type == H264Utils::NalEndOfSequence || type == H264Utils::NalEndOfStream ||
                               type == H264Utils::NalFillerData || type == H264Utils::NalSpsExtension ||
                               type == H264Utils::NalAuxiliarySlice;
    const bool keepsPicture = type == H264Utils::NalSlice || type == H264Utils::NalSliceIdr ||
                              type == H264Utils::NalSps || type == H264Utils::NalPps || trailsPicture;
    // Units outside that list, such as SEI, precede the slices of the next picture. The old
    // picture is closed before the unit is handled, or the unit would end up in the wrong frame.
    if (!keepsPicture && m_pictureInProgress)
        closeCurrentPicture();

    switch (type) {
    case H264Utils::NalSlice:
    case H264Utils::NalSliceIdr: {
        // The size used to open later frames can grow but not shrink: it takes the bytes collected
        // so far, or this slice's length when no frame is open.
        if (type == H264Utils::NalSliceIdr)
            m_maxFrameSize = std::max(m_maxFrameSize, m_current ? m_current->size() : length);
        bool first = false;
        H264Utils::isFirstSliceOfPicture(nal, length, first);
        // This has to come before the append, or the first slice of the new picture would join the
        // old frame.
        if (first && m_pictureInProgress)
            closeCurrentPicture();
        // An IDR slice asks for the stored parameter sets in any case; another slice does so when
        // the option is on and a set has arrived since the last slice.
        const bool withSets =
            type == H264Utils::NalSliceIdr || ((m_options & OptionParameterSetsBeforeSlices) && m_parameterSetsChanged);
        appendNalUnit(nal, length, withSets, infos);
        // Raised by any slice, so that a picture whose first slice was lost still ends
        // at its mark or at the next picture's first slice.
        m_pictureInProgress = true;
        m_parameterSetsChanged = false;
        break;
    }
    case H264Utils::NalEndOfSequence:
    case H264Utils::NalEndOfStream:
    case H264Utils::NalFillerData:
    case H264Utils::NalSpsExtension:
    case H264Utils::NalAuxiliarySlice:
        // With no picture in progress (none yet, or closed by its mark or a
        // delimiter) they are left out: a frame of them alone decodes to nothing.
        if (m_pictureInProgress && m_current)
            appendNalUnit(nal, length, false, infos);
        break;
    case H264Utils::NalSei:
        if (length > MaxParameterSetSize) {
            // Encoders send long timing and user-data messages (x264 its
            // settings) that no decoder needs: skipping them is normal.
            const int payload = H264Utils::seiPayloadType(nal, length);
            const int level = H264Utils::isOrdinarySeiPayload(payload) ? TkCore::LogLevelDebug : TkCore::LogLevelError;
            TkCore::log(level, "[H264::Utils] Size too big for SEI: %lu", (unsigned long)length);
            break;
        }
        // Kept until appendNalUnit writes it in front of a frame's first unit. A later SEI
        // replaces it, so the last one before the slice is used.
        std::memcpy(m_sei, nal, length);
        m_seiSize = int32_t(length);
        break;
    case H264Utils::NalSps:
        // Raised by the arrival alone, without comparing contents, and also when the set is too
        // big and the earlier one stays stored.
        m_parameterSetsChanged = true;
        if (length > MaxParameterSetSize) {
            TkCore::logError("[H264::Utils] Size too big for SPS: %lu", (unsigned long)length);
            break;
        }
        std::memcpy(m_sps, nal, length);
        m_spsSize = int32_t(length);
        {
            // A bad SPS is still passed on (the decoder has the last word), but tells no size.
            H264SeqParameterSet sps;
            const char *badField = nullptr;
            if (H264Utils::parseSeqParameterSet(m_sps, size_t(m_spsSize), sps, &badField)) {
                m_size = H264Utils::pictureSize(sps);
                // A good SPS rearms the message, so a run of bad ones is logged once.
                m_badSpsLogged = false;
            } else {
                m_size = TkCore::Size();
                if (!m_badSpsLogged)
                    TkCore::logError("[H264::Utils] Bad SPS: %s out of range", badField);
                m_badSpsLogged = true;
            }
        }
        break;
    case H264Utils::NalPps:
        m_parameterSetsChanged = true;
        if (length > MaxParameterSetSize) {
            TkCore::logError("[H264::Utils] Size too big for PPS: %lu", (unsigned long)length);
            break;
        }
        std::memcpy(m_pps, nal, length);
        m_ppsSize = int32_t(length);
        break;
    default:
        // Other units are appended as they come, joining the open frame or opening one when there
        // is none.
        appendNalUnit(nal, length, false, infos);
        break;
    }
}
