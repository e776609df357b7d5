// The plate reader's per-frame pipeline without plates to read: the motion
// decision is made on a 320 x 320 copy and a 32 x 32 grid, so its cost should
// grow with the frame only through the full-size mask and masked copy. Baseline:
// one plain copy of the grey plane of the same frame. Also the per-character
// steps of one cell beside the classifier's look-up of the sample they give.

#include "media/plates/ANPR2Module.h"
#include "media/plates/CharRecognition.h"
#include "media/plates/ReferenceTable.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Properties.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <memory>

namespace
{

// Times the plate reader on two synthetic grey frames that differ only in where a bright bar lies,
// with the motion filter switched on and with it left unset. Both cases share one routine, which
// warms the module up and then alternates the frames, so motion is present at each call. A
// row-wise copy of such a frame gives the cost to compare with. Two more benchmarks split the work
// on one drawn character: making the sample from its cell, and finding that sample's nearest
// neighbours in the trained classifier.
std::unique_ptr<TkImage::PicturePixmapGrey> movingFrame(int width, int height, int step)
{
    auto picture = std::make_unique<TkImage::PicturePixmapGrey>(width, height);
    // The matrix borrows the picture's memory with its stride, so the drawing below lands in the
    // picture itself.
    cv::Mat m(height, width, CV_8UC1, picture->data(), size_t(picture->stride(0)));
    m.setTo(90);
    // The width must be above 200 for the remainder to work. At 640 wide, step 1 puts the bar at x
    // = 37 and step 2 at x = 74, so the two frames differ in 37 columns at either end of it.
    cv::rectangle(m, cv::Rect((step * 37) % (width - 200), height / 2, 200, 60), cv::Scalar(230), cv::FILLED);
    return picture;
}

void computeFrames(benchmark::State &state, bool motionFilter)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    ANPR2Module module(nullptr);
    TkCore::Properties properties;
    if (motionFilter)
        properties.setString(ANPR2::kMotionFilterProperty, "true");
    module.setProperties(properties);
    std::unique_ptr<IVideoAnalyserModuleContext> context(module.createContext());
    auto a = movingFrame(width, height, 1);
    auto b = movingFrame(width, height, 2);
    IVideoAnalyserModuleComputeParams params;
    params.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
    module.compute(context.get(), a.get(), params); // trains once
    bool odd = false;
    for (auto _ : state) {
        // The warm-up call saw a, so the loop starts with b and each call gets a frame unlike the
        // one before.
        benchmark::DoNotOptimize(module.compute(context.get(), odd ? a.get() : b.get(), params));
        odd = !odd;
    }
}

void BM_ComputeWithMotionFilter(benchmark::State &state)
{
    computeFrames(state, true);
}
BENCHMARK(BM_ComputeWithMotionFilter)->Args({640, 480})->Args({1280, 720})->Args({1920, 1080});

void BM_ComputeWithoutFilter(benchmark::State &state)
{
    computeFrames(state, false);
}
BENCHMARK(BM_ComputeWithoutFilter)->Args({640, 480})->Args({1280, 720})->Args({1920, 1080});

void BM_BaselineCopyOfTheGreyPlane(benchmark::State &state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    auto a = movingFrame(width, height, 1);
    std::vector<uint8_t> copy(size_t(width) * size_t(height));
    for (auto _ : state) {
        // Rows are copied one by one because the stride may exceed the width.
        for (int y = 0; y < height; ++y)
            std::memcpy(copy.data() + size_t(y) * size_t(width), a->data() + size_t(y) * size_t(a->stride(0)),
                        size_t(width));
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_BaselineCopyOfTheGreyPlane)->Args({640, 480})->Args({1280, 720})->Args({1920, 1080});

TvPlates::ChunkImages chunkWithOneCharacter()
{
    cv::Mat chunk(48, 40, CV_8UC1, cv::Scalar(210));
    // A dark hollow box; its 4 pixel line stays inside the cell used below, which spans x = 8 to
    // 33.
    cv::rectangle(chunk, cv::Rect(12, 8, 16, 30), cv::Scalar(30), 4);
    return TvPlates::preprocessChunk(chunk);
}

void BM_CharacterCellSteps(benchmark::State &state)
{
    const TvPlates::ChunkImages chunk = chunkWithOneCharacter();
    for (auto _ : state)
        benchmark::DoNotOptimize(TvPlates::recognizeCharCell(chunk, cv::Rect(8, 0, 26, 48)).ok);
}
BENCHMARK(BM_CharacterCellSteps);

void BM_ClassifierLookUpOfOneSample(benchmark::State &state)
{
    ANPR2Module module(nullptr);
    std::unique_ptr<ANPR2ModuleContext> context(static_cast<ANPR2ModuleContext *>(module.createContext()));
    context->trainClassifier();
    const TvPlates::CharSample sample = TvPlates::recognizeCharCell(chunkWithOneCharacter(), cv::Rect(8, 0, 26, 48));
    // If no sample comes out, a row of zeros with the same length and type keeps the look-up
    // valid.
    cv::Mat input = sample.ok ? sample.sample : cv::Mat(1, ReferenceTable::kSampleBytes, CV_32F, cv::Scalar(0));
    cv::Mat results, responses, distances;
    for (auto _ : state) {
        context->classifier()->findNearest(input, ANPR2::kClassifierK, results, responses, distances);
        benchmark::DoNotOptimize(responses.data);
    }
}
BENCHMARK(BM_ClassifierLookUpOfOneSample);

} // namespace

BENCHMARK_MAIN();
