// The command service against a real TCP client (socat): the answers byte for
// byte, the port moved by a restart event, a port that cannot be bound.

#include "services/threads/CommandServiceThread.h"
#include "app/events/CommandServiceEvents.h"
#include "app/events/GuiEvents.h"
#include "app/paths/ProgramObjects.h"
#include "model/Preferences.h"
#include "support/Peer.h"
#include "support/QUserEvent.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace CommandServiceTestCases
{

// The tray messages posted to the application object.
class TrayMessages : public QObject
{
public:
    TrayMessages() { QCoreApplication::instance()->installEventFilter(this); }
    ~TrayMessages() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList messages;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() &&
            event->type() == static_cast<QEvent::Type>(QUserEvent::GuiSysTrayMessage))
            messages.append(static_cast<QGuiSysTrayMessageEvent *>(event)->message);
        return false;
    }
};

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
    // Starts the service on 127.0.0.1 at port and waits until it listens (or gives up).
    bool start(int port)
    {
        setPort(port);
        service = std::make_unique<CommandServiceThread>(nullptr, QHostAddress(QHostAddress::LocalHost));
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
    QCoreApplication::postEvent(service.get(), new QCommandServiceRestartEvent());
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
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    const int port = occupant.serverPort();
    setPort(port);
    service = std::make_unique<CommandServiceThread>(nullptr, QHostAddress(QHostAddress::LocalHost));
    service->start();
    // The start is over once its log line and tray message are out.
    QDeadlineTimer deadline(10000);
    while (tray.messages.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(service->listeningPort(), 0);
    EXPECT_EQ(tray.messages, QStringList(QStringLiteral("The command service could not start on port %1").arg(port)));
    bool logged = false;
    for (const auto &[type, text] : messages.messages())
        logged |= type == QtCriticalMsg &&
                  text.startsWith(QStringLiteral("[CommandService] Cannot listen on port %1: ").arg(port)) &&
                  text.size() > QStringLiteral("[CommandService] Cannot listen on port %1: ").arg(port).size();
    EXPECT_TRUE(logged);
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
