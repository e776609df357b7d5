#pragma once
// Parsers of the H.265 syntax structures, each reading through a bit reader
// placed on the first bit of its structure. A parser that meets the unit's
// end, a malformed code or a value outside the standard's range answers false
// (or clears *ok) and leaves the record it was given as it was.

#include "media/types/H265BitReader.h"
#include "media/types/H265ParameterSets.h"
#include "toolkit/core/Geometry.h"

#include <cstdint>

namespace H265Bitstream
{

H265ProfileTierLevel parseProfileTierLevel(H265BitReader &reader, bool profilePresentFlag,
                                           uint8_t maxNumSubLayersMinus1);
// stRpsIdx num_short_term_ref_pic_sets is a slice's own set; an inter-predicted
// set refers to the sets of sps stored before it.
H265ShortTermRefPicSet parseShortTermRefPicSet(H265BitReader &reader, uint32_t stRpsIdx, const H265SeqParameterSet &sps,
                                               bool *ok = nullptr);
H265ScalingListData parseScalingListData(H265BitReader &reader, bool *ok = nullptr);

bool parseVideoParameterSet(H265BitReader &reader, H265VideoParameterSet &vps);
bool parseSeqParameterSet(H265BitReader &reader, H265SeqParameterSet &sps);
bool parsePicParameterSet(H265BitReader &reader, H265PicParameterSet &pps);

// Fills slice from a slice segment header of the unit with the given header;
// a slice that codes its own short-term set stores it in the last entry of
// sps's list (only when the whole header was read).
bool parseSliceSegmentHeader(H265BitReader &reader, H265Slice &slice, const H265NalUnitHeader &header,
                             H265SeqParameterSet &sps, const H265PicParameterSet &pps);
void deriveLongTermRefPics(H265BitReader &reader, H265Slice &slice, const H265SeqParameterSet &sps);

// Ceil(Log2(n)): 0 for n of 0 or 1.
uint8_t ceilLog2(uint32_t n);
// Size of the output picture: the coded size less the conformance window;
// 0x0 before an SPS.
TkCore::Size pictureSize(const H265SeqParameterSet &sps);

} // namespace H265Bitstream
