// The media item manager's play and stop of 16 generic streams in grid 0, in
// GUI-thread time, against their bare parts in the same run:
// - playMediaItems until the pool has started every acquisition, against
//   creating the 16 views and cell controllers and starting 16 acquisition
//   threads bound to them;
// - stopStreams(0) on those 16 running cells, against the pool's stop and
//   release of the same threads alone.
// The streams point at a closed local port: no network, and the acquisitions
// run (and retry) until they are stopped.
#include "BenchMain.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "devices/io/GenericStream.h"
#include "devices/model/DeviceContext.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/ManagerFixture.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QMediaGridView.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/system/HttpConnector.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace
{

constexpr int Streams = 16;

QSharedPointer<MediaItemAtomicList> streams()
{
    return MediaTest::deadStreams(Streams, 100);
}

struct Scene : MediaTest::ManagerWindow {
    Scene() { openManagerWindow(QSize(1280, 800)); }
};

void stopBare(AcquisitionThreadPool &pool)
{
    pool.lock(QStringLiteral("StopStreamList"));
    pool.stopThreads({}, true);
    pool.releaseThreads({}, true);
    pool.unlock(QStringLiteral("StopStreamList"));
}

void BM_ManagerPlay16(benchmark::State &state)
{
    Scene scene;
    const QSharedPointer<MediaItemAtomicList> items = streams();
    for (auto _ : state) {
        scene.manager->playMediaItems(items, QPlayStreamsParams(true, false));
        state.PauseTiming();
        scene.manager->stopStreams(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Views, controllers and 16 bound acquisition threads started, on the same grid widget.
void BM_BarePlay16(benchmark::State &state)
{
    Scene scene;
    QMediaGridViewController *grid = scene.manager->getGridController(0);
    const QSharedPointer<MediaItemAtomicList> items = streams();
    for (auto _ : state) {
        scene.pool.lock(QStringLiteral("PlayStreamList"));
        for (int i = 0; i < Streams; ++i) {
            const QSharedPointer<MediaItemAtomic> &item = items->at(i);
            QAbstractMediaView *view = QMediaViewHelper::createMediaView(item, grid->getMediaGridView());
            grid->addMediaView(view);
            auto cell = QMediaViewHelper::createMediaViewController(item, view, grid, scene.window.get(), false);
            grid->setMediaViewController(i, cell);
            auto thread = QMediaViewHelper::createAcquisitionThread(item, cell);
            QMediaViewHelper::bindStreamViewController(cell, item, thread, QString());
            if (thread && thread->prepare()) {
                QMediaViewHelper::addFrameListener(thread, cell);
                scene.pool.addThread(thread);
            }
        }
        scene.pool.startAll(QThread::LowestPriority);
        scene.pool.unlock(QStringLiteral("PlayStreamList"));
        state.PauseTiming();
        stopBare(scene.pool);
        for (int i = 0; i < Streams; ++i)
            if (auto cell = grid->getMediaViewController(i))
                cell->stopAcquisition();
        grid->clearMediaViewControllers();
        grid->deleteMediaViews();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ManagerStop16(benchmark::State &state)
{
    Scene scene;
    const QSharedPointer<MediaItemAtomicList> items = streams();
    for (auto _ : state) {
        state.PauseTiming();
        scene.manager->playMediaItems(items, QPlayStreamsParams(true, false));
        state.ResumeTiming();
        scene.manager->stopStreams(0);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The same 16 running threads, stopped and released by the pool alone.
void BM_PoolStop16(benchmark::State &state)
{
    Scene scene;
    const QSharedPointer<MediaItemAtomicList> items = streams();
    for (auto _ : state) {
        state.PauseTiming();
        scene.manager->playMediaItems(items, QPlayStreamsParams(true, false));
        state.ResumeTiming();
        stopBare(scene.pool);
        state.PauseTiming();
        scene.manager->stopStreams(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ManagerPlay16)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BarePlay16)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ManagerStop16)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PoolStop16)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv, [] {
        std::string why;
        if (!AcqTest::registerRealModules(&why))
            qWarning("modules: %s", why.c_str());
    });
}
