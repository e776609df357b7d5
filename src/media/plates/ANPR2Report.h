#pragma once
// The plate reader's HTML analysis report: the alphabet, the analysis-time
// separators, the area sections and the numbered step pictures. The area and
// picture numbers are never reset, so the reports of one context continue them
// and file names never collide.

#include "media/plates/AnalyzerReport.h"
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

    int64_t pictureCounter() const { return m_pictureCounter; }
    int64_t areaCounter() const { return m_areaCounter; }
    int plateCounter() const { return m_plateCounter; }
    int charCounter() const { return m_charCounter; }
    // Tests reach far numbers without writing that many pictures.
    void setPictureCounter(int64_t value) { m_pictureCounter = value; }

protected:
    int64_t m_pictureCounter = 0;
    int64_t m_areaCounter = 0;
    int m_plateCounter = 0;
    int m_charCounter = 0;
};
