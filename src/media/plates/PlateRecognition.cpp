// Plate recognition: the character rows found again at a normalised scale,
// slant correction, cells cut from the rows' column profiles, each cell
// classified, and the plate number spelt from the layout's format.

#include "media/plates/ANPR2Module.h"
#include "media/plates/CharLines.h"
#include "media/plates/CharRecognition.h"
#include "media/plates/OpenCVImageUtils.h"
#include "media/plates/PlateFormats.h"
#include "toolkit/core/TextFunctions.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace TvPlates;

namespace
{
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Negative values are mirrored first,
// since floor(value + 0.5) alone would turn -2.5 into -2.
int recognitionRound(double value)
{
    return int(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

// Halves go away from zero here too, but the argument is a float, so a product close to a half can
// round differently than it would in double.
int recognitionRoundF(float value)
{
    return int(std::roundf(value));
}
} // namespace

namespace TvPlates
{
// Greedy choice in the order given: each line is tested against the rows already taken, so an
// earlier line can keep out a later one. Changing the order of the lines can therefore change
// which rows the plate ends up with.
PossibleCharVectorGroup selectPlateRows(const PossibleCharVectorList &lines)
{
    PossibleCharVectorGroup rows;
    for (const PossibleCharVector &line : lines) {
        if (rows.overlapsVertically(line) || !rows.hasSimilarHeight(line))
            continue;
        rows.append(line);
    }
    return rows;
}

// The smallest distance among all matches decides, not the first one, and it must lie strictly
// below the limit. A character without matches is refused, so what classifySegments returns has at
// least one match.
bool isNearEnough(const RecognizedChar &c)
{
    if (c.matches.isEmpty())
        return false;
    float nearest = c.matches.at(0).distance;
    for (const RecognizedCharMatch &m : c.matches)
        nearest = std::min(nearest, m.distance);
    return nearest < ANPR2::kMaxDistance;
}

// Works on a sorted copy of the heights, so the order of the characters is left alone and the
// caller may sort before or after. No characters give 0, and a single one gives its own height.
float recognizedMedianHeight(const TkCore::Vector<RecognizedChar> &chars)
{
    const size_t n = chars.size();
    if (n == 0)
        return 0.f;
    if (n == 1)
        return float(chars.at(0).imageHeight);
    std::vector<int> heights;
    for (const RecognizedChar &c : chars)
        heights.push_back(c.imageHeight);
    std::sort(heights.begin(), heights.end());
    return (float(heights[n / 2]) + float(heights[(n + 1) / 2 < n ? (n + 1) / 2 : n - 1])) / 2.f;
}
} // namespace TvPlates

// Cuts cells that are too wide for one character and passes the others on whole. All limits scale
// with the typical cell width of the plate. The rows must already hold the threshold and
// projection images that cutRowCells stores, because both ways of splitting read them. Pieces may
// be added out of left-to-right order, as contours come in no such order; spellPlateNumber sorts
// later.
void ANPR2ModuleContext::segmentCharRows(const PossibleCharVectorList &rows, PossibleCharRectList &cells,
                                         PossibleCharRectList &result)
{
    const int d = cells.typicalWidth();
    const int splitAbove = recognitionRound(ANPR2::kSplitWidth * double(d));
    const int minWidth = recognitionRound(ANPR2::kMinPieceWidth * double(d));
    for (const PossibleCharRect &cell : cells) {
        const int li = cell.index;
        if (li < 0 || li >= int(rows.size()))
            continue;
        const PossibleCharVector &row = rows.at(li);
        const cv::Rect c = cell.rect;
        std::vector<cv::Rect> pieces;
        if (c.width > splitAbove) {
            // The cell is clipped to the image first, since taking a cv::Mat region that reaches
            // outside it throws.
            const cv::Rect inside = c & cv::Rect(0, 0, row.thresholdImage.cols, row.thresholdImage.rows);
            std::vector<cv::Rect> tall;
            if (inside.width > 0 && inside.height > 0) {
                std::vector<Contour> contours;
                cv::Mat work = row.thresholdImage(inside).clone();
                cv::findContours(work, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
                // Only contours taller than a share of the row's height count as characters, which
                // keeps specks and fragments from deciding the split.
                const int tallAbove = recognitionRoundF(float(ANPR2::kTallContour) * float(row.rect().height));
                for (const Contour &contour : contours) {
                    const cv::Rect b = cv::boundingRect(contour);
                    // The contour box is relative to the cut-out cell, so the cell's origin is
                    // added to return to the coordinates of the row's chunk. A box at x 3 in a
                    // cell at x 50 becomes x 53.
                    if (b.height > tallAbove)
                        tall.push_back(cv::Rect(b.x + c.x, b.y + c.y, b.width, b.height));
                }
            }
            // One tall contour, or none, means the contours do not separate the characters, for
            // instance when two of them touch. The cut is then sought in the column profile
            // instead.
            if (tall.size() < 2) {
                // The projection has a single line, so the cell's columns are taken at y 0 with
                // height 1. If nothing remains after clipping, the cell yields no pieces.
                const cv::Rect profileCut =
                    cv::Rect(c.x, 0, c.width, 1) & cv::Rect(0, 0, row.projectionImage.cols, row.projectionImage.rows);
                if (profileCut.width > 0 && profileCut.height > 0)
                    OpenCVGraphProjection::splitByPeaks(c, row.projectionImage(profileCut), d, pieces);
            } else {
                pieces = tall;
            }
        } else {
            pieces.push_back(c);
        }
        // The minimum width applies to uncut cells as well, so a narrow cell is dropped here even
        // though it was never split.
        for (const cv::Rect &p : pieces)
            if (p.width >= minWidth)
                result.add(li, p);
    }
}

TkCore::Vector<RecognizedChar> ANPR2ModuleContext::buildPlateLayout(const TkCore::Vector<RecognizedChar> &chars,
                                                                    float medianHeight, TkCore::String &layout) const
{
    TkCore::Vector<RecognizedChar> kept;
    const int maxHeight = recognitionRoundF(medianHeight * ANPR2::kLayoutHeightHigh);
    const int minHeight = recognitionRoundF(medianHeight * ANPR2::kLayoutHeightLow);
    const float gapLimit = medianHeight * ANPR2::kLayoutGap;
    const int n = int(chars.size());
    int previousRight = -1;
    int previousRow = -1;
    int count = 0;
    auto markOf = [](const RecognizedChar &c) { return c.matches.at(0).isBrace() ? c.matches.at(0).character : '?'; };
    for (const RecognizedChar &c : chars) {
        // The test for missing matches also protects markOf, which reads the first match without
        // checking. A dropped character does not update the previous position, so the next gap is
        // measured from the last one kept.
        if (c.refinedHeight < minHeight || c.refinedHeight > maxHeight || c.matches.isEmpty())
            continue;
        if (count == 0) {
            layout.append(markOf(c));
        } else {
            // A change of row is tested first: x may start again at the left there, and the
            // distance to the previous right edge would then be negative and show no gap.
            if (previousRow != -1 && c.index != previousRow && c.index >= 1)
                layout.append('-');
            else if (previousRight != -1 && float(c.refinedX - previousRight) > gapLimit)
                layout.append('-');
            // A brace counts only at an end of the plate; one read between other characters is
            // marked as an ordinary character.
            layout.append(count == n - 1 ? markOf(c) : '?');
        }
        previousRight = c.refinedX + c.refinedWidth;
        previousRow = c.index;
        kept.append(c);
        ++count;
    }
    return kept;
}

// Runs the steps in a fixed order, each relying on what the one before stored in the plate or in
// its rows. Cells, segments and characters refer to a row by its index, so the rows must not be
// reordered, added to or removed once correctPlateSlant has sorted them. The report pointer is
// null when reporting is off, and every step tests it.
void ANPR2ModuleContext::recognizePlate(PossiblePlate &plate)
{
    ANPR2Report *report = reportEnabled() ? &m_report : nullptr;
    int hint = 0;
    // A failed scaling has not opened the plate in the report, so nothing needs closing here,
    // unlike the return for missing rows below.
    if (!scalePlate(plate, hint, report))
        return;
    PossibleCharVectorGroup rows = findPlateRows(plate.scaledImage, hint, report);
    if (rows.isEmpty()) {
        if (report)
            report->writePlateEnd();
        return;
    }
    correctPlateSlant(plate, rows);
    PossibleCharRectList cells = cutRowCells(plate.charsAreaImage, rows, report);
    PossibleCharRectList segments;
    segmentCharRows(rows, cells, segments);
    if (report) {
        report->writePlateChars(rows, cells, cells.typicalWidth());
        report->writePlateCharsAdjusted(rows, segments);
    }
    const TkCore::Vector<RecognizedChar> recognised = classifySegments(rows, segments, report);
    spellPlateNumber(plate, recognised, report);
}

// Only enlarges: a plate at least kPlateHeight high is used as it is, sharing its pixels with the
// plate image. The expected character height grows by the same factor, so with a scale of 2 a hint
// of 15 becomes 30. An empty image is refused before its row count is used as a divisor.
bool ANPR2ModuleContext::scalePlate(PossiblePlate &plate, int &hint, ANPR2Report *report)
{
    plate.workImage = plate.plateImage;
    hint = plate.charHeight;
    if (plate.workImage.empty())
        return false;
    const double scale = ANPR2::kPlateHeight / double(plate.workImage.rows);
    if (scale > 1.0) {
        cv::resize(plate.workImage, plate.scaledImage, cv::Size(), scale, scale, cv::INTER_LINEAR);
        hint = int(std::roundf(float(double(hint) * scale)));
    } else {
        plate.scaledImage = plate.workImage;
    }
    if (report) {
        report->writePlateStart(plate);
        report->writeRowsTableStart(plate);
        report->writePlateResize(plate.scaledImage);
    }
    return true;
}

// Narrows contours down to character rows in the coordinates of the scaled image. The result may
// be empty, and the caller must test for that before asking for the longest row.
PossibleCharVectorGroup ANPR2ModuleContext::findPlateRows(const cv::Mat &scaled, int hint, ANPR2Report *report)
{
    const int width = scaled.cols;
    const int height = scaled.rows;
    cv::Mat binary;
    binarizeForContours(scaled, binary, true, false);
    if (report)
        report->writePlatePreprocess(binary);
    std::vector<Contour> contours;
    cv::Mat work = binary.clone();
    cv::findContours(work, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
    TkCore::Vector<PossibleChar> chars;
    findPossibleChars(contours, chars);
    if (report) {
        report->writePlateContours(width, height, contours);
        report->writePlateCharsFound(width, height, chars);
    }
    chars = filterCharsByHeight(chars, hint);
    if (report)
        report->writePlateCharsRowFiltered(width, height, chars);

    PossibleCharVectorList lines;
    findCharVectors(chars, lines, 2);
    // The order matters beyond this step, since selectPlateRows takes lines in the order it
    // receives them.
    std::sort(lines.begin(), lines.end(), PossibleCharVector::hasMoreCharacters);
    if (report)
        report->writePlateVectors(width, height, lines);
    lines = resolveOverlappingVectors(lines);
    if (report)
        report->writePlateVectorsBest(width, height, lines);
    PossibleCharVectorGroup rows = selectPlateRows(lines);
    if (report) {
        report->writePlateVectorsAdjusted(width, height, rows);
        report->writeRowsTableEnd();
    }
    return rows;
}

// The slant is measured on the longest row only, but the whole plate is corrected with it. The
// rows must not be empty. The corrected image has the size of the scaled one, so the row
// rectangles found earlier still index into it. Without correction both images share their pixels.
void ANPR2ModuleContext::correctPlateSlant(PossiblePlate &plate, PossibleCharVectorGroup &rows)
{
    if (m_slantCorrection) {
        const TkCore::Rect core = rows.longest().coreRect();
        cv::Rect band;
        correctSlant(plate.scaledImage, cv::Rect(core.x, core.y, core.width, core.height), plate.charsAreaImage, band);
    } else {
        plate.charsAreaImage = plate.scaledImage;
    }
    // From here on a row's position in the group is its index from top to bottom, which later
    // becomes the order of reading.
    std::sort(rows.begin(), rows.end(), PossibleCharVector::isAbove);
}

// Cuts a chunk with side margins out of the plate for each row, stores its processed images in the
// row and returns the column runs as cells. Cell coordinates are relative to the chunk, not to the
// plate. A skipped row adds no cells but keeps its place, so the other indices stay valid.
PossibleCharRectList ANPR2ModuleContext::cutRowCells(const cv::Mat &corrected, PossibleCharVectorGroup &rows,
                                                     ANPR2Report *report)
{
    PossibleCharRectList cells;
    for (int i = 0; i < int(rows.size()); ++i) {
        PossibleCharVector &row = rows.at(i);
        const TkCore::Rect core = row.coreRect();
        // A row whose characters all miss its median band has no core to cut.
        const cv::Rect bounds(0, 0, corrected.cols, corrected.rows);
        if (core.width <= 0 || core.height <= 0 || (cv::Rect(core.x, core.y, core.width, core.height) & bounds).empty())
            continue;
        // The margins are limited by the image edges. With a core at x 5 that is 90 wide, margins
        // of 8 and an image 100 wide, left becomes 5, the chunk starts at 0 and its width is the
        // smaller of 100 and 103.
        const int left = std::min(
            std::max(recognitionRoundF(ANPR2::kChunkLeftMargin * float(core.height)), ANPR2::kChunkMinMargin), core.x);
        const int right =
            std::max(recognitionRoundF(ANPR2::kChunkRightMargin * float(core.height)), ANPR2::kChunkMinMargin);
        const cv::Rect chunkRect =
            cv::Rect(core.x - left, core.y, std::min(corrected.cols - (core.x - left), left + core.width + right),
                     core.height) &
            bounds;
        if (chunkRect.empty())
            continue;
        row.chunkImage = corrected(chunkRect);
        const ChunkImages chunk = preprocessChunk(row.chunkImage);
        row.contrastImage = chunk.contrast;
        row.blurredImage = chunk.blurred;
        row.thresholdImage = chunk.binary;
        // Reduces the chunk to one line holding the average of each column. Averages stay within 8
        // bits whatever the height, where sums would not.
        cv::reduce(row.thresholdImage, row.projectionImage, 0, cv::REDUCE_AVG, CV_8U);
        int typical = 0;
        const std::vector<cv::Rect> runs = OpenCVGraphProjection::runsAbove(
            row.projectionImage, 0, row.thresholdImage.rows,
            recognitionRoundF(ANPR2::kChunkRunLevel * float(row.thresholdImage.rows)), typical);
        cells.addAll(i, runs);
        if (report) {
            report->writeChunkStart(row.chunkImage, chunkRect, i);
            report->writeChunkContrast(row.contrastImage);
            report->writeChunkBlurred(row.blurredImage);
            report->writeChunkAdaptiveThreshold(row.thresholdImage);
            report->writeChunkProjection(row.projectionImage, row.thresholdImage.rows);
            report->writeChunkChars(row.thresholdImage, runs, typical);
            report->writeChunkEnd();
        }
    }
    return cells;
}

// Returns only the segments that gave a usable sample and a near enough match; the others appear
// at most in the report. Each row index is valid because segmentCharRows has already skipped those
// out of range.
TkCore::Vector<RecognizedChar> ANPR2ModuleContext::classifySegments(PossibleCharVectorGroup &rows,
                                                                    const PossibleCharRectList &segments,
                                                                    ANPR2Report *report)
{
    TkCore::Vector<RecognizedChar> recognised;
    cv::Mat results, responses, distances;
    for (const PossibleCharRect &segment : segments) {
        const PossibleCharVector &row = rows.at(segment.index);
        const cv::Rect &s = segment.rect;
        RecognizedChar rc(segment.index, s.x, s.y, s.width, s.height);
        if (report)
            report->writeCharStart(row.chunkImage, s);
        // Reuses the images cutRowCells stored in the row, so the chunk is not processed again for
        // each segment. The initialiser follows the order contrast, blurred, binary.
        const ChunkImages chunk{row.contrastImage, row.blurredImage, row.thresholdImage};
        const CharSample sample = recognizeCharCell(chunk, s, report);
        rc.refinedX = sample.box.x;
        rc.refinedY = sample.box.y;
        rc.refinedWidth = sample.box.width;
        rc.refinedHeight = sample.box.height;
        if (sample.ok) {
            rc.imageWidth = sample.imageWidth;
            rc.imageHeight = sample.imageHeight;
            m_classifier->findNearest(sample.sample, ANPR2::kClassifierK, results, responses, distances);
            // The neighbours' labels come back as floats holding character codes, hence the cast
            // through int to char. The loop stops at the shorter of the two result rows.
            for (int k = 0; k < int(responses.total()) && k < int(distances.total()); ++k)
                rc.addMatch(char(int(responses.at<float>(0, k))), distances.at<float>(0, k));
            if (report) {
                report->writeFinalClipping(sample.finalBox);
                report->writeFeatureVector(sample.sample);
                report->writeCharMatches(rc, ANPR2::kMaxDistance);
            }
            if (isNearEnough(rc))
                recognised.append(rc);
        }
        if (report)
            report->writeCharEnd();
    }
    return recognised;
}

void ANPR2ModuleContext::spellPlateNumber(PossiblePlate &plate, TkCore::Vector<RecognizedChar> recognised,
                                          ANPR2Report *report)
{
    const float medianHeight = recognizedMedianHeight(recognised);
    std::sort(recognised.begin(), recognised.end(), RecognizedChar::byRowThenX);
    if (report) {
        report->writeRecognizedChars(recognised);
        report->writeMedianHeight(medianHeight);
    }
    TkCore::String layout("");
    const TkCore::Vector<RecognizedChar> kept = buildPlateLayout(recognised, medianHeight, layout);
    if (report)
        report->writePattern(layout);
    const TkCore::String format = plateFormatForLayout(layout);
    if (report)
        report->writeFormatPattern(format);
    // The kept characters are passed, not all recognised ones, because only they match the marks
    // of the layout.
    plate.plateNumber = formatPlateNumber(format, kept);
    if (report) {
        report->writeRecognizedChars(kept);
        report->writePlateNumber(plate.plateNumber);
        report->writePlateEnd();
    }
}
