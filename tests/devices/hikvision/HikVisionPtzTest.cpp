// HikVision PTZ: the channel, preset and patrol answers, and every command as
// the fake device records it.

#include "HikVisionPeerFixture.h"
#include "devices/hikvision/HikVisionAnswers.h"
#include "support/LogCapture.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace TkDevice;
using namespace HikVisionTest;

namespace
{

DeviceProperties parseChannels(const std::string &xml, bool encoder)
{
    DeviceProperties properties;
    HikVisionPTZCtrlChannelsHandler handler(encoder, &properties);
    EXPECT_TRUE(parseHikVisionAnswer(xml.c_str(), static_cast<uint32_t>(xml.size()), &handler));
    return properties;
}

const char *const kTwoChannels =
    "<PTZChannelList><PTZChannel><id>1</id><panSupport>true</panSupport><tiltSupport>true</tiltSupport>"
    "<zoomSupport>true</zoomSupport></PTZChannel><PTZChannel><id>2</id></PTZChannel></PTZChannelList>";

} // namespace

TEST(HikVisionPtzAnswers, ChannelAbilitiesByKind)
{
    const char *abilities[] = {"absolute", "relative", "continuous"};
    const DeviceProperties camera = parseChannels(kTwoChannels, false);
    for (const char *axis : {"pan", "tilt", "zoom"})
        for (const char *ability : abilities)
            EXPECT_EQ(textOf(camera.getString((std::string("device.ptz.channels[0].") + axis + "." + ability).c_str())),
                      "true")
                << axis << ability;
    EXPECT_EQ(camera.getInt("device.ptz.channels[0].pan.max", -1), 3600);
    EXPECT_EQ(camera.getInt("device.ptz.channels[0].tilt.min", 0), -900);
    EXPECT_EQ(camera.getInt("device.ptz.channels[0].tilt.max", 0), 2700);
    EXPECT_EQ(camera.getInt("device.ptz.channels[0].zoom.max", 0), 1000);
    for (const char *key : {"areazoom", "movepoint", "presets", "guardtours", "available"})
        EXPECT_EQ(textOf(camera.getString((std::string("device.ptz.channels[0].") + key).c_str())), "true") << key;
    for (const auto &entry : camera)
        EXPECT_EQ(textOf(entry.first).find("channels[1]"), std::string::npos) << textOf(entry.first);
    EXPECT_EQ(camera.size(), 9u + 6u + 5u);

    const DeviceProperties encoder = parseChannels(kTwoChannels, true);
    EXPECT_EQ(encoder.size(), 9u + 6u + 1u);
    EXPECT_FALSE(encoder.contains("device.ptz.channels[0].areazoom"));
    EXPECT_EQ(textOf(encoder.getString("device.ptz.channels[0].available")), "true");

    const std::string rs485 = "<PTZChannelList><PTZChannel><PTZRs485Para><baudRate>9600</baudRate>"
                              "</PTZRs485Para></PTZChannel></PTZChannelList>";
    const DeviceProperties encoderRs485 = parseChannels(rs485, true);
    EXPECT_EQ(encoderRs485.size(), 6u + 1u);
    EXPECT_EQ(textOf(encoderRs485.getString("device.ptz.channels[0].zoom.continuous")), "true");
    EXPECT_FALSE(encoderRs485.contains("device.ptz.channels[0].pan.relative"));
    EXPECT_EQ(parseChannels(rs485, false).size(), 0u);

    // "true" exactly; element names without case.
    EXPECT_EQ(
        parseChannels("<PTZChannelList><PTZChannel><panSupport>True</panSupport></PTZChannel></PTZChannelList>", false)
            .size(),
        0u);
    EXPECT_EQ(
        parseChannels("<ptzchannellist><ptzchannel><PANSUPPORT>true</PANSUPPORT></ptzchannel></ptzchannellist>", false)
            .getInt("device.ptz.channels[0].pan.max", -1),
        3600);
}

TEST(HikVisionPtzAnswers, PresetsAndPatrolsWithTheirCounts)
{
    struct {
        const char *xml;
        bool patrols;
        int count;
        const char *firstId;
        const char *firstName;
    } const cases[] = {
        {"<PTZPresetList></PTZPresetList>", false, 0, nullptr, nullptr},
        {"<PTZPresetList><PTZPreset><id>1</id><presetName>Gate &amp; yard</presetName></PTZPreset>"
         "<PTZPreset><id>2</id><presetName>B</presetName></PTZPreset></PTZPresetList>",
         false, 2, "1", "Gate & yard"},
        {"<PTZPatrolList><PTZPatrol><id>3</id><patrolName>Caf\xc3\xa9</patrolName></PTZPatrol></PTZPatrolList>", true,
         1, "3", "Caf\xc3\xa9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xml);
        DeviceProperties properties;
        std::unique_ptr<HikVisionPTZCtrlListHandler> handler;
        if (c.patrols)
            handler = std::make_unique<HikVisionPTZCtrlChannelsPatrolsHandler>(1, &properties);
        else
            handler = std::make_unique<HikVisionPTZCtrlChannelsPresetsHandler>(1, &properties);
        ASSERT_TRUE(parseHikVisionAnswer(c.xml, static_cast<uint32_t>(std::strlen(c.xml)), handler.get()));
        const std::string list = c.patrols ? "device.ptz.channels[1].guardtours" : "device.ptz.channels[1].presets";
        EXPECT_EQ(properties.getInt((list + ".count").c_str(), -1), c.count);
        if (c.firstId) {
            EXPECT_EQ(textOf(properties.getString((list + "[0].id").c_str())), c.firstId);
            EXPECT_EQ(textOf(properties.getString((list + "[0].name").c_str())), c.firstName);
        }
    }
}

TEST(HikVisionPtzAnswers, StatusLinesWithExactTags)
{
    struct {
        const char *text;
        int azimuth, elevation, zoom;
    } const cases[] = {
        {"<PTZStatus>\n<AbsoluteHigh>\n<elevation>-45</elevation>\n<azimuth>3500</azimuth>\n"
         "<absoluteZoom>30</absoluteZoom>\n</AbsoluteHigh>\n</PTZStatus>\n",
         3500, -45, 30},
        {"<azimuth> +12x</azimuth>\n<azimuth>7</azimuth>\n", 7, 99, 99},
        {"<Azimuth>5</Azimuth><ELEVATION>5</ELEVATION>", 99, 99, 99},
        {"<azimuth>5\n</azimuth>", 99, 99, 99},
        {"<azimuth>abc</azimuth><elevation>99999999999</elevation>", 0, 2147483647, 99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        int a = 99, e = 99, z = 99;
        readHikVisionPtzStatus(c.text, &a, &e, &z);
        EXPECT_EQ(a, c.azimuth);
        EXPECT_EQ(e, c.elevation);
        EXPECT_EQ(z, c.zoom);
    }
}

TEST(HikVisionPtzChannel, FromChannelIdOrStreamingChannel)
{
    struct {
        const char *channelId;
        const char *codec;
        int channel;
    } const cases[] = {
        {nullptr, "201", 2},   {nullptr, "1", 1},     {nullptr, "", 1}, {nullptr, "x", 1},
        {nullptr, nullptr, 1}, {nullptr, "1699", 16}, {"3", "201", 3},  {"x", "201", -1},
    };
    for (const auto &c : cases) {
        DeviceContext context;
        if (c.channelId)
            context.setChannelId(c.channelId);
        if (c.codec)
            context.setCodec(c.codec);
        EXPECT_EQ(HikVisionProtocol::ptzChannel(&context), c.channel)
            << (c.channelId ? c.channelId : "-") << " " << (c.codec ? c.codec : "-");
    }
}

namespace
{

class HikVisionPtz : public HikVisionPeerTest
{
protected:
    void SetUp() override
    {
        HikVisionPeerTest::SetUp();
        context.setCodec("201"); // PTZ channel 2
    }
    void setStatus(int azimuth, int elevation, int zoom)
    {
        ASSERT_TRUE(peer->answer("/ISAPI/PTZCtrl/channels/2/status", 200,
                                 "<PTZStatus>\n<AbsoluteHigh>\n<elevation>" + std::to_string(elevation) +
                                     "</elevation>\n<azimuth>" + std::to_string(azimuth) +
                                     "</azimuth>\n<absoluteZoom>" + std::to_string(zoom) +
                                     "</absoluteZoom>\n</AbsoluteHigh>\n</PTZStatus>\n"));
    }
    // The one request that is not the status read.
    DeviceTest::LoggedRequest command()
    {
        DeviceTest::LoggedRequest found;
        int count = 0;
        for (const auto &request : peer->log())
            if (request.path.find("/status") == std::string::npos) {
                found = request;
                ++count;
            }
        EXPECT_EQ(count, 1);
        return found;
    }
    static std::string absoluteBody(int pan, int tilt, int zoom)
    {
        return "<PTZData><AbsoluteHigh><azimuth>" + std::to_string(pan) + "</azimuth><elevation>" +
               std::to_string(tilt) + "</elevation><absoluteZoom>" + std::to_string(zoom) +
               "</absoluteZoom></AbsoluteHigh></PTZData>";
    }
    DeviceContext context;
};

} // namespace

TEST_F(HikVisionPtz, EveryCommandByteForByte)
{
    struct {
        const char *name;
        std::function<bool(Device &, const DeviceContext *)> run;
        const char *method;
        const char *path;
        const char *body; // null: none and no Content-Type
    } const cases[] = {
        {"continuous", [](Device &d, const DeviceContext *c) { return d.ptzContinuousStart(c, 10, -10, 0); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/continuous", "<PTZData><pan>10</pan><tilt>-10</tilt></PTZData>"},
        {"continuous zoom", [](Device &d, const DeviceContext *c) { return d.ptzContinuousStart(c, 0, 0, -3); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/continuous", "<PTZData><pan>0</pan><tilt>0</tilt><zoom>-3</zoom></PTZData>"},
        {"stop", [](Device &d, const DeviceContext *c) { return d.ptzContinuousStop(c); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/continuous", "<PTZData><pan>0</pan><tilt>0</tilt></PTZData>"},
        {"goto", [](Device &d, const DeviceContext *c) { return d.ptzGotoPreset(c, "4"); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/presets/4/goto", nullptr},
        {"goto home", [](Device &d, const DeviceContext *c) { return d.ptzGotoPreset(c, ""); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/homeposition/goto", nullptr},
        {"save", [](Device &d, const DeviceContext *c) { return d.ptzSavePreset(c, "4"); }, "POST",
         "/ISAPI/PTZCtrl/channels/2/presets",
         "<PTZPreset>    <enabled>0</enabled>    <id>4</id>    <presetName>4</presetName></PTZPreset>"},
        {"save home", [](Device &d, const DeviceContext *c) { return d.ptzSavePreset(c, ""); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/homeposition", nullptr},
        {"delete", [](Device &d, const DeviceContext *c) { return d.ptzDeletePreset(c, "4"); }, "DELETE",
         "/ISAPI/PTZCtrl/channels/2/presets/4", nullptr},
        {"tour start", [](Device &d, const DeviceContext *c) { return d.startGuardTour(c, "1"); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/patrols/1/start", nullptr},
        {"tour stop", [](Device &d, const DeviceContext *c) { return d.stopGuardTour(c, "1"); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/patrols/1/stop", nullptr},
        {"area out", [](Device &d, const DeviceContext *c) { return d.ptzAreaZoom(c, 0.4f, 0.3f, -0.2f, -0.1f); },
         "PUT", "/ISAPI/PTZCtrl/channels/2/relative",
         "<PTZData><Relative><positionX>0</positionX><positionY>0</positionY><relativeZoom>-100</relativeZoom>"
         "</Relative></PTZData>"},
        {"area in", [](Device &d, const DeviceContext *c) { return d.ptzAreaZoom(c, -0.25f, -0.25f, 0.25f, 0.7f); },
         "PUT", "/ISAPI/PTZCtrl/channels/2/position3D",
         "<Position3D><StartPoint><positionX>63</positionX><positionY>191</positionY></StartPoint><EndPoint>"
         "<positionX>191</positionX><positionY>0</positionY></EndPoint></Position3D>"},
        {"area NaN",
         [](Device &d, const DeviceContext *c) {
             return d.ptzAreaZoom(c, std::numeric_limits<float>::quiet_NaN(), -0.25f, 0.25f,
                                  std::numeric_limits<float>::quiet_NaN());
         },
         "PUT", "/ISAPI/PTZCtrl/channels/2/position3D",
         "<Position3D><StartPoint><positionX>127</positionX><positionY>191</positionY></StartPoint><EndPoint>"
         "<positionX>191</positionX><positionY>127</positionY></EndPoint></Position3D>"},
        // Ids from answers or the operator stay inside their segment or element.
        {"goto odd id", [](Device &d, const DeviceContext *c) { return d.ptzGotoPreset(c, "../../System/reboot"); },
         "PUT", "/ISAPI/PTZCtrl/channels/2/presets/..%2F..%2FSystem%2Freboot/goto", nullptr},
        {"delete odd id", [](Device &d, const DeviceContext *c) { return d.ptzDeletePreset(c, "a b?x#y"); }, "DELETE",
         "/ISAPI/PTZCtrl/channels/2/presets/a%20b%3Fx%23y", nullptr},
        {"tour dots", [](Device &d, const DeviceContext *c) { return d.startGuardTour(c, ".."); }, "PUT",
         "/ISAPI/PTZCtrl/channels/2/patrols/%2E%2E/start", nullptr},
        {"save odd id", [](Device &d, const DeviceContext *c) { return d.ptzSavePreset(c, "1</id><x>&"); }, "POST",
         "/ISAPI/PTZCtrl/channels/2/presets",
         "<PTZPreset>    <enabled>0</enabled>    <id>1&lt;/id&gt;&lt;x&gt;&amp;</id>    "
         "<presetName>1&lt;/id&gt;&lt;x&gt;&amp;</presetName></PTZPreset>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer(c.path, 200, "<ResponseStatus/>"));
        EXPECT_TRUE(c.run(*camera, &context));
        const auto log = peer->log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, c.method);
        EXPECT_EQ(log[0].path, c.path);
        EXPECT_EQ(log[0].body, c.body ? c.body : "");
        // Without a body the driver names no type (the HTTP library may add its own).
        EXPECT_EQ(log[0].header("Content-Type") == "application/xml", c.body != nullptr);
    }
}

TEST_F(HikVisionPtz, EmptyIdsSendNothing)
{
    EXPECT_FALSE(camera->ptzDeletePreset(&context, ""));
    EXPECT_FALSE(camera->startGuardTour(&context, ""));
    EXPECT_FALSE(camera->stopGuardTour(&context, ""));
    EXPECT_TRUE(peer->log().empty());
}

TEST_F(HikVisionPtz, RelativeAndPointMovesFromTheStatus)
{
    struct {
        int azimuth, elevation, zoom;
        bool point;
        float x, y;
        int dPan, dTilt, dZoom;
        int pan, tilt, newZoom;
    } const cases[] = {
        {3500, 0, 0, false, 0, 0, 200, 0, 0, 100, 0, 0},
        {100, 0, 0, false, 0, 0, -300, 0, 0, 3400, 0, 0},
        {0, 2600, 0, false, 0, 0, 0, 200, 0, 0, 2700, 0},
        {0, -800, 990, false, 0, 0, 0, -200, 50, 0, -900, 1000},
        {3600, 0, 10, false, 0, 0, 0, 0, -50, 3600, 0, 0},
        // Any delta wraps into 0..3600.
        {100, 0, 0, false, 0, 0, -7400, 0, 0, 3500, 0, 0},
        {100, 0, 0, false, 0, 0, 2147483647, 0, 0, 947, 0, 0},
        // Point move: scale 450 up to zoom 15, then 450 / (zoom / 15).
        {1000, 0, 30, true, 0.5f, -0.25f, 0, 0, 0, 1112, -57, 30},
        {1000, 100, 15, true, -0.125f, 0.125f, 0, 0, 0, 943, 156, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.azimuth) + " " + std::to_string(c.dPan) + " " + std::to_string(c.x));
        ASSERT_TRUE(peer->reset());
        setStatus(c.azimuth, c.elevation, c.zoom);
        ASSERT_TRUE(peer->answer("/ISAPI/PTZCtrl/channels/2/absolute", 200, "<ResponseStatus/>"));
        EXPECT_TRUE(c.point ? camera->ptzMove(&context, c.x, c.y)
                            : camera->ptzMoveRelative(&context, c.dPan, c.dTilt, c.dZoom));
        const auto request = command();
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(request.path, "/ISAPI/PTZCtrl/channels/2/absolute");
        EXPECT_EQ(request.body, absoluteBody(c.pan, c.tilt, c.newZoom));
    }
}

TEST_F(HikVisionPtz, FailedStatusReadMovesNothing)
{
    ASSERT_TRUE(peer->answer("/ISAPI/PTZCtrl/channels/2/status", 404, "<ResponseStatus/>"));
    ASSERT_TRUE(peer->answer("/ISAPI/PTZCtrl/channels/2/absolute", 200, "<ResponseStatus/>"));
    EXPECT_FALSE(camera->ptzMoveRelative(&context, 10, 10, 0));
    EXPECT_FALSE(camera->ptzMove(&context, 0.1f, 0.1f));
    EXPECT_TRUE(peer->requestsTo("/ISAPI/PTZCtrl/channels/2/absolute").empty());
}

TEST_F(HikVisionPtz, ReadingAsksPresetsAndPatrolsOfEveryChannel)
{
    ASSERT_TRUE(peer->answer("/ISAPI/PTZCtrl/channels", 200, kTwoChannels));
    for (int ch : {1, 2}) {
        const std::string base = "/ISAPI/PTZCtrl/channels/" + std::to_string(ch);
        ASSERT_TRUE(peer->answer(base + "/presets", 200,
                                 "<PTZPresetList><PTZPreset><id>" + std::to_string(ch) +
                                     "</id><presetName>P</presetName></PTZPreset></PTZPresetList>"));
        ASSERT_TRUE(peer->answer(base + "/patrols", 200, "<PTZPatrolList></PTZPatrolList>"));
    }
    auto *protocol = dynamic_cast<HikVisionProtocol *>(camera->deviceProtocol());
    ASSERT_NE(protocol, nullptr);
    DeviceProperties properties;
    EXPECT_TRUE(protocol->getPTZChannels(camera->url(nullptr), &properties));
    const std::vector<std::string> expected = {"/ISAPI/PTZCtrl/channels", "/ISAPI/PTZCtrl/channels/1/presets",
                                               "/ISAPI/PTZCtrl/channels/1/patrols", "/ISAPI/PTZCtrl/channels/2/presets",
                                               "/ISAPI/PTZCtrl/channels/2/patrols"};
    EXPECT_EQ(requestPaths(), expected);
    EXPECT_EQ(textOf(properties.getString("device.ptz.channels[1].presets[0].id")), "2");
    EXPECT_EQ(properties.getInt("device.ptz.channels[0].guardtours.count", -1), 0);

    // A failed presets read ends the reading with what was written kept.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/ISAPI/PTZCtrl/channels", 200, kTwoChannels));
    ASSERT_TRUE(peer->answer("/ISAPI/PTZCtrl/channels/1/presets", 404, ""));
    DeviceProperties partial;
    EXPECT_FALSE(protocol->getPTZChannels(camera->url(nullptr), &partial));
    EXPECT_EQ(peer->log().size(), 2u);
    EXPECT_EQ(textOf(partial.getString("device.ptz.channels[0].available")), "true");
}

// Two requests per channel under the device's property lock: a device that
// lists more channels than the cap has only the first ones read.
TEST_F(HikVisionPtz, ReadingStopsAtTheChannelCap)
{
    const int listed = HikVisionLimits::MaxPtzChannels + 6;
    std::string channels = "<PTZChannelList>";
    for (int i = 1; i <= listed; ++i)
        channels += "<PTZChannel><id>" + std::to_string(i) + "</id><panSupport>true</panSupport></PTZChannel>";
    channels += "</PTZChannelList>";
    ASSERT_TRUE(peer->answer("/ISAPI/PTZCtrl/channels", 200, channels));
    for (int ch = 1; ch <= listed; ++ch) {
        const std::string base = "/ISAPI/PTZCtrl/channels/" + std::to_string(ch);
        ASSERT_TRUE(peer->answer(base + "/presets", 200, "<PTZPresetList></PTZPresetList>"));
        ASSERT_TRUE(peer->answer(base + "/patrols", 200, "<PTZPatrolList></PTZPatrolList>"));
    }
    auto *protocol = dynamic_cast<HikVisionProtocol *>(camera->deviceProtocol());
    ASSERT_NE(protocol, nullptr);
    DeviceProperties properties;
    TvTest::LogCapture log;
    EXPECT_TRUE(protocol->getPTZChannels(camera->url(nullptr), &properties));
    EXPECT_EQ(log.count("[HikVisionProtocol] More than 64 PTZ channels listed; only 64 read", TkCore::LogLevelWarning),
              1);
    const std::vector<std::string> paths = requestPaths();
    ASSERT_EQ(paths.size(), 1u + 2u * HikVisionLimits::MaxPtzChannels);
    EXPECT_EQ(paths.back(), "/ISAPI/PTZCtrl/channels/" + std::to_string(HikVisionLimits::MaxPtzChannels) + "/patrols");
    const std::string last = "device.ptz.channels[" + std::to_string(HikVisionLimits::MaxPtzChannels - 1) + "]";
    const std::string past = "device.ptz.channels[" + std::to_string(HikVisionLimits::MaxPtzChannels) + "]";
    EXPECT_EQ(textOf(properties.getString((last + ".available").c_str())), "true");
    for (const auto &entry : properties)
        EXPECT_EQ(textOf(entry.first).rfind(past, 0), std::string::npos) << textOf(entry.first);
}
