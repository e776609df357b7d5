#include "services/threads/TaskThread.h"

#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/ModelController.h"
#include "devices/server/client/ServerCall.h"
#include "model/NamedDevice.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "services/threads/QRecordingExportFileDownloader.h"
#include "support/QUserEvent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace
{

constexpr char DownloadDatabaseInstance[] = "task_downloadexport";
constexpr char ExportDownloadPath[] = "/export/download";

// The export folder under the preferences' read lock; empty without preferences.
QString exportFolderPath()
{
    const QSharedPointer<Preferences> preferences = getPreferences();
    if (!preferences)
        return QString();
    preferences->lockForRead();
    const QDir folder = preferences->getExportsDirectory();
    preferences->unlock();
    return folder.absolutePath();
}

// The server's name for the file as a final-name suffix: only a safe base
// name is taken, so that the final file stays in the export folder.
QString finalNameSuffix(const QString &serverName)
{
    if (serverName.isEmpty())
        return serverName;
    if (serverName != QFileDownloader::safeFileName(serverName) || serverName.contains(QLatin1Char('/'))) {
        qWarning("[Task] File name refused: %s", qPrintable(serverName));
        return QString();
    }
    return serverName;
}

} // namespace

TaskThread::TaskThread(QObject *parent) : QThread(parent)
{
    // A parent keeps this object in its own thread: only a free object moves into itself.
    if (!parent)
        moveToThread(this);
}

TaskThread::~TaskThread() = default;

void TaskThread::prepareExit()
{
    stopping = true;
    QMutexLocker locker(&transferMutex);
    if (runningTransfer)
        runningTransfer->abort();
}

void TaskThread::run()
{
    qInfo("[Task] Starting task thread");
    exec();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qInfo("[Task] Stopping task thread");
}

void TaskThread::customEvent(QEvent *event)
{
    const int type = static_cast<int>(event->type());
    qDebug("[Task] Event received: %d", type);
    switch (type) {
    case QUserEvent::DownloadRecordingExport:
        downloadRecordingExport();
        break;
    default:
        break;
    }
}

void TaskThread::downloadRecordingExport()
{
    const QSharedPointer<RecordingExportList> list = getRecordingExportDownloadList();
    QSharedPointer<RecordingExport> recordingExport;
    {
        QMutexLocker locker(getRecordingExportDownloadListMutex());
        qInfo("[Task] Performing recording download task (pending is %d)", list ? int(list->size()) : 0);
        if (list && !list->isEmpty())
            recordingExport = list->takeFirst();
    }
    if (!recordingExport) {
        qCritical("[Task] Task without data");
        return;
    }
    if (stopping.load()) {
        // Met while the program quits: it stays queued for the next start.
        qInfo("[Task] Download of export %u left waiting for the next start", recordingExport->getId());
        recordingExport->setDownloadStatus(RecordingExport::DownloadWaiting);
    } else {
        transferRecordingExport(recordingExport);
    }
    saveRecordingExport(recordingExport);
    emit recordingExport->dataChanged();
    emit taskUpdated();
}

void TaskThread::transferRecordingExport(const QSharedPointer<RecordingExport> &recordingExport)
{
    const QSharedPointer<NamedDevice> server = recordingExport->getDevice();
    if (!server) {
        qCritical("[Task] Error when downloading recording tasks");
        recordingExport->setDownloadStatus(RecordingExport::DownloadError);
        return;
    }
    QUrl url = ServerCall::callUrl(server, ExportDownloadPath);
    ServerCall::addUnsignedItem(url, "id", recordingExport->getRemoteId());
    qInfo("[Task] Downloading file: %s", ServerCall::maskedText(url).constData());

    const QString folderPath = exportFolderPath();
    if (!folderPath.isEmpty() && !QFileInfo::exists(folderPath))
        QDir().mkpath(folderPath);
    const QString temporaryPath = folderPath + QStringLiteral("/tmp_%1.dat").arg(recordingExport->getId());
    const QFileInfo temporaryInfo(temporaryPath);
    const qint64 heldBytes = temporaryInfo.exists() ? temporaryInfo.size() : 0;
    QFile file(temporaryPath);
    // Unbuffered: a failed write shows at once, never at a close after the transfer looked complete.
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (heldBytes > 0)
        mode |= QIODevice::Append;
    if (folderPath.isEmpty() || !file.open(mode)) {
        qCritical("[Task] Error to open file in the extraction directory");
        recordingExport->setDownloadStatus(RecordingExport::DownloadError);
        return;
    }

    recordingExport->setDownloadFilePath(temporaryPath);
    QRecordingExportFileDownloader downloader(url, recordingExport, &file);
    downloader.setConnectTimeout(ModelController::callConnectTimeout());
    downloader.setIdleTimeout(ModelController::callIdleTimeout());
    downloader.setShutdownFlag(&stopping);
    downloader.startTimer();
    recordingExport->setDownloadStatus(RecordingExport::DownloadRunning);
    recordingExport->setDownloadStopped(false);
    connect(recordingExport.data(), &AbstractModel::dataChanged, &downloader, &QFileDownloader::checkAbort);
    emit taskUpdated();

    int result = 1;
    {
        QMutexLocker locker(&transferMutex);
        runningTransfer = &downloader;
    }
    // A shutdown that came before the transfer was reachable sends nothing.
    if (!stopping.load())
        result = downloader.downloadTo(&file, heldBytes);
    {
        QMutexLocker locker(&transferMutex);
        runningTransfer = nullptr;
    }
    const bool writeFailed = file.error() != QFileDevice::NoError;
    const QString writeError = file.errorString();

    const QString finalName =
        QStringLiteral("DL%1_%2").arg(recordingExport->getId()).arg(finalNameSuffix(downloader.fileName()));
    const QString finalPath = folderPath + QLatin1Char('/') + finalName;
    file.close();

    if (stopping.load() && result != 0) {
        qInfo("[Task] Download of export %u cut by the shutdown: it resumes at the next start",
              recordingExport->getId());
        recordingExport->setDownloadStatus(RecordingExport::DownloadWaiting);
    } else if (writeFailed) {
        qCritical("[Task] Cannot write the download file %s: %s", qPrintable(temporaryPath), qPrintable(writeError));
        recordingExport->setDownloadStatus(RecordingExport::DownloadStopped);
    } else if (downloader.unusableRange()) {
        // The bytes already there stay for a later try.
        qCritical("[Task] Error when downloading recording tasks");
        recordingExport->setDownloadStatus(RecordingExport::DownloadError);
    } else if (result == 0) {
        recordingExport->setDownloadStatus(RecordingExport::DownloadDone);
        QFile temporary(temporaryPath);
        if (temporary.rename(finalPath)) {
            recordingExport->setDownloadFilePath(finalPath);
            qInfo("[Task] Recording download task done");
        } else {
            qCritical("[Task] Unable to rename download file to: %s (%d)", qPrintable(finalPath),
                      int(temporary.error()));
        }
    } else if (result == 2) {
        recordingExport->setDownloadStatus(RecordingExport::DownloadStopped);
    } else if (downloader.httpStatusCode() < 0 && heldBytes > 0) {
        // No answer at all (a server restart, a stop before it answered): what
        // the file held is still good for the next resume.
        qCritical("[Task] Error when downloading recording tasks");
        recordingExport->setDownloadedFileSize(QFileInfo(temporaryPath).size());
        recordingExport->setDownloadStatus(RecordingExport::DownloadError);
    } else {
        QFile::remove(temporaryPath);
        recordingExport->setDownloadedFileSize(0);
        recordingExport->setProgress(0.0);
        recordingExport->setDownloadStatus(RecordingExport::DownloadError);
        qCritical("[Task] Error when downloading recording tasks");
    }
    emit recordingExport->dataChanged();
    emit taskUpdated();
}

void TaskThread::saveRecordingExport(QSharedPointer<RecordingExport> recordingExport)
{
    DatabaseInstance instance(QString::fromLatin1(DownloadDatabaseInstance));
    DatabaseController *controller = instance.getLocalController();
    if (!controller || !controller->open()) {
        qCritical("[Task] Cannot open the database.");
        return;
    }
    if (!controller->saveRecordingExport(recordingExport))
        qCritical("[Task] Cannot add export in database.");
    controller->close();
}
