// Pictures of any size, format and analysis areas through the plate reader's
// compute: candidates, slant correction, segmentation and classification run
// on whatever the pixels hold, with or without the motion filter, output
// picture and report.
#include "media/plates/ANPR2Module.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/Properties.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{

void quiet(int, const char *) {}

// Geometry and options in the first bytes, then the areas, then the pixels
// (repeated to fill the picture).
struct Header {
    int width;
    int height;
    int format; // 0 grey, 1 YUV 4:2:0, 2 BGRA (not analysed)
    bool motionFilter;
    bool output;
    int areaCount;
    int frames;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    TkCore::setLogHandler(quiet);
    Header h;
    h.width = 1 + data[0] + (data[4] & 0x80 ? 256 : 0);
    h.height = 1 + data[1] % 160;
    h.format = data[2] % 3;
    h.motionFilter = data[3] & 1;
    h.output = data[3] & 2;
    h.areaCount = (data[3] >> 2) % 4;
    h.frames = 1 + ((data[3] >> 4) & 1);
    data += 5;
    size -= 5;

    ANPR2Module module(nullptr);
    TkCore::Properties properties;
    if (h.motionFilter)
        properties.setString(ANPR2::kMotionFilterProperty, "true");
    module.setProperties(properties);
    std::unique_ptr<IVideoAnalyserModuleContext> context(module.createContext());

    IVideoAnalyserModuleComputeParams params;
    if (h.output)
        params.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
    for (int i = 0; i < h.areaCount && size >= 4; ++i) {
        // Areas may reach outside the picture; compute clips them.
        params.areas.append(TkCore::Rect(data[0] - 16, data[1] - 16, data[2], data[3]));
        data += 4;
        size -= 4;
    }

    size_t offset = 0;
    for (int f = 0; f < h.frames; ++f) {
        std::unique_ptr<TkImage::PicturePixmap> picture;
        if (h.format == 0)
            picture = std::make_unique<TkImage::PicturePixmapGrey>(h.width, h.height);
        else
            picture = std::make_unique<TkImage::PicturePixmapDefault>(
                TkImage::PixmapFormat(h.format == 1 ? TkImage::PixmapFormat::YUV420P : TkImage::PixmapFormat::BGRA),
                h.width, h.height);
        if (!picture->planes()[0])
            return 0;
        const size_t bytes = size_t(picture->stride(0)) * size_t(h.height);
        for (size_t i = 0; i < bytes; ++i)
            picture->planes()[0][i] = size ? data[(offset + i) % size] : 0;
        offset += size_t(h.width);
        module.compute(context.get(), picture.get(), params);
        params.plates.clear();
    }
    return 0;
}
