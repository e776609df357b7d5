// HikVision event capabilities: the flag table, section rules and the event
// groups written from the fake device's capability documents.

#include "HikVisionPeerFixture.h"
#include "devices/hikvision/HikVisionAnswers.h"
#include "toolkit/core/StringList.h"

#include <cstring>

using namespace TkDevice;
using namespace HikVisionTest;

namespace
{

std::vector<std::string> capabilityTypes(const std::string &xml)
{
    TkCore::StringList types;
    HikVisionCapabilitiesHandler handler(&types);
    parseHikVisionAnswer(xml.c_str(), static_cast<uint32_t>(xml.size()), &handler);
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(types.size()); ++i)
        out.push_back(textOf(types.at(i)));
    return out;
}

using Types = std::vector<std::string>;

} // namespace

TEST(HikVisionCapabilityFlags, EveryRowOfTheTable)
{
    struct {
        const char *section;
        std::vector<const char *> flags;
        Types types;
    } const rows[] = {
        {"SysCap", {"isSupportMetadata"}, {"licenseplate"}},
        {"EventCap", {"isSupportMotionDetection"}, {"motiondetection"}},
        {"EventCap", {"isSupportTamperDetection"}, {"videotampering"}},
        {"EventCap", {"isSupportFireDetection"}, {"firedetection"}},
        {"SmartCap", {"isSupportFaceDetect"}, {"facedetection"}},
        {"SmartCap", {"isSupportFieldDetection"}, {"intrusion"}},
        {"SmartCap", {"isSupportDefocusDetection"}, {"defocusdetection"}},
        {"SmartCap", {"isSupportAudioDetection"}, {"audiodetection"}},
        {"SmartCap", {"isSupportSceneChangeDetection"}, {"globalscenechange"}},
        {"SmartCap", {"isSupportLineDetection"}, {"linecrossing"}},
        {"SmartCap", {"isSupportRegionEntrance", "isSupportRegionExiting"}, {"areacrossing"}},
        {"SmartCap", {"isSupportLoitering"}, {"raiding"}},
        {"SmartCap", {"isSupportGroup", "isSupportPeopleDetection"}, {"peoplegathering"}},
        {"SmartCap", {"isSupportParking"}, {"parkingdetection"}},
        {"SmartCap", {"isSupportUnattendedBaggage"}, {"staticobject"}},
        {"SmartCap", {"isSupportAttendedBaggage"}, {"missingobjectdetection"}},
        {"WLAlarmCap", {"isSupportPIR"}, {"pirmotiondetection"}},
        {"IntelliCap", {"isFaceSupport"}, {"facedetection"}},
        {"IntelliCap", {"isLineDetectionSupport"}, {"linecrossing"}},
        {"IntelliCap", {"isFieldDetectionSupport"}, {"intrusion"}},
        {"IntelliCap", {"isRegionEntranceSupport", "isRegionExitingSupport"}, {"areacrossing"}},
        {"IntelliCap", {"isLoiteringSupport"}, {"raiding"}},
        {"IntelliCap", {"isGroupSupport"}, {"peoplegathering"}},
        {"IntelliCap", {"isParkingSupport"}, {"parkingdetection"}},
        {"IntelliCap", {"isUnattendedBaggageSupport"}, {"staticobject"}},
        {"IntelliCap", {"isAttendedBaggageSupport"}, {"missingobjectdetection"}},
        {"ThermalCap", {"isSupportThermometry"}, {"temperaturealarm", "temperatureprealarm"}},
        {"DeviceCap", {"isSupportFaceTemperatureMeasurementEvent"}, {"facedetection"}},
    };
    ASSERT_EQ(std::size(rows), 28u);
    int flagCount = 0;
    for (const auto &row : rows) {
        for (const char *flag : row.flags) {
            ++flagCount;
            SCOPED_TRACE(std::string(row.section) + "/" + flag);
            const std::string open = std::string("<") + row.section + ">";
            const std::string close = std::string("</") + row.section + ">";
            EXPECT_EQ(capabilityTypes(open + "<" + flag + ">true</" + flag + ">" + close), row.types);
            // Flags without case; the text "true" exactly; only under their section.
            std::string lower = flag;
            for (char &c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(capabilityTypes(open + "<" + lower + ">true</" + lower + ">" + close), row.types);
            EXPECT_TRUE(capabilityTypes(open + "<" + flag + ">TRUE</" + flag + ">" + close).empty());
            EXPECT_TRUE(capabilityTypes(open + "<" + flag + ">1</" + flag + ">" + close).empty());
            const char *other = std::strcmp(row.section, "EventCap") == 0 ? "SmartCap" : "EventCap";
            EXPECT_TRUE(capabilityTypes(std::string("<") + other + "><" + flag + ">true</" + flag + "></" + other + ">")
                            .empty());
        }
    }
    int tableRows = 0;
    hikVisionCapabilityFlags(&tableRows);
    EXPECT_EQ(tableRows, flagCount);
}

TEST(HikVisionCapabilityFlags, SectionsNestOneLevel)
{
    struct {
        const char *xml;
        Types types;
    } const cases[] = {
        {"<DeviceCap><SysCap><isSupportMetadata>true</isSupportMetadata></SysCap>"
         "<isSupportFaceTemperatureMeasurementEvent>true</isSupportFaceTemperatureMeasurementEvent></DeviceCap>",
         {"licenseplate", "facedetection"}},
        {"<EventCap><isSupportPIR>true</isSupportPIR></EventCap>", {}},
        {"<wlalarmcap><isSupportPIR>true</isSupportPIR></wlalarmcap>", {}},
        {"<WLAlarmCap><issupportpir>true</issupportpir></WLAlarmCap>", {"pirmotiondetection"}},
        // A third level loses the outermost section.
        {"<DeviceCap><SysCap><EventCap></EventCap></SysCap>"
         "<isSupportFaceTemperatureMeasurementEvent>true</isSupportFaceTemperatureMeasurementEvent></DeviceCap>",
         {}},
        {"<ThermalCap><isSupportThermometry>true</isSupportThermometry><isSupportThermometry>true"
         "</isSupportThermometry></ThermalCap>",
         {"temperaturealarm", "temperatureprealarm"}},
        {"<isSupportMotionDetection>true</isSupportMotionDetection>", {}},
        // A broken document keeps what came before the fault.
        {"<EventCap><isSupportMotionDetection>true</isSupportMotionDetection><broken", {"motiondetection"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(capabilityTypes(c.xml), c.types) << c.xml;
}

namespace
{

class HikVisionCapabilities : public HikVisionPeerTest
{
protected:
    DeviceProperties load(DeviceProperties properties = DeviceProperties())
    {
        auto *protocol = dynamic_cast<HikVisionProtocol *>(camera->deviceProtocol());
        EXPECT_NE(protocol, nullptr);
        if (protocol) {
            EXPECT_TRUE(protocol->getEventCapabilities(camera->url(nullptr), &properties));
        }
        return properties;
    }
    static Types groupItems(const DeviceProperties &p, int group)
    {
        Types out;
        const std::string g = "device.events.groups[" + std::to_string(group) + "]";
        const int n = p.getInt((g + ".items.count").c_str(), -1);
        for (int i = 0; i < n; ++i)
            out.push_back(textOf(p.getString((g + ".items[" + std::to_string(i) + "].type").c_str())));
        return out;
    }
    static Types deviceTypes(const DeviceProperties &p)
    {
        Types out;
        const int n = p.getInt("device.events.count", -1);
        for (int i = 0; i < n; ++i)
            out.push_back(textOf(p.getString(("device.events[" + std::to_string(i) + "].type").c_str())));
        return out;
    }
    static DeviceProperties ioPorts(bool withInput)
    {
        DeviceProperties p;
        p.setInt("device.channels.count", 3);
        p.setString("device.channels[0].type", "video");
        p.setString("device.channels[1].type", "ioport");
        p.setString("device.ioport.channels[1].type", "output");
        p.setString("device.channels[2].type", "ioport");
        p.setString("device.ioport.channels[2].type", withInput ? "input" : "output");
        return p;
    }
};

} // namespace

TEST_F(HikVisionCapabilities, GroupsNumberedWithoutGapsAndTypesOnce)
{
    ASSERT_TRUE(peer->answer("/ISAPI/System/capabilities", 200,
                             "<DeviceCap><SysCap><isSupportMetadata>true</isSupportMetadata></SysCap></DeviceCap>"));
    ASSERT_TRUE(peer->answer("/ISAPI/Event/capabilities", 200,
                             "<EventCap><isSupportMotionDetection>true</isSupportMotionDetection>"
                             "<isSupportTamperDetection>false</isSupportTamperDetection></EventCap>"));
    ASSERT_TRUE(peer->answer("/ISAPI/Smart/capabilities", 200,
                             "<SmartCap><isSupportLineDetection>true</isSupportLineDetection></SmartCap>"));
    ASSERT_TRUE(peer->answer("/ISAPI/Intelligent/capabilities", 200,
                             "<IntelliCap><isLineDetectionSupport>true</isLineDetectionSupport>"
                             "<isFaceSupport>true</isFaceSupport></IntelliCap>"));
    // WLAlarm answers 404: skipped.
    const DeviceProperties p = load(ioPorts(true));
    EXPECT_EQ(p.getInt("device.events.groups.count", -1), 3);
    const char *ids[] = {"AlertStream", "IOPortAlert", "IntelliCap"};
    const char *channelTypes[] = {"video", "ioport", "video"};
    for (int g = 0; g < 3; ++g) {
        const std::string k = "device.events.groups[" + std::to_string(g) + "]";
        EXPECT_EQ(textOf(p.getString((k + ".id").c_str())), ids[g]);
        EXPECT_EQ(textOf(p.getString((k + ".name").c_str())), "HikVision");
        EXPECT_EQ(textOf(p.getString((k + ".channel.type").c_str())), channelTypes[g]);
        EXPECT_EQ(textOf(p.getString((k + ".provider").c_str())), "hikvision");
        EXPECT_EQ(textOf(p.getString((k + ".source").c_str())), "eventstream");
        EXPECT_EQ(p.getInt((k + ".access.port").c_str(), -1), 80);
        EXPECT_EQ(textOf(p.getString((k + ".access.protocol").c_str())), "http");
    }
    EXPECT_EQ(groupItems(p, 0), (Types{"licenseplate", "motiondetection", "linecrossing"}));
    EXPECT_EQ(groupItems(p, 1), (Types{"digitalinputactivating", "digitalinputdeactivating"}));
    EXPECT_EQ(groupItems(p, 2), (Types{"linecrossing", "facedetection"}));
    EXPECT_EQ(deviceTypes(p), (Types{"licenseplate", "motiondetection", "linecrossing", "digitalinputactivating",
                                     "digitalinputdeactivating", "facedetection"}));
    EXPECT_EQ(textOf(p.getString("device.events.available")), "true");
    const std::vector<std::string> expected = {"/ISAPI/System/capabilities", "/ISAPI/Event/capabilities",
                                               "/ISAPI/Smart/capabilities", "/ISAPI/WLAlarm/capabilities",
                                               "/ISAPI/Intelligent/capabilities"};
    EXPECT_EQ(requestPaths(), expected);
}

TEST_F(HikVisionCapabilities, InputsAloneOrNothing)
{
    // Every document fails: only the IO group, at index 0.
    DeviceProperties p = load(ioPorts(true));
    EXPECT_EQ(p.getInt("device.events.groups.count", -1), 1);
    EXPECT_EQ(textOf(p.getString("device.events.groups[0].id")), "IOPortAlert");
    EXPECT_EQ(p.getInt("device.events.count", -1), 2);
    EXPECT_EQ(textOf(p.getString("device.events.available")), "true");

    p = load(ioPorts(false));
    EXPECT_EQ(p.getInt("device.events.groups.count", -1), 0);
    EXPECT_EQ(p.getInt("device.events.count", -1), 0);
    EXPECT_EQ(textOf(p.getString("device.events.available")), "false");
    EXPECT_FALSE(p.contains("device.events.groups[0].id"));
}

TEST_F(HikVisionCapabilities, HttpsGroupsKeepPort80)
{
    auto *protocol = dynamic_cast<HikVisionProtocol *>(camera->deviceProtocol());
    ASSERT_NE(protocol, nullptr);
    TkCore::Url base = camera->url(nullptr);
    base.setScheme("https");
    DeviceProperties p = ioPorts(true);
    EXPECT_TRUE(protocol->getEventCapabilities(base, &p));
    EXPECT_EQ(textOf(p.getString("device.events.groups[0].access.protocol")), "https");
    EXPECT_EQ(p.getInt("device.events.groups[0].access.port", -1), 80);
}
