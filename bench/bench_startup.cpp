// One start-up run from its beginning to "[Main] Starting the main loop", on
// the offscreen platform, with an empty configuration (its command service port
// only) and with 1000 and 10000 devices (one stream each), beside the baseline:
// a QApplication showing an empty main window. The run then quits at once; its
// shutdown is not measured.

#include "BenchMain.h"
#include "app/Application.h"
#include "app/paths/AppPaths.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "support/ApplicationLog.h"
#include "toolkit/core/Log.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMainWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

namespace
{

constexpr int kDevices = 1000;
constexpr int kManyDevices = 10000;

void silence(QtMsgType, const QMessageLogContext &, const QString &) {}

// A port of 127.0.0.1 that no one holds now.
int freeTcpPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? int(probe.serverPort()) : 0;
}

// A HOME whose configuration holds 'devices' devices, and a command service port of its own: the default one is that
// of any viewer open on the machine.
void seedHome(const QString &home, int devices)
{
    const QString configuration = home + QStringLiteral("/Talvenor/Talvenor-viewer");
    QDir().mkpath(configuration);
    {
        DatabaseApplication application;
        application.setDataDirectory(QDir(configuration));
        application.init();
        {
            DatabaseInstance instance(QStringLiteral("bench_seed"));
            DatabaseController *c = instance.getLocalController();
            c->open();
            QSharedPointer<Preferences> preferences = Preferences::create();
            c->loadPreferences(preferences);
            preferences->setServicePort(freeTcpPort());
            c->commit(c->transaction() && c->savePreferences(preferences->getProperties()));
            c->close();
        }
        application.dispose();
    }
    if (devices == 0)
        return;
    TkDevice::registerDeviceClasses();
    TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
    DatabaseApplication application;
    application.setDataDirectory(QDir(configuration));
    application.init();
    {
        DatabaseInstance instance(QStringLiteral("bench_seed"));
        DatabaseController *c = instance.getLocalController();
        c->open();
        c->transaction();
        QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
        for (int d = 0; d < devices; ++d) {
            auto device = NamedDevice::create();
            device->setId(uint32_t(d + 1));
            device->setCategory(ModelController::CategoryGenericStream);
            device->setName(QStringLiteral("Device %1").arg(d));
            device->setDevice(ModelController::createDevice(ModelController::CategoryGenericStream, 0));
            c->saveDevice(device, true);
            auto stream = NamedStreamDevice::create(device);
            stream->setId(uint32_t(d + 1));
            stream->setName(QStringLiteral("Stream"));
            stream->getDeviceContext()->setChannelId(TkCore::String::number(1));
            c->saveStream(device->getId(), stream, true);
            list->append(device);
        }
        c->commit(true);
        c->close();
        list->clearAll();
    }
    application.dispose();
    TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
}

void runUntilMainLoop(benchmark::State &state, int devices)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    seedHome(home.path(), devices);
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    qint64 elapsed = 0;
    QElapsedTimer timer;
    ApplicationRunHooks hooks;
    hooks.mainLoopStarting = [&](ApplicationRunView &view) {
        elapsed = timer.nsecsElapsed();
        QTimer::singleShot(0, view.application, [] { QCoreApplication::exit(0); });
    };
    // The first run also makes every device's overview folder; later runs find them.
    double firstMs = 0;
    double laterMs = 0;
    int runs = 0;
    for (auto _ : state) {
        timer.start();
        runApplication(*application, false, false, hooks);
        qInstallMessageHandler(silence);
        TkCore::setLogHandler(nullptr);
        state.SetIterationTime(double(elapsed) / 1e9);
        (runs++ == 0 ? firstMs : laterMs) += double(elapsed) / 1e6;
    }
    state.counters["first_ms"] = firstMs;
    if (runs > 1)
        state.counters["later_ms"] = laterMs / (runs - 1);
    setLogFolder(QString());
    closeLogFiles();
}

void BM_Startup_EmptyConfiguration(benchmark::State &state)
{
    runUntilMainLoop(state, 0);
}
BENCHMARK(BM_Startup_EmptyConfiguration)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Startup_1000Devices(benchmark::State &state)
{
    runUntilMainLoop(state, kDevices);
}
BENCHMARK(BM_Startup_1000Devices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Startup_10000Devices(benchmark::State &state)
{
    runUntilMainLoop(state, kManyDevices);
}
BENCHMARK(BM_Startup_10000Devices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the toolkit alone showing an empty main window.
void BM_Startup_EmptyMainWindowBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.resize(1024, 800);
        window.showMaximized();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_Startup_EmptyMainWindowBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(silence);
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
