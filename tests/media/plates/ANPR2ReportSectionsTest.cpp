/*
 * Checks the section writers of the plate report against exact HTML and picture names. The fixture
 * opens a page in a temporary folder and gives the report an encoder that records pictures; a test
 * then calls writers in sequence, closes the page through page() and compares the text read back
 * from index.html. Picture names come from the recorded entries, in the order the encoder received
 * them. The report's counters for areas, plates, characters and pictures go into those names, so
 * adding, dropping or swapping a writer call can shift the names expected after it.
 */
#include "media/plates/ANPR2Report.h"

#include "media/plates/RecordingEncoder.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace
{

using namespace TvPlates;

// SetUp leaves a page open, so a test can call writers straight away. Whatever should appear in
// the text must be written before page(), which closes the page. The report is given the encoder's
// address, so the entries the tests read are the ones it filled.
class ReportSections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report.setDirectory(folder.path().c_str());
        report.setPixmapEncoder(&encoder);
        // A fatal failure here makes GoogleTest skip the test body, so the writers do not run
        // without an open page.
        ASSERT_TRUE(report.beginPage("T"));
    }
    // Ends the page before reading the file, so the text includes the foot. bodyOf relies on that
    // when it cuts off the closing lines.
    std::string page()
    {
        report.endPage();
        return TvTest::readFile(folder.file("index.html"));
    }
    // Drops the folder from the recorded paths, so expectations do not depend on where the
    // temporary folder lies. The order is that of encoding.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto &e : encoder.entries)
            out.push_back(TvTest::RecordingEncoder::fileName(e.path));
        return out;
    }

    TvTest::TempDir folder;
    ANPR2Report report;
    TvTest::RecordingEncoder encoder;
};

// The unsorted row 4, 1, 3, 2 shows how the values are chosen. Sorted it is 1, 2, 3, 4; the median
// is the mean of the middle pair, 2.5, while the outer quartiles are elements of the list, 1 and
// 3, with no interpolation. One angle serves as all three quartiles, and no angles give zeros.
TEST(ReportVectorStatistics, QuartilesOfTheAngles)
{
    struct Case {
        std::vector<float> angles;
        float q1, q2, q3;
    } cases[] = {
        {{}, 0.f, 0.f, 0.f},
        {{5.f}, 5.f, 5.f, 5.f},
        {{4.f, 1.f, 3.f, 2.f}, 1.f, 2.5f, 3.f},
        {{0.f, 0.f, 60.f, 60.f}, 0.f, 30.f, 60.f},
    };
    for (const Case &c : cases) {
        TkCore::Vector<float> angles;
        for (float a : c.angles)
            angles.append(a);
        // The array starts uninitialised, so the row without angles depends on angleQuartiles
        // writing all three values even when there is nothing to sort.
        float q[3];
        ANPR2Report::angleQuartiles(angles, q);
        EXPECT_FLOAT_EQ(q[0], c.q1) << c.angles.size();
        EXPECT_FLOAT_EQ(q[1], c.q2) << c.angles.size();
        EXPECT_FLOAT_EQ(q[2], c.q3) << c.angles.size();
    }
}

// With no characters the height and angle lists are still written, as empty spans. The quartiles
// are all zero, yet the limits are -8 and 8, so the range keeps a margin that does not come from
// the spread of the angles.
TEST_F(ReportSections, VectorStatisticsOfAVectorWithoutCharacters)
{
    PossibleCharVector empty(3);
    report.writeVectorStatistics(empty);
    const std::string text = page();
    EXPECT_NE(text.find("      <span>Height(s): </span>\r\n"), std::string::npos);
    EXPECT_NE(text.find("      <span>Angle(s): </span>\r\n"), std::string::npos);
    EXPECT_NE(
        text.find("<span>Quartile: Q1=0.000000, Q2=0.000000, Q3=0.000000, Min=-8.000000, Max=8.000000<br/></span>"),
        std::string::npos);
}

// Runs one long page because the names depend on what was started before: three areas and two
// plates must show up in the names of the characters that follow. The text checks then cover
// empty, default and filled values of the same sections.
TEST_F(ReportSections, PlateSectionsNameTheirStepsAndKeepTheHtmlAsGiven)
{
    // Must exist before the writers run, since the check for [Chrono] lines further down covers
    // only what is logged during its lifetime.
    TvTest::LogCapture log;
    PossiblePlate plate;
    plate.plateImage = cv::Mat(20, 80, CV_8UC1, cv::Scalar(9));
    plate.workImage = plate.plateImage;
    plate.charsAreaImage = plate.plateImage;
    plate.plateNumber = "";
    const TkCore::Rect area(0, 0, 100, 50);
    report.writeAreaStart(area);
    report.writeAreaStart(area);
    report.writeAreaStart(area); // area 3
    report.writeAreaMaxContrast(cv::Mat(50, 100, CV_8UC1, cv::Scalar(1)));
    report.writePossibleChars(area, TkCore::Vector<PossibleChar>());
    report.writePlateStart(plate);
    report.writePlateEnd();
    report.writePlateStart(plate); // plate 2
    report.writeRowsTableStart(plate);
    report.writePlateCharsRowFiltered(80, 20, TkCore::Vector<PossibleChar>());
    report.writeRowsTableEnd();
    // Forgets the pictures of the area and plate sections, so that index 0 below is the first
    // character. Only the encoder's list is emptied; the report's counters keep their values.
    encoder.entries.clear();
    // Ten rounds take the character number to two digits, which shows that it is written without
    // padding, as in char10.
    for (int i = 0; i < 10; ++i)
        report.writeCharStart(plate.plateImage, cv::Rect(0, 0, 10, 20));
    PossibleCharVectorList vectors;
    vectors.append(PossibleCharVector(1));
    vectors[0].thresholdImage = cv::Mat(20, 40, CV_8UC1, cv::Scalar(255));
    PossibleCharRectList rects;
    rects.add(0, cv::Rect(0, 0, 10, 20));
    // The list holds one vector, so index 5 has no threshold image to cut from. The writers must
    // pass over this rectangle, which leaves one picture for each of the two calls below.
    rects.add(5, cv::Rect(0, 0, 10, 20)); // no such vector
    report.writePlateChars(vectors, rects, 10);
    report.writePlateCharsAdjusted(vectors, rects);
    TkCore::Vector<RecognizedChar> chars;
    RecognizedChar c;
    c.addMatch('K', 1.f);
    c.refinedX = 3;
    c.refinedY = 4;
    c.refinedWidth = 10;
    c.refinedHeight = 20;
    // Differs from refinedWidth on purpose: the expected 10x20 shows that the refined size is
    // printed, not this one.
    c.width = 99;
    chars.append(c);
    report.writeRecognizedChars(chars);
    report.writeFinalPlate(plate);
    report.writePlateNumber("");
    report.writePlateNumber(TkCore::String());
    report.writePlateNumber("AB-123");
    report.writeProjectionSums(cv::Mat());
    const std::string text = page();

    const std::vector<std::string> got = names();
    // Ten characters, one original cut, one adjusted cut and the final plate. This is fatal on a
    // mismatch because the fixed indexes below would otherwise read past the end.
    ASSERT_EQ(got.size(), 10u + 1u + 1u + 1u);
    // The first six characters are the five-digit picture number and its underscore. What remains
    // carries the counters: area 3, plate 2, character 10.
    EXPECT_EQ(got[9].substr(6), "a3_9plate2_6char10_0init.jpg");
    EXPECT_EQ(got[10].substr(6), "platechars_orig.jpg") << "the rectangle of a missing vector is skipped";
    EXPECT_EQ(got[11].substr(6), "platechars_adjusted.jpg");
    EXPECT_EQ(got[12].substr(6), "plate_final.jpg");
    // The markup is matched byte for byte, so tidying the HTML in the writer makes this fail.
    EXPECT_NE(text.find("<th colspan=2 align=\"left\">Final plate<th>"), std::string::npos);
    EXPECT_NE(text.find("\r\n      <span></span>\r\n            </td>"), std::string::npos)
        << "an empty plate number as stored";
    EXPECT_EQ(log.count("[Chrono]"), 0);
    // Two hits are needed, one for the empty string and one for the default-constructed one. The
    // search restarts one position after the first hit so that it cannot find the same span again.
    size_t none = text.find("<span>Plate number: None</span>");
    ASSERT_NE(none, std::string::npos);
    EXPECT_NE(text.find("<span>Plate number: None</span>", none + 1), std::string::npos);
    EXPECT_NE(text.find("<span>Plate number: AB-123</span>"), std::string::npos);
    // The second pair is the far corner: 3 + 10 = 13 and 4 + 20 = 24.
    EXPECT_NE(text.find("    K<br/>10x20<br/>[3,4 13,24]\r\n"), std::string::npos);
    // An empty matrix has sum 0 and count 0, so the mean is not a number; the check pins the exact
    // text printed for it.
    EXPECT_NE(text.find("<span>Sum:0, Mean:-nan, Count:0</span>"), std::string::npos);
    EXPECT_NE(text.find("<legend>Possible plate: 80x20</legend>"), std::string::npos);
}

// Splits at CRLF and keeps a last line that has no line end. A page ending in CRLF gives no extra
// empty line, since start then equals the size and the loop stops. Fewer than 15 lines give an
// empty list, because the two iterators would otherwise cross.
std::vector<std::string> bodyOf(const std::string &page)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < page.size()) {
        size_t end = page.find("\r\n", start);
        if (end == std::string::npos)
            end = page.size();
        lines.push_back(page.substr(start, end - start));
        start = end + 2;
    }
    // Without the head (8 lines) and the foot (7 lines).
    return lines.size() < 15 ? std::vector<std::string>()
                             : std::vector<std::string>(lines.begin() + 8, lines.end() - 7);
}

// Compared as a whole line, so the twelve leading spaces and the double space before the slash are
// part of the expectation.
std::string linkLine(const std::string &name)
{
    return "            <a href=\"./" + name + "\" ><img src=\"" + name + "\"  /></a>";
}

// The calls build one table together: the rotated, threshold and projection pictures, the sums and
// the shape all land in the cell for angle -20. Their order is therefore part of the result. The
// picture number rises across the calls, which keeps the two slant_orig files apart as 00001 and
// 00005.
TEST_F(ReportSections, SlantTableLineByLine)
{
    const cv::Mat plate(20, 60, CV_8UC1, cv::Scalar(100));
    report.writeSlantStart(plate);
    report.writeSlantRotated(plate, -20);
    report.writeSlantRotatedThreshold(plate, -20);
    report.writeSlantRotatedProjection((cv::Mat_<uint8_t>(1, 3) << 0, 10, 20), -20, 20);
    // The sum is 0 + 10 + 20 = 30 and the mean divides by all three columns, giving 10. The count
    // is 2 because the zero column is left out.
    report.writeProjectionSums((cv::Mat_<uint8_t>(1, 3) << 0, 10, 20));
    SlantAngle angle;
    angle.angle = 3;
    angle.hollowCount = 1;
    angle.floorCount = 2;
    angle.peakCount = 3;
    angle.score = 0.5f;
    report.writeSlantAngleShape(angle);
    SlantAngleList angles;
    angles.append(angle);
    report.writeSlantScores(angles);
    report.writeSlantResult(plate, plate, 3);
    const std::vector<std::string> expected = {
        "        <table>",
        "          <tr>",
        "            <th colspan=\"5\" align=\"left\">Slant correction</th>",
        "          </tr>",
        "          <tr>",
        "            <td>Initial</td>",
        "            <td>",
        linkLine("00001_slant_orig.jpg"),
        "            </td>",
        "        <tr>",
        "          <td>Angle -20</td>",
        "          <td valign=\"middle\">",
        linkLine("00002_slant_rotated_-20.jpg"),
        linkLine("00003_slant_rotated_-20_thresh.jpg"),
        linkLine("00004_slant_rotated_-20_proj.jpg"),
        "      <span><br/></span>",
        "      <span>Sum:30, Mean:10.000000, Count:2</span>",
        "      <span>Hollow: 1, Floor: 2, Peak: 3</span>",
        "          </td>",
        "          </tr>",
        "        <tr>",
        "          <td>Score</td>",
        "          <td valign=\"middle\">",
        "      <span>Angle 3 with score 0.500000<br/></span>",
        "          </td>",
        "          </tr>",
        "        <tr>",
        "          <td>Result</td>",
        "          <td valign=\"middle\">",
        linkLine("00005_slant_orig.jpg"),
        "      <span><= 3 degree =></span>",
        linkLine("00006_slant_deslanted.jpg"),
        "          </td>",
        "        </tr>",
        "      </table>",
    };
    EXPECT_EQ(bodyOf(page()), expected);
}

// Compares the whole chunk table, from the heading with the chunk's index and rectangle to the
// median width. The two characters share one cell but get a picture each, with their list index at
// the end of the name.
TEST_F(ReportSections, ChunkTableLineByLine)
{
    const cv::Mat chunk(20, 60, CV_8UC1, cv::Scalar(100));
    report.writeChunkStart(chunk, cv::Rect(4, 5, 60, 20), 0);
    report.writeChunkContrast(chunk);
    report.writeChunkProjection(cv::Mat(1, 60, CV_8UC1, cv::Scalar(7)), 20);
    // The second rectangle runs from column 50 to 70 in a chunk 60 wide, so 10 columns are left
    // after clipping. The size check at the end of the test looks at this picture, the fifth one.
    report.writeChunkChars(chunk, {cv::Rect(0, 0, 10, 20), cv::Rect(50, 0, 20, 20)}, 12);
    report.writeChunkEnd();
    const std::vector<std::string> expected = {
        "        <table>",
        "          <tr>",
        "            <th colspan=\"2\" align=\"left\">Plate chunk 0 [4,5 60x20]</th>",
        "          </tr>",
        "          <tr>",
        "            <td>Initial</td>",
        "            <td>",
        linkLine("00001_platechunk_orig.jpg"),
        "            </td>",
        "          </tr>",
        "          <tr>",
        "            <td>Contrast</td>",
        "            <td>",
        linkLine("00002_platechunk_contrast.jpg"),
        "            </td>",
        "          </tr>",
        "          <tr>",
        "            <td>Horizontal projection</td>",
        "            <td>",
        linkLine("00003_platechunk_hproj.jpg"),
        "            </td>",
        "          </tr>",
        "          <tr>",
        "            <td>Characters</td>",
        "            <td>",
        linkLine("00004_platechunk_char_0.jpg"),
        linkLine("00005_platechunk_char_1.jpg"),
        "            </td>",
        "          </tr>",
        "          <tr>",
        "            <td>Median width</td>",
        "            <td>",
        "      <span>12 px</span>",
        "            </td>",
        "          </tr>",
        "        </table>",
    };
    EXPECT_EQ(bodyOf(page()), expected);
    ASSERT_EQ(encoder.entries.size(), 5u);
    EXPECT_EQ(encoder.entries[4].picture->width(), 10) << "the second cut clipped to the chunk";
}

// French number formatting uses a decimal comma, so a writer that followed the process locale
// would print 0,500000. The three calls cover six-digit and two-digit output.
TEST_F(ReportSections, NumbersUseTheCLocaleWhateverTheProcessLocale)
{
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    RecognizedChar c;
    c.addMatch('A', 0.5f);
    report.writeCharMatches(c, 6000000.f);
    report.writeMedianHeight(12.5f);
    report.writeGroupRotated(cv::Mat(), 0, 1.5);
    // The locale belongs to the whole process, so it is put back before other tests can run under
    // it.
    std::setlocale(LC_ALL, previous.c_str());
    const std::string text = page();
    EXPECT_NE(text.find("<td>0.500000</td>"), std::string::npos);
    EXPECT_NE(text.find("Median height 12.500000"), std::string::npos);
    EXPECT_NE(text.find("Angle: 1.50"), std::string::npos);
    // Searches the whole page, so this test must not write a rectangle such as [10,5 20x8], whose
    // text also contains 0,5.
    EXPECT_EQ(text.find("0,5"), std::string::npos);
}

// A 1x1 projection does not reveal its direction by shape, so the writer called has to decide it.
// With length 5 the horizontal chart is 1x5 and the vertical one 5x1; the pictures are four times
// as large, 4x20 and 20x4, while the text keeps the unscaled size.
TEST_F(ReportSections, ProjectionCellsOfAOneColumnCharacterKeepTheirDirection)
{
    const cv::Mat one(1, 1, CV_8UC1, cv::Scalar(255));
    report.writeCharHorizontalProjection(one, 5);
    report.writeCharVerticalProjection(one, 5);
    const std::string text = page();
    ASSERT_EQ(encoder.entries.size(), 2u);
    EXPECT_EQ(encoder.entries[0].picture->width(), 4);
    EXPECT_EQ(encoder.entries[0].picture->height(), 20);
    EXPECT_EQ(encoder.entries[1].picture->width(), 20);
    EXPECT_EQ(encoder.entries[1].picture->height(), 4);
    EXPECT_NE(text.find("<span>[1x5]</span>"), std::string::npos);
    EXPECT_NE(text.find("<span>[5x1]</span>"), std::string::npos);
}

// Calls each writer once with small input and checks the picture names in call order. No area or
// plate is started, so their numbers stay 0 in the character names, and the writers after
// writePossibleCharStart carry character number 1.
TEST_F(ReportSections, WritersNoStepCallsEachWriteTheirStep)
{
    TvTest::LogCapture log;
    const cv::Mat image(20, 40, CV_8UC1, cv::Scalar(200));
    const cv::Mat projection(1, 40, CV_8UC1, cv::Scalar(100));
    PossibleChar c;
    c.x = 2;
    c.y = 3;
    c.width = 5;
    c.height = 9;
    // The corners span columns 2 to 6 and rows 3 to 11 inclusive, which matches the 5x9 size set
    // above.
    c.contour = {{2, 3}, {6, 3}, {6, 11}, {2, 11}};
    TkCore::Vector<PossibleChar> chars;
    chars.append(c);
    TkCore::Vector<TkCore::Vector<PossibleChar>> sets;
    sets.append(chars);
    report.writeSimilarSizeSets(TkCore::Rect(0, 0, 40, 20), sets);
    report.writePlateThreshold(image);
    report.writePlateSkewHough(image, 1.234f);
    report.writePlateSkewChar(image, 7);
    report.writePlateSkewContours(image);
    report.writePlateSquares(image, {{{1, 1}, {30, 1}, {30, 15}, {1, 15}}});
    report.writeSlantRotatedProjectionNormalized(projection, -3, 10);
    report.writeChunkThreshold(image);
    report.writeChunkThresholdResize(image);
    report.writeChunkProjectionArea(image);
    report.writeChunkProjectionNormalized(projection, 10);
    report.writeChunkLongestVectors(image, chars);
    report.writeChunkCharsAdjusted(image, {cv::Rect(0, 0, 8, 8)});
    report.writePossibleCharStart(image, c);
    report.writeCharMaxThreshold(image);
    report.writeCharExtents(image);
    report.writeCharRect(image);
    const std::string text = page();
    std::vector<std::string> steps;
    // plate_square is recorded without number or extension. Cutting six characters from it would
    // leave only "square", so it is kept whole.
    for (const std::string &name : names())
        steps.push_back(name == "plate_square" ? name : name.substr(6));
    const std::vector<std::string> expected = {"area_possiblecharsimilar.jpg",
                                               "plate_threshold.jpg",
                                               "plate_skewhough.jpg",
                                               "plate_skewchar.jpg",
                                               "plate_skewcontours.jpg",
                                               "plate_square",
                                               "slant_rotated_-3_projn.jpg",
                                               "platechunk_threshold.jpg",
                                               "platechunk_thresholdresize.jpg",
                                               "platechunk_projarea.jpg",
                                               "platechunk_hprojn.jpg",
                                               "platechunk_longestvector_0.jpg",
                                               "platechunk_char_0_adjusted.jpg",
                                               "a0_9plate0_6char_1init.jpg",
                                               "a0_9plate0_6char1_08maxthres.jpg",
                                               "a0_9plate0_6char1_09exts.jpg",
                                               "a0_9plate0_6char1_14rect.jpg"};
    EXPECT_EQ(steps, expected);
    // Entry 3 is the skew character: 40 columns times 4 is 160.
    EXPECT_EQ(encoder.entries[3].picture->width(), 160) << "the skew character at zoom 4";
    EXPECT_NE(text.find("<th colspan=\"2\">Possible char similar size set (1)</th>"), std::string::npos);
    EXPECT_NE(text.find("<span>Angle: 1.23</span>"), std::string::npos);
    EXPECT_NE(text.find("<legend>Possible char: [2,3 5x9]</legend>"), std::string::npos);
    EXPECT_EQ(log.count("[Chrono]"), 0);
}

} // namespace
