// Slant correction of a plate image: the best of forty trial shears of one
// character band, scored by how cleanly its column projection separates into
// strokes and gaps, applied to the whole plate.

#include "media/plates/ANPR2Module.h"
#include "media/plates/CharPairs.h"
#include "media/plates/OpenCVImageUtils.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

using namespace TvPlates;

namespace TvPlates
{

// Counts empty columns, gaps and high peaks in an 8-bit column projection. The first column adds
// one to hollowCount whether it is empty or inked, and each later gap adds one where it starts.
// The values 0, 0, 90, 0, 90 give a floorCount of 3 and a hollowCount of 2.
void countSlantShape(const cv::Mat &projection, SlantAngle &angle)
{
    const int n = int(projection.total());
    // A projection with padding between its lines is copied, because the loop walks all values
    // through one pointer.
    const cv::Mat row = projection.isContinuous() ? projection : projection.clone();
    const uint8_t *values = row.ptr<uint8_t>(0);
    bool inGap = false;
    for (int i = 0; i < n; ++i) {
        const int v = values[i];
        if (v == 0) {
            ++angle.floorCount;
            if (!inGap) {
                ++angle.hollowCount;
                inGap = true;
            }
        } else {
            if (i == 0)
                ++angle.hollowCount;
            if (v > ANPR2::kSlantPeakLevel)
                ++angle.peakCount;
            inGap = false;
        }
    }
}

// Each count is divided by the largest in the list, so a hollowCount of 6 against a maximum of 8
// earns 0.75 of its weight. All trials must therefore be in the list before scoring. A maximum of
// zero leaves its term out instead of dividing by it.
void scoreSlantAngles(SlantAngleList &angles)
{
    for (SlantAngle &a : angles) {
        float score = 0.f;
        if (angles.maxHollowCount != 0)
            score += ANPR2::kSlantHollowWeight * float(a.hollowCount) / float(angles.maxHollowCount);
        if (angles.maxFloorCount != 0)
            score += ANPR2::kSlantFloorWeight * float(a.floorCount) / float(angles.maxFloorCount);
        if (angles.maxPeakCount != 0)
            score += ANPR2::kSlantPeakWeight * float(a.peakCount) / float(angles.maxPeakCount);
        a.score = score;
    }
}

cv::Mat slantShearMatrix(int angle, int h)
{
    const float s = float(angle) * ANPR2::kSlantRadiansPerDegree;
    cv::Mat m = (cv::Mat_<float>(2, 3) << 1.f, s, -0.5f * float(h) * s, 0.f, 1.f, 0.f);
    return m;
}

} // namespace TvPlates

// The band is given relative to the clipped area, not to the image. For an empty area the result
// shares its pixels with the input; otherwise it is a new image of the same size.
void ANPR2ModuleContext::correctSlant(const cv::Mat &image, const cv::Rect &area, cv::Mat &result, cv::Rect &band)
{
    ANPR2Report *report = reportEnabled() ? &m_report : nullptr;
    if (report)
        report->writeSlantStart(image);
    const cv::Rect inside = area & cv::Rect(0, 0, image.cols, image.rows);
    // An empty area has no characters to measure: the image stays as it is.
    if (inside.width <= 0 || inside.height <= 0) {
        band = cv::Rect(0, 0, 0, 0);
        result = image;
        if (report)
            report->writeSlantResult(image, image, 0);
        return;
    }
    const cv::Mat areaImage = image(inside);
    if (report)
        report->writeSlantArea(areaImage);
    cv::Mat binary;
    binarizeForContours(areaImage, binary, true, false);
    if (report)
        report->writeSlantThreshold(binary);
    std::vector<Contour> contours;
    cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
    if (report)
        report->writeSlantContours(inside.width, inside.height, contours);
    TkCore::Vector<PossibleChar> found;
    findPossibleChars(contours, found);
    TkCore::Vector<PossibleChar> chars = removeInnerChars(found);
    if (report)
        report->writeSlantChars(inside.width, inside.height, chars);
    std::sort(chars.begin(), chars.end(), PossibleChar::lessCenterX);
    // With enough characters, the band covers the height of the second one from the left across
    // the full width of the area. Otherwise the whole area is measured.
    if (int(chars.size()) >= ANPR2::kSlantBandChars)
        band = cv::Rect(0, chars.at(1).y, inside.width, chars.at(1).height);
    else
        band = cv::Rect(0, 0, inside.width, inside.height);
    const cv::Mat bandImage = areaImage(band);
    if (report)
        report->writeSlantCharsArea(bandImage);

    float score = 0.f;
    int angle = 0;
    findSlantAngle(bandImage, inside.height, ANPR2::kSlantRange, score, angle);

    cv::Mat corrected;
    // The slope depends on the angle alone, so an angle measured on the band fits the whole plate;
    // the height passed in only shifts the result sideways.
    cv::warpAffine(image, corrected, slantShearMatrix(angle, inside.height), image.size(),
                   cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(0));
    if (report)
        report->writeSlantResult(image, corrected, angle);
    result = corrected;
}

// Tries whole degrees from -range up to range - 1, so a range of 20 makes 40 trials. A range of
// zero or less makes none and gives angle 0 with score 0.
void ANPR2ModuleContext::findSlantAngle(const cv::Mat &band, int h, int range, float &score, int &angle)
{
    ANPR2Report *report = reportEnabled() ? &m_report : nullptr;
    SlantAngleList angles;
    for (int a = -range; a < range; ++a) {
        SlantAngle trial;
        trial.angle = a;
        cv::Mat warped;
        // Corners uncovered by the shear are filled with white, which the inverted threshold below
        // turns into background rather than ink.
        cv::warpAffine(band, warped, slantShearMatrix(a, h), band.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                       cv::BORDER_CONSTANT, cv::Scalar(255));
        if (report)
            report->writeSlantRotated(warped, a);
        cv::Mat ink;
        cv::threshold(warped, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
        if (report)
            report->writeSlantRotatedThreshold(ink, a);
        cv::Mat projection;
        cv::reduce(ink, projection, 0, cv::REDUCE_AVG, CV_8U);
        if (report) {
            report->writeSlantRotatedProjection(projection, a, warped.rows);
            report->writeProjectionSums(projection);
        }
        countSlantShape(projection, trial);
        if (report)
            report->writeSlantAngleShape(trial);
        angles.add(trial);
    }
    scoreSlantAngles(angles);
    std::sort(angles.begin(), angles.end(), SlantAngle::byScoreDesc);
    if (report)
        report->writeSlantScores(angles);
    if (angles.isEmpty()) {
        score = 0.f;
        angle = 0;
        return;
    }
    score = angles.at(0).score;
    angle = angles.at(0).angle;
}
