/*
 * Runs the plate analyser on small pictures built in memory and checks what each compute() call
 * leaves behind. Results show up in several places: the return value, counters and state in the
 * context, plates and pixmaps in the parameters, the HTML page in a temporary folder, and the log.
 * The context carries its training, picture size, motion reference and last plate text from one
 * call to the next, so the order of calls within a test is part of the test. Pictures meant for
 * the report go to a recording encoder, whose entries the tests can look through.
 */
#include "media/plates/ANPR2Module.h"

#include "media/plates/RecordingEncoder.h"
#include "media/plates/ReferenceTable.h"
#include "media/types/PicturePixmap.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "toolkit/core/Properties.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>

namespace
{

using TkImage::PicturePixmap;
using TkImage::PicturePixmapDefault;
using TkImage::PicturePixmapGrey;
using TkImage::PixmapFormat;

std::unique_ptr<PicturePixmapGrey> greyPicture(int width, int height, uint8_t value)
{
    auto picture = std::make_unique<PicturePixmapGrey>(width, height);
    // Rows are filled one at a time because the stride may be larger than the width.
    for (int y = 0; y < height; ++y)
        std::memset(picture->data() + size_t(y) * size_t(picture->stride(0)), value, size_t(width));
    return picture;
}

cv::Mat matOf(PicturePixmap &picture)
{
    // The matrix is a view of the picture's first plane and copies nothing. Drawing into it
    // changes the picture, and the picture has to outlive it.
    return cv::Mat(picture.height(), picture.width(), CV_8UC1, picture.planes()[0], size_t(picture.stride(0)));
}

// 2 x 2 spots of 200 that the blur and threshold keep at their size and the
// dilation spreads to exactly one cell of the motion grid each (320 x 320 pictures).
void addSpot(PicturePixmap &picture, int row, int column)
{
    // Row 12 and column 10 put the spot at x = 102 and y = 122, two pixels inside its 10 x 10
    // cell.
    cv::Mat m = matOf(picture);
    m(cv::Rect(10 * column + 2, 10 * row + 2, 2, 2)).setTo(200);
}

// The module, folder and encoder belong to the fixture, so they are still there when the contexts
// made inside a test are destroyed. The context gets the encoder by address and relies on that.
class PlateModule : public ::testing::Test
{
protected:
    std::unique_ptr<ANPR2ModuleContext> newContext(const char *motionFilter = nullptr)
    {
        // Each call hands the module a fresh set of properties, so a filter value from an earlier
        // call does not carry over. A null argument leaves the property out altogether instead of
        // setting it to an empty text.
        TkCore::Properties properties;
        if (motionFilter)
            properties.setString(ANPR2::kMotionFilterProperty, motionFilter);
        module.setProperties(properties);
        // The static cast relies on the module creating exactly this context class, which the
        // first test below confirms with a dynamic cast.
        return std::unique_ptr<ANPR2ModuleContext>(static_cast<ANPR2ModuleContext *>(module.createContext()));
    }
    void reportInto(ANPR2ModuleContext &context)
    {
        context.setPixmapEncoder(&encoder);
        context.setReport(true, folder.path().c_str());
    }
    // Reads the page from disk, so it is of use after compute() has returned and the page is
    // complete.
    std::string page() { return TvTest::readFile(folder.file("index.html")); }

    ANPR2Module module{nullptr};
    TvTest::TempDir folder;
    TvTest::RecordingEncoder encoder;
};

TEST_F(PlateModule, ModuleNameCapabilitiesAndContexts)
{
    EXPECT_STREQ(module.name(), "anpr2");
    EXPECT_EQ(module.capabilities(), 8);
    std::unique_ptr<IVideoAnalyserModuleContext> context(module.createContext());
    EXPECT_NE(dynamic_cast<ANPR2ModuleContext *>(context.get()), nullptr);
}

TEST_F(PlateModule, MotionFilterOnlyForExactlyTrue)
{
    // The keys are pointers and are compared by address, not by text. That does no harm here
    // because the map is only walked through and nothing is looked up in it.
    const std::map<const char *, bool> rows = {{"true", true}, {"True", false}, {"1", false}, {nullptr, false}};
    for (const auto &[value, on] : rows)
        EXPECT_EQ(newContext(value)->motionDetectionFilter(), on) << (value ? value : "(missing)");
}

TEST_F(PlateModule, NewContextState)
{
    auto context = newContext();
    EXPECT_EQ(context->size().width, 0);
    EXPECT_EQ(context->size().height, 0);
    EXPECT_TRUE(context->slantCorrection());
    EXPECT_TRUE(context->motionReference().empty());
    EXPECT_TRUE(context->lastPlateNumbers().isEmpty());
    EXPECT_EQ(context->report().areaCounter(), 0);
    // The temporary context lives until the end of this statement, so both contexts exist together
    // and their reports must have different addresses.
    EXPECT_NE(&context->report(), &newContext()->report());
    EXPECT_TRUE(context->classifier());
    // The classifier object exists from the start but learns nothing until a picture arrives or
    // trainClassifier() is called.
    EXPECT_FALSE(context->classifier()->isTrained());
}

TEST_F(PlateModule, TrainedClassifierAnswersOneOfTheTableClasses)
{
    auto context = newContext();
    EXPECT_TRUE(context->trainClassifier());
    ASSERT_TRUE(context->classifier()->isTrained());
    // The 34 classes are the ten digits, the letters without I, O and U, and the brace.
    const std::string classes = "0123456789ABCDEFGHJKLMNPQRSTVWXYZ{";
    // The fixed seed gives the same samples on every run.
    std::mt19937 random(7);
    // Each row is one sample. The content is noise on purpose: a nearest neighbour search can
    // answer only with labels it was trained on, whatever the input looks like.
    cv::Mat samples(20, ReferenceTable::kSampleBytes, CV_32F);
    for (int i = 0; i < samples.rows; ++i)
        for (int j = 0; j < samples.cols; ++j)
            samples.at<float>(i, j) = float(random() % 256);
    cv::Mat responses;
    context->classifier()->findNearest(samples, ANPR2::kClassifierK, responses);
    ASSERT_EQ(responses.rows, 20);
    // The answers come back as floats holding character codes, hence the way through int to char.
    for (int i = 0; i < responses.rows; ++i)
        EXPECT_NE(classes.find(char(int(responses.at<float>(i, 0)))), std::string::npos) << responses.at<float>(i, 0);
}

TEST_F(PlateModule, ReferenceLabelsFollowTheRunsAndClassCounts)
{
    // All counts are multiples of seven and add up to 651, the number of alphabet pictures in the
    // report. Comparing whole maps also catches a label that should not exist.
    const std::map<char, int> counts = {{'0', 14}, {'1', 14}, {'2', 14}, {'3', 21}, {'4', 28}, {'5', 7}, {'6', 21},
                                        {'7', 28}, {'8', 7},  {'9', 21}, {'A', 7},  {'B', 28}, {'C', 7}, {'D', 28},
                                        {'E', 7},  {'F', 7},  {'G', 21}, {'H', 7},  {'J', 7},  {'K', 7}, {'L', 14},
                                        {'M', 28}, {'N', 14}, {'P', 7},  {'Q', 35}, {'R', 14}, {'S', 7}, {'T', 35},
                                        {'V', 42}, {'W', 28}, {'X', 42}, {'Y', 56}, {'Z', 7},  {'{', 21}};
    std::map<char, int> seen;
    for (int i = 0; i < ReferenceTable::kSampleCount; ++i)
        ++seen[char(ReferenceTable::labels()[i])];
    EXPECT_EQ(seen, counts);
    EXPECT_EQ(ReferenceTable::labels()[0], 'A');
    // Labels come in runs of seven, so index 7 * 23 = 161 is the first sample of the run that
    // follows 23 others.
    EXPECT_EQ(ReferenceTable::labels()[7 * 23], '0');
    EXPECT_EQ(ReferenceTable::labels()[7 * 44], '{');
    EXPECT_EQ(ReferenceTable::labels()[650], 'Y');
}

TEST_F(PlateModule, TrainsOnTheFirstPictureAndOnEverySizeChange)
{
    auto context = newContext();
    IVideoAnalyserModuleComputeParams params;
    auto first = greyPicture(64, 48, 10);
    EXPECT_TRUE(module.compute(context.get(), first.get(), params));
    EXPECT_EQ(context->trainingCount(), 1);
    EXPECT_EQ(context->size().width, 64);
    // The same size again leaves the training alone. Below, a new width with the same height is
    // enough to repeat it.
    EXPECT_TRUE(module.compute(context.get(), first.get(), params));
    EXPECT_EQ(context->trainingCount(), 1);
    PicturePixmapDefault yuv(PixmapFormat::YUV420P, 80, 48);
    EXPECT_TRUE(module.compute(context.get(), &yuv, params));
    EXPECT_EQ(context->trainingCount(), 2);
    // An unsupported format still trains, as the frame pipeline does.
    PicturePixmapDefault bgra(PixmapFormat::BGRA, 32, 32);
    EXPECT_FALSE(module.compute(context.get(), &bgra, params));
    EXPECT_EQ(context->trainingCount(), 3);
}

TEST_F(PlateModule, UnsupportedFormatWritesHeadAndFootWithoutAreas)
{
    auto context = newContext();
    reportInto(*context);
    IVideoAnalyserModuleComputeParams params;
    PicturePixmapDefault bgra(PixmapFormat::BGRA, 32, 24);
    // The call fails because of the format, yet the page still gets its head, the alphabet, the
    // picture size and its end. What is absent is the area part, and no output pixmap is made.
    EXPECT_FALSE(module.compute(context.get(), &bgra, params));
    const std::string text = page();
    EXPECT_NE(text.find("<h1>Automatic Number Plate Recognition 2 Report</h1>"), std::string::npos);
    EXPECT_NE(text.find("<legend>Alphabet</legend>"), std::string::npos);
    EXPECT_NE(text.find("<span>Image: 32x24</span>"), std::string::npos);
    EXPECT_NE(text.find("Current analyze time"), std::string::npos);
    EXPECT_EQ(text.find("Start area"), std::string::npos);
    EXPECT_NE(text.find("</html>\r\n"), std::string::npos);
    EXPECT_EQ(context->analysedAreaCount(), 0);
    EXPECT_EQ(params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels), nullptr);
}

TEST_F(PlateModule, ReportHoldsTheAlphabetPictureAndOneAreaOfTheWholePicture)
{
    auto context = newContext();
    reportInto(*context);
    IVideoAnalyserModuleComputeParams params;
    auto picture = greyPicture(64, 48, 90);
    // The list of areas is empty, so the whole picture is taken as the one area, numbered 1.
    EXPECT_TRUE(module.compute(context.get(), picture.get(), params));
    const std::string text = page();
    EXPECT_NE(text.find("<legend>Analyzed area #1 [0,0 64x48]</legend>"), std::string::npos);
    EXPECT_EQ(text.find("Analyzed area #2"), std::string::npos);
    EXPECT_NE(text.find("alphabet_650.jpg"), std::string::npos);
    EXPECT_EQ(text.find("alphabet_651.jpg"), std::string::npos);
    // Keyed by file name, so a picture saved twice counts once. The expected total is 651 alphabet
    // pictures, the original, the contrast picture and the five steps of the area.
    std::map<std::string, std::pair<int, int>> sizes;
    for (const auto &entry : encoder.entries)
        sizes[TvTest::RecordingEncoder::fileName(entry.path)] = {entry.picture->width(), entry.picture->height()};
    // With the five step pictures of an area without contours.
    EXPECT_EQ(sizes.size(), 651u + 2u + 5u);
    // Looking up a missing name with [] would insert a size of 0 x 0 and fail the comparison. It
    // would also enlarge the map, so the count has to be checked first.
    EXPECT_EQ(sizes["00001_area_maxcontrast.jpg"], std::make_pair(64, 48));
    EXPECT_EQ(sizes["alphabet_0.jpg"], std::make_pair(80, 120));
    EXPECT_EQ(sizes["orig.jpg"], std::make_pair(64, 48));
    EXPECT_EQ(sizes["a1_0init.jpg"], std::make_pair(64, 48));
    EXPECT_FALSE(context->report().isPageOpen());
}

TEST_F(PlateModule, NullAreaStopsTheLoopKeepsPlatesAndStillDrawsTheOutput)
{
    auto context = newContext();
    reportInto(*context);
    IVideoAnalyserModuleComputeParams params;
    params.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
    params.areas.append(TkCore::Rect(0, 0, 10, 10));
    // An area of no size ends the loop with a failure, so the third area is not reached even
    // though it is valid. An area that merely lies outside the picture is skipped instead, as a
    // later test shows.
    params.areas.append(TkCore::Rect(0, 0, 0, 0));
    params.areas.append(TkCore::Rect(10, 10, 10, 10));
    params.plates.append(TkCore::LicensePlate(TkCore::Rect(30, 20, 12, 8), "AB123"));
    auto picture = greyPicture(64, 48, 40);
    EXPECT_FALSE(module.compute(context.get(), picture.get(), params));
    EXPECT_EQ(context->analysedAreaCount(), 1);
    // The plate came in with the parameters and has to survive the failed call.
    EXPECT_EQ(params.plates.size(), 1u);
    EXPECT_NE(params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels), nullptr);
    EXPECT_EQ(page().find("Analyzed area #2"), std::string::npos);
}

TEST_F(PlateModule, EightyAreasAreAllAnalysed)
{
    auto context = newContext();
    IVideoAnalyserModuleComputeParams params;
    // The areas start at 0 to 9 across and 0 to 7 down and measure 20 x 20. They reach 29 x 27 at
    // most, well inside the picture, so none is clipped or skipped.
    for (int i = 0; i < 80; ++i)
        params.areas.append(TkCore::Rect(i % 10, i / 10, 20, 20));
    auto picture = greyPicture(64, 48, 40);
    EXPECT_TRUE(module.compute(context.get(), picture.get(), params));
    EXPECT_EQ(context->analysedAreaCount(), 80);
}

TEST_F(PlateModule, AreasAreClippedAndAreasOutsideAreSkippedWithOneWarning)
{
    TvTest::LogCapture log;
    auto context = newContext();
    reportInto(*context);
    IVideoAnalyserModuleComputeParams params;
    // Clipping leaves 64 - 50 = 14 columns and 48 - 40 = 8 rows. The next two areas share no pixel
    // with the picture: one starts beyond it and the other ends at -10.
    params.areas.append(TkCore::Rect(50, 40, 100, 100));
    params.areas.append(TkCore::Rect(200, 200, 10, 10));
    params.areas.append(TkCore::Rect(-20, -20, 10, 10));
    auto picture = greyPicture(64, 48, 40);
    EXPECT_TRUE(module.compute(context.get(), picture.get(), params));
    EXPECT_EQ(context->analysedAreaCount(), 1);
    EXPECT_NE(page().find("<legend>Analyzed area #1 [50,40 14x8]</legend>"), std::string::npos);
    EXPECT_TRUE(module.compute(context.get(), picture.get(), params));
    // Two outside areas in each of two calls make four skips, but the log has a single line.
    EXPECT_EQ(log.count("[ANPR2] Area", TkCore::LogLevelWarning), 1);
}

TEST_F(PlateModule, PicturesWithoutDataAndForeignContextsAreRefused)
{
    TvTest::LogCapture log;
    auto context = newContext();
    IVideoAnalyserModuleComputeParams params;
    PicturePixmapGrey empty(0, 0);
    EXPECT_FALSE(module.compute(context.get(), &empty, params));
    EXPECT_FALSE(module.compute(context.get(), nullptr, params));
    // Both calls are turned away before the training step, unlike a picture of an unsupported
    // format, which still trains.
    EXPECT_EQ(context->trainingCount(), 0);
    // The two messages are added up, so the test asks for one error per call without fixing which
    // text belongs to which.
    EXPECT_EQ(log.count("[ANPR2] Invalid pixpmap size: 0x0", TkCore::LogLevelError) +
                  log.count("[ANPR2] Invalid parameters", TkCore::LogLevelError),
              2);
    auto picture = greyPicture(8, 8, 0);
    EXPECT_FALSE(module.compute(nullptr, picture.get(), params));
    ANPR2Module other(nullptr);
    // This context has the right class but comes from another module object. It must be refused as
    // well, so checking the type alone would not be enough.
    std::unique_ptr<IVideoAnalyserModuleContext> foreign(other.createContext());
    EXPECT_FALSE(module.compute(foreign.get(), picture.get(), params));
    EXPECT_EQ(log.count("[ANPR2] Invalid context", TkCore::LogLevelError), 2);
}

// A recognition step that throws, as OpenCV does on a bad argument.
class ThrowingContext : public ANPR2ModuleContext
{
public:
    using ANPR2ModuleContext::ANPR2ModuleContext;
    // The override takes the place of the recognition of one area, which compute() reaches through
    // the virtual call.
    int analyzeArea(const cv::Mat &, const TkCore::Rect &, IVideoAnalyserModuleComputeParams *) override
    {
        // CV_Error throws a cv::Exception, so no return value is needed.
        CV_Error(cv::Error::StsBadArg, "played failure");
    }
};

TEST_F(PlateModule, AnExceptionIsLoggedEndsThePageAndGivesFalse)
{
    TvTest::LogCapture log;
    // Built on the fixture's module, so that compute() accepts the context as its own and gets as
    // far as the area.
    ThrowingContext context(&module);
    reportInto(context);
    IVideoAnalyserModuleComputeParams params;
    auto picture = greyPicture(64, 48, 40);
    // The exception must not leave compute(); the caller sees only false.
    EXPECT_FALSE(module.compute(&context, picture.get(), params));
    EXPECT_TRUE(log.contains("[ANPR2] Analysis failed:", TkCore::LogLevelError));
    EXPECT_TRUE(log.contains("played failure", TkCore::LogLevelError));
    EXPECT_FALSE(context.report().isPageOpen());
    const std::string text = page();
    // The area's opening text was already on the page when the step threw, and the closing tags
    // still follow it.
    EXPECT_NE(text.find("Start area"), std::string::npos);
    EXPECT_NE(text.find("</html>\r\n"), std::string::npos);
}

TEST_F(PlateModule, BrightFirstFrameIsMotionAndAStillSecondFrameAnalysesNothing)
{
    auto context = newContext("true");
    IVideoAnalyserModuleComputeParams params;
    auto bright = greyPicture(320, 240, 200);
    // With no earlier frame to compare with, a picture of value 200 counts as motion throughout
    // and is analysed.
    EXPECT_TRUE(module.compute(context.get(), bright.get(), params));
    EXPECT_EQ(context->analysedAreaCount(), 1);
    // The reference has 320 rows although the picture has 240, so it does not keep the picture's
    // own shape.
    EXPECT_EQ(context->motionReference().rows, 320);
    EXPECT_TRUE(module.compute(context.get(), bright.get(), params));
    // The counter adds up over the calls, so a value that stays at 1 means that the second,
    // unchanged frame analysed nothing.
    EXPECT_EQ(context->analysedAreaCount(), 1);
}

TEST_F(PlateModule, MotionIsCountedOnTheGridBeforeTheClosing)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> cells;
        int analysed;
    };
    // Three cells in an L that the closing would fill to five stay below the motion limit.
    const Case cases[] = {
        {"three cells", {{10, 10}, {10, 12}, {12, 10}}, 0},
        {"four cells", {{10, 10}, {10, 12}, {12, 10}, {20, 20}}, 1},
    };
    for (const Case &c : cases) {
        // A context per case keeps the motion reference of one case out of the next.
        auto context = newContext("true");
        IVideoAnalyserModuleComputeParams params;
        // The black frame only sets the reference and analyses nothing itself. The spots of the
        // next frame are then the one difference between the two.
        auto still = greyPicture(320, 320, 0);
        EXPECT_TRUE(module.compute(context.get(), still.get(), params)) << c.name;
        auto moving = greyPicture(320, 320, 0);
        for (const auto &[row, column] : c.cells)
            addSpot(*moving, row, column);
        EXPECT_TRUE(module.compute(context.get(), moving.get(), params)) << c.name;
        // Three cells are not enough and four are. If the cells were counted after the closing,
        // the L shape would already have five and the first case would be analysed too.
        EXPECT_EQ(context->analysedAreaCount(), c.analysed) << c.name;
    }
}

TEST_F(PlateModule, OutputPictureBrightensStillPartsAndDrawsAreasPlatesAndCaption)
{
    auto context = newContext("true");
    IVideoAnalyserModuleComputeParams params;
    params.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
    auto first = greyPicture(320, 320, 20);
    EXPECT_TRUE(module.compute(context.get(), first.get(), params));
    auto second = greyPicture(320, 320, 200);
    // Rows 200 to 319 get the value 20 of the first frame, so nothing moves there. Rows 0 to 199
    // change from 20 to 180, which is the motion.
    matOf (*second)(cv::Rect(0, 200, 320, 120)).setTo(20); // the lower part is still
    matOf (*second)(cv::Rect(0, 0, 320, 200)).setTo(180);
    params.areas.append(TkCore::Rect(100, 100, 50, 50));
    params.plates.append(TkCore::LicensePlate(TkCore::Rect(200, 60, 40, 20), "AB123CD"));
    // Kept to show that compute() puts a new pixmap in this place.
    PicturePixmap *old = params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels);
    EXPECT_TRUE(module.compute(context.get(), second.get(), params));
    PicturePixmap *output = params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels);
    ASSERT_NE(output, nullptr);
    EXPECT_NE(output, old);
    EXPECT_TRUE(output->format().isGrey());
    // This is a view of the output pixmap, so it must not be read after a later compute() has
    // replaced that pixmap.
    const cv::Mat out = matOf(*output);
    EXPECT_EQ(out.at<uint8_t>(300, 300), 120) << "still: brightened by 100";
    // The first index is the row: this is y = 80, x = 300, in the moving part and clear of the
    // area and the plate.
    EXPECT_EQ(out.at<uint8_t>(80, 300), 180) << "moving: its own value";
    EXPECT_EQ(out.at<uint8_t>(100, 120), 255) << "area outline";
    EXPECT_EQ(out.at<uint8_t>(102, 120), 255) << "outline thickness 3";
    // The plate covers x 200 to 239 and y 60 to 79, so this point lies in its middle and the next
    // one on its top edge.
    EXPECT_EQ(out.at<uint8_t>(70, 220), 0) << "plate filled";
    EXPECT_EQ(out.at<uint8_t>(60, 220), 255) << "plate outline";
    // Each plate number is followed by a semicolon, the last one included.
    EXPECT_EQ(context->lastPlateNumbers(), "AB123CD;");
    // The background here has the value 180, so zeros can come only from the caption. A lower
    // bound is used as the exact number of pixels depends on how the font is drawn.
    EXPECT_GT(cv::countNonZero(out(cv::Rect(10, 8, 60, 24)) == 0), 20) << "caption drawn in black";

    // A still frame keeps the last plates and the brightened picture.
    params.plates.clear();
    // The same picture a second time holds no motion, so the empty plate list does not wipe the
    // text of the last plates.
    EXPECT_TRUE(module.compute(context.get(), second.get(), params));
    EXPECT_EQ(context->lastPlateNumbers(), "AB123CD;");
    const cv::Mat still = matOf(*params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels));
    // The formerly moving part is still now and gets brightened: 180 + 100 would be 280 and is
    // held at 255.
    EXPECT_EQ(still.at<uint8_t>(80, 300), 255);

    // Without the flag the picture stays as it is.
    params.flags = 0;
    PicturePixmap *kept = params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels);
    EXPECT_TRUE(module.compute(context.get(), second.get(), params));
    // The same pointer means that no new picture was drawn, not just that the old one looks alike.
    EXPECT_EQ(params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels), kept);
}

TEST_F(PlateModule, WithoutFilterTheOutputIsThePictureAndTheCaptionEndsInASeparator)
{
    auto context = newContext();
    IVideoAnalyserModuleComputeParams params;
    params.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
    // A pixmap of the wrong size is already in place, and the output must come out in the size of
    // the picture instead.
    params.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, new PicturePixmapGrey(4, 4));
    auto picture = greyPicture(320, 240, 77);
    EXPECT_TRUE(module.compute(context.get(), picture.get(), params));
    const cv::Mat out = matOf(*params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels));
    EXPECT_EQ(out.cols, 320);
    // Without the filter there are no still parts to brighten, so 77 does not become 177.
    EXPECT_EQ(out.at<uint8_t>(200, 200), 77);
    EXPECT_EQ(out.at<uint8_t>(0, 0), 255) << "the whole picture's area outlined";
    // No plates were given, so the text is empty and holds no lone semicolon.
    EXPECT_TRUE(context->lastPlateNumbers().isEmpty());
}

} // namespace
