#include "media/plates/CharVectors.h"

#include <gtest/gtest.h>

using namespace TvPlates;

namespace
{

// A candidate whose centre is (cx, cy) for even sizes.
PossibleChar charAt(int id, int cx, int cy, int w, int h)
{
    const int x = cx - w / 2;
    const int y = cy - h / 2;
    return PossibleChar(id, {cv::Point(x, y), cv::Point(x + w - 1, y + h - 1)});
}

PossibleCharVector rowOf(int id, std::initializer_list<PossibleChar> chars)
{
    PossibleCharVector row(id);
    for (const PossibleChar &c : chars)
        row.append(c);
    row.update();
    return row;
}

// A row spanning y to y + h - 1 and the given median height.
PossibleCharVector bandRow(int id, int y, int h)
{
    return rowOf(id, {PossibleChar(id * 10, {cv::Point(0, y), cv::Point(9, y + h - 1)})});
}

} // namespace

TEST(CharVectorStatistics, StraightAndZigzagRowsScoreFullMarks)
{
    const PossibleCharVector straight =
        rowOf(1, {charAt(2, 50, 20, 10, 20), charAt(0, 10, 20, 10, 20), charAt(1, 30, 20, 10, 20)});
    ASSERT_EQ(straight.angles().size(), 2u);
    EXPECT_FLOAT_EQ(straight.angles().at(0), 0.f);
    EXPECT_FLOAT_EQ(straight.medianAngle(), 0.f);
    EXPECT_FLOAT_EQ(straight.medianHeight(), 20.f);
    EXPECT_EQ(straight.center(), TkCore::Point(30, 20));
    EXPECT_EQ(straight.at(0).id, 0); // sorted by x
    EXPECT_FLOAT_EQ(straight.score(), 4.f);
    EXPECT_EQ(straight.rect().x, 5);
    EXPECT_EQ(straight.rect().width, 50);

    const PossibleCharVector zigzag =
        rowOf(2, {charAt(0, 10, 20, 10, 20), charAt(1, 30, 40, 10, 20), charAt(2, 50, 20, 10, 20)});
    ASSERT_EQ(zigzag.angles().size(), 2u);
    EXPECT_NEAR(zigzag.angles().at(0), 45.f, 1e-4);
    EXPECT_NEAR(zigzag.angles().at(1), -45.f, 1e-4);
    float low = 0, high = 0;
    PossibleCharVector::angleFence(-45.f, 0.f, 45.f, &low, &high);
    EXPECT_FLOAT_EQ(low, -90.f);
    EXPECT_FLOAT_EQ(high, 90.f);
    EXPECT_FLOAT_EQ(zigzag.score(), 4.f);
}

TEST(CharVectorStatistics, AngleFenceHoldsSpreadBetween8And45)
{
    struct Case {
        float q1, q3, low, high;
    };
    const Case cases[] = {{0, 2, -8, 10}, {0, 8, -8, 16}, {0, 20, -20, 40}, {-45, 45, -90, 90}, {0, 45, -45, 90}};
    for (const Case &c : cases) {
        float low = 0, high = 0;
        PossibleCharVector::angleFence(c.q1, 99.f, c.q3, &low, &high);
        EXPECT_FLOAT_EQ(low, c.low) << c.q1 << " " << c.q3;
        EXPECT_FLOAT_EQ(high, c.high) << c.q1 << " " << c.q3;
    }
}

TEST(CharVectorStatistics, EqualCentreXGivesNoAngle)
{
    const PossibleCharVector row =
        rowOf(1, {charAt(0, 10, 20, 10, 20), charAt(1, 10, 40, 10, 20), charAt(2, 30, 40, 10, 20)});
    EXPECT_EQ(row.size(), 3u);
    EXPECT_EQ(row.angles().size(), 1u);
    EXPECT_EQ(row.heights().size(), 3u);
}

TEST(CharVectorStatistics, TallOutlierCostsOneAndLeavesTheCoreRect)
{
    const PossibleCharVector row = rowOf(1, {charAt(0, 10, 20, 10, 20), charAt(1, 30, 20, 10, 20),
                                             charAt(2, 50, 20, 10, 20), charAt(3, 70, 20, 10, 30)});
    EXPECT_FLOAT_EQ(row.medianHeight(), 20.f);
    // n 4, penalty 1: 3 + 0.75.
    EXPECT_FLOAT_EQ(row.score(), 3.75f);
    const TkCore::Rect core = row.coreRect();
    EXPECT_EQ(core.y, 10);
    EXPECT_EQ(core.height, 20);
    EXPECT_EQ(core.width, 50);
    EXPECT_EQ(row.rect().height, 30);
}

TEST(CharVectorStatistics, EmptyRowScoresZeroAndHasNullRects)
{
    PossibleCharVector row(3);
    row.update();
    EXPECT_FLOAT_EQ(row.score(), 0.f);
    EXPECT_TRUE(row.coreRect().isNull());
    EXPECT_EQ(row.center(), TkCore::Point(0, 0));
    EXPECT_FLOAT_EQ(row.closestAngle(10.f), kNoAngle);
}

TEST(CharVectorRanking, EqualScoresPreferTheNarrowerRow)
{
    const PossibleCharVector wide = rowOf(1, {charAt(0, 10, 20, 10, 20), charAt(1, 60, 20, 10, 20)});
    const PossibleCharVector narrow = rowOf(2, {charAt(2, 10, 20, 10, 20), charAt(3, 30, 20, 10, 20)});
    const PossibleCharVector longer =
        rowOf(3, {charAt(4, 10, 20, 10, 20), charAt(5, 30, 20, 10, 20), charAt(6, 50, 20, 10, 20)});
    EXPECT_TRUE(PossibleCharVector::isBetter(narrow, wide));
    EXPECT_FALSE(PossibleCharVector::isBetter(wide, narrow));
    EXPECT_TRUE(PossibleCharVector::isBetter(longer, narrow));
    EXPECT_TRUE(PossibleCharVector::hasMoreCharacters(longer, wide));
    EXPECT_FALSE(PossibleCharVector::sharesCharacter(wide, narrow));
    const PossibleCharVector other = rowOf(4, {charAt(3, 30, 20, 10, 20)});
    EXPECT_TRUE(PossibleCharVector::sharesCharacter(narrow, other));
    EXPECT_TRUE(PossibleCharVector::containsCharacter(narrow, charAt(3, 0, 0, 4, 4)));
}

TEST(CharVectorRanking, ClosestAngleTakesTheFirstOfEquallyNear)
{
    // Centres 10 apart with rises giving slopes near 8 and 12 degrees.
    PossibleCharVector row(1);
    row.append(charAt(0, 0, 100, 10, 20));
    row.append(charAt(1, 100, 114, 10, 20)); // atan(14/100) ~ 7.97
    row.append(charAt(2, 200, 135, 10, 20)); // atan(21/100) ~ 11.86
    row.update();
    ASSERT_EQ(row.angles().size(), 2u);
    EXPECT_FLOAT_EQ(row.closestAngle(9.0f), row.angles().at(0));
    EXPECT_FLOAT_EQ(row.closestAngle(11.0f), row.angles().at(1));
    const float mid = (row.angles().at(0) + row.angles().at(1)) / 2.f;
    EXPECT_FLOAT_EQ(row.closestAngle(mid), row.angles().at(0));
}

TEST(CharVectorGroupTests, HeightBandAndVerticalOverlap)
{
    PossibleCharVectorGroup group;
    EXPECT_TRUE(group.hasSimilarHeight(bandRow(9, 0, 5)));
    EXPECT_TRUE(group.boundingRect().isNull());
    group.append(bandRow(1, 10, 20));
    struct Height {
        int h;
        bool similar;
    };
    // Median heights of 18/22 exactly come from two-row medians.
    const Height heights[] = {{18, true}, {22, true}, {17, false}, {23, false}};
    for (const Height &c : heights)
        EXPECT_EQ(group.hasSimilarHeight(bandRow(2, 0, c.h)), c.similar) << c.h;
    PossibleCharVector fraction = rowOf(3, {PossibleChar(30, {cv::Point(0, 0), cv::Point(9, 16)}),
                                            PossibleChar(31, {cv::Point(20, 0), cv::Point(29, 17)})});
    EXPECT_FLOAT_EQ(fraction.medianHeight(), 17.5f);
    EXPECT_FALSE(group.hasSimilarHeight(fraction));

    EXPECT_TRUE(group.overlapsVertically(bandRow(4, 25, 10))); // top inside
    EXPECT_TRUE(group.overlapsVertically(bandRow(4, 0, 11)));  // bottom on the top line
    EXPECT_FALSE(group.overlapsVertically(bandRow(4, 0, 40))); // encloses the row
    EXPECT_FALSE(group.overlapsVertically(bandRow(4, 30, 5))); // just below
}

TEST(CharVectorGroupTests, LongestCountAndBoundingRect)
{
    PossibleCharVectorGroup group;
    const int counts[] = {3, 5, 5};
    int id = 0;
    for (int r = 0; r < 3; ++r) {
        PossibleCharVector row(r);
        for (int i = 0; i < counts[r]; ++i)
            row.append(charAt(id++, 10 + 20 * i, 20 + 40 * r, 10, 20));
        row.update();
        group.append(row);
    }
    EXPECT_EQ(group.longest().id(), 1);
    EXPECT_EQ(group.characterCount(), 13);
    const TkCore::Rect box = group.boundingRect();
    EXPECT_EQ(box.x, 5);
    EXPECT_EQ(box.y, 10);
    EXPECT_EQ(box.height, 100);
    EXPECT_EQ(box.width, 90);
}

TEST(CharVectorCopies, PicturesSharedListsOwned)
{
    PossibleCharVector row = rowOf(1, {charAt(0, 10, 20, 10, 20), charAt(1, 30, 20, 10, 20)});
    row.chunkImage = cv::Mat(2, 2, CV_8UC1, cv::Scalar(0));
    row.projectionImage = cv::Mat(1, 2, CV_8UC1, cv::Scalar(0));
    PossibleCharVector copy = row;
    row.chunkImage.at<uchar>(0, 0) = 7;
    row.projectionImage.at<uchar>(0, 1) = 8;
    EXPECT_EQ(copy.chunkImage.at<uchar>(0, 0), 7);
    EXPECT_EQ(copy.projectionImage.at<uchar>(0, 1), 8);
    row.append(charAt(2, 50, 60, 10, 30));
    row.update();
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy.heights().size(), 2u);
    EXPECT_EQ(copy.angles().size(), 1u);
    EXPECT_EQ(row.angles().size(), 2u);
    EXPECT_EQ(copy.id(), 1);
}
