// The site-directory client against the fake HTTP server: requests, token
// rules, the site list and what reaches the log.
#include "app/services/HarnelServiceController.h"

#include "acquisition/ModuleHttpConnector.h"
#include "model/NamedDevice.h"
#include "support/FakeHttpConnector.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <cstring>
#include <string>

namespace
{

// Made only of letters, digits and a hyphen, which percent-encoding leaves alone, so the tests can
// compare "token=" plus this text directly with the raw query the peer logged.
constexpr const char Token[] = "tok-3f9a";

// Two complete entries. The listing test expects two devices from them, the first named after its
// label "Shop one" and not after its hostname.
const char SiteList[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<list>"
    "<list-item><id>11</id><label>Shop one</label><hostname>10.0.0.5</hostname><port>8080</port></list-item>"
    "<list-item><id>12</id><label>Depot</label><hostname>10.0.0.6</hostname><port>8081</port></list-item>"
    "</list>";

// Percent-encodes everything but letters, digits, '-', '.', '_' and '~', which gives the form a
// value has inside a raw query string. Without it a password holding '&' or '=' would make the
// expected query differ from the logged one.
std::string encoded(const char *text)
{
    return QUrl::toPercentEncoding(QString::fromUtf8(text)).toStdString();
}

class SiteDirectory : public ::testing::Test
{
protected:
    // One peer serves the whole suite. The result of the start is kept instead of asserted here,
    // so that SetUp can fail every test clearly when the peer did not come up.
    static void SetUpTestSuite()
    {
        peer = new DeviceTest::DevicePeer();
        peerStarted = peer->start();
    }
    static void TearDownTestSuite()
    {
        delete peer;
        peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(peerStarted);
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Read before install() below changes the default connector. TearDown puts this pointer
        // back, so later suites do not run on the module's connector.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        // The peer outlives each test, so its answers and its request log must be emptied here.
        // The exact request counts in the tests rely on that.
        ASSERT_TRUE(peer->reset());
        client.setHostname(QStringLiteral("127.0.0.1"));
        client.setPort(uint16_t(peer->port()));
        client.setUsername(QStringLiteral("operator"));
        client.setPassword(QString::fromUtf8(TvTest::Secrets::ExportPassword));
        // The operator allowed the directory's password over plain HTTP.
        ASSERT_TRUE(policy().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), peer->port(), true));
    }
    void TearDown() override
    {
        // The policy is one instance for the whole process. Permissions and noted refusals left in
        // it would change the outcome of the next test.
        policy().clear();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
        devices->clearAll();
    }
    static TkNetwork::HttpSecurityPolicy &policy() { return TkNetwork::HttpSecurityPolicy::instance(); }

    // The exact raw query of a sign-in, with the parameters in a fixed order. It serves both as
    // the query given with the prepared answer and as the value expected in the log.
    static std::string signInQuery()
    {
        return "username=operator&password=" + encoded(TvTest::Secrets::ExportPassword);
    }
    // Ties the answer to the full sign-in query, so a client sending another user, password or
    // parameter order would not get this answer.
    void answerSignIn(int status, const std::string &body)
    {
        ASSERT_TRUE(
            peer->answer(HarnelServiceController::AuthenticatePath, status, body, "application/xml", signInQuery()));
    }

    static DeviceTest::DevicePeer *peer;
    static bool peerStarted;
    TkCore::IHttpConnector *previousConnector = nullptr;
    HarnelServiceController client;
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
};

DeviceTest::DevicePeer *SiteDirectory::peer = nullptr;
bool SiteDirectory::peerStarted = false;

TEST_F(SiteDirectory, NewClientHasNoCodeAndNoToken)
{
    HarnelServiceController fresh;
    // -1 stands for "no HTTP answer so far". The tests for a refused policy and for a closed port
    // expect the same value.
    EXPECT_EQ(fresh.getLastResponseCode(), -1);
    EXPECT_TRUE(fresh.getToken().isEmpty());
    EXPECT_EQ(fresh.getPort(), 0);
}

TEST_F(SiteDirectory, SignInListAndSignOutRequests)
{
    // The declaration in front of the token element matters: TokenRules shows that a body holding
    // the element alone is not accepted.
    answerSignIn(200, std::string("<?xml version=\"1.0\"?><token>") + Token + "</token>");
    // This answer and the next one are tied to the token from the sign-in, so both calls succeed
    // only if the client kept that token and sends it back.
    ASSERT_TRUE(peer->answer(HarnelServiceController::SitesPath, 200, SiteList, "application/xml",
                             std::string("token=") + Token));
    ASSERT_TRUE(peer->answer(HarnelServiceController::UnauthenticatePath, 200, "", "application/xml",
                             std::string("token=") + Token));
    EXPECT_TRUE(client.authenticate());
    EXPECT_EQ(client.getToken(), QString::fromLatin1(Token));
    EXPECT_TRUE(client.loadSites(devices));
    EXPECT_EQ(client.getLastResponseCode(), 200);
    EXPECT_TRUE(client.unauthenticate());
    EXPECT_EQ(client.getToken(), QString::fromLatin1(Token)) << "signing out keeps the token";

    const auto log = peer->log();
    // Three and not four: the client held no token when it signed in, so no sign-out went ahead of
    // the sign-in.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].path, HarnelServiceController::AuthenticatePath);
    EXPECT_EQ(log[0].query, signInQuery()) << "username first, then password";
    EXPECT_EQ(log[0].header("Accept"), "application/xml");
    EXPECT_EQ(log[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(log[0].body.empty());
    EXPECT_EQ(log[1].method, "GET");
    EXPECT_EQ(log[1].path, HarnelServiceController::SitesPath);
    EXPECT_EQ(log[1].query, std::string("token=") + Token);
    EXPECT_EQ(log[1].header("Accept"), "application/xml");
    EXPECT_EQ(log[1].header("Accept-Charset"), "utf-8");
    EXPECT_EQ(log[1].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(log[2].method, "GET");
    EXPECT_EQ(log[2].path, HarnelServiceController::UnauthenticatePath);
    EXPECT_EQ(log[2].query, std::string("token=") + Token);
    EXPECT_FALSE(log[2].hasHeader("Content-Type"));

    ASSERT_EQ(devices->size(), 2);
    // The XML gives neither a category nor a product id. The client sets the same pair on each
    // entry, and each entry must also own a device object.
    for (const auto &device : *devices) {
        EXPECT_EQ(device->getCategory(), 1);
        EXPECT_EQ(device->getProductId(), 2101248u);
        EXPECT_FALSE(device->getDevice().isNull());
    }
    EXPECT_EQ(devices->at(0)->getName(), QStringLiteral("Shop one"));
}

TEST_F(SiteDirectory, TokenRules)
{
    // A rejected case expects the token "old", the one set before each sign-in. The code is the
    // HTTP status even when the body is what made the sign-in fail, as in "no element" with 200.
    // The greedy case runs from the first opening tag to the last closing tag, so "one" and "two"
    // come back with the tags between them.
    const struct {
        const char *name;
        int status;
        const char *body;
        bool accepted;
        const char *token;
        int code;
    } cases[] = {
        {"after a declaration", 200, "<?xml version=\"1.0\"?><token>abc</token>", true, "abc", 200},
        {"inside an element", 200, "<answer><token>a b</token></answer>", true, "a b", 200},
        {"element alone", 200, "<token>abc</token>", false, "old", 200},
        {"two elements, greedy", 200, "<a><token>one</token><token>two</token></a>", true, "one</token><token>two",
         200},
        {"no element", 200, "<answer/>", false, "old", 200},
        {"text after a NUL is not read", 200, "<a>\0<token>x</token></a>", false, "old", 200},
        {"refused", 401, "<a><token>abc</token></a>", false, "old", 401},
        {"server error", 500, "", false, "old", 500},
    };
    for (const auto &c : cases) {
        // Clears the previous case's answers and log. Otherwise the count of sign-outs below would
        // grow with each case.
        ASSERT_TRUE(peer->reset());
        // A body with a NUL needs its full length.
        const std::string body =
            std::string(c.body, std::string(c.name) == "text after a NUL is not read" ? 25 : strlen(c.body));
        answerSignIn(c.status, body);
        ASSERT_TRUE(peer->answer(HarnelServiceController::UnauthenticatePath, 200));
        // Set again for each case, because an accepted case replaces it. It also gives
        // authenticate() a token to sign out.
        client.setToken(QStringLiteral("old"));
        EXPECT_EQ(client.authenticate(), c.accepted) << c.name;
        EXPECT_EQ(client.getToken(), QString::fromUtf8(c.token)) << c.name;
        EXPECT_EQ(client.getLastResponseCode(), c.code) << c.name;
        // The held token was signed out first.
        const auto signOuts = peer->requestsTo(HarnelServiceController::UnauthenticatePath);
        ASSERT_EQ(signOuts.size(), 1u) << c.name;
        EXPECT_EQ(signOuts[0].query, "token=old") << c.name;
    }
}

TEST_F(SiteDirectory, FailedSignInKeepsTheOldTokenForTheListing)
{
    // The sign-out of the held token comes first and gets 500, then the sign-in gets 403. The code
    // read afterwards is 403, that of the later request.
    answerSignIn(403, "");
    ASSERT_TRUE(peer->answer(HarnelServiceController::UnauthenticatePath, 500));
    // Answered only for the kept token. The body is empty, and a 200 with an empty body counts as
    // a successful listing without sites.
    ASSERT_TRUE(peer->answer(HarnelServiceController::SitesPath, 200, "", "application/xml", "token=kept"));
    client.setToken(QStringLiteral("kept"));
    EXPECT_FALSE(client.authenticate());
    EXPECT_EQ(client.getLastResponseCode(), 403);
    EXPECT_TRUE(client.loadSites(devices)) << "an empty list adds nothing";
    EXPECT_EQ(client.getLastResponseCode(), 200) << "the listing's code, not the sign-in's";
    EXPECT_TRUE(devices->isEmpty());
    const auto listings = peer->requestsTo(HarnelServiceController::SitesPath);
    ASSERT_EQ(listings.size(), 1u);
    EXPECT_EQ(listings[0].query, "token=kept");
}

// The sign-in carries the password in clear: nothing at all reaches the
// directory before the operator allowed it for its host:port, and the refusal
// is noted for the question.
TEST_F(SiteDirectory, NoRequestReachesThePeerBeforeThePasswordIsAllowedUnencrypted)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    const TkCore::String host("127.0.0.1");
    answerSignIn(200, std::string("<?xml version=\"1.0\"?><token>") + Token + "</token>");
    ASSERT_TRUE(peer->answer(HarnelServiceController::UnauthenticatePath, 200));
    // Takes back the permission SetUp gave for this port.
    ASSERT_TRUE(policy().setBasicOverPlainHttpAllowed(host, peer->port(), false));
    // Allows another port of the same host, to show that a permission does not spread across
    // ports. With the peer on 34567, port 80 is allowed and 34567 must still be refused; 81 is
    // used only if the peer itself sits on 80.
    ASSERT_TRUE(policy().setBasicOverPlainHttpAllowed(host, peer->port() == 80 ? 81 : 80, true));
    // With a token held, authenticate() would normally begin with a sign-out request. The empty
    // log below shows that this request is held back too.
    client.setToken(QStringLiteral("held"));
    QtMessageCapture messages;
    EXPECT_FALSE(client.authenticate());
    EXPECT_EQ(client.getLastResponseCode(), -1);
    EXPECT_EQ(client.getToken(), QStringLiteral("held"));
    EXPECT_TRUE(peer->log().empty()) << "neither the password nor the held token went out";
    EXPECT_EQ(policy().lastRefusal(host, peer->port()), Refusal::OnlyBasicOverPlainHttp);
    for (const auto &[type, text] : messages.messages())
        EXPECT_FALSE(text.contains(QString::fromUtf8(TvTest::Secrets::ExportPassword))) << text.toStdString();

    ASSERT_TRUE(policy().setBasicOverPlainHttpAllowed(host, peer->port(), true));
    // The noted refusal is removed by hand, so the check for None at the end shows that the
    // allowed sign-in did not note a new one.
    policy().clearRefusal(host, peer->port());
    EXPECT_TRUE(client.authenticate());
    EXPECT_EQ(client.getToken(), QString::fromLatin1(Token));
    const auto log = peer->log();
    // The token "held" survived the refused attempt, so the second attempt signs it out first and
    // then signs in.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, HarnelServiceController::UnauthenticatePath);
    EXPECT_EQ(log[1].path, HarnelServiceController::AuthenticatePath);
    EXPECT_EQ(log[1].query, signInQuery());
    EXPECT_EQ(policy().lastRefusal(host, peer->port()), Refusal::None);
}

TEST_F(SiteDirectory, BrokenListWarnsAndFails)
{
    // The label element is closed by the tag of the list. The status is 200, so the failure and
    // the single warning can come only from parsing the body.
    ASSERT_TRUE(peer->answer(HarnelServiceController::SitesPath, 200, "<list><list-item><label>x</list>"));
    QtMessageCapture messages;
    EXPECT_FALSE(client.loadSites(devices));
    EXPECT_EQ(messages.count(QtWarningMsg, QString::fromLatin1(HarnelServiceController::ParseWarning)), 1);
}

TEST_F(SiteDirectory, RefusedListingAndClosedPortGiveTheirCodes)
{
    ASSERT_TRUE(peer->answer(HarnelServiceController::SitesPath, 404));
    EXPECT_FALSE(client.loadSites(devices));
    EXPECT_EQ(client.getLastResponseCode(), 404);
    // No answer was prepared for the sign-out path in this test, and the call must report that as
    // a failure.
    EXPECT_FALSE(client.unauthenticate());

    HarnelServiceController closed;
    closed.setHostname(QStringLiteral("127.0.0.1"));
    closed.setPort(uint16_t(TvTest::freeTcpPort()));
    // The permission is given first so that the policy is not what stops this sign-in. The attempt
    // then fails at the closed port, and without an HTTP answer the code stays at -1.
    ASSERT_TRUE(policy().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), closed.getPort(), true));
    EXPECT_FALSE(closed.authenticate());
    EXPECT_EQ(closed.getLastResponseCode(), -1);
}

TEST_F(SiteDirectory, PasswordAndTokenNeverLogged)
{
    // All three requests are made to fail, because failures are what the client writes messages
    // about. The sign-in carries the password, the other two carry the token.
    answerSignIn(401, "");
    ASSERT_TRUE(peer->answer(HarnelServiceController::SitesPath, 500));
    ASSERT_TRUE(peer->answer(HarnelServiceController::UnauthenticatePath, 500));
    QtMessageCapture messages;
    client.setToken(QString::fromLatin1(Token));
    EXPECT_FALSE(client.authenticate());
    EXPECT_FALSE(client.loadSites(devices));
    // Without at least one captured message the loop below would pass without checking anything.
    ASSERT_FALSE(messages.messages().empty());
    for (const auto &[type, text] : messages.messages()) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(TvTest::Secrets::ExportPassword))) << text.toStdString();
        // The password travels percent-encoded in the URL, so a logged URL would show this form
        // and slip past the plain comparison above.
        EXPECT_FALSE(text.contains(QString::fromLatin1(encoded(TvTest::Secrets::ExportPassword).c_str())))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(Token))) << text.toStdString();
    }
}

// Uses the fake connector instead of the peer, since only the URL that was built matters and the
// host name need not resolve.
TEST(SiteDirectoryUrl, PortZeroGivesNoPort)
{
    TvTest::FakeHttpConnector connector;
    // Limits the replacement of the default connector to this test's scope. It is declared after
    // the connector it points to, so it is destroyed first.
    TvTest::DefaultConnectorGuard guard(&connector);
    connector.reply(200, 200, "");
    HarnelServiceController client;
    client.setHostname(QStringLiteral("sites.example"));
    client.setToken(QStringLiteral("t"));
    EXPECT_TRUE(client.unauthenticate());
    client.setPort(8443);
    EXPECT_TRUE(client.unauthenticate());
    const auto requests = connector.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The port was not set and is still 0, which must leave out ":0" altogether. The token "t"
    // appears in the recorded URL as asterisks.
    EXPECT_EQ(requests[0].url, "http://sites.example/service/unauthenticate?token=********");
    EXPECT_EQ(requests[1].url, "http://sites.example:8443/service/unauthenticate?token=********");
}

} // namespace
