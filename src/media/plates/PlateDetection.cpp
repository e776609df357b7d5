// Per-area analysis: binarisation, the plate candidates cut out of the area
// and the plate numbers read from them.

#include "media/plates/ANPR2Module.h"
#include "media/plates/CharLines.h"
#include "media/plates/CharPairs.h"
#include "media/plates/OpenCVImageUtils.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

using namespace TvPlates;

namespace TvPlates
{
// Slope of the line between two character centres, in degrees. Image y grows downwards, so the
// angle is positive when the last character sits lower, and the counterclockwise rotation in
// detectPlates then lifts that end.
double levelAngle(const PossibleChar &first, const PossibleChar &last)
{
    const double distance = charDistance(first, last);
    // Written as a negation so that a NaN distance also ends here.
    if (!(distance > 0.0))
        return 0.0;
    // The clamp keeps rounding from pushing the ratio past 1, where asin returns NaN. A drop of 10
    // over a distance of 100 gives a sine of 0.1.
    const double sine = std::clamp(double(last.centerY - first.centerY) / distance, -1.0, 1.0);
    return std::asin(sine) * kDegreesPerRadian;
}

bool cutLevelledPlate(const cv::Mat &rotated, const cv::Size &size, const cv::Point2f &centre, cv::Mat &out)
{
    // getRectSubPix needs a positive size, and the scaled width or height can truncate to 0.
    if (size.width < 1 || size.height < 1 || rotated.empty())
        return false;
    cv::getRectSubPix(rotated, size, centre, out, -1);
    return !out.empty();
}
} // namespace TvPlates

int ANPR2ModuleContext::analyzeArea(const cv::Mat &image, const TkCore::Rect &area,
                                    IVideoAnalyserModuleComputeParams *params)
{
    ++m_analysedAreaCount;
    ANPR2Report *report = reportEnabled() ? &m_report : nullptr;
    // Clipping keeps the sub-matrix below within the image, which OpenCV would otherwise reject.
    // An area wholly outside gives an empty rectangle and ends the analysis, though it has already
    // been counted.
    const cv::Rect bounds = cv::Rect(area.x, area.y, area.width, area.height) & cv::Rect(0, 0, image.cols, image.rows);
    if (bounds.width <= 0 || bounds.height <= 0)
        return 0;
    const cv::Mat roi = image(bounds);

    const cv::Mat enhanced = OpenCVImageUtils::maximizeContrast(roi, OpenCVImageUtils::kContrastKernel);
    if (report) {
        report->writeAreaMaxContrast(enhanced);
        report->writeAnalyzeTime();
    }
    cv::Mat smooth;
    cv::GaussianBlur(enhanced, smooth, cv::Size(ANPR2::kGaussianKernel, ANPR2::kGaussianKernel), 0);
    if (report) {
        report->writeAreaGaussianBlur(smooth);
        report->writeAnalyzeTime();
    }
    cv::Mat binary;
    // Inverted so that dark ink becomes 255, since findContours traces non-zero pixels.
    cv::adaptiveThreshold(smooth, binary, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV, ANPR2::kAreaBlock,
                          ANPR2::kAreaOffset);
    if (report) {
        report->writeAreaThreshold(binary);
        report->writeAnalyzeTime();
    }

    TkCore::Vector<PossiblePlate> plates;
    detectPlates(roi, binary, plates);
    if (report)
        report->writeAnalyzeTime();
    // Works on the stored plates by reference, so that the loop below finds the number each
    // reading leaves in plateNumber.
    for (PossiblePlate &plate : plates)
        recognizePlate(plate);
    if (report)
        report->writeAnalyzeTime();
    for (const PossiblePlate &plate : plates) {
        const int length = plate.plateNumber.length();
        // Filters params and report alike, so a number that is empty or of a length outside the
        // limits reaches neither.
        if (plate.plateNumber.isEmpty() || length < ANPR2::kPlateMinLength || length > ANPR2::kPlateMaxLength)
            continue;
        const cv::Rect b = plate.rotatedRect.boundingRect();
        if (params)
            params->plates.append(TkCore::LicensePlate(
                m_size, area, TkCore::Rect(area.x + b.x, area.y + b.y, b.width, b.height), plate.plateNumber));
        if (report)
            report->writeFinalPlate(plate);
    }
    if (report)
        report->writeAnalyzeTime();
    return 0;
}

void ANPR2ModuleContext::detectPlates(const cv::Mat &grey, const cv::Mat &binary, TkCore::Vector<PossiblePlate> &plates)
{
    ANPR2Report *report = reportEnabled() ? &m_report : nullptr;
    std::vector<Contour> contours;
    // Some OpenCV versions write into the image given to findContours, so the copy keeps the
    // caller's binary intact.
    cv::Mat work = binary.clone();
    cv::findContours(work, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
    if (report) {
        report->writeAreaContours(m_area, contours);
        report->writeAnalyzeTime();
    }
    TkCore::Vector<PossibleChar> chars;
    findPossibleChars(contours, chars);
    if (report) {
        report->writePossibleChars(m_area, chars);
        report->writeAnalyzeTime();
    }
    TkCore::Vector<PossibleCharVectorGroup> groups;
    groupCharVectors(chars, groups);
    if (report) {
        report->writeVectorGroups(m_area, groups);
        report->writeAnalyzeTime();
        report->writeGroupTableStart();
    }

    for (int g = 0; g < int(groups.size()); ++g) {
        const PossibleCharVectorGroup &group = groups.at(g);
        // The ends of the longest line are read by index below, which needs at least one
        // character.
        if (group.isEmpty())
            continue;
        const TkCore::Rect box = group.boundingRect();
        PossibleCharVector line = group.longest();
        PossiblePlate plate;
        plate.charHeight = int(std::roundf(line.medianHeight()));
        // Must come before first and last are taken: the angle, centre and width all rest on these
        // being the leftmost and rightmost characters by centre.
        std::sort(line.begin(), line.end(), PossibleChar::lessCenterX);
        const PossibleChar &first = line.at(0);
        const PossibleChar &last = line.at(int(line.size()) - 1);
        // Two characters sharing one centre leave the angle undefined: no rotation.
        const double angle = levelAngle(first, last);
        const cv::Point2f centre(float(first.centerX + last.centerX) * 0.5f,
                                 float(first.centerY + last.centerY) * 0.5f);
        // The width runs from the left edge of the first character to the right edge of the last:
        // 20 to 180 + 15 gives 175 before scaling. The height comes from the box of the whole
        // group, so its other lines count too.
        const int width = int(double(last.x + last.width - first.x) * ANPR2::kCropScale);
        const int height = int(double(box.height) * ANPR2::kCropScale);
        if (report)
            report->writeGroupOriginal(grey);
        cv::Mat rotated;
        // Turning about the centre leaves that point in place, so the same centre serves for the
        // crop. The output keeps the area's size, and corners turned in from outside are black.
        cv::warpAffine(grey, rotated, cv::getRotationMatrix2D(centre, angle, 1.0), grey.size(), cv::INTER_LINEAR,
                       cv::BORDER_CONSTANT, cv::Scalar(0));
        if (report)
            report->writeGroupRotated(rotated, g, angle);
        // A crop below one pixel cannot be cut.
        if (!cutLevelledPlate(rotated, cv::Size(width, height), centre, plate.plateImage))
            continue;
        // Describes the crop in the coordinates of the unrotated area; analyzeArea takes its
        // bounding box for the reported position.
        plate.rotatedRect = cv::RotatedRect(centre, cv::Size2f(float(width), float(height)), float(angle));
        if (!plate.plateImage.empty())
            plates.append(plate);
    }
    if (report)
        report->writeGroupTableEnd();
}

void ANPR2ModuleContext::groupCharVectors(TkCore::Vector<PossibleChar> &chars,
                                          TkCore::Vector<PossibleCharVectorGroup> &groups)
{
    ANPR2Report *report = reportEnabled() ? &m_report : nullptr;
    PossibleCharVectorList lines;
    findCharVectors(chars, lines, 2);
    // Sorted before overlaps are resolved, so that resolveOverlappingVectors receives the lines in
    // hasMoreCharacters order.
    std::sort(lines.begin(), lines.end(), PossibleCharVector::hasMoreCharacters);
    if (report) {
        report->writeAreaVectors(m_area, lines);
        report->writeAnalyzeTime();
    }
    lines = resolveOverlappingVectors(lines);
    if (report) {
        report->writeBestVectors(m_area, lines);
        report->writeAnalyzeTime();
    }
    while (!lines.isEmpty()) {
        PossibleCharVectorGroup group;
        // A copy, because the list entry it comes from is removed before the pass ends.
        const PossibleCharVector seed = lines.at(0);
        collectVectorGroup(seed, lines, group);
        // Taking the seed out on every pass is what ends the loop. A group that then proves too
        // small is dropped, and its seed is not tried again.
        lines.remove(0);
        if (group.characterCount() >= ANPR2::kGroupMinChars)
            groups.append(group);
    }
}
