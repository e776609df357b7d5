#include "support/QFileDownloader.h"

#include "support/QAuthenticationMethod.h"
#include "support/QDownloadSecurity.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

QFileDownloader::QFileDownloader(const QUrl &url, QObject *parent) : QObject(parent), url(url) {}

QFileDownloader::QFileDownloader(const QString &url, QObject *parent) : QObject(parent), url(QUrl(url)) {}

QFileDownloader::~QFileDownloader() = default;

QByteArray QFileDownloader::userAgent()
{
    QString name = QCoreApplication::applicationName();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("%1/%2 (%3)")
        .arg(name, QCoreApplication::applicationVersion(), QStringLiteral("Windows 32 bits"))
        .toLatin1();
}

QString QFileDownloader::safeFileName(const QString &name)
{
    const bool quoted = name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'));
    QString base = quoted ? name.mid(1, name.size() - 2) : name;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.mid(base.lastIndexOf(QLatin1Char('/')) + 1);
    base.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QString();
    return quoted ? QLatin1Char('"') + base + QLatin1Char('"') : base;
}

int QFileDownloader::download(qint64 startOffset)
{
    body.clear();
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    const int result = run(&buffer, startOffset, true);
    buffer.close();
    return result;
}

int QFileDownloader::downloadTo(QIODevice *device, qint64 startOffset)
{
    if (!device) {
        qWarning("[QFileDownloader] No output device");
        return 1;
    }
    return run(device, startOffset, false);
}

int QFileDownloader::run(QIODevice *device, qint64 startOffset, bool intoMemory)
{
    QNetworkAccessManager *manager = new QNetworkAccessManager(this);
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QString host = url.host();
    const int port = QDownloadSecurity::effectivePort(url);
    const QString user = url.userName();
    const QString password = url.password();
    const bool basicAllowed = https || QDownloadSecurity::isBasicOverPlainHttpAllowed(host, port);

    {
        QMutexLocker locker(&requestMutex);
        output = device;
        writingToMemory = intoMemory;
        answerReported = false;
        abortCalled = false;
        bodyWritten = 0;
        bodyLimitHit = false;
        deviceWriteFailed = false;
        // Credentials travel only in the header built here, never from the URL.
        QUrl requestUrl = url;
        requestUrl.setUserInfo(QString());
        QNetworkRequest request(requestUrl);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setRawHeader("User-Agent", userAgent());
        if (https)
            QDownloadSecurity::applyAuthorities(request);
        offset = startOffset;
        if (offset > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + "-");
        if (!user.isEmpty() && basicAllowed) {
            QString credentials = user;
            if (!password.isEmpty())
                credentials += QLatin1Char(':') + password;
            request.setRawHeader("Authorization", "Basic " + credentials.toLocal8Bit().toBase64());
        }
        reply = manager->get(request);
    }
    httpStatus = -1;

    int result = 1;
    if (reply) {
        reply->setReadBufferSize(ReadChunkSize);
        QEventLoop loop;
        QTimer connectTimer;
        QTimer idleTimer;
        connectTimer.setSingleShot(true);
        idleTimer.setSingleShot(true);
        bool authenticationTried = false;

        connect(reply, &QNetworkReply::readyRead, this, &QFileDownloader::writeData);
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        connect(reply, &QNetworkReply::errorOccurred, &loop, &QEventLoop::quit);
        if (https) {
            connect(reply, &QNetworkReply::sslErrors, this, &QFileDownloader::onSslErrors);
            connect(reply, &QNetworkReply::encrypted, this, &QFileDownloader::onEncrypted);
        }
        connect(reply, &QNetworkReply::downloadProgress, this, &QFileDownloader::updateDownloadProgress);

        // Challenges other than Basic (Digest) are answered everywhere; Basic only where it may be sent.
        connect(manager, &QNetworkAccessManager::authenticationRequired, this,
                [&](QNetworkReply *, QAuthenticator *authenticator) {
                    if (user.isEmpty() || authenticationTried)
                        return;
                    if (!basicAllowed && QAuthenticationMethod::isBasicChallenge(authenticator)) {
                        qWarning("[QFileDownloader] Basic authentication refused over plain HTTP for %s:%d",
                                 qPrintable(host), port);
                        QDownloadSecurity::noteBasicOnlyRefusal(host, port);
                        return;
                    }
                    authenticationTried = true;
                    authenticator->setUser(user);
                    authenticator->setPassword(password);
                });

        connect(&connectTimer, &QTimer::timeout, this, [&]() {
            qWarning("[QFileDownloader] No answer within %d ms", connectTimeoutMs);
            abortRequest();
        });
        connect(&idleTimer, &QTimer::timeout, this, [&]() {
            qWarning("[QFileDownloader] No data within %d ms", idleTimeoutMs);
            abortRequest();
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [&]() {
            connectTimer.stop();
            if (idleTimeoutMs > 0)
                idleTimer.start(idleTimeoutMs);
        });
        connect(reply, &QNetworkReply::readyRead, this, [&]() {
            if (idleTimer.isActive())
                idleTimer.start(idleTimeoutMs);
        });
        if (connectTimeoutMs > 0)
            connectTimer.start(connectTimeoutMs);

        const int loopResult = reply->isFinished() ? 0 : loop.exec(QEventLoop::AllEvents);
        connectTimer.stop();
        idleTimer.stop();
        reportAnswer();
        if (loopResult == 0) {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid())
                httpStatus = status.toInt();
            if (httpStatus >= 200 && httpStatus <= 299) {
                const QByteArray disposition = reply->rawHeader("Content-Disposition");
                if (!disposition.isEmpty()) {
                    QString name = QString::fromUtf8(disposition);
                    name.remove(QStringLiteral("attachment; filename="));
                    attachmentName = safeFileName(name);
                }
                result = reply->error() != QNetworkReply::NoError ? 2 : 0;
            } else {
                result = 1;
            }
        } else {
            result = 2;
        }
    }

    {
        QMutexLocker locker(&requestMutex);
        if (reply) {
            reply->disconnect(this);
            delete reply;
        }
        reply = nullptr;
        output = nullptr;
        writingToMemory = false;
    }
    delete manager;
    QEventLoop finalLoop;
    finalLoop.processEvents();
    return result;
}

void QFileDownloader::abortRequest()
{
    QNetworkReply *running = nullptr;
    {
        QMutexLocker locker(&requestMutex);
        running = reply;
        abortCalled = true;
    }
    // Outside the lock: aborting emits the reply's signals at once.
    if (running)
        running->abort();
}

void QFileDownloader::abort()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &QFileDownloader::abort, Qt::QueuedConnection);
        return;
    }
    abortRequest();
}

void QFileDownloader::checkAbort()
{
    if (mustAbort())
        abort();
}

void QFileDownloader::writeData()
{
    QNetworkReply *source = reply;
    QIODevice *target = output;
    if (!source || !target)
        return;
    reportAnswer();
    if (abortCalled)
        return;
    char chunk[ReadChunkSize];
    for (;;) {
        const qint64 n = source->read(chunk, sizeof(chunk));
        if (n <= 0)
            break;
        if (writingToMemory && body.size() + n > memoryLimit) {
            qWarning("[QFileDownloader] Answer larger than %lld bytes, download stopped",
                     static_cast<long long>(memoryLimit));
            abortRequest();
            return;
        }
        if (!writingToMemory && bodyLimit >= 0 && offset + bodyWritten + n > bodyLimit) {
            qCritical("[QFileDownloader] Answer larger than the %lld bytes announced, download stopped",
                      static_cast<long long>(bodyLimit));
            bodyLimitHit = true;
            abortRequest();
            return;
        }
        bodyWritten += n;
        if (target->write(chunk, n) != n) {
            deviceWriteFailed = true;
            qWarning("[QFileDownloader] Cannot write the answer: %s", qPrintable(target->errorString()));
            abortRequest();
            return;
        }
    }
}

void QFileDownloader::updateDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    notifyProgress(offset, bytesReceived, bytesTotal);
}

void QFileDownloader::onSslErrors(const QList<QSslError> &errors)
{
    for (const QSslError &error : errors)
        qWarning("[QFileDownloader] Unexpected ssl error : %s (code %d)", error.errorString().toLocal8Bit().constData(),
                 int(error.error()));
    QDownloadSecurity::acceptPinnedServer(qobject_cast<QNetworkReply *>(sender()), url, "[QFileDownloader]");
}

void QFileDownloader::onEncrypted()
{
    // Nothing has been sent yet when this aborts: no credentials reach the wrong server.
    QDownloadSecurity::refuseUnpinnedKey(qobject_cast<QNetworkReply *>(sender()), url, "[QFileDownloader]");
}

void QFileDownloader::reportAnswer()
{
    if (answerReported || !reply)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    answerReported = true;
    notifyAnswer(status.toInt(), reply->rawHeader("Content-Range"));
}

void QFileDownloader::notifyProgress(qint64, qint64, qint64) {}

void QFileDownloader::notifyAnswer(int, const QByteArray &) {}

bool QFileDownloader::mustAbort()
{
    return false;
}
