// The plate reader on whole pictures: compute on a 1280 x 720 scene with one
// plate beside the bare OpenCV first stage of the area analysis (contrast,
// blur, adaptive threshold, contours), and a still scene behind the motion
// filter. Before the benchmarks, the accuracy harness reads the whole table
// of ffmpeg scenes and prints its figures beside tesseract's on the
// ground-truth plate crops.

#include "BenchMain.h"

#include "media/plates/ANPR2Module.h"
#include "media/types/PicturePixmap.h"
#include "support/media/PlateScenes.h"
#include "toolkit/core/Properties.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Scores and times the plate reader on generated grey scenes. A scene comes as a string of width
// times height bytes; its size is checked, greyPicture copies it into the module's picture type,
// and compute fills a params object with the plates found. The harness compares those texts with
// the expected numbers by edit distance and does the same for tesseract's output. The benchmarks
// share one scene that is drawn once, and each makes its module, context and picture before the
// timed loop.
std::unique_ptr<TkImage::PicturePixmapGrey> greyPicture(const std::string &bytes, int width, int height)
{
    auto picture = std::make_unique<TkImage::PicturePixmapGrey>(width, height);
    // Copied row by row because the picture's stride may be wider than the tightly packed source
    // rows.
    for (int y = 0; y < height; ++y)
        std::memcpy(picture->data() + size_t(y) * size_t(picture->stride(0)), bytes.data() + size_t(y) * size_t(width),
                    size_t(width));
    return picture;
}

// Keeps ASCII capitals and digits and drops the rest, line ends included: "AB-123-CD" followed by
// a newline becomes "AB123CD".
std::string alphanumeric(const std::string &text)
{
    std::string out;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += c;
    return out;
}

size_t editDistance(const std::string &a, const std::string &b)
{
    // Levenshtein distance with a single row: after round i, row[j] is the distance between the
    // first i characters of a and the first j of b. For "AB1" against "A81" the row goes 0 1 2 3,
    // then 1 0 1 2, then 2 1 1 2, then 3 2 2 1, so the result is 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, since the next column needs the old value as its
            // diagonal.
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Characters of expected that a reading got right: its length less the edits.
size_t charactersRight(const std::string &expected, const std::string &read)
{
    const size_t edits = editDistance(expected, read);
    // The sizes are unsigned, so the test keeps the difference from wrapping. "AB128CD" for
    // "AB123CD" is one edit and gives 6; an empty reading is seven edits and gives 0. Surplus
    // characters cost an edit each as well.
    return edits >= expected.size() ? 0 : expected.size() - edits;
}

// tesseract on the drawn plate's crop (with the room its shear or rotation needs).
std::string tesseractReading(const std::string &grey, const TvTest::PlateScene &scene, const TvTest::PlateSpec &plate)
{
    // Wraps the string's bytes without copying them, so grey has to outlive this Mat. The cast
    // only satisfies the constructor; nothing here writes to the pixels.
    const cv::Mat frame(scene.height, scene.width, CV_8UC1, const_cast<char *>(grey.data()));
    const TvTest::PlateBox box = TvTest::drawnPlateBox(plate);
    // A box of 240 x 60 in a rotated scene without shear gets 8 + 15 = 23 pixels at each side and
    // 8 + 24 = 32 above and below.
    const int marginX = 8 + (scene.shear != 0.0 ? box.height : 0) + (scene.rotate != 0.0 ? box.height / 4 : 0);
    const int marginY = 8 + (scene.rotate != 0.0 ? box.width / 10 : 0);
    // Intersected with the frame, because a margin may reach past the edge and OpenCV rejects a
    // region outside the picture.
    const cv::Rect crop =
        cv::Rect(box.x - marginX, box.y - marginY, box.width + 2 * marginX, box.height + 2 * marginY) &
        cv::Rect(0, 0, scene.width, scene.height);
    char path[] = "/tmp/tv-plate-crop-XXXXXX.pgm";
    // The 4 is the length of ".pgm", which stays as it is while the six X are replaced in path. On
    // failure the empty text counts as a miss.
    const int fd = mkstemps(path, 4);
    if (fd < 0)
        return {};
    const cv::Mat cut = frame(crop);
    std::string pgm = "P5\n" + std::to_string(cut.cols) + " " + std::to_string(cut.rows) + "\n255\n";
    // The crop is a view into the frame and keeps its stride, so the rows are not contiguous and
    // are appended one at a time.
    for (int y = 0; y < cut.rows; ++y)
        pgm.append(reinterpret_cast<const char *>(cut.ptr(y)), size_t(cut.cols));
    (void)!write(fd, pgm.data(), pgm.size());
    close(fd);
    std::string out;
    // Mode 6 takes the crop as one uniform block of text. The whitelist leaves out I, O and U. The
    // exit status is not looked at: a failed run that prints nothing scores as an empty reading.
    TvTest::runCommand(std::string("tesseract '") + path +
                           "' stdout --psm 6 -c tessedit_char_whitelist=ABCDEFGHJKLMNPQRSTVWXYZ0123456789 2>/dev/null",
                       &out);
    std::remove(path);
    return alphanumeric(out);
}

void accuracyHarness()
{
    const std::string face = TvTest::heldOutPlateFace();
    if (face.empty()) {
        std::printf("plate accuracy: fonts-urw-base35 missing, harness skipped\n");
        return;
    }
    const bool haveTesseract = TvTest::runCommand("tesseract --version > /dev/null 2>&1") == 0;
    ANPR2Module module(nullptr);
    int plates = 0, exact = 0, baselineExact = 0;
    size_t characters = 0, right = 0, baselineRight = 0;
    std::printf("%-32s %-22s %-22s\n", "scene", "read", "tesseract");
    for (const TvTest::PlateScene &scene : TvTest::allPlateScenes()) {
        const std::string grey = TvTest::makePlateScene(scene, face);
        if (grey.size() != size_t(scene.width) * size_t(scene.height)) {
            std::printf("%-32s scene not made\n", scene.name.c_str());
            continue;
        }
        // A new context for each scene, so that what one holds is not carried into the next, while
        // the module itself is shared.
        std::unique_ptr<IVideoAnalyserModuleContext> context(module.createContext());
        auto picture = greyPicture(grey, scene.width, scene.height);
        IVideoAnalyserModuleComputeParams params;
        module.compute(context.get(), picture.get(), params);
        std::vector<std::string> read;
        // A null text becomes an empty string, since building a std::string from a null pointer is
        // undefined.
        for (const TkCore::LicensePlate &p : params.plates)
            read.push_back(p.plateNumber().c_str() ? p.plateNumber().c_str() : "");
        const std::vector<std::string> expected = TvTest::expectedPlateNumbers(scene);
        // The index also picks scene.plates[i] below, so the expected numbers have to be in the
        // order of the scene's plates.
        for (size_t i = 0; i < expected.size(); ++i) {
            ++plates;
            characters += expected[i].size();
            size_t best = 0;
            std::string bestText;
            for (const std::string &r : read) {
                const size_t ok = charactersRight(expected[i], r);
                // The reading with the most right characters wins, and the earlier one stays on a
                // tie. If none has a character right, bestText stays empty and a blank is printed.
                // A reading is not used up, so it may be matched against several plates of a
                // scene.
                if (ok > best || (r == expected[i])) {
                    best = ok;
                    bestText = r;
                }
            }
            exact += bestText == expected[i] ? 1 : 0;
            right += best;
            std::string baseline = haveTesseract ? tesseractReading(grey, scene, scene.plates[i]) : "(none)";
            baselineExact += baseline == expected[i] ? 1 : 0;
            baselineRight += charactersRight(expected[i], baseline);
            std::printf("%-32s %-22s %-22s\n",
                        (scene.name + (expected.size() > 1 ? " #" + std::to_string(i + 1) : "")).c_str(),
                        bestText.c_str(), baseline.c_str());
        }
    }
    // These scenes hold no plate, so whatever is reported counts as false. Surplus readings in the
    // scenes above do not enter this figure.
    int freeFrames = 0, falsePlates = 0;
    for (const TvTest::PlateScene &scene : TvTest::plateFreeScenes()) {
        const std::string grey = TvTest::makePlateScene(scene, face);
        if (grey.size() != size_t(scene.width) * size_t(scene.height))
            continue;
        std::unique_ptr<IVideoAnalyserModuleContext> context(module.createContext());
        auto picture = greyPicture(grey, scene.width, scene.height);
        IVideoAnalyserModuleComputeParams params;
        module.compute(context.get(), picture.get(), params);
        ++freeFrames;
        falsePlates += int(params.plates.size());
    }
    std::printf("plate accuracy: %d of %d plates read exactly (%.0f%%, goal 90%%), %zu of %zu characters right; "
                "%.2f false plates per plate-free frame (%d frames)\n",
                exact, plates, plates ? 100.0 * exact / plates : 0.0, right, characters,
                freeFrames ? double(falsePlates) / freeFrames : 0.0, freeFrames);
    if (haveTesseract)
        std::printf(
            "tesseract baseline on the ground-truth crops: %d of %d plates exactly, %zu of %zu characters right\n",
            baselineExact, plates, baselineRight, characters);
    else
        std::printf("tesseract baseline: tesseract-ocr missing (scripts/install-deps.sh)\n");
    // Pushes the figures out before anything that is written to the output by other means.
    std::fflush(stdout);
}

// One plate on a grey 1280 x 720 background, made once.
const std::string &benchScene()
{
    // A scene that could not be made is kept as well, so the benchmarks check the size before they
    // use it.
    static const std::string bytes = [] {
        TvTest::PlateScene scene = TvTest::oneRowPlateScene("bench", "AB-123-CD", 60, "AB123CD");
        scene.width = 1280;
        scene.height = 720;
        scene.plates[0].x = 500;
        scene.plates[0].y = 400;
        return TvTest::makePlateScene(scene, TvTest::heldOutPlateFace());
    }();
    return bytes;
}

void BM_ComputeOnePlate1280x720(benchmark::State &state)
{
    const std::string &bytes = benchScene();
    if (bytes.size() != 1280u * 720u) {
        state.SkipWithError("scene not made");
        return;
    }
    ANPR2Module module(nullptr);
    std::unique_ptr<IVideoAnalyserModuleContext> context(module.createContext());
    auto picture = greyPicture(bytes, 1280, 720);
    int64_t read = 0;
    for (auto _ : state) {
        // Made anew in each iteration, so that the count below covers this frame's plates only.
        IVideoAnalyserModuleComputeParams params;
        module.compute(context.get(), picture.get(), params);
        read += int64_t(params.plates.size());
    }
    // An average of plates reported: 1 means one per frame, and says nothing about whether its
    // text is right.
    state.counters["plates_per_frame"] = double(read) / double(state.iterations());
}
BENCHMARK(BM_ComputeOnePlate1280x720)->Unit(benchmark::kMillisecond);

void BM_BaselineOpenCVFirstStage1280x720(benchmark::State &state)
{
    const std::string &bytes = benchScene();
    if (bytes.size() != 1280u * 720u) {
        state.SkipWithError("scene not made");
        return;
    }
    const cv::Mat grey(720, 1280, CV_8UC1, const_cast<char *>(bytes.data()));
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
    for (auto _ : state) {
        cv::Mat top, black, contrast, blurred, binary;
        cv::morphologyEx(grey, top, cv::MORPH_TOPHAT, kernel);
        cv::morphologyEx(grey, black, cv::MORPH_BLACKHAT, kernel);
        // Adds small bright details and then takes away small dark ones, which widens the
        // contrast. Both steps saturate at 0 and 255: 250 plus 20 stays at 255.
        cv::add(grey, top, contrast);
        cv::subtract(contrast, black, contrast);
        cv::GaussianBlur(contrast, blurred, cv::Size(5, 5), 0);
        // Inverted, so dark strokes become the white shapes that findContours follows. A pixel
        // turns white when it is at most the weighted mean of its 19 x 19 surroundings less 9:
        // with a mean of 120 the limit is 111, so 100 turns white and 115 black.
        cv::adaptiveThreshold(blurred, binary, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV, 19, 9);
        std::vector<std::vector<cv::Point>> contours;
        cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        benchmark::DoNotOptimize(contours.data());
    }
}
BENCHMARK(BM_BaselineOpenCVFirstStage1280x720)->Unit(benchmark::kMillisecond);

void BM_StillSceneWithMotionFilter1280x720(benchmark::State &state)
{
    const std::string &bytes = benchScene();
    if (bytes.size() != 1280u * 720u) {
        state.SkipWithError("scene not made");
        return;
    }
    ANPR2Module module(nullptr);
    TkCore::Properties properties;
    // The property is set before the context is created and before the first compute, so the
    // untimed picture already goes through the filter.
    properties.setString(ANPR2::kMotionFilterProperty, "true");
    module.setProperties(properties);
    std::unique_ptr<IVideoAnalyserModuleContext> context(module.createContext());
    auto picture = greyPicture(bytes, 1280, 720);
    IVideoAnalyserModuleComputeParams first;
    module.compute(context.get(), picture.get(), first); // trains, and reads the first picture as motion
    // The same picture is passed each time, so no pixel changes between iterations.
    for (auto _ : state) {
        IVideoAnalyserModuleComputeParams params;
        benchmark::DoNotOptimize(module.compute(context.get(), picture.get(), params));
    }
}
BENCHMARK(BM_StillSceneWithMotionFilter1280x720)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // TV_PLATE_HARNESS=0 runs the benchmarks alone.
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv, [] {
        // An unset variable reads as empty, which differs from "0", so the harness runs by
        // default; only the exact text "0" turns it off.
        if (qgetenv("TV_PLATE_HARNESS") != "0")
            accuracyHarness();
    });
}
