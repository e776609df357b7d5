// Pixel formats of the FFmpeg glue: matched by FFmpeg's names, NV12 included;
// repeated library messages held back per logging context.

#include "support/media/CodecMedia.h"

#include "media/modules/FFmpegGlue.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
}

namespace
{

using TkImage::PixmapFormat;

// Each row is checked in both directions. The name is also looked up in the linked libavutil, so
// the table cannot agree with the glue while both differ from the library.
TEST(FFmpegGluePixelFormats, EveryFormatMapsByNameBothWays)
{
    const struct {
        int32_t pixmap;
        const char *name;
        AVPixelFormat av;
    } cases[] = {
        {PixmapFormat::GRAY, "gray", AV_PIX_FMT_GRAY8},
        {PixmapFormat::BGRA, "bgra", AV_PIX_FMT_BGRA},
        {PixmapFormat::ARGB, "argb", AV_PIX_FMT_ARGB},
        {PixmapFormat::RGBA, "rgba", AV_PIX_FMT_RGBA},
        {PixmapFormat::ABGR, "abgr", AV_PIX_FMT_ABGR},
        {PixmapFormat::RGB24, "rgb24", AV_PIX_FMT_RGB24},
        {PixmapFormat::BGR24, "bgr24", AV_PIX_FMT_BGR24},
        {PixmapFormat::YUV420P, "yuv420p", AV_PIX_FMT_YUV420P},
        {PixmapFormat::YUV422P, "yuv422p", AV_PIX_FMT_YUV422P},
        {PixmapFormat::YUV444P, "yuv444p", AV_PIX_FMT_YUV444P},
        {PixmapFormat::YUVJ420, "yuvj420p", AV_PIX_FMT_YUVJ420P},
        {PixmapFormat::YUVJ422, "yuvj422p", AV_PIX_FMT_YUVJ422P},
        {PixmapFormat::YUVJ444, "yuvj444p", AV_PIX_FMT_YUVJ444P},
        {PixmapFormat::NV12, "nv12", AV_PIX_FMT_NV12},
    };
    for (const auto &c : cases) {
        // Kept as int because the function answers -1 for a format it cannot map.
        const int av = avPixelFormatFromPixmapFormat(c.pixmap);
        EXPECT_EQ(av, int(c.av)) << c.name;
        EXPECT_STREQ(av_get_pix_fmt_name(AVPixelFormat(av)), c.name);
        EXPECT_STREQ(avPixelFormatName(c.pixmap), c.name);
        EXPECT_EQ(pixmapFormatFromAVPixelFormat(&c.av).value(), c.pixmap) << c.name;
    }
}

TEST(FFmpegGluePixelFormats, FormatsWithoutCounterpart)
{
    // 15 and -1 stand for numbers outside the table above. The number conversion reports them as
    // -1, the name lookup as a null pointer.
    for (int32_t pixmap : {int32_t(PixmapFormat::None), 15, -1}) {
        EXPECT_EQ(avPixelFormatFromPixmapFormat(pixmap), -1) << pixmap;
        EXPECT_EQ(avPixelFormatName(pixmap), nullptr) << pixmap;
    }
    // NV21 differs from NV12 only in the order of its chroma bytes, and the 10-bit format shares
    // most of its name with yuv420p; neither may be taken for its relative. The answer is a null
    // value, not PixmapFormat::None.
    for (AVPixelFormat av : {AV_PIX_FMT_NONE, AV_PIX_FMT_NV21, AV_PIX_FMT_PAL8, AV_PIX_FMT_YUV420P10LE}) {
        EXPECT_TRUE(pixmapFormatFromAVPixelFormat(&av).isNull()) << av;
    }
    EXPECT_TRUE(pixmapFormatFromAVPixelFormat(nullptr).isNull());
}

// The steps run in order on one limiter. A window starts at the last admitted line and is not
// extended by refused ones: "damaged" from a is let through at 0, refused at 1 and 9999, and let
// through again at exactly 10000 with 2 left out.
TEST(AVLogRepeatLimiter, OneLinePerMessageAndContextPerWindow)
{
    // Only the addresses matter; they serve as two distinct logging contexts.
    int a = 0, b = 0;
    struct Step {
        const void *context;
        const char *message;
        int64_t now;
        bool admitted;
        uint64_t leftOut;
    } steps[] = {
        {&a, "damaged", 0, true, 0},
        {&a, "damaged", 1, false, 0},
        {&a, "damaged", 9999, false, 0},
        // Another decoder, another message: each has its own window.
        {&b, "damaged", 5000, true, 0},
        {&a, "other", 5000, true, 0},
        {&a, "damaged", 10000, true, 2},
        {&a, "damaged", 10001, false, 0},
        {&b, "damaged", 14999, false, 0},
        {&b, "damaged", 15000, true, 1},
        // A quiet spell: let through with nothing to report.
        {&a, "damaged", 60000, true, 1},
        {&a, "damaged", 70000, true, 0},
    };
    AVLogRepeatLimiter limiter(10000, 16);
    for (const Step &step : steps) {
        // Preset to a value no step expects, so admit has to write the count itself, including 0
        // when it refuses a line.
        uint64_t leftOut = 99;
        EXPECT_EQ(limiter.admit(step.context, step.message, step.now, leftOut), step.admitted) << step.now;
        EXPECT_EQ(leftOut, step.leftOut) << step.now;
    }
}

// The limiter holds at most 4 entries here. Making room drops expired entries first and clears the
// whole table only if none has expired.
TEST(AVLogRepeatLimiter, MemoryStaysBounded)
{
    int contexts[8] = {};
    AVLogRepeatLimiter limiter(10000, 4);
    uint64_t leftOut = 0;
    // Fills the table with entries admitted at 0, 3000, 6000 and 9000. At 13000 the first two are
    // at least 10000 old and can go.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(limiter.admit(&contexts[i], "m", i * 3000, leftOut));
    // Full: the two whose window has passed make room.
    EXPECT_TRUE(limiter.admit(&contexts[4], "m", 13000, leftOut));
    // Two of the four entries remain, plus the new one.
    EXPECT_EQ(limiter.size(), 3u);
    // The entry from 9000 survived the clearing and is only 4000 old, so its repeat is still
    // refused.
    EXPECT_FALSE(limiter.admit(&contexts[3], "m", 13000, leftOut));
    EXPECT_TRUE(limiter.admit(&contexts[5], "m", 13000, leftOut));
    // Full of live messages: all are forgotten rather than the table growing.
    EXPECT_TRUE(limiter.admit(&contexts[6], "m", 13001, leftOut));
    // At 13001 the oldest of the four entries is 7001 old, so none could be dropped alone. Only
    // the newcomer is left after the clearing.
    EXPECT_EQ(limiter.size(), 1u);
}

// AVLog takes a va_list, as a libav log callback must, so the variable arguments are packed here
// first.
void callLog(void *context, int level, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    AVLog(context, level, format, args);
    va_end(args);
}

// Milliseconds, moved on only by the tests. It is a global because setAVLogClock takes a plain
// function, which cannot carry state.
int64_t g_fakeNow = 0;
int64_t fakeClock()
{
    return g_fakeNow;
}

// AVLog reads the fake clock for the test and the steady clock again afterwards.
class AVLogWithClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_fakeNow = 1000000;
        setAVLogClock(&fakeClock);
    }
    void TearDown() override { setAVLogClock(nullptr); }
};

TEST_F(AVLogWithClock, RepeatsOfAStreamAreCountedIntoItsNextLine)
{
    // Filled in by field name, so the code does not depend on the order of AVClass members.
    // av_default_item_name returns class_name, which is where the "dec: " in the expected lines
    // comes from.
    static AVClass cls = [] {
        AVClass c{};
        c.class_name = "dec";
        c.item_name = av_default_item_name;
        c.version = LIBAVUTIL_VERSION_INT;
        return c;
    }();
    // libav expects a logging context to begin with a pointer to its AVClass. Both objects share
    // one class and print the same name, so only their addresses tell them apart.
    struct Context {
        const AVClass *c;
    } first{&cls}, second{&cls};
    TvTest::LogCapture log;
    // The numbers change from line to line; the message is the same.
    for (int mb = 0; mb < 40; ++mb)
        callLog(&first, AV_LOG_ERROR, "error while decoding MB %d %d, bytestream %d\n", mb, 7, -mb);
    callLog(&second, AV_LOG_ERROR, "error while decoding MB %d %d, bytestream %d\n", 1, 2, 3);
    for (int i = 0; i < 5; ++i) {
        callLog(&first, AV_LOG_ERROR, "Invalid UE golomb code");
        callLog(&first, AV_LOG_WARNING, "%s", i % 2 ? "odd text" : "even text");
        // Concealment notes come at every damaged picture too.
        callLog(&first, AV_LOG_INFO, "info %d", i);
        // Lines without a context are not held back: all five are expected below.
        callLog(nullptr, AV_LOG_ERROR, "no context %d", i);
    }
    // Cutting each line at its first digit lets lines that differ only in their numbers count
    // together. A line without digits is kept whole, as find_first_of then returns npos.
    std::map<std::string, int> counts;
    for (const TvTest::LogLine &line : log.lines())
        ++counts[line.text.substr(0, line.text.find_first_of("0123456789"))];
    const std::map<std::string, int> expected = {
        {"[AVLog] dec: error while decoding MB ", 2},
        // Mild errors keep their lower level and are held back all the same.
        {"[AVLog] dec: Invalid UE golomb code", 1},
        // A bare "%s" tells nothing: its texts count as messages.
        {"[AVLog] dec: even text", 1},
        {"[AVLog] dec: odd text", 1},
        {"[AVLog] dec: info ", 1},
        {"[AVLog] no context ", 5},
    };
    EXPECT_EQ(counts, expected);

    log.clear();
    // One millisecond short of the window: the next line is still refused, and counted.
    g_fakeNow += AVLogRepeatWindowMs - 1;
    callLog(&first, AV_LOG_ERROR, "error while decoding MB %d %d, bytestream %d\n", 3, 3, 3);
    EXPECT_TRUE(log.lines().empty());
    // Now exactly one window has passed since the first lines, which is enough to let them
    // through.
    g_fakeNow += 1;
    callLog(&first, AV_LOG_ERROR, "error while decoding MB %d %d, bytestream %d\n", 4, 4, 4);
    callLog(&first, AV_LOG_ERROR, "Invalid UE golomb code");
    callLog(&second, AV_LOG_ERROR, "error while decoding MB %d %d, bytestream %d\n", 5, 5, 5);
    const std::vector<TvTest::LogLine> lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    // 40 is made up of 39 refused in the first loop (40 sent, 1 logged) and 1 refused just before
    // the window ended.
    EXPECT_EQ(lines[0].text, "[AVLog] dec: error while decoding MB 4 4, bytestream 4 (40 similar lines left out)");
    EXPECT_EQ(lines[0].level, TkCore::LogLevelError);
    // Five were sent and one logged, which leaves 4. It was sent as an error but arrives as a
    // warning, the lowered level.
    EXPECT_EQ(lines[1].text, "[AVLog] dec: Invalid UE golomb code (4 similar lines left out)");
    EXPECT_EQ(lines[1].level, TkCore::LogLevelWarning);
    // The second context had nothing refused, so its line carries no count.
    EXPECT_EQ(lines[2].text, "[AVLog] dec: error while decoding MB 5 5, bytestream 5");
}

// An observer sees every line AVLog keeps by its level, the repeats the
// limiter leaves out of the log included, until it is taken out.
TEST_F(AVLogWithClock, TheObserverSeesEveryLineBeforeRepeatsAreLeftOut)
{
    // Copies format and text into strings, because the lines are compared long after the calls
    // that delivered them have returned.
    struct Recorder : IAVLogObserver {
        void onAVLogLine(const void *context, int level, const char *format, const char *text) override
        {
            lines.push_back(Line{context, level, format, text});
        }
        struct Line {
            const void *context;
            int level;
            std::string format;
            std::string text;
            bool operator==(const Line &) const = default;
        };
        std::vector<Line> lines;
    } recorder;
    // A context without a class: the log names none.
    struct {
        const AVClass *c = nullptr;
    } decoder;
    TvTest::LogCapture log;
    // setAVLogObserver returns the observer it replaces: null here, the recorder when it is taken
    // out. It has to be taken out before recorder goes out of scope.
    ASSERT_EQ(setAVLogObserver(&recorder), nullptr);
    for (int mb = 0; mb < 3; ++mb)
        callLog(&decoder, AV_LOG_ERROR, "error while decoding MB %d\n", mb);
    callLog(&decoder, AV_LOG_INFO, "concealing %d DC errors", 7);
    callLog(&decoder, AV_LOG_DEBUG, "below the level %d", 1);
    callLog(nullptr, AV_LOG_WARNING, "no context");
    EXPECT_EQ(setAVLogObserver(nullptr), &recorder);
    callLog(&decoder, AV_LOG_ERROR, "after %d", 1);

    using Line = Recorder::Line;
    // The format arrives untouched, with its newline, while the text is formatted and has the
    // newline removed. The debug line and the one sent after the observer was taken out are
    // missing.
    const std::vector<Line> expected = {
        {&decoder, AV_LOG_ERROR, "error while decoding MB %d\n", "error while decoding MB 0"},
        {&decoder, AV_LOG_ERROR, "error while decoding MB %d\n", "error while decoding MB 1"},
        {&decoder, AV_LOG_ERROR, "error while decoding MB %d\n", "error while decoding MB 2"},
        {&decoder, AV_LOG_INFO, "concealing %d DC errors", "concealing 7 DC errors"},
        {nullptr, AV_LOG_WARNING, "no context", "no context"},
    };
    EXPECT_EQ(recorder.lines, expected);
    // The log itself still leaves the repeats out.
    int logged = 0;
    // rfind with position 0 matches only at the start of the line, so it works as a "starts with"
    // test.
    for (const TvTest::LogLine &line : log.lines())
        logged += line.text.rfind("[AVLog] error while decoding MB", 0) == 0 ? 1 : 0;
    EXPECT_EQ(logged, 1);
}

// A damaged H.264 stream decoded by libavcodec with the real clock: the decoder
// complains many times, each complaint reaches the log once.
TEST(AVLogDamagedStream, DecoderComplaintsAreLoggedOncePerMessage)
{
    using CodecMedia::Bytes;
    // "-bf 0" keeps B-frames out, and the bitstream filter drops the SEI units, NAL type 6.
    const Bytes stream = CodecMedia::makeH264("320x240", 50, "-bf 0 -bsf:v filter_units=remove_types=6");
    ASSERT_FALSE(stream.empty());
    std::vector<Bytes> units = CodecMedia::splitAnnexB(stream);
    // Worked out before the damage, so the grouping of units into pictures comes from intact
    // slices. The result runs parallel to units.
    const std::vector<int> pictures = CodecMedia::pictureIndexes(units);
    // Slice data overwritten, never into a start code or an escape (values of 4 and above).
    for (Bytes &unit : units) {
        // The low five bits of the first byte are the NAL type: 1 is a slice of a non-IDR picture,
        // 5 of an IDR picture. Parameter sets stay whole, as the decoder can do nothing without
        // them.
        const int type = unit[0] & 0x1F;
        if (type != 1 && type != 5)
            continue;
        // Starting at 6 spares the NAL header and the first bytes of the slice. The masks keep
        // each new byte at 4 or more: 0x00 becomes 0x5C, and 0x5A becomes 0x04, the lowest
        // possible.
        for (size_t i = 6; i < unit.size(); i += 11)
            unit[i] = uint8_t(((unit[i] ^ 0x5A) & 0xFC) | 0x04);
    }

    // Every message the decoder sends, counted on its way to the glue.
    static std::map<std::string, int> s_sent;
    s_sent.clear();
    // Puts a counting callback in front of AVLog for the length of the test. The destructor
    // restores AVLog before releasing it, and also runs when an ASSERT leaves the test early.
    struct CountingCallback {
        CountingCallback()
        {
            installAVLogCallback();
            setAVLogClock(nullptr);
            av_log_set_callback([](void *context, int level, const char *format, va_list args) {
                // Lower numbers are more severe in libav, so this counts info and worse. Lines
                // without a context are skipped because the limiter does not hold them back. The
                // key is the format, so changing numbers do not split a message.
                if (context && level <= AV_LOG_INFO)
                    ++s_sent[format];
                AVLog(context, level, format, args);
            });
        }
        ~CountingCallback()
        {
            av_log_set_callback(&AVLog);
            releaseAVLogCallback();
        }
    } counting;
    TvTest::LogCapture log;

    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    ASSERT_NE(codec, nullptr);
    AVCodecContext *cc = avcodec_alloc_context3(codec);
    // With one thread the decoder calls back on the test's own thread, and s_sent needs no lock.
    cc->thread_count = 1;
    ASSERT_EQ(avcodec_open2(cc, codec, nullptr), 0);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    int decoded = 0;
    // Sends one packet per picture, joined from all units that carry its index. The last index is
    // included, hence <=.
    for (int picture = 0; picture <= pictures.back(); ++picture) {
        Bytes data;
        for (size_t u = 0; u < units.size(); ++u) {
            if (pictures[u] != picture)
                continue;
            // The split units begin at their NAL header, so each one gets its Annex B start code
            // back.
            data.insert(data.end(), {0, 0, 0, 1});
            data.insert(data.end(), units[u].begin(), units[u].end());
        }
        // av_new_packet also allocates the zeroed padding that libavcodec requires behind the
        // data.
        ASSERT_EQ(av_new_packet(packet, int(data.size())), 0);
        std::copy(data.begin(), data.end(), packet->data);
        // The result is not checked, since a damaged picture may be rejected and decoding has to
        // go on with the next.
        avcodec_send_packet(cc, packet);
        av_packet_unref(packet);
        // Takes out whatever frames are ready; a nonzero result, such as the request for more
        // input, ends the loop.
        while (avcodec_receive_frame(cc, frame) == 0)
            ++decoded;
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    // The decoder is closed before the counts are read, so anything it logs while closing is
    // included in both.
    avcodec_free_context(&cc);

    int sent = 0;
    for (const auto &entry : s_sent)
        sent += entry.second;
    int logged = 0;
    for (const TvTest::LogLine &line : log.lines())
        logged += line.text.rfind("[AVLog] ", 0) == 0 ? 1 : 0;
    EXPECT_GT(decoded, 0);
    // Requires more than three messages per format on average; with fewer, the limit on logged
    // lines would prove little.
    EXPECT_GT(sent, 3 * int(s_sent.size())) << "the damage made too few repeats to test";
    EXPECT_GT(logged, 0);
    // Different formats of identical text could share a line: at most one each.
    EXPECT_LE(logged, int(s_sent.size()));
}

} // namespace
