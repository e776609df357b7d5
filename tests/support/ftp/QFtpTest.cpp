/*
 * Drives the FTP client against servers on the loopback address and compares what it reported
 * through its signals with the files in the server's folder and the server's own log. Calls such
 * as login or put return a command id and queue the work, which runs while Recorder::waitDone
 * turns the event loop. A test therefore builds the client, attaches a Recorder, queues its
 * commands, waits, and then checks the outcome by id. The security policy is one object for the
 * whole process, so fixtures and guards empty it again to keep tests independent.
 */
#include "support/ftp/QFtp.h"

#include "support/Certificates.h"
#include "support/FtpPeer.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using TvTest::FtpPeer;
namespace Secrets = TvTest::Secrets;

// What the client reported, in order: "started n", "entry name", "finished n ok|error".
struct Recorder {
    // The connected lambdas capture this, so a Recorder must stay where it was built: a copy or a
    // move would leave the signals writing to the old object.
    explicit Recorder(QFtp *ftp) : ftp(ftp)
    {
        QObject::connect(ftp, &QFtp::commandStarted,
                         [this](int id) { events.push_back("started " + std::to_string(id)); });
        QObject::connect(ftp, &QFtp::listInfo, [this](const QFtpEntry &e) {
            entries.push_back(e);
            events.push_back("entry " + e.name.toStdString());
        });
        // currentCommand() still names the command that has just ended while this slot runs, which
        // is why it is read here and not later. The hook comes last, so whatever it queues follows
        // a complete record.
        QObject::connect(ftp, &QFtp::commandFinished, [this](int id, bool error) {
            events.push_back("finished " + std::to_string(id) + (error ? " error" : " ok"));
            commands.push_back(this->ftp->currentCommand());
            if (onFinished)
                onFinished(id, error);
        });
        // A count and not a flag: a test sets it back to 0 to wait for a second batch, and
        // doneError then holds the result of the latest one.
        QObject::connect(ftp, &QFtp::done, [this](bool error) {
            doneCount++;
            doneError = error;
        });
    }

    // Runs the event loop until the queue has run empty.
    bool waitDone(int timeoutMs = 20000)
    {
        // Returns at once when doneCount is already above 0. The deadline turns a client that
        // hangs into a false result instead of a test that does not end.
        QDeadlineTimer deadline(timeoutMs);
        while (doneCount == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return doneCount > 0;
    }

    bool finishedOk(int id) const { return has("finished " + std::to_string(id) + " ok"); }
    bool finishedError(int id) const { return has("finished " + std::to_string(id) + " error"); }
    bool has(const std::string &event) const
    {
        for (const auto &e : events)
            if (e == event)
                return true;
        return false;
    }
    // Position of the first match, or -1 when the event is absent. As -1 is below every real
    // index, a missing event reads as an early one in an EXPECT_LT, so presence needs its own
    // check.
    int indexOf(const std::string &event) const
    {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == event)
                return int(i);
        return -1;
    }

    QFtp *ftp;
    std::vector<std::string> events;
    std::vector<QFtpEntry> entries;
    // One element per finished command, failed ones included, in the order they ended. A command
    // dropped from the queue leaves no element.
    std::vector<QFtp::Command> commands;
    // Optional; runs inside the client's commandFinished signal, so a test can react from there as
    // a caller's slot would.
    std::function<void(int, bool)> onFinished;
    int doneCount = 0;
    bool doneError = false;
};

// Shared by all tests of the process: a setting left behind would change the result of a later
// test.
TkNetwork::HttpSecurityPolicy &policy()
{
    return TkNetwork::HttpSecurityPolicy::instance();
}

// The operator's allowance to send the password in clear to a server on
// 127.0.0.1 that offers no TLS; the policy is emptied again at the end.
class PlainAllowed
{
public:
    // The allowance holds for one host and port, so the server must be listening, with its port
    // known, before this is built.
    explicit PlainAllowed(int port) { policy().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), port, true); }
    // Empties the whole policy and not just this allowance, so a certificate authority set
    // meanwhile is gone as well.
    ~PlainAllowed() { policy().clear(); }
};

// A running server without TLS whose folder holds sub/inner, together with the allowance that lets
// the client log in to it in clear.
class QFtpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This name is one the server refuses to store, even from the user who may write;
        // RefusedUploadsFail depends on it.
        ASSERT_TRUE(peer.start("refused.dat"));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(peer.file("sub/inner"))));
        // Must follow start(), which is what gives the server its port.
        allowed = std::make_unique<PlainAllowed>(peer.port());
    }

    static bool exists(const std::string &path) { return QFile::exists(QString::fromStdString(path)); }

    FtpPeer peer;
    // Held by pointer so that a test can withdraw the allowance and grant it again while the
    // server runs. Declared after peer, it is destroyed first.
    std::unique_ptr<PlainAllowed> allowed;
};

// libcurl's own loop looks at a transfer whose next step has no socket yet only
// after its one-second poll: a data connection made a second after the passive
// answer is that wait, not the network.
TEST_F(QFtpTest, ManySmallUploadsShareOneConnectionAndNoneWaitsForItsDataConnection)
{
    constexpr int Files = 40;
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    std::vector<int> puts;
    for (int i = 0; i < Files; ++i)
        puts.push_back(ftp.put(QByteArray("file ") + QByteArray::number(i), QStringLiteral("f%1.dat").arg(i)));
    // Longer than the default on purpose: 40 uploads that each lost a second would need over 40
    // seconds, and a 20 second limit would stop the test here, before the checks below could tell
    // which uploads waited.
    ASSERT_TRUE(r.waitDone(120000));
    EXPECT_FALSE(r.doneError) << ftp.errorString().toStdString();
    for (int i = 0; i < Files; ++i) {
        EXPECT_TRUE(r.finishedOk(puts[size_t(i)])) << i;
        EXPECT_EQ(TvTest::readFile(peer.file("f" + std::to_string(i) + ".dat")), "file " + std::to_string(i));
    }

    int connections = 0;
    std::vector<int> dataWaitsMs;
    std::istringstream log(peer.log());
    // The server logs "CONNECT" for a control connection and "DATA n" for a data connection, n
    // being the wait in milliseconds: "DATA 12" gives 12 from position 5 on.
    for (std::string event; std::getline(log, event);) {
        if (event == "CONNECT")
            ++connections;
        else if (event.rfind("DATA ", 0) == 0)
            dataWaitsMs.push_back(std::stoi(event.substr(5)));
    }
    EXPECT_EQ(connections, 1);
    // Stops here when a data connection is missing from the log; otherwise the loop below would
    // pass with fewer uploads looked at.
    ASSERT_EQ(dataWaitsMs.size(), size_t(Files));
    for (size_t i = 0; i < dataWaitsMs.size(); ++i)
        EXPECT_LT(dataWaitsMs[i], 1000) << "upload " << i << " waited for libcurl's poll";
}

TEST_F(QFtpTest, SessionStoresListsRemovesAndCloses)
{
    QFtp ftp;
    Recorder r(&ftp);
    const int connectId = ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    const int loginId =
        ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    const int cdId = ftp.cd(QStringLiteral("sub"));
    const int putId = ftp.put(QByteArray("test"), QStringLiteral("a.dat"));
    const int listId = ftp.list();
    ASSERT_TRUE(r.waitDone());
    EXPECT_FALSE(r.doneError);
    for (int id : {connectId, loginId, cdId, putId, listId})
        EXPECT_TRUE(r.finishedOk(id)) << id;
    // Compares the whole vector, so an extra, missing or reordered command fails as well.
    EXPECT_EQ(r.commands,
              (std::vector<QFtp::Command>{QFtp::ConnectToHost, QFtp::Login, QFtp::Cd, QFtp::Put, QFtp::List}));
    EXPECT_EQ(TvTest::readFile(peer.file("sub/a.dat")), "test");

    // The listing's entries come before its end.
    ASSERT_EQ(r.entries.size(), 2u);
    // Both entries must be reported before this position, so that a caller can use the complete
    // list in its commandFinished slot.
    const int finishedList = r.indexOf("finished " + std::to_string(listId) + " ok");
    EXPECT_LT(r.indexOf("entry a.dat"), finishedList);
    EXPECT_LT(r.indexOf("entry inner"), finishedList);
    for (const QFtpEntry &e : r.entries) {
        if (e.name == QStringLiteral("a.dat")) {
            EXPECT_TRUE(e.isFile);
            EXPECT_EQ(e.size, 4);
        } else {
            EXPECT_EQ(e.name, QStringLiteral("inner"));
            EXPECT_TRUE(e.isDir);
        }
    }

    // The first batch left the count at 1, and waitDone would return at once without running the
    // commands below.
    r.doneCount = 0;
    const int removeId = ftp.remove(QStringLiteral("a.dat"));
    const int mkdirId = ftp.mkdir(QStringLiteral("made"));
    const int closeId = ftp.close();
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedOk(removeId));
    EXPECT_TRUE(r.finishedOk(mkdirId));
    EXPECT_TRUE(r.finishedOk(closeId));
    EXPECT_FALSE(exists(peer.file("sub/a.dat")));
    // The relative name lands in sub: the folder chosen by cd outlives the end of the first batch.
    EXPECT_TRUE(exists(peer.file("sub/made")));
    // Commands started in the order they were queued, each before its end.
    EXPECT_LT(r.indexOf("started " + std::to_string(removeId)),
              r.indexOf("finished " + std::to_string(removeId) + " ok"));
    // The removal has ended before the close starts, so queued commands do not overlap.
    EXPECT_LT(r.indexOf("finished " + std::to_string(removeId) + " ok"),
              r.indexOf("started " + std::to_string(closeId)));
}

// Follows the working folder through the three forms of a path: "sub/inner" goes down, ".." goes
// back to sub, where b.dat is stored, and "/sub/inner" starts from the root again, so c.dat must
// not end up in sub/sub/inner.
TEST_F(QFtpTest, AbsoluteAndParentFolders)
{
    ASSERT_TRUE(TvTest::TempDir().path().size() > 0);
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    ftp.cd(QStringLiteral("sub/inner"));
    ftp.cd(QStringLiteral(".."));
    const int putId = ftp.put(QByteArray("up"), QStringLiteral("b.dat"));
    ftp.cd(QStringLiteral("/sub/inner"));
    const int put2Id = ftp.put(QByteArray("in"), QStringLiteral("c.dat"));
    ftp.close();
    ASSERT_TRUE(r.waitDone());
    EXPECT_FALSE(r.doneError);
    EXPECT_TRUE(r.finishedOk(putId));
    EXPECT_TRUE(r.finishedOk(put2Id));
    EXPECT_EQ(TvTest::readFile(peer.file("sub/b.dat")), "up");
    EXPECT_EQ(TvTest::readFile(peer.file("sub/inner/c.dat")), "in");
}

TEST_F(QFtpTest, FileUploadSendsTheLocalFileAndAMissingFileFailsOnlyItsCommand)
{
    TvTest::TempDir local;
    // Larger than one read of the upload, with every byte value.
    std::string bytes(300000, '\0');
    // The values run from 0 to 252. As 253 shares no factor with a power of two, blocks of such a
    // size differ from their neighbours: offset 4096 holds 48, not 0, so a block sent twice or out
    // of order shows in the comparison.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 253);
    local.write("big.bin", bytes);
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    ftp.cd(QStringLiteral("sub"));
    const int putId = ftp.putFile(QString::fromStdString(local.file("big.bin")), QStringLiteral("big.bin"));
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedOk(putId));
    EXPECT_EQ(TvTest::readFile(peer.file("sub/big.bin")), bytes);

    // A missing local file still gets an id; the failure arrives as the end of that command, like
    // an error from the server. The session of the first upload is used again, so the failed
    // command is its first error.
    const int missingId = ftp.putFile(QString::fromStdString(local.file("absent.bin")), QStringLiteral("absent.bin"));
    ftp.close();
    r.doneCount = 0;
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedError(missingId));
    EXPECT_FALSE(exists(peer.file("sub/absent.bin")));
}

TEST_F(QFtpTest, RefusedConnectionFailsTheConnectAndDropsTheQueue)
{
    // A port that nothing listens on, so the connection is refused at once and no time-out has to
    // pass.
    const int closedPort = TvTest::freeTcpPort();
    QFtp ftp;
    Recorder r(&ftp);
    const int connectId = ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(closedPort));
    const int loginId =
        ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.doneError);
    EXPECT_TRUE(r.finishedError(connectId));
    // The login had its id already, but once the connect fails the commands behind it are dropped
    // without a start.
    EXPECT_FALSE(r.has("started " + std::to_string(loginId)));
    EXPECT_FALSE(ftp.errorString().isEmpty());
}

TEST_F(QFtpTest, WrongPasswordFailsTheLoginAfterAConnect)
{
    QFtp ftp;
    Recorder r(&ftp);
    // The caller reacts to the failure by closing, as a caller does from its slot.
    r.onFinished = [&ftp](int, bool error) {
        // Only the failed login is answered with a close; inside the slot currentCommand() still
        // names it.
        if (error && ftp.currentCommand() == QFtp::Login)
            ftp.close();
    };
    const int connectId = ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    const int loginId =
        ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::NeverSentPassword));
    // Queued behind the login to show that its failure drops what was waiting, while the close
    // queued from the slot is kept.
    const int cdId = ftp.cd(QStringLiteral("sub"));
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedOk(connectId));
    EXPECT_TRUE(r.finishedError(loginId));
    EXPECT_FALSE(r.has("started " + std::to_string(cdId)));
    // The close queued from the slot runs after the failure.
    EXPECT_FALSE(r.doneError);
    // The close is the last command to end, so done reports its success and not the login's
    // failure. A caller who wants that failure must look at commandFinished.
    EXPECT_EQ(r.commands.back(), QFtp::Close);
    // The text is meant for display, so it must not repeat the password that was tried.
    EXPECT_FALSE(ftp.errorString().contains(QString::fromLatin1(Secrets::NeverSentPassword)));
}

TEST_F(QFtpTest, MissingFolderFailsTheCd)
{
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    const int loginId =
        ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    const int cdId = ftp.cd(QStringLiteral("missing"));
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedOk(loginId));
    EXPECT_TRUE(r.finishedError(cdId));
    // The text names the folder, so a caller can tell which cd failed when several were queued.
    EXPECT_TRUE(ftp.errorString().contains(QStringLiteral("missing")));
}

TEST_F(QFtpTest, RefusedUploadsFail)
{
    struct Case {
        const char *user;
        const char *password;
        const char *file;
    };
    // Two different reasons for a refusal: the first user may not write at all, the second may
    // write but not this name.
    for (const Case &c : {Case{FtpPeer::ReaderUser, Secrets::FtpReaderPassword, "r.dat"},
                          Case{FtpPeer::WriterUser, Secrets::FtpWriterPassword, "refused.dat"}}) {
        // A new client and recorder for each row, so ids and events of one row cannot satisfy the
        // checks of the next.
        QFtp ftp;
        Recorder r(&ftp);
        ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
        const int loginId = ftp.login(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        const int putId = ftp.put(QByteArray("test"), QString::fromLatin1(c.file));
        ASSERT_TRUE(r.waitDone());
        // Shows that the refusal belongs to the upload and not to the login before it.
        EXPECT_TRUE(r.finishedOk(loginId)) << c.user;
        EXPECT_TRUE(r.finishedError(putId)) << c.file;
        EXPECT_FALSE(exists(peer.file(c.file))) << c.file;
    }
}

TEST_F(QFtpTest, ReadOnlyUserCannotRemove)
{
    TvTest::TempDir unused;
    ASSERT_FALSE(peer.file("keep.dat").empty());
    // Written straight into the server's folder, since the user of this test could not upload it.
    QFile keep(QString::fromStdString(peer.file("keep.dat")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("k");
    keep.close();
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    ftp.login(QString::fromLatin1(FtpPeer::ReaderUser), QString::fromLatin1(Secrets::FtpReaderPassword));
    const int removeId = ftp.remove(QStringLiteral("keep.dat"));
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedError(removeId));
    EXPECT_TRUE(exists(peer.file("keep.dat")));
}

// A name is sent inside an FTP command line: a line break in it would start a second command.
TEST_F(QFtpTest, NameWithLineBreakIsRefusedWithoutReachingTheServer)
{
    // The file that the hidden second command names. It has to exist beforehand, or its presence
    // at the end would prove nothing.
    QFile other(QString::fromStdString(peer.file("other.dat")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("o");
    other.close();
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    // Sent as it stands, this would reach the server as two lines, "DELE x.dat" and "DELE
    // other.dat", and the second would delete the file made above.
    const int removeId = ftp.remove(QStringLiteral("x.dat\r\nDELE other.dat"));
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedError(removeId));
    EXPECT_TRUE(exists(peer.file("other.dat")));
}

TEST(QFtpTimeout, ServerThatNeverGreetsFailsTheConnectWithinTheTimeout)
{
    // Takes the TCP connection but sends no greeting, so the client is left waiting for the first
    // reply.
    TvTest::SilentListener silent;
    ASSERT_GT(silent.port(), 0);
    QFtp ftp;
    ftp.setConnectTimeout(500);
    ftp.setIdleTimeout(500);
    Recorder r(&ftp);
    const int connectId = ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(silent.port()));
    // Needed to set the connect going: it waits until a login is queued, as
    // ConnectAloneWaitsForTheLogin shows.
    ftp.login(QStringLiteral("writer"), QString::fromLatin1(Secrets::NeverSentPassword));
    // Far below the default time-outs: the short ones were applied.
    ASSERT_TRUE(r.waitDone(10000));
    EXPECT_TRUE(r.finishedError(connectId));
}

// A server that logs the client in and then never answers another command.
class StallingFtpServer
{
public:
    // The address leaves the port at 0, so the system picks a free one and getsockname reads it
    // back. When a call fails, port stays -1 and no thread is started; a test checks the port
    // before it goes on.
    StallingFtpServer()
    {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(listenFd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
            ::listen(listenFd, 1) != 0 || ::getsockname(listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        // Set before the thread exists and not changed afterwards, so it needs no lock.
        port = ntohs(address.sin_port);
        thread = std::thread([this] { serve(); });
    }
    ~StallingFtpServer()
    {
        // The order matters: stop ends the loop, the shutdowns wake a thread blocked in accept or
        // recv, and the descriptors are closed after the join, so that the thread cannot touch a
        // number the system has given to another socket.
        stop = true;
        ::shutdown(listenFd, SHUT_RDWR);
        if (clientFd >= 0)
            ::shutdown(clientFd, SHUT_RDWR);
        // Not joinable when the constructor gave up early; joining would then throw.
        if (thread.joinable())
            thread.join();
        ::close(listenFd);
        if (clientFd >= 0)
            ::close(clientFd);
    }
    int port = -1;
    // Counted on the server's thread and read on the test's, hence atomic.
    std::atomic<int> stalledCommands{0};

private:
    // Runs on the server's thread and serves a single client until that one disconnects or the
    // destructor shuts the socket down.
    void serve()
    {
        clientFd = ::accept(listenFd, nullptr, nullptr);
        if (clientFd < 0)
            return;
        send("220 ready\r\n");
        // TCP keeps no line boundaries. After "USER a\r\nPA" the first line is answered and "PA"
        // stays here until the rest arrives.
        std::string pending;
        char buffer[512];
        while (!stop) {
            const ssize_t n = ::recv(clientFd, buffer, sizeof(buffer), 0);
            // 0 means the peer has closed or the socket was shut down, a negative value is an
            // error; both end the thread.
            if (n <= 0)
                return;
            pending.append(buffer, size_t(n));
            size_t end;
            while ((end = pending.find("\r\n")) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                // Refusing AUTH makes this a server without TLS, so a client needs a PlainAllowed
                // for its port to log in. PWD is answered because libcurl asks for the folder
                // right after the login; silence there would stall the login instead of the
                // command under test.
                if (line.rfind("AUTH", 0) == 0)
                    send("500 Command not understood.\r\n");
                else if (line.rfind("USER", 0) == 0)
                    send("331 password\r\n");
                else if (line.rfind("PASS", 0) == 0)
                    send("230 in\r\n");
                else if (line.rfind("PWD", 0) == 0)
                    send("257 \"/\"\r\n");
                else
                    stalledCommands++;
            }
        }
    }
    // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with SIGPIPE.
    // The result is ignored because the next recv notices a lost connection.
    void send(const char *text) { (void)!::send(clientFd, text, strlen(text), MSG_NOSIGNAL); }

    int listenFd = -1;
    // Set by the server's thread and read by the destructor; -1 until a client is accepted.
    std::atomic<int> clientFd{-1};
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST(QFtpTimeout, ServerThatStopsAnsweringFailsTheCommandWithinTheIdleTimeout)
{
    StallingFtpServer server;
    ASSERT_GT(server.port, 0);
    PlainAllowed allowed(server.port);
    QFtp ftp;
    // Long enough for the login's quick answers on the loopback address, and short against the 15
    // seconds waited below, so a failure within that time comes from this setting.
    ftp.setIdleTimeout(1000);
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(server.port));
    const int loginId = ftp.login(QStringLiteral("writer"), QString::fromLatin1(Secrets::NeverSentPassword));
    const int cdId = ftp.cd(QStringLiteral("sub"));
    ASSERT_TRUE(r.waitDone(15000));
    EXPECT_TRUE(r.finishedOk(loginId));
    EXPECT_TRUE(r.finishedError(cdId));
    // The command did reach the server, so its failure comes from the missing answer and not from
    // a refusal to send it.
    EXPECT_GE(server.stalledCommands.load(), 1);
}

TEST(QFtpListing, ServerWithoutMlsdIsListedWithList)
{
    FtpPeer peer;
    ASSERT_TRUE(peer.start(std::string(), true));
    PlainAllowed allowed(peer.port());
    // The folder and the file are in place before the client connects, and they are the two
    // entries expected below.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(peer.file("folder"))));
    QFile file(QString::fromStdString(peer.file("five.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    // Listing needs no right to write, so the read-only user is enough.
    ftp.login(QString::fromLatin1(FtpPeer::ReaderUser), QString::fromLatin1(Secrets::FtpReaderPassword));
    const int listId = ftp.list();
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedOk(listId));
    ASSERT_EQ(r.entries.size(), 2u);
    for (const QFtpEntry &e : r.entries) {
        if (e.name == QStringLiteral("five.dat")) {
            EXPECT_TRUE(e.isFile);
            // The size has to be read from the listing: the five bytes written above.
            EXPECT_EQ(e.size, 5);
        } else {
            EXPECT_EQ(e.name, QStringLiteral("folder"));
            EXPECT_TRUE(e.isDir);
        }
    }
}

TEST(QFtpTimeout, ConnectAloneWaitsForTheLogin)
{
    FtpPeer peer;
    ASSERT_TRUE(peer.start());
    PlainAllowed allowed(peer.port());
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    // Two turns of the event loop give a connect that started by itself the chance to show up in
    // the events. The server is up and allowed, so their absence means that the client is holding
    // back.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.events.empty());
    ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    ASSERT_TRUE(r.waitDone());
    EXPECT_FALSE(r.doneError);
    // The connect held back earlier is still reported as a command of its own, ahead of the login.
    EXPECT_EQ(r.commands, (std::vector<QFtp::Command>{QFtp::ConnectToHost, QFtp::Login}));
}

// ---------------------------------------------------------------- TLS first

// The commands the server logged ("CMD VERB tls|plain"), in order.
std::vector<std::string> commandsOf(const FtpPeer &peer)
{
    // The log covers the server's whole life, so commands of earlier clients are included. "CMD
    // PASS tls" becomes "PASS tls"; the other lines, such as "CONNECT", are left out.
    std::vector<std::string> commands;
    std::istringstream lines(peer.log());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("CMD ", 0) == 0)
            commands.push_back(line.substr(4));
    return commands;
}

// Compares whole strings, so "PASS plain" does not count as "PASS tls".
bool logged(const std::vector<std::string> &commands, const std::string &command)
{
    for (const std::string &c : commands)
        if (c == command)
            return true;
    return false;
}

// An explicit FTPS server whose certificate a test authority signed.
class QFtpTls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two unrelated authorities. The server shows the certificate signed by the first; the
        // second is there to be trusted in its place, so that verification fails.
        ASSERT_TRUE(TvTest::makeAuthorityAndCertificate(dir.path(), "authority", "server"));
        ASSERT_TRUE(TvTest::makeAuthorityAndCertificate(dir.path(), "stranger", "other"));
        ASSERT_TRUE(peer.startTls(dir.file("server.pem"), dir.file("server.key")));
    }
    // Takes the trusted authority out of the shared policy before its file goes away with dir.
    void TearDown() override { policy().clear(); }

    // Takes the name given in SetUp, "authority" or "stranger". It is called before the client
    // connects, so that the handshake is verified against that authority.
    void trust(const char *authority)
    {
        policy().setCertificateAuthorityFile(TkCore::String(dir.file(std::string(authority) + ".pem").c_str()));
    }

    TvTest::TempDir dir;
    FtpPeer peer;
};

TEST_F(QFtpTls, TheSessionIsEncryptedBeforeTheLoginAndTheDataTravelsInsideIt)
{
    trust("authority");
    QFtp ftp;
    Recorder r(&ftp);
    const int connectId = ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    const int loginId =
        ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    const int putId = ftp.put(QByteArray("secret data"), QStringLiteral("in.dat"));
    const int listId = ftp.list();
    ftp.close();
    ASSERT_TRUE(r.waitDone());
    EXPECT_FALSE(r.doneError) << ftp.errorString().toStdString();
    EXPECT_TRUE(r.finishedOk(connectId));
    EXPECT_TRUE(r.finishedOk(loginId));
    EXPECT_TRUE(r.finishedOk(putId));
    EXPECT_TRUE(r.finishedOk(listId));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(peer.file("in.dat"))));

    const std::vector<std::string> commands = commandsOf(peer);
    ASSERT_FALSE(commands.empty());
    // The request for TLS itself has to travel in clear, which is why the loop below leaves AUTH
    // out.
    EXPECT_EQ(commands.front().rfind("AUTH ", 0), 0u) << "TLS is asked for first";
    EXPECT_TRUE(logged(commands, "PASS tls"));
    EXPECT_TRUE(logged(commands, "PROT tls")) << "the data connections are protected too";
    // The mark is the last four characters of an entry: "PASS tls" gives " tls", while "PASS
    // plain" gives "lain" and fails.
    for (const std::string &c : commands)
        if (c.rfind("AUTH ", 0) != 0)
            EXPECT_EQ(c.substr(c.size() - 4), " tls") << c;
}

// A certificate of another authority is a failure: nothing goes in clear
// instead, even with the allowance for plain FTP to that host:port.
TEST_F(QFtpTls, ACertificateThatDoesNotVerifyFailsWithoutFallingBackToPlain)
{
    trust("stranger");
    // Granted on purpose: with it a login in clear would be permitted, so the checks below show
    // that a failed verification does not lead there.
    PlainAllowed allowed(peer.port());
    QFtp ftp;
    Recorder r(&ftp);
    const int connectId = ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    const int loginId =
        ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedError(connectId));
    EXPECT_FALSE(r.finishedOk(loginId));
    const std::vector<std::string> commands = commandsOf(peer);
    EXPECT_FALSE(logged(commands, "USER plain"));
    EXPECT_FALSE(logged(commands, "PASS plain"));
    // Not inside the encrypted session either: the certificate is checked before the login is
    // sent.
    EXPECT_FALSE(logged(commands, "PASS tls"));
    const std::string log = peer.log();
    // The first and the last occurrence are at the same place, so the client did not come back for
    // a second try.
    EXPECT_EQ(log.find("CONNECT"), log.rfind("CONNECT")) << "one connection only: " << log;
    EXPECT_FALSE(ftp.errorString().contains(QString::fromLatin1(Secrets::FtpWriterPassword)));
}

// A server that refuses AUTH TLS hears neither the user nor the password
// until the operator allowed them in clear for its host:port; the refusal is
// noted for the one who asks.
TEST_F(QFtpTest, AServerWithoutTlsHearsNoLoginUntilThePasswordIsAllowedInClear)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    const TkCore::String host("127.0.0.1");
    // Withdraws what the fixture granted; the guard's destructor empties the policy.
    allowed.reset();
    {
        // The inner scope ends the first client before the allowance is given, so the second half
        // starts with a new session.
        QFtp ftp;
        Recorder r(&ftp);
        const int connectId = ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
        ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
        ASSERT_TRUE(r.waitDone());
        EXPECT_TRUE(r.finishedError(connectId));
        EXPECT_TRUE(ftp.errorString().contains(QStringLiteral("offers no TLS"))) << ftp.errorString().toStdString();
    }
    std::vector<std::string> commands = commandsOf(peer);
    ASSERT_FALSE(commands.empty());
    // The client did ask for TLS first; the server's refusal is what stops it.
    EXPECT_EQ(commands.front(), "AUTH plain");
    EXPECT_FALSE(logged(commands, "USER plain"));
    EXPECT_FALSE(logged(commands, "PASS plain"));
    EXPECT_EQ(policy().lastRefusal(host, peer.port()), Refusal::OnlyBasicOverPlainHttp);

    // Removes the refusal just checked, so that None at the end speaks for the second session
    // alone.
    policy().clearRefusal(host, peer.port());
    allowed = std::make_unique<PlainAllowed>(peer.port());
    QFtp ftp;
    Recorder r(&ftp);
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(peer.port()));
    const int loginId =
        ftp.login(QString::fromLatin1(FtpPeer::WriterUser), QString::fromLatin1(Secrets::FtpWriterPassword));
    const int putId = ftp.put(QByteArray("x"), QStringLiteral("allowed.dat"));
    ASSERT_TRUE(r.waitDone());
    EXPECT_TRUE(r.finishedOk(loginId)) << ftp.errorString().toStdString();
    EXPECT_TRUE(r.finishedOk(putId));
    // The log still holds the first session, but that one was shown to have sent no PASS, so this
    // entry comes from the second.
    commands = commandsOf(peer);
    EXPECT_TRUE(logged(commands, "PASS plain"));
    EXPECT_EQ(policy().lastRefusal(host, peer.port()), Refusal::None);
}

} // namespace
