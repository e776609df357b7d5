#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceEventType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "support/TestText.h"

using namespace TkDevice;

namespace
{

std::vector<DeviceEventType::Type> toVector(const DeviceEventTypeList &list)
{
    return std::vector<DeviceEventType::Type>(list.begin(), list.end());
}

DeviceEventTypeList listOf(std::initializer_list<DeviceEventType::Type> types)
{
    DeviceEventTypeList list;
    for (DeviceEventType::Type t : types)
        list.append(t);
    return list;
}

using TvTest::str;

} // namespace

TEST(DeviceEventTypeTest, CatalogueNamesCodesAndMaskBits)
{
    struct Row {
        DeviceEventType::Type code;
        const char *name;
        uint32_t bit;
    };
    const Row rows[] = {
        {10010001, "motiondetection", 0x20},
        {10020001, "licenseplate", 0x1000},
        {10020002, "parkingdetection", 0x200000},
        {10030001, "videotampering", 0x4},
        {10030002, "globalscenechange", 0x8},
        {10030003, "defocusdetection", 0x10000},
        {10040001, "staticobject", 0x200},
        {10040002, "missingobjectdetection", 0x400000},
        {10040003, "objectrecognition", 0},
        {10050001, "fogdetection", 0x20000},
        {10050002, "firedetection", 0x800000},
        {10060001, "facedetection", 0x40000},
        {10060002, "peoplegathering", 0x100000},
        {10060003, "facerecognition", 0},
        {10070001, "linecrossing", 0x400},
        {10070002, "areacrossing", 0x800},
        {10070003, "intrusion", 0x80},
        {10070004, "raiding", 0x100},
        {11010001, "pirmotiondetection", 0x2000},
        {11020001, "shockdetection", 0x2},
        {12010001, "digitalinputactivating", 0x1},
        {12010002, "digitalinputdeactivating", 0x4000},
        {12020001, "virtualinput", 0x10},
        {12020002, "virtualinputdeactivating", 0},
        {13010001, "audiodetection", 0x80000},
        {16010001, "virtualevent", 0x8000},
        {19010001, "temperaturealarm", 0},
        {19010002, "temperatureprealarm", 0},
    };
    DeviceEventTypeList all;
    all.appendAll();
    ASSERT_EQ(all.size(), std::size(rows));
    auto it = all.begin();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(*it++, row.code); // catalogue order
        EXPECT_EQ(str(DeviceEventType::name(row.code)), row.name);
        EXPECT_EQ(DeviceEventType::fromName(row.name), row.code);
        EXPECT_EQ(DeviceEventType::maskBit(row.code), row.bit);
    }
}

TEST(DeviceEventTypeTest, UnknownNamesAndCodes)
{
    EXPECT_EQ(DeviceEventType::fromName("MotionDetection"), 0);
    EXPECT_EQ(DeviceEventType::fromName(""), 0);
    EXPECT_EQ(DeviceEventType::fromName(TkCore::String()), 0);
    EXPECT_EQ(str(DeviceEventType::name(0)), "");
    EXPECT_EQ(str(DeviceEventType::name(5)), "");
    EXPECT_EQ(DeviceEventType::maskBit(5), 0u);
}

TEST(DeviceEventTypeListTest, TextAndMaskForms)
{
    EXPECT_EQ(listOf({10010001, 12010001}).toMask(), 0x21u);

    DeviceEventTypeList fromMask;
    fromMask.fromMask(0x21);
    EXPECT_EQ(toVector(fromMask), (std::vector<DeviceEventType::Type>{10010001, 12010001}));

    struct {
        std::initializer_list<DeviceEventType::Type> types;
        const char *text;
        const char *numbers;
    } const cases[] = {
        {{10010001, 5, 10070003}, "motiondetection,,intrusion", "10010001,5,10070003"},
        {{5, 10010001}, "motiondetection", "5,10010001"},
        {{}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str(listOf(c.types).toString()), c.text);
        EXPECT_EQ(str(listOf(c.types).toNumberString()), c.numbers);
    }

    DeviceEventTypeList parsed = listOf({10010001});
    parsed.fromString("linecrossing,,foo,intrusion");
    EXPECT_EQ(toVector(parsed), (std::vector<DeviceEventType::Type>{10010001, 10070001, 10070003}));
}

TEST(DeviceEventTypeListTest, RemoveDuplicatesKeepsLastOccurrences)
{
    DeviceEventTypeList list = listOf({10070001, 10070002, 10070001, 10070003, 10070002});
    list.removeDuplicates();
    EXPECT_EQ(toVector(list), (std::vector<DeviceEventType::Type>{10070001, 10070003, 10070002}));
}

TEST(DeviceEventProviderTest, ProviderTable)
{
    struct {
        DeviceEventProvider::Type code;
        const char *name;
        const char *accepted;
        const char *display;
    } const rows[] = {
        {0, "unknown", "unknown", "Unknown"},
        {1, "no-name", "no-name", "No name"},
        {2, "our-organization", "our-organization", "Our organization"},
        {100, "axis", "axis", "Axis"},
        {109, "hikvision", "hikvision", "HikVision/TrendNET"},
        {111, "samsung", "samsung", "Samsung/Hanwha"},
        {115, "dahua", "dahua", "Dahua"},
        {118, "foxstream", "foxstream", "Foxstream"},
        {129, "safezone", "safezone", "SafeZone"},
        {131, "advantech", "advantech", "Advantech"},
        {132, "gce-electronics", "gce-electronics", "GCE Electronics"},
        {1000, "axis-perimeter-defender", "axis-perimeter-defender", "Axis Perimeter Defender"},
        {1001, "safezone-edge", "safezone-edge", "SafeZone-Edge"},
        {1002, "", "numberok", "NumberOK"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.display);
        EXPECT_EQ(str(DeviceEvent::providerName(row.code)), row.name);
        EXPECT_EQ(DeviceEvent::providerFromName(row.accepted), row.code);
        EXPECT_EQ(str(DeviceEvent::providerDisplayName(row.code)), row.display);
    }
    EXPECT_EQ(DeviceEvent::providerFromName("Axis"), 0);
    EXPECT_EQ(DeviceEvent::providerFromName(TkCore::String()), 0);
    EXPECT_EQ(str(DeviceEvent::providerName(7)), "");
    EXPECT_EQ(str(DeviceEvent::providerDisplayName(7)), "");
}

TEST(DeviceEventTest, DefaultsAndCopy)
{
    DeviceEvent event(DeviceEventType::LineCrossing);
    EXPECT_EQ(event.objectId(), -1);
    EXPECT_EQ(event.step(), 5);
    EXPECT_EQ(event.provider(), 0);
    EXPECT_TRUE(event.time().isNull());
    EXPECT_TRUE(event.channelId().isNull());
    EXPECT_TRUE(event.abnormalTemperature().isNull());
    EXPECT_EQ(DeviceEvent().type(), 0);

    event.setChannelId("3");
    event.setLabel("door");
    event.setCode(7);
    DeviceEvent copy(event);
    event.setLabel("other");
    EXPECT_EQ(copy.type(), DeviceEventType::LineCrossing);
    EXPECT_EQ(str(copy.channelId()), "3");
    EXPECT_EQ(str(copy.label()), "door");
    EXPECT_EQ(copy.code(), 7);

    const JoystickEventRecord record;
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.index, 0);
    EXPECT_EQ(record.value, 0);
}

TEST(DeviceEventListTest, DoesNotDeleteItsEventsUnlessAsked)
{
    DeviceEvent *first = new DeviceEvent(DeviceEventType::Intrusion);
    DeviceEvent *second = new DeviceEvent(DeviceEventType::MotionDetection);
    {
        DeviceEventList list;
        list.append(first);
        list.append(second);
        EXPECT_TRUE(list.containsType(DeviceEventType::MotionDetection));
        EXPECT_FALSE(list.containsType(DeviceEventType::LineCrossing));
    }
    // Both still alive (the sanitizer build would report a use after free).
    EXPECT_EQ(first->type(), DeviceEventType::Intrusion);
    EXPECT_EQ(second->type(), DeviceEventType::MotionDetection);

    DeviceEventList owner;
    owner.append(first);
    owner.append(second);
    owner.deleteAll();
    EXPECT_TRUE(owner.isEmpty());
}

TEST(DeviceEventGroupTest, AccessNamesAndProtocols)
{
    DeviceEventGroup group;
    EXPECT_EQ(str(group.channelType()), "video");
    EXPECT_FALSE(group.hasAccessProtocol());
    const struct {
        const char *name;
        int access;
    } accesses[] = {{"videostream", 0}, {"eventstream", 1}, {"httpservice", 2}, {"EventStream", 0}, {nullptr, 0}};
    for (const auto &a : accesses) {
        group.setAccess(7);
        group.setAccessName(a.name ? TkCore::String(a.name) : TkCore::String());
        EXPECT_EQ(group.access(), a.access) << (a.name ? a.name : "null");
    }
    group.setAccessProtocolName("rtsp");
    EXPECT_EQ(group.accessProtocol(), 3);
    EXPECT_EQ(str(group.accessProtocolName()), "rtsp");
    group.setAccessProtocolName("");
    EXPECT_EQ(group.accessProtocol(), -1);
    group.setAccessProtocolName("RTSP");
    EXPECT_EQ(group.accessProtocol(), -1);
}
