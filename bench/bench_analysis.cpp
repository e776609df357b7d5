// Video analysers beside their baselines: the zipfian detector's SSE2 and
// scalar forms and a bare pass over the same bytes, frame difference against
// OpenCV's difference, threshold and per-block count, the Harris detector's
// two forms against OpenCV's corner measure, the points tracker by corner
// count, and the colour analysers against their conversion and blur alone.
#include "media/analysis/ColorRecognitionModule.h"
#include "media/analysis/FrameDifferenceMotionDetectionModule.h"
#include "media/analysis/HarrisDetector.h"
#include "media/analysis/HarrisPointsTracker.h"
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/system/SystemInfos.h"

#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{

using Grey = std::unique_ptr<TkImage::PicturePixmapGrey>;

// Background with noise and a box at x, the same seed every time.
Grey scene(int w, int h, int boxX, uint32_t seed)
{
    Grey p(new TkImage::PicturePixmapGrey(w, h));
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, 3.0f);
    uint8_t *d = p->data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The box is a tenth of the width by an eighth of the height, with its top at a third
            // of the height; the far edges are not part of it. At 1280x720 that is 128x90 pixels
            // starting at y 240.
            const bool box = x >= boxX && x < boxX + w / 10 && y >= h / 3 && y < h / 3 + h / 8;
            // Noise can push the sum outside a byte, so the value is clamped before it is
            // narrowed. Without the clamp 258 would wrap round to 2 and leave a dark speck in the
            // bright box.
            d[size_t(y) * size_t(w) + size_t(x)] =
                uint8_t(std::clamp(int((box ? 220.0f : 96.0f) + noise(rng)), 0, 255));
        }
    return p;
}

// Eight frames with the box at x 20, 26 and so on up to 62. The frame number is the seed, so the
// noise differs between frames but repeats from run to run. The callers cycle through the set, and
// the step from the last frame back to the first moves the box 42 pixels at once.
std::vector<Grey> scenes(int w, int h)
{
    std::vector<Grey> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(scene(w, h, 20 + 6 * i, uint32_t(i)));
    return frames;
}

void zipfian(benchmark::State &state, Zipfian::Variant variant)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const auto frames = scenes(w, h);
    ZipfianEstimationMotionDetectionModule module(nullptr);
    // One context serves the whole run, so it meets the frames in sequence. The cast is there to
    // reach setVariant, and the context is declared after the module so that it is destroyed
    // first.
    std::unique_ptr<ZipfianEstimationMotionDetectionModuleContext> ctx(
        static_cast<ZipfianEstimationMotionDetectionModuleContext *>(module.createContext()));
    ctx->setVariant(variant);
    size_t i = 0;
    for (auto _ : state) {
        // Fresh parameters for each frame keep the previous block result out of this one. Building
        // them and sizing the 1024 blocks is part of the measured time.
        IVideoAnalyserModuleComputeParams p;
        p.blocks.resize(1024);
        p.pixelThreshold = 10;
        p.blockPixelThreshold = 5;
        p.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
        ctx->compute(frames[i++ % frames.size()].get(), p);
        benchmark::DoNotOptimize(p.blockCount);
    }
    // Items are pixels, so the rates at the two picture sizes compare directly: one iteration at
    // 1280x720 adds 921,600.
    state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

void BM_ZipfianScalar(benchmark::State &state)
{
    zipfian(state, Zipfian::Variant::Scalar);
}
void BM_ZipfianSse2(benchmark::State &state)
{
    zipfian(state, Zipfian::Variant::Vector);
}

// Baseline: one pass reading the picture and four buffers and writing three, no decisions.
void BM_ZipfianBarePass(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const auto frames = scenes(w, h);
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint8_t> bg(n, 96), var(n, 2), diff(n), motion(n), previous(n, 96);
    size_t i = 0;
    for (auto _ : state) {
        const uint8_t *in = frames[i++ % frames.size()]->data();
        int moving = 0;
        for (size_t j = 0; j < n; ++j) {
            // The smaller of the two distances is kept, and neither can exceed 255, so the
            // narrowing loses nothing. Background and previous picture both stay at 96 for the
            // whole run.
            const uint8_t d = uint8_t(std::min(std::abs(in[j] - bg[j]), std::abs(in[j] - previous[j])));
            diff[j] = d;
            // The OR leaves the starting value 2 as it is but still costs a read and a write. The
            // test below therefore compares with 2: a pixel of 99 differs from 96 by 3 and counts
            // as moving, one of 98 does not.
            var[j] = uint8_t(var[j] | 2);
            motion[j] = d > var[j];
            moving += motion[j];
        }
        benchmark::DoNotOptimize(moving);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

void BM_FrameDifference(benchmark::State &state)
{
    const auto frames = scenes(640, 360);
    FrameDifferenceMotionDetectionModule module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    size_t i = 0;
    for (auto _ : state) {
        IVideoAnalyserModuleComputeParams p;
        p.blocks.resize(1024);
        p.pixelThreshold = 10;
        ctx->compute(frames[i++ % frames.size()].get(), p);
        benchmark::DoNotOptimize(p.blockCount);
    }
}

void BM_FrameDifferenceOpenCV(benchmark::State &state)
{
    const auto frames = scenes(640, 360);
    // This header only points at the first frame's bytes, so the frames must outlive it. The first
    // iteration compares frame 0 with itself and marks nothing.
    cv::Mat previous(360, 640, CV_8UC1, frames[0]->data()), diff;
    TkCore::Block8 grid(1024);
    std::vector<cv::Rect> rects;
    // The same block geometry as the toolkit's grid, worked out before the loop so that it is not
    // timed. Each rectangle must lie inside the 640x360 picture, because diff(r) below takes a
    // view that OpenCV checks against the bounds.
    for (int b = 0; b < 1024; ++b) {
        const TkCore::Rect r = grid.blockRect(b, TkCore::Size(640, 360));
        rects.emplace_back(r.x, r.y, r.width, r.height);
    }
    size_t i = 0;
    for (auto _ : state) {
        cv::Mat now(360, 640, CV_8UC1, frames[i++ % frames.size()]->data());
        cv::absdiff(now, previous, diff);
        // Differences above 10 become 255 and the rest 0, so counting non-zero bytes counts
        // changed pixels. A block is then marked from 11 such pixels on.
        cv::threshold(diff, diff, 10, 255, cv::THRESH_BINARY);
        int marked = 0;
        for (const cv::Rect &r : rects)
            marked += cv::countNonZero(diff(r)) > 10;
        // Assigning a cv::Mat shares the pixel data, so remembering the last frame costs no copy
        // of the picture.
        previous = now;
        benchmark::DoNotOptimize(marked);
    }
}

// White picture with two black rectangles, which gives eight clear corners. The bounds are
// exclusive on both sides: the first covers x 41 to 99 and y 61 to 99, the second x 201 to 259 and
// y 121 to 179.
Grey mask(int w, int h)
{
    Grey p(new TkImage::PicturePixmapGrey(w, h));
    uint8_t *d = p->data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d[size_t(y) * size_t(w) + size_t(x)] =
                ((x > 40 && x < 100 && y > 60 && y < 100) || (x > 200 && x < 260 && y > 120 && y < 180)) ? 0 : 255;
    return p;
}

void harris(benchmark::State &state, HarrisCorners::Variant variant)
{
    const int percent = int(state.range(0));
    auto m = mask(320, 240);
    TkCore::Block8 grid(1024);
    // Sets the chosen share of blocks in every run of a hundred, spread over the grid instead of
    // packed at its start. With 10 percent, blocks 0 to 9, 100 to 109 and so on up to 1009 are
    // set, 110 of 1024; with 100 all are.
    for (int b = 0; b < 1024; ++b)
        grid.setBit(b, b % 100 < percent);
    IVideoAnalyserModuleComputeParams p;
    p.blocks = grid;
    HarrisDetector detector;
    detector.setVariant(variant);
    for (auto _ : state) {
        // A new list for each pass, so corners do not pile up; its creation and release are timed
        // too.
        TkCore::LinkedList<TkCore::Point> corners;
        detector.detect(m.get(), p, corners);
        benchmark::DoNotOptimize(corners.count());
    }
}

void BM_HarrisScalar(benchmark::State &state)
{
    harris(state, HarrisCorners::Variant::Scalar);
}
void BM_HarrisSse3(benchmark::State &state)
{
    harris(state, HarrisCorners::Variant::Vector);
}

void BM_HarrisOpenCV(benchmark::State &state)
{
    auto m = mask(320, 240);
    cv::Mat in(240, 320, CV_8UC1, m->data()), out;
    for (auto _ : state) {
        // Computes a response for all 320x240 pixels with a 5x5 window, a 3x3 Sobel and k 0.06. It
        // stops at the response map and picks no corner points.
        cv::cornerHarris(in, out, 5, 3, 0.06);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_Tracker(benchmark::State &state)
{
    const int n = int(state.range(0));
    std::mt19937 rng(5);
    // Each current point is its previous one moved by at most 3 pixels along each axis. A point
    // near the border may therefore leave the picture, for example from x 319 to 322.
    std::uniform_int_distribution<int> x(0, 319), y(0, 239), step(-3, 3);
    TkCore::LinkedList<TkCore::Point> previous, current;
    for (int i = 0; i < n; ++i) {
        const TkCore::Point p(x(rng), y(rng));
        previous.append(p);
        current.append(TkCore::Point(p.x + step(rng), p.y + step(rng)));
    }
    TkImage::PicturePixmapGrey m(320, 240);
    for (auto _ : state) {
        IVideoAnalyserModuleComputeParams p;
        // A new tracker and an empty object list in each iteration make all passes start from the
        // same state, at the price of timing the construction.
        HarrisPointsTracker tracker(320, 240);
        auto objects = tracker.track(current, previous, HarrisPointsTracker::Objects(), p);
        benchmark::DoNotOptimize(objects.count());
    }
}

std::unique_ptr<TkImage::PicturePixmapDefault> bgraPicture()
{
    std::unique_ptr<TkImage::PicturePixmapDefault> p(
        new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), 640, 480));
    // The matrix wraps the picture's own memory with its stride, so randu fills the picture
    // itself. The upper bound is exclusive, which gives values from 0 to 254.
    cv::Mat m(480, 640, CV_8UC4, p->data(), size_t(p->stride(0)));
    cv::randu(m, 0, 255);
    return p;
}

template <class Module> void colour(benchmark::State &state)
{
    auto picture = bgraPicture();
    Module module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    const int areas = int(state.range(0));
    for (auto _ : state) {
        IVideoAnalyserModuleComputeParams p;
        // Areas stand in a row, 60 pixels wide with gaps of 10. Eight of them end at x 570; a
        // tenth would pass the right edge of the 640 pixel picture.
        for (int a = 0; a < areas; ++a)
            p.areas.append(TkCore::Rect(20 + 70 * a, 40, 60, 60));
        ctx->compute(picture.get(), p);
    }
}

void BM_ColourRecognition(benchmark::State &state)
{
    colour<ColorRecognitionModule>(state);
}
void BM_ColourThresholding(benchmark::State &state)
{
    colour<ColorRecognitionThresholdingModule>(state);
}

void BM_ColourConversionAndBlurOnly(benchmark::State &state)
{
    auto picture = bgraPicture();
    cv::Mat in(480, 640, CV_8UC4, picture->data(), size_t(picture->stride(0))), bgr;
    for (auto _ : state) {
        cv::cvtColor(in, bgr, cv::COLOR_BGRA2BGR);
        // From here on bgr holds HSV, converted in place, and the blur runs on those values. The
        // whole picture is processed, whatever the number of areas in the benchmarks beside it.
        cv::cvtColor(bgr, bgr, cv::COLOR_BGR2HSV);
        cv::GaussianBlur(bgr, bgr, cv::Size(3, 3), 0, 0);
        benchmark::DoNotOptimize(bgr.data);
    }
}

} // namespace

// The two arguments are width and height, read back as range(0) and range(1); the bare pass below
// must keep the same sizes to be comparable.
BENCHMARK(BM_ZipfianScalar)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipfianSse2)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipfianBarePass)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDifference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDifferenceOpenCV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HarrisScalar)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HarrisSse3)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HarrisOpenCV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tracker)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourRecognition)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourThresholding)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourConversionAndBlurOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
