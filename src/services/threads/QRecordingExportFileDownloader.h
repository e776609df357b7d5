#pragma once
// The transfer of one recording export into its local file: progress goes
// into the export record (announced at most once per progress interval),
// the export's stop request aborts it, and an answer that does not continue
// the bytes already in the file restarts the file or ends the transfer.

#include "support/QFileDownloader.h"

#include <QElapsedTimer>
#include <QSharedPointer>

#include <atomic>

class QFile;
class QFileDevice;
class RecordingExport;

class QRecordingExportFileDownloader : public QFileDownloader
{
    Q_OBJECT

public:
    // output is the open temporary file (not owned); it is truncated when the
    // server sends the file from its start while bytes were already there.
    QRecordingExportFileDownloader(const QUrl &url, const QSharedPointer<RecordingExport> &recordingExport,
                                   QFileDevice *output);
    ~QRecordingExportFileDownloader() override;

    void startTimer() { timer.start(); }
    // A flag that aborts the transfer as the stop request does (the thread's shutdown).
    void setShutdownFlag(const std::atomic<bool> *flag) { shutdownFlag = flag; }
    // The server answered with a part that starts neither at the file's end
    // nor at byte 0: nothing of it was written.
    bool unusableRange() const { return rangeUnusable; }
    // The file was emptied because the server sent the whole file again.
    bool restartedFromZero() const { return restarted; }

    // The first byte of a Content-Range value "bytes <first>-<last>/<total>",
    // or -1 for any other form.
    static qint64 rangeFirstByte(const QByteArray &contentRange);

    // The server's file name as the final name's suffix: extensions other than
    // the known video and archive ones are taken off ("night.avi" stays,
    // "run.sh" gives "run", "clip.avi.desktop" gives "clip.avi").
    static QString withKnownExtension(const QString &name);
    // Opens the temporary file at its path for writing (appending when held
    // bytes are resumed), without following a link and only when it is a
    // regular file; owner-only when created.
    static bool openTemporaryFile(QFile *file, bool append);
    // Bytes allowed past the announced size before the transfer is stopped.
    static qint64 sizeMargin(qint64 announced) { return 64 * 1024 + announced / 10; }

protected:
    void notifyProgress(qint64 offset, qint64 bytesReceived, qint64 bytesTotal) override;
    bool mustAbort() override;
    void notifyAnswer(int httpStatus, const QByteArray &contentRange) override;

private:
    QSharedPointer<RecordingExport> recordingExport;
    QElapsedTimer timer;
    QFileDevice *file;
    const std::atomic<bool> *shutdownFlag = nullptr;
    bool rangeUnusable = false;
    bool restarted = false;
};
