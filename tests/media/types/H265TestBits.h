/*
 * Builds H.265 parameter sets in memory from plain settings structs. A caller fills Sps or Pps and
 * passes it to sps or pps, which push the syntax elements through one Writer in the order a parser
 * reads them. The writer holds raw bits; the stop bit and the escape bytes come in when unit()
 * takes the bytes out. The returned units begin with the two header bytes and carry no start code.
 */
#pragma once
// Writes H.265 syntax for hand-built NAL units: u(n), ue(v), se(v), and the
// emulation-prevention bytes an encoder inserts.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace H265TestBits
{

// Appends bits most significant first; the public writing methods return the writer, so calls
// chain in syntax order. The header for type 33 is 0, 100001, 000000, 001, which gives the bytes
// 42 01.
class Writer
{
public:
    // Starts a unit with the two-byte header of the given type.
    explicit Writer(uint32_t nalUnitType) { u(0, 1), u(nalUnitType, 6), u(0, 6), u(1, 3); }
    Writer() = default;

    // Width 0 writes nothing, which ue needs for the value 0. Bits of value above width are
    // dropped.
    Writer &u(uint64_t value, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            bit(int((value >> i) & 1));
        return *this;
    }
    Writer &flag(bool value) { return u(value ? 1 : 0, 1); }
    // Writes value + 1 in binary behind as many zeros as it has bits below its top bit: 4 becomes
    // 5 = 101, so 00 and then 101. The sum is 64 bits wide because 0xFFFFFFFF + 1 would wrap to 0.
    Writer &ue(uint32_t value)
    {
        const uint64_t v = uint64_t(value) + 1;
        int width = 0;
        while ((v >> width) > 1)
            ++width;
        u(0, width);
        return u(v, width + 1);
    }
    // Maps 0, 1, -1, 2, -2 to 0, 1, 2, 3, 4 before coding.
    Writer &se(int32_t value)
    {
        return ue(value > 0 ? uint32_t(2 * int64_t(value) - 1) : uint32_t(-2 * int64_t(value)));
    }
    int bitCount() const { return m_bits; }

    // Stop bit, alignment and emulation prevention.
    std::vector<uint8_t> unit() const
    {
        // The copy leaves the writer open for more bits after this call.
        Writer copy = *this;
        copy.bit(1);
        while (copy.m_bits % 8)
            copy.bit(0);
        std::vector<uint8_t> out;
        int zeros = 0;
        // A byte of 0 to 3 behind two zeros would read as a start code or an escape, so 00 00 01
        // becomes 00 00 03 01. The count restarts at the inserted 3 and then takes in b itself.
        for (uint8_t b : copy.m_bytes) {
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
    void bit(int b)
    {
        // A new byte starts as zero, so only 1 bits have to be set.
        if (m_bits % 8 == 0)
            m_bytes.push_back(0);
        if (b)
            m_bytes.back() |= uint8_t(0x80 >> (m_bits % 8));
        ++m_bits;
    }
    std::vector<uint8_t> m_bytes;
    int m_bits = 0;
};

// profile_tier_level(1, 0) of the Main profile: 96 bits.
inline void mainProfile(Writer &w, uint8_t level = 120)
{
    w.u(0, 2).u(0, 1).u(1, 5);
    for (int j = 0; j < 32; ++j)
        w.flag(j == 1 || j == 2);
    w.u(0b1001, 4).u(0, 43).u(0, 1).u(level, 8);
}

// Each delta counts from the entry before it in its list: negative entries 0, 0 mean the pictures
// at -1 and -2.
struct RefPicSet {
    // Explicit set: negative and positive deltas (minus1) with used flags.
    std::vector<std::pair<uint32_t, bool>> negative, positive;
    // Inter-predicted set when set: sign, abs minus1, and per reference entry (used, useDelta).
    bool inter = false;
    uint32_t deltaIdxMinus1 = 0;
    bool sign = false;
    uint32_t absMinus1 = 0;
    std::vector<std::pair<bool, bool>> flags;
};

// An index equal to numSets stands for a set in a slice header, where deltaIdxMinus1 is coded. Set
// 0 has no inter flag, so s.inter must be false there, or its fields would be read as an explicit
// set.
inline void refPicSet(Writer &w, const RefPicSet &s, uint32_t index, uint32_t numSets)
{
    if (index != 0)
        w.flag(s.inter);
    if (s.inter) {
        if (index == numSets)
            w.ue(s.deltaIdxMinus1);
        w.flag(s.sign).ue(s.absMinus1);
        for (auto [used, useDelta] : s.flags) {
            w.flag(used);
            if (!used)
                w.flag(useDelta);
        }
        return;
    }
    w.ue(uint32_t(s.negative.size())).ue(uint32_t(s.positive.size()));
    for (auto [d, used] : s.negative)
        w.ue(d).flag(used);
    for (auto [d, used] : s.positive)
        w.ue(d).flag(used);
}

struct Sps {
    uint32_t chromaFormatIdc = 1;
    uint32_t width = 1920, height = 1080;
    bool window = false;
    uint32_t left = 0, right = 0, top = 0, bottom = 0;
    uint32_t log2PocLsbMinus4 = 4;
    uint32_t minCbMinus3 = 0, diffMaxMinCb = 3;
    bool scalingLists = false;
    std::vector<RefPicSet> sets;
    // 0xFFFFFFFF means sets.size(). Another value is written as the count while the sets stay as
    // given, so the two can disagree.
    uint32_t numSetsOverride = 0xFFFFFFFF;
    bool longTerm = false;
    std::vector<std::pair<uint32_t, bool>> longTermSps;
    bool sao = true;
    bool temporalMvp = true;
    bool strongIntra = false;
    // Cut the unit after this many bits (0: whole).
    int cutBits = 0;
};

inline std::vector<uint8_t> sps(const Sps &p)
{
    Writer w(33);
    w.u(0, 4).u(0, 3).u(1, 1);
    mainProfile(w);
    w.ue(0).ue(p.chromaFormatIdc);
    if (p.chromaFormatIdc == 3)
        w.flag(false);
    w.ue(p.width).ue(p.height).flag(p.window);
    if (p.window)
        w.ue(p.left).ue(p.right).ue(p.top).ue(p.bottom);
    w.ue(0).ue(0).ue(p.log2PocLsbMinus4);
    w.flag(true).ue(4).ue(0).ue(0);
    w.ue(p.minCbMinus3).ue(p.diffMaxMinCb).ue(0).ue(3).ue(0).ue(0);
    w.flag(p.scalingLists);
    if (p.scalingLists)
        w.flag(false);
    w.flag(false).flag(p.sao).flag(false);
    const uint32_t n = p.numSetsOverride != 0xFFFFFFFF ? p.numSetsOverride : uint32_t(p.sets.size());
    w.ue(n);
    for (uint32_t i = 0; i < p.sets.size(); ++i)
        refPicSet(w, p.sets[i], i, n);
    w.flag(p.longTerm);
    if (p.longTerm) {
        w.ue(uint32_t(p.longTermSps.size()));
        // The entry width must match the POC LSB length announced earlier: 4 + 4 = 8 bits by
        // default.
        for (auto [lsb, used] : p.longTermSps)
            w.u(lsb, int(p.log2PocLsbMinus4 + 4)).flag(used);
    }
    w.flag(p.temporalMvp).flag(p.strongIntra).flag(false).flag(false);
    std::vector<uint8_t> out = w.unit();
    // Counts from the start of the finished unit, header and escape bytes included, and rounds
    // down to bytes: 20 bits leave 2 bytes.
    if (p.cutBits > 0)
        out.resize(size_t(p.cutBits / 8));
    return out;
}

// The tile counts are written only with tiles, and the two deblocking flags only with
// deblockingControl. extraBits has 3 bits, so 0 to 7.
struct Pps {
    bool dependentSlices = false;
    bool outputFlagPresent = false;
    uint32_t extraBits = 0;
    bool cabacInitPresent = false;
    uint32_t l0DefaultMinus1 = 0, l1DefaultMinus1 = 0;
    bool chromaQpOffsets = false;
    bool weightedPred = false, weightedBipred = false;
    bool tiles = false;
    uint32_t tileColumnsMinus1 = 0, tileRowsMinus1 = 0;
    bool wavefronts = false;
    bool loopFilterAcrossSlices = false;
    bool deblockingControl = false, overrideEnabled = false, deblockingDisabled = false;
    bool listsModification = false;
};

inline std::vector<uint8_t> pps(const Pps &p)
{
    Writer w(34);
    w.ue(0)
        .ue(0)
        .flag(p.dependentSlices)
        .flag(p.outputFlagPresent)
        .u(p.extraBits, 3)
        .flag(false)
        .flag(p.cabacInitPresent);
    w.ue(p.l0DefaultMinus1).ue(p.l1DefaultMinus1).se(0);
    w.flag(false).flag(false).flag(false);
    w.se(0).se(0);
    w.flag(p.chromaQpOffsets).flag(p.weightedPred).flag(p.weightedBipred).flag(false).flag(p.tiles).flag(p.wavefronts);
    // The first flag selects uniform spacing, so no column widths or row heights follow.
    if (p.tiles)
        w.ue(p.tileColumnsMinus1).ue(p.tileRowsMinus1).flag(true).flag(true);
    w.flag(p.loopFilterAcrossSlices).flag(p.deblockingControl);
    if (p.deblockingControl) {
        w.flag(p.overrideEnabled).flag(p.deblockingDisabled);
        if (!p.deblockingDisabled)
            w.se(0).se(0);
    }
    w.flag(false).flag(p.listsModification).ue(0).flag(false).flag(false);
    return w.unit();
}

} // namespace H265TestBits
