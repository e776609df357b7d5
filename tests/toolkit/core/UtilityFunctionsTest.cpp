#include "toolkit/core/UtilityFunctions.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

TEST(HttpStatusText, ReasonPhrases)
{
    const struct {
        unsigned code;
        const char *text;
    } cases[] = {
        {100, "Continue"},
        {118, "Connection timed out"},
        {200, "OK"},
        {207, "MultiStatus"},
        {408, "Request Time-out"},
        {417, "Expectation failed"},
        {418, "I\xE2\x80\x99m a teapot"},
        {450, "Blocked by Windows Parental Controls"},
        {509, "Bandwidth Limit Exceeded"},
        {299, ""},
        {99, ""},
        {0, ""},
        {306, ""},
        {508, ""},
        {510, ""},
        {600, ""},
        {4294967295u, ""},
    };
    for (const auto &c : cases) {
        const char *text = TkCore::httpStatusText(c.code);
        ASSERT_NE(text, nullptr) << c.code;
        EXPECT_STREQ(text, c.text) << c.code;
    }
}

TEST(MatchesCode16, ComparesHighThenLowByte)
{
    const unsigned char endMarker[] = {0xFF, 0xD9};
    const unsigned char swapped[] = {0xD9, 0xFF};
    EXPECT_TRUE(TkCore::matchesCode16(endMarker, 0xFFD9));
    EXPECT_FALSE(TkCore::matchesCode16(swapped, 0xFFD9));
    EXPECT_FALSE(TkCore::matchesCode16(endMarker, 0xFFD8));
}

TEST(Interpolate, LinearMappingWithoutClamping)
{
    const struct {
        float x, x0, x1, y0, y1, expected;
    } cases[] = {
        {5, 0, 10, 0, 100, 50}, {15, 0, 10, 0, 100, 150}, {-5, 0, 10, 0, 100, -50},
        {3, 2, 2, 7, 9, 7},     {0, 0, 10, 100, 0, 100},  {2.5f, 0, 10, 100, 0, 75},
    };
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(TkCore::interpolate(c.x, c.x0, c.x1, c.y0, c.y1), c.expected);
}

} // namespace
