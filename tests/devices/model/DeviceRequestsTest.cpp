#include "RecordingHttpConnector.h"
#include "TestDevices.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include "support/TestText.h"

using namespace TkDevice;
using TvTest::RecordingHttpConnector;
using TvTest::TestCamera;

namespace
{

using TvTest::str;

TkCore::Url target(const char *pathAndQuery)
{
    TkCore::Url url;
    url.setScheme("http");
    url.setHost("ignored");
    url.setUserName("user");
    url.setPassword(TvTest::Secrets::AsciiPassword);
    url.setPathAndQuery(pathAndQuery);
    return url;
}

} // namespace

TEST(DeviceRequestsTest, PrimaryRefusedThenLoopbackIsRememberedAndLogged)
{
    RecordingHttpConnector connector;
    connector.answer("127.0.0.2", 8081, 200, "ok");
    TestCamera device;
    device.setAccessHostname("127.0.0.1");
    device.setAccessPort(80);
    device.setAccessHostnameLoopback("127.0.0.2");
    device.setAccessPortLoopback(8081);

    TvTest::LogCapture log;
    EXPECT_EQ(device.executeUrl(target("/axis-cgi/param.cgi?action=list")), 200);
    EXPECT_EQ(device.lastAccessAddress(), 2);
    auto calls = connector.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].host, "127.0.0.1");
    EXPECT_EQ(calls[0].port, 80); // the port is always named
    EXPECT_EQ(calls[1].host, "127.0.0.2");
    EXPECT_EQ(calls[1].port, 8081);
    EXPECT_EQ(calls[1].url, std::string("http://user:") + TvTest::Secrets::AsciiPassword +
                                "@127.0.0.2:8081/axis-cgi/param.cgi?action=list");
    EXPECT_TRUE(log.contains(
        "[Device::TestCam] Execute query: http://user:********@127.0.0.1:80/axis-cgi/param.cgi?action=list"));
    EXPECT_FALSE(log.contains(TvTest::Secrets::AsciiPassword));

    // The loopback address is tried first from now on.
    connector.clearCalls();
    EXPECT_EQ(device.executeUrl(target("/x")), 200);
    calls = connector.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].host, "127.0.0.2");

    // With the loopback host cleared only the primary address is tried, once.
    device.setAccessHostnameLoopback("");
    connector.clearCalls();
    EXPECT_EQ(device.executeUrl(target("/x")), -1);
    calls = connector.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].host, "127.0.0.1");
    EXPECT_EQ(device.lastAccessAddress(), 2);
}

TEST(DeviceRequestsTest, PrimaryOnlyAndExpectations)
{
    RecordingHttpConnector connector;
    TestCamera device;
    device.setAccessPort(8080);
    EXPECT_EQ(device.executeUrl(target("/a")), -1);
    EXPECT_EQ(connector.calls().size(), 1u);
    EXPECT_EQ(device.lastAccessAddress(), 0);
    EXPECT_EQ(connector.calls()[0].timeoutMs, 10000); // a timeout of 0 becomes 10 s

    connector.answer("127.0.0.1", 8080, 204);
    EXPECT_FALSE(device.executeUrlExpect(target("/a"), 200));
    EXPECT_TRUE(device.executeUrlExpect(target("/a"), 204));
    EXPECT_EQ(device.lastAccessAddress(), 1);

    connector.answer("127.0.0.1", 8080, 200, "hello");
    char *body = nullptr;
    EXPECT_TRUE(device.executeUrlTextExpect(target("/t"), &body, 200));
    ASSERT_NE(body, nullptr);
    EXPECT_STREQ(body, "hello");
    std::free(body);
}

TEST(DeviceRequestsTest, NoConnectorInstalled)
{
    TkCore::IHttpConnector *previous = TkCore::IHttpConnector::defaultConnector();
    TkCore::IHttpConnector::setDefaultConnector(nullptr);
    TestCamera device;
    device.setAccessHostnameLoopback("127.0.0.3");
    device.setAccessPortLoopback(81);
    EXPECT_EQ(device.executeUrl(target("/a")), -1);
    EXPECT_EQ(device.lastAccessAddress(), 0);
    TkCore::IHttpConnector::setDefaultConnector(previous);
}

TEST(DeviceRequestsTest, AddressBuilders)
{
    TestCamera device;
    device.setAccessHostname("cam");
    device.setAccessUsername("u");
    device.setAccessPassword("p");
    EXPECT_EQ(device.url(nullptr).port(), -1);
    EXPECT_EQ(str(device.url(nullptr).toString()), "http://u:p@cam/");
    EXPECT_EQ(str(device.urlText()), "cam");
    device.setAccessProtocol(-1);
    device.setAccessPort(8080);
    EXPECT_EQ(str(device.url(nullptr).scheme()), "http");
    EXPECT_EQ(str(device.urlText()), "cam:8080");
    EXPECT_EQ(str(device.webInterfaceUrl().toString()), "http://cam:8080/");

    device.setAccessHostnameLoopback("10.0.0.9");
    device.setAccessPortLoopback(8443);
    device.setAccessProtocolLoopback(2);
    DeviceContext loop;
    loop.setUseLoopback(true);
    EXPECT_EQ(str(device.url(&loop).toString()), "https://u:p@10.0.0.9:8443/");

    struct {
        int port;
        int expected;
    } const ports[] = {{554, -1}, {-1, -1}, {8554, 8554}};
    for (const auto &c : ports) {
        DeviceContext context;
        context.setAccessProtocolName("rtsp");
        context.setAccessPort(c.port);
        const TkCore::StreamUrl stream = device.baseStreamUrl(&context);
        EXPECT_EQ(str(stream.scheme()), "rtsp");
        EXPECT_EQ(str(stream.host()), "cam");
        EXPECT_EQ(stream.port(), c.expected) << c.port;
        EXPECT_EQ(str(stream.password()), "p");
    }
    DeviceContext plain;
    EXPECT_EQ(device.baseStreamUrl(&plain).port(), 8080);

    device.setProperty("device.channels.count", "2");
    device.setProperty("device.channels[1].id", "2");
    device.setProperty("device.channels[1].type", "video");
    device.setProperty("device.overview.url", "/snap.jpg");
    device.setProperty("device.overview.channels[1].url", "/snap.jpg?ch=2");
    EXPECT_EQ(str(device.overviewUrl(nullptr).toString()), "http://u:p@cam:8080/snap.jpg");
    DeviceContext second;
    second.setChannelId("2");
    EXPECT_EQ(str(device.overviewUrl(&second).toString()), "http://u:p@cam:8080/snap.jpg?ch=2");
    DeviceContext unknown;
    unknown.setChannelId("9");
    EXPECT_EQ(str(device.overviewUrl(&unknown).toString()), "http://u:p@cam:8080/snap.jpg");
}

TEST(DeviceRequestsTest, ResolutionSizeTexts)
{
    const char *times = "\xC3\x97";
    struct {
        const char *name;
        std::string size;
    } const cases[] = {
        {"QXGA", std::string("2048") + times + "1536"},
        {"UXGA+", std::string("1600") + times + "1200"},
        {"SXGA+", std::string("1400") + times + "1050"},
        {"SXGA", std::string("1280") + times + "1024"},
        {"XGA+", std::string("1152") + times + "864"},
        {"XGA", std::string("1024") + times + "768"},
        {"SVGA", std::string("800") + times + "600"},
        {"VGA", std::string("640") + times + "480"},
        {"QVGA", std::string("320") + times + "240"},
        {"D1", "720x576"},
        {"4CIF", "704x576"},
        {"2CIF", "704x288"},
        {"DCIF", "528x384"},
        {"CIF", "352x288"},
        {"QCIF", "176x144"},
        {"WQXGA", "WQXGA"},
        {"vga", "vga"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(str(Device::resolutionSizeText(c.name)), c.size) << c.name;
}

class AnswerCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(mkdir(m_cache.c_str(), 0700), 0); }
    // A file of the cache folder.
    void write(const std::string &name, const std::string &content)
    {
        std::ofstream(m_cache + "/" + name, std::ios::binary) << content;
    }
    TvTest::TempDir m_dir;
    const std::string m_cache = m_dir.path() + "/cache";
};

TEST_F(AnswerCacheTest, RecordedAnswersBeforeTheNetwork)
{
    write("cache_index.txt", "cache.entries.count=5\n"
                             "cache.entries[0].url=/missing\n"
                             "cache.entries[0].statuscode=404\n"
                             "cache.entries[1].url=/text?a=1\n"
                             "cache.entries[1].file=body.txt\n"
                             "cache.entries[1].contenttype=text/plain\n"
                             "cache.entries[2].url=/bin\n"
                             "cache.entries[2].file=body.bin\n"
                             "cache.entries[2].binary=true\n"
                             "cache.entries[3].url=/gone\n"
                             "cache.entries[3].file=nothere.txt\n"
                             "cache.entries[4].url=/escape\n"
                             "cache.entries[4].file=../secret.txt\n");
    write("body.txt", "abc");
    write("body.bin", std::string("\x01\x02", 2));
    m_dir.write("secret.txt", "outside");

    RecordingHttpConnector connector;
    connector.answer("127.0.0.1", 80, 200, "network");
    TestCamera device;
    device.setCacheDirectory(m_cache.c_str());

    struct {
        const char *path;
        int status;
        std::string body;
        const char *contentType;
        bool network;
    } const cases[] = {
        {"/missing", 404, "", nullptr, false},
        {"/text?a=1", 200, std::string("abc", 4), "text/plain", false},
        {"/bin", 200, std::string("\x01\x02", 2), nullptr, false},
        {"/gone", 200, "network", nullptr, true},
        {"/escape", 200, "network", nullptr, true},
        {"/other", 200, "network", nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        connector.clearCalls();
        TkCore::HttpResponse response;
        EXPECT_EQ(device.executeUrlResponse(target(c.path), &response), c.status);
        EXPECT_EQ(
            std::string(response.body().constCharData() ? response.body().constCharData() : "", response.body().size()),
            c.body);
        EXPECT_EQ(connector.calls().size(), c.network ? 1u : 0u);
        if (c.contentType) {
            EXPECT_EQ(str(response.headers().value("content-type")), c.contentType);
        }
    }
    EXPECT_EQ(device.answerFromCache(nullptr, nullptr), -1);
    TkCore::HttpRequest request(target("/text?a=1"));
    EXPECT_EQ(device.answerFromCache(&request, nullptr), 200);
}

TEST_F(AnswerCacheTest, MissingOrEmptyIndexGoesToTheNetwork)
{
    RecordingHttpConnector connector;
    connector.answer("127.0.0.1", 80, 201);
    TestCamera device;
    device.setCacheDirectory(m_cache.c_str());
    EXPECT_EQ(device.executeUrl(target("/a")), 201);
    write("cache_index.txt", "");
    EXPECT_EQ(device.executeUrl(target("/a")), 201);
    write("cache_index.txt", "cache.entries.count=zero\ncache.entries[0].url=/a\ncache.entries[0].statuscode=500\n");
    EXPECT_EQ(device.executeUrl(target("/a")), 201);
    EXPECT_EQ(connector.calls().size(), 3u);
}
