// Dahua event stream: records and their data JSON become device events, one
// per part; and the camera's attach URL read through the event-stream feeder.

#include "devices/dahua/DahuaEvents.h"
#include "DahuaPeerFixture.h"
#include "support/LogCapture.h"
#include "support/devices/EventStreamFeeder.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <cstdlib>

using namespace TkDevice;
using namespace DahuaTest;

namespace
{

// Runs one record through a fresh handler as a whole stream part and returns copies of the events
// it made. The inner EXPECT_EQ demands a result of 1 for each text passed in, and that includes
// heartbeats and broken JSON, so the result says nothing about whether an event came out; callers
// look at the size of the vector.
std::vector<DeviceEvent> handle(const std::string &text)
{
    // The handler gets a null context here, so what these tests see follows from the record text
    // alone.
    DahuaDeviceEventHandler handler(nullptr);
    EXPECT_EQ(handler.processEventStream(
                  TkCore::String(text.c_str(), static_cast<int>(text.size()), TkCore::String::EncodingUtf8), "XML"),
              1);
    DeviceEventList list;
    handler.takeEvents(list);
    std::vector<DeviceEvent> out;
    // The list holds raw pointers that the caller must free after takeEvents. Each event is copied
    // before its delete, so the tests can keep values without minding ownership.
    for (DeviceEvent *event : list) {
        out.push_back(*event);
        delete event;
    }
    return out;
}

} // namespace

// Checks the mapping from a record without data to event type, step and channel, including records
// that must yield nothing.
TEST(DahuaEventRecords, CodesActionsAndChannels)
{
    struct Case {
        const char *record;
        DeviceEventType::Type type; // 0: no event
        // In these rows Start gives 1, Stop gives 4 and Pulse gives 5, except that the digital
        // input types carry 5 for Start and Stop alike.
        int step;
        // Video codes count channels from one, so index=1 becomes "2". Alarm codes keep the index
        // and put a letter before it: AlarmLocal with index=2 is "I2", AlarmOutput with index=0 is
        // "O0".
        const char *channel; // null: no channel id
    };
    // A missing or empty action drops the event, while a missing, negative or unreadable index
    // merely leaves the channel null. Keys are case-sensitive, so "code=" gives nothing. Empty
    // segments and doubled "=" are skipped and text after a further "=" is dropped:
    // ";;Code==VideoMotion=ignored" reads as VideoMotion. When Code occurs twice the later one
    // counts, which turns VideoBlind followed by FireWarning into FireDetection.
    const Case cases[] = {
        {"Heartbeat", 0, 0, nullptr},
        {"Heartbeat;", 0, 0, nullptr},
        {" Heartbeat", 0, 0, nullptr},
        {"Code=VideoMotion;action=Start;index=0", DeviceEventType::MotionDetection, 1, "1"},
        {"Code=VideoMotion;action=Stop;index=1", DeviceEventType::MotionDetection, 4, "2"},
        {"Code=VideoMotion;action=Pulse;index=1", DeviceEventType::MotionDetection, 5, "2"},
        {"Code=AlarmLocal;action=Start;index=2", DeviceEventType::DigitalInputActivating, 5, "I2"},
        {"Code=AlarmLocal;action=Stop;index=2", DeviceEventType::DigitalInputDeactivating, 5, "I2"},
        {"Code=AlarmLocal;action=Pulse;index=2", 0, 0, nullptr},
        {"Code=AlarmOutput;action=Start;index=0", DeviceEventType::DigitalInputActivating, 5, "O0"},
        {"Code=AudioAnomaly;action=Start;index=0", 0, 0, nullptr},
        {"Code=AudioMutation;action=Start;index=0", DeviceEventType::AudioDetection, 1, "1"},
        {"Code=SmartMotionHuman;action=Start;index=0", 0, 0, nullptr},
        {"Code=CrowdDetection;action=Start", DeviceEventType::PeopleGathering, 1, nullptr},
        {"Code=RioterDetection;action=Stop", DeviceEventType::PeopleGathering, 4, nullptr},
        {"Code=VideoMotion;action=Start;index=-1", DeviceEventType::MotionDetection, 1, nullptr},
        {"Code=VideoMotion;action=Start;index=x", DeviceEventType::MotionDetection, 1, nullptr},
        {"Code=VideoMotion;action=Start;index=", DeviceEventType::MotionDetection, 1, nullptr},
        {"Code=VideoMotion;action=Start;index", DeviceEventType::MotionDetection, 1, nullptr},
        {"Code=VideoMotion;index=0", 0, 0, nullptr},
        {"Code=VideoMotion;action=;index=0", 0, 0, nullptr},
        {"Code=VideoMotion;action", 0, 0, nullptr},
        {"code=VideoMotion;action=Start", 0, 0, nullptr},
        {";;Code==VideoMotion=ignored;;action=Start;index=3;", DeviceEventType::MotionDetection, 1, "4"},
        {"Code=VideoBlind;action=Start;Code=FireWarning;index=0", DeviceEventType::FireDetection, 1, "1"},
        // Index arithmetic in 64 bits; an index beyond the int range names no channel.
        {"Code=VideoMotion;action=Start;index=2147483647", DeviceEventType::MotionDetection, 1, "2147483648"},
        {"Code=VideoMotion;action=Start;index=2147483648", DeviceEventType::MotionDetection, 1, nullptr},
        {"Code=VideoMotion;action=Start;index=99999999999999999999", DeviceEventType::MotionDetection, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const std::vector<DeviceEvent> events = handle(c.record);
        // Type 0 marks a row that must stay silent; its step and channel are placeholders and are
        // not compared.
        if (!c.type) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // ASSERT rather than EXPECT, because reading events[0] from an empty vector would be
        // undefined behaviour.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type(), c.type);
        EXPECT_EQ(events[0].step(), c.step);
        EXPECT_EQ(events[0].provider(), 115);
        // Records of these codes carry no time of their own; FaceRecognition, covered by the next
        // test, is the code that gets one.
        EXPECT_TRUE(events[0].time().isNull());
        // textOf writes a null string as "(null)", which keeps a missing channel apart from an
        // empty one.
        EXPECT_EQ(textOf(events[0].channelId()), c.channel ? c.channel : "(null)");
    }
}

// A FaceRecognition event is stamped with the current time minus 2000 ms.
TEST(DahuaEventRecords, FaceRecognitionIsTwoSecondsOld)
{
    // The two clock readings enclose the moment of stamping. With before at 10000, stamping at
    // 10005 and after at 10010, the event time is 8005: before minus it is 1995, at most 2000, and
    // after minus it is 2010 - 5 = 2005, at least 2000. The limit of 3000 leaves one second for
    // the handling itself.
    const TkCore::TimevalNow before;
    const std::vector<DeviceEvent> events = handle("Code=FaceRecognition;action=Pulse;index=0");
    const TkCore::TimevalNow after;
    ASSERT_EQ(events.size(), 1u);
    ASSERT_FALSE(events[0].time().isNull());
    EXPECT_LE(before.toMsecs() - events[0].time().toMsecs(), 2000);
    EXPECT_GE(after.toMsecs() - events[0].time().toMsecs(), 2000);
    EXPECT_LE(after.toMsecs() - events[0].time().toMsecs(), 3000);
}

// Checks the splitter alone, without event mapping. Once "data=" begins a segment, the rest of the
// record belongs to it, so ";" and "=" inside the JSON survive, and a Code placed after data is
// swallowed by it.
TEST(DahuaEventRecords, SplitKeepsDataWhole)
{
    const struct {
        const char *record;
        const char *code;
        const char *action;
        const char *index;
        // Null and empty differ: a record without a data segment gives "(null)", while "data=" and
        // a bare "data" both give "". The key must match in full, so "xdata=1" is not taken for
        // data.
        const char *data;
    } cases[] = {
        {"Code=A;action=Start;index=0;data={\"a\":\"x;y=z\"}", "A", "Start", "0", "{\"a\":\"x;y=z\"}"},
        {"data={\"Name\":\"n\"};Code=A", "(null)", "(null)", "(null)", "{\"Name\":\"n\"};Code=A"},
        {"Code=A;xdata=1;data=", "A", "(null)", "(null)", ""},
        {"Code=A;data", "A", "(null)", "(null)", ""},
        {"Code=A;action=Start;index=1=2", "A", "Start", "1", "(null)"},
        {"", "(null)", "(null)", "(null)", "(null)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        const DahuaEventRecord r = parseDahuaEventRecord(c.record);
        EXPECT_EQ(textOf(r.code), c.code);
        EXPECT_EQ(textOf(r.action), c.action);
        EXPECT_EQ(textOf(r.index), c.index);
        EXPECT_EQ(textOf(r.data), c.data);
    }
}

// Follows one object from the JSON into the recognised object, with "Name" becoming the item id.
TEST(DahuaEventData, VehicleObjectAndItemName)
{
    // The Note value holds ";" and "=" on purpose: a split inside data would cut the JSON short
    // and lose the event.
    const auto events = handle("Code=CrossLineDetection;action=Start;index=0;data={\"Name\":\"Line1\",\"Object\":"
                               "{\"ObjectID\":12,\"ObjectType\":\"Vehicle\",\"BoundingBox\":[100,200,299,599]},"
                               "\"Note\":\"a;b=c\"}");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(textOf(events[0].itemId()), "Line1");
    const TkCore::RecognizedObject &object = events[0].recognizedObject();
    // ObjectID arrives as a JSON number and is kept as text.
    EXPECT_EQ(textOf(object.id()), "12");
    EXPECT_EQ(object.objectType(), DahuaObjectVehicle);
    EXPECT_EQ(object.shapeKind(), TkCore::RecognizedObject::ShapeRect);
    EXPECT_EQ(object.rect().x, 100);
    EXPECT_EQ(object.rect().y, 200);
    // The box gives two corners and both edges count, so the width is 299 - 100 + 1 = 200 and the
    // height 599 - 200 + 1 = 400.
    EXPECT_EQ(object.rect().width, 200);
    EXPECT_EQ(object.rect().height, 400);
    // Coordinates lie on a grid of 8192 by 8192, whatever the picture size, so a consumer has to
    // scale them by this frame.
    EXPECT_EQ(object.originFrameSize().width, 8192);
    EXPECT_EQ(object.originFrameSize().height, 8192);
}

// Shows which depth each key is read at. Person attributes count just below a key spelled
// "Person", and the first object in the data wins over later ones.
TEST(DahuaEventData, PersonFieldsOnlyInsidePersonAndOnlyTheFirstObjectKept)
{
    const auto events =
        handle("Code=FaceDetection;action=Start;index=0;data={\"Faces\":{\"Person\":{\"Sex\":\"Woman\",\"Glass\":\"2\","
               "\"Mask\":\"0\",\"Beard\":\"1\",\"Name\":\"Ann\",\"Age\":\"30\",\"PersonID\":\"p7\",\"GroupID\":\"g1\","
               "\"GroupName\":\"Staff\"}},\"Object\":{\"ObjectId\":\"1\",\"ObjectType\":\"HumanFace\"},"
               "\"Objects\":{\"ObjectID\":\"2\",\"ObjectType\":\"Human\"}}");
    ASSERT_EQ(events.size(), 1u);
    const TkCore::RecognizedObject &face = events[0].recognizedObject();
    // "Object" comes before "Objects", so id 1 and the face type stay and the second object is
    // discarded. The id is also found under the spelling "ObjectId", here as a quoted string.
    EXPECT_EQ(textOf(face.id()), "1");
    EXPECT_EQ(face.objectType(), DahuaObjectFace);
    EXPECT_EQ(face.personSex(), 2);
    // These flags have three states: "2" reads as true, "1" as false and "0" as null, meaning no
    // statement. Test them with isTrue or isFalse, since null is neither.
    EXPECT_TRUE(face.personHasGlass().isTrue());
    EXPECT_TRUE(face.personHasMask().isNull());
    EXPECT_TRUE(face.personHasBeard().isFalse());
    EXPECT_EQ(textOf(face.personName()), "Ann");
    EXPECT_EQ(textOf(face.personAge()), "30");
    EXPECT_EQ(textOf(face.personId()), "p7");
    EXPECT_EQ(textOf(face.groupId()), "g1");
    EXPECT_EQ(textOf(face.groupName()), "Staff");
    // The last "Name" read, at any depth.
    EXPECT_EQ(textOf(events[0].itemId()), "Ann");

    // Outside "Person" (or in "person") the same keys are ignored.
    const auto outside = handle("Code=FaceDetection;action=Start;data={\"person\":{\"Sex\":\"Man\"},\"Sex\":\"Man\","
                                "\"Object\":{\"ObjectType\":\"HumanFace\"}}");
    ASSERT_EQ(outside.size(), 1u);
    // 0 is what personSex holds when no usable "Sex" was read; "Woman" gave 2 above.
    EXPECT_EQ(outside[0].recognizedObject().personSex(), 0);
    EXPECT_TRUE(outside[0].recognizedObject().personHasGlass().isNull());
    EXPECT_TRUE(outside[0].itemId().isEmpty());

    // Objects inside an array have no name: no recognised object.
    const auto array = handle("Code=VideoMotion;action=Start;data={\"Objects\":[{\"ObjectID\":\"5\"}]}");
    // The event itself is still delivered; it just has no shape and no object id.
    ASSERT_EQ(array.size(), 1u);
    EXPECT_FALSE(array[0].recognizedObject().hasShape());
    EXPECT_TRUE(array[0].recognizedObject().id().isEmpty());
}

TEST(DahuaEventData, BoundingBoxSidesClampInsteadOfOverflowing)
{
    // The true width is 2147483647 + 2147483648 + 1 = 4294967296, which does not fit an int, so
    // the side stops at INT32_MAX.
    const auto events = handle("Code=VideoMotion;action=Start;data={\"Object\":{\"BoundingBox\":"
                               "[-2147483648,-2147483648,2147483647,2147483647]}}");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].recognizedObject().rect().width, INT32_MAX);
    EXPECT_EQ(events[0].recognizedObject().rect().height, INT32_MAX);
    const auto reversed = handle("Code=VideoMotion;action=Start;data={\"Object\":{\"BoundingBox\":"
                                 "[2147483647,2147483647,-2147483648,-2147483648]}}");
    ASSERT_EQ(reversed.size(), 1u);
    // Swapped corners keep their negative sign: -2147483648 - 2147483647 + 1 = -4294967294, held
    // at INT32_MIN rather than turned into zero or a positive side.
    EXPECT_EQ(reversed[0].recognizedObject().rect().width, INT32_MIN);
}

TEST(DahuaEventData, InvalidJsonDropsTheEventWithOneLine)
{
    // The capture has to exist before the record is handled, or the parser's line would be missed.
    TvTest::LogCapture log;
    EXPECT_TRUE(handle("Code=VideoMotion;action=Start;index=0;data={\"Object\":{\"ObjectID\":").empty());
    EXPECT_EQ(log.count("[JSONParser::DefaultHandler] Fatal error"), 1);
    // Together with the count above, this proves that the parser's error is the sole line logged,
    // so the handler adds none of its own.
    EXPECT_EQ(log.lines().size(), 1u);
}

// Takes the whole path: context to URL, URL to multipart stream, and parts to events. Five parts
// yield three events, since the heartbeat and the broken JSON give none.
TEST_F(DahuaPeerTest, AttachStreamPartsBecomeEvents)
{
    const std::string data = "{\"Name\":\"Rule\",\"Object\":{\"ObjectID\":3,\"ObjectType\":\"Human\","
                             "\"BoundingBox\":[0,0,8191,8191]}}";
    const std::vector<std::string> records = {
        "Heartbeat",
        "Code=VideoMotion;action=Start;index=0",
        "Code=CrossLineDetection;action=Start;index=1;data=" + data,
        "Code=AlarmLocal;action=Stop;index=2",
        "Code=VideoMotion;action=Start;index=0;data={broken",
    };
    // Builds the parts array for the route. Each record goes through quoted because the JSON data
    // inside it has quotation marks that must be escaped within the outer JSON.
    std::string parts;
    for (size_t i = 0; i < records.size(); ++i)
        parts += std::string(i ? "," : "") +
                 "{\"headers\":{\"Content-Type\":\"text/plain\"},\"delay_ms\":10,\"body\":" +
                 DeviceTest::DevicePeer::quoted(records[i]) + "}";
    // The query names four codes for the three event types set below, because digital input events
    // can come from AlarmLocal as well as AlarmOutput. %5B and %5D are the encoded square
    // brackets.
    ASSERT_TRUE(peer->route("{\"path\":\"/cgi-bin/eventManager.cgi\",\"auth\":\"digest\",\"query\":"
                            "\"action=attach&channel=1&codes=%5BCrossLineDetection,VideoMotion,AlarmLocal,"
                            "AlarmOutput%5D\",\"multipart\":{\"boundary\":\"myboundary\",\"end\":true,\"parts\":[" +
                            parts + "]}}"));
    DeviceContext context;
    context.setType("event");
    context.setEventGroupId("DahuaEventManager");
    context.addChannelId("1");
    DeviceEventTypeList types;
    types.append(DeviceEventType::MotionDetection);
    types.append(DeviceEventType::LineCrossing);
    types.append(DeviceEventType::DigitalInputDeactivating);
    context.setEventTypes(types);
    // The same context shapes both the attach URL and the handler, so it must be filled in before
    // either is requested.
    const TkCore::StreamUrl url = camera->streamUrl(&context);
    EXPECT_EQ(textOf(url.scheme()), "http");
    std::unique_ptr<IDeviceEventStreamHandler> handler(camera->createEventStreamHandler(&context));
    ASSERT_NE(dynamic_cast<DahuaDeviceEventHandler *>(handler.get()), nullptr);
    TvTest::LogCapture log;
    // The feeder works on a raw pointer while the unique_ptr keeps ownership. Being declared
    // later, the feeder is destroyed first.
    DeviceTest::EventStreamFeeder feeder(handler.get());
    feeder.start(url);
    // Waits for the number of parts, not events, as two of the parts never become an event.
    ASSERT_TRUE(feeder.waitForParts(records.size(), 10000)) << feeder.parts().size() << " parts";
    feeder.stop();
    const auto events = feeder.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type(), DeviceEventType::MotionDetection);
    EXPECT_EQ(textOf(events[0].channelId()), "1");
    EXPECT_EQ(events[0].step(), 1);
    EXPECT_EQ(events[1].type(), DeviceEventType::LineCrossing);
    EXPECT_EQ(textOf(events[1].channelId()), "2");
    EXPECT_EQ(textOf(events[1].itemId()), "Rule");
    EXPECT_EQ(events[1].recognizedObject().objectType(), DahuaObjectHuman);
    // From 0 to 8191 with both edges counted is 8192, the full width of the coordinate grid.
    EXPECT_EQ(events[1].recognizedObject().rect().width, 8192);
    EXPECT_EQ(events[2].type(), DeviceEventType::DigitalInputDeactivating);
    EXPECT_EQ(textOf(events[2].channelId()), "I2");
    EXPECT_EQ(log.count("[JSONParser::DefaultHandler] Fatal error"), 1);
}

// Runs the same stream twice against a device that wants Basic over plain HTTP: first without
// permission, then with it.
TEST_F(DahuaPeerTest, AttachStreamOverPlainHttpSendsBasicOnlyWhenThePolicyAllows)
{
    ASSERT_TRUE(peer->route("{\"path\":\"/cgi-bin/eventManager.cgi\",\"auth\":\"basic\",\"multipart\":{\"boundary\":"
                            "\"b\",\"end\":true,\"parts\":[{\"headers\":{\"Content-Type\":\"text/plain\"},\"body\":"
                            "\"Code=VideoBlind;action=Start;index=0\"}]}}"));
    DeviceContext context;
    context.setType("event");
    context.setEventGroupId("DahuaEventManager");
    // One URL serves both runs, so the policy entry is what differs between them.
    const TkCore::StreamUrl url = camera->streamUrl(&context);
    {
        std::unique_ptr<IDeviceEventStreamHandler> handler(camera->createEventStreamHandler(&context));
        DeviceTest::EventStreamFeeder feeder(handler.get());
        feeder.start(url);
        // The result is ignored on purpose. No part is expected, so this gives the stream up to
        // three seconds in which a wrongly delivered event would show.
        feeder.waitForParts(1, 3000);
        feeder.stop();
        EXPECT_TRUE(feeder.events().empty());
    }
    // rfind with position 0 returns 0 just when the header begins with "Basic ", so this demands
    // that no logged request carried such credentials.
    for (const DeviceTest::LoggedRequest &r : peer->requestsTo("/cgi-bin/eventManager.cgi"))
        EXPECT_NE(r.header("Authorization").rfind("Basic ", 0), 0u);

    // Permission is given for one host and port pair, which is why the peer's actual port is
    // passed. It must be in place before the second feeder starts.
    ASSERT_TRUE(
        TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer->port(), true));
    std::unique_ptr<IDeviceEventStreamHandler> handler(camera->createEventStreamHandler(&context));
    DeviceTest::EventStreamFeeder feeder(handler.get());
    feeder.start(url);
    ASSERT_TRUE(feeder.waitForParts(1, 10000));
    feeder.stop();
    ASSERT_EQ(feeder.events().size(), 1u);
    EXPECT_EQ(feeder.events()[0].type(), DeviceEventType::VideoTampering);
}
