// The SafeZone analysis server: its fixed answers, its stream URLs, its loader
// against the fake server (tests/peers/safezone_peer.py) through the device's
// queries, and the metadata stream read by the HTTP access module.
#include "support/acquisition/LivePeers.h"

#include "acquisition/ModuleHttpConnector.h"
#include "devices/io/SafeZoneAnalysisServer.h"
#include "devices/io/SafeZoneEventParser.h"
#include "media/access/LibCURLModule.h"
#include "support/FakeHttpConnector.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "toolkit/system/HttpConnector.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

TEST(SafeZoneServer, FixedAnswers)
{
    SafeZoneAnalysisServer server;
    EXPECT_STREQ(server.brandName(), "SafeZone");
    EXPECT_EQ(server.accessPort(), 5000);
    EXPECT_TRUE(server.hasAccessSettings());
    EXPECT_TRUE(server.hasVideo());
    EXPECT_TRUE(server.hasStreamSelector(nullptr, Device::StreamSelectorChannels));
    server.setProperty("device.streaming.networkprotocols.count", "1");
    server.setProperty("device.streaming.networkprotocols[0].name", "rtsp");
    for (int protocol = 0; protocol <= 7; ++protocol)
        EXPECT_EQ(server.supportsStreamingProtocol(protocol),
                  protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https)
            << protocol;
    EXPECT_EQ(server.preferredStreamingProtocol(), IAccessProtocol::Http);
    std::unique_ptr<DeviceContext> context(server.createContext());
    EXPECT_TRUE(context);
    std::unique_ptr<Device> copy(server.clone());
    server.setAccessPort(5100);
    EXPECT_EQ(copy->accessPort(), 5000);
    EXPECT_STREQ(copy->brandName(), "SafeZone");
}

TEST(SafeZoneServer, DefaultConfigurationWhenNotAsked)
{
    SafeZoneAnalysisServer server;
    ASSERT_TRUE(server.loadPropertySections(DeviceProperties::AllSections));
    const DeviceProperties p = server.properties();
    EXPECT_EQ(AnalysisTest::text(p.value("device.global.product.brand")), "SafeZone");
    EXPECT_EQ(AnalysisTest::text(p.value("device.streaming.networkprotocols[0].name")), "http");
    EXPECT_EQ(AnalysisTest::text(p.value("device.events.groups[0].id")), "SafeZoneMetadata");
    EXPECT_EQ(AnalysisTest::text(p.value("device.events.groups[0].name")), "Safe-Zone Metadata");
    EXPECT_EQ(AnalysisTest::text(p.value("device.events.groups[0].items[2].type")), "areacrossing");
    EXPECT_EQ(server.streamingProtocolCount(), 1);
}

TEST(SafeZoneServer, StreamUrls)
{
    SafeZoneAnalysisServer server;
    struct {
        const char *name;
        const char *type;
        const char *channel;
        const char *expected;
    } const cases[] = {
        {"EventOfChannel7", "event", "7", "http://127.0.0.1:5000/getMetadataStream?analyticsId=7"},
        {"EventWithoutChannel", "event", nullptr, "http://127.0.0.1:5000/getMetadataStream"},
        {"VideoIsTheBaseUrl", "video", "7", "http://127.0.0.1:5000"},
        {"AudioIsTheBaseUrl", "audio", "7", "http://127.0.0.1:5000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceContext context;
        context.setType(c.type);
        if (c.channel)
            context.channelIds().append(TkCore::String(c.channel));
        const TkCore::StreamUrl url = server.streamUrl(&context);
        EXPECT_EQ(AnalysisTest::text(url.toString(TkCore::Url::WithoutUserInfo | TkCore::Url::NoEmptyPathSlash)),
                  c.expected);
        EXPECT_EQ(url.flags(), 0);
    }
    EXPECT_TRUE(server.streamUrl(nullptr).host().isEmpty());
}

// The program's HTTP connector as the default one, restored afterwards.
class SafeZoneLoadTest : public AnalysisTest::ConnectorTest
{
protected:
    bool startPeer(const std::vector<std::string> &options = {})
    {
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/safezone_peer.py"};
        argv.insert(argv.end(), options.begin(), options.end());
        if (!m_peer.start(argv))
            return false;
        m_port = m_peer.waitForPort();
        m_server.setAccessHostname("127.0.0.1");
        m_server.setAccessPort(m_port);
        return m_port > 0;
    }
    bool load()
    {
        return m_server.loadProperties(
            DevicePropertiesLoadOptions(DeviceProperties::AllSections, DevicePropertiesLoadOptions::FlagReload), false);
    }
    std::string value(const std::string &key) { return AnalysisTest::text(m_server.properties().value(key.c_str())); }
    bool has(const char *key) { return m_server.properties().contains(TkCore::String(key)); }
    std::vector<std::pair<std::string, std::string>> channels()
    {
        std::vector<std::pair<std::string, std::string>> result;
        const int count = std::stoi("0" + value("device.channels.count"));
        for (int i = 0; i < count; ++i) {
            const std::string at = "device.channels[" + std::to_string(i) + "].";
            EXPECT_EQ(value(at + "type"), "video");
            result.emplace_back(value(at + "id"), value(at + "name"));
        }
        return result;
    }

    TvTest::PeerProcess m_peer;
    SafeZoneAnalysisServer m_server;
    int m_port = -1;
};

TEST_F(SafeZoneLoadTest, IdentityChannelsAndEvents)
{
    ASSERT_TRUE(startPeer());
    TvTest::LogCapture log;
    ASSERT_TRUE(load());
    // Through the device's own queries.
    EXPECT_TRUE(log.contains("[Device::SafeZone] Execute query: http://127.0.0.1:" + std::to_string(m_port) +
                             "/getAnalyticsVersion?engine=SafeZoneEdge"));
    EXPECT_EQ(m_peer.waitForLine("REQ "), "GET /getAnalyticsVersion?engine=SafeZoneEdge");
    EXPECT_EQ(m_peer.waitForLine("REQ "), "GET /getListVideoStreamsProperties?engine=SafeZoneEdge");
    const std::string port = std::to_string(m_port);
    EXPECT_EQ(value("device.global.webinterface.available"), "true");
    EXPECT_EQ(value("device.global.product.brand"), "Digital Barriers");
    EXPECT_EQ(value("device.global.product.model"), "SafeZone");
    // Found at any depth of the version answer.
    EXPECT_EQ(value("device.global.firmware.version"), "4.2.1");
    EXPECT_EQ(value("device.global.webinterface.port"), port);
    EXPECT_EQ(value("device.streaming.networkprotocols.count"), "2");
    EXPECT_EQ(value("device.streaming.networkprotocols[0].name"), "http");
    EXPECT_EQ(value("device.streaming.networkprotocols[0].port"), port);
    EXPECT_EQ(value("device.streaming.networkprotocols[1].name"), "https");
    EXPECT_EQ(value("device.streaming.networkprotocols[1].port"), port);
    EXPECT_EQ(channels(), (std::vector<std::pair<std::string, std::string>>{{"3", "Gate"}, {"7", "Car park"}}));
    EXPECT_EQ(value("device.events.count"), "3");
    EXPECT_EQ(value("device.events[1].type"), "linecrossing");
    EXPECT_EQ(value("device.events.groups.count"), "1");
    EXPECT_EQ(value("device.events.groups[0].id"), "SafeZone");
    EXPECT_EQ(value("device.events.groups[0].provider"), "safezone");
    EXPECT_EQ(value("device.events.groups[0].items.count"), "3");
}

TEST_F(SafeZoneLoadTest, AnswerVariants)
{
    using Channels = std::vector<std::pair<std::string, std::string>>;
    struct {
        const char *name;
        std::vector<std::string> options;
        bool loads;
        Channels channels;
        const char *firmware; // null: absent
    } const cases[] = {
        {"IdsInByteOrder",
         {"--streams-body", R"({"status": "OK", "list": [{"analyticsId": "b", "name": "B"},)"
                            R"( {"analyticsId": "a", "name": "A"}, {"analyticsId": "10", "name": "Ten"}]})"},
         true,
         {{"10", "Ten"}, {"a", "A"}, {"b", "B"}},
         "4.2.1"},
        {"OneChannelPerIdNamedAfterTheLater",
         {"--streams-body", R"({"status": "OK", "list": [{"analyticsId": "1", "name": "Old"},)"
                            R"( {"analyticsId": "1", "name": "New"}]})"},
         true,
         {{"1", "New"}},
         "4.2.1"},
        {"OkWithoutStreams", {"--streams-body", R"({"status": "OK"})"}, true, {}, "4.2.1"},
        {"LowerCaseStatusFails", {"--streams-body", R"({"status": "ok"})"}, false, {}, nullptr},
        {"StreamListNotJsonFails", {"--streams-body", R"({"status": "OK", "list": [)"}, false, {}, nullptr},
        {"StreamListNotFoundFails", {"--streams-status", "500"}, false, {}, nullptr},
        {"VersionNotJsonStillLoads", {"--version-body", "4.2"}, true, {{"3", "Gate"}, {"7", "Car park"}}, nullptr},
        {"VersionTopLevel",
         {"--version-body", R"({"version": "5.0"})"},
         true,
         {{"3", "Gate"}, {"7", "Car park"}},
         "5.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_peer.stop();
        ASSERT_TRUE(startPeer(c.options));
        TvTest::LogCapture log;
        SafeZoneAnalysisServer fresh;
        fresh.setAccessHostname("127.0.0.1");
        fresh.setAccessPort(m_port);
        const bool loaded = fresh.loadProperties(
            DevicePropertiesLoadOptions(DeviceProperties::AllSections, DevicePropertiesLoadOptions::FlagReload), false);
        EXPECT_EQ(loaded, c.loads);
        if (!c.loads) {
            // The default configuration stands in.
            EXPECT_EQ(AnalysisTest::text(fresh.properties().value("device.events.groups[0].id")), "SafeZoneMetadata");
            continue;
        }
        const DeviceProperties p = fresh.properties();
        Channels found;
        const int count = p.getInt("device.channels.count", -1);
        for (int i = 0; i < count; ++i)
            found.emplace_back(AnalysisTest::text(p.value(TkCore::String::format("device.channels[%d].id", i))),
                               AnalysisTest::text(p.value(TkCore::String::format("device.channels[%d].name", i))));
        EXPECT_EQ(found, c.channels);
        EXPECT_EQ(AnalysisTest::text(p.value("device.channels.available")), c.channels.empty() ? "false" : "true");
        EXPECT_EQ(AnalysisTest::text(p.value("device.events.groups[0].id")), "SafeZone");
        EXPECT_EQ(p.contains(TkCore::String("device.global.firmware.version")), c.firmware != nullptr);
        if (c.firmware) {
            EXPECT_EQ(AnalysisTest::text(p.value("device.global.firmware.version")), c.firmware);
        }
    }
}

TEST_F(SafeZoneLoadTest, BadStatusWarns)
{
    ASSERT_TRUE(startPeer({"--streams-body", R"({"status": "ok"})"}));
    TvTest::LogCapture log;
    EXPECT_FALSE(load());
    EXPECT_TRUE(log.contains("[JSONGetListVideoStreamsPropertiesHandler] Bad status received (ok)"));
}

TEST_F(SafeZoneLoadTest, VersionRefusedFailsAtOnce)
{
    ASSERT_TRUE(startPeer({"--version-status", "404"}));
    EXPECT_FALSE(load());
    EXPECT_EQ(m_peer.waitForLine("REQ "), "GET /getAnalyticsVersion?engine=SafeZoneEdge");
    EXPECT_EQ(m_peer.waitForLine("REQ ", 500), "");
    EXPECT_FALSE(has("device.global.product.model"));
}

TEST_F(SafeZoneLoadTest, NothingAnswersFails)
{
    m_server.setAccessHostname("127.0.0.1");
    m_server.setAccessPort(TvTest::freeTcpPort());
    EXPECT_FALSE(load());
}

// Answers recorded in the device's offline cache: no server on port 80 needed.
TEST_F(SafeZoneLoadTest, PortEightyWritesMinusOneAsItsPorts)
{
    TvTest::TempDir dir;
    dir.write("cache/cache_index.txt", "cache.entries.count=2\n"
                                       "cache.entries[0].url=/getAnalyticsVersion?engine=SafeZoneEdge\n"
                                       "cache.entries[0].file=version.json\n"
                                       "cache.entries[1].url=/getListVideoStreamsProperties?engine=SafeZoneEdge\n"
                                       "cache.entries[1].file=streams.json\n");
    dir.write("cache/version.json", R"({"version": "4.0"})");
    dir.write("cache/streams.json", R"({"status": "OK", "s": [{"analyticsId": "1", "name": "One"}]})");
    m_server.setAccessPort(80);
    m_server.setCacheDirectory((dir.path() + "/cache").c_str());
    ASSERT_TRUE(load());
    EXPECT_EQ(value("device.global.webinterface.port"), "-1");
    EXPECT_EQ(value("device.streaming.networkprotocols[0].port"), "-1");
    EXPECT_EQ(value("device.streaming.networkprotocols[1].port"), "-1");
    EXPECT_EQ(value("device.global.firmware.version"), "4.0");
    EXPECT_EQ(value("device.channels[0].name"), "One");
}

// Collects the body of one access.
class MetadataCollector : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *, int32_t, int32_t) override { return true; }
    void onError(const ModuleError &) override {}
    bool onAccessData(IAccessModuleContext *, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *) override
    {
        if (flags && *flags != 0)
            return true;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_body.append(reinterpret_cast<const char *>(data), length);
        return true;
    }
    std::string body()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_body;
    }

private:
    std::mutex m_mutex;
    std::string m_body;
};

TEST_F(SafeZoneLoadTest, MetadataStreamThroughTheHttpAccessToEvents)
{
    ASSERT_TRUE(startPeer({"--documents", "3"}));
    DeviceContext context;
    context.setType("event");
    context.setIncludeEvents(true);
    context.setEventGroupId("SafeZone");
    context.channelIds().append(TkCore::String("7"));
    const TkCore::StreamUrl url = m_server.streamUrl(&context);

    LibCURLModule module(nullptr);
    ASSERT_TRUE(module.initialize());
    MetadataCollector collector;
    {
        std::unique_ptr<IAccessModuleContext> access(module.createContext(0));
        access->setHandler(&collector);
        int32_t flags = 0;
        access->start(url, &flags);
    }
    module.dispose();
    EXPECT_EQ(m_peer.waitForLine("REQ "), "GET /getMetadataStream?analyticsId=7");

    // One document per call, cut where the next one begins.
    const std::string body = collector.body();
    std::unique_ptr<IDeviceEventStreamHandler> handler(m_server.createEventStreamHandler(&context));
    ASSERT_TRUE(handler);
    size_t at = body.find("<NODE");
    int documents = 0;
    while (at != std::string::npos) {
        const size_t next = body.find("<NODE", at + 1);
        const std::string document = body.substr(at, next == std::string::npos ? std::string::npos : next - at);
        EXPECT_EQ(handler->processEventStream(TkCore::String(document.c_str()), "XML"), 1);
        ++documents;
        at = next;
    }
    EXPECT_EQ(documents, 3);
    ASSERT_EQ(handler->events()->size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        const DeviceEvent *event = (*handler->events())[i];
        EXPECT_EQ(event->provider(), DeviceEventProvider::SafeZone);
        EXPECT_EQ(event->type(), DeviceEventType::Intrusion);
        EXPECT_EQ(event->objectId(), int(i + 1));
        EXPECT_EQ(AnalysisTest::text(event->itemId()), "zone" + std::to_string(i + 1));
        EXPECT_EQ(AnalysisTest::text(event->recognizedObject().id()), std::to_string(i + 1));
    }
}

} // namespace
