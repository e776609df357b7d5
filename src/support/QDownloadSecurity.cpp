#include "support/QDownloadSecurity.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSslCertificate>

namespace
{

struct Store {
    QMutex mutex;
    QHash<QString, QByteArray> digests;
    QSet<QString> basicAllowed;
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

void QDownloadSecurity::setBasicOverPlainHttpAllowed(const QString &host, int port, bool allowed)
{
    QMutexLocker locker(&store().mutex);
    if (allowed)
        store().basicAllowed.insert(hostKey(host, port));
    else
        store().basicAllowed.remove(hostKey(host, port));
}

bool QDownloadSecurity::isBasicOverPlainHttpAllowed(const QString &host, int port)
{
    QMutexLocker locker(&store().mutex);
    return store().basicAllowed.contains(hostKey(host, port));
}

void QDownloadSecurity::clear()
{
    QMutexLocker locker(&store().mutex);
    store().digests.clear();
    store().basicAllowed.clear();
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
