// Conversion of a 1080p YUV 4:2:0 picture to BGRA 960x540: the "swscale" video
// filter beside a plain sws_scale with the same flags.
#include "media/filters/SwScaleModule.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

namespace
{

std::unique_ptr<TkImage::PicturePixmapDefault> gradientPicture()
{
    auto picture = std::make_unique<TkImage::PicturePixmapDefault>(
        TkImage::PixmapFormat(TkImage::PixmapFormat::YUV420P), 1920, 1080);
    for (int plane = 0; plane < 3; ++plane) {
        const int lines = picture->planeLineCount(plane);
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < picture->stride(plane); ++x)
                picture->planes()[plane][size_t(y) * picture->stride(plane) + x] =
                    uint8_t((x + y * 3 + plane * 50) & 0xFF);
    }
    return picture;
}

void BM_SwScaleFilter(benchmark::State &state)
{
    auto input = gradientPicture();
    SwScaleModule module;
    std::unique_ptr<IVideoFilterModuleContext> context(module.createContext());
    IVideoFilterParams request(3);
    request.format = TkImage::PixmapFormat::BGRA;
    request.size = TkCore::Size(960, 540);
    PicturePixmapSwScale output(request.format, 960, 540);
    for (auto _ : state)
        benchmark::DoNotOptimize(context->filter(input.get(), request, &output));
}
BENCHMARK(BM_SwScaleFilter);

void BM_DirectSwsScale(benchmark::State &state)
{
    auto input = gradientPicture();
    SwsContext *sws = sws_getContext(1920, 1080, AV_PIX_FMT_YUV420P, 960, 540, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                     nullptr, nullptr);
    std::vector<uint8_t> output(size_t(960) * 540 * 4);
    uint8_t *planes[4] = {output.data()};
    int strides[4] = {960 * 4};
    for (auto _ : state)
        benchmark::DoNotOptimize(sws_scale(sws, input->planes(), input->strides(), 0, 1080, planes, strides));
    sws_freeContext(sws);
}
BENCHMARK(BM_DirectSwsScale);

} // namespace

BENCHMARK_MAIN();
