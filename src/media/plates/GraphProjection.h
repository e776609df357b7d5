#pragma once

// Projection profiles of binarised plate pictures (one row or one column of
// 8-bit means) and the character rectangles cut with them.

#include "toolkit/core/Vector.h"

#include <opencv2/core.hpp>

#include <vector>

namespace TvPlates
{

constexpr int kMinRunLength = 6; // runsAbove keeps runs of at least this many elements

class OpenCVGraphProjection
{
public:
    virtual ~OpenCVGraphProjection() = default;

    // 8-bit level of a ratio of 255, halves away from zero (0.1 gives 26).
    static int levelOf(float ratio);
    static cv::Rect longestRunAbove(const cv::Mat &profile, int x, int width, float ratio);
    // An empty profile gives an empty extent at the given position.
    static cv::Rect horizontalExtent(const cv::Mat &profile, int y, int height, float ratio);
    static cv::Rect verticalExtent(const cv::Mat &profile, int x, int width, float ratio);
    // Walks at most the profile's own elements when it is shorter than the area.
    static void splitByPeaks(const cv::Rect &area, const cv::Mat &profile, int maxWidth, std::vector<cv::Rect> &out);
    static std::vector<cv::Rect> runsAbove(const cv::Mat &profile, int y, int height, int level, int &typicalLength);
};

class PossibleCharRect
{
public:
    PossibleCharRect() = default;
    PossibleCharRect(int index, const cv::Rect &rect) : index(index), rect(rect) {}
    PossibleCharRect(const PossibleCharRect &) = default;
    PossibleCharRect &operator=(const PossibleCharRect &) = default;
    virtual ~PossibleCharRect() = default;

    int index = 0;
    cv::Rect rect;
};

class PossibleCharRectList : public TkCore::Vector<PossibleCharRect>
{
public:
    PossibleCharRectList() = default;
    PossibleCharRectList(const PossibleCharRectList &) = default;
    PossibleCharRectList &operator=(const PossibleCharRectList &) = default;
    ~PossibleCharRectList() override = default;

    void add(int index, const cv::Rect &rect);
    void addAll(int index, const std::vector<cv::Rect> &rects);
    // Sorts the width list in place: afterwards it is no longer parallel to
    // the rectangles.
    int typicalWidth();
    const TkCore::Vector<int> &widths() const { return m_widths; }

private:
    TkCore::Vector<int> m_widths;
};

} // namespace TvPlates
