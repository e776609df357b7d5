// The frame handler's motion and counting-line operations with the program's
// own analysers, on ffmpeg clips of a box moving over a still background.
#include "support/TestNames.h"
#include "support/acquisition/FrameHandlerTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/AnalysisClips.h"

#include "media/analysis/FrameDifferenceMotionDetectionModule.h"
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"
#include "media/modules/ModuleProperties.h"
#include "media/modules/ModulesController.h"
#include "media/types/FrameDecoded.h"
#include "media/types/PicturePixmap.h"

#include <span>
#include <string>

namespace
{

// Decodes synthetic clips with one frame handler, then feeds the pictures in clip order to a
// second handler that runs motion detection or line counting. Which analyser that second handler
// gets depends on the module registry, so each test calls install() before it analyses anything.
// The parameters are built anew for each frame; what has to last, such as the line totals, is
// carried by the test code. The suite registers the real modules once and restores them at the
// end.
std::vector<QSharedPointer<FrameDecoded>> decodedFrames(const std::string &inputs, bool h264)
{
    FrameHandler handler("QStreamViewController");
    std::vector<QSharedPointer<FrameDecoded>> out;
    for (auto &b : FhTest::clipBuffers(inputs, h264)) {
        QSharedPointer<FrameDecoded> picture;
        if (handler.decode(b.get(), picture) && picture)
            out.push_back(picture);
    }
    return out;
}

class RealAnalysers : public ::testing::Test
{
protected:
    // The replacement list is empty, so the program's own modules stay and just the property
    // differs. With false the property is left unset rather than set to "false".
    static void install(bool zipfian)
    {
        TkCore::Properties properties;
        if (zipfian)
            properties.setString(ModuleProperties::ZipfianEnabled, "true");
        ASSERT_TRUE(AcqTest::replaceModules(std::span<const AcqTest::ModuleReplacement>(), properties));
    }
    static void SetUpTestSuite()
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    }
    static void TearDownTestSuite() { AcqTest::restoreModules(std::span<const AcqTest::ModuleReplacement>()); }
};

struct Counts {
    int first = 0, second = 0;
};

// One handler serves the whole clip, while the parameters live for a single frame. The totals
// therefore go in with the line and are read back after each analysis.
Counts countCrossings(const std::vector<QSharedPointer<FrameDecoded>> &frames)
{
    FrameHandler handler("QStreamViewController");
    Counts c;
    for (const auto &frame : frames) {
        IVideoAnalyserModuleComputeParams params;
        params.smoothingRadius = 0;
        params.pixelThreshold = 10;
        params.blockPixelThreshold = 5;
        // One bit a block, in a grid of 32 by 32.
        params.blocks.resize(1024);
        IVideoAnalyserLine line;
        const int w = frame->pixmap()->width(), h = frame->pixmap()->height();
        // An upright line at half the width, over the full height, so a box that travels sideways
        // has to cross it.
        line.start = TkCore::Point(w / 2, 0);
        line.end = TkCore::Point(w / 2, h);
        line.firstCount = c.first;
        line.secondCount = c.second;
        params.lines.append(line);
        // A stale entry of the caller's: the tracker replaces the list.
        IVideoAnalyserMovingObject stale;
        stale.currentPoint = TkCore::Point(-7, -7);
        params.movingObjects.append(stale);
        EXPECT_TRUE(handler.analyseMotion(frame, params));
        for (const IVideoAnalyserMovingObject &o : params.movingObjects)
            EXPECT_NE(o.currentPoint, TkCore::Point(-7, -7));
        // Read from the list's entry, which the analyser was given, and not from the local line.
        c.first = params.lines.first()->value().firstCount;
        c.second = params.lines.first()->value().secondCount;
    }
    return c;
}

} // namespace

namespace
{

// The flags choose the clip, first and second are the totals expected after its last frame. The
// flags overlap: twoBoxes wins over still, and still over leftToRight.
struct CrossingCase {
    const char *what;
    bool h264, leftToRight, checkered, still, twoBoxes;
    int first, second;
};

// Left to right adds to the first total, right to left to the second. The still box row has
// leftToRight set as well, which has no effect there.
const CrossingCase kCrossingCases[] = {
    {"MJPEG left to right", false, true, false, false, false, 1, 0},
    {"H.264 left to right", true, true, false, false, false, 1, 0},
    {"MJPEG right to left", false, false, false, false, false, 0, 1},
    {"checkered box", false, true, true, false, false, 1, 0},
    {"still box", false, true, false, true, false, 0, 0},
    {"two boxes opposite ways", false, true, false, false, true, 1, 1},
};

// One case per clip: each runs a clip's frames through both analysers.
class RealAnalysersCrossing : public RealAnalysers, public ::testing::WithParamInterface<CrossingCase>
{
};

} // namespace

TEST_P(RealAnalysersCrossing, CountingLineCountsEachCrossingOnceOnItsSide)
{
    // Counting needs the Zipfian analyser; the last test of this suite shows the refusal without
    // it.
    install(true);
    const CrossingCase &c = GetParam();
    SCOPED_TRACE(c.what);
    const FhTest::BoxMotion motion = c.still         ? FhTest::BoxMotion::Still
                                     : c.leftToRight ? FhTest::BoxMotion::LeftToRight
                                                     : FhTest::BoxMotion::RightToLeft;
    const auto frames =
        decodedFrames(c.twoBoxes ? FhTest::twoBoxClipInputs() : FhTest::boxClipInputs(motion, c.checkered), c.h264);
    // Without this floor the still box case would pass on an empty clip, as its expected totals
    // are 0 and 0.
    ASSERT_GE(frames.size(), 120u);
    const Counts counts = countCrossings(frames);
    EXPECT_EQ(counts.first, c.first);
    EXPECT_EQ(counts.second, c.second);
}

INSTANTIATE_TEST_SUITE_P(Clips, RealAnalysersCrossing, ::testing::ValuesIn(kCrossingCases),
                         [](const ::testing::TestParamInfo<CrossingCase> &info) {
                             // GoogleTest wants plain alphanumeric names, and the descriptions
                             // hold spaces and dots.
                             return TvTest::alnumName(info.param.what);
                         });

TEST_F(RealAnalysers, MotionBlocksStayInTheBoxBand)
{
    for (bool zipfian : {true, false}) {
        SCOPED_TRACE(zipfian ? "zipfian" : "frame-difference");
        install(zipfian);
        const auto frames = decodedFrames(FhTest::boxClipInputs(FhTest::BoxMotion::LeftToRight, false), false);
        // A new handler for each pass, made after install(), so that no analyser of the previous
        // pass is reused.
        FrameHandler handler("QStreamViewController");
        int marked = 0;
        for (const auto &frame : frames) {
            IVideoAnalyserModuleComputeParams params;
            params.pixelThreshold = 10;
            params.blockPixelThreshold = 10;
            params.blocks.resize(1024);
            ASSERT_TRUE(handler.analyse(frame, params));
            for (int b = 0; b < 1024; ++b) {
                if (!params.blocks.testBit(b))
                    continue;
                ++marked;
                // 360 / 32 = 11.25 lines a block row: the box's rows 160..199 are block rows 14..17.
                const int row = b / 32;
                // One block row of slack on each side: rows 13 to 18 pass, which are blocks 416 to
                // 607.
                EXPECT_GE(row, 14 - 1) << "block " << b;
                EXPECT_LE(row, 17 + 1) << "block " << b;
            }
        }
        // The row checks run for marked blocks alone, so a detector that marks nothing would pass
        // them.
        EXPECT_GT(marked, 50);
        ASSERT_NE(handler.analyser(), nullptr);
        // Both passes share the same checks on the blocks; the type of the context is what tells
        // that the property switched the analyser.
        if (zipfian)
            EXPECT_NE(dynamic_cast<ZipfianEstimationMotionDetectionModuleContext *>(handler.analyser()), nullptr);
        else
            EXPECT_NE(dynamic_cast<FrameDifferenceMotionDetectionModuleContext *>(handler.analyser()), nullptr);
    }
}

TEST_F(RealAnalysers, WithoutTheZipfianPreferenceCountingLinesHaveNoAnalyser)
{
    install(false);
    auto picture = FhTest::solidPicture(TkImage::PixmapFormat::GRAY, 320, 240, {0x40});
    FrameHandler handler("QStreamViewController");
    IVideoAnalyserModuleComputeParams params;
    params.blocks.resize(1024);
    // The same setup serves analyse() in the frame-difference pass above; here analyseMotion()
    // must report failure, even though the parameters hold no line.
    EXPECT_FALSE(handler.analyseMotion(picture, params));
}
