#include "support/media/CodecMedia.h"

#include "media/modules/FFmpegGlue.h"
#include "media/modules/codecs/AVCodecModule.h"
#include "media/modules/codecs/AVCodecPicture.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

using namespace CodecMedia;

namespace
{

void callAVLog(void *context, int level, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    AVLog(context, level, format, args);
    va_end(args);
}

TEST(FFmpegGlue, LogLevelsTagsAndScrubbing)
{
    static const AVClass cls = [] {
        AVClass c{};
        c.class_name = "h264";
        c.item_name = av_default_item_name;
        c.version = LIBAVUTIL_VERSION_INT;
        return c;
    }();
    struct {
        const AVClass *c;
    } context{&cls};
    struct Case {
        int level;
        const char *format;
        void *context;
        int expectedLevel; // -1: no line
        const char *expected;
    } cases[] = {
        {AV_LOG_ERROR, "Invalid UE golomb code", nullptr, TkCore::LogLevelWarning, "[AVLog] Invalid UE golomb code"},
        {AV_LOG_ERROR, "Invalid UE golomb code\n", nullptr, TkCore::LogLevelError, "[AVLog] Invalid UE golomb code"},
        {AV_LOG_ERROR, "mmco: unref short failure", &context, TkCore::LogLevelWarning,
         "[AVLog] h264: mmco: unref short failure"},
        {AV_LOG_FATAL, "boom\n", nullptr, TkCore::LogLevelFatal, "[AVLog] boom"},
        {AV_LOG_WARNING, "w", nullptr, TkCore::LogLevelWarning, "[AVLog] w"},
        {AV_LOG_INFO, "i", nullptr, TkCore::LogLevelInfo, "[AVLog] i"},
        {AV_LOG_VERBOSE, "v", nullptr, -1, ""},
        {AV_LOG_DEBUG, "d", nullptr, -1, ""},
        {56, "t", nullptr, TkCore::LogLevelDebug, "[AVLog] t"},
        {AV_LOG_ERROR, "Cannot open rtsp://admin:secret@10.0.0.1/live?x=1 now", nullptr, TkCore::LogLevelError,
         "[AVLog] Cannot open rtsp://10.0.0.1/live?x=1 now"},
    };
    for (const Case &c : cases) {
        TvTest::LogCapture log;
        callAVLog(c.context, c.level, c.format);
        const auto lines = log.lines();
        if (c.expectedLevel < 0) {
            EXPECT_TRUE(lines.empty()) << c.format;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.format;
        EXPECT_EQ(lines[0].level, c.expectedLevel) << c.format;
        EXPECT_EQ(lines[0].text, c.expected);
    }
    // The newline is removed from the message only, not searched in the format.
    TvTest::LogCapture log;
    callAVLog(nullptr, AV_LOG_INFO, "%s", "line\n");
    EXPECT_EQ(log.texts().at(0), "[AVLog] line");
}

TEST(FFmpegGlue, CallbackInstalledByTheFirstUserAndKept)
{
    const int before = avLogUserCount();
    installAVLogCallback();
    installAVLogCallback();
    EXPECT_EQ(avLogUserCount(), before + 2);
    releaseAVLogCallback();
    releaseAVLogCallback();
    EXPECT_EQ(avLogUserCount(), before);
    TvTest::LogCapture log;
    av_log(nullptr, AV_LOG_ERROR, "still routed\n");
    EXPECT_TRUE(log.contains("[AVLog] still routed", TkCore::LogLevelError));
}

TEST(FFmpegGlue, TypeAndFormatMappings)
{
    EXPECT_EQ(codecIdFromDataType(DataType::audio(DataType::AudioG726_32)), 0);
    EXPECT_EQ(codecIdFromDataType(DataType::video(DataType::VideoILVR)), AV_CODEC_ID_H263);
    EXPECT_EQ(codecIdFromDataType(DataType::video(DataType::VideoMJPG)), AV_CODEC_ID_MJPEG);
    EXPECT_EQ(codecIdFromDataType(DataType::audio(DataType::AudioPCMU)), AV_CODEC_ID_PCM_MULAW);
    EXPECT_EQ(dataTypeFromCodecId(AV_CODEC_ID_MJPEG).code(), DataType::VideoMJPG);
    EXPECT_EQ(dataTypeFromCodecId(AV_CODEC_ID_VP9).kind(), DataType::None);
    // Pixel formats: FFmpegGlueTest.cpp.
    const AVSampleFormat s16 = AV_SAMPLE_FMT_S16;
    EXPECT_EQ(sampleFormatFromAVSampleFormat(&s16), 1);
    EXPECT_EQ(avSampleFormatFromSampleFormat(10), -1);
    EXPECT_STREQ(swsScaleFlagsName(), "bilinear");
    freeAVPacket(nullptr);
}

class AVCodecFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(module.initialize()); }
    void TearDown() override { module.dispose(); }
    std::unique_ptr<ICodecModuleContext> context(uint32_t code, bool video, int32_t flags)
    {
        return std::unique_ptr<ICodecModuleContext>(
            module.createContext(video ? DataType::video(code) : DataType::audio(code), flags));
    }
    std::vector<std::unique_ptr<FrameBuffer>> encoded(ICodecModuleContext &c)
    {
        std::vector<std::unique_ptr<FrameBuffer>> out;
        while (c.hasEncodedFrame()) {
            FrameBuffer *b = nullptr;
            c.takeEncodedFrame(&b);
            out.emplace_back(b);
        }
        return out;
    }
    AVCodecModule module{nullptr};
};

TEST_F(AVCodecFixture, SupportAnswers)
{
    const struct {
        DataType type;
        int32_t flags;
        bool expected;
    } cases[] = {
        {DataType::video(DataType::VideoH264), 1, true},   {DataType::video(DataType::VideoH264), 4, false},
        {DataType::video(DataType::VideoH264), 16, false}, {DataType::video(DataType::VideoJPEG), 1, true},
        {DataType::video(DataType::VideoJPEG), 2, false},  {DataType::audio(DataType::AudioG726_24), 1, false},
        {DataType::audio(DataType::AudioPCMA), 3, true},   {DataType::video(DataType::VideoMXPG), 0, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(module.supports(c.type, c.flags), c.expected) << c.type.code() << " " << c.flags;
    EXPECT_TRUE(module.supportsOption(3, 1));
    EXPECT_FALSE(module.supportsOption(3, 2));

    TvTest::LogCapture log;
    EXPECT_EQ(context(DataType::AudioG726_32, false, 1), nullptr);
    EXPECT_TRUE(
        log.contains("[Codec::avcodec] Unable to find decoder for requested type: 4522016", TkCore::LogLevelError));
}

// A picture with a gradient; odd sizes get exactly their own bytes.
std::unique_ptr<FrameDecoded> picture(int32_t format, int width, int height, int shade = 0)
{
    auto frame = std::make_unique<FrameDecoded>(DataType::video(DataType::VideoH264));
    auto *pixmap = new TkImage::PicturePixmapDefault(format, width, height);
    for (int p = 0; p < pixmap->planeCount(); ++p) {
        for (int y = 0; y < pixmap->planeLineCount(p); ++y)
            for (int x = 0; x < pixmap->planeLineSize(p); ++x)
                pixmap->planeData(p)[size_t(y) * pixmap->stride(p) + x] = uint8_t(x + y + shade + 60 * p);
    }
    frame->setSize(width, height);
    frame->setPixmap(pixmap);
    return frame;
}

std::string writeStream(const TvTest::TempDir &dir, const std::vector<std::unique_ptr<FrameBuffer>> &packets)
{
    const std::string path = dir.file("out.h264");
    std::ofstream out(path, std::ios::binary);
    for (const auto &p : packets)
        out.write(reinterpret_cast<const char *>(p->data()), p->size());
    return path;
}

TEST_F(AVCodecFixture, H264EncodingRoundTrips)
{
    struct Case {
        const char *name;
        int32_t format;
        int width, height;
        int frames;
        const char *expectedSize;
    } cases[] = {
        {"yuv420p", TkImage::PixmapFormat::YUV420P, 320, 240, 25, "320,240"},
        {"odd size padded", TkImage::PixmapFormat::YUV420P, 641, 481, 3, "642,482"},
        {"nv12 converted", TkImage::PixmapFormat::NV12, 320, 240, 3, "320,240"},
    };
    for (const Case &c : cases) {
        auto codec = context(DataType::VideoH264, true, CodecFlags::Encode);
        ASSERT_TRUE(codec) << c.name;
        ICodecModuleEncodeParams params;
        params.frameRate = 25;
        for (int n = 0; n < c.frames; ++n) {
            auto frame = picture(c.format, c.width, c.height, n);
            ASSERT_TRUE(codec->encode(frame.get(), &params)) << c.name;
        }
        params.flush = true;
        ASSERT_TRUE(codec->encode(nullptr, &params)) << c.name;
        const auto packets = encoded(*codec);
        ASSERT_FALSE(packets.empty()) << c.name;
        EXPECT_TRUE(packets[0]->isKeyFrame());
        EXPECT_EQ(packets.back()->timestamp(), TkCore::Timeval(0, (c.frames - 1) * 40000)) << c.name;
        TvTest::TempDir dir;
        std::string out;
        TvTest::runCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                           "stream=width,height,nb_read_frames -of csv=p=0 '" +
                               writeStream(dir, packets) + "'",
                           &out);
        EXPECT_EQ(out, std::string(c.expectedSize) + "," + std::to_string(c.frames) + "\n") << c.name;
    }
}

TEST_F(AVCodecFixture, SizeChangeReopensTheEncoderAndBitrateIsLogged)
{
    auto codec = context(DataType::VideoH264, true, CodecFlags::Encode);
    ICodecModuleEncodeParams params;
    params.frameRate = 25;
    TvTest::LogCapture log;
    auto big = picture(TkImage::PixmapFormat::YUV420P, 1280, 720);
    ASSERT_TRUE(codec->encode(big.get(), &params));
    EXPECT_TRUE(log.contains("[Codec::avcodec] Selected bitrate: 3225600", TkCore::LogLevelDebug));
    auto small = picture(TkImage::PixmapFormat::YUV420P, 160, 120);
    ASSERT_TRUE(codec->encode(small.get(), &params));
    params.flush = true;
    ASSERT_TRUE(codec->encode(nullptr, &params));
    const auto packets = encoded(*codec);
    ASSERT_EQ(packets.size(), 2u);

    auto decoder = context(DataType::VideoH264, true, CodecFlags::Decode);
    ICodecModuleDecodeParams decodeParams;
    const TkCore::Size sizes[] = {{1280, 720}, {160, 120}};
    for (size_t i = 0; i < 2; ++i) {
        FrameDecoded *out = nullptr;
        ASSERT_TRUE(decoder->decode(packets[i].get(), &decodeParams, &out));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->size(), sizes[i]);
        delete out;
    }
}

TEST_F(AVCodecFixture, EncodingWithoutAPictureFails)
{
    auto codec = context(DataType::VideoH264, true, CodecFlags::Encode);
    FrameDecoded empty(DataType::video(DataType::VideoH264));
    ICodecModuleEncodeParams params;
    TvTest::LogCapture log;
    EXPECT_FALSE(codec->encode(&empty, &params));
    EXPECT_FALSE(codec->encode(nullptr, &params));
    EXPECT_TRUE(log.contains("[Codec::avcodec] Cannot fill the packet", TkCore::LogLevelError));
    EXPECT_FALSE(codec->hasEncodedFrame());
}

class S16Sample : public TkAudio::AudioSample
{
public:
    explicit S16Sample(const std::vector<int16_t> &samples)
        : AudioSample(TkAudio::SampleFormatS16, int32_t(samples.size())), m_samples(samples)
    {
        setChannelCount(1);
        setSampleRate(8000);
    }
    uint8_t *data() override { return reinterpret_cast<uint8_t *>(m_samples.data()); }

private:
    std::vector<int16_t> m_samples;
};

TEST_F(AVCodecFixture, G711RoundTripsOneSecond)
{
    std::vector<int16_t> tone(8000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = int16_t(8000 * std::sin(double(i) * 2 * M_PI * 440 / 8000));
    for (uint32_t code : {DataType::AudioPCMU, DataType::AudioPCMA}) {
        auto encoder = context(code, false, CodecFlags::Encode);
        ASSERT_TRUE(encoder) << code;
        FrameDecoded frame(DataType::audio(code));
        frame.setAudioSample(new S16Sample(tone));
        ICodecModuleEncodeParams params;
        ASSERT_TRUE(encoder->encode(&frame, &params)) << code;
        const auto packets = encoded(*encoder);
        ASSERT_EQ(packets.size(), 1u);
        ASSERT_EQ(packets[0]->size(), 8000);

        auto decoder = context(code, false, CodecFlags::Decode);
        FrameDecoded *out = nullptr;
        ICodecModuleDecodeParams decodeParams;
        ASSERT_TRUE(decoder->decode(packets[0].get(), &decodeParams, &out));
        std::unique_ptr<FrameDecoded> owned(out);
        ASSERT_TRUE(out && out->audioSample());
        TkAudio::AudioSample *sample = out->audioSample();
        EXPECT_EQ(sample->channelCount(), 1);
        EXPECT_EQ(sample->sampleRate(), 8000);
        ASSERT_EQ(sample->sampleCount(), 8000);
        const auto *pcm = reinterpret_cast<const int16_t *>(sample->data());
        for (size_t i = 0; i < tone.size(); i += 97)
            EXPECT_NEAR(pcm[i], tone[i], 300) << code << " sample " << i;
    }
}

TEST_F(AVCodecFixture, CorruptPacketsAndOpenFailures)
{
    // Garbage after a valid stream: decodeToQueue logs and goes on, decode fails.
    Bytes junk(2000, 0xFF);
    junk[0] = 0;
    junk[1] = 0;
    junk[2] = 0;
    junk[3] = 1;
    junk[4] = 0x65;
    FrameBuffer frame(FrameBuffer::wrap, DataType::video(DataType::VideoMJPG), int32_t(junk.size()), junk.data());
    auto mjpeg = context(DataType::VideoMJPG, true, CodecFlags::Decode);
    ICodecModuleDecodeParams params;
    TvTest::LogCapture log;
    EXPECT_TRUE(mjpeg->decodeToQueue(&frame, &params));
    EXPECT_TRUE(mjpeg->lastDecodeRefused());
    EXPECT_FALSE(mjpeg->hasDecodedFrame());
    FrameDecoded *out = nullptr;
    EXPECT_FALSE(mjpeg->decode(&frame, &params, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(log.contains("[Codec::avcodec] Error during decoding video frame", TkCore::LogLevelError));
    EXPECT_TRUE(log.contains("[Codec::avcodec] Unable to decode video frame", TkCore::LogLevelError));
}

// The visible bytes of every plane, and whether the slack behind each plane can be read (the sanitizer
// build checks the copy) and, in a copied picture, is zero.
std::string planeBytes(const TkImage::PicturePixmap &picture, bool *zeroSlack)
{
    const auto *decoded = dynamic_cast<const PicturePixmapAVCodec *>(&picture);
    const bool copied = !decoded || !decoded->frame();
    std::string bytes;
    *zeroSlack = true;
    for (int p = 0; p < picture.planeCount(); ++p) {
        const uint8_t *plane = picture.planeData(p);
        for (int y = 0; y < picture.planeLineCount(p); ++y)
            bytes.append(reinterpret_cast<const char *>(plane + size_t(y) * picture.stride(p)),
                         size_t(picture.planeLineSize(p)));
        uint8_t slack[PicturePixmapAVCodec::PlanePadding];
        std::memcpy(slack, plane + picture.planeSize(p), sizeof slack);
        for (size_t i = 0; copied && i < sizeof slack; ++i)
            *zeroSlack = *zeroSlack && slack[i] == 0;
    }
    return bytes;
}

// Pictures hold the decoder's buffers (or copies in blocks it recycles): a picture that is kept keeps its
// pixels while later frames are decoded and after the decoder is gone.
TEST_F(AVCodecFixture, KeptPicturesKeepTheirPixels)
{
    Packetized p;
    packetizeUnits(splitAnnexB(makeH264("160x120", 6, "-bf 0")), p);
    auto codec = context(DataType::VideoH264, true, CodecFlags::Decode);
    ICodecModuleDecodeParams params;
    std::vector<std::unique_ptr<FrameDecoded>> kept;
    std::vector<std::string> seen;
    for (FrameBuffer *f : p.frames) {
        FrameDecoded *out = nullptr;
        ASSERT_TRUE(codec->decode(f, &params, &out));
        if (!out || !out->pixmap())
            continue;
        kept.emplace_back(out);
        bool zeroSlack = false;
        seen.push_back(planeBytes(*out->pixmap(), &zeroSlack));
        EXPECT_TRUE(zeroSlack) << kept.size();
    }
    codec.reset();
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_NE(seen.front(), seen.back());
    for (size_t i = 0; i < kept.size(); ++i) {
        bool zeroSlack = false;
        EXPECT_EQ(planeBytes(*kept[i]->pixmap(), &zeroSlack), seen[i]) << "picture " << i;
        EXPECT_TRUE(zeroSlack) << "picture " << i;
    }
}

// Streams of two decoders: H.264 with and without B pictures (reference pictures come out after later ones),
// and MJPEG.
struct DecodedStream {
    const char *name;
    uint32_t code;
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
};

std::vector<std::unique_ptr<FrameBuffer>> h264Buffers(const std::string &extra)
{
    Packetized p;
    packetizeUnits(splitAnnexB(makeH264("176x144", 40, "-g 10 " + extra)), p);
    std::vector<std::unique_ptr<FrameBuffer>> out;
    for (FrameBuffer *&f : p.frames)
        out.emplace_back(std::exchange(f, nullptr));
    return out;
}

// One buffer per JPEG of an MJPEG stream (a marker FF D8 FF cannot occur inside entropy-coded data).
std::vector<std::unique_ptr<FrameBuffer>> mjpegBuffers()
{
    const Bytes stream = make("-f lavfi -i testsrc=size=176x144:rate=25 -frames:v 40 -c:v mjpeg -f mjpeg", "mjpeg");
    std::vector<size_t> starts;
    for (size_t i = 0; i + 2 < stream.size(); ++i)
        if (stream[i] == 0xFF && stream[i + 1] == 0xD8 && stream[i + 2] == 0xFF)
            starts.push_back(i);
    starts.push_back(stream.size());
    std::vector<std::unique_ptr<FrameBuffer>> out;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        const auto size = int32_t(starts[i + 1] - starts[i]);
        auto buffer = std::make_unique<FrameBuffer>(DataType::video(DataType::VideoMJPG), size);
        buffer->append(stream.data() + starts[i], size);
        buffer->setKeyFrame(true);
        buffer->setTimestamp(TkCore::Timeval(1000, int32_t(i) * 40000));
        out.push_back(std::move(buffer));
    }
    return out;
}

std::vector<DecodedStream> decodedStreams()
{
    std::vector<DecodedStream> streams;
    streams.push_back({"H.264", DataType::VideoH264, h264Buffers("-bf 0")});
    streams.push_back({"H.264 with B pictures", DataType::VideoH264, h264Buffers("-bf 2")});
    streams.push_back({"MJPEG", DataType::VideoMJPG, mjpegBuffers()});
    return streams;
}

// Decodes every buffer and the end of the stream, handing each picture out as it comes.
void decodeEach(ICodecModuleContext &codec, const DecodedStream &stream,
                const std::function<void(std::unique_ptr<FrameDecoded>)> &take)
{
    ICodecModuleDecodeParams params;
    auto drain = [&] {
        while (codec.hasDecodedFrame()) {
            FrameDecoded *out = nullptr;
            codec.takeDecodedFrame(&out);
            take(std::unique_ptr<FrameDecoded>(out));
        }
    };
    for (const auto &buffer : stream.buffers) {
        ASSERT_TRUE(codec.decodeToQueue(buffer.get(), &params)) << stream.name;
        drain();
    }
    params.flush = true;
    ASSERT_TRUE(codec.decodeToQueue(nullptr, &params)) << stream.name;
    drain();
}

// The pictures a context queued by now, taken out.
int takePictures(ICodecModuleContext &c)
{
    int count = 0;
    while (c.hasDecodedFrame()) {
        FrameDecoded *picture = nullptr;
        c.takeDecodedFrame(&picture);
        delete picture;
        ++count;
    }
    return count;
}

// A picture the decoder refuses (a slice header no decoder takes) after good ones: the call goes on with the
// decoder kept and says the picture was refused; the next key picture decodes, nothing refused.
TEST_F(AVCodecFixture, ARefusedPictureIsToldApartAndTheDecoderGoesOn)
{
    const std::vector<std::unique_ptr<FrameBuffer>> buffers = h264Buffers("");
    ASSERT_GT(buffers.size(), 10u);
    ASSERT_TRUE(buffers[10]->isKeyFrame());
    auto h264 = context(DataType::VideoH264, true, CodecFlags::Decode);
    ICodecModuleDecodeParams params;
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(h264->decodeToQueue(buffers[i].get(), &params)) << i;
        EXPECT_FALSE(h264->lastDecodeRefused()) << i;
    }
    EXPECT_GT(takePictures(*h264), 0);
    Bytes spoiled = {0, 0, 0, 1, 0x41, 0x87, 0xE0};
    FrameBuffer refused(FrameBuffer::wrap, DataType::video(DataType::VideoH264), int32_t(spoiled.size()),
                        spoiled.data());
    TvTest::LogCapture log;
    EXPECT_TRUE(h264->decodeToQueue(&refused, &params));
    EXPECT_TRUE(h264->lastDecodeRefused());
    EXPECT_TRUE(log.contains("[Codec::avcodec] Error during decoding video frame", TkCore::LogLevelError));
    // Pictures the decoder still held may come out beside the refusal.
    takePictures(*h264);
    ASSERT_TRUE(h264->decodeToQueue(buffers[10].get(), &params));
    EXPECT_FALSE(h264->lastDecodeRefused());
    for (size_t i = 11; i < buffers.size(); ++i)
        ASSERT_TRUE(h264->decodeToQueue(buffers[i].get(), &params)) << i;
    EXPECT_GT(takePictures(*h264), 0);
}

// No copy out of libavcodec: a picture's planes are the buffers of the decoder's frame, with the slack
// behind each plane that readers fetching whole words may touch.
TEST_F(AVCodecFixture, DecodedPicturesAreTheDecodersOwnBuffers)
{
    for (const DecodedStream &stream : decodedStreams()) {
        ASSERT_GE(stream.buffers.size(), 40u) << stream.name;
        auto codec = context(stream.code, true, CodecFlags::Decode);
        ASSERT_TRUE(codec) << stream.name;
        int pictures = 0;
        decodeEach(*codec, stream, [&](std::unique_ptr<FrameDecoded> out) {
            ++pictures;
            const auto *picture = dynamic_cast<const PicturePixmapAVCodec *>(out ? out->pixmap() : nullptr);
            ASSERT_NE(picture, nullptr) << stream.name;
            const AVFrame *frame = picture->frame();
            ASSERT_NE(frame, nullptr) << stream.name << " picture " << pictures << " is a copy";
            for (int p = 0; p < picture->planeCount(); ++p) {
                const AVBufferRef *buffer = av_frame_get_plane_buffer(const_cast<AVFrame *>(frame), p);
                ASSERT_NE(buffer, nullptr) << stream.name << " plane " << p;
                const uint8_t *plane = picture->planeData(p);
                EXPECT_EQ(plane, frame->data[p]) << stream.name << " plane " << p;
                EXPECT_EQ(picture->stride(p), frame->linesize[p]) << stream.name << " plane " << p;
                EXPECT_GE(plane, buffer->data) << stream.name << " plane " << p;
                EXPECT_LE(plane + picture->planeSize(p) + PicturePixmapAVCodec::PlanePadding,
                          buffer->data + buffer->size)
                    << stream.name << " plane " << p;
            }
        });
        EXPECT_EQ(pictures, 40) << stream.name;
    }
}

// The decoder goes on into the buffers of the pictures let go; the ones kept are never among them, and keep
// their pixels after the decoder is gone.
TEST_F(AVCodecFixture, PicturesKeptWhileTheDecoderGoesOnStayWhole)
{
    for (const DecodedStream &stream : decodedStreams()) {
        auto codec = context(stream.code, true, CodecFlags::Decode);
        ASSERT_TRUE(codec) << stream.name;
        std::vector<std::unique_ptr<FrameDecoded>> kept;
        std::vector<std::string> seen;
        int pictures = 0;
        decodeEach(*codec, stream, [&](std::unique_ptr<FrameDecoded> out) {
            ASSERT_TRUE(out && out->pixmap()) << stream.name;
            if (pictures++ % 7 != 0)
                return;
            bool zeroSlack = false;
            seen.push_back(planeBytes(*out->pixmap(), &zeroSlack));
            kept.push_back(std::move(out));
        });
        ASSERT_EQ(kept.size(), 6u) << stream.name;
        for (size_t i = 0; i < kept.size(); ++i) {
            bool zeroSlack = false;
            EXPECT_EQ(planeBytes(*kept[i]->pixmap(), &zeroSlack), seen[i]) << stream.name << " picture " << i;
        }
        codec.reset();
        EXPECT_NE(seen.front(), seen.back()) << stream.name;
        for (size_t i = 0; i < kept.size(); ++i) {
            bool zeroSlack = false;
            EXPECT_EQ(planeBytes(*kept[i]->pixmap(), &zeroSlack), seen[i]) << stream.name << " picture " << i;
        }
    }
}

// A frame whose buffers lack the slack behind a plane, or that lives in a hardware surface, is left to
// the copy.
TEST(PicturePixmapAVCodec, OnlyFramesWithTheSlackInMemoryAreReferenced)
{
    const int width = 64;
    const int height = 48;
    const int strides[3] = {64, 32, 32};
    const int lines[3] = {48, 24, 24};
    const struct {
        const char *name;
        int slack[3];
        bool hardware;
        int pictureFormat;
        bool referenced;
    } cases[] = {
        {"slack behind every plane", {64, 64, 64}, false, TkImage::PixmapFormat::YUV420P, true},
        {"one byte short behind the last plane", {64, 64, 63}, false, TkImage::PixmapFormat::YUV420P, false},
        {"none behind the first plane", {0, 64, 64}, false, TkImage::PixmapFormat::YUV420P, false},
        {"a hardware frame", {64, 64, 64}, true, TkImage::PixmapFormat::YUV420P, false},
        {"a picture of another format", {64, 64, 64}, false, TkImage::PixmapFormat::YUVJ420, false},
    };
    for (const auto &c : cases) {
        AVFrame *frame = av_frame_alloc();
        ASSERT_NE(frame, nullptr);
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width;
        frame->height = height;
        for (int p = 0; p < 3; ++p) {
            frame->buf[p] = av_buffer_allocz(size_t(strides[p]) * size_t(lines[p]) + size_t(c.slack[p]));
            ASSERT_NE(frame->buf[p], nullptr);
            frame->data[p] = frame->buf[p]->data;
            frame->linesize[p] = strides[p];
            std::memset(frame->data[p], 0x40 + p, size_t(strides[p]) * size_t(lines[p]));
        }
        if (c.hardware)
            frame->hw_frames_ctx = av_buffer_allocz(16);
        PicturePixmapAVCodec picture(TkImage::PixmapFormat(c.pictureFormat), width, height);
        EXPECT_EQ(picture.referenceFrame(frame), c.referenced) << c.name;
        EXPECT_EQ(picture.frame() != nullptr, c.referenced) << c.name;
        const uint8_t *first = frame->data[0];
        // The picture holds its own reference: the caller's frame may go at once.
        av_frame_free(&frame);
        if (c.referenced) {
            EXPECT_EQ(picture.planeData(0), first) << c.name;
            for (int p = 0; p < 3; ++p) {
                EXPECT_EQ(picture.stride(p), strides[p]) << c.name;
                EXPECT_EQ(picture.planeData(p)[picture.planeSize(p) - 1], 0x40 + p) << c.name;
            }
        } else {
            EXPECT_EQ(picture.planeData(0), nullptr) << c.name;
        }
    }
}

TEST_F(AVCodecFixture, UnmappedFormatsAreLoggedOncePerStream)
{
    const Bytes stream = makeH264("64x64", 5, "-pix_fmt yuv420p10le -bf 0");
    ASSERT_FALSE(stream.empty()) << "ffmpeg could not make the 10-bit H.264 clip";
    Packetized p;
    packetizeUnits(splitAnnexB(stream), p);
    auto codec = context(DataType::VideoH264, true, CodecFlags::Decode);
    ICodecModuleDecodeParams params;
    TvTest::LogCapture log;
    for (FrameBuffer *f : p.frames) {
        FrameDecoded *out = nullptr;
        EXPECT_TRUE(codec->decode(f, &params, &out));
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(log.count("[Codec::avcodec] Frame format not recognized: " + std::to_string(AV_PIX_FMT_YUV420P10LE)), 1);
}

} // namespace
