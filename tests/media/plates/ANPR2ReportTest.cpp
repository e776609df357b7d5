/*
 * Checks the frame of the report page and its drawing helpers: alphabet, original picture, areas,
 * numbered step pictures, projection charts and contour canvases. Tests open a page, call writers
 * and then compare the body lines of index.html, the recorded pictures down to single pixels, or
 * both. The counters for areas and steps belong to the report object and run on over several
 * pages, while a link is written even when no picture could be made or no encoder is set.
 */
#include "media/plates/ANPR2Report.h"

#include "media/plates/RecordingEncoder.h"
#include "media/types/PicturePixmap.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>
#include <vector>

namespace
{

// Reads the page and returns its lines between head and foot. A missing foot would make it cut
// real body lines instead, so the page has to be ended first; a text shorter than 15 lines gives
// an empty list.
std::vector<std::string> bodyLines(const std::string &path)
{
    const std::string text = TvTest::readFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Without the head (8 lines) and the foot (7 lines).
    if (lines.size() < 15)
        return {};
    return std::vector<std::string>(lines.begin() + 8, lines.end() - 7);
}

// Skips names that begin with a dot, which removes the entries for the folder itself and its
// parent but also hidden files. A folder that cannot be opened gives an empty set. Being a set,
// the result does not depend on the order in which readdir lists the files.
std::set<std::string> folderNames(const std::string &path)
{
    std::set<std::string> names;
    if (DIR *dir = ::opendir(path.c_str())) {
        while (dirent *e = ::readdir(dir))
            if (e->d_name[0] != '.')
                names.insert(e->d_name);
        ::closedir(dir);
    }
    return names;
}

// The indent is a parameter because it differs by section: 12 spaces for glyphs and step pictures,
// 4 for the initial picture of an area.
std::string link(const std::string &name, int spaces)
{
    return std::string(size_t(spaces), ' ') + "<a href=\"./" + name + "\" ><img src=\"" + name + "\"  /></a>";
}

// Unlike a fixture that opens the page itself, this one leaves beginPage to the tests, so one of
// them can remove the encoder first and another can begin a second page.
class ReportFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report.setDirectory(folder.path().c_str());
        report.setPixmapEncoder(&encoder);
    }
    std::vector<std::string> finish()
    {
        report.endPage();
        return bodyLines(folder.file("index.html"));
    }
    // Wraps the first plane, using its stride so that padding at the row ends is not read as
    // pixels. The matrix header does not own that memory; clone() makes a copy that stays valid
    // after the recorded entries are cleared.
    cv::Mat pictureOf(const TvTest::RecordingEncoder::Entry &entry)
    {
        TkImage::PicturePixmap &p = *entry.picture;
        return cv::Mat(p.height(), p.width(), CV_8UC1, p.planes()[0], size_t(p.stride(0))).clone();
    }

    TvTest::TempDir folder;
    ANPR2Report report;
    TvTest::RecordingEncoder encoder;
};

// Glyphs lie one after another, 2 * 3 = 6 bytes each, so byte 6 is the top left pixel of the
// second. Enlarged four times it fills rows and columns 0 to 3: (3,3) is 255 and (4,4) is 0, which
// shows hard edges without blending.
TEST_F(ReportFrame, AlphabetLinesAndFourTimesEnlargedGlyphs)
{
    ASSERT_TRUE(report.beginPage("T"));
    std::vector<uint8_t> glyphs(2 * 6, 0);
    glyphs[6] = 255; // first pixel of the second glyph
    report.writeAlphabet(glyphs.data(), 2, 2, 3);
    const std::vector<std::string> lines = finish();
    const std::vector<std::string> expected = {
        "    <!-- Alphabet -->",    "    <fieldset>",           "      <legend>Alphabet</legend>",
        link("alphabet_0.jpg", 12), link("alphabet_1.jpg", 12), "    </fieldset>",
    };
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(encoder.entries.size(), 2u);
    EXPECT_EQ(encoder.entries[1].path, folder.file("alphabet_1.jpg"));
    const cv::Mat second = pictureOf(encoder.entries[1]);
    EXPECT_EQ(second.cols, 8);
    EXPECT_EQ(second.rows, 12);
    EXPECT_EQ(second.at<uint8_t>(3, 3), 255);
    EXPECT_EQ(second.at<uint8_t>(4, 4), 0);
    EXPECT_EQ(cv::countNonZero(pictureOf(encoder.entries[0])), 0);
}

// With a count of zero the null pointer must not be read, and the comment, fieldset and legend are
// still written.
TEST_F(ReportFrame, AlphabetOfNoGlyphsWritesItsFrameOnly)
{
    ASSERT_TRUE(report.beginPage("T"));
    report.writeAlphabet(nullptr, 0, 20, 30);
    const std::vector<std::string> expected = {"    <!-- Alphabet -->", "    <fieldset>",
                                               "      <legend>Alphabet</legend>", "    </fieldset>"};
    EXPECT_EQ(finish(), expected);
}

// Covers the full text of an area section, then a second page from the same report object to show
// that area and picture numbers do not restart.
TEST_F(ReportFrame, AreaSectionsAndTimesContinueAcrossReports)
{
    TkImage::PicturePixmapGrey picture(64, 48);
    // The value x + y tells where a cut was taken: the area at (10,5) must begin with 15. The
    // largest value, 63 + 47 = 110, fits in a byte.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.data()[y * picture.stride(0) + x] = uint8_t(x + y);
    ASSERT_TRUE(report.beginPage("T"));
    report.writeOriginalImage(picture);
    encoder.entries.clear();
    report.writeAreaStart(TkCore::Rect(10, 5, 20, 8));
    report.writeAreaEnd();
    report.writeAnalyzeTime();
    std::vector<std::string> lines = finish();
    // Removes the lines that precede the area section, so that the indexes below count from its
    // first comment.
    lines.erase(lines.begin(), lines.begin() + 9);
    ASSERT_EQ(lines.size(), 17u);
    // The measured time changes from run to run, so only the text around it is checked. The line
    // is then blanked to let the rest be compared as a whole.
    EXPECT_EQ(lines[15].rfind("      <span>Current analyze time: ", 0), 0u);
    EXPECT_EQ(lines[15].substr(lines[15].size() - 10), " ms</span>");
    lines[15] = "";
    const std::vector<std::string> expected = {
        "    <!-- Start area -->",
        "    <fieldset>",
        "      <legend>Analyzed area #1 [10,5 20x8]</legend>",
        "      <table>",
        "        <tr>",
        "          <th>Initial area</th>",
        "        </tr>",
        "        <tr>",
        "          <td align=\"center\" valign=\"top\">",
        link("a1_0init.jpg", 4),
        "          </td>",
        "        </tr>",
        "      </table>",
        "    </fieldset>",
        "    <hr/>",
        "",
        "    <hr/>",
    };
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(encoder.entries.size(), 1u);
    const cv::Mat cut = pictureOf(encoder.entries[0]);
    EXPECT_EQ(cut.cols, 20);
    EXPECT_EQ(cut.rows, 8);
    EXPECT_EQ(cut.at<uint8_t>(0, 0), 15);

    // The same report object, a new page: numbers go on.
    report.writeStepPicture(cv::Mat(2, 2, CV_8UC1, cv::Scalar(1)), "one", 1);
    // The step just above ran while no page was open and still used up number 1, which is why the
    // next one is expected as 00002_two.jpg.
    ASSERT_TRUE(report.beginPage("T"));
    report.writeOriginalImage(picture);
    report.writeAreaStart(TkCore::Rect(0, 0, 4, 4));
    report.writeStepPicture(cv::Mat(2, 2, CV_8UC1, cv::Scalar(1)), "two", 1);
    report.writeAreaEnd();
    report.endPage();
    const std::string whole = TvTest::readFile(folder.file("index.html"));
    EXPECT_NE(whole.find("<legend>Analyzed area #2 [0,0 4x4]</legend>"), std::string::npos);
    EXPECT_NE(whole.find("a2_0init.jpg"), std::string::npos);
    EXPECT_NE(whole.find("00002_two.jpg"), std::string::npos);
}

// The first area sticks out of the 16x16 picture and is clipped to 16 - 12 = 4 pixels. The second
// lies wholly outside, so nothing is encoded, but it still takes number 2 and writes its link.
TEST_F(ReportFrame, AreaOutsideThePictureWritesItsLinkWithoutPicture)
{
    TkImage::PicturePixmapGrey picture(16, 16);
    ASSERT_TRUE(report.beginPage("T"));
    report.writeOriginalImage(picture);
    encoder.entries.clear();
    report.writeAreaStart(TkCore::Rect(12, 12, 10, 10));
    report.writeAreaStart(TkCore::Rect(40, 40, 10, 10));
    report.endPage();
    ASSERT_EQ(encoder.entries.size(), 1u);
    EXPECT_EQ(encoder.entries[0].picture->width(), 4);
    EXPECT_NE(TvTest::readFile(folder.file("index.html")).find(link("a2_0init.jpg", 4)), std::string::npos);
}

// Zoom 0 and zoom 1 both leave the 2x3 picture as it is, and zoom 4 gives 8x12. The number is
// padded to at least five digits, not limited to them: after 99999 comes 100000, in the link as
// well as in the file name.
TEST_F(ReportFrame, StepPicturesAreNumberedWithoutCuttingAndZoomed)
{
    ASSERT_TRUE(report.beginPage("T"));
    const cv::Mat image(3, 2, CV_8UC1, cv::Scalar(9));
    report.writeStepPicture(image, "area_threshold", 0);
    report.writeStepPicture(image, "b", 1);
    report.writeStepPicture(image, "c", 4);
    report.setPictureCounter(99999);
    report.writeStepPicture(image, "d", 1);
    const std::vector<std::string> lines = finish();
    const std::vector<std::string> expected = {link("00001_area_threshold.jpg", 12), link("00002_b.jpg", 12),
                                               link("00003_c.jpg", 12), link("100000_d.jpg", 12)};
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(encoder.entries.size(), 4u);
    // Width first, then height, whereas the matrix above was created with rows first.
    const int sizes[][2] = {{2, 3}, {2, 3}, {8, 12}, {2, 3}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(encoder.entries[i].picture->width(), sizes[i][0]) << i;
        EXPECT_EQ(encoder.entries[i].picture->height(), sizes[i][1]) << i;
    }
    EXPECT_EQ(TvTest::RecordingEncoder::fileName(encoder.entries[3].path), "100000_d.jpg");
}

// Bars include both end points. In a row chart the lower end falls just below the canvas, so a bar
// of length n shows n pixels and a zero shows none. In a column chart the bar starts at pixel 0
// inside the canvas, so length n shows n + 1 pixels and a zero still shows one.
TEST_F(ReportFrame, ProjectionChartsPixelForPixel)
{
    ASSERT_TRUE(report.beginPage("T"));
    // Row projection: one value per column, bars rising from the bottom.
    const cv::Mat row = (cv::Mat_<uint8_t>(1, 4) << 0, 255, 128, 1);
    report.drawProjectionPicture(row, true, 10, "rows", 1);
    const cv::Mat zeros(1, 3, CV_8UC1, cv::Scalar(0));
    report.drawProjectionPicture(zeros, true, 5, "zeros", 1);
    const cv::Mat column = (cv::Mat_<uint8_t>(3, 1) << 0, 255, 51);
    report.drawProjectionPicture(column, false, 6, "columns", 1);
    ASSERT_EQ(encoder.entries.size(), 3u);

    cv::Mat expectedRows(10, 4, CV_8UC1, cv::Scalar(255));
    expectedRows.col(1).setTo(80);                // 255 -> 10 rows
    expectedRows(cv::Rect(2, 5, 1, 5)).setTo(80); // 128 -> 5.02 -> 5
    // The infinity norm is the largest single difference, so 0 means that every pixel matches.
    EXPECT_EQ(cv::norm(pictureOf(encoder.entries[0]), expectedRows, cv::NORM_INF), 0.0);
    // 1 -> 0.04 -> 0: a zero bar from row 10 to 10 lies below the canvas.
    EXPECT_EQ(cv::countNonZero(pictureOf(encoder.entries[1]) != 255), 0);

    // Lengths are scaled by 6 / 255, and the fraction is dropped: 51 gives 1.2, drawn as length 1.
    cv::Mat expectedColumns(3, 6, CV_8UC1, cv::Scalar(255));
    expectedColumns.at<uint8_t>(0, 0) = 80;          // 0 -> one pixel
    expectedColumns.row(1).setTo(80);                // 255 -> 7 pixels, clipped at 6
    expectedColumns(cv::Rect(0, 2, 2, 1)).setTo(80); // 51 -> 1.2 -> 1 -> two pixels
    EXPECT_EQ(cv::norm(pictureOf(encoder.entries[2]), expectedColumns, cv::NORM_INF), 0.0);
    report.endPage();
}

// Contours are drawn as outlines, so the centre (2,2) of the first square stays black. The last
// flag limits the given colour to the first contour: with grey 127 the second square is still
// white.
TEST_F(ReportFrame, ContourCanvasesAreBlackWithWhiteOrGreyFirstContours)
{
    ASSERT_TRUE(report.beginPage("T"));
    // Two squares inside the 10x10 canvas and a triangle fully outside it, which must be clipped
    // without harm to the other two.
    const std::vector<std::vector<cv::Point>> contours = {
        {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, {{6, 6}, {8, 6}, {8, 8}, {6, 8}}, {{20, 20}, {30, 20}, {30, 30}}};
    report.drawContourPicture(10, 10, contours, "white", 1, cv::Scalar(255), false);
    report.drawContourPicture(10, 10, contours, "grey", 1, cv::Scalar(127), true);
    // A width of zero leaves nothing to encode, but the call still takes number 3 and writes its
    // link, so later numbers do not depend on whether a picture came out.
    report.drawContourPicture(0, 10, contours, "none", 1, cv::Scalar(255), false);
    ASSERT_EQ(encoder.entries.size(), 2u) << "a canvas below one pixel gives no picture";
    const cv::Mat white = pictureOf(encoder.entries[0]);
    const cv::Mat grey = pictureOf(encoder.entries[1]);
    EXPECT_EQ(white.at<uint8_t>(0, 0), 0);
    EXPECT_EQ(white.at<uint8_t>(1, 1), 255);
    EXPECT_EQ(white.at<uint8_t>(2, 2), 0);
    EXPECT_EQ(white.at<uint8_t>(6, 6), 255);
    EXPECT_EQ(grey.at<uint8_t>(1, 1), 127);
    EXPECT_EQ(grey.at<uint8_t>(6, 6), 255);
    const std::vector<std::string> lines = finish();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], link("00003_none.jpg", 12));
}

// Without an encoder the HTML keeps all its links and the numbering goes on, while no image file
// appears in the folder.
TEST_F(ReportFrame, WithoutEncoderThePageListsEveryLinkAndTheFolderHoldsOnlyThePage)
{
    // Takes back the encoder that SetUp installed, before the page begins, so that no picture of
    // this page reaches it.
    report.setPixmapEncoder(nullptr);
    TkImage::PicturePixmapGrey picture(32, 32);
    ASSERT_TRUE(report.beginPage("T"));
    // One glyph of 20 * 30 = 600 bytes, matching the size passed to writeAlphabet.
    std::vector<uint8_t> glyph(600, 255);
    report.writeAlphabet(glyph.data(), 1, 20, 30);
    report.writeOriginalImage(picture);
    report.writeAreaStart(TkCore::Rect(0, 0, 8, 8));
    report.writeStepPicture(cv::Mat(4, 4, CV_8UC1, cv::Scalar(3)), "s", 2);
    report.writeAreaEnd();
    report.endPage();
    const std::string whole = TvTest::readFile(folder.file("index.html"));
    for (const char *name : {"alphabet_0.jpg", "orig.jpg", "a1_0init.jpg", "00001_s.jpg"})
        EXPECT_NE(whole.find(std::string("<img src=\"") + name + "\""), std::string::npos) << name;
    EXPECT_EQ(folderNames(folder.path()), std::set<std::string>{"index.html"});
}

// Walks a page from begin to end, including the timed step and two analyze times, because these
// writers deal with time and must still log nothing tagged [Chrono].
TEST_F(ReportFrame, NoChronoLineDuringAWholePage)
{
    // Declared first so that it also captures what beginPage logs.
    TvTest::LogCapture log;
    TkImage::PicturePixmapGrey picture(32, 32);
    ASSERT_TRUE(report.beginPage("T"));
    std::vector<uint8_t> glyph(600, 255);
    report.writeAlphabet(glyph.data(), 1, 20, 30);
    report.writeOriginalImage(picture);
    report.writeAnalyzeTime();
    report.writeAreaStart(TkCore::Rect(0, 0, 8, 8));
    report.writeTimedStepPicture(cv::Mat(4, 4, CV_8UC1, cv::Scalar(3)), "s", 2);
    // An empty contour list is valid input here and is part of the walk.
    report.drawWhiteContourPicture(4, 4, {}, "c", 1);
    report.writeAreaEnd();
    report.writeAnalyzeTime();
    report.endPage();
    EXPECT_EQ(log.count("[Chrono]"), 0);
}

} // namespace
