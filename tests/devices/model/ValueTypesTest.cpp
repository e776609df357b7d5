#include "devices/model/ChannelTypes.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/VideoTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include "support/TestText.h"

using namespace TkDevice;

namespace
{

using TvTest::str;

} // namespace

TEST(VideoFrameRateTest, IntegerCodes)
{
    const IVideoFrameRate rate(25);
    EXPECT_EQ(rate.toInteger(), 25u + (2u << 28));
    const IVideoFrameRate back = IVideoFrameRate::fromInteger(25u + (2u << 28));
    EXPECT_EQ(back.count(), 25);
    EXPECT_EQ(back.unit(), 2);
    EXPECT_EQ(back.period().value(), 1);
    EXPECT_TRUE(IVideoFrameRate::fromInteger(0).isNull());
    EXPECT_EQ(IVideoFrameRate::fromInteger(3u + (3u << 28)), IVideoFrameRate(3, 3));

    EXPECT_TRUE(IVideoFrameRate(0).isNull());
    EXPECT_TRUE(IVideoFrameRate().isNull());
    EXPECT_EQ(IVideoFrameRate(0).toInteger(), 0u);
    EXPECT_EQ(IVideoFrameRate().toInteger(), 0u);
}

TEST(VideoFrameRateTest, StandardTable)
{
    const IVideoFrameRateList &table = standardFrameRates();
    ASSERT_EQ(table.size(), 26u);
    EXPECT_EQ(table.at(0), IVideoFrameRate(1, 2));
    EXPECT_EQ(table.at(15), IVideoFrameRate(30, 2));
    EXPECT_EQ(table.at(16), IVideoFrameRate(1, 3));
    EXPECT_EQ(table.at(23), IVideoFrameRate(30, 3));
    EXPECT_EQ(table.at(25), IVideoFrameRate(2, 4));
}

TEST(VideoResolutionTest, NameLabelAndEquality)
{
    IVideoResolution r("4CIF", "704x576 (4CIF)");
    EXPECT_EQ(str(r.label()), "704x576 (4CIF)");
    EXPECT_EQ(str(r.name()), "4CIF");
    EXPECT_FALSE(r.hasSize());
    EXPECT_FALSE(r.isNull());
    r.setName("4CIF");
    EXPECT_EQ(str(r.label()), "4CIF");

    IVideoResolution copy(r);
    r.setName("other");
    EXPECT_EQ(str(copy.name()), "4CIF");

    IVideoResolution a("VGA", "VGA 640");
    IVideoResolution b("VGA");
    EXPECT_NE(a, b);
    EXPECT_EQ(IVideoResolution(640, 480), IVideoResolution(640, 480));
    EXPECT_TRUE(IVideoResolution().isNull());
    EXPECT_TRUE(IVideoResolution(nullptr).isNull());
    EXPECT_EQ(IVideoResolution().label(), nullptr);
}

TEST(VideoResolutionTest, FromNameTable)
{
    struct {
        const char *text;
        bool ok;
        int width;
        int height;
    } const cases[] = {
        {"QQQVGA", true, 80, 60},     {"QQVGA", true, 160, 120},   {"QVGA", true, 320, 240},
        {"vga", true, 640, 480},      {"SVGA", true, 800, 600},    {"XGA", true, 1024, 768},
        {"XGA+", true, 1152, 864},    {"SXGA", true, 1280, 1024},  {"SXGA+", true, 1400, 1050},
        {"UXGA", true, 1600, 1200},   {"QXGA", true, 2048, 1536},  {"WVGA", true, 854, 480},
        {"WXGA", true, 1280, 800},    {"WXGA+", true, 1440, 900},  {"WSXGA", true, 1600, 1024},
        {"WSXGA+", true, 1680, 1050}, {"WUXGA", true, 1920, 1200}, {"WQXGA", true, 2560, 1600},
        {"D1", true, 720, 480},       {"4cif", true, 704, 480},    {"2CIF", true, 704, 240},
        {"CIF", true, 352, 240},      {"QCIF", true, 176, 120},    {"360p", true, 640, 360},
        {"480p", true, 720, 480},     {"720P", true, 1280, 720},   {"HD", true, 1280, 720},
        {"1080p", true, 1920, 1080},  {"FHD", true, 1920, 1080},   {"2160p", true, 3840, 2160},
        {"4K", true, 3840, 2160},     {"704x576", true, 704, 576}, {" 640x 480 fps", true, 640, 480},
        {"640", false, 0, 0},         {"", false, 0, 0},           {"640x", false, 0, 0},
        {"wide", false, 0, 0},        {nullptr, false, 0, 0},      {"99999999999x2", false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        bool ok = !c.ok;
        const IVideoResolution r = IVideoResolution::fromName(c.text, &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(r.width(), c.width);
        EXPECT_EQ(r.height(), c.height);
        EXPECT_EQ(r.name(), nullptr);
    }
}

TEST(VideoValueTypesTest, CodecsPresetsAndTours)
{
    IVideoCodecList codecs;
    codecs.append("h264", "H.264");
    EXPECT_TRUE(codecs.contains(IVideoCodec("h264", "other name")));
    EXPECT_FALSE(codecs.contains(IVideoCodec("H264", "H.264")));

    IVideoPreset preset("7");
    preset.setName("");
    EXPECT_EQ(str(preset.displayName()), "7");
    preset.setName("Gate");
    EXPECT_EQ(str(preset.displayName()), "Gate");

    IVideoGuardTour tour("t1");
    EXPECT_FALSE(tour.isRunning());
    EXPECT_EQ(str(tour.displayName()), "t1");
}

TEST(ChannelValueTypesTest, ChannelsAndIds)
{
    DeviceChannel channel;
    EXPECT_EQ(str(channel.type()), "video");
    EXPECT_FALSE(channel.positionAvailable());
    channel.setPositionAvailable(true);
    channel.setLatitude(48.5);
    channel.setLongitude(2.25);
    channel.setDirection(90.f);
    channel.setAngle(45.f);
    channel.setRadius(30.f);
    const DeviceChannel copy(channel);
    EXPECT_TRUE(copy.positionAvailable());
    EXPECT_DOUBLE_EQ(copy.latitude(), 48.5);
    EXPECT_DOUBLE_EQ(copy.longitude(), 2.25);
    EXPECT_FLOAT_EQ(copy.direction(), 90.f);
    EXPECT_FLOAT_EQ(copy.angle(), 45.f);
    EXPECT_FLOAT_EQ(copy.radius(), 30.f);

    DeviceChannelList list;
    list.append(3, "Channel 1");
    EXPECT_EQ(str(list.at(0).id()), "3");
    EXPECT_EQ(str(list.at(0).type()), "video");

    DeviceChannelIdList ids;
    EXPECT_TRUE(ids.toString().isNull());
    ids.append("1");
    ids.append("2");
    EXPECT_EQ(str(ids.toString()), "1,2");
    DeviceChannelIdList parsed;
    parsed.appendFromText("1,,2");
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(str(parsed.at(1)), "2");

    auto idList = [](std::initializer_list<const char *> items) {
        DeviceChannelIdList l;
        for (const char *i : items)
            l.append(i ? TkCore::String(i) : TkCore::String());
        return l;
    };
    EXPECT_EQ(idList({"1", "2"}), idList({"2", "1"}));
    EXPECT_NE(idList({"1", "2"}), idList({"1", "3"}));
    EXPECT_NE(idList({"1", "2"}), idList({"1", "2", "2"}));
    EXPECT_NE(idList({nullptr}), idList({""}));
    EXPECT_EQ(idList({nullptr}), idList({nullptr}));
}

TEST(ChannelValueTypesTest, ProfilesProgramsPresetsAndAudioRequests)
{
    DeviceProfile profile("p0");
    profile.setName("Main");
    profile.setVideoEncoding("H264");
    profile.setResolution("");
    EXPECT_EQ(str(profile.displayText()), "Main - H264");
    DeviceProfile unnamed("p1");
    unnamed.setResolution("640x480");
    EXPECT_EQ(str(unnamed.displayText()), "p1 - 640x480");
    EXPECT_EQ(unnamed.port(), -1);

    DeviceProgramList programs;
    programs.append("r1", "Rule");
    const DeviceProgram &program = programs.at(0);
    EXPECT_FALSE(program.isEnabled());
    EXPECT_FALSE(program.isTriggerable());
    EXPECT_FALSE(program.isActivationStateChangeable());
    EXPECT_EQ(program.eventType(), 0);

    IAudioPreset clip("c1");
    EXPECT_EQ(str(clip.displayName()), "c1");
    DeviceVideoSource source("vs0");
    EXPECT_EQ(str(source.displayName()), "vs0");

    TkCore::HttpRequest request(TkCore::Url::fromString("http://cam/axis-cgi/audio/transmit.cgi"),
                                TkCore::HttpRequest::MethodPost);
    request.setHeader("Content-Type", "audio/basic");
    IAudioRequest audio(request, IAudioRequest::ModeContinuous);
    request.setHeader("Content-Type", "changed");
    request.setUrl(TkCore::Url::fromString("http://other/"));
    EXPECT_EQ(str(audio.request().headers().value("Content-Type")), "audio/basic");
    EXPECT_EQ(str(audio.request().url().host()), "cam");
    EXPECT_TRUE(audio.partHeader().isNull());
}

TEST(DeviceContextTest, Defaults)
{
    const DeviceContext c;
    EXPECT_TRUE(c.isVideo());
    EXPECT_FALSE(c.hasAccessProtocol());
    EXPECT_EQ(str(c.accessProtocolName()), "");
    EXPECT_EQ(c.accessPort(), -1);
    EXPECT_EQ(c.accessLoopIntervalMs(), -1);
    EXPECT_TRUE(c.activateOutputEnabled());
    EXPECT_TRUE(c.deactivateOutputEnabled());
    EXPECT_EQ(c.activateOutputDuration(), -1);
    EXPECT_EQ(c.deactivateOutputDuration(), -1);
    EXPECT_TRUE(c.startTime().isNull());
    EXPECT_TRUE(c.endTime().isNull());
    EXPECT_TRUE(c.analyzeStartTime().isNull());
    EXPECT_TRUE(c.analyzeEndTime().isNull());
    EXPECT_TRUE(c.frameRate().isNull());
    EXPECT_TRUE(c.resolution().isNull());
    EXPECT_EQ(str(c.channelId()), "");
}

TEST(DeviceContextTest, ChannelIdsTypesAndProtocols)
{
    DeviceContext c;
    c.setChannelId("");
    EXPECT_TRUE(c.channelIds().isEmpty());
    c.addChannelId("1");
    c.addChannelId("2");
    c.setChannelId("3");
    ASSERT_EQ(c.channelIds().size(), 1u);
    EXPECT_EQ(str(c.channelId()), "3");

    const struct {
        const char *name;
        int kind;
        const char *back;
    } protocols[] = {
        {"rtsp", 3, "rtsp"}, {"RTSP", -1, ""}, {"", -1, ""}, {"file", 0, "file"}, {"jpeg+http", 6, "jpeg+http"}};
    for (const auto &p : protocols) {
        c.setAccessProtocolName(p.name);
        EXPECT_EQ(c.accessProtocol(), p.kind) << p.name;
        EXPECT_EQ(str(c.accessProtocolName()), p.back) << p.name;
    }

    const struct {
        const char *type;
        bool video, audio, ioport, event;
    } types[] = {{"video", true, false, false, false},
                 {"audio", false, true, false, false},
                 {"ioport", false, false, true, false},
                 {"event", false, false, false, true},
                 {"Video", false, false, false, false}};
    for (const auto &t : types) {
        c.setType(t.type);
        EXPECT_EQ(c.isVideo(), t.video) << t.type;
        EXPECT_EQ(c.isAudio(), t.audio) << t.type;
        EXPECT_EQ(c.isIOPort(), t.ioport) << t.type;
        EXPECT_EQ(c.isEvent(), t.event) << t.type;
    }

    const struct {
        const char *text;
        int count;
        int unit;
    } rates[] = {{"25/s", 25, 2}, {"5/M", 5, 3}, {"2/x", -1, 2}, {"12", -1, 2}, {"", -1, 2}};
    for (const auto &r : rates) {
        c.setFrameRate(TkCore::String(r.text));
        EXPECT_EQ(c.frameRate().count(), r.count) << r.text;
        if (r.count >= 0)
            EXPECT_EQ(c.frameRate().unit(), r.unit) << r.text;
        else
            EXPECT_TRUE(c.frameRate().isNull()) << r.text;
    }
}

TEST(DeviceContextTest, CloneIsIndependentAndEqualityRules)
{
    DeviceContext source;
    source.addChannelId("1");
    source.addChannelId("2");
    source.eventTypes().append(10010001);
    source.eventTypes().append(10070001);
    source.eventTypes().append(12010001);
    source.setResolution(IVideoResolution("VGA", "640x480"));
    source.setStartTime(TkCore::Timeval(100, 5));

    DeviceContext *clone = source.clone();
    EXPECT_EQ(*clone, source);
    clone->addChannelId("3");
    clone->eventTypes().append(10070003);
    clone->resolution().setName("QVGA");
    EXPECT_EQ(source.channelIds().size(), 2u);
    EXPECT_EQ(source.eventTypes().size(), 3u);
    EXPECT_EQ(str(source.resolution().label()), "640x480");
    EXPECT_NE(*clone, source);
    delete clone;

    DeviceContext a;
    DeviceContext b;
    a.eventTypes().append(1);
    a.eventTypes().append(2);
    b.eventTypes().append(2);
    b.eventTypes().append(1);
    EXPECT_NE(a, b);

    DeviceContext c;
    DeviceContext d;
    c.addChannelId("1");
    c.addChannelId("2");
    d.addChannelId("2");
    d.addChannelId("1");
    EXPECT_EQ(c, d);
    d.setStartTime(TkCore::Timeval(1, 0));
    EXPECT_NE(c, d);
}
