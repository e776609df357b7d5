// Packets of H.265 data through the H.265 depacketizer: the input is cut into
// packets at every "PKT" mark, then the stream is flushed.
#include "fuzz_support.h"
#include "media/modules/packetizers/H265Packetizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    if (size > 1024 * 1024)
        return 0;
    QIModuleThreading threading;
    H265PacketizerModule module(&threading);
    FuzzSupport::DiscardingPacketizerSink sink;
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(PacketType::H265)));
    context->setHandler(&sink);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        const bool mark = i + 3 <= size && std::memcmp(data + i, "PKT", 3) == 0;
        if (i < size && !mark)
            continue;
        PacketBuffer packet(PacketType(PacketType::H265), int32_t(i - start));
        packet.append(i - start, data + start);
        packet.setTimestamp(TkCore::Timeval(1, int64_t(i)));
        context->packetize(&packet);
        start = mark ? i + 3 : i;
        if (mark)
            i += 2;
    }
    context->flush();
    return 0;
}
