// The start-up load of a generated configuration against a plain read of the
// same rows into QVariants, and the save of one device with its properties and
// streams against raw prepared statements of the same rows (with and without
// a transaction).
#include "BenchMain.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseController.h"
#include "database/DatabaseManager.h"
#include "devices/io/GenericStream.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Fills one temporary database with generated rows and times loading and saving against plain SQL
// on the same connection. database() builds it on the first call, and all five benchmarks share it
// from then on. The load and its baseline only read. The three saves write device 1, whose ids,
// property keys and stream ids repeat what generate() stored, so they meet rows that exist. The
// formulas in generate() and the contents of SavedDevice must therefore stay in step.
constexpr int kDevices = 200;
constexpr int kPropertiesPerDevice = 300;
constexpr int kStreamsPerDevice = 8;
constexpr int kMosaics = 100;
constexpr int kCellsPerMosaic = 16;
constexpr int kCycles = 50;
constexpr int kEntriesPerCycle = 10;
constexpr int kGroups = 20;
constexpr int kWindowsPerGroup = 6;
constexpr int kMaps = 20;
constexpr int kItemsPerMap = 30;
constexpr int kExports = 100;
constexpr int kActions = 200;
constexpr int kServices = 5;
// Generic stream devices need no factory registration.
constexpr int kCategory = 3;

// A message handler is a plain function pointer and cannot carry data, so the handler it replaces
// is kept in a global. It is null until main's set-up lambda has run.
QtMessageHandler g_previous = nullptr;

// The comparison is by enum value, where debug is 0 and info is 4, above warning, critical and
// fatal. So it is the debug messages that are dropped, and their output does not disturb the
// timings or the report.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type >= QtWarningMsg && g_previous)
        g_previous(type, context, text);
}

// Prepares the statement anew on each call and binds nothing. It mostly writes set-up rows outside
// any timing, but the raw save also uses it for its DELETE, where its cost is measured.
void run(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    query.exec(statement);
}

// The order of the members matters. path is computed from dir, so dir comes first, and since
// destruction runs backwards the connection and the manager are gone before the folder is removed.
struct Database {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("db.sqlite"));
    DatabaseManager manager;
    std::unique_ptr<DatabaseConnection> connection;
    std::unique_ptr<DatabaseController> controller;

    // The manager must be initialized with the driver, the schema script and the file path before
    // it can create the working connection, which has a name different from the one used for the
    // set-up. The unique_ptr takes ownership of the raw pointer, and the connection has to be open
    // before generate() uses it.
    Database()
    {
        DatabaseManagerInitParams params;
        params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
        params.connectionName = QStringLiteral("qt_bench_init");
        params.scriptPath = QLatin1String(DatabaseConstants::SchemaScriptPath);
        params.connectionParams.databaseName = path;
        manager.init(params);
        connection.reset(manager.createConnection(QStringLiteral("qt_bench_configuration")));
        connection->open();
        controller = std::make_unique<DatabaseController>(connection.get());
        generate();
    }
    // The controller was built on a raw pointer to the connection, so it goes first, while the
    // connection still exists.
    ~Database()
    {
        controller.reset();
        connection->close();
    }

    // Writes all rows in one transaction, because the 60,000 property rows alone would otherwise
    // each be a commit of their own. Ids start at 1 without gaps, and each reference is computed
    // as a value modulo the count plus 1, so it stays within the rows generated.
    void generate()
    {
        QSqlDatabase &db = *connection->getDatabase();
        db.transaction();
        // Empties the table first, so that afterwards it holds just the kActions rows written
        // below.
        run(db, QStringLiteral("DELETE FROM device_action"));
        // These three are prepared once and reused for all rows. After each exec(), addBindValue()
        // starts again at the first question mark, so the values must be added in the order of the
        // columns.
        QSqlQuery device(db), property(db), stream(db);
        device.prepare(QStringLiteral("INSERT INTO device (id, name, category_id, product_id, access_hostname, "
                                      "access_protocol, access_port, service_id) VALUES (?, ?, ?, 0, '10.0.0.1', "
                                      "'http', 80, ?)"));
        property.prepare(QStringLiteral("INSERT INTO device_properties (device_id, `key`, value) VALUES (?, ?, ?)"));
        stream.prepare(
            QStringLiteral("INSERT INTO device_stream (id, device_id, name, type, stream_framerate, "
                           "stream_framerate_period, stream_codec, stream_channelid) VALUES (?, ?, ?, 1, 25, "
                           "2, 's2-4', ?)"));
        for (int d = 1; d <= kDevices; ++d) {
            device.addBindValue(d);
            device.addBindValue(QStringLiteral("device %1").arg(d));
            device.addBindValue(kCategory);
            device.addBindValue(d % kServices + 1);
            device.exec();
            for (int p = 0; p < kPropertiesPerDevice; ++p) {
                property.addBindValue(d);
                property.addBindValue(QStringLiteral("device.bench.key%1").arg(p));
                property.addBindValue(QStringLiteral("value %1").arg(p));
                property.exec();
            }
            for (int s = 0; s < kStreamsPerDevice; ++s) {
                // Numbers the streams through all devices: device 1 has 1 to 8, device 2 starts at
                // (2 - 1) * 8 + 0 + 1 = 9, and the last is 1600. The references below count on
                // this range having no gaps.
                stream.addBindValue((d - 1) * kStreamsPerDevice + s + 1);
                stream.addBindValue(d);
                stream.addBindValue(QStringLiteral("stream %1").arg(s));
                stream.addBindValue(s);
                stream.exec();
            }
        }
        const int streams = kDevices * kStreamsPerDevice;
        for (int m = 1; m <= kMosaics; ++m) {
            // arg() replaces every %1 in the text, so one call fills in both the id and the name.
            run(db, QStringLiteral("INSERT INTO mosaic (id, name) VALUES (%1, 'mosaic %1')").arg(m));
            // 100 mosaics of 16 cells make 1600, just the number of streams, so each stream is in
            // one cell. Mosaic 1 starts at 16 % 1600 + 1 = 17, and mosaic 100 wraps round to
            // streams 1 to 16.
            for (int c = 0; c < kCellsPerMosaic; ++c)
                run(db, QStringLiteral("INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (%1, 1, "
                                       "%2, %3)")
                            .arg(m)
                            .arg((m * kCellsPerMosaic + c) % streams + 1)
                            .arg(c + 1));
        }
        for (int y = 1; y <= kCycles; ++y) {
            run(db, QStringLiteral("INSERT INTO cycle (id, name, delay) VALUES (%1, 'cycle %1', 5)").arg(y));
            // Even entries are streams with item type 1, odd ones are mosaics with type 2, so each
            // cycle exercises both look-ups. For y = 3, entry 1 is mosaic (3 + 1) % 100 + 1 = 5
            // and entry 2 is stream (21 + 2) % 1600 + 1 = 24.
            for (int e = 0; e < kEntriesPerCycle; ++e)
                run(db, QStringLiteral("INSERT INTO cycle_item (cycle_id, item_type, item_id, `rank`) VALUES (%1, %2, "
                                       "%3, %4)")
                            .arg(y)
                            .arg(e % 2 + 1)
                            .arg(e % 2 ? (y + e) % kMosaics + 1 : (y * 7 + e) % streams + 1)
                            .arg(e + 1));
        }
        for (int g = 1; g <= kGroups; ++g) {
            run(db, QStringLiteral("INSERT INTO window_group (id, name) VALUES (%1, 'group %1')").arg(g));
            // Group g shows six consecutive mosaics from g + 1 on: group 1 has 2 to 7 and group 20
            // has 21 to 26. Neighbouring groups share five.
            for (int w = 0; w < kWindowsPerGroup; ++w)
                run(db,
                    QStringLiteral("INSERT INTO window_group_item (window_group_id, item_type, item_id, posX, posY, "
                                   "width, height, screen, `rank`) VALUES (%1, 2, %2, 0, 0, 640, 480, 0, %3)")
                        .arg(g)
                        .arg((g + w) % kMosaics + 1)
                        .arg(w + 1));
        }
        for (int m = 1; m <= kMaps; ++m) {
            run(db, QStringLiteral("INSERT INTO map_image (id, name, type) VALUES (%1, 'map %1', 0)").arg(m));
            // No id is given here, so the database assigns it. Map 1 starts at stream 30 % 1600 +
            // 1 = 31, and the last item of map 20 is stream 630.
            for (int i = 0; i < kItemsPerMap; ++i)
                run(db, QStringLiteral("INSERT INTO map_image_item (item_type, item_id, pos_x, pos_y, map_image_id) "
                                       "VALUES (1, %1, 0.5, 0.5, %2)")
                            .arg((m * kItemsPerMap + i) % streams + 1)
                            .arg(m));
        }
        // The device and the stream have to match: e = 1 gives device 2 and stream 1 * 8 + 1 = 9,
        // which is the first stream of device 2.
        for (int e = 1; e <= kExports; ++e)
            run(db, QStringLiteral("INSERT INTO recording_export (extraction_dateadded, extraction_begin_sec, "
                                   "extraction_end_sec, extraction_status, extraction_filesize, extraction_remote_id, "
                                   "extraction_remote_stream_id, extraction_remote_stream_name, download_status, "
                                   "device_id, device_stream_id) VALUES (%1, 1, 2, 3, 10, %1, 1, 'x', 3, %2, %3)")
                        .arg(e)
                        .arg(e % kDevices + 1)
                        .arg((e % kDevices) * kStreamsPerDevice + 1));
        // With as many actions as devices, each device gets one: action 1 belongs to device 2, and
        // action 200 wraps round to device 1.
        for (int a = 1; a <= kActions; ++a)
            run(db,
                QStringLiteral("INSERT INTO device_action (device_id, event_type, event_id, action_type, action_id) "
                               "VALUES (%1, 3, 'button.%2', 4, %2)")
                    .arg(a % kDevices + 1)
                    .arg(a));
        for (int s = 1; s <= kServices; ++s)
            run(db,
                QStringLiteral("INSERT INTO service (id, category_id, hostname, hostport) VALUES (%1, 1, 'h%1', 80)")
                    .arg(s));
        db.commit();
    }
};

// The first benchmark to call this pays for the generation, before its timing loop starts.
// Repeated calls of a benchmark function get the same database back.
Database &database()
{
    static Database db;
    return db;
}

// The lists are created inside the loop, so each iteration loads into empty ones and their
// creation is part of the time.
void BM_StartupLoad(benchmark::State &state)
{
    DatabaseController &c = *database().controller;
    for (auto _ : state) {
        auto devices = NamedDeviceList::create();
        auto programs = NamedProgramDeviceList::create();
        auto maps = MapImageList::create();
        auto mosaics = MosaicMediaList::create();
        auto exports = RecordingExportList::create();
        auto waiting = RecordingExportList::create();
        auto cycles = CycleStreamDeviceList::create();
        auto groups = WindowGroupList::create();
        auto services = ServiceInfosList::create();
        auto actions = DeviceActionList::create();
        // The order follows what each call is given: devices come before everything that refers to
        // them, and mosaics, cycles, groups and maps are loaded before their items. Map items come
        // late because they also need the mosaics. The first failure stops the chain.
        const bool ok =
            c.loadDevices(devices) && c.loadDeviceProperties(devices) && c.loadStreams(devices, true) &&
            c.loadPrograms(devices, programs) && c.loadMapImages(maps) && c.loadMosaics(mosaics) &&
            c.loadMosaicItems(devices, maps, programs, mosaics) && c.loadRecordingExports(devices, exports, waiting) &&
            c.loadCycles(cycles) && c.loadCycleItems(devices, mosaics, cycles) && c.loadWindowGroups(groups) &&
            c.loadWindowGroupItems(devices, mosaics, cycles, maps, groups) && c.loadServices(devices, services) &&
            c.loadMapImageItems(devices, mosaics, maps) && c.loadDeviceActions(actions);
        if (!ok)
            state.SkipWithError("load failed");
        // Taking the objects apart is not part of a start-up, so the clock is stopped for it. The
        // containers let go of their items and the services of their devices before the device
        // list is cleared. The emptied lists themselves are destroyed at the end of the loop body,
        // after timing has resumed.
        state.PauseTiming();
        for (auto &m : *mosaics)
            m->clearItems();
        for (auto &y : *cycles)
            y->setItems({});
        for (auto &g : *groups)
            g->getItems().clear();
        for (auto &m : *maps)
            m->setItems(MapImageItemList());
        for (auto &s : *services)
            s->clearDevices();
        devices->clearAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRowBaseline(benchmark::State &state)
{
    QSqlDatabase &db = *database().connection->getDatabase();
    // These fifteen tables correspond to the fifteen load calls of BM_StartupLoad. A table added
    // to one belongs in the other too, or the two times no longer cover the same rows.
    // device_program is read although generate() puts nothing in it.
    const char *tables[] = {"device",       "device_properties", "device_stream",    "device_program", "map_image",
                            "mosaic",       "mosaic_item",       "recording_export", "cycle",          "cycle_item",
                            "window_group", "window_group_item", "service",          "map_image_item", "device_action"};
    for (auto _ : state) {
        qint64 values = 0;
        for (const char *table : tables) {
            QSqlQuery query(db);
            // Has to be set before exec(). The driver then need not keep the rows it has already
            // passed, which makes this a leaner read.
            query.setForwardOnly(true);
            query.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            // The column count is the same for the whole result, so it is taken once and not for
            // each row.
            const int columns = query.record().count();
            while (query.next()) {
                for (int i = 0; i < columns; ++i) {
                    const QVariant v = query.value(i);
                    // Looking at each value and adding to a sum that is handed to DoNotOptimize
                    // below keeps the reads from being optimized away.
                    values += v.isNull() ? 0 : 1;
                }
            }
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_ReadEveryRowBaseline)->Unit(benchmark::kMillisecond);

// One device with its properties and streams as the device page saves it.
struct SavedDevice {
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    // Kept beside the device because saving takes them separately, by device id.
    TkDevice::DeviceProperties properties;
    // Runs before the timing loop, so building the objects is not measured. Id 1 and stream ids 1
    // to 8 are those generate() gave the first device, and the property keys are the same 300.
    SavedDevice()
    {
        device->setId(1);
        device->setCategory(kCategory);
        device->setName(QStringLiteral("device 1"));
        device->setDevice(QSharedPointer<TkDevice::Device>(new TkDevice::GenericStream()));
        for (int p = 0; p < kPropertiesPerDevice; ++p)
            properties[TkCore::String(QStringLiteral("device.bench.key%1").arg(p).toUtf8().constData())] =
                TkCore::String(QStringLiteral("value %1").arg(p).toUtf8().constData());
        for (int s = 0; s < kStreamsPerDevice; ++s) {
            auto stream = NamedStreamDevice::create(device);
            stream->setId(uint32_t(s + 1));
            stream->setName(QStringLiteral("stream %1").arg(s));
            stream->setType(NamedStreamDevice::TypeVideo);
            // 25 frames a second and this codec are also what generate() and the raw save write
            // into the stream rows.
            stream->getDeviceContext()->setFrameRate(25, TkCore::Period::UnitSecond);
            stream->getDeviceContext()->setCodec("s2-4");
            device->addStream(stream);
        }
    }
    ~SavedDevice() { device->clearStreams(); }
    // Makes ten controller calls: one for the device, one for all its properties and eight for the
    // streams. After a failure the loop still runs to its end, but ok keeps it from saving further
    // streams.
    bool save(DatabaseController &c)
    {
        bool ok = c.saveDevice(device, false) && c.saveDeviceProperties(device->getId(), properties);
        for (auto stream : *device->getStreams())
            ok = ok && c.saveStream(device->getId(), stream, false);
        return ok;
    }
};

void BM_SaveDeviceInTransaction(benchmark::State &state)
{
    DatabaseController &c = *database().controller;
    SavedDevice saved;
    for (auto _ : state) {
        c.transaction();
        const bool ok = saved.save(c);
        // Called after a failed save as well, with the outcome as its argument, so that each
        // iteration ends the transaction it began.
        c.commit(ok);
        if (!ok)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDeviceInTransaction)->Unit(benchmark::kMillisecond);

// Makes the same calls on the same kind of object with no transaction opened around them. The gap
// to BM_SaveDeviceInTransaction is what the enclosing transaction changes.
void BM_SaveDeviceWithoutTransaction(benchmark::State &state)
{
    DatabaseController &c = *database().controller;
    SavedDevice saved;
    for (auto _ : state) {
        if (!saved.save(c))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDeviceWithoutTransaction)->Unit(benchmark::kMillisecond);

// One iteration runs 310 statements: the device update, the delete, 300 property inserts and eight
// stream updates. The three prepared queries are made inside the loop, so their preparation is
// measured each time.
void BM_SaveDeviceRawPrepared(benchmark::State &state)
{
    QSqlDatabase &db = *database().connection->getDatabase();
    for (auto _ : state) {
        db.transaction();
        QSqlQuery device(db);
        device.prepare(QStringLiteral("UPDATE device SET name=?, category_id=?, product_id=0 WHERE id=1"));
        device.addBindValue(QStringLiteral("device 1"));
        device.addBindValue(kCategory);
        device.exec();
        // Without this the inserts below would add 300 more rows for the device in each iteration,
        // or clash with the existing keys.
        run(db, QStringLiteral("DELETE FROM device_properties WHERE device_id=1"));
        QSqlQuery property(db);
        property.prepare(QStringLiteral("INSERT INTO device_properties (device_id, `key`, value) VALUES (1, ?, ?)"));
        for (int p = 0; p < kPropertiesPerDevice; ++p) {
            property.addBindValue(QStringLiteral("device.bench.key%1").arg(p));
            property.addBindValue(QStringLiteral("value %1").arg(p));
            property.exec();
        }
        QSqlQuery stream(db);
        stream.prepare(QStringLiteral("UPDATE device_stream SET device_id=1, name=?, type=1, stream_framerate=25, "
                                      "stream_framerate_period=2, stream_codec='s2-4' WHERE id=?"));
        // Streams are updated in place and not deleted and inserted again. The name is bound
        // before the id because that is the order of the question marks, and index s belongs to
        // stream id s + 1.
        for (int s = 0; s < kStreamsPerDevice; ++s) {
            stream.addBindValue(QStringLiteral("stream %1").arg(s));
            stream.addBindValue(s + 1);
            stream.exec();
        }
        db.commit();
    }
}
BENCHMARK(BM_SaveDeviceRawPrepared)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Installing the handler returns the one it replaces, which is stored at once. A message
    // arriving between the two finds g_previous still null, and quietHandler then drops it.
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv,
                                                    [] { g_previous = qInstallMessageHandler(&quietHandler); });
}
