// Bosch, Sony, Vivotek and TRENDnet drivers offline: reply and answer readers, property
// mappings, stream URL rules, default texts and model functions.
#include "devices/cameras/BoschCamera.h"
#include "devices/cameras/BoschProtocol.h"
#include "devices/cameras/DLinkProtocol.h"
#include "devices/cameras/SonyCamera.h"
#include "devices/cameras/SonyInquiry.h"
#include "devices/cameras/SonyProtocol.h"
#include "devices/cameras/TRENDnetCamera.h"
#include "devices/cameras/VivotekCamera.h"
#include "devices/cameras/VivotekProtocol.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "support/LogCapture.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace TkDevice;

namespace
{

std::map<std::string, std::string> brandKeys(const DeviceProperties &properties)
{
    std::map<std::string, std::string> keys;
    for (const auto &entry : properties)
        keys[entry.first.c_str()] = entry.second.c_str() ? entry.second.c_str() : "";
    return keys;
}

std::string brandText(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

TkCore::Properties brandAnswer(const char *text)
{
    TkCore::Properties answer;
    answer.loadFromText(text);
    return answer;
}

} // namespace

TEST(BoschRcpReply, ValueElementsErrorsAndDepth)
{
    struct Case {
        const char *name;
        const char *type;
        const char *body;
        bool ok;
        const char *value;
    };
    const Case cases[] = {
        {"deep str", "P_OCTET", "<rcp><result><a><str>31 32 33 34</str></a></result></rcp>", true, "31 32 33 34"},
        {"dec", "T_DWORD", "<rcp><result><dec>2</dec></result></rcp>", true, "2"},
        {"err beside value", "P_STRING", "<rcp><result><str>x</str><err>0x0b</err></result></rcp>", false, ""},
        {"two str", "P_STRING", "<rcp><str>first</str><str>second</str></rcp>", true, "second"},
        {"dword answered with str", "T_DWORD", "<rcp><str>5</str></rcp>", true, ""},
        {"empty body", "P_STRING", "", true, ""},
        {"empty element", "P_STRING", "<rcp><str/></rcp>", true, ""},
        {"prefixed name", "P_STRING", "<rcp><x:str>no</x:str></rcp>", true, ""},
        {"broken", "P_STRING", "<rcp><str>a</str><str b", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TkCore::String value("untouched");
        EXPECT_EQ(BoschProtocol::readReply(TkCore::String(c.body), c.type, &value), c.ok);
        EXPECT_EQ(brandText(value), c.ok ? c.value : "untouched");
    }
}

TEST(BoschHeadAnswers, NarrowPositionsBitmapAndNames)
{
    EXPECT_EQ(brandText(BoschProtocol::narrowHexText("0041004200")), "4142");
    EXPECT_EQ(brandText(BoschProtocol::narrowHexText("004")), "");
    EXPECT_EQ(BoschProtocol::replyPosition("0x81 00 06 01 12 F2 30"), 0xF230);
    EXPECT_EQ(BoschProtocol::replyPosition("0x810006"), 0);
    EXPECT_EQ(BoschProtocol::replyPosition("0x8100060112FFFFFFFFFFFF"), 0x7FFFFFFF);

    const std::vector<int32_t> six = BoschProtocol::replyBitmap("0x8100062000 00000006");
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0], 6);
    EXPECT_EQ(BoschProtocol::bitmapPreset(0, 1), 0);
    EXPECT_EQ(BoschProtocol::bitmapPreset(0, 2), 1);
    EXPECT_EQ(BoschProtocol::replyBitmap("0x8100062000 8000000000000001").size(), 2u);
    EXPECT_EQ(BoschProtocol::replyBitmap("0x8100062000 80000000")[0], 0x7FFFFFFF);
    EXPECT_TRUE(BoschProtocol::replyBitmap("0x8100062000 0000").empty());

    const TkCore::String name = BoschProtocol::replyPresetName("0x8100062032 0044 006F\n 00C3 00A9 0000 0041");
    EXPECT_EQ(brandText(name), "Do\xc3\xa9");
    EXPECT_EQ(name.encoding(), TkCore::String::EncodingUtf8);
    EXPECT_EQ(brandText(BoschProtocol::replyPresetName("0x81000620322 0000")), "");
}

TEST(BoschHeadAnswers, BitmapGroupsAreCapped)
{
    std::string reply = "0x8100062000";
    for (int i = 0; i < kBoschMaxBitmapGroups + 5; ++i)
        reply += "00000001";
    EXPECT_EQ(BoschProtocol::replyBitmap(reply.c_str()).size(), static_cast<size_t>(kBoschMaxBitmapGroups));
}

TEST(BoschCameraStreamUrl, TunnelSnapshotAndBase)
{
    struct Case {
        const char *name;
        int accessProtocol;
        const char *codec;
        const char *expected;
    };
    const Case cases[] = {
        {"profile 0", 3, "0", "rtsp://cam/rtsp_tunnel?inst=1&h26x=0"},
        {"profile 4", 3, "4", "rtsp://cam/rtsp_tunnel?inst=1&h26x=4"},
        {"second instance", 3, "s2-0", "rtsp://cam/rtsp_tunnel?inst=2&h26x=0"},
        {"further parts ignored", 3, "s3-4-9", "rtsp://cam/rtsp_tunnel?inst=3&h26x=4"},
        {"no codec", 3, "", "rtsp://cam/rtsp_tunnel"},
        {"snapshot", 6, "s2-4", "jpeg+http://cam/snap.jpg?JpegSize=XL"},
        {"device protocol", -1, "4", "http://cam/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoschCamera camera;
        camera.setAccessHostname("cam");
        camera.setAccessPort(80);
        DeviceContext context;
        context.setType("video");
        context.setAccessProtocol(c.accessProtocol);
        context.setAccessPort(c.accessProtocol == 3 ? 554 : 80);
        context.setCodec(c.codec);
        EXPECT_EQ(TvTest::str(camera.streamUrl(&context).toString()), c.expected);
    }
    BoschCamera camera;
    camera.setAccessHostname("cam");
    DeviceContext audio;
    audio.setType("audio");
    EXPECT_TRUE(camera.streamUrl(&audio).toString().isEmpty());
}

TEST(BrandDefaultTexts, LayoutAndSizes)
{
    const std::string banner(39, '#');
    struct Case {
        const char *brand;
        std::string text;
        size_t size; // 0: not fixed
        const char *inside;
    } const cases[] = {
        {"Bosch", BoschCamera::defaultText(), 0, "\ndevice.profiles[1].id=3\ndevice.profiles[1].name=H263\n"},
        {"Vivotek", VivotekCamera::defaultText(), 0, "\ndevice.profiles[1].name=Stream 2\n"},
        {"Sony", SonyCamera::defaultText(), 1343, "\ndevice.streaming.networkprotocols[0].name=http\n"},
        {"TRENDnet", TRENDnetCamera::defaultText(), 731, "\ndevice.streaming.networkprotocols[1].port=8000\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.brand);
        EXPECT_EQ(c.text.rfind(banner + "\n# " + c.brand + " camera default configuration\n" + banner + "\n\n" +
                                   "device.global.product.brand=" + c.brand + "\n",
                               0),
                  0u);
        if (c.size) {
            EXPECT_EQ(c.text.size(), c.size);
        }
        EXPECT_NE(c.text.find(c.inside), std::string::npos);
    }
}

TEST(SonyInquiryLines, ImageSizeNeedsTheEqualsSign)
{
    const char *answer = "var ImageSize10=\"640,480\"\nvar ImageSize2=\"1280,720\"\nvar ImageSize1=\"1920,1080\"\n"
                         "var ImageSize1=\"800,600\"\n";
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(sonyImageSize(answer, 1, &w, &h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    ASSERT_TRUE(sonyImageSize(answer, -1, &w, &h));
    EXPECT_EQ(w, 800);
    ASSERT_TRUE(sonyImageSize(answer, 2, &w, &h));
    EXPECT_EQ(h, 720);
    w = h = 7;
    EXPECT_FALSE(sonyImageSize("var ImageSize10=\"640,480\"\n", 1, &w, &h));
    EXPECT_FALSE(sonyImageSize("var ImageSize1=\"", 1, &w, &h));
    EXPECT_FALSE(sonyImageSize("var ImageSize1=\"640\nx480\"", 1, &w, &h));
    EXPECT_FALSE(sonyImageSize(nullptr, 1, &w, &h));
    EXPECT_EQ(w, 7);
}

TEST(SonyInquiryLines, ZoomAndRangeStayInTheirLine)
{
    int32_t zoom = -5;
    EXPECT_TRUE(sonyAbsoluteZoom("var AbsolutePTZF=\"0000,0000,0CCC\"\n", &zoom));
    EXPECT_EQ(zoom, 0x0CCC);
    zoom = -5;
    EXPECT_FALSE(sonyAbsoluteZoom("var AbsolutePTZF=\"0000,0000\"\n1234", &zoom));
    EXPECT_FALSE(sonyAbsoluteZoom("var AbsolutePTZ=\"0,0,1\"", &zoom));
    EXPECT_EQ(zoom, -5);
    int32_t range = 0;
    EXPECT_TRUE(sonyZoomMovementRange("x\nvar ZoomMovementRange=\"0000,4000\"\n", &range));
    EXPECT_EQ(range, 0x4000);
    EXPECT_FALSE(sonyZoomMovementRange("var ZoomMovementRange=\"0000,\"", &range));
}

TEST(SonyInquiryLines, PresetsByNameAndFreeNumber)
{
    struct Case {
        const char *answer;
        const char *name;
        bool found;
        const char *number;
        int freeNumber;
    } const cases[] = {
        {"var PresetName=\"1,Door,2,Gate,4,Yard\"", "Gate", true, "2", 3},
        {"var PresetName=\"2,Door,1,Gate\"", "Hall", false, "", 2},
        {"var PresetName=\"1,Door,2\"", "Door", true, "1", 2},
        {"var PresetName=\"\"", "Door", false, "", 1},
        {"var PresetName=\"1,Gate,2,Gate\"\nvar PresetName=\"3,Gate\"", "Gate", true, "3", 4},
        {"var PresetName=\"1,Door\n,2,Gate\"", "Gate", false, "", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const SonyPresetMatch match = sonyFindPreset(c.answer, c.name);
        EXPECT_EQ(match.found, c.found);
        if (c.found) {
            EXPECT_EQ(brandText(match.number), c.number);
        }
        EXPECT_EQ(match.freeNumber, c.freeNumber);
    }
}

TEST(SonyLoaderMapping, SystemCameraAndPresetKeys)
{
    DeviceProperties system;
    mapSonySystem(
        brandAnswer("var ModelName=\"SNC-EP580\"\nvar Serial=\"\"\nvar PanTiltFunc=\"0\"\nvar ZoomFunc=\"1\"\n"),
        &system);
    auto keys = brandKeys(system);
    EXPECT_EQ(keys["device.global.product.model"], "SNC-EP580");
    EXPECT_EQ(keys.count("device.global.product.serialnumber"), 0u);
    EXPECT_EQ(keys.count("device.ptz.pan.absolute"), 0u);
    EXPECT_EQ(keys["device.ptz.zoom.relative"], "true");
    EXPECT_EQ(keys["device.ptz.areazoom"], "true");
    EXPECT_EQ(keys["device.overview.url"], "/jpeg/vga.jpg");

    DeviceProperties none;
    mapSonySystem(brandAnswer("var PanTiltFunc=1x\n"), &none);
    for (const auto &entry : brandKeys(none))
        EXPECT_NE(entry.first.rfind("device.ptz.", 0), 0u) << entry.first;

    DeviceProperties camera;
    mapSonyCamera(brandAnswer("var ImageCodecMaxNum=\"3\"\nvar ImageCodec1=\"h264\"\nvar ImageSize1=\"1920,1080\"\n"
                              "var ImageCodec3=\"jpeg\"\n"),
                  &camera);
    keys = brandKeys(camera);
    EXPECT_EQ(keys["device.profiles.count"], "2");
    EXPECT_EQ(keys["device.profiles[0].id"], "1");
    EXPECT_EQ(keys["device.profiles[0].videoencoder.resolution"], "1920x1080");
    EXPECT_EQ(keys["device.profiles[1].id"], "3");
    EXPECT_EQ(keys["device.profiles[1].videoencoder.encoding"], "jpeg");
    EXPECT_EQ(keys.count("device.profiles[1].videoencoder.resolution"), 0u);

    DeviceProperties capped;
    TvTest::LogCapture log;
    mapSonyCamera(brandAnswer("var ImageCodecMaxNum=\"2000000000\"\nvar ImageCodec1=\"h264\"\n"), &capped);
    EXPECT_EQ(brandKeys(capped)["device.profiles.count"], "1");
    EXPECT_EQ(log.count("only the first 16"), 1);

    DeviceProperties presets;
    mapSonyPresets(brandAnswer("var PresetName=\"1,Door,2,Gate,3\"\n"), &presets);
    keys = brandKeys(presets);
    EXPECT_EQ(keys["device.ptz.presets.count"], "2");
    EXPECT_EQ(keys["device.ptz.presets[1].id"], "2");
    EXPECT_EQ(keys["device.ptz.presets[1].name"], "Gate");
    EXPECT_EQ(keys.count("device.ptz.presets[2].id"), 0u);
}

TEST(SonyCameraStreamUrl, ImageAndMediaPaths)
{
    SonyCamera camera;
    camera.setAccessHostname("cam");
    camera.setAccessPort(80);
    DeviceContext http;
    http.setType("video");
    http.setAccessProtocol(1);
    http.setCodec("2");
    http.frameRate() = IVideoFrameRate(10);
    EXPECT_EQ(TvTest::str(camera.streamUrl(&http).toString()), "http://cam/image2?speed=10");
    DeviceContext plain;
    plain.setType("video");
    plain.setAccessProtocol(1);
    EXPECT_EQ(TvTest::str(camera.streamUrl(&plain).toString()), "http://cam/image1");
    DeviceContext rtsp;
    rtsp.setType("video");
    rtsp.setAccessProtocol(3);
    rtsp.setAccessPort(554);
    EXPECT_EQ(TvTest::str(camera.streamUrl(&rtsp).toString()), "rtsp://cam/media/video1");
    DeviceContext audio;
    audio.setType("audio");
    EXPECT_TRUE(camera.streamUrl(&audio).toString().isEmpty());
    EXPECT_EQ(TvTest::str(camera.streamUrl(nullptr).toString()), "http://cam/");
}

TEST(VivotekParameters, MappingAndCaps)
{
    DeviceProperties properties;
    mapVivotekParameters(brandAnswer("system_info_modelname='IP8362'\nsystem_info_serialnumber='0002D1A2B3C'\n"
                                     "system_info_firmwareversion='IP8362-VVTK-0100a'\ncapability_nmediastream='2'\n"
                                     "videoin_c0_s0_codectype='h264'\nvideoin_c0_s0_resolution='1920x1080'\n"
                                     "network_rtsp_s0_accessname='live1s1.sdp'\nnetwork_rtsp_s1_accessname=''\n"
                                     "capability_ptzenabled='29'\ncapability_npreset='3'\n"
                                     "camctrl_c0_preset_i0_name='Door'\ncamctrl_c0_preset_i2_name='T\xc3\xbcr'\n"),
                         &properties);
    auto keys = brandKeys(properties);
    EXPECT_EQ(keys["device.global.product.model"], "IP8362");
    EXPECT_EQ(keys["device.global.network.macaddress"], "00:02:D1:A2:B3:C");
    EXPECT_EQ(keys["device.profiles.count"], "2");
    EXPECT_EQ(keys["device.profiles[1].id"], "2");
    EXPECT_EQ(keys["device.profiles[1].videoencoder.encoding"], "");
    EXPECT_EQ(keys["device.profiles[0].stream[0].uri.pathqs"], "live1s1.sdp");
    EXPECT_EQ(keys.count("device.profiles[1].stream.count"), 0u);
    EXPECT_EQ(keys["device.ptz.digitalptz"], "true");
    EXPECT_EQ(keys["device.ptz.zoom.absolute"], "true");
    EXPECT_EQ(keys["device.ptz.presets.count"], "2");
    EXPECT_EQ(keys["device.ptz.presets[1].id"], "T\xc3\xbcr");
    EXPECT_EQ(properties.find("device.ptz.presets[1].id")->second.encoding(), TkCore::String::EncodingUtf8);

    const struct {
        const char *value;
        std::vector<std::string> set;
    } bits[] = {
        {"0", {"device.ptz.digitalptz"}},
        {"31",
         {"device.ptz.available", "device.ptz.movepoint", "device.ptz.pan.absolute", "device.ptz.pan.relative",
          "device.ptz.tilt.absolute", "device.ptz.tilt.relative", "device.ptz.zoom.absolute",
          "device.ptz.zoom.relative"}},
        {"29",
         {"device.ptz.available", "device.ptz.digitalptz", "device.ptz.movepoint", "device.ptz.pan.absolute",
          "device.ptz.pan.relative", "device.ptz.tilt.absolute", "device.ptz.tilt.relative", "device.ptz.zoom.absolute",
          "device.ptz.zoom.relative"}},
    };
    for (const auto &b : bits) {
        SCOPED_TRACE(b.value);
        DeviceProperties ptz;
        mapVivotekParameters(brandAnswer((std::string("capability_ptzenabled='") + b.value + "'\n").c_str()), &ptz);
        std::vector<std::string> set;
        for (const auto &entry : brandKeys(ptz))
            set.push_back(entry.first);
        EXPECT_EQ(set, b.set);
    }

    TvTest::LogCapture log;
    DeviceProperties capped;
    mapVivotekParameters(brandAnswer("capability_nmediastream='100000'\ncapability_npreset='99999999'\n"), &capped);
    EXPECT_EQ(brandKeys(capped)["device.profiles.count"], std::to_string(kVivotekMaxStreams));
    EXPECT_EQ(log.count("only the first"), 2);
}

TEST(VivotekCameraStreamUrl, MjpegAndRtspPaths)
{
    struct Case {
        int accessProtocol;
        const char *codec;
        bool stored;
        const char *path;
    } const cases[] = {
        {1, "1", false, "/video.mjpg"}, {1, "2", false, "/video2.mjpg"},
        {1, "x", false, "/video.mjpg"}, {3, "2", true, "/live2s2.sdp"},
        {3, "2", false, "/live2.sdp"},  {3, "1", false, "/live.sdp"},
        {3, "0", true, "/live.sdp"},    {-1, "2", true, "/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.accessProtocol) + " " + c.codec);
        VivotekCamera camera;
        camera.setAccessHostname("cam");
        camera.setAccessPort(80);
        if (c.stored) {
            DeviceProperties properties;
            properties.setString("device.profiles[1].stream[0].uri.pathqs", "live2s2.sdp");
            camera.setProperties(properties);
        }
        DeviceContext context;
        context.setType("video");
        context.setAccessProtocol(c.accessProtocol);
        context.setCodec(c.codec);
        const std::string url = TvTest::str(camera.streamUrl(&context).toString());
        EXPECT_EQ(url.substr(url.find("cam") + 3), c.path);
    }
}

TEST(TRENDnetModels, ProtocolByModelAndModelFunctions)
{
    registerDeviceClasses();
    DeviceFactory::initialize(DeviceFactory::instance());
    const uint32_t brand = 112u << 20;
    struct Case {
        uint32_t productId;
        int model;
        bool dlink;
    } const cases[] = {
        {brand | (100u << 11), 100, true},
        {brand | (100u << 11) | (1u << 10), 100, true},
        {brand, 0, false},
        {brand | (101u << 11), 0, false},
        {brand | (102u << 11), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.productId);
        std::unique_ptr<Device> device(DeviceFactory::createCamera(c.productId));
        auto *camera = dynamic_cast<TRENDnetCamera *>(device.get());
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->modelNumber(), c.model);
        DeviceProtocol *protocol = camera->deviceProtocol();
        EXPECT_EQ(dynamic_cast<DLinkProtocol *>(protocol) != nullptr, c.dlink);
        EXPECT_EQ(dynamic_cast<HikVisionProtocol *>(protocol) != nullptr, !c.dlink);
        std::unique_ptr<Device> clone(camera->clone());
        auto *copy = dynamic_cast<TRENDnetCamera *>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->modelNumber(), c.model);
        EXPECT_NE(copy->deviceProtocol(), protocol);
        EXPECT_EQ(dynamic_cast<DLinkProtocol *>(copy->deviceProtocol()) != nullptr, c.dlink);
        // The HikVision models' streaming channels say which stream they are; the D-Link one's profiles do not.
        EXPECT_EQ(camera->profileStream(DeviceProfile("102")),
                  c.dlink ? Device::ProfileStreamUnknown : Device::ProfileStreamSub);
        EXPECT_EQ(copy->profileStream(DeviceProfile("101")),
                  c.dlink ? Device::ProfileStreamUnknown : Device::ProfileStreamMain);
    }
    EXPECT_EQ(TRENDnetCamera::modelFromName("tvip572"), 100);
    EXPECT_EQ(TRENDnetCamera::modelFromName("TvIp572"), 100);
    EXPECT_EQ(TRENDnetCamera::modelFromName("TVIP5720"), 0);
    EXPECT_EQ(TRENDnetCamera::modelFromName(nullptr), 0);
    EXPECT_STREQ(TRENDnetCamera::modelName(100), "TVIP572");
    EXPECT_EQ(TRENDnetCamera::modelName(0), nullptr);
    const ProductEntry *rows = nullptr;
    ASSERT_EQ(TRENDnetCamera::modelTable(&rows), 2);
    EXPECT_EQ(rows[0].productId, brand);
    EXPECT_EQ(rows[0].name, nullptr);
    EXPECT_EQ(rows[1].productId, brand | (100u << 11));
    EXPECT_STREQ(rows[1].name, "TVIP572");
    EXPECT_EQ(TRENDnetCamera::modelTable(nullptr), 2);
    DeviceFactory::dispose(DeviceFactory::instance());
    DeviceClassRegistry::clear();
}
