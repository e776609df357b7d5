// "Remove" on a recording server with 64 streams used by 200 mosaics, 50
// cycles, 20 window groups and 20 maps, through the devices page on a local
// SQLite database: the device's transaction with the schema's trigger cascade,
// the 128 overview pictures, the purges of every stream and of the device,
// the tree and the program-wide list, with the four pages showing a row that
// the purges show again; against the same deletion's statements alone (the
// device and its properties in one transaction). Every container also holds a
// stream of another camera, so that no empty check deletes one and each
// iteration does the same work. Each iteration starts from the stored site
// (rows, members, pictures and the server's row put back outside the timing).

#include "BenchMain.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceProperties.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"
#include "support/QError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

namespace
{

// A Site builds devices, containers, database, models and the configuration dialog once in a
// temporary folder, and restore() refills what a deletion takes away. Both benchmarks check ready,
// then in each iteration call restore() with the timer paused and time one deletion. The first
// goes through the devices controller and so reaches memory, files, tree and pages; the second
// issues only the database calls. The in-memory objects are the source from which the rows are
// written again, so they must outlive every deletion.
constexpr int Streams = 64;
constexpr int Mosaics = 200;
constexpr int Cycles = 50;
constexpr int Groups = 20;
constexpr int Maps = 20;
// Members of the server in each container.
constexpr int Uses = 4;

// Owns the whole environment of one benchmark run. It also sets program-wide state, namely the
// device list, the model controller's devices, the device factory and the class registry, so two
// sites must not exist at the same time.
struct Site {
    // Declared first and therefore destroyed last: the database and the dialog are gone before the
    // folder with their files is removed.
    QTemporaryDir folder;
    DatabaseApplication database;
    QApplicationGUIModels models;
    std::unique_ptr<QConfigDialog> dialog;
    std::unique_ptr<QConfigDialogController> controller;
    // The list that is also published program-wide; the constructor puts only the camera in it,
    // and restore() adds the server.
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    QSharedPointer<NamedDevice> camera;
    // The other camera's stream, which restore() puts first in every container.
    QSharedPointer<NamedStreamDevice> kept;
    QSharedPointer<NamedDevice> server;
    QList<QSharedPointer<MosaicMedia>> mosaics;
    QList<QSharedPointer<CycleStreamDevice>> cycles;
    QList<QSharedPointer<WindowGroup>> groups;
    QList<QSharedPointer<MapImage>> maps;
    // Becomes true only at the end of the constructor; an early return leaves it false and the
    // benchmarks skip.
    bool ready = false;

    // Spreads the uses evenly over the streams, four neighbours per container: container 0 gets
    // streams 0 to 3, container 15 gets 60 to 63, and container 16 starts again at 0. The server
    // must already have its 64 streams.
    QSharedPointer<NamedStreamDevice> use(int container, int k) const
    {
        return server->getStreams()->at((container * Uses + k) % Streams);
    }

    Site()
    {
        // Device classes are registered before the factory is initialized, and both precede the
        // createDevice calls below.
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        database.setDataDirectory(QDir(folder.path()));
        initApplicationDirectories(QDir(folder.path()));
        if (!database.init() || !QDir().mkpath(getOverviewDirectory().absolutePath()))
            return;
        DatabaseInstance instance(QStringLiteral("bench_deletion_setup"));
        DatabaseController *db = instance.getController();
        if (!db->open() || !db->transaction())
            return;
        // The outcome of all the saves, carried along: each loop tests it, so the first failure
        // stops the remaining work, and it is what commit receives in the end.
        bool ok = true;
        camera = NamedDevice::create();
        camera->setName(QStringLiteral("Gate camera"));
        camera->setCategory(2);
        camera->setProductId(0x7D00000);
        camera->setDevice(ModelController::createDevice(2, 0x7D00000));
        server = NamedDevice::create();
        server->setName(QStringLiteral("Recorder"));
        server->setCategory(1);
        server->setProductId(0x201000);
        server->setDevice(ModelController::createDevice(1, 0x201000));
        if (!camera->getDevice() || !server->getDevice())
            return;
        // The devices are saved before their streams, because the stream rows are stored under the
        // device's id.
        ok = db->saveDevice(camera, false) && db->saveDevice(server, false);
        kept = NamedStreamDevice::create(camera);
        kept->setName(QStringLiteral("Gate"));
        ok = ok && db->saveStream(camera->getId(), kept, false);
        camera->addStream(kept);
        for (int i = 0; ok && i < Streams; ++i) {
            auto stream = NamedStreamDevice::create(server);
            stream->setName(QStringLiteral("Camera %1").arg(i + 1));
            stream->setType(1);
            ok = db->saveStream(server->getId(), stream, false);
            server->addStream(stream);
        }
        // Mosaics, cycles, groups and maps are saved without members here; restore() fills them in
        // memory and in the database.
        for (int i = 0; ok && i < Mosaics; ++i) {
            auto mosaic = MosaicMedia::create();
            mosaic->setName(QStringLiteral("Mosaic %1").arg(i));
            ok = db->saveMosaic(mosaic, false);
            mosaics << mosaic;
        }
        for (int i = 0; ok && i < Cycles; ++i) {
            auto cycle = CycleStreamDevice::create();
            cycle->setName(QStringLiteral("Cycle %1").arg(i));
            ok = db->saveCycle(cycle, false);
            cycles << cycle;
        }
        for (int i = 0; ok && i < Groups; ++i) {
            auto group = WindowGroup::create();
            group->setName(QStringLiteral("Group %1").arg(i));
            ok = db->saveWindowGroup(group, false);
            groups << group;
        }
        for (int i = 0; ok && i < Maps; ++i) {
            auto map = MapImage::create();
            map->setName(QStringLiteral("Map %1").arg(i));
            ok = db->saveMapImage(map, false);
            maps << map;
        }
        db->commit(ok);
        db->close();
        if (!ok)
            return;

        // The server is left out of both list and tree at this point, since restore() adds it
        // where it is missing.
        devices->append(camera);
        setNamedDeviceList(devices);
        if (ModelController *model = ModelController::instance())
            model->setDevices(devices);
        QStandardItemModel *media = models.getMediaModel();
        GUIModelController::appendNamedDevice(media, camera);
        for (const auto &mosaic : mosaics)
            GUIModelController::appendMosaic(media, mosaic);
        for (const auto &cycle : cycles)
            GUIModelController::appendCycle(media, cycle);
        for (const auto &group : groups)
            GUIModelController::appendWindowGroup(media, group);
        for (const auto &map : maps)
            GUIModelController::appendMapImage(media, map);
        // The dialog is built when the models are already filled, and the controller after it,
        // because it works on a plain pointer to the dialog.
        dialog = std::make_unique<QConfigDialog>();
        controller = std::make_unique<QConfigDialogController>(dialog.get(), nullptr, &models);
        // Makes the first row current on each of the four pages, so that they have an entry on
        // display while the deletion runs.
        for (QTreeView *list : {dialog->mosaicsPage()->listView(), dialog->cyclesPage()->listView(),
                                dialog->windowGroupsPage()->listView(), dialog->mapsImagePage()->listView()})
            list->setCurrentIndex(list->model()->index(0, 0));
        // Delivers what the set-up has queued, so that it does not run later inside a measured
        // deletion.
        QCoreApplication::sendPostedEvents();
        ready = true;
    }
    // Takes the site down from the outside in: the controller before the dialog it points to, then
    // the models, the containers' members, the streams and the lists, and the database and device
    // registry last.
    ~Site()
    {
        controller.reset();
        dialog.reset();
        models.clear();
        for (const auto &map : maps)
            map->clearItems();
        for (const auto &group : groups)
            group->clearItems();
        for (const auto &cycle : cycles)
            cycle->clearItems();
        for (const auto &mosaic : mosaics)
            mosaic->clearItems();
        server->clearStreams();
        camera->clearStreams();
        devices->clear();
        // The program-wide list and the model controller would otherwise keep this site's devices
        // when the next benchmark run builds a site of its own.
        setNamedDeviceList({});
        if (ModelController *model = ModelController::instance())
            model->setDevices({});
        database.dispose();
        DatabaseInstance::destroyLocalManager();
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
    }

    // The stored site again: the server's rows, every container's members in
    // memory and in the database, the pictures, the server in the list and the tree.
    bool restore()
    {
        // Clearing first matters because members can still be there, as after the baseline, which
        // touches only the database. The kept stream takes position 1 and the server's streams 2
        // to 5.
        for (int i = 0; i < Mosaics; ++i) {
            mosaics[i]->clearItems();
            mosaics[i]->addStream(1, kept);
            for (int k = 0; k < Uses; ++k)
                mosaics[i]->addStream(int16_t(k + 2), use(i, k));
        }
        for (int i = 0; i < Cycles; ++i) {
            cycles[i]->clearItems();
            cycles[i]->addItem(CycleStreamDeviceItem(1, kept));
            for (int k = 0; k < Uses; ++k)
                cycles[i]->addItem(CycleStreamDeviceItem(int16_t(k + 2), use(i, k)));
        }
        for (int i = 0; i < Groups; ++i) {
            groups[i]->clearItems();
            groups[i]->addItem(
                QSharedPointer<WindowGroupItem>::create(kept, int16_t(0), 0, 0, 320, 240, 0, int16_t(1)));
            for (int k = 0; k < Uses; ++k)
                groups[i]->addItem(
                    QSharedPointer<WindowGroupItem>::create(use(i, k), int16_t(0), 0, 0, 320, 240, 0, int16_t(k + 2)));
        }
        for (int i = 0; i < Maps; ++i) {
            maps[i]->clearItems();
            auto item = MapImageItem::create();
            item->setStream(kept);
            maps[i]->addItem(item);
            // Maps refer to the server in two ways, as a whole device and through single streams,
            // so each has six items: the kept stream, the server and four of its streams. Over all
            // containers that makes 1470 members, 1180 of them on the server.
            auto whole = MapImageItem::create();
            whole->setDevice(server);
            maps[i]->addItem(whole);
            for (int k = 0; k < Uses; ++k) {
                auto member = MapImageItem::create();
                member->setStream(use(i, k));
                maps[i]->addItem(member);
            }
        }

        // The rows are written in one transaction, which spares a commit per statement for more
        // than a thousand members.
        DatabaseInstance instance(QStringLiteral("bench_deletion_restore"));
        DatabaseController *db = instance.getController();
        if (!db->open() || !db->transaction())
            return false;
        // Whatever the last iteration left of the server goes first (its streams with it).
        bool ok = db->deleteDevice(server->getId()) && db->deleteDeviceProperties(server->getId()) &&
                  db->saveDevice(server, true);
        // Gives the device a stored property, so that deleting its properties has something to
        // remove.
        TkDevice::DeviceProperties properties;
        properties.setString("device.global.product.brand", "Recorder");
        ok = ok && db->saveDeviceProperties(server->getId(), properties);
        // Streams go in after their device and before the container members that refer to them.
        for (int i = 0; ok && i < Streams; ++i) {
            QSharedPointer<NamedStreamDevice> stream = server->getStreams()->at(i);
            ok = db->saveStream(server->getId(), stream, true);
        }
        for (int i = 0; ok && i < Mosaics; ++i)
            ok = db->saveMosaicItems(mosaics[i]);
        for (int i = 0; ok && i < Cycles; ++i)
            ok = db->saveCycleItems(cycles[i]);
        for (int i = 0; ok && i < Groups; ++i)
            ok = db->saveWindowGroupItems(groups[i]);
        for (int i = 0; ok && i < Maps; ++i)
            ok = db->saveMapImageItems(maps[i]);
        db->commit(ok);
        db->close();

        // Two paths per stream give the 128 files. Four bytes stand in for a picture, and a short
        // write counts as a failure of the restore.
        for (const QSharedPointer<NamedStreamDevice> &stream : *server->getStreams()) {
            for (const QString &path : {ApplicationController::getPictureOverviewBasePath(stream),
                                        ApplicationController::getOldPictureOverviewPath(stream)}) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile file(path);
                ok = ok && file.open(QIODevice::WriteOnly) && file.write("jpeg") == 4;
            }
        }
        // The baseline leaves the list and the tree alone, so from its second iteration on the
        // server is still in both; without these checks it would be added again each time.
        if (!devices->getById(server->getId()))
            devices->append(server);
        QStandardItemModel *media = models.getMediaModel();
        if (!serverRow().isValid())
            GUIModelController::appendNamedDevice(media, server);
        // Handles the events caused by the refill while the timer is still paused.
        QCoreApplication::sendPostedEvents();
        return ok;
    }

    // Searches the top-level rows for the item holding this very server object, compared by
    // pointer. Items of another type fail the cast and are passed over; an invalid index means the
    // server is not in the tree, which restore() uses as its test.
    QModelIndex serverRow()
    {
        QStandardItemModel *media = models.getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row) {
            auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row, 0));
            if (item && item->getNamedDevice() == server)
                return media->index(row, 0);
        }
        return {};
    }
};

void BM_RemoveServerWith64StreamsAndTheirUses(benchmark::State &state)
{
    Site site;
    if (!site.ready) {
        state.SkipWithError("the site could not be set up");
        return;
    }
    QConfigDevicesController &devices = site.controller->devicesController();
    for (auto _ : state) {
        state.PauseTiming();
        if (!site.restore()) {
            state.SkipWithError("the site could not be restored");
            // SkipWithError does not leave the loop body by itself; without the break the deletion
            // would run on a half-restored site.
            break;
        }
        // Looked up anew each time, because the row is removed and appended again between
        // iterations, and before the timer resumes, so that the search is not measured.
        const QModelIndex row = site.serverRow();
        state.ResumeTiming();
        QError error;
        // Either sign counts as failure, a false result or an error that was filled in, so a
        // partly failed deletion is not reported as a timing.
        if (!devices.deleteCurrentMediaItem(row, &error) || error.hasError()) {
            const std::string why = "the deletion failed: " + error.message().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    // Top-level rows left after the last iteration, shown with the result so that a server row
    // that stayed behind is noticeable.
    state.counters["rows"] = double(site.models.getMediaModel()->rowCount());
}
BENCHMARK(BM_RemoveServerWith64StreamsAndTheirUses)->Unit(benchmark::kMillisecond);

// Uses the same full site and the same restore, so the tables have the same contents as for the
// complete deletion and the difference in time is the work around the statements.
void BM_DeviceStatementsAloneBaseline(benchmark::State &state)
{
    Site site;
    if (!site.ready) {
        state.SkipWithError("the site could not be set up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!site.restore()) {
            state.SkipWithError("the site could not be restored");
            break;
        }
        state.ResumeTiming();
        // Created after the timer resumes, so opening and closing the database are part of the
        // baseline.
        DatabaseInstance instance(QStringLiteral("bench_deletion_baseline"));
        DatabaseController *db = instance.getController();
        bool ok = db->open() && db->transaction();
        if (ok) {
            ok = db->deleteDevice(site.server->getId()) && db->deleteDeviceProperties(site.server->getId());
            // commit stands first so that it runs even when a statement has failed and the
            // transaction gets ended; the other way round, a false ok would skip the call.
            ok = db->commit(ok) && ok;
            db->close();
        }
        if (!ok) {
            state.SkipWithError("the statements failed");
            break;
        }
    }
}
BENCHMARK(BM_DeviceStatementsAloneBaseline)->Unit(benchmark::kMillisecond);

} // namespace

// The site creates widgets, which need a QApplication and not just a core application.
int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
