#include "media/plates/ANPR2Report.h"

#include "media/plates/OpenCVImageUtils.h"
#include "media/types/PictureOperations.h"
#include "media/types/PicturePixmap.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr int kAlphabetZoom = 4;
constexpr int kLinkIndent = 4;
constexpr uint8_t kProjectionBar = 80;
} // namespace

void ANPR2Report::writeAlphabet(const uint8_t *glyphs, int count, int width, int height)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("<!-- Alphabet -->");
    writeLine("<fieldset>");
    writeLine("  <legend>Alphabet</legend>");
    const size_t glyphBytes = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    for (int i = 0; i < count; ++i) {
        TkCore::String name;
        name.sprintf("alphabet_%d.jpg", i);
        if (m_pixmapEncoder && glyphs && glyphBytes > 0) {
            TkImage::PicturePixmapGrey glyph(width, height);
            for (int y = 0; y < height; ++y)
                std::memcpy(glyph.data() + size_t(y) * size_t(glyph.stride(0)),
                            glyphs + size_t(i) * glyphBytes + size_t(y) * size_t(width), size_t(width));
            std::unique_ptr<TkImage::PicturePixmap> enlarged(TkImage::scaled(glyph, kAlphabetZoom));
            if (enlarged)
                m_pixmapEncoder->encode(enlarged.get(), filePath(name));
        }
        m_indent += kLinkIndent;
        writeSizedImageLink(name, -1, -1);
        m_indent -= kLinkIndent;
    }
    writeLine("</fieldset>");
}

void ANPR2Report::writeAnalyzeTime()
{
    const auto t = static_cast<unsigned long long>(m_totalTime.elapsed() - m_reportTime.elapsed());
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("<hr/>");
    TkCore::String line;
    line.sprintf("  <span>Current analyze time: %llu ms</span>", t);
    writeLine(line);
    writeLine("<hr/>");
}

void ANPR2Report::writeAreaStart(const TkCore::Rect &area)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    ++m_areaCounter;
    m_plateCounter = 0;
    m_charCounter = 0;
    writeLine("<!-- Start area -->");
    writeLine("<fieldset>");
    TkCore::String line;
    line.sprintf("  <legend>Analyzed area #%lld [%d,%d %dx%d]</legend>", static_cast<long long>(m_areaCounter), area.x,
                 area.y, area.width, area.height);
    writeLine(line);
    writeLine("  <table>");
    writeLine("    <tr>");
    writeLine("      <th>Initial area</th>");
    writeLine("    </tr>");
    writeLine("    <tr>");
    writeLine("      <td align=\"center\" valign=\"top\">");
    TkCore::String name;
    name.sprintf("a%lld_0init.jpg", static_cast<long long>(m_areaCounter));
    std::unique_ptr<TkImage::PicturePixmap> cut;
    if (m_sourcePicture)
        cut.reset(TkImage::crop(*m_sourcePicture, area));
    if (cut)
        savePictureWithLink(*cut, name, 1);
    else
        writeImageLink(name);
    writeLine("      </td>");
    writeLine("    </tr>");
    writeLine("  </table>");
}

void ANPR2Report::writeAreaEnd()
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("</fieldset>");
}

void ANPR2Report::writeMatPicture(const cv::Mat &image, int zoom, const TkCore::String &name)
{
    if (m_pixmapEncoder && !image.empty()) {
        std::unique_ptr<TkImage::PicturePixmap> picture(OpenCVImageUtils::toPicture(image));
        if (picture)
            savePicture(*picture, name, zoom);
    }
    m_indent += kLinkIndent;
    writeSizedImageLink(name, -1, -1);
    m_indent -= kLinkIndent;
}

void ANPR2Report::writeStepPicture(const cv::Mat &image, const TkCore::String &step, int zoom)
{
    ++m_pictureCounter;
    TkCore::String name;
    name.sprintf("%05lld_%s.jpg", static_cast<long long>(m_pictureCounter), step.c_str() ? step.c_str() : "");
    writeMatPicture(image, zoom, name);
}

void ANPR2Report::drawProjectionPicture(const cv::Mat &projection, bool rowProjection, int length,
                                        const TkCore::String &step, int zoom)
{
    cv::Mat canvas;
    if (length >= 1 && !projection.empty() && projection.type() == CV_8UC1) {
        if (rowProjection) {
            canvas = cv::Mat(length, projection.cols, CV_8UC1, cv::Scalar(255));
            for (int j = 0; j < projection.cols; ++j) {
                const double v = projection.at<uint8_t>(0, j);
                const int u = int(std::lround(length * (v / 255.0)));
                cv::line(canvas, cv::Point(j, length - u), cv::Point(j, length), cv::Scalar(kProjectionBar), 1,
                         cv::LINE_8);
            }
        } else {
            canvas = cv::Mat(projection.rows, length, CV_8UC1, cv::Scalar(255));
            for (int j = 0; j < projection.rows; ++j) {
                const double v = projection.at<uint8_t>(j, 0);
                const int u = int(std::lround(length * (v / 255.0)));
                cv::line(canvas, cv::Point(0, j), cv::Point(u, j), cv::Scalar(kProjectionBar), 1, cv::LINE_8);
            }
        }
    }
    writeStepPicture(canvas, step, zoom);
}

void ANPR2Report::drawContourPicture(int width, int height, const std::vector<std::vector<cv::Point>> &contours,
                                     const TkCore::String &step, int zoom, const cv::Scalar &colour, bool firstOnly)
{
    cv::Mat canvas;
    if (width >= 1 && height >= 1) {
        canvas = cv::Mat(height, width, CV_8UC1, cv::Scalar(0));
        for (size_t i = 0; i < contours.size(); ++i) {
            if (contours[i].empty())
                continue;
            const cv::Scalar c = !firstOnly || i == 0 ? colour : cv::Scalar(255);
            cv::drawContours(canvas, contours, int(i), c, 1, cv::LINE_8, cv::noArray(), 2147483647, cv::Point(0, 0));
        }
    }
    writeStepPicture(canvas, step, zoom);
}

void ANPR2Report::drawRectPicture(int width, int height, const std::vector<cv::Rect> &rects, const TkCore::String &step,
                                  int zoom)
{
    drawColouredRectPicture(width, height, rects, step, zoom, cv::Scalar(255), false);
}

void ANPR2Report::drawColouredRectPicture(int width, int height, const std::vector<cv::Rect> &rects,
                                          const TkCore::String &step, int zoom, const cv::Scalar &colour,
                                          bool firstOnly)
{
    cv::Mat canvas;
    if (width >= 1 && height >= 1) {
        canvas = cv::Mat(height, width, CV_8UC1, cv::Scalar(0));
        for (size_t i = 0; i < rects.size(); ++i) {
            const cv::Scalar c = !firstOnly || i == 0 ? colour : cv::Scalar(255);
            cv::rectangle(canvas, rects[i], c, 1, cv::LINE_8);
        }
    }
    writeStepPicture(canvas, step, zoom);
}

void ANPR2Report::writeSpan(const TkCore::String &text)
{
    writeLine(TkCore::String("  <span>") + text + "</span>");
}

void ANPR2Report::writeTimedStepPicture(const cv::Mat &image, const TkCore::String &step, int zoom)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeStepPicture(image, step, zoom);
}

void ANPR2Report::drawWhiteContourPicture(int width, int height, const std::vector<std::vector<cv::Point>> &contours,
                                          const TkCore::String &step, int zoom)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    drawContourPicture(width, height, contours, step, zoom, cv::Scalar(255), false);
}
