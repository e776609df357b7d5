// The generic stream and the stream capture: capability answers, default
// configuration, the stream URL of each context, and both played end to end
// through an acquisition thread (RTSP peer, ffmpeg MJPEG server).
#include "devices/io/GenericStream.h"
#include "devices/io/OurOrganizationStreamCapture.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "support/FakeHttpConnector.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TestText.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{

using TkDevice::DeviceContext;
using TkDevice::GenericStream;
using TkDevice::OurOrganizationStreamCapture;

// Protocol, port and path belong to the context here, while the host is set on the device; the URL
// tests join the two. A port of -1 stands for none, as in the row of the local file.
DeviceContext streamContext(const char *type, int protocol, int port, const char *requestUri)
{
    DeviceContext context;
    context.setType(type);
    context.setAccessProtocol(protocol);
    context.setAccessPort(port);
    // As the forms store it.
    context.setRequestUri(TkCore::String(requestUri, TkCore::String::EncodingUtf8));
    return context;
}

// An empty URL writes a null text.
std::string urlText(const TkCore::Url &url)
{
    // A null text is turned into an empty one by hand, since str tells the two apart and the
    // tables write "no URL" simply as "".
    const TkCore::String text = url.toString();
    return text.isNull() ? std::string() : TvTest::str(text);
}

// One context and the URL it must give. An empty expected text means that the device has no stream
// for that context.
struct UrlCase {
    const char *what;
    bool capture;
    const char *type;
    int protocol;
    int port;
    const char *requestUri;
    const char *expected;
};

TEST(GenericStreamUrl, FollowsTheContextOfAVideoStreamOnly)
{
    // A port is left out when it is the protocol's default, 554 for RTSP and 443 for HTTPS. Blanks
    // become %20 in path and query, but a text that is already escaped is not escaped again, so
    // %20 does not turn into %2520. The bytes of the accented letter pass unchanged. The capture
    // takes protocol and port from the context but its path is always /stream.
    const UrlCase cases[] = {
        {"rtsp default port left out", false, "video", IAccessProtocol::Rtsp, 554, "/live/ch0",
         "rtsp://camhost/live/ch0"},
        {"other port kept", false, "video", IAccessProtocol::Rtsp, 8554, "/h264", "rtsp://camhost:8554/h264"},
        {"http with query", false, "video", IAccessProtocol::Http, 8080, "/cgi/video?res=1",
         "http://camhost:8080/cgi/video?res=1"},
        // Blanks that older versions stored as typed go escaped, as they are stored now.
        {"blanks over http", false, "video", IAccessProtocol::Http, 8080, "/cam one/video.mjpg?y=a b",
         "http://camhost:8080/cam%20one/video.mjpg?y=a%20b"},
        {"a blank over https", false, "video", IAccessProtocol::Https, 443, "/cam one", "https://camhost/cam%20one"},
        {"a blank over rtsp", false, "video", IAccessProtocol::Rtsp, 554, "/cam\xc3\xa9ra one",
         "rtsp://camhost/cam\xc3\xa9ra%20one"},
        {"escapes kept", false, "video", IAccessProtocol::Rtsp, 554, "/cam%20one%3F?x=a%20b%26",
         "rtsp://camhost/cam%20one%3F?x=a%20b%26"},
        {"a local file's blanks kept", false, "video", IAccessProtocol::File, -1, "/clips/my clips/a b.avi",
         "file://camhost/clips/my clips/a b.avi"},
        {"audio", false, "audio", IAccessProtocol::Rtsp, 554, "/live/ch0", ""},
        {"event", false, "event", IAccessProtocol::Rtsp, 554, "/live/ch0", ""},
        {"capture ignores the request path", true, "video", IAccessProtocol::Http, 8080, "/other",
         "http://camhost:8080/stream"},
        {"capture over https", true, "video", IAccessProtocol::Https, 443, "", "https://camhost/stream"},
        {"capture audio", true, "audio", IAccessProtocol::Http, 8080, "/stream", ""},
        {"capture event", true, "event", IAccessProtocol::Http, 8080, "/stream", ""},
    };
    for (const UrlCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TkDevice::Device> device;
        if (c.capture)
            device = std::make_unique<OurOrganizationStreamCapture>();
        else
            device = std::make_unique<GenericStream>();
        device->setAccessHostname("camhost");
        const DeviceContext context = streamContext(c.type, c.protocol, c.port, c.requestUri);
        const TkCore::StreamUrl url = device->streamUrl(&context);
        EXPECT_EQ(urlText(url), c.expected);
        EXPECT_EQ(url.flags(), 0);
        // Asked only where the generic stream gives a URL: the capture's path is not taken from
        // the context, and an empty URL has no path to look at.
        if (!c.capture && *c.expected) {
            EXPECT_EQ(url.path().encoding(), TkCore::String::EncodingUtf8);
        }
    }
}

TEST(GenericStreamUrl, WithoutAContextBothAreEmpty)
{
    // A missing context must give an empty URL from both classes and not fall back to the device's
    // own address.
    GenericStream stream;
    OurOrganizationStreamCapture capture;
    EXPECT_EQ(urlText(stream.streamUrl(nullptr)), "");
    EXPECT_EQ(urlText(capture.streamUrl(nullptr)), "");
}

TEST(GenericStreamUrl, ContextWithoutProtocolTakesTheDeviceAddressAndCredentials)
{
    GenericStream stream;
    stream.setAccessHostname("camhost");
    stream.setAccessPort(8081);
    stream.setAccessUsername("viewer");
    // No protocol is set on this context, so scheme, host, port and user all come from the device
    // and only the path from the context. Without a password the URL carries the user name alone,
    // with no colon.
    DeviceContext context;
    context.setRequestUri("/mjpg/video.mjpg");
    const TkCore::StreamUrl url = stream.streamUrl(&context);
    EXPECT_EQ(urlText(url), "http://viewer@camhost:8081/mjpg/video.mjpg");
}

TEST(GenericStreamDevice, HasNoBrandAndLoadsItsDefaultKeysOnly)
{
    GenericStream stream;
    // The two answers differ on purpose of the check: the brand name is a null pointer, while the
    // brand is a text that is empty but not null. Callers have to handle both forms.
    EXPECT_EQ(stream.brandName(), nullptr);
    EXPECT_TRUE(stream.brand().isEmpty());
    EXPECT_FALSE(stream.brand().isNull());
    EXPECT_TRUE(stream.hasAccessOption(0));
    EXPECT_FALSE(stream.hasAccessOption(1));
    EXPECT_FALSE(stream.hasVideoCapability(nullptr, TkDevice::Device::VideoCapabilityResolution));
    EXPECT_EQ(stream.deviceProtocol(), nullptr);

    // The device model's load takes the default text, as nothing can be asked.
    ASSERT_TRUE(stream.loadProperties(TkDevice::DevicePropertiesLoadOptions(-1, 0), false));
    EXPECT_TRUE(stream.properties().contains("device.global.product.brand"));

    TkDevice::DeviceProperties properties;
    // Loaded into a separate object and compared as a whole map, so an additional default key
    // fails the test too.
    ASSERT_TRUE(stream.loadDefaultConfiguration(-1, &properties));
    std::map<std::string, std::string> keys;
    for (const auto &entry : properties)
        keys[entry.first.c_str()] = entry.second.c_str();
    const std::map<std::string, std::string> expected = {{"device.global.product.brand", ""},
                                                         {"device.global.webinterface.available", "false"}};
    EXPECT_EQ(keys, expected);
}

TEST(GenericStreamDevice, StreamCaptureLoadsNothing)
{
    OurOrganizationStreamCapture capture;
    TkDevice::DeviceProperties properties;
    // True means that loading went well, not that it found something: the capture has no default
    // keys and the properties stay empty.
    ASSERT_TRUE(capture.loadDefaultConfiguration(-1, &properties));
    EXPECT_EQ(properties.size(), 0u);
    EXPECT_EQ(capture.deviceProtocol(), nullptr);
}

TEST(GenericStreamDevice, QueryLogLineOfANullBrandNameIsEmpty)
{
    TvTest::FakeHttpConnector connector;
    connector.reply(200, 200, "ok");
    // Declared after the connector and therefore destroyed before it, so the guard never refers to
    // a connector that is gone.
    TvTest::DefaultConnectorGuard guard(&connector);
    TvTest::LogCapture log;
    GenericStream stream;
    TkCore::HttpRequest request;
    request.setUrl(stream.url(nullptr));
    TkCore::HttpResponse response;
    EXPECT_EQ(stream.executeQuery(&request, &response), 200);
    // The brand name goes between "::" and "]" in the log line. A null one must leave that place
    // empty, since treating it as a C string would be undefined.
    EXPECT_TRUE(log.contains("[Device::] Execute query: http://127.0.0.1"));
}

TEST(GenericStreamDevice, CloneIsIndependentOfItsSource)
{
    GenericStream stream;
    stream.setAccessHostname("first");
    std::unique_ptr<TkDevice::Device> copy(stream.clone());
    // Changing the source after cloning shows that the copy has a host name of its own.
    stream.setAccessHostname("second");
    ASSERT_TRUE(dynamic_cast<GenericStream *>(copy.get()));
    EXPECT_EQ(copy->accessHostname(), TkCore::String("first"));
}

// End to end: the acquisition thread asks the device for its stream URL.
class GenericStreamPlay : public ::testing::Test
{
protected:
    // The reason is filled in on failure and shown with the message. A failed ASSERT here also
    // keeps the test body from running.
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    }

    void TearDown() override
    {
        // The threads are stopped before anything is released. The pool then lets go of them, and
        // the fixture's own list still holds them for the dispose calls.
        pool.stopAll();
        pool.clear();
        for (const auto &t : threads)
            t->dispose();
    }

    // Builds the thread for one device and context and starts it, returning the listener that
    // counts what arrives. If prepare fails the result is null and the thread is in neither the
    // pool nor the list, so TearDown has nothing to undo for it.
    QSharedPointer<AcqTest::RecordingListener> play(int streamId, const QSharedPointer<TkDevice::Device> &device,
                                                    const QSharedPointer<DeviceContext> &context)
    {
        // Kept as a member so that the test can read afterwards which URLs were recorded.
        handler = QSharedPointer<AcqTest::TestStreamHandler>::create();
        auto thread = AcqTest::makeAcquisitionThread(device, context, streamId, QStringLiteral("generic"), handler);
        if (!thread->prepare())
            return nullptr;
        auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
        // Added before the pool starts, so the listener cannot miss the first frames.
        thread->addListener(listener);
        pool.addThread(thread);
        threads.append(thread);
        pool.startAll(QThread::LowestPriority);
        return listener;
    }

    AcquisitionThreadPool pool;
    // A second reference to every started thread, needed because TearDown disposes of them after
    // the pool has been cleared.
    QList<QSharedPointer<AcquisitionThread>> threads;
    QSharedPointer<AcqTest::TestStreamHandler> handler;
};

TEST_F(GenericStreamPlay, RtspStreamOfAGenericStreamPlays)
{
    TvTest::PeerProcess peer;
    // Port 0 lets the system choose a free one, which waitForPort then reports; a fixed number
    // could clash with another process.
    ASSERT_TRUE(peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0"}));
    const int port = peer.waitForPort();
    ASSERT_GT(port, 0);
    auto device = QSharedPointer<TkDevice::Device>(new GenericStream());
    auto context = QSharedPointer<DeviceContext>::create(streamContext("video", IAccessProtocol::Rtsp, port, "/h264"));
    auto listener = play(61, device, context);
    ASSERT_TRUE(listener);
    // Ten media items show that the stream keeps running and not just that it opened. The time is
    // an upper limit, as the wait ends once the count is reached.
    ASSERT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 10; }, 20000))
        << listener->mediaCount() << " frames";
    // Checked with ASSERT because front() on an empty container is undefined.
    ASSERT_FALSE(handler->urls().empty());
    // rfind with position 0 can only match at the start, so this tests a prefix and allows more
    // text after the path.
    EXPECT_EQ(handler->urls().front().rfind("rtsp://127.0.0.1:" + std::to_string(port) + "/h264", 0), 0u)
        << handler->urls().front();
}

TEST_F(GenericStreamPlay, MjpegStreamOfTheStreamCapturePlays)
{
    // Passed by reference and filled in by the server's start, so the context below must be built
    // after it.
    int port = 0;
    auto server = AcqTest::startMjpegServer(port, 15, "testsrc2=size=640x360", "/stream");
    ASSERT_TRUE(server);
    auto device = QSharedPointer<TkDevice::Device>(new OurOrganizationStreamCapture());
    // The request path is the capture's own whatever the context says.
    auto context =
        QSharedPointer<DeviceContext>::create(streamContext("video", IAccessProtocol::Http, port, "/elsewhere"));
    auto listener = play(62, device, context);
    ASSERT_TRUE(listener);
    ASSERT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 10; }, 20000))
        << listener->mediaCount() << " frames";
    ASSERT_FALSE(handler->urls().empty());
    // Compared in full: the server offers /stream, and the /elsewhere of the context must not
    // appear anywhere in the URL.
    EXPECT_EQ(handler->urls().front(), "http://127.0.0.1:" + std::to_string(port) + "/stream");
}

} // namespace
