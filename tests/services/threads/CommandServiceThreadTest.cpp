// The command service against a real TCP client (socat): the answers byte for
// byte, the port moved by a restart event, a port that cannot be bound.

#include "services/threads/CommandServiceThread.h"

#include "TrayMessages.h"
#include "app/events/CommandServiceEvents.h"
#include "app/events/GuiEvents.h"
#include "app/paths/ProgramObjects.h"
#include "model/Preferences.h"
#include "support/IdleConnections.h"
#include "support/Peer.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTranslator>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace CommandServiceTestCases
{

using ServiceThreadsTest::TrayMessages;

class CommandService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dropTrayMessages();
        previousPreferences = getPreferences();
        preferences = Preferences::create();
        setPreferences(preferences);
    }
    void TearDown() override
    {
        service.reset();
        setPreferences(previousPreferences);
        dropTrayMessages();
    }
    // Tray messages of another test still queued for the application object.
    static void dropTrayMessages()
    {
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QUserEvent::GuiSysTrayMessage);
    }
    void setPort(int port)
    {
        preferences->lockForWrite();
        preferences->setServicePort(port);
        preferences->unlock();
    }
    // The service started on the port `occupant` holds; back once its start is over (its log line and tray
    // message are out). The port.
    int startOnATakenPort(QTcpServer &occupant, const TrayMessages &tray)
    {
        if (!occupant.listen(QHostAddress::LocalHost, 0))
            return 0;
        const int port = occupant.serverPort();
        setPort(port);
        service = std::make_unique<CommandServiceThread>(nullptr, QHostAddress(QHostAddress::LocalHost));
        service->start();
        QDeadlineTimer deadline(10000);
        while (tray.messages.isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return port;
    }
    // Every line logged: the cases that count lines per connection see each one.
    static CommandServiceLimits unlimitedLog()
    {
        CommandServiceLimits limits;
        limits.peerLogIntervalMs = 0;
        return limits;
    }
    // Starts the service on 127.0.0.1 at port and waits until it listens (or gives up).
    bool start(int port, const CommandServiceLimits &limits = unlimitedLog())
    {
        setPort(port);
        service = std::make_unique<CommandServiceThread>(nullptr, QHostAddress(QHostAddress::LocalHost));
        service->setLimits(limits);
        service->start();
        return waitForPort(quint16(port));
    }
    bool waitForPort(quint16 port)
    {
        QDeadlineTimer deadline(10000);
        while (service->listeningPort() != port && !deadline.hasExpired())
            QThread::msleep(10);
        return service->listeningPort() == port;
    }
    static void deliverPostedEvents()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // One connection: each request is sent, then its answer's length is read,
    // then whatever else comes; returns every byte received.
    std::string converse(int port, const std::vector<std::pair<std::string, int>> &steps)
    {
        std::string script;
        for (const auto &[request, answerLength] : steps) {
            std::string octal;
            for (unsigned char c : request) {
                char buffer[8];
                std::snprintf(buffer, sizeof(buffer), "\\%03o", c);
                octal += buffer;
            }
            script += "printf '" + octal + "'\nhead -c " + std::to_string(answerLength) + " >&2\n";
        }
        // Anything past the expected answers shows up here.
        script += "timeout 0.3 cat >&2 || true\n";
        const std::string path = dir.write("conversation.sh", script);
        std::string output;
        TvTest::runCommand("socat -T 10 TCP:127.0.0.1:" + std::to_string(port) + " EXEC:'sh " + path + "' 2>&1",
                           &output);
        return output;
    }

    bool waitForSessions(int count)
    {
        QDeadlineTimer deadline(20000);
        while (service->sessionCount() != count && !deadline.hasExpired())
            QThread::msleep(10);
        return service->sessionCount() == count;
    }
    // A client's connection that the service closed: nothing comes, the end does.
    static bool closedByTheService(QTcpSocket &socket)
    {
        QDeadlineTimer deadline(20000);
        while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired())
            socket.waitForDisconnected(100);
        return socket.state() == QAbstractSocket::UnconnectedState;
    }
    // A connection from one of the loopback addresses, each a peer of its own to the service.
    static bool connectFrom(QTcpSocket &socket, const QString &from, int port)
    {
        if (!socket.bind(QHostAddress(from), 0))
            return false;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        return socket.waitForConnected(5000);
    }
    static QByteArray ask(QTcpSocket &socket, const QByteArray &request)
    {
        socket.write(request);
        QByteArray answer;
        while (answer.isEmpty() && socket.waitForReadyRead(10000))
            answer += socket.readAll();
        return answer;
    }

    QSharedPointer<Preferences> previousPreferences;
    QSharedPointer<Preferences> preferences;
    std::unique_ptr<CommandServiceThread> service;
    TvTest::TempDir dir;
};

TEST_F(CommandService, AnswersByteForByteAndKeepsTheConnection)
{
    QtMessageCapture messages;
    const int port = TvTest::freeTcpPort();
    ASSERT_TRUE(start(port));
    EXPECT_EQ(converse(port, {{"STATUS", 2}, {"STATUS", 2}}), "OKOK");
    EXPECT_EQ(converse(port, {{"APPLICATION_NAME", 15}}), "Talvenor Viewer");
    EXPECT_EQ(converse(port, {{"APPLICATION_VERSION", 5}}), "4.4.1");
    EXPECT_EQ(converse(port, {{std::string("STATUS\0more", 11), 2}}), "OK");
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[CommandService] Request STATUS accepted")), 3);
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[CommandService] Request APPLICATION_NAME accepted")), 1);
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[CommandService] Request APPLICATION_VERSION accepted")), 1);
    EXPECT_GE(messages.count(QtWarningMsg, QStringLiteral("[CommandService] Request aborted")), 1);
    int received = 0;
    for (const auto &[type, text] : messages.messages())
        received +=
            type == QtInfoMsg && text.startsWith(QStringLiteral("[CommandService] Request received from: 127.0.0.1:"));
    EXPECT_EQ(received, 4);
}

TEST_F(CommandService, OtherRequestsAreRejected)
{
    QtMessageCapture messages;
    const int port = TvTest::freeTcpPort();
    ASSERT_TRUE(start(port));
    for (const std::string &request :
         {std::string("\0STATUS", 7), std::string("status"), std::string("STATUS\r\n"), std::string("HELLO")})
        EXPECT_EQ(converse(port, {{request, 2}}), "K0") << request;
    EXPECT_EQ(messages.count(QtWarningMsg, QStringLiteral("[CommandService] Request rejected")), 4);
}

TEST(CommandServiceAnswers, CutAtTheFirstNulByte)
{
    EXPECT_EQ(CommandServiceThread::answerFor(QByteArray()), QByteArray());
    EXPECT_EQ(CommandServiceThread::answerFor(QByteArray("STATUS\0\0", 8)), QByteArray("OK"));
    EXPECT_EQ(CommandServiceThread::answerFor(QByteArray("\0", 1)), QByteArray("K0"));
    EXPECT_EQ(CommandServiceThread::answerFor(QByteArray("APPLICATION_NAME")), QByteArray("Talvenor Viewer"));
    EXPECT_EQ(CommandServiceThread::answerFor(QByteArray("APPLICATION_VERSION ")), QByteArray("K0"));
}

TEST(CommandServiceAddress, DefaultIsEveryIpv4Address)
{
    CommandServiceThread service;
    EXPECT_EQ(service.listenAddress(), QHostAddress(QHostAddress::AnyIPv4));
    EXPECT_EQ(service.listeningPort(), 0);
}

TEST_F(CommandService, RestartEventMovesTheListenerAndKeepsOpenConnections)
{
    TrayMessages tray;
    QtMessageCapture messages;
    const int first = TvTest::freeTcpPort();
    ASSERT_TRUE(start(first));

    QTcpSocket before;
    before.connectToHost(QHostAddress::LocalHost, quint16(first));
    ASSERT_TRUE(before.waitForConnected(5000));
    before.write("STATUS");
    ASSERT_TRUE(before.waitForReadyRead(5000));
    EXPECT_EQ(before.readAll(), QByteArray("OK"));

    int second = TvTest::freeTcpPort();
    while (second == first)
        second = TvTest::freeTcpPort();
    setPort(second);
    postHandedOverEvent(service.get(), new QCommandServiceRestartEvent());
    ASSERT_TRUE(waitForPort(quint16(second)));

    EXPECT_EQ(converse(second, {{"STATUS", 2}}), "OK");
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, quint16(first));
    EXPECT_FALSE(refused.waitForConnected(5000));
    EXPECT_EQ(refused.error(), QAbstractSocket::ConnectionRefusedError);

    before.write("APPLICATION_VERSION");
    ASSERT_TRUE(before.waitForReadyRead(5000));
    EXPECT_EQ(before.readAll(), QByteArray("4.4.1"));

    deliverPostedEvents();
    EXPECT_EQ(tray.messages, QStringList({QStringLiteral("Command service started on port %1").arg(first),
                                          QStringLiteral("Command service started on port %1").arg(second)}));
    EXPECT_EQ(messages.count(QtInfoMsg, QStringLiteral("[CommandService] Starting command service: %1").arg(second)),
              1);
}

TEST_F(CommandService, PortThatCannotBeBoundIsReportedNotAnnounced)
{
    TrayMessages tray;
    QtMessageCapture messages;
    QTcpServer occupant;
    const int port = startOnATakenPort(occupant, tray);
    ASSERT_GT(port, 0);
    EXPECT_EQ(service->listeningPort(), 0);
    // A warning, which the main window shows where there is no tray, naming where the port is changed.
    EXPECT_EQ(tray.messages,
              QStringList(QStringLiteral("The command service could not start on port %1: another program, such as the "
                                         "viewer of another user of this computer, may be using it. Choose another "
                                         "port in Preferences, General, Service.")
                              .arg(port)));
    EXPECT_EQ(tray.warnings, QList<bool>({true}));
    EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[CommandService] Cannot listen on port %1: address "
                                                           "already in use (socket error 8)")
                                                .arg(port)),
              1);
}

// Caught: the log line carried the socket's text in the operator's language ("L'adresse liée est déjà utilisée")
// from Qt's catalogue.
TEST_F(CommandService, TheCannotListenLineIsEnglishWhateverTheLanguageShown)
{
    QTranslator qtFrench;
    ASSERT_TRUE(qtFrench.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qtFrench);
    EXPECT_NE(QCoreApplication::translate("QNativeSocketEngine", "The bound address is already in use"),
              QStringLiteral("The bound address is already in use"))
        << "Qt's French catalogue answers";
    TrayMessages tray;
    QtMessageCapture messages;
    QTcpServer occupant;
    const int port = startOnATakenPort(occupant, tray);
    ASSERT_GT(port, 0);
    QCoreApplication::removeTranslator(&qtFrench);
    QStringList lines;
    for (const auto &[type, text] : messages.messages())
        if (text.startsWith(QStringLiteral("[CommandService] Cannot listen")))
            lines << text;
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(),
              QStringLiteral("[CommandService] Cannot listen on port %1: address already in use (socket error 8)")
                  .arg(port)
                  .toStdString());
}

TEST_F(CommandService, StopClosesTheListener)
{
    QtMessageCapture messages;
    const int port = TvTest::freeTcpPort();
    ASSERT_TRUE(start(port));
    service->quit();
    ASSERT_TRUE(service->wait(10000));
    EXPECT_EQ(service->listeningPort(), 0);
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, quint16(port));
    EXPECT_FALSE(refused.waitForConnected(5000));
    EXPECT_EQ(messages.count(QtInfoMsg, QStringLiteral("[CommandService] Stopping command service thread")), 1);
}

TEST_F(CommandService, SessionsPastTheCapAreClosedAndAFreshClientIsAnsweredOnceOneEnds)
{
    QtMessageCapture messages;
    const int port = TvTest::freeTcpPort();
    ASSERT_TRUE(start(port));
    EXPECT_EQ(service->serviceLimits().maxSessions, 16);
    // Four peers at their own cap of four fill the service.
    std::vector<std::unique_ptr<QTcpSocket>> open;
    for (int i = 0; i < 16; ++i) {
        open.push_back(std::make_unique<QTcpSocket>());
        ASSERT_TRUE(connectFrom(*open.back(), QStringLiteral("127.0.0.%1").arg(1 + i / 4), port));
    }
    ASSERT_TRUE(waitForSessions(16));
    QTcpSocket refused;
    // The kernel takes it; the service closes it.
    ASSERT_TRUE(connectFrom(refused, QStringLiteral("127.0.0.5"), port));
    EXPECT_TRUE(closedByTheService(refused));
    EXPECT_EQ(service->sessionCount(), 16);
    EXPECT_EQ(messages.count(QtWarningMsg,
                             QStringLiteral("[CommandService] Too many sessions, connection refused from: 127.0.0.5")),
              1);
    EXPECT_EQ(ask(*open.front(), "STATUS"), QByteArray("OK")) << "the sessions in place still answer";

    open.back()->disconnectFromHost();
    ASSERT_TRUE(waitForSessions(15));
    QTcpSocket fresh;
    ASSERT_TRUE(connectFrom(fresh, QStringLiteral("127.0.0.5"), port));
    EXPECT_EQ(ask(fresh, "APPLICATION_VERSION"), QByteArray("4.4.1"));
}

// One address holds at most four of the sessions: its fifth is closed while
// another address is still answered, and a place of its own frees it again.
TEST_F(CommandService, OnePeerAddressHoldsAtMostFourSessions)
{
    QtMessageCapture messages;
    const int port = TvTest::freeTcpPort();
    ASSERT_TRUE(start(port));
    EXPECT_EQ(service->serviceLimits().maxSessionsPerPeer, 4);
    const QString crowd = QStringLiteral("127.0.0.7");
    std::vector<std::unique_ptr<QTcpSocket>> open;
    for (int i = 0; i < 4; ++i) {
        open.push_back(std::make_unique<QTcpSocket>());
        ASSERT_TRUE(connectFrom(*open.back(), crowd, port));
    }
    ASSERT_TRUE(waitForSessions(4));
    QTcpSocket fifth;
    ASSERT_TRUE(connectFrom(fifth, crowd, port));
    EXPECT_TRUE(closedByTheService(fifth));
    EXPECT_EQ(messages.count(QtWarningMsg,
                             QStringLiteral("[CommandService] Too many sessions, connection refused from: 127.0.0.7")),
              1);
    EXPECT_EQ(service->sessionCount(), 4);

    QTcpSocket other;
    ASSERT_TRUE(connectFrom(other, QStringLiteral("127.0.0.8"), port));
    EXPECT_EQ(ask(other, "STATUS"), QByteArray("OK"));
    EXPECT_EQ(ask(*open.front(), "STATUS"), QByteArray("OK"));

    open.back()->disconnectFromHost();
    ASSERT_TRUE(waitForSessions(4));
    QTcpSocket again;
    ASSERT_TRUE(connectFrom(again, crowd, port));
    EXPECT_EQ(ask(again, "APPLICATION_NAME"), QByteArray("Talvenor Viewer"));
    EXPECT_EQ(service->sessionCount(), 5);
}

TEST_F(CommandService, IdleSessionIsClosedAndATalkingOneKept)
{
    QtMessageCapture messages;
    CommandServiceLimits limits = unlimitedLog();
    limits.idleTimeoutMs = 600;
    const int port = TvTest::freeTcpPort();
    ASSERT_TRUE(start(port, limits));
    QTcpSocket idle, talking;
    idle.connectToHost(QHostAddress::LocalHost, quint16(port));
    talking.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(idle.waitForConnected(5000));
    ASSERT_TRUE(talking.waitForConnected(5000));
    // Each request starts the idle time again: the talking session outlives the silent one.
    while (idle.state() == QAbstractSocket::ConnectedState) {
        ASSERT_EQ(ask(talking, "STATUS"), QByteArray("OK"));
        idle.waitForDisconnected(100);
    }
    EXPECT_EQ(talking.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(messages.count(QtInfoMsg, QStringLiteral("[CommandService] Session idle, closed: 127.0.0.1")), 1);
    EXPECT_TRUE(closedByTheService(talking));
    ASSERT_TRUE(waitForSessions(0));
}

TEST_F(CommandService, RequestLongerThanFourKibEndsTheSession)
{
    QtMessageCapture messages;
    const int port = TvTest::freeTcpPort();
    ASSERT_TRUE(start(port));
    ASSERT_EQ(service->serviceLimits().maxRequestBytes, 4096);
    QTcpSocket longest;
    longest.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(longest.waitForConnected(5000));
    EXPECT_EQ(ask(longest, QByteArray(4096, 'A')), QByteArray("K0"));

    QTcpSocket flood;
    flood.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(flood.waitForConnected(5000));
    flood.write(QByteArray(64 * 1024 * 1024, 'A'));
    flood.flush();
    EXPECT_TRUE(closedByTheService(flood));
    EXPECT_EQ(
        messages.count(QtWarningMsg, QStringLiteral("[CommandService] Request too long, session closed: 127.0.0.1")),
        1);
    EXPECT_EQ(ask(longest, "STATUS"), QByteArray("OK"));
}

TEST_F(CommandService, LinesAboutAPeerAreRateLimitedThenCounted)
{
    std::atomic<qint64> now{1000};
    CommandServiceLimits limits;
    limits.clockMs = [&now] { return now.load(); };
    const int port = TvTest::freeTcpPort();
    QtMessageCapture messages;
    ASSERT_TRUE(start(port, limits));
    ASSERT_EQ(limits.peerLogIntervalMs, 10000);
    auto oneSession = [&] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        ASSERT_TRUE(socket.waitForConnected(5000));
        EXPECT_EQ(ask(socket, "HELLO"), QByteArray("K0"));
        socket.disconnectFromHost();
        ASSERT_TRUE(waitForSessions(0));
    };
    auto peerLines = [&] {
        QStringList lines;
        for (const auto &[type, text] : messages.messages())
            if (text.startsWith(QStringLiteral("[CommandService] Request")) ||
                text.contains(QStringLiteral(" left out")))
                lines << text.section(QLatin1Char(':'), 0, 1);
        return lines;
    };
    for (int i = 0; i < 5; ++i)
        oneSession();
    // Five sessions, three lines each: one line within the interval.
    EXPECT_EQ(peerLines(), QStringList{QStringLiteral("[CommandService] Request received from: 127.0.0.1")});
    now += 9999;
    oneSession();
    EXPECT_EQ(peerLines().size(), 1);
    now += 1;
    oneSession();
    EXPECT_EQ(peerLines(), (QStringList{QStringLiteral("[CommandService] Request received from: 127.0.0.1"),
                                        QStringLiteral("[CommandService] 17 lines about 127.0.0.1 left out"),
                                        QStringLiteral("[CommandService] Request received from: 127.0.0.1")}));
}

// Real timing and the real caps, against a client from outside the process.
TEST_F(CommandService, ThousandIdleConnectionsLeaveAFreshClientAnsweredAndDescriptorsBounded)
{
    QtMessageCapture messages;
    const int port = TvTest::freeTcpPort();
    ASSERT_TRUE(start(port, CommandServiceLimits()));
    auto descriptors = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size();
    };
    const qsizetype before = descriptors();
    QProcess holder;
    ASSERT_TRUE(TvTest::holdIdleConnections(holder, dir, port));
    EXPECT_LE(service->sessionCount(), 16);
    // A fresh client gets its answer once a place is free: at most one idle time away.
    QByteArray answer;
    QDeadlineTimer deadline(90000);
    while (answer != "OK" && !deadline.hasExpired()) {
        QTcpSocket fresh;
        fresh.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (fresh.waitForConnected(5000))
            answer = ask(fresh, "STATUS");
        if (answer != "OK")
            QThread::msleep(500);
    }
    EXPECT_EQ(answer, QByteArray("OK"));
    EXPECT_LE(descriptors(), before + 16 + 8) << "refused connections hold no descriptor";
    EXPECT_LE(service->sessionCount(), 16);
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(20000));
    // One line about the flood, then one per interval.
    int refusedLines = 0;
    for (const auto &[type, text] : messages.messages())
        refusedLines += text.startsWith(QStringLiteral("[CommandService] Too many sessions"));
    EXPECT_LE(refusedLines, 10);
}

// The partner controller's events as they reach it.
class PartnerEvents : public QObject
{
public:
    std::vector<std::string> seen;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Type(QUserEvent::KorvidTLSProcessPendingScreenCast)) {
            seen.push_back("pending");
        } else if (event->type() == QEvent::Type(QUserEvent::KorvidTLSVideoBackupBuilt)) {
            auto *built = static_cast<QKorvidTLSVideoBackupBuiltEvent *>(event);
            seen.push_back("built " + built->folder.toStdString() + (built->success ? " true" : " false"));
        } else {
            seen.push_back("other " + std::to_string(int(event->type())));
        }
    }
};

TEST(CommandServicePartner, PendingAndBuiltEventsReachOnlyAnInstalledController)
{
    // With a parent the object stays in this thread and its events are delivered here.
    QObject parent;
    CommandServiceThread service(&parent, QHostAddress(QHostAddress::LocalHost));
    auto postAll = [&] {
        QCoreApplication::postEvent(&service, new QKorvidTLSProcessPendingScreenCastEvent());
        QCoreApplication::postEvent(&service, new QKorvidTLSVideoBackupBuiltEvent(QStringLiteral("s1"), true));
        QCoreApplication::postEvent(&service, new QKorvidTLSVideoBackupBuiltEvent(QStringLiteral("s2"), false));
        QCoreApplication::postEvent(&service, new QKorvidTLSVideoBackupCreateEvent(QStringLiteral("s3")));
        QCoreApplication::sendPostedEvents(&service);
    };
    PartnerEvents before;
    postAll();
    QCoreApplication::sendPostedEvents(&before);
    EXPECT_TRUE(before.seen.empty());

    auto partner = std::make_unique<PartnerEvents>();
    service.setPartnerController(partner.get());
    EXPECT_EQ(service.partnerController(), partner.get());
    postAll();
    QCoreApplication::sendPostedEvents(partner.get());
    EXPECT_EQ(partner->seen, (std::vector<std::string>{"pending", "built s1 true", "built s2 false"}));

    // A destroyed controller is forgotten.
    partner.reset();
    EXPECT_EQ(service.partnerController(), nullptr);
    postAll();
}

} // namespace CommandServiceTestCases
