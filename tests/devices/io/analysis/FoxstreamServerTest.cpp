// The Foxstream analysis server: its fixed answers, its stream URLs, and its
// loader against the fake server (tests/peers/foxstream_peer.py) over the
// server's TCP protocol and, when the fake offers it, its HTTP interface.
#include "support/acquisition/LivePeers.h"

#include "acquisition/ModuleHttpConnector.h"
#include "devices/io/AnalysisServerLimits.h"
#include "devices/io/FoxstreamAnalysisServer.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "support/FakeHttpConnector.h"
#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/Peer.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

TEST(FoxstreamServer, FixedAnswers)
{
    FoxstreamAnalysisServer server;
    EXPECT_STREQ(server.brandName(), "Foxstream");
    EXPECT_EQ(server.accessPort(), 4000);
    EXPECT_TRUE(server.hasAccessSettings());
    EXPECT_TRUE(server.hasVideo());
    EXPECT_FALSE(server.isIOPort());
    EXPECT_TRUE(server.hasStreamSelector(nullptr, Device::StreamSelectorChannels));
    // Tries each protocol value from 0 to 7 and expects true for Foxstream's alone.
    for (int protocol = 0; protocol <= 7; ++protocol)
        EXPECT_EQ(server.supportsStreamingProtocol(protocol), protocol == IAccessProtocol::Foxstream) << protocol;
    // Even when the properties list other protocols.
    server.setProperty("device.streaming.networkprotocols.count", "2");
    server.setProperty("device.streaming.networkprotocols[0].name", "http");
    server.setProperty("device.streaming.networkprotocols[1].name", "rtsp");
    EXPECT_FALSE(server.supportsStreamingProtocol(IAccessProtocol::Http));
    EXPECT_FALSE(server.supportsStreamingProtocol(IAccessProtocol::Rtsp));
    EXPECT_EQ(server.preferredStreamingProtocol(), IAccessProtocol::Foxstream);

    std::unique_ptr<DeviceContext> context(server.createContext());
    EXPECT_TRUE(context);
    server.setAccessHostname("10.0.0.9");
    std::unique_ptr<Device> copy(server.clone());
    server.setAccessHostname("10.0.0.1");
    EXPECT_EQ(AnalysisTest::text(copy->accessHostname()), "10.0.0.9");
    EXPECT_STREQ(copy->brandName(), "Foxstream");
    EXPECT_EQ(copy->accessPort(), 4000);
}

TEST(FoxstreamServer, DefaultConfigurationWhenNotAsked)
{
    // No host, user or password is set, since this load must succeed from the built-in
    // configuration.
    FoxstreamAnalysisServer server;
    ASSERT_TRUE(server.loadPropertySections(DeviceProperties::AllSections));
    const DeviceProperties p = server.properties();
    EXPECT_EQ(AnalysisTest::text(p.value("device.global.product.brand")), "Foxstream");
    EXPECT_EQ(AnalysisTest::text(p.value("device.streaming.networkprotocols[0].name")), "foxstream");
    EXPECT_EQ(AnalysisTest::text(p.value("device.streaming.networkprotocols[0].port")), "4000");
    EXPECT_EQ(AnalysisTest::text(p.value("device.events.count")), "3");
    EXPECT_EQ(AnalysisTest::text(p.value("device.events[2].type")), "licenseplate");
    EXPECT_EQ(AnalysisTest::text(p.value("device.events.groups[0].id")), "FoxXml");
    EXPECT_EQ(server.streamingProtocolCount(), 1);
}

TEST(AnalysisServerFactory, CreatedForBrands118And129)
{
    // The classes must be registered before the factory is initialised, because the factory
    // creates devices from them.
    registerDeviceClasses();
    DeviceFactory::initialize(DeviceFactory::instance());
    // The brand sits from bit 20 upwards, with 1 in the low bits: 118 gives 123731969 and 129
    // gives 135266305.
    std::unique_ptr<Device> device(DeviceFactory::createAnalysisServer((118u << 20) | 1u));
    std::unique_ptr<Device> other(DeviceFactory::createAnalysisServer((129u << 20) | 1u));
    // Factory and registry are emptied before the assertions, so a failure cannot leave them
    // filled for other tests. The devices are used after that, so they must not depend on either.
    DeviceFactory::dispose(DeviceFactory::instance());
    DeviceClassRegistry::clear();
    ASSERT_TRUE(device);
    ASSERT_TRUE(other);
    EXPECT_STREQ(device->brandName(), "Foxstream");
    EXPECT_EQ(device->accessPort(), 4000);
    EXPECT_STREQ(other->brandName(), "SafeZone");
    EXPECT_EQ(other->accessPort(), 5000);
}

// One context and the URL expected from it. A null channel adds no channel, and a width of 0 sets
// no resolution, in which case the height is not used.
struct FoxUrlCase {
    const char *name;
    const char *type;
    const char *channel;
    int64_t start; // -1: none
    int64_t end;
    int width;
    int height;
    int frameCount;
    const char *expected;
};

TEST(FoxstreamServer, StreamUrls)
{
    // The query keeps one order: camid, width, height, timestamp, endtimestamp, framecount, and
    // mode last. A start time turns live into replay, and events get mode=bulk. The times in
    // "ReplayAll" are above 2147483647, so they would not fit a signed 32-bit number.
    const FoxUrlCase cases[] = {
        {"LiveOnlyMode", "video", nullptr, -1, -1, 0, 0, 0, "foxstream://127.0.0.1/live?mode=jpg"},
        {"LiveCamera", "video", "3", -1, -1, 0, 0, 0, "foxstream://127.0.0.1/live?camid=3&mode=jpg"},
        {"LiveSized", "video", "3", -1, -1, 640, 480, 0,
         "foxstream://127.0.0.1/live?camid=3&width=640&height=480&mode=jpg"},
        {"ReplayTimestampBeforeMode", "video", "3", 1700000000, -1, 0, 0, 0,
         "foxstream://127.0.0.1/replay?camid=3&timestamp=1700000000&mode=jpg"},
        {"ReplayAll", "video", "2", 4102444800LL, 4102444900LL, 320, 240, 25,
         "foxstream://127.0.0.1/replay?camid=2&width=320&height=240&timestamp=4102444800&endtimestamp=4102444900&"
         "framecount=25&mode=jpg"},
        {"Alarm", "event", "3", -1, -1, 0, 0, 0, "foxstream://127.0.0.1/alarm?camid=3&mode=bulk"},
        {"AlarmNoCamera", "event", nullptr, -1, -1, 0, 0, 0, "foxstream://127.0.0.1/alarm?mode=bulk"},
        {"AudioUnchanged", "audio", "3", -1, -1, 0, 0, 0, "foxstream://127.0.0.1"},
        {"IOPortUnchanged", "ioport", "3", -1, -1, 0, 0, 0, "foxstream://127.0.0.1"},
    };
    FoxstreamAnalysisServer server;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new context for each case keeps channels and times from carrying over to the next.
        DeviceContext context;
        context.setType(c.type);
        context.setAccessProtocol(IAccessProtocol::Foxstream);
        // This is the protocol's default port, which is why the expected URLs show none.
        context.setAccessPort(4000);
        if (c.channel)
            context.channelIds().append(TkCore::String(c.channel));
        if (c.start != -1)
            context.setStartTime(TkCore::Timeval(c.start, 0));
        if (c.end != -1)
            context.setEndTime(TkCore::Timeval(c.end, 0));
        if (c.width)
            context.setResolution(IVideoResolution(c.width, c.height));
        // Set in all cases, as a count of 0 leaves framecount out of the URL.
        context.setFrameCount(c.frameCount);
        const TkCore::StreamUrl url = server.streamUrl(&context);
        // The audio and I/O port cases have no path, and their expected text has no slash after
        // the host either.
        EXPECT_EQ(AnalysisTest::text(url.toString(TkCore::Url::WithoutUserInfo | TkCore::Url::NoEmptyPathSlash)),
                  c.expected);
        EXPECT_EQ(url.flags(), 0);
    }
    // A null context is allowed and gives a URL without a host.
    EXPECT_TRUE(server.streamUrl(nullptr).host().isEmpty());
    // Another port than the protocol's default stays in the URL.
    DeviceContext other;
    other.setAccessProtocol(IAccessProtocol::Foxstream);
    other.setAccessPort(4100);
    EXPECT_EQ(server.streamUrl(&other).port(), 4100);
}

// The program's HTTP connector as the default one (restored afterwards), the
// HTTP probe pointed at the fake, and a server reached on the fake's TCP port.
class FoxstreamLoadTest : public AnalysisTest::ConnectorTest
{
protected:
    // Starts the fake with the loader's credentials; withHttp also serves its HTTP interface.
    // allowed: the operator allowed the password in clear to both ports of the fake.
    bool startPeer(bool withHttp, const std::vector<std::string> &options = {}, const char *user = "operator",
                   const char *password = TvTest::Secrets::FoxstreamLoginPassword, bool allowed = true)
    {
        // The fake and the server device get the same user and password, so a test of a refused
        // login must change one of them after this call.
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/foxstream_peer.py",
                                         "--user",           user,
                                         "--password",       password};
        if (withHttp)
            argv.push_back("--http");
        argv.insert(argv.end(), options.begin(), options.end());
        if (!m_peer.start(argv))
            return false;
        if (withHttp) {
            // The HTTP port has to be known before the server exists, because the probe's port is
            // given to its constructor.
            const std::string http = m_peer.waitForLine("HTTP ");
            if (http.empty())
                return false;
            m_server = std::make_unique<FoxstreamAnalysisServer>(std::stoi(http));
        } else {
            // Nothing answers there: the port was free a moment ago.
            m_server = std::make_unique<FoxstreamAnalysisServer>(TvTest::freeTcpPort());
        }
        // This is the port of the TCP protocol, separate from the HTTP one above.
        m_port = m_peer.waitForPort();
        m_server->setAccessHostname("127.0.0.1");
        m_server->setAccessPort(m_port);
        m_server->setAccessUsername(user);
        m_server->setAccessPassword(password);
        // Allowances are kept by host and port, so each of the two ports needs its own. Both are
        // known only at this point.
        if (allowed) {
            allow(m_server->httpPort());
            allow(m_port);
        }
        return m_port > 0;
    }
    // Static, so that the lambda of the port 80 test, which captures nothing, can call it too. The
    // base fixture's tear-down removes what it adds.
    static void allow(int port)
    {
        TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), port, true);
    }
    // Gives the loader's own result. After false the properties can still be read, but they are
    // then the default configuration.
    bool load()
    {
        return m_server->loadProperties(
            DevicePropertiesLoadOptions(DeviceProperties::AllSections, DevicePropertiesLoadOptions::FlagReload), false);
    }
    // A null string comes back as empty text, so tests that expect a missing key use has instead.
    std::string value(const char *key) { return AnalysisTest::text(m_server->properties().value(key)); }
    bool has(const char *key) { return m_server->properties().contains(TkCore::String(key)); }

    TvTest::PeerProcess m_peer;
    // Never null, even before startPeer puts a server with the right probe port in its place.
    std::unique_ptr<FoxstreamAnalysisServer> m_server = std::make_unique<FoxstreamAnalysisServer>();
    int m_port = -1;
};

TEST_F(FoxstreamLoadTest, WithTheHttpInterface)
{
    ASSERT_TRUE(
        startPeer(true, {"--cameras", R"(<fox type="config" id="1"><camera camid="3" name="Gate &amp; Yard"/>)"
                                      R"(<camera camid="010" name="B"/><camera camid="0x0A" name="C"/></fox>)"}));
    TvTest::LogCapture log;
    ASSERT_TRUE(load());
    // The probe goes straight to the connector, past the device's query and its log line.
    EXPECT_FALSE(log.contains("Execute query"));
    // The password with '"', '&' and '<' reached the fake exactly in the form...
    EXPECT_EQ(m_peer.waitForLine("AUTHFORM "), "ok");
    EXPECT_EQ(m_peer.waitForLine("HTTP GET "), "/api/system_info.php?version&serial");
    // ...and in the TCP login, which the fake would otherwise refuse.
    const std::string login = m_peer.waitForLine("MSG ");
    // The password holds characters that XML reserves, so finding it as it stands would mean that
    // it was not escaped. Its quote would then have ended the attribute early.
    EXPECT_EQ(login.find(TvTest::Secrets::FoxstreamLoginPassword), std::string::npos);
    EXPECT_NE(login.find(R"(pass="l0g&amp;in&lt;&quot;fox")"), std::string::npos) << login;
    EXPECT_EQ(value("device.global.webinterface.available"), "true");
    EXPECT_EQ(value("device.global.product.brand"), "Foxstream");
    EXPECT_EQ(value("device.global.product.model"), "Foxbox 2");
    EXPECT_EQ(value("device.global.firmware.version"), "1.4");
    EXPECT_EQ(value("device.global.product.serialnumber"), "X1");
    EXPECT_EQ(value("device.channels.available"), "true");
    EXPECT_EQ(value("device.channels.count"), "3");
    // The list names the cameras "3", "010" and "0x0A". Ids are read as numbers with a C prefix,
    // so octal 010 becomes 8 and hexadecimal 0x0A becomes 10.
    const char *ids[] = {"3", "8", "10"};
    const char *names[] = {"Gate & Yard", "B", "C"};
    // Channels are numbered from 0 in the order of the camera list, and "&amp;" in a name is
    // decoded to "&".
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AnalysisTest::text(m_server->properties().value(TkCore::String::format("device.channels[%d].id", i))),
                  ids[i]);
        EXPECT_EQ(
            AnalysisTest::text(m_server->properties().value(TkCore::String::format("device.channels[%d].name", i))),
            names[i]);
        EXPECT_EQ(
            AnalysisTest::text(m_server->properties().value(TkCore::String::format("device.channels[%d].type", i))),
            "video");
    }
    EXPECT_EQ(value("device.events.groups.count"), "1");
    EXPECT_EQ(value("device.events.groups[0].id"), "FoxXml");
    EXPECT_EQ(value("device.events.groups[0].provider"), "foxstream");
    // The group carries the protocol's default port, although the device itself was reached on
    // m_port.
    EXPECT_EQ(value("device.events.groups[0].access.port"), "4000");
    EXPECT_EQ(value("device.events.groups[0].access.protocol"), "foxstream");
    // With an HTTP interface there is one group. The second, "HTTPService", is added when the
    // probe finds none.
    EXPECT_FALSE(has("device.events.groups[1].id"));
}

TEST_F(FoxstreamLoadTest, WithoutHttpInterfaceTheFoxVigiIdentity)
{
    // The probe meets a port where nothing listens. That does not fail the load, which goes on
    // with the TCP exchange.
    ASSERT_TRUE(startPeer(false));
    ASSERT_TRUE(load());
    // The key is left out rather than set to "false".
    EXPECT_FALSE(has("device.global.webinterface.available"));
    EXPECT_EQ(value("device.global.product.brand"), "Foxstream");
    EXPECT_EQ(value("device.global.product.model"), "FoxVigi");
    EXPECT_EQ(value("device.events.groups.count"), "2");
    EXPECT_EQ(value("device.events.groups[0].id"), "FoxXml");
    EXPECT_EQ(value("device.events.groups[1].id"), "HTTPService");
    EXPECT_EQ(value("device.events.groups[1].name"), "HTTP Service");
    EXPECT_EQ(value("device.events.groups[1].source"), "httpservice");
    EXPECT_EQ(value("device.channels.count"), "1");
}

// Any answer on the HTTP port counts as an HTTP interface, even a refused login.
TEST_F(FoxstreamLoadTest, SystemInfoNotFoundWritesNoIdentity)
{
    ASSERT_TRUE(startPeer(true, {"--auth-status", "404", "--system-info-status", "404"}));
    ASSERT_TRUE(load());
    EXPECT_EQ(value("device.global.webinterface.available"), "true");
    // The brand is missing as well, unlike when nothing answers the probe: the FoxVigi identity is
    // not used once an HTTP interface has been found.
    EXPECT_FALSE(has("device.global.product.brand"));
    EXPECT_FALSE(has("device.global.product.model"));
    EXPECT_EQ(value("device.events.groups.count"), "1");
}

TEST_F(FoxstreamLoadTest, SystemInfoNotJsonFailsBeforeTheTcpExchange)
{
    // The text stops after the colon, so it cannot be parsed. Unlike a 404, this ends the load.
    ASSERT_TRUE(startPeer(true, {"--system-info-body", R"({"FoxBox": )"}));
    EXPECT_FALSE(load());
    // The load has already returned, so half a second is enough to see that no protocol message
    // was sent.
    EXPECT_EQ(m_peer.waitForLine("MSG ", 500), "");
    // The default configuration stands in.
    EXPECT_EQ(value("device.events.groups[0].id"), "FoxXml");
    // Defaults that replace a failed load are not marked as loaded.
    EXPECT_FALSE(has("device.properties.loaded"));
}

TEST_F(FoxstreamLoadTest, LoginRefusedWarnsAndFails)
{
    ASSERT_TRUE(startPeer(false, {}, "operator", TvTest::Secrets::FoxstreamPassword));
    // Changed after startPeer, which had given the server the password that the fake expects.
    m_server->setAccessPassword(TvTest::Secrets::NeverSentPassword);
    TvTest::LogCapture log;
    EXPECT_FALSE(load());
    EXPECT_TRUE(log.contains("[FoxstreamAnalysisServer] Server has responded with an error (<fox type=\"error\""));
    // The default configuration has no channel count, so this shows that no camera list was taken.
    EXPECT_FALSE(has("device.channels.count"));
}

TEST_F(FoxstreamLoadTest, InformationWithoutFoxXmlGivesNoEventKeys)
{
    // The login and the camera list work as usual here. Just the information answer differs, as it
    // names no FoxXml module.
    ASSERT_TRUE(startPeer(false, {"--info", R"(<fox type="info" id="1"><module name="Other"/></fox>)"}));
    ASSERT_TRUE(load());
    EXPECT_EQ(value("device.channels.count"), "1");
    EXPECT_FALSE(has("device.events.available"));
    EXPECT_FALSE(has("device.events.groups.count"));
    // The FoxVigi model therefore needs the FoxXml module too, not just a missing HTTP interface.
    EXPECT_FALSE(has("device.global.product.model"));
}

// Caught: the answer was read with one short read, losing the cameras (and the
// event keys) that came in a later segment.
TEST_F(FoxstreamLoadTest, CameraListInTwoWritesKeepsEveryCamera)
{
    std::string cameras = R"(<fox type="config" id="1">)";
    // Ids run from 1 and channel indexes from 0, so the last camera, 40, is expected at index 39.
    for (int i = 1; i <= 40; ++i)
        cameras += "<camera camid=\"" + std::to_string(i) + "\" name=\"Camera " + std::to_string(i) + "\"/>";
    cameras += "</fox>";
    ASSERT_TRUE(startPeer(false, {"--cameras", cameras, "--split-config"}));
    ASSERT_TRUE(load());
    EXPECT_EQ(value("device.channels.count"), "40");
    EXPECT_EQ(value("device.channels[39].id"), "40");
    // The event group comes from the answer after the camera list, so it is right only if the list
    // was read to its very end first.
    EXPECT_EQ(value("device.events.groups[0].id"), "FoxXml");
}

TEST_F(FoxstreamLoadTest, EmptyCredentialsSentEmpty)
{
    ASSERT_TRUE(startPeer(true, {}, "", ""));
    ASSERT_TRUE(load());
    EXPECT_EQ(m_peer.waitForLine("AUTHFORM "), "ok");
    // The three messages come in this order: login, camera list, information. Empty credentials
    // keep their attributes, with nothing between the quotes.
    EXPECT_EQ(m_peer.waitForLine("MSG "), R"(<fox type="auth" user="" pass="" appli="fox" />)");
    EXPECT_EQ(m_peer.waitForLine("MSG "), R"(<fox type="config" id="1" />)");
    EXPECT_EQ(m_peer.waitForLine("MSG "), R"(<fox type="info" id="1" />)");
}

TEST_F(FoxstreamLoadTest, NothingListeningGivesFalseAndTheDefaults)
{
    // Built by hand because startPeer is not called: neither the probe's port nor the device's has
    // a listener.
    m_server = std::make_unique<FoxstreamAnalysisServer>(TvTest::freeTcpPort());
    m_server->setAccessHostname("127.0.0.1");
    m_server->setAccessPort(TvTest::freeTcpPort());
    EXPECT_FALSE(load());
    EXPECT_EQ(value("device.global.product.brand"), "Foxstream");
    // This is the port of the default configuration, not the one set on the device above.
    EXPECT_EQ(value("device.streaming.networkprotocols[0].port"), "4000");
}

// The web sign-in and the protocol's login carry the password in clear:
// nothing reaches either port before the operator allowed both, and each
// refused port is noted, so that one question can name both; once allowed,
// the loader signs in on both.
TEST_F(FoxstreamLoadTest, NothingReachesTheServerBeforeBothPortsAreAllowed)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    const TkCore::String host("127.0.0.1");
    // The last argument keeps startPeer from giving its usual allowances.
    ASSERT_TRUE(startPeer(true, {}, "operator", TvTest::Secrets::FoxstreamLoginPassword, false));
    const int web = m_server->httpPort();
    struct Case {
        const char *name;
        bool webAllowed;
        bool deviceAllowed;
    };
    // The three ways in which an allowance is missing, all of which must fail. The one with both
    // allowed follows after the loop.
    for (const Case &c : {Case{"neither", false, false}, Case{"the device port only", false, true},
                          Case{"the web port only", true, false}}) {
        SCOPED_TRACE(c.name);
        // Without this, the device port allowed in the second case would still be allowed in the
        // third.
        policy.clear();
        if (c.webAllowed)
            allow(web);
        if (c.deviceAllowed)
            allow(m_port);
        TvTest::LogCapture log;
        EXPECT_FALSE(load());
        // This holds for a port that is allowed as well: with the web port only, the web sign-in
        // is not tried either, so both ports are checked before the first connection.
        EXPECT_EQ(m_peer.waitForLine("CONNECT ", 500), "") << "nothing reached the server";
        // A refusal is noted for exactly the ports that were not allowed. With neither allowed,
        // both are noted in one load, so the check does not stop at the first.
        EXPECT_EQ(policy.lastRefusal(host, web), c.webAllowed ? Refusal::None : Refusal::PasswordInClear);
        EXPECT_EQ(policy.lastRefusal(host, m_port), c.deviceAllowed ? Refusal::None : Refusal::PasswordInClear);
        // Compares two truth values: the warning must be there when the web port is refused and
        // absent when it is allowed.
        EXPECT_EQ(log.contains("[FoxstreamAnalysisServer] Sending the password unencrypted to 127.0.0.1:" +
                               std::to_string(web) + " is not allowed"),
                  !c.webAllowed);
        EXPECT_FALSE(log.contains(TvTest::Secrets::FoxstreamLoginPassword));
        EXPECT_FALSE(has("device.channels.count"));
    }

    // The same server and fake are used again, so this also shows that earlier refusals do not
    // block a later load.
    allow(web);
    allow(m_port);
    ASSERT_TRUE(load());
    EXPECT_EQ(m_peer.waitForLine("AUTHFORM "), "ok");
    EXPECT_NE(m_peer.waitForLine("MSG ").find(R"(<fox type="auth")"), std::string::npos);
    EXPECT_EQ(value("device.channels.count"), "1");
}

// In a network namespace of the test's own, so nothing binds the host's port 80.
TEST_F(FoxstreamLoadTest, PortEightyOfTheProbeAndOfTheDevice)
{
    TV_REQUIRE_NET_NAMESPACE();
    std::string reason;
    // The lambda captures nothing, so both blocks build their own fake and server instead of using
    // the fixture's members.
    const bool ran = TvTest::runInNetNamespace(
        [] {
            {
                // The HTTP interface on its fixed port 80.
                TvTest::PeerProcess peer;
                ASSERT_TRUE(peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/foxstream_peer.py",
                                        "--http", "--http-port", "80"}));
                ASSERT_EQ(peer.waitForLine("HTTP "), "80");
                const int port = peer.waitForPort();
                ASSERT_GT(port, 0);
                // The loader's own port for the probe.
                FoxstreamAnalysisServer server;
                // A server made without an argument probes port 80, which is why the fake has to
                // serve that very port.
                ASSERT_EQ(server.httpPort(), 80);
                server.setAccessPort(port);
                allow(80);
                allow(port);
                server.setAccessUsername("operator");
                ASSERT_TRUE(server.loadProperties(
                    DevicePropertiesLoadOptions(DeviceProperties::AllSections, DevicePropertiesLoadOptions::FlagReload),
                    false));
                EXPECT_EQ(AnalysisTest::text(server.properties().value("device.global.firmware.version")), "1.4");
                EXPECT_EQ(peer.waitForLine("HTTP POST "), "/api/auth.php");
            }
            {
                // Caught: a device on port 80 was connected to the URL's unset port.
                TvTest::PeerProcess peer;
                // The first block's fake has gone out of scope by now, so port 80 can be bound
                // again, this time for the TCP protocol.
                ASSERT_TRUE(peer.start(
                    {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/foxstream_peer.py", "--port", "80"}));
                ASSERT_EQ(peer.waitForPort(), 80);
                // The probe is sent to a port where nothing listens. With the default of 80 it
                // would reach the fake's TCP protocol instead.
                FoxstreamAnalysisServer server(TvTest::freeTcpPort());
                server.setAccessPort(80);
                allow(server.httpPort());
                allow(80);
                server.setAccessUsername("operator");
                ASSERT_TRUE(server.loadProperties(
                    DevicePropertiesLoadOptions(DeviceProperties::AllSections, DevicePropertiesLoadOptions::FlagReload),
                    false));
                // FoxVigi is the identity for a device without an HTTP interface, so this value
                // shows that the TCP exchange on port 80 took place.
                EXPECT_EQ(AnalysisTest::text(server.properties().value("device.global.product.model")), "FoxVigi");
            }
        },
        &reason);
    ASSERT_TRUE(ran) << reason;
}

} // namespace
