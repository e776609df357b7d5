// Reads arbitrary text as a server's Content-Range value; a first byte is
// only ever found in the "bytes " form and is never negative.
#include "services/threads/QRecordingExportFileDownloader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qint64 first = QRecordingExportFileDownloader::rangeFirstByte(text);
    if (first < -1 || (first >= 0 && !text.trimmed().startsWith("bytes ")))
        std::abort();
    return 0;
}
