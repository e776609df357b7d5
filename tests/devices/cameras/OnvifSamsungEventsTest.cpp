// ONVIF metadata notifications and their Samsung device events.
#include "devices/cameras/OnvifMetadataStreamParser.h"
#include "devices/cameras/SamsungCamera.h"
#include "devices/cameras/SamsungEvents.h"
#include "devices/cameras/SamsungProtocol.h"
#include "devices/model/DeviceEvent.h"
#include "support/LogCapture.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

// Plain copy of one callback's arguments. The maps use std::string so that a test can compare a
// whole notification with an expected map, which also shows any item that should not be there.
struct Notification {
    std::string topic;
    std::map<std::string, std::string> source;
    std::map<std::string, std::string> data;
};

// Test double for the parser: the base class walks the XML during parse() and calls
// handleNotification for what it finds, and this override stores each call in order of arrival.
// What a test finds in seen is therefore exactly what the parser reported.
class RecordingParser : public OnvifMetadataStreamParser
{
public:
    void handleNotification(const TkCore::String &topic, const Items &sourceItems, const Items &dataItems) override
    {
        Notification n;
        n.topic = TvTest::str(topic);
        // Assigning through operator[] keeps one value per name. If the list holds Line=a and then
        // Line=b, the map ends with b.
        for (const auto &item : sourceItems)
            n.source[TvTest::str(item.first)] = TvTest::str(item.second);
        for (const auto &item : dataItems)
            n.data[TvTest::str(item.first)] = TvTest::str(item.second);
        seen.push_back(n);
    }
    std::vector<Notification> seen;
};

// Renders the name and value pairs as SimpleItem elements, in list order and with repeated names
// kept. With withValue false the Value attribute is left out altogether, which is a different
// input from Value="". Nothing is escaped, so names and values must be free of quotes, ampersands
// and angle brackets.
std::string items(const std::vector<std::pair<std::string, std::string>> &list, bool withValue = true)
{
    std::string text;
    for (const auto &item : list) {
        text += "<tt:SimpleItem Name=\"" + item.first + "\"";
        if (withValue)
            text += " Value=\"" + item.second + "\"";
        text += "/>";
    }
    return text;
}

// One notification in the shape ONVIF's schema gives a metadata stream.
std::string notification(const std::string &topic, const std::vector<std::pair<std::string, std::string>> &source,
                         const std::vector<std::pair<std::string, std::string>> &data)
{
    std::string text = "<wsnt:NotificationMessage>";
    // An empty topic leaves out the whole Topic element instead of writing an empty one.
    // StaleItemsOfAnEarlierNotificationAreCleared relies on this to see whether the topic of the
    // notification before is kept.
    if (!topic.empty())
        text += "<wsnt:Topic Dialect=\"http://www.onvif.org/ver10/tev/topicExpression/ConcreteSet\">" + topic +
                "</wsnt:Topic>";
    // The Key item is put into each notification built here, between Source and Data. A parser
    // that reported it would break the exact map comparisons in ItemsOfSourceAndDataOnly.
    text += "<wsnt:Message><tt:Message UtcTime=\"2026-12-15T00:00:00Z\" PropertyOperation=\"Changed\">"
            "<tt:Source>" +
            items(source) + "</tt:Source><tt:Key><tt:SimpleItem Name=\"Key\" Value=\"k\"/></tt:Key><tt:Data>" +
            items(data) + "</tt:Data></tt:Message></wsnt:Message></wsnt:NotificationMessage>";
    return text;
}

// Wraps notifications into a complete document that declares the tt, wsnt and tns1 prefixes.
// Several notifications can be joined into one string first; they then share a single tt:Event
// element.
std::string document(const std::string &notifications)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<tt:MetadataStream xmlns:tt=\"http://www.onvif.org/ver10/schema\" "
           "xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\" xmlns:tns1=\"http://www.onvif.org/ver10/topics\">"
           "<tt:Event>" +
           notifications + "</tt:Event></tt:MetadataStream>";
}

// Runs one text through a new parser, so no state passes from one call to the next. The return
// value of parse() and hasFailed() are handed out separately because tests check both.
// Notifications seen before a failure are still returned.
std::vector<Notification> parse(const std::string &text, bool *ok = nullptr, bool *failed = nullptr)
{
    RecordingParser parser;
    const bool result = parser.parse(TkCore::String(text.c_str()));
    if (ok)
        *ok = result;
    if (failed)
        *failed = parser.hasFailed();
    return parser.seen;
}

// Values copied out of a DeviceEvent, so that events() can delete the event before the test looks
// at the result.
struct EventView {
    int type;
    int step;
    int duration;
    std::string item;
    int provider;
};

// Takes the full path from text to events: the protocol creates the handler, the handler processes
// the text and queues events, and takeEvents hands them over. The protocol is declared before the
// handler and is therefore destroyed after it.
std::vector<EventView> events(const std::string &text, int *result = nullptr)
{
    SamsungProtocol protocol(nullptr);
    std::unique_ptr<IDeviceEventStreamHandler> handler(protocol.createEventStreamHandler(nullptr));
    const int r = handler->processEventStream(TkCore::String(text.c_str()), TkCore::String("XML"));
    if (result)
        *result = r;
    DeviceEventList taken;
    handler->takeEvents(taken);
    std::vector<EventView> out;
    // The taken events are raw pointers that this loop must delete, so the fields are read first.
    // A null item id becomes an empty string here, which means that tests using this helper cannot
    // tell null from empty.
    for (DeviceEvent *event : taken) {
        out.push_back({event->type(), event->step(), event->durationMs(),
                       event->itemId().isNull() ? std::string() : TvTest::str(event->itemId()), event->provider()});
        delete event;
    }
    return out;
}

} // namespace

TEST(OnvifMetadataStreamParser, ItemsOfSourceAndDataOnly)
{
    // Both flags start with the opposite of the expected result, so a helper that did not write
    // them would fail the test.
    bool ok = false;
    bool failed = true;
    const auto seen =
        parse(document("<tt:SimpleItem Name=\"Outside\" Value=\"x\"/>" +
                       notification("tns1:VideoSource/MotionAlarm",
                                    {{"VideoSourceConfigurationToken", "1"}, {"Line", "a"}, {"Line", "b"}},
                                    {{"State", "true"}})),
              &ok, &failed);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(failed);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].topic, "tns1:VideoSource/MotionAlarm");
    // The later item of one name wins; the key's item and the one outside are ignored.
    const std::map<std::string, std::string> source = {{"VideoSourceConfigurationToken", "1"}, {"Line", "b"}};
    const std::map<std::string, std::string> data = {{"State", "true"}};
    EXPECT_EQ(seen[0].source, source);
    EXPECT_EQ(seen[0].data, data);
}

TEST(OnvifMetadataStreamParser, OtherPrefixesGiveNothingAndMissingValueIsEmpty)
{
    std::string other = document(notification("tns1:VideoSource/MotionAlarm", {{"A", "1"}}, {{"State", "true"}}));
    // Renames the element prefixes, wsnt: to b2: and tt: to onvif:, in opening and closing tags
    // alike so that the XML stays balanced. The xmlns attributes keep the old names because only
    // text right after "<" or "</" is touched.
    for (const char *from : {"wsnt:", "tt:"}) {
        std::string::size_type at;
        const std::string to = std::string(from) == "wsnt:" ? "b2:" : "onvif:";
        // Each search starts again from the beginning and ends because the replacement no longer
        // matches: "<wsnt:Topic" becomes "<b2:Topic". The offset of 1 keeps the "<", and the
        // offset of 2 in the next loop keeps "</".
        while ((at = other.find(std::string("<") + from)) != std::string::npos)
            other.replace(at + 1, std::string(from).size(), to);
        while ((at = other.find(std::string("</") + from)) != std::string::npos)
            other.replace(at + 2, std::string(from).size(), to);
    }
    bool ok = false;
    // Unknown prefixes are not an error: parsing succeeds and just reports no notification.
    EXPECT_TRUE(parse(other, &ok).empty());
    EXPECT_TRUE(ok);

    // Data stands directly inside NotificationMessage, without the two Message elements around it,
    // and the notification is still reported. The item has no Value attribute.
    const std::string bare = document("<wsnt:NotificationMessage><wsnt:Topic>t</wsnt:Topic><tt:Data>" +
                                      items({{"State", ""}}, false) + "</tt:Data></wsnt:NotificationMessage>");
    const auto seen = parse(bare);
    ASSERT_EQ(seen.size(), 1u);
    // The count check tells an item with an empty value from an item that was dropped, and it
    // keeps at() below from throwing.
    ASSERT_EQ(seen[0].data.count("State"), 1u);
    EXPECT_EQ(seen[0].data.at("State"), "");
}

TEST(OnvifMetadataStreamParser, BrokenDocumentKeepsEarlierNotificationsAndFails)
{
    TvTest::LogCapture log;
    const std::string text =
        document(notification("first", {}, {{"State", "true"}})).substr(0, std::string::npos) + "<tt:Data><<";
    bool ok = true;
    bool failed = false;
    // The cut at 60 characters falls inside the Dialect attribute of the second notification,
    // before its topic text, and the "<<&" after it is not legal XML there. The first notification
    // is complete by then, so it must be reported although the parse fails.
    const std::string broken = "<tt:MetadataStream><tt:Event>" + notification("first", {}, {{"State", "true"}}) +
                               notification("second", {}, {{"State", "true"}}).substr(0, 60) + "<<&";
    const auto seen = parse(broken, &ok, &failed);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(failed);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].topic, "first");
    EXPECT_TRUE(log.contains("[XmlParser::DefaultHandler] Fatal error"));
    (void)text;
}

// Each notification stands alone: nothing of the one before leaks into it.
TEST(OnvifMetadataStreamParser, StaleItemsOfAnEarlierNotificationAreCleared)
{
    // The second notification has no topic and different item names, so a topic, Line or State
    // left over from the first would show up in it.
    const auto seen = parse(
        document(notification("tns1:VideoAnalytics/tnssamsung:VideoAnalytics", {{"Line", "1"}}, {{"State", "true"}}) +
                 notification("", {{"Area", "2"}}, {{"Action", "Crossing"}})));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].topic, "");
    EXPECT_EQ(seen[1].source.count("Line"), 0u);
    EXPECT_EQ(seen[1].data.count("State"), 0u);

    // Through the Samsung handler: an area crossing stays one, and a stop stays a stop.
    const auto got = events(document(
        notification("tns1:VideoAnalytics/tnssamsung:VideoAnalytics", {{"Line", "1"}}, {{"State", "true"}}) +
        notification("tns1:VideoAnalytics/tnssamsung:VideoAnalytics", {{"Area", "2"}}, {{"Action", "Crossing"}})));
    // Leftovers would change the second event in two ways: Line=1 would win over Area=2 and make
    // it a line crossing, and State=true would give step 1 instead of 4.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, DeviceEventType::LineCrossing);
    EXPECT_EQ(got[0].step, 1);
    EXPECT_EQ(got[1].type, DeviceEventType::AreaCrossing);
    EXPECT_EQ(got[1].item, "Area2");
    EXPECT_EQ(got[1].step, 4);
}

TEST(SamsungDeviceEventHandler, TopicTable)
{
    struct Case {
        const char *topic;
        const char *state; // null: no state item
        int type;          // 0: no event
        int step;
        int duration;
    };
    // Two patterns show here. Tampering gives one event with step 5 for "true" and nothing
    // otherwise, while motion and audio give step 1 for "true" and step 4 for other values; for
    // motion a missing state counts as such too. Spelling matters: "True" is not "true", and a
    // lower-case topic matches nothing.
    const Case cases[] = {
        {"tns1:VideoSource/tnssamsung:TamperingDetection", "true", DeviceEventType::VideoTampering, 5, 0},
        {"tns1:VideoSource/tnssamsung:TamperingDetection", "false", 0, 0, 0},
        {"tns1:VideoSource/tnssamsung:TamperingDetection", "True", 0, 0, 0},
        {"tns1:VideoSource/tnssamsung:ShockDetection", "true", DeviceEventType::ShockDetection, 5, 0},
        {"tns1:VideoSource/tnssamsung:FaceDetection", "true", DeviceEventType::FaceDetection, 5, 0},
        {"tns1:VideoSource/ImageTooBlurry/ImagingService", "true", DeviceEventType::DefocusDetection, 5, 0},
        {"tns1:VideoSource/tnssamsung:DefocusDetection", "true", DeviceEventType::DefocusDetection, 5, 0},
        {"tns1:VideoSource/MotionAlarm", "true", DeviceEventType::MotionDetection, 1, 10000},
        {"tns1:VideoSource/MotionAlarm", "false", DeviceEventType::MotionDetection, 4, 10000},
        {"tns1:VideoSource/MotionAlarm", "True", DeviceEventType::MotionDetection, 4, 10000},
        {"tns1:VideoSource/MotionAlarm", nullptr, DeviceEventType::MotionDetection, 4, 10000},
        {"tns1:VideoAnalytics/tnssamsung:MotionDetection", "true", DeviceEventType::MotionDetection, 1, 10000},
        {"tns1:AudioSource/tnssamsung:AudioDetection", "true", DeviceEventType::AudioDetection, 1, 0},
        {"tns1:AudioSource/tnssamsung:AudioDetection", "false", DeviceEventType::AudioDetection, 4, 0},
        {"tns1:videosource/motionalarm", "true", 0, 0, 0},
        {"tns1:VideoSource/ImageTooBright/ImagingService", "true", 0, 0, 0},
        {"tns1:Device/tns1:Trigger/tnssamsung:DigitalInput", "true", 0, 0, 0},
        {"tns1:Device/tns1:Trigger/tns1:Relay", "true", 0, 0, 0},
        {"tns1:VideoSource/tnssamsung:DigitalAutoTracking", "true", 0, 0, 0},
        {"ns:PeopleCounting/PeopleCountSummary", "true", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " " + (c.state ? c.state : "(none)"));
        std::vector<std::pair<std::string, std::string>> data;
        // A null state adds no item at all, so the handler sees a notification with empty Data.
        if (c.state)
            data.push_back({"State", c.state});
        int result = 0;
        const auto got = events(document(notification(c.topic, {}, data)), &result);
        // Topics that lead to no event still count as processed, so the result is 1 for these rows
        // too.
        EXPECT_EQ(result, 1);
        if (c.type == 0) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, c.type);
        EXPECT_EQ(got[0].step, c.step);
        EXPECT_EQ(got[0].duration, c.duration);
        EXPECT_EQ(got[0].provider, 111);
        EXPECT_EQ(got[0].item, "");
    }
}

TEST(SamsungDeviceEventHandler, VideoAnalyticsRuleAndStateSpelling)
{
    const char *va = "tns1:VideoAnalytics/tnssamsung:VideoAnalytics";
    struct Case {
        std::vector<std::pair<std::string, std::string>> source;
        std::vector<std::pair<std::string, std::string>> data;
        int type;
        const char *item;
        int step;
    };
    const Case cases[] = {
        {{{"Line", "1"}, {"Area", "3"}}, {{"State", "true"}}, DeviceEventType::LineCrossing, "Line1", 1},
        {{{"Line", "0"}, {"Area", "2"}},
         {{"Action", "Intrusion"}, {"State", "true"}},
         DeviceEventType::Intrusion,
         "Area2",
         1},
        {{{"Area", "2"}}, {{"Action", "Entering"}, {"State", "true"}}, DeviceEventType::AreaCrossing, "Area2", 1},
        {{{"Area", "2"}}, {{"Action", "intrusion"}}, DeviceEventType::AreaCrossing, "Area2", 4},
        {{{"Line", "0"}, {"Area", "0"}}, {{"State", "true"}}, 0, "", 0},
        {{}, {{"State", "true"}}, 0, "", 0},
        // "state" replaces "State".
        {{{"Line", "2"}}, {{"State", "true"}, {"state", "false"}}, DeviceEventType::LineCrossing, "Line2", 4},
        {{{"Line", "2"}}, {{"state", "true"}}, DeviceEventType::LineCrossing, "Line2", 1},
    };
    for (const Case &c : cases) {
        const auto got = events(document(notification(va, c.source, c.data)));
        if (c.type == 0) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, c.type);
        EXPECT_EQ(got[0].item, c.item);
        EXPECT_EQ(got[0].step, c.step);
        EXPECT_EQ(got[0].duration, 10000);
    }
}

TEST(SamsungDeviceEventHandler, BrokenXmlKeepsEarlierEventsAndFails)
{
    TvTest::LogCapture log;
    SamsungProtocol protocol(nullptr);
    std::unique_ptr<IDeviceEventStreamHandler> handler(protocol.createEventStreamHandler(nullptr));
    EXPECT_EQ(handler->context(), nullptr);
    const std::string good = notification("tns1:VideoSource/MotionAlarm", {}, {{"State", "true"}});
    // The good notification is followed by a cut tag, so the call returns 0, yet the event made
    // before the error stays queued.
    EXPECT_EQ(handler->processEventStream(TkCore::String(("<tt:Event>" + good + "<wsnt:Noti<<").c_str()),
                                          TkCore::String("XML")),
              0);
    // A fresh parser per text: the next text is read whole.
    EXPECT_EQ(handler->processEventStream(TkCore::String(document(good + good).c_str()), TkCore::String("XML")), 1);
    DeviceEventList taken;
    handler->takeEvents(taken);
    // Events pile up over calls until they are taken: one from the broken text and two from the
    // whole one.
    EXPECT_EQ(taken.size(), 3u);
    for (DeviceEvent *event : taken)
        delete event;
}
