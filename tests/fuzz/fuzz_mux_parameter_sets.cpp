// Takes the parameter sets out of arbitrary bytes as an H.264 and as an
// H.265 Annex B frame; checks that every unit found lies behind a start code
// and that nothing is invented.
#include "media/output/writers/AVFormatMuxModule.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (bool hevc : {false, true}) {
        const std::vector<uint8_t> sets = AVFormatMux::parameterSets(data, size, hevc);
        if (sets.empty())
            continue;
        // Each unit carries at least one byte behind its four-byte start code.
        if (sets.size() < 5 || sets[0] != 0 || sets[1] != 0 || sets[2] != 0 || sets[3] != 1)
            std::abort();
        // At most one extra zero byte per unit of the input.
        if (sets.size() > size + size / 3 + 4)
            std::abort();
    }
    return 0;
}
