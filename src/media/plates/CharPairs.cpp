/*
 * Measures pairs of character candidates by centre distance, slope and relative size change, and
 * builds the match tests, the searches and the nested filter on those measures. The first argument
 * supplies the divisor and the diagonal, so swapping the arguments can change an answer. The
 * searches recognise the reference by id and append to the caller's list without clearing it.
 */
#include "media/plates/CharPairs.h"

#include <cmath>

namespace TvPlates
{

namespace
{

// Relative change against the reference; a zero reference gives an infinite
// or undefined value, which passes no limit.
double relativeChange(double reference, double other)
{
    // Heights 10 and 12 differ by 0.2 from the 10 but by 0.167 from the 12, so only the taller
    // reference passes the 0.17 limit.
    return std::fabs(other - reference) / reference;
}

void eraseById(TkCore::Vector<PossibleChar> &chars, int id)
{
    // An id that is already gone leaves the list unchanged, which removeInnerChars needs because
    // it meets a pair in both orders.
    for (int i = 0; i < int(chars.size()); ++i)
        if (chars.at(i).id == id) {
            chars.remove(i);
            return;
        }
}

} // namespace

double charDistance(const PossibleChar &a, const PossibleChar &b)
{
    const double dx = std::abs(a.centerX - b.centerX);
    const double dy = std::abs(a.centerY - b.centerY);
    return std::sqrt(dx * dx + dy * dy);
}

double charAngle(const PossibleChar &a, const PossibleChar &b)
{
    // Absolute differences fold rising and falling slopes into 0 to 90 degrees: 20 across and 5
    // down gives about 14. Equal centerX values give 90, and identical centres give NaN, which
    // fails the angle tests.
    const double dx = std::abs(a.centerX - b.centerX);
    const double dy = std::abs(a.centerY - b.centerY);
    return std::atan(dy / dx) * kDegreesPerRadian;
}

bool charsMatch(const PossibleChar &a, const PossibleChar &b)
{
    return charDistance(a, b) < kMatchMaxDiagonals * a.diagonal && charAngle(a, b) < kMatchMaxAngle &&
           relativeChange(a.width, b.width) < kMatchMaxWidthChange &&
           relativeChange(a.height, b.height) < kMatchMaxHeightChange;
}

bool isSameLineChar(const PossibleChar &a, const PossibleChar &b, bool &goOn)
{
    if (relativeChange(a.height, b.height) < kLineMaxHeightChange) {
        goOn = true;
        return charDistance(a, b) < kLineMaxDiagonals * a.diagonal;
    }
    // For a scan by falling height: a taller b may still be followed by fitting ones, a shorter b
    // cannot.
    goOn = b.height > a.height;
    return false;
}

void findNeighbourChars(const PossibleChar &reference, const TkCore::Vector<PossibleChar> &chars,
                        TkCore::Vector<PossibleChar> &out)
{
    const double area = double(reference.width) * reference.height;
    for (const PossibleChar &c : chars) {
        if (c.id == reference.id)
            continue;
        if (charDistance(reference, c) < kNeighbourMaxDiagonals * reference.diagonal &&
            charAngle(reference, c) < kMatchMaxAngle &&
            relativeChange(area, double(c.width) * c.height) < kNeighbourMaxAreaChange &&
            relativeChange(reference.width, c.width) < kMatchMaxWidthChange &&
            relativeChange(reference.height, c.height) < kMatchMaxHeightChange)
            out.append(c);
    }
}

void findSimilarHeightChars(const PossibleChar &reference, const TkCore::Vector<PossibleChar> &byHeightDesc,
                            TkCore::Vector<PossibleChar> &out)
{
    out.append(reference);
    for (const PossibleChar &c : byHeightDesc) {
        if (c.id == reference.id)
            continue;
        if (relativeChange(reference.height, c.height) < kLineMaxHeightChange) {
            if (charDistance(reference, c) < kLineMaxDiagonals * reference.diagonal)
                out.append(c);
        } else if (c.height <= reference.height) {
            // Correct only for input sorted by falling height; a candidate that is merely too far
            // away does not end the scan.
            break;
        }
    }
}

TkCore::Vector<PossibleChar> removeInnerChars(const TkCore::Vector<PossibleChar> &chars)
{
    // Erasing from a copy keeps both loops on an unchanged list.
    TkCore::Vector<PossibleChar> result(chars);
    for (const PossibleChar &p : chars)
        for (const PossibleChar &q : chars) {
            if (p.id == q.id)
                continue;
            if (charDistance(p, q) < kNestedMaxDiagonals * p.diagonal) {
                const long areaP = long(p.width) * p.height;
                const long areaQ = long(q.width) * q.height;
                eraseById(result, areaP < areaQ ? p.id : q.id);
            }
        }
    return result;
}

} // namespace TvPlates
