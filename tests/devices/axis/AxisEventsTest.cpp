// Axis event streams: the reader's routing and IO lines, the event service
// parser with its topic and object-type tables, the SVG outline, and whole
// streams from the fake device through the event-stream feeder.

#include "devices/axis/AxisEvents.h"
#include "AxisPeerFixture.h"
#include "support/LogCapture.h"
#include "support/devices/EventStreamFeeder.h"

#include <functional>

using namespace TkDevice;
using namespace AxisTest;

namespace
{

using ParsedEvents = std::vector<std::unique_ptr<DeviceEvent>>;

// Feeds literal pieces of camera output to the event handlers and compares the type, step,
// provider, channel and shape of the events that come out. Most tests go through read, which gives
// one piece to a new handler and then collects with take, so nothing pending carries over to the
// next piece. Small builders assemble the XML around the part that a case is about. The last test
// sends such pieces over a real connection from the fake device, with the URL and the handler made
// from one context. take puts the bare pointers of the list into unique_ptrs, so the returned
// vector owns the events.
ParsedEvents take(IDeviceEventStreamHandler &handler)
{
    DeviceEventList list;
    handler.takeEvents(list);
    ParsedEvents out;
    for (unsigned i = 0; i < list.size(); ++i)
        out.emplace_back(list[i]);
    return out;
}

// A piece stands for one part of a stream. The result code is optional because some tests look at
// the events alone.
ParsedEvents read(const std::string &piece, int provider = 100, int *result = nullptr)
{
    AxisDeviceEventHandler handler(provider);
    // The type is given as XML even for the plain IO lines, so those tests also show that the
    // start of the piece decides how it is read.
    const int r = handler.processEventStream(TkCore::String(piece.c_str()), TkCore::String("XML"));
    if (result)
        *result = r;
    // Collects even when the piece was refused, so that events found before an error are not lost
    // to the test.
    return take(handler);
}

// The alert names the actor before it through ACTOR_ID. One event is expected from the whole
// document, so the ACTOR and STATUS elements give none of their own.
const char kSafeZoneDocument[] =
    R"(<NODE OSD_SIZE="1920x1080">)"
    R"(<ACTOR ID="5" TYPE="PERSON"><_2D_BBOX XMIN="10" XMAX="110" YMIN="20" YMAX="220"/></ACTOR>)"
    R"(<STATUS>RUNNING</STATUS>)"
    R"(<ALERT ID="3" ACTOR_ID="5" TYPE="Intrusion" SCENARIO_NAME="zone1"/>)"
    R"(</NODE>)";

// A notification of one topic with its data items.
std::string notification(const std::string &topic, const std::string &items)
{
    // The XML declaration is exactly 38 characters long. A case below cuts it off with substr(38)
    // to put another one in front, so the two have to change together.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tt:MetadataStream><tt:Event><wsnt:NotificationMessage>"
           "<wsnt:Topic Dialect=\"http://docs.oasis-open.org/wsn/t-1/TopicExpression/Simple\">" +
           topic + "</wsnt:Topic><wsnt:Message><tt:Message UtcTime=\"2024-01-01T00:00:00Z\"><tt:Data>" + items +
           "</tt:Data></tt:Message></wsnt:Message></wsnt:NotificationMessage></tt:Event></tt:MetadataStream>";
}

// Two notifications inside one event element: the second topic arrives while the first event is pending.
std::string twoNotifications(const std::string &topic1, const std::string &items1, const std::string &topic2,
                             const std::string &items2)
{
    // Leaves out the outer event element, which is written once around both messages.
    auto message = [](const std::string &topic, const std::string &items) {
        return "<wsnt:NotificationMessage><wsnt:Topic>" + topic + "</wsnt:Topic><wsnt:Message><tt:Message><tt:Data>" +
               items + "</tt:Data></tt:Message></wsnt:Message></wsnt:NotificationMessage>";
    };
    return "<?xml version=\"1.0\"?><tt:MetadataStream><tt:Event>" + message(topic1, items1) + message(topic2, items2) +
           "</tt:Event></tt:MetadataStream>";
}

// Inserts the value as it is, so text with quotes or angle brackets has to be escaped by the
// caller, as the SVG test does.
std::string item(const std::string &name, const std::string &value)
{
    return "<tt:SimpleItem Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

// Writes the Polygon element even for empty points. That gives a point shape with 0 points, which
// is not the same as an object without any shape.
std::string analyticsObject(const std::string &id, const std::string &points, const std::string &type)
{
    return "<tt:Object ObjectId=\"" + id + "\"><tt:Appearance><tt:Shape><tt:Polygon>" + points +
           "</tt:Polygon></tt:Shape><tt:Class><tt:Type Likelihood=\"0.9\">" + type +
           "</tt:Type></tt:Class></tt:Appearance></tt:Object>";
}

std::string frame(const std::string &objects)
{
    return "<?xml version=\"1.0\"?><tt:MetadataStream><tt:VideoAnalytics><tt:Frame UtcTime=\"x\">" + objects +
           "</tt:Frame></tt:VideoAnalytics></tt:MetadataStream>";
}

// Three points of different quality: one with a decimal comma, a regular one, and one without x.
// The case that uses them expects a count of 3, so none is dropped.
const std::string kThreePoints = "<tt:Point x=\"0.1\" y=\"0,2\"/><tt:Point x=\"0.5\" y=\"0.5\"/><tt:Point y=\"1\"/>";
// The part up to the profile is matched as a prefix and in any letter case, as two rows of the
// topic table show.
const char kVmd[] = "tnsaxis:CameraApplicationPlatform/VMD/Camera1ProfileANY";

} // namespace

// The start of a piece selects its reader. An application document starts with <NODE and its
// events carry the provider the reader was made with. One that starts with <?xml, in any letter
// case, goes to the event service parser and its events carry 100. The same XML after a single
// space is taken for IO lines and gives nothing.
TEST(AxisEventReader, EachPieceByItsStart)
{
    const struct {
        const char *what;
        std::string piece;
        int provider;
        // 1 for a piece that was read, 0 for one that broke off. A 0 does not mean that there are
        // no events: those finished before the error are kept.
        int result;
        std::vector<std::pair<DeviceEventType::Type, int>> events; // type, provider
    } cases[] = {
        {"application document with the reader's provider",
         kSafeZoneDocument,
         1000,
         1,
         {{DeviceEventType::Intrusion, 1000}}},
        {"the same on a safezone edge reader", kSafeZoneDocument, 1001, 1, {{DeviceEventType::Intrusion, 1001}}},
        {"upper-case start of an event service document",
         "<?XML version=\"1.0\"?>" +
             notification("tns1:VideoSource/tnsaxis:Tampering", item("tampering", "1")).substr(38),
         1000,
         1,
         {{DeviceEventType::VideoTampering, 100}}},
        {"event service documents carry 100 on any reader",
         notification("tns1:Device/tnsaxis:Tampering/ShockDetected", ""),
         1001,
         1,
         {{DeviceEventType::ShockDetection, 100}}},
        {"white space before <?xml reads as IO lines",
         " " + notification("tns1:Device/tnsaxis:Tampering/ShockDetected", ""),
         100,
         1,
         {}},
        {"a broken application document", "<NODE OSD_SIZE=\"1x1\"><ACTOR", 1000, 0, {}},
        {"a broken event document keeps the events before the error",
         notification("tns1:VideoSource/tnsaxis:Tampering", item("tampering", "1")) + "<tt:Event x=\"1",
         100,
         0,
         {{DeviceEventType::VideoTampering, 100}}},
        {"half of a document is not joined to the other half",
         notification("tns1:VideoSource/tnsaxis:Tampering", item("tampering", "1")).substr(0, 150),
         100,
         0,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Neither of the two results, so a value that was never written shows up.
        int result = -1;
        const ParsedEvents events = read(c.piece, c.provider, &result);
        EXPECT_EQ(result, c.result);
        // Stops the test on a different count, as the loop below indexes both lists.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i]->type(), c.events[i].first);
            EXPECT_EQ(events[i]->provider(), c.events[i].second);
        }
    }
}

TEST(AxisEventReader, IOLines)
{
    // The long numbers test the step from port to channel. 9223372036854775806 + 1 is the largest
    // signed 64-bit value and is accepted; one more would overflow, so that line gives no event
    // instead of a wrong channel.
    const struct {
        const char *piece;
        std::vector<std::pair<DeviceEventType::Type, const char *>> events; // type, channel
    } cases[] = {
        {"IO0:/", {{DeviceEventType::DigitalInputActivating, "1"}}},
        {"IO3:\\", {{DeviceEventType::DigitalInputDeactivating, "4"}}},
        {"1I:/", {{DeviceEventType::DigitalInputActivating, "1"}}},
        {"12O:\\", {{DeviceEventType::DigitalInputDeactivating, "12"}}},
        {"IO0:/\r\nIO1:\\\r\n",
         {{DeviceEventType::DigitalInputActivating, "1"}, {DeviceEventType::DigitalInputDeactivating, "2"}}},
        {"io2:/", {{DeviceEventType::DigitalInputActivating, "3"}}},
        {"IO0:", {}},
        {"IO0:H", {}},
        {"IO0/", {}},
        {":/", {}},
        {"\n\nIO5:/extra:x\n", {{DeviceEventType::DigitalInputActivating, "6"}}},
        // Every digit after IO is the port number.
        {"IO9:/", {{DeviceEventType::DigitalInputActivating, "10"}}},
        {"IO10:/", {{DeviceEventType::DigitalInputActivating, "11"}}},
        {"IO9223372036854775806:/", {{DeviceEventType::DigitalInputActivating, "9223372036854775807"}}},
        {"IO9223372036854775807:/", {}},
        {"IO99999999999999999999999:/", {}},
        {"IOx:/", {}},
        {"IO:/", {}},
        {"IO1x:/", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.piece);
        int result = -1;
        // The reader is made for provider 1000 on purpose; see the provider check below.
        const ParsedEvents events = read(c.piece, 1000, &result);
        // Lines that cannot be understood are skipped and do not make the piece fail.
        EXPECT_EQ(result, 1);
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i]->type(), c.events[i].first);
            EXPECT_EQ(textOf(events[i]->channelId()), c.events[i].second);
            // Activating and deactivating share the step, so only the type tells them apart.
            EXPECT_EQ(events[i]->step(), 5);
            // IO lines carry 100 and not the provider of the reader.
            EXPECT_EQ(events[i]->provider(), 100);
            EXPECT_TRUE(events[i]->time().isNull());
        }
    }
}

// A topic or an object opens a pending event, the items and points that follow change it, and it
// is delivered when its element ends. The cases cover each way out of that order: items with
// nothing pending, an unknown topic that discards the event, an object that takes its place, and a
// document that ends too early.
TEST(AxisEventParser, TopicsItemsAndObjects)
{
    struct Expect {
        DeviceEventType::Type type;
        // Depends on the topic and the state item. Tampering gives 5 when on or without an item,
        // and 4 when off. Motion gives 1 when active, and 4 when inactive or without an item.
        int step;
        // -1 is expected for events without an object and also for an id that is not a number,
        // such as "x".
        int objectId = -1;
        // The motion and object analytics topics expect 0: they give an empty point shape even
        // when no point follows.
        int points = -1; // -1: no point shape
        // The code is in the top byte, so a Vehicle is 4 << 24 = 67108864. A type text that is not
        // known exactly, such as "human" in lower case, gives 0.
        int objectType = 0;
    };
    const struct {
        const char *what;
        std::string document;
        std::vector<Expect> events;
    } cases[] = {
        {"tampering on",
         notification("tns1:VideoSource/tnsaxis:Tampering", item("tampering", "1")),
         {{DeviceEventType::VideoTampering, 5}}},
        {"tampering off",
         notification("tns1:VideoSource/tnsaxis:Tampering", item("Tampering", "0")),
         {{DeviceEventType::VideoTampering, 4}}},
        {"scene change",
         notification("tns1:VideoSource/GlobalSceneChange/ImagingService", item("State", "0")),
         {{DeviceEventType::GlobalSceneChange, 4}}},
        {"scene change without its item",
         notification("tns1:VideoSource/GlobalSceneChange/ImagingService", item("tampering", "0")),
         {{DeviceEventType::GlobalSceneChange, 5}}},
        {"exact topics compare case", notification("TNS1:VideoSource/tnsaxis:Tampering", item("tampering", "1")), {}},
        {"shock",
         notification("tns1:Device/tnsaxis:Tampering/ShockDetected", ""),
         {{DeviceEventType::ShockDetection, 5}}},
        {"motion active", notification(kVmd, item("active", "1")), {{DeviceEventType::MotionDetection, 1, -1, 0}}},
        {"motion inactive", notification(kVmd, item("active", "0")), {{DeviceEventType::MotionDetection, 4, -1, 0}}},
        {"another profile of the prefix, any case",
         notification("TNSAXIS:CameraApplicationPlatform/VMD/Camera1ProfileANY/Profile2", item("active", "1")),
         {{DeviceEventType::MotionDetection, 1, -1, 0}}},
        {"motion guard",
         notification("tnsaxis:CameraApplicationPlatform/MotionGuard/Camera1ProfileANY", ""),
         {{DeviceEventType::MotionDetection, 4, -1, 0}}},
        {"object analytics",
         notification("tnsaxis:CameraApplicationPlatform/ObjectAnalytics/Device1ScenarioANY", item("active", "1")),
         {{DeviceEventType::ObjectRecognition, 1, -1, 0}}},
        {"items without Name or Value are ignored",
         notification("tns1:VideoSource/tnsaxis:Tampering",
                      "<tt:SimpleItem Name=\"tampering\"/><tt:SimpleItem Value=\"0\"/>"),
         {{DeviceEventType::VideoTampering, 5}}},
        {"an analytics object",
         frame(analyticsObject("7", kThreePoints, "Vehicle")),
         {{DeviceEventType::MotionDetection, 1, 7, 3, 4 << 24}}},
        {"object types compare exactly",
         frame(analyticsObject("x", kThreePoints, "human")),
         {{DeviceEventType::MotionDetection, 1, -1, 3, 0}}},
        {"an object replaces the topic's event",
         notification("tnsaxis:CameraApplicationPlatform/ObjectAnalytics/Device1ScenarioANY",
                      analyticsObject("2", "", "Human")),
         {{DeviceEventType::MotionDetection, 1, 2, 0, 2 << 24}}},
        {"two objects in order",
         frame(analyticsObject("1", "", "Face") + "<tt:Object ObjectId=\"2\"></tt:Object>"),
         {{DeviceEventType::MotionDetection, 1, 1, 0, 5 << 24}, {DeviceEventType::MotionDetection, 1, 2, -1, 0}}},
        {"elements before any event change nothing",
         "<?xml version=\"1.0\"?><a><tt:Point x=\"1\" y=\"1\"/>"
         "<tt:Type>Human</tt:Type><tt:Event/></a>",
         {}},
        {"an empty object element is one event",
         "<?xml version=\"1.0\"?><a><tt:Object ObjectId=\"1\"/></a>",
         {{DeviceEventType::MotionDetection, 1, 1}}},
        {"an unknown topic deletes the pending event: its items rewrite nothing",
         twoNotifications("tns1:VideoSource/tnsaxis:Tampering", "", "tns1:Device/Trigger/Relay",
                          item("tampering", "0")),
         {}},
        {"a known topic after an unknown one starts afresh",
         twoNotifications("tns1:Device/Trigger/Relay", item("active", "1"), kVmd, item("active", "0")),
         {{DeviceEventType::MotionDetection, 4, -1, 0}}},
        {"an event not finished by the document is dropped",
         "<?xml version=\"1.0\"?><a><wsnt:Topic>tns1:Device/tnsaxis:Tampering/ShockDetected</wsnt:Topic></a>",
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int result = -1;
        const ParsedEvents events = read(c.document, 100, &result);
        EXPECT_EQ(result, 1);
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            // A second trace under the case's name, as some documents give more than one event.
            SCOPED_TRACE(i);
            const DeviceEvent &e = *events[i];
            EXPECT_EQ(e.type(), c.events[i].type);
            EXPECT_EQ(e.step(), c.events[i].step);
            EXPECT_EQ(e.provider(), 100);
            EXPECT_EQ(e.objectId(), c.events[i].objectId);
            EXPECT_TRUE(e.time().isNull());
            // Stays empty even where the topic contains Camera1: no channel is taken out of the
            // topic text.
            EXPECT_TRUE(e.channelId().isEmpty());
            // With no point shape expected only the kind is checked, and the point list is not
            // read.
            if (c.events[i].points < 0) {
                EXPECT_NE(e.recognizedObject().shapeKind(), TkCore::RecognizedObject::ShapePointFList);
            } else {
                EXPECT_EQ(e.recognizedObject().shapeKind(), TkCore::RecognizedObject::ShapePointFList);
                EXPECT_EQ(e.recognizedObject().pointFList().count(), c.events[i].points);
            }
            EXPECT_EQ(e.recognizedObject().objectType(), c.events[i].objectType);
        }
    }
}

// Goes through the lookup directly, so a wrong code is told apart from a parser that does not
// apply it.
TEST(AxisEventParser, EveryObjectType)
{
    // Unknown and empty texts give 0, which no known type uses.
    const std::pair<const char *, int> types[] = {{"Human", 2 << 24},   {"Animal", 3 << 24}, {"Face", 5 << 24},
                                                  {"Vehicle", 4 << 24}, {"Other", 1 << 24},  {"LicensePlate", 6 << 24},
                                                  {"Group", 7 << 24},   {"Bicycle", 0},      {"", 0}};
    for (const auto &[text, code] : types)
        EXPECT_EQ(AxisDeviceEventParserHandler::objectTypeOf(TkCore::String(text)), code) << text;
    // Only motion events take the type.
    const ParsedEvents events = read(notification(
        "tnsaxis:CameraApplicationPlatform/ObjectAnalytics/Device1ScenarioANY", "<tt:Type>Human</tt:Type>"));
    ASSERT_EQ(events.size(), 1u);
    // The lookup gives 2 << 24 for Human, so a 0 here means the type was not applied to this
    // event.
    EXPECT_EQ(events[0]->recognizedObject().objectType(), 0);
}

// A topic the parser does not know gives no event, but leaves one debug line that a maintainer can
// search for.
TEST(AxisEventParser, UnknownTopicsLogOnceExceptInternalData)
{
    TvTest::LogCapture log;
    EXPECT_TRUE(read(notification("tns1:Device/Trigger/Relay", "")).empty());
    // Exactly one: the document holds the topic once, and its end must not report it again.
    EXPECT_EQ(log.count("[AxisDeviceEventParserHandler] Unknown topic value of native event: tns1:Device/Trigger/Relay",
                        TkCore::LogLevelDebug),
              1);
    // Without this the line of the first document would be counted in the check below.
    log.clear();
    // The last part of this topic only ends in Internal_Data, so the silence does not need the
    // whole part to be equal.
    EXPECT_TRUE(read(notification("tnsaxis:Something/XInternal_Data", "")).empty());
    EXPECT_EQ(log.count("Unknown topic"), 0);
}

// The outline arrives as a complete SVG document escaped inside one attribute, so it is unescaped
// and then parsed a second time. Finding points makes the event active, step 1; finding none
// leaves it at 4.
TEST(AxisEventParser, SvgFrameOutlines)
{
    const auto svg = [](const std::string &raw) {
        // As the camera escapes the picture inside the attribute.
        std::string out;
        // Each character is replaced once, so the & of an entity written here is not escaped
        // again. The text a&lt;b thus travels as a&amp;lt;b. If the reader decoded &amp; first it
        // would end with a<b, and the picture would no longer parse.
        for (char ch : raw) {
            if (ch == '<')
                out += "&lt;";
            else if (ch == '>')
                out += "&gt;";
            else if (ch == '"')
                out += "&quot;";
            else if (ch == '&')
                out += "&amp;";
            else
                out += ch;
        }
        return out;
    };
    const struct {
        const char *what;
        std::string value;
        int step;
        // The points of all polygons are counted together: 2 + 1 = 3 in the first row. A polygon
        // with one bad number is dropped whole, so the row with abc counts only the single point
        // of the second polygon.
        int points; // -1: the shape the topic gave (empty)
    } cases[] = {
        {"two polygons", svg("<svg><polygon points=\"10,20 30,40\"/><g><polygon points=\"1,2\"/></g></svg>"), 1, 3},
        {"no polygon", svg("<svg><rect x=\"1\"/></svg>"), 4, 0},
        {"a word in the points", svg("<svg><polygon points=\"10,20 3,abc\"/><polygon points=\"5,5\"/></svg>"), 1, 1},
        {"not a picture", svg("<svg><polygon"), 4, 0},
        {"entities decoded once, &amp; last", svg("<svg><text>a&lt;b</text><polygon points=\"1,2\"/></svg>"), 1, 1},
        {"apostrophes", "&lt;svg&gt;&lt;polygon points=&apos;3,4&apos;/&gt;&lt;/svg&gt;", 1, 1},
    };
    // These values are already escaped, so they are placed in the item as they are.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedEvents events =
            read(notification(kVmd, "<tt:SimpleItem Name=\"SVGFRAME\" Value=\"" + c.value + "\"/>"));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->step(), c.step);
        EXPECT_EQ(events[0]->recognizedObject().pointFList().count(), c.points);
    }
    // The item name is in lower case here and in upper case above, and both are accepted.
    const ParsedEvents two =
        read(notification(kVmd, item("svgframe", svg("<svg><polygon points=\"10,20 30.5,40\"/></svg>"))));
    ASSERT_EQ(two.size(), 1u);
    const TkCore::StaticPointFList &points = two[0]->recognizedObject().pointFList();
    // Stops the test before the second point is read from a shorter list.
    ASSERT_EQ(points.count(), 2);
    // Index 1 is the second point, and its fraction has to survive the conversion.
    EXPECT_DOUBLE_EQ(points.x(1), 30.5);
    EXPECT_DOUBLE_EQ(points.y(1), 40);

    // Used directly, because through an event a broken picture looks the same as one without
    // polygons: step 4 and no points.
    SVGFrameParserHandler parser;
    EXPECT_FALSE(parser.parseDocument(TkCore::String("<svg><polygon points=\"1,1\"")));
    EXPECT_TRUE(parser.failed());
}

// Adds nothing to the fixture and only gives the stream tests a suite name of their own.
class AxisEventStreams : public AxisPeerTest
{
};

// Runs the whole chain: the URL built by the camera has to match the route of the fake device, and
// the handler made for the same context has to read what comes back.
TEST_F(AxisEventStreams, PortMonitorAndApplicationStreamsThroughTheFeeder)
{
    // Set before any URL is built, because the application password is derived from it and the
    // second route answers only to that password.
    camera->setProperty("device.global.product.serialnumber", "ACCC8E1A2B3C");
    // Three parts carry four lines, since the second part holds two. The query has to be exactly
    // what the two channels of the context produce, and the last line tests a port with two
    // digits, IO10, which is channel 11.
    ASSERT_TRUE(peer->route(
        "{\"path\":\"/axis-cgi/io/port.cgi\",\"query\":\"monitor=1,2\",\"auth\":\"digest\",\"multipart\":{\"boundary\":"
        "\"ioboundary\",\"parts\":[{\"headers\":{\"Content-Type\":\"text/plain\"},\"body\":\"IO0:/\\r\\n\"},"
        "{\"headers\":{\"Content-Type\":\"text/plain\"},\"body\":\"IO1:/\\r\\nIO0:\\\\\\r\\n\",\"delay_ms\":20},"
        "{\"headers\":{\"Content-Type\":\"text/plain\"},\"body\":\"IO10:\\\\\\r\\n\",\"delay_ms\":20}]}}"));
    // The document contains double quotes and goes into a JSON route, so it is quoted first. The
    // same text is sent in both parts.
    const std::string node = DeviceTest::DevicePeer::quoted(kSafeZoneDocument);
    ASSERT_TRUE(peer->route(
        "{\"path\":\"/local/AXISPerimeterDefender/cgi-bin/metadataStream.cgi\",\"query\":\"password=" +
        std::string(TvTest::Secrets::AxisApplicationPassword) +
        "\",\"auth\":\"digest\",\"multipart\":{\"boundary\":\"nodes\",\"parts\":[{\"headers\":{\"Content-Type\":"
        "\"text/xml\"},\"body\":" +
        node + "},{\"headers\":{\"Content-Type\":\"text/xml\"},\"body\":" + node + ",\"delay_ms\":20}]}}"));

    // Starts before the first request, so that the search for the password covers both streams.
    TvTest::LogCapture log;
    const struct {
        const char *group;
        // Parts of the stream, not events: the first row has 3 parts and 4 events.
        size_t parts;
        std::vector<std::pair<DeviceEventType::Type, const char *>> events;
        int provider;
    } streams[] = {
        {"PortMonitoring",
         3,
         {{DeviceEventType::DigitalInputActivating, "1"},
          {DeviceEventType::DigitalInputActivating, "2"},
          {DeviceEventType::DigitalInputDeactivating, "1"},
          {DeviceEventType::DigitalInputDeactivating, "11"}},
         100},
        {"AxisPerimeterDefender", 2, {{DeviceEventType::Intrusion, ""}, {DeviceEventType::Intrusion, ""}}, 1000},
    };
    for (const auto &s : streams) {
        SCOPED_TRACE(s.group);
        DeviceContext context;
        context.setType("event");
        context.setEventGroupId(s.group);
        context.setIncludeEvents(true);
        context.addChannelId("1");
        context.addChannelId("2");
        // The URL below is built from this same context. With another group the handler would give
        // its events another provider than the stream calls for.
        std::unique_ptr<IDeviceEventStreamHandler> handler(camera->createEventStreamHandler(&context));
        ASSERT_NE(handler, nullptr);
        // Holds only the bare pointer. The handler is declared first and is therefore destroyed
        // after the feeder.
        DeviceTest::EventStreamFeeder feeder(handler.get());
        feeder.start(camera->streamUrl(&context));
        // Parts arrive with delays, so the test waits for their number and reports how many came
        // if the wait runs out.
        ASSERT_TRUE(feeder.waitForParts(s.parts, 10000)) << feeder.parts().size() << " parts";
        // Ends the stream before the results are read, so they cannot change during the checks.
        feeder.stop();
        for (const auto &part : feeder.parts())
            EXPECT_TRUE(part.accepted);
        const auto events = feeder.events();
        ASSERT_EQ(events.size(), s.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].type(), s.events[i].first) << i;
            // The alerts carry no channel, and an empty one is compared as "".
            EXPECT_EQ(events[i].channelId().isEmpty() ? "" : textOf(events[i].channelId()), s.events[i].second) << i;
            EXPECT_EQ(events[i].provider(), s.provider) << i;
        }
    }
    // The applications' password reached the device and no log line.
    ASSERT_FALSE(peer->requestsTo("/local/AXISPerimeterDefender/cgi-bin/metadataStream.cgi").empty());
    // The password is part of the URL, so any line that writes the address unmasked fails here.
    for (const std::string &line : log.texts())
        EXPECT_EQ(line.find(TvTest::Secrets::AxisApplicationPassword), std::string::npos) << line;
    // An empty log would pass the loop above without a single comparison.
    EXPECT_FALSE(log.texts().empty()) << "the exchanges are logged";
}
