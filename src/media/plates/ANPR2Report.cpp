#include "media/plates/ANPR2Report.h"

#include "media/plates/OpenCVImageUtils.h"
#include "media/types/PictureOperations.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/TextFunctions.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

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

namespace
{
constexpr int kCharZoom = 4;

TkCore::String sizeCaption(int width, int height)
{
    TkCore::String text;
    text.sprintf("[%dx%d]", width, height);
    return text;
}

TkCore::String rectCaption(const cv::Rect &r)
{
    TkCore::String text;
    text.sprintf("[%d,%d %dx%d]", r.x, r.y, r.width, r.height);
    return text;
}

// A view of the rectangle clipped to the matrix; empty when nothing is left.
cv::Mat cutOf(const cv::Mat &image, const cv::Rect &rect)
{
    const cv::Rect inside = rect & cv::Rect(0, 0, image.cols, image.rows);
    if (image.empty() || inside.width <= 0 || inside.height <= 0)
        return cv::Mat();
    return image(inside);
}
} // namespace

TkCore::String ANPR2Report::charStepName(const char *suffix) const
{
    TkCore::String name;
    name.sprintf("a%lld_9plate%d_6char%d_%s", static_cast<long long>(m_areaCounter), m_plateCounter, m_charCounter,
                 suffix);
    return name;
}

void ANPR2Report::writeCharCell(const cv::Mat &picture, const char *suffix, const TkCore::String &caption)
{
    writeLine("    <td align=\"center\" valign=\"bottom\">");
    writeStepPicture(picture, charStepName(suffix), kCharZoom);
    writeLine("<br/>");
    writeLine(TkCore::String("  <span>") + caption + "</span>");
    writeLine("    </td>");
}

void ANPR2Report::writeCharImageCell(const cv::Mat &image, const char *suffix)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeCharCell(image, suffix, sizeCaption(image.cols, image.rows));
}

void ANPR2Report::writeCharCutCell(const cv::Mat &image, const cv::Rect &rect, const char *suffix)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeCharCell(cutOf(image, rect), suffix, rectCaption(rect));
}

void ANPR2Report::writeCharProjectionCell(const cv::Mat &projection, bool rowProjection, int length, const char *suffix)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    const int chartWidth = rowProjection ? projection.cols : length;
    const int chartHeight = rowProjection ? length : projection.rows;
    writeLine("    <td align=\"center\" valign=\"bottom\">");
    drawProjectionPicture(projection, rowProjection, length, charStepName(suffix), kCharZoom);
    writeLine("<br/>");
    writeLine(TkCore::String("  <span>") + sizeCaption(chartWidth, chartHeight) + "</span>");
    writeLine("    </td>");
}

void ANPR2Report::writeCharStart(const cv::Mat &chunk, const cv::Rect &rect)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    ++m_charCounter;
    writeLine("  <fieldset>");
    writeLine(TkCore::String("    <legend>Possible char: ") + rectCaption(rect) + "</legend>");
    writeLine("<table>");
    writeLine("  <tr>");
    for (const char *header :
         {"Initial", "Threshold", "Vertical proj", "Best height", "Hyphen", "Horiz proj", "Best rect", "Best rect",
          "Threshold 2", "Vertical proj 2", "Best height 2", "Horiz proj 2", "Best rect 2", "Resized"})
        writeLine(TkCore::String("    <th>") + header + "</th>");
    writeLine("  </tr>");
    writeLine("  <tr>");
    writeCharCell(cutOf(chunk, rect), "0init", rectCaption(rect));
}

void ANPR2Report::writeCharThreshold(const cv::Mat &image)
{
    writeCharImageCell(image, "01thresh");
}

void ANPR2Report::writeCharVerticalProjection(const cv::Mat &projection, int length)
{
    writeCharProjectionCell(projection, false, length, "02vproj");
}

void ANPR2Report::writeCharBestHeight(const cv::Mat &image, const cv::Rect &rect)
{
    writeCharCutCell(image, rect, "03bestheight");
}

void ANPR2Report::writeCharHyphenless(const cv::Mat &image)
{
    writeCharImageCell(image, "04hyphless");
}

void ANPR2Report::writeCharHorizontalProjection(const cv::Mat &projection, int length)
{
    writeCharProjectionCell(projection, true, length, "05hproj");
}

void ANPR2Report::writeCharBestRect(const cv::Mat &image, const cv::Rect &rect)
{
    writeCharCutCell(image, rect, "06bestrect");
}

void ANPR2Report::writeCharBestRectInner(const cv::Mat &image, const cv::Rect &rect)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeCharCell(image, "07bestrecti", rectCaption(rect));
}

void ANPR2Report::writeCharThreshold2(const cv::Mat &image)
{
    writeCharImageCell(image, "09thresh2");
}

void ANPR2Report::writeCharVerticalProjection2(const cv::Mat &projection, int length)
{
    writeCharProjectionCell(projection, false, length, "10vproj2");
}

void ANPR2Report::writeCharBestHeight2(const cv::Mat &image, const cv::Rect &rect)
{
    writeCharCutCell(image, rect, "11bestheight2");
}

void ANPR2Report::writeCharHorizontalProjection2(const cv::Mat &projection, int length)
{
    writeCharProjectionCell(projection, true, length, "12hproj2");
}

void ANPR2Report::writeCharBestRect2(const cv::Mat &image, const cv::Rect &rect)
{
    writeCharCutCell(image, rect, "13bestrect2");
}

void ANPR2Report::writeCharScaled(const cv::Mat &image)
{
    writeCharImageCell(image, "15scaled");
}

void ANPR2Report::writeCharTableEnd()
{
    writeLine("  </tr>");
    writeLine("</table>");
}

void ANPR2Report::writeFinalClipping(const cv::Rect &rect)
{
    writeLine("<br/>");
    writeLine(TkCore::String("  <span>Final clipping: ") + rectCaption(rect) + "</span>");
    writeLine("<br/>");
}

uint8_t ANPR2Report::featureByte(float value)
{
    if (std::isnan(value))
        return 0;
    int32_t whole;
    if (value >= 2147483647.f)
        whole = INT32_MAX;
    else if (value <= -2147483648.f)
        whole = INT32_MIN;
    else
        whole = int32_t(value);
    return uint8_t(uint32_t(whole) & 0xFFu);
}

void ANPR2Report::writeFeatureVector(const cv::Mat &features)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    std::string text;
    if (features.type() == CV_32FC1) {
        const cv::Mat row = features.isContinuous() ? features : features.clone();
        const auto *values = row.ptr<float>(0);
        const size_t count = row.total();
        char piece[8];
        for (size_t i = 0; i < count; ++i) {
            if (i % 20 == 0)
                text += "<br>";
            std::snprintf(piece, sizeof(piece), "0x%02X,", unsigned(featureByte(values[i])));
            text += piece;
        }
    }
    writeLine(TkCore::String("    <span>") + text.c_str() + "</span>");
}

void ANPR2Report::writeCharMatches(const TvPlates::RecognizedChar &recognized, float threshold)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::CLocaleScope cLocale;
    for (const char *line : {"<table>", "<tr>", "<th>Char</th>", "<th>Distance</th>", "<th></th>", "<th>Threshold</th>",
                             "<th>Status</th>", "</tr>"})
        writeLine(line);
    for (unsigned i = 0; i < recognized.matches.size(); ++i) {
        const TvPlates::RecognizedCharMatch &match = recognized.matches[int(i)];
        TkCore::String line;
        writeLine("<tr>");
        line.sprintf("<td>%c</td>", match.character);
        writeLine(line);
        line.sprintf("<td>%f</td>", double(match.distance));
        writeLine(line);
        writeLine("<td><</td>");
        line.sprintf("<td>%f</td>", double(threshold));
        writeLine(line);
        writeLine(threshold > match.distance ? "<td>Accepted</td>" : "<td>Rejected</td>");
        writeLine("</tr>");
    }
    writeLine("</table>");
}

void ANPR2Report::writeCharEnd()
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("  </fieldset>");
}
