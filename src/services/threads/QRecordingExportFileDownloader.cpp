#include "services/threads/QRecordingExportFileDownloader.h"

#include "records/RecordingExport.h"
#include "services/threads/ServiceIntervals.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// What an export download may be called: the video and archive forms the
// recording server hands out.
constexpr const char *KnownExtensions[] = {"avi", "mp4",  "mkv",   "mov",  "zip", "w4vc",
                                           "mxg", "mjpg", "mjpeg", "h264", "264"};

bool isKnownExtension(const QString &suffix)
{
    for (const char *known : KnownExtensions) {
        if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString QRecordingExportFileDownloader::withKnownExtension(const QString &name)
{
    QString kept = name;
    for (;;) {
        const qsizetype dot = kept.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || isKnownExtension(kept.mid(dot + 1)))
            break;
        kept.truncate(dot);
    }
    if (kept != name)
        qWarning("[Task] File name extension refused: %s", qPrintable(name));
    return kept;
}

bool QRecordingExportFileDownloader::openTemporaryFile(QFile *file, bool append)
{
    const QByteArray path = QFile::encodeName(file->fileName());
    const int fd = ::open(path.constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (append ? O_APPEND : O_TRUNC),
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    struct stat st {
    };
    // A FIFO or device at the name is no download file (O_NONBLOCK keeps a FIFO from holding the open).
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (append)
        mode |= QIODevice::Append;
    if (!file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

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
    // The server listed the file's size: an answer far past it is not that file.
    const qint64 announced = recordingExport ? recordingExport->getFileSize() : 0;
    if (announced > 0)
        setBodyLimit(announced + sizeMargin(announced));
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
