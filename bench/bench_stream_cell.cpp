// A stream cell's per-frame costs: the QPainter canvas's hand-over of a
// 1920x1080 picture and its paint into a 1920x1080 canvas, against
// QPainter::drawImage of the same picture into a QImage; and the stream view's
// calls for every frame (frame information, video counter, canvas kind,
// picture), against a bare mutex lock with a shared-pointer swap.
#include "BenchMain.h"
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QStreamView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMutex>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

QSharedPointer<QImage> fullHdPicture()
{
    auto picture = QSharedPointer<QImage>::create(kWidth, kHeight, QImage::Format_RGB32);
    picture->fill(qRgb(40, 120, 200));
    return picture;
}

// The hand-over alone: what the acquisition thread pays per picture.
void BM_CanvasHandOver(benchmark::State &state)
{
    int counter = 0;
    QDefaultImageCanvas canvas(&counter, nullptr, Qt::black);
    canvas.resize(kWidth, kHeight);
    const auto a = fullHdPicture();
    const auto b = fullHdPicture();
    bool flip = false;
    for (auto _ : state) {
        canvas.setPicture(flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_CanvasHandOver)->Unit(benchmark::kMicrosecond);

// The same from an acquisition thread, the canvas living in the GUI thread;
// the time is that of a batch of 1000 hand-overs alone, not of starting the
// thread (items per second: hand-overs).
void BM_CanvasHandOverFromAnotherThread(benchmark::State &state)
{
    constexpr int kBatch = 1000;
    int counter = 0;
    QDefaultImageCanvas canvas(&counter, nullptr, Qt::black);
    canvas.resize(kWidth, kHeight);
    const auto a = fullHdPicture();
    const auto b = fullHdPicture();
    for (auto _ : state) {
        double seconds = 0;
        std::thread([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kBatch; ++i)
                canvas.setPicture((i & 1) ? a : b);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }).join();
        state.SetIterationTime(seconds);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CanvasHandOverFromAnotherThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Hand-over and paint of each picture, as the GUI thread shows it.
void BM_CanvasHandOverAndPaint(benchmark::State &state)
{
    int counter = 0;
    QDefaultImageCanvas canvas(&counter, nullptr, Qt::black);
    canvas.resize(kWidth, kHeight);
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    const auto picture = fullHdPicture();
    for (auto _ : state) {
        canvas.setPicture(picture);
        canvas.render(&target, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["painted"] = counter;
}
BENCHMARK(BM_CanvasHandOverAndPaint)->Unit(benchmark::kMillisecond);

void BM_DrawImageBaseline(benchmark::State &state)
{
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    const auto picture = fullHdPicture();
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QPoint(0, 0), *picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_DrawImageBaseline)->Unit(benchmark::kMillisecond);

void BM_StreamViewPerFrame(benchmark::State &state)
{
    QStreamView view;
    view.resize(640, 480);
    const auto a = fullHdPicture();
    const auto b = fullHdPicture();
    const QString format = QStringLiteral("H264");
    int64_t second = 1765000000;
    bool flip = false;
    for (auto _ : state) {
        view.setFrameInfos(TkCore::Timeval(++second, 0), TkCore::Size(kWidth, kHeight), 1);
        view.addVideoFrame(20000, format);
        benchmark::DoNotOptimize(view.requestCanvasKind(CanvasKindQPainter, false));
        view.setPicture(flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_StreamViewPerFrame)->Unit(benchmark::kMicrosecond);

void BM_MutexAndSwapBaseline(benchmark::State &state)
{
    QMutex mutex;
    QSharedPointer<QImage> held;
    const auto a = fullHdPicture();
    const auto b = fullHdPicture();
    bool flip = false;
    for (auto _ : state) {
        QMutexLocker locker(&mutex);
        held = flip ? a : b;
        flip = !flip;
    }
}
BENCHMARK(BM_MutexAndSwapBaseline)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
