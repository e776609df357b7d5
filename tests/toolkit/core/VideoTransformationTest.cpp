#include "toolkit/core/VideoTransformation.h"
#include "FrenchLocale.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace TkCore;

TEST(VideoTransformationNames, ModesMatchIgnoringAsciiCase)
{
    struct Case {
        const char *name;
        int mode;
    };
    for (const Case &c :
         {Case{"FISHEYE_TO_QUADVIEW", 7}, Case{"crop_left", 2}, Case{"Crop_Right", 3}, Case{"fisheye_top_to_pano", 5},
          Case{"fisheye_to_persp_ptz", 12}, Case{"fisheye", 1}, Case{" crop_left", 1}, Case{"", 1}, Case{nullptr, 0}}) {
        EXPECT_EQ(VideoTransformation::modeFromName(c.name), c.mode) << (c.name ? c.name : "null");
    }
    EXPECT_STREQ(VideoTransformation::modeName(12), "fisheye_to_persp_ptz");
    EXPECT_STREQ(VideoTransformation::modeName(4), "fisheye_side_to_pano");
    for (int mode : {-1, 0, 1, 13})
        EXPECT_EQ(VideoTransformation::modeName(mode), nullptr) << mode;
}

TEST(VideoTransformationNames, AvailableModesFollowCapabilityBits)
{
    struct Case {
        int capabilities;
        std::vector<int> modes;
    };
    for (const Case &c : {Case{VideoTransformation::CapabilitiesCropFisheye, {0, 2, 3, 4, 7, 8, 9, 10, 11}},
                          Case{VideoTransformation::CapabilityFisheyePtz, {0, 12}}, Case{0, {0}},
                          Case{VideoTransformation::CapabilitiesAll, {0, 2, 3, 4, 7, 8, 9, 10, 11, 12}},
                          Case{8 | VideoTransformation::CapabilityCrop, {0, 2, 3}}}) {
        int count = -1;
        std::unique_ptr<int[]> modes(VideoTransformation::availableModes(&count, c.capabilities));
        EXPECT_EQ(std::vector<int>(modes.get(), modes.get() + count), c.modes) << c.capabilities;
    }
}

TEST(VideoTransformationNames, PositionsAndLenses)
{
    EXPECT_EQ(ImageViewPoint::positionFromName("Top"), 2);
    EXPECT_EQ(ImageViewPoint::positionFromName("side"), 1);
    EXPECT_EQ(ImageViewPoint::positionFromName("top "), -1);
    EXPECT_EQ(ImageViewPoint::positionFromName(nullptr), -1);
    EXPECT_EQ(ImageViewPoint::lensFromName("FishEye"), 1);
    EXPECT_EQ(ImageViewPoint::lensFromName("zoom"), -1);
    EXPECT_EQ(ImageViewPoint::positionName(-1), nullptr);
    EXPECT_STREQ(ImageViewPoint::positionName(0), "bottom");
    EXPECT_STREQ(ImageViewPoint::lensName(0), "standard");
    EXPECT_EQ(ImageViewPoint::lensName(2), nullptr);
    const int *positions = ImageViewPoint::positions();
    EXPECT_EQ(std::vector<int>(positions, positions + ImageViewPoint::PositionCount), (std::vector<int>{-1, 0, 1, 2}));
    const int *lenses = ImageViewPoint::lenses();
    EXPECT_EQ(std::vector<int>(lenses, lenses + ImageViewPoint::LensCount), (std::vector<int>{0, 1}));
}

TEST(TemperatureValue, UnitConversions)
{
    EXPECT_FLOAT_EQ(Temperature(100, Temperature::UnitCelsius).fahrenheit(), 212.0f);
    EXPECT_FLOAT_EQ(Temperature(100, Temperature::UnitCelsius).celsius(), 100.0f);
    EXPECT_FLOAT_EQ(Temperature(32, Temperature::UnitFahrenheit).celsius(), 0.0f);
    // Unitless values convert as if they were in the other unit.
    EXPECT_FLOAT_EQ(Temperature(212, Temperature::UnitNone).celsius(), 100.0f);
    EXPECT_FLOAT_EQ(Temperature(0, Temperature::UnitNone).fahrenheit(), 32.0f);
    EXPECT_TRUE(Temperature().isNull());
    EXPECT_TRUE(VideoTemperature().isNull());
    VideoTemperature measured;
    measured.setPoint(Point(4, 5));
    EXPECT_FALSE(measured.isNull());
}

TEST(TemperatureValue, TextFormWritesAndReadsInTheCLocale)
{
    FrenchLocale french; // the text must not follow the user's locale
    struct Write {
        Temperature t;
        const char *text;
    };
    for (const Write &w : {Write{{21.5f, Temperature::UnitCelsius}, "21.5C"},
                           Write{{-4, Temperature::UnitFahrenheit}, "-4F"}, Write{{21.5f, 7}, "21.5F"}}) {
        EXPECT_STREQ(w.t.toString().c_str(), w.text);
    }
    EXPECT_TRUE(Temperature(21.5f, Temperature::UnitNone).toString().isNull());

    struct Read {
        const char *text;
        float value;
        int unit;
    };
    for (const Read &r : {Read{"21.5C", 21.5f, 1}, Read{"21,5C", 21.5f, 1}, Read{"-4F", -4.0f, 2},
                          Read{"10c", 10.0f, 2}, Read{"10K", 10.0f, 2}, Read{"abcC", 0.0f, 1}, Read{"C", 0.0f, 1}}) {
        Temperature t(99, Temperature::UnitCelsius);
        t.fromString(String(r.text));
        EXPECT_FLOAT_EQ(t.value(), r.value) << r.text;
        EXPECT_EQ(t.unit(), r.unit) << r.text;
    }
    // Nothing to read: the temperature keeps its value.
    for (const char *text : {"", static_cast<const char *>(nullptr)}) {
        Temperature t(12, Temperature::UnitFahrenheit);
        t.fromString(String(text));
        EXPECT_EQ(t, Temperature(12, Temperature::UnitFahrenheit));
    }
    Temperature back;
    back.fromString(Temperature(21.5f, Temperature::UnitCelsius).toString());
    EXPECT_EQ(back, Temperature(21.5f, Temperature::UnitCelsius));
}
