// The partner-system controller against the FTP server peer, with a TCP
// socket pair as the partner's connection, a real long task thread making the
// video backups and the command service thread object forwarding 1402 and
// 1404 to the controller.

#include "services/partner/KorvidTLSController.h"
#include "services/threads/VideoBackupFixture.h"

#include "model/Preferences.h"
#include "support/FtpPeer.h"
#include "support/QEventHandOver.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <QThread>

#include <memory>
#include <vector>

namespace KorvidTLSControllerTestCases
{

using namespace VideoBackupTest;

class PartnerController : public VideoBackupFixture
{
protected:
    void SetUp() override
    {
        VideoBackupFixture::SetUp();
        previousPreferences = getPreferences();
        previousLongThread = getLongTaskThread();
        preferences = Preferences::create();
        setPreferences(preferences);
        startLongThread();
        setLongTaskThread(longThread);
        controller = std::make_unique<KorvidTLSController>(&sessionActive);
        service->setPartnerController(controller.get());
    }
    void TearDown() override
    {
        controller.reset();
        stopLongThread();
        setLongTaskThread(previousLongThread);
        setPreferences(previousPreferences);
        TkNetwork::HttpSecurityPolicy::instance().clear();
        VideoBackupFixture::TearDown();
    }
    // The FTP settings of the screencast upload, into "up" on the peer.
    void configure(int port, const QString &remotePath = QStringLiteral("up"))
    {
        preferences->lockForWrite();
        preferences->setScreencastFtpHostname(QStringLiteral("127.0.0.1"));
        preferences->setScreencastFtpPort(port);
        preferences->setScreencastFtpUsername(QString::fromLatin1(TvTest::FtpPeer::WriterUser));
        preferences->setScreencastFtpPassword(QString::fromLatin1(TvTest::Secrets::FtpWriterPassword));
        preferences->setScreencastFtpPath(remotePath);
        preferences->unlock();
        // The test server offers no TLS: the operator allowed the password in clear.
        TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), port, true);
    }
    bool startPeer(const std::string &refuseStore = std::string())
    {
        if (!peer.start(refuseStore))
            return false;
        QDir().mkpath(QString::fromStdString(peer.file("up")));
        configure(peer.port());
        return true;
    }
    // The partner's connection: the controller gets the accepted end.
    void connectPartner()
    {
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        partner.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        ASSERT_TRUE(listener.waitForNewConnection(10000));
        accepted = listener.nextPendingConnection();
        ASSERT_NE(accepted, nullptr);
        ASSERT_TRUE(partner.waitForConnected(10000));
        controller->setConnection(accepted);
    }
    QByteArray partnerReadsUntilClosed()
    {
        QByteArray bytes;
        waitFor([&] {
            bytes += partner.readAll();
            return partner.state() == QAbstractSocket::UnconnectedState;
        });
        bytes += partner.readAll();
        return bytes;
    }
    void post(QEvent *event) { postHandedOverEvent(controller.get(), event); }
    bool waitForTray(const QString &message, int timeoutMs = 60000)
    {
        return waitFor([&] { return tray.messages.contains(message); }, timeoutMs);
    }
    QString remote(const QString &name) const { return QString::fromStdString(peer.file("up/" + name.toStdString())); }
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool sessionActive = true;
    QSharedPointer<Preferences> preferences;
    std::unique_ptr<KorvidTLSController> controller;
    TvTest::FtpPeer peer;
    QTcpServer listener;
    QTcpSocket partner;
    QTcpSocket *accepted = nullptr;
    QtMessageCapture log;

private:
    QSharedPointer<Preferences> previousPreferences;
    QSharedPointer<TaskThread> previousLongThread;
};

TEST_F(PartnerController, SessionEndWithoutBackupAnswersEndOnlyAndQueuesNothing)
{
    connectPartner();
    controller->setSessionName(QStringLiteral("s0"));
    makeSession(QStringLiteral("s0"), {{1, 0}});
    post(new QKorvidTLSEndSessionEvent(false));
    EXPECT_EQ(partnerReadsUntilClosed(), QByteArray("END+"));
    EXPECT_FALSE(sessionActive);
    EXPECT_TRUE(controller->pendingSessions().isEmpty());
    EXPECT_FALSE(controller->isBusy());
    EXPECT_EQ(entries(QStringLiteral("s0")).size(), 1);
}

TEST_F(PartnerController, SessionEndWithBackupBuildsUploadsAndRemovesTheFolder)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(controller->start());
    connectPartner();
    const QString folder = makeSession(QStringLiteral("s1"), {{1, 0}, {1, 500000}});
    writeFile(folder + QStringLiteral("/notes.txt"), "notes");
    controller->setSessionName(QStringLiteral("s1"));
    post(new QKorvidTLSEndSessionEvent(true));
    EXPECT_EQ(partnerReadsUntilClosed(), QByteArray("END+s1"));
    EXPECT_FALSE(sessionActive);
    ASSERT_TRUE(waitForTray(QStringLiteral("FTP transfer successfully completed")));
    EXPECT_EQ(probeVideo(remote(QStringLiteral("s1.avi"))), "mjpeg,2");
    EXPECT_EQ(readFile(remote(QStringLiteral("notes.txt"))), QByteArray("notes"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(tray.messages, (QStringList{QStringLiteral("Starting video compression for s1 (2 files)"),
                                          QStringLiteral("End of video compression for s1"),
                                          QStringLiteral("Starting FTP transfer for s1 (2 files)"),
                                          QStringLiteral("FTP transfer successfully completed")}));
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[CommandService] Starting FTP transfer for %1 (2 files)")
                                       .arg(QFileInfo(folder).absoluteFilePath())),
              1);
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[CommandService] FTP transfer done")), 1);
    EXPECT_FALSE(controller->isBusy());
    for (const auto &m : log.messages())
        EXPECT_FALSE(m.second.contains(QString::fromLatin1(TvTest::Secrets::FtpWriterPassword)))
            << m.second.toStdString();
}

TEST_F(PartnerController, FilesRemainingAreAnnouncedAndNoSessionIsHandedOverDuringTheUpload)
{
    ASSERT_TRUE(startPeer());
    // A message every 5 files instead of 250: the same announcements over 10 files.
    controller->setFilesRemainingStep(5);
    ASSERT_TRUE(controller->start());
    QDir(screencast).mkpath(QStringLiteral("many"));
    for (int i = 0; i < 10; ++i)
        writeFile(QDir(screencast).filePath(QStringLiteral("many/f%1.txt").arg(i, 3, 10, QLatin1Char('0'))), "x");
    post(new QKorvidTLSVideoBackupBuiltEvent(QStringLiteral("many"), true));
    ASSERT_TRUE(waitForTray(QStringLiteral("Number of files remaining: 10 files")));
    // Still busy while uploading: a pending session is not handed over meanwhile.
    EXPECT_TRUE(controller->isBusy());
    makeSession(QStringLiteral("next"), {{8, 0}});
    controller->setSessionName(QStringLiteral("next"));
    post(new QKorvidTLSEndSessionEvent(true));
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->pendingSessions(), QStringList{QStringLiteral("next")});
    ASSERT_TRUE(waitForTray(QStringLiteral("FTP transfer successfully completed")));
    EXPECT_EQ(tray.messages.mid(0, 4), (QStringList{QStringLiteral("Starting FTP transfer for many (10 files)"),
                                                    QStringLiteral("Number of files remaining: 10 files"),
                                                    QStringLiteral("Number of files remaining: 5 files"),
                                                    QStringLiteral("FTP transfer successfully completed")}));
    // The end of the transfer asks for the next session, which then follows.
    ASSERT_TRUE(
        waitFor([&] { return tray.messages.count(QStringLiteral("FTP transfer successfully completed")) == 2; }));
    EXPECT_EQ(probeVideo(remote(QStringLiteral("next.avi"))), "mjpeg,1");
    EXPECT_EQ(QDir(QString::fromStdString(peer.file("up"))).entryList(QDir::Files).size(), 11);
}

TEST_F(PartnerController, RemoteDuplicateIsRemovedBeforeTheUploads)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(controller->start());
    writeFile(remote(QStringLiteral("dup.txt")), "old remote");
    writeFile(remote(QStringLiteral("other.txt")), "stays");
    QDir(screencast).mkpath(QStringLiteral("d"));
    writeFile(QDir(screencast).filePath(QStringLiteral("d/dup.txt")), "new");
    post(new QKorvidTLSVideoBackupBuiltEvent(QStringLiteral("d"), true));
    ASSERT_TRUE(waitForTray(QStringLiteral("FTP transfer successfully completed")));
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[CommandService] Removing duplicate file: dup.txt")), 1);
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[CommandService] Removing duplicate file: other.txt")), 0);
    EXPECT_EQ(readFile(remote(QStringLiteral("dup.txt"))), QByteArray("new"));
    EXPECT_EQ(readFile(remote(QStringLiteral("other.txt"))), QByteArray("stays"));
}

TEST_F(PartnerController, RefusedHostFailsAndTheSessionIsRetriedAtTheNextRequest)
{
    ASSERT_TRUE(startPeer());
    configure(TvTest::freeTcpPort());
    ASSERT_TRUE(controller->start());
    const QString folder = makeSession(QStringLiteral("r"), {{3, 0}});
    post(new QKorvidTLSVideoBackupBuiltEvent(QStringLiteral("r"), true));
    ASSERT_TRUE(waitForTray(QStringLiteral("FTP transfer failed")));
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[CommandService] Error during FTP transfer")), 1);
    EXPECT_EQ(controller->pendingSessions(), QStringList{QStringLiteral("r")});
    EXPECT_FALSE(controller->isBusy());
    EXPECT_EQ(entries(QStringLiteral("r")).size(), 1);

    configure(peer.port());
    KorvidTLSController::postProcessPendingScreenCast();
    ASSERT_TRUE(waitForTray(QStringLiteral("FTP transfer successfully completed")));
    EXPECT_EQ(probeVideo(remote(QStringLiteral("r.avi"))), "mjpeg,1");
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(controller->pendingSessions().isEmpty());
}

TEST_F(PartnerController, FailedLastUploadKeepsTheFolderAndTheSessionPending)
{
    ASSERT_TRUE(startPeer("z_last.txt"));
    ASSERT_TRUE(controller->start());
    QDir(screencast).mkpath(QStringLiteral("u"));
    writeFile(QDir(screencast).filePath(QStringLiteral("u/a.txt")), "a");
    writeFile(QDir(screencast).filePath(QStringLiteral("u/z_last.txt")), "z");
    post(new QKorvidTLSVideoBackupBuiltEvent(QStringLiteral("u"), true));
    ASSERT_TRUE(waitForTray(QStringLiteral("FTP transfer failed")));
    EXPECT_FALSE(tray.messages.contains(QStringLiteral("FTP transfer successfully completed")));
    EXPECT_EQ(entries(QStringLiteral("u")), QStringList{QStringLiteral("z_last.txt")});
    EXPECT_EQ(readFile(remote(QStringLiteral("a.txt"))), QByteArray("a"));
    EXPECT_EQ(controller->pendingSessions(), QStringList{QStringLiteral("u")});
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(PartnerController, TwoRequestsWhileBusyHandOneSession)
{
    // The long task thread is held so that no backup ends meanwhile.
    stopLongThread();
    longThread = QSharedPointer<TaskThread>(new TaskThread());
    setLongTaskThread(longThread);
    makeSession(QStringLiteral("a"), {});
    makeSession(QStringLiteral("b"), {});
    writeFile(QDir(screencast).filePath(QStringLiteral("not-a-folder")), "x");
    ASSERT_TRUE(QFile::link(QString::fromStdString(dir.path()), QDir(screencast).filePath(QStringLiteral("link"))));
    ASSERT_TRUE(controller->start());
    EXPECT_EQ(controller->pendingSessions(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    post(new QKorvidTLSProcessPendingScreenCastEvent());
    waitFor([&] { return controller->isBusy(); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->isBusy());
    EXPECT_EQ(controller->pendingSessions(), QStringList{QStringLiteral("b")});
}

TEST_F(PartnerController, SessionNamesOtherThanOnePlainFolderAreRefused)
{
    for (const QString &name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".."), QString(),
                                QStringLiteral("a\\b"), QStringLiteral("a\nb"), QString(256, QLatin1Char('n'))}) {
        SCOPED_TRACE(name.toStdString());
        sessionActive = true;
        partner.abort();
        listener.close();
        connectPartner();
        controller->setSessionName(name);
        post(new QKorvidTLSEndSessionEvent(true));
        EXPECT_EQ(partnerReadsUntilClosed(), QByteArray("END+"));
        EXPECT_FALSE(sessionActive);
        EXPECT_TRUE(controller->pendingSessions().isEmpty());
        EXPECT_FALSE(controller->isBusy());
    }
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[CommandService] Session without a valid name: no video backup")),
              7);
    // Built events with such names start nothing.
    post(new QKorvidTLSVideoBackupBuiltEvent(QStringLiteral("../x"), true));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tray.messages.isEmpty());
}

TEST_F(PartnerController, LinkInsideTheFolderIsNeitherUploadedNorFollowed)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(controller->start());
    TvTest::TempDir outside;
    const QString victim = QString::fromStdString(outside.file("victim.txt"));
    writeFile(victim, "private");
    const QString folder = QDir(screencast).filePath(QStringLiteral("l"));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/a.txt"), "a");
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("/link.txt")));
    ASSERT_TRUE(QFile::link(QString::fromStdString(outside.path()), folder + QStringLiteral("/dirlink")));
    post(new QKorvidTLSVideoBackupBuiltEvent(QStringLiteral("l"), true));
    ASSERT_TRUE(waitForTray(QStringLiteral("FTP transfer successfully completed")));
    EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("link.txt"))));
    EXPECT_EQ(readFile(remote(QStringLiteral("a.txt"))), QByteArray("a"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(readFile(victim), QByteArray("private"));
}

// A partner that takes the answer a trickle at a time: each wait sees progress, none ends the loop.
struct Trickle {
    std::vector<int> waits;
    bool closed = false;
};

class TricklingConnection : public QIODevice
{
public:
    explicit TricklingConnection(Trickle *record) : record(record) { open(QIODevice::ReadWrite); }
    qint64 bytesToWrite() const override { return record->waits.size() < MaxWaits ? 1 : 0; }
    bool waitForBytesWritten(int msecs) override
    {
        record->waits.push_back(msecs);
        QThread::msleep(5);
        return true;
    }
    void close() override
    {
        record->closed = true;
        QIODevice::close();
    }
    static constexpr size_t MaxWaits = 1000;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override { return length; }

private:
    Trickle *record;
};

TEST(PartnerSessionEnd, WriteWaitIsOneBudgetForTheWholeAnswer)
{
    constexpr int Budget = 100;
    bool active = true;
    KorvidTLSController controller(&active);
    controller.setSessionEndWriteTimeout(Budget);
    Trickle record;
    controller.setConnection(new TricklingConnection(&record));
    QKorvidTLSEndSessionEvent end(false);
    QCoreApplication::sendEvent(&controller, &end);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(record.closed);
    EXPECT_FALSE(active);
    ASSERT_FALSE(record.waits.empty());
    EXPECT_LT(record.waits.size(), TricklingConnection::MaxWaits) << "the budget ended the wait";
    for (size_t i = 0; i < record.waits.size(); ++i) {
        EXPECT_LE(record.waits[i], Budget) << i;
        if (i > 0)
            EXPECT_LE(record.waits[i], record.waits[i - 1]) << "each wait gets what is left";
    }
}

} // namespace KorvidTLSControllerTestCases
