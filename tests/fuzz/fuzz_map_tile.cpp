// Decodes arbitrary bytes as a tile server's answer: never a crash, never a
// picture from an answer above the cap, and Qt's allocation limit holds.
#include "gui/widgets/maps/MapConstants.h"
#include "gui/widgets/maps/MapTileDecoder.h"

#include <cstdint>
#include <cstdlib>

namespace
{

// The image readers warn about every broken input; the fuzzer needs none of it.
void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(quietMessages), true);
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QImage image = MapTileDecoder::decode(bytes);
    if (!image.isNull() && (bytes.size() > MapConstants::MaxTileBytes || image.width() <= 0 || image.height() <= 0))
        std::abort();
    return 0;
}
