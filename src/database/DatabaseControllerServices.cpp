// The device_action, service and recording_export tables.

#include "database/DatabaseBinding.h"
#include "database/DatabaseController.h"
#include "model/DeviceAction.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/ServiceInfos.h"
#include "records/RecordingExport.h"
#include "support/QStringCipher.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

// An action never stored.
constexpr int ActionNewId = -1;
constexpr int DownloadWaiting = 1;

constexpr const char ActionInsert[] =
    "INSERT INTO device_action (id, custom_identifier, device_id, event_type, event_id, action_type, action_id) "
    "VALUES (:id, :custom_identifier, :device_id, :event_type, :event_id, :action_type, :action_id)";
constexpr const char ActionUpdate[] =
    "UPDATE device_action SET custom_identifier=:custom_identifier, device_id=:device_id, event_type=:event_type, "
    "event_id=:event_id, action_type=:action_type, action_id=:action_id WHERE id=:id";
constexpr const char ActionSelect[] =
    "SELECT id, custom_identifier, device_id, event_type, event_id, action_type, action_id FROM device_action";

constexpr const char ServiceUpdate[] =
    "UPDATE service SET category_id=:category_id, hostname=:hostname, "
    "hostport=:hostport, authuser=:authuser, authpassword=:authpassword WHERE id=:id";
constexpr const char ServiceInsert[] =
    "INSERT INTO service (id, category_id, hostname, hostport, authuser, authpassword)  VALUES (:id, :category_id, "
    ":hostname, :hostport, :authuser, :authpassword)";
constexpr const char ServiceSelect[] =
    "SELECT id, category_id, hostname, hostport, authuser, authpassword FROM service";

constexpr const char ExportUpdate[] =
    "UPDATE recording_export SET extraction_dateadded=:extraction_dateadded,  extraction_label=:extraction_label,  "
    "extraction_begin_sec=:extraction_begin_sec,  extraction_end_sec=:extraction_end_sec,  "
    "extraction_status=:extraction_status,  extraction_filesize=:extraction_filesize,  "
    "extraction_remote_id=:extraction_remote_id,  extraction_remote_stream_id=:extraction_remote_stream_id,  "
    "extraction_remote_stream_name=:extraction_remote_stream_name,  "
    "extraction_security_level=:extraction_security_level,  download_status=:download_status,  "
    "download_filepath=:download_filepath,  device_id=:device_id,  device_stream_id=:device_stream_id,  "
    "device_uuid=:device_uuid  WHERE id=:id";
constexpr const char ExportInsert[] =
    "INSERT INTO recording_export (extraction_dateadded, extraction_label, extraction_begin_sec, extraction_end_sec, "
    "extraction_status, extraction_filesize, extraction_remote_id, extraction_remote_stream_id, "
    "extraction_remote_stream_name, extraction_security_level, download_status, download_filepath, device_id, "
    "device_stream_id, device_uuid)  VALUES  (:extraction_dateadded, :extraction_label, :extraction_begin_sec, "
    ":extraction_end_sec, :extraction_status, :extraction_filesize, :extraction_remote_id, "
    ":extraction_remote_stream_id, :extraction_remote_stream_name, :extraction_security_level, :download_status, "
    ":download_filepath, :device_id, :device_stream_id, :device_uuid)";
constexpr const char ExportSelect[] =
    " SELECT id, extraction_dateadded, extraction_label, extraction_begin_sec, extraction_end_sec, extraction_status,"
    "\textraction_filesize, extraction_remote_id, extraction_remote_stream_id, extraction_remote_stream_name, "
    "extraction_security_level,\tdownload_status, download_filepath, device_uuid, device_id, device_stream_id FROM "
    "recording_export ORDER BY extraction_dateadded";

} // namespace

bool DatabaseController::saveDeviceAction(QSharedPointer<DeviceAction> &action, bool forceInsert)
{
    using namespace DatabaseBinding;
    if (!connection || !action)
        return false;
    const int id = action->getId();
    const bool insert = id == ActionNewId || forceInsert;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String(insert ? ActionInsert : ActionUpdate))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":custom_identifier"), action->getCustomIdentifier());
    query.bindValue(QStringLiteral(":device_id"), bindInt(action->getDeviceId()));
    query.bindValue(QStringLiteral(":event_type"), bindInt(action->getEventType()));
    query.bindValue(QStringLiteral(":event_id"), bindTextNullWhenEmpty(action->getEventId()));
    query.bindValue(QStringLiteral(":action_type"), bindInt(action->getActionType()));
    query.bindValue(QStringLiteral(":action_id"), bindInt(action->getActionId()));
    query.bindValue(QStringLiteral(":id"), (id != ActionNewId || forceInsert) ? bindInt(id) : bindAbsentId());
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    if (id == ActionNewId)
        action->setId(query.lastInsertId().toInt());
    return true;
}

bool DatabaseController::deleteDeviceAction(int id)
{
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QStringLiteral("DELETE FROM device_action WHERE id=:id"))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":id"), DatabaseBinding::bindInt(id));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

bool DatabaseController::deleteAllDeviceActions()
{
    return runDirect(QStringLiteral("DELETE FROM device_action"));
}

bool DatabaseController::loadDeviceActions(const QSharedPointer<DeviceActionList> &actions)
{
    using namespace DatabaseBinding;
    if (!connection || !actions)
        return false;
    QSqlQuery query(*getDatabase());
    query.setForwardOnly(true);
    if (!query.prepare(QLatin1String(ActionSelect)) || !query.exec()) {
        logError(query.lastError());
        return false;
    }
    while (query.next()) {
        QSharedPointer<DeviceAction> action = DeviceAction::create();
        action->setId(readInt(query.value(0)));
        action->setCustomIdentifier(readText(query.value(1)));
        action->setDeviceId(readInt(query.value(2)));
        action->setEventType(readInt(query.value(3)));
        action->setEventId(readText(query.value(4)));
        action->setActionType(readInt(query.value(5)));
        action->setActionId(readInt(query.value(6)));
        action->updateKeySequence();
        actions->append(action);
    }
    return true;
}

bool DatabaseController::saveService(QSharedPointer<ServiceInfos> &service, bool forceInsert)
{
    using namespace DatabaseBinding;
    if (!connection || !service)
        return false;
    QStringCipher cipher(storedPasswordKey());
    const uint id = service->getId();
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String((id != 0 && !forceInsert) ? ServiceUpdate : ServiceInsert))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":category_id"), bindInt(service->getCategory()));
    query.bindValue(QStringLiteral(":hostname"), service->getHostname());
    query.bindValue(QStringLiteral(":hostport"), bindUShort(service->getHostPort()));
    query.bindValue(QStringLiteral(":authuser"), service->getAuthUser());
    // Also an empty password is stored as a cipher text.
    query.bindValue(QStringLiteral(":authpassword"), cipher.encryptToString(service->getAuthPassword()));
    query.bindValue(QStringLiteral(":id"), (id != 0 || forceInsert) ? bindUInt(id) : bindAbsentId());
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    if (id == 0)
        service->setId(query.lastInsertId().toUInt());
    return true;
}

bool DatabaseController::deleteService(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM service WHERE id=:id"), QStringLiteral(":id"), id);
}

bool DatabaseController::deleteAllServices()
{
    return runDirect(QStringLiteral("DELETE FROM service"));
}

bool DatabaseController::loadServices(const QSharedPointer<NamedDeviceList> &devices,
                                      const QSharedPointer<ServiceInfosList> &services)
{
    using namespace DatabaseBinding;
    if (!connection || !services)
        return false;
    QSqlQuery query(*getDatabase());
    query.setForwardOnly(true);
    if (!query.prepare(QLatin1String(ServiceSelect)) || !query.exec()) {
        logError(query.lastError());
        return false;
    }
    QStringCipher cipher(storedPasswordKey());
    while (query.next()) {
        QSharedPointer<ServiceInfos> service = ServiceInfos::create();
        service->setId(readUInt(query.value(0)));
        service->setCategory(readInt(query.value(1)));
        service->setHostname(readText(query.value(2)));
        service->setHostPort(readUShort(query.value(3)));
        service->setAuthUser(readText(query.value(4)));
        service->setAuthPassword(cipher.decryptToString(readText(query.value(5))));
        service->clearDevices();
        if (devices)
            service->addDevices(devices->getByServiceId(service->getId()));
        services->append(service);
    }
    return true;
}

bool DatabaseController::saveRecordingExport(QSharedPointer<RecordingExport> &recordingExport)
{
    using namespace DatabaseBinding;
    if (!connection || !recordingExport)
        return false;
    const uint id = recordingExport->getId();
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String(id ? ExportUpdate : ExportInsert))) {
        logError(query.lastError());
        return false;
    }
    // Times in seconds are 64-bit; rows of the 32-bit form read the same.
    query.bindValue(QStringLiteral(":extraction_dateadded"), bindInt64(recordingExport->getDateAdded()));
    query.bindValue(QStringLiteral(":extraction_label"), recordingExport->getLabel());
    query.bindValue(QStringLiteral(":extraction_begin_sec"), bindInt64(recordingExport->getBeginTime()));
    query.bindValue(QStringLiteral(":extraction_end_sec"), bindInt64(recordingExport->getEndTime()));
    query.bindValue(QStringLiteral(":extraction_status"), bindInt(recordingExport->getStatus()));
    query.bindValue(QStringLiteral(":extraction_filesize"), bindInt64(recordingExport->getFileSize()));
    query.bindValue(QStringLiteral(":extraction_remote_id"), bindUInt(recordingExport->getRemoteId()));
    query.bindValue(QStringLiteral(":extraction_remote_stream_id"), bindUInt(recordingExport->getRemoteStreamId()));
    query.bindValue(QStringLiteral(":extraction_remote_stream_name"),
                    bindTextEmptyWhenEmpty(recordingExport->getRemoteStreamName()));
    query.bindValue(QStringLiteral(":extraction_security_level"), bindInt(recordingExport->getSecurityLevel()));
    query.bindValue(QStringLiteral(":download_status"), bindInt(recordingExport->getDownloadStatus()));
    query.bindValue(QStringLiteral(":download_filepath"),
                    bindTextNullWhenEmpty(recordingExport->getDownloadFilePath()));
    const QSharedPointer<NamedDevice> device = recordingExport->getDevice();
    query.bindValue(QStringLiteral(":device_id"), device ? bindUInt(device->getId()) : nullValue());
    const QSharedPointer<NamedStreamDevice> stream = recordingExport->getStream();
    query.bindValue(QStringLiteral(":device_stream_id"), stream ? bindUInt(stream->getId()) : nullValue());
    query.bindValue(QStringLiteral(":device_uuid"), bindTextNullWhenEmpty(recordingExport->getDeviceUuid()));
    if (id)
        query.bindValue(QStringLiteral(":id"), bindUInt(id));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    if (id == 0)
        recordingExport->setId(query.lastInsertId().toUInt());
    return true;
}

bool DatabaseController::deleteRecordingExport(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM recording_export WHERE id=:id"), QStringLiteral(":id"), id);
}

bool DatabaseController::loadRecordingExports(const QSharedPointer<NamedDeviceList> &devices,
                                              const QSharedPointer<RecordingExportList> &all,
                                              const QSharedPointer<RecordingExportList> &waiting)
{
    using namespace DatabaseBinding;
    if (!connection || !all)
        return false;
    QSqlQuery query(*getDatabase());
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String(ExportSelect))) {
        logError(query.lastError());
        return false;
    }
    QSharedPointer<NamedDevice> currentDevice;
    QSharedPointer<NamedStreamDevice> currentStream;
    while (query.next()) {
        QSharedPointer<RecordingExport> recordingExport = RecordingExport::create();
        recordingExport->setId(readUInt(query.value(0)));
        recordingExport->setDateAdded(query.value(1).toLongLong());
        recordingExport->setLabel(readText(query.value(2)));
        recordingExport->setBeginTime(query.value(3).toLongLong());
        recordingExport->setEndTime(query.value(4).toLongLong());
        recordingExport->setStatus(readInt(query.value(5)));
        recordingExport->setFileSize(query.value(6).toLongLong());
        recordingExport->setRemoteId(readUInt(query.value(7)));
        recordingExport->setRemoteStreamId(readUInt(query.value(8)));
        recordingExport->setRemoteStreamName(readText(query.value(9)));
        recordingExport->setSecurityLevel(readInt(query.value(10)));
        recordingExport->setDownloadStatus(readInt(query.value(11)));
        recordingExport->setDownloadFilePath(readText(query.value(12)));
        recordingExport->setDeviceUuid(readText(query.value(13)));
        const QString path = recordingExport->getDownloadFilePath();
        if (!path.isEmpty()) {
            const QFileInfo file(path);
            if (file.exists())
                recordingExport->setDownloadedFileSize(file.size());
        }
        const uint deviceId = readUInt(query.value(14));
        const uint streamId = readUInt(query.value(15));
        if (deviceId != 0) {
            if (currentDevice && currentDevice->getId() != deviceId) {
                currentDevice.clear();
                currentStream.clear();
            }
            if (currentStream && currentStream->getId() != streamId)
                currentStream.clear();
            if (!currentDevice)
                currentDevice = devices ? devices->getById(deviceId) : QSharedPointer<NamedDevice>();
            // A device absent from the list leaves the export without device and stream.
            if (!currentStream && currentDevice && streamId != 0)
                currentStream = currentDevice->getStreamById(streamId);
            recordingExport->setDevice(currentDevice);
            recordingExport->setStream(currentStream);
        }
        if (waiting && recordingExport->getDownloadStatus() == DownloadWaiting)
            waiting->append(recordingExport);
        all->append(recordingExport);
    }
    return true;
}
