// The import of a recording server reporting 64 channels into a device that
// has no stream yet: the device row, its properties and 64 stream rows written
// in one transaction on a local SQLite database, and 64 child rows appended to
// the device's row of the media model; against raw prepared inserts of the
// same 64 stream rows in one transaction plus 64 QStandardItems appended to a
// model. Each iteration starts from an empty device (the rows and items of the
// previous one removed outside the timing).

#include "BenchMain.h"

#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceProperties.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <memory>

namespace
{

// Sets one import through the devices controller against the same amount of work done by hand with
// QSqlQuery and QStandardItem. A Site brings up the database, the dialog with its controllers, and
// one saved device whose properties list the channels. The timed loop then empties that device,
// imports into it and checks the number of child rows. The baseline shares only the channel count
// with it and works on a database file and a model of its own. A Site may be used only once its
// ready flag is true.
constexpr int Channels = 64;

// Two header lines, then three lines for each channel, 194 lines in all. The index in the brackets
// starts at 0 while the id and the name start at 1: i = 0 gives device.channels[0].id=1 and the
// name Camera 1, and i = 63 gives id 64. One arg(i) fills every %1 of the template.
QString serverTree()
{
    QString text = QStringLiteral("device.channels.available=true\ndevice.channels.count=%1\n").arg(Channels);
    for (int i = 0; i < Channels; ++i)
        text += QStringLiteral("device.channels[%1].id=%2\ndevice.channels[%1].name=Camera %2\n"
                               "device.channels[%1].type=video\n")
                    .arg(i)
                    .arg(i + 1);
    return text;
}

// The folder is declared first, so it is destroyed last and the database file in it outlives
// everything that uses it.
struct Site {
    QTemporaryDir folder;
    DatabaseApplication database;
    QApplicationGUIModels models;
    std::unique_ptr<QConfigDialog> dialog;
    std::unique_ptr<QConfigDialogController> controller;
    QSharedPointer<NamedDevice> device;
    QMediaStreamItem *item = nullptr;
    // Set at the very end of the constructor, so each early return leaves it false; item may then
    // still be null.
    bool ready = false;

    Site()
    {
        // The classes are registered and the factory initialised before createDevice asks for a
        // driver below; the destructor undoes both last.
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        database.setDataDirectory(QDir(folder.path()));
        if (!database.init())
            return;
        dialog = std::make_unique<QConfigDialog>();
        controller = std::make_unique<QConfigDialogController>(dialog.get(), nullptr, &models);
        device = NamedDevice::create();
        device->setName(QStringLiteral("Recorder"));
        device->setCategory(1);
        device->setProductId(0x201000);
        device->setDevice(ModelController::createDevice(1, 0x201000));
        if (!device->getDevice())
            return;
        TkDevice::DeviceProperties properties;
        // SkipEmptyParts drops the empty piece after the final newline. The key is what stands
        // before the first equals sign and the value is all that follows it, so a value could
        // itself contain one.
        for (const QString &line : serverTree().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QByteArray key = line.section(QLatin1Char('='), 0, 0).toUtf8();
            const QByteArray value = line.section(QLatin1Char('='), 1).toUtf8();
            properties.setString(key.constData(), value.constData());
        }
        device->getDevice()->setProperties(properties);
        DatabaseInstance instance(QStringLiteral("bench_import_setup"));
        DatabaseController *db = instance.getController();
        if (!db->open() || !db->transaction())
            return;
        // The outcome of the save is handed to commit and also decides ready, so a device that was
        // not saved is never measured.
        const bool saved = db->saveDevice(device, false);
        db->commit(saved);
        db->close();
        // The model takes ownership of the item when the row is appended; item stays a plain
        // pointer, valid as long as that row exists.
        item = new QMediaStreamItem(device);
        models.getMediaModel()->appendRow(item);
        ready = saved;
    }
    ~Site()
    {
        // The device is null when the database could not be initialised. Its streams and programs
        // are let go explicitly because the objects can hold one another.
        if (device) {
            device->clearStreams();
            device->clearPrograms();
        }
        // The controller was given raw pointers to the dialog and the models, so it goes first,
        // then the dialog, then the models.
        controller.reset();
        dialog.reset();
        models.clear();
        database.dispose();
        DatabaseInstance::destroyLocalManager();
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
    }
    // Takes the streams out of the device object, the tree item and the table alike. If the old
    // rows stayed on the item, a second import adding 64 more would leave 128 and fail the row
    // check.
    void empty()
    {
        device->clearStreams();
        item->removeRows(0, item->rowCount());
        DatabaseInstance instance(QStringLiteral("bench_import_reset"));
        DatabaseController *db = instance.getController();
        db->open();
        db->transaction();
        // The deletion runs first, as the argument of commit, which receives its outcome.
        db->commit(db->deleteStreamsOfDevice(device->getId()));
        db->close();
    }
};

void BM_ImportDeviceStreams64(benchmark::State &state)
{
    Site site;
    if (!site.ready) {
        state.SkipWithError("the site could not be set up");
        return;
    }
    QConfigDevicesController &devices = site.controller->devicesController();
    for (auto _ : state) {
        state.PauseTiming();
        site.empty();
        state.ResumeTiming();
        // The instance is created after the timing resumes and destroyed at the end of the pass,
        // so both are part of the measured time.
        DatabaseInstance instance(QStringLiteral("bench_import"));
        QError error;
        const bool imported = devices.importDeviceStreams(&instance, site.item, site.item->index(), &error);
        // The row count is checked as well as the result, so an import that reports success with
        // too few rows stops the benchmark.
        if (!imported || site.item->rowCount() != Channels) {
            const std::string why = "the import failed: " + error.message().toStdString() + " (" +
                                    std::to_string(site.item->rowCount()) + " rows)";
            state.SkipWithError(why.c_str());
            break;
        }
    }
}
BENCHMARK(BM_ImportDeviceStreams64)->Unit(benchmark::kMillisecond);

void BM_RawStreamInsertsBaseline(benchmark::State &state)
{
    QTemporaryDir folder;
    {
        // The connection and its queries live in this inner block because removeDatabase, called
        // after it, needs every object using the connection to be gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_raw"));
        db.setDatabaseName(folder.filePath(QStringLiteral("raw.sqlite")));
        db.open();
        QSqlQuery(db).exec(QStringLiteral(
            "CREATE TABLE device_stream (id INTEGER PRIMARY KEY AUTOINCREMENT, device_id INT NOT NULL, name "
            "VARCHAR(100), type INT NOT NULL DEFAULT 0, imported BOOLEAN NOT NULL DEFAULT 0, stream_channelid INT, "
            "capacity_ptz BOOL)"));
        QStandardItemModel model;
        auto *deviceItem = new QStandardItem(QStringLiteral("Recorder"));
        model.appendRow(deviceItem);
        for (auto _ : state) {
            state.PauseTiming();
            QSqlQuery(db).exec(QStringLiteral("DELETE FROM device_stream"));
            deviceItem->removeRows(0, deviceItem->rowCount());
            state.ResumeTiming();
            // Without the explicit transaction SQLite would commit each of the 64 inserts
            // separately.
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO device_stream (device_id, name, type, imported, "
                                          "stream_channelid, capacity_ptz) VALUES (?, ?, ?, ?, ?, ?)"));
            // The values are bound in the order of the six placeholders; after exec, binding
            // starts again at the first one, so a single prepared statement serves all the rows.
            for (int i = 0; i < Channels; ++i) {
                insert.addBindValue(1);
                insert.addBindValue(QStringLiteral("Camera %1").arg(i + 1));
                insert.addBindValue(1);
                insert.addBindValue(true);
                insert.addBindValue(i + 1);
                insert.addBindValue(false);
                insert.exec();
                deviceItem->appendRow(new QStandardItem(QStringLiteral("Camera %1").arg(i + 1)));
            }
            db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_raw"));
}
BENCHMARK(BM_RawStreamInsertsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

// A QApplication is needed because the Site creates a dialog.
int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
