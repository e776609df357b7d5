// Dahua property loader against the fake CGI device behind Digest: the exact
// requests in order, the exact keys, and what each failing request decides.

#include "DahuaPeerFixture.h"

using namespace TkDevice;
using namespace DahuaTest;

namespace
{

// Plain key=value lines with CRLF ends. The expected model and serial number in systemKeys come
// from this answer.
const char *const kSystemInfo = "deviceType=IPC-HDBW5442\r\nserialNumber=4K01234PAZ\r\nhardwareVersion=1.00\r\n"
                                "softwareVersion=2.800.0000000.5.R\r\n";
// The MAC address is what the loader keeps from this table; the IP address does not appear among
// the expected keys.
const char *const kNetwork =
    "table.Network.eth0.IPAddress=192.168.1.108\r\ntable.Network.eth0.PhysicalAddress=3c:ef:8c:a1:b2:c3\r\n";
const char *const kOneTitle = "table.ChannelTitle[0].Name=Gate\r\n";
const char *const kOneOutput = "table.AlarmOut[0].Mode=0\r\ntable.AlarmOut[0].Name=Siren\r\n";
// The second input is disabled and must not become a channel, so this table yields "I0" alone.
const char *const kTwoInputs = "table.Alarm[0].Enable=true\r\ntable.Alarm[0].Name=Door\r\n"
                               "table.Alarm[1].Enable=false\r\ntable.Alarm[1].Name=Window\r\n";
// Entries 0, 3 and 4 enabled; entry 80 lies beyond the table.
const char *const kPresets =
    "table.PtzPreset[0][0].Enable=true\r\ntable.PtzPreset[0][0].Name=Entr\xc3\xa9"
    "e\r\n"
    "table.PtzPreset[0][1].Enable=false\r\ntable.PtzPreset[0][1].Name=Unused\r\n"
    "table.PtzPreset[0][3].Enable=true\r\ntable.PtzPreset[0][3].Name=\xe6\xa5\xbc\xe6\xa2\xaf\r\n"
    "table.PtzPreset[0][4].Enable=true\r\n"
    "table.PtzPreset[0][80].Enable=true\r\ntable.PtzPreset[0][80].Name=Beyond\r\n";
// Only the enabled tour counts. Entry 0 becomes id "1", by the same shift of one that the presets
// have.
const char *const kTours = "table.PtzTour[0][0].Enable=true\r\ntable.PtzTour[0][0].Name=Night\r\n"
                           "table.PtzTour[0][1].Enable=false\r\n";
// Three codes also end as three event types, though not one for one: VideoMotion gives one,
// AlarmLocal gives an activating and a deactivating type, and VideoLoss adds none.
const char *const kEvents = "events[0]=VideoMotion\r\nevents[1]=AlarmLocal\r\nevents[2]=VideoLoss\r\n";

// Keys every load writes, whatever the device answers.
std::map<std::string, std::string> fixedKeys()
{
    // These ports are constants rather than the port in use: the load against port 1 further down
    // still expects 80 here. Since failed loads are compared with exactly this map, a new
    // unconditional key must be added here.
    return {
        {"device.global.product.brand", "Dahua"},
        {"device.global.webinterface.available", "true"},
        {"device.global.webinterface.port", "80"},
        {"device.profiles.available", "true"},
        {"device.profiles.count", "2"},
        {"device.profiles[0].id", "0"},
        {"device.profiles[0].name", "Main"},
        {"device.profiles[1].id", "1"},
        {"device.profiles[1].name", "Sub"},
        {"device.streaming.networkprotocols.count", "3"},
        {"device.streaming.networkprotocols[0].name", "rtsp"},
        {"device.streaming.networkprotocols[0].port", "554"},
        {"device.streaming.networkprotocols[0].enabled", "true"},
        {"device.streaming.networkprotocols[1].name", "http"},
        {"device.streaming.networkprotocols[1].port", "80"},
        {"device.streaming.networkprotocols[1].enabled", "true"},
        {"device.streaming.networkprotocols[2].name", "https"},
        {"device.streaming.networkprotocols[2].port", "443"},
        {"device.streaming.networkprotocols[2].enabled", "true"},
    };
}

// What a successful system info answer adds. It is kept apart from the fixed keys because these
// entries also remain when the following Network request fails.
std::map<std::string, std::string> systemKeys()
{
    return {{"device.global.product.model", "IPC-HDBW5442"},
            {"device.global.product.serialnumber", "4K01234PAZ"},
            {"device.global.firmware.version", "1.00"}};
}

class DahuaLoader : public DahuaPeerTest
{
protected:
    // A one-channel camera with a head, an output and an enabled input.
    static void answerPtzCamera()
    {
        // Sets up one answer for each request of a full load. A test that wants a different answer
        // calls this first and then sets the same request again, as the later answer takes over.
        // The function returns void because the ASSERT macros need that.
        ASSERT_TRUE(cgi("/cgi-bin/magicBox.cgi", "action=getSystemInfo", kSystemInfo));
        ASSERT_TRUE(config("Network", kNetwork));
        ASSERT_TRUE(config("ChannelTitle", kOneTitle));
        ASSERT_TRUE(config("AlarmOut", kOneOutput));
        ASSERT_TRUE(config("Alarm", kTwoInputs));
        ASSERT_TRUE(config("Ptz", "table.Ptz[0].ProtocolName=DH-SD1\r\n"));
        ASSERT_TRUE(config("PtzPreset", kPresets));
        ASSERT_TRUE(config("PtzTour", kTours));
        ASSERT_TRUE(cgi("/cgi-bin/eventManager.cgi", "action=getExposureEvents", kEvents));
    }
    // Calls the protocol directly with all sections, so the result and the keys are those of the
    // loader without the device's own handling on top. A device without a Dahua protocol also
    // gives false, but the EXPECT_NE has then already failed the test, so it cannot pass for an
    // expected failure.
    bool load(Device *device, DeviceProperties *properties)
    {
        auto *protocol = dynamic_cast<DahuaProtocol *>(device->deviceProtocol());
        EXPECT_NE(protocol, nullptr);
        return protocol && protocol->loadProperties(properties, allSections());
    }
};

} // namespace

TEST_F(DahuaLoader, PtzCameraLoadsEveryTableInOrder)
{
    answerPtzCamera();
    DeviceProperties p;
    ASSERT_TRUE(load(camera.get(), &p));
    // Compares the complete list, so a repeated, additional or reordered request fails as well as
    // a missing one.
    EXPECT_EQ(requests(), (std::vector<std::string>{Ask::SystemInfo, Ask::Network, Ask::ChannelTitle, Ask::AlarmOut,
                                                    Ask::Alarm, Ask::Ptz, Ask::PtzPreset, Ask::PtzTour, Ask::Events}));
    std::map<std::string, std::string> expected = fixedKeys();
    // merge moves over entries whose keys are not there yet, so a key in both maps would keep its
    // first value.
    expected.merge(systemKeys());
    // Channels share one running index: video first, then outputs, then enabled inputs. The ioport
    // keys use that index, so output "O0" is described under channels[1] and input "I0" under
    // channels[2]. Presets are packed by position but keep their table place in the id: entries 0,
    // 3 and 4 land at positions 0, 1 and 2 with ids "1", "4" and "5". Entry 4 has no name and gets
    // an empty one.
    const std::map<std::string, std::string> rest = {
        {"device.global.network.macaddress", "3c:ef:8c:a1:b2:c3"},
        {"device.channels[0].id", "1"},
        {"device.channels[0].name", "Gate"},
        {"device.channels[0].type", "video"},
        {"device.overview.channels[0].available", "true"},
        {"device.overview.channels[0].url", "/cgi-bin/snapshot.cgi?0"},
        {"device.channels[1].id", "O0"},
        {"device.channels[1].name", "Siren"},
        {"device.channels[1].type", "ioport"},
        {"device.ioport.channels[1].type", "output"},
        {"device.ioport.channels[1].activate", "true"},
        {"device.ioport.channels[1].deactivate", "true"},
        {"device.ioport.channels[1].durationoverride", "false"},
        {"device.channels[2].id", "I0"},
        {"device.channels[2].name", "Door"},
        {"device.channels[2].type", "ioport"},
        {"device.ioport.channels[2].type", "input"},
        {"device.ioport.channels[2].activate", "false"},
        {"device.ioport.channels[2].deactivate", "false"},
        {"device.channels.available", "true"},
        {"device.channels.count", "3"},
        {"device.ptz.available", "true"},
        {"device.ptz.pan.relative", "true"},
        {"device.ptz.pan.absolute", "true"},
        {"device.ptz.pan.continuous", "true"},
        {"device.ptz.tilt.relative", "true"},
        {"device.ptz.tilt.absolute", "true"},
        {"device.ptz.tilt.continuous", "true"},
        {"device.ptz.zoom.relative", "true"},
        {"device.ptz.zoom.absolute", "true"},
        {"device.ptz.zoom.continuous", "true"},
        {"device.ptz.presets", "true"},
        {"device.ptz.guardtours", "true"},
        {"device.ptz.areazoom", "true"},
        {"device.ptz.movepoint", "true"},
        {"device.ptz.channels[0].presets[0].id", "1"},
        {"device.ptz.channels[0].presets[0].name", "Entr\xc3\xa9"
                                                   "e"},
        {"device.ptz.channels[0].presets[1].id", "4"},
        {"device.ptz.channels[0].presets[1].name", "\xe6\xa5\xbc\xe6\xa2\xaf"},
        {"device.ptz.channels[0].presets[2].id", "5"},
        {"device.ptz.channels[0].presets[2].name", ""},
        {"device.ptz.channels[0].presets.count", "3"},
        {"device.ptz.channels[0].guardtours[0].id", "1"},
        {"device.ptz.channels[0].guardtours[0].name", "Night"},
        {"device.ptz.channels[0].guardtours.count", "1"},
        {"device.events[0].type", "motiondetection"},
        {"device.events[1].type", "digitalinputactivating"},
        {"device.events[2].type", "digitalinputdeactivating"},
        {"device.events.available", "true"},
        {"device.events.count", "3"},
        {"device.events.groups.count", "2"},
        {"device.events.groups[0].id", "DahuaEventManager"},
        {"device.events.groups[0].name", "Dahua"},
        {"device.events.groups[0].provider", "dahua"},
        {"device.events.groups[0].channel.type", "video"},
        {"device.events.groups[0].source", "eventstream"},
        {"device.events.groups[0].access.port", "80"},
        {"device.events.groups[0].access.protocol", "http"},
        {"device.events.groups[0].items.count", "1"},
        {"device.events.groups[0].items[0].type", "motiondetection"},
        {"device.events.groups[1].id", "DahuaAlarm"},
        {"device.events.groups[1].name", "Dahua"},
        {"device.events.groups[1].provider", "dahua"},
        {"device.events.groups[1].channel.type", "ioport"},
        {"device.events.groups[1].source", "eventstream"},
        {"device.events.groups[1].access.port", "80"},
        {"device.events.groups[1].access.protocol", "http"},
        {"device.events.groups[1].items.count", "2"},
        {"device.events.groups[1].items[0].type", "digitalinputactivating"},
        {"device.events.groups[1].items[1].type", "digitalinputdeactivating"},
    };
    expected.insert(rest.begin(), rest.end());
    // Whole maps are compared, so an unexpected key is an error too. Any key added to the loader
    // has to be listed above.
    EXPECT_EQ(keysOf(p), expected);
    // Preset names are UTF-8, the other answers ASCII.
    EXPECT_EQ(p.value("device.ptz.channels[0].presets[0].name").encoding(), TkCore::String::EncodingUtf8);
    // The encoding is set for each answer, not for the device, so callers must not assume one
    // encoding for all values.
    EXPECT_EQ(p.value("device.channels[0].name").encoding(), TkCore::String::EncodingAscii);

    // Through the device: the set replaces the default configuration.
    ASSERT_TRUE(camera->loadProperties(allSections(), false));
    EXPECT_EQ(textOf(camera->model()), "IPC-HDBW5442");
    // The caller owns the returned list, hence the unique_ptr.
    std::unique_ptr<IVideoPresetList> presets(camera->ptzPresets(nullptr));
    ASSERT_NE(presets, nullptr);
    ASSERT_EQ(presets->size(), 3u);
    // Position and id differ here: the second preset in the list is table entry 3, whose id is 3 +
    // 1.
    EXPECT_EQ(textOf((*presets)[1].id()), "4");
}

// With several video channels, the PTZ abilities are written under each channel that has a head
// instead of once for the device.
TEST_F(DahuaLoader, EncoderWithHeadsOnChannelsOneAndThreeGetsPerChannelKeysOnly)
{
    ASSERT_TRUE(cgi("/cgi-bin/magicBox.cgi", "action=getSystemInfo", "deviceType=NVS0404\r\n"));
    // An empty body with a good status is not a failure. The load carries on and the table adds
    // nothing, whereas an error status on this same request ends the load.
    ASSERT_TRUE(config("Network", ""));
    ASSERT_TRUE(config("ChannelTitle", "table.ChannelTitle[0].Name=A\r\ntable.ChannelTitle[1].Name=B\r\n"
                                       "table.ChannelTitle[2].Name=C\r\ntable.ChannelTitle[3].Name=D\r\n"));
    ASSERT_TRUE(config("AlarmOut", ""));
    ASSERT_TRUE(config("Alarm", ""));
    // The name "NONE" means no head and any other name here means one, so channels 1 and 3,
    // counted from zero, have heads.
    ASSERT_TRUE(config("Ptz", "table.Ptz[0].ProtocolName=NONE\r\ntable.Ptz[1].ProtocolName=PELCOD\r\n"
                              "table.Ptz[2].ProtocolName=NONE\r\ntable.Ptz[3].ProtocolName=DH-SD1\r\n"));
    ASSERT_TRUE(config("PtzPreset", "table.PtzPreset[1][0].Enable=true\r\ntable.PtzPreset[1][0].Name=Yard\r\n"
                                    "table.PtzPreset[3][1].Enable=true\r\ntable.PtzPreset[3][1].Name=Gate\r\n"));
    ASSERT_TRUE(config("PtzTour", ""));
    ASSERT_TRUE(cgi("/cgi-bin/eventManager.cgi", "action=getExposureEvents", ""));
    DeviceProperties p;
    ASSERT_TRUE(load(encoder.get(), &p));
    EXPECT_EQ(requests(), (std::vector<std::string>{Ask::SystemInfo, Ask::Network, Ask::ChannelTitle, Ask::AlarmOut,
                                                    Ask::Alarm, Ask::Ptz, Ask::PtzPreset, Ask::PtzTour, Ask::Events}));
    // Keeps just the PTZ keys, so the comparison below is exact for that group without listing the
    // rest.
    std::map<std::string, std::string> ptz;
    for (const auto &[key, value] : keysOf(p))
        if (key.rfind("device.ptz.", 0) == 0)
            ptz[key] = value;
    std::map<std::string, std::string> expected;
    // The same fourteen abilities that the single-channel camera reports without a channel index.
    const char *capabilities[] = {"available",     "pan.relative",    "pan.absolute",    "pan.continuous",
                                  "tilt.relative", "tilt.absolute",   "tilt.continuous", "zoom.relative",
                                  "zoom.absolute", "zoom.continuous", "presets",         "guardtours",
                                  "areazoom",      "movepoint"};
    for (int channel : {1, 3})
        for (const char *capability : capabilities)
            expected["device.ptz.channels[" + std::to_string(channel) + "]." + capability] = "true";
    // Lists are written for every video channel once any channel has a head.
    for (int channel = 0; channel < 4; ++channel) {
        const std::string prefix = "device.ptz.channels[" + std::to_string(channel) + "].";
        // Channels 0 and 2 have no head and still get a count of "0", so a reader finds a count
        // for each of the four video channels.
        expected[prefix + "presets.count"] = channel == 1 || channel == 3 ? "1" : "0";
        expected[prefix + "guardtours.count"] = "0";
    }
    expected["device.ptz.channels[1].presets[0].id"] = "1";
    expected["device.ptz.channels[1].presets[0].name"] = "Yard";
    // The id comes from the entry's place in its own channel: [3][1] is the first enabled preset
    // of channel 3 but has id 1 + 1 = "2".
    expected["device.ptz.channels[3].presets[0].id"] = "2";
    expected["device.ptz.channels[3].presets[0].name"] = "Gate";
    EXPECT_EQ(ptz, expected);
    // The key without a channel index must be absent, as it would claim a head for the device as a
    // whole.
    EXPECT_FALSE(p.contains("device.ptz.available"));
    EXPECT_EQ(textOf(p.value("device.channels.count")), "4");
    // An answered but empty event list writes "false"; when the request fails, no event key is
    // written at all.
    EXPECT_EQ(textOf(p.value("device.events.available")), "false");
    EXPECT_FALSE(p.contains("device.global.network.macaddress"));
}

// System info and Network are the two requests whose failure ends the load at once. Keys written
// before that point stay in the set, so a false result does not mean an empty one.
TEST_F(DahuaLoader, SystemInfoAndNetworkDecide)
{
    // Unreachable: nothing listens on the port.
    auto gone = std::make_unique<DahuaCamera>();
    gone->setAccessHostname("127.0.0.1");
    gone->setAccessPort(1); // nothing listens there
    DeviceProperties offline;
    EXPECT_FALSE(load(gone.get(), &offline));
    // The fixed keys are there although no answer ever came, so they do not depend on the device.
    EXPECT_EQ(keysOf(offline), fixedKeys());

    ASSERT_TRUE(cgi("/cgi-bin/magicBox.cgi", "action=getSystemInfo", "Error\r\n", 503));
    DeviceProperties refused;
    EXPECT_FALSE(load(camera.get(), &refused));
    EXPECT_EQ(keysOf(refused), fixedKeys());
    // One request, so the loader neither repeats the refused call nor goes on to the next table.
    EXPECT_EQ(requests(), (std::vector<std::string>{Ask::SystemInfo}));

    // reset clears the request log along with the answers; without it the list compared below
    // would begin with the earlier request.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(cgi("/cgi-bin/magicBox.cgi", "action=getSystemInfo", kSystemInfo));
    ASSERT_TRUE(config("Network", "Error\r\n", 500));
    // A good answer is ready for the next table, so its absence from the log shows that the loader
    // itself stopped after Network.
    ASSERT_TRUE(config("ChannelTitle", kOneTitle));
    DeviceProperties network;
    EXPECT_FALSE(load(camera.get(), &network));
    std::map<std::string, std::string> expected = fixedKeys();
    expected.merge(systemKeys());
    EXPECT_EQ(keysOf(network), expected);
    EXPECT_EQ(requests(), (std::vector<std::string>{Ask::SystemInfo, Ask::Network}));
}

// The protocol list is a fallback for a failing Ptz table. It decides whether the camera has a
// head, and so whether presets and tours are requested.
TEST_F(DahuaLoader, FailingPtzLeavesTheDecisionToTheProtocolList)
{
    answerPtzCamera();
    // Has to follow answerPtzCamera, which sets a good Ptz answer that this one replaces.
    ASSERT_TRUE(config("Ptz", "Error\r\n", 500));
    // A head unless the list says "NONE".
    ASSERT_TRUE(cgi("/cgi-bin/ptz.cgi", "action=getProtocolList", "table.Ptz[0].ProcotolName=NONE\r\n"));
    DeviceProperties none;
    ASSERT_TRUE(load(camera.get(), &none));
    // Without a head the loader skips PtzPreset and PtzTour but still asks for the events, and the
    // load succeeds.
    EXPECT_EQ(requests(), (std::vector<std::string>{Ask::SystemInfo, Ask::Network, Ask::ChannelTitle, Ask::AlarmOut,
                                                    Ask::Alarm, Ask::Ptz, Ask::ProtocolList, Ask::Events}));
    EXPECT_FALSE(none.contains("device.ptz.available"));
    EXPECT_EQ(textOf(none.value("device.events.count")), "3");

    ASSERT_TRUE(peer->reset());
    answerPtzCamera();
    ASSERT_TRUE(config("Ptz", "Error\r\n", 500));
    // An empty list does not say "NONE", so the camera counts as having a head and both PTZ tables
    // are read.
    ASSERT_TRUE(cgi("/cgi-bin/ptz.cgi", "action=getProtocolList", ""));
    DeviceProperties head;
    ASSERT_TRUE(load(camera.get(), &head));
    EXPECT_EQ(requests(),
              (std::vector<std::string>{Ask::SystemInfo, Ask::Network, Ask::ChannelTitle, Ask::AlarmOut, Ask::Alarm,
                                        Ask::Ptz, Ask::ProtocolList, Ask::PtzPreset, Ask::PtzTour, Ask::Events}));
    EXPECT_EQ(textOf(head.value("device.ptz.available")), "true");
    EXPECT_EQ(textOf(head.value("device.ptz.channels[0].presets.count")), "3");
}

// A Ptz table that was answered is final, even when it names no head: the protocol list is left
// alone.
TEST_F(DahuaLoader, PtzAnswerWithoutHeadsAsksNoList)
{
    answerPtzCamera();
    ASSERT_TRUE(config("Ptz", "table.Ptz[0].ProtocolName=NONE\r\n"));
    DeviceProperties p;
    ASSERT_TRUE(load(camera.get(), &p));
    EXPECT_EQ(requests(), (std::vector<std::string>{Ask::SystemInfo, Ask::Network, Ask::ChannelTitle, Ask::AlarmOut,
                                                    Ask::Alarm, Ask::Ptz, Ask::Events}));
    // When no channel has a head there is not even a count of zero, unlike the encoder, where one
    // head is enough to bring counts for all video channels.
    EXPECT_FALSE(p.contains("device.ptz.channels[0].presets.count"));
}

// A failing preset or tour table makes the load fail at that request, while a failing event
// request is tolerated. The difference lies in the result as well as in how far the requests get.
TEST_F(DahuaLoader, FailingListsAndEvents)
{
    struct Case {
        const char *name;
        const char *table; // null: the event request fails
        bool result;
        std::vector<std::string> asked;
    };
    // The requests up to and including the preset table. The two lists below each add one more
    // step, so every case expects the log to end with the request that fails.
    const std::vector<std::string> head = {Ask::SystemInfo, Ask::Network, Ask::ChannelTitle, Ask::AlarmOut,
                                           Ask::Alarm,      Ask::Ptz,     Ask::PtzPreset};
    std::vector<std::string> withTour = head;
    withTour.push_back(Ask::PtzTour);
    std::vector<std::string> withEvents = withTour;
    withEvents.push_back(Ask::Events);
    const Case cases[] = {
        {"preset table", "PtzPreset", false, head},
        {"tour table", "PtzTour", false, withTour},
        {"events", nullptr, true, withEvents},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a clean peer, or the error set for one case would still apply in
        // the next.
        ASSERT_TRUE(peer->reset());
        answerPtzCamera();
        if (c.table)
            ASSERT_TRUE(config(c.table, "Error\r\n", 500));
        else
            ASSERT_TRUE(cgi("/cgi-bin/eventManager.cgi", "action=getExposureEvents", "Error\r\n", 404));
        DeviceProperties p;
        EXPECT_EQ(load(camera.get(), &p), c.result);
        EXPECT_EQ(requests(), c.asked);
        if (!c.table) {
            // Not even "device.events.available" may be written, so a reader can tell an unknown
            // event list from an empty one.
            for (const auto &[key, value] : keysOf(p))
                EXPECT_NE(key.rfind("device.events", 0), 0u) << key;
            // The steps before the failing request keep their results.
            EXPECT_EQ(textOf(p.value("device.ptz.channels[0].guardtours.count")), "1");
        }
    }
}

// A failing Alarm request costs the inputs but not the load. The channel count is written in that
// step, after video channels and outputs are known, so it must still be written when the step gets
// no answer.
TEST_F(DahuaLoader, AlarmStepWritesTheCountWhenItsRequestFails)
{
    answerPtzCamera();
    ASSERT_TRUE(config("Alarm", "Error\r\n", 500));
    DeviceProperties p;
    ASSERT_TRUE(load(camera.get(), &p));
    // One video channel plus one output; the enabled input that would have been the third is left
    // out.
    EXPECT_EQ(textOf(p.value("device.channels.count")), "2");
    EXPECT_EQ(textOf(p.value("device.channels.available")), "true");
    EXPECT_FALSE(p.contains("device.channels[2].id"));

    // No video channel: no PTZ list, the event request is still made.
    ASSERT_TRUE(peer->reset());
    answerPtzCamera();
    // The entry has a "Title" but no "Name", and the loader makes no video channel from it.
    ASSERT_TRUE(config("ChannelTitle", "table.ChannelTitle[0].Title=Gate\r\n"));
    DeviceProperties none;
    ASSERT_TRUE(load(camera.get(), &none));
    // The Ptz table is still requested and names a head, but with no video channel to attach it
    // to, neither presets nor tours are read.
    EXPECT_EQ(requests(), (std::vector<std::string>{Ask::SystemInfo, Ask::Network, Ask::ChannelTitle, Ask::AlarmOut,
                                                    Ask::Alarm, Ask::Ptz, Ask::Events}));
    // With no video channel in front of it, the output moves up to index 0. The index therefore
    // depends on what else was found, and the id is what identifies a channel.
    EXPECT_EQ(textOf(none.value("device.channels[0].id")), "O0");
}
