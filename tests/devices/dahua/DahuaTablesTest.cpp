// Dahua channel, IO and event-capability tables read from the fake device:
// ids as positions, the enable flag carried from entry to entry, tables of
// more than ten entries in index order, and the event types and groups.

#include "DahuaPeerFixture.h"

using namespace TkDevice;
using namespace DahuaTest;

namespace
{

class DahuaTables : public DahuaPeerTest
{
protected:
    DahuaProtocol *protocol() { return dynamic_cast<DahuaProtocol *>(camera->deviceProtocol()); }
    TkCore::Url base() { return camera->url(nullptr); }
    std::string get(const DeviceProperties &p, const std::string &key) { return textOf(p.value(key.c_str())); }
};

std::string numbered(const char *table, int entries, const char *suffix, const char *prefix)
{
    std::string text;
    for (int i = 0; i < entries; ++i)
        text += std::string("table.") + table + "[" + std::to_string(i) + "]" + suffix + "=" + prefix +
                std::to_string(i) + "\r\n";
    return text;
}

} // namespace

TEST_F(DahuaTables, VideoChannelsThenOutputsThenEnabledInputs)
{
    ASSERT_TRUE(config("ChannelTitle", numbered("ChannelTitle", 4, ".Name", "Cam")));
    ASSERT_TRUE(config("AlarmOut", "table.AlarmOut[0].Mode=0\r\ntable.AlarmOut[0].Name=Siren\r\n"
                                   "table.AlarmOut[1].Mode=1\r\ntable.AlarmOut[1].Name=Lamp\r\n"));
    ASSERT_TRUE(config("Alarm", "table.Alarm[0].Enable=true\r\ntable.Alarm[0].Name=Door\r\n"
                                "table.Alarm[1].Enable=false\r\ntable.Alarm[1].Name=Window\r\n"
                                "table.Alarm[2].Enable=true\r\ntable.Alarm[2].Name=Gate\r\n"));
    DeviceProperties p;
    int index = 0;
    EXPECT_TRUE(protocol()->loadChannelTitles(base(), &p, &index));
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(protocol()->loadAlarmOutputs(base(), &p, &index));
    EXPECT_TRUE(protocol()->loadAlarmInputs(base(), &p, &index));
    EXPECT_EQ(index, 8);
    const struct {
        int n;
        const char *id;
        const char *name;
        const char *type;
        const char *port;
        const char *activate;
    } rows[] = {
        {0, "1", "Cam0", "video", nullptr, nullptr},    {1, "2", "Cam1", "video", nullptr, nullptr},
        {2, "3", "Cam2", "video", nullptr, nullptr},    {3, "4", "Cam3", "video", nullptr, nullptr},
        {4, "O0", "Siren", "ioport", "output", "true"}, {5, "O1", "Lamp", "ioport", "output", "true"},
        {6, "I0", "Door", "ioport", "input", "false"},  {7, "I1", "Gate", "ioport", "input", "false"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.n);
        const std::string c = "device.channels[" + std::to_string(row.n) + "].";
        const std::string io = "device.ioport.channels[" + std::to_string(row.n) + "].";
        EXPECT_EQ(get(p, c + "id"), row.id);
        EXPECT_EQ(get(p, c + "name"), row.name);
        EXPECT_EQ(get(p, c + "type"), row.type);
        if (row.port) {
            EXPECT_EQ(get(p, io + "type"), row.port);
            EXPECT_EQ(get(p, io + "activate"), row.activate);
            EXPECT_EQ(get(p, io + "deactivate"), row.activate);
            EXPECT_EQ(p.contains((io + "durationoverride").c_str()), std::string(row.port) == "output");
            EXPECT_FALSE(p.contains(("device.overview.channels[" + std::to_string(row.n) + "].url").c_str()));
        } else {
            EXPECT_EQ(get(p, "device.overview.channels[" + std::to_string(row.n) + "].url"),
                      "/cgi-bin/snapshot.cgi?" + std::to_string(row.n));
            EXPECT_FALSE(p.contains((io + "type").c_str()));
        }
    }
    EXPECT_EQ(get(p, "device.channels.count"), "8");
    EXPECT_EQ(get(p, "device.channels.available"), "true");

    // The Alarm request failing still writes the count it was given.
    ASSERT_TRUE(config("Alarm", "Error\r\n", 500));
    DeviceProperties failed;
    int six = 6;
    EXPECT_FALSE(protocol()->loadAlarmInputs(base(), &failed, &six));
    EXPECT_EQ(get(failed, "device.channels.count"), "6");
    EXPECT_FALSE(failed.contains("device.channels[6].id"));
}

TEST_F(DahuaTables, EnableValueIsExactAndEndingsIgnoreCase)
{
    ASSERT_TRUE(config("Alarm", "table.Alarm[0].Enable=True\r\ntable.Alarm[0].Name=Upper\r\n"
                                "table.Alarm[1].ENABLE=true\r\ntable.Alarm[1].NAME=Shouted\r\n"
                                "table.Alarm[2].Name=Inherits\r\n"
                                "table.Alarm[3].enable=false\r\ntable.Alarm[3].name=Off\r\n"));
    DeviceProperties p;
    int index = 0;
    ASSERT_TRUE(protocol()->loadAlarmInputs(base(), &p, &index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(get(p, "device.channels[0].name"), "Shouted");
    EXPECT_EQ(get(p, "device.channels[0].id"), "I0");
    EXPECT_EQ(get(p, "device.channels[1].name"), "Inherits");
    EXPECT_EQ(get(p, "device.channels[1].id"), "I1");

    // An empty or missing MAC address writes nothing; the step succeeds.
    for (const char *answer : {"table.Network.eth0.PhysicalAddress=\r\n", "table.Network.eth1.PhysicalAddress=x\r\n"}) {
        ASSERT_TRUE(config("Network", answer));
        DeviceProperties network;
        EXPECT_TRUE(protocol()->loadNetwork(base(), &network));
        EXPECT_TRUE(network.isEmpty()) << answer;
    }
}

TEST_F(DahuaTables, MoreThanTenEntriesAreNumberedByTheirIndex)
{
    // Sixteen titles, twelve outputs and eleven inputs whose Enable comes
    // before their Name within each entry.
    ASSERT_TRUE(config("ChannelTitle", numbered("ChannelTitle", 16, ".Name", "Title")));
    ASSERT_TRUE(config("AlarmOut", numbered("AlarmOut", 12, ".Name", "Out")));
    std::string inputs;
    for (int i = 0; i < 11; ++i)
        inputs += "table.Alarm[" + std::to_string(i) + "].Enable=" + (i == 1 ? "false" : "true") + "\r\ntable.Alarm[" +
                  std::to_string(i) + "].Name=In" + std::to_string(i) + "\r\n";
    ASSERT_TRUE(config("Alarm", inputs));
    DeviceProperties p;
    int index = 0;
    protocol()->loadChannelTitles(base(), &p, &index);
    ASSERT_EQ(index, 16);
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(get(p, "device.channels[" + std::to_string(n) + "].id"), std::to_string(n + 1));
        EXPECT_EQ(get(p, "device.channels[" + std::to_string(n) + "].name"), "Title" + std::to_string(n));
    }
    protocol()->loadAlarmOutputs(base(), &p, &index);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(get(p, "device.channels[" + std::to_string(16 + k) + "].id"), "O" + std::to_string(k));
        EXPECT_EQ(get(p, "device.channels[" + std::to_string(16 + k) + "].name"), "Out" + std::to_string(k));
    }
    protocol()->loadAlarmInputs(base(), &p, &index);
    EXPECT_EQ(index, 16 + 12 + 10);
    EXPECT_EQ(get(p, "device.channels[28].name"), "In0");
    EXPECT_EQ(get(p, "device.channels[29].name"), "In2");
    EXPECT_EQ(get(p, "device.channels[29].id"), "I1");
    EXPECT_EQ(get(p, "device.channels[37].name"), "In10");
}

TEST(DahuaTableOrder, NumberThenWholeKeyThenUnindexedFirst)
{
    TkCore::Properties answer;
    answer.loadFromText("table.X[10].Name=a\ntable.X[2].Name=b\ntable.X[2].Enable=c\ntable.X.Name=d\n"
                        "table.X[02].Name=e\ntable.X[99999999999999999999999].Name=f\ntable.X[z].Name=g\n");
    std::vector<std::string> keys;
    for (const auto *entry : DahuaProtocol::tableOrder(answer))
        keys.push_back(textOf(entry->first));
    EXPECT_EQ(keys, (std::vector<std::string>{"table.X.Name", "table.X[z].Name", "table.X[02].Name",
                                              "table.X[2].Enable", "table.X[2].Name", "table.X[10].Name",
                                              "table.X[99999999999999999999999].Name"}));
}

TEST(DahuaIoPortIndex, LetterPrefixRemoved)
{
    const std::pair<const char *, const char *> cases[] = {{"O1", "1"}, {"o2", "2"},  {"I0", "0"}, {"i12", "12"},
                                                           {"3", "3"},  {"X1", "X1"}, {"", ""},    {"O", ""}};
    for (const auto &[id, index] : cases)
        EXPECT_EQ(textOf(DahuaProtocol::ioPortIndex(id)), index) << id;
}

TEST_F(DahuaTables, EventCapabilities)
{
    struct Case {
        const char *answer;
        std::map<std::string, std::string> keys; // the whole "device.events" set
    };
    auto group = [](int g, const char *id, const char *channelType, int items) {
        const std::string p = "device.events.groups[" + std::to_string(g) + "].";
        return std::map<std::string, std::string>{{p + "id", id},
                                                  {p + "name", "Dahua"},
                                                  {p + "provider", "dahua"},
                                                  {p + "channel.type", channelType},
                                                  {p + "source", "eventstream"},
                                                  {p + "access.port", "80"},
                                                  {p + "access.protocol", "http"},
                                                  {p + "items.count", std::to_string(items)}};
    };
    auto merged = [](std::map<std::string, std::string> a, const std::map<std::string, std::string> &b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"events[0]=VideoMotion\r\nevents[1]=VideoLoss\r\nevents[2]=AlarmLocal\r\nevents[3]=CrossLineDetection\r\n",
         merged(merged(group(0, "DahuaEventManager", "video", 2), group(1, "DahuaAlarm", "ioport", 2)),
                {{"device.events[0].type", "motiondetection"},
                 {"device.events[1].type", "digitalinputactivating"},
                 {"device.events[2].type", "digitalinputdeactivating"},
                 {"device.events[3].type", "linecrossing"},
                 {"device.events.groups[0].items[0].type", "motiondetection"},
                 {"device.events.groups[0].items[1].type", "linecrossing"},
                 {"device.events.groups[1].items[0].type", "digitalinputactivating"},
                 {"device.events.groups[1].items[1].type", "digitalinputdeactivating"},
                 {"device.events.available", "true"},
                 {"device.events.count", "4"},
                 {"device.events.groups.count", "2"}})},
        {"events[0]=AlarmLocal\r\nevents[1]=AlarmOutput\r\n",
         merged(group(0, "DahuaAlarm", "ioport", 2),
                {{"device.events[0].type", "digitalinputactivating"},
                 {"device.events[1].type", "digitalinputdeactivating"},
                 {"device.events.groups[0].items[0].type", "digitalinputactivating"},
                 {"device.events.groups[0].items[1].type", "digitalinputdeactivating"},
                 {"device.events.available", "true"},
                 {"device.events.count", "2"},
                 {"device.events.groups.count", "1"}})},
        {"events[0]=VideoLoss\r\nevents[1]=StorageFailure\r\nevents[2]=videomotion\r\n",
         {{"device.events.available", "false"}, {"device.events.count", "0"}, {"device.events.groups.count", "0"}}},
        // Duplicates are kept; the alarm pair takes the first alarm's place.
        {"events[0]=RioterDetection\r\nevents[1]=AlarmOutput\r\nevents[2]=CrowdDetection\r\nevents[3]=AlarmLocal\r\n",
         merged(merged(group(0, "DahuaEventManager", "video", 2), group(1, "DahuaAlarm", "ioport", 2)),
                {{"device.events[0].type", "peoplegathering"},
                 {"device.events[1].type", "digitalinputactivating"},
                 {"device.events[2].type", "digitalinputdeactivating"},
                 {"device.events[3].type", "peoplegathering"},
                 {"device.events.groups[0].items[0].type", "peoplegathering"},
                 {"device.events.groups[0].items[1].type", "peoplegathering"},
                 {"device.events.groups[1].items[0].type", "digitalinputactivating"},
                 {"device.events.groups[1].items[1].type", "digitalinputdeactivating"},
                 {"device.events.available", "true"},
                 {"device.events.count", "4"},
                 {"device.events.groups.count", "2"}})},
        {"", {{"device.events.available", "false"}, {"device.events.count", "0"}, {"device.events.groups.count", "0"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(cgi("/cgi-bin/eventManager.cgi", "action=getExposureEvents", c.answer));
        DeviceProperties p;
        EXPECT_TRUE(protocol()->loadEventCapabilities(base(), &p));
        EXPECT_EQ(keysOf(p), c.keys);
    }
    ASSERT_TRUE(cgi("/cgi-bin/eventManager.cgi", "action=getExposureEvents", "Error", 500));
    DeviceProperties failed;
    EXPECT_FALSE(protocol()->loadEventCapabilities(base(), &failed));
    EXPECT_TRUE(failed.isEmpty());
}
