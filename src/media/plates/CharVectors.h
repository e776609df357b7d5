#pragma once

// Rows of aligned character candidates and the groups of rows that make a
// plate.

#include "media/plates/PlateCandidates.h"
#include "toolkit/core/Geometry.h"

namespace TvPlates
{

constexpr float kRowAngleMinSpread = 8.f;  // angle fence half-width, lower bound
constexpr float kRowAngleMaxSpread = 45.f; // and upper bound
constexpr double kRowHeightLow = 0.86;     // regular heights, times the median
constexpr double kRowHeightHigh = 1.12;
constexpr float kGroupHeightLow = 0.9f; // rows of one group, times the first row's median height
constexpr float kGroupHeightHigh = 1.1f;
constexpr float kNoAngle = 720.f; // closestAngle on a row without angles

class PossibleCharVector : public TkCore::Vector<PossibleChar>
{
public:
    explicit PossibleCharVector(int id = 0) : m_id(id) {}
    PossibleCharVector(const PossibleCharVector &) = default;
    PossibleCharVector &operator=(const PossibleCharVector &) = default;
    ~PossibleCharVector() override = default;

    // Sorts the characters by x and recomputes angles, heights, medians,
    // centre and rectangle.
    void update();
    float score() const;
    TkCore::Rect coreRect() const;
    float closestAngle(float angle) const;
    static void angleFence(float q1, float q2, float q3, float *low, float *high);

    int id() const { return m_id; }
    float medianAngle() const { return m_medianAngle; }
    float medianHeight() const { return m_medianHeight; }
    const TkCore::Point &center() const { return m_center; }
    const TkCore::Rect &rect() const { return m_rect; }
    const TkCore::Vector<float> &angles() const { return m_angles; }
    const TkCore::Vector<int> &heights() const { return m_heights; }

    static bool isBetter(const PossibleCharVector &a, const PossibleCharVector &b);
    static bool hasMoreCharacters(const PossibleCharVector &a, const PossibleCharVector &b)
    {
        return a.size() > b.size();
    }
    static bool isAbove(const PossibleCharVector &a, const PossibleCharVector &b) { return a.m_rect.y < b.m_rect.y; }
    static bool isSame(const PossibleCharVector &a, const PossibleCharVector &b) { return a.m_id == b.m_id; }
    static bool sharesCharacter(const PossibleCharVector &a, const PossibleCharVector &b);
    static bool containsCharacter(const PossibleCharVector &row, const PossibleChar &character);

    cv::Mat chunkImage;
    cv::Mat contrastImage;
    cv::Mat blurredImage;
    cv::Mat thresholdImage;
    cv::Mat projectionImage;

private:
    int m_id = 0;
    float m_medianAngle = 0.f;
    float m_medianHeight = 0.f;
    TkCore::Point m_center;
    TkCore::Rect m_rect;
    TkCore::Vector<float> m_angles;
    TkCore::Vector<int> m_heights;
};

class PossibleCharVectorList : public TkCore::Vector<PossibleCharVector>
{
public:
    PossibleCharVectorList() = default;
    PossibleCharVectorList(const PossibleCharVectorList &) = default;
    PossibleCharVectorList &operator=(const PossibleCharVectorList &) = default;
    ~PossibleCharVectorList() override = default;

    // The first row with the most characters; the list must not be empty.
    const PossibleCharVector &longest() const;
};

class PossibleCharVectorGroup : public PossibleCharVectorList
{
public:
    PossibleCharVectorGroup() = default;
    PossibleCharVectorGroup(const PossibleCharVectorGroup &) = default;
    PossibleCharVectorGroup &operator=(const PossibleCharVectorGroup &) = default;
    ~PossibleCharVectorGroup() override = default;

    bool overlapsVertically(const PossibleCharVector &row) const;
    bool hasSimilarHeight(const PossibleCharVector &row) const;
    int characterCount() const;
    TkCore::Rect boundingRect() const;
};

} // namespace TvPlates
