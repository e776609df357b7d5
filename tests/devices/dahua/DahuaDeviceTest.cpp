// Dahua camera and encoder without a peer: default texts, stream and attach
// URLs, the exact PTZ and IO requests, and the preset line reader.

#include "devices/dahua/DahuaCamera.h"
#include "devices/dahua/DahuaProtocol.h"
#include "devices/dahua/DahuaVideoEncoder.h"
#include "support/FakeHttpConnector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

// Shows null as "(null)", so that a null string and an empty one differ in the comparisons. A test
// that expects "" fails on null.
std::string deviceText(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

// Builds a context for a video stream. A null channel or codec is left unset, which is a different
// input from an empty string; the tables use both.
std::unique_ptr<DeviceContext> videoContext(int access, const char *channel, const char *codec)
{
    auto context = std::make_unique<DeviceContext>();
    context->setType("video");
    context->setAccessProtocol(access);
    // 554 and 80 are the default ports of rtsp and http, so the expected URLs show none. A port
    // such as 8554 does appear, as the end of EventAttachUrls shows.
    context->setAccessPort(access == 3 ? 554 : 80);
    if (channel)
        context->addChannelId(channel);
    if (codec)
        context->setCodec(codec);
    return context;
}

} // namespace

TEST(DahuaClasses, DefaultTextsLoadTheirKeys)
{
    DahuaCamera camera;
    DeviceProperties c;
    ASSERT_TRUE(camera.loadDefaultConfiguration(DeviceProperties::AllSections, &c));
    // The total catches keys that are added or lost, which the single lookups below would not
    // notice.
    EXPECT_EQ(c.size(), 19u);
    EXPECT_EQ(deviceText(c.value("device.global.product.brand")), "Dahua");
    EXPECT_EQ(deviceText(c.value("device.profiles[1].name")), "Sub");
    EXPECT_EQ(deviceText(c.value("device.streaming.networkprotocols[2].name")), "https");
    EXPECT_EQ(deviceText(c.value("device.streaming.networkprotocols[2].port")), "443");
    // The camera text gives no channel count; the encoder text does, with 16.
    EXPECT_FALSE(c.contains("device.channels.count"));

    DahuaVideoEncoder encoder;
    DeviceProperties e;
    ASSERT_TRUE(encoder.loadDefaultConfiguration(DeviceProperties::AllSections, &e));
    // The sum is 66. Its largest part, 48, is the 16 channels with three keys each: id, name and
    // type.
    EXPECT_EQ(e.size(), 3u + 2u + 48u + 6u + 7u);
    EXPECT_EQ(deviceText(e.value("device.channels.count")), "16");
    // Indexes start at 0 but ids and names at 1: channels[0] has id 1 and is "Channel 1",
    // channels[15] has id 16 and is "Channel 16".
    for (int n = 0; n < 16; ++n) {
        const std::string prefix = "device.channels[" + std::to_string(n) + "].";
        EXPECT_EQ(deviceText(e.value((prefix + "id").c_str())), std::to_string(n + 1));
        EXPECT_EQ(deviceText(e.value((prefix + "name").c_str())), "Channel " + std::to_string(n + 1));
        EXPECT_EQ(deviceText(e.value((prefix + "type").c_str())), "video");
    }
    // A count of 2 means the indexes 0 and 1, so index 2, which is https in the camera text, must
    // be absent here.
    EXPECT_EQ(deviceText(e.value("device.streaming.networkprotocols.count")), "2");
    EXPECT_FALSE(e.contains("device.streaming.networkprotocols[2].name"));
}

TEST(DahuaClasses, DefaultTextsLayout)
{
    // Both default texts begin with this same banner, which says camera for the encoder too. It
    // ends with a blank line, so the first group of keys starts right after it.
    const std::string banner =
        std::string(39, '#') + "\n# Dahua camera default configuration\n" + std::string(39, '#') + "\n\n";
    const struct {
        // The text functions return a C string and write its length through the pointer.
        const char *(*text)(uint32_t *);
        uint32_t length;
        size_t groups; // after the banner
    } texts[] = {{dahuaCameraDefaultText, 862, 3}, {dahuaEncoderDefaultText, 2215, 4}};
    for (const auto &t : texts) {
        uint32_t length = 0;
        // Reading the text as a C string stops at the first zero byte. That its size equals the
        // reported length shows that the length leaves out the terminator and that no zero byte
        // lies inside.
        const std::string text = t.text(&length);
        EXPECT_EQ(length, t.length);
        ASSERT_EQ(text.size(), t.length);
        // rfind with position 0 can only match at the very start, which makes it a test for a
        // prefix.
        EXPECT_EQ(text.rfind(banner, 0), 0u);
        EXPECT_EQ(text.back(), '\n');
        // Carriage returns would hide the "\n\n" that separates the groups, so the count below
        // depends on plain line feeds.
        EXPECT_EQ(text.find('\r'), std::string::npos);
        size_t groups = 0;
        // Counts the blocks between blank lines. Each step jumps behind the next "\n\n", and the
        // last block, which has none, ends at the end of the text. A camera text with three blocks
        // after the banner therefore gives 3.
        for (size_t at = banner.size(); at < text.size(); ++groups) {
            const size_t end = text.find("\n\n", at);
            at = end == std::string::npos ? text.size() : end + 2;
        }
        EXPECT_EQ(groups, t.groups);
        // Two blank lines in a row would upset the group count, so they are ruled out on their
        // own.
        EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
    }
}

TEST(DahuaClasses, ProtocolFlagAndClone)
{
    DahuaCamera camera;
    DahuaVideoEncoder encoder;
    // deviceProtocol() hands out a pointer to the base type. The cast gives null for any other
    // protocol, which the asserts catch before the flags are read.
    auto *cameraProtocol = dynamic_cast<DahuaProtocol *>(camera.deviceProtocol());
    auto *encoderProtocol = dynamic_cast<DahuaProtocol *>(encoder.deviceProtocol());
    ASSERT_NE(cameraProtocol, nullptr);
    ASSERT_NE(encoderProtocol, nullptr);
    EXPECT_FALSE(cameraProtocol->hasPerChannelPtz());
    EXPECT_TRUE(encoderProtocol->hasPerChannelPtz());
    std::unique_ptr<Device> clone(camera.clone());
    EXPECT_NE(dynamic_cast<DahuaCamera *>(clone.get()), nullptr);
    EXPECT_EQ(deviceText(clone->brandName()), "Dahua");
    // The clone must have a protocol object of its own. Sharing one would tie the clone to the
    // lifetime and state of the original.
    EXPECT_NE(clone->deviceProtocol(), camera.deviceProtocol());
}

TEST(DahuaClasses, VideoStreamUrls)
{
    struct Case {
        const char *name;
        bool encoder;
        int access;
        const char *channel;
        const char *codec;
        const char *url; // "" for an empty stream URL
    };
    // A missing channel or "-1" becomes 1, and a missing or empty codec becomes subtype 0. For a
    // codec that is no number the classes differ: the camera writes "Sub" as it stands, while the
    // encoder gives -1. No hostname is set, so the loopback address is the device's own default.
    const Case cases[] = {
        {"camera rtsp", false, 3, "2", "1", "rtsp://127.0.0.1/cam/realmonitor?channel=2&subtype=1&unicast=true"},
        {"encoder rtsp", true, 3, "2", "1", "rtsp://127.0.0.1/cam/realmonitor?channel=2&subtype=1&unicast=true"},
        {"camera http", false, 1, nullptr, nullptr, "http://127.0.0.1/cgi-bin/mjpg/video.cgi?channel=1&subtype=0"},
        {"encoder http", true, 1, nullptr, nullptr, "http://127.0.0.1/cgi-bin/mjpg/video.cgi?channel=1&subtype=0"},
        {"camera -1", false, 3, "-1", "", "rtsp://127.0.0.1/cam/realmonitor?channel=1&subtype=0&unicast=true"},
        {"encoder -1", true, 3, "-1", "", "rtsp://127.0.0.1/cam/realmonitor?channel=1&subtype=0&unicast=true"},
        {"camera http 3", false, 1, "3", "1", "http://127.0.0.1/cgi-bin/mjpg/video.cgi?channel=3&subtype=1"},
        {"camera Sub", false, 3, "1", "Sub", "rtsp://127.0.0.1/cam/realmonitor?channel=1&subtype=Sub&unicast=true"},
        {"encoder Sub", true, 3, "1", "Sub", "rtsp://127.0.0.1/cam/realmonitor?channel=1&subtype=-1&unicast=true"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches are cast because the conditional operator finds no common type for
        // pointers to two different derived classes.
        std::unique_ptr<Device> device(c.encoder ? static_cast<Device *>(new DahuaVideoEncoder())
                                                 : static_cast<Device *>(new DahuaCamera()));
        auto context = videoContext(c.access, c.channel, c.codec);
        EXPECT_EQ(deviceText(device->streamUrl(context.get()).toString()), c.url);
    }
    // Contexts the classes do not serve.
    DahuaCamera camera;
    DahuaVideoEncoder encoder;
    EXPECT_TRUE(camera.streamUrl(nullptr).toString().isEmpty());
    EXPECT_TRUE(encoder.streamUrl(nullptr).toString().isEmpty());
    for (const char *type : {"audio", "ioport"}) {
        DeviceContext other;
        other.setType(type);
        EXPECT_TRUE(camera.streamUrl(&other).toString().isEmpty()) << type;
    }
    // The camera turns this group into an attach URL, as EventAttachUrls shows; the encoder
    // returns an empty URL for it.
    DeviceContext event;
    event.setType("event");
    event.setEventGroupId("DahuaEventManager");
    EXPECT_TRUE(encoder.streamUrl(&event).toString().isEmpty());
}

TEST(DahuaClasses, EventAttachUrls)
{
    using T = DeviceEventType;
    // The url field holds only the part after the common base, which is put in front when
    // comparing.
    struct Case {
        const char *name;
        const char *group;
        const char *channel; // null: none
        std::vector<T::Type> types;
        const char *url;
    };
    const char *base = "http://127.0.0.1/cgi-bin/eventManager.cgi?action=attach";
    // Codes come out in the fixed order of the table and not as asked: motion before line crossing
    // still gives CrossLineDetection first. A type can stand for two codes, and two types for the
    // same pair, which is then listed once. In the last row 16 types give 18 codes, as audio and
    // digital input have two each. Without a known type the codes parameter is left out. The
    // brackets are percent-encoded, the commas are not.
    const Case cases[] = {
        {"table order",
         "DahuaEventManager",
         "1",
         {T::MotionDetection, T::LineCrossing},
         "&channel=1&codes=%5BCrossLineDetection,VideoMotion%5D"},
        {"alarm pair once",
         "DahuaAlarm",
         "I0",
         {T::DigitalInputActivating, T::DigitalInputDeactivating},
         "&channel=-1&codes=%5BAlarmLocal,AlarmOutput%5D"},
        {"audio",
         "DahuaEventManager",
         nullptr,
         {T::AudioDetection},
         "&channel=1&codes=%5BAudioMutation,AudioAnomaly%5D"},
        {"no codes", "DahuaEventManager", "2", {}, "&channel=2"},
        {"outside the table", "DahuaEventManager", "2", {T::FogDetection}, "&channel=2"},
        {"every row",
         "DahuaEventManager",
         "1",
         {T::DigitalInputDeactivating, T::FireDetection, T::ParkingDetection, T::PeopleGathering, T::Raiding,
          T::DefocusDetection, T::AudioDetection, T::FaceRecognition, T::FaceDetection, T::MissingObjectDetection,
          T::StaticObject, T::MotionDetection, T::LineCrossing, T::AreaCrossing, T::VideoTampering,
          T::GlobalSceneChange},
         "&channel=1&codes=%5BVideoAbnormalDetection,VideoBlind,CrossRegionDetection,CrossLineDetection,VideoMotion,"
         "LeftDetection,TakenAwayDetection,FaceDetection,FaceRecognition,AudioMutation,AudioAnomaly,VideoUnFocus,"
         "WanderDetection,RioterDetection,ParkingDetection,FireWarning,AlarmLocal,AlarmOutput%5D"},
    };
    DahuaCamera camera;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new context per row, so channels and event types do not add up; the camera itself is
        // shared by all rows.
        DeviceContext context;
        context.setType("event");
        context.setEventGroupId(c.group);
        if (c.channel)
            context.addChannelId(c.channel);
        DeviceEventTypeList types;
        for (T::Type type : c.types)
            types.append(type);
        context.setEventTypes(types);
        EXPECT_EQ(deviceText(camera.streamUrl(&context).toString()), std::string(base) + c.url);
    }
    // Another group: the base URL as the context gives it.
    DeviceContext other;
    other.setType("event");
    other.setEventGroupId("AlertStream");
    other.setAccessProtocol(3);
    other.setAccessPort(8554);
    EXPECT_EQ(deviceText(camera.streamUrl(&other).toString()), "rtsp://127.0.0.1:8554/");
}

TEST(DahuaClasses, EventAttachKeepsHttps)
{
    // Access protocol 2 is https and 1 is http. The context sets no protocol of its own, so the
    // scheme of the attach URL has to come from the camera.
    DahuaCamera camera;
    camera.setAccessProtocol(2);
    camera.setAccessPort(443);
    camera.setAccessUsername("admin");
    camera.setAccessPassword("pw");
    DeviceContext context;
    context.setType("event");
    context.setEventGroupId("DahuaAlarm");
    context.addChannelId("1");
    const TkCore::StreamUrl url = camera.streamUrl(&context);
    EXPECT_EQ(deviceText(url.scheme()), "https");
    EXPECT_EQ(deviceText(url.userName()), "admin");
    // The same context is used again after the camera has changed. The new scheme shows that the
    // URL is built anew on each call and not kept from the first one.
    camera.setAccessProtocol(1);
    camera.setAccessPort(80);
    EXPECT_EQ(deviceText(camera.streamUrl(&context).scheme()), "http");
}

namespace
{

// Runs a camera against a fake connector that records requests, so tests can compare exactly what
// would have gone over the network.
class DahuaRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This one reply answers the many calls of PtzAndIoQueries. A test that needs another
        // answer calls reply() again before its request.
        fake.reply(200, 200, "OK\r\n");
        camera.setAccessHostname("127.0.0.1");
    }
    // Path and query of each request made.
    std::vector<std::string> asked() const
    {
        std::vector<std::string> out;
        for (const auto &request : fake.requests()) {
            const std::string &url = request.url;
            // The search starts behind "://", as the first slash found would otherwise be one of
            // the scheme. What remains starts with the path, for example "/cgi-bin/ptz.cgi?" and
            // the query.
            const size_t path = url.find('/', url.find("://") + 3);
            out.push_back(path == std::string::npos ? std::string() : url.substr(path));
        }
        return out;
    }
    DahuaProtocol &protocol() { return *dynamic_cast<DahuaProtocol *>(camera.deviceProtocol()); }

    TvTest::FakeHttpConnector fake;
    // The order of the members matters. The guard takes the address of the fake, so the fake must
    // exist first, and since members are destroyed in reverse, the camera and the guard are gone
    // before the fake is.
    TvTest::DefaultConnectorGuard guard{&fake};
    DahuaCamera camera;
};

} // namespace

// Positions run from -0.5 to 0.5 with 0 in the centre. A point is sent with 0.5 added: 0.25 and
// -0.5 become 0.75 and 0. Corners of an area are scaled to 8192 as well: -0.25 gives 0.25 * 8192 =
// 2048 and 0.25 gives 6144. The rectangle without width, from x 0.25 to x 0.25, is sent as one
// relative step of -1 in zoom instead.
TEST_F(DahuaRequests, PtzAndIoQueries)
{
    // The contexts differ only in the form of the channel id. For outputs a leading O in either
    // case is dropped, so "O3" and "o3" both address AlarmOut[3], and a plain "7" is used as it
    // is.
    DeviceContext two;
    two.addChannelId("2");
    DeviceContext o3;
    o3.addChannelId("O3");
    DeviceContext lowerO3;
    lowerO3.addChannelId("o3");
    DeviceContext seven;
    seven.addChannelId("7");
    const std::string ptz = "/cgi-bin/ptz.cgi?";
    // The call is stored and run later in the loop. The lambdas capture by reference, so the
    // contexts above must stay alive until the loop is done.
    struct Case {
        const char *name;
        std::function<bool()> call;
        std::string request;
    };
    // Speeds are scaled from 100 to 8 and rounded: 50 gives 4, 7 gives 1 (0.56) and 6 gives 0
    // (0.48). They are not capped at 100, as 150 gives 12. The sign only chooses the direction
    // word. Diagonal moves put the vertical speed in arg1 and the horizontal one in arg2; a single
    // axis uses arg2. Zoom counts only when pan and tilt are both 0, and with all three at 0 the
    // request has no code.
    const Case cases[] = {
        {"point centre", [&] { return camera.ptzMove(&two, 0.0f, 0.0f); },
         ptz + "action=moveDirectly&channel=2&arg1=0.5&arg2=0.5&arg3=0"},
        {"point quarter", [&] { return camera.ptzMove(nullptr, 0.25f, -0.5f); },
         ptz + "action=moveDirectly&channel=0&arg1=0.75&arg2=0&arg3=0"},
        {"relative", [&] { return camera.ptzMoveRelative(&two, 0, 0, -20); },
         ptz + "action=start&channel=2&code=Position&arg1=0&arg2=0&arg3=-20"},
        {"area", [&] { return camera.ptzAreaZoom(&two, -0.25f, -0.25f, 0.25f, 0.25f); },
         "/cgi-bin/ptzBase.cgi?action=moveDirectly&channel=2&startPoint[0]=2048&startPoint[1]=2048&endPoint[0]=6144"
         "&endPoint[1]=6144"},
        {"area edges", [&] { return camera.ptzAreaZoom(&two, -0.5f, -0.5f, 0.5f, 0.5f); },
         "/cgi-bin/ptzBase.cgi?action=moveDirectly&channel=2&startPoint[0]=0&startPoint[1]=0&endPoint[0]=8192"
         "&endPoint[1]=8192"},
        {"area zoom out", [&] { return camera.ptzAreaZoom(&two, 0.25f, -0.4f, 0.25f, 0.4f); },
         ptz + "action=moveRelatively&channel=2&arg1=0&arg2=0&arg3=-1"},
        {"pan 100", [&] { return camera.ptzContinuousStart(&two, 100, 0, 0); },
         ptz + "action=start&channel=2&code=Right&arg1=0&arg2=8&arg3=0"},
        {"pan 3", [&] { return camera.ptzContinuousStart(&two, 3, 0, 0); },
         ptz + "action=start&channel=2&code=Right&arg1=0&arg2=0&arg3=0"},
        {"pan -150", [&] { return camera.ptzContinuousStart(&two, -150, 0, 0); },
         ptz + "action=start&channel=2&code=Left&arg1=0&arg2=12&arg3=0"},
        {"left up", [&] { return camera.ptzContinuousStart(&two, -50, 50, 0); },
         ptz + "action=start&channel=2&code=LeftUp&arg1=4&arg2=4&arg3=0"},
        {"right down", [&] { return camera.ptzContinuousStart(&two, 100, -7, 100); },
         ptz + "action=start&channel=2&code=RightDown&arg1=1&arg2=8&arg3=0"},
        {"right up", [&] { return camera.ptzContinuousStart(&two, 6, 100, 0); },
         ptz + "action=start&channel=2&code=RightUp&arg1=8&arg2=0&arg3=0"},
        {"left down", [&] { return camera.ptzContinuousStart(&two, -100, -50, 0); },
         ptz + "action=start&channel=2&code=LeftDown&arg1=4&arg2=8&arg3=0"},
        {"up", [&] { return camera.ptzContinuousStart(&two, 0, 50, 100); },
         ptz + "action=start&channel=2&code=Up&arg1=0&arg2=4&arg3=0"},
        {"down", [&] { return camera.ptzContinuousStart(&two, 0, -100, 0); },
         ptz + "action=start&channel=2&code=Down&arg1=0&arg2=8&arg3=0"},
        {"tele", [&] { return camera.ptzContinuousStart(&two, 0, 0, 50); },
         ptz + "action=start&channel=2&code=ZoomTele&arg1=0&arg2=4&arg3=0"},
        {"wide", [&] { return camera.ptzContinuousStart(&two, 0, 0, -100); },
         ptz + "action=start&channel=2&code=ZoomWide&arg1=0&arg2=8&arg3=0"},
        {"still", [&] { return camera.ptzContinuousStart(&two, 0, 0, 0); }, ptz + "action=start&channel=2&arg3=0"},
        {"stop", [&] { return camera.ptzContinuousStop(&two); },
         ptz + "action=stop&channel=2&code=Up&arg1=0&arg2=0&arg3=0"},
        {"goto", [&] { return camera.ptzGotoPreset(&two, "4"); },
         ptz + "action=start&code=GotoPreset&channel=2&arg1=0&arg2=4&arg3=0"},
        {"goto home", [&] { return camera.ptzGotoPreset(&two, ""); },
         ptz + "action=start&code=GotoPreset&channel=2&arg1=0&arg2=1&arg3=0"},
        {"delete", [&] { return camera.ptzDeletePreset(&two, "5"); },
         ptz + "action=start&channel=2&code=ClearPreset&arg1=0&arg2=5&arg3=0"},
        {"tour start", [&] { return camera.startGuardTour(&two, "3"); },
         ptz + "action=start&channel=0&code=StartTour&arg1=3&arg2=0&arg3=0"},
        {"tour stop", [&] { return camera.stopGuardTour(nullptr, "3"); },
         ptz + "action=start&channel=0&code=StopTour&arg1=3&arg2=0&arg3=0"},
        {"output O3", [&] { return camera.activateIOOutput(&o3, 5); },
         "/cgi-bin/configManager.cgi?action=setConfig&AlarmOut[3].Mode=1"},
        {"output o3", [&] { return camera.activateIOOutput(&lowerO3, 0); },
         "/cgi-bin/configManager.cgi?action=setConfig&AlarmOut[3].Mode=1"},
        {"output 7 off", [&] { return camera.deactivateIOOutput(&seven, 0); },
         "/cgi-bin/configManager.cgi?action=setConfig&AlarmOut[7].Mode=2"},
    };
    // Further defaults show in the requests: an empty preset id goes to preset 1, and guard tours
    // are sent to channel 0 even when the context names channel 2.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps the requests of all earlier rows, so the count is taken before each call.
        const size_t before = fake.requests().size();
        EXPECT_TRUE(c.call());
        const std::vector<std::string> all = asked();
        // Exactly one more request is expected. A call that asked the device something first, or
        // sent its command twice, would fail here, and back() below needs at least one entry.
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back(), c.request);
    }
}

TEST_F(DahuaRequests, StatusOtherThan200FailsAndNoContextSendsNoOutputRequest)
{
    // Without a context there is no output to address, so the call fails before anything is sent.
    // PTZ calls differ: with a null context they go out for channel 0.
    EXPECT_FALSE(camera.activateIOOutput(nullptr, 0));
    EXPECT_FALSE(camera.deactivateIOOutput(nullptr, 0));
    EXPECT_TRUE(fake.requests().empty());
    // 204 is a success code in HTTP, but here only 200 counts as done.
    fake.reply(204, 204, "");
    EXPECT_FALSE(camera.ptzContinuousStop(nullptr));
    fake.reply(-1, 0, "");
    EXPECT_FALSE(camera.ptzGotoPreset(nullptr, "1"));
    // Both failing PTZ calls did send their request; the failure comes from the answer.
    EXPECT_EQ(fake.requests().size(), 2u);
}

TEST_F(DahuaRequests, SavingIntoAFullTableSendsNothingMore)
{
    // Both entries of the table are enabled, so there is no free place for a new preset. The
    // second has no name, and it still counts as taken.
    fake.reply(200, 200,
               "table.PtzPreset[0][0].Enable=true\r\ntable.PtzPreset[0][0].Name=A\r\n"
               "table.PtzPreset[0][1].Enable=true\r\n");
    EXPECT_FALSE(camera.ptzSavePreset(nullptr, "New"));
    // The whole list is compared, which proves that only the read of the table was sent and no
    // write followed.
    EXPECT_EQ(asked(), (std::vector<std::string>{"/cgi-bin/configManager.cgi?action=getConfig&name=PtzPreset"}));
}

// A missing context and a context without channels both give "0". Stream URLs differ in this, as
// they fall back to channel 1.
TEST(DahuaContextChannel, IdOrZero)
{
    DeviceContext empty;
    DeviceContext three;
    three.addChannelId("3");
    EXPECT_EQ(deviceText(DahuaProtocol::contextChannel(nullptr)), "0");
    EXPECT_EQ(deviceText(DahuaProtocol::contextChannel(&empty)), "0");
    EXPECT_EQ(deviceText(DahuaProtocol::contextChannel(&three)), "3");
}

TEST(DahuaPresetLines, ReadsOneChannelsEntries)
{
    // Channel "2" reads table index 1, one less than the channel. The lines cover the edge cases:
    // index 10 must not be taken for index 1, a blank line is skipped, "truex" counts as enabled,
    // and the last line is read although no line break ends it.
    const char *text = "table.PtzPreset[1][0].Enable=true\r\n"
                       "table.PtzPreset[1][0].Name=Door\r\n"
                       "\n"
                       "table.PtzPreset[1][1].Enable=truex\r\n"
                       "table.PtzPreset[1][1].Name=Yard\r\n"
                       "table.PtzPreset[1][2].Enable=false\r\n"
                       "table.PtzPreset[1][2].Name=Off\r\n"
                       "table.PtzPreset[10][0].Enable=true\r\n"
                       "table.PtzPreset[10][0].Name=Other\r\n"
                       "TABLE.PtzPreset[1][3].Enable=true\r\n"
                       "table.PtzPreset[1][3].Enable=false\r\n"
                       "table.PtzPreset[1][4].Enable=true\r\n"
                       "table.PtzPreset[1][4].Name=Last";
    IVideoPresetList list;
    int firstFree = -1;
    DahuaProtocol::readPresetLines(text, "2", &list, &firstFree);
    // Only enabled entries with a name are listed. Preset ids are the entry index plus one, so the
    // entries 0, 1 and 4 become "1", "2" and "5".
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(deviceText(list[0].id()), "1");
    EXPECT_EQ(deviceText(list[0].name()), "Door");
    EXPECT_EQ(deviceText(list[1].id()), "2");
    EXPECT_EQ(deviceText(list[1].name()), "Yard");
    EXPECT_EQ(deviceText(list[2].id()), "5");
    EXPECT_EQ(deviceText(list[2].name()), "Last");
    // Entry 2 is the first one disabled, and it is reported counted from 1 like the ids, hence 3.
    // The later disabled entry 3 does not replace it.
    EXPECT_EQ(firstFree, 3);

    // Channel texts that are no number, or below 1, read table 0.
    for (const char *channel : {"0", "x", "", "-2147483648", "1"}) {
        // The smallest 32-bit integer is among the channels because taking one from it would
        // overflow; a channel below 1 has to be handled before the subtraction. Channel "1" is the
        // regular way to table 0 and must give the same result as the others.
        IVideoPresetList zero;
        int free0 = -1;
        DahuaProtocol::readPresetLines("table.PtzPreset[0][0].Enable=true\ntable.PtzPreset[0][0].Name=Z\n"
                                       "table.PtzPreset[0][1].Enable=true\n",
                                       channel, &zero, &free0);
        // Two entries are enabled but one has no name, so the list holds one. The nameless entry
        // is not free either, which is why free0 stays at -1.
        ASSERT_EQ(zero.size(), 1u) << channel;
        EXPECT_EQ(free0, -1) << channel;
    }
}

TEST(DahuaPresetLines, LineWithoutDotAfterThePrefixIsSkipped)
{
    IVideoPresetList list;
    int firstFree = -1;
    // The first line ends right after the table prefix, and the second goes on without an index or
    // a dot. Both must be passed over without stopping the reader, since the valid entry comes
    // after them.
    DahuaProtocol::readPresetLines("table.PtzPreset[0]\ntable.PtzPreset[0]Enable=false\n"
                                   "table.PtzPreset[0][0].Enable=true\ntable.PtzPreset[0][0].Name=A\n",
                                   "1", &list, &firstFree);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(deviceText(list[0].id()), "1");
    // If the second line had been read as a disabled entry, it would have been reported as free.
    // The value stays at -1, which means that no free entry was found.
    EXPECT_EQ(firstFree, -1);
}
