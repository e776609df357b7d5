// Samsung, Hanwha, Panasonic, LG, Avigilon and Arecont: stream URLs, default
// texts and the answer readers that need no device.
#include "devices/cameras/ArecontCamera.h"
#include "devices/cameras/AvigilonCamera.h"
#include "devices/cameras/AvigilonProtocol.h"
#include "devices/cameras/AvigilonVideoEncoder.h"
#include "devices/cameras/HanwhaCamera.h"
#include "devices/cameras/LGCamera.h"
#include "devices/cameras/LGProtocol.h"
#include "devices/cameras/PanasonicCamera.h"
#include "devices/cameras/PanasonicProtocol.h"
#include "devices/cameras/SamsungCamera.h"
#include "devices/model/DeviceContext.h"
#include "support/LogCapture.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace TkDevice;

namespace
{

// One row of the URL table. A null channel, resolution or model means that the setting is not made
// at all, while the codec is set even when it is empty. With withContext false the device gets a
// null context, and the type and protocol of the row have no effect.
struct UrlCase {
    const char *name;
    std::function<Device *()> make;
    bool withContext;
    const char *type;
    // In the rows below 1 gives an http URL, 2 https and 3 rtsp. The rows with -1 ask for the
    // device's own protocol and give http.
    int accessProtocol;
    const char *codec;
    const char *channel;
    const char *resolution;
    const char *model;
    const char *expected;
};

// Copies the properties into a std::map, so that a whole set can be compared at once. A null value
// becomes an empty string, because building a std::string from a null pointer is undefined.
std::map<std::string, std::string> keys(const DeviceProperties &properties)
{
    std::map<std::string, std::string> result;
    for (const auto &entry : properties)
        result[entry.first.c_str()] = entry.second.c_str() ? entry.second.c_str() : "";
    return result;
}

// This and the functions below are the make entries of the two tables. Each call returns a new
// device that the caller owns; the tests put it into a unique_ptr at once.
Device *samsung()
{
    return new SamsungCamera();
}
Device *hanwha()
{
    return new HanwhaCamera();
}
Device *panasonic()
{
    return new PanasonicCamera();
}
Device *lg()
{
    return new LGCamera();
}
Device *avigilon()
{
    return new AvigilonCamera();
}
Device *avigilonEncoder()
{
    return new AvigilonVideoEncoder();
}
Device *arecont()
{
    return new ArecontCamera();
}

} // namespace

TEST(ProtocolBrandCameras, StreamUrls)
{
    // The codec picks the stream, and an empty one falls back to a default: profile 1 for Samsung
    // and Hanwha, video1 for LG, the primary stream for Avigilon. Codec "1" gives the Avigilon
    // camera its secondary stream, but the encoder stays on the primary one. They also join the
    // channel differently: defaultPrimary-2 for the camera, defaultPrimary3 for the encoder.
    const UrlCase cases[] = {
        {"samsung http", samsung, true, "video", 1, "", nullptr, nullptr, nullptr,
         "http://cam/stw-cgi/video.cgi?msubmenu=stream&action=view&Profile=1"},
        {"hanwha https 3", hanwha, true, "video", 2, "3", nullptr, nullptr, nullptr,
         "https://cam/stw-cgi/video.cgi?msubmenu=stream&action=view&Profile=3"},
        {"samsung rtsp", samsung, true, "video", 3, "2", nullptr, nullptr, nullptr,
         "rtsp://cam/onvif/profile2/media.smp"},
        {"hanwha rtsp default", hanwha, true, "video", 3, "", nullptr, nullptr, nullptr,
         "rtsp://cam/onvif/profile1/media.smp"},
        {"samsung device protocol", samsung, true, "video", -1, "2", nullptr, nullptr, nullptr, "http://cam/"},
        {"samsung audio", samsung, true, "audio", 3, "", nullptr, nullptr, nullptr, ""},
        {"samsung no context", samsung, false, "", 0, "", nullptr, nullptr, nullptr, ""},
        {"hanwha no context", hanwha, false, "", 0, "", nullptr, nullptr, nullptr, ""},
        {"panasonic http bare", panasonic, true, "video", 1, "", nullptr, nullptr, nullptr, "http://cam/nphMotionJpeg"},
        {"panasonic http sized", panasonic, true, "video", 1, "", nullptr, "640x480", nullptr,
         "http://cam/nphMotionJpeg?Resolution=640x480&Quality=Standard"},
        {"panasonic http channel", panasonic, true, "video", 1, "", "2", "640x480", nullptr,
         "http://cam/nphMotionJpeg?ch=2&resolution=640x480"},
        {"panasonic rtsp onvif", panasonic, true, "video", 3, "2", "1", nullptr, nullptr,
         "rtsp://cam/ONVIF/MediaInput?profile2=def_profile5"},
        {"panasonic rtsp onvif first", panasonic, true, "video", 3, "", "0", nullptr, nullptr,
         "rtsp://cam/ONVIF/MediaInput?profile2=def_profile1"},
        {"panasonic rtsp stream", panasonic, true, "video", 3, "3", nullptr, nullptr, nullptr,
         "rtsp://cam/mediainput/h264/stream_3"},
        {"panasonic rtsp bare", panasonic, true, "video", 3, "", nullptr, nullptr, nullptr,
         "rtsp://cam/mediainput/h264"},
        {"panasonic audio", panasonic, true, "audio", 1, "", nullptr, nullptr, nullptr, ""},
        {"panasonic device protocol", panasonic, true, "video", -1, "1", nullptr, nullptr, nullptr, "http://cam/"},
        {"panasonic no context", panasonic, false, "", 0, "", nullptr, nullptr, nullptr, "http://cam/"},
        {"lg stream 3", lg, true, "video", 3, "3", nullptr, nullptr, nullptr, "rtsp://cam/video3+audio1"},
        {"lg no codec", lg, true, "video", 3, "", nullptr, nullptr, nullptr, "rtsp://cam/video1+audio1"},
        {"lg audio", lg, true, "audio", 3, "", nullptr, nullptr, nullptr, "rtsp://cam/video1+audio1"},
        {"lg no context", lg, false, "", 0, "", nullptr, nullptr, nullptr, "http://cam/video1+audio1"},
        {"avigilon secondary", avigilon, true, "video", 3, "1", "0", nullptr, nullptr,
         "rtsp://cam/defaultSecondary-0?streamType=u"},
        {"avigilon primary", avigilon, true, "video", 3, "2", nullptr, nullptr, nullptr,
         "rtsp://cam/defaultPrimary?streamType=u"},
        {"avigilon primary channel", avigilon, true, "video", 3, "", "2", nullptr, nullptr,
         "rtsp://cam/defaultPrimary-2?streamType=u"},
        {"avigilon still", avigilon, true, "video", 1, "", "2", nullptr, nullptr, "http://cam/media/cam2/still.jpg"},
        {"avigilon still no channel", avigilon, true, "video", -1, "", nullptr, nullptr, nullptr,
         "http://cam/media/cam/still.jpg"},
        {"avigilon audio", avigilon, true, "audio", 3, "", nullptr, nullptr, nullptr, ""},
        {"avigilon no context", avigilon, false, "", 0, "", nullptr, nullptr, nullptr, ""},
        {"encoder primary", avigilonEncoder, true, "video", 3, "1", "3", nullptr, nullptr,
         "rtsp://cam/defaultPrimary3?streamType=u"},
        {"encoder bare", avigilonEncoder, true, "video", 3, "", nullptr, nullptr, nullptr,
         "rtsp://cam/defaultPrimary?streamType=u"},
        {"encoder still", avigilonEncoder, true, "video", 1, "", "2", nullptr, nullptr,
         "http://cam/media/cam2/still.jpg"},
        {"encoder no context", avigilonEncoder, false, "", 0, "", nullptr, nullptr, nullptr, ""},
        {"arecont no context", arecont, false, "", 0, "", nullptr, nullptr, nullptr, "http://cam/"},
        {"arecont audio", arecont, true, "audio", 1, "", nullptr, nullptr, nullptr, ""},
        {"arecont rtsp", arecont, true, "video", 3, "", nullptr, nullptr, nullptr, "rtsp://cam/h264.sdp"},
        {"arecont rtsp 2", arecont, true, "video", 3, "2", nullptr, nullptr, nullptr, "rtsp://cam/ch2.h264"},
        {"arecont own 3", arecont, true, "video", -1, "3", nullptr, nullptr, nullptr, "http://cam/mjpeg3"},
        {"arecont 8081 window", arecont, true, "video", 1, "", nullptr, "full", "8081",
         "http://cam/mjpeg?res=full&x0=0&y0=0&x1=1600&y1=1200&quality=21"},
        {"arecont 8185", arecont, true, "video", 1, "", nullptr, "full", "8185", "http://cam/mjpeg?res=full"},
        {"arecont 8081 rtsp", arecont, true, "video", 3, "", nullptr, "half", "8081", "rtsp://cam/h264.sdp?res=half"},
        {"arecont 8081 own", arecont, true, "video", -1, "", nullptr, nullptr, "8081", "http://cam/mjpeg"},
    };
    for (const UrlCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new device per row, so a model or address set for one row cannot affect the next.
        std::unique_ptr<Device> device(c.make());
        device->setAccessHostname("cam");
        // The port is 80 in all rows, also for https and rtsp, and the expected URLs carry no
        // port.
        device->setAccessPort(80);
        // Only some Arecont rows set a model, and it changes the query. For http and resolution
        // "full", model 8081 adds a window and a quality, while 8185 gives just res=full.
        if (c.model) {
            DeviceProperties properties;
            properties.setString("device.global.product.model", c.model);
            device->setProperties(properties);
        }
        DeviceContext context;
        context.setType(c.type);
        context.setAccessProtocol(c.accessProtocol);
        context.setCodec(c.codec);
        // An absent channel is not the same as a given one. Panasonic over rtsp takes the ONVIF
        // path when a channel is set, even "0", and the mediainput path when there is none.
        if (c.channel)
            context.addChannelId(c.channel);
        // For Panasonic over http the resolution adds a query. Without a channel it is
        // Resolution=640x480&Quality=Standard; with channel 2 it is ch=2&resolution=640x480, in
        // lower case and without the quality.
        if (c.resolution)
            context.setResolution(IVideoResolution(c.resolution));
        // The context is filled for each row but passed only when the row asks for it. The answer
        // to a null context differs by brand: Samsung and Avigilon give an empty URL, Panasonic
        // and Arecont the bare host, LG its first stream over http.
        const TkCore::String url = device->streamUrl(c.withContext ? &context : nullptr).toString();
        // A null text is turned into an empty string, so rows that expect "" accept null and empty
        // alike.
        EXPECT_EQ(url.isNull() ? std::string() : TvTest::str(url), c.expected);
    }
}

TEST(ProtocolBrandCameras, DefaultTexts)
{
    struct Case {
        std::function<Device *()> make;
        // The name the device object reports. It can differ from the brand in the configuration
        // text: a Hanwha device calls itself "Samsung" while its text says "Hanwha".
        const char *brandText;
        const char *textBrand;
        const char *banner;
        int bannerWidth;
        // Number of distinct keys in the loaded default text. Adding or removing a key in a
        // default text means changing this number as well.
        int keyCount;
    };
    const Case cases[] = {
        {samsung, "Samsung", "Samsung", "# Samsung camera default configuration", 39, 15},
        {hanwha, "Samsung", "Hanwha", "# Hanwha camera default configuration", 39, 15},
        {panasonic, "Panasonic", "Panasonic", "# Panasonic camera default configuration", 40, 30},
        {lg, "LG", "LG", "# LG camera default configuration", 40, 15},
        {avigilon, "Avigilon", "Avigilon", "# Avigilon camera default configuration", 39, 16},
        {avigilonEncoder, "Avigilon", "Avigilon", "# Avigilon camera default configuration", 39, 20},
        {arecont, "Arecont", "Arecont", "# Arecont camera default configuration", 39, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.banner);
        std::unique_ptr<Device> device(c.make());
        EXPECT_STREQ(device->brandName(), c.brandText);
        // clone() returns a new device that the caller must delete. Checking its brand name shows
        // that the copy reports the same brand as the original.
        std::unique_ptr<Device> copy(device->clone());
        EXPECT_STREQ(copy->brandName(), c.brandText);
        EXPECT_NE(device->deviceProtocol(), nullptr);
        DeviceProperties properties;
        ASSERT_TRUE(device->loadDefaultConfiguration(DeviceProperties::AllSections, &properties));
        // Not const, because the lookup below uses operator[], which may insert.
        auto loaded = keys(properties);
        EXPECT_EQ(loaded["device.global.product.brand"], c.textBrand);
        // Counted after the brand lookup, so a missing brand key would already have been inserted
        // with an empty value and would raise the count by one. The brand check above fails in
        // that case too.
        EXPECT_EQ(static_cast<int>(loaded.size()), c.keyCount);
    }
    // The comparison covers the 39 signs and the line break after them, 40 characters in all.
    // Including the break proves that the row is not longer than 39.
    const std::string banner39(39, '#');
    EXPECT_EQ(std::string(SamsungCamera::defaultText()).substr(0, 40), banner39 + "\n");
    // The Panasonic row is one sign wider, so 41 characters are compared.
    EXPECT_EQ(std::string(PanasonicCamera::defaultText()).substr(0, 41), std::string(40, '#') + "\n");
    // Channel indexes start at 0, so this is the fourth channel. The line break in the search text
    // makes sure that the value is exactly "video".
    EXPECT_NE(std::string(AvigilonVideoEncoder::defaultText()).find("device.channels[3].type=video\n"),
              std::string::npos);
}

// "VIDEO_CODEC_" has 12 characters, so the 16 characters of "VIDEO_CODEC_H264" leave "H264". A
// text with nothing beyond the prefix length gives an empty result, also when it is a bare "H264"
// that never had the prefix.
TEST(LGProtocolCodec, PrefixOfTwelveCharactersDropped)
{
    // Not midFrom, which would hand back the whole text.
    EXPECT_EQ(TvTest::str(LGProtocol::codecName(TkCore::String("VIDEO_CODEC_H264"))), "H264");
    EXPECT_EQ(TvTest::str(LGProtocol::codecName(TkCore::String("VIDEO_CODEC_"))), "");
    EXPECT_EQ(TvTest::str(LGProtocol::codecName(TkCore::String("H264"))), "");
    EXPECT_EQ(TvTest::str(LGProtocol::codecName(TkCore::String())), "");
}

// Looks for a '0' and returns its index, counted from 0, or -1. The first character does not
// count: "0010" gives 1 and "01100" gives 3. In "00" the only other '0' is the last character, and
// the result is -1. A null text gives -1 too.
TEST(PanasonicPresetMap, FirstFreePosition)
{
    EXPECT_EQ(PanasonicProtocol::firstFreePosition(TkCore::String("01100")), 3);
    EXPECT_EQ(PanasonicProtocol::firstFreePosition(TkCore::String("0111")), -1);
    EXPECT_EQ(PanasonicProtocol::firstFreePosition(TkCore::String("0010")), 1);
    EXPECT_EQ(PanasonicProtocol::firstFreePosition(TkCore::String("00")), -1);
    EXPECT_EQ(PanasonicProtocol::firstFreePosition(TkCore::String()), -1);
}

TEST(AvigilonGeneralHandler, IdentityAndChannels)
{
    // The expected map is the complete result and not a selection, so a key too many fails the
    // comparison just as a missing one does.
    struct Case {
        const char *json;
        bool ok;
        std::map<std::string, std::string> expected;
    };
    // Key names match in any letter case and also inside a nested object, and a later value
    // replaces an earlier one: firmware 2.0 becomes 2.1. Terminations take their id from the
    // number in the key, whatever their value, while device names use the shared counter as id. So
    // A, third in line, gets index 2 and id 2, and B gets 3, the id that termination 3 already
    // has.
    const Case cases[] = {
        {R"({"firmwareVersion":"1.2","deviceNames":["Front","Back"]})",
         true,
         {{"device.global.firmware.version", "1.2"},
          {"device.channels[0].id", "0"},
          {"device.channels[0].name", "Front"},
          {"device.channels[1].id", "1"},
          {"device.channels[1].name", "Back"},
          {"device.channels.available", "true"},
          {"device.channels.count", "2"}}},
        {R"({"FIRMWAREVERSION":"2.0","general":{"SerialNumber":"S1","partnumber":"H4","MACADDRESS":"00-18-85"},
            "firmwareVersion":"2.1"})",
         true,
         {{"device.global.firmware.version", "2.1"},
          {"device.global.product.serialnumber", "S1"},
          {"device.global.product.model", "H4"},
          {"device.global.network.macaddress", "00-18-85"},
          {"device.channels.available", "false"},
          {"device.channels.count", "0"}}},
        // Both channel sources share one counter, in document order.
        {R"({"enableInputTermination1":true,"EnableInputTermination3":"false","deviceNames":["A","B"],"other":["x"]})",
         true,
         {{"device.channels[0].id", "1"},
          {"device.channels[1].id", "3"},
          {"device.channels[2].id", "2"},
          {"device.channels[2].name", "A"},
          {"device.channels[3].id", "3"},
          {"device.channels[3].name", "B"},
          {"device.channels.available", "true"},
          {"device.channels.count", "4"}}},
        // A fatal error keeps what was read and writes no count.
        {R"({"serialNumber":"S2","deviceNames":["A", )",
         false,
         {{"device.global.product.serialnumber", "S2"},
          {"device.channels[0].id", "0"},
          {"device.channels[0].name", "A"}}},
    };
    TvTest::LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        // New properties for each case, since the handler only adds to what it is given and the
        // whole set is compared.
        DeviceProperties properties;
        EXPECT_EQ(AvigilonGeneralHandler::parse(c.json, &properties), c.ok);
        // Compared after a failed parse as well: the truncated text must leave the serial number
        // and channel A behind, but neither of the two summary keys device.channels.available and
        // device.channels.count.
        EXPECT_EQ(keys(properties), c.expected);
    }
}

TEST(AvigilonGeneralHandler, ChannelNamesKeepTheirUtf8Tag)
{
    DeviceProperties properties;
    // The two bytes C3 A9 are one accented letter in UTF-8. A hex escape in C++ runs on as long as
    // hex digits follow, so a digit or a letter from a to f must not be placed right after it.
    ASSERT_TRUE(AvigilonGeneralHandler::parse("{\"deviceNames\":[\"Caf\xC3\xA9\"]}", &properties));
    const TkCore::String name = properties.getString("device.channels[0].name");
    EXPECT_EQ(TvTest::str(name), "Caf\xC3\xA9");
    // Checked apart from the text, because equal bytes say nothing about the encoding the string
    // is tagged with.
    EXPECT_EQ(name.encoding(), TkCore::String::EncodingUtf8);
}
