#include "media/modules/packetizers/H264Packetizer.h"
#include "PacketizerTestSupport.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using namespace PacketizerTest;

// 320x240 baseline SPS, a PPS and slices whose first_mb_in_slice is 0.
const Bytes Sps = {0x67, 0x42, 0xC0, 0x1E, 0xF4, 0x0A, 0x0F, 0xC8};
const Bytes Pps = {0x68, 0xCE, 0x38, 0x80};
const Bytes Idr = {0x65, 0x88, 0x84, 0x80};
const Bytes P = {0x41, 0x9A, 0x22, 0x11};
// An IDR slice whose first_mb_in_slice is 1: the second slice of its picture.
const Bytes IdrSecondSlice = {0x65, 0x44, 0x22, 0x11};

class H264Packetizer : public ::testing::Test
{
protected:
    bool feed(const Bytes &bytes, const char *text = "")
    {
        PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H264), int32_t(bytes.size()), bytes.data());
        packet.setPresentationTime(TkCore::Timeval(10, ++count));
        packet.setText(TkCore::String(text));
        return context->packetize(&packet);
    }
    QIModuleThreading threading;
    H264PacketizerModule module{&threading};
    std::unique_ptr<IPacketizerModuleContext> context{module.createContext(PacketType(PacketType::H264))};
    Handler handler;
    int count = 0;
    void SetUp() override { context->setHandler(&handler); }
};

TEST_F(H264Packetizer, UnitsPerPacketAndAnnexBPiecesGiveTheSamePictures)
{
    struct Case {
        const char *name;
        std::vector<Bytes> packets;
    } cases[] = {
        {"one unit per packet", {Sps, Pps, Idr, P, P}},
        {"annex b with four-byte codes", {annexB({Sps, Pps, Idr}), annexB({P}), annexB({P})}},
        {"annex b with three-byte codes", {annexB({Sps, Pps, Idr, P}, true), annexB({P}, true)}},
    };
    for (const Case &c : cases) {
        Handler h;
        std::unique_ptr<IPacketizerModuleContext> ctx(module.createContext(PacketType(PacketType::H264)));
        ctx->setHandler(&h);
        for (const Bytes &p : c.packets) {
            PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H264), int32_t(p.size()), p.data());
            packet.setPresentationTime(TkCore::Timeval(1, 0));
            ASSERT_TRUE(ctx->packetize(&packet)) << c.name;
        }
        ASSERT_EQ(h.frames.size(), 2u) << c.name;
        ASSERT_TRUE(ctx->flush());
        ASSERT_EQ(h.frames.size(), 3u) << c.name;
        const Bytes first(h.frames[0]->data(), h.frames[0]->data() + h.frames[0]->size());
        EXPECT_EQ(first, annexB({Sps, Pps, Idr})) << c.name;
        EXPECT_TRUE(h.frames[0]->isKeyFrame());
        EXPECT_FALSE(h.frames[1]->isKeyFrame());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(h.metas[size_t(i)]->sequence(), i + 1);
            EXPECT_EQ(h.metas[size_t(i)]->frameSize(), TkCore::Size(320, 240)) << c.name;
        }
    }
}

// A packet that ends its access unit (the RTP marker bit) delivers the picture at once and whole, rather than
// when the next picture begins: a slow camera's picture does not wait for the next one. A marked packet before
// any slice is no picture; a stream without marks keeps the rule above.
TEST_F(H264Packetizer, PacketEndingItsAccessUnitDeliversThePictureAtOnce)
{
    struct Case {
        const char *name;
        std::vector<MarkedPacket> packets;
        std::vector<Bytes> frames;
        // For each frame, the packet (from 0) whose presentation time it takes: its first slice's.
        std::vector<int> times;
    } cases[] = {
        {"one unit per packet",
         {{Sps, false, 0}, {Pps, false, 0}, {Idr, true, 1}, {P, true, 2}},
         {annexB({Sps, Pps, Idr}), annexB({P})},
         {2, 3}},
        {"parameter sets before every IDR picture",
         {{Sps, false, 0}, {Pps, false, 0}, {Idr, true, 1}, {Sps, false, 1}, {Pps, false, 1}, {Idr, true, 2}},
         {annexB({Sps, Pps, Idr}), annexB({Sps, Pps, Idr})},
         {2, 5}},
        {"two slices, the second marked",
         {{Sps, false, 0}, {Pps, false, 0}, {Idr, false, 0}, {IdrSecondSlice, true, 1}, {P, true, 2}},
         {annexB({Sps, Pps, Idr, IdrSecondSlice}), annexB({P})},
         {2, 4}},
        // Parameter sets between the slices of a picture end nothing.
        {"two slices with the parameter sets before each, the second marked",
         {{Sps, false, 0},
          {Pps, false, 0},
          {Idr, false, 0},
          {Sps, false, 0},
          {Pps, false, 0},
          {IdrSecondSlice, true, 1},
          {P, true, 2}},
         {annexB({Sps, Pps, Idr, IdrSecondSlice}), annexB({P})},
         {2, 6}},
        {"a picture in one Annex B packet",
         {{annexB({Sps, Pps, Idr}), true, 1}, {annexB({P}), true, 2}},
         {annexB({Sps, Pps, Idr}), annexB({P})},
         {0, 1}},
        {"marked parameter sets", {{Sps, true, 0}, {Pps, true, 0}, {Idr, true, 1}}, {annexB({Sps, Pps, Idr})}, {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Handler h;
        feedMarked(module, PacketType::H264, h, c.packets);
        // Nothing was held back.
        ASSERT_EQ(h.frames.size(), c.frames.size());
        for (size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(h.bytes(i), c.frames[i]) << "frame " << i;
            EXPECT_EQ(h.frames[i]->timestamp(), markedPacketTime(c.times[i])) << "frame " << i;
            EXPECT_EQ(h.metas[i]->sequence(), int32_t(i + 1));
        }
        EXPECT_TRUE(h.frames[0]->isKeyFrame());
    }
}

TEST_F(H264Packetizer, PictureCarriesTheAnnotationsOfThePacketThatClosedIt)
{
    feed(Sps, "a");
    feed(Pps, "b");
    feed(Idr, "c");
    EXPECT_TRUE(handler.frames.empty());
    feed(P, "d");
    ASSERT_EQ(handler.frames.size(), 1u);
    EXPECT_EQ(handler.metas[0]->text(), TkCore::String("d"));
    // The time is that of the packet with the first appended unit, the slice.
    EXPECT_EQ(handler.frames[0]->timestamp(), TkCore::Timeval(10, 3));
}

TEST_F(H264Packetizer, RefusedPictureStopsTheRestOfThePacket)
{
    handler.answer = false;
    feed(annexB({Sps, Pps, Idr}));
    EXPECT_FALSE(feed(annexB({P, P, P})));
    // The refusal came at the first P slice: the two after it were not pushed.
    EXPECT_EQ(handler.frames.size(), 1u);
    handler.answer = true;
    ASSERT_TRUE(context->flush());
    ASSERT_EQ(handler.frames.size(), 2u);
    const Bytes second(handler.frames[1]->data(), handler.frames[1]->data() + handler.frames[1]->size());
    EXPECT_EQ(second, annexB({P}));
}

TEST_F(H264Packetizer, RefusesOtherPacketTypes)
{
    PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H265), int32_t(Idr.size()), Idr.data());
    EXPECT_FALSE(context->packetize(&packet));
    EXPECT_FALSE(module.packetize(context.get(), nullptr));
    EXPECT_TRUE(module.supports(PacketType(PacketType::H264)));
    EXPECT_FALSE(module.supports(PacketType(PacketType::WholeFrame)));
}

} // namespace
