// D-Link and Mobotix drivers against the fake HTTP camera on 127.0.0.1.
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ModuleHttpConnector.h"
#include "devices/cameras/DLinkCamera.h"
#include "devices/cameras/DLinkProtocol.h"
#include "devices/cameras/MobotixCamera.h"
#include "devices/cameras/MobotixProtocol.h"
#include "support/HttpPolicyFixture.h"
#include "support/LogCapture.h"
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

using namespace TkDevice;

namespace
{

// Each test starts the peer, gives it routes, points a driver at it, and then checks both what the
// driver returned and which requests the peer recorded. A path without a route stands for a camera
// that lacks that page.
class CameraPeerTest : public DeviceTest::DevicePeerFixture
{
protected:
    // Without a user the peer starts with default options and the password is left out too; with
    // one, routes can ask for digest or basic authentication.
    bool startPeer(const std::string &user = std::string())
    {
        DeviceTest::DevicePeer::Options options;
        if (!user.empty()) {
            options.user = user;
            options.password = TvTest::Secrets::DevicePassword;
        }
        return peer.start(options);
    }
    // Returns the concrete driver type, so tests can call methods that Device doesn't have, such
    // as readStreamInfo(). The peer must already be started, since the device is pointed at it
    // here.
    template <class T> std::unique_ptr<T> camera(const std::string &user = std::string())
    {
        auto device = std::make_unique<T>();
        pointAt(device.get(), peer, user, TvTest::Secrets::DevicePassword);
        return device;
    }
    // extra is pasted into the route's JSON as it is, so it has to begin with a comma, as in the
    // auth settings of the digest test. Calling this again for a path changes its answer, which
    // the fallback test relies on.
    bool text(const std::string &path, const std::string &body, int status = 200, const std::string &extra = "")
    {
        return peer.route(textRoute(path, body, status, std::string(), extra));
    }
    // Copies the properties into a standard map, so that a whole load can be compared at once and
    // gtest can print the differences. A null text becomes "", because building a std::string from
    // a null pointer is undefined.
    static std::map<std::string, std::string> keys(const DeviceProperties &properties)
    {
        std::map<std::string, std::string> result;
        for (const auto &entry : properties)
            result[entry.first.c_str()] = entry.second.c_str() ? entry.second.c_str() : "";
        return result;
    }

    DeviceTest::DevicePeer peer;
};

const DevicePropertiesLoadOptions kAll(DeviceProperties::AllSections, 0);

} // namespace

TEST_F(CameraPeerTest, DLinkLoaderReadsInfoStreamsAndPresets)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/common/info.cgi", "brand=TRENDnet\nmodel=DCS-5222\nversion=1.02\nmacaddr=00:11:22:33:44:55\n"));
    // The 401 sends the loader on to the same page under /users, which holds the real answer.
    ASSERT_TRUE(text("/config/stream_info.cgi", "", 401));
    // The second profile has neither a resolution nor a URL, and the expected map has no keys for
    // them: what the camera leaves out is not stored as an empty value.
    ASSERT_TRUE(text("/users/stream_info.cgi", "vprofilenum=2\nvprofile1=MJPEG\nvprofileres1=640x480\n"
                                               "vprofileurl1=video.mjpg\nvprofile2=H.264\n"));
    // A preset's id is its position in this list, counted from 1, and nonsetting slots are passed
    // over. Door is second and Gate fourth, so the ids are 2 and 4 while the indexes stay 0 and 1
    // and the count is 2.
    ASSERT_TRUE(text("/config/ptz_preset_list.cgi", "presets=nonsetting,Door,nonsetting,Gate\n"));
    auto device = camera<DLinkCamera>();
    DeviceProperties properties;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kAll));
    const std::map<std::string, std::string> expected = {
        {"device.global.product.brand", "TRENDnet"},
        {"device.global.webinterface.available", "true"},
        {"device.global.webinterface.port", "80"},
        {"device.global.product.model", "DCS-5222"},
        {"device.global.firmware.version", "1.02"},
        {"device.global.network.macaddress", "00:11:22:33:44:55"},
        {"device.profiles.available", "true"},
        {"device.profiles.count", "2"},
        {"device.profiles[0].id", "1"},
        {"device.profiles[0].videoencoder.encoding", "MJPEG"},
        {"device.profiles[0].videoencoder.resolution", "640x480"},
        {"device.profiles[0].stream.count", "1"},
        {"device.profiles[0].stream[0].uri.pathqs", "video.mjpg"},
        {"device.profiles[1].id", "2"},
        {"device.profiles[1].videoencoder.encoding", "H.264"},
        {"device.streaming.networkprotocols.count", "2"},
        {"device.streaming.networkprotocols[0].name", "rtsp"},
        {"device.streaming.networkprotocols[0].port", "554"},
        {"device.streaming.networkprotocols[0].enabled", "true"},
        {"device.streaming.networkprotocols[1].name", "http"},
        {"device.streaming.networkprotocols[1].port", "80"},
        {"device.streaming.networkprotocols[1].enabled", "true"},
        {"device.ptz.presets[0].id", "2"},
        {"device.ptz.presets[1].id", "4"},
        {"device.ptz.presets.count", "2"},
        {"device.overview.available", "true"},
        {"device.overview.url", "/image/jpeg.cgi"},
    };
    // Compares the complete map, so an unexpected extra key fails the test just as a missing one
    // does.
    EXPECT_EQ(keys(properties), expected);
}

TEST_F(CameraPeerTest, DLinkLoaderFailsWhenNothingAnswersAndCapsProfiles)
{
    ASSERT_TRUE(startPeer());
    auto device = camera<DLinkCamera>();
    DeviceProperties properties;
    // No route exists yet, so no page answers. The load reports false but still writes its fixed
    // keys: the brand falls back to DLink, and the overview URL is there.
    EXPECT_FALSE(device->loadPropertiesFromDevice(&properties, kAll));
    auto loaded = keys(properties);
    EXPECT_EQ(loaded["device.global.product.brand"], "DLink");
    EXPECT_EQ(loaded["device.overview.url"], "/image/jpeg.cgi");
    // Absence is tested with count(), since operator[] on a map would create the missing key.
    EXPECT_EQ(loaded.count("device.profiles.count"), 0u);
    EXPECT_EQ(loaded.count("device.ptz.presets.count"), 0u);

    // A huge announced profile count is held to the cap.
    ASSERT_TRUE(text("/config/stream_info.cgi", "vprofilenum=100000000\n"));
    // A new object, so that nothing left from the failed load can satisfy the checks.
    DeviceProperties capped;
    EXPECT_TRUE(device->loadPropertiesFromDevice(&capped, kAll));
    EXPECT_EQ(keys(capped)["device.profiles.count"], std::to_string(kDLinkMaxProfileCount));
    // Profiles are indexed from 0, so the index equal to the cap is the first one that must not
    // exist.
    EXPECT_EQ(keys(capped).count("device.profiles[" + std::to_string(kDLinkMaxProfileCount) + "].id"), 0u);
}

// Lists a camera announces are walked at most to the properties' list cap.
TEST_F(CameraPeerTest, DLinkLoaderCapsPresetsAndRefusesANegativeProfileCount)
{
    ASSERT_TRUE(startPeer());
    // Four names more than the cap, so the list has to be cut. The unset slot placed in front of
    // them shifts the ids by one more.
    const int listed = DeviceProperties::MaxListCount + 4;
    std::string presets = "presets=nonsetting";
    for (int i = 0; i < listed; ++i)
        presets += ",p";
    ASSERT_TRUE(text("/config/ptz_preset_list.cgi", presets + "\n"));
    ASSERT_TRUE(text("/config/stream_info.cgi", "vprofilenum=-3\n"));
    auto device = camera<DLinkCamera>();
    DeviceProperties properties;
    // The capture has to exist before the load, or the warning would be missed.
    TvTest::LogCapture log;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kAll));
    EXPECT_EQ(log.count("[DLink] More than 65536 PTZ presets listed; only 65536 read", TkCore::LogLevelWarning), 1);
    const std::string last = "device.ptz.presets[" + std::to_string(DeviceProperties::MaxListCount - 1) + "].id";
    const std::string past = "device.ptz.presets[" + std::to_string(DeviceProperties::MaxListCount) + "].id";
    EXPECT_EQ(properties.getInt("device.ptz.presets.count", -1), DeviceProperties::MaxListCount);
    // The first slot is unset, so index 0 has id 2 and index n has id n + 2. With a cap of 65536
    // the last index is 65535 and its id 65537, which shows that the cap counts stored presets and
    // not slots walked.
    EXPECT_EQ(properties.getInt(last.c_str(), -1), DeviceProperties::MaxListCount + 1);
    EXPECT_FALSE(properties.contains(past.c_str()));
    // A count of -3 is stored as 0 and the load still succeeds.
    EXPECT_EQ(properties.getInt("device.profiles.count", -1), 0);
}

// An identity text is a short value: a camera that answers a whole page keeps
// only its beginning, cut before a UTF-8 sequence that the cap would split.
TEST_F(CameraPeerTest, MobotixIdentityTextsAreHeldToTheCap)
{
    ASSERT_TRUE(startPeer());
    const std::string page(100000, 'm');
    // With a cap of 256 this is 255 letters followed by a two-byte character. Its first byte would
    // still fit and its second would not, so the whole character has to go and 255 bytes remain.
    const std::string accented = std::string(kMobotixIdentityMaxLength - 1, 's') + "\xc3\xa9tail";
    // The responses are handed out one per request, in the order the driver asks: model, serial
    // number, firmware version, MAC address.
    ASSERT_TRUE(peer.route("{\"path\":\"/control/rcontrol\",\"responses\":[{\"status\":200,\"body\":" +
                           DeviceTest::DevicePeer::quoted(page) +
                           "},{\"status\":200,\"body\":" + DeviceTest::DevicePeer::quoted(accented) +
                           "},{\"status\":200,\"body\":\"MX-V5.2\"},{\"status\":200,\"body\":\"00:03:c5\"}]}"));
    auto device = camera<MobotixCamera>();
    DeviceProperties properties;
    TvTest::LogCapture log;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kAll));
    auto loaded = keys(properties);
    const std::string model = loaded["device.global.product.model"];
    EXPECT_EQ(model.size(), size_t(kMobotixIdentityMaxLength));
    // Finding no other letter shows that the kept text is the beginning of the page and nothing
    // else.
    EXPECT_EQ(model.find_first_not_of('m'), std::string::npos);
    const std::string serial = loaded["device.global.product.serialnumber"];
    EXPECT_EQ(serial.size(), size_t(kMobotixIdentityMaxLength - 1));
    EXPECT_EQ(serial.find_first_not_of('s'), std::string::npos);
    EXPECT_EQ(loaded["device.global.firmware.version"], "MX-V5.2");
    EXPECT_EQ(log.count("[MobotixProtocol] device.global.product.model: answer of 100000 bytes, 256 kept",
                        TkCore::LogLevelWarning),
              1);
}

// The loader falls back on any status but 200; the camera's cache reader only on 401.
TEST_F(CameraPeerTest, DLinkStreamInfoFallbacks)
{
    ASSERT_TRUE(startPeer());
    // A 403 tells the two readers apart: the loader tries the /users page after it, while
    // readStreamInfo() gives up.
    ASSERT_TRUE(text("/config/stream_info.cgi", "", 403));
    ASSERT_TRUE(text("/users/stream_info.cgi", "vprofilenum=1\nvprofile1=MJPEG\n"));
    auto device = camera<DLinkCamera>();
    DeviceProperties properties;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kAll));
    EXPECT_EQ(keys(properties)["device.profiles.count"], "1");
    EXPECT_EQ(peer.requestsTo("/users/stream_info.cgi").size(), 1u);

    // The request count stays at 1, so the second page was not asked for. The cache is empty
    // although the load above reported one profile: loaded properties do not stand in for it.
    EXPECT_FALSE(device->readStreamInfo());
    EXPECT_EQ(peer.requestsTo("/users/stream_info.cgi").size(), 1u);
    EXPECT_EQ(device->profileCount(), 0);

    // With 401 in place of 403, readStreamInfo() also goes on to the /users page, which brings
    // that page's count to 2.
    ASSERT_TRUE(text("/config/stream_info.cgi", "", 401));
    EXPECT_TRUE(device->readStreamInfo());
    EXPECT_EQ(peer.requestsTo("/users/stream_info.cgi").size(), 2u);
    ASSERT_EQ(device->profileCount(), 1);
    EXPECT_EQ(device->profile(0).codec, DLinkCodecMjpeg);

    // The cache is copied by clone.
    std::unique_ptr<Device> copy(device->clone());
    // clone() returns a Device pointer, so a cast is needed to reach the cache; the object behind
    // it is a DLinkCamera like its source.
    EXPECT_EQ(static_cast<DLinkCamera *>(copy.get())->profileCount(), 1);

    ASSERT_TRUE(text("/common/info.cgi", "model=x\nptz=PT\n"));
    EXPECT_TRUE(device->readPtzAbilities());
    EXPECT_EQ(device->ptzAbilities(), 3);
}

TEST_F(CameraPeerTest, DLinkPtzRequests)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/config/ptz_move_rel.cgi", "ok"));
    ASSERT_TRUE(text("/config/ptz_home.cgi", "ok"));
    ASSERT_TRUE(text("/config/ptz_preset.cgi", "ok"));
    // Only the last case needs this page: saving the home position first reads the current one and
    // sends it back.
    ASSERT_TRUE(text("/config/ptz_pos.cgi", "p=120\nt=-15\nz=3\n"));
    auto device = camera<DLinkCamera>();
    // The action is a plain function pointer; the lambdas capture nothing and therefore convert to
    // it.
    struct Case {
        const char *name;
        bool (*run)(DLinkCamera &);
        const char *path;
        const char *query;
    };
    // Full speed or 100 percent becomes 64 steps, fractions are cut towards zero, and the vertical
    // sign is turned round. So 0.5 gives 32, 25 percent up gives t=-16, -10 percent zoom gives -6
    // from -6.4, and 0.01 gives 0 from 0.64. An empty preset name means the home position, which
    // has its own page.
    const Case cases[] = {
        {"move half", [](DLinkCamera &c) { return c.ptzMove(nullptr, 0.5f, -0.5f); }, "/config/ptz_move_rel.cgi",
         "p=32&t=32&z=0"},
        {"move full", [](DLinkCamera &c) { return c.ptzMove(nullptr, 1.0f, 1.0f); }, "/config/ptz_move_rel.cgi",
         "p=64&t=-64&z=0"},
        {"move tiny", [](DLinkCamera &c) { return c.ptzMove(nullptr, 0.01f, 0.0f); }, "/config/ptz_move_rel.cgi",
         "p=0&t=0&z=0"},
        {"relative", [](DLinkCamera &c) { return c.ptzMoveRelative(nullptr, 50, 25, -10); }, "/config/ptz_move_rel.cgi",
         "p=32&t=-16&z=-6"},
        {"relative full", [](DLinkCamera &c) { return c.ptzMoveRelative(nullptr, 100, 100, 100); },
         "/config/ptz_move_rel.cgi", "p=64&t=-64&z=64"},
        {"relative small", [](DLinkCamera &c) { return c.ptzMoveRelative(nullptr, -1, 0, 0); },
         "/config/ptz_move_rel.cgi", "p=0&t=0&z=0"},
        {"go home", [](DLinkCamera &c) { return c.ptzGotoPreset(nullptr, ""); }, "/config/ptz_home.cgi", "act=go"},
        {"go 3", [](DLinkCamera &c) { return c.ptzGotoPreset(nullptr, "3"); }, "/config/ptz_preset.cgi",
         "act=go&name=3"},
        {"save 3", [](DLinkCamera &c) { return c.ptzSavePreset(nullptr, "3"); }, "/config/ptz_preset.cgi",
         "act=add&name=3"},
        {"delete 3", [](DLinkCamera &c) { return c.ptzDeletePreset(nullptr, "3"); }, "/config/ptz_preset.cgi",
         "act=del&name=3"},
        {"save home", [](DLinkCamera &c) { return c.ptzSavePreset(nullptr, ""); }, "/config/ptz_home.cgi",
         "act=set&p=120&t=-15&z=3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share a path and the peer keeps its record between them, so each case is
        // judged by the one request it adds.
        const size_t before = peer.requestsTo(c.path).size();
        EXPECT_TRUE(c.run(*device));
        const auto requests = peer.requestsTo(c.path);
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().query, c.query);
    }
    EXPECT_EQ(device->presetNameEncoding(), 1);
}

// Saving the home position without a readable current position sent p=0&t=0&z=0.
TEST_F(CameraPeerTest, DLinkHomeSaveSendsNothingWithoutAPosition)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/config/ptz_home.cgi", "ok"));
    auto device = camera<DLinkCamera>();
    // Three ways of having no position: an error status whose body still holds a value, an empty
    // page, and a page whose names merely begin like the wanted ones. None of them may count as a
    // position.
    const std::pair<int, const char *> answers[] = {{404, "p=1\n"}, {200, ""}, {200, "pan=1\nspeed=2\n"}};
    for (const auto &answer : answers) {
        SCOPED_TRACE(answer.second);
        // Clears the peer's record, so that a request seen below can only come from this answer.
        ASSERT_TRUE(peer.reset());
        ASSERT_TRUE(text("/config/ptz_pos.cgi", answer.second, answer.first));
        EXPECT_FALSE(device->ptzSavePreset(nullptr, ""));
        EXPECT_TRUE(peer.requestsTo("/config/ptz_home.cgi").empty());
    }
    // Only some values given: the others are 0.
    ASSERT_TRUE(peer.reset());
    // The route is laid again, as the peer was just reset.
    ASSERT_TRUE(text("/config/ptz_home.cgi", "ok"));
    ASSERT_TRUE(text("/config/ptz_pos.cgi", "z=7\n"));
    // One known value is enough for a position, so z=7 alone is sent as p=0&t=0&z=7.
    EXPECT_TRUE(device->ptzSavePreset(nullptr, ""));
    const auto requests = peer.requestsTo("/config/ptz_home.cgi");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "act=set&p=0&t=0&z=7");
}

// Preset names were sent unencoded, so "&", "#" or "+" changed the request.
TEST_F(CameraPeerTest, DLinkPresetNamesReachTheCameraAsTyped)
{
    ASSERT_TRUE(startPeer());
    ASSERT_TRUE(text("/config/ptz_preset.cgi", "ok"));
    auto device = camera<DLinkCamera>();
    // Each name holds a character with a meaning of its own in a URL: a plus may be read as a
    // space, a percent sign starts an escape, & divides parameters, # ends the query, and a bare
    // space is not allowed.
    for (const char *name : {"a+b", "50%", "gate&door", "no#1", "front door"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(peer.reset());
        ASSERT_TRUE(text("/config/ptz_preset.cgi", "ok"));
        EXPECT_TRUE(device->ptzSavePreset(nullptr, name));
        const auto requests = peer.requestsTo("/config/ptz_preset.cgi");
        ASSERT_EQ(requests.size(), 1u);
        const std::string &query = requests[0].query;
        const size_t at = query.find("&name=");
        ASSERT_NE(at, std::string::npos) << query;
        EXPECT_EQ(query.substr(0, at), "act=add");
        // The offset 6 is the length of "&name=". Comparing the decoded text tests that the name
        // survives, without fixing how each character is escaped.
        const TkCore::String decoded = URLTools::decode(TkCore::String(query.substr(at + 6).c_str()));
        EXPECT_STREQ(decoded.c_str(), name) << query;
    }
}

TEST_F(CameraPeerTest, DLinkLoadWithDigestAndWithBasicOverPlainHttp)
{
    const std::string user = "operator";
    ASSERT_TRUE(startPeer(user));
    // This is the only route, so whether the load succeeds rests on this authenticated answer
    // alone.
    ASSERT_TRUE(text("/common/info.cgi", "model=DCS-1\n", 200, ",\"auth\":\"digest\""));
    auto device = camera<DLinkCamera>(user);
    DeviceProperties digest;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&digest, kAll));
    EXPECT_EQ(keys(digest)["device.global.product.model"], "DCS-1");

    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/common/info.cgi", "model=DCS-2\n", 200, ",\"auth\":\"basic\""));
    DeviceProperties refused;
    // By default the credentials are not sent with Basic over plain HTTP, so the page stays out of
    // reach, the load fails and no model is stored.
    EXPECT_FALSE(device->loadPropertiesFromDevice(&refused, kAll));
    EXPECT_EQ(keys(refused).count("device.global.product.model"), 0u);

    // The exception covers this host and port only and is held by a shared instance. The same
    // device object then loads successfully without being built again.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port(), true));
    DeviceProperties allowed;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&allowed, kAll));
    EXPECT_EQ(keys(allowed)["device.global.product.model"], "DCS-2");
}

TEST_F(CameraPeerTest, MobotixLoaderStoresIdentityAndLists)
{
    ASSERT_TRUE(startPeer());
    // The four identity texts are asked in this order.
    ASSERT_TRUE(peer.route("{\"path\":\"/control/rcontrol\",\"responses\":[{\"status\":200,\"body\":\"M16B\\r\\n\"},"
                           "{\"status\":200,\"body\":\"10.1.2.3\"},{\"status\":200,\"body\":\"MX-V5.2\"},"
                           "{\"status\":200,\"body\":\"00:03:c5\"}]}"));
    // Each line holds one value, a # and then the list of choices; only the choices are counted.
    // That gives two channels, and one resolution because customize is not counted as a size.
    ASSERT_TRUE(text("/control/control", "camera=right#right,left\nsize=VGA#VGA,customize\n"));
    auto device = camera<MobotixCamera>();
    DeviceProperties properties;
    ASSERT_TRUE(device->loadPropertiesFromDevice(&properties, kAll));
    auto loaded = keys(properties);
    // The line ending the camera sent is kept; the loader stores the text untrimmed.
    EXPECT_EQ(loaded["device.global.product.model"], "M16B\r\n");
    EXPECT_EQ(loaded["device.global.product.serialnumber"], "10.1.2.3");
    EXPECT_EQ(loaded["device.global.firmware.version"], "MX-V5.2");
    EXPECT_EQ(loaded["device.global.network.macaddress"], "00:03:c5");
    EXPECT_EQ(loaded["device.channels.count"], "2");
    EXPECT_EQ(loaded["device.videoencoder.resolutions.count"], "1");
    EXPECT_EQ(loaded["device.profiles.count"], "3");
    EXPECT_EQ(loaded["device.profiles[2].name"], "H.264");
    EXPECT_EQ(loaded["device.streaming.networkprotocols[1].name"], "rtsp");
    const auto lists = peer.requestsTo("/control/control");
    // Channels and resolutions come from one and the same request.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].query, "list&section=imagecontrol");
    const auto identity = peer.requestsTo("/control/rcontrol");
    ASSERT_EQ(identity.size(), 4u);
    // rfind with position 0 can only match at the start, so this is a test for the prefix.
    EXPECT_EQ(identity[0].query.rfind("action=gettext&message=", 0), 0u);
    // The message holds characters that are escaped in a query, so it is decoded before comparing.
    // The fourth request is the one for the MAC address.
    EXPECT_STREQ(URLTools::decode(TkCore::String(identity[3].query.c_str())).c_str(),
                 "action=gettext&message=$(ID.MAC)");

    // Only the image lists answering is still a load.
    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(text("/control/control", "rotate=x#90\n"));
    DeviceProperties listsOnly;
    EXPECT_TRUE(device->loadPropertiesFromDevice(&listsOnly, kAll));

    // Nothing answering is not, though the fixed keys are written.
    ASSERT_TRUE(peer.reset());
    // An error status is not an answer, so with no identity texts either the load is false. The
    // three profiles come from the fixed keys and are written regardless.
    ASSERT_TRUE(text("/control/control", "", 500));
    DeviceProperties none;
    EXPECT_FALSE(device->loadPropertiesFromDevice(&none, kAll));
    EXPECT_EQ(keys(none)["device.global.product.brand"], "Mobotix");
    EXPECT_EQ(keys(none)["device.profiles.count"], "3");
}

namespace
{

// Serves JPEG pictures made by ffmpeg as an endless multipart stream on path; false when the pictures fail.
bool serveMultipart(DeviceTest::DevicePeer &peer, TvTest::TempDir &dir, const std::string &path)
{
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("320x240", 10));
    // A missing or failing encoder ends here as false, before any route is made.
    if (pictures.size() < 10)
        return false;
    std::string parts;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The route refers to the pictures by file name, so the caller's dir has to live as long
        // as the stream is played.
        const std::string file = dir.file("frame" + std::to_string(i) + ".jpg");
        // The temporary stream closes at the end of the statement, so the picture is complete on
        // disk before the route is sent.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
        parts += std::string(i ? "," : "") + "{\"headers\":{\"Content-Type\":\"image/jpeg\"},\"body_file\":" +
                 DeviceTest::DevicePeer::quoted(file) + ",\"delay_ms\":40}";
    }
    // The parts are repeated, so the wait for ten frames can't run out of pictures.
    return peer.route("{\"path\":" + DeviceTest::DevicePeer::quoted(path) +
                      ",\"multipart\":{\"boundary\":\"videoframe\",\"repeat\":true,\"parts\":[" + parts + "]}}");
}

// Plays the device's stream for context and waits for 10 media frames.
bool playsFrames(const QSharedPointer<Device> &device, const QSharedPointer<DeviceContext> &context, int streamId)
{
    // The listener is made anew for each call, so frames from an earlier playback can't count
    // towards the ten.
    auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
    const bool got = AcqTest::playUntilMediaFrames(device, context, streamId, QStringLiteral("camera"), listener, 10);
    return got;
}

} // namespace

TEST_F(CameraPeerTest, DLinkAndMobotixPlayMultipartJpegOverHttp)
{
    ASSERT_TRUE(startPeer());
    TvTest::TempDir dir;
    ASSERT_TRUE(serveMultipart(peer, dir, "/video/mjpg.cgi"));
    ASSERT_TRUE(serveMultipart(peer, dir, "/control/faststream.jpg"));
    // Only the /users page is served, so the profile has to be found through the loader's
    // fallback.
    ASSERT_TRUE(text("/users/stream_info.cgi", "vprofilenum=1\nvprofile1=MJPEG\n"));

    // release() passes the device from the unique_ptr to the shared pointer that playback takes,
    // leaving a single owner.
    QSharedPointer<Device> dlink(camera<DLinkCamera>().release());
    // The load comes before playing and fills the device's own properties; the one profile it
    // finds is the one named in the stream request, profileid=1.
    ASSERT_TRUE(dlink->loadProperties(kAll, false));
    EXPECT_EQ(keys(dlink->properties())["device.profiles.count"], "1");
    auto context = QSharedPointer<DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(IAccessProtocol::Http);
    context->setAccessPort(peer.port());
    EXPECT_TRUE(playsFrames(dlink, context, 51));
    auto requests = peer.requestsTo("/video/mjpg.cgi");
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "profileid=1");

    QSharedPointer<Device> mobotix(camera<MobotixCamera>().release());
    // Unlike the D-Link context, this one names no protocol and no port, so those have to come
    // from the device.
    auto mxContext = QSharedPointer<DeviceContext>::create();
    mxContext->setType("video");
    mxContext->setCodec("1");
    // The channel id reappears in the request as camera=right.
    mxContext->addChannelId("right");
    EXPECT_TRUE(playsFrames(mobotix, mxContext, 52));
    requests = peer.requestsTo("/control/faststream.jpg");
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "needlength&stream=full&fps=0&camera=right&preview");
}
