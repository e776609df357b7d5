// Feeds arbitrary bytes to the parser as one whole document.
#include "fuzz_records_common.h"

#include "model/NamedDevice.h"
#include "records/CashEventListParser.h"
#include "records/DataFrameParser.h"

#include <QXmlStreamReader>

// Runs the frame parser over the bytes with a cash event parser attached; that helper gets its
// device and its event list before parsing starts, so it is fully wired when the frame parser
// holds it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRecords::silenceQt();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QXmlStreamReader reader(bytes);
    auto list = CashEventList::create();
    CashEventListParser cash(NamedDevice::create());
    cash.setCashEventList(list);
    DataFrameParser parser;
    parser.setCashEventListParser(&cash);
    parser.parse(&reader);
    return 0;
}
