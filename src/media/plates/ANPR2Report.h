/*
 * Appends an HTML trace of plate recognition to a report, going from a whole area through possible
 * plates down to single characters. A timed section writer opens a scope on m_reportTime, emits
 * its markup with writeLine and passes matrices, contours or projections to the picture building
 * blocks. Many tables, rows and cells are opened by one call and closed by a later one, so the
 * calls must follow the order of the markup they produce. The area, plate and character counters
 * are shared by the sections and go into the names of character pictures.
 */
#pragma once
// The plate reader's HTML analysis report: the alphabet, the analysis-time
// separators, the area sections and the numbered step pictures. The area and
// picture numbers are never reset, so the reports of one context continue them
// and file names never collide.

#include "media/plates/AnalyzerReport.h"
#include "media/plates/CharVectors.h"
#include "media/plates/GraphProjection.h"
#include "media/plates/PlateCandidates.h"
#include "toolkit/core/Geometry.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

// None of the fields declared here records which tables or rows are open. A call out of order is
// written where it falls and breaks the nesting of the page without an error, so a change to the
// markup of one writer has to be matched in the writers that open or close the same element.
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
    // The section writers pass a plain step name such as area_threshold. Several of them use one
    // name for all vectors or rectangles of a loop, so the step name alone does not identify a
    // picture.
    void writeStepPicture(const cv::Mat &image, const TkCore::String &step, int zoom);
    // The slant and chunk writers pass true for rowProjection and hand length through unchanged.
    void drawProjectionPicture(const cv::Mat &projection, bool rowProjection, int length, const TkCore::String &step,
                               int zoom);
    // Receives a canvas size but no position, so the contour points must already be relative to
    // the top left corner of that canvas.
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

    // Area sections.
    void writeAreaMaxContrast(const cv::Mat &image);
    void writeAreaGaussianBlur(const cv::Mat &image);
    void writeAreaThreshold(const cv::Mat &image);
    void writeAreaContours(const TkCore::Rect &area, const std::vector<std::vector<cv::Point>> &contours);
    void writePossibleChars(const TkCore::Rect &area, const TkCore::Vector<TvPlates::PossibleChar> &chars);
    void writeAreaVectors(const TkCore::Rect &area, const TvPlates::PossibleCharVectorList &vectors);
    void writeBestVectors(const TkCore::Rect &area, const TvPlates::PossibleCharVectorList &vectors);
    void writeVectorGroups(const TkCore::Rect &area, const TkCore::Vector<TvPlates::PossibleCharVectorGroup> &groups);
    // Order for the group table: this call, then writeGroupOriginal, which opens the row, then
    // writeGroupRotated, which adds cells to that row, and last writeGroupTableEnd.
    void writeGroupTableStart();
    void writeGroupOriginal(const cv::Mat &areaImage);
    void writeGroupRotated(const cv::Mat &rotated, int groupIndex, double angle);
    void writeGroupTableEnd();
    // Writes into the cell its caller has open. It opens no time scope, because the area and plate
    // vector tables that call it are already timed.
    void writeVectorStatistics(const TvPlates::PossibleCharVector &vector);
    // Q1, Q2 and Q3 of the angles as the statistics block gives them.
    static void angleQuartiles(const TkCore::Vector<float> &angles, float quartiles[3]);
    void writeFinalPlate(const TvPlates::PossiblePlate &plate);

    // Plate sections.
    void writePlateStart(const TvPlates::PossiblePlate &plate);
    // Closes the fieldset opened by writePlateStart, so whatever belongs to the plate has to be
    // written between the two calls.
    void writePlateEnd();
    // Writes six column titles and the first of six pictures. The five calls from writePlateResize
    // to writePlateCharsRowFiltered must follow in the declared order, since a picture is matched
    // to its title by position alone.
    void writeRowsTableStart(const TvPlates::PossiblePlate &plate);
    void writePlateResize(const cv::Mat &image);
    void writePlatePreprocess(const cv::Mat &image);
    void writePlateContours(int width, int height, const std::vector<std::vector<cv::Point>> &contours);
    void writePlateCharsFound(int width, int height, const TkCore::Vector<TvPlates::PossibleChar> &chars);
    void writePlateCharsRowFiltered(int width, int height, const TkCore::Vector<TvPlates::PossibleChar> &chars);
    // This writer and the next two each add a title row and a content row across the six columns.
    // They belong after writePlateCharsRowFiltered, which closes the picture row, and before
    // writeRowsTableEnd.
    void writePlateVectors(int width, int height, const TvPlates::PossibleCharVectorList &vectors);
    void writePlateVectorsBest(int width, int height, const TvPlates::PossibleCharVectorList &vectors);
    void writePlateVectorsAdjusted(int width, int height, const TvPlates::PossibleCharVectorGroup &group);
    void writeRowsTableEnd();

    // Slant correction table.
    void writeSlantStart(const cv::Mat &plate);
    // The slant rows fit between writeSlantStart, which opens the table, and writeSlantResult,
    // which closes it.
    void writeSlantArea(const cv::Mat &image);
    void writeSlantThreshold(const cv::Mat &image);
    void writeSlantContours(int width, int height, const std::vector<std::vector<cv::Point>> &contours);
    void writeSlantChars(int width, int height, const TkCore::Vector<TvPlates::PossibleChar> &chars);
    void writeSlantCharsArea(const cv::Mat &image);
    // For one angle the calls run from here through threshold, projection and sums to
    // writeSlantAngleShape. This one opens a row and a cell, the middle ones add to the cell, and
    // the last closes both, so the first and the last are needed for each angle.
    void writeSlantRotated(const cv::Mat &image, int angle);
    void writeSlantRotatedThreshold(const cv::Mat &image, int angle);
    void writeSlantRotatedProjection(const cv::Mat &projection, int angle, int length);
    void writeProjectionSums(const cv::Mat &projection);
    void writeSlantAngleShape(const TvPlates::SlantAngle &angle);
    void writeSlantScores(const TvPlates::SlantAngleList &angles);
    void writeSlantResult(const cv::Mat &plate, const cv::Mat &deslanted, int angle);

    // Plate chunk tables and the characters of the plate.
    void writeChunkStart(const cv::Mat &chunk, const cv::Rect &rect, int index);
    // The chunk steps write complete two-column rows. One can be left out without harm to the
    // table, as long as the others stay between writeChunkStart and writeChunkEnd.
    void writeChunkContrast(const cv::Mat &image);
    void writeChunkBlurred(const cv::Mat &image);
    void writeChunkAdaptiveThreshold(const cv::Mat &image);
    void writeChunkProjection(const cv::Mat &projection, int length);
    void writeChunkChars(const cv::Mat &thresholded, const std::vector<cv::Rect> &rects, int medianWidth);
    void writeChunkEnd();
    // Rectangles naming a vector outside the list are skipped.
    void writePlateChars(const TvPlates::PossibleCharVectorList &vectors, const TvPlates::PossibleCharRectList &rects,
                         int medianWidth);
    // Closes the table that writePlateChars leaves open, so the two calls go in pairs and in this
    // order.
    void writePlateCharsAdjusted(const TvPlates::PossibleCharVectorList &vectors,
                                 const TvPlates::PossibleCharRectList &rects);

    // Writers the recognition steps do not call; the report offers them.
    void writeSimilarSizeSets(const TkCore::Rect &area,
                              const TkCore::Vector<TkCore::Vector<TvPlates::PossibleChar>> &sets);
    // Writes a bare cell, so a row must be open around it.
    void writePlateThreshold(const cv::Mat &image);
    void writePlateSkewHough(const cv::Mat &image, float angle);
    void writePlateSkewChar(const cv::Mat &image, int index);
    void writePlateSkewContours(const cv::Mat &image);
    // Just the rows and columns of sizeOf are read; its pixels do not appear in the picture.
    void writePlateSquares(const cv::Mat &sizeOf, const std::vector<std::vector<cv::Point>> &quadrilaterals);
    void writeSlantRotatedProjectionNormalized(const cv::Mat &projection, int angle, int length);
    void writeChunkThreshold(const cv::Mat &image);
    void writeChunkThresholdResize(const cv::Mat &image);
    void writeChunkProjectionArea(const cv::Mat &image);
    void writeChunkProjectionNormalized(const cv::Mat &projection, int length);
    void writeChunkLongestVectors(const cv::Mat &thresholded, const TkCore::Vector<TvPlates::PossibleChar> &chars);
    void writeChunkCharsAdjusted(const cv::Mat &thresholded, const std::vector<cv::Rect> &rects);
    // Counts a new character and leaves a fieldset open, so later names built from the character
    // counter carry the new number.
    void writePossibleCharStart(const cv::Mat &image, const TvPlates::PossibleChar &possibleChar);
    void writeCharMaxThreshold(const cv::Mat &image);
    void writeCharExtents(const cv::Mat &image);
    void writeCharRect(const cv::Mat &image);

    // End of the plate.
    void writeRecognizedChars(const TkCore::Vector<TvPlates::RecognizedChar> &chars);
    void writeMedianHeight(float height);
    void writePattern(const TkCore::String &text);
    void writeFormatPattern(const TkCore::String &text);
    // An empty text is reported as None, so a plate without a number still gets its line.
    void writePlateNumber(const TkCore::String &text);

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
    // The caption is a finished td line that is written as given, not bare text. The chunk row
    // helpers expect the same.
    void writeSlantRow(const char *caption, const cv::Mat &picture, const TkCore::String &step);
    void writeChunkRow(const char *caption, const cv::Mat &picture, const char *step);
    void writeChunkProjectionRow(const char *caption, const cv::Mat &projection, int length, const char *step);
    void writeOnePictureTable(const char *header, const cv::Mat &picture, const char *step);
    void writeOneContourTable(const char *header, const TkCore::Rect &area,
                              const std::vector<std::vector<cv::Point>> &contours, const char *step);
    void writeCharProjectionCell(const cv::Mat &projection, bool rowProjection, int length, const char *suffix);

    int64_t m_pictureCounter = 0;
    int64_t m_areaCounter = 0;
    // Counted up by writePlateStart before it writes, so it holds the number of the plate in
    // progress and counting begins at 1.
    int m_plateCounter = 0;
    // Set back to 0 by writePlateStart, so a character number is unique only together with its
    // plate number.
    int m_charCounter = 0;
};
