/*
 * Connects Qt's network classes with HttpSecurityPolicy, the shared instance that keeps pins,
 * permissions and refusals by host and port. publicKeyPin brings a certificate into the text form
 * of a stored pin, so the two compare byte for byte. acceptPinnedServer lets a certificate with
 * errors pass if its key is the pinned one; refuseUnpinnedKey works the other way and aborts a
 * reply whose key differs from a set pin. applyAuthorities changes a request and so has to run
 * before it is sent.
 */
#include "support/QDownloadSecurity.h"

#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace
{

TkCore::String policyHost(const QString &host)
{
    // The encoding is named along with the bytes, so that a host name outside ASCII is not read as
    // some other encoding.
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

void QDownloadSecurity::noteBasicOnlyRefusal(const QString &host, int port)
{
    TkNetwork::HttpSecurityPolicy::instance().noteRefusal(
        policyHost(host), port, TkNetwork::HttpSecurityPolicy::Refusal::OnlyBasicOverPlainHttp);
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
    // The 32 digest bytes become 44 Base64 characters after the prefix.
    return "sha256//" + QCryptographicHash::hash(info, QCryptographicHash::Sha256).toBase64();
}

int QDownloadSecurity::effectivePort(const QUrl &url)
{
    // The port the policy's entries are keyed by, the protocol's default included (rtsp 554).
    const QByteArray scheme = url.scheme().toLower().toLatin1();
    return url.port(IAccessProtocol::defaultPort(TkCore::String(scheme.constData())));
}

void QDownloadSecurity::applyAuthorities(QNetworkRequest &request)
{
    const QString authorities = certificateAuthorityFile();
    if (authorities.isEmpty())
        return;
    QSslConfiguration ssl = request.sslConfiguration();
    // This replaces the request's list of authorities instead of adding to it. With no file
    // configured the early return leaves Qt's own list in force.
    ssl.setCaCertificates(QSslCertificate::fromPath(authorities));
    request.setSslConfiguration(ssl);
}

bool QDownloadSecurity::acceptPinnedServer(QNetworkReply *reply, const QUrl &url, const char *tag)
{
    if (!reply)
        return false;
    const int port = effectivePort(url);
    const QByteArray pinned = pinnedPublicKey(url.host(), port);
    const QByteArray presented = publicKeyPin(reply->sslConfiguration().peerCertificate());
    // Without the test for an empty pin, a server with no pin and a reply with no certificate
    // would compare equal and be accepted.
    if (!pinned.isEmpty() && pinned == presented) {
        qDebug("%s Certificate of %s:%d accepted by its pinned key", tag, qPrintable(url.host()), port);
        // Called without a list, this passes over all TLS errors of the reply, expiry and host
        // name included: the matching key stands in for the usual verification. It has to happen
        // no later than in the handler of sslErrors.
        reply->ignoreSslErrors();
        return true;
    }
    TkNetwork::HttpSecurityPolicy::instance().noteRefusal(policyHost(url.host()), port,
                                                          TkNetwork::HttpSecurityPolicy::Refusal::UntrustedCertificate);
    if (pinned.isEmpty())
        qWarning("%s Certificate of %s:%d refused: it does not verify and no key is accepted for this server", tag,
                 qPrintable(url.host()), port);
    else
        qWarning("%s Certificate of %s:%d refused: its key is not the accepted one", tag, qPrintable(url.host()), port);
    return false;
}

bool QDownloadSecurity::refuseUnpinnedKey(QNetworkReply *reply, const QUrl &url, const char *tag)
{
    // False means "not refused" here, whereas in acceptPinnedServer it means "not accepted".
    if (!reply)
        return false;
    const int port = effectivePort(url);
    const QByteArray pinned = pinnedPublicKey(url.host(), port);
    // With no pin there is nothing to hold the key against. Once a pin is set, a reply without a
    // certificate is refused as well, since its computed pin is empty.
    if (pinned.isEmpty() || pinned == publicKeyPin(reply->sslConfiguration().peerCertificate()))
        return false;
    qWarning("%s Certificate of %s:%d refused: its key is not the accepted one", tag, qPrintable(url.host()), port);
    // Noted before the abort, because abort emits finished() and a handler of that signal may
    // already ask the policy for the reason.
    TkNetwork::HttpSecurityPolicy::instance().noteRefusal(policyHost(url.host()), port,
                                                          TkNetwork::HttpSecurityPolicy::Refusal::UntrustedCertificate);
    reply->abort();
    return true;
}
