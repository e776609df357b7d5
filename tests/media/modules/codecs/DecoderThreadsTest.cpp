#include "support/media/CodecMedia.h"

#include "media/modules/codecs/AVCodecModule.h"
#include "media/modules/codecs/DecoderThreads.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "media/types/PacketType.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/md5.h>
}

using namespace CodecMedia;

namespace
{

struct Clip {
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    // ffmpeg's own one-thread decode: the MD5 of every picture's packed planes.
    std::vector<std::string> md5s;
};

// An H.265 clip of a moving detailed picture, cut into one buffer per picture with start codes, each
// with its time at fps, and ffmpeg's one-thread decode of it.
Clip makeClip(const std::string &size, int frames, int rate, const std::string &x265Params, double bufferFps)
{
    Clip clip;
    const Bytes stream = make(
        "-f lavfi -i testsrc2=size=" + size + ":rate=" + std::to_string(rate) + " -frames:v " + std::to_string(frames) +
            " -c:v libx265 -preset ultrafast -x265-params log-level=none:bframes=0:" + x265Params +
            " -pix_fmt yuv420p -f hevc",
        "hevc");
    if (stream.empty())
        return clip;
    TvTest::TempDir dir;
    const std::string path = dir.write("clip.hevc", std::string(stream.begin(), stream.end()));
    const Bytes sums = make("-threads 1 -i '" + path + "' -f framemd5", "md5");
    std::istringstream lines(std::string(sums.begin(), sums.end()));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        clip.md5s.push_back(line.substr(line.rfind(',') + 1));
        clip.md5s.back().erase(0, clip.md5s.back().find_first_not_of(' '));
    }

    const std::vector<Bytes> units = splitAnnexB(stream);
    const std::vector<int> pictures = pictureIndexes(units, PacketType::H265);
    for (size_t i = 0; i < units.size(); ++i) {
        const size_t n = size_t(pictures[i]);
        while (clip.buffers.size() <= n) {
            auto buffer = std::make_unique<FrameBuffer>(DataType::video(DataType::VideoHEVC), 1 << 16);
            const double t = double(clip.buffers.size()) / bufferFps;
            buffer->setTimestamp(TkCore::Timeval(1000 + int64_t(t), int64_t((t - int64_t(t)) * 1e6)));
            clip.buffers.push_back(std::move(buffer));
        }
        static const uint8_t startCode[] = {0, 0, 0, 1};
        clip.buffers[n]->append(startCode, 4);
        clip.buffers[n]->append(units[i].data(), int32_t(units[i].size()));
        const int type = (units[i][0] >> 1) & 0x3F;
        if (type >= 16 && type <= 23)
            clip.buffers[n]->setKeyFrame(true);
    }
    return clip;
}

std::string md5Of(const TkImage::PicturePixmap &picture)
{
    AVMD5 *md5 = av_md5_alloc();
    av_md5_init(md5);
    for (int p = 0; p < 3; ++p) {
        const int width = p == 0 ? picture.width() : (picture.width() + 1) / 2;
        const int height = p == 0 ? picture.height() : (picture.height() + 1) / 2;
        for (int y = 0; y < height; ++y)
            av_md5_update(md5, picture.planes()[p] + size_t(y) * size_t(picture.strides()[p]), size_t(width));
    }
    uint8_t sum[16];
    av_md5_final(md5, sum);
    av_free(md5);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : sum) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

class DecoderThreadsFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(module.initialize()); }
    void TearDown() override { module.dispose(); }

    // Decodes the clip to its end and checks every picture against ffmpeg's; the threads the log gave.
    std::vector<std::string> decode(const Clip &clip, const std::string &size)
    {
        TvTest::LogCapture log;
        std::unique_ptr<ICodecModuleContext> codec(
            module.createContext(DataType::video(DataType::VideoHEVC), CodecFlags::Decode));
        EXPECT_TRUE(codec);
        if (!codec)
            return {};
        std::vector<std::string> got;
        ICodecModuleDecodeParams params;
        auto drain = [&] {
            while (codec->hasDecodedFrame()) {
                FrameDecoded *out = nullptr;
                codec->takeDecodedFrame(&out);
                std::unique_ptr<FrameDecoded> owned(out);
                EXPECT_TRUE(out && out->pixmap());
                if (out && out->pixmap()) {
                    EXPECT_EQ(std::to_string(out->width()) + "x" + std::to_string(out->height()), size);
                    got.push_back(md5Of(*out->pixmap()));
                }
            }
        };
        for (const auto &buffer : clip.buffers) {
            EXPECT_TRUE(codec->decodeToQueue(buffer.get(), &params));
            drain();
        }
        params.flush = true;
        EXPECT_TRUE(codec->decodeToQueue(nullptr, &params));
        drain();
        EXPECT_EQ(got, clip.md5s) << "the pictures differ from a one-thread decode";
        // What libavcodec runs, not what was asked of it.
        const AVCodecContext *cc = static_cast<AVCodecModuleContext *>(codec.get())->codecContext;
        activeKind = cc->active_thread_type == FF_THREAD_FRAME   ? "frame"
                     : cc->active_thread_type == FF_THREAD_SLICE ? "slice"
                                                                 : "";
        activeThreads = cc->active_thread_type ? cc->thread_count : 1;
        std::vector<std::string> threads;
        for (const std::string &line : log.texts())
            if (line.find("[Codec::avcodec] Stream ") != std::string::npos)
                threads.push_back(line);
        return threads;
    }

    AVCodecModule module{nullptr};
    std::string activeKind;
    int activeThreads = 0;
};

// Threads a line of the log gives ("Stream 3: 2 frame threads for ..."), with their kind.
int threadsOf(const std::string &line, std::string *kind)
{
    std::smatch m;
    static const std::regex pattern(R"(Stream \d+: (\d+) (frame|slice) threads for (\d+)x(\d+) at ([0-9.]+) fps)");
    if (!std::regex_search(line, m, pattern))
        return 0;
    *kind = m[2];
    return std::stoi(m[1]);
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
    EXPECT_GE(DecoderThreads::threadBudget(), 1);
    EXPECT_LE(DecoderThreads::threadBudget(), DecoderThreads::MaxThreads);
}

// Threads chosen from the parameter sets before the first picture: frame threads for a stream coded in one
// piece, slice threads for one in rows that decode apart; the pictures are those of one thread.
TEST_F(DecoderThreadsFixture, A4KStreamGetsThreadsFromItsParameterSets)
{
    const int budget = DecoderThreads::threadBudget();
    struct Case {
        const char *params;
        const char *kind;
    };
    for (const Case &c : {Case{"wpp=0:keyint=12:min-keyint=12", "frame"}, Case{"wpp=1:keyint=12", "slice"}}) {
        const Clip clip = makeClip("3840x2160", 14, 30, c.params, 30);
        ASSERT_EQ(clip.buffers.size(), 14u) << "ffmpeg could not make the 4K clip " << c.params;
        ASSERT_EQ(clip.md5s.size(), 14u) << c.params;
        const std::vector<std::string> lines = decode(clip, "3840x2160");
        ASSERT_EQ(lines.size(), 1u) << c.params;
        std::string kind;
        const int threads = threadsOf(lines[0], &kind);
        EXPECT_NE(lines[0].find("threads for 3840x2160 at 30.0 fps"), std::string::npos) << lines[0];
        EXPECT_EQ(activeThreads, threads) << lines[0];
        if (budget >= 2) {
            EXPECT_GT(threads, 1) << lines[0];
            EXPECT_EQ(kind, c.kind) << lines[0];
            EXPECT_EQ(activeKind, c.kind) << lines[0];
        } else {
            EXPECT_EQ(threads, 1) << lines[0];
        }
    }
}

// Parameter sets without the rate: one thread while the first pictures are timed, then at the next key
// picture the decoder starts again with the threads the measured decode needs (at 100 pictures a second a
// 4K decode takes more than 70 % of the interval), and no picture is lost or changed on the way.
TEST_F(DecoderThreadsFixture, A4KStreamWithoutItsRateIsTimedAndReopenedAtTheNextKeyPicture)
{
    const Clip clip = makeClip("3840x2160", 24, 30, "wpp=0:keyint=12:min-keyint=12:vui-timing-info=0", 100);
    ASSERT_EQ(clip.buffers.size(), 24u) << "ffmpeg could not make the 4K clip";
    ASSERT_EQ(clip.md5s.size(), 24u);
    const std::vector<std::string> lines = decode(clip, "3840x2160");
    ASSERT_EQ(lines.size(), 1u);
    std::string kind;
    EXPECT_NE(lines[0].find("threads for 3840x2160 at 100.0 fps"), std::string::npos) << lines[0];
    EXPECT_EQ(activeThreads, threadsOf(lines[0], &kind)) << lines[0];
    if (DecoderThreads::threadBudget() >= 2) {
        EXPECT_GT(activeThreads, 1) << lines[0];
        EXPECT_EQ(activeKind, "frame") << lines[0];
    }
}

TEST_F(DecoderThreadsFixture, A1080pStreamKeepsOneThread)
{
    const Clip clip = makeClip("1920x1080", 10, 25, "keyint=5", 25);
    ASSERT_EQ(clip.buffers.size(), 10u) << "ffmpeg could not make the 1080p clip";
    const std::vector<std::string> lines = decode(clip, "1920x1080");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(": 1 frame threads for 1920x1080 at 25.0 fps"), std::string::npos) << lines[0];
    EXPECT_EQ(activeThreads, 1);
}
