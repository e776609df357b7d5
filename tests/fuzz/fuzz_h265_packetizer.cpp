// Packets of H.265 data through the H.265 depacketizer: the input is cut into
// packets at every "PKT" or "PKM" mark (a packet ending its access unit), then
// the stream is flushed.
#include "fuzz_support.h"
#include "media/modules/packetizers/H265Packetizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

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
    FuzzSupport::feedMarkedPackets(*context, PacketType::H265, data, size);
    return 0;
}
