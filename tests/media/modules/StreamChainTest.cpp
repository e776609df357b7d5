/*
 * Sends scripted chunks through the whole receiving chain, from the access module over
 * demultiplexing and depacketizing to the handler. A test fills a Script with Chunks, Feeder::run
 * plays it against a RecordingHandler and returns one answer per chunk, and the frames are then
 * read from handler.frames in delivery order. The muxer tests also hang a RecordingMuxContext on
 * the handler. It writes to a MuxLog owned by the test, which can still be read after the handler
 * has destroyed the context.
 */
#include "support/media/ChainTestSupport.h"

#include "media/modules/ModulesController.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ChainTest;

namespace
{

class StreamChain : public ::testing::Test
{
protected:
    // Runs once per suite, before the first test builds a chain; EndToEndJpeg inherits it for its
    // own suite.
    static void SetUpTestSuite() { ensureProgramRegistry(); }
    // A fatal failure in SetUp keeps the test body from running, which matters because the tests
    // index jpegFrames() from 0 to 9 without checking.
    void SetUp() override { ASSERT_EQ(jpegFrames().size(), 10u) << "ffmpeg could not make the MJPEG clip"; }
};

// Pieces of one picture: n chunks, the last one ending the frame.
std::vector<Chunk> cut(const Bytes &picture, int pieces, const IModuleDataInfos &info)
{
    std::vector<Chunk> chunks;
    // Integer division drops the remainder, so the last piece runs to the end of the picture: 100
    // bytes in 3 pieces give 33, 33 and 34. The number of pieces must be at least 1.
    const size_t step = picture.size() / size_t(pieces);
    for (int i = 0; i < pieces; ++i) {
        Chunk chunk;
        const size_t from = size_t(i) * step;
        const size_t to = i + 1 == pieces ? picture.size() : from + step;
        chunk.bytes.assign(picture.begin() + long(from), picture.begin() + long(to));
        chunk.flags = i + 1 == pieces ? 0x01 : 0x00;
        chunk.infos = info;
        chunks.push_back(chunk);
    }
    return chunks;
}

struct JpegCase {
    const char *name;
    int pieces;
    // Applied to every piece, although only the last one can carry the flag that offers its block.
    bool mallocBlocks;
    // Flags of the last piece: 0x01 ends the frame, and 0x11 also offers the block for adoption.
    int32_t lastFlags;
};

class EndToEndJpeg : public StreamChain, public ::testing::WithParamInterface<JpegCase>
{
};

TEST_P(EndToEndJpeg, TenChunksGiveTenNumberedKeyFrames)
{
    const JpegCase &c = GetParam();
    Script script;
    for (int n = 0; n < 10; ++n) {
        // All pieces of picture n carry 1000 + n seconds, the time expected below on both the
        // frame and its meta.
        auto chunks = cut(jpegFrames()[size_t(n)], c.pieces, infos(DataType::VideoJPEG, 1000 + n));
        // Replaces the plain 0x01 set by cut; the earlier pieces keep 0.
        chunks.back().flags = c.lastFlags;
        for (Chunk &chunk : chunks) {
            chunk.mallocBlock = c.mallocBlocks;
            script.chunks.push_back(chunk);
        }
    }
    RecordingHandler handler;
    Feeder feeder;
    const auto answers = feeder.run(handler, script);
    for (bool answer : answers)
        EXPECT_TRUE(answer);

    // An assertion, not an expectation, because the loop below indexes ten entries.
    ASSERT_EQ(handler.frames.size(), 10u);
    for (int n = 0; n < 10; ++n) {
        const Delivered &d = handler.frames[size_t(n)];
        EXPECT_EQ(d.frame->dataType(), DataType::video(DataType::VideoJPEG));
        EXPECT_TRUE(d.frame->isKeyFrame());
        const Bytes &picture = jpegFrames()[size_t(n)];
        // The sizes must match before memcmp, which would otherwise read past the end of a short
        // frame.
        ASSERT_EQ(size_t(d.frame->size()), picture.size());
        EXPECT_EQ(std::memcmp(d.frame->data(), picture.data(), picture.size()), 0);
        // Sequence numbers start at 1 and count whole pictures, not chunks, so three pieces still
        // advance them by one.
        EXPECT_EQ(d.meta->sequence(), n + 1);
        EXPECT_EQ(d.meta->frameSize(), TkCore::Size(320, 240));
        EXPECT_EQ(d.frame->timestamp(), TkCore::Timeval(1000 + n, 0));
        EXPECT_EQ(d.meta->timestamp(), TkCore::Timeval(1000 + n, 0));
    }
}

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Deliveries, EndToEndJpeg,
                         ::testing::Values(JpegCase{"OneLentChunkPerFrame", 1, false, 0x01},
                                           JpegCase{"OneAdoptedChunkPerFrame", 1, true, 0x11},
                                           JpegCase{"ThreeChunksPerFrame", 3, false, 0x01},
                                           // Adoption is offered on the last piece only: it is copied.
                                           JpegCase{"ThreeChunksAdoptionRefused", 3, true, 0x11}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StreamChain, MxPEGPacketsGiveVideoAndAudioFramesEvenWhenVideoIsFreedAtOnce)
{
    Script script;
    for (int n = 0; n < 4; ++n) {
        Chunk chunk;
        // Only the first picture is a key frame. Each packet carries 256 audio bytes filled with
        // 0x40 + n, so audio taken from the wrong packet would show: packet 3 must give 0x43.
        chunk.bytes = makeMxPEG(jpegFrames()[size_t(n)], n == 0, 256, uint8_t(0x40 + n));
        chunk.flags = 0x11;
        chunk.mallocBlock = true;
        chunk.infos = infos(DataType::VideoJPEG, 2000 + n);
        script.chunks.push_back(chunk);
    }
    RecordingHandler handler;
    handler.freeVideoAtOnce = true; // the audio must not be read from freed bytes
    Feeder feeder;
    feeder.run(handler, script);

    // Each packet yields its video frame and then its audio frame, so packet n lands at 2n and 2n
    // + 1; packet 3 gives entries 6 and 7.
    ASSERT_EQ(handler.frames.size(), 8u);
    ASSERT_EQ(handler.freedVideoBytes.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        const Delivered &audio = handler.frames[size_t(2 * n + 1)];
        EXPECT_EQ(handler.frames[size_t(2 * n)].meta->sequence(), n + 1);
        EXPECT_EQ(handler.frames[size_t(2 * n)].meta->frameSize(), TkCore::Size(320, 240));
        // The video frames are already freed, so their size comes from the bytes saved by the
        // handler. It equals the whole packet, audio included.
        EXPECT_EQ(handler.freedVideoBytes[size_t(n)].size(), makeMxPEG(jpegFrames()[size_t(n)], n == 0, 256).size());
        ASSERT_TRUE(audio.frame);
        EXPECT_EQ(audio.frame->dataType(), DataType::audio(DataType::AudioPCMA));
        EXPECT_TRUE(audio.frame->isFromVideoStream());
        ASSERT_EQ(audio.frame->size(), 256);
        EXPECT_EQ(audio.frame->data()[0], uint8_t(0x40 + n));
        EXPECT_EQ(audio.frame->data()[255], uint8_t(0x40 + n));
        EXPECT_EQ(audio.frame->timestamp(), TkCore::Timeval(2000 + n, 0));
        // Only video is numbered; audio cut out of a video packet keeps sequence 0.
        EXPECT_EQ(audio.meta->sequence(), 0);
    }
}

TEST_F(StreamChain, MxPEGVideoKeepsKeyFlagAndBadSampleStillDeliversVideo)
{
    Script script;
    const Bytes key = makeMxPEG(jpegFrames()[0], true, 0);
    // An audio size of -1 builds a packet whose sample is rejected, while the 0 above builds one
    // without audio.
    const Bytes bad = makeMxPEG(jpegFrames()[1], false, -1);
    for (const Bytes *bytes : {&key, &bad}) {
        Chunk chunk;
        chunk.bytes = *bytes;
        chunk.flags = 0x01;
        chunk.infos = infos(DataType::VideoJPEG, 3000);
        script.chunks.push_back(chunk);
    }
    TvTest::LogCapture log;
    RecordingHandler handler;
    Feeder feeder;
    feeder.run(handler, script);

    // Two packets give two frames: no audio comes from either, and the bad sample does not cost
    // its video.
    ASSERT_EQ(handler.frames.size(), 2u);
    // The chunks were announced as VideoJPEG, yet the frames come out as VideoMXPG, so the
    // delivered type does not simply repeat the announced one.
    EXPECT_EQ(handler.frames[0].frame->dataType(), DataType::video(DataType::VideoMXPG));
    EXPECT_TRUE(handler.frames[0].frame->isKeyFrame());
    EXPECT_EQ(handler.frames[1].frame->dataType(), DataType::video(DataType::VideoMXPG));
    EXPECT_FALSE(handler.frames[1].frame->isKeyFrame());
    EXPECT_TRUE(log.contains("[Demux] Bad MxPEG sample (-5 bytes)", TkCore::LogLevelError));
}

// One whole picture in a single chunk, timed 100 + n seconds so that a test can tell which picture
// arrived. n must be from 0 to 9.
Chunk jpegChunk(int n, int32_t streamIndex, uint32_t code = DataType::VideoJPEG)
{
    Chunk chunk;
    chunk.bytes = jpegFrames()[size_t(n)];
    chunk.flags = 0x01;
    chunk.infos = infos(code, 100 + n, streamIndex);
    return chunk;
}

TEST_F(StreamChain, DataBeforeAnyContentTypeIsRefusedSilently)
{
    Script script;
    // With no content type announced, the chunk is answered with false and yields no frame.
    script.sendContentType = false;
    script.chunks = {jpegChunk(0, -1)};
    TvTest::LogCapture log;
    RecordingHandler handler;
    Feeder feeder;
    EXPECT_EQ(feeder.run(handler, script), std::vector<bool>{false});
    EXPECT_TRUE(handler.frames.empty());
    EXPECT_EQ(log.count("Stream #"), 0);
}

TEST_F(StreamChain, ContainerWithoutDemultiplexerRefusesContentAndData)
{
    Script script;
    // No module handles container type 5, so the content type is refused first and the chunk after
    // it is refused too.
    script.containerType = 5;
    script.chunks = {jpegChunk(0, -1)};
    TvTest::LogCapture log;
    RecordingHandler handler;
    // The first number, 42, is the one that appears in the log message.
    handler.setStreamIdentifier(StreamIdentifier(42, 1));
    Feeder feeder;
    EXPECT_EQ(feeder.run(handler, script), std::vector<bool>{false});
    EXPECT_FALSE(feeder.context->contentTypeAnswer);
    EXPECT_TRUE(log.contains("[Modules] Stream #42: No module found for data type 5", TkCore::LogLevelWarning));
}

TEST_F(StreamChain, FourthElementaryStreamFindsNoSlot)
{
    Script script;
    // Streams 0, 1 and 2 take the three slots. Both chunks of stream 3 are refused, and the last
    // chunk shows that a refusal leaves the existing slots working.
    script.chunks = {jpegChunk(0, 0), jpegChunk(1, 1), jpegChunk(2, 2),
                     jpegChunk(3, 3), jpegChunk(4, 3), jpegChunk(5, 1)};
    TvTest::LogCapture log;
    RecordingHandler handler;
    handler.setStreamIdentifier(StreamIdentifier(7, 1));
    Feeder feeder;
    EXPECT_EQ(feeder.run(handler, script), (std::vector<bool>{true, true, true, false, false, true}));
    // The accepted chunks are 0, 1, 2 and 5, so the last frame is the second one of stream 1.
    ASSERT_EQ(handler.frames.size(), 4u);
    // Slot of stream 1 keeps counting.
    EXPECT_EQ(handler.frames[3].meta->sequence(), 2);
    // Each refused chunk logs its own message, not just the first.
    EXPECT_EQ(log.count("[Modules] Stream #7: Unable to depacketize "), 2);
}

TEST_F(StreamChain, IndexMinusOneAndZeroShareOneDepacketizer)
{
    Script script;
    // With separate depacketizers for -1 and 0 the sequences would be 1, 1, 2 instead of 1, 2, 3.
    script.chunks = {jpegChunk(0, -1), jpegChunk(1, 0), jpegChunk(2, -1)};
    RecordingHandler handler;
    Feeder feeder;
    feeder.run(handler, script);
    ASSERT_EQ(handler.frames.size(), 3u);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(handler.frames[size_t(n)].meta->sequence(), n + 1);
}

TEST_F(StreamChain, SecondContentTypeDropsTheDepacketizers)
{
    RecordingHandler handler;
    Feeder feeder;
    Script first;
    first.chunks = {jpegChunk(0, 0), jpegChunk(1, 0)};
    // The access is not ended here, so the restart of the numbering can only come from the second
    // content type.
    first.sendEnd = false;
    feeder.run(handler, first);
    Script second;
    second.chunks = {jpegChunk(2, 0)};
    feeder.run(handler, second);
    ASSERT_EQ(handler.frames.size(), 3u);
    EXPECT_EQ(handler.frames[1].meta->sequence(), 2);
    EXPECT_EQ(handler.frames[2].meta->sequence(), 1); // a fresh context
}

TEST_F(StreamChain, SelectedStreamIndexDropsOtherStreams)
{
    Script script;
    script.chunks = {jpegChunk(0, 0), jpegChunk(1, 1), jpegChunk(2, 1)};
    RecordingHandler handler;
    handler.setSelectedStreamIndex(1);
    Feeder feeder;
    // The chunk of stream 0 is dropped but still answered with true: skipping an unselected stream
    // is not a failure.
    EXPECT_EQ(feeder.run(handler, script), (std::vector<bool>{true, true, true}));
    ASSERT_EQ(handler.frames.size(), 2u);
    // 101 s is picture 1, the first one of the selected stream.
    EXPECT_EQ(handler.frames[0].frame->timestamp(), TkCore::Timeval(101, 0));
}

// Three H.264 IDR pictures of one slice each, at 50, 51 and 52 s; the access does not end.
Script threeH264Pictures()
{
    Script script;
    for (int n = 0; n < 3; ++n) {
        Chunk chunk;
        // A four-byte start code, the NAL header 0x65 of an IDR slice, and the picture number at
        // index 5, where a test can read it back.
        chunk.bytes = {0, 0, 0, 1, 0x65, uint8_t(n)};
        chunk.flags = 0x01;
        chunk.infos = IModuleDataInfos(0, PacketType(PacketType::H264), TkCore::Timeval(50 + n, 0));
        chunk.infos.dataType = DataType::video(DataType::VideoH264);
        script.chunks.push_back(chunk);
    }
    script.sendEnd = false;
    return script;
}

TEST_F(StreamChain, EndOfAccessFlushesTheLastPictureOfEveryDepacketizer)
{
    const Script script = threeH264Pictures();
    RecordingHandler handler;
    Feeder feeder;
    Script noEnd = script;
    noEnd.sendEnd = false;
    feeder.run(handler, noEnd);
    // A picture is released when the next one arrives: the second frees the first and the third
    // frees the second, while the third has no successor.
    EXPECT_EQ(handler.frames.size(), 2u); // the last one is still held
    // The end is signalled by hand instead of by the script, so that the frames can be counted
    // before and after it.
    handler.onAccessEnd(feeder.context.get(), "feeder://test");
    ASSERT_EQ(handler.frames.size(), 3u);
    EXPECT_EQ(handler.frames[2].frame->data()[5], 2);
    EXPECT_EQ(handler.frames[2].frame->timestamp(), TkCore::Timeval(52, 0));
}

// A stream that stalled and failed (or was aborted) must not hand its old held picture to the listeners as
// the newest one: only a normal end flushes.
TEST_F(StreamChain, HeldPictureFlushedOnlyAtANormalEndNotAfterAFailureOrAnAbort)
{
    // Two pictures have been delivered before the end in every case; only StartEnded adds the held
    // third one.
    const struct {
        int32_t endResult;
        size_t frames;
    } cases[] = {{IAccessModule::StartEnded, 3}, {IAccessModule::StartFailed, 2}, {IAccessModule::StartAborted, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.endResult);
        // A new handler and feeder for each case, so that no held picture is carried over to the
        // next.
        RecordingHandler handler;
        Feeder feeder;
        feeder.run(handler, threeH264Pictures());
        ASSERT_EQ(handler.frames.size(), 2u);
        // The result has to be set before onAccessEnd, which decides by it whether to flush.
        feeder.context->setEndResult(c.endResult);
        handler.onAccessEnd(feeder.context.get(), "feeder://test");
        EXPECT_EQ(handler.frames.size(), c.frames);
    }
}

// A muxer context that records what it is asked.
struct MuxLog {
    std::vector<std::string> calls;
    // Set by the destructor of RecordingMuxContext, so the log must outlive the context.
    bool destroyed = false;
};

// Writes each call into the log of the context it is given. begin, end and write cast that context
// to RecordingMuxContext without a check, so it must not be used with any other type. Their bodies
// follow further down because they need the complete context class.
class RecordingMux : public IMuxModule
{
public:
    explicit RecordingMux(TkThreading::IModuleThreading *t) : IMuxModule("recording-mux", t) {}
    // Not used to make contexts: the tests build a RecordingMuxContext themselves and give it to
    // the handler.
    IMuxModuleContext *createContext(const TkCore::String &) override { return nullptr; }
    bool begin(IMuxModuleContext *c) override;
    bool end(IMuxModuleContext *c) override;
    void close(IMuxModuleContext *) override {}
    int64_t currentSize(IMuxModuleContext *) override { return 0; }
    bool write(IMuxModuleContext *c, FrameBuffer *frame, FrameMeta *meta) override;
};

class RecordingMuxContext : public IMuxModuleContext
{
public:
    RecordingMuxContext(IModule *module, MuxLog &log) : IMuxModuleContext(module), log(log) {}
    ~RecordingMuxContext() override { log.destroyed = true; }
    MuxLog &log;
};

bool RecordingMux::begin(IMuxModuleContext *c)
{
    static_cast<RecordingMuxContext *>(c)->log.calls.push_back("begin");
    return true;
}

bool RecordingMux::end(IMuxModuleContext *c)
{
    static_cast<RecordingMuxContext *>(c)->log.calls.push_back("end");
    return true;
}

bool RecordingMux::write(IMuxModuleContext *c, FrameBuffer *frame, FrameMeta *meta)
{
    // Taken from the context, not the frame, so the entry also shows that the chain had set the
    // context's type before writing. A null mime type is logged as "?" and a missing meta as #-1.
    const char *mime = c->dataType().mimeType();
    static_cast<RecordingMuxContext *>(c)->log.calls.push_back(std::string("write ") + (mime ? mime : "?") + " #" +
                                                               std::to_string(meta ? meta->sequence() : -1) +
                                                               (frame->isKeyFrame() ? " key" : ""));
    return true;
}

TEST_F(StreamChain, AttachedMuxerGetsOnlyVideoAndEndsWithTheAccess)
{
    QIModuleThreading threading;
    RecordingMux mux(&threading);
    MuxLog muxLog;
    Script script;
    Chunk audio;
    audio.bytes = Bytes(160, 0xD5);
    audio.flags = 0x01;
    audio.infos = IModuleDataInfos(1, PacketType(PacketType::WholeFrame), TkCore::Timeval(5, 0));
    audio.infos.dataType = DataType::audio(DataType::AudioPCMA);
    // Audio comes both before and between the pictures, to show that it neither reaches the muxer
    // nor disturbs the video numbering.
    script.chunks = {audio, jpegChunk(0, 0), audio, jpegChunk(1, 0)};

    TvTest::LogCapture log;
    RecordingHandler handler;
    // The handler takes ownership: the test never deletes the context and later checks that it was
    // destroyed.
    handler.setMuxerContext(new RecordingMuxContext(&mux, muxLog));
    Feeder feeder;
    feeder.run(handler, script);

    // All four frames reach the handler; only the muxer is limited to video.
    EXPECT_EQ(handler.frames.size(), 4u);
    const std::string mime = DataType::video(DataType::VideoJPEG).mimeType();
    EXPECT_EQ(muxLog.calls,
              (std::vector<std::string>{"begin", "write " + mime + " #1 key", "write " + mime + " #2 key", "end"}));
    EXPECT_TRUE(muxLog.destroyed);
    EXPECT_TRUE(log.contains("End of the muxer part", TkCore::LogLevelDebug));

    // A frame after the end is not written anywhere.
    auto *late = new FrameBuffer(DataType::video(DataType::VideoJPEG), 0);
    // The qualified name runs the base version and bypasses any override in RecordingHandler. The
    // frame stays with the caller, which deletes it.
    EXPECT_TRUE(handler.StreamHandler::onPacketized(late, nullptr));
    delete late;
    EXPECT_EQ(muxLog.calls.size(), 4u);
}

TEST_F(StreamChain, DestroyingTheHandlerMidStreamFreesItsContexts)
{
    QIModuleThreading threading;
    RecordingMux mux(&threading);
    MuxLog muxLog;
    Script script;
    Chunk pending = jpegChunk(0, 0);
    pending.flags = 0; // a frame left unfinished in the demultiplexer
    // The first chunk is a complete picture and gives the single frame; the second lacks the end
    // flag and never becomes one.
    script.chunks = {jpegChunk(1, 0), pending};
    script.sendEnd = false;
    {
        // The handler is destroyed at the end of this scope, after the feeder, while the muxer
        // module and its log still exist.
        RecordingHandler handler;
        handler.setMuxerContext(new RecordingMuxContext(&mux, muxLog));
        Feeder feeder;
        feeder.run(handler, script);
        EXPECT_EQ(handler.frames.size(), 1u);
    }
    EXPECT_TRUE(muxLog.destroyed); // without being finished
    // The two entries match "begin" and the one complete picture; destroying the handler adds no
    // further call.
    ASSERT_EQ(muxLog.calls.size(), 2u);
    EXPECT_EQ(muxLog.calls[0], "begin");
}

} // namespace
