/*
 * Finds colours in areas of a BGRA picture in two ways. Recognition blurs the whole picture in
 * HSV, scores each area's histograms and appends one colour code; thresholding blurs in BGR,
 * scales each area to a fixed square and tests each requested colour for enough matching pixels.
 * In both, compute() checks the context's class and runs process() under a guard that turns
 * exceptions into false. An empty area list stands for the whole picture, and results are appended
 * to what params already holds.
 */
#include "media/analysis/ColorRecognitionModule.h"

#include "media/analysis/AnalyserContext.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Log.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace
{

// Both ends count, so 0 to 4 is five bins.
struct Bins {
    int channel; // 0 hue, 1 saturation, 2 value
    int first, last;
};

// A score is the sum of the bins over the divisor. Pink sums 25 bins and divides by 25, while
// black sums 60 and divides by 80, which weakens it. binRanges keeps the loop off an unused second
// entry, which would otherwise add hue bin 0.
struct ColourScore {
    Bins bins[2];
    int binRanges;
    float divisor;
};

// Per colour code: the histogram bins that add to it and its divisor.
const ColourScore scores[10] = {
    {{{2, 0, 59}, {}}, 1, 80.0f},             // black
    {{{1, 0, 29}, {2, 170, 255}}, 2, 165.0f}, // white
    {{{1, 0, 34}, {2, 0, 169}}, 2, 260.0f},   // grey
    {{{0, 0, 4}, {0, 166, 179}}, 2, 20.0f},   // red
    {{{0, 5, 14}, {}}, 1, 10.0f},             // orange
    {{{0, 15, 39}, {}}, 1, 25.0f},            // yellow
    {{{0, 40, 84}, {}}, 1, 50.0f},            // green
    {{{0, 85, 124}, {}}, 1, 40.0f},           // blue
    {{{0, 125, 139}, {}}, 1, 15.0f},          // purple
    {{{0, 140, 164}, {}}, 1, 25.0f},          // pink
};

// Inclusive limits for three channels, read as L, a, b when lab is set and as hue, saturation,
// value otherwise. Black and white leave a and b fully open, so lightness alone decides them.
struct Bounds {
    bool lab;
    int c0Min, c0Max, c1Min, c1Max, c2Min, c2Max;
};

// Bounds per colour code; grey (2) has none.
bool boundsOf(int code, Bounds &b)
{
    // The row number is the colour code; grey's row only keeps the later rows in their places.
    static const Bounds table[10] = {
        {true, 0, 22, -127, 255, -127, 255}, {true, 190, 255, -127, 255, -127, 255},
        {false, 0, 0, 0, 0, 0, 0},           {false, 171, 180, 30, 255, 30, 255},
        {false, 8, 20, 80, 255, 30, 255},    {false, 18, 35, 35, 255, 35, 255},
        {false, 36, 85, 25, 255, 25, 255},   {false, 86, 120, 109, 255, 100, 255},
        {false, 121, 140, 90, 255, 35, 255}, {false, 141, 170, 80, 255, 70, 255},
    };
    // On false b is left untouched, so the result must be tested before b is read.
    if (code < 0 || code > 9 || code == RecognizedColorGrey)
        return false;
    b = table[code];
    return true;
}

// Plane 0 as a BGRA matrix, without copying.
cv::Mat wrapBgra(TkImage::PicturePixmap *picture)
{
    // The matrix points into the picture's own pixels, so the picture must outlive it. Both
    // callers convert it at once into a matrix of their own.
    const int stride = picture->stride(0);
    return cv::Mat(picture->height(), picture->width(), CV_8UC4, picture->data(), size_t(stride));
}

bool areaInside(const TkCore::Rect &a, int width, int height)
{
    // The sums are made in 64 bits: x and width of 2000000000 each would overflow an int, and a
    // wrapped negative sum would pass the test.
    return a.x >= 0 && a.width > 0 && int64_t(a.x) + a.width <= width && a.y >= 0 && a.height > 0 &&
           int64_t(a.y) + a.height <= height;
}

void logBadArea(const TkCore::Rect &a, int width, int height)
{
    TkCore::logError("bad area: %d,%d %dx%d <> %dx%d", a.x, a.y, a.width, a.height, width, height);
}

TkCore::Vector<TkCore::Rect> areasOf(const IVideoAnalyserModuleComputeParams &params, int width, int height)
{
    TkCore::Vector<TkCore::Rect> areas = params.areas;
    if (areas.isEmpty())
        areas.append(TkCore::Rect(0, 0, width, height));
    return areas;
}

} // namespace

ColorRecognitionModuleContext::~ColorRecognitionModuleContext() = default;

// Picks the code with the highest histogram score. For an area of one colour with hue 20,
// saturation 200 and value 200, yellow scores 400 / 25 = 16 and white 400 / 165 = 2.4, so the
// answer is yellow.
int ColorRecognitionModuleContext::classifyArea(const cv::Mat &hsvArea)
{
    std::vector<cv::Mat> planes;
    cv::split(hsvArea, planes);
    cv::Mat histograms[3];
    const int size = 256;
    // The upper limit is exclusive, so each value from 0 to 255 has its own bin.
    const float range[] = {0.0f, 256.0f};
    const float *ranges[] = {range};
    for (int c = 0; c < 3; ++c) {
        cv::calcHist(&planes[size_t(c)], 1, nullptr, cv::Mat(), histograms[c], 1, &size, ranges);
        // Stretches each histogram so that its emptiest bin is 0 and its fullest 400. Scores then
        // don't grow with the area, and small and large areas compare alike.
        cv::normalize(histograms[c], histograms[c], 0, ColourAnalysis::HistogramTop, cv::NORM_MINMAX);
    }
    float accumulators[10] = {};
    for (int code = 0; code < 10; ++code) {
        const ColourScore &s = scores[code];
        for (int r = 0; r < s.binRanges; ++r)
            for (int i = s.bins[r].first; i <= s.bins[r].last; ++i)
                accumulators[code] += float(std::nearbyint(histograms[s.bins[r].channel].at<float>(i)));
    }
    int best = 0;
    float bestScore = accumulators[0] / scores[0].divisor;
    for (int code = 1; code < 10; ++code) {
        const float score = accumulators[code] / scores[code].divisor;
        // The strict comparison leaves a tie with the lower code.
        if (score > bestScore) {
            best = code;
            bestScore = score;
        }
    }
    return best;
}

bool ColorRecognitionModuleContext::process(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params)
{
    // A grey or YUV plane read as four bytes a pixel would be read far past its end.
    if (!AnalyserContext::checkBgraPicture(picture, ColourAnalysis::Tag))
        return false;
    const int w = picture->width(), h = picture->height();
    cv::Mat hsv;
    cv::cvtColor(wrapBgra(picture), hsv, cv::COLOR_BGRA2BGR);
    cv::cvtColor(hsv, hsv, cv::COLOR_BGR2HSV);
    // Blurring before the areas are cut does the work once and lets pixels at an area's edge mix
    // with their real neighbours.
    cv::GaussianBlur(hsv, hsv, cv::Size(3, 3), 0, 0);
    for (const TkCore::Rect &a : areasOf(params, w, h)) {
        if (!areaInside(a, w, h)) {
            logBadArea(a, w, h);
            // A bad area adds no code: of three areas with one bad, two codes are appended.
            continue;
        }
        // The cut is a view into hsv, and OpenCV throws if it reaches outside, hence the test
        // above.
        params.recognizedColors.append(classifyArea(hsv(cv::Rect(a.x, a.y, a.width, a.height))));
    }
    return true;
}

ColorRecognitionModule::ColorRecognitionModule(TkThreading::IModuleThreading *threading)
    : IVideoAnalyserModule("ColorRecognition", threading)
{
}

ColorRecognitionModule::~ColorRecognitionModule() = default;

IVideoAnalyserModuleContext *ColorRecognitionModule::createContext()
{
    return new ColorRecognitionModuleContext(this);
}

bool ColorRecognitionModule::compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                                     IVideoAnalyserModuleComputeParams &params)
{
    auto *own = AnalyserContext::contextOf<ColorRecognitionModuleContext>(context, ColourAnalysis::Tag);
    if (!own)
        return false;
    // Codes appended before an exception stay in params although the result is false.
    return AnalyserContext::guarded(ColourAnalysis::Tag, [&] { return own->process(picture, params); });
}

ColorRecognitionThresholdingModuleContext::~ColorRecognitionThresholdingModuleContext() = default;

// Makes a mask of the pixels within the colour's bounds, cleans it, and compares the share of set
// pixels with a threshold.
bool ColorRecognitionThresholdingModuleContext::matchesColor(const cv::Mat &bgrArea, int code)
{
    Bounds b;
    if (!boundsOf(code, b))
        return false;
    cv::Mat converted;
    cv::cvtColor(bgrArea, converted, b.lab ? cv::COLOR_BGR2Lab : cv::COLOR_BGR2HSV);
    // The channel members are overwritten on each call, so values set from outside don't last,
    // while minimumRatio and referenceArea do take effect. Because of these writes one context
    // must not serve two threads at once.
    channel0Min = b.c0Min;
    channel0Max = b.c0Max;
    channel1Min = b.c1Min;
    channel1Max = b.c1Max;
    channel2Min = b.c2Min;
    channel2Max = b.c2Max;
    cv::inRange(converted, cv::Scalar(channel0Min, channel1Min, channel2Min),
                cv::Scalar(channel0Max, channel1Max, channel2Max), converted);
    const cv::Mat element = cv::getStructuringElement(
        cv::MORPH_RECT, cv::Size(ColourAnalysis::MorphologySide, ColourAnalysis::MorphologySide));
    const cv::Point anchor(-1, -1);
    const cv::Scalar border = cv::morphologyDefaultBorderValue();
    // Erode then dilate removes specks smaller than the 9 x 9 element; dilate then erode closes
    // small gaps. Closing first could join specks into patches that survive.
    cv::erode(converted, converted, element, anchor, 1, cv::BORDER_CONSTANT, border);
    cv::dilate(converted, converted, element, anchor, 1, cv::BORDER_CONSTANT, border);
    cv::dilate(converted, converted, element, anchor, 1, cv::BORDER_CONSTANT, border);
    cv::erode(converted, converted, element, anchor, 1, cv::BORDER_CONSTANT, border);
    const int set = cv::countNonZero(converted);
    const int pixels = converted.rows * converted.cols;
    if (pixels <= 0)
        return false;
    // Both branches give minimumRatio * referenceArea / pixels. For 400 x 400 that is 0.01 *
    // 248320 / 160000 = 0.01552, so about 2484 pixels must be set.
    const float threshold = pixels <= referenceArea ? minimumRatio * (float(referenceArea) / float(pixels))
                                                    : minimumRatio / (float(pixels) / float(referenceArea));
    // A share equal to the threshold counts as present.
    return !(float(set) / float(pixels) < threshold);
}

bool ColorRecognitionThresholdingModuleContext::process(TkImage::PicturePixmap *picture,
                                                        IVideoAnalyserModuleComputeParams &params)
{
    if (!AnalyserContext::checkBgraPicture(picture, ColourAnalysis::Tag))
        return false;
    const int w = picture->width(), h = picture->height();
    cv::Mat bgr;
    cv::cvtColor(wrapBgra(picture), bgr, cv::COLOR_BGRA2BGR);
    cv::GaussianBlur(bgr, bgr, cv::Size(3, 3), 0, 0);
    TkCore::Vector<int> colours = params.requestedColors;
    // Without a request the codes 3 to 9 are tested. Black and white must be asked for, and grey,
    // having no bounds, answers false even then.
    if (colours.isEmpty())
        for (int code = RecognizedColorRed; code <= RecognizedColorPink; ++code)
            colours.append(code);
    for (const TkCore::Rect &a : areasOf(params, w, h)) {
        TkCore::Vector<bool> answers;
        // A bad area still gets its entry, all false, so that entry n stays area n's.
        const bool inside = areaInside(a, w, h);
        if (!inside)
            logBadArea(a, w, h);
        cv::Mat resized;
        // The fixed size gives the 9 x 9 element and the threshold the same meaning for each area.
        // Proportions are not kept.
        if (inside)
            cv::resize(bgr(cv::Rect(a.x, a.y, a.width, a.height)), resized,
                       cv::Size(ColourAnalysis::AreaSide, ColourAnalysis::AreaSide), 0, 0, cv::INTER_LINEAR);
        // The test of inside comes first so that the empty matrix of a bad area never reaches the
        // colour conversion, which would throw. Answers follow the order of colours.
        for (int code : colours)
            answers.append(inside && matchesColor(resized, code));
        params.colorMatches.append(answers);
    }
    return true;
}

ColorRecognitionThresholdingModule::ColorRecognitionThresholdingModule(TkThreading::IModuleThreading *threading)
    : IVideoAnalyserModule("ColorRecognitionThresholding", threading)
{
}

ColorRecognitionThresholdingModule::~ColorRecognitionThresholdingModule() = default;

IVideoAnalyserModuleContext *ColorRecognitionThresholdingModule::createContext()
{
    return new ColorRecognitionThresholdingModuleContext(this);
}

bool ColorRecognitionThresholdingModule::compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                                                 IVideoAnalyserModuleComputeParams &params)
{
    auto *own = AnalyserContext::contextOf<ColorRecognitionThresholdingModuleContext>(context, ColourAnalysis::Tag);
    if (!own)
        return false;
    return AnalyserContext::guarded(ColourAnalysis::Tag, [&] { return own->process(picture, params); });
}
