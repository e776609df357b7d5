// Samsung/Hanwha, Panasonic, LG, Avigilon and Arecont drivers against the fake
// HTTP camera on 127.0.0.1, through libcurl and the module HTTP connector.
#include "acquisition/ModuleHttpConnector.h"
#include "devices/cameras/ArecontCamera.h"
#include "devices/cameras/AvigilonCamera.h"
#include "devices/cameras/AvigilonVideoEncoder.h"
#include "devices/cameras/HanwhaCamera.h"
#include "devices/cameras/LGCamera.h"
#include "devices/cameras/PanasonicCamera.h"
#include "devices/cameras/SamsungCamera.h"
#include "devices/cameras/SamsungProtocol.h"
#include "support/Certificates.h"
#include "support/HttpPolicyFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/DevicePeerFixture.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace TkDevice;

namespace
{

// Shared by the loader tests below; the exact key counts they expect hold for a load with these
// options.
const DevicePropertiesLoadOptions kLoadAll(DeviceProperties::AllSections, 0);
const char kUser[] = "admin";

// Gives each test its own fake camera, drivers pointed at it, and plain maps and lists to compare.
// The usual order is to start the peer, add routes, make the device, load or send, and then read
// the log.
class BrandDriversPeer : public DeviceTest::DevicePeerFixture
{
protected:
    // Without arguments the peer asks for no login and has no certificate. The tests call this
    // before device(), which needs the peer to point the new driver at it.
    bool startPeer(bool withUser = false, const std::string &certificate = std::string(),
                   const std::string &key = std::string())
    {
        DeviceTest::DevicePeer::Options options;
        if (withUser) {
            options.user = kUser;
            options.password = TvTest::Secrets::BrandCameraPassword;
        }
        options.certificate = certificate;
        options.key = key;
        return peer.start(options);
    }
    // The password is handed over even when the user is empty. The anonymous LG case below expects
    // a header made of the colon alone, so that password must not be sent without a user.
    template <class T> std::unique_ptr<T> device(bool withUser = false)
    {
        auto made = std::make_unique<T>();
        pointAt(made.get(), peer, withUser ? kUser : "", TvTest::Secrets::BrandCameraPassword);
        return made;
    }
    // A text answer on path, for one exact raw query when given.
    bool text(const std::string &path, const std::string &body, int status = 200, const std::string &query = "",
              const std::string &extra = "")
    {
        // The extra text is raw JSON put into the route, so it starts with its own comma, as in
        // ,"auth":"digest". Without a query the route answers whatever query the driver sends,
        // which the PTZ test relies on.
        return peer.route(textRoute(path, body, status, query, extra));
    }
    // Gives the log in order of arrival as path?query, and the bare path when there is no query.
    // Attempts that were refused are listed too, so tests with a Digest login must filter the log
    // themselves.
    std::vector<std::string> requests() const
    {
        std::vector<std::string> out;
        for (const auto &request : peer.log())
            out.push_back(request.path + (request.query.empty() ? "" : "?" + request.query));
        return out;
    }
    // Copies the properties into a plain map for comparison. A null value becomes "", so a test
    // that cares about null or empty must look in the properties themselves.
    static std::map<std::string, std::string> keys(const DeviceProperties &properties)
    {
        std::map<std::string, std::string> result;
        for (const auto &entry : properties)
            result[entry.first.c_str()] = entry.second.c_str() ? entry.second.c_str() : "";
        return result;
    }
    // Finds keys by plain text, with no regard for dots or brackets: "device.events" takes in
    // device.events.count as well as device.events[0].type. An empty result therefore proves that
    // the whole section is missing.
    static std::map<std::string, std::string> withPrefix(const std::map<std::string, std::string> &all,
                                                         const std::string &prefix)
    {
        std::map<std::string, std::string> out;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "starts with" test.
        for (const auto &entry : all)
            if (entry.first.rfind(prefix, 0) == 0)
                out.insert(entry);
        return out;
    }

    DeviceTest::DevicePeer peer;
};

// One count and three keys for each of two protocols make seven keys. They are the 7u in the key
// totals of the Avigilon and Arecont tests, so a key added here changes those sums too.
const std::map<std::string, std::string> kTwoNetworkProtocols = {
    {"device.streaming.networkprotocols.count", "2"},         {"device.streaming.networkprotocols[0].name", "rtsp"},
    {"device.streaming.networkprotocols[0].port", "554"},     {"device.streaming.networkprotocols[0].enabled", "true"},
    {"device.streaming.networkprotocols[1].name", "http"},    {"device.streaming.networkprotocols[1].port", "80"},
    {"device.streaming.networkprotocols[1].enabled", "true"},
};

// Checks in one direction: further keys in the loaded map go unnoticed, so the tests check
// separately for keys that must be absent. Failures don't stop the loop, and one run reports each
// missing or wrong key.
void expectContains(const std::map<std::string, std::string> &all, const std::map<std::string, std::string> &part)
{
    for (const auto &entry : part) {
        const auto found = all.find(entry.first);
        // The end iterator must not be dereferenced, so a missing key is reported without
        // comparing its value.
        if (found == all.end())
            ADD_FAILURE() << "missing " << entry.first;
        else
            EXPECT_EQ(found->second, entry.second) << entry.first;
    }
}

} // namespace

TEST_F(BrandDriversPeer, SamsungLoaderReadsFiveAnswers)
{
    ASSERT_TRUE(startPeer(true));
    // The brand follows the WebURL, not the driver class: this HanwhaCamera is expected to report
    // Samsung because the address is not kHanwhaWebUrl. BuildDate is left empty on purpose, for
    // the check on the firmware date below.
    ASSERT_TRUE(
        text("/stw-cgi/system.cgi",
             "Model=XNV-6080\nSerialNumber=ZC7\nFirmwareVersion=2.10\nBuildDate=\nConnectedMACAddress=00:09:18\n"
             "WebURL=http://www.example.com/\n",
             200, "msubmenu=deviceinfo&action=view", ",\"auth\":\"digest\""));
    // Four channel names give four channels; the line Bad=1 has no channel in it and must not add
    // a fifth.
    ASSERT_TRUE(text("/stw-cgi/media.cgi",
                     "Channel.0.Name=a\nChannel.1.Name=b\nChannel.2.Name=c\nChannel.10.Name=d\nBad=1\n", 200,
                     "msubmenu=videosource&action=view", ",\"auth\":\"digest\""));
    // A change of the profile number opens a new entry, so the numbers 1, 2 under channel 0 and 1,
    // 2 under channel 1 make four profiles with the ids 1, 2, 1, 2. Several lines with the same
    // number fill one entry, and Short.1.2 adds none.
    ASSERT_TRUE(text("/stw-cgi/media.cgi",
                     "Channel.0.Profile.1.Name=MJPEG\nChannel.0.Profile.1.EncodingType=MJPEG\n"
                     "Channel.0.Profile.2.Name=H264\nChannel.0.Profile.2.resolution=1920x1080\n"
                     "Channel.0.Profile.2.FrameRate=30\nChannel.1.Profile.1.Name=Other\nChannel.1.Profile.2.Name="
                     "Kept\nShort.1.2=x\n",
                     200, "msubmenu=videoprofile&action=view", ",\"auth\":\"digest\""));
    // The two known sources together give the three items of the default group; EventSource.Other
    // gives nothing.
    ASSERT_TRUE(text("/stw-cgi/eventsources.cgi",
                     "EventSource.VideoAnalysis.EventAction=x\nEventSource.MotionDetection.EventAction=y\n"
                     "EventSource.Other.EventAction=z\n",
                     200, "msubmenu=sourceoptions&action=view", ",\"auth\":\"digest\""));
    // The installed application adds the second group, numberok. Its single item comes after the
    // three of the default group, so it is event 3 of 4 in the flat list.
    ASSERT_TRUE(text("/stw-cgi/opensdk.cgi", "NumberOkEdgeHanwha.InstalledDate=2026\n", 200,
                     "msubmenu=apps&action=view", ",\"auth\":\"digest\""));
    auto camera = device<HanwhaCamera>(true);
    DeviceProperties properties;
    ASSERT_TRUE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
    const auto loaded = keys(properties);
    expectContains(loaded, kTwoNetworkProtocols);
    const std::map<std::string, std::string> expected = {
        {"device.global.product.brand", "Samsung"},
        {"device.global.product.model", "XNV-6080"},
        {"device.global.product.serialnumber", "ZC7"},
        {"device.global.firmware.version", "2.10"},
        {"device.global.network.macaddress", "00:09:18"},
        {"device.global.webinterface.available", "true"},
        {"device.global.webinterface.port", "80"},
        // Channel.10 sorts before Channel.2.
        {"device.channels[0].id", "0"},
        {"device.channels[1].id", "1"},
        {"device.channels[2].id", "10"},
        {"device.channels[3].id", "2"},
        {"device.channels[3].type", "video"},
        {"device.overview.channels[2].url", "/cgi-bin/video.cgi?msubmenu=jpg"},
        {"device.channels.count", "4"},
        {"device.profiles[0].id", "1"},
        {"device.profiles[0].name", "MJPEG"},
        {"device.profiles[0].videoencoder.encoding", "MJPEG"},
        {"device.profiles[1].id", "2"},
        {"device.profiles[1].name", "H264"},
        {"device.profiles[1].videoencoder.resolution", "1920x1080"},
        {"device.profiles[1].videoencoder.framerate", "30"},
        {"device.profiles[2].id", "1"},
        {"device.profiles[2].name", "Other"},
        // Profile 2 again under the next channel opens a fourth index.
        {"device.profiles[3].id", "2"},
        {"device.profiles[3].name", "Kept"},
        {"device.profiles.count", "4"},
        {"device.events.groups[0].id", "default"},
        {"device.events.groups[0].items[0].type", "motiondetection"},
        {"device.events.groups[0].items[1].type", "linecrossing"},
        {"device.events.groups[0].items[2].type", "areacrossing"},
        {"device.events.groups[0].items.count", "3"},
        {"device.events.groups[0].source", "videostream"},
        {"device.events.groups[1].id", "numberok"},
        {"device.events.groups[1].items[0].type", "licenseplate"},
        {"device.events.groups[1].source", "httpservice"},
        {"device.events.groups.count", "2"},
        {"device.events.available", "true"},
        {"device.events.count", "4"},
        {"device.events[0].type", "motiondetection"},
        {"device.events[3].type", "licenseplate"},
    };
    expectContains(loaded, expected);
    // An empty BuildDate leaves the key out instead of storing an empty text.
    EXPECT_EQ(loaded.count("device.global.firmware.date"), 0u);
    // Each step once, in the loader's order (a Digest challenge answered before each).
    std::vector<std::string> answered;
    // The first try of a step goes out without credentials and is refused, then it is repeated
    // with them. Counting just the requests with an Authorization header leaves one entry a step.
    for (const auto &request : peer.log())
        if (request.hasHeader("Authorization"))
            answered.push_back(request.path + "?" + request.query);
    const std::vector<std::string> order = {"/stw-cgi/system.cgi?msubmenu=deviceinfo&action=view",
                                            "/stw-cgi/media.cgi?msubmenu=videosource&action=view",
                                            "/stw-cgi/media.cgi?msubmenu=videoprofile&action=view",
                                            "/stw-cgi/eventsources.cgi?msubmenu=sourceoptions&action=view",
                                            "/stw-cgi/opensdk.cgi?msubmenu=apps&action=view"};
    EXPECT_EQ(answered, order);
}

TEST_F(BrandDriversPeer, SamsungLoaderBrandGroupsAndFailures)
{
    // With no login there are no challenges, so the size of the log equals the number of steps
    // tried.
    ASSERT_TRUE(startPeer());
    auto camera = device<SamsungCamera>();
    {
        SCOPED_TRACE("nothing answers");
        DeviceProperties properties;
        // The load fails when no step gets an answer, yet the values that don't depend on the
        // camera are still stored.
        EXPECT_FALSE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
        const auto loaded = keys(properties);
        expectContains(loaded, kTwoNetworkProtocols);
        EXPECT_EQ(loaded.at("device.global.product.brand"), "Samsung");
        EXPECT_EQ(loaded.size(), 10u);
        // Five requests show that a failed step doesn't stop the ones after it.
        EXPECT_EQ(peer.log().size(), 5u);
    }
    // Resetting drops the routes and the log, but the peer can still be reached where the camera
    // already points, so the same driver goes on.
    ASSERT_TRUE(peer.reset());
    // The same SamsungCamera now reports Hanwha, because the brand is taken from this address.
    ASSERT_TRUE(text("/stw-cgi/system.cgi", std::string("WebURL=") + kHanwhaWebUrl + "\n", 200));
    // An empty answer with status 200 still counts as an answer: the channel list is stored as
    // unavailable with count 0. The profile request has no route here, so that step fails and
    // leaves no count key at all.
    ASSERT_TRUE(text("/stw-cgi/media.cgi", "", 200, "msubmenu=videosource&action=view"));
    ASSERT_TRUE(text("/stw-cgi/eventsources.cgi", "EventSource.Unknown.EventAction=1\n", 200));
    ASSERT_TRUE(text("/stw-cgi/opensdk.cgi", "Other.InstalledDate=1\n", 200));
    {
        SCOPED_TRACE("one group-less answer each");
        DeviceProperties properties;
        EXPECT_TRUE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
        const auto loaded = keys(properties);
        EXPECT_EQ(loaded.at("device.global.product.brand"), "Hanwha");
        EXPECT_EQ(loaded.at("device.channels.available"), "false");
        EXPECT_EQ(loaded.at("device.channels.count"), "0");
        // Sources and applications that the driver doesn't know must leave no event keys, not even
        // a count of 0.
        EXPECT_TRUE(withPrefix(loaded, "device.events").empty());
        EXPECT_EQ(loaded.count("device.profiles.count"), 0u);
    }
    ASSERT_TRUE(peer.reset());
    // This body would open the numberok group if it were accepted, so the missing event keys below
    // show that the status decides. The Panasonic loader differs and takes a 204 as an answer.
    ASSERT_TRUE(text("/stw-cgi/opensdk.cgi", "NumberOkEdgeHanwha.InstalledDate=1\n", 204));
    ASSERT_TRUE(text("/stw-cgi/media.cgi", "Channel.0.Profile.1.Name=A\n", 200, "msubmenu=videoprofile&action=view"));
    {
        SCOPED_TRACE("one step answers; a 204 is not a 200");
        DeviceProperties properties;
        // One answered step, here the profiles, is enough for the load to succeed.
        EXPECT_TRUE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
        const auto loaded = keys(properties);
        EXPECT_EQ(loaded.at("device.profiles.count"), "1");
        EXPECT_TRUE(withPrefix(loaded, "device.events").empty());
    }
}

// Video sources and profiles are walked at most to the properties' list cap.
TEST_F(BrandDriversPeer, SamsungLoaderCapsChannelsAndProfiles)
{
    ASSERT_TRUE(startPeer());
    // Four entries above the cap make sure that the limit, not the end of the answer, stops the
    // reading.
    const int listed = DeviceProperties::MaxListCount + 4;
    std::string sources;
    std::string profiles;
    for (int i = 0; i < listed; ++i) {
        sources += "Channel." + std::to_string(i) + ".Name=c\n";
        // The numbers differ from line to line, so each line opens a profile of its own.
        profiles += "Channel.0.Profile." + std::to_string(i) + ".Name=p\n";
    }
    ASSERT_TRUE(text("/stw-cgi/media.cgi", sources, 200, "msubmenu=videosource&action=view"));
    ASSERT_TRUE(text("/stw-cgi/media.cgi", profiles, 200, "msubmenu=videoprofile&action=view"));
    auto camera = device<SamsungCamera>();
    DeviceProperties properties;
    // The capture has to exist before the load, or the warnings would be missed.
    TvTest::LogCapture log;
    ASSERT_TRUE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
    // One warning for a whole list is expected, not one for each of the four dropped entries. The
    // number is written out in the text, so a change of MaxListCount means changing these two
    // lines as well.
    EXPECT_EQ(log.count("[SamsungProtocol] More than 65536 video sources; only 65536 read", TkCore::LogLevelWarning),
              1);
    EXPECT_EQ(log.count("[SamsungProtocol] More than 65536 video profiles; only 65536 read", TkCore::LogLevelWarning),
              1);
    const int cap = DeviceProperties::MaxListCount;
    EXPECT_EQ(properties.getInt("device.channels.count", -1), cap);
    EXPECT_EQ(properties.getInt("device.profiles.count", -1), cap);
    // Indexes start at 0, so with a cap of 65536 the last stored entry is 65535, and 65536 must
    // not exist.
    for (const char *list : {"channels", "profiles"}) {
        const std::string prefix = std::string("device.") + list + "[";
        EXPECT_TRUE(properties.contains((prefix + std::to_string(cap - 1) + "].id").c_str())) << list;
        EXPECT_FALSE(properties.contains((prefix + std::to_string(cap) + "].id").c_str())) << list;
    }
}

TEST_F(BrandDriversPeer, PanasonicLoaderReadsInfoAndPtz)
{
    ASSERT_TRUE(startPeer());
    // The width 1280 becomes 1280x1024, while 999 matches no known size, so that profile keeps its
    // encoding but gets no resolution. The two iUniport lines become Cam 1 and Cam 2 by their
    // order, not by the number in the key. The dashes of the MAC address turn into colons.
    ASSERT_TRUE(text("/cgi-bin/getinfo",
                     "NAME=WV-S2131\nSERIAL=\nVERSION=3.0\nMAC=00-80-45-12-34-56\niResolution_h264_2=1280\n"
                     "iResolution_h264_4=999\niUniport_cam1=on\niUniport_cam3=off\n",
                     200, "FILE=1"));
    // The flags are read by position: in 0110 the positions 1 and 2 are set, so presets 1 and 2
    // exist. Position 0 is listed as Home although its flag is 0, which makes three presets.
    ASSERT_TRUE(text("/cgi-bin/setdata", "PTZDPMODE,1\nPREPOSI,0110\n", 200));
    auto camera = device<PanasonicCamera>();
    DeviceProperties properties;
    ASSERT_TRUE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
    const auto loaded = keys(properties);
    expectContains(loaded, kTwoNetworkProtocols);
    const std::map<std::string, std::string> expected = {
        {"device.global.product.brand", "Panasonic"},
        {"device.global.product.model", "WV-S2131"},
        {"device.global.firmware.version", "3.0"},
        {"device.global.network.macaddress", "00:80:45:12:34:56"},
        {"device.profiles[0].id", "0"},
        {"device.profiles[0].videoencoder.resolution", "1280x1024"},
        {"device.profiles[0].videoencoder.encoding", "H.264"},
        {"device.profiles[1].id", "1"},
        {"device.profiles[1].videoencoder.encoding", "H.264"},
        {"device.profiles.count", "2"},
        {"device.channels[0].id", "0"},
        {"device.channels[0].name", "Cam 1"},
        {"device.channels[1].id", "1"},
        {"device.channels[1].name", "Cam 2"},
        {"device.channels.count", "2"},
        {"device.ptz.available", "true"},
        {"device.ptz.continuous.mode", "timer"},
        {"device.ptz.presets", "true"},
        {"device.ptz.presets[0].id", "0"},
        {"device.ptz.presets[0].name", "Home"},
        {"device.ptz.presets[1].id", "1"},
        {"device.ptz.presets[2].name", "2"},
        {"device.ptz.presets.count", "3"},
        {"device.videoencoder.resolutions.count", "4"},
        {"device.videoencoder.resolutions[3].id", "160x120"},
    };
    expectContains(loaded, expected);
    // An empty SERIAL leaves the key out, unlike the model, version and MAC address, which are
    // stored even when they are missing, as the second load shows.
    EXPECT_EQ(loaded.count("device.global.product.serialnumber"), 0u);
    EXPECT_EQ(loaded.count("device.profiles[1].videoencoder.resolution"), 0u);
    EXPECT_EQ(requests(), (std::vector<std::string>{"/cgi-bin/getinfo?FILE=1", "/cgi-bin/setdata"}));

    // 204 without a body is an answer too.
    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/cgi-bin/setdata", "", 204));
    ASSERT_TRUE(text("/cgi-bin/getinfo", "OTHER=1\n", 200));
    DeviceProperties bare;
    EXPECT_TRUE(camera->loadPropertiesFromDevice(&bare, kLoadAll));
    // The empty PTZ answer makes the load go on but brings no PTZ keys.
    EXPECT_TRUE(withPrefix(keys(bare), "device.ptz").empty());
    EXPECT_EQ(keys(bare).at("device.global.webinterface.port"), "80");
    // Missing identity keys are stored as present, empty texts.
    for (const char *key :
         {"device.global.product.model", "device.global.firmware.version", "device.global.network.macaddress"}) {
        // Looked up in the properties themselves, because keys() would turn a null value into ""
        // and hide the difference tested here.
        const auto found = bare.find(TkCore::String(key));
        ASSERT_NE(found, bare.end()) << key;
        EXPECT_FALSE(found->second.isNull()) << key;
        EXPECT_TRUE(found->second.isEmpty()) << key;
    }
    EXPECT_EQ(keys(bare).at("device.profiles.count"), "0");
    EXPECT_EQ(keys(bare).at("device.channels.count"), "0");

    ASSERT_TRUE(peer.reset());
    DeviceProperties none;
    EXPECT_FALSE(camera->loadPropertiesFromDevice(&none, kLoadAll));
    // The resolution list is built in, so it is there even after a load in which nothing answered.
    EXPECT_EQ(keys(none).at("device.videoencoder.resolutions[0].id"), "1280x1024");
}

TEST_F(BrandDriversPeer, PanasonicPtzRequests)
{
    ASSERT_TRUE(startPeer());
    // The routes have no query, so each accepts whatever parameters the driver sends; the log is
    // what gets compared.
    for (const char *path : {"/cgi-bin/camctrl", "/cgi-bin/directctrl", "/cgi-bin/camposiset"})
        ASSERT_TRUE(text(path, "", 204));
    auto camera = device<PanasonicCamera>();
    DeviceProtocol *ptz = camera->deviceProtocol();
    ASSERT_NE(ptz, nullptr);
    EXPECT_TRUE(ptz->ptzMove(nullptr, -0.5f, 0.0f));
    // Values are scaled by ten and a half is rounded upwards: 0.25 gives 2.5 and then 3, while
    // -0.25 gives -2.5 and then -2. Plain rounding away from zero would send -3.
    EXPECT_TRUE(ptz->ptzMove(nullptr, 0.25f, -0.25f));
    // Speeds in percent are scaled to 256 and the tilt changes its sign: 50 gives dpan=128 and
    // dtilt=-128, and -100 gives -256 and 256.
    EXPECT_TRUE(ptz->ptzContinuousStart(nullptr, 50, 50, 50));
    EXPECT_TRUE(ptz->ptzContinuousStart(nullptr, -100, -100, 2));
    EXPECT_TRUE(ptz->ptzContinuousStop(nullptr));
    // A relative move sends pan and tilt to camctrl and zoom to directctrl, and leaves out a part
    // that is zero. The call with both parts therefore adds two lines to the log, the pan first.
    EXPECT_TRUE(ptz->ptzMoveRelative(nullptr, 0, 0, 20));
    EXPECT_TRUE(ptz->ptzMoveRelative(nullptr, 20, 0, 0));
    EXPECT_TRUE(ptz->ptzMoveRelative(nullptr, -20, 0, -100));
    // With nothing to move there is no request, and the call reports failure. The area zoom below
    // also returns false and sends nothing, so neither appears in the expected list.
    EXPECT_FALSE(ptz->ptzMoveRelative(nullptr, 0, 0, 0));
    EXPECT_FALSE(ptz->ptzAreaZoom(nullptr, -0.1f, -0.1f, 0.1f, 0.1f));
    // An empty preset means position 0 when going to one, but deleting with an empty preset sends
    // presetdel without a value.
    EXPECT_TRUE(ptz->ptzGotoPreset(nullptr, TkCore::String("")));
    EXPECT_TRUE(ptz->ptzGotoPreset(nullptr, TkCore::String("3")));
    EXPECT_TRUE(ptz->ptzDeletePreset(nullptr, TkCore::String("2")));
    EXPECT_TRUE(ptz->ptzDeletePreset(nullptr, TkCore::String("")));
    const std::vector<std::string> expected = {
        "/cgi-bin/camctrl?pan=-5&tilt=0",
        "/cgi-bin/camctrl?pan=3&tilt=-2",
        "/cgi-bin/directctrl?dpan=128&dtilt=-128&zoom=4",
        "/cgi-bin/directctrl?dpan=-256&dtilt=256&zoom=3",
        "/cgi-bin/directctrl?dpan=0&dtilt=0&zoom=0",
        "/cgi-bin/directctrl?zoom=4",
        "/cgi-bin/camctrl?pan=2&tilt=0",
        "/cgi-bin/camctrl?pan=-2&tilt=0",
        "/cgi-bin/directctrl?zoom=-4",
        "/cgi-bin/camctrl?preset=0",
        "/cgi-bin/camctrl?preset=3",
        "/cgi-bin/camposiset?presetdel=2",
        "/cgi-bin/camposiset?presetdel",
    };
    EXPECT_EQ(requests(), expected);

    // A failed pan request does not stop the zoom request; the zoom decides.
    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/cgi-bin/camctrl", "", 500));
    ASSERT_TRUE(text("/cgi-bin/directctrl", "", 200));
    EXPECT_TRUE(ptz->ptzMoveRelative(nullptr, 20, 0, 20));
    // With no zoom part to decide the result, the failed pan request makes the call fail.
    EXPECT_FALSE(ptz->ptzMoveRelative(nullptr, 20, 0, 0));
}

TEST_F(BrandDriversPeer, PanasonicSavesAtTheFirstFreePosition)
{
    ASSERT_TRUE(startPeer());
    // Each save reads the map again: the camera's PREPOSI fills up.
    ASSERT_TRUE(peer.route("{\"path\":\"/cgi-bin/setdata\",\"responses\":["
                           "{\"status\":200,\"body\":\"PREPOSI,01100\\n\"},"
                           "{\"status\":200,\"body\":\"PREPOSI,01110\\n\"},"
                           "{\"status\":200,\"body\":\"PREPOSI,01111\\n\"},"
                           "{\"status\":401,\"body\":\"\"}]}"));
    ASSERT_TRUE(text("/cgi-bin/camposiset", "", 200));
    auto camera = device<PanasonicCamera>();
    DeviceProtocol *ptz = camera->deviceProtocol();
    // In 01100 the positions 1 and 2 are taken and position 0 is not offered, so the preset goes
    // to position 3. The name Door is not part of the request.
    EXPECT_TRUE(ptz->ptzSavePreset(nullptr, TkCore::String("Door")));
    // Every position taken: nothing is stored and the save fails.
    EXPECT_FALSE(ptz->ptzSavePreset(nullptr, TkCore::String("Gate")));
    EXPECT_FALSE(ptz->ptzSavePreset(nullptr, TkCore::String("Yard")));
    EXPECT_FALSE(ptz->ptzSavePreset(nullptr, TkCore::String("Hall")));
    auto sent = requests();
    // Checked first because resize() would otherwise pad a shorter list with empty texts.
    ASSERT_GE(sent.size(), 4u);
    // What follows the fourth request belongs to the save that is answered with 401 and is left
    // out of the comparison. The count of camposiset requests below still covers the whole log.
    sent.resize(4);
    EXPECT_EQ(sent, (std::vector<std::string>{"/cgi-bin/setdata", "/cgi-bin/camposiset?presetset=3", "/cgi-bin/setdata",
                                              "/cgi-bin/setdata"}));
    EXPECT_EQ(peer.requestsTo("/cgi-bin/camposiset").size(), 1u);
}

TEST_F(BrandDriversPeer, LGLoaderIdentityAliasesAndEncoders)
{
    ASSERT_TRUE(startPeer(true));
    // The password may go out as Basic over plain HTTP only after this permission, which is given
    // for one host and port. It must be set before the load.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port(), true));
    const std::string basic = ",\"auth\":\"basic\"";
    // The empty manufacturer doesn't matter, as the brand is LG anyway. The dashes in the MAC
    // address stay, unlike with the Panasonic and Arecont loaders.
    ASSERT_TRUE(text("/httpapi", "Manufacturer:\nModel:LW9\nSoftwareVersion:1.0\nMacAddress:00-1C-62\n", 200,
                     "GetDeviceInformation", basic));
    // Profiles are numbered by their order, not by the alias number: Alias3 is the second one
    // found, so it becomes id 2 and is asked for with master=1.
    ASSERT_TRUE(text("/httpapi", "Alias0:Main\nAlias3:Mobile\n", 200, "GetVideoProfileAlias", basic));
    ASSERT_TRUE(text("/httpapi", "videoCodec:VIDEO_CODEC_H264\nwidth:1920\nheight:1080\n", 200,
                     "GetVideoEncoderConfig&channel=0&master=0", basic));
    // Only the part after VIDEO_CODEC_ is kept, so nothing is left for the encoding here, and it
    // is stored as an empty text. The missing height leaves the resolution as "640x".
    ASSERT_TRUE(text("/httpapi", "videoCodec:VIDEO_CODEC_\nwidth:640\n", 200,
                     "GetVideoEncoderConfig&channel=0&master=1", basic));
    auto camera = device<LGCamera>(true);
    DeviceProperties properties;
    ASSERT_TRUE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
    const std::map<std::string, std::string> expected = {
        {"device.global.product.brand", "LG"},
        {"device.global.product.model", "LW9"},
        {"device.global.firmware.version", "1.0"},
        {"device.global.network.macaddress", "00-1C-62"},
        {"device.profiles[0].id", "1"},
        {"device.profiles[0].name", "Main"},
        {"device.profiles[0].videoencoder.encoding", "H264"},
        {"device.profiles[0].videoencoder.resolution", "1920x1080"},
        {"device.profiles[1].id", "2"},
        {"device.profiles[1].name", "Mobile"},
        {"device.profiles[1].videoencoder.encoding", ""},
        {"device.profiles[1].videoencoder.resolution", "640x"},
        {"device.profiles.available", "true"},
        {"device.profiles.count", "2"},
        {"device.streaming.networkprotocols.count", "1"},
        {"device.streaming.networkprotocols[0].name", "rtsp"},
        {"device.streaming.networkprotocols[0].port", "554"},
        {"device.streaming.networkprotocols[0].enabled", "true"},
    };
    // The whole map is compared, so this test also fails when the loader stores a key that is not
    // listed.
    EXPECT_EQ(keys(properties), expected);
    // Four requests for four steps show that Basic is sent at once, without waiting for a
    // challenge.
    EXPECT_EQ(requests(), (std::vector<std::string>{"/httpapi?GetDeviceInformation", "/httpapi?GetVideoProfileAlias",
                                                    "/httpapi?GetVideoEncoderConfig&channel=0&master=0",
                                                    "/httpapi?GetVideoEncoderConfig&channel=0&master=1"}));
    for (const auto &request : peer.log())
        EXPECT_EQ(request.header("Authorization").rfind("Basic ", 0), 0u);
}

TEST_F(BrandDriversPeer, LGErrorAndShortAnswersFailTheirStep)
{
    ASSERT_TRUE(startPeer());
    auto camera = device<LGCamera>();
    struct Case {
        const char *information;
        const char *aliases;
        bool loads;
        std::size_t keyCount;
    };
    // Five keys are there without any answer: the brand and four for the one protocol. A profile
    // adds its id and name plus the list's available and count, 5 + 4 = 9; a model adds one, 5 + 1
    // = 6. An answer starting with "Error:" gives nothing, even when "Model:X" follows on the same
    // line, and neither does one too short to hold a value.
    const Case cases[] = {
        {"Error: not supported\nModel:X\n", "Alias0:A\n", true, 9},
        {"Model:LX1\n", "Error:", true, 6},
        {"Model", "Alias", false, 5},
        {"Error:Model:X", "Alias0:A\n", true, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.information);
        ASSERT_TRUE(peer.reset());
        ASSERT_TRUE(text("/httpapi", c.information, 200, "GetDeviceInformation"));
        ASSERT_TRUE(text("/httpapi", c.aliases, 200, "GetVideoProfileAlias"));
        // The encoder step is refused in each case, so it adds no keys and doesn't change the
        // result either.
        ASSERT_TRUE(text("/httpapi", "Error: busy\n", 200, "GetVideoEncoderConfig&channel=0&master=0"));
        DeviceProperties properties;
        EXPECT_EQ(camera->loadPropertiesFromDevice(&properties, kLoadAll), c.loads);
        EXPECT_EQ(keys(properties).size(), c.keyCount);
    }
}

TEST_F(BrandDriversPeer, LGBasicOnlyWhereAllowedOrOverHttps)
{
    ASSERT_TRUE(startPeer(true));
    // Created before the first load, so that the message about the refused Basic login is caught
    // further down.
    TvTest::LogCapture log;
    auto camera = device<LGCamera>(true);
    ASSERT_TRUE(text("/httpapi", "Model:Digest1\n", 200, "GetDeviceInformation", ",\"auth\":\"digest\""));
    DeviceProperties digest;
    EXPECT_TRUE(camera->loadPropertiesFromDevice(&digest, kLoadAll));
    // Indexing the copied map gives "" for a missing key, so a failed load shows up as a mismatch
    // and not as an exception.
    EXPECT_EQ(keys(digest)["device.global.product.model"], "Digest1");
    for (const auto &request : peer.log())
        EXPECT_EQ(request.header("Authorization").rfind("Basic ", 0), std::string::npos)
            << "no Basic without allowance";

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/httpapi", "Model:Basic1\n", 200, "GetDeviceInformation", ",\"auth\":\"basic\""));
    DeviceProperties refused;
    // The peer now accepts Basic only. Without permission the driver must give up instead of
    // sending the password in the open.
    EXPECT_FALSE(camera->loadPropertiesFromDevice(&refused, kLoadAll));
    EXPECT_EQ(keys(refused).count("device.global.product.model"), 0u);
    EXPECT_TRUE(log.contains("needs the operator's allowance"));

    // The same camera and the same routes are used again, so the permission is the one thing that
    // changes the result.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port(), true));
    DeviceProperties allowed;
    EXPECT_TRUE(camera->loadPropertiesFromDevice(&allowed, kLoadAll));
    EXPECT_EQ(keys(allowed)["device.global.product.model"], "Basic1");

    // Empty credentials still send the Basic scheme, of the colon alone.
    ASSERT_TRUE(peer.reset());
    auto anonymous = device<LGCamera>();
    // This route asks for no login, so the header checked below was sent by the driver unasked.
    // "Og==" is ":" in Base64, an empty user and an empty password.
    ASSERT_TRUE(text("/httpapi", "Model:Anon\n", 200, "GetDeviceInformation"));
    DeviceProperties open;
    EXPECT_TRUE(anonymous->loadPropertiesFromDevice(&open, kLoadAll));
    ASSERT_FALSE(peer.log().empty());
    EXPECT_EQ(peer.log()[0].header("Authorization"), "Basic Og==");
}

TEST_F(BrandDriversPeer, LGBasicOverHttpsWithAPinnedCertificate)
{
    TvTest::TempDir dir;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "lg"));
    ASSERT_TRUE(startPeer(true, dir.file("lg.pem"), dir.file("lg.key")));
    // A self-signed certificate has no authority behind it, so the connection is accepted by its
    // public key. The pin has to be registered for this host and port before the load.
    const std::string pin = TvTest::publicKeyPin(dir.file("lg.pem"));
    ASSERT_FALSE(pin.empty());
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey("127.0.0.1", peer.port(), pin.c_str()));
    ASSERT_TRUE(text("/httpapi", "Model:Secure1\n", 200, "GetDeviceInformation", ",\"auth\":\"basic\""));
    auto camera = device<LGCamera>(true);
    // Over HTTPS the Basic login needs no permission, which is why this test sets none.
    camera->setAccessProtocol(IAccessProtocol::Https);
    DeviceProperties properties;
    EXPECT_TRUE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
    EXPECT_EQ(keys(properties)["device.global.product.model"], "Secure1");
    ASSERT_FALSE(peer.log().empty());
    // It is the very first request that carries the login, so no challenge came before it.
    EXPECT_EQ(peer.log()[0].header("Authorization").rfind("Basic ", 0), 0u) << "pre-emptive over HTTPS";
}

TEST_F(BrandDriversPeer, AvigilonLoaderReadsGeneralJson)
{
    ASSERT_TRUE(startPeer(true));
    // Written out by hand because the answer needs a JSON content type; quoted() turns the body
    // into a JSON text that fits inside the route. The spelling SERIALNUMBER beside
    // firmwareVersion checks that names are found whatever their case.
    ASSERT_TRUE(peer.route("{\"path\":\"/cgi-x/get-general\",\"auth\":\"digest\",\"status\":200,"
                           "\"headers\":{\"Content-Type\":\"application/json\"},\"body\":" +
                           DeviceTest::DevicePeer::quoted(
                               R"({"general":{"firmwareVersion":"4.2","SERIALNUMBER":"AV1","partNumber":"2.0C-H4A",
                                   "macAddress":"00:18:85:01:02:03","deviceNames":["Lobby","Dock"]}})") +
                           "}"));
    auto encoder = device<AvigilonVideoEncoder>(true);
    DeviceProperties properties;
    ASSERT_TRUE(encoder->loadPropertiesFromDevice(&properties, kLoadAll));
    const auto loaded = keys(properties);
    expectContains(loaded, kTwoNetworkProtocols);
    // The two device names become the channels 0 and 1. The answer says nothing about profiles, so
    // the two expected ones come from the driver itself.
    expectContains(loaded, {{"device.global.product.brand", "Avigilon"},
                            {"device.global.firmware.version", "4.2"},
                            {"device.global.product.serialnumber", "AV1"},
                            {"device.global.product.model", "2.0C-H4A"},
                            {"device.global.network.macaddress", "00:18:85:01:02:03"},
                            {"device.channels[0].id", "0"},
                            {"device.channels[0].name", "Lobby"},
                            {"device.channels[1].name", "Dock"},
                            {"device.channels.count", "2"},
                            {"device.profiles.count", "2"},
                            {"device.profiles[1].name", "Sub"}});

    ASSERT_TRUE(peer.reset());
    // The body is valid JSON, but the 401 makes the step fail, so the load fails and no channels
    // are stored. The 16 keys counted below don't depend on the camera's answer.
    ASSERT_TRUE(text("/cgi-x/get-general", "{}", 401));
    auto camera = device<AvigilonCamera>(true);
    DeviceProperties refused;
    EXPECT_FALSE(camera->loadPropertiesFromDevice(&refused, kLoadAll));
    EXPECT_EQ(keys(refused).size(), 3u + 6u + 7u);
    EXPECT_TRUE(withPrefix(keys(refused), "device.channels").empty());
}

TEST_F(BrandDriversPeer, ArecontLoaderParameters)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/get", "model=8185\n", 200, "model"));
    // The answer lacks the name that was asked for, so no firmware version is stored, but the load
    // goes on to the next parameter.
    ASSERT_TRUE(text("/get", "other=1\n", 200, "fwversion"));
    ASSERT_TRUE(text("/get", "mac=00-1A-07-00-00-01\n", 200, "mac"));
    // The value is a bit mask: 5 is 101 in binary, two bits set, so two channels. Their ids run on
    // as 1 and 2 and don't follow the bit positions, which would give 1 and 3.
    ASSERT_TRUE(text("/get", "channelenable=5\n", 200, "channelenable"));
    auto camera = device<ArecontCamera>();
    DeviceProperties properties;
    ASSERT_TRUE(camera->loadPropertiesFromDevice(&properties, kLoadAll));
    const auto loaded = keys(properties);
    expectContains(loaded, kTwoNetworkProtocols);
    expectContains(loaded, {{"device.global.product.brand", "Arecont"},
                            {"device.global.product.model", "8185"},
                            {"device.global.network.macaddress", "00:1A:07:00:00:01"},
                            {"device.channels[0].id", "1"},
                            {"device.channels[1].id", "2"},
                            {"device.channels.count", "2"},
                            {"device.videoencoder.resolutions[1].id", "half"}});
    EXPECT_EQ(loaded.count("device.global.firmware.version"), 0u);
    // Each parameter has a request of its own, in this fixed order.
    EXPECT_EQ(requests(), (std::vector<std::string>{"/get?model", "/get?fwversion", "/get?mac", "/get?channelenable"}));

    struct Case {
        const char *mask;
        bool loads;
        const char *count; // null: no channel key
    };
    // The set bits give the count: 15 is 1111 and gives four channels, 8 is 1000 and gives one. A
    // mask of 0 is a valid answer with no channels, while "abc" is not a number and fails the load
    // although the model was read.
    const Case cases[] = {{"15", true, "4"}, {"8", true, "1"}, {"0", true, "0"}, {"abc", false, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        ASSERT_TRUE(peer.reset());
        ASSERT_TRUE(text("/get", "model=8081\n", 200, "model"));
        ASSERT_TRUE(text("/get", std::string("channelenable=") + c.mask + "\n", 200, "channelenable"));
        DeviceProperties masked;
        // The firmware and MAC requests have no route in this loop, and three of the four cases
        // still load, so those two steps don't decide the result.
        EXPECT_EQ(camera->loadPropertiesFromDevice(&masked, kLoadAll), c.loads);
        const auto got = keys(masked);
        // A count of 0 and a missing count are different results: the first is stored as a key,
        // the second leaves the channel section out entirely.
        if (c.count) {
            EXPECT_EQ(got.at("device.channels.count"), c.count);
        } else {
            EXPECT_TRUE(withPrefix(got, "device.channels").empty());
        }
    }
    ASSERT_TRUE(peer.reset());
    DeviceProperties none;
    EXPECT_FALSE(camera->loadPropertiesFromDevice(&none, kLoadAll));
    // With no answer at all, these 14 keys are what the driver stores by itself, seven of them for
    // the two protocols.
    EXPECT_EQ(keys(none).size(), 3u + 4u + 7u);
}
