// The recording server's XML answers read into a description.

#include "devices/server/ServerAnswerHandlers.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

using TkDevice::DeviceProperties;

namespace
{

bool parse(const std::string &xml, TkCore::XmlDefaultHandler &handler)
{
    return TkDevice::parseServerAnswer(xml.c_str(), uint32_t(xml.size()), &handler);
}

std::map<std::string, std::string> pairs(const DeviceProperties &properties)
{
    std::map<std::string, std::string> out;
    for (const auto &[key, value] : properties)
        out[key.c_str()] = value.isNull() ? "" : value.c_str();
    return out;
}

using Pairs = std::map<std::string, std::string>;

struct AnswerCase {
    const char *name;
    std::string xml;
    Pairs expected;
};

} // namespace

TEST(ServerFeaturesAnswer, VersionsAreHexadecimalUnderTheirKeys)
{
    const AnswerCase cases[] = {
        {"Decimal", "<features><device>3</device></features>", {{"device.global.api.device.version", "3"}}},
        {"TenIsHexadecimal", "<features><device>10</device></features>", {{"device.global.api.device.version", "16"}}},
        {"Prefixed", "<features><device>0x0A</device></features>", {{"device.global.api.device.version", "10"}}},
        {"NotHexadecimal", "<features><device>2g</device></features>", {{"device.global.api.device.version", "-1"}}},
        {"RecordingsKeyAsSpelt", "<f><recordings>2</recordings></f>", {{"device.global.api.recodings.version", "2"}}},
        {"UnderscoresDropped",
         "<f><recording_events>1</recording_events><events_log>2</events_log><ptz_control>3</ptz_control>"
         "<guard_tour_control>4</guard_tour_control></f>",
         {{"device.global.api.recordingevents.version", "1"},
          {"device.global.api.eventslog.version", "2"},
          {"device.global.api.ptzcontrol.version", "3"},
          {"device.global.api.guardtourcontrol.version", "4"}}},
        {"Others",
         "<f><server_api_version>5</server_api_version><stream>1</stream><monitor>2</monitor><exports>3</exports>"
         "<cashdrawer>1</cashdrawer></f>",
         {{"device.global.api.version", "5"},
          {"device.global.api.stream.version", "1"},
          {"device.global.api.monitor.version", "2"},
          {"device.global.api.exports.version", "3"},
          {"device.global.api.cashdrawer.version", "1"}}},
        {"PrefixedElementMatchesNothing", "<f><x:device>3</x:device></f>", {}},
        // The text is cleared at each start tag: an empty element does not
        // take the version of the element before it.
        {"EmptyElementAfterAVersionReadsMinusOne",
         "<f><stream>2</stream><device/></f>",
         {{"device.global.api.stream.version", "2"}, {"device.global.api.device.version", "-1"}}},
    };
    for (const AnswerCase &row : cases) {
        SCOPED_TRACE(row.name);
        DeviceProperties properties;
        TkDevice::ServerGetFeaturesHandler handler(&properties);
        EXPECT_TRUE(parse(row.xml, handler));
        EXPECT_EQ(pairs(properties), row.expected);
    }
}

TEST(ServerStreamListAnswer, StreamsBecomeChannels)
{
    const AnswerCase cases[] = {
        {"ThreeStreams",
         "<device_streams><stream name=\"Gate\" channel=\"11\" ptz=\"true\" type=\"video\"/>"
         "<stream name=\"Hall\" channel=\"12\"/><stream channel=\"13\" ptz=\"false\" type=\"audio\"/></device_streams>",
         {{"device.channels[0].name", "Gate"},
          {"device.channels[0].id", "11"},
          {"device.ptz.channels[0].available", "true"},
          {"device.channels[0].type", "video"},
          {"device.channels[1].name", "Hall"},
          {"device.channels[1].id", "12"},
          {"device.channels[1].type", "video"},
          {"device.channels[2].id", "13"},
          {"device.ptz.channels[2].available", "false"},
          {"device.channels[2].type", "audio"},
          {"device.channels.available", "true"},
          {"device.channels.count", "3"}}},
        {"Empty", "<device_streams/>", {{"device.channels.available", "false"}, {"device.channels.count", "0"}}},
        {"NoClosingListNoCount",
         "<x><stream channel=\"1\"/></x>",
         {{"device.channels[0].id", "1"}, {"device.channels[0].type", "video"}}},
        {"NameEntitiesDecoded",
         "<device_streams><stream name=\"A &amp; B\" channel=\"1\"/></device_streams>",
         {{"device.channels[0].name", "A & B"},
          {"device.channels[0].id", "1"},
          {"device.channels[0].type", "video"},
          {"device.channels.available", "true"},
          {"device.channels.count", "1"}}},
    };
    for (const AnswerCase &row : cases) {
        SCOPED_TRACE(row.name);
        DeviceProperties properties;
        TkDevice::ServerGetListStreamsHandler handler(&properties);
        EXPECT_TRUE(parse(row.xml, handler));
        EXPECT_EQ(pairs(properties), row.expected);
    }
}

TEST(ServerPtzCapacityAnswer, GrantsOnlyWhatSaysTrue)
{
    const std::string p = "device.ptz.channels[1].";
    const AnswerCase cases[] = {
        {"AxesThenRelative",
         "<ptz><pan>true</pan><tilt>true</tilt><zoom>true</zoom><move_relative>true</move_relative></ptz>",
         {{p + "pan.absolute", "true"},
          {p + "tilt.absolute", "true"},
          {p + "zoom.absolute", "true"},
          {p + "pan.relative", "true"},
          {p + "tilt.relative", "true"},
          {p + "zoom.relative", "true"}}},
        {"RelativeBeforeAxesGrantsNoRelative",
         "<ptz><move_relative>true</move_relative><pan>true</pan><tilt>true</tilt><zoom>true</zoom></ptz>",
         {{p + "pan.absolute", "true"}, {p + "tilt.absolute", "true"}, {p + "zoom.absolute", "true"}}},
        {"ContinuousOnlyForAbsoluteAxes",
         "<ptz><zoom>true</zoom><move_continuous>true</move_continuous></ptz>",
         {{p + "zoom.absolute", "true"}, {p + "zoom.continuous", "true"}}},
        {"Others",
         "<ptz><preset>true</preset><guard_tour>true</guard_tour><move_area>true</move_area>"
         "<move_point>true</move_point></ptz>",
         {{p + "presets", "true"}, {p + "guardtours", "true"}, {p + "areazoom", "true"}, {p + "movepoint", "true"}}},
        {"CaseAndNumbersGrantNothing", "<ptz><pan>True</pan><tilt>1</tilt></ptz>", {}},
        {"NothingGranted", "<ptz><pan>false</pan></ptz>", {}},
        // Cleared text: an empty tilt after a granted pan grants nothing.
        {"EmptyElementAfterTrueGrantsNothing", "<ptz><pan>true</pan><tilt/></ptz>", {{p + "pan.absolute", "true"}}},
    };
    for (const AnswerCase &row : cases) {
        SCOPED_TRACE(row.name);
        DeviceProperties properties;
        TkDevice::ServerGetPTZCapacityHandler handler(1, &properties);
        EXPECT_TRUE(parse(row.xml, handler));
        EXPECT_EQ(pairs(properties), row.expected);
    }
}

TEST(ServerPtzListAnswers, PresetsAndGuardTours)
{
    const std::string p = "device.ptz.channels[0].";
    const AnswerCase presets[] = {
        {"IdsAndNames",
         "<presets><preset id=\"1\">Door</preset><preset id=\"2\">Gate &amp; yard</preset></presets>",
         {{p + "presets[0].id", "1"},
          {p + "presets[0].name", "Door"},
          {p + "presets[1].id", "2"},
          {p + "presets[1].name", "Gate & yard"},
          {p + "presets.count", "2"}}},
        {"TextIsTheIdWithoutAttribute",
         "<presets><preset>5</preset></presets>",
         {{p + "presets[0].id", "5"}, {p + "presets.count", "1"}}},
        {"EmptyIdAttributeKeepsTheTextAsName",
         "<presets><preset id=\"\">Door</preset></presets>",
         {{p + "presets[0].id", ""}, {p + "presets[0].name", "Door"}, {p + "presets.count", "1"}}},
        {"EmptyList", "<presets/>", {{p + "presets.count", "0"}}},
        {"NoClosingListNoCount",
         "<x><preset id=\"1\">A</preset></x>",
         {{p + "presets[0].id", "1"}, {p + "presets[0].name", "A"}}},
        // Cleared text: an empty preset gets an empty name, not the one before.
        {"EmptyPresetReadsEmpty",
         "<presets><preset id=\"1\">Door</preset><preset id=\"2\"/></presets>",
         {{p + "presets[0].id", "1"},
          {p + "presets[0].name", "Door"},
          {p + "presets[1].id", "2"},
          {p + "presets[1].name", ""},
          {p + "presets.count", "2"}}},
    };
    for (const AnswerCase &row : presets) {
        SCOPED_TRACE(row.name);
        DeviceProperties properties;
        TkDevice::ServerGetPTZPresetsHandler handler(0, &properties);
        EXPECT_TRUE(parse(row.xml, handler));
        EXPECT_EQ(pairs(properties), row.expected);
    }

    const AnswerCase tours[] = {
        {"RunningAndNot",
         "<guard_tours><guard_tour id=\"7\" running=\"true\">Night</guard_tour>"
         "<guard_tour id=\"8\" running=\"false\">Day</guard_tour><guard_tour id=\"9\">Noon</guard_tour></guard_tours>",
         {{p + "guardtours[0].id", "7"},
          {p + "guardtours[0].running", "true"},
          {p + "guardtours[0].name", "Night"},
          {p + "guardtours[1].id", "8"},
          {p + "guardtours[1].running", "false"},
          {p + "guardtours[1].name", "Day"},
          {p + "guardtours[2].id", "9"},
          {p + "guardtours[2].running", "false"},
          {p + "guardtours[2].name", "Noon"},
          {p + "guardtours.count", "3"}}},
        {"NoIdNoIdKey",
         "<guard_tours><guard_tour id=\"\">A</guard_tour><guard_tour>B</guard_tour></guard_tours>",
         {{p + "guardtours[0].running", "false"},
          {p + "guardtours[0].name", "A"},
          {p + "guardtours[1].running", "false"},
          {p + "guardtours[1].name", "B"},
          {p + "guardtours.count", "2"}}},
        {"EmptyTourReadsEmpty",
         "<guard_tours><guard_tour id=\"1\">A</guard_tour><guard_tour id=\"2\"/></guard_tours>",
         {{p + "guardtours[0].id", "1"},
          {p + "guardtours[0].running", "false"},
          {p + "guardtours[0].name", "A"},
          {p + "guardtours[1].id", "2"},
          {p + "guardtours[1].running", "false"},
          {p + "guardtours[1].name", ""},
          {p + "guardtours.count", "2"}}},
        {"EmptyList", "<guard_tours></guard_tours>", {{p + "guardtours.count", "0"}}},
    };
    for (const AnswerCase &row : tours) {
        SCOPED_TRACE(row.name);
        DeviceProperties properties;
        TkDevice::ServerGetPTZGuardToursHandler handler(0, &properties);
        EXPECT_TRUE(parse(row.xml, handler));
        EXPECT_EQ(pairs(properties), row.expected);
    }
}

TEST(ServerDoorStateAnswer, ValuesPassThroughAndEmptyReadsMinusOne)
{
    struct Row {
        const char *name;
        const char *xml;
        int mode, door, lock;
    };
    const Row rows[] = {
        {"AllThree", "<door><mode>2</mode><door>1</door><lock>1</lock></door>", 2, 1, 1},
        {"MissingLockIsZero", "<s><mode>2</mode><door>1</door></s>", 2, 1, 0},
        {"WordIsMinusOne", "<s><mode>open</mode></s>", -1, 0, 0},
        {"NamesAreExact", "<s><Mode>2</Mode></s>", 0, 0, 0},
        {"EmptyLockAfterDoorReadsMinusOne", "<s><door>1</door><lock/></s>", 0, 1, -1},
        {"HugeValueClampsToThirtyTwoBits", "<s><door>11111111111111111111111</door></s>", 0, 2147483647, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TkDevice::ServerGetDoorStateHandler handler;
        EXPECT_TRUE(parse(row.xml, handler));
        EXPECT_EQ(handler.mode(), row.mode);
        EXPECT_EQ(handler.door(), row.door);
        EXPECT_EQ(handler.lock(), row.lock);
    }
}

TEST(ServerAnswers, FatalErrorFailsTheParseAndKeepsWhatWasRead)
{
    TvTest::LogCapture log;
    DeviceProperties properties;
    TkDevice::ServerGetFeaturesHandler handler(&properties);
    EXPECT_FALSE(parse("<f><device>2</device><stream>1</str", handler));
    EXPECT_TRUE(handler.failed());
    EXPECT_EQ(std::string(properties.value("device.global.api.device.version").c_str()), "2");
    EXPECT_EQ(log.count("[XmlParser::DefaultHandler] Fatal error"), 1);
}
