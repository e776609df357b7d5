// Conversion of a 1080p YUV 4:2:0 picture to BGRA 960x540: the "swscale" video
// filter beside a plain sws_scale with the filter it chooses for that scale.
//
// BM_ScaleTable is the table that choice comes from: for each scale of a 1920x1080
// picture and each libswscale filter, the time of one picture (YUV 4:2:0 to BGRA,
// one thread, the median of the pictures' CPU times) and its PSNR and SSIM against
// Lanczos at the same size, on colour bars and on a zone plate. The summary after
// the runs gives, per scale, the cheapest filter whose PSNR is within 0.3 dB of
// bilinear's on both patterns, and the filter the program takes there.
#include "media/filters/ScaleFilterChoice.h"
#include "media/filters/SwScaleModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <time.h>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

namespace
{

constexpr int SourceWidth = 1920;
constexpr int SourceHeight = 1080;
// A filter is as good as bilinear when its PSNR is at most this much lower.
constexpr double PsnrMargin = 0.3;
// A filter takes over from bilinear only when it is this much cheaper: two bilinear runs side by side
// differ by a few percent on a loaded machine.
constexpr double CheaperRatio = 0.95;

std::unique_ptr<TkImage::PicturePixmapDefault> gradientPicture()
{
    auto picture = std::make_unique<TkImage::PicturePixmapDefault>(
        TkImage::PixmapFormat(TkImage::PixmapFormat::YUV420P), SourceWidth, SourceHeight);
    for (int plane = 0; plane < 3; ++plane) {
        const int lines = picture->planeLineCount(plane);
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < picture->stride(plane); ++x)
                picture->planes()[plane][size_t(y) * picture->stride(plane) + x] =
                    uint8_t((x + y * 3 + plane * 50) & 0xFF);
    }
    return picture;
}

const TkCore::Size ModuleSize(960, 540);

void BM_SwScaleFilter(benchmark::State &state)
{
    auto input = gradientPicture();
    SwScaleModule module;
    std::unique_ptr<IVideoFilterModuleContext> context(module.createContext());
    IVideoFilterParams request(3);
    request.format = TkImage::PixmapFormat::BGRA;
    request.size = ModuleSize;
    PicturePixmapSwScale output(request.format, ModuleSize.width, ModuleSize.height);
    for (auto _ : state)
        benchmark::DoNotOptimize(context->filter(input.get(), request, &output));
}
BENCHMARK(BM_SwScaleFilter);

void BM_DirectSwsScale(benchmark::State &state)
{
    auto input = gradientPicture();
    const ScaleFilterChoice choice = scaleFilterFor(TkCore::Size(SourceWidth, SourceHeight), ModuleSize);
    SwsContext *sws = sws_getContext(SourceWidth, SourceHeight, AV_PIX_FMT_YUV420P, ModuleSize.width, ModuleSize.height,
                                     AV_PIX_FMT_BGRA, choice.flags, nullptr, nullptr, nullptr);
    std::vector<uint8_t> output(size_t(ModuleSize.width) * ModuleSize.height * 4);
    uint8_t *planes[4] = {output.data()};
    int strides[4] = {ModuleSize.width * 4};
    for (auto _ : state)
        benchmark::DoNotOptimize(sws_scale(sws, input->planes(), input->strides(), 0, SourceHeight, planes, strides));
    sws_freeContext(sws);
    state.SetLabel(choice.name);
}
BENCHMARK(BM_DirectSwsScale);

// --- The scale table ---------------------------------------------------------------

struct TableScale {
    const char *name;
    double factor;
};
const TableScale TableScales[] = {{"1:8", 1.0 / 8}, {"1:5", 1.0 / 5}, {"1:4", 1.0 / 4}, {"1:3", 1.0 / 3},
                                  {"1:2", 1.0 / 2}, {"0.83", 0.83},   {"0.99", 0.99},   {"1.5", 1.5}};

struct TableFilter {
    const char *name;
    int flags;
};
const TableFilter TableFilters[] = {
    {"bilinear", SWS_BILINEAR}, {"area", SWS_AREA}, {"fast_bilinear", SWS_FAST_BILINEAR}, {"bicubic", SWS_BICUBIC}};
constexpr int BilinearIndex = 0;

const char *const TablePatterns[] = {"bars", "zoneplate"};
constexpr int PatternCount = 2;

// The width is rounded to an even count: libswscale makes an odd-width BGRA output with full
// horizontal chroma, which costs four to five times more whatever the filter (BM_OddOutputWidth).
TkCore::Size tableSize(double factor)
{
    return TkCore::Size(int(std::lround(SourceWidth * factor / 2)) * 2, int(std::lround(SourceHeight * factor)));
}

using Picture = TkImage::PicturePixmapDefault;
const TkImage::PixmapFormat Yuv420(TkImage::PixmapFormat::YUV420P);

// ffmpeg's HD colour bars, read from its raw output; null when ffmpeg did not make them.
std::unique_ptr<Picture> barsPicture()
{
    const std::string command = "ffmpeg -nostdin -v error -f lavfi -i smptehdbars=size=" + std::to_string(SourceWidth) +
                                "x" + std::to_string(SourceHeight) + " -frames:v 1 -pix_fmt yuv420p -f rawvideo -";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return nullptr;
    const size_t expected = size_t(SourceWidth) * SourceHeight * 3 / 2;
    std::vector<uint8_t> bytes(expected + 1);
    size_t got = 0;
    while (got < bytes.size()) {
        const size_t n = std::fread(bytes.data() + got, 1, bytes.size() - got, pipe);
        if (n == 0)
            break;
        got += n;
    }
    if (pclose(pipe) != 0 || got != expected)
        return nullptr;
    return std::make_unique<Picture>(Yuv420, SourceWidth, SourceHeight, bytes.data());
}

// A circular zone plate in luma whose frequency grows from the centre to the source's Nyquist
// limit at the corners, and one zone plate along each axis in the chroma planes.
std::unique_ptr<Picture> zonePlatePicture()
{
    auto picture = std::make_unique<Picture>(Yuv420, SourceWidth, SourceHeight);
    const double pi = std::acos(-1.0);
    const double cx = SourceWidth / 2.0;
    const double cy = SourceHeight / 2.0;
    const double corner = std::sqrt(cx * cx + cy * cy);
    // Local frequency r / n cycles a pixel: 0.5 at the corner.
    const double n = 2 * corner;
    for (int y = 0; y < SourceHeight; ++y) {
        uint8_t *line = picture->planes()[0] + size_t(y) * picture->stride(0);
        for (int x = 0; x < SourceWidth; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            line[x] = uint8_t(std::lround(126 + 109 * std::cos(pi * (dx * dx + dy * dy) / n)));
        }
    }
    const int cw = SourceWidth / 2;
    const int ch = SourceHeight / 2;
    for (int y = 0; y < ch; ++y) {
        uint8_t *u = picture->planes()[1] + size_t(y) * picture->stride(1);
        uint8_t *v = picture->planes()[2] + size_t(y) * picture->stride(2);
        for (int x = 0; x < cw; ++x) {
            const double dx = x - cw / 2.0;
            const double dy = y - ch / 2.0;
            u[x] = uint8_t(std::lround(128 + 96 * std::cos(pi * dx * dx / cw)));
            v[x] = uint8_t(std::lround(128 + 96 * std::cos(pi * dy * dy / ch)));
        }
    }
    return picture;
}

const Picture *tablePattern(int pattern)
{
    static const std::unique_ptr<Picture> bars = barsPicture();
    static const std::unique_ptr<Picture> zonePlate = zonePlatePicture();
    return pattern == 0 ? bars.get() : zonePlate.get();
}

// A BGRA picture with strides of whole 32-pixel groups, as the "swscale" filter hands out.
struct Bgra {
    explicit Bgra(const TkCore::Size &size)
        : width(size.width), height(size.height), stride((size.width + 31) / 32 * 32 * 4),
          bytes(static_cast<uint8_t *>(std::aligned_alloc(64, size_t(stride) * size.height)), &std::free)
    {
    }
    const uint8_t *line(int y) const { return bytes.get() + size_t(y) * stride; }

    int width;
    int height;
    int stride;
    std::unique_ptr<uint8_t, void (*)(void *)> bytes;
};

SwsContext *tableContext(const TkCore::Size &size, int flags)
{
    return sws_getContext(SourceWidth, SourceHeight, AV_PIX_FMT_YUV420P, size.width, size.height, AV_PIX_FMT_BGRA,
                          flags, nullptr, nullptr, nullptr);
}

void scaleOnce(SwsContext *sws, const Picture &source, Bgra &output)
{
    uint8_t *planes[4] = {output.bytes.get()};
    int strides[4] = {output.stride};
    sws_scale(sws, source.planes(), source.strides(), 0, SourceHeight, planes, strides);
}

// Thread CPU time of one call, in milliseconds.
template <typename Work> double threadMs(Work &&work)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The timed loop; the median of the pictures' thread CPU times goes into the counter "median_ms", which
// a burst of the machine's other load moves less than the mean does.
void timeScaling(benchmark::State &state, SwsContext *sws, const Picture &source, Bgra &output)
{
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(threadMs([&] { scaleOnce(sws, source, output); }));
    state.counters["median_ms"] = median(times);
}

std::unique_ptr<Bgra> scaled(const Picture &source, const TkCore::Size &size, int flags)
{
    SwsContext *sws = tableContext(size, flags);
    if (!sws)
        return nullptr;
    auto output = std::make_unique<Bgra>(size);
    if (output->bytes)
        scaleOnce(sws, source, *output);
    sws_freeContext(sws);
    return output->bytes ? std::move(output) : nullptr;
}

bool sameBytes(const Bgra &a, const Bgra &b)
{
    for (int y = 0; y < a.height; ++y)
        if (std::memcmp(a.line(y), b.line(y), size_t(a.width) * 4) != 0)
            return false;
    return true;
}

// PSNR over the colour channels (not alpha).
double psnr(const Bgra &a, const Bgra &b)
{
    double squares = 0;
    for (int y = 0; y < a.height; ++y) {
        const uint8_t *p = a.line(y);
        const uint8_t *q = b.line(y);
        for (int x = 0; x < a.width * 4; ++x) {
            if (x % 4 == 3)
                continue;
            const double d = double(p[x]) - double(q[x]);
            squares += d * d;
        }
    }
    const double mse = squares / (double(a.width) * a.height * 3);
    return mse == 0 ? 100 : 10 * std::log10(255.0 * 255.0 / mse);
}

// SSIM of each colour channel over 8x8 windows every 4 pixels, averaged.
double ssim(const Bgra &a, const Bgra &b)
{
    const double c1 = (0.01 * 255) * (0.01 * 255);
    const double c2 = (0.03 * 255) * (0.03 * 255);
    double total = 0;
    long windows = 0;
    for (int channel = 0; channel < 3; ++channel) {
        for (int wy = 0; wy + 8 <= a.height; wy += 4) {
            for (int wx = 0; wx + 8 <= a.width; wx += 4) {
                double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
                for (int y = wy; y < wy + 8; ++y) {
                    const uint8_t *p = a.line(y);
                    const uint8_t *q = b.line(y);
                    for (int x = wx; x < wx + 8; ++x) {
                        const double va = p[x * 4 + channel];
                        const double vb = q[x * 4 + channel];
                        sa += va;
                        sb += vb;
                        saa += va * va;
                        sbb += vb * vb;
                        sab += va * vb;
                    }
                }
                const double ma = sa / 64, mb = sb / 64;
                const double va = saa / 64 - ma * ma, vb = sbb / 64 - mb * mb, cov = sab / 64 - ma * mb;
                total += (2 * ma * mb + c1) * (2 * cov + c2) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
                ++windows;
            }
        }
    }
    return windows ? total / double(windows) : 0;
}

// The Lanczos reference of one cell of the table, made once and checked to come out the same twice.
const Bgra *lanczosReference(int pattern, int scale)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Bgra>> references;
    const auto key = std::make_pair(pattern, scale);
    auto found = references.find(key);
    if (found == references.end()) {
        const Picture *source = tablePattern(pattern);
        const TkCore::Size size = tableSize(TableScales[scale].factor);
        std::unique_ptr<Bgra> first = source ? scaled(*source, size, SWS_LANCZOS) : nullptr;
        std::unique_ptr<Bgra> second = source ? scaled(*source, size, SWS_LANCZOS) : nullptr;
        if (first && second && !sameBytes(*first, *second))
            first.reset();
        found = references.emplace(key, std::move(first)).first;
    }
    return found->second.get();
}

struct Quality {
    double psnr;
    double ssim;
};

Quality qualityOf(int pattern, int scale, int filter, const Bgra &reference)
{
    std::unique_ptr<Bgra> output =
        scaled(*tablePattern(pattern), tableSize(TableScales[scale].factor), TableFilters[filter].flags);
    if (!output)
        return {-1, -1};
    return {psnr(*output, reference), ssim(*output, reference)};
}

void BM_ScaleTable(benchmark::State &state, int pattern, int scale, int filter)
{
    const Picture *source = tablePattern(pattern);
    if (!source) {
        state.SkipWithError("the colour bars were not made by ffmpeg");
        return;
    }
    const Bgra *reference = lanczosReference(pattern, scale);
    if (!reference) {
        state.SkipWithError("no repeatable Lanczos reference");
        return;
    }
    const Quality bilinear = qualityOf(pattern, scale, BilinearIndex, *reference);
    const Quality quality = qualityOf(pattern, scale, filter, *reference);
    if (bilinear.psnr < 0 || quality.psnr < 0) {
        state.SkipWithError("sws_getContext refused the scaling");
        return;
    }
    const TkCore::Size size = tableSize(TableScales[scale].factor);
    SwsContext *sws = tableContext(size, TableFilters[filter].flags);
    SwsContext *baseline = tableContext(size, SWS_BILINEAR);
    Bgra output(size);
    Bgra baselineOutput(size);
    // Each picture is paired with one made by bilinear right before or after it (in turn), out of the
    // timing: the pair's ratio holds even while the machine's load changes from one benchmark to the next.
    std::vector<double> times;
    std::vector<double> ratios;
    for (auto _ : state) {
        const bool baselineFirst = times.size() % 2 == 1;
        double baselineMs = 0;
        if (baselineFirst) {
            state.PauseTiming();
            baselineMs = threadMs([&] { scaleOnce(baseline, *source, baselineOutput); });
            state.ResumeTiming();
        }
        const double ms = threadMs([&] { scaleOnce(sws, *source, output); });
        if (!baselineFirst) {
            state.PauseTiming();
            baselineMs = threadMs([&] { scaleOnce(baseline, *source, baselineOutput); });
            state.ResumeTiming();
        }
        times.push_back(ms);
        ratios.push_back(baselineMs > 0 ? ms / baselineMs : 1);
    }
    sws_freeContext(baseline);
    sws_freeContext(sws);
    state.counters["median_ms"] = median(times);
    state.counters["vs_bilinear"] = median(ratios);
    state.counters["psnr_db"] = quality.psnr;
    state.counters["ssim"] = quality.ssim;
    state.counters["psnr_minus_bilinear_db"] = quality.psnr - bilinear.psnr;
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}

std::string tableName(int pattern, int scale, int filter)
{
    return std::string("BM_ScaleTable/") + TablePatterns[pattern] + "/" + TableScales[scale].name + "/" +
           TableFilters[filter].name;
}

// Same size: libswscale converts without resampling, whatever the filter.
void BM_SameSizeConversion(benchmark::State &state, int flags)
{
    const Picture *source = tablePattern(0);
    if (!source) {
        state.SkipWithError("the colour bars were not made by ffmpeg");
        return;
    }
    const TkCore::Size size(SourceWidth, SourceHeight);
    std::unique_ptr<Bgra> reference = scaled(*source, size, SWS_LANCZOS);
    std::unique_ptr<Bgra> converted = scaled(*source, size, flags);
    if (!reference || !converted) {
        state.SkipWithError("sws_getContext refused the conversion");
        return;
    }
    SwsContext *sws = tableContext(size, flags);
    Bgra output(size);
    timeScaling(state, sws, *source, output);
    sws_freeContext(sws);
    state.counters["same_as_lanczos"] = sameBytes(*converted, *reference) ? 1 : 0;
}

// The 0.99 scale at its even and at its odd width, bilinear.
void BM_OddOutputWidth(benchmark::State &state)
{
    const Picture *source = tablePattern(0);
    if (!source) {
        state.SkipWithError("the colour bars were not made by ffmpeg");
        return;
    }
    const TkCore::Size size(int(state.range(0)), 1069);
    SwsContext *sws = tableContext(size, SWS_BILINEAR);
    if (!sws) {
        state.SkipWithError("sws_getContext refused the scaling");
        return;
    }
    Bgra output(size);
    timeScaling(state, sws, *source, output);
    sws_freeContext(sws);
}
BENCHMARK(BM_OddOutputWidth)->Arg(1900)->Arg(1901)->Unit(benchmark::kMillisecond);

struct Figures {
    double ms = -1;
    double vsBilinear = 1;
    double psnr = 0;
    double ssim = 0;
};

// The console output, with each table run's figures kept for the summary.
class TableReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // With repetitions the median stands for the run; without, the one run does.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
                continue;
            const std::string name = median ? run.run_name.str() : run.benchmark_name();
            if (!median && medians.count(name))
                continue;
            if (median)
                medians.insert(name);
            Figures &f = figures[name];
            const auto ms = run.counters.find("median_ms");
            if (ms != run.counters.end())
                f.ms = ms->second;
            const auto ratio = run.counters.find("vs_bilinear");
            if (ratio != run.counters.end())
                f.vsBilinear = ratio->second;
            const auto psnr = run.counters.find("psnr_db");
            const auto ssimValue = run.counters.find("ssim");
            if (psnr != run.counters.end())
                f.psnr = psnr->second;
            if (ssimValue != run.counters.end())
                f.ssim = ssimValue->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Figures> figures;
    std::set<std::string> medians;
};

void printSummary(const TableReporter &reporter)
{
    const auto find = [&reporter](int pattern, int scale, int filter) -> const Figures * {
        const auto it = reporter.figures.find(tableName(pattern, scale, filter));
        return it == reporter.figures.end() ? nullptr : &it->second;
    };
    bool any = false;
    for (int scale = 0; scale < int(std::size(TableScales)); ++scale) {
        const TkCore::Size size = tableSize(TableScales[scale].factor);
        bool complete = true;
        for (int pattern = 0; pattern < PatternCount; ++pattern)
            for (int filter = 0; filter < int(std::size(TableFilters)); ++filter)
                complete = complete && find(pattern, scale, filter);
        if (!complete)
            continue;
        if (!any)
            std::printf("\nScale table: 1920x1080 YUV420P to BGRA; ms: median CPU time of a picture; x bil: median "
                        "ratio to a bilinear picture made beside it; PSNR and SSIM against Lanczos; ok: PSNR within "
                        "%.1f dB of bilinear's on both patterns; cheaper: x bil below %.2f on both\n",
                        PsnrMargin, CheaperRatio);
        any = true;
        std::printf("\nscale %s (%dx%d)\n%-14s %8s %6s %7s %7s | %8s %6s %7s %7s | %3s\n", TableScales[scale].name,
                    size.width, size.height, "filter", "bars ms", "x bil", "PSNR", "SSIM", "zone ms", "x bil", "PSNR",
                    "SSIM", "ok");
        int chosen = BilinearIndex;
        for (int filter = 0; filter < int(std::size(TableFilters)); ++filter) {
            const Figures &bars = *find(0, scale, filter);
            const Figures &zone = *find(1, scale, filter);
            const bool ok = bars.psnr >= find(0, scale, BilinearIndex)->psnr - PsnrMargin &&
                            zone.psnr >= find(1, scale, BilinearIndex)->psnr - PsnrMargin;
            const Figures &best0 = *find(0, scale, chosen);
            const Figures &best1 = *find(1, scale, chosen);
            if (ok && bars.vsBilinear < CheaperRatio && zone.vsBilinear < CheaperRatio &&
                bars.vsBilinear + zone.vsBilinear < best0.vsBilinear + best1.vsBilinear)
                chosen = filter;
            std::printf("%-14s %8.3f %6.2f %7.2f %7.4f | %8.3f %6.2f %7.2f %7.4f | %3s\n", TableFilters[filter].name,
                        bars.ms, bars.vsBilinear, bars.psnr, bars.ssim, zone.ms, zone.vsBilinear, zone.psnr, zone.ssim,
                        ok ? "yes" : "no");
        }
        const char *program = scaleFilterFor(TkCore::Size(SourceWidth, SourceHeight), size).name;
        std::printf("cheapest ok: %s; the program takes: %s%s\n", TableFilters[chosen].name, program,
                    std::strcmp(program, TableFilters[chosen].name) == 0 ? "" : " (differs)");
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    for (int pattern = 0; pattern < PatternCount; ++pattern)
        for (int scale = 0; scale < int(std::size(TableScales)); ++scale)
            for (int filter = 0; filter < int(std::size(TableFilters)); ++filter)
                benchmark::RegisterBenchmark(tableName(pattern, scale, filter).c_str(), BM_ScaleTable, pattern, scale,
                                             filter)
                    ->Unit(benchmark::kMillisecond);
    for (const TableFilter &filter : {TableFilter{"bilinear", SWS_BILINEAR}, TableFilter{"neighbor", SWS_POINT}})
        benchmark::RegisterBenchmark((std::string("BM_SameSizeConversion/") + filter.name).c_str(),
                                     BM_SameSizeConversion, filter.flags)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
