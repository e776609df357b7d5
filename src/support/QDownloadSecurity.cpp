#include "support/QDownloadSecurity.h"

#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSslCertificate>

namespace
{

struct Store {
    QMutex mutex;
    QHash<QString, QByteArray> digests;
};

Store &store()
{
    static Store instance;
    return instance;
}

QString hostKey(const QString &host, int port)
{
    return host.toLower() + QLatin1Char(':') + QString::number(port);
}

} // namespace

QDownloadSecurity::~QDownloadSecurity() = default;

void QDownloadSecurity::setAcceptedCertificateDigest(const QString &host, int port, const QByteArray &sha256)
{
    QMutexLocker locker(&store().mutex);
    if (sha256.isEmpty())
        store().digests.remove(hostKey(host, port));
    else
        store().digests.insert(hostKey(host, port), sha256);
}

QByteArray QDownloadSecurity::acceptedCertificateDigest(const QString &host, int port)
{
    QMutexLocker locker(&store().mutex);
    return store().digests.value(hostKey(host, port));
}

// The Basic allowance is the program-wide one, shared with the libcurl callers.
void QDownloadSecurity::setBasicOverPlainHttpAllowed(const QString &host, int port, bool allowed)
{
    const QByteArray utf8 = host.toUtf8();
    TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(
        TkCore::String(utf8.constData(), TkCore::String::EncodingUtf8), port, allowed);
}

bool QDownloadSecurity::isBasicOverPlainHttpAllowed(const QString &host, int port)
{
    const QByteArray utf8 = host.toUtf8();
    return TkNetwork::HttpSecurityPolicy::instance().isBasicOverPlainHttpAllowed(
        TkCore::String(utf8.constData(), TkCore::String::EncodingUtf8), port);
}

void QDownloadSecurity::clear()
{
    {
        QMutexLocker locker(&store().mutex);
        store().digests.clear();
    }
    TkNetwork::HttpSecurityPolicy::instance().clear();
}

QByteArray QDownloadSecurity::certificateDigest(const QSslCertificate &certificate)
{
    if (certificate.isNull())
        return QByteArray();
    return QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256);
}

int QDownloadSecurity::effectivePort(const QUrl &url)
{
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return url.port(https ? 443 : 80);
}
