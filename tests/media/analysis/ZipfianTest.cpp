/*
 * Checks a motion detector that learns a background and a variance for each pixel and marks a
 * block once enough of its pixels stand out. The context holds these arrays between calls, so
 * tests first feed pictures to learn from and then look at the marks, the pixmaps or the arrays.
 * Two small tests cover the update schedule and the lane mask. The later tests run the scalar and
 * the vector form side by side on the same pictures and require identical results, since callers
 * must not see which form was used.
 */
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"

#include "AnalysisPictures.h"
#include "support/LogCapture.h"
#include "toolkit/system/SystemInfos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace AnalysisTest;

// Holds the context by its concrete type, so that tests can read the learned arrays as well as
// call compute().
struct ZipfianFixture : ::testing::Test {
    // As start-up does before the analysers run: the automatic form then follows the processor.
    static void SetUpTestSuite()
    {
        TkSystemInfo::SystemInfos::instance()->update(TkSystemInfo::CategoryProcessor, false);
    }

    ZipfianEstimationMotionDetectionModule module{nullptr};
    std::unique_ptr<ZipfianEstimationMotionDetectionModuleContext> context{
        static_cast<ZipfianEstimationMotionDetectionModuleContext *>(module.createContext())};

    // Static, so that the helpers and the tests without a fixture can call it by the class name.
    // The flags are set anew each time, with no pixmap requested by default.
    static void prepare(IVideoAnalyserModuleComputeParams &p, int blocks, int pixelThreshold = 10,
                        int blockThreshold = 5, uint32_t flags = 0)
    {
        p.blocks.resize(blocks);
        p.pixelThreshold = uint8_t(pixelThreshold);
        p.blockPixelThreshold = blockThreshold;
        p.flags = flags;
    }
    bool run(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &p)
    {
        return context->compute(picture, p);
    }
};

TEST(ZipfianSchedule, PeriodFollowsTheLowestSetBitOfTheFrameIndex)
{
    const struct {
        // The period is twice the lowest set bit: 6 is binary 110, lowest bit 2, period 4; 96 is
        // 64 + 32, period 64. 0 has no set bit and shares the longest period with 128.
        int frameIndex, period;
    } table[] = {{1, 2},   {255, 2}, {2, 4},   {6, 4},    {4, 8},     {12, 8},  {8, 16},
                 {16, 32}, {32, 64}, {96, 64}, {64, 128}, {192, 128}, {0, 256}, {128, 256}};
    for (const auto &row : table)
        EXPECT_EQ(Zipfian::updatePeriodOf(row.frameIndex), row.period) << row.frameIndex;
}

TEST(ZipfianSchedule, SimdMaskKeepsTheLanesOfTheBlocksLastChunk)
{
    SIMDMask m;
    // 20 pixels are a full chunk of 16 and 4 more, so lanes 0 to 3 are kept and lane 4 is not.
    m.setWidth(20);
    EXPECT_EQ(m.data()[3], 0xFF);
    EXPECT_EQ(m.data()[4], 0);
    // 32 is a multiple of 16 and leaves no partial chunk. Lane 0 must turn back to 0, so
    // setWidth() also has to clear what the width of 20 had set.
    m.setWidth(32);
    EXPECT_EQ(m.data()[0], 0);
}

TEST_F(ZipfianFixture, FirstCallAndSizeOrStrideChangesMarkNothingAndGiveAnAllStillMask)
{
    const struct {
        int w, h, stride;
    } sizes[] = {{32, 16, 32}, {32, 16, 32}, {40, 16, 40}, {40, 16, 48}};
    // Raised by 90 per picture, so that a context still comparing with its old background would
    // see a change everywhere.
    int level = 0;
    for (const auto &s : sizes) {
        auto picture = greyPicture(s.w, s.h, s.stride, [&](int x, int) { return (x * 37 + level) % 256; });
        level += 90;
        IVideoAnalyserModuleComputeParams p;
        // With both thresholds at 0 the slightest motion would mark a block, which makes a count
        // of 0 a strong statement.
        prepare(p, 8, 0, 0, IVideoAnalyserModuleComputeParams::FlagMovingPixels);
        ASSERT_TRUE(run(picture.get(), p));
        auto *mask = p.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels);
        ASSERT_NE(mask, nullptr);
        // Compares addresses, not contents: the first two entries hold equal values, and only the
        // second of them continues with a known size.
        const bool secondOfSameSize = &s == &sizes[1];
        if (secondOfSameSize) {
            EXPECT_GT(p.blockCount, 0); // the same size goes on learning and sees the change
            continue;
        }
        EXPECT_EQ(p.blockCount, 0) << s.w << "x" << s.h << " stride " << s.stride;
        for (int i = 0; i < s.w * s.h; ++i)
            ASSERT_EQ(mask->data()[i], 255) << i;
    }
}

TEST_F(ZipfianFixture, PixelAndBlockThresholdsAreStrict)
{
    // 32 x 16 with 8 blocks of 8 x 8. Second call: V = 2, background unmoved (threshold 128).
    // Block 0: k pixels at D = 13 (13 - 2 > 10, moving). Block 1: 20 pixels at D = 12 (equal, still).
    for (int k : {5, 6}) {
        auto ctx = std::unique_ptr<IVideoAnalyserModuleContext>(module.createContext());
        auto first = flatPicture(32, 16, 100);
        auto second = greyPicture(32, 16, 32, [k](int x, int y) {
            if (x < 8 && y * 8 + x < k)
                return 113;
            // If a difference equal to the limit counted as motion, these 20 pixels would be far
            // more than the 5 needed to mark block 1.
            if (x >= 8 && x < 16 && y * 8 + (x - 8) < 20)
                return 112;
            return 100;
        });
        IVideoAnalyserModuleComputeParams p1, p2;
        prepare(p1, 8);
        prepare(p2, 8, 10, 5, IVideoAnalyserModuleComputeParams::FlagMovingPixels);
        ASSERT_TRUE(ctx->compute(first.get(), p1));
        ASSERT_TRUE(ctx->compute(second.get(), p2));
        EXPECT_EQ(p2.blocks.testBit(0), k == 6) << k;
        EXPECT_FALSE(p2.blocks.testBit(1));
        const uint8_t *mask = p2.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels)->data();
        // Holds for both values of k: a moving pixel shows in the mask even when its block has too
        // few of them to be marked.
        EXPECT_EQ(mask[0], 0);
        EXPECT_EQ(mask[8], 255);
    }
}

TEST_F(ZipfianFixture, VarianceStaysWithinTwoAnd255)
{
    // Half the picture flashes to 255 on the variance calls (every fourth), the other half is still.
    for (int f = 0; f < 1400; ++f) {
        // f > 0 keeps the first picture at 0, so the background of the flashing half starts at the
        // dark level and the flashes stand out from it.
        auto picture =
            greyPicture(32, 16, 32, [f](int x, int) { return x < 16 ? (f > 0 && f % 4 == 0 ? 255 : 0) : 80; });
        IVideoAnalyserModuleComputeParams q;
        prepare(q, 8);
        ASSERT_TRUE(run(picture.get(), q));
    }
    // Pixel 0 lies in the flashing half and reaches the upper end; pixel 20 lies in the still half
    // and stays at the lower one.
    EXPECT_EQ(context->variance()[0], 255);
    EXPECT_EQ(context->variance()[20], 2);
    // Just the lower limit needs a loop, because a byte cannot exceed 255.
    for (size_t i = 0; i < 32 * 16; ++i)
        ASSERT_GE(context->variance()[i], 2);
}

TEST_F(ZipfianFixture, IgnoredBlockLearnsButIsNeverMarked)
{
    TkCore::Block8 ignored(8);
    ignored.setBit(0, true);
    auto first = flatPicture(32, 16, 100);
    auto second = flatPicture(32, 16, 200);
    IVideoAnalyserModuleComputeParams p1, p2;
    prepare(p1, 8);
    prepare(p2, 8);
    // The parameters take a pointer, so the grid must outlive the calls that use it.
    p1.ignoredBlocks = p2.ignoredBlocks = &ignored;
    ASSERT_TRUE(run(first.get(), p1));
    ASSERT_TRUE(run(second.get(), p2));
    EXPECT_FALSE(p2.blocks.testBit(0));
    // All eight blocks change by 100; the ignored one is missing from the count as well as from
    // the bits.
    EXPECT_EQ(p2.blockCount, 7);
    // Pixel 0 (ignored block) was analysed like pixel 8 (block 1).
    EXPECT_EQ(context->difference()[0], 100);
    EXPECT_EQ(context->motion()[0], 1);
    // The picture stays at 200 so that the background has time to climb towards it from 100.
    for (int f = 0; f < 300; ++f) {
        IVideoAnalyserModuleComputeParams p;
        prepare(p, 8);
        p.ignoredBlocks = &ignored;
        ASSERT_TRUE(run(second.get(), p));
        EXPECT_FALSE(p.blocks.testBit(0));
    }
    EXPECT_EQ(context->background()[0], context->background()[8]);
    EXPECT_EQ(context->variance()[0], context->variance()[8]);
    // Needed beside the two equalities, which would also hold if neither block had learned
    // anything.
    EXPECT_GT(context->background()[0], 100);
}

TEST_F(ZipfianFixture, WithoutFlagsPixmapsAndEarlierBitsStay)
{
    auto first = flatPicture(32, 16, 100);
    IVideoAnalyserModuleComputeParams p;
    prepare(p, 8);
    // Deliberately not the size of the picture: a pixmap that was replaced or filled without being
    // requested would show up in the pointer checks.
    auto *illustrated = new TkImage::PicturePixmapGrey(4, 4);
    auto *mask = new TkImage::PicturePixmapGrey(4, 4);
    p.pixmaps.set(IVideoAnalyserPixmapList::Illustrated, illustrated);
    p.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, mask);
    p.blocks.setBit(5, true);
    // Does not match the single bit set above. A count worked out from the bits would give 1, so
    // keeping 3 shows that compute() leaves the caller's value alone when nothing moves.
    p.blockCount = 3;
    ASSERT_TRUE(run(first.get(), p));
    ASSERT_TRUE(run(first.get(), p));
    EXPECT_EQ(p.pixmaps.at(IVideoAnalyserPixmapList::Illustrated), illustrated);
    EXPECT_EQ(p.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels), mask);
    EXPECT_TRUE(p.blocks.testBit(5));
    EXPECT_EQ(p.blockCount, 3);
}

TEST_F(ZipfianFixture, IllustrationPaintsMarkedBlocksBlack)
{
    auto first = flatPicture(32, 16, 100);
    auto second = greyPicture(32, 16, 32, [](int x, int y) { return x < 8 && y < 8 ? 200 : 100; });
    IVideoAnalyserModuleComputeParams p1, p2;
    prepare(p1, 8);
    prepare(p2, 8, 10, 5, IVideoAnalyserModuleComputeParams::FlagIllustrated);
    ASSERT_TRUE(run(first.get(), p1));
    ASSERT_TRUE(run(second.get(), p2));
    const uint8_t *ill = p2.pixmaps.at(IVideoAnalyserPixmapList::Illustrated)->data();
    // The first and the last pixel of block 0 are black, while index 8, the first pixel of block
    // 1, keeps its level of 100.
    EXPECT_EQ(ill[0], 0);
    EXPECT_EQ(ill[7 * 32 + 7], 0);
    EXPECT_EQ(ill[8], 100);
}

TEST_F(ZipfianFixture, NullPictureAndForeignContextAreRefused)
{
    TvTest::LogCapture log;
    IVideoAnalyserModuleComputeParams p;
    prepare(p, 8);
    EXPECT_FALSE(run(nullptr, p));
    TkImage::PicturePixmapGrey empty(0, 16, 16);
    EXPECT_FALSE(run(&empty, p));
    EXPECT_TRUE(log.contains("[MotionDetection::zipfian-estimation] Invalid parameters", TkCore::LogLevelError));
    EXPECT_TRUE(
        log.contains("[MotionDetection::zipfian-estimation] Invalid pixpmap size: 0x16", TkCore::LogLevelError));
    // A valid picture, so that the context is the one thing left to refuse.
    auto picture = flatPicture(8, 8, 1);
    struct Foreign : IVideoAnalyserModuleContext {
        Foreign() : IVideoAnalyserModuleContext(nullptr) {}
    } foreign;
    EXPECT_FALSE(module.compute(nullptr, picture.get(), p));
    EXPECT_FALSE(module.compute(&foreign, picture.get(), p));
    EXPECT_EQ(log.count("[MotionDetection::zipfian-estimation] Invalid context", TkCore::LogLevelError), 2);
}

namespace
{

// A fresh context of the module, computing in the given form.
std::unique_ptr<ZipfianEstimationMotionDetectionModuleContext> contextOf(ZipfianEstimationMotionDetectionModule &module,
                                                                         Zipfian::Variant variant)
{
    std::unique_ptr<ZipfianEstimationMotionDetectionModuleContext> context(
        static_cast<ZipfianEstimationMotionDetectionModuleContext *>(module.createContext()));
    // Set before the first picture, so that all the learning of this context is done in one form.
    context->setVariant(variant);
    return context;
}

// Blocks where more than blockThreshold pixels became covered by the box in this frame.
std::vector<bool> newlyCoveredBlocks(const BoxScene &scene, const TkCore::Block8 &grid, int boxX, int previousX,
                                     int blockThreshold)
{
    const TkCore::Size size(scene.width, scene.height);
    std::vector<bool> marked(size_t(grid.bitCount()));
    for (int b = 0; b < grid.bitCount(); ++b) {
        const TkCore::Rect r = grid.blockRect(b, size);
        // Counts just the pixels the box has reached since the previous frame. Pixels it still
        // covers and pixels it has left are not expected to mark a block.
        int covered = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                covered += scene.inBox(x, y, boxX) && !scene.inBox(x, y, previousX);
        // Strictly more, as in the detector: 5 covered pixels do not mark, 6 do.
        marked[size_t(b)] = covered > blockThreshold;
    }
    return marked;
}

// Teaches a context the scene without the box, then moves the box 6 pixels per step and compares
// all 1024 blocks with the expected ones. It returns void because the ASSERT macros leave a
// function with a plain return; they end this helper, not the test that called it.
void checkBoxDetection(ZipfianEstimationMotionDetectionModule &module, double sigma, int learningFrames,
                       Zipfian::Variant variant)
{
    const auto ctx = contextOf(module, variant);
    BoxScene scene;
    scene.sigma = sigma;
    std::mt19937 rng(11);
    // Puts the box far to the left of the picture, so that learning frames show the bare scene.
    const int absent = -1000;
    for (int f = 0; f < learningFrames; ++f) {
        auto frame = scene.frame(absent, rng);
        IVideoAnalyserModuleComputeParams p;
        ZipfianFixture::prepare(p, 1024);
        ASSERT_TRUE(ctx->compute(frame.get(), p));
        // Demanded just for a scene without noise; noisy learning frames are not checked for
        // marks.
        if (sigma == 0.0)
            ASSERT_EQ(p.blockCount, 0) << "learning frame " << f;
    }
    int previousX = absent;
    for (int step = 0; step < 40; ++step) {
        const int boxX = 20 + 6 * step;
        auto frame = scene.frame(boxX, rng);
        IVideoAnalyserModuleComputeParams p;
        ZipfianFixture::prepare(p, 1024);
        ASSERT_TRUE(ctx->compute(frame.get(), p));
        // At step 0 the whole box appears at once; that frame is fed to the detector but not
        // compared, and the strips reached later are.
        if (step > 0) {
            // The 5 has to match the default block threshold of prepare(), or the expected marks
            // would follow another rule than the detector.
            const auto expected = newlyCoveredBlocks(scene, p.blocks, boxX, previousX, 5);
            for (int b = 0; b < 1024; ++b)
                ASSERT_EQ(p.blocks.testBit(b), expected[size_t(b)])
                    << "sigma " << sigma << " step " << step << " block " << b;
        }
        previousX = boxX;
    }
}

} // namespace

TEST_F(ZipfianFixture, MovingBoxMarksTheBlocksItNewlyCovers)
{
    // The automatic form depends on the processor data that SetUpTestSuite() reads before the
    // first test of the fixture.
    checkBoxDetection(module, 0.0, 150, Zipfian::Variant::Auto);
}

TEST_F(ZipfianFixture, MovingBoxInNoiseMarksTheBlocksItNewlyCoversAndNothingElse)
{
    // With noise of deviation 4, still pixels vary from frame to frame as well, and the marks must
    // nevertheless match block by block.
    checkBoxDetection(module, 4.0, 100, Zipfian::Variant::Auto);
}

TEST(ZipfianVariants, VectorAndScalarFormsGiveIdenticalResults)
{
    ZipfianEstimationMotionDetectionModule module(nullptr);
    const struct {
        // Chosen for awkward row ends: 640 in 32 columns gives blocks 20 wide, a chunk of 16 and 4
        // more; 641, 650 and 33 do not divide evenly. Strides equal to the width and larger ones
        // both occur, and a stride of 33 puts each row at another alignment.
        int w, h, stride, blocks;
    } shapes[] = {{640, 48, 640, 1024}, {641, 40, 641, 1024}, {650, 40, 672, 64}, {33, 40, 33, 8}, {33, 40, 48, 16}};
    for (const auto &shape : shapes) {
        const auto vec = contextOf(module, Zipfian::Variant::Vector);
        const auto sca = contextOf(module, Zipfian::Variant::Scalar);
        std::mt19937 rng(3);
        std::uniform_int_distribution<int> jitter(-3, 3);
        for (int f = 0; f < 200; ++f) {
            // A checkerboard sliding right, with jitter so that the variance learns.
            auto picture = greyPicture(
                shape.w, shape.h, shape.stride,
                [&](int x, int y) {
                    const int square = (((x + 3 * f) / 7) + (y / 7)) & 1;
                    return std::clamp((square ? 200 : 40) + jitter(rng), 0, 255);
                },
                f % 256);
            IVideoAnalyserModuleComputeParams pv, ps;
            const uint32_t flags = IVideoAnalyserModuleComputeParams::FlagIllustrated |
                                   IVideoAnalyserModuleComputeParams::FlagMovingPixels;
            ZipfianFixture::prepare(pv, shape.blocks, 10, 5, flags);
            ZipfianFixture::prepare(ps, shape.blocks, 10, 5, flags);
            ASSERT_TRUE(vec->compute(picture.get(), pv));
            ASSERT_TRUE(sca->compute(picture.get(), ps));
            // Counts whole rows with their padding, so the forms must agree beyond the picture's
            // width too.
            const size_t length = size_t(shape.h) * size_t(shape.stride);
            // Compared on each frame, so a failure names the first frame that differs, before the
            // error has spread through the learned state.
            ASSERT_TRUE(std::equal(vec->background().begin(), vec->background().begin() + long(length),
                                   sca->background().begin()))
                << shape.w << " frame " << f;
            ASSERT_TRUE(
                std::equal(vec->variance().begin(), vec->variance().begin() + long(length), sca->variance().begin()));
            ASSERT_TRUE(std::equal(vec->difference().begin(), vec->difference().begin() + long(length),
                                   sca->difference().begin()));
            ASSERT_TRUE(std::equal(vec->motion().begin(), vec->motion().begin() + long(length), sca->motion().begin()));
            ASSERT_TRUE(pv.blocks == ps.blocks) << shape.w << " frame " << f;
            ASSERT_EQ(pv.blockCount, ps.blockCount);
            const size_t pixels = size_t(shape.w) * size_t(shape.h);
            // Both pixmaps are requested by the flags above, so at() has a picture to return for
            // either entry.
            for (int entry : {0, 1})
                ASSERT_EQ(0, std::memcmp(pv.pixmaps.at(entry)->data(), ps.pixmaps.at(entry)->data(), pixels));
        }
    }
}

TEST(ZipfianVariants, FormsAgreeForEveryPixelThreshold)
{
    ZipfianEstimationMotionDetectionModule module(nullptr);
    // 16 blocks over 48 x 16 are 12 x 4 each, narrower than a chunk of 16, so the vector form
    // depends on its lane mask in each block.
    constexpr int W = 48, H = 16;
    for (int threshold = 0; threshold <= 255; threshold += 1) {
        const auto vec = contextOf(module, Zipfian::Variant::Vector);
        const auto sca = contextOf(module, Zipfian::Variant::Scalar);
        std::mt19937 rng(unsigned(threshold) + 1);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int f = 0; f < 12; ++f) {
            // Full-range noise: differences and variances reach both ends of a byte.
            auto picture = greyPicture(
                W, H, W, [&](int, int) { return byte(rng); }, f);
            // Not on frame 0: the first call sizes the arrays and starts the learned state from
            // the picture, which would replace anything planted earlier.
            if (f == 1) {
                for (size_t i = 0; i < size_t(W * H); ++i) {
                    // The variance is drawn with a lower limit of 2, the smallest value the
                    // detector itself produces. Both contexts get the same pair, so they still
                    // start equal.
                    const uint8_t background = uint8_t(byte(rng)), variance = uint8_t(std::max(2, byte(rng)));
                    vec->setPixelState(i, background, variance);
                    sca->setPixelState(i, background, variance);
                }
            }
            IVideoAnalyserModuleComputeParams pv, ps;
            // With a block threshold of 0 one moving pixel marks its block, so a difference in a
            // single lane also appears in the grid.
            ZipfianFixture::prepare(pv, 16, threshold, 0);
            ZipfianFixture::prepare(ps, 16, threshold, 0);
            ASSERT_TRUE(vec->compute(picture.get(), pv));
            ASSERT_TRUE(sca->compute(picture.get(), ps));
            const size_t length = size_t(W * H);
            ASSERT_TRUE(std::equal(vec->motion().begin(), vec->motion().begin() + long(length), sca->motion().begin()))
                << "threshold " << threshold << " frame " << f;
            ASSERT_TRUE(std::equal(vec->background().begin(), vec->background().begin() + long(length),
                                   sca->background().begin()))
                << "threshold " << threshold << " frame " << f;
            ASSERT_TRUE(pv.blocks == ps.blocks) << "threshold " << threshold << " frame " << f;
        }
    }
}

TEST(ZipfianVariants, ProcessorFeaturesAgreeWithTheKernelsFlags)
{
    auto *infos = TkSystemInfo::SystemInfos::instance();
    ASSERT_TRUE(infos->update(TkSystemInfo::CategoryProcessor, false));
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, flags;
    while (std::getline(cpuinfo, line))
        if (line.rfind("flags", 0) == 0) {
            // The blanks at both ends let the first and the last flag be found as whole words too.
            // One line is enough, since the kernel repeats the list for each processor.
            flags = " " + line.substr(line.find(':') + 1) + " ";
            break;
        }
    // A missing file or line would leave flags empty and make both features look absent, so the
    // test fails here instead of comparing with nothing.
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(infos->hasCpuFeatures(TkSystemInfo::CpuFeatureSse2), flags.find(" sse2 ") != std::string::npos);
    // The Linux kernel lists SSE3 under the name pni.
    EXPECT_EQ(infos->hasCpuFeatures(TkSystemInfo::CpuFeatureSse3), flags.find(" pni ") != std::string::npos);
}

TEST(ZipfianVariants, GridChangesRebuildTheLaneMasks)
{
    // The vector form masks a block's last chunk by the block's width: with a
    // new grid, masks of the old one would update pixels twice or not at all.
    ZipfianEstimationMotionDetectionModule module(nullptr);
    const auto vec = contextOf(module, Zipfian::Variant::Vector);
    const auto sca = contextOf(module, Zipfian::Variant::Scalar);
    // Over a width of 100 these give blocks of about 3, 12, 25 and 6 pixels, so the rest beyond
    // full chunks differs from grid to grid.
    const int grids[] = {1024, 64, 8, 256};
    for (int f = 0; f < 40; ++f) {
        auto picture =
            greyPicture(100, 30, 112, [f](int x, int y) { return ((x + 5 * f) / 9 + y / 9) & 1 ? 210 : 30; });
        IVideoAnalyserModuleComputeParams pv, ps;
        // Ten frames per grid: frames 0 to 9 use 1024 blocks, 10 to 19 use 64, and so on. The
        // picture size stays the same, so the change of grid is the one reason to rebuild the
        // masks.
        ZipfianFixture::prepare(pv, grids[(f / 10) % 4]);
        ZipfianFixture::prepare(ps, grids[(f / 10) % 4]);
        ASSERT_TRUE(vec->compute(picture.get(), pv));
        ASSERT_TRUE(sca->compute(picture.get(), ps));
        ASSERT_TRUE(pv.blocks == ps.blocks) << f;
        // Checks the learned state besides the marks, because a pixel updated twice or skipped may
        // not change a block's mark at once. The length is 30 rows of stride 112.
        ASSERT_TRUE(
            std::equal(vec->background().begin(), vec->background().begin() + 30 * 112, sca->background().begin()))
            << f;
    }
}
