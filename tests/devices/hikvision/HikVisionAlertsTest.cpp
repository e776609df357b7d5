// HikVision alerts: the vendor word table, the XML and JSON parsers, the
// kind dispatch, and the alert stream of the fake device read end to end.

#include "devices/hikvision/HikVisionAlerts.h"
#include "HikVisionPeerFixture.h"
#include "support/devices/EventStreamFeeder.h"

#include <cmath>

using namespace TkDevice;
using namespace HikVisionTest;

namespace
{

// Feeds one text to a new handler, so no state passes between calls, and returns the events as
// copies. The handler's return value goes to result if the caller wants it; 1 means accepted and 0
// refused.
std::vector<DeviceEvent> parse(const std::string &text, const char *kind, const DeviceContext *context = nullptr,
                               int *result = nullptr)
{
    HikVisionDeviceEventHandler handler(context);
    // The length is passed explicitly, so the text is taken by its byte count. The return value
    // does not end the function: events made before a fault are still collected.
    const int r = handler.processEventStream(
        TkCore::String(text.c_str(), static_cast<int>(text.size()), TkCore::String::EncodingUtf8), kind);
    if (result)
        *result = r;
    std::vector<DeviceEvent> out;
    DeviceEventList list;
    // takeEvents() passes ownership to the caller, so each event is copied into the result and
    // then deleted here.
    handler.takeEvents(list);
    for (DeviceEvent *event : list) {
        out.push_back(*event);
        delete event;
    }
    return out;
}

// Wraps the elements in the envelope and namespace of an alert. The inner text is inserted as it
// is, so a caller has to write entities itself, as the plate test does with &amp;.
std::string alert(const std::string &inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EventNotificationAlert version=\"2.0\" "
           "xmlns=\"http://www.hikvision.com/ver20/XMLSchema\">" +
           inner + "</EventNotificationAlert>";
}

} // namespace

// Runs every vendor word through the XML parser. Mapped words must give one event of the listed
// type; the others must be accepted without giving an event.
TEST(HikVisionAlertWords, WholeTableWithKinds)
{
    // The stateful flag picks the expected timing: with an active state a stateful word gives step
    // 1 and 10000 ms, any other step 5 and no duration, although the alert carries the same state.
    struct {
        const char *word;
        int type;
        bool stateful;
    } const mapped[] = {
        {"VMD", 10010001, true},
        {"motionDetection", 10010001, true},
        {"tamperalarm", 10030001, false},
        {"shelteralarm", 10030001, false},
        {"facedetection", 10060001, false},
        {"fielddetection", 10070003, true},
        {"defocus", 10030003, true},
        {"defocusdetection", 10030003, true},
        {"audioDetection", 13010001, false},
        {"scenechangedetection", 10030002, true},
        {"linedetection", 10070001, true},
        {"regionentrance", 10070002, true},
        {"regionexiting", 10070002, true},
        {"loitering", 10070004, false},
        {"group", 10060002, false},
        {"parking", 10020002, false},
        {"unattendedbaggage", 10040001, false},
        {"attendedbaggage", 10040002, false},
        {"peopledetection", 10060002, false},
        {"ANPR", 10020001, false},
        {"fireDetection", 10050002, false},
        {"PIR", 11010001, true},
        {"faceDetect", 10060001, false},
        {"IO", 12010001, true},
        {"TMA", 19010001, true},
        {"TMPA", 19010002, true},
    };
    // These words are in the handler's table but have no event type, so an alert with one of them
    // is read and dropped.
    const char *const unmapped[] = {"videoloss",
                                    "roi",
                                    "intelliTrace",
                                    "audioexception",
                                    "rapidmove",
                                    "storagedetection",
                                    "behavior",
                                    "faceCapture",
                                    "faceSnap",
                                    "vehicleDetection",
                                    "shipsDetection",
                                    "targetCapture",
                                    "humanRecognition",
                                    "alarmResult",
                                    "faceContrast",
                                    "framesPeopleCounting",
                                    "hide",
                                    "audioLoss",
                                    "cameraAngleAnormaly",
                                    "violentMotion",
                                    "trial",
                                    "humanEnter",
                                    "operateOverTime",
                                    "stickUp",
                                    "installScanner",
                                    "temperature",
                                    "temperatureDetection",
                                    "peopleCounting",
                                    "personQueueDetection",
                                    "heatmap",
                                    "mixedTargetDetection",
                                    "MTD_face",
                                    "MTD_human",
                                    "MTD_vehicle",
                                    "MTD_nonMotor",
                                    "faceSnapModeling",
                                    "HVTVehicleDetection",
                                    "PictureCaptureComparision",
                                    "smokeDetection"};
    // The sizes are pinned so that a row lost from either list is noticed, and their sum of 65
    // must match the row count the table reports. A word added to the table alone fails here as
    // well.
    ASSERT_EQ(std::size(mapped), 26u);
    ASSERT_EQ(std::size(unmapped), 39u);
    int rows = 0;
    hikVisionAlertWords(&rows);
    EXPECT_EQ(rows, 26 + 39);
    for (const auto &row : mapped) {
        SCOPED_TRACE(row.word);
        std::string upper = row.word;
        // The cast to unsigned char is needed because toupper() is undefined for negative values
        // other than EOF.
        for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Each word is tried as written and in capitals, since the match on the event word ignores
        // case. The state word is compared differently, see the case with a capital A in the next
        // test.
        for (const std::string &word : {std::string(row.word), upper}) {
            const auto events = parse(
                alert("<channelID>1</channelID><eventType>" + word + "</eventType><eventState>active</eventState>"),
                "XML");
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].type(), row.type);
            EXPECT_EQ(events[0].step(), row.stateful ? 1 : 5);
            EXPECT_EQ(events[0].durationMs(), row.stateful ? 10000 : 0);
            EXPECT_EQ(events[0].provider(), 109);
        }
    }
    for (const char *word : unmapped) {
        // Starts at 0 so that the 1 expected below has to come from the handler.
        int result = 0;
        EXPECT_TRUE(parse(alert(std::string("<eventType>") + word + "</eventType>"), "XML", nullptr, &result).empty())
            << word;
        EXPECT_EQ(result, 1);
    }
}

// Covers how the state, the port number and the context together shape an event. The parser works
// through the elements in document order, so the same elements in another order can give another
// event.
TEST(HikVisionXmlAlerts, StatesPortsPlatesAndTemperatures)
{
    DeviceContext inputContext;
    inputContext.setType("event");
    inputContext.setChannelId("I2");
    // Lower case on purpose: the channel of the resulting event is expected as O2.
    DeviceContext outputContext;
    outputContext.setType("event");
    outputContext.setChannelId("o2");
    DeviceContext videoContext;
    videoContext.setType("video");
    videoContext.setChannelId("I2");
    // The state must be exactly "active" for step 1; "Active", "inactive" or no state give step 4.
    // An inactive state after the IO word also turns 12010001 into 12010002, but read before that
    // word it leaves the type alone. Port 2 becomes I2 or O2 with an event context, and stays 2
    // with a video context or none.
    struct {
        const char *name;
        std::string xml;
        const DeviceContext *context;
        int type; // 0: no event
        int step;
        const char *channel;
    } const cases[] = {
        {"vmd active", alert("<channelID>1</channelID><eventType>VMD</eventType><eventState>active</eventState>"),
         nullptr, 10010001, 1, "1"},
        {"vmd Active", alert("<channelID>1</channelID><eventType>VMD</eventType><eventState>Active</eventState>"),
         nullptr, 10010001, 4, "1"},
        {"io on", alert("<inputIOPortID>2</inputIOPortID><eventType>IO</eventType><eventState>active</eventState>"),
         &inputContext, 12010001, 1, "I2"},
        {"io off", alert("<inputIOPortID>2</inputIOPortID><eventType>IO</eventType><eventState>inactive</eventState>"),
         &inputContext, 12010002, 4, "I2"},
        {"io state first",
         alert("<eventState>inactive</eventState><inputIOPortID>2</inputIOPortID><eventType>IO"
               "</eventType>"),
         &inputContext, 12010001, 4, "I2"},
        {"io output context", alert("<inputIOPortID>2</inputIOPortID><eventType>IO</eventType>"), &outputContext,
         12010001, 4, "O2"},
        {"io video context", alert("<inputIOPortID>2</inputIOPortID><eventType>IO</eventType>"), &videoContext,
         12010001, 4, "2"},
        {"io no context", alert("<inputIOPortID>2</inputIOPortID><eventType>IO</eventType>"), nullptr, 12010001, 4,
         "2"},
        {"videoloss", alert("<eventType>videoloss</eventType><eventState>inactive</eventState>"), nullptr, 0, 0, ""},
        {"no type", alert("<channelID>1</channelID>"), nullptr, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int result = 0;
        const auto events = parse(c.xml, "XML", c.context, &result);
        // An alert that yields no event, for lack of a type or of a mapping, still counts as
        // accepted.
        EXPECT_EQ(result, 1);
        if (c.type == 0) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type(), c.type);
        EXPECT_EQ(events[0].step(), c.step);
        EXPECT_EQ(textOf(events[0].channelId()), c.channel);
        EXPECT_TRUE(events[0].itemId().isEmpty());
        // These alerts carry no time and none is filled in, unlike the plate alert in the next
        // test.
        EXPECT_TRUE(events[0].time().isNull());
    }
}

// The rectangle is used only if the ANPR word was read before it. The same numbers placed ahead of
// the event type are lost and the area stays all zero.
TEST(HikVisionXmlAlerts, PlateAreaOnlyAfterAnpr)
{
    const auto after = parse(alert("<eventType>ANPR</eventType><ANPR><licensePlate>AB&amp;1\xc3\xa9</licensePlate>"
                                   "<Rect><X>100</X><Y>200</Y><width>300</width><height>50</height></Rect></ANPR>"),
                             "XML");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].type(), 10020001);
    EXPECT_EQ(after[0].step(), 5);
    EXPECT_EQ(after[0].durationMs(), 0);
    // The alert holds no time element, so this time was set by the handler.
    EXPECT_FALSE(after[0].time().isNull());
    const TkCore::LicensePlate &plate = after[0].licensePlate();
    // The entity is decoded to a plain ampersand, and the two-byte UTF-8 letter passes through
    // unchanged.
    EXPECT_EQ(textOf(plate.plateNumber()), "AB&1\xc3\xa9");
    EXPECT_EQ(plate.plateArea(), TkCore::Rect(100, 200, 300, 50));
    // The rectangle is kept in its own units, and the frame size of 1000 by 1000 gives the scale:
    // x 100 and width 300 mean a plate from 10 to 40 percent of the picture width.
    EXPECT_EQ(plate.analyzedFrameSize(), TkCore::Size(1000, 1000));

    const auto before = parse(alert("<Rect><X>100</X><Y>200</Y><width>300</width><height>50</height></Rect>"
                                    "<eventType>ANPR</eventType><licensePlate>X</licensePlate>"),
                              "XML");
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].licensePlate().plateArea(), TkCore::Rect(0, 0, 0, 0));
}

// Checks the reading of value and unit, the hottest point on the 1000 by 1000 scale and the region
// number, which becomes the item id: 3 gives Region3.
TEST(HikVisionXmlAlerts, ThermometryPointAndRegion)
{
    // A comma works as the decimal sign, so 36,5 reads as 36.5. Just the exact word celsius gives
    // unit 1; Celsius with a capital falls to 2 like fahrenheit. Text that is no number gives -1
    // and keeps its unit.
    struct {
        const char *unit;
        const char *value;
        float expected;
        int expectedUnit;
    } const cases[] = {
        {"celsius", "45", 45.0f, 1},    {"celsius", "36.5", 36.5f, 1}, {"celsius", "36,5", 36.5f, 1},
        {"fahrenheit", "98", 98.0f, 2}, {"Celsius", "45", 45.0f, 2},   {"celsius", "hot", -1.0f, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.value);
        const auto events = parse(
            alert(std::string("<eventType>TMA</eventType><eventState>active</eventState><thermometryUnit>") + c.unit +
                  "</thermometryUnit><currTemperature>" + c.value +
                  "</currTemperature><MaximumTemperaturePoint><positionX>500</positionX><positionY>250</positionY>"
                  "</MaximumTemperaturePoint><DetectionRegionList><DetectionRegionEntry><regionID>3</regionID>"
                  "</DetectionRegionEntry></DetectionRegionList>"),
            "XML");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type(), 19010001);
        const TkCore::VideoTemperature &t = events[0].temperature();
        EXPECT_FLOAT_EQ(t.temperature().value(), c.expected);
        EXPECT_EQ(t.temperature().unit(), c.expectedUnit);
        EXPECT_EQ(t.point(), TkCore::Point(500, 250));
        EXPECT_EQ(t.frameSize(), TkCore::Size(1000, 1000));
        EXPECT_EQ(textOf(events[0].itemId()), "Region3");
    }
    // Without a unit the value 45 is not used at all and the temperature stays null, so a reader
    // has to test isNull() before taking the value.
    const auto none = parse(alert("<eventType>TMA</eventType><currTemperature>45</currTemperature>"), "XML");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].temperature().isNull());
}

// Face events from JSON, with the temperature, the abnormal flag and the mask as optional extras.
// Each may be absent without costing the event.
TEST(HikVisionJsonAlerts, FaceAndTemperatureCases)
{
    // Key names match in any case, as EVENTTYPE shows, but the type's value does not: FaceCapture
    // gives nothing. A value needs a unit to count. The mask may be a plain word or an object with
    // a value, yet another object opened inside the mask ends that reading, so the yes after it is
    // ignored. A different eventType deeper down does not cancel the event.
    struct {
        const char *name;
        const char *json;
        bool event;
        float value;
        int unit;
        bool abnormal;
        bool mask;
    } const cases[] = {
        {"capture only", R"({"eventType":"faceCapture"})", true, 0.0f, 0, false, false},
        {"full", R"({"EVENTTYPE":"FaceTemperatureMeasurementEvent","FaceTemperatureMeasurementEvent":{
           "thermometryUnit":"celsius","currTemperature":36.7,"isAbnomalTemperature":true,"mask":"yes"}})",
         true, 36.7f, 1, true, true},
        {"capital unit", R"({"eventType":"faceCapture","thermometryUnit":"Celsius","currTemperature":"36,5"})", true,
         36.5f, 2, false, false},
        {"value without unit", R"({"eventType":"faceCapture","currTemperature":36.7})", true, 0.0f, 0, false, false},
        {"unit without value", R"({"eventType":"faceCapture","thermometryUnit":"celsius"})", true, 0.0f, 1, false,
         false},
        {"mask object", R"({"eventType":"faceCapture","mask":{"value":"yes"}})", true, 0.0f, 0, false, true},
        {"other object", R"({"eventType":"faceCapture","hat":{"value":"yes"}})", true, 0.0f, 0, false, false},
        {"nested in mask", R"({"eventType":"faceCapture","mask":{"x":{},"value":"yes"}})", true, 0.0f, 0, false, false},
        {"capital F", R"({"eventType":"FaceCapture"})", false, 0, 0, false, false},
        {"later other type", R"({"eventType":"faceCapture","x":{"eventType":"other"}})", true, 0.0f, 0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int result = 0;
        const auto events = parse(c.json, "JSON", nullptr, &result);
        EXPECT_EQ(result, 1);
        if (!c.event) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type(), 10060001);
        EXPECT_EQ(events[0].provider(), 109);
        EXPECT_EQ(events[0].step(), 5);
        // Step 5 comes with 10000 ms here, while the XML words for faces give the same type and
        // step with a duration of 0.
        EXPECT_EQ(events[0].durationMs(), 10000);
        EXPECT_TRUE(events[0].channelId().isEmpty());
        EXPECT_EQ(events[0].temperature().temperature().unit(), c.unit);
        EXPECT_NEAR(events[0].temperature().temperature().value(), c.value, 1e-4);
        EXPECT_TRUE(events[0].abnormalTemperature().isTrue() == c.abnormal);
        // An absent flag is reported as false, not as unset, so this holds for the rows without
        // the key too.
        EXPECT_FALSE(events[0].abnormalTemperature().isNull());
        EXPECT_TRUE(events[0].maskWorn().isTrue() == c.mask);
    }
}

// The kind must be exactly "JSON" to reach the JSON parser: the same text under "json" is refused,
// while an empty kind reads XML.
TEST(HikVisionAlertDispatch, KindWordDecides)
{
    const std::string face = R"({"eventType":"faceCapture"})";
    // Empty or blank text is accepted and gives nothing. The parsers differ on faulty text: the
    // unclosed JSON object loses its event, whereas the XML event was complete before the fault
    // and stays, even though the result is 0.
    struct {
        std::string text;
        const char *kind;
        int result;
        size_t events;
    } const cases[] = {
        {face, "JSON", 1, 1},
        {face, "json", 0, 0},
        {alert("<eventType>VMD</eventType>"), "XML", 1, 1},
        {alert("<eventType>VMD</eventType>"), "", 1, 1},
        {"", "XML", 1, 0},
        {"", "JSON", 1, 0},
        {"  \r\n ", "JSON", 1, 0},
        {R"({"eventType":"faceCapture")", "JSON", 0, 0},
        // The XML event is out before the fault after it.
        {alert("<eventType>VMD</eventType>") + "<broken", "XML", 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text + " / " + c.kind);
        // Starts at -1, a value no row expects, so a result that was not written cannot pass for a
        // refusal.
        int result = -1;
        EXPECT_EQ(parse(c.text, c.kind, nullptr, &result).size(), c.events);
        EXPECT_EQ(result, c.result);
    }

    // Nothing of a part carries over to the next.
    DeviceContext context;
    context.setType("event");
    context.setChannelId("I2");
    // One handler for both parts, unlike parse(), which makes a new one each time and could not
    // show what is carried over.
    HikVisionDeviceEventHandler handler(&context);
    EXPECT_EQ(
        handler.processEventStream(
            alert("<inputIOPortID>2</inputIOPortID><eventType>IO</eventType><eventState>active</eventState>").c_str(),
            "XML"),
        1);
    // A state without an event type is accepted but makes no event, so the IO word of the first
    // part has been forgotten. The list still holds the first event, because events pile up until
    // they are taken.
    EXPECT_EQ(handler.processEventStream(alert("<eventState>active</eventState>").c_str(), "XML"), 1);
    EXPECT_EQ(handler.events()->size(), 1u);
    // Events left in the handler are deleted with it (the sanitizer build checks).
}

namespace
{

// Adds nothing to the fixture; it gives the stream test a suite name of its own, while peer and
// camera come from the base class.
class HikVisionAlertStream : public HikVisionPeerTest
{
};

} // namespace

// Sends four parts through the real path, from the camera's stream URL to the feeder and the
// handler. The second is broken XML and must be refused without stopping the parts behind it.
TEST_F(HikVisionAlertStream, MixedPartsInOrderThroughTheFeeder)
{
    const std::string vmd = alert("<channelID>1</channelID><eventType>VMD</eventType><eventState>active</eventState>");
    const std::string anpr = alert("<channelID>2</channelID><eventType>ANPR</eventType><licensePlate>AB123"
                                   "</licensePlate>");
    const std::string face = R"({"eventType":"FaceTemperatureMeasurementEvent","thermometryUnit":"celsius",)"
                             R"("currTemperature":36.5})";
    // The route is itself JSON, so the alert bodies, which contain quotation marks, go through
    // quoted(). The first part adds a charset to its content type and must still be taken as XML.
    // The later parts follow 20 ms apart.
    const std::string route =
        std::string(R"({"path": "/ISAPI/Event/notification/alertStream", "multipart": {"boundary": "boundary",)") +
        R"( "content_type": "multipart/mixed; boundary=boundary", "parts": [)" +
        R"({"headers": {"Content-Type": "application/xml; charset=\"UTF-8\""}, "body": )" +
        DeviceTest::DevicePeer::quoted(vmd) + "}," +
        R"({"headers": {"Content-Type": "application/xml"}, "delay_ms": 20, "body": "<EventNotificationAlert><broken"},)" +
        R"({"headers": {"Content-Type": "application/json"}, "delay_ms": 20, "body": )" +
        DeviceTest::DevicePeer::quoted(face) + "}," +
        R"({"headers": {"Content-Type": "application/xml"}, "delay_ms": 20, "body": )" +
        DeviceTest::DevicePeer::quoted(anpr) + "}], \"end\": true}}";
    ASSERT_TRUE(peer->route(route));
    DeviceContext context;
    context.setType("event");
    // The caller owns the handler and the feeder gets a bare pointer to it. Declared in this
    // order, the feeder is destroyed before the handler it uses.
    std::unique_ptr<IDeviceEventStreamHandler> handler(camera->createEventStreamHandler(&context));
    ASSERT_NE(handler, nullptr);
    const TkCore::StreamUrl url = camera->streamUrl(&context);
    EXPECT_EQ(textOf(url.path()), "/ISAPI/Event/notification/alertStream");
    DeviceTest::EventStreamFeeder feeder(handler.get());
    feeder.start(url);
    // Refused parts count as well, so the wait is for all four and not for the three that give
    // events. Ten seconds is the upper limit.
    ASSERT_TRUE(feeder.waitForParts(4, 10000)) << feeder.parts().size() << " parts";
    // Stopped before the parts and events are read, so the checks work on a finished run.
    feeder.stop();
    const auto parts = feeder.parts();
    ASSERT_EQ(parts.size(), 4u);
    // The kind follows from the content type, so the broken part is still listed as XML, just not
    // accepted.
    const std::pair<const char *, bool> expectedParts[] = {
        {"XML", true}, {"XML", false}, {"JSON", true}, {"XML", true}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i].kind, expectedParts[i].first) << i;
        EXPECT_EQ(parts[i].accepted, expectedParts[i].second) << i;
    }
    const auto events = feeder.events();
    // Four parts but three events, in sending order: motion, face, plate. The broken part leaves
    // no event and no gap, so the face event is at index 1.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type(), 10010001);
    EXPECT_EQ(textOf(events[0].channelId()), "1");
    EXPECT_EQ(events[1].type(), 10060001);
    EXPECT_FLOAT_EQ(events[1].temperature().temperature().value(), 36.5f);
    EXPECT_EQ(events[2].type(), 10020001);
    EXPECT_EQ(textOf(events[2].licensePlate().plateNumber()), "AB123");
}
