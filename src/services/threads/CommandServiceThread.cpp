/*
 * Runs a TCP listener in its own thread and answers fixed request words with fixed byte strings. A
 * new connection is counted, given an idle timer and wired to the reading and closing slots; the
 * counts fall again when its socket is deleted, not when it disconnects. The listener can be
 * closed and reopened on the preferences' port by an event while sessions stay open. Two other
 * events are passed on to an installed partner object. The session counts, the partner pointer and
 * the port are read across threads and so are guarded by mutexes or atomics.
 */
#include "services/threads/CommandServiceThread.h"

#include "app/events/CommandServiceEvents.h"
#include "app/events/GuiEvents.h"
#include "app/paths/ProgramObjects.h"
#include "model/Preferences.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <iterator>

namespace
{

// Replaces each "%0" in the text; a text without the marker comes back unchanged.
QString withArgument(QString text, const QString &value)
{
    return text.replace(QStringLiteral("%0"), value);
}

// A listening socket's failure in the log's English.
const char *socketErrorText(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return "address already in use";
    case QAbstractSocket::SocketAccessError:
        return "permission denied";
    case QAbstractSocket::SocketAddressNotAvailableError:
        return "address not available on this computer";
    case QAbstractSocket::SocketResourceError:
        return "out of resources";
    case QAbstractSocket::UnsupportedSocketOperationError:
        return "operation not supported";
    default:
        return "socket error";
    }
}

// The peer address a session was opened from (the socket forgets it once disconnected).
constexpr char PeerProperty[] = "tvCommandServicePeer";

// Gives an empty string for a socket on which startSession has not set the property.
QString peerOf(const QObject *socket)
{
    return socket->property(PeerProperty).toString();
}

} // namespace

CommandServiceThread::CommandServiceThread(QObject *parent, const QHostAddress &listenAddress)
    : QThread(parent), server(new QTcpServer()), address(listenAddress)
{
    // The server is made without a parent because Qt moves no object that has one. Once moved, its
    // socket notifications are delivered by the event loop that run() starts.
    server->moveToThread(this);
    // Only a free object moves into its own thread; with a parent, events reach it in the parent's.
    if (!parent)
        moveToThread(this);
}

CommandServiceThread::~CommandServiceThread()
{
    // quit() ends exec(), and wait() lets run() finish closing the server before the server is
    // deleted below.
    if (isRunning()) {
        quit();
        wait();
    }
    // Sockets taken from the server are its children, so this deletes those still left, and their
    // destroyed hooks lock peerSessionsMutex. Taking that mutex before this line would deadlock.
    delete server;
    // After the last session's end, whichever thread it ran in.
    std::lock_guard<std::mutex> lock(peerSessionsMutex);
    peerSessions.clear();
}

void CommandServiceThread::run()
{
    qInfo("[CommandService] Starting command service thread");
    // A direct connection runs the slot in the thread that emits the signal, which is the
    // server's, even when this object lives in its parent's thread.
    connect(server, &QTcpServer::newConnection, this, &CommandServiceThread::startSession, Qt::DirectConnection);
    startService();
    exec();
    qInfo("[CommandService] Closing command service");
    server->close();
    currentPort = 0;
    // The event loop has ended, so events still waiting for this thread get one last pass here.
    QCoreApplication::processEvents();
    qInfo("[CommandService] Stopping command service thread");
}

void CommandServiceThread::startService()
{
    // Without preferences the port stays 0 and takes the out-of-range branch below.
    int port = 0;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        // The read lock covers just the copy of the port, so listening and messages don't hold up
        // a writer.
        preferences->lockForRead();
        port = preferences->getServicePort();
        preferences->unlock();
    }
    qInfo("[CommandService] Starting command service: %d", port);
    // The range is tested before the cast, which would wrap: 70000 would become 4464, and 65536
    // would become 0, which lets the system pick a port.
    if (port < 1 || port > 65535 || !server->listen(address, quint16(port))) {
        // Nothing listens now: say so rather than announce the port.
        // The socket's own text is in the operator's language: the log has the error's number and English.
        if (port < 1 || port > 65535)
            qCritical("[CommandService] Cannot listen on port %d: port out of range", port);
        else
            qCritical("[CommandService] Cannot listen on port %d: %s (socket error %d)", port,
                      socketErrorText(server->serverError()), int(server->serverError()));
        currentPort = 0;
        // The operator is told where to change it: a second user's viewer on this computer finds the default taken.
        postSysTrayMessage(withArgument(tr("The command service could not start on port %0: another program, such as "
                                           "the viewer of another user of this computer, may be using it. Choose "
                                           "another port in Preferences, General, Service."),
                                        QString::number(port)),
                           true);
        return;
    }
    currentPort = server->serverPort();
    postSysTrayMessage(withArgument(tr("Command service started on port %0"), QString::number(port)), false, true);
}

// Ends listening only: sessions already taken keep their sockets and are answered until they close
// or fall idle.
void CommandServiceThread::stopService()
{
    qInfo("[CommandService] Closing command service");
    server->close();
    currentPort = 0;
}

// The stop must come first, since a server that is already listening refuses another listen().
void CommandServiceThread::restartService()
{
    stopService();
    startService();
}

void CommandServiceThread::setPartnerController(QObject *controller)
{
    QMutexLocker locker(&partnerMutex);
    partner = controller;
}

QObject *CommandServiceThread::partnerController() const
{
    QMutexLocker locker(&partnerMutex);
    return partner.data();
}

void CommandServiceThread::customEvent(QEvent *event)
{
    // Posted from other threads: the event's making comes before its use and its deletion here.
    takeHandedOverEvent(event);
    const int type = static_cast<int>(event->type());
    if (type == QUserEvent::CommandServiceRestart) {
        restartService();
        return;
    }
    // Other event types are dropped here, so below this line the type is one of the two partner
    // events and the cast to the built event matches.
    if (type != QUserEvent::KorvidTLSProcessPendingScreenCast && type != QUserEvent::KorvidTLSVideoBackupBuilt)
        return;
    // The controller may live in another thread: it gets its own copy through its event queue.
    QMutexLocker locker(&partnerMutex);
    if (!partner)
        return;
    if (type == QUserEvent::KorvidTLSProcessPendingScreenCast) {
        postHandedOverEvent(partner.data(), new QKorvidTLSProcessPendingScreenCastEvent());
    } else {
        const auto *built = static_cast<QKorvidTLSVideoBackupBuiltEvent *>(event);
        postHandedOverEvent(partner.data(), new QKorvidTLSVideoBackupBuiltEvent(built->folder, built->success));
    }
}

void CommandServiceThread::startSession()
{
    auto *listener = qobject_cast<QTcpServer *>(sender());
    if (!listener)
        return;
    // Every waiting connection is taken now: a refused one is closed at once, so none holds a descriptor.
    while (listener->hasPendingConnections()) {
        QTcpSocket *socket = listener->nextPendingConnection();
        if (!socket)
            return;
        const QHostAddress peer = socket->peerAddress();
        const QString peerText = peer.toString();
        std::unique_lock<std::mutex> counts(peerSessionsMutex);
        // value() gives 0 for an address without sessions and adds no entry. With the default
        // caps, a fifth connection from one address is refused while its four are open, even if
        // twelve places are free.
        if (openSessions.load() >= limits.maxSessions || peerSessions.value(peerText) >= limits.maxSessionsPerPeer) {
            counts.unlock();
            logPeer(QtWarningMsg, peerText,
                    QStringLiteral("[CommandService] Too many sessions, connection refused from: %1").arg(peerText));
            // A refused socket has no destroyed hook yet, so deleting it leaves the counts alone.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Both counts rise under the lock that covered the check, and the hook below lowers both
        // once when the socket is destroyed.
        ++openSessions;
        ++peerSessions[peerText];
        counts.unlock();
        // No context object: closeSession's disconnect from this object must leave the counts' hook.
        QObject::connect(socket, &QObject::destroyed, [this, peerText] {
            std::lock_guard<std::mutex> lock(peerSessionsMutex);
            auto found = peerSessions.find(peerText);
            // An address leaves the table with its last session: 2 becomes 1 and stays, 1 becomes
            // 0 and is erased. The table thus holds only addresses with open sessions.
            if (found != peerSessions.end() && --found.value() <= 0)
                peerSessions.erase(found);
            --openSessions;
        });
        socket->setProperty(PeerProperty, peerText);
        // Qt buffers no more than one request may take; a longer one ends the session.
        socket->setReadBufferSize(qint64(limits.maxRequestBytes) + 1);
        logPeer(
            QtInfoMsg, peerText,
            QStringLiteral("[CommandService] Request received from: %1:%2").arg(peerText).arg(int(socket->peerPort())));
        // As a child of the socket the timer is deleted with it, and readRequest and idleSession
        // each find one from the other through this link.
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(limits.idleTimeoutMs);
        connect(idle, &QTimer::timeout, this, &CommandServiceThread::idleSession, Qt::DirectConnection);
        connect(socket, &QTcpSocket::readyRead, this, &CommandServiceThread::readRequest, Qt::DirectConnection);
        connect(socket, &QTcpSocket::disconnected, this, &CommandServiceThread::abortRequest, Qt::DirectConnection);
        // Started at once, so that a peer that connects and sends nothing is closed too.
        idle->start();
    }
}

// Disconnecting comes first, because abort() emits disconnected() and would otherwise run
// abortRequest for the same socket. Deletion is deferred since the callers run inside a signal of
// the socket or of its timer.
void CommandServiceThread::closeSession(QTcpSocket *socket)
{
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

void CommandServiceThread::idleSession()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender() ? sender()->parent() : nullptr);
    if (!socket)
        return;
    const QString peer = peerOf(socket);
    logPeer(QtInfoMsg, peer, QStringLiteral("[CommandService] Session idle, closed: %1").arg(peer));
    closeSession(socket);
}

// The time of the last line moves only when a line is written, so a steady stream still gets one
// line per interval. With 10000 ms, after a line at 0, those at 3000 and 9000 are counted, and one
// at 12000 is preceded by a note that 2 were left out. The level plays no part: a debug line can
// hold back a warning. An interval of 0 writes every line.
void CommandServiceThread::logPeer(QtMsgType type, const QString &key, const QString &text)
{
    const qint64 now =
        limits.clockMs
            ? limits.clockMs()
            : std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    const qint64 interval = limits.peerLogIntervalMs;
    auto found = peerLogs.find(key);
    if (found == peerLogs.end()) {
        // Forgetting a peer also drops its count of left-out lines.
        if (peerLogs.size() >= CommandServiceLimits::MaxLoggedPeers) {
            // Forget the peers that are quiet; when all are loud, this line is dropped.
            for (auto it = peerLogs.begin(); it != peerLogs.end();)
                it = now - it->lastMs >= interval ? peerLogs.erase(it) : std::next(it);
            if (peerLogs.size() >= CommandServiceLimits::MaxLoggedPeers)
                return;
        }
        found = peerLogs.insert(key, PeerLog{now, 0});
    } else if (interval > 0 && now - found->lastMs < interval) {
        ++found->suppressed;
        return;
    }
    if (found->suppressed > 0)
        qInfo("[CommandService] %d lines about %s left out", found->suppressed, qPrintable(key));
    found->lastMs = now;
    found->suppressed = 0;
    // Passed as an argument to "%s", so a percent sign in the text, as in an IPv6 scope, isn't
    // read as a format.
    const QByteArray line = text.toUtf8();
    switch (type) {
    case QtDebugMsg:
        qDebug("%s", line.constData());
        break;
    case QtInfoMsg:
        qInfo("%s", line.constData());
        break;
    default:
        qWarning("%s", line.constData());
        break;
    }
}

QByteArray CommandServiceThread::answerFor(const QByteArray &request)
{
    if (request.isEmpty())
        return QByteArray();
    // Only the bytes before the first NUL count, and they must match exactly: "STATUS", NUL, "abc"
    // gets "OK", while "status" or "STATUS" with a line end gets "K0". A request that begins with
    // NUL leaves an empty word and is rejected.
    const qsizetype nul = request.indexOf('\0');
    const QByteArray word = nul < 0 ? request : request.left(nul);
    if (word == StatusRequest)
        return StatusAnswer;
    if (word == ApplicationNameRequest)
        return ApplicationNameAnswer;
    if (word == ApplicationVersionRequest)
        return ApplicationVersionAnswer;
    return RejectedAnswer;
}

void CommandServiceThread::readRequest()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    // start() on a running timer begins the interval anew, so any arriving data, even a rejected
    // request, keeps the session open.
    if (auto *idle = socket->findChild<QTimer *>())
        idle->start();
    const QString peer = peerOf(socket);
    const QByteArray request = socket->readAll();
    if (request.isEmpty()) {
        logPeer(QtWarningMsg, peer, QStringLiteral("[CommandService] Request invalid"));
        return;
    }
    if (request.size() > limits.maxRequestBytes) {
        logPeer(QtWarningMsg, peer, QStringLiteral("[CommandService] Request too long, session closed: %1").arg(peer));
        closeSession(socket);
        return;
    }
    const QByteArray answer = answerFor(request);
    if (answer == RejectedAnswer) {
        logPeer(QtWarningMsg, peer, QStringLiteral("[CommandService] Request rejected"));
    } else {
        // An accepted word is one of the known ones, so it can go into the log; the bytes after
        // the NUL are cut off as in answerFor.
        const qsizetype nul = request.indexOf('\0');
        logPeer(QtDebugMsg, peer,
                QStringLiteral("[CommandService] Request %1 accepted")
                    .arg(QString::fromLatin1(nul < 0 ? request : request.left(nul))));
    }
    // A rejected request is answered too and the session stays open for the next one.
    socket->write(answer);
}

// Reached when the connection ends other than through closeSession, which cuts this slot off
// first. The session stops counting once the deferred deletion runs.
void CommandServiceThread::abortRequest()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    logPeer(QtWarningMsg, peerOf(socket), QStringLiteral("[CommandService] Request aborted"));
    disconnect(socket, nullptr, this, nullptr);
    socket->deleteLater();
}
