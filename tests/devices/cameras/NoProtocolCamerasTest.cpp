#include "devices/cameras/ACTiCamera.h"
#include "devices/cameras/AMTKCamera.h"
#include "devices/cameras/AVTechCamera.h"
#include "devices/cameras/CastelCamera.h"
#include "devices/cameras/HuntCamera.h"
#include "devices/cameras/IPCCamera.h"
#include "devices/cameras/ImouCamera.h"
#include "devices/cameras/MilesightCamera.h"
#include "devices/cameras/NoProtocolCameraTexts.h"
#include "devices/cameras/PlanetCamera.h"
#include "devices/cameras/ReolinkCamera.h"
#include "devices/cameras/SiemensCamera.h"
#include "devices/cameras/TruVisionCamera.h"
#include "devices/cameras/UniviewCamera.h"
#include "devices/cameras/VideosecureCamera.h"
#include "devices/cameras/ZavioCamera.h"
#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceProtocol.h"
#include "devices/registry/RegisterDeviceClasses.h"

#include <gtest/gtest.h>

#include "support/TestSecrets.h"
#include "support/TestText.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

// Brand number, brand text and default text of each class without a protocol.
struct NoProtocolBrand {
    uint32_t brandNumber;
    const char *brandText;
    const CameraDefaultText *text;
    int bannerWidth;
};

const NoProtocolBrand kNoProtocolBrands[] = {
    {134, "Uniview", &kUniviewCameraDefaults, 39},
    {133, "Imou", &kImouCameraDefaults, 39},
    {127, "Videosecure", &kVideosecureCameraDefaults, 39},
    {126, "Milesight", &kMilesightCameraDefaults, 39},
    {125, "ACTi", &kACTiCameraDefaults, 39},
    {123, "Zavio", &kZavioCameraDefaults, 39},
    {122, "truVision", &kTruVisionCameraDefaults, 39},
    {121, "Hunt", &kHuntCameraDefaults, 36},
    {120, "IPC", &kIPCCameraDefaults, 39},
    {119, "Reolink", &kReolinkCameraDefaults, 39},
    {117, "Planet", &kPlanetCameraDefaults, 39},
    {114, "A-MTK", &kAMTKCameraDefaults, 36},
    {113, "Castel", &kCastelCameraDefaults, 39},
    {107, "Siemens", &kSiemensCameraDefaults, 39},
    {106, "AVTech", &kAVTechCameraDefaults, 39},
};

std::string textOf(const CameraDefaultText &text)
{
    return std::string(text.bytes, text.length);
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The key=value lines of a text, in order.
std::vector<std::pair<std::string, std::string>> keysOf(const std::string &text)
{
    std::vector<std::pair<std::string, std::string>> keys;
    for (const std::string &line : linesOf(text)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return keys;
}

std::map<std::string, std::string> propertyMap(const DeviceProperties &properties)
{
    std::map<std::string, std::string> keys;
    for (const auto &entry : properties)
        keys[entry.first.c_str()] = entry.second.c_str() ? entry.second.c_str() : "";
    return keys;
}

class NoProtocolCameraFactory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerDeviceClasses();
        DeviceFactory::initialize(DeviceFactory::instance());
    }
    void TearDown() override
    {
        DeviceFactory::dispose(DeviceFactory::instance());
        DeviceClassRegistry::clear();
    }
    static std::unique_ptr<Device> create(uint32_t brandNumber)
    {
        return std::unique_ptr<Device>(DeviceFactory::createCamera(brandNumber << 20));
    }
};

} // namespace

TEST(NoProtocolCameraText, UnivewTextByteForByte)
{
    const std::string expected = "#######################################\n"
                                 "# Uniview camera default configuration\n"
                                 "#######################################\n"
                                 "\n"
                                 "device.global.product.brand=Uniview\n"
                                 "device.global.webinterface.available=true\n"
                                 "device.global.webinterface.port=80\n"
                                 "\n"
                                 "device.profiles.available=true\n"
                                 "device.profiles.count=3\n"
                                 "device.profiles[0].id=1\n"
                                 "device.profiles[1].id=2\n"
                                 "device.profiles[2].id=3\n"
                                 "\n"
                                 "device.streaming.networkprotocols.count=1\n"
                                 "device.streaming.networkprotocols[0].name=rtsp\n"
                                 "device.streaming.networkprotocols[0].enabled=true\n"
                                 "device.streaming.networkprotocols[0].port=554\n";
    EXPECT_EQ(textOf(kUniviewCameraDefaults), expected);
}

TEST(NoProtocolCameraText, EveryTextKeepsTheLayout)
{
    for (const NoProtocolBrand &brand : kNoProtocolBrands) {
        SCOPED_TRACE(brand.brandText);
        const std::string text = textOf(*brand.text);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find('\0'), std::string::npos);
        const std::vector<std::string> lines = linesOf(text);
        ASSERT_GE(lines.size(), 5u);
        const std::string row(brand.bannerWidth, '#');
        EXPECT_EQ(lines[0], row);
        EXPECT_EQ(lines[1], std::string("# ") + brand.brandText + " camera default configuration");
        EXPECT_EQ(lines[2], row);
        EXPECT_EQ(lines[3], "");
        EXPECT_NE(lines.back(), "");
        // One blank line between groups, each group under its own prefix.
        std::string previousGroup;
        for (size_t i = 4; i < lines.size(); ++i) {
            if (lines[i].empty()) {
                EXPECT_FALSE(lines[i - 1].empty()) << "double blank line at " << i;
                continue;
            }
            EXPECT_EQ(lines[i].rfind("device.", 0), 0u) << lines[i];
            const std::string group = lines[i].substr(0, lines[i].find_first_of(".[", 7));
            if (!lines[i - 1].empty() && i > 4) {
                EXPECT_EQ(group, previousGroup) << "group change without a blank line at " << lines[i];
            }
            previousGroup = group;
        }
    }
}

TEST(NoProtocolCameraText, KeysPerBrand)
{
    struct Case {
        const CameraDefaultText *text;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    const std::vector<Case> cases = {
        {&kImouCameraDefaults,
         {{"device.global.product.brand", "Imou"},
          {"device.global.webinterface.available", "false"},
          {"device.profiles.available", "true"},
          {"device.profiles.count", "2"},
          {"device.profiles[0].id", "0"},
          {"device.profiles[0].name", "Main"},
          {"device.profiles[1].id", "1"},
          {"device.profiles[1].name", "Sub"},
          {"device.streaming.networkprotocols.count", "1"},
          {"device.streaming.networkprotocols[0].name", "rtsp"},
          {"device.streaming.networkprotocols[0].enabled", "true"},
          {"device.streaming.networkprotocols[0].port", "554"}}},
        {&kACTiCameraDefaults,
         {{"device.global.product.brand", "ACTi"},
          {"device.global.webinterface.available", "true"},
          {"device.global.webinterface.port", "80"},
          {"device.streaming.networkprotocols.count", "1"},
          {"device.streaming.networkprotocols[0].name", "rtsp"},
          {"device.streaming.networkprotocols[0].enabled", "true"},
          {"device.streaming.networkprotocols[0].port", "7070"}}},
        {&kHuntCameraDefaults,
         {{"device.global.product.brand", "Hunt"},
          {"device.global.webinterface.available", "true"},
          {"device.global.webinterface.port", "80"},
          {"device.profiles.available", "true"},
          {"device.profiles.count", "2"},
          {"device.profiles[0].id", "1"},
          {"device.profiles[1].id", "2"},
          {"device.streaming.networkprotocols.count", "2"},
          {"device.streaming.networkprotocols[0].name", "rtsp"},
          {"device.streaming.networkprotocols[0].enabled", "true"},
          {"device.streaming.networkprotocols[0].port", "554"},
          {"device.streaming.networkprotocols[1].name", "http"},
          {"device.streaming.networkprotocols[1].enabled", "true"},
          {"device.streaming.networkprotocols[1].port", "80"}}},
        {&kSiemensCameraDefaults,
         {{"device.global.product.brand", "Siemens"},
          {"device.global.webinterface.available", "true"},
          {"device.global.webinterface.port", "80"},
          {"device.streaming.networkprotocols.count", "1"},
          {"device.streaming.networkprotocols[0].name", "http"},
          {"device.streaming.networkprotocols[0].enabled", "true"},
          {"device.streaming.networkprotocols[0].port", "80"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys.front().second);
        EXPECT_EQ(keysOf(textOf(*c.text)), c.keys);
    }
    // The A-MTK tail: eight profiles, two protocols, the resolution group last.
    const auto amtk = keysOf(textOf(kAMTKCameraDefaults));
    ASSERT_EQ(amtk.size(), 3u + 2u + 8u + 7u + 6u);
    EXPECT_EQ(amtk[12], (std::pair<std::string, std::string>("device.profiles[7].id", "8")));
    EXPECT_EQ(amtk.back(), (std::pair<std::string, std::string>("device.videoencoder.resolutions[3].id", "160x120")));
    EXPECT_EQ(amtk[amtk.size() - 5].second, "4");
    // The Videosecure text names the brand with a capital S; its brand text does not.
    EXPECT_EQ(keysOf(textOf(kVideosecureCameraDefaults)).front().second, "VideoSecure");
    EXPECT_STREQ(VideosecureCamera().brandName(), "Videosecure");
}

TEST_F(NoProtocolCameraFactory, IdentifierGivesBrandCloneAndDefaultLoad)
{
    for (const NoProtocolBrand &brand : kNoProtocolBrands) {
        SCOPED_TRACE(brand.brandText);
        auto device = create(brand.brandNumber);
        ASSERT_NE(device, nullptr);
        EXPECT_STREQ(device->brandName(), brand.brandText);
        EXPECT_EQ(device->deviceProtocol(), nullptr);

        // Offline load: exactly the text's keys within the sections asked for.
        const int sections = DeviceProperties::SectionGlobal | DeviceProperties::SectionStreaming;
        ASSERT_TRUE(device->loadProperties(DevicePropertiesLoadOptions(sections, 0), true));
        std::map<std::string, std::string> expected;
        for (const auto &key : keysOf(textOf(*brand.text)))
            if (key.first.rfind("device.global.", 0) == 0 || key.first.rfind("device.streaming.", 0) == 0)
                expected.insert(key);
        EXPECT_EQ(propertyMap(device->properties()), expected);

        // A load "from the device" of a class without a protocol gives the whole text, plus the markers.
        auto fresh = create(brand.brandNumber);
        ASSERT_TRUE(fresh->loadProperties(DevicePropertiesLoadOptions(DeviceProperties::AllSections, 0), false));
        std::map<std::string, std::string> loaded = propertyMap(fresh->properties());
        EXPECT_EQ(loaded["device.properties.loaded"], "true");
        loaded.erase("device.properties.loaded");
        loaded.erase("device.properties.loaded.date");
        std::map<std::string, std::string> whole;
        for (const auto &key : keysOf(textOf(*brand.text)))
            whole.insert(key);
        EXPECT_EQ(loaded, whole);

        // A clone carries address, credentials and properties, and has no protocol of its own either.
        fresh->setAccessHostname("camhost");
        fresh->setAccessPort(8080);
        fresh->setAccessUsername("viewer");
        fresh->setAccessPassword(TvTest::Secrets::DevicePassword);
        std::unique_ptr<Device> copy(fresh->clone());
        ASSERT_NE(copy, nullptr);
        const Device &copied = *copy;
        const Device &original = *fresh;
        EXPECT_EQ(typeid(copied), typeid(original));
        EXPECT_STREQ(copy->brandName(), brand.brandText);
        EXPECT_EQ(TvTest::str(copy->accessHostname()), "camhost");
        EXPECT_EQ(copy->accessPort(), 8080);
        EXPECT_EQ(TvTest::str(copy->accessUsername()), "viewer");
        EXPECT_EQ(TvTest::str(copy->accessPassword()), TvTest::Secrets::DevicePassword);
        EXPECT_EQ(propertyMap(copy->properties()), propertyMap(fresh->properties()));
        EXPECT_EQ(copy->deviceProtocol(), nullptr);
    }
}

namespace
{

struct UrlCase {
    const char *name;
    Device *(*make)();
    const char *type;   // context type; nullptr: no context at all
    int accessProtocol; // -1 keeps the device's
    const char *codec;
    const char *channel;    // nullptr: no channel
    const char *resolution; // nullptr: none
    const char *expected;   // URL text; "" for an empty URL
};

template <class T> Device *makeCamera()
{
    return new T();
}

// The URL's text; an empty URL gives "".
std::string textOfUrl(const TkCore::StreamUrl &url)
{
    const TkCore::String text = url.toString();
    return text.isEmpty() ? std::string() : TvTest::str(text);
}

std::string streamUrlText(Device &device, const UrlCase &c)
{
    device.setAccessHostname("camhost");
    device.setAccessPort(80);
    if (!c.type)
        return textOfUrl(device.streamUrl(nullptr));
    DeviceContext context;
    context.setType(c.type);
    context.setAccessProtocol(c.accessProtocol);
    context.setCodec(c.codec);
    if (c.channel)
        context.addChannelId(c.channel);
    if (c.resolution)
        context.setResolution(IVideoResolution(c.resolution));
    return textOfUrl(device.streamUrl(&context));
}

} // namespace

TEST(NoProtocolCameraStreamUrl, RulesPerBrand)
{
    const UrlCase cases[] = {
        // Chosen by the scheme of the base URL.
        {"uniview rtsp empty codec", makeCamera<UniviewCamera>, "video", 3, "", nullptr, nullptr,
         "rtsp://camhost/media/video1"},
        {"uniview rtsp codec 2", makeCamera<UniviewCamera>, "video", 3, "2", nullptr, nullptr,
         "rtsp://camhost/media/video2"},
        {"uniview http", makeCamera<UniviewCamera>, "video", 1, "2", nullptr, nullptr, "http://camhost/"},
        {"uniview device protocol", makeCamera<UniviewCamera>, "video", -1, "2", nullptr, nullptr, "http://camhost/"},
        {"uniview audio", makeCamera<UniviewCamera>, "audio", 3, "", nullptr, nullptr, "rtsp://camhost/"},
        {"uniview no context", makeCamera<UniviewCamera>, nullptr, -1, "", nullptr, nullptr, ""},
        {"imou rtsp", makeCamera<ImouCamera>, "video", 3, "", "-1", nullptr,
         "rtsp://camhost/cam/realmonitor?channel=1&subtype=0&unicast=true"},
        {"imou http", makeCamera<ImouCamera>, "video", 1, "", nullptr, nullptr,
         "http://camhost/cgi-bin/mjpg/video.cgi?channel=1&subtype=0"},
        {"imou channel and codec", makeCamera<ImouCamera>, "video", 3, "1", "4", nullptr,
         "rtsp://camhost/cam/realmonitor?channel=4&subtype=1&unicast=true"},
        {"imou audio", makeCamera<ImouCamera>, "audio", -1, "", nullptr, nullptr, "http://camhost/"},
        {"imou no context", makeCamera<ImouCamera>, nullptr, -1, "", nullptr, nullptr, ""},
        // Chosen by the context's access protocol.
        {"videosecure rtsp codec 2", makeCamera<VideosecureCamera>, "video", 3, "2", nullptr, nullptr,
         "rtsp://camhost/ch01/2"},
        {"videosecure rtsp empty", makeCamera<VideosecureCamera>, "video", 3, "", nullptr, nullptr,
         "rtsp://camhost/ch01/0"},
        {"videosecure not a number", makeCamera<VideosecureCamera>, "video", 3, "x1", nullptr, nullptr,
         "rtsp://camhost/ch01/-1"},
        {"videosecure device protocol", makeCamera<VideosecureCamera>, "video", -1, "2", nullptr, nullptr,
         "http://camhost/"},
        {"zavio rtsp empty", makeCamera<ZavioCamera>, "video", 3, "", nullptr, nullptr, "rtsp://camhost/video.pro1"},
        {"zavio rtsp not a number", makeCamera<ZavioCamera>, "video", 3, "a", nullptr, nullptr,
         "rtsp://camhost/video.pro-1"},
        {"zavio device protocol", makeCamera<ZavioCamera>, "video", -1, "2", nullptr, nullptr, "http://camhost/"},
        {"hunt https", makeCamera<HuntCamera>, "video", 2, "", nullptr, nullptr, "https://camhost/GetData.cgi"},
        {"hunt http", makeCamera<HuntCamera>, "video", 1, "2", nullptr, nullptr, "http://camhost/GetData.cgi"},
        {"hunt rtsp codec 1", makeCamera<HuntCamera>, "video", 3, "1", nullptr, nullptr, "rtsp://camhost/"},
        {"hunt rtsp codec 2", makeCamera<HuntCamera>, "video", 3, "2", nullptr, nullptr, "rtsp://camhost/v2"},
        {"hunt device protocol", makeCamera<HuntCamera>, "video", -1, "2", nullptr, nullptr, "http://camhost/"},
        {"hunt audio", makeCamera<HuntCamera>, "audio", 3, "2", nullptr, nullptr, ""},
        {"hunt no context", makeCamera<HuntCamera>, nullptr, -1, "", nullptr, nullptr, "http://camhost/"},
        {"amtk rtsp", makeCamera<AMTKCamera>, "video", 3, "3", nullptr, "640x480",
         "rtsp://camhost/media.amp?resolution=640x480&streamprofile=Profile3"},
        {"amtk http", makeCamera<AMTKCamera>, "video", 1, "3", nullptr, "640x480",
         "http://camhost/asp/video.cgi?resolution=640x480&profile=3"},
        {"amtk bare", makeCamera<AMTKCamera>, "video", 3, "", nullptr, nullptr, "rtsp://camhost/media.amp"},
        {"amtk device protocol", makeCamera<AMTKCamera>, "video", -1, "2", nullptr, nullptr,
         "http://camhost/asp/video.cgi?profile=2"},
        // Chosen by the codec only.
        {"milesight empty", makeCamera<MilesightCamera>, "video", 3, "", nullptr, nullptr, "rtsp://camhost/sub"},
        {"milesight 0", makeCamera<MilesightCamera>, "video", 3, "0", nullptr, nullptr, "rtsp://camhost/main"},
        {"truvision 2", makeCamera<TruVisionCamera>, "video", 3, "2", nullptr, nullptr,
         "rtsp://camhost/h264/ch1/sub_stream/av_stream"},
        {"truvision empty", makeCamera<TruVisionCamera>, "video", 3, "", nullptr, nullptr,
         "rtsp://camhost/h264/ch1/main_stream/av_stream"},
        {"ipc 1", makeCamera<IPCCamera>, "video", 3, "1", nullptr, nullptr, "rtsp://camhost/1"},
        {"ipc other", makeCamera<IPCCamera>, "video", 3, "2", nullptr, nullptr, "rtsp://camhost/0"},
        {"reolink 1", makeCamera<ReolinkCamera>, "video", 3, "1", nullptr, nullptr,
         "rtsp://camhost/h264Preview_01_sub"},
        {"reolink empty", makeCamera<ReolinkCamera>, "video", 3, "", nullptr, nullptr,
         "rtsp://camhost/h264Preview_01_main"},
        {"planet 1", makeCamera<PlanetCamera>, "video", 3, "1", nullptr, nullptr, "rtsp://camhost/sub"},
        {"planet empty", makeCamera<PlanetCamera>, "video", 3, "", nullptr, nullptr, "rtsp://camhost/main"},
        // Fixed rules, which also answer without a context.
        {"acti", makeCamera<ACTiCamera>, "video", 3, "1", nullptr, nullptr, "rtsp://camhost/"},
        {"acti no context", makeCamera<ACTiCamera>, nullptr, -1, "", nullptr, nullptr, "http://camhost/"},
        {"castel no context", makeCamera<CastelCamera>, nullptr, -1, "", nullptr, nullptr, "http://camhost/"},
        {"siemens", makeCamera<SiemensCamera>, "video", -1, "", nullptr, nullptr,
         "http://camhost/cgi-bin/getstream.cgi"},
        {"siemens no context", makeCamera<SiemensCamera>, nullptr, -1, "", nullptr, nullptr,
         "http://camhost/cgi-bin/getstream.cgi"},
        {"avtech", makeCamera<AVTechCamera>, "video", -1, "3", nullptr, nullptr,
         "http://camhost/cgi-bin/guest/Video.cgi?media=MJPEG"},
        {"avtech no context", makeCamera<AVTechCamera>, nullptr, -1, "", nullptr, nullptr,
         "http://camhost/cgi-bin/guest/Video.cgi?media=MJPEG"},
        {"avtech audio", makeCamera<AVTechCamera>, "audio", -1, "", nullptr, nullptr, ""},
    };
    for (const UrlCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Device> device(c.make());
        EXPECT_EQ(streamUrlText(*device, c), c.expected);
    }
}

TEST(NoProtocolCameraStreamUrl, NonVideoContextGivesEmptyUrl)
{
    Device *(*const makers[])() = {
        makeCamera<VideosecureCamera>, makeCamera<MilesightCamera>, makeCamera<ACTiCamera>,   makeCamera<ZavioCamera>,
        makeCamera<TruVisionCamera>,   makeCamera<HuntCamera>,      makeCamera<IPCCamera>,    makeCamera<ReolinkCamera>,
        makeCamera<PlanetCamera>,      makeCamera<AMTKCamera>,      makeCamera<CastelCamera>, makeCamera<SiemensCamera>,
        makeCamera<AVTechCamera>};
    for (auto make : makers) {
        std::unique_ptr<Device> device(make());
        SCOPED_TRACE(device->brandName());
        for (const char *type : {"audio", "ioport", "event"}) {
            const UrlCase c{type, make, type, 3, "1", nullptr, nullptr, ""};
            EXPECT_EQ(streamUrlText(*device, c), "");
        }
    }
}

// Rules that read the codec or the access protocol have nothing to choose from without a context.
TEST(NoProtocolCameraStreamUrl, MissingContextGivesEmptyUrlWhereTheRuleReadsIt)
{
    Device *(*const makers[])() = {makeCamera<VideosecureCamera>, makeCamera<MilesightCamera>,
                                   makeCamera<ZavioCamera>,       makeCamera<TruVisionCamera>,
                                   makeCamera<IPCCamera>,         makeCamera<ReolinkCamera>,
                                   makeCamera<PlanetCamera>,      makeCamera<AMTKCamera>};
    for (auto make : makers) {
        std::unique_ptr<Device> device(make());
        SCOPED_TRACE(device->brandName());
        const UrlCase c{"none", make, nullptr, -1, "", nullptr, nullptr, ""};
        EXPECT_EQ(streamUrlText(*device, c), "");
    }
}

// The classes with their own text beside the fifteen: an offline load gives exactly that text.
TEST_F(NoProtocolCameraFactory, OtherBrandsLoadTheirTextOffline)
{
    struct Case {
        uint32_t brandNumber;
        const char *brand;
        size_t keyCount;
    };
    const Case cases[] = {{101, "DLink", 3 + 7}, {102, "IQeye", 3 + 7 + 28 + 18}, {103, "Mobotix", 3 + 8 + 7 + 18}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.brand);
        auto device = create(c.brandNumber);
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->loadProperties(DevicePropertiesLoadOptions(DeviceProperties::AllSections, 0), true));
        const auto keys = propertyMap(device->properties());
        EXPECT_EQ(keys.size(), c.keyCount);
        EXPECT_EQ(keys.at("device.global.product.brand"), c.brand);
        EXPECT_EQ(keys.at("device.global.webinterface.port"), "80");
        EXPECT_EQ(keys.at("device.streaming.networkprotocols.count"), "2");
    }
}
