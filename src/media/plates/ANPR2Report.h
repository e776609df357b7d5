#pragma once
// The plate reader's HTML analysis report: the alphabet, the analysis-time
// separators, the area sections and the numbered step pictures. The area and
// picture numbers are never reset, so the reports of one context continue them
// and file names never collide.

#include "media/plates/AnalyzerReport.h"
#include "media/plates/PlateCandidates.h"
#include "toolkit/core/Geometry.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

class ANPR2Report : public IVideoAnalyzerReport
{
public:
    ANPR2Report() = default;
    ~ANPR2Report() override = default;

    // count glyphs of width x height bytes, row after row, each stored enlarged 4 times.
    void writeAlphabet(const uint8_t *glyphs, int count, int width, int height);
    void writeAnalyzeTime();
    // The area is clipped to the kept picture for its cut.
    void writeAreaStart(const TkCore::Rect &area);
    void writeAreaEnd();

    // Building blocks; they measure nothing (the calling section writer does).
    void writeMatPicture(const cv::Mat &image, int zoom, const TkCore::String &name);
    void writeStepPicture(const cv::Mat &image, const TkCore::String &step, int zoom);
    void drawProjectionPicture(const cv::Mat &projection, bool rowProjection, int length, const TkCore::String &step,
                               int zoom);
    void drawContourPicture(int width, int height, const std::vector<std::vector<cv::Point>> &contours,
                            const TkCore::String &step, int zoom, const cv::Scalar &colour, bool firstOnly);
    void drawRectPicture(int width, int height, const std::vector<cv::Rect> &rects, const TkCore::String &step,
                         int zoom);
    void drawColouredRectPicture(int width, int height, const std::vector<cv::Rect> &rects, const TkCore::String &step,
                                 int zoom, const cv::Scalar &colour, bool firstOnly);
    void writeSpan(const TkCore::String &text);
    void writeTimedStepPicture(const cv::Mat &image, const TkCore::String &step, int zoom);
    void drawWhiteContourPicture(int width, int height, const std::vector<std::vector<cv::Point>> &contours,
                                 const TkCore::String &step, int zoom);

    // Character section: the header row and its first cell, the cells of the
    // two bounding passes, the end of the row, the final box, the classifier's
    // input and its matches.
    void writeCharStart(const cv::Mat &chunk, const cv::Rect &rect);
    void writeCharThreshold(const cv::Mat &image);
    void writeCharVerticalProjection(const cv::Mat &projection, int length);
    void writeCharBestHeight(const cv::Mat &image, const cv::Rect &rect);
    void writeCharHyphenless(const cv::Mat &image);
    void writeCharHorizontalProjection(const cv::Mat &projection, int length);
    void writeCharBestRect(const cv::Mat &image, const cv::Rect &rect);
    void writeCharBestRectInner(const cv::Mat &image, const cv::Rect &rect);
    void writeCharThreshold2(const cv::Mat &image);
    void writeCharVerticalProjection2(const cv::Mat &projection, int length);
    void writeCharBestHeight2(const cv::Mat &image, const cv::Rect &rect);
    void writeCharHorizontalProjection2(const cv::Mat &projection, int length);
    void writeCharBestRect2(const cv::Mat &image, const cv::Rect &rect);
    void writeCharScaled(const cv::Mat &image);
    void writeCharTableEnd();
    void writeFinalClipping(const cv::Rect &rect);
    void writeFeatureVector(const cv::Mat &features);
    void writeCharMatches(const TvPlates::RecognizedChar &recognized, float threshold);
    void writeCharEnd();
    // The byte a feature value prints as: truncated toward zero into 32 bits
    // (NaN 0, saturated outside), low 8 bits.
    static uint8_t featureByte(float value);
    // "a%d_9plate%d_6char%d_" and the suffix, with the current counters.
    TkCore::String charStepName(const char *suffix) const;

    int64_t pictureCounter() const { return m_pictureCounter; }
    int64_t areaCounter() const { return m_areaCounter; }
    int plateCounter() const { return m_plateCounter; }
    int charCounter() const { return m_charCounter; }
    // Tests reach far numbers without writing that many pictures.
    void setPictureCounter(int64_t value) { m_pictureCounter = value; }

protected:
    void writeCharCell(const cv::Mat &picture, const char *suffix, const TkCore::String &caption);
    void writeCharImageCell(const cv::Mat &image, const char *suffix);
    void writeCharCutCell(const cv::Mat &image, const cv::Rect &rect, const char *suffix);
    void writeCharProjectionCell(const cv::Mat &projection, int length, const char *suffix);

    int64_t m_pictureCounter = 0;
    int64_t m_areaCounter = 0;
    int m_plateCounter = 0;
    int m_charCounter = 0;
};
