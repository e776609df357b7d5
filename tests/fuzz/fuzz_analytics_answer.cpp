// Feeds arbitrary bytes through the import sink in two pieces cut where the
// input says, as a download hands them over.
#include "fuzz_records_common.h"

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/IncrementalImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRecords::silenceQt();
    QByteArray first, second;
    FuzzRecords::splitInput(data, size, first, second);
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
    (void)device;
    (void)stream;
    FuzzRecords::TouchingHandler handler;
    IncrementalImportAnalytics sink(stream, &handler, &handler);
    sink.initialize();
    sink.write(first);
    sink.write(second);
    sink.finalize();
    return 0;
}
