// Plates read end to end from scenes that ffmpeg draws with a face the
// reference table never trained on.
#include "media/plates/ANPR2Module.h"

#include "media/types/PicturePixmap.h"
#include "support/media/PlateScenes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

using TvTest::PlateScene;
using TvTest::PlateSpec;

std::string stripped(const std::string &text)
{
    std::string out;
    for (char c : text)
        if (c != '-' && c != ' ')
            out += c;
    return out;
}

std::unique_ptr<TkImage::PicturePixmapGrey> greyOf(const std::string &bytes, int width, int height)
{
    auto picture = std::make_unique<TkImage::PicturePixmapGrey>(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(picture->data() + size_t(y) * size_t(picture->stride(0)), bytes.data() + size_t(y) * size_t(width),
                    size_t(width));
    return picture;
}

struct ReadResult {
    bool made = false;
    TkCore::Vector<TkCore::LicensePlate> plates;
};

ReadResult readScene(const PlateScene &scene, const std::string &face)
{
    ReadResult result;
    const std::string bytes = TvTest::makePlateScene(scene, face);
    if (bytes.size() != size_t(scene.width) * size_t(scene.height))
        return result;
    result.made = true;
    ANPR2Module module(nullptr);
    std::unique_ptr<ANPR2ModuleContext> context(static_cast<ANPR2ModuleContext *>(module.createContext()));
    auto picture = greyOf(bytes, scene.width, scene.height);
    IVideoAnalyserModuleComputeParams params;
    if (getenv("PLATE_REPORT"))
        context->setReport(true, getenv("PLATE_REPORT"));
    context->compute(picture.get(), params);
    result.plates = params.plates;
    return result;
}

PlateScene oneRow(const char *name, const char *text, int height, const char *expected)
{
    PlateScene s;
    s.name = name;
    PlateSpec p;
    p.text = text;
    p.height = height;
    p.x = 60;
    p.y = 80;
    s.plates.push_back(p);
    s.expected = expected;
    return s;
}

class PlateReading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        face = TvTest::heldOutPlateFace();
        ASSERT_FALSE(face.empty()) << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
    }
    std::string face;
};

TEST_F(PlateReading, Explore)
{
    std::vector<PlateScene> scenes = TvTest::allPlateScenes();
    for (const PlateScene &s : TvTest::plateFreeScenes())
        scenes.push_back(s);
    for (const PlateScene &s : scenes) {
        if (getenv("PLATE_SCENE") && s.name != getenv("PLATE_SCENE"))
            continue;
        const ReadResult r = readScene(s, face);
        ASSERT_TRUE(r.made) << s.name;
        std::string got;
        for (const auto &p : r.plates)
            got += std::string(p.plateNumber().c_str()) + " [" + std::to_string(p.plateArea().x) + "," +
                   std::to_string(p.plateArea().y) + " " + std::to_string(p.plateArea().width) + "x" +
                   std::to_string(p.plateArea().height) + "]; ";
        std::printf("%s: %s\n", s.name.c_str(), got.c_str());
    }
}

} // namespace
