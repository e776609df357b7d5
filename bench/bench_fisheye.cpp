// Fisheye dewarping of a 1920x1920 YUV 4:2:0 picture into 960x960, one thread:
//   - PerspectiveSteady: the view does not move (rays kept, one lookup per byte);
//   - PerspectiveMoving: the pan changes every frame (rays cast again);
//   - CeilingPanorama / WallPanorama: the two panoramas (samples and maps kept between frames);
//   - FfmpegV360: libavfilter's v360 fisheye to flat of the same sizes, one thread (the baseline).
#include "media/filters/FisheyeAlgorithm.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

namespace
{

// Compares the project's dewarping classes with an FFmpeg filter graph on one synthetic picture.
// Each project row creates its algorithm, sets a tilt if it is a perspective one and hands it to
// runAlgorithm, which owns the pictures and the timed loop. The FFmpeg row builds and checks its
// graph before the loop, then pushes one frame in and pulls one out per pass. Picture sizes and
// the -45 degree tilt have to agree on both sides for the times to be comparable.
constexpr int InputSize = 1920;
constexpr int OutputSize = 960;

std::unique_ptr<TkImage::PicturePixmapDefault> picture(int size)
{
    auto p = std::make_unique<TkImage::PicturePixmapDefault>(TkImage::PixmapFormat(TkImage::PixmapFormat::YUV420P),
                                                             size, size, true);
    // A checkerboard of 64-pixel squares: x=64, y=0 gives 1 % 2, so 220; x=64, y=64 gives 2 % 2,
    // so 30. Rows are addressed through the stride, which may be wider than the picture.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            p->planeData(0)[y * p->stride(0) + x] = uint8_t((x / 64 + y / 64) % 2 ? 220 : 30);
    // 128 is the neutral chroma value, so the picture is grey.
    std::memset(p->planeData(1), 128, p->planeSize(1));
    std::memset(p->planeData(2), 128, p->planeSize(2));
    return p;
}

// The benchmark library may call a row's function several times with growing pass counts, each
// time with a new algorithm, so the untimed first frame is repeated in each call. A moving row
// skips it, since its view changes inside the loop anyway.
void runAlgorithm(benchmark::State &state, FisheyeAlgorithm &algorithm, bool moving)
{
    auto input = picture(InputSize);
    auto output = picture(OutputSize);
    FisheyeCorrectionExtraData extra;
    extra.interactive = true;
    extra.viewPoint = FisheyeViewPoint::Ceiling;
    int frame = 0;
    // The first frame builds the maps; the runs measure the frames after it.
    if (!moving && !algorithm.process(input.get(), output.get(), &extra))
        state.SkipWithError("dewarping failed");
    for (auto _ : state) {
        if (moving) {
            // A drag of 8 pixels a frame: the pan moves by one degree.
            extra.pointerX = 100 + 8 * (frame++ % 2);
            extra.pointerY = 100;
        }
        if (!algorithm.process(input.get(), output.get(), &extra))
            state.SkipWithError("dewarping failed");
        benchmark::DoNotOptimize(output->planeData(0)[OutputSize * 100]);
    }
}

void PerspectiveSteady(benchmark::State &state)
{
    FisheyeAlgorithmFish2Persp algorithm;
    algorithm.tilt = -45;
    runAlgorithm(state, algorithm, false);
}
BENCHMARK(PerspectiveSteady)->Unit(benchmark::kMillisecond);

void PerspectiveMoving(benchmark::State &state)
{
    FisheyeAlgorithmFish2Persp algorithm;
    algorithm.tilt = -45;
    runAlgorithm(state, algorithm, true);
}
BENCHMARK(PerspectiveMoving)->Unit(benchmark::kMillisecond);

void CeilingPanorama(benchmark::State &state)
{
    FisheyeAlgorithmFish2Pano algorithm;
    runAlgorithm(state, algorithm, false);
}
BENCHMARK(CeilingPanorama)->Unit(benchmark::kMillisecond);

void WallPanorama(benchmark::State &state)
{
    FisheyeAlgorithmFrontFish2Pano algorithm;
    runAlgorithm(state, algorithm, false);
}
BENCHMARK(WallPanorama)->Unit(benchmark::kMillisecond);

void FfmpegV360(benchmark::State &state)
{
    AVFilterGraph *graph = avfilter_graph_alloc();
    // Set before any filter is added, because libavfilter reads it when it sets up the graph's
    // threading.
    graph->nb_threads = 1;
    AVFilterContext *source = nullptr, *sink = nullptr;
    char arguments[128];
    std::snprintf(arguments, sizeof arguments, "video_size=%dx%d:pix_fmt=%d:time_base=1/25", InputSize, InputSize,
                  int(AV_PIX_FMT_YUV420P));
    bool ok =
        avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "in", arguments, nullptr, graph) >= 0 &&
        avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph) >= 0;
    AVFilterInOut *outputs = avfilter_inout_alloc();
    AVFilterInOut *inputs = avfilter_inout_alloc();
    // The names are seen from the parsed text: the source's open output is "in", which v360 reads
    // from, and the sink's open input is "out". The strings are allocated because
    // avfilter_inout_free frees them.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    // After a failed creation the && skips the parse, which needs both ends. The 960 in the text
    // is OutputSize and the pitch is the tilt of the perspective rows, so they have to be changed
    // together.
    ok = ok &&
         avfilter_graph_parse_ptr(graph,
                                  "v360=input=fisheye:output=flat:ih_fov=180:iv_fov=180:h_fov=90:v_fov=90:"
                                  "pitch=-45:w=960:h=960:interp=near",
                                  &inputs, &outputs, nullptr) >= 0 &&
         avfilter_graph_config(graph, nullptr) >= 0;
    // Parsing updates both lists, so whatever is left in them is freed here on success and failure
    // alike.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (!ok) {
        state.SkipWithError("v360 graph");
        avfilter_graph_free(&graph);
        return;
    }
    auto input = picture(InputSize);
    AVFrame *frame = av_frame_alloc();
    AVFrame *out = av_frame_alloc();
    int64_t pts = 0;
    for (auto _ : state) {
        // av_buffersrc_add_frame takes over the frame's reference and resets the frame, so its
        // format, size and buffer are set again in each pass.
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = frame->height = InputSize;
        av_frame_get_buffer(frame, 32);
        for (int plane = 0; plane < 3; ++plane) {
            const int lines = plane == 0 ? InputSize : InputSize / 2;
            const int bytes = plane == 0 ? InputSize : InputSize / 2;
            // Copied line by line because the two strides may differ; a chroma plane is 960 lines
            // of 960 bytes.
            for (int y = 0; y < lines; ++y)
                std::memcpy(frame->data[plane] + y * frame->linesize[plane],
                            input->planeData(plane) + y * input->stride(plane), size_t(bytes));
        }
        frame->pts = pts++;
        if (av_buffersrc_add_frame(source, frame) < 0 || av_buffersink_get_frame(sink, out) < 0) {
            state.SkipWithError("no v360 output");
            break;
        }
        benchmark::DoNotOptimize(out->data[0][100]);
        // Gives the output buffer back before the next frame is received into out.
        av_frame_unref(out);
    }
    // A break out of the loop ends here too. Freeing the graph also frees source and sink.
    av_frame_free(&frame);
    av_frame_free(&out);
    avfilter_graph_free(&graph);
}
BENCHMARK(FfmpegV360)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
