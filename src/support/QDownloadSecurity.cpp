#include "support/QDownloadSecurity.h"

#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslKey>

namespace
{

TkCore::String policyHost(const QString &host)
{
    const QByteArray utf8 = host.toUtf8();
    return TkCore::String(utf8.constData(), TkCore::String::EncodingUtf8);
}

} // namespace

QDownloadSecurity::~QDownloadSecurity() = default;

QByteArray QDownloadSecurity::pinnedPublicKey(const QString &host, int port)
{
    const TkCore::String pin = TkNetwork::HttpSecurityPolicy::instance().pinnedPublicKey(policyHost(host), port);
    return pin.isEmpty() ? QByteArray() : QByteArray(pin.c_str());
}

void QDownloadSecurity::setBasicOverPlainHttpAllowed(const QString &host, int port, bool allowed)
{
    TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(policyHost(host), port, allowed);
}

bool QDownloadSecurity::isBasicOverPlainHttpAllowed(const QString &host, int port)
{
    return TkNetwork::HttpSecurityPolicy::instance().isBasicOverPlainHttpAllowed(policyHost(host), port);
}

QString QDownloadSecurity::certificateAuthorityFile()
{
    const TkCore::String path = TkNetwork::HttpSecurityPolicy::instance().certificateAuthorityFile();
    return path.isEmpty() ? QString() : QString::fromLocal8Bit(path.c_str());
}

void QDownloadSecurity::clear()
{
    TkNetwork::HttpSecurityPolicy::instance().clear();
}

QByteArray QDownloadSecurity::publicKeyPin(const QSslCertificate &certificate)
{
    if (certificate.isNull())
        return QByteArray();
    // A public key's DER form is its SubjectPublicKeyInfo, what libcurl pins.
    const QByteArray info = certificate.publicKey().toDer();
    if (info.isEmpty())
        return QByteArray();
    return "sha256//" + QCryptographicHash::hash(info, QCryptographicHash::Sha256).toBase64();
}

int QDownloadSecurity::effectivePort(const QUrl &url)
{
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return url.port(https ? 443 : 80);
}
