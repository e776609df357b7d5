#include "toolkit/core/Color.h"

#include <gtest/gtest.h>

TEST(Colour, ConstructionComputesClampedYuv)
{
    struct Case {
        int r, g, b, y, u, v;
    };
    for (const Case &c : {Case{255, 255, 255, 255, 128, 128}, Case{0, 0, 0, 0, 128, 128}, Case{255, 0, 0, 76, 90, 255},
                          Case{0, 255, 0, 149, 54, 0}, Case{0, 0, 255, 29, 239, 102}}) {
        const Color colour(c.r, c.g, c.b);
        EXPECT_EQ(colour.r(), c.r);
        EXPECT_EQ(colour.y(), c.y) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(colour.u(), c.u) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(colour.v(), c.v) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(Colour, ConversionsRoundTripAndClamp)
{
    int r, g, b;
    ColorSpace::yuvToRgb(255, 128, 255, &r, &g, &b);
    EXPECT_EQ(r, 255);
    ColorSpace::yuvToRgb(0, 128, 0, &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 74);
    int y, cb, cr;
    ColorSpace::rgbToYCbCr(255, 255, 255, &y, &cb, &cr);
    EXPECT_EQ(y, 255);
    EXPECT_EQ(cb, 128);
    EXPECT_EQ(cr, 128);
    ColorSpace::yCbCrToRgb(100, 128, 128, &r, &g, &b);
    EXPECT_EQ(r, 100);
    EXPECT_EQ(g, 100);
    EXPECT_EQ(b, 100);
    ColorSpace::yCbCrToRgb(81, 90, 240, &r, &g, &b);
    EXPECT_EQ(r, 238);
    EXPECT_EQ(b, 13);
    float l, a, bb;
    ColorSpace::rgbToLab(255, 255, 255, &l, &a, &bb);
    // The four-digit sRGB matrix puts white a hair off the neutral axis.
    EXPECT_NEAR(l, 100.0, 0.05);
    EXPECT_NEAR(a, 0.0, 0.05);
    EXPECT_NEAR(bb, 0.0, 0.05);
    ColorSpace::rgbToLab(255, 0, 0, &l, &a, &bb);
    EXPECT_NEAR(l, 53.24, 0.05);
    EXPECT_NEAR(a, 80.09, 0.05);
    EXPECT_NEAR(bb, 67.20, 0.05);
}

TEST(Colour, SimilarityCountsAnEqualDistanceAsSimilar)
{
    EXPECT_TRUE(ColorSpace::isClose(7, 7, 0.0f));
    EXPECT_TRUE(ColorSpace::isClose(7, 9, 2.0f));
    EXPECT_FALSE(ColorSpace::isClose(7, 10, 2.0f));
    EXPECT_FLOAT_EQ(ColorSpace::rgbDistance(0, 0, 0, 3, 4, 0), 5.0f);
    struct Case {
        float threshold;
        bool similar;
    };
    for (const Case &c : {Case{5.0f, true}, Case{4.99f, false}, Case{6.0f, true}}) {
        EXPECT_EQ(ColorSpace::isRgbSimilar(0, 0, 0, 3, 4, 0, c.threshold), c.similar) << c.threshold;
        EXPECT_EQ(ColorSpace::isRgbSimilar(0.0f, 0.0f, 0.0f, 3.0f, 4.0f, 0.0f, c.threshold), c.similar);
    }
    const float d = ColorSpace::labDistance(0xFF0000u, 0x00FF00u);
    EXPECT_FLOAT_EQ(d, ColorSpace::labDistance(255, 0, 0, 0, 255, 0));
    EXPECT_TRUE(ColorSpace::isLabSimilar(0xFF0000u, 0x00FF00u, d));
    EXPECT_FALSE(ColorSpace::isLabSimilar(0xFF0000u, 0x00FF00u, d * 0.999f));
    EXPECT_FLOAT_EQ(ColorSpace::labDistance(0x12FF0000u, 0xFF0000u), 0.0f); // high bits ignored
    // A colour compared with its own YUV form.
    const Color grey(128, 128, 128);
    EXPECT_TRUE(ColorSpace::isLabSimilarYuvRgb(grey.y(), grey.u(), grey.v(), 128, 128, 128, 1.0f));
    EXPECT_TRUE(ColorSpace::isLabSimilarYuv(grey.y(), grey.u(), grey.v(), grey.y(), grey.u(), grey.v(), 0.0f));
    EXPECT_TRUE(ColorSpace::isLabSimilarYCbCr(50, 60, 70, 50, 60, 70, 0.0f));
    EXPECT_FALSE(ColorSpace::isLabSimilarYCbCrRgb(128, 128, 128, 0, 0, 0, 10.0f));
}
