// The question that offers the operator to trust a peer the HTTP security
// policy refused, against a real self-signed HTTPS peer on 127.0.0.1.

#include "devices/io/FoxstreamAnalysisServer.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/QDownloadSecurity.h"
#include "support/QError.h"
#include "support/QFileDownloader.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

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

} // namespace
