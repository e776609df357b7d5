// Painting 30 overview tiles of 300x188 with cached pictures through the
// search event item delegate (picture, bands, title, age), against drawing
// the same pixmaps at the same places with QPainter::drawPixmap, offscreen.
#include "BenchMain.h"
#include "gui/models/QSearchEventIconCache.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventItemDelegate.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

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
    Tiles30()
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
            cache.insert(result->getPictureKey(Wanted), new QIcon(pixmap));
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

void BM_DelegateTiles(benchmark::State &state)
{
    Tiles30 tiles;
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
BENCHMARK(BM_DelegateTiles)->Unit(benchmark::kMillisecond);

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

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
