#include "support/media/CodecMedia.h"

#include "media/modules/codecs/AVCodecModule.h"
#include "media/modules/codecs/DecoderThreads.h"
#include "media/types/FrameBuffer.h"
#include "media/types/PacketType.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace CodecMedia;

namespace
{

struct ClipOptions {
    bool h264 = false;
    std::string size;
    int frames = 24;
    int rate = 30;
    // Joined to -x265-params, or the x264 options.
    std::string params;
    // Buffer times at this many pictures a second.
    double bufferFps = 30;
    // VPS, SPS and PPS (SPS and PPS) in the first buffer only, as a camera that sends them once.
    bool setsOnce = false;

    std::string key() const
    {
        return std::to_string(h264) + size + std::to_string(frames) + std::to_string(rate) + params +
               std::to_string(bufferFps) + std::to_string(setsOnce);
    }
};

struct Clip {
    int32_t codec = DataType::VideoHEVC;
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    // ffmpeg's own one-thread decode of the whole stream: the MD5 of every picture's packed planes.
    std::vector<std::string> md5s;
};

bool isParameterSet(bool h264, const Bytes &unit)
{
    if (unit.empty())
        return false;
    if (h264)
        return (unit[0] & 0x1F) == 7 || (unit[0] & 0x1F) == 8;
    const int type = (unit[0] >> 1) & 0x3F;
    return type >= 32 && type <= 34;
}

// A clip of a moving detailed picture, cut into one buffer per picture with start codes, each with its time
// at bufferFps; clips are made once for the whole program.
const Clip &clipOf(const ClipOptions &wanted)
{
    static std::map<std::string, Clip> clips;
    auto found = clips.find(wanted.key());
    if (found != clips.end())
        return found->second;
    Clip &clip = clips[wanted.key()];
    const std::string source = "-f lavfi -i testsrc2=size=" + wanted.size + ":rate=" + std::to_string(wanted.rate) +
                               " -frames:v " + std::to_string(wanted.frames);
    const Bytes stream =
        wanted.h264
            ? make(source + " -c:v libx264 -preset ultrafast -bf 0 -pix_fmt yuv420p " + wanted.params + " -f h264",
                   "h264")
            : make(source + " -c:v libx265 -preset ultrafast -x265-params log-level=none:bframes=0:" + wanted.params +
                       " -pix_fmt yuv420p -f hevc",
                   "hevc");
    if (stream.empty())
        return clip;
    clip.codec = wanted.h264 ? DataType::VideoH264 : DataType::VideoHEVC;
    TvTest::TempDir dir;
    const std::string path =
        dir.write(wanted.h264 ? "clip.h264" : "clip.hevc", std::string(stream.begin(), stream.end()));
    const Bytes sums = make("-threads 1 -i '" + path + "' -f framemd5", "md5");
    std::istringstream lines(std::string(sums.begin(), sums.end()));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        clip.md5s.push_back(line.substr(line.rfind(',') + 1));
        clip.md5s.back().erase(0, clip.md5s.back().find_first_not_of(' '));
    }

    const std::vector<Bytes> units = splitAnnexB(stream);
    const std::vector<int> pictures = pictureIndexes(units, wanted.h264 ? PacketType::H264 : PacketType::H265);
    for (size_t i = 0; i < units.size(); ++i) {
        const size_t n = size_t(pictures[i]);
        while (clip.buffers.size() <= n) {
            auto buffer = std::make_unique<FrameBuffer>(DataType::video(clip.codec), 1 << 16);
            const double t = double(clip.buffers.size()) / wanted.bufferFps;
            buffer->setTimestamp(TkCore::Timeval(1000 + int64_t(t), int64_t((t - int64_t(t)) * 1e6)));
            clip.buffers.push_back(std::move(buffer));
        }
        if (wanted.setsOnce && n > 0 && isParameterSet(wanted.h264, units[i]))
            continue;
        static const uint8_t startCode[] = {0, 0, 0, 1};
        clip.buffers[n]->append(startCode, 4);
        clip.buffers[n]->append(units[i].data(), int32_t(units[i].size()));
        const int type = wanted.h264 ? units[i][0] & 0x1F : (units[i][0] >> 1) & 0x3F;
        if (wanted.h264 ? type == 5 : type >= 16 && type <= 23)
            clip.buffers[n]->setKeyFrame(true);
    }
    return clip;
}

} // namespace

TEST(DecoderThreadsPlan, CountsFromSizeRateAndDecodeTime)
{
    struct Case {
        int width, height;
        double fps, decodeMs;
        bool slices;
        int budget;
        int count;
        DecoderThreads::Kind kind;
    };
    using K = DecoderThreads::Kind;
    const Case cases[] = {
        {1920, 1080, 60, 40, false, 4, 1, K::Single}, // 1080p keeps one thread whatever it costs
        {1280, 720, 25, 0, true, 4, 1, K::Single},
        {3840, 2160, 25, 19, false, 4, 1, K::Single}, // 19 ms within 70 % of 40 ms
        {3840, 2160, 30, 25, false, 4, 2, K::Frame},  // 25 ms over 23.3
        {3840, 2160, 30, 25, true, 4, 2, K::Slice},   // rows that decode apart: no delay
        {4000, 3000, 30, 90, false, 4, 4, K::Frame},  // at most four
        {4000, 3000, 30, 90, false, 2, 2, K::Frame},  // at most half the cores
        {4000, 3000, 30, 90, false, 1, 1, K::Single}, // two cores: one thread
        {3840, 2160, 0, 25, false, 4, 1, K::Single},  // rate unknown: nothing to plan with
        {3840, 2160, 30, 0, false, 4, 2, K::Frame},   // no time measured: the estimate of a busy scene
        {3072, 2048, 30, 0, false, 4, 2, K::Frame},   // 6 MP at 30: the estimate says one thread cannot keep up
        {3072, 2048, 25, 0, false, 4, 1, K::Single},
    };
    for (const Case &c : cases) {
        DecoderThreads::StreamShape shape;
        shape.width = c.width;
        shape.height = c.height;
        shape.fps = c.fps;
        shape.slicesAllowed = c.slices;
        const DecoderThreads::Plan plan = DecoderThreads::choose(AV_CODEC_ID_HEVC, shape, c.decodeMs, c.budget);
        EXPECT_EQ(plan.count, c.count) << c.width << "x" << c.height << " " << c.fps << " fps " << c.decodeMs;
        EXPECT_EQ(plan.kind, c.kind) << c.width << "x" << c.height << " " << c.fps << " fps " << c.decodeMs;
    }
}

TEST(DecoderThreadsPlan, BudgetIsHalfTheCpusUpToFour)
{
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 3}, {8, 4}, {16, 4}};
    for (const auto &[cpus, budget] : cases) {
        EXPECT_EQ(DecoderThreads::threadBudget(cpus), budget) << cpus;
        EXPECT_EQ(DecoderThreads::threadBudget(FakeMachine(cpus, 0)), budget) << cpus;
    }
}

// Frame threads measured at 30 fps (23.3 ms allowed, 20 ms for fewer): more at once, fewer only with a margin.
TEST(DecoderThreadsPlan, MeasuredDecodeUnderFrameThreadsChangesTheirCountWithAMargin)
{
    struct Case {
        double decodeMs;
        int current, budget, count;
    };
    const Case cases[] = {
        {12, 2, 4, 1}, // one thread would do with room to spare
        {21, 2, 4, 2}, // one would do, just: no reopen at every key picture
        {23, 3, 4, 2}, // two keep it within the margin: two
        {30, 2, 4, 2}, {50, 2, 4, 3}, {90, 2, 4, 4}, {90, 2, 2, 2}, {19.9, 2, 4, 1}, {20.1, 2, 4, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecoderThreads::measuredCount(c.decodeMs, 30, c.current, c.budget), c.count)
            << c.decodeMs << " ms on " << c.current << " of " << c.budget;
}

// The rate the threads are planned with is the one the decoder shows the pictures at: for H.264 a picture
// every two ticks of its timing.
TEST(DecoderThreadsProbe, RateOfH264AndH265ClipsIsTheirs)
{
    for (const bool h264 : {true, false}) {
        for (const int rate : {25, 30}) {
            ClipOptions wanted;
            wanted.h264 = h264;
            wanted.size = "640x360";
            wanted.frames = 2;
            wanted.rate = rate;
            wanted.params = h264 ? "-g 12" : "keyint=12";
            const Clip &clip = clipOf(wanted);
            ASSERT_FALSE(clip.buffers.empty()) << "ffmpeg could not make the clip " << h264 << " " << rate;
            const FrameBuffer &first = *clip.buffers.front();
            const DecoderThreads::StreamShape shape =
                DecoderThreads::probe(h264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC, first.data(), size_t(first.size()));
            EXPECT_EQ(shape.width, 640) << (h264 ? "H.264 " : "H.265 ") << rate;
            EXPECT_EQ(shape.height, 360) << (h264 ? "H.264 " : "H.265 ") << rate;
            EXPECT_DOUBLE_EQ(shape.fps, rate) << (h264 ? "H.264 " : "H.265 ") << rate;
        }
    }
}

// A decoder opened again in a stream's middle gets the stream's last parameter sets, one of a kind and number,
// and only IDR, BLA and (in a stream without reordering) CRA pictures start one afresh.
TEST(DecoderThreadsProbe, KeptParameterSetsAndPicturesADecoderStartsOn)
{
    const auto annexB = [](std::initializer_list<Bytes> units) {
        Bytes out;
        for (const Bytes &unit : units) {
            out.insert(out.end(), {0, 0, 0, 1});
            out.insert(out.end(), unit.begin(), unit.end());
        }
        return out;
    };
    // H.264: SPS 0 (baseline, level 3.0), PPS 0 and PPS 1, then a newer SPS 0.
    const Bytes sps0 = {0x67, 0x42, 0xC0, 0x1E, 0xD9}, sps0b = {0x67, 0x42, 0xC0, 0x1F, 0xD9};
    const Bytes pps0 = {0x68, 0xCE, 0x38, 0x80}, pps1 = {0x68, 0x53, 0x8C, 0x80};
    const Bytes idr = {0x65, 0x88, 0x84}, slice = {0x41, 0x9A, 0x02};
    DecoderThreads::ParameterSets h264(AV_CODEC_ID_H264);
    EXPECT_TRUE(h264.empty());
    const Bytes first = annexB({sps0, pps0, idr});
    h264.update(first.data(), first.size());
    const Bytes second = annexB({sps0b, pps1, slice});
    h264.update(second.data(), second.size());
    EXPECT_EQ(h264.annexB(), annexB({sps0b, pps0, pps1}));

    const Bytes bareIdr = annexB({{0x09, 0x10}, idr}), withSets = annexB({sps0, pps0, idr}), other = annexB({slice});
    EXPECT_TRUE(DecoderThreads::startsAfresh(AV_CODEC_ID_H264, bareIdr.data(), bareIdr.size(), true));
    EXPECT_TRUE(DecoderThreads::startsAfresh(AV_CODEC_ID_H264, withSets.data(), withSets.size(), true));
    EXPECT_FALSE(DecoderThreads::startsAfresh(AV_CODEC_ID_H264, other.data(), other.size(), false));

    // H.265 pictures by their first slice's type, as the stream reorders or not.
    struct Case {
        int type;
        bool reordered, starts;
    };
    for (const Case &c : {Case{19, true, true}, Case{20, true, true}, Case{16, true, true}, Case{18, true, true},
                          Case{21, false, true}, Case{21, true, false}, Case{1, false, false}, Case{0, false, false}}) {
        const Bytes unit = annexB({{0x40, 0x01, 0x0C}, {uint8_t(c.type << 1), 0x01, 0xAF, 0x00}});
        EXPECT_EQ(DecoderThreads::startsAfresh(AV_CODEC_ID_HEVC, unit.data(), unit.size(), c.reordered), c.starts)
            << c.type << " " << c.reordered;
    }
}

// How a large stream's threads are planned on a machine of cpus CPUs whose decode of a picture takes decodeMs
// of CPU: threads from its parameter sets at the first open, the decode timed on one thread or on frame threads,
// and the decoder opened again with the count it needs at a later key picture, in the middle of a stream that
// may have sent its parameter sets only once. Every picture is the one a one-thread decode gives.
TEST(DecoderThreadsReopen, ThreadsFollowTheMeasuredDecodeAndNoPictureIsLost)
{
    ClipOptions silent; // no rate in the parameter sets, pictures 10 ms apart (7 ms allowed)
    silent.size = "3840x2160";
    silent.params = "wpp=0:keyint=12:min-keyint=12:vui-timing-info=0";
    silent.bufferFps = 100;
    silent.setsOnce = true;
    ClipOptions silentIdr = silent; // the same, key pictures IDR (closed GOP) with their sets
    silentIdr.params += ":open-gop=0";
    silentIdr.setsOnce = false;
    ClipOptions reordered = silent; // the same with B-pictures: its CRA key picture has leading pictures
    reordered.params = "wpp=0:keyint=16:min-keyint=16:vui-timing-info=0:bframes=3:b-adapt=0:open-gop=1";
    reordered.frames = 32;
    reordered.setsOnce = false;
    ClipOptions rated = silent; // 30 fps in the parameter sets
    rated.params = "wpp=0:keyint=12:min-keyint=12";
    rated.bufferFps = 30;
    ClipOptions rows = rated; // coded in rows that decode apart
    rows.params = "wpp=1:keyint=12:min-keyint=12";
    ClipOptions h264; // x264, one slice, 30 fps in its parameter sets, an IDR picture every 12
    h264.h264 = true;
    h264.size = "3840x2160";
    h264.params = "-threads 1 -g 12 -keyint_min 12 -sc_threshold 0";
    h264.setsOnce = true;
    ClipOptions hd;
    hd.size = "1920x1080";
    hd.rate = 25;
    hd.bufferFps = 25;
    hd.params = "keyint=12";
    hd.setsOnce = true;

    struct Case {
        const char *name;
        const ClipOptions &clip;
        int cpus;
        double decodeMs;
        std::vector<std::string> lines;
        int threads;
        const char *kind;
    };
    const Case cases[] = {
        {"silent rate, one thread too slow: frame threads at the next key picture, sets sent once",
         silent,
         8,
         12,
         {"2 frame threads for 3840x2160 at 100.0 fps"},
         2,
         "frame"},
        {"the same with an IDR picture and its sets",
         silentIdr,
         8,
         12,
         {"2 frame threads for 3840x2160 at 100.0 fps"},
         2,
         "frame"},
        {"the same on two CPUs: one thread", silent, 2, 12, {"one thread for 3840x2160 at 100.0 fps"}, 1, ""},
        {"reordered: not opened again at a CRA picture, whose leading pictures a new decoder would lose",
         reordered,
         8,
         12,
         {},
         1,
         ""},
        {"silent rate, one thread fast enough", silent, 8, 5, {"one thread for 3840x2160 at 100.0 fps"}, 1, ""},
        {"estimate too slow: frame threads at once, fewer when measured fast",
         rated,
         8,
         12,
         {"2 frame threads for 3840x2160 at 30.0 fps", "one thread for 3840x2160 at 30.0 fps"},
         1,
         ""},
        {"measured just within one thread's share: kept",
         rated,
         8,
         21,
         {"2 frame threads for 3840x2160 at 30.0 fps"},
         2,
         "frame"},
        {"measured slower than the estimate: more",
         rated,
         8,
         50,
         {"2 frame threads for 3840x2160 at 30.0 fps", "3 frame threads for 3840x2160 at 30.0 fps"},
         3,
         "frame"},
        {"estimate on two CPUs: one thread, fast enough",
         rated,
         2,
         30,
         {"one thread for 3840x2160 at 30.0 fps"},
         1,
         ""},
        {"rows: slice threads from the parameter sets, never timed",
         rows,
         8,
         5,
         {"2 slice threads for 3840x2160 at 30.0 fps"},
         2,
         "slice"},
        {"H.264 at 30 fps: frame threads from the estimate, then one thread",
         h264,
         8,
         12,
         {"2 frame threads for 3840x2160 at 30.0 fps", "one thread for 3840x2160 at 30.0 fps"},
         1,
         ""},
        {"H.264 too slow on one thread: kept", h264, 8, 30, {"2 frame threads for 3840x2160 at 30.0 fps"}, 2, "frame"},
        {"1080p keeps one thread whatever it costs", hd, 8, 60, {"one thread for 1920x1080 at 25.0 fps"}, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Clip &clip = clipOf(c.clip);
        ASSERT_EQ(clip.buffers.size(), size_t(c.clip.frames)) << "ffmpeg could not make the clip";
        ASSERT_EQ(clip.md5s.size(), size_t(c.clip.frames));
        std::vector<const FrameBuffer *> buffers;
        for (const auto &buffer : clip.buffers)
            buffers.push_back(buffer.get());
        const DecodeRun decoded = decodeStream(buffers, clip.codec, FakeMachine(c.cpus, c.decodeMs));
        std::vector<std::string> expected;
        for (const std::string &md5 : clip.md5s)
            expected.push_back(c.clip.size + ":" + md5);
        EXPECT_EQ(decoded.pictures.size(), expected.size());
        EXPECT_EQ(decoded.pictures, expected) << "the pictures differ from a one-thread decode";
        EXPECT_EQ(decoded.threads, c.lines);
        EXPECT_EQ(decoded.activeThreads, c.threads);
        EXPECT_EQ(decoded.activeKind, c.kind);
    }
}
