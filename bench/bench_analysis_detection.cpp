// Detection quality of the analysers on scripted pictures (a harness, not a
// timing): motion block recall, precision and false blocks per still frame
// at three noise levels; counting-line crossings; colour naming with its
// confusion matrix; the thresholding answer against the colour's share.
#include "media/analysis/ColorRecognitionModule.h"
#include "media/analysis/FrameDifferenceMotionDetectionModule.h"
#include "media/analysis/HarrisDetectorObjectTrackingModule.h"
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"
#include "media/types/PicturePixmap.h"

#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{

using Grey = std::unique_ptr<TkImage::PicturePixmapGrey>;

// A scripted picture: a bright box on a darker ground. It is filled by brace lists in member
// order, so {640, 360, 60, 40, sigma} means width, height, box width, box height and noise; moving
// a member would silently change the callers.
struct Scene {
    int width, height, boxW = 40, boxH = 30;
    double sigma;
    // The far edges are excluded, so a box at 20 with width 60 covers x 20 to 79. The truth count
    // in motionQuality uses this same test, which keeps it in step with what frame draws.
    bool inBox(int x, int y, int bx, int by) const { return x >= bx && x < bx + boxW && y >= by && y < by + boxH; }
    Grey frame(int bx, int by, std::mt19937 &rng) const
    {
        Grey p(new TkImage::PicturePixmapGrey(width, height));
        // The distribution needs a positive deviation, so 1.0 stands in when sigma is 0. It is
        // then never sampled, and the generator does not advance.
        std::normal_distribution<double> noise(0.0, sigma > 0 ? sigma : 1.0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double v = inBox(x, y, bx, by) ? 220 : 96;
                if (sigma > 0)
                    v += noise(rng);
                p->data()[size_t(y) * size_t(width) + size_t(x)] = uint8_t(std::clamp(int(v), 0, 255));
            }
        return p;
    }
};

// Plays two phases to one context: 150 empty frames, then a box crossing in 90 steps. False blocks
// come from the first phase, recall and precision from the second. Each call makes a new context
// and reseeds the generator, so the noise levels do not influence one another through them.
void motionQuality(IVideoAnalyserModule &module, const char *name, double sigma)
{
    const Scene scene{640, 360, 60, 40, sigma};
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    std::mt19937 rng(17);
    // Far enough left that the whole box, x -1000 to -941, lies outside the picture.
    const int absent = -1000;
    long stillMarked = 0, stillFrames = 0, truePositives = 0, marked = 0, truth = 0;
    for (int f = 0; f < 150; ++f) {
        auto frame = scene.frame(absent, 0, rng);
        IVideoAnalyserModuleComputeParams p;
        p.blocks.resize(1024);
        p.pixelThreshold = 10;
        p.blockPixelThreshold = 10;
        ctx->compute(frame.get(), p);
        // The first 100 frames only let the detector settle; the last 50 are counted.
        if (f >= 100) {
            stillMarked += p.blockCount;
            ++stillFrames;
        }
    }
    int previousX = absent;
    for (int step = 0; step < 90; ++step) {
        // The box moves 6 pixels a step from x 20 to 554, so its right edge stays inside the 640
        // pixel width.
        const int bx = 20 + 6 * step;
        auto frame = scene.frame(bx, 160, rng);
        IVideoAnalyserModuleComputeParams p;
        p.blocks.resize(1024);
        p.pixelThreshold = 10;
        p.blockPixelThreshold = 10;
        ctx->compute(frame.get(), p);
        // The first step is fed to the detector but not scored, as the box appears there from
        // nowhere instead of moving.
        if (step > 0)
            for (int b = 0; b < 1024; ++b) {
                const TkCore::Rect r = p.blocks.blockRect(b, TkCore::Size(640, 360));
                int changed = 0;
                // Counts pixels that changed between box and ground since the last step, without
                // noise. A 6 pixel move uncovers a strip of 6x40 at the back and covers one at the
                // front, 480 pixels in all.
                for (int y = r.y; y < r.y + r.height; ++y)
                    for (int x = r.x; x < r.x + r.width; ++x)
                        changed += scene.inBox(x, y, bx, 160) != scene.inBox(x, y, previousX, 160);
                // A block is truly moving from 11 changed pixels on, using the same number as
                // blockPixelThreshold above; change the two together.
                const bool isTruth = changed > 10;
                truth += isTruth;
                marked += p.blocks.testBit(b);
                truePositives += isTruth && p.blocks.testBit(b);
            }
        previousX = bx;
    }
    // Recall is hits over true blocks, precision hits over marked blocks. With 200 true, 250
    // marked and 180 hits they are 0.900 and 0.720; an empty denominator prints 0.
    std::printf("%-18s sigma %.0f: block recall %.3f, precision %.3f, false blocks per still frame %.3f\n", name, sigma,
                truth ? double(truePositives) / double(truth) : 0.0,
                marked ? double(truePositives) / double(marked) : 0.0, double(stillMarked) / double(stillFrames));
}

void crossings()
{
    ZipfianEstimationMotionDetectionModule motion(nullptr);
    HarrisDetectorObjectTrackingModule tracking(nullptr);
    int correct = 0, wrongCounter = 0, spurious = 0, total = 0;
    for (int run = 0; run < 24; ++run) {
        const bool leftToRight = run % 2 == 0;
        const int speed = 3 + run % 5;
        // Spreads the box over the height: the top lies between 30 and 189, so its 30 rows stay
        // inside the 240. Run 5 gives 185 modulo 160, which is 25, and so 55.
        const int by = 30 + (run * 37) % 160;
        const Scene scene{320, 240, 40, 30, run % 3 == 0 ? 2.0 : 0.0};
        std::unique_ptr<IVideoAnalyserModuleContext> m(motion.createContext()), t(tracking.createContext());
        std::mt19937 rng{uint32_t(run)};
        IVideoAnalyserLine line;
        line.start = TkCore::Point(160, 0);
        line.end = TkCore::Point(160, 240);
        // Forty empty frames go to the motion detector alone, before the box appears.
        for (int f = 0; f < 40; ++f) {
            auto frame = scene.frame(-1000, 0, rng);
            IVideoAnalyserModuleComputeParams p;
            p.blocks.resize(1024);
            p.pixelThreshold = 10;
            p.blockPixelThreshold = 5;
            p.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
            m->compute(frame.get(), p);
        }
        for (int f = 0;; ++f) {
            const int bx = leftToRight ? 10 + speed * f : 270 - speed * f;
            // Ends the run when the box would leave the picture: at x 280 its 40 columns just
            // touch the right edge at 320.
            if (bx < 0 || bx > 280)
                break;
            auto frame = scene.frame(bx, by, rng);
            IVideoAnalyserModuleComputeParams p;
            p.blocks.resize(1024);
            p.pixelThreshold = 10;
            p.blockPixelThreshold = 5;
            p.flags = IVideoAnalyserModuleComputeParams::FlagMovingPixels;
            // The line travels with its counters: it is appended to this frame's parameters,
            // counted on by the tracker and copied back afterwards. Leaving out the copy back
            // would restart the counts at every frame.
            p.lines.append(line);
            // Motion has to run first, since the tracker takes its moving pixels as input and
            // shares the same parameters.
            m->compute(frame.get(), p);
            t->compute(p.movingPixels(), p);
            line = p.lines.first()->value();
        }
        ++total;
        const int right = leftToRight ? line.firstCount : line.secondCount;
        const int wrong = leftToRight ? line.secondCount : line.firstCount;
        // A run is correct with exactly one crossing on the expected side and none on the other.
        // Three on the expected side add 2 to spurious; a missed crossing adds to neither error
        // count.
        correct += right == 1 && wrong == 0;
        wrongCounter += wrong;
        spurious += right > 1 ? right - 1 : 0;
    }
    std::printf("crossings counted correctly: %d of %d (wrong counter %d, spurious %d)\n", correct, total, wrongCounter,
                spurious);
}

std::unique_ptr<TkImage::PicturePixmapDefault> patch(const cv::Mat &bgr)
{
    std::unique_ptr<TkImage::PicturePixmapDefault> p(
        new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), bgr.cols, bgr.rows));
    cv::Mat wrapped(bgr.rows, bgr.cols, CV_8UC4, p->data(), size_t(p->stride(0)));
    // The wrapper already has the output's size and type, so cvtColor writes straight into the
    // picture's memory. With another size or type OpenCV would allocate a new buffer and the
    // picture would stay unfilled. Alpha becomes 255.
    cv::cvtColor(bgr, wrapped, cv::COLOR_BGR2BGRA);
    return p;
}

cv::Mat classPatch(int code, double sigma, std::mt19937 &rng)
{
    cv::Mat bgr;
    if (code <= 2) {
        const int level = code == 0 ? 20 : code == 1 ? 240 : 128;
        bgr = cv::Mat(64, 64, CV_8UC3, cv::Scalar(level, level, level));
    } else {
        // Indexed by the class code itself, so the first three entries are fillers for the codes
        // handled above. OpenCV stores 8-bit hue as half degrees: blue at 105 means 210 degrees.
        static const int hueCentre[10] = {0, 0, 0, 2, 10, 27, 62, 105, 132, 152};
        cv::Mat hsv(64, 64, CV_8UC3, cv::Scalar(hueCentre[code], 255, 255));
        cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
    }
    if (sigma > 0) {
        // Noise needs negative values, hence the signed 16-bit sum. Converting back saturates, so
        // 250 plus 12 ends as 255 instead of wrapping.
        cv::Mat noise(bgr.size(), CV_16SC3);
        cv::randn(noise, 0, sigma);
        cv::Mat wide;
        bgr.convertTo(wide, CV_16SC3);
        wide += noise;
        wide.convertTo(bgr, CV_8UC3);
    }
    (void)rng;
    return bgr;
}

void colours(double sigma)
{
    // The order must match both the codes of classPatch and the numbers the module answers with,
    // as the two index the confusion table.
    static const char *names[10] = {"black",  "white", "grey", "red",    "orange",
                                    "yellow", "green", "blue", "purple", "pink"};
    ColorRecognitionModule module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    std::mt19937 rng(3);
    int confusion[10][10] = {};
    const int perClass = 10;
    for (int code = 0; code < 10; ++code)
        for (int i = 0; i < perClass; ++i) {
            auto p = patch(classPatch(code, sigma, rng));
            IVideoAnalyserModuleComputeParams params;
            ctx->compute(p.get(), params);
            // Only a single answer is entered. A patch with no colour or with several is left out,
            // so a row can add up to less than 10.
            if (params.recognizedColors.count() == 1)
                ++confusion[code][*params.recognizedColors.begin()];
        }
    std::printf("colour recognition, noise sigma %.0f (rows: patch class, columns: answer)\n", sigma);
    for (int code = 0; code < 10; ++code) {
        std::printf("  %-7s areas named correctly: %2d of %d |", names[code], confusion[code][code], perClass);
        for (int a = 0; a < 10; ++a)
            std::printf(" %2d", confusion[code][a]);
        std::printf("\n");
    }
}

void thresholdingShare()
{
    ColorRecognitionThresholdingModule module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> ctx(module.createContext());
    std::printf("thresholding, blue answer against the blue share of the area:");
    for (int share = 0; share <= 100; share += 5) {
        cv::Mat bgr(100, 100, CV_8UC3, cv::Scalar(0, 0, 0));
        // The area is 100 columns wide, so the number of blue columns is the percentage: 35
        // columns fill 3,500 of 10,000 pixels. At 0 the rectangle is empty and the patch stays
        // black.
        bgr(cv::Rect(0, 0, share, 100)).setTo(cv::Scalar(255, 0, 0));
        auto p = patch(bgr);
        IVideoAnalyserModuleComputeParams params;
        params.requestedColors.append(RecognizedColorBlue);
        ctx->compute(p.get(), params);
        // One colour was requested, so the first entry of the first list is its answer. The count
        // is tested before that entry is read, and an empty list prints no.
        std::printf(" %d%%:%s", share,
                    (*params.colorMatches.begin()).count() && *(*params.colorMatches.begin()).begin() ? "yes" : "no");
    }
    std::printf("\n");
}

} // namespace

int main()
{
    ZipfianEstimationMotionDetectionModule zipfian(nullptr);
    FrameDifferenceMotionDetectionModule difference(nullptr);
    // The modules are shared by all noise levels; what a detector learns from frames is kept apart
    // by the context made in each motionQuality call.
    for (double sigma : {0.0, 4.0, 8.0}) {
        motionQuality(zipfian, "zipfian-estimation", sigma);
        motionQuality(difference, "frame-difference", sigma);
    }
    crossings();
    colours(0.0);
    colours(6.0);
    thresholdingShare();
    return 0;
}
