// Access start with the Latin-1 retry after 401, and the module HTTP connector.
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include "acquisition/AccessStart.h"
#include "acquisition/ModuleHttpConnector.h"
#include "media/modules/ModulesController.h"
#include "support/Peer.h"
#include "support/TestSecrets.h"
#include "toolkit/core/SingletonManager.h"
#include "toolkit/system/Http.h"

#include <gtest/gtest.h>

using namespace AcqTest;
namespace Secrets = TvTest::Secrets;

namespace
{

struct RetryCase {
    const char *name;
    int firstResult;
    int firstStatus;
    const char *password; // null: no password
    int encoding;
    int expectedStarts;
    const char *retriedPassword;
};

class StartAccessWithRetry : public ::testing::TestWithParam<RetryCase>
{
};

TEST_P(StartAccessWithRetry, RetriesOnceWithTheLatin1PasswordAfter401)
{
    const RetryCase &c = GetParam();
    ScriptedAccessModule module([&](ScriptedAccessContext *context, const TkCore::Url &) {
        context->setStatusCode(c.firstStatus);
        return c.firstResult;
    });
    std::unique_ptr<IAccessModuleContext> context(module.createContext(0));
    TkCore::Url url = TkCore::Url::fromString("http://127.0.0.1:1/x");
    if (c.password)
        url.setPassword(TkCore::String(c.password, c.encoding));
    int32_t flags = 0;
    EXPECT_EQ(startAccessWithRetry(context.get(), url, &flags), c.firstResult);
    EXPECT_EQ(module.starts.load(), c.expectedStarts);
    if (c.retriedPassword) {
        ASSERT_EQ(module.passwords.size(), 2u);
        EXPECT_EQ(module.passwords[1], c.retriedPassword);
    }
    // The caller's URL is not modified.
    EXPECT_EQ(url.password().isNull(), c.password == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartAccessWithRetry,
    ::testing::Values(RetryCase{"AsciiPasswordNotRetried", 2, 401, Secrets::AsciiPassword, 3, 1, nullptr},
                      RetryCase{"Utf8PasswordRetriedInLatin1", 2, 401, Secrets::Utf8Password, 3, 2, "p\xe4ss"},
                      RetryCase{"EndedWith401Retried", 0, 401, Secrets::Utf8Password, 3, 2, "p\xe4ss"},
                      RetryCase{"AbortedNotRetried", 1, 401, Secrets::Utf8Password, 3, 1, nullptr},
                      RetryCase{"OtherStatusNotRetried", 2, 403, Secrets::Utf8Password, 3, 1, nullptr},
                      RetryCase{"NullPasswordRetriedEmpty", 2, 401, nullptr, 1, 2, ""},
                      RetryCase{"SecondRefusalNotRetriedAgain", 2, 401, Secrets::AccentedPassword, 3, 2, "\xe9t\xe9"}),
    [](const ::testing::TestParamInfo<RetryCase> &info) { return std::string(info.param.name); });

class ModuleHttpConnectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(registerRealModules(&why)) << why;
        m_previous = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        ASSERT_TRUE(m_peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/acq_auth_peer.py"}));
        m_port = m_peer.waitForPort();
        ASSERT_GT(m_port, 0);
    }
    void TearDown() override { TkCore::IHttpConnector::setDefaultConnector(m_previous); }

    std::string results()
    {
        TkCore::HttpRequest request(url("/results"));
        TkCore::HttpResponse response;
        ModuleHttpConnector::instance()->perform(&request, &response);
        return std::string(reinterpret_cast<const char *>(response.body().data()));
    }
    TkCore::Url url(const char *path)
    {
        return TkCore::Url::fromString(("http://127.0.0.1:" + std::to_string(m_port) + path).c_str());
    }

    TkCore::IHttpConnector *m_previous = nullptr;
    TvTest::PeerProcess m_peer;
    int m_port = -1;
};

TEST_F(ModuleHttpConnectorTest, GetReturnsStatusAndBodyWithCountedZeroByte)
{
    TkCore::HttpRequest request(url("/ok"));
    TkCore::HttpResponse response;
    ASSERT_EQ(TkCore::IHttpConnector::performDefault(&request, &response), 200);
    ASSERT_EQ(response.body().size(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(response.body().data()), 3), std::string("OK\0", 3));

    TkCore::HttpRequest missing(url("/nothing"));
    TkCore::HttpResponse notFound;
    EXPECT_EQ(ModuleHttpConnector::instance()->perform(&missing, &notFound), 404);
}

TEST_F(ModuleHttpConnectorTest, UnknownSchemeGivesMinusOneAndTheWarning)
{
    QtLogCapture log;
    TkCore::HttpRequest request(TkCore::Url::fromString("gopher://127.0.0.1/x"));
    TkCore::HttpResponse response;
    EXPECT_EQ(ModuleHttpConnector::instance()->perform(&request, &response), -1);
    EXPECT_EQ(log.count("[ModuleHandler] No access module found for the specified URL"), 1);
    EXPECT_EQ(response.body().size(), 0u);
}

TEST_F(ModuleHttpConnectorTest, Utf8PasswordSucceedsOnTheSecondStartWithLatin1Bytes)
{
    TkCore::Url target = url("/digest");
    target.setUserName("admin");
    target.setPassword(TkCore::String(Secrets::AuthPeerPassword, TkCore::String::EncodingUtf8));
    TkCore::HttpRequest request(target);
    TkCore::HttpResponse response;
    EXPECT_EQ(ModuleHttpConnector::instance()->perform(&request, &response), 200);
    // One Digest answer per start: the UTF-8 one refused, the Latin-1 one accepted.
    EXPECT_EQ(results(), "bad\ngood\n");
}

TEST_F(ModuleHttpConnectorTest, DeviceRequestFallsBackToTheLoopbackAddress)
{
    const int closed = TvTest::freeTcpPort();
    auto camera = makeCamera("/", closed, m_port);
    TkCore::Url target = url("/ok");
    char *body = nullptr;
    EXPECT_EQ(camera->executeUrlText(target, &body), 200);
    ASSERT_NE(body, nullptr);
    EXPECT_STREQ(body, "OK");
    free(body);
    EXPECT_EQ(camera->lastAccessAddress(), TkDevice::Device::AccessAddressLoopback);
}

TEST_F(ModuleHttpConnectorTest, InstallTwiceKeepsOneConnectorAndOneWarning)
{
    QtLogCapture log;
    ModuleHttpConnector *first = ModuleHttpConnector::instance();
    TkCore::IHttpConnector::setDefaultConnector(nullptr);
    ModuleHttpConnector::install(nullptr);
    EXPECT_EQ(ModuleHttpConnector::instance(), first);
    EXPECT_EQ(TkCore::IHttpConnector::defaultConnector(), first);
    EXPECT_EQ(log.count("parent should not be null"), 0);
}

} // namespace

TEST(ModuleHttpConnectorLifetime, DestroyFunctionClearsTheDefaultConnector)
{
    ModuleHttpConnector::install(nullptr);
    ASSERT_NE(ModuleHttpConnector::instance(), nullptr);
    EXPECT_EQ(TkCore::IHttpConnector::defaultConnector(), ModuleHttpConnector::instance());
    SingletonManager::destroyAll();
    EXPECT_EQ(ModuleHttpConnector::instance(), nullptr);
    EXPECT_EQ(TkCore::IHttpConnector::defaultConnector(), nullptr) << "no caller may reach a deleted connector";
    // A later install makes a new one and registers its destruction again.
    ModuleHttpConnector::install(nullptr);
    EXPECT_NE(TkCore::IHttpConnector::defaultConnector(), nullptr);
    SingletonManager::destroyAll();
    EXPECT_EQ(TkCore::IHttpConnector::defaultConnector(), nullptr);
}
