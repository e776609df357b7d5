// The real video filter modules in the program's table: lookups by capability find them.

#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "media/filters/AVFilterModule.h"
#include "media/filters/FisheyeCorrectionFilterModule.h"
#include "media/filters/SwScaleModule.h"
#include "media/filters/VideoDrawFilterModule.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using TkImage::PicturePixmap;
using TkImage::PicturePixmapDefault;
using TkImage::PixmapFormat;

namespace
{

// Gives each test a newly registered registry of its own, so a test may dispose it without
// affecting the others.
class OutputRegistry : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can rely on a
    // filled registry.
    void SetUp() override { ASSERT_TRUE(ModuleRegistry::registerAllModules(&registry, TkCore::Properties())); }
    // Also runs after the test that disposes the registry itself, so a second disposal has to be
    // accepted.
    void TearDown() override { registry.disposeModules(); }

    // Lets the case table use plain integers and converts them to the types the lookup takes.
    QSharedPointer<IVideoFilterModule> find(uint32_t caps, int in, int out)
    {
        return registry.findVideoFilterModule(int32_t(caps), PixmapFormat(in), PixmapFormat(out), VideoLookupOptions());
    }

    // Declared before the registry, so it is already capturing in SetUp and is destroyed after the
    // registry.
    TvTest::LogCapture log;
    ModulesController registry;
};

// A null registry is answered with false, so callers can test the result.
TEST(ModuleRegistry, RefusesNoRegistry)
{
    EXPECT_FALSE(ModuleRegistry::registerAllModules(nullptr, TkCore::Properties()));
}

TEST_F(OutputRegistry, LookupsFindTheRealModules)
{
    using Is = bool (*)(IVideoFilterModule *);
    // One module has to cover the whole request. Conversion and scale, 1 | 2 = 3, go to swscale,
    // but with crop and boxes the request is 23 and goes to avfilter. Polygon with conversion,
    // 129, finds nothing, although each bit alone has a module. A null module name means that no
    // module is expected.
    const struct {
        const char *name;
        uint32_t caps;
        int in;
        int out;
        const char *module;
        Is real;
    } cases[] = {
        {"conversion and scale", 1 | 2, PixmapFormat::YUV420P, PixmapFormat::BGRA, "swscale",
         [](IVideoFilterModule *m) { return dynamic_cast<SwScaleModule *>(m) != nullptr; }},
        {"crop, scale and boxes", 1 | 2 | 4 | 16, PixmapFormat::YUV420P, PixmapFormat::BGRA, "avfilter",
         [](IVideoFilterModule *m) { return dynamic_cast<AVFilterModule *>(m) != nullptr; }},
        {"crop alone", 4, PixmapFormat::BGRA, PixmapFormat::BGRA, "avfilter",
         [](IVideoFilterModule *m) { return dynamic_cast<AVFilterModule *>(m) != nullptr; }},
        {"texts and logo", 8 | 32, PixmapFormat::NV12, PixmapFormat::BGRA, "avfilter",
         [](IVideoFilterModule *m) { return dynamic_cast<AVFilterModule *>(m) != nullptr; }},
        {"polygon", 128, PixmapFormat::BGRA, PixmapFormat::BGRA, "videodraw",
         [](IVideoFilterModule *m) { return dynamic_cast<VideoDrawFilterModule *>(m) != nullptr; }},
        {"fisheye", 64, PixmapFormat::BGRA, PixmapFormat::BGRA, "fisheye-correction",
         [](IVideoFilterModule *m) { return dynamic_cast<FisheyeCorrectionFilterModule *>(m) != nullptr; }},
        {"overview is nobody's", 256, PixmapFormat::BGRA, PixmapFormat::BGRA, nullptr, nullptr},
        {"polygon with conversion", 1 | 128, PixmapFormat::YUV420P, PixmapFormat::BGRA, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const auto module = find(c.caps, c.in, c.out);
        // These rows have a null check function too, so they must leave the loop before it is
        // called.
        if (!c.module) {
            EXPECT_FALSE(module) << c.name;
            continue;
        }
        ASSERT_TRUE(module) << c.name;
        EXPECT_STREQ(module->name(), c.module) << c.name;
        EXPECT_EQ(module->state(), IModule::StateInitialized) << c.name;
        // The name is only a string; the cast proves that the object is of the real class.
        EXPECT_TRUE(c.real(module.data())) << c.name;
    }
    EXPECT_TRUE(log.contains("[Codec::avfilter] Module has been correctly initialized", TkCore::LogLevelInfo));
}

TEST_F(OutputRegistry, ContextOfACropRequestFiltersThePicture)
{
    // Left half dark, right half light: the right view comes out light.
    PicturePixmapDefault input(PixmapFormat(PixmapFormat::YUV420P), 1280, 720);
    // 128 in both chroma planes means no colour, so the two halves differ in brightness only.
    std::memset(input.planes()[1], 128, input.planeSize(1));
    std::memset(input.planes()[2], 128, input.planeSize(2));
    for (int y = 0; y < 720; ++y) {
        // Rows are addressed by stride because they may be longer than the 1280 visible bytes. 16
        // and 235 are black and white in video range.
        std::memset(input.planes()[0] + size_t(y) * input.stride(0), 16, 640);
        std::memset(input.planes()[0] + size_t(y) * input.stride(0) + 640, 235, 640);
    }
    IVideoFilterParams request(1 | 2 | 4 | 16);
    // The view covers columns 640 to 1279, the light half, and is scaled down to 320 by 180.
    request.viewRect = TkCore::Rect(640, 0, 640, 720);
    request.size = TkCore::Size(320, 180);
    request.format = PixmapFormat::BGRA;
    request.addBox(IVideoFilterParamsBox(TkCore::Rect(0, 0, 10, 10), true, "0x0000FF"));
    std::unique_ptr<IVideoFilterModuleContext> context(registry.createVideoFilterContext(
        int32_t(request.features), PixmapFormat(PixmapFormat::YUV420P), request.format, VideoLookupOptions()));
    ASSERT_NE(dynamic_cast<AVFilterModuleContext *>(context.get()), nullptr);
    // The filter allocates the new picture and the caller must delete it, which the unique_ptr
    // below takes over.
    PicturePixmap *made = nullptr;
    ASSERT_TRUE(context->filterToNew(&input, request, &made));
    std::unique_ptr<PicturePixmap> owned(made);
    ASSERT_EQ(made->width(), 320);
    // Pixel (5, 5) lies inside the 10 by 10 box. BGRA has four bytes a pixel with blue first, so
    // "0x0000FF" must give a high byte 0 and a low byte 2.
    const uint8_t *box = made->planeData(0) + 5 * size_t(made->stride(0)) + 5 * 4;
    EXPECT_GT(box[0], 200);
    EXPECT_LT(box[2], 60);
    // Row 100, column 200 is outside the box. A crop of the wrong half would give a value near 0
    // here.
    const uint8_t *light = made->planeData(0) + 100 * size_t(made->stride(0)) + 200 * 4;
    EXPECT_GT(light[1], 230);
}

TEST_F(OutputRegistry, DisposalReleasesTheModules)
{
    registry.disposeModules();
    EXPECT_TRUE(log.contains("[Codec::avfilter] Module disposed", TkCore::LogLevelInfo));
    // The same request finds swscale while the modules are live, so the null result comes from the
    // disposal.
    EXPECT_FALSE(find(1 | 2, PixmapFormat::YUV420P, PixmapFormat::BGRA));
}

} // namespace
