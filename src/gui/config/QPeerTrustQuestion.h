#pragma once
// Offering the operator to trust a peer the HTTP security policy refused: an
// HTTPS peer whose certificate does not verify (its key is then pinned for
// its host:port) or a plain peer offering only Basic, or to which a client's
// protocol sends a password or key in clear (it may then be sent unencrypted
// to its host:port). The caller clears the note of
// the peer before a step and asks after the step failed; on Yes the entry is
// set through the policy, which writes it back to the preferences, and the
// caller runs the step once more.

#include "toolkit/system/HttpSecurityPolicy.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QError;
class QWidget;

namespace TkDevice
{
class Device;
}

class QPeerTrustQuestion
{
public:
    enum class Outcome {
        NotAsked, // no refusal noted for the peer: the failure is of another kind
        Trusted,  // the operator said Yes and the entry is set
        Refused   // the operator said No: the failure stays
    };

    // The host:port the policy keys the peer by: the host in lower case, the
    // scheme's default port when the URL has none.
    static QString peerHost(const QUrl &url);
    static int peerPort(const QUrl &url);

    static void clearNote(const QUrl &url);
    static TkNetwork::HttpSecurityPolicy::Refusal note(const QUrl &url);

    // After a failed step toward url: asks about the refusal noted for its
    // host:port, if any. Never call it while a database transaction of the
    // caller is open (Yes saves the preferences).
    static Outcome askAfterFailure(QWidget *parent, const QUrl &url);

    // The addresses a device's requests go to: its main address, a Foxstream
    // server's web port, then its loopback address when it has one (reached
    // with the main scheme).
    static QList<QUrl> deviceUrls(const TkDevice::Device &driver);
    static void clearNotes(const QList<QUrl> &urls);
    // Asks about the first of urls with a refusal noted; refusals of a
    // password in clear are asked about together, in one question.
    static Outcome askAfterFailure(QWidget *parent, const QList<QUrl> &urls);
    // Runs step after clearing the notes of peers; when it fails because the
    // policy refused one of them and the operator trusts it, runs it once more
    // with *error emptied. Never call it with a database transaction open.
    static bool runTrustedStep(QWidget *parent, const QList<QUrl> &peers, QError *error,
                               const std::function<bool()> &step);

    // The certificate host:port presents, by a TLS handshake of our own:
    // nothing verified, nothing sent; null when none came within the time.
    static QSslCertificate fetchCertificate(const QString &host, int port, int timeoutMsecs = FetchTimeoutMsecs);
    // The question's text for a presented certificate.
    static QString certificateQuestion(const QString &hostPort, const QSslCertificate &certificate, bool changed);
    static QString basicQuestion(const QString &hostPort);
    // For a protocol that carries the password in clear (a TCP message, FTP
    // without TLS), naming every host:port of the step at once.
    static QString passwordInClearQuestion(const QStringList &hostPorts);

    static constexpr int FetchTimeoutMsecs = 10000;

private:
    // Asks once about all of urls; Yes allows the password in clear to each.
    static Outcome askPasswordInClear(QWidget *parent, const QList<QUrl> &urls);
};
