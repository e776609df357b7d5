#pragma once
// The licence-plate reading analyser ("anpr2", capability 8): one module object
// for the process, one context per analysed stream holding the trained
// character classifier, the motion reference, the last plates shown and the
// analysis report.

#include "media/modules/IVideoAnalyserModule.h"
#include "media/plates/ANPR2Report.h"
#include "media/plates/PlateCandidates.h"

#include <opencv2/core.hpp>
#include <opencv2/ml.hpp>

#include <cstdint>

class ANPR2Module : public IVideoAnalyserModule
{
public:
    explicit ANPR2Module(TkThreading::IModuleThreading *threading);
    ~ANPR2Module() override;

    int32_t capabilities() const override;
    IVideoAnalyserModuleContext *createContext() override;
    // A null context or one another module made is refused with an error line.
    bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override;
};

namespace ANPR2
{
constexpr const char *kLogTag = "[ANPR2]";
constexpr const char *kMotionFilterProperty = "modules.videoanalyser.anpr2.motion_detection_filter";
constexpr const char *kReportTitle = "Automatic Number Plate Recognition 2 Report";
constexpr int kMotionSide = 320;
constexpr int kMotionGrid = 32;
constexpr double kMotionThreshold = 50.0;
constexpr int kMotionDilation = 10;
constexpr int kMotionMinCells = 3; // more cells than this mean motion
constexpr int kGaussianKernel = 5;
constexpr int kClassifierK = 5;
constexpr double kStillBrightening = 100.0;
constexpr int kOutlineThickness = 3;
constexpr double kCaptionScale = 1.0;
constexpr int kCaptionThickness = 2;
} // namespace ANPR2

class ANPR2ModuleContext : public IVideoAnalyserModuleContext
{
public:
    explicit ANPR2ModuleContext(ANPR2Module *module);
    ~ANPR2ModuleContext() override;

    bool compute(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);
    // Always true.
    bool trainClassifier();
    // Reads the plates of one area of the analysed image into params; returns 0.
    // Virtual so that a failing recognition can be played in tests.
    virtual int analyzeArea(const cv::Mat &image, const TkCore::Rect &area, IVideoAnalyserModuleComputeParams *params);

    TkCore::Vector<TvPlates::PossibleChar> filterCharsByHeight(const TkCore::Vector<TvPlates::PossibleChar> &chars,
                                                               int hint) const;
    // Writes its report cells while the report is on.
    bool refineCharBox(const cv::Mat &image, bool eraseSideBands, cv::Rect &box);

    const TkCore::Size &size() const { return m_size; }
    const TkCore::Rect &area() const { return m_area; }
    bool motionDetectionFilter() const { return m_motionDetectionFilter; }
    const cv::Mat &motionReference() const { return m_motionReference; }
    ANPR2Report &report() { return m_report; }
    const TkCore::String &lastPlateNumbers() const { return m_lastPlateNumbers; }
    const cv::Ptr<cv::ml::KNearest> &classifier() const { return m_classifier; }
    bool slantCorrection() const { return m_slantCorrection; }
    int64_t trainingCount() const { return m_trainingCount; }
    int64_t analysedAreaCount() const { return m_analysedAreaCount; }

private:
    bool computeUnguarded(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);

    TkCore::Size m_size;
    TkCore::Rect m_area;
    bool m_motionDetectionFilter = false;
    cv::Mat m_motionReference;
    ANPR2Report m_report;
    TkCore::String m_lastPlateNumbers;
    cv::Ptr<cv::ml::KNearest> m_classifier;
    bool m_slantCorrection = true;
    int64_t m_trainingCount = 0;
    int64_t m_analysedAreaCount = 0;
    bool m_clippedAreaWarned = false;
};
