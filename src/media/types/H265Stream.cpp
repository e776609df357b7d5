/*
 * Feeds the NAL units of a buffer through the bitstream parsers, then derives the picture's order
 * count and its reference picture lists. One VPS, SPS and PPS are held across buffers, while the
 * slices last only until the next buffer. processData must run before computePictureOrderCount,
 * which reads the first kept slice, the last parsed unit header and the current SPS. The count
 * also builds on the low and high parts left by an earlier picture, so pictures must arrive in
 * decoding order.
 */
#include "media/types/H265Stream.h"

#include "media/types/H265Bitstream.h"
#include "toolkit/core/Log.h"

namespace
{

// A buffer's slices are kept for the derivations of its picture; a picture
// has at most one slice segment per coding tree block, and this is far above
// what a real picture uses.
constexpr uint32_t MaxSlicesPerBuffer = 1024;

} // namespace

H265Stream::H265Stream() = default;
H265Stream::~H265Stream() = default;

// Stops at the first unit that fails and leaves the rest of the buffer unread; parameter sets and
// slices taken before it stay in place.
bool H265Stream::processData(const uint8_t *data, uint32_t length)
{
    m_slices.clear();
    const TkCore::Vector<NALData> units = splitNalUnits(data, length);
    bool result = true;
    for (const NALData &unit : units) {
        result = processNalUnit(unit.data, unit.size);
        if (!result)
            break;
    }
    return result;
}

// Logs only the first of a run of bad units. The flag is cleared once a parameter set or slice
// parses, not by the unit types that are skipped.
void H265Stream::reportBadUnit(const char *what)
{
    if (!m_badUnitLogged)
        TkCore::logWarning("[H265::Stream] Unreadable %s dropped", what);
    m_badUnitLogged = true;
}

bool H265Stream::processNalUnit(const uint8_t *data, uint32_t length)
{
    // Nothing to read: an empty piece between two start codes.
    if (!data || length < 2)
        return true;
    H265BitReader reader(data, length);
    H265Bitstream::parseNalUnitHeader(reader, m_header);
    if (m_header.forbidden_zero_bit) {
        TkCore::logError("[H265::Stream] Invalid NAL: forbidden_zero_bit no equal to 0");
        return false;
    }
    bool ok = true;
    const char *what = nullptr;
    // Parameter sets must precede the slices that use them, since a slice header is read with the
    // SPS and PPS held at that moment.
    switch (m_header.nal_unit_type) {
    case 32:
        ok = H265Bitstream::parseVideoParameterSet(reader, m_vps);
        what = "VPS";
        break;
    case 33:
        ok = H265Bitstream::parseSeqParameterSet(reader, m_sps);
        what = "SPS";
        break;
    case 34:
        ok = H265Bitstream::parsePicParameterSet(reader, m_pps);
        what = "PPS";
        break;
    default:
        if (!m_header.isSliceSegment())
            return true;
        forceNoRaslOutput = false;
        what = "slice header";
        if (m_slices.size() >= MaxSlicesPerBuffer) {
            ok = false;
            break;
        }
        // A local record, so a header that fails halfway never reaches m_slices.
        H265Slice slice;
        ok = H265Bitstream::parseSliceSegmentHeader(reader, slice, m_header, m_sps, m_pps);
        if (ok)
            m_slices.append(slice);
        break;
    }
    if (!ok) {
        reportBadUnit(what);
        return false;
    }
    m_badUnitLogged = false;
    return true;
}

TkCore::Size H265Stream::size() const
{
    return H265Bitstream::pictureSize(m_sps);
}

void H265Stream::computePictureOrderCount()
{
    highestTid = m_sps.sps_max_sub_layers_minus1;
    if (m_header.nuh_layer_id != 0) {
        TkCore::logError("[H265::Stream] Multi layer case not handled");
        return;
    }
    const uint32_t type = m_header.nal_unit_type;
    if (type == 21 || type == 16) {
        TkCore::logError("[H265::Stream] UseAltCpbParamsFlag not handled");
        return;
    }
    irapPicture = type >= 16 && type <= 23;
    const bool idr = type == 19 || type == 20;
    noRaslOutputFlag = (type >= 17 && type <= 20) ? true : forceNoRaslOutput;
    if (m_slices.size() == 0) {
        TkCore::logError("[H265::Stream] No available slices to decode picture order count");
        return;
    }
    if (idr) {
        prevPicOrderCntLsb = 0;
        prevPicOrderCntMsb = 0;
    }
    const H265Slice &slice = m_slices[0];
    // A log2 field of 4 gives 1 << 8 = 256, the number of values the low part takes before it
    // wraps.
    const uint32_t maxLsb = 1u << (m_sps.log2_max_pic_order_cnt_lsb_minus4 + 4);
    const uint32_t lsb = slice.slice_pic_order_cnt_lsb;
    int64_t msb = 0;
    if (irapPicture && noRaslOutputFlag) {
        // Clause 8.3.1: an IRAP picture that starts a sequence begins from 0.
        msb = 0;
    } else if (irapPicture || !noRaslOutputFlag) {
        // A jump of half the range or more is taken as a wrap. With maxLsb 256, going from 250 to
        // 4 adds 256 to the high part, so the count becomes 260; going from 4 back to 250
        // subtracts it again.
        if (lsb < prevPicOrderCntLsb && prevPicOrderCntLsb - lsb >= maxLsb / 2)
            msb = int64_t(prevPicOrderCntMsb) + maxLsb;
        else if (lsb > prevPicOrderCntLsb && lsb - prevPicOrderCntLsb > maxLsb / 2)
            msb = int64_t(prevPicOrderCntMsb) - maxLsb;
        else
            msb = prevPicOrderCntMsb;
    } else {
        TkCore::logWarning("[H265::Stream] Specific prevPicOrderCntLsb and prevPicOrderCntMsb not handled");
    }
    PicOrderCntVal = int32_t(msb + lsb);
    // prevTid0Pic: a picture of temporal sub-layer 0 that is not RASL, RADL
    // or a sub-layer non-reference picture.
    const bool rasl = type == 8 || type == 9, radl = type == 6 || type == 7;
    const bool subLayerNonReference = type <= 14 && type % 2 == 0;
    // Only such a picture may become the base for the next count, because the others can be
    // dropped from the stream without harm to decoding.
    if (m_header.nuh_temporal_id_plus1 == 1 && !rasl && !radl && !subLayerNonReference) {
        prevPicOrderCntLsb = lsb;
        prevPicOrderCntMsb = int32_t(msb);
    }

    PocStCurrBefore.clear();
    PocStCurrAfter.clear();
    PocStFoll.clear();
    PocLtCurr.clear();
    PocLtFoll.clear();
    // Run on each exit below, so the counts match the lists that were just cleared.
    auto counts = [this]() {
        NumPocStCurrBefore = PocStCurrBefore.size();
        NumPocStCurrAfter = PocStCurrAfter.size();
        NumPocStFoll = PocStFoll.size();
        NumPocLtCurr = PocLtCurr.size();
        NumPocLtFoll = PocLtFoll.size();
    };
    if (idr) {
        counts();
        return;
    }
    // The index comes from the slice but the list from the SPS held now, which a later unit may
    // have replaced.
    if (slice.CurrRpsIdx >= m_sps.short_term_ref_pic_sets.size()) {
        TkCore::logError("[H265::Stream] Reference picture set %u not available", unsigned(slice.CurrRpsIdx));
        counts();
        return;
    }
    const H265ShortTermRefPicSet &set = m_sps.short_term_ref_pic_sets[slice.CurrRpsIdx];
    // Deltas are relative to this picture: count 8 with -1 and -3 gives 7 and 5.
    for (int i = 0; i < int(set.NumNegativePics) && i < int(set.DeltaPocS0.size()); ++i) {
        const int poc = int(int64_t(PicOrderCntVal) + set.DeltaPocS0[i]);
        (set.UsedByCurrPicS0[i] ? PocStCurrBefore : PocStFoll).append(poc);
    }
    for (int i = 0; i < int(set.NumPositivePics) && i < int(set.DeltaPocS1.size()); ++i) {
        const int poc = int(int64_t(PicOrderCntVal) + set.DeltaPocS1[i]);
        (set.UsedByCurrPicS1[i] ? PocStCurrAfter : PocStFoll).append(poc);
    }
    const uint32_t longTerm = slice.num_long_term_sps + slice.num_long_term_pics;
    for (int i = 0; i < int(longTerm) && i < int(slice.PocLsbLt.size()) && i < int(slice.DeltaPocMsbCycleLt.size());
         ++i) {
        int64_t pocLt = slice.PocLsbLt[i];
        // With the flag, the full count is rebuilt: current count 260, maxLsb 256, low bits 10 and
        // cycle 1 give 10 + 256 - 256 = 10. Without it, the entry holds the low bits only.
        if (slice.delta_poc_msb_present_flag[i])
            pocLt += int64_t(PicOrderCntVal & ~int32_t(maxLsb - 1)) - int64_t(slice.DeltaPocMsbCycleLt[i]) * maxLsb;
        (slice.UsedByCurrPicLt[i] ? PocLtCurr : PocLtFoll).append(int(pocLt));
    }
    counts();
}
