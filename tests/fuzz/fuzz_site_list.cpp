// Feeds arbitrary bytes to the parser as one whole document.
#include "fuzz_records_common.h"

#include "model/NamedDevice.h"
#include "records/SiteListParser.h"

#include <QXmlStreamReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRecords::silenceQt();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QXmlStreamReader reader(bytes);
    auto list = QSharedPointer<NamedDeviceList>::create();
    SiteListParser parser(list, 2101248);
    parser.parse(&reader);
    return 0;
}
