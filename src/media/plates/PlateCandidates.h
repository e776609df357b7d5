#pragma once

// Value classes of the plate reader: character candidates, plate candidates,
// classified characters and the measures of a trial slant angle.

#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"

#include <opencv2/core.hpp>

#include <vector>

namespace TvPlates
{

// Box tests a contour must pass to be taken as a character.
constexpr int kCharMinArea = 80;        // width x height above it
constexpr int kCharMinWidth = 2;        // width above it
constexpr int kCharMinHeight = 8;       // height above it
constexpr double kCharMinAspect = 0.22; // above it
constexpr double kCharMaxAspect = 1.25; // at most

using Contour = std::vector<cv::Point>;

class PossibleChar
{
public:
    PossibleChar() = default;
    PossibleChar(int id, const Contour &contour);
    PossibleChar(const PossibleChar &) = default;
    PossibleChar &operator=(const PossibleChar &) = default;
    virtual ~PossibleChar() = default;

    static bool lessX(const PossibleChar &a, const PossibleChar &b) { return a.x < b.x; }
    static bool lessCenterX(const PossibleChar &a, const PossibleChar &b) { return a.centerX < b.centerX; }
    static bool isSame(const PossibleChar &a, const PossibleChar &b) { return a.id == b.id; }
    static bool isDifferent(const PossibleChar &a, const PossibleChar &b) { return a.id != b.id; }

    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Contour contour;
    int centerX = 0;
    int centerY = 0;
    double diagonal = 0.0;
    double aspectRatio = 0.0;
};

// Appends the contours that pass the box tests, each with its position in
// the whole contour list as id.
void findPossibleChars(const std::vector<Contour> &contours, TkCore::Vector<PossibleChar> &list);

class PossiblePlate
{
public:
    PossiblePlate() = default;
    PossiblePlate(const PossiblePlate &) = default;
    PossiblePlate &operator=(const PossiblePlate &) = default;
    virtual ~PossiblePlate() = default;

    cv::RotatedRect rotatedRect{cv::Point2f(0.f, 0.f), cv::Size2f(0.f, 0.f), 0.f};
    cv::Mat plateImage;
    cv::Mat workImage;
    cv::Mat charsAreaImage;
    cv::Mat scaledImage;
    int charHeight = 0;
    TkCore::String plateNumber{""};
};

class RecognizedCharMatch
{
public:
    RecognizedCharMatch() = default;
    RecognizedCharMatch(char character, float distance) : character(character), distance(distance) {}
    virtual ~RecognizedCharMatch() = default;
    RecognizedCharMatch(const RecognizedCharMatch &) = default;
    RecognizedCharMatch &operator=(const RecognizedCharMatch &) = default;

    bool isBrace() const { return character == '{' || character == '}'; }

    char character = 0;
    float distance = 0.f;
};

class RecognizedChar
{
public:
    RecognizedChar() = default;
    RecognizedChar(int index, int x, int y, int width, int height)
        : index(index), x(x), y(y), width(width), height(height)
    {
    }
    RecognizedChar(const RecognizedChar &) = default;
    RecognizedChar &operator=(const RecognizedChar &) = default;
    virtual ~RecognizedChar() = default;

    void addMatch(char character, float distance) { matches.append(RecognizedCharMatch(character, distance)); }
    // Orders of the recogniser's sorts: by picture height, and reading order
    // (row, then segmented x).
    static bool byHeight(const RecognizedChar &a, const RecognizedChar &b) { return a.imageHeight < b.imageHeight; }
    static bool byRowThenX(const RecognizedChar &a, const RecognizedChar &b)
    {
        return a.index < b.index || (a.index == b.index && a.x < b.x);
    }
    char bestCharacter() const;
    char bestLetter() const;
    char bestDigit() const;

    int index = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int refinedX = 0;
    int refinedY = 0;
    int refinedWidth = 0;
    int refinedHeight = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    TkCore::Vector<RecognizedCharMatch> matches;
};

// Plate text from a layout ("A" letter, "0" digit, "-" nothing, braces skip
// a character, anything else the best character) and the characters read.
TkCore::String formatPlateNumber(const TkCore::String &format, const TkCore::Vector<RecognizedChar> &characters);

class SlantAngle
{
public:
    SlantAngle() = default;
    SlantAngle(const SlantAngle &) = default;
    SlantAngle &operator=(const SlantAngle &) = default;
    virtual ~SlantAngle() = default;

    static bool byScoreDesc(const SlantAngle &a, const SlantAngle &b) { return a.score > b.score; }

    int angle = 0;
    int hollowCount = 0;
    int floorCount = 0;
    int peakCount = 0;
    float score = 0.f;
};

class SlantAngleList : public TkCore::Vector<SlantAngle>
{
public:
    SlantAngleList() = default;
    SlantAngleList(const SlantAngleList &) = default;
    SlantAngleList &operator=(const SlantAngleList &) = default;
    ~SlantAngleList() override = default;

    void add(const SlantAngle &angle);

    int maxHollowCount = 0;
    int maxFloorCount = 0;
    int maxPeakCount = 0;
};

} // namespace TvPlates
