// The server device without a network: stream URLs, default description,
// capability answers and device creation by category.

#include "devices/io/GenericStream.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "devices/server/Server.h"
#include "devices/server/ServerProtocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

using TkDevice::DeviceContext;
using TkDevice::DeviceProperties;
using TkDevice::Server;

namespace
{

// A null string becomes the marker "(null)", so a failed comparison shows whether a value was
// missing or merely empty. Rows that care about the difference can then compare plain text.
std::string text(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

// The caller owns the server, so whatever a test sets on it ends with that test or row. The URL
// rows check port 8080 literally, so the default must change together with them.
std::unique_ptr<Server> makeServer(int port = 8080)
{
    auto server = std::make_unique<Server>();
    server->setAccessHostname("127.0.0.1");
    server->setAccessPort(port);
    return server;
}

// One row is a change plus the URL it must lead to. setUp receives the server as well as the
// context because the supported format texts are set on the server, while the other query items
// come from the context.
struct StreamUrlCase {
    const char *name;
    std::function<void(DeviceContext &, Server &)> setUp;
    const char *expected; // path and query
};

} // namespace

// The comparison is on the whole text, so items in another order fail even where a web server
// would read them alike. A new query item therefore needs a fixed place, and rows that set several
// values, such as Playback, show where the existing ones stand.
TEST(ServerStreamUrl, VideoQueryItemsFollowTheContextInTheirFixedOrder)
{
    // Each row sets only what it tests, so an expected URL without a query also proves that an
    // untouched context and server add no items. Playback flags 6 has two bits set (4 and 2) and
    // gives two keys without values, while a channel id that is negative or not a plain number is
    // dropped instead of being sent.
    const std::vector<StreamUrlCase> cases = {
        {"ChannelOnly", [](DeviceContext &c, Server &) { c.setChannelId("3"); }, "/stream/video.mjpeg?id=3"},
        {"NegativeChannelGivesNoId", [](DeviceContext &c, Server &) { c.setChannelId("-1"); }, "/stream/video.mjpeg"},
        {"LetterChannelGivesNoId", [](DeviceContext &c, Server &) { c.setChannelId("3a"); }, "/stream/video.mjpeg"},
        {"WidthWithoutHeight", [](DeviceContext &c, Server &) { c.setResolution(TkDevice::IVideoResolution(640, 0)); },
         "/stream/video.mjpeg?width=640"},
        {"NamedScalingStep", [](DeviceContext &c, Server &) { c.setResolution(TkDevice::IVideoResolution("1:2")); },
         "/stream/video.mjpeg?downsampling=1:2"},
        {"ProfileModes",
         [](DeviceContext &c, Server &) {
             // The mode is sent as a word, 2 becoming "highest", while the quality below is sent
             // as its number.
             c.setProfileMode(2);
             c.setQuality(70);
         },
         "/stream/video.mjpeg?profile_mode=highest&quality=70"},
        {"PlaybackFlagsAreBareKeys", [](DeviceContext &c, Server &) { c.setPlaybackFlags(6); },
         "/stream/video.mjpeg?first_closest&backward"},
        {"Playback",
         [](DeviceContext &c, Server &) {
             // Times are written as seconds, a comma and six digits of microseconds: 250000 stays
             // as it is, and the 0 of the end time becomes "000000".
             c.setStartTime(TkCore::Timeval(1600000000, 250000));
             c.setEndTime(TkCore::Timeval(1600000100, 0));
             c.setFrameCount(5);
             // The sign of the speed chooses the key: 4 gives speed=4, -4 gives rspeed=4 without
             // the sign, and -1 gives neither.
             c.setSpeed(4);
         },
         "/stream/video.mjpeg?starttime=1600000000,250000&endtime=1600000100,000000&framecount=5&speed=4"},
        {"BackwardSpeedIsPositive", [](DeviceContext &c, Server &) { c.setSpeed(-4); }, "/stream/video.mjpeg?rspeed=4"},
        {"SpeedsFromMinusOneToOneAddNothing", [](DeviceContext &c, Server &) { c.setSpeed(-1); },
         "/stream/video.mjpeg"},
        {"FormatsEmptyButSetAreSent",
         [](DeviceContext &, Server &s) {
             s.setSupportedVideoFormat("h264;mjpeg;");
             // An empty text is not a null one. Once set, it is sent as a bare key without "=",
             // whereas rows that never set it have no such key at all.
             s.setSupportedAudioFormat("");
         },
         "/stream/video.mjpeg?supported_video_format=h264;mjpeg;&supported_audio_format"},
        {"EventsCashKeyframe",
         [](DeviceContext &c, Server &) {
             // This item carries the value "true", while the cash event and keyframe switches
             // appear as bare keys.
             c.setIncludeEvents(true);
             c.setCashEvent(true);
             c.setKeyframe(true);
         },
         "/stream/video.mjpeg?events=true&cash_event&keyframe"},
        {"AnalysisTypeThreeStillSendsTimesAndStream",
         [](DeviceContext &c, Server &) {
             // Type 3 yields no analyze_type item, whereas type 1 becomes "heat_map". The start
             // time and stream id do not depend on the type being sent.
             c.setAnalyzeType(3);
             // One microsecond must be padded to "000001"; written as "10,1" it could be taken for
             // a tenth of a second.
             c.setAnalyzeStartTime(TkCore::Timeval(10, 1));
             c.setAnalyzeStreamId(7);
         },
         "/stream/video.mjpeg?analyze_starttime=10,000001&analyze_stream_id=7"},
        {"HeatMap", [](DeviceContext &c, Server &) { c.setAnalyzeType(1); },
         "/stream/video.mjpeg?analyze_type=heat_map"},
        {"IdCannotSplitTheQuery", [](DeviceContext &c, Server &) { c.setChannelId("4"); }, "/stream/video.mjpeg?id=4"},
    };
    for (const StreamUrlCase &row : cases) {
        SCOPED_TRACE(row.name);
        // A new server and context for each row keep formats or times set by one row out of the
        // next row's URL.
        auto server = makeServer();
        DeviceContext context;
        row.setUp(context, *server);
        const TkCore::StreamUrl url = server->streamUrl(&context);
        // Host and port are checked apart from the path because they come from makeServer and are
        // the same for each row.
        EXPECT_EQ(text(url.toString(TkCore::Url::PathAndQuery)), row.expected);
        EXPECT_EQ(text(url.host()), "127.0.0.1");
        EXPECT_EQ(url.port(), 8080);
    }
}

// One context is reused and only its type changes, so channel id 3 stays set throughout. That
// "/stream/events" comes back without a query shows that the id is not added for events.
TEST(ServerStreamUrl, OtherContextTypes)
{
    auto server = makeServer();
    DeviceContext context;
    context.setChannelId("3");
    context.setType("audio");
    // A type without a stream is answered by a URL with an empty host, so the host is what a
    // caller has to test.
    EXPECT_TRUE(server->streamUrl(&context).host().isEmpty()) << "audio has no stream";
    context.setType("event");
    EXPECT_EQ(text(server->streamUrl(&context).toString(TkCore::Url::PathAndQuery)), "/stream/events");
    context.setType("ioport");
    const TkCore::StreamUrl io = server->streamUrl(&context);
    // Compared as a whole with the base stream URL instead of a literal, so this holds whatever
    // form the base URL has.
    EXPECT_EQ(text(io.toString()), text(server->baseStreamUrl(&context).toString()));
    EXPECT_TRUE(server->streamUrl(nullptr).host().isEmpty());
}

TEST(ServerDevice, DefaultConfigurationWritesEveryKeyWhateverTheSections)
{
    Server server;
    DeviceProperties properties;
    ASSERT_TRUE(server.loadDefaultConfiguration(0, &properties));
    // The checks below name 14 keys; the total also notices a change among the three that are not
    // read one by one.
    EXPECT_EQ(properties.size(), 17u);
    EXPECT_EQ(text(properties.value("device.global.product.brand")), "Talvenor");
    EXPECT_EQ(text(properties.value("device.global.webinterface.port")), "25000");
    EXPECT_EQ(text(properties.value("device.videoencoder.resolutions.available")), "true");
    EXPECT_EQ(text(properties.value("device.videoencoder.resolutions.count")), "4");
    // The two arrays run in parallel. An id is the divisor of the step and not its position: index
    // 2 pairs "1:4" with "4".
    const char *names[] = {"1:1", "1:2", "1:4", "1:8"};
    const char *ids[] = {"1", "2", "4", "8"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(properties.value(TkCore::String::format("device.videoencoder.resolutions[%d].id", i))), ids[i]);
        EXPECT_EQ(text(properties.value(TkCore::String::format("device.videoencoder.resolutions[%d].name", i))),
                  names[i]);
    }
    EXPECT_EQ(text(properties.value("device.streaming.networkprotocols[0].name")), "http");
    EXPECT_EQ(text(properties.value("device.streaming.networkprotocols[0].port")), "80");
}

// The order of the checks matters: the first three need the empty description, and setProperties
// then replaces it.
TEST(ServerDevice, CapabilityAnswers)
{
    Server server;
    EXPECT_TRUE(server.hasStreamSelector(nullptr, 1)) << "kind 1 with an empty description";
    EXPECT_FALSE(server.hasStreamSelector(nullptr, 0));
    EXPECT_FALSE(server.hasStreamSelector(nullptr, 2));
    DeviceProperties properties;
    // Two channels turn the answer for kind 0 from false to true; kind 1 was already true without
    // them.
    properties.setChannelCount(2);
    server.setProperties(properties);
    EXPECT_TRUE(server.hasStreamSelector(nullptr, 0));
    EXPECT_TRUE(server.hasAccessSettings());
    EXPECT_TRUE(server.hasVideo());
    EXPECT_EQ(server.presetNameEncoding(), TkCore::String::EncodingUtf8);
    EXPECT_EQ(server.brandName(), nullptr);
    // A dynamic_cast of a null pointer is null too, so this one check covers both a missing
    // protocol and one of another class.
    EXPECT_NE(dynamic_cast<TkDevice::ServerProtocol *>(server.deviceProtocol()), nullptr);
}

TEST(ServerDevice, CopyKeepsTheFormatTexts)
{
    Server server;
    // Only the video text is set, so the copy has to keep two states: a set text and a null one.
    // If null became empty in the copy, its stream URLs would gain a bare supported_audio_format
    // key.
    server.setSupportedVideoFormat("h264;");
    // clone hands over a new object; the unique_ptr deletes it even when the assertion below
    // leaves the test early.
    std::unique_ptr<TkDevice::Device> copy(server.clone());
    auto *copied = dynamic_cast<Server *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(text(copied->supportedVideoFormat()), "h264;");
    EXPECT_TRUE(copied->supportedAudioFormat().isNull());
}

// Parameters after the semicolon, spaces around the type and letter case must not count, so "
// Text/XML ;charset=UTF-8" is accepted. The refused rows rule out simpler tests:
// "application/xmlx" would pass a prefix comparison, and the JSON type with an XML parameter would
// pass a search for the substring.
TEST(ServerDevice, CapacityContentTypeNamesXmlByItsMediaType)
{
    const std::pair<const char *, bool> cases[] = {
        {"application/xml", true},
        {"text/xml", true},
        {"application/xml; charset=utf-8", true},
        {" Text/XML ;charset=UTF-8", true},
        {"APPLICATION/XML", true},
        {"application/xmlx", false},
        {"text/plain", false},
        {"", false},
        {"application/json; x=application/xml", false},
    };
    for (const auto &[type, xml] : cases)
        EXPECT_EQ(TkDevice::ServerProtocol::isXmlContentType(type), xml) << type;
}

namespace
{

// The factory with every class registered, as the program sets it up; the
// supported formats restored afterwards.
class DeviceCreationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classes are registered before the factory is initialized, and TearDown goes the
        // other way: first the factory is disposed of, then the registry is cleared.
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
    }
    void TearDown() override
    {
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
        // The lists are reached through a static call and so outlive the test. Emptying them keeps
        // one test's formats out of servers created by another.
        ModelController::setSupportedFormats({}, {});
    }
};

} // namespace

TEST_F(DeviceCreationTest, CategoriesGiveTheirDrivers)
{
    // Set before any device is created, because the server's format texts checked at the end are
    // built from these lists, each name followed by a semicolon.
    ModelController::setSupportedFormats({"h264", "mjpeg"}, {"pcmu"});
    using Table = int (*)(const TkDevice::ProductEntry **);
    using Create = TkDevice::Device *(*)(uint32_t);
    // A table function points its argument at the product entries and returns how many there are;
    // create builds a device directly from a product id. Each row compares that direct way with
    // the one through ModelController.
    struct Row {
        unsigned category;
        Table table; // null: no factory
        Create create;
    };
    const Row rows[] = {
        {2, TkDevice::cameraBrandTable, TkDevice::DeviceFactory::createCamera},
        {4, TkDevice::videoEncoderBrandTable, TkDevice::DeviceFactory::createVideoEncoder},
        {6, TkDevice::streamCaptureProductTable, TkDevice::DeviceFactory::createStreamCapture},
        {7, TkDevice::joystickProductTable, TkDevice::DeviceFactory::createJoystick},
        {8, TkDevice::speakerBrandTable, TkDevice::DeviceFactory::createSpeaker},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.category);
        const TkDevice::ProductEntry *entries = nullptr;
        // Has to stop the row when the table is empty, since entries[0] is read next.
        ASSERT_GT(row.table(&entries), 0);
        const int product = int(entries[0].productId);
        // The directly created device serves as the reference, so the test need not name the
        // driver class that belongs to the product.
        std::unique_ptr<TkDevice::Device> expected(row.create(uint32_t(product)));
        ASSERT_NE(expected, nullptr);
        const QSharedPointer<TkDevice::Device> made = ModelController::createDevice(row.category, product);
        ASSERT_FALSE(made.isNull());
        // typeid reports the class of the object itself only for an expression of a polymorphic
        // class type. Applied to the pointers, it would compare the declared pointer types
        // instead.
        const TkDevice::Device &madeDevice = *made;
        const TkDevice::Device &expectedDevice = *expected;
        EXPECT_EQ(typeid(madeDevice), typeid(expectedDevice));
        EXPECT_TRUE(ModelController::createDevice(row.category, 0x7FF00000).isNull()) << "unknown product";
    }
    // Category 3 accepts a product number that comes from no table, unlike the categories above,
    // where an unknown product gives null.
    const QSharedPointer<TkDevice::Device> generic = ModelController::createDevice(3, 12345);
    EXPECT_NE(dynamic_cast<TkDevice::GenericStream *>(generic.data()), nullptr);
    for (unsigned none : {0u, 5u, 9u, 100u})
        EXPECT_TRUE(ModelController::createDevice(none, 0).isNull()) << none;

    const QSharedPointer<TkDevice::Device> server = ModelController::createDevice(1, 12345);
    // Only a view of the object; the shared pointer above keeps it alive and must stay in scope as
    // long as this is used.
    auto *asServer = dynamic_cast<Server *>(server.data());
    ASSERT_NE(asServer, nullptr);
    EXPECT_EQ(text(asServer->supportedVideoFormat()), "h264;mjpeg;");
    EXPECT_EQ(text(asServer->supportedAudioFormat()), "pcmu;");
}

// An empty list leaves the text null, not empty, and that is visible in the URL:
// supported_video_format is missing, while the audio item is sent with both names in the order of
// the list.
TEST_F(DeviceCreationTest, NoAllowedVideoFormatLeavesTheVideoTextNull)
{
    ModelController::setSupportedFormats({}, {"pcmu", "pcma"});
    const QSharedPointer<TkDevice::Device> server = ModelController::createDevice(1, 0);
    auto *asServer = dynamic_cast<Server *>(server.data());
    ASSERT_NE(asServer, nullptr);
    EXPECT_TRUE(asServer->supportedVideoFormat().isNull());
    EXPECT_EQ(text(asServer->supportedAudioFormat()), "pcmu;pcma;");
    TkDevice::DeviceContext context;
    context.setChannelId("1");
    EXPECT_EQ(text(asServer->streamUrl(&context).toString(TkCore::Url::PathAndQuery)),
              "/stream/video.mjpeg?id=1&supported_audio_format=pcmu;pcma;");
}
