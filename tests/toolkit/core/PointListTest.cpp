#include "toolkit/core/PointList.h"
#include "FrenchLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace TkCore;

namespace
{

std::string hexOf(const StaticPointList &list)
{
    std::unique_ptr<char, decltype(&std::free)> text(list.toString(), &std::free);
    return text ? std::string(text.get()) : std::string("(null)");
}

std::vector<std::pair<int, int>> pointsOf(const StaticPointList &list)
{
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < list.count(); ++i)
        points.emplace_back(list.x(i), list.y(i));
    return points;
}

std::vector<std::pair<double, double>> pointsOf(const StaticPointFList &list)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < list.count(); ++i)
        points.emplace_back(list.x(i), list.y(i));
    return points;
}

} // namespace

TEST(HexPointList, WritesFourDigitsPerCoordinateAndReadsWholeGroupsOnly)
{
    StaticPointList list(2);
    list.setPoint(0, 1, 2);
    list.setPoint(1, 640, 480);
    EXPECT_EQ(hexOf(list), "00010002028001E0");
    EXPECT_EQ(hexOf(StaticPointList()), "(null)");

    using Points = std::vector<std::pair<int, int>>;
    struct Case {
        const char *text;
        Points points;
    };
    for (const Case &c :
         {Case{"00010002028001E0", {{1, 2}, {640, 480}}},
          Case{"00010002028001E0FF", {{1, 2}, {640, 480}}}, // short tail ignored
          Case{"000100020280", {{1, 2}}},                   // odd last value ignored
          Case{"00010002028001e0", {{1, 2}, {640, 480}}}, Case{"0001", {}}, Case{"", {}}, Case{nullptr, {}}}) {
        StaticPointList read(3);
        read.fromString(c.text);
        EXPECT_EQ(pointsOf(read), c.points) << (c.text ? c.text : "null");
    }
    StaticPointList back;
    back.fromString("00010002028001E0");
    EXPECT_EQ(back, list);
}

TEST(HexPointList, CoordinatesKeepTheirLow16BitsAndScale)
{
    StaticPointList list(1);
    list.setPoint(0, -1, 70000);
    EXPECT_EQ(list.x(0), 65535);
    EXPECT_EQ(list.y(0), 4464);

    StaticPointList scaled(1);
    scaled.setPoint(0, 500, 500);
    scaled.scale(Size(1000, 1000), Size(1920, 1080));
    EXPECT_EQ(scaled.point(0), Point(960, 540));
    StaticPointFList scaledF(1);
    scaledF.setPoint(0, 500, 500);
    scaledF.scale(Size(1000, 1000), Size(1920, 1080));
    EXPECT_EQ(scaledF.point(0), PointF(960.0f, 540.0f));

    // Scaling from an empty frame empties the lists instead of dividing by zero.
    scaled.scale(Size(0, 0), Size(10, 10));
    EXPECT_EQ(scaled.count(), 0);
    scaledF.scale(Size(10, 0), Size(10, 10));
    EXPECT_EQ(scaledF.count(), 0);

    // Indexes outside the list neither read nor write.
    list.setPoint(1, 5, 5);
    list.setPoint(-1, 5, 5);
    EXPECT_EQ(list.x(1), 0);
    EXPECT_EQ(hexOf(list), "FFFF1170");
}

TEST(DecimalPointList, WritesSixDecimalsInTheCLocale)
{
    StaticPointFList list;
    list.append(10, 20);
    list.append(30.5, 40);
    EXPECT_STREQ(list.toString(';', ',').c_str(), "10.000000,20.000000;30.500000,40.000000");
    EXPECT_TRUE(StaticPointFList().toString(';', ',').isNull());
    FrenchLocale french;
    ASSERT_TRUE(french.active()) << "fr_FR.UTF-8 not installed (scripts/install-deps.sh makes it)";
    EXPECT_STREQ(list.toString(';', ',').c_str(), "10.000000,20.000000;30.500000,40.000000");
    StaticPointFList read;
    read.fromString("10,20;30.5,40", ';', ',');
    EXPECT_EQ(pointsOf(read), (std::vector<std::pair<double, double>>{{10, 20}, {30.5, 40}}));
}

TEST(DecimalPointList, ReaderDropsEmptyFieldsAndFailsWhole)
{
    using Points = std::vector<std::pair<double, double>>;
    struct Case {
        const char *text;
        Points points;
    };
    for (const Case &c :
         {Case{"10,20;30.5,40", {{10, 20}, {30.5, 40}}}, Case{"10,20;abc,40", {}}, Case{"10,20;30,40x", {}},
          Case{"", {}}, Case{nullptr, {}}, Case{"10,,20", {{10, 20}}}, Case{"10,20;;30,40", {{10, 20}, {30, 40}}},
          Case{";;;", {}}, Case{"10,20;5;30,40", {{10, 20}, {0, 0}, {30, 40}}}, // wrong arity: a zero point
          Case{"1,5", {{1, 5}}}}) {
        StaticPointFList list;
        list.append(7, 7);
        list.fromString(String(c.text), ';', ',');
        EXPECT_EQ(pointsOf(list), c.points) << (c.text ? c.text : "null");
    }
}

TEST(DecimalPointList, RoundTripAppendAndByteEquality)
{
    StaticPointFList list;
    list.append(1.25, -3.5);
    list.append(1234.567891, 0.000001);
    StaticPointFList back;
    back.fromString(list.toString(';', ':'), ';', ':');
    ASSERT_EQ(back.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(back.x(i), list.x(i), 1e-6);
        EXPECT_NEAR(back.y(i), list.y(i), 1e-6);
    }
    StaticPointFList copy;
    copy.append(list);
    EXPECT_EQ(copy, list);
    copy.append(copy);
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.x(3), list.x(1));
    StaticPointFList zero(1), negativeZero(1);
    negativeZero.setPoint(0, -0.0, 0.0);
    EXPECT_NE(zero, negativeZero);
    EXPECT_EQ(StaticPointFList(), StaticPointFList(0));
}

TEST(RegionValue, CopiesNamePointsAndFrameSize)
{
    Region region;
    region.setName(String("zone-1", String::EncodingUtf8));
    PointList points;
    points.append(Point(1, 2));
    points.append(Point(3, 4));
    region.setPoints(points);
    region.setFrameSize(Size(1000, 1000));
    RegionList regions;
    regions.append(region);
    const Region &copy = regions.first();
    EXPECT_STREQ(copy.name().c_str(), "zone-1");
    EXPECT_EQ(copy.name().encoding(), String::EncodingUtf8);
    ASSERT_EQ(copy.points().size(), 2u);
    EXPECT_EQ(copy.points().last(), Point(3, 4));
    EXPECT_EQ(copy.frameSize(), Size(1000, 1000));
}
