// Bosch, Sony, Vivotek and TRENDnet drivers against the fake HTTP camera on 127.0.0.1,
// through libcurl and the module HTTP connector.
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ModuleHttpConnector.h"
#include "devices/cameras/BoschCamera.h"
#include "devices/cameras/BoschProtocol.h"
#include "devices/cameras/SonyCamera.h"
#include "devices/cameras/TRENDnetCamera.h"
#include "devices/cameras/VivotekCamera.h"
#include "support/HttpPolicyFixture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/DevicePeerFixture.h"
#include "support/media/MediaClips.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"
#include "toolkit/system/URLTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

// Passed by each direct loader call and each loadProperties call below, so a test that expects a
// key to be missing sees the driver's decision and not a section left out of the request.
const DevicePropertiesLoadOptions kBrandAll(DeviceProperties::AllSections, 0);

// Fixture shared by the brand tests. The usual order is startPeer, then routes through text or
// boschHead, then a driver from camera, then driver calls, and last the request log through
// queries, decodedQueries or boschPayloads. peer.reset drops both routes and log, so routes are
// registered again after it.
class BrandPeerTest : public DeviceTest::DevicePeerFixture
{
protected:
    // An empty user starts the fake with default options, without credentials. A named user gets
    // the same password that camera hands to the driver, so a test only has to use one user name
    // in both places.
    bool startPeer(const std::string &user = std::string())
    {
        DeviceTest::DevicePeer::Options options;
        if (!user.empty()) {
            options.user = user;
            options.password = TvTest::Secrets::BrandPeerPassword;
        }
        return peer.start(options);
    }
    // The driver is built from the extra arguments, then pointed at the fake with its login.
    // TRENDnet uses the extra argument for its model; the other brands pass none.
    template <class T, class... A> std::unique_ptr<T> camera(const std::string &user, A... args)
    {
        auto device = std::make_unique<T>(args...);
        pointAt(device.get(), peer, user, TvTest::Secrets::BrandPeerPassword);
        return device;
    }
    // An answer for path, and for that raw query only when one is given.
    bool text(const std::string &path, const std::string &body, int status = 200, const std::string &query = "",
              const std::string &extra = "")
    {
        // The extra argument is raw JSON that continues the route object, so it has to start with
        // its own comma, as in ,"auth":"basic".
        return peer.route(textRoute(path, body, status, query, extra));
    }
    // The fake Bosch PTZ head, state in JSON.
    bool boschHead(const std::string &state)
    {
        // The state goes into the route unquoted and must itself be a JSON object. No query is
        // given, so this route covers the path as a whole; answers with a query added after it
        // take precedence for their own command, which the loader test relies on.
        return peer.route("{\"path\":\"/rcp.xml\",\"bosch_head\":" + state + "}");
    }
    // Wraps a value in the reply shape the protocol parses. The hex field is the same for each
    // command, and the value is not escaped here, so callers write entities such as &amp;
    // themselves.
    static std::string rcpValue(const char *element, const std::string &value)
    {
        return std::string("<rcp><command><hex>0x0000</hex></command><result><") + element + ">" + value + "</" +
               element + "></result></rcp>";
    }
    // The parameter order matters: a route with a query answers that raw text only, so the string
    // has to equal what the driver sends, character for character.
    static std::string rcpQuery(const char *command, const char *type)
    {
        return std::string("command=") + command + "&type=" + type + "&direction=READ";
    }
    // The payloads of the PTZ messages sent since the last reset, in order.
    std::vector<std::string> boschPayloads() const
    {
        // Position reads and preset inquiries travel as WRITE messages too, so they show up in
        // this list next to the moves. That is why tests index past the first entries or count
        // them.
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer.requestsTo("/rcp.xml")) {
            const size_t at = request.query.find("&payload=");
            // Comparing rfind from position 0 with 0 is a prefix test, which drops the plain READ
            // commands on the same path. The 9 skips the characters of "&payload=", leaving the
            // value.
            if (request.query.rfind("command=0x09a5&type=P_OCTET&direction=WRITE", 0) == 0 && at != std::string::npos)
                out.push_back(request.query.substr(at + 9));
        }
        return out;
    }
    // Raw queries in the order they arrived, still percent-encoded, for tests where the encoding
    // itself is under test.
    std::vector<std::string> queries(const std::string &path) const
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer.requestsTo(path))
            out.push_back(request.query);
        return out;
    }
    // Query values decoded back to bytes.
    std::vector<std::string> decodedQueries(const std::string &path) const
    {
        // Decoding makes expected values readable but hides how they were escaped, so tests that
        // care about the escaping also check one raw query.
        std::vector<std::string> out;
        for (const std::string &query : queries(path))
            out.push_back(URLTools::decode(TkCore::String(query.c_str())).c_str());
        return out;
    }
    // Copies the properties into a sorted standard map, so a whole load can be compared at once.
    // On the result, operator[] inserts an empty value for a missing key; absence is therefore
    // tested with count.
    static std::map<std::string, std::string> keys(const DeviceProperties &properties)
    {
        std::map<std::string, std::string> result;
        // A std::string must not be built from a null pointer, so a property without text becomes
        // an empty string.
        for (const auto &entry : properties)
            result[entry.first.c_str()] = entry.second.c_str() ? entry.second.c_str() : "";
        return result;
    }

    // GoogleTest builds a new fixture object for each test, so routes and logged requests do not
    // carry over from one test to the next.
    DeviceTest::DevicePeer peer;
};

} // namespace

// Drives the protocol object directly, below the camera class, to pin three things: the exact
// query text, what a reply does to the output string, and which replies count as failure.
TEST_F(BrandPeerTest, BoschRcpQueryItemsRepliesAndStatuses)
{
    ASSERT_TRUE(startPeer());
    auto device = camera<BoschCamera>("");
    // The RCP calls are members of the Bosch protocol class, so the generic protocol pointer has
    // to be cast down; the check that follows stops the test if the driver uses another protocol.
    auto *protocol = dynamic_cast<BoschProtocol *>(device->deviceProtocol());
    ASSERT_NE(protocol, nullptr);
    const TkCore::Url base = device->url(nullptr);

    ASSERT_TRUE(text("/rcp.xml", rcpValue("str", "AUTODOME"), 200, rcpQuery("0x0be7", "P_STRING")));
    TkCore::String value;
    ASSERT_TRUE(protocol->rcpRead(base, BoschProtocol::CommandModel, "P_STRING", &value));
    EXPECT_STREQ(value.c_str(), "AUTODOME");
    EXPECT_EQ(queries("/rcp.xml"), std::vector<std::string>{"command=0x0be7&type=P_STRING&direction=READ"});

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/rcp.xml", "", 204));
    // The marker text tells two outcomes apart: a successful empty reply (204) replaces it with an
    // empty string, while a failed call leaves it as it was.
    value = "untouched";
    // The indexed read differs from the plain one by the trailing num parameter, which is sent
    // even when the index is 0.
    ASSERT_TRUE(protocol->rcpReadIndexed(base, 0x002f, "P_STRING", 0, &value));
    EXPECT_STREQ(value.c_str(), "");
    ASSERT_TRUE(protocol->rcpWrite(base, 0x09a5, "P_OCTET", "0x8100", &value));
    EXPECT_EQ(queries("/rcp.xml"),
              (std::vector<std::string>{"command=0x002f&type=P_STRING&direction=READ&num=0",
                                        "command=0x09a5&type=P_OCTET&direction=WRITE&payload=0x8100"}));

    ASSERT_TRUE(peer.reset());
    // The body holds a well-formed value on purpose: with status 401 the call must fail and must
    // not hand that value out.
    ASSERT_TRUE(text("/rcp.xml", rcpValue("str", "x"), 401));
    value = "untouched";
    EXPECT_FALSE(protocol->rcpRead(base, 0x0be7, "P_STRING", &value));
    EXPECT_STREQ(value.c_str(), "untouched");
    // Here the status is 200 and a str element is present, but the err element wins: the read
    // fails and the output keeps its old text.
    ASSERT_TRUE(text("/rcp.xml", "<rcp><err>0x0b</err><str>x</str></rcp>"));
    EXPECT_FALSE(protocol->rcpRead(base, 0x0be7, "P_STRING", &value));
    EXPECT_STREQ(value.c_str(), "untouched");
}

// Compares one complete load with an exact key map, then repeats the load against a camera that
// refuses every command.
TEST_F(BrandPeerTest, BoschLoaderReadsIdentityChannelsPtzAndPresets)
{
    ASSERT_TRUE(startPeer());
    // The head route comes first and answers whatever the five routes below do not name. Its
    // bitmap value 6 has two bits set, which the loader reports as presets 0 and 1; only preset 0
    // has a name.
    ASSERT_TRUE(boschHead("{\"pan\":100,\"tilt\":200,\"zoom\":3,\"bitmap\":[6],\"names\":{\"0\":\"Door\"}}"));
    // The entity has to come out decoded: "AUTODOME &amp; 7000" in the XML is expected as
    // "AUTODOME & 7000" in the properties.
    ASSERT_TRUE(text("/rcp.xml", rcpValue("str", "AUTODOME &amp; 7000"), 200, rcpQuery("0x0be7", "P_STRING")));
    // An octet reply is text in hex pairs. For the serial number the bytes are read as characters,
    // so 31 32 33 34 becomes "1234".
    ASSERT_TRUE(text("/rcp.xml", rcpValue("str", "31 32 33 34"), 200, rcpQuery("0x0ae7", "P_OCTET")));
    ASSERT_TRUE(text("/rcp.xml", rcpValue("str", "7.10 &lt;b&gt;"), 200, rcpQuery("0x002f", "P_STRING")));
    // The MAC address uses the same octet form but is kept as hex digits; only the spaces go,
    // giving 00075f123456.
    ASSERT_TRUE(text("/rcp.xml", rcpValue("str", "00 07 5f 12 34 56"), 200, rcpQuery("0x00bc", "P_OCTET")));
    // A count of 2 gives channel entries at indexes 0 and 1 with ids 1 and 2. The number of
    // profiles does not follow it and stays at four.
    ASSERT_TRUE(text("/rcp.xml", rcpValue("dec", "2"), 200, rcpQuery("0x01d6", "T_DWORD")));
    auto device = camera<BoschCamera>("");
    DeviceProperties properties;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kBrandAll));
    auto loaded = keys(properties);
    const std::map<std::string, std::string> expected = {
        {"device.global.product.brand", "Bosch"},
        {"device.global.webinterface.available", "true"},
        {"device.global.webinterface.port", "80"},
        {"device.global.product.model", "AUTODOME & 7000"},
        {"device.global.product.serialnumber", "1234"},
        {"device.global.firmware.version", "7.10 <b>"},
        {"device.global.network.macaddress", "00075f123456"},
        {"device.channels.available", "true"},
        {"device.channels.count", "2"},
        {"device.channels[0].id", "1"},
        {"device.channels[1].id", "2"},
        {"device.profiles.available", "true"},
        {"device.profiles.count", "4"},
        {"device.profiles[0].id", "0"},
        {"device.profiles[0].name", "Main (JPEG)"},
        {"device.profiles[0].videoencoder.encoding", "JPEG"},
        {"device.profiles[1].id", "4"},
        {"device.profiles[1].name", "Main (H264)"},
        {"device.profiles[1].videoencoder.encoding", "H264"},
        {"device.profiles[2].id", "s2-0"},
        {"device.profiles[2].name", "Sub (JPEG)"},
        {"device.profiles[2].videoencoder.encoding", "JPEG"},
        {"device.profiles[3].id", "s2-4"},
        {"device.profiles[3].name", "Sub (H264)"},
        {"device.profiles[3].videoencoder.encoding", "H264"},
        {"device.streaming.networkprotocols.count", "2"},
        {"device.streaming.networkprotocols[0].name", "rtsp"},
        {"device.streaming.networkprotocols[0].port", "554"},
        {"device.streaming.networkprotocols[0].enabled", "true"},
        {"device.streaming.networkprotocols[1].name", "jpeg+http"},
        {"device.streaming.networkprotocols[1].port", "80"},
        {"device.streaming.networkprotocols[1].enabled", "true"},
        {"device.ptz.pan.relative", "true"},
        {"device.ptz.pan.absolute", "true"},
        {"device.ptz.pan.continuous", "true"},
        {"device.ptz.tilt.relative", "true"},
        {"device.ptz.tilt.absolute", "true"},
        {"device.ptz.tilt.continuous", "true"},
        {"device.ptz.zoom.relative", "true"},
        {"device.ptz.zoom.absolute", "true"},
        {"device.ptz.zoom.continuous", "true"},
        {"device.ptz.available", "true"},
        {"device.ptz.areazoom", "true"},
        {"device.ptz.movepoint", "true"},
        {"device.ptz.presets", "true"},
        {"device.ptz.continuous.mode", "startstop"},
        {"device.ptz.presets[0].id", "0"},
        {"device.ptz.presets[0].name", "Door"},
        {"device.ptz.presets[1].id", "1"},
        {"device.ptz.presets[1].name", ""},
        {"device.ptz.presets.count", "2"},
    };
    // The whole map is compared, so an extra key fails the test just as a missing or changed one
    // does. A new property in the Bosch loader has to be added to the expected list.
    EXPECT_EQ(loaded, expected);

    // A camera that answers every command with an error still gets its fixed keys.
    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/rcp.xml", "<rcp><err>0x0b</err></rcp>"));
    DeviceProperties refused;
    // The return value says that no command was answered with data, yet the properties are filled
    // in part. A caller cannot take false to mean an empty result.
    EXPECT_FALSE(device->loadPropertiesFromDevice(&refused, kBrandAll));
    loaded = keys(refused);
    EXPECT_EQ(loaded["device.global.product.brand"], "Bosch");
    EXPECT_EQ(loaded["device.profiles.count"], "4");
    EXPECT_EQ(loaded["device.streaming.networkprotocols[1].name"], "jpeg+http");
    // PTZ keys depend on the head answering, so they are absent and not set to "false".
    EXPECT_EQ(loaded.count("device.ptz.available"), 0u);
}

// The channel count comes from the device and drives a loop that writes one id per channel, so the
// loader limits it to kBoschMaxChannels.
TEST_F(BrandPeerTest, BoschChannelCountIsCapped)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/rcp.xml", "<rcp><err>0x0b</err></rcp>"));
    // This answer is the only good one; the route above refuses the other commands. One usable
    // reply is enough for the load to succeed, in contrast to the all-refused case of the previous
    // test.
    ASSERT_TRUE(text("/rcp.xml", rcpValue("dec", "100000"), 200, rcpQuery("0x01d6", "T_DWORD")));
    auto device = camera<BoschCamera>("");
    DeviceProperties properties;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kBrandAll));
    auto loaded = keys(properties);
    EXPECT_EQ(loaded["device.channels.count"], std::to_string(kBoschMaxChannels));
    // Indexes start at 0, so the last permitted entry is kBoschMaxChannels - 1 and the entry at
    // kBoschMaxChannels itself must not exist.
    EXPECT_EQ(loaded.count("device.channels[" + std::to_string(kBoschMaxChannels) + "].id"), 0u);
}

// Checks the payloads for continuous, point, relative and area moves. All but the continuous ones
// read the head's position first, so the values expected here follow from the state given to
// boschHead.
TEST_F(BrandPeerTest, BoschPtzMovesOnTheHead)
{
    ASSERT_TRUE(startPeer());
    auto device = camera<BoschCamera>("");

    ASSERT_TRUE(boschHead("{\"pan\":0,\"tilt\":0,\"zoom\":20}"));
    EXPECT_TRUE(device->ptzContinuousStart(nullptr, 50, -50, 0));
    EXPECT_TRUE(device->ptzContinuousStop(nullptr));
    // Start and stop share the same leading digits; stop sends zeros in the last three bytes.
    // Neither reads the position first, so there are just two payloads.
    EXPECT_EQ(boschPayloads(), (std::vector<std::string>{"0x800006011085F80800", "0x800006011085000000"}));

    // At zoom 20 the changes are halved: 2.5 degrees left wraps the pan to 357.5, 7.5 degrees down
    // takes the tilt below 0 (eight digits).
    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(boschHead("{\"pan\":0,\"tilt\":0,\"zoom\":20}"));
    EXPECT_TRUE(device->ptzMove(nullptr, 0.1f, 0.5f));
    auto payloads = boschPayloads();
    // Three inquiries come first, then pan, then tilt. The size is asserted so that the indexes
    // below are valid.
    ASSERT_EQ(payloads.size(), 5u);
    // The position is in ten-thousandths of a radian: 357.5 degrees is 62395 of them, which is
    // 0xF3BB.
    EXPECT_EQ(payloads[3], "0x810006011203F3BB");
    // In the same unit -7.5 degrees is about -1308.997, cut towards zero to -1308, which is
    // 0xFFFFFAE4 in 32 bits. Rounding to the nearest value would change the last digit.
    EXPECT_EQ(payloads[4], "0x810006011303FFFFFAE4");

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(boschHead("{\"pan\":62000,\"tilt\":100,\"zoom\":7}"));
    // A pan change of 100 adds 800 to 62000, giving 62800 or 0xF550. The tilt starts at 100 and
    // moves down, and is written as 0000: a relative move stops at zero where the point move above
    // goes below it.
    EXPECT_TRUE(device->ptzMoveRelative(nullptr, 100, -100, 0));
    payloads = boschPayloads();
    ASSERT_EQ(payloads.size(), 6u);
    EXPECT_EQ(payloads[3], "0x810006011203F550");
    EXPECT_EQ(payloads[4], "0x8100060113030000");
    // A relative move writes the zoom as well, even with a zoom change of 0; the head's own value
    // 7 is sent back.
    EXPECT_EQ(payloads[5], "0x8100060114030007");

    // A box drawn upwards zooms out after the point move; a box of width 0.25 zooms in four steps.
    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(boschHead("{\"pan\":1000,\"tilt\":1000,\"zoom\":0}"));
    // The second y (-0.2) is smaller than the first (0.2), which marks the box as drawn upwards.
    // Of the six payloads, three are inquiries, two move pan and tilt, and the last one zooms out.
    EXPECT_TRUE(device->ptzAreaZoom(nullptr, -0.1f, 0.2f, 0.1f, -0.2f));
    payloads = boschPayloads();
    ASSERT_EQ(payloads.size(), 6u);
    EXPECT_EQ(payloads.back(), "0x80000601108500000F");
    // Expected zoom-in by box width. Width 0.25 ends after four writes at 0xCC, which is 204 or 4
    // times 51. Width 0.1 ends after five at 0xFF, which is 255 or 5 times 51, so a narrower box
    // does not go on past that value.
    struct Steps {
        float width;
        size_t zoomWrites;
        const char *lastZoom;
    } const steps[] = {{0.25f, 4, "0x81000601140300CC"}, {0.1f, 5, "0x81000601140300FF"}};
    for (const Steps &s : steps) {
        // The log grows until it is reset, and the head keeps the zoom it was moved to, so each
        // width starts from a fresh head at zoom 0.
        ASSERT_TRUE(peer.reset());
        ASSERT_TRUE(boschHead("{\"pan\":1000,\"tilt\":1000,\"zoom\":0}"));
        // The box is centred on x = 0, so its edges lie at plus and minus half the width; y runs
        // downwards, which selects zooming in.
        EXPECT_TRUE(device->ptzAreaZoom(nullptr, -s.width / 2, -0.1f, s.width / 2, 0.1f));
        std::vector<std::string> zooms;
        // Zoom writes share this prefix (compare the last payload of the relative move above);
        // inquiries and the pan and tilt writes are filtered out.
        for (const std::string &p : boschPayloads())
            if (p.rfind("0x810006011403", 0) == 0)
                zooms.push_back(p);
        ASSERT_EQ(zooms.size(), s.zoomWrites);
        EXPECT_EQ(zooms.back(), s.lastZoom);
    }

    // A failed position read sends no move.
    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/rcp.xml", "", 500));
    EXPECT_FALSE(device->ptzMove(nullptr, 0.f, 0.f));
    EXPECT_FALSE(device->ptzMoveRelative(nullptr, 10, 0, 0));
    // Each of the two calls sent its first inquiry, got status 500 and stopped, which makes two
    // payloads in total and no write to the head.
    EXPECT_EQ(boschPayloads().size(), 2u);
}

// Saving asks the head which numbers are taken, picks a free one, stores the position and then
// sends the name. The head keeps its state between calls, so the order of the steps in this test
// matters.
TEST_F(BrandPeerTest, BoschPresetsStoreNameRecallAndDelete)
{
    ASSERT_TRUE(startPeer());
    auto device = camera<BoschCamera>("");
    ASSERT_TRUE(
        boschHead("{\"pan\":1,\"tilt\":1,\"zoom\":1,\"bitmap\":[6],\"names\":{\"0\":\"Door\",\"1\":\"Gate\"}}"));
    // Numbers 0 and 1 are taken, so "AB" goes to 2. The payloads are the inquiry, the store and
    // the name; the digit 2 for the number is in both the store and the name message. Each
    // character takes four hex digits: A is 0041 and B is 0042.
    EXPECT_TRUE(device->ptzSavePreset(nullptr, "AB"));
    EXPECT_EQ(boschPayloads(),
              (std::vector<std::string>{"0x810006200082", "0x810006202080", "0x81000620220300410042"}));
    // The head now holds preset 2 under its UTF-8 name.
    EXPECT_TRUE(device->ptzSavePreset(nullptr, "T\xc3\xbcr"));
    // The name is sent byte by byte and not character by character: the two UTF-8 bytes C3 BC of
    // the umlaut become 00C3 and 00BC. The number is now 3, because the first save took 2.
    EXPECT_EQ(boschPayloads().back(), "0x810006203203005400C300BC0072");
    DeviceProperties properties;
    // Reading back closes the circle: the names must come out of the loader as the same bytes that
    // went in.
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kBrandAll));
    auto loaded = keys(properties);
    EXPECT_EQ(loaded["device.ptz.presets.count"], "4");
    EXPECT_EQ(loaded["device.ptz.presets[2].id"], "2");
    EXPECT_EQ(loaded["device.ptz.presets[2].name"], "AB");
    EXPECT_EQ(loaded["device.ptz.presets[3].name"], "T\xc3\xbcr");
    // The bytes alone do not say how to read them, so the loader has to mark the string as UTF-8
    // for the umlaut to be shown correctly.
    EXPECT_EQ(properties.find("device.ptz.presets[3].name")->second.encoding(), TkCore::String::EncodingUtf8);

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(boschHead("{\"bitmap\":[6]}"));
    // The number is taken from the text and sent as it is. Preset 3 is not in the bitmap here, and
    // no inquiry is sent first to check it.
    EXPECT_TRUE(device->ptzGotoPreset(nullptr, "3"));
    EXPECT_TRUE(device->ptzDeletePreset(nullptr, "1"));
    // An empty preset text is refused for all three operations before anything is sent; the
    // payload list below holds one message for the recall and two for the delete, and nothing
    // else.
    EXPECT_FALSE(device->ptzGotoPreset(nullptr, ""));
    EXPECT_FALSE(device->ptzDeletePreset(nullptr, ""));
    EXPECT_FALSE(device->ptzSavePreset(nullptr, ""));
    EXPECT_EQ(boschPayloads(),
              (std::vector<std::string>{"0x810006203101", "0x80000201B080070504", "0x8100062017030001"}));
}

TEST_F(BrandPeerTest, BoschSaveWithoutAFreeNumberSendsNothing)
{
    ASSERT_TRUE(startPeer());
    auto device = camera<BoschCamera>("");
    // An empty bitmap offers no number to save under. The save has to end after its inquiry, so
    // that no existing preset is overwritten.
    ASSERT_TRUE(boschHead("{\"bitmap\":[]}"));
    EXPECT_FALSE(device->ptzSavePreset(nullptr, "Hall"));
    EXPECT_EQ(boschPayloads(), std::vector<std::string>{"0x810006200082"});
}

// Covers the loader with all four inquiries answered, then with one, then with none. Each inquiry
// fills its own keys, and a single answer is enough for the load to succeed.
TEST_F(BrandPeerTest, SonyLoaderReadsTheFourInquiries)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/command/inquiry.cgi",
                     "var ModelName=\"SNC-EP580\"\nvar Serial=\"123\"\nvar SoftVersion=\"1.8\"\n"
                     "var PanTiltFunc=\"1\"\nvar ZoomFunc=\"0\"\n",
                     200, "inqjs=system"));
    ASSERT_TRUE(text("/command/inquiry.cgi", "var MacAddress=\"08:00:46:aa:bb:cc\"\n", 200, "inqjs=network"));
    ASSERT_TRUE(text("/command/inquiry.cgi",
                     "var ImageCodecMaxNum=\"2\"\nvar ImageCodec1=\"h264\"\nvar ImageSize1=\"1920,1080\"\n"
                     "var ImageCodec2=\"jpeg\"\nvar ImageSize2=\"640,480\"\n",
                     200, "inqjs=camera"));
    // The list alternates number and name. Property indexes count the entries from 0, so "Gate",
    // number 2 on the camera, is found at presets[1].
    ASSERT_TRUE(text("/command/inquiry.cgi", "var PresetName=\"1,Door,2,Gate\"\n", 200, "inqjs=presetposition"));
    auto device = camera<SonyCamera>("");
    DeviceProperties properties;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kBrandAll));
    auto loaded = keys(properties);
    EXPECT_EQ(loaded["device.global.product.model"], "SNC-EP580");
    EXPECT_EQ(loaded["device.global.firmware.version"], "1.8");
    EXPECT_EQ(loaded["device.global.network.macaddress"], "08:00:46:aa:bb:cc");
    EXPECT_EQ(loaded["device.ptz.tilt.relative"], "true");
    // ZoomFunc is "0" in the system inquiry, so the zoom key is left out, while PanTiltFunc "1"
    // sets the tilt key.
    EXPECT_EQ(loaded.count("device.ptz.zoom.absolute"), 0u);
    // Index 1 is the second codec, and the camera's "640,480" is rewritten with an x.
    EXPECT_EQ(loaded["device.profiles[1].videoencoder.resolution"], "640x480");
    EXPECT_EQ(loaded["device.streaming.networkprotocols[0].name"], "rtsp");
    EXPECT_EQ(loaded["device.videoencoder.framerates.count"], "16");
    EXPECT_EQ(loaded["device.videoencoder.framerates[10].freq"], "12/s");
    EXPECT_EQ(loaded["device.ptz.presets[1].name"], "Gate");
    // Pins the order and the count: one request per inquiry and no repeats.
    EXPECT_EQ(queries("/command/inquiry.cgi"),
              (std::vector<std::string>{"inqjs=system", "inqjs=network", "inqjs=camera", "inqjs=presetposition"}));

    ASSERT_TRUE(peer.reset());
    // The answer without a query refuses every inquiry; the one below it, with a query, takes
    // precedence for the network inquiry alone.
    ASSERT_TRUE(text("/command/inquiry.cgi", "", 404));
    ASSERT_TRUE(text("/command/inquiry.cgi", "var MacAddress=\"m\"\n", 200, "inqjs=network"));
    DeviceProperties networkOnly;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&networkOnly, kBrandAll));
    loaded = keys(networkOnly);
    EXPECT_EQ(loaded["device.global.network.macaddress"], "m");
    EXPECT_EQ(loaded.count("device.global.product.model"), 0u);
    EXPECT_EQ(loaded.count("device.profiles.count"), 0u);
    EXPECT_EQ(loaded.count("device.ptz.presets.count"), 0u);

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/command/inquiry.cgi", "", 404));
    DeviceProperties none;
    EXPECT_FALSE(device->loadPropertiesFromDevice(&none, kBrandAll));
}

// Sony moves are expressed in pixels of the picture, so they need the image size from the camera
// inquiry; zoom steps need the current position and the zoom range. The long list at the end holds
// the expected request for each call, in order.
TEST_F(BrandPeerTest, SonyPtzFromTheInquiries)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/command/inquiry.cgi", "var ImageSize1=\"1920,1080\"\nvar ImageSize2=\"640,480\"\n", 200,
                     "inqjs=camera"));
    ASSERT_TRUE(text("/command/inquiry.cgi", "var AbsolutePTZF=\"0000,0000,0000\"\n", 200, "inqjs=ptzf"));
    // The range is hexadecimal: "4000" means 0x4000, or 16384.
    ASSERT_TRUE(text("/command/inquiry.cgi", "var ZoomMovementRange=\"0000,4000\"\n", 200, "inqjs=system"));
    ASSERT_TRUE(text("/command/ptzf.cgi", ""));
    auto device = camera<SonyCamera>("");
    EXPECT_TRUE(device->ptzMove(nullptr, 0.f, 0.f));
    // Offsets are fractions of the picture: 0.25 of 1920 is 480 and -0.25 of 1080 is -270.
    EXPECT_TRUE(device->ptzMove(nullptr, 0.25f, -0.25f));
    DeviceContext second;
    // The channel id selects both the size line and the image suffix: channel 2 uses 640 by 480,
    // so 0.5 and 0.5 become 320,240 with image2.
    second.addChannelId("2");
    EXPECT_TRUE(device->ptzMove(&second, 0.5f, 0.5f));
    // The box is sent as centre and size. Its centre is (-0.25, 0), which is -480,0, and its
    // extent of 0.5 by 0.5 is 960,540.
    EXPECT_TRUE(device->ptzAreaZoom(nullptr, -0.5f, -0.25f, 0.0f, 0.25f));
    // Drawn upwards, the box is not sent at all; the request is a plain zoom to 0 on image1.
    EXPECT_TRUE(device->ptzAreaZoom(nullptr, -0.5f, 0.25f, 0.5f, -0.25f));
    // Pan and tilt changes produce no request here. The zoom change is a percentage of the range:
    // 20 percent of 16384 is 3276.8, cut to 3276 and sent as 0CCC.
    EXPECT_TRUE(device->ptzMoveRelative(nullptr, 50, 50, 20));
    EXPECT_EQ(device->zoomMovementRange(), 0x4000);
    std::unique_ptr<Device> clone(device->clone());
    // A clone carries the range with it.
    EXPECT_EQ(dynamic_cast<SonyCamera *>(clone.get())->zoomMovementRange(), 0x4000);
    // The fake keeps reporting position 0000, so each step starts from zero again: -20 is held at
    // 0000 and +500 at the upper end, 4000.
    EXPECT_TRUE(device->ptzMoveRelative(nullptr, 0, 0, -20));
    EXPECT_TRUE(device->ptzMoveRelative(nullptr, 0, 0, 500));
    EXPECT_EQ(decodedQueries("/command/ptzf.cgi"),
              (std::vector<std::string>{"AreaZoom=0,0,0,0,image1", "AreaZoom=480,-270,0,0,image1",
                                        "AreaZoom=320,240,0,0,image2", "AreaZoom=-480,0,960,540,image1",
                                        "AbsoluteZoom=0,image1", "AbsoluteZoom=0CCC", "AbsoluteZoom=0000",
                                        "AbsoluteZoom=4000"}));
}

// Each move depends on lines of an inquiry answer. When a line is missing or too short, the call
// fails and no guess is sent to the camera.
TEST_F(BrandPeerTest, SonyPtzSendsNothingWithoutItsInquiryLines)
{
    ASSERT_TRUE(startPeer());
    // The key must match as a whole: ImageSize10 begins with the letters of ImageSize1 but is not
    // the size of image 1.
    ASSERT_TRUE(text("/command/inquiry.cgi", "var ImageSize10=\"640,480\"\n", 200, "inqjs=camera"));
    // Two of the three fields are present; the zoom position is the third, so a relative zoom has
    // no starting point.
    ASSERT_TRUE(text("/command/inquiry.cgi", "var AbsolutePTZF=\"0000,0000\"\n", 200, "inqjs=ptzf"));
    ASSERT_TRUE(text("/command/ptzf.cgi", ""));
    auto device = camera<SonyCamera>("");
    EXPECT_FALSE(device->ptzMove(nullptr, 0.f, 0.f));
    EXPECT_FALSE(device->ptzAreaZoom(nullptr, 0.f, 0.f, 0.1f, 0.1f));
    EXPECT_FALSE(device->ptzMoveRelative(nullptr, 0, 0, 20));
    // A zoom position without a readable range.
    ASSERT_TRUE(text("/command/inquiry.cgi", "var AbsolutePTZF=\"0000,0000,0100\"\n", 200, "inqjs=ptzf"));
    // The position can be read now, but the range inquiry fails, and without a range a percentage
    // cannot be turned into a position.
    ASSERT_TRUE(text("/command/inquiry.cgi", "", 500, "inqjs=system"));
    EXPECT_FALSE(device->ptzMoveRelative(nullptr, 0, 0, 20));
    EXPECT_TRUE(peer.requestsTo("/command/ptzf.cgi").empty());
}

// Sony presets are stored by number, so names are looked up in the camera's list first. Names are
// sent in Latin-1.
TEST_F(BrandPeerTest, SonyPresetsByNameWithLatin1Names)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/command/inquiry.cgi", "var PresetName=\"1,Door,2,Gate,4,Yard\"\n", 200, "inqjs=presetposition"));
    ASSERT_TRUE(text("/command/presetposition.cgi", ""));
    auto device = camera<SonyCamera>("");
    // Numbers 1, 2 and 4 are taken, so a new name gets the gap at 3.
    EXPECT_TRUE(device->ptzSavePreset(nullptr, "Hall"));
    // A name already in the list keeps its number, 2, and is stored over the old entry instead of
    // taking a new one.
    EXPECT_TRUE(device->ptzSavePreset(nullptr, "Gate"));
    // The accented e exists in Latin-1 and becomes the single byte E9; the euro sign does not and
    // becomes an underscore. The other signs have a meaning in a query and must survive the
    // escaping. The number is 3 again, because the fake's list does not change.
    EXPECT_TRUE(device->ptzSavePreset(nullptr, "Caf\xc3\xa9 \xe2\x82\xac+%&#"));
    EXPECT_TRUE(device->ptzGotoPreset(nullptr, "Gate"));
    // "3" is no name in the list, so it is used as a preset number.
    EXPECT_TRUE(device->ptzGotoPreset(nullptr, "3"));
    EXPECT_TRUE(device->ptzDeletePreset(nullptr, "Door"));
    // With Sony an empty name stands for the home position: recall, set and reset. Bosch refuses
    // the same input.
    EXPECT_TRUE(device->ptzGotoPreset(nullptr, ""));
    EXPECT_TRUE(device->ptzSavePreset(nullptr, ""));
    EXPECT_TRUE(device->ptzDeletePreset(nullptr, ""));
    EXPECT_EQ(decodedQueries("/command/presetposition.cgi"),
              (std::vector<std::string>{"PresetSet=3,Hall,on", "PresetSet=2,Gate,on", "PresetSet=3,Caf\xe9 _+%&#,on",
                                        "PresetCall=2", "PresetCall=3", "PresetClear=1", "HomePos=ptz-recall",
                                        "HomePos=set", "HomePos=reset"}));
    // The comma of the value reaches the camera as a comma.
    EXPECT_EQ(queries("/command/presetposition.cgi")[0], "PresetSet=3,Hall,on");

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/command/inquiry.cgi", "", 500));
    // The list cannot be read, so the name has no number and no preset request may go out.
    EXPECT_FALSE(device->ptzGotoPreset(nullptr, "Gate"));
    EXPECT_TRUE(peer.requestsTo("/command/presetposition.cgi").empty());
}

// The parameters are looked for under several access levels in turn. The test pins when the search
// moves on to the next path and when it has to stop.
TEST_F(BrandPeerTest, VivotekParameterPathsAndLoader)
{
    ASSERT_TRUE(startPeer());
    // A 404 means that this path does not exist here, so the loader goes on to the operator path.
    ASSERT_TRUE(text("/cgi-bin/admin/getparam.cgi", "", 404));
    ASSERT_TRUE(text("/cgi-bin/operator/getparam.cgi",
                     "system_info_modelname='FD8134'\nsystem_info_serialnumber='0002D1112233'\n"
                     "capability_nmediastream='1'\nvideoin_c0_s0_codectype='h264'\n"
                     "network_rtsp_s0_accessname='live1s1.sdp'\ncapability_ptzenabled='0'\n"));
    auto device = camera<VivotekCamera>("");
    DeviceProperties properties;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kBrandAll));
    auto loaded = keys(properties);
    EXPECT_EQ(loaded["device.global.product.model"], "FD8134");
    // No MAC line is in the answer; the address is formed from the serial number, with
    // 0002D1112233 split into pairs by colons.
    EXPECT_EQ(loaded["device.global.network.macaddress"], "00:02:D1:11:22:33");
    EXPECT_EQ(loaded["device.profiles[0].stream[0].uri.pathqs"], "live1s1.sdp");
    EXPECT_EQ(loaded["device.ptz.digitalptz"], "true");
    EXPECT_EQ(loaded["device.overview.url"], "/cgi-bin/viewer/video.jpg");
    EXPECT_EQ(loaded["device.streaming.networkprotocols[1].name"], "http");
    // The operator path has answered, so the search ends and the viewer path is not asked.
    EXPECT_EQ(peer.requestsTo("/cgi-bin/viewer/getparam.cgi").size(), 0u);

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/cgi-bin/admin/getparam.cgi", "", 401));
    ASSERT_TRUE(text("/cgi-bin/operator/getparam.cgi", "system_info_modelname='X'\n"));
    DeviceProperties refused;
    EXPECT_FALSE(device->loadPropertiesFromDevice(&refused, kBrandAll));
    // A 401 ends the search even though the operator path would answer. Comparing the two counts,
    // and not a fixed number, lets the client repeat the admin request while still ruling out
    // other paths.
    EXPECT_EQ(peer.log().size(), peer.requestsTo("/cgi-bin/admin/getparam.cgi").size());
    loaded = keys(refused);
    EXPECT_EQ(loaded["device.global.product.brand"], "Vivotek");
    EXPECT_EQ(loaded.count("device.overview.url"), 0u);

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/cgi-bin/anonymous/getparam.cgi", "system_info_modelname='Y'\n"));
    DeviceProperties anonymous;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&anonymous, kBrandAll));
    EXPECT_EQ(keys(anonymous)["device.global.product.model"], "Y");
    // Four requests: admin, operator and viewer without success, then anonymous, which answers.
    EXPECT_EQ(peer.log().size(), 4u);
}

// Checks the query text for each kind of move and for the preset calls. Recall goes to a viewer
// path; saving and deleting go to an operator path.
TEST_F(BrandPeerTest, VivotekPtzRequests)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/cgi-bin/viewer/camctrl.cgi", ""));
    ASSERT_TRUE(text("/cgi-bin/viewer/recall.cgi", ""));
    ASSERT_TRUE(text("/cgi-bin/operator/preset.cgi", ""));
    auto device = camera<VivotekCamera>("");
    EXPECT_TRUE(device->ptzMove(nullptr, 0.f, 0.f));
    // Offsets run from -0.5 to 0.5 over a nominal 1280 by 800 picture: (-0.5 + 0.5) * 1280 is 0
    // and (0.5 + 0.5) * 800 is 800. The centre gives 640 and 400.
    EXPECT_TRUE(device->ptzMove(nullptr, -0.5f, 0.5f));
    // Only the signs are used: -10 and 5 become left and up, and the amounts are not sent.
    EXPECT_TRUE(device->ptzMoveRelative(nullptr, -10, 5, 0));
    EXPECT_TRUE(device->ptzMoveRelative(nullptr, 0, 0, -1));
    EXPECT_TRUE(device->ptzContinuousStart(nullptr, 50, -50, -20));
    // Zero speeds are still sent, but without a zoom direction. The stop below carries the same
    // zeros in another parameter order, so the two can be told apart in the log.
    EXPECT_TRUE(device->ptzContinuousStart(nullptr, 0, 0, 0));
    EXPECT_TRUE(device->ptzContinuousStop(nullptr));
    EXPECT_TRUE(device->ptzGotoPreset(nullptr, ""));
    // Area zoom is not offered by this driver; the expected list has no entry for it.
    EXPECT_FALSE(device->ptzAreaZoom(nullptr, 0.f, 0.f, 0.1f, 0.1f));
    EXPECT_EQ(queries("/cgi-bin/viewer/camctrl.cgi"),
              (std::vector<std::string>{
                  "channel=0&camid=1&x=640&y=400&resolution=1280x800&videosize=1280x800&stretch=1",
                  "channel=0&camid=1&x=0&y=800&resolution=1280x800&videosize=1280x800&stretch=1",
                  "channel=0&camid=1&move=left&move=up",
                  "channel=0&camid=1&zoom=wide",
                  "channel=0&camid=1&vx=3&speedpan=3&vy=-3&speedtilt=-3&zoom=tele&speedzoom=-1",
                  "channel=0&camid=1&vx=0&speedpan=0&vy=0&speedtilt=0&speedzoom=0",
                  "channel=0&camid=1&vx=0&vy=0&speedpan=0&speedtilt=0&speedzoom=0",
                  "channel=0&camid=1&move=home",
              }));

    // Space, plus, percent, ampersand and hash each have a meaning of their own in a URL, so an
    // unescaped name would be cut short or changed on its way.
    const std::string name = "Gate +%&# 1";
    EXPECT_TRUE(device->ptzGotoPreset(nullptr, name.c_str()));
    EXPECT_TRUE(device->ptzSavePreset(nullptr, name.c_str()));
    EXPECT_TRUE(device->ptzDeletePreset(nullptr, name.c_str()));
    EXPECT_EQ(decodedQueries("/cgi-bin/viewer/recall.cgi"),
              std::vector<std::string>{"channel=0&camid=1&recall=" + name});
    EXPECT_EQ(decodedQueries("/cgi-bin/operator/preset.cgi"),
              (std::vector<std::string>{"addpos=" + name, "channel=0&camid=1&delpos=" + name}));
    // Raw form of the same name: spaces become plus signs, and a real plus has to become %2b to
    // stay distinct from them.
    EXPECT_EQ(queries("/cgi-bin/operator/preset.cgi")[0], "addpos=Gate+%2b%25%26%23+1");

    // No name, no request.
    ASSERT_TRUE(peer.reset());
    EXPECT_FALSE(device->ptzSavePreset(nullptr, ""));
    EXPECT_FALSE(device->ptzDeletePreset(nullptr, ""));
    EXPECT_TRUE(peer.log().empty());
}

// The model number given to the constructor selects the protocol. The fake answers the paths of
// both protocols, so only that choice decides which one is used.
TEST_F(BrandPeerTest, TRENDnetLoadsThroughTheProtocolOfItsModel)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/common/info.cgi", "brand=TRENDnet\nmodel=TV-IP572\nversion=1.0\n"));
    ASSERT_TRUE(text("/users/stream_info.cgi", "vprofilenum=1\nvprofile1=MJPEG\n"));
    ASSERT_TRUE(peer.answer("/ISAPI/System/deviceinfo", 200,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DeviceInfo><model>TV-IP314PI</model>"
                            "<firmwareVersion>V5.4</firmwareVersion></DeviceInfo>"));
    // A shared pointer takes over the device from the unique one, which gives it up through
    // release, so there is one owner throughout.
    QSharedPointer<Device> tvip(camera<TRENDnetCamera>("", TRENDnetCamera::ModelTVIP572).release());
    ASSERT_TRUE(tvip->loadProperties(kBrandAll, false));
    EXPECT_EQ(keys(tvip->properties())["device.global.product.model"], "TV-IP572");
    DeviceContext http;
    http.setType("video");
    http.setAccessProtocol(IAccessProtocol::Http);
    http.setAccessPort(peer.port());
    const std::string tvipUrl = tvip->streamUrl(&http).toString().c_str();
    EXPECT_EQ(tvipUrl.substr(tvipUrl.find('/', 8)), "/video/mjpg.cgi?profileid=1");
    EXPECT_TRUE(peer.requestsTo("/ISAPI/System/deviceinfo").empty());

    QSharedPointer<Device> other(camera<TRENDnetCamera>("", 0).release());
    ASSERT_TRUE(other->loadProperties(kBrandAll, false));
    EXPECT_EQ(keys(other->properties())["device.global.product.model"], "TV-IP314PI");
    const std::string otherUrl = other->streamUrl(&http).toString().c_str();
    EXPECT_EQ(otherUrl.substr(otherUrl.find('/', 8)), "/Streaming/channels/1/preview");
    // This one request came from the first device. The second, built with model 0, did not touch
    // that path.
    EXPECT_EQ(peer.requestsTo("/common/info.cgi").size(), 1u);

    // Without an answer (nothing listens), both models carry the same text.
    for (int model : {0, TRENDnetCamera::ModelTVIP572}) {
        SCOPED_TRACE(model);
        TRENDnetCamera offline(model);
        offline.setAccessHostname("127.0.0.1");
        // Port 1 on the local host has no listener, so the connection fails and the loader falls
        // back to its default text.
        offline.setAccessPort(1);
        // False: the device did not answer, so the properties are the default text.
        EXPECT_FALSE(offline.loadProperties(kBrandAll, false));
        auto loaded = keys(offline.properties());
        EXPECT_EQ(loaded["device.streaming.networkprotocols[0].name"], "rtsp");
        EXPECT_EQ(loaded["device.streaming.networkprotocols[1].name"], "hikvision");
        EXPECT_EQ(loaded["device.streaming.networkprotocols[1].port"], "8000");
        EXPECT_EQ(loaded["device.profiles[1].name"], "Sub");
    }
}

// A login sent with Basic over plain HTTP is readable on the network, so it needs an explicit
// allowance for the host. Each brand is tried before and after that allowance is given.
TEST_F(BrandPeerTest, BasicOnlyFakesNeedTheHostAllowance)
{
    const std::string user = "viewer";
    ASSERT_TRUE(startPeer(user));
    ASSERT_TRUE(text("/cgi-bin/admin/getparam.cgi", "system_info_modelname='Z'\n", 200, "", ",\"auth\":\"basic\""));
    ASSERT_TRUE(text("/command/inquiry.cgi", "var ModelName=\"S\"\n", 200, "inqjs=system", ",\"auth\":\"basic\""));
    ASSERT_TRUE(text("/rcp.xml", rcpValue("str", "B"), 200, rcpQuery("0x0be7", "P_STRING"), ",\"auth\":\"basic\""));
    auto vivotek = camera<VivotekCamera>(user);
    auto sony = camera<SonyCamera>(user);
    auto bosch = camera<BoschCamera>(user);
    // Each load gets its own properties object, so a value found after the allowance cannot be
    // left over from a refused attempt.
    DeviceProperties refused;
    EXPECT_FALSE(vivotek->loadPropertiesFromDevice(&refused, kBrandAll));
    EXPECT_EQ(keys(refused).count("device.global.product.model"), 0u);
    DeviceProperties sonyRefused;
    EXPECT_FALSE(sony->loadPropertiesFromDevice(&sonyRefused, kBrandAll));
    DeviceProperties boschRefused;
    EXPECT_FALSE(bosch->loadPropertiesFromDevice(&boschRefused, kBrandAll));

    // The allowance names host and port and is set on the shared policy instance, not on the
    // cameras. The same three device objects succeed afterwards without being rebuilt.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port(), true));
    DeviceProperties allowed;
    ASSERT_TRUE(vivotek->loadPropertiesFromDevice(&allowed, kBrandAll));
    EXPECT_EQ(keys(allowed)["device.global.product.model"], "Z");
    DeviceProperties sonyAllowed;
    ASSERT_TRUE(sony->loadPropertiesFromDevice(&sonyAllowed, kBrandAll));
    EXPECT_EQ(keys(sonyAllowed)["device.global.product.model"], "S");
    DeviceProperties boschAllowed;
    ASSERT_TRUE(bosch->loadPropertiesFromDevice(&boschAllowed, kBrandAll));
    EXPECT_EQ(keys(boschAllowed)["device.global.product.model"], "B");
}

namespace
{

// Serves JPEG pictures made by ffmpeg on path: an endless multipart stream, or one picture per request.
bool brandServePictures(DeviceTest::DevicePeer &peer, TvTest::TempDir &dir, const std::string &path, bool multipart)
{
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("320x240", 10));
    // Ten is also the number of frames the players wait for; with fewer pictures the caller's
    // assertion fails here and not later in a timeout.
    if (pictures.size() < 10)
        return false;
    std::string parts;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The names depend on the index only, so calls with the same directory write the same
        // files again. The route refers to them by path, so the directory has to outlive the
        // playback.
        const std::string file = dir.file("brand" + std::to_string(i) + ".jpg");
        // The stream is a temporary: it is closed, and the picture written out, at the end of this
        // statement, before the route that names the file is registered.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
        // Builds the JSON list by hand, with a comma before each entry but the first. The delay of
        // 40 ms paces the multipart stream at no more than 25 pictures a second; single answers
        // need none.
        parts += std::string(i ? "," : "") + "{\"headers\":{\"Content-Type\":\"image/jpeg\"},\"body_file\":" +
                 DeviceTest::DevicePeer::quoted(file) + (multipart ? ",\"delay_ms\":40}" : "}");
    }
    // Separate answers for a client that asks for each picture anew, against the repeated parts of
    // one endless answer below.
    if (!multipart)
        return peer.route("{\"path\":" + DeviceTest::DevicePeer::quoted(path) + ",\"responses\":[" + parts + "]}");
    return peer.route("{\"path\":" + DeviceTest::DevicePeer::quoted(path) +
                      ",\"multipart\":{\"boundary\":\"videoframe\",\"repeat\":true,\"parts\":[" + parts + "]}}");
}

// Plays the device's stream for context and waits for 10 media frames.
bool brandPlaysFrames(const QSharedPointer<Device> &device, const QSharedPointer<DeviceContext> &context, int streamId)
{
    // The listener records what the stream delivers; the result is true only when the 10 frames
    // have arrived.
    auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
    const bool got = AcqTest::playUntilMediaFrames(device, context, streamId, QStringLiteral("camera"), listener, 10);
    return got;
}

// Builds the stream request a driver turns into a URL. The port has to be the fake's, since that
// is where the pictures are served.
QSharedPointer<DeviceContext> brandContext(int accessProtocol, int port, const char *codec)
{
    auto context = QSharedPointer<DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(accessProtocol);
    context->setAccessPort(port);
    context->setCodec(codec);
    return context;
}

} // namespace

// Plays real pictures from the URLs the three drivers build, through the acquisition code. A wrong
// path would find no route, so the frames themselves confirm the URL.
TEST_F(BrandPeerTest, BoschSonyAndVivotekPlayPicturesFromTheFake)
{
    ASSERT_TRUE(startPeer());
    TvTest::TempDir dir;
    ASSERT_TRUE(brandServePictures(peer, dir, "/snap.jpg", false));
    ASSERT_TRUE(brandServePictures(peer, dir, "/image1", true));
    ASSERT_TRUE(brandServePictures(peer, dir, "/video.mjpg", true));

    QSharedPointer<Device> bosch(camera<BoschCamera>("").release());
    // "4" is the id of the profile that the Bosch loader lists as Main (H264), but the access
    // protocol JpegHttp asks for still pictures, so /snap.jpg is used.
    EXPECT_TRUE(brandPlaysFrames(bosch, brandContext(IAccessProtocol::JpegHttp, peer.port(), "4"), 61));
    auto requests = peer.requestsTo("/snap.jpg");
    // Each picture is a request of its own, so ten frames need at least ten requests.
    ASSERT_GE(requests.size(), 10u);
    EXPECT_EQ(requests[0].query, "JpegSize=XL");

    QSharedPointer<Device> sony(camera<SonyCamera>("").release());
    auto sonyContext = brandContext(IAccessProtocol::Http, peer.port(), "");
    // The frame rate of the context ends up in the URL as speed=10.
    sonyContext->frameRate() = IVideoFrameRate(10);
    EXPECT_TRUE(brandPlaysFrames(sony, sonyContext, 62));
    requests = peer.requestsTo("/image1");
    // One request is enough here, because a single multipart answer carries all the frames.
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "speed=10");

    QSharedPointer<Device> vivotek(camera<VivotekCamera>("").release());
    EXPECT_TRUE(brandPlaysFrames(vivotek, brandContext(IAccessProtocol::Http, peer.port(), "1"), 63));
    EXPECT_GE(peer.requestsTo("/video.mjpg").size(), 1u);
}
