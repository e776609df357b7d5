// The four Axis classes offline: model families, built-in descriptions and
// every stream URL rule.

#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisDefaults.h"
#include "devices/axis/AxisIONetworkModule.h"
#include "devices/axis/AxisProtocol.h"
#include "devices/axis/AxisSpeaker.h"
#include "devices/axis/AxisVideoEncoder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace TkDevice;

namespace
{

// Checks the device classes in memory, with nothing to connect to: tables, default texts and URLs
// are compared with literal values. The URL rules are rows of UrlCase, whose make function builds
// a new device and whose optional setUp fills a new context, so no row depends on another. The
// helpers between the tests build the starting states that several rows share, and the profile
// test at the end reuses two of them. This one turns a library string into a std::string and
// writes a null one as "(null)", so that a missing value is told apart from an empty one in a
// failure message.
std::string str(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

} // namespace

// The same six code and name pairs drive the table check and all four lookups, so a family added
// or renamed in only one of them fails here.
TEST(AxisClasses, FamilyCodesAndTheModelTable)
{
    // The order matters: entry i is compared with table row i + 1.
    const struct {
        int code;
        const char *name;
    } families[] = {{105, "AxisQ5x"}, {106, "AxisQ6x"}, {205, "AxisP5x"},
                    {206, "AxisP6x"}, {305, "AxisM5x"}, {306, "AxisM6x"}};
    const ProductEntry *rows = nullptr;
    // An assertion that stops the test, because rows 0 to 6 are indexed below and a shorter table
    // would be read past its end.
    ASSERT_EQ(AxisCamera::models(&rows), 7);
    // A null pointer asks for the count alone.
    EXPECT_EQ(AxisCamera::models(nullptr), 7);
    // Row 0 stands for the brand as a whole: its id has no family bits and it has no name, so the
    // families start at row 1.
    EXPECT_EQ(rows[0].productId, 100u << 20);
    EXPECT_EQ(rows[0].name, nullptr);
    for (size_t i = 0; i < std::size(families); ++i) {
        SCOPED_TRACE(families[i].code);
        // The family code sits above eleven low bits and below bit 20. For 105 that is 104857600 +
        // 215040 = 105072640.
        const uint32_t id = (100u << 20) | (uint32_t(families[i].code) << 11);
        EXPECT_EQ(rows[i + 1].productId, id);
        EXPECT_STREQ(rows[i + 1].name, families[i].name);
        EXPECT_EQ(AxisCamera::modelFamily(id), families[i].code);
        EXPECT_TRUE(AxisCamera::isKnownFamily(families[i].code));
        EXPECT_STREQ(AxisCamera::familyName(families[i].code), families[i].name);
        EXPECT_EQ(AxisCamera::familyFromName(families[i].name), families[i].code);
    }
    EXPECT_EQ(AxisCamera::familyFromName("axisq6X"), 106); // case ignored
    // 104 and 107 are the neighbours of a known pair. 305 + 512 has the same low nine bits as 305,
    // so a lookup that masked its argument would wrongly accept it, and -105 would pass one that
    // dropped the sign.
    for (int other : {0, 1, 104, 107, 305 + 512, -105, 511})
        EXPECT_FALSE(AxisCamera::isKnownFamily(other)) << other;
    // An unknown code gives a null name, which callers have to test before they read it.
    EXPECT_EQ(AxisCamera::familyName(0), nullptr);
    EXPECT_EQ(AxisCamera::familyName(107), nullptr);
    // Unknown, empty and null names share the answer 0, which is no family's code.
    EXPECT_EQ(AxisCamera::familyFromName("AxisQ7x"), 0);
    EXPECT_EQ(AxisCamera::familyFromName(""), 0);
    EXPECT_EQ(AxisCamera::familyFromName(nullptr), 0);
    // An id without family bits gives 0, and so does one whose bits hold 107: the number is
    // checked against the known families and not just shifted out.
    EXPECT_EQ(AxisCamera::modelFamily(100u << 20), 0);
    EXPECT_EQ(AxisCamera::modelFamily((100u << 20) | (107u << 11)), 0);
    // 0x7FF sets all eleven bits below the family code, and they must not disturb the result.
    EXPECT_EQ(AxisCamera::modelFamily((100u << 20) | (105u << 11) | 0x7FF), 105);
}

// Besides the brand and kind, this pins down what a clone has to keep and what it must not share
// with its source.
TEST(AxisClasses, BrandProtocolKindAndCopies)
{
    const struct {
        std::function<Device *()> make;
        // The I/O module is expected to report the camera kind, so the kind alone does not tell
        // the two apart.
        int kind;
    } cases[] = {
        {[] { return new AxisCamera(205); }, AxisProtocol::KindCamera},
        {[] { return new AxisVideoEncoder(); }, AxisProtocol::KindVideoEncoder},
        {[] { return new AxisSpeaker(); }, AxisProtocol::KindSpeaker},
        {[] { return new AxisIONetworkModule(); }, AxisProtocol::KindCamera},
    };
    for (const auto &c : cases) {
        // make returns a bare new object, so it is owned from here on, also when an assertion
        // leaves the test early.
        std::unique_ptr<Device> device(c.make());
        EXPECT_STREQ(device->brandName(), "Axis");
        auto *protocol = dynamic_cast<AxisProtocol *>(device->deviceProtocol());
        // The cast gives null for a protocol of another class, and the next lines dereference it.
        ASSERT_NE(protocol, nullptr);
        EXPECT_EQ(protocol->deviceKind(), c.kind);
        EXPECT_EQ(protocol->device(), device.get());
        std::unique_ptr<Device> copy(device->clone());
        EXPECT_STREQ(copy->brandName(), "Axis");
        // The protocol points back at its device, as checked above. A clone that shared the
        // protocol would therefore reach the original device through it.
        EXPECT_NE(copy->deviceProtocol(), device->deviceProtocol());
    }
    AxisCamera camera(306);
    std::unique_ptr<Device> clone(camera.clone());
    // clone returns the base type, so the cast also proves that the copy is still a camera, and
    // the number that its constructor argument was carried over.
    EXPECT_EQ(dynamic_cast<AxisCamera *>(clone.get())->modelFamilyNumber(), 306);
    EXPECT_EQ(camera.presetNameEncoding(), 1);
    AxisSpeaker speaker;
    EXPECT_TRUE(speaker.streamUrl(nullptr).scheme().isEmpty()); // no stream of its own
}

// The lengths are exact on purpose: any edit of a built-in text, even of one space, has to be
// repeated in this table.
TEST(AxisClasses, DefaultTextsByteForByte)
{
    const struct {
        // Returns the text and writes its length through the pointer.
        const char *(*text)(uint32_t *);
        uint32_t length;
        const char *title;
        // Length of the line of # signs above and below the title; it differs between the texts.
        size_t hashes;
    } texts[] = {
        {axisIONetworkModuleDefaultText, 252, "# Axis IO netowkr module default configuration", 46},
        {axisSpeakerDefaultText, 535, "# Axis speaker default configuration", 39},
        {axisVideoEncoderDefaultText, 4408, "# Axis camera default configuration", 39},
        {axisCameraDefaultText, 3002, "# Axis camera default configuration", 39},
    };
    for (const auto &t : texts) {
        // Two rows have the same title, so in a failure the expected length tells which text is
        // meant.
        SCOPED_TRACE(t.title);
        uint32_t length = 0;
        const char *text = t.text(&length);
        ASSERT_EQ(length, t.length);
        // Equal to the reported length only if the text ends in a zero byte right there and holds
        // none earlier.
        ASSERT_EQ(std::strlen(text), t.length);
        const std::string rule(t.hashes, '#');
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix: rule, title, rule, blank line.
        EXPECT_EQ(std::string(text, length).rfind(rule + "\n" + t.title + "\n" + rule + "\n\n", 0), 0u);
        EXPECT_EQ(text[length - 1], '\n');
        EXPECT_EQ(std::string(text).find('\r'), std::string::npos);
        // Three line feeds in a row would be two blank lines together; one blank line is allowed.
        EXPECT_EQ(std::string(text).find("\n\n\n"), std::string::npos);
    }
}

// Loads each built-in text through the normal configuration path and samples the entries where
// list numbering or a missing key is easy to get wrong.
TEST(AxisClasses, DefaultConfigurationsThroughTheSectionFilter)
{
    AxisVideoEncoder encoder;
    DeviceProperties e;
    ASSERT_TRUE(encoder.loadDefaultConfiguration(DeviceProperties::AllSections, &e));
    EXPECT_EQ(str(e.value("device.channels.count")), "16");
    // List indexes start at 0 while channel names and ids start at 1, so index 15 of the 16
    // channels is number 16.
    EXPECT_EQ(str(e.value("device.channels[15].name")), "Channel 16");
    EXPECT_EQ(str(e.value("device.channels[15].id")), "16");
    EXPECT_EQ(str(e.value("device.videoencoder.resolutions.count")), "22");
    // Entries 8 and 9 of the encoder's list carry a name and no id.
    EXPECT_FALSE(e.contains("device.videoencoder.resolutions[8].id"));
    EXPECT_EQ(str(e.value("device.videoencoder.resolutions[8].name")), "704x288 (2CIF)");
    EXPECT_EQ(str(e.value("device.videoencoder.resolutions[9].name")), "704x288");
    EXPECT_EQ(str(e.value("device.videoencoder.framerates[10].freq")), "12/s");
    EXPECT_EQ(str(e.value("device.streaming.networkprotocols[0].port")), "554");

    AxisCamera camera;
    DeviceProperties c;
    ASSERT_TRUE(camera.loadDefaultConfiguration(DeviceProperties::AllSections, &c));
    // Unlike the encoder, a camera has no channel list in its defaults.
    EXPECT_FALSE(c.contains("device.channels.count"));
    EXPECT_EQ(str(c.value("device.videoencoder.resolutions.count")), "23");
    EXPECT_EQ(str(c.value("device.videoencoder.resolutions[6].id")), "640x400");
    EXPECT_EQ(str(c.value("device.videoencoder.resolutions[8].name")), "704x288 (2CIF)");
    // Index 22 is the last of the 23 entries, so the count and the list end are checked against
    // each other.
    EXPECT_EQ(str(c.value("device.videoencoder.resolutions[22].id")), "640x360");
    EXPECT_EQ(str(c.value("device.videoencoder.rotations[3].id")), "270");

    AxisSpeaker speaker;
    DeviceProperties s;
    ASSERT_TRUE(speaker.loadDefaultConfiguration(DeviceProperties::AllSections, &s));
    EXPECT_EQ(str(s.value("device.audio.decoderformats[1].id")), "audio/g726-32");
    EXPECT_EQ(str(s.value("device.audiosources[0].name")), "Audio");
    // The total of 12 also catches a property that was added to the text and that the lookups
    // above would not notice.
    EXPECT_EQ(s.size(), 3u + 3u + 6u);

    AxisIONetworkModule io;
    DeviceProperties i;
    ASSERT_TRUE(io.loadDefaultConfiguration(DeviceProperties::AllSections, &i));
    EXPECT_EQ(i.size(), 3u);
    EXPECT_EQ(str(i.value("device.global.product.brand")), "Axis");

    // Only the asked sections.
    DeviceProperties global;
    // The same encoder that gave channels and resolutions above must give three properties here,
    // so the filter has dropped the other sections.
    ASSERT_TRUE(encoder.loadDefaultConfiguration(DeviceProperties::SectionGlobal, &global));
    EXPECT_EQ(global.size(), 3u);
}

namespace
{

// One row of the URL table. Rows are plain data, so a new rule needs a row and no code.
struct UrlCase {
    const char *what;
    // A function and not a device, so that the device is created inside the loop and owned there.
    std::function<Device *()> make;
    std::function<void(DeviceContext &)> setUp; // null: no context
    const char *expected;                       // "" for the empty URL
};

// The usual device of the table, with its access settings left at their defaults: the rows show
// plain http and no port.
Device *camera()
{
    return new AxisCamera(105);
}

// Gives the model as a property only, which is what the D20 rows depend on. The caller owns the
// result.
Device *cameraWithModel(const char *model)
{
    auto *c = new AxisCamera(0);
    c->setProperty("device.global.product.model", model);
    return c;
}

// Changes the given device and returns the same pointer, so it can wrap a new expression in a row.
// Protocol 2 shows up as https in the expected URLs, and 8443 is not the default port of https, so
// it has to appear there too.
Device *httpsDevice(Device *device)
{
    device->setAccessProtocol(2);
    device->setAccessPort(8443);
    return device;
}

// In the expected URLs access 1 gives http with the mjpg path and 3 gives rtsp with the media
// path.
void video(DeviceContext &c, int access = 1)
{
    c.setType("video");
    c.setAccessProtocol(access);
}

// Adds two channels so that the rows can see them joined, as in monitor=1,2. Rows that need the
// events flag off clear it after this call.
void eventOf(DeviceContext &c, const char *group)
{
    c.setType("event");
    c.setEventGroupId(group);
    c.setIncludeEvents(true);
    c.addChannelId("1");
    c.addChannelId("2");
}

// A profile list without the mark that it was read from the camera; the last test adds that mark
// itself. The first profile has no query, so it can be found but adds nothing.
Device *withProfiles()
{
    auto *c = new AxisCamera(105);
    c->setProperty("device.profiles.count", "3");
    c->setProperty("device.profiles[0].id", "Mobile");
    c->setProperty("device.profiles[1].id", "Quality");
    // Holds four situations at once: a key the context may set too, a new key, an empty item
    // between two ampersands, and a key without a value.
    c->setProperty("device.profiles[1].stream[0].uri.pathqs", "resolution=1920x1080&compression=10&&audio");
    // Repeats the id of the entry before it. The first match has to win, otherwise second=match
    // would turn up in the URL.
    c->setProperty("device.profiles[2].id", "Quality");
    c->setProperty("device.profiles[2].stream[0].uri.pathqs", "second=match");
    return c;
}

} // namespace

TEST(AxisStreamUrls, EveryRule)
{
    const UrlCase cases[] = {
        {"camera without context over http", camera, nullptr, "http://127.0.0.1/mjpg/video.mjpg"},
        {"camera without context over rtsp",
         [] {
             // With no context to override it, the device's own protocol picks both the scheme and
             // the path.
             Device *d = camera();
             d->setAccessProtocol(3);
             return d;
         },
         nullptr, "rtsp://127.0.0.1/axis-media/media.amp"},
        {"video items in order", camera,
         [](DeviceContext &c) {
             // The setters run in a different order from the query items: the URL has fps,
             // rotation, resolution and camera whatever was set first.
             video(c, 3);
             c.setChannelId("2");
             // Rotation counts quarter turns, so 2 becomes 180 degrees.
             c.setRotation(2);
             c.setResolution(IVideoResolution("640x480"));
             // The rate is written as a whole number: 750 / 60 = 12.5 gives 12.
             c.setFrameRate(TkCore::String("750/m")); // 12.5 per second
         },
         "rtsp://127.0.0.1/axis-media/media.amp?fps=12&rotation=180&resolution=640x480&camera=2"},
        {"rotations 1 and 3, 4 adds nothing", camera,
         [](DeviceContext &c) {
             video(c);
             c.setRotation(1);
         },
         "http://127.0.0.1/mjpg/video.mjpg?rotation=90"},
        {"rotation 4", camera,
         [](DeviceContext &c) {
             video(c);
             // Four quarter turns would be 360 degrees. The item is left out then, and not written
             // as 360 or 0.
             c.setRotation(4);
         },
         "http://127.0.0.1/mjpg/video.mjpg"},
        {"profile overrides in place, appends and bare keys", withProfiles,
         [](DeviceContext &c) {
             video(c);
             // The profile replaces this value with 1920x1080 but leaves the item at its place
             // after rotation; compression and audio, which the context did not set, follow at the
             // end.
             c.setResolution(IVideoResolution("640x480"));
             c.setRotation(3);
             // For a camera the codec of the context carries the id of the stream profile.
             c.setCodec("Quality");
         },
         "http://127.0.0.1/mjpg/video.mjpg?rotation=270&resolution=1920x1080&compression=10&audio"},
        {"unknown profile adds nothing", withProfiles,
         [](DeviceContext &c) {
             video(c);
             c.setCodec("Night");
         },
         "http://127.0.0.1/mjpg/video.mjpg"},
        {"audio context is a video path", camera, [](DeviceContext &c) { c.setType("audio"); },
         "http://127.0.0.1/mjpg/video.mjpg"},
        {"video with events", camera,
         [](DeviceContext &c) {
             video(c);
             c.setChannelId("1");
             c.setIncludeEvents(true);
         },
         "http://127.0.0.1/mjpg/video.mjpg?camera=1&event=on"},
        {"event topics in table order", camera,
         [](DeviceContext &c) {
             video(c);
             c.setChannelId("1");
             c.setIncludeEvents(true);
             // Motion is asked for first and tampering second, yet the URL lists tampering first:
             // the order is that of the topic table. Motion detection alone adds two topics, VMD
             // and MotionGuard.
             c.eventTypes().append(DeviceEventType::MotionDetection);
             c.eventTypes().append(DeviceEventType::VideoTampering);
         },
         "http://127.0.0.1/mjpg/video.mjpg?camera=1&event=on&eventtopic=onvif:VideoSource/axis:Tampering|"
         "axis:CameraApplicationPlatform/VMD/.|axis:CameraApplicationPlatform/MotionGuard/."},
        {"every topic", camera,
         [](DeviceContext &c) {
             video(c);
             c.setIncludeEvents(true);
             // The types are given in exactly the reverse of the expected topic order, so a URL
             // that simply followed the list would fail.
             for (DeviceEventType::Type t :
                  {DeviceEventType::ObjectRecognition, DeviceEventType::ShockDetection, DeviceEventType::VirtualInput,
                   DeviceEventType::DigitalInputDeactivating, DeviceEventType::GlobalSceneChange})
                 c.eventTypes().append(t);
         },
         "http://127.0.0.1/mjpg/video.mjpg?event=on&eventtopic=onvif:VideoSource/GlobalSceneChange/ImagingService|"
         "onvif:Device/axis:IO/DigitalInput|onvif:Device/axis:IO/VirtualInput|"
         "onvif:Device/axis:Tampering/ShockDetected|axis:CameraApplicationPlatform/ObjectAnalytics/."},
        {"a filter of only virtualinputdeactivating", camera,
         [](DeviceContext &c) {
             video(c);
             c.setIncludeEvents(true);
             // This type has no topic of its own, so the eventtopic item is left out entirely and
             // not sent empty. Digital input deactivation does have one, as the row before shows.
             c.eventTypes().append(DeviceEventType::VirtualInputDeactivating);
         },
         "http://127.0.0.1/mjpg/video.mjpg?event=on"},
        {"topics need the events flag", camera,
         [](DeviceContext &c) {
             video(c);
             // Without the flag neither the topics nor event=on are added.
             c.eventTypes().append(DeviceEventType::MotionDetection);
         },
         "http://127.0.0.1/mjpg/video.mjpg"},
        {"D20 model: polygon analytics only", [] { return cameraWithModel("d2050-VE"); },
         [](DeviceContext &c) {
             video(c);
             c.setIncludeEvents(true);
             // Motion becomes analytics=polygon on such a model, and the tampering topic asked for
             // next is dropped. The model here is in lower case with a suffix, and still matches.
             c.eventTypes().append(DeviceEventType::MotionDetection);
             c.eventTypes().append(DeviceEventType::VideoTampering);
         },
         "http://127.0.0.1/mjpg/video.mjpg?event=on&analytics=polygon"},
        {"D20 model without motion", [] { return cameraWithModel("D2050"); },
         [](DeviceContext &c) {
             video(c);
             c.setIncludeEvents(true);
             // Only motion asks for the polygon analytics, so event=on is all that remains.
             c.eventTypes().append(DeviceEventType::VideoTampering);
         },
         "http://127.0.0.1/mjpg/video.mjpg?event=on"},
        {"D20 with a space is an ordinary model", [] { return cameraWithModel("D20 50"); },
         [](DeviceContext &c) {
             video(c);
             c.setIncludeEvents(true);
             // The tampering topic is back, which shows that the space keeps the model out of the
             // D20 rule.
             c.eventTypes().append(DeviceEventType::VideoTampering);
         },
         "http://127.0.0.1/mjpg/video.mjpg?event=on&eventtopic=onvif:VideoSource/axis:Tampering"},
        {"io port context", camera, [](DeviceContext &c) { c.setType("ioport"); },
         "http://127.0.0.1/axis-cgi/io/port.cgi"},
        {"perimeter defender with the empty serial number", camera,
         [](DeviceContext &c) { eventOf(c, "AxisPerimeterDefender"); },
         "http://127.0.0.1/local/AXISPerimeterDefender/cgi-bin/"
         "metadataStream.cgi?password=d47674ac2c7e54972b55dccb0338e717"},
        {"safezone edge", camera, [](DeviceContext &c) { eventOf(c, "SafeZoneEdge"); },
         "http://127.0.0.1/local/SafeZoneEdge/cgi-bin/metadataStream.cgi?password=d47674ac2c7e54972b55dccb0338e717"},
        {"port monitoring", camera, [](DeviceContext &c) { eventOf(c, "PortMonitoring"); },
         "http://127.0.0.1/axis-cgi/io/port.cgi?monitor=1,2"},
        {"port monitoring without events flag", camera,
         [](DeviceContext &c) {
             eventOf(c, "PortMonitoring");
             // Turns off what eventOf switched on. The path stays that of the port stream and only
             // the monitor item goes.
             c.setIncludeEvents(false);
         },
         "http://127.0.0.1/axis-cgi/io/port.cgi"},
        {"group ids compare exactly", camera, [](DeviceContext &c) { eventOf(c, "portmonitoring"); },
         "http://127.0.0.1/"},
        {"https device keeps https and its port", [] { return httpsDevice(camera()); },
         [](DeviceContext &c) {
             eventOf(c, "PortMonitoring");
             c.setAccessProtocol(1); // an http override does not take the events off TLS
             // The port override is ignored together with the protocol: 8443 comes from the
             // device.
             c.setAccessPort(80);
         },
         "https://127.0.0.1:8443/axis-cgi/io/port.cgi?monitor=1,2"},
        {"https device's application stream", [] { return httpsDevice(camera()); },
         [](DeviceContext &c) { eventOf(c, "SafeZoneEdge"); },
         "https://127.0.0.1:8443/local/SafeZoneEdge/cgi-bin/"
         "metadataStream.cgi?password=d47674ac2c7e54972b55dccb0338e717"},
        {"https device's io context", [] { return httpsDevice(camera()); },
         [](DeviceContext &c) { c.setType("ioport"); }, "https://127.0.0.1:8443/axis-cgi/io/port.cgi"},
        {"encoder without context", [] { return new AxisVideoEncoder(); }, nullptr, "http://127.0.0.1/"},
        {"encoder audio context", [] { return new AxisVideoEncoder(); }, [](DeviceContext &c) { c.setType("audio"); },
         ""},
        {"encoder http channel", [] { return new AxisVideoEncoder(); },
         [](DeviceContext &c) {
             video(c);
             // Over http an encoder takes its channel in the path, /mjpg/3/, and not as a camera
             // item; the other items stay in the query.
             c.setChannelId("3");
             c.setRotation(1);
             c.setResolution(IVideoResolution("CIF"));
         },
         "http://127.0.0.1/mjpg/3/video.mjpg?rotation=90&resolution=CIF"},
        {"encoder http without channel", [] { return new AxisVideoEncoder(); }, [](DeviceContext &c) { video(c); },
         "http://127.0.0.1/mjpg/video.mjpg"},
        {"encoder rtsp channel", [] { return new AxisVideoEncoder(); },
         [](DeviceContext &c) {
             video(c, 3);
             // The rtsp path is the same for all channels, so here the channel moves to the camera
             // item.
             c.setChannelId("3");
         },
         "rtsp://127.0.0.1/axis-media/media.amp?camera=3"},
        {"encoder channel id is one path segment", [] { return new AxisVideoEncoder(); },
         [](DeviceContext &c) {
             video(c);
             // The space, the slash and the question mark are escaped, so the id can neither add a
             // path level nor start the query. The dots stay as they are because the segment holds
             // other characters too.
             c.setChannelId("a b/../c?d");
         },
         "http://127.0.0.1/mjpg/a%20b%2F..%2Fc%3Fd/video.mjpg"},
        {"encoder channel id of dots", [] { return new AxisVideoEncoder(); },
         [](DeviceContext &c) {
             video(c);
             // A segment of just two dots means the parent level in a URL path, so here the dots
             // themselves are escaped.
             c.setChannelId("..");
         },
         "http://127.0.0.1/mjpg/%2E%2E/video.mjpg"},
        {"io module event stream", [] { return new AxisIONetworkModule(); },
         [](DeviceContext &c) { eventOf(c, "PortMonitoring"); }, "http://127.0.0.1/axis-cgi/io/port.cgi?monitor=1,2"},
        {"io module over https", [] { return httpsDevice(new AxisIONetworkModule()); },
         [](DeviceContext &c) { eventOf(c, ""); }, "https://127.0.0.1:8443/axis-cgi/io/port.cgi?monitor=1,2"},
        {"io module without the events flag", [] { return new AxisIONetworkModule(); },
         [](DeviceContext &c) {
             eventOf(c, "PortMonitoring");
             // Where a camera would still give the port path without the flag, the I/O module
             // gives no URL at all.
             c.setIncludeEvents(false);
         },
         ""},
        {"io module video context", [] { return new AxisIONetworkModule(); }, [](DeviceContext &c) { video(c); }, ""},
        {"io module without context", [] { return new AxisIONetworkModule(); }, nullptr, ""},
    };
    for (const UrlCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Device> device(c.make());
        DeviceContext context;
        // Calling an empty std::function throws, and the null also decides below that the device
        // gets no context, which is not the same as an empty one.
        if (c.setUp)
            c.setUp(context);
        const TkCore::StreamUrl url = device->streamUrl(c.setUp ? &context : nullptr);
        // For a row that expects no URL this compares two empty strings; the checks that follow
        // decide such a row.
        EXPECT_EQ(std::string(c.expected).empty() ? std::string() : str(url.toString()), c.expected);
        if (!*c.expected) {
            EXPECT_TRUE(url.scheme().isEmpty());
            EXPECT_TRUE(url.host().isEmpty());
        }
    }
}

// An unknown group is reported but does not end the building of the URL: the path stays at the
// root and the frame rate is still appended as fps=5.
TEST(AxisStreamUrls, UnknownEventGroupIsLoggedAndLaterItemsStillAdded)
{
    AxisCamera device(105);
    DeviceContext context;
    eventOf(context, "Vivid");
    context.setFrameRate(TkCore::String("5/s"));
    // Has to exist before the URL is built, since the message is written during that call.
    TvTest::LogCapture log;
    EXPECT_EQ(str(device.streamUrl(&context).toString()), "http://127.0.0.1/?fps=5");
    EXPECT_TRUE(log.contains("[Axis] Unknown device event group id (Vivid) for axis camera", TkCore::LogLevelError));
}

// The stream needs the real password in the query while a log line must not show it, so the test
// looks at both forms of the same URL.
TEST(AxisStreamUrls, ApplicationPasswordIsTheSerialDigestAndIsMaskedInLogs)
{
    AxisCamera device(105);
    // The password depends on this number, so it has to be set before the URL is asked for.
    device.setProperty("device.global.product.serialnumber", "ACCC8E1A2B3C");
    DeviceContext context;
    eventOf(context, "AxisPerimeterDefender");
    const TkCore::StreamUrl url = device.streamUrl(&context);
    EXPECT_EQ(str(url.queryItemValue("password")), "9c163f2193b91929137f407ba2c4a879");
    const std::string logged = str(url.toString(TkCore::Url::MaskPassword));
    EXPECT_EQ(logged.find("9c163f2193b91929137f407ba2c4a879"), std::string::npos) << logged;
    // Together with the check above this demands the mask itself: leaving out the whole item would
    // hide the password too, but fails here.
    EXPECT_NE(logged.find("password=********"), std::string::npos) << logged;
}

// A stream profile is asked for by its entry in the list the camera reported:
// a named one that the list does not hold plays the camera's default stream.
// It is awaited while the list has not been read from the camera; once read
// without it, the camera does not offer it.
TEST(AxisStreamUrls, AProfileTheListLacksIsAwaitedUntilTheListIsReadAndMissingAfter)
{
    // The list alone does not count as read; this property makes the difference between an awaited
    // and a missing profile.
    const auto readFromTheCamera = [] {
        Device *device = withProfiles();
        device->setProperty("device.properties.loaded", "true");
        return device;
    };
    const struct {
        const char *what;
        std::function<Device *()> make;
        // Only a video context can wait for a profile. The last row would be missing by its list,
        // but its type is event, so both answers are false.
        const char *type;
        const char *codec;
        // No row expects both answers to be true: a profile is awaited before the list is read and
        // can be missing only afterwards.
        bool awaited;
        bool missing;
    } cases[] = {
        {"no profile", camera, "video", "", false, false},
        {"a profile before the list is read", camera, "video", "Mobile", true, false},
        {"a profile of a list not read from the camera", withProfiles, "video", "Mobile", false, false},
        {"a profile a list not read from the camera lacks", withProfiles, "video", "Night", true, false},
        {"a profile of the list read", readFromTheCamera, "video", "Mobile", false, false},
        {"a profile the list read lacks", readFromTheCamera, "video", "Night", false, true},
        {"an I/O port's context", camera, "ioport", "Mobile", false, false},
        {"an event context", readFromTheCamera, "event", "Night", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Device> device(c.make());
        DeviceContext context;
        context.setType(c.type);
        context.setCodec(c.codec);
        EXPECT_EQ(device->isProfileAwaited(&context), c.awaited);
        EXPECT_EQ(device->isProfileMissing(&context), c.missing);
        // A null context asks for no profile, whatever state the device's list is in.
        EXPECT_FALSE(device->isProfileAwaited(nullptr));
        EXPECT_FALSE(device->isProfileMissing(nullptr));
    }
    DeviceContext named;
    named.setType("video");
    named.setCodec("Mobile");
    // The same context makes a camera without a list wait, as the second row shows, so the false
    // here comes from the device class.
    EXPECT_FALSE(AxisVideoEncoder().isProfileMissing(&named)) << "an encoder asks for no stream profile";
    EXPECT_FALSE(AxisVideoEncoder().isProfileAwaited(&named)) << "an encoder asks for no stream profile";
}
