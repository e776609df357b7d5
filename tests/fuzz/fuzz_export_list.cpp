// Feeds arbitrary bytes to the parser as one whole document.
#include "fuzz_records_common.h"

#include "model/NamedDevice.h"
#include "records/RecordingExport.h"
#include "records/ServerListParsers.h"

#include <QXmlStreamReader>

// Parses the same bytes twice, once into a list of exports and once through the constructor that
// collects ids. The second pass needs its own reader, because the first one has already moved
// through the document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRecords::silenceQt();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QXmlStreamReader reader(bytes);
    auto list = RecordingExportList::create();
    ExportListParser parser(NamedDevice::create(), list);
    parser.parse(&reader);
    QList<uint32_t> ids;
    QXmlStreamReader again(bytes);
    ExportListParser idParser(NamedDevice::create(), &ids);
    idParser.parse(&again);
    return 0;
}
