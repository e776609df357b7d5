// Feeds arbitrary bytes to the parser as one whole document.
#include "fuzz_records_common.h"

#include "records/DatasetParsers.h"

#include <QXmlStreamReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRecords::silenceQt();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QXmlStreamReader reader(bytes);
    DatasetListParser parser;
    parser.parse(&reader);
    return 0;
}
