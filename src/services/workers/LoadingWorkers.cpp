#include "services/workers/LoadingWorkers.h"

#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/ModelController.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "support/QError.h"

#include <QThread>

LoadDevicesAndMosaicsWorker::LoadDevicesAndMosaicsWorker(const QSharedPointer<NamedDeviceList> &devices,
                                                         const QSharedPointer<MosaicMediaList> &mosaics, QError *error)
    : QWorkerObjectWithStatusError(error), devices(devices), mosaics(mosaics)
{
}

LoadDevicesAndMosaicsWorker::~LoadDevicesAndMosaicsWorker() = default;

void LoadDevicesAndMosaicsWorker::work()
{
    DatabaseInstance instance(QStringLiteral("worker_loaddeviceandmosaic"));
    DatabaseController *controller = instance.getLogsController();
    if (!controller || !controller->open()) {
        if (error)
            error->setMessage(tr("Cannot open the database."));
        setStatus(false);
        return;
    }
    QString failure;
    if (!controller->loadDevices(devices))
        failure = tr("Cannot get device list.");
    else if (!controller->loadStreams(devices, true))
        failure = tr("Cannot get stream device list.");
    else if (!controller->loadMosaics(mosaics))
        failure = tr("Cannot get mosaic list.");
    else if (!controller->loadMosaicItems(devices, MapImageList::create(), NamedProgramDeviceList::create(), mosaics))
        failure = tr("Cannot get mosaic list.");
    controller->close();
    if (!failure.isEmpty()) {
        if (error)
            error->setMessage(failure);
        setStatus(false);
    }
}

LoadRecordingExportListWorker::LoadRecordingExportListWorker(const QSharedPointer<NamedDevice> &server,
                                                             const QSharedPointer<RecordingExportList> &exports,
                                                             QObject *stopNotifier)
    : server(server), exports(exports), stopNotifier(stopNotifier), callerThread(QThread::currentThread())
{
}

LoadRecordingExportListWorker::~LoadRecordingExportListWorker() = default;

void LoadRecordingExportListWorker::work()
{
    QSharedPointer<RecordingExportList> list = exports;
    const bool ok = ModelController::getExports(server, list, stopNotifier);
    if (exports) {
        // Pushed from here: an object can only be moved by its own thread.
        for (const QSharedPointer<RecordingExport> &record : *exports)
            if (record && record->thread() == QThread::currentThread())
                record->moveToThread(callerThread);
    }
    if (!ok)
        setStatus(false);
}

LoadRecordingListWorker::LoadRecordingListWorker(const QSharedPointer<NamedDevice> &server,
                                                 const QSharedPointer<RecordingStreamDataList> &recordings,
                                                 QObject *stopNotifier)
    : server(server), recordings(recordings), stopNotifier(stopNotifier)
{
}

LoadRecordingListWorker::~LoadRecordingListWorker() = default;

void LoadRecordingListWorker::work()
{
    QSharedPointer<RecordingStreamDataList> list = recordings;
    if (!ModelController::getRecordings(server, &list, stopNotifier))
        setStatus(false);
}

LoadDeviceInfosWorker::LoadDeviceInfosWorker(const QSharedPointer<NamedDevice> &device,
                                             const TkDevice::DevicePropertiesLoadOptions &options)
    : device(device), options(options)
{
}

LoadDeviceInfosWorker::~LoadDeviceInfosWorker() = default;

void LoadDeviceInfosWorker::work()
{
    if (!device || !device->loadDeviceInfos(options)) {
        qWarning("[Worker] Cannot get device info");
        setStatus(false);
    }
}
