/*
 * Reads a device's properties from the device and stores them in the database, checks the
 * signature of an export file, and deletes the export files the program downloaded.
 * updateAndSaveDeviceProperties copies the current properties, lets updateDeviceProperties run a
 * loading worker, and calls saveDeviceProperties when the two sets differ. updateDeviceProperties
 * can also save by itself, when its read settled a profile the streams waited for. After a read,
 * whether it worked or not, the registered receivers get an event; one mutex guards their list.
 * removeAllLocalExports deletes a file only if isOwnExportFile accepts it.
 */
#include "app/controller/ApplicationController.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceProperties.h"
#include "model/AwaitedProfile.h"
#include "model/NamedDevice.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "services/workers/HttpStatusText.h"
#include "services/workers/LoadingWorkers.h"
#include "support/QError.h"
#include "support/QFileSignature.h"
#include "support/QWorkerThread.h"
#include "support/SecretSettings.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Footprint.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMutex>

#include <charconv>

namespace
{

using namespace ApplicationControllerConstants;

bool sameProperties(const TkDevice::DeviceProperties &a, const TkDevice::DeviceProperties &b)
{
    // The loop below tests only the left iterator against its end, so equal sizes are what keeps
    // the right one from running past its own.
    if (a.size() != b.size())
        return false;
    auto left = a.begin();
    auto right = b.begin();
    for (; left != a.end(); ++left, ++right) {
        if (!(left->first == right->first) || !(left->second == right->second))
            return false;
    }
    return true;
}

// A decimal number without sign, spaces or anything after it.
bool readUnsigned(const QString &text, uint64_t &value)
{
    const QByteArray digits = text.toLatin1();
    if (digits.isEmpty() || digits.front() == '+' || digits.front() == '-')
        return false;
    const char *end = digits.constData() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.constData(), end, value, 10);
    // The second test refuses anything left over: "256" gives 256, while "256x" stops at the x and
    // fails. A number too large for 64 bits fails through ec.
    return ec == std::errc() && ptr == end;
}

// 401 or 403 when the device refused its reading (a wrong password, a missing right), else -1. A 401 that the
// security policy caused (Basic not sent over plain HTTP) is the trust question's, not a wrong password.
int refusalStatus(const TkDevice::Device &driver)
{
    const int status = driver.lastQueryStatus();
    if (status != 401 && status != 403)
        return -1;
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    const TkCore::Url main = driver.url(nullptr);
    if (policy.lastRefusal(main.host(), TkNetwork::HttpSecurityPolicy::effectivePort(main)) !=
        TkNetwork::HttpSecurityPolicy::Refusal::None)
        return -1;
    // The device may also be reached through a loopback address with its own host and port. The
    // policy records refusals by host and port, so that address needs a lookup of its own.
    if (driver.hasLoopbackAccess()) {
        TkCore::Url loopback = main;
        loopback.setHost(driver.accessHostnameLoopback());
        loopback.setPort(driver.accessPortLoopback() > 0 ? driver.accessPortLoopback() : -1);
        if (policy.lastRefusal(loopback.host(), TkNetwork::HttpSecurityPolicy::effectivePort(loopback)) !=
            TkNetwork::HttpSecurityPolicy::Refusal::None)
            return -1;
    }
    return status;
}

// Guards devicePropertiesReceivers. It is held while events are posted too, so once
// removeDevicePropertiesReceiver has returned, nothing more is posted to that receiver.
QMutex devicePropertiesReceiversMutex;
// Plain pointers that own nothing: a receiver must be removed before it is destroyed, or the next
// post would reach a dead object.
QList<QObject *> devicePropertiesReceivers;

// True when at least one stream still names an awaited profile; a device without a stream list has
// none. updateDeviceProperties asks before and after its read, and a change from true to false
// means that the read settled the wait.
bool hasAwaitedProfile(const QSharedPointer<NamedDevice> &device)
{
    const QSharedPointer<NamedStreamDeviceList> streams = device->getStreams();
    if (!streams)
        return false;
    // Read only: the server synchronisation reads the same list from its thread.
    for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(*streams))
        if (!awaitedProfileOf(stream).isEmpty())
            return true;
    return false;
}

// Every receiver needs an event object of its own, because postEvent takes ownership and Qt
// deletes the event after delivery. Posting only queues, so the handlers run later in the
// receivers' threads and not under this mutex.
void postDevicePropertiesRead(uint32_t deviceId)
{
    QMutexLocker locker(&devicePropertiesReceiversMutex);
    for (QObject *receiver : std::as_const(devicePropertiesReceivers))
        QCoreApplication::postEvent(receiver, new DevicePropertiesReadEvent(deviceId));
}

} // namespace

QEvent::Type DevicePropertiesReadEvent::eventType()
{
    // registerEventType gives a new number at each call. The static keeps the first one, so that
    // the events sent and the type a receiver compares with agree.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Null is ignored and a second registration of the same object has no effect, so a receiver gets
// one event for each read.
void ApplicationController::addDevicePropertiesReceiver(QObject *receiver)
{
    QMutexLocker locker(&devicePropertiesReceiversMutex);
    if (receiver && !devicePropertiesReceivers.contains(receiver))
        devicePropertiesReceivers.append(receiver);
}

void ApplicationController::removeDevicePropertiesReceiver(QObject *receiver)
{
    QMutexLocker locker(&devicePropertiesReceiversMutex);
    devicePropertiesReceivers.removeAll(receiver);
}

// Reads the properties into the device itself and returns whether the read worked. On a failed
// read, error holds a translated text; for a null device the result is false and error is left as
// it was.
bool ApplicationController::updateDeviceProperties(const QSharedPointer<NamedDevice> &device,
                                                   const TkDevice::DevicePropertiesLoadOptions &options, QError &error)
{
    if (!device)
        return false;
    qDebug("[Controller] Update device properties for device #%u (load strategy=%d)", device->getId(),
           int(options.flags()));
    // Taken before the read, because the read can settle the awaited profiles and the condition
    // further down needs the earlier state.
    const bool awaited = hasAwaitedProfile(device);
    LoadDeviceInfosWorker worker(device, TkDevice::DevicePropertiesLoadOptions(options));
    // The worker lives on this stack frame and its status is read on return, so the work has to be
    // over when this call comes back.
    QWorkerThread::execWorker(&worker, true);
    // A read that learns the profiles the device's streams waited for is
    // stored as "Update device informations" stores its own: otherwise the
    // next start would play the default profile again, and which stream a
    // camera plays would depend on whether a cell was clicked since the start.
    if (worker.status() && awaited && !(options.flags() & TkDevice::DevicePropertiesLoadOptions::FlagReload) &&
        !hasAwaitedProfile(device) && !getUserSessionServiceController()) {
        DatabaseInstance instance(QString::fromLatin1(UpdateDevicePropertiesInstance));
        // Kept apart from the caller's error: a failed store is only logged, and the read still
        // counts as successful because the device object has the new properties.
        QError saveError;
        if (!saveDeviceProperties(instance, device, saveError))
            qWarning("[Controller] Cannot store the device properties read for device #%u", device->getId());
    }
    // A failed read may have changed some of them too.
    postDevicePropertiesRead(device->getId());
    if (!worker.status()) {
        qWarning("[Controller] Error to get device properties for device #%u (load strategy=%d)", device->getId(),
                 int(options.flags()));
        QString message = device->getName().isEmpty()
                              ? tr("Unable to get device informations")
                              : tr("Unable to get device informations (%0)").arg(device->getName());
        const QSharedPointer<TkDevice::Device> driver = device->getDevice();
        // A missing driver or a failure that is not a refusal gives -1 and leaves the message at
        // one line. A refused reading adds the HTTP status text as a second line, which separates
        // a wrong password from a device that did not answer.
        if (const int status = driver ? refusalStatus(*driver) : -1; status != -1)
            message += QLatin1Char('\n') + getHttpStatusText(status);
        error = message;
        return false;
    }
    return true;
}

// Writes the device's properties in one transaction on the instance's local database. Every return
// after a successful open closes the database again, and a new early return must do the same. Each
// database failure sets error; a null device returns false without a text.
bool ApplicationController::saveDeviceProperties(DatabaseInstance &instance, const QSharedPointer<NamedDevice> &device,
                                                 QError &error)
{
    if (!device)
        return false;
    const uint32_t id = device->getId();
    qDebug("[Controller] Saving device properties for device #%u", id);
    DatabaseController *controller = instance.getLocalController();
    if (!controller->open()) {
        error = tr("Cannot open the database.");
        qDebug("[Controller] Cannot open database for device properties update for device #%u", id);
        return false;
    }
    if (!controller->transaction()) {
        error = tr("Cannot update database.");
        qDebug("[Controller] Cannot begin transaction for device properties update for device #%u", id);
        controller->close();
        return false;
    }
    bool result = controller->saveDeviceProperties(id, device->getDeviceProperties());
    if (!result) {
        qDebug("[Controller] Cannot saving device properties for device #%u", id);
        error = tr("Cannot save device informations to the database.");
    }
    // commit is called after a failed save as well and learns the outcome from its argument. Its
    // own failure sets the error only if the save had worked, so the earlier and more exact
    // message is not overwritten.
    if (!controller->commit(result) && result) {
        error = tr("Cannot update database.");
        qDebug("[Controller] Cannot commit transaction for device properties update for device #%u", id);
        result = false;
    }
    controller->close();
    return result;
}

bool ApplicationController::updateAndSaveDeviceProperties(const QSharedPointer<NamedDevice> &device,
                                                          const TkDevice::DevicePropertiesLoadOptions &options,
                                                          QError &error)
{
    if (!device)
        return false;
    // This has to be a copy: the read changes the device's own properties, and the comparison
    // needs the values from before it.
    const TkDevice::DeviceProperties before = device->getDeviceProperties();
    if (!updateDeviceProperties(device, options, error))
        return false;
    if (sameProperties(before, device->getDeviceProperties())) {
        qDebug("[Controller] Device properties have not changed and will not be updated for device #%u ",
               device->getId());
        return true;
    }
    DatabaseInstance instance(QString::fromLatin1(UpdateDevicePropertiesInstance));
    return saveDeviceProperties(instance, device, error);
}

// Removes the device first and its properties second, and stops at the first failure. Unlike
// saveDeviceProperties, it neither opens the database nor begins a transaction; a caller that
// needs both deletions to stand or fall together has to provide that.
bool ApplicationController::deleteNamedDevice(DatabaseInstance &instance, int deviceId)
{
    DatabaseController *controller = instance.getLocalController();
    if (!controller->deleteDevice(uint(deviceId))) {
        qCritical("[Controller] Cannot deleted named device in database");
        return false;
    }
    if (!controller->deleteDeviceProperties(uint(deviceId))) {
        qCritical("[Controller] Cannot deleted named device properties in database");
        return false;
    }
    return true;
}

// The decoded signature is a text of at least four fields parted by semicolons. The first is the
// version, the second the position of the signature area in the file, the third the expected
// footprint; later fields are not looked at here. Any step that fails gives false.
bool ApplicationController::checkFileSignature(const TkCore::String &filePath, const TkCore::String &signature)
{
    QFileSignature decoder;
    decoder.setFileName(qStringFromTkString(filePath));
    decoder.setKey(SecretSettings::signatureKey());
    QString decoded;
    if (!decoder.decodeSignature(qStringFromTkString(signature), decoded))
        return false;
    // Empty parts are kept so that the fields stay at their index: "1;;ab;" still splits into
    // four, and the empty position is then refused by readUnsigned.
    const QStringList fields = decoded.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.isEmpty() || fields.at(0) != QLatin1String(SignatureVersion) || fields.size() < SignatureMinFields)
        return false;
    uint64_t position = 0;
    if (!readUnsigned(fields.at(1), position))
        return false;
    TkCore::FileFootprint footprint;
    footprint.setFilePath(filePath);
    // The signature sits inside the file it vouches for, so its own bytes cannot count. With
    // position 1000, the 256 bytes from 1000 to 1255 are taken as '0' whatever they hold.
    footprint.setMaskedRegion(position, uint64_t(SignatureAreaLength));
    if (!footprint.compute('0'))
        return false;
    return qStringFromTkString(footprint.footprint()) == fields.at(2);
}

bool ApplicationController::isOwnExportFile(const RecordingExport &record)
{
    const QString path = record.getDownloadFilePath();
    const QFileInfo info(path);
    // The link test is needed beside isFile, which follows links and is true for a link to a
    // regular file.
    if (path.isEmpty() || info.isSymLink() || !info.isFile() ||
        !RecordingExport::isOwnDownloadFileName(info.fileName(), record.getId()))
        return false;
    // Links and ".." are resolved for the file as for the folders, so a path that leaves the
    // exports folder through "../" is judged by where it really ends.
    const QString canonical = info.canonicalFilePath();
    QStringList folders{getExportDirectory().canonicalPath()};
    // Without preferences only the folder in force counts. The read lock covers just the fetching
    // of the configured path.
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        folders.append(preferences->getExportsDirectory().canonicalPath());
        preferences->unlock();
    }
    for (const QString &folder : folders) {
        // canonicalPath is empty for a folder that does not exist; without the first test the
        // prefix would be "/" and match every absolute Unix path. The added slash keeps
        // "/data/exports2/a" from passing as part of "/data/exports".
        if (!folder.isEmpty() && canonical.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

// A record leaves the list when it has no path, when its file is gone or was deleted, or when the
// file is not the program's own. If deleting fails, the record stays. The result is true in all
// these cases, so what remains in the list is the only sign of a failure.
bool ApplicationController::removeAllLocalExports()
{
    QSharedPointer<RecordingExportList> &exports = getRecordingExportList();
    qDebug("[ApplicationController::removeAllLocalExports] Start to delete %d recording export",
           exports ? int(exports->size()) : 0);
    if (!exports)
        return true;
    // The loop walks a copy because removeAll changes the program-wide list while it runs.
    const RecordingExportList visited = *exports;
    for (const QSharedPointer<RecordingExport> &record : visited) {
        const QString path = record ? record->getDownloadFilePath() : QString();
        qDebug("[ApplicationController::removeAllLocalExports] Try to delete export file: %s", qPrintable(path));
        // A null record has an empty path and is taken out here, so the dereference below is
        // reached only with a real record.
        bool takeOut = path.isEmpty() || !QFileInfo(path).exists();
        if (!takeOut) {
            if (!isOwnExportFile(*record)) {
                // Records come from configuration files and from the session's server: only
                // the program's own export files are deleted.
                qWarning("[ApplicationController::removeAllLocalExports] Not an export file, kept: %s",
                         qPrintable(path));
                takeOut = true;
            } else if (QFile::remove(path)) {
                takeOut = true;
            } else {
                qWarning("[ApplicationController::removeAllLocalExports] Cannot delete export file %s",
                         qPrintable(path));
            }
        }
        if (takeOut)
            exports->removeAll(record);
    }
    return true;
}
