/*
 * Exercises the steps that turn single characters into text lines and lines into groups: chaining
 * neighbours, trimming and resolving lines that share characters, testing a line against a group,
 * and collecting a group from a seed. The inputs are synthetic boxes placed by centre, so the
 * expected matches follow from plain distances, slopes and height ratios. The last two tests cover
 * the sort predicates and check that sorting and copying lose no points, matches or shared pixel
 * data.
 */
#include "media/plates/CharLines.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TvPlates;

namespace
{

// The contour holds just two opposite corners. The far one is at x + w - 1 because a bounding box
// counts both end pixels: a 10 x 20 character centred on (10, 20) spans 5..14 and 10..29.
PossibleChar lineChar(int id, int cx, int cy, int w = 10, int h = 20)
{
    const int x = cx - w / 2;
    const int y = cy - h / 2;
    return PossibleChar(id, {cv::Point(x, y), cv::Point(x + w - 1, y + h - 1)});
}

PossibleCharVector lineFrom(int id, std::initializer_list<PossibleChar> chars)
{
    PossibleCharVector line(id);
    for (const PossibleChar &c : chars)
        line.append(c);
    line.update();
    return line;
}

std::vector<int> idsOf(const PossibleCharVector &line)
{
    std::vector<int> ids;
    for (const PossibleChar &c : line)
        ids.push_back(c.id);
    return ids;
}

} // namespace

TEST(CharLineBuilding, EmptySingleAndMinimum)
{
    PossibleCharVectorList out;
    // The last argument is the smallest number of characters a line may have, so a single
    // character forms a line only when it is 1.
    findCharVectors(TkCore::Vector<PossibleChar>(), out, 2);
    EXPECT_TRUE(out.isEmpty());
    TkCore::Vector<PossibleChar> one;
    one.append(lineChar(0, 10, 10));
    findCharVectors(one, out, 2);
    EXPECT_TRUE(out.isEmpty());
    findCharVectors(one, out, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.at(0).size(), 1u);
    EXPECT_EQ(out.at(0).id(), 0);
}

TEST(CharLineBuilding, RightmostTrackerCarriesTheChain)
{
    // 30 apart: each matches its neighbour (2 diagonals = 44.7), not the one after.
    TkCore::Vector<PossibleChar> chars;
    chars.append(lineChar(2, 70, 20));
    chars.append(lineChar(0, 10, 20));
    chars.append(lineChar(1, 40, 20));
    chars.append(lineChar(3, 400, 20));
    PossibleCharVectorList out;
    // The input is not sorted, yet the chain runs left to right: 0 reaches 2 through 1, although 0
    // and 2 are 60 apart. No line starts at 2 or 3, as neither has a match to its right.
    findCharVectors(chars, out, 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(idsOf(out.at(0)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(out.at(0).id(), 0);
    EXPECT_EQ(idsOf(out.at(1)), (std::vector<int>{1, 2}));
    EXPECT_EQ(out.at(1).id(), 1);

    // Over the whole collection the leftmost tracker can move left.
    TkCore::Vector<PossibleChar> collected;
    // Position 2 holds the character with id 1. It comes first in the result; the others follow in
    // input order rather than by x.
    collectMatchingChars(chars.at(2), chars, collected);
    std::vector<int> ids;
    for (const PossibleChar &c : collected)
        ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 0}));
}

TEST(CharLineResolution, DisjointLinesStayInOrderAndTrimRows)
{
    const PossibleCharVector a = lineFrom(0, {lineChar(0, 10, 20), lineChar(1, 40, 20)});
    const PossibleCharVector b = lineFrom(1, {lineChar(2, 10, 80), lineChar(3, 40, 80), lineChar(4, 70, 80)});
    PossibleCharVectorList list;
    // The lower line goes in first and comes out first: lines without shared characters keep the
    // input order, not an order by position or id.
    list.append(b);
    list.append(a);
    const PossibleCharVectorList out = resolveOverlappingVectors(list);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.at(0).id(), 1);
    EXPECT_EQ(out.at(0).size(), 3u);
    EXPECT_EQ(out.at(1).id(), 0);

    // The tall last character costs more than it brings: trimmed to 2.
    const PossibleCharVector tallEnd =
        lineFrom(2, {lineChar(5, 10, 20), lineChar(6, 40, 20), lineChar(7, 70, 20, 10, 30)});
    EXPECT_EQ(trimCharVector(tallEnd).size(), 2u);
    EXPECT_EQ(trimCharVector(b).size(), 3u);
    // The same height mismatch in a line of two changes nothing.
    const PossibleCharVector twoUneven = lineFrom(3, {lineChar(5, 10, 20), lineChar(7, 40, 20, 10, 30)});
    EXPECT_EQ(trimCharVector(twoUneven).size(), 2u);

    // Overlapping lines: the better one is kept, once.
    PossibleCharVectorList overlapping;
    overlapping.append(tallEnd);
    // Once trimmed, the first line also comes down to 5 and 6, so both candidates end up equal and
    // only one may remain.
    overlapping.append(lineFrom(4, {lineChar(5, 10, 20), lineChar(6, 40, 20)}));
    const PossibleCharVectorList resolved = resolveOverlappingVectors(overlapping);
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(idsOf(resolved.at(0)), (std::vector<int>{5, 6}));
}

TEST(CharLineGroups, FullGroupRefusesEvenAnIdenticalLine)
{
    for (int count : {6, 7}) {
        PossibleCharVector line(0);
        for (int i = 0; i < count; ++i)
            line.append(lineChar(i, 10 + 30 * i, 20));
        line.update();
        // The group holds only the line it is asked about, so angle, centre and height agree fully
        // and the number of characters decides: 6 still passes, 7 is refused.
        PossibleCharVectorGroup group;
        group.append(line);
        EXPECT_EQ(isVectorCompatibleWithGroup(group, line), count < 7) << count;
    }
    EXPECT_FALSE(isVectorCompatibleWithGroup(PossibleCharVectorGroup(), lineFrom(0, {lineChar(0, 1, 1)})));
}

TEST(CharLineGroups, ShortLinesCompareTheirClosestPairwiseAngle)
{
    // A member along the second pair's slope (about 20.6 degrees).
    PossibleCharVectorGroup group;
    group.append(lineFrom(0, {lineChar(0, 0, 100), lineChar(1, 40, 115)}));
    // The pairs of this line slope by 0, 10.6 and 20.6 degrees. The last equals the member's
    // slope, which is enough for three characters even though the medians lie more than 6 degrees
    // apart.
    const PossibleCharVector three = lineFrom(1, {lineChar(2, 0, 100), lineChar(3, 40, 100), lineChar(4, 80, 115)});
    EXPECT_GT(std::fabs(three.medianAngle() - group.at(0).medianAngle()), 6.f);
    EXPECT_TRUE(isVectorCompatibleWithGroup(group, three));
    // Has the same 20.6 degree pair at its end, but with four characters that pair no longer makes
    // the line fit.
    const PossibleCharVector four =
        lineFrom(2, {lineChar(2, 0, 100), lineChar(3, 40, 100), lineChar(5, 80, 100), lineChar(4, 120, 115)});
    EXPECT_FALSE(isVectorCompatibleWithGroup(group, four));
}

TEST(CharLineGroups, LimitsOnTheBoundQualify)
{
    // atan(1810 / 17221) is 6 degrees exactly in single precision.
    struct Case {
        const char *what;
        PossibleCharVector member;
        bool compatible;
    };
    const int h = 50;
    // Flat, with its centre at x = (8581 + 8601 + 8621 + 8641) / 4 = 8611, next to the middle of
    // the two members that span 17221: for those only the angle is in question.
    const PossibleCharVector line = lineFrom(9, {lineChar(90, 8581, 905, 10, h), lineChar(91, 8601, 905, 10, h),
                                                 lineChar(92, 8621, 905, 10, h), lineChar(93, 8641, 905, 10, h)});
    ASSERT_EQ(line.center(), TkCore::Point(8611, 905));
    // The centre limit is 2 x 50 = 100, reached at y = 1005. Heights are taken as member over
    // line: 43 / 50 = 0.86 and 56 / 50 = 1.12 pass, 42 / 50 = 0.84 and 58 / 50 = 1.16 do not.
    const Case cases[] = {
        {"angle exactly 6", lineFrom(0, {lineChar(0, 0, 0, 10, h), lineChar(1, 17221, 1810, 10, h)}), true},
        {"angle above 6", lineFrom(0, {lineChar(0, 0, 0, 10, h), lineChar(1, 17221, 1812, 10, h)}), false},
        {"centre exactly 2 heights away", lineFrom(0, {lineChar(0, 8611, 1005, 10, h)}), true},
        {"centre beyond 2 heights", lineFrom(0, {lineChar(0, 8611, 1006, 10, h)}), false},
        {"height exactly 0.86", lineFrom(0, {lineChar(0, 8611, 905, 10, 43)}), true},
        {"height below 0.86", lineFrom(0, {lineChar(0, 8611, 905, 10, 42)}), false},
        {"height exactly 1.12", lineFrom(0, {lineChar(0, 8611, 905, 10, 56)}), true},
        {"height above 1.12", lineFrom(0, {lineChar(0, 8611, 905, 10, 58)}), false},
    };
    for (const Case &c : cases) {
        PossibleCharVectorGroup group;
        group.append(c.member);
        EXPECT_EQ(isVectorCompatibleWithGroup(group, line), c.compatible) << c.what;
    }
    EXPECT_FLOAT_EQ(cases[0].member.medianAngle(), 6.f);
}

TEST(CharLineGroups, CollectMovesCompatibleLinesOut)
{
    const PossibleCharVector seed = lineFrom(0, {lineChar(0, 10, 20), lineChar(1, 40, 20)});
    PossibleCharVectorList lines;
    lines.append(seed);
    lines.append(lineFrom(1, {lineChar(2, 10, 50), lineChar(3, 40, 50)}));   // next row down
    lines.append(lineFrom(2, {lineChar(4, 10, 500), lineChar(5, 40, 500)})); // far away
    lines.append(lineFrom(3, {lineChar(6, 10, 80), lineChar(7, 40, 80)}));   // joins through row 1
    PossibleCharVectorGroup group;
    // Characters are 20 high, so the centre limit is 40. Row 1 lies 30 from the seed and joins
    // directly; row 3 lies 60 from the seed but only 30 from row 1.
    collectVectorGroup(seed, lines, group);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group.at(1).id(), 1);
    EXPECT_EQ(group.at(2).id(), 3);
    ASSERT_EQ(lines.size(), 2u);
    // The seed stays in the list; just the lines that joined it are taken out.
    EXPECT_EQ(lines.at(0).id(), 0);
    EXPECT_EQ(lines.at(1).id(), 2);
}

TEST(CandidateOrderings, SortingLinesKeepsPointsAndSharedPictures)
{
    PossibleCharVectorList list;
    size_t points = 0;
    for (int n : {2, 4, 3}) {
        PossibleCharVector line(n);
        for (int i = 0; i < n; ++i)
            line.append(lineChar(n * 10 + i, 10 + 30 * i, 20 * n));
        line.update();
        line.chunkImage = cv::Mat(2, 2, CV_8UC1, cv::Scalar(n));
        for (const PossibleChar &c : line)
            points += c.contour.size();
        list.append(line);
    }
    // Indexed by line size (2, 3 or 4), which identifies a line after sorting. Equal data pointers
    // then show that the pictures moved along as shared buffers, without copying pixels.
    const uchar *pixels[5] = {};
    for (const PossibleCharVector &l : list)
        pixels[l.size()] = l.chunkImage.data;
    std::sort(list.begin(), list.end(), PossibleCharVector::hasMoreCharacters);
    size_t after = 0;
    std::vector<int> ids;
    for (const PossibleCharVector &l : list) {
        for (const PossibleChar &c : l) {
            after += c.contour.size();
            ids.push_back(c.id);
        }
        EXPECT_EQ(l.chunkImage.data, pixels[l.size()]);
        EXPECT_EQ(l.chunkImage.at<uchar>(0, 0), l.size());
    }
    EXPECT_EQ(after, points);
    // Sorting puts duplicates side by side, so finding no equal neighbours proves that no
    // character was doubled; together with the point total, none was lost either.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(list.at(0).size(), 4u);
    std::sort(list.begin(), list.end(), PossibleCharVector::isAbove);
    EXPECT_EQ(list.at(0).size(), 2u);
}

TEST(CandidateOrderings, RecognizedCharCopiesAndOrders)
{
    RecognizedChar r(1, 10, 0, 12, 40);
    r.refinedX = 11;
    r.refinedY = 3;
    r.refinedWidth = 9;
    r.refinedHeight = 30;
    r.imageWidth = 9;
    r.imageHeight = 31;
    r.addMatch('7', 1.5f);
    r.addMatch('T', 2.5f);
    const RecognizedChar copy = r;
    // Emptying the original shows that the copy owns its matches.
    r.matches.clear();
    EXPECT_EQ(copy.refinedX, 11);
    EXPECT_EQ(copy.refinedHeight, 30);
    EXPECT_EQ(copy.imageHeight, 31);
    ASSERT_EQ(copy.matches.size(), 2u);
    EXPECT_EQ(copy.matches.at(1).character, 'T');
    EXPECT_FLOAT_EQ(copy.matches.at(1).distance, 2.5f);

    std::vector<RecognizedChar> chars = {RecognizedChar(1, 5, 0, 1, 1), RecognizedChar(0, 50, 0, 1, 1),
                                         RecognizedChar(1, 2, 0, 1, 1), RecognizedChar(0, 10, 0, 1, 1)};
    std::sort(chars.begin(), chars.end(), RecognizedChar::byRowThenX);
    const int expected[][2] = {{0, 10}, {0, 50}, {1, 2}, {1, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chars[size_t(i)].index, expected[i][0]);
        EXPECT_EQ(chars[size_t(i)].x, expected[i][1]);
    }

    // Same cell, different picture heights: the picture height decides.
    RecognizedChar tall(0, 0, 0, 10, 40), small(0, 0, 0, 10, 40);
    tall.imageHeight = 35;
    small.imageHeight = 20;
    std::vector<RecognizedChar> byHeight = {tall, small};
    std::sort(byHeight.begin(), byHeight.end(), RecognizedChar::byHeight);
    EXPECT_EQ(byHeight[0].imageHeight, 20);

    std::vector<SlantAngle> angles(3);
    const float scores[] = {0.5f, 2.f, 1.f};
    for (int i = 0; i < 3; ++i) {
        angles[size_t(i)].angle = i;
        angles[size_t(i)].score = scores[i];
    }
    std::sort(angles.begin(), angles.end(), SlantAngle::byScoreDesc);
    EXPECT_EQ(angles[0].angle, 1);
    EXPECT_EQ(angles[1].angle, 2);
    EXPECT_EQ(angles[2].angle, 0);
}
