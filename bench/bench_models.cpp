// The stream list's full display pass over the media tree (category
// "Devices", nothing selected) with the leaf table and with the bare walk,
// against a flat model of the same rows; and filling and sorting the media
// model with and without thumbnails present, against plain items with the
// same texts.
#include "BenchMain.h"
#include "app/paths/AppPaths.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaListProxies.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// Measures two costs of the media tree: reading its rows through the filtering proxy, and filling
// plus sorting a fresh model. The tree benchmarks make their domain objects with build before
// timing starts; fill then turns the four lists into rows, once for the list passes and in each
// iteration for the sort runs. Helpers taking a bool hold the shared timing loop, so the two
// variants of a pair differ in that flag alone. The thumbnail runs share one temporary directory,
// whose content has to be set before the first fill.
struct Configuration {
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    QSharedPointer<MosaicMediaList> mosaics = MosaicMediaList::create();
    QSharedPointer<CycleStreamDeviceList> cycles = CycleStreamDeviceList::create();
    QSharedPointer<MapImageList> maps = MapImageList::create();
    // The body runs before the members are destroyed, so the devices are cleared while the mosaics
    // that were given their streams still exist.
    ~Configuration() { devices->clearAll(); }
};

// Devices of cameras with their streams, mosaics whose cells show them, cycles and maps.
void build(Configuration &c, int devices, int streams, int mosaics, int cells, int cycles, int maps)
{
    // The streams of all devices in creation order, so that mosaic cells can pick them by index.
    QList<QSharedPointer<NamedStreamDevice>> all;
    for (int d = 0; d < devices; ++d) {
        QSharedPointer<NamedDevice> device = NamedDevice::create();
        device->setId(uint32_t(d + 1));
        device->setName(QStringLiteral("camera %1").arg(d));
        device->setCategory(2);
        for (int s = 0; s < streams; ++s) {
            QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
            // Ids stay unique across devices while a device has at most 100 streams: the first
            // device takes ids from 1, the second from 101.
            stream->setId(uint32_t(d * 100 + s + 1));
            stream->setName(QStringLiteral("stream %1-%2").arg(d).arg(s));
            stream->setType(1);
            device->addStream(stream);
            all << stream;
        }
        c.devices->append(device);
    }
    for (int m = 0; m < mosaics; ++m) {
        QSharedPointer<MosaicMedia> mosaic = MosaicMedia::create();
        mosaic->setId(uint32_t(m + 1));
        mosaic->setName(QStringLiteral("mosaic %1").arg(m));
        // Cells take consecutive streams and wrap round at the end: with 9 cells the second mosaic
        // starts at index 9, and with 1000 streams index 1000 would be 0 again. The emptiness test
        // keeps the remainder from dividing by zero when no streams were made.
        for (int i = 0; i < cells && !all.isEmpty(); ++i)
            mosaic->getItems().append(MosaicMediaItem(int16_t(i), all[(m * cells + i) % all.size()]));
        c.mosaics->append(mosaic);
    }
    for (int i = 0; i < cycles; ++i) {
        QSharedPointer<CycleStreamDevice> cycle = CycleStreamDevice::create();
        cycle->setId(uint32_t(i + 1));
        cycle->setName(QStringLiteral("cycle %1").arg(i));
        c.cycles->append(cycle);
    }
    for (int i = 0; i < maps; ++i) {
        QSharedPointer<MapImage> map = MapImage::create();
        map->setId(uint32_t(i + 1));
        map->setName(QStringLiteral("map %1").arg(i));
        c.maps->append(map);
    }
}

// The kinds go in as maps, cycles, mosaics, devices. The plain-items baseline keeps this order,
// without maps, so a change here has to be made there too.
void fill(QStandardItemModel &model, const Configuration &c)
{
    GUIModelController::appendMapImages(&model, c.maps);
    GUIModelController::appendCycles(&model, c.cycles);
    GUIModelController::appendMosaics(&model, c.mosaics);
    GUIModelController::appendNamedDevices(&model, c.devices);
}

void streamListPass(benchmark::State &state, bool table)
{
    Configuration c;
    // 100 devices of 10 streams give 1000 streams, the row count of the flat baseline; there are
    // no cycles.
    build(c, 100, 10, 50, 9, 0, 20);
    QStandardItemModel model;
    fill(model, c);
    QStreamFilterProxyModel proxy;
    proxy.setLeafTableEnabled(table);
    proxy.setSourceModel(&model);
    proxy.setCategoryMask(QMediaStreamItem::MediaTypeCamera);
    for (auto _ : state) {
        // The table is dropped at each reset, as a category change does.
        proxy.setCategoryMask(QMediaStreamItem::MediaTypeCamera);
        // Asked once per pass, after the mask call, so the loop does not pay for the count at
        // every row.
        const int rows = proxy.rowCount();
        for (int row = 0; row < rows; ++row)
            benchmark::DoNotOptimize(proxy.index(row, 0).data(Qt::DisplayRole));
    }
    state.counters["rows"] = proxy.rowCount();
}

void BM_StreamList_LeafTable(benchmark::State &state)
{
    streamListPass(state, true);
}
BENCHMARK(BM_StreamList_LeafTable)->Unit(benchmark::kMillisecond);

void BM_StreamList_BareWalk(benchmark::State &state)
{
    streamListPass(state, false);
}
// Three iterations are fixed here instead of letting the library repeat until its time goal is
// met, so the mean rests on few samples.
BENCHMARK(BM_StreamList_BareWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StreamList_FlatBaseline(benchmark::State &state)
{
    QStandardItemModel flat;
    for (int row = 0; row < 1000; ++row)
        flat.appendRow(new QStandardItem(QStringLiteral("stream %1").arg(row)));
    // Nothing is reset between passes, so this is the cost of reading the items alone.
    for (auto _ : state) {
        for (int row = 0; row < flat.rowCount(); ++row)
            benchmark::DoNotOptimize(flat.index(row, 0).data(Qt::DisplayRole));
    }
    state.counters["rows"] = flat.rowCount();
}
BENCHMARK(BM_StreamList_FlatBaseline)->Unit(benchmark::kMillisecond);

QTemporaryDir &overviews()
{
    // Made at the first call and kept until the program ends, when its destructor removes the
    // directory with the files in it.
    static QTemporaryDir dir;
    return dir;
}

void writeThumbnails(bool present)
{
    QDir dir(overviews().path());
    QImage image(192, 120, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it. This one encoding serves
    // all the files.
    image.save(&buffer, "JPG");
    // Ids 1 to 50 under both patterns give 100 files, such as mosaic_7.jpg and cycle_7.jpg. They
    // cover the 50 mosaics and 20 cycles of fillAndSort; cycle_21.jpg onwards match no cycle
    // there.
    for (int i = 1; i <= 50; ++i) {
        for (const char *pattern : {"mosaic_%1.jpg", "cycle_%1.jpg"}) {
            const QString path = dir.filePath(QString::fromLatin1(pattern).arg(i));
            if (!present) {
                // Removing a file that does not exist just returns false, so this works whether or
                // not the run with thumbnails came first.
                QFile::remove(path);
                continue;
            }
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(jpeg);
        }
    }
    setOverviewDirectory(dir);
}

void fillAndSort(benchmark::State &state, bool thumbnails)
{
    Configuration c;
    build(c, 200, 4, 50, 4, 20, 0);
    writeThumbnails(thumbnails);
    for (auto _ : state) {
        // A new model each time, so that no sort starts from sorted rows. Its destruction at the
        // end of the body is timed too.
        QStandardItemModel model;
        fill(model, c);
        model.sort(0);
        benchmark::DoNotOptimize(model.rowCount());
    }
    // 50 mosaics plus 20 cycles, not the 100 files written.
    state.counters["thumbnails"] = thumbnails ? 70 : 0;
}

void BM_FillSort_WithThumbnails(benchmark::State &state)
{
    fillAndSort(state, true);
}
BENCHMARK(BM_FillSort_WithThumbnails)->Unit(benchmark::kMillisecond);

void BM_FillSort_WithoutThumbnails(benchmark::State &state)
{
    fillAndSort(state, false);
}
BENCHMARK(BM_FillSort_WithoutThumbnails)->Unit(benchmark::kMillisecond);

void BM_FillSort_PlainItemsBaseline(benchmark::State &state)
{
    Configuration c;
    build(c, 200, 4, 50, 4, 20, 0);
    for (auto _ : state) {
        QStandardItemModel model;
        for (const auto &cycle : *c.cycles)
            model.appendRow(new QStandardItem(cycle->getName()));
        for (const auto &mosaic : *c.mosaics)
            model.appendRow(new QStandardItem(mosaic->getName()));
        for (const auto &device : *c.devices) {
            // The streams are attached before the device row joins the model, so the model signals
            // one insertion per device and not one per stream.
            auto *row = new QStandardItem(device->getName());
            for (const auto &stream : *device->getStreams())
                row->appendRow(new QStandardItem(stream->getName()));
            model.appendRow(row);
        }
        // Sorts the 20 + 50 + 200 = 270 top-level rows and, since the sort is recursive, the four
        // streams below each device.
        model.sort(0);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FillSort_PlainItemsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv,
                                                         [] { QDir(overviews().path()).mkpath(QStringLiteral(".")); });
}
