// One paint of a 1280-pixel time bar holding 100 or 10,000 recorded ranges
// (a month of fragmented recordings) into a picture, against the fillRect
// calls of the same ranges alone.
#include "BenchMain.h"
#include "gui/widgets/timebar/QTimeBar.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 70;
constexpr qint64 kMonthSeconds = 30LL * 86400;

QTimeBarRangeList monthOfRanges(const QDateTime &begin, int count)
{
    QTimeBarRangeList ranges;
    const qint64 step = kMonthSeconds / count;
    for (int i = 0; i < count; ++i) {
        const QDateTime b = begin.addSecs(i * step);
        ranges.append(QTimeBarRange(b, b.addSecs(step * 2 / 3)));
    }
    return ranges;
}

void BM_PaintTimeBar(benchmark::State &state)
{
    QTimeBar bar;
    bar.resize(kWidth, kHeight);
    const QDateTime begin = QDateTime::currentDateTime().addSecs(-kMonthSeconds);
    bar.showRange(begin, begin.addSecs(kMonthSeconds));
    bar.setPrimaryRanges(monthOfRanges(begin, int(state.range(0))));
    bar.setEventRanges(monthOfRanges(begin.addSecs(600), int(state.range(0)) / 10));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintTimeBar)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The baseline: the same number of one-range fills, columns precomputed.
void BM_FillRectsOnly(benchmark::State &state)
{
    const int count = int(state.range(0)) + int(state.range(0)) / 10;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const QColor color("#DFDFDF");
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (int i = 0; i < count; ++i) {
            const int x = 1 + int(qint64(i) * (kWidth - 2) / count);
            painter.fillRect(x, 21, 1, kHeight - 22, color);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillRectsOnly)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
