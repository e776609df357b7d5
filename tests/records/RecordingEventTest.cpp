// Recording events and analytics items: defaults, the shared data text, the
// type table against the device layer, equality and time order.
#include "records/RecordingEvent.h"
#include "records/AnalyticsItem.h"

#include "devices/model/DeviceEventType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

TEST(RecordingEventRecord, NewRecordCarriesItsDeviceAndMotionType)
{
    const QSharedPointer<RecordingEvent> e = RecordingEvent::create(12);
    EXPECT_EQ(e->getDeviceId(), 12);
    EXPECT_EQ(e->getType(), 2);
    EXPECT_EQ(e->getId(), 0u);
    EXPECT_EQ(e->getRemoteStreamId(), 0u);
    EXPECT_EQ(e->getOriginStreamId(), 0u);
    EXPECT_EQ(e->getOverviewStreamId(), 0u);
    EXPECT_EQ(e->getProviderType(), 0);
    EXPECT_EQ(e->getSubtype(), 0);
    EXPECT_TRUE(e->getFirstFrameTime().isNull());
    EXPECT_TRUE(e->getLastFrameTime().isNull());
    EXPECT_EQ(e->getTemperature().unit(), TkCore::Temperature::UnitNone);
    EXPECT_TRUE(e->getTemperatureAbnormal().isNull());
    EXPECT_TRUE(e->getFaceMask().isNull());
    EXPECT_TRUE(e->getData().isEmpty());
    EXPECT_TRUE(e->getSource().isEmpty());
    EXPECT_TRUE(e->getSubtypeName().isEmpty());
    EXPECT_TRUE(e->getRecognizedObject().personName().isNull());
}

TEST(RecordingEventRecord, PlateNumbersAndDataAreOneText)
{
    const QSharedPointer<RecordingEvent> e = RecordingEvent::create(1);
    e->setLicensePlateNumbers(QStringLiteral("AB-123-CD"));
    EXPECT_EQ(e->getData(), QStringLiteral("AB-123-CD"));
    e->setData(QStringLiteral("object=car"));
    EXPECT_EQ(e->getLicensePlateNumbers(), QStringLiteral("object=car"));
    EXPECT_EQ(&e->getData(), &e->getLicensePlateNumbers());
}

TEST(RecordingEventRecord, FrameTimesFromBothForms)
{
    const QSharedPointer<RecordingEvent> e = RecordingEvent::create(1);
    e->setFirstFrameTime(timeval{100, 5});
    e->setLastFrameTime(TkCore::Timeval(5000000000LL, 7));
    EXPECT_FALSE(e->getFirstFrameTime().isNull());
    EXPECT_EQ(e->getFirstFrameTime().seconds(), 100);
    EXPECT_EQ(e->getFirstFrameTime().microseconds(), 5);
    EXPECT_EQ(e->getLastFrameTime().seconds(), 5000000000LL);
    e->setPersonName(TkCore::String("Eve"));
    EXPECT_STREQ(e->getRecognizedObject().personName().c_str(), "Eve");
}

TEST(RecordingEventTypes, TableMatchesTheDeviceLayer)
{
    struct Row {
        int bit;
        int code;
        const char *name;
    };
    const std::vector<Row> expected = {
        {0x2, 10010001, "motiondetection"},
        {0x4, 10070003, "intrusion"},
        {0x8, 10070004, "raiding"},
        {0x10, 10040001, "staticobject"},
        {0x20, 10070001, "linecrossing"},
        {0x40, 10070002, "areacrossing"},
        {0x80, 10020001, "licenseplate"},
        {0x200, 12010001, "digitalinputactivating"},
        {0x400, 12010002, "digitalinputdeactivating"},
        {0x800, 12020001, "virtualinput"},
        {0x1000, 12020002, "virtualinputdeactivating"},
        {0x2000, 10030001, "videotampering"},
        {0x4000, 10030002, "globalscenechange"},
        {0x8000, 11020001, "shockdetection"},
        {0x10000, 11010001, "pirmotiondetection"},
        {0x20000, 0, ""},
        {0x40000, 16010001, "virtualevent"},
        {0x100000, 10030003, "defocusdetection"},
        {0x200000, 10050001, "fogdetection"},
        {0x400000, 10060001, "facedetection"},
        {0x800000, 13010001, "audiodetection"},
        {0x1000000, 10060002, "peoplegathering"},
        {0x2000000, 10020002, "parkingdetection"},
        {0x4000000, 10040002, "missingobjectdetection"},
        {0x8000000, 10050002, "firedetection"},
        {0x10000000, 19010001, "temperaturealarm"},
        {0x20000000, 19010002, "temperatureprealarm"},
        {0x40000000, 10060003, "facerecognition"},
    };
    int count = 0;
    const RecordingEvent::TypeRow *table = RecordingEvent::getTypeTable(count);
    ASSERT_EQ(count, 28);
    ASSERT_EQ(expected.size(), 28u);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(table[i].bit, expected[i].bit);
        EXPECT_EQ(table[i].deviceEventType, expected[i].code);
        if (expected[i].code == 0)
            continue;
        const TkCore::String name = TkDevice::DeviceEventType::name(expected[i].code);
        EXPECT_EQ(std::string(name.c_str() ? name.c_str() : ""), expected[i].name);
        EXPECT_EQ(RecordingEvent::typeFromDeviceEventType(expected[i].code), expected[i].bit);
    }
}

TEST(RecordingEventTypes, FilterOffersTwentySevenBitsWithPirSeventh)
{
    int count = 0;
    const int *types = RecordingEvent::getEventTypes(count);
    ASSERT_EQ(count, 27);
    EXPECT_EQ(types[6], 0x10000);
    EXPECT_EQ(std::count(types, types + count, 0x20000), 0);
    const std::vector<int> expected = {2,         4,         8,         16,         32,         64,        0x10000,
                                       128,       512,       1024,      2048,       4096,       0x2000,    0x4000,
                                       0x8000,    0x40000,   0x100000,  0x200000,   0x400000,   0x800000,  0x1000000,
                                       0x2000000, 0x4000000, 0x8000000, 0x10000000, 0x20000000, 0x40000000};
    EXPECT_EQ(std::vector<int>(types, types + count), expected);
}

TEST(RecordingEventTypes, DeviceCodesWithoutABitGiveZero)
{
    EXPECT_EQ(RecordingEvent::typeFromDeviceEventType(16010001), 0x40000);
    EXPECT_EQ(RecordingEvent::typeFromDeviceEventType(10040003), 0);
    EXPECT_EQ(RecordingEvent::typeFromDeviceEventType(99999999), 0);
    EXPECT_EQ(RecordingEvent::typeFromDeviceEventType(0), 0);
}

TEST(RecordingEventTypes, FacePredicates)
{
    EXPECT_TRUE(RecordingEvent::isFaceEventType(0x400000));
    EXPECT_TRUE(RecordingEvent::isFaceEventType(0x40000000));
    EXPECT_FALSE(RecordingEvent::isFaceEventType(0x2));
    EXPECT_FALSE(RecordingEvent::isFaceRecognitionType(0x400000));
    EXPECT_TRUE(RecordingEvent::isFaceRecognitionType(0x40000000));
}

QSharedPointer<RecordingEvent> eventAt(int device, uint32_t id, int64_t sec, int64_t usec)
{
    QSharedPointer<RecordingEvent> e = RecordingEvent::create(device);
    e->setId(id);
    e->setFirstFrameTime(TkCore::Timeval(sec, usec));
    return e;
}

TEST(RecordingEventOrder, EqualityNeedsIdAndDevice)
{
    EXPECT_TRUE(*eventAt(1, 5, 0, 0) == *eventAt(1, 5, 9, 9));
    EXPECT_FALSE(*eventAt(1, 5, 0, 0) == *eventAt(2, 5, 0, 0));
    EXPECT_FALSE(*eventAt(1, 5, 0, 0) == *eventAt(1, 6, 0, 0));
}

TEST(RecordingEventOrder, FirstFrameTimeBeyondThirtyTwoBits)
{
    const auto small = eventAt(1, 1, 100, 999999);
    const auto next = eventAt(1, 2, 101, 0);
    const auto wide = eventAt(1, 3, (1LL << 32) + 5, 0);
    EXPECT_TRUE(*small < *next);
    EXPECT_TRUE(*next < *wide);
    EXPECT_FALSE(*wide < *next);
    EXPECT_TRUE(RecordingEvent::greaterThan(wide, next));
    EXPECT_FALSE(RecordingEvent::greaterThan(small, next));
    const auto same = eventAt(1, 4, 101, 0);
    EXPECT_FALSE(RecordingEvent::greaterThan(next, same));
    EXPECT_FALSE(RecordingEvent::greaterThan(same, next));
}

TEST(RecordingEventOrder, EmptyPointersGoLastWithoutACrash)
{
    QList<QSharedPointer<RecordingEvent>> list{{}, eventAt(1, 1, 10, 0), {}, eventAt(1, 2, 20, 0)};
    std::stable_sort(list.begin(), list.end(), &RecordingEvent::greaterThan);
    EXPECT_EQ(list[0]->getId(), 2u);
    EXPECT_EQ(list[1]->getId(), 1u);
    EXPECT_TRUE(list[2].isNull());
    EXPECT_TRUE(list[3].isNull());
}

TEST(AnalyticsItemRecord, DefaultsAreEmptyWithNullTimes)
{
    const AnalyticsItem item;
    EXPECT_EQ(item.deviceId, 0);
    EXPECT_EQ(item.remoteStreamId, 0u);
    EXPECT_TRUE(item.type.isEmpty());
    EXPECT_TRUE(item.data.isEmpty());
    EXPECT_TRUE(item.startTime.isNull());
    EXPECT_TRUE(item.endTime.isNull());
    EXPECT_TRUE(AnalyticsItemList::create()->isEmpty());
}

QSharedPointer<AnalyticsItem> itemAt(int64_t sec, int64_t usec)
{
    QSharedPointer<AnalyticsItem> item(new AnalyticsItem());
    item->startTime = TkCore::Timeval(sec, usec);
    return item;
}

TEST(AnalyticsItemOrder, NewestFirstAndEqualTimesUnordered)
{
    const auto early = itemAt(100, 999999);
    const auto late = itemAt(101, 0);
    EXPECT_TRUE(AnalyticsItem::greaterThan(late, early));
    EXPECT_FALSE(AnalyticsItem::greaterThan(early, late));
    const auto twin = itemAt(101, 0);
    EXPECT_FALSE(AnalyticsItem::greaterThan(late, twin));
    EXPECT_FALSE(AnalyticsItem::greaterThan(twin, late));
    EXPECT_TRUE(AnalyticsItem::greaterThan(late, {}));
    EXPECT_FALSE(AnalyticsItem::greaterThan({}, late));
}

} // namespace
