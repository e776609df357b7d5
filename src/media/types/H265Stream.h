#pragma once
// H.265 NAL stream: reads each unit's header, keeps the last VPS, SPS and
// PPS and the slice segment headers of the last buffer, gives the picture
// size, and derives picture order counts and reference picture set lists.

#include "media/types/H265BitReader.h"
#include "media/types/H265ParameterSets.h"
#include "media/types/H26XStream.h"
#include "toolkit/core/Geometry.h"

#include <cstdint>

class H265Stream : public H26XStream
{
public:
    H265Stream();
    ~H265Stream() override;

    // Empties the slices, then processes the buffer's units in order until one fails.
    bool processData(const uint8_t *data, uint32_t length) override;
    // False for a unit with forbidden_zero_bit set or a parameter set or
    // slice header that could not be read (its record is not stored).
    bool processNalUnit(const uint8_t *data, uint32_t length) override;

    // Output picture size: the SPS's coded size less its conformance window; 0x0 before an SPS.
    TkCore::Size size() const;

    const H265NalUnitHeader &nalUnitHeader() const { return m_header; }
    const H265VideoParameterSet &videoParameterSet() const { return m_vps; }
    const H265SeqParameterSet &seqParameterSet() const { return m_sps; }
    const H265PicParameterSet &picParameterSet() const { return m_pps; }
    const TkCore::Vector<H265Slice> &slices() const { return m_slices; }

    // Picture order count and reference picture set lists of the picture
    // whose first slice is the first of slices().
    void computePictureOrderCount();

    uint8_t highestTid = 0;
    bool irapPicture = false;
    // Gives NoRaslOutputFlag 1 to pictures other than IDR and BLA; cleared by every slice.
    bool forceNoRaslOutput = false;
    bool noRaslOutputFlag = false;
    int32_t PicOrderCntVal = 0;
    uint32_t prevPicOrderCntLsb = 0;
    int32_t prevPicOrderCntMsb = 0;
    TkCore::Vector<int> PocStCurrBefore;
    TkCore::Vector<int> PocStCurrAfter;
    TkCore::Vector<int> PocStFoll;
    TkCore::Vector<int> PocLtCurr;
    TkCore::Vector<int> PocLtFoll;
    uint32_t NumPocStCurrBefore = 0;
    uint32_t NumPocStCurrAfter = 0;
    uint32_t NumPocStFoll = 0;
    uint32_t NumPocLtCurr = 0;
    uint32_t NumPocLtFoll = 0;

private:
    void reportBadUnit(const char *what);

    H265NalUnitHeader m_header;
    H265VideoParameterSet m_vps;
    H265SeqParameterSet m_sps;
    H265PicParameterSet m_pps;
    TkCore::Vector<H265Slice> m_slices;
    // One line per run of bad units, not one per unit.
    bool m_badUnitLogged = false;
};
