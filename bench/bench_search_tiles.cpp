// Painting 30 overview tiles of 300x188 with cached pictures through the
// search event item delegate (picture, bands, title, age), against drawing
// the same pixmaps at the same places with QPainter::drawPixmap, offscreen;
// and the GUI thread's CPU time while 20 tiles wait for their pictures.
#include "BenchMain.h"
#include "gui/models/QSearchEventIconCache.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventItemDelegate.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace
{

constexpr int Tiles = 30;
constexpr int Columns = 5;
constexpr int TileWidth = 300;
constexpr int TileHeight = 188;
const QSize Wanted(2 * TileWidth, 2 * TileHeight);

QRect tileRect(int i)
{
    return QRect((i % Columns) * TileWidth, (i / Columns) * TileHeight, TileWidth, TileHeight);
}

struct Tiles30 {
    // scale: the pictures' size against the tile's (the server sends them at twice the tile's size).
    explicit Tiles30(int scale = 1)
    {
        for (int i = 0; i < Tiles; ++i) {
            auto event = RecordingEvent::create(1);
            event->setId(uint32_t(i + 1));
            event->setType(RecordingEvent::TypeMotion);
            event->setFirstFrameTime(TkCore::Timeval(1772359200 + i, 0));
            event->setLastFrameTime(TkCore::Timeval(1772359210 + i, 0));
            const auto result = SearchEvent::create(event);
            QPixmap pixmap(TileWidth, TileHeight);
            pixmap.fill(QColor::fromHsv((i * 12) % 360, 200, 200));
            pixmaps.append(pixmap);
            QPixmap picture(TileWidth * scale, TileHeight * scale);
            picture.fill(QColor::fromHsv((i * 12) % 360, 200, 200));
            cache.insert(result->getPictureKey(Wanted), new QIcon(picture));
            model.appendRow(new QSearchEventItem(result));
        }
        proxy.setSourceModel(&model);
        delegate.setProxyModel(&proxy);
        delegate.setIconCache(&cache);
    }
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QSearchEventIconCache cache;
    QSearchEventItemDelegate delegate;
    QList<QPixmap> pixmaps;
};

// scale: the pictures' size against the tile's.
void BM_DelegateTiles(benchmark::State &state)
{
    Tiles30 tiles(int(state.range(0)));
    QImage image(Columns * TileWidth, (Tiles / Columns) * TileHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        for (int i = 0; i < Tiles; ++i) {
            option.rect = tileRect(i);
            tiles.delegate.paint(&painter, option, tiles.proxy.index(i, 0));
        }
    }
}
// Pictures of the tile's size, and at twice it as the server sends them.
BENCHMARK(BM_DelegateTiles)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DrawPixmapBaseline(benchmark::State &state)
{
    Tiles30 tiles;
    QImage image(Columns * TileWidth, (Tiles / Columns) * TileHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < Tiles; ++i)
            painter.drawPixmap(tileRect(i).topLeft(), tiles.pixmaps[i]);
    }
}
BENCHMARK(BM_DrawPixmapBaseline)->Unit(benchmark::kMillisecond);

// The tiles as the panel shows them: one grab() of a list view holding the
// 30 tiles one below the other (a column 300 wide), against drawing the same
// pixmaps at the same places.
void BM_ListViewGrab(benchmark::State &state)
{
    Tiles30 tiles;
    QListView list;
    list.setFlow(QListView::TopToBottom);
    list.setViewMode(QListView::ListMode);
    list.setResizeMode(QListView::Fixed);
    list.setFrameShape(QFrame::NoFrame);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setModel(&tiles.proxy);
    list.setItemDelegate(&tiles.delegate);
    list.resize(TileWidth, Tiles * TileHeight);
    list.show();
    QCoreApplication::processEvents();
    // Every tile painted with its picture, or the figure means nothing.
    const QImage first = list.grab().toImage();
    for (int i = 0; i < Tiles; ++i) {
        const QRect shown = list.visualRect(tiles.proxy.index(i, 0));
        if (shown.size() != QSize(TileWidth, TileHeight) ||
            first.pixelColor(shown.center()) != tiles.pixmaps[i].toImage().pixelColor(TileWidth / 2, TileHeight / 2)) {
            state.SkipWithError("the list view does not show the 30 tiles");
            return;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(list.grab());
}
BENCHMARK(BM_ListViewGrab)->Unit(benchmark::kMillisecond);

void BM_DrawPixmapColumnBaseline(benchmark::State &state)
{
    Tiles30 tiles;
    QPixmap target(TileWidth, Tiles * TileHeight);
    for (auto _ : state) {
        QPainter painter(&target);
        for (int i = 0; i < Tiles; ++i)
            painter.drawPixmap(0, i * TileHeight, tiles.pixmaps[i]);
    }
}
BENCHMARK(BM_DrawPixmapColumnBaseline)->Unit(benchmark::kMillisecond);

// The GUI thread's CPU time over 2 s of event loop with 20 tiles whose
// pictures are still loading, shown in a list view whose viewport a 500 ms
// timer repaints (the thumbnail timer): painting never schedules more painting.
void BM_LoadingTilesCpu(benchmark::State &state)
{
    constexpr int Loading = 20;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QSearchEventIconCache cache;
    QSearchEventItemDelegate delegate;
    for (int i = 0; i < Loading; ++i) {
        auto event = RecordingEvent::create(1);
        event->setId(uint32_t(i + 1));
        event->setFirstFrameTime(TkCore::Timeval(1772359200 + i, 0));
        const auto result = SearchEvent::create(event);
        cache.setDownloading(result->getPictureKey(QSize(1, 1)), true);
        model.appendRow(new QSearchEventItem(result));
    }
    proxy.setSourceModel(&model);
    delegate.setProxyModel(&proxy);
    delegate.setIconCache(&cache);
    QListView list;
    list.setViewMode(QListView::IconMode);
    list.setGridSize(QSize(TileWidth, TileHeight));
    list.setModel(&proxy);
    list.setItemDelegate(&delegate);
    list.resize(Columns * TileWidth + 40, 4 * TileHeight + 40);
    list.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        delegate.advanceLoadingArcs();
        list.viewport()->update();
    });
    tick.start(500);
    for (auto _ : state) {
        timespec before{}, after{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        state.counters["gui_cpu_ms"] =
            double(after.tv_sec - before.tv_sec) * 1e3 + double(after.tv_nsec - before.tv_nsec) / 1e6;
    }
}
BENCHMARK(BM_LoadingTilesCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
