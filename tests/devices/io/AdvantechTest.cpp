// The ADAM module against a fake of its REST interface (Basic authentication,
// the two XML documents, form POSTs that switch the values it serves), its
// two XML handlers as tables, and its event stream polled through the HTTP
// access module.
#include "IoTestSupport.h"

#include "devices/io/AdvantechIONetworkModule.h"
#include "support/LogCapture.h"
#include "support/TestSecrets.h"
#include "support/TestText.h"
#include "toolkit/system/XmlReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using TkDevice::AdvantechDeviceEventHandler;
using TkDevice::AdvantechIONetworkModule;
using TkDevice::AdvantechIOPortChannelsHandler;
using TkDevice::DeviceContext;
using TvTest::str;
using TvTest::Secrets::DevicePassword;

// Sections without flags, used for the first load of a device and for the direct call of
// loadPropertiesFromDevice().
const TkDevice::DevicePropertiesLoadOptions kAdamSections(TkDevice::DeviceProperties::AllSections, 0);
// Used where the same device has already tried a load, so that the second call really goes to the
// module again.
const TkDevice::DevicePropertiesLoadOptions kAdamReload(TkDevice::DeviceProperties::AllSections,
                                                        TkDevice::DevicePropertiesLoadOptions::FlagReload);

// The type matters as much as the id: a context that has the channel id but not the type "ioport"
// is refused by the switching calls, as the test of the posted forms shows.
DeviceContext adamIoContext(const char *channelId)
{
    DeviceContext context;
    context.setType("ioport");
    context.setChannelId(channelId);
    return context;
}

// Holds one fake module and the device that talks to it, both new for each test. startModule() has
// to come first in a test, because until then the device has neither the port nor the credentials
// of the fake.
class AdamTest : public IoTest::InstalledConnectorTest
{
protected:
    // Starts the fake and then points the device at it; false means that the fake did not start
    // and the device was left untouched. The options are added after the common arguments. With
    // allowBasic false the test has to grant the policy allowance itself before a request can
    // succeed.
    bool startModule(const std::vector<std::string> &options = {}, bool allowBasic = true)
    {
        // The same user and password are set on the device below; the two sides must match or the
        // fake will not accept the requests.
        std::vector<std::string> all = {"--kind", "adam", "--user", "operator", "--password", DevicePassword};
        all.insert(all.end(), options.begin(), options.end());
        if (!peer.start("io_module_peer.py", all))
            return false;
        device.setAccessPort(peer.port);
        device.setAccessUsername("operator");
        device.setAccessPassword(DevicePassword);
        // The allowance is given for one host and port and is held by a shared instance, not by
        // the device. A second fake on another port therefore needs its own call.
        if (allowBasic)
            TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port, true);
        return true;
    }
    // Request lines the fake printed, without the 401 rounds of the client.
    std::vector<std::string> requests()
    {
        std::vector<std::string> out;
        // An empty line ends the loop, so a call drains what the fake has printed so far and the
        // next call returns later requests alone.
        for (std::string line = peer.nextRequest(500); !line.empty(); line = peer.nextRequest(500))
            out.push_back(line);
        return out;
    }

    // Declared before the device and so destroyed after it: the fake is still there while the
    // device is torn down.
    IoTest::ModulePeer peer;
    AdvantechIONetworkModule device;
};

// Channels are declared with outputs first (DO0 to DO3, then DI0 to DI3), but the event groups
// come the other way round, inputs first. Code that relies on an index must not mix up the two
// orders.
TEST_F(AdamTest, LoadDeclaresOutputsThenInputsAndTheirEventGroups)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(device.loadProperties(kAdamSections, false));
    const TkDevice::DeviceProperties p = device.properties();
    EXPECT_EQ(str(p.value("device.global.product.brand")), "Advantech");
    EXPECT_EQ(str(p.value("device.global.product.model")), "ADAM-6050");
    EXPECT_EQ(str(p.value("device.global.webinterface.port")), std::to_string(peer.port));
    EXPECT_EQ(str(p.value("device.channels.count")), "8");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Indexes 0 to 3 are outputs and 4 to 7 inputs, with the number starting again at 0. For i
        // = 5 the id is "DI" plus 5 % 4, so DI1 is expected at index 5.
        const bool output = i < 4;
        const std::string id = std::string(output ? "DO" : "DI") + std::to_string(i % 4);
        const std::string at = "[" + std::to_string(i) + "]";
        EXPECT_EQ(str(p.value(("device.channels" + at + ".id").c_str())), id);
        EXPECT_EQ(str(p.value(("device.ioport.channels" + at + ".type").c_str())), output ? "output" : "input");
        EXPECT_EQ(str(p.value(("device.ioport.channels" + at + ".deactivate").c_str())), output ? "true" : "false");
        // Tests whether the key is there and not what it holds: for an input it must be absent
        // altogether.
        EXPECT_EQ(p.contains(("device.ioport.channels" + at + ".activate.duration").c_str()), output);
    }
    const char *groupIds[] = {"ADAM6000InputRestAPI", "ADAM6000OutputRestAPI"};
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        const std::string prefix = "device.events.groups[" + std::to_string(g) + "].";
        EXPECT_EQ(str(p.value((prefix + "id").c_str())), groupIds[g]);
        EXPECT_EQ(str(p.value((prefix + "provider").c_str())), "advantech");
        EXPECT_EQ(str(p.value((prefix + "access.protocol").c_str())), "http");
        EXPECT_EQ(str(p.value((prefix + "access.port").c_str())), std::to_string(peer.port));
        // The event stream URL test expects this same interval in the context once streamUrl() has
        // been called for the group.
        EXPECT_EQ(str(p.value((prefix + "access.loop_interval_ms").c_str())), "250");
        EXPECT_EQ(str(p.value((prefix + "channels.count").c_str())), "4");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(str(p.value((prefix + "channels[" + std::to_string(i) + "].id").c_str())),
                      std::string(g == 0 ? "DI" : "DO") + std::to_string(i));
    }
    EXPECT_EQ(str(p.value("device.events.groups.count")), "2");
    EXPECT_EQ(str(p.value("device.events[1].type")), "digitalinputdeactivating");
}

// Runs the same load and the same switch before and after the allowance, so the policy is the one
// thing that differs between failure and success.
TEST_F(AdamTest, BasicOverPlainHttpNeedsThePolicyAllowance)
{
    ASSERT_TRUE(startModule({}, false));
    // Has to exist before the first refused call, or the count of messages below would come out
    // too low.
    TvTest::LogCapture log;
    EXPECT_FALSE(device.loadProperties(kAdamSections, false));
    const DeviceContext output = adamIoContext("DO1");
    EXPECT_FALSE(device.activateIOOutput(&output, 0));
    // One message from the load and one from the switch: both ways to the module must pass through
    // the policy check.
    EXPECT_EQ(
        log.count("Basic authentication over plain HTTP is not allowed for 127.0.0.1:" + std::to_string(peer.port)), 2);
    // The refusal is logged while credentials are set, so the log must be checked for the password
    // too.
    EXPECT_FALSE(log.contains(DevicePassword));

    // Takes effect for a device that was already refused; it does not have to be set up again.
    TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port, true);
    EXPECT_TRUE(device.loadProperties(kAdamReload, false));
    EXPECT_TRUE(device.activateIOOutput(&output, 0));
}

TEST_F(AdamTest, SwitchingPostsTheFormToTheDocumentOfThePort)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(device.loadProperties(kAdamSections, false));
    // Throws away the requests made by the load, which would otherwise stand in front of the
    // expected POST lines.
    requests();
    const DeviceContext output = adamIoContext("DO2");
    EXPECT_TRUE(device.activateIOOutput(&output, 0));
    EXPECT_TRUE(device.deactivateIOOutput(&output, 0));
    // The id picks the document: DO2 goes to the output path and DI1 to the input path. An input
    // is posted like an output and is not turned down.
    const DeviceContext input = adamIoContext("DI1");
    EXPECT_TRUE(device.deactivateIOOutput(&input, 0));
    EXPECT_EQ(requests(),
              (std::vector<std::string>{"POST /digitaloutput/all/value DO2=1", "POST /digitaloutput/all/value DO2=0",
                                        "POST /digitalinput/all/value DI1=0"}));
    // Carries a valid channel id but no type, so the refusal can be put down to the missing type
    // alone.
    DeviceContext notIo;
    notIo.setChannelId("DO2");
    EXPECT_FALSE(device.activateIOOutput(&notIo, 0));
    EXPECT_FALSE(device.activateIOOutput(nullptr, 0));
    // Returning false is not enough: a refused call must not have sent anything to the module
    // either.
    EXPECT_TRUE(requests().empty());
}

// Checks the effect of a switch by reading the output document back from the fake, not by trusting
// the result of the call.
TEST_F(AdamTest, SwitchedValueIsWhatTheModuleServesNext)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(device.loadProperties(kAdamSections, false));
    const DeviceContext output = adamIoContext("DO3");
    ASSERT_TRUE(device.activateIOOutput(&output, 0));
    // The device supplies its own address and just the path is replaced, so the request reaches
    // the same fake that was switched.
    TkCore::Url document = device.url(nullptr);
    document.setPath(TkDevice::Advantech::OutputPath);
    TkCore::HttpRequest request;
    request.setAuthMethod(TkCore::HttpRequest::AuthBasic);
    request.setUrl(document);
    char *body = nullptr;
    // The body is looked at after a reply with status 200 and not otherwise, hence the ASSERT.
    ASSERT_TRUE(device.executeRequestTextExpect(&request, &body, 200));
    EXPECT_NE(TvTest::takeText(body).find("<DO><ID>3</ID><VALUE>1</VALUE></DO>"), std::string::npos);
}

// A load that fails halfway must not replace the properties of an earlier one. The second fake is
// started with two outputs, so its channels could not be mistaken for the eight loaded from the
// first.
TEST_F(AdamTest, BrokenInputDocumentFailsAndKeepsEarlierProperties)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(device.loadProperties(kAdamSections, false));
    IoTest::ModulePeer broken;
    ASSERT_TRUE(broken.start("io_module_peer.py", {"--kind", "adam", "--user", "operator", "--password", DevicePassword,
                                                   "--broken-input", "--outputs", "2"}));
    // Without this the load would fail at the policy check and never get to the broken document.
    TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", broken.port, true);
    // The same device now talks to the second fake; its user and password still fit, since both
    // fakes were started with the same ones.
    device.setAccessPort(broken.port);
    TvTest::LogCapture log;
    EXPECT_FALSE(device.loadProperties(kAdamReload, false));
    // Shows that the load failed in the XML parser and not on the connection or the login.
    EXPECT_TRUE(log.contains("[XmlParser::DefaultHandler] Fatal error"));
    EXPECT_EQ(str(device.properties().value("device.channels.count")), "8");

    // The direct call writes into the tree it is given even when it fails: the brand is already
    // there, the event groups are not. A caller must therefore check the result before using the
    // tree.
    TkDevice::DeviceProperties partial;
    EXPECT_FALSE(device.loadPropertiesFromDevice(&partial, kAdamSections));
    EXPECT_EQ(str(partial.value("device.global.product.brand")), "Advantech");
    EXPECT_FALSE(partial.contains("device.events.groups.count"));
}

// The path follows the chosen port, DO0 to the output document and DI2 to the input document, and
// the polling settings arrive in the context together with the URL.
TEST_F(AdamTest, EventStreamUrlPollsTheDocumentOfThePort)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(device.loadProperties(kAdamSections, false));
    DeviceContext events;
    events.setType("event");
    events.setIncludeEvents(true);
    events.setEventGroupId("ADAM6000OutputRestAPI");
    events.setChannelId("DO0");
    // Does more than return the URL: the loop flag and the interval read from the context below
    // are expected to be set once this call is done.
    const TkCore::StreamUrl url = device.streamUrl(&events);
    // Printed without user info, which is checked separately on the next line.
    EXPECT_EQ(str(url.toString(TkCore::Url::WithoutUserInfo)),
              "http://127.0.0.1:" + std::to_string(peer.port) + "/digitaloutput/all/value");
    EXPECT_EQ(str(url.userName()), "operator");
    EXPECT_FALSE(url.hasQueryItem("key"));
    EXPECT_EQ(events.accessLoop(), 1);
    EXPECT_EQ(events.accessLoopIntervalMs(), 250);

    // Channel and group are changed together on the same context, so the path must come from the
    // current values and not from the earlier call.
    events.setChannelId("DI2");
    events.setEventGroupId("ADAM6000InputRestAPI");
    EXPECT_EQ(str(device.streamUrl(&events).path()), "/digitalinput/all/value");
    // A context that was not set up for events must give an empty URL, not the address of a
    // document.
    DeviceContext video;
    EXPECT_TRUE(device.streamUrl(&video).toString().isEmpty());
}

// Goes the whole way: the device gives the URL and the event handler, the access module polls the
// URL, and the feeder passes what it receives to the handler, from which the events are taken at
// the end.
TEST_F(AdamTest, EveryPollThroughTheHttpAccessGivesOneEventPerListedChannel)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(device.loadProperties(kAdamSections, false));
    DeviceContext context;
    context.setType("event");
    context.setIncludeEvents(true);
    context.setEventGroupId("ADAM6000InputRestAPI");
    // Two of the four inputs are listed, so an event for DI2 or DI3 would upset the count below.
    context.addChannelId("DI0");
    context.addChannelId("DI1");
    // Must come before the interval is read from the context further down, because this call is
    // what puts it there.
    const TkCore::StreamUrl url = device.streamUrl(&context);
    std::unique_ptr<TkDevice::IDeviceEventStreamHandler> events(device.createEventStreamHandler(&context));
    std::unique_ptr<IAccessModuleContext> access(ModulesController::instance()->createAccessContext(url, 0));
    ASSERT_TRUE(access);
    access->setLoopIntervalMs(context.accessLoopIntervalMs());
    IoTest::EventFeedingHandler feeder(events.get(), "XML");
    // Polling repeats until it is told to stop. Three answers with two listed channels make the
    // six events expected below.
    feeder.stop = [](const IoTest::EventFeedingHandler &h) { return h.answers.size() >= 3; };
    access->setHandler(&feeder);
    access->start(url, nullptr);

    TkDevice::DeviceEventList list;
    events->takeEvents(list);
    // The fake's inputs stay DI0 off, DI1 on: repeated on every poll.
    ASSERT_EQ(list.size(), 6u);
    // Events are in poll order, DI0 before DI1 within a poll, so even indexes are DI0 and odd ones
    // DI1.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool first = i % 2 == 0;
        EXPECT_EQ(str(list.at(i)->channelId()), first ? "DI0" : "DI1");
        EXPECT_EQ(list.at(i)->type(), first ? TkDevice::DeviceEventType::DigitalInputDeactivating
                                            : TkDevice::DeviceEventType::DigitalInputActivating);
        EXPECT_EQ(list.at(i)->provider(), 131);
        EXPECT_EQ(list.at(i)->step(), 1);
    }
    // The events were taken over from the handler, so deleting them is up to this test.
    list.deleteAll();
}

// Feeds documents straight to the handler, without a module. Spaces around an ID are dropped (" 2
// " gives DI2), an ID outside a DI or DO element is not used (leaving a bare "DI"), and element
// names must match in case, so "do" declares nothing.
TEST(AdamChannels, HandlerDeclaresChannelsAfterThoseAlreadyThere)
{
    struct Case {
        const char *what;
        const char *document;
        // A model that is already set is kept; with nullptr the name of the root element is taken,
        // in the case it is written in.
        const char *presetModel;
        // Number of channels declared before the parse; the new ones must go after them.
        int presetCount;
        std::vector<std::string> ids;
        const char *model;
    } cases[] = {
        {"outputs",
         "<ADAM-6060><DO><ID>0</ID><VALUE>1</VALUE></DO><DO><ID>1</ID></DO></ADAM-6060>",
         nullptr,
         0,
         {"DO0", "DO1"},
         "ADAM-6060"},
        {"model kept", "<adam-6017><DI><ID> 2 </ID></DI></adam-6017>", "ADAM-6050", 3, {"DI2"}, "ADAM-6050"},
        {"lower-case root taken", "<adam-6017><DI><ID>2</ID></DI></adam-6017>", nullptr, 0, {"DI2"}, "adam-6017"},
        {"ID outside", "<ADAM-6050><ID>7</ID><DI><VALUE>0</VALUE></DI></ADAM-6050>", nullptr, 0, {"DI"}, "ADAM-6050"},
        {"other names", "<Root><DX><ID>1</ID></DX><do><ID>1</ID></do></Root>", nullptr, 0, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TkDevice::DeviceProperties properties;
        // Both presets have to be in the tree before the document is parsed, since the handler
        // builds on what it finds there.
        if (c.presetModel)
            properties.setString("device.global.product.model", c.presetModel);
        if (c.presetCount)
            properties.setInt("device.channels.count", c.presetCount);
        AdvantechIOPortChannelsHandler handler(&properties);
        // Kept in a named variable so that the text outlives the parse that reads it.
        const TkCore::String text(c.document);
        TkCore::XmlInputSource source(text);
        TkCore::XmlReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        EXPECT_TRUE(reader.parse(&source));
        std::vector<std::string> ids;
        for (const TkCore::String &id : handler.ids())
            ids.push_back(str(id));
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(str(properties.value("device.global.product.model", "")), c.model);
        // The row without channels has no first id to compare.
        if (!c.ids.empty()) {
            // The default of -1 tells a missing count from a written one. With a preset of 3 and
            // one new channel the count must be 4, and the new id must stand at index 3.
            EXPECT_EQ(properties.getInt("device.channels.count", -1), c.presetCount + int(c.ids.size()));
            EXPECT_EQ(str(properties.value(TkCore::String::format("device.channels[%d].id", c.presetCount))), c.ids[0]);
        }
    }
}

// Caught: a document listing thousands of channels declared every one of them.
TEST(AdamChannels, ChannelsBeyondTheCapAreIgnoredWithOneWarning)
{
    std::string document = "<ADAM-6050>";
    // The number has to be above the room left under the cap, or no channel would be ignored and
    // no warning logged.
    for (int i = 0; i < 300; ++i)
        document += "<DI><ID>" + std::to_string(i) + "</ID></DI>";
    document += "</ADAM-6050>";
    TkDevice::DeviceProperties properties;
    // Channels already declared use up part of the cap, which is why the handler may add
    // MaxChannels - 10 and not MaxChannels.
    properties.setInt("device.channels.count", 10);
    TvTest::LogCapture log;
    AdvantechIOPortChannelsHandler handler(&properties);
    const TkCore::String text(document.c_str());
    TkCore::XmlInputSource source(text);
    TkCore::XmlReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    EXPECT_TRUE(reader.parse(&source));
    EXPECT_EQ(properties.getInt("device.channels.count", -1), TkDevice::Advantech::MaxChannels);
    EXPECT_EQ(int(handler.ids().size()), TkDevice::Advantech::MaxChannels - 10);
    // Many channels are dropped but the message appears once, so a long document cannot flood the
    // log.
    EXPECT_EQ(log.count("channels: the rest are ignored"), 1);
}

TEST(AdamEvents, EachListedChannelWithANumericValueGivesAnEvent)
{
    struct Case {
        const char *what;
        const char *document;
        std::vector<std::pair<std::string, bool>> events; // channel, activation
        // False for the document that breaks off. The DI element completed before the break must
        // still give its event.
        bool parsed;
    } cases[] = {
        {"values",
         "<ADAM-6050><DI><ID>0</ID><VALUE>1</VALUE></DI><DI><ID>1</ID><VALUE>0</VALUE></DI></ADAM-6050>",
         {{"DI0", true}, {"DI1", false}},
         true},
        {"01 is on", "<ADAM-6050><DI><ID>0</ID><VALUE>01</VALUE></DI></ADAM-6050>", {{"DI0", true}}, true},
        {"x is nothing", "<ADAM-6050><DI><ID>0</ID><VALUE>x</VALUE></DI></ADAM-6050>", {}, true},
        {"no value", "<ADAM-6050><DI><ID>1</ID></DI></ADAM-6050>", {}, true},
        {"outputs too", "<ADAM-6050><DO><ID>0</ID><VALUE>1</VALUE></DO></ADAM-6050>", {{"DO0", true}}, true},
        {"unlisted", "<ADAM-6050><DI><ID>3</ID><VALUE>1</VALUE></DI></ADAM-6050>", {}, true},
        {"cut short", "<ADAM-6050><DI><ID>0</ID><VALUE>1</VALUE></DI><DI><ID>1", {{"DI0", true}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // DI3 is left out on purpose: the "unlisted" row uses it to show that a channel nobody
        // asked for gives no event.
        TkDevice::DeviceChannelIdList ids;
        for (const char *id : {"DI0", "DI1", "DO0"})
            ids.append(id);
        AdvantechDeviceEventHandler handler(ids);
        // The result tells whether the document was parsed, not whether it held events: a document
        // without a usable value still gives 1.
        EXPECT_EQ(handler.processEventStream(TkCore::String(c.document), TkCore::String("XML")), c.parsed ? 1 : 0);
        TkDevice::DeviceEventList events;
        handler.takeEvents(events);
        // The loop below indexes both lists, so they must have the same length before it starts.
        ASSERT_EQ(events.size(), c.events.size());
        for (int i = 0; i < static_cast<int>(events.size()); ++i) {
            EXPECT_EQ(str(events.at(i)->channelId()), c.events[i].first);
            // Outputs report the digital input types as well: DO0 with value 1 is expected as
            // DigitalInputActivating. The channel id is what tells the two apart.
            EXPECT_EQ(events.at(i)->type(), c.events[i].second ? TkDevice::DeviceEventType::DigitalInputActivating
                                                               : TkDevice::DeviceEventType::DigitalInputDeactivating);
        }
        events.deleteAll();
    }
}

// Caught: without a target list the parser's events were left to no one.
TEST(AdamEvents, ParserWithoutATargetListDeletesItsEvents)
{
    // The channel in the document has to be listed here; otherwise no event would be made and
    // there would be nothing to delete.
    TkDevice::DeviceChannelIdList ids;
    ids.append("DI0");
    TkDevice::AdvantechDeviceEventParserHandler parser(ids);
    const TkCore::String text("<A><DI><ID>0</ID><VALUE>1</VALUE></DI></A>");
    TkCore::XmlInputSource source(text);
    TkCore::XmlReader reader;
    reader.setContentHandler(&parser);
    reader.setErrorHandler(&parser);
    // The sanitizer build reports the event if it leaks.
    EXPECT_TRUE(reader.parse(&source));
    // Parsing must not have given the parser a list of its own.
    EXPECT_EQ(parser.eventList(), nullptr);
}

} // namespace
