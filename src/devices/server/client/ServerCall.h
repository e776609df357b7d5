#pragma once
// The frame every recording-server call shares: the URL on the server's base
// address, the log line with the password masked, one GET through
// QFileDownloader in the calling thread, and cancellation.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QSharedPointer>

class QIODevice;
class QObject;
class NamedDevice;

namespace ServerCall
{

enum class Cancel {
    // A QStoppable's notifier: aboutToStop() aborts.
    StopNotifier,
    // A QProgressDialog: canceled() and finished(int) abort.
    ProgressDialog,
};

struct Result {
    // QFileDownloader's code: 0 success (2xx), 1 no or wrong status, 2 broken transfer.
    int code = 1;
    // -1 when no status arrived.
    int httpStatus = -1;
    // download() only.
    QByteArray body;
    // The caller stopped the call (its stop flag or its progress dialog's
    // Cancel) before or while it ran.
    bool stopped = false;
    bool ok() const { return code == 0; }
};

// For a call that did not succeed: true, with a debug line, when its caller
// stopped it, which is no fault (a search or a fetch overtaken by a newer
// one); the caller logs any other failure as the error it is.
bool stoppedByCaller(const Result &result);

constexpr const char *kDownloadLog = "[Model] Downloading the file : %s";

// The server's base URL (ModelController::getServerUrl) with the call's path.
QUrl callUrl(const QSharedPointer<NamedDevice> &server, const char *path);

// Appends one item; texts are handed over as they are, the helper encodes them once.
void addItem(QUrl &url, const QString &key, const QString &value);
void addItem(QUrl &url, const char *key, const QString &value);
void addItem(QUrl &url, const char *key, qint64 value);
void addUnsignedItem(QUrl &url, const char *key, quint64 value);
// Numbers joined with ",", as the server reads stream id lists.
QString joinedIds(const QList<uint> &ids);

// The URL as it may be logged: "password" and the like masked.
QByteArray maskedText(const QUrl &url);

// Runs one GET. logFormat holds one "%s" for the masked URL. With a sink
// the body is written into it as it arrives, otherwise it is kept in body.
Result get(const QUrl &url, const char *logFormat, QObject *canceller, Cancel style, QIODevice *sink = nullptr);

} // namespace ServerCall
