// The overview path of 1000 streams whose resized copies exist, against
// QFileInfo::exists on the same paths; and the load of a configuration of
// 1000 devices with 4 streams each, 200 mosaics and 100 maps, against bare
// QSqlQuery reads of the same rows.
#include "BenchMain.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ConfigurationDirectory.h"
#include "app/paths/ProgramGlobals.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// Files and streams per iteration of the two path benchmarks; both report this many items so that
// their rates compare.
constexpr int kStreams = 1000;
constexpr int kDevices = 1000;
// Together with kDevices this gives 4,000 stream rows.
constexpr int kStreamsPerDevice = 4;
constexpr int kMosaics = 200;
constexpr int kMaps = 100;

// Drops debug messages, which Qt numbers 0, and prints everything numbered from QtWarningMsg up.
// Without it the logging of the measured code could flood the console and distort the times.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type >= QtWarningMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

// Builds the folder tree both path benchmarks read. The temporary folder is the first member and
// so is destroyed last, removing the files with it.
struct Overviews {
    QTemporaryDir dir;
    std::vector<QSharedPointer<NamedStreamDevice>> streams;
    QStringList paths;

    Overviews()
    {
        // Must come before getOverviewDirectory is asked below, so that the files are created
        // under the temporary folder.
        initApplicationDirectories(QDir(dir.path()));
        for (int i = 0; i < kStreams; ++i) {
            auto device = NamedDevice::create();
            // Four streams in a row share a device number: streams 1 to 4 belong to device 1,
            // stream 1000 to device 250.
            device->setId(uint32_t(i / 4 + 1));
            auto stream = NamedStreamDevice::create(device);
            stream->setId(uint32_t(i + 1));
            // The name must be the one the measured lookup expects for 160x120, or it would not
            // find the copy. For i = 5 it is devices/2/stream_6_160x120.jpg.
            const QString path = getOverviewDirectory().absoluteFilePath(
                QStringLiteral("devices/%1/stream_%2_160x120.jpg").arg(i / 4 + 1).arg(i + 1));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            // Four bytes are enough, as the files only have to exist. The file is closed at the
            // end of each round, when f goes out of scope.
            f.write("jpeg");
            streams.push_back(stream);
            paths.append(path);
        }
    }
};

void BM_OverviewPath(benchmark::State &state)
{
    Overviews o;
    for (auto _ : state) {
        // One iteration looks up all 1000 streams; the objects and files were made before the loop
        // and are not timed.
        for (const auto &stream : o.streams)
            benchmark::DoNotOptimize(ApplicationController::getPictureOverviewPath(stream, 160, 120));
    }
    state.SetItemsProcessed(state.iterations() * kStreams);
}
BENCHMARK(BM_OverviewPath)->Unit(benchmark::kMillisecond);

void BM_OverviewPathBaselineExists(benchmark::State &state)
{
    Overviews o;
    for (auto _ : state) {
        for (const QString &path : o.paths)
            benchmark::DoNotOptimize(QFileInfo::exists(path));
    }
    state.SetItemsProcessed(state.iterations() * kStreams);
}
BENCHMARK(BM_OverviewPathBaselineExists)->Unit(benchmark::kMillisecond);

// Fills a database in a temporary folder, once per benchmark and outside the timing. Both load
// benchmarks use it, so they read the same rows.
struct Configuration {
    QTemporaryDir dir;
    DatabaseApplication application;
    ConfigurationDirectory folder;

    Configuration()
    {
        // Device classes have to be registered before createDevice is called further down.
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        // The directories are set before init, so that the database is created in the temporary
        // folder and not among a user's own data.
        initApplicationDirectories(QDir(dir.path()));
        application.setDataDirectory(QDir(dir.path()));
        application.init();
        DatabaseInstance instance(QStringLiteral("bench_fill"));
        DatabaseController *c = instance.getLocalController();
        c->open();
        // One transaction holds all 5,300 saves. Committing each by itself would make SQLite sync
        // to disk every time and slow the setup greatly.
        c->transaction();
        QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
        for (int d = 0; d < kDevices; ++d) {
            auto device = NamedDevice::create();
            device->setId(uint32_t(d + 1));
            device->setCategory(ModelController::CategoryGenericStream);
            device->setName(QStringLiteral("Device %1").arg(d));
            device->setDevice(ModelController::createDevice(ModelController::CategoryGenericStream, 0));
            // The device is saved before its streams, which are stored under its number.
            c->saveDevice(device, true);
            for (int s = 0; s < kStreamsPerDevice; ++s) {
                auto stream = NamedStreamDevice::create(device);
                // Numbers run on across devices, so they stay unique: device index 2 with stream
                // index 1 gives 10, and the last is 4000. The channel below starts again at 1 for
                // each device.
                stream->setId(uint32_t(d * kStreamsPerDevice + s + 1));
                stream->setName(QStringLiteral("Stream %1").arg(s));
                stream->getDeviceContext()->setChannelId(TkCore::String::number(s + 1));
                c->saveStream(device->getId(), stream, true);
            }
            devices->append(device);
        }
        for (int m = 0; m < kMosaics; ++m) {
            auto mosaic = MosaicMedia::create();
            mosaic->setId(uint32_t(m + 1));
            mosaic->setName(QStringLiteral("Mosaic %1").arg(m));
            mosaic->setPatternId(2001);
            c->saveMosaic(mosaic, true);
        }
        for (int m = 0; m < kMaps; ++m) {
            auto map = MapImage::create();
            map->setId(uint32_t(m + 1));
            map->setName(QStringLiteral("Map %1").arg(m));
            c->saveMapImage(map, true);
        }
        c->commit(true);
        c->close();
        devices->clearAll();
    }
    // Takes things down from the loaded models to the devices, the application and finally the
    // database manager. The members, and with them the temporary folder, go only after this body
    // has ended, so the database file is still there during these calls.
    ~Configuration()
    {
        ApplicationController::releaseModels();
        ModelController::instance()->setDevices({});
        application.dispose();
        DatabaseInstance::destroyLocalManager();
    }
};

void BM_LoadModelsFromDatabase(benchmark::State &state)
{
    Configuration configuration;
    for (auto _ : state) {
        if (!ApplicationController::loadModelsFromDatabase(&configuration.folder))
            state.SkipWithError("load failed");
        // Releasing the models is kept out of the time, yet has to happen in each round so that
        // the next load starts from nothing.
        state.PauseTiming();
        ApplicationController::releaseModels();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadModelsFromDatabase)->Unit(benchmark::kMillisecond);

void BM_LoadModelsBaselineQueries(benchmark::State &state)
{
    Configuration configuration;
    // A connection with a name of its own, opened on the same database file, so that the default
    // connection and the application's own are left alone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_bare"));
    db.setDatabaseName(configuration.application.getDatabaseFilePath());
    db.open();
    // One statement for each table, read whole and without joins or conditions; this is the least
    // work that still fetches the rows.
    const char *const statements[] = {
        "SELECT * FROM preferences",   "SELECT * FROM device_action",
        "SELECT * FROM device",        "SELECT * FROM device_properties",
        "SELECT * FROM device_stream", "SELECT * FROM device_program",
        "SELECT * FROM map_image",     "SELECT * FROM mosaic",
        "SELECT * FROM mosaic_item",   "SELECT * FROM recording_export",
        "SELECT * FROM cycle",         "SELECT * FROM cycle_item",
        "SELECT * FROM window_group",  "SELECT * FROM window_group_item",
        "SELECT * FROM service",       "SELECT * FROM map_image_item",
    };
    for (auto _ : state) {
        for (const char *statement : statements) {
            QSqlQuery query(db);
            // Forward-only reading spares Qt from caching rows for going back, which keeps the
            // baseline lean.
            query.setForwardOnly(true);
            query.exec(QString::fromLatin1(statement));
            const int columns = query.record().count();
            while (query.next()) {
                // Every column is fetched as a QVariant, since stepping over the rows alone would
                // leave out the cost of converting the values.
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(query.value(i));
            }
        }
    }
    db.close();
    // The handle must be emptied before removeDatabase, because Qt warns and leaves queries
    // unusable when a connection is removed while still referenced. The queries are already gone,
    // as each lived inside the loop.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_bare"));
}
BENCHMARK(BM_LoadModelsBaselineQueries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The message handler is passed as a callable, next to the application type that the runner is
    // to use.
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv, [] { qInstallMessageHandler(quietHandler); });
}
