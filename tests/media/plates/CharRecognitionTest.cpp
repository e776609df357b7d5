/*
 * Follows a character cell through recognition: filtering candidates by height, refining the box
 * in two passes, and reporting the steps as table cells and pictures. CharRow opens a report page;
 * its cellsOf writes one character row, closes the page and counts the cells, and that count tells
 * how far recognition got before it gave up. The same cells run without a report must give the
 * same result. The last tests fix the text written for feature bytes, matches and the final
 * clipping.
 */
#include "media/plates/CharRecognition.h"

#include "media/plates/ANPR2Report.h"
#include "media/plates/RecordingEncoder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>

#include <string>
#include <vector>

namespace
{

using namespace TvPlates;

PossibleChar charOf(int id, int width, int height)
{
    PossibleChar c;
    c.id = id;
    c.width = width;
    c.height = height;
    return c;
}

std::vector<int> idsOf(const TkCore::Vector<PossibleChar> &chars)
{
    std::vector<int> ids;
    for (unsigned i = 0; i < chars.size(); ++i)
        ids.push_back(chars[int(i)].id);
    return ids;
}

TEST(CharHeightFilter, NothingNearTheHintGivesAnEmptyList)
{
    TkCore::Vector<PossibleChar> chars;
    chars.append(charOf(1, 10, 50));
    chars.append(charOf(2, 10, 10));
    // With the band of 0.8 to 1.2 times the hint, as in the tests below, 20 allows 16 to 24, and
    // neither 50 nor 10 is inside.
    EXPECT_TRUE(filterCharsByHeight(chars, 20).isEmpty());
}

TkCore::Vector<PossibleChar> charsOf(const std::vector<std::array<int, 3>> &rows)
{
    TkCore::Vector<PossibleChar> chars;
    for (const auto &r : rows)
        chars.append(charOf(r[0], r[1], r[2]));
    return chars;
}

// Ids 2 and 3 are 7 wide and so pass the minimum width of 10 x 0.6 = 6; it is their heights of 20
// and 50 that rule them out.
TEST(CharHeightFilter, OneCandidateNearTheHintSetsTheLimitsAlone)
{
    // Hint 40: the band 32..48 holds only 10 x 40: minWidth 6, heights 34 (34.4) .. 45 (44.8).
    // Candidates outside the band are judged against those limits too.
    EXPECT_EQ(idsOf(filterCharsByHeight(charsOf({{2, 7, 20}, {1, 10, 40}, {3, 7, 50}}), 40)), (std::vector<int>{1}));
}

TEST(CharHeightFilter, WidthExactlyAtTheMinimumIsDroppedHeightsAtTheLimitsKept)
{
    // Hint 100, band 80..120. Widths 6 10 10 -> median 10 -> minWidth 6: id 3 at exactly 6 is dropped.
    EXPECT_EQ(idsOf(filterCharsByHeight(charsOf({{1, 10, 100}, {2, 10, 100}, {3, 6, 100}}), 100)),
              (std::vector<int>{1, 2}));
    // Heights 85 86 100 100 112 113 -> median 100 -> 86..112, both limits kept, input order kept.
    EXPECT_EQ(idsOf(filterCharsByHeight(
                  charsOf({{4, 10, 112}, {1, 10, 100}, {5, 10, 85}, {2, 10, 100}, {3, 10, 86}, {6, 10, 113}}), 100)),
              (std::vector<int>{4, 1, 2, 3}));
}

TEST(CharBoxRefinement, CellWithoutBrightRowKeepsXAndWidthAndGetsHeightZero)
{
    const cv::Mat empty(20, 10, CV_8UC1, cv::Scalar(0));
    cv::Rect box(5, 7, 10, 20);
    EXPECT_FALSE(refineCharBox(empty, true, box));
    EXPECT_EQ(box, cv::Rect(5, 7, 10, 0));
}

TEST(CharBoxRefinement, ShapeLimits)
{
    struct Case {
        int width;
        int height;
        bool ok;
    } cases[] = {{10, 8, false}, {10, 9, true}, {12, 9, false}};
    for (const Case &c : cases) {
        cv::Mat image(20, c.width, CV_8UC1, cv::Scalar(0));
        image(cv::Rect(0, 5, c.width, c.height)).setTo(255);
        // The origin on entry is the offset of the cell. The bright band starts at row 5, so y
        // becomes 200 + 5 = 205, and y and height are written even when the shape is refused.
        cv::Rect box(100, 200, 0, 0);
        EXPECT_EQ(refineCharBox(image, false, box), c.ok) << c.width << "x" << c.height;
        EXPECT_EQ(box.y, 205);
        EXPECT_EQ(box.height, c.height);
        if (c.ok)
            EXPECT_EQ(box, cv::Rect(100, 205, c.width, c.height));
    }
}

class CharRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report.setDirectory(folder.path().c_str());
        report.setPixmapEncoder(&encoder);
        ASSERT_TRUE(report.beginPage("T"));
    }
    // Cells of one character row written by the start, the steps and the end.
    int cellsOf(const ChunkImages &chunk, const cv::Rect &cell, CharSample &sample)
    {
        report.writeCharStart(chunk.blurred, cell);
        sample = recognizeCharCell(chunk, cell, &report);
        report.writeCharEnd();
        // The page is closed before the file is read back, so the caller has to begin a new page
        // for the next row.
        report.endPage();
        const std::string text = TvTest::readFile(report.filePath("index.html").c_str());
        int count = 0;
        for (size_t at = text.find("<td align=\"center\" valign=\"bottom\">"); at != std::string::npos;
             at = text.find("<td align=\"center\" valign=\"bottom\">", at + 1))
            ++count;
        EXPECT_NE(text.find("      </tr>\r\n    </table>\r\n      </fieldset>\r\n"), std::string::npos)
            << "table end right after the last cell";
        return count;
    }

    TvTest::TempDir folder;
    ANPR2Report report;
    TvTest::RecordingEncoder encoder;
};

// Both grey members share one pixel buffer, as copying a cv::Mat copies only the header.
ChunkImages chunkOf(const cv::Mat &grey, const cv::Mat &binary)
{
    ChunkImages chunk;
    chunk.contrast = grey;
    chunk.blurred = grey;
    chunk.binary = binary;
    return chunk;
}

struct RowCase {
    const char *name;
    int cells;
    bool ok;
    ChunkImages chunk;
    cv::Rect cell;
};

std::vector<RowCase> rowCases()
{
    std::vector<RowCase> cases;
    // First pass: no bright row.
    cases.push_back({"first pass, no rows", 4, false,
                     chunkOf(cv::Mat(16, 12, CV_8UC1, cv::Scalar(200)), cv::Mat(16, 12, CV_8UC1, cv::Scalar(0))),
                     cv::Rect(0, 0, 12, 16)});
    // First pass: rows fine, columns only two wide.
    {
        cv::Mat binary(20, 10, CV_8UC1, cv::Scalar(0));
        // colRange excludes its end, so columns 4 and 5 are bright over all 20 rows: the row
        // search succeeds and the width of 2 fails.
        binary.colRange(4, 6).setTo(255);
        cases.push_back({"first pass, narrow", 7, false, chunkOf(cv::Mat(20, 10, CV_8UC1, cv::Scalar(200)), binary),
                         cv::Rect(0, 0, 10, 20)});
    }
    // Second pass: one-row stripes give no run of rows.
    {
        // The white binary image lets the first pass accept the whole cell, so the failure comes
        // from the second pass, which works on the grey picture.
        cv::Mat grey(16, 12, CV_8UC1, cv::Scalar(255));
        for (int y = 0; y < 16; y += 2)
            grey.row(y).setTo(0);
        cases.push_back({"second pass, no rows", 11, false, chunkOf(grey, cv::Mat(16, 12, CV_8UC1, cv::Scalar(255))),
                         cv::Rect(0, 0, 12, 16)});
    }
    // Second pass: rows fine, a dark half too narrow for its height.
    {
        // 6 dark columns over 30 rows give a ratio of 0.2; the last case has 6 over 14, about
        // 0.43, and passes.
        cv::Mat grey(30, 12, CV_8UC1, cv::Scalar(255));
        grey.colRange(0, 6).setTo(0);
        cases.push_back({"second pass, narrow", 13, false, chunkOf(grey, cv::Mat(30, 12, CV_8UC1, cv::Scalar(255))),
                         cv::Rect(0, 0, 12, 30)});
    }
    // Both passes.
    {
        // Has to stay last: PicturesCarryTheirStepNames takes this case with back().
        cv::Mat grey(14, 12, CV_8UC1, cv::Scalar(255));
        grey.colRange(3, 9).setTo(0);
        cases.push_back({"both passes", 14, true, chunkOf(grey, cv::Mat(14, 12, CV_8UC1, cv::Scalar(255))),
                         cv::Rect(0, 0, 12, 14)});
    }
    return cases;
}

TEST_F(CharRow, CellCountsOfEveryWayThroughTheTwoPasses)
{
    for (const RowCase &c : rowCases()) {
        SCOPED_TRACE(c.name);
        TvTest::TempDir sub;
        // The first round finds the page from SetUp still open and closes it before the folder
        // changes; later rounds find it already closed by cellsOf.
        if (report.isPageOpen())
            report.endPage();
        report.setDirectory(sub.path().c_str());
        ASSERT_TRUE(report.beginPage("T"));
        CharSample withReport;
        EXPECT_EQ(cellsOf(c.chunk, c.cell, withReport), c.cells);
        EXPECT_EQ(withReport.ok, c.ok);
        // Comparison run without a report: writing the steps must not change the boxes or the
        // sample.
        const CharSample without = recognizeCharCell(c.chunk, c.cell, nullptr);
        EXPECT_EQ(without.ok, withReport.ok);
        EXPECT_EQ(without.box, withReport.box);
        EXPECT_EQ(without.finalBox, withReport.finalBox);
        if (c.ok) {
            EXPECT_EQ(without.sample.cols, 600);
            EXPECT_EQ(cv::norm(without.sample, withReport.sample, cv::NORM_INF), 0.0);
            // Dark columns 3 to 8 over all 14 rows.
            EXPECT_EQ(without.imageWidth, 6);
            EXPECT_EQ(without.imageHeight, 14);
        }
    }
}

TEST_F(CharRow, PicturesCarryTheirStepNames)
{
    const RowCase both = rowCases().back();
    encoder.entries.clear();
    CharSample sample;
    EXPECT_EQ(cellsOf(both.chunk, both.cell, sample), 14);
    std::vector<std::string> names;
    for (const auto &e : encoder.entries)
        names.push_back(TvTest::RecordingEncoder::fileName(e.path));
    // The leading counter runs without gaps, while the step numbers skip 08 and 14.
    const std::vector<std::string> expected = {
        "00001_a0_9plate0_6char1_0init.jpg",         "00002_a0_9plate0_6char1_01thresh.jpg",
        "00003_a0_9plate0_6char1_02vproj.jpg",       "00004_a0_9plate0_6char1_03bestheight.jpg",
        "00005_a0_9plate0_6char1_04hyphless.jpg",    "00006_a0_9plate0_6char1_05hproj.jpg",
        "00007_a0_9plate0_6char1_06bestrect.jpg",    "00008_a0_9plate0_6char1_07bestrecti.jpg",
        "00009_a0_9plate0_6char1_09thresh2.jpg",     "00010_a0_9plate0_6char1_10vproj2.jpg",
        "00011_a0_9plate0_6char1_11bestheight2.jpg", "00012_a0_9plate0_6char1_12hproj2.jpg",
        "00013_a0_9plate0_6char1_13bestrect2.jpg",   "00014_a0_9plate0_6char1_15scaled.jpg",
    };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(encoder.entries.back().picture->width(), 80);
    EXPECT_EQ(encoder.entries.back().picture->height(), 120);
}

TEST_F(CharRow, ErasedBandsLeaveTopBottomAndMiddleColumns)
{
    const cv::Mat full(20, 20, CV_8UC1, cv::Scalar(255));
    cv::Rect box(0, 0, 0, 0);
    encoder.entries.clear();
    EXPECT_TRUE(refineCharBox(full, true, box, &report));
    report.endPage();
    // Points into encoder.entries, and stays valid because nothing more is encoded in this test.
    const TvTest::RecordingEncoder::Entry *hyphenless = nullptr;
    for (const auto &e : encoder.entries)
        if (e.path.find("04hyphless") != std::string::npos)
            hyphenless = &e;
    ASSERT_NE(hyphenless, nullptr);
    TkImage::PicturePixmap &p = *hyphenless->picture;
    // Wraps the picture's own pixels without copying them, using its stride as row length.
    // Shrinking to 20 x 20 with nearest neighbour then undoes the enlargement made for the report.
    const cv::Mat big(p.height(), p.width(), CV_8UC1, p.planes()[0], size_t(p.stride(0)));
    cv::Mat work;
    cv::resize(big, work, cv::Size(20, 20), 0, 0, cv::INTER_NEAREST);
    cv::Mat expected(20, 20, CV_8UC1, cv::Scalar(255));
    // Rows 6 to 13 lose columns 0 to 5 and 14 to 19; the top and bottom six rows and the middle
    // columns 6 to 13 stay white.
    expected(cv::Rect(0, 6, 6, 8)).setTo(0);
    expected(cv::Rect(14, 6, 6, 8)).setTo(0);
    EXPECT_EQ(cv::norm(work, expected, cv::NORM_INF), 0.0);
}

TEST(CharReportValues, FeatureBytesTruncateIntoThirtyTwoBits)
{
    // The value is cut to an integer and its lowest byte kept: 255.9 becomes 255, 256 is 0x100 and
    // gives 00, -1 has all bits set and gives FF. C++ leaves converting NaN or numbers beyond the
    // integer range undefined, so the last three checks fix results the language does not promise;
    // FF and 00 are the low bytes of 0x7FFFFFFF and 0x80000000, the ends of the signed range.
    EXPECT_EQ(ANPR2Report::featureByte(255.9f), 0xFF);
    EXPECT_EQ(ANPR2Report::featureByte(256.f), 0x00);
    EXPECT_EQ(ANPR2Report::featureByte(-1.f), 0xFF);
    EXPECT_EQ(ANPR2Report::featureByte(std::nanf("")), 0x00);
    EXPECT_EQ(ANPR2Report::featureByte(1e20f), 0xFF);
    EXPECT_EQ(ANPR2Report::featureByte(-1e20f), 0x00);
}

TEST(CharReportValues, FeatureVectorLineAndMatchesTable)
{
    TvTest::TempDir folder;
    ANPR2Report report;
    report.setDirectory(folder.path().c_str());
    ASSERT_TRUE(report.beginPage("T"));
    cv::Mat features(1, 21, CV_32F, cv::Scalar(1.f));
    // Twenty values fill a line, so the 21st shows the break, and as 255.9 it also shows the
    // truncation to 0xFF.
    features.at<float>(0, 20) = 255.9f;
    report.writeFeatureVector(features);
    RecognizedChar rc;
    // The limit itself is rejected: only a distance below 6000000 is accepted. Both numbers are
    // whole and under 2^24, so a float holds them exactly.
    rc.addMatch('A', 5999999.f);
    rc.addMatch('B', 6000000.f);
    report.writeCharMatches(rc, 6000000.f);
    report.writeFinalClipping(cv::Rect(1, 2, 3, 4));
    report.endPage();
    const std::string page = TvTest::readFile(folder.file("index.html"));
    std::string values = "<br>";
    for (int i = 0; i < 20; ++i)
        values += "0x01,";
    values += "<br>0xFF,";
    EXPECT_NE(page.find("\r\n        <span>" + values + "</span>\r\n"), std::string::npos);
    EXPECT_NE(page.find("<td>A</td>\r\n    <td>5999999.000000</td>\r\n    <td><</td>\r\n    <td>6000000.000000</td>\r\n"
                        "    <td>Accepted</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>B</td>\r\n    <td>6000000.000000</td>\r\n    <td><</td>\r\n    <td>6000000.000000</td>\r\n"
                        "    <td>Rejected</td>"),
              std::string::npos);
    EXPECT_NE(page.find("    <br/>\r\n      <span>Final clipping: [1,2 3x4]</span>\r\n    <br/>\r\n"),
              std::string::npos);
}

} // namespace
