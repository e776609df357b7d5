#pragma once
// A thread that runs short jobs handed to it as posted custom events, so that
// the GUI thread never waits on a device, a file or the database for them.
// The program runs two: the fast one (PTZ, IO ports, overview pictures,
// signature checks, preference saving, audio presets, log purging) and the
// long one (export downloads), so a download never delays a PTZ move.
//
// Shutdown: call prepareExit() before QThread::exit (this class's exit() and
// quit() do it themselves). QThread::exit ends every
// nested event loop of the thread at once, a running transfer's included;
// prepareExit() aborts that transfer first and makes every download cut or
// met from then on stay waiting for download with its bytes, saved, so that
// the next start resumes it.
//
// Posters use postHandedOverEvent (support/QEventHandOver.h), as for any
// receiver in another thread.

#include <QMutex>
#include <QSharedPointer>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <deque>

class QAudioPresetEvent;
class QDir;
class QFile;
class QDatabasePreferencesEvent;
class QFileDownloader;
class QRecordingExportFileDownloader;
class QStreamCheckSignatureEvent;
class QStreamIOPortActivateEvent;
class QStreamIOPortDeactivateEvent;
class QStreamMovePTZAreaEvent;
class QStreamMovePTZContinuousEvent;
class QStreamMovePTZPointEvent;
class QStreamMovePTZRelEvent;
class QStreamOverviewEvent;
class QStreamPTZPresetEvent;
class QStreamUpdateFisheyePTZEvent;
class NamedStreamDevice;
class RecordingExport;

class TaskThread : public QThread
{
    Q_OBJECT

public:
    // Without a parent the object moves into its own thread, where its events are dispatched.
    explicit TaskThread(QObject *parent = nullptr);
    ~TaskThread() override;

    // May be called from any thread. Marks the thread as stopping and aborts a running transfer.
    void prepareExit();
    // prepareExit(), then QThread's: a caller that ends the thread through
    // this class needs no separate call.
    void exit(int code = 0);
    void quit();
    bool isStopping() const { return stopping.load(); }

    // The task of the download event: takes the first export of the download
    // list, downloads it into the export folder and saves its row.
    void downloadRecordingExport();

Q_SIGNALS:
    // The export being downloaded changed state.
    void taskUpdated();

protected:
    void customEvent(QEvent *event) override;
    void run() override;

private:
    // One operation per task. An IO port task's wait delivers the thread's
    // next events before it returns: only the port commands queue behind it.
    void updateStreamOverview(QStreamOverviewEvent *event);
    void movePTZContinuous(QStreamMovePTZContinuousEvent *event);
    void movePTZRelative(QStreamMovePTZRelEvent *event);
    void movePTZPoint(QStreamMovePTZPointEvent *event);
    void movePTZArea(QStreamMovePTZAreaEvent *event);
    void runPTZPreset(QStreamPTZPresetEvent *event);
    void checkSignature(QStreamCheckSignatureEvent *event);
    void updateFisheyePTZ(QStreamUpdateFisheyePTZEvent *event);
    void activateIOPort(QStreamIOPortActivateEvent *event);
    void deactivateIOPort(QStreamIOPortDeactivateEvent *event);
    // Runs port commands one after the other in the order they were posted:
    // a command met during another's wait waits behind it, so that a
    // deactivation never reaches the device before the activation asked first.
    void runIOPortCommand(const QSharedPointer<NamedStreamDevice> &stream, bool activate, int32_t duration);
    void savePreferences(QDatabasePreferencesEvent *event);
    void playAudioPreset(QAudioPresetEvent *event);
    void purgeLogFiles();
    // Compresses the pictures of a screencast session folder into one AVI
    // file and posts the outcome (1404) to the command service thread object.
    void createVideoBackup(const QString &folderName);
    // Removes the named files of folder; failures are ignored.
    static void removeFiles(const QDir &folder, const QStringList &fileNames);

    // Runs the transfer and sets the export's download fields; a user session's download
    // takes the session's file names (RecordingExport::temporaryDownloadFileName).
    void transferRecordingExport(const QSharedPointer<RecordingExport> &recordingExport, bool userSession);
    // The steps of transferRecordingExport.
    // Sets the time-outs and the shutdown flag and marks the export running.
    void startExportDownloader(QRecordingExportFileDownloader &downloader,
                               const QSharedPointer<RecordingExport> &recordingExport);
    // Runs the transfer as the one prepareExit aborts; 1 when a shutdown came first.
    int runExportTransfer(QRecordingExportFileDownloader &downloader, QFile *file, qint64 heldBytes);
    static void saveRecordingExport(QSharedPointer<RecordingExport> recordingExport);

    std::atomic<bool> stopping{false};
    // The transfer's wait delivers this thread's next events: a download
    // event met meanwhile is put back behind the running one.
    bool transferRunning = false;
    int deferredDownloads = 0;
    QMutex transferMutex;
    QFileDownloader *runningTransfer = nullptr;
    struct IOPortCommand {
        QSharedPointer<NamedStreamDevice> stream;
        bool activate = false;
        int32_t duration = 0;
    };
    std::deque<IOPortCommand> pendingPortCommands;
    bool portCommandRunning = false;
};
