#include "services/threads/QRecordingExportFileDownloader.h"

#include "records/RecordingExport.h"
#include "services/threads/ServiceIntervals.h"

#include <QFileDevice>

qint64 QRecordingExportFileDownloader::rangeFirstByte(const QByteArray &contentRange)
{
    const QByteArray text = contentRange.trimmed();
    if (!text.startsWith("bytes "))
        return -1;
    const qsizetype dash = text.indexOf('-', 6);
    if (dash < 0)
        return -1;
    bool ok = false;
    const qint64 first = text.mid(6, dash - 6).trimmed().toLongLong(&ok);
    return ok && first >= 0 ? first : -1;
}

QRecordingExportFileDownloader::QRecordingExportFileDownloader(const QUrl &url,
                                                               const QSharedPointer<RecordingExport> &recordingExport,
                                                               QFileDevice *output)
    : QFileDownloader(url, nullptr), recordingExport(recordingExport), file(output)
{
}

QRecordingExportFileDownloader::~QRecordingExportFileDownloader() = default;

void QRecordingExportFileDownloader::notifyProgress(qint64 offset, qint64 bytesReceived, qint64 bytesTotal)
{
    if (!recordingExport || bytesTotal < -1)
        return;
    recordingExport->setDownloadedFileSize(offset + bytesReceived);
    // An unknown or empty total gives no percentage: the last one stays.
    if (bytesTotal > 0)
        recordingExport->setProgress(100.0 * double(offset + bytesReceived) / double(offset + bytesTotal));
    if (!timer.isValid() || timer.elapsed() > ServiceIntervals::exportProgressSignalMs()) {
        emit recordingExport->dataChanged();
        timer.restart();
    }
}

bool QRecordingExportFileDownloader::mustAbort()
{
    if (shutdownFlag && shutdownFlag->load())
        return true;
    return recordingExport && recordingExport->isDownloadStopped();
}

void QRecordingExportFileDownloader::notifyAnswer(int httpStatus, const QByteArray &contentRange)
{
    if (httpStatus < 200 || httpStatus > 299 || !file)
        return;
    const qint64 expected = bodyOffset();
    // Any 2xx other than 206 carries the file from its first byte.
    const qint64 first = httpStatus == 206 ? rangeFirstByte(contentRange) : 0;
    if (first == expected)
        return;
    if (first == 0) {
        qWarning("[Task] The server sent the whole file instead of its part from byte %lld: the download starts again",
                 static_cast<long long>(expected));
        if (file->resize(0)) {
            restarted = true;
            setBodyOffset(0);
            return;
        }
        qCritical("[Task] Cannot empty the download file: %s", qPrintable(file->errorString()));
    } else {
        qCritical("[Task] The server's part (%s) does not follow the %lld bytes already downloaded",
                  contentRange.constData(), static_cast<long long>(expected));
    }
    rangeUnusable = true;
    abort();
}
