/*
 * Filters, thresholds, histogram measures and mask operations on OpenCV matrices, with no state
 * kept between calls. The grey level functions fill a 256-entry table that applyTable runs over
 * the image. The two full entropy threshold functions gather probabilities in their own way and
 * share kapurThreshold for the choice, while maxEntropyThresholdAny first brings other layouts to
 * 8 bits. binarizeForContours builds its adaptive path on maximizeContrast. Binary results hold 0
 * or 255.
 */
#include "media/plates/OpenCVImageUtils.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace OpenCVImageUtils
{

namespace
{

void applyTable(const cv::Mat &image, cv::Mat &out, const uint8_t (&table)[256])
{
    // The header borrows the caller's table without copying it, and the const_cast is there
    // because the constructor takes a plain pointer; cv::LUT just reads it.
    const cv::Mat lut(1, 256, CV_8UC1, const_cast<uint8_t *>(table));
    cv::LUT(image, lut, out);
}

uint8_t clampLevel(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

// Kapur's criterion over probabilities p and their running sums P; ties keep
// the smallest threshold.
int kapurThreshold(const double (&p)[256], const double (&cumulative)[256])
{
    int best = 0;
    double bestTotal = 0.0;
    bool first = true;
    for (int t = 0; t < 256; ++t) {
        const double low = cumulative[t];
        const double high = 1.0 - low;
        double hb = 0.0, hw = 0.0;
        // A side without any weight adds 0 instead of dividing by zero. The same test drops a high
        // that rounding has pushed slightly below zero at the top levels.
        if (low > 0.0)
            for (int i = 0; i <= t; ++i)
                if (p[i] > 0.0)
                    hb -= (p[i] / low) * std::log(p[i] / low);
        if (high > 0.0)
            for (int i = t + 1; i < 256; ++i)
                if (p[i] > 0.0)
                    hw -= (p[i] / high) * std::log(p[i] / high);
        const double total = hb + hw;
        if (first || total > bestTotal) {
            best = t;
            bestTotal = total;
            first = false;
        }
    }
    return best;
}

cv::Mat patternCentre()
{
    return (cv::Mat_<uint8_t>(3, 3) << 0, 0, 0, 0, 1, 0, 0, 0, 0);
}
cv::Mat patternRing()
{
    return (cv::Mat_<uint8_t>(3, 3) << 1, 1, 1, 1, 0, 1, 1, 1, 1);
}

// The default border value makes erosion ignore positions outside the image, so a border pixel is
// judged by its existing neighbours alone.
cv::Mat erodeWith(const cv::Mat &image, const cv::Mat &kernel)
{
    cv::Mat out;
    cv::morphologyEx(image, out, cv::MORPH_ERODE, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::morphologyDefaultBorderValue());
    return out;
}

} // namespace

TkImage::PicturePixmapGrey *toPicture(const cv::Mat &m)
{
    auto *picture = new TkImage::PicturePixmapGrey(m.cols, m.rows);
    if (m.empty())
        return picture;
    // The header lies over the picture's own memory and row stride. The writes below match its
    // size and type, so OpenCV does not reallocate and the pixels land in the picture; a mismatch
    // would leave the picture unfilled.
    cv::Mat header(picture->height(), picture->width(), CV_8UC1, picture->data(), size_t(picture->stride(0)));
    if (m.type() == CV_32FC1) {
        m.convertTo(header, CV_8U, 255.0, 0.0);
    } else if (m.type() == CV_8UC1) {
        m.copyTo(header);
    } else {
        // Not produced by the reader; still give a grey picture.
        cv::Mat single = m;
        // Reducing to 8 bits before the grey conversion lets depths that cvtColor refuses, such as
        // double, pass as well. Multi-channel float input also comes here and is not scaled by
        // 255.
        if (m.channels() == 3 || m.channels() == 4) {
            cv::Mat eight;
            m.convertTo(eight, CV_8U);
            cv::cvtColor(eight, single, m.channels() == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
        } else if (m.channels() != 1) {
            cv::extractChannel(m, single, 0);
        }
        single.convertTo(header, CV_8U);
    }
    return picture;
}

cv::Mat toMat(TkImage::PicturePixmap &picture)
{
    return cv::Mat(picture.height(), picture.width(), CV_8UC1, picture.data(), size_t(picture.stride(0)));
}

// Adds what is brighter than its k x k surroundings and takes away what is darker. With grey 200,
// opening 180 and closing 210 the result is 200 + 20 - 10 = 210. Both steps saturate, so a sum
// above 255 is cut before the subtraction.
cv::Mat maximizeContrast(const cv::Mat &grey, int k)
{
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(k, k));
    cv::Mat topHat, blackHat;
    cv::morphologyEx(grey, topHat, cv::MORPH_TOPHAT, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::morphologyDefaultBorderValue());
    cv::morphologyEx(grey, blackHat, cv::MORPH_BLACKHAT, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::morphologyDefaultBorderValue());
    cv::Mat sum;
    cv::add(grey, topHat, sum);
    cv::Mat result;
    cv::subtract(sum, blackHat, result);
    return result;
}

void houghSkewAngle(const cv::Mat &binary, cv::Mat &drawing, float &angle)
{
    std::vector<cv::Vec4i> lines;
    cv::HoughLinesP(binary, lines, 1, CV_PI / 180, 1, 20, 4);
    // The drawing is created before the empty check, so without lines the caller still gets a
    // white image of the input's size.
    drawing = cv::Mat(binary.size(), CV_8UC1, cv::Scalar(255));
    double sum = 0.0;
    for (const cv::Vec4i &l : lines) {
        double a = std::atan2(double(l[3] - l[1]), double(l[2] - l[0]));
        cv::line(drawing, cv::Point(l[0], l[1]), cv::Point(l[2], l[3]), cv::Scalar(0), 1, cv::LINE_AA);
        // A line pointing straight up, about -1.57 radians, counts as level but stays in the
        // divisor: angles 0.1 and -1.5708 average to 0.05, which is 2.86 degrees.
        if (std::round(a * 100.0) / 100.0 == -1.57)
            a = 0.0;
        sum += a;
    }
    if (lines.empty()) {
        angle = 0.f;
        return;
    }
    const double degrees = (sum / double(lines.size())) * 180.0 / double(3.1415927f);
    angle = float(std::round(degrees * 100.0) / 100.0);
}

void gradientMagnitude(const cv::Mat &grey, cv::Mat &out)
{
    cv::Mat gx, gy;
    cv::Sobel(grey, gx, CV_8U, 1, 0, 3, 1, 0, cv::BORDER_DEFAULT);
    cv::Sobel(grey, gy, CV_8U, 0, 1, 3, 1, 0, cv::BORDER_DEFAULT);
    cv::convertScaleAbs(gx, gx, 1, 0);
    cv::convertScaleAbs(gy, gy, 1, 0);
    // The mean of both responses stands in for the root of squares: 100 and 60 give 80.
    cv::addWeighted(gx, 0.5, gy, 0.5, 0, out);
}

void stretchContrastBand(const cv::Mat &image, cv::Mat &out, int offset)
{
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = v < kBandLow ? 0 : v > kBandHigh ? 255 : clampLevel(v + offset);
    applyTable(image, out, table);
}

void shiftBrightness(const cv::Mat &image, cv::Mat &out, int offset)
{
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = clampLevel(v + offset);
    applyTable(image, out, table);
}

void posterize(const cv::Mat &image, cv::Mat &out, int levels)
{
    // One level would make the step infinite.
    if (levels < 2) {
        image.copyTo(out);
        return;
    }
    // With 4 levels the step is 85.33: level 100 rounds to one step and becomes 85, level 250
    // rounds to three steps, or 256. That top value must be capped, because the cast to 8 bits
    // would wrap it to 0.
    const float step = 256.f / float(levels - 1);
    uint8_t table[256];
    for (int v = 0; v < 256; ++v) {
        const float product = std::round(float(v) / step) * step;
        table[v] = product >= 255.f ? 255 : uint8_t(int(product));
    }
    applyTable(image, out, table);
}

void correctBrightness(const cv::Mat &image, cv::Mat &out)
{
    // Dilation spreads bright areas over thin dark strokes, so the mean follows the background
    // more than the ink. A mean of 90 gives offset 37; above 127 the offset is 0 and just the band
    // cut remains.
    cv::Mat dilated;
    cv::morphologyEx(image, dilated, cv::MORPH_DILATE, cv::Mat::ones(8, 8, CV_8UC1), cv::Point(-1, -1), 1,
                     cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
    const int m = int(cv::mean(dilated)[0]);
    stretchContrastBand(image, out, m <= 127 ? 127 - m : 0);
}

// The size of out sets the number of blocks, so it must be allocated beforehand, and binary must
// cover out.cols * cell by out.rows * cell pixels or the sub-rectangle is rejected.
void reduceBlocks(const cv::Mat &binary, cv::Mat &out, int cell)
{
    for (int i = 0; i < out.rows; ++i)
        for (int j = 0; j < out.cols; ++j)
            out.at<uint8_t>(i, j) =
                cv::countNonZero(binary(cv::Rect(j * cell, i * cell, cell, cell))) >= kBlockMinSet ? 255 : 0;
}

void blockMask(const cv::Mat &grey, cv::Mat &out, bool inverse)
{
    cv::Mat binary, resized;
    cv::threshold(grey, binary, kBlockMaskThreshold, 255, inverse ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY);
    // Nearest neighbour keeps the values at 0 and 255; blended greys would count as set in
    // countNonZero. The 640 x 480 result gives one 4 x 4 cell per mask element.
    cv::resize(binary, resized, cv::Size(kBlockMaskCols * 4, kBlockMaskRows * 4), 0, 0, cv::INTER_NEAREST);
    out = cv::Mat(kBlockMaskRows, kBlockMaskCols, CV_8UC1);
    reduceBlocks(resized, out, 4);
}

cv::Mat histogram(const cv::Mat &image, int bins)
{
    cv::Mat hist;
    const int channels[] = {0};
    const int sizes[] = {bins};
    // The upper bound is exclusive, so 256 is needed to count level 255. With 64 bins, levels 252
    // to 255 share the last one.
    const float range[] = {0.f, 256.f};
    const float *ranges[] = {range};
    cv::calcHist(&image, 1, channels, cv::Mat(), hist, 1, sizes, ranges, true, false);
    return hist;
}

float histogramEntropy(const cv::Mat &hist, const cv::Size &imageSize, int bins)
{
    const float n = float(imageSize.width) * float(imageSize.height);
    float entropy = 0.f;
    for (int i = 0; i < bins && i < int(hist.total()); ++i) {
        const float c = hist.at<float>(i);
        // Empty bins are skipped because n / 0 would turn the sum into NaN. Four bins holding a
        // quarter of the pixels each give ln 4, about 1.386.
        if (c > 0.f)
            entropy += (c / n) * std::log(n / c);
    }
    return entropy;
}

int maxEntropyThreshold(const cv::Mat &grey, cv::Mat &out)
{
    const cv::Mat hist = histogram(grey, 256);
    const double total = double(grey.rows) * double(grey.cols);
    double p[256], cumulative[256];
    double running = 0.0;
    for (int i = 0; i < 256; ++i) {
        p[i] = double(hist.at<float>(i)) / total;
        running += p[i];
        cumulative[i] = running;
    }
    const int t = kapurThreshold(p, cumulative);
    cv::compare(grey, double(t), out, cv::CMP_GT);
    return t;
}

int maxEntropyThreshold8U(const cv::Mat &grey, cv::Mat &out)
{
    double counts[256] = {};
    for (int r = 0; r < grey.rows; ++r) {
        // Reads cols bytes per row, so the input must be 8-bit with one channel.
        const uint8_t *row = grey.ptr<uint8_t>(r);
        for (int c = 0; c < grey.cols; ++c)
            counts[row[c]] += 1.0;
    }
    const double total = double(grey.rows) * double(grey.cols);
    double p[256], cumulative[256];
    double running = 0.0;
    for (int i = 0; i < 256; ++i) {
        p[i] = counts[i] / total;
        // The running sum takes probabilities rounded to single precision while p keeps double, so
        // near a tie the threshold can differ from that of maxEntropyThreshold.
        running += double(float(p[i]));
        cumulative[i] = running;
    }
    const int t = kapurThreshold(p, cumulative);
    cv::compare(grey, double(t), out, cv::CMP_GT);
    return t;
}

uint8_t maxEntropyThresholdAny(const cv::Mat &image, cv::Mat &out)
{
    // An 8-bit image with several channels is viewed with its channels as extra columns, without
    // copying. Every sample then counts, and out becomes as many times wider as there are
    // channels.
    cv::Mat view;
    if (image.depth() == CV_8U && image.channels() == 1)
        view = image;
    else if (image.depth() == CV_8U)
        view = image.reshape(1, image.rows);
    else
        image.convertTo(view, CV_8U, 1.0, 0.0);
    return uint8_t(maxEntropyThreshold8U(view, out));
}

void cleanIsolatedPixels(const cv::Mat &binary, cv::Mat &out)
{
    cv::Mat inv;
    cv::bitwise_not(binary, inv);
    const cv::Mat centre = patternCentre();
    const cv::Mat ring = patternRing();
    cv::Mat isolatedSet, kept, isolatedHoles, notIsolated;
    // A pixel is isolated when it is set and its neighbours are all clear; one set diagonal
    // neighbour is enough to keep it. Eroding with the centre kernel returns the image itself, the
    // ring kernel tests the neighbours.
    cv::bitwise_and(erodeWith(binary, centre), erodeWith(inv, ring), isolatedSet);
    cv::bitwise_not(isolatedSet, notIsolated);
    cv::bitwise_and(binary, notIsolated, kept);
    // Holes are looked up in the original image, not in kept, so pixels removed above cannot
    // influence which holes are filled.
    cv::bitwise_and(erodeWith(inv, centre), erodeWith(binary, ring), isolatedHoles);
    cv::bitwise_or(kept, isolatedHoles, out);
}

// Drops lone set pixels like cleanIsolatedPixels but leaves single-pixel holes open.
void removeIsolatedPixels(const cv::Mat &binary, cv::Mat &out)
{
    cv::Mat inv;
    cv::bitwise_not(binary, inv);
    cv::Mat isolatedSet, notIsolated;
    cv::bitwise_and(erodeWith(binary, patternCentre()), erodeWith(inv, patternRing()), isolatedSet);
    cv::bitwise_not(isolatedSet, notIsolated);
    cv::bitwise_and(binary, notIsolated, out);
}

} // namespace OpenCVImageUtils

namespace TvPlates
{

void binarizeForContours(const cv::Mat &grey, cv::Mat &out, bool inverse, bool otsu)
{
    const cv::Mat enhanced = OpenCVImageUtils::maximizeContrast(grey, OpenCVImageUtils::kContrastKernel);
    cv::Mat blurred;
    cv::GaussianBlur(enhanced, blurred, cv::Size(5, 5), 0, 0, cv::BORDER_DEFAULT);
    if (otsu) {
        cv::threshold(grey, out, 0, 255, cv::THRESH_OTSU | (inverse ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY));
        return;
    }
    // The limit is the Gaussian-weighted mean of the 19 x 19 neighbourhood minus 9, so uneven
    // lighting moves it along. With a mean of 150 and inverse set, blurred levels up to 141 become
    // 255.
    cv::adaptiveThreshold(blurred, out, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C,
                          inverse ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY, OpenCVImageUtils::kAdaptiveBlock,
                          OpenCVImageUtils::kAdaptiveOffset);
}

} // namespace TvPlates
