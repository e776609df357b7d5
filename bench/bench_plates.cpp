// Plate reader helpers beside the bare OpenCV work they wrap: picture
// conversion, binarisation, and candidate grouping against the contour search.
#include "media/plates/CharLines.h"
#include "media/plates/OpenCVImageUtils.h"

#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::string commandOutput(const std::string &command)
{
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// A street-like grey frame with two plates, made once by ffmpeg.
const cv::Mat &plateScene()
{
    static cv::Mat scene = [] {
        const std::string face = commandOutput("fc-match -f '%{file}' 'DejaVu Sans:style=Bold'");
        const std::string bytes = commandOutput(
            "ffmpeg -v quiet -nostdin -f lavfi -i 'cellauto=s=1280x720:rule=110,format=gray' -frames:v 1 -vf "
            "\"drawbox=x=300:y=400:w=520:h=120:color=white:t=fill,drawbox=x=300:y=400:w=520:h=120:color=black:t=4,"
            "drawtext=fontfile='" +
            face +
            "':text='AB-123-CD':fontsize=80:fontcolor=black:x=330:y=420,"
            "drawbox=x=900:y=100:w=300:h=70:color=white:t=fill,"
            "drawtext=fontfile='" +
            face + "':text='7XK 4471':fontsize=48:fontcolor=black:x=915:y=110\" -pix_fmt gray -f rawvideo -");
        cv::Mat m(kHeight, kWidth, CV_8UC1, cv::Scalar(128));
        if (bytes.size() == size_t(kWidth * kHeight))
            memcpy(m.data, bytes.data(), bytes.size());
        return m;
    }();
    return scene;
}

cv::Mat gradientFrame()
{
    cv::Mat m(kHeight, kWidth, CV_8UC1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            m.at<uchar>(y, x) = uchar((x + 3 * y) & 0xFF);
    return m;
}

void BM_ToPicture(benchmark::State &state)
{
    const cv::Mat m = gradientFrame();
    for (auto _ : state) {
        std::unique_ptr<TkImage::PicturePixmapGrey> p(OpenCVImageUtils::toPicture(m));
        benchmark::DoNotOptimize(p->data());
    }
}
BENCHMARK(BM_ToPicture);

void BM_ToPictureBaselineCopyTo(benchmark::State &state)
{
    const cv::Mat m = gradientFrame();
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> buffer(new uint8_t[size_t(kWidth) * kHeight]);
        cv::Mat header(kHeight, kWidth, CV_8UC1, buffer.get(), size_t(kWidth));
        m.copyTo(header);
        benchmark::DoNotOptimize(buffer.get());
    }
}
BENCHMARK(BM_ToPictureBaselineCopyTo);

void BM_BinarizeForContours(benchmark::State &state)
{
    const cv::Mat &grey = plateScene();
    cv::Mat out;
    for (auto _ : state) {
        TvPlates::binarizeForContours(grey, out, true, false);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_BinarizeForContours);

void BM_BinarizeBaselineBareOpenCV(benchmark::State &state)
{
    const cv::Mat &grey = plateScene();
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
    cv::Mat topHat, blackHat, sum, enhanced, blurred, out;
    for (auto _ : state) {
        cv::morphologyEx(grey, topHat, cv::MORPH_TOPHAT, kernel);
        cv::morphologyEx(grey, blackHat, cv::MORPH_BLACKHAT, kernel);
        cv::add(grey, topHat, sum);
        cv::subtract(sum, blackHat, enhanced);
        cv::GaussianBlur(enhanced, blurred, cv::Size(5, 5), 0);
        cv::adaptiveThreshold(blurred, out, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV, 19, 9);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_BinarizeBaselineBareOpenCV);

std::vector<TvPlates::Contour> sceneContours()
{
    cv::Mat binary;
    TvPlates::binarizeForContours(plateScene(), binary, true, false);
    std::vector<TvPlates::Contour> contours;
    cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    return contours;
}

void BM_ContourSearchBaseline(benchmark::State &state)
{
    cv::Mat binary;
    TvPlates::binarizeForContours(plateScene(), binary, true, false);
    for (auto _ : state) {
        std::vector<TvPlates::Contour> contours;
        cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        benchmark::DoNotOptimize(contours.data());
    }
}
BENCHMARK(BM_ContourSearchBaseline);

void BM_FindPossibleChars(benchmark::State &state)
{
    const std::vector<TvPlates::Contour> contours = sceneContours();
    for (auto _ : state) {
        TkCore::Vector<TvPlates::PossibleChar> chars;
        TvPlates::findPossibleChars(contours, chars);
        benchmark::DoNotOptimize(chars.data());
    }
    state.counters["contours"] = double(contours.size());
}
BENCHMARK(BM_FindPossibleChars);

void BM_FindCharVectors(benchmark::State &state)
{
    TkCore::Vector<TvPlates::PossibleChar> chars;
    TvPlates::findPossibleChars(sceneContours(), chars);
    for (auto _ : state) {
        TvPlates::PossibleCharVectorList lines;
        TvPlates::findCharVectors(chars, lines, 2);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["candidates"] = double(chars.size());
}
BENCHMARK(BM_FindCharVectors);

void BM_ResolveOverlappingVectors(benchmark::State &state)
{
    TkCore::Vector<TvPlates::PossibleChar> chars;
    TvPlates::findPossibleChars(sceneContours(), chars);
    TvPlates::PossibleCharVectorList lines;
    TvPlates::findCharVectors(chars, lines, 2);
    std::sort(lines.begin(), lines.end(), TvPlates::PossibleCharVector::hasMoreCharacters);
    for (auto _ : state) {
        TvPlates::PossibleCharVectorList resolved = TvPlates::resolveOverlappingVectors(lines);
        benchmark::DoNotOptimize(resolved.data());
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_ResolveOverlappingVectors);

} // namespace

BENCHMARK_MAIN();
