// The frame handler's report pass with the real plate-reading module: the
// report lands in the handler's report folder, written through the handler as
// JPEG encoder, one folder's worth per analysed frame.
#include "support/acquisition/FrameHandlerTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include "media/plates/ANPR2Module.h"
#include "media/types/JPEGUtils.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <string>

namespace
{

using TkImage::PixmapFormat;

// Registers the real modules once for the suite and gives each test its own temporary directory.
// The handler is passed configured(), while the tests look for the results in folder(), the
// sub-folder below it.
class FrameHandlerPlateReport : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    }

    TkCore::Size jpegSize(const std::string &path)
    {
        const std::string jpeg = TvTest::readFile(path);
        TkCore::Size size;
        // A non-fatal check, because a function that returns a value cannot use ASSERT. An
        // unreadable file is recorded with its path, and the returned size then fails the caller's
        // comparison as well.
        EXPECT_TRUE(JPEGUtils::size(reinterpret_cast<const uint8_t *>(jpeg.data()), jpeg.size(), size)) << path;
        return size;
    }

    TvTest::TempDir dir;
    std::string configured() const { return dir.file("plate_1_0x1"); }
    std::string folder() const { return configured() + "/" + FrameHandler::ReportFolderName; }
};

TEST_F(FrameHandlerPlateReport, EachFrameLeavesAFullReportWithItsAreaPicture)
{
    // One handler serves both frames and so keeps its report analyser. The folder starts empty for
    // each frame, but the area number runs on.
    FrameHandler handler("QStreamViewController");
    const TkCore::String directory(configured().c_str());
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        // The brightness differs per frame, 0x41 and then 0x42, while 0x80 in both chroma planes
        // keeps the picture grey.
        QSharedPointer<FrameDecoded> picture =
            FhTest::solidPicture(PixmapFormat::YUV420P, 1280, 720, {uint8_t(0x40 + frame), 0x80, 0x80});
        IVideoAnalyserModuleComputeParams params;
        // Lies fully inside the 1280x720 picture, so nothing is clipped and the area picture must
        // measure exactly 400x120.
        params.areas.append(TkCore::Rect(100, 200, 400, 120));
        ASSERT_TRUE(handler.analyseWithReport(picture, params, directory));
        // Makes sure that the real plate reader did the work, since the checks below depend on the
        // files it writes.
        ASSERT_NE(dynamic_cast<ANPR2ModuleContext *>(handler.reportAnalyser()), nullptr);

        const std::string page = TvTest::readFile(folder() + "/index.html");
        EXPECT_NE(page.find("<h1>Automatic Number Plate Recognition 2 Report</h1>"), std::string::npos);
        EXPECT_NE(page.find("<span>Image: 1280x720</span>"), std::string::npos);
        // The number comes from the analyser's running count, not from the position on the page:
        // the second frame's only area is #2, and its picture is a2_0init.jpg.
        const std::string legend = "<legend>Analyzed area #" + std::to_string(frame) + " [100,200 400x120]</legend>";
        EXPECT_NE(page.find(legend), std::string::npos);
        EXPECT_NE(page.find("<legend>Performance</legend>"), std::string::npos);
        EXPECT_NE(page.find("</html>\r\n"), std::string::npos);
        EXPECT_EQ(jpegSize(folder() + "/orig.jpg"), TkCore::Size(1280, 720));
        EXPECT_EQ(jpegSize(folder() + "/alphabet_0.jpg"), TkCore::Size(80, 120));
        // The alphabet pictures are numbered from 0, so 650 is the last of 651 and
        // alphabet_651.jpg must not exist.
        EXPECT_EQ(jpegSize(folder() + "/alphabet_650.jpg"), TkCore::Size(80, 120));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(folder() + "/alphabet_651.jpg")));
        const std::string area = folder() + "/a" + std::to_string(frame) + "_0init.jpg";
        EXPECT_EQ(jpegSize(area), TkCore::Size(400, 120));
        // The folder is emptied before every frame: the previous frame's area picture is gone.
        if (frame == 2)
            EXPECT_FALSE(QFile::exists(QString::fromStdString(folder() + "/a1_0init.jpg")));
        // Page, original and area picture, the alphabet, and the five step pictures
        // of an area without contours (contrast, blur, threshold, contours, characters).
        EXPECT_EQ(QDir(QString::fromStdString(folder())).entryList(QDir::Files).size(), 651 + 3 + 5);
    }
}

// An empty directory stops the writing but not the reading: the context counts one analysed area,
// although the caller named none, while the report's own area counter stays at 0.
TEST_F(FrameHandlerPlateReport, WithoutAFolderNothingIsWritten)
{
    FrameHandler handler("QStreamViewController");
    QSharedPointer<FrameDecoded> picture = FhTest::solidPicture(PixmapFormat::GRAY, 320, 240, {0x40});
    IVideoAnalyserModuleComputeParams params;
    ASSERT_TRUE(handler.analyseWithReport(picture, params, TkCore::String("")));
    auto *context = dynamic_cast<ANPR2ModuleContext *>(handler.reportAnalyser());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->report().areaCounter(), 0) << "no writer ran";
    EXPECT_EQ(context->analysedAreaCount(), 1);
    // Hidden side effects would show here, as the listing covers folders as well as files.
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
