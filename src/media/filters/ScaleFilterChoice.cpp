#include "media/filters/ScaleFilterChoice.h"

#include <algorithm>

extern "C" {
#include <libavutil/cpu.h>
#include <libswscale/swscale.h>
}

namespace
{
struct ScaleFilterRange {
    double from;
    ScaleFilterChoice choice;
};

// From bench_videofilter's BM_ScaleTable.
constexpr ScaleFilterChoice Bilinear = {SWS_BILINEAR, "bilinear"};
constexpr ScaleFilterRange ScaleFilterRanges[] = {
    {1.0 / 8, Bilinear}, {1.0 / 5, Bilinear}, {1.0 / 4, Bilinear}, {1.0 / 3, Bilinear},
    {1.0 / 2, Bilinear}, {0.83, Bilinear},    {0.99, Bilinear},    {1.5, Bilinear},
};
} // namespace

double scaleFactorOf(const TkCore::Size &source, const TkCore::Size &target)
{
    if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0)
        return 0;
    return std::max(double(target.width) / source.width, double(target.height) / source.height);
}

ScaleFilterChoice scaleFilterFor(const TkCore::Size &source, const TkCore::Size &target)
{
    if (source == target)
        return {SWS_POINT, "neighbor"};
    // Each measured scale holds up to the next one; below the first, the first.
    const double factor = scaleFactorOf(source, target);
    ScaleFilterChoice choice = ScaleFilterRanges[0].choice;
    for (const ScaleFilterRange &range : ScaleFilterRanges) {
        if (factor >= range.from)
            choice = range.choice;
    }
    return choice;
}

void preferScalersWithoutGathers()
{
    // libswscale picks its AVX2 horizontal filters unless the CPU is flagged as slow to gather;
    // FFmpeg flags only old Intel ones, while microcoded gathers (AMD) and the gather data
    // sampling mitigation (Intel) make them slower than the SSSE3 filters elsewhere too. The
    // flag is only read when a scaler is made; every other flag is kept as detected.
    const int flags = av_get_cpu_flags();
    if (!(flags & AV_CPU_FLAG_SLOW_GATHER))
        av_force_cpu_flags(flags | AV_CPU_FLAG_SLOW_GATHER);
}
