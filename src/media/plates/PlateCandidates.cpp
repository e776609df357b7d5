/*
 * Filters contours into character candidates and turns classified characters into plate text.
 * findPossibleChars keeps contours by their bounding box. formatPlateNumber walks a layout beside
 * the characters and asks each for a letter, a digit or its first match, which relies on the match
 * lists being ordered nearest first. SlantAngleList::add keeps running maxima beside the stored
 * angles.
 */
#include "media/plates/PlateCandidates.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace TvPlates
{

PossibleChar::PossibleChar(int id, const Contour &points) : id(id), contour(points)
{
    if (!contour.empty()) {
        const cv::Rect box = cv::boundingRect(contour);
        x = box.x;
        y = box.y;
        width = box.width;
        height = box.height;
    }
    // Integer division drops a half: x 3 with width 5 gives centre 5.
    centerX = (width + 2 * x) / 2;
    centerY = (height + 2 * y) / 2;
    diagonal = std::sqrt(double(width) * width + double(height) * height);
    // A zero height only comes from an empty contour, which no test accepts.
    aspectRatio = height != 0 ? double(width) / double(height) : 0.0;
}

void findPossibleChars(const std::vector<Contour> &contours, TkCore::Vector<PossibleChar> &list)
{
    for (size_t i = 0; i < contours.size(); ++i) {
        // The box decides; most contours of a frame fail, so test it before
        // copying the points.
        const cv::Rect box = contours[i].empty() ? cv::Rect() : cv::boundingRect(contours[i]);
        const double aspect = box.height != 0 ? double(box.width) / double(box.height) : 0.0;
        const long area = long(box.width) * box.height;
        // An 8 x 10 box fails, as its area of 80 must be exceeded; 10 x 20 passes with area 200
        // and aspect 0.5.
        if (area > kCharMinArea && box.width > kCharMinWidth && box.height > kCharMinHeight &&
            aspect > kCharMinAspect && aspect <= kCharMaxAspect)
            list.append(PossibleChar(int(i), contours[i]));
    }
}

namespace
{

bool isLetterChar(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool isDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// The nearest match of a class, else the nearest that is not a blank.
char bestOfClass(const TkCore::Vector<RecognizedCharMatch> &matches, bool (*inClass)(char))
{
    // Distances are not compared; list order decides. For matches '8' then 'B', the letter is 'B'
    // and the digit '8'.
    for (const RecognizedCharMatch &m : matches)
        if (inClass(m.character))
            return m.character;
    for (const RecognizedCharMatch &m : matches)
        if (m.character != ' ')
            return m.character;
    return ' ';
}

} // namespace

char RecognizedChar::bestCharacter() const
{
    return matches.isEmpty() ? ' ' : matches.at(0).character;
}

char RecognizedChar::bestLetter() const
{
    return bestOfClass(matches, isLetterChar);
}

char RecognizedChar::bestDigit() const
{
    return bestOfClass(matches, isDigitChar);
}

TkCore::String formatPlateNumber(const TkCore::String &format, const TkCore::Vector<RecognizedChar> &characters)
{
    TkCore::String text("");
    int f = 0;
    int c = 0;
    // Ends with the shorter input. A '-' uses up a mark but no character, so "AA-00" with A, B, 1,
    // 2 gives "AB12".
    while (f < format.length() && c < int(characters.size())) {
        const char mark = format.at(f);
        const RecognizedChar &current = characters.at(c);
        if (mark == 'A') {
            text.append(current.bestLetter());
            ++c;
        } else if (mark == '0') {
            text.append(current.bestDigit());
            ++c;
        } else if (mark == '-') {
        } else if (mark == '{' || mark == '}') {
            ++c;
        } else {
            text.append(current.bestCharacter());
            ++c;
        }
        ++f;
    }
    return text;
}

void SlantAngleList::add(const SlantAngle &angle)
{
    // The maxima follow additions made here; appending through the base class would bypass them.
    maxHollowCount = std::max(maxHollowCount, angle.hollowCount);
    maxFloorCount = std::max(maxFloorCount, angle.floorCount);
    maxPeakCount = std::max(maxPeakCount, angle.peakCount);
    append(angle);
}

} // namespace TvPlates
