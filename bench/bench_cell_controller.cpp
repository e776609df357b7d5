// The stream cell controller's own cost per frame: H.264 frames of a 720p and
// a 1080p clip made by ffmpeg go through onFrame of a bound cell into an
// offscreen 640x360 stream view with Qt rendering, against the same frames
// through FrameHandler::decode and renderVideoFrame called directly on a view
// of the same size. Then frames per second of 1, 4 and 16 cells fed from
// threads of their own, and a redraw of the last 1080p frame against
// renderVideoFrame alone.
#include "BenchMain.h"
#include "acquisition/frames/FrameHandler.h"
#include "acquisition/render/FrameRenderer.h"
#include "acquisition/render/VideoFrame.h"
#include "app/registry/ModuleRegistry.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "media/modules/ModulesController.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "support/media/MediaClips.h"
#include "toolkit/core/Properties.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMutex>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int Frames = 50;
constexpr int ViewWidth = 640;
constexpr int ViewHeight = 360;
// Pictures painted by the GUI thread between measured batches.
constexpr int PaintEvery = 25;

using Frames_ = std::vector<QSharedPointer<FrameObject>>;

Frames_ makeFrames(const std::string &size)
{
    Frames_ frames;
    for (auto &buffer : FhTest::h264Buffers(FhTest::makeMedia("-f lavfi -i testsrc2=size=" + size +
                                                                  ":rate=25 -frames:v " + std::to_string(Frames) +
                                                                  " -c:v libx264 -g 25 -bf 0 -pix_fmt yuv420p -f h264",
                                                              "h264")))
        frames.push_back(FrameObject::create(new Frame(Frame::TypeMedia, buffer.release(), nullptr)));
    return frames;
}

// Lets the GUI thread paint after every PaintEvery frames, out of the timing.
void paintBetweenBatches(benchmark::State &state, size_t framesFed)
{
    if (framesFed % PaintEvery != 0)
        return;
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

const Frames_ &clip(int height)
{
    static const Frames_ hd = makeFrames("1280x720");
    static const Frames_ fullHd = makeFrames("1920x1080");
    return height == 720 ? hd : fullHd;
}

// A new frame object per delivery, as the acquisition thread hands them out.
QSharedPointer<FrameObject> fresh(const QSharedPointer<FrameObject> &frame)
{
    return QSharedPointer<FrameObject>::create(frame->frame());
}

struct Cell {
    explicit Cell()
    {
        view = std::make_unique<QStreamView>();
        view->resize(ViewWidth, ViewHeight);
        view->show();
        QStreamViewController::setDefaultHwAccelKind(0);
        controller = QStreamViewController::create(view.get(), nullptr);
        auto stream = NamedStreamDevice::create({});
        stream->setId(1);
        controller->resetBeforePlay();
        controller->bindAcquisition(MediaItemAtomic::create(stream), {}, QString());
    }
    ~Cell()
    {
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void feed(const QSharedPointer<FrameObject> &frame)
    {
        QSharedPointer<FrameObject> object = fresh(frame);
        controller->onFrame(nullptr, object, nullptr);
    }
    std::unique_ptr<QStreamView> view;
    QSharedPointer<QStreamViewController> controller;
};

void BM_CellOnFrame(benchmark::State &state)
{
    const Frames_ &frames = clip(int(state.range(0)));
    Cell cell;
    size_t i = 0;
    for (auto _ : state) {
        cell.feed(frames[i % frames.size()]);
        paintBetweenBatches(state, ++i);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CellOnFrame)->Arg(720)->Arg(1080)->Unit(benchmark::kMicrosecond);

// What the baselines render with directly: a view of the cell's size, its
// handler, a decoder and the output state.
struct DirectRendering {
    DirectRendering()
    {
        view.resize(ViewWidth, ViewHeight);
        view.show();
    }
    // A Qt-rendered video frame of the view over the frame and its picture.
    QSharedPointer<VideoFrame> videoFrame(const QSharedPointer<FrameObject> &object,
                                          const QSharedPointer<FrameDecoded> &picture)
    {
        auto video = QSharedPointer<VideoFrame>::create(&view, QSharedPointer<IVideoOutputModuleContext>());
        video->setFrame(object);
        video->setDecodedFrame(picture);
        video->setQtRendering(true);
        return video;
    }
    void render(const QSharedPointer<VideoFrame> &video)
    {
        TkCore::Rect rect;
        renderVideoFrame(&handler, context, TkImage::PixmapFormat::BGRA, video, request, rect, nullptr);
    }

    QStreamView view;
    QMutex cellMutex;
    StreamViewStreamHandler handler{&cellMutex};
    FrameHandler decoder{QStringLiteral("bench")};
    VideoOutputContext context;
    VideoOutputParams request;
};

// The baseline: decode and render directly on a view of the same size.
void BM_DecodeAndRenderDirectly(benchmark::State &state)
{
    const Frames_ &frames = clip(int(state.range(0)));
    DirectRendering direct;
    size_t i = 0;
    for (auto _ : state) {
        QSharedPointer<FrameObject> object = fresh(frames[i % frames.size()]);
        QSharedPointer<FrameDecoded> picture;
        if (direct.decoder.decode(object, picture) && picture)
            direct.render(direct.videoFrame(object, picture));
        paintBetweenBatches(state, ++i);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeAndRenderDirectly)->Arg(720)->Arg(1080)->Unit(benchmark::kMicrosecond);

// Cells fed in parallel, each from a thread of its own (items per second: frames of all cells).
void BM_CellsInParallel(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Frames_ &frames = clip(720);
    std::vector<std::unique_ptr<Cell>> cells;
    for (int c = 0; c < count; ++c)
        cells.push_back(std::make_unique<Cell>());
    for (auto _ : state) {
        std::vector<std::thread> threads;
        const auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < count; ++c)
            threads.emplace_back([&, c] {
                for (const auto &frame : frames)
                    cells[size_t(c)]->feed(frame);
            });
        for (auto &thread : threads)
            thread.join();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * count * int64_t(frames.size()));
}
BENCHMARK(BM_CellsInParallel)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

// Redraw of the last 1080p frame against the renderer alone on the same frame.
void BM_RedrawLastFrame(benchmark::State &state)
{
    const Frames_ &frames = clip(1080);
    Cell cell;
    cell.feed(frames[0]);
    for (auto _ : state)
        cell.controller->redraw(false);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_RedrawLastFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderVideoFrameAlone(benchmark::State &state)
{
    const Frames_ &frames = clip(1080);
    DirectRendering direct;
    QSharedPointer<FrameObject> object = fresh(frames[0]);
    QSharedPointer<FrameDecoded> picture;
    direct.decoder.decode(object, picture);
    auto video = direct.videoFrame(object, picture);
    video->setRepeated(true);
    for (auto _ : state)
        direct.render(video);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_RenderVideoFrameAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(
        argc, argv, [] { ModuleRegistry::registerAllModules(ModulesController::instance(), TkCore::Properties()); });
}
