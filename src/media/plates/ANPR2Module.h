#pragma once
// The licence-plate reading analyser ("anpr2", capability 8): one module object
// for the process, one context per analysed stream holding the trained
// character classifier, the motion reference, the last plates shown and the
// analysis report.

#include "media/modules/IVideoAnalyserModule.h"
#include "media/plates/ANPR2Report.h"
#include "media/plates/CharVectors.h"
#include "media/plates/GraphProjection.h"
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

// Area binarisation before the candidate search.
constexpr int kAreaBlock = 19;
constexpr double kAreaOffset = 9.0;
// Plate candidates.
constexpr int kGroupMinChars = 5;  // characters a group of lines needs
constexpr double kCropScale = 1.5; // crop size, times the lines' extent
// Plate numbers reported.
constexpr int kPlateMinLength = 4;
constexpr int kPlateMaxLength = 9;
// Recognition.
constexpr double kPlateHeight = 50.0; // lower plates are scaled up to it
constexpr float kChunkLeftMargin = 0.2f;
constexpr float kChunkRightMargin = 0.35f;
constexpr int kChunkMinMargin = 7;
constexpr float kChunkRunLevel = 0.1f;
constexpr float kMaxDistance = 6000000.f; // nearest sample at this or farther: no character
// Segmentation.
constexpr double kSplitWidth = 1.24; // cells wider than this times the typical width are split
constexpr double kMinPieceWidth = 0.5;
constexpr double kTallContour = 0.5; // of the row height
// Layout text.
constexpr float kLayoutHeightHigh = 1.1f;
constexpr float kLayoutHeightLow = 0.89f;
constexpr float kLayoutGap = 0.231f;
// Slant correction.
constexpr int kSlantRange = 20; // trials -20 .. 19 degrees
constexpr int kSlantPeakLevel = 225;
constexpr float kSlantHollowWeight = 0.5f;
constexpr float kSlantFloorWeight = 0.25f;
constexpr float kSlantPeakWeight = 0.125f;
constexpr int kSlantBandChars = 3;
constexpr float kSlantRadiansPerDegree = 0.017453292f;
} // namespace ANPR2

namespace TvPlates
{
// Hollow, floor and peak counts of one trial's column projection (one 8-bit row).
void countSlantShape(const cv::Mat &projection, SlantAngle &angle);
// Scores of the trials against the list's maxima; a term whose maximum is 0 adds nothing.
void scoreSlantAngles(SlantAngleList &angles);
// The 2 x 3 inverse-map shear that keeps row h / 2.
cv::Mat slantShearMatrix(int angle, int h);
// Degrees from the first to the last character centre; 0 when they share one centre.
double levelAngle(const PossibleChar &first, const PossibleChar &last);
// The levelled crop of a plate candidate; false when the size is below 1 x 1.
bool cutLevelledPlate(const cv::Mat &rotated, const cv::Size &size, const cv::Point2f &centre, cv::Mat &out);
// Lines kept as plate rows, in order: none overlapping a kept row vertically, all
// of about the first row's height.
PossibleCharVectorGroup selectPlateRows(const PossibleCharVectorList &lines);
// A classified character is kept when its nearest sample is nearer than the limit.
bool isNearEnough(const RecognizedChar &c);
// Positions n / 2 and (n + 1) / 2 of the sorted final character heights.
float recognizedMedianHeight(const TkCore::Vector<RecognizedChar> &chars);
} // namespace TvPlates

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

    // Plate candidates of one area: grey is the area's unprocessed view, binary its binarised form.
    void detectPlates(const cv::Mat &grey, const cv::Mat &binary, TkCore::Vector<TvPlates::PossiblePlate> &plates);
    void groupCharVectors(TkCore::Vector<TvPlates::PossibleChar> &chars,
                          TkCore::Vector<TvPlates::PossibleCharVectorGroup> &groups);
    // Appends to result.
    void segmentCharRows(const TvPlates::PossibleCharVectorList &rows, TvPlates::PossibleCharRectList &cells,
                         TvPlates::PossibleCharRectList &result);
    TkCore::Vector<TvPlates::RecognizedChar> buildPlateLayout(const TkCore::Vector<TvPlates::RecognizedChar> &chars,
                                                              float medianHeight, TkCore::String &layout) const;
    void correctSlant(const cv::Mat &image, const cv::Rect &area, cv::Mat &result, cv::Rect &band);
    void findSlantAngle(const cv::Mat &band, int h, int range, float &score, int &angle);
    // Fills the plate's images and its plate number (empty when nothing was read).
    // Virtual so that tests can give the numbers a plate reads as.
    virtual void recognizePlate(TvPlates::PossiblePlate &plate);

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
    // Nothing in the program changes the switch; tests play the plain path with it.
    void setSlantCorrectionForTesting(bool on) { m_slantCorrection = on; }
    int64_t trainingCount() const { return m_trainingCount; }
    int64_t analysedAreaCount() const { return m_analysedAreaCount; }

private:
    bool computeUnguarded(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);
    // The steps of computeUnguarded, in their order.
    void beginReportPage(const TkImage::PicturePixmap &picture);
    // Masks out what did not move since the last picture; analysed stays empty when too little moved.
    void keepMovingParts(const cv::Mat &grey, cv::Mat &analysed, cv::Mat &mask);
    // False at an empty area, which ends the analysis.
    bool analyzeAreas(const cv::Mat &analysed, const TkCore::Vector<TkCore::Rect> &areas,
                      IVideoAnalyserModuleComputeParams &params);
    void drawMovingPixels(const cv::Mat &grey, const cv::Mat &analysed, const cv::Mat &mask,
                          const TkCore::Vector<TkCore::Rect> &areas, IVideoAnalyserModuleComputeParams &params,
                          int64_t elapsedMs);

    // The phases of recognizePlate, in their order.
    bool scalePlate(TvPlates::PossiblePlate &plate, int &hint, ANPR2Report *report);
    TvPlates::PossibleCharVectorGroup findPlateRows(const cv::Mat &scaled, int hint, ANPR2Report *report);
    void correctPlateSlant(TvPlates::PossiblePlate &plate, TvPlates::PossibleCharVectorGroup &rows);
    TvPlates::PossibleCharRectList cutRowCells(const cv::Mat &corrected, TvPlates::PossibleCharVectorGroup &rows,
                                               ANPR2Report *report);
    TkCore::Vector<TvPlates::RecognizedChar> classifySegments(TvPlates::PossibleCharVectorGroup &rows,
                                                              const TvPlates::PossibleCharRectList &segments,
                                                              ANPR2Report *report);
    void spellPlateNumber(TvPlates::PossiblePlate &plate, TkCore::Vector<TvPlates::RecognizedChar> recognised,
                          ANPR2Report *report);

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
