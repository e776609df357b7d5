// The configuration dialog's connection tests against real peers: the FTP
// server, and the fake HTTP server as site-directory, user-session server and
// device.

#include "services/workers/ConnectionTestWorkers.h"
#include "acquisition/ModuleHttpConnector.h"
#include "media/access/AccessFailureReason.h"
#include "media/modules/ModuleError.h"
#include "services/workers/HttpStatusText.h"
#include "support/Certificates.h"
#include "support/FtpPeer.h"
#include "support/HttpPolicyFixture.h"
#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/DevicePeerFixture.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTranslator>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <gtest/gtest.h>

namespace ConnectionTestCases
{

namespace Secrets = TvTest::Secrets;
using Outcome = std::pair<bool, QString>;

// Runs the worker to its end and pairs its status with the message left in error. The caller must
// pass the same QError whose address it gave to the worker's constructor; with another one the
// message would stay empty and a failure would lose its text.
Outcome run(QWorkerObjectWithStatus &worker, const QError &error)
{
    QWorkerThread::execWorker(&worker, true);
    return {worker.status(), error.message()};
}

// Wrong password, refused connection, missing folder and refused removal all end with this one
// text, so the tests tell them apart by the log and by the files left on the server.
const QString FtpError = QStringLiteral("Error during FTP connection.");
// Logged when the worker closes a session after a failure. The tests count it to know whether a
// session had been opened.
const char ClosingLine[] = "[Worker] FTP test: closing the session after the failure";

// Runs TestFTPWorker against a live FTP server whose files are also reachable on the local disk
// through peer.file(). A test can therefore compare what the worker reports with what is really
// left in the folder.
class FtpConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.start());
        // Made straight on the disk: this is the folder that the worker later enters under the
        // name "backup".
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(peer.file("backup"))));
        // The test server offers no TLS: the operator allowed the password in clear.
        TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), peer.port(),
                                                                               true);
    }
    // The policy is a single object for the whole process. Without this, the permission given in
    // SetUp for this port would still hold in the tests that follow.
    void TearDown() override { TkNetwork::HttpSecurityPolicy::instance().clear(); }
    // A negative port means the peer's own. A test passes another one to aim at a port where
    // nobody listens, with everything else unchanged.
    Outcome test(const char *user, const char *password, const QString &folder, int port = -1)
    {
        // Declared before the worker, which keeps a pointer to it: locals are destroyed in reverse
        // order, so the error outlives the worker.
        QError error;
        TestFTPWorker worker(&error);
        worker.setServer(QStringLiteral("127.0.0.1"), port < 0 ? peer.port() : port);
        worker.setCredentials(QString::fromLatin1(user), QString::fromLatin1(password));
        worker.setDirectory(folder);
        return run(worker, error);
    }
    // Path on the local disk of the file that the worker uploads: the application's name followed
    // by the worker's suffix, in "backup". It must follow the worker's own naming, or the checks
    // that the file is gone would pass without looking at the right one.
    std::string testFile() const
    {
        return peer.file("backup/" + QCoreApplication::applicationName().toStdString() + TestFTPWorker::TestFileSuffix);
    }
    TvTest::FtpPeer peer;
};

TEST_F(FtpConnectionTest, SuccessLeavesNoTestFileOnTheServer)
{
    QtMessageCapture messages;
    EXPECT_EQ(test(TvTest::FtpPeer::WriterUser, Secrets::FtpWriterPassword, QStringLiteral("backup")),
              Outcome(true, QString()));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(testFile())));
    // Looks at the whole folder, so a file left under another name is noticed too.
    EXPECT_TRUE(QDir(QString::fromStdString(peer.file("backup"))).isEmpty());
    EXPECT_EQ(messages.count(QtInfoMsg, QString::fromLatin1(ClosingLine)), 0);
}

TEST_F(FtpConnectionTest, FailuresGiveTheFtpErrorAndCloseOnlyAnOpenSession)
{
    struct Case {
        const char *name;
        const char *user;
        const char *password;
        const char *folder;
        bool refusedPort;
        // Whether a session exists when the failure comes. A refused password counts as one, since
        // the connection to the server was already made; a refused connection does not.
        bool closes;
    };
    const Case cases[] = {
        {"wrong password", TvTest::FtpPeer::WriterUser, Secrets::NeverSentPassword, "backup", false, true},
        {"refused connection", TvTest::FtpPeer::WriterUser, Secrets::FtpWriterPassword, "backup", true, false},
        {"missing folder", TvTest::FtpPeer::WriterUser, Secrets::FtpWriterPassword, "nowhere", false, true},
        {"read-only user", TvTest::FtpPeer::ReaderUser, Secrets::FtpReaderPassword, "backup", false, true},
    };
    for (const Case &c : cases) {
        QtMessageCapture messages;
        // For the refused connection the port comes from freeTcpPort(), where no server is
        // listening; -1 keeps the peer's port.
        EXPECT_EQ(test(c.user, c.password, QString::fromLatin1(c.folder), c.refusedPort ? TvTest::freeTcpPort() : -1),
                  Outcome(false, FtpError))
            << c.name;
        // The capture is made anew in each round, so the count covers this case alone.
        EXPECT_EQ(messages.count(QtInfoMsg, QString::fromLatin1(ClosingLine)), c.closes ? 1 : 0) << c.name;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(testFile()))) << c.name;
    }
}

// The upload alone does not pass the test: the file must be removed too.
TEST_F(FtpConnectionTest, RefusedRemovalFailsTheTestAfterTheUpload)
{
    QtMessageCapture messages;
    EXPECT_EQ(test(TvTest::FtpPeer::UploaderUser, Secrets::FtpWriterPassword, QStringLiteral("backup")),
              Outcome(false, FtpError));
    // The file is still there with its full content: the upload went through, and the failure can
    // only come from the step after it.
    EXPECT_EQ(TvTest::readFile(testFile()), TestFTPWorker::TestFileContent);
    EXPECT_EQ(messages.count(QtInfoMsg, QString::fromLatin1(ClosingLine)), 1);
}

// A server that offers TLS gets the whole test inside it, the password included.
TEST(FtpsConnection, TheTestRunsInsideTlsWhenTheServerOffersIt)
{
    TvTest::TempDir dir;
    // The authority signs the server's certificate. The server gets the certificate and its key,
    // and the client side gets the authority's file, which it needs to verify what the server
    // presents.
    ASSERT_TRUE(TvTest::makeAuthorityAndCertificate(dir.path(), "authority", "server"));
    TvTest::FtpPeer peer;
    ASSERT_TRUE(peer.startTls(dir.file("server.pem"), dir.file("server.key")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(peer.file("backup"))));
    // Unlike FtpConnectionTest, nothing here allows a password in clear for this port: only the
    // authority is set.
    TkNetwork::HttpSecurityPolicy::instance().setCertificateAuthorityFile(
        TkCore::String(dir.file("authority.pem").c_str()));
    QError error;
    TestFTPWorker worker(&error);
    worker.setServer(QStringLiteral("127.0.0.1"), peer.port());
    worker.setCredentials(QString::fromLatin1(TvTest::FtpPeer::WriterUser),
                          QString::fromLatin1(Secrets::FtpWriterPassword));
    worker.setDirectory(QStringLiteral("backup"));
    const Outcome outcome = run(worker, error);
    // This test has no fixture to clean up after it, so the shared policy is cleared as soon as
    // the run is over and before the checks.
    TkNetwork::HttpSecurityPolicy::instance().clear();
    EXPECT_EQ(outcome, Outcome(true, QString()));
    const std::string log = peer.log();
    // The peer logs each command with the state of the connection when it arrived, "tls" or
    // "plain". Finding PASS under tls is not enough: the last two checks make sure that neither
    // the user name nor the password was also sent before the switch to TLS.
    EXPECT_NE(log.find("CMD PASS tls"), std::string::npos) << log;
    EXPECT_NE(log.find("CMD STOR tls"), std::string::npos) << log;
    EXPECT_EQ(log.find("CMD USER plain"), std::string::npos) << log;
    EXPECT_EQ(log.find("CMD PASS plain"), std::string::npos) << log;
}

TEST(FtpConnectionTimeout, HostThatNeverAnswersEndsTheTest)
{
    TvTest::SilentListener silent;
    QError error;
    TestFTPWorker worker(&error);
    // The peer sends nothing, so it is this limit that ends the run. It is set on the worker's own
    // client before the run starts.
    worker.ftpClient()->setConnectTimeout(500);
    worker.setServer(QStringLiteral("127.0.0.1"), silent.port());
    worker.setCredentials(QStringLiteral("writer"), QString::fromLatin1(Secrets::NeverSentPassword));
    worker.setDirectory(QStringLiteral("backup"));
    EXPECT_EQ(run(worker, error), Outcome(false, FtpError));
}

// The fake HTTP server as site-directory service, user-session server and device.
class HttpConnectionTest : public DeviceTest::SuitePeerFixture<HttpConnectionTest>
{
public:
    static constexpr const char User[] = "operator";

    // Static and public, so the base template, which receives this class as its parameter, can
    // reach it without an object. The user and password given here are those that the digest and
    // basic routes accept.
    static DeviceTest::DevicePeer::Options peerOptions()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = User;
        options.password = Secrets::DevicePassword;
        return options;
    }

protected:
    // Address on the peer, with credentials only when a password is given. The port goes in by
    // setPort() and not by a second arg(): path may hold a query such as "t=a%2Bb", and a second
    // arg() would take its "%2" for a place marker and write the port there.
    static QUrl url(const QString &path, const char *password = nullptr)
    {
        QUrl u(QStringLiteral("http://127.0.0.1%1").arg(path));
        u.setPort(peer->port());
        if (password) {
            u.setUserName(QString::fromLatin1(User));
            // QUrl takes this text as decoded, so separators such as '&' or '%' in the password
            // stay part of it.
            u.setPassword(QString::fromUtf8(password));
        }
        return u;
    }
};

// The log-in route: the token for the right query items, 401 otherwise.
void routeAuthenticate(DeviceTest::DevicePeer *peer, const std::string &password, const std::string &answer)
{
    // This answer is tied to no query, the next one to the exact query. A request whose user name
    // or password differs in one character therefore meets the 401.
    ASSERT_TRUE(peer->answer("/service/authenticate", 401));
    // toPercentEncoding() leaves only letters, digits and "-._~" as they are, so '&' becomes "%26"
    // and '=' becomes "%3D". The password stays one item of the query, and a worker that sent it
    // unescaped would not match the route.
    const std::string query =
        "username=operator&password=" + QUrl::toPercentEncoding(QString::fromUtf8(password.c_str())).toStdString();
    ASSERT_TRUE(peer->answer("/service/authenticate", 200, answer, "application/xml", query));
}

TEST_F(HttpConnectionTest, SiteDirectoryLogInSendsTheQueryAndNeedsAToken)
{
    // The directory's password goes in clear: the operator allowed it for this host:port.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"),
                                                                                       peer->port(), true));
    // A password with the query's own separators.
    const std::string password = Secrets::ExportPassword;
    routeAuthenticate(peer, password, "<answer><token>t0k3n</token></answer>");
    {
        // The success case: a 200 answer that holds a token.
        QError error;
        TestServiceConnectionWorker worker(&error, url(QString(), password.c_str()));
        EXPECT_EQ(run(worker, error), Outcome(true, QString()));
    }
    const auto requests = peer->requestsTo("/service/authenticate");
    // One log-in takes exactly one request: no trial without the password first and no second
    // attempt.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].header("Accept"), "application/xml");
    // Sent although a GET has no body: the form data travels in the query.
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");

    struct Case {
        const char *name;
        const char *password;
        const char *answer;
        const char *message;
    };
    // Success needs both a 200 and a token. The first case never gets to its token, because its
    // password does not match the route. The second is accepted by the server but has no token,
    // which gives a failure that still shows code 200.
    const Case cases[] = {
        {"wrong password", Secrets::NeverSentPassword, "<token>x</token>",
         "Unable to connect to service (Return code: 401)"},
        {"no token", Secrets::ExportPassword, "<answer/>", "Unable to connect to service (Return code: 200)"},
    };
    for (const Case &c : cases) {
        // The routes of the round before must go, since routeAuthenticate() lays them again with
        // this case's answer.
        ASSERT_TRUE(peer->reset());
        routeAuthenticate(peer, password, c.answer);
        QError error;
        // The route always expects the right password; only the one typed in the address changes
        // from case to case.
        TestServiceConnectionWorker worker(&error, url(QString(), c.password));
        EXPECT_EQ(run(worker, error), Outcome(false, QString::fromLatin1(c.message))) << c.name;
    }
}

TEST_F(HttpConnectionTest, SiteDirectoryUnreachableGivesNoCode)
{
    QError error;
    QUrl closed(QStringLiteral("http://127.0.0.1/"));
    closed.setPort(TvTest::freeTcpPort());
    // The permission is tied to host and port, so it is given again for the closed port. The
    // failure then comes from the connection and not from the policy.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"),
                                                                                       closed.port(), true));
    TestServiceConnectionWorker worker(&error, closed);
    // With no HTTP answer there is no status to show, and -1 takes its place in the text.
    EXPECT_EQ(run(worker, error), Outcome(false, QStringLiteral("Unable to connect to service (Return code: -1)")));
}

TEST_F(HttpConnectionTest, UserSessionStatusMessages)
{
    struct Case {
        int status;
        const char *body;
        bool passed;
        const char *message;
    };
    // A 200 is not enough: the codename in the body must be the expected one. Another service that
    // answers on this port gives the same text as a 404, while a 500 is worded as a server that
    // may still be starting. A status with no text of its own is shown by its number.
    const Case cases[] = {
        {200, "<status><codename>Tiskar</codename></status>", true, ""},
        {200, "<status><codename>Other</codename></status>", false, "No user session service found on this server."},
        {404, "", false, "No user session service found on this server."},
        {500, "", false, "Server is unavailable, maybe starting."},
        {418, "", false, "Unknown error during authentication of user (response code: 418)"},
    };
    for (const Case &c : cases) {
        // Drops the routes and requests of the round before, so that the count at the end of the
        // round is for one run.
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/service/status", c.status, c.body));
        QError error;
        TestUserSessionServiceConnectionWorker worker(&error, 1, QStringLiteral("127.0.0.1"), peer->port());
        EXPECT_EQ(run(worker, error), Outcome(c.passed, QString::fromLatin1(c.message))) << c.status << c.body;
        EXPECT_EQ(peer->requestsTo("/service/status").size(), 1u);
    }
    QError error;
    // Nobody listens on this port: no status at all, which has a text different from those of the
    // table.
    TestUserSessionServiceConnectionWorker worker(&error, 1, QStringLiteral("127.0.0.1"), TvTest::freeTcpPort());
    EXPECT_EQ(run(worker, error),
              Outcome(false, QStringLiteral("Server is unreachable. Maybe a problem with your connection.")));
}

TEST_F(HttpConnectionTest, UrlTestStatusRanges)
{
    struct Case {
        const char *path;
        int status;
        bool passed;
        QString message;
    };
    // The limit lies between 399, still a success, and 400, the first failure. A status without a
    // text, such as 420, leaves the message ending at its line break, with nothing after it.
    const Case cases[] = {
        {"/ok", 200, true, QString()},
        {"/moved", 399, true, QString()},
        {"/bad", 400, false, QStringLiteral("Unable to connect to device: \n") + getHttpStatusText(400)},
        {"/calm", 420, false, QStringLiteral("Unable to connect to device: \n")},
    };
    for (const Case &c : cases) {
        // Each case has a path of its own, so the routes can pile up without a reset.
        ASSERT_TRUE(peer->answer(c.path, c.status, "body", "text/plain"));
        QError error;
        TestUrlConnectionWorker worker(&error, url(QString::fromLatin1(c.path)));
        EXPECT_EQ(run(worker, error), Outcome(c.passed, c.message)) << c.path;
    }
}

TEST_F(HttpConnectionTest, UrlTestWrongCredentialsGiveThe401Text)
{
    ASSERT_TRUE(peer->route(R"({"path": "/digest-cam", "auth": "digest", "status": 200, "body": "ok"})"));
    ASSERT_TRUE(peer->route(R"({"path": "/basic-cam", "auth": "basic", "status": 200, "body": "ok"})"));
    // Basic sends the password itself, which over plain HTTP needs this permission. Digest sends
    // only a hash made from it.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"),
                                                                                       peer->port(), true));
    // The same text for both schemes: the prefix of the URL test followed by what
    // getHttpStatusText() gives for 401.
    const QString denied =
        QStringLiteral("Unable to connect to device: \nThe username and/or password is not valid (401)");
    // The wrong password goes first and the right one second on the same path, so a refusal must
    // not spoil the next attempt.
    for (const char *path : {"/digest-cam", "/basic-cam"}) {
        {
            QError error;
            TestUrlConnectionWorker worker(&error, url(QString::fromLatin1(path), Secrets::NeverSentPassword));
            EXPECT_EQ(run(worker, error), Outcome(false, denied)) << path;
        }
        QError error;
        TestUrlConnectionWorker worker(&error, url(QString::fromLatin1(path), Secrets::DevicePassword));
        EXPECT_EQ(run(worker, error), Outcome(true, QString())) << path;
    }
}

// Fault: the URL test rebuilt the query from its decoded items, so "%2B" went
// out as '+', "%25" as '%', "%3F" as '?', "%3D" as '=' and "x=" as "x": another
// request than the one a stream of the address sends, which the device may
// refuse. The HTTP request and the RTSP DESCRIBE carry the query as written.
// Fault: the query went to the log as written, secret values included
// ("Starting access to …&password=…"). The log masks them; the request does not.
TEST_F(HttpConnectionTest, UrlTestSendsTheQueryAsWritten)
{
    TvTest::PeerProcess rtsp;
    // Port 0 lets the system choose a free port, which is then read back from the peer by
    // waitForPort().
    ASSERT_TRUE(rtsp.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0",
                            "--mjpeg-alias", "/cam"}));
    const int rtspPort = rtsp.waitForPort();
    ASSERT_GT(rtspPort, 0);
    const std::string secret = Secrets::SecretQueryValue;
    // Eight asterisks whatever the length of the value, so the log does not give the length away.
    const std::string mask = "********";
    // Each query is paired with its form in the log. Values under names such as password, token,
    // pwd, key, Api_Key and AdminPass are masked, while the others keep their escapes: "t=a%2Bb"
    // is logged unchanged. In the last case the escape "%2B" at the start of a secret value
    // disappears with the rest of it, and the empty "x=" keeps its sign.
    const struct {
        std::string query, masked;
    } cases[] = {
        {"t=a%2Bb&password=" + secret, "t=a%2Bb&password=" + mask},
        {"p=c%25d&token=" + secret, "p=c%25d&token=" + mask},
        {"q=e%3Ff&pwd=" + secret, "q=e%3Ff&pwd=" + mask},
        {"k=g%3Dh&key=" + secret, "k=g%3Dh&key=" + mask},
        {"x=", "x="},
        {"x=&y=%2B1&Api_Key=%2B" + secret + "&AdminPass=" + secret, "x=&y=%2B1&Api_Key=" + mask + "&AdminPass=" + mask},
    };
    for (const auto &[query, masked] : cases) {
        SCOPED_TRACE(query);
        // Only the query as written is answered.
        ASSERT_TRUE(peer->answer("/cam", 200, "ok", "text/plain", query));
        {
            // Lives only in this block, so the lines of the HTTP run are not mixed with those
            // captured for the RTSP run below.
            TvTest::LogCapture log;
            QError error;
            TestUrlConnectionWorker worker(&error, url(QStringLiteral("/cam?") + QString::fromStdString(query)));
            EXPECT_EQ(run(worker, error), Outcome(true, QString()));
            const auto requests = peer->requestsTo("/cam");
            ASSERT_FALSE(requests.empty());
            // The last request is the one of this round: the peer is not reset between cases, and
            // the earlier ones to the same path are still in the list.
            EXPECT_EQ(requests.back().query, query);
            EXPECT_TRUE(
                log.contains("Starting access to http://127.0.0.1:" + std::to_string(peer->port()) + "/cam?" + masked))
                << masked;
        }
        // The same path and query as over HTTP, so both protocols are held to the same text.
        const std::string address = "rtsp://127.0.0.1:" + std::to_string(rtspPort) + "/cam?" + query;
        TvTest::LogCapture log;
        QError error;
        TestUrlConnectionWorker worker(&error, QUrl(QString::fromStdString(address)));
        EXPECT_EQ(run(worker, error), Outcome(true, QString()));
        const std::string line = rtsp.waitForLine("REQUEST DESCRIBE ");
        // What follows the prefix begins with the address as the server received it, up to the
        // first space. It must equal the address typed, escapes included.
        EXPECT_EQ(line.substr(0, line.find(' ')), address);
        EXPECT_TRUE(log.contains("Starting access to rtsp://127.0.0.1:" + std::to_string(rtspPort) + "/cam?" + masked))
            << masked;
    }
}

TEST_F(HttpConnectionTest, UrlTestRefusesWhatNoModuleOpens)
{
    struct Case {
        QUrl url;
        QString message;
    };
    // Both end before any connection. The empty address is caught first; the second is a
    // well-formed URL, but no module takes its scheme.
    const Case cases[] = {
        {QUrl(), QStringLiteral("The URL is empty")},
        {QUrl(QStringLiteral("nosuchscheme://127.0.0.1/x")),
         QStringLiteral("Unable to connect to device for this protocol")},
    };
    for (const Case &c : cases) {
        QError error;
        TestUrlConnectionWorker worker(&error, c.url);
        EXPECT_EQ(run(worker, error), Outcome(false, c.message)) << c.url.toString().toStdString();
    }
}

TEST_F(HttpConnectionTest, InvalidUrlIsShownWithItsPasswordMasked)
{
    // Built piece by piece, because the setters accept parts that do not fit together and leave
    // the judgement to isValid().
    QUrl invalid;
    invalid.setScheme(QStringLiteral("http"));
    invalid.setHost(QStringLiteral("127.0.0.1"));
    invalid.setUserName(QStringLiteral("operator"));
    invalid.setPassword(QString::fromLatin1(Secrets::DevicePassword));
    // A relative path after a host makes the URL invalid.
    invalid.setPath(QStringLiteral("relative"));
    ASSERT_FALSE(invalid.isValid());
    QError error;
    TestUrlConnectionWorker worker(&error, invalid);
    const Outcome outcome = run(worker, error);
    EXPECT_FALSE(outcome.first);
    EXPECT_TRUE(outcome.second.startsWith(QStringLiteral("The URL is not valid ("))) << outcome.second.toStdString();
    // The message quotes the address to help the operator, so the password must be gone from it
    // while the user name, checked next, stays readable.
    EXPECT_FALSE(outcome.second.contains(QString::fromLatin1(Secrets::DevicePassword)));
    EXPECT_TRUE(outcome.second.contains(QStringLiteral("operator"))) << outcome.second.toStdString();
}

// Why a camera was not reached, in the operator's words: libcurl's own text
// (English in every language) stays in the log.
ModuleError curlError(int code)
{
    return ModuleError(ModuleError::Failure, TkCore::String("libcurl"), TkCore::String::number(code),
                       TkCore::String(curl_easy_strerror(static_cast<CURLcode>(code))));
}

// Uses setters instead of parsing a string, so a host with a '%' goes in as given.
TkCore::Url triedUrl(const char *scheme, const char *host, int port)
{
    TkCore::Url url;
    url.setScheme(TkCore::String(scheme));
    url.setHost(TkCore::String(host));
    url.setPort(port);
    return url;
}

#ifdef TV_CATALOGUE_DIR
// Each language's catalogue, installed as the program installs it: every
// common failure has a reason of the language shown, never libcurl's text, and
// the address line keeps a host with a "%1" of its own (an IPv6 zone). A
// refused connection, an address out of reach and a name that does not resolve
// each say what happened, not that the connection failed again.
TEST(ConnectionTestReason, CommonFailuresAreWordedInTheLanguageShown)
{
    // The same shape for a system error. The domain keeps it apart from libcurl's: both use plain
    // numbers, and one number can mean different things in the two.
    const auto socketError = [](int number) {
        return ModuleError(ModuleError::Failure, TkCore::String(AccessFailureReason::SocketDomain),
                           TkCore::String::number(number), TkCore::String(std::strerror(number)));
    };
    // Each error with the English reason expected for it. An address out of reach has two system
    // codes that share one text, and a name that does not resolve is worded alike whether libcurl
    // or the resolver reports it. A libcurl code without a wording falls back to its number, 47
    // for too many redirects.
    const struct {
        ModuleError error;
        const char *english;
    } codes[] = {
        {curlError(CURLE_COULDNT_CONNECT), "the server refused the connection or cannot be reached"},
        {curlError(CURLE_COULDNT_RESOLVE_HOST), "the host name could not be resolved"},
        {curlError(CURLE_SSL_CONNECT_ERROR), "the secure connection (TLS) could not be established"},
        {curlError(CURLE_PEER_FAILED_VERIFICATION), "the server's certificate could not be verified"},
        {curlError(CURLE_SEND_ERROR), "the request could not be sent to the server"},
        {curlError(CURLE_RECV_ERROR), "the connection was lost while receiving the answer"},
        {curlError(CURLE_GOT_NOTHING), "the server closed the connection without answering"},
        {curlError(CURLE_WEIRD_SERVER_REPLY), "the server's answer is not understood"},
        // Another of libcurl's texts: its number.
        {curlError(CURLE_TOO_MANY_REDIRECTS), "network error (code 47)"},
        {socketError(ECONNREFUSED), "the connection was refused: nothing listens on that port"},
        {socketError(EHOSTUNREACH), "the address cannot be reached on the network"},
        {socketError(ENETUNREACH), "the address cannot be reached on the network"},
        {ModuleError(ModuleError::Failure, TkCore::String(AccessFailureReason::ResolverDomain),
                     TkCore::String::number(4096), TkCore::String("Failed to find the address")),
         "the host name could not be resolved"},
    };
    // English must stay first: its round fills the list that the other languages are compared
    // with. An empty address means that only the presence of host and port is checked for that
    // language.
    const struct {
        const char *language;
        QString refused;
        QString address;
    } languages[] = {
        {"en", QStringLiteral("Reason: the connection was refused: nothing listens on that port"),
         QStringLiteral("Address tried: fe80::1%1, port 8080")},
        {"fr", QString::fromUtf8("Raison\u00a0: la connexion a été refusée\u00a0: aucun service n'écoute sur ce port"),
         QString()},
        {"sv", QStringLiteral("Orsak: anslutningen nekades: ingenting lyssnar på den porten"), QString()},
        {"de", QStringLiteral("Grund: Die Verbindung wurde abgelehnt: An diesem Port lauscht kein Dienst"), QString()},
        {"es", QStringLiteral("Motivo: se rechazó la conexión: ningún servicio escucha en ese puerto"), QString()},
    };
    // The host ends in "%1" to catch texts filled in one arg() after another. With "%1, port %2",
    // a host "a%1" gives "a%1, port %2"; the next arg() then replaces the "%1" of the host, and
    // the result is "a8080, port %2".
    const TkCore::Url tried = triedUrl("http", "fe80::1%1", 8080);
    // Reasons in the order of codes, so index i here is the same error as index i there.
    QStringList english;
    for (const auto &language : languages) {
        SCOPED_TRACE(language.language);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QString::fromLatin1(language.language), QStringLiteral(TV_CATALOGUE_DIR)));
        ASSERT_TRUE(QCoreApplication::installTranslator(&catalogue));
        for (size_t i = 0; i < std::size(codes); ++i) {
            const auto &c = codes[i];
            SCOPED_TRACE(c.english);
            const QString text = TestUrlConnectionWorker::unreachedText(2, tried, c.error);
            // The system's or libcurl's own wording must not show through in any language, English
            // included.
            EXPECT_FALSE(text.contains(QString::fromUtf8(c.error.message().c_str()))) << text.toStdString();
            const QStringList lines = text.split(QLatin1Char('\n'));
            // Three lines: what failed, the address tried, the reason. This is an ASSERT because
            // the lines are read by index below.
            ASSERT_EQ(lines.size(), 3) << text.toStdString();
            EXPECT_TRUE(lines[1].contains(QStringLiteral("fe80::1%1")) && lines[1].contains(QStringLiteral("8080")))
                << lines[1].toStdString();
            if (!language.address.isEmpty())
                EXPECT_EQ(lines[1].toStdString(), language.address.toStdString());
            if (language.language == std::string("en")) {
                EXPECT_EQ(lines[2].toStdString(), std::string("Reason: ") + c.english);
                english << lines[2];
            } else {
                // A text missing from a catalogue comes back in English, so equality here means
                // that the entry was not translated.
                EXPECT_NE(lines[2], english.value(int(i))) << "translated";
            }
            // Compares the number alone, which is enough as long as no other entry of codes has
            // it. On Linux it is 111, above the libcurl codes listed.
            if (c.error.domainCode() == TkCore::String::number(ECONNREFUSED))
                EXPECT_EQ(lines[2].toStdString(), language.refused.toStdString());
        }
        // Removed before the next round, so one catalogue at a time is in use.
        QCoreApplication::removeTranslator(&catalogue);
    }
}
#endif

// Real peers on 127.0.0.1: nobody on the port, or a server that closes the
// connection at once, over HTTP and RTSP; the "(result: 2)" of the start stays.
TEST_F(HttpConnectionTest, UrlTestOfAnUnreachedDeviceGivesItsReason)
{
    // It reads the whole request, then closes: nothing left unread, so the client sees the end of the
    // connection rather than a reset.
    QTcpServer closing;
    ASSERT_TRUE(closing.listen(QHostAddress::LocalHost, 0));
    // The server belongs to this thread, so these handlers run only while its event loop turns
    // during the worker's run.
    QObject::connect(&closing, &QTcpServer::newConnection, [&closing] {
        // One signal may stand for several waiting connections, hence the loop.
        while (QTcpSocket *socket = closing.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                // A request may come in several pieces. They are gathered in a property of the
                // socket, so the end is found even when it is split between two reads.
                QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                socket->setProperty("request", request);
                // The blank line ends the headers in HTTP and in RTSP alike, so one server serves
                // both schemes.
                if (request.contains("\r\n\r\n"))
                    socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    int closed = TvTest::freeTcpPort();
    // The refused cases need a port other than the one where the closing server listens.
    while (closed == closing.serverPort())
        closed = TvTest::freeTcpPort();
    // Both schemes must give the same reason for the same event, although different modules may
    // carry them.
    const struct {
        const char *scheme;
        int port;
        const char *reason;
    } cases[] = {
        {"http", closed, "the connection was refused: nothing listens on that port"},
        {"rtsp", closed, "the connection was refused: nothing listens on that port"},
        {"http", closing.serverPort(), "the server closed the connection without answering"},
        {"rtsp", closing.serverPort(), "the server closed the connection without answering"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + std::to_string(c.port));
        const QUrl url(QStringLiteral("%1://127.0.0.1:%2/h264").arg(QString::fromLatin1(c.scheme)).arg(c.port));
        QError error;
        TestUrlConnectionWorker worker(&error, url);
        const Outcome outcome = run(worker, error);
        EXPECT_FALSE(outcome.first);
        // The address line shows host and port without the scheme or the path.
        EXPECT_EQ(outcome.second.toStdString(),
                  QStringLiteral("Unable to connect to device (result: 2)\nAddress tried: "
                                 "127.0.0.1, port %1\nReason: %2")
                      .arg(c.port)
                      .arg(QString::fromLatin1(c.reason))
                      .toStdString());
    }
}

// In a network namespace of its own, which has only its loopback: an address without a route and a name that
// does not resolve, over HTTP and RTSP, each with its own reason.
TEST(UrlConnectionTest, AnAddressOutOfReachAndANameThatDoesNotResolveSaySo)
{
    TV_REQUIRE_NET_NAMESPACE();
    std::string why;
    // No fixture registers the modules for this test, so it does so itself, before entering the
    // namespace.
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    ASSERT_TRUE(TvTest::runInNetNamespace(
        [] {
            // The numeric host is from a range reserved for documentation, and names under
            // ".invalid" are reserved never to resolve. With only a loopback, the system has no
            // route and reports it at once, where an ordinary network could leave the connection
            // waiting until a timeout.
            const struct {
                const char *url;
                const char *address;
                const char *reason;
            } cases[] = {
                {"http://192.0.2.1:8080/", "192.0.2.1, port 8080", "the address cannot be reached on the network"},
                {"rtsp://192.0.2.1:8554/h264", "192.0.2.1, port 8554", "the address cannot be reached on the network"},
                {"http://camera.invalid:8080/", "camera.invalid, port 8080", "the host name could not be resolved"},
                {"rtsp://camera.invalid:8554/h264", "camera.invalid, port 8554", "the host name could not be resolved"},
            };
            for (const auto &c : cases) {
                SCOPED_TRACE(c.url);
                QError error;
                TestUrlConnectionWorker worker(&error, QUrl(QString::fromLatin1(c.url)));
                const Outcome outcome = run(worker, error);
                EXPECT_FALSE(outcome.first);
                // The host is shown as typed, name or number, with the port of the URL.
                EXPECT_EQ(outcome.second.toStdString(), std::string("Unable to connect to device (result: 2)\n"
                                                                    "Address tried: ") +
                                                            c.address + "\nReason: " + c.reason);
            }
        },
        &why))
        << why;
}

TEST(HttpStatusText, TableOfClasses)
{
    struct Case {
        int status;
        const char *text;
    };
    // The texts do not cover whole hundreds. 418 and 450 share the general client error, each with
    // its own number, but 420 between them gives an empty text; 307 has a text and 306 none, 504
    // has one and 506 none. An empty text is what the URL test shows after its prefix for such a
    // status, and -1, which is no HTTP status, gives it too.
    const Case cases[] = {
        {100, "Processing query (100)"},
        {118, "The service is not reachable (118)"},
        {210, "The request has succeeded (210)"},
        {307, "The request was redirected (307)"},
        {306, ""},
        {401, "The username and/or password is not valid (401)"},
        {418, "HTTP client error - Report this error to your administrator (418)"},
        {420, ""},
        {450, "HTTP client error - Report this error to your administrator (450)"},
        {503, "The server is not ready (503)"},
        {504, "The server encounter an error, please contact the administrator (504)"},
        {506, ""},
        {509, "Bandwidth Limit Exceeded (509)"},
        {-1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getHttpStatusText(c.status), QString::fromLatin1(c.text)) << c.status;
}

} // namespace ConnectionTestCases
