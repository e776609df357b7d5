// The report's sections of areas, vectors, groups and plates, and the end of a plate.

#include "media/plates/ANPR2Report.h"
#include "toolkit/core/TextFunctions.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace TvPlates;

namespace
{
using Contours = std::vector<std::vector<cv::Point>>;

// Copies the contours in list order. A PossibleCharVector can be passed as well, which is how the
// vector sections use it. An empty list gives an empty result, and the callers still request a
// picture for it.
Contours contoursOf(const TkCore::Vector<PossibleChar> &chars)
{
    Contours out;
    for (unsigned i = 0; i < chars.size(); ++i)
        out.push_back(chars[int(i)].contour);
    return out;
}

// Adds to out without clearing it, which lets writeVectorGroups gather the vectors of a group into
// one picture: two vectors of 3 and 4 characters give 7 contours.
void appendContours(const TkCore::Vector<PossibleChar> &chars, Contours &out)
{
    for (unsigned i = 0; i < chars.size(); ++i)
        out.push_back(chars[int(i)].contour);
}

// A Scalar built from one value sets the first channel and leaves the others at 0. This is white
// on a single-channel canvas but would come out blue on a BGR one.
const cv::Scalar kWhite(255);
} // namespace

// Frames a single picture in a table of its own, with header as a finished th line. It opens no
// time scope, because the area writers that call it already hold one around the whole table.
void ANPR2Report::writeOnePictureTable(const char *header, const cv::Mat &picture, const char *step)
{
    writeLine("  <table>");
    writeLine("    <tr>");
    writeLine(header);
    writeLine("    </tr>");
    writeLine("    <tr>");
    writeLine("      <td align=\"center\" valign=\"top\">");
    writeStepPicture(picture, step, 1);
    writeLine("      </td>");
    writeLine("    </tr>");
    writeLine("  </table>");
}

// The same frame as writeOnePictureTable, with contours in place of a matrix. Just the size of
// area is used: for an area of 200x80 at (50,30), a contour point (10,5) is passed on as (10,5)
// and is not shifted to or from (60,35).
void ANPR2Report::writeOneContourTable(const char *header, const TkCore::Rect &area, const Contours &contours,
                                       const char *step)
{
    writeLine("  <table>");
    writeLine("    <tr>");
    writeLine(header);
    writeLine("    </tr>");
    writeLine("    <tr>");
    writeLine("      <td align=\"center\" valign=\"top\">");
    drawContourPicture(area.width, area.height, contours, step, 1, kWhite, false);
    writeLine("      </td>");
    writeLine("    </tr>");
    writeLine("  </table>");
}

// This step and the next two each write a complete table, so one of them can be skipped or
// repeated without disturbing the markup around it.
void ANPR2Report::writeAreaMaxContrast(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeOnePictureTable("      <th>Maximum gray scale image</th>", image, "area_maxcontrast");
}

void ANPR2Report::writeAreaGaussianBlur(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeOnePictureTable("      <th>Gaussian blur</th>", image, "area_gaussianblur");
}

void ANPR2Report::writeAreaThreshold(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeOnePictureTable("      <th>Threshold</th>", image, "area_threshold");
}

void ANPR2Report::writeAreaContours(const TkCore::Rect &area, const Contours &contours)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeOneContourTable("      <th>Contour</th>", area, contours, "area_contours");
}

void ANPR2Report::writePossibleChars(const TkCore::Rect &area, const TkCore::Vector<PossibleChar> &chars)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeOneContourTable("      <th>Possible char</th>", area, contoursOf(chars), "area_possiblechars");
}

// Writes one row per vector with its list position and id, its outlines and its statistics.
// Positions start at 0. An empty list still gives the titled table, without rows below the title.
void ANPR2Report::writeAreaVectors(const TkCore::Rect &area, const PossibleCharVectorList &vectors)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("  <table>");
    writeLine("    <tr>");
    writeLine("      <th colspan=\"3\">Possible char vectors</th>");
    writeLine("    </tr>");
    for (unsigned k = 0; k < vectors.size(); ++k) {
        const PossibleCharVector &v = vectors[int(k)];
        TkCore::String line;
        writeLine("    <tr>");
        writeLine("      <td align=\"center\" valign=\"middle\">");
        line.sprintf("  <span>Vector %u<br/>(#%d)</span>", k, v.id());
        writeLine(line);
        writeLine("      </td>");
        writeLine("      <td align=\"center\" valign=\"top\">");
        // The step name is the same for each vector, and writeBestVectors uses it too, so these
        // pictures are told apart by their picture number and not by the step.
        drawContourPicture(area.width, area.height, contoursOf(v), "area_possiblecharvector", 1, kWhite, false);
        writeLine("      </td>");
        writeLine("      <td align=\"left\" valign=\"middle\">");
        // Opens its own locale scope for the decimals it prints, which is why this method has
        // none; the label above contains whole numbers only.
        writeVectorStatistics(v);
        writeLine("      </td>");
        writeLine("    </tr>");
    }
    writeLine("  </table>");
}

// A shorter table than writeAreaVectors, with the medians in place of the full statistics. The
// printed number is the position in the list passed here, so Vector 0 need not be the Vector 0 of
// the earlier table.
void ANPR2Report::writeBestVectors(const TkCore::Rect &area, const PossibleCharVectorList &vectors)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    // In the C locale %f prints a decimal point, while other locales may print a comma. The scope
    // has to be open before the sprintf calls below.
    TkCore::CLocaleScope cLocale;
    writeLine("  <table>");
    writeLine("    <tr>");
    writeLine("      <th colspan=\"3\">Possible char vectors best</th>");
    writeLine("    </tr>");
    for (unsigned k = 0; k < vectors.size(); ++k) {
        const PossibleCharVector &v = vectors[int(k)];
        TkCore::String line;
        writeLine("    <tr>");
        writeLine("      <td align=\"center\" valign=\"middle\">");
        line.sprintf("  <span>Vector %u</span>", k);
        writeLine(line);
        writeLine("      </td>");
        writeLine("      <td align=\"center\" valign=\"top\">");
        drawContourPicture(area.width, area.height, contoursOf(v), "area_possiblecharvector", 1, kWhite, false);
        writeLine("      </td>");
        writeLine("      <td align=\"center\" valign=\"middle\">");
        line.sprintf("  <span>Median height: %f px<br/>Median angle: %f</span>", double(v.medianHeight()),
                     double(v.medianAngle()));
        writeLine(line);
        writeLine("      </td>");
        writeLine("    </tr>");
    }
    writeLine("  </table>");
}

// A group is walked as a list of vectors, and the outlines of all of them are merged into one
// picture, so a row does not show which vector a character belongs to. The label says Vector, but
// k counts groups.
void ANPR2Report::writeVectorGroups(const TkCore::Rect &area, const TkCore::Vector<PossibleCharVectorGroup> &groups)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("  <table>");
    writeLine("    <tr>");
    writeLine("      <th colspan=2>Chars vectors group</th>");
    writeLine("    </tr>");
    for (unsigned k = 0; k < groups.size(); ++k) {
        const PossibleCharVectorGroup &g = groups[int(k)];
        // Declared inside the loop so that each group starts with an empty list; appendContours
        // would otherwise carry the outlines of earlier groups into the next picture.
        Contours contours;
        for (unsigned v = 0; v < g.size(); ++v)
            appendContours(g[int(v)], contours);
        TkCore::String line;
        writeLine("    <tr>");
        writeLine("      <td align=\"center\" valign=\"middle\">");
        line.sprintf("  <span>Vector %u</span>", k);
        writeLine(line);
        writeLine("      </td>");
        writeLine("      <td align=\"center\" valign=\"top\">");
        drawContourPicture(area.width, area.height, contours, "area_possiblecharvectorgroup", 1, kWhite, false);
        writeLine("      </td>");
        writeLine("    </tr>");
    }
    writeLine("  </table>");
}

void ANPR2Report::writeGroupTableStart()
{
    writeLine("    <table>");
    writeLine("      <tr>");
    writeLine("      <th>Area</th>");
    writeLine("      <th>Rotation</th>");
    writeLine("      <th>Angle</th>");
    writeLine("      </tr>");
}

// Leaves the row open after the picture, so that writeGroupRotated can put its cells beside the
// original.
void ANPR2Report::writeGroupOriginal(const cv::Mat &areaImage)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("      <tr>");
    writeLine("      <td>");
    writeStepPicture(areaImage, "area_possiblecharvectorgroup_orig", 1);
    writeLine("      </td>");
}

// Adds two cells to the row opened by writeGroupOriginal, first the angle as text and then the
// rotated picture. The angle is rounded to two decimals, so 3.14159 appears as 3.14.
void ANPR2Report::writeGroupRotated(const cv::Mat &rotated, int groupIndex, double angle)
{
    (void)groupIndex;
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::CLocaleScope cLocale;
    TkCore::String line;
    writeLine("      <td valign=\"center\">");
    line.sprintf("    <span>Angle: %0.2f</span>", angle);
    writeLine(line);
    writeLine("      </td>");
    writeLine("      <td>");
    writeStepPicture(rotated, "area_possiblecharvectorgroup_rotated", 1);
    writeLine("      </td>");
}

void ANPR2Report::writeGroupTableEnd()
{
    writeLine("    </table>");
}

// Works on a sorted copy, so the caller's angles keep their order. Q1 and Q3 are elements of the
// list, and Q2 is the mean of the two middle positions. For 1, 2, 4, 8, 16 the Q1 position is
// ceil(5 * 0.25 - 1) = 1 and the Q3 position is ceil(5 * 0.75 - 1) = 3, which gives Q1 = 2, Q2 = 4
// and Q3 = 8.
void ANPR2Report::angleQuartiles(const TkCore::Vector<float> &angles, float quartiles[3])
{
    const size_t n = angles.size();
    // Without angles there is no element to pick, and n - 1 would wrap around to a huge unsigned
    // value, so this exit must come before the positions are worked out.
    if (n == 0) {
        quartiles[0] = quartiles[1] = quartiles[2] = 0.f;
        return;
    }
    // A single angle is its own quartile three times over. The general path would pick index 0
    // each time and give the same result, so this exit only spares the copy and the sort.
    if (n == 1) {
        quartiles[0] = quartiles[1] = quartiles[2] = angles[0];
        return;
    }
    std::vector<float> s;
    for (unsigned i = 0; i < n; ++i)
        s.push_back(angles[int(i)]);
    std::sort(s.begin(), s.end());
    // Limits the position to 0..n-1 before reading. The lower limit is applied while the value is
    // still a double, because converting a negative double such as -1.0 to size_t is undefined.
    const auto at = [&](double position) { return s[std::min(size_t(std::max(position, 0.0)), n - 1)]; };
    // With four angles the Q1 position is ceil(4 * 0.25 - 1) = 0 and the Q3 position below is
    // ceil(4 * 0.75 - 1) = 2, so no interpolation takes place for these two.
    quartiles[0] = at(std::ceil(double(n) * 0.25 - 1.0));
    quartiles[2] = at(std::ceil(double(n) * 0.75 - 1.0));
    // For an even n the two positions differ: four angles give 1.5, so elements 1 and 2 are
    // averaged. For an odd n both calls hit the same middle element.
    quartiles[1] = (at(std::floor(double(n - 1) * 0.5)) + at(std::ceil(double(n - 1) * 0.5))) * 0.5f;
}

// Writes plain lines of text into the caller's open cell. The quartiles and their limits are
// worked out here from the angle list, while the median height and the score are read from the
// vector as they stand.
void ANPR2Report::writeVectorStatistics(const PossibleCharVector &vector)
{
    TkCore::CLocaleScope cLocale;
    // Collects the heights into one line. Each value brings its own comma and blank, the last one
    // included, so heights 30 and 32 read as "30 px, 32 px, ".
    TkCore::String text("Height(s): ");
    TkCore::String piece;
    for (unsigned i = 0; i < vector.heights().size(); ++i) {
        // sprintf replaces what piece held before, so one string serves for all values and text
        // alone grows.
        piece.sprintf("%d px, ", vector.heights()[int(i)]);
        text += piece;
    }
    writeLine("    <br/>");
    writeLine(TkCore::String("  <span>") + text + "</span>");
    writeLine("    <br/>");
    piece.sprintf("  <span>Median height: %f px<br/></span>", double(vector.medianHeight()));
    writeLine(piece);
    text = "Angle(s): ";
    for (unsigned i = 0; i < vector.angles().size(); ++i) {
        piece.sprintf("%f, ", double(vector.angles()[int(i)]));
        text += piece;
    }
    writeLine("    <br/>");
    writeLine(TkCore::String("  <span>") + text + "</span>");
    float q[3];
    angleQuartiles(vector.angles(), q);
    // Filled by angleFence through the two pointers. The report prints them as Min and Max, but
    // they are limits derived from the three quartiles, not the smallest and largest angle of the
    // list.
    float low = 0.f, high = 0.f;
    PossibleCharVector::angleFence(q[0], q[1], q[2], &low, &high);
    writeLine("    <br/>");
    piece.sprintf("  <span>Quartile: Q1=%f, Q2=%f, Q3=%f, Min=%f, Max=%f<br/></span>", double(q[0]), double(q[1]),
                  double(q[2]), double(low), double(high));
    writeLine(piece);
    writeLine("    <br/>");
    piece.sprintf("  <span>Score: %f</span>", double(vector.score()));
    writeLine(piece);
}

// Writes a complete table from charsAreaImage and plateNumber, so it belongs after the steps that
// fill these two members of the plate.
void ANPR2Report::writeFinalPlate(const PossiblePlate &plate)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("    <table>");
    writeLine("      <tr>");
    writeLine("        <th colspan=2 align=\"left\">Final plate<th>");
    writeLine("      </tr>");
    writeLine("      <tr>");
    writeLine("        <td>Plate:</td>");
    writeLine("        <td>");
    writeStepPicture(plate.charsAreaImage, "plate_final", 1);
    writeLine("        </td>");
    writeLine("      </tr>");
    writeLine("      <tr>");
    writeLine("        <td>Chars:</td>");
    writeLine("        <td>");
    // c_str() is tested for null before it is joined to the markup, so a plate without a text
    // gives an empty span.
    writeLine(TkCore::String("  <span>") + (plate.plateNumber.c_str() ? plate.plateNumber.c_str() : "") + "</span>");
    writeLine("        </td>");
    writeLine("      </tr>");
    writeLine("    </table>");
}

// Opens the fieldset of a plate. Both counters are moved on before any output, so names built
// later for this plate and its characters carry the right numbers.
void ANPR2Report::writePlateStart(const PossiblePlate &plate)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    ++m_plateCounter;
    // Character numbers start again with each plate. Without this line the characters of the
    // second plate would continue the numbers of the first.
    m_charCounter = 0;
    TkCore::String line;
    writeLine("  <fieldset>");
    // Columns come before rows, so the text reads as width x height: a plate image of 40 rows and
    // 180 columns appears as 180x40.
    line.sprintf("    <legend>Possible plate: %dx%d</legend>", plate.plateImage.cols, plate.plateImage.rows);
    writeLine(line);
}

void ANPR2Report::writePlateEnd()
{
    writeLine("  </fieldset>");
}

// Leaves the row open after the picture of workImage, which stands under Initial. The other five
// cells come from the writers below.
void ANPR2Report::writeRowsTableStart(const PossiblePlate &plate)
{
    writeLine("    <table>");
    writeLine("      <tr>");
    writeLine("        <th colspan=\"6\" align=\"left\">Rows detection</th>");
    writeLine("      </tr>");
    writeLine("      <tr>");
    // The order of these titles decides what each later picture cell is taken for. A further
    // column also needs a new colspan in the title row above and in the rows of the vector
    // sections, which all say 6.
    for (const char *cell : {"Initial", "Resized", "Preprocess", "Contours", "Characters", "Characters filtered"})
        writeLine(TkCore::String("        <td>") + cell + "</td>");
    writeLine("      </tr>");
    writeLine("      <tr>");
    writeLine("        <td>");
    writeStepPicture(plate.workImage, "plate_orig", 1);
    writeLine("        </td>");
}

// Adds a single cell to the open row and no row markup. The next three writers do the same, so
// none of them can stand outside the rows table.
void ANPR2Report::writePlateResize(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("        <td>");
    writeStepPicture(image, "plate_resize", 1);
    writeLine("        </td>");
}

void ANPR2Report::writePlatePreprocess(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("        <td>");
    writeStepPicture(image, "plate_preprocess", 1);
    writeLine("        </td>");
}

// The points are passed on unscaled, so width and height must belong to the same coordinates as
// the contours. After a resize, the size from before it would no longer fit them.
void ANPR2Report::writePlateContours(int width, int height, const Contours &contours)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("      <td>");
    drawContourPicture(width, height, contours, "plate_countours", 1, kWhite, false);
    writeLine("      </td>");
}

void ANPR2Report::writePlateCharsFound(int width, int height, const TkCore::Vector<PossibleChar> &chars)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("      <td>");
    drawContourPicture(width, height, contoursOf(chars), "plate_chars", 1, kWhite, false);
    writeLine("      </td>");
}

void ANPR2Report::writePlateCharsRowFiltered(int width, int height, const TkCore::Vector<PossibleChar> &chars)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("      <td>");
    drawContourPicture(width, height, contoursOf(chars), "plate_charsrowfiltered", 1, kWhite, false);
    writeLine("      </td>");
    // This is the sixth and last cell, so the row ends here, and the vector sections that follow
    // start with rows of their own.
    writeLine("    </tr>");
}

// Puts an inner table into one cell across the six columns, with outlines and statistics side by
// side for each vector. An empty list leaves the title row and an inner table without rows.
void ANPR2Report::writePlateVectors(int width, int height, const PossibleCharVectorList &vectors)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("    <tr>");
    writeLine("      <td colspan=\"6\">Vectors</td>");
    writeLine("    </tr>");
    writeLine("    <tr>");
    writeLine("      <td colspan=\"6\">");
    writeLine("      <table>");
    for (unsigned k = 0; k < vectors.size(); ++k) {
        writeLine("      <tr>");
        writeLine("      <td>");
        drawContourPicture(width, height, contoursOf(vectors[int(k)]), "plate_vector", 1, kWhite, false);
        writeLine("      </td>");
        writeLine("      <td>");
        writeVectorStatistics(vectors[int(k)]);
        writeLine("      </td>");
        writeLine("      </tr>");
    }
    writeLine("      </table>");
    writeLine("      </td>");
    writeLine("    </tr>");
}

// Places the pictures of all vectors in one cell, in list order and without the statistics that
// writePlateVectors prints.
void ANPR2Report::writePlateVectorsBest(int width, int height, const PossibleCharVectorList &vectors)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("    <tr>");
    writeLine("      <td colspan=\"6\">Vectors best</td>");
    writeLine("    </tr>");
    writeLine("    <tr>");
    writeLine("      <td colspan=\"6\">");
    for (unsigned k = 0; k < vectors.size(); ++k)
        drawContourPicture(width, height, contoursOf(vectors[int(k)]), "plate_vectorbest", 1, kWhite, false);
    writeLine("      </td>");
    writeLine("    </tr>");
}

// Takes a group and draws one picture for each vector in it, so the character rows of the plate
// stay apart. writeVectorGroups, in contrast, merges the vectors of a group into a single picture.
void ANPR2Report::writePlateVectorsAdjusted(int width, int height, const PossibleCharVectorGroup &group)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("    <tr>");
    writeLine("      <td colspan=\"6\">Vectors adjusted</td>");
    writeLine("    </tr>");
    writeLine("    <tr>");
    writeLine("      <td colspan=\"6\">");
    for (unsigned k = 0; k < group.size(); ++k)
        drawContourPicture(width, height, contoursOf(group[int(k)]), "plate_vectoradjusted", 1, kWhite, false);
    writeLine("      </td>");
    writeLine("    </tr>");
}

void ANPR2Report::writeRowsTableEnd()
{
    writeLine("      </tr>");
    writeLine("    </table>");
}

// Prints each character above the size and the corners of its refined box. A box 20 wide and 40
// high at (5,7) reads as 20x40 and [5,7 25,47]; the second corner is one past the last column and
// row inside the box.
void ANPR2Report::writeRecognizedChars(const TkCore::Vector<RecognizedChar> &chars)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    writeLine("    <br/>");
    writeLine("    <table>");
    writeLine("      <tr>");
    // The title spans one column per character, because the row below has one cell for each. The
    // cast makes the size match %u.
    line.sprintf("        <th align=\"left\" colspan=\"%u\">Recognized chars</th>", unsigned(chars.size()));
    writeLine(line);
    writeLine("      </tr>");
    writeLine("      <tr>");
    for (unsigned i = 0; i < chars.size(); ++i) {
        const RecognizedChar &c = chars[int(i)];
        writeLine("    <td align=\"center\">");
        line.sprintf("%c<br/>%dx%d<br/>[%d,%d %d,%d]", c.bestCharacter(), c.refinedWidth, c.refinedHeight, c.refinedX,
                     c.refinedY, c.refinedX + c.refinedWidth, c.refinedY + c.refinedHeight);
        writeLine(line);
        writeLine("    </td>");
    }
    writeLine("      </tr>");
    writeLine("    </table>");
}

// The locale scope is there for the %f alone; writers that print just text or whole numbers do
// without it.
void ANPR2Report::writeMedianHeight(float height)
{
    TkCore::CLocaleScope cLocale;
    TkCore::String line;
    writeLine("  <br/>");
    line.sprintf("  <span>Median height %f</span>", double(height));
    writeLine(line);
}

void ANPR2Report::writePattern(const TkCore::String &text)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("<br/>");
    // A null pointer from c_str() is replaced by an empty text before the pieces are joined, as in
    // writeFinalPlate.
    writeLine(TkCore::String("<span>Pattern: ") + (text.c_str() ? text.c_str() : "") + "</span>");
}

// Prints the same label as writePattern, so in the finished page the two lines can be told apart
// only by their order and content.
void ANPR2Report::writeFormatPattern(const TkCore::String &text)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("<br/>");
    writeLine(TkCore::String("<span>Pattern: ") + (text.c_str() ? text.c_str() : "") + "</span>");
}

void ANPR2Report::writePlateNumber(const TkCore::String &text)
{
    writeLine("  <br/>");
    if (text.isEmpty())
        writeLine("  <span>Plate number: None</span>");
    else
        writeLine(TkCore::String("  <span>Plate number: ") + text + "</span>");
}

namespace
{
// A view of the rectangle clipped to the matrix; empty when nothing is left.
cv::Mat clippedCut(const cv::Mat &image, const cv::Rect &rect)
{
    // Intersects the rectangle with the full picture: in a 100x40 image, a 20x30 rectangle at
    // (90,-5) becomes 10x25 at (90,0). Without this step OpenCV throws an exception for a region
    // that reaches outside the matrix.
    const cv::Rect inside = rect & cv::Rect(0, 0, image.cols, image.rows);
    // A rectangle wholly outside the picture comes out of the intersection with size zero. The
    // caller then gets an empty matrix and goes on with the report.
    if (image.empty() || inside.width <= 0 || inside.height <= 0)
        return cv::Mat();
    // Shares its pixels with image and copies nothing, so drawing on the result would change the
    // source picture.
    return image(inside);
}

// The format must contain exactly one %d. Besides angles it also takes the positions of characters
// and rectangles in the chunk sections. An angle of -5 with slant_rotated_%d gives
// slant_rotated_-5.
TkCore::String stepWithAngle(const char *format, int angle)
{
    TkCore::String step;
    step.sprintf(format, angle);
    return step;
}
} // namespace

// Writes a complete row and opens no time scope, since the slant steps that call it hold one.
void ANPR2Report::writeSlantRow(const char *caption, const cv::Mat &picture, const TkCore::String &step)
{
    writeLine("    <tr>");
    writeLine(caption);
    writeLine("      <td>");
    writeStepPicture(picture, step, 1);
    writeLine("      </td>");
    writeLine("    </tr>");
}

void ANPR2Report::writeSlantStart(const cv::Mat &plate)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("    <table>");
    writeLine("      <tr>");
    writeLine("        <th colspan=\"5\" align=\"left\">Slant correction</th>");
    writeLine("      </tr>");
    writeLine("      <tr>");
    writeLine("        <td>Initial</td>");
    writeLine("        <td>");
    writeStepPicture(plate, "slant_orig", 1);
    writeLine("        </td>");
}

void ANPR2Report::writeSlantArea(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeSlantRow("      <td>Area</td>", image, "slant_area");
}

void ANPR2Report::writeSlantThreshold(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeSlantRow("      <td>Threshold</td>", image, "slant_threshold");
}

// Writes the row itself, because writeSlantRow takes a finished matrix and the picture here is
// still to be drawn from contours. writeSlantChars does the same for its candidates.
void ANPR2Report::writeSlantContours(int width, int height, const Contours &contours)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("    <tr>");
    writeLine("      <td>Contour</td>");
    writeLine("      <td>");
    drawContourPicture(width, height, contours, "slant_contours", 1, kWhite, false);
    writeLine("      </td>");
    writeLine("    </tr>");
}

void ANPR2Report::writeSlantChars(int width, int height, const TkCore::Vector<PossibleChar> &chars)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("    <tr>");
    writeLine("      <td>Characters</td>");
    writeLine("      <td>");
    drawContourPicture(width, height, contoursOf(chars), "slant_chars", 1, kWhite, false);
    writeLine("      </td>");
    writeLine("    </tr>");
}

void ANPR2Report::writeSlantCharsArea(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeSlantRow("      <td>Char area</td>", image, "slant_charsarea");
}

void ANPR2Report::writeSlantRotated(const cv::Mat &image, int angle)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    writeLine("    <tr>");
    line.sprintf("      <td>Angle %d</td>", angle);
    writeLine(line);
    writeLine("      <td valign=\"middle\">");
    // With the angle in the step name, the pictures of different angles can be told apart by name
    // as well as by number.
    writeStepPicture(image, stepWithAngle("slant_rotated_%d", angle), 1);
}

// Writes no cell of its own: the picture joins the rotated one in the cell that writeSlantRotated
// left open.
void ANPR2Report::writeSlantRotatedThreshold(const cv::Mat &image, int angle)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeStepPicture(image, stepWithAngle("slant_rotated_%d_thresh", angle), 1);
}

// The step name ends in _proj, while the normalized variant further down ends in _projn, so both
// can be reported for one angle and still be told apart.
void ANPR2Report::writeSlantRotatedProjection(const cv::Mat &projection, int angle, int length)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    drawProjectionPicture(projection, true, length, stepWithAngle("slant_rotated_%d_proj", angle), 1);
}

// Prints totals of a projection as text. For the values 0, 3, 5, 0 it gives a sum of 8, a mean of
// 2 and a count of 2: the mean divides by all values, zeros included, while the count takes just
// the nonzero ones.
void ANPR2Report::writeProjectionSums(const cv::Mat &projection)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::CLocaleScope cLocale;
    long long sum = 0;
    int count = 0;
    size_t values = 0;
    // The loop reads single bytes through at<uint8_t>, so only an 8-bit matrix with one channel
    // may enter it. With another type the bytes would not be the projection's values.
    if (projection.type() == CV_8UC1) {
        values = projection.total();
        // Walks both dimensions, so a projection stored as one row and one stored as one column
        // are summed alike.
        for (int y = 0; y < projection.rows; ++y)
            for (int x = 0; x < projection.cols; ++x) {
                const uint8_t v = projection.at<uint8_t>(y, x);
                sum += v;
                // The comparison yields 0 or 1 and is added directly, which counts the nonzero
                // values.
                count += v != 0;
            }
    }
    const double mean = double(sum) / double(values);
    TkCore::String line;
    writeLine("  <span><br/></span>");
    line.sprintf("  <span>Sum:%lld, Mean:%f, Count:%d</span>", sum, mean, count);
    writeLine(line);
}

void ANPR2Report::writeSlantAngleShape(const SlantAngle &angle)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    line.sprintf("  <span>Hollow: %d, Floor: %d, Peak: %d</span>", angle.hollowCount, angle.floorCount,
                 angle.peakCount);
    writeLine(line);
    writeLine("      </td>");
    writeLine("      </tr>");
}

// Lists the angles in the order of the list, not sorted by score, so the best one has to be found
// by comparing the printed values.
void ANPR2Report::writeSlantScores(const SlantAngleList &angles)
{
    TkCore::CLocaleScope cLocale;
    writeLine("    <tr>");
    writeLine("      <td>Score</td>");
    writeLine("      <td valign=\"middle\">");
    TkCore::String line;
    for (unsigned i = 0; i < angles.size(); ++i) {
        line.sprintf("  <span>Angle %d with score %f<br/></span>", angles[int(i)].angle, double(angles[int(i)].score));
        writeLine(line);
    }
    writeLine("      </td>");
    writeLine("      </tr>");
}

// Shows the plate before and after the correction with the angle between them, then closes the
// table that writeSlantStart opened. The first picture reuses the step name slant_orig, so just
// the picture number separates it from the one at the top of the table.
void ANPR2Report::writeSlantResult(const cv::Mat &plate, const cv::Mat &deslanted, int angle)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    writeLine("    <tr>");
    writeLine("      <td>Result</td>");
    writeLine("      <td valign=\"middle\">");
    writeStepPicture(plate, "slant_orig", 1);
    line.sprintf("  <span><= %d degree =></span>", angle);
    writeLine(line);
    writeStepPicture(deslanted, "slant_deslanted", 1);
    writeLine("      </td>");
    writeLine("    </tr>");
    writeLine("  </table>");
}

// Frame for the chunk steps that show a matrix. writeChunkProjectionRow writes the same frame
// around a projection. Both leave the timing to their callers.
void ANPR2Report::writeChunkRow(const char *caption, const cv::Mat &picture, const char *step)
{
    writeLine("      <tr>");
    writeLine(caption);
    writeLine("        <td>");
    writeStepPicture(picture, step, 1);
    writeLine("        </td>");
    writeLine("      </tr>");
}

void ANPR2Report::writeChunkProjectionRow(const char *caption, const cv::Mat &projection, int length, const char *step)
{
    writeLine("      <tr>");
    writeLine(caption);
    writeLine("        <td>");
    drawProjectionPicture(projection, true, length, step, 1);
    writeLine("        </td>");
    writeLine("      </tr>");
}

// The title gives the position of the chunk's box and then its width and height, unlike
// writeRecognizedChars, which prints two corners. The table stays open for the chunk steps until
// writeChunkEnd.
void ANPR2Report::writeChunkStart(const cv::Mat &chunk, const cv::Rect &rect, int index)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    writeLine("    <table>");
    writeLine("      <tr>");
    line.sprintf("        <th colspan=\"2\" align=\"left\">Plate chunk %d [%d,%d %dx%d]</th>", index, rect.x, rect.y,
                 rect.width, rect.height);
    writeLine(line);
    writeLine("      </tr>");
    writeChunkRow("        <td>Initial</td>", chunk, "platechunk_orig");
}

void ANPR2Report::writeChunkContrast(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeChunkRow("        <td>Contrast</td>", image, "platechunk_contrast");
}

void ANPR2Report::writeChunkBlurred(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeChunkRow("        <td>Blurred</td>", image, "platechunk_blurred");
}

void ANPR2Report::writeChunkAdaptiveThreshold(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeChunkRow("        <td>Adaptive thresholding</td>", image, "platechunk_adaptivethresholding");
}

void ANPR2Report::writeChunkProjection(const cv::Mat &projection, int length)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeChunkProjectionRow("        <td>Horizontal projection</td>", projection, length, "platechunk_hproj");
}

// Cuts each rectangle out of the thresholded chunk, so the rectangles must be in chunk
// coordinates. One that lies outside is handed on as an empty matrix and still uses up its number,
// so the number in a step name equals the position in rects.
void ANPR2Report::writeChunkChars(const cv::Mat &thresholded, const std::vector<cv::Rect> &rects, int medianWidth)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    writeLine("      <tr>");
    writeLine("        <td>Characters</td>");
    writeLine("        <td>");
    for (size_t k = 0; k < rects.size(); ++k)
        writeStepPicture(clippedCut(thresholded, rects[k]), stepWithAngle("platechunk_char_%d", int(k)), 1);
    writeLine("        </td>");
    writeLine("      </tr>");
    writeLine("      <tr>");
    writeLine("        <td>Median width</td>");
    writeLine("        <td>");
    line.sprintf("  <span>%d px</span>", medianWidth);
    writeLine(line);
    writeLine("        </td>");
    writeLine("      </tr>");
}

void ANPR2Report::writeChunkEnd()
{
    writeLine("    </table>");
}

// The rectangles of several vectors come in one list, and each is cut from the thresholdImage of
// the vector its index names. Its coordinates must therefore refer to that image and not to the
// whole plate.
void ANPR2Report::writePlateChars(const PossibleCharVectorList &vectors, const PossibleCharRectList &rects,
                                  int medianWidth)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    writeLine("    <table>");
    writeLine("      <tr>");
    writeLine("        <th colspan=\"5\" align=\"left\">Characters</th>");
    writeLine("      </tr>");
    writeLine("      <tr>");
    writeLine("        <td>Initial</td>");
    writeLine("        <td>");
    for (unsigned i = 0; i < rects.size(); ++i) {
        const PossibleCharRect &r = rects[int(i)];
        // Tests the index at both ends before it is used: with two vectors, 0 and 1 pass while -1
        // and 2 are skipped. The negative test comes first, so the cast to unsigned does not
        // change a value that reaches it.
        if (r.index < 0 || unsigned(r.index) >= vectors.size())
            continue;
        writeStepPicture(clippedCut(vectors[r.index].thresholdImage, r.rect), "platechars_orig", 1);
    }
    writeLine("        </td>");
    writeLine("      </tr>");
    writeLine("      <tr>");
    writeLine("        <td>Median width</td>");
    line.sprintf("        <td>%d px</td>", medianWidth);
    writeLine(line);
    writeLine("      </tr>");
}

// Nests a table in the second cell of the row, so that each character gets a cell with its size
// printed under its picture.
void ANPR2Report::writePlateCharsAdjusted(const PossibleCharVectorList &vectors, const PossibleCharRectList &rects)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    writeLine("      <tr>");
    writeLine("        <td>Adjusted</td>");
    writeLine("        <td>");
    writeLine("          <table>");
    writeLine("          <tr>");
    for (unsigned i = 0; i < rects.size(); ++i) {
        const PossibleCharRect &r = rects[int(i)];
        // Tested before the cell is opened, so a skipped rectangle leaves no empty cell behind.
        if (r.index < 0 || unsigned(r.index) >= vectors.size())
            continue;
        writeLine("        <td align=\"center\">");
        writeStepPicture(clippedCut(vectors[r.index].thresholdImage, r.rect), "platechars_adjusted", 1);
        writeLine("      <br/>");
        // Prints the rectangle as it was given, before clipping, so the numbers can be larger than
        // the picture above them when the rectangle reaches over the edge.
        line.sprintf("  <span>%dx%d</span>", r.rect.width, r.rect.height);
        writeLine(line);
        writeLine("        </td>");
    }
    writeLine("          </tr>");
    writeLine("          </table>");
    writeLine("        </td>");
    writeLine("      </tr>");
    writeLine("    </table>");
}

// The title carries the number of sets, so an empty result is visible as 0. Each set gets one row
// with its position and its outlines.
void ANPR2Report::writeSimilarSizeSets(const TkCore::Rect &area,
                                       const TkCore::Vector<TkCore::Vector<PossibleChar>> &sets)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::String line;
    writeLine("  <table>");
    writeLine("    <tr>");
    line.sprintf("      <th colspan=\"2\">Possible char similar size set (%u)</th>", unsigned(sets.size()));
    writeLine(line);
    writeLine("    </tr>");
    for (unsigned k = 0; k < sets.size(); ++k) {
        writeLine("    <tr>");
        writeLine("      <td align=\"center\" valign=\"middle\">");
        line.sprintf("  <span>Char list %u</span>", k);
        writeLine(line);
        writeLine("      </td>");
        writeLine("      <td align=\"center\" valign=\"top\">");
        // Drawn in mid grey and with firstOnly set, while the other contour pictures of these
        // sections are white and pass false.
        drawContourPicture(area.width, area.height, contoursOf(sets[int(k)]), "area_possiblecharsimilar", 1,
                           cv::Scalar(127), true);
        writeLine("      </td>");
        writeLine("    </tr>");
    }
    writeLine("  </table>");
}

void ANPR2Report::writePlateThreshold(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("        <td>");
    writeStepPicture(image, "plate_threshold", 1);
    writeLine("        </td>");
}

// Adds a picture and a line of text at the current place without a cell of its own, so the
// surrounding markup is up to the caller. The angle is printed with two decimals.
void ANPR2Report::writePlateSkewHough(const cv::Mat &image, float angle)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    TkCore::CLocaleScope cLocale;
    writeStepPicture(image, "plate_skewhough", 1);
    TkCore::String line;
    line.sprintf("    <span>Angle: %0.2f</span>", double(angle));
    writeLine(line);
}

void ANPR2Report::writePlateSkewChar(const cv::Mat &image, int index)
{
    (void)index;
    TkCore::ChronoUpdater timed(m_reportTime);
    // Enlarged 4 times, where the other step pictures of these sections are written with zoom 1.
    writeStepPicture(image, "plate_skewchar", 4);
}

void ANPR2Report::writePlateSkewContours(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeStepPicture(image, "plate_skewcontours", 1);
}

// Draws its own picture and passes it to writeMatPicture under the name plate_square, without
// going through the step picture writers.
void ANPR2Report::writePlateSquares(const cv::Mat &sizeOf, const Contours &quadrilaterals)
{
    cv::Mat canvas;
    // A canvas is created only for a size of at least 1x1. Otherwise it stays an empty matrix and
    // is handed on as such.
    if (sizeOf.cols >= 1 && sizeOf.rows >= 1) {
        canvas = cv::Mat(sizeOf.rows, sizeOf.cols, CV_8UC1, cv::Scalar(0));
        // Lists without points are passed over. The others are drawn as closed outlines, with the
        // last point joined to the first, 3 pixels thick; smoothing of the line edges leaves grey
        // values on the canvas besides 0 and 255.
        for (const auto &q : quadrilaterals)
            if (!q.empty())
                cv::polylines(canvas, q, true, kWhite, 3, cv::LINE_AA);
    }
    writeMatPicture(canvas, 1, "plate_square");
}

void ANPR2Report::writeSlantRotatedProjectionNormalized(const cv::Mat &projection, int angle, int length)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    drawProjectionPicture(projection, true, length, stepWithAngle("slant_rotated_%d_projn", angle), 1);
}

void ANPR2Report::writeChunkThreshold(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeChunkRow("        <td>Threshold</td>", image, "platechunk_threshold");
}

void ANPR2Report::writeChunkThresholdResize(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeChunkRow("        <td>Resize</td>", image, "platechunk_thresholdresize");
}

void ANPR2Report::writeChunkProjectionArea(const cv::Mat &image)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeChunkRow("        <td>Char area</td>", image, "platechunk_projarea");
}

void ANPR2Report::writeChunkProjectionNormalized(const cv::Mat &projection, int length)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeChunkProjectionRow("        <td>Normalized</td>", projection, length, "platechunk_hprojn");
}

// Takes whole candidates and builds the rectangles from their box fields, where writeChunkChars
// receives finished rectangles. The boxes must be in the coordinates of the thresholded chunk.
void ANPR2Report::writeChunkLongestVectors(const cv::Mat &thresholded, const TkCore::Vector<PossibleChar> &chars)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("      <tr>");
    writeLine("        <td>Characters</td>");
    writeLine("        <td>");
    for (unsigned k = 0; k < chars.size(); ++k) {
        const PossibleChar &c = chars[int(k)];
        writeStepPicture(clippedCut(thresholded, cv::Rect(c.x, c.y, c.width, c.height)),
                         stepWithAngle("platechunk_longestvector_%d", int(k)), 1);
    }
    writeLine("        </td>");
    writeLine("      </tr>");
}

// The position stands inside the step name, so both cuts of one character share their beginning:
// platechunk_char_2 and platechunk_char_2_adjusted.
void ANPR2Report::writeChunkCharsAdjusted(const cv::Mat &thresholded, const std::vector<cv::Rect> &rects)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    writeLine("      <tr>");
    writeLine("        <td>Characters adjusted</td>");
    writeLine("        <td>");
    for (size_t k = 0; k < rects.size(); ++k)
        writeStepPicture(clippedCut(thresholded, rects[k]), stepWithAngle("platechunk_char_%d_adjusted", int(k)), 1);
    writeLine("        </td>");
    writeLine("      </tr>");
}

// Cuts the candidate's box out of image, so image must be the picture in whose coordinates the
// candidate is given. The legend shows the box unclipped, even if the cut turns out smaller.
void ANPR2Report::writePossibleCharStart(const cv::Mat &image, const PossibleChar &possibleChar)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    // Counted up before the step name is built, so the first character after writePlateStart gets
    // number 1.
    ++m_charCounter;
    const cv::Rect rect(possibleChar.x, possibleChar.y, possibleChar.width, possibleChar.height);
    TkCore::String line;
    writeLine("  <fieldset>");
    line.sprintf("    <legend>Possible char: [%d,%d %dx%d]</legend>", rect.x, rect.y, rect.width, rect.height);
    writeLine(line);
    TkCore::String step;
    // Joins the area, plate and character numbers: area 3, plate 2 and character 1 give
    // a3_9plate2_6char_1init. The cast is needed because int64_t may be plain long on some
    // platforms, which does not match %lld.
    step.sprintf("a%lld_9plate%d_6char_%dinit", static_cast<long long>(m_areaCounter), m_plateCounter, m_charCounter);
    writeStepPicture(clippedCut(image, rect), step, 1);
}

void ANPR2Report::writeCharMaxThreshold(const cv::Mat &image)
{
    // The number in front has two digits, so an alphabetical listing puts 08 and 09 before 14; a
    // plain 9 would sort after it.
    writeCharImageCell(image, "08maxthres");
}

void ANPR2Report::writeCharExtents(const cv::Mat &image)
{
    writeCharImageCell(image, "09exts");
}

void ANPR2Report::writeCharRect(const cv::Mat &image)
{
    writeCharImageCell(image, "14rect");
}
