// The request convention and the property loader against the fake server.

#include "ServerPeerFixture.h"
#include "devices/server/ServerProtocol.h"

#include <algorithm>

using namespace ServerTest;
using TkDevice::DeviceProperties;
using TkDevice::DevicePropertiesLoadOptions;

namespace
{

constexpr const char *kVersionHeader = "X-Server-APIMethodVersion";

// Only the device version varies, and it decides how the loader goes on: with 2, 3 or 4 it asks
// for /service/properties, with 1 it collects the description from single requests, starting with
// /service/list_streams.
std::string features(int deviceVersion)
{
    return "<features><server_api_version>3</server_api_version><device>" + std::to_string(deviceVersion) +
           "</device></features>";
}

class ServerLoader : public ServerPeerTest
{
protected:
    TkDevice::ServerProtocol *protocol() { return dynamic_cast<TkDevice::ServerProtocol *>(server->deviceProtocol()); }
    // The properties are filled in place and not returned, so a test can also look at what a
    // failed load left behind. Without further arguments the call asks for all sections, with no
    // flags and an empty stream id.
    bool load(DeviceProperties &properties, int sections = DeviceProperties::AllSections, int flags = 0,
              const char *streamId = "")
    {
        DevicePropertiesLoadOptions options(sections, flags);
        options.setStreamId(streamId);
        return protocol()->loadProperties(&properties, options);
    }
    TkCore::Url base() const { return server->url(nullptr); }
    // Counts whole lines that are equal, so a request with one more query item does not match.
    static int countOf(const std::vector<std::string> &lines, const std::string &line)
    {
        return int(std::count(lines.begin(), lines.end(), line));
    }
    static bool hasKey(const DeviceProperties &properties, const char *key) { return properties.contains(key); }
};

} // namespace

// The same requests go out on two levels that treat version 0 differently: the protocol leaves the
// header out for 0 and below, while the device call sends "0". On the protocol level 204 counts as
// failure like 404, although it is a 2xx status.
TEST_F(ServerLoader, MethodVersionHeaderAndTwoHundredAsTheOnlySuccess)
{
    ASSERT_TRUE(peer->answer("/probe", 200, "<a/>", "application/xml", "n=0"));
    ASSERT_TRUE(peer->answer("/probe", 204, "", "text/plain", "n=204"));
    ASSERT_TRUE(peer->answer("/probe", 404, "none", "text/plain", "n=404"));
    struct Row {
        const char *query;
        int version;
        bool deviceLevel;
        bool result;
        const char *header; // null: absent
    };
    const Row rows[] = {
        {"n=0", 0, false, true, nullptr}, {"n=0", -1, false, true, nullptr}, {"n=0", 1, false, true, "1"},
        {"n=0", 3, false, true, "3"},     {"n=204", 1, false, false, "1"},   {"n=404", 0, false, false, nullptr},
        {"n=0", 0, true, true, "0"},      {"n=0", 1, true, true, "1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.query) + " version " + std::to_string(row.version) +
                     (row.deviceLevel ? " device" : " protocol"));
        // Gives the row an empty request log, which the check for exactly one request below
        // depends on.
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/probe", 200, "<a/>", "application/xml", "n=0"));
        ASSERT_TRUE(peer->answer("/probe", 204, "", "text/plain", "n=204"));
        ASSERT_TRUE(peer->answer("/probe", 404, "none", "text/plain", "n=404"));
        TkCore::Url url = base();
        url.setPathAndQuery(TkCore::String("/probe?") + row.query);
        if (row.deviceLevel) {
            // Starts as null so that the check after the call proves the body was set by it.
            char *body = nullptr;
            // The device call returns the HTTP status, whereas the protocol call in the other
            // branch returns a bool; comparing with 200 makes the two fit the same column.
            EXPECT_EQ(server->executeUrlWithVersion(url, &body, row.version) == 200, row.result);
            ASSERT_NE(body, nullptr);
            EXPECT_STREQ(body, "<a/>");
            // The body is handed to the caller as a C allocation, so it is released with free and
            // not with delete.
            std::free(body);
        } else {
            TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
            TkCore::HttpResponse response;
            EXPECT_EQ(protocol()->executeRequest(&request, &response, row.version), row.result);
        }
        const auto requests = peer->requestsTo("/probe");
        // Exactly one request also shows that neither 204 nor 404 leads to a second attempt.
        ASSERT_EQ(requests.size(), 1u);
        // Presence is checked apart from the value because a missing header and a header of "0"
        // are different answers here.
        EXPECT_EQ(requests[0].hasHeader(kVersionHeader), row.header != nullptr);
        if (row.header) {
            EXPECT_EQ(requests[0].header(kVersionHeader), row.header);
        }
    }
}

// From device version 2 on, two requests are enough: the features, then the server's whole
// property set. The server sends more than was asked for, and the loader keeps just the requested
// sections.
TEST_F(ServerLoader, RecentServerHandsOutItsWholeSetThroughTheSectionFilter)
{
    struct Row {
        const char *name;
        int version;
        int flags;
        const char *streamId;
        const char *query;
    };
    // Flag bit 1 asks for stream_id and bit 2 for reload, so 3 gives both items and 1 only the
    // stream. Version 2 gets neither even with flags 3 and a stream id; the items appear with
    // version 3. The version 4 row has an empty query because its flags are 0.
    const Row rows[] = {
        {"VersionTwoNoItems", 2, 3, "cam7", ""},
        {"ReloadAndStream", 3, 3, "cam7", "reload&stream_id=cam7"},
        {"StreamOnly", 3, 1, "cam7", "stream_id=cam7"},
        {"NeitherItem", 4, 0, "", ""},
    };
    // The text mixes a comment line, both kinds of line ending and a value containing a space. The
    // model must come out as "RS 9", without the carriage return that ends its line. The PTZ key
    // is there to be filtered out.
    const std::string answer = "# the server's description\r\ndevice.global.model=RS 9\r\n"
                               "device.channels.count=2\ndevice.ptz.channels[0].available=true\n";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/service/features", 200, features(row.version)));
        ASSERT_TRUE(peer->answer("/service/properties", 200, answer, "text/plain"));
        DeviceProperties properties;
        EXPECT_TRUE(load(properties, DeviceProperties::SectionGlobal | DeviceProperties::SectionChannels, row.flags,
                         row.streamId));
        const auto requests = peer->log();
        // Exactly two requests: the stream list and the PTZ requests of the piecewise way must not
        // be sent as well.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].path, "/service/properties");
        EXPECT_EQ(requests[1].query, row.query);
        for (const auto &request : requests)
            EXPECT_FALSE(request.hasHeader(kVersionHeader)) << request.path;
        EXPECT_EQ(textOf(properties.value("device.global.model")), "RS 9");
        EXPECT_EQ(textOf(properties.value("device.channels.count")), "2");
        EXPECT_FALSE(hasKey(properties, "device.ptz.channels[0].available")) << "outside the sections";
        // This key is not in the properties answer; it comes from the features request and has to
        // survive the second step.
        EXPECT_EQ(textOf(properties.value("device.global.api.device.version")), std::to_string(row.version));
    }

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/features", 200, features(2)));
    // A failing property request fails the load, and there is no change to the piecewise way: the
    // web interface port and resolutions that it would add are missing from the two keys counted
    // below.
    ASSERT_TRUE(peer->answer("/service/properties", 500, "down", "text/plain"));
    DeviceProperties properties;
    EXPECT_FALSE(load(properties));
    EXPECT_EQ(properties.size(), 2u) << "only the features' keys";
}

// Runs on the answers the peer has from the start, with device version 1. The whole list of
// requests is compared, so both their order and the absence of others are fixed. Channel 12 is in
// the description but gets no PTZ request.
TEST_F(ServerLoader, OlderServerIsLoadedPieceByPiece)
{
    DeviceProperties properties;
    ASSERT_TRUE(load(properties));
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"/service/features", "/service/list_streams",
                                                        "/service/ptz_control?id=11&action=status&reload",
                                                        "/service/ptz_control?id=11&action=list_presets",
                                                        "/service/guard_tour_control?id=11&action=list_guard_tour"}));
    for (const auto &request : peer->log()) {
        // Of all these requests only the preset list carries the method version header, with the
        // value 1.
        const bool presets = request.query == "id=11&action=list_presets";
        EXPECT_EQ(request.hasHeader(kVersionHeader), presets) << request.query;
        if (presets) {
            EXPECT_EQ(request.header(kVersionHeader), "1");
        }
    }
    // A null value means that the key must be absent. That is the case for
    // device.ptz.channels.count, although the channels' own preset count is written.
    const std::pair<const char *, const char *> expected[] = {
        {"device.global.api.device.version", "1"},
        {"device.global.api.recodings.version", "2"},
        {"device.global.webinterface.available", "true"},
        {"device.global.webinterface.port", "25000"},
        {"device.videoencoder.resolutions.count", "4"},
        {"device.videoencoder.resolutions[3].name", "1:8"},
        {"device.streaming.networkprotocols[0].enabled", "true"},
        {"device.channels.count", "2"},
        {"device.channels[0].name", "Gate"},
        {"device.channels[1].id", "12"},
        {"device.ptz.channels[0].pan.absolute", "true"},
        {"device.ptz.channels[0].zoom.continuous", "true"},
        {"device.ptz.channels[0].presets[1].name", "Yard"},
        {"device.ptz.channels[0].presets.count", "2"},
        {"device.ptz.channels[0].guardtours[0].id", "5"},
        {"device.ptz.channels[0].guardtours[0].running", "true"},
        {"device.ptz.channels.count", nullptr},
    };
    for (const auto &[key, value] : expected) {
        if (value)
            EXPECT_EQ(textOf(properties.value(key)), value) << key;
        else
            EXPECT_FALSE(hasKey(properties, key)) << key;
    }
    EXPECT_FALSE(hasKey(properties, "device.global.product.brand")) << "the brand comes only with the defaults";
}

// Trouble with the features never fails the load, since the loader then continues piece by piece.
// The stream list is what decides: without it the load returns false.
TEST_F(ServerLoader, PiecewiseFallbacks)
{
    struct Row {
        const char *name;
        int featuresStatus;
        std::string featuresBody;
        int listStatus;
        std::string listBody;
        bool result;
        std::vector<std::string> requests;
        const char *versionKey; // value of the device version key, null when absent
    };
    const std::string noStreams = "<device_streams/>";
    // A version that is not a number is stored as -1 and loaded piecewise. In the broken document
    // the 2 is read before the text breaks off, so its key stays, but the loader still goes to the
    // stream list and not to /service/properties, which a complete answer with version 2 would
    // lead to.
    const Row rows[] = {
        {"FeaturesMissing", 404, "", 200, noStreams, true, {"/service/features", "/service/list_streams"}, nullptr},
        {"VersionNotANumber",
         200,
         "<f><device>zz</device></f>",
         200,
         noStreams,
         true,
         {"/service/features", "/service/list_streams"},
         "-1"},
        {"BrokenFeaturesKeepTheirVersion",
         200,
         "<f><device>2</device><stream>1</str",
         200,
         noStreams,
         true,
         {"/service/features", "/service/list_streams"},
         "2"},
        {"StreamListMissing", 200, features(1), 404, "", false, {"/service/features", "/service/list_streams"}, "1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/service/features", row.featuresStatus, row.featuresBody));
        ASSERT_TRUE(peer->answer("/service/list_streams", row.listStatus, row.listBody));
        DeviceProperties properties;
        EXPECT_EQ(load(properties), row.result);
        EXPECT_EQ(requestLines(), row.requests);
        // These two values hold in each row, even where the stream list is missing, so they do not
        // depend on what the server answers.
        EXPECT_EQ(textOf(properties.value("device.global.webinterface.port")), "25000");
        EXPECT_EQ(textOf(properties.value("device.videoencoder.resolutions[2].id")), "4");
        if (row.versionKey)
            EXPECT_EQ(textOf(properties.value("device.global.api.device.version")), row.versionKey);
        else
            EXPECT_FALSE(hasKey(properties, "device.global.api.device.version"));
        // A failed list leaves no channel count at all, which differs from a count of zero.
        if (!row.result) {
            EXPECT_FALSE(hasKey(properties, "device.channels.count"));
        }
    }
}

// Channel 11 goes through the answers of each row while channel 12 stays the same, so the test
// shows both how one channel's requests end and that this does not stop the next one.
TEST_F(ServerLoader, PtzPassFollowsEachChannelsAnswers)
{
    // Both channels are marked as PTZ, otherwise channel 12 would not be asked and could not show
    // that the pass goes on.
    const std::string twoPtz = "<device_streams><stream channel=\"11\" ptz=\"true\"/><stream channel=\"12\" "
                               "ptz=\"true\"/></device_streams>";
    // Besides pan it grants presets and guard tours, and these two grants are what bring about the
    // list requests that follow.
    const std::string panOnly = "<ptz><pan>true</pan><preset>true</preset><guard_tour>true</guard_tour></ptz>";
    // An answer belongs to a path together with its query, so the attempt with reload and the one
    // without can be given different statuses.
    struct Answer {
        const char *path;
        const char *query;
        int status;
        const char *contentType;
        std::string body;
    };
    struct Row {
        const char *name;
        std::vector<Answer> answers;
        std::vector<std::string> requests; // for channel 11
        // For these and the absent keys only the presence is checked, not the value.
        std::vector<std::string> grantedKeys;
        std::vector<std::string> absentKeys;
    };
    // This is the status request without reload; rows append "&reload" for the first attempt,
    // which carries it.
    const std::string cap = "/service/ptz_control?id=11&action=status";
    const std::string presets = "/service/ptz_control?id=11&action=list_presets";
    const std::string tours = "/service/guard_tour_control?id=11&action=list_guard_tour";
    // Index 0 is channel 11 because it comes first in the stream list; channel 12 has index 1.
    const std::string p = "device.ptz.channels[0].";
    // The status answer decides how a channel goes on. 400 brings one more attempt without reload,
    // and a second 400 ends it; 403 and 500 end it at once. XML grants what it names: pan gives
    // pan.absolute but not pan.relative. Any other type with 200 grants everything except
    // continuous movement. For the preset list, 403 still lets the guard tours be asked, while 404
    // ends the channel before them.
    const Row rows[] = {
        {"CapacityFailureEndsTheChannel",
         {{"/service/ptz_control", "id=11&action=status&reload", 500, "text/plain", "down"}},
         {cap + "&reload"},
         {},
         {p + "presets"}},
        {"BadRequestRetriedWithoutReload",
         {{"/service/ptz_control", "id=11&action=status&reload", 400, "text/plain", "no"},
          {"/service/ptz_control", "id=11&action=status", 200, "text/xml", panOnly},
          {"/service/ptz_control", "id=11&action=list_presets", 200, "application/xml", "<presets/>"},
          {"/service/guard_tour_control", "id=11&action=list_guard_tour", 200, "application/xml", "<guard_tours/>"}},
         {cap + "&reload", cap, presets, tours},
         {p + "pan.absolute", p + "presets.count", p + "guardtours.count"},
         {p + "tilt.absolute"}},
        {"TwoBadRequestsSucceedWithNothing",
         {{"/service/ptz_control", "id=11&action=status&reload", 400, "text/plain", "no"},
          {"/service/ptz_control", "id=11&action=status", 400, "text/plain", "no"}},
         {cap + "&reload", cap},
         {},
         {p + "pan.absolute", p + "presets"}},
        {"ForbiddenSucceedsWithNothing",
         {{"/service/ptz_control", "id=11&action=status&reload", 403, "text/plain", "no"}},
         {cap + "&reload"},
         {},
         {p + "pan.absolute"}},
        {"XmlWithCharsetIsParsed",
         {{"/service/ptz_control", "id=11&action=status&reload", 200, "application/xml; charset=utf-8",
           "<ptz><pan>true</pan></ptz>"}},
         {cap + "&reload"},
         {p + "pan.absolute"},
         {p + "pan.relative", p + "presets", p + "movepoint"}},
        {"OtherTypeGrantsAllButContinuous",
         {{"/service/ptz_control", "id=11&action=status&reload", 200, "text/plain", "yes"},
          {"/service/ptz_control", "id=11&action=list_presets", 404, "text/plain", "none"}},
         {cap + "&reload", presets},
         {p + "pan.absolute", p + "pan.relative", p + "tilt.relative", p + "zoom.relative", p + "presets",
          p + "guardtours", p + "areazoom", p + "movepoint"},
         {p + "pan.continuous", p + "zoom.continuous"}},
        {"ForbiddenPresetsStillAskGuardTours",
         {{"/service/ptz_control", "id=11&action=status&reload", 200, "application/xml", panOnly},
          {"/service/ptz_control", "id=11&action=list_presets", 403, "text/plain", "no"}},
         {cap + "&reload", presets, tours},
         {p + "guardtours[0].id"},
         {p + "presets.count"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/service/list_streams", 200, twoPtz));
        // Channel 12 answers as a small PTZ camera each time.
        ASSERT_TRUE(peer->answer("/service/ptz_control", 200, "<ptz><zoom>true</zoom></ptz>", "text/xml",
                                 "id=12&action=status&reload"));
        // Set after the common answers and tied to channel 11's queries. A request without an
        // answer of its own in the row gets what the peer already holds, such as the guard tour
        // list in the last row.
        for (const Answer &a : row.answers)
            ASSERT_TRUE(peer->answer(a.path, a.status, a.body, a.contentType, a.query));
        DeviceProperties properties;
        EXPECT_TRUE(load(properties)) << "PTZ steps never fail the load";
        // Keeps channel 11's requests in the order sent and drops the features, the stream list
        // and channel 12, so rows list only what they are about.
        std::vector<std::string> channel11;
        for (const std::string &line : requestLines())
            if (line.find("id=11") != std::string::npos)
                channel11.push_back(line);
        EXPECT_EQ(channel11, row.requests);
        EXPECT_EQ(countOf(requestLines(), "/service/ptz_control?id=12&action=status&reload"), 1)
            << "the next channel is still processed";
        // The small camera names only zoom, which becomes zoom.absolute under the second index.
        EXPECT_EQ(textOf(properties.value("device.ptz.channels[1].zoom.absolute")), "true");
        for (const std::string &key : row.grantedKeys)
            EXPECT_TRUE(hasKey(properties, key.c_str())) << key;
        for (const std::string &key : row.absentKeys)
            EXPECT_FALSE(hasKey(properties, key.c_str())) << key;
    }
}

// An empty list is a valid answer: the load succeeds and reports the channels as not available. A
// list that is missing, by contrast, fails the load.
TEST_F(ServerLoader, StreamListWithoutStreamsAsksNoPtz)
{
    ASSERT_TRUE(peer->answer("/service/list_streams", 200, "<device_streams></device_streams>"));
    DeviceProperties properties;
    EXPECT_TRUE(load(properties));
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"/service/features", "/service/list_streams"}));
    EXPECT_EQ(textOf(properties.value("device.channels.available")), "false");
}

TEST_F(ServerLoader, ChunkedAnswersAreReadWhole)
{
    // The route is given as JSON because it needs chunk settings, which the answer calls do not
    // pass. Chunks of 7 bytes cut through the tags: the first holds "<device" and the second
    // "_stream", so a reader that stopped after one chunk would find no channel. The quotes are
    // escaped twice, once for C++ and once for JSON.
    ASSERT_TRUE(peer->route("{\"path\":\"/service/list_streams\",\"chunked\":true,\"chunk_size\":7,"
                            "\"chunk_delay_ms\":2,\"headers\":{\"Content-Type\":\"application/xml\"},\"body\":"
                            "\"<device_streams><stream name=\\\"A\\\" channel=\\\"1\\\"/><stream channel=\\\"2\\\"/>"
                            "</device_streams>\"}"));
    DeviceProperties properties;
    EXPECT_TRUE(load(properties));
    // The second stream is near the end of the body, so a count of 2 shows that the later chunks
    // were read too.
    EXPECT_EQ(textOf(properties.value("device.channels.count")), "2");
    EXPECT_EQ(textOf(properties.value("device.channels[0].name")), "A");
}
