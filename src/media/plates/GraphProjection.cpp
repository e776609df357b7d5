/*
 * Finds spans in one-dimensional 8-bit profiles, such as the row or column means of an image, and
 * returns them as rectangles. Positions in the profile supply one axis, and the caller's arguments
 * pass through as the other. The run searches need values above the level, while the extent
 * searches also accept values equal to it. The scans are bounded by profileCount, so an empty or
 * differently typed profile gives an empty result. The rectangle list at the end collects boxes
 * with their widths for a typical width.
 */
#include "media/plates/GraphProjection.h"

#include "toolkit/core/TextFunctions.h"

#include <algorithm>
#include <cmath>

namespace TvPlates
{

namespace
{

// Elements read in row-major order; a profile of another type has none.
int profileCount(const cv::Mat &profile, int wanted)
{
    if (profile.type() != CV_8UC1 || profile.empty())
        return 0;
    // Capping at the element count keeps profileAt inside the matrix.
    return std::min<long>(wanted, long(profile.total()));
}

int profileAt(const cv::Mat &profile, int i)
{
    // Serves both layouts: with one column the quotient is the row, with one row the remainder is
    // the column.
    return profile.at<uchar>(i / profile.cols, i % profile.cols);
}

// Left and right index of the elements reaching the level; false when none.
bool extentOf(const cv::Mat &profile, int n, int level, int &left, int &right)
{
    // Stops at the last element without testing it. The right scan then cannot pass left, and the
    // final test tells a real hit from a profile with none.
    left = 0;
    while (profileAt(profile, left) < level && left < n - 1)
        ++left;
    right = n - 1;
    while (profileAt(profile, right) < level && right > left)
        --right;
    return profileAt(profile, right) >= level;
}

long roundedMean(int a, int b)
{
    return std::lround((double(a) + double(b)) / 2.0);
}

} // namespace

int OpenCVGraphProjection::levelOf(float ratio)
{
    return int(TkCore::nearestHalfAway(ratio * 255.f));
}

cv::Rect OpenCVGraphProjection::longestRunAbove(const cv::Mat &profile, int x, int width, float ratio)
{
    const int level = levelOf(ratio);
    const int n = profileCount(profile, profile.rows);
    int bestStart = 0, bestLength = 0, start = -1;
    // The extra step at i == n counts as below the level and closes a run that reaches the end.
    for (int i = 0; i <= n; ++i) {
        const bool above = i < n && profileAt(profile, i) > level;
        if (above && start < 0)
            start = i;
        if (!above && start >= 0) {
            // Strictly longer, so the first of equally long runs wins.
            if (i - start > bestLength) {
                bestStart = start;
                bestLength = i - start;
            }
            start = -1;
        }
    }
    if (bestLength == 0)
        return cv::Rect(0, 0, 0, 0);
    return cv::Rect(x, bestStart, width, bestLength);
}

cv::Rect OpenCVGraphProjection::horizontalExtent(const cv::Mat &profile, int y, int height, float ratio)
{
    const int n = profileCount(profile, profile.cols);
    if (n == 0)
        return cv::Rect(0, y, 0, height);
    int left = 0, right = 0;
    // The empty width makes isCharShape reject the result in refineCharBox.
    if (!extentOf(profile, n, levelOf(ratio), left, right))
        return cv::Rect(n - 1, y, 0, height);
    // Both ends are inclusive, hence the + 1; gaps between them stay inside the extent.
    return cv::Rect(left, y, right - left + 1, height);
}

cv::Rect OpenCVGraphProjection::verticalExtent(const cv::Mat &profile, int x, int width, float ratio)
{
    const int n = profileCount(profile, profile.rows);
    if (n == 0)
        return cv::Rect(x, 0, width, 0);
    int top = 0, bottom = 0;
    if (!extentOf(profile, n, levelOf(ratio), top, bottom))
        return cv::Rect(x, n - 1, width, 0);
    return cv::Rect(x, top, width, bottom - top + 1);
}

// Takes the highest remaining peak, grows it towards the higher neighbour up to maxWidth, then
// clears it. For 0 5 9 7 0 and maxWidth 2, the first piece covers indexes 2 and 3 and the second
// index 1. Pieces are therefore appended in order of peak height, not from left to right.
void OpenCVGraphProjection::splitByPeaks(const cv::Rect &area, const cv::Mat &profile, int maxWidth,
                                         std::vector<cv::Rect> &out)
{
    const int n = profileCount(profile, std::max(area.width, 0));
    std::vector<int> work(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        work[size_t(i)] = profileAt(profile, i);
    while (n > 0) {
        const auto top = std::max_element(work.begin(), work.end());
        if (*top == 0)
            break;
        int left = int(top - work.begin());
        int right = left;
        while (right - left + 1 < maxWidth) {
            const int leftValue = left > 0 ? work[size_t(left - 1)] : 0;
            const int rightValue = right < n - 1 ? work[size_t(right + 1)] : 0;
            // Zero stands for the border, an empty column or one already taken, so pieces never
            // overlap.
            if (leftValue == 0 && rightValue == 0)
                break;
            if (rightValue >= leftValue)
                ++right;
            else
                --left;
        }
        out.push_back(cv::Rect(area.x + left, area.y, right - left + 1, area.height));
        // Clears at least the peak itself, which is what ends the outer loop.
        std::fill(work.begin() + left, work.begin() + right + 1, 0);
    }
}

std::vector<cv::Rect> OpenCVGraphProjection::runsAbove(const cv::Mat &profile, int y, int height, int level,
                                                       int &typicalLength)
{
    std::vector<cv::Rect> runs;
    std::vector<int> lengths;
    const int n = profileCount(profile, int(std::min<size_t>(profile.total(), size_t(INT32_MAX))));
    int start = -1;
    for (int i = 0; i <= n; ++i) {
        const bool above = i < n && profileAt(profile, i) > level;
        if (above && start < 0)
            start = i;
        if (!above && start >= 0) {
            // Shorter runs are dropped from the result and from the typical length alike.
            if (i - start >= kMinRunLength) {
                runs.push_back(cv::Rect(start, y, i - start, height));
                lengths.push_back(i - start);
            }
            start = -1;
        }
    }
    if (lengths.empty()) {
        typicalLength = 0;
    } else if (lengths.size() == 1) {
        typicalLength = lengths[0];
    } else {
        std::sort(lengths.begin(), lengths.end());
        // The median length: 4, 5 and 10 give 5, while 4 and 7 average 5.5 and round to 6.
        const double m = double(lengths.size() - 1) / 2.0;
        typicalLength = int(roundedMean(lengths[size_t(std::floor(m))], lengths[size_t(std::ceil(m))]));
    }
    return runs;
}

void PossibleCharRectList::add(int index, const cv::Rect &rect)
{
    append(PossibleCharRect(index, rect));
    // typicalWidth() reads this list, so a rectangle appended without add() would not count.
    m_widths.append(rect.width);
}

void PossibleCharRectList::addAll(int index, const std::vector<cv::Rect> &rects)
{
    for (const cv::Rect &r : rects)
        add(index, r);
}

int PossibleCharRectList::typicalWidth()
{
    const int n = int(m_widths.size());
    if (n == 0)
        return 0;
    if (n == 1)
        return m_widths.at(0);
    // Sorts the stored widths in place, after which they no longer follow the order of the
    // rectangles.
    std::sort(m_widths.begin(), m_widths.end());
    const double t = double(n) / 2.0;
    const size_t lo = size_t(std::floor(t));
    const size_t hi = std::min(size_t(std::ceil(t)), size_t(n - 1));
    return int(roundedMean(m_widths.at(int(lo)), m_widths.at(int(hi))));
}

} // namespace TvPlates
