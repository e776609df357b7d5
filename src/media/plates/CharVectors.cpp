/*
 * Keeps a row of characters together with figures derived from it, and ranks, compares and groups
 * such rows. update() sorts the characters and caches angles, heights, medians, centre and
 * rectangle; it must run after the characters change and before score(), isBetter(),
 * closestAngle() or the group tests, which read the cache. coreRect() and the character
 * comparisons read the characters themselves. A group measures new rows against the rectangles and
 * the first median height of the rows it holds.
 */
#include "media/plates/CharVectors.h"

#include "toolkit/core/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace TvPlates
{

namespace
{

// The slope keeps this value of pi so angles match the stored reports.
constexpr double kRowPi = 3.14159265;

template <typename T> float medianOf(std::vector<T> values)
{
    if (values.empty())
        return 0.f;
    if (values.size() == 1)
        return float(values[0]);
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const size_t lo = (n - 1) / 2;
    // Five values use index 2 twice; six use indexes 2 and 3.
    const size_t hi = n / 2; // ceil((n - 1) / 2)
    return float((double(values[lo]) + double(values[hi])) / 2.0);
}

template <typename T> std::vector<T> toStd(const TkCore::Vector<T> &v)
{
    return std::vector<T>(v.begin(), v.end());
}

void uniteBox(TkCore::Rect &r, bool &empty, const PossibleChar &c)
{
    // The flag makes the first box replace r, so the rectangle's initial value never enters the
    // union.
    if (empty) {
        r = TkCore::Rect(c.x, c.y, c.width, c.height);
        empty = false;
    } else {
        r.unite(c.x, c.y, c.width, c.height);
    }
}

} // namespace

void PossibleCharVector::update()
{
    // The angles below are taken between neighbours from left to right, so the sort must come
    // first.
    std::sort(begin(), end(), PossibleChar::lessX);
    TkCore::Vector<float> angles;
    TkCore::Vector<int> heights;
    int firstX = 0, firstY = 0, prevX = 0, prevY = 0;
    bool first = true;
    for (const PossibleChar &c : *this) {
        heights.append(c.height);
        if (first) {
            firstX = prevX = c.centerX;
            firstY = prevY = c.centerY;
            m_rect = TkCore::Rect(c.x, c.y, c.width, c.height);
            first = false;
            continue;
        }
        const int dx = c.centerX - prevX;
        // Sorting by left edge does not guarantee rising centres. A pair whose centre x does not
        // advance adds no angle, so there can be fewer than size() - 1 angles. Centres (10, 20)
        // and (30, 25) give about 14 degrees.
        if (dx > 0)
            angles.append(float(std::atan(double(c.centerY - prevY) / double(dx)) * 180.0 / kRowPi));
        prevX = c.centerX;
        prevY = c.centerY;
        m_rect.unite(c.x, c.y, c.width, c.height);
    }
    m_angles = angles;
    m_heights = heights;
    m_medianAngle = medianOf(toStd(m_angles));
    m_medianHeight = medianOf(toStd(m_heights));
    if (isEmpty()) {
        m_center = TkCore::Point(0, 0);
    } else {
        // The midpoint of the first and last centres, not the mean of them all: x values 10 and 31
        // give 21.
        m_center = TkCore::Point(int(std::lround((double(firstX) + prevX) / 2.0)),
                                 int(std::lround((double(firstY) + prevY) / 2.0)));
    }
}

void PossibleCharVector::angleFence(float q1, float /*q2*/, float q3, float *low, float *high)
{
    // Quartiles -2 and 2 have a spread of 4, raised to 8, so the fence is -10 to 10. The lower
    // bound keeps nearly equal angles from making slight deviations outliers.
    const float c = std::clamp(q3 - q1, kRowAngleMinSpread, kRowAngleMaxSpread);
    *low = q1 - c;
    *high = q3 + c;
}

// Starts from the character count, subtracts the penalties and adds the share left unpenalised.
// Seven characters with no penalty score 8; one penalty point gives 6 + 6/7, about 6.86, which is
// below the 7 of six characters with none.
float PossibleCharVector::score() const
{
    const int n = size();
    // A row without characters has nothing to rank.
    if (n == 0)
        return 0.f;
    float low = -kRowAngleMinSpread, high = kRowAngleMinSpread;
    const int m = m_angles.size();
    if (m == 1) {
        low = m_angles.at(0) - kRowAngleMinSpread;
        high = m_angles.at(0) + kRowAngleMinSpread;
    } else if (m > 1) {
        std::vector<float> sorted = toStd(m_angles);
        std::sort(sorted.begin(), sorted.end());
        // Quartiles by position without interpolation: six sorted angles use indexes 1 and 4.
        const int i1 = int(std::ceil(m * 0.25 - 1));
        const int i3 = int(std::ceil(m * 0.75 - 1));
        angleFence(sorted[size_t(std::max(i1, 0))], 0.f, sorted[size_t(std::max(i3, 0))], &low, &high);
    }
    int penalty = 0;
    for (int i = 0; i < m; ++i) {
        const float a = m_angles.at(i);
        // An outlying first or last angle costs one point, an inner one two. m_angles must
        // therefore keep its left-to-right order, which is why the quartiles come from a sorted
        // copy.
        if (a < low || a > high)
            penalty += (i == 0 || i == m - 1) ? 1 : 2;
    }
    double hLow = 0, hHigh = 0;
    if (m_heights.size() == 1) {
        hLow = kRowHeightLow * double(m_heights.at(0));
        hHigh = kRowHeightHigh * double(m_heights.at(0));
    } else if (m_heights.size() > 1) {
        const double median = medianOf(toStd(m_heights));
        hLow = kRowHeightLow * median;
        hHigh = kRowHeightHigh * median;
    }
    // These limits are not rounded, unlike those in coreRect(): at median 20 they are 17.2 and
    // 22.4, so a height of 17 is penalised here but still counts there.
    for (int h : m_heights)
        if (h < hLow || h > hHigh)
            ++penalty;
    const float s = float(double(n - penalty) + (1.0 - double(penalty) / n));
    return s < 0.f ? 0.f : s;
}

bool PossibleCharVector::isBetter(const PossibleCharVector &a, const PossibleCharVector &b)
{
    const float sa = a.score();
    const float sb = b.score();
    // On equal scores the narrower row wins.
    if (sa != sb)
        return sa > sb;
    return a.m_rect.width < b.m_rect.width;
}

// Unites only the characters of regular height, so a stray tall or short one does not stretch the
// result. Heights 10 and 20 have median 15 and limits 13 to 17; neither fits, and a default
// rectangle is returned.
TkCore::Rect PossibleCharVector::coreRect() const
{
    std::vector<int> heights;
    for (const PossibleChar &c : *this)
        heights.push_back(c.height);
    long low = 0, high = 0;
    if (heights.size() == 1) {
        low = std::lround(kRowHeightLow * heights[0]);
        high = std::lround(kRowHeightHigh * heights[0]);
    } else if (heights.size() > 1) {
        const double median = medianOf(heights);
        low = std::lround(kRowHeightLow * median);
        high = std::lround(kRowHeightHigh * median);
    }
    TkCore::Rect result;
    bool empty = true;
    for (const PossibleChar &c : *this)
        if (c.height >= low && c.height <= high)
            uniteBox(result, empty, c);
    return result;
}

float PossibleCharVector::closestAngle(float angle) const
{
    float best = kNoAngle;
    float bestDistance = 0.f;
    bool found = false;
    for (float a : m_angles) {
        const float d = std::fabs(a - angle);
        // The strict comparison keeps the leftmost of equally close angles.
        if (!found || d < bestDistance) {
            best = a;
            bestDistance = d;
            found = true;
        }
    }
    return best;
}

bool PossibleCharVector::sharesCharacter(const PossibleCharVector &a, const PossibleCharVector &b)
{
    for (const PossibleChar &c : a)
        if (containsCharacter(b, c))
            return true;
    return false;
}

bool PossibleCharVector::containsCharacter(const PossibleCharVector &row, const PossibleChar &character)
{
    for (const PossibleChar &c : row)
        if (PossibleChar::isSame(c, character))
            return true;
    return false;
}

const PossibleCharVector &PossibleCharVectorList::longest() const
{
    int best = 0;
    for (int i = 1; i < int(size()); ++i)
        if (at(i).size() > at(best).size())
            best = i;
    return at(best);
}

bool PossibleCharVectorGroup::overlapsVertically(const PossibleCharVector &row) const
{
    const long top = row.rect().y;
    // Inclusive last line: y 10 and height 20 cover 10 to 29, so a row starting at 30 does not
    // touch it.
    const long bottom = long(row.rect().y) + row.rect().height - 1;
    for (const PossibleCharVector &r : *this) {
        const long rTop = r.rect().y;
        const long rBottom = long(r.rect().y) + r.rect().height - 1;
        if ((top >= rTop && top <= rBottom) || (bottom >= rTop && bottom <= rBottom))
            return true;
    }
    return false;
}

bool PossibleCharVectorGroup::hasSimilarHeight(const PossibleCharVector &row) const
{
    if (isEmpty())
        return true;
    // The first row stays the reference as the group grows, so accepted heights cannot drift step
    // by step. A reference of 20 accepts roughly 18 to 22.
    const float reference = at(0).medianHeight();
    const float h = row.medianHeight();
    return h >= kGroupHeightLow * reference && h <= kGroupHeightHigh * reference;
}

int PossibleCharVectorGroup::characterCount() const
{
    int count = 0;
    for (const PossibleCharVector &r : *this)
        count += r.size();
    return count;
}

TkCore::Rect PossibleCharVectorGroup::boundingRect() const
{
    TkCore::Rect result;
    for (const PossibleCharVector &r : *this) {
        if (result.x == 0 && result.y == 0 && result.width == 0 && result.height == 0)
            result = r.rect();
        else
            result.unite(r.rect());
    }
    return result;
}

} // namespace TvPlates
