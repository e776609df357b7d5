// A stream cell's render of a 1280x720 YUV picture into BGRA with a crop (left
// half), a zoom of 150 %, 40 motion blocks and a licence-plate text, fitted to
// a 960x540 canvas:
//   - RenderSameRequest: the same request every frame (the cached graph is reused);
//   - PrebuiltGraph: the same graph text built once with libavfilter and fed directly;
//   - RenderChangingBlocks: the motion blocks change every frame (boxes are drawn after the graph, which is kept).
#include "acquisition/render/FrameRenderer.h"
#include "acquisition/render/QPicturePixmapImage.h"
#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "media/filters/AVFilterModule.h"

#include <benchmark/benchmark.h>

#include <QMutex>

#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace
{

// Times the drawing of one decoded picture through the renderer, with the same frame each time and
// with changing motion blocks, and sets a bare libavfilter graph beside it. A cell bundles the
// stream handler, output context, request and a minimal view. Its video frames pair analysis data
// with the decoded picture, go through renderVideoFrame() and end as a picture in the view, which
// the two render benchmarks check after their loops. The graph benchmark renders once, asks the
// handler for its filter and builds a graph of its own from that filter's request. Modules are
// registered before anything is rendered.
class BenchCanvas : public IRenderCanvas
{
public:
    bool supportsCanvasType(int32_t kind) const override { return kind == RenderCanvasType::Default; }
    void setFilterParams(const IVideoFilterParams &) override {}
    TkCore::Size outputSize(const TkCore::Size &source) override { return source; }
    TkImage::PicturePixmap *createPixmap(const TkCore::Size &) override { return nullptr; }
    int32_t canvasWidth() const override { return 960; }
    int32_t canvasHeight() const override { return 540; }
};

// Keeps the last picture it is given in shown, which is how the benchmarks tell that a render
// produced something.
class BenchView : public IRenderView
{
public:
    IRenderCanvas *getImageCanvas() override { return &canvas; }
    bool setCanvasType(int32_t, bool) override { return true; }
    void setPicture(const QSharedPointer<QPicturePixmapImage> &picture) override { shown = picture; }
    void setFrameInfos(const TkCore::Timeval &, const TkCore::Size &, int32_t) override {}
    int32_t viewWidth() const override { return 960; }
    int32_t viewHeight() const override { return 540; }

    BenchCanvas canvas;
    QSharedPointer<QPicturePixmapImage> shown;
};

QSharedPointer<FrameDecoded> gradientPicture()
{
    auto *picture = new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::YUV420P), 1280, 720);
    // Fills whole strides, padding included, with the line count taken per plane because the
    // chroma planes of YUV420P are smaller. Values wrap at 256: plane 1, x = 10, y = 100 gives 10
    // + 300 + 50 = 360, stored as 104.
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < picture->planeLineCount(plane); ++y)
            for (int x = 0; x < picture->stride(plane); ++x)
                picture->planes()[plane][size_t(y) * picture->stride(plane) + x] =
                    uint8_t((x + y * 3 + plane * 50) & 0xFF);
    auto decoded = QSharedPointer<FrameDecoded>::create(DataType::video(DataType::VideoH264));
    decoded->setPixmap(picture);
    decoded->setSize(1280, 720);
    return decoded;
}

// A frame with 40 motion blocks starting at first and one licence plate.
QSharedPointer<FrameObject> analysedFrame(int first)
{
    auto *meta = new FrameMeta;
    meta->setTimestamp(TkCore::Timeval(1000, 0));
    TkCore::Block8 blocks(1200);
    // The bits lie 7 apart: first = 0 sets 0, 7 and so on up to 273. Frames whose first differs by
    // one share no bit, so the whole set changes between them. The remainder keeps the index below
    // 1,200.
    for (int i = 0; i < 40; ++i)
        blocks.setBit((first + i * 7) % 1200, true);
    meta->setBlocks(blocks, 0);
    meta->addLicensePlate(TkCore::LicensePlate(TkCore::Size(1280, 720), TkCore::Rect(100, 400, 400, 200),
                                               TkCore::Rect(200, 500, 120, 30), TkCore::String("AB123CD")));
    return FrameObject::create(
        new Frame(Frame::TypeMedia, new FrameBuffer(DataType::video(DataType::VideoH264), 16), meta));
}

class Registry
{
public:
    Registry()
    {
        ModulesController *registry = ModulesController::instance();
        ModuleRegistry::registerAllModules(registry, TkCore::Properties());
    }
};

// The static local makes the registration happen once per process, however often the benchmarks
// are entered.
void ensureRegistry()
{
    static Registry registry;
}

struct Cell {
    Cell()
    {
        request.transformation = QStringLiteral("crop_left");
        request.zoom = 150;
        request.pointerX = 480;
        request.pointerY = 270;
        request.showZoomOverview = false;
        // The flags are set without naming the cell or its request, so they are not state of this
        // object.
        setVideoOutputFlags(VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio |
                            VideoOutputFlag::MotionBlocks | VideoOutputFlag::LicensePlates);
    }
    // The video frame is given the address of this cell's view, so the cell has to outlive its
    // frames; the benchmarks declare the cell first.
    QSharedPointer<VideoFrame> frame(const QSharedPointer<FrameObject> &object, const QSharedPointer<FrameDecoded> &p)
    {
        auto video = QSharedPointer<VideoFrame>::create(&view, QSharedPointer<IVideoOutputModuleContext>());
        video->setFrame(object);
        video->setDecodedFrame(p);
        return video;
    }
    void render(const QSharedPointer<VideoFrame> &video)
    {
        TkCore::Rect rect;
        renderVideoFrame(&handler, context, TkImage::PixmapFormat::BGRA, video, request, rect, nullptr);
    }

    // Declared before the handler, which takes its address, so the mutex is built first and
    // destroyed after it.
    QMutex cellMutex;
    StreamViewStreamHandler handler{&cellMutex};
    VideoOutputContext context;
    VideoOutputParams request;
    BenchView view;
};

void BM_RenderSameRequest(benchmark::State &state)
{
    ensureRegistry();
    Cell cell;
    auto video = cell.frame(analysedFrame(0), gradientPicture());
    for (auto _ : state)
        cell.render(video);
    // The left half of 1280 x 720 is 640 x 720. Fitted into 960 x 540 the height limits it, 540 /
    // 720 = 0.75, which gives 480 x 540; the zoom does not change this size.
    if (!cell.view.shown || cell.view.shown->size() != QSize(480, 540))
        state.SkipWithError("nothing rendered");
}
BENCHMARK(BM_RenderSameRequest)->Unit(benchmark::kMicrosecond);

void BM_RenderChangingBlocks(benchmark::State &state)
{
    ensureRegistry();
    Cell cell;
    auto picture = gradientPicture();
    std::vector<QSharedPointer<VideoFrame>> frames;
    // The frames are made before timing and share one picture, so only the analysis data differs
    // between renders.
    for (int i = 0; i < 16; ++i)
        frames.push_back(cell.frame(analysedFrame(i), picture));
    size_t n = 0;
    for (auto _ : state)
        cell.render(frames[n++ % frames.size()]);
    if (!cell.view.shown)
        state.SkipWithError("nothing rendered");
}
BENCHMARK(BM_RenderChangingBlocks)->Unit(benchmark::kMicrosecond);

// The graph the renderer's filter built, made once and fed each frame, with a
// copy of the result into a picture of the caller (the renderer's filter hands
// out the graph's own frame instead). Left at libavfilter's default thread
// count; the renderer's graphs run on one thread.
void BM_PrebuiltGraph(benchmark::State &state)
{
    ensureRegistry();
    Cell cell;
    auto picture = gradientPicture();
    // One render has to come first, as the request and the box thickness are read from the filter
    // it leaves in the handler.
    cell.render(cell.frame(analysedFrame(0), picture));
    auto filter = cell.handler.renderFilter(StreamViewFilterRequest(0, IVideoFilterParams(3)),
                                            TkImage::PixmapFormat::YUV420P, TkImage::PixmapFormat::BGRA);
    auto *avContext = dynamic_cast<AVFilterModuleContext *>(filter.data());
    if (!avContext || !avContext->graph) {
        state.SkipWithError("the renderer built no avfilter graph");
        return;
    }
    const IVideoFilterParams request = avContext->request;
    const std::string text = buildFilterGraphText(TkCore::Size(1280, 720), request, TkImage::PixmapFormat::BGRA,
                                                  avContext->drawboxThickness);

    AVFilterGraph *graph = avfilter_graph_alloc();
    AVFilterContext *source = nullptr;
    avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "in",
                                 "video_size=1280x720:pix_fmt=yuv420p:time_base=1/30", nullptr, graph);
    // The sink is allocated without being initialized, because its pixel formats have to be set
    // before avfilter_init_str(). Limiting them to BGRA makes the graph deliver the renderer's
    // format.
    AVFilterContext *sink = avfilter_graph_alloc_filter(graph, avfilter_get_by_name("buffersink"), "out");
    const AVPixelFormat formats[] = {AV_PIX_FMT_BGRA, AV_PIX_FMT_NONE};
    av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    avfilter_init_str(sink, nullptr);
    AVFilterInOut *outputs = avfilter_inout_alloc();
    AVFilterInOut *inputs = avfilter_inout_alloc();
    // The lists are named as seen from outside the parsed text: outputs holds the open end of the
    // source, which feeds the text's input, and inputs holds the sink. The names are duplicated
    // because avfilter_inout_free() frees them.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    // The graph is configured only if parsing worked. Parsing may change both lists, so they are
    // freed afterwards through the updated pointers, on success and failure alike.
    const bool ok = avfilter_graph_parse_ptr(graph, text.c_str(), &inputs, &outputs, nullptr) >= 0 &&
                    avfilter_graph_config(graph, nullptr) >= 0;
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (!ok) {
        avfilter_graph_free(&graph);
        state.SkipWithError("graph text not accepted");
        return;
    }

    TkImage::PicturePixmap *input = picture->pixmap();
    // Four bytes per BGRA pixel. The copy in the loop relies on the result being no larger than
    // request.size.
    std::vector<uint8_t> output(size_t(request.size.width) * request.size.height * 4);
    AVFrame *frame = av_frame_alloc();
    AVFrame *result = av_frame_alloc();
    int64_t pts = 0;
    for (auto _ : state) {
        frame->width = 1280;
        frame->height = 720;
        frame->format = AV_PIX_FMT_YUV420P;
        // The planes are only borrowed and the frame has no reference-counted buffers, so
        // libavfilter copies the pixels on entry, and freeing the frame later leaves the picture
        // alone.
        for (int p = 0; p < 3; ++p) {
            frame->data[p] = input->planes()[p];
            frame->linesize[p] = input->strides()[p];
        }
        frame->pts = pts++;
        if (av_buffersrc_add_frame_flags(source, frame, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0 &&
            av_buffersink_get_frame(sink, result) >= 0) {
            // A line of the result may be longer than its pixels, so rows are copied one at a time
            // and packed.
            for (int y = 0; y < result->height; ++y)
                std::memcpy(output.data() + size_t(y) * result->width * 4, result->data[0] + y * result->linesize[0],
                            size_t(result->width) * 4);
            // Releases the result's buffers before the AVFrame is filled again; otherwise each
            // round would leak a picture.
            av_frame_unref(result);
        }
        benchmark::DoNotOptimize(output.data());
    }
    av_frame_free(&frame);
    av_frame_free(&result);
    // Frees source and sink too, which belong to the graph.
    avfilter_graph_free(&graph);
}
BENCHMARK(BM_PrebuiltGraph)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
