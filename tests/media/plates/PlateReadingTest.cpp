// Plates read end to end from scenes that ffmpeg draws with a face the
// reference table never trained on.
#include "media/plates/ANPR2Module.h"

#include "media/types/PicturePixmap.h"
#include "support/media/PlateScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

using TvTest::PlateScene;
using TvTest::PlateSpec;

std::unique_ptr<TkImage::PicturePixmap> pictureOf(const std::string &grey, int width, int height, bool yuv)
{
    std::unique_ptr<TkImage::PicturePixmap> picture;
    if (yuv) {
        picture = std::make_unique<TkImage::PicturePixmapDefault>(TkImage::PixmapFormat::YUV420P, width, height);
        // The chroma planes have half the rows, rounded up for odd heights. 128 is neutral chroma,
        // so the YUV picture shows the same grey scene and must read the same.
        for (int plane = 1; plane < 3; ++plane)
            std::memset(picture->planes()[plane], 128, size_t(picture->stride(plane)) * size_t((height + 1) / 2));
    } else {
        picture = std::make_unique<TkImage::PicturePixmapGrey>(width, height);
    }
    // Plane 0 holds the grey values in either format, so one loop serves both. The source rows are
    // packed at width bytes, while the picture's rows start a stride apart.
    for (int y = 0; y < height; ++y)
        std::memcpy(picture->planes()[0] + size_t(y) * size_t(picture->stride(0)),
                    grey.data() + size_t(y) * size_t(width), size_t(width));
    return picture;
}

// Intersection over union: 1 for equal boxes, 0 for boxes that are apart or only touch. Two 10 x
// 10 boxes shifted by 5 share 50 of 150 pixels, giving 0.33. A box that is far too large therefore
// scores low even if it contains the plate.
double overlap(const TkCore::Rect &a, const TvTest::PlateBox &b)
{
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Past this point both boxes have a positive area, so the division below cannot be by zero.
    if (x1 <= x0 || y1 <= y0)
        return 0.0;
    const double common = double(x1 - x0) * double(y1 - y0);
    return common / (double(a.width) * a.height + double(b.width) * b.height - common);
}

class PlateReading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        face = TvTest::heldOutPlateFace();
        // A fatal failure in SetUp() keeps the test body from running, so no scene is drawn
        // without a face.
        ASSERT_FALSE(face.empty()) << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
    }
    std::string sceneBytes(const PlateScene &scene)
    {
        const std::string bytes = TvTest::makePlateScene(scene, face);
        // The fatal ASSERT macros need a function returning void, so this can only record the
        // failure; callers stop on empty bytes themselves.
        EXPECT_EQ(bytes.size(), size_t(scene.width) * size_t(scene.height)) << scene.name;
        return bytes;
    }
    // A context carries state from its calls, such as the area count and the last plate numbers,
    // so each scene gets a new one. It is held by the test body and is gone before the fixture's
    // module is destroyed.
    std::unique_ptr<ANPR2ModuleContext> newContext()
    {
        return std::unique_ptr<ANPR2ModuleContext>(static_cast<ANPR2ModuleContext *>(module.createContext()));
    }

    std::string face;
    ANPR2Module module{nullptr};
};

TEST_F(PlateReading, CleanOneRowPlatesReadExactlyAroundTheDrawnPlateInGreyAndYuv)
{
    for (const PlateScene &scene : TvTest::mustReadPlateScenes()) {
        const std::string bytes = sceneBytes(scene);
        ASSERT_FALSE(bytes.empty());
        for (bool yuv : {false, true}) {
            SCOPED_TRACE(scene.name + (yuv ? " (YUV)" : " (grey)"));
            auto context = newContext();
            auto picture = pictureOf(bytes, scene.width, scene.height, yuv);
            // No areas are set, which makes compute() analyse the whole picture: the area reported
            // below is the full frame.
            IVideoAnalyserModuleComputeParams params;
            ASSERT_TRUE(context->compute(picture.get(), params));
            ASSERT_EQ(params.plates.size(), 1u);
            const TkCore::LicensePlate &plate = params.plates.at(0);
            EXPECT_STREQ(plate.plateNumber().c_str(), scene.expected.c_str());
            EXPECT_EQ(plate.analyzedFrameSize(), TkCore::Size(scene.width, scene.height));
            EXPECT_EQ(plate.analyzedArea(), TkCore::Rect(0, 0, scene.width, scene.height));
            // The reported box is derived from the characters rather than from the plate's border,
            // so it is only asked to overlap well, not to match.
            EXPECT_GT(overlap(plate.plateArea(), TvTest::drawnPlateBox(scene.plates[0])), 0.6);
        }
    }
}

TEST_F(PlateReading, ScenesWithoutAPlateGiveNone)
{
    for (const PlateScene &scene : TvTest::plateFreeScenes()) {
        SCOPED_TRACE(scene.name);
        const std::string bytes = sceneBytes(scene);
        ASSERT_FALSE(bytes.empty());
        auto context = newContext();
        auto picture = pictureOf(bytes, scene.width, scene.height, false);
        IVideoAnalyserModuleComputeParams params;
        ASSERT_TRUE(context->compute(picture.get(), params));
        // The message is evaluated only when the check fails, that is when there is a first plate
        // to name.
        EXPECT_TRUE(params.plates.isEmpty()) << params.plates.at(0).plateNumber().c_str();
    }
}

TEST_F(PlateReading, SeveralAreasReadTheirOwnPlateInPictureCoordinates)
{
    PlateScene scene = TvTest::oneRowPlateScene("two plates", "AB-123-CD", 50, "AB123CD");
    // A copy of the first plate, so only text and position differ between the two.
    PlateSpec second = scene.plates[0];
    second.text = "EF-456-GH";
    second.x = 360;
    second.y = 240;
    scene.plates.push_back(second);
    const std::string bytes = sceneBytes(scene);
    ASSERT_FALSE(bytes.empty());
    auto context = newContext();
    auto picture = pictureOf(bytes, scene.width, scene.height, false);
    IVideoAnalyserModuleComputeParams params;
    // The first two areas hold one plate each and do not overlap, as left ends at y = 180 and
    // right begins at 200. The third covers neither plate.
    const TkCore::Rect left(20, 40, 320, 140), right(330, 200, 300, 140), empty(20, 250, 300, 100);
    params.areas.append(left);
    params.areas.append(right);
    params.areas.append(empty);
    ASSERT_TRUE(context->compute(picture.get(), params));
    ASSERT_EQ(params.plates.size(), 2u);
    // Plates come in the order of the areas, so the index tells which area a plate belongs to.
    EXPECT_STREQ(params.plates.at(0).plateNumber().c_str(), "AB123CD");
    EXPECT_EQ(params.plates.at(0).analyzedArea(), left);
    EXPECT_GT(overlap(params.plates.at(0).plateArea(), TvTest::drawnPlateBox(scene.plates[0])), 0.6);
    EXPECT_STREQ(params.plates.at(1).plateNumber().c_str(), "EF456GH");
    EXPECT_EQ(params.plates.at(1).analyzedArea(), right);
    EXPECT_GT(overlap(params.plates.at(1).plateArea(), TvTest::drawnPlateBox(scene.plates[1])), 0.6);
    // The area without a plate adds no result but still counts as analysed.
    EXPECT_EQ(context->analysedAreaCount(), 3);
}

TEST_F(PlateReading, OutputPictureFillsAndOutlinesThePlatesAndListsThemInTheCaption)
{
    const PlateScene scene = TvTest::mustReadPlateScenes()[1];
    const std::string bytes = sceneBytes(scene);
    ASSERT_FALSE(bytes.empty());
    auto context = newContext();
    auto picture = pictureOf(bytes, scene.width, scene.height, false);
    IVideoAnalyserModuleComputeParams params;
    // This flag asks for the output picture.
    params.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
    ASSERT_TRUE(context->compute(picture.get(), params));
    ASSERT_EQ(params.plates.size(), 1u);
    // A semicolon follows each number, even the last one.
    EXPECT_STREQ(context->lastPlateNumbers().c_str(), "AB123CD;");
    TkImage::PicturePixmap *out = params.pixmaps.at(IVideoAnalyserPixmapList::MovingPixels);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->size(), TkCore::Size(scene.width, scene.height));
    const TkCore::Rect r = params.plates.at(0).plateArea();
    // Reads plane 0 through the stride, as rows need not be packed.
    auto at = [&](int x, int y) { return out->planes()[0][size_t(y) * size_t(out->stride(0)) + size_t(x)]; };
    // The middle of the plate area is painted black and its left edge, checked next, white; the
    // two points tell the filling from the outline.
    EXPECT_EQ(at(r.x + r.width / 2, r.y + r.height / 2), 0) << "filled";
    EXPECT_EQ(at(r.x, r.y + r.height / 2), 255) << "outlined";
    // Without the motion filter the rest is the frame itself.
    EXPECT_EQ(at(scene.width - 5, scene.height - 5),
              uint8_t(bytes[size_t(scene.height - 5) * scene.width + scene.width - 5]));
}

} // namespace
