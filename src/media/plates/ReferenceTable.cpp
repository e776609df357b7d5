#include "media/plates/ReferenceTable.h"

#include <array>

namespace ReferenceTable
{

namespace
{
// One character per run of seven samples.
constexpr char kRuns[] = "ABCDEFGHJKLMNPQRSTVWXYZ0123456789RVYWX69MNX0{{1{233444677"
                         "79BBBDDDGGLMMQQQQTTTTVVVVWWXXXYYYYYY";
static_assert(sizeof(kRuns) - 1 == kRunCount, "93 runs of seven samples");

struct Labels {
    std::array<int32_t, kSampleCount> values{};
    constexpr Labels()
    {
        for (int i = 0; i < kSampleCount; ++i)
            values[size_t(i)] = static_cast<unsigned char>(kRuns[i / kRunLength]);
    }
};
constexpr Labels kLabels;

// The rendered samples (StandInReferenceSamples until the generator's output is committed).
std::array<uint8_t, size_t(kSampleCount) * kSampleBytes> g_samples{};
} // namespace

const uint8_t *samples()
{
    return g_samples.data();
}

const int32_t *labels()
{
    return kLabels.values.data();
}

const char *runClasses()
{
    return kRuns;
}

} // namespace ReferenceTable
