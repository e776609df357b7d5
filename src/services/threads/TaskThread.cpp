#include "services/threads/TaskThread.h"

#include "acquisition/audio/AudioEvents.h"
#include "app/events/CommandServiceEvents.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/ServiceEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/ModelController.h"
#include "devices/server/client/ServerCall.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "services/threads/PtzPendingRequests.h"
#include "services/threads/QRecordingExportFileDownloader.h"
#include "services/workers/DeviceWorkers.h"
#include "services/workers/ServiceHooks.h"
#include "support/ApplicationLog.h"
#include "support/QError.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"
#include "support/QWorkerThread.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace
{

constexpr char DownloadDatabaseInstance[] = "task_downloadexport";
constexpr char PreferencesDatabaseInstance[] = "event_preferences";
constexpr int StartupItemsModeSaved = 1;
constexpr int SearchStartupModeSaved = 1;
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
    return QRecordingExportFileDownloader::withKnownExtension(serverName);
}

// The download address of the export on its server. Save replaces the server's driver in the GUI thread under the
// model lock: the address is read from a copy taken under it.
QUrl exportDownloadUrl(const QSharedPointer<NamedDevice> &server, uint32_t remoteId)
{
    const QSharedPointer<NamedDevice> settings = ModelController::lockedCopy(server);
    QUrl url = ServerCall::callUrl(settings, ExportDownloadPath);
    ServerCall::addUnsignedItem(url, "id", remoteId);
    qInfo("[Task] Downloading file: %s", ServerCall::maskedText(url).constData());
    return url;
}

// The export folder, made when missing; empty without preferences.
QString preparedExportFolderPath()
{
    const QString folderPath = exportFolderPath();
    if (!folderPath.isEmpty() && !QFileInfo::exists(folderPath))
        QDir().mkpath(folderPath);
    return folderPath;
}

// What a finished transfer left, read before the file is closed.
struct TransferOutcome {
    int result;
    bool writeFailed;
    QString writeError;
    qint64 heldBytes;
};

// Sets the export's download fields from the transfer's outcome: done and renamed to its final name, waiting for the
// next start, stopped, or failed with or without the bytes kept.
void settleExportDownload(RecordingExport &recordingExport, const QRecordingExportFileDownloader &downloader,
                          const TransferOutcome &outcome, const std::atomic<bool> &stopping,
                          const QString &temporaryPath, const QString &finalPath)
{
    if (stopping.load() && outcome.result != 0) {
        qInfo("[Task] Download of export %u cut by the shutdown: it resumes at the next start",
              recordingExport.getId());
        recordingExport.setDownloadStatus(RecordingExport::DownloadWaiting);
    } else if (outcome.writeFailed) {
        qCritical("[Task] Cannot write the download file %s: %s", qPrintable(temporaryPath),
                  qPrintable(outcome.writeError));
        recordingExport.setDownloadStatus(RecordingExport::DownloadStopped);
    } else if (downloader.unusableRange()) {
        // The bytes already there stay for a later try.
        qCritical("[Task] Error when downloading recording tasks");
        recordingExport.setDownloadStatus(RecordingExport::DownloadError);
    } else if (outcome.result == 0) {
        recordingExport.setDownloadStatus(RecordingExport::DownloadDone);
        QFile temporary(temporaryPath);
        if (temporary.rename(finalPath)) {
            recordingExport.setDownloadFilePath(finalPath);
            qInfo("[Task] Recording download task done");
        } else {
            qCritical("[Task] Unable to rename download file to: %s (%d)", qPrintable(finalPath),
                      int(temporary.error()));
        }
    } else if (outcome.result == 2) {
        recordingExport.setDownloadStatus(RecordingExport::DownloadStopped);
    } else if (downloader.httpStatusCode() < 0 && outcome.heldBytes > 0) {
        // No answer at all (a server restart, a stop before it answered): what
        // the file held is still good for the next resume.
        qCritical("[Task] Error when downloading recording tasks");
        recordingExport.setDownloadedFileSize(QFileInfo(temporaryPath).size());
        recordingExport.setDownloadStatus(RecordingExport::DownloadError);
    } else {
        QFile::remove(temporaryPath);
        recordingExport.setDownloadedFileSize(0);
        recordingExport.setProgress(0.0);
        recordingExport.setDownloadStatus(RecordingExport::DownloadError);
        qCritical("[Task] Error when downloading recording tasks");
    }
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

void TaskThread::exit(int code)
{
    prepareExit();
    QThread::exit(code);
}

void TaskThread::quit()
{
    exit(0);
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
    takeHandedOverEvent(event);
    const int type = static_cast<int>(event->type());
    qDebug("[Task] Event received: %d", type);
    switch (type) {
    case QUserEvent::DownloadRecordingExport:
        downloadRecordingExport();
        break;
    case QUserEvent::PurgeLog:
        purgeLogFiles();
        break;
    case QUserEvent::StreamOverview:
        updateStreamOverview(static_cast<QStreamOverviewEvent *>(event));
        break;
    case QUserEvent::StreamMovePTZContinuous:
        movePTZContinuous(static_cast<QStreamMovePTZContinuousEvent *>(event));
        break;
    case QUserEvent::StreamMovePTZRel:
        movePTZRelative(static_cast<QStreamMovePTZRelEvent *>(event));
        break;
    case QUserEvent::StreamMovePTZPoint:
        movePTZPoint(static_cast<QStreamMovePTZPointEvent *>(event));
        break;
    case QUserEvent::StreamMovePTZArea:
        movePTZArea(static_cast<QStreamMovePTZAreaEvent *>(event));
        break;
    case QUserEvent::StreamPTZPreset:
        runPTZPreset(static_cast<QStreamPTZPresetEvent *>(event));
        break;
    case QUserEvent::StreamCheckSignature:
        checkSignature(static_cast<QStreamCheckSignatureEvent *>(event));
        break;
    case QUserEvent::StreamUpdateFisheyePTZ:
        updateFisheyePTZ(static_cast<QStreamUpdateFisheyePTZEvent *>(event));
        break;
    case QUserEvent::StreamIOPortActivate:
        activateIOPort(static_cast<QStreamIOPortActivateEvent *>(event));
        break;
    case QUserEvent::StreamIOPortDeactivate:
        deactivateIOPort(static_cast<QStreamIOPortDeactivateEvent *>(event));
        break;
    case QUserEvent::DatabasePreferences:
        savePreferences(static_cast<QDatabasePreferencesEvent *>(event));
        break;
    case QUserEvent::AudioPreset:
        playAudioPreset(static_cast<QAudioPresetEvent *>(event));
        break;
    case QUserEvent::KorvidTLSVideoBackupCreate:
        createVideoBackup(static_cast<QKorvidTLSVideoBackupCreateEvent *>(event)->folder);
        break;
    default:
        break;
    }
}

void TaskThread::purgeLogFiles()
{
    purgeLogs(LogPurgeMaxDays, LogPurgeMaxBytes);
}

void TaskThread::updateStreamOverview(QStreamOverviewEvent *event)
{
    // Result, error and path serve nobody here.
    QError error;
    QString path;
    ServiceHooks::saveStreamOverview(event->stream, event->frame, event->overwrite, &error, &path);
}

namespace
{

// Only the newest of the PTZ requests still queued reaches the camera; every one is counted done.
template <class Move>
void latestPTZRequest(const QSharedPointer<NamedStreamDevice> &stream, Move move, bool neverDropped = false)
{
    PtzPendingRequests *pending = PtzPendingRequests::instance();
    if ((neverDropped || pending->isLatestRequest()) && stream)
        move(*stream);
    pending->requestDone();
}

void postSignatureState(int state)
{
    if (QObject *receiver = getStreamCtrlViewControllerReceiver())
        postHandedOverEvent(receiver, new QStreamUpdateSignatureStateEvent(state));
}

} // namespace

void TaskThread::movePTZContinuous(QStreamMovePTZContinuousEvent *event)
{
    latestPTZRequest(
        event->stream,
        [event](NamedStreamDevice &stream) {
            if (event->isStop())
                stream.ptzContinuousStop();
            else
                stream.ptzContinuousStart(event->panSpeed, event->tiltSpeed, event->zoomSpeed);
        },
        event->neverDropped);
}

void TaskThread::movePTZRelative(QStreamMovePTZRelEvent *event)
{
    latestPTZRequest(event->stream, [event](NamedStreamDevice &stream) {
        stream.ptzMoveRelative(event->pan, event->tilt, event->zoom);
    });
}

void TaskThread::movePTZPoint(QStreamMovePTZPointEvent *event)
{
    latestPTZRequest(event->stream, [event](NamedStreamDevice &stream) { stream.ptzMove(event->x, event->y); });
}

void TaskThread::movePTZArea(QStreamMovePTZAreaEvent *event)
{
    latestPTZRequest(event->stream, [event](NamedStreamDevice &stream) {
        stream.ptzAreaZoom(event->x1, event->y1, event->x2, event->y2);
    });
}

void TaskThread::runPTZPreset(QStreamPTZPresetEvent *event)
{
    const bool save = event->action == QStreamPTZPresetEvent::Save;
    bool ok = false;
    if (event->stream) {
        ok = save ? event->stream->ptzSavePreset(event->preset) : event->stream->ptzGotoPreset(event->preset);
        if (!ok)
            qWarning("[TaskThread] Cannot %s the PTZ preset of stream #%d", save ? "save" : "go to",
                     int(event->stream->getId()));
    }
    if (event->done)
        event->done(ok);
}

void TaskThread::checkSignature(QStreamCheckSignatureEvent *event)
{
    postSignatureState(QStreamUpdateSignatureStateEvent::Checking);
    int state = QStreamUpdateSignatureStateEvent::NoSignature;
    if (!event->signature.isEmpty())
        state = ServiceHooks::checkFileSignature(event->file, event->signature)
                    ? QStreamUpdateSignatureStateEvent::Valid
                    : QStreamUpdateSignatureStateEvent::Invalid;
    postSignatureState(state);
}

void TaskThread::updateFisheyePTZ(QStreamUpdateFisheyePTZEvent *event)
{
    if (!PtzPendingRequests::instance()->isFisheyeRefreshEnabled() && !event->force)
        return;
    // Held for the call: the GUI may let the cell go meanwhile, and the last
    // reference dropped here hands the deletion back to the GUI thread.
    if (const QSharedPointer<IFisheyeViewController> controller = event->viewController.lock())
        controller->updateFisheyePTZ(true, 0.0f, 0.0f, 0.0f, event->showPosition);
}

void TaskThread::activateIOPort(QStreamIOPortActivateEvent *event)
{
    runIOPortCommand(event->stream, true, event->value);
}

void TaskThread::deactivateIOPort(QStreamIOPortDeactivateEvent *event)
{
    runIOPortCommand(event->stream, false, event->value);
}

void TaskThread::runIOPortCommand(const QSharedPointer<NamedStreamDevice> &stream, bool activate, int32_t duration)
{
    pendingPortCommands.push_back({stream, activate, duration});
    // The running command's wait delivers this event: the loop below runs it next.
    if (portCommandRunning)
        return;
    portCommandRunning = true;
    while (!pendingPortCommands.empty()) {
        const IOPortCommand command = pendingPortCommands.front();
        pendingPortCommands.pop_front();
        QError error;
        IOPortControlWorker worker(command.stream, command.activate, command.duration, &error);
        QWorkerThread::execWorker(&worker, false);
        const int id = command.stream ? int(command.stream->getId()) : 0;
        if (!worker.status() && command.activate)
            qWarning("[TaskThread] Cannot activate port #%d", id);
        else if (!worker.status())
            qWarning("[TaskThread] Cannot deactivate port #%d", id);
    }
    portCommandRunning = false;
}

void TaskThread::savePreferences(QDatabasePreferencesEvent *event)
{
    const QSharedPointer<Preferences> preferences = getPreferences();
    if (!preferences)
        return;
    // Held over the database write too: readers never see values the database does not hold yet.
    preferences->lockForWrite();
    if (event->isChanged(QDatabasePreferencesEvent::ChangeStartupItems) &&
        preferences->getStartupItemsMode() == StartupItemsModeSaved)
        preferences->setStartupItems(event->startupItems);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeSearchMode) &&
        preferences->getSearchStartupMode() == SearchStartupModeSaved)
        preferences->setSearchMode(event->searchMode);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeSearchPanelVisible))
        preferences->setSearchPanelVisible(event->searchPanelVisible);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeEventBlocksDisplay))
        preferences->setEventBlocksDisplayed(event->eventBlocksDisplay);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeStreamProfileMode))
        preferences->setStreamProfileMode(event->streamProfileMode);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeStreamListViewMode))
        preferences->setStreamListViewMode(event->streamListViewMode);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeStreamListItemSize))
        preferences->setStreamListItemSize(event->streamListItemSize);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeSearchView))
        preferences->setSearchView(event->searchView);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeAlarmSound))
        preferences->setAlarmSoundEnabled(event->alarmSound);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeEventProviderVisible))
        preferences->setEventProviderVisible(event->eventProviderVisible);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeEventFiltersVisible))
        preferences->setEventFiltersVisible(event->eventFiltersVisible);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeAreaSizes))
        preferences->setStreamListAreaSizes(event->areaSizes);
    if (event->isChanged(QDatabasePreferencesEvent::ChangeSearchPanelWidth))
        preferences->setSearchPanelWidth(event->searchPanelWidth);

    // An open user session keeps the configuration on its server.
    if (!getUserSessionServiceController()) {
        DatabaseInstance instance(QString::fromLatin1(PreferencesDatabaseInstance));
        DatabaseController *controller = instance.getLocalController();
        if (!controller || !controller->open()) {
            qCritical("[QGUIEventFilter] Cannot open database");
        } else {
            if (controller->transaction()) {
                const bool saved = controller->savePreferences(preferences->getProperties());
                if (!saved)
                    qCritical("[QGUIEventFilter] Cannot save preferences");
                if (!controller->commit(saved))
                    qCritical("[QGUIEventFilter] Cannot save preferences");
            } else {
                qCritical("[QGUIEventFilter] Cannot save preferences");
            }
            controller->close();
        }
    }
    preferences->unlock();
}

void TaskThread::playAudioPreset(QAudioPresetEvent *event)
{
    if (!event->stream)
        return;
    event->stream->playAudioPreset(TkDevice::IAudioPreset(tkStringFromUtf8(event->presetId)));
}

void TaskThread::downloadRecordingExport()
{
    if (transferRunning) {
        ++deferredDownloads;
        return;
    }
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
    const bool userSession = !getUserSessionServiceController().isNull();
    if (stopping.load()) {
        // Met while the program quits: it stays queued for the next start.
        qInfo("[Task] Download of export %u left waiting for the next start", recordingExport->getId());
        recordingExport->setDownloadStatus(RecordingExport::DownloadWaiting);
    } else {
        transferRunning = true;
        transferRecordingExport(recordingExport, userSession);
        transferRunning = false;
    }
    // A user session's exports are numbered from its own list and kept on its
    // server: under that number the computer's table holds another export.
    if (!userSession)
        saveRecordingExport(recordingExport);
    emit recordingExport->dataChanged();
    emit taskUpdated();
    for (; deferredDownloads > 0; --deferredDownloads)
        postHandedOverEvent(this, new QDownloadRecordingExportEvent(QSharedPointer<RecordingExport>()));
}

void TaskThread::transferRecordingExport(const QSharedPointer<RecordingExport> &recordingExport, bool userSession)
{
    const QSharedPointer<NamedDevice> server = recordingExport->getDevice();
    if (!server) {
        qCritical("[Task] Error when downloading recording tasks");
        recordingExport->setDownloadStatus(RecordingExport::DownloadError);
        return;
    }
    const QUrl url = exportDownloadUrl(server, recordingExport->getRemoteId());

    const QString folderPath = preparedExportFolderPath();
    const QString temporaryPath = folderPath + QLatin1Char('/') +
                                  RecordingExport::temporaryDownloadFileName(recordingExport->getId(), userSession);
    const QFileInfo temporaryInfo(temporaryPath);
    const qint64 heldBytes = temporaryInfo.exists() ? temporaryInfo.size() : 0;
    QFile file(temporaryPath);
    // Unbuffered: a failed write shows at once, never at a close after the transfer looked complete.
    if (folderPath.isEmpty() || !QRecordingExportFileDownloader::openTemporaryFile(&file, heldBytes > 0)) {
        qCritical("[Task] Error to open file in the extraction directory");
        recordingExport->setDownloadStatus(RecordingExport::DownloadError);
        return;
    }

    recordingExport->setDownloadFilePath(temporaryPath);
    QRecordingExportFileDownloader downloader(url, recordingExport, &file);
    startExportDownloader(downloader, recordingExport);
    const int result = runExportTransfer(downloader, &file, heldBytes);
    // A short write (a full disk) leaves no error on the file itself.
    const bool writeFailed = file.error() != QFileDevice::NoError || downloader.writeFailed();
    const QString writeError = file.errorString();

    const QString finalName = RecordingExport::finalDownloadFileName(recordingExport->getId(), userSession,
                                                                     finalNameSuffix(downloader.fileName()));
    const QString finalPath = folderPath + QLatin1Char('/') + finalName;
    file.close();

    const TransferOutcome outcome{result, writeFailed, writeError, heldBytes};
    settleExportDownload(*recordingExport, downloader, outcome, stopping, temporaryPath, finalPath);
    emit recordingExport->dataChanged();
    emit taskUpdated();
}

void TaskThread::startExportDownloader(QRecordingExportFileDownloader &downloader,
                                       const QSharedPointer<RecordingExport> &recordingExport)
{
    downloader.setConnectTimeout(ModelController::callConnectTimeout());
    downloader.setIdleTimeout(ModelController::callIdleTimeout());
    downloader.setShutdownFlag(&stopping);
    downloader.startTimer();
    recordingExport->setDownloadStatus(RecordingExport::DownloadRunning);
    recordingExport->setDownloadStopped(false);
    connect(recordingExport.data(), &AbstractModel::dataChanged, &downloader, &QFileDownloader::checkAbort);
    emit taskUpdated();
}

int TaskThread::runExportTransfer(QRecordingExportFileDownloader &downloader, QFile *file, qint64 heldBytes)
{
    int result = 1;
    {
        QMutexLocker locker(&transferMutex);
        runningTransfer = &downloader;
    }
    // A shutdown that came before the transfer was reachable sends nothing.
    if (!stopping.load())
        result = downloader.downloadTo(file, heldBytes);
    {
        QMutexLocker locker(&transferMutex);
        runningTransfer = nullptr;
    }
    return result;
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
