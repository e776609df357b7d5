// Documents of the server's event stream turned into device events.

#include "devices/server/Server.h"
#include "devices/server/ServerEventHandler.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A step of 0 stands for an event without a step element and -1 for a step that could not be read.
// The seconds and microseconds count only when timed is set. An empty text matches both a null and
// an empty value.
struct Expected {
    const char *type;
    int step;
    bool timed;
    int64_t seconds;
    int64_t micros;
    const char *channel;
    const char *dataType;
    const char *data;
};

// The result and the events are separate expectations: a document that breaks off returns false
// and still leaves the events completed before the break.
struct EventCase {
    const char *name;
    std::string document;
    const char *kind;
    bool result;
    std::vector<Expected> events;
};

// Null and empty both become "", so these rows cannot tell an element that was absent from one
// that was empty.
std::string eventText(const TkCore::String &s)
{
    return s.isNull() ? std::string() : std::string(s.c_str());
}

} // namespace

// Each document is parsed by a handler of its own, and the collected events are then compared
// field by field. The time "1600000000,250000" splits at the comma into seconds and microseconds,
// and without a comma the microseconds are 0.
TEST(ServerEventStream, DocumentsBecomeEvents)
{
    // Element names match in any letter case, but the text of a type must match exactly, so
    // "MotionDetection" produces no event and is not an error either. Elements count only in their
    // place: a type outside an event, or data outside an overview, is passed over. In the repeated
    // time row the later, empty element clears the time read before it.
    const EventCase cases[] = {
        {"TwoEventsInOrder",
         "<events><event><type>motiondetection</type><step>1</step><time>1600000000,250000</time>"
         "<stream_id>4</stream_id></event><event><type>linecrossing</type><step>5</step><time>1600000000</time>"
         "</event></events>",
         "XML",
         true,
         {{"motiondetection", 1, true, 1600000000, 250000, "4", "", ""},
          {"linecrossing", 5, true, 1600000000, 0, "", "", ""}}},
        {"ElementNamesIgnoreCaseTypeNamesDoNot",
         "<r><EVENT><Type>motiondetection</Type></EVENT><event><type>MotionDetection</type></event></r>",
         "XML",
         true,
         {{"motiondetection", 0, false, 0, 0, "", "", ""}}},
        {"BadStepIsMinusOne",
         "<event><type>intrusion</type><step>x</step></event>",
         "XML",
         true,
         {{"intrusion", -1, false, 0, 0, "", "", ""}}},
        {"Overview",
         "<event><type>licenseplate</type><overview><datatype>plate</datatype><data>AB-123</data></overview></event>",
         "XML",
         true,
         {{"licenseplate", 0, false, 0, 0, "", "plate", "AB-123"}}},
        {"DataOutsideOverviewIgnored",
         "<event><type>licenseplate</type><data>x</data><datatype>y</datatype></event>",
         "XML",
         true,
         {{"licenseplate", 0, false, 0, 0, "", "", ""}}},
        {"TypeOutsideEventIgnored", "<r><type>motiondetection</type></r>", "XML", true, {}},
        {"LowerCaseKindRefused", "<event><type>motiondetection</type></event>", "xml", false, {}},
        {"EmptyDocument", "", "XML", true, {}},
        {"MalformedAfterOneEventKeepsIt",
         "<r><event><type>motiondetection</type></event><event><type>x</ty",
         "XML",
         false,
         {{"motiondetection", 0, false, 0, 0, "", "", ""}}},
        // An empty time element gives no time rather than an unset read.
        {"EmptyTimeIsNull",
         "<event><type>motiondetection</type><time>1,2</time><time/></event>",
         "XML",
         true,
         {{"motiondetection", 0, false, 0, 0, "", "", ""}}},
        // Each event starts with empty overview texts.
        {"OverviewDoesNotCarryToTheNextEvent",
         "<r><event><type>licenseplate</type><overview><datatype>plate</datatype><data>AB</data></overview></event>"
         "<event><type>motiondetection</type></event></r>",
         "XML",
         true,
         {{"licenseplate", 0, false, 0, 0, "", "plate", "AB"}, {"motiondetection", 0, false, 0, 0, "", "", ""}}},
    };
    for (const EventCase &row : cases) {
        SCOPED_TRACE(row.name);
        TvTest::LogCapture log;
        // Parsing needs no context, so null is enough here. A new handler for each row also means
        // that no event is left over from the row before.
        TkDevice::ServerDeviceEventHandler handler(nullptr);
        // The return value is a number in which anything but 0 means success, hence the comparison
        // before it is matched with the row's bool. Success does not imply events: the empty
        // document succeeds with none.
        EXPECT_EQ(handler.processEventStream(TkCore::String(row.document.c_str(), TkCore::String::EncodingUtf8),
                                             row.kind) != 0,
                  row.result);
        TkDevice::DeviceEventList events;
        handler.takeEvents(events);
        // Stops the test on a different count, because the loop indexes both lists by the row's
        // size.
        ASSERT_EQ(events.size(), row.events.size());
        for (size_t i = 0; i < row.events.size(); ++i) {
            const TkDevice::DeviceEvent &event = *events.at(int(i));
            const Expected &e = row.events[i];
            // The expected name goes through fromName, so the types themselves are compared and
            // not their spelling.
            EXPECT_EQ(event.type(), TkDevice::DeviceEventType::fromName(e.type)) << i;
            EXPECT_EQ(event.step(), e.step) << i;
            EXPECT_EQ(!event.time().isNull(), e.timed) << i;
            if (e.timed) {
                EXPECT_EQ(event.time().seconds(), e.seconds) << i;
                EXPECT_EQ(event.time().microseconds(), e.micros) << i;
            }
            EXPECT_EQ(eventText(event.channelId()), e.channel) << i;
            EXPECT_EQ(eventText(event.overviewDataType()), e.dataType) << i;
            EXPECT_EQ(eventText(event.overviewData()), e.data) << i;
            EXPECT_EQ(event.provider(), 0) << i;
        }
        // Events taken from the handler belong to the taker, so they have to be deleted here; the
        // handler frees only those still waiting in it.
        events.deleteAll();
    }
}

TEST(ServerEventStream, ProtocolHandsOutAHandlerOnTheContext)
{
    TkDevice::Server server;
    // The handler keeps the address of this context, as the check below shows, so the context is
    // declared first and is destroyed after the handler.
    TkDevice::DeviceContext context;
    context.setType("event");
    std::unique_ptr<TkDevice::IDeviceEventStreamHandler> handler(server.createEventStreamHandler(&context));
    ASSERT_NE(dynamic_cast<TkDevice::ServerDeviceEventHandler *>(handler.get()), nullptr);
    EXPECT_EQ(handler->context(), &context);
    // A string literal without a surrounding root is enough: a single event element may itself be
    // the document.
    EXPECT_NE(handler->processEventStream("<event><type>motiondetection</type></event>", "XML"), 0);
    EXPECT_EQ(handler->events()->size(), 1u) << "events wait until taken; the destructor frees them";
}
