// The user-session client through the program's HTTP security policy: a
// self-signed server only with its accepted key (toolkit requests and
// downloads alike), Basic over plain HTTP only where the policy allows it.
#include "app/services/UserSessionServiceController.h"

#include "acquisition/ModuleHttpConnector.h"
#include "model/UserSessionDataset.h"
#include "support/Certificates.h"
#include "support/HttpPolicyFixture.h"
#include "support/QError.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <string>

namespace
{

// Serves as both the server's account name and the user in the client URL, so the credentials
// match and a refusal can only come from the policy.
constexpr const char Operator[] = "operator";
// checkService looks for this codename with exact letter case, so the text must stay as written.
constexpr const char Status[] = "<status><codename>Tiskar</codename></status>";
// An empty list is still a valid answer, so listDatasets can succeed without any dataset.
constexpr const char List[] = "<datasets/>";

class UserSessionPolicy : public HttpTest::PolicyTest
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Must be read before install below replaces the process-wide default; TearDown would
        // otherwise put the wrong connector back.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
    }
    void TearDown() override
    {
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
        HttpTest::PolicyTest::TearDown();
    }
    static DeviceTest::DevicePeer::Options options()
    {
        DeviceTest::DevicePeer::Options o;
        o.user = Operator;
        o.password = TvTest::Secrets::DevicePassword;
        return o;
    }
    // The auth word is pasted between literal quotes and so must be plain text, while the body
    // goes through quoted(). A failed ASSERT_TRUE leaves only this helper, not the calling test.
    static void route(DeviceTest::DevicePeer &peer, const char *auth)
    {
        for (const auto &[path, body] :
             {std::pair<const char *, const char *>{UserSessionServiceController::StatusPath, Status},
              {UserSessionServiceController::ListPath, List}})
            ASSERT_TRUE(peer.route(std::string("{\"path\":\"") + path + "\",\"auth\":\"" + auth +
                                   "\",\"status\":200,\"body\":" + DeviceTest::DevicePeer::quoted(body) + "}"));
    }
    static QUrl urlOf(const DeviceTest::DevicePeer &peer)
    {
        // The peer must already be started, since its port and scheme go into the URL.
        QUrl url(QString::fromLatin1(peer.https() ? "https://127.0.0.1/" : "http://127.0.0.1/"));
        url.setPort(peer.port());
        url.setUserName(QString::fromLatin1(Operator));
        url.setPassword(QString::fromUtf8(TvTest::Secrets::DevicePassword));
        return url;
    }
    static bool sentBasic(const DeviceTest::DevicePeer &peer)
    {
        for (const auto &request : peer.log()) {
            // rfind with position 0 is a prefix test: "Basic abc" matches, "Digest ..." and a
            // missing header do not.
            if (request.header("Authorization").rfind("Basic ", 0) == 0)
                return true;
        }
        return false;
    }

    TkCore::IHttpConnector *previousConnector = nullptr;
};

TEST_F(UserSessionPolicy, SelfSignedServerOnlyWithItsAcceptedKey)
{
    TvTest::TempDir dir;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "session"));
    DeviceTest::DevicePeer tls;
    auto o = options();
    o.certificate = dir.file("session.pem");
    o.key = dir.file("session.key");
    ASSERT_TRUE(tls.start(o));
    route(tls, "digest");
    // The unpinned round has to come first, because the key is stored in the policy singleton and
    // would still be there for the next client.
    for (const bool pinned : {false, true}) {
        if (pinned) {
            // The key is filed under host and port, so both must equal those in the URL from
            // urlOf.
            ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(
                TkCore::String("127.0.0.1"), tls.port(),
                TkCore::String(TvTest::publicKeyPin(dir.file("session.pem")).c_str())));
        }
        UserSessionServiceController client(urlOf(tls));
        QError error;
        EXPECT_EQ(client.checkService(&error), pinned) << error.message().toStdString();
        QSharedPointer<UserSessionDatasetList> datasets;
        EXPECT_EQ(client.listDatasets(&datasets), pinned);
    }
}

TEST_F(UserSessionPolicy, BasicOverPlainHttpOnlyWhereAllowedDigestAlways)
{
    DeviceTest::DevicePeer digest;
    ASSERT_TRUE(digest.start(options()));
    route(digest, "digest");
    {
        UserSessionServiceController client(urlOf(digest));
        EXPECT_TRUE(client.checkService(nullptr));
        QSharedPointer<UserSessionDatasetList> datasets;
        EXPECT_TRUE(client.listDatasets(&datasets));
        // Success alone would not show which scheme was used, so the log is checked for Basic as
        // well.
        EXPECT_FALSE(sentBasic(digest));
    }

    DeviceTest::DevicePeer basic;
    ASSERT_TRUE(basic.start(options()));
    route(basic, "basic");
    // The refusal is set explicitly in the first round, so the test does not depend on the
    // policy's default.
    for (const bool allowed : {false, true}) {
        ASSERT_TRUE(basic.reset());
        route(basic, "basic");
        ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"),
                                                                                           basic.port(), allowed));
        UserSessionServiceController client(urlOf(basic));
        EXPECT_EQ(client.checkService(nullptr), allowed);
        QSharedPointer<UserSessionDatasetList> datasets;
        EXPECT_EQ(client.listDatasets(&datasets), allowed);
        // With allowed false it is not enough that both calls fail: the log must also show that
        // the password did not leave the client in a Basic header.
        EXPECT_EQ(sentBasic(basic), allowed);
    }
}

} // namespace
