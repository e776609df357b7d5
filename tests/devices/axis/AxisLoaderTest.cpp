// The VAPIX parameter loader against the fake device: the requests, the
// mapping of every parameter group, the applications and the count caps.

#include "AxisPeerFixture.h"
#include "devices/axis/AxisApplications.h"
#include "devices/axis/AxisLimits.h"
#include "devices/axis/AxisSpeaker.h"
#include "devices/axis/AxisVideoEncoder.h"
#include "support/LogCapture.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <chrono>
#include <functional>
#include <utility>

using namespace TkDevice;
using namespace AxisTest;

namespace
{

const char *const kApplications = "/axis-cgi/applications/list.cgi";
// This is the query expected first in every load that includes the global section. It is compared
// as a whole string, so both the set of groups and their order are fixed here.
const char *const kIdentityQuery = "action=list&group=Brand,Properties.Firmware,System,Properties.System,Network";
// Stands in for the value of a key that is missing. The comparisons ask contains() first, so a key
// present with an empty value still differs from a key that was not written.
const char *const kAbsent = "<absent>";

// Section flags under short names, as the tables combine them with | in almost every row. A load
// has to include G: without it the loader is expected to return false and send nothing.
constexpr int G = DeviceProperties::SectionGlobal;
constexpr int Channels = DeviceProperties::SectionChannels;
constexpr int Ptz = DeviceProperties::SectionPtz;
constexpr int Audio = DeviceProperties::SectionAudio;
constexpr int IO = DeviceProperties::SectionIOPort;
constexpr int Events = DeviceProperties::SectionEvents;
constexpr int Streaming = DeviceProperties::SectionStreaming;

// One row of the mapping table, filled by position. Most rows stop after the expected keys and
// take the defaults: the load succeeds and the application list answers 404. A new field belongs
// at the end, since one in the middle would shift the values of existing rows.
struct LoaderCase {
    const char *what;
    int sections;
    // Passed to deviceOfKind(), which compares it with the AxisProtocol kinds. The rows use 0 for
    // a camera, 1 for an encoder and 2 for a speaker, so they depend on the numeric values of
    // those constants.
    int kind;
    // Lines of the form root.Group.Key=value, each ended by a newline. An empty string is replaced
    // by one unrelated line before it is served.
    std::string parameters;
    std::vector<std::pair<const char *, const char *>> expected; // kAbsent: no such key
    bool result = true;
    int applicationStatus = 404;
    std::string applications = "";
};

// Builds an application list with one element per name, in the order given and with duplicates
// kept. Each entry has the status Stopped, so the cases using it also show that an application
// counts without running. Names are inserted without XML escaping and must not contain quotes,
// ampersands or angle brackets.
std::string appList(std::initializer_list<const char *> names)
{
    std::string xml = "<reply result=\"ok\">";
    for (const char *name : names)
        xml += std::string("<application Name=\"") + name +
               "\" NiceName=\"N\" Vendor=\"Axis\" Version=\"1.0\" "
               "ApplicationID=\"1\" Status=\"Stopped\"/>";
    return xml + "</reply>";
}

} // namespace

// Adds to the peer fixture the three steps the loader tests share: making a device of a given
// kind, running the loader on it, and reading back which parameter groups it asked for.
class AxisLoader : public AxisPeerTest
{
protected:
    // The caller owns the returned device. A kind that is neither encoder nor speaker gives a
    // camera, which is what the 0 in the table relies on. The device goes through point() before
    // it is returned, because load() takes the address from the device's own URL.
    static std::unique_ptr<Device> deviceOfKind(int kind)
    {
        std::unique_ptr<Device> device;
        if (kind == AxisProtocol::KindVideoEncoder)
            device = std::make_unique<AxisVideoEncoder>();
        else if (kind == AxisProtocol::KindSpeaker)
            device = std::make_unique<AxisSpeaker>();
        else
            device = std::make_unique<AxisCamera>(105);
        point(device.get());
        return device;
    }
    // Calls the protocol directly instead of Device::loadProperties(), so the result lands in the
    // caller's property set and can be examined even when the load fails. A device whose protocol
    // is not an AxisProtocol gives false.
    static bool load(Device &device, int sections, DeviceProperties *properties)
    {
        auto *protocol = dynamic_cast<AxisProtocol *>(device.deviceProtocol());
        return protocol && protocol->loadParameterGroups(device.url(nullptr), sections, properties);
    }
    // Lists the parameter queries in the order they reached the peer. With digest authentication a
    // request can first arrive without credentials and be repeated after the challenge; counting
    // only those with an Authorization header leaves out such first attempts, so the tests can
    // expect one entry per group.
    static std::vector<std::string> parameterQueries()
    {
        std::vector<std::string> out;
        for (const auto &request : peer->requestsTo(kParameterPath))
            if (request.hasHeader("Authorization"))
                out.push_back(request.query);
        return out;
    }
};

TEST_F(AxisLoader, WholeFixtureThroughTheDevice)
{
    ASSERT_TRUE(serveParameters());
    ASSERT_TRUE(serve(kApplications, 200, appList({"motionguard", "objectanalytics"})));
    // Goes through the device rather than load(), so this test also covers the hand-over of the
    // loaded set to the device, which properties() returns below.
    ASSERT_TRUE(camera->loadProperties(DevicePropertiesLoadOptions(DeviceProperties::AllSections, 0), false));
    // Eight queries in a fixed order: identity, video sources, audio sources, channels with PTZ,
    // streaming, audio, IO ports and events. The order matters because later steps build on
    // earlier ones: audio channels and IO ports continue the channel numbering, and the IO ports
    // decide whether there is a PortMonitoring event group.
    EXPECT_EQ(
        parameterQueries(),
        (std::vector<std::string>{
            kIdentityQuery, "action=list&group=ImageSource", "action=list&group=AudioSource",
            "action=list&group=Properties.Image,Image,Audio,StreamProfile,Properties.PTZ,PTZ,Properties.GuardTour,"
            "GuardTour",
            "action=list&group=Network.RTSP,System.BoaPort,HTTPS", "action=list&group=Properties.Audio,MediaClip,Audio",
            "action=list&group=IOPort,Input,Output",
            "action=list&group=Properties.API,Properties.Sensor,Properties.Motion,Properties.Tampering,"
            "Properties.Radar,AxisPerimeterDefender,SafeZoneEdge"}));
    // The application list is fetched from its own path, not with the parameters. The last request
    // is examined because earlier ones may be attempts without credentials, and it must carry no
    // query at all.
    const auto apps = peer->requestsTo(kApplications);
    ASSERT_FALSE(apps.empty());
    EXPECT_EQ(apps.back().query, "");
    // Covers the requests to both paths. rfind() with position 0 can match only at the start, so
    // this tests that the header begins with the Digest scheme.
    for (const auto &request : peer->log()) {
        if (request.hasHeader("Authorization")) {
            EXPECT_EQ(request.header("Authorization").rfind("Digest ", 0), 0u);
        }
    }

    const DeviceProperties p = camera->properties();
    // One index runs through all kinds of channel: 0 is the image, 1 the audio channel and 2 to 4
    // are the IO ports, hence a count of 5. The audio and ioport keys use that same index, as in
    // device.ioport.channels[4]. Event types are numbered across groups too: 5 in the first group,
    // 3 from the perimeter defender and 2 from port monitoring make 10.
    const std::vector<std::pair<const char *, const char *>> expected = {
        {"device.global.product.brand", "AXIS"},
        {"device.global.product.model", "Q6045-E"},
        {"device.global.product.serialnumber", "ACCC8E1A2B3C"},
        {"device.global.network.macaddress", "AC:CC:8E:1A:2B:3C"},
        {"device.global.firmware.version", "9.80.3.2"},
        {"device.videosources.count", "1"},
        {"device.videosources[0].name", "Camera 1"},
        {"device.audiosources[0].name", "Microphone"},
        {"device.channels[0].id", "1"},
        {"device.channels[0].name", "Gate"},
        {"device.channels[0].framerate", "25"},
        {"device.channels[1].type", "audio"},
        {"device.audio.channels[1].output", "true"},
        {"device.channels[2].name", "Door contact"},
        {"device.channels[4].name", "Siren"},
        {"device.ioport.channels[4].type", "output"},
        {"device.channels.count", "5"},
        {"device.videoencoder.resolutions[0].id", "1920x1080"},
        {"device.videoencoder.resolutions[3].resolution", "640\xc3\x97"
                                                          "480"},
        {"device.videoencoder.channels[0].resolutions.count", "3"},
        {"device.profiles.count", "2"},
        {"device.profiles[1].stream[0].uri.pathqs", "resolution=640x360&fps=10"},
        {"device.ptz.available", "true"},
        {"device.ptz.channels[0].areazoom", "true"},
        {"device.ptz.zoom.max", "9999"},
        {"device.ptz.channels[0].presets[0].id", "Entrance"},
        {"device.ptz.channels[0].presets[1].id", "Loading dock"}, // P10 sorts before P2
        {"device.ptz.channels[0].presets[2].id", "Parking"},
        {"device.ptz.channels[0].presets[2].home", "true"},
        {"device.ptz.channels[0].presets[1].home", kAbsent},
        {"device.ptz.guardtours[1].running", "true"},
        {"device.streaming.networkprotocols.count", "2"},
        {"device.audio.decoderformats[2].id", "aac"},
        {"device.audio.presets[1].id", "2"},
        {"device.events.available", "true"},
        {"device.events.groups.count", "3"},
        {"device.events.groups[0].items.count", "5"},
        {"device.events.groups[0].items[3].type", "motiondetection"},
        {"device.events.groups[0].items[4].type", "objectrecognition"},
        {"device.events.groups[1].id", "AxisPerimeterDefender"},
        {"device.events.groups[2].id", "PortMonitoring"},
        {"device.events.count", "10"},
        {"device.properties.loaded", "true"},
    };
    // The conditional gives a string in both branches, so the comparison is by content and not by
    // pointer. The key is printed on failure because all rows share this one statement.
    for (const auto &[key, value] : expected)
        EXPECT_EQ(p.contains(key) ? textOf(p.value(key)) : kAbsent, value) << key;
    // textOf() compares only the characters; this checks that the value is also marked as UTF-8,
    // which a later conversion of non-ASCII names depends on.
    EXPECT_EQ(p.value("device.ptz.channels[0].presets[1].id").encoding(), TkCore::String::EncodingUtf8);
}

// Each row serves a few parameters, loads the chosen sections and checks only the keys it lists;
// other keys may be present. A kAbsent entry states that a key must not be written, often because
// its section was not requested or the device kind does not have it.
TEST_F(AxisLoader, MappingOfEachGroup)
{
    // Some rules worth tracing. A MAC address is made from pairs of the serial number, so ABCDE
    // gives AB:CD and the odd character is dropped. Channel indexes close up while ids keep the
    // configuration number: with I1 of three disabled, channels 0 and 1 have ids 1 and 3. Two
    // images, two inputs and one output give five channels, the ports at indexes 2 to 4 with ids 1
    // to 3. Presets are sorted as text, so P10 comes before P2, yet HomePosition=2 still means P2,
    // now at index 2.
    const std::vector<LoaderCase> cases = {
        {"without the global section nothing is asked", Channels, 0, "root.Image.NbrOfConfigs=1\n", {}, false},
        {"identity only",
         G,
         0,
         "root.Properties.System.SerialNumber=ACCC8E000001\nroot.Network.eth0.MACAddress=\nroot.Image.NbrOfConfigs=1\n",
         {{"device.global.product.brand", "Axis"},
          {"device.global.webinterface.port", "80"},
          {"device.global.webinterface.available", "true"},
          {"device.global.network.macaddress", "AC:CC:8E:00:00:01"},
          {"device.global.product.model", kAbsent},
          {"device.channels.count", kAbsent}}},
        {"serial number with a colon",
         G,
         0,
         "root.Properties.System.SerialNumber=AC:CC\n",
         {{"device.global.network.macaddress", "AC:CC"}}},
        {"serial number of odd length",
         G,
         0,
         "root.Properties.System.SerialNumber=ABCDE\n",
         {{"device.global.network.macaddress", "AB:CD"}}},
        {"sources",
         G | DeviceProperties::SectionVideoSources | DeviceProperties::SectionAudioSources,
         0,
         "root.ImageSource.NbrOfSources=2\nroot.ImageSource.I1.Name=Rear\nroot.AudioSource.NbrOfSources=x\n",
         {{"device.videosources.count", "2"},
          {"device.videosources[0].id", "0"},
          {"device.videosources[0].name", kAbsent},
          {"device.videosources[1].name", "Rear"},
          {"device.audiosources.count", "-1"},
          {"device.audiosources[0].id", kAbsent}}},
        {"enabled image configurations become channels",
         G | Channels,
         0,
         "root.Image.NbrOfConfigs=3\nroot.Image.I0.Enabled=yes\nroot.Image.I0.Source=0\nroot.Image.I1.Enabled=no\n"
         "root.Image.I1.Source=0\nroot.Image.I2.Source=1\nroot.Properties.Image.I0.Rotation=0,180\n",
         {{"device.channels.count", "2"},
          {"device.channels[0].id", "1"},
          {"device.channels[1].id", "3"},
          {"device.channels[1].videosource", "1"},
          {"device.overview.channels[0].url", "/jpg/0/image.jpg"},
          {"device.overview.channels[1].url", "/jpg/1/image.jpg"},
          {"device.videoencoder.channels[0].rotations.count", "2"},
          {"device.videoencoder.channels[0].rotations[1].id", "180"},
          {"device.videoencoder.framerates.count", "16"},
          {"device.videoencoder.framerates[15].freq", "30/s"},
          {"device.ptz.available", kAbsent}}},
        {"a source that is not a number is the id",
         G | Channels,
         0,
         "root.Image.NbrOfConfigs=1\nroot.Image.I0.Source=quad\n",
         {{"device.channels[0].id", "quad"}}},
        {"an encoder gets no frame rates",
         G | Channels,
         1,
         "root.Image.NbrOfConfigs=1\n",
         {{"device.videoencoder.framerates.count", kAbsent}, {"device.channels.count", "1"}}},
        {"stream profiles of named groups",
         G | Channels,
         0,
         "root.StreamProfile.MaxGroups=3\nroot.StreamProfile.S0.Name=A\nroot.StreamProfile.S2.Name=C\n"
         "root.StreamProfile.S2.Parameters=fps=5\n",
         {{"device.profiles.count", "2"},
          {"device.profiles[1].id", "C"},
          {"device.profiles[1].stream.count", "1"},
          {"device.profiles[0].stream.count", kAbsent}}},
        {"profile count not a number",
         G | Channels,
         0,
         "root.StreamProfile.MaxGroups=three\nroot.StreamProfile.S0.Name=A\n",
         {{"device.profiles.count", kAbsent}, {"device.profiles.available", kAbsent}}},
        {"network defaults",
         G | Streaming,
         0,
         "root.Network.RTSP.Enabled=no\n",
         {{"device.streaming.networkprotocols.count", "2"},
          {"device.streaming.networkprotocols[0].port", "554"},
          {"device.streaming.networkprotocols[0].enabled", kAbsent},
          {"device.streaming.networkprotocols[1].port", "80"}}},
        {"https enabled",
         G | Streaming,
         0,
         "root.HTTPS.Enabled=yes\nroot.Network.RTSP.Enabled=yes\n",
         {{"device.streaming.networkprotocols.count", "3"},
          {"device.streaming.networkprotocols[2].port", "443"},
          {"device.streaming.networkprotocols[0].enabled", "true"}}},
        {"no PTZ camera count",
         G | Channels | Ptz,
         0,
         "root.Properties.PTZ.PTZ=no\n",
         {{"device.ptz.presets", "true"},
          {"device.ptz.available", "false"},
          {"device.ptz.channels[0].presets.count", kAbsent}}},
        {"zero PTZ cameras", G | Channels | Ptz, 0, "root.PTZ.NbrOfCameras=0\n", {{"device.ptz.presets", "false"}}},
        {"PTZ keys need a camera",
         G | Channels | Ptz,
         1,
         "root.PTZ.NbrOfCameras=1\nroot.Properties.PTZ.PTZ=yes\n",
         {{"device.ptz.presets", kAbsent}, {"device.ptz.available", kAbsent}}},
        {"presets in key order, home by position number",
         G | Channels | Ptz,
         0,
         "root.PTZ.NbrOfCameras=1\nroot.PTZ.Preset.P0.HomePosition=2\nroot.PTZ.Preset.P0.Position.P1.Name=One\n"
         "root.PTZ.Preset.P0.Position.P2.Name=Two\nroot.PTZ.Preset.P0.Position.P3.Name=Three\n"
         "root.PTZ.Preset.P0.Position.P3.Data=pan=1\n",
         {{"device.ptz.channels[0].presets.count", "3"},
          {"device.ptz.channels[0].presets[1].id", "Two"},
          {"device.ptz.channels[0].presets[1].home", "true"},
          {"device.ptz.channels[0].presets[0].home", kAbsent},
          {"device.ptz.channels[0].presets[1].name", kAbsent}}},
        {"home_preset_follows_its_position_number_not_its_place",
         G | Channels | Ptz,
         0,
         "root.PTZ.NbrOfCameras=1\nroot.PTZ.Preset.P0.HomePosition=2\nroot.PTZ.Preset.P0.Position.P1.Name=One\n"
         "root.PTZ.Preset.P0.Position.P10.Name=Ten\nroot.PTZ.Preset.P0.Position.P2.Name=Two\n",
         {{"device.ptz.channels[0].presets[1].id", "Ten"},
          {"device.ptz.channels[0].presets[1].home", kAbsent},
          {"device.ptz.channels[0].presets[2].home", "true"}}},
        {"guard tours",
         G | Channels | Ptz,
         0,
         "root.GuardTour.G0.Name=Day\nroot.GuardTour.G1.Name=Night\nroot.GuardTour.G1.Running=yes\n"
         "root.GuardTour.G0.Running=no\n",
         {{"device.ptz.guardtours", "false"},
          {"device.ptz.guardtours.count", "2"},
          {"device.ptz.guardtours[0].id", "0"},
          {"device.ptz.guardtours[1].name", "Night"},
          {"device.ptz.guardtours[0].running", kAbsent},
          {"device.ptz.guardtours[1].running", "true"}}},
        {"per-channel PTZ support",
         G | Channels | Ptz,
         0,
         "root.Image.NbrOfConfigs=1\nroot.PTZ.Support.S1.AbsolutePan=true\nroot.PTZ.Support.S1.AreaZoom=yes\n",
         {{"device.ptz.channels[0].pan.absolute", "true"},
          {"device.ptz.channels[0].areazoom", "false"},
          {"device.ptz.channels[0].tilt.absolute", kAbsent},
          {"device.ptz.channels[0].movepoint", "true"}}},
        {"speaker audio output",
         G | Audio,
         2,
         "root.Audio.NbrOfConfigs=1\nroot.Audio.A0.Source=0\nroot.Properties.Audio.Source.A0.Output=yes\n",
         {{"device.channels[0].type", "audio"},
          {"device.channels[0].id", "1"},
          {"device.audio.channels[0].output", "true"},
          {"device.audio.outputprotocol", "http"},
          {"device.audio.available", "false"},
          {"device.audio.presets", kAbsent}}},
        {"P8221 outputs without the parameter",
         G | Audio,
         2,
         "root.Brand.ProdNbr=p8221\nroot.Audio.NbrOfConfigs=2\nroot.Audio.A0.Source=0\nroot.Audio.A1.Enabled=no\n",
         {{"device.audio.channels[0].output", "true"}, {"device.channels.count", "1"}}},
        {"an encoder's audio channels only",
         G | Channels | Audio,
         1,
         "root.Image.NbrOfConfigs=1\nroot.Audio.NbrOfConfigs=1\nroot.Audio.A0.Source=0\nroot.Properties.Audio.Audio="
         "yes\n"
         "root.MediaClip.MaxGroups=1\nroot.MediaClip.M0.Name=x\n",
         {{"device.channels[1].type", "audio"},
          {"device.audio.channels[1].output", "false"},
          {"device.audio.available", kAbsent},
          {"device.audio.outputprotocol", kAbsent},
          {"device.audio.presets", kAbsent}}},
        {"decoder formats and media clips",
         G | Audio,
         0,
         "root.Properties.Audio.Decoder.Format=g711,g726,aac\nroot.MediaClip.MaxGroups=3\nroot.MediaClip.M0.Name=Bell\n"
         "root.MediaClip.M2.Name=\xc3\x89vacuation\n",
         {{"device.audio.decoderformats.count", "3"},
          {"device.audio.decoderformats[0].id", "audio/pcmu"},
          {"device.audio.decoderformats[1].id", "audio/g726-32"},
          {"device.audio.decoderformats[2].id", "aac"},
          {"device.audio.presets", "true"},
          {"device.audio.presets.count", "2"},
          {"device.audio.presets[1].id", "2"},
          {"device.audio.presets[1].name", "\xc3\x89vacuation"}}},
        {"no media clip groups",
         G | Audio,
         0,
         "root.MediaClip.MaxGroups=0\n",
         {{"device.audio.presets", "false"}, {"device.audio.presets.count", kAbsent}}},
        {"IO ports after the channels",
         G | Channels | IO,
         0,
         "root.Image.NbrOfConfigs=2\nroot.Input.NbrOfInputs=2\nroot.Output.NbrOfOutputs=1\nroot.IOPort.I0.Direction="
         "Input\n"
         "root.IOPort.I0.Input.Name=Door\nroot.IOPort.I2.Output.Name=Lamp\n",
         {{"device.channels.count", "5"},
          {"device.channels[2].id", "1"},
          {"device.channels[4].id", "3"},
          {"device.channels[2].name", "Door"},
          {"device.ioport.channels[2].type", "Input"},
          {"device.channels[4].name", "Lamp"},
          {"device.ioport.channels[3].durationoverride", "true"},
          {"device.ioport.channels[2].activate", "true"},
          {"device.channels[3].type", "ioport"}}},
        {"metadata version 1.2",
         G | Events,
         0,
         "root.Properties.API.Metadata.Metadata=yes\nroot.Properties.API.Metadata.Version=1.2\n",
         {{"device.events.available", "true"}, {"device.events.groups.count", "0"}, {"device.events.count", "0"}}},
        {"metadata version 0.9 even with IO ports",
         G | IO | Events,
         0,
         "root.Properties.API.Metadata.Metadata=yes\nroot.Properties.API.Metadata.Version=0.9\nroot.Input.NbrOfInputs="
         "1\n",
         {{"device.events.available", "false"},
          {"device.events.groups.count", "1"},
          {"device.events.groups[0].id", "PortMonitoring"},
          {"device.events.groups[0].channel.type", "ioport"},
          {"device.events.groups[0].access.port", "80"},
          {"device.events.groups[0].provider", "axis"}}},
        {"no metadata, IO ports",
         G | IO | Events,
         0,
         "root.Output.NbrOfOutputs=1\n",
         {{"device.events.available", "true"}}},
        {"types of tampering, motion and an application",
         G | Events,
         0,
         "root.Properties.Tampering.Tampering=yes\nroot.Properties.Motion.Motion=yes\n",
         {{"device.events.groups.count", "1"},
          {"device.events.groups[0].id", "Axis"},
          {"device.events.groups[0].source", "videostream"},
          {"device.events.groups[0].access.port", kAbsent},
          {"device.events.groups[0].access.protocol", kAbsent},
          {"device.events.groups[0].items.count", "4"},
          {"device.events[0].type", "videotampering"},
          {"device.events[1].type", "globalscenechange"},
          {"device.events[3].type", "motiondetection"},
          {"device.events.count", "4"}},
         true,
         200,
         appList({"motionguard"})},
        {"radar and shock",
         G | Events,
         0,
         "root.Properties.Radar.Radar=yes\nroot.Properties.Tampering.ShockDetection=yes\n",
         {{"device.events[0].type", "motiondetection"}, {"device.events[1].type", "shockdetection"}}},
        {"perimeter defender takes index 0",
         G | Events,
         0,
         "root.AXISPerimeterDefender.MetaDataStreamingListeningPort=\n",
         {{"device.events.groups.count", "1"},
          {"device.events.groups[0].id", "AxisPerimeterDefender"},
          {"device.events.groups[0].name", "Axis Perimeter Defender"},
          {"device.events.groups[0].provider", "axis-perimeter-defender"},
          {"device.events.groups[0].source", "eventstream"},
          {"device.events.groups[0].access.protocol", "http"},
          {"device.events.groups[0].items[2].type", "areacrossing"},
          {"device.events.count", "3"}}},
        {"both applications repeat their types",
         G | Events,
         0,
         "root.AXISPerimeterDefender.MetaDataStreamingListeningPort=1\nroot.SafeZoneEdge."
         "MetaDataStreamingListeningPort=2\n",
         {{"device.events.groups[1].id", "SafeZoneEdge"},
          {"device.events.groups[1].name", "Safe-Zone Edge"},
          {"device.events.groups[1].provider", "safezone-edge"},
          {"device.events[3].type", "intrusion"},
          {"device.events.count", "6"}}},
        {"applications in their order, names exact, stopped ones count",
         G | Events,
         0,
         "",
         {{"device.events[0].type", "objectrecognition"},
          {"device.events[1].type", "motiondetection"},
          {"device.events[2].type", "motiondetection"},
          {"device.events.count", "3"}},
         true,
         200,
         appList({"objectanalytics", "motionguard", "MotionGuard", "motionguard", "vmd4"})},
        {"an empty application list",
         G | Events,
         0,
         "",
         {{"device.events.count", "0"}},
         true,
         200,
         "<reply result=\"ok\"></reply>"},
        {"a cut application list fails the load after writing the keys",
         G | Events,
         0,
         "root.Properties.Motion.Motion=yes\n",
         {{"device.events.count", "1"}, {"device.events.groups.count", "1"}},
         false,
         200,
         "<reply result=\"ok\"><application Name=\"motionguard\"/><application Name=\"obj"},
        {"a missing application service",
         G | Events,
         0,
         "",
         {{"device.events.count", "0"}},
         true,
         404,
         appList({"motionguard"})},
    };
    // The steps depend on their order: clear the peer, install both routes, then create the device
    // and load. The mapping checks are EXPECTs, so one bad key does not hide the rest of the row
    // or the rows after it.
    for (const LoaderCase &c : cases) {
        // Adds the row's description to each failure inside this iteration; without it a failure
        // would show the key but not the case.
        SCOPED_TRACE(c.what);
        // Routes and the request log would otherwise carry over from the previous row, and the
        // check for an empty log at the end of the loop would see that row's requests.
        ASSERT_TRUE(peer->reset());
        // A row without parameters still gets a body with one line that no mapping uses, so it
        // tests missing parameters rather than an empty answer.
        ASSERT_TRUE(serveParameters(c.parameters.empty() ? std::string("root.Empty.X=1\n") : c.parameters));
        // With the default status 404 the load is still expected to succeed: a device without the
        // application service only gets no event types from applications. A list that arrives with
        // status 200 but is cut off does fail the load.
        ASSERT_TRUE(serve(kApplications, c.applicationStatus, c.applications));
        // A new device for each row, so neither its kind nor anything it kept from an earlier load
        // can influence the next one.
        std::unique_ptr<Device> device = deviceOfKind(c.kind);
        DeviceProperties p;
        // The keys are checked whatever the result, since a failed load may already have written
        // some. In the row with the cut list, the motion parameter gives one event type and the
        // load returns false; the complete motionguard element before the cut adds nothing, so the
        // count is 1 and not 2.
        EXPECT_EQ(load(*device, c.sections, &p), c.result);
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(p.contains(key) ? textOf(p.value(key)) : kAbsent, value) << key;
        // Without the global section the loader must refuse before any traffic. The whole log is
        // checked, so even an attempt without credentials would fail the row.
        if (!(c.sections & G)) {
            EXPECT_TRUE(peer->log().empty());
        }
    }
}

TEST_F(AxisLoader, OneRequestPerSectionWithExactlyActionAndGroup)
{
    ASSERT_TRUE(serveParameters());
    DeviceProperties p;
    // Three sections that are not neighbours in the load order, so a step that runs without being
    // asked for shows up as an extra query between them.
    ASSERT_TRUE(load(*camera, G | DeviceProperties::SectionVideoSources | Streaming, &p));
    EXPECT_EQ(parameterQueries(), (std::vector<std::string>{kIdentityQuery, "action=list&group=ImageSource",
                                                            "action=list&group=Network.RTSP,System.BoaPort,HTTPS"}));
    // The application list belongs to the events section, which is not requested here.
    EXPECT_TRUE(peer->requestsTo(kApplications).empty());
    // Looks at what was written and not only at what was asked: each key has to start with the
    // prefix of one of the three requested sections, so a mapping step that writes outside its own
    // section is caught.
    for (const auto &entry : p)
        EXPECT_TRUE(textOf(entry.first).rfind("device.global", 0) == 0 ||
                    textOf(entry.first).rfind("device.videosources", 0) == 0 ||
                    textOf(entry.first).rfind("device.streaming", 0) == 0)
            << textOf(entry.first);
}

// A failure in the middle has two effects to check: later groups are not requested, and the
// partial result does not replace the properties the device already holds.
TEST_F(AxisLoader, AFailedGroupFailsTheLoadAndStopsIt)
{
    ASSERT_TRUE(serveParameters());
    // The fourth argument limits this answer to one exact query, so the other groups still get the
    // fixture's parameters. It has to match the loader's query character for character, or the
    // streaming step would succeed.
    ASSERT_TRUE(serve(kParameterPath, 500, "", "action=list&group=Network.RTSP,System.BoaPort,HTTPS"));
    // Puts the device in the state left by an earlier load, with a model the fixture does not use.
    // The load below therefore passes FlagReload, and a model taken from the new answers could not
    // be mistaken for the old one.
    camera->setProperty("device.global.product.model", "Earlier");
    camera->setProperty("device.properties.loaded", "true");
    EXPECT_FALSE(camera->loadProperties(
        DevicePropertiesLoadOptions(G | Channels | Streaming | IO, DevicePropertiesLoadOptions::FlagReload), false));
    // The three are identity, channels and the failing streaming query, which counts as well
    // because it carries credentials. The order of the flags in the call has no influence: IO
    // comes after streaming.
    EXPECT_EQ(parameterQueries().size(), 3u) << "the IO step is not run";
    // The device keeps what it had.
    EXPECT_EQ(textOf(camera->properties().value("device.global.product.model")), "Earlier");

    // A 200 without a body maps what earlier answers brought.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(serveParameters());
    ASSERT_TRUE(serve(kParameterPath, 200, "", "action=list&group=IOPort,Input,Output"));
    DeviceProperties p;
    // The empty answer is not an error. The IO step still runs and writes the channel count, so
    // the key is present as 0 rather than missing.
    EXPECT_TRUE(load(*camera, G | IO, &p));
    EXPECT_EQ(textOf(p.value("device.channels.count")), "0");
}

TEST_F(AxisLoader, CountsAreCappedWithAWarning)
{
    // Large, but still below the int maximum of 2147483647, so it is read as a valid number and it
    // is the cap that limits it. A count that cannot be read takes another path, as in the sources
    // case, where x gives -1.
    const std::string huge = "2000000000";
    // Inputs and outputs are both at the int maximum. Added as 32-bit values they would give -2
    // instead of 4294967294, so each has to be limited before the sum is formed.
    ASSERT_TRUE(serveParameters("root.ImageSource.NbrOfSources=" + huge + "\nroot.AudioSource.NbrOfSources=" + huge +
                                "\nroot.Image.NbrOfConfigs=" + huge + "\nroot.StreamProfile.MaxGroups=" + huge +
                                "\nroot.StreamProfile.S0.Name=A\nroot.PTZ.NbrOfCameras=" + huge +
                                "\nroot.Audio.NbrOfConfigs=" + huge + "\nroot.MediaClip.MaxGroups=" + huge +
                                "\nroot.Input.NbrOfInputs=2147483647\nroot.Output.NbrOfOutputs=2147483647\n"));
    // Has to exist before the load starts, since the warnings counted at the end are logged during
    // it.
    TvTest::LogCapture log;
    DeviceProperties p;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(load(*camera, DeviceProperties::AllSections, &p));
    // The limit is generous on purpose: it separates capped loops from ones that would go round
    // two billion times, and is not a measure of speed. The steady clock keeps changes of the
    // system time out of the result.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(textOf(p.value("device.videosources.count")), std::to_string(AxisLimits::MaxVideoSources));
    EXPECT_EQ(textOf(p.value("device.audiosources.count")), std::to_string(AxisLimits::MaxAudioSources));
    // Index 63 is present and 64 is not, which puts the cap at 64 PTZ cameras. The preset count is
    // written as 0 for a camera without presets.
    EXPECT_EQ(textOf(p.value("device.ptz.channels[63].presets.count")), "0");
    EXPECT_FALSE(p.contains("device.ptz.channels[64].presets.count"));
    // The number of groups is capped, but only named clips become presets and there are none here.
    // This differs from MaxGroups=0, where the count key is not written at all.
    EXPECT_EQ(textOf(p.value("device.audio.presets.count")), "0");
    // Image configurations, audio configurations and IO ports, each capped;
    // the two IO counts near the int range do not wrap to a negative total.
    const int64_t channels = AxisLimits::MaxImageConfigs + AxisLimits::MaxAudioConfigs + AxisLimits::MaxIOPorts;
    EXPECT_EQ(textOf(p.value("device.channels.count")), std::to_string(channels));
    // The huge port counts still lead to an event group, and it takes index 0 because no other
    // parameter here brings event types.
    EXPECT_EQ(textOf(p.value("device.events.groups[0].id")), "PortMonitoring");
    // Nine counts in the parameters are too large. Inputs and outputs share the limit MaxIOPorts,
    // so at least eight warnings are expected, whether those two are reported together or
    // separately.
    EXPECT_GE(log.count("[AxisProtocol]", TkCore::LogLevelWarning), 8);
}

// Needs no peer, as the handler is given the text directly. Elements are found at any depth, and
// their names are case-sensitive: the entry inside list counts, the one spelled Application does
// not, and the empty element still gives a record, which makes three.
TEST(AxisApplicationList, RecordsFromEveryApplicationElement)
{
    AxisApplicationListHandler handler;
    ASSERT_TRUE(handler.parse(TkCore::String(
        "<reply result=\"ok\"><application Name=\"motionguard\" NiceName=\"Motion Guard\" Vendor=\"Axis\" "
        "Version=\"2.1\" ApplicationID=\"143440\" Status=\"Running\"/><list><application ApplicationID=\"x\" "
        "Status=\"running\"/></list><Application Name=\"ignored\"/><application/></reply>")));
    // Copied into a vector so that the records can be addressed by index, in document order.
    std::vector<AxisApplication> apps(handler.applications().begin(), handler.applications().end());
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0].id(), 143440);
    EXPECT_EQ(textOf(apps[0].niceName()), "Motion Guard");
    EXPECT_EQ(textOf(apps[0].vendor()), "Axis");
    EXPECT_EQ(textOf(apps[0].version()), "2.1");
    EXPECT_TRUE(apps[0].isRunning());
    // An id that is present but not a number becomes -1, while the third record below, which has
    // no id attribute, keeps 0. Code that tests ids has to tell the two apart.
    EXPECT_EQ(apps[1].id(), -1);
    EXPECT_FALSE(apps[1].isRunning()); // "Running" exactly
    EXPECT_EQ(apps[2].id(), 0);
    EXPECT_EQ(textOf(apps[2].name()), "");
    AxisApplication copy;
    // Exercises assignment to an existing record; filling the vector above used only construction.
    copy = apps[0];
    EXPECT_EQ(textOf(copy.name()), "motionguard");

    // One complete element before the break does not make the parse a success. The loader relies
    // on this false to reject a list that was cut off in transit.
    AxisApplicationListHandler cut;
    EXPECT_FALSE(cut.parse(TkCore::String("<reply><application Name=\"a\"/><appl")));
}

// Runs the same load twice against the same peer, changing only the policy in between, so the
// difference in result can come from nothing else.
TEST_F(AxisLoader, BasicCredentialsOnlyWhereThePolicyAllowsThem)
{
    // The route is written as JSON to ask for Basic authentication. quoted() turns the parameter
    // text, with its newline, into a JSON string.
    ASSERT_TRUE(peer->route("{\"path\":\"/axis-cgi/admin/param.cgi\",\"auth\":\"basic\",\"params\":" +
                            DeviceTest::DevicePeer::quoted("root.Brand.ProdNbr=M3045\n") + "}"));
    DeviceProperties refused;
    EXPECT_FALSE(load(*camera, G, &refused));
    // A failed load alone would not show that the password stayed back, so each logged request is
    // checked for the header.
    for (const auto &request : peer->log())
        EXPECT_FALSE(request.hasHeader("Authorization"))
            << "no Basic credentials in clear without the operator's leave";

    // The permission is held by a shared instance for this host and port, so the refusal has to be
    // tested before it is given. After this call the same credentials may go out over plain HTTP.
    ASSERT_TRUE(
        TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer->port(), true));
    DeviceProperties allowed;
    ASSERT_TRUE(load(*camera, G, &allowed));
    EXPECT_EQ(textOf(allowed.value("device.global.product.model")), "M3045");
}
