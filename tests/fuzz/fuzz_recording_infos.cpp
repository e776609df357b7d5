// The custom chunks of a recording (container metadata) and the per-frame
// metadata texts of its data streams. Input: lines "KEY=value" become the
// container's metadata; the whole input is also read as one "JPRO" value and
// as one frame-metadata packet.
#include "fuzz_support.h"
#include "media/access/AVFormatInfos.h"
#include "toolkit/core/Log.h"

#include <string>

extern "C" {
#include <libavutil/dict.h>
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    const std::string text(reinterpret_cast<const char *>(data), size);

    AVDictionary *dict = nullptr;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0 && line.find('\0') == std::string::npos)
            av_dict_set(&dict, line.substr(0, eq).c_str(), line.substr(eq + 1).c_str(), 0);
        at = end + 1;
    }
    IAccessContentInfos infos;
    AVFormatInfos::readContentInfos(size > 8 ? int64_t(data[0]) << 40 | int64_t(data[1]) << 8 : -1, dict, &infos);
    av_dict_free(&dict);

    const std::string properties = text.substr(0, text.find('\0'));
    AVFormatInfos::readProperties(properties.c_str(), &infos);

    AVFormatFrameMeta meta;
    meta.read(data, int64_t(size));
    volatile int sink = meta.blocks.byteCount() + meta.text.length() + int(meta.time.isNull());
    (void)sink;
    return 0;
}
