/*
 * Embeds the sample file in the read-only data through the assembler and builds the matching
 * labels at compile time, so the accessors only hand out pointers to static storage that callers
 * must not free.
 */
#include "media/plates/ReferenceTable.h"

#include <array>
#include <cstddef>

// The generator's output, embedded byte for byte.
__asm__(".pushsection .rodata\n"
        ".balign 16\n"
        ".hidden tv_reference_samples\n"
        ".globl tv_reference_samples\n"
        "tv_reference_samples:\n"
        ".incbin \"" TV_REFERENCE_SAMPLES_FILE "\"\n"
        ".popsection\n");
// C linkage keeps the name unmangled, so that it matches the assembler label.
extern "C" const uint8_t tv_reference_samples[];

namespace ReferenceTable
{

namespace
{
// One character per run of seven samples.
constexpr char kRuns[] = "ABCDEFGHJKLMNPQRSTVWXYZ0123456789RVYWX69MNX0{{1{233444677"
                         "79BBBDDDGGLMMQQQQTTTTVVVVWWXXXYYYYYY";
static_assert(sizeof(kRuns) - 1 == kRunCount, "93 runs of seven samples");

// Integer division spreads each run's character over seven labels: samples 7 to 13 all get 'B'.
struct Labels {
    std::array<int32_t, kSampleCount> values{};
    constexpr Labels()
    {
        for (int i = 0; i < kSampleCount; ++i)
            values[std::size_t(i)] = static_cast<unsigned char>(kRuns[i / kRunLength]);
    }
};
constexpr Labels kLabels;

} // namespace

const uint8_t *samples()
{
    return tv_reference_samples;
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
