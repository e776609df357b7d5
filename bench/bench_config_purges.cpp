// One deleted stream purged from 2,000 containers (500 mosaics, cycles, window
// groups and maps) of which 10 hold it, with the four pages' forms shown again,
// against the model objects' own removal operations called on the same
// containers. The containers that hold the stream hold another member too, so
// that no empty check deletes one and every iteration purges the same set.

#include "BenchMain.h"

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
    // The deleted stream back in 10 containers: three mosaics, three cycles, two groups, two maps.
    void holdDeletedStream()
    {
        for (int i : {3, 170, 400})
            mosaics[i]->addStream(2, deleted);
        for (int i : {5, 250, 499})
            cycles[i]->addItem(CycleStreamDeviceItem(2, deleted));
        for (int i : {7, 300})
            groups[i]->addItem(QSharedPointer<WindowGroupItem>::create(deleted, int16_t(0), 0, 0, 0, 0, 0, int16_t(2)));
        for (int i : {9, 450}) {
            auto item = MapImageItem::create();
            item->setStream(deleted);
            maps[i]->addItem(item);
        }
    }
};

void showFirstRow(QTreeView *list)
{
    list->setCurrentIndex(list->model()->index(0, 0));
}

void BM_PurgeStreamWithFormsShownAgain(benchmark::State &state)
{
    Site site;
    QConfigDialog dialog;
    QConfigDialogController controller(&dialog, nullptr, &site.models);
    // 1: each page shows its first row, which the purge shows again; 0: no page shows a row.
    if (state.range(0) != 0) {
        showFirstRow(dialog.mosaicsPage()->listView());
        showFirstRow(dialog.cyclesPage()->listView());
        showFirstRow(dialog.windowGroupsPage()->listView());
        showFirstRow(dialog.mapsImagePage()->listView());
    }
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        state.PauseTiming();
        site.holdDeletedStream();
        state.ResumeTiming();
        QError error;
        controller.purgeStreamFromMosaics(int(DeletedStreamId), &error);
        controller.purgeStreamFromCycles(int(DeletedStreamId), &error);
        controller.purgeStreamFromWindowGroups(int(DeletedStreamId), &error);
        controller.purgeStreamFromMapImages(int(DeletedStreamId));
    }
    state.counters["rows"] = double(site.models.getMediaModel()->rowCount());
}
BENCHMARK(BM_PurgeStreamWithFormsShownAgain)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ModelRemovalBaseline(benchmark::State &state)
{
    Site site;
    const int id = int(DeletedStreamId);
    for (auto _ : state) {
        state.PauseTiming();
        site.holdDeletedStream();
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
