/*
 * Checks corner tracking stage by stage: radii from the picture width, pairing the corners of two
 * frames, grouping the pairs, drawing a box, carrying trajectories on and counting line crossings.
 * In a pair of points, first is the current position and second the previous one. A trajectory has
 * its newest point at the front. Updating takes the old objects and returns a new list, while the
 * counts are changed in place in the caller's lines.
 */
#include "media/analysis/HarrisPointsTracker.h"

#include "media/types/PicturePixmap.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using TkCore::Point;
using Tracker = HarrisPointsTracker;

namespace
{

// Points are given newest first. The list must not be empty, as its first point is read
// unconditionally; a single point also becomes the previous one, which means an object that has
// not moved.
IVideoAnalyserMovingObject objectAt(std::initializer_list<Point> trajectory)
{
    IVideoAnalyserMovingObject o;
    for (const Point &p : trajectory)
        o.trajectory.append(p);
    o.currentPoint = *trajectory.begin();
    o.previousPoint = trajectory.size() > 1 ? *(trajectory.begin() + 1) : o.currentPoint;
    return o;
}

// The order of the end points matters: for horizontal lines it decides which of the two counts a
// crossing raises.
IVideoAnalyserLine lineOf(Point s, Point e)
{
    IVideoAnalyserLine l;
    l.start = s;
    l.end = e;
    return l;
}

std::vector<IVideoAnalyserMovingObject> toVector(const Tracker::Objects &objects)
{
    return std::vector<IVideoAnalyserMovingObject>(objects.begin(), objects.end());
}

} // namespace

TEST(HarrisRadii, FollowTheWidthWithTheirConstantsPrecision)
{
    // The same three radii appear as plain numbers in the tests below, which also work with a
    // width of 640.
    EXPECT_EQ(HarrisTracking::matchRadius(640), 204);
    EXPECT_EQ(HarrisTracking::groupRadius(640), 96);
    EXPECT_EQ(HarrisTracking::associationRadius(640), 198);
}

TEST(HarrisPairs, NearestKeepsTheFirstWithinTheTruncatedBest)
{
    const Point q(0, 0);
    // 5.7 then 5.2: 5.2 is not below 5, the first stays. 5.7 then 4.9: the second.
    const Point d57(4, 4) /* 5.66 */, d52(5, 1) /* 5.10 */, d49(3, 4) /* 5.0 */, d48(4, 2) /* 4.47 */;
    // The best distance is cut to a whole number before the next comparison: 5.66 becomes 5, so
    // 5.10 does not replace it, while 4.47 does.
    EXPECT_EQ(Tracker::nearestPairs({d57, d52}, {q}, 20).front().first, d57);
    EXPECT_EQ(Tracker::nearestPairs({d57, d48}, {q}, 20).front().first, d48);
    EXPECT_EQ(Tracker::nearestPairs({d57, d49}, {q}, 20).front().first, d57); // exactly 5.0 is not below 5
    EXPECT_TRUE(Tracker::nearestPairs({Point(30, 0)}, {q}, 20).empty());
}

TEST(HarrisPairs, MutualPairsKeepOnlyConfirmedCorners)
{
    // Current c is the nearest of both previous corners; only p1 has c as its own nearest.
    const Point c(100, 100), p1(103, 100), p2(110, 100);
    // Both previous corners find c, at distances 3 and 10, giving (c, p1) and (c, p2). In the
    // other direction c finds p1 alone, so (c, p2) has no counterpart and is dropped.
    const auto forward = Tracker::nearestPairs({c}, {p1, p2}, 204);
    const auto backward = Tracker::nearestPairs({p1, p2}, {c}, 204);
    const auto mutual = Tracker::mutualPairs(forward, backward);
    ASSERT_EQ(mutual.size(), 1u);
    EXPECT_EQ(mutual[0].first, c);
    EXPECT_EQ(mutual[0].second, p1);
}

TEST(HarrisGroups, ChainsGroupAndSizesSplitOrFilter)
{
    Tracker t(640, 480);
    IVideoAnalyserModuleComputeParams p;
    const auto pair = [](int x, int y) { return Tracker::PointPair(Point(x, y), Point(x - 2, y)); };
    // p near q, q near r, p far from r: one group. A far pair: its own group.
    auto groups = t.groupPairs({pair(100, 100), pair(180, 100), pair(260, 100), pair(600, 400)}, 96, p);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 3u);

    // 400 x 50 group with secondSize (0.2, 0.2): split by columns at the middle into two.
    p.secondSize = TkCore::SizeF(0.2f, 0.2f);
    Tracker::PairList wide;
    // One point at y 150 gives the group its height of 50. Its distance to the next point, (150,
    // 100), is about 71, still below 96, so the nine pairs form one group before the split.
    for (int x = 100; x <= 500; x += 50)
        wide.push_back(pair(x, x == 100 ? 150 : 100));
    groups = t.groupPairs(wide, 96, p);
    ASSERT_EQ(groups.size(), 2u);
    // The half beyond the middle, (100 + 500) / 2 = 300, comes first in the result; the column 300
    // itself belongs to the other half.
    EXPECT_EQ(groups[0].front().first.x, 350); // beyond the middle column 300
    EXPECT_EQ(groups[1].back().first.x, 300);

    // A minimum size drops small groups.
    p.secondSize = TkCore::SizeF();
    p.firstSize = TkCore::SizeF(0.1f, 0.1f);
    // The group measures 10 x 5 pixels. That it counts as too small shows that sizes are fractions
    // of the picture: 0.1 of 640 x 480 is 64 x 48.
    EXPECT_TRUE(t.groupPairs({pair(100, 100), pair(110, 105)}, 96, p).empty());
}

TEST(HarrisDrawing, BoxOutlineSkipsBordersAndTheLastCorner)
{
    Tracker t(16, 12);
    TkImage::PicturePixmapGrey mask(16, 12);
    std::memset(mask.data(), 255, 16 * 12);
    // The larger corner is passed first, and the outline still runs from (2, 3) towards (10, 8).
    t.drawBox(10, 8, 2, 3, &mask);
    const uint8_t *d = mask.data();
    EXPECT_EQ(d[3 * 16 + 2], 144);
    EXPECT_EQ(d[3 * 16 + 9], 144);
    EXPECT_EQ(d[8 * 16 + 2], 144);
    EXPECT_EQ(d[7 * 16 + 10], 144);
    EXPECT_EQ(d[8 * 16 + 10], 255); // the corner (x2, y2) is left
    EXPECT_EQ(d[5 * 16 + 5], 255);
    std::memset(mask.data(), 255, 16 * 12);
    // In turn: x on the left border, y on the top border, x equal to the width, y equal to the
    // height, and a box without extent. None may change a pixel.
    for (auto box : {std::array<int, 4>{0, 3, 10, 8}, {2, 0, 10, 8}, {2, 3, 16, 8}, {2, 3, 10, 12}, {5, 5, 5, 5}}) {
        t.drawBox(box[0], box[1], box[2], box[3], &mask);
        for (int i = 0; i < 16 * 12; ++i)
            ASSERT_EQ(d[i], 255) << box[0] << "," << box[1] << " " << box[2] << "," << box[3];
    }
}

TEST(HarrisTrajectories, ContinueEndAndStart)
{
    Tracker t(640, 480);
    TkCore::LinkedList<IVideoAnalyserLine> lines;
    const Point at(300, 200);
    // Previous mean 10 px from the object: it continues.
    Tracker::PairList vectors{{Point(306, 200), Point(290, 200)}};
    auto out = toVector(t.updateTrajectories(
        vectors,
        [&] {
            Tracker::Objects o;
            o.append(objectAt({at, Point(294, 200)}));
            return o;
        }(),
        lines, 198));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].currentPoint, Point(306, 200));
    // The previous point is the object's own last position, not the 290 that the vector brought
    // along.
    EXPECT_EQ(out[0].previousPoint, at);
    // One update lengthened the trajectory by two points, from 2 to 4.
    EXPECT_EQ(out[0].trajectory.count(), 4);

    // Previous mean beyond the radius: the object ends and the vector starts a new one.
    TvTest::LogCapture log;
    vectors = {{Point(600, 200), Point(560, 460)}};
    Tracker::Objects one;
    one.append(objectAt({Point(40, 40), Point(40, 40)}));
    out = toVector(t.updateTrajectories(vectors, one, lines, 198));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].currentPoint, Point(600, 200));
    EXPECT_EQ(out[0].previousPoint, Point(560, 460));
    EXPECT_TRUE(log.contains("Adding a new trajectory : [600;200]", TkCore::LogLevelDebug));

    // Two objects and one vector: the first takes it, the vector chooses the second, nothing confirmed.
    Tracker::Objects two;
    two.append(objectAt({Point(200, 200), Point(200, 200)}));
    two.append(objectAt({Point(260, 200), Point(260, 200)}));
    vectors = {{Point(258, 200), Point(210, 200)}};
    out = toVector(t.updateTrajectories(vectors, two, lines, 198));
    ASSERT_EQ(out.size(), 1u);
    // Two points mean a newly started object; a continued one would have grown past its two, as in
    // the first case.
    EXPECT_EQ(out[0].trajectory.count(), 2);
}

TEST(HarrisTrajectories, LeavingObjectsSpendTheBudgetInListOrder)
{
    TvTest::LogCapture log;
    Tracker t(640, 480);
    TkCore::LinkedList<IVideoAnalyserLine> lines;
    Tracker::Objects three;
    // Each object moves 8 to the left per step, so the predicted x values are 14, 16 and 17, all
    // past the left limit of 20. The one vector is too far away to continue any of them.
    three.append(objectAt({Point(22, 200), Point(30, 200)}));
    three.append(objectAt({Point(24, 300), Point(32, 300)}));
    three.append(objectAt({Point(25, 100), Point(33, 100)}));
    Tracker::PairList vectors{{Point(400, 400), Point(405, 400)}};
    t.updateTrajectories(vectors, three, lines, 198);
    EXPECT_TRUE(log.contains("Deleting trajectory [22;200]", TkCore::LogLevelDebug));
    EXPECT_TRUE(log.contains("Deleting trajectory [24;300]", TkCore::LogLevelDebug));
    // This object is heading out as well, but two deletions were already made, which matches three
    // objects less one vector.
    EXPECT_FALSE(log.contains("Deleting trajectory [25;100]"));
}

TEST(HarrisTrajectories, LeavingTestAtTheBorders)
{
    Tracker t(640, 480);
    // The limits are 20 at the left and top, but the full width and height at the right and
    // bottom, and reaching a limit exactly is not leaving. The rows 15 to 19 and 490 to 481 end
    // beyond a limit yet move inwards, so they do not count.
    const struct {
        Point current, predicted;
        bool leaving;
    } cases[] = {
        {{25, 200}, {19, 200}, true},    {{25, 200}, {20, 200}, false},   {{15, 200}, {19, 200}, false},
        {{630, 200}, {640, 200}, false}, {{630, 200}, {641, 200}, true},  {{200, 470}, {200, 480}, false},
        {{200, 470}, {200, 481}, true},  {{200, 490}, {200, 481}, false}, {{200, 25}, {200, 19}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(t.isLeaving(c.current, c.predicted), c.leaving)
            << c.predicted.x << "," << c.predicted.y << " from " << c.current.x << "," << c.current.y;
}

TEST(HarrisTrajectories, PredictionIsTheMeanOfTheLastSixteenSteps)
{
    IVideoAnalyserMovingObject o = objectAt({Point(100, 50), Point(90, 50), Point(80, 50)});
    // The steps 80 to 90 and 90 to 100 average 10, which is added to the newest point.
    EXPECT_EQ(Tracker::predictPosition(o), Point(110, 50));
    IVideoAnalyserMovingObject single = objectAt({Point(7, 9)});
    // Without a step there is nothing to average, and the point itself is the prediction.
    EXPECT_EQ(Tracker::predictPosition(single), Point(7, 9));
}

TEST(HarrisLines, CrossingRules)
{
    struct Case {
        const char *what;
        Point s, e, current, previous;
        // A step that ends on the line does not count but one that starts there does, so 150 to
        // 160 to 170 is counted once. For a vertical line the drawing direction makes no
        // difference: right to left raises the second count either way. For a horizontal line it
        // swaps the counts.
        int first, second;
    } cases[] = {
        {"ends on the line", {160, 0}, {160, 240}, {160, 100}, {150, 100}, 0, 0},
        {"starts on the line", {160, 0}, {160, 240}, {170, 100}, {160, 100}, 1, 0},
        {"left to right", {160, 0}, {160, 240}, {170, 100}, {150, 100}, 1, 0},
        {"right to left", {160, 0}, {160, 240}, {150, 100}, {170, 100}, 0, 1},
        {"line drawn upwards, right to left", {160, 240}, {160, 0}, {150, 100}, {170, 100}, 0, 1},
        {"touches an end point", {160, 0}, {160, 240}, {170, 240}, {150, 240}, 1, 0},
        {"parallel along the line", {160, 0}, {160, 240}, {160, 120}, {160, 100}, 0, 0},
        {"parallel beside it", {160, 0}, {160, 240}, {170, 120}, {170, 100}, 0, 0},
        {"horizontal left to right, downward step", {0, 100}, {200, 100}, {50, 110}, {50, 90}, 0, 1},
        {"horizontal left to right, upward step", {0, 100}, {200, 100}, {50, 90}, {50, 110}, 1, 0},
        {"horizontal right to left, upward step", {200, 100}, {0, 100}, {50, 90}, {50, 110}, 0, 1},
        {"horizontal right to left, downward step", {200, 100}, {0, 100}, {50, 110}, {50, 90}, 1, 0},
        {"degenerate line", {50, 50}, {50, 50}, {60, 50}, {40, 50}, 0, 0},
    };
    for (const Case &c : cases) {
        IVideoAnalyserLine line = lineOf(c.s, c.e);
        Tracker::crossLine(line, c.current, c.previous);
        EXPECT_EQ(line.firstCount, c.first) << c.what;
        EXPECT_EQ(line.secondCount, c.second) << c.what;
    }
}

TEST(HarrisTrajectories, NewObjectCountsItsFirstStepAndLongLivesStayFlat)
{
    Tracker t(640, 480);
    TkCore::LinkedList<IVideoAnalyserLine> lines;
    lines.append(lineOf(Point(160, 0), Point(160, 240)));
    // The vector spans x 155 to 165 across the line at 160, so the crossing is counted although
    // the object is only being created.
    Tracker::PairList vectors{{Point(165, 100), Point(155, 100)}};
    Tracker::Objects objects = t.updateTrajectories(vectors, Tracker::Objects(), lines, 198);
    EXPECT_EQ(lines.first()->value().firstCount, 1);
    // A long life keeps the newest points only.
    for (int f = 0; f < 200; ++f) {
        // x runs from 200 to 249 and falls back by 49, well within the radius of 198. The vector
        // starts where the object stands, so the same object goes on for all 200 updates.
        const Point now(200 + (f % 50), 100);
        const Point before = objects.first()->value().currentPoint;
        objects = t.updateTrajectories({{now, before}}, objects, lines, 198);
        ASSERT_EQ(objects.count(), 1);
    }
    // Updates keep adding points, so without trimming the trajectory would grow for as long as the
    // object lives.
    EXPECT_LE(objects.first()->value().trajectory.count(), HarrisTracking::TrajectoryLimit);
}
