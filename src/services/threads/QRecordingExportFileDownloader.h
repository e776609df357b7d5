#pragma once
// The transfer of one recording export into its local file: progress goes
// into the export record (announced at most once per progress interval),
// the export's stop request aborts it, and an answer that does not continue
// the bytes already in the file restarts the file or ends the transfer.

#include "support/QFileDownloader.h"

#include <QElapsedTimer>
#include <QSharedPointer>

#include <atomic>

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
