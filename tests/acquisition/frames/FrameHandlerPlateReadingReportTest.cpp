// The analysis report of one frame with a plate, written through the frame
// handler as JPEG encoder: every section of the plate's reading is on the
// page, and every numbered step picture is a JPEG named after its step.
#include "support/acquisition/FrameHandlerTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include "media/plates/ANPR2Module.h"
#include "media/types/JPEGUtils.h"
#include "support/TempDir.h"
#include "support/media/PlateScenes.h"

#include <QDir>
#include <QRegularExpression>

#include <cstring>
#include <string>

namespace
{

using TkImage::PixmapFormat;

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t countOf(const std::string &text, const std::string &piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// Runs the handler against the real modules, which are registered once for the suite. For every
// test a plate scene is rendered from a font face into a tight grey buffer, which picture() then
// copies into a decoded frame.
class FrameHandlerPlateReadingReport : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    }
    void SetUp() override
    {
        face = TvTest::heldOutPlateFace();
        // Stops the test before its body runs if the font is not installed, as there would be no
        // plate to draw.
        ASSERT_FALSE(face.empty()) << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
        scene = TvTest::oneRowPlateScene("report", "AB-123-CD", 60, "AB123CD");
        grey = TvTest::makePlateScene(scene, face);
        // picture() copies scene.height rows of scene.width bytes out of this buffer, so the exact
        // size is what keeps those reads inside it.
        ASSERT_EQ(grey.size(), size_t(scene.width) * size_t(scene.height));
    }
    QSharedPointer<FrameDecoded> picture()
    {
        QSharedPointer<FrameDecoded> p = FhTest::solidPicture(PixmapFormat::GRAY, scene.width, scene.height, {0});
        TkImage::PicturePixmap *pixmap = p->pixmap();
        // The scene's rows lie directly behind one another, while the pixmap's rows are a stride
        // apart, so a single copy of the whole buffer would shear the picture whenever the two
        // differ.
        for (int y = 0; y < scene.height; ++y)
            std::memcpy(pixmap->planes()[0] + size_t(y) * size_t(pixmap->stride(0)),
                        grey.data() + size_t(y) * size_t(scene.width), size_t(scene.width));
        return p;
    }
    bool isJpeg(const std::string &path, TkCore::Size *size = nullptr)
    {
        const std::string jpeg = TvTest::readFile(path);
        TkCore::Size s;
        // The length is tested first, so that reading the first two bytes is valid. These must be
        // FF D8, the marker that opens a JPEG, and only then is the size parsed. If an earlier
        // condition fails, the caller gets the default size.
        const bool ok = jpeg.size() > 4 && uint8_t(jpeg[0]) == 0xFF && uint8_t(jpeg[1]) == 0xD8 &&
                        JPEGUtils::size(reinterpret_cast<const uint8_t *>(jpeg.data()), jpeg.size(), s);
        if (size)
            *size = s;
        return ok;
    }

    std::string face;
    TvTest::PlateScene scene;
    std::string grey;
    TvTest::TempDir dir;
};

TEST_F(FrameHandlerPlateReadingReport, OneFrameLeavesEverySectionOfThePlateAndItsStepPictures)
{
    FrameHandler handler("QStreamViewController");
    const std::string configured = dir.file("plate_1_0x1");
    IVideoAnalyserModuleComputeParams params;
    // One area over the whole picture, which is why the page must show exactly one "Analyzed area
    // #" section.
    params.areas.append(TkCore::Rect(0, 0, scene.width, scene.height));
    ASSERT_TRUE(handler.analyseWithReport(picture(), params, TkCore::String(configured.c_str())));
    // Fatal, because the next line reads the first plate. The same struct carries the areas in and
    // the plates out.
    ASSERT_EQ(params.plates.size(), 1u);
    EXPECT_STREQ(params.plates.at(0).plateNumber().c_str(), "AB123CD");

    const std::string folder = configured + "/" + FrameHandler::ReportFolderName;
    const std::string page = TvTest::readFile(folder + "/index.html");
    EXPECT_NE(page.find("<h1>Automatic Number Plate Recognition 2 Report</h1>"), std::string::npos);
    EXPECT_NE(page.find("<legend>Alphabet</legend>"), std::string::npos);
    // One link per alphabet picture. The files in the folder are counted against the same 651
    // further down, so page and folder have to agree.
    EXPECT_EQ(countOf(page, "href=\"./alphabet_"), 651u);
    EXPECT_NE(page.find("orig.jpg"), std::string::npos);
    EXPECT_EQ(countOf(page, "<legend>Analyzed area #"), 1u);
    EXPECT_NE(page.find("<legend>Possible plate: "), std::string::npos);
    EXPECT_NE(page.find("Slant correction</th>"), std::string::npos);
    // One cell for each slant angle tried. The lower bound for the step pictures below builds on
    // these forty.
    EXPECT_EQ(countOf(page, "<td>Angle "), 40u);
    EXPECT_NE(page.find("Plate chunk 0 ["), std::string::npos);
    EXPECT_NE(page.find("<legend>Possible char: "), std::string::npos);
    EXPECT_NE(page.find("Recognized chars</th>"), std::string::npos);
    EXPECT_NE(page.find("Plate number: AB123CD"), std::string::npos);
    EXPECT_NE(page.find("<legend>Performance</legend>"), std::string::npos);

    const QStringList files = QDir(QString::fromStdString(folder)).entryList(QDir::Files);
    int alphabet = 0, steps = 0;
    // A step number of at least five digits, then the name of the step: "00001_" begins a valid
    // name, and numbers beyond 99999 may grow longer. The area picture a1_0init.jpg does not fit
    // this form and is therefore set apart in the loop.
    const QRegularExpression stepName(QStringLiteral("^\\d{5,}_[a-z0-9_-]+\\.jpg$"));
    for (const QString &file : files) {
        const std::string path = folder + "/" + file.toStdString();
        if (file.startsWith(QLatin1String("alphabet_"))) {
            ++alphabet;
            TkCore::Size size;
            EXPECT_TRUE(isJpeg(path, &size)) << path;
            EXPECT_EQ(size, TkCore::Size(80, 120)) << path;
        } else if (file != QLatin1String("index.html") && file != QLatin1String("orig.jpg") &&
                   file != QLatin1String("a1_0init.jpg")) {
            ++steps;
            EXPECT_TRUE(stepName.match(file).hasMatch()) << path;
            EXPECT_TRUE(isJpeg(path)) << path;
            // Every step picture is linked from the page.
            EXPECT_NE(page.find("\"./" + file.toStdString() + "\""), std::string::npos) << path;
        }
    }
    EXPECT_EQ(alphabet, 651);
    // Only a lower bound of 120, since the number of pictures outside the slant trials depends on
    // what is found in the scene.
    EXPECT_GT(steps, 40 * 3) << "forty slant trials of three pictures each, and the rest";
    // Numbering starts at 1 in a new context.
    EXPECT_EQ(files.filter(QRegularExpression(QStringLiteral("^00001_"))).size(), 1);
    EXPECT_TRUE(isJpeg(folder + "/orig.jpg"));
}

// Uses the module's context directly, without a handler, so no encoder is set. The page is still
// complete, down to its 651 alphabet links, but no picture file appears beside it.
TEST_F(FrameHandlerPlateReadingReport, WithoutAnEncoderOnlyThePageIsWritten)
{
    ANPR2Module module(nullptr);
    // The context is declared after the module and so is destroyed before it.
    std::unique_ptr<ANPR2ModuleContext> context(static_cast<ANPR2ModuleContext *>(module.createContext()));
    context->setReport(true, dir.path().c_str());
    // Held in a variable so that the frame outlives the raw pixmap pointer passed to compute().
    QSharedPointer<FrameDecoded> p = picture();
    IVideoAnalyserModuleComputeParams params;
    ASSERT_TRUE(context->compute(p->pixmap(), params));
    ASSERT_EQ(params.plates.size(), 1u);
    const QStringList entries =
        QDir(QString::fromStdString(dir.path())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    // The listing includes folders, so the page must be the only entry of any kind.
    EXPECT_EQ(entries, QStringList{QStringLiteral("index.html")});
    const std::string page = TvTest::readFile(dir.file("index.html"));
    EXPECT_NE(page.find("Plate number: AB123CD"), std::string::npos);
    EXPECT_EQ(countOf(page, "href=\"./alphabet_"), 651u);
}

} // namespace
