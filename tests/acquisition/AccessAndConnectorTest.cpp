// Access start with the Latin-1 retry after 401, and the module HTTP connector.
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include "acquisition/AccessStart.h"
#include "acquisition/ModuleHttpConnector.h"
#include "media/modules/ModulesController.h"
#include "model/NamedDevice.h"
#include "support/Certificates.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/QFileDownloader.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "toolkit/core/SingletonManager.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace AcqTest;
namespace Secrets = TvTest::Secrets;

namespace
{

// One row of the retry table. The script gives firstResult and firstStatus on each start, not just
// the first, so a row with status 401 and expectedStarts 2 also proves that a second 401 does not
// lead to a third start.
struct RetryCase {
    const char *name;
    int firstResult;
    int firstStatus;
    const char *password; // null: no password
    // Encoding tag of the password's String, 3 for UTF-8; not used when password is null.
    int encoding;
    int expectedStarts;
    // Bytes the second start must carry; null in the rows that expect a single start, where the
    // recorded passwords are not looked at.
    const char *retriedPassword;
};

class StartAccessWithRetry : public ::testing::TestWithParam<RetryCase>
{
};

TEST_P(StartAccessWithRetry, RetriesOnceWithTheLatin1PasswordAfter401)
{
    const RetryCase &c = GetParam();
    // The status has to be set inside the start, before it returns, because the retry is decided
    // from the result and the status together.
    ScriptedAccessModule module([&](ScriptedAccessContext *context, const TkCore::Url &) {
        context->setStatusCode(c.firstStatus);
        return c.firstResult;
    });
    // Declared after the module, so the context is destroyed first, while the module that created
    // it still exists.
    std::unique_ptr<IAccessModuleContext> context(module.createContext(0));
    TkCore::Url url = TkCore::Url::fromString("http://127.0.0.1:1/x");
    // Skipping the call leaves the password null, which is not the same as empty: the row without
    // a password expects a second start that carries an empty one.
    if (c.password)
        url.setPassword(TkCore::String(c.password, c.encoding));
    int32_t flags = 0;
    EXPECT_EQ(startAccessWithRetry(context.get(), url, &flags), c.firstResult);
    EXPECT_EQ(module.starts.load(), c.expectedStarts);
    if (c.retriedPassword) {
        // Must stop the test here, since index 1 below exists only if two starts were recorded.
        ASSERT_EQ(module.passwords.size(), 2u);
        EXPECT_EQ(module.passwords[1], c.retriedPassword);
    }
    // The caller's URL is not modified.
    EXPECT_EQ(url.password().isNull(), c.password == nullptr);
}

// The rows change one condition at a time. With 401 and a UTF-8 password, results 2 and 0 are
// retried but 1 is not; with result 2, status 403 is not retried. A pure ASCII password has the
// same bytes in Latin-1, so a second start would send nothing new. In the expected bytes a hex
// escape ends at the first character that is no hex digit, which works here because s and t
// follow; a letter from a to f would be taken into the escape.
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

// The real modules and the module connector as the default one; the default
// connector, its answer cap and the HTTP security policy restored afterwards.
class InstalledConnectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(registerRealModules(&why)) << why;
        // Saved before install(), which replaces the default connector; read later, it would be
        // the connector under test.
        m_previous = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        TkNetwork::HttpSecurityPolicy::instance().clear();
    }
    void TearDown() override
    {
        // Zero selects the default cap again. The connector outlives the single test, so a cap
        // left behind would apply to the next one. The instance can be null here when SetUp
        // stopped before install().
        if (ModuleHttpConnector::instance())
            ModuleHttpConnector::instance()->setMaxAnswerBytes(0);
        TkNetwork::HttpSecurityPolicy::instance().clear();
        TkCore::IHttpConnector::setDefaultConnector(m_previous);
    }
    // Only remembered for TearDown, not owned.
    TkCore::IHttpConnector *m_previous = nullptr;
};

// Adds a local HTTP peer to the installed connector. A new fixture object is built for each test,
// so each test talks to its own peer process on its own port.
class ModuleHttpConnectorTest : public InstalledConnectorTest
{
protected:
    void SetUp() override
    {
        InstalledConnectorTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so the outcome has to
        // be checked here before the peer is started.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/acq_auth_peer.py"}));
        m_port = m_peer.waitForPort();
        ASSERT_GT(m_port, 0);
    }

    // Asks the peer for its record of Digest answers. The body is read as a C string, which relies
    // on the zero byte the connector puts after it.
    std::string results()
    {
        TkCore::HttpRequest request(url("/results"));
        TkCore::HttpResponse response;
        ModuleHttpConnector::instance()->perform(&request, &response);
        return std::string(reinterpret_cast<const char *>(response.body().data()));
    }
    // The path must begin with a slash, as it is appended directly to the port number.
    TkCore::Url url(const char *path)
    {
        return TkCore::Url::fromString(("http://127.0.0.1:" + std::to_string(m_port) + path).c_str());
    }

    TvTest::PeerProcess m_peer;
    int m_port = -1;
};

// Size 3 is the two bytes of the answer plus the zero. The expected string needs its explicit
// length, otherwise it would end before that zero.
TEST_F(ModuleHttpConnectorTest, GetReturnsStatusAndBodyWithCountedZeroByte)
{
    TkCore::HttpRequest request(url("/ok"));
    TkCore::HttpResponse response;
    ASSERT_EQ(TkCore::IHttpConnector::performDefault(&request, &response), 200);
    ASSERT_EQ(response.body().size(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(response.body().data()), 3), std::string("OK\0", 3));

    // An HTTP error is still a completed exchange: the server's status comes back, and -1 is left
    // for requests that got no usable answer.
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

// The same retry as in StartAccessWithRetry, here through the connector and a real Digest
// exchange. The peer's record, fetched by a further request, shows what each start sent.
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
    // The first port has no listener and the second, used for the loopback address, is the peer's.
    // The last check of the test confirms which address gave the answer.
    auto camera = makeCamera("/", closed, m_port);
    TkCore::Url target = url("/ok");
    char *body = nullptr;
    EXPECT_EQ(camera->executeUrlText(target, &body), 200);
    ASSERT_NE(body, nullptr);
    EXPECT_STREQ(body, "OK");
    // The body is handed over to the caller, who releases it with free().
    free(body);
    EXPECT_EQ(camera->lastAccessAddress(), TkDevice::Device::AccessAddressLoopback);
}

// A configured device's query reaches its driver's address through the program's connector.
TEST_F(ModuleHttpConnectorTest, ConfiguredDeviceQueryEndToEnd)
{
    auto device = NamedDevice::create();
    device->setDevice(makeCamera("/", m_port));
    TkCore::HttpRequest request(url("/ok"));
    TkCore::HttpResponse response;
    EXPECT_EQ(device->executeQuery(&request, &response), 200);
    // At least two bytes must be there before the next line reads two.
    ASSERT_GE(response.body().size(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(response.body().data()), 2), "OK");

    const int closed = TvTest::freeTcpPort();
    auto unreachable = NamedDevice::create();
    unreachable->setDevice(makeCamera("/", closed));
    TkCore::HttpRequest refused(
        TkCore::Url::fromString(("http://127.0.0.1:" + std::to_string(closed) + "/ok").c_str()));
    TkCore::HttpResponse none;
    // A refused connection gives -1, as does the NamedDevice below that never received a device.
    EXPECT_EQ(unreachable->executeQuery(&refused, &none), -1);
    TkCore::HttpResponse unused;
    EXPECT_EQ(NamedDevice::create()->executeQuery(&request, &unused), -1);
}

TEST_F(ModuleHttpConnectorTest, AnswerAboveTheCapFailsWithOneWarningAndIsNotRead)
{
    ModuleHttpConnector *connector = ModuleHttpConnector::instance();
    EXPECT_EQ(connector->maxAnswerBytes(), 16u * 1024u * 1024u);
    // A camera answering 100 MiB: the request fails once the default cap is passed.
    TkCore::Url target = url("/big?size=104857600");
    target.setUserName("admin");
    target.setPassword("hunter2");
    QtLogCapture log;
    TkCore::HttpRequest request(target);
    TkCore::HttpResponse response;
    EXPECT_EQ(connector->perform(&request, &response), -1);
    const std::string warning = "[ModuleHttpConnector] Answer of 127.0.0.1:" + std::to_string(m_port) +
                                " larger than 16777216 bytes: request failed";
    EXPECT_EQ(log.count(warning), 1);
    // Together with the exact match above, this rules out a second warning with different wording.
    EXPECT_EQ(log.count("larger than"), 1);
    // The URL carries credentials, and the password must not reach the log.
    EXPECT_EQ(log.count("hunter2"), 0);
    // Capacity rather than size, because it shows the memory held even if the body was emptied
    // after the failure. The one extra byte is the terminating zero.
    EXPECT_LE(response.body().capacity(), ModuleHttpConnector::DefaultMaxAnswerBytes + 1);

    // Reading stopped: the peer could hand over little more than the cap and the socket buffers.
    std::string sent = "running";
    // Polls until the peer reports a number instead of a word, for at least 10 seconds in the
    // worst case (200 waits of 50 ms).
    for (int i = 0; i < 200 && (sent == "running" || sent == "none"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        TkCore::HttpRequest ask(url("/sent"));
        TkCore::HttpResponse answer;
        ASSERT_EQ(connector->perform(&ask, &answer), 200);
        sent.assign(reinterpret_cast<const char *>(answer.body().data()));
    }
    // The word cannot be converted by stoll below, which would throw.
    ASSERT_NE(sent, "running");
    // 48 MiB leaves 32 MiB above the cap for data already under way, yet is less than half of the
    // 100 MiB offered, so a connector that read on to the end would be noticed.
    EXPECT_LT(std::stoll(sent), 48ll * 1024 * 1024);
}

TEST_F(ModuleHttpConnectorTest, CapIsASettingBoundedByTheProgramWideCeiling)
{
    ModuleHttpConnector *connector = ModuleHttpConnector::instance();
    // A setting, the cap it results in, the body size requested and the expected status.
    struct Case {
        uint32_t setting;
        uint32_t cap;
        int size;
        int status;
    };
    // The cap is inclusive and does not count the added zero: with 1000, a body of 1000 bytes
    // passes and one of 1001 fails. Zero means the default, so the same 1001 bytes pass in the
    // third row; the largest 32-bit value is cut down to the ceiling.
    const Case cases[] = {
        {1000, 1000, 1000, 200},
        {1000, 1000, 1001, -1},
        {0, ModuleHttpConnector::DefaultMaxAnswerBytes, 1001, 200},
        {0xFFFFFFFFu, ModuleHttpConnector::MaxAnswerBytesCeiling, 70000, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " " + std::to_string(c.size));
        connector->setMaxAnswerBytes(c.setting);
        EXPECT_EQ(connector->maxAnswerBytes(), c.cap);
        // A new capture in each round, so the warning count belongs to this row alone.
        QtLogCapture log;
        TkCore::HttpRequest request(url(("/big?size=" + std::to_string(c.size)).c_str()));
        TkCore::HttpResponse response;
        EXPECT_EQ(connector->perform(&request, &response), c.status);
        EXPECT_EQ(log.count("larger than"), c.status == 200 ? 0 : 1);
        if (c.status == 200) {
            EXPECT_EQ(response.body().size(), static_cast<uint32_t>(c.size) + 1); // and the counted zero
        }
    }
}

TEST_F(ModuleHttpConnectorTest, InstallTwiceKeepsOneConnectorAndOneWarning)
{
    QtLogCapture log;
    ModuleHttpConnector *first = ModuleHttpConnector::instance();
    // Clears the default while the connector still exists, so the second install() has to register
    // the existing one again instead of creating another.
    TkCore::IHttpConnector::setDefaultConnector(nullptr);
    ModuleHttpConnector::install(nullptr);
    EXPECT_EQ(ModuleHttpConnector::instance(), first);
    EXPECT_EQ(TkCore::IHttpConnector::defaultConnector(), first);
    // The capture began after the install() in SetUp, so this says that repeating the call with a
    // null parent adds no such warning.
    EXPECT_EQ(log.count("parent should not be null"), 0);
}

// One HTTPS server with a self-signed certificate, reached by the device
// requests (libcurl module) and by the file downloader: one pin decides for both.
class OneHttpsPinTest : public InstalledConnectorTest
{
protected:
    void SetUp() override
    {
        InstalledConnectorTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Writes peer.pem and peer.key, which the pin and the server's command line below refer
        // to.
        ASSERT_TRUE(TvTest::makeSelfSignedCertificate(m_dir.path(), "peer"));
        m_pin = TvTest::publicKeyPin(m_dir.file("peer.pem"));
        ASSERT_TRUE(m_peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/download_peer.py", "--cert",
                                  m_dir.file("peer.pem"), "--key", m_dir.file("peer.key")}));
        m_port = m_peer.waitForPort();
        ASSERT_GT(m_port, 0);
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/data?size=3000"; }
    // The pin is stored for host and port together, so it applies to this peer only. Returns
    // whether the policy took the value.
    bool pin(const std::string &value)
    {
        return TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(TkCore::String("127.0.0.1"), m_port,
                                                                            TkCore::String(value.c_str()));
    }
    // Both callers fetch, or both refuse with the same explanation.
    void expectBoth(bool fetched, const char *refusal)
    {
        // Two captures are needed: the libcurl module's refusal goes to the toolkit log, the
        // downloader's to the Qt log.
        TvTest::LogCapture toolkitLog;
        QtLogCapture qtLog;
        TkCore::HttpRequest request(TkCore::Url::fromString(url().c_str()));
        TkCore::HttpResponse response;
        const int status = ModuleHttpConnector::instance()->perform(&request, &response);
        QFileDownloader downloader(QString::fromStdString(url()));
        const int result = downloader.download(0);
        const std::string because =
            "Certificate of 127.0.0.1:" + std::to_string(m_port) + " refused: " + (refusal ? refusal : "");
        if (fetched) {
            EXPECT_EQ(status, 200);
            // The connector counts its terminating zero, the downloader adds none: 3001 against
            // 3000 for the same data.
            EXPECT_EQ(response.body().size(), 3001u);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(downloader.data().size(), 3000);
        } else {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(downloader.data().isEmpty());
            EXPECT_EQ(toolkitLog.count("[Access::libcurl] " + because), 1);
            EXPECT_EQ(qtLog.count("[QFileDownloader] " + because), 1);
        }
    }

    // Declared before the peer and therefore destroyed after it, so the certificate files outlast
    // the server using them.
    TvTest::TempDir m_dir;
    TvTest::PeerProcess m_peer;
    std::string m_pin;
    int m_port = -1;
};

TEST_F(OneHttpsPinTest, PinnedOnceFetchedByBothRemovedOnceRefusedByBoth)
{
    // A SHA-256 digest has 32 bytes, which makes 44 Base64 characters including one padding sign.
    ASSERT_EQ(m_pin.size(), 44u);
    expectBoth(false, "it does not verify and no key is accepted for this server");
    ASSERT_TRUE(pin(m_pin));
    expectBoth(true, nullptr);
    // Has the length and form of a real pin, so the policy takes it and the refusal comes from
    // comparing keys, with its own explanation.
    ASSERT_TRUE(pin(std::string(43, 'A') + "="));
    expectBoth(false, "its key is not the accepted one");
    // The pin is also accepted with the hash name in front.
    ASSERT_TRUE(pin("sha256//" + m_pin));
    expectBoth(true, nullptr);
    ASSERT_TRUE(pin(""));
    // The first explanation is expected again, not the one for a differing key: the pin is gone,
    // not merely unequal.
    expectBoth(false, "it does not verify and no key is accepted for this server");
}

} // namespace

// Uses no fixture, because a TearDown would put back a saved default after the connectors have
// been destroyed.
TEST(ModuleHttpConnectorLifetime, DestroyFunctionClearsTheDefaultConnector)
{
    ModuleHttpConnector::install(nullptr);
    // Without this check, the comparison below would also pass with two null pointers.
    ASSERT_NE(ModuleHttpConnector::instance(), nullptr);
    EXPECT_EQ(TkCore::IHttpConnector::defaultConnector(), ModuleHttpConnector::instance());
    // Runs the destruction that install() registered; it must both delete the connector and clear
    // the default pointer.
    SingletonManager::destroyAll();
    EXPECT_EQ(ModuleHttpConnector::instance(), nullptr);
    EXPECT_EQ(TkCore::IHttpConnector::defaultConnector(), nullptr) << "no caller may reach a deleted connector";
    // A later install makes a new one and registers its destruction again.
    ModuleHttpConnector::install(nullptr);
    EXPECT_NE(TkCore::IHttpConnector::defaultConnector(), nullptr);
    SingletonManager::destroyAll();
    EXPECT_EQ(TkCore::IHttpConnector::defaultConnector(), nullptr);
}
