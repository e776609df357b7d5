/*
 * Supplies tests with two sample devices written as key=value lines and with a camera that loads
 * such text. FixtureCamera splits the text when it is constructed and puts each pair into its own
 * property tree, from which the device's queries then answer. Commands take another path:
 * createProtocol wraps the test's ProtocolScript in a RecordingProtocol, or returns null when the
 * test gave no script. Test expectations rest on exact ids, indexes and values in these texts, so
 * changing a line here can alter results elsewhere.
 */
#pragma once
// Property trees of two realistic devices, and a device class that starts from
// such a text: a two-channel PTZ camera with audio and IO ports, and a
// recording-server-like tree with event groups, virtual events and programs.

#include "TestDevices.h"

#include "devices/model/DeviceKinds.h"

#include <sstream>
#include <string>

namespace TvTest
{

// Indexes tie the sections together: device.channels[5] has the id door1, so
// device.ioport.channels[5] describes that door, and moving a channel means moving its section
// entries too. Spelling matters as well: out1 has activate=false and deactivate=TRUE, and both
// read as not permitted. Some entries are partial: profiles[1] has a stream count of 0 but still
// has stream[0] keys, and in ptz.channels[0] presets[1] has an empty name and presets[2] no id.
inline const char kPtzCameraTree[] = R"(# Two-channel PTZ dome with a microphone, two IO ports and a door
device.global.product.brand=Domeco
device.global.product.model=DX-2200
device.global.product.serialnumber=SN-00417
device.global.firmware.version=5.40
device.global.firmware.date=2014-02-13
device.global.network.macaddress=00:40:8c:aa:bb:cc
device.global.uuid=9f1c2d3e-0000-4a5b-8c7d-001122334455
device.global.webinterface.available=true
device.global.position.available=true
device.global.position.latitude=48.8566
device.global.position.longitude=2.3522

device.videosources.count=2
device.videosources[0].id=vs0
device.videosources[0].name=Main sensor
device.videosources[1].id=vs1

device.channels.available=true
device.channels.count=6
device.channels[0].id=1
device.channels[0].name=Front
device.channels[0].type=video
device.channels[0].videosource=vs0
device.channels[0].position.available=true
device.channels[0].position.latitude=48.85
device.channels[0].position.longitude=2.35
device.channels[0].position.direction=90.5
device.channels[0].position.angle=60
device.channels[0].image.viewpoint.mode=fisheye
device.channels[0].image.viewpoint.location=ceiling
device.channels[1].id=2
device.channels[1].name=Rear
device.channels[1].videosource=vs1
device.channels[1].position.available=TRUE
device.channels[1].position.latitude=1.5
device.channels[2].id=mic
device.channels[2].name=Microphone
device.channels[2].type=audio
device.channels[3].id=in1
device.channels[3].name=Doorbell
device.channels[3].type=ioport
device.channels[4].id=out1
device.channels[4].name=Siren
device.channels[4].type=ioport
device.channels[5].id=door1
device.channels[5].name=Entrance
device.channels[5].type=ioport

device.profiles.available=true
device.profiles.count=3
device.profiles[0].id=main
device.profiles[0].name=Main stream
device.profiles[0].videoencoder.encoding=H.264
device.profiles[0].videoencoder.resolution=1920x1080
device.profiles[0].videosource=vs0
device.profiles[0].channel=1
device.profiles[0].stream.count=2
device.profiles[0].stream[0].url.protocol=rtsp
device.profiles[0].stream[0].url.port=554
device.profiles[0].stream[0].uri.pathqs=/live/main?audio=1
device.profiles[0].stream[1].url.protocol=http
device.profiles[1].id=sub
device.profiles[1].videoencoder.encoding=JPEG
device.profiles[1].stream.count=0
device.profiles[1].stream[0].url.protocol=http
device.profiles[1].stream[0].url.port=8080
device.profiles[1].stream[0].uri.pathqs=/jpg
device.profiles[2].id=mobile
device.profiles[2].stream.count=1
device.profiles[2].stream[0].url.protocol=http
device.profiles[2].stream[0].uri.pathqs=/mjpg

device.streaming.networkprotocols.count=2
device.streaming.networkprotocols[0].name=http
device.streaming.networkprotocols[1].name=rtsp
device.streaming.networkprotocols[1].enabled=false

device.videoencoder.framerates.available=true
device.videoencoder.framerates.count=3
device.videoencoder.framerates[0].freq=1/s
device.videoencoder.framerates[1].freq=30/s
device.videoencoder.framerates[2].freq=fast
device.videoencoder.rotations.count=0
device.videoencoder.resolutions.count=2
device.videoencoder.resolutions[0].id=VGA
device.videoencoder.resolutions[0].name=640x480 (VGA)
device.videoencoder.resolutions[1].id=CIF
device.videoencoder.codec.count=2
device.videoencoder.codec[0].id=h264
device.videoencoder.codec[0].name=H.264
device.videoencoder.codec[1].id=jpeg
device.videoencoder.codec[1].name=JPEG

device.ptz.available=true
device.ptz.continuous.mode=timer
device.ptz.pan.min=-180
device.ptz.pan.max=180
device.ptz.tilt.max=90
device.ptz.zoom.max=wide
device.ptz.channels[0].pan.absolute=true
device.ptz.channels[0].tilt.relative=true
device.ptz.channels[0].zoom.continuous=true
device.ptz.channels[0].presets=true
device.ptz.channels[0].movepoint=true
device.ptz.channels[0].areazoom=false
device.ptz.channels[0].guardtours=true
device.ptz.channels[0].presets.count=3
device.ptz.channels[0].presets[0].id=1
device.ptz.channels[0].presets[0].name=Gate
device.ptz.channels[0].presets[1].id=2
device.ptz.channels[0].presets[1].name=
device.ptz.channels[0].presets[2].name=Lost
device.ptz.channels[0].guardtours.count=2
device.ptz.channels[0].guardtours[0].id=t1
device.ptz.channels[0].guardtours[0].name=Night round
device.ptz.channels[0].guardtours[0].running=true
device.ptz.channels[0].guardtours[1].id=t2
device.ptz.channels[0].guardtours[1].running=TRUE
device.ptz.channels[1].digitalptz=true
device.ptz.channels[1].pan.absolute=false
device.ptz.presets.count=1
device.ptz.presets[0].id=home
device.ptz.presets[0].name=Home

device.audio.available=true
device.audio.output=true
device.audio.outputprotocol=http
device.audio.channels[2].presets=true
device.audio.channels[2].presets.count=2
device.audio.channels[2].presets[0].id=bark
device.audio.channels[2].presets[0].name=Dog barking
device.audio.channels[2].presets[1].id=chime
device.audio.decoderformats.count=4
device.audio.decoderformats[0].id=audio/pcmu
device.audio.decoderformats[1].id=audio/x-speex
device.audio.decoderformats[2].id=
device.audio.decoderformats[3].id=AUDIO/G726-32

device.ioport.channels[3].type=input
device.ioport.channels[4].type=output
device.ioport.channels[4].activate=false
device.ioport.channels[4].deactivate=TRUE
device.ioport.channels[5].type=door
device.ioport.channels[5].access=true
device.ioport.channels[5].unlock=true
device.ioport.channels[5].lock=true
device.ioport.channels[5].tamper=true
device.ioport.channels[5].durationoverride=no
device.ioport.lockdown=true

device.overview.available=false
device.overview.channels[0].available=true
device.overview.channels[0].url=/overview/1.jpg

device.networkinterfaces.count=1
device.networkinterfaces[0].enabled=true
device.networkinterfaces[0].id=eth0
device.networkinterfaces[0].name=Ethernet
device.networkinterfaces[0].hwaddress=00:40:8c:aa:bb:cc
device.networkinterfaces[0].ipv4.enabled=true
device.networkinterfaces[0].ipv4.fromdhcp=true
device.networkinterfaces[0].ipv4.fromdhcp.addr=192.168.1.64
device.networkinterfaces[0].ipv4.fromdhcp.prefixlength=16
device.networkinterfaces[0].ipv4.manual.addr=10.0.0.64
device.networkinterfaces[0].ipv4.manual.prefixlength=8x
device.networkinterfaces[0].ipv4.linklocal.addr=169.254.10.1
device.networkprotocols.onvif.available=true
device.networkprotocols.onvif.port=8000
device.networkprotocols.onvif.profiles.compliant=true
device.networkprotocols.onvif.profileg.compliant=false
device.networkprotocols.wsdiscovery.available=true
)";

// This tree has no device.channels.available line, yet isIOPort answers true on it;
// device.channels[3], in7, has the type ioport. Event group 1 refers to that channel by id, so
// renaming in7 takes two edits. The group id vmd occurs twice, at 0 and 3. The four virtual events
// differ in their keys: events[4] has no enabled key and events[5] has x as its subtype. Some
// numbers do not parse as a whole, such as port 80x and program event 12ab, and colors.count is 3
// although colors[1] has no line.
inline const char kServerTree[] = R"(# Recording-server-like tree: channels, event groups, virtual events, programs
device.global.product.brand=Vaultline
device.global.product.model=Recorder 7
device.global.firmware.date=2021-06-01
device.analytics.objectrecognition.available=true
device.analytics.objectrecognition.objecttypes.count=3
device.analytics.objectrecognition.objecttypes[0].id=person
device.analytics.objectrecognition.objecttypes[1].id=car
device.analytics.objectrecognition.objecttypes[2].id=bike
device.analytics.colorrecognition.available=true
device.analytics.colorrecognition.colors.count=3
device.analytics.colorrecognition.colors[0].id=red
device.analytics.colorrecognition.colors[2].id=blue

device.channels.count=4
device.channels[0].id=cam1
device.channels[0].type=video
device.channels[1].id=cam2
device.channels[1].type=video
device.channels[2].id=mic1
device.channels[2].type=audio
device.channels[3].id=in7
device.channels[3].type=ioport

device.events.available=true
device.events.virtualeventtype.capacities.create=true
device.events.count=7
device.events[0].type=motiondetection
device.events[1].type=linecrossing
device.events[1].enabled=false
device.events[2].type=virtualevent
device.events[2].enabled=true
device.events[2].flags=1
device.events[2].subtype=4
device.events[2].code=12
device.events[2].label=Panic button
device.events[3].type=virtualevent
device.events[3].enabled=true
device.events[3].flags=2
device.events[4].type=virtualevent
device.events[4].flags=3
device.events[4].label=No enabled flag
device.events[5].type=virtualevent
device.events[5].enabled=true
device.events[5].flags=3
device.events[5].subtype=x
device.events[6].type=foo

device.events.groups.count=4
device.events.groups[0].id=vmd
device.events.groups[0].name=Video motion
device.events.groups[0].channel.type=video
device.events.groups[0].provider=axis
device.events.groups[0].source=videostream
device.events.groups[0].items.count=2
device.events.groups[0].items[0].type=motiondetection
device.events.groups[0].items[1].type=videotampering
device.events.groups[1].id=io
device.events.groups[1].channel.type=ioport
device.events.groups[1].source=push
device.events.groups[1].access.protocol=http
device.events.groups[1].access.port=80x
device.events.groups[1].channels.count=1
device.events.groups[1].channels[0].id=in7
device.events.groups[1].items.count=2
device.events.groups[1].items[0].type=digitalinputactivating
device.events.groups[1].items[1].type=nosuchtype
device.events.groups[2].id=sound
device.events.groups[2].channel.type=audio
device.events.groups[2].provider=axis
device.events.groups[2].source=httpservice
device.events.groups[2].access.protocol=https
device.events.groups[2].access.port=8443
device.events.groups[2].items.count=1
device.events.groups[2].items[0].type=audiodetection
device.events.groups[3].id=vmd
device.events.groups[3].name=Second motion group
device.events.groups[3].provider=hikvision

device.events.channels[0].groups.count=2
device.events.channels[0].groups[0].items.count=2
device.events.channels[0].groups[0].items[0].type=motiondetection
device.events.channels[0].groups[0].items[1].type=linecrossing
device.events.channels[0].groups[0].items[1].enabled=false
device.events.channels[0].groups[1].items.count=2
device.events.channels[0].groups[1].items[0].type=foo
device.events.channels[0].groups[1].items[1].type=
device.events.channels[0].linecrossing=true
device.events.channels[0].motiondetection=false
device.events.channels[0].intrusion=true
device.events.channels[1].groups.count=0

device.programs.count=3
device.programs[0].id=p1
device.programs[0].name=Lights on
device.programs[0].event=12010001
device.programs[0].enabled=true
device.programs[0].action.trigger=true
device.programs[0].action.activationstatechange=true
device.programs[1].id=p2
device.programs[1].event=-3
device.programs[1].enabled=true
device.programs[2].id=p3
device.programs[2].event=12ab
device.programs[2].action.trigger=yes
)";

// A camera whose tree starts as the given text; no default configuration.
class FixtureCamera : public TkDevice::Camera
{
public:
    // The text must be a null-terminated string and not null. The stream copies it, so the c_str
    // of a temporary string is enough. The script is borrowed: it has to outlive this camera, its
    // clones and the protocol objects made from it. Leaving it out gives a camera without a
    // protocol object.
    explicit FixtureCamera(const char *text, ProtocolScript *script = nullptr) : m_script(script)
    {
        // Line by line, so that keys outside the loadable sections (analytics) stay.
        std::istringstream lines(text);
        std::string line;
        // getline splits at the newline alone, so a carriage return or a trailing blank would stay
        // in the value. A last line without a newline is still read.
        while (std::getline(lines, line)) {
            // The first equals sign ends the key, so a value may contain more of them: the line
            // ending in uri.pathqs=/live/main?audio=1 gives the value /live/main?audio=1.
            const std::size_t eq = line.find('=');
            // The npos test has to come before the split. With no equals sign, eq + 1 would wrap
            // to 0 and the entire line would become both key and value. A # marks a comment only
            // as the first character; later in a line it belongs to the key or value.
            if (line.empty() || line[0] == '#' || eq == std::string::npos)
                continue;
            // A line that ends in its equals sign, such as presets[1].name=, gives an empty value:
            // eq + 1 is then the length of the line, which substr accepts. setString is still
            // called for it, unlike for a line that is left out. Both strings are temporaries that
            // are gone after this statement.
            propertyTree().setString(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
        }
    }
    // Written by hand because the atomic counter cannot be copied, which would delete the implicit
    // copy constructor. The script pointer is shared with the original, while createCalls starts
    // at 0 again, so a copy counts its own requests. A member added later must be listed here, or
    // copies get its default value.
    FixtureCamera(const FixtureCamera &other) : TkDevice::Camera(other), m_script(other.m_script) {}

    // Goes through the copy constructor above, so a clone uses the same script as its original.
    // The caller owns the result.
    Device *clone() const override { return new FixtureCamera(*this); }
    const char *brandName() const override { return "Fixture"; }
    // Returns a new object on each call, built on the shared script, or null without one. With
    // null the device's commands have nothing to reach; doorLock, for instance, then answers
    // false.
    TkDevice::DeviceProtocol *createProtocol() override
    {
        // Counts before the script is looked at, so a request that ends in null is counted too.
        ++createCalls;
        return m_script ? new RecordingProtocol(m_script) : nullptr;
    }

    // Public so that a test can read it directly, and atomic so that requests made from several
    // threads at once are each counted.
    std::atomic<int> createCalls{0};

private:
    // Borrowed and possibly null; this class does not free it.
    ProtocolScript *m_script;
};

} // namespace TvTest
