// The frame handler's filter chain, transformations and conversions.
#include "support/acquisition/FrameHandlerTestSupport.h"

#include "support/LogCapture.h"

#include <cstring>

namespace
{

using TkImage::PixmapFormat;

// A BGRA picture whose left half is black and right half white.
QSharedPointer<FrameDecoded> halves(int32_t width, int32_t height)
{
    // Every byte starts at 0, alpha included, so the left half has a lowest and highest byte of 0
    // in all four channels.
    QSharedPointer<FrameDecoded> picture = FhTest::solidPicture(PixmapFormat::BGRA, width, height, {0});
    TkImage::PicturePixmap *pixmap = picture->pixmap();
    // Works row by row because the stride may be longer than the visible line. The white part
    // takes the extra column of an odd width: for width 5 it starts at pixel 2 and covers 5 - 2 =
    // 3 pixels, 12 bytes.
    for (int32_t y = 0; y < height; ++y)
        std::memset(pixmap->planeData(0) + size_t(y) * size_t(pixmap->stride(0)) + size_t(width / 2) * 4, 0xFF,
                    size_t(width - width / 2) * 4);
    return picture;
}

// Smallest and largest byte of the visible part of plane 0.
std::pair<int, int> range(const TkImage::PicturePixmap &pixmap)
{
    // The limits start the wrong way round so that the first byte read sets both. A pixmap without
    // visible bytes returns {255, 0}.
    int low = 255, high = 0;
    // The length of the visible line in bytes, not pixels. Padding up to the stride is left out,
    // and for BGRA the alpha bytes count like the colours.
    const int32_t line = pixmap.format().planeLineSize(0, pixmap.width());
    for (int32_t y = 0; y < pixmap.height(); ++y) {
        const uint8_t *row = pixmap.planeData(0) + size_t(y) * size_t(pixmap.stride(0));
        for (int32_t x = 0; x < line; ++x) {
            low = std::min(low, int(row[x]));
            high = std::max(high, int(row[x]));
        }
    }
    return {low, high};
}

// An absent context becomes an empty name, so a string comparison fails with a readable message
// where a null pointer would crash the test.
const char *moduleName(const IVideoFilterModuleContext *context)
{
    return context ? context->module()->name() : "";
}

TEST(FrameHandlerTransformation, RequestOfANameAndSize)
{
    // Each non-empty name sets feature 4, even one that is not known, and a recognised fisheye
    // name adds 64 and its mode. The crops split the width by integer division: 1281 / 2 = 640, so
    // the right half is 640 to 1279 and the last column belongs to neither. The upper-case row
    // gets no fisheye mode, although the mode table in the next test ignores case.
    const struct {
        const char *name;
        TkCore::Size size;
        uint32_t features;
        TkCore::Rect viewRect;
        uint32_t fisheyeMode;
    } cases[] = {
        {"", {1280, 720}, 0, {}, 0},
        {"crop_left", {1280, 720}, 4, {0, 0, 640, 720}, 0},
        {"crop_left", {1281, 720}, 4, {0, 0, 640, 720}, 0},
        {"crop_right", {1280, 720}, 4, {640, 0, 640, 720}, 0},
        {"crop_right", {1281, 720}, 4, {640, 0, 640, 720}, 0},
        {"fisheye_to_persp_ptz", {1280, 720}, 4 | 64, {}, 9},
        {"fisheye_side_to_pano", {1280, 720}, 4 | 64, {}, 3},
        {"fisheye_unknown", {1280, 720}, 4, {}, 0},
        {"FISHEYE_TO_QUADVIEW", {1280, 720}, 4, {}, 0},
        {"rotate", {1280, 720}, 4, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for every case, since features from an earlier name would otherwise still be set.
        IVideoFilterParams request;
        FrameHandler::transformationParams(c.size, QString::fromLatin1(c.name), request);
        EXPECT_EQ(request.features, c.features);
        EXPECT_EQ(request.viewRect, c.viewRect);
        EXPECT_EQ(request.fisheyeMode(), c.fisheyeMode);
    }
}

TEST(FrameHandlerTransformation, HelperNameTables)
{
    // Letter case does not matter for modes, and 0 stands for "no fisheye mode": crops, the empty
    // name and the bare prefix all end there.
    const struct {
        const char *name;
        int32_t mode;
    } modes[] = {
        {"fisheye_side_to_pano", 3},
        {"fisheye_top_to_pano", 1},
        {"fisheye_bottom_to_pano", 2},
        {"Fisheye_To_QuadView", 4},
        {"fisheye_to_persp1", 5},
        {"fisheye_to_persp2", 6},
        {"fisheye_to_persp3", 7},
        {"FISHEYE_TO_PERSP4", 8},
        {"fisheye_to_persp_ptz", 9},
        {"crop_left", 0},
        {"", 0},
        {"fisheye_", 0},
    };
    for (const auto &m : modes)
        EXPECT_EQ(IVideoFilterHelper::fisheyeMode(QString::fromLatin1(m.name)), m.mode) << m.name;
    // View points are matched with their case, so "Top" is unknown. Unknown names give -1, because
    // 0 is already taken by "bottom".
    const struct {
        const char *name;
        int32_t point;
    } points[] = {{"bottom", 0}, {"side", 1}, {"top", 2}, {"Top", -1}, {"", -1}, {"front", -1}};
    for (const auto &p : points)
        EXPECT_EQ(IVideoFilterHelper::viewPoint(QString::fromLatin1(p.name)), p.point) << p.name;
}

class FrameHandlerFiltering : public FhTest::RegistryTest
{
};

// transformPixmap returns a frame that still carries the size and timestamp of its source, while
// the pixmap inside is a new 320x240 grey one. Code that reads the frame's size therefore gets
// 1280x720, not the size of the pixels it holds.
TEST_F(FrameHandlerFiltering, CropTransformationsForMotionDetection)
{
    // The right half must come out white and the left half black, with five steps left for
    // rounding in the grey conversion and scaling. A crop that strays over the middle mixes in the
    // other colour and leaves the band.
    const struct {
        const char *name;
        int low;
        int high;
    } cases[] = {{"crop_right", 250, 255}, {"crop_left", 0, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrameHandler handler("QStreamViewController");
        QSharedPointer<FrameDecoded> input = halves(1280, 720);
        QSharedPointer<FrameDecoded> out;
        ASSERT_TRUE(handler.transformPixmap(input, out, QString::fromLatin1(c.name)));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->size(), TkCore::Size(1280, 720));
        EXPECT_EQ(out->timestamp(), input->timestamp());
        ASSERT_NE(out->pixmap(), input->pixmap());
        EXPECT_EQ(out->pixmap()->format(), PixmapFormat(PixmapFormat::GRAY));
        EXPECT_EQ(out->pixmap()->size(), TkCore::Size(320, 240));
        const auto [low, high] = range(*out->pixmap());
        EXPECT_GE(low, c.low);
        EXPECT_LE(high, c.high);
    }
}

// The held filter may be reused only if it offers every requested feature. The test goes from a
// scale to a scale with crop and back, and looks at both the module in use and the pixels.
TEST_F(FrameHandlerFiltering, HeldFilterWithoutARequestedCapabilityIsLookedUpAgain)
{
    FrameHandler handler("QStreamViewController");
    QSharedPointer<FrameDecoded> input = halves(640, 480);
    IVideoFilterParams scale(VideoFilterFeature::Conversion | VideoFilterFeature::Scale);
    scale.format = PixmapFormat::BGRA;
    scale.size = TkCore::Size(320, 240);
    QSharedPointer<FrameDecoded> out;
    ASSERT_TRUE(handler.filterPixmap(input, scale, out, FrameHandler::DefaultFilterOption));
    EXPECT_STREQ(moduleName(handler.mainFilter()), "swscale");

    // The scaler cannot crop: the crop must not be dropped.
    IVideoFilterParams crop(scale);
    crop.addFeatures(VideoFilterFeature::Crop);
    // The right half of the 640x480 input, which is all white. If the crop were lost, the black
    // half would bring the lowest byte checked below down to 0.
    crop.viewRect = TkCore::Rect(320, 0, 320, 480);
    ASSERT_TRUE(handler.filterPixmap(input, crop, out, FrameHandler::DefaultFilterOption));
    EXPECT_STREQ(moduleName(handler.mainFilter()), "avfilter");
    EXPECT_EQ(range(*out->pixmap()).first, 255);

    // A request the held filter can serve keeps it.
    IVideoFilterModuleContext *held = handler.mainFilter();
    ASSERT_TRUE(handler.filterPixmap(input, scale, out, FrameHandler::DefaultFilterOption));
    EXPECT_EQ(handler.mainFilter(), held);
    // The whole picture is scaled again, black half included, so the rectangle of the previous
    // request must not linger in the reused filter.
    EXPECT_EQ(range(*out->pixmap()).first, 0);
}

TEST_F(FrameHandlerFiltering, ContextsAreCreatedOnceAndReused)
{
    FrameHandler handler("QStreamViewController");
    QSharedPointer<FrameDecoded> input = halves(640, 480);
    IVideoFilterParams request(VideoFilterFeature::Conversion | VideoFilterFeature::Scale);
    request.format = PixmapFormat::BGRA;
    request.size = TkCore::Size(160, 120);
    TvTest::LogCapture log;
    // Three passes with one request must cost one lookup per context in total. The drawing filter
    // is among them although the request asks for no drawing.
    for (int i = 0; i < 3; ++i) {
        QSharedPointer<FrameDecoded> out;
        ASSERT_TRUE(handler.filterPixmap(input, request, out, 7));
        EXPECT_EQ(out->pixmap()->size(), TkCore::Size(160, 120));
    }
    // The main filter and the drawing filter.
    EXPECT_EQ(log.count("[Modules] Looking for video filter module"), 2);
    EXPECT_EQ(handler.mainFilter()->option(), 7);
    EXPECT_NE(handler.drawingFilter(), nullptr);
}

TEST_F(FrameHandlerFiltering, PolygonIsDrawnOnACopyOfTheInput)
{
    FrameHandler handler("QStreamViewController");
    QSharedPointer<FrameDecoded> input = FhTest::solidPicture(PixmapFormat::BGRA, 64, 48, {0});
    IVideoFilterParams request(VideoFilterFeature::Conversion | VideoFilterFeature::Polygon);
    // Format and size equal those of the input, so nothing but the polygon forces a new picture.
    // That makes the final check on the input meaningful.
    request.format = PixmapFormat::BGRA;
    request.size = TkCore::Size(64, 48);
    TkCore::StaticPointList points(2);
    // Two points make a horizontal line from (10, 10) to (30, 10).
    points.setPoint(0, 10, 10);
    points.setPoint(1, 30, 10);
    request.polygon.points = points;
    request.polygon.color = "0x00FF00";
    QSharedPointer<FrameDecoded> out;
    ASSERT_TRUE(handler.filterPixmap(input, request, out, FrameHandler::DefaultFilterOption));
    // The pixel at x 20, y 10, half way along the line: ten rows down, then 20 pixels of four
    // bytes. Alpha is left out of the test, so an opaque but black pixel does not count as drawn.
    const uint8_t *drawn = out->pixmap()->planeData(0) + 10 * out->pixmap()->stride(0) + 20 * 4;
    EXPECT_NE(drawn[0] | drawn[1] | drawn[2], 0);
    // The same column twenty rows below the line, which has to stay black.
    const uint8_t *empty = out->pixmap()->planeData(0) + 30 * out->pixmap()->stride(0) + 20 * 4;
    EXPECT_EQ(empty[0] | empty[1] | empty[2], 0);
    EXPECT_EQ(range(*input->pixmap()).second, 0);
}

TEST_F(FrameHandlerFiltering, FisheyeModeDewarpsBeforeTheMainFilter)
{
    FrameHandler handler("QStreamViewController");
    QSharedPointer<FrameDecoded> input = halves(640, 480);
    IVideoFilterParams request;
    // Called before the other fields are set, so that conversion and scaling are added to the
    // features the name brings and do not get replaced.
    FrameHandler::transformationParams(TkCore::Size(640, 480), "fisheye_to_quadview", request);
    request.addFeatures(VideoFilterFeature::Conversion | VideoFilterFeature::Scale);
    request.format = PixmapFormat::BGRA;
    request.size = TkCore::Size(320, 240);
    QSharedPointer<FrameDecoded> out;
    ASSERT_TRUE(handler.filterPixmap(input, request, out, FrameHandler::DefaultFilterOption));
    EXPECT_EQ(FhTest::recorder().fisheyeFilters, 1);
    EXPECT_EQ(FhTest::recorder().fisheyeMode, 4u);
    // The dewarping step is asked for its own feature only. Conversion and scaling stay with the
    // main filter, which delivers the 320x240 result checked at the end.
    EXPECT_EQ(FhTest::recorder().fisheyeFeatures, uint32_t(VideoFilterFeature::Fisheye));
    EXPECT_STREQ(moduleName(handler.fisheyeFilter()), "fisheye-correction");
    EXPECT_EQ(out->pixmap()->size(), TkCore::Size(320, 240));
}

TEST_F(FrameHandlerFiltering, FailingMainFilterLeavesTheOutPointerAndIsDropped)
{
    FrameHandler handler("QStreamViewController");
    QSharedPointer<FrameDecoded> input = halves(64, 48);
    IVideoFilterParams request(VideoFilterFeature::Conversion | VideoFilterFeature::Scale);
    request.format = PixmapFormat::BGRA;
    // An empty target size is what makes the main filter fail here.
    request.size = TkCore::Size(0, 0);
    QSharedPointer<FrameDecoded> kept = FhTest::solidPicture(PixmapFormat::GRAY, 4, 4, {1});
    // The out pointer starts with a recognisable picture, so the comparison shows that a failed
    // call neither clears nor replaces it.
    QSharedPointer<FrameDecoded> out = kept;
    EXPECT_FALSE(handler.filterPixmap(input, request, out, FrameHandler::DefaultFilterOption));
    EXPECT_EQ(out, kept);
    EXPECT_EQ(handler.mainFilter(), nullptr);
}

TEST_F(FrameHandlerFiltering, ConversionKeepsTheSizeAndReusesTheConverter)
{
    FrameHandler handler("QStreamViewController");
    QSharedPointer<FrameDecoded> input = halves(64, 48);
    for (int i = 0; i < 2; ++i) {
        QSharedPointer<TkImage::PicturePixmap> converted;
        ASSERT_TRUE(handler.convertPixmap(input, PixmapFormat::YUV420P, converted));
        EXPECT_EQ(converted->format(), PixmapFormat(PixmapFormat::YUV420P));
        EXPECT_EQ(converted->size(), TkCore::Size(64, 48));
    }
    // Remembered after the YUV420P passes: the request for GRAY that follows must reuse this
    // context, so a new target format alone is no reason for another converter.
    IVideoFilterModuleContext *converter = handler.converter();
    TkImage::PicturePixmap *raw = nullptr;
    ASSERT_TRUE(handler.convert(input, PixmapFormat::GRAY, &raw));
    // convert() hands over a raw pointer that the caller has to release, so it goes into an owner
    // at once.
    std::unique_ptr<TkImage::PicturePixmap> owned(raw);
    EXPECT_EQ(handler.converter(), converter);
    EXPECT_EQ(range(*raw).first, 0);
    // White may lose a few steps in the conversion to grey, hence 250 and not 255.
    EXPECT_GE(range(*raw).second, 250);
}

} // namespace
