#pragma once
// What the file downloader may do with a given server, by host and port:
// - the SHA-256 digest of the certificate the operator accepted for an HTTPS
//   server that does not pass verification (self-signed, other name): a
//   certificate with that digest is accepted, any other error still fails;
// - whether Basic credentials may be sent over plain HTTP (over HTTPS they
//   always are; without this permission a plain-HTTP server only gets other
//   authentication methods). That permission lives in the program-wide
//   TkNetwork::HttpSecurityPolicy, so downloads and libcurl callers agree.
// Callers fill it from the server's settings before downloading. Process-wide
// and thread-safe; nothing is stored on disk here.

#include <QByteArray>
#include <QString>
#include <QUrl>

class QSslCertificate;

class QDownloadSecurity
{
public:
    virtual ~QDownloadSecurity();

    // An empty digest removes the entry.
    static void setAcceptedCertificateDigest(const QString &host, int port, const QByteArray &sha256);
    static QByteArray acceptedCertificateDigest(const QString &host, int port);
    static void setBasicOverPlainHttpAllowed(const QString &host, int port, bool allowed);
    static bool isBasicOverPlainHttpAllowed(const QString &host, int port);
    // Forgets every entry (the program-wide policy's included).
    static void clear();

    // SHA-256 of the certificate's DER form (what `openssl x509 -fingerprint -sha256` shows).
    static QByteArray certificateDigest(const QSslCertificate &certificate);
    // The URL's port, or 443 for https and 80 otherwise.
    static int effectivePort(const QUrl &url);
};
