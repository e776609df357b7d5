// The search result list: display, tool tip and decoration of every row of
// 10,000 results over 50 configured servers of 16 imported streams each,
// against the same three roles of precomputed texts in a QStandardItemModel.
// A third measure is the stream look-up of line 2 alone (the controller's
// lock, the device and the imported stream), to give its share.
#include "BenchMain.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QApplication>
#include <QPixmap>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

namespace
{

// The servers and streams are registered with the shared ModelController, and result() spreads its
// events over them by matching ids. The list benchmark reads its rows through the proxy, and the
// look-up benchmark resolves the same events directly, so both depend on installServers() having
// run. The precomputed baseline uses neither controller nor proxy. All three report microseconds
// per row.
constexpr int Servers = 50;
constexpr int StreamsPerServer = 16;
constexpr int Results = 10000;

// Called from two places, but the list is installed only once. The flag is a plain bool, so the
// callers must share a thread.
void installServers()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
    for (int s = 0; s < Servers; ++s) {
        QSharedPointer<NamedDevice> server = NamedDevice::create();
        // Ids run from 1 to 50, the same range that result() passes to RecordingEvent::create().
        server->setId(uint32_t(s + 1));
        server->setName(QStringLiteral("Recorder %1").arg(s));
        server->setCategory(NamedDevice::CategoryRecordingServer);
        server->setDevice(ModelController::createDevice(ModelController::CategoryServer, 0));
        for (int c = 0; c < StreamsPerServer; ++c) {
            QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
            // Unique across servers: the first stream gets 1000 and the last 1000 + 49 * 16 + 15 =
            // 1799.
            stream->setId(uint32_t(1000 + s * StreamsPerServer + c));
            stream->setName(QStringLiteral("Camera %1-%2").arg(s).arg(c));
            // The channel ids are the texts "1" to "16". They must match the remote stream ids of
            // result(), which the look-up turns into text in the same way.
            stream->getDeviceContext()->setChannelId(QByteArray::number(c + 1).constData());
            stream->setImported(true);
            server->addStream(stream);
        }
        list->append(server);
    }
    // Handed over last, when every server already has its streams.
    ModelController::instance()->setDevices(list);
}

// Result 17 belongs to server 18 and stream 2, has type 128 and the text AB-17, and lasts 4
// seconds. Since 50 and 16 share the factor 2, the indexes reach 400 different pairs of server and
// stream, 25 results for each.
QSharedPointer<SearchEvent> result(int i)
{
    QSharedPointer<RecordingEvent> event = RecordingEvent::create(1 + i % Servers);
    event->setType(i % 3 == 0 ? 2 : 128);
    event->setData(QStringLiteral("AB-%1").arg(i));
    event->setRemoteStreamId(uint32_t(1 + i % StreamsPerServer));
    event->setFirstFrameTime(TkCore::Timeval(1700000000 + i, 0));
    event->setLastFrameTime(TkCore::Timeval(1700000004 + i, 0));
    return SearchEvent::create(event);
}

struct ResultList {
    QStandardItemModel model;
    // Declared after the model, so it is destroyed before the model it reads from.
    QSearchEventListViewProxyModel proxy;
    ResultList()
    {
        installServers();
        QPixmap pixmap(126, 80);
        pixmap.fill(Qt::gray);
        // One icon serves all rows; QIcon shares its data implicitly, so no row needs a picture of
        // its own.
        const QIcon picture(pixmap);
        for (int i = 0; i < ::Results; ++i) {
            auto *item = new QSearchEventItem(result(i));
            item->setPicture(picture, QSize(126, 80));
            model.appendRow(item);
        }
        // Connected after the model is filled, so the proxy does not have to follow 10,000
        // separate insertions.
        proxy.setSourceModel(&model);
        proxy.setDownloadsEnabled(false);
    }
};

void BM_SearchList_Data(benchmark::State &state)
{
    // Static because the library may call this function several times while it settles the
    // iteration count; the rows are built only once.
    static ResultList results;
    for (auto _ : state) {
        for (int row = 0; row < ::Results; ++row) {
            const QModelIndex index = results.proxy.index(row, 0);
            benchmark::DoNotOptimize(index.data(Qt::DisplayRole));
            benchmark::DoNotOptimize(index.data(Qt::ToolTipRole));
            benchmark::DoNotOptimize(index.data(Qt::DecorationRole));
        }
    }
    // The rate is millions of rows per second, and inverting it gives microseconds per row. If a
    // pass over 10,000 rows takes 20 ms, 0.01 / 0.02 s is 0.5, which inverts to 2.
    state.counters["us_per_row"] = benchmark::Counter(double(::Results) * state.iterations() * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SearchList_Data)->Unit(benchmark::kMillisecond);

void BM_SearchList_StreamLookUpOnly(benchmark::State &state)
{
    installServers();
    QList<QSharedPointer<SearchEvent>> events;
    for (int i = 0; i < ::Results; ++i)
        events.append(result(i));
    ModelController *controller = ModelController::instance();
    for (auto _ : state) {
        // Three roles ask for line 2 twice (display and tool tip).
        for (int pass = 0; pass < 2; ++pass) {
            for (const QSharedPointer<SearchEvent> &event : events) {
                // The lock covers both the device and the stream search. The shared pointers keep
                // what was found alive after unlock().
                controller->lock();
                const QSharedPointer<NamedDevice> device = controller->findDevice(event->getDeviceId());
                QSharedPointer<NamedStreamDevice> stream;
                // An unknown device or one without a stream list leaves the stream null, and the
                // pass goes on.
                if (device && device->getStreams())
                    stream = device->getStreams()->getImportedByChannelId(
                        TkCore::String(QByteArray::number(event->getRemoteStreamId()).constData()));
                controller->unlock();
                benchmark::DoNotOptimize(stream);
            }
        }
    }
    // Divides by the rows, not by the look-ups, so the figure covers both passes for a row and can
    // be set against the full list's figure.
    state.counters["us_per_row"] = benchmark::Counter(double(::Results) * state.iterations() * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SearchList_StreamLookUpOnly)->Unit(benchmark::kMillisecond);

void BM_SearchList_PrecomputedBaseline(benchmark::State &state)
{
    QStandardItemModel model;
    QPixmap pixmap(126, 80);
    pixmap.fill(Qt::gray);
    const QIcon picture(pixmap);
    for (int i = 0; i < ::Results; ++i) {
        // The text has four lines and is the same in every row, so reading it involves no
        // formatting or look-up.
        auto *item = new QStandardItem(QStringLiteral("Motion\n> Camera 1-2\nToday, 12:00:00\nDuration: 4 seconds"));
        item->setToolTip(item->text());
        item->setIcon(picture);
        // The model takes ownership of the item and deletes it when the benchmark returns.
        model.appendRow(item);
    }
    for (auto _ : state) {
        for (int row = 0; row < ::Results; ++row) {
            const QModelIndex index = model.index(row, 0);
            benchmark::DoNotOptimize(model.data(index, Qt::DisplayRole));
            benchmark::DoNotOptimize(model.data(index, Qt::ToolTipRole));
            benchmark::DoNotOptimize(model.data(index, Qt::DecorationRole));
        }
    }
    state.counters["us_per_row"] = benchmark::Counter(double(::Results) * state.iterations() * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SearchList_PrecomputedBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
