/*
 * Checks slice header parsing, the splitting of a byte stream into units and the computing of
 * picture order counts. A slice can only be read once its SPS and PPS are in the stream, since
 * they decide which fields exist and how wide they are, so the tests feed those two first. Slices
 * then go through processData and are read back from slices(), and computePictureOrderCount works
 * on the picture just parsed. Hand-built headers cover the edge cases, while streams from libx265
 * are compared with ffmpeg's own trace or checked for consistent references.
 */
#include "H265TestBits.h"
#include "media/types/H265Bitstream.h"
#include "media/types/H265Stream.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using namespace H265TestBits;

// Unit types of the standard. 19 and 21 lie in the range 16 to 23 of random access pictures, whose
// slice headers carry one more flag after the first; 1 is an ordinary reference picture.
constexpr uint32_t TrailR = 1, IdrWRadl = 19, Cra = 21;

// Takes a bare unit, header first and with no start code before it, as the builders return it.
bool feed(H265Stream &stream, const Bytes &unit)
{
    return stream.processNalUnit(unit.data(), uint32_t(unit.size()));
}

// The slice fields after the reference picture part of a P slice with the
// default SPS (SAO and temporal motion vector prediction on) and PPS.
void pSliceTail(Writer &w, int qpDelta)
{
    w.flag(true);            // slice_temporal_mvp_enabled_flag
    w.flag(true).flag(true); // SAO luma and chroma
    // With a single active reference no collocated_ref_idx follows. A slice with more references
    // has to write its own tail, as the list modification case does.
    w.flag(false);           // num_ref_idx_active_override_flag
    w.ue(0).se(qpDelta);     // five_minus_max_num_merge_cand, slice_qp_delta
}

// One header to parse and the parameter sets it is read with. A case without a check only tests
// whether the slice is accepted.
struct SliceCase {
    const char *name;
    Sps sps;
    Pps pps;
    std::function<Bytes()> slice;
    bool ok;
    // Gets the SPS as well, because a set coded in the slice header is stored in the SPS's list.
    std::function<void(const H265Slice &, const H265SeqParameterSet &)> check;
};

TEST(H265SliceHeaders, HandBuiltHeaders)
{
    // Three sets make the set index 2 bits wide. The last set differs from the others by a second
    // picture, so a wrong index shows in the number of references.
    Sps threeSets;
    threeSets.sets.resize(3);
    for (RefPicSet &s : threeSets.sets)
        s.negative = {{0, true}};
    threeSets.sets[2].negative = {{0, true}, {1, true}};
    Sps longTerm;
    longTerm.longTerm = true;
    // Two candidates, so a slice picks one with a single bit: order count 5, used by the current
    // picture, or 9, not used.
    longTerm.longTermSps = {{5, true}, {9, false}};
    Pps weighted;
    weighted.weightedPred = true;
    Pps modification;
    modification.listsModification = true;
    Pps wavefronts;
    wavefronts.wavefronts = true;
    Pps dependent;
    dependent.dependentSlices = true;

    // An I slice of a trailing picture with its own empty set, up to the entry points.
    auto iSliceHead = [](Writer &w, bool first = true) {
        w.flag(first).ue(0);
        if (!first)
            w.u(300, 9);
        // In order: slice type I, order count 7, a set of its own with no pictures before or
        // after, temporal prediction, SAO for luma and chroma, and a QP delta of 0.
        w.ue(2).u(7, 8).flag(false).ue(0).ue(0).flag(true).flag(true).flag(true).se(0);
    };

    const SliceCase cases[] = {
        {"IDR reads no order count or reference set", Sps{}, Pps{},
         [] {
             Writer w(IdrWRadl);
             // The second flag exists only in random access pictures. From the slice type the
             // header goes straight to the SAO flags; the order count, the reference set and the
             // temporal prediction flag are left out for IDR.
             w.flag(true).flag(false).ue(0).ue(2).flag(true).flag(true).se(-3);
             return w.unit();
         },
         true,
         [](const H265Slice &s, const H265SeqParameterSet &) {
             EXPECT_EQ(s.slice_type, 2u);
             EXPECT_EQ(s.slice_pic_order_cnt_lsb, 0u);
             EXPECT_EQ(s.CurrRpsIdx, 0);
             EXPECT_EQ(s.shortTermRefPicSetBits, 0);
             EXPECT_EQ(s.longTermRefPicSetBits, 0);
             EXPECT_EQ(s.slice_qp_delta, -3);
             EXPECT_EQ(s.NumPicTotalCurr, 0u);
         }},
        {"own set stored in the slice slot", Sps{}, Pps{},
         [] {
             Writer w(TrailR);
             // Type 1 is a P slice. The last flag says that the set is not taken from the SPS, so
             // it follows here.
             w.flag(true).ue(0).ue(1).u(5, 8).flag(false);
             w.ue(1).ue(0).ue(0).flag(true);
             pSliceTail(w, 2);
             return w.unit();
         },
         true,
         [](const H265Slice &s, const H265SeqParameterSet &sps) {
             EXPECT_EQ(s.slice_pic_order_cnt_lsb, 5u);
             // The index of a slice's own set equals the number of sets in the SPS, which is 0
             // here.
             EXPECT_EQ(s.CurrRpsIdx, 0);
             // The flag that selects the slice's own set is not counted. One picture before takes
             // 3 bits, none after 1, the delta 1 and the used flag 1, 6 in all.
             EXPECT_EQ(s.shortTermRefPicSetBits, 6);
             EXPECT_EQ(s.NumPicTotalCurr, 1u);
             EXPECT_EQ(s.slice_qp_delta, 2);
             // Coded only in B slices, so it must read as 1 here.
             EXPECT_EQ(s.collocated_from_l0_flag, 1);
             ASSERT_EQ(sps.short_term_ref_pic_sets[0].NumNegativePics, 1u);
             EXPECT_EQ(sps.short_term_ref_pic_sets[0].DeltaPocS0[0], -1);
         }},
        {"weighted prediction table read past", Sps{}, weighted,
         [] {
             Writer w(TrailR);
             // Same fields as in pSliceTail, but written out, because the weight table comes
             // between the reference count flag and the merge candidates.
             w.flag(true).ue(0).ue(1).u(5, 8).flag(false).ue(1).ue(0).ue(0).flag(true);
             w.flag(true).flag(true).flag(true).flag(false);
             // pred_weight_table: denominators, luma and chroma flags, weights and offsets.
             w.ue(7).se(-1).flag(true).flag(true).se(3).se(-2).se(1).se(2).se(3).se(4);
             w.ue(1).se(-5);
             return w.unit();
         },
         true,
         [](const H265Slice &s, const H265SeqParameterSet &) {
             EXPECT_EQ(s.five_minus_max_num_merge_cand, 1u);
             // The table itself isn't checked. Any bit misread in it would shift the merge
             // candidates and the QP delta, the two fields behind it.
             EXPECT_EQ(s.slice_qp_delta, -5);
         }},
        {"list modification read past", threeSets, modification,
         [] {
             Writer w(TrailR);
             // The set is taken from the SPS: index 2 in 2 bits, the one with pictures -1 and -3.
             w.flag(true).ue(0).ue(1).u(5, 8).flag(true).u(2, 2);
             w.flag(true).flag(true).flag(true);
             w.flag(true).ue(1);           // two active references
             w.flag(true).u(1, 1).u(0, 1); // list_entry_l0 of 1 bit each
             // collocated_ref_idx is coded here because more than one reference is active.
             w.ue(1).ue(0).se(4);          // collocated_ref_idx, merge candidates, qp
             return w.unit();
         },
         true,
         [](const H265Slice &s, const H265SeqParameterSet &) {
             EXPECT_EQ(s.CurrRpsIdx, 2);
             EXPECT_EQ(s.NumPicTotalCurr, 2u);
             EXPECT_EQ(s.num_ref_idx_l0_active_minus1, 1u);
             EXPECT_EQ(s.collocated_ref_idx, 1u);
             EXPECT_EQ(s.slice_qp_delta, 4);
         }},
        {"set index beyond the sets", threeSets, Pps{},
         [] {
             Writer w(TrailR);
             // Three sets need a 2-bit index, which can also hold 3, so the value has to be
             // checked after reading.
             w.flag(true).ue(0).ue(1).u(5, 8).flag(true).u(3, 2);
             pSliceTail(w, 0);
             return w.unit();
         },
         false, nullptr},
        {"16 entry points with wavefronts in 17 rows", Sps{}, wavefronts,
         [&] {
             Writer w(TrailR);
             iSliceHead(w);
             // Seventeen rows of tree blocks have 16 starts after the first, the most that
             // wavefronts allow. The length is coded less 1, so 31 announces offsets of 32 bits.
             w.ue(16).ue(31);
             // The top bits are set so that an offset cut to fewer bits, or a shift that fails at
             // 32, would show.
             for (uint32_t i = 0; i < 16; ++i)
                 w.u(0xF0000000u + i, 32);
             return w.unit();
         },
         true,
         [](const H265Slice &s, const H265SeqParameterSet &) {
             ASSERT_EQ(s.entry_point_offset_minus1.size(), 16u);
             EXPECT_EQ(s.entry_point_offset_minus1[15], 0xF000000Fu);
         }},
        {"17 entry points in 17 rows", Sps{}, wavefronts,
         [&] {
             Writer w(TrailR);
             iSliceHead(w);
             // One more than the rows allow. All 17 offsets of 1 bit are really there, so the
             // slice can't be refused merely for running out of data.
             w.ue(17).ue(0);
             for (int i = 0; i < 17; ++i)
                 w.u(0, 1);
             return w.unit();
         },
         false, nullptr},
        {"segment address in 9 bits", Sps{}, Pps{},
         [&] {
             Writer w(TrailR);
             // 1080p has 510 tree blocks, so the address takes 9 bits.
             iSliceHead(w, false);
             return w.unit();
         },
         true, [](const H265Slice &s, const H265SeqParameterSet &) { EXPECT_EQ(s.slice_segment_address, 300u); }},
        {"segment address past the picture", Sps{}, Pps{},
         [] {
             Writer w(TrailR);
             // 510 fits in the 9 bits but is one past the last block, 509.
             w.flag(false).ue(0).u(510, 9).ue(2).u(7, 8).flag(false).ue(0).ue(0).flag(true).flag(true).flag(true).se(0);
             return w.unit();
         },
         false, nullptr},
        {"dependent segment goes to the entry points", Sps{}, dependent,
         [] {
             Writer w(TrailR);
             // The flag for a dependent segment comes before the address, and none of the fields
             // from the slice type to the QP delta follow.
             w.flag(false).ue(0).flag(true).u(17, 9);
             return w.unit();
         },
         true,
         [](const H265Slice &s, const H265SeqParameterSet &) {
             EXPECT_EQ(s.dependent_slice_segment_flag, 1);
             EXPECT_EQ(s.slice_segment_address, 17u);
             EXPECT_EQ(s.slice_type, 3u);
             EXPECT_EQ(s.pic_output_flag, 1);
         }},
        {"long-term pictures", longTerm, Pps{},
         [] {
             Writer w(TrailR);
             w.flag(true).ue(0).ue(1).u(5, 8).flag(false);
             // Own set: -1 used, -3 not used, +1 used.
             w.ue(2).ue(1).ue(0).flag(true).ue(1).flag(false).ue(0).flag(true);
             // One picture picked from the SPS's list and two coded in the slice.
             w.ue(1).ue(2);
             // Picks candidate 1, order count 9 and not used; then a flag says that a high part
             // follows, here 1.
             w.u(1, 1).flag(true).ue(1);
             w.u(5, 8).flag(false).flag(true).ue(2);
             w.u(7, 8).flag(true).flag(true).ue(3);
             pSliceTail(w, 0);
             return w.unit();
         },
         true,
         [](const H265Slice &s, const H265SeqParameterSet &) {
             ASSERT_EQ(s.DeltaPocMsbCycleLt.size(), 3u);
             EXPECT_EQ(s.DeltaPocMsbCycleLt[0], 1u);
             EXPECT_EQ(s.DeltaPocMsbCycleLt[1], 2u);
             // The high parts are sent as differences that add up, starting anew at the first
             // picture coded in the slice. So entry 1 is 2 and not 1 + 2, and entry 2 is 2 + 3 =
             // 5.
             EXPECT_EQ(s.DeltaPocMsbCycleLt[2], 5u);
             EXPECT_EQ(s.PocLsbLt[0], 9u);
             EXPECT_EQ(s.UsedByCurrPicLt[0], 0u);
             EXPECT_EQ(s.PocLsbLt[1], 5u);
             EXPECT_EQ(s.UsedByCurrPicLt[1], 0u);
             EXPECT_EQ(s.PocLsbLt[2], 7u);
             EXPECT_EQ(s.UsedByCurrPicLt[2], 1u);
             // Counts only pictures the current one uses: -1 and +1 from the short-term set and
             // the long-term picture with order count 7.
             EXPECT_EQ(s.NumPicTotalCurr, 3u);
             EXPECT_GT(s.longTermRefPicSetBits, 0);
         }},
        {"long-term index beyond the SPS's list", longTerm, Pps{},
         [] {
             Writer w(TrailR);
             w.flag(true).ue(0).ue(1).u(5, 8).flag(false).ue(0).ue(0);
             w.ue(1).ue(0).u(1, 1).flag(false);
             pSliceTail(w, 0);
             return w.unit();
         },
         true, nullptr},
    };
    for (const SliceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new stream for each case, so no parameter set or slice of an earlier case can
        // influence the result.
        H265Stream stream;
        ASSERT_TRUE(feed(stream, sps(c.sps)));
        ASSERT_TRUE(feed(stream, pps(c.pps)));
        const Bytes unit = c.slice();
        EXPECT_EQ(stream.processData(unit.data(), uint32_t(unit.size())), c.ok);
        // A refused slice must not appear in the list, not even partly filled.
        ASSERT_EQ(stream.slices().size(), c.ok ? 1u : 0u);
        if (c.ok && c.check)
            c.check(stream.slices()[0], stream.seqParameterSet());
    }
}

// The slice's own set shares storage with the SPS, so a header that fails halfway must not have
// written to it. The good slice leaves a delta of -3 there, and the bad one breaks off at 20
// pictures, more than the 16 a set can hold.
TEST(H265SliceHeaders, SliceWithABadOwnSetLeavesTheSlotAlone)
{
    H265Stream stream;
    ASSERT_TRUE(feed(stream, sps(Sps{})));
    ASSERT_TRUE(feed(stream, pps(Pps{})));
    Writer good(TrailR);
    good.flag(true).ue(0).ue(1).u(5, 8).flag(false).ue(1).ue(0).ue(2).flag(true);
    pSliceTail(good, 0);
    ASSERT_TRUE(feed(stream, good.unit()));
    Writer bad(TrailR);
    bad.flag(true).ue(0).ue(1).u(6, 8).flag(false).ue(20).ue(0);
    EXPECT_FALSE(feed(stream, bad.unit()));
    EXPECT_EQ(stream.seqParameterSet().short_term_ref_pic_sets[0].DeltaPocS0[0], -3);
}

// ffmpeg's trace of the slice headers of a stream: one map of element to value per slice.
std::vector<std::map<std::string, int64_t>> traceSlices(const std::string &path)
{
    std::vector<std::map<std::string, int64_t>> slices;
    // The trace is part of ffmpeg's log on standard error, hence the redirection into the pipe.
    const std::string command =
        "ffmpeg -nostdin -hide_banner -i '" + path + "' -c copy -bsf:v trace_headers -f null - 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    // The empty list makes the caller fail at its check for a minimum number of slices.
    if (!pipe)
        return slices;
    // Matches a bit position, the element's name, an optional index, the bits and the value.
    // Groups 1, 2 and 3 are name, index and value.
    const std::regex line(R"(\]\s+\d+\s+([a-z_0-9]+)(\[\d+\])?\s+[01]+ = (-?\d+))");
    char buffer[512];
    // The unit type is traced before the slice header starts, so it is kept until the map of that
    // slice exists.
    int64_t unitType = -1;
    while (fgets(buffer, sizeof buffer, pipe)) {
        std::cmatch m;
        if (!std::regex_search(buffer, m, line))
            continue;
        const std::string name = m[1];
        if (name == "nal_unit_type") {
            unitType = std::stoll(m[3]);
            continue;
        }
        // The first element of each slice header, so it opens a new map.
        if (name == "first_slice_segment_in_pic_flag") {
            slices.emplace_back();
            slices.back()["nal_unit_type"] = unitType;
        }
        // Elements ahead of the first slice have no map to go to. Array elements are skipped,
        // since they share one name and would overwrite each other.
        if (!slices.empty() && !m[2].matched)
            slices.back()[name] = std::stoll(m[3]);
    }
    pclose(pipe);
    return slices;
}

// Reads the same stream twice, with ffmpeg and with H265Stream, and compares the slices pair by
// pair. This works only while both lists leave out the same slices and keep the order of the
// stream.
TEST(H265SliceHeaders, Libx265SliceHeadersMatchTheTrace)
{
    TvTest::LogCapture log;
    const std::string stream = TvTest::makeWithFfmpeg(
        "-f lavfi -i testsrc=size=320x240:rate=25 -frames:v 12 -c:v libx265 -x265-params log-level=none:keyint=6 "
        "-pix_fmt yuv420p -f hevc",
        "hevc");
    ASSERT_FALSE(stream.empty());
    TvTest::TempDir folder;
    const std::string path = folder.file("h265_slices.hevc");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(stream.data(), 1, stream.size(), f);
    fclose(f);
    // CRA slices (open GOP) are not parsed by the stream.
    std::vector<std::map<std::string, int64_t>> traced;
    for (const auto &slice : traceSlices(path))
        if (slice.at("nal_unit_type") != Cra)
            traced.push_back(slice);
    // Guards against a trace that was empty or whose format no longer matches, where the
    // comparison below would have little or nothing to compare.
    ASSERT_GE(traced.size(), 10u);

    H265Stream parser;
    std::vector<H265Slice> parsed;
    const TkCore::Vector<NALData> units =
        parser.splitNalUnits(reinterpret_cast<const uint8_t *>(stream.data()), uint32_t(stream.size()));
    for (const NALData &u : units) {
        // Units go in one at a time. The slices are collected after each call, and the count below
        // is right only if slices() holds just those of the last call.
        ASSERT_TRUE(parser.processData(u.data, u.size));
        for (const H265Slice &s : parser.slices())
            parsed.push_back(s);
    }
    // The loop indexes both lists with i, so it must not start if the counts differ.
    ASSERT_EQ(parsed.size(), traced.size());
    for (size_t i = 0; i < parsed.size(); ++i) {
        const auto &t = traced[i];
        const H265Slice &s = parsed[i];
        EXPECT_EQ(s.slice_type, uint32_t(t.at("slice_type"))) << i;
        EXPECT_EQ(s.slice_qp_delta, int32_t(t.at("slice_qp_delta"))) << i;
        EXPECT_EQ(s.num_entry_point_offsets, uint32_t(t.at("num_entry_point_offsets"))) << i;
        // Absent from the trace for IDR slices, which do not code it.
        if (t.count("slice_pic_order_cnt_lsb")) {
            EXPECT_EQ(s.slice_pic_order_cnt_lsb, uint32_t(t.at("slice_pic_order_cnt_lsb"))) << i;
        }
        if (t.count("five_minus_max_num_merge_cand")) {
            EXPECT_EQ(s.five_minus_max_num_merge_cand, uint32_t(t.at("five_minus_max_num_merge_cand"))) << i;
        }
        // Coded only under conditions set by the PPS and the slice's filters, so it is compared
        // only where ffmpeg saw it.
        if (t.count("slice_loop_filter_across_slices_enabled_flag")) {
            EXPECT_EQ(s.slice_loop_filter_across_slices_enabled_flag,
                      uint32_t(t.at("slice_loop_filter_across_slices_enabled_flag")))
                << i;
        }
    }
    EXPECT_FALSE(log.contains("not handled"));
}

TEST(H265Stream, SplitsAtStartCodes)
{
    // A start code is 0, 0, 1. Zeros ahead of it belong to no unit: of the four zeros after 0x0C
    // two are part of the code and two are dropped. Input that is empty or only a start code still
    // gives one unit, of size 0.
    struct Case {
        const char *name;
        Bytes data;
        std::vector<Bytes> units;
    } cases[] = {
        {"three- and four-byte codes", {0, 0, 1, 0x41, 0x01, 0, 0, 0, 1, 0x26, 0x01}, {{0x41, 0x01}, {0x26, 0x01}}},
        {"trailing zero bytes before a code belong to the stream",
         {0, 0, 0, 1, 0x40, 0x01, 0x0C, 0, 0, 0, 0, 1, 0x42, 0x01},
         {{0x40, 0x01, 0x0C}, {0x42, 0x01}}},
        {"a code that ends the buffer stays in the unit", {0, 0, 1, 0x41, 0x01, 0, 0, 1}, {{0x41, 0x01, 0, 0, 1}}},
        {"only a start code", {0, 0, 1}, {{}}},
        {"no start code", {0x26, 0x01, 0xAF}, {{0x26, 0x01, 0xAF}}},
        {"empty", {}, {{}}},
        {"three bytes after a code", {0, 0, 1, 1, 2, 3}, {{1, 2, 3}}},
    };
    for (const Case &c : cases) {
        H265Stream stream;
        const TkCore::Vector<NALData> units = stream.splitNalUnits(c.data.data(), uint32_t(c.data.size()));
        // Both lists are indexed together below, so the counts have to agree first.
        ASSERT_EQ(units.size(), c.units.size()) << c.name;
        for (size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(Bytes(units[int(i)].data, units[int(i)].data + units[int(i)].size), c.units[i]) << c.name;
    }
}

TEST(H265Stream, ForbiddenBitStopsTheBufferAndCraIsNoSliceHere)
{
    TvTest::LogCapture log;
    // The sizes tell which SPS was stored: 640x480 before the bad unit and the default 1920x1080
    // behind it.
    Sps small;
    small.width = 640;
    small.height = 480;
    Sps later;
    Bytes buffer;
    // 0xC2 is the SPS header byte 0x42 with the top bit set, so only that bit makes the unit
    // invalid.
    for (const Bytes &u : {sps(small), Bytes{0xC2, 0x01, 0x80}, sps(later)}) {
        buffer.insert(buffer.end(), {0, 0, 0, 1});
        buffer.insert(buffer.end(), u.begin(), u.end());
    }
    H265Stream stream;
    EXPECT_FALSE(stream.processData(buffer.data(), uint32_t(buffer.size())));
    // What came before the bad unit is kept, and the SPS behind it is never reached.
    EXPECT_EQ(stream.size(), TkCore::Size(640, 480));
    EXPECT_TRUE(log.contains("[H265::Stream] Invalid NAL: forbidden_zero_bit no equal to 0"));

    // The failed buffer leaves the stream usable: it takes a PPS and further units.
    ASSERT_TRUE(feed(stream, pps(Pps{})));
    Writer cra(Cra);
    cra.flag(true).flag(false).ue(0).ue(2).u(0, 8).flag(false).ue(0).ue(0).flag(true).flag(true).flag(true).se(0);
    const Bytes unit = cra.unit();
    // A CRA picture is no error. The call succeeds, but the slice list stays empty.
    EXPECT_TRUE(stream.processData(unit.data(), uint32_t(unit.size())));
    EXPECT_EQ(stream.slices().size(), 0u);
}

TEST(H265Stream, PictureOrderCountsOfIdrAndLayeredUnits)
{
    TvTest::LogCapture log;
    H265Stream stream;
    ASSERT_TRUE(feed(stream, sps(Sps{})));
    ASSERT_TRUE(feed(stream, pps(Pps{})));
    Writer idr(IdrWRadl);
    idr.flag(true).flag(false).ue(0).ue(2).flag(true).flag(true).se(0);
    const Bytes unit = idr.unit();
    ASSERT_TRUE(stream.processData(unit.data(), uint32_t(unit.size())));
    stream.computePictureOrderCount();
    EXPECT_EQ(stream.PicOrderCntVal, 0);
    EXPECT_TRUE(stream.irapPicture);
    // An IDR picture refers to nothing, so all five reference lists must be empty. The sum of the
    // counts checks them at once.
    EXPECT_EQ(stream.NumPocStCurrBefore + stream.NumPocStCurrAfter + stream.NumPocStFoll + stream.NumPocLtCurr +
                  stream.NumPocLtFoll,
              0u);

    Bytes layered = unit;
    // The layer id has 6 bits, the highest of which is the lowest bit of the first header byte.
    layered[0] |= 0x01; // nuh_layer_id 32
    ASSERT_TRUE(stream.processData(layered.data(), uint32_t(layered.size())));
    // A value the computation would not arrive at, so it shows that the layered picture left the
    // count untouched.
    stream.PicOrderCntVal = 77;
    stream.computePictureOrderCount();
    EXPECT_TRUE(log.contains("[H265::Stream] Multi layer case not handled"));
    EXPECT_EQ(stream.PicOrderCntVal, 77);
}

TEST(H265Stream, FindStartCodeReportsWhereItStopped)
{
    // Derives from the stream to set its read position directly and call findStartCode on bytes of
    // the test's choice.
    struct Probe : H265Stream {
        bool find(const Bytes &bytes, uint64_t &position)
        {
            m_cursor = bytes.data();
            m_remaining = bytes.size();
            const bool found = findStartCode(position);
            // Detaches the stream from the caller's bytes, which it does not own.
            m_cursor = nullptr;
            m_remaining = 0;
            return found;
        }
    };
    // The position goes in as the place to start and comes out as the place of the code or where
    // the search stopped. A code counts only with a byte after it, so position + 3 must be below
    // the size: 7 bytes allow 0 to 3, and the search ends at 4.
    struct Case {
        Bytes bytes;
        uint64_t from;
        bool found;
        uint64_t position;
    } cases[] = {
        {{0, 0, 1, 0xAA}, 0, true, 0},
        {{0xAA, 0, 0, 1, 0xBB}, 0, true, 1},
        {{0, 0, 1, 0xAA, 0, 0, 1, 0xBB}, 1, true, 4},
        // No byte after the code: nothing to test, position kept.
        {{0, 0, 1}, 0, false, 0},
        {{0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0}, 0, false, 4},
        {{0xAA, 0, 0, 1}, 0, false, 1},
    };
    for (const Case &c : cases) {
        Probe probe;
        uint64_t position = c.from;
        EXPECT_EQ(probe.find(c.bytes, position), c.found) << c.bytes.size();
        EXPECT_EQ(position, c.position) << c.bytes.size();
    }
}

TEST(H265Stream, SubLayerNonReferencePicturesDoNotMoveTheOrderCountBase)
{
    // Found in review: every picture of sub-layer 0 became the base of the
    // next order count, non-reference pictures too, which made a wrap of its own.
    H265Stream stream;
    ASSERT_TRUE(feed(stream, sps(Sps{})));
    ASSERT_TRUE(feed(stream, pps(Pps{})));
    // Builds, parses and counts one picture, and returns its order count. The stream keeps its
    // state between calls, so their order matters. The lsb is not used for an IDR picture, which
    // doesn't code one.
    auto picture = [&](uint32_t type, uint32_t lsb) {
        Writer w(type);
        if (type == IdrWRadl) {
            w.flag(true).flag(false).ue(0).ue(2).flag(true).flag(true).se(0);
        } else {
            w.flag(true).ue(0).ue(1).u(lsb, 8).flag(false).ue(1).ue(0).ue(0).flag(true);
            pSliceTail(w, 0);
        }
        const Bytes unit = w.unit();
        EXPECT_TRUE(stream.processData(unit.data(), uint32_t(unit.size())));
        stream.computePictureOrderCount();
        return stream.PicOrderCntVal;
    };
    // Below 16, the even types are pictures that others of the same sub-layer do not refer to.
    constexpr uint32_t TrailN = 0;
    EXPECT_EQ(picture(IdrWRadl, 0), 0);
    // 100 is less than half of 256 away from the IDR picture's 0, so the high part stays 0.
    EXPECT_EQ(picture(TrailN, 100), 100);
    // Measured from the IDR picture (lsb 0), not from the non-reference one (100).
    EXPECT_EQ(picture(TrailR, 150), 150 - 256);
}

TEST(H265Stream, ReferencesNearTheLargestOrderCountDoNotOverflow)
{
    H265Stream stream;
    ASSERT_TRUE(feed(stream, sps(Sps{})));
    ASSERT_TRUE(feed(stream, pps(Pps{})));
    Writer w(TrailR);
    // Order count lsb 255, its own set with one picture after it.
    w.flag(true).ue(0).ue(1).u(255, 8).flag(false).ue(0).ue(1).ue(0).flag(true);
    pSliceTail(w, 0);
    const Bytes unit = w.unit();
    ASSERT_TRUE(stream.processData(unit.data(), uint32_t(unit.size())));
    // Sets the state as if a long sequence had gone before. It has to happen between parsing and
    // computing. The low part, 255, equals the slice's, so the high part stays as it is and the
    // sum is exactly INT32_MAX.
    stream.prevPicOrderCntLsb = 255;
    stream.prevPicOrderCntMsb = INT32_MAX - 255;
    stream.computePictureOrderCount();
    EXPECT_EQ(stream.PicOrderCntVal, INT32_MAX);
    // The set's picture lies at +1, which is one more than an int32_t can hold; it must still be
    // counted as a reference.
    EXPECT_EQ(stream.NumPocStCurrAfter, 1u);
}

TEST(H265Stream, PictureOrderCountsAndReferencesOfALibx265Stream)
{
    // 300 pictures in one sequence: the 8-bit order count wraps, and B pictures reorder.
    const std::string bytes =
        TvTest::makeWithFfmpeg("-f lavfi -i testsrc=size=64x64:rate=25 -frames:v 300 -c:v libx265 -x265-params "
                               "log-level=none:keyint=400:min-keyint=400:scenecut=0 -pix_fmt yuv420p -f hevc",
                               "hevc");
    ASSERT_FALSE(bytes.empty());
    H265Stream stream;
    const TkCore::Vector<NALData> units =
        stream.splitNalUnits(reinterpret_cast<const uint8_t *>(bytes.data()), uint32_t(bytes.size()));
    // order keeps every picture in decoding order, duplicates included, while decoded holds each
    // count once. Both are needed to tell a repeated number from a missing picture.
    std::vector<int> order;
    std::set<int> decoded;
    for (const NALData &u : units) {
        ASSERT_TRUE(stream.processData(u.data, u.size));
        // The order count is computed once per picture, so parameter sets and further segments of
        // the same picture are passed over.
        if (stream.slices().size() == 0 || !stream.slices()[0].first_slice_segment_in_pic_flag)
            continue;
        stream.computePictureOrderCount();
        const int poc = stream.PicOrderCntVal;
        // Each short-term reference, also those only kept for later pictures, must have been
        // decoded already. This fails as soon as one count or delta is wrong.
        for (const TkCore::Vector<int> *list : {&stream.PocStCurrBefore, &stream.PocStCurrAfter, &stream.PocStFoll})
            for (int ref : *list)
                EXPECT_TRUE(decoded.count(ref)) << "picture " << poc << " refers to " << ref;
        // The split into before and after is by order count, not by decoding order.
        for (int ref : stream.PocStCurrBefore)
            EXPECT_LT(ref, poc);
        for (int ref : stream.PocStCurrAfter)
            EXPECT_GT(ref, poc);
        order.push_back(poc);
        decoded.insert(poc);
    }
    ASSERT_EQ(order.size(), 300u);
    EXPECT_EQ(order[0], 0);
    // Every picture once, numbered in display order.
    EXPECT_EQ(decoded.size(), 300u);
    // With 300 different values, a lowest of 0 and a highest of 299 leave no gap, so the wrap at
    // 256 was followed correctly.
    EXPECT_EQ(*decoded.begin(), 0);
    EXPECT_EQ(*decoded.rbegin(), 299);
}

} // namespace
