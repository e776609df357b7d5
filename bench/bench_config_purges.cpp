// One deleted stream purged from 2,000 containers (500 mosaics, cycles, window
// groups and maps) of which 10 hold it, with the four pages' forms shown again,
// against the model objects' own removal operations called on the same
// containers. The containers that hold the stream hold another member too, so
// that no empty check deletes one and every iteration purges the same set.
// The pages show a container that holds the stream (its form is filled again
// each time, the map's picture a real file), one that does not, or none.

#include "BenchMain.h"

#include "app/paths/AppPaths.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"
#include "support/QError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeView>

namespace
{

constexpr int PerKind = 500;
constexpr uint32_t DeletedStreamId = 11;

struct Site {
    QApplicationGUIModels models;
    QSharedPointer<NamedDevice> camera = NamedDevice::create();
    QSharedPointer<NamedStreamDevice> deleted;
    QSharedPointer<NamedStreamDevice> kept;
    QList<QSharedPointer<MosaicMedia>> mosaics;
    QList<QSharedPointer<CycleStreamDevice>> cycles;
    QList<QSharedPointer<WindowGroup>> groups;
    QList<QSharedPointer<MapImage>> maps;

    Site()
    {
        camera->setId(1);
        camera->setCategory(2);
        camera->setName(QStringLiteral("Gate"));
        deleted = NamedStreamDevice::create(camera);
        deleted->setId(DeletedStreamId);
        kept = NamedStreamDevice::create(camera);
        kept->setId(12);
        camera->addStream(deleted);
        camera->addStream(kept);
        QStandardItemModel *media = models.getMediaModel();
        GUIModelController::appendNamedDevice(media, camera);
        for (int i = 1; i <= PerKind; ++i) {
            auto mosaic = MosaicMedia::create();
            mosaic->setId(uint32_t(i));
            mosaic->setName(QStringLiteral("Mosaic %1").arg(i));
            mosaic->addStream(1, kept);
            mosaics << mosaic;
            GUIModelController::appendMosaic(media, mosaic);
            auto cycle = CycleStreamDevice::create();
            cycle->setId(uint32_t(i));
            cycle->setName(QStringLiteral("Cycle %1").arg(i));
            cycle->addItem(CycleStreamDeviceItem(1, kept));
            cycles << cycle;
            GUIModelController::appendCycle(media, cycle);
            auto group = WindowGroup::create();
            group->setId(uint32_t(i));
            group->setName(QStringLiteral("Group %1").arg(i));
            group->addItem(QSharedPointer<WindowGroupItem>::create(kept, int16_t(0), 0, 0, 0, 0, 0, int16_t(1)));
            groups << group;
            GUIModelController::appendWindowGroup(media, group);
            auto map = MapImage::create();
            map->setId(uint32_t(i));
            map->setName(QStringLiteral("Map %1").arg(i));
            maps << map;
            GUIModelController::appendMapImage(media, map);
        }
    }
    ~Site()
    {
        models.clear();
        for (const auto &map : maps)
            map->clearItems();
        for (const auto &group : groups)
            group->clearItems();
        camera->clearStreams();
    }
    // The deleted stream back in 10 containers: three mosaics, three cycles,
    // two groups, two maps; the first of each kind (the rows the pages show)
    // among them when shownHold is set.
    void holdDeletedStream(bool shownHold)
    {
        for (int i : {shownHold ? 0 : 3, 170, 400})
            mosaics[i]->addStream(2, deleted);
        for (int i : {shownHold ? 0 : 5, 250, 499})
            cycles[i]->addItem(CycleStreamDeviceItem(2, deleted));
        for (int i : {shownHold ? 0 : 7, 300})
            groups[i]->addItem(QSharedPointer<WindowGroupItem>::create(deleted, int16_t(0), 0, 0, 0, 0, 0, int16_t(2)));
        for (int i : {shownHold ? 0 : 9, 450}) {
            auto item = MapImageItem::create();
            item->setStream(deleted);
            maps[i]->addItem(item);
        }
    }
};

// The configuration folder of the run, with the first map's picture (a floor plan's size).
struct Folders {
    QTemporaryDir root;
    Folders()
    {
        initApplicationDirectories(QDir(root.path()));
        getMapsDirectory().mkpath(QStringLiteral("."));
        QImage plan(1024, 768, QImage::Format_RGB32);
        plan.fill(Qt::white);
        QPainter painter(&plan);
        for (int x = 0; x < plan.width(); x += 32)
            painter.drawLine(x, 0, plan.width() - x, plan.height());
        painter.end();
        plan.save(getMapImageFilePath(1), "PNG");
    }
};

// The first row of the list: the first container of the page's kind.
void showFirstRow(QTreeView *list)
{
    list->setCurrentIndex(list->model()->index(0, 0));
}

enum Shown { NoRow = 0, HoldingRow = 1, UntouchedRow = 2 };

void BM_PurgeStreamWithFormsShownAgain(benchmark::State &state)
{
    Folders folders;
    Site site;
    QConfigDialog dialog;
    QConfigDialogController controller(&dialog, nullptr, &site.models);
    // 1: each page shows a container that holds the stream, whose form the
    // purge fills again; 2: one that does not; 0: no page shows a row.
    const auto shown = Shown(state.range(0));
    if (shown != NoRow) {
        showFirstRow(dialog.mosaicsPage()->listView());
        showFirstRow(dialog.cyclesPage()->listView());
        showFirstRow(dialog.windowGroupsPage()->listView());
        showFirstRow(dialog.mapsImagePage()->listView());
    }
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        state.PauseTiming();
        site.holdDeletedStream(shown == HoldingRow);
        state.ResumeTiming();
        QError error;
        controller.purgeStreamFromMosaics(int(DeletedStreamId), &error);
        controller.purgeStreamFromCycles(int(DeletedStreamId), &error);
        controller.purgeStreamFromWindowGroups(int(DeletedStreamId), &error);
        controller.purgeStreamFromMapImages(int(DeletedStreamId));
    }
    state.counters["rows"] = double(site.models.getMediaModel()->rowCount());
}
BENCHMARK(BM_PurgeStreamWithFormsShownAgain)
    ->Arg(HoldingRow)
    ->Arg(UntouchedRow)
    ->Arg(NoRow)
    ->Unit(benchmark::kMicrosecond);

void BM_ModelRemovalBaseline(benchmark::State &state)
{
    Site site;
    const int id = int(DeletedStreamId);
    for (auto _ : state) {
        state.PauseTiming();
        site.holdDeletedStream(false);
        state.ResumeTiming();
        int removed = 0;
        for (const auto &mosaic : site.mosaics)
            removed += mosaic->removeStream(id);
        for (const auto &cycle : site.cycles)
            removed += cycle->removeStream(id);
        for (const auto &group : site.groups)
            removed += group->removeItemsWithStream(id);
        for (const auto &map : site.maps)
            removed += map->removeItemsWithStream(id);
        benchmark::DoNotOptimize(removed);
    }
}
BENCHMARK(BM_ModelRemovalBaseline)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
