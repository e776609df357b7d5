// Parses arbitrary stored image-parameter text into a stream; the lens and the
// mounting only ever take known indexes or -1, and the written text reads back
// to the same values.
#include "model/NamedStreamDevice.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    NamedStreamDevice stream;
    stream.setImageParams(text);
    const int mode = stream.getImageMode();
    const int location = stream.getImageLocation();
    if (mode < -1 || mode > 1 || location < -1 || location > 2)
        abort();
    NamedStreamDevice again;
    again.setImageParams(stream.getImageParams());
    if (again.getImageMode() != mode || again.getImageLocation() != location)
        abort();
    return 0;
}
