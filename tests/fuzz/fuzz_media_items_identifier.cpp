// Reads arbitrary stored media-item identifier text. Whatever it reads, the
// text it writes reads back to the same items and is written the same again.
#include "model/QMediaItemsIdentifier.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QMediaItemsIdentifier first = QMediaItemsIdentifier::fromString(text);
    const QString written = first.toString();
    const QMediaItemsIdentifier second = QMediaItemsIdentifier::fromString(written);
    if (second.toString() != written)
        abort();
    for (const QMediaItemsIdentifierEntry &item : second.getItems()) {
        if (item.type < 0 || item.type > 6)
            abort();
    }
    return 0;
}
