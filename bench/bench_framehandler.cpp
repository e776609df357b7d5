// Decoding a 1080p clip and scaling every picture to BGRA 960x540: the frame
// handler (decode, then its filter chain on "swscale") beside a plain
// libavcodec decode plus sws_scale of the same frames, with the same decoder
// settings (one thread, low delay) and the same scaling flags.
#include "acquisition/frames/FrameHandler.h"
#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "support/media/MediaClips.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace
{

using Buffers = std::vector<std::unique_ptr<FrameBuffer>>;

// Runs the same encoded buffers through two decoding paths. clips() makes both clips and registers
// the modules on first use, and both rows fetch their buffers through it before timing starts.
// Each timed pass then opens a new decoder and feeds it the 50 buffers in order, so decoder
// start-up counts on both sides. The pictures counter tells whether the two did the same amount of
// work.
constexpr int Frames = 50;
constexpr int OutWidth = 960;
constexpr int OutHeight = 540;

// 1080p testsrc2 clips of the benchmark's length.
FhTest::Bytes makeClip(const std::string &codecArguments, const std::string &extension)
{
    return FhTest::makeMedia("-f lavfi -i testsrc2=size=1920x1080:rate=25 -frames:v " + std::to_string(Frames) + " " +
                                 codecArguments,
                             extension);
}

struct Clips {
    Buffers h264;
    Buffers mjpeg;
};

const Clips &clips()
{
    // Initialised once, at the first call; both clips are encoded then, even when a filter selects
    // rows of just one.
    static Clips c = [] {
        Clips made;
        // With -bf 0 there are no B-pictures, so a buffer's picture need not wait for a later one
        // to be put in order.
        made.h264 = FhTest::h264Buffers(makeClip("-c:v libx264 -g 25 -bf 0 -pix_fmt yuv420p -f h264", "h264"));
        made.mjpeg =
            FhTest::jpegBuffers(FhTest::splitJpegs(makeClip("-c:v mjpeg -pix_fmt yuvj420p -q:v 3 -f mjpeg", "mjpeg")));
        ModulesController *registry = ModulesController::instance();
        // Registered here because main comes from the benchmark library; the rows call buffersOf()
        // before they make a FrameHandler, so the modules are there in time.
        ModuleRegistry::registerAllModules(registry, TkCore::Properties());
        return made;
    }();
    return c;
}

const Buffers &buffersOf(int which)
{
    return which == 0 ? clips().h264 : clips().mjpeg;
}

void BM_FrameHandler(benchmark::State &state)
{
    const Buffers &buffers = buffersOf(int(state.range(0)));
    // One buffer per picture is expected. Another count means the clip was not made or split as
    // intended, and the figures would not be comparable.
    if (buffers.size() != size_t(Frames)) {
        state.SkipWithError("clip not made");
        return;
    }
    IVideoFilterParams request(VideoFilterFeature::Conversion | VideoFilterFeature::Scale);
    request.format = TkImage::PixmapFormat::BGRA;
    request.size = TkCore::Size(OutWidth, OutHeight);
    const bool scale = state.range(1) != 0;
    int64_t pictures = 0;
    for (auto _ : state) {
        // A new handler in each pass keeps the clip's first buffer from following its last one in
        // the same decoder.
        FrameHandler handler("QStreamViewController");
        for (const auto &buffer : buffers) {
            QSharedPointer<FrameDecoded> picture;
            if (!handler.decode(buffer.get(), picture) || !picture)
                continue;
            // Decode-only rows count decoded pictures, scaling rows those that were also scaled,
            // so a failed scale shows as a lower count.
            if (!scale) {
                ++pictures;
                continue;
            }
            QSharedPointer<FrameDecoded> scaled;
            if (handler.filterPixmap(picture, request, scaled, FrameHandler::DefaultFilterOption))
                ++pictures;
            benchmark::DoNotOptimize(scaled.data());
        }
    }
    // kAvgIterations divides by the passes: 500 pictures in 10 passes show as 50, the clip's
    // length when none is lost.
    state.counters["pictures"] = benchmark::Counter(double(pictures), benchmark::Counter::kAvgIterations);
}
// Arguments: the clip (0 H.264, 1 MJPEG), then 1 to scale or 0 to decode only.
BENCHMARK(BM_FrameHandler)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"mjpeg", "scale"})->Unit(benchmark::kMillisecond);

void BM_PlainLibav(benchmark::State &state)
{
    const Buffers &buffers = buffersOf(int(state.range(0)));
    if (buffers.size() != size_t(Frames)) {
        state.SkipWithError("clip not made");
        return;
    }
    const AVCodec *codec = avcodec_find_decoder(state.range(0) == 0 ? AV_CODEC_ID_H264 : AV_CODEC_ID_MJPEG);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    // BGRA is one packed plane of 960 * 4 = 3840 bytes a line, 2,073,600 bytes in all; the other
    // plane pointers stay null.
    std::vector<uint8_t> output(size_t(OutWidth) * OutHeight * 4);
    uint8_t *planes[4] = {output.data()};
    int strides[4] = {OutWidth * 4};
    const bool scale = state.range(1) != 0;
    int64_t pictures = 0;
    for (auto _ : state) {
        AVCodecContext *cc = avcodec_alloc_context3(codec);
        cc->thread_count = 1;
        cc->flags |= AV_CODEC_FLAG_LOW_DELAY;
        avcodec_open2(cc, codec, nullptr);
        SwsContext *sws = nullptr;
        for (const auto &buffer : buffers) {
            // The packet only borrows the clip's bytes and carries no buffer reference, so
            // libavcodec makes its own copy when it is sent.
            packet->data = const_cast<uint8_t *>(buffer->data());
            packet->size = buffer->size();
            if (avcodec_send_packet(cc, packet) < 0)
                continue;
            // A packet may give no picture or several. The call drops the frame's previous
            // contents itself, so no unref is needed in the loop.
            while (avcodec_receive_frame(cc, frame) == 0) {
                ++pictures;
                if (!scale)
                    continue;
                // Made at the first picture of a pass and returned again while sizes and formats
                // stay the same, so later pictures cost no set-up.
                sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format), OutWidth,
                                           OutHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
                benchmark::DoNotOptimize(output.data());
            }
        }
        // Still null in decode-only rows, which sws_freeContext accepts.
        sws_freeContext(sws);
        avcodec_free_context(&cc);
    }
    // Clears the borrowed pointer, whose bytes belong to the static clips, before the packet is
    // freed.
    packet->data = nullptr;
    packet->size = 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    state.counters["pictures"] = benchmark::Counter(double(pictures), benchmark::Counter::kAvgIterations);
}
// The same argument grid as BM_FrameHandler, so the rows pair up by name; scale:1 less scale:0
// gives the cost of scaling on each side.
BENCHMARK(BM_PlainLibav)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"mjpeg", "scale"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
