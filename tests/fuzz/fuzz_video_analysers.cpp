// Pictures of any geometry a decoder may hand over (size, stride, motion
// grid) through the motion detectors, the tracker and the colour analysers:
// nothing is read or written outside the picture, the buffers or the grid,
// and the zipfian forms agree.
#include "media/analysis/ColorRecognitionModule.h"
#include "media/analysis/FrameDifferenceMotionDetectionModule.h"
#include "media/analysis/HarrisDetectorObjectTrackingModule.h"
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

// Turns the input into a short run of small grey pictures and passes each through the motion
// detectors and then the tracker. Two zipfian contexts, one scalar and one vector, get equal
// pictures and settings, and any difference in their results aborts the run. The contexts live
// across all frames, so state kept from one picture meets the next. The tracker works on the
// moving pixels of the scalar context, so it has to run after it. A final colour picture, built
// from the same bytes, goes through both colour analysers.
void quiet(int, const char *) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    TkCore::setLogHandler(quiet);
    // Neither side can be zero: width is 1 to 80, height 1 to 60, padding 0 to 39. Bytes 10, 59,
    // 45 give 11x60 with padding 5, so a stride of 16.
    const int w = 1 + data[0] % 80, h = 1 + data[1] % 60, pad = data[2] % 40;
    const int grids[] = {0, 8, 16, 64, 256, 1024};
    const int blocks = grids[data[3] % 6];
    const uint32_t flags = data[4] & 3;
    const int frames = 1 + data[5] % 4;
    const uint8_t threshold = data[6];
    data += 8;
    size -= 8;
    const int stride = w + pad;

    ZipfianEstimationMotionDetectionModule zipfian(nullptr);
    FrameDifferenceMotionDetectionModule difference(nullptr);
    HarrisDetectorObjectTrackingModule tracking(nullptr);
    std::unique_ptr<ZipfianEstimationMotionDetectionModuleContext> scalar(
        static_cast<ZipfianEstimationMotionDetectionModuleContext *>(zipfian.createContext()));
    std::unique_ptr<ZipfianEstimationMotionDetectionModuleContext> vector(
        static_cast<ZipfianEstimationMotionDetectionModuleContext *>(zipfian.createContext()));
    scalar->setVariant(Zipfian::Variant::Scalar);
    vector->setVariant(Zipfian::Variant::Vector);
    std::unique_ptr<IVideoAnalyserModuleContext> fd(difference.createContext()), track(tracking.createContext());
    size_t offset = 0;
    for (int f = 0; f < frames; ++f) {
        TkImage::PicturePixmapGrey picture(w, h, stride);
        // The padding is filled too. With a header-only input size is 0 here, and the test avoids
        // a modulo by zero.
        for (size_t i = 0; i < size_t(stride) * size_t(h); ++i)
            picture.data()[i] = size ? data[(offset + i) % size] : 0;
        // Moves the next frame's start by one picture width, so successive frames differ and show
        // motion unless the data repeats at that step.
        offset += size_t(w);
        IVideoAnalyserModuleComputeParams ps, pv, pd;
        // Each detector gets its own parameters because compute leaves its results in them.
        for (auto *p : {&ps, &pv, &pd}) {
            p->blocks.resize(blocks);
            p->pixelThreshold = threshold;
            p->blockPixelThreshold = threshold % 16;
            p->smoothingRadius = threshold % 3;
            p->flags = flags | IVideoAnalyserModuleComputeParams::FlagMovingPixels;
        }
        scalar->compute(&picture, ps);
        vector->compute(&picture, pv);
        // The moving pixels are compared as w * h bytes in one run, without the picture's stride.
        if (!(ps.blocks == pv.blocks) || ps.blockCount != pv.blockCount ||
            std::memcmp(ps.movingPixels()->data(), pv.movingPixels()->data(), size_t(w) * size_t(h)) != 0)
            std::abort();
        fd->compute(&picture, pd);
        IVideoAnalyserLine line;
        line.start = TkCore::Point(w / 2, 0);
        // The end point lies at y = h, one below the last row.
        line.end = TkCore::Point(w / 2, h);
        ps.lines.append(line);
        track->compute(ps.movingPixels(), ps);
    }
    // The same bytes as a BGRA picture for the colour analysers.
    if (w >= 1 && h >= 1) {
        TkImage::PicturePixmapDefault bgra(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), w, h);
        if (bgra.data()) {
            for (size_t i = 0; i < size_t(bgra.stride(0)) * size_t(h); ++i)
                bgra.data()[i] = size ? data[i % size] : 0;
            ColorRecognitionModule recognition(nullptr);
            ColorRecognitionThresholdingModule thresholding(nullptr);
            std::unique_ptr<IVideoAnalyserModuleContext> rc(recognition.createContext()),
                tc(thresholding.createContext());
            IVideoAnalyserModuleComputeParams p;
            // The left edge runs from -2 to 5, so the area can start outside the picture or, with
            // w = 1, miss it entirely.
            p.areas.append(TkCore::Rect(int(threshold % 8) - 2, 0, w / 2 + 1, h));
            // Gives -1 to 10, so a negative colour is tried as well.
            p.requestedColors.append(threshold % 12 - 1);
            rc->compute(&bgra, p);
            tc->compute(&bgra, p);
        }
    }
    return 0;
}
