// One byte string as the first key picture of an H.265 and of an H.264 stream: the size, rate and
// slice layout the decoder threads are planned from.
#include "fuzz_support.h"
#include "media/modules/codecs/DecoderThreads.h"
#include "toolkit/core/Log.h"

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
    }
    return 0;
}
