/*
 * Asks the operator whether a peer may be trusted after a connection step failed, and repeats the
 * step when the answer is yes. The clients' refusals are kept in the HttpSecurityPolicy singleton
 * under host and port; runTrustedStep clears them, runs the step, and on failure reads them back
 * to choose a question. An untrusted certificate leads to a pinned public key, a refused
 * clear-text password to a permission for that peer. Both answers are stored in the policy and, in
 * a user session, uploaded to its server. The lookups work only if host and port are formed as in
 * peerHost and peerPort.
 */
#include "gui/config/QPeerTrustQuestion.h"

#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "devices/io/FoxstreamAnalysisServer.h"
#include "devices/model/Device.h"
#include "services/workers/SessionWorkers.h"
#include "support/QDownloadSecurity.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QMessageBox>
#include <QSslSocket>
#include <QTimer>

namespace
{

// The encoding is given explicitly because a host taken from a QUrl may hold letters outside
// ASCII.
TkCore::String policyText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return TkCore::String(utf8.constData(), TkCore::String::EncodingUtf8);
}

// Looks the text up at run time in the context "QPeerTrustQuestion". Since the argument is a
// variable here, the callers wrap their literals in QT_TRANSLATE_NOOP with that same context, or
// the translation tools would not collect them.
QString peerText(const char *text)
{
    return QCoreApplication::translate("QPeerTrustQuestion", text);
}

QString hostPortText(const QString &host, int port)
{
    // An IPv6 address in brackets, as in a URL.
    const QString shown = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return shown + QLatin1Char(':') + QString::number(port);
}

// Both are answered with the allowance to send a password in clear.
bool isPasswordInClear(TkNetwork::HttpSecurityPolicy::Refusal refusal)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    return refusal == Refusal::OnlyBasicOverPlainHttp || refusal == Refusal::PasswordInClear;
}

bool askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "Trust this device?")),
                    text, QMessageBox::Yes | QMessageBox::No, parent);
    // The text contains strings supplied by the peer, such as a certificate's subject. As plain
    // text, markup in them is displayed literally instead of being rendered.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Closing the box or pressing Escape counts as No, as does Enter on the default button; trust
    // takes a deliberate Yes.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The policy wrote the new entry back to the preferences and saved them; a
// user session keeps its preferences on its server: the configuration goes
// there instead. The entry holds for now either way; a refusal is shown, since
// the question would come back at the next login.
void uploadSessionConfiguration(QWidget *parent)
{
    // No user session means there is no server to upload to.
    if (getUserSessionServiceController().isNull())
        return;
    QError error;
    SaveUserSessionConfigWorker worker(&error);
    QWorkerThread::execWorker(&worker, true);
    if (worker.status())
        return;
    // The server's refusals come back without a text: never a silent failure.
    if (!error.hasError())
        error = peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion",
                                           "The configuration could not be saved on the user session server."));
    qWarning("[QPeerTrustQuestion] The configuration could not be uploaded: %s", qPrintable(error.message()));
    QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), error.message(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

// Host part of the key under which refusals, pins and permissions are stored and looked up; lower
// case, so that one host gives one key.
QString QPeerTrustQuestion::peerHost(const QUrl &url)
{
    return url.host().toLower();
}

int QPeerTrustQuestion::peerPort(const QUrl &url)
{
    // The port the clients key their refusals by: the access protocol's
    // default (rtsp, foxstream, ipx800 ...), or FTP's, which is no access protocol.
    if (url.scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0)
        return url.port(21);
    return QDownloadSecurity::effectivePort(url);
}

void QPeerTrustQuestion::clearNote(const QUrl &url)
{
    TkNetwork::HttpSecurityPolicy::instance().clearRefusal(policyText(peerHost(url)), peerPort(url));
}

TkNetwork::HttpSecurityPolicy::Refusal QPeerTrustQuestion::note(const QUrl &url)
{
    return TkNetwork::HttpSecurityPolicy::instance().lastRefusal(policyText(peerHost(url)), peerPort(url));
}

// Handles a single peer by its noted refusal. NotAsked means that no question was shown, either
// because no refusal fits or because no certificate could be read; Refused covers a No as well as
// a pin that could not be stored.
QPeerTrustQuestion::Outcome QPeerTrustQuestion::askAfterFailure(QWidget *parent, const QUrl &url)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    const QString host = peerHost(url);
    const int port = peerPort(url);
    const QString hostPort = hostPortText(host, port);
    const Refusal refusal = note(url);
    if (isPasswordInClear(refusal))
        return askPasswordInClear(parent, {url});
    if (refusal != Refusal::UntrustedCertificate)
        return Outcome::NotAsked;
    // The failed step left just a note, not the certificate, so a second connection is made to
    // obtain it for display.
    const QSslCertificate certificate = fetchCertificate(host, port);
    const QByteArray pin = certificate.isNull() ? QByteArray() : QDownloadSecurity::publicKeyPin(certificate);
    if (pin.isEmpty()) {
        qWarning("[QPeerTrustQuestion] No certificate could be read from %s", qPrintable(hostPort));
        return Outcome::NotAsked;
    }
    const QByteArray stored = QDownloadSecurity::pinnedPublicKey(host, port);
    // Without a stored pin this is the first question for the peer and changed stays false. Only a
    // stored pin that differs from the presented one gives the wording about a changed
    // certificate.
    const bool changed = !stored.isEmpty() && stored != pin;
    if (!askYesNo(parent, certificateQuestion(hostPort, certificate, changed)))
        return Outcome::Refused;
    if (!policy.setPinnedPublicKey(policyText(host), port, TkCore::String(pin.constData())))
        return Outcome::Refused;
    // The note is dropped once the pin is stored, so that a later failure for another reason does
    // not raise this question again.
    clearNote(url);
    uploadSessionConfiguration(parent);
    return Outcome::Trusted;
}

// Asks once for all the given peers and, on Yes, grants the permission to each of them. A host and
// port occurring twice is named once in the question.
QPeerTrustQuestion::Outcome QPeerTrustQuestion::askPasswordInClear(QWidget *parent, const QList<QUrl> &urls)
{
    QStringList hostPorts;
    for (const QUrl &url : urls) {
        const QString hostPort = hostPortText(peerHost(url), peerPort(url));
        if (!hostPorts.contains(hostPort))
            hostPorts << hostPort;
    }
    // One peer refusing Basic (HTTP, RTSP) gets the Basic question; the others their password's, and so
    // does a key an HTTP client would have put in its query unasked.
    const QString scheme = urls.value(0).scheme().toLower();
    // Read before the loop below clears the notes. value(0) gives an empty QUrl for an empty list,
    // where first() would not be allowed.
    const bool basic =
        (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("rtsp")) &&
        note(urls.value(0)) == TkNetwork::HttpSecurityPolicy::Refusal::OnlyBasicOverPlainHttp;
    const QString question =
        hostPorts.size() == 1 && basic ? basicQuestion(hostPorts.first()) : passwordInClearQuestion(hostPorts);
    if (!askYesNo(parent, question))
        return Outcome::Refused;
    for (const QUrl &url : urls) {
        TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(policyText(peerHost(url)), peerPort(url),
                                                                               true);
        clearNote(url);
    }
    uploadSessionConfiguration(parent);
    return Outcome::Trusted;
}

// Collects the addresses a device may be contacted at: its main access, the web port of a
// Foxstream server and the loopback access. An address without host is left out, so the list can
// be empty.
QList<QUrl> QPeerTrustQuestion::deviceUrls(const TkDevice::Device &driver)
{
    QList<QUrl> urls;
    // -1 stands for no protocol set and is treated as HTTP.
    const int protocol = driver.accessProtocol() == -1 ? IAccessProtocol::Http : driver.accessProtocol();
    QUrl main;
    main.setScheme(qStringFromTkString(IAccessProtocol::name(protocol)));
    main.setHost(qStringFromTkString(driver.accessHostname()));
    // Without a positive port the URL carries none, and peerPort falls back to the default of the
    // protocol.
    if (driver.accessPort() > 0)
        main.setPort(driver.accessPort());
    if (!main.host().isEmpty())
        urls << main;
    // A Foxstream server's loader signs in on its web port too.
    if (const auto *foxstream = dynamic_cast<const TkDevice::FoxstreamAnalysisServer *>(&driver);
        foxstream && !main.host().isEmpty()) {
        QUrl web;
        web.setScheme(QStringLiteral("http"));
        web.setHost(main.host());
        web.setPort(foxstream->httpPort());
        urls << web;
    }
    if (driver.hasLoopbackAccess()) {
        QUrl loopback = main;
        loopback.setHost(qStringFromTkString(driver.accessHostnameLoopback()));
        // The copy of main brings main's port along. With main on 8080 and a loopback port of 0,
        // setting -1 removes the 8080, so that the protocol's default applies.
        loopback.setPort(driver.accessPortLoopback() > 0 ? driver.accessPortLoopback() : -1);
        if (!loopback.host().isEmpty())
            urls << loopback;
    }
    return urls;
}

void QPeerTrustQuestion::clearNotes(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls)
        clearNote(url);
}

// The first peer with a noted refusal decides the question. With the notes None, PasswordInClear
// and OnlyBasicOverPlainHttp for three peers, the first is passed over and one question names the
// second and third. A refusal of another kind is handled for that peer alone.
QPeerTrustQuestion::Outcome QPeerTrustQuestion::askAfterFailure(QWidget *parent, const QList<QUrl> &urls)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    for (const QUrl &url : urls) {
        const Refusal refusal = note(url);
        if (refusal == Refusal::None)
            continue;
        if (!isPasswordInClear(refusal))
            return askAfterFailure(parent, url);
        // Every peer of the step refused a password in clear: one question names them all.
        QList<QUrl> refused;
        for (const QUrl &other : urls)
            if (isPasswordInClear(note(other)))
                refused << other;
        return askPasswordInClear(parent, refused);
    }
    return Outcome::NotAsked;
}

// Runs the step at most twice, with at most one question in between, so the step has to be
// repeatable. Without a Yes the error of the first run stays in place for the caller.
bool QPeerTrustQuestion::runTrustedStep(QWidget *parent, const QList<QUrl> &peers, QError *error,
                                        const std::function<bool()> &step)
{
    // A note left from an earlier attempt would otherwise raise a question about a failure it has
    // nothing to do with.
    clearNotes(peers);
    if (step())
        return true;
    if (askAfterFailure(parent, peers) != Outcome::Trusted)
        return false;
    *error = QError();
    // The error was reset just before, so what the caller finds there now comes from the second
    // run alone.
    return step();
}

// Connects just far enough to see the peer's certificate, and waits in a local event loop until
// the handshake ends, an error occurs or the time is up. The result is null when no certificate
// was received.
QSslCertificate QPeerTrustQuestion::fetchCertificate(const QString &host, int port, int timeoutMsecs)
{
    // The upper bound protects the cast to quint16 below, where 65536 would become 0.
    if (!QSslSocket::supportsSsl() || host.isEmpty() || port <= 0 || port > 65535)
        return QSslCertificate();
    QSslSocket socket;
    // Only the presented certificate is wanted: it is shown to the operator, never trusted here.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    // Ignoring the errors inside the slot lets the handshake go on to encrypted(), so a
    // self-signed certificate can be read too.
    QObject::connect(&socket, &QSslSocket::sslErrors, &socket,
                     [&socket](const QList<QSslError> &) { socket.ignoreSslErrors(); });
    socket.connectToHostEncrypted(host, static_cast<quint16>(port));
    timer.start(timeoutMsecs);
    // Were the connection encrypted already, its signal would be past and the loop would run until
    // the timeout. User input is held back during the wait, so the operator cannot start another
    // action meanwhile.
    if (!socket.isEncrypted())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Fetched before abort() ends the connection it belongs to.
    QSslCertificate certificate = socket.peerCertificate();
    socket.abort();
    return certificate;
}

// Each arg() is applied to its own line before that is appended, so a "%1" inside a subject or
// issuer name stays as it is and is not filled by a later value.
QString QPeerTrustQuestion::certificateQuestion(const QString &hostPort, const QSslCertificate &certificate,
                                                bool changed)
{
    // The 32 bytes of the digest become 64 upper-case hex digits in pairs separated by colons, a
    // form that can be compared with what a device displays.
    const QByteArray fingerprint = certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper();
    QString text;
    if (changed)
        text += peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "The certificate of this device has changed.")) +
                QStringLiteral("\n\n");
    else
        text +=
            peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "The certificate of %1 is not trusted.")).arg(hostPort) +
            QStringLiteral("\n\n");
    text += peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "Subject: %1")).arg(certificate.subjectDisplayName()) +
            QLatin1Char('\n');
    text += peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "Issuer: %1")).arg(certificate.issuerDisplayName()) +
            QLatin1Char('\n');
    text += peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "Valid from: %1"))
                .arg(certificate.effectiveDate().toString(Qt::ISODate)) +
            QLatin1Char('\n');
    text += peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "Valid until: %1"))
                .arg(certificate.expiryDate().toString(Qt::ISODate)) +
            QLatin1Char('\n');
    text += peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "SHA-256 fingerprint: %1"))
                .arg(QString::fromLatin1(fingerprint)) +
            QLatin1Char('\n');
    // The same value askAfterFailure compares with the stored pin and saves after a Yes.
    text += peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "Key pin: %1"))
                .arg(QString::fromLatin1(QDownloadSecurity::publicKeyPin(certificate))) +
            QStringLiteral("\n\n");
    text += peerText(QT_TRANSLATE_NOOP("QPeerTrustQuestion", "Trust this certificate for %1?")).arg(hostPort);
    return text;
}

QString QPeerTrustQuestion::basicQuestion(const QString &hostPort)
{
    return peerText(QT_TRANSLATE_NOOP(
                        "QPeerTrustQuestion",
                        "The device %1 only accepts a password sent unencrypted (Basic authentication over plain "
                        "HTTP).\n\nMay the password be sent unencrypted to %1?"))
        .arg(hostPort);
}

// The peers are joined first because arg() replaces every "%1" with the same text: the full list
// appears in both sentences.
QString QPeerTrustQuestion::passwordInClearQuestion(const QStringList &hostPorts)
{
    const QString peers = hostPorts.join(QStringLiteral(", "));
    return peerText(
               QT_TRANSLATE_NOOP(
                   "QPeerTrustQuestion",
                   "No encryption is offered for the password at %1.\n\nMay the password be sent unencrypted to %1?"))
        .arg(peers);
}
