/*
 * Checks the HTML page and the pictures that IVideoAnalyzerReport leaves behind. The tests take a
 * report through setDirectory, beginPage, some write calls and endPage, then read index.html back
 * from a temporary folder and compare it as text. Pictures go to a RecordingEncoder, so their
 * paths, sizes and pixels can be examined in memory. Departures from that order are covered too:
 * no encoder, no folder, endPage without a page, and a page closed by the destructor.
 */
#include "media/plates/AnalyzerReport.h"

#include "media/plates/RecordingEncoder.h"
#include "media/types/PicturePixmap.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Splits a page at CRLF and drops the line ends; an empty line stays as an empty string. A tail
// without CRLF comes back with a marker in front, so a bare LF or a missing last line end makes
// the comparison fail.
std::vector<std::string> pageLines(const std::string &path)
{
    const std::string text = TvTest::readFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back("<unterminated>" + text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class ReportPage : public ::testing::Test
{
protected:
    // Declared ahead of the report and so destroyed after it: the report's destructor can still
    // close an open page while the folder object is alive.
    TvTest::TempDir folder;
    IVideoAnalyzerReport report;
    TvTest::RecordingEncoder encoder;
};

TEST_F(ReportPage, HeadOriginalPictureAndFootAreTheExactLinesInOrder)
{
    report.setDirectory(folder.path().c_str());
    report.setPixmapEncoder(&encoder);
    ASSERT_TRUE(report.beginPage("Automatic Number Plate Recognition 2 Report"));
    EXPECT_EQ(report.indent(), 2);
    TkImage::PicturePixmapGrey picture(640, 480);
    report.writeOriginalImage(picture);
    report.endPage();
    EXPECT_EQ(report.indent(), 0);
    EXPECT_FALSE(report.isPageOpen());
    EXPECT_EQ(report.sourcePicture(), nullptr);

    std::vector<std::string> lines = pageLines(folder.file("index.html"));
    // A fatal check, because the fixed indexes below need the whole page: 8 lines of head, 9 for
    // the picture and 7 of foot.
    ASSERT_EQ(lines.size(), 24u);
    // Times vary; everything else is pinned.
    EXPECT_EQ(lines[19].rfind("    <span>Reports generated in ", 0), 0u);
    EXPECT_EQ(lines[19].substr(lines[19].size() - 15), " ms</span><br/>");
    EXPECT_EQ(lines[20].rfind("    <span> => Analyze ", 0), 0u);
    EXPECT_EQ(lines[20].substr(lines[20].size() - 15), " ms</span><br/>");
    // With their fixed parts checked, the two timing lines are blanked to match the empty strings
    // at the same places in the expected list.
    lines[19] = lines[20] = "";
    const std::vector<std::string> expected = {
        "<!DOCTYPE html>",
        "<html>",
        "  <head>",
        "    <title>Automatic Number Plate Recognition 2 Report</title>",
        "    <style>img {border:1px solid black;}</style>",
        "  </head>",
        "  <body>",
        "    <h1>Automatic Number Plate Recognition 2 Report</h1>",
        "    <!-- Original image and alphabet -->",
        "    <fieldset>",
        "      <legend>Original image</legend>",
        "      <span>Image: 640x480</span>",
        "      <br/><br/>",
        "      <!-- Original image -->",
        "      <a href=\"./orig.jpg\" ><img src=\"orig.jpg\"  /></a>",
        "      <br/><br/>",
        "    </fieldset>",
        "  <fieldset>",
        "  <legend>Performance</legend>",
        "",
        "",
        "  </fieldset>",
        "  </body>",
        "</html>",
    };
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(encoder.entries.size(), 1u);
    EXPECT_EQ(encoder.entries[0].path, folder.file("orig.jpg"));
    EXPECT_EQ(encoder.entries[0].picture->width(), 640);
}

TEST_F(ReportPage, LinkLinesAreByteExact)
{
    report.setDirectory(folder.path().c_str());
    ASSERT_TRUE(report.beginPage("T"));
    // At indentation 0 the links can be compared whole. The level goes back to 2 before endPage,
    // as beginPage left it.
    report.setIndent(0);
    report.writeImageLink("a.jpg");
    report.writeSizedImageLink("a.jpg", -1, -1);
    report.writeSizedImageLink("b.jpg", 20, -1);
    report.writeSizedImageLink("c.jpg", -1, 30);
    report.writeSizedImageLink("d.jpg", 20, 30);
    report.setIndent(2);
    report.endPage();
    const std::vector<std::string> lines = pageLines(folder.file("index.html"));
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[8], "<a href=\"./a.jpg\" ><img src=\"a.jpg\"  /></a>");
    EXPECT_EQ(lines[9], lines[8]);
    EXPECT_EQ(lines[10], "<a href=\"./b.jpg\" ><img src=\"b.jpg\"  width=\"20\" /></a>");
    EXPECT_EQ(lines[11], "<a href=\"./c.jpg\" ><img src=\"c.jpg\"  height=\"30\" /></a>");
    EXPECT_EQ(lines[12], "<a href=\"./d.jpg\" ><img src=\"d.jpg\"  width=\"20\" height=\"30\" /></a>");
}

TEST_F(ReportPage, SavePictureEnlargesFromFactorTwo)
{
    report.setDirectory(folder.path().c_str());
    report.setPixmapEncoder(&encoder);
    TkImage::PicturePixmapGrey picture(20, 30);
    std::memset(picture.data(), 0, size_t(picture.stride(0)) * 30);
    picture.data()[0] = 200;
    const struct {
        int factor;
        int width;
        int height;
    } cases[] = {{0, 20, 30}, {1, 20, 30}, {3, 60, 90}};
    for (const auto &c : cases) {
        encoder.entries.clear();
        report.savePicture(picture, "p.jpg", c.factor);
        ASSERT_EQ(encoder.entries.size(), 1u) << c.factor;
        EXPECT_EQ(encoder.entries[0].path, folder.file("p.jpg"));
        EXPECT_EQ(encoder.entries[0].picture->width(), c.width) << c.factor;
        EXPECT_EQ(encoder.entries[0].picture->height(), c.height) << c.factor;
        const TkImage::PicturePixmap &stored = *encoder.entries[0].picture;
        EXPECT_EQ(stored.planeData(0)[0], 200);
        // Factor 3 repeats the pixel over a 3 x 3 block: columns 0 to 2 hold 200, column 3 already
        // belongs to the next, dark source pixel, and row 2, column 2 is the far corner.
        if (c.factor == 3) {
            EXPECT_EQ(stored.planeData(0)[2], 200);
            EXPECT_EQ(stored.planeData(0)[3], 0);
            EXPECT_EQ(stored.planeData(0)[2 * stored.stride(0) + 2], 200);
        }
    }
}

TEST_F(ReportPage, WithoutEncoderLinksAreStillWritten)
{
    report.setDirectory(folder.path().c_str());
    ASSERT_TRUE(report.beginPage("T"));
    TkImage::PicturePixmapGrey picture(4, 4);
    // The enlargement factor of 2 leaves no width or height in the link.
    report.savePictureWithLink(picture, "x.jpg", 2);
    report.endPage();
    const std::string page = TvTest::readFile(folder.file("index.html"));
    EXPECT_NE(page.find("<a href=\"./x.jpg\" ><img src=\"x.jpg\"  /></a>"), std::string::npos);
    struct stat st;
    EXPECT_NE(::stat(folder.file("x.jpg").c_str(), &st), 0);
}

TEST_F(ReportPage, MissingFolderWritesNothingButStillRaisesTheIndentation)
{
    report.setDirectory((folder.path() + "/missing").c_str());
    report.setPixmapEncoder(&encoder);
    EXPECT_FALSE(report.beginPage("T"));
    // The level goes up although beginPage failed, because endPage lowers it again; callers can
    // pair the two calls whatever the result.
    EXPECT_EQ(report.indent(), 2);
    TkImage::PicturePixmapGrey picture(8, 8);
    report.writeOriginalImage(picture);
    report.endPage();
    EXPECT_EQ(report.indent(), 0);
    struct stat st;
    EXPECT_NE(::stat((folder.path() + "/missing").c_str(), &st), 0);
    // Pictures still go to the encoder, which reports its own failures.
    EXPECT_EQ(encoder.entries.size(), 1u);
}

TEST_F(ReportPage, EndPageWithoutPageLogsTheStopwatchErrorAndWritesNothing)
{
    TvTest::LogCapture log;
    report.setDirectory(folder.path().c_str());
    report.endPage();
    EXPECT_TRUE(log.contains("[Chrono] stop called when not started", TkCore::LogLevelError));
    struct stat st;
    EXPECT_NE(::stat(folder.file("index.html").c_str(), &st), 0);
}

TEST_F(ReportPage, NonAsciiFolderName)
{
    // The escapes are the UTF-8 bytes of an accented e. mkdir gets them raw while the report gets
    // a string declared as UTF-8, so the page is found only if both name the same folder.
    const std::string sub = folder.path() + "/rapport \xC3\xA9t\xC3\xA9";
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    report.setDirectory(TkCore::String(sub.c_str(), TkCore::String::EncodingUtf8));
    ASSERT_TRUE(report.beginPage("T"));
    report.endPage();
    EXPECT_NE(TvTest::readFile(sub + "/index.html").find("</html>\r\n"), std::string::npos);
}

TEST_F(ReportPage, DestructorClosesAPageLeftOpen)
{
    {
        // A separate report in an inner block, because the fixture's own report outlives the test
        // body and is destroyed too late to check.
        IVideoAnalyzerReport open;
        open.setDirectory(folder.path().c_str());
        ASSERT_TRUE(open.beginPage("T"));
    }
    const std::string page = TvTest::readFile(folder.file("index.html"));
    EXPECT_NE(page.find("  </body>\r\n</html>\r\n"), std::string::npos);
}

} // namespace
