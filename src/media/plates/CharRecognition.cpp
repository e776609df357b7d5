/*
 * Cuts single characters out of a plate chunk and turns them into classifier samples.
 * preprocessChunk makes the blurred grey and binary images once, and recognizeCharCell then works
 * on one cell of them, calling refineCharBox first on the binary cut and then on a fresh threshold
 * of the grey cut. A step that fails ends the cell with ok still false, while the boxes found so
 * far stay in the result. The height filter stands apart and works on candidate lists only.
 */
#include "media/plates/CharRecognition.h"

#include "media/plates/ANPR2Report.h"
#include "media/plates/GraphProjection.h"
#include "media/plates/OpenCVImageUtils.h"
#include "toolkit/core/TextFunctions.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace TvPlates
{

namespace
{
int roundHalfAway(float value)
{
    return int(TkCore::nearestHalfAway(value));
}

float medianOf(std::vector<int> values)
{
    if (values.empty())
        return 0.f;
    // The two middle indexes coincide for an odd count; for four values they are 1 and 2.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return (float(values[(n - 1) / 2]) + float(values[n / 2])) / 2.f;
}

cv::Rect clipped(const cv::Rect &r, const cv::Mat &m)
{
    return r & cv::Rect(0, 0, m.cols, m.rows);
}
} // namespace

// The hint only selects the candidates that feed the medians; the second pass then judges the
// whole input. With hint 20 the first band is 16 to 24; if the median height there is 24, the
// final band is 21 to 27, so a height of 26 passes although it lay outside the hint.
TkCore::Vector<PossibleChar> filterCharsByHeight(const TkCore::Vector<PossibleChar> &chars, int hint)
{
    const int lo = roundHalfAway(kHeightHintLow * float(hint));
    const int hi = roundHalfAway(kHeightHintHigh * float(hint));
    std::vector<int> widths, heights;
    for (unsigned i = 0; i < chars.size(); ++i) {
        const PossibleChar &c = chars[int(i)];
        if (c.height >= lo && c.height <= hi) {
            widths.push_back(c.width);
            heights.push_back(c.height);
        }
    }
    TkCore::Vector<PossibleChar> result;
    if (heights.empty())
        return result;
    const int minWidth = roundHalfAway(kMinWidthOfMedian * medianOf(widths));
    const float m = medianOf(heights);
    const int minHeight = roundHalfAway(kMinHeightOfMedian * m);
    const int maxHeight = roundHalfAway(kMaxHeightOfMedian * m);
    for (unsigned i = 0; i < chars.size(); ++i) {
        const PossibleChar &c = chars[int(i)];
        if (c.width > minWidth && c.height >= minHeight && c.height <= maxHeight)
            result.append(c);
    }
    return result;
}

bool isCharShape(const cv::Rect &r)
{
    if (r.height <= 0)
        return false;
    const float ratio = float(r.width) / float(r.height);
    // The product is widened before multiplying so that it cannot overflow int. A 4 x 20 box fails
    // because its area is exactly 80, while 20 x 16 passes at ratio 1.25.
    return int64_t(r.width) * r.height > kMinCharArea && r.width > kMinCharWidth && r.height > kMinCharHeight &&
           ratio > kMinCharRatio && ratio <= kMaxCharRatio;
}

bool refineCharBox(const cv::Mat &image, bool eraseSideBands, cv::Rect &box, ANPR2Report *report)
{
    if (image.empty()) {
        box.height = 0;
        return false;
    }
    cv::Mat rows;
    // One mean per row. In a 20-pixel row of a 0/255 image, two lit pixels average about 26 and do
    // not exceed the level; three average 38 and do.
    cv::reduce(image, rows, 1, cv::REDUCE_AVG, CV_8U);
    const cv::Rect r = OpenCVGraphProjection::longestRunAbove(rows, 0, image.cols, kProfileRatio);
    box.y += r.y;
    box.height = r.height;
    if (report) {
        if (eraseSideBands) {
            report->writeCharVerticalProjection(rows, image.cols);
            report->writeCharBestHeight(image, r);
        } else {
            report->writeCharVerticalProjection2(rows, image.cols);
            report->writeCharBestHeight2(image, r);
        }
    }
    // r still has the full image width, so a cell 40 wide with a run of 30 rows fails here at
    // ratio 1.33, before its columns are examined.
    if (!isCharShape(r))
        return false;
    const cv::Mat sub = image(r);
    cv::Mat work;
    if (eraseSideBands) {
        // sub shares its pixels with image; without the clone the erasure would alter the chunk's
        // binary image.
        work = sub.clone();
        // For 30 rows and 20 columns this clears rows 9 to 20 in columns 0 to 5 and 14 to 19. The
        // right rectangle is deliberately too wide, so it must be clipped.
        const int top = roundHalfAway(kBandTop * float(sub.rows));
        const int height = roundHalfAway(kBandHeight * float(sub.rows));
        const int side = roundHalfAway(kBandSide * float(sub.cols));
        const int right = roundHalfAway((1.f - kBandSide) * float(sub.cols));
        work(clipped(cv::Rect(0, top, side, height), work)).setTo(0);
        work(clipped(cv::Rect(right, top, sub.cols, height), work)).setTo(0);
        if (report)
            report->writeCharHyphenless(work);
    } else {
        work = sub;
    }
    cv::Mat columns;
    cv::reduce(work, columns, 0, cv::REDUCE_AVG, CV_8U);
    const cv::Rect e = OpenCVGraphProjection::horizontalExtent(columns, 0, sub.rows, kProfileRatio);
    box.x += e.x;
    box.width = e.width;
    if (report) {
        if (eraseSideBands) {
            report->writeCharHorizontalProjection(columns, sub.rows);
            report->writeCharBestRect(sub, e);
        } else {
            report->writeCharHorizontalProjection2(columns, sub.rows);
            report->writeCharBestRect2(sub, e);
        }
    }
    return isCharShape(e);
}

ChunkImages preprocessChunk(const cv::Mat &chunk)
{
    ChunkImages out;
    if (chunk.empty())
        return out;
    out.contrast = OpenCVImageUtils::maximizeContrast(chunk, kChunkContrastKernel);
    cv::GaussianBlur(out.contrast, out.blurred, cv::Size(kChunkBlurKernel, kChunkBlurKernel), 0);
    // Inverted so that strokes darker than their surroundings become 255, which the profiles count
    // as lit: with a local mean of 120, values up to 113 are set.
    cv::adaptiveThreshold(out.blurred, out.binary, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                          kChunkBlock, kChunkOffset);
    return out;
}

CharSample recognizeCharCell(const ChunkImages &chunk, const cv::Rect &cell, ANPR2Report *report)
{
    CharSample out;
    const cv::Rect s = clipped(cell, chunk.binary);
    out.box = s;
    // The report's row is closed on this and every later exit, so a new return needs
    // writeCharTableEnd too.
    if (s.width <= 0 || s.height <= 0 || chunk.blurred.size() != chunk.binary.size()) {
        if (report)
            report->writeCharTableEnd();
        return out;
    }
    const cv::Mat grey = chunk.blurred(s);
    const cv::Mat bin = chunk.binary(s);
    if (report)
        report->writeCharThreshold(bin);
    if (!refineCharBox(bin, true, out.box, report)) {
        if (report)
            report->writeCharTableEnd();
        return out;
    }
    // out.box is in chunk coordinates, but grey begins at s.
    const cv::Rect rel(out.box.x - s.x, out.box.y - s.y, out.box.width, out.box.height);
    const cv::Mat grey2 = grey(rel);
    // The block size must be odd. Ten columns give 21, raised to 25; sixteen give 33.
    const int block = 2 * grey2.cols + 1 >= kChunkBlock ? 2 * grey2.cols + 1 : kChunkBlock;
    cv::Mat bin2;
    cv::adaptiveThreshold(grey2, bin2, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV, block, 0);
    if (report) {
        report->writeCharBestRectInner(grey2, rel);
        report->writeCharThreshold2(bin2);
    }
    cv::Rect b(0, 0, 0, 0);
    const bool ok2 = refineCharBox(bin2, false, b, report);
    out.finalBox = b;
    if (!ok2) {
        if (report)
            report->writeCharTableEnd();
        return out;
    }
    const cv::Mat final = bin2(b);
    out.imageWidth = final.cols;
    out.imageHeight = final.rows;
    cv::resize(final, out.scaled, cv::Size(kSampleWidth, kSampleHeight), 0, 0, cv::INTER_LINEAR);
    out.scaled.convertTo(out.sample, CV_32F, 1.0, 0.0);
    // Reshaping to a single row needs continuous data, which the freshly allocated convertTo
    // result has.
    out.sample = out.sample.reshape(1, 1);
    out.ok = true;
    if (report) {
        report->writeCharScaled(out.scaled);
        report->writeCharTableEnd();
    }
    return out;
}

} // namespace TvPlates
