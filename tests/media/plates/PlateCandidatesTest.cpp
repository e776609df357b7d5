/*
 * Exercises the value types and free functions that turn contours into plate text: boxes are
 * filtered into characters, each character carries its matches nearest first, and a format string
 * then picks a letter or a digit reading for each place. The two helpers build the input by hand,
 * so nothing here depends on a picture being segmented. The tests share no state and can run in
 * any order.
 */
#include "media/plates/PlateCandidates.h"

#include <gtest/gtest.h>

using namespace TvPlates;

namespace
{

// Corners are inclusive, hence the - 1: a bounding rectangle counts both end pixels, so w = 5 at x
// = 10 spans 10 .. 14 and measures 5 again.
Contour boxContour(int x, int y, int w, int h)
{
    return {cv::Point(x, y), cv::Point(x + w - 1, y), cv::Point(x + w - 1, y + h - 1), cv::Point(x, y + h - 1)};
}

RecognizedChar charWith(const char *matches)
{
    RecognizedChar c(0, 0, 0, 10, 20);
    // Distances rise by one per character, so "8B" gives 8 at distance 1 and B at 2: the string
    // lists the matches nearest first.
    float d = 1.f;
    for (const char *p = matches; *p; ++p)
        c.addMatch(*p, d++);
    return c;
}

} // namespace

TEST(PossibleCharFilter, BoxTestsKeepOnlyCharacterShapesWithContourPositionsAsIds)
{
    struct Case {
        int w, h;
        bool kept;
    };
    const Case cases[] = {
        {9, 9, true},    // area 81, ratio 1
        {10, 8, false},  // height not above 8
        {3, 27, false},  // ratio 0.11
        {15, 12, true},  // ratio exactly 1.25
        {13, 10, false}, // ratio 1.3
        {2, 50, false},  // width not above 2
    };
    std::vector<Contour> contours;
    for (const Case &c : cases)
        contours.push_back(boxContour(5, 5, c.w, c.h));
    TkCore::Vector<PossibleChar> list;
    findPossibleChars(contours, list);
    ASSERT_EQ(list.size(), 2u);
    // Ids are positions in the contour list, not in the result: the 15 x 12 box comes fourth in
    // and second out, yet keeps id 3.
    EXPECT_EQ(list.at(0).id, 0);
    EXPECT_EQ(list.at(1).id, 3);
    // The constructor measures rejected contours just as well; dropping them is left to
    // findPossibleChars().
    for (int i = 0; i < 6; ++i) {
        PossibleChar one(i, contours[size_t(i)]);
        EXPECT_EQ(one.width, cases[i].w) << i;
        EXPECT_EQ(one.height, cases[i].h) << i;
    }
}

TEST(PossibleCharFilter, CentresRoundDownAndCopiesOwnTheirContour)
{
    PossibleChar c(4, boxContour(10, 3, 5, 8));
    // (10 + 10 + 5) / 2 = 12.5 becomes 12, while (3 + 3 + 8) / 2 is exactly 7.
    EXPECT_EQ(c.centerX, 12);
    EXPECT_EQ(c.centerY, 7);
    EXPECT_DOUBLE_EQ(c.diagonal, std::sqrt(25.0 + 64.0));
    PossibleChar copy = c;
    c.contour[0] = cv::Point(-100, -100);
    c.contour.push_back(cv::Point(1, 1));
    ASSERT_EQ(copy.contour.size(), 4u);
    EXPECT_EQ(copy.contour[0], cv::Point(10, 3));
    // The point lists differ by now, so this comparison must not depend on them.
    EXPECT_TRUE(PossibleChar::isSame(c, copy));
}

TEST(RecognizedCharBest, ClassesFallBackToTheNearestNonBlank)
{
    struct Case {
        const char *matches;
        char letter, digit, best;
    };
    const Case cases[] = {
        {"8B3", 'B', '8', '8'}, {"123", '1', '1', '1'}, // all digits: the nearest digit even as a letter
        {" 7A", 'A', '7', ' '},                         // a leading blank is no character
        {"  ", ' ', ' ', ' '},  {"", ' ', ' ', ' '},    {"{", '{', '{', '{'},
    };
    for (const Case &c : cases) {
        const RecognizedChar r = charWith(c.matches);
        EXPECT_EQ(r.bestLetter(), c.letter) << c.matches;
        EXPECT_EQ(r.bestDigit(), c.digit) << c.matches;
        // Unlike the two class lookups, this takes the first match as it stands, even a blank: "
        // 7A" gives ' ' here but 'A' and '7' above.
        EXPECT_EQ(r.bestCharacter(), c.best) << c.matches;
    }
}

TEST(RecognizedCharBest, MatchesKeepTheirOrderAndBraceTest)
{
    EXPECT_TRUE(RecognizedCharMatch('{', 0.f).isBrace());
    EXPECT_TRUE(RecognizedCharMatch('}', 0.f).isBrace());
    EXPECT_FALSE(RecognizedCharMatch('A', 0.f).isBrace());
    const RecognizedChar r = charWith("XY");
    ASSERT_EQ(r.matches.size(), 2u);
    EXPECT_EQ(r.matches.at(1).character, 'Y');
    EXPECT_FLOAT_EQ(r.matches.at(1).distance, 2.f);
}

TEST(FormatPlateNumber, LayoutDrivesClassesAndCharacterUse)
{
    // Every character reads as a digit-looking letter: "8" nearest, then "B".
    struct Case {
        const char *format;
        int count;
        const char *expected;
    };
    // A dash adds no text and uses up no character. With three characters "AA-000-AA" therefore
    // stops after its first 0: two letters and a digit, BB8.
    const Case cases[] = {
        {"AA-000-AA", 7, "BB888BB"},
        {"AA-000-AA", 3, "BB8"}, // characters run out first
        {"A0", 5, "B8"},         // extra characters ignored
        {"A{0", 3, "B8"},        // the brace skips the second character
        {"?B", 2, "88"},         // other marks take the best character
        {"", 4, ""},
        {"--", 2, ""},
    };
    for (const Case &c : cases) {
        TkCore::Vector<RecognizedChar> chars;
        for (int i = 0; i < c.count; ++i)
            chars.append(charWith("8B"));
        const TkCore::String text = formatPlateNumber(TkCore::String(c.format), chars);
        // A layout that yields nothing must give an empty string rather than a null one;
        // EXPECT_STREQ also tells the two apart.
        EXPECT_FALSE(text.isNull()) << c.format;
        EXPECT_STREQ(text.c_str(), c.expected) << c.format << " " << c.count;
    }
}

TEST(FormatPlateNumber, CharacterWithoutMatchesGivesBlanks)
{
    TkCore::Vector<RecognizedChar> chars;
    for (int i = 0; i < 3; ++i)
        chars.append(RecognizedChar(0, 0, 0, 1, 1));
    // A character without matches still fills its place, so the ones after it would not move up.
    EXPECT_STREQ(formatPlateNumber("A0?", chars).c_str(), "   ");
}

TEST(SlantAngleListMaxima, KeepTheLargestCountsSeen)
{
    SlantAngleList list;
    const int hollows[] = {3, 7, 5};
    const int floors[] = {4, 1, 2};
    for (int i = 0; i < 3; ++i) {
        SlantAngle a;
        a.angle = i;
        a.hollowCount = hollows[i];
        a.floorCount = floors[i];
        a.peakCount = 10 - i;
        list.add(a);
    }
    ASSERT_EQ(list.size(), 3u);
    // Each maximum is tracked on its own: 7 comes from the second angle, 4 and 10 from the first.
    EXPECT_EQ(list.maxHollowCount, 7);
    EXPECT_EQ(list.maxFloorCount, 4);
    EXPECT_EQ(list.maxPeakCount, 10);
    EXPECT_EQ(list.at(2).hollowCount, 5);
}

TEST(PossiblePlateValue, NewPlateIsEmptyAndCopiesSharePictures)
{
    PossiblePlate p;
    EXPECT_TRUE(p.plateImage.empty());
    EXPECT_EQ(p.charHeight, 0);
    EXPECT_TRUE(p.plateNumber.isEmpty());
    EXPECT_FLOAT_EQ(p.rotatedRect.size.width, 0.f);
    p.plateImage = cv::Mat(4, 4, CV_8UC1, cv::Scalar(1));
    PossiblePlate copy = p;
    // cv::Mat copies share one pixel buffer, so a write through p shows in the copy. Code that
    // needs its own pixels has to clone().
    p.plateImage.at<uchar>(0, 0) = 9;
    EXPECT_EQ(copy.plateImage.at<uchar>(0, 0), 9);
}
