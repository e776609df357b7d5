// The question that offers the operator to trust a peer the HTTP security
// policy refused, against a real self-signed HTTPS peer on 127.0.0.1.

#include "acquisition/ModuleHttpConnector.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "devices/io/FoxstreamAnalysisServer.h"
#include "devices/io/GCEElectronicsIONetworkModule.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/workers/DeviceWorkers.h"
#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/QDownloadSecurity.h"
#include "support/QError.h"
#include "support/QFileDownloader.h"
#include "support/QWorkerThread.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>

#include <memory>

namespace
{

using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
using Outcome = QPeerTrustQuestion::Outcome;

class PeerTrustQuestion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDownloadSecurity::clear();
        ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "first"));
        ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "second"));
        port = serve("first");
        ASSERT_GT(port, 0);
        url = QUrl(QStringLiteral("https://127.0.0.1:%1/via").arg(port));
    }
    void TearDown() override { QDownloadSecurity::clear(); }

    int serve(const std::string &name)
    {
        peer = std::make_unique<TvTest::PeerProcess>();
        const std::string script = TvTest::sourceDir() + "/tests/peers/http_peer.py";
        if (!peer->start(
                {"/usr/bin/python3", script, "--cert", dir.file(name + ".pem"), "--key", dir.file(name + ".key")}))
            return -1;
        return peer->waitForPort();
    }
    // A step toward the peer through the downloader: true when it answered 200.
    bool step()
    {
        QPeerTrustQuestion::clearNote(url);
        QFileDownloader downloader(url);
        return downloader.download(0) == 0 && downloader.httpStatusCode() == 200;
    }
    QByteArray pinOf(const std::string &name) const
    {
        return "sha256//" + QByteArray::fromStdString(TvTest::publicKeyPin(dir.file(name + ".pem")));
    }

    TvTest::TempDir dir;
    std::unique_ptr<TvTest::PeerProcess> peer;
    int port = 0;
    QUrl url;
    TvTest::ModalBoxFixture boxes;
};

TEST_F(PeerTrustQuestion, AnAcceptedCertificateIsPinnedByTheKeyOpensslComputesAndTheStepThenSucceeds)
{
    EXPECT_FALSE(step());
    EXPECT_EQ(QPeerTrustQuestion::note(url), Refusal::UntrustedCertificate);

    // No: nothing stored, still refused.
    boxes.answerNextWith(QMessageBox::No);
    EXPECT_EQ(QPeerTrustQuestion::askAfterFailure(nullptr, url), Outcome::Refused);
    EXPECT_TRUE(QDownloadSecurity::pinnedPublicKey(QStringLiteral("127.0.0.1"), port).isEmpty());
    EXPECT_FALSE(step());

    boxes.clear();
    boxes.answerNextWith(QMessageBox::Yes);
    EXPECT_EQ(QPeerTrustQuestion::askAfterFailure(nullptr, url), Outcome::Trusted);
    ASSERT_EQ(boxes.count(), 1);
    const QString text = boxes.texts().value(0);
    const QString hostPort = QStringLiteral("127.0.0.1:%1").arg(port);
    EXPECT_TRUE(text.contains(QStringLiteral("The certificate of %1 is not trusted.").arg(hostPort)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Subject: 127.0.0.1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Key pin: ") + QString::fromLatin1(pinOf("first"))));
    EXPECT_TRUE(text.contains(QStringLiteral("SHA-256 fingerprint: ")));
    EXPECT_EQ(QDownloadSecurity::pinnedPublicKey(QStringLiteral("127.0.0.1"), port), pinOf("first"));
    EXPECT_EQ(QPeerTrustQuestion::note(url), Refusal::None);
    EXPECT_TRUE(step());
}

TEST_F(PeerTrustQuestion, AnotherCertificateOnTheSameHostAndPortIsAskedAboutAsChanged)
{
    // The key of another certificate is the one accepted for this host:port.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(
        TkCore::String("127.0.0.1"), port, TkCore::String(pinOf("second").constData())));
    EXPECT_FALSE(step());
    boxes.answerNextWith(QMessageBox::Yes);
    EXPECT_EQ(QPeerTrustQuestion::askAfterFailure(nullptr, url), Outcome::Trusted);
    EXPECT_TRUE(boxes.texts().value(0).startsWith(QStringLiteral("The certificate of this device has changed.")));
    EXPECT_EQ(QDownloadSecurity::pinnedPublicKey(QStringLiteral("127.0.0.1"), port), pinOf("first"));
    EXPECT_TRUE(step());
}

TEST_F(PeerTrustQuestion, OnlyANotedRefusalIsAskedAbout)
{
    // Nothing noted (a peer that failed otherwise): no question.
    QPeerTrustQuestion::clearNote(url);
    EXPECT_EQ(QPeerTrustQuestion::askAfterFailure(nullptr, url), Outcome::NotAsked);
    EXPECT_EQ(boxes.count(), 0);

    // Basic over plain HTTP: Yes sets the allowance for that host:port only.
    const QUrl plain(QStringLiteral("http://127.0.0.1:8080/"));
    TkNetwork::HttpSecurityPolicy::instance().noteRefusal(TkCore::String("127.0.0.1"), 8080,
                                                          Refusal::OnlyBasicOverPlainHttp);
    boxes.answerNextWith(QMessageBox::No);
    EXPECT_EQ(QPeerTrustQuestion::askAfterFailure(nullptr, plain), Outcome::Refused);
    EXPECT_FALSE(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), 8080));
    boxes.answerNextWith(QMessageBox::Yes);
    EXPECT_EQ(QPeerTrustQuestion::askAfterFailure(nullptr, plain), Outcome::Trusted);
    EXPECT_TRUE(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), 8080));
    EXPECT_FALSE(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), 8081));
    EXPECT_EQ(boxes.texts().value(0), QPeerTrustQuestion::basicQuestion(QStringLiteral("127.0.0.1:8080")));
}

// Caught: an RTSP camera on its default port noted its refusal for host:554, but the question looked for
// host:80 and was never asked, so a Basic-only camera could not be allowed without typing ":554".
TEST_F(PeerTrustQuestion, ARefusalOnTheProtocolsDefaultPortIsAskedAboutForAnAddressWithoutAPort)
{
    const struct {
        const char *url;
        int port; // the port the refusing client notes
    } cases[] = {
        {"rtsp://127.0.0.1/cam", 554},
        {"http://127.0.0.1/", 80},
        {"rtsp://127.0.0.1:8554/cam", 8554},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        QDownloadSecurity::clear();
        boxes.clear();
        const QUrl address(QString::fromLatin1(c.url));
        EXPECT_EQ(QPeerTrustQuestion::peerPort(address), c.port);
        TkNetwork::HttpSecurityPolicy::instance().noteRefusal(TkCore::String("127.0.0.1"), c.port,
                                                              Refusal::OnlyBasicOverPlainHttp);
        boxes.answerNextWith(QMessageBox::Yes);
        EXPECT_EQ(QPeerTrustQuestion::askAfterFailure(nullptr, address), Outcome::Trusted);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.texts().value(0),
                  QPeerTrustQuestion::basicQuestion(QStringLiteral("127.0.0.1:%1").arg(c.port)));
        EXPECT_TRUE(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), c.port));
        EXPECT_EQ(QPeerTrustQuestion::note(address), Refusal::None);
    }
}

TEST_F(PeerTrustQuestion, ThePresentedCertificateIsFetchedWithoutVerification)
{
    const QSslCertificate certificate = QPeerTrustQuestion::fetchCertificate(QStringLiteral("127.0.0.1"), port);
    ASSERT_FALSE(certificate.isNull());
    EXPECT_EQ(QDownloadSecurity::publicKeyPin(certificate), pinOf("first"));
    // A port nobody listens on: nothing, without waiting for the time-out.
    EXPECT_TRUE(QPeerTrustQuestion::fetchCertificate(QStringLiteral("127.0.0.1"), TvTest::freeTcpPort()).isNull());
}

// A Foxstream server's loader sends the password in clear to its device port
// and to its web port: one question names both, No sends nothing to either,
// Yes allows both and the step runs again; then nothing more is asked.
TEST(PasswordInClearQuestion, OneQuestionNamesBothPortsOfAFoxstreamServer)
{
    QDownloadSecurity::clear();
    TvTest::PeerProcess peer;
    ASSERT_TRUE(peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/foxstream_peer.py", "--user",
                            "operator", "--password", TvTest::Secrets::FoxstreamLoginPassword}));
    const int port = peer.waitForPort();
    ASSERT_GT(port, 0);
    // Nothing answers on the web port: the port was free a moment ago.
    const int web = TvTest::freeTcpPort();
    TkDevice::FoxstreamAnalysisServer server(web);
    server.setAccessHostname("127.0.0.1");
    server.setAccessPort(port);
    server.setAccessUsername("operator");
    server.setAccessPassword(TvTest::Secrets::FoxstreamLoginPassword);
    const QList<QUrl> peers = QPeerTrustQuestion::deviceUrls(server);
    ASSERT_EQ(peers.size(), 2);
    const auto load = [&server] {
        return server.loadProperties(
            TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections,
                                                  TkDevice::DevicePropertiesLoadOptions::FlagReload),
            false);
    };
    const auto allowed = [](int p) {
        return QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), p);
    };

    TvTest::ModalBoxFixture boxes;
    QError error;
    boxes.answerNextWith(QMessageBox::No);
    EXPECT_FALSE(QPeerTrustQuestion::runTrustedStep(nullptr, peers, &error, load));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.texts().value(0),
              QPeerTrustQuestion::passwordInClearQuestion(
                  {QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("127.0.0.1:%1").arg(web)}));
    EXPECT_EQ(peer.waitForLine("CONNECT ", 500), "") << "nothing reached the server";
    EXPECT_FALSE(allowed(port));
    EXPECT_FALSE(allowed(web));

    boxes.clear();
    boxes.answerNextWith(QMessageBox::Yes);
    EXPECT_TRUE(QPeerTrustQuestion::runTrustedStep(nullptr, peers, &error, load));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(allowed(port));
    EXPECT_TRUE(allowed(web));
    EXPECT_NE(peer.waitForLine("MSG ").find(R"(<fox type="auth")"), std::string::npos);

    boxes.clear();
    EXPECT_TRUE(QPeerTrustQuestion::runTrustedStep(nullptr, peers, &error, load));
    EXPECT_EQ(boxes.count(), 0);
    QDownloadSecurity::clear();
}

// The refusal of a key or password in clear is keyed by the port the client
// uses, the access protocol's own when the address has none.
TEST(PasswordInClearQuestion, AnAddressWithoutPortIsAskedAboutOnItsProtocolsPort)
{
    QDownloadSecurity::clear();
    TvTest::ModalBoxFixture boxes;
    for (const auto &[text, port] : {std::pair{"ipx800://127.0.0.1/?key=k", 9870}, std::pair{"ftp://127.0.0.1", 21},
                                     std::pair{"foxstream://127.0.0.1/live", 4000}}) {
        SCOPED_TRACE(text);
        const QUrl url(QString::fromLatin1(text));
        EXPECT_EQ(QPeerTrustQuestion::peerPort(url), port);
        TkNetwork::HttpSecurityPolicy::instance().noteRefusal(TkCore::String("127.0.0.1"), port,
                                                              Refusal::OnlyBasicOverPlainHttp);
        boxes.clear();
        boxes.answerNextWith(QMessageBox::Yes);
        EXPECT_EQ(QPeerTrustQuestion::askAfterFailure(nullptr, url), Outcome::Trusted);
        EXPECT_EQ(boxes.texts().value(0),
                  QPeerTrustQuestion::passwordInClearQuestion({QStringLiteral("127.0.0.1:%1").arg(port)}));
        EXPECT_TRUE(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), port));
    }
    QDownloadSecurity::clear();
}

// An IO board takes its API key in the query of every switch, over plain
// HTTP: its information step (the wizard's download, Create's, the update
// dialog's: the same trusted step on the device's addresses) asks once, in the
// words of a password sent in clear, not of a Basic challenge. No: the step
// fails and a switch sends nothing; Yes: the switch carries the key. A board
// without a key is never asked about and switches as before.
TEST(PasswordInClearQuestion, AKeyedBoardOnPlainHttpIsAskedAboutOnceInThePasswordWords)
{
    // The module connector keeps the board's cookie jar in the program's HTTP
    // cache folder: the test's own, put back after it went.
    AppPathsTesting::ScopedFolders savedFolders;
    TvTest::TempDir programFolder;
    initApplicationDirectories(QDir(QString::fromStdString(programFolder.path())));
    ASSERT_TRUE(QDir().mkpath(getHttpCacheDirectory().path()));
    QDownloadSecurity::clear();
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    TkCore::IHttpConnector *previous = TkCore::IHttpConnector::defaultConnector();
    ModuleHttpConnector::install(nullptr);
    TvTest::PeerProcess peer;
    ASSERT_TRUE(
        peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/io_module_peer.py", "--kind", "ipx800"}));
    const int port = peer.waitForPort();
    ASSERT_GT(port, 0);
    const std::string key = TvTest::Secrets::Ipx800Key;

    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "keyed board" : "board without a key");
        QDownloadSecurity::clear();
        auto board = QSharedPointer<TkDevice::GCEElectronicsIONetworkModule>::create();
        board->setAccessHostname("127.0.0.1");
        board->setAccessPort(port);
        if (keyed)
            board->setApiKey(TkCore::String(key.c_str()));
        const QSharedPointer<NamedDevice> device = NamedDevice::create();
        device->setName(QStringLiteral("Board"));
        device->setDevice(board);
        const QSharedPointer<NamedStreamDevice> relay = NamedStreamDevice::create(device);
        relay->getDeviceContext()->setType(TkCore::String("ioport"));
        relay->getDeviceContext()->setChannelId(TkCore::String("R01"));
        const QList<QUrl> peers = QPeerTrustQuestion::deviceUrls(*board);
        QError error;
        const auto informationStep = [&] {
            return ApplicationController::updateDeviceProperties(
                device,
                TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections,
                                                      TkDevice::DevicePropertiesLoadOptions::FlagReload),
                error);
        };
        const auto switchOn = [&relay] {
            QError switchError;
            IOPortControlWorker worker(relay, true, -1, &switchError);
            QWorkerThread::execWorker(&worker, true);
            return worker.status();
        };
        TvTest::ModalBoxFixture boxes;
        if (keyed) {
            boxes.answerNextWith(QMessageBox::No);
            EXPECT_FALSE(QPeerTrustQuestion::runTrustedStep(nullptr, peers, &error, informationStep));
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.texts().value(0),
                      QPeerTrustQuestion::passwordInClearQuestion({QStringLiteral("127.0.0.1:%1").arg(port)}));
            EXPECT_EQ(error.message(), QStringLiteral("Unable to get device informations (Board)"));
            EXPECT_EQ(peer.waitForLine("REQ ", 500), "") << "nothing reached the board";
            // A board whose information came before: its switch asks nothing and sends nothing.
            ASSERT_TRUE(board->loadProperties(
                TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0), true));
            board->setProperty("device.ioport.channels[0].type", "output");
            board->setProperty("device.ioport.channels[0].activate", "true");
            board->setProperty("device.channels[0].id", "R01");
            board->setProperty("device.channels[0].type", "ioport");
            board->setProperty("device.channels.count", "1");
            EXPECT_FALSE(switchOn());
            EXPECT_EQ(peer.waitForLine("REQ ", 500), "") << "nothing reached the board";
            EXPECT_EQ(boxes.count(), 1);
            boxes.clear();
            boxes.answerNextWith(QMessageBox::Yes);
        }
        EXPECT_TRUE(QPeerTrustQuestion::runTrustedStep(nullptr, peers, &error, informationStep));
        EXPECT_EQ(boxes.count(), keyed ? 1 : 0);
        EXPECT_EQ(peer.waitForLine("REQ "), "GET /api/xdevices.json ");
        EXPECT_EQ(QDownloadSecurity::isBasicOverPlainHttpAllowed(QStringLiteral("127.0.0.1"), port), keyed);
        EXPECT_TRUE(switchOn());
        EXPECT_EQ(peer.waitForLine("REQ "),
                  std::string("GET /api/xdevices.json?SetR=01") + (keyed ? "&key=" + key : std::string()) + " ");
    }
    TkCore::IHttpConnector::setDefaultConnector(previous);
    QDownloadSecurity::clear();
}

} // namespace
