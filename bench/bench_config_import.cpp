// The configuration import's database leg on a large configuration (500
// devices of 16 streams, 200 mosaics of 16 cells, 50 cycles, 20 window groups,
// 20 maps of 50 items, 200 hot keys, 5 services): the seven kinds emptied and
// every object stored under its own id in one transaction, through the general
// page controller's store; against raw prepared DELETEs and INSERTs of the
// same rows in one transaction; and the store without a transaction, each
// statement committed on its own (one run: it is slow by nature).

#include "BenchConfiguration.h"
#include "BenchMain.h"

#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigGeneralController.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "support/QStringCipher.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace
{

// Measures three ways of replacing a whole stored configuration, all against one data set. A
// single Site, built on the first call of site(), holds the database folder and the configuration
// objects, and each benchmark fetches it before its timing loop and gives up when it is not ready.
// Two of the benchmarks pass those objects to the same store function, one inside a transaction
// and one without. The raw one takes only the database file from the Site, works on a copy and
// makes up its own rows from the size constants below. Those constants therefore drive both sides,
// and a change to one changes both workloads.
constexpr int Devices = 500;
constexpr int StreamsPerDevice = 16;
constexpr int Mosaics = 200;
constexpr int CellsPerMosaic = 16;
constexpr int Cycles = 50;
constexpr int EntriesPerCycle = 10;
constexpr int Groups = 20;
constexpr int WindowsPerGroup = 8;
constexpr int Maps = 20;
constexpr int ItemsPerMap = 50;
constexpr int Actions = 200;
constexpr int Services = 5;
// 500 * 16 = 8000. Stream ids run through all devices, so this is the modulus that keeps a
// computed stream id within 1 to 8000.
constexpr int Streams = Devices * StreamsPerDevice;

// The members are destroyed in reverse order, so the temporary folder goes after the database
// application that keeps its file there.
struct Site {
    QTemporaryDir folder;
    DatabaseApplication database;
    QConfigGeneralController::ImportedConfiguration configuration;
    bool ready = false;

    // The device classes are registered before the factory is initialized, and both come before
    // build() creates devices. A failed database init returns early with ready still false, which
    // the benchmarks turn into a skip message.
    Site()
    {
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        database.setDataDirectory(QDir(folder.path()));
        if (!database.init())
            return;
        build();
        ready = true;
    }
    // Containers are emptied before what they point to: maps, groups and cycles first, then the
    // mosaics they show, and the devices that own the streams last. The database, the factory and
    // the class registry then follow in the reverse of the constructor's order.
    ~Site()
    {
        configuration.mapImages->clearAll();
        configuration.windowGroups->clearAll();
        configuration.cycles->clearAll();
        configuration.mosaics->clearAll();
        configuration.services->clearAll();
        configuration.devices->clearAll();
        database.dispose();
        DatabaseInstance::destroyLocalManager();
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
    }

    // The order of the blocks matters: mosaics and maps look their streams up in the devices, and
    // cycles and groups take their entries from the mosaic list. Ids are the loop index plus 1, so
    // they start at 1, while the names count from 0: the mosaic with id 1 is "mosaic 0".
    void build()
    {
        configuration.preferences = Preferences::create();
        configuration.services = ServiceInfosList::create();
        for (int s = 0; s < Services; ++s) {
            auto service = ServiceInfos::create();
            service->setId(uint32_t(s + 1));
            service->setCategory(1);
            service->setHostname(QStringLiteral("directory%1.local").arg(s));
            service->setAuthUser(QStringLiteral("admin"));
            service->setAuthPassword(QStringLiteral("secret"));
            configuration.services->append(service);
        }
        const QSharedPointer<NamedDeviceList> devices = TvBench::generatedDevices(Devices, StreamsPerDevice);
        configuration.devices = devices;
        auto mosaics = MosaicMediaList::create();
        for (int m = 0; m < Mosaics; ++m) {
            auto mosaic = MosaicMedia::create();
            mosaic->setId(uint32_t(m + 1));
            mosaic->setName(QStringLiteral("mosaic %1").arg(m));
            mosaic->setPatternId(4001);
            // Each mosaic takes the next 16 stream ids: m = 2 and c = 3 give 1 + 35 % 8000 = 36.
            // The last cell of the last mosaic gives 3200, so at these sizes the modulus does not
            // wrap and no stream is in two mosaics.
            for (int c = 0; c < CellsPerMosaic; ++c)
                mosaic->addStream(int16_t(c + 1),
                                  devices->getStreamById(uint32_t(1 + (m * CellsPerMosaic + c) % Streams)));
            mosaics->append(mosaic);
        }
        configuration.mosaics = mosaics;
        auto cycles = CycleStreamDeviceList::create();
        for (int c = 0; c < Cycles; ++c) {
            auto cycle = CycleStreamDevice::create();
            cycle->setId(uint32_t(c + 1));
            cycle->setName(QStringLiteral("cycle %1").arg(c));
            // Cycle c takes ten consecutive mosaics from index c on, so neighbouring cycles share
            // nine of them: cycle 49 holds indexes 49 to 58. The modulus keeps the index inside
            // the list should the sizes change.
            for (int e = 0; e < EntriesPerCycle; ++e)
                cycle->addItem(CycleStreamDeviceItem(int16_t(e + 1), mosaics->at((c + e) % Mosaics)));
            cycles->append(cycle);
        }
        configuration.cycles = cycles;
        auto groups = WindowGroupList::create();
        for (int g = 0; g < Groups; ++g) {
            auto group = WindowGroup::create();
            group->setId(uint32_t(g + 1));
            group->setName(QStringLiteral("group %1").arg(g));
            // Every group shows the same first eight mosaics, each window 10 further right and
            // down than the one before, up to 70. Here w is a list index without a modulus, so
            // WindowsPerGroup must not exceed Mosaics.
            for (int w = 0; w < WindowsPerGroup; ++w)
                group->addItem(QSharedPointer<WindowGroupItem>(
                    new WindowGroupItem(mosaics->at(w), 0, w * 10, w * 10, 640, 480, w + 1, int16_t(w + 1))));
            groups->append(group);
        }
        configuration.windowGroups = groups;
        auto actions = QSharedPointer<DeviceActionList>::create();
        for (int a = 0; a < Actions; ++a) {
            auto action = DeviceAction::create();
            action->setId(a + 1);
            action->setEventType(DeviceAction::EventTypeTrigger);
            // The key repeats after twelve actions: a = 0 and a = 12 both give Ctrl+F1. What tells
            // the actions apart is the id and the custom identifier, which are different for each
            // a.
            action->setEventId(QStringLiteral("Ctrl+F%1").arg(a % 12 + 1));
            action->setCustomIdentifier(QStringLiteral("hk-%1").arg(a));
            action->setActionType(DeviceAction::ActionPlayMosaic);
            // With as many actions as mosaics, each action names a different mosaic id from 1 to
            // 200. More actions would wrap round to existing mosaics.
            action->setActionId(a % Mosaics + 1);
            actions->append(action);
        }
        configuration.deviceActions = actions;
        auto maps = MapImageList::create();
        for (int m = 0; m < Maps; ++m) {
            auto map = MapImage::create();
            map->setId(uint32_t(m + 1));
            map->setName(QStringLiteral("map %1").arg(m));
            for (int i = 0; i < ItemsPerMap; ++i) {
                // Item ids run on through all the maps, so no two maps share one: the first item
                // of the second map is 1 * 50 + 0 + 1 = 51, and the last of all is 1000.
                auto item = MapImageItem::create(m * ItemsPerMap + i + 1);
                item->setStream(devices->getStreamById(uint32_t(1 + (m * ItemsPerMap + i) % Streams)));
                item->setPosition(10 + i, 20 + i);
                map->addItem(item);
            }
            maps->append(map);
        }
        configuration.mapImages = maps;
    }
};

// A function static is built on first use and then kept until the process ends. The library may
// call a benchmark function several times to settle its iteration count, and the configuration is
// not generated again for that; the first build also falls outside the timed loop.
Site &site()
{
    static Site s;
    return s;
}

// Each iteration empties and refills the same tables with the same objects, so a later iteration
// finds as many rows to delete as the one before stored.
void BM_ImportDatabaseLegInOneTransaction(benchmark::State &state)
{
    Site &s = site();
    if (!s.ready) {
        state.SkipWithError("the site could not be set up");
        return;
    }
    for (auto _ : state) {
        // The instance, its controller and the opening of the database are made anew inside the
        // loop, so their cost is part of the measured time.
        DatabaseInstance instance(QStringLiteral("bench_config_import"));
        DatabaseController *db = instance.getLocalController();
        QString error;
        const QSharedPointer<MapImageList> kept = MapImageList::create();
        // The chain stops at the first step that fails. Only the store is given the error text, so
        // a failed open or a failed start of the transaction leaves the skip message empty after
        // its colon.
        const bool stored =
            db->open() && db->transaction() &&
            QConfigGeneralController::storeImportedConfiguration(*db, s.configuration, kept, {}, &error);
        // commit() is called first and gets the outcome of the store, so it runs after a failed
        // store too and before the database is closed. The result counts as committed only if both
        // succeeded.
        const bool committed = db->commit(stored) && stored;
        db->close();
        if (!committed) {
            // SkipWithError does not leave a range-based loop by itself, hence the break after it.
            state.SkipWithError(("the import failed: " + error.toStdString()).c_str());
            break;
        }
    }
}
BENCHMARK(BM_ImportDatabaseLegInOneTransaction)->Unit(benchmark::kMillisecond);

// The same rows with prepared statements of one's own, in one transaction;
// the passwords ciphered as the database stores them (most of the time of both).
void BM_RawPreparedInsertsBaseline(benchmark::State &state)
{
    Site &s = site();
    if (!s.ready) {
        state.SkipWithError("the site could not be set up");
        return;
    }
    const QString connection = QStringLiteral("bench_raw_import");
    {
        // This folder is declared before the database handle and so outlives it: the file is
        // closed by the time the folder is removed. Working on a copy gives the same schema and
        // leaves the Site's own file untouched.
        QTemporaryDir folder;
        QFile::copy(QDir(s.folder.path()).filePath(QStringLiteral("db.sqlite")),
                    folder.filePath(QStringLiteral("raw.sqlite")));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(folder.filePath(QStringLiteral("raw.sqlite")));
        db.open();
        // Hands the query to the caller, who must drop it before the connection is removed. It is
        // called inside the timed loop, so each iteration pays once for preparing each statement
        // and then reuses it for all its rows.
        const auto prepared = [&db](const char *statement) {
            auto query = std::make_unique<QSqlQuery>(db);
            query->prepare(QLatin1String(statement));
            return query;
        };
        // Values are bound by position from 0, so their order in the braces must follow the
        // question marks of the statement. Each call overwrites the values of the previous row.
        const auto run = [](QSqlQuery &query, std::initializer_list<QVariant> values) {
            int index = 0;
            for (const QVariant &value : values)
                query.bindValue(index++, value);
            return query.exec();
        };
        for (auto _ : state) {
            bool ok = db.transaction();
            // Groups, cycles and mosaics go before the streams and devices they refer to.
            // map_image is not in the list, because its rows are deleted by id right before each
            // map is inserted. After a failure, or if no transaction could be started, ok keeps
            // the remaining statements from running.
            for (const char *table :
                 {"window_group", "cycle", "mosaic", "device_stream", "device", "service", "device_action"})
                ok = ok && QSqlQuery(db).exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            auto service = prepared("INSERT INTO service (id, category_id, hostname, hostport, authuser, authpassword) "
                                    "VALUES (?, ?, ?, ?, ?, ?)");
            auto device = prepared("INSERT INTO device (id, name, category_id, product_id, access_hostname, "
                                   "access_port, access_username, access_password) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            auto stream = prepared("INSERT INTO device_stream (id, device_id, name, type, stream_framerate, "
                                   "stream_framerate_period, stream_channelid, stream_requesturi) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            auto mosaic = prepared("INSERT INTO mosaic (id, name, mosaic_pattern_id) VALUES (?, ?, ?)");
            auto cell = prepared("INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (?, ?, ?, ?)");
            auto cycle = prepared("INSERT INTO cycle (id, name, delay) VALUES (?, ?, ?)");
            auto entry = prepared("INSERT INTO cycle_item (cycle_id, item_type, item_id, `rank`) VALUES (?, ?, ?, ?)");
            auto group = prepared("INSERT INTO window_group (id, name) VALUES (?, ?)");
            auto window = prepared("INSERT INTO window_group_item (window_group_id, item_type, item_id, posX, posY, "
                                   "width, height, screen, `rank`) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            auto action = prepared("INSERT INTO device_action (id, custom_identifier, device_id, event_type, event_id, "
                                   "action_type, action_id) VALUES (?, ?, ?, ?, ?, ?, ?)");
            auto mapDelete = prepared("DELETE FROM map_image WHERE id=?");
            auto map = prepared("INSERT INTO map_image (id, name, type) VALUES (?, ?, ?)");
            auto mapItem = prepared("INSERT INTO map_image_item (id, item_type, item_id, pos_x, pos_y, direction, "
                                    "radius, angle, map_image_id, pos_mode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // One iteration ciphers 505 passwords, 5 for services and 500 for devices. The text is
            // the same each time, but it is ciphered again for each row, since that work has to be
            // in the time being compared.
            QStringCipher cipher(DatabaseController::storedPasswordKey());
            for (int i = 1; ok && i <= Services; ++i)
                ok = run(*service, {i, 1, QStringLiteral("directory.local"), 80, QStringLiteral("admin"),
                                    cipher.encryptToString(QStringLiteral("secret"))});
            // Counts on through all devices and is not reset per device: device 1 gets streams 1
            // to 16, device 2 starts at 17, and the last stream is 8000.
            int streamId = 1;
            for (int d = 1; ok && d <= Devices; ++d) {
                ok = run(*device, {d, QStringLiteral("device %1").arg(d), 3, 0, QStringLiteral("camera.local"), 80,
                                   QStringLiteral("admin"), cipher.encryptToString(QStringLiteral("secret"))});
                for (int k = 1; ok && k <= StreamsPerDevice; ++k, ++streamId)
                    ok = run(*stream,
                             {streamId, d, QStringLiteral("stream %1").arg(k), 1, 25, 2, k, QStringLiteral("/live")});
            }
            for (int m = 1; ok && m <= Mosaics; ++m) {
                ok = run(*mosaic, {m, QStringLiteral("mosaic %1").arg(m), 4001});
                // Since m and c count from 1 here, the first cell of mosaic 1 points to stream (16
                // + 1) % 8000 + 1 = 18, not 1 as in build(). The number of rows is the same, 3200,
                // and so is the spread over distinct streams.
                for (int c = 1; ok && c <= CellsPerMosaic; ++c)
                    ok = run(*cell, {m, 1, (m * CellsPerMosaic + c) % Streams + 1, c});
            }
            for (int c = 1; ok && c <= Cycles; ++c) {
                ok = run(*cycle, {c, QStringLiteral("cycle %1").arg(c), 10});
                // Item type 2 goes with mosaic ids here, as type 1 goes with stream ids in the
                // cells above. Cycle 50 ends at mosaic (50 + 10) % 200 + 1 = 61.
                for (int e = 1; ok && e <= EntriesPerCycle; ++e)
                    ok = run(*entry, {c, 2, (c + e) % Mosaics + 1, e});
            }
            for (int g = 1; ok && g <= Groups; ++g) {
                ok = run(*group, {g, QStringLiteral("group %1").arg(g)});
                for (int w = 1; ok && w <= WindowsPerGroup; ++w)
                    ok = run(*window, {g, 2, w, w * 10, w * 10, 640, 480, 0, w});
            }
            for (int a = 1; ok && a <= Actions; ++a)
                ok = run(*action,
                         {a, QStringLiteral("hk-%1").arg(a), -1, 2, QStringLiteral("Ctrl+F1"), 1, a % Mosaics + 1});
            // The old map must be gone before its id is inserted again, and a failed delete keeps
            // the insert from running. For m = 2 and i = 1 the item id is 51 and its stream is 52.
            for (int m = 1; ok && m <= Maps; ++m) {
                ok = run(*mapDelete, {m}) && run(*map, {m, QStringLiteral("map %1").arg(m), 0});
                for (int i = 1; ok && i <= ItemsPerMap; ++i)
                    ok = run(*mapItem, {(m - 1) * ItemsPerMap + i, 1, ((m - 1) * ItemsPerMap + i) % Streams + 1,
                                        10.0 + i, 20.0 + i, 0.0, 0.0, 0.0, m, 1});
            }
            // The comma expression rolls back and then yields false, so both outcomes end the
            // transaction before the database is closed.
            const bool committed = ok ? db.commit() : (db.rollback(), false);
            if (!committed) {
                state.SkipWithError("the raw inserts failed");
                break;
            }
        }
        db.close();
    }
    // Qt wants no database handle or query of a connection left when it is removed. The block
    // above exists for that: the handle, and with it the lambda that refers to it, are gone here.
    QSqlDatabase::removeDatabase(connection);
}
BENCHMARK(BM_RawPreparedInsertsBaseline)->Unit(benchmark::kMillisecond);

// Every statement committed on its own, as a store without a transaction does.
void BM_ImportDatabaseLegStatementByStatement(benchmark::State &state)
{
    Site &s = site();
    if (!s.ready) {
        state.SkipWithError("the site could not be set up");
        return;
    }
    for (auto _ : state) {
        DatabaseInstance instance(QStringLiteral("bench_config_import_autocommit"));
        DatabaseController *db = instance.getLocalController();
        QString error;
        const QSharedPointer<MapImageList> kept = MapImageList::create();
        const bool stored =
            db->open() && QConfigGeneralController::storeImportedConfiguration(*db, s.configuration, kept, {}, &error);
        db->close();
        if (!stored) {
            state.SkipWithError(("the import failed: " + error.toStdString()).c_str());
            break;
        }
    }
}
// The fixed count replaces the library's own search for an iteration count, which would repeat the
// run until enough time had passed.
BENCHMARK(BM_ImportDatabaseLegStatementByStatement)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
