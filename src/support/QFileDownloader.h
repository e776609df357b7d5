#pragma once
// One HTTP or HTTPS GET as a blocking call: the caller's thread waits in a
// local event loop while the request runs. The body goes into data() or into
// a device the caller opened, from a byte offset (Range "bytes=N-").
//
// Result codes: 0 a 2xx status and no network error; 1 no status (connection
// failed, refused certificate, aborted or timed out before the status) or a
// status outside 2xx (redirections are not followed); 2 a 2xx status but the
// transfer broke, was aborted or timed out, or the body could not be stored.
//
// Certificates are verified; where a public key is pinned for the host and
// port in the program-wide HTTP security policy (QDownloadSecurity), a
// certificate with that key is accepted and any other refused, as libcurl
// callers do; the policy's authority file, when set, replaces the system's
// authorities. Basic credentials from the URL are sent over HTTPS, and over
// plain HTTP only where QDownloadSecurity allows it.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkReply;

class QFileDownloader : public QObject
{
    Q_OBJECT
public:
    // No status within this time (connecting included) ends the request.
    static constexpr int DefaultConnectTimeoutMs = 30000;
    // No body byte for this long ends the request.
    static constexpr int DefaultIdleTimeoutMs = 60000;
    // The most download() keeps in memory.
    static constexpr qint64 DefaultMemoryLimit = 64 * 1024 * 1024;
    static constexpr qint64 ReadChunkSize = 65536;

    explicit QFileDownloader(const QUrl &url, QObject *parent = nullptr);
    explicit QFileDownloader(const QString &url, QObject *parent = nullptr);
    ~QFileDownloader() override;

    int download(qint64 offset);
    // The device is open for writing; it is written where it stands.
    int downloadTo(QIODevice *device, qint64 offset);

    const QByteArray &data() const { return body; }
    // The file name of the last successful reply's Content-Disposition, reduced to a base name.
    const QString &fileName() const { return attachmentName; }
    int httpStatusCode() const { return httpStatus; }
    static QByteArray userAgent();

    void setConnectTimeout(int milliseconds) { connectTimeoutMs = milliseconds; }
    void setIdleTimeout(int milliseconds) { idleTimeoutMs = milliseconds; }
    void setMemoryLimit(qint64 bytes) { memoryLimit = bytes; }
    // The largest body end (resume offset plus bytes received) written to a
    // device; past it the transfer stops. Negative: no limit.
    void setBodyLimit(qint64 bytes) { bodyLimit = bytes; }
    bool bodyLimitExceeded() const { return bodyLimitHit; }
    // The device took fewer bytes than given (a full disk, a file size limit).
    bool writeFailed() const { return deviceWriteFailed; }

    // The last path element of a peer-given name, without control characters;
    // surrounding double quotes are kept; "." and ".." give an empty name.
    static QString safeFileName(const QString &name);

public slots:
    // May be called from any thread: elsewhere it is queued to the downloader's thread.
    void abort();
    void checkAbort();
    void writeData();
    void updateDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private slots:
    void onSslErrors(const QList<QSslError> &errors);
    void onEncrypted();

protected:
    virtual void notifyProgress(qint64 offset, qint64 bytesReceived, qint64 bytesTotal);
    virtual bool mustAbort();
    // Called once per request when the answer's status and headers are in,
    // before its first body byte is written (for an answer without body, at
    // its end): the HTTP status and the raw Content-Range header, empty when
    // absent. An override that restarts the output says where the body now
    // goes with setBodyOffset; one that calls abort() gets no body written.
    virtual void notifyAnswer(int httpStatus, const QByteArray &contentRange);
    // The byte offset of the body's first byte in the output, as notifyProgress gets it.
    qint64 bodyOffset() const { return offset; }
    void setBodyOffset(qint64 value) { offset = value; }

private:
    int run(QIODevice *device, qint64 startOffset, bool intoMemory);
    void abortRequest();
    void reportAnswer();

    QUrl url;
    QByteArray body;
    QMutex requestMutex;
    QIODevice *output = nullptr;
    QNetworkReply *reply = nullptr;
    int httpStatus = -1;
    qint64 offset = 0;
    QString attachmentName;

    int connectTimeoutMs = DefaultConnectTimeoutMs;
    int idleTimeoutMs = DefaultIdleTimeoutMs;
    qint64 memoryLimit = DefaultMemoryLimit;
    qint64 bodyLimit = -1;
    qint64 bodyWritten = 0;
    bool bodyLimitHit = false;
    bool deviceWriteFailed = false;
    bool writingToMemory = false;
    bool answerReported = false;
    // Set by abortRequest: nothing more is written for this request.
    bool abortCalled = false;
};
