/*
 * Tests two neighbouring steps of the media chain apart from each other: a demultiplexer that
 * joins chunks into packets, and packetizers that turn packets into frames with metadata.
 * Recording handlers stand at the end of each step and keep what is delivered, so the tests
 * compare it after the call. A handler has to be set on a context before anything is fed, since
 * delivery runs through it. Flags passed to the demultiplexer go both ways: bit 0 ends a frame,
 * and the answer comes back in the same variable.
 */
#include "support/media/ChainTestSupport.h"

#include "media/modules/ModuleProperties.h"
#include "media/modules/demux/DummyDemux.h"
#include "media/modules/packetizers/DummyPacketizer.h"
#include "media/modules/packetizers/MxPEGPacketizer.h"
#include "media/types/PacketBuffer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace ChainTest;

namespace
{

// Keeps copies of the packets a demultiplexer hands on.
struct PacketCopy {
    int32_t streamIndex;
    int32_t packetType;
    Bytes bytes;
    TkCore::Timeval timestamp;
    TkCore::Timeval presentationTime;
    TkCore::Size frameSize;
    bool accessUnitEnd;
};

// Records each packet by value, bytes included, so a test can examine it whatever becomes of the
// packet after the call. It accepts everything.
class PacketSink : public IDemuxModuleHandler
{
public:
    bool onDemuxedPacket(int32_t streamIndex, PacketBuffer *packet) override
    {
        packets.push_back(PacketCopy{streamIndex, packet->packetType().value(),
                                     Bytes(packet->data(), packet->data() + packet->size()), packet->timestamp(),
                                     packet->presentationTime(), packet->frameSize(), packet->isAccessUnitEnd()});
        return true;
    }
    // Errors are not recorded here; the tests read the return value and the log instead.
    void onError(const ModuleError &) override {}
    std::vector<PacketCopy> packets;
};

// Separate from the fixture so that a test can build a second, unused demultiplexer beside it.
// Members are built in declared order: threading exists when the module takes its address, and the
// module outlives the context it made.
struct DemuxRig {
    DemuxRig() : module(&threading)
    {
        module.initialize();
        // Cast to the concrete type because the tests also call its own setters for the size cap
        // and the height quirk.
        context.reset(static_cast<DummyDemuxModuleContext *>(module.createContext(1, 0)));
        context->setHandler(&sink);
    }
    // Passes one chunk on. The flags are copied because the call writes its answer into them, and
    // info is taken by value so that the caller can reuse its own. The bytes stay the caller's:
    // the tests never offer them for adoption through this helper.
    bool feed(const Bytes &bytes, int32_t flags, IModuleDataInfos info, int32_t *answer = nullptr)
    {
        int32_t f = flags;
        const bool ok = context->demux(bytes.data(), uint32_t(bytes.size()), &f, &info);
        if (answer)
            *answer = f;
        return ok;
    }

    QIModuleThreading threading;
    DummyDemuxModule module;
    std::unique_ptr<DummyDemuxModuleContext> context;
    PacketSink sink;
};

class DummyDemuxTest : public ::testing::Test, public DemuxRig
{
};

// Three chunks make one packet. Both times come from the first chunk, 10 and 20; the 11 and 21 of
// the later ones are ignored. The access unit flag is the exception and is read from the chunk
// that ends the frame.
TEST_F(DummyDemuxTest, ChunksUpToTheFrameEndMakeOnePacketWithTheFirstTimes)
{
    IModuleDataInfos first = infos(DataType::VideoH264, 10);
    first.packetType = PacketType(PacketType::H264);
    first.frameTime = TkCore::Timeval(20, 0);
    IModuleDataInfos later = first;
    later.packetTime = TkCore::Timeval(11, 0);
    later.frameTime = TkCore::Timeval(21, 0);
    EXPECT_TRUE(feed({1, 2}, 0, first));
    EXPECT_TRUE(feed({3}, 0, later));
    // Nothing may leave before a chunk carries the end flag.
    EXPECT_TRUE(sink.packets.empty());
    // The chunk that ends the frame tells whether it ends its access unit too.
    IModuleDataInfos last = later;
    last.accessUnitEnd = true;
    EXPECT_TRUE(feed({4, 5}, 1, last));
    ASSERT_EQ(sink.packets.size(), 1u);
    EXPECT_EQ(sink.packets[0].bytes, (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(sink.packets[0].timestamp, TkCore::Timeval(10, 0));
    EXPECT_EQ(sink.packets[0].presentationTime, TkCore::Timeval(20, 0));
    EXPECT_EQ(sink.packets[0].packetType, PacketType::H264);
    EXPECT_TRUE(sink.packets[0].accessUnitEnd);
    // A frame in a single chunk, without the access unit flag: the value of the previous frame
    // must not carry over.
    EXPECT_TRUE(feed({6}, 1, first));
    ASSERT_EQ(sink.packets.size(), 2u);
    EXPECT_FALSE(sink.packets[1].accessUnitEnd);
}

// Bit 0x10 offers the block and 0x20 in the answer says it was taken. Taking it works only if the
// block is the whole frame: 0x11 with nothing pending is adopted. 0x01 makes no offer, 0x11 after
// a pending byte has to be joined to it, and 0x10 does not end the frame.
TEST_F(DummyDemuxTest, AdoptionIsAnsweredOnlyForAFrameInOneMallocdChunk)
{
    // The demultiplexer frees what it adopts; the sanitizer build checks both ways.
    struct Case {
        int32_t flags;
        // Feeds one byte first, without an end flag, so the block under test is not the start of
        // its frame.
        bool pendingBefore;
        bool adopted;
    } cases[] = {{0x11, false, true}, {0x01, false, false}, {0x11, true, false}, {0x10, false, false}};
    for (const Case &c : cases) {
        if (c.pendingBefore)
            feed({9}, 0, infos(DataType::VideoJPEG, 1));
        // Allocated with malloc to match the free that ends its life, on whichever side that
        // happens.
        auto *block = static_cast<uint8_t *>(std::malloc(3));
        block[0] = 7;
        block[1] = 8;
        block[2] = 9;
        int32_t flags = c.flags;
        IModuleDataInfos info = infos(DataType::VideoJPEG, 1);
        context->demux(block, 3, &flags, &info);
        EXPECT_EQ((flags & 0x20) != 0, c.adopted) << c.flags;
        // Exactly one side frees the block. Without this test on the answer it would leak when
        // refused or be freed twice when adopted.
        if (!(flags & 0x20))
            std::free(block);
        // A case without the end flag leaves its frame open; an empty chunk closes it, so that a
        // case placed after it starts with nothing pending.
        if (!(c.flags & 1))
            feed({}, 1, info); // end the frame
    }
}

// A default-made size means that none was stated. The second frame therefore keeps 640x480 from
// the first, the third replaces it with 1280x720, and the fourth keeps that.
TEST_F(DummyDemuxTest, StatedSizeReplacesThePendingOneAndMissingSizeKeepsIt)
{
    const TkCore::Size sizes[] = {{640, 480}, {}, {1280, 720}, {}};
    const TkCore::Size expected[] = {{640, 480}, {640, 480}, {1280, 720}, {1280, 720}};
    for (const TkCore::Size &size : sizes) {
        IModuleDataInfos info = infos(DataType::VideoH264, 1);
        info.size = size;
        feed({1}, 1, info);
    }
    ASSERT_EQ(sink.packets.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(sink.packets[i].frameSize, expected[i]) << i;
}

// With a cap of 1000, two pieces of 400 bytes make 800 and are accepted; the third would make
// 1200, so the call fails and the pending bytes are dropped.
TEST_F(DummyDemuxTest, FrameThatNeverEndsIsDroppedAtTheCap)
{
    context->setMaxFrameSize(1000);
    TvTest::LogCapture log;
    const Bytes piece(400, 0xAB);
    EXPECT_TRUE(feed(piece, 0, infos(DataType::VideoJPEG, 1)));
    EXPECT_TRUE(feed(piece, 0, infos(DataType::VideoJPEG, 1)));
    EXPECT_FALSE(feed(piece, 0, infos(DataType::VideoJPEG, 1)));
    EXPECT_TRUE(log.contains("[DummyDemux]", TkCore::LogLevelError));
    // A single chunk above the cap is refused whole.
    EXPECT_FALSE(feed(Bytes(1001, 1), 1, infos(DataType::VideoJPEG, 2)));
    // The next frame starts clean.
    EXPECT_TRUE(feed({1, 2}, 1, infos(DataType::VideoH264, 3)));
    // Only the last frame arrives, with exactly its own two bytes, so neither the dropped pieces
    // nor the refused chunk left anything behind.
    ASSERT_EQ(sink.packets.size(), 1u);
    EXPECT_EQ(sink.packets[0].bytes, (Bytes{1, 2}));
}

// The chunk holds a JPEG frame header at offset 158, which puts the two height bytes at 163 and
// 164, high byte first. The quirk changes 0x0800 to 0x0600, that is 2048 lines to 1536. It acts on
// a chunk that does not end the frame; a whole frame in one chunk passes unchanged even when it is
// enabled.
TEST_F(DummyDemuxTest, JpegHeightQuirkOnlyWhenEnabledAndNeverOnTheCallersBytes)
{
    Bytes chunk(1000, 0x00);
    chunk[158] = 0xFF;
    chunk[159] = 0xC0;
    chunk[163] = 0x08;
    chunk[164] = 0x00;
    // Kept for comparison, since a change made in place would show in the caller's chunk.
    const Bytes original = chunk;
    struct Case {
        bool quirk;
        int32_t flags;
        uint8_t expected163;
    } cases[] = {{false, 0, 0x08}, {true, 0, 0x06}, {true, 1, 0x08}};
    for (const Case &c : cases) {
        // The sink is shared by the cases, so it is emptied to make packet 0 the one of this case.
        sink.packets.clear();
        context->setJpegHeightQuirk(c.quirk);
        IModuleDataInfos info = infos(DataType::VideoJPEG, 1);
        int32_t f = c.flags;
        context->demux(chunk.data(), uint32_t(chunk.size()), &f, &info);
        if (!(c.flags & 1))
            feed({}, 1, info);
        ASSERT_EQ(sink.packets.size(), 1u);
        EXPECT_EQ(sink.packets[0].bytes[163], c.expected163);
        EXPECT_EQ(chunk, original); // the caller's bytes stay as they were
    }
}

// The first frame of a JPEG stream decides whether its packets are typed as whole frames or as
// MxPEG, and later frames follow that decision whatever they contain. A stream declared as MxPEG
// is typed so regardless, and H.264 keeps the packet type it came with.
TEST_F(DummyDemuxTest, JpegStreamIsJudgedOnceAndMxPEGAndOtherTypesAreTyped)
{
    ASSERT_EQ(jpegFrames().size(), 10u) << "ffmpeg could not make the MJPEG clip";
    const Bytes mx = makeMxPEG(jpegFrames()[0], true, 0);
    IModuleDataInfos h264 = infos(DataType::VideoH264, 1);
    h264.packetType = PacketType(PacketType::H264);
    feed(jpegFrames()[0], 1, infos(DataType::VideoJPEG, 1));
    feed(mx, 1, infos(DataType::VideoJPEG, 1));
    feed(mx, 1, infos(DataType::VideoMXPG, 1));
    feed({1}, 1, h264);
    ASSERT_EQ(sink.packets.size(), 4u);
    EXPECT_EQ(sink.packets[0].packetType, PacketType::WholeFrame);
    EXPECT_EQ(sink.packets[1].packetType, PacketType::WholeFrame); // decided on the first
    EXPECT_EQ(sink.packets[2].packetType, PacketType::MxPEG);
    EXPECT_EQ(sink.packets[3].packetType, PacketType::H264);
    EXPECT_EQ(sink.packets[3].presentationTime, TkCore::Timeval(1, 0)); // filled from the timestamp

    // The decision stays with the context, so the opposite order needs a new one. Here the MxPEG
    // frame comes first, and the plain JPEG after it is typed as MxPEG too, even under the other
    // JPEG code.
    DemuxRig fresh;
    fresh.feed(mx, 1, infos(DataType::VideoJPEG, 1));
    fresh.feed(jpegFrames()[1], 1, infos(DataType::VideoMJPG, 1));
    ASSERT_EQ(fresh.sink.packets.size(), 2u);
    EXPECT_EQ(fresh.sink.packets[0].packetType, PacketType::MxPEG);
    EXPECT_EQ(fresh.sink.packets[1].packetType, PacketType::MxPEG);
}

// Frames handed to a recording handler by a packetizer context.
class FrameSink : public IPacketizerModuleHandler
{
public:
    // Takes ownership of both pointers, also when the answer is false, so refused frames can still
    // be counted.
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        frames.push_back(Delivered{std::unique_ptr<FrameBuffer>(frame), std::unique_ptr<FrameMeta>(meta)});
        return answer;
    }
    std::vector<Delivered> frames;
    // A test sets this to false to play a receiver that refuses frames.
    bool answer = true;
};

// One run of timestamps through a packetizer. in and out correspond by index, and warnings counts
// the corrected times of the whole run.
struct TimingCase {
    const char *name;
    bool checkOn;
    std::vector<TkCore::Timeval> in;
    std::vector<TkCore::Timeval> out;
    int warnings;
    // The previous time as the last warning prints it.
    const char *lastWarning = nullptr;
};

class PacketizerTiming : public ::testing::TestWithParam<TimingCase>
{
};

// The frames carry no bytes, since only the metadata time matters here. Each time is compared with
// the one filed before it, which may itself have been corrected.
TEST_P(PacketizerTiming, MetadataTimesIncreaseWhenTheCheckIsOn)
{
    const TimingCase &c = GetParam();
    QIModuleThreading threading;
    DummyPacketizerModule module(&threading);
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(1)));
    FrameSink sink;
    context->setHandler(&sink);
    // The setter switches the check off, hence the negation.
    context->setTimeCheckDisabled(!c.checkOn);
    TvTest::LogCapture log;
    for (const TkCore::Timeval &t : c.in) {
        auto *meta = new FrameMeta();
        meta->setTimestamp(t);
        EXPECT_TRUE(context->notifyPacketized(new FrameBuffer(DataType::audio(DataType::AudioPCMA), 0), meta));
    }
    ASSERT_EQ(sink.frames.size(), c.out.size());
    for (size_t i = 0; i < c.out.size(); ++i)
        EXPECT_EQ(sink.frames[i].meta->timestamp(), c.out[i]) << i;
    EXPECT_EQ(log.count("[Packetizer] Previous frame has same time: ", TkCore::LogLevelWarning), c.warnings);
    // Cases without a text check only the number of warnings.
    if (c.lastWarning) {
        EXPECT_TRUE(log.contains(std::string("[Packetizer] Previous frame has same time: ") + c.lastWarning));
    }
}

using TV = TkCore::Timeval;
// A time that is not later than the previous one becomes the previous one plus a microsecond.
// Three times 10,0 are filed as 10,0, 10,1 and 10,2, and the second warning names 10,1, the
// corrected time. 9,999999 after 10,5 becomes 10,6, a null time after 7,0 becomes 7,1, and
// 5,999999 repeated carries over to 6,0. The names become parts of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PacketizerTiming,
    ::testing::Values(
        TimingCase{
            "CheckOffKeepsEqualTimes", false, {TV(10, 0), TV(10, 0), TV(10, 0)}, {TV(10, 0), TV(10, 0), TV(10, 0)}, 0},
        TimingCase{"EqualTimesSpreadByOneMicrosecond",
                   true,
                   {TV(10, 0), TV(10, 0), TV(10, 0)},
                   {TV(10, 0), TV(10, 1), TV(10, 2)},
                   2,
                   "10,1"},
        TimingCase{"EarlierTimeFiledAfterPrevious", true, {TV(10, 5), TV(9, 999999)}, {TV(10, 5), TV(10, 6)}, 1},
        TimingCase{"CarryIntoSeconds", true, {TV(5, 999999), TV(5, 999999)}, {TV(5, 999999), TV(6, 0)}, 1, "5,999999"},
        TimingCase{"NullTimeFiledAfterPrevious", true, {TV(7, 0), TV()}, {TV(7, 0), TV(7, 1)}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// presetKey is the flag on the frame before the call. Except for MxPEG it is the opposite of the
// expected one, so a packetizer that left the flag alone would fail.
struct KeyCase {
    const char *name;
    uint32_t code;
    Bytes bytes;
    bool presetKey;
    bool expectedKey;
};

class PacketizerKeyFrames : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(PacketizerKeyFrames, KeyFlagComesFromTheBytes)
{
    const KeyCase &c = GetParam();
    QIModuleThreading threading;
    DummyPacketizerModule module(&threading);
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(1)));
    FrameSink sink;
    context->setHandler(&sink);
    auto *frame = new FrameBuffer(DataType::video(c.code), 0);
    frame->append(c.bytes.data(), c.bytes.size());
    frame->setKeyFrame(c.presetKey);
    // Only the frame gets a time. The metadata is created without one, and the last check shows
    // that it is filled from the frame.
    frame->setTimestamp(TkCore::Timeval(1, 0));
    context->notifyPacketized(frame, new FrameMeta());
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].frame->isKeyFrame(), c.expectedKey);
    EXPECT_EQ(sink.frames[0].meta->timestamp(), TkCore::Timeval(1, 0));
}

// VP8 marks a key frame with a clear lowest bit in the first byte: 0x50 is one, 0x9D is not. In
// these VP9 bytes the bit 0x04 tells them apart, clear in 0x82 and set in 0x86. H.264 has its unit
// type in the low five bits: 0x67 is 7, a parameter set opening a key picture, and 0x41 is 1, an
// ordinary slice.
INSTANTIATE_TEST_SUITE_P(
    Cases, PacketizerKeyFrames,
    ::testing::Values(KeyCase{"Vp8Inter", DataType::VideoVP80, {0x9D, 0, 0}, true, false},
                      KeyCase{"Vp8Key", DataType::VideoVP80, {0x50, 0, 0}, false, true},
                      KeyCase{"Vp9Key", DataType::VideoVP90, {0x82}, false, true},
                      KeyCase{"Vp9Inter", DataType::VideoVP90, {0x86}, true, false},
                      KeyCase{"H264SpsFirst",
                              DataType::VideoH264,
                              {0, 0, 0, 1, 0x67, 0x42, 0, 0, 0, 1, 0x68, 0xCE, 0, 0, 0, 1, 0x65, 0x88},
                              false,
                              true},
                      KeyCase{"H264Slice", DataType::VideoH264, {0, 0, 0, 1, 0x41, 0x9A}, true, false},
                      KeyCase{"MxPEGKeepsPacketizerFlag", DataType::VideoMXPG, {0xFF, 0xD8}, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Each packetizer gets the packet type of the other, and the dummy one a null packet as well. All
// are refused, and refused packets do not raise the frame count.
TEST(Packetizers, WrongPacketTypeOrNoHandler)
{
    QIModuleThreading threading;
    DummyPacketizerModule dummy(&threading);
    MxPEGPacketizerModule mxpeg(&threading);
    std::unique_ptr<IPacketizerModuleContext> dummyContext(dummy.createContext(PacketType(1)));
    std::unique_ptr<IPacketizerModuleContext> mxpegContext(mxpeg.createContext(PacketType(2)));
    PacketBuffer one(PacketType(1));
    PacketBuffer two(PacketType(2));
    EXPECT_FALSE(mxpegContext->packetize(&one));
    EXPECT_FALSE(dummyContext->packetize(&two));
    EXPECT_FALSE(dummyContext->packetize(nullptr));
    EXPECT_EQ(static_cast<MxPEGPacketizerModuleContext *>(mxpegContext.get())->frameCount(), 0);
    EXPECT_EQ(static_cast<DummyPacketizerModuleContext *>(dummyContext.get())->frameCount(), 0);
    // Flushing whole-frame depacketizers has nothing to deliver.
    EXPECT_TRUE(dummyContext->flush());
    EXPECT_TRUE(mxpegContext->flush());
    // Without a handler the frame is refused (and freed).
    PacketBuffer packet(PacketType(1), 4);
    // The type is right and there is data this time, so the handler that was never set is the only
    // reason for refusal.
    packet.append(4, "abcd");
    EXPECT_FALSE(dummyContext->packetize(&packet));
}

// Sets up an MxPEG packetizer whose logs folder is a temporary directory. The folder is set before
// the module is initialized and before the context is made. The directory is declared first, so it
// is removed only after the context and the module are gone.
class MxPEGPacketizerTest : public ::testing::Test
{
protected:
    MxPEGPacketizerTest() : module(&threading)
    {
        TkCore::Properties properties;
        properties.setString(ModuleProperties::LogsFolder, logs.path().c_str());
        module.setProperties(properties);
        module.initialize();
        context.reset(static_cast<MxPEGPacketizerModuleContext *>(module.createContext(PacketType(2))));
        context->setHandler(&sink);
    }
    bool packetize(const Bytes &bytes, bool ghost = false)
    {
        PacketBuffer packet(PacketType(2), int32_t(bytes.size()));
        packet.append(bytes.size(), bytes.data());
        // The two times differ, so a test can tell which one ended up on a frame and which in its
        // metadata.
        packet.setTimestamp(TkCore::Timeval(9, 0));
        packet.setPresentationTime(TkCore::Timeval(9, 5));
        packet.setGhostFrame(ghost);
        return context->packetize(&packet);
    }
    // A fatal assertion cannot be used in a constructor, so the clip is checked here, before a
    // test body indexes into it.
    void SetUp() override { ASSERT_EQ(jpegFrames().size(), 10u) << "ffmpeg could not make the MJPEG clip"; }

    TvTest::TempDir logs;
    QIModuleThreading threading;
    MxPEGPacketizerModule module;
    std::unique_ptr<MxPEGPacketizerModuleContext> context;
    FrameSink sink;
};

// Three packets give four frames: the first has video only, the second has video and audio, and
// the ghost gives video only although it was built with audio too. The sequence number counts
// audio as well, so the ghost's video has number 3.
TEST_F(MxPEGPacketizerTest, DeltaPictureKeepsLastSizeAndGhostGivesNoAudio)
{
    // Delta picture without SOF0: cut the SOF0 segment out of a full one.
    Bytes delta = makeMxPEG(jpegFrames()[1], false, 256);
    // Walks the segments, starting after the two-byte start marker. The length is stored high byte
    // first and counts its own two bytes but not the marker: a length of 17 means stepping 19
    // bytes on. The same sum gives the end of the range to erase.
    for (size_t pos = 2; pos + 4 < delta.size();) {
        const size_t length = size_t(delta[pos + 2]) << 8 | delta[pos + 3];
        if (delta[pos + 1] == 0xC0) {
            delta.erase(delta.begin() + long(pos), delta.begin() + long(pos + 2 + length));
            break;
        }
        pos += 2 + length;
    }
    EXPECT_TRUE(packetize(makeMxPEG(jpegFrames()[0], true, 0)));
    EXPECT_TRUE(packetize(delta));
    EXPECT_TRUE(packetize(makeMxPEG(jpegFrames()[2], true, 256), true));
    ASSERT_EQ(sink.frames.size(), 4u);
    // The delta picture carries no size of its own; this is the one from the packet before.
    EXPECT_EQ(sink.frames[1].meta->frameSize(), TkCore::Size(320, 240));
    EXPECT_EQ(sink.frames[2].frame->dataType(), DataType::audio(DataType::AudioPCMA));
    // The audio frame itself has the presentation time, its metadata the packet time.
    EXPECT_EQ(sink.frames[2].frame->timestamp(), TkCore::Timeval(9, 5));
    EXPECT_EQ(sink.frames[2].meta->timestamp(), TkCore::Timeval(9, 0));
    EXPECT_TRUE(sink.frames[3].meta->isGhostFrame());
    EXPECT_EQ(sink.frames[3].meta->sequence(), 3);
}

// The video frame reaches the sink and is refused, so the call fails, and the audio in the same
// packet is neither delivered nor reported as an error.
TEST_F(MxPEGPacketizerTest, RefusedVideoBuildsNoAudio)
{
    sink.answer = false;
    TvTest::LogCapture log;
    EXPECT_FALSE(packetize(makeMxPEG(jpegFrames()[0], true, 256)));
    EXPECT_EQ(sink.frames.size(), 1u);
    EXPECT_FALSE(log.contains("Cannot handle audio frame"));
}

TEST_F(MxPEGPacketizerTest, BadSampleDumpGoesToTheLogsFolderOncePerInterval)
{
    Bytes bad = makeMxPEG(jpegFrames()[0], true, -1);
    const std::string dump = logs.file(MxPEGPacketizerModule::BadSampleFileName);
    // Copied before the padding is added, to compare with the start of the dump later.
    const Bytes small = bad;
    // Makes the packet longer than the cap, so an uncut dump would be seen by its size.
    bad.resize(size_t(MxPEGPacketizerModule::BadSampleMaxBytes) + 4096, 0x00); // trailing bytes after the picture
    EXPECT_TRUE(packetize(bad));
    EXPECT_EQ(sink.frames.size(), 1u); // video only
    const std::string written = TvTest::readFile(dump);
    ASSERT_EQ(written.size(), size_t(MxPEGPacketizerModule::BadSampleMaxBytes)); // capped
    EXPECT_EQ(written.compare(0, small.size(), std::string(small.begin(), small.end())), 0);
    // With the first dump removed, a second one would show as a new file.
    ASSERT_EQ(::unlink(dump.c_str()), 0);
    EXPECT_TRUE(packetize(bad));
    struct stat st;
    EXPECT_NE(::stat(dump.c_str(), &st), 0); // rate-limited
    // The dump is a side matter: the video of both packets is delivered, whether a file was
    // written or not.
    EXPECT_EQ(sink.frames.size(), 2u);
}

// A link waits under the name of the dump file. The file it points to must keep its content, and
// the video must still come through.
TEST_F(MxPEGPacketizerTest, BadSampleDumpDoesNotFollowALink)
{
    const std::string target = logs.write("elsewhere", "keep");
    ASSERT_EQ(::symlink(target.c_str(), logs.file(MxPEGPacketizerModule::BadSampleFileName).c_str()), 0);
    EXPECT_TRUE(packetize(makeMxPEG(jpegFrames()[0], true, -1)));
    EXPECT_EQ(TvTest::readFile(target), "keep");
    EXPECT_EQ(sink.frames.size(), 1u);
}

} // namespace
