#pragma once
// Serves the Korvid partner system, which drives the viewer over the command
// service connection and collects screencast sessions as video backups on an
// FTP server: ends a session (answering the partner), queues it, has the long
// task thread compress its pictures into a video (event 1403), uploads the
// session folder when the video is built (event 1404), removes the uploaded
// files and retries failed sessions at the next 1402. Nothing in the program
// creates one; whoever does installs it on the command service thread object,
// which forwards 1402 and 1404 to it.
//
// The controller, its FTP object and its slots live in one thread; events
// cross threads through the Qt event queue. FTP carries the log-in in clear.

#include "support/ftp/FtpListParser.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>

class QFtp;
class QIODevice;

class KorvidTLSController : public QObject
{
    Q_OBJECT

public:
    // A tray message tells how many files are left at each multiple of this count.
    static constexpr int FilesRemainingStep = 250;
    // The longest wait, in total, for the partner's answer bytes to leave at a session end.
    static constexpr int SessionEndWriteTimeoutMs = 30000;
    static constexpr char SessionEndAnswer[] = "END+";
    static constexpr char PlayDatabaseInstance[] = "korvidtls_playview";

    // sessionFlag: the creator's session-active flag, cleared at each session end.
    explicit KorvidTLSController(bool *sessionFlag);
    ~KorvidTLSController() override;

    // The partner's connection of the current session (closed and deleted at its end).
    void setConnection(QIODevice *connection);
    // Refused (with a warning) unless the name is one plain folder name.
    void setSessionName(const QString &name);
    // Creates the FTP object, then queues every session folder left in the
    // screencast folder and asks for their processing.
    bool start();

    static void postProcessPendingScreenCast();
    static void postVideoBackupCreate(const QString &sessionName);

    // Plays a mosaic (kind 'M') or a device's stream described in the log
    // database; posts the loaded data (1301) and the play request (1201) to
    // the application object.
    bool playView(char kind, int id, int streamId);

    QStringList pendingSessions() const;
    // The session-end write budget (SessionEndWriteTimeoutMs unless set).
    void setSessionEndWriteTimeout(int milliseconds) { sessionEndWriteTimeoutMs = milliseconds; }
    // The count between two files-remaining messages (FilesRemainingStep unless set).
    void setFilesRemainingStep(int count) { filesRemainingStep = std::max(1, count); }
    bool isBusy() const;

protected:
    void customEvent(QEvent *event) override;

private Q_SLOTS:
    void commandStarted(int id);
    void commandFinished(int id, bool error);
    void listInfo(const QFtpEntry &entry);

private:
    enum TransferFlag : uint32_t {
        RemoteFolderFound = 1,
        FolderCheckListing = 16,
        ListingStarted = 32,
    };

    void endSession(bool backup);
    void processPending();
    void backupBuilt(const QString &sessionName, bool success);
    bool startTransfer(const QString &sessionName);
    void uploadNext();
    void closeConnection();
    void completeTransfer();
    void endTransfer(bool success);
    QString transferFolderPath() const;

    QIODevice *connection = nullptr;
    bool *sessionFlag;
    mutable QMutex lock;
    QString sessionName;
    bool busy = false;
    QStringList pending;
    QFtp *ftp = nullptr;
    bool connected = false;
    QStringList uploadQueue;
    QString transferName;
    QString currentFile;
    uint32_t transferFlags = 0;
    // A transfer runs between its start and its end.
    bool transferActive = false;
    // An FTP command of the transfer failed: the close that follows ends it as failed.
    bool transferFailed = false;
    bool closing = false;
    int sessionEndWriteTimeoutMs = SessionEndWriteTimeoutMs;
    int filesRemainingStep = FilesRemainingStep;
};
