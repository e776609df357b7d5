#include "media/modules/packetizers/H265Packetizer.h"
#include "PacketizerTestSupport.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "support/LogCapture.h"
#include "support/QIModuleThreading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace PacketizerTest;

// Two-byte headers of each type; slices get a third byte with
// first_slice_segment_in_pic_flag set (0x80) or not (0x00).
Bytes unit(uint32_t type, bool firstSlice = true, Bytes payload = {0x11, 0x22})
{
    Bytes u = {uint8_t(type << 1), 0x01};
    if (type <= 31)
        u.push_back(firstSlice ? 0x80 : 0x00);
    u.insert(u.end(), payload.begin(), payload.end());
    return u;
}

// 1280x720 SPS (Main, 4:2:0, CTB 64), made by libx265.
const Bytes Sps720 = {0x42, 0x01, 0x01, 0x04, 0x08, 0x00, 0x00, 0x03, 0x00, 0x9e, 0x08, 0x00, 0x00, 0x03, 0x00,
                      0x00, 0x5d, 0x90, 0x00, 0x50, 0x10, 0x05, 0xa2, 0xcb, 0x2b, 0x34, 0x92, 0x65, 0x78, 0x0b,
                      0x70, 0x20, 0x20, 0x00, 0x40, 0x00, 0x00, 0x03, 0x00, 0x40, 0x00, 0x00, 0x06, 0x42};
const Bytes Vps = unit(32, true, {0x0C, 0x01});
const Bytes Pps = unit(34, true, {0xC1, 0x72});
// Another picture parameter set (pps_pic_parameter_set_id 1).
const Bytes PpsOther = unit(34, true, {0x51, 0x72});
// The first one changed (pps_pic_parameter_set_id 0 still).
const Bytes PpsChanged = unit(34, true, {0xC1, 0x62});
const Bytes Aud = unit(35, true, {0x50});
const Bytes PrefixSei = unit(39, true, {0x05, 0x01});
const Bytes SuffixSei = unit(40, true, {0x05, 0x01});
const Bytes Idr = unit(19);
const Bytes IdrSecondSegment = unit(19, false);
const Bytes Trail = unit(1);
const Bytes TrailSecondSegment = unit(1, false);
const Bytes Cra = unit(21);
const Bytes CraSecondSegment = unit(21, false);
const Bytes EndOfSequence = {0x48, 0x01};

// The units of the groups, in order: a table row's packets, grouped to be read.
std::vector<Bytes> joined(std::initializer_list<std::vector<Bytes>> groups)
{
    std::vector<Bytes> out;
    for (const std::vector<Bytes> &g : groups)
        out.insert(out.end(), g.begin(), g.end());
    return out;
}

class H265Packetizer : public ::testing::Test
{
protected:
    bool feed(const Bytes &bytes, const char *text = "")
    {
        PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H265), int32_t(bytes.size()), bytes.data());
        ++count;
        packet.setPresentationTime(TkCore::Timeval(10, count));
        packet.setTimestamp(TkCore::Timeval(20, count));
        packet.setText(TkCore::String(text));
        return context->packetize(&packet);
    }
    void feedAll(std::initializer_list<Bytes> packets)
    {
        for (const Bytes &p : packets)
            ASSERT_TRUE(feed(p));
    }
    QIModuleThreading threading;
    H265PacketizerModule module{&threading};
    std::unique_ptr<IPacketizerModuleContext> context{module.createContext(PacketType(PacketType::H265))};
    Handler handler;
    int count = 0;
    void SetUp() override { context->setHandler(&handler); }
};

TEST_F(H265Packetizer, PicturesCloseWhenTheNextBegins)
{
    struct Case {
        const char *name;
        std::vector<Bytes> packets;
        std::vector<Bytes> frames; // delivered, in order, the last by the flush
        std::vector<bool> keys;
        // For each frame, the packet (from 0) whose presentation time it takes; unchecked when empty.
        std::vector<int> times = {};
    } cases[] = {
        {"parameter sets, IDR, two trailing pictures",
         {Vps, Sps720, Pps, Idr, Trail, Trail},
         {annexB({Vps, Sps720, Pps, Idr}), annexB({Trail}), annexB({Trail})},
         {true, false, false}},
        {"second slice segments stay in their picture",
         {Vps, Sps720, Pps, Idr, IdrSecondSegment, Trail, TrailSecondSegment},
         {annexB({Vps, Sps720, Pps, Idr, IdrSecondSegment}), annexB({Trail, TrailSecondSegment})},
         {true, false}},
        {"parameter sets after a picture open the next",
         {Trail, Vps, Sps720, Pps, Idr},
         {annexB({Trail}), annexB({Vps, Sps720, Pps, Idr})},
         {false, true},
         {0, 1}},
        {"parameter sets only before a picture's first segment",
         {Vps, Sps720, Pps, Idr, IdrSecondSegment, Trail, TrailSecondSegment, Vps, Sps720, Pps, Idr, IdrSecondSegment},
         {annexB({Vps, Sps720, Pps, Idr, IdrSecondSegment}), annexB({Trail, TrailSecondSegment}),
          annexB({Vps, Sps720, Pps, Idr, IdrSecondSegment})},
         {true, false, true},
         {0, 5, 7}},
        // Units that may open an access unit may also sit between the
        // segments of a picture: the next segment tells which. A parameter
        // set that repeats the last of its type and id is left out there
        // (libavcodec refuses a PPS met again between segments).
        {"parameter sets and prefix SEI between segments, with delimiters",
         joined({{Aud, Vps, Sps720, Pps, PrefixSei, Idr},
                 {Vps, Sps720, Pps, PrefixSei, IdrSecondSegment},
                 {Aud, Trail, TrailSecondSegment},
                 {Aud, Vps, Sps720, Pps, Cra},
                 {Vps, Sps720, Pps, CraSecondSegment}}),
         {annexB({Aud, Vps, Sps720, Pps, PrefixSei, Idr, PrefixSei, IdrSecondSegment}),
          annexB({Aud, Trail, TrailSecondSegment}), annexB({Aud, Vps, Sps720, Pps, Cra, CraSecondSegment})},
         {true, false, true},
         {0, 11, 14}},
        {"four segments, parameter sets before each, no delimiters",
         joined({{Vps, Sps720, Pps, Idr},
                 {Vps, Sps720, Pps, IdrSecondSegment},
                 {Vps, Sps720, Pps, IdrSecondSegment},
                 {Vps, Sps720, Pps, IdrSecondSegment},
                 {Trail, TrailSecondSegment, TrailSecondSegment, TrailSecondSegment},
                 {Vps, Sps720, Pps, Cra},
                 {Vps, Sps720, Pps, CraSecondSegment}}),
         {annexB({Vps, Sps720, Pps, Idr, IdrSecondSegment, IdrSecondSegment, IdrSecondSegment}),
          annexB({Trail, TrailSecondSegment, TrailSecondSegment, TrailSecondSegment}),
          annexB({Vps, Sps720, Pps, Cra, CraSecondSegment})},
         {true, false, true},
         {0, 16, 20}},
        {"parameter sets the picture does not hold yet keep their place between segments",
         {Vps, Sps720, Idr, Pps, Vps, PpsOther, IdrSecondSegment, Trail},
         {annexB({Vps, Sps720, Idr, Pps, PpsOther, IdrSecondSegment}), annexB({Trail})},
         {true, false},
         {0, 7}},
        // The picture holds no parameter set: a repeat is known from the stream's last sets.
        {"repeated parameter sets left out between the segments of a picture, changed ones in place",
         joined({{Vps, Sps720, Pps, Idr},
                 {Trail},
                 {Vps, Sps720, Pps, TrailSecondSegment},
                 {PpsChanged, TrailSecondSegment},
                 {PpsChanged, TrailSecondSegment},
                 {Pps, TrailSecondSegment},
                 {Trail}}),
         {annexB({Vps, Sps720, Pps, Idr}),
          annexB(
              {Trail, TrailSecondSegment, PpsChanged, TrailSecondSegment, TrailSecondSegment, Pps, TrailSecondSegment}),
          annexB({Trail})},
         {true, false, false},
         {0, 4, 15}},
        {"reserved and unspecified types between segments",
         {Idr, unit(41), IdrSecondSegment, unit(48), Trail},
         {annexB({Idr, unit(41), IdrSecondSegment}), annexB({unit(48), Trail})},
         {true, false},
         {0, 3}},
        {"a suffix SEI behind held units keeps its place",
         {Idr, Vps, SuffixSei, IdrSecondSegment, Trail},
         {annexB({Idr, Vps, SuffixSei, IdrSecondSegment}), annexB({Trail})},
         {true, false},
         {0, 4}},
        // Never at the tail of the picture a delimiter ends.
        {"units held before a delimiter open the next picture",
         {Trail, Vps, Sps720, Pps, Aud, Cra},
         {annexB({Trail}), annexB({Vps, Sps720, Pps, Aud, Cra})},
         {false, true},
         {0, 1}},
        // Nothing tells the picture ended: the second segment joins the one before, the parameter sets that
        // repeat the stream's left out.
        {"a lost first segment, without marks or delimiters",
         {Vps, Sps720, Pps, Idr, Trail, Vps, Sps720, Pps, IdrSecondSegment, Trail},
         {annexB({Vps, Sps720, Pps, Idr}), annexB({Trail, IdrSecondSegment}), annexB({Trail})},
         {true, false, false},
         {0, 4, 9}},
        {"access unit delimiters and repeated headers",
         {Aud, Vps, Sps720, Pps, PrefixSei, Idr, Aud, Trail, Aud, Vps, Sps720, Pps, Idr},
         {annexB({Aud, Vps, Sps720, Pps, PrefixSei, Idr}), annexB({Aud, Trail}), annexB({Aud, Vps, Sps720, Pps, Idr})},
         {true, false, true}},
        {"suffix SEI and end of sequence stay with their picture",
         {Vps, Sps720, Pps, Idr, SuffixSei, EndOfSequence, Trail},
         {annexB({Vps, Sps720, Pps, Idr, SuffixSei, EndOfSequence}), annexB({Trail})},
         {true, false}},
        {"CRA after its parameter sets is key",
         {Vps, Sps720, Pps, Cra, Trail},
         {annexB({Vps, Sps720, Pps, Cra}), annexB({Trail})},
         {true, false}},
        {"a CRA without parameter sets is not", {Trail, Cra}, {annexB({Trail}), annexB({Cra})}, {false, false}},
        {"units in one Annex B packet",
         {annexB({Vps, Sps720, Pps, Idr, Trail}), annexB({Trail})},
         {annexB({Vps, Sps720, Pps, Idr}), annexB({Trail}), annexB({Trail})},
         {true, false, false}},
    };
    for (const Case &c : cases) {
        Handler h;
        std::unique_ptr<IPacketizerModuleContext> ctx(module.createContext(PacketType(PacketType::H265)));
        ctx->setHandler(&h);
        int n = 0;
        for (const Bytes &p : c.packets) {
            PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H265), int32_t(p.size()), p.data());
            packet.setPresentationTime(TkCore::Timeval(1, n++));
            ASSERT_TRUE(ctx->packetize(&packet)) << c.name;
        }
        EXPECT_EQ(h.frames.size(), c.frames.size() - 1) << c.name;
        ASSERT_TRUE(ctx->flush());
        ASSERT_EQ(h.frames.size(), c.frames.size()) << c.name;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(h.bytes(i), c.frames[i]) << c.name << " frame " << i;
            EXPECT_EQ(h.frames[i]->isKeyFrame(), c.keys[i]) << c.name << " frame " << i;
            EXPECT_EQ(h.frames[i]->dataType().code(), DataType::VideoHEVC);
            if (!c.times.empty())
                EXPECT_EQ(h.frames[i]->timestamp(), TkCore::Timeval(1, c.times[i])) << c.name << " frame " << i;
            // H.265 pictures are numbered from 0.
            EXPECT_EQ(h.metas[i]->sequence(), int32_t(i)) << c.name;
        }
    }
}

// A packet that ends its access unit (the RTP marker bit) delivers the picture at once and whole, rather than
// when the next picture begins: a slow camera's picture does not wait for the next one. A marked packet before
// any slice is no picture; a stream without marks keeps the rules above.
TEST_F(H265Packetizer, PacketEndingItsAccessUnitDeliversThePictureAtOnce)
{
    struct Case {
        const char *name;
        std::vector<MarkedPacket> packets;
        std::vector<Bytes> frames;
        std::vector<bool> keys;
        // For each frame, the packet (from 0) whose presentation time it takes.
        std::vector<int> times;
    } cases[] = {
        {"one unit per packet",
         {{Vps, false, 0}, {Sps720, false, 0}, {Pps, false, 0}, {Idr, true, 1}, {Trail, true, 2}},
         {annexB({Vps, Sps720, Pps, Idr}), annexB({Trail})},
         {true, false},
         {0, 4}},
        {"parameter sets and SEI before every IDR picture",
         {{Vps, false, 0},
          {Sps720, false, 0},
          {Pps, false, 0},
          {PrefixSei, false, 0},
          {Idr, true, 1},
          {Vps, false, 1},
          {Sps720, false, 1},
          {Pps, false, 1},
          {PrefixSei, false, 1},
          {Idr, true, 2}},
         {annexB({Vps, Sps720, Pps, PrefixSei, Idr}), annexB({Vps, Sps720, Pps, PrefixSei, Idr})},
         {true, true},
         {0, 5}},
        {"two slice segments, the second marked",
         {{Trail, false, 0}, {TrailSecondSegment, true, 1}, {Trail, true, 2}},
         {annexB({Trail, TrailSecondSegment}), annexB({Trail})},
         {false, false},
         {0, 2}},
        {"suffix SEI in the marked packet",
         {{Vps, false, 0}, {Sps720, false, 0}, {Pps, false, 0}, {Idr, false, 0}, {SuffixSei, true, 1}},
         {annexB({Vps, Sps720, Pps, Idr, SuffixSei})},
         {true},
         {0}},
        {"a picture in one Annex B packet",
         {{annexB({Vps, Sps720, Pps, Idr}), true, 1}, {annexB({Trail}), true, 2}},
         {annexB({Vps, Sps720, Pps, Idr}), annexB({Trail})},
         {true, false},
         {0, 1}},
        {"parameter sets before every segment, the last marked",
         {{Vps, false, 0},
          {Sps720, false, 0},
          {Pps, false, 0},
          {Idr, false, 0},
          {Vps, false, 0},
          {Sps720, false, 0},
          {Pps, false, 0},
          {IdrSecondSegment, true, 1},
          {Trail, false, 1},
          {TrailSecondSegment, true, 2}},
         {annexB({Vps, Sps720, Pps, Idr, IdrSecondSegment}), annexB({Trail, TrailSecondSegment})},
         {true, false},
         {0, 8}},
        // Held until the next segment, they open the next picture, never the tail of the marked one, and
        // give it the time of their first packet.
        {"parameter sets after a slice in the marked packet",
         {{Trail, false, 0}, {Vps, false, 0}, {Sps720, false, 0}, {Pps, true, 1}, {Cra, true, 2}},
         {annexB({Trail}), annexB({Vps, Sps720, Pps, Cra})},
         {false, true},
         {0, 1}},
        {"marked parameter sets",
         {{Vps, true, 0}, {Sps720, true, 0}, {Pps, true, 0}, {Idr, true, 1}},
         {annexB({Vps, Sps720, Pps, Idr})},
         {true},
         {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Handler h;
        feedMarked(module, PacketType::H265, h, c.packets);
        // Nothing was held back.
        ASSERT_EQ(h.frames.size(), c.frames.size());
        for (size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(h.bytes(i), c.frames[i]) << "frame " << i;
            EXPECT_EQ(h.frames[i]->isKeyFrame(), c.keys[i]) << "frame " << i;
            EXPECT_EQ(h.frames[i]->timestamp(), markedPacketTime(c.times[i])) << "frame " << i;
            EXPECT_EQ(h.metas[i]->sequence(), int32_t(i));
        }
    }
}

TEST_F(H265Packetizer, IdrPictureIsNeverMergedWithTheNext)
{
    // Found in review: a delimiter or SEI after an IDR picture, or an IDR
    // picture right after another, used to join the two pictures in one frame.
    feedAll({Vps, Sps720, Pps, Idr, Aud, Trail, Idr, Idr, PrefixSei, Idr});
    ASSERT_TRUE(context->flush());
    ASSERT_EQ(handler.frames.size(), 5u);
    EXPECT_EQ(handler.bytes(0), annexB({Vps, Sps720, Pps, Idr}));
    EXPECT_EQ(handler.bytes(1), annexB({Aud, Trail}));
    EXPECT_EQ(handler.bytes(2), annexB({Idr}));
    EXPECT_EQ(handler.bytes(3), annexB({Idr}));
    EXPECT_EQ(handler.bytes(4), annexB({PrefixSei, Idr}));
    EXPECT_TRUE(handler.frames[2]->isKeyFrame());
}

TEST_F(H265Packetizer, FrameSizeTimesAndAnnotations)
{
    feed(Trail, "a");
    feed(Vps, "b");
    feed(Sps720, "c");
    feed(Pps, "d");
    // Parameter sets may still belong to the picture: the next segment tells.
    EXPECT_TRUE(handler.frames.empty());
    feed(Idr, "e");
    ASSERT_EQ(handler.frames.size(), 1u);
    // The picture's slices came before any SPS: its size is unknown.
    EXPECT_EQ(handler.metas[0]->frameSize(), TkCore::Size(0, 0));
    feed(Trail, "f");
    ASSERT_EQ(handler.frames.size(), 2u);
    const FrameMeta &meta = *handler.metas[1];
    EXPECT_EQ(meta.frameSize(), TkCore::Size(1280, 720));
    // The frame's time is that of the packet that began it, the metadata's
    // time and annotations those of the last packet that added a unit.
    EXPECT_EQ(handler.frames[1]->timestamp(), TkCore::Timeval(10, 2));
    EXPECT_EQ(meta.timestamp(), TkCore::Timeval(20, 5));
    EXPECT_EQ(meta.text(), TkCore::String("e"));
    ASSERT_TRUE(context->flush());
    EXPECT_EQ(handler.metas[2]->frameSize(), TkCore::Size(1280, 720));
    // Nothing pending: a second flush delivers nothing.
    ASSERT_TRUE(context->flush());
    EXPECT_EQ(handler.frames.size(), 3u);
}

TEST_F(H265Packetizer, ParameterSetsAloneAreNoPicture)
{
    feedAll({Vps, Sps720, Pps});
    ASSERT_TRUE(context->flush());
    EXPECT_TRUE(handler.frames.empty());
    feed(Idr);
    ASSERT_TRUE(context->flush());
    ASSERT_EQ(handler.frames.size(), 1u);
    EXPECT_EQ(handler.bytes(0), annexB({Vps, Sps720, Pps, Idr}));
}

TEST_F(H265Packetizer, BadSpsKeepsTheLastSize)
{
    TvTest::LogCapture log;
    Bytes cut(Sps720.begin(), Sps720.begin() + 12);
    feedAll({Vps, Sps720, Pps, Idr, Vps, cut, Pps, Idr});
    ASSERT_TRUE(context->flush());
    ASSERT_EQ(handler.frames.size(), 2u);
    EXPECT_EQ(handler.metas[1]->frameSize(), TkCore::Size(1280, 720));
    EXPECT_TRUE(log.contains("Unreadable SPS dropped"));
}

TEST_F(H265Packetizer, OversizedPictureIsDroppedWhole)
{
    TvTest::LogCapture log;
    feed(Idr);
    // Four 17 MiB slice segments pass the 64 MiB cap.
    Bytes big = unit(19, false, Bytes(17u * 1024 * 1024, 0x5A));
    for (int i = 0; i < 4; ++i)
        feed(big);
    feed(Trail);
    ASSERT_TRUE(context->flush());
    ASSERT_EQ(handler.frames.size(), 1u);
    EXPECT_EQ(handler.bytes(0), annexB({Trail}));
    EXPECT_TRUE(log.contains("Picture larger than"));
}

// Units held after a slice until the next segment tells where they go count with the picture in progress, both
// copies: what would take them past the cap drops the picture and them, and the stream goes on at the next key
// picture.
TEST_F(H265Packetizer, HeldUnitsAndThePictureStayUnderTheCapTogether)
{
    constexpr size_t MiB = 1024 * 1024;
    const Bytes bigSegment = unit(19, false, Bytes(20 * MiB, 0x5A));
    const Bytes bigSei = unit(39, true, Bytes(25 * MiB, 0x5A));
    const Bytes sei = unit(39, true, Bytes(20 * MiB, 0x5A));
    const std::vector<Bytes> nextKeyPicture = {Vps, Sps720, Pps, Idr, Trail};
    struct Case {
        const char *name;
        std::vector<const Bytes *> packets;
    } cases[] = {
        {"a 40 MiB picture, then 25 MiB held", {&Idr, &bigSegment, &bigSegment, &bigSei}},
        {"a small picture, then 20 MiB held four times", {&Trail, &sei, &sei, &sei, &sei}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::LogCapture log;
        Handler h;
        std::unique_ptr<IPacketizerModuleContext> ctx(module.createContext(PacketType(PacketType::H265)));
        auto *h265 = dynamic_cast<H265PacketizerModuleContext *>(ctx.get());
        ASSERT_TRUE(h265);
        ctx->setHandler(&h);
        std::vector<const Bytes *> packets = c.packets;
        for (const Bytes &u : nextKeyPicture)
            packets.push_back(&u);
        for (size_t i = 0; i < packets.size(); ++i) {
            PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H265), int32_t(packets[i]->size()),
                                packets[i]->data());
            ASSERT_TRUE(ctx->packetize(&packet));
            EXPECT_LE(h265->bytesHeld(), H265PacketizerModuleContext::MaxFrameBytes) << "after packet " << i;
        }
        ASSERT_TRUE(ctx->flush());
        EXPECT_TRUE(log.contains("Picture larger than"));
        EXPECT_EQ(h.frames.size(), 2u);
        if (h.frames.size() != 2u)
            continue;
        EXPECT_EQ(h.bytes(0), annexB({Vps, Sps720, Pps, Idr}));
        EXPECT_TRUE(h.frames[0]->isKeyFrame());
        EXPECT_EQ(h.bytes(1), annexB({Trail}));
    }
}

TEST_F(H265Packetizer, RefusesOtherPacketTypesAndIgnoresEmptyPackets)
{
    PacketBuffer other(PacketBuffer::wrap, PacketType(PacketType::H264), int32_t(Idr.size()), Idr.data());
    EXPECT_FALSE(context->packetize(&other));
    EXPECT_FALSE(module.packetize(context.get(), nullptr));
    EXPECT_TRUE(module.supports(PacketType(PacketType::H265)));
    EXPECT_FALSE(module.supports(PacketType(PacketType::H264)));
    EXPECT_STREQ(module.name(), "h265-packetizer");
    EXPECT_TRUE(feed({}));
    EXPECT_TRUE(feed({0, 0, 0, 1}));
    EXPECT_TRUE(feed({0x02}));
    ASSERT_TRUE(context->flush());
    ASSERT_EQ(handler.frames.size(), 1u);
    EXPECT_EQ(handler.bytes(0), annexB({{0x02}}));
}

} // namespace

namespace
{

TEST_F(H265Packetizer, NotifyPacketizedSetsTheKeyFlagFromTheBytes)
{
    struct Case {
        const char *name;
        Bytes bytes;
        bool key;
    } cases[] = {
        {"parameter sets alone", annexB({Vps, Sps720, Pps}), false},
        {"prefix SEI alone", annexB({PrefixSei}), false},
        {"CRA after its parameter sets", annexB({Aud, Vps, Sps720, Pps, PrefixSei, Cra}), true},
        {"IDR", annexB({Idr}), true},
        {"trailing picture", annexB({Aud, Trail}), false},
    };
    for (const Case &c : cases) {
        auto *frame = new FrameBuffer(DataType::video(DataType::VideoHEVC), 0);
        frame->append(c.bytes.data(), c.bytes.size());
        frame->setKeyFrame(!c.key);
        frame->setTimestamp(TkCore::Timeval(1, 0));
        ASSERT_TRUE(context->notifyPacketized(frame, new FrameMeta()));
        EXPECT_EQ(handler.frames.back()->isKeyFrame(), c.key) << c.name;
    }
}

} // namespace
