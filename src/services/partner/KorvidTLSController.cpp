#include "services/partner/KorvidTLSController.h"

#include "app/events/CommandServiceEvents.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/GuiEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "services/threads/CommandServiceThread.h"
#include "services/threads/TaskThread.h"
#include "services/threads/VideoBackup.h"
#include "support/QDirEx.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"
#include "support/ftp/QFtp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMutexLocker>

#include <algorithm>

namespace
{

QString trayText(const char *text, qsizetype count = -1)
{
    return QCoreApplication::translate("KorvidTLSController", text, nullptr, int(count));
}

// Names of the remote listing and of local folders take part only as one plain component.
bool isPlainName(const QString &name)
{
    return VideoBackup::isPlainFolderName(name);
}

} // namespace

KorvidTLSController::KorvidTLSController(bool *sessionFlag) : QObject(nullptr), sessionFlag(sessionFlag) {}

KorvidTLSController::~KorvidTLSController()
{
    delete ftp;
}

void KorvidTLSController::setConnection(QIODevice *device)
{
    connection = device;
}

void KorvidTLSController::setSessionName(const QString &name)
{
    if (!isPlainName(name)) {
        qWarning("[CommandService] Session name refused: %s", qPrintable(name.left(VideoBackup::MaxFolderNameBytes)));
        return;
    }
    QMutexLocker locker(&lock);
    sessionName = name;
}

bool KorvidTLSController::start()
{
    if (!ftp) {
        ftp = new QFtp();
        ftp->moveToThread(thread());
        connect(ftp, &QFtp::commandStarted, this, &KorvidTLSController::commandStarted);
        connect(ftp, &QFtp::commandFinished, this, &KorvidTLSController::commandFinished);
        connect(ftp, &QFtp::listInfo, this, &KorvidTLSController::listInfo);
    }
    const QDir screencast = getScreencastDirectory();
    if (screencast.exists()) {
        QStringList names;
        const QFileInfoList folders =
            screencast.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
        for (const QFileInfo &folder : folders) {
            if (isPlainName(folder.fileName()))
                names.append(folder.fileName());
            else
                qWarning("[CommandService] Session folder ignored: %s", qPrintable(folder.fileName()));
        }
        QMutexLocker locker(&lock);
        pending = names;
        locker.unlock();
        if (!names.isEmpty())
            postProcessPendingScreenCast();
    }
    return true;
}

void KorvidTLSController::postProcessPendingScreenCast()
{
    if (QSharedPointer<CommandServiceThread> service = getCommandServiceThread())
        postHandedOverEvent(service.get(), new QKorvidTLSProcessPendingScreenCastEvent());
}

void KorvidTLSController::postVideoBackupCreate(const QString &name)
{
    if (QSharedPointer<TaskThread> longThread = getLongTaskThread())
        postHandedOverEvent(longThread.get(), new QKorvidTLSVideoBackupCreateEvent(name));
    else
        qWarning("[CommandService] No long task thread for the video backup of %s", qPrintable(name));
}

QStringList KorvidTLSController::pendingSessions() const
{
    QMutexLocker locker(&lock);
    return pending;
}

bool KorvidTLSController::isBusy() const
{
    QMutexLocker locker(&lock);
    return busy;
}

void KorvidTLSController::customEvent(QEvent *event)
{
    takeHandedOverEvent(event);
    switch (static_cast<int>(event->type())) {
    case QUserEvent::KorvidTLSEndSession:
        endSession(static_cast<QKorvidTLSEndSessionEvent *>(event)->sendSession);
        break;
    case QUserEvent::KorvidTLSProcessPendingScreenCast:
        processPending();
        break;
    case QUserEvent::KorvidTLSVideoBackupBuilt: {
        auto *built = static_cast<QKorvidTLSVideoBackupBuiltEvent *>(event);
        backupBuilt(built->folder, built->success);
        break;
    }
    default:
        break;
    }
}

void KorvidTLSController::endSession(bool backup)
{
    QMutexLocker locker(&lock);
    const QString name = sessionName;
    sessionName.clear();
    locker.unlock();

    if (connection) {
        QByteArray answer(SessionEndAnswer);
        if (backup)
            answer += name.toLatin1();
        connection->write(answer);
        // One budget for the whole answer: a partner that reads a byte at a time cannot hold the thread longer.
        const QDeadlineTimer deadline(sessionEndWriteTimeoutMs);
        while (connection->bytesToWrite() > 0 && !deadline.hasExpired() &&
               connection->waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())))) {
        }
        connection->close();
        connection->deleteLater();
        connection = nullptr;
    }
    if (sessionFlag)
        *sessionFlag = false;
    if (!backup)
        return;
    if (!isPlainName(name)) {
        qWarning("[CommandService] Session without a valid name: no video backup");
        return;
    }
    locker.relock();
    pending.append(name);
    locker.unlock();
    postProcessPendingScreenCast();
}

void KorvidTLSController::processPending()
{
    QMutexLocker locker(&lock);
    if (busy || pending.isEmpty())
        return;
    const QString name = pending.takeFirst();
    busy = true;
    locker.unlock();
    postVideoBackupCreate(name);
}

void KorvidTLSController::backupBuilt(const QString &name, bool success)
{
    QMutexLocker locker(&lock);
    busy = false;
    if (!success) {
        pending.append(name);
        return;
    }
    // Busy until the upload ends: a second transfer would share the FTP connection.
    busy = true;
    locker.unlock();
    if (!startTransfer(name)) {
        locker.relock();
        busy = false;
    }
}

QString KorvidTLSController::transferFolderPath() const
{
    return getScreencastDirectory().filePath(transferName);
}

bool KorvidTLSController::startTransfer(const QString &name)
{
    if (transferActive || !ftp)
        return false;
    if (!isPlainName(name)) {
        qWarning("[CommandService] Session name refused: %s", qPrintable(name.left(VideoBackup::MaxFolderNameBytes)));
        return false;
    }
    const QString path = getScreencastDirectory().filePath(name);
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return false;
    // Links are neither uploaded nor followed.
    const QStringList files = QDir(path).entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    if (files.isEmpty())
        return false;

    qInfo("[CommandService] Starting FTP transfer for %s (%d files)", qPrintable(info.absoluteFilePath()),
          int(files.size()));
    postSysTrayMessage(
        trayText(QT_TRANSLATE_N_NOOP("KorvidTLSController", "Starting FTP transfer for %0 (%n files)"), files.size())
            .replace(QLatin1String("%0"), name));

    QString host;
    int port = 21;
    QString user;
    QString password;
    QString remotePath;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        host = preferences->getScreencastFtpHostname();
        port = preferences->getScreencastFtpPort();
        user = preferences->getScreencastFtpUsername();
        password = preferences->getScreencastFtpPassword();
        remotePath = preferences->getScreencastFtpPath();
        preferences->unlock();
    }

    uploadQueue = files;
    transferName = name;
    transferFlags = 0;
    transferActive = true;
    transferFailed = false;
    closing = false;
    currentFile.clear();
    ftp->connectToHost(host, quint16(port));
    ftp->login(user, password);
    if (!remotePath.isEmpty())
        ftp->cd(remotePath);
    ftp->list();
    return true;
}

void KorvidTLSController::commandStarted(int)
{
    if (ftp && ftp->currentCommand() == QFtp::List)
        transferFlags |= ListingStarted;
}

void KorvidTLSController::listInfo(const QFtpEntry &entry)
{
    if (!transferActive)
        return;
    // Only a plain base name can name a file of the session folder.
    if (!isPlainName(entry.name) || entry.isDir)
        return;
    if (transferFlags & FolderCheckListing) {
        if (entry.name == transferName)
            transferFlags |= RemoteFolderFound;
        return;
    }
    const QFileInfo local(QDir(transferFolderPath()).filePath(entry.name));
    if (local.isFile() && !local.isSymLink()) {
        qWarning("[CommandService] Removing duplicate file: %s", qPrintable(entry.name));
        ftp->remove(entry.name);
    }
}

void KorvidTLSController::commandFinished(int, bool error)
{
    if (!transferActive || !ftp)
        return;
    const QFtp::Command command = ftp->currentCommand();
    if (error) {
        qWarning("[CommandService] FTP command failed: %s", qPrintable(ftp->errorString()));
        if (command == QFtp::Close) {
            connected = false;
            endTransfer(false);
        } else if (connected) {
            transferFailed = true;
            closeConnection();
        } else {
            endTransfer(false);
        }
        return;
    }
    switch (command) {
    case QFtp::ConnectToHost:
        connected = true;
        break;
    case QFtp::List:
        if (!transferFailed)
            uploadNext();
        break;
    case QFtp::Put:
        if (!currentFile.isEmpty())
            QFile::remove(QDir(transferFolderPath()).filePath(currentFile));
        currentFile.clear();
        if (!transferFailed)
            uploadNext();
        break;
    case QFtp::Close:
        connected = false;
        if (uploadQueue.isEmpty() && !transferFailed)
            completeTransfer();
        else
            endTransfer(false);
        break;
    default:
        break;
    }
}

void KorvidTLSController::uploadNext()
{
    if (uploadQueue.isEmpty()) {
        closeConnection();
        return;
    }
    const qsizetype left = uploadQueue.size();
    if (left % filesRemainingStep == 0)
        postSysTrayMessage(
            trayText(QT_TRANSLATE_N_NOOP("KorvidTLSController", "Number of files remaining: %n files"), left));
    currentFile = uploadQueue.takeFirst();
    ftp->putFile(QDir(transferFolderPath()).filePath(currentFile), currentFile);
}

void KorvidTLSController::closeConnection()
{
    if (closing)
        return;
    closing = true;
    ftp->close();
}

void KorvidTLSController::completeTransfer()
{
    // Links inside the folder are removed as links, never followed.
    if (!QDirEx::removeDirectory(transferFolderPath()))
        qWarning("[CommandService] Cannot remove %s", qPrintable(transferFolderPath()));
    endTransfer(true);
}

void KorvidTLSController::endTransfer(bool success)
{
    transferActive = false;
    closing = false;
    currentFile.clear();
    uploadQueue.clear();
    QMutexLocker locker(&lock);
    busy = false;
    if (!success)
        pending.append(transferName);
    locker.unlock();
    QString text;
    if (success) {
        qInfo("[CommandService] FTP transfer done");
        text = trayText(QT_TRANSLATE_NOOP("KorvidTLSController", "FTP transfer successfully completed"));
        postProcessPendingScreenCast();
    } else {
        qWarning("[CommandService] Error during FTP transfer");
        text = trayText(QT_TRANSLATE_NOOP("KorvidTLSController", "FTP transfer failed"));
    }
    postSysTrayMessage(text);
}

bool KorvidTLSController::playView(char kind, int id, int streamId)
{
    DatabaseInstance instance(QString::fromLatin1(PlayDatabaseInstance));
    DatabaseController *controller = instance.getLogsController();
    if (!controller || !controller->open())
        return false;
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    bool ok =
        kind == 'M' ? controller->loadDevicesOfMosaic(uint(id), devices) : controller->loadDevice(uint(id), devices);
    ok = ok && controller->loadDeviceProperties(devices) && controller->loadStreams(devices, false);
    QSharedPointer<MosaicMedia> mosaic;
    QSharedPointer<NamedStreamDevice> stream;
    if (ok && kind == 'M') {
        mosaic = MosaicMedia::create();
        ok = controller->loadMosaic(uint(id), mosaic) &&
             controller->loadMosaicItemsOfMosaic(devices, MapImageList::create(), NamedProgramDeviceList::create(),
                                                 mosaic) &&
             !mosaic->getItems().isEmpty();
    } else if (ok) {
        const QSharedPointer<NamedDevice> device = devices->isEmpty() ? nullptr : devices->first();
        stream = device ? device->getStreamById(uint32_t(streamId)) : nullptr;
        ok = !stream.isNull();
    }
    controller->close();
    QObject *application = QCoreApplication::instance();
    if (!ok || !application) {
        // Devices, streams and mosaic cells hold one another: what nobody receives is taken apart.
        if (mosaic)
            mosaic->clearItems();
        devices->clearAll();
        return false;
    }
    if (mosaic) {
        QSharedPointer<MosaicMediaList> mosaics = MosaicMediaList::create();
        mosaics->append(mosaic);
        QCoreApplication::postEvent(application, new QDatabaseDataLoadEvent(devices, mosaics));
        QCoreApplication::postEvent(application, new QStreamPlayEvent(mosaic));
    } else {
        QCoreApplication::postEvent(application, new QDatabaseDataLoadEvent(devices, nullptr));
        QCoreApplication::postEvent(application, new QStreamPlayEvent(stream));
    }
    return true;
}
