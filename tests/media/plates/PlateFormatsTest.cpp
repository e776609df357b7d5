/*
 * Covers the text side of plate reading: a layout of question marks, dashes and braces is mapped
 * to a format of letter and digit places, and characters that look alike are swapped according to
 * the class a place calls for. The functions are called directly on literals, so the expected
 * texts document the rules case by case.
 */
#include "media/plates/PlateFormats.h"

#include <gtest/gtest.h>

using namespace TvPlates;

TEST(PlateFormats, LayoutsToFormats)
{
    struct Case {
        const char *layout;
        const char *format;
    };
    const Case cases[] = {
        {"{\?\?-\?\?\?-\?\?}", "{AA-000-AA}"},
        {"}\?\?-\?\?\?-\?\?{", "{AA-000-AA}"},
        {"\?\?-\?\?\?-\?\?", "AA-000-AA"},
        {"-\?\?-\?\?-\?\?", "AA-AA-00"},
        {"\?\?-\?\?-\?\?-", "AA-AA-00"},
        {"{-\?\?-\?\?-\?\?", "{AA-AA-00"},
        {"--\?\?-\?\?-\?\?", "--\?\?-\?\?-\?\?"}, // only one "-" is trimmed
        {"\?\?-\?{\?-\?\?", "AA-000-AA"},
        {"\?\?\?\?-\?\?-\?\?", "0000-AA-00"},
        {"\?\?-\?\?\?\?\?", "AA-000AA"},
        {"\?-\?\?-\?\?\?\?", "A-AA-0000"},
        {"\?\?-\?\?-\?\?\?\?", "AB-AA-0000"},
        {"\?\?\?-\?\?-\?\?", "AAA-00-00"},
        {"\?\?\?\?\?", "\?\?\?\?\?"},
        {"", ""},
        {"{}", "{}"},
        {"{", "{"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(plateFormatForLayout(c.layout).c_str(), c.format) << c.layout;
}

TEST(PlateFormats, LookAlikeTables)
{
    const char *towardsDigits[][2] = {{"B", "8"}, {"D", "0"}, {"O", "0"}, {"Q", "0"}, {"I", "1"},
                                      {"S", "5"}, {"Z", "2"}, {"7", "7"}, {"b", "b"}, {"A", "A"}};
    for (const auto &row : towardsDigits)
        EXPECT_EQ(convertLookAlike(row[0][0], true), row[1][0]) << row[0];
    // Not the reverse of the table above: O becomes 0, but 0 becomes Q, so converting there and
    // back can change a text.
    const char *towardsLetters[][2] = {{"0", "Q"}, {"1", "I"}, {"2", "Z"}, {"7", "Z"},
                                       {"5", "S"}, {"8", "B"}, {"3", "3"}, {"O", "O"}};
    for (const auto &row : towardsLetters)
        EXPECT_EQ(convertLookAlike(row[0][0], false), row[1][0]) << row[0];
    EXPECT_STREQ(convertLookAlikes("B0S-z", true).c_str(), "805-z");
}

TEST(PlateFormats, DashedPlateCorrection)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // The outer parts are read as letters and the middle as digits: 8A gives BA, 1O5 gives 105 and
    // 2Z gives ZZ.
    const Case cases[] = {
        {"8A-1O5-2Z", "BA105ZZ"},
        {"8A-1O-2Z", "8A1O2Z"},       // middle part of two: joined unchanged
        {"8A-105", "8A105"},          // two parts
        {"--8A--1O5-2Z-", "BA105ZZ"}, // empty fields drop out
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(correctDashedPlate(c.text).c_str(), c.expected) << c.text;

    TkCore::StringList four;
    for (const char *p : {"AB", "123", "CD", "E"})
        four.append(p);
    // Null reports that the parts do not fit, here four instead of three and below a first part of
    // one character.
    EXPECT_TRUE(correctPlateParts(four).isNull());
    TkCore::StringList shortFirst;
    for (const char *p : {"A", "123", "CD"})
        shortFirst.append(p);
    EXPECT_TRUE(correctPlateParts(shortFirst).isNull());
    shortFirst.at(0) = "AB";
    EXPECT_STREQ(correctPlateParts(shortFirst).c_str(), "AB123CD");
}
