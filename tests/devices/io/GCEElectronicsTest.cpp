// The IPX800 module against a fake of its JSON interface (recognition,
// channels, switching, the API key) and its event stream: the text format as
// a table, the stream URL, and the "ipx800" access module's answers from the
// board fake of the access tests handed to the event handler.
#include "IoTestSupport.h"

#include "devices/io/GCEElectronicsIONetworkModule.h"
#include "support/Certificates.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/TestText.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using TkDevice::DeviceContext;
using TkDevice::GCEElectronicsDeviceEventHandler;
using TkDevice::GCEElectronicsIONetworkModule;
using TvTest::str;
using TvTest::Secrets::Ipx800Key;

const TkDevice::DevicePropertiesLoadOptions kAllSections(TkDevice::DeviceProperties::AllSections, 0);

class Ipx800Test : public IoTest::InstalledConnectorTest
{
protected:
    // Extra options follow the fixed kind, so a test can add a status or a certificate. If the
    // fake does not start, the device and the policy stay untouched and the caller's ASSERT ends
    // the test.
    bool startModule(const std::vector<std::string> &options = {})
    {
        std::vector<std::string> all = {"--kind", "ipx800"};
        all.insert(all.end(), options.begin(), options.end());
        if (!peer.start("io_module_peer.py", all))
            return false;
        device.setAccessPort(peer.port);
        device.setApiKey(Ipx800Key);
        // The key goes in clear: the operator allowed it for this board.
        policy().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), peer.port, true);
        return true;
    }
    static TkNetwork::HttpSecurityPolicy &policy() { return TkNetwork::HttpSecurityPolicy::instance(); }
    // Loaded from the fake, with the request that loading made consumed.
    bool load()
    {
        // The request is taken off the peer's queue whether or not loading worked. Without that,
        // the next nextRequest of a test would return the load's request instead of the switch's.
        const bool loaded = device.loadProperties(kAllSections, false);
        peer.nextRequest();
        return loaded;
    }

    IoTest::ModulePeer peer;
    GCEElectronicsIONetworkModule device;
};

TEST_F(Ipx800Test, LoadDeclaresSixteenPortsAndTheEventGroup)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(device.loadProperties(kAllSections, false));
    // The blank at the end belongs to the expected text. A key is set on the device at this point,
    // so its absence from the request is a real check.
    EXPECT_EQ(peer.nextRequest(), "GET /api/xdevices.json ") << "loading sends no key";
    const TkDevice::DeviceProperties p = device.properties();
    EXPECT_EQ(str(p.value("device.global.product.brand")), "GCE Electronics");
    EXPECT_EQ(str(p.value("device.global.product.model")), "IPX800");
    // The loaded port is the one the device was reached on, not the 80 of the default text.
    EXPECT_EQ(str(p.value("device.global.webinterface.port")), std::to_string(peer.port));
    EXPECT_EQ(str(p.value("device.global.api.key.use")), "true");
    EXPECT_EQ(str(p.value("device.channels.count")), "16");
    EXPECT_EQ(str(p.value("device.channels.available")), "true");
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // The first eight indexes are relays, the other eight inputs: 0 gives R01, 7 gives R08, 8
        // gives D01 and 15 gives D08.
        const bool output = i < 8;
        const std::string id = std::string(output ? "R0" : "D0") + std::to_string(i % 8 + 1);
        const std::string at = "[" + std::to_string(i) + "]";
        EXPECT_EQ(str(p.value(("device.channels" + at + ".id").c_str())), id);
        EXPECT_EQ(str(p.value(("device.channels" + at + ".type").c_str())), "ioport");
        EXPECT_EQ(str(p.value(("device.ioport.channels" + at + ".type").c_str())), output ? "output" : "input");
        EXPECT_EQ(str(p.value(("device.ioport.channels" + at + ".activate").c_str())), output ? "true" : "false");
        // For an input the key must be missing altogether; a value of false would not do.
        EXPECT_EQ(p.contains(("device.ioport.channels" + at + ".durationoverride").c_str()), output);
    }
    // Both event types appear twice, once for the device and once as items of the group. The
    // group's protocol, port and interval are what streamUrl later builds the event address from.
    const std::vector<std::pair<const char *, const char *>> events = {
        {"device.events.available", "true"},
        {"device.events.count", "2"},
        {"device.events[0].type", "digitalinputactivating"},
        {"device.events[1].type", "digitalinputdeactivating"},
        {"device.events.groups.count", "1"},
        {"device.events.groups[0].id", "IPX800V4M2MAPI"},
        {"device.events.groups[0].name", "M2M API V4"},
        {"device.events.groups[0].provider", "gce-electronics"},
        {"device.events.groups[0].channel.type", "ioport"},
        {"device.events.groups[0].source", "eventstream"},
        {"device.events.groups[0].access.protocol", "ipx800"},
        {"device.events.groups[0].access.loop_interval_ms", "250"},
        {"device.events.groups[0].access.port", "9870"},
        {"device.events.groups[0].items.count", "2"},
        {"device.events.groups[0].items[0].type", "digitalinputactivating"},
        {"device.events.groups[0].items[1].type", "digitalinputdeactivating"},
    };
    for (const auto &e : events)
        EXPECT_EQ(str(p.value(e.first)), e.second) << e.first;

    const DeviceContext relay = IoTest::ioContext("R01");
    const DeviceContext input = IoTest::ioContext("D01");
    // Whether a channel can be switched follows from its id here: both contexts are made the same
    // way and differ in nothing else.
    EXPECT_TRUE(device.canActivateIOOutput(&relay));
    EXPECT_FALSE(device.canActivateIOOutput(&input));
    EXPECT_TRUE(device.isIOOutput(&relay));
}

TEST_F(Ipx800Test, RecognisedByTheUpperCaseNameInAnyAnswer)
{
    // Only the text of the body decides. A 401 that names the board in upper case is accepted,
    // while a 200 with the name in lower case is not.
    struct Case {
        int status;
        const char *body;
        bool recognised;
    } cases[] = {
        {200, R"({"product":"IPX800_V4"})", true},
        {401, "IPX800 authentication required", true},
        {200, R"({"product":"ipx800"})", false},
        {404, "not here", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        // Every case starts its own fake, because status and body are fixed when it starts. The
        // fixture's peer and device are not used here.
        IoTest::ModulePeer module;
        ASSERT_TRUE(module.start("io_module_peer.py",
                                 {"--kind", "ipx800", "--status", std::to_string(c.status), "--body", c.body}));
        // No key is set on this device and the test grants no allowance for the port, so
        // recognition has to work without either.
        GCEElectronicsIONetworkModule loaded;
        loaded.setAccessPort(module.port);
        TkDevice::DeviceProperties properties;
        EXPECT_EQ(loaded.loadPropertiesFromDevice(&properties, kAllSections), c.recognised);
        // The return value and the written keys must agree: an answer that is not recognised may
        // not leave channels behind.
        EXPECT_EQ(properties.contains("device.channels.count"), c.recognised);
    }
}

TEST_F(Ipx800Test, NoAnswerGivesFalseAndTheDefaultText)
{
    GCEElectronicsIONetworkModule silent;
    // A port that was just found free and on which this test starts nothing, so no module answers.
    silent.setAccessPort(TvTest::freeTcpPort());
    // False reports that the module was not reached, yet the device still ends up with usable
    // properties, taken from its default text.
    EXPECT_FALSE(silent.loadProperties(kAllSections, false));
    const TkDevice::DeviceProperties p = silent.properties();
    EXPECT_EQ(str(p.value("device.global.product.brand")), "GCE");
    EXPECT_EQ(str(p.value("device.global.webinterface.available")), "true");
    // Port 80 is the default text's own value; the access port set above does not replace it when
    // nothing answers.
    EXPECT_EQ(str(p.value("device.global.webinterface.port")), "80");
    EXPECT_EQ(str(p.value("device.global.api.key.use")), "true");
    EXPECT_FALSE(p.contains("device.channels.count"));
    // The four keys above are the entire content, so nothing half loaded is left among them.
    EXPECT_EQ(p.size(), 4u);
}

TEST_F(Ipx800Test, SwitchingSendsTheCommandOfTheOutputAndTheKey)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(load());
    // Capturing starts after the load, so the log holds the lines of the switching only.
    TvTest::LogCapture log;
    const std::string key = std::string("&key=") + Ipx800Key;
    // The letters of the channel id become the command's suffix in upper case and the digits are
    // passed on as written: "r05" switched off gives ClearR=05 with its zero, "vo2" gives
    // ClearVO=2 without one.
    struct Case {
        const char *channel;
        bool activate;
        const char *query;
    } cases[] = {
        {"R03", true, "SetR=03"},   {"r05", false, "ClearR=05"}, {"vo2", false, "ClearVO=2"},
        {"VO12", true, "SetVO=12"}, {"VI4", true, "SetVI=4"},    {"VA1", false, "ClearVA=1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channel);
        const DeviceContext context = IoTest::ioContext(c.channel);
        EXPECT_TRUE(c.activate ? device.activateIOOutput(&context, 0) : device.deactivateIOOutput(&context, 0));
        // Taking one request per case keeps the queue in step; a switch that sent two would make
        // the following case fail.
        EXPECT_EQ(peer.nextRequest(), std::string("GET /api/xdevices.json?") + c.query + key + " ");
    }
    // The request carries the real key, but the logged URL shows eight asterisks in its place.
    EXPECT_TRUE(log.contains("Execute query: http://127.0.0.1:" + std::to_string(peer.port) +
                             "/api/xdevices.json?SetR=03&key=********"));
}

TEST_F(Ipx800Test, SwitchingWithoutKeyWhenNotUsedOrEmpty)
{
    ASSERT_TRUE(startModule());
    // Loading comes before the policy is cleared, because a device with a key in use is refused
    // over plain HTTP even when it only loads.
    ASSERT_TRUE(load());
    // Nothing goes in clear: no allowance is needed.
    policy().clear();
    const DeviceContext relay = IoTest::ioContext("R01");
    // Two separate reasons to leave the key out: first its use is turned off while a key is still
    // set, then its use is on but the key is empty. Both must give the same bare query.
    device.setProperty("device.global.api.key.use", "false");
    EXPECT_TRUE(device.activateIOOutput(&relay, 0));
    EXPECT_EQ(peer.nextRequest(), "GET /api/xdevices.json?SetR=01 ");
    device.setProperty("device.global.api.key.use", "true");
    device.setApiKey("");
    EXPECT_TRUE(device.activateIOOutput(&relay, 0));
    EXPECT_EQ(peer.nextRequest(), "GET /api/xdevices.json?SetR=01 ");
}

// Caught: a switch put the key in its query over plain HTTP without the
// operator's allowance, and the board's loading asked for nothing. Now neither
// sends anything to an address the key is not allowed in clear for (the
// primary and the loopback one both serve requests); the refusal is noted as a
// key's, not a Basic challenge's, so that the operator is asked in its words.
TEST_F(Ipx800Test, NothingReachesAPlainBoardBeforeItsKeyIsAllowedInClear)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(load());
    const TkCore::String host("127.0.0.1");
    const TkCore::String loopback("localhost");
    const DeviceContext relay = IoTest::ioContext("R01");
    // The loopback address is a second way to the same board, so an allowance for one address says
    // nothing about the other.
    struct Case {
        const char *name;
        bool loopbackAddress;
        bool primaryAllowed;
        bool loopbackAllowed;
    };
    // In the first case there is only the primary address and it is refused. In the second the
    // primary is allowed but the loopback one is not, and that alone must stop everything.
    for (const Case &c : {Case{"primary refused", false, false, false}, Case{"loopback refused", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // This drops the allowance given by startModule, and the second case also expects no
        // refusal on the primary address that the first case had refused.
        policy().clear();
        // An empty name together with port 0 means that the device has no loopback address.
        device.setAccessHostnameLoopback(c.loopbackAddress ? loopback : TkCore::String());
        device.setAccessPortLoopback(c.loopbackAddress ? peer.port : 0);
        policy().setBasicOverPlainHttpAllowed(host, peer.port, c.primaryAllowed);
        policy().setBasicOverPlainHttpAllowed(loopback, peer.port, c.loopbackAllowed);
        TvTest::LogCapture log;
        TkDevice::DeviceProperties properties;
        // Loading sends no key, as its request shows, yet it is refused as well while the key is
        // not allowed.
        EXPECT_FALSE(device.loadPropertiesFromDevice(&properties, kAllSections));
        EXPECT_FALSE(properties.contains("device.channels.count"));
        EXPECT_FALSE(device.activateIOOutput(&relay, 0));
        EXPECT_FALSE(device.deactivateIOOutput(&relay, 0));
        // An empty text means that no request came in. The wait is kept short, since it runs to
        // its end whenever the test passes.
        EXPECT_EQ(peer.nextRequest(500), "") << "nothing reached the board";
        // The refusal is recorded under the address that caused it, so an allowed primary address
        // stays at None even though the call failed.
        EXPECT_EQ(policy().lastRefusal(host, peer.port), c.primaryAllowed ? Refusal::None : Refusal::PasswordInClear);
        EXPECT_EQ(policy().lastRefusal(loopback, peer.port),
                  c.loopbackAddress && !c.loopbackAllowed ? Refusal::PasswordInClear : Refusal::None);
        const std::string refused = c.primaryAllowed ? "localhost" : "127.0.0.1";
        // One line for each refused call: the load, the activation and the deactivation make
        // three.
        EXPECT_EQ(log.count("[Device::GCE Electronics] Sending the API key unencrypted to " + refused + ":" +
                            std::to_string(peer.port) + " is not allowed"),
                  3);
        EXPECT_FALSE(log.contains(Ipx800Key));
    }

    // The same device and board work as soon as the one remaining address is allowed, which shows
    // that the policy alone held the calls back. The exact requests that follow also show that no
    // earlier attempt was queued and sent late.
    device.setAccessHostnameLoopback(TkCore::String());
    device.setAccessPortLoopback(0);
    policy().setBasicOverPlainHttpAllowed(host, peer.port, true);
    TkDevice::DeviceProperties properties;
    EXPECT_TRUE(device.loadPropertiesFromDevice(&properties, kAllSections));
    EXPECT_EQ(peer.nextRequest(), "GET /api/xdevices.json ");
    EXPECT_TRUE(device.activateIOOutput(&relay, 0));
    EXPECT_EQ(peer.nextRequest(), std::string("GET /api/xdevices.json?SetR=01&key=") + Ipx800Key + " ");
}

// Over HTTPS the key is not in clear: a keyed board switches with its key and
// no allowance.
TEST_F(Ipx800Test, ABoardOnHttpsSwitchesWithItsKeyWithoutAllowance)
{
    TvTest::TempDir certificates;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(certificates.path(), "board"));
    // The key given here is the certificate's private key file, not the API key, which startModule
    // sets on the device.
    ASSERT_TRUE(startModule({"--cert", certificates.file("board.pem"), "--key", certificates.file("board.key")}));
    // startModule allowed the key in clear for this port. That allowance has to go, or the test
    // would pass without HTTPS making any difference.
    policy().clear();
    device.setAccessProtocol(IAccessProtocol::Https);
    // A self-signed certificate has no authority to vouch for it, so the board is accepted by its
    // public key. The pin is set after the clear above so that it stays in the policy.
    ASSERT_TRUE(
        policy().setPinnedPublicKey(TkCore::String("127.0.0.1"), peer.port,
                                    TkCore::String(TvTest::publicKeyPin(certificates.file("board.pem")).c_str())));
    // Capturing starts before the load, so the check at the end covers loading as well as
    // switching.
    TvTest::LogCapture log;
    ASSERT_TRUE(load());
    const DeviceContext relay = IoTest::ioContext("R02");
    EXPECT_TRUE(device.activateIOOutput(&relay, 0));
    EXPECT_EQ(peer.nextRequest(), std::string("GET /api/xdevices.json?SetR=02&key=") + Ipx800Key + " ");
    EXPECT_EQ(policy().lastRefusal(TkCore::String("127.0.0.1"), peer.port),
              TkNetwork::HttpSecurityPolicy::Refusal::None);
    EXPECT_FALSE(log.contains("is not allowed"));
}

TEST_F(Ipx800Test, SwitchingIsFalseOnAnyStatusButOk)
{
    // Only the switch requests are answered with 500; loading still succeeds, so the channels are
    // known when the switch fails.
    ASSERT_TRUE(startModule({"--switch-status", "500"}));
    ASSERT_TRUE(load());
    const DeviceContext relay = IoTest::ioContext("R03");
    EXPECT_FALSE(device.activateIOOutput(&relay, 0));
    // The request did go out, so the false above comes from the answer and not from a refusal
    // beforehand. It also empties the queue for the last check.
    EXPECT_FALSE(peer.nextRequest().empty());
    // A context is a video one unless told otherwise. The id of a real relay is not enough to
    // switch it.
    DeviceContext video;
    video.setChannelId("R03");
    EXPECT_FALSE(device.activateIOOutput(&video, 0));
    EXPECT_FALSE(device.activateIOOutput(nullptr, 0));
    EXPECT_EQ(peer.nextRequest(500), "") << "no request without an IO port context";
}

// Caught: an input or an empty id sent the key alone and reported the switch done.
TEST_F(Ipx800Test, SwitchingAChannelThatIsNoOutputSendsNothing)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(load());
    TvTest::LogCapture log;
    // D01 is an input that the load declared, and the empty id names no channel at all; both must
    // be turned down before anything is sent.
    for (const char *channel : {"D01", ""}) {
        SCOPED_TRACE(channel);
        const DeviceContext context = IoTest::ioContext(channel);
        EXPECT_FALSE(device.activateIOOutput(&context, 0));
        EXPECT_FALSE(device.deactivateIOOutput(&context, 0));
    }
    EXPECT_EQ(peer.nextRequest(500), "");
    // Two channels, each switched on and off, give four lines.
    EXPECT_EQ(log.count("is not an output that can be switched"), 4);
}

TEST(Ipx800Events, TextFieldsGiveEventsOfListedChannelsOnly)
{
    // Fields are split at "&" and need one "=" with a name before it and 0 or 1 after it, where 1
    // activates. Blanks around name and value are dropped. Other fields are skipped without
    // spoiling their neighbours, so "&&D02=1&&" still gives one event.
    struct Case {
        const char *text;
        std::vector<std::pair<std::string, bool>> events; // channel, activation
    } cases[] = {
        {"D01=1&D02=0&R01=1", {{"D01", true}, {"D02", false}}},
        {" D01 = 1 ", {{"D01", true}}},
        {"D01=2", {}},
        {"D01", {}},
        {"=1", {}},
        {"D01=1=1", {}},
        {"D03=1&D04=0", {}},
        {"&&D02=1&&", {{"D02", true}}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Only these ids may give events: R01, D03 and D04 in the table are well formed but not
        // listed. The handler is new for each case, so no event carries over.
        TkDevice::DeviceChannelIdList ids;
        ids.append("D01");
        ids.append("D02");
        GCEElectronicsDeviceEventHandler handler(ids);
        // The result is 1 even when the text holds no event, so it cannot be used to tell whether
        // there is something to take.
        EXPECT_EQ(handler.processEventStream(TkCore::String(c.text), TkCore::String("")), 1);
        TkDevice::DeviceEventList events;
        handler.takeEvents(events);
        // This has to stop the test on a mismatch, because the loop indexes the expected events by
        // the size of the received list.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            const TkDevice::DeviceEvent *e = events.at(static_cast<int>(i));
            EXPECT_EQ(str(e->channelId()), c.events[i].first);
            EXPECT_EQ(e->type(), c.events[i].second ? TkDevice::DeviceEventType::DigitalInputActivating
                                                    : TkDevice::DeviceEventType::DigitalInputDeactivating);
            EXPECT_EQ(e->step(), 1);
            EXPECT_EQ(e->provider(), 132);
        }
        // The list holds plain pointers that takeEvents handed over, so the test deletes the
        // events itself.
        events.deleteAll();
    }
}

// A context that asks for the event stream of one group. streamUrl needs both the event flag and a
// known group id, and the two channels are the ones whose events are wanted.
DeviceContext eventContext(const char *group)
{
    DeviceContext context;
    context.setType("event");
    context.setIncludeEvents(true);
    context.setEventGroupId(group);
    context.addChannelId("D01");
    context.addChannelId("D02");
    return context;
}

TEST_F(Ipx800Test, EventStreamUrlComesFromTheLoadedGroup)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(load());
    DeviceContext events = eventContext("IPX800V4M2MAPI");
    // Scheme and port come from the group's loaded access keys, the host and the key from the
    // device.
    EXPECT_EQ(str(device.streamUrl(&events).toString()), std::string("ipx800://127.0.0.1:9870/?key=") + Ipx800Key);
    // streamUrl also writes to the context it is given: the group's interval of 250 is stored
    // there for the caller to pass on.
    EXPECT_EQ(events.accessLoopIntervalMs(), 250);

    DeviceContext unknown = eventContext("other");
    // Set to 100 beforehand so that the -1 below proves a reset; an unknown group must not leave
    // an old interval in place.
    unknown.setAccessLoopIntervalMs(100);
    EXPECT_EQ(device.streamUrl(&unknown).port(), -1);
    EXPECT_EQ(unknown.accessLoopIntervalMs(), -1);

    // Three ways of not asking for events: the flag is off although the group is known, the
    // context is a plain video one, or there is none. Each gives an empty URL.
    DeviceContext noEvents = eventContext("IPX800V4M2MAPI");
    noEvents.setIncludeEvents(false);
    DeviceContext video;
    EXPECT_TRUE(device.streamUrl(&noEvents).toString().isEmpty());
    EXPECT_TRUE(device.streamUrl(&video).toString().isEmpty());
    EXPECT_TRUE(device.streamUrl(nullptr).toString().isEmpty());
}

TEST_F(Ipx800Test, BoardAnswersThroughTheAccessModuleGiveInputEvents)
{
    ASSERT_TRUE(startModule());
    ASSERT_TRUE(load());
    // A second fake that serves the event stream; the fixture's peer has only answered the load.
    IoTest::ModulePeer board;
    ASSERT_TRUE(board.start("ipx800_peer.py", {"--key", Ipx800Key, "--pairs"}));
    // The loaded port is the fixed 9870, where this fake does not listen. The property is replaced
    // after the load, which would otherwise write it again, and before streamUrl reads it.
    device.setProperty("device.events.groups[0].access.port", TkCore::String::number(board.port));
    // The board takes its key in clear: the operator allowed it for this board.
    TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), board.port,
                                                                           true);

    DeviceContext context = eventContext("IPX800V4M2MAPI");
    // Must come before the interval is read further down, because this call is what puts it into
    // the context.
    const TkCore::StreamUrl url = device.streamUrl(&context);
    ASSERT_EQ(str(url.scheme()), "ipx800");
    std::unique_ptr<TkDevice::IDeviceEventStreamHandler> events(device.createEventStreamHandler(&context));
    ASSERT_TRUE(events);
    std::unique_ptr<IAccessModuleContext> access(ModulesController::instance()->createAccessContext(url, 0));
    ASSERT_TRUE(access);
    access->setLoopIntervalMs(context.accessLoopIntervalMs());
    // The feeder passes the answers on to the event handler through a plain pointer, so the
    // handler has to live until start has returned.
    IoTest::EventFeedingHandler feeder(events.get());
    // Two answers of relays and two of inputs.
    feeder.stop = [](const IoTest::EventFeedingHandler &h) { return h.answers.size() >= 4; };
    access->setHandler(&feeder);
    // The events are read right after this call, so the test counts on start running the loop
    // itself and returning once the stop condition holds.
    access->start(url, nullptr);

    TkDevice::DeviceEventList list;
    events->takeEvents(list);
    // The relay answers are fed in as well but add nothing, as only inputs are listed. Two input
    // answers with two channels each make four.
    ASSERT_EQ(list.size(), 4u) << "D01 and D02 of two input answers";
    // The second input answer is the opposite of the first, so both channels are seen changing in
    // both directions, in the order of arrival.
    const std::pair<const char *, TkDevice::DeviceEventType::Type> expected[] = {
        {"D01", TkDevice::DeviceEventType::DigitalInputActivating},
        {"D02", TkDevice::DeviceEventType::DigitalInputDeactivating},
        {"D01", TkDevice::DeviceEventType::DigitalInputDeactivating},
        {"D02", TkDevice::DeviceEventType::DigitalInputActivating},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(str(list.at(i)->channelId()), expected[i].first) << i;
        EXPECT_EQ(list.at(i)->type(), expected[i].second) << i;
        EXPECT_EQ(list.at(i)->provider(), 132);
        EXPECT_EQ(list.at(i)->step(), 1);
    }
    list.deleteAll();
}

} // namespace
