#include "media/plates/GraphProjection.h"

#include <gtest/gtest.h>

using namespace TvPlates;

namespace
{

cv::Mat rowProfile(std::vector<int> values)
{
    cv::Mat m(1, int(values.size()), CV_8UC1);
    for (size_t i = 0; i < values.size(); ++i)
        m.at<uchar>(0, int(i)) = uchar(values[i]);
    return m;
}

cv::Mat columnProfile(std::vector<int> values)
{
    if (values.empty())
        return cv::Mat();
    return rowProfile(std::move(values)).t();
}

} // namespace

TEST(ProjectionProfiles, LevelsOfRatiosAndLongestRun)
{
    EXPECT_EQ(OpenCVGraphProjection::levelOf(0.1f), 26);
    struct Case {
        const char *what;
        std::vector<int> values;
        cv::Rect expected;
    };
    const Case cases[] = {
        {"26 is not above, 27 is", {26, 27, 27, 26, 26}, cv::Rect(3, 1, 9, 2)},
        {"run touching the end", {0, 200, 0, 200, 200, 200}, cv::Rect(3, 3, 9, 3)},
        {"first of equal runs", {200, 200, 0, 200, 200}, cv::Rect(3, 0, 9, 2)},
        {"nothing above", {26, 0, 26}, cv::Rect(0, 0, 0, 0)},
        {"empty profile", {}, cv::Rect(0, 0, 0, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OpenCVGraphProjection::longestRunAbove(columnProfile(c.values), 3, 9, 0.1f), c.expected) << c.what;
}

TEST(ProjectionProfiles, ExtentsReachTheLevel)
{
    struct Case {
        const char *what;
        std::vector<int> values;
        int start, length;
    };
    const Case cases[] = {
        {"26 reaches 0.1", {0, 26, 0, 30, 0}, 1, 3},
        {"all dark", {0, 10, 25, 0}, 3, 0},
        {"only the last", {0, 0, 0, 99}, 3, 1},
        {"only the first", {99, 0, 0}, 0, 1},
        {"one element", {40}, 0, 1},
    };
    for (const Case &c : cases) {
        const cv::Rect h = OpenCVGraphProjection::horizontalExtent(rowProfile(c.values), 5, 7, 0.1f);
        EXPECT_EQ(h, cv::Rect(c.start, 5, c.length, 7)) << c.what;
        const cv::Rect v = OpenCVGraphProjection::verticalExtent(columnProfile(c.values), 5, 7, 0.1f);
        EXPECT_EQ(v, cv::Rect(5, c.start, 7, c.length)) << c.what;
    }
}

TEST(ProjectionProfiles, EmptyProfileExtentIsEmptyAtThePosition)
{
    EXPECT_EQ(OpenCVGraphProjection::horizontalExtent(cv::Mat(), 4, 8, 0.1f), cv::Rect(0, 4, 0, 8));
    EXPECT_EQ(OpenCVGraphProjection::verticalExtent(cv::Mat(), 4, 8, 0.1f), cv::Rect(4, 0, 8, 0));
    EXPECT_EQ(OpenCVGraphProjection::horizontalExtent(cv::Mat(1, 0, CV_8UC1), 4, 8, 0.1f), cv::Rect(0, 4, 0, 8));
}

TEST(ProjectionProfiles, SplitByPeaksOneWindowPerBump)
{
    std::vector<cv::Rect> out;
    OpenCVGraphProjection::splitByPeaks(cv::Rect(100, 10, 12, 30), rowProfile({0, 5, 9, 5, 0, 0, 3, 40, 3, 2, 0, 0}),
                                        50, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], cv::Rect(106, 10, 4, 30));
    EXPECT_EQ(out[1], cv::Rect(101, 10, 3, 30));

    // Equal neighbours: grow right first, then compare 4 with 7.
    out.clear();
    OpenCVGraphProjection::splitByPeaks(cv::Rect(0, 0, 9, 5), rowProfile({0, 0, 0, 0, 10, 50, 10, 5, 0}), 3, out);
    ASSERT_GE(out.size(), 1u);
    EXPECT_EQ(out[0], cv::Rect(4, 0, 3, 5));

    out.clear();
    OpenCVGraphProjection::splitByPeaks(cv::Rect(0, 0, 4, 5), rowProfile({7, 7, 0, 7}), 1, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], cv::Rect(0, 0, 1, 5));
}

TEST(ProjectionProfiles, SplitByPeaksWalksOnlyTheProfileWhenShorterThanTheArea)
{
    std::vector<cv::Rect> out;
    OpenCVGraphProjection::splitByPeaks(cv::Rect(0, 0, 400, 5), rowProfile({0, 9, 9, 0}), 50, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], cv::Rect(1, 0, 2, 5));
    out.clear();
    OpenCVGraphProjection::splitByPeaks(cv::Rect(0, 0, 400, 5), cv::Mat(), 50, out);
    EXPECT_TRUE(out.empty());
}

TEST(ProjectionProfiles, RunsAboveAndTypicalLength)
{
    std::vector<int> values;
    for (int length : {6, 8, 3, 9, 20}) {
        values.insert(values.end(), size_t(length), 200);
        values.push_back(0);
    }
    int typical = -1;
    const std::vector<cv::Rect> runs = OpenCVGraphProjection::runsAbove(rowProfile(values), 2, 4, 100, typical);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], cv::Rect(0, 2, 6, 4));
    EXPECT_EQ(runs[1], cv::Rect(7, 2, 8, 4));
    EXPECT_EQ(typical, 9); // the mean of 8 and 9 rounds up

    std::vector<int> tail(10, 0);
    tail.insert(tail.end(), 6, 101);
    const std::vector<cv::Rect> last = OpenCVGraphProjection::runsAbove(rowProfile(tail), 0, 1, 100, typical);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].x, 10);
    EXPECT_EQ(typical, 6);

    OpenCVGraphProjection::runsAbove(rowProfile({200, 200, 200, 200, 200, 0, 100}), 0, 1, 100, typical);
    EXPECT_EQ(typical, 0);
}

TEST(CharRectLists, TypicalWidthTakesTheUpperMiddle)
{
    struct Case {
        std::vector<int> widths;
        int expected;
    };
    const Case cases[] = {{{40, 10, 30, 20}, 30}, {{30, 10, 20}, 25}, {{11, 12}, 12}, {{7}, 7}, {{}, 0}};
    for (const Case &c : cases) {
        PossibleCharRectList list;
        std::vector<cv::Rect> rects;
        for (int w : c.widths)
            rects.push_back(cv::Rect(0, 0, w, 10));
        list.addAll(3, rects);
        EXPECT_EQ(list.typicalWidth(), c.expected);
        ASSERT_EQ(list.size(), c.widths.size());
        if (!c.widths.empty()) {
            // The rectangles keep their order; the widths are now sorted.
            EXPECT_EQ(list.at(0).rect.width, c.widths[0]);
            EXPECT_EQ(list.at(0).index, 3);
            EXPECT_TRUE(std::is_sorted(list.widths().begin(), list.widths().end()));
        }
    }
}
