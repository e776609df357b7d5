// One byte string as the first key picture of an H.265 and of an H.264 stream: the size, rate and
// slice layout the decoder threads are planned from, the parameter sets kept for a decoder opened again
// and whether a decoder starts on it.
#include "fuzz_support.h"
#include "media/modules/codecs/DecoderThreads.h"
#include "toolkit/core/Log.h"

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    av_log_set_level(AV_LOG_QUIET);
    if (size > 1024 * 1024)
        return 0;
    for (int id : {int(AV_CODEC_ID_HEVC), int(AV_CODEC_ID_H264)}) {
        const DecoderThreads::StreamShape shape = DecoderThreads::probe(id, data, size);
        DecoderThreads::choose(id, shape, 0, DecoderThreads::threadBudget());
        DecoderThreads::startsAfresh(id, data, size, size % 2 == 0);
        DecoderThreads::ParameterSets sets(id);
        sets.update(data, size);
        const std::vector<uint8_t> kept = sets.annexB();
        if (kept.size() > DecoderThreads::ParameterSets::MaxUnits * (DecoderThreads::ParameterSets::MaxUnitBytes + 4))
            __builtin_trap();
    }
    return 0;
}
