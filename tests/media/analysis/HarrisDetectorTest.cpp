/*
 * Checks a corner detector on its own and the tracking module that feeds its corners into moving
 * objects. Helpers build masks in which 0 is moving and 255 is still, run the detector over a
 * block grid and copy the corners into a vector. Some tests run a detection merely to size the
 * detector's arrays and then plant responses by hand. The module tests keep one context over
 * several calls, because the corners of one frame are matched with those of the next.
 */
#include "media/analysis/HarrisDetector.h"
#include "media/analysis/HarrisDetectorObjectTrackingModule.h"

#include "AnalysisPictures.h"
#include "support/LogCapture.h"
#include "toolkit/system/SystemInfos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace AnalysisTest;

namespace
{

// Sets each bit, so that the grid excludes no part of the picture from the corner search.
TkCore::Block8 allBlocks(int count)
{
    TkCore::Block8 b(count);
    for (int i = 0; i < count; ++i)
        b.setBit(i, true);
    return b;
}

// Mask with still background (255) and moving rectangles (0).
Grey maskWithRects(int w, int h, std::initializer_list<TkCore::Rect> rects, int stride = 0)
{
    // A stride of 0 or less means rows without padding. Rectangles are half open: Rect(20, 10, 16,
    // 16) covers x 20..35 and y 10..25.
    return greyPicture(w, h, stride > 0 ? stride : w, [&](int x, int y) {
        for (const TkCore::Rect &r : rects)
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
                return 0;
        return 255;
    });
}

// The parameters and the list are new on each call, but the detector is the caller's: its arrays
// survive, so a test can inspect or alter them afterwards.
std::vector<TkCore::Point> cornersOf(HarrisDetector &d, TkImage::PicturePixmap *picture, const TkCore::Block8 &blocks)
{
    IVideoAnalyserModuleComputeParams p;
    p.blocks = blocks;
    TkCore::LinkedList<TkCore::Point> list;
    d.detect(picture, p, list);
    return std::vector<TkCore::Point>(list.begin(), list.end());
}

} // namespace

TEST(HarrisDetector, WeightTableValues)
{
    const struct {
        int dx, dy;
        // The values follow exp(-(dx * dx + dy * dy) / 2.88) / (2.88 * pi), a Gaussian of
        // deviation 1.2; for (1, 0) that is 0.1105 * 0.7066 = 0.0781. A different Sigma would need
        // a new table.
        float value;
    } table[] = {{0, 0, 0.1105243f},  {1, 0, 0.07810178f}, {1, 1, 0.05519049f},
                 {0, 2, 0.02755947f}, {2, 1, 0.01947485f}, {2, 2, 0.006872015f}};
    for (const auto &row : table)
        EXPECT_FLOAT_EQ(float(HarrisDetector::gaussian(row.dx, row.dy, HarrisCorners::Sigma)), row.value);
}

TEST(HarrisDetector, UniformPictureAndEmptyGridGiveNoCorners)
{
    HarrisDetector d;
    auto flat = flatPicture(64, 48, 255);
    EXPECT_TRUE(cornersOf(d, flat.get(), allBlocks(64)).empty());
    auto rects = maskWithRects(64, 48, {TkCore::Rect(20, 10, 16, 16)});
    EXPECT_TRUE(cornersOf(d, rects.get(), TkCore::Block8(64)).empty());
    EXPECT_TRUE(cornersOf(d, rects.get(), TkCore::Block8()).empty());
    // The same picture with a full grid has at least the rectangle's four corners, which proves
    // that the two empty results above were due to the grid.
    const auto found = cornersOf(d, rects.get(), allBlocks(64));
    EXPECT_GE(found.size(), 4u);
    // The list is appended to.
    IVideoAnalyserModuleComputeParams p;
    p.blocks = allBlocks(64);
    TkCore::LinkedList<TkCore::Point> list;
    // A point that no pixel can have, so it stays recognisable as the entry that was there before.
    list.append(TkCore::Point(-1, -1));
    d.detect(rects.get(), p, list);
    EXPECT_EQ(list.first()->value(), TkCore::Point(-1, -1));
    EXPECT_EQ(size_t(list.count()), found.size() + 1);
}

TEST(HarrisDetector, LocalMaximumIsStrictAndBorderPixelsSeeOnlyInsideNeighbours)
{
    HarrisDetector d;
    auto flat = flatPicture(4, 3, 255);
    // Run for its side effect: it gives the detector the 4 x 3 size that isLocalMaximum() needs to
    // index r as y * 4 + x.
    cornersOf(d, flat.get(), allBlocks(8));
    std::vector<float> r(12, 0.0f);
    r[0] = 5.0f; // corner pixel (0, 0): only three neighbours inside
    EXPECT_TRUE(d.isLocalMaximum(r.data(), 0, 0));
    r[5] = 3.0f;
    r[6] = 3.0f; // equal neighbours (1, 1) and (2, 1): both rejected
    EXPECT_FALSE(d.isLocalMaximum(r.data(), 1, 1));
    // Strictness rests on this pixel: its largest neighbour is the equal 3 at (1, 1), whereas (1,
    // 1) also touches the 5 at (0, 0).
    EXPECT_FALSE(d.isLocalMaximum(r.data(), 2, 1));
    r[11] = 1.0f; // (3, 2) in the far corner, neighbour (2, 1) is larger
    EXPECT_FALSE(d.isLocalMaximum(r.data(), 3, 2));
}

TEST(HarrisDetector, ArraysFollowStrideAndHeight)
{
    HarrisDetector d;
    const TkCore::Block8 grid = allBlocks(64);
    auto a = maskWithRects(64, 48, {TkCore::Rect(20, 10, 16, 16)});
    cornersOf(d, a.get(), grid);
    // A second picture of the same stride and height must reuse the arrays, hence one allocation
    // after two calls.
    cornersOf(d, a.get(), grid);
    EXPECT_EQ(d.allocations(), 1);
    auto wider = maskWithRects(64, 48, {TkCore::Rect(20, 10, 16, 16)}, 80);
    cornersOf(d, wider.get(), grid);
    EXPECT_EQ(d.allocations(), 2);
    // The detector's width is the stride, 80, and not the picture's 64; indexes into its response
    // array must use it.
    EXPECT_EQ(d.width(), 80);
    auto taller = maskWithRects(64, 50, {TkCore::Rect(20, 10, 16, 16)}, 80);
    cornersOf(d, taller.get(), grid);
    EXPECT_EQ(d.allocations(), 3);
}

TEST(HarrisDetector, GridsFinerThanThePictureAndTinyPicturesStayInside)
{
    HarrisDetector d;
    for (int side : {1, 2, 3, 4, 6}) {
        // At most 36 pixels share 1024 blocks, so many blocks can hold no pixel. The checkerboard
        // gives strong edges right up to the border; the loop passes by finishing without a bad
        // access.
        auto picture = greyPicture(side, side, side, [](int x, int y) { return (x + y) % 2 ? 0 : 255; });
        cornersOf(d, picture.get(), allBlocks(1024));
    }
    TkImage::PicturePixmapGrey empty(0, 0);
    EXPECT_TRUE(cornersOf(d, &empty, allBlocks(1024)).empty());
}

TEST(HarrisDetector, ScalarAndVectorFormsAgreeAwayFromTheBorder)
{
    // The processor data has to be read before hasCpuFeatures() is asked, or the skip below would
    // not reflect this machine.
    ASSERT_TRUE(TkSystemInfo::SystemInfos::instance()->update(TkSystemInfo::CategoryProcessor, false));
    if (!TkSystemInfo::SystemInfos::instance()->hasCpuFeatures(TkSystemInfo::CpuFeatureSse3))
        GTEST_SKIP() << "no SSE3 on this processor";
    const TkCore::Block8 grid = allBlocks(1024);
    auto masks = {maskWithRects(320, 240, {TkCore::Rect(40, 30, 60, 40), TkCore::Rect(200, 100, 31, 77)}),
                  maskWithRects(321, 240, {TkCore::Rect(0, 0, 60, 40), TkCore::Rect(150, 180, 171, 60)}, 336)};
    for (const Grey &mask : masks) {
        HarrisDetector scalar, vector;
        scalar.setVariant(HarrisCorners::Variant::Scalar);
        vector.setVariant(HarrisCorners::Variant::Vector);
        // Leaves out two pixels on each side, where the two forms need not agree. The right limit
        // uses the stride because the response rows are that long.
        auto inside = [&](const TkCore::Point &p) {
            return p.x >= 2 && p.y >= 2 && p.x < mask->stride(0) - 2 && p.y < mask->height() - 2;
        };
        std::vector<TkCore::Point> a, b;
        for (const auto &p : cornersOf(scalar, mask.get(), grid))
            if (inside(p))
                a.push_back(p);
        for (const auto &p : cornersOf(vector, mask.get(), grid))
            if (inside(p))
                b.push_back(p);
        // Two empty lists would be equal as well, so at least one corner must be found.
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, b);
        const int w = scalar.width();
        for (int y = 2; y < mask->height() - 2; ++y)
            for (int x = 2; x < w - 2; ++x) {
                const float rs = scalar.response()[y * w + x], rv = vector.response()[y * w + x];
                // The tolerance is absolute up to a response of 1 and relative above it: a
                // response of 200 may differ by 0.002.
                ASSERT_LE(std::fabs(rs - rv), 1e-5f * std::max(1.0f, std::fabs(rs))) << x << "," << y;
            }
    }
}

TEST(HarrisTrackingModule, NullForeignContextsAndEmptyPictures)
{
    TvTest::LogCapture log;
    HarrisDetectorObjectTrackingModule module(nullptr);
    IVideoAnalyserModuleComputeParams p;
    p.blocks = allBlocks(1024);
    auto mask = maskWithRects(320, 240, {TkCore::Rect(40, 30, 60, 40)});
    EXPECT_FALSE(module.compute(nullptr, mask.get(), p));
    struct Foreign : IVideoAnalyserModuleContext {
        Foreign() : IVideoAnalyserModuleContext(nullptr) {}
    } foreign;
    EXPECT_FALSE(module.compute(&foreign, mask.get(), p));
    EXPECT_EQ(log.count("[Tracking::harris-tracking] Invalid context", TkCore::LogLevelError), 2);

    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    auto *own = static_cast<HarrisDetectorObjectTrackingModuleContext *>(ctx.get());
    ASSERT_TRUE(ctx->compute(mask.get(), p));
    // The first picture has no earlier corners to pair with, so it yields no object but leaves its
    // corners for the next call.
    EXPECT_TRUE(p.movingObjects.isEmpty());
    EXPECT_FALSE(own->previousCorners().isEmpty());
    // A picture of zero size or none at all: no corners, the tracks end, still true.
    TkImage::PicturePixmapGrey empty(0, 0);
    EXPECT_TRUE(ctx->compute(&empty, p));
    EXPECT_TRUE(own->previousCorners().isEmpty());
    EXPECT_TRUE(ctx->compute(nullptr, p));
}

TEST(HarrisTrackingModule, MovingRectangleBecomesOneObjectAndMovingObjectsAreReplaced)
{
    HarrisDetectorObjectTrackingModule module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    IVideoAnalyserLine line;
    line.start = TkCore::Point(160, 0);
    line.end = TkCore::Point(160, 240);
    int first = 0, second = 0;
    for (int step = 0; step < 30; ++step) {
        // The rectangle covers x 60..89 at step 0 and 234..263 at step 29, so it passes the line
        // at 160 once, from left to right.
        auto mask = maskWithRects(320, 240, {TkCore::Rect(60 + 6 * step, 100, 30, 20)});
        IVideoAnalyserModuleComputeParams p;
        p.blocks = allBlocks(1024);
        p.movingObjects.append(IVideoAnalyserMovingObject()); // stale entry from the caller
        // The parameters are new for each frame, so the counts are carried by hand: put in before
        // compute() and read back after it.
        line.firstCount = first;
        line.secondCount = second;
        p.lines.append(line);
        p.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, new TkImage::PicturePixmapGrey(320, 240));
        ASSERT_TRUE(ctx->compute(mask.get(), p));
        if (step > 0)
            EXPECT_EQ(p.movingObjects.count(), 1) << step;
        else
            EXPECT_TRUE(p.movingObjects.isEmpty());
        first = p.lines.first()->value().firstCount;
        second = p.lines.first()->value().secondCount;
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(HarrisDetector, MinimumResponseIsStrict)
{
    HarrisDetector d;
    auto flat = flatPicture(16, 16, 255);
    const TkCore::Block8 grid = allBlocks(16);
    ASSERT_TRUE(cornersOf(d, flat.get(), grid).empty());
    IVideoAnalyserModuleComputeParams p;
    p.blocks = grid;
    // nextafter() gives the smallest float above 0.0001, so the pair tests the limit itself and
    // the very next value.
    for (const auto &c : {std::make_pair(0.0001f, false), std::make_pair(std::nextafter(0.0001f, 1.0f), true)}) {
        d.response()[5 * 16 + 5] = c.first;
        TkCore::LinkedList<TkCore::Point> corners;
        // Called without detect(), so that it reads the response planted at (5, 5) in the arrays
        // sized above.
        d.findCorners(p, corners);
        EXPECT_EQ(corners.count(), c.second ? 1 : 0) << c.first;
    }
}
