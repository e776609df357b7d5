// The FFmpeg input access: real files made by ffmpeg and by the test AVI
// builder, read forwards, from a position with and without preroll frames,
// single frames backwards, and whole files backwards.

#include "AccessRecorder.h"
#include "media/access/AVFormatAccessModule.h"
#include "media/modules/FFmpegGlue.h"
#include "media/types/DataType.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/QIModuleThreading.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/media/AviBuilder.h"
#include "support/media/MediaClips.h"
#include "toolkit/system/Url.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" {
#include <libavutil/mem.h>
}

namespace
{

using AccessTest::AccessRecorder;
using AccessTest::Note;
using FhTest::AviBuilder;
using FhTest::Bytes;

constexpr int Fps = 25;
const TkCore::Timeval Begin(1700000000, 0);

TkCore::Url fileUrl(const std::string &path)
{
    TkCore::Url url;
    url.setScheme("file");
    url.setPath(path.c_str());
    return url;
}

int64_t ms(const TkCore::Timeval &t)
{
    return t.seconds() * 1000 + t.microseconds() / 1000;
}

const std::vector<Bytes> &mjpegPictures()
{
    static const std::vector<Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("160x120", 50));
    return pictures;
}

struct H264Frame {
    Bytes data;
    bool key;
};

// 50 frames, a key frame every 25.
const std::vector<H264Frame> &h264Frames()
{
    static const std::vector<H264Frame> frames = [] {
        std::vector<H264Frame> out;
        for (const auto &buffer : FhTest::h264Buffers(FhTest::makeH264("160x120", 50)))
            out.push_back({Bytes(buffer->data(), buffer->data() + buffer->size()), buffer->isKeyFrame()});
        return out;
    }();
    return frames;
}

class AVFormatAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.initialize());
        context.reset(static_cast<AVFormatAccessModuleContext *>(module.createContext(3)));
        context->setHandler(&recorder);
    }
    void TearDown() override
    {
        context.reset();
        module.dispose();
    }

    // A file of the builder: video frames with a metadata packet before each (when withMeta), begin date chunk.
    std::string writeMjpegAvi(int frames, bool withMeta, bool withDates = true)
    {
        AviBuilder avi;
        const int video = avi.addVideo("MJPG", 160, 120, Fps);
        const int data = withMeta ? avi.addData(Fps) : -1;
        if (withDates) {
            // The last frame's date.
            avi.addInfo("JDTB", "1700000000,000000");
            char end[32];
            std::snprintf(end, sizeof end, "%d,%06d", 1700000000 + (frames - 1) / Fps, ((frames - 1) % Fps) * 40000);
            avi.addInfo("JDTE", end);
        }
        for (int i = 0; i < frames; ++i) {
            if (withMeta)
                avi.addText(data, AviBuilder::frameMeta(1700000000 + i / Fps, (i % Fps) * 40000,
                                                        ";frame-motion-detection-blocks:0F;"
                                                        "frame-video-transformation-mode:crop_left"));
            avi.addChunk(video, mjpegPictures()[size_t(i)]);
        }
        const std::string path = dir.file("mjpeg-" + std::to_string(frames) + (withMeta ? "-meta" : "") + ".avi");
        EXPECT_TRUE(avi.write(path));
        return path;
    }

    std::string writeH264Avi(bool withMeta)
    {
        AviBuilder avi;
        const int video = avi.addVideo("H264", 160, 120, Fps);
        const int data = withMeta ? avi.addData(Fps) : -1;
        avi.addInfo("JDTB", "1700000000,000000");
        avi.addInfo("JDTE", "1700000001,960000");
        int i = 0;
        for (const H264Frame &f : h264Frames()) {
            if (withMeta)
                avi.addText(data, AviBuilder::frameMeta(1700000000 + i / Fps, (i % Fps) * 40000));
            avi.addChunk(video, f.data, f.key);
            ++i;
        }
        const std::string path = dir.file(std::string("h264") + (withMeta ? "-meta" : "") + ".avi");
        EXPECT_TRUE(avi.write(path));
        return path;
    }

    int32_t run(const std::string &path) { return context->start(fileUrl(path), nullptr); }

    // Indexes of the delivered frames (from their media time) and their preroll flags.
    std::vector<std::pair<int, bool>> delivered() const
    {
        std::vector<std::pair<int, bool>> out;
        for (const Note &n : recorder.frames())
            if (n.infos.dataType.isVideo())
                out.emplace_back(int(ms(n.infos.packetTime) / 40), n.infos.ghostFrame);
        return out;
    }

    QIModuleThreading threading;
    AVFormatAccessModule module{&threading};
    std::unique_ptr<AVFormatAccessModuleContext> context;
    AccessRecorder recorder;
    TvTest::TempDir dir;
};

TEST_F(AVFormatAccessTest, AcceptsOnlyFileUrls)
{
    for (int protocol = -1; protocol <= 8; ++protocol)
        EXPECT_EQ(module.supports(protocol), protocol == 0) << protocol;
    EXPECT_EQ(context->verbosity(), 0) << "contexts are created with verbosity 0";
}

TEST_F(AVFormatAccessTest, MjpegFileMadeByFfmpegIsReadForwardsWithMediaTimes)
{
    const std::string path = dir.file("clip.avi");
    ASSERT_EQ(
        TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 10 -c:v mjpeg -f avi '" + path + "'"), 0);
    EXPECT_EQ(run(path), IAccessModule::StartEnded);
    EXPECT_EQ(recorder.sequence(), "BTI" + std::string(10, 'D') + "E");
    const std::vector<Note> notes = recorder.notes();
    EXPECT_EQ(notes.front().text, path) << "the handler gets the path alone";
    EXPECT_EQ(notes[1].number, 1);
    EXPECT_EQ(notes[1].number2, 0);
    EXPECT_EQ(std::string(notes[2].content.source.c_str()), path);
    EXPECT_EQ(notes[2].content.duration, TkCore::Timeval(0, 400000));
    const std::vector<Note> frames = recorder.frames();
    ASSERT_EQ(frames.size(), 10u);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].number, 1);
        EXPECT_EQ(frames[i].infos.streamIndex, 0);
        EXPECT_EQ(frames[i].infos.packetType.value(), 1);
        EXPECT_EQ(frames[i].infos.dataType,
                  DataType::video(DataType::VideoMJPG).isNull() ? DataType() : frames[0].infos.dataType);
        EXPECT_TRUE(frames[i].infos.dataType.isIntraOnly());
        EXPECT_EQ(ms(frames[i].infos.packetTime), int64_t(i) * 40);
        EXPECT_TRUE(frames[i].infos.frameTime.isNull());
        // No begin date nor creation time: dated from the file's modification.
        EXPECT_EQ(frames[i].infos.metadataTime, notes[2].content.startTime + frames[i].infos.packetTime);
        EXPECT_FALSE(frames[i].infos.ghostFrame);
        EXPECT_EQ(static_cast<unsigned char>(frames[i].text[0]), 0xFF);
    }
}

TEST_F(AVFormatAccessTest, FrameTimesComeFromTheBeginDateOrTheMetadata)
{
    struct Case {
        bool withMeta;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.withMeta);
        AccessRecorder fresh;
        context->setHandler(&fresh);
        EXPECT_EQ(run(writeMjpegAvi(10, c.withMeta)), IAccessModule::StartEnded);
        const std::vector<Note> frames = fresh.frames();
        ASSERT_EQ(frames.size(), 10u);
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].infos.metadataTime, Begin + TkCore::Timeval(0, int64_t(i) * 40000));
            EXPECT_EQ(frames[i].infos.motionBlocks.byteCount(), c.withMeta ? 1 : 0);
            EXPECT_EQ(std::string(frames[i].infos.transformationMode.c_str() ?: ""), c.withMeta ? "crop_left" : "");
            EXPECT_EQ(frames[i].infos.dataType.code(), DataType::VideoMJPG);
        }
    }
}

// Files this system did not write have no date chunks: they are dated from
// the container's creation time, else from the file's modification, not 1970.
TEST_F(AVFormatAccessTest, FilesWithoutDateChunksAreDatedFromTheirCreationOrModificationTime)
{
    struct Case {
        std::string name;
        std::string options;
        TkCore::Timeval begin;
    };
    const TkCore::Timeval modified(1600000000, 500000);
    const Case cases[] = {
        {"created.mkv", "-metadata creation_time=2024-05-06T07:08:09.250000Z", TkCore::Timeval(1714979289, 250000)},
        {"created.mov", "-metadata creation_time=2024-05-06T07:08:09Z", TkCore::Timeval(1714979289, 0)},
        {"plain.avi", "", modified},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 5 -c:v mjpeg " + c.options +
                                    " '" + path + "'"),
                  0);
        const struct timespec times[2] = {{modified.seconds(), long(modified.microseconds() * 1000)},
                                          {modified.seconds(), long(modified.microseconds() * 1000)}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        AccessRecorder fresh;
        context->setHandler(&fresh);
        EXPECT_EQ(run(path), IAccessModule::StartEnded);
        const std::vector<Note> notes = fresh.notes();
        ASSERT_GE(notes.size(), 3u);
        EXPECT_EQ(notes[2].content.startTime, c.begin);
        const std::vector<Note> frames = fresh.frames();
        ASSERT_EQ(frames.size(), 5u);
        for (const Note &frame : frames)
            EXPECT_EQ(frame.infos.metadataTime, c.begin + frame.infos.packetTime);
    }
}

TEST_F(AVFormatAccessTest, FrameCountEndsForwardReading)
{
    context->setFrameCount(5);
    EXPECT_EQ(run(writeMjpegAvi(20, true)), IAccessModule::StartEnded);
    const auto frames = delivered();
    ASSERT_EQ(frames.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frames[size_t(i)], std::make_pair(i, false));
}

TEST_F(AVFormatAccessTest, PositionWithPrerollFramesForH264)
{
    ASSERT_EQ(h264Frames().size(), 50u);
    struct Case {
        bool withMeta;
        int frameCount;
    };
    // Position: frame 30 (1.2 s); the key frame before it is frame 25.
    const TkCore::Timeval position = Begin + TkCore::Timeval(1, 200000);
    for (const Case c : {Case{true, 1}, Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(std::to_string(c.withMeta) + " " + std::to_string(c.frameCount));
        auto ctx = std::unique_ptr<IAccessModuleContext>(module.createContext(0));
        AccessRecorder fresh;
        ctx->setHandler(&fresh);
        ctx->setStartTime(position);
        ctx->setFrameCount(c.frameCount);
        EXPECT_EQ(ctx->start(fileUrl(writeH264Avi(c.withMeta)), nullptr), IAccessModule::StartEnded);
        std::vector<std::pair<int, bool>> got;
        for (const Note &n : fresh.frames())
            got.emplace_back(int(ms(n.infos.packetTime) / 40), n.infos.ghostFrame);
        std::vector<std::pair<int, bool>> expected;
        const int last = c.frameCount == 1 ? 30 : 49;
        for (int i = 25; i <= last; ++i)
            expected.emplace_back(i, i < 30);
        EXPECT_EQ(got, expected);
        for (const Note &n : fresh.frames())
            EXPECT_EQ(n.infos.dataType.code(), DataType::VideoH264);
    }
}

TEST_F(AVFormatAccessTest, PositionWithoutPrerollForMjpeg)
{
    // Intra-only pictures: the first one read after the seek is delivered and counted.
    context->setStartTime(Begin + TkCore::Timeval(0, 400000));
    context->setFrameCount(1);
    EXPECT_EQ(run(writeMjpegAvi(20, true)), IAccessModule::StartEnded);
    EXPECT_EQ(delivered(), (std::vector<std::pair<int, bool>>{{10, false}}));
}

TEST_F(AVFormatAccessTest, ForwardPositionWithoutSeekModeSkipsFramesBeforeIt)
{
    // Frame count 0, MJPEG: seek mode ends at the first picture, the frames before the position are skipped.
    context->setStartTime(Begin + TkCore::Timeval(0, 400000));
    EXPECT_EQ(run(writeMjpegAvi(20, true)), IAccessModule::StartEnded);
    const auto frames = delivered();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().first, 19);
    for (const auto &f : frames)
        EXPECT_FALSE(f.second);
    EXPECT_LE(frames.size(), 11u);
}

TEST_F(AVFormatAccessTest, PositionIsScaledFromTheDatesToTheDuration)
{
    // JDTB 100 s, JDTE 109.967 s (span 10 s with the extra 33 ms), 5 s of video: 104 s is 2 s in the file.
    AviBuilder avi;
    const int video = avi.addVideo("MJPG", 160, 120, Fps);
    avi.addInfo("JDTB", "100,000000");
    avi.addInfo("JDTE", "109,967000");
    for (int i = 0; i < 125; ++i)
        avi.addChunk(video, mjpegPictures()[size_t(i % 50)]);
    const std::string path = dir.file("scaled.avi");
    ASSERT_TRUE(avi.write(path));
    TvTest::LogCapture log;
    context->setStartTime(TkCore::Timeval(104, 0));
    context->setFrameCount(1);
    EXPECT_EQ(run(path), IAccessModule::StartEnded);
    EXPECT_TRUE(log.contains("Looking frame at 50 (for 104,0), direction backward (0) for stream: 0"));
    ASSERT_EQ(recorder.frames().size(), 1u);
    EXPECT_EQ(ms(recorder.frames()[0].infos.packetTime), 2000);
}

TEST_F(AVFormatAccessTest, SingleFrameBackwardHoldsTheH264FrameForTheNextCall)
{
    const std::string path = writeH264Avi(true);
    context->setBackward(true);
    context->setFrameCount(1);
    context->setStartTime(Begin + TkCore::Timeval(1, 200000));
    EXPECT_EQ(run(path), IAccessModule::StartEnded);
    EXPECT_TRUE(recorder.frames().empty());
    EXPECT_TRUE(context->hasHeldFrame());

    AccessRecorder second;
    context->setHandler(&second);
    context->setStartTime(Begin + TkCore::Timeval(1, 160000));
    EXPECT_EQ(run(path), IAccessModule::StartEnded);
    const std::vector<Note> frames = second.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].infos.ghostFrame) << "the held frame is shown without waiting";
    EXPECT_TRUE(context->hasHeldFrame());
}

TEST_F(AVFormatAccessTest, SingleFrameBackwardDeliversAMjpegPictureAtOnce)
{
    context->setBackward(true);
    context->setFrameCount(1);
    context->setStartTime(Begin + TkCore::Timeval(0, 400000));
    EXPECT_EQ(run(writeMjpegAvi(20, true)), IAccessModule::StartEnded);
    EXPECT_EQ(recorder.frames().size(), 1u);
    EXPECT_FALSE(context->hasHeldFrame());
}

TEST_F(AVFormatAccessTest, BackwardReadingThatReachesTheStartEndsNormally)
{
    for (bool withMeta : {false, true}) {
        SCOPED_TRACE(withMeta);
        auto ctx = std::unique_ptr<IAccessModuleContext>(module.createContext(0));
        AccessRecorder fresh;
        ctx->setHandler(&fresh);
        ctx->setBackward(true);
        TvTest::LogCapture log;
        EXPECT_EQ(ctx->start(fileUrl(writeMjpegAvi(10, withMeta)), nullptr), IAccessModule::StartEnded);
        std::vector<int> order;
        for (const Note &n : fresh.frames())
            order.push_back(int(ms(n.infos.packetTime) / 40));
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.back(), 0) << "the reading goes back to the first frame";
        for (size_t i = 1; i < order.size(); ++i)
            EXPECT_LT(order[i], order[i - 1]);
        EXPECT_FALSE(log.contains("Cannot seek for more frame in backward mode"));
    }
}

TEST_F(AVFormatAccessTest, AbortBeforeTheCallEndsWithResultOneAfterTheInformation)
{
    module.abort(context.get());
    EXPECT_TRUE(context->abortRequested());
    context->setStartTime(Begin + TkCore::Timeval(0, 400000));
    EXPECT_EQ(run(writeMjpegAvi(10, true)), IAccessModule::StartAborted);
    EXPECT_EQ(recorder.sequence(), "BTIE");
    EXPECT_EQ(context->endResult(), IAccessModule::StartAborted);
}

TEST_F(AVFormatAccessTest, RefusalsAndFailuresGiveTheirResults)
{
    {
        AccessRecorder refusing;
        refusing.refuseBegin = true;
        context->setHandler(&refusing);
        TvTest::LogCapture log;
        EXPECT_EQ(run(writeMjpegAvi(3, false)), IAccessModule::StartEnded);
        EXPECT_EQ(refusing.sequence(), "B");
        EXPECT_TRUE(log.contains("[Access::avformat] Skipped access to"));
    }
    {
        AccessRecorder missing;
        context->setHandler(&missing);
        TvTest::LogCapture log;
        EXPECT_EQ(run(dir.file("none.avi")), IAccessModule::StartFailed);
        EXPECT_EQ(missing.sequence(), "BE");
        EXPECT_TRUE(log.contains("[Access::avformat] Could not open stream"));
    }
    {
        AccessRecorder refusing;
        refusing.refuseDataAt = 2;
        context->setHandler(&refusing);
        EXPECT_EQ(run(writeMjpegAvi(10, false)), IAccessModule::StartFailed);
        EXPECT_EQ(refusing.frames().size(), 3u);
    }
    {
        AccessRecorder refusing;
        refusing.refuseContentType = true;
        context->setHandler(&refusing);
        EXPECT_EQ(run(writeMjpegAvi(3, false)), IAccessModule::StartFailed);
        EXPECT_EQ(refusing.sequence(), "BTE");
    }
}

TEST_F(AVFormatAccessTest, OnlyLocalFilesOfTheKnownContainersAreOpened)
{
    // Caught: any FFmpeg protocol or demultiplexer could be reached from a file URL.
    // Raw MJPEG pictures are read; an H.264 elementary stream is not.
    const std::string raw = dir.file("clip.mjpeg");
    const Bytes stream = FhTest::makeMjpeg("160x120", 3);
    TvTest::TempDir().write("x", "");
    {
        FILE *f = std::fopen(raw.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(stream.data(), 1, stream.size(), f);
        std::fclose(f);
    }
    const std::string mkv = dir.file("clip.mkv");
    ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 3 -c:v mjpeg '" + mkv + "'"), 0);
    const std::string h264 = dir.file("clip.h264");
    ASSERT_EQ(
        TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 3 -c:v libx264 -f h264 '" + h264 + "'"),
        0);
    struct Case {
        std::string path;
        int32_t result;
    };
    const Case cases[] = {
        {raw, IAccessModule::StartEnded},
        {h264, IAccessModule::StartFailed},
        {"concat:" + mkv + "|" + mkv, IAccessModule::StartFailed},
        {"http://127.0.0.1:9/x.avi", IAccessModule::StartFailed},
        {mkv, IAccessModule::StartEnded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        AccessRecorder fresh;
        context->setHandler(&fresh);
        EXPECT_EQ(run(c.path), c.result);
        EXPECT_EQ(fresh.frames().size(), c.result == IAccessModule::StartEnded ? 3u : 0u);
    }
}

// NAL unit types of a start-code stream, in order (the header byte after each code).
std::vector<int> nalTypes(const std::string &frame, bool hevc)
{
    std::vector<int> types;
    for (size_t i = 0; i + 3 < frame.size(); ++i) {
        if (frame[i] == 0 && frame[i + 1] == 0 && frame[i + 2] == 1) {
            const uint8_t header = uint8_t(frame[i + 3]);
            types.push_back(hevc ? (header >> 1) & 0x3F : header & 0x1F);
            i += 2;
        }
    }
    return types;
}

// Caught: MP4 and MOV keep H.264 and H.265 units behind length fields with
// the parameter sets in the container; handed on as they stood, no decoder
// made a picture of them (a black cell at 0x0).
TEST_F(AVFormatAccessTest, LengthPrefixedH264AndH265AreHandedOnWithStartCodesAndParameterSets)
{
    struct Case {
        const char *container;
        const char *encoder;
        bool hevc;
    };
    const Case cases[] = {{"mp4", "libx264 -sc_threshold 0", false},
                          {"mov", "libx264 -sc_threshold 0", false},
                          {"mp4", "libx265 -tag:v hvc1 -x265-params log-level=error:scenecut=0:open-gop=0", true},
                          {"mov", "libx265 -x265-params log-level=error:scenecut=0:open-gop=0", true}};
    for (const Case &c : cases) {
        const std::string name = std::string(c.hevc ? "h265." : "h264.") + c.container;
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 10 -g 5 -bf 0 -pix_fmt yuv420p "
                                    "-c:v " +
                                    std::string(c.encoder) + " '" + path + "'"),
                  0);
        AccessRecorder fresh;
        context->setHandler(&fresh);
        EXPECT_EQ(run(path), IAccessModule::StartEnded);
        const std::vector<Note> frames = fresh.frames();
        ASSERT_EQ(frames.size(), 10u);
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(frames[i].infos.dataType.code(), c.hevc ? DataType::VideoHEVC : DataType::VideoH264);
            const std::string &data = frames[i].text;
            ASSERT_GE(data.size(), 4u);
            EXPECT_TRUE(data.compare(0, 4, std::string("\0\0\0\1", 4)) == 0 ||
                        data.compare(0, 3, std::string("\0\0\1", 3)) == 0);
            const std::vector<int> types = nalTypes(data, c.hevc);
            ASSERT_FALSE(types.empty());
            // Key pictures (IDR, or the random access points of H.265) carry
            // VPS (32), SPS and PPS in front of their slices; others none.
            const bool key =
                std::any_of(types.begin(), types.end(), [&](int t) { return c.hevc ? t >= 16 && t <= 23 : t == 5; });
            EXPECT_EQ(key, i % 5 == 0);
            const auto firstSlice =
                std::find_if(types.begin(), types.end(), [&](int t) { return c.hevc ? t < 32 : t == 1 || t == 5; });
            ASSERT_NE(firstSlice, types.end());
            const std::vector<int> sets = c.hevc ? std::vector<int>{32, 33, 34} : std::vector<int>{7, 8};
            for (int set : sets) {
                const auto found = std::find(types.begin(), types.end(), set);
                EXPECT_EQ(found != types.end(), key) << "unit type " << set;
                EXPECT_TRUE(found == types.end() || found < firstSlice) << "unit type " << set;
            }
        }
    }
}

// A file that cannot be played fails its start, with the reason in the log.
TEST_F(AVFormatAccessTest, FilesThatCannotBePlayedFailWithTheReasonLogged)
{
    const std::string mpeg2 = dir.file("mpeg2.mp4");
    ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 5 -c:v mpeg2video '" + mpeg2 + "'"),
              0);
    const std::string garbage = dir.file("garbage.mp4");
    dir.write("garbage.mp4", std::string(4096, 'x'));
    const std::string hevc = dir.file("clip.h265");
    ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 3 -c:v libx265 -x265-params "
                                "log-level=error -f hevc '" +
                                hevc + "'"),
              0);
    struct Case {
        std::string path;
        const char *reason;
    };
    const Case cases[] = {{mpeg2, "unsupported video codec mpeg2video"},
                          {garbage, "Invalid data found when processing input"},
                          {hevc, "Cannot play"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        AccessRecorder fresh;
        context->setHandler(&fresh);
        TvTest::LogCapture log;
        EXPECT_EQ(run(c.path), IAccessModule::StartFailed);
        EXPECT_TRUE(fresh.frames().empty());
        EXPECT_TRUE(log.contains("[Access::avformat] Cannot play " + c.path, TkCore::LogLevelWarning));
        EXPECT_TRUE(log.contains(c.reason, TkCore::LogLevelWarning));
    }
}

TEST_F(AVFormatAccessTest, AudioIsDeliveredOnlyAfterTheFirstCountedVideoFrame)
{
    AviBuilder avi;
    const int video = avi.addVideo("MJPG", 160, 120, Fps);
    const int audio = avi.addAudio(7, 8000);
    const Bytes samples(320, 0xFF);
    avi.addChunk(audio, samples);
    for (int i = 0; i < 4; ++i) {
        avi.addChunk(video, mjpegPictures()[size_t(i)]);
        avi.addChunk(audio, samples);
    }
    const std::string path = dir.file("audio.avi");
    ASSERT_TRUE(avi.write(path));
    EXPECT_EQ(run(path), IAccessModule::StartEnded);
    int videoCount = 0, audioCount = 0;
    for (const Note &n : recorder.frames()) {
        videoCount += n.infos.dataType.isVideo();
        audioCount += n.infos.dataType.isAudio();
    }
    EXPECT_EQ(videoCount, 4);
    EXPECT_EQ(audioCount, 4) << "the audio before the first picture is dropped";

    AccessRecorder backward;
    auto ctx = std::unique_ptr<IAccessModuleContext>(module.createContext(0));
    ctx->setHandler(&backward);
    ctx->setBackward(true);
    EXPECT_EQ(ctx->start(fileUrl(path), nullptr), IAccessModule::StartEnded);
    for (const Note &n : backward.frames())
        EXPECT_FALSE(n.infos.dataType.isAudio()) << "no audio in backward reading";
}

TEST_F(AVFormatAccessTest, FileWithoutVideoOrDataStreamIsNotSeekedOnStreamMinusOne)
{
    // Caught: a position on a file without a seek stream was looked up on stream -1 in the wrong time base.
    AviBuilder avi;
    const int audio = avi.addAudio(7, 8000);
    for (int i = 0; i < 10; ++i)
        avi.addChunk(audio, Bytes(320, 0x7F));
    const std::string path = dir.file("audio-only.avi");
    ASSERT_TRUE(avi.write(path));
    for (bool backward : {false, true}) {
        SCOPED_TRACE(backward);
        AccessRecorder fresh;
        auto ctx = std::unique_ptr<IAccessModuleContext>(module.createContext(0));
        ctx->setHandler(&fresh);
        ctx->setBackward(backward);
        ctx->setStartTime(TkCore::Timeval(0, 200000));
        TvTest::LogCapture log;
        EXPECT_EQ(ctx->start(fileUrl(path), nullptr), IAccessModule::StartEnded);
        EXPECT_TRUE(fresh.frames().empty());
        EXPECT_FALSE(log.contains("Looking frame at"));
    }
}

TEST_F(AVFormatAccessTest, AbortOnAContextOfAnotherModuleOnlyLogs)
{
    class Other : public IAccessModuleContext
    {
    public:
        Other() : IAccessModuleContext(nullptr, 0) {}
    } other;
    TvTest::LogCapture log;
    module.abort(&other);
    EXPECT_TRUE(log.contains("[Access::avformat] Context is not avformat context"));
    EXPECT_EQ(module.start(&other, fileUrl(dir.file("x.avi")), nullptr), IAccessModule::StartFailed);
}

} // namespace

namespace
{

TEST_F(AVFormatAccessTest, DatesAtTheEndOfTheRangeDoNotOverflow)
{
    // Caught: a begin date near the largest time overflowed when frame times and seek offsets were added to it.
    AviBuilder avi;
    const int video = avi.addVideo("MJPG", 160, 120, Fps);
    avi.addInfo("JDTB", "9223372036854775807,999999");
    avi.addInfo("JDTE", "-9223372036854775807,000000");
    for (int i = 0; i < 5; ++i)
        avi.addChunk(video, mjpegPictures()[size_t(i)]);
    const std::string path = dir.file("far.avi");
    ASSERT_TRUE(avi.write(path));
    context->setStartTime(TkCore::Timeval(9223372036854775807LL, 0));
    EXPECT_EQ(run(path), IAccessModule::StartEnded);
    const std::vector<Note> frames = recorder.frames();
    ASSERT_FALSE(frames.empty());
    for (const Note &n : frames)
        EXPECT_EQ(n.infos.metadataTime.seconds(), INT64_MAX);
}

} // namespace

namespace
{

TEST_F(AVFormatAccessTest, PositionOutsideTheFileEndsTheSearch)
{
    // Caught: a position before the first frame sent single-frame backward reading back and forth between the
    // first two metadata packets without end.
    struct Case {
        bool backward;
        int frameCount;
        TkCore::Timeval position;
    };
    const Case cases[] = {
        {true, 1, TkCore::Timeval(1600000000, 0)},  {true, 0, TkCore::Timeval(1600000000, 0)},
        {false, 1, TkCore::Timeval(1800000000, 0)}, {false, 0, TkCore::Timeval(1800000000, 0)},
        {true, 1, TkCore::Timeval(1800000000, 0)},
    };
    AviBuilder avi;
    const int video = avi.addVideo("MJPG", 160, 120, Fps);
    const int data = avi.addData(Fps);
    avi.addInfo("JDTB", "1700000000,000000");
    avi.addInfo("JDTE", "1700000000,160000");
    avi.addText(data, AviBuilder::frameMeta(1700000000, 0));
    avi.addText(data, AviBuilder::frameMeta(1700000000, 40000));
    for (int i = 0; i < 5; ++i) {
        avi.addChunk(video, mjpegPictures()[size_t(i)]);
        if (i + 2 < 5)
            avi.addText(data, AviBuilder::frameMeta(1700000000, (i + 2) * 40000));
    }
    const std::string path = dir.file("ahead.avi");
    ASSERT_TRUE(avi.write(path));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.backward) + " " + std::to_string(c.frameCount) + " " +
                     std::to_string(c.position.seconds()));
        AccessRecorder fresh;
        auto ctx = std::unique_ptr<IAccessModuleContext>(module.createContext(0));
        ctx->setHandler(&fresh);
        ctx->setBackward(c.backward);
        ctx->setFrameCount(c.frameCount);
        ctx->setStartTime(c.position);
        const int32_t result = ctx->start(fileUrl(path), nullptr);
        EXPECT_NE(result, IAccessModule::StartAborted);
        EXPECT_LE(fresh.frames().size(), 5u);
    }
}

} // namespace

namespace
{

// The offset of the size field of the first chunk (tag) or list (LIST and its type) named name.
size_t sizeFieldOf(const Bytes &file, const std::string &name)
{
    for (size_t i = 8; i + 4 <= file.size(); ++i) {
        if (std::equal(name.begin(), name.end(), file.begin() + long(i))) {
            if (std::equal(file.begin() + long(i) - 8, file.begin() + long(i) - 4, "LIST"))
                return i - 4;
            if (name == "SIZE")
                return i;
            if (name != "INFO" && name != "hdrl")
                return i + 4;
        }
    }
    return 0;
}

TEST_F(AVFormatAccessTest, InfoListPastTheEndOfTheFileFailsBeforeFfmpegClearsItsSize)
{
    // Caught: a LIST INFO size of ~2 GB in a 2 KB file made FFmpeg allocate and clear the whole size for one
    // entry (tens of seconds under the sanitizers, each start); the header is now checked first.
    AviBuilder avi;
    const int video = avi.addVideo("MJPG", 160, 120, Fps);
    const int data = avi.addData(Fps);
    avi.addInfo("JDTB", "1700000000,000000");
    avi.addInfo("JDTE", "1700000000,360000");
    for (int i = 0; i < 10; ++i) {
        avi.addText(data, AviBuilder::frameMeta(1700000000, i * 40000));
        avi.addChunk(video, mjpegPictures()[size_t(i)]);
    }
    const Bytes sound = avi.build();
    // A damaged size FFmpeg sizes a buffer from fails the start; sizes it gets over leave the file playable.
    struct Case {
        const char *chunk;
        uint32_t size;
        const char *reason;
        uint32_t strfSize = 0;
        std::string value = {};
    };
    // "tail": an INFO list after the movi list and the index, where FFmpeg reads one too, with an entry of ~2 GB.
    // strfSize: a stream format chunk before it runs past its list too, which FFmpeg cuts to the list and reads on.
    // value: what the damaged entry holds. FFmpeg's INFO reader stops at an entry too big for its list, also read
    // from one byte before, and the header is read on from the last byte of its size: there a LIST INFO of ~2 GB
    // with an entry of ~1.2 GB.
    const Case cases[] = {
        {"INFO", 0x7ff00000u, "damaged AVI file, LIST INFO chunk runs past the end of the file"},
        {"INFO", 0x7ff00000u, "damaged AVI file, LIST INFO chunk runs past the end of the file", 0xffffff03u},
        {"tail", 0x7ff00000u, "damaged AVI file, LIST INFO chunk runs past the end of the file"},
        {"INFO", 0xfffffff0u, "damaged AVI file, LIST INFO chunk runs past the end of the file"},
        {"JDTB", 0x4cf00000u, "damaged AVI file, LIST INFO chunk runs past the end of the file", 0,
         std::string("IST\0\0\xf0\x7fINFOISFT\0\0\xe0", 18)},
        {"hdrl", 0xfffffff0u, nullptr},
        {"strf", 0x40000000u, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.chunk) + " " + std::to_string(c.size) + " " + std::to_string(c.strfSize));
        Bytes damaged = sound;
        if (std::string(c.chunk) == "tail") {
            const std::string list = std::string("LIST") + "SIZEINFOISFT" + std::string("\0\0\xe0\x7f", 4) + "abcd";
            damaged.insert(damaged.end(), list.begin(), list.end());
        }
        const size_t field = sizeFieldOf(damaged, std::string(c.chunk) == "tail" ? "SIZE" : c.chunk);
        ASSERT_NE(field, 0u);
        for (int b = 0; b < 4; ++b)
            damaged[field + size_t(b)] = uint8_t(c.size >> (8 * b));
        std::copy(c.value.begin(), c.value.end(), damaged.begin() + long(field) + 4);
        if (c.strfSize) {
            const size_t strf = sizeFieldOf(damaged, "strf");
            ASSERT_NE(strf, 0u);
            for (int b = 0; b < 4; ++b)
                damaged[strf + size_t(b)] = uint8_t(c.strfSize >> (8 * b));
        }
        if (std::string(c.chunk) == "INFO") {
            // An entry as long as the damaged list allows: FFmpeg allocated and cleared all of it.
            const size_t entry = sizeFieldOf(damaged, "JDTE");
            ASSERT_NE(entry, 0u);
            for (int b = 0; b < 4; ++b)
                damaged[entry + size_t(b)] = uint8_t(0x7fe00000u >> (8 * b));
        }
        const std::string path = dir.write("damaged.avi", std::string(damaged.begin(), damaged.end()));
        for (bool backward : {false, true}) {
            AccessRecorder fresh;
            auto ctx = std::unique_ptr<IAccessModuleContext>(module.createContext(0));
            ctx->setHandler(&fresh);
            ctx->setBackward(backward);
            ctx->setFrameCount(backward ? 1 : 0);
            ctx->setStartTime(TkCore::Timeval(1700000000, 200000));
            TvTest::LogCapture log;
            const int32_t result = ctx->start(fileUrl(path), nullptr);
            if (c.reason) {
                EXPECT_EQ(result, IAccessModule::StartFailed);
                EXPECT_TRUE(fresh.frames().empty());
                EXPECT_TRUE(
                    log.contains("[Access::avformat] Cannot play " + path + ": " + c.reason, TkCore::LogLevelError));
            } else {
                EXPECT_EQ(result, IAccessModule::StartEnded);
                EXPECT_FALSE(fresh.frames().empty());
                EXPECT_FALSE(log.contains("damaged AVI file"));
            }
        }
    }

    // A recording cut short among its frames still plays what it holds.
    const Bytes cut(sound.begin(), sound.begin() + long(sound.size() * 6 / 10));
    dir.write("cut.avi", std::string(cut.begin(), cut.end()));
    EXPECT_EQ(run(dir.file("cut.avi")), IAccessModule::StartEnded);
    EXPECT_FALSE(delivered().empty());
}

// The process's peak resident memory since the last reset, in bytes (0 where the kernel cannot say).
int64_t peakResidentBytes()
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    int64_t kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %" SCNd64 " kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb * 1024;
}

// Writing 5 to clear_refs starts the peak again from the memory in use now.
bool resetPeakResident()
{
    FILE *refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs)
        return false;
    const bool ok = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && ok;
}

TEST_F(AVFormatAccessTest, CraftedAviFilesWhoseSizesAskForGigabytesAreRefusedWithinAFewMegabytes)
{
    // Caught: a 4 KB file whose odd stream header FFmpeg's header reader skips without its pad byte led it to a
    // LIST INFO of ~2 GB the header check, stepping from chunk to chunk, never saw; FFmpeg's RIFF INFO reader
    // then allocated and cleared 1.7 GB for one entry. The kept fuzz inputs, as the file access target takes
    // them (a mode byte, then the file).
    const char *inputs[] = {
        "info_list_past_end_after_strf_cut_to_its_list",
        "info_list_past_end_read_on_from_inside_an_info_list",
        "info_list_found_where_an_odd_stream_header_leaves_the_header_reader",
    };
    for (const char *name : inputs) {
        SCOPED_TRACE(name);
        FILE *input =
            std::fopen((TvTest::sourceDir() + "/tests/fuzz/corpus/fuzz_avformat_access/" + name).c_str(), "rb");
        ASSERT_NE(input, nullptr);
        std::string bytes;
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, input)) > 0;)
            bytes.append(chunk, n);
        std::fclose(input);
        ASSERT_GT(bytes.size(), 1u);
        const std::string path = dir.write("crafted.avi", bytes.substr(1));
        ASSERT_TRUE(resetPeakResident());
        const int64_t before = peakResidentBytes();
        TvTest::LogCapture log;
        EXPECT_EQ(run(path), IAccessModule::StartFailed);
        EXPECT_TRUE(delivered().empty());
        EXPECT_TRUE(log.contains("[Access::avformat] Cannot play " + path +
                                     ": damaged AVI file, LIST INFO chunk runs past the end of the file",
                                 TkCore::LogLevelError));
        EXPECT_LT(peakResidentBytes() - before, int64_t(200) << 20);
    }
}

TEST_F(AVFormatAccessTest, FfmpegRefusesABlockLargerThanAnyPictureNeeds)
{
    // What a damaged size may still reach inside FFmpeg's demuxers, beyond what the header check knows, is one
    // refused allocation, never gigabytes allocated and cleared.
    void *block = av_malloc(FFmpegMaxAllocation + 1);
    EXPECT_EQ(block, nullptr);
    av_free(block);
    block = av_malloc(size_t(64) << 20);
    EXPECT_NE(block, nullptr);
    av_free(block);
}

// Fault: the start named the file by the URL without its scheme, which for a file stream of a generic device
// carries the device's user, password and host ("admin@/…/clip.avi"): the file was not found, and the password
// would have gone on in the content's source text. Every use takes the path alone.
TEST_F(AVFormatAccessTest, OnlyTheUrlsPathNamesTheFileWhateverUserPasswordOrHostItCarries)
{
    const std::string path = dir.file("clip.avi");
    ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v 5 -c:v mjpeg '" + path + "'"), 0);
    // No date in the file: dated from its modification.
    const TkCore::Timeval modified(1600000000, 500000);
    const struct timespec times[2] = {{modified.seconds(), long(modified.microseconds() * 1000)},
                                      {modified.seconds(), long(modified.microseconds() * 1000)}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    // A file whose INFO list runs past its end, refused with the reason before FFmpeg opens it.
    AviBuilder avi;
    const int video = avi.addVideo("MJPG", 160, 120, Fps);
    avi.addInfo("JDTB", "1700000000,000000");
    for (int i = 0; i < 3; ++i)
        avi.addChunk(video, mjpegPictures()[size_t(i)]);
    Bytes damaged = avi.build();
    const size_t field = sizeFieldOf(damaged, "INFO");
    ASSERT_NE(field, 0u);
    for (int b = 0; b < 4; ++b)
        damaged[field + size_t(b)] = uint8_t(0x7ff00000u >> (8 * b));
    const std::string broken = dir.write("damaged.avi", std::string(damaged.begin(), damaged.end()));

    const struct {
        const char *name;
        const char *user;
        const char *password;
        const char *host;
    } cases[] = {
        // The password is one the test main's secrets guard looks for: no log line may carry it.
        {"none", "", "", ""},
        {"a user name", "admin", "", ""},
        {"a user name and a password", "admin", TvTest::Secrets::DevicePassword, ""},
        {"a password alone", "", TvTest::Secrets::DevicePassword, ""},
        {"a host name", "", "", "nas"},
        {"all three", "admin", TvTest::Secrets::DevicePassword, "nas"},
    };
    // The texts of the begin and end notices, and the content's source text.
    const auto textsOf = [](const AccessRecorder &recorder, Note::Kind kind) {
        std::vector<std::string> out;
        for (const Note &n : recorder.ofKind(kind))
            out.push_back(kind != Note::Infos        ? n.text
                          : n.content.source.c_str() ? std::string(n.content.source.c_str())
                                                     : std::string());
        return out;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto urlOf = [&c](const std::string &file) {
            TkCore::Url url = fileUrl(file);
            url.setUserName(TkCore::String(c.user));
            url.setPassword(TkCore::String(c.password));
            url.setHost(TkCore::String(c.host));
            return url;
        };
        AccessRecorder fresh;
        context->setHandler(&fresh);
        EXPECT_EQ(context->start(urlOf(path), nullptr), IAccessModule::StartEnded);
        EXPECT_EQ(fresh.sequence(), "BTI" + std::string(5, 'D') + "E");
        const std::vector<std::string> named = {path};
        EXPECT_EQ(textsOf(fresh, Note::Begin), named);
        EXPECT_EQ(textsOf(fresh, Note::End), named);
        EXPECT_EQ(textsOf(fresh, Note::Infos), named);
        const std::vector<Note> infos = fresh.ofKind(Note::Infos);
        EXPECT_EQ(infos.empty() ? TkCore::Timeval() : infos[0].content.startTime, modified);

        AccessRecorder refused;
        context->setHandler(&refused);
        TvTest::LogCapture log;
        EXPECT_EQ(context->start(urlOf(broken), nullptr), IAccessModule::StartFailed);
        EXPECT_TRUE(refused.frames().empty());
        EXPECT_TRUE(log.contains("[Access::avformat] Cannot play " + broken +
                                     ": damaged AVI file, LIST INFO chunk runs past the end of the file",
                                 TkCore::LogLevelError));
    }
}

} // namespace
