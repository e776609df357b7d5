/*
 * Checks motion detection that compares a picture with a stored reference. The context keeps the
 * reference between calls, so a test first feeds a picture that becomes the reference and then one
 * that is judged against it. Results come back in the parameters: block bits, a block count and,
 * on request, an illustration. The smoothing tests read the reference itself, and the last test
 * compares the marks with a pixel count over a moving box.
 */
#include "media/analysis/FrameDifferenceMotionDetectionModule.h"

#include "AnalysisPictures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AnalysisTest;

struct FrameDifferenceFixture : ::testing::Test {
    FrameDifferenceMotionDetectionModule module{nullptr};
    // Must stay below module: members are initialised in declaration order and destroyed in
    // reverse, so the context is made from a live module and goes first.
    std::unique_ptr<IVideoAnalyserModuleContext> context{module.createContext()};

    bool run(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params)
    {
        return context->compute(picture, params);
    }
    static void prepare(IVideoAnalyserModuleComputeParams &p, int blocks = 1024, int threshold = 10)
    {
        p.blocks.resize(blocks);
        p.pixelThreshold = uint8_t(threshold);
        // The limit of ten pixels per block seen in the tests does not come from this field, which
        // stays 0 here.
        p.blockPixelThreshold = 0;
    }
};

TEST_F(FrameDifferenceFixture, ChangedPixelCountAndThresholdDecideTheMark)
{
    // 16 blocks (4 x 4 over 40 x 40): block 0 is x 0..9, y 0..9.
    struct Case {
        int changedPixels;
        int delta;
        // Both limits are strict: 10 changed pixels, or a change of exactly 10, leave the block
        // unmarked.
        bool marked;
    } cases[] = {{10, 50, false}, {11, 50, true}, {40, 10, false}, {40, 11, true}};
    for (const Case &c : cases) {
        // A new context per case, since a reference kept from the previous case could make this
        // first picture show a change.
        auto ctx = std::unique_ptr<IVideoAnalyserModuleContext>(module.createContext());
        auto first = flatPicture(40, 40, 100);
        // y * 10 + x numbers the pixels of block 0 row by row: for 11 they are (0..9, 0) and (0,
        // 1). Without x < 10, pixel (10, 0) would also get number 10 and change block 1.
        auto second = greyPicture(40, 40, 40, [&](int x, int y) {
            return y * 10 + x < c.changedPixels && x < 10 && y < 10 ? 100 + c.delta : 100;
        });
        IVideoAnalyserModuleComputeParams p1, p2;
        prepare(p1, 16);
        prepare(p2, 16);
        ASSERT_TRUE(ctx->compute(first.get(), p1));
        EXPECT_EQ(p1.blockCount, 0);
        ASSERT_TRUE(ctx->compute(second.get(), p2));
        EXPECT_EQ(p2.blocks.testBit(0), c.marked) << c.changedPixels << " pixels by " << c.delta;
        EXPECT_EQ(p2.blockCount, c.marked ? 1 : 0);
        EXPECT_EQ(p2.blocks.countSetBits(), c.marked ? 1 : 0);
    }
}

TEST_F(FrameDifferenceFixture, EmptyGridAnalysesNothingAndIllustratesTheReference)
{
    auto first = flatPicture(16, 8, 50, 24);
    auto second = flatPicture(16, 8, 200, 24);
    // Neither is prepared, so the grids have no blocks. The step from 50 to 200 would show in
    // every pixel if any were analysed.
    IVideoAnalyserModuleComputeParams p1, p2;
    p2.flags = IVideoAnalyserModuleComputeParams::FlagIllustrated;
    ASSERT_TRUE(run(first.get(), p1));
    ASSERT_TRUE(run(second.get(), p2));
    EXPECT_EQ(p2.blockCount, 0);
    auto *ill = p2.pixmaps.at(IVideoAnalyserPixmapList::Illustrated);
    ASSERT_NE(ill, nullptr);
    EXPECT_EQ(ill->width(), 24);
    // No pixel was analysed, so the reference still holds the first picture with its padding.
    EXPECT_EQ(ill->data()[0], 50);
    EXPECT_EQ(ill->data()[20], 7);
}

TEST_F(FrameDifferenceFixture, IllustrationIsStrideWideWithMarkedBlocksDrawn)
{
    auto first = flatPicture(40, 40, 100, 48);
    auto second = greyPicture(40, 40, 48, [](int x, int y) { return x < 10 && y < 10 ? 180 : 100; });
    IVideoAnalyserModuleComputeParams p1, p2;
    prepare(p1, 16);
    prepare(p2, 16);
    p2.flags = IVideoAnalyserModuleComputeParams::FlagIllustrated;
    ASSERT_TRUE(run(first.get(), p1));
    ASSERT_TRUE(run(second.get(), p2));
    auto *ill = p2.pixmaps.at(IVideoAnalyserPixmapList::Illustrated);
    ASSERT_NE(ill, nullptr);
    EXPECT_EQ(ill->width(), 48);
    const int s = ill->stride(0);
    const uint8_t *d = ill->data();
    // Blocks are 10 x 10, so (0, 0) and (9, 9) are opposite corners of block 0's border and (4, 4)
    // lies inside it.
    EXPECT_EQ(d[0], FrameDifference::BorderLevel);
    EXPECT_EQ(d[9 * s + 9], FrameDifference::BorderLevel);
    EXPECT_EQ(d[4 * s + 4], FrameDifference::InnerLevel);
    EXPECT_EQ(d[5 * s + 30], 100); // unmarked block: the reference
    EXPECT_EQ(d[5 * s + 44], 7);   // beyond the width: the reference's padding
}

TEST_F(FrameDifferenceFixture, SmoothingMovesTheReferenceHalfway)
{
    auto first = flatPicture(20, 20, 100);
    // A flat picture keeps its level under averaging, which leaves the halving visible: (100 +
    // 200) / 2 = 150, then (150 + 200) / 2 = 175.
    auto second = flatPicture(20, 20, 200);
    IVideoAnalyserModuleComputeParams p1, p2, p3;
    for (auto *p : {&p1, &p2, &p3}) {
        prepare(*p, 16);
        p->smoothingRadius = 1;
    }
    ASSERT_TRUE(run(first.get(), p1));
    ASSERT_TRUE(run(second.get(), p2));
    auto *fd = static_cast<FrameDifferenceMotionDetectionModuleContext *>(context.get());
    EXPECT_EQ(fd->reference()->planeData(0)[0], 150);
    ASSERT_TRUE(run(second.get(), p3));
    EXPECT_EQ(fd->reference()->planeData(0)[0], 175);
}

TEST_F(FrameDifferenceFixture, SmoothingWindowIgnoresThePaddingBeyondTheWidth)
{
    // Padding of 255 right of the last column must not brighten the mean there.
    auto first = greyPicture(
        8, 8, 16, [](int, int) { return 100; }, 255);
    IVideoAnalyserModuleComputeParams p1, p2;
    prepare(p1, 16);
    prepare(p2, 16);
    p2.smoothingRadius = 2;
    ASSERT_TRUE(run(first.get(), p1));
    // Feeding the same picture again leaves the padding as the one possible source of a change:
    // around column 7 a radius of 2 reaches columns 8 and 9, which hold 255.
    ASSERT_TRUE(run(first.get(), p2));
    auto *fd = static_cast<FrameDifferenceMotionDetectionModuleContext *>(context.get());
    EXPECT_EQ(fd->reference()->planeData(0)[7], 100);
}

TEST_F(FrameDifferenceFixture, StrideChangeStartsANewReference)
{
    TvTest::LogCapture log;
    auto first = flatPicture(20, 20, 100, 20);
    // Same 20 x 20 size, other stride. Against the old reference the jump from 100 to 200 would
    // mark blocks; a count of 0 shows that this picture became the reference.
    auto second = flatPicture(20, 20, 200, 32);
    IVideoAnalyserModuleComputeParams p1, p2;
    prepare(p1, 16);
    prepare(p2, 16);
    ASSERT_TRUE(run(first.get(), p1));
    ASSERT_TRUE(run(second.get(), p2));
    EXPECT_EQ(p2.blockCount, 0);
    EXPECT_TRUE(log.contains("[MotionDetection::frame-difference] Pixmap ref has changed: 20x20 => 20x20",
                             TkCore::LogLevelWarning));
}

TEST_F(FrameDifferenceFixture, BadPicturesAndForeignContextsAreRefused)
{
    TvTest::LogCapture log;
    IVideoAnalyserModuleComputeParams p;
    prepare(p);
    EXPECT_FALSE(run(nullptr, p));
    TkImage::PicturePixmapGrey empty(0, 10, 16);
    EXPECT_FALSE(run(&empty, p));
    EXPECT_TRUE(log.contains("[MotionDetection::frame-difference] Invalid parameters", TkCore::LogLevelError));
    EXPECT_TRUE(log.contains("[MotionDetection::frame-difference] Invalid pixpmap size: 0x10", TkCore::LogLevelError));
    auto picture = flatPicture(20, 20, 1);
    EXPECT_FALSE(module.compute(nullptr, picture.get(), p));
    FrameDifferenceMotionDetectionModule other(nullptr);
    // Shares the base class but is not this module's context, so the refusal has to come from a
    // check of the actual type.
    struct Foreign : IVideoAnalyserModuleContext {
        Foreign() : IVideoAnalyserModuleContext(nullptr) {}
    } foreign;
    EXPECT_FALSE(module.compute(&foreign, picture.get(), p));
    EXPECT_EQ(log.count("[MotionDetection::frame-difference] Invalid context", TkCore::LogLevelError), 2);
}

TEST_F(FrameDifferenceFixture, MovingBoxMarksExactlyTheBlocksWithMoreThanTenChangedPixels)
{
    BoxScene scene;
    std::mt19937 rng(1);
    Grey previous = scene.frame(100, rng);
    IVideoAnalyserModuleComputeParams p0;
    prepare(p0);
    ASSERT_TRUE(run(previous.get(), p0));
    TkCore::Block8Frame cells;
    cells.setCellCacheEnabled(true);
    for (int step = 1; step <= 10; ++step) {
        const int boxX = 100 + 6 * step;
        Grey frame = scene.frame(boxX, rng);
        IVideoAnalyserModuleComputeParams p;
        prepare(p);
        ASSERT_TRUE(run(frame.get(), p));
        cells.setup(p.blocks, TkCore::Size(scene.width, scene.height));
        bool leading = false, trailing = false;
        for (int b = 0; b < 1024; ++b) {
            const TkCore::Rect r = cells.cellRect(b);
            // Counts pixels the box covers in exactly one of the two frames: those just reached
            // and those just left.
            int changed = 0;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x)
                    changed += scene.inBox(x, y, boxX) != scene.inBox(x, y, boxX - 6);
            ASSERT_EQ(p.blocks.testBit(b), changed > 10) << "step " << step << " block " << b;
            if (p.blocks.testBit(b)) {
                // Guards against a hollow pass: the equality above would also hold if nothing
                // moved and nothing was marked, so marks must turn up at the front and at the
                // back.
                leading |= r.x + r.width > boxX + 54;
                trailing |= r.x <= boxX - 1;
            }
        }
        EXPECT_TRUE(leading && trailing) << step;
    }
}
