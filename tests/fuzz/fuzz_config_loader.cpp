// Feeds arbitrary bytes to the configuration loader as one whole document,
// with the device factory set up as the program does and the map pictures
// staged into a temporary maps folder (never committed, so the loader removes them).
#include "app/paths/AppPaths.h"
#include "config/ConfigLoader.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qInstallMessageHandler(&quiet);
    static int argc = 1;
    static char name[] = "fuzz_config_loader";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    TkDevice::registerDeviceClasses();
    TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
    std::atexit([] {
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
    });
    static QTemporaryDir folder;
    setMapsDirectory(QDir(folder.path()));
}

} // namespace

// Before the first input, so that the factory's allocations count for no input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUp();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ConfigLoader loader(bytes);
    if (loader.isLoaded()) {
        // Devices and their streams hold each other; the layouts hold the streams.
        loader.getRecordingExports()->clear();
        loader.getMapImages()->clearAll();
        loader.getWindowGroups()->clearAll();
        loader.getCycles()->clearAll();
        loader.getMosaics()->clearAll();
        loader.getServices()->clearAll();
        loader.getDevices()->clearAll();
    }
    return 0;
}
