#include "services/threads/CommandServiceThread.h"

#include "app/events/CommandServiceEvents.h"
#include "app/events/GuiEvents.h"
#include "app/paths/ProgramObjects.h"
#include "model/Preferences.h"
#include "support/QUserEvent.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

namespace
{

QString withArgument(QString text, const QString &value)
{
    return text.replace(QStringLiteral("%0"), value);
}

void postTrayMessage(const QString &message)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new QGuiSysTrayMessageEvent(message));
}

} // namespace

CommandServiceThread::CommandServiceThread(QObject *parent, const QHostAddress &listenAddress)
    : QThread(parent), server(new QTcpServer()), address(listenAddress)
{
    server->moveToThread(this);
    // Only a free object moves into its own thread; with a parent, events reach it in the parent's.
    if (!parent)
        moveToThread(this);
}

CommandServiceThread::~CommandServiceThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
    delete server;
}

void CommandServiceThread::run()
{
    qInfo("[CommandService] Starting command service thread");
    connect(server, &QTcpServer::newConnection, this, &CommandServiceThread::startSession, Qt::DirectConnection);
    startService();
    exec();
    qInfo("[CommandService] Closing command service");
    server->close();
    currentPort = 0;
    QCoreApplication::processEvents();
    qInfo("[CommandService] Stopping command service thread");
}

void CommandServiceThread::startService()
{
    int port = 0;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        port = preferences->getServicePort();
        preferences->unlock();
    }
    qInfo("[CommandService] Starting command service: %d", port);
    if (port < 1 || port > 65535 || !server->listen(address, quint16(port))) {
        // Nothing listens now: say so rather than announce the port.
        const QString reason = port < 1 || port > 65535 ? QStringLiteral("port out of range") : server->errorString();
        qCritical("[CommandService] Cannot listen on port %d: %s", port, qPrintable(reason));
        currentPort = 0;
        postTrayMessage(withArgument(tr("The command service could not start on port %0"), QString::number(port)));
        return;
    }
    currentPort = server->serverPort();
    postTrayMessage(withArgument(tr("Command service started on port %0"), QString::number(port)));
}

void CommandServiceThread::stopService()
{
    qInfo("[CommandService] Closing command service");
    server->close();
    currentPort = 0;
}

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
    const int type = static_cast<int>(event->type());
    if (type == QUserEvent::CommandServiceRestart) {
        restartService();
        return;
    }
    if (type != QUserEvent::KorvidTLSProcessPendingScreenCast && type != QUserEvent::KorvidTLSVideoBackupBuilt)
        return;
    // The controller may live in another thread: it gets its own copy through its event queue.
    QMutexLocker locker(&partnerMutex);
    if (!partner)
        return;
    if (type == QUserEvent::KorvidTLSProcessPendingScreenCast) {
        QCoreApplication::postEvent(partner.data(), new QKorvidTLSProcessPendingScreenCastEvent());
    } else {
        const auto *built = static_cast<QKorvidTLSVideoBackupBuiltEvent *>(event);
        QCoreApplication::postEvent(partner.data(), new QKorvidTLSVideoBackupBuiltEvent(built->folder, built->success));
    }
}

void CommandServiceThread::startSession()
{
    auto *listener = qobject_cast<QTcpServer *>(sender());
    if (!listener || !listener->hasPendingConnections())
        return;
    QTcpSocket *socket = listener->nextPendingConnection();
    if (!socket)
        return;
    qInfo("[CommandService] Request received from: %s:%d", qPrintable(socket->peerAddress().toString()),
          int(socket->peerPort()));
    connect(socket, &QTcpSocket::readyRead, this, &CommandServiceThread::readRequest, Qt::DirectConnection);
    connect(socket, &QTcpSocket::disconnected, this, &CommandServiceThread::abortRequest, Qt::DirectConnection);
}

QByteArray CommandServiceThread::answerFor(const QByteArray &request)
{
    if (request.isEmpty())
        return QByteArray();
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
    const QByteArray request = socket->readAll();
    if (request.isEmpty()) {
        qWarning("[CommandService] Request invalid");
        return;
    }
    const QByteArray answer = answerFor(request);
    if (answer == RejectedAnswer) {
        qWarning("[CommandService] Request rejected");
    } else {
        const qsizetype nul = request.indexOf('\0');
        qDebug("[CommandService] Request %s accepted", (nul < 0 ? request : request.left(nul)).constData());
    }
    socket->write(answer);
}

void CommandServiceThread::abortRequest()
{
    qWarning("[CommandService] Request aborted");
    if (QObject *socket = sender())
        socket->deleteLater();
}
