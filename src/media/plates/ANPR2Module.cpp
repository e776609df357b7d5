#include "media/plates/ANPR2Module.h"

#include "media/analysis/AnalyserContext.h"
#include "media/plates/CharRecognition.h"
#include "media/plates/OpenCVImageUtils.h"
#include "media/plates/ReferenceTable.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Chrono.h"
#include "toolkit/core/Log.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <exception>

namespace
{
// In 64 bits: areas come from callers and may lie anywhere.
TkCore::Rect clippedTo(const TkCore::Rect &r, int width, int height)
{
    const int64_t left = std::max<int64_t>(r.x, 0);
    const int64_t top = std::max<int64_t>(r.y, 0);
    const int64_t right = std::min<int64_t>(int64_t(r.x) + r.width, width);
    const int64_t bottom = std::min<int64_t>(int64_t(r.y) + r.height, height);
    if (right <= left || bottom <= top)
        return TkCore::Rect(0, 0, 0, 0);
    return TkCore::Rect(int(left), int(top), int(right - left), int(bottom - top));
}
} // namespace

ANPR2Module::ANPR2Module(TkThreading::IModuleThreading *threading) : IVideoAnalyserModule("anpr2", threading) {}

ANPR2Module::~ANPR2Module() = default;

int32_t ANPR2Module::capabilities() const
{
    return VideoAnalyserCaps::PlateReading;
}

IVideoAnalyserModuleContext *ANPR2Module::createContext()
{
    return new ANPR2ModuleContext(this);
}

bool ANPR2Module::compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                          IVideoAnalyserModuleComputeParams &params)
{
    auto *own = dynamic_cast<ANPR2ModuleContext *>(context);
    if (!own || own->module() != this) {
        AnalyserContext::logInvalidContext(ANPR2::kLogTag);
        return false;
    }
    return own->compute(picture, params);
}

ANPR2ModuleContext::ANPR2ModuleContext(ANPR2Module *module)
    : IVideoAnalyserModuleContext(module), m_classifier(cv::ml::KNearest::create())
{
    if (module)
        m_motionDetectionFilter = module->properties().getString(ANPR2::kMotionFilterProperty) == "true";
}

ANPR2ModuleContext::~ANPR2ModuleContext() = default;

bool ANPR2ModuleContext::trainClassifier()
{
    using namespace ReferenceTable;
    const cv::Mat samples(kSampleCount, kSampleBytes, CV_8UC1, const_cast<uint8_t *>(ReferenceTable::samples()));
    const cv::Mat labels(kSampleCount, 1, CV_32SC1, const_cast<int32_t *>(ReferenceTable::labels()));
    cv::Mat floatSamples;
    samples.convertTo(floatSamples, CV_32F, 1.0, 0.0);
    m_classifier->setDefaultK(ANPR2::kClassifierK);
    m_classifier->train(floatSamples, cv::ml::ROW_SAMPLE, labels);
    ++m_trainingCount;
    return true;
}

TkCore::Vector<TvPlates::PossibleChar>
ANPR2ModuleContext::filterCharsByHeight(const TkCore::Vector<TvPlates::PossibleChar> &chars, int hint) const
{
    return TvPlates::filterCharsByHeight(chars, hint);
}

bool ANPR2ModuleContext::refineCharBox(const cv::Mat &image, bool eraseSideBands, cv::Rect &box)
{
    return TvPlates::refineCharBox(image, eraseSideBands, box, reportEnabled() ? &m_report : nullptr);
}

bool ANPR2ModuleContext::compute(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params)
{
    if (!AnalyserContext::checkLumaPicture(picture, ANPR2::kLogTag))
        return false;
    const bool ok = AnalyserContext::guarded(ANPR2::kLogTag, [&] { return computeUnguarded(picture, params); });
    // A page an exception left open is finished here.
    if (m_report.isPageOpen())
        m_report.endPage();
    return ok;
}

bool ANPR2ModuleContext::computeUnguarded(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params)
{
    TkCore::Vector<TkCore::Rect> areas = params.areas;
    bool ok = picture->format().isYUV() || picture->format().isGrey();

    TkCore::Chrono stopwatch;
    stopwatch.start();

    if (!(m_size == picture->size())) {
        m_size = picture->size();
        trainClassifier();
    }
    beginReportPage(*picture);

    if (ok) {
        const int width = picture->width();
        const int height = picture->height();
        if (areas.isEmpty())
            areas.append(TkCore::Rect(0, 0, width, height));

        const cv::Mat grey(height, width, CV_8UC1, picture->data(), size_t(picture->stride(0)));
        cv::Mat analysed;
        cv::Mat mask;
        if (m_motionDetectionFilter)
            keepMovingParts(grey, analysed, mask);
        else
            analysed = grey;
        if (!analysed.empty())
            ok = analyzeAreas(analysed, areas, params);
        if (params.flags & IVideoAnalyserModuleComputeParams::FlagMovingPixels)
            drawMovingPixels(grey, analysed, mask, areas, params, stopwatch.elapsed());
    }

    if (reportEnabled())
        m_report.endPage();
    return ok;
}

void ANPR2ModuleContext::beginReportPage(const TkImage::PicturePixmap &picture)
{
    m_report.setDirectory(reportDirectory());
    if (!reportEnabled())
        return;
    m_report.setPixmapEncoder(pixmapEncoder());
    m_report.beginPage(ANPR2::kReportTitle);
    m_report.writeAlphabet(ReferenceTable::samples(), ReferenceTable::kSampleCount, ReferenceTable::kSampleWidth,
                           ReferenceTable::kSampleHeight);
    m_report.writeOriginalImage(picture);
    m_report.writeAnalyzeTime();
}

void ANPR2ModuleContext::keepMovingParts(const cv::Mat &grey, cv::Mat &analysed, cv::Mat &mask)
{
    cv::Mat small;
    cv::resize(grey, small, cv::Size(ANPR2::kMotionSide, ANPR2::kMotionSide), 0, 0, cv::INTER_NEAREST);
    cv::Mat blurred;
    cv::GaussianBlur(small, blurred, cv::Size(ANPR2::kGaussianKernel, ANPR2::kGaussianKernel), 0);
    cv::Mat difference;
    if (!m_motionReference.empty())
        cv::absdiff(blurred, m_motionReference, difference);
    else
        difference = blurred;
    m_motionReference = blurred;
    cv::Mat thresholded;
    cv::threshold(difference, thresholded, ANPR2::kMotionThreshold, 255, cv::THRESH_BINARY);
    cv::Mat dilated;
    const cv::Mat dilation = cv::Mat::ones(ANPR2::kMotionDilation, ANPR2::kMotionDilation, CV_8U);
    cv::dilate(thresholded, dilated, dilation, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
               cv::morphologyDefaultBorderValue());
    cv::Mat grid;
    cv::resize(dilated, grid, cv::Size(ANPR2::kMotionGrid, ANPR2::kMotionGrid), 0, 0, cv::INTER_NEAREST);
    cv::Mat closed;
    cv::morphologyEx(grid, closed, cv::MORPH_CLOSE, cv::Mat::ones(3, 3, CV_8U), cv::Point(-1, -1), 1,
                     cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
    if (cv::countNonZero(grid) > ANPR2::kMotionMinCells) {
        cv::resize(closed, mask, cv::Size(grey.cols, grey.rows), 0, 0, cv::INTER_NEAREST);
        cv::bitwise_and(mask, grey, analysed);
    }
}

bool ANPR2ModuleContext::analyzeAreas(const cv::Mat &analysed, const TkCore::Vector<TkCore::Rect> &areas,
                                      IVideoAnalyserModuleComputeParams &params)
{
    const int width = analysed.cols;
    const int height = analysed.rows;
    for (int i = 0; i < int(areas.size()); ++i) {
        m_area = areas.at(i);
        if (m_area.width == 0 && m_area.height == 0)
            return false;
        const TkCore::Rect clipped = clippedTo(m_area, width, height);
        if (clipped.width <= 0 || clipped.height <= 0) {
            if (!m_clippedAreaWarned) {
                TkCore::logWarning("[ANPR2] Area [%d,%d %dx%d] lies outside the %dx%d picture, skipped", m_area.x,
                                   m_area.y, m_area.width, m_area.height, width, height);
                m_clippedAreaWarned = true;
            }
            continue;
        }
        m_area = clipped;
        if (reportEnabled())
            m_report.writeAreaStart(m_area);
        analyzeArea(analysed, m_area, &params);
        if (reportEnabled()) {
            m_report.writeAreaEnd();
            m_report.writeAnalyzeTime();
        }
    }
    return true;
}

void ANPR2ModuleContext::drawMovingPixels(const cv::Mat &grey, const cv::Mat &analysed, const cv::Mat &mask,
                                          const TkCore::Vector<TkCore::Rect> &areas,
                                          IVideoAnalyserModuleComputeParams &params, int64_t elapsedMs)
{
    TkCore::String text;
    text.sprintf("%lld ms", static_cast<long long>(elapsedMs));
    TkCore::String plates;
    cv::Mat output;
    grey.convertTo(output, CV_8U, 1.0, ANPR2::kStillBrightening);
    if (!analysed.empty())
        analysed.copyTo(output, mask);
    for (int i = 0; i < int(areas.size()); ++i) {
        const TkCore::Rect &r = areas.at(i);
        cv::rectangle(output, cv::Rect(r.x, r.y, r.width, r.height), cv::Scalar(255), ANPR2::kOutlineThickness,
                      cv::LINE_8);
    }
    for (int i = 0; i < int(params.plates.size()); ++i) {
        const TkCore::LicensePlate &plate = params.plates.at(i);
        const TkCore::Rect &r = plate.plateArea();
        const cv::Rect box(r.x, r.y, r.width, r.height);
        cv::rectangle(output, box, cv::Scalar(0), cv::FILLED, cv::LINE_8);
        cv::rectangle(output, box, cv::Scalar(255), ANPR2::kOutlineThickness, cv::LINE_8);
        plates += plate.plateNumber();
        plates += ";";
    }
    if (!plates.isEmpty())
        m_lastPlateNumbers = plates;
    text += ", ";
    text += m_lastPlateNumbers;
    cv::putText(output, text.c_str() ? text.c_str() : "", cv::Point(10, 30), cv::FONT_HERSHEY_SIMPLEX,
                ANPR2::kCaptionScale, cv::Scalar(0), ANPR2::kCaptionThickness, cv::LINE_8, false);
    params.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, OpenCVImageUtils::toPicture(output));
}
