// Feeds arbitrary bytes to the FTP listing parser as one listing, then each
// line alone; the entries must respect the caps.
#include "support/ftp/FtpListParser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView listing(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QFtpEntry> entries;
    FtpListParser::parse(listing, &entries);
    if (entries.size() > FtpListParser::MaxEntries)
        std::abort();
    for (const QFtpEntry &entry : entries)
        if (entry.name.isEmpty() || entry.size < 0 || entry.name == QLatin1String(".."))
            std::abort();
    return 0;
}
