/*
 * Runs QFileDownloader against a Python peer started once over plain HTTP and once over HTTPS, and
 * checks result codes, statuses, bodies, headers and logged warnings. The peers, their ports and
 * the certificate pin are shared by the suite, while the process-wide security policy is cleared
 * around each test so that pins and permissions do not leak. In these tests 0 means a complete
 * download, 1 a failure without a usable answer, such as an error status or no status, and 2 a
 * body cut short after a good status. Two subclasses use the progress and answer hooks to act in
 * the middle of a transfer.
 */
#include "support/QDownloadSecurity.h"
#include "support/QFileDownloader.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>

namespace
{

// Each byte depends on its absolute position, so pattern(0, 1000) followed by pattern(1000, n)
// equals pattern(0, n), which the resume test relies on. The period of 251 is prime and does not
// divide the usual buffer sizes, so a lost or repeated block shows. The first byte of
// pattern(1000, n) is 1000 % 251 = 247.
QByteArray pattern(int start, int end)
{
    QByteArray bytes;
    for (int i = start; i < end; ++i)
        bytes.append(char(i % 251));
    return bytes;
}

// The download peer over plain HTTP and over HTTPS with a self-signed certificate made here.
class FileDownloaderTest : public ::testing::Test
{
protected:
    // A failed ASSERT leaves this function early with a port still at -1, which SetUp then reports
    // for each test.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<TvTest::TempDir>();
        const std::string script = TvTest::sourceDir() + "/tests/peers/download_peer.py";
        http = std::make_unique<TvTest::PeerProcess>();
        ASSERT_TRUE(http->start({"/usr/bin/python3", script}));
        httpPort = http->waitForPort();

        ASSERT_TRUE(TvTest::makeSelfSignedCertificate(folder->path(), "cert"));
        const std::string cert = folder->file("cert.pem");
        const std::string key = folder->file("cert.key");
        certificatePin = TvTest::publicKeyPin(cert);
        // A SHA-256 digest of 32 bytes takes 44 characters in base64, padding included.
        ASSERT_EQ(44u, certificatePin.size());
        https = std::make_unique<TvTest::PeerProcess>();
        ASSERT_TRUE(https->start({"/usr/bin/python3", script, "--cert", cert, "--key", key}));
        httpsPort = https->waitForPort();
    }

    static void TearDownTestSuite()
    {
        // The peers are released before the folder that holds their certificate and key.
        http.reset();
        https.reset();
        folder.reset();
    }

    void SetUp() override
    {
        ASSERT_GT(httpPort, 0);
        ASSERT_GT(httpsPort, 0);
        // Name and version end up in the User-Agent header, so they are fixed for the test and put
        // back in TearDown.
        savedName = QCoreApplication::applicationName();
        savedVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName(QStringLiteral("Talvenor Viewer"));
        QCoreApplication::setApplicationVersion(QStringLiteral("4.4.1"));
        // The policy belongs to the process, so a pin or permission from an earlier test would
        // otherwise still apply.
        QDownloadSecurity::clear();
    }

    void TearDown() override
    {
        QDownloadSecurity::clear();
        QCoreApplication::setApplicationName(savedName);
        QCoreApplication::setApplicationVersion(savedVersion);
    }

    static QString httpUrl(const QString &path, const QString &userInfo = QString())
    {
        const QString credentials = userInfo.isEmpty() ? QString() : userInfo + QLatin1Char('@');
        // The path is filled in last, so a percent sequence in it is not taken for a place marker.
        return QStringLiteral("http://") + credentials + QStringLiteral("127.0.0.1:%1%2").arg(httpPort).arg(path);
    }

    static QString httpsUrl(const QString &path, const QString &userInfo = QString())
    {
        const QString credentials = userInfo.isEmpty() ? QString() : userInfo + QLatin1Char('@');
        return QStringLiteral("https://") + credentials + QStringLiteral("127.0.0.1:%1%2").arg(httpsPort).arg(path);
    }

    static bool pinPeerKey(const std::string &pin)
    {
        // The pin is stored for this host and port, so the plain HTTP peer is not affected.
        return TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(TkCore::String("127.0.0.1"), httpsPort,
                                                                            TkCore::String(pin.c_str()));
    }
    // A failing ASSERT ends this helper alone; the calling test carries on with the failure
    // recorded.
    static void acceptPeerCertificate() { ASSERT_TRUE(pinPeerKey(certificatePin)); }

    static inline std::unique_ptr<TvTest::TempDir> folder;
    static inline std::unique_ptr<TvTest::PeerProcess> http;
    static inline std::unique_ptr<TvTest::PeerProcess> https;
    // A port of -1 means that the peer did not start.
    static inline int httpPort = -1;
    static inline int httpsPort = -1;
    static inline std::string certificatePin;
    QString savedName;
    QString savedVersion;
};

TEST_F(FileDownloaderTest, RequestHeadersFollowOffsetCredentialsAndPermission)
{
    struct Case {
        const char *name;
        bool overHttps;
        const char *userInfo;
        bool basicAllowed;
        qint64 offset;
        // In both expected headers "-" is what the peer writes for a header it did not receive.
        const char *range;
        const char *authorization;
    };
    // Over plain HTTP the credentials go out only with permission, over HTTPS without asking for
    // it. In base64 "u:p" is dTpw and "u" alone is dQ==. An offset of 0 sends no Range header at
    // all.
    const Case cases[] = {
        {"offset 0, no user", false, "", false, 0, "-", "-"},
        {"offset 1000", false, "", false, 1000, "bytes=1000-", "-"},
        {"plain HTTP, Basic not allowed", false, "u:p", false, 0, "-", "-"},
        {"plain HTTP, Basic allowed", false, "u:p", true, 0, "-", "Basic dTpw"},
        {"plain HTTP, user without password", false, "u", true, 0, "-", "Basic dQ=="},
        {"HTTPS always sends Basic", true, "u:p", false, 0, "-", "Basic dTpw"},
        {"HTTPS with offset", true, "", false, 1000, "bytes=1000-", "-"},
    };
    // Needed for the HTTPS rows, whose self-signed certificate would be refused without the pin.
    acceptPeerCertificate();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every row, also to false, because the permission given in the previous row would
        // otherwise stay. It names the plain HTTP port, so it says nothing about the HTTPS rows.
        QDownloadSecurity::setBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), httpPort, c.basicAllowed);
        const QString userInfo = QString::fromLatin1(c.userInfo);
        QFileDownloader downloader(c.overHttps ? httpsUrl(QStringLiteral("/headers"), userInfo)
                                               : httpUrl(QStringLiteral("/headers"), userInfo));
        ASSERT_EQ(0, downloader.download(c.offset));
        EXPECT_EQ(200, downloader.httpStatusCode());
        // The peer answers /headers with the headers it received, so the body shows what was
        // really sent. The space in the application name has become an underscore.
        const QByteArray expected = QByteArray("Range: ") + c.range + "\nAuthorization: " + c.authorization +
                                    "\nUser-Agent: Talvenor_Viewer/4.4.1 (Windows 32 bits)\n";
        EXPECT_EQ(expected.toStdString(), downloader.data().toStdString());
    }
}

TEST_F(FileDownloaderTest, ResultCodesAndStatuses)
{
    struct Case {
        const char *path;
        qint64 offset;
        int result;
        int status;
        QByteArray body;
    };
    // For offset 1000 of 70000 the body holds the 69000 bytes from 1000 on, without the part that
    // was skipped. The 404 row shows that an error's body can still be read although the result is
    // 1.
    const Case cases[] = {
        {"/data?size=3000", 0, 0, 200, pattern(0, 3000)},
        {"/data?size=70000", 1000, 0, 206, pattern(1000, 70000)},
        {"/notfound", 0, 1, 404, "missing"},
        // Not followed: the target would have answered 200.
        {"/redirect", 0, 1, 302, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        QFileDownloader downloader(httpUrl(QString::fromLatin1(c.path)));
        EXPECT_EQ(c.result, downloader.download(c.offset));
        EXPECT_EQ(c.status, downloader.httpStatusCode());
        EXPECT_EQ(c.body, downloader.data());
    }
}

TEST_F(FileDownloaderTest, ConnectionRefusedHasNoStatus)
{
    // Nothing listens on a free port, so the connection is refused and there is no answer to take
    // a status from.
    const int port = TvTest::freeTcpPort();
    QFileDownloader downloader(QStringLiteral("http://127.0.0.1:%1/data?size=10").arg(port));
    EXPECT_EQ(1, downloader.download(0));
    EXPECT_EQ(-1, downloader.httpStatusCode());
}

TEST_F(FileDownloaderTest, ChallengesAreAnsweredByMethodAndPermission)
{
    struct Case {
        const char *name;
        const char *path;
        bool basicAllowed;
        int result;
        int status;
    };
    // Digest does not send the password itself and needs no permission. The status is that of the
    // last answer: a challenge that is met inside the same download call ends with 200, not with
    // the 401 that came first.
    const Case cases[] = {
        {"Basic challenge, plain HTTP, not allowed", "/basic", false, 1, 401},
        {"Basic challenge, plain HTTP, allowed", "/basic", true, 0, 200},
        {"Digest challenge, plain HTTP, not allowed", "/digest", false, 0, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDownloadSecurity::setBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), httpPort, c.basicAllowed);
        QFileDownloader downloader(httpUrl(QString::fromLatin1(c.path), QStringLiteral("u:p")));
        EXPECT_EQ(c.result, downloader.download(0));
        EXPECT_EQ(c.status, downloader.httpStatusCode());
        if (c.result == 0) {
            EXPECT_TRUE(downloader.data().contains("Authorization: "));
        }
        // A Basic challenge that may not be answered is noted for the one who may ask the operator.
        const bool noted =
            TkNetwork::HttpSecurityPolicy::instance().lastRefusal(TkCore::String("127.0.0.1"), httpPort) ==
            TkNetwork::HttpSecurityPolicy::Refusal::OnlyBasicOverPlainHttp;
        // True for the first row alone. The Digest row also runs without permission, but its
        // challenge could be answered.
        EXPECT_EQ(noted, std::string(c.path) == "/basic" && !c.basicAllowed);
        // Cleared after each row so that the next one cannot read a refusal left by this one.
        TkNetwork::HttpSecurityPolicy::instance().clearRefusal(TkCore::String("127.0.0.1"), httpPort);
    }
}

TEST_F(FileDownloaderTest, AttachmentNameIsReducedToSafeBaseName)
{
    struct Case {
        const char *header;
        const char *name;
    };
    // Both slash and backslash end a folder part, and what comes before the last one is dropped.
    // Quotes around the whole name are kept, control characters such as the tab are removed, and a
    // name that is just ".." becomes empty.
    const Case cases[] = {
        {"export.avi", "export.avi"},       {"\"export.avi\"", "\"export.avi\""}, {"../../etc/passwd", "passwd"},
        {"\"..\\..\\x.avi\"", "\"x.avi\""}, {"/tmp/a\tb.avi", "ab.avi"},          {"..", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        QUrl url(httpUrl(QStringLiteral("/attachment")));
        // Encoding carries quotes, backslashes and the tab through the URL unchanged. "name=" is
        // put in front afterwards, or its equals sign would be encoded too.
        url.setQuery(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(c.header)))
                         .prepend(QStringLiteral("name=")));
        QFileDownloader downloader(url);
        ASSERT_EQ(0, downloader.download(0));
        EXPECT_EQ(QString::fromLatin1(c.name), downloader.fileName());
    }
}

TEST_F(FileDownloaderTest, NameIsKeptUntilAnotherSuccessfulReplyCarriesOne)
{
    QFileDownloader downloader(httpUrl(QStringLiteral("/attachment?name=first.avi")));
    EXPECT_TRUE(downloader.fileName().isEmpty());
    ASSERT_EQ(0, downloader.download(0));
    EXPECT_EQ(QStringLiteral("first.avi"), downloader.fileName());
}

class AbortingDownloader : public QFileDownloader
{
public:
    using QFileDownloader::QFileDownloader;
    // A negative value turns the abort off.
    qint64 abortAfter = -1;

protected:
    void notifyProgress(qint64, qint64 received, qint64) override
    {
        // Strictly greater: with a limit of 1000, a report of exactly 1000 bytes lets the transfer
        // go on. The hook is called while download is still running, so abort has to work from
        // inside it.
        if (abortAfter >= 0 && received > abortAfter)
            abort();
    }
};

TEST_F(FileDownloaderTest, AbortDuringBodyAndBeforeStatus)
{
    {
        // The subclass stops the transfer from its progress hook.
        AbortingDownloader downloader(httpUrl(QStringLiteral("/trickle?size=100000")));
        downloader.abortAfter = 1000;
        EXPECT_EQ(2, downloader.download(0));
        EXPECT_EQ(200, downloader.httpStatusCode());
        // An upper bound, since how much has arrived by the time of the abort depends on timing.
        EXPECT_LT(downloader.data().size(), 100000);
    }
    {
        QFileDownloader downloader(httpUrl(QStringLiteral("/stall-body?size=100000")));
        // The timer can fire because download handles events while it waits. The delay leaves time
        // for the status and the first 1000 bytes to arrive before the peer stalls, and those
        // bytes must still be there after the abort.
        QTimer::singleShot(1000, &downloader, &QFileDownloader::abort);
        EXPECT_EQ(2, downloader.download(0));
        EXPECT_EQ(200, downloader.httpStatusCode());
        EXPECT_EQ(pattern(0, 1000), downloader.data());
    }
    {
        QFileDownloader downloader(httpUrl(QStringLiteral("/stall-headers")));
        // The peer holds back even the status, so the same abort gives 1 and -1 here instead of 2
        // and 200.
        QTimer::singleShot(200, &downloader, &QFileDownloader::abort);
        EXPECT_EQ(1, downloader.download(0));
        EXPECT_EQ(-1, downloader.httpStatusCode());
    }
    {
        // From another thread, as a stop notifier or a progress dialog does.
        QFileDownloader downloader(httpUrl(QStringLiteral("/stall-headers")));
        std::thread other([&downloader] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            downloader.abort();
        });
        // EXPECT and not ASSERT: leaving the block with the thread unjoined would terminate the
        // process.
        EXPECT_EQ(1, downloader.download(0));
        // Joined before the downloader goes out of scope, since the thread holds a reference to
        // it.
        other.join();
        EXPECT_EQ(-1, downloader.httpStatusCode());
    }
}

TEST_F(FileDownloaderTest, ConnectAndIdleTimeOutsEndTheRequest)
{
    struct Case {
        const char *path;
        int connectMs;
        int idleMs;
        int result;
        int status;
        const char *line;
    };
    // In each row the other limit is far longer, so the one under test is the one that fires. The
    // connect limit also covers waiting for the status on a connection that is already open; the
    // idle limit covers a pause in the body, when the 200 is already known.
    const Case cases[] = {
        {"/stall-headers", 300, 60000, 1, -1, "[QFileDownloader] No answer within 300 ms"},
        {"/stall-body?size=100000", 30000, 300, 2, 200, "[QFileDownloader] No data within 300 ms"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each row, in place before the downloader exists, so the count covers
        // this row's warnings.
        QtMessageCapture capture;
        QFileDownloader downloader(httpUrl(QString::fromLatin1(c.path)));
        downloader.setConnectTimeout(c.connectMs);
        downloader.setIdleTimeout(c.idleMs);
        EXPECT_EQ(c.result, downloader.download(0));
        EXPECT_EQ(c.status, downloader.httpStatusCode());
        EXPECT_EQ(1, capture.count(QtWarningMsg, QString::fromLatin1(c.line)));
    }
}

TEST_F(FileDownloaderTest, DownloadIntoMemoryIsCapped)
{
    QtMessageCapture capture;
    QFileDownloader downloader(httpUrl(QStringLiteral("/data?size=300000")));
    // The answer is three times the limit, so the download has to be stopped part way, after its
    // status has been received.
    downloader.setMemoryLimit(100000);
    EXPECT_EQ(2, downloader.download(0));
    EXPECT_EQ(200, downloader.httpStatusCode());
    // What was received before the stop may be kept, but it must not exceed the limit.
    EXPECT_LE(downloader.data().size(), 100000);
    EXPECT_EQ(1, capture.count(QtWarningMsg,
                               QStringLiteral("[QFileDownloader] Answer larger than 100000 bytes, download stopped")));
}

TEST_F(FileDownloaderTest, DownloadIntoFileFromOffsetAppends)
{
    QFileDownloader downloader(httpUrl(QStringLiteral("/data?size=200000")));
    ASSERT_EQ(0, downloader.download(0));
    ASSERT_EQ(pattern(0, 200000), downloader.data());

    // The file starts with the first 1000 bytes, as an interrupted download would leave it. The
    // resumed part adds the other 199000.
    const QString path = QString::fromStdString(folder->write("resumed.bin", pattern(0, 1000).toStdString()));
    QFile file(path);
    // Append keeps those bytes; WriteOnly alone would truncate the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_EQ(0, downloader.downloadTo(&file, 1000));
    // Closing flushes QFile's buffer, which has to happen before the file is read back by its
    // path.
    file.close();
    EXPECT_EQ(206, downloader.httpStatusCode());
    EXPECT_EQ(pattern(0, 200000).toStdString(), TvTest::readFile(path.toStdString()));
    // The body of the earlier download is left alone; a new download starts empty.
    EXPECT_EQ(200000, downloader.data().size());
    QFileDownloader small(httpUrl(QStringLiteral("/data?size=10")));
    ASSERT_EQ(0, small.download(0));
    // The second download on the same object must give 10 bytes, not 20.
    ASSERT_EQ(0, small.download(0));
    EXPECT_EQ(pattern(0, 10), small.data());
}

TEST_F(FileDownloaderTest, SelfSignedCertificateIsRefusedUnlessItsKeyIsPinned)
{
    // Without TLS support in Qt the refusal rows would fail to connect for a different reason than
    // the one tested.
    ASSERT_TRUE(QSslSocket::supportsSsl());
    struct Case {
        const char *name;
        std::string pin; // empty: none
        int result;
        int status;
        const char *refusal;
    };
    // The wrong pin has the 44 characters of a real one, so the policy takes it and the refusal
    // comes from comparing keys. A pin is accepted both bare and with the "sha256//" prefix.
    const Case cases[] = {
        {"nothing pinned", "", 1, -1, "it does not verify and no key is accepted for this server"},
        {"another key pinned", std::string(43, 'A') + "=", 1, -1, "its key is not the accepted one"},
        {"this key pinned", certificatePin, 0, 200, nullptr},
        {"this key pinned in libcurl's form", "sha256//" + certificatePin, 0, 200, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's pin, so that the row without one really runs without one.
        QDownloadSecurity::clear();
        if (!c.pin.empty()) {
            ASSERT_TRUE(pinPeerKey(c.pin));
        }
        QtMessageCapture capture;
        QFileDownloader downloader(httpsUrl(QStringLiteral("/data?size=5000")));
        EXPECT_EQ(c.result, downloader.download(0));
        EXPECT_EQ(c.status, downloader.httpStatusCode());
        if (c.result == 0)
            EXPECT_EQ(pattern(0, 5000), downloader.data());
        else
            EXPECT_TRUE(downloader.data().isEmpty());
        // Counts the warnings that name an SSL error and its code.
        int sslLines = 0;
        for (const auto &m : capture.messages())
            sslLines += (m.first == QtWarningMsg &&
                         m.second.startsWith(QStringLiteral("[QFileDownloader] Unexpected ssl error : ")) &&
                         m.second.contains(QStringLiteral(" (code ")))
                            ? 1
                            : 0;
        // Expected in the accepted rows too: a pin does not make a self-signed certificate verify,
        // so the error is still logged before the download goes on. The number of errors is left
        // open.
        EXPECT_GE(sslLines, 1);
        if (c.refusal) {
            EXPECT_EQ(1, capture.count(QtWarningMsg, QStringLiteral("[QFileDownloader] Certificate of 127.0.0.1:%1 "
                                                                    "refused: %2")
                                                         .arg(httpsPort)
                                                         .arg(QString::fromLatin1(c.refusal))));
        }
        // A refused certificate is noted for its host:port, an accepted one is not.
        EXPECT_EQ(TkNetwork::HttpSecurityPolicy::instance().lastRefusal(TkCore::String("127.0.0.1"), httpsPort),
                  c.refusal ? TkNetwork::HttpSecurityPolicy::Refusal::UntrustedCertificate
                            : TkNetwork::HttpSecurityPolicy::Refusal::None);
    }
}

TEST_F(FileDownloaderTest, PinnedKeyIsRequiredEvenFromACertificateThatVerifies)
{
    // A server signed by an authority the policy trusts.
    TvTest::TempDir d;
    // Discards the output of openssl, so that the exit code is the one thing reported.
    const auto run = [](const std::string &command) { return TvTest::runCommand(command + " >/dev/null 2>&1"); };
    ASSERT_EQ(0, run("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + d.file("ca.key") + " -out " +
                     d.file("ca.pem") + " -days 2 -subj /CN=TvTestCA"));
    ASSERT_EQ(0, run("openssl req -newkey rsa:2048 -nodes -keyout " + d.file("s.key") + " -out " + d.file("s.csr") +
                     " -subj /CN=127.0.0.1"));
    // The URL names the server by address, and an address is matched against the certificate's
    // subjectAltName, so the common name alone would not do.
    d.write("ext.cnf", "subjectAltName=IP:127.0.0.1\n");
    ASSERT_EQ(0, run("openssl x509 -req -in " + d.file("s.csr") + " -CA " + d.file("ca.pem") + " -CAkey " +
                     d.file("ca.key") + " -CAcreateserial -days 2 -extfile " + d.file("ext.cnf") + " -out " +
                     d.file("s.pem")));
    TvTest::PeerProcess peer;
    ASSERT_TRUE(peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/download_peer.py", "--cert",
                            d.file("s.pem"), "--key", d.file("s.key")}));
    const int port = peer.waitForPort();
    // SetUp checks the two shared ports but not that of this extra peer.
    ASSERT_GT(port, 0);
    const QString url = QStringLiteral("https://u:p@127.0.0.1:%1/headers").arg(port);
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    const TkCore::String host("127.0.0.1");

    // Shows that the authority is not trusted beforehand, so the success below is due to setting
    // its file.
    QFileDownloader unknownAuthority(url);
    EXPECT_EQ(1, unknownAuthority.download(0));
    policy.setCertificateAuthorityFile(TkCore::String(d.file("ca.pem").c_str()));
    QFileDownloader verified(url);
    EXPECT_EQ(0, verified.download(0));
    EXPECT_TRUE(verified.data().contains("Authorization: Basic dTpw"));

    // Another key pinned for this server: refused before anything is sent.
    ASSERT_TRUE(policy.setPinnedPublicKey(host, port, TkCore::String(certificatePin.c_str())));
    // Begins here so that the warning from the download with the unknown authority is not counted.
    QtMessageCapture capture;
    QFileDownloader wrongKey(url);
    EXPECT_EQ(1, wrongKey.download(0));
    EXPECT_EQ(-1, wrongKey.httpStatusCode());
    EXPECT_TRUE(wrongKey.data().isEmpty());
    EXPECT_EQ(1, capture.count(QtWarningMsg,
                               QStringLiteral("[QFileDownloader] Certificate of 127.0.0.1:%1 refused: its key is not "
                                              "the accepted one")
                                   .arg(port)));

    // Replaces the wrong pin for this host and port; the same server is then accepted again.
    ASSERT_TRUE(policy.setPinnedPublicKey(host, port, TkCore::String(TvTest::publicKeyPin(d.file("s.pem")).c_str())));
    QFileDownloader rightKey(url);
    EXPECT_EQ(0, rightKey.download(0));
}

TEST_F(FileDownloaderTest, PublicKeyPinIsTheSubjectPublicKeyInfoDigestOpensslComputes)
{
    struct Case {
        const char *name;
        const char *keyOption;
    };
    // The two key types are encoded differently inside a certificate, so the digest is compared
    // for both.
    const Case cases[] = {
        {"EC P-256", "ec -pkeyopt ec_paramgen_curve:prime256v1"},
        {"RSA 2048", "rsa:2048"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::TempDir keys;
        ASSERT_TRUE(TvTest::makeSelfSignedCertificate(keys.path(), "c", c.keyOption));
        const std::string cert = keys.file("c.pem");
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(QString::fromStdString(cert));
        ASSERT_EQ(1, certificates.size());
        // The test helper gives the bare base64 digest, while QDownloadSecurity puts "sha256//" in
        // front, a form the policy also accepts as a pin.
        EXPECT_EQ("sha256//" + TvTest::publicKeyPin(cert),
                  QDownloadSecurity::publicKeyPin(certificates.first()).toStdString());
    }
    // A null certificate gives an empty pin instead of the digest of no data.
    EXPECT_TRUE(QDownloadSecurity::publicKeyPin(QSslCertificate()).isEmpty());
}

} // namespace

namespace
{

// Records the answer hook and how much of the output was written when it came.
class AnswerProbe : public QFileDownloader
{
public:
    using QFileDownloader::QFileDownloader;
    // Borrowed from the test, which must set it before the download for writtenBefore to be
    // measured.
    QIODevice *output = nullptr;
    int calls = 0;
    int status = -1;
    QByteArray contentRange;
    // Starts at -1 so that "not measured" differs from the expected 0.
    qint64 writtenBefore = -1;
    qint64 offsetAfter = -1;
    bool restart = false;
    bool abortAtAnswer = false;

protected:
    void notifyAnswer(int httpStatus, const QByteArray &range) override
    {
        ++calls;
        status = httpStatus;
        contentRange = range;
        writtenBefore = output ? output->size() : -1;
        // Declares that the body starts at 0 whatever offset was asked for, as is needed when a
        // server sends the whole file in spite of a range.
        if (restart)
            setBodyOffset(0);
        if (abortAtAnswer)
            abort();
    }
    // Keeps the offset of the last report, which shows whether the change made in the answer hook
    // reached the transfer.
    void notifyProgress(qint64 offset, qint64, qint64) override { offsetAfter = offset; }
};

} // namespace

TEST_F(FileDownloaderTest, AnswerIsReportedOnceBeforeItsFirstBodyByte)
{
    // The end of a Content-Range is inclusive, so offset 1000 of 5000 bytes gives 1000-4999.
    // Without that header the hook gets an empty value, and it is called for an error status as
    // well.
    const struct {
        const char *path;
        qint64 offset;
        int status;
        const char *range;
    } cases[] = {
        {"/data?size=5000", 1000, 206, "bytes 1000-4999/5000"},
        {"/data?size=5000", 0, 200, ""},
        {"/notfound", 0, 404, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        QByteArray body;
        QBuffer buffer(&body);
        buffer.open(QIODevice::WriteOnly);
        AnswerProbe probe(httpUrl(QString::fromLatin1(c.path)));
        probe.output = &buffer;
        probe.downloadTo(&buffer, c.offset);
        EXPECT_EQ(probe.calls, 1);
        EXPECT_EQ(probe.status, c.status);
        EXPECT_EQ(probe.contentRange.toStdString(), c.range);
        // The buffer is still empty when the hook runs, so a subclass can prepare the output
        // before any byte is written.
        EXPECT_EQ(probe.writtenBefore, 0);
    }
}

TEST_F(FileDownloaderTest, AnswerHookRestartsTheOffsetOrStopsTheBody)
{
    QByteArray body;
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    AnswerProbe restarted(httpUrl(QStringLiteral("/data?size=5000")));
    restarted.restart = true;
    EXPECT_EQ(0, restarted.downloadTo(&buffer, 1000));
    // Progress reports 0 and not the requested 1000, so the offset set in the hook has taken over.
    EXPECT_EQ(restarted.offsetAfter, 0);

    QByteArray nothing;
    QBuffer empty(&nothing);
    empty.open(QIODevice::WriteOnly);
    AnswerProbe stopped(httpUrl(QStringLiteral("/data?size=5000")));
    stopped.abortAtAnswer = true;
    // The status had already arrived, so the result is 2, and the abort takes effect before any of
    // the body reaches the buffer.
    EXPECT_EQ(2, stopped.downloadTo(&empty, 0));
    EXPECT_TRUE(nothing.isEmpty());
}
