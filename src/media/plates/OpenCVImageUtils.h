#pragma once

// Stateless image functions of the plate reader on OpenCV matrices, and the
// conversions between matrices and grey pictures.

#include "media/types/PicturePixmap.h"

#include <opencv2/core.hpp>

#include <cstdint>

namespace OpenCVImageUtils
{

constexpr int kContrastKernel = 3;
constexpr int kAdaptiveBlock = 19;
constexpr double kAdaptiveOffset = 9.0;
constexpr int kBandLow = 80;   // levels below map to 0
constexpr int kBandHigh = 205; // levels above map to 255
constexpr int kBlockMaskRows = 120;
constexpr int kBlockMaskCols = 160;
constexpr int kBlockMinSet = 5; // set pixels that make a block set
constexpr double kBlockMaskThreshold = 100.0;

// A new grey picture the caller owns: float matrices are scaled by 255,
// 8-bit ones copied, anything else converted with saturation to one 8-bit
// channel (grey conversion first for several channels).
TkImage::PicturePixmapGrey *toPicture(const cv::Mat &m);
// A header over the picture's first plane; valid while the picture lives.
cv::Mat toMat(TkImage::PicturePixmap &picture);
cv::Mat maximizeContrast(const cv::Mat &grey, int k);

void houghSkewAngle(const cv::Mat &binary, cv::Mat &drawing, float &angle);
void gradientMagnitude(const cv::Mat &grey, cv::Mat &out);
void stretchContrastBand(const cv::Mat &image, cv::Mat &out, int offset);
void shiftBrightness(const cv::Mat &image, cv::Mat &out, int offset);
// Fewer than 2 levels give a copy of the input.
void posterize(const cv::Mat &image, cv::Mat &out, int levels);
void correctBrightness(const cv::Mat &image, cv::Mat &out);
void reduceBlocks(const cv::Mat &binary, cv::Mat &out, int cell);
void blockMask(const cv::Mat &grey, cv::Mat &out, bool inverse);
cv::Mat histogram(const cv::Mat &image, int bins);
float histogramEntropy(const cv::Mat &hist, const cv::Size &imageSize, int bins);
int maxEntropyThreshold(const cv::Mat &grey, cv::Mat &out);
int maxEntropyThreshold8U(const cv::Mat &grey, cv::Mat &out);
uint8_t maxEntropyThresholdAny(const cv::Mat &image, cv::Mat &out);
void cleanIsolatedPixels(const cv::Mat &binary, cv::Mat &out);
void removeIsolatedPixels(const cv::Mat &binary, cv::Mat &out);

} // namespace OpenCVImageUtils

namespace TvPlates
{

// Binary image for the contour search; with inverse, dark ink becomes 255.
void binarizeForContours(const cv::Mat &grey, cv::Mat &out, bool inverse, bool otsu);

} // namespace TvPlates
