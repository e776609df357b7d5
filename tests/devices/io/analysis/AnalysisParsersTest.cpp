// What the Foxstream and SafeZone classes read in their servers' texts: camera
// lists, alarms, the completion of a TCP answer, the JSON answers and the
// SafeZone metadata documents.
#include "devices/io/AnalysisServerLimits.h"
#include "devices/io/FoxstreamAnalysisServer.h"
#include "devices/io/FoxstreamEventParsers.h"
#include "devices/io/SafeZoneAnalysisServer.h"
#include "devices/io/SafeZoneEventParser.h"
#include "support/LogCapture.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/JsonReader.h"
#include "toolkit/system/XmlReader.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;
using AnalysisTest::text;

namespace
{

// Runs the handler over one answer, as content and as error handler, and returns the (id, name)
// pairs it collected. The result of parse() is ignored on purpose: the cases with a syntax error
// still need the cameras read before it.
std::vector<std::pair<std::string, std::string>> camerasOf(const std::string &answer)
{
    const TkCore::String document(answer.c_str());
    FoxstreamConfigParserHandler handler;
    TkCore::XmlInputSource source(document);
    TkCore::XmlReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.parse(&source);
    std::vector<std::pair<std::string, std::string>> result;
    const DeviceChannelList channels = handler.channels();
    for (unsigned i = 0; i < channels.size(); ++i) {
        // Checked here so that every case also verifies the channel type, without a column of its
        // own.
        EXPECT_EQ(text(channels[i].type()), "video");
        result.emplace_back(text(channels[i].id()), text(channels[i].name()));
    }
    return result;
}

// Builds the context from which an event stream handler learns its channel. A null channel leaves
// the list of channel ids empty.
DeviceContext eventContext(const char *channel)
{
    DeviceContext context;
    context.setType("event");
    context.setIncludeEvents(true);
    if (channel)
        context.channelIds().append(TkCore::String(channel));
    return context;
}

using Cameras = std::vector<std::pair<std::string, std::string>>;

TEST(FoxstreamCameraList, CamerasInDocumentOrderFromTheirNumbers)
{
    // The camid is read in C notation and written back in decimal: "010" is octal and becomes 8,
    // "0x0A" becomes 10. Text without digits gives 0 and still makes a channel, whereas a missing
    // camid or -1 makes none. A number beyond 32 bits stops at 2147483647. Element names are
    // case-sensitive, so Camera is skipped while camera is found at any depth.
    struct {
        const char *name;
        const char *answer;
        Cameras expected;
    } const cases[] = {
        {"CNotations",
         R"(<fox type="config"><camera camid="3" name="A"/><camera camid="010" name="B"/>)"
         R"(<camera camid="0x0A" name="C"/></fox>)",
         {{"3", "A"}, {"8", "B"}, {"10", "C"}}},
        {"HexUpper", R"(<fox><camera camid="0x10"/></fox>)", {{"16", ""}}},
        {"NotANumberIsZero", R"(<fox><camera camid="gate" name="G"/></fox>)", {{"0", "G"}}},
        {"LeadingDigitsRead", R"(<fox><camera camid="12abc"/></fox>)", {{"12", ""}}},
        {"NoCamidOrMinusOneNoChannel",
         R"(<fox><camera name="X"/><camera camid="-1"/><camera camid="2"/></fox>)",
         {{"2", ""}}},
        {"AnyDepthOtherElementsIgnored",
         R"(<fox><site><camera camid="4" name="Deep"/></site><cam camid="5"/><Camera camid="6"/></fox>)",
         {{"4", "Deep"}}},
        {"NameEntitiesDecoded",
         R"(<fox><camera camid="1" name="Gate &amp; Yard &lt;N&gt;"/></fox>)",
         {{"1", "Gate & Yard <N>"}}},
        {"ClampedTo32Bits", R"(<fox><camera camid="99999999999"/></fox>)", {{"2147483647", ""}}},
        {"CamerasBeforeASyntaxErrorKept",
         R"(<fox><camera camid="1"/><camera camid="2"/><camera camid="3")",
         {{"1", ""}, {"2", ""}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(camerasOf(c.answer), c.expected);
    }
}

TEST(FoxstreamCameraList, SyntaxErrorLoggedWithItsPosition)
{
    TvTest::LogCapture log;
    // The cameras are of no interest here, only the log line the parse leaves behind.
    camerasOf(R"(<fox><camera camid="1"/><camera camid="3")");
    // The text ends before the column number, so the test does not depend on where exactly the
    // parser notices the end of input.
    EXPECT_TRUE(log.contains("[Foxstream::ConfigParserHandler] Error during parsing in line 1 and column"));
}

TEST(FoxstreamCameraList, ListCutAtTheCapWithOneLogLine)
{
    std::string answer = "<fox>";
    // Ten cameras more than the cap, with ids counting from 0, so the position of each camera can
    // be read from its id.
    for (int i = 0; i < AnalysisServerLimits::MaxChannels + 10; ++i)
        answer += "<camera camid=\"" + std::to_string(i) + "\"/>";
    answer += "</fox>";
    TvTest::LogCapture log;
    const Cameras cameras = camerasOf(answer);
    ASSERT_EQ(cameras.size(), size_t(AnalysisServerLimits::MaxChannels));
    // The first 256 are kept, ids 0 to 255; the later ones are dropped and do not push out earlier
    // ones.
    EXPECT_EQ(cameras.back().first, std::to_string(AnalysisServerLimits::MaxChannels - 1));
    // Ten cameras were refused but one line is logged, so a huge answer cannot flood the log.
    EXPECT_EQ(log.count("Camera list cut at 256 cameras"), 1);
}

// One alarm message and the event it must give. When event is false the type, step and seconds are
// not looked at.
struct AlarmCase {
    const char *name;
    const char *handlerChannel;
    const char *message;
    bool event;
    DeviceEventType::Type type;
    // In the table 1 marks a start (on, appeared), 2 a static object that is still there, 4 an end
    // (off, gone) and 5 an instant event, which is also the result of any other mode.
    int step;
    int64_t seconds; // -1: null time
};

TEST(FoxstreamAlarms, AlarmsAsEventsOfTheHandlersChannel)
{
    // The camid is compared as text with the handler's channel, so "01" does not match "1". Modes
    // and subtypes are case-sensitive: "ON" falls through to step 5, and "Intrusion" is no known
    // subtype. One message gives at most one event: with two fox elements the later subtype and
    // mode win, while the camid 5 of the first stays because the second has none. The timestamp
    // 0x100000000 is 2 to the power 32 and would become 0 in 32 bits.
    const AlarmCase cases[] = {
        {"IntrusionOn", "3", R"(<fox type="alarm" subtype="intrusion" mode="on" camid="3" timestamp="1700000000"/>)",
         true, DeviceEventType::Intrusion, 1, 1700000000},
        {"IntrusionOff", "3", R"(<fox subtype="intrusion" mode="off" camid="3"/>)", true, DeviceEventType::Intrusion, 4,
         -1},
        {"IntrusionTestIsInstant", "3", R"(<fox subtype="intrusion" mode="test" camid="3"/>)", true,
         DeviceEventType::Intrusion, 5, -1},
        {"StaticAppeared", "1", R"(<fox subtype="static_object" mode="appeared" camid="1"/>)", true,
         DeviceEventType::StaticObject, 1, -1},
        {"StaticOn", "1", R"(<fox subtype="static_object" mode="on" camid="1"/>)", true, DeviceEventType::StaticObject,
         2, -1},
        {"StaticGone", "1", R"(<fox subtype="static_object" mode="gone" camid="1"/>)", true,
         DeviceEventType::StaticObject, 4, -1},
        {"StaticOther", "1", R"(<fox subtype="static_object" mode="ON" camid="1"/>)", true,
         DeviceEventType::StaticObject, 5, -1},
        {"PlateAlwaysInstant", "2", R"(<fox subtype="registration_plate" mode="on" camid="2"/>)", true,
         DeviceEventType::LicensePlate, 5, -1},
        {"HexTimestamp64Bits", "2", R"(<fox subtype="intrusion" camid="2" timestamp="0x100000000"/>)", true,
         DeviceEventType::Intrusion, 5, 4294967296LL},
        {"CamidAsWrittenDropped", "1", R"(<fox subtype="intrusion" mode="on" camid="01"/>)", false, 0, 0, 0},
        {"OtherChannelDropped", "4", R"(<fox subtype="intrusion" mode="on" camid="3"/>)", false, 0, 0, 0},
        {"UnknownSubtype", "3", R"(<fox subtype="tamper" camid="3"/>)", false, 0, 0, 0},
        {"SubtypeCaseSensitive", "3", R"(<fox subtype="Intrusion" camid="3"/>)", false, 0, 0, 0},
        {"NoFoxElement", "3", R"(<alarm subtype="intrusion" camid="3"/>)", false, 0, 0, 0},
        {"Malformed", "3", R"(<fox subtype="intrusion" camid="3")", false, 0, 0, 0},
        {"SecondAlarmWinsWithFirstCamid", "5",
         R"(<root><fox subtype="intrusion" mode="on" camid="5"/><fox subtype="static_object" mode="gone"/></root>)",
         true, DeviceEventType::StaticObject, 4, -1},
        {"ChildElementsIgnored", "5", R"(<fox subtype="registration_plate" camid="5"><vehicle plate="AB123CD"/></fox>)",
         true, DeviceEventType::LicensePlate, 5, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new context, server and handler for each case, so that no event of an earlier case is
        // left in the list.
        const DeviceContext context = eventContext(c.handlerChannel);
        FoxstreamAnalysisServer server;
        std::unique_ptr<IDeviceEventStreamHandler> handler(server.createEventStreamHandler(&context));
        ASSERT_TRUE(handler);
        // The return value is the number of events this message added, and the list must agree
        // with it.
        EXPECT_EQ(handler->processEventStream(TkCore::String(c.message), "XML"), c.event ? 1 : 0);
        // A fatal assertion, because the code below reads element 0.
        ASSERT_EQ(handler->events()->size(), c.event ? 1u : 0u);
        if (!c.event)
            continue;
        const DeviceEvent *event = (*handler->events())[0];
        EXPECT_EQ(event->type(), c.type);
        EXPECT_EQ(event->step(), c.step);
        EXPECT_EQ(event->provider(), DeviceEventProvider::Foxstream);
        EXPECT_EQ(text(event->channelId()), c.handlerChannel);
        // The same 30 seconds are expected for every alarm, instant ones included.
        EXPECT_EQ(event->durationMs(), 30000);
        // A message without a timestamp must leave the time null; it is not replaced by the time
        // of reception.
        EXPECT_EQ(event->time().isNull(), c.seconds == -1);
        if (c.seconds != -1) {
            EXPECT_EQ(event->time().seconds(), c.seconds);
        }
        // This holds for the plate alarms too: the plate in the vehicle child element is not read.
        EXPECT_TRUE(event->licensePlate().plateNumber().isEmpty());
    }
}

TEST(FoxstreamAlarms, EventsAccumulateUntilTaken)
{
    const DeviceContext context = eventContext("3");
    FoxstreamDeviceEventStreamHandler handler(&context);
    EXPECT_EQ(handler.processEventStream(R"(<fox subtype="intrusion" mode="on" camid="3"/>)", "XML"), 1);
    // The second call also returns 1, although two events are now stored: it counts what the
    // message added, not the total.
    EXPECT_EQ(handler.processEventStream(R"(<fox subtype="intrusion" mode="off" camid="3"/>)", "XML"), 1);
    DeviceEventList taken;
    // The events move over to the caller's list, in order of arrival, and the handler's own list
    // is empty afterwards.
    handler.takeEvents(taken);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->step(), 1);
    EXPECT_EQ(taken[1]->step(), 4);
    // Whoever takes the events has to delete them; the list does so when told.
    taken.deleteAll();
    EXPECT_EQ(handler.events()->size(), 0u);
}

TEST(FoxstreamAnswerCompletion, RootCompleteOnlyWhenItEnds)
{
    // An answer is complete when its root element closes, so the scanner has to follow depth and
    // quotes. In <fox><fox a="1"></fox> the end tag closes the inner element and the root stays
    // open. In name="a>b/>c" the "/>" lies inside quotes and closes nothing. A declaration or a
    // comment, even one containing <x/>, is not a root.
    struct {
        const char *name;
        const char *answer;
        bool complete;
    } const cases[] = {
        {"SelfClosedRoot", R"(<fox type="auth" result="ok"/>)", true},
        {"EndTag", R"(<fox type="config"><camera camid="1"/></fox>)", true},
        {"OpenRoot", R"(<fox type="config"><camera camid="1"/>)", false},
        {"HalfTag", R"(<fox type="config"><camera camid="1")", false},
        {"QuotedGreaterThan", R"(<fox name="a>b/>c")", false},
        {"QuotedGreaterThanThenEnd", R"(<fox name="a>b/>c"/>)", true},
        {"DeclarationAndComment", R"(<?xml version="1.0"?><!-- <x/> --><fox/>)", true},
        {"OnlyDeclaration", R"(<?xml version="1.0"?>)", false},
        {"NestedSameName", R"(<fox><fox a="1"></fox>)", false},
        {"NestedSameNameEnded", R"(<fox><fox a="1"></fox></fox>)", true},
        {"Empty", "", false},
        {"LoneLessThan", "<", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FoxstreamAnswers::CompletionScanner whole;
        // The length is passed separately, so the scanner gets the bytes without counting on a
        // terminator.
        EXPECT_EQ(whole.feed(c.answer, strlen(c.answer)), c.complete);
        // The same bytes one at a time reach the same verdict, at the last byte only.
        FoxstreamAnswers::CompletionScanner bytewise;
        const size_t n = strlen(c.answer);
        // Each call passes the whole answer received so far, from its first byte, and not just the
        // new one; this is how a growing receive buffer is fed. The complete answers in the table
        // end with their root, so the verdict may turn true at i == n and no earlier. For the
        // empty answer the loop does not run.
        for (size_t i = 1; i <= n; ++i) {
            const bool done = bytewise.feed(c.answer, i);
            if (i < n)
                EXPECT_FALSE(done) << "after " << i << " bytes";
            else
                EXPECT_EQ(done, c.complete);
        }
    }
}

struct JsonCase {
    const char *name;
    const char *json;
    std::vector<std::pair<const char *, const char *>> expected; // value null: absent
};

// The handler writes what it recognises into the properties. In the last case no known key
// appears: the brand is still set and the model is " 1.0", but the firmware version must be absent
// and not empty.
TEST(FoxboxSystemInfos, KeysInAnyCaseAtAnyDepth)
{
    const JsonCase cases[] = {
        {"AsWritten",
         R"({"FoxBox": "1.4", "serial": "X1", "Hardware": "2"})",
         {{"device.global.firmware.version", "1.4"},
          {"device.global.product.serialnumber", "X1"},
          {"device.global.product.brand", "Foxstream"},
          {"device.global.product.model", "Foxbox 2"}}},
        {"OtherCaseNested",
         R"({"system": {"foxbox": "1.4", "SERIAL": "X1", "hardware": "2"}})",
         {{"device.global.firmware.version", "1.4"},
          {"device.global.product.serialnumber", "X1"},
          {"device.global.product.model", "Foxbox 2"}}},
        {"NeitherKey",
         R"({"other": "x"})",
         {{"device.global.firmware.version", nullptr},
          {"device.global.product.brand", "Foxstream"},
          {"device.global.product.model", " 1.0"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh properties for each case, otherwise a key of an earlier case would make an absent
        // one look present.
        TkCore::Properties properties;
        FoxboxSystemInfosHandler handler(&properties);
        const TkCore::String json(c.json);
        TkCore::JSONInputSource source(json);
        TkCore::JSONReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        // All the documents here are well-formed, so a parse failure is an error of its own and
        // not a missing key.
        EXPECT_TRUE(reader.parse(&source));
        for (const auto &[key, value] : c.expected) {
            // Presence is checked apart from the value, so that a missing key and an empty value
            // give different failures.
            const bool present = properties.contains(TkCore::String(key));
            EXPECT_EQ(present, value != nullptr) << key;
            if (value && present) {
                EXPECT_EQ(text(properties.getString(key)), value) << key;
            }
        }
    }
}

// What one JSON answer must leave in the handler: its error flag and the streams as (id, name).
// The two are independent, as a bad status does not empty the list.
struct StreamsCase {
    const char *name;
    const char *json;
    bool error;
    std::vector<std::pair<std::string, std::string>> streams;
};

TEST(SafeZoneStreamList, StreamsByIdTextAndStatus)
{
    // The ids are ordered as text: "10" comes before "a" because digits precede letters in byte
    // order. A repeated id keeps one entry with the later name, and an empty or missing id makes
    // none. The status must be exactly "OK", and one nested in another object counts as well. A
    // document that breaks off is an error even though its status was "OK".
    const StreamsCase cases[] = {
        {"ByteOrderOfIds",
         R"({"status": "OK", "streams": [{"analyticsId": "b", "name": "B"}, {"analyticsId": "a", "name": "A"},)"
         R"( {"analyticsId": "10", "name": "Ten"}]})",
         false,
         {{"10", "Ten"}, {"a", "A"}, {"b", "B"}}},
        {"LaterObjectOfAnIdWins",
         R"({"status": "OK", "s": [{"analyticsId": "1", "name": "Old"}, {"analyticsId": "1", "name": "New"}]})",
         false,
         {{"1", "New"}}},
        {"NoIdOrEmptyIdNoStream",
         R"({"status": "OK", "s": [{"name": "X"}, {"analyticsId": "", "name": "Y"}]})",
         false,
         {}},
        {"LowerCaseStatusIsBad", R"({"status": "ok", "s": [{"analyticsId": "1", "name": "A"}]})", true, {{"1", "A"}}},
        {"OkWithoutStreams", R"({"status": "OK"})", false, {}},
        {"NestedStatusCounts", R"({"a": {"status": "FAILED"}})", true, {}},
        {"NotJson", R"({"status": "OK", )", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::LogCapture log;
        JSONGetListVideoStreamsPropertiesHandler handler;
        const TkCore::String json(c.json);
        TkCore::JSONInputSource source(json);
        TkCore::JSONReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        // The return value is not used; a syntax error has to show in hasError(), since the
        // handler is the error handler too.
        reader.parse(&source);
        EXPECT_EQ(handler.hasError(), c.error);
        std::vector<std::pair<std::string, std::string>> streams;
        // Copied into a vector in the handler's own order, so the comparison checks the sorting
        // along with the content.
        for (const auto &entry : handler.streams())
            streams.emplace_back(text(entry.first), text(entry.second));
        EXPECT_EQ(streams, c.streams);
    }
}

TEST(SafeZoneStreamList, BadStatusWarnsWithItsValue)
{
    // The capture has to exist before the parse that logs.
    TvTest::LogCapture log;
    JSONGetListVideoStreamsPropertiesHandler handler;
    const TkCore::String json(R"({"status": "ok"})");
    TkCore::JSONInputSource source(json);
    TkCore::JSONReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.parse(&source);
    EXPECT_TRUE(log.contains("[JSONGetListVideoStreamsPropertiesHandler] Bad status received (ok)"));
}

TEST(SafeZoneStreamList, ListCutAtTheCap)
{
    std::string json = R"({"status": "OK", "s": [)";
    // Five streams more than the cap. Starting the ids at 1000 gives them all four digits, so
    // their text order is also their numeric order. The comma goes before every object but the
    // first.
    for (int i = 0; i < AnalysisServerLimits::MaxChannels + 5; ++i)
        json += std::string(i ? "," : "") + R"({"analyticsId": ")" + std::to_string(1000 + i) + R"(", "name": "n"})";
    json += "]}";
    TvTest::LogCapture log;
    JSONGetListVideoStreamsPropertiesHandler handler;
    const TkCore::String document(json.c_str());
    TkCore::JSONInputSource source(document);
    TkCore::JSONReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.parse(&source);
    EXPECT_EQ(handler.streams().size(), size_t(AnalysisServerLimits::MaxChannels));
    // Cutting the list is no error: the caller gets the streams that were kept, and the status was
    // good.
    EXPECT_FALSE(handler.hasError());
    EXPECT_EQ(log.count("Stream list cut at 256 streams"), 1);
}

// The full document of a person's intrusion in a running analysis; the
// markers are replaced by each case.
const char kSafeZoneDocument[] =
    R"(<NODE OSD_SIZE="1920x1080">)"
    R"(<ACTOR ID="5" TYPE="PERSON"><_2D_BBOX XMIN="10" XMAX="110" YMIN="20" YMAX="220"/></ACTOR>)"
    R"(<STATUS>RUNNING</STATUS>)"
    R"(<ALERT ID="3" ACTOR_ID="5" TYPE="Intrusion" SCENARIO_NAME="zone1"/>)"
    R"(</NODE>)";

// Parses one document and returns its events with an owner each. The default provider is the one
// the SafeZone stream handler is expected to use, and ok, when given, receives the parser's
// verdict, which is false for a malformed document even if events were found.
std::vector<std::unique_ptr<DeviceEvent>> parseSafeZone(const std::string &document, bool *ok = nullptr,
                                                        int provider = 129)
{
    DeviceEventList list;
    SafeZoneEventParserHandler parser(provider);
    // The target list must be set before parsing, because an event made without one is deleted.
    parser.setEventList(&list);
    const bool result = parser.parseDocument(TkCore::String(document.c_str()));
    if (ok)
        *ok = result;
    std::vector<std::unique_ptr<DeviceEvent>> events;
    // The list holds plain pointers; wrapping each one here makes the returned vector free them at
    // the end of the test.
    for (unsigned i = 0; i < list.size(); ++i)
        events.emplace_back(list[i]);
    return events;
}

// Replaces the first occurrence only. A marker that is not found fails the test, since the
// unchanged document would otherwise be parsed in place of the variant the case describes.
std::string replaced(std::string document, const std::string &from, const std::string &to)
{
    const size_t at = document.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        document.replace(at, from.size(), to);
    return document;
}

TEST(SafeZoneMetadata, FullDocumentGivesTheIntrusionWithItsActor)
{
    const auto events = parseSafeZone(kSafeZoneDocument);
    ASSERT_EQ(events.size(), 1u);
    const DeviceEvent &event = *events[0];
    // The expected type is written as a number here, while the variants below use
    // DeviceEventType::Intrusion for the same document; together they pin the value of the
    // constant.
    EXPECT_EQ(event.type(), 10070003);
    // The object id of the event is the ID of the ALERT element, not that of the actor, which is
    // checked below as "5".
    EXPECT_EQ(event.objectId(), 3);
    EXPECT_EQ(event.step(), 1);
    EXPECT_EQ(event.durationMs(), 5000);
    EXPECT_EQ(text(event.itemId()), "zone1");
    EXPECT_EQ(event.provider(), 129);
    // The document carries neither a time nor a channel, and the parser leaves both empty for its
    // caller.
    EXPECT_TRUE(event.time().isNull());
    EXPECT_TRUE(event.channelId().isEmpty());
    const TkCore::RecognizedObject &object = event.recognizedObject();
    EXPECT_EQ(text(object.id()), "5");
    EXPECT_EQ(object.objectType(), 0x2000000);
    // The box gives edges and the rectangle an origin with a size: the width is 110 - 10 = 100 and
    // the height 220 - 20 = 200.
    EXPECT_EQ(object.rect(), TkCore::Rect(10, 20, 100, 200));
    EXPECT_EQ(object.originFrameSize(), TkCore::Size(1920, 1080));
}

// One altered document and its outcome. With events at 0 the other fields are not read, and rect
// counts only when objectId is set.
struct MetadataCase {
    const char *name;
    std::string document;
    int events;
    DeviceEventType::Type type;
    int eventId;
    const char *objectId; // null: no object
    TkCore::Rect rect;
};

TEST(SafeZoneMetadata, DocumentVariants)
{
    // The pieces below must match the text of the document letter for letter, as replaced()
    // searches for them.
    const std::string doc = kSafeZoneDocument;
    const std::string status = "<STATUS>RUNNING</STATUS>";
    const std::string alert = R"(<ALERT ID="3" ACTOR_ID="5" TYPE="Intrusion" SCENARIO_NAME="zone1"/>)";
    const TkCore::Rect box(10, 20, 100, 200);
    // The document is read in one pass, so order decides: an alert counts only after a RUNNING
    // status, and finds its actor only if that came earlier. An ID of 0, "3a" or none leaves the
    // event id at -1. The coordinate "ten" becomes -1, which gives the width 110 - (-1) = 111. The
    // extreme box is 4294967295 wide and is held at 2147483647. An actor without a box takes over
    // the last one read, so actor 7 gets the box of actor 5.
    const MetadataCase cases[] = {
        {"StatusAfterAlert", replaced(replaced(doc, status, ""), "</NODE>", status + "</NODE>"), 0, 0, 0, nullptr, {}},
        {"StatusNotRunning", replaced(doc, "RUNNING", "STOPPED"), 0, 0, 0, nullptr, {}},
        {"NoStatus", replaced(doc, status, ""), 0, 0, 0, nullptr, {}},
        {"IdZeroKeepsMinusOne", replaced(doc, R"(ALERT ID="3")", R"(ALERT ID="0")"), 1, DeviceEventType::Intrusion, -1,
         "5", box},
        {"NoIdKeepsMinusOne", replaced(doc, R"(ALERT ID="3" )", "ALERT "), 1, DeviceEventType::Intrusion, -1, "5", box},
        {"IdNotANumber", replaced(doc, R"(ALERT ID="3")", R"(ALERT ID="3a")"), 1, DeviceEventType::Intrusion, -1, "5",
         box},
        {"Passage", replaced(doc, "Intrusion", "passage"), 1, DeviceEventType::LineCrossing, 3, "5", box},
        {"Conditionnal", replaced(doc, "Intrusion", "CONDITIONNAL"), 1, DeviceEventType::AreaCrossing, 3, "5", box},
        {"NoTypeNoEvent", replaced(doc, R"( TYPE="Intrusion")", ""), 0, 0, 0, nullptr, {}},
        {"UnknownActorNoObject",
         replaced(doc, R"(ACTOR_ID="5")", R"(ACTOR_ID="6")"),
         1,
         DeviceEventType::Intrusion,
         3,
         nullptr,
         {}},
        {"OsdSizeOfThreePartsIgnoresBoxes",
         replaced(doc, "1920x1080", "1920x1080x3"),
         1,
         DeviceEventType::Intrusion,
         3,
         "5",
         {}},
        {"RepeatedActorReplacesTheEarlier",
         replaced(doc, "<STATUS>",
                  R"(<ACTOR ID="5" TYPE="CAR"><_2D_BBOX XMIN="0" XMAX="50" YMIN="0" YMAX="60"/></ACTOR><STATUS>)"),
         1, DeviceEventType::Intrusion, 3, "5", TkCore::Rect(0, 0, 50, 60)},
        {"ActorWithoutBoxTakesTheLastBox",
         replaced(replaced(doc, "<STATUS>", R"(<ACTOR ID="7" TYPE="CAR"></ACTOR><STATUS>)"), R"(ACTOR_ID="5")",
                  R"(ACTOR_ID="7")"),
         1, DeviceEventType::Intrusion, 3, "7", box},
        {"AlertBeforeItsActorHasNoObject",
         replaced(replaced(doc, alert, ""), "<NODE OSD_SIZE=\"1920x1080\">",
                  "<NODE OSD_SIZE=\"1920x1080\"><STATUS>RUNNING</STATUS>" + alert),
         1,
         DeviceEventType::Intrusion,
         3,
         nullptr,
         {}},
        {"CoordinateNotANumberIsMinusOne", replaced(doc, R"(XMIN="10")", R"(XMIN="ten")"), 1,
         DeviceEventType::Intrusion, 3, "5", TkCore::Rect(-1, 20, 111, 200)},
        {"BoxFromExtremeNumbersWithoutOverflow",
         replaced(replaced(doc, R"(XMIN="10")", R"(XMIN="-2147483648")"), R"(XMAX="110")", R"(XMAX="2147483647")"), 1,
         DeviceEventType::Intrusion, 3, "5", TkCore::Rect(-2147483647 - 1, 20, 2147483647, 200)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto events = parseSafeZone(c.document);
        ASSERT_EQ(int(events.size()), c.events);
        if (!c.events)
            continue;
        EXPECT_EQ(events[0]->type(), c.type);
        EXPECT_EQ(events[0]->objectId(), c.eventId);
        const TkCore::RecognizedObject &object = events[0]->recognizedObject();
        if (!c.objectId) {
            // An alert whose actor is unknown still gives its event, with a recognized object that
            // has no id.
            EXPECT_TRUE(object.id().isEmpty());
        } else {
            EXPECT_EQ(text(object.id()), c.objectId);
            EXPECT_EQ(object.rect(), c.rect);
        }
    }
}

TEST(SafeZoneMetadata, UnknownTypeLogsItsWarning)
{
    TvTest::LogCapture log;
    // The type is unknown, so no event is made, but the document itself counts as parsed; the
    // warning names the type as written.
    EXPECT_TRUE(parseSafeZone(replaced(kSafeZoneDocument, "Intrusion", "Loitering")).empty());
    EXPECT_TRUE(log.contains("[SafeZoneEventParserHandler] Unknown type event: Loitering"));
}

TEST(SafeZoneMetadata, EntitiesDecodedInStoredNames)
{
    // The actor's ID and the alert's reference to it are both escaped, so the object is found only
    // if both sides are decoded, or neither; the expected "a&b" then settles which.
    const std::string doc = replaced(replaced(replaced(kSafeZoneDocument, R"(ACTOR ID="5")", R"(ACTOR ID="a&amp;b")"),
                                              R"(ACTOR_ID="5")", R"(ACTOR_ID="a&amp;b")"),
                                     R"(SCENARIO_NAME="zone1")", R"(SCENARIO_NAME="Gate &lt;1&gt;")");
    const auto events = parseSafeZone(doc);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(text(events[0]->itemId()), "Gate <1>");
    EXPECT_EQ(text(events[0]->recognizedObject().id()), "a&b");
}

TEST(SafeZoneMetadata, MalformedDocumentKeepsTheEventsBeforeTheError)
{
    // Starts as true, so that the false below must come from the parser.
    bool ok = true;
    // The closing tag gives way to an alert that is cut inside its tag. That second alert makes no
    // event, and the first one, complete before the error, is kept.
    const std::string doc = replaced(kSafeZoneDocument, "</NODE>", "<ALERT ID=\"4\" TYPE=\"passage\"");
    const auto events = parseSafeZone(doc, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(events.size(), 1u);
}

TEST(SafeZoneMetadata, ProviderOfTheOwner)
{
    // A provider other than the default of the helper, to show that the number given to the
    // constructor reaches the event.
    const auto events = parseSafeZone(kSafeZoneDocument, nullptr, 1001);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->provider(), 1001);
}

// Caught: without a target list the parser's events had no owner and leaked.
// The heap in use comes back to where it was after many documents, each with
// one event (the sanitizer build, whose allocator the count does not see,
// has its leak checker).
TEST(SafeZoneMetadata, EventRefusedWithoutAListIsDeleted)
{
    // Each parser is given no target list, so the event of each document has nowhere to go and has
    // to be deleted by the parser.
    const auto parseMany = [](int documents) {
        for (int i = 0; i < documents; ++i) {
            SafeZoneEventParserHandler parser(129);
            if (!parser.parseDocument(TkCore::String(kSafeZoneDocument)))
                return false;
        }
        return true;
    };
    // The allocator's caches settle first.
    ASSERT_TRUE(parseMany(50));
    // uordblks is the number of bytes handed out by malloc and not yet freed.
    const size_t before = mallinfo2().uordblks;
    constexpr int Documents = 2000;
    ASSERT_TRUE(parseMany(Documents));
    const size_t after = mallinfo2().uordblks;
    // The sizes are unsigned, so a heap that shrank would wrap to a huge number without this
    // comparison.
    const size_t grown = after > before ? after - before : 0;
    // Leaking every event would grow the heap by at least 2000 times the size of one. The limit is
    // a quarter of that, 500 events' worth, which leaves room for unrelated blocks and still
    // catches the leak.
    EXPECT_LT(grown, Documents * sizeof(DeviceEvent) / 4) << grown << " bytes still in use";
}

TEST(SafeZoneMetadata, ActorsCutAtTheCap)
{
    std::string doc = R"(<NODE OSD_SIZE="100x100">)";
    // The loop includes MaxActors itself, so with a cap of 1024 there are 1025 actors, ids 0 to
    // 1024, and the last is one too many.
    for (int i = 0; i <= AnalysisServerLimits::MaxActors; ++i)
        doc += "<ACTOR ID=\"" + std::to_string(i) + "\" TYPE=\"CAR\"/>";
    doc += "<STATUS>RUNNING</STATUS>";
    // The two alerts sit on either side of the cap: the first refers to the last actor kept, 1023,
    // and the second to the one refused, 1024.
    doc +=
        "<ALERT ID=\"1\" ACTOR_ID=\"" + std::to_string(AnalysisServerLimits::MaxActors - 1) + "\" TYPE=\"passage\"/>";
    doc += "<ALERT ID=\"2\" ACTOR_ID=\"" + std::to_string(AnalysisServerLimits::MaxActors) + "\" TYPE=\"passage\"/>";
    doc += "</NODE>";
    TvTest::LogCapture log;
    const auto events = parseSafeZone(doc);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(text(events[0]->recognizedObject().id()), std::to_string(AnalysisServerLimits::MaxActors - 1));
    // The refused actor costs the alert its object, not its event.
    EXPECT_TRUE(events[1]->recognizedObject().id().isEmpty());
    EXPECT_EQ(log.count("[SafeZoneEventParserHandler] Actors cut at 1024"), 1);
}

TEST(SafeZoneMetadata, StreamHandlerGivesProvider129AndFailsOnFatalErrors)
{
    SafeZoneAnalysisServer server;
    // The document names no channel, so the event is accepted although the context is for channel
    // 7.
    const DeviceContext context = eventContext("7");
    std::unique_ptr<IDeviceEventStreamHandler> handler(server.createEventStreamHandler(&context));
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->processEventStream(TkCore::String(kSafeZoneDocument), "XML"), 1);
    // A fatal error returns 0 and adds nothing, and the event from the previous document stays in
    // the list.
    EXPECT_EQ(handler->processEventStream(TkCore::String("<NODE><ACTOR"), "XML"), 0);
    ASSERT_EQ(handler->events()->size(), 1u);
    EXPECT_EQ((*handler->events())[0]->provider(), DeviceEventProvider::SafeZone);
}

} // namespace
