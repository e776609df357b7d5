/*
 * Checks the dewarping of round lens pictures at two levels: algorithm classes driven directly
 * through outputSize and process, and the filter module, which picks an algorithm by mode, keeps
 * it in a context and hands back a new output picture. The algorithms hold state between calls
 * (angles, view width, last pointer position, cast samples), so tests either start from a new
 * object or count the rebuilds. Inputs are flat or patterned pictures whose values tell where an
 * output pixel came from. The last test measures the geometry itself by fitting straight lines to
 * the grid edges of a dewarped checkerboard.
 */
#include "media/filters/FisheyeAlgorithm.h"
#include "media/filters/FisheyeCorrectionFilterModule.h"
#include "media/filters/IVideoFilterParams.h"

#include "support/LogCapture.h"
#include "support/Peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using TkImage::PicturePixmap;
using TkImage::PicturePixmapDefault;
using TkImage::PixmapFormat;

namespace
{

// Plane 0 takes the luma value and the other planes the chroma value, 128 being neutral. Tests
// give outputs a start value the filter should not produce, so a pixel nobody wrote stands out.
std::unique_ptr<PicturePixmapDefault> filled(int32_t format, int width, int height, uint8_t luma, uint8_t chroma = 128)
{
    auto picture = std::make_unique<PicturePixmapDefault>(PixmapFormat(format), width, height, true);
    for (int plane = 0; plane < picture->planeCount(); ++plane)
        std::memset(picture->planes()[plane], plane == 0 ? luma : chroma, picture->planeSize(plane));
    return picture;
}

// Copies all planeSize bytes rather than width bytes per row, so a comparison of two results
// covers whatever the buffers hold, not just the visible pixels.
std::vector<uint8_t> plane(const PicturePixmap &picture, int index)
{
    const uint8_t *data = picture.planeData(index);
    return std::vector<uint8_t>(data, data + picture.planeSize(index));
}

// A perspective algorithm with a built 960 x 960 view of a 1920 x 1920 grey input.
struct PerspRig {
    FisheyeAlgorithmFish2Persp persp;
    std::unique_ptr<PicturePixmapDefault> input = filled(PixmapFormat::GRAY, 1920, 1920, 90);
    std::unique_ptr<PicturePixmapDefault> output = filled(PixmapFormat::GRAY, 960, 960, 0);

    // Sends one pointer position along with one rendered frame. A move needs two calls on the same
    // rig: the first only sets the anchor in persp, the second turns the view by the distance from
    // it.
    bool drag(int32_t x, int32_t y, int32_t viewPoint, bool released = false)
    {
        FisheyeCorrectionExtraData extra;
        extra.interactive = true;
        extra.pointerX = x;
        extra.pointerY = y;
        extra.viewPoint = viewPoint;
        extra.pointerReleased = released;
        return persp.process(input.get(), output.get(), &extra);
    }
};

} // namespace

TEST(FisheyeVectors, NormalizeOfZeroStaysZeroAndRotationsKeepLength)
{
    // A zero vector has no direction; dividing by its length would give NaN, which would fail
    // these comparisons.
    FisheyeVector zero{};
    fisheyeNormalize(zero);
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.z, 0);

    // Length is sqrt(9 + 16) = 5, hence 3 / 5 = 0.6 and 4 / 5 = 0.8.
    FisheyeVector v{3, 0, 4};
    fisheyeNormalize(v);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
    // A quarter turn about z sends x to -y.
    const FisheyeVector turned = fisheyeRotateZ({1, 0, 0}, M_PI / 2);
    EXPECT_NEAR(turned.y, -1, 1e-12);
    // Each weight goes with the vector after it: x = 1 + 2 = 3, y = 2, z = 3 - 1 = 2. The nines
    // carry weight 0 and would show at once if weights and vectors were paired wrongly.
    const FisheyeVector sum = fisheyeWeightedSum(1, {1, 2, 3}, 2, {1, 0, 0}, 0, {9, 9, 9}, -1, {0, 0, 1});
    EXPECT_DOUBLE_EQ(sum.x, 3);
    EXPECT_DOUBLE_EQ(sum.y, 2);
    EXPECT_DOUBLE_EQ(sum.z, 2);
}

TEST(FisheyeAlgorithmBase, SupportsGreyAndYuvIntoTheSameFormatOrGrey)
{
    FisheyeAlgorithmFish2Quadview algorithm;
    const struct {
        int32_t in, out, expected;
    } cases[] = {
        {PixmapFormat::YUV420P, PixmapFormat::YUV420P, 1}, {PixmapFormat::GRAY, PixmapFormat::GRAY, 1},
        {PixmapFormat::YUV420P, PixmapFormat::GRAY, 1},    {PixmapFormat::BGRA, PixmapFormat::BGRA, 0},
        {PixmapFormat::YUV420P, PixmapFormat::YUV422P, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(algorithm.supports(PixmapFormat(c.in), PixmapFormat(c.out)), c.expected) << c.in << " " << c.out;

    TvTest::LogCapture log;
    // BGRA is refused by process itself, not just by supports. The output starts at 7 and must
    // still be all 7 afterwards, so a refusal happens before anything is written.
    auto input = filled(PixmapFormat::BGRA, 64, 64, 50);
    auto output = filled(PixmapFormat::BGRA, 64, 64, 7);
    EXPECT_FALSE(algorithm.process(input.get(), output.get(), nullptr));
    EXPECT_TRUE(log.contains("[FisheyeCorrection] Filter to the format specified in not supported"));
    EXPECT_EQ(plane(*output, 0), std::vector<uint8_t>(output->planeSize(0), 7));
}

TEST(FisheyePanorama, CeilingPanoramaSizeRadiusAndUnreachedPixels)
{
    FisheyeAlgorithmFish2Pano pano;
    // The ceiling panorama is as wide as the input and half as high: 1920 gives 960, 1000 gives
    // 500.
    EXPECT_EQ(pano.outputSize({1920, 1920}, 0, -1), TkCore::Size(1920, 960));
    const TkCore::Size size = pano.outputSize({1000, 1000}, 0, -1);
    ASSERT_EQ(size, TkCore::Size(1000, 500));

    // With a flat luma of 7, a pixel sampled inside the lens circle is 7 and one that reaches no
    // input is 255. The output starts at 0, which is neither, so an unwritten pixel is missing
    // from both counts and the sum below falls short.
    auto input = filled(PixmapFormat::YUV420P, 1000, 1000, 7, 60);
    auto output = filled(PixmapFormat::YUV420P, size.width, size.height, 0, 3);
    ASSERT_TRUE(pano.process(input.get(), output.get(), nullptr));
    // Half of the 1000 pixel side: the lens circle fills the square input.
    EXPECT_EQ(pano.radius, 500);
    int reached = 0, unreached = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const uint8_t value = output->planeData(0)[y * output->stride(0) + x];
            value == 7 ? ++reached : value == 255 ? ++unreached : 0;
        }
    EXPECT_EQ(reached + unreached, size.width * size.height);
    EXPECT_GT(reached, 0);
    EXPECT_GT(unreached, 0);
}

// The panorama renders luma only; chroma left as the output buffer held it showed stale colours.
TEST(FisheyePanorama, PanoramaChromaPlanesAreFilled)
{
    FisheyeAlgorithmFish2Pano pano;
    // Input chroma 60, initial output chroma 3 and the expected 128 all differ, so a pass can come
    // neither from copying the input nor from leaving the buffer alone.
    auto input = filled(PixmapFormat::YUV420P, 320, 320, 7, 60);
    auto output = filled(PixmapFormat::YUV420P, 320, 160, 0, 3);
    ASSERT_TRUE(pano.process(input.get(), output.get(), nullptr));
    EXPECT_EQ(plane(*output, 1), std::vector<uint8_t>(output->planeSize(1), 128));
    EXPECT_EQ(plane(*output, 2), std::vector<uint8_t>(output->planeSize(2), 128));
}

namespace
{

// A picture whose bytes all differ from their neighbours', so a sample read from the wrong place shows.
std::unique_ptr<PicturePixmapDefault> patterned(int width, int height, int seed)
{
    // The remainder by 251 keeps values within a byte. Right-hand neighbours differ by 7 and lower
    // ones by 13, modulo 251. Two seeds shift the whole picture: at (1, 1), seed 1 gives 21 and
    // seed 90 gives 110.
    auto picture = filled(PixmapFormat::YUV420P, width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->planeData(0)[y * picture->stride(0) + x] = uint8_t((x * 7 + y * 13 + seed) % 251);
    return picture;
}

// The reference result: a new algorithm has no kept samples, so its luma shows what the given
// settings must yield. It checks with EXPECT because gtest's ASSERT macros can't be used in a
// function that returns a value.
std::vector<uint8_t> freshPanorama(const PicturePixmap &input, TkCore::Size size, double rotationZ, int32_t samples)
{
    FisheyeAlgorithmFish2Pano pano;
    pano.rotationZ = rotationZ;
    pano.samples = samples;
    auto output = filled(PixmapFormat::YUV420P, size.width, size.height, 0);
    // process takes a non-const input pointer, hence the cast; callers keep using the same picture
    // afterwards.
    EXPECT_TRUE(pano.process(const_cast<PicturePixmap *>(&input), output.get(), nullptr));
    return plane(*output, 0);
}

} // namespace

// The sample positions are kept between frames; every frame still reads its own picture, and a change of the
// lens settings or of the output size casts them again.
TEST(FisheyePanorama, CeilingPanoramaKeepsItsSamplesOnlyWhileTheSettingsStay)
{
    // One and two samples are both tried, as each must keep its positions correctly. The algorithm
    // is made inside the loop, so builds counts from the start for each.
    for (const int32_t samples : {1, 2}) {
        SCOPED_TRACE(samples);
        FisheyeAlgorithmFish2Pano pano;
        pano.samples = samples;
        auto first = patterned(320, 320, 1), second = patterned(320, 320, 90);
        auto output = filled(PixmapFormat::YUV420P, 320, 160, 0);
        ASSERT_TRUE(pano.process(first.get(), output.get(), nullptr));
        // Same settings, other picture: builds must stay at 1 while the output matches a fresh run
        // on the second picture. Together they prove that positions are kept, not pixel values.
        ASSERT_TRUE(pano.process(second.get(), output.get(), nullptr));
        EXPECT_EQ(pano.builds, 1);
        EXPECT_EQ(plane(*output, 0), freshPanorama(*second, {320, 160}, 0, samples));

        pano.rotationZ = 0.5;
        ASSERT_TRUE(pano.process(second.get(), output.get(), nullptr));
        EXPECT_EQ(pano.builds, 2);
        EXPECT_EQ(plane(*output, 0), freshPanorama(*second, {320, 160}, 0.5, samples));

        // Only the output size changes here; the rotation stays at 0.5, so the third build is due
        // to the size alone.
        auto smaller = filled(PixmapFormat::YUV420P, 160, 80, 0);
        ASSERT_TRUE(pano.process(second.get(), smaller.get(), nullptr));
        EXPECT_EQ(pano.builds, 3);
        EXPECT_EQ(plane(*smaller, 0), freshPanorama(*second, {160, 80}, 0.5, samples));
    }
}

TEST(FisheyePanorama, WallPanoramaBuildsItsMapsOncePerGeometry)
{
    FisheyeAlgorithmFrontFish2Pano front;
    EXPECT_EQ(front.outputSize({1920, 1080}, 0, -1), TkCore::Size(1920, 1066));

    TvTest::LogCapture log;
    auto input = filled(PixmapFormat::YUV420P, 1000, 1000, 200);
    auto output = filled(PixmapFormat::YUV420P, 1000, 556, 0);
    // Two frames of one geometry: the maps are built, and the message logged, just once.
    ASSERT_TRUE(front.process(input.get(), output.get(), nullptr));
    ASSERT_TRUE(front.process(input.get(), output.get(), nullptr));
    EXPECT_EQ(front.builds, 1);
    // The circle is off centre in the 1000 pixel square: 550 + 450 = 1000 touches the right and
    // bottom edges, while 550 - 450 = 100 leaves a margin at the left and top.
    EXPECT_EQ(front.centerX, 550);
    EXPECT_EQ(front.centerY, 550);
    EXPECT_EQ(front.radius, 450);
    EXPECT_EQ(log.count("[FisheyeCorrection] Initializing frontfish to panoramic filter (1000x1000 => 1000x556)"), 1);

    auto smaller = filled(PixmapFormat::YUV420P, 500, 278, 0);
    ASSERT_TRUE(front.process(input.get(), smaller.get(), nullptr));
    EXPECT_EQ(front.builds, 2);
    // The text is shortened to leave out the sizes, so it matches the messages of both geometries
    // and the count is 2.
    EXPECT_EQ(log.count("[FisheyeCorrection] Initializing frontfish to panoramic filter"), 2);
}

// Directions outside the round picture used to copy whatever byte entry 0 named; they are black now.
TEST(FisheyePanorama, MapEntriesOutsideThePicturePointAtBlack)
{
    // A view at right angles to the lens axis looks past the edge of the round picture.
    FisheyeAlgorithmFish2Persp persp;
    persp.tilt = -90;
    auto input = filled(PixmapFormat::YUV420P, 500, 500, 200, 90);
    // Marks the first byte of the luma and U planes. A map entry that wrongly falls back to index
    // 0 would spread 123 or 77 over the output.
    input->planeData(0)[0] = 123;
    input->planeData(1)[0] = 77;
    // Starts at 1, a value the assertions below don't accept, so a pixel the map skips fails too.
    auto output = filled(PixmapFormat::YUV420P, 250, 250, 1, 1);
    ASSERT_TRUE(persp.process(input.get(), output.get(), nullptr));
    int black = 0;
    for (int y = 0; y < output->height(); ++y)
        for (int x = 0; x < output->width(); ++x) {
            const uint8_t luma = output->planeData(0)[y * output->stride(0) + x];
            // The marker is a legal sample only in column 0; in another column it means that an
            // entry outside the circle was read from index 0.
            ASSERT_TRUE(luma == 200 || luma == Fisheye::BlackLuma || (luma == 123 && x == 0)) << x << "," << y;
            black += luma == Fisheye::BlackLuma;
        }
    EXPECT_GT(black, 1000);
    int neutral = 0;
    for (int y = 0; y < output->height() / 2; ++y)
        for (int x = 0; x < output->width() / 2; ++x) {
            const uint8_t u = output->planeData(1)[y * output->stride(1) + x];
            ASSERT_TRUE(u == 90 || u == 128 || (u == 77 && x == 0)) << x << "," << y;
            neutral += u == 128;
        }
    // A quarter of the luma threshold, because YUV420P chroma has half the width and half the
    // height.
    EXPECT_GT(neutral, 250);
}

TEST(FisheyePerspective, OutputSizeFollowsTheZoom)
{
    FisheyeAlgorithmFish2Persp persp;
    EXPECT_EQ(persp.outputSize({1920, 1920}, 0, FisheyeViewPoint::Ceiling), TkCore::Size(960, 960));
    EXPECT_EQ(persp.outputSize({1920, 1920}, 100, FisheyeViewPoint::Ceiling), TkCore::Size(960, 960));
    // The expected angles fit 90 degrees at zoom 100 and 15 degrees less for each further 100:
    // zoom 200 gives 90 - 15 = 75.
    EXPECT_EQ(persp.outputSize({1920, 1920}, 200, FisheyeViewPoint::Ceiling), TkCore::Size(799, 799));
    EXPECT_DOUBLE_EQ(persp.viewFov, 75);
    // Zoom 0 keeps the view angle of the call before instead of resetting it, so the size stays
    // 799. The first call gave 960 because a new object starts at the wide view.
    EXPECT_EQ(persp.outputSize({1920, 1920}, 0, FisheyeViewPoint::Ceiling), TkCore::Size(799, 799));
    // Zoom 400 asks for 45 degrees, 1000 would go past it: kept at 45.
    persp.outputSize({1920, 1920}, 400, FisheyeViewPoint::Ceiling);
    EXPECT_DOUBLE_EQ(persp.viewFov, 45);
    persp.outputSize({1920, 1920}, 1000, FisheyeViewPoint::Ceiling);
    EXPECT_DOUBLE_EQ(persp.viewFov, 45);
    // Widening a floor view lowers a tilt above its new limit.
    FisheyeAlgorithmFish2Persp floor;
    floor.viewFov = 45;
    // A tilt of 60 is allowed with a 45 degree view, as 60 + 22.5 stays below 90. At 90 degrees
    // the half view is 45, which leaves room for a tilt of just 45, so the second outputSize call
    // has to pull it down.
    floor.tilt = 60;
    floor.outputSize({100, 100}, 400, FisheyeViewPoint::Floor);
    floor.outputSize({100, 100}, 100, FisheyeViewPoint::Floor);
    EXPECT_DOUBLE_EQ(floor.viewFov, 90);
    EXPECT_DOUBLE_EQ(floor.tilt, 45);
}

TEST(FisheyePerspective, PointerDragsMovePanAndTiltByWholeDegrees)
{
    // Every row fits one degree per 8 pixels with the fraction dropped: 20 pixels give 2.5, hence
    // 2, and 24 give 3. So 359 + 3 wraps to 2, and 1 - 3 wraps to 358. The 80 pixel tilts move 10
    // degrees and overshoot on purpose: -5 + 10 stops at 0, -40 - 10 at -45, and 40 + 10 at 45.
    const struct {
        const char *name;
        int32_t viewPoint;
        double pan, tilt;
        int32_t fromX, fromY, toX, toY;
        double expectedPan, expectedTilt;
    } cases[] = {
        {"ceiling drag left", FisheyeViewPoint::Ceiling, 0, 0, 400, 300, 380, 300, 2, 0},
        {"pan wraps past 360", FisheyeViewPoint::Ceiling, 359, -10, 400, 300, 376, 300, 2, -10},
        {"pan wraps below 0", FisheyeViewPoint::Ceiling, 1, -10, 400, 300, 424, 300, 358, -10},
        {"ceiling tilt stops at 0", FisheyeViewPoint::Ceiling, 0, -5, 400, 300, 400, 220, 0, 0},
        {"ceiling tilt stops at -45", FisheyeViewPoint::Ceiling, 0, -40, 400, 300, 400, 380, 0, -45},
        {"floor tilt stops at 0", FisheyeViewPoint::Floor, 0, 5, 400, 300, 400, 380, 0, 0},
        {"floor tilt stops at 45", FisheyeViewPoint::Floor, 0, 40, 400, 300, 400, 220, 0, 45},
        {"floor pan turns the other way", FisheyeViewPoint::Floor, 10, 10, 400, 300, 380, 300, 8, 10},
    };
    for (const auto &c : cases) {
        // A new rig per row, since angles and the pointer anchor live on in the algorithm and
        // would leak into the next case.
        PerspRig rig;
        rig.persp.pan = c.pan;
        rig.persp.tilt = c.tilt;
        // Sets the anchor only; pan and tilt still have their start values after it.
        ASSERT_TRUE(rig.drag(c.fromX, c.fromY, c.viewPoint)) << c.name;
        ASSERT_TRUE(rig.drag(c.toX, c.toY, c.viewPoint)) << c.name;
        EXPECT_DOUBLE_EQ(rig.persp.pan, c.expectedPan) << c.name;
        EXPECT_DOUBLE_EQ(rig.persp.tilt, c.expectedTilt) << c.name;
    }
}

TEST(FisheyePerspective, WallDragsTurnYawAndTiltWithinTheView)
{
    PerspRig rig;
    ASSERT_TRUE(rig.drag(400, 300, FisheyeViewPoint::Wall));
    ASSERT_TRUE(rig.drag(100, 300, FisheyeViewPoint::Wall));
    // 300 pixels / 8 = 37.5, cut to 37.
    EXPECT_DOUBLE_EQ(rig.persp.yaw, 37);
    ASSERT_TRUE(rig.drag(900, 300, FisheyeViewPoint::Wall));
    // The move counts from the last position, 100, not from the first: 800 / 8 = 100 degrees, and
    // 37 - 100 = -63 is held at -45.
    EXPECT_DOUBLE_EQ(rig.persp.yaw, -45);
}

TEST(FisheyePerspective, FirstPositionAfterAReleaseMovesNothing)
{
    PerspRig rig;
    ASSERT_TRUE(rig.drag(400, 300, FisheyeViewPoint::Ceiling));
    ASSERT_TRUE(rig.drag(380, 300, FisheyeViewPoint::Ceiling));
    ASSERT_EQ(rig.persp.pan, 2);
    // The release comes at an unchanged position, so it moves nothing itself and must only drop
    // the anchor, shown by lastPointerX going to -1.
    ASSERT_TRUE(rig.drag(380, 300, FisheyeViewPoint::Ceiling, true));
    EXPECT_EQ(rig.persp.lastPointerX, -1);
    // Measured from 380 this would be 280 pixels, or 35 degrees. With no anchor it merely becomes
    // the new one.
    ASSERT_TRUE(rig.drag(100, 300, FisheyeViewPoint::Ceiling));
    EXPECT_EQ(rig.persp.pan, 2);
    // A position with a zero coordinate forgets the anchor too.
    ASSERT_TRUE(rig.drag(0, 300, FisheyeViewPoint::Ceiling));
    // Had the anchor survived at 100 or been set to 0, this 50 pixel step would turn the view by 6
    // degrees.
    ASSERT_TRUE(rig.drag(50, 300, FisheyeViewPoint::Ceiling));
    EXPECT_EQ(rig.persp.pan, 2);
}

// Frames without a move reuse the rays; the picture is the one a fresh algorithm makes.
TEST(FisheyePerspective, RaysAreCastAgainOnlyWhenTheViewMoves)
{
    PerspRig rig;
    // Squares of 40 pixels replace the flat grey of the rig, on which any two views could look the
    // same and the final comparison would prove nothing.
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1920; ++x)
            rig.input->planeData(0)[y * rig.input->stride(0) + x] = uint8_t((x / 40 + y / 40) % 2 ? 230 : 20);
    // Position (0, 0) sets no anchor, so these are plain frames: the first casts the rays, the
    // second reuses them.
    ASSERT_TRUE(rig.drag(0, 0, FisheyeViewPoint::Ceiling));
    ASSERT_TRUE(rig.drag(0, 0, FisheyeViewPoint::Ceiling));
    EXPECT_EQ(rig.persp.rayCasts, 1);
    // This frame anchors without moving and casts nothing. The next one goes 100 pixels left, 12
    // degrees of pan, and accounts for the second cast.
    ASSERT_TRUE(rig.drag(500, 500, FisheyeViewPoint::Ceiling));
    ASSERT_TRUE(rig.drag(400, 500, FisheyeViewPoint::Ceiling));
    EXPECT_EQ(rig.persp.rayCasts, 2);
    ASSERT_TRUE(rig.drag(400, 500, FisheyeViewPoint::Ceiling));
    EXPECT_EQ(rig.persp.rayCasts, 2);

    PerspRig fresh;
    fresh.input = std::make_unique<PicturePixmapDefault>(static_cast<const PicturePixmap &>(*rig.input));
    // Takes over the angles reached by dragging. The (0, 0) frame below leaves them as they are,
    // so both rigs show the same view, one with reused rays and one with new ones.
    fresh.persp.pan = rig.persp.pan;
    fresh.persp.tilt = rig.persp.tilt;
    ASSERT_TRUE(fresh.drag(0, 0, FisheyeViewPoint::Ceiling));
    EXPECT_EQ(plane(*fresh.output, 0), plane(*rig.output, 0));
}

TEST(FisheyeQuadview, QuartersOfAnOddOutput)
{
    FisheyeAlgorithmFish2Quadview quad;
    EXPECT_EQ(quad.outputSize({641, 481}, 0, -1), TkCore::Size(641, 481));
    auto input = filled(PixmapFormat::GRAY, 641, 481, 9);
    auto output = filled(PixmapFormat::GRAY, 641, 481, 0);
    ASSERT_TRUE(quad.process(input.get(), output.get(), nullptr));
    // An odd side gives its extra pixel to the left or top quarter: 641 = 321 + 320 and 481 = 241
    // + 240. The quarters thus cover the output without gap or overlap.
    EXPECT_EQ(quad.views[0].size, TkCore::Size(321, 241));
    EXPECT_EQ(quad.views[1].size, TkCore::Size(320, 241));
    EXPECT_EQ(quad.views[2].size, TkCore::Size(321, 240));
    EXPECT_EQ(quad.views[3].size, TkCore::Size(320, 240));
    // Half of the shorter side, 481 / 2, with the fraction dropped.
    EXPECT_EQ(quad.radius, 240);
}

TEST(FisheyeCorrectionFilter, UnsupportedModesAreRefusedEachTime)
{
    FisheyeCorrectionFilterModule module;
    std::unique_ptr<IVideoFilterModuleContext> context(module.createContext());
    auto input = filled(PixmapFormat::YUV420P, 64, 64, 50);
    // The two values just outside the modes 1 to 9. The log capture sits inside the loop so each
    // mode is counted by itself.
    for (const uint32_t mode : {0u, 10u}) {
        TvTest::LogCapture log;
        IVideoFilterParams request(64);
        request.setFisheyeMode(mode);
        // Preset to a known pointer rather than null, so that any write to the output argument
        // during a refusal shows.
        PicturePixmap *untouched = input.get();
        EXPECT_FALSE(module.filterToNew(context.get(), input.get(), request, &untouched));
        EXPECT_EQ(untouched, input.get());
        EXPECT_FALSE(module.filterToNew(context.get(), input.get(), request, &untouched));
        // Two refusals, two messages: the second call on the same context must not go quiet.
        EXPECT_EQ(log.count("[FisheyeCorrection] Mode " + std::to_string(mode) + " is not supported"), 2);
    }
}

TEST(FisheyeCorrectionFilter, ModesMakeTheirAlgorithms)
{
    const struct {
        int32_t mode;
        double pan, tilt;
    } perspectives[] = {{5, 0, -45}, {6, 90, -45}, {7, 180, -45}, {8, -90, -45}, {9, 0, 0}};
    // Modes 5 to 8 share a tilt of -45 and lie a quarter turn apart. Mode 8 starts at -90 as
    // given; only drags bring pan into the range from 0 up to 360.
    for (const auto &c : perspectives) {
        auto algorithm = FisheyeCorrectionFilterModule::makeAlgorithm(c.mode);
        auto *persp = dynamic_cast<FisheyeAlgorithmFish2Persp *>(algorithm.get());
        ASSERT_TRUE(persp) << c.mode;
        EXPECT_EQ(persp->pan, c.pan) << c.mode;
        EXPECT_EQ(persp->tilt, c.tilt) << c.mode;
    }
    // The temporary owner lives until the end of the full expression, so the raw pointer is still
    // valid while it is cast and tested.
    EXPECT_TRUE(dynamic_cast<FisheyeAlgorithmFish2Pano *>(FisheyeCorrectionFilterModule::makeAlgorithm(1).get()));
    EXPECT_TRUE(dynamic_cast<FisheyeAlgorithmFish2Pano *>(FisheyeCorrectionFilterModule::makeAlgorithm(2).get()));
    EXPECT_TRUE(dynamic_cast<FisheyeAlgorithmFrontFish2Pano *>(FisheyeCorrectionFilterModule::makeAlgorithm(3).get()));
    EXPECT_TRUE(dynamic_cast<FisheyeAlgorithmFish2Quadview *>(FisheyeCorrectionFilterModule::makeAlgorithm(4).get()));

    FisheyeCorrectionFilterModule module;
    EXPECT_EQ(module.capabilities(), 64);
    EXPECT_TRUE(module.supports(PixmapFormat(PixmapFormat::YUV420P), PixmapFormat(PixmapFormat::YUV420P)));
    // Narrower than the algorithms, which do accept YUV420P into grey: the module wants the same
    // format on both sides.
    EXPECT_FALSE(module.supports(PixmapFormat(PixmapFormat::YUV420P), PixmapFormat(PixmapFormat::GRAY)));
    std::unique_ptr<IVideoFilterModuleContext> base(module.createContext());
    auto *context = static_cast<FisheyeCorrectionFilterModuleContext *>(base.get());
    auto input = filled(PixmapFormat::GRAY, 200, 200, 50);
    IVideoFilterParams request(64);
    request.setFisheyeMode(5);
    PicturePixmap *output = nullptr;
    ASSERT_TRUE(module.filterToNew(context, input.get(), request, &output));
    // The caller owns the returned picture and has to delete it before the pointer is reused for
    // the next call.
    delete output;
    EXPECT_EQ(static_cast<FisheyeAlgorithmFish2Persp *>(context->algorithm.get())->pan, 0);
    // A new mode on the same context must replace the stored algorithm; keeping the old one would
    // leave pan at 0.
    request.setFisheyeMode(6);
    ASSERT_TRUE(module.filterToNew(context, input.get(), request, &output));
    delete output;
    EXPECT_EQ(context->mode, 6);
    EXPECT_EQ(static_cast<FisheyeAlgorithmFish2Persp *>(context->algorithm.get())->pan, 90);
}

TEST(FisheyeCorrectionFilter, OutputSizesAreShrunkToTheRequestAndEven)
{
    // A request limits the size but keeps the aspect ratio and covers both sides: 960 x 960 for
    // 400 x 300 needs scales 0.417 and 0.3125, and the larger gives 400 x 400. A side of 0 sets no
    // limit, and odd results go up to the next even number.
    const struct {
        const char *name;
        uint32_t mode;
        TkCore::Size input, request, expected;
    } cases[] = {
        {"perspective shrunk to 400 x 300", 5, {1920, 1920}, {400, 300}, {400, 400}},
        {"perspective without a size", 5, {1920, 1920}, {0, 0}, {960, 960}},
        {"height alone", 5, {1920, 1920}, {0, 240}, {240, 240}},
        {"odd sizes made even", 4, {641, 481}, {0, 0}, {642, 482}},
        {"never enlarged", 4, {320, 240}, {1280, 960}, {320, 240}},
        {"ceiling panorama", 1, {1000, 1000}, {0, 0}, {1000, 500}},
    };
    FisheyeCorrectionFilterModule module;
    for (const auto &c : cases) {
        std::unique_ptr<IVideoFilterModuleContext> context(module.createContext());
        auto input = filled(PixmapFormat::YUV420P, c.input.width, c.input.height, 50);
        IVideoFilterParams request(64);
        request.setFisheyeMode(c.mode);
        request.size = c.request;
        PicturePixmap *output = nullptr;
        EXPECT_TRUE(module.filterToNew(context.get(), input.get(), request, &output)) << c.name;
        // Must stop the test here, because the checks below dereference the pointer.
        ASSERT_TRUE(output) << c.name;
        EXPECT_EQ(output->size(), c.expected) << c.name;
        EXPECT_EQ(output->format(), input->format()) << c.name;
        EXPECT_EQ(output->stride(0) % 4, 0) << c.name;
        delete output;
    }
}

TEST(FisheyeCorrectionFilter, QuadviewIgnoresTheViewPoint)
{
    FisheyeCorrectionFilterModule module;
    auto input = filled(PixmapFormat::GRAY, 320, 320, 0);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
            input->planeData(0)[y * input->stride(0) + x] = uint8_t(x ^ y);
    std::vector<std::vector<uint8_t>> pictures;
    for (const int32_t viewPoint : {-1, 0, 1, 2}) {
        // A separate context per view point, so equal pictures can't come from an algorithm kept
        // since the previous round.
        std::unique_ptr<IVideoFilterModuleContext> context(module.createContext());
        IVideoFilterParams request(64);
        request.setFisheyeMode(4);
        request.setViewPoint(viewPoint);
        PicturePixmap *output = nullptr;
        ASSERT_TRUE(module.filterToNew(context.get(), input.get(), request, &output));
        pictures.push_back(plane(*output, 0));
        delete output;
    }
    for (size_t n = 1; n < pictures.size(); ++n)
        EXPECT_EQ(pictures[n], pictures[0]) << n;
}

namespace
{
// Rows (or columns, transposed) where the picture changes between dark and light along one line.
std::vector<double> transitions(const std::vector<uint8_t> &luma, int stride, int length, int line, bool alongY)
{
    std::vector<double> found;
    auto at = [&](int n) { return alongY ? luma[size_t(n) * stride + line] : luma[size_t(line) * stride + n]; };
    // The limit 125 is midway between the dark 30 and the light 220 of the checkerboard, so
    // blurred edges count once. An edge between samples 9 and 10 is recorded as 9.5.
    for (int n = 1; n < length; ++n)
        if ((at(n - 1) >= 125) != (at(n) >= 125))
            found.push_back(n - 0.5);
    return found;
}

// Largest distance of the points from their least-squares line (t -> a + b t).
double deviationFromLine(const std::vector<std::pair<double, double>> &points)
{
    double st = 0, sv = 0, stt = 0, stv = 0;
    for (const auto &[t, v] : points) {
        st += t;
        sv += v;
        stt += t * t;
        stv += t * v;
    }
    const double n = double(points.size());
    const double b = (n * stv - st * sv) / (n * stt - st * st);
    const double a = (sv - b * st) / n;
    double worst = 0;
    for (const auto &[t, v] : points)
        worst = std::max(worst, std::abs(a + b * t - v));
    return worst;
}
} // namespace

// A flat checkerboard turned into an equidistant fisheye picture by ffmpeg comes back with straight grid lines.
TEST(FisheyePerspective, DewarpedCheckerboardHasStraightGridLines)
{
    const int size = 1024;
    const std::string raw =
        TvTest::makeWithFfmpeg("-f lavfi -i color=c=black:s=1200x1200 -vf \"format=gray,geq=lum='if(mod(floor(X/100)+"
                               "floor(Y/100)\\,2)\\,220\\,30)',v360=input=flat:output=fisheye:ih_fov=120:iv_fov=120:"
                               "h_fov=180:v_fov=180:w=1024:h=1024\" -frames:v 1 -f rawvideo -pix_fmt gray",
                               "raw");
    // The constructor below is given a bare pointer without a length, so a short or failed ffmpeg
    // result must end the test here.
    ASSERT_EQ(raw.size(), size_t(size * size));
    auto input = std::make_unique<PicturePixmapDefault>(PixmapFormat(PixmapFormat::GRAY), size, size,
                                                        reinterpret_cast<const uint8_t *>(raw.data()));
    // Mode 9 starts looking straight down the lens axis.
    FisheyeCorrectionFilterModule module;
    std::unique_ptr<IVideoFilterModuleContext> context(module.createContext());
    IVideoFilterParams request(64);
    request.setFisheyeMode(9);
    PicturePixmap *made = nullptr;
    ASSERT_TRUE(module.filterToNew(context.get(), input.get(), request, &made));
    std::unique_ptr<PicturePixmap> output(made);
    ASSERT_EQ(output->size(), TkCore::Size(512, 512));
    const std::vector<uint8_t> luma = plane(*output, 0);
    const int stride = output->stride(0);

    // Walking down the columns finds the horizontal grid lines, walking along the rows the
    // vertical ones.
    for (const bool alongY : {true, false}) {
        // Lines of the grid crossed by every sampled line of the output, in order.
        std::vector<std::vector<double>> crossings;
        std::vector<int> lines;
        // 54 sampled lines from 40 to 464, which keeps clear of the output's borders.
        for (int line = 40; line < 472; line += 8) {
            crossings.push_back(transitions(luma, stride, 512, line, alongY));
            lines.push_back(line);
        }
        const size_t count = crossings[crossings.size() / 2].size();
        ASSERT_GE(count, 4u) << alongY;
        int used = 0;
        for (size_t grid = 0; grid < count; ++grid) {
            std::vector<std::pair<double, double>> points;
            // Lines with another number of edges are left out, since there the same index could
            // mean a different grid line. The check for 20 points keeps this from discarding
            // nearly everything.
            for (size_t n = 0; n < crossings.size(); ++n)
                if (crossings[n].size() == count)
                    points.emplace_back(lines[n], crossings[n][grid]);
            ASSERT_GE(points.size(), 20u) << alongY;
            EXPECT_LE(deviationFromLine(points), 1.0) << (alongY ? "horizontal" : "vertical") << " line " << grid;
            ++used;
        }
        EXPECT_GE(used, 4);
    }
}
