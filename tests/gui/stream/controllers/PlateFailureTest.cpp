// A plate reading that fails hides the frame, even though it decoded; the
// next frame is tried afresh. The plate reader is a module of this suite's
// own that always fails, in place of "anpr2".
#include "CellTestSupport.h"

#include "acquisition/render/VideoOutputParams.h"
#include "media/modules/IVideoAnalyserModule.h"
#include "media/modules/ModuleProperties.h"
#include "media/modules/ModuleTable.h"
#include "support/QtMessageCapture.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/core/Properties.h"

#include <span>

namespace
{

using namespace CellTest;

// It announces nothing but plate reading and hands out a plain context, so creating the module and
// its context succeeds and compute() is the step that fails.
class FailingPlateReader : public IVideoAnalyserModule
{
public:
    explicit FailingPlateReader(TkThreading::IModuleThreading *t) : IVideoAnalyserModule("anpr2", t) {}
    int32_t capabilities() const override { return VideoAnalyserCaps::PlateReading; }
    IVideoAnalyserModuleContext *createContext() override { return new IVideoAnalyserModuleContext(this); }
    bool compute(IVideoAnalyserModuleContext *, TkImage::PicturePixmap *, IVideoAnalyserModuleComputeParams &) override
    {
        // Counted before the failure is returned, so a test can tell a reader that was asked and
        // failed from one that was not asked.
        ++computes;
        return false;
    }
    // Static because the module table builds the instance through createModule and the tests hold
    // no pointer to it. Nothing resets it, so compare against a value read beforehand.
    static inline int computes = 0;
};

// The same rows go to replaceModules() and restoreModules(), so what the suite swaps in is what it
// puts back.
const AcqTest::ModuleReplacement Replacements[] = {{"ANPR2Module", &createModule<FailingPlateReader>}};

class PlateFailure : public CellFixture
{
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        TkCore::Properties properties;
        properties.setString(ModuleProperties::DirectDrawDisable, "true");
        ASSERT_TRUE(AcqTest::replaceModules(Replacements, properties));
    }
    static void TearDownTestSuite() { AcqTest::restoreModules(Replacements); }
};

TEST_F(PlateFailure, FailedPlateReadingHidesTheFrame)
{
    QtMessageCapture capture;
    makeCell();
    setVideoOutputFlags(VideoOutputFlag::LicensePlates);
    controller->setPlateSearchAreas({TkCore::RectF(0.0f, 0.0f, 1.0f, 1.0f)});
    // The counter outlives a single test, so the expectations are relative: one failed reading
    // gives before + 1.
    const int before = FailingPlateReader::computes;
    feed(copyOf(jpegFrames()[0]));
    processEvents();
    EXPECT_EQ(FailingPlateReader::computes, before + 1);
    EXPECT_TRUE(controller->getLastDecodedFrame()) << "decoded";
    EXPECT_FALSE(controller->getLastVideoFrame()) << "but not shown";
    EXPECT_EQ(painted(), 0);
    // Counts exact matches, so unrelated messages don't matter, but a failure logged twice would
    // give 2 and fail.
    int logged = 0;
    for (const auto &m : capture.messages())
        logged += m.second == QStringLiteral("[GUI] Cannot do plate number extraction") ? 1 : 0;
    EXPECT_EQ(logged, 1);

    // Without areas the reader is not asked and the frame is shown.
    controller->setPlateSearchAreas({});
    feed(copyOf(jpegFrames()[1]));
    // Still before + 1: that one call came from the first frame, so the second frame was shown
    // without reaching compute().
    EXPECT_EQ(FailingPlateReader::computes, before + 1);
    EXPECT_TRUE(controller->getLastVideoFrame());
}

} // namespace
