#pragma once
// What the file downloader may do with a given server, by host and port, read
// from the program-wide TkNetwork::HttpSecurityPolicy that the libcurl callers
// use too, so that a server accepted once is accepted by every HTTP caller and
// one removal revokes it everywhere:
// - the pinned public key of an HTTPS server whose certificate the operator
//   accepted (SHA-256 of its SubjectPublicKeyInfo): only a certificate with
//   that key is accepted for that host and port, whether it verifies or not;
// - whether Basic credentials may be sent over plain HTTP (over HTTPS they
//   always are; without this permission a plain-HTTP server only gets other
//   authentication methods);
// - the certificate authorities trusted in place of the system's, if any.
// Callers fill the policy from the server's settings before downloading.
// Process-wide and thread-safe; nothing is stored on disk here.

#include <QByteArray>
#include <QString>
#include <QUrl>

class QNetworkReply;
class QNetworkRequest;
class QSslCertificate;

class QDownloadSecurity
{
public:
    virtual ~QDownloadSecurity();

    // The pin stored for host:port in libcurl's form "sha256//<base64>", or empty.
    static QByteArray pinnedPublicKey(const QString &host, int port);
    static void setBasicOverPlainHttpAllowed(const QString &host, int port, bool allowed);
    static bool isBasicOverPlainHttpAllowed(const QString &host, int port);
    // Notes in the policy that host:port offered Basic alone where it may not be sent.
    static void noteBasicOnlyRefusal(const QString &host, int port);
    // The policy's trusted authorities (a PEM file) in place of the system's, or empty.
    static QString certificateAuthorityFile();
    // Forgets every entry of the program-wide policy.
    static void clear();

    // "sha256//" and the base64 of the SHA-256 of the certificate's DER
    // SubjectPublicKeyInfo: the form of pinnedPublicKey. Empty for a null
    // certificate or a key that cannot be read.
    static QByteArray publicKeyPin(const QSslCertificate &certificate);
    // The URL's port, or its protocol's default port (443 for https, 80 for http, 554 for rtsp ...; -1 for
    // an unknown scheme), as the HTTP security policy keys its entries.
    static int effectivePort(const QUrl &url);

    // The checks every Qt downloader makes, so that they accept exactly the same servers.
    // Puts the policy's trusted authorities, if any, into an HTTPS request.
    static void applyAuthorities(QNetworkRequest &request);
    // For a reply whose certificate failed verification: its TLS errors are
    // ignored only when the presented key is the one pinned for url's
    // host:port. Logs the outcome under tag ("[QFileDownloader]"); true when accepted.
    static bool acceptPinnedServer(QNetworkReply *reply, const QUrl &url, const char *tag);
    // For a reply whose certificate verified: a server with a pin is trusted
    // by its key only, so a different key aborts the reply before anything is
    // sent. True when it was aborted.
    static bool refuseUnpinnedKey(QNetworkReply *reply, const QUrl &url, const char *tag);
};
